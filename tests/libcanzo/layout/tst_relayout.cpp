// Commands on a laid-out 64-measure piano score: the layout each command's
// incremental pass leaves equals a full layout of the score, and the lines
// it fills reach across the printable width.

#include <vector>

#include <gtest/gtest.h>

#include "notes/beam.h"
#include "notes/chord.h"
#include "edit/editdata.h"
#include "text/fingering.h"
#include "text/harmony.h"
#include "signatures/keysigevent.h"
#include "marks/layoutbreak.h"
#include "layoutscores.h"
#include "libcanzo/layout/layoutsnapshot.h"
#include "libcanzo/testelement.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/score.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "notes/stem.h"
#include "notes/stemslash.h"
#include "model/system.h"
#include "spanners/tie.h"
#include "marks/tremolobar.h"

namespace tst_relayout {

using namespace Cv;
using namespace CvTest;

class IncrementalLayout : public ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        CvBench::buildPianoScore(score.get(), 64);
        // four measures a line, five lines a page
        score->style().set(Sid::pagePrintableWidth, 7.0);
        score->style().set(Sid::pageWidth, 8.0);
        score->doLayout();
        ASSERT_EQ(LayoutSnapshot::of(score.get()).breaks(),
                  "1-4|5-8|9-12|13-16|17-20/21-24|25-28|29-32|33-36|37-40/41-44|45-48|49-52|53-56|57-60/61-64");
    }
    Measure* bar(int no) const { return score->crMeasure(no - 1); }
    // Bars first to last of the upper staff, as a click and a shift-click
    // select them.
    void selectBars(int first, int last)
    {
        score->deselectAll();
        score->select(bar(first), SelectType::RANGE, 0);
        score->select(bar(last), SelectType::RANGE, 0);
    }
    void run(const char* name)
    {
        EditData ed;
        score->cmd(name, ed);
    }
    double printableWidth() const { return score->styleD(Sid::pagePrintableWidth) * DPI; }
    // The first beam that holds chord-rests of two lines, in words; empty
    // when each beam lies on one line.
    std::string beamOverALineEnd() const
    {
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                for (int track = 0; track < score->ntracks(); ++track) {
                    Element* e = s->element(track);
                    const Beam* b = e && e->isChordRest() ? static_cast<ChordRest*>(e)->beam() : nullptr;
                    if (!b) {
                        continue;
                    }
                    for (const ChordRest* cr : b->elements()) {
                        if (cr->measure()->system() != m->system()) {
                            return "the beam of bar " + std::to_string(m->no() + 1) + " track "
                                   + std::to_string(track) + " holds a chord-rest of bar "
                                   + std::to_string(cr->measure()->no() + 1) + " on another line";
                        }
                    }
                }
            }
        }
        return std::string();
    }

    // Two beamed acciaccaturas before each chord of the lower staff in bars
    // first to last (one for each note of its chords).
    void acciaccaturas(int first, int last)
    {
        score->deselectAll();
        score->select(bar(first), SelectType::RANGE, 1);
        score->select(bar(last), SelectType::RANGE, 1);
        run("acciaccatura");
    }
    // The grace chords before the lower staff's chords of bar no, in order.
    static std::vector<Chord*> graces(Score* sc, int no)
    {
        std::vector<Chord*> l;
        for (Segment* s = sc->crMeasure(no - 1)->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            if (s->element(VOICES) && s->element(VOICES)->type() == ElementType::CHORD) {
                for (Chord* g : static_cast<Chord*>(s->element(VOICES))->graceNotesBefore()) {
                    l.push_back(g);
                }
            }
        }
        return l;
    }
    // "/" for a grace chord with a slash, "." without; "^" or "v" its stem.
    static std::string graceMarks(Score* sc, int no)
    {
        std::string r;
        for (const Chord* g : graces(sc, no)) {
            r += g->stemSlash() ? "/" : ".";
            r += g->up() ? "^" : "v";
        }
        return r;
    }
};

