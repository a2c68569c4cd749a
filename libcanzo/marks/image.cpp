/*
 * Keeps a raster or vector picture, sizes it on the page and stores its settings. The bytes live
 * in the image store; an Image registers itself as a user of its entry through setStoreItem() and
 * decodes the bytes when a size or a drawing is first needed. Loading or reading supplies the
 * entry, layout() turns the size into a box in page units, and draw() fills that box. The image
 * type has to be right before the first decoding, because it selects the decoder.
 */
#include "image.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include "frames/box.h"
#include "core/canzo.h"
#include "file/imagestore.h"
#include "file/imagestoreitem.h"
#include "model/score.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

Image::Image(Score* s)
    : BSymbol(s, ElementFlag::MOVABLE)
{
}

Image::Image(const Image& other)
    : BSymbol(other), _imageType(other._imageType), _storePath(other._storePath), _linkPath(other._linkPath),
    _size(other._size), _autoScale(other._autoScale), _lockAspectRatio(other._lockAspectRatio),
    _sizeIsSpatium(other._sizeIsSpatium)
{
    // The pointer is left out of the initialisers on purpose: _storeItem is still null here, so
    // the setter just registers the copy as a further user. The decoded picture isn't copied
    // either; the copy decodes its own when needed.
    setStoreItem(other._storeItem);
}

Image::~Image()
{
    setStoreItem(nullptr);
}

void Image::setStoreItem(ImageStoreItem* item)
{
    // The old entry is told that this image no longer uses it before the pointer changes. The
    // destructor passes null to do this half alone, so that the store keeps no reference to a
    // destroyed image.
    if (_storeItem) {
        _storeItem->dereference(this);
    }
    _storeItem = item;
    if (_storeItem) {
        _storeItem->reference(this);
    }
}

void Image::loadFromData(const QString& name, const QByteArray& data)
{
    if (name.endsWith(".svg", Qt::CaseInsensitive)) {
        _imageType = ImageType::SVG;
    }
    // The entry must be in place before the size is worked out, as naturalSizeMM() decodes it. A
    // size that is already set stays, so exchanging the picture keeps its dimensions.
    setStoreItem(imageStore.add(name, data));
    if (_size.isEmpty()) {
        // a new picture keeps its own size on the page
        const QSizeF mm = naturalSizeMM();
        _size = _sizeIsSpatium ? mm * (DPMM / score()->spatium()) : mm;
    }
}

bool Image::load(const QString& path)
{
    QFile f(path);
    // On failure nothing has been changed yet, and the former picture and link remain.
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QString abs = QFileInfo(path).absoluteFilePath();
    loadFromData(abs, f.readAll());
    _linkPath = abs;
    return true;
}

void Image::setSizeIsSpatium(bool v)
{
    if (v == _sizeIsSpatium) {
        return;
    }
    // millimetres per staff space
    const double mmPerSp = score()->spatium() / DPMM;
    // With 1.75 mm per staff space, a width of 35 mm becomes 35 / 1.75 = 20 spaces, and switching
    // back gives 20 * 1.75 = 35 mm.
    _size = v ? _size / mmPerSp : _size * mmPerSp;
    _sizeIsSpatium = v;
}

void Image::decode() const
{
    // The cached result holds as long as the entry is the same and gave a picture. An entry that
    // couldn't be decoded is tried again on the next call. Changing the image type alone doesn't
    // discard a picture already decoded.
    if (_decoded == _storeItem && (!_storeItem || _svg || !_raster.isNull())) {
        return;
    }
    _decoded = _storeItem;
    // Both forms are cleared first, so at most one of them is set afterwards; naturalSizeMM() and
    // draw() rely on that to tell the kinds apart.
    _raster = QImage();
    _svg.reset();
    if (!_storeItem || _storeItem->buffer().isEmpty()) {
        return;
    }
    if (_imageType == ImageType::SVG) {
        auto svg = std::make_unique<QSvgRenderer>(_storeItem->buffer());
        if (svg->isValid()) {
            _svg = std::move(svg);
        }
    } else {
        _raster.loadFromData(_storeItem->buffer());
    }
}

QSizeF Image::naturalSizeMM() const
{
    decode();
    if (_svg) {
        // a vector picture's units are pixels at 96 per inch
        return QSizeF(_svg->defaultSize()) * (INCH / 96.0);
    }
    if (_raster.isNull()) {
        return QSizeF();
    }
    // A raster picture without a resolution counts as 96 pixels per inch, about 3780 per metre, so
    // 192 pixels give 50.8 mm.
    const double dpmX = _raster.dotsPerMeterX() > 0 ? _raster.dotsPerMeterX() : 96.0 / INCH * 1000.0;
    const double dpmY = _raster.dotsPerMeterY() > 0 ? _raster.dotsPerMeterY() : 96.0 / INCH * 1000.0;
    return QSizeF(_raster.width() * 1000.0 / dpmX, _raster.height() * 1000.0 / dpmY);
}

