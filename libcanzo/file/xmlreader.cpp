/*
 * Extends Qt's stream reader with what loading a score needs: typed readers for element text and
 * attributes, bounds checks that skip, clamp or refuse a value, and the state one load carries
 * along. The position is kept as a track, a fraction tick and an integer tick, and Location
 * objects are filled from it or set it. Beams, tuplets, spanners, links and connector pieces are
 * registered as they are read and found again by id, location or distance. checkTuplets,
 * checkConnectors and reconnectBrokenConnectors then settle what is still open.
 */
#include "xmlreader.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>

#include <QCoreApplication>
#include <QIODevice>
#include <QObject>

#include "notes/beam.h"
#include "spanners/connectorinforeader.h"
#include "model/linkedelements.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/score.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "text/textstyle.h"
#include "notes/tuplet.h"

namespace Cv {

// The bytes are kept so that wholeDocument can give them again for error reports; a reader on a
// string has no such copy.
XmlReader::XmlReader(const QByteArray& data, const QString& docName)
    : QXmlStreamReader(data), _docName(docName), _data(data)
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

XmlReader::~XmlReader()
{
    // the pieces delete the connectors no receiver took
    _connectors.clear();
    _pendingConnectors.clear();
    qDeleteAll(_staffTypes);
}

// From any token inside the current element, moves on to the element's end
// tag, skipping whatever content is left.
void XmlReader::finishElement()
{
    for (;;) {
        if (isStartElement()) {
            skipCurrentElement();
        } else if (isEndElement() || atEnd() || hasError()) {
            return;
        }
        // After a skipped child the reader stands on the child's end tag; stepping on here keeps
        // that tag from being taken for the end of the current element.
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
    // Attributes belong to the start tag and are gone once the reader moves, so they are copied
    // before the element is skipped. A missing red, green or blue counts as 0, a missing alpha as
    // 255, which is opaque.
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
    // The attributes have to be read before the text, since reading the text leaves the start tag.
    // "3/4" gives 3/4, "480" goes through fromTicks, and an empty element with z 3 and n 4 gives
    // 3/4 as well.
    int z = attribute("z", QStringLiteral("0")).toInt();
    int n = attribute("n", QStringLiteral("1")).toInt();
    const QString s = readElementText(SkipChildElements);
    if (!s.isEmpty()) {
        const int i = s.indexOf(QLatin1Char('/'));
        if (i == -1) {
            const int ticks = s.toInt();
            // A count of -1 is kept as the fraction -1/1 instead of being converted like other
            // tick counts.
            return ticks == -1 ? Fraction(-1, 1) : Fraction::fromTicks(ticks);
        }
        z = s.leftRef(i).toInt();
        n = s.midRef(i + 1).toInt();
    }
    if (n == 0) {
        qWarning("line %lld: fraction %d/0 read as 0/1", lineNumber(), z);
        return Fraction(0, 1);
    }
    return Fraction(z, n);
}

QString XmlReader::readXml()
{
    QString s;
    for (;;) {
        switch (readNext()) {
        case Characters:
            // The reader has already resolved the entities in text(): an escaped less-than sign
            // arrives as the bare character and must be escaped anew for the result to parse as
            // XML.
            s += text().toString().toHtmlEscaped();
            break;
        case Comment:
            break;
        case StartElement:
            htmlToString(&s);
            break;
        default:
            return s;
        }
    }
}

// The current element and its content as XML. Walked without recursion:
// a text may nest its tags deeper than the stack would hold calls.
void XmlReader::htmlToString(QString* s)
{
    auto openTag = [this, s]() {
        *s += QLatin1Char('<') + name().toString();
        for (const QXmlStreamAttribute& a : attributes()) {
            *s += QLatin1Char(' ') + a.name().toString() + QLatin1String("=\"") + a.value().toString().toHtmlEscaped()
                  + QLatin1Char('\"');
        }
        *s += QLatin1Char('>');
    };
    openTag();
    // any other token ends the innermost element unclosed
    for (qint64 depth = 1; depth > 0;) {
        switch (readNext()) {
        case EndElement:
            *s += QLatin1String("</") + name().toString() + QLatin1Char('>');
            --depth;
            break;
        case StartElement:
            openTag();
            ++depth;
            break;
        case Characters:
            // Whitespace-only text is left out inside nested elements, while readXml keeps it
            // directly under its own element.
            if (!isWhitespace()) {
                *s += text().toString().toHtmlEscaped();
            }
            break;
        case Comment:
            break;
        default:
            --depth;
            break;
        }
    }
}

void XmlReader::unknown()
{
    skipCurrentElement();
}

namespace {

// The line and column (in UTF-16 units, from 1) of the first byte of data
// that does not begin or continue a UTF-8 character; false when all is UTF-8.
bool firstInvalidUtf8(const QByteArray& data, qint64* line, qint64* column)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    const int n = data.size();
    qint64 l = 1;
    qint64 c = 0;
    for (int i = 0; i < n;) {
        const unsigned char b = p[i];
        // len is the length the lead byte announces, lo and hi the range allowed for the second
        // byte only. 0xc0 and 0xc1 could begin nothing but overlong forms, and bytes above 0xf4
        // would lead beyond U+10FFFF, so they end up with len 0, as do stray continuation bytes.
        int len = 1;
        unsigned char lo = 0x80;
        unsigned char hi = 0xbf;
        if (b < 0x80) {
            len = 1;
        } else if (b >= 0xc2 && b <= 0xdf) {
            len = 2;
        } else if (b >= 0xe0 && b <= 0xef) {
            len = 3;
            lo = b == 0xe0 ? 0xa0 : 0x80;  // no overlong forms
            hi = b == 0xed ? 0x9f : 0xbf;  // no surrogates
        } else if (b >= 0xf0 && b <= 0xf4) {
            len = 4;
            lo = b == 0xf0 ? 0x90 : 0x80;
            hi = b == 0xf4 ? 0x8f : 0xbf;
        } else {
            len = 0;
        }
        // A character cut off by the end of the data counts as invalid; the length test also keeps
        // the loop below from reading past the end.
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cb = p[i + k];
            ok = k == 1 ? (cb >= lo && cb <= hi) : (cb >= 0x80 && cb <= 0xbf);
        }
        if (!ok) {
            *line = l;
            *column = c + 1;
            return true;
        }
        if (b == '\n' || b == '\r') {
            // XML ends a line with LF, CR or CR LF
            if (b == '\r' && i + 1 < n && p[i + 1] == '\n') {
                ++i;
            }
            ++l;
            c = 0;
        } else {
            c += len == 4 ? 2 : 1;
        }
        i += len;
    }
    return false;
}

// The character XML does not allow (a control character other than tab
// and the line ends) just before line and column of data, columns counted
// in UTF-16 units as the reader counts them: the reader stops right after
// one. -1 when there is none there.
int controlCharacterBefore(const QByteArray& data, qint64 line, qint64 column)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    const int n = data.size();
    qint64 l = 1;
    qint64 c = 0;
    for (int i = 0; i < n && l <= line; ++i) {
        const unsigned char b = p[i];
        if (b == '\n' || b == '\r') {
            if (b == '\r' && i + 1 < n && p[i + 1] == '\n') {
                ++i;
            }
            ++l;
            c = 0;
            continue;
        }
        // continuation bytes take no column, four-byte characters two
        if ((b & 0xc0) == 0x80) {
            continue;
        }
        // c counts the units before this character, so the match is the character that ends at
        // column: for "ab" followed by byte 0x01, c is 2 and the reader's column 3, and 1 is
        // returned.
        if (l == line && c == column - 1) {
            return b < 0x20 && b != '\t' ? b : -1;
        }
        c += b >= 0xf0 ? 2 : 1;
    }
    return -1;
}

}  // namespace

