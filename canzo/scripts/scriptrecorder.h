#ifndef CV_SCRIPTRECORDER_H
#define CV_SCRIPTRECORDER_H

#include <QFile>
#include <QTextStream>
#include <QVariant>

#include "script.h"
#include "scriptcontext.h"

namespace Cv {

class Cantovia;
class Element;
struct InspectorItem;

// Builds script entries from the editor's state while a recording is on
// and writes each one to the script file at once. Entries that could not
// be written (the file would not open) are written when it opens.
class ScriptRecorder
{
public:
    explicit ScriptRecorder(Cantovia* mainWindow);
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // Starts a recording into the file, with paths relative to dir, and
    // records the current score as its start.
    void start(const QString& file, const QDir& dir);
    // Ends the recording; nothing more is written.
    void stop();
    bool isRecording() const { return _recording; }

    void recordInitState();
    void recordCommand(const QString& name);
    void recordPaletteElement(Element* e);
    void recordCurrentScoreChange();
    void recordInspectorValueChange(const Element* e, const InspectorItem& item, const QVariant& value);
    // Saves the current master score as the reference score name (the
    // first free "N.cvcx" when empty) and records the test against it.
    void recordScoreTest(QString name = QString());

    const Script& script() const { return _script; }
    ScriptContext& context() { return _ctx; }

private:
    bool ensureFileOpen();
    void syncRecord();
    void add(std::unique_ptr<ScriptEntry> e);
    // The entries need a current score.
    bool canRecord() const;
    void reset();

    QFile _file;
    QTextStream _stream;
    Script _script;
    ScriptContext _ctx;
    bool _recording = false;
    size_t _syncedIndex = 0;
};

}  // namespace Cv

#endif
