/*
 * Stops the X server's BadWindow answer to TranslateCoordinates from reaching Qt when the window
 * it names matches no QWindow of this program.
 */
#include "foreignwindowerrors.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>

namespace Cv {

namespace {

constexpr uint8_t badWindow = 3;
constexpr uint8_t translateCoordinates = 40;

}  // namespace

bool ForeignWindowErrors::isGoneForeignWindow(const void* message)
{
    const auto error = static_cast<const xcb_generic_error_t*>(message);
    if (error->response_type != 0 || error->error_code != badWindow || error->major_code != translateCoordinates) {
        return false;
    }
    for (const QWindow* w : QGuiApplication::allWindows()) {
        // handle() is asked first, since winId() would create a native window for a QWindow that
        // has none yet.
        if (w->handle() && uint32_t(w->winId()) == error->resource_id) {
            return false;
        }
    }
    return true;
}

bool ForeignWindowErrors::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    return eventType == "xcb_generic_event_t" && isGoneForeignWindow(message);
}

}  // namespace Cv
