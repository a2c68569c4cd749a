/*
 * Table entry for a fractional number, tagged QMetaType::Double so that getDouble's type check
 * matches; visitors receive it as a DoublePreference.
 */
#ifndef CV_DOUBLEPREFERENCE_H
#define CV_DOUBLEPREFERENCE_H

#include "preference.h"

namespace Cv {

class DoublePreference : public Preference
{
public:
    DoublePreference(double defaultValue, bool showInAdvancedList = false)
        : Preference(QVariant(defaultValue), QMetaType::Double, showInAdvancedList)
    {
    }
    void accept(QString key, PreferenceVisitor& visitor) override;
};

}  // namespace Cv

#endif
