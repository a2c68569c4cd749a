/*
 * Holds one channel message as four plain bytes, and the named readers below are just other views
 * of the same two data bytes, so the type decides which of them makes sense.
 */
#ifndef CV_MIDICOREEVENT_H
#define CV_MIDICOREEVENT_H

namespace Cv {

// A bare MIDI channel message: type (status without channel bits), channel and two data bytes.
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

    // Pitch and controller number both read data A, velocity and value both read data B. Nothing
    // is masked here.
    int pitch() const { return _a; }
    int velo() const { return _b; }
    int controller() const { return _a; }
    int value() const { return _b; }

private:
    unsigned char _type = 0;
    unsigned char _channel = 0;
    unsigned char _a = 0;
    unsigned char _b = 0;
};

}  // namespace Cv

#endif
