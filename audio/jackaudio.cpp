/*
 * Connects the sequencer to a JACK server: sound goes out through audio ports, MIDI travels both
 * ways, and transport and tempo can be shared. init opens the client, sets the callbacks and
 * registers ports; start activates the client and restores connections; stop stores them and
 * deactivates it. While active, JACK calls processAudio, which lets the sequencer fill the cycle,
 * and putEvent writes into the MIDI buffers of that same cycle. processAudio holds _portsMutex
 * throughout, and registerPort takes it to add a port. Connections are kept in QSettings between
 * runs.
 */
#include "jackaudio.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <jack/midiport.h>

#include <QSettings>
#include <QtGlobal>

#include "core/canzo.h"
#include "model/masterscore.h"
#include "midi/nplayevent.h"
#include "playbackhost.h"
#include "playback/repeatlist.h"
#include "seq.h"
#include "maps/tempomap.h"
#include "maps/timesigmap.h"

namespace Cv {

Driver* getJackDriver(Seq* seq)
{
    // No server is contacted yet; that happens in init.
    return new JackAudio(seq);
}

JackAudio::JackAudio(Seq* s)
    : Driver(s)
{
}

JackAudio::~JackAudio()
{
    if (_client) {
        // stop has to come first, because it reads the connections through the client that is
        // closed next.
        stop();
        jack_client_close(_client);
        _client = nullptr;
    }
}

// The key of connection k of port j; the input ports' keys put the connection first.
static QString jackConnectionKey(const char* prefix, int j, int k, bool connectionFirst)
{
    // "midi-0-2" is connection 2 of output port 0, while "midiin-2-0" is connection 2 of input
    // port 0. Storing and restoring both build their keys here, so stored settings depend on this
    // format.
    return connectionFirst ? QString("%1-%2-%3").arg(prefix).arg(k).arg(j)
                           : QString("%1-%2-%3").arg(prefix).arg(j).arg(k);
}

static QString jackCountKey(const char* prefix, int j)
{
    return QString("%1-%2-connections").arg(prefix).arg(j);
}

bool JackAudio::init(bool hotPlugging)
{
    // Hot plugging keeps the open client and adjusts its ports; the callbacks set below stay in
    // force.
    if (hotPlugging) {
        hotPlug();
        return true;
    }
    const PlaybackHost* host = playbackHost;
    // Installed before the client is opened, so that errors of a failing attempt already go to
    // this handler.
    jack_set_error_function(discardJackError);
    _client = nullptr;
    _state = TransportState::Stopped;
    _timeSigTempoChanged = false;
    // Without JackUseExactName the server may alter a name that is already taken, so the client's
    // real name can differ from _name. After a failure _client stays null, which the other methods
    // test for.
    _client = jack_client_open(_name, JackNullOption, nullptr);
    if (!_client) {
        reportDriverError("JACK: cannot open a client; no JACK server is running");
        return false;
    }
    jack_set_error_function(discardJackError);
    // JACK accepts these callbacks only while the client is inactive, so they are set here and not
    // after start.
    jack_set_process_callback(_client, processAudio, this);
    jack_set_sample_rate_callback(_client, sampleRateChanged, this);
    jack_set_port_registration_callback(_client, portRegistered, this);
    jack_set_graph_order_callback(_client, graphOrderChanged, this);
    jack_set_freewheel_callback(_client, freewheelChanged, this);
    if (host->prefBool("io/jack/timebaseMaster")) {
        setTimebaseCallback();
    }
    jack_set_buffer_size_callback(_client, bufferSizeChanged, this);
    // putEvent needs the cycle length; bufferSizeChanged keeps it up to date from here on.
    _bufferSize = int(jack_get_buffer_size(_client));
    Canzo::sampleRate = int(jack_get_sample_rate(_client));
    if (host->prefBool("io/jack/useJackAudio")) {
        // The order matters: processAudio takes the first port as left and the second as right.
        registerPort("left", false, false);
        registerPort("right", false, false);
    }
    if (host->prefBool("io/jack/useJackMIDI")) {
        registerPort("canzo-midi-1", false, true);
        registerPort("canzo-midiin-1", true, true);
    }
    return true;
}

bool JackAudio::start(bool hotPlugging)
{
    PlaybackHost* host = playbackHost;
    const bool saved = host->prefBool("io/jack/rememberLastConnections");
    if (hotPlugging) {
        // hotPlug has stored the connections whatever the user's preference says. The restoring
        // methods check that preference, so it is switched on for this call and put back on each
        // way out.
        host->setPreference("io/jack/rememberLastConnections", true);
    }
    auto putBack = [host, saved, hotPlugging]() {
        if (hotPlugging) {
            host->setPreference("io/jack/rememberLastConnections", saved);
        }
    };
    // JACK connects ports of active clients only, so activation precedes the restoring.
    if (!_client || jack_activate(_client) != 0) {
        putBack();
        return false;
    }
    if (host->prefBool("io/jack/useJackAudio")) {
        restoreAudioConnections();
    }
    if (host->prefBool("io/jack/useJackMIDI")) {
        // With zeros all the ports count as new and are connected without asking for existing
        // connections.
        restoreMidiConnections(0, 0);
    }
    putBack();
    return true;
}

bool JackAudio::stop()
{
    // Without a client there is nothing to stop, which counts as success.
    if (!_client) {
        return true;
    }
    const PlaybackHost* host = playbackHost;
    // Deactivating a client drops its connections, so they are stored before that.
    if (host->prefBool("io/jack/useJackMIDI")) {
        rememberMidiConnections();
    }
    if (host->prefBool("io/jack/useJackAudio")) {
        rememberAudioConnections();
    }
    return jack_deactivate(_client) == 0;
}

bool JackAudio::isRealtime() const
{
    return _client && jack_is_realtime(_client) == 1;
}

int JackAudio::sampleRate() const
{
    // Without a client the program-wide rate is the best answer at hand.
    return _client ? int(jack_get_sample_rate(_client)) : Canzo::sampleRate;
}

int JackAudio::framePos() const
{
    // This is the server's running frame clock, not the position in the score.
    return _client ? int(jack_frame_time(_client)) : 0;
}

// ---------------------------------------------------------------------------
// ports and connections
// ---------------------------------------------------------------------------

void JackAudio::registerPort(const QString& name, bool input, bool midi)
{
    jack_port_t* port = jack_port_register(_client, name.toLocal8Bit().constData(),
                                           midi ? JACK_DEFAULT_MIDI_TYPE : JACK_DEFAULT_AUDIO_TYPE,
                                           input ? JackPortIsInput : JackPortIsOutput, 0);
    // A refused port leaves the lists unchanged. With fewer than two audio ports processAudio
    // delivers no sound.
    if (!port) {
        return;
    }
    // The lock covers the append but not the call to the server, so processAudio, which needs the
    // same mutex, is held up as briefly as possible.
    std::lock_guard<std::mutex> lock(_portsMutex);
    if (midi) {
        (input ? _midiInputPorts : _midiOutputPorts).append(port);
    } else {
        _ports.append(port);
    }
}

void JackAudio::unregisterPort(jack_port_t* port)
{
    // Only ports of this client may be unregistered by it.
    if (jack_port_is_mine(_client, port) == 1) {
        jack_port_unregister(_client, port);
    }
}

void JackAudio::connect(jack_port_t* src, jack_port_t* dst)
{
    const char* s = jack_port_name(src);
    const char* d = jack_port_name(dst);
    if (s && d) {
        jack_connect(_client, s, d);
    }
}

void JackAudio::connect(const char* src, const char* dst)
{
    if (src && dst) {
        jack_connect(_client, src, dst);
    }
}

void JackAudio::disconnect(jack_port_t* src, jack_port_t* dst)
{
    const char* s = jack_port_name(src);
    const char* d = jack_port_name(dst);
    if (s && d) {
        jack_disconnect(_client, s, d);
    }
}

QStringList JackAudio::inputPorts()
{
    QStringList list;
    const char** names = jack_get_ports(_client, nullptr, nullptr, JackPortIsInput);
    // JACK returns null, not an empty array, when no port matches.
    if (!names) {
        return list;
    }
    for (int i = 0; names[i]; ++i) {
        jack_port_t* port = jack_port_by_name(_client, names[i]);
        // the program's own ports are no candidates
        if (QByteArray(names[i]).startsWith("Canzo") || (port && jack_port_is_mine(_client, port) == 1)) {
            continue;
        }
        list.append(QString::fromLocal8Bit(names[i]));
    }
    // The array belongs to the caller and is released with jack_free; its names have been copied
    // into list by now.
    jack_free(names);
    return list;
}

// Writes the connections of each port under numbered keys, followed by their count. prefix and
// connectionFirst must be the same as in the later restoreConnections call.
void JackAudio::rememberConnections(const QList<jack_port_t*>& ports, const char* prefix, bool connectionFirst)
{
    QSettings settings;
    for (int j = 0; j < ports.size(); ++j) {
        int k = 0;
        if (const char** names = jack_port_get_connections(ports[j])) {
            for (; names[k]; ++k) {
                settings.setValue(jackConnectionKey(prefix, j, k, connectionFirst), QString::fromLocal8Bit(names[k]));
            }
            jack_free(names);
        }
        // Also written as 0 for an unconnected port. Keys left from an earlier, longer list stay
        // in the settings, but restoring reads no further than this count.
        settings.setValue(jackCountKey(prefix, j), k);
    }
}

// Until the server's next cycle a client sees the graph as it was: a port
// registered, activated or disconnected just now may still show the
// connections of the port before it, so the ports from firstNew on are
// connected without asking (the server refuses a connection made twice).
void JackAudio::restoreConnections(const QList<jack_port_t*>& ports, const char* prefix, bool connectionFirst,
                                   bool toPort, int firstNew)
{
    QSettings settings;
    for (int j = 0; j < ports.size(); ++j) {
        const int count = settings.value(jackCountKey(prefix, j), 0).toInt();
        const QByteArray own = jack_port_name(ports[j]);
        for (int k = 0; k < count; ++k) {
            const QByteArray name = settings.value(jackConnectionKey(prefix, j, k, connectionFirst)).toString().toLocal8Bit();
            // When the outputs grow from 2 to 4, firstNew is 2: ports 0 and 1 are asked whether
            // the connection exists, ports 2 and 3 are connected at once.
            if (name.isEmpty() || (j < firstNew && jack_port_connected_to(ports[j], name.constData()) == 1)) {
                continue;
            }
            // JACK wants the source first: for an input port the remembered name is the source,
            // for an output port it is the own one.
            if (toPort) {
                connect(name.constData(), own.constData());
            } else {
                connect(own.constData(), name.constData());
            }
        }
    }
}

void JackAudio::rememberAudioConnections()
{
    if (!playbackHost->prefBool("io/jack/rememberLastConnections")) {
        return;
    }
    QSettings settings;
    // rememberConnections writes counts just for ports that exist, so both are cleared first;
    // otherwise a missing port would keep its old count.
    settings.setValue(jackCountKey("audio", 0), 0);
    settings.setValue(jackCountKey("audio", 1), 0);
    rememberConnections(_ports, "audio", false);
}

void JackAudio::restoreAudioConnections()
{
    // Starts from unconnected ports, so that what follows is not mixed with earlier connections.
    for (jack_port_t* port : qAsConst(_ports)) {
        jack_port_disconnect(_client, port);
    }
    const QStringList candidates = inputPorts();
    QSettings settings;
    const int stored = settings.value(jackCountKey("audio", 0), 0).toInt() + settings.value(jackCountKey("audio", 1), 0).toInt();
    // With remembering off or nothing stored, the first port goes to the first candidate and the
    // second to the next, as far as both lists reach.
    if (!playbackHost->prefBool("io/jack/rememberLastConnections") || stored == 0) {
        for (int i = 0; i < _ports.size() && i < candidates.size(); ++i) {
            connect(jack_port_name(_ports[i]), candidates[i].toLocal8Bit().constData());
        }
        return;
    }
    restoreConnections(_ports, "audio", false, false, 0);
}

void JackAudio::rememberMidiConnections()
{
    if (!playbackHost->prefBool("io/jack/rememberLastConnections")) {
        return;
    }
    rememberConnections(_midiOutputPorts, "midi", false);
    rememberConnections(_midiInputPorts, "midiin", true);
}

void JackAudio::restoreMidiConnections(int firstNewOutput, int firstNewInput)
{
    if (!playbackHost->prefBool("io/jack/rememberLastConnections")) {
        return;
    }
    // The flags repeat those of rememberMidiConnections: outputs have the port first in the key,
    // inputs the connection.
    restoreConnections(_midiOutputPorts, "midi", false, false, firstNewOutput);
    restoreConnections(_midiInputPorts, "midiin", true, true, firstNewInput);
}

void JackAudio::updateOutPortCount(int count)
{
    PlaybackHost* host = playbackHost;
    if (!_client || !host->prefBool("io/jack/useJackMIDI") || count == _midiOutputPorts.size()) {
        return;
    }
    const bool saved = host->prefBool("io/jack/rememberLastConnections");
    // Switched on for the moment, because the methods for storing and restoring do nothing without
    // it; the user's setting returns at the end.
    host->setPreference("io/jack/rememberLastConnections", true);
    if (_midiOutputPorts.size() < count) {
        const int before = _midiOutputPorts.size();
        // Port names count from 1: growing from 1 to 3 registers canzo-midi-2 and canzo-midi-3.
        for (int n = before + 1; n <= count; ++n) {
            registerPort(QString("canzo-midi-%1").arg(n), false, true);
        }
        // The input ports have not changed, so their full number marks them all as old and
        // existing connections are left alone.
        restoreMidiConnections(before, _midiInputPorts.size());
    } else {
        // Stored before the ports go, so that a later increase can connect them as they were.
        rememberMidiConnections();
        // From the back, so the remaining indices stay valid and the lowest ports survive.
        for (int i = _midiOutputPorts.size() - 1; i >= count; --i) {
            jack_port_t* port = _midiOutputPorts[i];
            {
                // The port leaves the list before it is unregistered, so processAudio cannot ask
                // for the buffer of a port that is gone.
                std::lock_guard<std::mutex> lock(_portsMutex);
                _midiOutputPorts.removeAt(i);
            }
            unregisterPort(port);
        }
    }
    host->setPreference("io/jack/rememberLastConnections", saved);
}

// Fits the ports of an open client to changed preferences. It leaves the client inactive, so start
// has to follow, with hotPlugging set to restore the connections stored here.
void JackAudio::hotPlug()
{
    if (!_client) {
        return;
    }
    PlaybackHost* host = playbackHost;
    const bool saved = host->prefBool("io/jack/rememberLastConnections");
    host->setPreference("io/jack/rememberLastConnections", true);
    rememberMidiConnections();
    // Without audio ports the call would overwrite the stored counts with 0 and lose the
    // connections of an earlier session.
    if (!_ports.isEmpty()) {
        rememberAudioConnections();
    }
    // Once this returns no process cycle runs, so the lists can change below without the mutex.
    jack_deactivate(_client);
    if (host->prefBool("io/jack/useJackAudio")) {
        if (_ports.isEmpty()) {
            registerPort("left", false, false);
            registerPort("right", false, false);
        }
    } else {
        while (!_ports.isEmpty()) {
            jack_port_t* port = _ports.takeLast();
            unregisterPort(port);
        }
    }
    if (host->prefBool("io/jack/useJackMIDI")) {
        if (_midiInputPorts.isEmpty()) {
            registerPort("canzo-midiin-1", true, true);
        }
    } else {
        // updateOutPortCount acts only with JACK MIDI on, so the ports go here
        for (int i = _midiOutputPorts.size() - 1; i >= 0; --i) {
            unregisterPort(_midiOutputPorts.takeAt(i));
        }
        if (!_midiInputPorts.isEmpty()) {
            unregisterPort(_midiInputPorts.takeFirst());
        }
    }
    if (host->prefBool("io/jack/timebaseMaster")) {
        setTimebaseCallback();
    } else {
        releaseTimebaseCallback();
    }
    host->setPreference("io/jack/rememberLastConnections", saved);
}

// ---------------------------------------------------------------------------
// the process thread
// ---------------------------------------------------------------------------

int JackAudio::sampleRateChanged(jack_nframes_t rate, void*)
{
    Canzo::sampleRate = int(rate);
    return 0;
}

int JackAudio::bufferSizeChanged(jack_nframes_t frames, void* driver)
{
    static_cast<JackAudio*>(driver)->_bufferSize = int(frames);
    return 0;
}

// Passes incoming notes and controllers to the sequencer. processAudio calls it with the mutex
// held, and the event buffers are valid only within that cycle.
void JackAudio::readMidiInput(jack_nframes_t frames)
{
    for (jack_port_t* port : qAsConst(_midiInputPorts)) {
        void* buffer = jack_port_get_buffer(port, frames);
        const uint32_t n = jack_midi_get_event_count(buffer);
        for (uint32_t i = 0; i < n; ++i) {
            jack_midi_event_t ev;
            if (jack_midi_event_get(&ev, buffer, i) != 0 || ev.size == 0) {
                continue;
            }
            const unsigned char status = ev.buffer[0];
            // Leaves out MIDI clock, active sensing and messages under three bytes, such as a
            // program change, because two data bytes are read below.
            if (status == 0xF8 || status == 0xFE || ev.size < 3) {
                continue;
            }
            if ((status >= 0x80 && status <= 0x9F) || (status & 0xF0) == 0xB0) {
                // The status byte splits into type and channel: 0x92 becomes a note-on (0x90) on
                // channel 2, counted from 0.
                seq->eventToGui(NPlayEvent(status & 0xF0, status & 0x0F, ev.buffer[1], ev.buffer[2]));
            }
        }
    }
}

int JackAudio::processAudio(jack_nframes_t frames, void* driver)
{
    JackAudio* a = static_cast<JackAudio*>(driver);
    Seq* seq = a->seq;
    if (!seq->score()) {
        return 0;
    }
    // Held for the whole cycle, since putEvent uses the port lists from within seq->process.
    std::lock_guard<std::mutex> lock(a->_portsMutex);
    const Seq::CachedPreferences& prefs = seq->preferences();
    float* left = nullptr;
    float* right = nullptr;
    // Sound is delivered with exactly two ports; otherwise both pointers stay null and the copy
    // below is skipped.
    if (prefs.useJackAudio && a->_ports.size() == 2) {
        left = static_cast<float*>(jack_port_get_buffer(a->_ports[0], frames));
        right = static_cast<float*>(jack_port_get_buffer(a->_ports[1], frames));
    }
    if (prefs.useJackMidi) {
        // JACK requires a MIDI output buffer to be cleared in each cycle before events are
        // written; without this the events of the last cycle could go out again.
        for (jack_port_t* port : qAsConst(a->_midiOutputPorts)) {
            jack_midi_clear_buffer(jack_port_get_buffer(port, frames));
        }
        a->readMidiInput(frames);
    }
    // Taken from the stack, so the realtime thread makes no heap allocation; 1024 frames need 8192
    // bytes.
    float* buffer = static_cast<float*>(alloca(sizeof(float) * 2 * frames));
    seq->process(unsigned(frames), buffer);
    if (left && right) {
        // The sequencer writes left and right samples in turn, while JACK wants one buffer per
        // channel.
        for (jack_nframes_t i = 0; i < frames; ++i) {
            left[i] = buffer[2 * i];
            right[i] = buffer[2 * i + 1];
        }
    }
    return 0;
}

// Runs inside a cycle of processAudio, which holds the port lists.
void JackAudio::putEvent(const NPlayEvent& e, unsigned framePos)
{
    if (!seq->preferences().useJackMidi) {
        return;
    }
    int port = 0;
    int channel = 0;
    // An event without a mapping, or mapped to a port that is not registered, is dropped.
    if (!midiMappingOf(seq->score(), e.channel(), &port, &channel) || port < 0 || port >= _midiOutputPorts.size()) {
        return;
    }
    unsigned char msg[3];
    const int n = shortMidiMessage(e, channel, msg);
    if (n == 0 || _bufferSize <= 0) {
        return;
    }
    void* buffer = jack_port_get_buffer(_midiOutputPorts[port], jack_nframes_t(_bufferSize));
    // JACK refuses times outside the cycle, so late ones move to the last frame: with 1024 frames,
    // 1500 becomes 1023.
    const jack_nframes_t time = framePos < unsigned(_bufferSize) ? framePos : jack_nframes_t(_bufferSize - 1);
    // The result is null when the buffer has no room or JACK refuses the event, which is then
    // lost.
    if (jack_midi_data_t* data = jack_midi_event_reserve(buffer, time, size_t(n))) {
        std::memcpy(data, msg, size_t(n));
    }
}

// ---------------------------------------------------------------------------
// transport and timebase
// ---------------------------------------------------------------------------

void JackAudio::startTransport()
{
    // With JACK transport the server holds the state and is asked to start; _state serves only
    // when the transport is our own.
    if (seq->preferences().useJackTransport) {
        if (_client) {
            jack_transport_start(_client);
        }
    } else {
        _state = TransportState::Playing;
    }
}

void JackAudio::stopTransport()
{
    if (seq->preferences().useJackTransport) {
        if (_client) {
            jack_transport_stop(_client);
        }
    } else {
        _state = TransportState::Stopped;
    }
}

TransportState JackAudio::getState()
{
    if (!seq->preferences().useJackTransport || !_client) {
        return _state;
    }
    switch (jack_transport_query(_client, nullptr)) {
    case JackTransportRolling:
    case JackTransportLooping:
        return TransportState::Playing;
    // The server is still waiting for its clients to get ready, so the sequencer's own view
    // decides.
    case JackTransportStarting:
        return seq->isPlaying() ? TransportState::Playing : TransportState::Stopped;
    default:
        return TransportState::Stopped;
    }
}

void JackAudio::seekTransport(int utick)
{
    const MasterScore* cs = seq->score();
    if (cs && _client) {
        // JACK counts in frames: a position 2 seconds into the playback is frame 96000 at 48000
        // Hz.
        jack_transport_locate(_client, jack_nframes_t(cs->utick2utime(utick) * Canzo::sampleRate));
    }
}

void JackAudio::setTimebaseCallback()
{
    // The 0 makes the request unconditional, so it also replaces another client as timebase
    // master. If it fails, the preference is switched off to match.
    if (jack_set_timebase_callback(_client, 0, timebase, this) != 0) {
        playbackHost->setPreference("io/jack/timebaseMaster", false);
    }
}

void JackAudio::releaseTimebaseCallback()
{
    jack_release_timebase(_client);
}

// JACK calls this while we are timebase master, so that other clients learn bar, beat and tempo
// from the sequencer.
void JackAudio::timebase(jack_transport_state_t state, jack_nframes_t, jack_position_t* pos, int, void* driver)
{
    JackAudio* a = static_cast<JackAudio*>(driver);
    Seq* seq = a->seq;
    MasterScore* cs = seq->score();
    if (!cs) {
        // With no score there is nothing to play, so a rolling transport is stopped.
        if (state == JackTransportRolling || state == JackTransportLooping) {
            a->stopTransport();
        }
        return;
    }
    if (!seq->isRunning()) {
        return;
    }
    // Tells the readers of pos that the bar, beat and tick fields are filled in.
    pos->valid = jack_position_bits_t(pos->valid | JackPositionBBT);
    // The play position counts repeats as they are played; bars and beats belong to the written
    // score, so it is converted first.
    const int tick = cs->repeatList()->utick2tick(seq->getCurTick());
    int bar = 0;
    int beat = 0;
    int tickInBeat = 0;
    cs->sigmap()->tickValues(tick, &bar, &beat, &tickInBeat);
    // The factor 60 turns beats per second into beats per minute; relTempo adds the player's speed
    // setting.
    pos->beats_per_minute = seq->curTempo() * 60.0 * cs->tempomap()->relTempo();
    pos->ticks_per_beat = Canzo::division;
    pos->tick = tickInBeat;
    // JACK counts bars and beats from 1.
    pos->bar = bar + 1;
    pos->beat = beat + 1;
    if (a->_timeSigTempoChanged) {
        const TimeSigFrac sig = cs->sigmap()->timesig(tick).nominal();
        pos->beats_per_bar = float(sig.numerator());
        pos->beat_type = float(sig.denominator());
        a->_timeSigTempoChanged = false;
    }
}

// Follows the JACK transport: first the position, then the tempo that another timebase master
// announces. During the count-in neither is touched.
void JackAudio::checkTransportSeek(int playFrame, int frames, bool inCountIn)
{
    MasterScore* cs = seq ? seq->score() : nullptr;
    if (!cs || inCountIn || !_client) {
        return;
    }
    jack_position_t pos {};
    jack_transport_query(_client, &pos);
    const Seq::CachedPreferences& prefs = seq->preferences();
    if (prefs.useJackTransport) {
        if (playbackHost->isSpeedSliderPressed()) {
            return;
        }
        const double rate = Canzo::sampleRate;
        const int ours = cs->utime2utick(playFrame / rate);
        const int theirs = cs->utime2utick(pos.frame / rate);
        const int periodTicks = cs->utime2utick((playFrame + frames) / rate) - ours;
        // Small differences are normal between cycles, so a seek needs more than a period in both
        // frames and ticks: with 256 frames, positions 48000 and 48200 are left as they are.
        if (std::abs(playFrame - int(pos.frame)) > frames + 1 && std::abs(theirs - ours) > periodTicks + 1) {
            seq->seekRT(theirs);
        }
    }
    // As timebase master we set the tempo ourselves, and without the BBT flag the position carries
    // none.
    if (prefs.jackTimebaseMaster || !(pos.valid & JackPositionBBT)) {
        return;
    }
    const TempoMap* tm = cs->tempomap();
    if (!tm) {
        return;
    }
    const double curTempo = seq->curTempo();
    // Whole beats per minute are compared, so tiny fractions cause no update. The zero test
    // protects the division below.
    if (int(pos.beats_per_minute) == int(curTempo * 60.0 * tm->relTempo()) || curTempo * 60.0 == 0.0) {
        return;
    }
    // A score tempo of 2 beats per second is 120 per minute; if JACK announces 90, the relative
    // tempo becomes 0.75 and the panel shows 1.5 beats per second.
    const double relTempo = pos.beats_per_minute / (curTempo * 60.0);
    seq->setRelTempo(relTempo);
    playbackHost->setPlayPanelTempo(relTempo, curTempo * relTempo);
}

}  // namespace Cv
