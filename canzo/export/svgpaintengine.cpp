#include "svgpaintengine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include <QBuffer>
#include <QFileDevice>
#include <QHash>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStringList>

#include "model/element.h"
#include "file/imagestoreitem.h"
#include "marks/image.h"
#include "svgnumber.h"

namespace Cv {

SvgPaintEngine::SvgPaintEngine()
    : QPaintEngine(QPaintEngine::PaintEngineFeatures(QPaintEngine::AllFeatures)
                   & ~(QPaintEngine::PatternBrush | QPaintEngine::ConicalGradientFill | QPaintEngine::PorterDuff
                       | QPaintEngine::PerspectiveTransform))
{
    // reserved, so that emptying it after each element keeps its room
    _element.reserve(4096);
}

SvgPaintEngine::~SvgPaintEngine() = default;

QString SvgPaintEngine::colorToSvg(const QColor& c)
{
    static const char hex[] = "0123456789abcdef";
    const int rgb[] = { c.red(), c.green(), c.blue() };
    char text[7] = { '#' };
    for (int i = 0; i < 3; ++i) {
        text[1 + 2 * i] = hex[rgb[i] >> 4];
        text[2 + 2 * i] = hex[rgb[i] & 15];
    }
    return QString::fromLatin1(text, 7);
}

QString SvgPaintEngine::colorOpacityToSvg(const QColor& c)
{
    const double alpha = c.alphaF();
    if (alpha == 1.0) {
        return QStringLiteral("1");
    }
    return QString::number(alpha, 'g', 6);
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

int& SvgPaintEngine::lastPageBytes()
{
    thread_local int bytes = 0;
    return bytes;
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
    s.flush();
    // the page is made in one buffer, the head first, with room for as much
    // as the page drawn before on this thread took
    _doc.body.clear();
    _doc.body.reserve(std::max(lastPageBytes() + lastPageBytes() / 16, 4096));
    _doc.body += _doc.head.toUtf8();
    // what is drawn before the painter's first change has its attributes too
    if (state) {
        updateState(*state);
    }
    return true;
}

bool SvgPaintEngine::end()
{
    _doc.stream.reset();
    QIODevice* device = _doc.outputDevice;
    _doc.body += "</svg>\n";
    lastPageBytes() = _doc.body.size();
    bool ok = true;
    auto* buffer = qobject_cast<QBuffer*>(device);
    if (buffer && buffer->pos() == 0 && buffer->buffer().isEmpty()) {
        // an empty buffer takes the page as it is
        buffer->buffer() = std::move(_doc.body);
        ok = buffer->seek(buffer->buffer().size());
    } else {
        ok = device->write(_doc.body) == _doc.body.size();
    }
    _doc.body = QByteArray();
    // a file keeps written bytes in its buffer until flushed
    if (auto* file = qobject_cast<QFileDevice*>(device)) {
        ok = file->flush() && ok;
    }
    return ok;
}

bool SvgPaintEngine::PenKey::operator==(const PenKey& o) const
{
    return valid == o.valid && style == o.style && cap == o.cap && join == o.join && width == o.width
           && zeroWidth == o.zeroWidth && cosmetic == o.cosmetic && miterLimit == o.miterLimit
           && dashOffset == o.dashOffset && dashes == o.dashes && color == o.color;
}

SvgPaintEngine::PenKey SvgPaintEngine::penKey(const QPen& pen)
{
    PenKey k;
    k.valid = true;
    k.style = pen.style();
    k.cap = pen.capStyle();
    k.join = pen.joinStyle();
    k.width = pen.widthF();
    k.zeroWidth = pen.width() == 0;
    k.cosmetic = pen.isCosmetic();
    k.miterLimit = pen.miterLimit();
    if (k.style != Qt::SolidLine && k.style != Qt::NoPen) {
        k.dashOffset = pen.dashOffset();
        k.dashes = pen.dashPattern();
    }
    k.color = pen.color().rgba64();
    return k;
}

const QByteArray& SvgPaintEngine::penText(const QPen& pen)
{
    // a solid pen equal to the last one writes its text; others are told
    // apart by all that they write
    if (_penKey.valid && (pen.style() == Qt::SolidLine || pen.style() == Qt::NoPen) && pen == _pen) {
        return _penText;
    }
    PenKey k = penKey(pen);
    _pen = pen;
    if (!(k == _penKey)) {
        _penText = qpenToSvg(pen).toLatin1();
        // a pen the text warns about warns at every state
        const bool warned = k.style > Qt::CustomDashLine || (k.cap != Qt::SquareCap && k.cap != Qt::RoundCap
                            && k.cap != Qt::FlatCap) || (k.join != Qt::MiterJoin && k.join != Qt::SvgMiterJoin
                            && k.join != Qt::BevelJoin && k.join != Qt::RoundJoin);
        _penKey = warned ? PenKey() : std::move(k);
    }
    return _penText;
}

const QByteArray& SvgPaintEngine::fillText(const QBrush& brush)
{
    const int style = brush.style();
    const quint64 color = style == Qt::SolidPattern ? quint64(brush.color().rgba64()) : 0;
    if (style == _fillStyle && color == _fillColor) {
        return _fillText;
    }
    _fillStyle = style;
    _fillColor = color;
    _fillText.clear();
    if (style == Qt::NoBrush) {
        _fillText = " fill=\"none\"";
    } else if (style == Qt::SolidPattern) {
        const QString text = colorToSvg(brush.color());
        if (text != QLatin1String("#000000")) {
            _fillText += " fill=\"" + text.toLatin1() + '"';
        }
        const QString opacity = colorOpacityToSvg(brush.color());
        if (opacity != QLatin1String("1")) {
            _fillText += " fill-opacity=\"" + opacity.toLatin1() + '"';
        }
    }
    return _fillText;
}

namespace {

// Whether v is written as 1.000 at three decimals; only numbers at the
// edges of that range are formatted to tell.
bool isOneAtThreeDecimals(double v)
{
    if (v > 0.9996 && v < 1.0004) {
        return true;
    }
    if (!(v > 0.9994 && v < 1.0006)) {
        return false;
    }
    return QString::number(v, 'f', 3) == QLatin1String("1.000");
}

void appendPoint(QByteArray& out, double x, double y)
{
    SvgNumber::append(out, x);
    out += ',';
    SvgNumber::append(out, y);
}

}  // namespace

bool SvgPaintEngine::isTranslation(const QTransform& t)
{
    return isOneAtThreeDecimals(t.m11()) && isOneAtThreeDecimals(t.m22()) && t.m12() == t.m21();
}

void SvgPaintEngine::appendMatrix(QByteArray& a, const QTransform& t)
{
    a += " transform=\"matrix(";
    const double m[] = { t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy() };
    for (int i = 0; i < 6; ++i) {
        if (i) {
            a += ',';
        }
        SvgNumber::append(a, m[i]);
    }
    a += ")\"";
}

void SvgPaintEngine::appendClassAndFill(QByteArray& a, const QBrush& brush)
{
    a += " class=\"";
    if (_currentElement) {
        a += _currentElement->name();
    }
    a += '"';
    a += fillText(brush);
}

void SvgPaintEngine::appendOpacity(QByteArray& a, double opacity)
{
    if (qAbs(opacity - 1.0) > 1e-12) {
        a += " opacity=\"";
        SvgNumber::append(a, opacity);
        a += '"';
    }
}

void SvgPaintEngine::updateState(const QPaintEngineState& state)
{
    QByteArray& a = _currentAttributes;
    a.clear();
    appendClassAndFill(a, state.brush());
    a += penText(state.pen());
    appendOpacity(a, state.opacity());

    const QTransform t = state.transform();
    if (isTranslation(t)) {
        _dx = t.dx();
        _dy = t.dy();
        _matrixPending = false;
    } else {
        _dx = 0.0;
        _dy = 0.0;
        // written by the first element drawn in this state, if any
        _matrix = t;
        _matrixPending = true;
    }
}

const QByteArray& SvgPaintEngine::attributes()
{
    if (_matrixPending) {
        _matrixPending = false;
        appendMatrix(_currentAttributes, _matrix);
    }
    return _currentAttributes;
}

void SvgPaintEngine::writeElement()
{
    // Latin-1 bytes as UTF-8, as the text was written before; the high
    // bits are gathered eight bytes at a time
    const char* bytes = _element.constData();
    const int n = _element.size();
    quint64 high = 0;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, sizeof(word));
        high |= word;
    }
    for (; i < n; ++i) {
        high |= uchar(bytes[i]);
    }
    if (!(high & 0x8080808080808080ULL)) {
        _doc.body += _element;
    } else {
        _doc.body += QString::fromLatin1(_element).toUtf8();
    }
    _element.resize(0);
}

