// The sequencer's single events: note preview, controllers, silencing and
// the channels' set-up events; the loop markers and navigation.

#include <climits>

#include <QTimer>

#include "core/canzo.h"
#include "notes/chordrest.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "playbackhost.h"
#include "playback/repeatlist.h"
#include "edit/selection.h"
#include "seq.h"

namespace Cv {

// the channel mode message only the sequencer sends
static constexpr int SEQ_CTRL_ALL_NOTES_OFF = 123;
// Channels count from zero here, so 9 is the channel that MIDI users call 10, reserved for drums;
// pitch-bend messages below leave it out.
static constexpr int SEQ_PERCUSSION_CHANNEL = 9;

// The answer of guiToSeq is dropped; a caller that must know whether the queue took the event
// calls guiToSeq itself, as stopNotes does.
void Seq::sendEvent(const NPlayEvent& e)
{
    guiToSeq(SeqMsg(SeqMsgId::PLAY, e));
}

// With realTime the event goes straight to putEvent; otherwise it takes the queue to the audio
// thread.
void Seq::put(const NPlayEvent& e, bool realTime)
{
    if (realTime) {
        putEvent(e, 0);
    } else {
        sendEvent(e);
    }
}

// Starts the note without planning its end, so the caller has to arrange for stopNotes, as the
// overload with a duration does through the timer.
void Seq::startNote(int channel, int pitch, int velo, double tuning)
{
    NPlayEvent e(ME_NOTEON, (unsigned char)(channel), (unsigned char)(pitch), (unsigned char)(velo));
    e.setTuning(float(tuning));
    sendEvent(e);
}

void Seq::startNote(int channel, int pitch, int velo, int duration, double tuning)
{
    // The silencing is queued before the new note-on; the other way round it would end the note
    // just started.
    stopNotes();
    startNote(channel, pitch, velo, tuning);
    startNoteTimer(duration);
}

void Seq::startNoteTimer(int ms)
{
    // A duration of 0 starts no timer, and the note sounds on until something else stops it.
    if (ms) {
        _noteTimer->setInterval(ms);
        _noteTimer->start();
        _noteStarted.start();
    }
}

// Ends a preview early, though not before SHORTEST_PREVIEW_MS have passed. If that were 100 ms, a
// release after 30 ms would leave 70: a timer with 400 ms to go is restarted with 70, while one
// with 50 ms to go simply runs out.
void Seq::stopNoteTimer()
{
    if (!_noteTimer->isActive()) {
        return;
    }
    // a tap sends press and release together: ended at once, the note would
    // reach the synthesizer in one period with its end and never sound
    const qint64 left = SHORTEST_PREVIEW_MS - _noteStarted.elapsed();
    if (left > 0) {
        // the timer ends the notes then, or sooner
        if (_noteTimer->remainingTime() > left) {
            _noteTimer->start(int(left));
        }
        return;
    }
    // The timer stops first, so that its timeout cannot silence a note started later.
    _noteTimer->stop();
    stopNotes();
}

void Seq::setController(int channel, int ctrl, int value)
{
    sendEvent(NPlayEvent(ME_CONTROLLER, (unsigned char)(channel), (unsigned char)(ctrl), (unsigned char)(value)));
}

// Silences one channel, or with a negative number each mapped channel. A channel takes 131
// messages (sustain, 128 note-offs, all notes off, pitch bend), the percussion channel 130, so 16
// channels can put some 2100 messages in the queue.
void Seq::stopNotes(int channel, bool realTime)
{
    // Holding the shared pointer keeps this list of entries alive even if updatePlaybackChannels
    // publishes another one meanwhile.
    const std::shared_ptr<const PlaybackChannels> pc = playbackChannels();
    const int entries = pc ? int(pc->entries.size()) : 0;
    // a full queue takes no more: the audio thread is asked to silence instead
    bool queued = true;
    auto send = [this, realTime, &queued](const NPlayEvent& e) {
        if (realTime) {
            putEvent(e, 0);
        } else if (queued) {
            // After the first refusal the remaining messages are skipped, and requestNotesOff at
            // the end takes over.
            queued = guiToSeq(SeqMsg(SeqMsgId::PLAY, e));
        }
    };
    auto silence = [&send, &pc](int ch) {
        const unsigned char c = (unsigned char)(ch);
        // The pedal is released first, because a held sustain would let notes ring on past their
        // note-offs.
        send(NPlayEvent(ME_CONTROLLER, c, CTRL_SUSTAIN, 0));
        for (int pitch = 0; pitch < 128; ++pitch) {
            send(NPlayEvent(ME_NOTEOFF, c, (unsigned char)(pitch), 0));
        }
        send(NPlayEvent(ME_CONTROLLER, c, SEQ_CTRL_ALL_NOTES_OFF, 0));
        if (pc->entries[size_t(ch)].midiChannel != SEQ_PERCUSSION_CHANNEL) {
            // The two data bytes form a 14-bit value, low byte first: 0 + 0x40 * 128 = 8192, the
            // centre position, which means no bend.
            send(NPlayEvent(ME_PITCHBEND, c, 0, 0x40));
        }
    };
    if (channel >= 0) {
        // a channel without a mapping entry has nothing to silence
        if (channel >= entries) {
            return;
        }
        silence(channel);
    } else {
        for (int ch = 0; ch < entries; ++ch) {
            silence(ch);
        }
    }
    if (_prefs.useAlsaAudio || _prefs.useJackAudio || _prefs.usePulseAudio || _prefs.usePortAudio) {
        if (realTime && _inProcess) {
            // queued here, the stop would follow and end the notes the
            // window sent meanwhile
            if (_synti) {
                _synti->allNotesOff(channel);
            }
        } else if (queued) {
            // This message goes out for a negative channel even when the mapping is empty and the
            // loop above sent nothing.
            queued = guiToSeq(SeqMsg(SeqMsgId::ALL_NOTE_OFF, channel));
        }
    }
    if (!queued) {
        requestNotesOff(channel);
    }
}

// Sends each channel's set-up events, either through the queue or directly. The shared channel
// list must be current before this runs, hence the update on the queued path.
void Seq::initInstruments(bool realTime)
{
    if (!_cs) {
        return;
    }
    if (!realTime) {
        // the score may have changed since the last heartbeat took its channels
        updatePlaybackChannels();
    }
    const bool midiOut = _prefs.useJackMidi || _prefs.useAlsaAudio;
    const std::shared_ptr<const PlaybackChannels> pc = playbackChannels();
    if (midiOut && _driver && pc) {
        // The port count can grow here but not shrink; recomputeMaxMidiOutPort is what lowers it
        // again.
        if (pc->midiPorts > _maxMidiOutPort) {
            _maxMidiOutPort = pc->midiPorts;
        }
        _driver->updateOutPortCount(_maxMidiOutPort + 1);
    }
    if (!pc) {
        return;
    }
    for (size_t i = 0; i < pc->entries.size(); ++i) {
        // Events carry the index into the mapping as their channel; the entry's own midiChannel
        // serves just for the percussion test.
        const unsigned char c = (unsigned char)(i);
        const PlaybackChannels::Entry& entry = pc->entries[i];
        for (const MidiCoreEvent& e : entry.init) {
            put(NPlayEvent(e.type(), c, e.dataA(), e.dataB()), realTime);
        }
        if (midiOut && entry.midiChannel != SEQ_PERCUSSION_CHANNEL) {
            // a pitch-bend range of 12 semitones
            put(NPlayEvent(ME_CONTROLLER, c, CTRL_LRPN, 0), realTime);
            put(NPlayEvent(ME_CONTROLLER, c, CTRL_HRPN, 0), realTime);
            put(NPlayEvent(ME_CONTROLLER, c, CTRL_HDATA, 12), realTime);
            // Selecting parameter 127/127 deselects the bend range, so that a later data entry
            // message cannot change it by accident.
            put(NPlayEvent(ME_CONTROLLER, c, CTRL_LRPN, 127), realTime);
            put(NPlayEvent(ME_CONTROLLER, c, CTRL_HRPN, 127), realTime);
        }
    }
}

// ---------------------------------------------------------------------------
// loop markers
// ---------------------------------------------------------------------------

void Seq::setLoopIn()
{
    if (!_cs) {
        return;
    }
    Fraction position;
    if (isPlaying()) {
        const int utick = lastPlayedUtick();
        if (utick < 0) {
            return;
        }
        // Events are keyed by unrolled ticks while the markers lie on score ticks. If the first
        // 7680 ticks are repeated, the unrolled tick 9600 becomes 1920.
        position = Fraction::fromTicks(score()->repeatList()->utick2tick(utick));
    } else {
        position = score()->Score::pos();
    }
    const Measure* last = score()->lastMeasure();
    // A loop start at or behind the loop end would leave nothing to play, so the end moves to the
    // end of the score.
    if (last && position >= score()->pos(POS::RIGHT)) {
        score()->setPos(POS::RIGHT, last->endTick());
    }
    score()->setPos(POS::LEFT, position);
}

void Seq::setLoopOut()
{
    if (!_cs) {
        return;
    }
    Fraction position;
    if (isPlaying()) {
        int utick;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_playPos == _events.cend()) {
                return;
            }
            utick = _playPos->first;
        }
        position = Fraction::fromTicks(score()->repeatList()->utick2tick(utick));
    } else {
        // When stopped, the loop ends one input duration after the position, so the span of that
        // duration is inside the loop.
        position = score()->Score::pos() + score()->inputState().duration().ticks();
    }
    if (position > score()->pos(POS::LEFT)) {
        const Measure* last = score()->lastMeasure();
        if (last && position > last->endTick()) {
            position = last->endTick();
        }
    } else {
        // An end at or before the loop start would give an empty loop; the start goes back to the
        // beginning instead.
        score()->setPos(POS::LEFT, Fraction(0, 1));
    }
    score()->setPos(POS::RIGHT, position);
    if (isPlaying()) {
        guiToSeq(SeqMsg(SeqMsgId::SEEK, position.ticks()));
    }
}

