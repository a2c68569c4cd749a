/*
 * Plays the sequencer through a PulseAudio server and keeps the sequencer running while the server
 * is away. init() connects and creates the stream on the calling thread; start() then hands the
 * main loop to a thread that executes run(). When the connection breaks, the callbacks only set
 * flags, and run() drops the old connection, retries and meanwhile processes blocks at the normal
 * pace without playing them. _runState is 2 while running, 1 while a stop is requested and 0 when
 * the thread has ended.
 */
#include "pulseaudio.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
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
    // The thread uses the main loop, so it must have ended before disconnect() frees that loop.
    stop();
    disconnect();
}

void PulseAudio::dropConnection()
{
    if (_stream) {
        // The callbacks are removed before anything is torn down; otherwise the disconnect below
        // would come back through contextStateCallback as a lost connection.
        pa_stream_set_state_callback(_stream, nullptr, nullptr);
        pa_stream_set_write_callback(_stream, nullptr, nullptr);
        pa_stream_unref(_stream);
        _stream = nullptr;
    }
    if (_context) {
        pa_context_set_state_callback(_context, nullptr, nullptr);
        pa_context_disconnect(_context);
        pa_context_unref(_context);
        _context = nullptr;
    }
    _dropConnection = false;
}

void PulseAudio::disconnect()
{
    // Context and stream are attached to the main loop, so they are released before it is freed.
    dropConnection();
    _connected = false;
    if (_mainLoop) {
        pa_mainloop_free(_mainLoop);
        _mainLoop = nullptr;
    }
}

bool PulseAudio::fail(const char* what)
{
    // The reason has to be read before disconnect() releases the context. A missing context means
    // that pa_context_new returned null.
    const char* reason = _context ? pa_strerror(pa_context_errno(_context)) : "out of memory";
    reportDriverError(QString("PulseAudio: %1: %2").arg(QString::fromUtf8(what), QString::fromUtf8(reason)));
    disconnect();
    return false;
}

void PulseAudio::contextStateCallback(pa_context* c, void* driver)
{
    PulseAudio* pa = static_cast<PulseAudio*>(driver);
    switch (pa_context_get_state(c)) {
    case PA_CONTEXT_READY:
        // Reached when a reconnect succeeds, since init() installs this callback only after
        // opening its own stream.
        if (!pa->_stream && !pa->openStream()) {
            pa->connectionLost(pa_strerror(pa_context_errno(c)));
        }
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        pa->connectionLost(pa_strerror(pa_context_errno(c)));
        break;
    default:
        break;
    }
}

void PulseAudio::streamStateCallback(pa_stream* s, void* driver)
{
    PulseAudio* pa = static_cast<PulseAudio*>(driver);
    switch (pa_stream_get_state(s)) {
    case PA_STREAM_READY:
        // Only a ready stream counts as connected; until then run() keeps the sequencer going by
        // itself.
        pa->_connected = true;
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        pa->connectionLost(pa_strerror(pa_context_errno(pa_stream_get_context(s))));
        break;
    default:
        break;
    }
}

void PulseAudio::connectionLost(const char* reason)
{
    // Failed retries arrive here with _connected already false, so the reason of the original loss
    // is kept for outputProblem().
    if (_connected) {
        // the reason first: the GUI reads it once the flag is down
        _lostReason = reason;
        _connected = false;
    }
    // This runs inside the library's callbacks, so the stream and context are not released here;
    // run() does that on its next pass.
    _dropConnection = true;
}

bool PulseAudio::openStream()
{
    _ss.format = PA_SAMPLE_FLOAT32LE;
    _ss.rate = uint32_t(_sampleRate);
    _ss.channels = 2;
    _stream = pa_stream_new(_context, "Playback", &_ss, nullptr);
    if (!_stream) {
        return false;
    }
    pa_stream_set_write_callback(_stream, paCallback, this);
    pa_stream_set_state_callback(_stream, streamStateCallback, this);

    // The target length equals the maximum, and the server asks for more once half a buffer is
    // free. A value of uint32_t(-1) leaves the choice to the server.
    _bufAttr.maxlength = uint32_t(BUFFER_BYTES);
    _bufAttr.tlength = uint32_t(BUFFER_BYTES);
    _bufAttr.prebuf = uint32_t(-1);
    _bufAttr.minreq = uint32_t(BUFFER_BYTES / 2);
    _bufAttr.fragsize = uint32_t(-1);
    // Success only means that the request was sent; the outcome arrives through
    // streamStateCallback.
    return pa_stream_connect_playback(_stream, nullptr, &_bufAttr, PA_STREAM_NOFLAGS, nullptr, nullptr) >= 0;
}

