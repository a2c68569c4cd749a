// The sequencer's work on the audio thread: the period callback, the
// messages from the GUI, playing events and moving the play position.

#include "seq.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QThread>

#include "porttimeclock.h"

#include "core/canzo.h"
#include "mastersynthesizer.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "playbackhost.h"
#include "playback/repeatlist.h"
#include "maps/tempomap.h"

namespace Cv {

// One flag per thread: a GUI thread reading it sees false even while the audio thread is inside
// process.
thread_local bool Seq::_inProcess = false;

void Seq::process(unsigned frames, float* buffer)
{
    // Set before anything else; the local object clears it again, so each of the early returns
    // below resets it too.
    _inProcess = true;
    struct ProcessEnd {
        ~ProcessEnd() { Seq::_inProcess = false; }
    } processEnd;
    // Interleaved stereo, hence two floats per frame. The early returns before rendering rely on
    // this to hand back silence.
    std::fill_n(buffer, size_t(frames) * 2, 0.0f);
    PlaybackHost* host = playbackHost;

    const TransportState driverState = _driver ? _driver->getState() : TransportState::Stopped;
    if (_driver) {
        _driver->checkTransportSeek(_playFrame, int(frames), _inCountIn);
    }

    // The sequencer's state trails the driver's. A difference between the two is a transition,
    // handled in the one period that first sees it, because _state is updated here.
    if (driverState == TransportState::Stopped && _state == TransportState::Playing) {
        _state = TransportState::Stopped;
        stopNotes(-1, true);
        initInstruments(true);
        bool atEnd;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // The position tells a stop at the end of the events ('2', or '4' when looping) from a
            // stop in the middle ('0'). Both iterators are compared under the mutex that guards
            // the event map.
            atEnd = _playPos == _eventsEnd;
        }
        if (atEnd) {
            if (host->actionChecked("loop")) {
                emit toGui('4');
                return;
            }
            emit toGui('2');
        } else {
            emit toGui('0');
        }
    } else if (driverState == TransportState::Playing && _state == TransportState::Stopped) {
        if ((_prefs.useJackMidi || _prefs.useJackAudio) && !host->actionChecked("play")) {
            // another JACK client started the transport
            if (!host->isNormalState() || !_running || !canStart()) {
                // _state stays Stopped, so the same test runs again next period for as long as the
                // driver reports Playing.
                return;
            }
            host->setActionChecked("play", true);
            host->triggerAction("play");
            if (_prefs.useJackTransport) {
                if (getCurTick() == 0) {
                    seekRT(0);
                }
                if (host->actionChecked("countin")) {
                    stopTransport();
                    // Tells playPeriod to switch the JACK transport preference back on and restart
                    // the transport once the count-in has run out.
                    _restoreJackTransport = true;
                    storeJackTransportLater(false);
                    startTransport();
                }
            }
        }
        initInstruments(true);
        _state = TransportState::Playing;
        if (host->actionChecked("countin") && !playsAudio()) {
            // An empty map is the signal for playPeriod to build the clicks, which it does later
            // in this same period.
            _countInEvents.clear();
            _inCountIn = true;
        }
        emit toGui('1');
    }

    // Runs after the state change and before any rendering, so a queued seek or tempo change
    // already applies to this period's sound.
    processMessages();

    if (_state == TransportState::Stopped) {
        // Only tried, so that the audio thread does not wait; when the GUI holds the lock, the
        // clicks stay queued for the next period.
        if (_clickQueueMutex.try_lock()) {
            for (const NPlayEvent& e : _clickQueue) {
                startClick(e);
            }
            _clickQueue.clear();
            _clickQueueMutex.unlock();
        }
        if (frames > 0) {
            metronome(frames, buffer, true);
            if (_synti) {
                _synti->process(frames, buffer);
            }
        }
    } else {
        // one score for the whole period, also when the GUI attaches another
        MasterScore* const cs = score();
        if (!cs || !playPeriod(cs, frames, buffer)) {
            return;
        }
    }

