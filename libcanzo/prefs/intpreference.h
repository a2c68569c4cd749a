/*
 * Table entry pairing a whole-number default with the QMetaType::Int tag that getInt compares;
 * visitors receive it as an IntPreference.
 */
#ifndef CV_INTPREFERENCE_H
#define CV_INTPREFERENCE_H

#include "preference.h"

namespace Cv {

class IntPreference : public Preference
{
public:
    IntPreference(int defaultValue, bool showInAdvancedList = false)
        : Preference(QVariant(defaultValue), QMetaType::Int, showInAdvancedList)
    {
    }
    void accept(QString key, PreferenceVisitor& visitor) override;
};

}  // namespace Cv

#endif
