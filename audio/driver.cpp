/*
 * Picks and initialises the audio driver, and holds helpers for ports, MIDI messages and error
 * text. driverFactory takes its choice from the preferences or a given name, tries the candidates
 * through the table of creators and sets the flag of the driver it returns. Failures are kept in
 * one error text, which the factory clears at its start and again on success.
 */
#include "driver.h"

#include "core/canzo.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "midi/midicoreevent.h"
#include "playbackhost.h"
#include "seq.h"

namespace Cv {

bool alsaIsUsed = false;
bool jackIsUsed = false;
bool portAudioIsUsed = false;
bool pulseAudioIsUsed = false;

Driver::ThreadCreator Driver::createThread = pthread_create;

bool Port::operator==(const Port& p) const
{
    if (isZero()) {
        return true;
    }
    return alsaPort == p.alsaPort && alsaClient == p.alsaClient;
}

// Orders by port before client, so port 0 of client 129 sorts ahead of port 1 of client 128. A
// zero port on the left is never less than another.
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

bool midiMappingOf(const MasterScore* score, int channel, int* port, int* midiChannel)
{
    // The negative test has to precede the cast, which would turn -1 into a huge index. On false
    // the outputs keep their old values.
    if (!score || channel < 0 || size_t(channel) >= score->midiMapping().size()) {
        return false;
    }
    const MidiMapping& mm = score->midiMapping()[size_t(channel)];
    *port = mm.port();
    *midiChannel = mm.channel();
    return true;
}

int shortMidiMessage(const MidiCoreEvent& e, int midiChannel, unsigned char msg[3])
{
    auto data = [](unsigned char v) { return (unsigned char)(v < 128 ? v : 0); };
    // Only the low four bits fit beside the message type: channel 17 is sent as 1.
    const unsigned char ch = (unsigned char)(midiChannel & 0x0F);
    switch (e.type()) {
    case ME_NOTEOFF:
    case ME_NOTEON:
    case ME_POLYAFTER:
    case ME_CONTROLLER:
        // The pseudo-controller with value 5 on channel 2 yields the two bytes ME_PROGRAM | 2 and
        // 5; msg[2] is left unwritten.
        if (e.dataA() == CTRL_PROGRAM) {
            msg[0] = ME_PROGRAM | ch;
            msg[1] = data(e.dataB());
            return 2;
        }
        [[fallthrough]];
    case ME_PITCHBEND:
        msg[0] = e.type() | ch;
        msg[1] = data(e.dataA());
        msg[2] = data(e.dataB());
        return 3;
    case ME_PROGRAM:
    case ME_AFTERTOUCH:
        msg[0] = e.type() | ch;
        msg[1] = data(e.dataA());
        return 2;
    default:
        return 0;
    }
}

// The local static is built at first use, so an error can be reported even while other globals are
// still being constructed.
static QString& lastDriverError()
{
    static QString text;
    return text;
}

QString driverError()
{
    return lastDriverError();
}

void reportDriverError(const QString& text)
{
    qWarning("%s", qPrintable(text));
    lastDriverError() = text;
}

DriverMakers& driverMakers()
{
    static DriverMakers makers { getPulseAudioDriver, getPortAudioDriver, getAlsaDriver, getJackDriver };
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

    // A name overrides all the preferences. One that matches none of the four leaves every choice
    // off, and the result is null.
    if (!driverName.isEmpty()) {
        driverName = driverName.toLower();
        useJack = driverName == "jack";
        useAlsa = driverName == "alsa";
        usePulseAudio = driverName == "pulse";
        usePortAudio = driverName == "portaudio";
    }
    clearDriverFlags();
    lastDriverError().clear();

    const DriverMakers& makers = driverMakers();
    Driver* driver = nullptr;
    // A step's driver replaces one held from an earlier step, and a flag
    // goes with the driver it names.
    auto step = [seq, &driver](Driver* (*make)(Seq*), bool& used) {
        // The held driver goes before the next one is made, so two are never initialised at the
        // same time.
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
    if (driver) {
        lastDriverError().clear();
    } else if (lastDriverError().isEmpty()) {
        // Reached only when no candidate reported a reason.
        lastDriverError() = QStringLiteral("no audio driver is chosen");
    }
    return driver;
}

}  // namespace Cv
