// MuseData files written record by record and imported: the part blocks,
// pitches, chords, tuplets, voices, slurs, lyrics and signatures.

#include "musedatafixture.h"

#include <algorithm>
#include <climits>
#include <map>

#include <QDir>
#include <QFile>

#include "marks/articulation.h"
#include "marks/dynamic.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "signatures/keysigevent.h"
#include "text/lyrics.h"
#include "musedata.h"
#include "model/part.h"
#include "spanners/slur.h"
#include "maps/spannermap.h"
#include "model/staff.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"
#include "file/xmlreader.h"

using namespace Cv;
using namespace CvTest;

namespace {

using MuseDataImport = MuseDataFixture;

// Text before the first part, remarks between notes and text after the last part must all leave no
// trace in the score. The same file checks how a name is continued and how one part gets two
// staves.
TEST_F(MuseDataImport, CommentsAndContinuationsShapeThePartBlocks)
{
    QStringList lines;
    // The lone "/" stands between the two "&" lines, so it must be passed over with the rest of
    // the comment.
    lines << "&"
          << "a comment that is no record"
          << "/"
          << "&";
    // At 4 divisions a quarter the durations 4, 4 and 8 add up to 16, one full measure of 4/4.
    QStringList part1 = mdPart("Violin", { mdNote("C4", 4), "@ a remark", mdNote("D4", 4), mdNote("E4", 8) });
    // the name continues on an "a" line
    part1[8] = "Vio";
    // The first letter of "alin I" is the continuation mark and not part of the name: "Vio" and
    // "lin I" join to "Violin I". Index 9 puts the line right after the name, which mdHeader keeps
    // at index 8.
    part1.insert(9, "alin I");
    lines << part1;
    // The "b" record goes back the 16 divisions the C4 took. Without it the C3 would start one
    // measure later. Column 24 holds the staff number, and the 2 there is what gives the part its
    // second staff.
    lines << mdPart("Piano", { mdNote("C4", 16, { { 24, "1" } }), "b    16", mdNote("C3", 16, { { 24, "2" } }) });
    lines << "trailing text after the last part";
    MasterScore* s = importOk(lines);
    ASSERT_EQ(s->parts().size(), 2);
    EXPECT_EQ(s->parts()[0]->partName(), "Violin I");
    EXPECT_EQ(s->parts()[0]->nstaves(), 1);
    EXPECT_EQ(s->parts()[1]->partName(), "Piano");
    ASSERT_EQ(s->parts()[1]->nstaves(), 2);
    Staff* upper = s->parts()[1]->staves()[0];
    // The brace sits on the upper staff and spans both; the one-staff violin must get none.
    EXPECT_EQ(upper->bracketType(0), BracketType::BRACE);
    EXPECT_EQ(upper->bracketSpan(0), 2);
    EXPECT_NE(s->parts()[0]->staves()[0]->bracketType(0), BracketType::BRACE);
    // the "@" line between the notes is no record: D4 follows C4 directly
    const auto crs = chordRests(s, 0);
    ASSERT_EQ(crs.size(), 3u);
    EXPECT_EQ(pitches(crs[1]), std::vector<int>({ 62 }));
    EXPECT_EQ(crs[1]->tick(), Fraction(1, 4));
    // the second staff of the piano (staff index 2) got the C3
    const auto lower = chordRests(s, 8);
    // Tracks count four to a staff, so track 8 is the first voice of staff 2, after the violin's
    // staff 0 and the piano's upper staff 1.
    ASSERT_EQ(lower.size(), 1u);
    EXPECT_EQ(pitches(lower[0]), std::vector<int>({ 48 }));
    EXPECT_EQ(lower[0]->tick(), Fraction(0, 1));
}

// "#" raises and "f" lowers by a semitone, and the digit is the octave, with C4 at 60. Bf3 is B3,
// 59, less one: 58. A name without a digit counts as octave 0, so a bare "C" gives 12.
TEST_F(MuseDataImport, NoteNamesGivePitches)
{
    const struct {
        const char* name;
        int pitch;
    } cases[] = { { "C4", 60 }, { "C#4", 61 }, { "Bf3", 58 }, { "Ef5", 75 }, { "F#2", 42 }, { "C", 12 } };
    for (const auto& c : cases) {
        // Each turn imports into a new score, so nothing read from s may be kept for the next
        // turn.
        MasterScore* s = importOk(mdPart("P", { mdNote(c.name, 4) }));
        const auto crs = chordRests(s, 0);
        ASSERT_EQ(crs.size(), 1u) << c.name;
        EXPECT_EQ(pitches(crs[0]), std::vector<int>({ c.pitch })) << c.name;
    }
}

// A chord tone has its pitch in column 2, with column 1 blank, and carries no duration. It takes
// the length of the note before it and leaves the time where it is.
TEST_F(MuseDataImport, ChordTonesJoinTheNoteBeforeButNotARest)
{
    MasterScore* s = importOk(mdPart("P", { mdNote("C4", 4), mdLine({ { 2, "E4" } }), mdLine({ { 2, "G4" } }),
                                            mdNote("r", 4), mdLine({ { 2, "A4" } }), mdNote("D4", 8) }));
    const auto crs = chordRests(s, 0);
    ASSERT_EQ(crs.size(), 3u);
    EXPECT_EQ(pitches(crs[0]), std::vector<int>({ 60, 64, 67 }));
    EXPECT_TRUE(crs[1]->type() == ElementType::REST);
    EXPECT_EQ(crs[1]->tick(), Fraction(1, 4));
    // the chord tone after the rest did not move time or make a chord
    EXPECT_EQ(crs[2]->tick(), Fraction(2, 4));
    // Had the A4 after the rest been kept, it would show up here as 69 beside the 62, or as a
    // fourth element in the count above.
    EXPECT_EQ(pitches(crs[2]), std::vector<int>({ 62 }));
    EXPECT_EQ(crs[2]->durationType().fraction(), Fraction(1, 2));
}

// With 12 divisions to the quarter, a note of 4 lasts a third of a quarter, or 1/12 of a whole.
// Six of them fill two quarters, and the C5 of 24 fills the other half of the measure.
TEST_F(MuseDataImport, TripletsGroupThreeNotes)
{
    QStringList records;
    for (const char* p : { "C4", "D4", "E4", "F4", "G4", "A4" }) {
        // Column 20 gives the 3 of the ratio while column 22 stays blank; the import must still
        // arrive at 3:2.
        records << mdNote(p, 4, { { 20, "3" }, { 22, " " } });
    }
    records << mdNote("C5", 24);
    MasterScore* s = importOk(mdPart("P", records, "$  Q:12"));
    const auto crs = chordRests(s, 0);
    ASSERT_EQ(crs.size(), 7u);
    Tuplet* first = crs[0]->tuplet();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ratio(), Fraction(3, 2));
    EXPECT_EQ(crs[1]->tuplet(), first);
    EXPECT_EQ(crs[2]->tuplet(), first);
    ASSERT_TRUE(crs[3]->tuplet());
    // The fourth note has to open a new group. A reader that never closed the first would put all
    // six notes under one tuplet, and the onsets alone would not show it.
    EXPECT_NE(crs[3]->tuplet(), first);
    EXPECT_EQ(crs[5]->tuplet(), crs[3]->tuplet());
    EXPECT_FALSE(crs[6]->tuplet());
    // eighths under 3:2, a quarter each group
    EXPECT_EQ(crs[0]->durationType().fraction(), Fraction(1, 8));
    // A written eighth under 3:2 lasts 1/8 times 2/3, which is 1/12, so the second note starts
    // there and the fourth at 3/12.
    EXPECT_EQ(crs[1]->tick(), Fraction(1, 12));
    EXPECT_EQ(crs[3]->tick(), Fraction(1, 4));
    EXPECT_EQ(crs[6]->tick(), Fraction(1, 2));
    // the score saved and reopened keeps the groups
    auto r = load(saved(s));
    // The reopened score has objects of its own, so its tuplets are compared with each other and
    // not with those of s.
    const auto again = chordRests(r.get(), 0);
    ASSERT_EQ(again.size(), 7u);
    EXPECT_TRUE(again[0]->tuplet());
    EXPECT_EQ(again[2]->tuplet(), again[0]->tuplet());
    EXPECT_EQ(again[6]->tick(), Fraction(1, 2));
}

