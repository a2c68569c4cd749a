/*
 * Loads the picture of a chosen path and repeats it over the inside of a sunken frame.
 */
#include "file/wallpaperpreview.h"

#include <QPainter>

namespace Cv {

WallpaperPreview::WallpaperPreview(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumWidth(150);
}

void WallpaperPreview::setImage(const QString& path)
{
    _pixmap = QPixmap(path);
    update();
}

void WallpaperPreview::paintEvent(QPaintEvent* event)
{
    // Without a readable picture only the frame is drawn; it comes last, after the tiles.
    if (!_pixmap.isNull()) {
        QPainter p(this);
        const int fw = frameWidth();
        p.drawTiledPixmap(rect().adjusted(fw, fw, -2 * fw, -2 * fw), _pixmap, QPoint(0, 0));
    }
    QFrame::paintEvent(event);
}

}  // namespace Cv
