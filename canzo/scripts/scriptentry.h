#ifndef CV_SCRIPTENTRY_H
#define CV_SCRIPTENTRY_H

#include <memory>

#include <QString>
#include <QVariant>

#include "model/elementtype.h"
#include "core/property.h"

namespace Cv {

class ScriptContext;

// One step of a test script: it runs against a context and is written as
// one line of text, a keyword and its arguments separated by blanks.
class ScriptEntry
{
public:
    // Stands for one blank inside a property value text.
    static const QString blankEscape;

    virtual ~ScriptEntry() = default;
    // True when the step succeeded.
    virtual bool execute(ScriptContext& ctx) const = 0;
    // The entry's line, without line end.
    virtual QString serialize() const = 0;

    // The entry a line describes; null for an empty line, a comment and a
    // malformed line, which is reported as a warning.
    static std::unique_ptr<ScriptEntry> deserialize(const QString& line);

    // The value as a score file writes it, with every blank escaped.
    static QString propertyValueText(Pid pid, const QVariant& value);
    // The property an element of the type knows by that name; Pid::END
    // when it knows none or no element of the type can be made.
    static Pid propertyIdByName(ElementType type, const QString& name);
    // The type's tag name, as lines write it.
    static QString typeName(ElementType type);

protected:
    // "keyword rest"
    static QString line(const char* keyword, const QString& rest);
};

}  // namespace Cv

#endif
