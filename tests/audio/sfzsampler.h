#ifndef CV_TEST_SFZSAMPLER_H
#define CV_TEST_SFZSAMPLER_H

#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sndfile.h>

#include "midi/playevent.h"
#include "sfwriter.h"
#include "soundfolder.h"
#include "ziraduvu/channel.h"
#include "ziraduvu/voice.h"
#include "ziraduvu/zinstrument.h"
#include "ziraduvu/ziraduvu.h"

// SFZ files and samples written into a fresh sound folder, and a sampler that searches it.
namespace sfzsampler {

inline std::vector<int16_t> constantFrames(int frames, int16_t value)
{
    return std::vector<int16_t>(size_t(frames), value);
}

class Folder : public SoundFolder
{
public:
    QString path(const QString& name) const { return dir.filePath(name); }

    QString text(const QString& name, const QString& content) const
    {
        const QString p = path(name);
        QDir().mkpath(QFileInfo(p).absolutePath());
        sfwriter::writeFile(p, content.toUtf8());
        return p;
    }
    // A mono 16-bit WAV, with a sampler loop when loopEnd > 0.
    QString wav(const QString& name, const std::vector<int16_t>& frames, int rate = 44100, int loopStart = 0,
                int loopEnd = 0) const
    {
        const QString p = path(name);
        QDir().mkpath(QFileInfo(p).absolutePath());
        sfwriter::writeFile(p, sfwriter::encodeWav16(frames, rate, loopEnd > 0, loopStart, loopEnd));
        return p;
    }
    QString sound(const QString& name, const std::vector<int16_t>& frames, int channels, int format) const
    {
        const QString p = path(name);
        QDir().mkpath(QFileInfo(p).absolutePath());
        sfwriter::writeFile(p, sfwriter::encode16(frames, channels, 44100, format));
        return p;
    }
};

class Sampler : public Folder
{
public:
    Sampler() { z.init(44100.0f); }

    bool load(const QString& name) { return z.addSoundFont(path(name)); }
    // Writes the instrument and loads it; the sampler renders from then on.
    bool instrument(const QString& name, const QString& content)
    {
        text(name, content);
        return load(name);
    }
    void note(int chan, int key, int vel) { z.play(Cv::PlayEvent(0x90, uint8_t(chan), uint8_t(key), uint8_t(vel))); }
    void off(int chan, int key) { z.play(Cv::PlayEvent(0x80, uint8_t(chan), uint8_t(key), 0)); }
    void cc(int chan, int ctrl, int val) { z.play(Cv::PlayEvent(0xB0, uint8_t(chan), uint8_t(ctrl), uint8_t(val))); }
    std::vector<float> render(int frames, int block = 256)
    {
        std::vector<float> out(2 * size_t(frames), 0.0f);
        for (int done = 0; done < frames; done += block) {
            z.process(unsigned(std::min(block, frames - done)), out.data() + 2 * done, nullptr, nullptr);
        }
        return out;
    }
    std::vector<Voice*> voices() const
    {
        std::vector<Voice*> v;
        for (Voice* p = z.activeVoices(); p; p = p->next) {
            v.push_back(p);
        }
        return v;
    }
    Voice* newest() const { return z.activeVoices(); }

    Ziraduvu z;
};

}  // namespace sfzsampler

#endif
