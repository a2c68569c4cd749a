#include "harmony.h"

namespace Cv {

Harmony::Harmony(Score* s)
    : TextBase(s, Tid::HARMONY_A, ElementFlag::MOVABLE | ElementFlag::ON_STAFF), _realizedHarmony(this)
{
}

Harmony::Harmony(const Harmony& h)
    : TextBase(h), _rootTpc(h._rootTpc), _baseTpc(h._baseTpc), _realizedHarmony(this)
{
}

// Stand-in: the text as stored.
QString Harmony::harmonyName() const
{
    return xmlText();
}

// Stand-in: chord symbols are drawn as plain text for now.
void Harmony::render()
{
    initElementStyle(&emptyStyle);
}

QVariant Harmony::propertyDefault(Pid id) const
{
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::HARMONY_A);
    }
    return TextBase::propertyDefault(id);
}

}  // namespace Cv