void Seq::setLoopSelection()
{
    // The selection may belong to another score than the master score, which holds the markers.
    const Score* current = playbackHost->currentScore();
    MasterScore* ms = score();
    if (!ms || !current || !current->selection().isRange()) {
        return;
    }
    ms->setPos(POS::LEFT, current->selection().tickStart());
    ms->setPos(POS::RIGHT, current->selection().tickEnd());
    // the loop check of process needs an event at the loop end
    std::lock_guard<std::mutex> lock(_mutex);
    const int loopOut = ms->pos(POS::RIGHT).ticks();
    if (_events.find(loopOut) == _events.cend()) {
        _events.insert(std::make_pair(loopOut, NPlayEvent()));
        // The inserted key may be the highest one, so _endUTick has to be brought up to date.
        updateEventsEnd();
    }
}

// ---------------------------------------------------------------------------
// navigation
// ---------------------------------------------------------------------------

// Event keys are taken as score ticks and measure starts as unrolled ticks;
// with repeats the first pass is meant. Nothing happens without events.

void Seq::nextMeasure()
{
    if (!_cs) {
        return;
    }
    int utick;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_guiPos == _events.cend()) {
            return;
        }
        utick = _guiPos->first;
    }
    Measure* m = score()->tick2measure(Fraction::fromTicks(utick));
    if (!m) {
        return;
    }
    // In the last measure there is no next one, and the seek goes to the start of the current
    // measure.
    if (Measure* next = m->nextMeasure()) {
        m = next;
    }
    seek(m->tick().ticks());
}

