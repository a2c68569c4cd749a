/*
 * Answers QML image requests by reading a resource picture, scaled while it is decoded when its
 * size is known, and flooding its shape with the colour given in the id.
 */
#include "tintediconprovider.h"

#include <QColor>
#include <QImageReader>
#include <QPainter>

namespace Cv {

TintedIconProvider::TintedIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage TintedIconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    // For "ff0000/icons/a.svg" the slash is at 6, giving the colour "#ff0000" and the path
    // ":/icons/a.svg".
    const int slash = id.indexOf('/');
    const QColor color(QLatin1Char('#') + id.left(slash));
    // only the program's own resources are read
    QImageReader reader(QStringLiteral(":/") + id.mid(slash + 1));
    if (slash < 0 || !color.isValid()) {
        return QImage();
    }
    QSize target = reader.size();
    if (requestedSize.width() > 0 && requestedSize.height() > 0 && target.isValid()) {
        target.scale(requestedSize, Qt::KeepAspectRatio);
    }
    if (target.isValid() && !target.isEmpty()) {
        reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return image;
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // SourceIn takes the fill's colour but masks it with the picture's own alpha, so soft edges
    // stay soft.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), color);
    p.end();
    if (size) {
        *size = image.size();
    }
    return image;
}

}  // namespace Cv
