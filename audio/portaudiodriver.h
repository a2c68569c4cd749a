// Named apart from the class: <portaudio.h> is the library's header.
#ifndef CV_PORTAUDIODRIVER_H
#define CV_PORTAUDIODRIVER_H

#include <memory>

#include <portaudio.h>

#include <QStringList>

#include "localtransportdriver.h"

namespace Cv {

class PortMidiDriver;

// Plays the sequencer's output through PortAudio, whose thread calls back
// for every block; MIDI goes out and comes in through PortMidi.
class Portaudio : public LocalTransportDriver
{
public:
    explicit Portaudio(Seq* s);
    ~Portaudio() override;

    bool init(bool hotPlug = false) override;
    bool start(bool hotPlug = false) override;
    bool stop() override;
    int sampleRate() const override { return _sampleRate; }
    void putEvent(const NPlayEvent& e, unsigned framePos) override;
    void midiRead() override;
    virtual bool isRealtime() const { return false; }

    // Device browsing for the preferences.
    QStringList apiList() const;
    QStringList deviceList(int api);
    int deviceIndex(int api, int index);
    int currentApi() const;
    int currentDevice() const;
    int framePos() const { return 0; }

    PortMidiDriver* midiDriver() const { return _midiDriver.get(); }
    // Takes ownership; for a driver put in by tests.
    void setMidiDriver(PortMidiDriver* d);

private:
    static int paCallback(const void* in, void* out, unsigned long frames, const PaStreamCallbackTimeInfo* time,
                          PaStreamCallbackFlags flags, void* driver);
    // The device of the preferences, or the default output.
    int preferredDevice() const;

    bool _initialized = false;
    int _sampleRate = 48000;
    std::unique_ptr<PortMidiDriver> _midiDriver;
};

}  // namespace Cv

#endif
