#ifndef CV_CHANNEL_H
#define CV_CHANNEL_H

#include <vector>

#include <QList>
#include <QString>

#include "playback/namedeventlist.h"

namespace Cv {

class ChannelListener;
class Part;
class XmlReader;
class XmlWriter;

// One MIDI sound of an instrument: its program and bank, mixer settings and
// its index in the master score's MIDI mapping. Setters tell the listeners
// only of real changes.
class Channel
{
public:
    enum class Prop : char {
        VOLUME = 0, PAN, CHORUS, REVERB, NAME, DESCRIPTION, PROGRAM, BANK, COLOR,
        SOLOMUTE, SOLO, MUTE, SYNTI, CHANNEL, USER_BANK_CONTROL,
    };

    static const char* DEFAULT_NAME;   // "normal"
    static const char* HARMONY_NAME;   // "harmony"
    static const int DEFAULT_COLOR = 0x3399ff;

    Channel() = default;
    // Copies the settings, not the listeners.
    Channel(const Channel&);
    Channel& operator=(const Channel&) = delete;
    ~Channel();

    bool operator==(const Channel&) const;
    bool operator!=(const Channel& c) const { return !(*this == c); }

    const QString& name() const { return _name; }
    void setName(const QString&);
    const QString& description() const { return _descr; }
    void setDescription(const QString&);
    const QString& synti() const { return _synti; }
    void setSynti(const QString&);
    int color() const { return _color; }
    void setColor(int);

    int program() const { return _program; }
    void setProgram(int);
    int bank() const { return _bank; }
    void setBank(int);
    int volume() const { return _volume; }
    void setVolume(int);
    int pan() const { return _pan; }
    void setPan(int);
    int chorus() const { return _chorus; }
    void setChorus(int);
    int reverb() const { return _reverb; }
    void setReverb(int);

    bool mute() const { return _mute; }
    void setMute(bool);
    bool solo() const { return _solo; }
    void setSolo(bool);
    bool soloMute() const { return _soloMute; }
    void setSoloMute(bool);
    bool userBankController() const { return _userBankController; }
    void setUserBankController(bool);

    // Index in the master score's MIDI mapping.
    int channel() const { return _channel; }
    void setChannel(int);

    // named MIDI actions of this channel
    const std::vector<NamedEventList>& midiActions() const { return _midiActions; }
    std::vector<NamedEventList>& midiActions() { return _midiActions; }

    // Whether the MIDI initialisation events must be built again.
    bool mustUpdateInit() const { return _mustUpdateInit; }
    void setMustUpdateInit(bool v) { _mustUpdateInit = v; }
    // The set-up events on the channel's mapping index, rebuilt first when
    // stale: bank select MSB and LSB, the program as controller 0x81 (an
    // empty slot, type 0, without a program), volume, pan, chorus, reverb.
    const std::vector<MidiCoreEvent>& initList() const;

    // file form: one "Channel" element; bank, program, volume, pan, chorus
    // and reverb travel as MIDI controller events. The MIDI port and channel
    // of the master score's mapping are written unless the mapping has its
    // simple layout; read ones make a mapping entry for a master score's part.
    // A bank the user chose is kept as "userBankController".
    void write(XmlWriter&, const Part*) const;
    void read(XmlReader&, Part*);

    // A listener belongs to one channel at a time: adding moves it here.
    void addListener(ChannelListener*);
    void removeListener(ChannelListener*);
    int listenerCount() const { return _listeners.size(); }

private:
    void notifyChanged(Prop);
    template<typename T> void set(T& field, const T& v, Prop p);

    QString _name;
    QString _descr;
    QString _synti = QStringLiteral("Fluid");
    int _color = DEFAULT_COLOR;
    int _channel = 0;
    int _program = -1;
    int _bank = 0;
    int _volume = 100;
    int _pan = 64;
    int _chorus = 0;
    int _reverb = 0;
    bool _mute = false;
    bool _solo = false;
    bool _soloMute = false;
    bool _userBankController = false;
    mutable bool _mustUpdateInit = true;
    mutable std::vector<MidiCoreEvent> _init;
    std::vector<NamedEventList> _midiActions;

    QList<ChannelListener*> _listeners;
};

}  // namespace Cv

#endif
