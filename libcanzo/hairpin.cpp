#include "hairpin.h"

namespace Cv {

Hairpin::Hairpin(Score* s)
    : TextLineBase(s)
{
}

QVariant Hairpin::getProperty(Pid id) const
{
    switch (id) {
    case Pid::HAIRPIN_TYPE:       return int(_hairpinType);
    case Pid::VELO_CHANGE:        return _veloChange;
    case Pid::VELO_CHANGE_METHOD: return int(_veloChangeMethod);
    default:                      return TextLineBase::getProperty(id);
    }
}

bool Hairpin::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::HAIRPIN_TYPE:
        _hairpinType = HairpinType(v.toInt());
        break;
    case Pid::VELO_CHANGE:
        _veloChange = v.toInt();
        break;
    case Pid::VELO_CHANGE_METHOD:
        _veloChangeMethod = ChangeMethod(v.toInt());
        break;
    default:
        return TextLineBase::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Hairpin::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::HAIRPIN_TYPE:       return int(HairpinType::CRESC_HAIRPIN);
    case Pid::VELO_CHANGE:        return 0;
    case Pid::VELO_CHANGE_METHOD: return int(ChangeMethod::NORMAL);
    default:                      return TextLineBase::propertyDefault(id);
    }
}

}  // namespace Cv