// The two halves move the time on by 16 divisions and "back" returns it to 0. The C4 then overlaps
// them and cannot share their voice.
TEST_F(MuseDataImport, BackupStartsASecondVoice)
{
    MasterScore* s = importOk(mdPart("P", { mdNote("C5", 8), mdNote("D5", 8), mdNote("back", 16), mdNote("C4", 16) }));
    const auto v1 = chordRests(s, 0);
    // Track 1 is the second voice of the first staff.
    const auto v2 = chordRests(s, 1);
    ASSERT_EQ(v1.size(), 2u);
    ASSERT_EQ(v2.size(), 1u);
    EXPECT_EQ(v2[0]->tick(), Fraction(0, 1));
    EXPECT_EQ(pitches(v2[0]), std::vector<int>({ 60 }));
    EXPECT_EQ(v2[0]->durationType().fraction(), Fraction(1, 1));
}

// Column 32 packs several marks without separators: "(.mf" is a slur start, a staccato dot and a
// dynamic. The round and square brackets are two independent slurs that overlap, so each closing
// mark has to find the opening mark of its own kind.
TEST_F(MuseDataImport, SlursArticulationsAndDynamics)
{
    MasterScore* s = importOk(mdPart("P", { mdNote("C4", 4, { { 32, "(.mf" } }), mdNote("D4", 4, { { 32, "[" } }),
                                            mdNote("E4", 4, { { 32, ")F" } }), mdNote("F4", 4, { { 32, "]" } }) }));
    std::vector<Slur*> slurs;
    for (const auto& sp : s->spannerMap().map()) {
        if (sp.second->type() == ElementType::SLUR) {
            slurs.push_back(static_cast<Slur*>(sp.second));
        }
    }
    ASSERT_EQ(slurs.size(), 2u);
    // Sorting by onset makes slurs[0] the round pair and slurs[1] the square one, whatever order
    // the map gives.
    std::sort(slurs.begin(), slurs.end(), [](Slur* a, Slur* b) { return a->tick() < b->tick(); });
    EXPECT_EQ(slurs[0]->tick(), Fraction(0, 1));
    // A slur ends at the onset of its last note, not at that note's end: the E4 with ")" starts at
    // 2/4.
    EXPECT_EQ(slurs[0]->tick2(), Fraction(2, 4));
    EXPECT_EQ(slurs[1]->tick(), Fraction(1, 4));
    EXPECT_EQ(slurs[1]->tick2(), Fraction(3, 4));
    const auto crs = chordRests(s, 0);
    ASSERT_EQ(crs.size(), 4u);
    ASSERT_EQ(static_cast<Chord*>(crs[0])->articulations().size(), 1u);
    EXPECT_EQ(static_cast<Chord*>(crs[0])->articulations()[0]->symId(), SymId::articStaccatoAbove);
    ASSERT_EQ(static_cast<Chord*>(crs[2])->articulations().size(), 1u);
    EXPECT_EQ(static_cast<Chord*>(crs[2])->articulations()[0]->symId(), SymId::fermataAbove);
    int dynamics = 0;
    for (Element* e : crs[0]->segment()->annotations()) {
        if (e->type() == ElementType::DYNAMIC) {
            ++dynamics;
            EXPECT_EQ(static_cast<Dynamic*>(e)->subtypeName(), "mf");
        }
    }
    // The check inside the loop is not reached when there is no dynamic, so the count is what
    // proves that exactly one was made.
    EXPECT_EQ(dynamics, 1);
}

