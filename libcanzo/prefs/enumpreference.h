#ifndef CV_ENUMPREFERENCE_H
#define CV_ENUMPREFERENCE_H

#include "preference.h"

namespace Cv {

// A value of a registered enumeration; never shown to a visitor.
class EnumPreference : public Preference
{
public:
    EnumPreference(const QVariant& defaultValue, bool showInAdvancedList = false)
        : Preference(defaultValue, QMetaType::User, showInAdvancedList)
    {
    }
    void accept(QString, PreferenceVisitor&) override {}
};

}  // namespace Cv

#endif
