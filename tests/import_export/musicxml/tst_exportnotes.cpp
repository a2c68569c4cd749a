/*
 * Checks how single notes, chords and rests of a score come out as MusicXML elements. Most tests
 * build a small score from native XML snippets, load it into the fixture's score, sometimes change
 * the loaded model by hand, and run the note writer over one staff. The resulting fragment is
 * parsed into a list of note elements, whose children, attributes and order are compared with
 * literal expectations. Tests that depend on clefs, instrument ids, schema validity or the
 * exporter's own choice of divisions export the whole document instead. Loading has to come before
 * any change to the model, and the size of the note list is asserted before it is indexed.
 */
#include "mxmlexportfixture.h"
#include "mxmlfragment.h"

#include <QDomDocument>

#include "marks/arpeggio.h"
#include "notes/beam.h"
#include "notes/chord.h"
#include "text/fingering.h"
#include "model/measure.h"
#include "notes/note.h"
#include "prefs/preferences.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "symbols/symbol.h"
#include "spanners/tie.h"

namespace tst_exportnotes {

using namespace Cv;

// The tpc carries the spelling that the pitch number alone cannot. It counts in fifths with C at
// 14, so G is 15, D 16, B 19 and C sharp 21, while B flat is 12. Pitch and tpc have to agree: 73
// with 21 is a C sharp.
QString noteXml(int pitch, int tpc, const QString& extra = QString())
{
    // Chained arg() calls fill the lowest marker still left, so the free text goes in last and a
    // percent sign inside it cannot be taken for a marker of a later call.
    return QString("<Note><pitch>%1</pitch><tpc>%2</tpc>%3</Note>").arg(pitch).arg(tpc).arg(extra);
}

// The extra text lands ahead of the duration type, which is where these tests put dots, beam
// modes, grace tags and stem flags. Notes come last, so several noteXml() results joined together
// make one chord.
QString chordXml(const QString& type, const QString& notes, const QString& extra = QString())
{
    // The arg() overload with several strings replaces all markers in one pass, so marker-like
    // text inside the notes is left alone. The arguments follow the marker numbers, which is why
    // extra comes first here though it is the last parameter.
    return QString("<Chord>%1<durationType>%2</durationType>%3</Chord>").arg(extra, type, notes);
}

// The durations in the voice should fill a 4/4 measure. Only the first measure of a staff asks for
// the time signature; later ones are built without it.
QString measureXml(const QString& voice, bool timeSig = false)
{
    const QString sig = timeSig ? "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>" : "";
    return "<Measure><voice>" + sig + voice + "</voice></Measure>";
}

// Adds to the export fixture the steps the tests share: writing one staff, turning the result into
// note elements and reading values from them.
class MxmlNotesTest : public CvTest::MxmlExportFixture
{
protected:
    // An invalid QVariant takes back the override that NoteTagAttributes sets. Doing it here
    // rather than at the end of that test matters because a failed ASSERT leaves the test body
    // early, while TearDown still runs, so the setting does not leak into later tests.
    void TearDown() override { preferences.setTemporaryPreference("export/musicXML/exportLayout", QVariant()); }

    // What the note writer writes for every chord and rest of a staff; the
    // position and divisions the exporter ends with go to endTick and div.
    QString writeStaff(int staffIdx, int sstaff = 0, bool useDrumset = false, Fraction* endTick = nullptr,
                       int* div = nullptr)
    {
        // Notes come out by time first and by track second: all voices at one segment are written
        // before the next segment is visited. A staff owns VOICES consecutive tracks, so staff 1
        // covers VOICES up to 2 * VOICES - 1. Segments of other types, such as clefs, are not
        // visited at all.
        return CvTest::mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) {
            for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
                for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                    for (int track = staffIdx * VOICES; track < (staffIdx + 1) * VOICES; ++track) {
                        if (Element* e = s->element(track)) {
                            exp.writeElement(e, m, sstaff, useDrumset);
                        }
                    }
                }
            }
            // The exporter is only reachable inside this lambda, so its final state has to be
            // copied out here, after the last element has been written.
            if (endTick) {
                *endTick = exp.tick();
            }
            if (div) {
                *div = exp.divisions();
            }
        });
    }

    // Takes a bare fragment as writeStaff() returns it and gives back its note elements; a
    // document from exportXml() is parsed by the tests themselves.
    static QList<QDomElement> notesOf(const QString& xml)
    {
        const QDomDocument doc = CvTest::mxmlFragmentDom(xml);
        // An EXPECT is used because a fatal ASSERT can only stand in a function returning void.
        // After a parse failure the callers' size assertions stop the test.
        EXPECT_FALSE(doc.isNull()) << qPrintable(xml);
        return CvTest::mxmlElements(doc, "note");
    }

    // The text of a child element given by a path such as "pitch/step"; "-" when it is missing.
    static QString childText(const QDomElement& e, const QString& path)
    {
        // Each step down the path takes the first child with that name, so later siblings of the
        // same name are not seen.
        QDomElement c = e;
        for (const QString& name : path.split('/')) {
            c = c.firstChildElement(name);
            if (c.isNull()) {
                // The dash keeps a missing element apart from one that is present but empty, which
                // gives an empty string. Read as a number it becomes 0.
                return "-";
            }
        }
        return c.text();
    }

    // The names of the children of a note, in order.
    static QStringList childNames(const QDomElement& e)
    {
        QStringList names;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            names.append(c.tagName());
        }
        return names;
    }

    // The tick is relative to the start of the measure, not of the score. The cast is unchecked,
    // so the caller has to name a place that holds a chord and not a rest. The result is null when
    // there is no segment at that tick or the track is empty there.
    Chord* chordAt(int measureIdx, const Fraction& rtick, int track = 0)
    {
        Segment* s = CvTest::mxmlMeasureAt(score.get(), measureIdx)->findSegmentR(SegmentType::ChordRest, rtick);
        return s ? static_cast<Chord*>(s->element(track)) : nullptr;
    }
};

