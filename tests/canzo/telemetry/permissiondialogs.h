/*
 * Searches the application's top-level windows, so tests can reach the dialog without its opener's
 * help.
 */
#ifndef CV_TEST_PERMISSIONDIALOGS_H
#define CV_TEST_PERMISSIONDIALOGS_H

#include <QGuiApplication>
#include <QWindow>

#include "telemetrypermissiondialog.h"

namespace CvTest {

// The usage-report question on the screen, or null.
inline Cv::TelemetryPermissionDialog* shownPermissionDialog()
{
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (auto d = qobject_cast<Cv::TelemetryPermissionDialog*>(w)) {
            // Qt lists hidden windows too, so a closed dialog still alive is passed over.
            if (d->isVisible()) {
                return d;
            }
        }
    }
    return nullptr;
}

}  // namespace CvTest

#endif
