/*
 * Decides whether an element may join a selection under the filter, and names the filter's kinds
 * in English. canSelect has kindOf reduce the element to one filter kind, then looks that kind up
 * in the filter's own state. Kinds run from specific to broad: exact element types first, then
 * text and lines in general, then tremolos and grace chords. kindOf and label keep no state, so
 * the answer depends on just the element and the filter.
 */
#include "selectionfilter.h"

#include "marks/articulation.h"
#include "notes/chord.h"
#include "model/element.h"
#include "model/elementtype.h"

namespace Cv {

// The bit of an element's kind; the first matching row wins, so an ornament
// counts as an ornament although it is an articulation.
static SelectionFilterType kindOf(const Element* e)
{
    // A type listed here never reaches the broad text and line tests below, so a new type with its
    // own kind needs a case here if it could also pass one of those.
    switch (e->type()) {
    case ElementType::DYNAMIC:
        return SelectionFilterType::DYNAMIC;
    case ElementType::HAIRPIN:
        return SelectionFilterType::HAIRPIN;
    case ElementType::ARTICULATION:
        return static_cast<const Articulation*>(e)->isOrnament() ? SelectionFilterType::ORNAMENT
                                                                  : SelectionFilterType::ARTICULATION;
    // Vibratos and fermatas have no kind of their own: turning articulations off excludes them
    // too.
    case ElementType::VIBRATO:
    case ElementType::FERMATA:
        return SelectionFilterType::ARTICULATION;
    // Trills share the kind of ornament articulations, so one switch governs both.
    case ElementType::TRILL:
        return SelectionFilterType::ORNAMENT;
    case ElementType::LYRICS:
        return SelectionFilterType::LYRICS;
    case ElementType::FINGERING:
        return SelectionFilterType::FINGERING;
    case ElementType::HARMONY:
        return SelectionFilterType::CHORD_SYMBOL;
    case ElementType::SLUR:
        return SelectionFilterType::SLUR;
    case ElementType::FIGURED_BASS:
        return SelectionFilterType::FIGURED_BASS;
    case ElementType::OTTAVA:
        return SelectionFilterType::OTTAVA;
    case ElementType::PEDAL:
        return SelectionFilterType::PEDAL_LINE;
    case ElementType::ARPEGGIO:
        return SelectionFilterType::ARPEGGIO;
    case ElementType::GLISSANDO:
        return SelectionFilterType::GLISSANDO;
    case ElementType::FRET_DIAGRAM:
        return SelectionFilterType::FRET_DIAGRAM;
    case ElementType::BREATH:
        return SelectionFilterType::BREATH;
    default:
        break;
    }
    if (e->isTextBase()) {
        return SelectionFilterType::OTHER_TEXT;
    }
    if (e->isSLine()) {
        return SelectionFilterType::OTHER_LINE;
    }
    if (e->type() == ElementType::TREMOLO) {
        return SelectionFilterType::TREMOLO;
    }
    // The type test must come first, since the cast is valid for chords only.
    if (e->type() == ElementType::CHORD && static_cast<const Chord*>(e)->noteType() != NoteType::NORMAL) {
        return SelectionFilterType::GRACE_NOTE;
    }
    // ALL stands for "no kind applies" here, as for a chord whose noteType is NORMAL.
    return SelectionFilterType::ALL;
}

// Voices are not examined here: kindOf never yields a voice kind, so a caller must check those
// separately.
bool SelectionFilter::canSelect(const Element* e) const
{
    const SelectionFilterType t = kindOf(e);
    // ALL passes before the filter is asked, so an element without a kind stays selectable even
    // with every kind turned off.
    return t == SelectionFilterType::ALL || isFiltered(t);
}

const char* SelectionFilter::label(SelectionFilterType type)
{
    // With no default case, a compiler that checks enum switches can report a kind lacking a
    // label.
    switch (type) {
    case SelectionFilterType::FIRST_VOICE: return "Voice 1";
    case SelectionFilterType::SECOND_VOICE: return "Voice 2";
    case SelectionFilterType::THIRD_VOICE: return "Voice 3";
    case SelectionFilterType::FOURTH_VOICE: return "Voice 4";
    case SelectionFilterType::DYNAMIC: return "Dynamics";
    case SelectionFilterType::HAIRPIN: return "Hairpins";
    case SelectionFilterType::FINGERING: return "Fingerings";
    case SelectionFilterType::LYRICS: return "Lyrics";
    case SelectionFilterType::CHORD_SYMBOL: return "Chord Symbols";
    case SelectionFilterType::OTHER_TEXT: return "Other Text";
    case SelectionFilterType::ARTICULATION: return "Articulations";
    case SelectionFilterType::ORNAMENT: return "Ornaments";
    case SelectionFilterType::SLUR: return "Slurs";
    case SelectionFilterType::FIGURED_BASS: return "Figured Bass";
    case SelectionFilterType::OTTAVA: return "Ottavas";
    case SelectionFilterType::PEDAL_LINE: return "Pedal Lines";
    case SelectionFilterType::OTHER_LINE: return "Other Lines";
    case SelectionFilterType::ARPEGGIO: return "Arpeggios";
    case SelectionFilterType::GLISSANDO: return "Glissandi";
    case SelectionFilterType::FRET_DIAGRAM: return "Fretboard Diagrams";
    case SelectionFilterType::BREATH: return "Breath Marks";
    case SelectionFilterType::TREMOLO: return "Tremolos";
    case SelectionFilterType::GRACE_NOTE: return "Grace Notes";
    case SelectionFilterType::ALL: return "All";
    case SelectionFilterType::NONE: break;
    }
    // Reached for NONE and for a value matching no single enumerator, such as two kinds combined;
    // callers get an empty string, never null.
    return "";
}

}  // namespace Cv
