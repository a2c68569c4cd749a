// Offline rendering of a score into an MP3 stream.

#include <cmath>
#include <memory>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSettings>

#include "cantovia.h"
#include "canzo.h"
#include "instrument.h"
#include "masterscore.h"
#include "mastersynthesizer.h"
#include "midi/eventmap.h"
#include "mp3exporter.h"
#include "part.h"
#include "playbackhost.h"
#include "preferences.h"
#include "startup.h"
#include "synthesizer.h"

namespace Cv {

namespace {

// An old-style warning box without parent; none without a GUI.
void mp3Warning(const QString& title, const QString& text)
{
    if (!Canzo::noGui) {
        QMessageBox::warning(nullptr, title, text, QString(), QString());
    }
}

// The playback channel of a mapping index; null when out of range.
const Channel* mp3PlaybackChannel(const MasterScore* ms, int idx)
{
    const auto& mapping = ms->midiMapping();
    // The index is an event's channel number, so a channel outside the mapping gives null here and
    // the render loop drops that event.
    if (idx < 0 || idx >= int(mapping.size())) {
        return nullptr;
    }
    return mapping[size_t(idx)].playbackChannel();
}

// Sends every instrument channel's initial events to the synthesizer.
void mp3SendInitEvents(MasterScore* ms, MasterSynthesizer* synth)
{
    for (const Part* part : ms->parts()) {
        for (const auto& entry : part->instruments()) {
            const Instrument* instr = entry.second;
            for (int i = 0; i < instr->channel().size(); ++i) {
                const Channel* pc = instr->playbackChannel(i, ms);
                if (!pc) {
                    continue;
                }
                // The loop variable is a copy, so giving it the playback channel's number leaves
                // the stored initList unchanged.
                for (MidiCoreEvent e : pc->initList()) {
                    if (e.type() == ME_INVALID) {
                        continue;
                    }
                    e.setChannel(static_cast<unsigned char>(pc->channel()));
                    synth->play(PlayEvent(e), unsigned(synth->index(pc->synti())));
                }
            }
        }
    }
}

// Renders n frames into the two block buffers at offset.
void mp3Render(MasterSynthesizer* synth, float* left, float* right, int offset, int n)
{
    // Holds 512 left/right pairs, so n must not exceed 512; the render loop passes at most what is
    // left of one block. With offset 100 and n 412, the pairs fill indexes 100 to 511 of both
    // buffers.
    float interleaved[2 * 512] = {};
    synth->process(unsigned(n), interleaved);
    for (int i = 0; i < n; ++i) {
        left[offset + i] = interleaved[2 * i];
        right[offset + i] = interleaved[2 * i + 1];
    }
}

}  // namespace

bool Cantovia::canSaveMp3()
{
    MP3Exporter exporter;
    return exporter.loadLibrary(MP3Exporter::DontAsk);
}

// Opens the target and leaves rendering to the overload below. A failed or cancelled export
// removes the file again. Cancelling is not a failure: the result can then be true although no
// file remains.
bool Cantovia::saveMp3(Score* score, const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        mp3Warning(tr("Encoding Error"), tr("Unable to open target file for writing"));
        return false;
    }
    bool wasCanceled = false;
    bool rv = saveMp3(score, &file, wasCanceled);
    // buffered bytes that cannot be written make the file incomplete
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        rv = false;
    }
    file.close();
    if (!rv || wasCanceled) {
        file.remove();
    }
    return rv;
}

