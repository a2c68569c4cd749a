// Applying palette elements to the selection of a laid-out score through the
// window's view: one undo step each, checked in the score saved and reopened.

#include <gtest/gtest.h>

#include "articulation.h"
#include "chord.h"
#include "clef.h"
#include "hairpin.h"
#include "icon.h"
#include "palette/palettetreemodel.h"
#include "palette/palette.h"
#include "selection.h"
#include "staff.h"
#include "undo/undo.h"
#include "viewroad.h"

namespace tst_paletteapply {

using namespace Cv;
using namespace CvTest;

// A test selects something in the open score, passes an element to Palette::applyPaletteElement(),
// and examines the copy that reopen() gives back. SetUp records the written score and the number
// of undo steps, and expectOneStepUndone() compares with both. It undoes the change, so it has to
// come after reopen(). The beam test is different: it applies nothing and asks a palette model
// which cells are active for the selection.
class PaletteApply : public ViewRoad
{
protected:
    void SetUp() override
    {
        ViewRoad::SetUp();
        // If the score can't be opened, this failure also keeps the test body from running.
        ASSERT_TRUE(open(LongScore()));
        before = writtenScore(score);
        steps = score->undoStack()->doneCount();
    }
    // The pointers still belong to the score, so the list may be used only as long as that score
    // lives.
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
        // The count is compared before undoing, since it covers done steps only.
        EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
        view->startUndoRedo(true);
        EXPECT_EQ(writtenScore(score), before);
    }

    QByteArray before;
    int steps = 0;
};

// Both calls must return false and leave no undo step, not even an empty one.
TEST_F(PaletteApply, EmptySelectionAppliesNothing)
{
    score->deselectAll();
    Hairpin hairpin(score);
    EXPECT_FALSE(Palette::applyPaletteElement(&hairpin, Qt::NoModifier));
    EXPECT_FALSE(Palette::applyPaletteElement(nullptr, Qt::NoModifier));
    EXPECT_EQ(score->undoStack()->doneCount(), steps);
    EXPECT_EQ(writtenScore(score), before);
}

TEST_F(PaletteApply, HairpinOnTwoNotesOfAStaffIsOneHairpinBetweenThem)
{
    score->select(note(20, 1), SelectType::SINGLE, 0);
    // ADD keeps the first note selected, where SINGLE would replace it.
    score->select(note(21, 2), SelectType::ADD, 0);
    Hairpin hairpin(score);
    hairpin.setHairpinType(HairpinType::DECRESC_HAIRPIN);
    ASSERT_TRUE(Palette::applyPaletteElement(&hairpin, Qt::NoModifier));

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    const std::vector<Spanner*> hairpins = spanners(back, ElementType::HAIRPIN);
    ASSERT_EQ(hairpins.size(), 1u);
    EXPECT_EQ(hairpins[0]->tick(), chord(20, 1, 0, back)->tick());
    // The end is the start of the second note's chord, not the end of its duration. Both chords
    // are looked up in the reopened score, whose ticks are compared.
    EXPECT_EQ(hairpins[0]->tick2(), chord(21, 2, 0, back)->tick());
    EXPECT_EQ(static_cast<Hairpin*>(hairpins[0])->hairpinType(), HairpinType::DECRESC_HAIRPIN);
    EXPECT_EQ(hairpins[0]->track(), 0);
    expectOneStepUndone();
    EXPECT_TRUE(spanners(score, ElementType::HAIRPIN).empty());
}

TEST_F(PaletteApply, ArticulationOnARangeGoesToEveryChordOnce)
{
    selectRange(30, 31, 0, 1);
    // staffEnd() is one past the last staff, so 2 means that staves 0 and 1 are selected.
    ASSERT_EQ(score->selection().staffEnd(), 2);
    Articulation staccato(score);
    staccato.setSymId(SymId::articStaccatoAbove);
    ASSERT_TRUE(Palette::applyPaletteElement(&staccato, Qt::NoModifier));

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    // Measures 29 and 32 lie just outside the range and show that nothing spills over its edges.
    for (int m : { 29, 30, 31, 32 }) {
        for (int b = 0; b < 4; ++b) {
            for (int staff : { 0, 1 }) {
                const Chord* c = chord(m, b, staff, back);
                // Not every beat has a chord starting on it in each staff; such places are
                // skipped.
                if (!c) {
                    continue;
                }
                const bool inside = m == 30 || m == 31;
                EXPECT_EQ(c->articulations().size(), inside ? 1u : 0u) << m << " " << b << " " << staff;
            }
        }
    }
    expectOneStepUndone();
}

