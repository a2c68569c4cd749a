// SFZ instruments loaded by the SFZ sampler from a temporary folder that is the
// only sound folder, then played. The folder holds the input, two samples
// (a.wav mono with a loop, b.wav stereo) and inc/more.sfz to include; the
// loader may read nothing outside it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "fuzzinit.h"
#include "midi/playevent.h"
#include "ziraduvu/ziraduvu.h"

namespace {

// Both folders are made once in LLVMFuzzerInitialize and kept for the whole run, because every
// input uses the same samples and settings.
QTemporaryDir* settings = nullptr;
QTemporaryDir* folder = nullptr;

// Appends the low bytes of v, lowest first, as RIFF files store numbers: 44100 (0xAC44) in 4 bytes
// becomes 44 AC 00 00.
void put(QByteArray& b, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        b.append(char((v >> (8 * i)) & 0xff));
    }
}

// The size field counts the body without the 8 header bytes. No pad byte is added for an odd body;
// the bodies built here all have an even length.
QByteArray chunk(const char* id, const QByteArray& body)
{
    QByteArray b(id, 4);
    put(b, quint32(body.size()), 4);
    return b + body;
}

// A 16-bit WAV of frames, with a sampler loop when loopEnd > 0.
QByteArray wav(int channels, int frames, int loopStart, int loopEnd)
{
    QByteArray fmt;
    put(fmt, 1, 2);
    put(fmt, quint32(channels), 2);
    put(fmt, 44100, 4);
    put(fmt, quint32(44100 * 2 * channels), 4);
    put(fmt, quint32(2 * channels), 2);
    put(fmt, 16, 2);
    QByteArray data;
    for (int i = 0; i < frames * channels; ++i) {
        // A sawtooth that fits 16 bits: sample 0 is -10000, sample 20 is 9940, and sample 21 wraps
        // round to -9063.
        put(data, quint32(qint16((i * 997) % 20000 - 10000)), 2);
    }
    QByteArray body = QByteArray("WAVE") + chunk("fmt ", fmt);
    if (loopEnd > 0) {
        QByteArray smpl;
        // Nine header fields, the eighth being the loop count of 1, then six fields for that loop
        // with its start and end in the third and fourth.
        for (quint32 v : { 0u, 0u, 22676u, 60u, 0u, 0u, 0u, 1u, 0u, 0u, 0u, quint32(loopStart), quint32(loopEnd), 0u, 0u }) {
            put(smpl, v, 4);
        }
        body += chunk("smpl", smpl);
    }
    return chunk("RIFF", body + chunk("data", data));
}

bool write(const QString& path, const QByteArray& bytes)
{
    // Creates the parent folder first, which inc/more.sfz needs. The file is closed on return, so
    // a later reader finds the bytes on disk.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    CvFuzz::init(argc, argv);
    settings = new QTemporaryDir;
    folder = new QTemporaryDir;
    // QSettings takes a new path only for objects created afterwards, so both calls must come
    // before the value is stored below.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings->path());
    QSettings().setValue("application/paths/mySoundfonts", folder->path());
    write(folder->filePath("a.wav"), wav(1, 400, 100, 300));
    write(folder->filePath("b.wav"), wav(2, 200, 0, 0));
    // Covers keys 40 to 50, so the note on key 45 reaches this region when an input includes the
    // file.
    write(folder->filePath("inc/more.sfz"), "<region> sample=b.wav lokey=40 hikey=50\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = folder->filePath("fuzzinput.sfz");
    if (!write(path, QByteArray(reinterpret_cast<const char*>(data), int(size)))) {
        return 0;
    }
    // A new synthesizer for each input keeps voices and loaded instruments from carrying over to
    // the next one.
    Ziraduvu z;
    z.init(44100.0f);
    if (!z.addSoundFont(path)) {
        return 0;
    }
    for (int key : { 0, 45, 60, 127 }) {
        z.play(Cv::PlayEvent(0x90, 0, uint8_t(key), 100));
    }
    // Controller 64 is the sustain pedal, pressed here so that the note-offs below arrive while it
    // is down.
    z.play(Cv::PlayEvent(0xB0, 0, 64, 127));
    // Room for 256 frames of two channels, the frame count passed to process().
    std::vector<float> out(2 * 256);
    for (int block = 0; block < 4; ++block) {
        z.process(256, out.data(), nullptr, nullptr);
    }
    for (int key : { 0, 45, 60, 127 }) {
        z.play(Cv::PlayEvent(0x80, 0, uint8_t(key), 0));
    }
    z.process(256, out.data(), nullptr, nullptr);
    return 0;
}
