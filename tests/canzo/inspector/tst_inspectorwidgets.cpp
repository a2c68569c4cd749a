// The inspector's value widgets: setters that do not signal, typing that
// signals once per value, the limits of the offset editor, and the reset
// button's "S".

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "inspector/offsetselect.h"
#include "inspector/resetbutton.h"
#include "inspector/scaleselect.h"
#include "inspector/sizeselect.h"

namespace tst_inspectorwidgets {

using namespace Cv;

// Checks the inspector's small value widgets by themselves, without a score or window. Signal
// spies count what a widget emits while values are set by code, typed into its spin boxes or
// clicked. typeInto() stands for the user's typing; reading the widget back shows how values were
// limited and which coordinate stayed.
void typeInto(QDoubleSpinBox* sb, const QString& text)
{
    // Selecting first makes the typed text replace the old value. No Return is sent: a spin box
    // with keyboard tracking reports at every key, so the one-digit texts used here give one
    // signal each.
    sb->selectAll();
    QTest::keyClicks(sb, text);
}

TEST(InspectorWidgets, SettersAreSilentAndTypingSignalsOncePerValueWithBothCoordinates)
{
    OffsetSelect offset;
    ScaleSelect scale;
    SizeSelect size;
    // The spies are connected before the setters run, so that a signal from a setter would be
    // counted.
    QSignalSpy offsetSpy(&offset, &OffsetSelect::offsetChanged);
    QSignalSpy scaleSpy(&scale, &ScaleSelect::scaleChanged);
    QSignalSpy sizeSpy(&size, &SizeSelect::valueChanged);

    offset.setOffset(QPointF(1.5, -2.0));
    scale.setScale(QSizeF(2.0, 3.0));
    size.setValue(QSizeF(4.0, 6.0));
    EXPECT_EQ(offsetSpy.count() + scaleSpy.count() + sizeSpy.count(), 0);
    EXPECT_EQ(offset.offset(), QPointF(1.5, -2.0));
    EXPECT_EQ(scale.scale(), QSizeF(2.0, 3.0));
    EXPECT_EQ(size.value().toSizeF(), QSizeF(4.0, 6.0));

    typeInto(offset.yVal, "5");
    ASSERT_EQ(offsetSpy.count(), 1);
    // The signal carries the untouched x of 1.5 along with the new y.
    EXPECT_EQ(offsetSpy.front().front().toPointF(), QPointF(1.5, 5.0));
    typeInto(scale.xVal, "7");
    ASSERT_EQ(scaleSpy.count(), 1);
    EXPECT_EQ(scaleSpy.front().front().toSizeF(), QSizeF(7.0, 3.0));
    typeInto(size.yVal, "8");
    ASSERT_EQ(sizeSpy.count(), 1);
    // This signal's argument is itself a QVariant, so it is unwrapped once more before the size is
    // read.
    EXPECT_EQ(sizeSpy.front().front().value<QVariant>().toSizeF(), QSizeF(4.0, 8.0));
}

TEST(InspectorWidgets, TheOffsetEditorKeepsItsLimitsAndItsUnit)
{
    OffsetSelect offset;
    // Values out of range are clamped, and the limits are not symmetric: -1000 becomes -999 and
    // 1000 becomes 999.99.
    offset.setOffset(QPointF(-1000.0, 1000.0));
    EXPECT_DOUBLE_EQ(offset.offset().x(), -999.0);
    EXPECT_DOUBLE_EQ(offset.offset().y(), 999.99);
    EXPECT_DOUBLE_EQ(offset.xVal->singleStep(), 0.5);
    EXPECT_EQ(offset.xVal->suffix(), "sp");
    offset.setSuffix("mm");
    EXPECT_EQ(offset.xVal->suffix(), "mm");
    EXPECT_EQ(offset.yVal->suffix(), "mm");
    // isHidden() is asked because isVisible() would be false for any child of a widget that was
    // never shown.
    EXPECT_TRUE(offset.hRaster->isHidden()) << "shown by the panels that want them";
    offset.showRaster(true);
    EXPECT_FALSE(offset.hRaster->isHidden());
    EXPECT_FALSE(offset.vRaster->isHidden());

    SizeSelect size;
    // Sizes run from 0 to 1000, so 2000 is cut to 1000 and -1 raised to 0.
    size.setValue(QSizeF(2000.0, -1.0));
    EXPECT_EQ(size.value().toSizeF(), QSizeF(1000.0, 0.0));
    EXPECT_EQ(size.xVal->decimals(), 2);
}

TEST(InspectorWidgets, TheResetButtonShowsItsStyleButtonOnlyWhenAsked)
{
    ResetButton r;
    QSignalSpy resets(&r, &ResetButton::resetClicked);
    QSignalSpy styles(&r, &ResetButton::setStyleClicked);
    EXPECT_TRUE(r.setStyleButton()->isHidden());
    EXPECT_EQ(r.setStyleButton()->text(), "S");
    EXPECT_EQ(r.resetButton()->size(), QSize(24, 24));
    r.enableSetStyle(true);
    EXPECT_FALSE(r.setStyleButton()->isHidden());
    QTest::mouseClick(r.resetButton(), Qt::LeftButton);
    QTest::mouseClick(r.setStyleButton(), Qt::LeftButton);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(styles.count(), 1);
    r.enableSetStyle(false);
    EXPECT_TRUE(r.setStyleButton()->isHidden());
}

}  // namespace tst_inspectorwidgets
