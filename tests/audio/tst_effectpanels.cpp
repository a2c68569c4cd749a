/*
 * Drives the reverb and compressor panels with simulated mouse and key input and checks what
 * reaches the effect. Changes made in a panel go to the effect at once and are announced by
 * valueChanged(). Changes made in the effect show up only after updateValues(), so the tests call
 * it after setting a value directly. The reverb panel finds its knobs by position, while the
 * compressor panel has child widgets that are looked up by name.
 */
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QTest>

#include "effects/compressor.h"
#include "effects/compressorgui.h"
#include "effects/zitaeffectgui.h"
#include "effects/zitareverb.h"
#include "mousedrag.h"
#include "knob.h"

namespace tst_effectpanels {

using namespace Cv;

// The reverb is initialised before its panel is asked for, and the panel is shown and exposed
// before a test sends it mouse events.
class ReverbPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reverb.init(44100.0f);
        // gui() is cast without a check, so this relies on the reverb returning its own panel
        // class.
        panel = static_cast<ZitaEffectGui*>(reverb.gui());
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    }

    ZitaReverb reverb;
    ZitaEffectGui* panel = nullptr;
};

TEST_F(ReverbPanel, KnobsSitOnTheirSectionsAndStartAtZero)
{
    EXPECT_EQ(panel->size(), QSize(640, 79));
    const std::vector<ZitaEffectGui::Knob>& k = panel->knobs();
    ASSERT_EQ(k.size(), 10u);
    EXPECT_STREQ(k[5].name, "eq1fr");
    EXPECT_EQ(QPoint(k[5].x, k[5].y), QPoint(334, 32));
    EXPECT_EQ(QPoint(k[8].x, k[8].y), QPoint(493, 17));
    EXPECT_EQ(QPoint(k[9].x, k[9].y), QPoint(558, 32));
    for (const auto& knob : k) {
        // The knobs stay at 0 until updateValues() copies the effect's values, although the mix of
        // a fresh reverb isn't 0.
        EXPECT_EQ(knob.value, 0.0) << knob.name;
    }
    panel->updateValues();
    EXPECT_NEAR(panel->knobs()[9].value, reverb.value("opmix"), 1e-9);
}

TEST_F(ReverbPanel, PressPicksTheKnobUnderItsSquare)
{
    reverb.setValue("delay", 0.5);
    panel->updateValues();
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(41, 43));
    EXPECT_EQ(panel->draggedKnob(), 0);
    CvTest::dragMouseTo(panel, QPoint(41, 33));
    // Ten pixels up, from 43 to 33, add 0.1: a drag changes the value by 0.01 per pixel.
    EXPECT_NEAR(reverb.value("delay"), 0.6, 1e-5);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(41, 33));
    EXPECT_EQ(panel->draggedKnob(), -1);

    // outside every square nothing is dragged, and moves change nothing
    QSignalSpy changed(panel, qOverload<>(&EffectGui::valueChanged));
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_EQ(panel->draggedKnob(), -1);
    CvTest::dragMouseTo(panel, QPoint(60, 0));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(60, 0));
    // edges belong to the square: 30..52
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(52, 54));
    EXPECT_EQ(panel->draggedKnob(), 0);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(52, 54));
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(53, 54));
    EXPECT_EQ(panel->draggedKnob(), -1);
    // Also covers the press at (52, 54): it grabs a knob, but without a move no value changes.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_NEAR(reverb.value("delay"), 0.6, 1e-5);
}

TEST_F(ReverbPanel, DraggingUpSweepsTheMixAndStopsAtOne)
{
    reverb.setValue("opmix", 0.33);
    panel->updateValues();
    QSignalSpy changed(panel, qOverload<>(&EffectGui::valueChanged));
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(565, 40));
    // The pointer leaves the panel at the top and the drag goes on. 50 pixels add 0.5 to 0.33.
    CvTest::dragMouseTo(panel, QPoint(565, -10));
    EXPECT_NEAR(reverb.value("opmix"), 0.83, 1e-6);
    EXPECT_NEAR(panel->knobs()[9].value, 0.83, 1e-6);
    CvTest::dragMouseTo(panel, QPoint(580, -110));
    // 150 pixels from the press would give 1.83, so the value stops at the upper limit.
    EXPECT_EQ(reverb.value("opmix"), 1.0);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(580, -110));
    EXPECT_EQ(changed.count(), 2);
}

