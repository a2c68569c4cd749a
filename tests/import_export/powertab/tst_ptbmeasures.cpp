// PowerTab sections made into measures and filled: signatures, bar lines,
// tempo and rehearsal marks, the second block's beats, part scores, and the
// chords and rests of each measure with their tuplets, ties and lines.

#include "marks/articulation.h"
#include "notes/chord.h"
#include "model/excerpt.h"
#include "signatures/keysig.h"
#include "notes/note.h"
#include "model/part.h"
#include "ptbimportfixture.h"
#include "text/rehearsalmark.h"
#include "notes/rest.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"

using namespace Cv;
using namespace CvTest;

namespace tst_ptbmeasures {

PtbPosition q(int pos, int fret = 0, int string = 0, int duration = 4)
{
    return ptbBeat(pos, duration, { ptbNote(fret, string) });
}

// One guitar; one section per list of beats, each with the start bar given.
PtbSong sections(const std::vector<std::vector<PtbPosition>>& beats, const std::vector<PtbBar>& starts = {})
{
    PtbSong song;
    song.guitars.infos.push_back(PtbTrackInfo());
    for (size_t i = 0; i < beats.size(); ++i) {
        PtbSection s;
        if (i < starts.size()) {
            s.start = starts[i];
        }
        PtbStaff st;
        st.voice0 = beats[i];
        s.staves.push_back(st);
        song.guitars.sections.push_back(s);
    }
    return song;
}

PtbBar barOf(int n, int d, int type = 0)
{
    PtbBar b;
    b.time = ptbTime(n, d);
    b.type = type;
    return b;
}

std::vector<Fraction> measureLengths(Score* s)
{
    std::vector<Fraction> l;
    for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
        l.push_back(m->ticks());
    }
    return l;
}


class PtbMeasures : public PtbImportFixture
{
};

TEST_F(PtbMeasures, TimeSignatureElements)
{
    const std::vector<PtbPosition> whole { q(0, 0, 0, 1) };
    const struct {
        const char* what;
        std::vector<PtbBar> starts;
        std::vector<int> sigsPerMeasure;
    } cases[] = {
        // the first measure shows its signature, common time too
        { "4/4 first", { barOf(4, 4) }, { 1 } },
        { "2/2 first", { barOf(2, 2) }, { 1 } },
        { "3/4 first", { barOf(3, 4) }, { 1 } },
        { "2/4 after 4/8", { barOf(4, 8), barOf(2, 4) }, { 1, 0 } },
        { "3/4 after 4/4", { barOf(4, 4), barOf(3, 4) }, { 1, 1 } },
    };
    for (const auto& c : cases) {
        importSong(sections(std::vector<std::vector<PtbPosition>>(c.starts.size(), { q(0, 0, 0, 8) }), c.starts));
        ASSERT_EQ(measureCount(score.get()), int(c.sigsPerMeasure.size())) << c.what;
        for (size_t i = 0; i < c.sigsPerMeasure.size(); ++i) {
            EXPECT_EQ(int(elementsIn(measure(score.get(), int(i)), ElementType::TIME_SIG).size()), c.sigsPerMeasure[i])
                << c.what << " " << i;
        }
    }
}

// The key byte of a bar line: its accidentals, sharps up to 7 and flats from
// 8, where it shows the key; a key it does not show changes nothing.
TEST_F(PtbMeasures, BarLinesGiveTheKeys)
{
    const struct {
        const char* what;
        int start;
        int listed;
        std::vector<int> keys;   // of the two measures, or 99: no key signature there
        bool minor;
    } cases[] = {
        { "two sharps", 0x12, 0x12, { 2, 99 }, false },
        { "B minor at the second bar", 0x10, 0x52, { 99, 2 }, true },
        { "four flats", 0x1b, 0x00, { -4, 99 }, false },
        { "seven flats, then C", 0x1e, 0x10, { -7, 0 }, false },
        { "cancelled to C", 0x13, 0x33, { 3, 0 }, false },
        { "not shown", 0x03, 0x05, { 99, 99 }, false },
    };
    for (const auto& c : cases) {
        PtbSong song = sections({ { q(0, 0, 0, 1), q(4, 0, 0, 1) } });
        song.guitars.sections[0].start.key = c.start;
        PtbBar listed;
        listed.position = 4;
        listed.key = c.listed;
        song.guitars.sections[0].bars = { listed };
        importSong(song);
        ASSERT_EQ(measureCount(score.get()), 2) << c.what;
        for (int i = 0; i < 2; ++i) {
            for (int staff = 0; staff < score->nstaves(); ++staff) {
                const std::vector<Element*> keys = elementsIn(measure(score.get(), i), ElementType::KEY_SIG, staff * VOICES);
                ASSERT_EQ(keys.size(), c.keys[size_t(i)] == 99 ? 0u : 1u) << c.what << " " << i << " " << staff;
                if (!keys.empty()) {
                    const KeySig* ks = static_cast<KeySig*>(keys[0]);
                    EXPECT_EQ(int(ks->key()), c.keys[size_t(i)]) << c.what << " " << i;
                    EXPECT_EQ(ks->keySigEvent().mode() == KeyMode::MINOR, c.minor) << c.what << " " << i;
                }
            }
        }
    }
}