TEST_F(IncrementalLayout, BeamModesOnARangeLayOutAsAFullLayout)
{
    struct Case {
        const char* command;
        int first;
        int last;
    };
    // unbeamed, each eighth takes its own stem direction again
    const Case cases[] = {
        { "no-beam", 29, 29 },
        { "no-beam", 30, 30 },
        { "beam-start", 29, 29 },
        { "beam-start", 30, 31 },
        { "no-beam", 10, 17 },
        // one beam over eight measures, cut at each line end
        { "beam-mid", 29, 36 },
        { "beam-mid", 10, 17 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " on bars " + std::to_string(c.first) + "-" + std::to_string(c.last));
        SetUp();
        selectBars(c.first, c.last);
        run(c.command);
        EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    }
}

TEST_F(IncrementalLayout, ClefsAfterSeveralEditsLayOutAsAFullLayout)
{
    struct Step {
        const char* command;
        int bar;
    };
    const Step steps[] = {
        { "no-beam", 30 },   { "beam-start", 37 }, { "pad-note-16", 44 }, { "no-beam", 51 },
        { "beam-start", 58 }, { "pad-note-8", 35 }, { "clef-bass", 42 },   { "clef-violin", 49 },
        { "clef-bass", 12 },  { "clef-violin", 26 },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.command) + " on bar " + std::to_string(s.bar));
        selectBars(s.bar, s.bar);
        run(s.command);
        ASSERT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    }
}

TEST_F(IncrementalLayout, AMeasureThatMovesOnWithItsNoBreakPartnerLeavesAFullLine)
{
    // bar 5 does not fit the first line; bar 4, joined to it, goes along
    score->startCmd();
    bar(4)->undoSetBreak(true, LayoutBreak::NOBREAK);
    score->endCmd();
    const LayoutSnapshot snap = LayoutSnapshot::of(score.get());
    EXPECT_EQ(snap.breaks().substr(0, 8), "1-3|4-7|");
    const QList<System*>& systems = score->systems();
    ASSERT_GT(systems.size(), 2);
    for (int i = 0; i + 1 < systems.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(systems[i]->width(), printableWidth(), 0.01);
        const Measure* last = systems[i]->lastMeasure();
        EXPECT_NEAR(last->x() + last->width(), printableWidth(), 0.01);
    }
    EXPECT_EQ(snap.differenceFrom(LayoutSnapshot::ofFullLayout(score.get())), "");
}

TEST_F(IncrementalLayout, AcciaccaturasOnABeamKeepOneSlashWhenTheirBarIsLaidOutAgain)
{
    acciaccaturas(30, 33);
    ASSERT_EQ(graces(score.get(), 31).size(), 4u);
    ASSERT_NE(graces(score.get(), 31)[1]->beam(), nullptr);
    // the slash on the first chord of each grace beam only
    EXPECT_EQ(graceMarks(score.get(), 31), "/^.^/^.^");
    // an edit in the upper staff lays bar 31 out again
    selectBars(31, 31);
    run("add-staccato");
    EXPECT_EQ(graceMarks(score.get(), 31), "/^.^/^.^");
    std::unique_ptr<MasterScore> full(score->clone());
    full->doLayout();
    EXPECT_EQ(graceMarks(full.get(), 31), "/^.^/^.^");
    EXPECT_EQ(LayoutSnapshot::of(score.get()).differenceFrom(LayoutSnapshot::of(full.get())), "");
}

TEST_F(IncrementalLayout, AGraceChordTakenOffItsBeamTakesItsOwnStemAndSlash)
{
    acciaccaturas(30, 30);
    // the second grace chord before the bar's first chord points down; the
    // beam holds it up
    Chord* g = graces(score.get(), 30)[1];
    score->startCmd();
    g->undoChangeProperty(Pid::STEM_DIRECTION, QVariant::fromValue(Direction::DOWN));
    score->endCmd();
    ASSERT_EQ(graceMarks(score.get(), 30), "/^.^/^.^");
    score->select(g->upNote(), SelectType::SINGLE, 0);
    run("no-beam");
    EXPECT_EQ(g->beam(), nullptr);
    EXPECT_EQ(graceMarks(score.get(), 30), "/^/v/^.^");
    std::unique_ptr<MasterScore> full(score->clone());
    full->doLayout();
    EXPECT_EQ(graceMarks(full.get(), 30), "/^/v/^.^");
    EXPECT_EQ(LayoutSnapshot::of(score.get()).differenceFrom(LayoutSnapshot::of(full.get())), "");
}

