#ifndef CV_SYM_H
#define CV_SYM_H

#include <array>
#include <vector>

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "symid.h"

namespace Cv {

class ScoreFont;

// The glyph record of one symbol in one score font (metrics in units of 1/100 em, y down),
// and the static name tables of all symbols.
class Sym
{
public:
    // A glyph name of files of format 1.14 and older.
    struct oldName {
        const char* name;
        SymId symId;
    };

    Sym() = default;

    bool isValid() const { return _code != -1 && _bbox.width() > 0 && _bbox.height() > 0; }

    int code() const { return _code; }
    int index() const { return _index; }
    const QRectF& bbox() const { return _bbox; }
    double advance() const { return _advance; }
    const QPointF& stemDownNW() const { return _stemDownNW; }
    const QPointF& stemUpSE() const { return _stemUpSE; }
    const QPointF& stemDownSW() const { return _stemDownSW; }
    const QPointF& stemUpNW() const { return _stemUpNW; }
    const QPointF& cutOutNE() const { return _cutOutNE; }
    const QPointF& cutOutNW() const { return _cutOutNW; }
    const QPointF& cutOutSE() const { return _cutOutSE; }
    const QPointF& cutOutSW() const { return _cutOutSW; }
    const std::vector<SymId>& components() const { return _components; }

    static const char* id2name(SymId id);
    static SymId name2id(const QString& name);
    static SymId oldName2id(const QString& name);
    static QString id2userName(SymId id);
    static SymId userName2id(const QString& name);
    // The Above or Below form of a symbol whose name ends in one of them;
    // id itself when there is no such form.
    static SymId placedVariant(SymId id, bool above);
    // A stored number as a symbol id; numbers that are no symbol (below 0, lastSym and above) give noSym.
    static SymId toSymId(int value);

    static const char* const symNames[SYM_COUNT];
    static const char* const symUserNames[SYM_COUNT];
    // SMuFL code points of the glyph names; 0 for the program's own symbols.
    static const unsigned symCodes[SYM_COUNT];
    static const oldName oldNames[OLD_NAME_COUNT];
    static const std::array<SymId, COMMON_SYMBOL_COUNT> commonScoreSymbols;

    static QHash<QString, SymId> lnhash;
    static QHash<QString, SymId> lonhash;

private:
    friend class ScoreFont;

    int _code = -1;
    int _index = 0;
    QRectF _bbox;
    double _advance = 0.0;
    QPointF _stemDownNW;
    QPointF _stemUpSE;
    QPointF _stemDownSW;
    QPointF _stemUpNW;
    QPointF _cutOutNE;
    QPointF _cutOutNW;
    QPointF _cutOutSE;
    QPointF _cutOutSW;
    std::vector<SymId> _components;
};

}  // namespace Cv

#endif