void XmlReader::errorPosition(qint64* line, qint64* column) const
{
    *line = lineNumber();
    *column = columnNumber();
    // Only Qt's encoding error gets its position from the bytes themselves. It has no error code
    // of its own, so it is recognised by its message, looked up in Qt's translation context so
    // that it also matches in a translated program.
    if (error() != NotWellFormedError
        || errorString() != QCoreApplication::translate("QXmlStream", "Encountered incorrectly encoded content.")) {
        return;
    }
    firstInvalidUtf8(wholeDocument(), line, column);
}

QByteArray XmlReader::wholeDocument() const
{
    if (!_data.isNull()) {
        return _data;
    }
    QIODevice* d = device();
    // This leaves the device at its end, so call it only once reading has stopped. A sequential
    // device cannot go back and gives an empty result, as does a reader on a string.
    if (d && !d->isSequential() && d->seek(0)) {
        return d->readAll();
    }
    return QByteArray();
}

QString XmlReader::errorReason() const
{
    if (error() == NotWellFormedError) {
        const int c = controlCharacterBefore(wholeDocument(), lineNumber(), columnNumber());
        // 0 is a real find, a NUL byte, and is shown as U+0000; only -1 means none. Byte 0x0b
        // becomes U+000B.
        if (c >= 0) {
            return QObject::tr("the control character U+%1, which XML does not allow")
                   .arg(QString::number(c, 16).toUpper().rightJustified(4, '0'));
        }
    }
    return errorString();
}

