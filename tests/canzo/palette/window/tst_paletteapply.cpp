// Applying palette elements to the selection of a laid-out score through the
// window's view: one undo step each, checked in the score saved and reopened.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "marks/articulation.h"
#include "spanners/volta.h"
#include "spanners/slur.h"
#include "spanners/pedal.h"
#include "model/measure.h"
#include "model/system.h"
#include "model/page.h"
#include "notes/note.h"
#include "signatures/keysig.h"
#include "spanners/glissando.h"
#include "notes/accidental.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "spanners/hairpin.h"
#include "marks/icon.h"
#include "symbols/fsymbol.h"
#include "text/instrumentchange.h"
#include "text/lyrics.h"
#include "modalscript.h"
#include "instruments/selectinstrument.h"
#include "playback/drumtools.h"
#include "edit/inputstate.h"
#include "notes/rest.h"
#include "palette/palettetreemodel.h"
#include "palette/palette.h"
#include "edit/selection.h"
#include "model/staff.h"
#include "undo/undo.h"
#include "canzo/scoreview/viewroad.h"

namespace tst_paletteapply {

using namespace Cv;
using namespace CvTest;

// Fixture for tests that share one pattern: select, apply an element, read the result from the
// saved and reopened score, then call expectOneStepUndone(). The two fields are the baseline for
// that last call, so a test that opens another score has to take both again.
class PaletteApply : public ViewRoad
{
protected:
    void SetUp() override
    {
        ViewRoad::SetUp();
        ASSERT_TRUE(open(LongScore()));
        before = writtenScore(score);
        steps = score->undoStack()->doneCount();
    }
    // Works on the live score and on a reopened one alike. The pointers still belong to the score
    // passed in, and they come in the order of its spanner map, so a caller that needs a fixed
    // order sorts what it reads from them.
    static std::vector<Spanner*> spanners(Score* s, ElementType type)
    {
        std::vector<Spanner*> l;
        for (const auto& p : s->spannerMap()) {
            if (p.second->type() == type) {
                l.push_back(p.second);
            }
        }
        return l;
    }
    // One undo step was added, and undoing it gives back the file as it was.
    void expectOneStepUndone()
    {
        // The count is read before the undo. The undo then goes through the view, and comparing
        // the whole written score catches anything left behind, not just the element applied.
        EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
        view->startUndoRedo(true);
        EXPECT_EQ(writtenScore(score), before);
    }

