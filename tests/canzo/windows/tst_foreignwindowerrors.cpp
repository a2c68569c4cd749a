/*
 * Hands X errors built in memory to the filter's static check and compares its verdicts, so that
 * no real error has to be provoked from the server. A real widget supplies the id that the check
 * must recognise as the program's own.
 */
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QWidget>

#include "windows/foreignwindowerrors.h"

namespace tst_foreignwindowerrors {

xcb_generic_error_t error(uint8_t code, uint8_t major, uint32_t resource)
{
    xcb_generic_error_t e {};
    e.response_type = 0;
    e.error_code = code;
    e.major_code = major;
    e.resource_id = resource;
    return e;
}

// Only the answer that a window of another program is gone, to a question
// where a point lies, is left out; every other complaint is reported.
TEST(ForeignWindowErrors, LeavesOutOnlyGoneForeignWindows)
{
    QWidget own;
    // Creates the native window, without which the program would own no X id to compare with.
    own.winId();
    const uint32_t ownId = uint32_t(own.winId());
    // An offset this large keeps the id apart from that of the only widget here.
    const uint32_t foreign = ownId + 0x1000000;
    const struct {
        xcb_generic_error_t e;
        bool leftOut;
        const char* what;
    } cases[] = {
        { error(3, 40, foreign), true, "BadWindow on TranslateCoords of a foreign window" },
        { error(3, 40, ownId), false, "BadWindow on TranslateCoords of an own window" },
        { error(8, 42, foreign), false, "BadMatch on SetInputFocus" },
        { error(3, 15, foreign), false, "BadWindow on QueryTree" },
        { error(9, 40, foreign), false, "BadDrawable on TranslateCoords" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cv::ForeignWindowErrors::isGoneForeignWindow(&c.e), c.leftOut) << c.what;
    }
    xcb_generic_error_t event = error(3, 40, foreign);
    // Code, request and window equal those of the first row, which is left out; only the type
    // differs, and 0 alone marks an error.
    event.response_type = XCB_CONFIGURE_NOTIFY;
    EXPECT_FALSE(Cv::ForeignWindowErrors::isGoneForeignWindow(&event)) << "an event, not an error";
}

}  // namespace tst_foreignwindowerrors
