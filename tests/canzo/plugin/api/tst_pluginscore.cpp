// Plugins that read and change the music of a score: notes, chords,
// segments, measures, element properties, parts, channels and play events.

#include <gtest/gtest.h>

#include <QJSValue>
#include <QPointer>
#include <QQmlListProperty>

#include "canzo/notescores.h"
#include "canzo/plugin/plugintest.h"
#include "canzo/scorefiles.h"

#include "notes/chord.h"
#include "model/excerpt.h"
#include "instruments/instrument.h"
#include "model/measure.h"
#include "instruments/midimapping.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"

#include "plugin/api/element.h"
#include "plugin/api/excerpt.h"
#include "plugin/api/instrument.h"
#include "plugin/api/note.h"
#include "plugin/api/part.h"
#include "plugin/api/playevent.h"
#include "plugin/api/score.h"
#include "plugin/api/wrap.h"

namespace tst_pluginscore {

using namespace CvTest;
namespace API = Cv::PluginAPI;

// Finds the i-th chord or rest of the first staff.
const char* const findChordRest
    = "function cr(i) { var s = curScore.firstMeasure.firstSegment; var k = 0;\n"
      "  while (s) { if (s.segmentType == Segment.ChordRest) { if (k == i) return s.elementAt(0); ++k }\n"
      "  s = s.next } return null }\n";

// Runs scripts against small generated scores and checks the result in the model, not just in what
// the script reads back. Scripts find notes with cr(i) and the tests find the same ones with
// chordAt(score, i), since both count ChordRest segments from the start. Many tests go through the
// same stages: change, check, save and read back with reopened(), check again, then undo once and
// look for the old state. A plugin's changes are expected to form a single undo step.
class PluginScore : public PluginTest
{
protected:
    // Runs a plugin with the chord finder; its root object.
    QObject* run(const QString& name, const QString& body, const QString& members = QString())
    {
        // The chord finder and the extra members stand outside onRun, so they belong to the root
        // object. A body that assigns to a name declared in members writes a property of that
        // object, which the test can read after the script has ended.
        const QString p = plugin(name, QString(findChordRest) + members + "\nonRun: {\n" + body + "\n}");
        window->pluginTriggered(p);
        // A null root means the plugin did not produce an object. The callers that read properties
        // assert on it first.
        return roots().isEmpty() ? nullptr : roots().last();
    }
    // Saves the score and reads the file back.
    Cv::MasterScore* reopened(Cv::MasterScore* score, const QString& name)
    {
        // A failed save is recorded here without ending the function, because ASSERT cannot be
        // used in a function that returns a value. The read may then give null, which callers must
        // test before using the score.
        EXPECT_TRUE(window->saveAs(score, true, path(name), "cvcx"));
        Cv::MasterScore* back = window->readScore(path(name));
        if (back) {
            held.emplace_back(back);
        }
        return back;
    }
    // Steps over i ChordRest segments, crossing bar lines, and looks at track 0. It gives null
    // when the score is too short, when the track is empty there, or when a rest stands there;
    // cr(i) in the scripts would hand back that rest.
    static Cv::Chord* chordAt(Cv::Score* score, int i)
    {
        Cv::Segment* s = score->firstMeasure()->first(Cv::SegmentType::ChordRest);
        for (; s && i > 0; --i) {
            s = s->next1(Cv::SegmentType::ChordRest);
        }
        Cv::Element* e = s ? s->element(0) : nullptr;
        return (e && e->type() == Cv::ElementType::CHORD) ? static_cast<Cv::Chord*>(e) : nullptr;
    }
    // Gives the pitches in the chord's own note order, so comparisons check the order too. The
    // chord must not be null.
    static std::vector<int> pitches(Cv::Chord* c)
    {
        std::vector<int> p;
        for (Cv::Note* n : c->notes()) {
            p.push_back(n->pitch());
        }
        return p;
    }
    // The plugin API's own warnings among those logged.
    static QStringList apiWarnings(const WarningLog& log)
    {
        // Three prefixes are needed because the messages are not uniform: some name the PluginAPI
        // namespace and others begin directly with the class, such as "Note::add". Matching at the
        // start of the line keeps out other log output that merely mentions these names.
        QStringList l;
        for (const QString& s : log.lines) {
            if (s.startsWith("PluginAPI::") || s.startsWith("Note::") || s.startsWith("Chord::")) {
                l.append(s);
            }
        }
        return l;
    }
    // Child commands of the last done step.
    QStringList lastStep(Cv::Score* score)
    {
        // Gives the names in the order the commands were recorded, or an empty list when nothing
        // has been done. Comparing the whole list shows that an action recorded one change and no
        // needless extra ones.
        QStringList l;
        Cv::UndoStack* st = score->undoStack();
        if (st->doneCount() > 0) {
            for (const Cv::UndoCommand* c : st->command(st->doneCount() - 1)->commands()) {
                l.append(c->name());
            }
        }
        return l;
    }
};

//---------------------------------------------------------
//   notes and chords
//---------------------------------------------------------

TEST_F(PluginScore, NotesAndChordsChangeInOneUndoStep)
{
    NoteScore ns;
    // The replacement below needs this exact note text in the generated file. If it were not
    // found, the chord would keep one note, and the check for 62 and 65 before the plugin runs
    // would stop the test.
    QString xml = noteScoreXml(ns);
    // the second chord holds two notes
    xml.replace("<Note><pitch>62</pitch><tpc>16</tpc></Note>",
                "<Note><pitch>62</pitch><tpc>16</tpc></Note><Note><pitch>65</pitch><tpc>13</tpc></Note>");
    Cv::MasterScore* score = openWritten("notes.cvcx", xml);
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(pitches(chordAt(score, 1)), std::vector<int>({ 62, 65 }));

    WarningLog log;
    // Allowed and refused calls are mixed in one run. The fingering is accepted once and refused
    // the second time. A staff text does not belong on a note, so it stays without a parent and
    // the note still has one element. The third chord keeps its single note, while the second,
    // with two, gives up 62. The last call asks the remaining 65 to remove a fingering that sits
    // on another note.
    QObject* root = run("notes.qml",
                        "var c1 = cr(0), c2 = cr(1), c3 = cr(2); var n1 = c1.notes[0];\n"
                        "var f = newElement(Element.FINGERING); f.text = \"3\";\n"
                        "n1.add(f); n1.add(f);\n"
                        "var t = newElement(Element.STAFF_TEXT); n1.add(t);\n"
                        "seen = (t.parent === null) + \" \" + n1.elements.length;\n"
                        "var added = newElement(Element.NOTE); added.pitch = 66; c1.add(added);\n"
                        "c3.remove(c3.notes[0]);\n"
                        "c2.remove(c2.notes[0]);\n"
                        "c2.notes[0].remove(n1.elements[0]);",
                        "property string seen");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(QQmlProperty::read(root, "seen").toString(), "true 1");
    // Three refusals are reported, in call order. The staff text is turned away without a message
    // from these classes, so what shows it is the "true 1" above.
    EXPECT_EQ(apiWarnings(log),
              QStringList({ "Note::add: Cannot add this element. The element is already part of the score.",
                            "PluginAPI::Chord::remove: Removal of final note is not allowed.",
                            "PluginAPI::Note::remove: The element is not a child of this note. "
                            "Use removeElement() instead." }));

    // Shared by the live score and the one read back. The plugin gave the added note just a pitch;
    // its track and both spellings had to be filled in when the chord took it.
    auto check = [](Cv::Score* s) {
        Cv::Chord* c1 = chordAt(s, 0);
        ASSERT_NE(c1, nullptr);
        ASSERT_EQ(pitches(c1), std::vector<int>({ 60, 66 }));
        Cv::Note* added = c1->notes()[1];
        EXPECT_EQ(added->track(), c1->track());
        EXPECT_EQ(added->tpc1(), 20);  // F sharp in C major
        EXPECT_EQ(added->tpc2(), 20);
        const auto& el = c1->notes()[0]->el();
        ASSERT_EQ(el.size(), 1u);
        EXPECT_EQ(el.front()->type(), Cv::ElementType::FINGERING);
        EXPECT_TRUE(el.front()->getProperty(Cv::Pid::TEXT).toString().contains("3"));
        EXPECT_EQ(pitches(chordAt(s, 1)), std::vector<int>({ 65 }));
        EXPECT_EQ(pitches(chordAt(s, 2)), std::vector<int>({ 60 }));
    };
    check(score);
    Cv::MasterScore* back = reopened(score, "notes-out.cvcx");
    ASSERT_NE(back, nullptr);
    check(back);

    // One undo must reverse the added note, the fingering and the removed 62 together. The empty
    // undo stack afterwards proves that no part of the run was recorded as a step of its own.
    window->undoRedo(true);
    EXPECT_EQ(pitches(chordAt(score, 0)), std::vector<int>({ 60 }));
    EXPECT_TRUE(chordAt(score, 0)->notes()[0]->el().empty());
    EXPECT_EQ(pitches(chordAt(score, 1)), std::vector<int>({ 62, 65 }));
    EXPECT_FALSE(score->undoStack()->canUndo());
}

// A note keeps two spellings, tpc1 for concert pitch and tpc2 for written pitch, and a write must
// reach the one on display. The score is opened once in each mode with pitch 64, spelled E (18).
// The new value 6 is F flat, the same key: seven steps separate F sharp 20, F 13 and F flat 6. The
// other spelling has to stay at 18.
TEST_F(PluginScore, TpcWriteFollowsTheDisplayedPitch)
{
    for (bool concert : { false, true }) {
        SCOPED_TRACE(concert ? "concert pitch" : "written pitch");
        NoteScore ns;
        ns.pitches = { 64 };
        ns.concertPitch = concert;
        Cv::MasterScore* score = openWritten(concert ? "concert.cvcx" : "written.cvcx", noteScoreXml(ns));
        ASSERT_NE(score, nullptr);
        Cv::Note* n = chordAt(score, 0)->notes()[0];
        ASSERT_EQ(n->tpc1(), 18);
        ASSERT_EQ(n->tpc2(), 18);
        WarningLog log;
        // The two invalid values come first. Had either been stored, the final 6 would hide it, so
        // it is the warnings that show both were refused.
        run(concert ? "tpcc.qml" : "tpcw.qml", "var n = cr(0).notes[0]; n.tpc = 41; n.tpc = -9; n.tpc = 6");
        EXPECT_EQ(apiWarnings(log), QStringList({ "PluginAPI::Note::setTpc: invalid tpc: 41",
                                                  "PluginAPI::Note::setTpc: invalid tpc: -9" }));
        EXPECT_EQ(concert ? n->tpc1() : n->tpc2(), 6);
        EXPECT_EQ(concert ? n->tpc2() : n->tpc1(), 18);
        window->undoRedo(true);
        EXPECT_EQ(n->tpc1(), 18);
        EXPECT_EQ(n->tpc2(), 18);
    }
}

TEST_F(PluginScore, PlayEventTypeChangesOnlyWhenDifferent)
{
    Cv::MasterScore* score = openWritten("type.cvcx", noteScoreXml(NoteScore()));
    ASSERT_NE(score, nullptr);
    Cv::Chord* c = chordAt(score, 0);
    ASSERT_EQ(c->playEventType(), Cv::PlayEventType::Auto);
    // Writing back the value just read must not create an undo step; otherwise a script that
    // copies properties would fill the user's history with steps that do nothing.
    run("same.qml", "var c = cr(0); c.playEventType = c.playEventType");
    EXPECT_FALSE(score->undoStack()->canUndo());

    run("user.qml", "cr(0).playEventType = PlayEventType.User");
    EXPECT_EQ(c->playEventType(), Cv::PlayEventType::User);
    // Exactly one child command: switching the type to User must not also record a change of the
    // notes' events.
    EXPECT_EQ(lastStep(score), QStringList({ "ChangeChordPlayEventType" }));
    window->undoRedo(true);
    EXPECT_EQ(c->playEventType(), Cv::PlayEventType::Auto);
}

//---------------------------------------------------------
//   segments, measures, pages
//---------------------------------------------------------

TEST_F(PluginScore, WalkingSegmentsAndMeasures)
{
    Cv::MasterScore* score = openWritten("walk.cvcx", noteScoreXml(NoteScore()));
    ASSERT_NE(score, nullptr);
    // The generated score has a single measure, and the walk needs a bar line to cross. Changes
    // made directly on the model go between startCmd() and endCmd(), so that they are recorded and
    // laid out as one command.
    score->startCmd();
    score->appendMeasures(1);
    score->endCmd();
    Cv::Measure* m1 = score->firstMeasure();
    Cv::Measure* m2 = m1->nextMeasure();
    ASSERT_NE(m2, nullptr);

    // The second measure starts one 4/4 bar in, at 4 * 480 = 1920. The checks that follow separate
    // two ways of walking: nextInMeasure ends with null at the last segment, while next and prev
    // cross the bar line.
    EXPECT_EQ(eval("curScore.firstMeasure.nextMeasure.firstSegment.tick").toInt(), 1920);
    EXPECT_EQ(eval("curScore.firstMeasure.nextMeasure.prevMeasure.is(curScore.firstMeasure)"), QVariant(true));
    EXPECT_EQ(eval("curScore.firstMeasure.lastSegment.nextInMeasure === null"), QVariant(true));
    EXPECT_EQ(eval("curScore.firstMeasure.lastSegment.next.is(curScore.firstMeasure.nextMeasure.firstSegment)"),
              QVariant(true));
    EXPECT_EQ(eval("curScore.firstMeasure.nextMeasure.firstSegment.prev.is(curScore.firstMeasure.lastSegment)"),
              QVariant(true));

    // track slots: the first chord on track 0, nothing outside the score's tracks
    Cv::Segment* crs = m1->first(Cv::SegmentType::ChordRest);
    const QString seg = "curScore.firstMeasure.firstSegment";
    // Valid slots run from 0 to ntracks() - 1. The script asks for -1, -4, ntracks() itself and a
    // far larger number, and each must give null rather than an element from outside the segment's
    // list.
    EXPECT_EQ(eval("(function() { var s = " + seg + "; while (s.segmentType != Segment.ChordRest) s = s.next;"
                   " return [s.elementAt(0).type, s.elementAt(-1) === null, s.elementAt(-4) === null,"
                   " s.elementAt(" + QString::number(score->ntracks()) + ") === null,"
                   " s.elementAt(100000) === null].join(' ') })()"),
              QVariant(QString::number(int(Cv::ElementType::CHORD)) + " true true true true"));
    ASSERT_NE(crs, nullptr);

    // the first segment is the first enabled one; the last is the last, enabled or not
    Cv::Segment* first = m1->segments().first();
    Cv::Segment* last = m1->segments().last();
    // The measure must start with something other than the first chord's segment, so that
    // disabling its first segment leaves the chords in place and firstSegment has another one to
    // move on to.
    ASSERT_NE(first, crs);
    first->setEnabled(false);
    last->setEnabled(false);
    Cv::Segment* firstEnabled = m1->segments().first(Cv::MFlag::ENABLED);
    ASSERT_NE(firstEnabled, first);
    // Type and tick are both compared with the first enabled segment. Several segments of a
    // measure share the tick 0, so the tick alone would not tell them apart.
    EXPECT_EQ(eval(seg + ".segmentType").toInt(), int(firstEnabled->segmentType()));
    EXPECT_EQ(eval(seg + ".tick").toInt(), firstEnabled->tick().ticks());
    EXPECT_EQ(eval("curScore.firstMeasure.lastSegment.segmentType").toInt(), int(last->segmentType()));
    first->setEnabled(true);
    last->setEnabled(true);

    // measure, system, page
    EXPECT_EQ(eval("curScore.firstMeasure.parent.parent.pagenumber"), QVariant(0));
}

TEST_F(PluginScore, DurationsTiesAndAnnotationsRead)
{
    NoteScore ns;
    ns.chordSymbol = true;
    Cv::MasterScore* score = openWritten("reads.cvcx", noteScoreXml(ns));
    ASSERT_NE(score, nullptr);
    // A plain quarter reads 1/4 both as its written and its global length, and 480 as its actual
    // ticks. The chord finder is passed as a second argument because these expressions call cr().
    EXPECT_EQ(eval("[cr(0).duration.str, cr(0).globalDuration.str, cr(0).actualDuration.ticks,"
                   " cr(0).tuplet === null, cr(0).notes[0].noteType, cr(0).noteType].join(' ')",
                   findChordRest),
              QVariant("1/4 1/4 480 true 0 0"));
    // The chord's parent is its segment, and the chord symbol hangs there as an annotation, not on
    // the chord.
    EXPECT_EQ(eval("(function() { var s = cr(0).parent; return [s.annotations.length,"
                   " s.annotations[0].type].join(' ') })()", findChordRest),
              QVariant("1 " + QString::number(int(Cv::ElementType::HARMONY))));

    // The tie is read from both ends. The first note reaches its partner through tieForward, and
    // firstTiedNote and lastTiedNote must lead from either note to the ends of the chain. The
    // second note has no tie going on.
    Cv::MasterScore* tied = openTiedScore();
    ASSERT_NE(tied, nullptr);
    EXPECT_EQ(eval("(function() { var a = cr(0).notes[0], b = cr(1).notes[0];"
                   " return [a.tieForward.startNote.is(a), a.tieForward.endNote.is(b), b.firstTiedNote.is(a),"
                   " a.lastTiedNote.is(b), b.tieForward === null].join(' ') })()", findChordRest),
              QVariant("true true true true true"));
}

//---------------------------------------------------------
//   element properties
//---------------------------------------------------------

TEST_F(PluginScore, OffsetAndPositionsInSpatium)
{
    // Script positions and offsets are in spatium units, while the model holds raw lengths. The
    // note starts with an offset of two spatium downwards, set as a command of its own, so that a
    // write to offsetX can be seen to leave the y part alone.
    Cv::MasterScore* score = openWritten("offset.cvcx", noteScoreXml(NoteScore()));
    ASSERT_NE(score, nullptr);
    Cv::Note* n = chordAt(score, 0)->notes()[0];
    const qreal sp = n->spatium();
    score->startCmd();
    n->undoChangeProperty(Cv::Pid::OFFSET, QPointF(0, 2 * sp));
    score->endCmd();

    QObject* root = run("offset.qml",
                        "var n = cr(0).notes[0]; var x = n.posX, y = n.posY;\n"
                        "n.offsetX = 1;\n"
                        "moved = [n.posX - x, n.posY - y, n.offsetX, n.offsetY].join(' ')",
                        "property string moved");
    ASSERT_NE(root, nullptr);
    // Setting offsetX to 1 moves the note by exactly one unit to the right, without any move up or
    // down, and offsetY still reads 2.
    EXPECT_EQ(QQmlProperty::read(root, "moved").toString(), "1 0 1 2");
    EXPECT_NEAR(n->offset().x(), sp, 1e-9);
    EXPECT_NEAR(n->offset().y(), 2 * sp, 1e-9);
    // The offset is one property with two parts, so writing the x part is recorded as one property
    // change carrying the full point.
    EXPECT_EQ(lastStep(score), QStringList({ "ChangeProperty" }));

    // page positions are the sum of the positions up to the page
    const QVariant sum = eval("(function() { var n = cr(0).notes[0]; var c = n.parent; var s = c.parent;"
                              " var m = s.parent; var sys = m.parent;"
                              " return Math.abs(n.pagePos.x - (n.posX + c.posX + s.posX + m.posX + sys.posX)) < 1e-6"
                              " && Math.abs(n.pagePos.y - (n.posY + c.posY + s.posY + m.posY + sys.posY)) < 1e-6"
                              " && n.pagePos.x > n.posX })()",
                              findChordRest);
    // Climbs from note to chord, segment, measure and system. The sums are compared with a small
    // tolerance because each position was divided by the spatium separately. The last condition
    // makes sure the parents add something, so that the equality is not met by zeros.
    EXPECT_EQ(sum, QVariant(true));

    window->undoRedo(true);
    // Undo goes back to the offset set by the earlier command, not to zero.
    EXPECT_EQ(n->offset(), QPointF(0, 2 * sp));
}

// The box is divided by the spatium of the note's own staff, not the score's. When the staff is
// scaled by 1.5, the raw height and the staff's spatium grow by the same factor, so the height a
// script reads must stay as it was.
TEST_F(PluginScore, BoundingBoxIsInTheStaffsSpatium)
{
    Cv::MasterScore* score = openWritten("bbox.cvcx", noteScoreXml(NoteScore()));
    ASSERT_NE(score, nullptr);
    Cv::Note* n = chordAt(score, 0)->notes()[0];
    const qreal rawBefore = n->bbox().height();
    const qreal before = eval("cr(0).notes[0].bbox.height", findChordRest).toReal();
    EXPECT_NEAR(before, rawBefore / score->spatium(), 1e-9);

    score->staff(0)->staffType(Cv::Fraction(0, 1))->setUserMag(1.5);
    // The box is computed by the layout, so the new scale shows in it after this call. The
    // assertion below confirms that the raw height really grew before the script's value is
    // compared.
    score->doLayout();
    ASSERT_NEAR(n->bbox().height(), 1.5 * rawBefore, 1e-6);
    EXPECT_NEAR(eval("cr(0).notes[0].bbox.height", findChordRest).toReal(), before, 1e-6);
}

TEST_F(PluginScore, NamedPropertiesReachTheirPids)
{
    Cv::MasterScore* score = openWritten("named.cvcx", noteScoreXml(NoteScore()));
    ASSERT_NE(score, nullptr);
    WarningLog log;
    // The first part writes properties that scripts may change. The loop then tries nine that they
    // may not, counting the exceptions; each write has its own try, so one refusal does not end
    // the loop. Values are read back at the end, after the refused writes.
    QObject* root = run("named.qml",
                        "var n = cr(0).notes[0]; var m = curScore.firstMeasure;\n"
                        "n.color = \"#00ff00\";\n"
                        "lineColor = n.lineColor;\n"
                        "m.repeatCount = 3; m.noOffset = 4; m.userStretch = 2;\n"
                        "n.small = true; n.visible = false;\n"
                        "var refused = 0;\n"
                        "var names = [\"selected\", \"generated\", \"position\", \"parent\", \"staff\", \"posX\","
                        " \"posY\", \"pagePos\", \"bbox\"];\n"
                        "for (var i = 0; i < names.length; ++i) {\n"
                        "  try { n[names[i]] = (names[i] == \"pagePos\") ? Qt.point(5, 5) : 5; }\n"
                        "  catch (e) { ++refused }\n"
                        "}\n"
                        "readOnly = refused; readBack = [n.small, n.visible, m.repeatCount, m.noOffset].join(' ')",
                        "property var lineColor\nproperty int readOnly: -1\nproperty string readBack");
    ASSERT_NE(root, nullptr);
    // All nine names must throw. The counter starts at -1, so a script that stopped before the end
    // cannot be mistaken for one that counted.
    EXPECT_EQ(QQmlProperty::read(root, "readOnly").toInt(), 9);
    EXPECT_EQ(QQmlProperty::read(root, "readBack").toString(), "true false 3 4");
    EXPECT_EQ(QQmlProperty::read(root, "lineColor").value<QColor>(), QColor("#00ff00"));

    // Also run on the file read back. The note must not be selected, although the script tried to
    // write 5 to that property.
    auto check = [](Cv::Score* s) {
        Cv::Note* n = chordAt(s, 0)->notes()[0];
        EXPECT_EQ(n->color(), QColor("#00ff00"));
        EXPECT_TRUE(n->small());
        EXPECT_FALSE(n->visible());
        EXPECT_FALSE(n->selected());
        Cv::Measure* m = s->firstMeasure();
        EXPECT_EQ(m->noOffset(), 4);
        EXPECT_DOUBLE_EQ(m->userStretch(), 2.0);
    };
    check(score);
    // The repeat count is compared on the live score alone, since check() leaves it out for the
    // reopened file.
    EXPECT_EQ(score->firstMeasure()->repeatCount(), 3);
    Cv::MasterScore* back = reopened(score, "named-out.cvcx");
    ASSERT_NE(back, nullptr);
    check(back);

    // Note and measure properties changed in the same run come back with one undo. The repeat
    // count returns to 2, its value before the script, not to zero.
    window->undoRedo(true);
    Cv::Note* n = chordAt(score, 0)->notes()[0];
    EXPECT_TRUE(n->visible());
    EXPECT_FALSE(n->small());
    EXPECT_EQ(score->firstMeasure()->noOffset(), 0);
    EXPECT_EQ(score->firstMeasure()->repeatCount(), 2);
}

TEST_F(PluginScore, SignaturesFoundAndNoteHeadsSetByTheirNames)
{
    NoteScore d;
    // Two sharps give the measure a key signature. In the walk it must be found ahead of the time
    // signature, which fixes the order of the two words expected below.
    d.key = 2;
    Cv::MasterScore* score = openWritten("heads.cvcx", noteScoreXml(d));
    ASSERT_NE(score, nullptr);
    // The walk visits track 0 of all segments and skips empty slots before reading a type. The
    // counter k moves on chords alone, so signatures and other elements do not use up a note head;
    // the score's four chords take the four heads in order.
    QObject* root = run("heads.qml",
                        "var heads = [NoteHeadGroup.HEAD_DIAMOND, NoteHeadGroup.HEAD_CROSS, NoteHeadGroup.HEAD_SLASH,"
                        " NoteHeadGroup.HEAD_TI_FUNK];\n"
                        "var k = 0;\n"
                        "for (var s = curScore.firstMeasure.firstSegment; s; s = s.next) {\n"
                        "  var e = s.elementAt(0); if (!e) continue;\n"
                        "  if (e.type == Element.KEYSIG) found.push(\"key\");\n"
                        "  if (e.type == Element.TIMESIG) found.push(\"time\");\n"
                        "  if (e.type == Element.CHORD) e.notes[0].headGroup = heads[k++];\n"
                        "}",
                        "property var found: []");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(QQmlProperty::read(root, "found").toStringList(), QStringList({ "key", "time" }));

    auto check = [](Cv::Score* s) {
        const Cv::NoteHead::Group heads[] = { Cv::NoteHead::Group::HEAD_DIAMOND, Cv::NoteHead::Group::HEAD_CROSS,
                                              Cv::NoteHead::Group::HEAD_SLASH, Cv::NoteHead::Group::HEAD_TI_FUNK };
        for (int i = 0; i < 4; ++i) {
            // The null test comes first because chordAt() gives null for a rest, and the index is
            // added to the message to tell which chord failed.
            ASSERT_NE(chordAt(s, i), nullptr) << i;
            EXPECT_EQ(chordAt(s, i)->notes()[0]->headGroup(), heads[i]) << i;
        }
    };
    check(score);
    Cv::MasterScore* back = reopened(score, "heads-out.cvcx");
    ASSERT_NE(back, nullptr);
    check(back);
}

// A clone is a separate note that no score holds, so its script object owns it. The test follows
// it from creation until the garbage collector takes it, and checks that the original in the chord
// is untouched at both ends.
TEST_F(PluginScore, CloneBelongsToThePluginUntilCollected)
{
    Cv::MasterScore* score = openWritten("clone.cvcx", noteScoreXml(NoteScore()));
    ASSERT_NE(score, nullptr);
    Cv::Chord* c = chordAt(score, 0);
    QJSValue global = engine()->globalObject();
    // The wrapper around the original is marked as owned by the score, so collecting that wrapper
    // must not delete the note. The clone's wrapper carries the opposite mark, which is checked
    // below.
    global.setProperty("n", engine()->newQObject(API::wrap(c->notes()[0], API::Ownership::SCORE_OWNED)));
    QJSValue v = engine()->evaluate("n.clone()");
    auto* w = qobject_cast<API::Element*>(v.toQObject());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ownership(), API::Ownership::PLUGIN_OWNED);
    ASSERT_NE(w->element(), c->notes()[0]);
    EXPECT_EQ(w->element()->type(), Cv::ElementType::NOTE);
    EXPECT_EQ(static_cast<Cv::Note*>(w->element())->pitch(), 60);
    // Cloning must not add the copy to the chord.
    EXPECT_EQ(c->notes().size(), 1u);
    // The guard turns null when the wrapper is deleted. The plain pointer w must not be used after
    // the collection below.
    QPointer<QObject> guard(w);
    // The collector can take an object that nothing in the engine refers to, so both the result
    // value and the global variable have to go first.
    v = QJSValue();
    global.deleteProperty("n");
    engine()->collectGarbage();
    // The engine may leave the deletion to a deferred delete event. Sending those events here
    // completes it without running the event loop; without this line the guard could still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(c->notes()[0]->pitch(), 60);
}

