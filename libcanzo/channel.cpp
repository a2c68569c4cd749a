/*
 * Keeps the sound settings of one channel and tells its listeners about changes. The setters go
 * through set(), which ignores an equal value, stores a new one, marks the init data as outdated
 * and then notifies. Channel and listener point at each other, and adding, removing and destroying
 * keep both ends in step.
 */
#include "channel.h"

#include "channellistener.h"

namespace Cv {

const char* Channel::DEFAULT_NAME = "normal";
const char* Channel::HARMONY_NAME = "harmony";

// Listeners are not copied; they stay with the channel they joined.
Channel::Channel(const Channel& c)
    : _name(c._name), _descr(c._descr), _synti(c._synti), _color(c._color), _channel(c._channel),
      _program(c._program), _bank(c._bank), _volume(c._volume), _pan(c._pan), _chorus(c._chorus),
      _reverb(c._reverb), _mute(c._mute), _solo(c._solo), _soloMute(c._soloMute),
      _userBankController(c._userBankController)
{
}

// A listener may live longer than its channel, so its pointer back is cleared.
Channel::~Channel()
{
    for (ChannelListener* l : _listeners) {
        l->_notifier = nullptr;
    }
}

// Compares the settings alone, not the listeners. A new setting has to be added here and in the
// copy constructor.
bool Channel::operator==(const Channel& c) const
{
    return _name == c._name && _descr == c._descr && _synti == c._synti && _color == c._color
           && _channel == c._channel && _program == c._program && _bank == c._bank
           && _volume == c._volume && _pan == c._pan && _chorus == c._chorus && _reverb == c._reverb
           && _mute == c._mute && _solo == c._solo && _soloMute == c._soloMute
           && _userBankController == c._userBankController;
}

// The value and the flag are set before the notification, so a listener that reads the channel
// sees the new state. The early return also ends the loop when a listener writes the same value
// back.
template<typename T>
void Channel::set(T& field, const T& v, Prop p)
{
    if (field == v) {
        return;
    }
    field = v;
    _mustUpdateInit = true;
    notifyChanged(p);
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

// A listener follows one channel at a time and leaves its former one first.
void Channel::addListener(ChannelListener* l)
{
    if (!l || l->_notifier == this) {
        return;
    }
    if (l->_notifier) {
        l->_notifier->removeListener(l);
    }
    _listeners.append(l);
    l->_notifier = this;
}

void Channel::removeListener(ChannelListener* l)
{
    if (_listeners.removeOne(l)) {
        l->_notifier = nullptr;
    }
}

void Channel::notifyChanged(Prop p)
{
    // The loop runs over a copy, since receive() may add or remove listeners.
    const QList<ChannelListener*> listeners = _listeners;
    for (ChannelListener* l : listeners) {
        l->receive(p);
    }
}

}  // namespace Cv
