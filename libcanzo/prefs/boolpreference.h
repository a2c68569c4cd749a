/*
 * Table entry for an on/off setting: it tags the default as QMetaType::Bool, which getBool checks,
 * and shows itself to visitors as a BoolPreference.
 */
#ifndef CV_BOOLPREFERENCE_H
#define CV_BOOLPREFERENCE_H

#include "preference.h"

namespace Cv {

class BoolPreference : public Preference
{
public:
    BoolPreference(bool defaultValue, bool showInAdvancedList = false)
        : Preference(QVariant(defaultValue), QMetaType::Bool, showInAdvancedList)
    {
    }
    void accept(QString key, PreferenceVisitor& visitor) override;
};

}  // namespace Cv

#endif