// Covers spelling and the chord flag. Three single notes and one chord of three give six note
// elements, since MusicXML writes each chord member as its own note and marks all but the first
// with a chord element.
TEST_F(MxmlNotesTest, PitchAlterOctaveAndChordMembers)
{
    // C# 5, B flat 3 and a quarter-tone flat on a natural step; then a three-note chord
    const QString voice = chordXml("quarter", noteXml(73, 21)) + chordXml("quarter", noteXml(58, 12))
        + chordXml("quarter",
                   noteXml(64, 18, "<Accidental><subtype>accidentalQuarterToneFlatStein</subtype></Accidental>"))
        + chordXml("quarter", noteXml(60, 14) + noteXml(64, 18) + noteXml(67, 15));
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) })));
    const QList<QDomElement> notes = notesOf(writeStaff(0));
    ASSERT_EQ(notes.size(), 6);

    // An alter of "-" means that the element must be absent, not that it is zero. The quarter-tone
    // case keeps the tpc of a plain E, so its -0.5 can only come from the accidental.
    const struct {
        const char* step;
        const char* alter;
        const char* octave;
        bool chord;
    } expected[] = {
        { "C", "1", "5", false }, { "B", "-1", "3", false }, { "E", "-0.5", "4", false },
        { "C", "-", "4", false }, { "E", "-", "4", true },   { "G", "-", "4", true },
    };
    for (int i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(childText(notes[i], "pitch/step"), expected[i].step);
        EXPECT_EQ(childText(notes[i], "pitch/alter"), expected[i].alter);
        EXPECT_EQ(childText(notes[i], "pitch/octave"), expected[i].octave);
        EXPECT_EQ(!notes[i].firstChildElement("chord").isNull(), expected[i].chord);
        EXPECT_EQ(childText(notes[i], "voice"), "1");
        // With the default staff number 0 the writer leaves the staff element out.
        EXPECT_EQ(childText(notes[i], "staff"), "-");
    }
    // the children in the order the format wants them
    EXPECT_EQ(childNames(notes[4]), QStringList({ "chord", "pitch", "duration", "voice", "type", "stem" }));
    // The accidental belongs between type and stem. A wrong place would break the schema even if
    // every value were right.
    EXPECT_EQ(childNames(notes[2]), QStringList({ "pitch", "duration", "voice", "type", "accidental", "stem" }));
}

TEST_F(MxmlNotesTest, RestsMeasureRestsAndGaps)
{
    const QString m1 = measureXml("<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>", true);
    // The rests start at 0, 3/8, 1/2 and 3/4 of the measure: the dotted quarter and the eighth
    // together fill the first half. The two lookups below rely on these positions.
    const QString m2 = measureXml("<Rest><dots>1</dots><durationType>quarter</durationType></Rest>"
                                  "<Rest><durationType>eighth</durationType></Rest>"
                                  "<Rest><durationType>quarter</durationType></Rest>"
                                  "<Rest><durationType>quarter</durationType></Rest>");
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ m1 + m2 })));
    Measure* second = score->firstMeasure()->nextMeasure();
    Segment* gap = second->findSegmentR(SegmentType::ChordRest, Fraction(1, 2));
    Segment* last = second->findSegmentR(SegmentType::ChordRest, Fraction(3, 4));
    ASSERT_TRUE(gap && last);
    static_cast<Rest*>(gap->element(0))->setGap(true);
    Rest* moved = static_cast<Rest*>(last->element(0));
    // The y axis points down, so a negative offset of one spatium lifts the rest by a whole space,
    // which is two steps: from B 4 on the middle line to D 5.
    moved->setOffset(QPointF(0.0, -moved->spatium()));

    Fraction endTick;
    int div = 0;
    const QString xml = writeStaff(0, 0, false, &endTick, &div);
    const QList<QDomElement> notes = notesOf(xml);
    ASSERT_EQ(notes.size(), 4) << qPrintable(xml);  // the gap rest is not written

    // a measure rest: whole measure, no type
    EXPECT_EQ(notes[0].firstChildElement("rest").attribute("measure"), "yes");
    // Divisions are counted per quarter, so a 4/4 measure lasts four times that number.
    EXPECT_EQ(childText(notes[0], "duration"), QString::number(4 * div));
    EXPECT_EQ(childText(notes[0], "type"), "-");
    EXPECT_TRUE(xml.contains("<rest measure=\"yes\"/>"));

    EXPECT_EQ(childNames(notes[1]), QStringList({ "rest", "duration", "voice", "type", "dot" }));
    EXPECT_EQ(childText(notes[1], "type"), "quarter");
    EXPECT_EQ(childText(notes[2], "type"), "eighth");
    EXPECT_TRUE(notes[1].firstChildElement("rest").attributes().isEmpty());

    // moved up a space on a treble staff
    EXPECT_EQ(childText(notes[3], "rest/display-step"), "D");
    EXPECT_EQ(childText(notes[3], "rest/display-octave"), "5");

    // every written rest moves the position; the gap rest does not
    EXPECT_EQ(endTick, Fraction(2, 1) - Fraction(1, 4));
}

