#ifndef CV_MASTERSYNTHESIZER_H
#define CV_MASTERSYNTHESIZER_H

#include <atomic>
#include <list>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "playback/synthesizerstate.h"

namespace Cv {

class Effect;
class PlayEvent;
class Synthesizer;
struct MidiPatch;

// The user's data folder, without a trailing separator; set at start-up.
extern QString dataPath;

// Hosts the built-in synthesizers and the two effect slots behind one audio
// entry point. process and play run on the audio thread, everything else on
// the GUI thread; the two hand over effect changes through the blocked and
// rendering flags.
class MasterSynthesizer : public QObject
{
    Q_OBJECT

public:
    static constexpr int MAX_BUFFERSIZE = 8192;  // floats: 4096 stereo frames

    MasterSynthesizer();
    ~MasterSynthesizer() override;
    MasterSynthesizer(const MasterSynthesizer&) = delete;
    MasterSynthesizer& operator=(const MasterSynthesizer&) = delete;

    // Takes ownership.
    void registerSynthesizer(Synthesizer* s);
    // Appends to the list of slot 0 (A) or 1 (B); takes ownership.
    void registerEffect(int slot, Effect* e);

    // Position of the first synthesizer of that name; 0 when none has it.
    int index(const QString& name) const;
    // Empty when i is out of range.
    QString name(int i) const;
    Synthesizer* synthesizer(const QString& name) const;
    const std::vector<Synthesizer*>& synthesizers() const { return _synthesizers; }
    Effect* effect(int slot) const { return _effect[slot]; }
    // The effects registered for slot 0 (A) or 1 (B), in registration order.
    const std::vector<Effect*>& effectList(int slot) const { return _effectList[slot]; }
    // -1 when the slot's list has no effect of that name.
    int indexOfEffect(int slot, const QString& name) const;
    // Index of the slot's current effect; 0 when the slot is empty.
    int indexOfEffect(int slot) const;
    std::list<MidiPatch*> getPatchInfo() const;
    const MidiPatch* getPatchInfo(const QString& synti, int bank, int program) const;
    bool hasSoundFontsLoaded() const;
    // The synthesizers' problems with the sound files of the last state
    // applied: files not found or not readable, and what plays instead.
    const QStringList& loadProblems() const { return _loadProblems; }

    // Passes the event to synthesizer synthIndex and marks it active.
    void play(const PlayEvent& event, unsigned synthIndex);
    // Clears every synthesizer's active flag.
    void reset();
    void allNotesOff(int channel);
    void allSoundsOff(int channel);
    // Waits until no block is being rendered, then selects the slot's effect.
    void setEffect(int slot, int index);
    void setMasterTuning(double hz);
    double masterTuning() const { return _masterTuning; }
    int dynamicsMethod() const { return _dynamicsMethod; }
    void setDynamicsMethod(int v) { _dynamicsMethod = v; }
    int ccToUseIndex() const { return _ccToUseIndex; }
    void setCcToUseIndex(int v) { _ccToUseIndex = v; }
    // Initialises every synthesizer and effect and allows rendering.
    void setSampleRate(float rate);
    float sampleRate() const { return _sampleRate; }

    float gain() const { return _gain; }
    float boost() const { return _boost; }
    float convertGainToDecibels(float gain) const;
    float gainAsDecibels() const { return convertGainToDecibels(_gain); }
    void setGainAsDecibels(float db);
    float defaultGainAsDecibels() const { return _defaultGainAsDecibels; }
    float minGainAsDecibels() const { return _minGainAsDecibels; }
    float maxGainAsDecibels() const { return _maxGainAsDecibels; }

    // Adds n interleaved stereo frames of all active synthesizers to buffer,
    // runs the effect slots and applies the gain; at most 4096 frames.
    void process(unsigned n, float* buffer);

    SynthesizerState state() const;
    // False when a synthesizer rejected its group; the other groups still apply.
    bool setState(const SynthesizerState& state);
    // Writes dataPath/synthesizer.xml through a temporary file; false, with
    // the old file intact, when that fails.
    bool storeState();
    // Applies dataPath/synthesizer.xml, or the default state. A file that a
    // synthesizer rejects is moved aside to synthesizer.xml.rejected.
    void init();

    static QString settingsFile();

signals:
    void soundFontChanged();
    void gainChanged(float);

public slots:
    void sfChanged() { emit soundFontChanged(); }
    void setGain(float g);

private:
    std::atomic<float> _gain { 0.1f };
    const float _boost = 10.0f;
    std::atomic<double> _masterTuning { 440.0 };
    int _dynamicsMethod = 1;
    int _ccToUseIndex = 1;
    std::atomic<bool> _rendering { false };
    std::atomic<bool> _blocked { true };
    std::vector<Synthesizer*> _synthesizers;
    std::vector<Effect*> _effectList[2];
    std::atomic<Effect*> _effect[2] { { nullptr }, { nullptr } };
    float _sampleRate = 0.0f;
    std::vector<float> _effect1Buffer;
    QStringList _loadProblems;
    const float _defaultGainAsDecibels = -40.0f;
    const float _minGainAsDecibels = -80.0f;
    const float _maxGainAsDecibels = 0.0f;
};

// The program's master synthesizer; null until start-up created it.
extern MasterSynthesizer* synti;

}  // namespace Cv

#endif
