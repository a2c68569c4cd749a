/*
 * Stores the sound settings of one MIDI channel, turns them into set-up events and saves and loads
 * them. The setters share one path that stores the value, marks the event list stale and tells the
 * listeners. The events are built only when asked for, so several changes in a row cost one
 * rebuild. Reading from a file writes the fields directly and marks the list stale itself, without
 * telling listeners. Channel and listener point at each other, and both ends must be kept in step.
 */
#include "channel.h"

#include "channellistener.h"
#include "model/masterscore.h"
#include "midi/midicoreevent.h"
#include "model/part.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

const char* Channel::DEFAULT_NAME = "normal";
const char* Channel::HARMONY_NAME = "harmony";

// The cached events are not copied either; the new channel starts out stale and builds its own
// list on first use.
Channel::Channel(const Channel& c)
    : _name(c._name), _descr(c._descr), _synti(c._synti), _color(c._color), _channel(c._channel),
      _program(c._program), _bank(c._bank), _volume(c._volume), _pan(c._pan), _chorus(c._chorus),
      _reverb(c._reverb), _mute(c._mute), _solo(c._solo), _soloMute(c._soloMute),
      _userBankController(c._userBankController), _midiActions(c._midiActions)
{
}

Channel::~Channel()
{
    // Listeners may outlive the channel, so their back pointers are cleared to keep them from
    // reaching a destroyed object.
    for (ChannelListener* l : _listeners) {
        l->_notifier = nullptr;
    }
}

// Compares the settings only; listeners and the cached event list play no part.
bool Channel::operator==(const Channel& c) const
{
    return _name == c._name && _descr == c._descr && _synti == c._synti && _color == c._color
           && _channel == c._channel && _program == c._program && _bank == c._bank
           && _volume == c._volume && _pan == c._pan && _chorus == c._chorus && _reverb == c._reverb
           && _mute == c._mute && _solo == c._solo && _soloMute == c._soloMute
           && _userBankController == c._userBankController && _midiActions == c._midiActions;
}

template<typename T>
void Channel::set(T& field, const T& v, Prop p)
{
    // An unchanged value returns early, which spares a rebuild and keeps a listener that sets the
    // same value again from starting an endless round of notifications.
    if (field == v) {
        return;
    }
    field = v;
    // The field and the stale mark are set before listeners run, so one that asks for initList()
    // in response gets events with the new value.
    _mustUpdateInit = true;
    notifyChanged(p);
}

const std::vector<MidiCoreEvent>& Channel::initList() const
{
    // The empty test covers a list that was never built, even if the stale mark was cleared from
    // outside. Both members are mutable, so this const method can refresh them.
    if (_mustUpdateInit || _init.empty()) {
        const unsigned char ch = (unsigned char)(_channel);
        auto ctrl = [ch](int controller, int value) {
            return MidiCoreEvent(ME_CONTROLLER, ch, (unsigned char)(controller), (unsigned char)(value & 0x7f));
        };
        // The bank is split into two 7-bit halves: bank 300 gives MSB 300 >> 7 = 2 and, through
        // the mask in ctrl, LSB 300 & 0x7f = 44. The mask likewise keeps the other values within
        // the 0 to 127 of a MIDI data byte.
        _init = {
            ctrl(CTRL_BANK_MSB, _bank >> 7),
            ctrl(CTRL_BANK_LSB, _bank),
            _program >= 0 ? ctrl(CTRL_PROGRAM, _program) : MidiCoreEvent(),
            ctrl(CTRL_VOLUME, _volume),
            ctrl(CTRL_PANPOT, _pan),
            ctrl(CTRL_CHORUS_SEND, _chorus),
            ctrl(CTRL_REVERB_SEND, _reverb),
        };
        _mustUpdateInit = false;
    }
    return _init;
}

void Channel::setName(const QString& v) { set(_name, v, Prop::NAME); }
void Channel::setDescription(const QString& v) { set(_descr, v, Prop::DESCRIPTION); }
void Channel::setSynti(const QString& v) { set(_synti, v, Prop::SYNTI); }
void Channel::setColor(int v) { set(_color, v, Prop::COLOR); }
void Channel::setProgram(int v) { set(_program, v, Prop::PROGRAM); }
void Channel::setBank(int v) { set(_bank, v, Prop::BANK); }
void Channel::setVolume(int v) { set(_volume, v, Prop::VOLUME); }
void Channel::setPan(int v) { set(_pan, v, Prop::PAN); }
void Channel::setChorus(int v) { set(_chorus, v, Prop::CHORUS); }
void Channel::setReverb(int v) { set(_reverb, v, Prop::REVERB); }
void Channel::setMute(bool v) { set(_mute, v, Prop::MUTE); }
void Channel::setSolo(bool v) { set(_solo, v, Prop::SOLO); }
void Channel::setSoloMute(bool v) { set(_soloMute, v, Prop::SOLOMUTE); }
void Channel::setUserBankController(bool v) { set(_userBankController, v, Prop::USER_BANK_CONTROL); }
void Channel::setChannel(int v) { set(_channel, v, Prop::CHANNEL); }

void Channel::addListener(ChannelListener* l)
{
    // Adding a listener twice has no effect, so it is never listed twice and gets each change
    // once.
    if (!l || l->_notifier == this) {
        return;
    }
    if (l->_notifier) {
        // The old channel must let go first: removeListener clears _notifier, which is then set to
        // this channel below.
        l->_notifier->removeListener(l);
    }
    _listeners.append(l);
    l->_notifier = this;
}

void Channel::removeListener(ChannelListener* l)
{
    // The back pointer is cleared only if the listener was really in this list, so a call on the
    // wrong channel leaves its actual link intact.
    if (_listeners.removeOne(l)) {
        l->_notifier = nullptr;
    }
}