// Lyrics start in column 44 and a bar parts the verses, which are numbered from 0. Blanks around a
// verse are dropped, as "  lu   " shows.
TEST_F(MuseDataImport, LyricsVersesAndEscapes)
{
    MasterScore* s = importOk(mdPart("P", { mdNote("C4", 4, { { 44, "la|lo" } }), mdNote("D4", 4, { { 44, "gr\\3un" } }),
                                            mdNote("E4", 4, { { 44, "|  lu   " } }) }));
    const auto crs = chordRests(s, 0);
    ASSERT_EQ(crs.size(), 3u);
    // an empty first verse leaves the second its number
    ASSERT_EQ(crs[2]->lyrics().size(), 1u);
    EXPECT_EQ(crs[2]->lyrics()[0]->no(), 1);
    EXPECT_EQ(crs[2]->lyrics()[0]->plainText(), "lu");
    ASSERT_EQ(crs[0]->lyrics().size(), 2u);
    // Keyed by verse number, so the test does not depend on the order in which the chord lists its
    // lyrics.
    std::map<int, QString> verses;
    for (Lyrics* l : crs[0]->lyrics()) {
        verses[l->no()] = l->plainText();
    }
    EXPECT_EQ(verses[0], "la");
    EXPECT_EQ(verses[1], "lo");
    ASSERT_EQ(crs[1]->lyrics().size(), 1u);
    EXPECT_EQ(crs[1]->lyrics()[0]->plainText(), QString::fromUtf8("grün"));
    EXPECT_EQ(MuseData::diacritical("\\\\ \\2s\\a3\\o3\\u3"), QString::fromUtf8("\\ ßäöü"));
}

