/*
 * Manages one part of a score: its staves, and the instruments it plays, kept in a map ordered by
 * tick and owned by the part. A lookup by tick finds the instrument in force there, and inserting
 * or removing time shifts the map's keys along with the music. Sound settings live in the
 * instruments' channels, whose index leads into the master score's MIDI mapping; changes to a
 * channel therefore have to reach the mapping as well. Reading and writing cover the main
 * instrument only.
 */
#include "part.h"

#include <algorithm>

#include "instruments/channel.h"
#include "notes/chordrest.h"
#include "notes/chordrestwalk.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "masterscore.h"
#include "measure.h"
#include "score.h"
#include "staff.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {
constexpr int voicesPerStaff = 4;

// The main instrument is kept at -1.
int instrumentKey(const Fraction& tick)
{
    // Real ticks start at 0, so the key -1 keeps the main instrument first in the map.
    return tick == Fraction(-1, 1) ? -1 : tick.ticks();
}
}

Part::Part(Score* s)
    : ScoreElement(s)
{
    // The main instrument exists from the start, since most methods here use the result of
    // instrument() without a null check.
    _instruments[-1] = new Instrument;
}

Part::~Part()
{
    for (auto& i : _instruments) {
        delete i.second;
    }
}

QVariant Part::getProperty(Pid id) const
{
    switch (id) {
    case Pid::VISIBLE:
        return _show;
    case Pid::USE_DRUMSET:
        return instrument()->useDrumset();
    case Pid::PREFER_SHARP_FLAT:
        return int(_preferSharpFlat);
    default:
        return QVariant();
    }
}

bool Part::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::VISIBLE:
        _show = v.toBool();
        break;
    case Pid::USE_DRUMSET:
        instrument()->setUseDrumset(v.toBool());
        break;
    case Pid::PREFER_SHARP_FLAT:
        _preferSharpFlat = PreferSharpFlat(v.toInt());
        break;
    default:
        return false;
    }
    return true;
}

QVariant Part::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::VISIBLE:
        return true;
    case Pid::USE_DRUMSET:
        return false;
    case Pid::PREFER_SHARP_FLAT:
        return int(PreferSharpFlat::DEFAULT);
    default:
        return QVariant();
    }
}

void Part::initFromInstrTemplate(const InstrumentTemplate* t)
{
    _partName = t->trackName;
    setInstrument(Instrument::fromTemplate(t));
}

// An index out of range, such as -1, appends. Only the part's own list changes; the score's staff
// list is the caller's business.
void Part::insertStaff(Staff* staff, int idx)
{
    if (idx < 0 || idx > _staves.size()) {
        idx = _staves.size();
    }
    _staves.insert(idx, staff);
    staff->setPart(this);
}

// The staff is neither deleted nor told, so it still names this part until someone sets another.
void Part::removeStaff(Staff* staff)
{
    _staves.removeOne(staff);
}

// Tracks are numbered four to a staff across the score. A part on staves 2 and 3 covers tracks 8
// up to, but not including, 16, which holds only while its staves are neighbours in staff order.
int Part::startTrack() const
{
    return _staves.isEmpty() ? 0 : _staves.front()->idx() * voicesPerStaff;
}

int Part::endTrack() const
{
    // Without staves start and end are both 0, an empty range, so the lyric and harmony counts
    // come out as 0.
    return _staves.isEmpty() ? 0 : (_staves.back()->idx() + 1) * voicesPerStaff;
}

int Part::midiProgram() const
{
    const Channel* c = instrument()->channel(0);
    return c ? c->program() : 0;
}

int Part::lyricCount() const
{
    int n = 0;
    if (score()) {
        forAllChordRests(score(), startTrack(), endTrack(), [&n](ChordRest* cr) {
            n += int(cr->lyrics().size());
            return true;
        });
    }
    return n;
}

int Part::harmonyCount() const
{
    int n = 0;
    if (score()) {
        forAllHarmonies(score(), startTrack(), endTrack(), [&n](Element*) {
            ++n;
            return true;
        });
    }
    return n;
}

bool Part::hasPitchedStaff() const
{
    // Only the staff type at tick 0 counts here and in the two tests below; a later change of type
    // is not seen.
    return std::any_of(_staves.begin(), _staves.end(), [](const Staff* s) { return s->isPitchedStaff(Fraction(0, 1)); });
}

