/*
 * Resolves a score file's picture lazily in two steps, each tried only while the cached pixmap is
 * still null.
 */
#include "scoreinfo.h"

#include <QFileIconProvider>

#include "appglobals.h"
#include "mainwindow.h"

namespace Cv {

QPixmap ScoreInfo::pixmap()
{
    if (_pixmap.isNull()) {
        if (canzo) {
            _pixmap = mainWindowThumbnail(filePath());
        }
        if (_pixmap.isNull()) {
            _pixmap = QFileIconProvider().icon(QFileIconProvider::File).pixmap(QSize(50, 60));
        }
    }
    return _pixmap;
}

}  // namespace Cv
