/*
 * Gives the preference base a text default as a QVariant tagged QString, and keeps the entry out
 * of the advanced list unless asked.
 */
#ifndef CV_STRINGPREFERENCE_H
#define CV_STRINGPREFERENCE_H

#include "preference.h"

namespace Cv {

class StringPreference : public Preference
{
public:
    StringPreference(const QString& defaultValue, bool showInAdvancedList = false)
        : Preference(QVariant(defaultValue), QMetaType::QString, showInAdvancedList)
    {
    }
    void accept(QString key, PreferenceVisitor& visitor) override;
};

}  // namespace Cv

#endif
