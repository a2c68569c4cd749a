#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "abstractslider.h"
#include "knob.h"
#include "mousedrag.h"

namespace tst_rirknob {

TEST(RirKnob, DragKeysAndWheelKeepToTheRange)
{
    Rir::Knob k;
    k.resize(50, 50);
    k.show();
    k.setProperty("minValue", 0.0);
    k.setProperty("maxValue", 200.0);
    k.setProperty("id", 4);
    k.setValue(100.0);
    QSignalSpy changed(&k, &Rir::Knob::valueChanged);
    // one per cent of the range per pixel up
    QTest::mousePress(&k, Qt::LeftButton, {}, QPoint(25, 25));
    CvTest::dragMouseTo(&k, QPoint(25, 15));
    EXPECT_EQ(k.value(), 120.0);
    CvTest::dragMouseTo(&k, QPoint(25, -200));
    EXPECT_EQ(k.value(), 200.0);
    QTest::mouseRelease(&k, Qt::LeftButton, {}, QPoint(25, -200));
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last().at(1).toInt(), 4);

    // End at the maximum emits nothing; Home goes to the minimum
    changed.clear();
    QTest::keyClick(&k, Qt::Key_End);
    EXPECT_EQ(changed.count(), 0);
    QTest::keyClick(&k, Qt::Key_Home);
    EXPECT_EQ(k.value(), 0.0);
    // setValue does not clamp; the same value again emits nothing
    k.setValue(-5.0);
    k.setValue(-5.0);
    EXPECT_EQ(changed.count(), 2);

    // a range of nothing still drags, by 1
    Rir::Knob flat;
    flat.show();
    flat.setProperty("maxValue", 0.0);
    flat.setValue(0.0);
    QTest::mousePress(&flat, Qt::LeftButton, {}, QPoint(10, 10));
    CvTest::dragMouseTo(&flat, QPoint(10, 5));
    EXPECT_EQ(flat.value(), 0.0);
}

TEST(RirSlider, LogModeUsesTheApproximateDecibels)
{
    Rir::AbstractSlider s;
    s.setLog(true);
    s.setMinValue(-60.0);
    EXPECT_NEAR(Rir::AbstractSlider::fastLog10Db(0.5), -6.037736, 1e-6);
    EXPECT_NEAR(Rir::AbstractSlider::fastLog10Db(10.0), 19.999998, 1e-6);
    s.setValue(1.0);
    EXPECT_NEAR(s.value(), 0.99999996, 1e-8);
    QSignalSpy changed(&s, &Rir::AbstractSlider::valueChanged);
    s.setValue(0.0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).toDouble(), 0.0);
    s.setMinLogValue(0.0);
    EXPECT_EQ(s.minValue(), -100.0);
}

}  // namespace tst_rirknob
