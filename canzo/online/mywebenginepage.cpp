/*
 * Decides where a navigation goes: acceptNavigationRequest lets through whatever is not a clicked
 * link, and sorts the clicked ones with isScoreLink.
 */
#include "mywebenginepage.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>

#include "appglobals.h"
#include "mainwindow.h"
#include "shortcut.h"

namespace Cv {

bool MyWebEnginePage::isScoreLink(const QUrl& url)
{
    static const QStringList suffixes { "cvcz", "xml", "musicxml", "mxl" };
    // Only the part after the last dot counts, in lower case: a.mxl matches, a.MXL and a.mxl.zip
    // do not.
    return suffixes.contains(QFileInfo(url.path(QUrl::FullyDecoded)).suffix());
}

bool MyWebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool)
{
    if (type != NavigationTypeLinkClicked) {
        return true;
    }
    if (isScoreLink(url)) {
        if (canzo) {
            mainWindowLoadFile(url);
            if (QAction* a = getAction("startcenter")) {
                a->setChecked(false);
            }
            mainWindowShowStartcenter(false);
        }
    } else {
        QDesktopServices::openUrl(url);
    }
    return false;
}

}  // namespace Cv
