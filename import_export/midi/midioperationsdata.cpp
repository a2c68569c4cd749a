#include "midioperationsdata.h"

#include <QFileInfo>

namespace Cv {

MidiOperations::Data midiImportOperations;

namespace MidiOperations {

FileData* Data::data()
{
    const auto it = _midiFiles.find(_currentMidiFile);
    return it == _midiFiles.end() ? nullptr : &it->second;
}

const FileData* Data::data() const
{
    const auto it = _midiFiles.find(_currentMidiFile);
    return it == _midiFiles.end() ? nullptr : &it->second;
}

const MidiFile* Data::midiFile(const QString& fileName) const
{
    const auto it = _midiFiles.find(fileName);
    return it == _midiFiles.end() ? nullptr : &it->second.midiFile;
}

bool Data::hasMidiFile(const QString& fileName) const
{
    return _midiFiles.find(fileName) != _midiFiles.end();
}

QStringList Data::allMidiFiles() const
{
    QStringList names;
    for (const auto& f : _midiFiles) {
        names.append(f.first);
    }
    return names;
}

void Data::addNewMidiFile(const QString& fileName)
{
    if (hasMidiFile(fileName)) {
        return;
    }
    _midiFiles.emplace(fileName, FileData());
}

void Data::setMidiFileData(const QString& fileName, const MidiFile& midiFile)
{
    _midiFiles[fileName].midiFile = midiFile;
}

void Data::excludeMidiFile(const QString& fileName)
{
    _midiFiles.erase(fileName);
}

void Data::setOperationsFile(const QString& fileName)
{
    if (QFileInfo(fileName).isFile()) {
        _operationsFile = fileName;
    }
}

CurrentFileSaver::CurrentFileSaver(Data& store, const QString& fileName)
    : _store(store), _savedFile(store.currentMidiFile())
{
    _store.setCurrentMidiFile(fileName);
}

CurrentFileSaver::~CurrentFileSaver()
{
    _store.setCurrentMidiFile(_savedFile);
}

}  // namespace MidiOperations
}  // namespace Cv