// "^" or "v" for each chord of the beam, then "|" and the beam's own way.
static std::string beamWays(const Beam* b)
{
    std::string r;
    for (const ChordRest* cr : b->elements()) {
        r += cr->up() ? "^" : "v";
    }
    return r + "|" + (b->up() ? "^" : "v");
}

TEST_F(IncrementalLayout, AFlippedBeamTurnsItsStemsWhereverItStands)
{
    // the first beam of the upper staff in a bar: at a line's end, at a
    // page's start, inside a page and on the last page
    for (int no : { 8, 21, 30, 61 }) {
        SCOPED_TRACE("bar " + std::to_string(no));
        SetUp();
        Chord* c = static_cast<Chord*>(bar(no)->first(SegmentType::ChordRest)->element(0));
        Beam* b = c->beam();
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->elements().size(), 4u);
        const std::string before = beamWays(b);
        ASSERT_TRUE(before == "^^^^|^" || before == "vvvv|v") << before;
        const std::string flipped = before[0] == '^' ? "vvvv|v" : "^^^^|^";
        score->select(c->upNote(), SelectType::SINGLE, 0);
        run("flip");
        EXPECT_EQ(beamWays(b), flipped);
        EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
        score->undoRedo(true, nullptr);
        EXPECT_EQ(beamWays(b), before);
        EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
        score->undoRedo(false, nullptr);
        EXPECT_EQ(beamWays(b), flipped);
        EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    }
}

TEST_F(IncrementalLayout, FlippedGraceBeamsComeBackWithTheirGraceChords)
{
    acciaccaturas(30, 30);
    score->deselectAll();
    score->select(bar(30), SelectType::RANGE, 1);
    run("flip");
    const std::string flipped = graceMarks(score.get(), 30);
    ASSERT_EQ(flipped, "/v.v/v.v");
    // the grace chords taken out and put back, by undo and redo
    score->undoRedo(true, nullptr);
    score->undoRedo(true, nullptr);
    ASSERT_TRUE(graces(score.get(), 30).empty());
    score->undoRedo(false, nullptr);
    score->undoRedo(false, nullptr);
    EXPECT_EQ(graceMarks(score.get(), 30), flipped);
    for (const Chord* g : graces(score.get(), 30)) {
        ASSERT_NE(g->beam(), nullptr);
        EXPECT_EQ(g->beam()->getProperty(Pid::STEM_DIRECTION).value<Direction>(), Direction::DOWN);
    }
    std::unique_ptr<MasterScore> full(score->clone());
    full->doLayout();
    EXPECT_EQ(graceMarks(full.get(), 30), flipped);
}

// The boxes on the page of the stems of the lower staff's chords in bar no.
static std::vector<QRectF> stemBoxes(Score* sc, int no)
{
    std::vector<QRectF> l;
    for (Segment* s = sc->crMeasure(no - 1)->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        Element* e = s->element(VOICES);
        if (e && e->type() == ElementType::CHORD && static_cast<Chord*>(e)->stem()) {
            const Stem* st = static_cast<Chord*>(e)->stem();
            l.push_back(st->bbox().translated(st->pagePos()));
        }
    }
    return l;
}

static void expectSameBoxes(const std::vector<QRectF>& a, const std::vector<QRectF>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].top(), b[i].top(), 0.01) << i;
        EXPECT_NEAR(a[i].bottom(), b[i].bottom(), 0.01) << i;
        EXPECT_NEAR(a[i].left(), b[i].left(), 0.01) << i;
        EXPECT_NEAR(a[i].right(), b[i].right(), 0.01) << i;
    }
}

