#ifndef CV_PULSEAUDIO_H
#define CV_PULSEAUDIO_H

#include <atomic>
#include <cstddef>

#include <pthread.h>
#include <pulse/pulseaudio.h>

#include "localtransportdriver.h"

namespace Cv {

// Plays the sequencer's output as one stereo float stream on the default
// PulseAudio server. The main loop runs on a thread of its own, where the
// stream's write callback calls Seq::process.
class PulseAudio : public LocalTransportDriver
{
public:
    static constexpr size_t BUFFER_BYTES = 16384;  // 2048 stereo float frames

    explicit PulseAudio(Seq* s);
    ~PulseAudio() override;

    bool init(bool hotPlug = false) override;
    bool start(bool hotPlug = false) override;
    bool stop() override;
    int sampleRate() const override { return _sampleRate; }

    // Lets the sequencer fill the buffer for a request of the server;
    // returns the bytes to write (at most BUFFER_BYTES).
    size_t fillRequest(size_t requestedBytes);
    const float* buffer() const { return _buffer; }
    bool isRunning() const { return _runState == 2; }

private:
    static void paCallback(pa_stream* stream, size_t bytes, void* driver);
    static void* paLoop(void* driver);
    void disconnect();
    // Prints what failed with the server's reason, disconnects and returns false.
    bool fail(const char* what);

    std::atomic<int> _runState { 0 };  // 0 not running, 1 stop requested, 2 running
    int _sampleRate;
    pa_sample_spec _ss {};
    pa_mainloop* _mainLoop = nullptr;
    pa_context* _context = nullptr;
    pa_stream* _stream = nullptr;
    pa_buffer_attr _bufAttr {};
    float _buffer[BUFFER_BYTES / sizeof(float)] {};
    pthread_t _thread {};
};

}  // namespace Cv

#endif
