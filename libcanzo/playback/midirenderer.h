#ifndef CV_MIDIRENDERER_H
#define CV_MIDIRENDERER_H

#include <vector>

#include "core/canzo.h"
#include "core/fraction.h"
#include "notes/noteevent.h"
#include "symid.h"
#include "synthesizerstate.h"
#include "spanners/trill.h"

namespace Cv {

enum class ClefType : signed char;
class Chord;
class Drumset;
class EventMap;
class Harmony;
class Measure;
class Note;
class Score;
class Spanner;
class Staff;

// Whether a glissando starts on the note.
bool isGlissandoFor(const Note* note);
// Whether an ornament of the chord sounds its grace notes already.
bool graceNotesMerged(const Chord* chord);
// The drum set of the chord's instrument on a drum staff, else null.
const Drumset* getDrumset(const Chord* chord);
// Ticks from the note's chord through every note it is tied forward to.
int totalTiedNoteTicks(const Note* note);

// Ornaments: the played trill line over the chord on its track, or null.
const Trill* findFirstTrill(const Chord* chord);
// Whether a glissando starts on the note and ends on a note.
bool noteHasGlissando(const Note* note);
// The note's events for an ornament symbol or a trill type in a style;
// false when no ornament row renders it.
bool renderNoteArticulation(NoteEventList& events, const Note* note, bool chromatic, SymId symId,
                            Canzo::OrnamentStyle style);
bool renderNoteArticulation(NoteEventList& events, const Note* note, bool chromatic, Trill::Type type,
                            Canzo::OrnamentStyle style);
// The tones of prefix, body and suffix (diatonic steps, or semitones when
// chromatic) fitted into the note's tied length, each about
// requestedTicksPerNote long but no faster than fastestFreq and, when
// slowestFreq is not 0, no slower than slowestFreq tones per second.
bool renderNoteArticulation(NoteEventList& events, const Note* note, bool chromatic, int requestedTicksPerNote,
                            const std::vector<int>& prefix, const std::vector<int>& body, bool repeat, bool sustain,
                            const std::vector<int>& suffix, int fastestFreq, int slowestFreq);
// Semitones from noteL to the note steps diatonic steps away, with the
// accidentals in force at noteR.
int articulationExcursion(const Note* noteL, const Note* noteR, int steps);
// The line in the other clef that has the pitch of line in clef.
int convertLine(int line, ClefType clef, ClefType other);
int convertLine(int line, const Note* noteL, const Note* noteR);
// The semitone offsets of a played glissando's tones; false when it does not
// sound as separate tones.
bool glissandoPitchOffsets(const Spanner* glissando, std::vector<int>& body);
// The tones of every played glissando starting on the note; the last wins.
void renderGlissando(NoteEventList& events, const Note* note);

// Turns a score into play events keyed by unrolled tick, in chunks: runs of
// measures inside one repeat segment, each rendered with the offset that
// moves its score ticks to unrolled ticks.
class MidiRenderer
{
public:
    class Chunk
    {
    public:
        // An invalid chunk.
        Chunk() = default;
        Chunk(int tickOffset, Measure* first, Measure* last) : _tickOffset(tickOffset), _first(first), _last(last) {}

        bool isValid() const { return _first != nullptr; }
        explicit operator bool() const { return isValid(); }
        int tickOffset() const { return _tickOffset; }
        Measure* startMeasure() const { return _first; }
        Measure* lastMeasure() const { return _last; }
        // The measure after the last one; null at the end of the score.
        Measure* endMeasure() const;
        // score ticks of the start and the end
        int tick1() const;
        int tick2() const;
        // unrolled ticks of the start and the end
        int utick1() const { return tick1() + _tickOffset; }
        int utick2() const { return tick2() + _tickOffset; }

    private:
        int _tickOffset = 0;
        Measure* _first = nullptr;
        Measure* _last = nullptr;
    };

    // What a caller asks for.
    struct Context {
        // the dynamics settings used when the score has none of its own
        SynthesizerState synthState;
        bool metronome = true;
        bool renderHarmony = false;
    };

    // What the staff event collection works with: the dynamics method
    // (0 controller events only, 1 default, 2 velocity only) and the
    // expression controller.
    struct StaffContext {
        Staff* staff = nullptr;
        signed char method = 1;
        int cc = 2;
        bool renderHarmony = false;
    };

    explicit MidiRenderer(Score* s) : _score(s) {}

    Score* score() const { return _score; }
    // Renders s from now on; its chunks are computed anew.
    void setScore(Score* s)
    {
        _score = s;
        _chunks.clear();
        _needUpdate = true;
    }

    // 0: one chunk per repeat segment.
    void setMinChunkSize(int measures)
    {
        _minChunkSize = measures;
        _needUpdate = true;
    }
    void setScoreChanged() { _needUpdate = true; }

    // The chunk holding utick; invalid outside every chunk.
    Chunk getChunkAt(int utick);
    const std::vector<Chunk>& chunks();
    // Adds the events of the chunk to events; never clears it.
    void renderChunk(const Chunk& chunk, EventMap* events, const Context& ctx);
    void renderScore(EventMap* events, const Context& ctx);

    // Whether a chunk may end after m: not inside a hairpin, and not before
    // a measure-repeat sign, which plays the measure before it.
    static bool canBreakChunk(const Measure* m);

    // the steps of a chunk
    // One staff's measures; a measure-repeat sign plays the last real measure again.
    void renderStaffChunk(const Chunk& chunk, EventMap* events, const StaffContext& sctx);
    // Notes and chord symbols of one staff in m by the dynamics method,
    // then the MIDI actions and organ stops of its texts.
    void collectMeasureEvents(EventMap* events, Measure* m, const StaffContext& sctx, int tickOffset);
    // Sustain pedal for pedal and let-ring lines, pitch bends for vibrato lines.
    void renderSpanners(const Chunk& chunk, EventMap* events);
    // One click per beat.
    void renderMetronome(const Chunk& chunk, EventMap* events);
    void renderMetronome(EventMap* events, Measure* m, const Fraction& tickOffset);

private:
    void updateState();
    void updateChunksPartition();
    void renderChunkEvents(const Chunk& chunk, EventMap* events, const Context& ctx);
    static void removeRepeatedControllers(EventMap* events);

    void collectMeasureEventsDefault(EventMap* events, Measure* m, const StaffContext& sctx, int tickOffset);
    void collectMeasureEventsSimple(EventMap* events, Measure* m, const StaffContext& sctx, int tickOffset);
    void collectMeasureChords(EventMap* events, Measure* m, const StaffContext& sctx, int tickOffset, bool simple);
    void collectChordEvents(EventMap* events, Chord* chord, Staff* staff, int tickOffset, int controller,
                            signed char method, bool simple);

    Score* _score;
    bool _needUpdate = true;
    int _minChunkSize = 0;
    std::vector<Chunk> _chunks;
};

}  // namespace Cv

#endif
