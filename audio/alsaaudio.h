#ifndef CV_ALSAAUDIO_H
#define CV_ALSAAUDIO_H

#include <atomic>
#include <memory>

#include <pthread.h>

#include "localtransportdriver.h"

namespace Cv {

class AlsaDriver;
class AlsaMidiDriver;

// Plays the sequencer's output on an ALSA PCM device from a real-time
// thread of its own; MIDI input comes through the ALSA sequencer.
class AlsaAudio : public LocalTransportDriver
{
public:
    explicit AlsaAudio(Seq* s);
    ~AlsaAudio() override;

    bool init(bool hotPlug = false) override;
    bool start(bool hotPlug = false) override;
    bool stop() override;
    int sampleRate() const override;
    void midiRead() override;
    void updateOutPortCount(int count) override;
    virtual bool isRealtime() const { return false; }

    AlsaDriver* alsa() const { return _alsa.get(); }
    AlsaMidiDriver* midiDriver() const { return _midiDriver.get(); }
    bool isRunning() const { return _runAlsa == 2; }

private:
    static void* alsaLoop(void* driver);

    pthread_t _thread {};
    bool _threadCreated = false;
    std::unique_ptr<AlsaDriver> _alsa;
    std::atomic<int> _runAlsa { 0 };  // 0 not running, 1 stop requested, 2 running
    std::unique_ptr<AlsaMidiDriver> _midiDriver;
};

}  // namespace Cv

#endif
