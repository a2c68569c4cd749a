#ifndef CV_OFFLINERENDERER_H
#define CV_OFFLINERENDERER_H

#include <functional>
#include <memory>

#include <QString>
#include <QtGlobal>

#include "midi/eventmap.h"
#include "libcanzo/playback/synthesizerstate.h"

namespace Cv {

class MasterSynthesizer;
class Score;

// Renders a score faster than real time through a private master
// synthesizer, in blocks of 512 interleaved stereo frames. Canzo::sampleRate
// holds the render rate from setUp until the renderer is destroyed.
class OfflineRenderer
{
public:
    static constexpr int blockFrames = 512;
    // Takes each finished block and the frames done so far, this block's
    // end included; false stops the pass.
    using BlockSink = std::function<bool(float* block, int framesDone)>;
    // Makes the private synthesizer; tests put a synthesizer of their own
    // in place of synthesizerFactory, null restores it.
    using SynthesizerMaker = MasterSynthesizer* (*)();
    // Takes the fraction done, 0 to 1; false stops.
    using Progress = std::function<bool(float done)>;
    // The bytes of rendered samples kept in memory for the normalised
    // pass; the rest go to a temporary file.
    static constexpr qint64 defaultMemoryBytes = qint64(128) << 20;

    explicit OfflineRenderer(Score* score);
    ~OfflineRenderer();
    OfflineRenderer(const OfflineRenderer&) = delete;
    OfflineRenderer& operator=(const OfflineRenderer&) = delete;

    static void setSynthesizerMaker(SynthesizerMaker maker);
    // Tests keep less in memory; 0 or less restores the default.
    static void setMemoryBytes(qint64 bytes);

    // The score's events with that synthesizer state; false when there are none.
    bool renderEvents(const SynthesizerState& state);
    // Makes the synthesizer at rate with windowState, or without a GUI with
    // the score's stored state, then (without a GUI) renders the events and
    // finds the end. False when there are no events, or when no synthesizer
    // has a sound file to play, which failure then says.
    bool setUp(int rate, const SynthesizerState& windowState);
    const QString& failure() const { return _failure; }

    // One pass from the start: pass 0 measures the peak, a later pass scales
    // by gain. False when the sink stopped it.
    bool renderPass(int pass, double gain, int doneFrames, const BlockSink& sink);
    // Renders once, keeping the blocks, then gives them to sink scaled to
    // 0.99 of the peak; silence goes as it is, or not at all without
    // writeSilence. progress runs once to 1, the rendering taking most of it.
    // False when the sink or progress stopped it or the kept samples were lost.
    bool renderNormalized(const BlockSink& sink, const Progress& progress, bool writeSilence);

    // One second after the last event; the pass goes on while sound lasts,
    // up to the first block past three seconds after it.
    int endFrame() const { return _endFrame; }
    int limitFrame() const { return _limitFrame; }
    // The largest absolute sample of pass 0 so far.
    float peak() const { return _peak; }
    // Pass 0 found nothing above the synthesizers' noise floor, one 16-bit
    // step.
    bool silent() const { return _peak < 1.0f / 32768.0f; }

private:
    // Brings the channels to their settings before the first pass, as a
    // pass before it would have left them.
    void warmUp();
    void sendInitEvents();
    void sendEvent(const NPlayEvent& e);
    void process(float* at, int frames);

    Score* _score;
    EventMap _events;
    std::unique_ptr<MasterSynthesizer> _synth;
    int _oldSampleRate = 0;
    bool _rateSet = false;
    int _endFrame = 0;
    int _limitFrame = 0;
    float _peak = 0.0f;
    QString _failure;
};

}  // namespace Cv

#endif