TEST_F(MxmlNotesTest, TiesStartAndStop)
{
    const QString voice = chordXml("half", noteXml(60, 14)) + chordXml("half", noteXml(60, 14));
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) })));
    Chord* c1 = chordAt(0, Fraction(0, 1));
    Chord* c2 = chordAt(0, Fraction(1, 2));
    Tie* t = new Tie(score.get());
    // The end note, the end tick and the end track are all taken from the second chord, so that
    // the ways in which the tie names its end agree with each other.
    t->setEndNote(c2->upNote());
    c1->upNote()->add(t);
    t->setTick2(c2->tick());
    t->setTrack2(c2->track());

    const QString xml = writeStaff(0);
    const QList<QDomElement> notes = notesOf(xml);
    ASSERT_EQ(notes.size(), 2);
    // Pins the place of the tie element, directly ahead of voice. The tie element stands for the
    // sound and tied, inside notations, for the drawn curve, so both are checked on both notes.
    EXPECT_TRUE(CvTest::mxmlCompact(xml).contains("<tie type=\"start\"/><voice>1</voice>")) << qPrintable(xml);
    EXPECT_EQ(notes[0].firstChildElement("tie").attribute("type"), "start");
    EXPECT_EQ(notes[0].firstChildElement("notations").firstChildElement("tied").attribute("type"), "start");
    EXPECT_EQ(notes[1].firstChildElement("tie").attribute("type"), "stop");
    EXPECT_EQ(notes[1].firstChildElement("notations").firstChildElement("tied").attribute("type"), "stop");
    // A note that only begins a tie must have one tie element and no extra stop; the same holds
    // for the curve on the second note.
    EXPECT_EQ(notes[0].elementsByTagName("tie").size(), 1);
    EXPECT_EQ(notes[1].elementsByTagName("tied").size(), 1);
}

// Level 1 is the eighth beam and level 2 the sixteenth beam. The second level can only begin at
// the first sixteenth, so that note continues level 1 and begins level 2 at once.
TEST_F(MxmlNotesTest, BeamLevels)
{
    // an eighth and a sixteenth, then four sixteenths
    const QString voice = chordXml("eighth", noteXml(72, 14)) + chordXml("16th", noteXml(71, 19))
        + chordXml("16th", noteXml(72, 14)) + chordXml("16th", noteXml(72, 14), "<BeamMode>begin</BeamMode>")
        + chordXml("16th", noteXml(72, 14)) + chordXml("16th", noteXml(72, 14)) + chordXml("16th", noteXml(72, 14))
        + chordXml("half", noteXml(72, 14));
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) })));
    const QList<QDomElement> notes = notesOf(writeStaff(0));
    ASSERT_EQ(notes.size(), 8);

    // Puts the beams of a note into one string, such as "1:continue 2:begin", so that number, text
    // and order are compared together. A note without beams gives an empty string, as the half
    // note at the end shows.
    auto beams = [](const QDomElement& note) {
        QStringList b;
        for (QDomElement e = note.firstChildElement("beam"); !e.isNull(); e = e.nextSiblingElement("beam")) {
            b.append(e.attribute("number") + ":" + e.text());
        }
        return b.join(' ');
    };
    EXPECT_EQ(beams(notes[0]), "1:begin");
    EXPECT_EQ(beams(notes[1]), "1:continue 2:begin");
    EXPECT_EQ(beams(notes[2]), "1:end 2:end");
    EXPECT_EQ(beams(notes[3]), "1:begin 2:begin");
    EXPECT_EQ(beams(notes[4]), "1:continue 2:continue");
    EXPECT_EQ(beams(notes[6]), "1:end 2:end");
    EXPECT_EQ(beams(notes[7]), "");
}

// A sixteenth whose neighbour in the beam has only one level has nobody to share its second beam
// with, so that beam becomes a hook pointing towards the neighbour.
TEST_F(MxmlNotesTest, BeamHooks)
{
    // an eighth then a sixteenth hooks back; a sixteenth then a dotted eighth hooks forward
    const QString voice = chordXml("eighth", noteXml(72, 14), "<BeamMode>begin</BeamMode>")
        + chordXml("16th", noteXml(71, 19)) + "<Rest><BeamMode>no</BeamMode><durationType>16th</durationType></Rest>"
        + chordXml("16th", noteXml(71, 19), "<BeamMode>begin</BeamMode>")
        + chordXml("eighth", noteXml(71, 19), "<dots>1</dots>") + chordXml("half", noteXml(72, 14));
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) })));
    const QString xml = writeStaff(0);
    const QString compact = CvTest::mxmlCompact(xml);
    // The closing note tag in the search text shows that the two beams are the last children of
    // that note and that no third level follows.
    EXPECT_TRUE(compact.contains("<beam number=\"1\">end</beam><beam number=\"2\">backward hook</beam></note>"))
        << qPrintable(xml);
    EXPECT_TRUE(compact.contains("<beam number=\"1\">begin</beam><beam number=\"2\">forward hook</beam></note>"))
        << qPrintable(xml);
}

// Both grace chords precede the whole note and take no time of the measure, so the end position
// must be 1/1 and not 1/1 plus two eighths. Only the acciaccatura has the slash.
TEST_F(MxmlNotesTest, GraceNotesDoNotMoveTheTick)
{
    const QString voice = chordXml("eighth", noteXml(74, 16), "<acciaccatura/>")
        + chordXml("eighth", noteXml(74, 16), "<appoggiatura/>") + chordXml("whole", noteXml(72, 14));
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) })));
    Fraction endTick;
    const QList<QDomElement> notes = notesOf(writeStaff(0, 0, false, &endTick));
    ASSERT_EQ(notes.size(), 3);
    EXPECT_EQ(childNames(notes[0]).mid(0, 2), QStringList({ "grace", "pitch" }));
    EXPECT_EQ(notes[0].firstChildElement("grace").attribute("slash"), "yes");
    EXPECT_FALSE(notes[1].firstChildElement("grace").isNull());
    EXPECT_FALSE(notes[1].firstChildElement("grace").hasAttribute("slash"));
    // A grace note must have no duration at all; a duration of zero would not do, and "-" stands
    // for the missing element.
    EXPECT_EQ(childText(notes[0], "duration"), "-");
    EXPECT_EQ(childText(notes[1], "duration"), "-");
    EXPECT_EQ(childText(notes[2], "grace"), "-");
    EXPECT_EQ(endTick, Fraction(1, 1));
}

