// The beam and tuplet panels in the real window: the beam's "Force
// horizontal", "Custom position" and "Position" rows enabling one another
// after a load and on every toggle, its direction switching between the
// two stored positions; the tuplet's rows stored on every selected tuplet
// as one undo step, drawn, and kept through saving and reopening.

#include <functional>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QPushButton>
#include <QSpinBox>

#include "notes/beam.h"
#include "controls/fontstyleselect.h"
#include "inspector/window/groupingpanels.h"
#include "inspector/notes/inspectorbeam.h"
#include "inspector/notes/inspectortuplet.h"
#include "inspector/offsetselect.h"
#include "inspector/resetbutton.h"
#include "text/text.h"

namespace tst_inspectorbeamtuplet {

using namespace Cv;
using namespace CvTest;

// The accessors look up the current panel at each call, so they follow the selection. The forms
// are reached through a panel pointer that is not checked, so a test has to assert beamPanel() or
// tupletPanel() before it uses bf() or tf().
class BeamTupletPanels : public GroupingPanels
{
protected:
    // The 40-measure score of beamed eighths, saved with the beams of
    // measures 2 to 5 carrying neither flag, a custom position, a forced
    // slope and both, and opened again.
    void openBeams()
    {
        // A failed ASSERT in here leaves just this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to end the test as well.
        LongScore spec;
        spec.eighths = true;
        ASSERT_NE(open(spec), nullptr);
        const struct {
            int measure;
            bool custom;
            bool flat;
        } setups[] = { { 2, false, false }, { 3, true, false }, { 4, false, true }, { 5, true, true } };
        // The edits of all four measures lie between startCmd and endCmd and so form one command.
        score->startCmd();
        for (const auto& s : setups) {
            Beam* b = beamAt(s.measure);
            ASSERT_NE(b, nullptr) << s.measure;
            if (s.custom) {
                b->undoChangeProperty(Pid::USER_MODIFIED, true);
                b->undoChangeProperty(Pid::BEAM_POSITION, customPos);
            }
            if (s.flat) {
                // UNSTYLED marks the slope flag as the beam's own value rather than one that
                // follows the style.
                b->undoChangeProperty(Pid::NO_SLOPE, true, PropertyFlags::UNSTYLED);
            }
        }
        score->endCmd();
        const QByteArray file = written();
        // From here on score is a new object read from the bytes just written. Beam pointers taken
        // above belong to the old one, so tests call beamAt() again, and the view is fetched anew
        // below.
        score = openWritten("beams.cvcx", QString::fromUtf8(file));
        ASSERT_NE(score, nullptr);
        view = window->currentScoreView();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        activate();
        placePage();
        showDock();
    }
    // Gives null both when the chord is missing and when it has no beam.
    Beam* beamAt(int measure, Score* s = nullptr) const
    {
        Chord* c = chord(measure, 0, 0, s);
        return c ? c->beam() : nullptr;
    }
    // qobject_cast gives null while another kind of panel is showing, so a non-null result also
    // proves the panel's type.
    InspectorBeam* beamPanel() const { return qobject_cast<InspectorBeam*>(panel()); }
    const InspectorBeamForm& bf() const { return beamPanel()->form(); }
    InspectorTuplet* tupletPanel() const { return qobject_cast<InspectorTuplet*>(panel()); }
    const InspectorTupletForm& tf() const { return tupletPanel()->form(); }
    // Enabled states of "Force horizontal", "Custom position", "Position".
    std::vector<bool> enabled() const
    {
        return { bf().noSlope->isEnabled(), bf().userPosition->isEnabled(), bf().pos->isEnabled() };
    }
    static void reset(ResetButton* r)
    {
        // A disabled button ends this helper with a failure, but not the calling test.
        ASSERT_TRUE(r->isEnabled());
        QTest::mouseClick(r->resetButton(), Qt::LeftButton);
        QApplication::processEvents();
    }

