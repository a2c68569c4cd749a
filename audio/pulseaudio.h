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
//
// When the connection goes (the server stopped or restarted), the thread
// connects again once a second; meanwhile it calls Seq::process at the pace
// of the sound itself, so that playback, stops and previews go on, silent,
// and outputProblem says why nothing sounds.
class PulseAudio : public LocalTransportDriver
{
public:
    static constexpr size_t BUFFER_BYTES = 16384;  // 2048 stereo float frames
    // the periods given to the sequencer while there is no connection
    static constexpr unsigned SILENT_PERIOD_FRAMES = 1024;

    explicit PulseAudio(Seq* s);
    ~PulseAudio() override;

    bool init(bool hotPlug = false) override;
    bool start(bool hotPlug = false) override;
    bool stop() override;
    int sampleRate() const override { return _sampleRate; }
    QString outputProblem() const override;

    // Lets the sequencer fill the buffer for a request of the server;
    // returns the bytes to write (at most BUFFER_BYTES).
    size_t fillRequest(size_t requestedBytes);
    const float* buffer() const { return _buffer; }
    bool isRunning() const { return _runState == 2; }
    // The stream is connected and fed by the server's requests.
    bool isConnected() const { return _connected; }

private:
    static void paCallback(pa_stream* stream, size_t bytes, void* driver);
    static void* paLoop(void* driver);
    static void contextStateCallback(pa_context* c, void* driver);
    static void streamStateCallback(pa_stream* s, void* driver);
    void run();
    // Creates the stream on the ready context and connects it to the default sink.
    bool openStream();
    // On the loop's thread: a new context that connects to the server.
    void reconnect();
    // The connection failed; it is dropped once the loop's dispatch is over.
    void connectionLost(const char* reason);
    // Drops the stream and the context, keeping the main loop.
    void dropConnection();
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
    // written by the loop's thread, read by the GUI thread
    std::atomic<bool> _connected { false };
    // why the connection went: a static text of the library's
    std::atomic<const char*> _lostReason { nullptr };
    // the loop's thread only
    bool _dropConnection = false;
};

}  // namespace Cv

#endif
