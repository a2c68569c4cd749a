#ifndef CV_TEST_SEQDOUBLES_H
#define CV_TEST_SEQDOUBLES_H

// Stand-ins around the sequencer: a synthesizer that plays a sine per
// sounding note, a gain effect, a driver whose transport the test moves, and
// a main window with checkable actions and preferences held in memory.

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <QHash>

#include "core/canzo.h"
#include "driver.h"
#include "effects/effect.h"
#include "mastersynthesizer.h"
#include "midi/nplayevent.h"
#include "playbackhost.h"
#include "seq.h"
#include "playback/synthesizer.h"

namespace Cv {

// The application start-up's audio steps in one call, for the drivers' tests:
// the driver's rate (44100 without one) on the engine and the synthesizer,
// then the sequencer takes the driver and starts it. False when none runs.
inline bool startAudio(Seq* seq, MasterSynthesizer* synth, const QString& driverName)
{
    Driver* driver = driverFactory(seq, driverName);
    Canzo::sampleRate = driver ? driver->sampleRate() : 44100;
    if (synth) {
        synth->setSampleRate(float(Canzo::sampleRate));
    }
    seq->setDriver(driver);
    return seq->init(false);
}

}  // namespace Cv

namespace CvTest {

class SineSynth : public Cv::Synthesizer
{
public:
    explicit SineSynth(const char* name = "Fluid", bool acceptsState = true)
        : _name(name), _accepts(acceptsState) {}

    const char* name() const override { return _name; }
    bool loadSoundFonts(const QStringList&) override { return true; }
    bool addSoundFont(const QString&) override { return true; }
    bool removeSoundFont(const QString&) override { return true; }
    std::vector<Cv::SoundFontInfo> soundFontsInfo() const override { return {}; }
    const std::list<Cv::MidiPatch*>& getPatchInfo() const override { return _patches; }
    Cv::SynthesizerGroup state() const override { return Cv::SynthesizerGroup(_name, { { 0, _value } }); }
    bool setState(const Cv::SynthesizerGroup& g) override
    {
        if (_accepts && !g.empty()) {
            _value = g.front().data;
        }
        return _accepts;
    }
    void allNotesOff(int channel) override
    {
        ++allNotesOffCalls;
        lastAllNotesOff = channel;
        _sounding.clear();
    }

    void play(const Cv::PlayEvent& e) override
    {
        played.push_back(e);
        if (e.type() == Cv::ME_NOTEON && e.velo() > 0) {
            _sounding.insert({ e.channel(), e.pitch() });
        } else if (e.type() == Cv::ME_NOTEON || e.type() == Cv::ME_NOTEOFF) {
            _sounding.erase({ e.channel(), e.pitch() });
        }
    }

    // A sine of amplitude 0.1 per sounding note; the phase runs on across blocks.
    void process(unsigned n, float* out, float*, float*) override
    {
        blocks.push_back(n);
        const double twoPi = 2.0 * std::acos(-1.0);
        for (unsigned i = 0; i < n; ++i, ++_frame) {
            double v = 0.0;
            for (const auto& note : _sounding) {
                const double hz = 440.0 * std::pow(2.0, (note.second - 69) / 12.0);
                v += 0.1 * std::sin(twoPi * hz * double(_frame) / double(sampleRate()));
            }
            out[2 * i] += float(v);
            out[2 * i + 1] += float(v);
        }
    }

    bool sounding(int channel, int pitch) const { return _sounding.count({ channel, pitch }) > 0; }
    // The note-ons (velocity > 0) played so far.
    int strikes() const
    {
        int n = 0;
        for (const Cv::PlayEvent& e : played) {
            n += e.type() == Cv::ME_NOTEON && e.velo() > 0;
        }
        return n;
    }

    std::vector<Cv::PlayEvent> played;
    std::vector<unsigned> blocks;
    int allNotesOffCalls = 0;
    int lastAllNotesOff = -2;

private:
    const char* _name;
    bool _accepts;
    QString _value = "0";
    std::set<std::pair<int, int>> _sounding;
    std::list<Cv::MidiPatch*> _patches;
    long long _frame = 0;
};

// Multiplies every sample by its factor; named "NoEffect" it keeps the base's
// anonymous state, other names store the factor.
class GainEffect : public Cv::Effect
{
public:
    GainEffect(const char* name, float factor) : _name(name), factor(factor) {}

    void setNValue(int, double) override {}
    const std::vector<Cv::ParDescr>& parDescr() const override
    {
        static const std::vector<Cv::ParDescr> none;
        return none;
    }

    void process(int frames, float* in, float* out) override
    {
        for (int i = 0; i < 2 * frames; ++i) {
            out[i] = in[i] * factor;
        }
    }
    const char* name() const override { return _name; }
    Cv::SynthesizerGroup state() const override
    {
        if (QString(_name) == "NoEffect") {
            return Cv::Effect::state();
        }
        return Cv::SynthesizerGroup(_name, { { 0, QString::number(double(factor)) } });
    }
    void setState(const Cv::SynthesizerGroup& g) override
    {
        if (!g.empty()) {
            factor = g.front().data.toFloat();
        }
    }

private:
    const char* _name;

public:
    float factor;
};

// A driver without a sound system: the test moves the transport and calls
// Seq::process itself.
class FakeDriver : public Cv::Driver
{
public:
    explicit FakeDriver(Cv::Seq* s, bool initOk = true, bool startOk = true, int rate = 44100)
        : Cv::Driver(s), _initOk(initOk), _startOk(startOk), _rate(rate) {}

    bool init(bool) override { return _initOk; }
    bool start(bool) override { return _startOk; }
    bool stop() override { return true; }
    void stopTransport() override { transport = Cv::TransportState::Stopped; }
    void startTransport() override { transport = Cv::TransportState::Playing; }
    Cv::TransportState getState() override { return transport; }
    int sampleRate() const override { return _rate; }
    void putEvent(const Cv::NPlayEvent& e, unsigned) override { midiOut.push_back(e); }

    Cv::TransportState transport = Cv::TransportState::Stopped;
    std::vector<Cv::NPlayEvent> midiOut;

private:
    bool _initOk;
    bool _startOk;
    int _rate;
};

// The main window as the sequencer sees it; installed while it lives.
class FakeHost : public Cv::PlaybackHost
{
public:
    FakeHost() : _previous(Cv::playbackHost) { Cv::playbackHost = this; }
    ~FakeHost() override { Cv::playbackHost = _previous; }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    QVariant preference(const QString& key) const override
    {
        return prefs.contains(key) ? prefs.value(key) : defaultPreference(key);
    }
    void setPreference(const QString& key, const QVariant& value) override { prefs[key] = value; }
    bool actionChecked(const char* name) const override { return actions.value(name); }
    void setActionChecked(const char* name, bool checked) override { actions[name] = checked; }
    Cv::Score* currentScore() const override { return score; }

    QHash<QString, QVariant> prefs;
    QHash<QString, bool> actions;
    Cv::Score* score = nullptr;

private:
    Cv::PlaybackHost* _previous;
};

}  // namespace CvTest

#endif
