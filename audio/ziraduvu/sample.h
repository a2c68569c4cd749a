#ifndef ZIRADUVU_SAMPLE_H
#define ZIRADUVU_SAMPLE_H

#include <cstdint>
#include <vector>

// The decoded sound of one zone: one guard frame, the frames of the file and two
// guard frames, channels interleaved.
class Sample
{
public:
    Sample(int channels, int64_t frames, int sampleRate)
        : _channels(channels), _frames(frames), _sampleRate(sampleRate),
          _data(size_t((frames + 3) * channels), 0) {}

    int channels() const { return _channels; }
    int64_t frames() const { return _frames; }
    int sampleRate() const { return _sampleRate; }
    short* data() { return _data.data(); }
    const short* data() const { return _data.data(); }
    int64_t loopStart() const { return _loopStart; }
    int64_t loopEnd() const { return _loopEnd; }
    void setLoop(int64_t start, int64_t end)
    {
        _loopStart = start;
        _loopEnd = end;
    }

private:
    int _channels;
    int64_t _frames;
    int _sampleRate;
    std::vector<short> _data;
    int64_t _loopStart = -1;
    int64_t _loopEnd = -1;
};

#endif
