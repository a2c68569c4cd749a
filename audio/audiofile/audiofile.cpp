/*
 * Lets libsndfile decode a sound held in memory: the free functions turn its user pointer back
 * into the AudioFile, whose read, seek and tell share one cursor over the buffer. open hands these
 * callbacks over and fills in the format data, and readData then pulls 16-bit samples through
 * them. Ogg data goes through floats first, so that peaks above full scale can be scaled down.
 */
#include "audiofile/audiofile.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

sf_count_t audioFileLength(void* user)
{
    return static_cast<AudioFile*>(user)->getFileLen();
}

sf_count_t audioFileSeek(sf_count_t offset, int whence, void* user)
{
    return static_cast<AudioFile*>(user)->seek(offset, whence);
}

sf_count_t audioFileRead(void* ptr, sf_count_t count, void* user)
{
    return static_cast<AudioFile*>(user)->read(ptr, count);
}

sf_count_t audioFileWrite(const void* ptr, sf_count_t count, void* user)
{
    return static_cast<AudioFile*>(user)->write(ptr, count);
}

sf_count_t audioFileTell(void* user)
{
    return static_cast<AudioFile*>(user)->tell();
}

SF_VIRTUAL_IO audioFileVio = { audioFileLength, audioFileSeek, audioFileRead, audioFileWrite, audioFileTell };

}  // namespace

AudioFile::AudioFile()
{
    std::memset(&info, 0, sizeof(info));
    std::memset(&inst, 0, sizeof(inst));
}

AudioFile::~AudioFile()
{
    if (sf) {
        sf_close(sf);
    }
}

bool AudioFile::open(const QByteArray& data)
{
    // The buffer and cursor must be ready before sf_open_virtual, which already reads the header
    // through the callbacks. libsndfile also wants a zeroed format field when it opens for
    // reading.
    buf = data;
    position = 0;
    std::memset(&info, 0, sizeof(info));
    sf = sf_open_virtual(&audioFileVio, SFM_READ, &info, this);
    if (!sf) {
        return false;
    }
    _hasInstrument = sf_command(sf, SFC_GET_INSTRUMENT, &inst, sizeof(inst)) == SF_TRUE;
    isOgg = (info.format & SF_FORMAT_OGG) != 0;
    return true;
}

// The cursor always stays within the buffer, whatever the offset.
sf_count_t AudioFile::seek(sf_count_t offset, int whence)
{
    sf_count_t p = position;
    switch (whence) {
    case SEEK_SET:
        p = offset;
        break;
    case SEEK_CUR:
        p = position + offset;
        break;
    case SEEK_END:
        p = buf.size() + offset;
        break;
    default:
        break;
    }
    if (p < 0) {
        p = 0;
    } else if (p > buf.size()) {
        p = buf.size();
    }
    // After the clamp p fits an int: in a 100-byte buffer SEEK_END with -10 gives 90, and SEEK_SET
    // with 500 gives 100.
    position = int(p);
    return position;
}

sf_count_t AudioFile::read(void* ptr, sf_count_t count)
{
    const sf_count_t left = buf.size() - position;
    if (count <= 0 || left <= 0) {
        return 0;
    }
    const sf_count_t n = std::min(count, left);
    std::memcpy(ptr, buf.constData() + position, size_t(n));
    position += int(n);
    return n;
}

sf_count_t AudioFile::readData(short* data, sf_count_t frames)
{
    if (!sf) {
        return 0;
    }
    if (!isOgg) {
        return sf_readf_short(sf, data, frames);
    }
    // Decoded Vorbis may overshoot full scale: scale the whole file so its peak lands on it.
    const size_t n = size_t(frames) * size_t(info.channels);
    // Zero-filled, so that after a short read the rest of data becomes silence.
    std::vector<float> tmp(n, 0.0f);
    const sf_count_t got = sf_readf_float(sf, n ? tmp.data() : nullptr, frames);
    float peak = 0.0f;
    for (float v : tmp) {
        peak = std::max(peak, std::fabs(v));
    }
    const float correction = peak > 1.0f ? 1.0f / peak : 1.0f;
    for (size_t i = 0; i < n; ++i) {
        const float x = tmp[i];
        // A peak of 2.0 gives a correction of 0.5: a sample of 2.0 becomes 65534 and then 32767,
        // one of -2.0 becomes -65536 and then -32768. The cast to short comes last because the
        // uncorrected values would not fit.
        const float scaled = std::nearbyint(x > 0.0f ? x * 32767.0f : x * 32768.0f);
        data[i] = short(scaled * correction);
    }
    return got;
}