//---------------------------------------------------------
//   parts, instruments, channels
//---------------------------------------------------------

TEST_F(PluginScore, StaffAndPartChangesAreUndoable)
{
    // Two parts of one staff each put the oboe on tracks 4 to 7. The script therefore reaches it
    // with elementAt(4), and its startTrack and endTrack read "4 8", the end being one past the
    // last track.
    Cv::MasterScore* score = openWritten("staves.cvcx", scoreXml({ "Flute", "Oboe" }, false));
    ASSERT_NE(score, nullptr);
    Cv::Part* oboe = score->parts()[1];
    ASSERT_TRUE(oboe->show());
    ASSERT_FALSE(score->staff(1)->staffType(Cv::Fraction(0, 1))->small());
    // The property shown begins as true, so the false read later must have been written by the
    // script after it hid the part.
    QObject* root = run("staves.qml",
                        "var st = cr(0).parent.elementAt(4).staff; var p = st.part;\n"
                        "info = [p.startTrack, p.endTrack, p.partName, p.longName, p.instruments.length,"
                        " cr(0).staff.part.is(p)].join(' ');\n"
                        "st.small = true; st.playbackVoice2 = false; p.show = false; shown = p.show",
                        "property string info\nproperty bool shown: true");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(QQmlProperty::read(root, "info").toString(), "4 8 Oboe Oboe 1 false");
    EXPECT_FALSE(QQmlProperty::read(root, "shown").toBool());

    // The flute is checked along with the oboe: small staff lines and the hidden state must not
    // spread to the other part, on the live score or in the file.
    auto check = [](Cv::Score* s) {
        EXPECT_TRUE(s->staff(1)->staffType(Cv::Fraction(0, 1))->small());
        EXPECT_FALSE(s->parts()[1]->show());
        EXPECT_TRUE(s->parts()[0]->show());
        EXPECT_FALSE(s->staff(0)->staffType(Cv::Fraction(0, 1))->small());
    };
    check(score);
    // The script's playbackVoice2 is index 1 here, as the model counts voices from 0. Voice 1 must
    // still play.
    EXPECT_FALSE(score->staff(1)->playbackVoice(1));  // files do not keep it
    EXPECT_TRUE(score->staff(1)->playbackVoice(0));
    Cv::MasterScore* back = reopened(score, "staves-out.cvcx");
    ASSERT_NE(back, nullptr);
    check(back);

    // Staff type, voice playback and part visibility are three different kinds of change, and one
    // undo has to reverse them all.
    window->undoRedo(true);
    EXPECT_FALSE(score->staff(1)->staffType(Cv::Fraction(0, 1))->small());
    EXPECT_TRUE(score->staff(1)->playbackVoice(1));
    EXPECT_TRUE(oboe->show());
    EXPECT_FALSE(score->undoStack()->canUndo());
}

