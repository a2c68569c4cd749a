#include "driver.h"

#include "canzo.h"
#include "mastersynthesizer.h"
#include "playbackhost.h"
#include "seq.h"

namespace Cv {

bool alsaIsUsed = false;
bool jackIsUsed = false;
bool portAudioIsUsed = false;
bool pulseAudioIsUsed = false;

bool Port::operator==(const Port& p) const
{
    if (isZero()) {
        return true;
    }
    return alsaPort == p.alsaPort && alsaClient == p.alsaClient;
}

bool Port::operator<(const Port& p) const
{
    if (isZero()) {
        return false;
    }
    if (alsaPort != p.alsaPort) {
        return alsaPort < p.alsaPort;
    }
    return alsaClient < p.alsaClient;
}

DriverMakers& driverMakers()
{
    static DriverMakers makers { getPulseAudioDriver, nullptr, nullptr, nullptr };
    return makers;
}

static void clearDriverFlags()
{
    alsaIsUsed = false;
    jackIsUsed = false;
    portAudioIsUsed = false;
    pulseAudioIsUsed = false;
}

// Creates and initialises a driver; null when that fails.
static Driver* initDriver(Driver* (*make)(Seq*), Seq* seq)
{
    Driver* d = make ? make(seq) : nullptr;
    if (d && !d->init(false)) {
        delete d;
        d = nullptr;
    }
    return d;
}

Driver* driverFactory(Seq* seq, QString driverName)
{
    const PlaybackHost* host = playbackHost;
    bool useJack = host->prefBool("io/jack/useJackAudio") || host->prefBool("io/jack/useJackMIDI");
    bool useAlsa = host->prefBool("io/alsa/useAlsaAudio");
    bool usePortAudio = host->prefBool("io/portAudio/usePortAudio");
    bool usePulseAudio = host->prefBool("io/pulseAudio/usePulseAudio");

    if (!driverName.isEmpty()) {
        driverName = driverName.toLower();
        useJack = driverName == "jack";
        useAlsa = driverName == "alsa";
        usePulseAudio = driverName == "pulse";
        usePortAudio = driverName == "portaudio";
    }
    clearDriverFlags();

    const DriverMakers& makers = driverMakers();
    Driver* driver = nullptr;
    if (usePulseAudio) {
        driver = initDriver(makers.pulseAudio, seq);
        pulseAudioIsUsed = driver != nullptr;
    }
    // A later step's outcome replaces a driver held from an earlier one, and
    // the flag goes with the driver it names.
    if (usePortAudio) {
        delete driver;
        clearDriverFlags();
        driver = initDriver(makers.portAudio, seq);
        portAudioIsUsed = driver != nullptr;
    }
    if (!driver && useAlsa) {
        driver = initDriver(makers.alsa, seq);
        alsaIsUsed = driver != nullptr;
    }
    if (useJack) {
        delete driver;
        clearDriverFlags();
        driver = initDriver(makers.jack, seq);
        jackIsUsed = driver != nullptr;
    }
    return driver;
}

bool startAudio(Seq* seq, MasterSynthesizer* synth, const QString& driverName)
{
    Driver* driver = driverFactory(seq, driverName);
    Canzo::sampleRate = driver ? driver->sampleRate() : 44100;
    if (synth) {
        synth->setSampleRate(float(Canzo::sampleRate));
    }
    seq->setDriver(driver);
    return seq->init(false);
}

}  // namespace Cv
