#ifndef CV_MIDIOPERATIONSDATA_H
#define CV_MIDIOPERATIONSDATA_H

#include <QString>
#include <QStringList>
#include <map>

#include "filedata.h"

namespace Cv {
namespace MidiOperations {

// The import options and data of every MIDI file opened in this run.
// Lookups through data() go to the current file.
class Data
{
public:
    FileData* data();
    const FileData* data() const;
    const MidiFile* midiFile(const QString& fileName) const;
    bool hasMidiFile(const QString& fileName) const;
    QStringList allMidiFiles() const;
    // The defaults of a newly opened file; nothing when it is held.
    void addNewMidiFile(const QString& fileName);
    void setMidiFileData(const QString& fileName, const MidiFile& midiFile);
    void excludeMidiFile(const QString& fileName);
    // Only a path of an existing file is taken.
    void setOperationsFile(const QString& fileName);
    const QString& operationsFile() const { return _operationsFile; }

    int currentTrack() const { return _currentTrack; }
    void setCurrentTrack(int trackIndex) { _currentTrack = trackIndex; }
    const QString& currentMidiFile() const { return _currentMidiFile; }
    void setCurrentMidiFile(const QString& fileName) { _currentMidiFile = fileName; }

private:
    QString _currentMidiFile;
    QString _operationsFile;
    int _currentTrack = -1;
    std::map<QString, FileData> _midiFiles;
};

// Restores the current file and track of the store when it goes.
class CurrentFileSaver
{
public:
    CurrentFileSaver(Data& store, const QString& fileName);
    ~CurrentFileSaver();
    CurrentFileSaver(const CurrentFileSaver&) = delete;
    CurrentFileSaver& operator=(const CurrentFileSaver&) = delete;

private:
    Data& _store;
    QString _savedFile;
};

}  // namespace MidiOperations

extern MidiOperations::Data midiImportOperations;

}  // namespace Cv

#endif