TEST_F(PluginScore, ChannelLevelsAreClampedOnThePlayedChannel)
{
    Cv::MasterScore* score = openWritten("levels.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->playbackScore(), score);
    Cv::Channel* own = score->parts().front()->instrument()->channel(0);
    // An instrument's own channel and the one that is played are separate objects, linked by the
    // channel number as an index into the MIDI mapping. The assertion that they differ matters:
    // were they the same, the test could not tell which one a script writes to.
    Cv::Channel* played = score->midiMapping()[size_t(own->channel())].playbackChannel();
    ASSERT_NE(played, own);

    QObject* root = run("levels.qml",
                        "var ch = cr(0).staff.part.instruments[0].channels[0];\n"
                        "ch.volume = 200; high = ch.volume; ch.pan = -5; ch.reverb = 300; ch.chorus = 64;",
                        "property int high: -1");
    ASSERT_NE(root, nullptr);
    // Levels are held to 0 to 127 instead of being refused: 200 and 300 become 127, -5 becomes 0,
    // and 64 passes unchanged.
    EXPECT_EQ(played->volume(), 127);
    EXPECT_EQ(played->pan(), 0);
    EXPECT_EQ(played->reverb(), 127);
    EXPECT_EQ(played->chorus(), 64);
    // reading gives the wrapped channel, which follows the played one
    EXPECT_EQ(QQmlProperty::read(root, "high").toInt(), own->volume());
    // Volume is also tried below its range in a separate run, as the first run covered just its
    // upper end.
    run("low.qml", "cr(0).staff.part.instruments[0].channels[0].volume = -5");
    EXPECT_EQ(played->volume(), 0);
}

TEST_F(PluginScore, BankAndProgramAreOneUndoStep)
{
    Cv::MasterScore* score = openWritten("patch.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    Cv::Channel* own = score->parts().front()->instrument()->channel(0);
    Cv::Channel* played = score->midiMapping()[size_t(own->channel())].playbackChannel();
    const int program = played->program();
    ASSERT_EQ(program, 73);
    ASSERT_EQ(played->bank(), 0);
    ASSERT_FALSE(played->userBankController());

    // The script opens and closes a command itself around both writes. The undo below then has to
    // bring back bank and program together.
    run("patch.qml", "var ch = cr(0).staff.part.instruments[0].channels[0];\n"
                     "curScore.startCmd(); ch.midiBank = 300; ch.midiProgram = 130; curScore.endCmd()");
    // The limits differ: the bank stops at 255 and the program at 127. Setting the bank also marks
    // it as the user's choice, and undo must clear that mark again.
    EXPECT_EQ(played->bank(), 255);
    EXPECT_EQ(played->program(), 127);
    EXPECT_TRUE(played->userBankController());

    window->undoRedo(true);
    EXPECT_EQ(played->bank(), 0);
    EXPECT_EQ(played->program(), program);
    EXPECT_FALSE(played->userBankController());
    EXPECT_FALSE(score->undoStack()->canUndo());
}

TEST_F(PluginScore, InstrumentsOverTimeAndTheirStrings)
{
    // The part gets two instruments, the second from the start of measure 2, and a script has to
    // find the right one for a tick. The measure is appended first because the generated score
    // would otherwise end where the change begins.
    Cv::MasterScore* score = openWritten("instr.cvcx", scoreXml({ "Guitar" }, false));
    ASSERT_NE(score, nullptr);
    score->startCmd();
    score->appendMeasures(1);
    score->endCmd();
    Cv::Part* part = score->parts().front();
    const int open[6] = { 40, 45, 50, 55, 59, 64 };
    // Starts from a copy of the part's instrument, so that its other data stays and the string
    // data alone is replaced: 19 frets and six open strings.
    Cv::Instrument guitar(*part->instrument());
    guitar.setStringData(Cv::StringData(19, 6, open));
    part->setInstrument(guitar);
    Cv::Instrument changed("second");
    part->setInstrument(changed, Cv::Fraction(1, 1));  // tick 1920
    ASSERT_EQ(part->instruments().size(), 2u);

    const QString p = "cr(0).staff.part";
    EXPECT_EQ(eval(p + ".instruments.length", findChordRest), QVariant(2));
    EXPECT_EQ(eval(p + ".instruments[1].instrumentId", findChordRest), QVariant("second"));
    // Maps each tick to the index of the instrument in force, or -1 if it matches neither. Tick
    // 1919 still has the first, 1920 has the second, and a negative tick falls back to the first
    // instead of giving nothing.
    EXPECT_EQ(eval("[1919, 1920, -1, 0].map(function(t) { var q = " + p + "; var a = q.instrumentAtTick(t);"
                   " return q.instruments[0].is(a) ? 0 : q.instruments[1].is(a) ? 1 : -1 }).join(' ')",
                   findChordRest),
              QVariant("0 1 0 0"));
    // The strings come in the order they were given, from 40 up to 64, each with its pitch and its
    // open flag.
    EXPECT_EQ(eval("JSON.stringify(" + p + ".instruments[0].stringData.strings)", findChordRest),
              QVariant("[{\"open\":false,\"pitch\":40},{\"open\":false,\"pitch\":45},{\"open\":false,\"pitch\":50},"
                       "{\"open\":false,\"pitch\":55},{\"open\":false,\"pitch\":59},{\"open\":false,\"pitch\":64}]"));
    EXPECT_EQ(eval(p + ".instruments[0].stringData.frets", findChordRest), QVariant(19));

    // list indexes outside give null
    API::Instrument instr(part->instrument(), part);
    // The list's access functions are called directly, with an index below the range and with
    // count, the first one past it. Both must give null.
    QQmlListProperty<API::Channel> channels = instr.channels();
    const int count = channels.count(&channels);
    ASSERT_GT(count, 0);
    EXPECT_EQ(channels.at(&channels, -1), nullptr);
    EXPECT_EQ(channels.at(&channels, count), nullptr);
    API::Part wp(part, API::Ownership::SCORE_OWNED);
    QQmlListProperty<API::Instrument> instruments = wp.instruments();
    // The part holds two instruments, so index 2 is the first one outside.
    EXPECT_EQ(instruments.at(&instruments, -1), nullptr);
    EXPECT_EQ(instruments.at(&instruments, 2), nullptr);
}

TEST_F(PluginScore, ExcerptsAreComparedByTheirPartScore)
{
    // The second argument asks for a score with part scores, one for each of the two instruments,
    // as the next check confirms.
    Cv::MasterScore* score = openWritten("excerpts.cvcx", scoreXml({ "Flute", "Oboe" }, true));
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->excerpts().size(), 2);
    EXPECT_EQ(eval("curScore.excerpts.length"), QVariant(2));
    // Two reads of the same list entry must count as the same excerpt, and entries with different
    // part scores must not.
    EXPECT_EQ(eval("curScore.excerpts[1].is(curScore.excerpts[1])"), QVariant(true));
    EXPECT_EQ(eval("curScore.excerpts[0].is(curScore.excerpts[1])"), QVariant(false));
    EXPECT_EQ(eval("curScore.excerpts[1].title"), QVariant(score->excerpts()[1]->title()));
    EXPECT_EQ(eval("curScore.excerpts[1].partScore.nmeasures"),
              QVariant(score->excerpts()[1]->partScore()->nmeasures()));

    // A wrapper made in C++ gives access to the list functions, to try the indexes just outside
    // the two excerpts.
    API::Score ws(score, API::Ownership::SCORE_OWNED);
    QQmlListProperty<API::Excerpt> l = ws.excerpts();
    EXPECT_EQ(l.at(&l, -1), nullptr);
    EXPECT_EQ(l.at(&l, 2), nullptr);
}

//---------------------------------------------------------
//   play events
//---------------------------------------------------------

TEST_F(PluginScore, FreePlayEventChecksItsPitch)
{
    // An event from createPlayEvent() belongs to no note until it is assigned to one, so its pitch
    // is checked alone, without a note's pitch to add. -12 is accepted. 200 is refused with a
    // warning and leaves -12 in place.
    Cv::MasterScore* score = openWritten("free.cvcx", noteScoreXml(NoteScore()));
    ASSERT_NE(score, nullptr);
    WarningLog log;
    QObject* root = run("free.qml",
                        "var a = cr(0).notes[0].createPlayEvent();\n"
                        "made = [a.pitch, a.ontime, a.len, a.offtime].join(' ');\n"
                        "a.pitch = -12; a.pitch = 200; a.ontime = 100; a.len = 500;\n"
                        "after = [a.pitch, a.ontime, a.len, a.offtime].join(' ')",
                        "property string made\nproperty string after");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(QQmlProperty::read(root, "made").toString(), "0 0 1000 1000");
    // offtime is not stored by the script but follows from the other two: 100 + 500 = 600, as 0 +
    // 1000 gave 1000 before.
    EXPECT_EQ(QQmlProperty::read(root, "after").toString(), "-12 100 500 600");
    EXPECT_EQ(apiWarnings(log), QStringList({ "PluginAPI::PlayEvent::setPitch: Invalid relative pitch value when "
                                              "added to parent note pitch." }));
}

TEST_F(PluginScore, NotePlayEventsChangeWithUndo)
{
    NoteScore ns;
    // 120 lies close to the upper end of the pitch range, which makes the limit on an event's
    // relative pitch easy to reach: 120 + 8 = 128 is refused and 120 + 7 = 127 is accepted.
    ns.pitches = { 120, 60 };
    Cv::MasterScore* score = openWritten("events.cvcx", noteScoreXml(ns));
    ASSERT_NE(score, nullptr);
    Cv::Note* high = chordAt(score, 0)->notes()[0];
    ASSERT_EQ(high->pitch(), 120);
    ASSERT_FALSE(high->playEvents().empty());
    // This has to be a copy, since the script changes the event in the note's list and the undo at
    // the end is compared with the old values.
    const Cv::NoteEvent first = high->playEvents()[0];

    WarningLog log;
    // Tries both sides of each limit. ontime may run from -2000 to 2000 and len from 1 to 2000, so
    // one step beyond either end is refused. The last accepted values stay: pitch 7, ontime 2000,
    // len 1. The second note gets a list with one free event, whose -12 is judged against the
    // note's pitch 60.
    run("events.qml",
        "var e = cr(0).notes[0].playEvents[0];\n"
        "e.pitch = 8; e.pitch = 7;\n"
        "e.ontime = -2001; e.ontime = 2001; e.ontime = -2000; e.ontime = 2000;\n"
        "e.len = 0; e.len = 2001; e.len = 2000; e.len = 1;\n"
        "var n2 = cr(1).notes[0]; var x = n2.createPlayEvent(); x.pitch = -12; n2.playEvents = [x]");
    EXPECT_EQ(apiWarnings(log),
              QStringList({ "PluginAPI::PlayEvent::setPitch: Invalid relative pitch value when added to parent "
                            "note pitch.",
                            "PluginAPI::PlayEvent::setOntime: Invalid value.",
                            "PluginAPI::PlayEvent::setOntime: Invalid value.",
                            "PluginAPI::PlayEvent::setLen: Invalid value.",
                            "PluginAPI::PlayEvent::setLen: Invalid value." }));

    // Changing an event by hand must also switch its chord to User. That is checked for both
    // chords, since one was changed through a single event and the other by assigning a list.
    auto check = [](Cv::Score* s) {
        Cv::Note* h = chordAt(s, 0)->notes()[0];
        ASSERT_FALSE(h->playEvents().empty());
        EXPECT_EQ(h->playEvents()[0].pitch(), 7);
        EXPECT_EQ(h->playEvents()[0].ontime(), 2000);
        EXPECT_EQ(h->playEvents()[0].len(), 1);
        EXPECT_EQ(chordAt(s, 0)->playEventType(), Cv::PlayEventType::User);
        // assigning a list clears the events and appends the given ones
        const Cv::NoteEventList& l = chordAt(s, 1)->notes()[0]->playEvents();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l.back(), Cv::NoteEvent(-12, 0, 1000));
        EXPECT_EQ(chordAt(s, 1)->playEventType(), Cv::PlayEventType::User);
    };
    check(score);
    Cv::MasterScore* back = reopened(score, "events-out.cvcx");
    ASSERT_NE(back, nullptr);
    check(back);

    // Besides the events, undo has to return both chords to the Auto type.
    window->undoRedo(true);
    EXPECT_EQ(high->playEvents()[0], first);
    EXPECT_EQ(chordAt(score, 0)->playEventType(), Cv::PlayEventType::Auto);
    EXPECT_EQ(chordAt(score, 1)->playEventType(), Cv::PlayEventType::Auto);
}

