#include "svgpaintengine.h"

#include <QBuffer>
#include <QFileDevice>
#include <QImage>
#include <QMimeDatabase>
#include <QPainterPath>
#include <QPixmap>
#include <QStringList>
#include <QTextCodec>

#include "element.h"
#include "file/imagestoreitem.h"
#include "image.h"

namespace Cv {

SvgPaintEngine::SvgPaintEngine()
    : QPaintEngine(QPaintEngine::PaintEngineFeatures(QPaintEngine::AllFeatures)
                   & ~(QPaintEngine::PatternBrush | QPaintEngine::ConicalGradientFill | QPaintEngine::PorterDuff
                       | QPaintEngine::PerspectiveTransform))
{
}

SvgPaintEngine::~SvgPaintEngine() = default;

QString SvgPaintEngine::colorToSvg(const QColor& c)
{
    return QString("#%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'));
}

QString SvgPaintEngine::colorOpacityToSvg(const QColor& c)
{
    return QString::number(c.alphaF(), 'g', 6);
}

QString SvgPaintEngine::qpenToSvg(const QPen& pen)
{
    QString text;
    if (pen.style() == Qt::NoPen) {
        return text;
    }
    QTextStream s(&text);
    switch (pen.style()) {
    case Qt::SolidLine:
    case Qt::DashLine:
    case Qt::DotLine:
    case Qt::DashDotLine:
    case Qt::DashDotDotLine:
    case Qt::CustomDashLine: {
        s << " stroke=\"" << colorToSvg(pen.color()) << "\"";
        const QString opacity = colorOpacityToSvg(pen.color());
        if (opacity != "1") {
            s << " stroke-opacity=\"" << opacity << "\"";
        }
        if (pen.style() != Qt::SolidLine) {
            const double w = pen.width() == 0 ? 1.0 : pen.widthF();
            QStringList dashes;
            for (double dash : pen.dashPattern()) {
                dashes << QString::number(dash * w, 'g', 6);
            }
            s << " stroke-dasharray=\"" << dashes.join(",") << "\"";
            s << " stroke-dashoffset=\"" << QString::number(pen.dashOffset() * w, 'g', 6) << "\"";
        }
        break;
    }
    default:
        qWarning("Unsupported pen style");
        break;
    }
    if (pen.widthF() > 0.0 && pen.widthF() != 1.0) {
        s << " stroke-width=\"" << QString::number(pen.widthF(), 'f', 2) << "\"";
    }
    s.setRealNumberPrecision(2);
    switch (pen.capStyle()) {
    case Qt::SquareCap:
        s << " stroke-linecap=\"square\"";
        break;
    case Qt::RoundCap:
        s << " stroke-linecap=\"round\"";
        break;
    case Qt::FlatCap:
        break;
    default:
        qWarning("Unhandled cap style");
        break;
    }
    switch (pen.joinStyle()) {
    case Qt::MiterJoin:
    case Qt::SvgMiterJoin:
        s << " stroke-linejoin=\"miter\" stroke-miterlimit=\"" << pen.miterLimit() << "\"";
        break;
    case Qt::BevelJoin:
        s << " stroke-linejoin=\"bevel\"";
        break;
    case Qt::RoundJoin:
        s << " stroke-linejoin=\"round\"";
        break;
    default:
        qWarning("Unhandled join style");
        break;
    }
    if (pen.isCosmetic()) {
        s << " vector-effect=\"non-scaling-stroke\"";
    }
    return text;
}

bool SvgPaintEngine::begin(QPaintDevice*)
{
    QIODevice* device = _doc.outputDevice;
    if (!device) {
        qWarning("SvgPaintEngine::begin(), no output device");
        return false;
    }
    if (!device->isOpen()) {
        if (!device->open(QIODevice::WriteOnly | QIODevice::Text)) {
            qWarning("SvgPaintEngine::begin(), could not open output device: '%s'", qPrintable(device->errorString()));
            return false;
        }
    } else if (!device->isWritable()) {
        qWarning("SvgPaintEngine::begin(), could not write to read-only output device: '%s'",
                 qPrintable(device->errorString()));
        return false;
    }

    _doc.stream = std::make_unique<QTextStream>(&_doc.head);
    QTextStream& s = *_doc.stream;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    s << "<svg";
    const QRectF& vb = _doc.viewBox;
    if (vb.width() > 0.0 && vb.height() > 0.0) {
        s << " width=\"" << vb.width() << "px\" height=\"" << vb.height() << "px\"";
        s << " viewBox=\"" << vb.x() << " " << vb.y() << " " << vb.width() << " " << vb.height() << "\"\n";
    }
    s << " xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
      << " version=\"1.2\" baseProfile=\"tiny\">\n";
    if (!_doc.title.isEmpty()) {
        s << "<title>" << _doc.title.toHtmlEscaped() << "</title>\n";
    }
    if (!_doc.description.isEmpty()) {
        s << "<desc>" << _doc.description.toHtmlEscaped() << "</desc>\n";
    }
    s.setString(&_doc.body);
    // what is drawn before the painter's first change has its attributes too
    if (state) {
        updateState(*state);
    }
    return true;
}

bool SvgPaintEngine::end()
{
    QTextStream& s = *_doc.stream;
    s.setDevice(_doc.outputDevice);
    s.setCodec(QTextCodec::codecForName("UTF-8"));
    s.setGenerateByteOrderMark(false);
    s << _doc.head << _doc.body << "</svg>\n";
    s.flush();
    bool ok = s.status() == QTextStream::Ok;
    // a file keeps written bytes in its buffer until flushed
    if (auto* file = qobject_cast<QFileDevice*>(_doc.outputDevice)) {
        ok = file->flush() && ok;
    }
    _doc.stream.reset();
    return ok;
}

void SvgPaintEngine::updateState(const QPaintEngineState& state)
{
    _currentAttributes.clear();
    QTextStream s(&_currentAttributes);
    s << " class=\"" << (_currentElement ? _currentElement->name() : "") << "\"";

    const QBrush brush = state.brush();
    if (brush.style() == Qt::NoBrush) {
        s << " fill=\"none\"";
    } else if (brush.style() == Qt::SolidPattern) {
        const QString color = colorToSvg(brush.color());
        if (color != "#000000") {
            s << " fill=\"" << color << "\"";
        }
        const QString opacity = colorOpacityToSvg(brush.color());
        if (opacity != "1") {
            s << " fill-opacity=\"" << opacity << "\"";
        }
    }

    s << qpenToSvg(state.pen());

    if (qAbs(state.opacity() - 1.0) > 1e-12) {
        s << " opacity=\"" << state.opacity() << "\"";
    }

    const QTransform t = state.transform();
    const QString one("1.000");
    if (QString::number(t.m11(), 'f', 3) == one && QString::number(t.m22(), 'f', 3) == one && t.m12() == t.m21()) {
        _dx = t.dx();
        _dy = t.dy();
    } else {
        _dx = 0.0;
        _dy = 0.0;
        s << " transform=\"matrix(" << t.m11() << "," << t.m12() << "," << t.m21() << "," << t.m22() << ","
          << t.dx() << "," << t.dy() << ")\"";
    }
}

void SvgPaintEngine::drawPath(const QPainterPath& path)
{
    QTextStream& s = *_doc.stream;
    s << "<path" << _currentAttributes;
    if (path.fillRule() == Qt::OddEvenFill) {
        s << " fill-rule=\"evenodd\"";
    }
    s << " d=\"";
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            s << "M" << e.x + _dx << "," << e.y + _dy;
            break;
        case QPainterPath::LineToElement:
            s << "L" << e.x + _dx << "," << e.y + _dy;
            break;
        case QPainterPath::CurveToElement:
            s << "C" << e.x + _dx << "," << e.y + _dy;
            while (i + 1 < n && path.elementAt(i + 1).type == QPainterPath::CurveToDataElement) {
                ++i;
                s << " " << path.elementAt(i).x + _dx << "," << path.elementAt(i).y + _dy;
            }
            break;
        default:
            break;
        }
        if (i + 1 < n) {
            s << " ";
        }
    }
    s << "\"/>\n";
}

void SvgPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode)
{
    if (pointCount < 1) {
        return;
    }
    if (mode == PolylineMode) {
        QTextStream& s = *_doc.stream;
        s << "<polyline" << _currentAttributes << " points=\"";
        for (int i = 0; i < pointCount; ++i) {
            if (i) {
                s << " ";
            }
            s << points[i].x() + _dx << "," << points[i].y() + _dy;
        }
        s << "\"/>\n";
        return;
    }
    QPainterPath path(points[0]);
    for (int i = 1; i < pointCount; ++i) {
        path.lineTo(points[i]);
    }
    path.closeSubpath();
    path.setFillRule(Qt::OddEvenFill);
    drawPath(path);
}

void SvgPaintEngine::drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr)
{
    drawImage(r, pm.toImage(), sr);
}

void SvgPaintEngine::drawImage(const QRectF& r, const QImage& image, const QRectF&, Qt::ImageConversionFlags)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    // a stored JPEG or PNG is often smaller than the image encoded again
    if (_currentElement && _currentElement->type() == ElementType::IMAGE) {
        const Image* picture = static_cast<const Image*>(_currentElement);
        const ImageStoreItem* item = picture->storeItem();
        if (picture->imageType() == ImageType::RASTER && item && !item->buffer().isEmpty()) {
            const QString mime = QMimeDatabase().mimeTypeForData(item->buffer()).name();
            if ((mime == "image/jpeg" || mime == "image/png") && item->buffer().size() < png.size()) {
                writeImage(r, item->buffer(), mime);
                return;
            }
        }
    }
    writeImage(r, png, "image/png");
}

void SvgPaintEngine::writeImage(const QRectF& r, const QByteArray& data, const QString& mimeType)
{
    QTextStream& s = *_doc.stream;
    s << "<image" << _currentAttributes << " x=\"" << r.x() + _dx << "\" y=\"" << r.y() + _dy << "\" width=\""
      << r.width() << "\" height=\"" << r.height() << "\" preserveAspectRatio=\"none\" xlink:href=\"data:"
      << mimeType << ";base64," << data.toBase64() << "\"/>\n";
}

}  // namespace Cv
