// The style object: values by id, the raster cache of the Spatium ids, and the
// Style element of style and score files. How a value is read and written is
// decided by the kind of the id's default in the style table, never by the kind
// of what is stored.

#include "style.h"

#include <limits>

#include "file/resources.h"

#include <QColor>
#include <QDebug>
#include <QFile>
#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <vector>

#include "core/canzo.h"
#include "undo/changestyleval.h"
#include "file/read114.h"
#include "file/read206.h"
#include "file/read301.h"
#include "model/score.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// Indexes the table directly, so row n must describe id n and idx must be a real id; NOSTYLE has
// to be caught by the caller.
static inline const StyleRow& row(Sid idx)
{
    return styleRows[int(idx)];
}

// Turns a table row into a typed value. The numbers fill num in order: x and y, width and height,
// or red, green, blue and alpha; text is read as UTF-8.
static QVariant makeDefault(const StyleRow& r)
{
    switch (r.kind) {
    case StyleKind::Double:    return QVariant(r.num[0]);
    case StyleKind::Int:       return QVariant(int(r.num[0]));
    case StyleKind::Bool:      return QVariant(r.num[0] != 0.0);
    case StyleKind::String:    return QVariant(QString::fromUtf8(r.text));
    case StyleKind::Point:     return QVariant(QPointF(r.num[0], r.num[1]));
    case StyleKind::Size:      return QVariant(QSizeF(r.num[0], r.num[1]));
    case StyleKind::Color:     return QVariant(QColor(int(r.num[0]), int(r.num[1]), int(r.num[2]), int(r.num[3])));
    case StyleKind::Spatium:   return QVariant::fromValue(Spatium(r.num[0]));
    case StyleKind::Align:     return QVariant::fromValue(Align(char(int(r.num[0]))));
    case StyleKind::Direction: return QVariant::fromValue(Direction(char(int(r.num[0]))));
    }
    return QVariant();
}

// Built once, on the first call, in table order; defaultValue relies on that order when it uses
// the id as the index.
static const std::vector<QVariant>& defaults()
{
    static const std::vector<QVariant> d = [] {
        std::vector<QVariant> v;
        v.reserve(size_t(Sid::STYLES));
        for (const StyleRow& r : styleRows)
            v.push_back(makeDefault(r));
        return v;
    }();
    return d;
}

const QVariant& CvStyle::defaultValue(Sid idx)
{
    return defaults()[size_t(idx)];
}

// Gives 0 for a value of another type, so a plain double stored under a Spatium id counts as 0
// both in the raster cache and when saved.
static double spatiumOf(const QVariant& v)
{
    return v.userType() == qMetaTypeId<Spatium>() ? v.value<Spatium>().val() : 0.0;
}

