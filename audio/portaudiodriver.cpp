/*
 * Opens one PortAudio output stream whose callback pulls each block of audio from the sequencer.
 * init() brings up the library, picks a device and a sample rate, opens the stream and then tries
 * to add a PortMidi driver; start() and stop() only work once that stream exists. Sequencer events
 * for external MIDI pass through putEvent() to the PortMidi driver, and midiRead() polls its
 * input. The stream pointer is shared by the whole process, so one initialised driver at a time is
 * assumed.
 */
#include "portaudiodriver.h"

#include <QtGlobal>

#include "model/masterscore.h"
#include "midi/nplayevent.h"
#include "playbackhost.h"
#include "portmididriver.h"
#include "seq.h"

namespace Cv {

// one stream for the whole process
static PaStream* portaudioStream = nullptr;

Driver* getPortAudioDriver(Seq* seq)
{
    return new Portaudio(seq);
}

Portaudio::Portaudio(Seq* s)
    : LocalTransportDriver(s)
{
}

Portaudio::~Portaudio()
{
    // _initialized is set only after Pa_Initialize succeeded, so Pa_Terminate is called just for a
    // matching start. The stream is closed first, which ends the callbacks into the sequencer.
    if (_initialized) {
        if (portaudioStream) {
            Pa_CloseStream(portaudioStream);
            portaudioStream = nullptr;
        }
        Pa_Terminate();
    }
    _midiDriver.reset();
}

void Portaudio::setMidiDriver(PortMidiDriver* d)
{
    _midiDriver.reset(d);
}

int Portaudio::preferredDevice() const
{
    // A negative preference means the library's default output. The result can still be negative
    // when there is no default, and a stored index may no longer exist, so init() checks the
    // range.
    const int device = playbackHost->prefInt("io/portAudio/device");
    return device < 0 ? Pa_GetDefaultOutputDevice() : device;
}

bool Portaudio::init(bool)
{
    const PaError initRc = Pa_Initialize();
    if (initRc != paNoError) {
        reportDriverError(QString("PortAudio: cannot initialise: %1").arg(Pa_GetErrorText(initRc)));
        return false;
    }
    _initialized = true;
    const int device = preferredDevice();
    // With 4 devices and a stored index of 7, info comes from the default output instead; the open
    // with 7 is then refused and the second attempt below takes the default. A device without
    // output channels takes the same path.
    const PaDeviceInfo* info = device >= 0 && device < Pa_GetDeviceCount() ? Pa_GetDeviceInfo(device) : nullptr;
    if (!info || info->maxOutputChannels <= 0) {
        const int fallback = Pa_GetDefaultOutputDevice();
        info = fallback >= 0 ? Pa_GetDeviceInfo(fallback) : nullptr;
    }
    if (!info) {
        reportDriverError("PortAudio: no output device");
        return false;
    }
    _sampleRate = int(info->defaultSampleRate);

    PaStreamParameters out {};
    out.device = device;
    out.channelCount = 2;
    out.sampleFormat = paFloat32;
    out.suggestedLatency = info->defaultLowOutputLatency;
    out.hostApiSpecificStreamInfo = nullptr;
    PaError rc = Pa_OpenStream(&portaudioStream, nullptr, &out, double(_sampleRate), paFramesPerBufferUnspecified,
                               paNoFlag, paCallback, this);
    if (rc != paNoError) {
        out.device = Pa_GetDefaultOutputDevice();
        // With no default device either, the error code is set by hand so that the report below
        // still has a text.
        rc = out.device < 0 ? paInvalidDevice
                            : Pa_OpenStream(&portaudioStream, nullptr, &out, double(_sampleRate),
                                            paFramesPerBufferUnspecified, paNoFlag, paCallback, this);
        if (rc != paNoError) {
            // A null stream makes start() and stop() return false and keeps the destructor from
            // closing it.
            portaudioStream = nullptr;
            reportDriverError(QString("PortAudio: cannot open the output stream: %1").arg(Pa_GetErrorText(rc)));
            return false;
        }
    }
    // The stream may run at a slightly different rate than requested, and sampleRate() has to
    // report the real one.
    if (const PaStreamInfo* si = Pa_GetStreamInfo(portaudioStream)) {
        _sampleRate = int(si->sampleRate);
    }
    // MIDI is optional: if its driver fails to start it is dropped, and audio still counts as
    // initialised.
    _midiDriver.reset(new PortMidiDriver(seq));
    if (!_midiDriver->init()) {
        _midiDriver.reset();
    }
    return true;
}

bool Portaudio::start(bool)
{
    return portaudioStream && Pa_StartStream(portaudioStream) == paNoError;
}

bool Portaudio::stop()
{
    // Pa_StopStream returns only after the pending buffers have been played.
    return portaudioStream && Pa_StopStream(portaudioStream) == paNoError;
}

int Portaudio::paCallback(const void*, void* out, unsigned long frames, const PaStreamCallbackTimeInfo*,
                          PaStreamCallbackFlags, void* driver)
{
    // Runs on PortAudio's own thread, so it must not block or touch widgets. The buffer holds
    // interleaved stereo floats, two per frame, and the sequencer's timestamp is refreshed before
    // the block is processed.
    Seq* seq = static_cast<Portaudio*>(driver)->seq;
    seq->setInitialMillisecondTimestampWithLatency();
    seq->process(unsigned(frames), static_cast<float*>(out));
    return paContinue;
}

void Portaudio::midiRead()
{
    if (_midiDriver) {
        _midiDriver->read();
    }
}

void Portaudio::putEvent(const NPlayEvent& e, unsigned framePos)
{
    if (!_midiDriver || !_midiDriver->hasOutput()) {
        return;
    }
    int port = 0;
    int channel = 0;
    // An event whose channel has no mapping or a negative port is dropped. The port is not used
    // further, as there is a single output.
    if (!midiMappingOf(seq->score(), e.channel(), &port, &channel) || port < 0) {
        return;
    }
    unsigned char msg[3] = { 0, 0, 0 };
    if (shortMidiMessage(e, channel, msg) == 0) {
        return;
    }
    // Pm_Message packs the status into the lowest byte: 0x90, 60, 100 becomes 0x643C90. Bytes the
    // message does not use stay 0.
    _midiDriver->writeShort(PmTimestamp(seq->getCurrentMillisecondTimestampWithLatency(framePos)),
                            Pm_Message(msg[0], msg[1], msg[2]));
}

// ---------------------------------------------------------------------------
// device browsing
// ---------------------------------------------------------------------------

QStringList Portaudio::apiList() const
{
    QStringList list;
    for (int i = 0; i < Pa_GetHostApiCount(); ++i) {
        if (const PaHostApiInfo* info = Pa_GetHostApiInfo(i)) {
            list.append(QString::fromLocal8Bit(info->name));
        }
    }
    return list;
}

QStringList Portaudio::deviceList(int api)
{
    QStringList list;
    const PaHostApiInfo* info = Pa_GetHostApiInfo(api);
    if (!info) {
        return list;
    }
    // Devices without outputs are listed too, so a position in the list matches the index that
    // deviceIndex() expects.
    for (int i = 0; i < info->deviceCount; ++i) {
        const PaDeviceInfo* di = Pa_GetDeviceInfo(Pa_HostApiDeviceIndexToDeviceIndex(api, i));
        if (di) {
            list.append(QString::fromLocal8Bit(di->name));
        }
    }
    return list;
}

int Portaudio::deviceIndex(int api, int index)
{
    return Pa_HostApiDeviceIndexToDeviceIndex(api, index);
}

// The API that lists the device and its position there; false when none does.
static bool portaudioLocate(int device, int* api, int* index)
{
    // PortAudio numbers devices across all APIs as well as within each one. If API 1 holds devices
    // 3 and 4, device 4 gives api 1 and index 1. The results are left untouched when nothing
    // matches.
    for (int a = 0; a < Pa_GetHostApiCount(); ++a) {
        const PaHostApiInfo* info = Pa_GetHostApiInfo(a);
        for (int i = 0; info && i < info->deviceCount; ++i) {
            if (Pa_HostApiDeviceIndexToDeviceIndex(a, i) == device) {
                *api = a;
                *index = i;
                return true;
            }
        }
    }
    return false;
}

int Portaudio::currentApi() const
{
    // Stays -1 when no API lists the preferred device.
    int api = -1;
    int index = -1;
    portaudioLocate(preferredDevice(), &api, &index);
    return api;
}

int Portaudio::currentDevice() const
{
    int api = -1;
    int index = -1;
    portaudioLocate(preferredDevice(), &api, &index);
    return index;
}

}  // namespace Cv