void Image::layout()
{
    QSizeF s = _size;
    // An unset size falls back to the picture's own size for this layout, without storing it in
    // _size.
    if (s.isEmpty()) {
        const QSizeF mm = naturalSizeMM();
        s = _sizeIsSpatium ? mm * (DPMM / score()->spatium()) : mm;
    }
    // page units
    QSizeF page = _sizeIsSpatium ? s * score()->spatium() : s * DPMM;
    const Element* p = parent();
    // Margins are in millimetres and are converted before they are subtracted from the frame. With
    // the ratio locked, a 200 x 100 picture in a room of 100 x 100 becomes 100 x 50; unlocked, it
    // becomes 100 x 100. A frame with no room left leaves the size alone.
    if (_autoScale && p && p->isBox() && !page.isEmpty()) {
        const Box* box = static_cast<const Box*>(p);
        const QSizeF room(box->width() - (box->leftMargin() + box->rightMargin()) * DPMM,
                          box->height() - (box->topMargin() + box->bottomMargin()) * DPMM);
        if (!room.isEmpty()) {
            page = page.scaled(room, _lockAspectRatio ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
        }
    }
    setbbox(QRectF(QPointF(), page));
    BSymbol::layout();
}

void Image::draw(QPainter* painter) const
{
    decode();
    const QRectF r = bbox();
    if (r.isEmpty()) {
        return;
    }
    if (_svg) {
        _svg->render(painter, r);
    } else if (!_raster.isNull()) {
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(r, _raster);
        painter->restore();
    }
}

void Image::writeProperties(XmlWriter& xml) const
{
    BSymbol::writeProperties(xml);
    // Without an entry the name that was read is written back, so a picture the store couldn't
    // supply keeps its reference.
    if (_storeItem) {
        xml.tag("path", _storeItem->hashName());
    } else if (!_storePath.isEmpty()) {
        xml.tag("path", _storePath);
    }
    if (!_linkPath.isEmpty()) {
        xml.tag("linkPath", _linkPath);
    }
    // Written directly, because propertyDefault() returns the present size and a comparison with
    // the default would leave it out.
    xml.tag(Pid::SIZE, _size);
    for (Pid id : { Pid::AUTO_SCALE, Pid::LOCK_ASPECT_RATIO, Pid::SIZE_IS_SPATIUM }) {
        writeProperty(xml, id);
    }
}

bool Image::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "path") {
        _storePath = e.readElementText();
        setStoreItem(imageStore.getImage(_storePath));
        // the stored name keeps the picture's suffix
        _imageType = _storePath.endsWith(".svg", Qt::CaseInsensitive) ? ImageType::SVG : ImageType::RASTER;
    } else if (tag == "linkPath") {
        _linkPath = e.readElementText();
    } else if (tag == "size") {
        _size = e.readSize();
    } else if (tag == "sizeIsSpatium") {
        // read as stored, without converting the size
        _sizeIsSpatium = e.readInt();
    } else if (readProperty(tag, e, Pid::AUTO_SCALE) || readProperty(tag, e, Pid::LOCK_ASPECT_RATIO)) {
    } else {
        return BSymbol::readProperties(e);
    }
    return true;
}

QVariant Image::getProperty(Pid id) const
{
    switch (id) {
    case Pid::AUTO_SCALE:        return _autoScale;
    case Pid::SIZE:              return _size;
    case Pid::LOCK_ASPECT_RATIO: return _lockAspectRatio;
    case Pid::SIZE_IS_SPATIUM:   return _sizeIsSpatium;
    default:                     return BSymbol::getProperty(id);
    }
}

bool Image::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::AUTO_SCALE:        _autoScale = v.toBool(); break;
    case Pid::SIZE:              _size = v.toSizeF(); break;
    case Pid::LOCK_ASPECT_RATIO: _lockAspectRatio = v.toBool(); break;
    // Unlike reading, this converts the size, so when both are changed, setting the unit after the
    // size rescales the new size too.
    case Pid::SIZE_IS_SPATIUM:   setSizeIsSpatium(v.toBool()); break;
    default:
        return BSymbol::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Image::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::AUTO_SCALE:        return false;
    // There is no fixed default size; a reset leaves the present one.
    case Pid::SIZE:              return _size;
    case Pid::LOCK_ASPECT_RATIO: return true;
    case Pid::SIZE_IS_SPATIUM:   return true;
    default:                     return BSymbol::propertyDefault(id);
    }
}

}  // namespace Cv
