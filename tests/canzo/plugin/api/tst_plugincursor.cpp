// Plugins that walk a score with a cursor and enter notes, rests, tuplets
// and other elements at it.

#include <gtest/gtest.h>

#include <QQmlProperty>

#include "canzo/bandscores.h"
#include "canzo/plugin/plugintest.h"

#include "notes/chord.h"
#include "signatures/clef.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "notes/tuplet.h"

namespace tst_plugincursor {

using namespace CvTest;

// Drives plugin cursors through scripts run in the real window. A test opens a generated score
// with open(), hands a script body to run(), and compares the text the script gathered with a
// literal. It then reads the model itself, mostly through track(), so a cursor that reports the
// right position but writes the wrong music still fails. Ticks count 480 to a quarter and 1920 to
// a 4/4 measure, and a staff owns four tracks, so staff 2 begins at track 4.
class PluginCursor : public PluginTest
{
protected:
    // Runs a plugin whose script leaves its findings in "out"; those findings.
    QString run(const QString& name, const QString& body)
    {
        // say() puts the bar in front of a finding when out already holds text, so a script with
        // three findings gives "a|b|c" with no bar at either end. The body is pasted into onRun as
        // it is, which lets it call say() and declare its own variables.
        const QString p = plugin(name, "property string out\n"
                                       "function say(x) { out += (out.length ? \"|\" : \"\") + x }\n"
                                       "onRun: {\n" + body + "\n}");
        window->pluginTriggered(p);
        // A script that yields no root object gives the text "no plugin", so a comparison fails
        // with a readable value instead of reading a property through a missing object.
        return roots().isEmpty() ? QString("no plugin") : QQmlProperty::read(roots().last(), "out").toString();
    }
    // The chords and rests of a track in score order: "tick:what", what being
    // the pitches of a chord joined by "+" or "r" for a rest, with "/t" inside a tuplet.
    static QStringList track(Cv::Score* score, int track)
    {
        // Tracks with nothing in a segment are left out rather than shown as rests, so a second
        // voice without music gives an empty list. The element's tick is taken from its segment,
        // which makes the list show gaps and overlaps in time as well as wrong pitches.
        QStringList l;
        for (Cv::Segment* s = score->firstSegment(Cv::SegmentType::ChordRest); s;
             s = s->next1(Cv::SegmentType::ChordRest)) {
            Cv::Element* e = s->element(track);
            if (!e) {
                continue;
            }
            QString what;
            if (e->type() == Cv::ElementType::CHORD) {
                QStringList p;
                for (Cv::Note* n : static_cast<Cv::Chord*>(e)->notes()) {
                    p.append(QString::number(n->pitch()));
                }
                what = p.join("+");
            } else {
                // Whatever is not a chord counts as a rest here, and the cast below treats it as a
                // ChordRest. Both rely on the walk visiting ChordRest segments and no others.
                what = "r";
            }
            if (static_cast<Cv::ChordRest*>(e)->tuplet()) {
                what += "/t";
            }
            l.append(QString("%1:%2").arg(s->tick().ticks()).arg(what));
        }
        return l;
    }
    // Builds the script text that reports a cursor's place as "tick track". The segment is tested
    // first because a cursor without a position still reads 0 as its tick; "none 0" therefore
    // differs from "0 0", which is the start of the score on track 0.
    static QString where(const char* cursor = "c")
    {
        return QString("say((%1.segment ? %1.tick : \"none\") + \" \" + %1.track)").arg(cursor);
    }
    // Writes and opens a generated score of 4/4 measures. With empty set, the measures hold rests
    // and leave room for entered notes; otherwise they hold a quarter note on each beat, with
    // pitches that bandPitch() can predict.
    Cv::MasterScore* open(const QString& name, int staves, int measures, bool empty)
    {
        return openWritten(name, bandScoreXml(staves, measures, empty));
    }
};

//---------------------------------------------------------
//   moving
//---------------------------------------------------------

TEST_F(PluginCursor, RewindsAndTracks)
{
    // selStart doubles as a code: -2 selects a single note, -1 makes no selection, and 0 or more
    // is the first tick of a range. For a range, a negative selEnd means up to the end of the
    // score. staffEnd is exclusive, so staves 1 to 2 cover the second staff alone.
    struct Case {
        const char* what;
        // the selection made before the run: none, a note, or a range of ticks and staves
        int selStart, selEnd, staffStart, staffEnd;
        const char* script;
        const char* expected;
    };
    // Expected tracks follow from staff * 4 + voice. A range ending at staff 2 gives its last
    // track, 2 * 4 - 1 = 7, and one ending at staff 1 gives 3. Voice 5 on the first staff runs on
    // into track 5, whereas a track number is held within 0 to 7 for two staves. Voice 2 moved to
    // staff index 1 gives 4 + 2 = 6. Tick 7200 is the last quarter of four measures, 3 * 1920 +
    // 1440, so next() from there leaves the cursor without a segment.
    const Case cases[] = {
        { "selection start without a range", -2, 0, 0, 0, "c.rewindToTick(480); c.rewind(Cursor.SELECTION_START)",
          "480 0" },
        { "selection start of a range", 1920, 3840, 1, 2, "c.track = 3; c.rewind(Cursor.SELECTION_START)", "1920 4" },
        { "selection end at the end of the score", 1920, -1, 0, 2,
          "c.rewindToTick(480); c.rewind(Cursor.SELECTION_END)", "none 7" },
        { "selection end inside", 0, 3840, 0, 1, "c.rewind(Cursor.SELECTION_END)", "3840 3" },
        { "unknown rewind mode", -1, 0, 0, 0, "c.rewindToTick(960); c.rewind(7)", "960 0" },
        { "voice past the staff", -1, 0, 0, 0, "c.rewind(Cursor.SCORE_START); c.voice = 5", "0 5" },
        { "negative track", -1, 0, 0, 0, "c.rewind(Cursor.SCORE_START); c.track = -3", "0 0" },
        { "track past the score", -1, 0, 0, 0, "c.rewind(Cursor.SCORE_START); c.track = 1000", "0 7" },
        { "staff index keeps the voice", -1, 0, 0, 0, "c.rewind(Cursor.SCORE_START); c.voice = 2; c.staffIdx = 1",
          "0 6" },
        { "tick of the third quarter", -1, 0, 0, 0, "c.rewindToTick(960)", "960 0" },
        { "tick between quarters", -1, 0, 0, 0, "c.rewindToTick(1000)", "960 0" },
        { "tick before the score", -1, 0, 0, 0, "c.rewindToTick(-5)", "none 0" },
        { "next past the last", -1, 0, 0, 0, "c.rewindToTick(7200); say(c.next())", "false|none 0" },
        { "prev before the first", -1, 0, 0, 0, "c.rewind(Cursor.SCORE_START); say(c.prev())", "false|none 0" },
        { "next and prev", -1, 0, 0, 0, "c.rewindToTick(1920); say(c.next()); say(c.prev()); say(c.prev())",
          "true|true|true|1440 0" },
        { "next measure", -1, 0, 0, 0, "c.rewindToTick(500); say(c.nextMeasure())", "true|1920 0" },
        { "next measure from the last", -1, 0, 0, 0, "c.rewindToTick(7000); say(c.nextMeasure())", "false|none 0" },
        { "voice without music", -1, 0, 0, 0, "c.voice = 1; c.rewind(Cursor.SCORE_START)", "none 1" },
        { "rewriting the mode loses the position", -1, 0, 0, 0,
          "c.rewindToTick(960); c.inputStateMode = Cursor.INPUT_STATE_INDEPENDENT", "none 0" },
    };
    int i = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Cv::MasterScore* score = open(QString("walk%1.cvcx").arg(i), 2, 4, false);
        ASSERT_NE(score, nullptr);
        // The script works on curScore, so the score opened for this case has to be the current
        // one, not one left open by an earlier case.
        ASSERT_EQ(window->currentScore(), score);
        if (k.selStart == -2) {
            Cv::Element* first = score->firstMeasure()->first(Cv::SegmentType::ChordRest)->element(0);
            ASSERT_EQ(first->type(), Cv::ElementType::CHORD);
            score->select(static_cast<Cv::Chord*>(first)->upNote());
            ASSERT_FALSE(score->selection().isRange());
        } else if (k.selStart >= 0) {
            auto at = [score](int tick) {
                return score->tick2segment(Cv::Fraction::fromTicks(tick), true, Cv::SegmentType::ChordRest);
            };
            // A null end segment stands for the end of the score. That is why SELECTION_END
            // reports "none" in the case with selEnd -1 but 3840 in the case whose range stops
            // inside the music.
            score->selection().setRange(at(k.selStart), k.selEnd < 0 ? nullptr : at(k.selEnd), k.staffStart,
                                        k.staffEnd);
            ASSERT_TRUE(score->selection().isRange());
        }
        // The counter moves on here, after the score's name has used it, so a case's score and
        // plugin share a number and no two cases share a file. where() is added last and reports
        // the place the case's script left the cursor in.
        const QString out = run(QString("walk%1.qml").arg(i++),
                                QString("var c = curScore.newCursor();\n") + k.script + ";\n" + where());
        EXPECT_EQ(out, k.expected);
    }
}

