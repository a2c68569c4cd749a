#ifndef CV_SYNTHESIZER_H
#define CV_SYNTHESIZER_H

#include <atomic>
#include <list>
#include <vector>

#include <QString>
#include <QStringList>

#include "playback/synthesizerstate.h"
#include "soundfontinfo.h"

namespace Cv {

struct MidiPatch;
class PlayEvent;
class SynthesizerGui;

// The interface of a built-in synthesizer, driven by the synthesizer host.
class Synthesizer
{
public:
    Synthesizer() = default;
    virtual ~Synthesizer() = default;
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    virtual void init(float sampleRate) { _sampleRate = sampleRate; }
    virtual const char* name() const = 0;

    virtual void setMasterTuning(double) {}
    virtual double masterTuning() const { return 440.0; }

    virtual bool loadSoundFonts(const QStringList&) = 0;
    virtual bool addSoundFont(const QString&) = 0;
    virtual bool removeSoundFont(const QString&) = 0;
    virtual std::vector<SoundFontInfo> soundFontsInfo() const = 0;
    // What went wrong in the last load of the sound files of the state, one
    // sentence each: files not found or not readable, and what plays instead.
    virtual QStringList loadProblems() const { return {}; }
    // What those sentences say plays in place of a sound file of the state
    // none of whose files loads; empty: that its sounds are silent.
    void setFallbackSaid(const QString& said) { _fallbackSaid = said; }
    // Whether a program change to program of bank finds a sound.
    virtual bool sounds(int /*bank*/, int /*program*/) const { return true; }
    // Loads the first sound file of the folders named fileName below those
    // loaded, to play only what they do not; false when none loads.
    virtual bool addSoundFontBelow(const QString& /*fileName*/) { return false; }

    // Adds n interleaved stereo frames to out; effect1 and effect2 take the sends.
    virtual void process(unsigned n, float* out, float* effect1, float* effect2) = 0;
    virtual void play(const PlayEvent&) = 0;

    virtual const std::list<MidiPatch*>& getPatchInfo() const = 0;

    virtual SynthesizerGroup state() const = 0;
    virtual bool setState(const SynthesizerGroup&) = 0;

    virtual void setValue(int, double) {}
    virtual double value(int) const { return 0.0; }

    virtual void allSoundsOff(int) {}
    virtual void allNotesOff(int) {}

    virtual SynthesizerGui* gui() { return _gui; }

    // Set when the synthesizer receives an event, cleared by the host's reset;
    // read on the audio thread.
    bool active() const { return _active; }
    void setActive(bool v = true) { _active = v; }
    float sampleRate() const { return _sampleRate; }

protected:
    std::atomic<bool> _active { false };
    float _sampleRate = 44100.0f;
    SynthesizerGui* _gui = nullptr;
    QString _fallbackSaid;
};

}  // namespace Cv

#endif
