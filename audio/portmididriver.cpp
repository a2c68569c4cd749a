/*
 * Finds MIDI devices by name, opens an input and possibly an output through PortMidi, and passes
 * incoming notes and controllers to the playback host. init() starts the PortTime clock, opens the
 * streams on it and starts a timer that signals the sequencer; read() then empties the input
 * buffer. An input is required, an output is not, and an open output implies an open input, on
 * which the clean-up relies.
 */
#include "portmididriver.h"

#include "porttimeclock.h"

#include <QTimer>

#include "playbackhost.h"
#include "seq.h"

namespace Cv {

static QString portMidiDeviceName(const PmDeviceInfo* info)
{
    return QString("%1,%2").arg(QString::fromLocal8Bit(info->interf), QString::fromLocal8Bit(info->name));
}

// The names of the input or output devices in index order; -1 index when absent.
static QStringList portMidiDevices(bool input)
{
    // Repeated calls to Pm_Initialize do nothing, so the device lists can be asked for before
    // init().
    Pm_Initialize();
    QStringList list;
    const int n = Pm_CountDevices();
    for (int i = 0; i < n; ++i) {
        const PmDeviceInfo* info = Pm_GetDeviceInfo(i);
        if (info && (input ? info->input : info->output)) {
            list.append(portMidiDeviceName(info));
        }
    }
    return list;
}

static int portMidiDeviceIndex(const QString& name, bool input)
{
    Pm_Initialize();
    const int n = Pm_CountDevices();
    for (int i = 0; i < n; ++i) {
        const PmDeviceInfo* info = Pm_GetDeviceInfo(i);
        // If two devices share interface and name, the one with the lowest index is taken.
        if (info && (input ? info->input : info->output) && portMidiDeviceName(info) == name) {
            return i;
        }
    }
    return -1;
}

// the PortTime clock, as the streams' time source
static PmTimestamp portMidiClock(void*)
{
    // Milliseconds since Pt_Start. Input and output both use it, so their timestamps share one
    // time base.
    return Pt_Time();
}

PortMidiDriver::PortMidiDriver(Seq* s)
    : MidiDriver(s)
{
}

PortMidiDriver::~PortMidiDriver()
{
    // The timer goes first so that it cannot signal the sequencer about a closed input. The clock
    // is stopped together with the input because init() leaves it running only when the input is
    // open.
    _timer.reset();
    if (_outputStream) {
        Pm_Close(_outputStream);
    }
    if (_inputStream) {
        Pt_Stop();
        Pm_Close(_inputStream);
    }
}

int PortMidiDriver::getDeviceIn(const QString& name)
{
    return portMidiDeviceIndex(name, true);
}

int PortMidiDriver::getDeviceOut(const QString& name)
{
    return portMidiDeviceIndex(name, false);
}

QStringList PortMidiDriver::deviceInList() const
{
    return portMidiDevices(true);
}

QStringList PortMidiDriver::deviceOutList() const
{
    return portMidiDevices(false);
}

bool PortMidiDriver::init()
{
    const PlaybackHost* host = playbackHost;
    _inputId = getDeviceIn(host->prefString("io/portMidi/inputDevice"));
    // An unknown input name falls back to the system's default input; with no default either,
    // init() fails and no output is opened.
    if (_inputId == -1) {
        _inputId = Pm_GetDefaultInputDeviceID();
    }
    if (_inputId == pmNoDevice) {
        _inputId = -1;
        return false;
    }
    // There is no fallback for the output: an unknown name gives -1 and the driver runs with input
    // only.
    _outputId = getDeviceOut(host->prefString("io/portMidi/outputDevice"));

    // The clock has to run before the streams are opened, as they take their time from it.
    Pt_Start(20, nullptr, nullptr);
    PmError rc = Pm_OpenInput(&_inputStream, _inputId, nullptr, host->prefInt("io/portMidi/inputBufferCount"),
                              portMidiClock, nullptr);
    if (rc != pmNoError) {
        _inputStream = nullptr;
        Pt_Stop();
        return false;
    }
    // Active sensing, system exclusive and clock messages are filtered out, which read() would
    // ignore anyway. Whatever arrived before the filter was set is thrown away by the loop below.
    Pm_SetFilter(_inputStream, PM_FILT_ACTIVE | PM_FILT_SYSEX | PM_FILT_CLOCK);
    PmEvent discard;
    while (Pm_Poll(_inputStream) == TRUE && Pm_Read(_inputStream, &discard, 1) > 0) {
    }
    if (_outputId != -1) {
        rc = Pm_OpenOutput(&_outputStream, _outputId, nullptr, host->prefInt("io/portMidi/outputBufferCount"),
                           portMidiClock, nullptr,
                           host->prefInt("io/portMidi/outputLatencyMilliseconds"));
        // A chosen output that cannot be opened fails the whole driver, so the input and the clock
        // are undone as well.
        if (rc != pmNoError) {
            _outputStream = nullptr;
            Pm_Close(_inputStream);
            _inputStream = nullptr;
            Pt_Stop();
            return false;
        }
    }
    // The timer fires in the thread that called init(), which therefore needs a running Qt event
    // loop.
    _timer.reset(new QTimer);
    _timer->setInterval(20);
    if (seq) {
        QObject::connect(_timer.get(), &QTimer::timeout, seq, &Seq::midiInputReady);
    }
    _timer->start();
    return true;
}

void PortMidiDriver::read()
{
    if (!_inputStream) {
        return;
    }
    PmEvent event;
    // Takes all waiting events in one call; an error from Pm_Poll or Pm_Read ends the loop too.
    while (Pm_Poll(_inputStream) == TRUE) {
        if (Pm_Read(_inputStream, &event, 1) != 1) {
            break;
        }
        const int status = Pm_MessageStatus(event.message);
        const int a = Pm_MessageData1(event.message);
        const int b = Pm_MessageData2(event.message);
        // A status of 0x93 splits into message type 0x90 and channel 3.
        const int channel = status & 0x0F;
        switch (status & 0xF0) {
        // A note-on with velocity 0 is a note-off in MIDI. It is passed on unchanged and so looks
        // the same to the host as the 0x80 case, which sends velocity 0.
        case 0x90:
            playbackHost->midiNoteReceived(channel, a, b);
            break;
        case 0x80:
            playbackHost->midiNoteReceived(channel, a, 0);
            break;
        case 0xB0:
            // The host gets controller and value but not the channel.
            playbackHost->midiCtrlReceived(a, b);
            break;
        default:
            break;
        }
    }
}

void PortMidiDriver::writeShort(PmTimestamp when, PmMessage msg)
{
    if (_outputStream) {
        Pm_WriteShort(_outputStream, when, msg);
    }
}

bool PortMidiDriver::isSameCoreMidiIacBus(const QString& inName, const QString& outName)
{
    Pm_Initialize();
    const PmDeviceInfo* in = nullptr;
    const PmDeviceInfo* out = nullptr;
    const int n = Pm_CountDevices();
    for (int i = 0; i < n; ++i) {
        const PmDeviceInfo* info = Pm_GetDeviceInfo(i);
        if (!info) {
            continue;
        }
        const QString name = QString::fromLocal8Bit(info->name);
        // The given names have the form "interface,name", so the bare device name is searched for
        // inside them.
        if (info->input && inName.contains(name)) {
            in = info;
        }
        if (info->output && outName.contains(name)) {
            out = info;
        }
    }
    if (!in || !out) {
        return false;
    }
    // True only if both devices were found under CoreMIDI and the two full names are the same IAC
    // bus.
    return QString(in->interf) == "CoreMIDI" && QString(out->interf) == "CoreMIDI" && inName.contains("IAC")
           && inName == outName;
}

}  // namespace Cv