    // x is the height at the beam's start and y the one at its end. The two differ, so swapped
    // values would be noticed, and both are exact in binary, so they can be compared with == after
    // the trip through the file.
    const QPointF customPos { -4.5, -5.0 };
};

TEST_F(BeamTupletPanels, BeamRowsAfterALoad)
{
    ASSERT_NO_FATAL_FAILURE(openBeams());
    // The rows follow one rule: "Force horizontal" is enabled while no custom position is set,
    // "Custom position" while the slope is not forced, and "Position" while a custom position is
    // set. With both flags on, as in measure 5, each flag locks the other's box and just the
    // position stays open.
    const struct {
        const char* name;
        int measure;
        std::vector<bool> enabled;
    } cases[] = {
        { "neither", 2, { true, true, false } },
        { "custom position", 3, { false, true, true } },
        { "force horizontal", 4, { true, false, false } },
        { "both, read from a file", 5, { false, false, true } },
    };
    for (const auto& c : cases) {
        Beam* b = beamAt(c.measure);
        ASSERT_NE(b, nullptr) << c.name;
        select({ b });
        ASSERT_NE(beamPanel(), nullptr) << c.name << ": " << panelClass();
        EXPECT_EQ(enabled(), c.enabled) << c.name;
        // The boxes are compared with the beam itself; the table above already fails if a flag was
        // lost in the file.
        EXPECT_EQ(bf().userPosition->isChecked(), b->getProperty(Pid::USER_MODIFIED).toBool()) << c.name;
        EXPECT_EQ(bf().noSlope->isChecked(), b->noSlope()) << c.name;
        if (b->getProperty(Pid::USER_MODIFIED).toBool()) {
            EXPECT_EQ(bf().pos->offset(), customPos) << c.name << ": start and end heights in sp";
        }
    }
}

TEST_F(BeamTupletPanels, BeamTogglesEnableEachOtherAndAPositionNeedsTheFlag)
{
    ASSERT_NO_FATAL_FAILURE(openBeams());
    Beam* b = beamAt(2);
    select({ b });
    ASSERT_NE(beamPanel(), nullptr) << panelClass();
    // Taken before any toggle, so the comparison further down also proves that switching both
    // flags on and off again leaves the beam where it was.
    const QPointF before = b->beamPos();

    clickBox(bf().userPosition);
    EXPECT_TRUE(b->userModified());
    EXPECT_EQ(enabled(), std::vector<bool>({ false, true, true })) << "custom position checked";
    clickBox(bf().userPosition);
    EXPECT_FALSE(b->userModified());
    EXPECT_EQ(enabled(), std::vector<bool>({ true, true, false })) << "custom position unchecked";

    clickBox(bf().noSlope);
    EXPECT_TRUE(b->noSlope());
    EXPECT_EQ(enabled(), std::vector<bool>({ true, false, false })) << "force horizontal checked";
    clickBox(bf().noSlope);
    EXPECT_FALSE(b->noSlope());
    EXPECT_EQ(enabled(), std::vector<bool>({ true, true, false })) << "force horizontal unchecked";

    // set while the flag is off: the beam keeps its place
    const double stemEnd = b->elements().front()->canvasBoundingRect().top();
    // The row is disabled at this point, but setValue from code still changes the value and emits
    // its signal, so the panel's handler runs and has to leave the beam alone.
    bf().pos->yVal->setValue(bf().pos->yVal->value() + 3.0);
    QApplication::processEvents();
    EXPECT_FALSE(b->userModified());
    EXPECT_EQ(b->beamPos(), before);
    // beamPos() could stay the same while the layout moved, so the top edge of the beam's first
    // element is compared too.
    EXPECT_EQ(b->elements().front()->canvasBoundingRect().top(), stemEnd);

    // resetting the custom position of a beam that has one
    Beam* custom = beamAt(3);
    select({ custom });
    ASSERT_NE(beamPanel(), nullptr);
    EXPECT_EQ(enabled(), std::vector<bool>({ false, true, true }));
    // The reset has to clear the flag in the beam, uncheck the box and bring the three rows back
    // to the "neither" state.
    reset(bf().resetUserPosition);
    EXPECT_FALSE(custom->userModified());
    EXPECT_FALSE(bf().userPosition->isChecked());
    EXPECT_EQ(enabled(), std::vector<bool>({ true, true, false }));
}

TEST_F(BeamTupletPanels, BeamDirectionSwitchesToTheOtherStoredPosition)
{
    ASSERT_NO_FATAL_FAILURE(openBeams());
    Beam* b = beamAt(3);
    select({ b });
    ASSERT_NE(beamPanel(), nullptr) << panelClass();
    ASSERT_TRUE(bf().userPosition->isChecked());

    // A beam keeps a flag and a position for Up apart from those for Down. The file was written
    // without choosing a direction, and its position turns up again under Down, so the first
    // switch to Up finds an empty pair.
    choose(bf().direction, "Up");
    EXPECT_EQ(b->beamDirection(), Direction::UP);
    EXPECT_FALSE(b->userModified()) << "the up pair has no position";
    EXPECT_FALSE(bf().userPosition->isChecked());
    EXPECT_EQ(enabled(), std::vector<bool>({ true, true, false }));
    clickBox(bf().userPosition);
    // The flag has to be checked first, as a position entered without it does not move the beam.
    // This sets the end height alone; the start height stays as it was.
    bf().pos->yVal->setValue(-7.0);
    QApplication::processEvents();
    EXPECT_EQ(b->beamPos().y(), -7.0);

    choose(bf().direction, "Down");
    EXPECT_TRUE(b->userModified());
    EXPECT_EQ(b->beamPos(), customPos);
    EXPECT_TRUE(bf().userPosition->isChecked());
    EXPECT_EQ(bf().pos->offset(), customPos);
    // A second switch to Up proves that the visit to Down did not overwrite the -7.0.
    choose(bf().direction, "Up");
    EXPECT_EQ(b->beamPos().y(), -7.0) << "each direction keeps its own";
}

TEST_F(BeamTupletPanels, TupletRowsStoreOnEverySelectedTupletInOneStep)
{
    ASSERT_NO_FATAL_FAILURE(openGroups());
    Tuplet* t1 = tupletAt(5);
    Tuplet* t2 = tupletAt(6);
    ASSERT_TRUE(t1 && t2);
    select({ t1, t2 });
    ASSERT_NE(tupletPanel(), nullptr) << panelClass();
    EXPECT_EQ(sectionTitles(), QStringList({ "Element", "Tuplet" }));
    const double sp = score->spatium();
    // The property is a length in score units and the row shows sp, so one is divided by the
    // spatium to match the other.
    EXPECT_DOUBLE_EQ(tf().lineWidth->value(), t1->getProperty(Pid::LINE_WIDTH).toDouble() / sp);
    EXPECT_DOUBLE_EQ(tf().lineWidth->value(), 0.1) << "the style's bracket width in sp";
    EXPECT_EQ(tf().lineWidth->suffix(), "sp");

    // The lambdas call tf() when they run, not when the table is built, so each one acts on the
    // form showing at that moment. The rows build on one another: "None" stays in force while size
    // and style are set.
    const struct {
        const char* name;
        std::function<void()> act;
        Pid pid;
        QVariant stored;
    } cases[] = {
        { "number none", [this] { choose(tf().numberType, "None"); }, Pid::NUMBER_TYPE, 2 },
        { "bracket", [this] { choose(tf().bracketType, "Bracket"); }, Pid::BRACKET_TYPE, 1 },
        { "line thickness", [this] { tf().lineWidth->setValue(0.3); }, Pid::LINE_WIDTH, 0.3 * sp },
        { "size", [this] { tf().tupletFontSize->setValue(12); }, Pid::FONT_SIZE, 12.0 },
        { "style", [this] { tf().tupletFontStyle->bold->click(); }, Pid::FONT_STYLE, 3 },
        { "follow staff size", [this] { clickBox(tf().spatiumDependent); }, Pid::SIZE_SPATIUM_DEPENDENT, false },
    };
    for (const auto& c : cases) {
        const int steps = undoCount();
        c.act();
        QApplication::processEvents();
        // Exactly one step, although two tuplets change; a command for each tuplet would add two.
        EXPECT_EQ(undoCount(), steps + 1) << c.name;
        for (Tuplet* t : { t1, t2 }) {
            const QVariant v = t->getProperty(c.pid);
            // Doubles such as 0.3 * sp carry rounding and get a tolerance; numbers and flags must
            // match exactly.
            if (v.type() == QVariant::Double) {
                EXPECT_NEAR(v.toDouble(), c.stored.toDouble(), 1e-9) << c.name;
            } else {
                EXPECT_EQ(v, c.stored) << c.name;
            }
        }
    }
    EXPECT_EQ(t1->number(), nullptr) << "no number drawn";
    EXPECT_TRUE(t1->hasBracket());

    // a font of the list other than the one shown
    QFontComboBox* face = tf().tupletFontFace;
    const QString old = face->currentFont().family();
    int other = 0;
    // Finds the first entry with another family: index 0 if the shown font is further down,
    // otherwise the first differing one after it. With a single font installed the loop runs to
    // count() and the assertion below stops the test.
    while (other < face->count() && face->itemText(other) == old) {
        ++other;
    }
    ASSERT_LT(other, face->count());
    const int steps = undoCount();
    face->setCurrentIndex(other);
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), steps + 1);
    const QString family = face->currentFont().family();
    EXPECT_EQ(t1->getProperty(Pid::FONT_FACE).toString(), family);
    EXPECT_EQ(t2->getProperty(Pid::FONT_FACE).toString(), family);

    // the number, shown again, takes the font
    choose(tf().numberType, "Number");
    // Size, style and family were stored while no number existed, so a newly made number has to
    // pick them up from the tuplet.
    ASSERT_NE(t2->number(), nullptr);
    EXPECT_EQ(t2->number()->family(), family);
    EXPECT_EQ(t2->number()->size(), 12.0);
    EXPECT_TRUE(t2->number()->bold());

    MasterScore* again = reopen("tuplets.cvcx");
    ASSERT_NE(again, nullptr);
    // The tuplet is looked up in the reopened score, since t1 and t2 belong to the one that was
    // edited.
    Tuplet* r = tupletAt(6, again);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getProperty(Pid::FONT_FACE).toString(), family);
    EXPECT_EQ(r->getProperty(Pid::FONT_SIZE).toDouble(), 12.0);
    EXPECT_EQ(r->getProperty(Pid::FONT_STYLE).toInt(), 3);
    EXPECT_FALSE(r->getProperty(Pid::SIZE_SPATIUM_DEPENDENT).toBool());
    // Divided by the reopened score's own spatium, and with a wider tolerance than above because
    // the value has been through the file.
    EXPECT_NEAR(r->getProperty(Pid::LINE_WIDTH).toDouble() / again->spatium(), 0.3, 1e-6);
    EXPECT_EQ(r->getProperty(Pid::BRACKET_TYPE).toInt(), 1);
}

