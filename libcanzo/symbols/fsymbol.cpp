/*
 * Measures, paints and stores a single text character kept as a font and a code point. Layout and
 * drawing both take their text from toString(), and the leaves are written and read by BSymbol.
 */
#include "fsymbol.h"

#include <QFontMetricsF>
#include <QPainter>

#include "core/canzo.h"
#include "core/cvpaintdevice.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

FSymbol::FSymbol(Score* s)
    : BSymbol(s)
{
    _font.setStyleStrategy(QFont::NoFontMerging);
}

void FSymbol::setFont(const QFont& f)
{
    _font = f;
    // Set again because the assigned font brings its own strategy.
    _font.setStyleStrategy(QFont::NoFontMerging);
}

QString FSymbol::toString() const
{
    if (_code < 0x10000) {
        return QString(QChar(ushort(_code)));
    }
    // For U+1D11E the upper part is 0x74, giving 0xD834, and the low ten bits are 0x11E, giving
    // 0xDD1E.
    const QChar pair[2] = { QChar(ushort((_code >> 10) + 0xD7C0)), QChar(ushort((_code & 0x3FF) | 0xDC00)) };
    return QString(pair, 2);
}

// Measured at 360 dots per inch; the position is left alone.
void FSymbol::layout()
{
    const QFontMetricsF fm = Canzo::fontMetrics(_font);
    setbbox(fm.boundingRect(toString()));
}

void FSymbol::draw(QPainter* p) const
{
    QFont f(_font);
    // The size is scaled on a local copy, so _font keeps the size that write() saves.
    f.setPointSizeF(f.pointSizeF() * Canzo::pixelRatio);
    p->setFont(f);
    p->setPen(curColor());
    p->drawText(QPointF(0.0, 0.0), toString());
}

void FSymbol::write(XmlWriter& xml) const
{
    xml.stag(this);
    xml.tag("font", _font.family());
    xml.tag("fontsize", _font.pointSizeF());
    xml.tag("code", _code);
    BSymbol::writeProperties(xml);
    xml.etag();
}

void FSymbol::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "font") {
            _font.setFamily(e.readElementText());
        } else if (tag == "fontsize") {
            _font.setPointSizeF(e.readDouble());
        } else if (tag == "code") {
            _code = e.readInt();
        } else if (!BSymbol::readProperties(e)) {
            e.unknown();
        }
    }
    setPos(QPointF());
}

}  // namespace Cv
