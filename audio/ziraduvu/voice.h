#ifndef ZIRADUVU_VOICE_H
#define ZIRADUVU_VOICE_H

#include <cstdint>

#include "ziraduvu/envelope.h"
#include "ziraduvu/zfilter.h"
#include "ziraduvu/zone.h"

class Channel;
class Ziraduvu;

enum class VoiceState : uint8_t { OFF, ATTACK, PLAYING, SUSTAINED, STOP };

// One sounding zone: steps through its sample, interpolates, filters, shapes it
// with a six-stage envelope and adds it, panned, to the output.
class Voice
{
public:
    enum { DELAY, ATTACK, HOLD, DECAY, SUSTAIN, RELEASE };

    explicit Voice(Ziraduvu* z = nullptr);

    static void init();

    void start(Channel* c, int key, int velocity, const Zone* zone, double secondsSinceNoteOn);
    // Adds n stereo frames to out.
    void process(int n, float* out);
    // Releases over ms milliseconds.
    void stop(float ms);
    // Releases with the voice's own release time.
    void release();
    // Cuts the voice at once.
    void off() { _state = VoiceState::OFF; }
    void sustained() { _state = VoiceState::SUSTAINED; }

    VoiceState state() const { return _state; }
    bool isOff() const { return _state == VoiceState::OFF; }
    bool isStopped() const { return _state == VoiceState::STOP; }
    bool isSustained() const { return _state == VoiceState::SUSTAINED; }
    Channel* channel() const { return _channel; }
    int key() const { return _key; }
    int velocity() const { return _velocity; }
    int loopMode() const { return _loopMode; }
    int offMode() const { return _offMode; }
    int offBy() const { return _offBy; }
    int samplesSinceStart() const { return _samplesSinceStart; }
    float gain() const { return _gain; }
    int64_t phase() const { return _phase; }
    int64_t phaseIncr() const { return _phaseIncr; }
    int currentEnvelope() const { return _currentEnvelope; }
    const Envelope& envelope(int stage) const { return _envelopes[stage]; }
    const ZFilter& filter() const { return _filter; }
    const Zone* zone() const { return _zone; }
    Trigger trigger() const { return _trigger; }

    Voice* next = nullptr;

private:
    void updateEnvelopes();
    void updateLoop();
    short getData(int64_t idx) const
    {
        if (!_looping) {
            return idx < 0 ? 0 : _data[idx];
        }
        const int64_t ls = _audioChan * _loopStart;
        const int64_t le = _audioChan * _loopEnd;
        if (idx < ls) {
            return _data[idx - ls + le + _audioChan];
        }
        if (idx < le + _audioChan) {
            return _data[idx];
        }
        // the neighbours of a frame may lie beyond a loop of a frame or two
        return _data[ls + (idx - le - _audioChan) % (le - ls + _audioChan)];
    }

    Ziraduvu* _ziraduvu;
    VoiceState _state = VoiceState::OFF;
    Channel* _channel = nullptr;
    int _key = 0;
    int _velocity = 0;
    int _audioChan = 1;
    const short* _data = nullptr;
    int64_t _eidx = 0;
    uint8_t _loopMode = 0;
    uint8_t _offMode = 0;
    int _offBy = 0;
    int64_t _loopStart = -1;
    int64_t _loopEnd = -1;
    bool _looping = false;
    int _samplesSinceStart = 0;
    float _gain = 0.0f;
    int64_t _phase = 0;
    int64_t _phaseIncr = 0;
    ZFilter _filter;
    int _currentEnvelope = 0;
    Envelope _envelopes[6];
    Trigger _trigger = Trigger::ATTACK;
    const Zone* _zone = nullptr;
};

#endif
