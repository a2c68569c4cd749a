// Score fonts. Loading reads the font file into a FreeType face; the glyph of a symbol is
// measured when the symbol is first asked for, at 200 pixels per em, halved into units of
// 1/100 em (25 per staff space). The SMuFL metadata adds anchors, engraving defaults and
// alternate glyphs, seven ornaments are composed of other glyphs, and the space is measured. Every query and draw hands a symbol
// the font lacks to the fallback font while Canzo::useFallbackFont is on.
//
// Drawing has two paths: on screen a glyph is rendered by FreeType into an 8-bit coverage
// bitmap, coloured into a pixmap and kept in a small LRU cache per font (keyed by symbol,
// magnification, render scale and colour); while printing it is drawn as text in the font's
// own family so that the output device receives outlines.

#include "scorefont.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPaintEngine>
#include <QPainter>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_GLYPH_H
#include FT_OUTLINE_H

#include "core/canzo.h"
#include "glyphkey.h"
#include "glyphpixmap.h"
#include "file/resources.h"
#include "symboltextengine.h"

namespace Cv {

// Null until initScoreFonts() has run. A second call of that function returns on finding it set,
// and load() opens no face without it.
static FT_Library ftlib = nullptr;

// An index into _scoreFonts, so the order of that list matters: entry 1 is Bravura, whose text
// family fallbackTextFont() names.
static constexpr int FALLBACK_FONT = 1;
// Glyphs are inserted at cost 1, so this is the number of pixmaps one font keeps before the least
// recently used is dropped.
static constexpr int GLYPH_CACHE_COST = 100;

// The standard code point of each symbol, filled by initScoreFonts(). Zero means there is none,
// and load() then queues no standard code for the symbol.
std::array<uint, SYM_COUNT> ScoreFont::_mainSymCodeTable {};

// The entries hold names and paths; faces and tables come with load(). Building the vector copies
// each entry from the initializer list, so the copy constructor must cope with a font that has no
// tables yet: measureAll() then has nothing to loop over.
QVector<ScoreFont> ScoreFont::_scoreFonts {
    ScoreFont("Orvane",     "Orvane",     ":/fonts/orvane/",    "Orvane.otf"),
    ScoreFont("Bravura",    "Bravura",    ":/fonts/bravura/",   "Bravura.otf",   "bravura_metadata.json"),
    ScoreFont("Emmentaler", "Canzo",      ":/fonts/canzo/",     "canzo.ttf"),
    ScoreFont("Gonville",   "Gonville",   ":/fonts/gonville/",  "Gonville.otf"),
    ScoreFont("CantoJazz",  "CantoJazz",  ":/fonts/cantojazz/", "CantoJazz.otf"),
    ScoreFont("Petaluma",   "Petaluma",   ":/fonts/petaluma/",  "Petaluma.otf",  "petaluma_metadata.json"),
};

namespace {

struct EngravingDefault {
    const char* key;
    Sid sid;
};

// A key may feed several ids, as thinBarlineThickness does, and barWidth is fed by two keys.
// load() appends an entry for each match, so _engravingDefaults can hold barWidth twice.
const std::vector<EngravingDefault>& engravingDefaultsMapping()
{
    static const std::vector<EngravingDefault> mapping {
        { "staffLineThickness",         Sid::staffLineWidth },
        { "stemThickness",              Sid::stemWidth },
        { "beamThickness",              Sid::beamWidth },
        { "beamSpacing",                Sid::beamDistance },
        { "legerLineThickness",         Sid::ledgerLineWidth },
        { "legerLineExtension",         Sid::ledgerLineLength },
        { "slurEndpointThickness",      Sid::SlurEndWidth },
        { "slurMidpointThickness",      Sid::SlurMidWidth },
        { "thinBarlineThickness",       Sid::barWidth },
        { "thinBarlineThickness",       Sid::doubleBarWidth },
        { "thickBarlineThickness",      Sid::endBarWidth },
        { "dashedBarlineThickness",     Sid::barWidth },
        { "barlineSeparation",          Sid::doubleBarDistance },
        { "barlineSeparation",          Sid::endBarDistance },
        { "repeatBarlineDotSeparation", Sid::repeatBarlineDotSeparation },
        { "bracketThickness",           Sid::bracketWidth },
        { "hairpinThickness",           Sid::hairpinLineWidth },
        { "octaveLineThickness",        Sid::ottavaLineWidth },
        { "pedalLineThickness",         Sid::pedalLineWidth },
        { "repeatEndingLineThickness",  Sid::voltaLineWidth },
        { "lyricLineThickness",         Sid::lyricsLineThickness },
        { "tupletBracketThickness",     Sid::tupletBracketWidth },
    };
    return mapping;
}

// Ties one named alternate of a base glyph to the symbol that takes the alternate's code point.
struct Alternate {
    const char* glyph;
    const char* alternate;
    SymId id;
};

// Where the id is the base symbol itself, as with the oversized noteheads, the alternate's shape
// replaces the standard one for that symbol. The other rows fill a symbol of their own and leave
// the base as it is.
const Alternate alternates[] = {
    { "4stringTabClef",            "4stringTabClefSerif",                SymId::fourStringTabClefSerif },
    { "6stringTabClef",            "6stringTabClefSerif",                SymId::sixStringTabClefSerif },
    { "cClef",                     "cClefFrench",                        SymId::cClefFrench },
    { "cClef",                     "cClefFrench20C",                     SymId::cClefFrench20C },
    { "fClef",                     "fClefFrench",                        SymId::fClefFrench },
    { "fClef",                     "fClef19thCentury",                   SymId::fClef19thCentury },
    { "noteheadBlack",             "noteheadBlackOversized",             SymId::noteheadBlack },
    { "noteheadHalf",              "noteheadHalfOversized",              SymId::noteheadHalf },
    { "noteheadWhole",             "noteheadWholeOversized",             SymId::noteheadWhole },
    { "noteheadDoubleWhole",       "noteheadDoubleWholeOversized",       SymId::noteheadDoubleWhole },
    { "noteheadDoubleWholeSquare", "noteheadDoubleWholeSquareOversized", SymId::noteheadDoubleWholeSquare },
    { "noteheadDoubleWhole",       "noteheadDoubleWholeAlt",             SymId::noteheadDoubleWholeAlt },
    { "brace",                     "braceSmall",                         SymId::braceSmall },
    { "brace",                     "braceLarge",                         SymId::braceLarge },
    { "brace",                     "braceLarger",                        SymId::braceLarger },
};

// The components stand in drawing order from left to right, each starting where the advances of
// those before it end.
struct Composite {
    SymId id;
    std::vector<SymId> components;
};

// load() uses a row just when the font has no glyph of its own for the symbol.
const std::vector<Composite>& composites()
{
    using S = SymId;
    static const std::vector<Composite> table {
        { S::ornamentPrallMordent, { S::ornamentZigZagLineNoRightEnd, S::ornamentZigZagLineNoRightEnd,
                                     S::ornamentMiddleVerticalStroke, S::ornamentZigZagLineWithRightEnd } },
        { S::ornamentUpPrall, { S::ornamentBottomLeftConcaveStroke, S::ornamentZigZagLineNoRightEnd,
                                S::ornamentZigZagLineNoRightEnd, S::ornamentZigZagLineWithRightEnd } },
        { S::ornamentUpMordent, { S::ornamentBottomLeftConcaveStroke, S::ornamentZigZagLineNoRightEnd,
                                  S::ornamentZigZagLineNoRightEnd, S::ornamentMiddleVerticalStroke,
                                  S::ornamentZigZagLineWithRightEnd } },
        { S::ornamentPrallDown, { S::ornamentZigZagLineNoRightEnd, S::ornamentZigZagLineNoRightEnd,
                                  S::ornamentZigZagLineNoRightEnd, S::ornamentBottomRightConcaveStroke } },
        { S::ornamentDownMordent, { S::ornamentLeftVerticalStroke, S::ornamentZigZagLineNoRightEnd,
                                    S::ornamentZigZagLineNoRightEnd, S::ornamentMiddleVerticalStroke,
                                    S::ornamentZigZagLineWithRightEnd } },
        { S::ornamentPrallUp, { S::ornamentZigZagLineNoRightEnd, S::ornamentZigZagLineNoRightEnd,
                                S::ornamentZigZagLineNoRightEnd, S::ornamentTopRightConvexStroke } },
        { S::ornamentLinePrall, { S::ornamentLeftVerticalStroke, S::ornamentZigZagLineNoRightEnd,
                                  S::ornamentZigZagLineNoRightEnd, S::ornamentZigZagLineWithRightEnd } },
    };
    return table;
}

// Music text fonts and their substitutes.
const char* const textFontSubstitutions[][2] = {
    { "Orvane Text",    "Bravura Text" },
    { "Bravura Text",   "Orvane Text" },
    { "Canzo Text",     "Orvane Text" },
    { "Gonville Text",  "Orvane Text" },
    { "CantoJazz Text", "Orvane Text" },
    { "Petaluma Text",  "CantoJazz Text" },
    { "ScoreFont",      "Orvane Text" },
};

// "U+E262" → 0xE262
uint parseCodePoint(const QString& s, bool* ok)
{
    // Drops the first two characters without looking at them; a remainder that is not hexadecimal
    // sets ok to false.
    return s.mid(2).toUInt(ok, 16);
}

// A file that cannot be opened and one that does not parse both give an empty object, so a font
// without metadata loads normally and merely gets no anchors or alternates.
QJsonObject readJsonObject(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QJsonObject();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonObject();
    return doc.object();
}

// held while a face's glyphs are loaded to measure or print a symbol
std::mutex& faceMutex()
{
    // One lock shared by the faces of all fonts, which also covers the queues in _unmeasured. It
    // is not recursive, so code holding it must not call sym() or measure(), which may take it
    // again.
    static std::mutex m;
    return m;
}

}  // namespace

//---------------------------------------------------------
//   initScoreFonts
//---------------------------------------------------------

void initScoreFonts()
{
    if (ftlib)
        return;
    initResources();

    if (FT_Init_FreeType(&ftlib) || !ftlib)
        qFatal("init freetype library failed");

    // The code table has to be complete before any font loads, because load() queues its entries
    // for measuring. Symbols without a name keep code zero.
    for (int i = 0; i < SYM_COUNT; ++i) {
        if (!Sym::symNames[i])
            continue;
        Sym::lnhash.insert(QString::fromLatin1(Sym::symNames[i]), SymId(i));
        ScoreFont::_mainSymCodeTable[i] = Sym::symCodes[i];
    }
    for (const Sym::oldName& o : Sym::oldNames)
        Sym::lonhash.insert(QString::fromLatin1(o.name), o.symId);

    for (const auto& s : textFontSubstitutions)
        QFont::insertSubstitution(s[0], s[1]);
    // Each score font, the fallback font too, is loaded when first used.
}

QJsonObject ScoreFont::initGlyphNamesJson()
{
    return readJsonObject(":/fonts/smufl/glyphnames.json");
}

//---------------------------------------------------------
//   ScoreFont
//---------------------------------------------------------

ScoreFont::ScoreFont(const char* name, const char* family, const char* path, const char* filename,
                     const char* metadataFile)
    : _name(name), _family(family), _fontPath(path), _filename(filename),
      _metadataFile(metadataFile)
{
}

// The comma expression measures the source before its records are copied. The copy gets neither
// the face nor the queued codes, so a symbol not measured by then could never be measured in the
// copy.
ScoreFont::ScoreFont(const ScoreFont& f)
    : _symbols((f.measureAll(), f._symbols)), _name(f._name), _family(f._family), _fontPath(f._fontPath),
      _filename(f._filename), _metadataFile(f._metadataFile)
{
}

// Faces are left to the end of the process; print fonts go with the application.
ScoreFont::~ScoreFont()
{
    delete _cache;
}

// The name is matched without regard to case and the font is loaded on first use. A font whose
// file fails to load is still returned, without a face, and the next call tries again. An unknown
// name gives the fallback font.
ScoreFont* ScoreFont::fontFactory(QString name)
{
    const QString lname = name.toLower();
    for (ScoreFont& f : _scoreFonts) {
        if (f._name.toLower() == lname) {
            if (!f._face)
                f.load();
            return &f;
        }
    }
    return fallbackFont();
}

ScoreFont* ScoreFont::fallbackFont()
{
    ScoreFont* f = &_scoreFonts[FALLBACK_FONT];
    if (!f->_face)
        f->load();
    return f;
}

const char* ScoreFont::fallbackTextFont()
{
    return "Bravura Text";
}

bool ScoreFont::isFallbackFont() const
{
    // Compared by address, so a copy of the fallback font does not count as the fallback. at()
    // reads the vector without detaching it, which would move the fonts and break pointers to
    // them.
    return this == &_scoreFonts.at(FALLBACK_FONT);
}

//---------------------------------------------------------
//   load
//---------------------------------------------------------

void ScoreFont::load()
{
    // On failure the face stays null, which callers take as not loaded, and _symbols stays empty,
    // so that sym() answers with its invalid record.
    QFile f(_fontPath + _filename);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // FreeType reads from this buffer without copying it, so the buffer must stay unchanged for as
    // long as the face exists.
    _fontImage = f.readAll();
    FT_Face face = nullptr;
    if (!ftlib || FT_New_Memory_Face(ftlib, reinterpret_cast<const FT_Byte*>(_fontImage.constData()),
                                     _fontImage.size(), 0, &face)) {
        _fontImage.clear();
        return;
    }
    _face = face;
    _symbols.resize(SYM_COUNT);
    _cache = new QCache<GlyphKey, GlyphPixmap>(GLYPH_CACHE_COST);
    // computeMetrics() and the matrix in draw() both count on this size; changing it here alone
    // would make boxes and pixmaps come out at the wrong scale.
    FT_Set_Pixel_Sizes(face, 0, 200);

    _unmeasured.assign(SYM_COUNT, {});
    // Atomics cannot be copied, so the vectors are made at full size and moved in, and the entries
    // are then stored one by one.
    _measured = std::vector<std::atomic<bool>>(SYM_COUNT);
    // 0 stands for not asked yet, 1 for a glyph that loads and -1 for one that does not;
    // printable() fills the entries in.
    _printable = std::vector<std::atomic<signed char>>(SYM_COUNT);
    for (int i = 0; i < SYM_COUNT; ++i) {
        _measured[size_t(i)].store(false, std::memory_order_relaxed);
        _printable[size_t(i)].store(0, std::memory_order_relaxed);
    }
    for (int i = 0; i < SYM_COUNT; ++i) {
        if (_mainSymCodeTable[i])
            measureLater(i, int(_mainSymCodeTable[i]));
    }

    const QJsonObject metadata = readJsonObject(_fontPath + _metadataFile);

    const QJsonObject anchors = metadata.value("glyphsWithAnchors").toObject();
    for (auto g = anchors.begin(); g != anchors.end(); ++g) {
        const SymId id = Sym::name2id(g.key());
        if (id == SymId::noSym)
            continue;
        // Anchors go straight into the record before it is measured. They survive because
        // computeMetrics() writes nothing but index, code, box and advance.
        Sym& s = _symbols[int(id)];
        const QJsonObject a = g.value().toObject();
        for (auto i = a.begin(); i != a.end(); ++i) {
            const QJsonArray v = i.value().toArray();
            const double x = v.at(0).toDouble();
            const double y = v.at(1).toDouble();
            // Font metadata counts y upwards and Qt downwards, hence the minus. Stem anchors are
            // multiplied by 20 and cut-outs by 25: (1.18, 0.168) becomes (23.6, -3.36) as a stem
            // anchor and (29.5, -4.2) as a cut-out.
            const QPointF stem(x * 20.0, -y * 20.0);
            const QPointF cutOut(x * 25.0, -y * 25.0);
            const QString& k = i.key();
            if (k == "stemDownNW")
                s._stemDownNW = stem;
            else if (k == "stemUpSE")
                s._stemUpSE = stem;
            else if (k == "stemDownSW")
                s._stemDownSW = stem;
            else if (k == "stemUpNW")
                s._stemUpNW = stem;
            else if (k == "cutOutNE")
                s._cutOutNE = cutOut;
            else if (k == "cutOutNW")
                s._cutOutNW = cutOut;
            else if (k == "cutOutSE")
                s._cutOutSE = cutOut;
            else if (k == "cutOutSW")
                s._cutOutSW = cutOut;
        }
    }

    const QJsonObject defaults = metadata.value("engravingDefaults").toObject();
    for (auto i = defaults.begin(); i != defaults.end(); ++i) {
        for (const EngravingDefault& d : engravingDefaultsMapping()) {
            if (i.key() != QLatin1String(d.key))
                continue;
            double v = i.value().toDouble();
            // Stored as a fraction of the beam thickness instead of in staff spaces: a spacing of
            // 0.25 with a thickness of 0.5 gives 0.5.
            if (i.key() == "beamSpacing")
                v /= defaults.value("beamThickness").toDouble();
            _engravingDefaults.emplace_back(d.sid, v);
        }
        if (i.key() == "textEnclosureThickness")
            _textEnclosureThickness = i.value().toDouble();
    }
    // Added whatever the metadata holds, so a loaded font has at least this entry; the family
    // Bravura gives "Bravura Text".
    _engravingDefaults.emplace_back(Sid::MusicalTextFont, QString("%1 Text").arg(_family));

    for (const Composite& c : composites()) {
        // Measured now and not on demand, because isValid() has to tell whether the font has its
        // own glyph before a composed one is put in its place.
        measure(int(c.id));
        Sym& s = _symbols[int(c.id)];
        if (s.isValid())
            continue;
        s._components = c.components;
        // Taken at magnification 1, since bbox() multiplies the stored box by the magnification
        // asked for.
        s._bbox = bbox(c.components, 1.0);
    }

    const QJsonObject withAlternates = metadata.value("glyphsWithAlternates").toObject();
    // Has to follow the queueing of the standard codes: a later code overwrites the metrics of an
    // earlier one, and the alternate is meant to win. If the metadata does not list it, the
    // standard glyph stays.
    for (const Alternate& a : alternates) {
        if (!withAlternates.contains(a.glyph))
            continue;
        const QJsonArray list = withAlternates.value(a.glyph).toObject().value("alternates").toArray();
        for (const QJsonValue& v : list) {
            const QJsonObject alt = v.toObject();
            if (alt.value("name").toString() != QLatin1String(a.alternate))
                continue;
            bool ok;
            const uint code = parseCodePoint(alt.value("codepoint").toString(), &ok);
            if (ok)
                measureLater(int(a.id), int(code));
            break;
        }
    }

    // Queued after any standard code of the space symbol, so the font's ordinary space character
    // wins where the font has one.
    measureLater(int(SymId::space), 32);
}

// A symbol measured already takes the metrics of code at once, as it would
// have when every symbol was measured on loading.
void ScoreFont::measureLater(int i, int code)
{
    // Works without the lock, so a font has to be fully loaded before several threads use it.
    if (_measured[size_t(i)])
        computeMetrics(&_symbols[i], code);
    else
        _unmeasured[size_t(i)].push_back(code);
}

void ScoreFont::measure(int i) const
{
    // The acquire pairs with the release store at the end, so a thread that reads true also sees
    // the finished metrics. The others take the lock and look again, since another thread may have
    // measured meanwhile. A negative index turns into a huge one and leaves at the size test, as
    // does any index in a font that is not loaded.
    if (size_t(i) >= _measured.size() || _measured[size_t(i)].load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(faceMutex());
    if (_measured[size_t(i)].load(std::memory_order_relaxed))
        return;
    std::vector<int> codes;
    // The codes are tried in the order they were queued, and the last one that loads decides. An
    // oversized notehead is thus measured after the standard one and replaces it.
    codes.swap(_unmeasured[size_t(i)]);
    for (int code : codes)
        const_cast<ScoreFont*>(this)->computeMetrics(&_symbols[i], code);
    // Stored last, and also when no code loaded, so that a glyph the font lacks is looked up once
    // and not on each query.
    _measured[size_t(i)].store(true, std::memory_order_release);
}

void ScoreFont::measureAll() const
{
    for (size_t i = 0; i < _measured.size(); ++i)
        measure(int(i));
}

// Each early return leaves the record untouched, so a code the font lacks keeps the metrics that
// an earlier code gave.
void ScoreFont::computeMetrics(Sym* sym, int code)
{
    const FT_UInt index = FT_Get_Char_Index(_face, FT_ULong(code));
    if (!index)
        return;
    if (FT_Load_Glyph(_face, index, FT_LOAD_DEFAULT))
        return;
    FT_BBox bb;
    if (FT_Outline_Get_BBox(&_face->glyph->outline, &bb))
        return;
    sym->_index = int(index);
    sym->_code = code;
    // Outline coordinates are in 1/64 pixel with y upwards. An em of 200 pixels is 12800 of them,
    // and dividing by 128 makes it 100. A glyph with yMax 6400 and yMin -3200 gets the top -50 and
    // the height 75.
    sym->_bbox = QRectF(bb.xMin / 128.0, -bb.yMax / 128.0, bb.xMax / 128.0 - bb.xMin / 128.0,
                        bb.yMax / 128.0 - bb.yMin / 128.0);
    // The linear advance is a 16.16 number of pixels, unaffected by hinting. An advance of a full
    // em is 200 × 65536 = 13107200, and times 5 / 655360 that gives 100, the same unit as the box.
    sym->_advance = _face->glyph->linearHoriAdvance * 5 / 655360.0;
}

//---------------------------------------------------------
//   queries
//---------------------------------------------------------

const Sym& ScoreFont::sym(SymId id) const
{
    // Shared by ids out of range and by fonts that are not loaded, so callers get a reference in
    // every case and test isValid() instead of a pointer.
    static const Sym invalid;
    const int i = int(id);
    if (i < 0 || i >= _symbols.size())
        return invalid;
    // Has to come before the record is read, as its metrics are empty until then.
    measure(i);
    return _symbols.at(i);
}

QString ScoreFont::toString(SymId id) const
{
    // a symbol whose metrics could only come from its standard code point
    // has that code, measured or not
    const int i = int(id);
    if (i >= 0 && size_t(i) < _measured.size() && i < SYM_COUNT
        && !_measured[size_t(i)].load(std::memory_order_acquire)) {
        bool standard = false;
        {
            std::lock_guard<std::mutex> lock(faceMutex());
            const std::vector<int>& codes = _unmeasured[size_t(i)];
            // all_of is also true for an empty queue, and measuring empties the queue. The flag is
            // therefore read again under the lock: a symbol measured since the first test may
            // carry the code of an alternate, which the path below returns.
            standard = !_measured[size_t(i)].load(std::memory_order_relaxed)
                       && std::all_of(codes.begin(), codes.end(),
                                      [&](int c) { return uint(c) == _mainSymCodeTable[i]; });
        }
        if (standard) {
            uint code = _mainSymCodeTable[i];
            return QString::fromUcs4(&code, 1);
        }
    }
    const Sym& s = sym(id);
    uint code;
    if (s.isValid())
        code = uint(s.code());
    else {
        const int i = int(id);
        // An invalid symbol still yields its standard code and an id out of range yields code 0,
        // so the string holds one code point either way.
        code = (i < 0 || i >= SYM_COUNT) ? 0 : _mainSymCodeTable[i];
    }
    return QString::fromUcs4(&code, 1);
}

// The test for the fallback font ends the chain: for a symbol it lacks itself, that font answers
// with its own empty record instead of calling itself again. Asking here measures the symbol if
// that has not happened yet.
bool ScoreFont::useFallbackFont(SymId id) const
{
    return Canzo::useFallbackFont && !sym(id).isValid() && !isFallbackFont();
}

QRectF ScoreFont::bbox(SymId id, const QSizeF& mag) const
{
    if (useFallbackFont(id))
        return fallbackFont()->bbox(id, mag);
    const QRectF r = sym(id).bbox();
    return QRectF(r.x() * mag.width(), r.y() * mag.height(), r.width() * mag.width(), r.height() * mag.height());
}

QRectF ScoreFont::bbox(SymId id, qreal mag) const
{
    return bbox(id, QSizeF(mag, mag));
}

QRectF ScoreFont::bbox(const std::vector<SymId>& s, const QSizeF& mag) const
{
    QRectF r;
    qreal x = 0.0;
    for (SymId id : s) {
        // Each box is shifted by the advances before it. Two glyphs with boxes from 0 to 28 and an
        // advance of 30 cover 0 to 58; the advance after the last glyph does not count.
        r |= bbox(id, mag).translated(x, 0.0);
        x += advance(id, mag.width());
    }
    return r;
}

QRectF ScoreFont::bbox(const std::vector<SymId>& s, qreal mag) const
{
    return bbox(s, QSizeF(mag, mag));
}

qreal ScoreFont::advance(SymId id, qreal mag) const
{
    if (useFallbackFont(id))
        return fallbackFont()->advance(id, mag);
    return sym(id).advance() * mag;
}

qreal ScoreFont::width(const std::vector<SymId>& s, qreal mag) const
{
    // The extent of the ink, not the sum of the advances, so it can differ from the distance a
    // drawn row moves on.
    return bbox(s, mag).width();
}

// The argument names both the ScoreFont method and the Sym getter it calls, so the two must be
// spelled alike. As with the other queries, a symbol the font lacks is answered by the fallback
// font.
#define CV_ANCHOR(anchor)                                       \
    QPointF ScoreFont::anchor(SymId id, qreal mag) const        \
    {                                                           \
        if (useFallbackFont(id))                                \
            return fallbackFont()->anchor(id, mag);             \
        return sym(id).anchor() * mag;                          \
    }

CV_ANCHOR(stemDownNW)
CV_ANCHOR(stemUpSE)
CV_ANCHOR(stemDownSW)
CV_ANCHOR(stemUpNW)
CV_ANCHOR(cutOutNE)
CV_ANCHOR(cutOutNW)
CV_ANCHOR(cutOutSE)
CV_ANCHOR(cutOutSW)

#undef CV_ANCHOR

namespace {

// the print font set on a painter of this thread last, and the painter's font it made
thread_local std::optional<std::pair<QFont, QFont>> printFontGiven;

}  // namespace

void ScoreFont::freePrintFonts()
{
    for (ScoreFont& f : _scoreFonts) {
        delete f._printFont;
        // Null makes printFont() build the font anew if printing goes on afterwards.
        f._printFont = nullptr;
    }
    // The pair is thread-local, so this drops just the one of the calling thread.
    printFontGiven.reset();
}

// To be called before several threads print. It makes beforehand what draw() would otherwise
// create or change on first use: the fallback font, the print fonts and their point size. draw()
// then finds the size already set and merely reads the fonts.
void ScoreFont::prepareConcurrentPrinting()
{
    if (Canzo::useFallbackFont)
        fallbackFont();
    for (const ScoreFont& f : _scoreFonts) {
        if (!f._face)
            continue;
        if (QFont* font = f.printFont())
            font->setPointSize(int(20.0 * Canzo::pixelRatio));
    }
}

QFont* ScoreFont::printFont() const
{
    if (!_printFont) {
        // Registers the file with Qt in addition to the FreeType face, since text is drawn through
        // Qt's font system. If Qt refuses the file, nothing is stored and the next call tries
        // again.
        const int fontId = QFontDatabase::addApplicationFont(_fontPath + _filename);
        if (fontId == -1)
            return nullptr;
        // the family inside the file is the one the output device knows
        const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
        // print fonts go while the application that made them still exists
        static const bool freedAtExit = [] {
            // The static initialiser runs once, so the routine is registered a single time however
            // many print fonts are made. Qt calls it while the application object is being
            // destroyed.
            qAddPostRoutine(freePrintFonts);
            return true;
        }();
        Q_UNUSED(freedAtExit);
        _printFont = new QFont();
        _printFont->setWeight(QFont::Normal);
        _printFont->setItalic(false);
        _printFont->setFamily(families.isEmpty() ? _family : families.first());
        _printFont->setStyleStrategy(QFont::NoFontMerging);
        _printFont->setHintingPreference(QFont::PreferVerticalHinting);
    }
    return _printFont;
}

// Whether the glyph of a valid symbol of this font loads: asked of FreeType once.
bool ScoreFont::printable(const Sym& s, SymId id) const
{
    // Relaxed order is enough because the stored number is the whole answer and no other data
    // hangs on it. Zero falls through to the locked part, which looks again before loading.
    const size_t i = size_t(id);
    if (i < _printable.size()) {
        const signed char known = _printable[i].load(std::memory_order_relaxed);
        if (known)
            return known > 0;
    }
    // Loading replaces the content of the face's single glyph slot, which computeMetrics() reads
    // too, so the two must not overlap.
    std::lock_guard<std::mutex> lock(faceMutex());
    if (i >= _printable.size())
        return !FT_Load_Glyph(_face, FT_UInt(s.index()), FT_LOAD_DEFAULT);
    signed char loads = _printable[i].load(std::memory_order_relaxed);
    if (!loads) {
        loads = FT_Load_Glyph(_face, FT_UInt(s.index()), FT_LOAD_DEFAULT) ? -1 : 1;
        _printable[i].store(loads, std::memory_order_relaxed);
    }
    return loads > 0;
}

//---------------------------------------------------------
//   draw
//---------------------------------------------------------

void ScoreFont::draw(SymId id, QPainter* painter, const QSizeF& mag, const QPointF& pos, qreal worldScale) const
{
    const Sym& s = sym(id);
    // Tested ahead of validity because a composed symbol has no glyph of its own to load. Its
    // parts go through this method one at a time, so each can still come from the fallback font.
    if (!s.components().empty()) {
        draw(s.components(), painter, mag, pos);
        return;
    }
    if (!s.isValid()) {
        if (Canzo::useFallbackFont && !isFallbackFont())
            fallbackFont()->draw(id, painter, mag, pos, worldScale);
        return;
    }
    if (!_face)  // a copy of a font: its records without the face
        return;

    // elements that fill their shapes draw without a pen: their glyphs take the brush colour
    const bool filled = painter->pen().style() == Qt::NoPen;
    const QColor color = filled ? painter->brush().color() : painter->pen().color();

    if (Canzo::pdfPrinting) {
        // the painter is scaled back by the inverse magnification, which a zero one lacks
        if (mag.width() == 0.0 || mag.height() == 0.0)
            return;
        if (!printable(s, id))
            return;
        QFont* printFont = this->printFont();
        if (!printFont)
            return;
        // set only when it changes: threads printing at once read the font
        const int pointSize = int(20.0 * Canzo::pixelRatio);
        // Comparing sizes is not enough: a default size that happens to be equal is not marked as
        // set, and Qt replaces unmarked attributes when it resolves a font against another.
        if (printFont->pointSize() != pointSize || !(printFont->resolve() & QFont::SizeResolved))
            printFont->setPointSize(pointSize);
        // text is vector output on every device, but a painter without a pen draws none
        const QPen pen = painter->pen();
        if (filled)
            painter->setPen(color);
        painter->scale(mag.width(), mag.height());
        // a font set anew is looked up anew when drawn: the painter keeps the
        // print font it was given last
        if (!printFontGiven || printFontGiven->first != *printFont || painter->font() != printFontGiven->second) {
            painter->setFont(*printFont);
            // The font is read back from the painter because the painter resolves what it is
            // given, and the result may differ from the print font. Comparing with it later
            // reveals a font that was changed in between.
            printFontGiven.emplace(*printFont, painter->font());
        }
        // The painter is scaled by the magnification, so the position is divided by it first: at
        // magnification 2, x 100 becomes 50 and lands on 100 again.
        const QPointF at(pos.x() / mag.width(), pos.y() / mag.height());
        // an engine that writes outlines draws the symbol without the painter's shaping
        if (auto* engine = dynamic_cast<SymbolTextEngine*>(painter->paintEngine()))
            engine->drawSymbolText(at, toString(id));
        else
            painter->drawText(at, toString(id));
        painter->scale(1.0 / mag.width(), 1.0 / mag.height());
        if (filled)
            painter->setPen(pen);
        return;
    }

    // Device pixels per engine unit: a pixel ratio of 2 at world scale 1.5 gives 3. It is part of
    // the key, so a new zoom renders the glyph anew instead of stretching an old pixmap.
    const qreal scale = qMax(1, painter->device()->devicePixelRatio()) * worldScale;
    const GlyphKey key(_face, id, mag.width(), mag.height(), scale, color);
    // The lookup also marks the entry as recently used. The cache keeps ownership, so the pointer
    // holds only until a later insert pushes the entry out.
    GlyphPixmap* pm = _cache->object(key);
    if (!pm) {
        // a glyph that does not load is never cached, so loading on a miss only draws the same
        if (FT_Load_Glyph(_face, FT_UInt(s.index()), FT_LOAD_DEFAULT))
            return;
        // A copy of what is in the face's slot, so the transform leaves the face alone. The copy
        // has to be released on every path that follows.
        FT_Glyph glyph;
        if (FT_Get_Glyph(_face->glyph, &glyph))
            return;
        FT_Matrix m;
        // A 16.16 factor: 6553.6 × 5 is 32768, or one half, which brings the em of 200 pixels down
        // to the 100 units used by bbox(). At scale 3 and magnification 1 the value is 98304, or
        // 1.5, and the em takes 300 pixels.
        m.xx = FT_Fixed(std::lround(scale * 6553.6 * mag.width() * 5.0));
        m.xy = 0;
        m.yx = 0;
        m.yy = FT_Fixed(std::lround(scale * 6553.6 * mag.height() * 5.0));
        // The final 1 makes FreeType destroy the outline once the bitmap exists, and glyph then
        // points to the bitmap. If the conversion fails, glyph is still the outline, and the call
        // below frees it.
        if (FT_Glyph_Transform(glyph, &m, nullptr) || FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) {
            FT_Done_Glyph(glyph);
            return;
        }
        const FT_BitmapGlyph bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& bm = bg->bitmap;
        // A blank glyph, such as a space, has no pixels to draw. It is not cached, so the next
        // draw comes through here again.
        if (bm.width == 0 || bm.rows == 0) {
            FT_Done_Glyph(glyph);
            return;
        }
        QImage img(int(bm.width), int(bm.rows), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        // The coverage becomes the pixel's alpha, capped at the alpha of the colour: with alpha
        // 128, a coverage of 200 gives 128 and one of 60 stays 60.
        const int alpha = color.alpha();
        const QRgb rgb = color.rgb();
        for (int y = 0; y < int(bm.rows); ++y) {
            // Rows lie pitch bytes apart, which need not equal the width.
            const unsigned char* src = bm.buffer + y * bm.pitch;
            QRgb* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < int(bm.width); ++x)
                dst[x] = qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), qMin(alpha, int(src[x])));
        }
        pm = new GlyphPixmap;
        pm->pixmap = QPixmap::fromImage(img, Qt::NoFormatConversion);
        // Makes the pixmap measure its pixels divided by scale in painter units, so an em of 300
        // pixels at scale 3 is drawn 100 units wide.
        pm->pixmap.setDevicePixelRatio(scale);
        // FreeType gives the left and top edges in pixels, with top counted upwards from the
        // baseline, hence the minus. At scale 3, left 6 and top 90 give (2, -30).
        pm->offset = QPointF(bg->left / scale, -bg->top / scale);
        FT_Done_Glyph(glyph);
        // The cache owns the pixmap from here on. When insert() refuses an object it has already
        // deleted it, so pm must not be used after that.
        if (!_cache->insert(key, pm, 1))
            return;
    }
    painter->drawPixmap(pos + pm->offset, pm->pixmap);
}