// The panel isn't shown here; the test that types into a spin box shows it itself.
class CompressorPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        compressor.init(44100.0f);
        panel = static_cast<CompressorGui*>(compressor.gui());
    }
    // Gives null if the panel has no child of that type and object name.
    QDoubleSpinBox* spin(const char* name) { return panel->findChild<QDoubleSpinBox*>(name); }
    Rir::Knob* knob(const char* name) { return panel->findChild<Rir::Knob*>(name); }

    Compressor compressor;
    CompressorGui* panel = nullptr;
};

TEST_F(CompressorPanel, StartValuesAndTheFormsRanges)
{
    panel->updateValues();
    const char* names[] = { "rmsSpinBox", "attackSpinBox", "releaseSpinBox", "thresholdSpinBox",
                            "ratioSpinBox", "kneeSpinBox", "gainSpinBox" };
    const double shown[] = { 0.5, 1.5, 400, -10, 5, 1, 1 };
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(spin(names[i]), nullptr) << names[i];
        EXPECT_EQ(spin(names[i])->value(), shown[i]) << names[i];
    }
    EXPECT_EQ(knob("release")->value(), 400.0);
    // The knob's id property is the parameter's number in the compressor, and threshold is number
    // 3.
    EXPECT_EQ(knob("threshold")->property("id").toInt(), 3);
    EXPECT_EQ(knob("ratio")->property("maxValue").toDouble(), 20.0);
    EXPECT_EQ(panel->size(), QSize(644, 95));

    // a spin box keeps to its range
    QSignalSpy changed(panel, qOverload<>(&EffectGui::valueChanged));
    spin("thresholdSpinBox")->setValue(-31);
    EXPECT_EQ(spin("thresholdSpinBox")->value(), -30.0);
    EXPECT_EQ(compressor.nvalue(Compressor::THRESHOLD), -30.0);
    // The clamped value is announced once; the refused -31 never appears as a change of its own.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(CompressorPanel, TypingInASpinBoxMovesKnobAndCompressor)
{
    panel->show();
    QDoubleSpinBox* attack = spin("attackSpinBox");
    // Selects the old text so that typing replaces it instead of adding digits to it.
    attack->selectAll();
    QTest::keyClicks(attack, "100");
    QTest::keyClick(attack, Qt::Key_Return);
    EXPECT_EQ(knob("attack")->value(), 100.0);
    EXPECT_EQ(compressor.nvalue(Compressor::ATTACK), 100.0);
}

TEST_F(CompressorPanel, RoundingOfTheSpinBoxReachesTheCompressor)
{
    knob("release")->setValue(123.456);
    // The box holds one decimal. Its rounded value goes back to the knob and on to the compressor,
    // so all three agree.
    EXPECT_EQ(spin("releaseSpinBox")->value(), 123.5);
    EXPECT_EQ(knob("release")->value(), 123.5);
    EXPECT_NEAR(compressor.nvalue(Compressor::RELEASE), 123.5, 1e-4);

    // a restored ratio is shown rounded and the rounded value set
    compressor.setNValue(Compressor::RATIO, 7.333327);
    QSignalSpy changed(panel, qOverload<>(&EffectGui::valueChanged));
    panel->updateValues();
    EXPECT_EQ(spin("ratioSpinBox")->text(), "7.33");
    EXPECT_NEAR(compressor.nvalue(Compressor::RATIO), 7.33, 1e-6);
    // updateValues() can therefore write to the effect: 7.333327 becomes 7.33, and that correction
    // is announced as one change.
    EXPECT_EQ(changed.count(), 1);
}

}  // namespace tst_effectpanels