// Tells three outcomes apart: a direction chosen from the note's height, an explicit "none" for a
// stem that was switched off, and no stem element where the note value has no stem.
TEST_F(MxmlNotesTest, Stems)
{
    const QString voice = chordXml("quarter", noteXml(60, 14)) + chordXml("quarter", noteXml(84, 14))
        + chordXml("half", noteXml(60, 14), "<noStem>1</noStem>");
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) + measureXml(chordXml("whole", noteXml(60, 14))) })));
    const QList<QDomElement> notes = notesOf(writeStaff(0));
    ASSERT_EQ(notes.size(), 4);
    EXPECT_EQ(childText(notes[0], "stem"), "up");
    EXPECT_EQ(childText(notes[1], "stem"), "down");
    EXPECT_EQ(childText(notes[2], "stem"), "none");
    EXPECT_EQ(childText(notes[3], "stem"), "-");  // a whole note has no stem
}

TEST_F(MxmlNotesTest, SecondStaffVoicesAndStaffMove)
{
    const QString upper = measureXml(chordXml("whole", noteXml(72, 14)), true);
    // Written out by hand because measureXml() makes one voice only, and this measure needs two.
    const QString lower = "<Measure><voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
        + chordXml("whole", noteXml(48, 14)) + "</voice><voice>" + chordXml("half", noteXml(52, 18))
        + chordXml("half", noteXml(55, 15), "<staffMove>-1</staffMove>") + "</voice></Measure>";
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ upper, lower }, "<clef staff=\"2\">F</clef>")));
    // Staff index 1 picks the lower staff in the model, while 2 is the staff number to be written.
    const QList<QDomElement> notes = notesOf(writeStaff(1, 2));
    ASSERT_EQ(notes.size(), 3);
    // Voice numbers run on through the staves of a part: the upper staff takes 1 to 4, so the
    // first voice of the lower one is 5 and its second voice 6.
    EXPECT_EQ(childText(notes[0], "voice"), "5");
    EXPECT_EQ(childText(notes[0], "staff"), "2");
    // The two notes of the second voice are told apart by their pitch, so the test does not depend
    // on the order in which they were written.
    const QDomElement second = childText(notes[1], "pitch/step") == "E" ? notes[1] : notes[2];
    const QDomElement moved = childText(notes[1], "pitch/step") == "E" ? notes[2] : notes[1];
    EXPECT_EQ(childText(second, "voice"), "6");
    EXPECT_EQ(childText(second, "staff"), "2");
    EXPECT_EQ(childText(moved, "voice"), "6");
    // A staff move of -1 shows the note on staff 2 - 1 = 1. Its voice stays 6, because the note
    // still belongs to the lower staff.
    EXPECT_EQ(childText(moved, "staff"), "1");
}

TEST_F(MxmlNotesTest, UnpitchedDrumNotes)
{
    // B 4 sits on the middle line of a treble staff
    const QString voice = chordXml("half", noteXml(71, 19)) + chordXml("half", noteXml(64, 18));
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) })));
    // No drum data is given to this score. The flag alone switches the writer from pitch to
    // unpitched, where step and octave name a place on the staff and not a sound.
    const QString xml = writeStaff(0, 0, true);
    const QList<QDomElement> notes = notesOf(xml);
    ASSERT_EQ(notes.size(), 2);
    EXPECT_TRUE(notes[0].firstChildElement("pitch").isNull());
    EXPECT_EQ(childText(notes[0], "unpitched/display-step"), "B");
    EXPECT_EQ(childText(notes[0], "unpitched/display-octave"), "4");
    EXPECT_EQ(childText(notes[1], "unpitched/display-step"), "E");
    EXPECT_EQ(childText(notes[1], "unpitched/display-octave"), "4");
    EXPECT_FALSE(xml.contains("<alter>"));
}

// Three eighths in the time of two fill one quarter, which leaves 3/4 for the plain quarter and
// half.
TEST_F(MxmlNotesTest, TripletTimeModification)
{
    const QString triplet = "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes>"
                            "<baseNote>eighth</baseNote></Tuplet>";
    const QString voice = triplet + chordXml("eighth", noteXml(72, 14)) + chordXml("eighth", noteXml(72, 14))
        + chordXml("eighth", noteXml(72, 14)) + "<endTuplet/>" + chordXml("quarter", noteXml(72, 14))
        + chordXml("half", noteXml(72, 14));
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) })));
    const QString xml = writeStaff(0);
    const QList<QDomElement> notes = notesOf(xml);
    ASSERT_EQ(notes.size(), 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(childText(notes[i], "time-modification/actual-notes"), "3");
        EXPECT_EQ(childText(notes[i], "time-modification/normal-notes"), "2");
        // The notes have the same value as the tuplet's base, so no normal type is needed.
        // TypesDotsAndTupletNormalTypes has the case where it must be written.
        EXPECT_EQ(childText(notes[i], "time-modification/normal-type"), "-");
    }
    EXPECT_EQ(childText(notes[3], "time-modification"), "-");
}

