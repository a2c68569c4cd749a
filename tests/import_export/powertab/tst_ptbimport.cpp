// A PowerTab song of a guitar, a rhythm guitar playing slashes and a bass,
// imported whole: notes and their effects, repeats, rehearsal marks, tempo,
// time signatures, part scores with tablature, and the saved score.

#include "marks/bend.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "model/excerpt.h"
#include "signatures/keysig.h"
#include "notes/note.h"
#include "model/part.h"
#include "ptbimportfixture.h"
#include "text/rehearsalmark.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "signatures/timesig.h"

using namespace Cv;
using namespace CvTest;

namespace tst_ptbimport {

PtbPosition quarter(int pos, std::vector<PtbNote> notes, int flagsB = 0)
{
    PtbPosition p = ptbBeat(pos, 4, std::move(notes));
    p.flagsB = flagsB;
    return p;
}

// Section 0 (4/4, two measures, a repeat played twice, "A Intro", 120 bpm):
// guitar: hammer-on 3 to 5, two palm-muted open low E tied together, a bend,
// a half rest; the rhythm guitar plays four G chords as slashes.
// Section 1 (3/4, "B Verse", 90 bpm): three triplet eighths and a dead note.
// The bass plays eleven quarters that run over both sections.
PtbSong bandSong()
{
    PtbSong song;
    song.title = "Band Song";
    PtbBlock& g = song.guitars;
    PtbTrackInfo lead;
    lead.name = "Lead";
    PtbTrackInfo rhythm;
    rhythm.name = "Rhythm";
    rhythm.patch = 30;
    g.infos = { lead, rhythm };
    g.chords.push_back({ 1, 2, 3, { 3, 0, 0, 0, 2, 3 } });
    g.guitarIns.push_back({ 0, 0x02, 0x01 });
    g.tempos = { { 0, 120 }, { 1, 90 } };
    g.floatingTexts = 1;
    g.dynamics = 1;
    g.symbols.push_back({ 1, 0, 5 });

    PtbSection s0;
    s0.start.type = 0x60;
    s0.start.key = 0x11;
    s0.start.letter = 'A';
    s0.start.description = "Intro";
    s0.endBar = 0x80 + 2;
    s0.directions.push_back({ 2, { 0x0102 } });
    s0.chordTexts.push_back({ 0, 1, 2, 3 });
    for (int i = 0; i < 4; ++i) {
        PtbSlash sl;
        sl.position = i;
        s0.slashes.push_back(sl);
    }
    PtbNote bend = ptbNote(7, 2);
    bend.symbols.push_back({ 0x10, 0x65 });
    PtbStaff st0;
    st0.voice0 = { quarter(0, { ptbNote(3, 0, 8) }), quarter(1, { ptbNote(5, 0) }),
                   quarter(2, { ptbNote(0, 5) }, 0x20), quarter(3, { ptbNote(0, 5, 1) }, 0x20),
                   ptbBeat(4, 2, { bend }) };
    PtbPosition rest = ptbBeat(5, 2);
    rest.flagsA = 4;
    st0.voice0.push_back(rest);
    s0.staves.push_back(st0);
    PtbBar mid;
    mid.position = 4;
    s0.bars.push_back(mid);

    PtbSection s1;
    s1.start.time = ptbTime(3, 4);
    s1.start.letter = 'B';
    s1.start.description = "Verse";
    PtbStaff st1;
    for (int i = 0; i < 3; ++i) {
        PtbPosition t = ptbBeat(i, 8, { ptbNote(2 + i, 1) });
        t.flagsC = 0x20;
        st1.voice0.push_back(t);
    }
    st1.voice0.push_back(ptbBeat(3, 2, { ptbNote(0, 0, 2) }));
    s1.staves.push_back(st1);
    g.sections = { s0, s1 };

    PtbBlock& b = song.basses;
    PtbTrackInfo bass;
    bass.name = "Bass";
    bass.patch = 33;
    bass.tuning = { 43, 38, 33, 28 };
    b.infos = { bass };
    // the same bar lines as the guitars' sections
    PtbSection b0;
    b0.start = s0.start;
    b0.endBar = s0.endBar;
    b0.bars = s0.bars;
    PtbStaff bs0;
    for (int i = 0; i < 8; ++i) {
        bs0.voice0.push_back(quarter(i, { ptbNote(i, 3) }));
    }
    b0.staves.push_back(bs0);
    PtbSection b1;
    b1.start = s1.start;
    PtbStaff bs1;
    for (int i = 0; i < 3; ++i) {
        bs1.voice0.push_back(quarter(i, { ptbNote(i, 2) }));
    }
    b1.staves.push_back(bs1);
    b.sections = { b0, b1 };
    return song;
}

std::vector<QString> rehearsalTexts(Measure* m)
{
    std::vector<QString> l;
    for (Element* e : m->first(SegmentType::ChordRest)->annotations()) {
        if (e->type() == ElementType::REHEARSAL_MARK) {
            l.push_back(static_cast<RehearsalMark*>(e)->plainText());
        }
    }
    return l;
}


class PtbImport : public PtbImportFixture
{
};

TEST_F(PtbImport, PartsStavesAndTuning)
{
    MasterScore* s = importSong(bandSong());
    ASSERT_EQ(s->parts().size(), 3);
    const struct {
        const char* name;
        int strings;
        int lowest;
        ClefType clef;
        int key;
    } parts[] = {
        { "Lead", 6, 40, ClefType::G8_VB, 1 },
        { "Rhythm", 6, 40, ClefType::G8_VB, 1 },
        // the first block's bar lines give the key of every staff
        { "Bass", 4, 28, ClefType::F8_VB, 1 },
    };
    for (int i = 0; i < 3; ++i) {
        Part* p = s->parts()[i];
        EXPECT_EQ(p->partName(), parts[i].name);
        const StringData* sd = p->instrument()->stringData();
        ASSERT_EQ(sd->strings(), parts[i].strings) << i;
        // the string data holds the lowest string first
        EXPECT_EQ(sd->stringList().front().pitch, parts[i].lowest) << i;
        const std::vector<Element*> clefs = elementsIn(s->firstMeasure(), ElementType::CLEF, i * VOICES);
        ASSERT_EQ(clefs.size(), 1u) << i;
        EXPECT_EQ(static_cast<Clef*>(clefs[0])->clefType(), parts[i].clef) << i;
        // the key of the start bar line; C would be the staff's own, with no element for it
        const std::vector<Element*> keys = elementsIn(s->firstMeasure(), ElementType::KEY_SIG, i * VOICES);
        ASSERT_EQ(keys.size(), parts[i].key ? 1u : 0u) << i;
        if (parts[i].key) {
            EXPECT_EQ(int(static_cast<KeySig*>(keys[0])->key()), parts[i].key) << i;
        }
    }
    EXPECT_EQ(s->parts()[2]->instrument()->channel(0)->program(), 33);
}

TEST_F(PtbImport, MeasuresRepeatsMarksTempoAndSignatures)
{
    MasterScore* s = importSong(bandSong());
    ASSERT_EQ(measureCount(s), 3);
    Measure* m0 = measure(s, 0);
    Measure* m1 = measure(s, 1);
    Measure* m2 = measure(s, 2);
    EXPECT_EQ(m0->ticks(), Fraction(4, 4));
    EXPECT_EQ(m2->ticks(), Fraction(3, 4));
    EXPECT_EQ(m2->tick(), Fraction(2, 1));

    EXPECT_TRUE(m0->repeatStart());
    EXPECT_FALSE(m0->repeatEnd());
    EXPECT_TRUE(m1->repeatEnd());
    EXPECT_EQ(m1->repeatCount(), 2);
    EXPECT_FALSE(m2->repeatEnd());

    EXPECT_EQ(rehearsalTexts(m0), (std::vector<QString> { "A", "Intro" }));
    EXPECT_TRUE(rehearsalTexts(m1).empty());
    EXPECT_EQ(rehearsalTexts(m2), (std::vector<QString> { "B", "Verse" }));

    EXPECT_DOUBLE_EQ(s->tempo(Fraction(0, 1)), 2.0);
    EXPECT_DOUBLE_EQ(s->tempo(m2->tick()), 1.5);
    const std::vector<Element*> tempi = elementsIn(m2, ElementType::TEMPO);
    ASSERT_EQ(tempi.size(), 1u);
    EXPECT_EQ(static_cast<TempoText*>(tempi[0])->xmlText(), "<sym>metNoteQuarterUp</sym> = 90");

    // the start shows its 4/4 and the change its 3/4, one per staff
    const std::vector<Element*> first = elementsIn(m0, ElementType::TIME_SIG);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(static_cast<TimeSig*>(first[0])->sig(), Fraction(4, 4));
    const std::vector<Element*> sigs = elementsIn(m2, ElementType::TIME_SIG);
    ASSERT_EQ(sigs.size(), 3u);
    EXPECT_EQ(static_cast<TimeSig*>(sigs[0])->sig(), Fraction(3, 4));

    // the title frame holds the song title
    MeasureBase* frame = s->measures()->first();
    ASSERT_EQ(frame->type(), ElementType::VBOX);
    ASSERT_EQ(frame->el().size(), 1u);
    EXPECT_EQ(static_cast<Text*>(frame->el()[0])->plainText(), "Band Song");
}

TEST_F(PtbImport, NotesAndTheirEffects)
{
    MasterScore* s = importSong(bandSong());
    const std::vector<ChordRest*> lead = chordRests(s, 0);
    ASSERT_EQ(lead.size(), 10u);
    auto note = [&](int i) { return static_cast<Chord*>(lead[size_t(i)])->notes().front(); };
    EXPECT_EQ(note(0)->pitch(), 67);
    EXPECT_EQ(note(0)->fret(), 3);
    EXPECT_EQ(note(0)->string(), 0);
    EXPECT_EQ(note(1)->pitch(), 69);

    // hammer-on: a slur from the first chord to past the second, and "H"
    const std::vector<Spanner*> slurs = spanners(s, ElementType::SLUR);
    ASSERT_EQ(slurs.size(), 1u);
    EXPECT_EQ(slurs[0]->tick(), Fraction(0, 1));
    EXPECT_EQ(slurs[0]->tick2(), Fraction(2, 4));
    ASSERT_EQ(note(0)->el().size(), 1u);
    EXPECT_EQ(static_cast<Text*>(note(0)->el()[0])->plainText(), "H");

    // the two palm-muted quarters share one line; the tie joins them
    const std::vector<Spanner*> mutes = spanners(s, ElementType::PALM_MUTE);
    ASSERT_EQ(mutes.size(), 1u);
    EXPECT_EQ(mutes[0]->tick(), Fraction(2, 4));
    EXPECT_EQ(mutes[0]->tick2(), Fraction(4, 4));
    EXPECT_EQ(note(2)->pitch(), 40);
    ASSERT_NE(note(2)->tieFor(), nullptr);
    EXPECT_EQ(note(2)->tieFor()->endNote(), note(3));

    // bend of value 2 (symbol 0x10)
    Bend* bend = nullptr;
    for (Element* e : note(4)->el()) {
        if (e->type() == ElementType::BEND) {
            bend = static_cast<Bend*>(e);
        }
    }
    ASSERT_NE(bend, nullptr);
    EXPECT_EQ(bend->points(), (QList<PitchValue> { PitchValue(0, 38), PitchValue(50, 0) }));
    EXPECT_EQ(lead[5]->type(), ElementType::REST);
    EXPECT_EQ(lead[5]->ticks(), Fraction(1, 2));

    // the triplet eighths make one tuplet of a quarter; the dead note is crossed
    ASSERT_NE(lead[6]->tuplet(), nullptr);
    EXPECT_EQ(lead[6]->tuplet(), lead[8]->tuplet());
    EXPECT_EQ(lead[6]->tuplet()->ticks(), Fraction(1, 4));
    EXPECT_EQ(lead[9]->tick(), Fraction(9, 4));
    EXPECT_EQ(note(9)->headGroup(), NoteHead::Group::HEAD_CROSS);
    EXPECT_TRUE(note(9)->ghost());
}

TEST_F(PtbImport, SlashesAndTheSecondBlock)
{
    MasterScore* s = importSong(bandSong());
    // the rhythm guitar plays the G diagram on each slash of the first measure
    const std::vector<ChordRest*> rhythm = chordRests(s, VOICES);
    ASSERT_EQ(rhythm.size(), 6u);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(rhythm[size_t(i)]->type(), ElementType::CHORD) << i;
        std::vector<int> pitches;
        for (Note* n : static_cast<Chord*>(rhythm[size_t(i)])->notes()) {
            pitches.push_back(n->pitch());
        }
        std::sort(pitches.begin(), pitches.end());
        EXPECT_EQ(pitches, (std::vector<int> { 43, 47, 50, 55, 59, 67 })) << i;
    }
    EXPECT_EQ(rhythm[4]->type(), ElementType::REST);
    EXPECT_EQ(rhythm[4]->ticks(), Fraction(1, 1));