TEST_F(IncrementalLayout, AStemMeetsAMirroredHeadInTheFirstLayout)
{
    score->deselectAll();
    score->select(bar(30), SelectType::RANGE, 1);
    run("mirror-note");
    // a score read from its file: its first layout knows no earlier mirror
    std::unique_ptr<MasterScore> full(score->clone());
    full->doLayout();
    const std::vector<QRectF> first = stemBoxes(full.get(), 30);
    ASSERT_FALSE(first.empty());
    full->doLayout();
    expectSameBoxes(stemBoxes(full.get(), 30), first);
    expectSameBoxes(stemBoxes(score.get(), 30), first);
}

TEST_F(IncrementalLayout, ASystemBreakInsideABeamLaysOutAsAFullLayout)
{
    // one beam over the bars, then a line break in them: the line ends
    // earlier than before, and the bars after the break that stayed on the
    // old line leave the beam too (the break set on a note picked alone, a
    // list selection, or on a range of one bar)
    struct Case {
        int first;
        int last;
        int breakBar;
        bool range;
    };
    const Case cases[] = {
        { 29, 32, 30, false }, { 17, 20, 18, false }, { 21, 28, 22, true },
        { 13, 24, 14, false }, { 29, 36, 33, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("beam over bars " + std::to_string(c.first) + "-" + std::to_string(c.last) + ", break on bar "
                     + std::to_string(c.breakBar));
        SetUp();
        selectBars(c.first, c.last);
        run("beam-mid");
        ASSERT_EQ(beamOverALineEnd(), "");
        if (c.range) {
            selectBars(c.breakBar, c.breakBar);
        } else {
            score->deselectAll();
            Chord* chord = static_cast<Chord*>(bar(c.breakBar)->first(SegmentType::ChordRest)->element(0));
            score->select(chord->upNote(), SelectType::ADD, 0);
            ASSERT_FALSE(score->selection().isRange());
        }
        run("system-break");
        ASSERT_TRUE(bar(c.breakBar)->lineBreak());
        EXPECT_EQ(beamOverALineEnd(), "");
        EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    }
}

TEST_F(IncrementalLayout, ABeamStartingALineStaysApartWhenALineBeforeIsLaidOutAgain)
{
    // bar 9 alone on its line, one beam mode over bars 5-16: a beam for each
    // line. A note of bar 8 raised lays out the line before bar 9 again,
    // and bar 9 with it: bar 9 joins the beam of bar 8 and is cut off it at
    // the line end, but the beams starting the lines after it stay apart.
    selectBars(9, 9);
    run("system-break");
    ASSERT_EQ(LayoutSnapshot::of(score.get()).breaks().substr(0, 19), "1-4|5-8|9|10-13|14-");
    selectBars(5, 16);
    run("beam-mid");
    ASSERT_EQ(beamOverALineEnd(), "");
    for (const char* cmd : { "pitch-up", "pitch-down" }) {
        SCOPED_TRACE(cmd);
        score->deselectAll();
        score->select(static_cast<Chord*>(bar(8)->first(SegmentType::ChordRest)->element(0))->upNote(),
                      SelectType::SINGLE, 0);
        run(cmd);
        ASSERT_EQ(LayoutSnapshot::of(score.get()).breaks().substr(0, 19), "1-4|5-8|9|10-13|14-");
        EXPECT_EQ(beamOverALineEnd(), "");
        EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    }
}

TEST_F(IncrementalLayout, AFirstSystemThatShrinksGoesBackToThePageBefore)
{
    // notes raised in the second bar of page 1's last line make the line too
    // tall for the page; lowered again (or undone), from that bar on, the
    // line fits on page 1 again
    const std::string fivePages = "1-4|5-8|9-12|13-16|17-20/21-24";
    const std::string pageOneOfFour = "1-4|5-8|9-12|13-16/17-20|";
    for (bool undo : { false, true }) {
        SCOPED_TRACE(undo ? "undone" : "lowered");
        SetUp();
        // little room below the last line of a page
        score->style().set(Sid::pageHeight, score->styleD(Sid::pageHeight) - 0.5);
        score->doLayout();
        ASSERT_EQ(LayoutSnapshot::of(score.get()).breaks().substr(0, fivePages.size()), fivePages);
        selectBars(18, 18);
        int raised = 0;
        while (raised < 4
               && LayoutSnapshot::of(score.get()).breaks().substr(0, pageOneOfFour.size()) != pageOneOfFour) {
            run("pitch-up-octave");
            ++raised;
        }
        ASSERT_EQ(LayoutSnapshot::of(score.get()).breaks().substr(0, pageOneOfFour.size()), pageOneOfFour);
        ASSERT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
        for (int i = 0; i < raised; ++i) {
            if (undo) {
                score->undoRedo(true, nullptr);
            } else {
                selectBars(18, 18);
                run("pitch-down-octave");
            }
        }
        EXPECT_EQ(LayoutSnapshot::of(score.get()).breaks().substr(0, fivePages.size()), fivePages);
        EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    }
}

TEST_F(IncrementalLayout, ANoteTiedFromATransposedBarShowsItsSignOnALaterLine)
{
    // bar 6's last eighth, an F sharp, tied over the rests of bars 7-14 to
    // the F sharp that opens bar 15 (two lines on), which shows no sign
    selectBars(7, 14);
    run("delete");
    Chord* last = static_cast<Chord*>(bar(6)->last()->prev(SegmentType::ChordRest)->element(0));
    ASSERT_EQ(last->upNote()->pitch(), 66);
    score->select(last->upNote(), SelectType::SINGLE, 0);
    score->cmdAddTie();
    const Chord* first = static_cast<Chord*>(bar(15)->first(SegmentType::ChordRest)->element(0));
    ASSERT_EQ(first->type(), ElementType::CHORD);
    const Note* tied = first->upNote();
    ASSERT_NE(tied->tieBack(), nullptr);
    ASSERT_EQ(tied->tieBack()->startNote(), last->upNote());
    ASSERT_EQ(tied->accidental(), nullptr);
    ASSERT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    // bar 6 raised a semitone: the tie now comes from a G, so the F sharp
    // at its end shows its sharp, on a line the command did not touch
    selectBars(6, 6);
    run("transpose-up");
    ASSERT_EQ(last->upNote()->pitch(), 67);
    EXPECT_NE(tied->accidental(), nullptr);
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    score->undoRedo(true, nullptr);
    EXPECT_EQ(tied->accidental(), nullptr);
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    score->undoRedo(false, nullptr);
    EXPECT_NE(tied->accidental(), nullptr);
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
}

TEST_F(IncrementalLayout, ALineStartRidOfACourtesyKeyGoesBackToTheLineBefore)
{
    auto breaks = [this]() { return LayoutSnapshot::of(score.get()).breaks(); };
    auto setWidth = [this](double w) {
        score->style().set(Sid::pagePrintableWidth, w);
        score->style().set(Sid::pageWidth, w + 1.0);
        score->doLayout();
    };
    // the narrowest page (in steps of 0.01 inch) whose first line holds
    // more than bars 1-4
    double narrow = 7.0;
    double wide = 10.0;
    setWidth(wide);
    ASSERT_NE(breaks().substr(0, 4), "1-4|");
    while (wide - narrow > 0.01) {
        const double w = (narrow + wide) / 2;
        setWidth(w);
        (breaks().substr(0, 4) == "1-4|" ? narrow : wide) = w;
    }
    setWidth(wide + 0.01);
    ASSERT_EQ(breaks().substr(0, 4), "1-5|");

    // six flats from bar 6 on: bar 5 at the line's end would carry them as
    // a courtesy key, and no longer fits there
    score->startCmd();
    KeySigEvent flats;
    flats.setKey(Key::G_B);
    for (Staff* st : score->staves()) {
        score->undoChangeKeySig(st, bar(6)->tick(), flats);
    }
    score->endCmd();
    ASSERT_EQ(breaks().substr(0, 6), "1-4|5-");
    ASSERT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    // the key change undone from bar 6 on: bar 5, the first of its line,
    // goes back to the line before
    score->undoRedo(true, nullptr);
    EXPECT_EQ(breaks().substr(0, 4), "1-5|");
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    score->undoRedo(false, nullptr);
    EXPECT_EQ(breaks().substr(0, 6), "1-4|5-");
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
}

TEST_F(IncrementalLayout, AChordSymbolOverALongNoteTakesItsRoomInTheFirstLayout)
{
    // a long chord symbol on the fourth eighth of bar 30, just before the
    // one on beat 3
    Segment* s = bar(30)->findSegmentR(SegmentType::ChordRest, Fraction(3, 8));
    ASSERT_NE(s, nullptr);
    score->startCmd();
    Harmony* h = new Harmony(score.get());
    h->setTrack(0);
    h->setParent(s);
    h->setHarmony("G7sus4");
    score->undoAddElement(h);
    score->endCmd();
    ASSERT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    // the bar's first eighth made a half note: the chord symbol stays on
    // its beat, where no chord stands now, and keeps its room before the
    // next one in the layout of the file read back as in this one
    Chord* c = static_cast<Chord*>(bar(30)->first(SegmentType::ChordRest)->element(0));
    score->select(c->upNote(), SelectType::SINGLE, 0);
    run("pad-note-2");
    ASSERT_EQ(h->parent(), s);
    ASSERT_EQ(s->element(0), nullptr);
    EXPECT_GE(s->width(), h->bbox().width());
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    // a full layout gives the layout the next one keeps
    std::unique_ptr<MasterScore> full(score->clone());
    full->doLayout();
    const LayoutSnapshot first = LayoutSnapshot::of(full.get());
    full->doLayout();
    EXPECT_EQ(LayoutSnapshot::of(full.get()).differenceFrom(first), "");
}

// The x of the chord-rest segments of bar no, and where the bar lies.
static std::vector<double> segmentXs(const Score* sc, int no)
{
    const Measure* m = sc->crMeasure(no - 1);
    std::vector<double> l { m->pagePos().x(), m->width() };
    for (const Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        l.push_back(s->x());
    }
    return l;
}

static void expectSameXs(const std::vector<double>& a, const std::vector<double>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i], b[i], 0.01) << i;
    }
}

