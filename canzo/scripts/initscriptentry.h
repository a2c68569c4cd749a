#ifndef CV_INITSCRIPTENTRY_H
#define CV_INITSCRIPTENTRY_H

#include <QStringList>

#include "scriptentry.h"

namespace Cv {

// Opens the score the script starts from in a new tab.
class InitScriptEntry : public ScriptEntry
{
public:
    explicit InitScriptEntry(const QString& filePath) : _filePath(filePath) {}
    // The file the current score was read from, relative to the context's
    // folder when the context records relative paths.
    explicit InitScriptEntry(const ScriptContext& ctx);

    bool execute(ScriptContext& ctx) const override;
    QString serialize() const override;
    static std::unique_ptr<ScriptEntry> deserialize(const QStringList& tokens);

    const QString& filePath() const { return _filePath; }

private:
    QString _filePath;
};

}  // namespace Cv

#endif
