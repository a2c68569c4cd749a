// Guitar Pro 6 score documents: measures from master bars, bars and their
// voices, clefs, tempo, texts, tracks with instruments, tunings and chord
// diagrams, and the marks of master bars.

#include <algorithm>
#include <map>

#include <QRegularExpression>

#include "marks/barline.h"
#include "marks/bracketitem.h"
#include "signatures/clef.h"
#include "instruments/drumset.h"
#include "marks/fretdiagram.h"
#include "gpiffixture.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "text/jump.h"
#include "text/marker.h"
#include "midi/eventmap.h"
#include "playback/synthesizerstate.h"
#include "model/part.h"
#include "text/rehearsalmark.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "symbols/symbol.h"
#include "text/systemtext.h"
#include "text/text.h"
#include "signatures/timesig.h"
#include "spanners/volta.h"

using namespace Cv;
using namespace CvTest;

namespace {

// The elements of a type among the annotations of the measure's segments.
std::vector<Element*> annotations(Measure* m, ElementType t)
{
    // The result follows the order of the segments, and within one segment the order of its
    // annotations. Callers rely on this when they index it, as with marks[0] and marks[1] for the
    // letter and the text of a section.
    std::vector<Element*> l;
    for (Segment* s = m->first(); s; s = s->next()) {
        for (Element* e : s->annotations()) {
            if (e->type() == t) {
                l.push_back(e);
            }
        }
    }
    return l;
}

// The element of track in the measure's first segment of a type, or null.
Element* at(Measure* m, SegmentType st, int track)
{
    // The tick given to findSegmentR counts from the start of the measure, so 0 means its
    // beginning in whichever measure is asked. Null can mean no such segment or a segment with
    // nothing on this track, so an EXPECT_FALSE on the result accepts both.
    Segment* s = m->findSegmentR(st, Fraction(0, 1));
    return s ? s->element(track) : nullptr;
}

// The index starts at 0: with i = 2 the loop steps twice and returns the third measure. An index
// past the end gives null, since the loop stops when the measures run out.
Measure* measure(Score* s, int i)
{
    Measure* m = s->firstMeasure();
    while (m && i--) {
        m = m->nextMeasure();
    }
    return m;
}

// Pitches keep the order of the string list, so a comparison with the result checks the order of
// the strings as well as their tuning.
std::vector<int> pitches(const Instrument* instr)
{
    std::vector<int> l;
    for (const instrString& s : instr->stringData()->stringList()) {
        l.push_back(s.pitch);
    }
    return l;
}

}  // namespace

class GpifDocument : public GpifFixture
{
};

TEST_F(GpifDocument, MeasuresTimeAndTexts)
{
    GpifDoc d = oneTrack({ "<Time>6/8</Time>", "<Time>6/8</Time>" });
    // With two titles in the file, the later one is expected to win. All title texts are collected
    // below, so a first title left beside it would make the list two long and fail the comparison.
    d.score = "<Title>First</Title><Title>Second</Title><Copyright>(c) Me</Copyright>";
    MasterScore* s = gpx(d);
    // the list's first child (a comment here) is never a master bar
    EXPECT_EQ(s->nmeasures(), 2);
    EXPECT_EQ(s->firstMeasure()->timesig(), Fraction(6, 8));
    EXPECT_EQ(s->firstMeasure()->ticks(), Fraction(6, 8));
    EXPECT_EQ(s->metaTag("copyright"), "(c) Me");
    QStringList titles;
    // The title is looked for in the very first entry of the measure list, which need not be a
    // measure, while firstMeasure() above gives the first real one.
    for (Element* e : s->measures()->first()->el()) {
        if (e->type() == ElementType::TEXT && static_cast<Text*>(e)->tid() == Tid::TITLE) {
            titles << static_cast<Text*>(e)->plainText();
        }
    }
    EXPECT_EQ(titles, QStringList { "Second" });
}

