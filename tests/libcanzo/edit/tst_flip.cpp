/*
 * Tests commands that change the direction, side, beaming or colour of selected elements. Each
 * test builds a few notes or marks, selects them, runs a command and then checks the property and
 * often the undo stack. Up and down are set by hand in several tests, since a flip is judged
 * against the current side. Undo steps are counted to tell a real change from a command that did
 * nothing.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "marks/articulation.h"
#include "notes/beam.h"
#include "core/canzo.h"
#include "marks/dynamic.h"
#include "edit/editdata.h"
#include "libcanzo/notecmdfixture.h"
#include "undo/undo.h"

namespace tst_flip {

using namespace CvTest;

class Flip : public NoteCmdFixture
{
protected:
    void SetUp() override
    {
        NoteCmdFixture::SetUp();
        build(1, { { 4, 4 } });
    }

    // Commands of the last step with this name (the layout pass may add others).
    int stepsNamed(const char* name) const
    {
        // Reads the newest undo step, so at least one step has to exist. Each matching name adds
        // one to the count.
        int n = 0;
        for (const UndoCommand* c : score->undoStack()->command(undoSteps() - 1)->commands()) {
            n += qstrcmp(c->name(), name) == 0;
        }
        return n;
    }
};

TEST_F(Flip, ChordFlipsOnceForAllItsNotes)
{
    Chord* c = chord({ 0, 1 }, { 60, 64, 67 });
    // Flipping goes to the opposite of the current stem side, so a chord pointing up gets DOWN.
    c->setUp(true);
    selectAll({ c->notes()[0], c->notes()[1], c->notes()[2] });
    run("flip");
    EXPECT_EQ(c->stemDirection(), Direction::DOWN);
    EXPECT_EQ(stepsNamed("ChangeProperty"), 1);
    c->setUp(false);
    // An even number of notes is the telling case: a flip for each note would turn the stem twice
    // and end where it began.
    selectAll({ c->notes()[0], c->notes()[1] });
    run("flip");
    EXPECT_EQ(c->stemDirection(), Direction::UP);
    undo();
    EXPECT_EQ(c->stemDirection(), Direction::DOWN);
}

// A beamed note flips its beam in a list selection and nothing in a range.
TEST_F(Flip, BeamedNoteFlipsTheBeam)
{
    Note* a = note({ 0, 1 }, 60, 0, DT::V_EIGHTH);
    Note* b = note({ 1, 8 }, 62, 0, DT::V_EIGHTH);
    Beam* beam = new Beam(score.get());
    beam->setTrack(0);
    // The link is made in both directions, from beam to chords and from chords to beam, because
    // the flip starts at a note and has to find its beam.
    beam->add(a->chord());
    beam->add(b->chord());
    a->chord()->setBeam(beam);
    b->chord()->setBeam(beam);
    // The beam's own direction decides the expected value, so it is read before the command
    // changes it.
    const Direction flipped = beam->up() ? Direction::DOWN : Direction::UP;
    selectAll({ a, b });
    run("flip");
    EXPECT_EQ(beam->getProperty(Pid::STEM_DIRECTION).value<Direction>(), flipped);
    EXPECT_EQ(a->chord()->stemDirection(), Direction::AUTO);
    // the beam's chords are laid out again (the hand-made chords get stems)
    EXPECT_EQ(stepsNamed("ChangeProperty"), 1);

    const int steps = undoSteps();
    score->selection().setRange(a->chord()->segment(), b->chord()->segment(), 0, 1);
    // The note is put into the selection by hand, so the command does meet a beamed note and still
    // leaves the undo stack unchanged.
    score->selection().add(a);
    run("flip");
    EXPECT_EQ(undoSteps(), steps);
    // The beam was made by hand, so the test takes it apart: the links on both sides are cut
    // before the delete, and no chord keeps a pointer to a destroyed beam.
    beam->clear();
    a->chord()->setBeam(nullptr);
    b->chord()->setBeam(nullptr);
    delete beam;
}

TEST_F(Flip, ArticulationAnchors)
{
    Chord* c = chord({ 0, 1 }, { 60 });
    Articulation* a = new Articulation(SymId::articStaccatoAbove, score.get());
    c->add(a);
    const struct {
        ArticulationAnchor from;
        bool up;
        ArticulationAnchor to;
    } cases[] = {
        { ArticulationAnchor::TOP_STAFF, true, ArticulationAnchor::BOTTOM_STAFF },
        { ArticulationAnchor::BOTTOM_CHORD, true, ArticulationAnchor::TOP_CHORD },
        { ArticulationAnchor::CHORD, true, ArticulationAnchor::BOTTOM_CHORD },
        { ArticulationAnchor::CHORD, false, ArticulationAnchor::TOP_CHORD },
    };
    for (const auto& cs : cases) {
        a->setProperty(Pid::ARTICULATION_ANCHOR, int(cs.from));
        a->setUp(cs.up);
        selectAll({ a });
        run("flip");
        EXPECT_EQ(a->getProperty(Pid::ARTICULATION_ANCHOR).toInt(), int(cs.to)) << int(cs.from) << cs.up;
        // The new anchor must lose its styled state, or it would count as a style value and not as
        // the user's choice.
        EXPECT_NE(a->propertyFlags(Pid::ARTICULATION_ANCHOR), PropertyFlags::STYLED);
    }
}

// A dynamic the user moved away from the staff keeps that distance on the
// other side.
TEST_F(Flip, DynamicKeepsItsDistanceFromTheStaff)
{
    Dynamic* d = new Dynamic(score.get());
    d->setTrack(0);
    d->setParent(score->tick2segment(Fraction(0, 1), false, SegmentType::ChordRest));
    d->parent()->add(d);
    const double sp = d->spatium();
    ASSERT_EQ(d->placement(), Placement::BELOW);
    const QPointF below = d->propertyDefault(Pid::OFFSET).toPointF();
    // y grows downwards, so adding one spatium moves the dynamic further away from the staff. On
    // the other side the same distance is subtracted from the default offset.
    d->setOffset(below + QPointF(0, sp));
    d->setPropertyFlags(Pid::OFFSET, PropertyFlags::UNSTYLED);
    d->setAutoplace(false);

    selectAll({ d });
    run("flip");
    EXPECT_EQ(d->placement(), Placement::ABOVE);
    EXPECT_TRUE(d->autoplace());
    const QPointF above = d->propertyDefault(Pid::OFFSET).toPointF();
    // The default offset depends on the placement. If both sides had the same default, the check
    // below could not tell which one the distance was measured from.
    ASSERT_NE(above, below);
    EXPECT_NEAR(d->offset().y(), above.y() - sp, 1e-9);
    undo();
    EXPECT_EQ(d->placement(), Placement::BELOW);
    EXPECT_NEAR(d->offset().y(), below.y() + sp, 1e-9);
}

TEST_F(Flip, NothingSelectedIsAnError)
{
    score->deselectAll();
    run("flip");
    EXPECT_EQ(Canzo::_error, 5);
    // The error is kept in a static member, so it is reset here to keep it out of later tests.
    Canzo::_error = 0;
}

TEST_F(Flip, BeamModesAndColour)
{
    Note* a = note({ 0, 1 }, 60, 0, DT::V_EIGHTH);
    Note* b = note({ 1, 8 }, 62, 0, DT::V_EIGHTH);
    selectAll({ a, b });
    run("no-beam");
    EXPECT_EQ(a->chord()->beamMode(), Beam::Mode::NONE);
    EXPECT_EQ(b->chord()->beamMode(), Beam::Mode::NONE);
    selectAll({ b });
    run("beam-start");
    EXPECT_EQ(b->chord()->beamMode(), Beam::Mode::BEGIN);

    // an invalid colour (a cancelled dialog) changes nothing
    selectAll({ a, b });
    const int steps = undoSteps();
    // colorItem is called directly, so cmd supplies the undo step around it. With nothing changed
    // no step is left on the stack, and the selection stays as it was.
    cmd([&] { score->colorItem(QColor()); });
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(score->selection().elements().size(), 2);
    a->setGenerated(true);
    cmd([&] { score->colorItem(QColor(Qt::red)); });
    EXPECT_EQ(a->color(), QColor(Qt::red));
    // Colouring makes a generated note the user's own. Undo has to restore that flag together with
    // the colour.
    EXPECT_FALSE(a->generated());
    EXPECT_TRUE(score->selection().isNone());
    undo();
    EXPECT_NE(a->color(), QColor(Qt::red));
    EXPECT_TRUE(a->generated());
}

}  // namespace tst_flip