    // The score as written before the element is applied. It stays valid through a test with
    // several rounds, because each round ends with an undo that is checked against it.
    QByteArray before;
    // Number of undo steps done before the element is applied. Tests with several rounds read it
    // again after each undo.
    int steps = 0;
};

TEST_F(PaletteApply, EmptySelectionAppliesNothing)
{
    // Without a selection both a real element and a null pointer must be refused with false, and
    // refusing must not leave an empty undo step either.
    score->deselectAll();
    Hairpin hairpin(score);
    EXPECT_FALSE(Palette::applyPaletteElement(&hairpin, Qt::NoModifier));
    EXPECT_FALSE(Palette::applyPaletteElement(nullptr, Qt::NoModifier));
    EXPECT_EQ(score->undoStack()->doneCount(), steps);
    EXPECT_EQ(writtenScore(score), before);
}

TEST_F(PaletteApply, HairpinOnTwoNotesOfAStaffIsOneHairpinBetweenThem)
{
    // SINGLE starts a new selection and ADD extends it, which gives a list of two notes rather
    // than a range. Beats count from 0 and measures from 1.
    score->select(note(20, 1), SelectType::SINGLE, 0);
    score->select(note(21, 2), SelectType::ADD, 0);
    Hairpin hairpin(score);
    hairpin.setHairpinType(HairpinType::DECRESC_HAIRPIN);
    ASSERT_TRUE(Palette::applyPaletteElement(&hairpin, Qt::NoModifier));

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    const std::vector<Spanner*> hairpins = spanners(back, ElementType::HAIRPIN);
    ASSERT_EQ(hairpins.size(), 1u);
    // The chords are looked up in the reopened score too, so both sides of the comparison come
    // from the saved file.
    EXPECT_EQ(hairpins[0]->tick(), chord(20, 1, 0, back)->tick());
    // The hairpin ends where the last selected chord starts, not where that chord ends.
    EXPECT_EQ(hairpins[0]->tick2(), chord(21, 2, 0, back)->tick());
    // The cast holds because spanners() has already filtered by this type.
    EXPECT_EQ(static_cast<Hairpin*>(hairpins[0])->hairpinType(), HairpinType::DECRESC_HAIRPIN);
    EXPECT_EQ(hairpins[0]->track(), 0);
    expectOneStepUndone();
    // The reopened score is a separate one, so the undo shows in the live score.
    EXPECT_TRUE(spanners(score, ElementType::HAIRPIN).empty());
}

TEST_F(PaletteApply, ArticulationOnARangeGoesToEveryChordOnce)
{
    selectRange(30, 31, 0, 1);
    // The end staff is exclusive: a range over staves 0 and 1 ends at 2.
    ASSERT_EQ(score->selection().staffEnd(), 2);
    Articulation staccato(score);
    staccato.setSymId(SymId::articStaccatoAbove);
    ASSERT_TRUE(Palette::applyPaletteElement(&staccato, Qt::NoModifier));

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    // Measures 29 and 32 lie just outside the range and catch an element that spills over either
    // edge.
    for (int m : { 29, 30, 31, 32 }) {
        for (int b = 0; b < 4; ++b) {
            for (int staff : { 0, 1 }) {
                const Chord* c = chord(m, b, staff, back);
                // A place with no chord on that beat gives null and has nothing to check.
                if (!c) {
                    continue;
                }
                const bool inside = m == 30 || m == 31;
                // The exact size matters: a second copy on the same chord fails just as a missing
                // one does.
                EXPECT_EQ(c->articulations().size(), inside ? 1u : 0u) << m << " " << b << " " << staff;
            }
        }
    }
    expectOneStepUndone();
}

// A staccato on every chord of a whole page of a long score: one copy on
// each chord of the page's measures and none elsewhere, in one undo step.
TEST_F(PaletteApply, StaccatoOnEveryChordOfAPageIsOneStep)
{
    LongScore spec;
    spec.measures = 160;
    // This score takes the place of the one opened in SetUp(), so both baseline values are taken
    // again below.
    ASSERT_TRUE(open(spec, "pages.cvcx"));
    // With three pages or more, the page at index 1 has a page before it and one after it, which
    // the check of neighbouring measures needs.
    ASSERT_GE(score->npages(), 3);
    before = writtenScore(score);
    steps = score->undoStack()->doneCount();
    const Page* page = score->pages().at(1);
    // no() counts measures from 0 while the helpers count from 1, so the first measure of the
    // score, no() 0, is measure 1 here.
    const int first = page->systems().front()->firstMeasure()->no() + 1;
    const int last = page->systems().back()->lastMeasure()->no() + 1;
    // The page must hold at least ten measures: with first at 41, last has to be 50 or more.
    ASSERT_GT(last, first + 8);
    selectRange(first, last, 0, 1);
    Articulation staccato(score);
    staccato.setSymId(SymId::articStaccatoAbove);
    ASSERT_TRUE(Palette::applyPaletteElement(&staccato, Qt::NoModifier));

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    int marked = 0;
    // Two measures on either side of the page are looked at as well, and must have no staccato.
    for (int m = first - 2; m <= last + 2; ++m) {
        for (int b = 0; b < 4; ++b) {
            for (int staff : { 0, 1 }) {
                const Chord* c = chord(m, b, staff, back);
                if (!c) {
                    continue;
                }
                const bool inside = m >= first && m <= last;
                // An assertion rather than an expectation, because front() below needs a list that
                // is not empty, and one wrong chord is enough to end a long loop.
                ASSERT_EQ(c->articulations().size(), inside ? 1u : 0u) << m << " " << b << " " << staff;
                if (inside) {
                    // placed above or below the chord as its stem decides
                    const SymId id = c->articulations().front()->symId();
                    EXPECT_TRUE(id == SymId::articStaccatoAbove || id == SymId::articStaccatoBelow) << m << " " << b;
                    ++marked;
                }
            }
        }
    }
    // Keeps the loop from passing by skipping places without a chord. For measures 41 to 50 it
    // asks for more than 36 marked chords, out of at most 80 places on two staves.
    EXPECT_GT(marked, 4 * (last - first));
    expectOneStepUndone();
}

TEST_F(PaletteApply, ClefInsideAMeasurePutsTheOldClefBackAfterTheRange)
{
    score->deselectAll();
    // Two RANGE selections make one range: from beat 2 of measure 10 on the upper staff to beat 1
    // of measure 11 on the lower, covering both staves between these points.
    score->select(chord(10, 2, 0), SelectType::RANGE, 0);
    score->select(chord(11, 1, 1), SelectType::RANGE, 1);
    ASSERT_TRUE(score->selection().isRange());
    // Read before the clef is applied, and per staff, since each staff must get its own old clef
    // back and the two may differ.
    const ClefType old0 = score->staff(0)->clef(chord(10, 0, 0)->tick());
    const ClefType old1 = score->staff(1)->clef(chord(10, 0, 1)->tick());
    Clef alto(score);
    alto.setClefType(ClefType::C3);
    ASSERT_TRUE(Palette::applyPaletteElement(&alto, Qt::NoModifier));

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    for (int staff : { 0, 1 }) {
        const ClefType old = staff == 0 ? old0 : old1;
        // Five places per staff trace the change: beat 1 of measure 10 is just before the range,
        // beat 2 is its start, beat 1 of measure 11 is its last chord, beat 2 is the first place
        // after it, and measure 30 shows that the old clef goes on from there.
        EXPECT_EQ(back->staff(staff)->clef(chord(10, 1, staff, back)->tick()), old);
        EXPECT_EQ(back->staff(staff)->clef(chord(10, 2, staff, back)->tick()), ClefType::C3);
        EXPECT_EQ(back->staff(staff)->clef(chord(11, 1, staff, back)->tick()), ClefType::C3);
        EXPECT_EQ(back->staff(staff)->clef(chord(11, 2, staff, back)->tick()), old);
        EXPECT_EQ(back->staff(staff)->clef(chord(30, 0, staff, back)->tick()), old);
    }
    // The new clefs and the restored ones on both staves together count as one step.
    expectOneStepUndone();
}

// Lines applied to notes of a list: where they start and end, and how many.
TEST_F(PaletteApply, LinesOnListsOfNotes)
{
    // One row of the table. The three functions run when the loop reaches the row, so they see the
    // score after the previous row has been undone.
    struct Case {
        const char* what;
        std::function<void()> select;
        std::function<Element*()> make;
        ElementType type;
        // tick and tick2 of each line expected, in time then staff order
        std::function<std::vector<std::pair<Fraction, Fraction>>()> expected;
    };
    const Case cases[] = {
        { "hairpin on one note runs to the bar line",
          [this]() { score->select(note(25, 1), SelectType::SINGLE, 0); },
          [this]() -> Element* { return new Hairpin(score); }, ElementType::HAIRPIN,
          [this]() { return std::vector<std::pair<Fraction, Fraction>>{ { chord(25, 1)->tick(), measure(25)->endTick() } }; } },
        { "hairpin on notes of two staves goes to each",
          [this]() {
              // One note on each staff at the same beat: with no second note on a staff to end at,
              // this is two hairpins and not one between the notes.
              score->select(note(22, 1, 0), SelectType::SINGLE, 0);
              score->select(note(22, 1, 1), SelectType::ADD, 0);
          },
          [this]() -> Element* { return new Hairpin(score); }, ElementType::HAIRPIN,
          [this]() {
              // The two lines start together, one per staff. Their zero ends tell the loop to
              // compare the starts alone.
              const Fraction t = chord(22, 1)->tick();
              return std::vector<std::pair<Fraction, Fraction>>{ { t, Fraction() }, { t, Fraction() } };
          } },
        { "pedal ends at the segment after the second chord",
          [this]() {
              // The same kind of selection as for a hairpin, but the pedal lasts through the
              // second chord: notes on beats 1 and 2 give an end at beat 3.
              score->select(note(20, 1), SelectType::SINGLE, 0);
              score->select(note(20, 2), SelectType::ADD, 0);
          },
          [this]() -> Element* { return new Pedal(score); }, ElementType::PEDAL,
          [this]() { return std::vector<std::pair<Fraction, Fraction>>{ { chord(20, 1)->tick(), chord(20, 3)->tick() } }; } },
        { "slur over two staves is one slur",
          [this]() {
              // Unlike the hairpin above, a slur may join notes of different staves, so one entry
              // is expected, ending at the start of the second chord.
              score->select(note(18, 1, 0), SelectType::SINGLE, 0);
              score->select(note(18, 2, 1), SelectType::ADD, 0);
          },
          [this]() -> Element* { return new Slur(score); }, ElementType::SLUR,
          [this]() { return std::vector<std::pair<Fraction, Fraction>>{ { chord(18, 1)->tick(), chord(18, 2)->tick() } }; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        score->deselectAll();
        c.select();
        // The test owns the element made here and it is destroyed at the end of the round. Palette
        // gets a plain pointer to it.
        std::unique_ptr<Element> e(c.make());
        ASSERT_TRUE(Palette::applyPaletteElement(e.get(), Qt::NoModifier));
        MasterScore* back = reopen();
        ASSERT_NE(back, nullptr);
        std::vector<std::pair<Fraction, Fraction>> seen;
        const std::vector<std::pair<Fraction, Fraction>> expected = c.expected();
        for (Spanner* sp : spanners(back, c.type)) {
            // a zero end in the table leaves the end unchecked
            seen.emplace_back(sp->tick(), expected.front().second.isZero() ? Fraction() : sp->tick2());
        }
        // Pairs compare by start and then by end, which gives the time order the table is written
        // in whatever order the spanner map has.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, expected);
        expectOneStepUndone();
        // Counted again after the undo for the next round. The saved bytes need no refresh, as the
        // undo has just been checked against them.
        steps = score->undoStack()->doneCount();
    }
}

// A glissando goes to each note of a list, never from one to the other.
TEST_F(PaletteApply, GlissandoGoesToEachNote)
{
    // The two notes are in different measures, so a line joining them could not be taken for one
    // that goes to the next chord.
    score->select(note(26, 0), SelectType::SINGLE, 0);
    score->select(note(27, 2), SelectType::ADD, 0);
    Glissando gliss(score);
    ASSERT_TRUE(Palette::applyPaletteElement(&gliss, Qt::NoModifier));
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    int count = 0;
    for (const auto& [m, b] : { std::make_pair(26, 0), std::make_pair(27, 2) }) {
        const Note* n = chord(m, b, 0, back)->upNote();
        // Glissandos are read from the note they start on, not through spanners().
        for (const Spanner* sp : n->spannerFor()) {
            if (sp->type() == ElementType::GLISSANDO) {
                ++count;
                // to the next chord, not to the other selected note
                EXPECT_EQ(static_cast<const Note*>(sp->endElement())->chord(), chord(m, b + 1, 0, back)) << m;
            }
        }
    }
    // The check inside the loop does not run for a note without a glissando, so the total is what
    // shows that both notes got one.
    EXPECT_EQ(count, 2);
    expectOneStepUndone();
}

// A key signature over a range ending inside its second measure puts the
// old key back at the third; one ending in its first measure does not.
TEST_F(PaletteApply, KeySignatureOverARangeRestoresTheOldKeyAfterTwoMeasures)
{
    // Taken before anything is applied, as the key that has to come back after the range.
    const Key old = score->staff(0)->keySigEvent(measure(5)->tick()).key();
    KeySig d(score);
    d.setKey(Key::D);
    score->deselectAll();
    // From the start of measure 5 into measure 6. The range ends inside measure 6, yet the new key
    // holds for that whole measure and the old one returns at measure 7.
    score->select(chord(5, 0), SelectType::RANGE, 0);
    score->select(chord(6, 2), SelectType::RANGE, 0);
    ASSERT_TRUE(Palette::applyPaletteElement(&d, Qt::NoModifier));
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->staff(0)->keySigEvent(measure(5, back)->tick()).key(), Key::D);
    EXPECT_EQ(back->staff(0)->keySigEvent(measure(6, back)->tick()).key(), Key::D);
    EXPECT_EQ(back->staff(0)->keySigEvent(measure(7, back)->tick()).key(), old);
    expectOneStepUndone();

    // The second part starts from the undone score and applies the same key signature object
    // again.
    steps = score->undoStack()->doneCount();
    score->deselectAll();
    // This range stays within measure 8, so no old key is put back: D is still in force in measure
    // 9 and as far on as measure 30.
    score->select(chord(8, 0), SelectType::RANGE, 0);
    score->select(chord(8, 2), SelectType::RANGE, 0);
    ASSERT_TRUE(Palette::applyPaletteElement(&d, Qt::NoModifier));
    EXPECT_EQ(score->staff(0)->keySigEvent(measure(9)->tick()).key(), Key::D);
    EXPECT_EQ(score->staff(0)->keySigEvent(measure(30)->tick()).key(), Key::D);
    expectOneStepUndone();
}

// A volta over a range of both staves is one volta on the top staff; with
// Control held, one per staff.
TEST_F(PaletteApply, VoltaOnceOrPerStaffWithControl)
{
    // The modifiers are converted to the flags type that applyPaletteElement() is given, and the
    // counts are unsigned so that they compare with size() without a sign mismatch.
    for (const auto& [mods, count] : { std::make_pair(Qt::KeyboardModifiers(Qt::NoModifier), 1u),
                                       std::make_pair(Qt::KeyboardModifiers(Qt::ControlModifier), 2u) }) {
        selectRange(30, 31, 0, 1);
        Volta volta(score);
        ASSERT_TRUE(Palette::applyPaletteElement(&volta, mods));
        MasterScore* back = reopen();
        ASSERT_NE(back, nullptr);
        const std::vector<Spanner*> voltas = spanners(back, ElementType::VOLTA);
        ASSERT_EQ(voltas.size(), count);
        for (const Spanner* v : voltas) {
            // With or without Control a volta covers whole measures, from the start of the first
            // selected one to the end of the last.
            EXPECT_EQ(v->tick(), measure(30)->tick());
            EXPECT_EQ(v->tick2(), measure(31)->endTick());
        }
        EXPECT_EQ(voltas.front()->track(), 0);
        expectOneStepUndone();
        steps = score->undoStack()->doneCount();
    }
}

// One note selected on the lower staff: a volta goes over the top staff,
// from the note to its measure's end, unless Control asks for the note's
// staff; a hairpin stays with the note.
TEST_F(PaletteApply, VoltaFromALowerStaffNoteOnTheTopStaff)
{
    // Tracks run four to a staff, so 0 is the first voice of the top staff and 4 the first voice
    // of the staff below it.
    const struct {
        ElementType type;
        Qt::KeyboardModifiers mods;
        int track;
    } cases[] = {
        { ElementType::VOLTA, Qt::NoModifier, 0 },
        { ElementType::VOLTA, Qt::ControlModifier, 4 },
        { ElementType::HAIRPIN, Qt::NoModifier, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mods));
        score->select(note(12, 1, 1), SelectType::SINGLE, 0);
        Volta volta(score);
        Hairpin hairpin(score);
        // The cast gives the conditional a type: pointers to Volta and Hairpin have no common type
        // until one of them is an Element pointer.
        Element* element = c.type == ElementType::VOLTA ? static_cast<Element*>(&volta) : &hairpin;
        ASSERT_TRUE(Palette::applyPaletteElement(element, c.mods));
        MasterScore* back = reopen();
        ASSERT_NE(back, nullptr);
        const std::vector<Spanner*> lines = spanners(back, c.type);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->track(), c.track);
        // The start comes from the selected note on the lower staff, even in the case where the
        // volta is placed on the top staff.
        EXPECT_EQ(lines[0]->tick(), chord(12, 1, 1, back)->tick());
        EXPECT_EQ(lines[0]->tick2(), measure(12, back)->endTick());
        expectOneStepUndone();
        steps = score->undoStack()->doneCount();
    }
}