TEST_F(GpifDocument, VoicesGiveRests)
{
    GpifDoc d = oneTrack({ "<Time>4/4</Time>", "<Time>4/4</Time>" });
    // Bars, voices, beats, notes and rhythms are joined by id. The second bar names voice 5 in its
    // first slot and -1 for the unused ones; voice 5 names beat 0, which takes rhythm 0 and note
    // 0. The voice has id 5 although it is the first added here, so the lookup cannot go by
    // position.
    d.bars[1] = GpifDoc::bar(1, "5 -1 -1 -1");
    d.voices << GpifDoc::voice(5, "0");
    d.beats << GpifDoc::beat(0, 0, "0");
    d.notes << GpifDoc::fretNote(0, 0, 3);
    d.rhythms << GpifDoc::rhythm(0, "Half");
    MasterScore* s = gpx(d);
    // all voices empty: one measure rest on the staff's first track
    Measure* m1 = s->firstMeasure();
    ASSERT_TRUE(at(m1, SegmentType::ChordRest, 0));
    EXPECT_EQ(static_cast<Rest*>(at(m1, SegmentType::ChordRest, 0))->durationType().type(),
              TDuration::DurationType::V_MEASURE);
    // Tracks 1 to 3 are the other voices of the first staff. They must be empty over the whole
    // score, so the check covers both measures.
    for (int t = 1; t < 4; ++t) {
        EXPECT_TRUE(chordRests(s, t).empty()) << t;
    }
    // a half note in voice 0: rests fill the second half, voices 1-3 stay empty
    const std::vector<ChordRest*> crs = chordRests(s, 0);
    // Three items are expected on the track: the measure rest of the first measure, the half note,
    // and the rest after it. The size is asserted because the next lines index the list.
    ASSERT_EQ(crs.size(), 3u);
    EXPECT_EQ(crs[1]->type(), ElementType::CHORD);
    EXPECT_EQ(crs[1]->ticks(), Fraction(1, 2));
    EXPECT_EQ(crs[2]->type(), ElementType::REST);
    // The second measure starts at 1/1 and the half note takes 1/2, so the filling rest begins at
    // 3/2.
    EXPECT_EQ(crs[2]->tick(), Fraction(3, 2));
    EXPECT_EQ(crs[2]->ticks(), Fraction(1, 2));
}

TEST_F(GpifDocument, Clefs)
{
    // The second list gives the content of each bar. Bars 1 and 2 share one clef, bar 3 changes it
    // and bar 4 repeats the change, so both a repeated clef and a new one are covered.
    const GpifDoc d = oneTrack({ "<Time>4/4</Time>", "<Time>4/4</Time>", "<Time>4/4</Time>", "<Time>4/4</Time>" },
                               { "<Clef>F4</Clef><Ottavia>15mb</Ottavia>", "<Clef>F4</Clef><Ottavia>15mb</Ottavia>",
                                 "<Clef>G2</Clef><SimileMark>x</SimileMark>", "<Clef>G2</Clef>" });
    MasterScore* s = gpx(d);
    // The clef at the start of the score sits in a HeaderClef segment, while later changes sit in
    // Clef segments, so the two need different lookups.
    Element* header = at(s->firstMeasure(), SegmentType::HeaderClef, 0);
    ASSERT_TRUE(header);
    // Clef and Ottavia are two separate elements in the file but come out as one clef type: F4
    // with 15mb becomes F15_MB.
    EXPECT_EQ(static_cast<Clef*>(header)->clefType(), ClefType::F15_MB);
    // unchanged: nothing; a change: a clef at the start of the measure
    EXPECT_FALSE(measure(s, 1)->findSegmentR(SegmentType::Clef, Fraction(0, 1)));
    // This bar also carries a SimileMark, which must not keep its clef from being read.
    Element* change = at(measure(s, 2), SegmentType::Clef, 0);
    ASSERT_TRUE(change);
    EXPECT_EQ(static_cast<Clef*>(change)->clefType(), ClefType::G);
    EXPECT_FALSE(measure(s, 3)->findSegmentR(SegmentType::Clef, Fraction(0, 1)));
}

TEST_F(GpifDocument, TempoAutomation)
{
    GpifDoc d = oneTrack({ "<Time>4/4</Time>", "<Time>4/4</Time>", "<Time>4/4</Time>", "<Time>4/4</Time>" });
    // The bar number in an automation starts at 0, so bar 3 is the fourth measure, which begins at
    // tick 3/1.
    d.masterTrack = "<Automations><Automation><Type>Tempo</Type><Linear>false</Linear><Bar>3</Bar>"
                    "<Position>0</Position><Value>90 2</Value></Automation></Automations>";
    MasterScore* s = gpx(d);
    // Tempo is in beats per second: 2.0 is 120 a minute, which holds until the automation, and 90
    // / 60 gives 1.5 from there. The check at 2/1 shows that the measure just before the change
    // still has the old tempo.
    EXPECT_DOUBLE_EQ(s->tempo(Fraction(0, 1)), 2.0);
    EXPECT_DOUBLE_EQ(s->tempo(Fraction(2, 1)), 2.0);
    EXPECT_DOUBLE_EQ(s->tempo(Fraction(3, 1)), 1.5);
}

