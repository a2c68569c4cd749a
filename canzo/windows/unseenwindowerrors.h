#ifndef CV_UNSEENWINDOWERRORS_H
#define CV_UNSEENWINDOWERRORS_H

#include <QAbstractNativeEventFilter>

namespace Cv {

// The X server's answers that a request about a window could do nothing,
// as the window was not there to be seen, are not reported on standard
// error; the platform takes them as it should. Two happen in use:
// - Hiding a modal dialog, the X11 platform looks for the window under the
//   pointer through the window manager's frames, and the window manager
//   destroys the dialog's frame at the same moment: the frame is gone.
// - The platform gives the keyboard to a window of this program inside one
//   that was just hidden (a view in a dock or tab that a restart or a click
//   hides): the window cannot take the keyboard while it is not shown.
// Every other complaint, about windows of this program or not, still is.
class UnseenWindowErrors : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;
    // Whether the X server's error, as the platform passes it on, is one of
    // those answers.
    static bool isAboutAnUnseenWindow(const void* error);
};

}  // namespace Cv

#endif
