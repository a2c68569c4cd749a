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
    // A step's driver replaces one held from an earlier step, and a flag
    // goes with the driver it names.
    auto step = [seq, &driver](Driver* (*make)(Seq*), bool& used) {
        delete driver;
        clearDriverFlags();
        driver = initDriver(make, seq);
        used = driver != nullptr;
    };
    if (usePulseAudio) {
        step(makers.pulseAudio, pulseAudioIsUsed);
    }
    if (usePortAudio) {
        step(makers.portAudio, portAudioIsUsed);
    }
    if (!driver && useAlsa) {
        step(makers.alsa, alsaIsUsed);
    }
    if (useJack) {
        step(makers.jack, jackIsUsed);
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