// An accidental applied to a range reaches every note in it.
TEST_F(PaletteApply, AccidentalReachesEveryNoteOfARange)
{
    // Gives -1 where there is no chord, 0 for a top note without a sharp sign and 1 for one that
    // has it. The other notes of a chord are not looked at.
    auto sharpAt = [this](int m, int b, int staff, Score* s) {
        const Chord* c = chord(m, b, staff, s);
        const Accidental* a = c ? c->upNote()->accidental() : nullptr;
        return c ? int(a && a->accidentalType() == AccidentalType::SHARP) : -1;
    };
    // State of each place before the change, for the range and for one measure on either side, so
    // that places outside can be held to what they were.
    std::map<std::tuple<int, int, int>, int> was;
    for (int m : { 11, 12, 13, 14 }) {
        for (int b = 0; b < 4; ++b) {
            for (int staff : { 0, 1 }) {
                was[{ m, b, staff }] = sharpAt(m, b, staff, score);
            }
        }
    }
    selectRange(12, 13, 0, 1);
    Accidental sharp(score);
    sharp.setAccidentalType(AccidentalType::SHARP);
    ASSERT_TRUE(Palette::applyPaletteElement(&sharp, Qt::NoModifier));
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    int changed = 0;
    // Inside this loop the name before is the old state of one place and hides the fixture's saved
    // bytes. expectOneStepUndone() after the loop still uses the field.
    for (const auto& [at, before] : was) {
        const auto [m, b, staff] = at;
        if (before < 0) {
            continue;
        }
        const bool inside = m == 12 || m == 13;
        const int now = sharpAt(m, b, staff, back);
        // Inside the range a sharp must be there, whatever was before. Outside it a place that had
        // a sharp must keep it, and one without must not gain it.
        EXPECT_EQ(now, inside ? 1 : before) << m << " " << b << " " << staff;
        changed += now != before;
    }
    // If all the notes had been sharp already, the comparisons above would pass without any
    // change. At least five places must really have gained a sharp.
    EXPECT_GE(changed, 5) << "the range held notes without a sharp";
    expectOneStepUndone();
}

