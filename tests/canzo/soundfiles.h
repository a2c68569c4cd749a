#ifndef CV_TEST_SOUNDFILES_H
#define CV_TEST_SOUNDFILES_H

// Sound files written by the exports, read back with libsndfile, and the
// recordings the tests write themselves.

#include <algorithm>
#include <cmath>
#include <vector>

#include <sndfile.h>

#include <QFile>
#include <QString>

namespace CvTest {

struct SoundFile {
    bool ok = false;
    int format = 0;
    int rate = 0;
    int channels = 0;
    QByteArray head;              // the first 12 bytes
    std::vector<float> samples;   // interleaved
    sf_count_t frames() const { return channels ? sf_count_t(samples.size()) / channels : 0; }
    float peak() const
    {
        float p = 0.0f;
        for (float v : samples) {
            p = std::max(p, std::fabs(v));
        }
        return p;
    }
};

inline SoundFile readSoundFile(const QString& path)
{
    SoundFile d;
    QFile raw(path);
    if (raw.open(QIODevice::ReadOnly)) {
        d.head = raw.read(12);
    }
    SF_INFO info {};
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!f) {
        return d;
    }
    d.ok = true;
    d.format = info.format;
    d.rate = info.samplerate;
    d.channels = info.channels;
    std::vector<float> block(4096 * size_t(info.channels));
    sf_count_t n;
    while ((n = sf_readf_float(f, block.data(), 4096)) > 0) {
        d.samples.insert(d.samples.end(), block.begin(), block.begin() + n * info.channels);
    }
    sf_close(f);
    return d;
}

// The period in samples of the left channel from a time on: the first lag
// whose normalised autocorrelation peaks above 0.8; 0 when none does.
inline int periodOf(const SoundFile& d, double from)
{
    const size_t start = size_t(from * d.rate);
    const size_t window = 8820;
    if (start + window + 400 > size_t(d.frames())) {
        return 0;
    }
    auto x = [&](size_t i) { return double(d.samples[(start + i) * size_t(d.channels)]); };
    auto r = [&](size_t lag) {
        double num = 0.0;
        double den = 0.0;
        for (size_t i = 0; i < window; ++i) {
            num += x(i) * x(i + lag);
            den += x(i) * x(i);
        }
        return den > 0.0 ? num / den : 0.0;
    };
    for (size_t lag = 10; lag < 400; ++lag) {
        const double v = r(lag);
        if (v > 0.8 && v >= r(lag - 1) && v >= r(lag + 1)) {
            return int(lag);
        }
    }
    return 0;
}

// Writes seconds of a stereo sine of hz at amplitude as Ogg Vorbis; whether it was written.
inline bool writeToneOgg(const QString& path, double hz, double amplitude, double seconds, int rate = 44100)
{
    SF_INFO info {};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f) {
        return false;
    }
    const sf_count_t frames = sf_count_t(seconds * rate);
    std::vector<float> samples(size_t(frames) * 2);
    const double twoPi = 2.0 * std::acos(-1.0);
    for (sf_count_t i = 0; i < frames; ++i) {
        const float v = float(amplitude * std::sin(twoPi * hz * double(i) / rate));
        samples[size_t(i) * 2] = samples[size_t(i) * 2 + 1] = v;
    }
    const bool written = sf_writef_float(f, samples.data(), frames) == frames;
    sf_close(f);
    return written;
}

}  // namespace CvTest

#endif