TEST_F(IncrementalLayout, ChordFingeringsTakeTheirRoomInTheFirstLayout)
{
    // a fingering wider than an eighth's room on each chord of bar 30: a
    // score read from its file spaces them in its first layout as the
    // next layout does
    for (Segment* s = bar(30)->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        Fingering* f = new Fingering(score.get());
        f->setXmlText("1-2-3-4");
        ASSERT_EQ(f->layoutType(), ElementType::CHORD);
        static_cast<Chord*>(s->element(0))->upNote()->add(f);
    }
    std::unique_ptr<MasterScore> full(score->clone());
    full->doLayout();
    const std::vector<double> first = segmentXs(full.get(), 30);
    const LayoutSnapshot snap = LayoutSnapshot::of(full.get());
    // the boxes of neighbouring fingerings stay apart
    std::vector<QRectF> boxes;
    for (Segment* s = full->crMeasure(29)->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        for (const Element* e : static_cast<Chord*>(s->element(0))->upNote()->el()) {
            if (e->type() == ElementType::FINGERING) {
                boxes.push_back(e->pageBoundingRect());
            }
        }
    }
    ASSERT_EQ(boxes.size(), 8u);
    for (size_t i = 1; i < boxes.size(); ++i) {
        EXPECT_LE(boxes[i - 1].right(), boxes[i].left()) << i;
    }
    full->doLayout();
    expectSameXs(segmentXs(full.get(), 30), first);
    EXPECT_EQ(LayoutSnapshot::of(full.get()).differenceFrom(snap), "");
}