// Each bar line of the file begins a measure, where the file puts it: the
// beats before it fill the measure before, with rests where they do not;
// a bar line after the last beat still gives its measure, with its time
// signature; a double bar line ends the measure before it.
TEST_F(PtbMeasures, BarLinesStandWhereTheFilePutsThem)
{
    PtbSong song = sections({ { q(0, 0, 0, 8), q(9, 0, 0, 8) } });
    PtbBar fiveEight;
    fiveEight.position = 8;
    fiveEight.type = 0x20;
    fiveEight.time = ptbTime(5, 8);
    PtbBar empty;
    empty.position = 12;
    empty.time = ptbTime(3, 4);
    song.guitars.sections[0].bars = { fiveEight, empty };
    song.guitars.sections[0].endBar = 0xa0;
    importSong(song);
    EXPECT_EQ(measureLengths(score.get()), (std::vector<Fraction> { Fraction(1, 1), Fraction(5, 8), Fraction(3, 4) }));
    for (int i = 0; i < 3; ++i) {
        const std::vector<Element*> crs = elementsIn(measure(score.get(), i), ElementType::CHORD, 0);
        EXPECT_EQ(crs.size(), i < 2 ? 1u : 0u) << i;
        EXPECT_EQ(elementsIn(measure(score.get(), i), ElementType::TIME_SIG, 0).size(), 1u) << i;
    }
    EXPECT_EQ(measure(score.get(), 0)->endBarLineType(), BarLineType::DOUBLE);
    EXPECT_EQ(measure(score.get(), 1)->endBarLineType(), BarLineType::NORMAL);
    EXPECT_EQ(measure(score.get(), 2)->endBarLineType(), BarLineType::END);
}

TEST_F(PtbMeasures, BarLinesGiveTheMeasures)
{
    // no listed bar lines: the closing bar takes the first measure's signature
    importSong(sections({ { q(0), q(1), q(2), q(3), q(4), q(5) } }, { barOf(3, 4) }));
    EXPECT_EQ(measureLengths(score.get()), (std::vector<Fraction> { Fraction(3, 4), Fraction(3, 4) }));

    // more beats than bar lines: the last listed one makes every further measure
    PtbSong song = sections({ { q(0), q(1), q(2), q(3), q(4), q(5), q(6), q(7), q(8), q(9) } });
    PtbBar listed = barOf(3, 4, 0x60);
    listed.position = 4;
    song.guitars.sections[0].bars = { listed };
    song.guitars.sections[0].endBar = 0x80 + 3;
    importSong(song);
    EXPECT_EQ(measureLengths(score.get()), (std::vector<Fraction> { Fraction(1, 1), Fraction(3, 4), Fraction(3, 4) }));
    EXPECT_FALSE(measure(score.get(), 0)->repeatStart());
    EXPECT_TRUE(measure(score.get(), 1)->repeatStart());
    EXPECT_TRUE(measure(score.get(), 2)->repeatStart());
    // the end bar repeats the section's last measure three times
    EXPECT_FALSE(measure(score.get(), 1)->repeatEnd());
    EXPECT_TRUE(measure(score.get(), 2)->repeatEnd());
    EXPECT_EQ(measure(score.get(), 2)->repeatCount(), 3);

    // a listed bar line's repeat end reaches the measure after the one it starts
    song = sections({ { q(0), q(1), q(2), q(3), q(4), q(5), q(6), q(7), q(8), q(9), q(10), q(11) } });
    listed = barOf(4, 4, 0x80 + 2);
    listed.position = 4;
    PtbBar next = barOf(4, 4);
    next.position = 8;
    song.guitars.sections[0].bars = { listed, next };
    importSong(song);
    ASSERT_EQ(measureCount(score.get()), 3);
    EXPECT_FALSE(measure(score.get(), 1)->repeatEnd());
    EXPECT_TRUE(measure(score.get(), 2)->repeatEnd());
    EXPECT_EQ(measure(score.get(), 2)->repeatCount(), 2);
}

