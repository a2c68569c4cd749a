#ifndef CV_SCRIPTCONTEXT_H
#define CV_SCRIPTCONTEXT_H

#include <memory>

#include <QDir>
#include <QTextStream>

namespace Cv {

class Cantovia;

// What a test script runs against: the main window, the folder that paths
// in entries are relative to, and the log of failures on standard output.
class ScriptContext
{
public:
    explicit ScriptContext(Cantovia* mainWindow);
    ~ScriptContext();
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    Cantovia* mainWindow() const { return _mainWindow; }
    const QDir& cwd() const { return _dir; }
    void setCwd(const QDir& dir) { _dir = dir; }
    bool relativePaths() const { return _relativePaths; }
    void setRelativePaths(bool on) { _relativePaths = on; }
    bool stopOnError() const { return _stopOnError; }
    void setStopOnError(bool on) { _stopOnError = on; }

    // Made on the first call.
    QTextStream& execLog();

private:
    Cantovia* _mainWindow;
    QDir _dir;
    bool _relativePaths = true;
    bool _stopOnError = true;
    std::unique_ptr<QTextStream> _log;
};

}  // namespace Cv

#endif
