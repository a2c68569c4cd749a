/*
 * Holds what describes a part's instrument: names, pitch ranges, clefs, transposition, drums,
 * strings and channels. An Instrument owns its channels and its Drumset through pointers, so
 * copying and assigning duplicate them and copies do not share them. It is filled either from an
 * InstrumentTemplate by fromTemplate() or from a file by read(), which passes the child elements
 * to readProperties(); write() produces the matching form. Lookups answer with null, -1 or a
 * neutral value when nothing fits. The shared smDrumset is the starting point for drums and is
 * only copied here, never edited.
 */
#include "instrument.h"

#include <algorithm>

#include "channel.h"
#include "drumset.h"
#include "instrumenttemplate.h"
#include "model/masterscore.h"
#include "midipatch.h"
#include "playback/synthesizer.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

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
      _stringData(i._stringData), _singleNoteDynamics(i._singleNoteDynamics), _midiActions(i._midiActions),
      _articulation(i._articulation)
{
    for (const Channel* c : i._channel) {
        _channel.append(new Channel(*c));
    }
}

// The copy is built completely before anything of this object is dropped. Its channels are then
// swapped in, which leaves it an empty list, so its destructor deletes none of the channels now
// owned here.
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
        _midiActions = std::move(copy._midiActions);
        _articulation = std::move(copy._articulation);
    }
    return *this;
}

Instrument::~Instrument()
{
    clearChannels();
}

// Deletes the channel only when it is in the list, so a pointer belonging to another instrument is
// left alone.
void Instrument::removeChannel(Channel* c)
{
    if (_channel.removeOne(c)) {
        delete c;
    }
}

void Instrument::clearChannels()
{
    qDeleteAll(_channel);
    // qDeleteAll() frees the objects but leaves their pointers in the list, where a later access
    // or a second clearing would use them.
    _channel.clear();
}

bool Instrument::operator==(const Instrument& i) const
{
    if (_channel.size() != i._channel.size()) {
        return false;
    }
    for (int k = 0; k < _channel.size(); ++k) {
        // Compares the channels themselves, as equal channels of two instruments have different
        // addresses. The same channels in another order count as different.
        if (*_channel[k] != *i._channel[k]) {
            return false;
        }
    }
    return _instrumentId == i._instrumentId && _longNames == i._longNames && _shortNames == i._shortNames
           && _trackName == i._trackName && _transpose == i._transpose && _clefType == i._clefType
           && _minPitchA == i._minPitchA && _maxPitchA == i._maxPitchA && _minPitchP == i._minPitchP
           && _maxPitchP == i._maxPitchP && _useDrumset == i._useDrumset && _stringData == i._stringData
           && _singleNoteDynamics == i._singleNoteDynamics && _midiActions == i._midiActions
           && _articulation == i._articulation;
}

// Looks at fewer fields than operator==: a change of id, clefs, pitch ranges or channels alone
// does not make the instrument different here.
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
    for (int i = 0; i < t->staffCount && i < InstrumentTemplate::MAX_STAVES; ++i) {
        instr.setClefType(i, t->clefTypes[i]);
    }
    if (t->useDrumset) {
        instr.setDrumset(t->drumset ? t->drumset.get() : smDrumset);
    }
    instr._stringData = t->stringData;
    instr._singleNoteDynamics = t->singleNoteDynamics;
    for (const Channel& c : t->channel) {
        instr.appendChannel(new Channel(c));
    }
    instr._midiActions = t->midiActions;
    if (t->articulation.empty()) {
        instr.takeListArticulations();
    } else {
        instr._articulation = t->articulation;
    }
    return instr;
}

// Names are tried on all templates before any program number, so a name found late in the list
// beats a program found early. Within each pass the first hit in list order wins, and the answer
// is an empty string when neither pass finds one.
QString Instrument::recognizeInstrumentId() const
{
    const QString longName = _longNames.isEmpty() ? QString() : _longNames.front().name;
    const auto sameName = [](const QString& a, const QString& b) {
        return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
    };
    for (const InstrumentTemplate* t : instrumentTemplates()) {
        if (sameName(_trackName, t->trackName)
            || (!t->longNames.isEmpty() && sameName(longName, t->longNames.front().name))) {
            return t->id;
        }
    }
    const Channel* c = _channel.value(0);
    if (!c || c->program() < 0 || _useDrumset) {
        return QString();
    }
    for (const InstrumentTemplate* t : instrumentTemplates()) {
        if (!t->useDrumset && !t->channel.empty() && t->channel.front().program() == c->program()) {
            return t->id;
        }
    }
    return QString();
}

