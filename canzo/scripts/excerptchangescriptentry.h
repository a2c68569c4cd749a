#ifndef CV_EXCERPTCHANGESCRIPTENTRY_H
#define CV_EXCERPTCHANGESCRIPTENTRY_H

#include <QStringList>

#include "scriptentry.h"

namespace Cv {

// Shows a part tab of the current score; 0 is the whole score.
class ExcerptChangeScriptEntry : public ScriptEntry
{
public:
    explicit ExcerptChangeScriptEntry(int index) : _index(index) {}
    // The part tab of the current score.
    static std::unique_ptr<ExcerptChangeScriptEntry> fromContext(const ScriptContext& ctx);

    bool execute(ScriptContext& ctx) const override;
    QString serialize() const override;
    static std::unique_ptr<ScriptEntry> deserialize(const QStringList& tokens);

    int index() const { return _index; }

private:
    int _index;
};

}  // namespace Cv

#endif
