#ifndef CV_JACKAUDIO_H
#define CV_JACKAUDIO_H

#include <atomic>
#include <mutex>

#include <jack/jack.h>
#include <jack/transport.h>

#include <QList>
#include <QStringList>

#include "driver.h"

namespace Cv {

// A client of a JACK server: two audio outputs, MIDI outputs (one per MIDI
// port the scores use) and one MIDI input; it can follow the server's
// transport and be its timebase master. The ports' connections are kept in
// the settings file. Every JACK call goes through the run-time loader.
class JackAudio : public Driver
{
public:
    explicit JackAudio(Seq* s);
    ~JackAudio() override;

    bool init(bool hotPlug = false) override;
    bool start(bool hotPlug = false) override;
    bool stop() override;
    void stopTransport() override;
    void startTransport() override;
    TransportState getState() override;
    void seekTransport(int utick) override;
    int sampleRate() const override;
    void putEvent(const NPlayEvent& e, unsigned framePos) override;
    void midiRead() override {}
    void handleTimeSigTempoChanged() override { _timeSigTempoChanged = true; }
    void checkTransportSeek(int playFrame, int frames, bool inCountIn) override;
    int bufferSize() override { return _bufferSize; }
    void updateOutPortCount(int count) override;
    virtual bool isRealtime() const;
    virtual void registerPort(const QString& name, bool input, bool midi);
    virtual void unregisterPort(jack_port_t* port);

    void connect(jack_port_t* src, jack_port_t* dst);
    void connect(const char* src, const char* dst);
    void disconnect(jack_port_t* src, jack_port_t* dst);
    int framePos() const;
    // Full names of the server's input ports, except those of the program.
    QStringList inputPorts();
    void rememberAudioConnections();
    void restoreAudioConnections();
    void rememberMidiConnections();
    // The ports from the first new ones on have no connections yet.
    void restoreMidiConnections(int firstNewOutput, int firstNewInput);
    void hotPlug();
    void setTimebaseCallback();
    void releaseTimebaseCallback();

    jack_client_t* client() const { return _client; }
    int midiOutputPortCount() const { return _midiOutputPorts.size(); }

    // Publishes bar, beat and tick of the sequencer's position.
    static void timebase(jack_transport_state_t state, jack_nframes_t frames, jack_position_t* pos, int newPos,
                         void* driver);

private:
    static int processAudio(jack_nframes_t frames, void* driver);
    static int sampleRateChanged(jack_nframes_t rate, void*);
    static int bufferSizeChanged(jack_nframes_t frames, void* driver);
    static void portRegistered(jack_port_id_t, int, void*) {}
    static int graphOrderChanged(void*) { return 0; }
    static void freewheelChanged(int, void*) {}
    static void discardJackError(const char*) {}

    void readMidiInput(jack_nframes_t frames);
    // Writes the connections of ports under "<prefix>-..." keys.
    void rememberConnections(const QList<jack_port_t*>& ports, const char* prefix, bool connectionFirst);
    void restoreConnections(const QList<jack_port_t*>& ports, const char* prefix, bool connectionFirst,
                            bool toPort, int firstNew);

    int _bufferSize = 0;
    std::atomic<TransportState> _state { TransportState::Stopped };
    jack_client_t* _client = nullptr;
    const char* _name = "canzo";
    std::atomic<bool> _timeSigTempoChanged { false };
    // changed on the GUI thread under the mutex, which the process thread
    // holds for a whole cycle
    std::mutex _portsMutex;
    QList<jack_port_t*> _ports;
    QList<jack_port_t*> _midiOutputPorts;
    QList<jack_port_t*> _midiInputPorts;
};

}  // namespace Cv

#endif