TEST_F(BeamTupletPanels, TupletSizeTakesWholePointsFromOne)
{
    ASSERT_NO_FATAL_FAILURE(openGroups());
    Tuplet* t = tupletAt(5);
    select({ t });
    ASSERT_NE(tupletPanel(), nullptr) << panelClass();
    QSpinBox* size = tf().tupletFontSize;
    EXPECT_EQ(size->minimum(), 1);
    EXPECT_EQ(size->suffix(), "pt");
    size->setFocus();
    // selectAll leaves the suffix out, so the typed digit replaces the number and "pt" stays.
    size->selectAll();
    QTest::keyClicks(size, "0");
    // A 0 is below the minimum and stays an unfinished entry while typing; leaving the box makes
    // it settle on a value within the range. Which value that is does not matter here, so the
    // check is for at least 1.
    QTest::keyClick(size, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_GE(t->getProperty(Pid::FONT_SIZE).toDouble(), 1.0) << "never below one point";
    // If the box already settled on 1, this emits nothing and the property must hold 1.0 from the
    // step before.
    size->setValue(1);
    QApplication::processEvents();
    EXPECT_EQ(t->getProperty(Pid::FONT_SIZE).toDouble(), 1.0);
    ASSERT_NE(t->number(), nullptr);
    EXPECT_EQ(t->number()->size(), 1.0);
}

}  // namespace tst_inspectorbeamtuplet
