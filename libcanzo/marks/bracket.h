#ifndef CV_BRACKET_H
#define CV_BRACKET_H

#include <memory>

#include "bracketitem.h"
#include "model/element.h"
#include "symid.h"

namespace Cv {

class Measure;

// The drawn bracket of a system, showing one BracketItem of a staff over a
// range of staves.
class Bracket : public Element
{
public:
    explicit Bracket(Score* s);

    Bracket* clone() const override { return new Bracket(*this); }
    ElementType type() const override { return ElementType::BRACKET; }

    // "Normal", "Brace", "Square", "Line", or "NoBracket" for any other value.
    static const char* bracketTypeName(BracketType t);

    BracketItem* bracketItem() const { return _bi; }
    void setBracketItem(BracketItem* bi) { _bi = bi; }
    // A bracket outside any system (a palette cell) owns its item; copies share it.
    void setOwnBracketItem(BracketItem* bi)
    {
        _ownItem.reset(bi);
        _bi = bi;
    }
    BracketType bracketType() const { return _bi ? _bi->bracketType() : BracketType::NO_BRACKET; }

    int firstStaff() const { return _firstStaff; }
    int lastStaff() const { return _lastStaff; }
    // A brace also takes the optical size of its glyph from the number of staves.
    void setStaffSpan(int first, int last);
    SymId braceSymbol() const { return _braceSymbol; }
    // The horizontal magnification of the drawn bracket.
    double magx() const { return _magx; }
    void setMagx(double v) { _magx = v; }
    // The measure the system made the bracket for.
    Measure* measure() const { return _measure; }
    void setMeasure(Measure* m) { _measure = m; }

    // By the type and the style only, so valid before the height is known.
    double width() const override;
    // The box of what the bracket draws beyond its staves, from the top of
    // its first staff (top) or the bottom of its last one, by the type and
    // the style only: a normal bracket's tip, a square bracket's serif;
    // empty for a brace and a line.
    QRectF endBox(bool top) const;
    double bracketHeight() const { return _bracketHeight; }
    void setHeight(double h) override { _bracketHeight = h; }

    // The box of the drawn parts for the height; empty for height 0. A
    // normal bracket reaches a quarter space beyond the staves and ends in
    // its tips; a brace's glyph is mapped by its box onto the brace width
    // and the height; a square bracket's serifs reach the staves.
    void layout() override;
    void draw(QPainter*) const override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;
    // A change of the column goes to the staff's bracket item: the laid-out
    // bracket is made anew for its new column.
    using Element::undoChangeProperty;
    void undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps) override;

private:
    BracketItem* _bi = nullptr;
    std::shared_ptr<BracketItem> _ownItem;
    Measure* _measure = nullptr;
    int _firstStaff = 0;
    int _lastStaff = 0;
    SymId _braceSymbol = SymId::brace;
    double _bracketHeight;
    double _magx = 1.0;
};

}  // namespace Cv

#endif
