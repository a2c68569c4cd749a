#include "alsadriver.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace Cv {

AlsaDriver::AlsaDriver(const QString& name, unsigned rate, unsigned long framesPerPeriod, unsigned periods)
    : _name(name), _rate(rate), _framesPerPeriod(framesPerPeriod), _periods(periods)
{
}

AlsaDriver::~AlsaDriver()
{
    if (_swpar) {
        snd_pcm_sw_params_free(_swpar);
    }
    if (_hwpar) {
        snd_pcm_hw_params_free(_hwpar);
    }
    if (_handle) {
        snd_pcm_close(_handle);
    }
}

// ---------------------------------------------------------------------------
// sample conversion
// ---------------------------------------------------------------------------

static void alsaStoreLe(char* dst, unsigned v, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        dst[i] = char((v >> (8 * i)) & 0xFF);
    }
}

// Clamps each sample to +-limit, else scales and truncates it; stores the
// value shifted left by shift in bytes little-endian bytes.
static char* alsaPlay(const float* src, char* dst, int step, int count, double scale, int limit, int shift,
                      int bytes)
{
    for (int i = 0; i < count; ++i, dst += step) {
        const float x = src[i];
        int v;
        if (x > 1.0f) {
            v = limit;
        } else if (x < -1.0f) {
            v = -limit;
        } else {
            v = int(double(x) * scale);
        }
        alsaStoreLe(dst, unsigned(v) << shift, bytes);
    }
    return dst;
}

char* AlsaDriver::play_16le(const float* src, char* dst, int step, int count)
{
    return alsaPlay(src, dst, step, count, 32767.0, 0x7FFF, 0, 2);
}

char* AlsaDriver::play_24le(const float* src, char* dst, int step, int count)
{
    return alsaPlay(src, dst, step, count, 8388607.0, 0x7FFFFF, 0, 3);
}

char* AlsaDriver::play_32le(const float* src, char* dst, int step, int count)
{
    return alsaPlay(src, dst, step, count, 8388607.0, 0x7FFFFF, 8, 4);
}

static char* alsaClear(char* dst, int step, int count, int bytes)
{
    for (int i = 0; i < count; ++i, dst += step) {
        std::memset(dst, 0, size_t(bytes));
    }
    return dst;
}

char* AlsaDriver::clear_16le(char* dst, int step, int count)
{
    return alsaClear(dst, step, count, 2);
}

char* AlsaDriver::clear_24le(char* dst, int step, int count)
{
    return alsaClear(dst, step, count, 3);
}

char* AlsaDriver::clear_32le(char* dst, int step, int count)
{
    return alsaClear(dst, step, count, 4);
}

// ---------------------------------------------------------------------------
// set-up
// ---------------------------------------------------------------------------

bool AlsaDriver::init()
{
    if (snd_pcm_open(&_handle, _name.toLatin1().constData(), SND_PCM_STREAM_PLAYBACK, 0) < 0) {
        _handle = nullptr;
        return false;
    }
    if (snd_pcm_hw_params_malloc(&_hwpar) < 0 || snd_pcm_sw_params_malloc(&_swpar) < 0) {
        return false;
    }
    if (!setHwpar() || !setSwpar()) {
        return false;
    }
    unsigned rate = 0;
    int dir = 0;
    if (snd_pcm_hw_params_get_rate(_hwpar, &rate, &dir) < 0 || rate != _rate || dir != 0) {
        return false;
    }
    snd_pcm_format_t format;
    snd_pcm_access_t access;
    if (snd_pcm_hw_params_get_format(_hwpar, &format) < 0 || snd_pcm_hw_params_get_access(_hwpar, &access) < 0) {
        return false;
    }
    _format = format;
    _access = access;
    switch (format) {
    case SND_PCM_FORMAT_S32_LE:
        _play = play_32le;
        _clear = clear_32le;
        break;
    case SND_PCM_FORMAT_S24_3LE:
        _play = play_24le;
        _clear = clear_24le;
        break;
    case SND_PCM_FORMAT_S16_LE:
        _play = play_16le;
        _clear = clear_16le;
        break;
    default:
        return false;
    }
    _pollCount = snd_pcm_poll_descriptors_count(_handle);
    if (_pollCount < 0 || _pollCount > 8) {
        return false;
    }
    _rwBuffer.assign(size_t(2 * 4 * _framesPerPeriod), 0);
    _status = 0;
    return true;
}