TEST_F(PluginScore, ClearedEventsComeBackOnUndoAndOldEventsGoQuiet)
{
    Cv::MasterScore* score = openWritten("clear.cvcx", noteScoreXml(NoteScore()));
    ASSERT_NE(score, nullptr);
    Cv::Chord* c = chordAt(score, 0);
    Cv::Note* n = c->notes()[0];
    // Copied by value before the script empties the list, to be compared in full after the undo.
    const Cv::NoteEventList before = n->playEvents();
    ASSERT_FALSE(before.empty());

    // The script keeps hold of the first event, then empties the list it came from. Reading the
    // old event must give zeros, and writing to it must have no effect. The object is stored in a
    // property of the root, so the test can reach it after the script has ended.
    QObject* root = run("clear.qml",
                        "var n = cr(0).notes[0]; kept = n.playEvents[0];\n"
                        "n.playEvents = []; count = n.playEvents.length;\n"
                        "stale = [kept.pitch, kept.ontime, kept.len].join(' '); kept.len = 500; kept.pitch = 3;",
                        "property var kept\nproperty int count: -1\nproperty string stale");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(QQmlProperty::read(root, "count").toInt(), 0);
    // the event taken before the list was replaced reads and writes nothing
    EXPECT_EQ(QQmlProperty::read(root, "stale").toString(), "0 0 0");
    EXPECT_TRUE(n->playEvents().empty());
    EXPECT_EQ(c->playEventType(), Cv::PlayEventType::User);
    // Emptying the list is one command, and it covers the change of the chord's type too. The
    // writes to the old event must add nothing to the step.
    EXPECT_EQ(lastStep(score), QStringList({ "ChangeNoteEventList" }));

    window->undoRedo(true);
    // Equality with the full copy also shows that the late writes, 500 and 3, did not slip into
    // the list kept for the undo.
    EXPECT_EQ(n->playEvents(), before);
    EXPECT_EQ(c->playEventType(), Cv::PlayEventType::Auto);
    auto* kept = qobject_cast<API::PlayEvent*>(QQmlProperty::read(root, "kept").value<QObject*>());
    ASSERT_NE(kept, nullptr);
    // undo gave the note its former list back: the event is found there again
    EXPECT_EQ(kept->len(), before[0].len());

    // a new list: the old event is gone again
    run("renew.qml", "var n = cr(0).notes[0]; var a = n.createPlayEvent(); a.len = 900; n.playEvents = [a]");
    ASSERT_EQ(n->playEvents().size(), 1u);
    EXPECT_EQ(n->playEvents()[0], Cv::NoteEvent(0, 0, 900));
    EXPECT_EQ(kept->len(), 0);
    // A new event now stands at the same place in the note's list. These writes must not reach it:
    // its length has to stay 900 and its pitch 0.
    kept->setLen(7);
    kept->setPitch(2);
    EXPECT_EQ(n->playEvents()[0], Cv::NoteEvent(0, 0, 900));
}

