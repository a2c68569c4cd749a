/*
 * Table entry whose default is a QColor held in a QVariant, tagged QMetaType::QColor for the check
 * in getColor; visitors receive it as a ColorPreference.
 */
#ifndef CV_COLORPREFERENCE_H
#define CV_COLORPREFERENCE_H

#include <QColor>
#include "preference.h"

namespace Cv {

class ColorPreference : public Preference
{
public:
    ColorPreference(const QColor& defaultValue, bool showInAdvancedList = false)
        : Preference(QVariant(defaultValue), QMetaType::QColor, showInAdvancedList)
    {
    }
    void accept(QString key, PreferenceVisitor& visitor) override;
};

}  // namespace Cv

#endif