// The walk is a do loop because rewind() already stands on the first note; calling next() first
// would drop that note from the sum. The measure is compared with is(), which asks whether two
// script objects stand for the same score element.
TEST_F(PluginCursor, ReadsWhatStandsAtIt)
{
    Cv::MasterScore* score = open("read.cvcx", 2, 40, false);
    ASSERT_NE(score, nullptr);
    // walks staff 2 to the end, adding up pitches and counting measures
    const QString out = run("read.qml", "var c = curScore.newCursor(); c.staffIdx = 1;\n"
                                        "c.rewind(Cursor.SCORE_START); var sum = 0, n = 0;\n"
                                        "do { sum += c.element.notes[0].pitch; ++n } while (c.next());\n"
                                        "say(n + \" \" + sum);\n"
                                        "c.rewindToTick(1920 * 3 + 480); say(c.measure.is(curScore.firstMeasure"
                                        ".nextMeasure.nextMeasure.nextMeasure));\n"
                                        "say(c.segment.tick + \" \" + c.time + \" \" + c.tempo + \" \" + "
                                        "c.keySignature);\n"
                                        "var m = 0; c.rewind(Cursor.SCORE_START); while (c.nextMeasure()) ++m; say(m)");
    // Adds up the same pitches from the generator, with staff index 1 to match c.staffIdx = 1 in
    // the script, so the expectation does not depend on the cursor.
    long long sum = 0;
    for (int m = 0; m < 40; ++m) {
        for (int b = 0; b < 4; ++b) {
            sum += bandPitch(1, m, b);
        }
    }
    // 40 measures of four quarters give 160 notes. Tick 1920 * 3 + 480 = 6240 is 13 quarters in;
    // at a tempo of 2 quarters a second that is 6.5 seconds, read as 6500 milliseconds. From the
    // first of 40 measures nextMeasure() succeeds 39 times.
    EXPECT_EQ(out, QString("160 %1|true|6240 6500 2 0|39").arg(sum));
}