    // The meters read the finished mix: channel 0 takes samples 0, 2, 4 and channel 1 takes 1, 3,
    // 5. _meterValue follows every period that gets here, while _meterPeak only rises and restarts
    // its timer when it does.
    for (int c = 0; c < 2; ++c) {
        double peak = 0.0;
        for (unsigned i = 0; i < frames; ++i) {
            peak = std::max(peak, double(std::fabs(buffer[i * 2 + unsigned(c)])));
        }
        _meterValue[c] = peak;
        if (peak > _meterPeak[c]) {
            _meterPeak[c] = peak;
            _peakTimer[c] = 0;
        }
    }
}

// The playing part of a period; false when the period ends early, silent.
bool Seq::playPeriod(MasterScore* cs, unsigned frames, float* buffer)
{
    PlaybackHost* host = playbackHost;
    const bool countIn = _inCountIn;
    if (countIn && _countInEvents.empty()) {
        addCountInClicks();
    }
    double countInTempo = 0.0;
    if (countIn) {
        const TempoMap* tm = cs->tempomap();
        // curTempo gives 0 when no event is left, hence the fallback to the tempo at the score's
        // current position, or 2 beats a second without a map. It locks the repeat list itself, so
        // it has to be called before rlLock is taken below.
        countInTempo = curTempo();
        if (countInTempo <= 0.0) {
            countInTempo = tm ? tm->tempo(cs->pos(POS::CURRENT).ticks()) : 2.0;
        }
        countInTempo *= tm ? tm->relTempo() : 1.0;
    }
    // The aliases let one loop serve both the count-in and the score, each with its own map,
    // iterator and frame counter.
    EventMap& map = countIn ? _countInEvents : _events;
    EventMap::const_iterator& pos = countIn ? _countInPos : _playPos;
    int position = countIn ? _countInFrame : _playFrame.load();
    const int endFrame = position + int(frames);
    // The GUI thread rebuilds the repeat list after edits; meanwhile this
    // period plays no events and the position stays.
    RepeatList* const rl = cs->repeatListAsIs();
    std::unique_lock<std::mutex> rlLock(rl->rebuildMutex(), std::try_to_lock);
    if (!rlLock.owns_lock()) {
        // The synthesizer still renders, so notes already sounding are not cut off for a period.
        if (_synti && frames) {
            _synti->process(frames, buffer);
        }
        return true;
    }
    const Measure* last = cs->lastMeasure();
    const int scoreEnd = last ? rl->tick2utick(last->endTick().ticks()) : 0;
    const double rate = Canzo::sampleRate;
    // renderGap moves framesLeft, framePos, position and p together; framePos + framesLeft stays
    // equal to frames.
    unsigned framesLeft = frames;
    unsigned framePos = 0;
    float* p = buffer;

    for (;;) {
        // Takes the next event of the period. The GUI thread may hold the
        // mutex and wait for the repeat list, which this thread holds: then
        // the events wait for the next period.
        int key;
        NPlayEvent event;
        int eventFrame;
        {
            std::unique_lock<std::mutex> lock(_mutex, std::try_to_lock);
            if (!lock.owns_lock() || pos == map.cend()) {
                break;
            }
            key = pos->first;
            // Count-in keys are plain ticks turned into seconds by the tempo: at 2 beats a second,
            // a key of one division is 0.5 s, or frame 24000 at a rate of 48000. Score keys go
            // through the repeat list, which knows the tempo changes.
            eventFrame = countIn ? int(key / (countInTempo * Canzo::division) * rate)
                                 : int(rl->utick2utime(key) * rate);
            // endFrame is exclusive: an event exactly on it belongs to the next period. The
            // iterator has not moved yet, so the event is not lost.
            if (eventFrame >= endFrame) {
                break;
            }
            // Copied while the mutex is held, because the map may change as soon as it is
            // released.
            event = pos->second;
            ++pos;
        }
        // An event that is already late plays at once instead of giving a negative gap.
        const int gap = std::max(0, eventFrame - position);

        if (!countIn && host->actionChecked("loop")) {
            const int loopOut = rl->tick2utick(cs->pos(POS::RIGHT).ticks());
            if (loopOut < scoreEnd) {
                const int periodTicks = rl->utime2utick(frames / rate);
                const Fraction loopIn = cs->pos(POS::LEFT);
                // The jump comes up to two periods early: with periods of 20 ticks and a loop end
                // at 1920, an event at 1880 already triggers it. An event before the loop start
                // triggers it as well.
                if (key >= loopOut - 2 * periodTicks || rl->utick2tick(key) < loopIn.ticks()) {
                    if (jackTransport()) {
                        const int loopInUtick = rl->tick2utick(loopIn.ticks());
                        const int buffered = rl->utime2utick(_driver->bufferSize() / rate);
                        // seekRT reaches setPos, which locks this same non-recursive mutex;
                        // holding it here would deadlock. The values needed from the list are
                        // therefore computed first.
                        rlLock.unlock();
                        _driver->seekTransport(loopInUtick);
                        if (loopInUtick != 0) {
                            seekRT(std::max(0, loopInUtick - 2 * buffered));
                        }
                    } else {
                        emit toGui('3');
                    }
                    // The local position is dropped: _playFrame keeps the value it had at the
                    // start of the period unless seekRT has just set it.
                    return false;
                }
            }
        }

        // The sound up to the event is rendered before the event is given out, so that it takes
        // effect at its own frame and not at the start of the period.
        if (gap > 0) {
            renderGap(unsigned(gap), p, position, framePos, framesLeft);
        }
        playEvent(event, framePos);
        // playEvent ignores the two click types, so they are started here.
        if (event.type() == ME_TICK1 || event.type() == ME_TICK2) {
            startClick(event);
        }
    }
    // Fills the period after its last event. The count is passed by value, so renderGap can bring
    // framesLeft down to 0 through the reference.
    if (framesLeft > 0) {
        renderGap(framesLeft, p, position, framePos, framesLeft);
    }
    // The count-in has a counter of its own, so the play position stands still until the score
    // begins.
    if (countIn) {
        _countInFrame = position;
    } else {
        _playFrame = position;
    }

    bool atEnd = false;
    {
        std::unique_lock<std::mutex> lock(_mutex, std::try_to_lock);
        // When the lock is not free, the end is simply noticed in a later period.
        atEnd = lock.owns_lock() && pos == map.cend();
    }
    if (atEnd) {
        if (countIn) {
            _inCountIn = false;
            if (_restoreJackTransport) {
                stopTransport();
                storeJackTransportLater(true);
                startTransport();
                _restoreJackTransport = false;
            }
        } else {
            // Only the transport is stopped here; process does the rest, and picks the code for
            // the GUI, once the driver reports Stopped.
            stopTransport();
        }
    }
    return true;
}

