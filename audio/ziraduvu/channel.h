/*
 * Declares the per-channel state that voices read while they play; controller() is the entry point
 * for changes.
 */
#ifndef ZIRADUVU_CHANNEL_H
#define ZIRADUVU_CHANNEL_H

class Ziraduvu;
class ZInstrument;

// The state of one MIDI channel of the sampler.
class Channel
{
public:
    Channel(Ziraduvu* z, int idx);

    void controller(int ctrl, int val);
    // Takes the instrument's initial controller values.
    void resetCC();
    int sustain() const { return _ctrl[64]; }
    // ctrl must be 0 to 127, as it indexes the array unchecked.
    int getCtrl(int ctrl) const { return _ctrl[ctrl]; }

    ZInstrument* instrument() const { return _instrument; }
    void setInstrument(ZInstrument* i) { _instrument = i; }
    float panLeft() const { return _panLeft; }
    float panRight() const { return _panRight; }
    float midiVolume() const { return _midiVolume; }
    int idx() const { return _idx; }

private:
    // The class deletes neither this pointer nor the instrument.
    Ziraduvu* _ziraduvu;
    ZInstrument* _instrument = nullptr;
    // The pair controller 10 gives for the value 65.
    float _panLeft = 0.6982368f;
    float _panRight = 0.7158669f;
    float _midiVolume = 1.0f;
    signed char _ctrl[128];
    int _idx;
};

#endif