TEST_F(PtbMeasures, TempoAndRehearsalMarks)
{
    PtbBar a = barOf(4, 4);
    a.letter = 'A';
    a.description = "Riff & <Fill>";
    PtbBar again = a;
    again.description = "Riff again";
    PtbBar b = a;
    b.letter = 'B';
    b.description = "Solo";
    PtbSong song = sections({ { q(0, 0, 0, 1) }, { q(0, 0, 0, 1) }, { q(0, 0, 0, 1) } }, { a, again, b });
    song.guitars.tempos = { { 0, 0 }, { 2, 144 } };
    importSong(song);
    // laid out and saved, the description keeps its own frame
    score->doLayout();
    score.reset(reread(score.get()).release());
    score->doLayout();
    ASSERT_EQ(measureCount(score.get()), 3);
    // tempo 0 adds nothing; 144 a tempo text and the tempo
    EXPECT_TRUE(elementsIn(measure(score.get(), 0), ElementType::TEMPO).empty());
    EXPECT_EQ(elementsIn(measure(score.get(), 2), ElementType::TEMPO).size(), 1u);
    EXPECT_DOUBLE_EQ(score->tempo(measure(score.get(), 2)->tick()), 2.4);
    // the same letter twice: marks only for the first
    const std::vector<Element*> first = elementsIn(measure(score.get(), 0), ElementType::REHEARSAL_MARK);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(static_cast<RehearsalMark*>(first[1])->plainText(), "Riff & <Fill>");
    EXPECT_EQ(static_cast<RehearsalMark*>(first[0])->frameType(), 1);
    EXPECT_EQ(static_cast<RehearsalMark*>(first[1])->frameType(), 0);
    EXPECT_TRUE(elementsIn(measure(score.get(), 1), ElementType::REHEARSAL_MARK).empty());
    EXPECT_EQ(elementsIn(measure(score.get(), 2), ElementType::REHEARSAL_MARK).size(), 2u);
}

// A marker counts the beat its data names: 60 dotted quarters a minute are
// 1.5 quarters a second, 120 eighths one; a hidden marker sets the tempo with
// its text hidden; a marker of l'istesso tempo or a change of pace sets none.
TEST_F(PtbMeasures, TempoMarkersCountTheirBeat)
{
    const struct {
        int data;
        int bpm;
        double quarters;   // a second, or 0: no tempo set
        bool shown;
    } cases[] = {
        { 0x0800 | 3 << 7, 60, 1.5, true }, { 0x0800 | 4 << 7, 120, 1.0, true }, { 0x0800 | 0 << 7, 99, 3.3, true },
        { 0x0000 | 2 << 7, 90, 1.5, false }, { 0x1000 | 2 << 7, 90, 0, false }, { 0x1800 | 2 << 7, 90, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        PtbSong song = sections({ { q(0, 0, 0, 1) } }, { barOf(4, 4) });
        song.guitars.tempos = { { 0, c.bpm, c.data, "Words" } };
        importSong(song);
        const std::vector<Element*> texts = elementsIn(measure(score.get(), 0), ElementType::TEMPO);
        if (c.quarters == 0) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->visible(), c.shown);
        EXPECT_TRUE(static_cast<TextBase*>(texts[0])->xmlText().startsWith("Words <sym>met"));
        EXPECT_NEAR(score->tempo(Fraction(0, 1)), c.quarters, 1e-9);
    }
}