void SvgPaintEngine::drawPath(const QPainterPath& path)
{
    if (_capture) {
        _capturedOther = _capturedOther || _captured;
        *_capture = path;
        _captured = true;
    }
    writePath(path, attributes(), _dx, _dy);
}

void SvgPaintEngine::writePath(const QPainterPath& path, const QByteArray& attributes, double dx, double dy)
{
    // a path of no element draws nothing: no element is written for it
    if (path.elementCount() == 0) {
        return;
    }
    openPath(path, attributes);
    appendPathData(_element, path, dx, dy);
    closePath();
}

void SvgPaintEngine::openPath(const QPainterPath& path, const QByteArray& attributes)
{
    QByteArray& s = _element;
    s += "<path";
    s += attributes;
    if (path.fillRule() == Qt::OddEvenFill) {
        s += " fill-rule=\"evenodd\"";
    }
    s += " d=\"";
}

void SvgPaintEngine::closePath()
{
    _element += "\"/>\n";
    writeElement();
}

namespace {

// Path data gathered in a buffer of its own and added to its text in
// pieces: a page's paths hold hundreds of thousands of numbers.
class PathText
{
public:
    explicit PathText(QByteArray& out) : _out(out) {}
    ~PathText() { flush(); }
    PathText(const PathText&) = delete;
    PathText& operator=(const PathText&) = delete;