// Beam cells show the beam mode of the selection, and none for mixed modes.
TEST_F(PaletteApply, BeamCellsFollowTheSelectionsBeamMode)
{
    // The model is built over a small tree of its own, with one beam panel of two cells, so the
    // window's palettes play no part.
    auto tree = std::make_unique<PaletteTree>();
    auto beams = new PalettePanel(PalettePanel::Type::Beam);
    for (int type : { 8, 13 }) {
        auto icon = new Icon(score);
        icon->setIconType(type);
        beams->append(icon, QString::number(type));
    }
    tree->append(beams);
    // The tree is moved into the model, so the local pointer is empty from here on.
    PaletteTreeModel model(std::move(tree));
    // Reads both cells afresh at each call. They are children of the panel in row 0, in the order
    // they were appended: type 8 first, then 13.
    const auto active = [&model]() {
        const QModelIndex p = model.index(0, 0);
        return std::vector<bool> { model.data(model.index(0, 0, p), PaletteTreeModel::CellActiveRole).toBool(),
                                   model.data(model.index(1, 0, p), PaletteTreeModel::CellActiveRole).toBool() };
    };
    // The modes are set straight on the chords, and the test then calls updateCellsState() itself
    // after each change of mode or selection.
    chord(5, 0)->setBeamMode(Beam::Mode::AUTO);
    chord(5, 1)->setBeamMode(Beam::Mode::AUTO);
    score->select(note(5, 0), SelectType::SINGLE, 0);
    score->select(note(5, 1), SelectType::ADD, 0);
    model.updateCellsState(score->selection());
    // Both chords are AUTO, which the second cell stands for.
    EXPECT_EQ(active(), (std::vector<bool> { false, true }));
    chord(5, 1)->setBeamMode(Beam::Mode::BEGIN);
    model.updateCellsState(score->selection());
    // With AUTO on one chord and BEGIN on the other no single cell describes the selection, so
    // neither is active.
    EXPECT_EQ(active(), (std::vector<bool> { false, false }));
    score->select(note(5, 1), SelectType::SINGLE, 0);
    model.updateCellsState(score->selection());
    EXPECT_EQ(active(), (std::vector<bool> { true, false }));
    // Lighting cells up is not an edit of the palettes and must not mark the tree as changed.
    EXPECT_FALSE(model.treeChangedFlag());
}

