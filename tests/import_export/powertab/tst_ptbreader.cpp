// The PowerTab reader's records, staff maps, second voices and rhythm
// slashes, seen through the score each small file gives.

#include "marks/bend.h"
#include "notes/chord.h"
#include "notes/note.h"
#include "model/part.h"
#include "ptbimportfixture.h"
#include "notes/rest.h"
#include "text/text.h"

using namespace Cv;
using namespace CvTest;

namespace tst_ptbreader {

PtbPosition note(int pos, int fret, int string = 0, int duration = 4)
{
    return ptbBeat(pos, duration, { ptbNote(fret, string) });
}

PtbSlash slash(int pos, int c = 2 << 21)
{
    PtbSlash s;
    s.position = pos;
    s.c = c;
    return s;
}

std::vector<int> pitches(ChordRest* cr)
{
    std::vector<int> l;
    if (cr->type() == ElementType::CHORD) {
        for (Note* n : static_cast<Chord*>(cr)->notes()) {
            l.push_back(n->pitch());
        }
        std::sort(l.begin(), l.end());
    }
    return l;
}

// Two 6-string guitars; the first staff record plays staff 0 and the
// second guitar plays the section's slashes on the chords given.
PtbSong slashSong(const std::vector<PtbChord>& diagrams, const std::vector<PtbChordText>& texts,
                  const std::vector<PtbSlash>& slashes)
{
    PtbSong song;
    song.guitars = guitarBlock({ note(0, 0, 0, 1) });
    song.guitars.infos.push_back(PtbTrackInfo());
    song.guitars.chords = diagrams;
    song.guitars.guitarIns.push_back({ 0, 0x02, 0x01 });
    song.guitars.sections[0].chordTexts = texts;
    song.guitars.sections[0].slashes = slashes;
    return song;
}


class PtbReader : public PtbImportFixture
{
};

TEST_F(PtbReader, VersionAndRouting)
{
    PtbSong v3 = slashSong({}, {}, {});
    v3.version = 3;
    EXPECT_EQ(import(write("old.ptb", v3.encode())), ScoreFileError::BadFormat);
    EXPECT_EQ(Canzo::lastError, "not a PowerTab 4 file (ptab-3)");
    EXPECT_EQ(score->nstaves(), 0);
    EXPECT_EQ(score->measures()->size(), 0);

    // the suffix sends a file here whatever it holds; so does the tag
    EXPECT_EQ(import(write("x.ptb", QByteArray("\x18" "FICHIER GUITAR PRO v3.00", 25))), ScoreFileError::BadFormat);
    EXPECT_TRUE(Canzo::lastError.startsWith("not a PowerTab 4 file")) << qPrintable(Canzo::lastError);
    importBytes(slashSong({}, {}, {}).encode(), "tagged.gp3");
    EXPECT_EQ(score->nstaves(), 2);
}

TEST_F(PtbReader, RecordsReadInStep)
{
    // an empty song is its head and the count shorts of sixteen empty lists
    PtbSong empty;
    EXPECT_EQ(empty.encode().size(), empty.head().size() + 16 * 2);
    importSong(empty);
    EXPECT_EQ(score->nstaves(), 0);
    EXPECT_EQ(score->measures()->size(), 1);   // the title frame

    // a lesson has its title first
    PtbSong lesson = slashSong({}, {}, {});
    lesson.classification = 1;
    lesson.title = "Lesson One";
    importSong(lesson);
    EXPECT_EQ(score->nstaves(), 2);
    const MeasureBase* frame = score->measures()->first();
    ASSERT_EQ(frame->el().size(), 1u);
    EXPECT_EQ(static_cast<Text*>(frame->el()[0])->plainText(), "Lesson One");
}

TEST_F(PtbReader, FirstDiagramAndFirstChordTextAreKept)
{
    const PtbChord g { 1, 0, 1, { 3, 0, 0, 0, 2, 3 } };
    const PtbChord gAgain { 1, 0, 1, { 5, 5, 5, 5, 5, 5 } };
    const PtbChord e { 2, 0, 2, { 0, 0, 1, 2, 2, 0 } };
    const std::vector<int> gPitches { 43, 47, 50, 55, 59, 67 };
    const std::vector<int> ePitches { 40, 47, 52, 56, 59, 64 };
    const struct {
        const char* what;
        std::vector<PtbChord> diagrams;
        std::vector<PtbChordText> texts;
        std::vector<int> played;
    } cases[] = {
        { "two diagrams of one key", { g, gAgain }, { { 0, 1, 0, 1 } }, gPitches },
        { "the second first", { gAgain, g }, { { 0, 1, 0, 1 } }, { 45, 50, 55, 60, 64, 69 } },
        { "two chord texts at one position", { g, e }, { { 0, 2, 0, 2 }, { 0, 1, 0, 1 } }, ePitches },
    };
    for (const auto& c : cases) {
        importSong(slashSong(c.diagrams, c.texts, { slash(0) }));
        const std::vector<ChordRest*> l = chordRests(score.get(), VOICES);
        ASSERT_FALSE(l.empty()) << c.what;
        EXPECT_EQ(pitches(l[0]), c.played) << c.what;
    }
}

TEST_F(PtbReader, OnlyTheLastNoteSymbolSetsTheBend)
{
    const struct {
        std::vector<std::pair<int, int>> symbols;
        int bend;   // 0: none
    } cases[] = {
        { { { 0x20, 0x65 } }, 3 },
        { { { 0x20, 0x65 }, { 0, 0x10 } }, 0 },
        { { { 0, 0x10 }, { 0x00, 0x65 } }, 1 },
        { {}, 0 },
    };
    for (const auto& c : cases) {
        PtbNote n = ptbNote(5, 1);
        n.symbols = c.symbols;
        PtbSong song;
        song.guitars = guitarBlock({ ptbBeat(0, 1, { n }) });
        importSong(song);
        Note* note = firstNote(score.get());
        ASSERT_NE(note, nullptr);
        const Bend* bend = nullptr;
        for (Element* e : note->el()) {
            if (e->type() == ElementType::BEND) {
                bend = static_cast<Bend*>(e);
            }
        }
        if (!c.bend) {
            EXPECT_EQ(bend, nullptr) << c.symbols.size();
        } else {
            ASSERT_NE(bend, nullptr);
            EXPECT_EQ(bend->points().front().pitch, 25 * c.bend - 12);
        }
    }
}

TEST_F(PtbReader, SecondVoiceJoinsTheFirst)
{
    PtbSong song;
    song.guitars = guitarBlock({ note(0, 0, 0), note(2, 2, 0), note(4, 4, 0) });
    PtbStaff& st = song.guitars.sections[0].staves[0];
    st.voice1 = { note(0, 5, 5, 8), note(1, 1, 5, 4), note(6, 6, 5, 4) };
    importSong(song);
    const std::vector<ChordRest*> l = chordRests(score.get(), 0);
    ASSERT_EQ(l.size(), 5u);
    // the same position: one chord of both voices, the shorter duration
    EXPECT_EQ(pitches(l[0]), (std::vector<int> { 45, 64 }));
    EXPECT_EQ(l[0]->ticks(), Fraction(1, 8));
    // between two positions: a beat of its own between them
    EXPECT_EQ(pitches(l[1]), (std::vector<int> { 41 }));
    EXPECT_EQ(pitches(l[2]), (std::vector<int> { 66 }));
    EXPECT_EQ(pitches(l[3]), (std::vector<int> { 68 }));
    // after the last: appended, and begun in the measure it stays whole
    EXPECT_EQ(pitches(l[4]), (std::vector<int> { 46 }));
    EXPECT_EQ(l[4]->tick(), Fraction(7, 8));
    EXPECT_EQ(measureCount(score.get()), 1);
}

TEST_F(PtbReader, StaffMaps)
{
    // three guitars; each section's first staff record plays one fret
    auto song = [](const std::vector<PtbGuitarIn>& guitarIns, const std::vector<int>& staffRecords) {
        PtbSong s;
        s.guitars.infos = { PtbTrackInfo(), PtbTrackInfo(), PtbTrackInfo() };
        s.guitars.guitarIns = guitarIns;
        for (size_t i = 0; i < staffRecords.size(); ++i) {
            PtbSection sec;
            for (int k = 0; k < staffRecords[i]; ++k) {
                PtbStaff st;
                st.voice0 = { note(0, int(i) * 4 + k, 0, 1) };
                sec.staves.push_back(st);
            }
            s.guitars.sections.push_back(sec);
        }
        return s;
    };
    // the fret each song staff plays in each measure (-1: a rest)
    auto frets = [&](int staves, int measures) {
        std::vector<std::vector<int>> l(static_cast<size_t>(staves));
        for (int k = 0; k < staves; ++k) {
            for (ChordRest* cr : chordRests(score.get(), k * VOICES)) {
                l[size_t(k)].push_back(cr->type() == ElementType::CHORD
                                       ? static_cast<Chord*>(cr)->notes().front()->fret() : -1);
            }
            EXPECT_EQ(int(l[size_t(k)].size()), measures) << k;
        }
        return l;
    };
    const struct {
        const char* what;
        std::vector<PtbGuitarIn> guitarIns;
        std::vector<int> staffRecords;
        std::vector<std::vector<int>> frets;
    } cases[] = {
        { "no guitar-in: 0, 1, 2", {}, { 2 }, { { 0 }, { 1 }, { -1 } } },
        { "mask with bits 0 and 2", { { 0, 0, 0x05 } }, { 2 }, { { 0 }, { -1 }, { 1 } } },
        { "a later section reuses a long enough map", { { 0, 0, 0x04 } }, { 1, 1 }, { { -1, -1 }, { -1, -1 }, { 0, 4 } } },
        { "a too short map gives 0, 1", { { 0, 0, 0x04 } }, { 1, 2 }, { { -1, 4 }, { -1, 5 }, { 0, -1 } } },
        { "a record of a later section waits for it", { { 1, 0, 0x02 } }, { 1, 1 }, { { 0, -1 }, { -1, 4 }, { -1, -1 } } },
        { "a record of an earlier section blocks the rest", { { 0, 0, 0x02 }, { 0, 0, 0x04 } }, { 2 }, { { -1 }, { 0 }, { 1 } } },
    };
    for (const auto& c : cases) {
        importSong(song(c.guitarIns, c.staffRecords));
        EXPECT_EQ(frets(3, int(c.staffRecords.size())), c.frets) << c.what;
    }

    // the second block maps its staves after the first block's
    PtbSong two = song({}, { 1 });
    two.guitars.infos.resize(1);
    two.basses.infos = { PtbTrackInfo(), PtbTrackInfo() };
    PtbSection b;
    for (int k = 0; k < 2; ++k) {
        PtbStaff st;
        st.voice0 = { note(0, 10 + k, 0, 1) };
        b.staves.push_back(st);
    }
    two.basses.sections = { b };
    importSong(two);
    EXPECT_EQ(frets(3, 1), (std::vector<std::vector<int>> { { 0 }, { 10 }, { 11 } }));
}

TEST_F(PtbReader, RhythmSlashes)
{
    const PtbChord g { 1, 0, 1, { 3, 0, 0, 0, 2, 3 } };
    const PtbChord muted { 2, 0, 2, { 254, 255, 2, 2, 0, 255 } };
    const std::vector<int> gPitches { 43, 47, 50, 55, 59, 67 };
    const std::vector<int> mutedPitches { 45, 52, 57 };
    // a slash before the first chord text plays that chord
    importSong(slashSong({ g, muted }, { { 2, 2, 0, 2 } }, { slash(0), slash(1), slash(2), slash(3) }));
    std::vector<ChordRest*> l = chordRests(score.get(), VOICES);
    ASSERT_EQ(l.size(), 4u);
    for (ChordRest* cr : l) {
        EXPECT_EQ(pitches(cr), mutedPitches);
    }

    // a rest slash is a rest; a new chord text takes over at its position
    importSong(slashSong({ g, muted }, { { 0, 1, 0, 1 }, { 3, 2, 0, 2 } },
                         { slash(0), slash(1, (2 << 21) | 4), slash(2), slash(3) }));
    l = chordRests(score.get(), VOICES);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(pitches(l[0]), gPitches);
    EXPECT_EQ(l[1]->type(), ElementType::REST);
    EXPECT_EQ(pitches(l[2]), gPitches);
    EXPECT_EQ(pitches(l[3]), mutedPitches);

    // without a chord text the slashes are beats without notes
    importSong(slashSong({ g }, {}, { slash(0, 1 << 21), slash(2, 1 << 21) }));
    l = chordRests(score.get(), VOICES);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1]->type(), ElementType::REST);
    EXPECT_EQ(l[1]->tick(), Fraction(1, 2));
}

