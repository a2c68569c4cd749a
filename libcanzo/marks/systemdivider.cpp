/*
 * Takes a divider's glyph and offset from the style settings for its side. The offset is set along
 * with the type, whereas the glyph is looked up again at each layout().
 */
#include "systemdivider.h"

#include "model/score.h"
#include "symbols/sym.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

SystemDivider::SystemDivider(Score* s)
    : Symbol(s, ElementFlag::SYSTEM | ElementFlag::NOT_SELECTABLE)
{
    setSym(SymId::systemDivider);
}

void SystemDivider::setDividerType(Type v)
{
    _dividerType = v;
    if (v == Type::LEFT) {
        setOffset(QPointF(score()->styleD(Sid::dividerLeftX), score()->styleD(Sid::dividerLeftY)));
    } else {
        setOffset(QPointF(score()->styleD(Sid::dividerRightX), score()->styleD(Sid::dividerRightY)));
    }
}

void SystemDivider::setSymFromStyle()
{
    const Sid id = _dividerType == Type::LEFT ? Sid::dividerLeftSym : Sid::dividerRightSym;
    setSym(Sym::name2id(score()->styleV(id).toString()), score()->scoreFont());
}

void SystemDivider::layout()
{
    setSymFromStyle();
    Symbol::layout();
}

QRectF SystemDivider::drag(EditData& ed)
{
    setGenerated(false);
    return BSymbol::drag(ed);
}

void SystemDivider::write(XmlWriter& xml) const
{
    xml.stag(this, QString("type=\"%1\"").arg(_dividerType == Type::LEFT ? "left" : "right"));
    BSymbol::writeProperties(xml);
    xml.etag();
}

void SystemDivider::read(XmlReader& e)
{
    // The type comes first because setSymFromStyle() depends on it, and the style's offset must be
    // in place before Symbol::read() handles the child elements. A missing or unknown type reads
    // as right.
    setDividerType(e.attribute("type") == "left" ? Type::LEFT : Type::RIGHT);
    setSymFromStyle();
    Symbol::read(e);
}

}  // namespace Cv