//---------------------------------------------------------
//   entering
//---------------------------------------------------------

TEST_F(PluginCursor, EighthsMoveTheCursorByTheirLength)
{
    // An eighth is 240 ticks, so the three notes stand at 0, 240 and 480 and the cursor ends at
    // 720. The first four entries of the track include the rest at 720, which shows that the
    // remainder of the measure is filled again after the last note.
    Cv::MasterScore* score = open("eighths.cvcx", 1, 4, true);
    ASSERT_NE(score, nullptr);
    const QString out = run("eighths.qml", "var c = curScore.newCursor(); c.rewind(Cursor.SCORE_START);\n"
                                           "c.setDuration(1, 8);\n"
                                           "for (var i = 0; i < 3; ++i) { say(c.tick); c.addNote(60 + i) }\n"
                                           "say(c.tick)");
    EXPECT_EQ(out, "0|240|480|720");
    EXPECT_EQ(track(score, 0).mid(0, 4), QStringList({ "0:60", "240:61", "480:62", "720:r" }));
    // one undo takes all three back
    window->undoRedo(true);
    // The single entry "0:r" is the rest the empty measure began with. With nothing further to
    // undo, the whole plugin run must have been recorded as one step, not one step for each note.
    EXPECT_EQ(track(score, 0).mid(0, 1), QStringList({ "0:r" }));
    EXPECT_FALSE(score->undoStack()->canUndo());
}

