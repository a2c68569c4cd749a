/*
 * Builds X errors in memory and asks the filter's static check about each one. Real widgets in
 * four states supply the window ids: shown, shown inside a shown one, inside a hidden one, and
 * never shown. The verdict depends on the window's state at the time of the call, so the widgets
 * are arranged and exposed before the table is checked.
 */
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "windows/unseenwindowerrors.h"

namespace tst_unseenwindowerrors {

xcb_generic_error_t error(uint8_t code, uint8_t major, uint32_t resource)
{
    xcb_generic_error_t e {};
    e.response_type = 0;
    e.error_code = code;
    e.major_code = major;
    e.resource_id = resource;
    return e;
}

// Left out: that a window of another program is gone, to a question where
// a point lies, and that a window of this program, hidden or inside a
// hidden one, cannot take the keyboard. Every other complaint is reported.
TEST(UnseenWindowErrors, LeavesOutOnlyAnswersAboutUnseenWindows)
{
    QWidget shown;
    shown.resize(200, 100);
    QWidget* inside = new QWidget(&shown);
    // Gives the child an X window of its own; otherwise it would draw into its parent's and
    // windowHandle() would be null.
    inside->setAttribute(Qt::WA_NativeWindow);
    QWidget* hiddenParent = new QWidget(&shown);
    hiddenParent->setAttribute(Qt::WA_NativeWindow);
    QWidget* insideHidden = new QWidget(hiddenParent);
    insideHidden->setAttribute(Qt::WA_NativeWindow);
    shown.show();
    // Only the parent is hidden explicitly: insideHidden is unseen merely because of what
    // surrounds it.
    hiddenParent->hide();
    // Showing is asynchronous, so both windows that count as shown are waited for.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(inside->windowHandle()));
    QWidget hidden;
    // Creates the X window without showing it, so the widget has an id but is not visible.
    hidden.winId();
    const uint32_t own = uint32_t(shown.winId());
    // Far from the ids of the widgets made here, so it matches none of them.
    const uint32_t foreign = own + 0x1000000;
    const struct {
        xcb_generic_error_t e;
        bool leftOut;
        const char* what;
    } cases[] = {
        { error(3, 40, foreign), true, "BadWindow on TranslateCoords of a foreign window" },
        { error(3, 40, own), false, "BadWindow on TranslateCoords of an own window" },
        { error(8, 42, uint32_t(insideHidden->winId())), true, "BadMatch on SetInputFocus inside a hidden window" },
        { error(8, 42, uint32_t(hidden.winId())), true, "BadMatch on SetInputFocus of a hidden window" },
        { error(8, 42, uint32_t(inside->winId())), false, "BadMatch on SetInputFocus of a shown window" },
        { error(8, 42, own), false, "BadMatch on SetInputFocus of a shown top-level window" },
        { error(8, 42, foreign), false, "BadMatch on SetInputFocus of a foreign window" },
        { error(3, 15, foreign), false, "BadWindow on QueryTree" },
        { error(9, 40, foreign), false, "BadDrawable on TranslateCoords" },
        { error(8, 12, uint32_t(insideHidden->winId())), false, "BadMatch on ConfigureWindow inside a hidden window" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cv::UnseenWindowErrors::isAboutAnUnseenWindow(&c.e), c.leftOut) << c.what;
    }
    xcb_generic_error_t event = error(3, 40, foreign);
    // Repeats the first row, which is left out, with an event's type in place of the 0 that marks
    // an error.
    event.response_type = XCB_CONFIGURE_NOTIFY;
    EXPECT_FALSE(Cv::UnseenWindowErrors::isAboutAnUnseenWindow(&event)) << "an event, not an error";
}

}  // namespace tst_unseenwindowerrors