TEST_F(PtbMeasures, SecondBlockFillsTheFirstBlocksMeasures)
{
    PtbSong song = sections({ { q(0, 0, 0, 1) }, { q(0, 0, 0, 2), q(1, 0, 0, 2) } });
    PtbTrackInfo bass;
    bass.tuning = { 43, 38, 33, 28 };
    song.basses.infos = { bass };
    // twelve quarters in the first bass section, none in the second: eight
    // fill the guitars' two measures and four are dropped
    PtbSection b0;
    PtbStaff st;
    for (int i = 0; i < 12; ++i) {
        st.voice0.push_back(q(i, i, 3));
    }
    b0.staves = { st };
    song.basses.sections = { b0 };
    importSong(song);
    ASSERT_EQ(measureCount(score.get()), 2);
    const std::vector<Chord*> bassChords = chords(score.get(), VOICES);
    ASSERT_EQ(bassChords.size(), 8u);
    EXPECT_EQ(bassChords[7]->notes().front()->fret(), 7);
    EXPECT_EQ(bassChords[7]->tick(), Fraction(7, 4));
}

TEST_F(PtbMeasures, PartScoresAndStaffCountZero)
{
    PtbSong song = sections({ { q(0, 0, 0, 1) } });
    PtbTrackInfo four;
    four.tuning = { 43, 38, 33, 28 };
    PtbTrackInfo none;
    none.name = "Keys";
    none.tuning = {};
    song.guitars.infos = { PtbTrackInfo(), four, none };
    importSong(song);
    ASSERT_EQ(score->excerpts().size(), 3);
    const struct {
        int staves;
        const char* tab;
    } expected[] = { { 2, "tab6StrCommon" }, { 2, "tab4StrCommon" }, { 1, "" } };
    for (int i = 0; i < 3; ++i) {
        Score* ps = score->excerpts()[i]->partScore();
        ASSERT_EQ(ps->nstaves(), expected[i].staves) << i;
        if (expected[i].staves == 2) {
            EXPECT_EQ(ps->staff(1)->staffType(Fraction(0, 1))->xmlName(), expected[i].tab) << i;
        }
    }

    // no staves at all: no parts, one measure per section
    PtbSong empty;
    empty.guitars.sections.resize(3);
    importSong(empty);
    EXPECT_EQ(score->parts().size(), 0);
    EXPECT_EQ(measureCount(score.get()), 3);
}

TEST_F(PtbMeasures, DurationsDotsAndTuplets)
{
    PtbPosition dd = q(0);
    dd.flagsA = 3;   // dotted and double dotted
    PtbPosition dotted = q(1);
    dotted.flagsA = 1;
    importSong(sections({ { dd, dotted } }));
    std::vector<ChordRest*> l = chordRests(score.get(), 0);
    // rests fill the 3/16 the beats leave of the bar
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[2]->type(), ElementType::REST);
    EXPECT_EQ(l[3]->type(), ElementType::REST);
    EXPECT_EQ(l[2]->ticks() + l[3]->ticks(), Fraction(3, 16));
    EXPECT_EQ(l[3]->tick() + l[3]->ticks(), Fraction(1, 1));
    EXPECT_EQ(l[0]->ticks(), Fraction(7, 16));
    EXPECT_EQ(l[0]->durationType().dots(), 2);
    EXPECT_EQ(l[1]->ticks(), Fraction(3, 8));
    EXPECT_EQ(l[1]->durationType().dots(), 1);
    EXPECT_EQ(l[1]->tick(), Fraction(7, 16));

    // four triplet eighths: a tuplet of three and a new one; then two plain
    // eighths join the second tuplet at two thirds of their length
    std::vector<PtbPosition> beats;
    for (int i = 0; i < 6; ++i) {
        PtbPosition t = q(i, i, 0, 8);
        t.flagsC = i < 4 ? 0x20 : 0;
        beats.push_back(t);
    }
    beats.push_back(q(6, 0, 0, 2));
    importSong(sections({ beats }));
    l = chordRests(score.get(), 0);
    ASSERT_EQ(l.size(), 7u);
    Tuplet* t1 = l[0]->tuplet();
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(t1->ratio(), Fraction(3, 2));
    EXPECT_EQ(t1->baseLen().fraction(), Fraction(1, 8));
    EXPECT_EQ(t1->ticks(), Fraction(1, 4));
    EXPECT_EQ(l[2]->tuplet(), t1);
    ASSERT_NE(l[3]->tuplet(), nullptr);
    EXPECT_NE(l[3]->tuplet(), t1);
    EXPECT_EQ(l[4]->tuplet(), l[3]->tuplet());
    EXPECT_EQ(l[4]->tick(), Fraction(1, 4) + Fraction(1, 12));
    EXPECT_EQ(l[5]->tuplet(), l[3]->tuplet());
    EXPECT_EQ(l[6]->tuplet(), nullptr);
    EXPECT_EQ(l[6]->tick(), Fraction(1, 2));
    EXPECT_EQ(measureCount(score.get()), 1);
}