class GpifTracks : public GpifFixture
{
};

TEST_F(GpifTracks, Instruments)
{
    GpifDoc d = oneTrack({ "<Time>4/4</Time>" });
    d.tracks = QStringList {
        "<Track id=\"0\"><Name>G</Name><Instrument ref=\"e-gtr6\"/></Track>",
        "<Track id=\"1\"><Name>P</Name><Instrument ref=\"a-piano-gs\"/></Track>",
        "<Track id=\"2\"><Name>M</Name><Instrument ref=\"2Mrcs\"/></Track>",
        "<Track id=\"3\"><Name>D</Name><GeneralMidi><Program>0</Program><PrimaryChannel>9</PrimaryChannel>"
        "</GeneralMidi></Track>",
        "<Track id=\"4\"><Name>U</Name><Instrument ref=\"no-such\"/></Track>",
        "<Track id=\"5\"><Name>T</Name><Instrument ref=\"flt-c\"/><PartSounding>"
        "<TranspositionPitch>-12</TranspositionPitch></PartSounding><Properties><Property name=\"Tuning\">"
        "<Pitches>40 45 50 55 59 64</Pitches></Property></Properties></Track>",
    };
    // A master bar lists one bar id per staff, not per track. The tracks with id 1 and 2 take two
    // staves each, so the ids are shared out as 0, then 1 2, then 3 4, then 5, 6 and 7. Six tracks
    // thus give eight staves.
    d.masterBars = QStringList { GpifDoc::masterBar("0 1 2 3 4 5 6 7") };
    d.bars = QStringList { GpifDoc::bar(0, "-1 -1 -1 -1") };
    MasterScore* s = gpx(d);
    ASSERT_EQ(s->parts().size(), 6);
    EXPECT_EQ(s->nstaves(), 8);
    EXPECT_EQ(s->parts()[0]->instrument()->instrumentId(), "electric-guitar-treble-clef");
    // Both parts must have two staves joined by a brace, with a bar line on the upper staff that
    // spans the two.
    const struct {
        int part;
        const char* id;
    } grand[] = { { 1, "piano" }, { 2, "maracas" } };
    for (const auto& g : grand) {
        Part* p = s->parts()[g.part];
        EXPECT_EQ(p->instrument()->instrumentId(), g.id);
        ASSERT_EQ(p->nstaves(), 2) << g.id;
        EXPECT_EQ(p->staff(0)->bracketType(0), BracketType::BRACE) << g.id;
        EXPECT_EQ(p->staff(0)->barLineSpan(), 2) << g.id;
    }
    // This track has no instrument ref. Its channel 9, counted from 0, is the General MIDI
    // percussion channel, and that alone must give it a drumset and a percussion staff, even
    // though its program is 0.
    Part* drums = s->parts()[3];
    EXPECT_TRUE(drums->instrument()->drumset());
    EXPECT_EQ(drums->staff(0)->staffType(Fraction(0, 1))->group(), StaffGroup::PERCUSSION);
    // an unknown ref and a template missing from the list keep the default instrument
    EXPECT_EQ(s->parts()[4]->instrument()->instrumentId(), Instrument().instrumentId());
    Instrument* t = s->parts()[5]->instrument();
    EXPECT_EQ(t->instrumentId(), Instrument().instrumentId());
    // The transposition is kept with the sign it has in the file. Taking -12 away from a tuning
    // pitch raises it, so 40 becomes 52 and 64 becomes 76.
    EXPECT_EQ(t->transpose().chromatic, -12);
    // strings of a transposing instrument are raised by the transposition
    EXPECT_EQ(pitches(t), (std::vector<int> { 52, 57, 62, 67, 71, 76 }));
    // The track states no number of frets, so 24 is what a tuning alone leads to.
    EXPECT_EQ(t->stringData()->frets(), 24);
}

