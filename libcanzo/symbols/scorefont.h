#ifndef CV_SCOREFONT_H
#define CV_SCOREFONT_H

#include <array>
#include <atomic>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QCache>
#include <QFont>
#include <QJsonObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVector>

#include "sid.h"
#include "sym.h"

class QPainter;
struct FT_FaceRec_;

namespace Cv {

struct GlyphKey;
struct GlyphPixmap;

// One SMuFL score font of the program's fixed list: the measured glyph of every symbol, the
// font's metadata, and the drawing of its symbols. Fonts load on their first request and stay
// loaded; a symbol the font lacks is measured and drawn by the fallback font (Bravura) while
// Canzo::useFallbackFont is on.
class ScoreFont
{
public:
    ScoreFont(const char* name, const char* family, const char* path, const char* filename,
              const char* metadataFile = "metadata.json");
    // A copy is an unloaded description of the font: glyph table and names only.
    ScoreFont(const ScoreFont& f);
    ScoreFont& operator=(const ScoreFont&) = delete;
    ~ScoreFont();

    const QString& name() const { return _name; }
    const QString& family() const { return _family; }
    const QString& fontPath() const { return _fontPath; }
    const QString& filename() const { return _filename; }
    const std::vector<std::pair<Sid, QVariant>>& engravingDefaults() const { return _engravingDefaults; }
    double textEnclosureThickness() const { return _textEnclosureThickness; }

    void load();
    void computeMetrics(Sym* sym, int code);

    const Sym& sym(SymId id) const;
    QString toString(SymId id) const;
    bool useFallbackFont(SymId id) const;

    QRectF bbox(SymId id, const QSizeF& mag) const;
    QRectF bbox(SymId id, qreal mag) const;
    QRectF bbox(const std::vector<SymId>& s, const QSizeF& mag) const;
    QRectF bbox(const std::vector<SymId>& s, qreal mag) const;
    qreal advance(SymId id, qreal mag) const;
    qreal width(const std::vector<SymId>& s, qreal mag) const;

    QPointF stemDownNW(SymId id, qreal mag) const;
    QPointF stemUpSE(SymId id, qreal mag) const;
    QPointF stemDownSW(SymId id, qreal mag) const;
    QPointF stemUpNW(SymId id, qreal mag) const;
    QPointF cutOutNE(SymId id, qreal mag) const;
    QPointF cutOutNW(SymId id, qreal mag) const;
    QPointF cutOutSE(SymId id, qreal mag) const;
    QPointF cutOutSW(SymId id, qreal mag) const;

    // pos is the glyph origin on the baseline; the painter's pen colour is the symbol's colour
    void draw(SymId id, QPainter* painter, const QSizeF& mag, const QPointF& pos, qreal worldScale) const;
    void draw(SymId id, QPainter* painter, const QSizeF& mag, const QPointF& pos) const;
    void draw(SymId id, QPainter* painter, qreal mag, const QPointF& pos, qreal worldScale) const;
    void draw(SymId id, QPainter* painter, qreal mag, const QPointF& pos) const;
    void draw(const std::vector<SymId>& s, QPainter* painter, const QSizeF& mag, const QPointF& pos,
              qreal worldScale) const;
    void draw(const std::vector<SymId>& s, QPainter* painter, const QSizeF& mag, const QPointF& pos) const;
    void draw(const std::vector<SymId>& s, QPainter* painter, qreal mag, const QPointF& pos,
              qreal worldScale) const;
    void draw(const std::vector<SymId>& s, QPainter* painter, qreal mag, const QPointF& pos) const;
    void draw(SymId id, QPainter* painter, qreal mag, const QPointF& pos, int n) const;

    // the rendered glyphs kept for screen drawing; null while the font is not loaded
    const QCache<GlyphKey, GlyphPixmap>* glyphCache() const { return _cache; }

    static ScoreFont* fontFactory(QString name);
    static ScoreFont* fallbackFont();
    static const char* fallbackTextFont();
    static QJsonObject initGlyphNamesJson();
    static const QVector<ScoreFont>& scoreFonts() { return _scoreFonts; }
    // Frees the fonts made for PDF and print output; a run that ends without
    // its application going calls it while that application exists.
    static void freePrintFonts();
    // Makes what printing with the fonts loaded makes on first use, so that
    // threads may print with them at once; symbols are measured as asked.
    static void prepareConcurrentPrinting();

    // the standard SMuFL code point of every symbol, 0 where the glyph-name list has none
    static std::array<uint, SYM_COUNT> _mainSymCodeTable;

private:
    bool isFallbackFont() const;
    bool printable(const Sym& s, SymId id) const;
    // the font symbols are printed in, made on first use; null when the
    // font file cannot be added
    QFont* printFont() const;

    // The metrics of a symbol are read from the face when it is first asked
    // for: a score uses a few of the font's symbols. Threads printing at once
    // may ask for the same symbol: the face is read by one at a time.
    void measureLater(int i, int code);
    void measure(int i) const;
    void measureAll() const;

    FT_FaceRec_* _face = nullptr;
    mutable QVector<Sym> _symbols;
    // by symbol, the code points still to measure, in the order their
    // metrics replace each other
    mutable std::vector<std::vector<int>> _unmeasured;
    // by symbol, whether its metrics were read
    mutable std::vector<std::atomic<bool>> _measured;
    QString _name;
    QString _family;
    QString _fontPath;
    QString _filename;
    QString _metadataFile;
    QByteArray _fontImage;
    QCache<GlyphKey, GlyphPixmap>* _cache = nullptr;
    std::vector<std::pair<Sid, QVariant>> _engravingDefaults;
    double _textEnclosureThickness = 0.0;
    mutable QFont* _printFont = nullptr;
    // by symbol, whether its glyph loads for printing: 0 not yet asked, 1 it does, -1 it does not
    mutable std::vector<std::atomic<signed char>> _printable;

    static QVector<ScoreFont> _scoreFonts;
};

// The start-up step of the symbol system: name tables, FreeType, text-font substitutions and
// the fallback font. Runs once; later calls return at once.
void initScoreFonts();

}  // namespace Cv

#endif
