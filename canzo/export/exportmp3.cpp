// Offline rendering of a score into an MP3 stream.

#include <vector>

#include <QBuffer>
#include <QSettings>

#include "core/canzo.h"
#include "file/scorefiles.h"
#include "file/safefilewriter.h"
#include "mp3exporter.h"
#include "offlinerenderer.h"
#include "prefs/preferences.h"

namespace Cv {

// Tries to load the encoder library without asking the user for it, so it can be called just to
// find out whether MP3 can be offered. The exporter lives only for this call; saveMp3 loads the
// library anew.
bool ScoreFiles::canSaveMp3()
{
    MP3Exporter exporter;
    return exporter.loadLibrary(MP3Exporter::DontAsk);
}

// Encodes into memory and passes the data to the writer only when the whole score is done, so a
// failed or cancelled run hands it no partial stream.
bool ScoreFiles::saveMp3(Score* score, const QString& name)
{
    // the target is checked before the long encoding
    SafeFileWriter writer(name);
    if (!writer.open()) {
        Canzo::lastError = writer.exportMessage();
        exportWarning(tr("Encoding Error"), tr("Unable to open target file for writing"));
        return false;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool wasCanceled = false;
    const bool rv = saveMp3(score, &buffer, wasCanceled);
    // a cancelled export writes nothing and is no failure
    if (!rv || wasCanceled) {
        return rv;
    }
    if (!writer.write(buffer.data())) {
        Canzo::lastError = writer.exportMessage();
        return false;
    }
    return true;
}

// Returns true for a cancelled export too, with wasCanceled set, so callers must look at both. The
// early failures leave wasCanceled as it was; the caller has to start it at false.
bool ScoreFiles::saveMp3(Score* score, QIODevice* device, bool& wasCanceled)
{
    OfflineRenderer renderer(score);
    if (!Canzo::noGui && !renderer.renderEvents(synthesizerState())) {
        return false;
    }

    MP3Exporter exporter;
    if (!exporter.loadLibrary(MP3Exporter::AskIfNeeded)) {
        QSettings().setValue(MP3Exporter::libraryPathKey, QString());
        exportWarning(tr("Error Opening LAME library"), tr("Could not open MP3 encoding library!"));
        return false;
    }

    const int sampleRate = preferences.getInt("export/audio/sampleRate");
    exporter.setBitrate(preferences.getInt("export/mp3/bitRate"));
    const int inSamples = exporter.initializeStream(2, sampleRate);
    if (inSamples < 0) {
        exportWarning(tr("Encoding Error"), tr("Unable to initialize MP3 stream"));
        return false;
    }
    std::vector<unsigned char> outBuffer(size_t(exporter.getOutBufferSize()));
    if (!renderer.setUp(sampleRate, synthesizerState())) {
        if (!renderer.failure().isEmpty()) {
            Canzo::lastError = renderer.failure();
        }
        return false;
    }
    const int endPos = renderer.endFrame();

    std::unique_ptr<ExportProgress> progress = exportProgress(endPos);

    constexpr int frames = OfflineRenderer::blockFrames;
    float left[frames];
    float right[frames];
    bool failed = false;
    // The renderer delivers the two channels interleaved and the encoder takes them apart: frame 3
    // is read from block[6] and block[7]. Returning false stops the rendering, and failed tells an
    // error from a cancel.
    const auto encode = [&](float* block, int) {
        for (int i = 0; i < frames; ++i) {
            left[i] = block[2 * i];
            right[i] = block[2 * i + 1];
        }
        const int bytes = exporter.encodeRemainder(left, right, frames, outBuffer.data());
        if (bytes < 0) {
            exportWarning(tr("Encoding Error"), tr("Error %1 returned from MP3 encoder").arg(bytes));
            failed = true;
            return false;
        }
        // A short write counts as failure, since a gap would leave the stream incomplete.
        if (device->write(reinterpret_cast<const char*>(outBuffer.data()), bytes) != bytes) {
            failed = true;
            return false;
        }
        return true;
    };
    const auto shown = [&progress](float done) { return progress->update(done); };
    // silence is encoded as it is, as long as the score lasts: the
    // synthesizers' noise floor alone is not raised to full scale
    if (!renderer.renderNormalized(encode, shown, true) && !failed && !progress->wasCanceled()) {
        // Only a stop that neither encode nor the user caused is left to be marked as a failure
        // here.
        failed = true;
    }

    // The encoder still holds some data after the last block. It is closed after an error as well,
    // but then nothing more is written.
    const int flushed = exporter.finishStream(outBuffer.data());
    if (flushed > 0 && !failed
        && device->write(reinterpret_cast<const char*>(outBuffer.data()), flushed) != flushed) {
        failed = true;
    }
    // Has to be read before the reset, which destroys the progress object.
    wasCanceled = progress->wasCanceled();
    progress.reset();
    return !failed;
}

}  // namespace Cv
