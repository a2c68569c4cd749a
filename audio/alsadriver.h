#ifndef CV_ALSADRIVER_H
#define CV_ALSADRIVER_H

#include <poll.h>

#include <vector>

#include <alsa/asoundlib.h>

#include <QString>

namespace Cv {

// One ALSA PCM playback handle: negotiates the parameters, converts float
// samples to the device's integer format, writes them and recovers from
// underruns.
class AlsaDriver
{
public:
    // Converts (play) or silences (clear) count samples, one every step bytes;
    // returns the pointer after the last one.
    using PlayFunc = char* (*)(const float* src, char* dst, int step, int count);
    using ClearFunc = char* (*)(char* dst, int step, int count);

    // How many times write waits for, or recovers, the device before it
    // gives up on a block, and how long one wait may take: a block takes at
    // most about 2.5 s, so the playback loop sees a stop request in time.
    static constexpr int WRITE_ATTEMPTS = 8;
    static constexpr int WAIT_MILLISECONDS = 250;

    AlsaDriver(const QString& name, unsigned rate, unsigned long framesPerPeriod, unsigned periods);
    ~AlsaDriver();
    AlsaDriver(const AlsaDriver&) = delete;
    AlsaDriver& operator=(const AlsaDriver&) = delete;

    bool init();
    bool pcmStart();
    bool pcmStop();
    bool recover();
    // False when the device took no frames after WRITE_ATTEMPTS tries.
    bool write(int frames, float* left, float* right);
    int playInit(unsigned long frames);
    unsigned long pcmWait();
    bool setHwpar();
    bool setSwpar();
    void printinfo();

    unsigned sampleRate() const { return _rate; }
    unsigned long framesPerPeriod() const { return _framesPerPeriod; }
    int format() const { return _format; }
    bool isMmap() const { return _mmap; }
    int status() const { return _status; }

    static char* play_16le(const float* src, char* dst, int step, int count);
    static char* play_24le(const float* src, char* dst, int step, int count);
    static char* play_32le(const float* src, char* dst, int step, int count);
    static char* clear_16le(char* dst, int step, int count);
    static char* clear_24le(char* dst, int step, int count);
    static char* clear_32le(char* dst, int step, int count);

private:
    // Waits at most WAIT_MILLISECONDS for room for frames, recovering from
    // errors; false when there is no room yet.
    bool waitForRoom(int frames);

    QString _name;
    unsigned _rate;
    unsigned long _framesPerPeriod;
    unsigned _periods;
    int _format = SND_PCM_FORMAT_UNKNOWN;
    int _access = 0;
    snd_pcm_t* _handle = nullptr;
    snd_pcm_hw_params_t* _hwpar = nullptr;
    snd_pcm_sw_params_t* _swpar = nullptr;
    int _channels = 2;
    int _pollCount = 0;
    struct pollfd _pollFds[8] {};
    unsigned long _mmapOffset = 0;
    int _playStep = 0;
    char* _playPtr[4] {};
    int _status = -1;
    bool _xrun = false;
    ClearFunc _clear = nullptr;
    PlayFunc _play = nullptr;
    bool _mmap = false;
    // the converted block of the read/write access modes
    std::vector<char> _rwBuffer;
};

}  // namespace Cv

#endif