int Instrument::recognizeMidiProgram() const
{
    const InstrumentTemplate* t = searchTemplate(_instrumentId);
    return t && !t->channel.empty() ? std::max(t->channel.front().program(), 0) : 0;
}

void Instrument::setSingleNoteDynamicsFromTemplate()
{
    if (const InstrumentTemplate* t = searchTemplate(_instrumentId)) {
        _singleNoteDynamics = t->singleNoteDynamics;
    }
}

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

// Staves beyond the list take the first entry: with one entry stored, staff 2 gets the same clefs
// as staff 0. An empty list gives a default pair.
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
    // The gap is filled with default pairs: setting staff 2 in an empty list also creates entries
    // 0 and 1, and clefType() then returns those instead of falling back to the first.
    while (_clefType.size() <= staffIdx) {
        _clefType.append(ClefTypeList());
    }
    _clefType[staffIdx] = c;
}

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

// Switching off keeps the Drumset, so switching on again brings back the edited drums. A copy of
// the standard set is made only when none is held, or an empty set if initDrumset() has not run
// yet.
void Instrument::setUseDrumset(bool v)
{
    _useDrumset = v;
    if (v && !_drumset) {
        _drumset.reset(new Drumset(smDrumset ? *smDrumset : Drumset()));
    }
}

// Stores a copy, made before the old set is freed, so ds may even point to the set already held
// here. Null drops the set and turns drums off.
void Instrument::setDrumset(const Drumset* ds)
{
    if (ds) {
        _drumset.reset(new Drumset(*ds));
        _useDrumset = true;
    } else {
        _drumset.reset();
        _useDrumset = false;
    }
}

// An unnamed channel answers to DEFAULT_NAME as well as to the empty name. The first match counts.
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

Channel* Instrument::playbackChannel(int idx, const MasterScore* ms) const
{
    const Channel* c = channel(idx);
    if (!c || !ms) {
        return nullptr;
    }
    const int m = c->channel();
    // The channel's number is an index into the mapping of this score; one that is negative or too
    // large must not reach the access below.
    if (m < 0 || m >= int(ms->midiMapping().size())) {
        return nullptr;
    }
    return ms->midiMapping()[size_t(m)].playbackChannel();
}

// An action of the channel takes precedence over one of the same name for the whole instrument. A
// missing channel is no error: the search goes straight to the instrument's list.
const NamedEventList* Instrument::midiAction(const QString& name, int channelIdx) const
{
    if (const Channel* c = channel(channelIdx)) {
        for (const NamedEventList& l : c->midiActions()) {
            if (l.name == name) {
                return &l;
            }
        }
    }
    for (const NamedEventList& l : _midiActions) {
        if (l.name == name) {
            return &l;
        }
    }
    return nullptr;
}

// Stored velocities are percentages, so 120 gives 1.2. A name that is not listed gives 1.0, which
// leaves a velocity unchanged.
double Instrument::getVelocityMultiplier(const QString& name) const
{
    for (const MidiArticulation& a : _articulation) {
        if (a.name == name) {
            return double(a.velocity) / 100.0;
        }
    }
    return 1.0;
}

void Instrument::takeListArticulations()
{
    if (_articulation.empty()) {
        const QList<MidiArticulation>& list = instrumentArticulations();
        _articulation.assign(list.begin(), list.end());
    }
}

// With no articulation of that name the gate time is left alone, so the caller has to set it
// beforehand.
void Instrument::updateGateTime(int* gateTime, int, const QString& name) const
{
    for (const MidiArticulation& a : _articulation) {
        if (a.name == name) {
            *gateTime = a.gateTime;
            return;
        }
    }
}

namespace {

// A SoundFont's expressive sound of a preset is the preset of the same font
// named like it followed by "Expressive": "Flute" and "Flute Expressive".
const QString expressiveWord = QStringLiteral(" expressive");

// simplified() reduces runs of blanks to one, so the leading space of the word matches however the
// font spaces the name. "Flute Expressive" has 16 characters; taking off 11 leaves "Flute".
QString patchStem(const MidiPatch* p, bool* expressive)
{
    const QString n = p->name.simplified();
    *expressive = n.endsWith(expressiveWord, Qt::CaseInsensitive) && n.size() > expressiveWord.size();
    return *expressive ? n.left(n.size() - expressiveWord.size()) : n;
}

// The patch of the channel's synthesizer, bank and program, and its
// counterpart of the kind asked for; null when the channel already has that
// kind or its font has no counterpart.
const MidiPatch* expressivePartner(const std::list<MidiPatch*>& patches, const Channel* c, bool expressive)
{
    const MidiPatch* current = nullptr;
    for (const MidiPatch* p : patches) {
        if (p->synti == c->synti() && p->bank == c->bank() && p->prog == c->program()) {
            current = p;
            break;
        }
    }
    if (!current) {
        return nullptr;
    }
    bool currentExpressive = false;
    const QString stem = patchStem(current, &currentExpressive);
    if (currentExpressive == expressive) {
        return nullptr;
    }
    const MidiPatch* found = nullptr;
    for (const MidiPatch* p : patches) {
        // A partner has to come from the same synthesizer and font and agree in the drum flag, so
        // a like-named preset of another font is not taken.
        if (p == current || p->synti != current->synti || p->sfid != current->sfid || p->drum != current->drum) {
            continue;
        }
        bool kind = false;
        const QString pStem = patchStem(p, &kind);
        if (kind != expressive || pStem.compare(stem, Qt::CaseInsensitive) != 0) {
            continue;
        }
        // the same program first, as a font lays its pairs out
        if (p->prog == current->prog) {
            return p;
        }
        // Only the first candidate with another program is remembered; the loop goes on, because a
        // later one with the same program is preferred.
        if (!found) {
            found = p;
        }
    }
    return found;
}

}  // namespace

