/*
 * Tests the Rir sliders and knobs through their setters, simulated mouse, key and wheel input,
 * grabbed images and the accessibility interface. In log mode a slider takes and returns linear
 * values but stores decibels, and Probe opens that stored number to the tests. Mouse tests choose
 * the widget height so that 100 pixels span the range, which makes the expected values easy to
 * work out. Signal spies are created after the setup calls, so they count only the step under
 * test. The accessibility test also installs handlers that apply to the whole process.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "accessibleabstractslider.h"
#include "knob.h"
#include "midipanknob.h"
#include "mousedrag.h"
#include "slider.h"
#include "styledslider.h"
#include "volslider.h"

namespace tst_rirsliders {

// Shows the internal value, which is in decibels in log mode.
template<typename Base>
class Probe : public Base
{
public:
    // this-> is required: Base is a template parameter, so the compiler doesn't look into it for a
    // bare _value.
    double internal() const { return this->_value; }
};

void sendWheel(QWidget* w, int delta, Qt::KeyboardModifiers mods)
{
    const QPointF pos(5, 5);
    // A purely vertical turn, given as an angle with no pixel delta; 120 is one notch of a common
    // wheel.
    QWheelEvent e(pos, w->mapToGlobal(pos.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns, so the event can live on the stack.
    QApplication::sendEvent(w, &e);
}

TEST(RirSliders, LogSetValueOfZeroEmitsOnlyOnTheAbstractSlider)
{
    Probe<Rir::AbstractSlider> plain;
    plain.setLog(true);
    plain.setMinValue(-60.0);
    plain.setMaxValue(20.0);
    plain.setId(7);
    // Starting from 1.0 makes the following 0.0 a real change.
    plain.setValue(1.0);
    QSignalSpy plainChanged(&plain, &Rir::AbstractSlider::valueChanged);
    plain.setValue(0.0);
    ASSERT_EQ(plainChanged.count(), 1);
    // The signal carries the linear 0.0 although the slider stores -60: zero has no finite
    // logarithm, so the minimum takes its place.
    EXPECT_EQ(plainChanged.at(0).at(0).toDouble(), 0.0);
    EXPECT_EQ(plainChanged.at(0).at(1).toInt(), 7);
    EXPECT_EQ(plain.internal(), -60.0);

    Probe<Rir::VolSlider> vol;
    vol.setValue(1.0);
    QSignalSpy volChanged(&vol, &Rir::AbstractSlider::valueChanged);
    vol.setValue(0.0);
    // VolSlider takes the same zero silently. Value and stored decibels still change, so code that
    // waits for the signal would miss it.
    EXPECT_EQ(volChanged.count(), 0);
    EXPECT_EQ(vol.internal(), -60.0);
    EXPECT_EQ(vol.value(), 0.0);
}

TEST(RirSliders, LogValuesAreTheApproximateDecibels)
{
    struct Case {
        double set;
        double db;
    };
    // The exact figures would be 20, -6.0206 and 0. The approximation is 0.017 off at 0.5, and the
    // tolerance of 1e-6 is tight enough to tell the two apart.
    const Case cases[] = {{10.0, 19.999998}, {0.5, -6.037736}, {1.0, -3.6e-7}};
    for (const Case& c : cases) {
        Probe<Rir::AbstractSlider> s;
        s.setLog(true);
        s.setMinValue(-60.0);
        s.setValue(c.set);
        EXPECT_NEAR(s.internal(), c.db, 1e-6) << c.set;
    }
    Probe<Rir::AbstractSlider> one;
    one.setLog(true);
    one.setMinValue(-60.0);
    one.setValue(1.0);
    // 1.0 is stored as -3.6e-7 dB and comes back as 0.99999996, so in log mode a value read back
    // must not be compared for equality with the one set.
    EXPECT_NE(one.value(), 1.0);
    EXPECT_NEAR(one.value(), 0.99999996, 1e-8);

    Rir::AbstractSlider bounds;
    bounds.setLog(true);
    bounds.setMinLogValue(0.0);
    // The lower bound replaces the logarithm of zero by -100, while the upper bound below takes
    // what the approximation yields for zero, about -766.79.
    EXPECT_EQ(bounds.minValue(), -100.0);
    bounds.setMaxLogValue(0.0);
    EXPECT_NEAR(bounds.maxValue(), -766.79, 0.01);
    // linear mode takes the bounds as given
    Rir::AbstractSlider linear;
    linear.setMinLogValue(0.0);
    linear.setMaxLogValue(3.0);
    EXPECT_EQ(linear.minValue(), 0.0);
    EXPECT_EQ(linear.maxValue(), 3.0);
}

TEST(RirSliders, KeysAndWheelOnTheRealWidgets)
{
    // End at the maximum emits nothing, on each kind of slider
    std::vector<std::unique_ptr<Rir::AbstractSlider>> sliders;
    sliders.emplace_back(new Rir::Slider);
    sliders.emplace_back(new Rir::VolSlider);
    sliders.emplace_back(new Rir::MidiPanKnob);
    for (auto& s : sliders) {
        s->show();
        // The first End moves the slider to its maximum before the spy exists, so the second has
        // nothing left to change and must stay silent. Down then proves that the spy does hear
        // changes.
        QTest::keyClick(s.get(), Qt::Key_End);
        QSignalSpy changed(s.get(), &Rir::AbstractSlider::valueChanged);
        QTest::keyClick(s.get(), Qt::Key_End);
        EXPECT_EQ(changed.count(), 0) << s->metaObject()->className();
        QTest::keyClick(s.get(), Qt::Key_Down);
        EXPECT_EQ(changed.count(), 1) << s->metaObject()->className();
    }

    struct Case {
        Qt::KeyboardModifiers mods;
        double moved;
    };
    // Shift makes the coarser step here: one notch takes 1.0 to 1.8, without Shift only to 1.24.
    const Case cases[] = {{Qt::ShiftModifier, 0.8}, {Qt::NoModifier, 0.24}};
    for (const Case& c : cases) {
        Rir::AbstractSlider s;
        s.setMaxValue(10.0);
        s.setValue(1.0);
        s.show();
        QSignalSpy changed(&s, &Rir::AbstractSlider::valueChanged);
        sendWheel(&s, 120, c.mods);
        EXPECT_NEAR(s.value(), 1.0 + c.moved, 1e-12);
        EXPECT_EQ(changed.count(), 1);
        s.setEnableMouseWheel(false);
        // The same turn again, now with the wheel switched off: the value must stay where the
        // first turn left it.
        sendWheel(&s, 120, c.mods);
        EXPECT_NEAR(s.value(), 1.0 + c.moved, 1e-12);
    }
}

TEST(RirSliders, EmptyRangeKnobDragsAndPaints)
{
    Rir::Knob k;
    k.resize(50, 50);
    k.setCenter(true);
    // Minimum and maximum coincide, so any division by the range would be a division by zero, both
    // in painting and in dragging.
    k.setMaxValue(0.0);
    k.setValue(0.0);
    k.show();
    const QImage img = k.grab().toImage();
    EXPECT_FALSE(img.isNull());
    QTest::mousePress(&k, Qt::LeftButton, {}, QPoint(25, 40));
    CvTest::dragMouseTo(&k, QPoint(25, 38));
    // This would also catch a NaN, which is equal to nothing, not even itself.
    EXPECT_EQ(k.value(), 0.0);
    QTest::mouseRelease(&k, Qt::LeftButton, {}, QPoint(25, 38));
}

// The bounding box of the pixels in the knob's colour.
QRect colouredArea(QWidget* w, const QColor& c)
{
    const QImage img = w->grab().toImage();
    // Starts as a null rectangle, which adds nothing when united with another. If no pixel matches
    // it stays invalid, and callers check isValid() for that.
    QRect r;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // Only exact matches count, so blended pixels at smooth edges fall outside the box.
            if (img.pixelColor(x, y) == c) {
                r |= QRect(x, y, 1, 1);
            }
        }
    }
    return r;
}

TEST(RirSliders, KnobSitsAtTheMinimumEnd)
{
    const QColor knob(200, 0, 0);
    Rir::Slider horizontal(Qt::Horizontal);
    horizontal.setScaleValueColor(knob);
    horizontal.resize(200, 30);
    horizontal.setValue(0.0);
    horizontal.show();
    QRect r = colouredArea(&horizontal, knob);
    ASSERT_TRUE(r.isValid());
    // At the minimum the knob's colour stays within the left end of the 200 pixels; on the
    // vertical slider below, the minimum is at the bottom, from row 180 on.
    EXPECT_LE(r.right(), 20);
    horizontal.setValue(1.0);
    // the value part of the scale takes the knob's colour too
    r = colouredArea(&horizontal, knob);
    EXPECT_GE(r.right(), 180);

    Rir::Slider vertical;
    vertical.setScaleValueColor(knob);
    vertical.resize(30, 200);
    vertical.setValue(0.0);
    vertical.show();
    r = colouredArea(&vertical, knob);
    ASSERT_TRUE(r.isValid());
    EXPECT_GE(r.top(), 180);
}

TEST(RirSliders, DragToTheTopStopsJustUnderTheMaximum)
{
    Rir::Slider s;
    s.setId(3);
    // Of the 114 rows, 100 are travel for the knob, so one pixel moves the value by 0.01.
    s.resize(30, 114);
    s.setValue(0.5);
    s.show();
    QSignalSpy pressed(&s, &Rir::Slider::sliderPressed);
    QSignalSpy released(&s, &Rir::Slider::sliderReleased);
    QSignalSpy changed(&s, &Rir::AbstractSlider::valueChanged);
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(10, 57));
    CvTest::dragMouseTo(&s, QPoint(10, 47));
    // 10 of 100 pixels
    EXPECT_NEAR(s.value(), 0.6 - 0.000001, 1e-12);
    CvTest::dragMouseTo(&s, QPoint(10, -300));
    // The drag ends far above the widget and stops at 0.999999. Code that waits for exactly 1.0
    // after a drag would wait in vain.
    EXPECT_EQ(s.value(), 1.0 - 0.000001);
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(10, -300));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 3);
    EXPECT_EQ(released.count(), 1);
    // One change for each of the two drags; press and release add none.
    EXPECT_EQ(changed.count(), 2);
    // moves without a press do nothing
    CvTest::dragMouseTo(&s, QPoint(10, 100));
    EXPECT_EQ(changed.count(), 2);
}

TEST(RirSliders, StyledSliderStaysInItsRange)
{
    Rir::StyledSlider s;
    s.resize(50, 140);
    s.setValue(127.0);
    s.show();
    QSignalSpy changed(&s, &Rir::StyledSlider::valueChanged);
    // Already at the maximum, so the key must neither move the value nor emit.
    QTest::keyClick(&s, Qt::Key_Up);
    EXPECT_EQ(s.value(), 127.0);
    EXPECT_EQ(changed.count(), 0);
    QTest::keyClick(&s, Qt::Key_Down);
    EXPECT_EQ(s.value(), 126.0);
    // Two notches up from 126 with only one unit of room left: the value stops at 127.
    sendWheel(&s, 240, Qt::NoModifier);
    EXPECT_EQ(s.value(), 127.0);
    // 100 pixels of height span the range
    QSignalSpy pressed(&s, &Rir::StyledSlider::sliderPressed);
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(25, 20));
    CvTest::dragMouseTo(&s, QPoint(25, 70));
    // 50 of the 100 pixels are half of the range, 63.5; a drag isn't rounded to whole numbers.
    EXPECT_DOUBLE_EQ(s.value(), 127.0 - 63.5);
    CvTest::dragMouseTo(&s, QPoint(25, 400));
    EXPECT_EQ(s.value(), 0.0);
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(25, 400));
    EXPECT_EQ(pressed.count(), 1);
    QTest::mouseDClick(&s, Qt::LeftButton, {}, QPoint(25, 70));
    // The drag left the value at 0, and the double click brings it to the whole number 63, not to
    // the exact middle 63.5.
    EXPECT_EQ(s.value(), 63.0);
}

TEST(RirSliders, UserValueAndPropertiesByName)
{
    Rir::Slider s;
    s.setValue(0.25);
    // By default the text is a percentage, so 0.25 reads 25.00; with the actual value switched on
    // it is the number itself.
    EXPECT_EQ(s.userValue(), "25.00");
    s.setShowActualValue(true);
    EXPECT_EQ(s.userValue(), "0.25");

    struct Prop {
        const char* name;
        QVariant value;
    };
    const Prop props[] = {
        {"value", 0.75},          {"minValue", -2.0},    {"maxValue", 9.0},
        {"lineStep", 0.5},        {"pageStep", 2.5},     {"dclickValue1", 1.5},
        {"dclickValue2", 3.5},    {"id", 12},            {"log", true},
        {"center", true},         {"invertedAppearance", true},
        {"scaleWidth", 9},        {"scaleColor", QColor(1, 2, 3)},
        {"scaleValueColor", QColor(4, 5, 6)},
        {"spanDegrees", 300},     {"markSize", 8},       {"border", 3},
        {"text", QString("Pan")},
    };
    for (const Prop& p : props) {
        // A new knob for each property, so a setting such as log can't influence how a later one
        // is read back.
        Rir::Knob k;
        if (QByteArray(p.name) == "value") {
            k.setMaxValue(1.0);
        }
        // setProperty on an unknown name creates a dynamic property that reads back just as well;
        // only the meta object shows that the name is really declared.
        ASSERT_GE(k.metaObject()->indexOfProperty(p.name), 0) << p.name;
        EXPECT_TRUE(k.setProperty(p.name, p.value)) << p.name;
        EXPECT_EQ(k.property(p.name), p.value) << p.name;
    }
}

TEST(RirSliders, AccessibleValueIsTheUserValue)
{
    QAccessible::installFactory(Rir::AccessibleAbstractSlider::AbstractSliderFactory);
    // Static, because the handler has to be a plain function pointer and a lambda that captures
    // can't become one. It outlives the test, hence the clear() for a repeated run.
    static QStringList values;
    values.clear();
    QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
        if (e->type() == QAccessible::ValueChanged) {
            values << static_cast<QAccessibleValueChangeEvent*>(e)->value().toString();
        }
    });
    Rir::Slider s;
    s.setAccessibleName("Tempo");
    s.setValue(0.5);
    s.show();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&s);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Slider);
    EXPECT_EQ(a->text(QAccessible::Name), "Tempo");
    EXPECT_EQ(a->text(QAccessible::Value), "50.00");
    EXPECT_EQ(a->text(QAccessible::Help), "");
    QTest::keyClick(&s, Qt::Key_Up);
    // One key step adds a tenth of the range: 50.00 becomes 60.00, in the same percentage form
    // that userValue gives.
    EXPECT_EQ(a->text(QAccessible::Value), "60.00");
    // Qt hands events to the handler only while a platform bridge is active
    if (QAccessible::isActive()) {
        EXPECT_EQ(values, QStringList{ "60.00" });
    }
    // other widgets are not sliders
    QWidget plain;
    QAccessibleInterface* other = QAccessible::queryAccessibleInterface(&plain);
    // Whether Qt has an interface for a bare QWidget doesn't matter here, only that the factory
    // doesn't claim it as a slider.
    EXPECT_TRUE(other == nullptr || other->role() != QAccessible::Slider);
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::removeFactory(Rir::AccessibleAbstractSlider::AbstractSliderFactory);
}

}  // namespace tst_rirsliders
