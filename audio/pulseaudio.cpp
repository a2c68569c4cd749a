#include "pulseaudio.h"

#include <chrono>
#include <cstring>
#include <thread>

#include <QtGlobal>

#include "playbackhost.h"
#include "seq.h"

namespace Cv {

Driver* getPulseAudioDriver(Seq* seq)
{
    return new PulseAudio(seq);
}

PulseAudio::PulseAudio(Seq* s)
    : LocalTransportDriver(s), _sampleRate(playbackHost->prefInt("io/alsa/sampleRate"))
{
}

PulseAudio::~PulseAudio()
{
    stop();
    disconnect();
}

void PulseAudio::disconnect()
{
    if (_stream) {
        pa_stream_unref(_stream);
        _stream = nullptr;
    }
    if (_context) {
        pa_context_disconnect(_context);
        pa_context_unref(_context);
        _context = nullptr;
    }
    if (_mainLoop) {
        pa_mainloop_free(_mainLoop);
        _mainLoop = nullptr;
    }
}

// 1 when the context is ready, 2 when it failed or ended.
static void pulseContextStateCallback(pa_context* c, void* userdata)
{
    int* recorded = static_cast<int*>(userdata);
    switch (pa_context_get_state(c)) {
    case PA_CONTEXT_READY:
        *recorded = 1;
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        *recorded = 2;
        break;
    default:
        break;
    }
}

bool PulseAudio::fail(const char* what)
{
    const char* reason = _context ? pa_strerror(pa_context_errno(_context)) : "out of memory";
    reportDriverError(QString("PulseAudio: %1: %2").arg(QString::fromUtf8(what), QString::fromUtf8(reason)));
    disconnect();
    return false;
}

bool PulseAudio::init(bool)
{
    disconnect();
    _mainLoop = pa_mainloop_new();
    _context = pa_context_new(pa_mainloop_get_api(_mainLoop), "Cantovia");
    if (!_context) {
        return fail("cannot create a context");
    }
    if (pa_context_connect(_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
        return fail("cannot connect to the server");
    }
    int recorded = 0;
    pa_context_set_state_callback(_context, pulseContextStateCallback, &recorded);
    while (recorded == 0) {
        if (pa_mainloop_iterate(_mainLoop, 1, nullptr) < 0) {
            recorded = 2;
        }
    }
    pa_context_set_state_callback(_context, nullptr, nullptr);
    if (recorded == 2) {
        return fail("cannot connect to the server");
    }

    _ss.format = PA_SAMPLE_FLOAT32LE;
    _ss.rate = uint32_t(_sampleRate);
    _ss.channels = 2;
    _stream = pa_stream_new(_context, "Playback", &_ss, nullptr);
    if (!_stream) {
        return fail("cannot create the playback stream");
    }
    pa_stream_set_write_callback(_stream, paCallback, this);

    _bufAttr.maxlength = uint32_t(BUFFER_BYTES);
    _bufAttr.tlength = uint32_t(BUFFER_BYTES);
    _bufAttr.prebuf = uint32_t(-1);
    _bufAttr.minreq = uint32_t(BUFFER_BYTES / 2);
    _bufAttr.fragsize = uint32_t(-1);
    if (pa_stream_connect_playback(_stream, nullptr, &_bufAttr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0) {
        return fail("cannot connect the playback stream");
    }
    return true;
}

size_t PulseAudio::fillRequest(size_t requestedBytes)
{
    const size_t n = std::min(requestedBytes, BUFFER_BYTES);
    seq->process(unsigned(n / 8), _buffer);
    return n;
}

void PulseAudio::paCallback(pa_stream* stream, size_t bytes, void* driver)
{
    PulseAudio* pa = static_cast<PulseAudio*>(driver);
    const size_t n = pa->fillRequest(bytes);
    pa_stream_write(stream, pa->_buffer, n, nullptr, 0, PA_SEEK_RELATIVE);
}

void* PulseAudio::paLoop(void* driver)
{
    PulseAudio* pa = static_cast<PulseAudio*>(driver);
    while (pa->_runState == 2) {
        if (pa_mainloop_iterate(pa->_mainLoop, 1, nullptr) < 0) {
            break;
        }
    }
    pa->_runState = 0;
    return nullptr;
}

bool PulseAudio::start(bool)
{
    if (!_mainLoop || _runState != 0) {
        return _runState == 2;
    }
    // set before the thread runs, so that a stop that follows at once waits for it
    _runState = 2;
    const int rc = createThread(&_thread, nullptr, paLoop, this);
    if (rc != 0) {
        _runState = 0;
        reportDriverError(QString("PulseAudio: creating thread failed: %1").arg(QString::fromLocal8Bit(std::strerror(rc))));
        return false;
    }
    return true;
}

bool PulseAudio::stop()
{
    if (_runState != 2) {
        return true;
    }
    _runState = 1;
    for (int sleeps = 0; sleeps < 4 && _runState != 0; ++sleeps) {
        pa_mainloop_wakeup(_mainLoop);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    pthread_cancel(_thread);
    pthread_join(_thread, nullptr);
    _runState = 0;
    return true;
}

}  // namespace Cv