// All cases run on the same note of one loaded score. Group and type are set anew each time, but
// the parenthesis symbols are never taken off again, so the case with parentheses has to stay
// last.
TEST_F(MxmlNotesTest, NoteHeads)
{
    const struct {
        NoteHead::Group group;
        NoteHead::Type type;
        bool parentheses;
        const char* tag;  // "-" for no notehead element
    } cases[] = {
        { NoteHead::Group::HEAD_NORMAL, NoteHead::Type::HEAD_AUTO, false, "-" },
        { NoteHead::Group::HEAD_CROSS, NoteHead::Type::HEAD_AUTO, false, "<notehead>x</notehead>" },
        { NoteHead::Group::HEAD_PLUS, NoteHead::Type::HEAD_AUTO, false, "<notehead>cross</notehead>" },
        { NoteHead::Group::HEAD_XCIRCLE, NoteHead::Type::HEAD_AUTO, false, "<notehead>circle-x</notehead>" },
        { NoteHead::Group::HEAD_TRIANGLE_DOWN, NoteHead::Type::HEAD_AUTO, false,
          "<notehead>inverted triangle</notehead>" },
        { NoteHead::Group::HEAD_SLASHED2, NoteHead::Type::HEAD_AUTO, false, "<notehead>back slashed</notehead>" },
        { NoteHead::Group::HEAD_SOL, NoteHead::Type::HEAD_AUTO, false, "<notehead>so</notehead>" },
        { NoteHead::Group::HEAD_FA, NoteHead::Type::HEAD_AUTO, false, "<notehead>fa up</notehead>" },
        { NoteHead::Group::HEAD_CIRCLED, NoteHead::Type::HEAD_AUTO, false, "-" },
        { NoteHead::Group::HEAD_NORMAL, NoteHead::Type::HEAD_HALF, false, "<notehead filled=\"no\">normal</notehead>" },
        { NoteHead::Group::HEAD_DIAMOND, NoteHead::Type::HEAD_QUARTER, false,
          "<notehead filled=\"yes\">diamond</notehead>" },
        { NoteHead::Group::HEAD_NORMAL, NoteHead::Type::HEAD_BREVIS, false, "<notehead>normal</notehead>" },
        { NoteHead::Group::HEAD_NORMAL, NoteHead::Type::HEAD_AUTO, true,
          "<notehead parentheses=\"yes\">normal</notehead>" },
    };
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(chordXml("whole", noteXml(60, 14)), true) })));
    Note* note = chordAt(0, Fraction(0, 1))->upNote();
    for (const auto& c : cases) {
        note->setHeadGroup(c.group);
        note->setHeadType(c.type);
        if (c.parentheses) {
            for (SymId id : { SymId::noteheadParenthesisLeft, SymId::noteheadParenthesisRight }) {
                Symbol* sym = new Symbol(score.get());
                sym->setSym(id);
                note->add(sym);
            }
        }
        const QString xml = writeStaff(0);
        if (QString(c.tag) == "-") {
            // The search text has no closing bracket, so it also catches a notehead that carries
            // attributes.
            EXPECT_FALSE(xml.contains("<notehead")) << qPrintable(xml);
        } else {
            EXPECT_TRUE(xml.contains(c.tag)) << c.tag << qPrintable(xml);
        }
    }
}

TEST_F(MxmlNotesTest, ArpeggioBracketMarksTheOuterNotes)
{
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc(
        { measureXml(chordXml("whole", noteXml(60, 14) + noteXml(64, 18) + noteXml(67, 15)), true) })));
    Chord* chord = chordAt(0, Fraction(0, 1));
    Arpeggio* arp = new Arpeggio(score.get());
    arp->setArpeggioType(ArpeggioType::BRACKET);
    arp->setTrack(chord->track());
    chord->add(arp);
    QList<QDomElement> notes = notesOf(writeStaff(0));
    ASSERT_EQ(notes.size(), 3);
    // Notes of a chord are written from low to high, so index 0 is the bottom and index 2 the top.
    // The inner note must have no notations element at all, not an empty one.
    EXPECT_EQ(notes[0].firstChildElement("notations").firstChildElement("non-arpeggiate").attribute("type"), "bottom");
    EXPECT_TRUE(notes[1].firstChildElement("notations").isNull());
    EXPECT_EQ(notes[2].firstChildElement("notations").firstChildElement("non-arpeggiate").attribute("type"), "top");

    // The same arpeggio is changed in place and the staff written again. Unlike the bracket, an
    // arpeggio with a direction is marked on each note of the chord.
    arp->setArpeggioType(ArpeggioType::DOWN_STRAIGHT);
    notes = notesOf(writeStaff(0));
    for (const QDomElement& n : notes) {
        EXPECT_EQ(n.firstChildElement("notations").firstChildElement("arpeggiate").attribute("direction"), "down");
    }
}

// The same text can give different elements, depending on the style: "p" is a plucking finger in
// the general style but a plain fingering in the left-hand style. A string number of 0 means an
// open string.
TEST_F(MxmlNotesTest, FingeringsByTextStyle)
{
    const struct {
        Tid tid;
        const char* text;
        const char* element;  // empty for none
    } cases[] = {
        { Tid::FINGERING, "p", "<pluck placement=\"above\">p</pluck>" },
        { Tid::FINGERING, "3", "<fingering placement=\"above\">3</fingering>" },
        { Tid::RH_GUITAR_FINGERING, "i", "<pluck placement=\"above\">i</pluck>" },
        { Tid::LH_GUITAR_FINGERING, "p", "<fingering placement=\"above\">p</fingering>" },
        { Tid::STRING_NUMBER, "0", "<open-string placement=\"above\"/>" },
        { Tid::STRING_NUMBER, "2", "<string placement=\"above\">2</string>" },
        { Tid::STRING_NUMBER, "-1", "" },
        { Tid::STRING_NUMBER, "II", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The score is loaded again for each case, so that the fingering of the last case is not
        // still on the note.
        ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(chordXml("whole", noteXml(60, 14)), true) })));
        Note* note = chordAt(0, Fraction(0, 1))->upNote();
        Fingering* f = new Fingering(score.get(), c.tid);
        f->setXmlText(c.text);
        note->add(f);
        const QList<QDomElement> notes = notesOf(writeStaff(0));
        ASSERT_EQ(notes.size(), 1);
        const QDomElement technical = notes[0].firstChildElement("notations").firstChildElement("technical");
        // The technical element is expected even for the string numbers "-1" and "II", which write
        // nothing inside it.
        ASSERT_FALSE(technical.isNull());
        QString inner;
        QTextStream ts(&inner);
        for (QDomElement e = technical.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            // A negative indent keeps QDom from adding line breaks and spaces, so the text can be
            // compared with the table directly.
            e.save(ts, -1);
        }
        EXPECT_EQ(inner.trimmed(), QString(c.element));
    }
}

