#ifndef CV_IMAGE_H
#define CV_IMAGE_H

#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

#include "symbols/bsymbol.h"

class QSvgRenderer;

namespace Cv {

class ImageStoreItem;

enum class ImageType : char { NONE, RASTER, SVG };

// A picture in the score. Its size is kept in staff spaces or in
// millimetres; switching the unit converts the size so that the picture
// keeps its size on the page.
class Image : public BSymbol
{
public:
    explicit Image(Score* s);
    // The copy uses the same stored picture.
    Image(const Image& other);
    Image& operator=(const Image&) = delete;
    ~Image() override;

    Image* clone() const override { return new Image(*this); }
    ElementType type() const override { return ElementType::IMAGE; }

    ImageType imageType() const { return _imageType; }
    void setImageType(ImageType t) { _imageType = t; }
    // The name of the picture's entry in the image store, as read.
    const QString& storePath() const { return _storePath; }
    void setStorePath(const QString& s) { _storePath = s; }
    // The picture's data in the image store; null without data.
    ImageStoreItem* storeItem() const { return _storeItem; }
    // Uses item (may be null) instead of the picture before.
    void setStoreItem(ImageStoreItem* item);
    // Takes the picture from bytes, kept in the image store by content; a
    // name ending in ".svg" makes it a vector picture.
    void loadFromData(const QString& name, const QByteArray& data);
    // Takes the picture from a file and links it; false when it cannot be read.
    bool load(const QString& path);
    // The file the picture was loaded from.
    const QString& linkPath() const { return _linkPath; }
    void setLinkPath(const QString& s) { _linkPath = s; }

    const QSizeF& size() const { return _size; }
    void setSize(const QSizeF& s) { _size = s; }
    bool autoScale() const { return _autoScale; }
    bool lockAspectRatio() const { return _lockAspectRatio; }
    bool sizeIsSpatium() const { return _sizeIsSpatium; }
    // Converts the size into the new unit.
    void setSizeIsSpatium(bool v);
    // The picture's own size in millimetres: a raster picture's pixels at
    // its resolution, a vector picture's view size; empty without a picture.
    QSizeF naturalSizeMM() const;

    // The box is the size in page units; a picture scaled automatically
    // fills its frame's inner width or height, keeping its proportions.
    void layout() override;
    void draw(QPainter*) const override;

    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    ImageType _imageType = ImageType::NONE;
    ImageStoreItem* _storeItem = nullptr;
    QString _storePath;
    QString _linkPath;
    QSizeF _size;
    bool _autoScale = false;
    bool _lockAspectRatio = true;
    bool _sizeIsSpatium = true;

    // decoded picture, made again when the stored picture changes
    void decode() const;
    mutable const ImageStoreItem* _decoded = nullptr;
    mutable QImage _raster;
    mutable std::unique_ptr<QSvgRenderer> _svg;
};

}  // namespace Cv

#endif