bool XmlReader::readToDocumentEnd()
{
    while (!atEnd()) {
        readNext();
    }
    return !hasError();
}

void XmlReader::skipped(const char* element, const QString& value) const
{
    skipped(element, value, lineNumber(), columnNumber());
}

void XmlReader::skipped(const char* element, const QString& value, qint64 line, qint64 column) const
{
    qWarning("line %lld, column %lld: %s %s out of bounds, skipped", line, column, element,
             qPrintable(value.left(40)));
}

qint64 XmlReader::clamped(const char* element, qint64 value, qint64 min, qint64 max) const
{
    const qint64 bounded = qBound(min, value, max);
    if (bounded != value) {
        qWarning("line %lld, column %lld: %s %lld out of bounds, clamped to %lld", lineNumber(), columnNumber(), element,
                 value, bounded);
    }
    return bounded;
}

bool XmlReader::doubleInBounds(const char* element, double value, double min, double max) const
{
    // Written as a negated test so that NaN, for which both comparisons are false, is out of
    // bounds too.
    if (!(value >= min && value <= max)) {
        skipped(element, QString::number(value));
        return false;
    }
    return true;
}

void XmlReader::refuse(const char* element, const QString& value)
{
    // The first error stays, as a refusal raised on top of it would hide the cause. raiseError
    // puts the reader into its error state, so loops that test atEnd or hasError come to a stop.
    if (hasError()) {
        return;
    }
    _refused = true;
    raiseError(QObject::tr("%1 %2 at line %3, column %4 is out of bounds")
               .arg(QString::fromLatin1(element), value.left(40)).arg(lineNumber()).arg(columnNumber()));
}

void XmlReader::refuseFault(const QString& fault)
{
    if (hasError()) {
        return;
    }
    _refused = true;
    raiseError(QObject::tr("%1 at line %2, column %3").arg(fault).arg(lineNumber()).arg(columnNumber()));
}

void XmlReader::reportRepairs(int measureNumber, int staffIdx)
{
    if (_repairs.isEmpty()) {
        return;
    }
    qWarning("Measure %d, staff %d repaired: %s", measureNumber, staffIdx + 1, qPrintable(_repairs.join("; ")));
    _repairs.clear();
    _repaired = true;
}

int XmlReader::staffIdAttribute(int nstaves)
{
    // A missing id counts as 1. With four staves "1" gives index 0 and "4" gives 3, while "0", "5"
    // or "x" raise the reader's error and give -1, which callers must not use as an index.
    const QString id = attribute("id", QStringLiteral("1"));
    bool ok = false;
    const qint64 n = id.toLongLong(&ok);
    if (!ok || n < 1 || n > nstaves) {
        refuse("Staff id", id);
        return -1;
    }
    return int(n - 1);
}

bool XmlReader::inBounds(const char* element, qint64 value, qint64 min, qint64 max) const
{
    if (value < min || value > max) {
        skipped(element, value);
        return false;
    }
    return true;
}

QString XmlReader::attribute(const char* s) const
{
    return attributes().value(QLatin1String(s)).toString();
}

QString XmlReader::attribute(const char* s, const QString& def) const
{
    const QXmlStreamAttributes a = attributes();
    // The default stands in only for a missing attribute; one that is present but empty gives an
    // empty string.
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
    _tick = f.reduced();
    _intTick = _tick.ticks();
}