TEST_F(GpifTracks, HiddenGrandStaffPartGoesWithBothStaves)
{
    GpifDoc d = oneTrack({ "<Time>4/4</Time>" });
    d.tracks = QStringList { "<Track id=\"0\"><Name>@x</Name><Instrument ref=\"a-piano-gs\"/></Track>",
                             GpifDoc::guitar("Kept") };
    // The piano track uses the first two ids, bar 0 for both of its staves, and the guitar uses
    // bar 1. If only one staff of the piano were counted, the guitar would be given the wrong bar.
    d.masterBars = QStringList { GpifDoc::masterBar("0 0 1") };
    d.bars << GpifDoc::bar(1, "-1 -1 -1 -1");
    MasterScore* s = gpx(d);
    ASSERT_EQ(s->parts().size(), 1);
    EXPECT_EQ(s->parts()[0]->partName(), "Kept");
    EXPECT_EQ(s->nstaves(), 1);
    // A staff left behind by the removed part would show up here without a part, or in the count
    // above.
    for (Staff* st : s->staves()) {
        EXPECT_TRUE(st->part());
    }
}

TEST_F(GpifTracks, ChordDiagrams)
{
    // Builds the properties of a track with six strings and a single diagram. The diagram has id 0
    // in both tracks, so only the track can tell the two apart.
    auto collection = [](const QString& frets) {
        return "<Properties><Property name=\"Tuning\"><Pitches>40 45 50 55 59 64</Pitches></Property>"
               "<Property name=\"DiagramCollection\"><Items><Item id=\"0\" name=\"C\"><Diagram stringCount=\"6\" "
               "baseFret=\"0\">"
               + frets + "</Diagram></Item></Items></Property></Properties>";
    };
    GpifDoc d;
    // Track A has one fretted string. Track B has an open string, a fretted one, and two frets on
    // the strings -1 and 99, which do not exist on six strings and must be ignored.
    d.tracks << "<Track id=\"0\"><Name>A</Name>" + collection("<Fret string=\"0\" fret=\"5\"/>") + "</Track>"
             << "<Track id=\"1\"><Name>B</Name>"
                    + collection("<Fret string=\"1\" fret=\"0\"/><Fret string=\"3\" fret=\"2\"/>"
                                 "<Fret string=\"-1\" fret=\"4\"/><Fret string=\"99\" fret=\"4\"/>")
                    + "</Track>";
    d.masterBars << GpifDoc::masterBar("0 1");
    d.bars << GpifDoc::bar(0, "0 -1 -1 -1") << GpifDoc::bar(1, "1 -1 -1 -1");
    d.voices << GpifDoc::voice(0, "0") << GpifDoc::voice(1, "1");
    d.beats << GpifDoc::beat(0, 0, "0", "<Chord>0</Chord>") << GpifDoc::beat(1, 0, "1", "<Chord>0</Chord>");
    d.notes << GpifDoc::fretNote(0, 0, 3) << GpifDoc::fretNote(1, 0, 3);
    d.rhythms << GpifDoc::rhythm(0, "Whole");
    MasterScore* s = gpx(d);
    Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest);
    // each track counts its diagrams on its own: a beat shows its track's diagram 0
    std::map<int, FretDiagram*> diagrams;
    // Diagrams are keyed by track because both beats fall on the same segment. Key 0 is the first
    // voice of the first staff and VOICES the first voice of the second.
    for (Element* e : seg->annotations()) {
        if (e->type() == ElementType::FRET_DIAGRAM) {
            diagrams[e->track()] = static_cast<FretDiagram*>(e);
        }
    }
    ASSERT_EQ(diagrams.size(), 2u);
    ASSERT_TRUE(diagrams.count(0) && diagrams.count(VOICES));
    const FretMarkerType cross = FretMarkerType::CROSS;
    const FretMarkerType none = FretMarkerType::NONE;
    FretDiagram* first = diagrams.at(0);
    EXPECT_EQ(first->strings(), 6);
    // A string that the diagram does not mention is marked with a cross. A fretted string has a
    // dot and no marker, so only string 0 has none here.
    const FretMarkerType firstMarkers[] = { none, cross, cross, cross, cross, cross };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(first->marker(i).mtype, firstMarkers[i]) << i;
    }
    EXPECT_TRUE(first->dot(0, 5)[0].exists());
    FretDiagram* fd = diagrams.at(VOICES);
    EXPECT_EQ(fd->strings(), 6);
    // String 1 has fret 0 and becomes an open circle, string 3 has fret 2 and becomes a dot
    // without a marker, and the other four are crosses.
    const FretMarkerType expected[] = { cross, FretMarkerType::CIRCLE, cross, none, cross, cross };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(fd->marker(i).mtype, expected[i]) << i;
    }
    EXPECT_TRUE(fd->dot(3, 2)[0].exists());
    // A dot at string 0, fret 5 would come from the diagram of the other track. One at string 0,
    // fret 4 would mean that a string number out of range had been moved onto the first string.
    EXPECT_FALSE(fd->dot(0, 5)[0].exists());
    EXPECT_FALSE(fd->dot(0, 4)[0].exists());
    // Inside this loop d is an entry of the map, not the document: its first is the track and its
    // second the diagram. The chord name hangs on the diagram and must be on the same track.
    for (const auto& d : diagrams) {
        ASSERT_NE(d.second->harmony(), nullptr);
        EXPECT_EQ(d.second->harmony()->track(), d.first);
    }
}