// The second argument of addNote() puts the pitch into the chord entered last. The cursor already
// stands at 480 after the first note, yet 64 joins the 60 at tick 0 and the cursor stays at 480.
// The next note and the rest then move it by a quarter each, 480 to 960 to 1440, with no duration
// having been set.
TEST_F(PluginCursor, NoteAddedToTheChordDoesNotMove)
{
    Cv::MasterScore* score = open("chord.cvcx", 1, 4, true);
    ASSERT_NE(score, nullptr);
    const QString out = run("chord.qml", "var c = curScore.newCursor(); c.rewind(Cursor.SCORE_START);\n"
                                         "c.addNote(60); say(c.tick); c.addNote(64, true); say(c.tick);\n"
                                         "c.addNote(67); c.addRest(); say(c.tick)");
    EXPECT_EQ(out, "480|480|1440");
    EXPECT_EQ(track(score, 0).mid(0, 4), QStringList({ "0:60+64", "480:67", "960:r", "1440:r" }));
}

TEST_F(PluginCursor, DurationsThatAreNoNoteValueBecomeQuarters)
{
    struct Case {
        int z, n;
        Cv::TDuration::DurationType type;
        int dots;
    };
    // The values split three ways. 3/8 is a quarter with one dot and 7/16 a quarter with two (1/4
    // + 1/8 + 1/16), so both pass as they are. -1/-8 counts as a plain eighth because the signs
    // cancel. 1/3 matches no note value, 1/0 is no number and -1/2 is negative, and these three
    // fall back to an undotted quarter.
    const Case cases[] = {
        { 1, 3, Cv::TDuration::DurationType::V_QUARTER, 0 },
        { 3, 8, Cv::TDuration::DurationType::V_QUARTER, 1 },
        { -1, -8, Cv::TDuration::DurationType::V_EIGHTH, 0 },
        { 1, 0, Cv::TDuration::DurationType::V_QUARTER, 0 },
        { -1, 2, Cv::TDuration::DurationType::V_QUARTER, 0 },
        { 7, 16, Cv::TDuration::DurationType::V_QUARTER, 2 },
        { 1, 1, Cv::TDuration::DurationType::V_WHOLE, 0 },
    };
    int i = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(QString("%1/%2").arg(k.z).arg(k.n).toStdString());
        Cv::MasterScore* score = open(QString("dur%1.cvcx").arg(i), 1, 2, true);
        ASSERT_NE(score, nullptr);
        ASSERT_EQ(window->currentScore(), score);
        run(QString("dur%1.qml").arg(i++), QString("var c = curScore.newCursor(); c.rewind(Cursor.SCORE_START);\n"
                                                   "c.setDuration(%1, %2); c.addNote(62)")
                                               .arg(k.z)
                                               .arg(k.n));
        // The note was entered at the start of the score, so it is the first chord or rest of the
        // first measure. The length is read from the chord itself, type and dots apart.
        Cv::Element* e = score->firstMeasure()->first(Cv::SegmentType::ChordRest)->element(0);
        ASSERT_EQ(e->type(), Cv::ElementType::CHORD);
        EXPECT_EQ(static_cast<Cv::Chord*>(e)->durationType().type(), k.type);
        EXPECT_EQ(static_cast<Cv::Chord*>(e)->durationType().dots(), k.dots);
    }
}

