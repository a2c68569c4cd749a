/*
 * Writes indented XML text through the stream it derives from. Start tags go onto a stack, whose
 * size gives the indentation of the next line and whose top gives the name of the next end tag, so
 * each stag() needs its etag(). The tag() overloads write a whole element on one line and leave
 * the stack alone; the ones for variants pick a typed overload by the value's runtime type.
 * Strings pass through xmlString() on their way out. A separate part answers questions about
 * measures from a table that is built on demand and kept per score.
 */
#include "xmlwriter.h"

#include <algorithm>
#include <cstdarg>
#include <iterator>

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QTextCodec>

#include "model/measure.h"
#include "model/score.h"
#include "model/scoreelement.h"

namespace Cv {

// No device is attached here: the stream needs setDevice() or setString() before anything is
// written.
XmlWriter::XmlWriter(Score* score)
    : _score(score)
{
    init();
}

XmlWriter::XmlWriter(Score* score, QIODevice* device)
    : QTextStream(device), _score(score)
{
    init();
}

void XmlWriter::init()
{
    // The codec has to match the encoding that header() declares; without this call the stream
    // would encode in the locale's codec.
    setCodec("UTF-8");
}

// The tag name: name up to its first blank (name may carry attributes).
QString XmlWriter::tagName(const QString& name)
{
    const int i = name.indexOf(QLatin1Char(' '));
    return i < 0 ? name : name.left(i);
}

void XmlWriter::header()
{
    *this << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

void XmlWriter::putLevel()
{
    // One level per open tag: with two tags open, the line starts with four blanks.
    const int level = _stack.size();
    for (int i = 0; i < level; ++i) {
        *this << "  ";
    }
}

void XmlWriter::stag(const QString& s)
{
    // The indentation comes before the push, so the start tag stands at its parent's depth.
    putLevel();
    *this << '<' << s << ">\n";
    // Only the bare name is kept, since an end tag may not carry attributes: "a x=\"1\"" is closed
    // as "a".
    _stack.append(tagName(s));
}

void XmlWriter::stag(const QString& name, const ScoreElement* e, const QString& attributes)
{
    putLevel();
    *this << '<' << name;
    if (!attributes.isEmpty()) {
        *this << ' ' << attributes;
    }
    *this << ">\n";
    // The name is pushed as it stands, so attributes belong in their own argument and not in name.
    _stack.append(name);
    // Records follow the order of the start tags and hold plain pointers, which must not be
    // followed once the element is deleted. The stag() that takes only a string records nothing.
    if (_recordElements) {
        _elements.emplace_back(e, name);
    }
}

void XmlWriter::stag(const ScoreElement* e, const QString& attributes)
{
    stag(QString::fromLatin1(e->name()), e, attributes);
}

void XmlWriter::etag()
{
    if (_stack.isEmpty()) {
        return;  // unbalanced call: nothing to close
    }
    // Must run before takeLast(), as the element being closed still counts for the indentation.
    putLevel();
    *this << "</" << _stack.takeLast() << ">\n";
}

// The output is formatted in full; there is no length limit.
void XmlWriter::tagE(const char* format, ...)
{
    // A string literal selects this overload and not the QString one, so a literal percent sign
    // has to be written as %%.
    va_list args;
    va_start(args, format);
    const QString s = QString::vasprintf(format, args);
    va_end(args);
    putLevel();
    *this << '<' << s << "/>\n";
}

// The string goes between the brackets as it is: attribute values in it must already be escaped.
// Nothing is pushed, so no etag() follows.
void XmlWriter::tagE(const QString& s)
{
    putLevel();
    *this << '<' << s << "/>\n";
}

// Neither ntag() nor netag() touches the stack or breaks the line after the start tag. The content
// written between them stays on that line, and netag() needs the bare name without attributes.
void XmlWriter::ntag(const QString& name)
{
    putLevel();
    *this << '<' << name << '>';
}

void XmlWriter::netag(const QString& name)
{
    *this << "</" << name << ">\n";
}

void XmlWriter::comment(const QString& text)
{
    putLevel();
    *this << "<!-- " << text << " -->\n";
}

// s is ready-made XML: only the control characters XML forbids are replaced.
void XmlWriter::writeXml(const QString& name, QString s)
{
    // The string was taken by value, so changing it in place leaves the caller's text alone. One
    // character replaces one, and the length stays the same.
    for (QChar& c : s) {
        const ushort u = c.unicode();
        if (u < 32 && u != 9 && u != 10 && u != 13) {
            c = QLatin1Char('?');
        }
    }
    putLevel();
    *this << '<' << name << '>' << s << "</" << tagName(name) << ">\n";
}

// Writes the bytes in hexadecimal with their 0x prefix, sixteen to a row, each padded to five
// columns: 31 becomes " 0x1f". No element is put around them.
void XmlWriter::dump(int len, const unsigned char* p)
{
    putLevel();
    const NumberFlags flags = numberFlags();
    setNumberFlags(flags | QTextStream::ShowBase);
    setIntegerBase(16);
    setFieldWidth(5);
    int col = 0;
    for (int i = 0; i < len; ++i) {
        *this << int(p[i]);
        if (++col >= 16) {
            // The field width applies to whatever is streamed, so it is zero while the line break
            // and the indentation go out; otherwise they would be padded as well.
            setFieldWidth(0);
            *this << '\n';
            col = 0;
            // After a full last row no new row is begun: 32 bytes give two rows and no trailing
            // indentation.
            if (i < len - 1) {
                putLevel();
            }
            setFieldWidth(5);
        }
    }
    setFieldWidth(0);
    // Ends a row that was left partly filled; a full row has already had its line break.
    if (col) {
        *this << '\n';
    }
    // Base and flags are stream state, and later integer tags would come out in hexadecimal
    // without this.
    setIntegerBase(10);
    setNumberFlags(flags);
}

void XmlWriter::tag(const QString& name, bool v)
{
    // A truth value is written as 1 or 0.
    tag(name, int(v));
}

void XmlWriter::tag(const QString& name, int v)
{
    putLevel();
    *this << '<' << name << '>' << v << "</" << tagName(name) << ">\n";
}

void XmlWriter::tag(const QString& name, unsigned v)
{
    putLevel();
    *this << '<' << name << '>' << v << "</" << tagName(name) << ">\n";
}

void XmlWriter::tag(const QString& name, long v)
{
    tag(name, static_cast<long long>(v));
}

void XmlWriter::tag(const QString& name, long long v)
{
    putLevel();
    *this << '<' << name << '>' << qlonglong(v) << "</" << tagName(name) << ">\n";
}

// The stream's default real form: %g with 6 significant digits, C locale.
void XmlWriter::tag(const QString& name, double v)
{
    putLevel();
    *this << '<' << name << '>' << v << "</" << tagName(name) << ">\n";
}

void XmlWriter::tag(const QString& name, const char* s)
{
    // Without this overload a plain C string would convert to bool before it converts to QString,
    // and the tag would hold 1 in place of the text.
    tag(name, QString::fromUtf8(s));
}

void XmlWriter::tag(const QString& name, const QString& s)
{
    putLevel();
    *this << '<' << name << '>' << xmlString(s) << "</" << tagName(name) << ">\n";
}

// Reals in attributes: at most 6 significant digits, shortest form, C locale.
static inline QString num(double v)
{
    // For example, 1.50 gives "1.5" and 1234567 gives "1.23457e+06".
    return QString::number(v, 'g', 6);
}

void XmlWriter::tag(const QString& name, const QRect& r)
{
    putLevel();
    *this << '<' << name << " x=\"" << r.left() << "\" y=\"" << r.top()
          << "\" w=\"" << r.width() << "\" h=\"" << r.height() << "\"/>\n";
}

void XmlWriter::tag(const QString& name, const QRectF& r)
{
    putLevel();
    *this << '<' << name << " x=\"" << num(r.x()) << "\" y=\"" << num(r.y())
          << "\" w=\"" << num(r.width()) << "\" h=\"" << num(r.height()) << "\"/>\n";
}

void XmlWriter::tag(const QString& name, const QSizeF& s)
{
    putLevel();
    *this << '<' << name << " w=\"" << num(s.width()) << "\" h=\"" << num(s.height()) << "\"/>\n";
}

void XmlWriter::tag(const QString& name, const QPointF& p)
{
    putLevel();
    *this << '<' << name << " x=\"" << num(p.x()) << "\" y=\"" << num(p.y()) << "\"/>\n";
}

void XmlWriter::tag(const QString& name, const QColor& c)
{
    putLevel();
    *this << '<' << name << " r=\"" << c.red() << "\" g=\"" << c.green()
          << "\" b=\"" << c.blue() << "\" a=\"" << c.alpha() << "\"/>\n";
}

void XmlWriter::tag(const QString& name, const Spatium& sp)
{
    tag(name, sp.val());
}

void XmlWriter::tag(const QString& name, const Fraction& f)
{
    putLevel();
    *this << '<' << name << '>' << qlonglong(f.numerator64()) << '/' << qlonglong(f.denominator64())
          << "</" << tagName(name) << ">\n";
}

void XmlWriter::tag(const QString& name, Direction d)
{
    putLevel();
    *this << '<' << name << '>' << toString(d) << "</" << tagName(name) << ">\n";
}

void XmlWriter::tag(const QString& name, Align a)
{
    putLevel();
    *this << '<' << name << '>' << alignToString(a) << "</" << tagName(name) << ">\n";
}

void XmlWriter::tag(const QString& name, const QVariant& data)
{
    const int type = data.userType();
    switch (type) {
    case QMetaType::Bool:
        tag(name, data.toBool());
        return;
    case QMetaType::Int:
        tag(name, data.toInt());
        return;
    case QMetaType::UInt:
        tag(name, data.toUInt());
        return;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        tag(name, data.toInt());
        return;
    // A character is written as its code number, not as text: 'A' gives 65.
    case QMetaType::QChar:
        tag(name, int(data.toChar().unicode()));
        return;
    case QMetaType::LongLong:
        tag(name, data.toLongLong());
        return;
    case QMetaType::Double:
        tag(name, data.toDouble());
        return;
    case QMetaType::QString:
        tag(name, data.toString());
        return;
    case QMetaType::QRect:
        tag(name, data.toRect());
        return;
    case QMetaType::QRectF:
        tag(name, data.toRectF());
        return;
    case QMetaType::QSizeF:
        tag(name, data.toSizeF());
        return;
    case QMetaType::QPointF:
        tag(name, data.toPointF());
        return;
    case QMetaType::QColor:
        tag(name, data.value<QColor>());
        return;
    default:
        break;
    }
    // These types get their ids at run time, so they cannot be case labels above.
    if (type == qMetaTypeId<Spatium>()) {
        tag(name, data.value<Spatium>());
    } else if (type == qMetaTypeId<Fraction>()) {
        tag(name, data.value<Fraction>());
    } else if (type == qMetaTypeId<Direction>()) {
        tag(name, data.value<Direction>());
    } else if (type == qMetaTypeId<Align>()) {
        tag(name, data.value<Align>());
    } else {
        // qFatal() ends the program, so a new property type needs a branch here before it can be
        // written. An invalid variant matches no branch either.
        qFatal("XmlWriter::tag: unsupported type %d %s", type, data.typeName());
    }
}

// An invalid default equals no value but the invalid one.
static bool sameAsDefault(const QVariant& data, const QVariant& defaultData)
{
    return defaultData.isValid() ? data == defaultData : !data.isValid();
}

void XmlWriter::tag(const QString& name, const QVariant& data, const QVariant& defaultData)
{
    // With an invalid default even a zero or an empty string is written, because both are valid
    // values.
    if (!sameAsDefault(data, defaultData)) {
        tag(name, data);
    }
}

void XmlWriter::tag(Pid id, const QVariant& data, const QVariant& defaultData)
{
    const char* name = propertyName(id);
    if (!name || !*name || sameAsDefault(data, defaultData)) {
        return;
    }
    const QString s = propertyToString(id, data, true);
    // No text form: the value's own type decides how it is written.
    if (s.isEmpty()) {
        tag(QString::fromLatin1(name), data);
    } else {
        tag(QString::fromLatin1(name), s);
    }
}

void XmlWriter::pTag(const QString& name, PlaceText place)
{
    // Indexed by the enum's value, so the order must follow PlaceText and its values must stay
    // within 0 to 3.
    static const char* const names[] = { "auto", "above", "below", "left" };
    tag(name, names[int(place)]);
}

QString XmlWriter::xmlString(ushort c)
{
    switch (c) {
    case '<':
        return QStringLiteral("&lt;");
    case '>':
        return QStringLiteral("&gt;");
    case '&':
        return QStringLiteral("&amp;");
    case '\"':
        return QStringLiteral("&quot;");
    default:
        // code units XML 1.0 forbids are dropped
        if (c < 32 && c != 9 && c != 10 && c != 13) {
            // An empty result makes the character vanish from the text, whereas writeXml() puts a
            // question mark in its place.
            return QString();
        }
        return QString(QChar(c));
    }
}

QString XmlWriter::xmlString(const QString& s)
{
    // Most texts need nothing; they are returned as they are.
    int i = 0;
    const int n = s.size();
    for (; i < n; ++i) {
        const ushort c = s.at(i).unicode();
        // This test must name the same characters that xmlString(ushort) changes; one missing here
        // could get through unescaped.
        if (c == '<' || c == '>' || c == '&' || c == '\"' || (c < 32 && c != 9 && c != 10 && c != 13)) {
            break;
        }
    }
    if (i == n) {
        return s;
    }
    // The clean start is copied in one go and the rest is handled unit by unit: for "a<b" the scan
    // stops at 1, and "a" grows to "a&lt;b". The two halves of a surrogate pair pass through
    // unchanged, one after the other.
    QString escaped = s.left(i);
    escaped.reserve(n + 16);
    for (; i < n; ++i) {
        escaped += xmlString(s.at(i).unicode());
    }
    return escaped;
}

bool XmlWriter::canWriteVoice(int track) const
{
    // Outside clipboard mode the filter is not consulted.
    return !_clipboardmode || _filter.canSelectVoice(track);
}

bool XmlWriter::canWrite(const Element* e) const
{
    return !_clipboardmode || _filter.canSelect(e);
}

int XmlWriter::assignLocalIndex(const Location& mainElementLocation)
{
    return _linksIndexer.assignLocalIndex(mainElementLocation);
}

void XmlWriter::indexMeasures(const Score* score) const
{
    // The table is known by the score's pointer alone, so it holds as long as that score's
    // measures stay the same. Asking about two scores in turn rebuilds it each time.
    if (score == _indexedScore) {
        return;
    }
    _indexedScore = score;
    _measures.clear();
    _measureIndices.clear();
    for (Measure* m = score ? score->firstMeasure() : nullptr; m; m = m->nextMeasure()) {
        // The index is the size before the push, so a measure's number equals its position in the
        // vector.
        _measureIndices.emplace(m, int(_measures.size()));
        _measures.push_back(m);
    }
}

int XmlWriter::measureIndex(const MeasureBase* m) const
{
    // m must not be null. Its own score is indexed, which may differ from the one the writer was
    // made for.
    indexMeasures(m->score());
    const auto i = _measureIndices.find(m);
    return i == _measureIndices.end() ? -1 : i->second;
}

Measure* XmlWriter::tick2measure(const Score* score, const Fraction& tick) const
{
    indexMeasures(score);
    if (_measures.empty()) {
        return nullptr;
    }
    // The tick -1/1 stands for the last measure and has to be tested before the next condition,
    // which would send it to the first.
    if (tick == Fraction(-1, 1)) {
        return _measures.back();
    }
    if (tick <= Fraction(0, 1)) {
        return _measures.front();
    }
    // the last measure starting at or before tick; past the end of the last one, none
    const auto after = std::upper_bound(_measures.begin(), _measures.end(), tick,
                                        [](const Fraction& t, const Measure* m) { return t < m->tick(); });
    if (after == _measures.begin()) {
        return nullptr;
    }
    // The search relies on measures in ascending tick order. With starts at 0/4, 4/4 and 8/4, tick
    // 5/4 finds the third as the first later one, and the step back gives the second.
    Measure* m = *std::prev(after);
    // A tick exactly at the end of the last measure still belongs to it; only a later one gives
    // null.
    return after == _measures.end() && tick > m->endTick() ? nullptr : m;
}

}  // namespace Cv