    // the bass's eleven quarters fill the guitars' measures in order
    const std::vector<Chord*> bass = chords(s, 2 * VOICES);
    ASSERT_EQ(bass.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(bass[size_t(i)]->tick(), Fraction(i, 4)) << i;
    }
    EXPECT_EQ(bass[7]->notes().front()->pitch(), 28 + 7);
    EXPECT_EQ(bass[8]->notes().front()->pitch(), 33);
}

TEST_F(PtbImport, PartScoresHaveTablature)
{
    MasterScore* s = importSong(bandSong());
    ASSERT_EQ(s->excerpts().size(), 3);
    const char* presets[] = { "tab6StrCommon", "tab6StrCommon", "tab4StrCommon" };
    const int lines[] = { 6, 6, 4 };
    for (int i = 0; i < 3; ++i) {
        Excerpt* e = s->excerpts()[i];
        Score* ps = e->partScore();
        ASSERT_NE(ps, nullptr);
        EXPECT_EQ(e->title(), s->parts()[i]->partName());
        ASSERT_EQ(ps->nstaves(), 2) << i;
        EXPECT_EQ(ps->staff(0)->staffType(Fraction(0, 1))->group(), StaffGroup::STANDARD);
        const StaffType* tab = ps->staff(1)->staffType(Fraction(0, 1));
        EXPECT_EQ(tab->group(), StaffGroup::TAB) << i;
        EXPECT_EQ(tab->xmlName(), presets[i]) << i;
        EXPECT_EQ(tab->lines(), lines[i]) << i;
        // the tablature carries the part's notes
        EXPECT_EQ(chords(ps, VOICES).size(), chords(ps, 0).size()) << i;
        EXPECT_FALSE(chords(ps, VOICES).empty()) << i;
        EXPECT_EQ(chords(ps, 0).front()->notes().front()->pitch(),
                  chords(s, i * VOICES).front()->notes().front()->pitch()) << i;
    }
}

