/*
 * Starts a script's context in the process's current folder and flushes its log, if one was made,
 * on destruction.
 */
#include "scriptcontext.h"

#include <cstdio>

namespace Cv {

ScriptContext::ScriptContext(Cantovia* mainWindow) : _mainWindow(mainWindow), _dir(QDir::current()) {}

ScriptContext::~ScriptContext()
{
    if (_log) {
        _log->flush();
    }
}

QTextStream& ScriptContext::execLog()
{
    if (!_log) {
        _log = std::make_unique<QTextStream>(stdout);
    }
    return *_log;
}

}  // namespace Cv
