#ifndef CV_DRIVER_H
#define CV_DRIVER_H

#include <pthread.h>

#include <QList>
#include <QString>

struct pollfd;

namespace Cv {

class Event;
class MasterScore;
class MasterSynthesizer;
class MidiCoreEvent;
class NPlayEvent;
class Seq;

enum class TransportState : unsigned char {
    Stopped = 0,
    Playing = 1,
};

// An audio driver: owns the connection to a sound system and calls
// Seq::process for every block from its audio thread.
class Driver
{
public:
    explicit Driver(Seq* s) : seq(s) {}
    virtual ~Driver() = default;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    virtual bool init(bool hotPlug = false) = 0;
    virtual bool start(bool hotPlug = false) = 0;
    virtual bool stop() = 0;
    virtual void stopTransport() = 0;
    virtual void startTransport() = 0;
    virtual TransportState getState() = 0;
    virtual void seekTransport(int /*utick*/) {}
    virtual int sampleRate() const = 0;
    // MIDI output of an event framePos frames into the current block.
    virtual void putEvent(const NPlayEvent&, unsigned /*framePos*/) {}
    virtual void midiRead() {}
    virtual void handleTimeSigTempoChanged() {}
    virtual void checkTransportSeek(int /*playFrame*/, int /*frames*/, bool /*inCountIn*/) {}
    virtual int bufferSize() { return 0; }
    virtual void updateOutPortCount(int /*count*/) {}
    // Why a started driver plays nothing at the moment, for the user; empty
    // while its output works. Called on the GUI thread.
    virtual QString outputProblem() const { return QString(); }

    // How drivers with a thread of their own create it; tests put one that fails.
    using ThreadCreator = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static void setThreadCreator(ThreadCreator c) { createThread = c; }

protected:
    Seq* seq;
    static ThreadCreator createThread;
};

// Address of an ALSA sequencer port; the empty port stands for any.
class Port
{
public:
    Port() = default;
    Port(unsigned char client, unsigned char port) : type(Type::ALSA_TYPE), alsaPort(port), alsaClient(client) {}

    void setZero() { type = Type::ZERO_TYPE; }
    bool isZero() const { return type == Type::ZERO_TYPE; }
    unsigned char port() const { return alsaPort; }
    unsigned char client() const { return alsaClient; }

    bool operator==(const Port& p) const;
    bool operator<(const Port& p) const;

private:
    enum class Type : unsigned char {
        ALSA_TYPE = 0, ZERO_TYPE = 1
    };
    Type type = Type::ZERO_TYPE;
    unsigned char alsaPort = 0;
    unsigned char alsaClient = 0;
};

// MIDI ports outside the audio driver's own connection; owned by the audio
// driver that created it.
class MidiDriver
{
public:
    explicit MidiDriver(Seq* s) : seq(s) {}
    virtual ~MidiDriver() = default;
    MidiDriver(const MidiDriver&) = delete;
    MidiDriver& operator=(const MidiDriver&) = delete;

    virtual bool init() = 0;
    // A new array of the descriptors to watch, and their number.
    virtual void getInputPollFd(struct pollfd** fds, int* count) = 0;
    virtual void getOutputPollFd(struct pollfd** fds, int* count) = 0;
    virtual void read() = 0;
    virtual void write(const Event&) = 0;

protected:
    Port midiInPort;
    QList<Port> midiOutPorts;
    Seq* seq;
};

// The MIDI port and wire channel of a play event's channel, an index of the
// score's MIDI mapping; false when the score has no such entry.
bool midiMappingOf(const MasterScore* score, int channel, int* port, int* midiChannel);

// The short MIDI message for an event sent on midiChannel: the program
// pseudo-controller becomes a program change, and data bytes of 128 or more
// are sent as 0. Returns the number of bytes, 0 when the type is not sent.
int shortMidiMessage(const MidiCoreEvent& e, int midiChannel, unsigned char msg[3]);

// Which driver the last driverFactory call settled on.
extern bool alsaIsUsed;
extern bool jackIsUsed;
extern bool portAudioIsUsed;
extern bool pulseAudioIsUsed;

// How the factory creates each driver; a driver's own source sets its entry.
// Null entries, and creators that return null, count as drivers that fail.
struct DriverMakers {
    Driver* (*pulseAudio)(Seq*);
    Driver* (*portAudio)(Seq*);
    Driver* (*alsa)(Seq*);
    Driver* (*jack)(Seq*);
};
DriverMakers& driverMakers();

// Why the last driver that could not be opened or started failed, as its
// line on standard error said; empty after a driver was opened.
QString driverError();
// Writes a driver's failure as one line on standard error and keeps it as
// driverError().
void reportDriverError(const QString& text);

// New, uninitialised drivers.
Driver* getPulseAudioDriver(Seq* seq);
Driver* getAlsaDriver(Seq* seq);
Driver* getPortAudioDriver(Seq* seq);
Driver* getJackDriver(Seq* seq);

// The driver named by driverName ("jack", "alsa", "pulse", "portaudio"; any
// case), or when it is empty the one the preferences choose, initialised but
// not started; null when none could be initialised.
Driver* driverFactory(Seq* seq, QString driverName);

}  // namespace Cv

#endif