void ScoreFont::draw(SymId id, QPainter* painter, const QSizeF& mag, const QPointF& pos) const
{
    // The horizontal scale of the painter's transform serves as the render scale, so glyphs are
    // rendered at the zoom at which they are shown.
    draw(id, painter, mag, pos, painter->worldTransform().m11());
}

void ScoreFont::draw(SymId id, QPainter* painter, qreal mag, const QPointF& pos, qreal worldScale) const
{
    draw(id, painter, QSizeF(mag, mag), pos, worldScale);
}

void ScoreFont::draw(SymId id, QPainter* painter, qreal mag, const QPointF& pos) const
{
    draw(id, painter, QSizeF(mag, mag), pos, painter->worldTransform().m11());
}

void ScoreFont::draw(const std::vector<SymId>& s, QPainter* painter, const QSizeF& mag, const QPointF& pos,
                     qreal worldScale) const
{
    // Moves on by the same advances that the row's bbox() adds up, so the drawn row and its box
    // agree, also where single glyphs come from the fallback font.
    QPointF p(pos);
    for (SymId id : s) {
        draw(id, painter, mag, p, worldScale);
        p.rx() += advance(id, mag.width());
    }
}

void ScoreFont::draw(const std::vector<SymId>& s, QPainter* painter, const QSizeF& mag, const QPointF& pos) const
{
    draw(s, painter, mag, pos, painter->worldTransform().m11());
}

void ScoreFont::draw(const std::vector<SymId>& s, QPainter* painter, qreal mag, const QPointF& pos,
                     qreal worldScale) const
{
    draw(s, painter, QSizeF(mag, mag), pos, worldScale);
}

void ScoreFont::draw(const std::vector<SymId>& s, QPainter* painter, qreal mag, const QPointF& pos) const
{
    draw(s, painter, QSizeF(mag, mag), pos, painter->worldTransform().m11());
}

void ScoreFont::draw(SymId id, QPainter* painter, qreal mag, const QPointF& pos, int n) const
{
    // A negative n is raised to 0 before the cast, which would otherwise turn it into a huge
    // count. With n 3 the symbol is drawn three times side by side, and with n 0 nothing is drawn.
    draw(std::vector<SymId>(size_t(qMax(0, n)), id), painter, QSizeF(mag, mag), pos,
         painter->worldTransform().m11());
}

}  // namespace Cv
