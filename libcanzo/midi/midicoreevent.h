#ifndef CV_MIDICOREEVENT_H
#define CV_MIDICOREEVENT_H

namespace Cv {

class XmlWriter;

// Event types: the status nibble of channel messages, plus a few internal
// types below 0x10.
enum : unsigned char {
    ME_INVALID    = 0,
    ME_NOTE       = 1,
    ME_CHORD      = 2,
    ME_TICK1      = 3,   // accented metronome click
    ME_TICK2      = 4,   // metronome click
    ME_NOTEOFF    = 0x80,
    ME_NOTEON     = 0x90,
    ME_POLYAFTER  = 0xa0,
    ME_CONTROLLER = 0xb0,
    ME_PROGRAM    = 0xc0,
    ME_AFTERTOUCH = 0xd0,
    ME_PITCHBEND  = 0xe0,
    ME_SYSEX      = 0xf0,
    ME_META       = 0xff,
};

// Meta event types.
enum : unsigned char {
    META_TRACK_NAME = 0x03,
    META_LYRIC      = 0x05,
    META_PORT_CHANGE = 0x21,
    META_EOT        = 0x2f,
    META_TEMPO      = 0x51,
    META_TIME_SIGNATURE = 0x58,
    META_KEY_SIGNATURE  = 0x59,
};

// Controller numbers.
enum : int {
    CTRL_BANK_MSB     = 0x00,
    CTRL_MODULATION   = 0x01,
    CTRL_BREATH       = 0x02,
    CTRL_FOOT         = 0x04,
    CTRL_PORTAMENTO_TIME_MSB = 0x05,
    CTRL_HDATA        = 0x06,
    CTRL_VOLUME       = 0x07,
    CTRL_PANPOT       = 0x0a,
    CTRL_EXPRESSION   = 0x0b,
    CTRL_BANK_LSB     = 0x20,
    CTRL_PORTAMENTO_TIME_LSB = 0x25,
    CTRL_LDATA        = 0x26,
    CTRL_SUSTAIN      = 0x40,
    CTRL_PORTAMENTO   = 0x41,
    CTRL_PORTAMENTO_CONTROL = 0x54,
    CTRL_REVERB_SEND  = 0x5b,
    CTRL_CHORUS_SEND  = 0x5d,
    CTRL_LNRPN        = 0x62,
    CTRL_HNRPN        = 0x63,
    CTRL_LRPN         = 0x64,
    CTRL_HRPN         = 0x65,
    CTRL_RESET_ALL_CTRL = 0x79,
    // a program change carried as a controller; the value is the program
    CTRL_PROGRAM      = 0x81,
    // channel pressure and polyphonic key pressure carried as controllers
    CTRL_PRESS        = 0x83,
    CTRL_POLYAFTER    = 0x84,
};

// A bare MIDI channel message. For play events the channel is an index into
// the master score's MIDI mapping, not a wire channel.
class MidiCoreEvent
{
public:
    MidiCoreEvent() = default;
    MidiCoreEvent(unsigned char type, unsigned char channel, unsigned char a, unsigned char b)
        : _type(type), _channel(channel), _a(a), _b(b) {}

    unsigned char type() const { return _type; }
    void setType(unsigned char v) { _type = v; }
    unsigned char channel() const { return _channel; }
    void setChannel(unsigned char v) { _channel = v; }
    unsigned char dataA() const { return _a; }
    void setDataA(unsigned char v) { _a = v; }
    unsigned char dataB() const { return _b; }
    void setDataB(unsigned char v) { _b = v; }

    int pitch() const { return _a; }
    int velo() const { return _b; }
    int controller() const { return _a; }
    int value() const { return _b; }

    bool isChannelEvent() const;
    // Notes and controllers as one empty element; other types write nothing.
    void write(XmlWriter&) const;

    bool operator==(const MidiCoreEvent& e) const
    {
        return _type == e._type && _channel == e._channel && _a == e._a && _b == e._b;
    }

protected:
    unsigned char _type = 0;
    unsigned char _channel = 0;
    unsigned char _a = 0;
    unsigned char _b = 0;
};

}  // namespace Cv

#endif