void Seq::storeJackTransportLater(bool on)
{
    // Queued, so the lambda runs later in the event loop of this object's thread, and the caller
    // goes on before the preference has changed.
    QMetaObject::invokeMethod(
        this, [on]() { playbackHost->setPreference("io/jack/useJackTransport", on); }, Qt::QueuedConnection);
}

// For a gap of 300 in a period of 1024 frames, framePos goes from 0 to 300, framesLeft from 1024
// to 724, and p moves 600 floats on.
void Seq::renderGap(unsigned frames, float*& p, int& position, unsigned& framePos, unsigned& framesLeft)
{
    if (playsAudio()) {
        // The counters move by the whole gap, so that they never go back and
        // the score goes on; what the decoder cannot deliver stays silent.
        if (_audioMutex.try_lock()) {
            if (_audioOpen) {
                readAudio(frames, p);
            }
            _audioMutex.unlock();
        }
    } else {
        metronome(frames, p, _inCountIn);
        if (_synti) {
            _synti->process(frames, p);
        }
    }
    position += int(frames);
    framePos += frames;
    framesLeft -= frames;
    p += frames * 2;
}

// The caller holds _audioMutex. The result can be smaller than frames at the end of the recording
// or on a decoding error; the rest of p is left untouched.
unsigned Seq::readAudio(unsigned frames, float* p)
{
    const vorbis_info* vi = ov_info(&_vf, -1);
    // A mono recording plays its one channel on both sides; channels after the second are ignored.
    const int right = vi && vi->channels > 1 ? 1 : 0;
    if (_audioStep == 1.0) {
        unsigned done = 0;
        while (done < frames) {
            float** pcm = nullptr;
            int section = 0;
            // The decoder may return fewer frames than asked for, hence the loop. Zero means the
            // end and a negative value an error; both end the reading.
            const long n = ov_read_float(&_vf, &pcm, int(frames - done), &section);
            if (n <= 0) {
                break;
            }
            for (long i = 0; i < n; ++i) {
                // The decoder delivers one array per channel, while the output is interleaved.
                p[(done + unsigned(i)) * 2] = pcm[0][i];
                p[(done + unsigned(i)) * 2 + 1] = pcm[right][i];
            }
            done += unsigned(n);
        }
        return done;
    }
    // linear interpolation between the two decoded frames around each output frame
    unsigned done = 0;
    bool end = false;
    while (done < frames) {
        const size_t at = size_t(_audioReadPos);
        // Interpolating needs frames at and at + 1, that is (at + 2) * 2 floats: position 3.25
        // needs 5 stereo frames, or 10 floats.
        if ((at + 2) * 2 > _audioFrames.size()) {
            if (end) {
                break;
            }
            float** pcm = nullptr;
            int section = 0;
            const long n = ov_read_float(&_vf, &pcm, 1024, &section);
            if (n <= 0) {
                // Goes round once more to the size test, which then leaves the loop instead of
                // asking the decoder again.
                end = true;
                continue;
            }
            for (long i = 0; i < n; ++i) {
                _audioFrames.push_back(pcm[0][i]);
                _audioFrames.push_back(pcm[right][i]);
            }
            continue;
        }
        // The fraction weighs the later frame: at position 3.25 the output is 0.75 of frame 3 plus
        // 0.25 of frame 4.
        const float f = float(_audioReadPos - double(at));
        p[done * 2] = _audioFrames[at * 2] * (1.0f - f) + _audioFrames[at * 2 + 2] * f;
        p[done * 2 + 1] = _audioFrames[at * 2 + 1] * (1.0f - f) + _audioFrames[at * 2 + 3] * f;
        _audioReadPos += _audioStep;
        ++done;
    }
    // the frames played go
    const size_t played = std::min(size_t(_audioReadPos), _audioFrames.size() / 2);
    // Whole frames behind the read position are dropped and the fraction is kept, so the next call
    // continues without a jump: 941.6 becomes 0.6. With a step above 1 the position can pass the
    // buffered frames; the min then leaves the excess to be skipped in the frames decoded next.
    _audioFrames.erase(_audioFrames.begin(), _audioFrames.begin() + long(played * 2));
    _audioReadPos -= double(played);
    return done;
}