// In drum input a drum cell goes to the chord at the input position, after
// filling an empty input voice with rests; with Shift to the first selected
// element. The input track follows the target.
TEST_F(PaletteApply, DrumCellInDrumInputWithAndWithoutShift)
{
    Cantovia::makePaletteScore();   // the drum cells are made in it, as at start-up
    LongScore spec;
    spec.drums = true;
    ASSERT_TRUE(open(spec, "drums.cvcx"));
    before = writtenScore(score);
    steps = score->undoStack()->doneCount();
    Note* selected = note(20, 2);
    ASSERT_NE(selected, nullptr);
    score->select(selected, SelectType::SINGLE, 0);
    view->cmd("note-input");
    // The input state must be the drum one, otherwise the steps below would go through some other
    // path than drum input.
    ASSERT_EQ(window->state(), STATE_NOTE_ENTRY_STAFF_DRUM);
    ASSERT_NE(window->drumTools(), nullptr);
    Palette* drums = window->drumTools()->drumPalette();
    // a drum the score does not use yet
    Element* drum = nullptr;
    int pitch = -1;
    // Stops at the first cell with a pitch other than 36 and 38, so pitch belongs to the drum
    // found. If the cells began with 36, 38 and 42, it would stop at 42.
    for (int i = 0; i < drums->size() && !drum; ++i) {
        pitch = static_cast<Chord*>(drums->element(i))->downNote()->pitch();
        if (pitch != 36 && pitch != 38) {
            drum = drums->element(i);
        }
    }
    ASSERT_NE(drum, nullptr);
    // Positions are kept as ticks because the chords belong to one score, while a tick can be
    // looked up in the live score and in both reopened ones.
    const Fraction bar = measure(20)->tick();
    const Fraction beat3 = chord(20, 2)->tick();
    // An empty result means no segment at the tick, nothing on the track, or something there that
    // is not a chord, such as a rest.
    auto pitchesAt = [](Score* s, Fraction tick, int track) {
        std::vector<int> p;
        Segment* seg = s->tick2segment(tick, true, SegmentType::ChordRest);
        Element* e = seg ? seg->element(track) : nullptr;
        if (e && e->type() == ElementType::CHORD) {
            for (Note* n : static_cast<Chord*>(e)->notes()) {
                p.push_back(n->pitch());
            }
        }
        return p;
    };

    // without Shift, in the empty second voice: filled with rests from the
    // bar's start, the drum goes to its first rest
    score->inputState().setTrack(1);
    ASSERT_TRUE(Palette::applyPaletteElement(drum, Qt::NoModifier));
    {
        MasterScore* back = reopen("drums1.cvcx");
        ASSERT_NE(back, nullptr);
        // The drum lands at the start of the bar, although the selected note is on beat 2, and it
        // is the sole note there.
        EXPECT_EQ(pitchesAt(back, bar, 1), std::vector<int> { pitch });
        EXPECT_EQ(pitchesAt(back, beat3, 0), std::vector<int> { 38 }) << "the selected chord is left alone";
        // The target was in the input voice itself, so the input track has not moved.
        EXPECT_EQ(score->inputState().track(), 1);
    }
    // Filling the voice with rests and adding the drum form a single step.
    expectOneStepUndone();

    // with Shift: to the selected note, and its track becomes the input track
    score->select(note(20, 2), SelectType::SINGLE, 0);
    // Put on the second voice again, so that the 0 found below can only come from the track of the
    // selected note.
    score->inputState().setTrack(1);
    ASSERT_TRUE(Palette::applyPaletteElement(drum, Qt::ShiftModifier));
    {
        MasterScore* back = reopen("drums2.cvcx");
        ASSERT_NE(back, nullptr);
        std::vector<int> p = pitchesAt(back, beat3, 0);
        std::sort(p.begin(), p.end());
        // The drum joins the 38 already in the chord instead of replacing it. Both sides are in
        // ascending order: a pitch of 42 gives 38, 42 and a pitch of 35 gives 35, 38.
        EXPECT_EQ(p, std::vector<int>({ std::min(38, pitch), std::max(38, pitch) }));
        EXPECT_TRUE(pitchesAt(back, bar, 1).empty()) << "no second voice";
        EXPECT_EQ(score->inputState().track(), 0);
    }
    expectOneStepUndone();
    // Leaves note entry, so the test does not end with the window still in drum input.
    view->changeState(ScoreView::ViewState::NORMAL);
}

