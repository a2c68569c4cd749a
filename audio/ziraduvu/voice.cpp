/*
 * Plays one zone's sample for one note. start() works out gain, pitch step and envelope stages;
 * process() then wraps the loop, interpolates, filters, advances the envelope and adds the result
 * to the output for each frame. The position _phase counts frames in 1/256 steps. A voice normally
 * goes from ATTACK over PLAYING to STOP and OFF, where release() or stop() brings about STOP.
 * Voice::init() must have filled the shared envelope tables before a voice plays.
 */
#include "ziraduvu/voice.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "ziraduvu/channel.h"
#include "ziraduvu/ziraduvu.h"

float Envelope::egLin[256];
float Envelope::egPow[256];

void Envelope::initTables()
{
    // step() reads the tables backwards, as its index falls from at most 255 to 0 with the count.
    // egLin thus climbs from 1/256 to 1, and egPow falls from 1 to -79.7 dB.
    for (int i = 0; i < 256; ++i) {
        egLin[i] = 1.0f - i / 256.0f;
        egPow[i] = float(std::pow(10.0, -0.3125 * (255 - i) / 20.0));
    }
}

void Envelope::setTime(float ms, int sampleRate)
{
    val = 1.0f;
    const float frames = (ms > 0.0f ? ms : 0.0f) * float(sampleRate) / 1000.0f;
    // A length beyond the counter's range (or not a number) lasts as long as it can.
    steps = count = frames < float(INT_MAX) ? int(frames) : (frames >= 0.0f ? INT_MAX : 0);
}

Voice::Voice(Ziraduvu* z)
    : _ziraduvu(z)
{
    for (Envelope& e : _envelopes) {
        e.constant = false;
        e.offset = 0.0f;
        e.max = 1.0f;
    }
}

void Voice::init()
{
    Envelope::initTables();
}