void Seq::processMessages()
{
    // Counted before the lock is tried, so a visit shows even when the other side is reading the
    // queue.
    ++_audioVisits;
    std::unique_lock<std::mutex> reader(_toSeqReader, std::try_to_lock);
    if (!reader.owns_lock()) {
        return;
    }
    // Taken and cleared in one atomic step; a stop requested after this stays pending for the next
    // call.
    uint64_t stop = _pendingNotesOff.exchange(0);
    // a note sent since the set-up was dropped must not come before it
    if (_setUpDropped.exchange(false)) {
        initInstruments(true);
    }
    while (!_toSeqFifo.isEmpty()) {
        // Checked before each message, so that a stop falls between the messages sent before it
        // and those sent after. If 40 had been sent, it acts once 40 are taken, and notes from the
        // 41st on still sound.
        silencePending(stop, false);
        const SeqMsg msg = _toSeqFifo.dequeue();
        ++_takenFromSeq;
        switch (msg.id) {
        case SeqMsgId::TEMPO_CHANGE: {
            MasterScore* const cs = score();
            TempoMap* tm = cs ? cs->tempomap() : nullptr;
            if (!tm) {
                break;
            }
            // the list is retimed here, never rebuilt
            RepeatList* const rl = cs->repeatListAsIs();
            const double rate = Canzo::sampleRate;
            const int frame = _playFrame;
            int utick = 0;
            // Frame 0 is the start at any speed, so only another position needs converting.
            if (frame != 0) {
                std::lock_guard<std::mutex> rlLock(rl->rebuildMutex());
                // The position is read as a musical one under the old speed, then turned back into
                // a frame under the new. At a rate of 48000, frame 96000 is 2 s; at double speed
                // the same tick lies at 1 s, frame 48000.
                utick = rl->utime2utick(frame / rate);
            }
            tm->setRelTempo(msg.realVal);
            cs->updateRepeatListTempo();
            if (frame != 0) {
                // the musical position stays while the speed changes
                std::lock_guard<std::mutex> rlLock(rl->rebuildMutex());
                _playFrame = int(rl->utick2utime(utick) * rate);
                if (_driver && _prefs.jackTimebaseMaster && _prefs.useJackTransport) {
                    const int bufferSize = _driver->bufferSize() + 1;
                    _driver->seekTransport(utick + 2 * rl->utime2utick(bufferSize / rate));
                }
            }
            _lastTempo = curTempo();
            emit tempoChanged();
            break;
        }
        case SeqMsgId::PLAY:
            putEvent(msg.event, 0);
            break;
        case SeqMsgId::SEEK:
            setPos(msg.intVal);
            break;
        case SeqMsgId::ALL_NOTE_OFF:
            if (_synti) {
                _synti->allNotesOff(msg.intVal);
            }
            break;
        default:
            break;
        }
    }
    // Whatever is still pending acts now that the queue is empty; it exists only in the local
    // variable and would otherwise be lost.
    silencePending(stop, true);
}