TEST_F(PaletteApply, ClefInsideAMeasurePutsTheOldClefBackAfterTheRange)
{
    score->deselectAll();
    // The range runs from beat 2 of measure 10 on the upper staff to beat 1 of measure 11 on the
    // lower one, counting beats from 0.
    score->select(chord(10, 2, 0), SelectType::RANGE, 0);
    score->select(chord(11, 1, 1), SelectType::RANGE, 1);
    ASSERT_TRUE(score->selection().isRange());
    // Read before the clef is applied, because afterwards the staff would no longer give the old
    // one for the whole range.
    const ClefType old0 = score->staff(0)->clef(chord(10, 0, 0)->tick());
    const ClefType old1 = score->staff(1)->clef(chord(10, 0, 1)->tick());
    Clef alto(score);
    alto.setClefType(ClefType::C3);
    ASSERT_TRUE(Palette::applyPaletteElement(&alto, Qt::NoModifier));

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    for (int staff : { 0, 1 }) {
        const ClefType old = staff == 0 ? old0 : old1;
        // The chord just before the range keeps the old clef, its first and last chords have the
        // new one, and the next chord is back to the old. Measure 30 shows that the old clef then
        // lasts.
        EXPECT_EQ(back->staff(staff)->clef(chord(10, 1, staff, back)->tick()), old);
        EXPECT_EQ(back->staff(staff)->clef(chord(10, 2, staff, back)->tick()), ClefType::C3);
        EXPECT_EQ(back->staff(staff)->clef(chord(11, 1, staff, back)->tick()), ClefType::C3);
        EXPECT_EQ(back->staff(staff)->clef(chord(11, 2, staff, back)->tick()), old);
        EXPECT_EQ(back->staff(staff)->clef(chord(30, 0, staff, back)->tick()), old);
    }
    expectOneStepUndone();
}

// Beam cells show the beam mode of the selection, and none for mixed modes.
TEST_F(PaletteApply, BeamCellsFollowTheSelectionsBeamMode)
{
    auto tree = std::make_unique<PaletteTree>();
    auto beams = new PalettePanel(PalettePanel::Type::Beam);
    // The order fixes the rows: type 8 is row 0, which lights up for BEGIN, and type 13 is row 1,
    // which lights up for AUTO.
    for (int type : { 8, 13 }) {
        auto icon = new Icon(score);
        icon->setIconType(type);
        beams->append(icon, QString::number(type));
    }
    tree->append(beams);
    // The model takes over the tree, so the tree pointer is empty from here on.
    PaletteTreeModel model(std::move(tree));
    const auto active = [&model]() {
        const QModelIndex p = model.index(0, 0);
        return std::vector<bool> { model.data(model.index(0, 0, p), PaletteTreeModel::CellActiveRole).toBool(),
                                   model.data(model.index(1, 0, p), PaletteTreeModel::CellActiveRole).toBool() };
    };
    chord(5, 0)->setBeamMode(Beam::Mode::AUTO);
    chord(5, 1)->setBeamMode(Beam::Mode::AUTO);
    score->select(note(5, 0), SelectType::SINGLE, 0);
    score->select(note(5, 1), SelectType::ADD, 0);
    model.updateCellsState(score->selection());
    EXPECT_EQ(active(), (std::vector<bool> { false, true }));
    // The selected notes now differ, AUTO and BEGIN, so neither cell may be active. Selecting the
    // second note alone makes the mode clear again.
    chord(5, 1)->setBeamMode(Beam::Mode::BEGIN);
    model.updateCellsState(score->selection());
    EXPECT_EQ(active(), (std::vector<bool> { false, false }));
    score->select(note(5, 1), SelectType::SINGLE, 0);
    model.updateCellsState(score->selection());
    EXPECT_EQ(active(), (std::vector<bool> { true, false }));
    // Marking cells as active must not count as a change to the palettes themselves.
    EXPECT_FALSE(model.treeChangedFlag());
}

}  // namespace tst_paletteapply