bool AlsaDriver::setHwpar()
{
    if (snd_pcm_hw_params_any(_handle, _hwpar) < 0 || snd_pcm_hw_params_set_periods_integer(_handle, _hwpar) < 0) {
        return false;
    }
    static const struct {
        snd_pcm_access_t access;
        bool mmap;
    } accesses[] = {
        { SND_PCM_ACCESS_MMAP_NONINTERLEAVED, true },
        { SND_PCM_ACCESS_MMAP_INTERLEAVED, true },
        { SND_PCM_ACCESS_RW_NONINTERLEAVED, false },
        { SND_PCM_ACCESS_RW_INTERLEAVED, false },
    };
    bool accessSet = false;
    for (const auto& a : accesses) {
        if (snd_pcm_hw_params_set_access(_handle, _hwpar, a.access) >= 0) {
            _mmap = a.mmap;
            accessSet = true;
            break;
        }
    }
    if (!accessSet) {
        return false;
    }
    if (snd_pcm_hw_params_set_format(_handle, _hwpar, SND_PCM_FORMAT_S16_LE) < 0
        && snd_pcm_hw_params_set_format(_handle, _hwpar, SND_PCM_FORMAT_S24_3LE) < 0
        && snd_pcm_hw_params_set_format(_handle, _hwpar, SND_PCM_FORMAT_S32_LE) < 0) {
        return false;
    }
    if (snd_pcm_hw_params_set_rate(_handle, _hwpar, _rate, 0) < 0
        || snd_pcm_hw_params_set_channels(_handle, _hwpar, unsigned(_channels)) < 0
        || snd_pcm_hw_params_set_periods(_handle, _hwpar, _periods, 0) < 0) {
        return false;
    }
    snd_pcm_uframes_t period = _framesPerPeriod;
    if (snd_pcm_hw_params_set_period_size_near(_handle, _hwpar, &period, nullptr) < 0) {
        return false;
    }
    _framesPerPeriod = period;
    const snd_pcm_uframes_t wanted = snd_pcm_uframes_t(_periods) * _framesPerPeriod;
    snd_pcm_uframes_t buffer = wanted;
    if (snd_pcm_hw_params_set_buffer_size_near(_handle, _hwpar, &buffer) < 0 || buffer < wanted) {
        return false;
    }
    if (snd_pcm_hw_params(_handle, _hwpar) < 0) {
        snd_pcm_format_t format;
        snd_pcm_hw_params_get_format(_hwpar, &format);
        return false;
    }
    return true;
}

bool AlsaDriver::setSwpar()
{
    return snd_pcm_sw_params_current(_handle, _swpar) >= 0
           && snd_pcm_sw_params_set_silence_size(_handle, _swpar, 0) >= 0
           && snd_pcm_sw_params_set_avail_min(_handle, _swpar, _framesPerPeriod) >= 0
           && snd_pcm_sw_params(_handle, _swpar) >= 0;
}

void AlsaDriver::printinfo()
{
    snd_pcm_format_t format;
    snd_pcm_hw_params_get_format(_hwpar, &format);
}

// ---------------------------------------------------------------------------
// transfer
// ---------------------------------------------------------------------------

int AlsaDriver::playInit(unsigned long frames)
{
    const snd_pcm_channel_area_t* areas = nullptr;
    snd_pcm_uframes_t offset = 0;
    snd_pcm_uframes_t granted = frames;
    if (snd_pcm_mmap_begin(_handle, &areas, &offset, &granted) < 0) {
        return -1;
    }
    _mmapOffset = offset;
    _playStep = int(areas[0].step / 8);
    for (int i = 0; i < _channels; ++i) {
        _playPtr[i] = static_cast<char*>(areas[i].addr) + (_mmapOffset * areas[i].step + areas[i].first) / 8;
    }
    return int(granted);
}

