#ifndef CV_FOREIGNWINDOWERRORS_H
#define CV_FOREIGNWINDOWERRORS_H

#include <QAbstractNativeEventFilter>

namespace Cv {

// Hiding a modal dialog, the X11 platform looks for the window under the
// pointer through the window manager's frames, and the window manager
// destroys the dialog's frame at the same moment: the X server answers that
// the frame is gone. The platform takes the missing answer as no window;
// the answer is not reported on standard error. Complaints about windows
// of this program still are.
class ForeignWindowErrors : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;
    // Whether the X server's error, as the platform passes it on, is that
    // answer about a window of another program.
    static bool isGoneForeignWindow(const void* error);
};

}  // namespace Cv

#endif