void Voice::start(Channel* c, int key, int velocity, const Zone* z, double secondsSinceNoteOn)
{
    const Sample* sample = z->sample.get();
    const int rate = int(_ziraduvu->sampleRate());
    _zone = z;
    _channel = c;
    _key = key;
    _trigger = z->trigger;
    _audioChan = sample->channels();
    // The extra frame skips the guard frame, which lets the interpolation read one frame before
    // the first.
    _data = sample->data() + (z->offset + 1) * _audioChan;
    // An index into interleaved data, not a frame number: 1000 stereo frames without an offset
    // give 1998. An offset beyond the sample gives 0.
    _eidx = std::max<int64_t>(0, (sample->frames() - z->offset - 1) * _audioChan);
    _loopMode = z->loopMode;
    _loopStart = z->loopStart;
    _loopEnd = z->loopEnd;
    _offMode = z->offMode;
    _offBy = z->offBy;
    _state = VoiceState::ATTACK;
    _samplesSinceStart = 0;
    _phase = 0;
    _looping = false;

    double velocityFactor = 1.0;
    double decayFactor = 1.0;
    if (_trigger == Trigger::CC) {
        velocity = 127;
    } else {
        // Loudness follows the square of the velocity: 127 gives 1 and 64 gives about 0.254.
        velocityFactor = double(velocity) * velocity / 16129.0;
        if (_trigger == Trigger::RELEASE) {
            // rtDecay is in decibels per second: 6 with a note held for 2 seconds gives 10^(-0.6),
            // about 0.25.
            decayFactor = std::pow(10.0, -z->rtDecay * secondsSinceNoteOn / 20.0);
        }
    }
    _velocity = velocity;
    // A percentage that blends the velocity curve with full level. At velocity 64 a tracking of
    // 100 gives 25.4, 50 gives 62.7 and 0 gives 100; negative tracking makes soft notes louder.
    const double veltrack = z->ampVeltrack >= 0 ? velocityFactor * z->ampVeltrack + (100.0 - z->ampVeltrack)
                                                : -z->ampVeltrack * (1.0 - velocityFactor);
    _gain = float(z->volume * z->groupVolume * z->globalVolume * veltrack * 0.005 * c->midiVolume() * decayFactor
                  * 1.6788040181225603);

    // A sound started by a controller has no key and plays at its base pitch. Key 72 on base 60
    // with normal tracking lies 1200 cents higher, so at equal sample rates the step is 512, two
    // frames per output frame.
    const double cents = _trigger == Trigger::CC ? z->keyBase * 100.0
                                                 : ((key - z->keyBase) * z->pitchKeytrack + z->keyBase) * 100.0 + z->tune;
    // a step of at most a million frames; a pitch beyond that (or not a number) is held there
    const double step = 256.0 * std::pow(2.0, (cents - 100.0 * z->keyBase) / 1200.0)
                        * (double(sample->sampleRate()) / _ziraduvu->sampleRate());
    constexpr double maxStep = 256.0 * (1 << 20);
    _phaseIncr = step >= 0.0 ? int64_t(std::min(step, maxStep)) : (step < 0.0 ? 0 : int64_t(maxStep));

    _filter.initialize(_ziraduvu, z, velocity);
    _filter.clearHistory();

    const float vf = velocity / 127.0f;
    _currentEnvelope = DELAY;

    Envelope& delay = _envelopes[DELAY];
    delay.table = Envelope::egLin;
    delay.setTime(vf * z->ampegVel2Delay + z->ampegDelay + z->delay, rate);
    // setTime() leaves the level at 1, so silence has to be set after it; constant keeps step()
    // from changing it.
    delay.val = 0.0f;
    delay.constant = true;

    Envelope& attack = _envelopes[ATTACK];
    attack.table = Envelope::egLin;
    attack.setTime(vf * z->ampegVel2Attack + z->ampegAttack, rate);
    attack.constant = false;
    attack.offset = z->ampegStart;
    attack.max = 1.0f;

    Envelope& hold = _envelopes[HOLD];
    hold.table = Envelope::egLin;
    hold.setTime(vf * z->ampegVel2Hold + z->ampegHold, rate);
    hold.val = 1.0f;
    hold.constant = true;

    Envelope& decay = _envelopes[DECAY];
    decay.table = Envelope::egPow;
    decay.setTime(vf * z->ampegVel2Decay + z->ampegDecay, rate);
    decay.constant = false;
    decay.offset = z->ampegSustain;
    decay.max = 1.0f;

    Envelope& sustain = _envelopes[SUSTAIN];
    sustain.table = Envelope::egLin;
    if (_trigger == Trigger::RELEASE || _trigger == Trigger::CC) {
        // Ends so that the release ends about when the sample does.
        const double speed = _phaseIncr / 256.0;
        const double ms = sample->frames() / double(sample->sampleRate()) * 1000.0 / speed
                          - (z->ampegDelay + z->ampegAttack + z->ampegHold + z->ampegDecay + z->ampegRelease + z->delay);
        sustain.setTime(float(ms), rate);
    } else {
        // Lasts until release() is called, since updateEnvelopes() does not step a voice in the
        // PLAYING state.
        sustain.steps = sustain.count = INT_MAX;
    }
    sustain.val = std::min(1.0f, std::max(0.0f, vf * z->ampegVel2Sustain + z->ampegSustain));
    sustain.constant = true;

    Envelope& release = _envelopes[RELEASE];
    release.table = Envelope::egPow;
    release.setTime(vf * z->ampegVel2Release + z->ampegRelease, rate);
    release.constant = false;
    release.offset = 0.0f;
    // Matters for a release-triggered voice, which reaches this stage without release() setting
    // the level.
    release.max = sustain.val;
}

void Voice::release()
{
    // A voice cut at once stays silent until the sampler takes it back.
    if (_state == VoiceState::OFF) {
        return;
    }
    // Brings the level up to date first, since a stage that has not been stepped still has the 1
    // from setTime(). The fade then starts from the present level, so a note let go in mid-attack
    // does not jump.
    _envelopes[_currentEnvelope].step();
    _envelopes[RELEASE].max = _envelopes[_currentEnvelope].val;
    _currentEnvelope = RELEASE;
    _state = VoiceState::STOP;
}

void Voice::stop(float ms)
{
    _envelopes[RELEASE].setTime(ms, int(_ziraduvu->sampleRate()));
    release();
}