bool Part::hasTabStaff() const
{
    return std::any_of(_staves.begin(), _staves.end(), [](const Staff* s) { return s->isTabStaff(Fraction(0, 1)); });
}

bool Part::hasDrumStaff() const
{
    return std::any_of(_staves.begin(), _staves.end(), [](const Staff* s) { return s->isDrumStaff(Fraction(0, 1)); });
}

// The mapping entry of the main instrument's first channel, or null.
static const MidiMapping* firstChannelMapping(const Part* part)
{
    const Channel* c = part->instrument()->channel(0);
    const MasterScore* ms = part->score() ? part->score()->masterScore() : nullptr;
    // The channel's number is an index into the mapping, not a MIDI channel. It is negative while
    // the channel has no entry, and both bounds are checked before it is used.
    if (!c || !ms || c->channel() < 0 || c->channel() >= int(ms->midiMapping().size())) {
        return nullptr;
    }
    return &ms->midiMapping()[size_t(c->channel())];
}

int Part::midiPort() const
{
    const MidiMapping* mm = firstChannelMapping(this);
    return mm ? mm->port() : -1;
}

int Part::midiChannel() const
{
    const MidiMapping* mm = firstChannelMapping(this);
    return mm ? mm->channel() : -1;
}

void Part::setMidiChannel(int ch, int port, const Fraction& tick)
{
    Channel* c = instrument(tick)->channel(0);
    MasterScore* ms = score() ? score()->masterScore() : nullptr;
    if (!c || !ms) {
        return;
    }
    const int idx = c->channel();
    // The index alone is not enough: a copied channel carries the number of its source, and
    // updating by it would change another channel's entry. The entry must name this very object,
    // otherwise a new one is added.
    if (idx >= 0 && idx < int(ms->midiMapping().size()) && ms->midiMapping()[size_t(idx)].instrumentChannel() == c) {
        ms->updateMidiMapping(c, this, port, ch);
    } else {
        ms->addMidiMapping(c, this, port, ch);
    }
}

void Part::setMidiProgram(int program, int bank)
{
    Instrument* i = instrument();
    // An instrument may have no channel yet; it gets one so that the program has somewhere to go.
    if (!i->channel(0)) {
        i->appendChannel(new Channel());
    }
    Channel* c = i->channel(0);
    c->setProgram(program);
    c->setBank(bank);
    // a channel already mapped sounds its playback copy: that one takes the program too
    MasterScore* ms = score() ? score()->masterScore() : nullptr;
    const int idx = c->channel();
    if (ms && idx >= 0 && idx < int(ms->midiMapping().size())
        && ms->midiMapping()[size_t(idx)].instrumentChannel() == c) {
        Channel* playback = ms->midiMapping()[size_t(idx)].playbackChannel();
        playback->setProgram(program);
        playback->setBank(bank);
    }
}

Channel* Part::harmonyChannel() const
{
    const Instrument* i = instrument();
    return i->channel(i->channelIdx(Channel::HARMONY_NAME));
}

// Follows the links of the first staff to one in the master score and returns that staff's part. A
// part that is already in the master, has no staves or finds no such link stands for itself.
Part* Part::masterPart() const
{
    Part* self = const_cast<Part*>(this);
    if (!score() || score()->isMaster() || _staves.isEmpty()) {
        return self;
    }
    for (Staff* s : _staves.front()->staffList()) {
        if (s->score() && s->score()->isMaster() && s->part()) {
            return s->part();
        }
    }
    return self;
}

Instrument* Part::instrument(const Fraction& tick) const
{
    if (_instruments.empty()) {
        return nullptr;
    }
    if (tick == Fraction(-1, 1)) {
        return _instruments.begin()->second;
    }
    // upper_bound finds the first change after the tick, and the entry before it is in force. With
    // keys -1 and 1920, tick 1919 gives the main instrument and tick 1920 the second one.
    auto i = _instruments.upper_bound(tick.ticks());
    if (i != _instruments.begin()) {
        --i;
    }
    return i->second;
}

// The part takes ownership of instr. An instrument already at this tick is deleted, so pointers to
// it or its channels become invalid; setting the same pointer again changes nothing.
void Part::setInstrument(Instrument* instr, const Fraction& tick)
{
    const int t = instrumentKey(tick);
    auto i = _instruments.find(t);
    if (i == _instruments.end()) {
        _instruments[t] = instr;
        return;
    }
    if (i->second != instr) {
        delete i->second;
        i->second = instr;
    }
}