TEST_F(PtbMeasures, RestsForEmptyListsAndBeatsPastTheEnd)
{
    // the second guitar has no beats: a rest of the signature per measure
    PtbSong song = sections({ { q(0, 0, 0, 2), q(1, 0, 0, 2), q(2, 0, 0, 4) } }, { barOf(3, 4) });
    song.guitars.infos.push_back(PtbTrackInfo());
    importSong(song);
    // the second half begins inside the first measure and stays there whole
    ASSERT_EQ(measureCount(score.get()), 2);
    const std::vector<ChordRest*> first = chordRestsIn(measure(score.get(), 0), 0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1]->ticks(), Fraction(1, 2));
    EXPECT_EQ(measure(score.get(), 1)->tick(), Fraction(3, 4));
    for (int m = 0; m < 2; ++m) {
        const std::vector<ChordRest*> rests = chordRestsIn(measure(score.get(), m), VOICES);
        ASSERT_EQ(rests.size(), 1u) << m;
        EXPECT_EQ(rests[0]->type(), ElementType::REST);
        EXPECT_EQ(rests[0]->ticks(), Fraction(3, 4));
        EXPECT_EQ(rests[0]->durationType().fraction(), Fraction(3, 4));
    }
}

// A rest of several bars is that many measures, each a measure rest, and the
// beats after it begin in the measure after its last bar.
TEST_F(PtbMeasures, RestOfSeveralBarsIsThatManyMeasures)
{
    for (int bars : { 1, 2, 3, 12 }) {
        SCOPED_TRACE(bars);
        PtbPosition rest = ptbBeat(4, 1);
        rest.flagsA = 4;
        rest.symbols = { 0x6a000000u | unsigned(bars) };
        importSong(sections({ { q(0), q(1), q(2), q(3), rest, q(5, 1), q(6, 2), q(7, 3), q(8, 4) } }));
        ASSERT_EQ(measureCount(score.get()), bars + 2);
        for (int m = 1; m <= bars; ++m) {
            const std::vector<ChordRest*> l = chordRestsIn(measure(score.get(), m), 0);
            ASSERT_EQ(l.size(), 1u) << m;
            EXPECT_EQ(l[0]->type(), ElementType::REST) << m;
            EXPECT_EQ(l[0]->ticks(), Fraction(1, 1)) << m;
        }
        Measure* after = measure(score.get(), bars + 1);
        EXPECT_EQ(after->tick(), Fraction(bars + 1, 1));
        std::vector<int> frets;
        for (ChordRest* cr : chordRestsIn(after, 0)) {
            ASSERT_EQ(cr->type(), ElementType::CHORD);
            frets.push_back(static_cast<Chord*>(cr)->upNote()->fret());
        }
        EXPECT_EQ(frets, (std::vector<int> { 1, 2, 3, 4 }));
    }
}

