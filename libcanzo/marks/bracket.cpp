/*
 * Sizes and paints the sign at the left of a group of staves as a brace, a normal bracket, a
 * square or a plain line. Layout turns the bracket's height and type into a bounding box, and
 * drawing relies on that box, so layout has to run first. Both work in local coordinates with y 0
 * at the top of the span and the height at its bottom. The property methods pass type, column and
 * span through to the bracket item in _bi when there is one, and leave the rest to Element.
 */
#include "bracket.h"

#include <QPainter>

#include "model/score.h"
#include "symbols/scorefont.h"

namespace Cv {

Bracket::Bracket(Score* s)
    : Element(s)
{
    // a new bracket has a height, so that palette cells draw it
    _bracketHeight = 5.0 * s->spatium();
}

const char* Bracket::bracketTypeName(BracketType t)
{
    switch (t) {
    case BracketType::NORMAL: return "Normal";
    case BracketType::BRACE:  return "Brace";
    case BracketType::SQUARE: return "Square";
    case BracketType::LINE:   return "Line";
    default:                  return "NoBracket";
    }
}

// The brace symbol is picked only if the type is already BRACE at the time of the call. Both ends
// count: staves 0 to 2 give n = 3 and so braceLarge, and four or more give braceLarger.
void Bracket::setStaffSpan(int first, int last)
{
    _firstStaff = first;
    _lastStaff = last;
    if (bracketType() == BracketType::BRACE) {
        const int n = last - first + 1;
        _braceSymbol = n <= 1 ? SymId::braceSmall : n == 2 ? SymId::brace : n == 3 ? SymId::braceLarge : SymId::braceLarger;
        // a font without the optical sizes keeps its own brace
        if (!score()->scoreFont()->sym(_braceSymbol).isValid()) {
            _braceSymbol = SymId::brace;
        }
    }
}

namespace {

// How far a normal bracket reaches beyond the top and bottom staff, in spaces.
constexpr double bracketExtension = 0.25;

}  // namespace

void Bracket::layout()
{
    const double h = _bracketHeight;
    // Without a height the box is left empty, which also makes draw() return early.
    if (h <= 0.0) {
        setbbox(QRectF());
        return;
    }
    const double sp = score()->spatium();
    switch (bracketType()) {
    case BracketType::BRACE:
        setbbox(QRectF(0.0, 0.0, score()->styleP(Sid::akkoladeWidth), h));
        break;
    case BracketType::NORMAL: {
        const double e = bracketExtension * sp;
        QRectF r(0.0, -e, width(), h + 2.0 * e);
        r |= endBox(true);
        // endBox(false) is relative to the bottom end, so it is moved down by the height before it
        // is united with the rest.
        r |= endBox(false).translated(0.0, h);
        setbbox(r);
        break;
    }
    case BracketType::SQUARE: {
        const double lw = score()->styleP(Sid::barWidth);
        // The arms are centred on y 0 and y h, so half a line width sticks out at each end: with h
        // 40 and lw 4 the box runs from -2 to 42.
        setbbox(QRectF(0.0, -lw * 0.5, width() + score()->styleP(Sid::bracketDistance), h + lw));
        break;
    }
    case BracketType::LINE:
        setbbox(QRectF(0.0, 0.0, width(), h));
        break;
    default:
        setbbox(QRectF());
        break;
    }
}

void Bracket::draw(QPainter* p) const
{
    const double h = _bracketHeight;
    if (h <= 0.0 || bbox().isEmpty()) {
        return;
    }
    // The shapes are filled without an outline, since a pen's stroke would spread past the box set
    // by layout().
    p->setPen(Qt::NoPen);
    p->setBrush(curColor());
    switch (bracketType()) {
    case BracketType::BRACE: {
        const QRectF box = symBbox(_braceSymbol);
        if (box.width() <= 0.0 || box.height() <= 0.0) {
            break;
        }
        // The symbol is stretched separately in x and y to fill the style's width and the full
        // height. The offset cancels the scaled left and top of its box, so the ink starts at 0,0:
        // a box 4 high with top -4, drawn 12 high, scales by 3 and shifts down by 12.
        const QSizeF scale(score()->styleP(Sid::akkoladeWidth) / box.width(), h / box.height());
        drawSymbols({ _braceSymbol }, p, QPointF(-box.left() * scale.width(), -box.top() * scale.height()), scale);
        break;
    }
    case BracketType::NORMAL: {
        const double e = bracketExtension * score()->spatium();
        p->drawRect(QRectF(0.0, -e, width(), h + 2.0 * e));
        drawSymbol(SymId::bracketTop, p, QPointF(0.0, -e));
        drawSymbol(SymId::bracketBottom, p, QPointF(0.0, h + e));
        break;
    }
    case BracketType::SQUARE: {
        const double lw = score()->styleP(Sid::barWidth);
        const double w = width() + score()->styleP(Sid::bracketDistance);
        p->drawRect(QRectF(0.0, -lw * 0.5, lw, h + lw));
        p->drawRect(QRectF(0.0, -lw * 0.5, w, lw));
        p->drawRect(QRectF(0.0, h - lw * 0.5, w, lw));
        break;
    }
    case BracketType::LINE:
        p->drawRect(QRectF(0.0, 0.0, width(), h));
        break;
    default:
        break;
    }
}

// For a brace this includes the gap to the barline, so it is wider than the bounding box; for a
// square it leaves out bracketDistance, which layout() and draw() add.
double Bracket::width() const
{
    switch (bracketType()) {
    case BracketType::BRACE:
        return score()->styleP(Sid::akkoladeWidth) + score()->styleP(Sid::akkoladeBarDistance);
    case BracketType::LINE:
        return score()->styleP(Sid::barWidth);
    case BracketType::NORMAL:
    case BracketType::SQUARE:
    default:
        return score()->styleP(Sid::bracketWidth);
    }
}

// The box of one end, with y 0 at that end of the span. Its offsets must match those in draw(), or
// the end symbols would reach outside the bounding box. Types other than NORMAL and SQUARE give an
// empty box.
QRectF Bracket::endBox(bool top) const
{
    switch (bracketType()) {
    case BracketType::NORMAL: {
        const double e = bracketExtension * score()->spatium();
        return top ? QRectF(0.0, -e, width(), e) | symBbox(SymId::bracketTop).translated(0.0, -e)
                   : QRectF(0.0, 0.0, width(), e) | symBbox(SymId::bracketBottom).translated(0.0, e);
    }
    case BracketType::SQUARE: {
        const double lw = score()->styleP(Sid::barWidth);
        return QRectF(0.0, -lw * 0.5, width() + score()->styleP(Sid::bracketDistance), lw);
    }
    default:
        return QRectF();
    }
}

QVariant Bracket::getProperty(Pid id) const
{
    if (_bi) {
        switch (id) {
        case Pid::SYSTEM_BRACKET: return int(_bi->bracketType());
        case Pid::LEVEL:          return _bi->column();
        case Pid::BRACKET_SPAN:   return _bi->bracketSpan();
        default: break;
        }
    }
    return Element::getProperty(id);
}

bool Bracket::setProperty(Pid id, const QVariant& v)
{
    if (_bi) {
        switch (id) {
        case Pid::SYSTEM_BRACKET:
            _bi->setBracketType(BracketType(v.toInt()));
            // Type and span affect more than this element's own box, so the whole layout is
            // requested.
            triggerLayoutAll();
            return true;
        case Pid::BRACKET_SPAN:
            _bi->setBracketSpan(v.toInt());
            triggerLayoutAll();
            return true;
        default:
            break;
        }
    }
    return Element::setProperty(id, v);
}

QVariant Bracket::propertyDefault(Pid id) const
{
    if (id == Pid::LEVEL && _bi) {
        return _bi->propertyDefault(id);
    }
    return Element::propertyDefault(id);
}

void Bracket::undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps)
{
    // A change of column goes to the item only while it belongs to a staff; otherwise Element
    // handles it.
    if (id == Pid::LEVEL && _bi && _bi->staff()) {
        _bi->undoChangeProperty(id, v, ps);
        return;
    }
    Element::undoChangeProperty(id, v, ps);
}

}  // namespace Cv