void Part::setInstrument(const Instrument& instr, const Fraction& tick)
{
    setInstrument(new Instrument(instr), tick);
}

// Keeps the channel for chord symbols in line with the music: it is added once the part has chord
// symbols, and taken away when they are gone, but only if the caller asks for that check.
void Part::updateHarmonyChannels(bool instrumentChanged, bool checkRemoval)
{
    Instrument* instr = instrument();
    bool changed = false;
    if (!harmonyChannel() && harmonyCount() > 0) {
        // the part's own sound settings on a piano (General MIDI program 0);
        // a drum bank plays no chords
        const Channel* first = instr->channel(0);
        Channel* c = first ? new Channel(*first) : new Channel;
        c->setName(Channel::HARMONY_NAME);
        c->setProgram(0);
        if (c->bank() == 128) {
            c->setBank(0);
        }
        // no mapping entry yet: the next rebuild gives it one
        c->setChannel(-1);
        instr->appendChannel(c);
        changed = true;
    } else if (checkRemoval && harmonyChannel() && harmonyCount() == 0) {
        instr->removeChannel(harmonyChannel());
        // the mapping must not keep the deleted channel
        instrumentChanged = true;
        changed = true;
    }
    // A newly added channel leads to a rebuild only if the caller passed instrumentChanged; a
    // removal has set it above. If no channel came or went, nothing is rebuilt, whatever the
    // caller passed.
    if (!changed || !instrumentChanged || !score()) {
        return;
    }
    MasterScore* ms = score()->masterScore();
    // The rebuild comes first because the new channel has no mapping entry until then.
    ms->rebuildMidiMapping();
    ms->updateChannel();
    score()->setInstrumentsChanged(true);
    ms->setPlaylistDirty();
}

void Part::removeInstrument(const Fraction& tick)
{
    // Unlike instrument(), this needs a change at exactly this tick; a tick in between removes
    // nothing.
    auto i = _instruments.find(instrumentKey(tick));
    if (i == _instruments.end()) {
        return;
    }
    delete i->second;
    _instruments.erase(i);
}

// A positive length moves the changes from tick on to later ticks, a negative one removes a range
// and closes the gap. With tick 1920 and a length of -960 ticks, changes from 1920 to 2879 are
// deleted and one at 2880 moves to 1920. The main instrument at -1 lies before any real tick and
// stays.
void Part::insertTime(const Fraction& tick, const Fraction& len)
{
    if (len.isZero()) {
        return;
    }
    const int t = tick.ticks();
    // a length of minus one whole note is no "-1/1" marker here
    const int l = len.negative() ? -(-len).ticks() : len.ticks();
    if (l < 0) {
        // drop the changes in the removed range [t, t - l)
        for (auto i = _instruments.lower_bound(t); i != _instruments.end() && i->first < t - l;) {
            delete i->second;
            i = _instruments.erase(i);
        }
    }
    // Moved entries are gathered apart, because a new key may still be taken by an entry that has
    // yet to move: with keys 480 and 960 and a shift of 480, the first would overwrite the second
    // and its instrument would be lost.
    InstrumentList shifted;
    for (auto i = _instruments.begin(); i != _instruments.end();) {
        if (i->first >= t) {
            shifted[i->first + l] = i->second;
            i = _instruments.erase(i);
        } else {
            ++i;
        }
    }
    for (auto& i : shifted) {
        _instruments[i.first] = i.second;
    }
}

QString Part::longName(const Fraction& tick) const
{
    const StaffNameList& nl = instrument(tick)->longNames();
    return nl.isEmpty() ? QString() : nl.front().name;
}

QString Part::shortName(const Fraction& tick) const
{
    const StaffNameList& nl = instrument(tick)->shortNames();
    return nl.isEmpty() ? QString() : nl.front().name;
}

void Part::setLongName(const QString& s)
{
    instrument()->setLongName(s);
}

void Part::setShortName(const QString& s)
{
    instrument()->setShortName(s);
}

void Part::setPlainLongName(const QString& s)
{
    // Names are stored as markup, so plain text is escaped on its way in.
    setLongName(XmlWriter::xmlString(s));
}

