/*
 * Maps a bracket's type to its name, brace glyph and width, and answers property requests. Type,
 * column and span are read from the bracket item _bi while there is one; otherwise, and for other
 * properties, the requests go on to Element. Changes to type or span are written to the item and
 * ask for a layout of everything.
 */
#include "bracket.h"

#include "score.h"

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

// The brace glyph follows the number of staves, both ends included: first 2 and last 4 give n = 3
// and braceLarge. The type is tested at the time of the call, so it must be set before the span.
void Bracket::setStaffSpan(int first, int last)
{
    _firstStaff = first;
    _lastStaff = last;
    if (bracketType() == BracketType::BRACE) {
        const int n = last - first + 1;
        _braceSymbol = n <= 1 ? SymId::braceSmall : n == 2 ? SymId::brace : n == 3 ? SymId::braceLarge : SymId::braceLarger;
    }
}

// A brace counts its distance to the bar as part of its width.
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

}  // namespace Cv