void XmlReader::incTick(const Fraction& f)
{
    _tick = (_tick + f).reduced();
    // Adds to the integer tick instead of recomputing it from _tick, so a difference left by
    // setLocation survives the move.
    _intTick += f.ticks();
}

Fraction XmlReader::rtick() const
{
    return _curMeasure ? tick() - _curMeasure->tick() : tick();
}

Location XmlReader::location(bool forceAbsFrac) const
{
    Location l = Location::absolute();
    fillLocation(l, forceAbsFrac);
    return l;
}

void XmlReader::fillLocation(Location& l, bool forceAbsFrac) const
{
    // Only fields still unset are filled. At tick 9/4, in the measure of index 2 that starts at
    // 2/1, the normal form is measure 2 and fraction 1/4; the absolute one, used for pasting too,
    // is measure 0 and fraction 9/4.
    const bool absFrac = forceAbsFrac || _pasteMode;
    if (l.track() == Location::unset) {
        l.setTrack(_track + _trackOffset);
    }
    if (l.frac() == Fraction(Location::unset, 1)) {
        l.setFrac(absFrac ? tick() : rtick());
    }
    if (l.measure() == Location::unset) {
        l.setMeasure(absFrac ? 0 : _curMeasureIdx);
    }
}

// A relative move within the current tick changes only the integer tick and
// the track, which keeps grace notes and other zero-length positions apart.
void XmlReader::setLocation(const Location& l)
{
    if (l.isRelative()) {
        Location newLoc = l;
        newLoc.toAbsolute(location());
        const int intTicks = l.frac().ticks() + _intTick;
        if (Fraction::fromTicks(intTicks) == _tick) {
            _intTick = intTicks;
            setTrack(newLoc.track() - _trackOffset);
            return;
        }
        setLocation(newLoc);
        return;
    }
    setTrack(l.track() - _trackOffset);
    setTick(l.frac() - _tickOffset);
    // Outside paste mode the fraction counts from the measure's start, as fillLocation writes it:
    // 1/4 in a measure that starts at 2/1 ends at 9/4.
    if (!_pasteMode && _curMeasure) {
        incTick(_curMeasure->tick());
    }
}

// ---------------------------------------------------------------------------
// beams, tuplets and spanners by id
// ---------------------------------------------------------------------------

void XmlReader::addBeam(Beam* s)
{
    _beams.insert(s->id(), s);
}

// A second tuplet of one id takes the id; an earlier one that holds
// nothing yet is nobody's then.
void XmlReader::addTuplet(Tuplet* s)
{
    Tuplet* old = _tuplets.value(s->id());
    if (old && old != s && old->elements().empty() && !old->tuplet()) {
        qWarning("line %lld: a second Tuplet of id %d, the first one dropped", lineNumber(), s->id());
        delete old;
    }
    _tuplets.insert(s->id(), s);
}

// An empty tuplet leaves the one holding it, which may be empty then too:
// they go until none is left empty, whatever the table's order.
void XmlReader::checkTuplets()
{
    for (bool dropped = true; dropped;) {
        dropped = false;
        // When an empty tuplet is the sole content of another, the outer one may have been passed
        // over before the inner is deleted; the next round then removes it.
        for (auto i = _tuplets.begin(); i != _tuplets.end();) {
            if (i.value()->elements().empty()) {
                delete i.value();
                i = _tuplets.erase(i);
                dropped = true;
            } else {
                ++i;
            }
        }
    }
    for (Tuplet* tuplet : qAsConst(_tuplets)) {
        tuplet->sortElements();
        tuplet->sanitizeTuplet();
    }
    // A pass of its own, so that gaps are filled only after every tuplet has been sorted and
    // sanitized.
    for (Tuplet* tuplet : qAsConst(_tuplets)) {
        tuplet->addMissingElements();
    }
}

void XmlReader::addSpanner(int id, Spanner* s)
{
    // The list may hold one id more than once; findSpanner returns the first match. removeSpanner
    // takes out one entry without deleting the spanner.
    _spanners.append(std::make_pair(id, s));
}

void XmlReader::removeSpanner(const Spanner* s)
{
    for (int i = 0; i < _spanners.size(); ++i) {
        if (_spanners[i].second == s) {
            _spanners.removeAt(i);
            return;
        }
    }
}