// A refused tuplet must leave the cursor and the entry length alone, and an accepted one must make
// its own unit the entry length. At tick 960 half a measure is left, so 3/4 is refused and the
// tick stays 960. The 3:2 tuplet over 1/2 then takes three quarters of 960 / 3 = 320 ticks, at
// 960, 1280 and 1600. The one over 1/4 takes eighths of 480 / 3 = 160 ticks, with the rest at 2080
// being a member too.
TEST_F(PluginCursor, TupletsInsideTheMeasure)
{
    Cv::MasterScore* score = open("tuplet.cvcx", 1, 4, true);
    ASSERT_NE(score, nullptr);
    WarningLog log;
    const QString out = run("tuplet.qml",
                            "var c = curScore.newCursor(); c.rewind(Cursor.SCORE_START);\n"
                            "c.addNote(60); c.addNote(62);\n"
                            "c.addTuplet(fraction(3, 2), fraction(3, 4)); say(c.tick);\n"
                            "c.addTuplet(fraction(3, 2), fraction(1, 2)); say(c.tick);\n"
                            "c.addNote(64); c.addNote(65); c.addNote(67); say(c.tick);\n"
                            "c.addTuplet(fraction(3, 2), fraction(1, 4)); c.addNote(69); c.addRest(); c.addNote(71);"
                            " say(c.tick)");
    EXPECT_EQ(out, "960|960|1920|2400");
    // One warning for four entered groups: the 3/4 tuplet alone crosses the bar line. Its rel.tick
    // 1/2 is the cursor's distance from the start of the measure, 960 of 1920 ticks.
    EXPECT_EQ(log.lines.filter("Cursor::"),
              QStringList({ "Cursor::addTuplet: cannot add cross-measure tuplet (measure 1, rel.tick 1/2, "
                            "duration 3/4)" }));
    EXPECT_EQ(track(score, 0).mid(0, 9),
              QStringList({ "0:60", "480:62", "960:64/t", "1280:65/t", "1600:67/t", "1920:69/t", "2080:r/t",
                            "2240:71/t", "2400:r" }));
    Cv::Element* e = score->tick2segment(Cv::Fraction::fromTicks(960), true, Cv::SegmentType::ChordRest)->element(0);
    Cv::Tuplet* t = static_cast<Cv::ChordRest*>(e)->tuplet();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->ratio(), Cv::Fraction(3, 2));
    EXPECT_EQ(t->ticks(), Cv::Fraction(1, 2));
    // The base length is the total divided by the second number of the ratio: 1/2 over 2 is a
    // quarter, of which three fit in the tuplet.
    EXPECT_EQ(t->baseLen().type(), Cv::TDuration::DurationType::V_QUARTER);

    // the tuplets read back from the file
    ASSERT_TRUE(window->saveAs(score, true, path("tuplet-out.cvcx"), "cvcx"));
    Cv::MasterScore* back = window->readScore(path("tuplet-out.cvcx"));
    ASSERT_NE(back, nullptr);
    held.emplace_back(back);
    EXPECT_EQ(track(back, 0).mid(0, 9), track(score, 0).mid(0, 9));
}

