#ifndef CV_REALIZEDHARMONY_H
#define CV_REALIZEDHARMONY_H

#include <map>

#include "core/fraction.h"

namespace Cv {

class Harmony;

// The notes a chord symbol plays (MIDI pitch to tpc), how they are voiced
// and how long they last, built again when marked dirty.
class RealizedHarmony
{
public:
    using PitchMap = std::multimap<int, int>;

    enum class Voicing : signed char {
        INVALID = -1, AUTO = 0, ROOT_ONLY, CLOSE, DROP_2, SIX_NOTE, FOUR_NOTE, THREE_NOTE
    };
    enum class HDuration : signed char {
        INVALID = -1, UNTIL_NEXT_CHORD_SYMBOL = 0, STOP_AT_MEASURE_END, SEGMENT_DURATION
    };

    explicit RealizedHarmony(Harmony* h = nullptr) : _harmony(h) {}
    RealizedHarmony(const RealizedHarmony&) = default;
    RealizedHarmony& operator=(const RealizedHarmony&) = default;
    virtual ~RealizedHarmony() = default;

    Harmony* harmony() const { return _harmony; }
    void setHarmony(Harmony* h) { _harmony = h; }
    Voicing voicing() const { return _voicing; }
    HDuration duration() const { return _duration; }
    bool literal() const { return _literal; }
    bool dirty() const { return _dirty; }

    // Each marks the notes dirty when the value changes.
    void setVoicing(Voicing v);
    void setDuration(HDuration d);
    void setLiteral(bool l);
    // Marking dirty also marks the previous chord symbol's notes, whose
    // realization may depend on this one.
    void cascadeDirty(bool dirty);
    // Brings the notes up to date for a root, bass and transposition (semitones).
    void update(int rootTpc, int bassTpc, int transposeOffset);

    const PitchMap& notes() const { return _notes; }
    // The notes of the chord symbol for a root, bass and transposition:
    // the bass or root from 36, the voiced notes from 48 or 60.
    PitchMap generateNotes(int rootTpc, int bassTpc, bool literal, Voicing voicing, int transposeOffset) const;
    // The chord's tones keyed by importance rank * 128 + semitones above
    // the root, with their tpcs.
    PitchMap getIntervals(int rootTpc, bool literal = true) const;
    // The most important max tones of intervals as pitch class to tpc; the
    // root is added once when fewer, or repeatedly with the tones when fill.
    PitchMap normalizeNoteMap(const PitchMap& intervals, int rootTpc, int rootPitch, int max, bool fill) const;
    // The length the notes sound from utick; durationType -1 is the
    // realization's own setting.
    virtual Fraction getActualDuration(int utick, int durationType = -1) const;

protected:
    PitchMap _notes;

private:
    Harmony* _harmony;
    Voicing _voicing = Voicing::AUTO;
    HDuration _duration = HDuration::UNTIL_NEXT_CHORD_SYMBOL;
    bool _dirty = true;
    bool _literal = true;
};

}  // namespace Cv

#endif