void Channel::notifyChanged(Prop p)
{
    // The loop runs over a copy, so a listener may add or remove listeners in receive() without
    // disturbing the iteration.
    const QList<ChannelListener*> listeners = _listeners;
    for (ChannelListener* l : listeners) {
        l->receive(p);
    }
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

static void writeChannelController(XmlWriter& xml, int ctrl, int value)
{
    MidiCoreEvent(ME_CONTROLLER, 0, (unsigned char)(ctrl), (unsigned char)(value)).write(xml);
}

void Channel::write(XmlWriter& xml, const Part* part) const
{
    if (_name.isEmpty()) {
        xml.stag("Channel");
    } else {
        xml.stag(QString("Channel name=\"%1\"").arg(XmlWriter::xmlString(_name)));
    }
    if (!_descr.isEmpty()) {
        xml.tag("descr", _descr);
    }
    // Left out for the value a new channel already has, as with bank 0 and program -1 below;
    // reading such a file into a new channel gives the same settings.
    if (_synti != QLatin1String("Fluid")) {
        xml.tag("synti", _synti);
    }
    xml.tag("color", _color, DEFAULT_COLOR);
    if (_bank != 0) {
        writeChannelController(xml, CTRL_BANK_MSB, (_bank >> 7) & 0x7f);
        writeChannelController(xml, CTRL_BANK_LSB, _bank & 0x7f);
    }
    if (_program >= 0) {
        writeChannelController(xml, CTRL_PROGRAM, _program);
    }
    writeChannelController(xml, CTRL_VOLUME, _volume);
    writeChannelController(xml, CTRL_PANPOT, _pan);
    writeChannelController(xml, CTRL_CHORUS_SEND, _chorus);
    writeChannelController(xml, CTRL_REVERB_SEND, _reverb);
    for (const NamedEventList& a : _midiActions) {
        a.write(xml);
    }
    // The port and channel live in the master score's mapping, so they can be written only when
    // the part leads to a master score and _channel is a valid index into its mapping.
    const MasterScore* ms = part && part->score() ? part->score()->masterScore() : nullptr;
    if (ms && !ms->isSimpleMidiMapping() && _channel >= 0 && _channel < int(ms->midiMapping().size())) {
        const MidiMapping& mm = ms->midiMapping()[size_t(_channel)];
        xml.tag("midiPort", mm.port());
        xml.tag("midiChannel", mm.channel());
    }
    xml.tag("mute", _mute, false);
    xml.tag("solo", _solo, false);
    xml.tag("userBankController", _userBankController, false);
    xml.etag();
}

// Settings with no element in the file keep their present value, except the name, which is taken
// from the attribute every time. Meant to fill a new channel: MIDI actions are appended to those
// already there.
void Channel::read(XmlReader& e, Part* part)
{
    _name = e.attribute("name");
    int midiPort = -1;
    int midiChannel = -1;
    bool mapped = false;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "descr") {
            _descr = e.readElementText();
        } else if (tag == "synti") {
            _synti = e.readElementText();
        } else if (tag == "color") {
            _color = e.readInt();
        } else if (tag == "program") {
            _program = e.intAttribute("value", -1);
            // The value sits in an attribute, so the element must still be skipped to its end;
            // otherwise the next readNextStartElement would stop at that end and finish the loop
            // early.
            e.skipCurrentElement();
        } else if (tag == "bank") {
            _bank = e.intAttribute("value", 0);
            e.skipCurrentElement();
        } else if (tag == "MidiAction") {
            NamedEventList action;
            action.read(e);
            _midiActions.push_back(action);
        } else if (tag == "controller") {
            const int value = e.intAttribute("value", 0);
            switch (e.intAttribute("ctrl", -1)) {
            case CTRL_BANK_MSB:
                // Each half replaces only its own seven bits, so the order of the two controllers
                // does not matter. From bank 0, MSB 2 gives 256 and LSB 44 then gives 300.
                _bank = ((value & 0x7f) << 7) | (_bank & 0x7f);
                break;
            case CTRL_BANK_LSB:
                _bank = (_bank & ~0x7f) | (value & 0x7f);
                break;
            case CTRL_VOLUME:
                _volume = value;
                break;
            case CTRL_PANPOT:
                _pan = value;
                break;
            case CTRL_CHORUS_SEND:
                _chorus = value;
                break;
            case CTRL_REVERB_SEND:
                _reverb = value;
                break;
            default:
                break;
            }
            e.skipCurrentElement();
        } else if (tag == "midiPort") {
            // Only remembered for now, since port and channel may come in either order and the
            // mapping entry needs both. One that is missing stays -1.
            midiPort = e.readInt();
            mapped = true;
        } else if (tag == "midiChannel") {
            midiChannel = e.readInt();
            mapped = true;
        } else if (tag == "mute") {
            _mute = e.readBool();
        } else if (tag == "solo") {
            _solo = e.readBool();
        } else if (tag == "userBankController") {
            _userBankController = e.readBool();
        } else {
            e.unknown();
        }
    }
    // The fields were set without going through set(), so the event list has to be marked stale
    // here.
    _mustUpdateInit = true;
    // Only a master score holds the mapping, and the isMaster() check is what makes the
    // static_cast below valid.
    if (mapped && part && part->score() && part->score()->isMaster()) {
        // values a status byte cannot carry leave the slot to the rebuild
        if (midiPort < 0 || midiPort > 127) {
            midiPort = -1;
        }
        if (midiChannel < 0 || midiChannel > 15) {
            midiChannel = -1;
        }
        static_cast<MasterScore*>(part->score())->addMidiMapping(this, part, midiPort, midiChannel);
    }
}

}  // namespace Cv