// Only the range's first segment is offered an instrument change; the
// chooser opens for the one added.
TEST_F(PaletteApply, InstrumentChangeOnARangeGoesToItsStartOnly)
{
    selectRange(30, 33, 0, 1);
    InstrumentChange change(score);
    // Set up before the element is applied, because the chooser is modal and the call does not
    // return until something answers it.
    ModalScript script({ [](QWidget* w) {
        ASSERT_NE(qobject_cast<SelectInstrument*>(w), nullptr);
        // Cancelling the chooser does not take back the change: it is still found in the saved
        // score below.
        static_cast<QDialog*>(w)->reject();
    } });
    ASSERT_TRUE(Palette::applyPaletteElement(&change, Qt::NoModifier));
    // A range of four measures on two staves opens the chooser once, not for each segment or
    // staff.
    EXPECT_EQ(script.answered(), 1);

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    std::vector<Fraction> ticks;
    // Walks the whole score, not just the range, and notes a tick for each instrument change. A
    // second one at the same tick, on the other staff, would make the list too long.
    for (Segment* seg = back->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        for (Element* e : seg->annotations()) {
            if (e->type() == ElementType::INSTRUMENT_CHANGE) {
                ticks.push_back(seg->tick());
            }
        }
    }
    EXPECT_EQ(ticks, std::vector<Fraction> { measure(30, back)->tick() });
    expectOneStepUndone();
}

