#ifndef CV_SVGPAINTENGINE_H
#define CV_SVGPAINTENGINE_H

#include <memory>

#include <QFont>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTextStream>
#include <QTransform>

#include "symbols/symboltextengine.h"

class QIODevice;

namespace Cv {

class Element;

// Records painting as one SVG document: every drawing call becomes one SVG
// element carrying the class of the score element announced last. The
// document is kept in memory and written to the output device by end().
class SvgPaintEngine : public QPaintEngine, public SymbolTextEngine
{
public:
    struct Document {
        QSize size { -1, -1 };
        QRectF viewBox;
        QIODevice* outputDevice = nullptr;
        QString head;
        // the head, then the elements, as UTF-8
        QByteArray body;
        std::unique_ptr<QTextStream> stream;
        int resolution = 360;
        QString title;
        QString description;
    };

    // The outline of a text, kept for every engine of the process, with the
    // text of its coordinates as they are: written as such under a matrix.
    struct Outline {
        QPainterPath path;
        QByteArray data;
    };

    SvgPaintEngine();
    ~SvgPaintEngine() override;

    bool begin(QPaintDevice* device) override;
    // Writes head, body and the closing tag; false when a write failed.
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    // Text becomes the outlines of its glyphs, filled with the pen's brush.
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
    void drawSymbolText(const QPointF& p, const QString& text) override;
    Type type() const override { return QPaintEngine::SVG; }

    Document& document() { return _doc; }
    const Document& document() const { return _doc; }
    void setCurrentElement(const Element* e) { _currentElement = e; }
    const Element* currentElement() const { return _currentElement; }

    // "#rrggbb" of c; its opacity text is written by colorOpacityToSvg.
    static QString colorToSvg(const QColor& c);
    static QString colorOpacityToSvg(const QColor& c);
    // The stroke attributes of pen, each led by a blank.
    static QString qpenToSvg(const QPen& pen);

private:
    // What the stroke attributes are made of: a pen equal in all of it
    // writes the same text.
    struct PenKey {
        bool valid = false;
        Qt::PenStyle style = Qt::NoPen;
        Qt::PenCapStyle cap = Qt::FlatCap;
        Qt::PenJoinStyle join = Qt::MiterJoin;
        double width = -1.0;
        bool zeroWidth = false;
        bool cosmetic = false;
        double miterLimit = 0.0;
        double dashOffset = 0.0;
        QVector<qreal> dashes;
        quint64 color = 0;
        bool operator==(const PenKey& o) const;
    };
    static PenKey penKey(const QPen& pen);
    const QByteArray& penText(const QPen& pen);
    const QByteArray& fillText(const QBrush& brush);
    // the attributes of the current state, its transform written on first use
    const QByteArray& attributes();
    // the parts of a state's attributes, each led by a blank
    void appendClassAndFill(QByteArray& a, const QBrush& brush);
    static void appendOpacity(QByteArray& a, double opacity);
    static void appendMatrix(QByteArray& a, const QTransform& t);
    // whether t is written as a translation added to the coordinates
    static bool isTranslation(const QTransform& t);
    // path as an element with attributes, its coordinates moved by dx, dy
    void writePath(const QPainterPath& path, const QByteArray& attributes, double dx, double dy);
    // the element of path up to its "d" attribute's text, and what ends it
    void openPath(const QPainterPath& path, const QByteArray& attributes);
    void closePath();
    // the "d" attribute's text of path, its coordinates moved by dx, dy
    static void appendPathData(QByteArray& s, const QPainterPath& path, double dx, double dy);
    static Outline outlineOf(const QPainterPath& path);
    // moves the element written into _element to the body
    void writeElement();
    void writeImage(const QRectF& r, const QByteArray& data, const QString& mimeType);

    // what a text item is drawn with: its outline translated to p
    void fillOutline(const QPointF& p, const Outline& outline);
    // what a lone character of a font that takes no glyphs from others is drawn with
    void fillCharacter(const QPointF& p, const QFont& font, const QString& text);
    // The part of an outline's key that names the font and the device's
    // resolution, made again only when the font changes.
    const QString& fontKey(const QFont& font);

    // the font of the last text item and the part of its key that names it
    QFont _glyphFont;
    int _glyphDpi = 0;
    QString _glyphFontKey;
    // while the base engine draws a text item: the path it fills, whether
    // it filled one, and whether it drew anything else
    QPainterPath* _capture = nullptr;
    bool _captured = false;
    bool _capturedOther = false;
    // written into every following element; the texts of the engine's own
    // making are ASCII, kept as bytes until an element goes to the body
    QByteArray _currentAttributes;
    // those of a text outline's fill, made beside the current ones
    QByteArray _outlineAttributes;
    QByteArray _element;
    // the texts of the last pen and brush seen, with what they were made of
    PenKey _penKey;
    QPen _pen;
    QByteArray _penText;
    int _fillStyle = -1;
    quint64 _fillColor = 0;
    QByteArray _fillText;
    // the size of the last page this thread made
    static int& lastPageBytes();
    Document _doc;
    // added to coordinates while the transform is a plain translation
    double _dx = 0.0;
    double _dy = 0.0;
    // otherwise the transform of the state, not yet in its attributes
    QTransform _matrix;
    bool _matrixPending = false;
    const Element* _currentElement = nullptr;
};

}  // namespace Cv

#endif