TEST_F(MxmlNotesTest, NoteTagAttributes)
{
    const QString voice = chordXml("half", noteXml(60, 14, "<visible>0</visible>")) + chordXml("half", noteXml(62, 16));
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) })));
    Note* second = chordAt(0, Fraction(1, 2))->upNote();
    second->setVeloType(Note::ValueType::USER_VAL);
    // MusicXML gives dynamics as a percentage of the default forte velocity of 90, so 45 is
    // written as 50.00.
    second->setVeloOffset(45);

    QList<QDomElement> notes = notesOf(writeStaff(0));
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0].attribute("print-object"), "no");
    EXPECT_FALSE(notes[0].hasAttribute("dynamics"));
    EXPECT_EQ(notes[1].attribute("dynamics"), "50.00");
    EXPECT_FALSE(notes[1].hasAttribute("print-object"));
    EXPECT_TRUE(notes[1].hasAttribute("default-x"));
    EXPECT_TRUE(notes[1].hasAttribute("default-y"));

    // With layout export off the positions disappear, but the dynamics, which are sound and not
    // layout, must stay.
    preferences.setTemporaryPreference("export/musicXML/exportLayout", false);
    notes = notesOf(writeStaff(0));
    ASSERT_EQ(notes.size(), 2);
    EXPECT_FALSE(notes[1].hasAttribute("default-x"));
    EXPECT_FALSE(notes[1].hasAttribute("default-y"));
    EXPECT_EQ(notes[1].attribute("dynamics"), "50.00");
}

TEST_F(MxmlNotesTest, ClefChangesInsideTheMeasure)
{
    // a bass clef between the second quarter and the half note of a treble-clef measure
    const QString voice = chordXml("quarter", noteXml(72, 14)) + chordXml("quarter", noteXml(71, 19))
        + "<Clef><concertClefType>F</concertClefType></Clef>" + chordXml("half", noteXml(48, 14));
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) })));
    // The whole document is exported because writeStaff() visits chord and rest segments only and
    // would pass over the clef.
    const QString xml = exportXml();
    const int clefAt = xml.indexOf("<sign>F</sign>");
    ASSERT_GE(clefAt, 0) << qPrintable(xml);
    EXPECT_GT(clefAt, xml.indexOf("<step>B</step>"));
    // The first C of the measure is the opening note, so the search runs from the end to find the
    // C after the clef.
    EXPECT_LT(clefAt, xml.lastIndexOf("<step>C</step>"));
    // the change closes its attributes element before the next note
    EXPECT_TRUE(CvTest::mxmlCompact(xml).contains("<sign>F</sign><line>4</line></clef></attributes><note")) << qPrintable(xml);
    // The opening treble clef must be written once and not repeated with the change.
    EXPECT_EQ(xml.count("<sign>G</sign>"), 1);
}

// A note that is small and silent becomes a cue note. A small chord that still sounds must not, so
// its size goes into an attribute of the type element instead.
TEST_F(MxmlNotesTest, CueAndSmallNotes)
{
    const QString voice = chordXml("half", noteXml(60, 14)) + chordXml("half", noteXml(62, 16));
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) })));
    Note* cue = chordAt(0, Fraction(0, 1))->upNote();
    cue->setSmall(true);
    cue->setPlay(false);
    chordAt(0, Fraction(1, 2))->setSmall(true);  // small but played

    const QList<QDomElement> notes = notesOf(writeStaff(0));
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(childNames(notes[0]).first(), "cue");
    EXPECT_FALSE(notes[0].firstChildElement("type").hasAttribute("size"));
    EXPECT_TRUE(notes[1].firstChildElement("cue").isNull());
    EXPECT_EQ(notes[1].firstChildElement("type").attribute("size"), "cue");
}

// The model counts strings from the highest, starting at 0, while StringData lists them from the
// lowest. String 1 is thus the one tuned to 59, and fret 3 gives 62, a D 4. MusicXML counts from
// 1, so the written string is 2.
TEST_F(MxmlNotesTest, TablatureStringAndFret)
{
    const QString strings = "<StringData><frets>19</frets><string>40</string><string>45</string><string>50</string>"
                            "<string>55</string><string>59</string><string>64</string></StringData>";
    const QString voice = chordXml("whole", noteXml(62, 16, "<fret>3</fret><string>1</string>"));
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) }, strings, "tablature")));
    const QList<QDomElement> notes = notesOf(writeStaff(0));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(childText(notes[0], "pitch/step"), "D");
    EXPECT_EQ(childText(notes[0], "pitch/octave"), "4");
    EXPECT_EQ(childText(notes[0], "notations/technical/string"), "2");
    EXPECT_EQ(childText(notes[0], "notations/technical/fret"), "3");
}

