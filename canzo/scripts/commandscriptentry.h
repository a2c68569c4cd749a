#ifndef CV_COMMANDSCRIPTENTRY_H
#define CV_COMMANDSCRIPTENTRY_H

#include <QByteArray>

#include "scriptentry.h"

namespace Cv {

// Runs a command of the command table by its name.
class CommandScriptEntry : public ScriptEntry
{
public:
    explicit CommandScriptEntry(const QByteArray& command) : _command(command) {}

    // Fails for a name no command has.
    bool execute(ScriptContext& ctx) const override;
    QString serialize() const override;

    const QByteArray& command() const { return _command; }

private:
    QByteArray _command;
};

}  // namespace Cv

#endif