static bool isNumeric(int type)
{
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Numbers of the plain numeric kinds compare by value; any other kind equals
// only a value of the same kind (so a Spatium never equals a double).
static bool sameValue(const QVariant& a, const QVariant& b)
{
    const int ta = a.userType();
    const int tb = b.userType();
    // Lets a Bool, Int or Double match across types: true equals 1, and 2 equals 2.0.
    if (isNumeric(ta) && isNumeric(tb))
        return a.toDouble() == b.toDouble();
    if (ta != tb)
        return false;
    // The program's own types are unpacked and compared with their own operators before the
    // general QVariant comparison below.
    if (ta == qMetaTypeId<Spatium>())
        return a.value<Spatium>() == b.value<Spatium>();
    if (ta == qMetaTypeId<Align>())
        return a.value<Align>() == b.value<Align>();
    if (ta == qMetaTypeId<Direction>())
        return a.value<Direction>() == b.value<Direction>();
    return a == b;
}

// Starts from the table defaults and fills the number cache for each id. Raster values stay 0
// until set stores their id or precomputeValues runs.
CvStyle::CvStyle()
{
    const std::vector<QVariant>& d = defaults();
    std::copy(d.begin(), d.end(), _values.begin());
    _precomputedValues.fill(0.0);
    for (size_t i = 0; i < _values.size(); ++i) {
        keepNumber(Sid(i));
    }
}

const QVariant& CvStyle::value(Sid idx) const
{
    static const QVariant empty;
    // NOSTYLE and anything else outside the table have no value
    if (size_t(idx) >= _values.size()) {
        return empty;
    }
    const QVariant& v = _values[size_t(idx)];
    return v.isValid() ? v : empty;
}

// Stores the value, then brings both caches in line with it. Unlike value, it does not check idx,
// so the id must lie inside the table.
void CvStyle::set(Sid idx, const QVariant& v)
{
    _values[size_t(idx)] = v;
    keepNumber(idx);
    // The raster value of a Spatium id is its spaces times the current spatium: 1.5 spaces at a
    // spatium of 20 give 30. A new spatium therefore changes all of them, any other id only its
    // own entry.
    if (idx == Sid::spatium)
        precomputeValues();
    else if (row(idx).kind == StyleKind::Spatium)
        _precomputedValues[size_t(idx)] = spatiumOf(v) * value(Sid::spatium).toDouble();
}

// Caches the value as a double for the plain types and as NaN for the rest. It reads the stored
// value back, so it must run after the store. NaN is unequal even to itself, so test for it with
// std::isnan.
void CvStyle::keepNumber(Sid idx)
{
    const QVariant& v = value(idx);
    const int type = v.userType();
    const bool plain = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::Bool;
    _doubleValues[size_t(idx)] = plain ? v.toDouble() : std::numeric_limits<double>::quiet_NaN();
}

void CvStyle::precomputeValues()
{
    const double sp = value(Sid::spatium).toDouble();
    for (const StyleRow& r : styleRows) {
        if (r.kind == StyleKind::Spatium)
            _precomputedValues[size_t(r.sid)] = spatiumOf(_values[size_t(r.sid)]) * sp;
    }
}

// Default means equal to the defaults of the version this style is based on, which may differ from
// those of the style table.
bool CvStyle::isDefault(Sid idx) const
{
    return sameValue(value(idx), resolveStyleDefaults(_defaultStyleVersion).value(idx));
}

const CvStyle& CvStyle::resolveStyleDefaults(int defaultsVersion)
{
    // Versions not listed here fall back to the base style.
    switch (defaultsVersion) {
    case 114: return *styleDefaults114();
    case 206: return *styleDefaults206();
    case 301: return *styleDefaults301();
    default:  return Canzo::_baseStyle;
    }
}

// Resets through undo commands on the score instead of writing to this object. The values come
// from Canzo::_defaultStyle, not from the versioned defaults isDefault compares with.
void CvStyle::resetStyles(Score* score, const std::set<Sid>& ids)
{
    for (Sid idx : ids)      // a std::set iterates in id order
        score->undo(new ChangeStyleVal(score, idx, Canzo::_defaultStyle.value(idx)));
}

void CvStyle::resetAllStyles(Score* score, const std::set<Sid>& ignoredIds)
{
    for (const StyleRow& r : styleRows) {
        if (ignoredIds.count(r.sid) == 0)
            score->undo(new ChangeStyleVal(score, r.sid, Canzo::_defaultStyle.value(r.sid)));
    }
}

void CvStyle::applyNewDefaults(const CvStyle& other, int defaultsVersion)
{
    // Must come before the loop: isDefault then compares with the defaults of defaultsVersion.
    // Values that differ from those count as the user's own and are kept.
    setDefaultStyleVersion(defaultsVersion);
    for (const StyleRow& r : styleRows) {
        if (isDefault(r.sid)) {
            _values[size_t(r.sid)] = other.value(r.sid);
            keepNumber(r.sid);
        }
    }
}

// The result points into this style's own list, so don't hold it across a change of the list; null
// for an unknown id.
const ChordDescription* CvStyle::chordDescription(int id) const
{
    auto i = _chordList.constFind(id);
    return i == _chordList.constEnd() ? nullptr : &*i;
}

void CvStyle::setChordList(ChordList* cl, bool custom)
{
    // Copies the list, so the caller keeps ownership of cl, which must not be null.
    _chordList = *cl;
    _customChordList = custom;
}

// Loads the chord list on demand. A list already marked as loaded is left alone, so a caller that
// wants the files read again must unload it first, as finishChordList does.
void CvStyle::checkChordList()
{
    if (_chordList.loaded())
        return;
    // The adjustments are set before any file is read, and chords.xml is read before the
    // description file.
    _chordList.configureAutoAdjust(value(Sid::chordExtensionMag).toDouble(), value(Sid::chordExtensionAdjust).toDouble(),
                                   value(Sid::chordModifierMag).toDouble(), value(Sid::chordModifierAdjust).toDouble());
    if (value(Sid::chordsXmlFile).toBool())
        _chordList.read("chords.xml");
    _chordList.read(value(Sid::chordDescriptionFile).toString());
}

//---------------------------------------------------------
//   table lookups
//---------------------------------------------------------

const char* CvStyle::valueType(Sid idx)
{
    // Names the type of the default, whatever type is stored at present.
    return defaultValue(idx).typeName();
}

const char* CvStyle::valueName(Sid idx)
{
    if (idx == Sid::NOSTYLE)
        return "no style";
    return row(idx).name;
}

// XML names are unique, so a hash gives the same id as a search in id order.
Sid CvStyle::styleIdx(const QString& name)
{
    static const QHash<QString, Sid> index = [] {
        QHash<QString, Sid> h;
        h.reserve(int(Sid::STYLES));
        for (const StyleRow& r : styleRows)
            h.insert(QString::fromLatin1(r.name), r.sid);
        return h;
    }();
    return index.value(name, Sid::NOSTYLE);
}

// Returns a copy of the set, so a caller may change its result freely.
std::set<Sid> pageStyles()
{
    static const std::set<Sid> styles {
        Sid::pageWidth, Sid::pageHeight, Sid::pagePrintableWidth,
        Sid::pageEvenTopMargin, Sid::pageEvenBottomMargin, Sid::pageEvenLeftMargin,
        Sid::pageOddTopMargin, Sid::pageOddBottomMargin, Sid::pageOddLeftMargin,
        Sid::pageTwosided, Sid::spatium
    };
    return styles;
}

//---------------------------------------------------------
//   reading
//---------------------------------------------------------

// A value element holds text only; a child element is an error of the reader.
static QString readText(XmlReader& e)
{
    return e.readElementText();
}

bool CvStyle::load(QFile* qf, bool ignoreVersionError)
{
    XmlReader e(qf);
    while (e.readNextStartElement()) {
        // The element is not skipped, so the next read goes on into its children and finds a
        // cantoVia element nested deeper.
        if (e.name() != "cantoVia")
            continue;
        const QStringList parts = e.attribute("version").split('.');
        // "3.02" gives 3 * 100 + 2 = 302. A missing attribute or any other number of parts gives
        // 0, which passes only with ignoreVersionError.
        const int version = parts.size() == 2 ? parts[0].toInt() * 100 + parts[1].toInt() : 0;
        if (version != 302 && !ignoreVersionError)
            return false;
        while (e.readNextStartElement()) {
            if (e.name() == "Style")
                load(e);
            else
                e.skipCurrentElement();
        }
    }
    return true;
}

void CvStyle::load(XmlReader& e)
{
    // Taken before any tag is read, since a tag may change it; finishChordList compares the two
    // names to decide whether to reload.
    const QString oldChordDescriptionFile = value(Sid::chordDescriptionFile).toString();
    bool chordListTag = false;
    while (e.readNextStartElement()) {
        const QStringRef tag = e.name();
        if (tag == "TextStyle") {
            readText(e);
        } else if (tag == "ChordList") {
            _chordList.unload();
            _chordList.read(e);
            // Marks the embedded list as loaded so that checkChordList does not read the files
            // over it.
            _chordList.setLoaded();
            _customChordList = true;
            chordListTag = true;
        } else {
            readStyleTag(this, e);
        }
    }
    finishChordList(this, oldChordDescriptionFile, chordListTag);
}

// Reads one child of a Style element and consumes it whole, whichever branch takes it. Tags that
// need special handling are matched first, then the style names, and what nobody knows is skipped.
void readStyleTag(CvStyle* style, XmlReader& e)
{
    const QStringRef tag = e.name();
    if (tag == "ottavaHook") {
        // One old value serves both sides: 1.9 or -1.9 gives 1.9 above and -1.9 below.
        const double y = qAbs(readText(e).toDouble());
        style->set(Sid::ottavaHookAbove, QVariant::fromValue(Spatium(y)));
        style->set(Sid::ottavaHookBelow, QVariant::fromValue(Spatium(-y)));
    } else if (tag == "Spatium") {
        // in millimetres
        const double mm = readText(e).toDouble();
        // The bounds are checked in millimetres, before the conversion to raster units. A rejected
        // value leaves both the spatium and its from-file flag as they were.
        if (e.doubleInBounds("Spatium", mm, CvStyle::minSpatiumMm, CvStyle::maxSpatiumMm)) {
            style->set(Sid::spatium, mm * DPMM);
            style->setSpatiumFromFile(true);
        }
    } else if (tag == "page-layout") {
        readPageFormat(style, e);
    } else if (tag == "displayInConcertPitch") {
        style->set(Sid::concertPitch, QVariant(readText(e).toInt() != 0));
    } else if (tag == "lyricsDashMaxLegth") {
        // The spelling of this tag is matched literally, so correcting it here would lose the
        // value from files that carry it.
        style->set(Sid::lyricsDashMaxLength, QVariant::fromValue(Spatium(readText(e).toDouble())));
    } else if (!style->readProperties(e)) {
        e.skipCurrentElement();
    }
}

// Settles the chord list once all style tags are read, because the name of the description file
// and the chord style may come in either order.
void finishChordList(CvStyle* style, const QString& oldChordDescriptionFile, bool chordListTag)
{
    const QString newChordDescriptionFile = style->value(Sid::chordDescriptionFile).toString();
    // A list embedded in the style wins over the one named by the description file.
    if (chordListTag)
        return;
    if (newChordDescriptionFile != oldChordDescriptionFile) {
        // If the file changes to "my.xml" while the chord style is "std", the style becomes
        // "custom" and chords.xml is turned on. The list is then flagged as custom, unloaded, and
        // read again by checkChordList.
        if (!newChordDescriptionFile.startsWith("chords_") && style->value(Sid::chordStyle).toString() == "std") {
            style->set(Sid::chordStyle, QVariant(QString("custom")));
            style->set(Sid::chordsXmlFile, QVariant(true));
        }
        style->setCustomChordList(style->value(Sid::chordStyle).toString() == "custom");
        style->chordList()->unload();
    }
    style->checkChordList();
}

// True means the element was consumed, even if its value was rejected; false means it is still
// unread and the caller must skip it.
bool CvStyle::readProperties(XmlReader& e)
{
    const Sid idx = styleIdx(e.name().toString());
    if (idx == Sid::NOSTYLE)
        return readStyleValCompat(e);

    // no value of a real style comes near these; the old value stays
    const char* name = row(idx).name;
    QVariant value;
    switch (row(idx).kind) {
    case StyleKind::Double:
    case StyleKind::Spatium: {
        const double d = readText(e).toDouble();
        // Text that is no number reads as 0, which the lower limit of 0.01 rejects for the spatium
        // but which is accepted for other ids.
        if (!e.doubleInBounds(name, d, idx == Sid::spatium ? 0.01 : -maxStyleNumber, maxStyleNumber)) {
            return true;
        }
        value = row(idx).kind == StyleKind::Double ? QVariant(d) : QVariant::fromValue(Spatium(d));
        break;
    }
    case StyleKind::Bool:
        value = readText(e).toInt() != 0;
        break;
    case StyleKind::Int: {
        const int i = readText(e).toInt();
        // The factor is widened to qint64 so that the product cannot overflow an int.
        if (!e.inBounds(name, i, -100 * qint64(maxStyleNumber), 100 * qint64(maxStyleNumber))) {
            return true;
        }
        value = i;
        break;
    }
    case StyleKind::Direction: {
        const int d = readText(e).toInt();
        // Checked as an int, before the narrowing to char, where 256 would wrap round to 0.
        if (!e.inBounds(name, d, int(Direction::AUTO), int(Direction::DOWN))) {
            return true;
        }
        value = QVariant::fromValue(Direction(char(d)));
        break;
    }
    case StyleKind::String:
        value = readText(e);
        break;
    case StyleKind::Align: {
        Align a;
        if (!alignFromString(readText(e), a))
            return true;              // consumed; the old value stays
        value = QVariant::fromValue(a);
        break;
    }
    case StyleKind::Point: {
        // Attributes belong to the start tag, so they must be fetched before readText moves the
        // reader to the end of the element.
        const QPointF p(e.doubleAttribute("x"), e.doubleAttribute("y"));
        readText(e);
        value = p;
        break;
    }
    case StyleKind::Size: {
        const QSizeF s(e.doubleAttribute("w"), e.doubleAttribute("h"));
        readText(e);
        value = s;
        break;
    }
    case StyleKind::Color: {
        // A colour without an alpha attribute is opaque.
        const QColor c(e.intAttribute("r"), e.intAttribute("g"), e.intAttribute("b"), e.intAttribute("a", 255));
        readText(e);
        value = c;
        break;
    }
    }
    set(idx, value);
    return true;
}

bool CvStyle::readStyleValCompat(XmlReader& e)
{
    // The single older offset sets the position both above and below the staff.
    if (e.name() == "tempoOffset") {
        const QPointF p(e.doubleAttribute("x"), e.doubleAttribute("y"));
        readText(e);
        set(Sid::tempoPosAbove, p);
        set(Sid::tempoPosBelow, p);
        return true;
    }
    return readTextStyleValCompat(e);
}

// The older separate bold, italic and underline tags of a text style; each
// sets or clears one bit of the style's FontStyle value.
bool CvStyle::readTextStyleValCompat(XmlReader& e)
{
    static const struct {
        const char* ending;
        int bit;
    } endings[] = { { "FontBold", 1 }, { "FontItalic", 2 }, { "FontUnderline", 4 } };

    const QString tag = e.name().toString();
    for (const auto& end : endings) {
        const QLatin1String ending(end.ending);
        if (!tag.endsWith(ending))
            continue;
        // "titleFontBold" loses its ending and becomes "titleFontStyle".
        const QString name = tag.left(tag.size() - ending.size()) + "FontStyle";
        const Sid idx = styleIdx(name);
        // Returns before any text is read, so the caller can still skip the element.
        if (idx == Sid::NOSTYLE) {
            qDebug() << "readFontStyleValCompat: couldn't read text readFontStyle value:" << tag;
            return false;
        }
        const bool on = readText(e).toInt() != 0;
        // Starts from the stored bits, so the three tags may come in any order and add up. With 3
        // stored (bold and italic), a FontItalic of 0 gives 3 & ~2 = 1, bold alone.
        int v = value(idx).toInt();
        v = on ? (v | end.bit) : (v & ~end.bit);
        set(idx, int(static_cast<signed char>(v)));
        return true;
    }
    return false;
}

//---------------------------------------------------------
//   writing
//---------------------------------------------------------

void CvStyle::save(XmlWriter& xml, bool optimize) const
{
    xml.stag("Style");
    for (const StyleRow& r : styleRows) {
        const Sid idx = r.sid;
        // The spatium is written at the end instead, in millimetres, under the tag that
        // readStyleTag converts back.
        if (idx == Sid::spatium)
            continue;
        const QVariant& v = value(idx);
        if (optimize) {
            // With optimize, values equal to the defaults of this style's version are left out.
            if (isDefault(idx))
                continue;
            if (r.kind == StyleKind::Align && v.value<Align>() == Align(char(int(r.num[0]))))
                continue;
        }
        const QString name = QString::fromLatin1(r.name);
        switch (r.kind) {
        case StyleKind::Double:    xml.tag(name, v.toDouble()); break;
        case StyleKind::Int:       xml.tag(name, v.toInt()); break;
        case StyleKind::Bool:      xml.tag(name, v.toBool()); break;
        case StyleKind::String:    xml.tag(name, v.toString()); break;
        case StyleKind::Point:     xml.tag(name, v.toPointF()); break;
        case StyleKind::Size:      xml.tag(name, v.toSizeF()); break;
        case StyleKind::Color:     xml.tag(name, v.value<QColor>()); break;
        case StyleKind::Spatium:   xml.tag(name, spatiumOf(v)); break;
        case StyleKind::Direction: xml.tag(name, int(v.value<Direction>())); break;
        case StyleKind::Align:     xml.tag(name, alignToStyleString(v.value<Align>())); break;
        }
    }
    // Only a custom list with entries is embedded; otherwise a reader gets its list through the
    // chord style values.
    if (_customChordList && !_chordList.empty()) {
        xml.stag("ChordList");
        _chordList.write(xml);
        xml.etag();
    }
    xml.tag("Spatium", value(Sid::spatium).toDouble() / DPMM);
    xml.etag();
}

// Gives the built-in defaults overlaid with what the file sets; if the file can't be opened, the
// defaults alone.
CvStyle CvStyle::fromResource(const QString& path)
{
    CvStyle s;
    // Must precede the open, since a path into the Qt resources is found only once they are
    // registered.
    initResources();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        s.load(&f);
    }
    return s;
}

}  // namespace Cv