bool PulseAudio::init(bool)
{
    // Lets init() be called again from a clean state. The thread must not be running then, since
    // this frees its main loop.
    disconnect();
    _lostReason = nullptr;
    _mainLoop = pa_mainloop_new();
    _context = pa_context_new(pa_mainloop_get_api(_mainLoop), "Cantovia");
    if (!_context) {
        return fail("cannot create a context");
    }
    if (pa_context_connect(_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
        return fail("cannot connect to the server");
    }
    pa_context_state_t cs;
    // Blocks until the context is ready or has failed; PA_CONTEXT_IS_GOOD turns false on failure
    // or termination.
    while ((cs = pa_context_get_state(_context)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(cs)) {
        if (pa_mainloop_iterate(_mainLoop, 1, nullptr) < 0) {
            break;
        }
    }
    if (pa_context_get_state(_context) != PA_CONTEXT_READY) {
        return fail("cannot connect to the server");
    }
    if (!openStream()) {
        return fail(_stream ? "cannot connect the playback stream" : "cannot create the playback stream");
    }
    // The loop runs here until the server has made the stream: the thread
    // starts later (after the first start's dialogs, say), and the library
    // fails a stream whose answer is read more than 30 s after it was asked.
    while (pa_stream_get_state(_stream) == PA_STREAM_CREATING) {
        if (pa_mainloop_iterate(_mainLoop, 1, nullptr) < 0) {
            break;
        }
    }
    if (pa_stream_get_state(_stream) != PA_STREAM_READY) {
        return fail("cannot connect the playback stream");
    }
    _dropConnection = false;
    // Installed only now, so that the ready state awaited above does not open a second stream and
    // errors during init() are returned to the caller. From here on it reports a lost server to
    // run().
    pa_context_set_state_callback(_context, contextStateCallback, this);
    return true;
}

void PulseAudio::reconnect()
{
    _context = pa_context_new(pa_mainloop_get_api(_mainLoop), "Cantovia");
    if (!_context) {
        return;
    }
    // Set before connecting, because the callback opens the stream as soon as the context is
    // ready.
    pa_context_set_state_callback(_context, contextStateCallback, this);
    // a server is started by whoever runs it, never from here
    if (pa_context_connect(_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        connectionLost(pa_strerror(pa_context_errno(_context)));
    }
}

QString PulseAudio::outputProblem() const
{
    // Empty while the thread is not running, so a deliberate stop is not reported as a problem.
    if (_runState != 2 || _connected) {
        return QString();
    }
    const char* reason = _lostReason;
    return QString("PulseAudio: connection to the server lost: %1; trying to reconnect")
        .arg(QString::fromUtf8(reason ? reason : "unknown error"));
}

size_t PulseAudio::fillRequest(size_t requestedBytes)
{
    // A request larger than _buffer is cut to its size. A frame takes 8 bytes, two channels of
    // 4-byte floats, so 4096 bytes are 512 frames.
    const size_t n = std::min(requestedBytes, BUFFER_BYTES);
    seq->process(unsigned(n / 8), _buffer);
    return n;
}

void PulseAudio::paCallback(pa_stream* stream, size_t bytes, void* driver)
{
    PulseAudio* pa = static_cast<PulseAudio*>(driver);
    const size_t n = pa->fillRequest(bytes);
    // With no free callback given, the library copies the data, so _buffer can be reused at once.
    pa_stream_write(stream, pa->_buffer, n, nullptr, 0, PA_SEEK_RELATIVE);
}

void* PulseAudio::paLoop(void* driver)
{
    PulseAudio* pa = static_cast<PulseAudio*>(driver);
    pa->run();
    // Set last, as stop() takes 0 to mean that the loop is no longer in use.
    pa->_runState = 0;
    return nullptr;
}

void PulseAudio::run()
{
    using Clock = std::chrono::steady_clock;
    // The duration of one silent block: 480 frames at 48000 Hz would be 10000 microseconds. The
    // max avoids a division by zero.
    const auto period =
        std::chrono::microseconds(int64_t(SILENT_PERIOD_FRAMES) * 1000000 / std::max(1, _sampleRate));
    // a second between attempts; an attempt not through after five is dropped
    const auto retry = std::chrono::seconds(1);
    const auto attempt = std::chrono::seconds(5);
    Clock::time_point nextTick = Clock::now();
    Clock::time_point nextAttempt = nextTick;
    while (_runState == 2) {
        if (_dropConnection) {
            // If the connection is lost at 0 s, the first attempt starts at 1 s. Should it fail at
            // 1.2 s, the next one follows at 2.2 s; should it hang, it is dropped and replaced at
            // 6 s.
            dropConnection();
            nextAttempt = Clock::now() + retry;
        }
        // While connected the poll waits without limit, and server events or the wakeup from
        // stop() end it.
        int timeout = -1;
        const Clock::time_point now = Clock::now();
        if (_connected) {
            // Kept current so that the silent blocks begin right after a loss, with no backlog.
            nextTick = now;
        } else {
            if (now >= nextAttempt) {
                dropConnection();
                reconnect();
                nextAttempt = now + attempt;
            }
            if (now >= nextTick) {
                // The result stays in _buffer and is not written anywhere; the call only moves the
                // sequencer forward in time.
                fillRequest(size_t(SILENT_PERIOD_FRAMES) * 8);
                nextTick += period;
                // no burst of periods after a stall
                if (nextTick < now) {
                    // With a period of 10 ms, a tick due at 100 but handled at 150 is followed by
                    // one at 160, not by those missed in between.
                    nextTick = now + period;
                }
            }
            const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(std::min(nextTick, nextAttempt)
                                                                                    - Clock::now());
            // The timeout is in microseconds; a deadline already passed gives 0, which polls
            // without waiting.
            timeout = int(std::max<int64_t>(0, wait.count()));
        }
        if (pa_mainloop_prepare(_mainLoop, timeout) < 0 || pa_mainloop_poll(_mainLoop) < 0
            || pa_mainloop_dispatch(_mainLoop) < 0) {
            break;
        }
    }
}

bool PulseAudio::start(bool)
{
    if (!_mainLoop || _runState != 0) {
        // Starting again while running succeeds without a second thread; without init() or during
        // a stop it fails.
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
    // Wakes the loop so that it sees the new state, then allows the thread up to about four
    // seconds to finish. The cancel is for a thread still stuck after that, and the join must
    // happen in either case.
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