void Seq::prevMeasure()
{
    if (!_cs) {
        return;
    }
    int utick;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_events.empty() || _guiPos == _events.cbegin()) {
            return;
        }
        utick = std::prev(_guiPos)->first;
    }
    Measure* m = score()->tick2measure(Fraction::fromTicks(utick));
    if (!m) {
        return;
    }
    // With measures at 0, 1920 and 3840, a previous event at 2160 leads to 1920. If that event
    // lies exactly on 1920, the jump goes on to 0, so repeated calls do not stick at a measure
    // start.
    if (m->tick().ticks() == utick && m->prevMeasure()) {
        m = m->prevMeasure();
    }
    seek(m->tick().ticks());
}

static bool seqIsStruckNote(const NPlayEvent& e)
{
    // In MIDI a note-on with velocity 0 is a note-off.
    return e.type() == ME_NOTEON && e.velo() > 0;
}

void Seq::nextChord()
{
    int target = -1;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_guiPos == _events.cend()) {
            return;
        }
        const int from = _guiPos->first;
        for (auto i = _guiPos; i != _events.cend(); ++i) {
            // The strict comparison passes over the other notes of the chord at the current
            // position.
            if (i->first > from && seqIsStruckNote(i->second)) {
                target = i->first;
                break;
            }
        }
    }
    if (target >= 0) {
        seek(target);
    }
}

// Walks back twice: first to the latest notes struck before the play position, then to the ones
// struck before those. With notes at 0, 480 and 960 and the play position on an event at 1000, the
// first walk finds 960 and the second gives 480.
void Seq::prevChord()
{
    int target = -1;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_events.empty()) {
            return;
        }
        // At the end of the map there is no key to read; INT_MAX lets the walk accept the last
        // events too.
        const int p = _playPos == _events.cend() ? INT_MAX : _playPos->first;
        auto chord = _events.cend();
        for (auto i = _playPos; i != _events.cbegin();) {
            --i;
            if (i->first < p && seqIsStruckNote(i->second)) {
                chord = i;
                break;
            }
        }
        if (chord == _events.cend() || chord == _events.cbegin()) {
            return;
        }
        for (auto i = _playPos; i != _events.cbegin();) {
            --i;
            if (i->first < chord->first && seqIsStruckNote(i->second)) {
                target = i->first;
                break;
            }
        }
    }
    if (target >= 0) {
        seek(target);
    }
}

}  // namespace Cv