    void add(char c)
    {
        makeRoom();
        _buf[_len++] = c;
    }
    void addPoint(double x, double y)
    {
        makeRoom();
        addNumber(x);
        _buf[_len++] = ',';
        addNumber(y);
    }

private:
    void flush()
    {
        _out.append(_buf, _len);
        _len = 0;
    }
    // room for a point: two numbers of the fast path (each touching at
    // most 16 chars) and the comma between them
    void makeRoom()
    {
        if (_len > int(sizeof(_buf)) - 40) {
            flush();
        }
    }
    void addNumber(double v)
    {
        const int n = SvgNumber::fastDigits(v, _buf + _len);
        if (n > 0) {
            _len += n;
            return;
        }
        flush();
        SvgNumber::append(_out, v);
    }

    QByteArray& _out;
    char _buf[2048];
    int _len = 0;
};

}  // namespace

void SvgPaintEngine::appendPathData(QByteArray& s, const QPainterPath& path, double dx, double dy)
{
    PathText text(s);
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            text.add('M');
            text.addPoint(e.x + dx, e.y + dy);
            break;
        case QPainterPath::LineToElement:
            text.add('L');
            text.addPoint(e.x + dx, e.y + dy);
            break;
        case QPainterPath::CurveToElement:
            text.add('C');
            text.addPoint(e.x + dx, e.y + dy);
            while (i + 1 < n && path.elementAt(i + 1).type == QPainterPath::CurveToDataElement) {
                ++i;
                const QPainterPath::Element& d = path.elementAt(i);
                text.add(' ');
                text.addPoint(d.x + dx, d.y + dy);
            }
            break;
        default:
            break;
        }
        if (i + 1 < n) {
            text.add(' ');
        }
    }
}

void SvgPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode)
{
    if (pointCount < 1) {
        return;
    }
    if (mode == PolylineMode) {
        QByteArray& s = _element;
        s += "<polyline";
        s += attributes();
        s += " points=\"";
        for (int i = 0; i < pointCount; ++i) {
            if (i) {
                s += ' ';
            }
            appendPoint(s, points[i].x() + _dx, points[i].y() + _dy);
        }
        s += "\"/>\n";
        writeElement();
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

namespace {

// The outlines of the text items drawn so far, by font, resolution and
// text, for every engine of the process: the pages of a score draw the
// same few texts over and over.
class Outlines
{
public:
    bool find(const QString& key, SvgPaintEngine::Outline* outline)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto i = _paths.constFind(key);
        if (i == _paths.constEnd()) {
            return false;
        }
        *outline = *i;
        return true;
    }
    void insert(const QString& key, const SvgPaintEngine::Outline& outline)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // a long session's exports start over rather than grow without end
        if (_paths.size() >= maxPaths) {
            _paths.clear();
        }
        _paths.insert(key, outline);
    }

private:
    static constexpr int maxPaths = 20000;
    std::mutex _mutex;
    QHash<QString, SvgPaintEngine::Outline> _paths;
};

Outlines& outlines()
{
    static Outlines o;
    return o;
}

bool isOneCharacter(const QString& text)
{
    return text.size() == 1 || (text.size() == 2 && text.at(0).isHighSurrogate());
}

// whether a painter of this direction lays out the lone character text left to right
bool leftToRight(const QString& text, Qt::LayoutDirection direction)
{
    return direction == Qt::LeftToRight
           || (direction == Qt::LayoutDirectionAuto && QChar::direction(text.toUcs4().value(0)) == QChar::DirL);
}

}  // namespace

const QString& SvgPaintEngine::fontKey(const QFont& font)
{
    // what the font's key leaves out and may choose another face or shape
    const int dpi = paintDevice() ? paintDevice()->logicalDpiY() : 0;
    if (_glyphFontKey.isEmpty() || !(font == _glyphFont) || dpi != _glyphDpi) {
        _glyphFont = font;
        _glyphDpi = dpi;
        _glyphFontKey = QString("%1\n%2 %3 %4 %5 %6 %7\n")
                        .arg(font.key())
                        .arg(int(font.styleStrategy()))
                        .arg(int(font.hintingPreference()))
                        .arg(font.stretch())
                        .arg(font.letterSpacing())
                        .arg(font.wordSpacing())
                        .arg(dpi);
    }
    return _glyphFontKey;
}

SvgPaintEngine::Outline SvgPaintEngine::outlineOf(const QPainterPath& path)
{
    Outline o;
    o.path = path;
    appendPathData(o.data, path, 0.0, 0.0);
    return o;
}

void SvgPaintEngine::fillOutline(const QPointF& p, const Outline& outline)
{
    QPainter* p0 = painter();
    const QBrush brush = state->pen().brush();
    // What the painter's fill would hand to drawPath: the pen's brush without
    // a pen, in the world transform translated to p. Written here without
    // changing the state, which the painter would set back afterwards.
    if (!_capture && brush.style() == Qt::SolidPattern && !p0->viewTransformEnabled()
        && state->compositionMode() == QPainter::CompositionMode_SourceOver) {
        QTransform t = p0->worldTransform();
        t.translate(p.x(), p.y());
        if (t.type() != QTransform::TxProject) {
            QByteArray& a = _outlineAttributes;
            a.clear();
            appendClassAndFill(a, brush);
            appendOpacity(a, state->opacity());
            if (isTranslation(t)) {
                writePath(outline.path, a, t.dx(), t.dy());
                return;
            }
            // the outline's own coordinates, written once
            appendMatrix(a, t);
            openPath(outline.path, a);
            _element += outline.data;
            closePath();
            return;
        }
    }
    p0->save();
    p0->setRenderHint(QPainter::Antialiasing, (p0->renderHints() & QPainter::TextAntialiasing)
                                                  && !(p0->font().styleStrategy() & QFont::NoAntialias));
    p0->translate(p.x(), p.y());
    p0->fillPath(outline.path, state->pen().brush());
    p0->restore();
}

void SvgPaintEngine::fillCharacter(const QPointF& p, const QFont& font, const QString& text)
{
    // the character's outline made by the same font engine
    Outline outline;
    const QString key = fontKey(font) + text;
    if (!outlines().find(key, &outline)) {
        QPainterPath path;
        path.addText(QPointF(), font, text);
        path.setFillRule(Qt::WindingFill);
        outline = outlineOf(path);
        outlines().insert(key, outline);
    }
    if (!outline.path.isEmpty()) {
        fillOutline(p, outline);
    }
}