TEST_F(IncrementalLayout, ASlurClearsATremoloBarInTheFirstLayout)
{
    // a slur over bar 30 of the upper staff, a tremolo bar dipping into
    // the staff under it on the fifth eighth
    Segment* from = bar(30)->first(SegmentType::ChordRest);
    Segment* to = bar(30)->last()->prev(SegmentType::ChordRest);
    Segment* mid = bar(30)->findSegmentR(SegmentType::ChordRest, Fraction(4, 8));
    ASSERT_NE(mid, nullptr);
    Slur* slur = new Slur(score.get());
    slur->setTrack(0);
    slur->setTrack2(0);
    slur->setTick(from->tick());
    slur->setTick2(to->tick());
    slur->setStartElement(from->element(0));
    slur->setEndElement(to->element(0));
    slur->setSlurDirection(Direction::UP);
    score->addElement(slur);
    TremoloBar* t = new TremoloBar(score.get());
    t->setTrack(0);
    t->setPoints({ PitchValue(0, 0), PitchValue(30, -200), PitchValue(60, 0) });
    mid->add(t);

    // a score read from its file: its first layout places the slur as the next one
    std::unique_ptr<MasterScore> full(score->clone());
    full->doLayout();
    const Segment* copyMid = full->crMeasure(29)->findSegmentR(SegmentType::ChordRest, Fraction(4, 8));
    const TremoloBar* copyBar = nullptr;
    for (const Element* e : copyMid->annotations()) {
        if (e->type() == ElementType::TREMOLO_BAR) {
            copyBar = static_cast<const TremoloBar*>(e);
        }
    }
    ASSERT_NE(copyBar, nullptr);
    const Spanner* copySlur = nullptr;
    for (const auto& i : full->spannerMap()) {
        if (i.second->type() == ElementType::SLUR) {
            copySlur = i.second;
        }
    }
    ASSERT_NE(copySlur, nullptr);
    ASSERT_EQ(copySlur->spannerSegments().size(), 1u);
    const SpannerSegment* ss = copySlur->frontSegment();
    const QRectF first = ss->pageBoundingRect();
    EXPECT_FALSE(ss->shape().translated(ss->pagePos()).intersects(copyBar->shape().translated(copyBar->pagePos())))
        << "the slur passes over the tremolo bar";
    full->doLayout();
    ASSERT_EQ(copySlur->frontSegment(), ss);
    const QRectF second = ss->pageBoundingRect();
    EXPECT_NEAR(second.top(), first.top(), 0.01);
    EXPECT_NEAR(second.bottom(), first.bottom(), 0.01);
    EXPECT_NEAR(second.left(), first.left(), 0.01);
    EXPECT_NEAR(second.right(), first.right(), 0.01);
}