TEST_F(PtbMeasures, TiesAndPalmMutes)
{
    // a tie needs an earlier note on its string in the same section
    PtbPosition tiedFirst = q(0, 3, 1);
    tiedFirst.notes[0].flags = 1;
    PtbPosition tiedOther = q(2, 3, 2);
    tiedOther.notes[0].flags = 1;
    PtbPosition tiedAcross = q(0, 5, 0, 1);
    tiedAcross.notes[0].flags = 1;
    PtbPosition tiedHere = q(3, 5, 0);
    tiedHere.notes[0].flags = 1;
    importSong(sections({ { tiedFirst, q(1, 5, 0), tiedOther, tiedHere }, { tiedAcross } }));
    const std::vector<Chord*> l = chords(score.get(), 0);
    ASSERT_EQ(l.size(), 5u);
    int ties = 0;
    for (Chord* c : l) {
        ties += c->notes().front()->tieFor() ? 1 : 0;
    }
    EXPECT_EQ(ties, 1);
    ASSERT_NE(l[1]->notes().front()->tieFor(), nullptr);
    EXPECT_EQ(l[1]->notes().front()->tieFor()->endNote(), l[3]->notes().front());

    // palm-muted chords around an unmuted one: two lines
    PtbPosition m0 = q(0);
    m0.flagsB = 0x20;
    PtbPosition m2 = q(2);
    m2.flagsB = 0x20;
    PtbPosition m3 = q(3);
    m3.flagsB = 0x20;
    importSong(sections({ { m0, q(1), m2, m3 } }));
    std::vector<Spanner*> lines = spanners(score.get(), ElementType::PALM_MUTE);
    ASSERT_EQ(lines.size(), 2u);
    std::sort(lines.begin(), lines.end(), [](Spanner* a, Spanner* b) { return a->tick() < b->tick(); });
    EXPECT_EQ(lines[0]->tick2(), Fraction(1, 4));
    EXPECT_EQ(lines[1]->tick(), Fraction(2, 4));
    EXPECT_EQ(lines[1]->tick2(), Fraction(4, 4));
}

TEST_F(PtbMeasures, NotesWithoutAStringAndSlashesWithoutALength)
{
    // string 6 on a six-string guitar is dropped; the beat sounds as a rest
    PtbSong song = sections({ { ptbBeat(0, 2, { ptbNote(1, 6), ptbNote(1, 5) }), q(1, 1, 7, 2) } });
    importSong(song);
    std::vector<ChordRest*> l = chordRests(score.get(), 0);
    ASSERT_EQ(l.size(), 2u);
    ASSERT_EQ(l[0]->type(), ElementType::CHORD);
    EXPECT_EQ(static_cast<Chord*>(l[0])->notes().size(), 1u);
    EXPECT_EQ(static_cast<Chord*>(l[0])->notes().front()->pitch(), 41);
    EXPECT_EQ(l[1]->type(), ElementType::REST);

    // a ten-string staff plays ten of a twenty-string diagram; an unlisted
    // slash length (code 5) lasts a quarter
    PtbSong wide = sections({ { q(0, 0, 0, 1) } });
    PtbTrackInfo ten;
    ten.tuning = { 64, 59, 55, 50, 45, 40, 35, 30, 25, 20 };
    wide.guitars.infos.push_back(ten);
    wide.guitars.chords.push_back({ 1, 0, 1, std::vector<int>(20, 2) });
    wide.guitars.guitarIns.push_back({ 0, 0x02, 0x01 });
    wide.guitars.sections[0].chordTexts.push_back({ 0, 1, 0, 1 });
    PtbSlash odd;
    odd.c = 5 << 21;
    PtbSlash after;
    after.position = 1;
    wide.guitars.sections[0].slashes = { odd, after };
    importSong(wide);
    l = chordRests(score.get(), VOICES);
    // and a rest fills the half the two slashes leave
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[2]->type(), ElementType::REST);
    EXPECT_EQ(l[2]->ticks(), Fraction(1, 2));
    ASSERT_EQ(l[0]->type(), ElementType::CHORD);
    EXPECT_EQ(static_cast<Chord*>(l[0])->notes().size(), 10u);
    EXPECT_EQ(l[0]->ticks(), Fraction(1, 4));
    EXPECT_EQ(l[1]->tick(), Fraction(1, 4));
}

TEST_F(PtbMeasures, AccentsAndStaccatos)
{
    const struct {
        int flagsB;
        std::vector<SymId> symbols;
    } cases[] = {
        { 0, {} },
        { 0x04, { SymId::articAccentAbove } },
        { 0x02, { SymId::articStaccatoAbove } },
        { 0x06, { SymId::articAccentAbove, SymId::articStaccatoAbove } },
    };
    for (const auto& c : cases) {
        PtbPosition p = q(0, 0, 0, 1);
        p.flagsB = c.flagsB;
        importSong(sections({ { p } }));
        const std::vector<Chord*> l = chords(score.get(), 0);
        ASSERT_EQ(l.size(), 1u);
        std::vector<SymId> got;
        for (Articulation* a : l[0]->articulations()) {
            got.push_back(a->symId());
        }
        // the chord keeps its articulations in its own order
        std::vector<SymId> want = c.symbols;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.flagsB;
    }
}

}  // namespace tst_ptbmeasures