TEST_F(PtbImport, SavedReopenedAndSavedAgainIsTheSame)
{
    MasterScore* s = importSong(bandSong());
    s->doLayout();
    const QByteArray first = saved(s);
    std::unique_ptr<MasterScore> r = reread(s);
    r->doLayout();
    ASSERT_EQ(r->parts().size(), 3);
    EXPECT_EQ(r->excerpts().size(), 3);
    EXPECT_EQ(measureCount(r.get()), 3);
    EXPECT_EQ(spanners(r.get(), ElementType::PALM_MUTE).size(), 1u);
    EXPECT_EQ(chords(r.get(), 2 * VOICES).size(), 11u);
    const QByteArray second = saved(r.get());
    EXPECT_EQ(first, second);
}

TEST_F(PtbImport, NoteTextsAndPartScoreLinesSurviveSavingUnseen)
{
    // saved twice without a layout in between, as a score opened and saved
    // again without its part scores being looked at
    MasterScore* s = importSong(bandSong());
    std::unique_ptr<MasterScore> once = reread(s);
    std::unique_ptr<MasterScore> twice = reread(once.get());
    const std::vector<Chord*> lead = chords(twice.get(), 0);
    ASSERT_FALSE(lead.empty());
    const Note* hammer = lead.front()->notes().front();
    ASSERT_EQ(hammer->el().size(), 1u);
    ASSERT_EQ(hammer->el()[0]->type(), ElementType::TEXT);
    EXPECT_EQ(static_cast<Text*>(hammer->el()[0])->plainText(), "H");
    ASSERT_EQ(twice->excerpts().size(), 3);
    // one line on the part's staff and one on its tablature
    std::vector<Spanner*> mutes = spanners(twice->excerpts()[0]->partScore(), ElementType::PALM_MUTE);
    ASSERT_EQ(mutes.size(), 2u);
    std::sort(mutes.begin(), mutes.end(), [](Spanner* a, Spanner* b) { return a->track() < b->track(); });
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(mutes[size_t(i)]->track(), i * VOICES);
        EXPECT_EQ(mutes[size_t(i)]->tick(), Fraction(2, 4));
        EXPECT_EQ(mutes[size_t(i)]->tick2(), Fraction(4, 4));
    }
}

}  // namespace tst_ptbimport
