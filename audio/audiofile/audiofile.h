#ifndef CV_AUDIOFILE_H
#define CV_AUDIOFILE_H

#include <QByteArray>

#include <sndfile.h>

// Decodes a sound file held in memory to 16-bit samples through libsndfile's virtual I/O.
class AudioFile
{
public:
    AudioFile();
    ~AudioFile();
    AudioFile(const AudioFile&) = delete;
    AudioFile& operator=(const AudioFile&) = delete;

    bool open(const QByteArray&);
    const char* error() const { return sf_strerror(sf); }
    // Fills buffer (frames × channels samples, interleaved); returns the frames read.
    sf_count_t readData(short* buffer, sf_count_t frames);

    int channels() const { return info.channels; }
    sf_count_t frames() const { return info.frames; }
    int samplerate() const { return info.samplerate; }
    int format() const { return info.format; }
    bool hasInstrument() const { return _hasInstrument; }
    const SF_INSTRUMENT& instrument() const { return inst; }

    // Virtual I/O.
    sf_count_t getFileLen() const { return buf.size(); }
    sf_count_t seek(sf_count_t offset, int whence);
    sf_count_t read(void* ptr, sf_count_t count);
    sf_count_t write(const void*, sf_count_t) { return 0; }
    sf_count_t tell() const { return position; }

private:
    SF_INFO info;
    SNDFILE* sf = nullptr;
    SF_INSTRUMENT inst;
    bool _hasInstrument = false;
    QByteArray buf;
    int position = 0;
    bool isOgg = true;
};

#endif