TEST_F(IncrementalLayout, GraceNotesAfterAHiddenSecondVoiceMakeNoVoiceOfTheirBar)
{
    // bar 30 of the lower staff moved to the second voice and hidden, the
    // rests left in the first voice too: the bar counts no second voice
    score->deselectAll();
    score->select(bar(30), SelectType::RANGE, 1);
    run("voice-x12");
    run("toggle-visible");
    Chord* c = static_cast<Chord*>(bar(30)->first(SegmentType::ChordRest)->element(VOICES + 1));
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->type(), ElementType::CHORD);
    ASSERT_FALSE(c->upNote()->visible());
    ASSERT_FALSE(bar(30)->hasVoices(1));
    // two beamed grace notes after the hidden chord: shown, but no voice
    // of the bar, so their beam turns up as in the file read back
    for (int i = 0; i < 2; ++i) {
        score->select(c->upNote(), SelectType::SINGLE, 0);
        run("grace8after");
    }
    ASSERT_EQ(c->graceNotes().size(), 2u);
    ASSERT_NE(c->graceNotes().front()->beam(), nullptr);
    EXPECT_FALSE(bar(30)->hasVoices(1));
    std::unique_ptr<MasterScore> full(score->clone());
    full->doLayout();
    const Chord* copy = static_cast<Chord*>(full->crMeasure(29)->first(SegmentType::ChordRest)->element(VOICES + 1));
    ASSERT_EQ(copy->graceNotes().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(c->graceNotes()[i]->up()) << i;
        EXPECT_EQ(c->graceNotes()[i]->up(), copy->graceNotes()[i]->up()) << i;
    }
    EXPECT_EQ(LayoutSnapshot::of(score.get()).differenceFrom(LayoutSnapshot::of(full.get())), "");
}

}  // namespace tst_relayout
