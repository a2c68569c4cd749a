/*
 * Stops two kinds of X errors before Qt handles them: BadWindow from TranslateCoordinates for an
 * id that matches no QWindow here, and BadMatch from SetInputFocus for a window of this program
 * that is not shown. The native filter hands xcb events to the test, and a true result ends their
 * handling.
 */
#include "unseenwindowerrors.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>

namespace Cv {

namespace {

constexpr uint8_t badWindow = 3;
constexpr uint8_t badMatch = 8;
constexpr uint8_t translateCoordinates = 40;
constexpr uint8_t setInputFocus = 42;

const QWindow* ownWindow(uint32_t id)
{
    for (const QWindow* w : QGuiApplication::allWindows()) {
        // Without the handle() test, winId() would create the missing native window.
        if (w->handle() && uint32_t(w->winId()) == id) {
            return w;
        }
    }
    return nullptr;
}

// Hidden, taken off the screen (a window manager unmaps a minimized
// window), or inside a hidden window.
bool unseen(const QWindow* w)
{
    if (!w->isExposed()) {
        return true;
    }
    for (; w; w = w->parent()) {
        if (!w->isVisible()) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool UnseenWindowErrors::isAboutAnUnseenWindow(const void* message)
{
    const auto error = static_cast<const xcb_generic_error_t*>(message);
    if (error->response_type != 0) {
        return false;
    }
    if (error->error_code == badWindow && error->major_code == translateCoordinates) {
        return !ownWindow(error->resource_id);
    }
    if (error->error_code == badMatch && error->major_code == setInputFocus) {
        const QWindow* w = ownWindow(error->resource_id);
        // An unknown id stays reported here, the reverse of the case above.
        return w && unseen(w);
    }
    return false;
}

bool UnseenWindowErrors::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    return eventType == "xcb_generic_event_t" && isAboutAnUnseenWindow(message);
}

}  // namespace Cv
