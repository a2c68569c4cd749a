/*
 * Collects the steps of a recording as script entries and writes them to a file as they come in.
 * After start(), the record methods build an entry while canRecord() holds and pass it to add(),
 * which stores it and calls syncRecord(). _syncedIndex marks how far the entries have been
 * written, so they wait in memory while the file cannot be opened and go out on a later call.
 * stop() drops the script and closes the file.
 */
#include "scriptrecorder.h"

#include "cantovia.h"

#include "commandscriptentry.h"
#include "excerptchangescriptentry.h"
#include "initscriptentry.h"
#include "inspectorscriptentry.h"
#include "paletteelementscriptentry.h"
#include "scoretestscriptentry.h"

namespace Cv {

ScriptRecorder::ScriptRecorder(Cantovia* mainWindow) : _ctx(mainWindow) {}

ScriptRecorder::~ScriptRecorder()
{
    _stream.flush();
    _file.close();
}

void ScriptRecorder::reset()
{
    _recording = false;
    // Flushed while the stream still has its device, then detached before the file closes.
    _stream.flush();
    _stream.setDevice(nullptr);
    _file.close();
    // _syncedIndex points into the script's entries, so both are reset together.
    _script.clear();
    _syncedIndex = 0;
}

void ScriptRecorder::start(const QString& file, const QDir& dir)
{
    reset();
    _file.setFileName(file);
    _ctx.setCwd(dir);
    _recording = true;
    // Comes last because canRecord() needs the flag and the init entry is built from the context,
    // whose folder is set above.
    recordInitState();
}

void ScriptRecorder::stop()
{
    reset();
}

bool ScriptRecorder::ensureFileOpen()
{
    if (_file.isOpen()) {
        return true;
    }
    if (!_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        return false;
    }
    _stream.setDevice(&_file);
    return true;
}

void ScriptRecorder::syncRecord()
{
    if (!_recording || !ensureFileOpen()) {
        return;
    }
    // With _syncedIndex at 2 and four entries, entries 2 and 3 are written. endl flushes each
    // line, so the file keeps up with the recording.
    for (; _syncedIndex < _script.nEntries(); ++_syncedIndex) {
        if (const auto& e = _script.entries()[_syncedIndex]) {
            _stream << e->serialize() << Qt::endl;
        }
    }
}

bool ScriptRecorder::canRecord() const
{
    // every entry describes or needs the current score
    return _recording && _ctx.mainWindow() && _ctx.mainWindow()->currentScore();
}

void ScriptRecorder::add(std::unique_ptr<ScriptEntry> e)
{
    // A null entry adds nothing, but entries still waiting are written all the same.
    if (e) {
        _script.addEntry(std::move(e));
    }
    syncRecord();
}

void ScriptRecorder::recordInitState()
{
    if (!canRecord()) {
        syncRecord();
        return;
    }
    add(std::make_unique<InitScriptEntry>(_ctx));
}

void ScriptRecorder::recordCommand(const QString& name)
{
    if (!canRecord()) {
        syncRecord();
        return;
    }
    add(std::make_unique<CommandScriptEntry>(name.toLatin1()));
}

void ScriptRecorder::recordPaletteElement(Element* e)
{
    if (!canRecord() || !e) {
        syncRecord();
        return;
    }
    add(PaletteElementScriptEntry::fromContext(e, _ctx));
}

void ScriptRecorder::recordCurrentScoreChange()
{
    if (!canRecord()) {
        syncRecord();
        return;
    }
    add(ExcerptChangeScriptEntry::fromContext(_ctx));
}

void ScriptRecorder::recordInspectorValueChange(const Element* e, const InspectorItem& item, const QVariant& value)
{
    if (!canRecord() || !e) {
        syncRecord();
        return;
    }
    add(InspectorScriptEntry::fromContext(e, item, value));
}

void ScriptRecorder::recordScoreTest(QString name)
{
    if (!canRecord()) {
        syncRecord();
        return;
    }
    add(ScoreTestScriptEntry::fromContext(_ctx, name));
}

}  // namespace Cv