// Renders the score twice through a private synthesizer: the first pass only measures the peak,
// the second scales by it, encodes and writes to device, which must already be open. wasCanceled
// is set only at the end, so the early returns leave the caller's value as it was.
bool Cantovia::saveMp3(Score* score, QIODevice* device, bool& wasCanceled)
{
    MasterScore* ms = score->masterScore();
    EventMap events;
    // With a GUI the events can be made at once from the playback state. Without one they are made
    // further down, once the synthesizer exists that the expressive rebuild needs.
    if (!Canzo::noGui) {
        score->renderMidi(&events, playbackHost->synthesizerState());
        if (events.empty()) {
            return false;
        }
    }

    MP3Exporter exporter;
    if (!exporter.loadLibrary(MP3Exporter::AskIfNeeded)) {
        // Forgets the stored library path, so that the next attempt does not start from one that
        // failed to load.
        QSettings().setValue(MP3Exporter::libraryPathKey, QString());
        mp3Warning(tr("Error Opening LAME library"), tr("Could not open MP3 encoding library!"));
        return false;
    }

    const int oldSampleRate = Canzo::sampleRate;
    const int sampleRate = preferences.getInt("export/audio/sampleRate");
    exporter.setBitrate(preferences.getInt("export/mp3/bitRate"));
    const int inSamples = exporter.initializeStream(2, sampleRate);
    if (inSamples < 0) {
        mp3Warning(tr("Encoding Error"), tr("Unable to initialize MP3 stream"));
        return false;
    }

    std::vector<unsigned char> outBuffer(size_t(exporter.getOutBufferSize()));
    std::unique_ptr<MasterSynthesizer> synth(synthesizerFactory());
    synth->init();
    synth->setSampleRate(float(sampleRate));

    const SynthesizerState state = Canzo::noGui ? ms->synthesizerState() : playbackHost->synthesizerState();
    // If the state cannot be applied, or leaves no sound font loaded, the synthesizer is
    // initialised afresh and given the export rate again.
    if (!synth->setState(state) || !synth->hasSoundFontsLoaded()) {
        synth->init();
        synth->setSampleRate(float(sampleRate));
    }
    // This is a global, so every return from here on has to put oldSampleRate back.
    Canzo::sampleRate = sampleRate;

    if (Canzo::noGui) {
        ms->rebuildAndUpdateExpressive(synth->synthesizer("Fluid"));
        score->renderMidi(&events, ms->synthesizerState());
        // The score was just rebuilt against the export synthesizer; this rebuilds it against the
        // application's own one, if there is one.
        if (synti) {
            ms->rebuildAndUpdateExpressive(synti->synthesizer("Fluid"));
        }
        if (events.empty()) {
            Canzo::sampleRate = oldSampleRate;
            return false;
        }
    }

    // The events are known to be non-empty here, which rbegin() needs. With the last event at 10 s
    // and 44100 Hz, endPos is 485100 (11 s) and hardEndPos 573300 (13 s).
    const double lastTime = score->utick2utime(events.rbegin()->first);
    const int endPos = int((lastTime + 1.0) * sampleRate);
    const int hardEndPos = int((lastTime + 3.0) * sampleRate);

    QProgressDialog progress(this, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowTitleHint);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setCancelButtonText(tr("Cancel"));
    progress.setLabelText(tr("Exporting…"));
    // The tail can run past endPos, the dialog's maximum, so reaching it must not reset or close
    // the dialog.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setRange(0, endPos);
    if (!Canzo::noGui) {
        progress.show();
    }

    constexpr int frames = 512;
    float left[frames];
    float right[frames];
    float peak = 0.0f;
    double gain = 1.0;
    int progressOffset = 0;
    bool failed = false;

    for (int pass = 0; pass < 2; ++pass) {
        // Both passes start alike, with the first event, silenced channels and the initial events
        // sent again, so that the peak of the first fits the second.
        auto cur = events.cbegin();
        for (int ch = 0; ch <= events.highestChannel(); ++ch) {
            synth->allSoundsOff(ch);
        }
        mp3SendInitEvents(ms, synth.get());

        int playTime = 0;
        for (;;) {
            std::fill(left, left + frames, 0.0f);
            std::fill(right, right + frames, 0.0f);
            int framesLeft = frames;
            int written = 0;
            const int blockEnd = playTime + frames;
            float blockMax = 0.0f;
            for (; cur != events.cend(); ++cur) {
                const double pos = score->utick2utime(cur->first) * sampleRate;
                // An event at or past the block's end stays under cur and is the first one looked
                // at in the next block.
                if (pos >= blockEnd) {
                    break;
                }
                // Renders up to the event before playing it, so it sounds at its own frame and not
                // at the block's start. With playTime 1024 and pos 1124.6, n is 100 and 412 frames
                // remain; a second event at that position gets n = 0 and renders nothing.
                const int n = int(pos - playTime);
                if (n > 0) {
                    mp3Render(synth.get(), left, right, written, n);
                    playTime += n;
                    written += n;
                    framesLeft -= n;
                }
                const NPlayEvent& e = cur->second;
                // A note-on with velocity 0 is a note-off in MIDI; one with an overlap mark is
                // dropped, so it does not end a sound.
                if (e.type() == ME_NOTEON && e.velo() == 0 && e.getOverlapMark() != 0) {
                    continue;
                }
                if (!e.isChannelEvent()) {
                    continue;
                }
                const Channel* pc = mp3PlaybackChannel(ms, e.channel());
                if (!pc || pc->mute()) {
                    continue;
                }
                synth->play(e, unsigned(synth->index(pc->synti())));
            }
            if (framesLeft > 0) {
                mp3Render(synth.get(), left, right, written, framesLeft);
            }

            if (pass == 0) {
                for (int i = 0; i < frames; ++i) {
                    blockMax = std::max({ blockMax, std::fabs(left[i]), std::fabs(right[i]) });
                }
                peak = std::max(peak, blockMax);
            } else {
                for (int i = 0; i < frames; ++i) {
                    // Measured before the gain is applied, so the test for a silent tail below
                    // compares unscaled levels in both passes.
                    blockMax = std::max({ blockMax, std::fabs(left[i]), std::fabs(right[i]) });
                    left[i] = float(left[i] * gain);
                    right[i] = float(right[i] * gain);
                }
                const int bytes = exporter.encodeRemainder(left, right, frames, outBuffer.data());
                if (bytes < 0) {
                    mp3Warning(tr("Encoding Error"), tr("Error %1 returned from MP3 encoder").arg(bytes));
                    failed = true;
                    break;
                }
                // A block for which the encoder returns 0 bytes passes this test, as writing
                // nothing returns 0.
                if (device->write(reinterpret_cast<const char*>(outBuffer.data()), bytes) != bytes) {
                    failed = true;
                    break;
                }
            }
            playTime = blockEnd;

            if (!Canzo::noGui) {
                if (progress.wasCanceled()) {
                    break;
                }
                progress.setValue((progressOffset + playTime) / 2);
                // Lets the dialog receive a click on Cancel, which the next block's wasCanceled()
                // then sees.
                QApplication::processEvents();
            }
            if (playTime >= endPos) {
                for (int ch = 0; ch <= events.highestChannel(); ++ch) {
                    synth->allNotesOff(ch);
                }
                // Past endPos the pass ends once the tail has died away: with a peak of 0.5, when
                // the block stays below 0.000002.
                if (blockMax * peak < 0.000001f) {
                    break;
                }
            }
            // Stops a sound that does not die away, about three seconds after the last event.
            if (playTime > hardEndPos) {
                break;
            }
        }
        if (pass == 0) {
            // below one 16-bit step is the synthesizers' noise floor, not sound
            if (progress.wasCanceled() || peak < 1.0f / 32768.0f) {
                break;
            }
            // Brings the loudest sample to 0.99: a peak of 0.25 gives a gain of 3.96. The check
            // above has already ruled out a peak of 0.
            gain = 0.99 / peak;
            // Progress is halved over both passes, so with endPos 485100 the first runs to about
            // 242550 and the second goes on from there.
            progressOffset += endPos;
        }
        if (failed) {
            break;
        }
    }

    // The stream is finished after a failure or a cancel too, but after a failure its last bytes
    // are not written.
    const int flushed = exporter.finishStream(outBuffer.data());
    if (flushed > 0 && !failed
        && device->write(reinterpret_cast<const char*>(outBuffer.data()), flushed) != flushed) {
        failed = true;
    }
    // Must be read before close(), because closing a QProgressDialog counts as cancelling it.
    wasCanceled = progress.wasCanceled();
    progress.close();
    synth.reset();
    Canzo::sampleRate = oldSampleRate;
    return !failed;
}

}  // namespace Cv
