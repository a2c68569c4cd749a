#ifndef CV_INSTRUMENT_H
#define CV_INSTRUMENT_H

#include <map>
#include <memory>
#include <vector>

#include <QList>
#include <QString>

#include "signatures/cleftypelist.h"
#include "core/interval.h"
#include "playback/midiarticulation.h"
#include "playback/namedeventlist.h"
#include "stringdata.h"

namespace Cv {

class Channel;
class Drumset;
class InstrumentTemplate;
class MasterScore;
class Part;
class Synthesizer;
class XmlReader;
class XmlWriter;

// A staff name of an instrument and the staff it stands at within the part.
struct StaffName {
    QString name;
    int pos = 0;

    StaffName() = default;
    StaffName(const QString& s, int p = 0) : name(s), pos(p) {}
    bool operator==(const StaffName& n) const { return name == n.name && pos == n.pos; }
    bool operator!=(const StaffName& n) const { return !(*this == n); }
};

using StaffNameList = QList<StaffName>;

// What plays a part from some tick on: names, transposition, clefs, ranges,
// drum set or strings, and the MIDI channels. Copies are deep.
class Instrument
{
public:
    explicit Instrument(const QString& id = QString());
    Instrument(const Instrument&);
    Instrument& operator=(const Instrument&);
    ~Instrument();

    bool operator==(const Instrument&) const;
    bool operator!=(const Instrument& i) const { return !(*this == i); }
    // Different names, track name, transposition, drum-set use, strings or
    // single-note-dynamics flag.
    bool isDifferentInstrument(const Instrument&) const;

    // The template's articulations, or the lists' when it has none.
    static Instrument fromTemplate(const InstrumentTemplate*);

    // file form: one "Instrument" element
    void write(XmlWriter&, const Part*) const;
    void read(XmlReader&, Part*);
    // One child of an "Instrument" element; false when not recognised. The
    // first "Drum" empties the drum set and sets *customDrumset.
    bool readProperties(XmlReader&, Part*, bool* customDrumset);

    const QString& instrumentId() const { return _instrumentId; }
    void setInstrumentId(const QString& s) { _instrumentId = s; }
    // For files that name no instrument: the id of the template whose track
    // name or long name is this instrument's, else of the first template of
    // a pitched instrument playing the first channel's program; empty when
    // none fits.
    QString recognizeInstrumentId() const;
    // The program of the first channel of the instrument id's template; 0
    // without one.
    int recognizeMidiProgram() const;
    // Appends the default channel: "normal", the program of the instrument
    // id's template, bank 128 for a drum set.
    void giveDefaultChannel();
    // The single-note-dynamics flag of the instrument id's template; kept
    // without one.
    void setSingleNoteDynamicsFromTemplate();

    const StaffNameList& longNames() const { return _longNames; }
    const StaffNameList& shortNames() const { return _shortNames; }
    void setLongNames(const StaffNameList& l) { _longNames = l; }
    void setShortNames(const StaffNameList& l) { _shortNames = l; }
    // An empty name removes the names.
    void setLongName(const QString&);
    void setShortName(const QString&);
    const QString& trackName() const { return _trackName; }
    void setTrackName(const QString& s) { _trackName = s; }

    // Written to sounding pitch: a B-flat clarinet has (-1, -2).
    const Interval& transpose() const { return _transpose; }
    void setTranspose(const Interval& v) { _transpose = v; }

    // The clefs of a staff of the part; beyond the list those of the first staff.
    ClefTypeList clefType(int staffIdx) const;
    void setClefType(int staffIdx, const ClefTypeList&);

    int minPitchA() const { return _minPitchA; }
    int maxPitchA() const { return _maxPitchA; }
    int minPitchP() const { return _minPitchP; }
    int maxPitchP() const { return _maxPitchP; }
    void setAmateurPitchRange(int a, int b);
    void setProfessionalPitchRange(int a, int b);

    bool useDrumset() const { return _useDrumset; }
    void setUseDrumset(bool v);
    Drumset* drumset() const { return _drumset.get(); }
    // Stores a copy; null removes the drum set. Sets the use flag.
    void setDrumset(const Drumset*);

    const StringData* stringData() const { return &_stringData; }
    void setStringData(const StringData& d) { _stringData = d; }

    bool singleNoteDynamics() const { return _singleNoteDynamics; }
    void setSingleNoteDynamics(bool v) { _singleNoteDynamics = v; }

    // The instrument owns its channels.
    const QList<Channel*>& channel() const { return _channel; }
    Channel* channel(int idx) const { return _channel.value(idx); }
    void appendChannel(Channel* c) { _channel.append(c); }
    // Takes c out of the list and deletes it; nothing when it is not there.
    void removeChannel(Channel* c);
    void clearChannels();
    // Index of the channel of that name; -1 when none.
    int channelIdx(const QString& name) const;

    // The channel that plays channel idx: the playback channel of its entry
    // in ms's MIDI mapping; null without one.
    Channel* playbackChannel(int idx, const MasterScore* ms) const;

    // named MIDI actions of the instrument itself
    const std::vector<NamedEventList>& midiActions() const { return _midiActions; }
    std::vector<NamedEventList>& midiActions() { return _midiActions; }
    // The action of that name of channel channelIdx, else the instrument's
    // own one; null when neither has it.
    const NamedEventList* midiAction(const QString& name, int channelIdx) const;

    // how the instrument plays articulations
    const std::vector<MidiArticulation>& articulation() const { return _articulation; }
    std::vector<MidiArticulation>& articulation() { return _articulation; }
    // The velocity factor of the articulation of that name; 1.0 without one.
    double getVelocityMultiplier(const QString& name) const;
    // Without articulations of its own the instrument plays those of the
    // instrument lists (instrumentArticulations); else it keeps its own.
    void takeListArticulations();
    // Writes the gate time (per cent) of the articulation of that name into
    // gateTime; unchanged without one. The channel is not consulted.
    void updateGateTime(int* gateTime, int channelIdx, const QString& name) const;

    // Switches every channel, and its playback channel of the master score's
    // mapping, to the expressive or the plain sound of its patch on the
    // synthesizer; a channel whose font has no such sound keeps its patch,
    // one whose bank the user chose switches only when forced.
    void switchExpressive(MasterScore*, Synthesizer*, bool expressive, bool force = false);

private:
    QString _instrumentId;
    StaffNameList _longNames;
    StaffNameList _shortNames;
    QString _trackName;
    Interval _transpose;
    QList<ClefTypeList> _clefType;
    signed char _minPitchA = 0;
    signed char _maxPitchA = 127;
    signed char _minPitchP = 0;
    signed char _maxPitchP = 127;
    bool _useDrumset = false;
    std::unique_ptr<Drumset> _drumset;
    StringData _stringData;
    bool _singleNoteDynamics = true;
    QList<Channel*> _channel;
    std::vector<NamedEventList> _midiActions;
    std::vector<MidiArticulation> _articulation;
};

// The instruments of a part keyed by integer tick; the first is the main one.
using InstrumentList = std::map<int, Instrument*>;

}  // namespace Cv

#endif
