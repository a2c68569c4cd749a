/*
 * Keeps one item for each distinct picture content, found by a linear scan over the item list. add
 * compares MD4 digests, so the same bytes under a second path return the first item with its first
 * path. clearUnused deletes items, so a pointer from add or getImage outlives that call only if
 * its item is referenced by then.
 */
#include "file/imagestore.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QFileInfo>

#include "file/imagestoreitem.h"

namespace Cv {

ImageStore imageStore;

ImageStore::~ImageStore()
{
    for (ImageStoreItem* item : _items) {
        delete item;
    }
}

ImageStoreItem* ImageStore::add(const QString& path, const QByteArray& data)
{
    const QByteArray hash = QCryptographicHash::hash(data, QCryptographicHash::Md4);
    for (ImageStoreItem* item : _items) {
        if (item->hash() == hash) {
            return item;
        }
    }
    ImageStoreItem* item = new ImageStoreItem(path);
    item->set(data, hash);
    _items.push_back(item);
    return item;
}

ImageStoreItem* ImageStore::getImage(const QString& path) const
{
    const QString name = QFileInfo(path).completeBaseName();
    if (name.size() == 32) {
        const QByteArray hash = QByteArray::fromHex(name.toLatin1());
        const bool hex = std::all_of(name.begin(), name.end(), [](QChar c) {
            return c.isDigit() || (c.toLower() >= 'a' && c.toLower() <= 'f');
        });
        // A digit outside ASCII passes isDigit but yields no hex byte, so the size test sends such
        // a name to the path search.
        if (hex && hash.size() == 16) {
            for (ImageStoreItem* item : _items) {
                if (item->hash() == hash) {
                    return item;
                }
            }
            // A name in digest form is not looked up as a path, even when no item matches.
            return nullptr;
        }
    }
    for (ImageStoreItem* item : _items) {
        if (item->path() == path) {
            return item;
        }
    }
    return nullptr;
}

void ImageStore::clearUnused()
{
    // The stable form keeps the remaining items in the order they were added.
    auto unused = std::stable_partition(_items.begin(), _items.end(),
                                        [](const ImageStoreItem* item) { return item->isUsed(); });
    for (auto i = unused; i != _items.end(); ++i) {
        delete *i;
    }
    _items.erase(unused, _items.end());
}

}  // namespace Cv
