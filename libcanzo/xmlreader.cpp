/*
 * Reads typed values from the current element on top of Qt's pull parser and tracks the position
 * in the score. The value readers expect the parser on a start tag and leave it on the matching
 * end tag, so a caller's element loop can simply go on. Values held in attributes are fetched
 * before the parser advances, because attributes belong to the current token. setTick() and
 * incTick() maintain a reduced fraction and an integer tick count side by side.
 */
#include "xmlreader.h"

namespace Cv {

XmlReader::XmlReader(const QByteArray& data, const QString& docName)
    : QXmlStreamReader(data), _docName(docName)
{
}

XmlReader::XmlReader(QIODevice* device, const QString& docName)
    : QXmlStreamReader(device), _docName(docName)
{
}

XmlReader::XmlReader(const QString& data, const QString& docName)
    : QXmlStreamReader(data), _docName(docName)
{
}

// From any token inside the current element, moves on to the element's end
// tag, skipping whatever content is left.
void XmlReader::finishElement()
{
    for (;;) {
        // A child is skipped up to its own end tag, and readNext() then steps past that tag, so it
        // is not taken for the end of the outer element. The end and error tests stop the loop on
        // truncated input.
        if (isStartElement()) {
            skipCurrentElement();
        } else if (isEndElement() || atEnd() || hasError()) {
            return;
        }
        readNext();
    }
}

int XmlReader::readInt()
{
    return readElementText(SkipChildElements).toInt();
}

double XmlReader::readDouble()
{
    return readElementText(SkipChildElements).toDouble();
}

double XmlReader::readDouble(double min, double max)
{
    const double v = readDouble();
    // Out-of-range values are clamped, not rejected: with limits 0 and 10, 12 gives 10 and -3
    // gives 0.
    if (v < min) {
        return min;
    }
    if (v > max) {
        return max;
    }
    return v;
}

// An empty element means true; a text means whether it is a non-zero integer.
bool XmlReader::readBool()
{
    // An empty element goes straight to its end tag, so the initial true stands; the text 0 gives
    // false, 2 gives true.
    bool val = true;
    readNext();
    if (isCharacters()) {
        val = text().toInt() != 0;
        readNext();
    }
    finishElement();
    return val;
}

QColor XmlReader::readColor()
{
    const QXmlStreamAttributes a = attributes();
    QColor c;
    c.setRed(a.value(QLatin1String("r")).toInt());
    c.setGreen(a.value(QLatin1String("g")).toInt());
    c.setBlue(a.value(QLatin1String("b")).toInt());
    c.setAlpha(a.hasAttribute(QLatin1String("a")) ? a.value(QLatin1String("a")).toInt() : 255);
    skipCurrentElement();
    return c;
}

QPointF XmlReader::readPoint()
{
    const QPointF p(doubleAttribute("x"), doubleAttribute("y"));
    skipCurrentElement();
    return p;
}

QSizeF XmlReader::readSize()
{
    const QSizeF s(doubleAttribute("w"), doubleAttribute("h"));
    skipCurrentElement();
    return s;
}

QRectF XmlReader::readRect()
{
    const QRectF r(doubleAttribute("x"), doubleAttribute("y"), doubleAttribute("w"), doubleAttribute("h"));
    skipCurrentElement();
    return r;
}

// "z/n" as written, a plain integer tick count (older files), or the
// attributes z and n when the text is empty.
Fraction XmlReader::readFraction()
{
    // The attributes have to be read first, since readElementText() moves past the start tag.
    // Without text or attributes the result is 0/1.
    int z = attribute("z", QStringLiteral("0")).toInt();
    int n = attribute("n", QStringLiteral("1")).toInt();
    const QString s = readElementText(SkipChildElements);
    if (!s.isEmpty()) {
        const int i = s.indexOf(QLatin1Char('/'));
        if (i == -1) {
            // Without a slash, -1 is kept as the fraction -1/1 instead of being converted from
            // ticks.
            const int ticks = s.toInt();
            return ticks == -1 ? Fraction(-1, 1) : Fraction::fromTicks(ticks);
        }
        // For 3/4 the slash is at index 1, leaving 3 on its left and 4 on its right.
        z = s.leftRef(i).toInt();
        n = s.midRef(i + 1).toInt();
    }
    return Fraction(z, n);
}

QString XmlReader::readXml()
{
    QString s;
    for (;;) {
        switch (readNext()) {
        case Characters:
            // The parser has already decoded entities, so the text is escaped again to stay valid
            // markup.
            s += text().toString().toHtmlEscaped();
            break;
        case Comment:
            break;
        case StartElement:
            // Consumes the child through its end tag, so the next end tag seen here closes the
            // outer element.
            htmlToString(1, &s);
            break;
        default:
            return s;
        }
    }
}

void XmlReader::htmlToString(int level, QString* s)
{
    *s += QLatin1Char('<') + name().toString();
    for (const QXmlStreamAttribute& a : attributes()) {
        *s += QLatin1Char(' ') + a.name().toString() + QLatin1String("=\"") + a.value().toString() + QLatin1Char('\"');
    }
    *s += QLatin1Char('>');
    for (;;) {
        switch (readNext()) {
        case EndElement:
            *s += QLatin1String("</") + name().toString() + QLatin1Char('>');
            return;
        case StartElement:
            htmlToString(level + 1, s);
            break;
        case Characters:
            // Whitespace-only text inside children is dropped, whereas readXml() keeps it directly
            // under the outer element.
            if (!isWhitespace()) {
                *s += text().toString().toHtmlEscaped();
            }
            break;
        case Comment:
            break;
        default:
            return;
        }
    }
}

void XmlReader::unknown()
{
    skipCurrentElement();
}

QString XmlReader::attribute(const char* s) const
{
    return attributes().value(QLatin1String(s)).toString();
}

QString XmlReader::attribute(const char* s, const QString& def) const
{
    const QXmlStreamAttributes a = attributes();
    return a.hasAttribute(QLatin1String(s)) ? a.value(QLatin1String(s)).toString() : def;
}

int XmlReader::intAttribute(const char* s) const
{
    return attributes().value(QLatin1String(s)).toInt();
}

int XmlReader::intAttribute(const char* s, int def) const
{
    const QXmlStreamAttributes a = attributes();
    return a.hasAttribute(QLatin1String(s)) ? a.value(QLatin1String(s)).toInt() : def;
}

double XmlReader::doubleAttribute(const char* s) const
{
    return attributes().value(QLatin1String(s)).toDouble();
}

double XmlReader::doubleAttribute(const char* s, double def) const
{
    const QXmlStreamAttributes a = attributes();
    return a.hasAttribute(QLatin1String(s)) ? a.value(QLatin1String(s)).toDouble() : def;
}

bool XmlReader::hasAttribute(const char* s) const
{
    return attributes().hasAttribute(QLatin1String(s));
}

void XmlReader::setTick(const Fraction& f)
{
    // The offset stays out of both counters; tick() adds it on reading, intTick() does not.
    _tick = f.reduced();
    _intTick = _tick.ticks();
}

void XmlReader::incTick(const Fraction& f)
{
    _tick = (_tick + f).reduced();
    // Adds the step's own tick count, whereas setTick() converts the whole fraction.
    _intTick += f.ticks();
}

PlaceText readPlacement(XmlReader& e)
{
    const QString s = e.readElementText(QXmlStreamReader::SkipChildElements);
    if (s == QLatin1String("auto") || s == QLatin1String("0")) {
        return PlaceText::AUTO;
    }
    if (s == QLatin1String("above") || s == QLatin1String("1")) {
        return PlaceText::ABOVE;
    }
    if (s == QLatin1String("below") || s == QLatin1String("2")) {
        return PlaceText::BELOW;
    }
    if (s == QLatin1String("left") || s == QLatin1String("3")) {
        return PlaceText::LEFT;
    }
    return PlaceText::AUTO;
}

}  // namespace Cv
