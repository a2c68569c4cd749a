#ifndef CV_IMAGESTORE_H
#define CV_IMAGESTORE_H

#include <vector>

#include <QByteArray>
#include <QString>

namespace Cv {

class ImageStoreItem;

// The pictures of all open scores, each kept once by the MD4 digest of its
// bytes, in the order they were first added. Owns its items.
class ImageStore
{
public:
    ImageStore() = default;
    ~ImageStore();
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // The item of these bytes: an existing one unchanged, else a new one
    // under path.
    ImageStoreItem* add(const QString& path, const QByteArray& data);
    // By digest when the name without its suffix is 32 hexadecimal digits,
    // else by the path it was added under; null when none matches.
    ImageStoreItem* getImage(const QString& path) const;
    // Deletes the items no picture element uses.
    void clearUnused();

    std::vector<ImageStoreItem*>::const_iterator begin() const { return _items.begin(); }
    std::vector<ImageStoreItem*>::const_iterator end() const { return _items.end(); }
    size_t size() const { return _items.size(); }

private:
    std::vector<ImageStoreItem*> _items;
};

extern ImageStore imageStore;

}  // namespace Cv

#endif