void Part::setPlainShortName(const QString& s)
{
    setShortName(XmlWriter::xmlString(s));
}

QString Part::instrumentName(const Fraction& tick) const
{
    return instrument(tick)->trackName();
}

QString Part::instrumentId(const Fraction& tick) const
{
    return instrument(tick)->instrumentId();
}


// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

// Staves first, then the part's own values and its main instrument; the
// instruments of later ticks travel with their instrument changes.
void Part::write(XmlWriter& xml) const
{
    if (_id.isEmpty()) {
        xml.stag("Part");
    } else {
        xml.stag(QString("Part id=\"%1\"").arg(XmlWriter::xmlString(_id)));
    }
    for (const Staff* staff : _staves) {
        staff->write(xml);
    }
    if (!_partName.isEmpty()) {
        xml.tag("trackName", _partName);
    }
    xml.tag("show", _show, true);
    xml.tag("soloist", _soloist, false);
    xml.tag(Pid::PREFER_SHARP_FLAT, int(_preferSharpFlat), int(PreferSharpFlat::DEFAULT));
    const Instrument* instr = instrument();
    if (instr->channel().isEmpty()) {
        // as the reader gives it: a part's instrument sounds on a channel
        Instrument sounding(*instr);
        sounding.giveDefaultChannel();
        sounding.write(xml, this);
    } else {
        instr->write(xml, this);
    }
    xml.etag();
}

void Part::read(XmlReader& e)
{
    _id = e.attribute("id");
    while (e.readNextStartElement()) {
        if (!readProperties(e)) {
            e.unknown();
        }
    }
}

// Only adds staves; if the part already has n or more, nothing happens. Without a score the new
// staves are known to the part alone.
void Part::setStaves(int n)
{
    for (int i = nstaves(); i < n; ++i) {
        Staff* staff = new Staff(_score);
        if (!_score) {
            insertStaff(staff, -1);
            continue;
        }
        // The new staff goes right behind the i staves the part has: for a part whose first staff
        // is 3, the second one gets index 4. The score's list and every measure must use the same
        // index, or the measures' staff data would belong to the wrong staves.
        const int idx = _score->staffIdx(this) + i;
        insertStaff(staff, -1);
        _score->staves().insert(idx, staff);
        for (Measure* m = _score->firstMeasure(); m; m = m->nextMeasure()) {
            m->insertStaff(staff, idx);
        }
    }
}

// Returns false for a tag it does not know, without consuming it, so that the caller can deal with
// the element.
bool Part::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "Staff") {
        Staff* staff = new Staff(_score);
        staff->setPart(this);
        // The staff is entered in the part and the score before its content is read, so it already
        // has its place while reading.
        if (_score) {
            _score->staves().push_back(staff);
        }
        _staves.push_back(staff);
        staff->read(e);
    } else if (tag == "Instrument") {
        Instrument* instr = instrument();
        // Reads into the main instrument already present, so pointers to it stay valid.
        instr->read(e, this);
        // a part's instrument without a channel would not sound
        if (instr->channel().isEmpty()) {
            qWarning("line %lld, column %lld: Instrument without a Channel, given its default channel",
                     e.lineNumber(), e.columnNumber());
            instr->giveDefaultChannel();
        }
    } else if (tag == "trackName") {
        _partName = e.readElementText();
    } else if (tag == "show") {
        _show = e.readBool();
    } else if (tag == "soloist") {
        _soloist = e.readBool();
    } else if (tag == propertyName(Pid::PREFER_SHARP_FLAT)) {
        const int v = e.readInt();
        // A number outside the enumeration is ignored and the previous setting stays.
        if (v >= int(PreferSharpFlat::DEFAULT) && v <= int(PreferSharpFlat::FLATS)) {
            _preferSharpFlat = PreferSharpFlat(v);
        }
    } else {
        return false;
    }
    return true;
}

// This part comes first, followed by the parts that share its first staff through links. Each part
// appears once, and linked staves without a part are passed over; a part without staves yields
// only itself.
std::vector<Part*> Part::linkedParts()
{
    std::vector<Part*> parts { this };
    if (Staff* first = staff(0)) {
        for (Staff* ls : first->staffList()) {
            Part* p = ls->part();
            if (p && std::find(parts.begin(), parts.end(), p) == parts.end()) {
                parts.push_back(p);
            }
        }
    }
    return parts;
}

}  // namespace Cv