TEST_F(PluginScore, ListIndexesOutsideThePlayEventsGiveNull)
{
    Cv::MasterScore* score = openWritten("at.cvcx", noteScoreXml(NoteScore()));
    ASSERT_NE(score, nullptr);
    Cv::Note* n = chordAt(score, 0)->notes()[0];
    // The note is wrapped directly, so the list functions can be called with -1 and with count,
    // the first index past the end. The count itself must agree with the model.
    API::Note w(n, API::Ownership::SCORE_OWNED);
    QQmlListProperty<API::PlayEvent> l = w.playEvents();
    const int count = l.count(&l);
    ASSERT_EQ(count, int(n->playEvents().size()));
    EXPECT_EQ(l.at(&l, -1), nullptr);
    EXPECT_EQ(l.at(&l, count), nullptr);
}

//---------------------------------------------------------
//   a long walk
//---------------------------------------------------------

TEST_F(PluginScore, WalkThroughALongScore)
{
    // Four staves of 200 measures with four quarters each give 3200 notes, which a script visits
    // one by one through the API. The file is built here, and the expected sum grows along with
    // it.
    const int measures = 200;
    const QStringList names = { "Flute", "Oboe", "Clarinet", "Bassoon" };
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                  "<Division>480</Division>\n";
    for (const QString& n : names) {
        xml += partXml(n);
    }
    long long pitchSum = 0;
    for (int st = 0; st < names.size(); ++st) {
        xml += QString("<Staff id=\"%1\">").arg(st + 1);
        for (int m = 0; m < measures; ++m) {
            xml += "<Measure><voice>";
            if (m == 0) {
                xml += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            for (int b = 0; b < 4; ++b) {
                // The pitches vary by staff, measure and beat, so a skipped or repeated note would
                // usually change the sum. The highest is 48 + 3 * 5 + 11 = 74, well within the
                // valid range.
                const int p = 48 + st * 5 + (m + b) % 12;
                pitchSum += p;
                xml += QString("<Chord><durationType>quarter</durationType><Note><pitch>%1</pitch></Note></Chord>")
                           .arg(p);
            }
            xml += "</voice></Measure>";
        }
        xml += "</Staff>\n";
    }
    xml += "</Score>\n</cantoVia>\n";
    Cv::MasterScore* score = openWritten("long.cvcx", xml);
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->nmeasures(), measures);

    // Sixteen tracks are four staves of four voices; slots without an element are skipped. The
    // results are added straight to properties of the root object, which the test reads
    // afterwards.
    QObject* root = run("walk.qml",
                        "var s = curScore.firstMeasure.firstSegment;\n"
                        "while (s) {\n"
                        "  for (var t = 0; t < 16; ++t) {\n"
                        "    var e = s.elementAt(t); if (!e) continue;\n"
                        "    types += e.type > 0 ? 1 : 0;\n"
                        "    if (e.type == Element.CHORD) { var ns = e.notes;"
                        "      for (var i = 0; i < ns.length; ++i) { sum += ns[i].pitch; ++notes } }\n"
                        "  }\n"
                        "  s = s.next;\n"
                        "}",
                        "property int types: 0\nproperty int notes: 0\nproperty double sum: 0");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(QQmlProperty::read(root, "notes").toInt(), measures * 4 * names.size());
    EXPECT_EQ(QQmlProperty::read(root, "sum").toLongLong(), pitchSum);
    // A lower bound is enough here, because the walk also meets signatures and other elements that
    // are not chords.
    EXPECT_GE(QQmlProperty::read(root, "types").toInt(), measures * 4 * names.size());
    // The script only reads, so the long walk must leave no step on the undo stack.
    EXPECT_FALSE(score->undoStack()->canUndo());
}

}  // namespace tst_pluginscore