void Instrument::switchExpressive(MasterScore* ms, Synthesizer* synth, bool expressive, bool force)
{
    if (!synth) {
        return;
    }
    const std::list<MidiPatch*>& patches = synth->getPatchInfo();
    for (int i = 0; i < _channel.size(); ++i) {
        Channel* c = _channel[i];
        if (c->userBankController() && !force) {
            continue;
        }
        const MidiPatch* to = expressivePartner(patches, c, expressive);
        if (!to) {
            continue;
        }
        c->setBank(to->bank);
        c->setProgram(to->prog);
        // The mapping may hold a separate channel for playback, which would otherwise keep the old
        // bank and program. There is none when ms is null or the index does not fit.
        if (Channel* pc = playbackChannel(i, ms)) {
            pc->setBank(to->bank);
            pc->setProgram(to->prog);
        }
    }
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

namespace {

void writeNames(XmlWriter& xml, const char* tag, const StaffNameList& names)
{
    for (const StaffName& n : names) {
        const QString t = n.pos ? QString("%1 pos=\"%2\"").arg(tag).arg(n.pos) : QString(tag);
        xml.tag(t, n.name);
    }
}

// "min-max"
bool readRange(XmlReader& e, int* lo, int* hi)
{
    // Exactly two parts are accepted, so a negative number fails: "-5-60" splits into "", "5" and
    // "60". The outputs then stay untouched, though the element has been consumed.
    const QStringList r = e.readElementText().split(QLatin1Char('-'));
    if (r.size() != 2) {
        return false;
    }
    *lo = r[0].toInt();
    *hi = r[1].toInt();
    return true;
}

}  // namespace

void Instrument::write(XmlWriter& xml, const Part* part) const
{
    if (_instrumentId.isEmpty()) {
        xml.stag("Instrument");
    } else {
        xml.stag(QString("Instrument id=\"%1\"").arg(XmlWriter::xmlString(_instrumentId)));
    }
    writeNames(xml, "longName", _longNames);
    writeNames(xml, "shortName", _shortNames);
    if (!_trackName.isEmpty()) {
        xml.tag("trackName", _trackName);
    }
    if (_minPitchA != 0 || _maxPitchA != 127) {
        xml.tag("aPitchRange", QString("%1-%2").arg(int(_minPitchA)).arg(int(_maxPitchA)));
    }
    if (_minPitchP != 0 || _maxPitchP != 127) {
        xml.tag("pPitchRange", QString("%1-%2").arg(int(_minPitchP)).arg(int(_maxPitchP)));
    }
    xml.tag("transposeDiatonic", int(_transpose.diatonic), 0);
    xml.tag("transposeChromatic", int(_transpose.chromatic), 0);
    // every entry: beyond the list a staff takes the first one
    for (int i = 0; i < _clefType.size(); ++i) {
        const ClefTypeList& ct = _clefType[i];
        // Staves are counted from 1 in the file and the first carries no attribute, so index 1
        // becomes staff="2". The reader subtracts the 1 again.
        const QString staffAttr = i ? QString(" staff=\"%1\"").arg(i + 1) : QString();
        xml.tag("clef" + staffAttr, QString(ClefInfo::tag(ct.concertClef)));
        // Written after "clef", because reading that element replaces both clefs of the staff.
        if (ct.transposingClef != ct.concertClef) {
            xml.tag("transposingClef" + staffAttr, QString(ClefInfo::tag(ct.transposingClef)));
        }
    }
    if (_useDrumset) {
        xml.tag("useDrumset", true);
        // the standard set is what a reader assumes when no drum is given
        if (_drumset && (!smDrumset || *_drumset != *smDrumset)) {
            _drumset->save(xml);
        }
    }
    if (_stringData.strings() > 0 || _stringData.frets() > 0) {
        _stringData.write(xml);
    }
    xml.tag("singleNoteDynamics", _singleNoteDynamics, true);
    for (const NamedEventList& a : _midiActions) {
        a.write(xml);
    }
    for (const MidiArticulation& a : _articulation) {
        a.write(xml);
    }
    for (const Channel* c : _channel) {
        c->write(xml, part);
    }
    xml.etag();
}

// Expects the reader to stand on the instrument's element. customDrumset lives for this one call,
// so a later read clears the drums afresh at its first "Drum".
void Instrument::read(XmlReader& e, Part* part)
{
    bool customDrumset = false;
    clearChannels();
    _midiActions.clear();
    _articulation.clear();
    _instrumentId = e.attribute("id");
    while (e.readNextStartElement()) {
        if (!readProperties(e, part, &customDrumset)) {
            e.unknown();
        }
    }
}

// Takes the program from the template of the current id, so the id has to be set before. It
// appends without looking at existing channels, so the caller decides whether one is needed.
void Instrument::giveDefaultChannel()
{
    Channel* c = new Channel;
    c->setName(Channel::DEFAULT_NAME);
    c->setProgram(recognizeMidiProgram());
    if (useDrumset()) {
        c->setBank(128);
    }
    _channel.append(c);
}

bool Instrument::readProperties(XmlReader& e, Part* part, bool* customDrumset)
{
    const QStringRef tag(e.name());
    if (tag == "longName" || tag == "shortName") {
        const int pos = e.intAttribute("pos", 0);
        (tag == "longName" ? _longNames : _shortNames).append(StaffName(e.readElementText(), pos));
    } else if (tag == "trackName") {
        _trackName = e.readElementText();
    } else if (tag == "instrumentId") {
        _instrumentId = e.readElementText();
    } else if (tag == "aPitchRange" || tag == "pPitchRange") {
        int lo = 0;
        int hi = 0;
        if (readRange(e, &lo, &hi)) {
            if (tag == "aPitchRange") {
                setAmateurPitchRange(lo, hi);
            } else {
                setProfessionalPitchRange(lo, hi);
            }
        }
    } else if (tag == "transposeDiatonic" || tag == "transposeChromatic") {
        // steps or semitones an interval holds; a larger one would wrap
        const bool diatonic = tag == "transposeDiatonic";
        const int v = e.readInt();
        if (e.inBounds(diatonic ? "Instrument transposeDiatonic" : "Instrument transposeChromatic", v, -127, 127)) {
            (diatonic ? _transpose.diatonic : _transpose.chromatic) = static_cast<signed char>(v);
        }
    } else if (tag == "clef" || tag == "transposingClef") {
        const int idx = e.intAttribute("staff", 1) - 1;
        const ClefType ct = ClefInfo::tag2type(e.readElementText());
        // a part has few staves; a wild index would only grow the list
        if (idx >= 0 && idx < 64 && ct != ClefType::INVALID) {
            // The present pair is taken up first so that a "transposingClef" changes only its half
            // and keeps the concert clef read before.
            ClefTypeList l = idx < _clefType.size() ? _clefType[idx] : ClefTypeList();
            if (tag == "clef") {
                l = ClefTypeList(ct);
            } else {
                l.transposingClef = ct;
            }
            setClefType(idx, l);
        }
    } else if (tag == "useDrumset") {
        setUseDrumset(e.readBool());
    } else if (tag == "Drum") {
        // "Drum" may come before or without "useDrumset", so the set may still have to be made.
        // Starting from the standard set supplies the lines, voices and stems that clear() keeps.
        if (!_drumset) {
            _drumset.reset(new Drumset(smDrumset ? *smDrumset : Drumset()));
        }
        // Clearing happens only at the first "Drum" of this instrument; doing it at each one would
        // leave just the last drum.
        if (!*customDrumset) {
            _drumset->clear();
            *customDrumset = true;
        }
        _drumset->load(e);
    } else if (tag == "StringData") {
        _stringData.read(e);
    } else if (tag == "singleNoteDynamics") {
        _singleNoteDynamics = e.readBool();
    } else if (tag == "Channel") {
        Channel* c = new Channel;
        c->read(e, part);
        _channel.append(c);
    } else if (tag == "MidiAction") {
        NamedEventList a;
        a.read(e);
        _midiActions.push_back(a);
    } else if (tag == "Articulation") {
        MidiArticulation a;
        a.read(e);
        _articulation.push_back(a);
    } else {
        return false;
    }
    return true;
}

}  // namespace Cv
