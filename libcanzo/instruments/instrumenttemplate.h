#ifndef CV_INSTRUMENTTEMPLATE_H
#define CV_INSTRUMENTTEMPLATE_H

#include <memory>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

#include "marks/bracketitem.h"
#include "channel.h"
#include "signatures/cleftypelist.h"
#include "instrument.h"
#include "instrumentfamily.h"
#include "instrumentgenre.h"
#include "instrumentgroup.h"
#include "core/interval.h"
#include "playback/midiarticulation.h"
#include "playback/namedeventlist.h"
#include "stringdata.h"

namespace Cv {

class Drumset;
class StaffType;
class XmlReader;
class XmlWriter;

// One entry of the instrument list: what a new part of that instrument gets.
class InstrumentTemplate
{
public:
    static constexpr int MAX_STAVES = 4;
    static constexpr int MAX_BRACKETS = 3;

    // One five-line staff, no name, no channels.
    InstrumentTemplate();
    InstrumentTemplate(const InstrumentTemplate&);
    InstrumentTemplate& operator=(const InstrumentTemplate&) = delete;
    ~InstrumentTemplate();

    void read(XmlReader&);
    // An "Instrument" element that read gives back.
    void write(XmlWriter&) const;
    // The clefs of staff idx; beyond the staves those of the first.
    ClefTypeList clefType(int idx) const;
    bool genreMember(const QString& genre) const { return genres.contains(genre); }

    QString id;
    QString trackName;
    StaffNameList longNames;
    StaffNameList shortNames;
    QString musicXMLid;
    QString family;
    QStringList genres;

    int staffCount = 1;
    ClefTypeList clefTypes[MAX_STAVES];
    int staffLines[MAX_STAVES];
    bool smallStaff[MAX_STAVES];
    BracketType bracket[MAX_BRACKETS];
    int bracketSpan[MAX_BRACKETS];
    int barlineSpan[MAX_STAVES];
    // Null when the staves keep the standard type.
    const StaffType* staffTypePreset = nullptr;

    int minPitchA = 0;
    int maxPitchA = 127;
    int minPitchP = 0;
    int maxPitchP = 127;
    Interval transpose;
    bool useDrumset = false;
    std::unique_ptr<Drumset> drumset;
    StringData stringData;
    bool singleNoteDynamics = true;
    // a vector: channels copy but do not assign
    std::vector<Channel> channel;
    std::vector<NamedEventList> midiActions;
    std::vector<MidiArticulation> articulation;

private:
    void readStaffIndexed(XmlReader&, int* values, int count);
};

// Reads the instrument list at path into the known templates (replacing one
// of the same id); false when the file cannot be read.
bool loadInstrumentTemplates(const QString& path);
// Reads an instrument list from memory.
bool loadInstrumentTemplates(XmlReader&);
// Empties the templates, groups, genres, families and articulations.
void clearInstrumentTemplates();
// The template of that id, or null.
InstrumentTemplate* searchTemplate(const QString& id);
// The first template of that MusicXML sound id, or null.
InstrumentTemplate* searchTemplateForMusicXmlId(const QString& mxmlId);
// The first template whose track name or a long name is one of names, or null.
InstrumentTemplate* searchTemplateForInstrNameList(const QList<QString>& names);
// The first template with a channel playing program and whose drum-set use
// is useDrumKit, or null.
InstrumentTemplate* searchTemplateForMidiProgram(int program, bool useDrumKit = false);
// Every known template in reading order.
const QList<InstrumentTemplate*>& instrumentTemplates();
// The groups, genres and families of the lists read, in file order.
const QList<InstrumentGroup*>& instrumentGroups();
const QList<InstrumentGenre*>& instrumentGenres();
const QList<InstrumentFamily*>& instrumentFamilies();
// The lists' own "Articulation" entries, one per name.
const QList<MidiArticulation>& instrumentArticulations();

}  // namespace Cv

#endif