void Seq::silencePending(uint64_t& stop, bool now)
{
    // The difference is taken as signed, so it survives the counter's wrap: 2 taken against a mark
    // of 4294967295 gives 3, which counts as reached.
    if (!stop || (!now && int32_t(_takenFromSeq - uint32_t(stop >> 32)) < 0)) {
        return;
    }
    // The offset of 2 keeps the low half above zero even for channel -1, stored as 1, so a pending
    // stop differs from 0 when no message had been sent.
    const int channel = int(stop & 0xffffffffu) - 2;
    stop = 0;
    stopNotes(channel, true);
    if (_synti) {
        _synti->allNotesOff(channel);
    }
}

void Seq::playEvent(const NPlayEvent& event, unsigned framePos)
{
    switch (event.type()) {
    case ME_NOTEON: {
        // Muting is applied to note-ons alone; controllers and bends pass below, so a muted
        // channel keeps its settings up to date.
        if (event.discard() || eventMuted(event, playbackChannels().get())) {
            return;
        }
        // With an overlap mark, a note-on of velocity 0 goes to neither branch and is dropped: the
        // end of an earlier note must not silence the restruck one.
        if (event.getOverlapMark() == 0) {
            putEvent(event, framePos);
        } else if (event.velo() > 0) {
            // a restrike of a sounding pitch ends the sounding note first
            putEvent(NPlayEvent(ME_NOTEON, event.channel(), event.pitch(), 0), framePos);
            putEvent(event, framePos);
        }
        break;
    }
    case ME_POLYAFTER:
    case ME_CONTROLLER:
    case ME_AFTERTOUCH:
    case ME_PITCHBEND:
        putEvent(event, framePos);
        break;
    default:
        break;
    }
}

