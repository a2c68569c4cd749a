#ifndef CV_PALETTEELEMENTSCRIPTENTRY_H
#define CV_PALETTEELEMENTSCRIPTENTRY_H

#include <utility>
#include <vector>

#include <QStringList>

#include "scriptentry.h"

namespace Cv {

class Element;

// Applies the palette cell element of a type whose properties have the
// given value texts (kept escaped, compared as text).
class PaletteElementScriptEntry : public ScriptEntry
{
public:
    using Props = std::vector<std::pair<Pid, QString>>;

    PaletteElementScriptEntry(ElementType type, Props props) : _type(type), _props(std::move(props)) {}
    // The fewest properties that single the element out among the palette
    // elements of its type; null when no palette cell holds its type.
    static std::unique_ptr<PaletteElementScriptEntry> fromContext(const Element* e, ScriptContext& ctx);

    bool execute(ScriptContext& ctx) const override;
    QString serialize() const override;
    static std::unique_ptr<ScriptEntry> deserialize(const QStringList& tokens);

    ElementType type() const { return _type; }
    const Props& props() const { return _props; }

    // The properties that recording tries, in order.
    static const std::vector<Pid> _pids;

private:
    ElementType _type;
    Props _props;
};

}  // namespace Cv

#endif