class GpifMasterBars : public GpifFixture
{
};

TEST_F(GpifMasterBars, EndingsAndRepeats)
{
    const QString t = "<Time>4/4</Time>";
    const GpifDoc d = oneTrack({ t + "<Repeat start=\"true\" count=\"0\"/>", t + "<AlternateEndings>1</AlternateEndings>",
                                 t + "<AlternateEndings>1</AlternateEndings>",
                                 t + "<AlternateEndings>1</AlternateEndings><Repeat start=\"false\" count=\"3\"/>",
                                 t + "<AlternateEndings>2</AlternateEndings>",
                                 t + "<AlternateEndings>3 4</AlternateEndings>" });
    MasterScore* s = gpx(d);
    EXPECT_TRUE(measure(s, 0)->repeatStart());
    // a bar that only starts a repeat plays no count: its 0 is not taken
    EXPECT_EQ(measure(s, 0)->repeatCount(), 2);
    EXPECT_TRUE(measure(s, 3)->repeatEnd());
    EXPECT_FALSE(measure(s, 3)->repeatStart());
    // the first ending goes back once: the second pass takes the next ending
    EXPECT_EQ(measure(s, 3)->repeatCount(), 2);
    std::vector<Volta*> voltas;
    for (Spanner* sp : spanners(s, ElementType::VOLTA)) {
        voltas.push_back(static_cast<Volta*>(sp));
    }
    // The order in which the spanners are returned is not relied on, so the voltas are sorted by
    // start before they are indexed.
    std::sort(voltas.begin(), voltas.end(), [](Volta* a, Volta* b) { return a->tick() < b->tick(); });
    // Neighbouring bars with the same ending share one volta. The three bars marked 1 make a
    // single one from 1/1 to 4/1, and the bars marked 2 and 3 4 make one each, so five marked bars
    // give three voltas.
    ASSERT_EQ(voltas.size(), 3u);
    EXPECT_EQ(voltas[0]->beginText(), "1");
    EXPECT_EQ(voltas[0]->tick(), Fraction(1, 1));
    EXPECT_EQ(voltas[0]->tick2(), Fraction(4, 1));
    EXPECT_EQ(voltas[0]->endings(), std::vector<int> { 1 });
    EXPECT_EQ(voltas[1]->tick(), Fraction(4, 1));
    EXPECT_EQ(voltas[2]->beginText(), "3,4");
    // past the repeat's end no pass comes back to it: it plays on the first
    EXPECT_EQ(voltas[2]->endings(), (std::vector<int> { 1, 3, 4 }));
}