// The second "$" record gives no Q, so the division of 4 has to carry over: the D4 of 12 then
// lasts three quarters and fills a 3/4 measure. The C4 of 16 fills the 4/4 measure before it.
TEST_F(MuseDataImport, AttributesSetKeyAndTimeSignature)
{
    MasterScore* s = importOk(mdPart("P", { mdNote("C4", 16), "measure 2", "$  K:-3  T:3/4", mdNote("D4", 12) }));
    Measure* m2 = s->firstMeasure()->nextMeasure();
    ASSERT_TRUE(m2);
    EXPECT_EQ(m2->tick(), Fraction(1, 1));
    // the measures from the time signature on have it
    EXPECT_EQ(m2->ticks(), Fraction(3, 4));
    EXPECT_EQ(m2->timesig(), Fraction(3, 4));
    EXPECT_EQ(s->firstMeasure()->timesig(), Fraction(4, 4));
    Segment* ts = m2->findSegment(SegmentType::TimeSig, Fraction(1, 1));
    ASSERT_TRUE(ts);
    ASSERT_TRUE(ts->element(0));
    EXPECT_EQ(static_cast<TimeSig*>(ts->element(0))->sig(), Fraction(3, 4));
    // A negative K counts flats, so -3 is three flats. The key must hold from the second measure
    // only, and the start of the piece stays in C.
    EXPECT_EQ(s->staff(0)->keySigEvent(Fraction(1, 1)).key(), Key(-3));
    EXPECT_EQ(s->staff(0)->keySigEvent(Fraction(0, 1)).key(), Key::C);
}

