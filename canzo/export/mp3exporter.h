#ifndef CV_MP3EXPORTER_H
#define CV_MP3EXPORTER_H

#include <lame/lame.h>

#include <QString>

class QLibrary;

namespace Cv {

// Encodes float samples to MP3 through the LAME library, loaded at run time
// and called through the addresses of its functions.
class MP3Exporter
{
public:
    enum AskUser { DontAsk = 0, AskIfNeeded = 1 };

    static constexpr int samplesPerBlock = 220500;
    static constexpr int outBufferSize = 1126052;

    MP3Exporter();
    virtual ~MP3Exporter();
    MP3Exporter(const MP3Exporter&) = delete;
    MP3Exporter& operator=(const MP3Exporter&) = delete;

    // Tries the remembered path, the bare name, the usual folder, then, when
    // askUser is not DontAsk, asks the user where the library is.
    bool loadLibrary(AskUser askUser);
    bool validLibraryLoaded() const { return _libraryLoaded; }
    // Asks whether and where the library is, when a window can; stores an
    // existing choice as the remembered path.
    bool findLibrary();
    // Loads path and looks up the functions; false, with nothing loaded, when
    // a required one is missing or no encoder could be made.
    bool initLibrary(const QString& path);
    void freeLibrary();
    // "LAME <version>", empty without a library.
    QString getLibraryVersion() const;

    void setMode(int mode) { _mode = mode; }
    void setBitrate(int rate) { _bitrate = rate; }
    void setQuality(int quality, int routine)
    {
        _quality = quality;
        _routine = routine;
    }
    void setChannel(int channel) { _channel = channel; }

    // The samples per channel of a block, or negative on failure.
    int initializeStream(int channels, int sampleRate);
    // The bytes an encoding call may write; -1 unless encoding.
    int getOutBufferSize() const;
    // Scales the first count samples to 16-bit range, in place.
    static void bufferPreamp(float* buffer, int count);
    // Encode a full block or count samples; the buffers are scaled in place.
    // The count of MP3 bytes written to output, negative on error, -1 unless
    // encoding.
    int encodeBuffer(float* left, float* right, unsigned char* output);
    int encodeRemainder(float* left, float* right, int count, unsigned char* output);
    int encodeBufferMono(float* samples, unsigned char* output);
    int encodeRemainderMono(float* samples, int count, unsigned char* output);
    // Flushes the last frames into output; -1 unless encoding.
    int finishStream(unsigned char* output);
    void cancelEncoding() { _encoding = false; }

    static QString getLibraryPath();
    static QString getLibraryName();
    // Tests search for another name; empty restores the real one.
    static void setLibraryName(const QString& name);
    static QString getLibraryTypeString();

    // The settings key of the remembered library path.
    static const char* const libraryPathKey;

private:
    QString _libraryPath;
    QLibrary* _library = nullptr;
    bool _libraryLoaded = false;
    bool _encoding = false;
    int _mode = 3;
    int _bitrate = 128;
    int _quality = 2;
    int _routine = 0;
    int _channel = 0;

    decltype(&lame_init) _lameInit = nullptr;
    decltype(&get_lame_version) _getLameVersion = nullptr;
    decltype(&lame_init_params) _lameInitParams = nullptr;
    decltype(&lame_encode_buffer_float) _lameEncodeBufferFloat = nullptr;
    decltype(&lame_encode_flush) _lameEncodeFlush = nullptr;
    decltype(&lame_close) _lameClose = nullptr;
    decltype(&lame_set_in_samplerate) _lameSetInSamplerate = nullptr;
    decltype(&lame_set_out_samplerate) _lameSetOutSamplerate = nullptr;
    decltype(&lame_set_num_channels) _lameSetNumChannels = nullptr;
    decltype(&lame_set_quality) _lameSetQuality = nullptr;
    decltype(&lame_set_brate) _lameSetBrate = nullptr;
    decltype(&lame_set_VBR) _lameSetVBR = nullptr;
    decltype(&lame_set_VBR_q) _lameSetVBRq = nullptr;
    decltype(&lame_set_VBR_min_bitrate_kbps) _lameSetVBRminBitrate = nullptr;
    decltype(&lame_set_mode) _lameSetMode = nullptr;
    decltype(&lame_set_preset) _lameSetPreset = nullptr;
    decltype(&lame_set_error_protection) _lameSetErrorProtection = nullptr;
    decltype(&lame_set_disable_reservoir) _lameSetDisableReservoir = nullptr;
    // declared only by older headers
    int (*_lameSetPaddingType)(lame_global_flags*, int) = nullptr;
    decltype(&lame_set_bWriteVbrTag) _lameSetBWriteVbrTag = nullptr;
    decltype(&lame_get_lametag_frame) _lameGetLametagFrame = nullptr;
    decltype(&lame_mp3_tags_fid) _lameMp3TagsFid = nullptr;

    lame_global_flags* _gfp = nullptr;
};

}  // namespace Cv

#endif
