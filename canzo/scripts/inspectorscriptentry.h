#ifndef CV_INSPECTORSCRIPTENTRY_H
#define CV_INSPECTORSCRIPTENTRY_H

#include <QStringList>

#include "scriptentry.h"

namespace Cv {

class Element;
struct InspectorItem;

// Sets a property through the row of the inspector panel shown.
class InspectorScriptEntry : public ScriptEntry
{
public:
    InspectorScriptEntry(ElementType type, Pid pid, int parentLevel, const QVariant& value)
        : _type(type), _parentLevel(parentLevel), _pid(pid), _value(value) {}
    // The row's property of the element, or of its ancestor the row's
    // parent level up, set to value.
    static std::unique_ptr<InspectorScriptEntry> fromContext(const Element* e, const InspectorItem& item,
                                                             const QVariant& value);

    bool execute(ScriptContext& ctx) const override;
    QString serialize() const override;
    static std::unique_ptr<ScriptEntry> deserialize(const QStringList& tokens);

    ElementType type() const { return _type; }
    int parentLevel() const { return _parentLevel; }
    Pid pid() const { return _pid; }
    const QVariant& value() const { return _value; }

private:
    ElementType _type;
    int _parentLevel;
    Pid _pid;
    QVariant _value;
};

}  // namespace Cv

#endif