// A breath stands at the tick where a rest ends, yet it has to be written on the rest before it.
// The caesura at 1/4 therefore goes to the first rest and the comma at 1/2 to the second, leaving
// the last without notations.
TEST_F(MxmlNotesTest, RestNotationsFermataAndBreath)
{
    const QString voice = "<Fermata><subtype>fermataAbove</subtype></Fermata>"
                          "<Rest><durationType>quarter</durationType></Rest><Breath><symbol>caesura</symbol></Breath>"
                          "<Rest><durationType>quarter</durationType></Rest>"
                          "<Breath><symbol>breathMarkComma</symbol></Breath>"
                          "<Rest><durationType>half</durationType></Rest>";
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) })));
    const QList<QDomElement> notes = notesOf(writeStaff(0));
    ASSERT_EQ(notes.size(), 3);
    EXPECT_EQ(childNames(notes[0].firstChildElement("notations")), QStringList({ "fermata", "articulations" }));
    EXPECT_EQ(childNames(notes[0].firstChildElement("notations").firstChildElement("articulations")),
              QStringList({ "caesura" }));
    EXPECT_EQ(childNames(notes[1].firstChildElement("notations")), QStringList({ "articulations" }));
    EXPECT_EQ(childNames(notes[1].firstChildElement("notations").firstChildElement("articulations")),
              QStringList({ "breath-mark" }));
    EXPECT_TRUE(notes[2].firstChildElement("notations").isNull());
}

// A tuplet mark belongs to the chord and not to each of its notes. With two notes per chord, the
// start is at index 0 and the stop at index 4, the first note of the third chord; the half-note
// chord has none.
TEST_F(MxmlNotesTest, TupletMarksOnTheFirstNoteOfAChord)
{
    const QString two = noteXml(60, 14) + noteXml(64, 18);
    const QString voice = "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes>"
                          "<baseNote>quarter</baseNote></Tuplet>"
        + chordXml("quarter", two) + chordXml("quarter", two) + chordXml("quarter", two) + "<endTuplet/>"
        + chordXml("half", two);
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) })));
    const QList<QDomElement> notes = notesOf(writeStaff(0));
    ASSERT_EQ(notes.size(), 8);
    auto tupletType = [](const QDomElement& note) {
        // Null QDom elements can be chained: when notations or tuplet is missing, attribute()
        // returns the default "-".
        return note.firstChildElement("notations").firstChildElement("tuplet").attribute("type", "-");
    };
    const char* expected[] = { "start", "-", "-", "-", "stop", "-", "-", "-" };
    for (int i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(tupletType(notes[i]), expected[i]) << i;
    }
}

TEST_F(MxmlNotesTest, DrumSetNotesNameTheirInstrument)
{
    const QString drums = "<useDrumset>1</useDrumset>"
                          "<Drum pitch=\"36\"><head>0</head><line>8</line><name>Bass Drum</name></Drum>"
                          "<Drum pitch=\"38\"><head>0</head><line>4</line><name>Snare</name></Drum>";
    const QString voice = chordXml("half", "<Note><pitch>38</pitch></Note>")
        + chordXml("half", "<Note><pitch>36</pitch></Note>");
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) }, drums, "percussion")));
    const QString xml = exportXml();
    EXPECT_EQ(schemaErrors(xml), QString());
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml));
    const QList<QDomElement> notes = CvTest::mxmlElements(doc, "note");
    ASSERT_EQ(notes.size(), 2);
    const struct {
        const char* step;
        const char* octave;
        const char* id;
    } expected[] = { { "B", "4", "P1-I39" }, { "E", "4", "P1-I37" } };  // middle and bottom line
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(childText(notes[i], "unpitched/display-step"), expected[i].step);
        EXPECT_EQ(childText(notes[i], "unpitched/display-octave"), expected[i].octave);
        EXPECT_EQ(notes[i].firstChildElement("instrument").attribute("id"), expected[i].id);
        EXPECT_EQ(childNames(notes[i]).mid(0, 4), QStringList({ "unpitched", "duration", "instrument", "voice" }));
    }
}

// Puts many features into one score to see that they are valid together. The first measure adds up
// to 1/4 + 1/4 + 3/8 + 1/8 = 4/4, with the grace note taking no time.
TEST_F(MxmlNotesTest, WrittenNotesAreValidMusicXml)
{
    const QString triplet = "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes>"
                            "<baseNote>eighth</baseNote></Tuplet>";
    const QString m1 = chordXml("eighth", noteXml(74, 16), "<acciaccatura/>")
        + chordXml("eighth", noteXml(60, 14) + noteXml(64, 18) + noteXml(67, 15))
        + chordXml("16th", noteXml(73, 21)) + chordXml("16th", noteXml(70, 12)) + triplet
        + chordXml("eighth", noteXml(72, 14)) + chordXml("eighth", noteXml(72, 14))
        + chordXml("eighth", noteXml(72, 14)) + "<endTuplet/>"
        + "<Rest><dots>1</dots><durationType>quarter</durationType></Rest>"
        + chordXml("eighth", noteXml(64, 18, "<Accidental><subtype>accidentalQuarterToneFlatStein</subtype></Accidental>"));
    const QString m2 = "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(m1, true) + measureXml(m2) })));
    // The first quarter is filled by an eighth and two sixteenths, so 1/4 is the first note of the
    // triplet.
    Chord* c = chordAt(0, Fraction(1, 4));
    Note* fingered = c->upNote();
    Fingering* f = new Fingering(score.get(), Tid::FINGERING);
    f->setXmlText("3");
    fingered->add(f);
    fingered->setHeadGroup(NoteHead::Group::HEAD_DIAMOND);
    Arpeggio* arp = new Arpeggio(score.get());
    arp->setTrack(c->track());
    c->add(arp);
    // The fingering, head and arpeggio were added after loading, so the score is laid out again
    // before the export reads it.
    score->doLayout();

    const QString xml = exportXml();
    EXPECT_EQ(schemaErrors(xml), QString()) << qPrintable(xml);
    // A document that leaves an optional element out can still be valid, so the schema check alone
    // would not notice a lost feature. The list shows that each one was really written.
    for (const char* tag : { "<grace slash=\"yes\"/>", "<chord/>", "<beam number=\"2\">", "<time-modification>",
                             "<rest measure=\"yes\"/>", "<alter>-0.5</alter>", "<fingering", "<arpeggiate",
                             "<notehead" }) {
        EXPECT_TRUE(xml.contains(tag)) << tag;
    }
}

