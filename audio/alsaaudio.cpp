#include "alsaaudio.h"

#include <cstring>
#include <vector>

#include <sched.h>

#include <QtGlobal>

#include "alsadriver.h"
#include "alsamididriver.h"
#include "playbackhost.h"
#include "seq.h"

namespace Cv {

Driver* getAlsaDriver(Seq* seq)
{
    return new AlsaAudio(seq);
}

AlsaAudio::AlsaAudio(Seq* s)
    : LocalTransportDriver(s)
{
}

AlsaAudio::~AlsaAudio()
{
    stop();
}

bool AlsaAudio::init(bool)
{
    const PlaybackHost* host = playbackHost;
    _alsa.reset(new AlsaDriver(host->prefString("io/alsa/device"), unsigned(host->prefInt("io/alsa/sampleRate")),
                               (unsigned long)(host->prefInt("io/alsa/periodSize")),
                               unsigned(host->prefInt("io/alsa/fragments"))));
    if (!_alsa->init()) {
        reportDriverError(QString("ALSA: cannot open the playback device \"%1\"").arg(host->prefString("io/alsa/device")));
        _alsa.reset();
        return false;
    }
    _midiDriver.reset(new AlsaMidiDriver(seq));
    if (!_midiDriver->init()) {
        _midiDriver.reset();
        _alsa.reset();
        reportDriverError("ALSA: no ALSA sequencer; the ALSA audio driver needs one");
        return false;
    }
    return true;
}

int AlsaAudio::sampleRate() const
{
    return _alsa ? int(_alsa->sampleRate()) : playbackHost->prefInt("io/alsa/sampleRate");
}

void AlsaAudio::midiRead()
{
    if (_midiDriver) {
        _midiDriver->read();
    }
}

void AlsaAudio::updateOutPortCount(int count)
{
    if (_midiDriver) {
        _midiDriver->updateInPortCount(count);
    }
}

void* AlsaAudio::alsaLoop(void* driver)
{
    AlsaAudio* a = static_cast<AlsaAudio*>(driver);
    AlsaDriver* alsa = a->_alsa.get();
    struct sched_param sp {};
    sp.sched_priority = 50;
    const int rc = pthread_setschedparam(pthread_self(), SCHED_FIFO, &sp);
    if (rc != 0) {
        qWarning("ALSA: Set realtime scheduler failed: %s", std::strerror(rc));
    }
    if (alsa->pcmStart()) {
        const unsigned long frames = alsa->framesPerPeriod();
        std::vector<float> buffer(2 * frames);
        std::vector<float> left(frames);
        std::vector<float> right(frames);
        while (a->_runAlsa == 2) {
            a->seq->process(unsigned(frames), buffer.data());
            for (unsigned long i = 0; i < frames; ++i) {
                left[i] = buffer[2 * i];
                right[i] = buffer[2 * i + 1];
            }
            alsa->write(int(frames), left.data(), right.data());
        }
    }
    alsa->pcmStop();
    a->_runAlsa = 0;
    return nullptr;
}

bool AlsaAudio::start(bool)
{
    if (!_alsa || _threadCreated) {
        return _threadCreated;
    }
    // set before the thread runs, so that a stop that follows at once ends it
    _runAlsa = 2;
    const int rc = createThread(&_thread, nullptr, alsaLoop, this);
    if (rc != 0) {
        _runAlsa = 0;
        reportDriverError(QString("ALSA: creating thread failed: %1").arg(QString::fromLocal8Bit(std::strerror(rc))));
        return false;
    }
    _threadCreated = true;
    return true;
}

// The loop's writes give up after a bounded wait, so the thread is joined,
// never cancelled.
bool AlsaAudio::stop()
{
    if (!_threadCreated) {
        return true;
    }
    int running = 2;
    _runAlsa.compare_exchange_strong(running, 1);
    pthread_join(_thread, nullptr);
    _threadCreated = false;
    _runAlsa = 0;
    return true;
}

}  // namespace Cv