void Voice::updateEnvelopes()
{
    switch (_state) {
    case VoiceState::ATTACK:
        if (_envelopes[_currentEnvelope].count <= 0) {
            // A release-triggered voice gets no further note-off, so it runs on through sustain
            // into its release by itself.
            const int last = _trigger == Trigger::RELEASE ? RELEASE : SUSTAIN;
            int n = _currentEnvelope + 1;
            // Stages of length 0 are passed over within the same frame; the last stage is entered
            // whatever its length.
            while (n < last && _envelopes[n].count <= 0) {
                ++n;
            }
            _currentEnvelope = std::min(n, last);
            if (_currentEnvelope == SUSTAIN && _trigger != Trigger::RELEASE) {
                _state = VoiceState::PLAYING;
            } else if (_currentEnvelope == RELEASE) {
                _state = VoiceState::STOP;
            }
        }
        _envelopes[_currentEnvelope].step();
        break;
    case VoiceState::STOP:
        if (!_envelopes[RELEASE].step()) {
            _state = VoiceState::OFF;
        }
        break;
    default:
        break;
    }
}

void Voice::updateLoop()
{
    // Mode 3 loops only until the release, after which the sample plays on to its end.
    const bool loops = _loopMode == 2 || (_loopMode == 3 && _state != VoiceState::STOP);
    if (!(loops && _loopEnd > 0 && _loopStart >= 0 && _loopStart <= _loopEnd && _loopEnd <= _eidx / _audioChan)) {
        _looping = false;
        return;
    }
    const int64_t pos = _phase >> 8;
    // Interpolation reads two frames ahead, so the flag is set before the loop end is passed: for
    // mono data with the end at 1000, from position 999 on.
    if (pos + 3 * _audioChan - 1 > _loopEnd) {
        _looping = true;
    }
    if (pos > _loopEnd) {
        // a step may be longer than the loop
        const int64_t length = _loopEnd - _loopStart + 1;
        // With a loop from 100 to 199, position 200 goes to 100 and 350 to 150. The low 8 bits are
        // kept so that the wrap loses no fraction of a frame.
        _phase = ((_loopStart + (pos - _loopEnd - 1) % length) << 8) | (_phase & 0xff);
    }
}

// Adds to the interleaved stereo buffer, so voices can be mixed into it one after another; if the
// voice ends early, the rest stays as it was.
void Voice::process(int frames, float* p)
{
    _filter.update();
    const double pan = _zone->pan / 100.0;
    const float ccGain = float(_zone->ccGain);
    // The zone's pan only lowers the opposite side: 50 halves the left gain and leaves the right
    // one alone.
    const float leftGain = float(_channel->panLeft() * ccGain * _gain * (1.0 - std::max(0.0, pan)));
    const float rightGain = float(_channel->panRight() * ccGain * _gain * (1.0 + std::min(0.0, pan)));

    for (int i = 0; i < frames; ++i) {
        updateLoop();
        const int64_t pos = _phase >> 8;
        const int64_t idx = _audioChan == 1 ? pos : 2 * pos;
        // A loop that ends on the last frame wraps there instead of ending the voice.
        if (idx >= _eidx && !_looping) {
            _state = VoiceState::OFF;
            break;
        }
        const unsigned fraction = unsigned(_phase & 0xff);
        float l;
        float r;
        if (_audioChan == 1) {
            const float s = ZFilter::interpolate(fraction, getData(idx - 1), getData(idx), getData(idx + 1), getData(idx + 2));
            l = r = _filter.apply(s, true);
        } else {
            l = _filter.apply(
                ZFilter::interpolate(fraction, getData(idx - 2), getData(idx), getData(idx + 2), getData(idx + 4)), true);
            r = _filter.apply(
                ZFilter::interpolate(fraction, getData(idx - 1), getData(idx + 1), getData(idx + 3), getData(idx + 5)), false);
        }
        updateEnvelopes();
        if (_state == VoiceState::OFF) {
            break;
        }
        const float e = _envelopes[_currentEnvelope].val;
        *p++ += l * e * leftGain;
        *p++ += r * e * rightGain;
        // The position waits during the delay, so the sample then starts from its beginning.
        if (_currentEnvelope != DELAY) {
            _phase += _phaseIncr;
        }
        ++_samplesSinceStart;
    }
}