void Seq::putEvent(const NPlayEvent& event, unsigned framePos)
{
    if (!_cs) {
        return;
    }
    // The local pointer keeps this table alive to the end of the call, even if the GUI thread
    // replaces it meanwhile.
    const std::shared_ptr<const PlaybackChannels> pc = playbackChannels();
    if (!pc || event.channel() >= pc->entries.size()) {
        return;
    }
    if (_synti) {
        _synti->play(event, unsigned(pc->entries[event.channel()].synthIndex));
    }
    if (_driver && (_prefs.useJackMidi || _prefs.useAlsaAudio || _prefs.usePortAudio)) {
        // The driver needs the offset within the period; the synthesizer does not, as playPeriod
        // has already rendered it up to this event.
        _driver->putEvent(event, framePos);
    }
}

bool Seq::eventMuted(const NPlayEvent& e, const PlaybackChannels* pc) const
{
    // An event with neither a note nor a chord symbol is not muted here, whatever its channel.
    if (!pc || (!e.note() && !e.harmony()) || e.channel() >= pc->entries.size()) {
        return false;
    }
    if (pc->entries[e.channel()].muted) {
        return true;
    }
    if (const Note* n = e.note()) {
        const int track = n->track();
        // Four tracks make a staff: track 6 is staff 1, voice 2. A staff beyond the table counts
        // as audible.
        const size_t staff = size_t(track / 4);
        return track >= 0 && staff < pc->staffVoices.size() && !pc->staffVoices[staff][size_t(track % 4)];
    }
    return false;
}

std::shared_ptr<const Seq::PlaybackChannels> Seq::playbackChannels() const
{
    return std::atomic_load(&_channels);
}

void Seq::setPos(int utick)
{
    if (!_cs) {
        return;
    }
    stopNotes(-1, true);
    int frame;
    {
        // never rebuilt here: the GUI thread may be reading it
        RepeatList* const rl = score()->repeatListAsIs();
        // Released before _mutex is taken, so this method does not hold both locks at once.
        std::lock_guard<std::mutex> rlLock(rl->rebuildMutex());
        frame = int(rl->utick2utime(utick) * Canzo::sampleRate);
    }
    std::lock_guard<std::mutex> lock(_mutex);
    // At the end there is no event to read a key from; utick - 1 differs from utick, so the
    // controllers at the target are still sent.
    const int current = _playPos == _eventsEnd ? utick - 1 : _playPos->first;
    if (utick != current) {
        updateSynthesizerState(current, utick);
    }
    _playFrame = frame;
    // The next event to play is the first one at or after the target.
    _playPos = _events.lower_bound(utick);
}

// Called with the mutex held.
void Seq::updateSynthesizerState(int from, int to)
{
    // Going back, the controllers are replayed from the beginning, since a later value may have
    // replaced the one valid at the target. From 1920 to 480 this covers 0 to 480; from 480 to
    // 1920 only the stretch between, both ends included.
    if (from > to) {
        from = 0;
    }
    const auto end = _events.upper_bound(to);
    for (auto i = _events.lower_bound(from); i != end; ++i) {
        if (i->second.type() == ME_CONTROLLER) {
            playEvent(i->second, 0);
        }
    }
}

void Seq::seekRT(int utick)
{
    if (_prefs.useJackTransport && utick > _endUTick) {
        utick = 0;
    }
    // Collects the events around the target first, because setPos looks up its play position among
    // them.
    seekCommon(utick);
    setPos(utick);
    // The GUI gets the tick in the written score: if a first measure of 1920 ticks is repeated,
    // unrolled tick 1920 is sent as 0.
    emit toGui('5', _cs ? score()->repeatList()->utick2tick(utick) : utick);
}

