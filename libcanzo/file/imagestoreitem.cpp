/*
 * Holds a picture's bytes together with their digest, and answers which scores still use it
 * through the list of referencing elements. The bytes arrive either through set, which takes the
 * caller's digest unchecked, or through load, which computes it.
 */
#include "file/imagestoreitem.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "marks/image.h"

namespace Cv {

ImageStoreItem::ImageStoreItem(const QString& path)
{
    setPath(path);
}

bool ImageStoreItem::isUsed(const Score* score) const
{
    for (const Image* image : _references) {
        if (image->score() == score) {
            return true;
        }
    }
    return false;
}

void ImageStoreItem::setPath(const QString& path)
{
    _path = path;
    // Only the part after the last dot counts: "a.b.png" gives "png".
    _type = QFileInfo(path).suffix();
}

void ImageStoreItem::set(const QByteArray& data, const QByteArray& hash)
{
    _buffer = data;
    _hash = hash;
}

QString ImageStoreItem::hashName() const
{
    return QString::fromLatin1(_hash.toHex()) + "." + _type;
}

void ImageStoreItem::load()
{
    if (!_buffer.isEmpty()) {
        return;
    }
    QFile f(_path);
    // A file that cannot be opened leaves the item unchanged.
    if (!f.open(QIODevice::ReadOnly)) {
        return;
    }
    _buffer = f.readAll();
    _hash = QCryptographicHash::hash(_buffer, QCryptographicHash::Md4);
}

}  // namespace Cv