// Codes of forty steps to the octave, C at 3: each note name with its
// sharps and flats has a step of its own, and five steps name none.
TEST_F(MuseDataImport, TranspositionCodesGiveIntervals)
{
    // The code is added to C's step 3 and the sum names the note reached. Code 12 gives 15, which
    // is E: two steps and four semitones up. Code -11 gives -8, or 32 an octave lower, which is A.
    // Code 3 gives 6 and code 32 gives 35, two of the steps without a name. 1000 is 25 whole
    // octaves and would name a C, so it is refused for its size. INT_MIN has no positive
    // counterpart in an int.
    const struct {
        int code;
        bool valid;
        int diatonic;
        int chromatic;
    } cases[] = {
        { 0, true, 0, 0 },       { -11, true, -2, -3 },  // minor third down: a clarinet in A
        { 12, true, 2, 4 },      { 23, true, 4, 7 },     { -6, true, -1, -2 },  // major second down: in B flat
        { 1, true, 0, 1 },       { 34, true, 6, 10 },    { -40, true, -7, -12 },
        { -46, true, -8, -14 },  // a major ninth down: a bass clarinet
        { 39, true, 7, 11 },     // past the last B: a diminished octave
        { 29, true, 5, 9 },      { 3, false, 0, 0 },     { 32, false, 0, 0 },    { 1000, false, 0, 0 },   { INT_MIN, false, 0, 0 },
    };
    for (const auto& c : cases) {
        // No case expects 99, so a call that returns true without setting the interval is caught,
        // even for code 0, whose result is the zero interval.
        Interval v(99, 99);
        EXPECT_EQ(MuseData::transposition(c.code, &v), c.valid) << c.code;
        if (c.valid) {
            EXPECT_EQ(v, Interval(c.diatonic, c.chromatic)) << c.code << ": " << int(v.diatonic) << " " << int(v.chromatic);
        }
    }
}

// A part sounds the instrument of its name, its part number dropped when
// needed; its transposition comes from its attributes only, and moves the
// sound, not the written notes. A "-" in column 9 ties the note to the next.
TEST_F(MuseDataImport, PartsSoundTheirInstrumentAtTheirTransposition)
{
    // The templates are shared by the whole program. Clearing them first leaves just the two
    // loaded here to be matched by name, and clearing them at the end keeps them out of later
    // tests.
    clearInstrumentTemplates();
    XmlReader list(QByteArray("<cantoVia version=\"3.02\"><InstrumentGroup id=\"all\" name=\"All\">"
                   "<Instrument id=\"flute\"><longName>Flute</longName><Channel><program value=\"73\"/></Channel></Instrument>"
                   "<Instrument id=\"a-clarinet\"><trackName>Clarinet in A</trackName><transposeDiatonic>-2</transposeDiatonic>"
                   "<transposeChromatic>-3</transposeChromatic><Channel><program value=\"71\"/></Channel></Instrument>"
                   "</InstrumentGroup></cantoVia>"));
    ASSERT_TRUE(loadInstrumentTemplates(list));
    QStringList lines = mdPart("Flute 2", { mdNote("C5", 4) });
    // X:-11 is a minor third down, so the written C5, 72, sounds as 69.
    lines << mdPart("Clarinet in A", { mdNote("C5", 4, { { 9, "-" } }), mdNote("C5", 4), mdNote("E5", 8) },
                    "$  K:0   Q:4   T:4/4   X:-11");
    // The same name without an X field: the template's own transposition of -2 and -3 must not be
    // applied, and the C5 sounds as 72.
    lines << mdPart("Clarinet in A", { mdNote("C5", 4) });
    // No template has this name, so the part is expected to keep program 0.
    lines << mdPart("Shawm", { mdNote("C5", 4) });
    MasterScore* s = importOk(lines);
    ASSERT_EQ(s->parts().size(), 4);
    const int programs[] = { 73, 71, 71, 0 };
    const int sounding[] = { 72, 69, 72, 72 };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Part* part = s->parts()[i];
        ASSERT_TRUE(part->instrument()->channel(0));
        EXPECT_EQ(part->instrument()->channel(0)->program(), programs[i]);
        EXPECT_EQ(part->instrument()->transpose(), i == 1 ? Interval(-2, -3) : Interval());
        // Each of these parts has one staff, so the part's index times VOICES is the first voice
        // of its staff.
        const auto crs = chordRests(s, i * VOICES);
        ASSERT_FALSE(crs.empty());
        Note* n = static_cast<Chord*>(crs[0])->notes().front();
        EXPECT_EQ(n->pitch(), sounding[i]);
        // tpc2 is the written spelling and stays C in every part, including the one that sounds
        // lower.
        EXPECT_EQ(n->tpc2(), Tpc::TPC_C);
    }
    EXPECT_EQ(s->parts()[0]->partName(), "Flute 2");
    const auto clarinet = chordRests(s, VOICES);
    ASSERT_EQ(clarinet.size(), 3u);
    Note* first = static_cast<Chord*>(clarinet[0])->notes().front();
    // Spellings run along the circle of fifths, so three steps up from C, by G and D, is A, the
    // sounding note of the clarinet.
    EXPECT_EQ(first->tpc1(), Tpc::TPC_C + 3);   // A
    // Ties are connected before the end note is read below.
    s->connectTies();
    ASSERT_TRUE(first->tieFor());
    EXPECT_EQ(first->tieFor()->endNote(), static_cast<Chord*>(clarinet[1])->notes().front());
    // Only the first C5 has the "-", so the tie must not run on into the E5.
    EXPECT_FALSE(static_cast<Chord*>(clarinet[1])->notes().front()->tieFor());
    clearInstrumentTemplates();
}