// A symbol applied while a lyric is edited goes into its text, joins the
// edit's own command and gives the view its focus back.
TEST_F(PaletteApply, SymbolWhileEditingALyricJoinsItsCommand)
{
    activate();
    score->select(note(5, 1), SelectType::SINGLE, 0);
    view->cmd("lyrics");
    ASSERT_EQ(view->viewState(), ScoreView::ViewState::EDIT);
    // Both presses carry the same key code. The text of the event is what gets typed, as the "la"
    // expected below shows.
    for (const char* c : { "l", "a" }) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, c);
        QApplication::sendEvent(view, &press);
    }
    FSymbol symbol(score);
    symbol.setCode(0x00E9);
    // Takes the focus away from the view, as a click on a palette would, so that finding it there
    // again shows that applying the symbol returned it.
    window->setFocus();
    ASSERT_TRUE(Palette::applyPaletteElement(&symbol, Qt::NoModifier));
    EXPECT_EQ(view->viewState(), ScoreView::ViewState::EDIT) << "still editing";
    EXPECT_TRUE(view->hasFocus());
    // Ends the edit, and with it the command that has been open since the lyric was started,
    // before the score is saved and its undo steps are counted.
    view->changeState(ScoreView::ViewState::NORMAL);

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    Lyrics* l = chord(5, 1, 0, back)->lyrics(0, Placement::BELOW);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->plainText(), QString::fromUtf8("la\u00e9"));
    // Making the lyric, typing two letters and adding the symbol are undone together.
    expectOneStepUndone();
}

}  // namespace tst_paletteapply
