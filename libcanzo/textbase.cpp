/*
 * Maps the text and text style properties onto the two fields of a text element and hands all
 * other properties to Element.
 */
#include "textbase.h"

namespace Cv {

TextBase::TextBase(Score* s, Tid tid, ElementFlags f)
    : Element(s, f | ElementFlag::MOVABLE), _tid(tid)
{
}

QVariant TextBase::getProperty(Pid id) const
{
    switch (id) {
    case Pid::TEXT:       return _text;
    case Pid::TEXT_STYLE: return QVariant::fromValue(_tid);
    default:              return Element::getProperty(id);
    }
}

bool TextBase::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::TEXT:
        _text = v.toString();
        break;
    case Pid::TEXT_STYLE:
        _tid = v.value<Tid>();
        break;
    default:
        return Element::setProperty(id, v);
    }
    // Reached only for the two properties handled here; Element's result is returned before it.
    triggerLayout();
    return true;
}

}  // namespace Cv
