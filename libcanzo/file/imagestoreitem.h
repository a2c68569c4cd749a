#ifndef CV_IMAGESTOREITEM_H
#define CV_IMAGESTOREITEM_H

#include <QByteArray>
#include <QList>
#include <QString>

namespace Cv {

class Image;
class Score;

// One picture of the image store: its bytes, their MD4 digest, the path
// it was first added under, and the picture elements that use it.
class ImageStoreItem
{
public:
    explicit ImageStoreItem(const QString& path);

    void reference(Image* image) { _references.append(image); }
    // Removes the first occurrence.
    void dereference(Image* image) { _references.removeOne(image); }
    bool isUsed() const { return !_references.isEmpty(); }
    // One of the referencing elements belongs to score.
    bool isUsed(const Score* score) const;
    const QList<Image*>& references() const { return _references; }

    const QString& path() const { return _path; }
    // Also sets the type from the path's suffix.
    void setPath(const QString& path);
    const QString& type() const { return _type; }
    const QByteArray& buffer() const { return _buffer; }
    const QByteArray& hash() const { return _hash; }
    void set(const QByteArray& data, const QByteArray& hash);
    // The digest as 32 lower-case hexadecimal digits, ".", the type.
    QString hashName() const;
    // Reads the file at the path when the item holds no bytes yet.
    void load();

private:
    QList<Image*> _references;
    QString _path;
    QString _type;
    QByteArray _buffer;
    QByteArray _hash;
};

}  // namespace Cv

#endif