void Seq::seekCommon(int utick)
{
    if (!_cs) {
        return;
    }
    collectEvents(utick);
    if (playsAudio()) {
        std::lock_guard<std::mutex> lock(_audioMutex);
        if (_audioOpen) {
            const vorbis_info* vi = ov_info(&_vf, -1);
            const double rate = vi ? double(vi->rate) : Canzo::sampleRate;
            // Seeks in the recording's own frames, not the output's: 2 s into a recording at 44100
            // is frame 88200.
            ov_pcm_seek(&_vf, ogg_int64_t(score()->utick2utime(utick) * rate));
            // Frames decoded before the seek belong to the old place and would be heard first.
            _audioFrames.clear();
            _audioReadPos = 0.0;
        }
    }
    // On the audio thread the GUI catches up when it handles code '5'.
    if (QThread::currentThread() == thread()) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _guiPos = _events.lower_bound(utick);
        }
        playbackHost->setPos(Fraction::fromTicks(score()->repeatList()->utick2tick(utick)));
        unmarkNotes();
    }
}

int Seq::getCurTick() const
{
    const MasterScore* cs = score();
    // The result is an unrolled tick, counting repeats; 0 without a score.
    return cs ? cs->utime2utick(double(_playFrame) / Canzo::sampleRate) : 0;
}

double Seq::curTempo() const
{
    if (!_cs) {
        return 0.0;
    }
    int utick;
    {
        // Waits for the lock, so the caller must hold neither _mutex nor the repeat list's mutex.
        // The cast is needed because the method is const.
        std::lock_guard<std::mutex> lock(const_cast<std::mutex&>(_mutex));
        if (_playPos == _eventsEnd) {
            return 0.0;
        }
        // The tempo is that of the next event to play, without the relative speed, which
        // playPeriod multiplies in itself.
        utick = _playPos->first;
    }
    // also on the audio thread: the list as it is
    const MasterScore* cs = score();
    RepeatList* const rl = cs->repeatListAsIs();
    int tick;
    {
        std::lock_guard<std::mutex> rlLock(rl->rebuildMutex());
        tick = rl->utick2tick(utick);
    }
    const TempoMap* tm = cs->tempomap();
    return tm ? tm->tempo(tick) : 2.0;
}

bool Seq::playsAudio() const
{
    const MasterScore* cs = score();
    return cs && cs->playMode() == 1 && cs->audio();
}

bool Seq::jackTransport() const
{
    return _driver && _prefs.useJackTransport;
}

int Seq::loopOutUtick() const
{
    return score()->repeatList()->tick2utick(score()->pos(POS::RIGHT).ticks());
}

void Seq::setInitialMillisecondTimestampWithLatency()
{
    // the PortMidi output's clock
    _latencyBaseMs = Pt_Time() + _prefs.outputLatencyMilliseconds;
}

unsigned Seq::getCurrentMillisecondTimestampWithLatency(unsigned framePos) const
{
    // Whole milliseconds, rounded down: frame 512 at a rate of 48000 is 10 ms after the base.
    return framePos * 1000 / unsigned(Canzo::sampleRate) + unsigned(_latencyBaseMs);
}

// ---------------------------------------------------------------------------
// the attached recording
// ---------------------------------------------------------------------------

size_t Seq::vorbisRead(void* ptr, size_t size, size_t nmemb, void* datasource)
{
    VorbisData* vd = static_cast<VorbisData*>(datasource);
    // A position past the end gives 0 bytes, which the decoder takes as the end of the data.
    const size_t left = size_t(std::max(0, vd->data.size() - vd->pos));
    const size_t n = std::min(size * nmemb, left);
    if (n) {
        std::memcpy(ptr, vd->data.constData() + vd->pos, n);
        vd->pos += int(n);
    }
    return n;
}

int Seq::vorbisSeek(void* datasource, ogg_int64_t offset, int whence)
{
    VorbisData* vd = static_cast<VorbisData*>(datasource);
    switch (whence) {
    case SEEK_SET:
        vd->pos = int(offset);
        break;
    case SEEK_CUR:
        vd->pos += int(offset);
        break;
    case SEEK_END:
        vd->pos = vd->data.size() + int(offset);
        break;
    default:
        break;
    }
    // Zero tells the decoder that the source can be seeked, which ov_pcm_seek depends on.
    return 0;
}

long Seq::vorbisTell(void* datasource)
{
    return static_cast<VorbisData*>(datasource)->pos;
}

}  // namespace Cv
