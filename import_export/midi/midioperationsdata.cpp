/*
 * Keeps one record of import options and MIDI data for each file, keyed by file name, and serves
 * the record of the current file to the import steps. A new record first takes its defaults from
 * the operations file, if one is set, and is then stored. Steps that call data() depend on the
 * current file name being set beforehand, which CurrentFileSaver does for the length of a scope.
 */
#include "midioperationsdata.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <functional>
#include <map>

namespace Cv {

MidiOperations::Data midiImportOperations;

namespace MidiOperations {

// Null when the current name has no record, so callers test for it. The pointer stays valid while
// other files are added or removed, but not once its own file is excluded.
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

namespace {

// Sets the defaults named in an operations file and fixes them; reading
// stops at the end or at the first XML error.
void readOperationsFile(const QString& path, Opers& opers)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return;
    }
    // The value is written even when the text is refused, so callers may use it only after a true
    // result.
    const auto number = [](const QString& text, int max, int* value) {
        bool ok = false;
        *value = text.toInt(&ok);
        return ok && *value >= 0 && *value <= max;
    };
    const auto flag = [&opers](TrackOp<bool> Opers::*op) {
        // op is captured by copy because it is a parameter that ends with the outer call, while
        // opers outlives the handlers. Text other than exactly true or false leaves the default
        // alone.
        return [&opers, op](const QString& text) {
            if (text == "true" || text == "false") {
                (opers.*op).setDefaultValue(text == "true", false);
            }
        };
    };
    const auto fileFlag = [&opers](FileOp<bool> Opers::*op) {
        return [&opers, op](const QString& text) {
            if (text == "true" || text == "false") {
                (opers.*op).setDefaultValue(text == "true", false);
            }
        };
    };
    // Maps element names to handlers. A number outside its range is ignored: 8 is the highest
    // QuantValue taken, and 9 keeps the default.
    const std::map<QString, std::function<void(const QString&)>> elements {
        { "QuantValue", [&](const QString& text) {
              int v = 0;
              if (number(text, 8, &v)) {
                  opers.quantValue.setDefaultValue(QuantValue(v), false);
              }
          } },
        { "VoiceCount", [&](const QString& text) {
              int v = 0;
              if (number(text, 3, &v)) {
                  opers.maxVoiceCount.setDefaultValue(VoiceCount(v), false);
              }
          } },
        { "Swing", [&](const QString& text) {
              // the file numbers shuffle 1 and swing 2
              static const int swingOf[] = { 0, 2, 1 };
              int v = 0;
              if (number(text, 2, &v)) {
                  opers.swing.setDefaultValue(Swing(swingOf[v]), false);
              }
          } },
        { "Duplets", flag(&Opers::search2plets) },
        { "Triplets", flag(&Opers::search3plets) },
        { "Quadruplets", flag(&Opers::search4plets) },
        { "Quintuplets", flag(&Opers::search5plets) },
        { "Septuplets", flag(&Opers::search7plets) },
        { "Nonuplets", flag(&Opers::search9plets) },
        { "HumanPerformance", fileFlag(&Opers::isHumanPerformance) },
        { "MeasureCount2xLess", fileFlag(&Opers::measureCount2xLess) },
        { "RecognizePickupBar", fileFlag(&Opers::searchPickupMeasure) },
        { "SplitStaff", flag(&Opers::doStaffSplit) },
        { "ClefChanges", flag(&Opers::changeClef) },
        { "SimplifyDurations", flag(&Opers::simplifyDurations) },
        { "ShowStaccato", flag(&Opers::showStaccato) },
        { "DottedNotes", flag(&Opers::useDots) },
    };

    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        // Names are matched at any depth and unknown elements are skipped, so the nesting of the
        // file does not matter.
        const auto it = elements.find(xml.name().toString());
        if (it == elements.end()) {
            continue;
        }
        // The value has to follow its start tag directly; an empty element changes nothing.
        if (xml.readNext() == QXmlStreamReader::Characters) {
            it->second(xml.text().toString());
        }
    }
}

}  // namespace

void Data::addNewMidiFile(const QString& fileName)
{
    // A file opened again keeps the options already chosen for it.
    if (hasMidiFile(fileName)) {
        return;
    }
    FileData data;
    if (!_operationsFile.isEmpty()) {
        readOperationsFile(_operationsFile, data.trackOpers);
    }
    _midiFiles.emplace(fileName, std::move(data));
}

// Creates a record if the name has none, but without the operations file's defaults.
// addNewMidiFile therefore has to come first, as it does nothing for a name already held.
void Data::setMidiFileData(const QString& fileName, const MidiFile& midiFile)
{
    _midiFiles[fileName].midiFile = midiFile;
}

// The current name is left unchanged, so data() returns null after the current file is excluded.
void Data::excludeMidiFile(const QString& fileName)
{
    _midiFiles.erase(fileName);
}

// The path is read when a file is added; records already held keep their values.
void Data::setOperationsFile(const QString& fileName)
{
    if (QFileInfo(fileName).isFile()) {
        _operationsFile = fileName;
    }
}

// The old name is copied before the new one is set; the store must outlive this object.
CurrentFileSaver::CurrentFileSaver(Data& store, const QString& fileName)
    : _store(store), _savedFile(store.currentMidiFile())
{
    _store.setCurrentMidiFile(fileName);
}

// Runs on every way out of the scope, exceptions included, and nested savers unwind in reverse
// order.
CurrentFileSaver::~CurrentFileSaver()
{
    _store.setCurrentMidiFile(_savedFile);
}

}  // namespace MidiOperations
}  // namespace Cv