TEST_F(GpifMasterBars, FreeTime)
{
    GpifDoc d = oneTrack({ "<Time>4/4</Time>", "<Time>3/4</Time><FreeTime/>", "<Time>3/4</Time><FreeTime/>",
                           "<Time>3/4</Time>" });
    // The second track needs a bar id of its own in each master bar. The replacement doubles the
    // one that is there, so "0" becomes "0 0" and both staves use the same bar.
    d.tracks << GpifDoc::guitar("Second");
    for (QString& mb : d.masterBars) {
        mb.replace(QRegularExpression("<Bars>(\\d+)</Bars>"), "<Bars>\\1 \\1</Bars>");
    }
    MasterScore* s = gpx(d);
    for (int staff = 0; staff < 2; ++staff) {
        const int track = staff * VOICES;
        TimeSig* free = static_cast<TimeSig*>(at(measure(s, 1), SegmentType::TimeSig, track));
        ASSERT_TRUE(free) << staff;
        EXPECT_EQ(free->sig(), Fraction(3, 4));
        EXPECT_TRUE(free->largeParentheses());
        // The time is still 3/4 and still free, so the signature is not repeated. In the next bar
        // the time is the same but no longer free, and that alone calls for a new signature, this
        // time without parentheses.
        EXPECT_FALSE(at(measure(s, 2), SegmentType::TimeSig, track)) << staff;
        TimeSig* plain = static_cast<TimeSig*>(at(measure(s, 3), SegmentType::TimeSig, track));
        ASSERT_TRUE(plain) << staff;
        EXPECT_FALSE(plain->largeParentheses());
    }
    const std::vector<Element*> texts = annotations(measure(s, 1), ElementType::STAFF_TEXT);
    // There is one text for each of the two staves, and only where the free time begins.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(static_cast<StaffText*>(texts[0])->plainText(), "Free time");
    EXPECT_TRUE(annotations(measure(s, 2), ElementType::STAFF_TEXT).empty());
    // Free time changes how the signature looks, not how long the measure is.
    EXPECT_EQ(measure(s, 1)->ticks(), Fraction(3, 4));
}

TEST_F(GpifMasterBars, SectionsAndDirections)
{
    const QString t = "<Time>4/4</Time>";
    const GpifDoc d = oneTrack({ t + "<Section><Letter>A</Letter><Text>Verse</Text></Section>",
                                 t + "<Directions><Jump>DaCapoAlFine</Jump></Directions>",
                                 t + "<Directions><Target>Segno</Target></Directions>",
                                 t + "<Directions><Target>DoubleCoda</Target></Directions>" });
    MasterScore* s = gpx(d);
    // One section gives two marks: the letter in a square, then the text without a frame.
    const std::vector<Element*> marks = annotations(measure(s, 0), ElementType::REHEARSAL_MARK);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(static_cast<RehearsalMark*>(marks[0])->plainText(), "A");
    EXPECT_TRUE(static_cast<RehearsalMark*>(marks[0])->square());
    EXPECT_EQ(static_cast<RehearsalMark*>(marks[1])->plainText(), "Verse");
    EXPECT_FALSE(static_cast<RehearsalMark*>(marks[1])->hasFrame());

    // directions are jumps and markers of their measures, which playback follows
    auto inMeasure = [](Measure* m, ElementType type) {
        // Jumps and markers are elements of the measure itself, so annotations(), which goes
        // through the segments, would not find them.
        std::vector<Element*> l;
        for (Element* e : m->el()) {
            if (e->type() == type) {
                l.push_back(e);
            }
        }
        return l;
    };
    const std::vector<Element*> jumps = inMeasure(measure(s, 1), ElementType::JUMP);
    ASSERT_EQ(jumps.size(), 1u);
    const Jump* jump = static_cast<Jump*>(jumps[0]);
    EXPECT_EQ(jump->plainText(), "D.C. al Fine");
    // The jump names its targets by label: back to the start, then on until the marker labelled
    // fine.
    EXPECT_EQ(jump->jumpTo(), "start");
    EXPECT_EQ(jump->playUntil(), "fine");
    const std::vector<Element*> segno = inMeasure(measure(s, 2), ElementType::MARKER);
    ASSERT_EQ(segno.size(), 1u);
    EXPECT_EQ(static_cast<Marker*>(segno[0])->markerType(), Marker::Type::SEGNO);
    EXPECT_EQ(static_cast<Marker*>(segno[0])->label(), "segno");
    const std::vector<Element*> codas = inMeasure(measure(s, 3), ElementType::MARKER);
    ASSERT_EQ(codas.size(), 1u);
    EXPECT_EQ(static_cast<Marker*>(codas[0])->markerType(), Marker::Type::VARCODA);
    EXPECT_EQ(static_cast<Marker*>(codas[0])->label(), "varcoda");
    // The double coda must be a marker alone, with no plain symbol beside it.
    EXPECT_TRUE(annotations(measure(s, 3), ElementType::SYMBOL).empty());
}
