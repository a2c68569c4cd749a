/*
 * Holds the data of one instrument: names, transposition, clefs, pitch ranges, drumset, string
 * data and MIDI channels. The channels are owned through raw pointers and the drumset through a
 * smart pointer, so copying duplicates both and no two instruments share them. Instruments are
 * built from an id, from another instrument or from a template, and then adjusted through the
 * setters. The drumset setters keep the drumset and its use flag in step.
 */
#include "instrument.h"

#include "channel.h"
#include "drumset.h"
#include "instrumenttemplate.h"

namespace Cv {

Instrument::Instrument(const QString& id)
    : _instrumentId(id)
{
}

Instrument::Instrument(const Instrument& i)
    : _instrumentId(i._instrumentId), _longNames(i._longNames), _shortNames(i._shortNames),
      _trackName(i._trackName), _transpose(i._transpose), _clefType(i._clefType),
      _minPitchA(i._minPitchA), _maxPitchA(i._maxPitchA), _minPitchP(i._minPitchP), _maxPitchP(i._maxPitchP),
      _useDrumset(i._useDrumset), _drumset(i._drumset ? new Drumset(*i._drumset) : nullptr),
      _stringData(i._stringData), _singleNoteDynamics(i._singleNoteDynamics)
{
    // Each channel is duplicated, because every instrument deletes its own channels; sharing the
    // pointers would delete them twice.
    for (const Channel* c : i._channel) {
        _channel.append(new Channel(*c));
    }
}

// All copying that allocates channels or a drumset happens in the temporary, before this object is
// touched. The drumset and channels are then taken over from it, and the temporary is left with
// the emptied channel list to destroy.
Instrument& Instrument::operator=(const Instrument& i)
{
    if (this != &i) {
        Instrument copy(i);
        clearChannels();
        _instrumentId = copy._instrumentId;
        _longNames = copy._longNames;
        _shortNames = copy._shortNames;
        _trackName = copy._trackName;
        _transpose = copy._transpose;
        _clefType = copy._clefType;
        _minPitchA = copy._minPitchA;
        _maxPitchA = copy._maxPitchA;
        _minPitchP = copy._minPitchP;
        _maxPitchP = copy._maxPitchP;
        _useDrumset = copy._useDrumset;
        _drumset = std::move(copy._drumset);
        _stringData = copy._stringData;
        _singleNoteDynamics = copy._singleNoteDynamics;
        _channel.swap(copy._channel);
    }
    return *this;
}

Instrument::~Instrument()
{
    clearChannels();
}

void Instrument::clearChannels()
{
    qDeleteAll(_channel);
    _channel.clear();
}

// Channels are compared by value and in order, so the same channels in a different order make the
// instruments unequal. The size check comes first so that the loop can index both lists.
bool Instrument::operator==(const Instrument& i) const
{
    if (_channel.size() != i._channel.size()) {
        return false;
    }
    for (int k = 0; k < _channel.size(); ++k) {
        if (*_channel[k] != *i._channel[k]) {
            return false;
        }
    }
    return _instrumentId == i._instrumentId && _longNames == i._longNames && _shortNames == i._shortNames
           && _trackName == i._trackName && _transpose == i._transpose && _clefType == i._clefType
           && _minPitchA == i._minPitchA && _maxPitchA == i._maxPitchA && _minPitchP == i._minPitchP
           && _maxPitchP == i._maxPitchP && _useDrumset == i._useDrumset && _stringData == i._stringData
           && _singleNoteDynamics == i._singleNoteDynamics;
}

// A looser test than operator==: the id, clefs, pitch ranges and channels are left out. Two
// instruments that differ only in a channel's volume are unequal, yet not different by this test.
bool Instrument::isDifferentInstrument(const Instrument& i) const
{
    return _longNames != i._longNames || _shortNames != i._shortNames || _trackName != i._trackName
           || _transpose != i._transpose || _useDrumset != i._useDrumset || _stringData != i._stringData
           || _singleNoteDynamics != i._singleNoteDynamics;
}

Instrument Instrument::fromTemplate(const InstrumentTemplate* t)
{
    Instrument instr(t->id);
    instr.setAmateurPitchRange(t->minPitchA, t->maxPitchA);
    instr.setProfessionalPitchRange(t->minPitchP, t->maxPitchP);
    instr._longNames = t->longNames;
    instr._shortNames = t->shortNames;
    instr._trackName = t->trackName;
    instr._transpose = t->transpose;
    // The second bound keeps the index below MAX_STAVES even when the template claims more staves.
    for (int i = 0; i < t->staffCount && i < InstrumentTemplate::MAX_STAVES; ++i) {
        instr.setClefType(i, t->clefTypes[i]);
    }
    if (t->useDrumset) {
        // The template's own drumset takes precedence over the general one. setDrumset stores a
        // copy, so the template keeps its own.
        instr.setDrumset(t->drumset ? t->drumset.get() : smDrumset);
    }
    instr._stringData = t->stringData;
    instr._singleNoteDynamics = t->singleNoteDynamics;
    for (const Channel& c : t->channel) {
        // The instrument takes ownership of the new channel and deletes it in clearChannels.
        instr.appendChannel(new Channel(c));
    }
    return instr;
}

// Replaces the whole list by a single name at position 0; an empty string leaves the instrument
// without a long name.
void Instrument::setLongName(const QString& s)
{
    _longNames.clear();
    if (!s.isEmpty()) {
        _longNames.append(StaffName(s, 0));
    }
}

void Instrument::setShortName(const QString& s)
{
    _shortNames.clear();
    if (!s.isEmpty()) {
        _shortNames.append(StaffName(s, 0));
    }
}

// A staff beyond the list gets the first staff's clefs. With two entries, staff 5 answers with
// entry 0; with none, the result is a default ClefTypeList.
ClefTypeList Instrument::clefType(int staffIdx) const
{
    if (staffIdx >= 0 && staffIdx < _clefType.size()) {
        return _clefType[staffIdx];
    }
    return _clefType.isEmpty() ? ClefTypeList() : _clefType.front();
}

void Instrument::setClefType(int staffIdx, const ClefTypeList& c)
{
    if (staffIdx < 0) {
        return;
    }
    // Fills the gap up to the index with default entries. Setting staff 2 on an empty list creates
    // entries 0 and 1 as defaults and then stores the clefs in entry 2.
    while (_clefType.size() <= staffIdx) {
        _clefType.append(ClefTypeList());
    }
    _clefType[staffIdx] = c;
}

// The bounds are kept as signed char, which holds the MIDI pitches 0 to 127; larger numbers do not
// survive the cast.
void Instrument::setAmateurPitchRange(int a, int b)
{
    _minPitchA = static_cast<signed char>(a);
    _maxPitchA = static_cast<signed char>(b);
}

void Instrument::setProfessionalPitchRange(int a, int b)
{
    _minPitchP = static_cast<signed char>(a);
    _maxPitchP = static_cast<signed char>(b);
}

// Turning the flag on makes sure that a drumset exists, copied from the general one if that is
// loaded and empty otherwise. Turning it off keeps the drumset, so turning it on again brings back
// the same one.
void Instrument::setUseDrumset(bool v)
{
    _useDrumset = v;
    if (v && !_drumset) {
        _drumset.reset(new Drumset(smDrumset ? *smDrumset : Drumset()));
    }
}

void Instrument::setDrumset(const Drumset* ds)
{
    if (ds) {
        // The copy is made before reset deletes the old drumset, so passing the instrument's own
        // drumset works too.
        _drumset.reset(new Drumset(*ds));
        _useDrumset = true;
    } else {
        _drumset.reset();
        _useDrumset = false;
    }
}

// Returns the first match, or -1 if there is none. A channel without a name also answers to
// "normal", so looking up the default name finds it.
int Instrument::channelIdx(const QString& name) const
{
    for (int i = 0; i < _channel.size(); ++i) {
        const QString& n = _channel[i]->name();
        if (n == name || (n.isEmpty() && name == QLatin1String(Channel::DEFAULT_NAME))) {
            return i;
        }
    }
    return -1;
}

void Instrument::switchExpressive(MasterScore*, Synthesizer*, bool, bool)
{
}

}  // namespace Cv