// The log is compared as a whole list, so the messages must come in the order of the calls and no
// accepted call may add one. The first three are refused because a new cursor has no place until
// it is rewound. Pitches must lie in 0 to 127. Null arrives as 0/0. 5/3 over 1/4 has valid
// numbers, but its unit would be 1/12, which is no note value. At tick 1440 a quarter is left, too
// little for 1/2.
TEST_F(PluginCursor, RefusalsAreReported)
{
    Cv::MasterScore* score = open("refuse.cvcx", 1, 4, false);
    ASSERT_NE(score, nullptr);
    const QStringList before = track(score, 0);
    WarningLog log;
    run("refuse.qml", "var c = curScore.newCursor();\n"
                      "c.addNote(60); c.addRest(); c.addTuplet(fraction(3, 2), fraction(1, 4));\n"
                      "c.rewind(Cursor.SCORE_START);\n"
                      "c.addNote(128); c.addNote(-1);\n"
                      "c.addTuplet(fraction(0, 2), fraction(1, 4)); c.addTuplet(fraction(3, 2), fraction(1, 0));\n"
                      "c.addTuplet(fraction(3, 2), fraction(-1, 4)); c.addTuplet(fraction(5, 3), fraction(1, 4));\n"
                      "c.addTuplet(null, fraction(1, 4));\n"
                      "c.rewindToTick(1440); c.addTuplet(fraction(3, 2), fraction(1, 2))");
    EXPECT_EQ(log.lines.filter("Cursor::"),
              QStringList({ "Cursor::addNote: cursor location is undefined, use rewind() to define its location",
                            "Cursor::addRest: cursor location is undefined, use rewind() to define its location",
                            "Cursor::addTuplet: cursor location is undefined, use rewind() to define its location",
                            "Cursor::addNote: invalid pitch: 128", "Cursor::addNote: invalid pitch: -1",
                            "Cursor::addTuplet: invalid parameter values: 0/2, 1/4",
                            "Cursor::addTuplet: invalid parameter values: 3/2, 1/0",
                            "Cursor::addTuplet: invalid parameter values: 3/2, -1/4",
                            "Cursor::addTuplet: cannot create tuplet for ratio 5/3 and duration 1/4",
                            "Cursor::addTuplet: invalid parameter values: 0/0, 1/4",
                            "Cursor::addTuplet: cannot add cross-measure tuplet (measure 1, rel.tick 3/4, "
                            "duration 1/2)" }));
    // Refused calls must leave neither changed music nor an empty undo step behind.
    EXPECT_EQ(track(score, 0), before);
    EXPECT_FALSE(score->undoStack()->canUndo());
}

TEST_F(PluginCursor, WithoutAScoreNothingHappens)
{
    Cv::MasterScore* score = open("free.cvcx", 1, 4, false);
    ASSERT_NE(score, nullptr);
    const QStringList before = track(score, 0);
    // Two cursors without a score take the same calls: one declared in the plugin, which was not
    // given a score, and one made by newCursor() and rewound before its score is set to null. The
    // second shows that an earlier position does not outlive the score. The plugin is written out
    // in full rather than through run(), since the declared cursor has to stand beside onRun, not
    // inside it.
    const QString p = plugin("free.qml", "property string out\n"
                                         "Cursor { id: free }\n"
                                         "onRun: {\n"
                                         "  var g = curScore.newCursor(); g.rewind(Cursor.SCORE_START);\n"
                                         "  g.score = null;\n"
                                         "  var r = [];\n"
                                         "  [free, g].forEach(function(c) {\n"
                                         "    c.track = 5; c.voice = 2; c.staffIdx = 1; c.stringNumber = 3;\n"
                                         "    c.rewind(Cursor.SCORE_START); c.rewindToTick(960); c.setDuration(1, 8);\n"
                                         "    c.addNote(60); c.addRest(); c.addTuplet(fraction(3, 2), fraction(1, 4));\n"
                                         "    c.add(newElement(Element.STAFF_TEXT));\n"
                                         "    r.push([c.score, c.segment, c.element, c.measure, c.tick, c.track,"
                                         " c.time, c.tempo, c.keySignature, c.stringNumber, c.next(), c.prev(),"
                                         " c.nextMeasure()].join(','));\n"
                                         "  });\n"
                                         "  out = r.join('|')\n"
                                         "}");
    window->pluginTriggered(p);
    ASSERT_FALSE(roots().isEmpty());
    // join() writes null and undefined as empty text, so score, segment, element and measure give
    // the four leading commas. The six zeros are tick, track, time, tempo, key signature and
    // string number: the track and string written before do not stick. next(), prev() and
    // nextMeasure() give false.
    EXPECT_EQ(QQmlProperty::read(roots().last(), "out").toString(),
              ",,,,0,0,0,0,0,0,false,false,false|,,,,0,0,0,0,0,0,false,false,false");
    EXPECT_EQ(track(score, 0), before);
    EXPECT_FALSE(score->undoStack()->canUndo());
}