// Saving, loading and saving again must settle at once: whatever the first save writes and the
// load loses or alters shows up as a difference in bytes. A slur, two verses, a second part and a
// measure rest are there to be carried through.
TEST_F(MuseDataImport, SavedAndReopenedGivesTheSameBytes)
{
    QStringList lines = mdPart("Flute", { mdNote("C5", 4, { { 32, "(" }, { 44, "one|two" } }), mdNote("D5", 4), mdNote("E5", 8, { { 32, ")" } }),
                                          "measure 2", mdNote("F5", 16) });
    lines << mdPart("Cello", { mdNote("C3", 16), "measure 2", mdNote("r", 16) });
    MasterScore* s = importOk(lines);
    const QByteArray first = saved(s);
    auto r = load(first);
    EXPECT_EQ(saved(r.get()), first);
    ASSERT_EQ(r->parts().size(), 2);
    EXPECT_EQ(r->parts()[1]->partName(), "Cello");
    // The flute takes tracks 0 to 3 with its one staff, so the cello's first voice is track 4.
    const auto cello = chordRests(r.get(), 4);
    ASSERT_EQ(cello.size(), 2u);
    EXPECT_TRUE(cello[1]->type() == ElementType::REST);
    EXPECT_EQ(cello[1]->tick(), Fraction(1, 1));
}

// A missing file, an unreadable one and one with bad content each have their own code, so a caller
// can tell them apart.
TEST_F(MuseDataImport, FailuresGiveTheirCodes)
{
    EXPECT_EQ(import(dir.filePath("missing.md")), ScoreFileError::NotFound);
    // a folder cannot be read as a file
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.md"));
    EXPECT_EQ(import(dir.filePath("folder.md")), ScoreFileError::GenericError);
    EXPECT_FALSE(Canzo::lastError.isEmpty());

    // The reason is a piece of text the message must contain, mostly the record or field at fault.
    // Without Q there is no unit to measure the C4 in. After a note of 4, "back" by 8 would land 4
    // divisions before the start of the music.
    const struct {
        QStringList lines;
        const char* reason;
    } cases[] = {
        { QStringList { "just some text", "that is no MuseData" }, "no MuseData part found" },
        { mdPart("P", { mdNote("C4", 4) }, "$  K:0"), "C4" },
        { mdPart("P", { mdNote("C4", 4) }, "$  Q:0"), "Q:0" },
        { mdPart("P", { mdNote("C4", 4) }, "$  Q:-2"), "Q:-2" },
        { mdPart("P", { mdNote("C4", 4), mdNote("back", 8) }), "back" },
        { mdPart("P", { mdNote("C4", -1) }), "C4" },
        { mdPart("P", { mdNote("r", -1) }), "r" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(importLines(c.lines), ScoreFileError::BadFormat) << c.reason;
        EXPECT_TRUE(Canzo::lastError.contains(c.reason)) << qPrintable(Canzo::lastError);
    }
}

}  // namespace