TEST_F(PtbReader, AReusedSlashEntryAmongTheStavesSkipsThatStaff)
{
    // section 0 maps its staff to 0 and slashes to 1; section 1 has two staff
    // records and reuses that map, so its second record is read and dropped
    PtbSong song = slashSong({ { 1, 0, 1, { 0, 0, 0, 0, 0, 0 } } }, { { 0, 1, 0, 1 } }, { slash(0, 0) });
    PtbSection s1;
    PtbStaff a;
    a.voice0 = { note(0, 7, 0, 1) };
    PtbStaff skipped;
    skipped.voice0 = { note(0, 9, 1, 2), note(1, 9, 1, 2) };
    s1.staves = { a, skipped };
    s1.slashes = { slash(0, 0) };
    s1.chordTexts = { { 0, 1, 0, 1 } };
    song.guitars.sections.push_back(s1);
    importSong(song);
    ASSERT_EQ(measureCount(score.get()), 2);
    // staff 0: fret 0, then fret 7; staff 1: the slash chord, then a rest,
    // as the reused map has no entries past the section's staves
    const std::vector<Chord*> lead = chords(score.get(), 0);
    ASSERT_EQ(lead.size(), 2u);
    EXPECT_EQ(lead[1]->notes().front()->fret(), 7);
    const std::vector<ChordRest*> rhythm = chordRests(score.get(), VOICES);
    ASSERT_EQ(rhythm.size(), 2u);
    EXPECT_EQ(pitches(rhythm[0]).size(), 6u);
    EXPECT_EQ(rhythm[1]->type(), ElementType::REST);
    for (Chord* c : chords(score.get(), 0)) {
        EXPECT_NE(c->notes().front()->fret(), 9);
    }
}

}  // namespace tst_ptbreader