// In this mode the position belongs to the score's input state, not to the cursor. The half note
// moves it from 0 to 960, and a second cursor set to the same mode reads 960 without being
// rewound. Mode 1 is the value of INPUT_STATE_SYNC_WITH_SCORE, as the second finding shows by
// reading it back from the first cursor.
TEST_F(PluginCursor, SyncedCursorMovesTheScoresInputPosition)
{
    Cv::MasterScore* score = open("sync.cvcx", 1, 4, true);
    ASSERT_NE(score, nullptr);
    const QString out = run("sync.qml", "var c = curScore.newCursor(); c.inputStateMode = Cursor.INPUT_STATE_SYNC_WITH_SCORE;\n"
                                        "c.rewind(Cursor.SCORE_START); c.setDuration(1, 2); c.addNote(60);\n"
                                        "var d = curScore.newCursor(); d.inputStateMode = 1; say(d.tick); say(c.inputStateMode)");
    EXPECT_EQ(out, "960|1");
    EXPECT_EQ(score->inputState().tick(), Cv::Fraction(1, 2));
    EXPECT_EQ(track(score, 0).mid(0, 2), QStringList({ "0:60", "960:r" }));
}

//---------------------------------------------------------
//   adding elements
//---------------------------------------------------------

TEST_F(PluginCursor, ElementsGoWhereTheirKindBelongs)
{
    // The script puts four kinds of element at known places: a text at the first beat, a fingering
    // at the second, lyrics at the third and a break at tick 38400, the start of measure 21. The
    // text is added twice, and the second attempt must be refused with a warning. The last finding
    // shows that adding the break leaves the cursor where it was.
    Cv::MasterScore* score = open("add.cvcx", 1, 40, false);
    ASSERT_NE(score, nullptr);
    WarningLog log;
    const QString out = run("add.qml",
                            "var c = curScore.newCursor(); c.rewind(Cursor.SCORE_START);\n"
                            "var t = newElement(Element.STAFF_TEXT); t.text = \"loud\"; c.add(t); c.add(t);\n"
                            "c.next(); var f = newElement(Element.FINGERING); f.text = \"2\"; c.add(f);\n"
                            "c.next(); var l = newElement(Element.LYRICS); l.text = \"la\"; c.add(l);\n"
                            "say(f.type == Element.FINGERING);\n"
                            "c.rewindToTick(1920 * 20); c.add(newElement(Element.LAYOUT_BREAK)); say(c.tick)");
    EXPECT_EQ(out, "true|38400");
    EXPECT_EQ(log.lines.filter("Cursor::"),
              QStringList({ "Cursor::add: Cannot add this element. The element is already part of the score." }));

    // Runs on the live score and again on the one read back from disk, so both must hold the same
    // elements. An ASSERT inside the lambda leaves the lambda, not the test, so the second run
    // takes place even if the first stops early.
    auto check = [](Cv::Score* s) {
        Cv::Segment* seg = s->firstMeasure()->first(Cv::SegmentType::ChordRest);
        ASSERT_EQ(seg->annotations().size(), 1u);
        EXPECT_EQ(seg->annotations().front()->type(), Cv::ElementType::STAFF_TEXT);
        EXPECT_TRUE(seg->annotations().front()->getProperty(Cv::Pid::TEXT).toString().contains("loud"));
        seg = seg->next1(Cv::SegmentType::ChordRest);
        Cv::Chord* c2 = static_cast<Cv::Chord*>(seg->element(0));
        ASSERT_EQ(c2->notes().front()->el().size(), 1u);
        EXPECT_EQ(c2->notes().front()->el().front()->type(), Cv::ElementType::FINGERING);
        seg = seg->next1(Cv::SegmentType::ChordRest);
        Cv::Chord* c3 = static_cast<Cv::Chord*>(seg->element(0));
        ASSERT_EQ(c3->lyrics().size(), 1u);
        EXPECT_EQ(c3->lyrics().front()->plainText(), "la");
        Cv::Measure* m21 = s->tick2measure(Cv::Fraction::fromTicks(1920 * 20));
        ASSERT_NE(m21, nullptr);
        // A layout break belongs to the measure as a whole, so it is looked for among the
        // measure's own elements and not at a segment.
        bool hasBreak = false;
        for (Cv::Element* e : m21->el()) {
            hasBreak = hasBreak || e->type() == Cv::ElementType::LAYOUT_BREAK;
        }
        EXPECT_TRUE(hasBreak);
    };
    check(score);
    ASSERT_TRUE(window->saveAs(score, true, path("add-out.cvcx"), "cvcx"));
    Cv::MasterScore* back = window->readScore(path("add-out.cvcx"));
    ASSERT_NE(back, nullptr);
    held.emplace_back(back);
    check(back);
}

