// Offline rendering of a score through a private synthesizer, shared by the
// audio file and MP3 exports.

#include "offlinerenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QCoreApplication>

#include "core/canzo.h"
#include "instruments/channel.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "model/part.h"
#include "samplestore.h"
#include "startup/startservices.h"
#include "playback/synthesizer.h"

namespace Cv {

namespace {

// Both settings are shared by the whole process. A null maker means setUp() uses
// synthesizerFactory().
OfflineRenderer::SynthesizerMaker offlineSynthesizerMaker = nullptr;
qint64 offlineMemoryBytes = OfflineRenderer::defaultMemoryBytes;

// The share of the progress taken by rendering, the rest by writing.
constexpr float offlineRenderShare = 0.9f;

// The playback channel the master score's MIDI mapping holds for a channel
// number; null when out of range.
const Channel* offlinePlaybackChannel(const MasterScore* ms, int channel)
{
    const auto& mapping = ms->midiMapping();
    if (channel < 0 || channel >= int(mapping.size())) {
        return nullptr;
    }
    return mapping[size_t(channel)].playbackChannel();
}

}  // namespace

OfflineRenderer::OfflineRenderer(Score* score)
    : _score(score)
{
}

OfflineRenderer::~OfflineRenderer()
{
    // Canzo::sampleRate is global and is put back only if setUp() got as far as changing it.
    if (_rateSet) {
        Canzo::sampleRate = _oldSampleRate;
    }
}

void OfflineRenderer::setSynthesizerMaker(SynthesizerMaker maker)
{
    offlineSynthesizerMaker = maker;
}

void OfflineRenderer::setMemoryBytes(qint64 bytes)
{
    // Zero or a negative size brings the default back.
    offlineMemoryBytes = bytes > 0 ? bytes : defaultMemoryBytes;
}

// Replaces the events of an earlier call; false means the score has nothing to play.
bool OfflineRenderer::renderEvents(const SynthesizerState& state)
{
    _events.clear();
    _score->renderMidi(&_events, state);
    return !_events.empty();
}

// Builds the synthesizer, settles which SoundFonts play and fixes the frames at which rendering
// may end. With a window, renderEvents() must have run before, since the events are rendered here
// only without one. False with no events leaves _failure unset; the other refusals give a reason
// there.
bool OfflineRenderer::setUp(int rate, const SynthesizerState& windowState)
{
    MasterScore* ms = _score->masterScore();
    _synth.reset(offlineSynthesizerMaker ? offlineSynthesizerMaker() : synthesizerFactory());
    _synth->init();
    _synth->setSampleRate(float(rate));
    // the synthesizer's own SoundFonts play what the score's cannot
    Synthesizer* fluid = _synth->synthesizer("Fluid");
    // Noted before setState() below, which may change what is loaded; these names are what the
    // fallback can add later.
    const std::vector<SoundFontInfo> own = fluid ? fluid->soundFontsInfo() : std::vector<SoundFontInfo>();
    QStringList ownNames;
    for (const SoundFontInfo& info : own) {
        ownNames.append(info.fileName);
    }
    const QString ownSaid = ownNames.isEmpty() ? QString() : QString("\"%1\"").arg(ownNames.join("\", \""));
    if (fluid && !ownSaid.isEmpty()) {
        // The text is in force only during setState() and is cleared right after it.
        fluid->setFallbackSaid(QString("the synthesizer's SoundFont %1 plays in its place").arg(ownSaid));
    }
    // whole being false counts as a reason to add the fallback fonts below, even when no program
    // is found lacking.
    const bool whole = _synth->setState(Canzo::noGui ? ms->synthesizerState() : windowState);
    if (fluid) {
        fluid->setFallbackSaid(QString());
    }
    // With nothing loaded after the score's state, the synthesizer starts afresh, and the sample
    // rate is set again after init().
    if (!_synth->hasSoundFontsLoaded()) {
        _synth->init();
        _synth->setSampleRate(float(rate));
    } else if (fluid) {
        // programs the score's SoundFonts lack, and those of the ones that
        // did not load, sound from the synthesizer's own below them
        QStringList lacking;
        // Collects the programs that Fluid channels ask for and no loaded SoundFont sounds. The
        // text is the key, so channels of equally named parts with the same bank and program are
        // listed once.
        for (const Part* part : ms->parts()) {
            for (const auto& entry : part->instruments()) {
                for (const Channel* c : entry.second->channel()) {
                    const QString program = QString("program %1 of bank %2 (%3)")
                                            .arg(c->program()).arg(c->bank()).arg(part->partName());
                    if (c->synti() == QLatin1String("Fluid") && !fluid->sounds(c->bank(), c->program())
                        && !lacking.contains(program)) {
                        lacking.append(program);
                    }
                }
            }
        }
        if (!whole || !lacking.isEmpty()) {
            QStringList loaded;
            for (const SoundFontInfo& info : fluid->soundFontsInfo()) {
                loaded.append(info.fileName);
            }
            bool added = false;
            for (const QString& name : ownNames) {
                // The call stands to the left of ||, so it is made for each font not loaded yet;
                // with added first, the loop would stop adding after one success.
                added = (!loaded.contains(name) && fluid->addSoundFontBelow(name)) || added;
            }
            if (!lacking.isEmpty() && Canzo::noGui) {
                fprintf(stderr, "No SoundFont of the score sounds %s; %s\n", qPrintable(lacking.join(", ")),
                        added ? qPrintable(QString("the synthesizer's SoundFont %1 plays it").arg(ownSaid))
                              : "it is silent");
            }
        }
    }
    // a file of silence would pass for the score's sound
    if (!_synth->hasSoundFontsLoaded()) {
        _failure = QCoreApplication::translate("Cv::OfflineRenderer",
                                               "No SoundFont could be loaded, so nothing would sound");
        // the converter has said them already
        if (!Canzo::noGui && !_synth->loadProblems().isEmpty()) {
            _failure += ":\n" + _synth->loadProblems().join("\n");
        }
        return false;
    }
    if (Canzo::noGui) {
        // The events have to be rendered between the two rebuilds: the first fits the score to
        // this private synthesizer, the second back to the program's own.
        ms->rebuildAndUpdateExpressive(_synth->synthesizer("Fluid"));
        // the score's own dynamics settings, else the synthesizer's
        renderEvents(_synth->state());
        if (synti) {
            ms->rebuildAndUpdateExpressive(synti->synthesizer("Fluid"));
        }
    }
    if (_events.empty()) {
        return false;
    }
    // A second setUp() must not save the rate set by the first as the old one.
    if (!_rateSet) {
        _oldSampleRate = Canzo::sampleRate;
        _rateSet = true;
    }
    // renderPass() turns event times into frames with this global, so it must hold the export's
    // rate before rendering.
    Canzo::sampleRate = rate;
    // The events are ordered by tick, so the last one gives the playing time.
    const double last = _score->utick2utime(_events.rbegin()->first);
    // frames count in an int: a longer score would wrap round to a file of nothing
    const double mostFrames = double(std::numeric_limits<int>::max() - 4 * blockFrames);
    // Written as a negation so that a NaN is refused too. The few blocks kept free in mostFrames
    // let the block counter run past the limit without overflow.
    if (!((last + 3.0) * rate < mostFrames)) {
        _failure = QCoreApplication::translate("Cv::OfflineRenderer",
                                               "The score plays for %1 hours, longer than the %2 hours an audio "
                                               "file holds at %3 Hz")
                   .arg(last / 3600.0, 0, 'f', 1).arg(int(mostFrames / rate / 3600.0)).arg(rate);
        return false;
    }
    // Sound may end one second after the last event and is cut off about two seconds later: a last
    // event at 10 s and 44100 Hz give 485100 and 573300.
    _endFrame = int((last + 1.0) * rate);
    _limitFrame = int((last + 3.0) * rate);
    return true;
}

void OfflineRenderer::sendInitEvents()
{
    MasterScore* ms = _score->masterScore();
    for (const Part* part : ms->parts()) {
        for (const auto& entry : part->instruments()) {
            const Instrument* instr = entry.second;
            for (int i = 0; i < instr->channel().size(); ++i) {
                const Channel* pc = instr->playbackChannel(i, ms);
                if (!pc) {
                    continue;
                }
                // The synthesizer is chosen from the channel the MIDI mapping holds, as in
                // sendEvent(), so setup and notes reach the same one; pc's own choice counts only
                // when the mapping has none.
                const Channel* own = offlinePlaybackChannel(ms, pc->channel());
                const unsigned synthIndex = unsigned(_synth->index(own ? own->synti() : pc->synti()));
                for (const MidiCoreEvent& e : pc->initList()) {
                    if (e.type() == ME_INVALID) {
                        continue;
                    }
                    _synth->play(PlayEvent(e.type(), static_cast<unsigned char>(pc->channel()), e.dataA(), e.dataB()),
                                 synthIndex);
                }
            }
        }
    }
}

void OfflineRenderer::sendEvent(const NPlayEvent& e)
{
    if ((e.velo() == 0 && e.getOverlapMark() != 0) || e.discard()) {
        return;
    }
    if (!e.isChannelEvent()) {
        return;
    }
    // A channel number outside the mapping is dropped like a muted channel.
    const Channel* pc = offlinePlaybackChannel(_score->masterScore(), e.channel());
    if (!pc || pc->mute()) {
        return;
    }
    _synth->play(e, unsigned(_synth->index(pc->synti())));
}

void OfflineRenderer::process(float* at, int frames)
{
    // Events on the same frame leave nothing to render between them, and a negative count would
    // turn into a huge unsigned one.
    if (frames > 0) {
        _synth->process(unsigned(frames), at);
    }
}

// Pass 0 measures _peak and leaves the samples alone; any other pass applies gain. False means the
// sink refused a block, and the sink may be empty.
bool OfflineRenderer::renderPass(int pass, double gain, int doneFrames, const BlockSink& sink)
{
    float buffer[2 * blockFrames];
    auto next = _events.cbegin();
    _synth->allSoundsOff(-1);
    sendInitEvents();

    for (int blockStart = 0;;) {
        std::fill(std::begin(buffer), std::end(buffer), 0.0f);
        const int blockEnd = blockStart + blockFrames;
        int current = blockStart;
        for (; next != _events.cend(); ++next) {
            // The block is rendered in pieces so that an event takes effect on its own frame. In a
            // first block longer than 441 frames, an event at 0.01 s and 44100 Hz has 441 frames
            // rendered before it, and the rest goes on at buffer + 882, two floats to a frame.
            const int n = int(_score->utick2utime(next->first) * Canzo::sampleRate);
            if (n >= blockEnd) {
                break;
            }
            process(buffer + 2 * (current - blockStart), n - current);
            sendEvent(next->second);
            current = std::max(current, n);
        }
        process(buffer + 2 * (current - blockStart), blockEnd - current);

        float blockPeak = 0.0f;
        if (pass == 0) {
            for (float v : buffer) {
                blockPeak = std::max(blockPeak, std::fabs(v));
            }
            _peak = std::max(_peak, blockPeak);
        } else {
            for (float& v : buffer) {
                // Measured before the gain, to stay on the same scale as _peak.
                blockPeak = std::max(blockPeak, std::fabs(v));
                v = float(v * gain);
            }
        }
        if (sink && !sink(buffer, doneFrames + blockEnd)) {
            return false;
        }
        // From here on the notes are released and the tail may fade. With a _peak of 0.5 it counts
        // as over once a block stays below 0.000002; a tail that never gets so quiet is cut at
        // _limitFrame.
        if (blockEnd >= _endFrame) {
            _synth->allNotesOff(-1);
            if (blockPeak * _peak < 0.000001f) {
                return true;
            }
        }
        if (blockEnd > _limitFrame) {
            return true;
        }
        blockStart = blockEnd;
    }
}

void OfflineRenderer::warmUp()
{
    // The output is thrown away: these four blocks reach neither the store nor _peak.
    float buffer[2 * blockFrames] = {};
    _synth->allSoundsOff(-1);
    sendInitEvents();
    for (int i = 0; i < 4; ++i) {
        process(buffer, blockFrames);
    }
}

// The peak is known only after the last block, so the score is rendered once into a store and then
// replayed with the gain. The sink is not called before rendering has succeeded. A false from
// progress stops either half.
bool OfflineRenderer::renderNormalized(const BlockSink& sink, const Progress& progress, bool writeSilence)
{
    constexpr int blockSamples = 2 * blockFrames;
    SampleStore store(blockSamples, offlineMemoryBytes);
    // At least 1, as it is divided by. The tail runs past it, hence the cap at 1.0 in the progress
    // below.
    const double endFrame = std::max(1, _endFrame);
    bool lost = false;
    warmUp();
    const bool rendered = renderPass(0, 1.0, 0, [&](float* block, int framesDone) {
        if (!store.append(block)) {
            lost = true;
            return false;
        }
        return !progress || progress(offlineRenderShare * float(std::min(1.0, framesDone / endFrame)));
    });
    if (!rendered || lost) {
        return false;
    }
    // This counts as success although the sink got no block, so a caller that needs a file has to
    // check silent() itself.
    if (silent() && !writeSilence) {
        return !progress || progress(1.0f);
    }
    // Brings the loudest sample to 0.99, up or down: a peak of 0.5 gives a gain of 1.98, a peak of
    // 2.0 gives 0.495.
    const double gain = silent() ? 1.0 : 0.99 / double(_peak);
    const double total = double(std::max<qint64>(1, store.samples()));
    const bool written = store.replay([&](float* block, qint64 samplesDone) {
        if (gain != 1.0) {
            for (int i = 0; i < blockSamples; ++i) {
                block[i] = float(block[i] * gain);
            }
        }
        // The store counts the samples of both channels, the sink wants frames, hence the half.
        if (!sink(block, int(samplesDone / 2))) {
            return false;
        }
        // Writing fills the last tenth: with half of the samples written, 0.95 is reported.
        return !progress
            || progress(offlineRenderShare + (1.0f - offlineRenderShare) * float(double(samplesDone) / total));
    });
    return written;
}

}  // namespace Cv
