// The sequencer's GUI-thread side: lifecycle, transport, rendering ahead
// of the play position and the heartbeat.

#include <chrono>
#include <cstring>
#include <climits>
#include <thread>

#include <QTimer>
#include <QtDebug>

#include "playback/audio.h"
#include "core/cantoviaview.h"
#include "core/canzo.h"
#include "mastersynthesizer.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "playbackhost.h"
#include "playback/repeatlist.h"
#include "model/segment.h"
#include "seq.h"
#include "model/staff.h"
#include "maps/tempomap.h"
#include "spanners/tie.h"
#include "maps/timesigmap.h"

namespace Cv {

// Rendered ticks kept ahead of the play position.
static constexpr int RENDER_AHEAD_TICKS = 19200;

// Copies the settings into members, which methods such as stopNotes and initInstruments read
// instead of asking the host. A changed preference has no effect on them until the next update,
// which init and startTransport make.
void Seq::CachedPreferences::update()
{
    const PlaybackHost* host = playbackHost;
    outputLatencyMilliseconds = host->prefInt("io/portMidi/outputLatencyMilliseconds");
    jackTimebaseMaster = host->prefBool("io/jack/timebaseMaster");
    useJackTransport = host->prefBool("io/jack/useJackTransport");
    useJackMidi = host->prefBool("io/jack/useJackMIDI");
    useJackAudio = host->prefBool("io/jack/useJackAudio");
    useAlsaAudio = host->prefBool("io/alsa/useAlsaAudio");
    usePortAudio = host->prefBool("io/portAudio/usePortAudio");
    usePulseAudio = host->prefBool("io/pulseAudio/usePulseAudio");
}

Seq::Seq()
{
    _events.setHighestChannel(15);
    _renderEvents.setHighestChannel(15);
    _countInEvents.setHighestChannel(15);
    _renderer.setMinChunkSize(0);
    // The iterators get valid positions in the still empty maps, so that comparisons with the end
    // work before the first rendering.
    _eventsEnd = _events.cend();
    _playPos = _events.cbegin();
    _guiPos = _events.cbegin();
    _countInPos = _countInEvents.cbegin();
    std::memset(&_vf, 0, sizeof(_vf));

    _heartBeatTimer = new QTimer(this);
    connect(_heartBeatTimer, &QTimer::timeout, this, &Seq::heartBeatTimeout);
    _noteTimer = new QTimer(this);
    // A single shot, since one timeout ends one preview; a repeating timer would go on silencing
    // later notes.
    _noteTimer->setSingleShot(true);
    connect(_noteTimer, &QTimer::timeout, this, [this]() { stopNotes(); });
    _outputTimer = new QTimer(this);
    connect(_outputTimer, &QTimer::timeout, this, &Seq::checkOutput);
    // The queued connection lets seqMessage run from the GUI event loop even when the signal comes
    // from another thread. A report can therefore arrive after the state has moved on, which
    // seqMessage has to allow for.
    connect(this, &Seq::toGui, this, &Seq::seqMessage, Qt::QueuedConnection);
    connect(this, &Seq::timeSigChanged, this, &Seq::handleTimeSigTempoChanged);
    connect(this, &Seq::tempoChanged, this, &Seq::handleTimeSigTempoChanged);
}

Seq::~Seq()
{
    // The worker uses the renderer, the ranges and _renderEvents of this object, so it has to
    // finish before they are destroyed.
    waitForRendering();
    closeAudio();
    delete _driver;
    if (Canzo::seq == this) {
        Canzo::seq = nullptr;
    }
}

bool Seq::init(bool hotPlug)
{
    if (!_driver || !_driver->start(hotPlug)) {
        // While _running is false, guiToSeq discards messages instead of filling a queue that
        // nobody reads.
        _running = false;
        return false;
    }
    _prefs.update();
    _running = true;
    // The driver's output is polled four times a second.
    _outputTimer->start(250);
    return true;
}

void Seq::exit()
{
    if (!_driver) {
        return;
    }
    // Playback is stopped while the driver still runs, because the wait depends on the transport
    // reaching Stopped.
    stopWait();
    _running = false;
    // the audio thread ends before the driver goes
    _driver->stop();
    delete _driver;
    _driver = nullptr;
    _outputTimer->stop();
    // With _running false the problem text is empty, so a problem shown earlier is withdrawn at
    // once, without the message that the output plays again.
    checkOutput();
}

QString Seq::outputProblem() const
{
    return _running && _driver ? _driver->outputProblem() : QString();
}

void Seq::checkOutput()
{
    const QString problem = outputProblem();
    // The text is compared with the last one reported, so a lasting problem is logged and
    // signalled once, not at each poll.
    if (problem == _outputProblem) {
        return;
    }
    if (!problem.isEmpty()) {
        qWarning("%s", qPrintable(problem));
    } else if (_running) {
        qWarning("The audio output plays again");
    }
    _outputProblem = problem;
    emit outputChanged(problem);
}

// Takes ownership: exit and the destructor delete the driver. Setting a different driver shuts
// down and deletes the old one, so the caller must not keep using it.
void Seq::setDriver(Driver* d)
{
    if (_driver && _driver != d) {
        exit();
    }
    _driver = d;
}

void Seq::startTransport()
{
    _prefs.update();
    if (_driver) {
        _driver->startTransport();
    }
}

void Seq::stopTransport()
{
    if (_driver) {
        _driver->stopTransport();
    }
}

// Returns false just when the queue is full. Without a running driver the message is dropped and
// the answer is true, since nothing is sounding that would need the fallback of stopNotes.
bool Seq::guiToSeq(const SeqMsg& msg)
{
    if (!_driver || !_running) {
        return true;
    }
    if (!_toSeqFifo.tryEnqueue(msg)) {
        return false;
    }
    // Counts accepted messages; requestNotesOff stamps its request with this number.
    ++_sentToSeq;
    return true;
}

// Asks for silence without using the queue, for when it is full. One atomic 64-bit word holds the
// request: the number of messages sent in the upper half, the channel plus 2 in the lower. All
// channels (-1) thus become 1 and channel 3 becomes 5, while 0 stays free to mean that nothing is
// pending.
void Seq::requestNotesOff(int channel)
{
    const uint64_t sent = uint64_t(_sentToSeq.load()) << 32;
    uint64_t pending = _pendingNotesOff;
    uint64_t stop;
    // If another thread changed the word meanwhile, the exchange fails and reloads pending, and
    // the request is merged again with the new value.
    do {
        // two different channels make a stop of all
        const int pendingChannel = pending ? int(pending & 0xffffffffu) - 2 : channel;
        // A pending stop for channel 3 and a new one for channel 3 stay a stop for 3; a new one
        // for channel 4 turns it into -1, stored as 1.
        stop = sent | uint64_t((pendingChannel == channel ? channel : -1) + 2);
    } while (!_pendingNotesOff.compare_exchange_weak(pending, stop));
}

// Empties the queue when messages wait but the audio thread has stopped visiting. At one heartbeat
// per 20 ms, 25 beats are about half a second. The last tempo and the last seek are kept and sent
// again, the other messages are dropped.
void Seq::clearStalledQueue()
{
    // heartbeats without a visit of the audio thread before the GUI steps in
    constexpr int stalledBeats = 25;
    const unsigned visits = _audioVisits;
    if (visits != _seenAudioVisits || _toSeqFifo.isEmpty()) {
        _seenAudioVisits = visits;
        _stalledBeats = 0;
        return;
    }
    if (++_stalledBeats < stalledBeats) {
        return;
    }
    _stalledBeats = 0;
    // The queue may have just one reader at a time. If the lock is taken, another reader is at
    // work and there is nothing to rescue.
    std::unique_lock<std::mutex> reader(_toSeqReader, std::try_to_lock);
    if (!reader.owns_lock()) {
        return;
    }
    SeqMsg tempo;
    SeqMsg seek;
    bool seekLast = false;
    bool dropped = false;
    // The count is taken once, so messages that arrive during the loop stay in the queue.
    for (int n = _toSeqFifo.count(); n > 0; --n) {
        const SeqMsg msg = _toSeqFifo.dequeue();
        // Messages removed here are counted as taken, which keeps this counter in step with
        // _sentToSeq.
        ++_takenFromSeq;
        if (msg.id == SeqMsgId::TEMPO_CHANGE) {
            tempo = msg;
            // Remembers which kind came last. From SEEK 480, TEMPO_CHANGE, SEEK 960 the tempo and
            // the seek to 960 remain, and seekLast is true, so the tempo is sent first again.
            seekLast = false;
        } else if (msg.id == SeqMsgId::SEEK) {
            seek = msg;
            seekLast = true;
        } else {
            dropped = true;
        }
    }
    // notes whose end went with the rest
    if (dropped) {
        // Requested before the two messages are queued again, so the stamp in the request does not
        // count them.
        requestNotesOff(-1);
    }
    const SeqMsg& first = seekLast ? tempo : seek;
    const SeqMsg& last = seekLast ? seek : tempo;
    for (const SeqMsg* m : { &first, &last }) {
        // A kind that was not in the queue still has its default NO_MESSAGE and is skipped.
        if (m->id != SeqMsgId::NO_MESSAGE) {
            guiToSeq(*m);
        }
    }
    // the channels' programs and controllers may have gone with the rest:
    // without them the next previews would sound as the synthesizer's
    // defaults, or not at all, until playback starts
    if (dropped) {
        _setUpDropped = true;
    }
}

// Leaves the event for heartBeatTimeout, which empties this queue and hands notes and controllers
// to the host.
void Seq::eventToGui(NPlayEvent e)
{
    _fromSeqFifo.enqueue(SeqMsg(SeqMsgId::MIDI_INPUT_EVENT, e));
}

void Seq::setRelTempo(double t)
{
    guiToSeq(SeqMsg(SeqMsgId::TEMPO_CHANGE, t));
}

void Seq::handleTimeSigTempoChanged()
{
    if (_driver) {
        _driver->handleTimeSigTempoChanged();
    }
}

void Seq::midiInputReady()
{
    if (_driver) {
        _driver->midiRead();
    }
}

// ---------------------------------------------------------------------------
// the attached view
// ---------------------------------------------------------------------------

void Seq::setScoreView(CantoviaView* v)
{
    closeAudio();
    // With a different view, marks and playback of the old score are ended while _cs still points
    // to it.
    if (v != _view && _cs) {
        unmarkNotes();
        stopWait();
    }
    // The worker may still be reading the old score; it has to end before the renderer gets
    // another one.
    waitForRendering();
    _view = v;
    if (_cs) {
        // Otherwise the old score would go on marking the playlist as changed.
        disconnect(_cs.load(), &Score::playlistChanged, this, &Seq::setPlaylistChanged);
    }
    _cs = v && v->score() ? v->score()->masterScore() : nullptr;
    _renderer.setScore(_cs);
    _renderer.setMinChunkSize(10);
    if (!_heartBeatTimer->isActive()) {
        _heartBeatTimer->start(20);
    }
    // Makes the next collectEvents throw away what was rendered for the previous score.
    _playlistChanged = true;
    if (_synti) {
        _synti->reset();
    }
    // The synthesizer was just reset, so the channels are read afresh and their set-up events sent
    // again below.
    updatePlaybackChannels();
    if (_cs) {
        initInstruments(false);
        connect(_cs.load(), &Score::playlistChanged, this, &Seq::setPlaylistChanged);
    }
}

// ---------------------------------------------------------------------------
// transport
// ---------------------------------------------------------------------------

bool Seq::canStart()
{
    if (!_driver) {
        return false;
    }
    // The answer depends on rendered events, so this query renders and resets the play position as
    // a side effect.
    collectEvents(getPlayStartUtick());
    std::lock_guard<std::mutex> lock(_mutex);
    return !_events.empty() && _endUTick != 0;
}

int Seq::getPlayStartUtick()
{
    if (!_cs) {
        return 0;
    }
    Fraction start;
    if (playbackHost->actionChecked("loop")) {
        if (playbackHost->prefBool("application/playback/setLoopToSelectionOnPlay")) {
            // May move both loop markers, so it has to come before the loop start is read.
            setLoopSelection();
        }
        start = score()->pos(POS::LEFT);
    } else {
        start = score()->pos(POS::CURRENT);
    }
    // The score tick is translated into the unrolled time that the event keys use.
    return score()->repeatList()->tick2utick(start.ticks());
}

void Seq::start()
{
    if (!_driver) {
        return;
    }
    PlaybackHost* host = playbackHost;
    host->moveControlCursor();
    // Has to be set before playback, as ensureBufferAsync starts no worker without it; stop clears
    // it again.
    _allowBackgroundRendering = true;
    updatePlaybackChannels();
    collectEvents(getPlayStartUtick());
    if (playsAudio()) {
        openAudio();
    }
    const bool jack = host->prefBool("io/jack/useJackTransport");
    // While the JACK transport is in use and not stopped here, no seek is made, and playback joins
    // at the current position.
    if (!jack || _state == TransportState::Stopped) {
        seek(getPlayStartUtick());
    }
    if (jack && host->actionChecked("countin") && _state == TransportState::Stopped) {
        _restoreJackTransport = true;
        // The preference is switched off before startTransport, which reads the preferences anew;
        // afterwards the change would come too late for this start. The flag set above records
        // that it had been on.
        host->setPreference("io/jack/useJackTransport", false);
    }
    startTransport();
}

void Seq::stop()
{
    // Nothing to do when neither the driver nor the sequencer is playing; a missing driver counts
    // as stopped.
    if ((!_driver || _driver->getState() == TransportState::Stopped) && _state == TransportState::Stopped) {
        return;
    }
    // Cleared before the wait for the worker further down, so that no new chunk is started after
    // it.
    _allowBackgroundRendering = false;
    closeAudio();
    if (!_driver) {
        return;
    }
    if (!playbackHost->prefBool("io/jack/useJackTransport") || _driver->getState() == TransportState::Playing) {
        stopTransport();
    }
    if (_view) {
        _view->setCursorOn(false);
    }
    waitForRendering();
    if (_cs) {
        score()->setUpdateAll();
        score()->update();
    }
}

// Requests the stop and then looks at the state every 100 ms. Nobody signals the local condition
// variable; it serves as a timed sleep. A maxWaits of 30 gives up after about 3 seconds, 0 does
// not wait, and a negative value sets no practical limit.
bool Seq::stopWait(int maxWaits)
{
    stop();
    std::mutex m;
    std::condition_variable nobody;
    std::unique_lock<std::mutex> lock(m);
    for (int waits = 0; _state != TransportState::Stopped; ++waits) {
        if (waits == maxWaits) {
            qWarning("Seq: the audio thread did not stop playback within %d ms; given up", maxWaits * 100);
            return false;
        }
        nobody.wait_for(lock, std::chrono::milliseconds(100));
    }
    return true;
}

void Seq::guiStop()
{
    playbackHost->setActionChecked("play", false);
    unmarkNotes();
    if (!_cs) {
        return;
    }
    const RepeatList* rl = score()->repeatList();
    // The frame count becomes seconds, then an unrolled tick, then a score tick: frame 96000 at
    // 48000 frames per second is 2.0 seconds.
    const int tick = rl->utick2tick(score()->utime2utick(double(_playFrame) / Canzo::sampleRate));
    // the status bar shows where playback stopped, as the play panel does
    playbackHost->setPos(Fraction::fromTicks(tick));
    score()->setPos(POS::CURRENT, Fraction::fromTicks(tick));
    score()->update();
    emit stopped();
}

void Seq::seek(int utick)
{
    if (!_cs) {
        return;
    }
    if (playbackHost->prefBool("io/jack/useJackTransport") && _driver) {
        // With the JACK transport the driver does the seeking, and a target behind the last event
        // goes to 0. A seek to 0 also continues below, so that the position here is reset as well.
        if (utick <= _endUTick) {
            _driver->seekTransport(utick);
            if (utick != 0) {
                return;
            }
        } else {
            _driver->seekTransport(0);
            utick = 0;
        }
    }
    seekCommon(utick);
    const Fraction tick = Fraction::fromTicks(score()->repeatList()->utick2tick(utick));
    if (Segment* seg = score()->tick2segment(tick)) {
        if (CantoviaView* v = playbackHost->currentView()) {
            v->moveCursor(seg->tick());
        }
    }
    playbackHost->setPos(tick);
    score()->setPos(POS::CURRENT, tick);
    score()->update();
    // Sent last, after the GUI side has taken the new position.
    guiToSeq(SeqMsg(SeqMsgId::SEEK, utick));
}

void Seq::seqMessage(int code, int arg)
{
    PlaybackHost* host = playbackHost;
    switch (code) {
    // Both codes report a stop; '2' additionally returns to the beginning.
    case '0':
    case '2':
        // the audio thread reports a stop after it made it: a start since
        // (Space pressed twice in quick succession) has overtaken the report
        if (_driver && _driver->getState() == TransportState::Playing) {
            break;
        }
        guiStop();
        if (_driver && host->hasSynthControl()) {
            for (int c = 0; c < 2; ++c) {
                _meterValue[c] = 0.0;
                _meterPeak[c] = 0.0;
                _peakTimer[c] = 0;
            }
            host->setMeter(0.0f, 0.0f, 0.0f, 0.0f);
        }
        if (code == '2') {
            seek(0);
        }
        break;
    case '1':
        emit started();
        break;
    case '3':
        if (_cs) {
            seek(score()->repeatList()->tick2utick(score()->pos(POS::LEFT).ticks()));
        }
        break;
    case '4':
        loopStart();
        break;
    case '5': {
        if (!_cs) {
            break;
        }
        // what seekCommon leaves to the GUI thread
        const int utick = score()->repeatList()->tick2utick(arg);
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Here arg is a score tick, so it was unrolled first. The next marking starts with the
            // first event at or after that position.
            _guiPos = _events.lower_bound(utick);
        }
        unmarkNotes();
        const Fraction tick = Fraction::fromTicks(arg);
        host->setPos(tick);
        if (Segment* seg = score()->tick2segment(tick)) {
            if (CantoviaView* v = host->currentView()) {
                v->moveCursor(seg->tick());
            }
        }
        score()->setPos(POS::CURRENT, tick);
        score()->update();
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// rendering ahead
// ---------------------------------------------------------------------------

bool Seq::isRendering() const
{
    // Waiting zero seconds just asks for the state. Before the first worker the future is not
    // valid, which counts as not rendering.
    return _renderFuture.valid() && _renderFuture.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void Seq::waitForRendering()
{
    if (_renderFuture.valid()) {
        // Unlike get, wait leaves the future valid, so repeated calls are allowed and return at
        // once when the worker is done.
        _renderFuture.wait();
    }
}

// To be called with _mutex held, after any change to _events that may move its last key.
void Seq::updateEventsEnd()
{
    _eventsEnd = _events.cend();
    _endUTick = _events.empty() ? 0 : std::prev(_events.cend())->first;
}

static MidiRenderer::Context seqRenderContext()
{
    MidiRenderer::Context ctx;
    ctx.synthState = playbackHost->synthesizerState();
    ctx.metronome = true;
    ctx.renderHarmony = true;
    return ctx;
}

static void renderSeqChunk(MidiRenderer& renderer, RangeMap& ranges, const MidiRenderer::Chunk& chunk,
                           EventMap* map, const MidiRenderer::Context& ctx)
{
    renderer.renderChunk(chunk, map, ctx);
    const Measure* first = chunk.startMeasure();
    const Measure* last = chunk.lastMeasure();
    // The offset moves the chunk from score time to unrolled time: a measure at 1920 with an
    // offset of 7680 is entered at 9600.
    const int from = first->tick().ticks() + chunk.tickOffset();
    const int to = (last ? last->endTick() : first->tick()).ticks() + chunk.tickOffset();
    ranges.setOccupied(from, to);
}

void Seq::renderChunk(const MidiRenderer::Chunk& chunk, EventMap* eventMap)
{
    renderSeqChunk(_renderer, _renderedRanges, chunk, eventMap, seqRenderContext());
}

void Seq::collectEvents(int utick)
{
    if (_state == TransportState::Playing && _playlistChanged) {
        // the events are rebuilt at the next start
        return;
    }
    // The worker fills _renderEvents and _renderedRanges without the mutex, so holding the mutex
    // is not enough to touch them.
    waitForRendering();
    if (!_cs) {
        return;
    }
    // rebuilt here, outside the mutex, which the audio thread only tries
    // while it holds the list
    score()->repeatList();
    std::lock_guard<std::mutex> lock(_mutex);
    if (_playlistChanged) {
        _renderer.setScoreChanged();
        _events.clear();
        _renderEvents.clear();
        // The ranges have to go together with the events; otherwise the cleared stretch would
        // count as rendered and stay silent.
        _renderedRanges.clear();
    } else if (!_renderEvents.empty()) {
        _events.merge(_renderEvents);
    }
    // Renders until 19200 ticks after utick are covered or the score ends. With utick 7680 and
    // events up to 23040, just 15360 ticks are ahead, so chunks follow until at least 26880.
    while (_renderedRanges.occupiedRangeEnd(utick) - utick < RENDER_AHEAD_TICKS) {
        const MidiRenderer::Chunk chunk = _renderer.getChunkAt(_renderedRanges.occupiedRangeEnd(utick));
        if (!chunk) {
            break;
        }
        renderChunk(chunk, &_events);
    }
    updateEventsEnd();
    _guiPos = _events.cbegin();
    if (playbackHost->actionChecked("loop")) {
        const int loopIn = score()->repeatList()->tick2utick(score()->pos(POS::LEFT).ticks());
        const auto i = _events.lower_bound(loopIn);
        // In a loop the play position is set just when an event lies exactly on the loop start;
        // otherwise it is left at the end.
        _playPos = i != _events.cend() && i->first == loopIn ? i : _events.cend();
    } else {
        _playPos = _events.cbegin();
    }
    _playlistChanged = false;
}

// Called from the heartbeat to extend the rendered stretch by at most one chunk, in the
// background. If the mutex is taken or a worker is still busy it gives up, and the next beat tries
// again.
void Seq::ensureBufferAsync(int utick)
{
    std::unique_lock<std::mutex> lock(_mutex, std::try_to_lock);
    if (!lock.owns_lock() || isRendering() || !_allowBackgroundRendering || !_cs) {
        return;
    }
    // up to date before a worker renders: edits wait for the worker, so it
    // never rebuilds the list
    score()->repeatList();
    if (!_renderEvents.empty()) {
        // The worker has finished at this point, as isRendering was checked above, so its map can
        // be read.
        _events.merge(_renderEvents);
        updateEventsEnd();
    }
    const int end = _renderedRanges.occupiedRangeEnd(utick);
    if (end - utick >= RENDER_AHEAD_TICKS) {
        return;
    }
    const MidiRenderer::Chunk chunk = _renderer.getChunkAt(end);
    if (!chunk) {
        return;
    }
    // the worker renders into a map of its own; the GUI merges it later
    const MidiRenderer::Context ctx = seqRenderContext();
    // The worker uses members through this, so code that replaces or destroys them calls
    // waitForRendering first. Assigning the new future does not block, because the previous worker
    // is done.
    _renderFuture = std::async(std::launch::async, [this, chunk, ctx]() {
        renderSeqChunk(_renderer, _renderedRanges, chunk, &_renderEvents, ctx);
    });
}

// ---------------------------------------------------------------------------
// the mapping as the audio thread sees it
// ---------------------------------------------------------------------------

void Seq::updatePlaybackChannels()
{
    // Builds a fresh list and publishes it as a whole. Readers hold their own pointer to a
    // constant list, so they see either the old mapping or the new one, not a mixture.
    auto pc = std::make_shared<PlaybackChannels>();
    if (_cs) {
        for (const MidiMapping& mm : score()->midiMapping()) {
            const Channel* ch = mm.playbackChannel();
            PlaybackChannels::Entry e;
            e.synthIndex = _synti ? _synti->index(ch->synti()) : 0;
            e.midiChannel = mm.channel();
            e.muted = ch->mute() || ch->soloMute();
            for (const MidiCoreEvent& ev : ch->initList()) {
                if (ev.type() != ME_INVALID) {
                    e.init.push_back(ev);
                }
            }
            pc->entries.push_back(std::move(e));
        }
        for (const Staff* st : score()->staves()) {
            pc->staffVoices.push_back({ st->playbackVoice(0), st->playbackVoice(1), st->playbackVoice(2),
                                        st->playbackVoice(3) });
        }
        pc->midiPorts = score()->highestMidiPort();
    }
    const std::shared_ptr<const PlaybackChannels> current = playbackChannels();
    // This runs at each heartbeat; an unchanged mapping keeps its pointer, so readers do not get a
    // new list 50 times a second.
    if (!current || !(*current == *pc)) {
        std::atomic_store(&_channels, std::shared_ptr<const PlaybackChannels>(std::move(pc)));
    }
}

// ---------------------------------------------------------------------------
// the heartbeat
// ---------------------------------------------------------------------------

EventMap::const_iterator Seq::lastPlayedEvent() const
{
    if (_events.empty()) {
        return _events.cend();
    }
    // _playPos is the event to be played next, so the last one played stands before it. At the
    // very beginning the first event is given instead. The caller holds _mutex, since the
    // iterators may otherwise move.
    return _playPos == _events.cbegin() ? _playPos : std::prev(_playPos);
}

int Seq::lastPlayedUtick()
{
    std::lock_guard<std::mutex> lock(_mutex);
    const auto last = lastPlayedEvent();
    // No real key is negative, so -1 tells callers that there are no events.
    return last == _events.cend() ? -1 : last->first;
}

void Seq::heartBeatTimeout()
{
    PlaybackHost* host = playbackHost;
    if (host->hasSynthControl() && _driver) {
        for (int c = 0; c < 2; ++c) {
            // The peak is held for 13 beats, about 260 ms, and then falls by 30 percent per beat:
            // 1.0, 0.7, 0.49.
            if (++_peakTimer[c] > 13) {
                _meterPeak[c] = double(float(_meterPeak[c]) * 0.7f);
            }
        }
        host->setMeter(float(_meterValue[0]), float(_meterValue[1]), float(_meterPeak[0]), float(_meterPeak[1]));
    }
    // Stands before the early returns, because previews fill the queue while playback is stopped
    // too.
    clearStalledQueue();
    while (!_fromSeqFifo.isEmpty()) {
        const SeqMsg msg = _fromSeqFifo.dequeue();
        if (msg.id != SeqMsgId::MIDI_INPUT_EVENT) {
            continue;
        }
        const NPlayEvent& e = msg.event;
        switch (e.type()) {
        case ME_NOTEON:
            host->midiNoteReceived(e.channel(), e.pitch(), e.velo());
            break;
        case ME_NOTEOFF:
            // A note-off is passed on as a note with velocity 0, so the host gets both through one
            // call.
            host->midiNoteReceived(e.channel(), e.pitch(), 0);
            break;
        case ME_CONTROLLER:
            host->midiCtrlReceived(e.controller(), e.value());
            break;
        default:
            break;
        }
    }
    // Carries changes such as muting to the audio thread within a beat, during playback as well.
    updatePlaybackChannels();
    if (_state != TransportState::Playing || _inCountIn) {
        return;
    }

    const int frame = _playFrame;
    const int lastUtick = lastPlayedUtick();
    if (lastUtick < 0) {
        return;
    }
    ensureBufferAsync(lastUtick);
    if (!_cs) {
        return;
    }
    const RepeatList* rl = score()->repeatList();
    const Fraction ts = score()->sigmap()->timesig(rl->utick2tick(getCurTick())).timesig();
    // The last value is remembered, so the signal goes out on a change and not at each beat.
    if (ts != _lastTimeSig) {
        _lastTimeSig = ts;
        emit timeSigChanged();
    }
    const double tempo = curTempo();
    if (tempo != _lastTempo) {
        _lastTempo = tempo;
        emit tempoChanged();
    }

    QRectF r;
    markNotes(lastUtick, r);

    const int tick = rl->utick2tick(lastUtick);
    if (CantoviaView* v = host->currentView()) {
        v->moveCursor(Fraction::fromTicks(tick));
    }
    host->setPos(Fraction::fromTicks(tick));
    emit heartBeat(tick, lastUtick, frame);
    host->pianorollHeartBeat(this);
    host->setPlaybackNotes(_markedNotes);
    // An empty rectangle means that no note changed its mark, and the view needs no repaint.
    if (_view && !r.isNull()) {
        _view->dataChanged(r);
    }
}

// Marks the notes of the events up to lastUtick as sounding or not.
void Seq::markNotes(int lastUtick, QRectF& r)
{
    std::lock_guard<std::mutex> lock(_mutex);
    const bool loop = playbackHost->actionChecked("loop");
    const int loopOut = loop ? loopOutUtick() : INT_MAX;
    // _guiPos keeps its place between beats, so events handled once are not looked at again. At
    // the loop end it stays put.
    for (; _guiPos != _eventsEnd && _guiPos->first <= lastUtick; ++_guiPos) {
        if (_guiPos->first >= loopOut) {
            break;
        }
        const NPlayEvent& e = _guiPos->second;
        // Events that do not belong to a written note, such as the placeholder from
        // setLoopSelection, have nothing to mark.
        if (e.type() != ME_NOTEON || !e.note()) {
            continue;
        }
        // Follows the ties, as tied notes sound as one, and at each note marks its linked
        // counterparts too.
        for (const Note* n = e.note(); n;) {
            for (ScoreElement* se : n->linkList()) {
                if (se->type() != ElementType::NOTE) {
                    continue;
                }
                const Note* note = static_cast<const Note*>(se);
                if (e.velo() > 0) {
                    note->setMark(true);
                    _markedNotes.append(note);
                } else {
                    note->setMark(false);
                    // A note can be in the list more than once if it is struck again before its
                    // end, so one end removes one entry.
                    _markedNotes.removeOne(note);
                }
                r |= note->canvasBoundingRect();
            }
            const Note* next = n->tieFor() ? n->tieFor()->endNote() : nullptr;
            // A tie that ends on its own note would otherwise loop for ever.
            n = next != n ? next : nullptr;
        }
    }
}

// Takes back the marks that markNotes has set, and gives the host the empty list.
void Seq::unmarkNotes()
{
    for (const Note* n : qAsConst(_markedNotes)) {
        n->setMark(false);
        if (_cs) {
            score()->addRefresh(n->canvasBoundingRect());
        }
    }
    _markedNotes.clear();
    playbackHost->setPlaybackNotes(_markedNotes);
}

void Seq::recomputeMaxMidiOutPort()
{
    PlaybackHost* host = playbackHost;
    if (!host->prefBool("io/jack/useJackMIDI") && !host->prefBool("io/alsa/useAlsaAudio")) {
        return;
    }
    int max = 0;
    // Looks at the open scores together, so the count can fall again after a score with many ports
    // is closed.
    for (const MasterScore* ms : host->scores()) {
        max = std::max(max, ms->highestMidiPort());
    }
    _maxMidiOutPort = max;
}

// ---------------------------------------------------------------------------
// the attached recording
// ---------------------------------------------------------------------------

void Seq::openAudio()
{
    std::lock_guard<std::mutex> lock(_audioMutex);
    if (_audioOpen) {
        return;
    }
    _vorbisData.pos = 0;
    _vorbisData.data = score()->audio()->data();
    // There is no close function, as the data lies in memory and ov_clear has no file to close.
    const ov_callbacks callbacks { vorbisRead, vorbisSeek, nullptr, vorbisTell };
    const int n = ov_open_callbacks(&_vorbisData, &_vf, nullptr, 0, callbacks);
    if (n < 0) {
        qWarning("Seq: the attached audio cannot be decoded (error %d)", n);
        // _audioOpen stays false here, so closeAudio does not clear a decoder that was not opened.
        return;
    }
    _audioOpen = true;
    const vorbis_info* vi = ov_info(&_vf, -1);
    // The number of recorded frames per output frame: a 44100 Hz recording at a 48000 Hz output
    // advances by 0.91875. Without a usable rate it is 1.0.
    _audioStep = vi && vi->rate > 0 && Canzo::sampleRate > 0 ? double(vi->rate) / Canzo::sampleRate : 1.0;
    _audioFrames.clear();
    // room for the decoder's blocks, so that the audio thread seldom allocates
    _audioFrames.reserve(16384);
    _audioReadPos = 0.0;
}

void Seq::closeAudio()
{
    std::lock_guard<std::mutex> lock(_audioMutex);
    // The flag makes repeated calls harmless; stop, setScoreView and the destructor may call this
    // in succession.
    if (_audioOpen) {
        ov_clear(&_vf);
        _audioOpen = false;
    }
}

}  // namespace Cv
