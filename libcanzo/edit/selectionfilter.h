#ifndef CV_SELECTIONFILTER_H
#define CV_SELECTIONFILTER_H

namespace Cv {

class Element;
class Score;

// One bit per selectable voice or kind of element.
enum class SelectionFilterType : int {
    NONE           = 0,
    FIRST_VOICE    = 1 << 0,
    SECOND_VOICE   = 1 << 1,
    THIRD_VOICE    = 1 << 2,
    FOURTH_VOICE   = 1 << 3,
    DYNAMIC        = 1 << 4,
    HAIRPIN        = 1 << 5,
    FINGERING      = 1 << 6,
    LYRICS         = 1 << 7,
    CHORD_SYMBOL   = 1 << 8,
    OTHER_TEXT     = 1 << 9,
    ARTICULATION   = 1 << 10,
    ORNAMENT       = 1 << 11,
    SLUR           = 1 << 12,
    FIGURED_BASS   = 1 << 13,
    OTTAVA         = 1 << 14,
    PEDAL_LINE     = 1 << 15,
    OTHER_LINE     = 1 << 16,
    ARPEGGIO       = 1 << 17,
    GLISSANDO      = 1 << 18,
    FRET_DIAGRAM   = 1 << 19,
    BREATH         = 1 << 20,
    TREMOLO        = 1 << 21,
    GRACE_NOTE     = 1 << 22,
    ALL            = -1
};

// The voices and kinds of elements a selection (or a clipboard copy) lets
// through; a set bit means selectable. Everything is selectable at first.
class SelectionFilter
{
public:
    SelectionFilter() = default;
    explicit SelectionFilter(Score* score) : _score(score) {}

    Score* score() const { return _score; }
    int filtered() const { return _filtered; }
    bool isFiltered(SelectionFilterType type) const { return _filtered & int(type); }
    void setFiltered(SelectionFilterType type, bool set)
    {
        if (set) {
            _filtered |= int(type);
        } else {
            _filtered &= ~int(type);
        }
    }

    // The bit of the track's voice; a negative track always passes.
    bool canSelectVoice(int track) const
    {
        if (track < 0) {
            return true;
        }
        return _filtered & (1 << (track % 4));
    }

    // Whether the bit of e's kind is set; kinds without a bit always pass.
    bool canSelect(const Element* e) const;
    // The panel label of a single bit ("Voice 1" ... "Grace Notes").
    static const char* label(SelectionFilterType type);

private:
    Score* _score = nullptr;
    int _filtered = int(SelectionFilterType::ALL);
};

}  // namespace Cv

#endif
