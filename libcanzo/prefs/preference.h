#ifndef CV_PREFERENCE_H
#define CV_PREFERENCE_H

#include <QString>
#include <QVariant>

namespace Cv {

class PreferenceVisitor;

// One entry of the preference table: its default, its value type and
// whether the preference dialog lists it among the advanced ones.
class Preference
{
public:
    Preference(const QVariant& defaultValue, QMetaType::Type type, bool showInAdvancedList)
        : _defaultValue(defaultValue), _showInAdvancedList(showInAdvancedList), _type(type)
    {
    }
    virtual ~Preference() = default;
    Preference(const Preference&) = delete;
    Preference& operator=(const Preference&) = delete;

    virtual void accept(QString key, PreferenceVisitor& visitor) = 0;

    QVariant defaultValue() const { return _defaultValue; }
    QMetaType::Type type() const { return _type; }
    bool isInAdvancedList() const { return _showInAdvancedList; }

private:
    QVariant _defaultValue;
    bool _showInAdvancedList;
    QMetaType::Type _type;
};

}  // namespace Cv

#endif