Spanner* XmlReader::findSpanner(int id) const
{
    for (const auto& p : _spanners) {
        if (p.first == id) {
            return p.second;
        }
    }
    return nullptr;
}

int XmlReader::spannerId(const Spanner* s) const
{
    for (const auto& p : _spanners) {
        if (p.second == s) {
            return p.first;
        }
    }
    return -1;
}

const SpannerValues* XmlReader::spannerValues(int id) const
{
    for (const SpannerValues& sv : _spannerValues) {
        if (sv.spannerId == id) {
            return &sv;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// user text styles
// ---------------------------------------------------------------------------

Tid XmlReader::addUserTextStyle(const QString& name)
{
    const int n = _userTextStyles.size();
    const int count = int(Tid::USER12) - int(Tid::USER1) + 1;
    // Names take the ids from USER1 on in order of arrival. Once USER12 is given away, TEXT_STYLES
    // is returned, the same value lookupUserTextStyle gives for an unknown name, so callers can
    // test for it.
    if (n >= count) {
        return Tid::TEXT_STYLES;
    }
    const Tid id = Tid(int(Tid::USER1) + n);
    _userTextStyles.append(std::make_pair(name, id));
    return id;
}

Tid XmlReader::lookupUserTextStyle(const QString& name) const
{
    for (const auto& p : _userTextStyles) {
        if (p.first == name) {
            return p.second;
        }
    }
    return Tid::TEXT_STYLES;
}

// ---------------------------------------------------------------------------
// links
// ---------------------------------------------------------------------------

// The main elements of link groups are kept per staff in reading order, the
// key negated for staves of part scores. Elements that refer to one by its
// location count the entries at that location like the writer did.
void XmlReader::addLink(Staff* s, LinkedElements* link)
{
    const bool isMaster = s->score()->isMaster();
    const int key = isMaster ? s->idx() : -s->idx();
    QList<std::pair<LinkedElements*, Location>>& l = _staffLinkedElements[key];
    if (!isMaster && !l.isEmpty()) {
        const ScoreElement* a = link->mainElement();
        const ScoreElement* b = l.front().first->mainElement();
        if (a && b && a->score() != b->score()) {
            // a list left over from another part score
            l.clear();
            // The recorded runs are indices into the list cleared above. linkRunStarts notices
            // only a list that has become shorter than what it indexed, so both have to go
            // together.
            _linkRuns.remove(key);
        }
    }
    const Location loc = location(true);
    // The result is not needed, but the call has to be made so that the indexer counts this entry,
    // as getLink relies on its numbering.
    _linksIndexer.assignLocalIndex(loc);
    l.append(std::make_pair(link, loc));
}

// Equal locations hash alike: a fraction counts in its lowest terms. One of
// denominator 0 compares equal to others of any value and is kept aside.
static bool wildLinkLocation(const Location& l)
{
    return l.frac().denominator() == 0;
}

static quint64 linkLocationHash(const Location& l)
{
    qint64 n = l.frac().numerator();
    qint64 d = l.frac().denominator();
    // 2/8 becomes 1/4, and the sign moves to the numerator below, so 1/-4 becomes -1/4. Different
    // locations may still share a hash, which linkRunStarts sorts out by comparing them.
    const qint64 g = std::gcd(n, d);
    if (g) {
        n /= g;
        d /= g;
    }
    if (d < 0) {
        n = -n;
        d = -d;
    }
    quint64 h = quint64(uint(l.staff()));
    for (qint64 v : { qint64(l.measure()), qint64(l.voice()), qint64(l.graceIndex()), qint64(l.note()), n, d }) {
        h = h * 1000003u + quint64(v);
    }
    return h;
}

// Finds where the runs of neighbouring entries at l begin, in list order. For a list with the
// locations A A B A the runs start at 0, 2 and 3, and asking for A gives 0 and 3. The index per
// key is carried from call to call, so only entries appended since the last one are looked at.
QVector<int> XmlReader::linkRunStarts(int key, const QList<std::pair<LinkedElements*, Location>>& list,
                                      const Location& l)
{
    LinkRuns& runs = _linkRuns[key];
    if (runs.indexed > list.size()) {
        runs = LinkRuns();
    }
    for (; runs.indexed < list.size(); ++runs.indexed) {
        const int i = runs.indexed;
        if (i == 0 || list[i - 1].second != list[i].second) {
            const Location& at = list[i].second;
            (wildLinkLocation(at) ? runs.wild : runs.starts[linkLocationHash(at)]).append(i);
        }
    }
    QVector<int> candidates;
    if (wildLinkLocation(l)) {
        for (const QVector<int>& v : runs.starts) {
            candidates += v;
        }
        candidates += runs.wild;
        // The buckets come in no useful order, while getLink takes the front start as the
        // earliest.
        std::sort(candidates.begin(), candidates.end());
    } else {
        const QVector<int> hashed = runs.starts.value(linkLocationHash(l));
        candidates.resize(hashed.size() + runs.wild.size());
        // Both lists are ascending, as entries are indexed from the front, so merging keeps the
        // list order.
        std::merge(hashed.begin(), hashed.end(), runs.wild.begin(), runs.wild.end(), candidates.begin());
    }
    QVector<int> starts;
    for (int start : candidates) {
        if (list[start].second == l) {
            starts.append(start);
        }
    }
    return starts;
}

// The group at index localIndex of a run of entries at l whose main element
// has the given type; the first run that has one.
static LinkedElements* linkInRunOfType(const QList<std::pair<LinkedElements*, Location>>& list,
                                       const QVector<int>& starts, const Location& l, int localIndex,
                                       ElementType type)
{
    if (localIndex < 0) {
        return nullptr;
    }
    for (int start : starts) {
        int j = start;
        // Stops early at the end of the run; j then falls short of the wanted index and the run is
        // passed over.
        while (j < start + localIndex && j + 1 < list.size() && list[j + 1].second == l) {
            ++j;
        }
        const ScoreElement* main = list[j].first->mainElement();
        if (j == start + localIndex && main && main->type() == type) {
            return list[j].first;
        }
    }
    return nullptr;
}

// Turns a reference by location into its link group. The indexer's count at l plus localIndexDiff
// picks the entry: with the first run starting at 4 and a local index of 1 it is entry 5, provided
// that one is still at l. INVALID as type accepts whatever is there. With another type a mismatch
// starts a search through the runs at l, and if that fails the entry found by index is returned
// all the same, so the result may be null or of a different type.
LinkedElements* XmlReader::getLink(bool masterScore, const Location& l, int localIndexDiff, ElementType type)
{
    const int localIndex = _linksIndexer.assignLocalIndex(l) + localIndexDiff;
    const int key = masterScore ? l.staff() : -l.staff();
    QList<std::pair<LinkedElements*, Location>>& list = _staffLinkedElements[key];
    if (!list.isEmpty() && list.back().second == l) {
        // keeps the entries at one location in step with the local numbering
        list.append(list.back());
    }
    const QVector<int> starts = linkRunStarts(key, list, l);
    if (starts.isEmpty()) {
        return nullptr;
    }
    LinkedElements* found = nullptr;
    if (localIndex == 0) {
        found = list[starts.front()].first;
    } else {
        const int j = starts.front() + localIndex;
        if (j >= 0 && j < list.size() && list[j].second == l) {
            found = list[j].first;
        }
    }
    if (type != ElementType::INVALID && (!found || !found->mainElement() || found->mainElement()->type() != type)) {
        if (LinkedElements* inRun = linkInRunOfType(list, starts, l, localIndex, type)) {
            return inRun;
        }
    }
    return found;
}

// ---------------------------------------------------------------------------
// connectors
// ---------------------------------------------------------------------------

void XmlReader::addConnectorInfoLater(std::unique_ptr<ConnectorInfoReader> c)
{
    _pendingConnectors.push_back(std::move(c));
}

void XmlReader::checkConnectors()
{
    std::vector<std::unique_ptr<ConnectorInfoReader>> pending;
    // Swapped out first, so a piece queued while these are being added goes into a fresh list
    // instead of disturbing the loop.
    pending.swap(_pendingConnectors);
    for (auto& c : pending) {
        addConnectorInfo(std::move(c));
    }
}

void XmlReader::dropPendingConnectors(const Element* e)
{
    auto inside = [this, e](std::unique_ptr<ConnectorInfoReader>& c) {
        if (!c->readInside(e)) {
            return false;
        }
        qWarning("line %lld: %s of a %s that is not kept, dropped", lineNumber(),
                 ScoreElement::name(c->type()), e->name());
        // Releasing takes the connector out of the piece's hands, so the piece, erased afterwards,
        // does not delete it a second time.
        delete c->releaseConnector();
        return true;
    };
    _pendingConnectors.erase(std::remove_if(_pendingConnectors.begin(), _pendingConnectors.end(), inside),
                             _pendingConnectors.end());
}

void XmlReader::addConnectorInfo(std::unique_ptr<ConnectorInfoReader> c)
{
    ConnectorInfoReader* piece = c.get();
    _connectors.push_back(std::move(c));
    piece->update();
    for (auto& other : _connectors) {
        if (other->connect(piece)) {
            if (other->finished()) {
                ConnectorInfoReader* first = static_cast<ConnectorInfoReader*>(other->findFirst());
                first->addToScore(_pasteMode);
                removeConnector(first);
            }
            // The loop has to end here: removeConnector may have erased from the vector being
            // iterated, and other may be gone with it.
            break;
        }
    }
}

void XmlReader::removeConnector(const ConnectorInfoReader* c)
{
    // The two sets end both walks even if the pieces are linked in a ring.
    std::set<const ConnectorInfoReader*> seen { c };
    while (c->prev() && seen.insert(c->prev()).second) {
        c = c->prev();
    }
    std::set<const ConnectorInfoReader*> chain;
    for (; c && chain.insert(c).second; c = c->next()) {
    }
    // The whole chain is gathered before anything is erased, since next() cannot be followed
    // through a deleted piece. Erasing destroys the pieces, the one passed in among them.
    _connectors.erase(std::remove_if(_connectors.begin(), _connectors.end(),
                                     [&chain](const std::unique_ptr<ConnectorInfoReader>& p) {
                                         return chain.count(p.get()) > 0;
                                     }),
                      _connectors.end());
}

void XmlReader::reconnectBrokenConnectors()
{
    if (_connectors.empty()) {
        return;
    }
    struct Candidate {
        qint64 distance;
        ConnectorInfoReader* first;
        ConnectorInfoReader* second;
    };
    std::vector<Candidate> candidates;
    for (size_t i = 1; i < _connectors.size(); ++i) {
        ConnectorInfoReader* c1 = _connectors[i].get();
        for (size_t j = 0; j < i; ++j) {
            ConnectorInfoReader* c2 = _connectors[j].get();
            const qint64 d = c1->connectionDistance(*c2);
            // The sign tells the order: 4 puts c1 before c2, and -4 puts c2 first at distance 4.
            if (d >= 0) {
                candidates.push_back({ d, c1, c2 });
            } else {
                candidates.push_back({ -d, c2, c1 });
            }
        }
    }
    // Nearest pairs come first and ties stay in the order they were built. The choice is greedy:
    // if A to B has distance 3 and A to C has 5, A takes B, and the second pair is skipped because
    // A already has a next piece.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    for (const Candidate& c : candidates) {
        if (c.distance == ConnectorInfo::noConnection || c.first->next() || c.second->prev()) {
            continue;
        }
        c.first->forceConnect(c.second);
    }
    // Collected before any is removed, because removeConnector changes _connectors. Several pieces
    // of a finished chain can lead to the same start, and adding that one twice would use a piece
    // already deleted.
    std::vector<ConnectorInfoReader*> starts;
    for (auto& c : _connectors) {
        if (c->finished()) {
            ConnectorInfoReader* s = static_cast<ConnectorInfoReader*>(c->start());
            if (std::find(starts.begin(), starts.end(), s) == starts.end()) {
                starts.push_back(s);
            }
        }
    }
    for (ConnectorInfoReader* s : starts) {
        s->addToScore(_pasteMode);
        removeConnector(s);
    }
    // the pieces left have no other end
    for (const auto& c : _connectors) {
        qWarning("line %lld: %s without its other end, dropped", c->line(), ScoreElement::name(c->type()));
    }
}

PlaceText readPlacement(XmlReader& e)
{
    // Takes a word or its number, so "below" and "2" mean the same; other text falls back to AUTO.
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
