#ifndef CV_NPLAYEVENT_H
#define CV_NPLAYEVENT_H

#include "midi/playevent.h"

namespace Cv {

class Harmony;
class Note;
enum class BeatType : char;

// A play event of the sequencer with where it came from in the score.
class NPlayEvent : public PlayEvent
{
public:
    NPlayEvent() = default;
    NPlayEvent(unsigned char type, unsigned char channel, unsigned char a, unsigned char b)
        : PlayEvent(type, channel, a, b) {}
    NPlayEvent(const MidiCoreEvent& e) : PlayEvent(e) {}
    // A metronome click for a beat of that weight.
    explicit NPlayEvent(BeatType beatType);

    const Note* note() const { return _note; }
    void setNote(const Note* v) { _note = v; }
    const Harmony* harmony() const { return _harmony; }
    void setHarmony(const Harmony* v) { _harmony = v; }
    int getOriginatingStaff() const { return _origin; }
    void setOriginatingStaff(int v) { _origin = v; }
    // Set by the overlap pass: on a note-off 1 drops it; on a note-on n + 1
    // says the pitch is already sounding, struck by staff n.
    int getOverlapMark() const { return _overlapMark; }
    void setOverlapMark(int v) { _overlapMark = v; }
    // Set by the overlap pass on a strike that doubles one of the same
    // pitch and channel at the same tick: it is not played.
    bool discard() const { return _flag; }
    void setDiscard(bool v) { _flag = v; }

    // The note's channel (or the chord symbol's) is muted or solo-muted, or
    // the staff does not play the note's voice.
    bool isMuted() const;

private:
    const Note* _note = nullptr;
    const Harmony* _harmony = nullptr;
    int _origin = -1;
    int _overlapMark = 0;
    bool _flag = false;
};

}  // namespace Cv

#endif