void SvgPaintEngine::drawSymbolText(const QPointF& p, const QString& text)
{
    QPainter* p0 = painter();
    const QFont& font = p0->font();
    // Where the painter's drawText hands a lone character of such a font to
    // drawTextItem as it is, at x in its units of 1/64 cut toward zero. It
    // draws anything else its own way: a background, decorations, other
    // directions and fonts, pens of other than one colour.
    if (!isOneCharacter(text) || !(font.styleStrategy() & QFont::NoFontMerging)
        || font.capitalization() != QFont::MixedCase || font.underline() || font.overline() || font.strikeOut()
        || p0->backgroundMode() == Qt::OpaqueMode || !leftToRight(text, p0->layoutDirection())
        || (p0->pen().style() != Qt::NoPen && p0->pen().brush().style() != Qt::SolidPattern)
        || !(std::abs(p.x()) < 1.0e6) || _capture) {
        p0->drawText(p, text);
        return;
    }
    if (p0->pen().style() == Qt::NoPen) {
        return;
    }
    fillCharacter(QPointF(double(int(p.x() * 64.0)) / 64.0, p.y()), font, text);
}

void SvgPaintEngine::drawTextItem(const QPointF& p, const QTextItem& textItem)
{
    // The base engine loads the outline of every glyph it draws, and fills
    // their path translated to p. The same text in the same font gives the
    // same outline wherever it is drawn, so each outline is made once.
    const QFont font = textItem.font();
    const QString text = textItem.text();
    if (font.capitalization() != QFont::MixedCase) {
        QPaintEngine::drawTextItem(p, textItem);
        return;
    }
    if ((font.styleStrategy() & QFont::NoFontMerging) && isOneCharacter(text)) {
        // a font that takes no glyphs from others (the score fonts' symbols)
        fillCharacter(p, font, text);
        return;
    }
    // Any other item is the part of a text that one font draws: the path
    // the base engine fills is kept, when its fill reaches drawPath as
    // given, with what places the glyphs in the key.
    const QBrush brush = state->pen().brush();
    if (brush.style() != Qt::SolidPattern || state->transform().type() == QTransform::TxProject
        || state->compositionMode() != QPainter::CompositionMode_SourceOver || _capture) {
        QPaintEngine::drawTextItem(p, textItem);
        return;
    }
    QString key = fontKey(font);
    const double placing[] = { double(textItem.renderFlags()), textItem.width(), textItem.ascent(),
                               textItem.descent() };
    key.append(reinterpret_cast<const QChar*>(placing), int(sizeof(placing) / (sizeof(QChar))));
    key += text;
    Outline found;
    if (outlines().find(key, &found)) {
        if (!found.path.isEmpty()) {
            fillOutline(p, found);
        }
        return;
    }
    QPainterPath outline;
    _capture = &outline;
    _captured = false;
    _capturedOther = false;
    QPaintEngine::drawTextItem(p, textItem);
    _capture = nullptr;
    // an item drawn as an image (coloured glyphs) is drawn so every time
    if (!_capturedOther) {
        outlines().insert(key, outlineOf(_captured ? outline : QPainterPath()));
    }
}

void SvgPaintEngine::drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr)
{
    drawImage(r, pm.toImage(), sr);
}

void SvgPaintEngine::drawImage(const QRectF& r, const QImage& image, const QRectF&, Qt::ImageConversionFlags)
{
    _capturedOther = _capturedOther || _capture;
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
    QByteArray& s = _element;
    s += "<image";
    s += attributes();
    s += " x=\"";
    SvgNumber::append(s, r.x() + _dx);
    s += "\" y=\"";
    SvgNumber::append(s, r.y() + _dy);
    s += "\" width=\"";
    SvgNumber::append(s, r.width());
    s += "\" height=\"";
    SvgNumber::append(s, r.height());
    s += "\" preserveAspectRatio=\"none\" xlink:href=\"data:";
    s += mimeType.toLatin1();
    s += ";base64,";
    s += data.toBase64();
    s += "\"/>\n";
    writeElement();
}

}  // namespace Cv