bool AlsaDriver::pcmStart()
{
    if (!_handle || _status < 0) {
        return false;
    }
    const snd_pcm_sframes_t avail = snd_pcm_avail_update(_handle);
    if (avail != snd_pcm_sframes_t(_periods * _framesPerPeriod)) {
        return false;
    }
    if (_mmap) {
        for (unsigned i = 0; i < _periods; ++i) {
            if (playInit(_framesPerPeriod) < 0) {
                return false;
            }
            for (int c = 0; c < _channels; ++c) {
                _playPtr[c] = _clear(_playPtr[c], _playStep, int(_framesPerPeriod));
            }
            snd_pcm_mmap_commit(_handle, _mmapOffset, _framesPerPeriod);
        }
    }
    return snd_pcm_start(_handle) >= 0;
}

bool AlsaDriver::pcmStop()
{
    return !_handle || snd_pcm_drop(_handle) >= 0;
}

bool AlsaDriver::recover()
{
    snd_pcm_status_t* stat = nullptr;
    snd_pcm_status_alloca(&stat);
    if (snd_pcm_status(_handle, stat) < 0) {
        return false;
    }
    if (snd_pcm_drop(_handle) < 0 || snd_pcm_prepare(_handle) < 0) {
        return false;
    }
    return pcmStart();
}

unsigned long AlsaDriver::pcmWait()
{
    _status = 0;
    _xrun = false;
    for (;;) {
        snd_pcm_poll_descriptors(_handle, _pollFds, unsigned(_pollCount));
        if (poll(_pollFds, nfds_t(_pollCount), -1) < 0) {
            _status = errno == EINTR ? 1 : 2;
            return 0;
        }
        int reported = 0;
        for (int i = 0; i < _pollCount; ++i) {
            if (_pollFds[i].revents & POLLERR) {
                _status |= 4;
                _xrun = true;
            }
            if (_pollFds[i].revents) {
                ++reported;
            }
        }
        if (reported == _pollCount) {
            break;
        }
        if (reported == 0) {
            _status |= 16;
            return 0;
        }
    }
    const snd_pcm_sframes_t avail = snd_pcm_avail_update(_handle);
    if (avail < 0) {
        _status |= 64;
        _xrun = true;
    }
    if (_xrun) {
        recover();
        return 0;
    }
    return (unsigned long)(avail);
}

bool AlsaDriver::waitForRoom(int frames)
{
    const int waited = snd_pcm_wait(_handle, WAIT_MILLISECONDS);
    const snd_pcm_sframes_t avail = waited < 0 ? waited : snd_pcm_avail_update(_handle);
    if (avail < 0) {
        // a device that cannot restart is given a pause before the next try
        if (!recover()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(WAIT_MILLISECONDS / 4));
        }
        return false;
    }
    return avail >= frames;
}

bool AlsaDriver::write(int frames, float* left, float* right)
{
    if (!_handle || _status < 0 || frames <= 0 || (unsigned long)(frames) > _framesPerPeriod) {
        return false;
    }
    const int width = snd_pcm_format_physical_width(snd_pcm_format_t(_format)) / 8;
    // every wait, recovery and transfer counts against one budget
    for (int attempt = 0; attempt < WRITE_ATTEMPTS; ++attempt) {
        if (!waitForRoom(frames)) {
            continue;
        }
        snd_pcm_sframes_t written = -1;
        if (_mmap) {
            // the mapped area may wrap at the end of the buffer
            written = 0;
            while (written < frames) {
                const int granted = playInit((unsigned long)(frames - written));
                if (granted <= 0) {
                    break;
                }
                _play(left + written, _playPtr[0], _playStep, granted);
                _play(right + written, _playPtr[1], _playStep, granted);
                if (snd_pcm_mmap_commit(_handle, _mmapOffset, snd_pcm_uframes_t(granted)) != granted) {
                    break;
                }
                written += granted;
            }
        } else if (_access == SND_PCM_ACCESS_RW_NONINTERLEAVED) {
            char* l = _rwBuffer.data();
            char* r = l + frames * width;
            _play(left, l, width, frames);
            _play(right, r, width, frames);
            void* bufs[2] = { l, r };
            written = snd_pcm_writen(_handle, bufs, snd_pcm_uframes_t(frames));
        } else {
            char* buf = _rwBuffer.data();
            _play(left, buf, 2 * width, frames);
            _play(right, buf + width, 2 * width, frames);
            written = snd_pcm_writei(_handle, buf, snd_pcm_uframes_t(frames));
        }
        if (written == frames) {
            return true;
        }
        recover();
    }
    return false;
}

}  // namespace Cv