// The first beat of the empty score holds a rest, and neither a fingering nor an articulation
// finds a note or chord to sit on there. The cursor drops the element, and the script's variable
// must not go on describing it. Reading the type may give undefined or throw; the script takes
// either as gone.
TEST_F(PluginCursor, ElementPlacedNowhereIsGoneAtOnce)
{
    Cv::MasterScore* score = open("nowhere.cvcx", 1, 4, true);
    ASSERT_NE(score, nullptr);
    const QString out = run("nowhere.qml",
                            "var c = curScore.newCursor(); c.rewind(Cursor.SCORE_START);\n"
                            "var f = newElement(Element.FINGERING); c.add(f);\n"
                            "var gone = false; try { gone = f.type === undefined } catch (x) { gone = true }\n"
                            "say(gone); var a = newElement(Element.ARTICULATION); c.add(a);\n"
                            "try { gone = a.type === undefined } catch (x) { gone = true } say(gone)");
    EXPECT_EQ(out, "true|true");
    // The rejected elements must not have been hung on the segment instead, as a staff text would
    // be, and no undo step may remain.
    EXPECT_TRUE(score->firstMeasure()->first(Cv::SegmentType::ChordRest)->annotations().empty());
    EXPECT_FALSE(score->undoStack()->canUndo());
}

TEST_F(PluginCursor, ClefOfNoTypeBecomesTrebleAtTheLastClefSegment)
{
    Cv::MasterScore* score = open("clef.cvcx", 1, 4, false);
    ASSERT_NE(score, nullptr);
    // The header clef segment exists from the start but holds nothing on track 1, the second
    // voice. That empty slot is where the new clef is expected, and the undo below must empty it
    // again.
    Cv::Segment* header = score->firstMeasure()->findSegmentR(Cv::SegmentType::HeaderClef, Cv::Fraction(0, 1));
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->element(1), nullptr);
    // Rules out nearer clef segments at the start of the later measures. If one existed, the clef
    // entered at tick 4800 could land there and the check on the first measure would prove
    // nothing.
    for (Cv::Measure* m = score->firstMeasure()->nextMeasure(); m; m = m->nextMeasure()) {
        ASSERT_EQ(m->findSegmentR(Cv::SegmentType::HeaderClef, Cv::Fraction(0, 1)), nullptr);
        ASSERT_EQ(m->findSegmentR(Cv::SegmentType::Clef, Cv::Fraction(0, 1)), nullptr);
    }
    // the second voice of the third measure goes back to the first measure's clef
    run("clef.qml", "var c = curScore.newCursor(); c.rewindToTick(1920 * 2 + 960);\n"
                    "c.voice = 1; c.add(newElement(Element.CLEF))");
    // The script gave the clef no type, so the G clef found here was chosen when it was added. Its
    // track follows the cursor's voice.
    Cv::Element* e = header->element(1);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->type(), Cv::ElementType::CLEF);
    EXPECT_EQ(static_cast<Cv::Clef*>(e)->clefType(), Cv::ClefType::G);
    EXPECT_EQ(e->track(), 1);
    window->undoRedo(true);
    EXPECT_EQ(header->element(1), nullptr);
}

}  // namespace tst_plugincursor