// Two chords joined by a tremolo are written at twice their value with a 2:1 time modification: a
// half times 1/2 still lasts a quarter.
TEST_F(MxmlNotesTest, TwoChordTremoloDoublesTheType)
{
    const QString voice = chordXml("quarter", noteXml(72, 14), "<Tremolo><subtype>c8</subtype></Tremolo>")
        + chordXml("quarter", noteXml(76, 18)) + chordXml("half", noteXml(72, 14));
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) })));
    // Makes sure that loading tied the second chord to the tremolo; without that the rest of the
    // test would look at two ordinary quarters.
    ASSERT_EQ(chordAt(0, Fraction(1, 4))->tremoloChordType(), 2);
    const QList<QDomElement> notes = notesOf(writeStaff(0));
    ASSERT_EQ(notes.size(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(childText(notes[i], "type"), "half") << i;
        EXPECT_EQ(childText(notes[i], "time-modification/actual-notes"), "2") << i;
        EXPECT_EQ(childText(notes[i], "time-modification/normal-notes"), "1") << i;
        // each chord still lasts a quarter
        EXPECT_EQ(childText(notes[i], "duration").toInt() * 2, childText(notes[2], "duration").toInt()) << i;
    }
    EXPECT_EQ(childText(notes[2], "time-modification"), "-");
}

// The beam grows from its left to its right height: a wider right end means accel, a wider left
// end rit. A difference of 0.05 is too small to count as a fan, and the mark goes on the first
// note only.
TEST_F(MxmlNotesTest, FeatheredBeamsFan)
{
    QString voice;
    for (int i = 0; i < 4; ++i) {
        voice += chordXml("eighth", noteXml(72, 14));
    }
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice + chordXml("half", noteXml(72, 14)), true) })));
    Beam* beam = chordAt(0, Fraction(0, 1))->beam();
    // The beam comes from automatic beaming of the four eighths, so it is checked before its
    // properties are set.
    ASSERT_TRUE(beam);
    const struct {
        double left;
        double right;
        const char* fan;
    } cases[] = { { 1.0, 1.5, "accel" }, { 1.5, 1.0, "rit" }, { 1.0, 1.05, "-" }, { 1.0, 1.0, "-" } };
    for (const auto& c : cases) {
        // Both ends are set in each case, so no height is left over from the case before.
        beam->setProperty(Pid::GROW_LEFT, c.left);
        beam->setProperty(Pid::GROW_RIGHT, c.right);
        const QList<QDomElement> notes = notesOf(writeStaff(0));
        ASSERT_EQ(notes.size(), 5);
        EXPECT_EQ(notes[0].firstChildElement("beam").attribute("fan", "-"), c.fan) << c.left << " " << c.right;
        EXPECT_FALSE(notes[1].firstChildElement("beam").hasAttribute("fan"));
    }
}

// Through the whole document: types, dots and divisions as the driver chooses them.
TEST_F(MxmlNotesTest, TypesDotsAndTupletNormalTypes)
{
    const QString mixed = "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes>"
                          "<baseNote>eighth</baseNote></Tuplet>";
    // A dotted quarter and an eighth fill the first half, the triplet the third quarter (a quarter
    // and an eighth make its three eighths), and the last note the fourth.
    const QString voice = chordXml("quarter", noteXml(72, 14), "<dots>1</dots>") + chordXml("eighth", noteXml(72, 14))
        + mixed + chordXml("quarter", noteXml(72, 14)) + chordXml("eighth", noteXml(71, 19)) + "<endTuplet/>"
        + chordXml("quarter", noteXml(69, 17));
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ measureXml(voice, true) })));
    const QString xml = exportXml();
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml));
    const QDomNodeList list = doc.elementsByTagName("note");
    ASSERT_EQ(list.size(), 5);
    QList<QDomElement> notes;
    for (int i = 0; i < list.size(); ++i) {
        notes.append(list.at(i).toElement());
    }
    EXPECT_EQ(childText(notes[0], "type"), "quarter");
    EXPECT_EQ(notes[0].elementsByTagName("dot").size(), 1);
    EXPECT_EQ(childText(notes[1], "type"), "eighth");
    EXPECT_EQ(notes[1].elementsByTagName("dot").size(), 0);
    // a quarter and an eighth under a triplet: the normal type is the tuplet's base
    EXPECT_EQ(childText(notes[2], "type"), "quarter");
    EXPECT_EQ(childText(notes[2], "time-modification/actual-notes"), "3");
    EXPECT_EQ(childText(notes[2], "time-modification/normal-type"), "eighth");
    EXPECT_EQ(childText(notes[3], "type"), "eighth");
    EXPECT_EQ(childText(notes[3], "time-modification/normal-type"), "eighth");
    // durations count divisions: the triplet's eighth is a third of the quarter's
    const int quarter = childText(notes[4], "duration").toInt();
    // With 6 divisions to the quarter, for example, the dotted quarter lasts 9 and the triplet's
    // eighth 2. Multiplying before dividing keeps the integer arithmetic exact as long as the
    // quarter is even.
    EXPECT_EQ(childText(notes[0], "duration").toInt(), quarter * 3 / 2);
    EXPECT_EQ(childText(notes[3], "duration").toInt() * 3, quarter);
}

}  // namespace tst_exportnotes
