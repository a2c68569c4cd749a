// Offline rendering of a score into WAV, FLAC and Ogg Vorbis files.

#include <algorithm>

#include "file/scorefiles.h"
#include "core/canzo.h"
#include "file/safefilewriter.h"
#include "offlinerenderer.h"
#include "prefs/preferences.h"
#include "soundfiledevice.h"

namespace Cv {

namespace {

// The libsndfile format code of a sound file name; 0 for other names.
int audioFileFormat(const QString& name, int bitsPerSample)
{
    // Depths the switch does not list keep 16 bits: a preference of 20 yields PCM_16, as 16 itself
    // does.
    int pcm = SF_FORMAT_PCM_16;
    switch (bitsPerSample) {
    case 8:
        pcm = SF_FORMAT_PCM_S8;
        break;
    case 24:
        pcm = SF_FORMAT_PCM_24;
        break;
    case 32:
        pcm = SF_FORMAT_PCM_32;
        break;
    default:
        break;
    }
    // A libsndfile format joins a container code and an encoding code in one int. Ogg takes Vorbis
    // here, so the chosen bit depth has no effect on it.
    if (name.endsWith(".wav")) {
        return SF_FORMAT_WAV | pcm;
    }
    if (name.endsWith(".ogg")) {
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    }
    if (name.endsWith(".flac")) {
        return SF_FORMAT_FLAC | pcm;
    }
    return 0;
}

}  // namespace

// Renders to the writer's temporary path through the device overload below; commit() is reached
// only when rendering, writing and closing have all succeeded.
bool ScoreFiles::saveAudio(Score* score, const QString& name)
{
    const int format = audioFileFormat(name, preferences.getInt("export/audio/PCMRate"));
    if (!format) {
        return false;
    }
    // without a window the device form renders the events itself, and
    // refuses a score without any before a file is made
    if (!Canzo::noGui && !OfflineRenderer(score).renderEvents(synthesizerState())) {
        return false;
    }
    SafeFileWriter writer(name);
    if (!writer.open()) {
        Canzo::lastError = writer.exportMessage();
        return false;
    }
    const int sampleRate = preferences.getInt("export/audio/sampleRate");
    const int oldSampleRate = Canzo::sampleRate;
    // The global rate is swapped for the export and put back after rendering. A return added
    // between the two would leave the export rate in force.
    Canzo::sampleRate = sampleRate;
    SoundFileDevice device(writer.tempPath(), sampleRate, format);

    std::unique_ptr<ExportProgress> shown = exportProgress(1000);
    bool rv = saveAudio(score, &device, [&shown](float done) { return shown->update(done); });
    // Read before reset(), which destroys the progress object.
    const bool cancelled = shown->wasCanceled();
    shown.reset();
    Canzo::sampleRate = oldSampleRate;
    device.close();
    // a write or close error leaves a cut file
    if (device.failed() || cancelled || !rv) {
        // A cancelled export sets no message here unless the device failed. If the file was
        // created and only the rendering failed, the text that the overload put in lastError
        // stays.
        if (device.failed() || (!cancelled && !device.created())) {
            Canzo::lastError = tr("Cannot write %1: %2").arg(name, device.failed() ? device.failure()
                                                                                    : device.errorString());
        }
        return false;
    }
    if (!writer.commit()) {
        Canzo::lastError = writer.exportMessage();
        return false;
    }
    return true;
}

// Opens the device itself and closes it before returning, so the caller passes it unopened.
bool ScoreFiles::saveAudio(Score* score, QIODevice* device, std::function<bool(float)> updateProgress)
{
    if (!device || !device->open(QIODevice::WriteOnly)) {
        return false;
    }
    bool rv = true;
    {
        OfflineRenderer renderer(score);
        if (!Canzo::noGui && !renderer.renderEvents(synthesizerState())) {
            rv = false;
            Canzo::lastError = tr("The score has no notes to play");
        } else if (!renderer.setUp(preferences.getInt("export/audio/sampleRate"), synthesizerState())) {
            rv = false;
            Canzo::lastError = renderer.failure().isEmpty() ? tr("The score has no notes to play") : renderer.failure();
        }
        const int endFrame = std::max(1, renderer.endFrame());
        const auto write = [device](float* block, int) {
            // Two floats a frame, and always a whole block: 512 frames would make 4096 bytes. A
            // short write counts as a failure.
            constexpr qint64 bytes = 2 * OfflineRenderer::blockFrames * sizeof(float);
            return device->write(reinterpret_cast<const char*>(block), bytes) == bytes;
        };
        if (rv && preferences.getBool("export/audio/normalize")) {
            rv = renderer.renderNormalized(write, updateProgress, true);
        } else if (rv) {
            // The write comes first, so a failed block reports no progress. The cap holds the
            // value at 1.0 when whole blocks run past the end: 1024 of 1000 frames reports 1.0,
            // not 1.024.
            rv = renderer.renderPass(0, 1.0, 0, [&](float* block, int framesDone) {
                return write(block, framesDone)
                    && (!updateProgress || updateProgress(std::min(1.0f, float(framesDone) / float(endFrame))));
            });
        }
    }
    device->close();
    return rv;
}

}  // namespace Cv
