// Chord layout: stem direction and length, the placement of notes, dots,
// hooks and grace chords, ledger lines, articulations and the tablature form.

#include "notes/chord.h"

#include <algorithm>
#include <cmath>

#include "notes/accidental.h"
#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "marks/bend.h"
#include "notes/durationlist.h"
#include "text/fingering.h"
#include "notes/hook.h"
#include "notes/ledgerline.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "notes/stem.h"
#include "notes/stemslash.h"
#include "symbols/symbol.h"
#include "model/system.h"
#include "notes/tabdurationsymbol.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "undo/undocommands.h"
#include "core/utils.h"

namespace Cv {

// ---------------------------------------------------------------------------
// stem direction, stem length and the measures of the chord
// ---------------------------------------------------------------------------

namespace {

// A spatium style value in spaces; 0 when the value is not a spatium.
double spaces(const Score* s, Sid id)
{
    return s->styleV(id).value<Spatium>().val();
}

// A null type counts as no tablature, so callers pass staffType() unchecked and may dereference
// the pointer once this returned true.
bool isTab(const StaffType* t)
{
    return t && t->isTabStaff();
}

// The parentheses of heads stacked closer than their height stand apart: from
// the top head down, a parenthesis that would meet one placed before it on
// its side moves outward by its width and the gap until it meets none.
void separateParentheses(const std::vector<Note*>& notes, double gap)
{
    // Works on a copy because sorting by height must not disturb the chord's own note order, which
    // addLedgerLines() relies on.
    std::vector<Note*> byHeight(notes);
    std::sort(byHeight.begin(), byHeight.end(), [](const Note* a, const Note* b) { return a->y() < b->y(); });
    // The two sides are handled apart: a left parenthesis is compared with left ones, a right one
    // with right ones, and each side has its own outward direction.
    for (const SymId id : { SymId::noteheadParenthesisLeft, SymId::noteheadParenthesisRight }) {
        const double out = id == SymId::noteheadParenthesisLeft ? -1.0 : 1.0;
        std::vector<QRectF> placed;
        for (const Note* n : byHeight) {
            for (Element* e : n->el()) {
                if (e->type() != ElementType::SYMBOL || static_cast<Symbol*>(e)->sym() != id || !e->visible()) {
                    continue;
                }
                // Symbol positions are relative to their note, so the note's position is added to
                // compare the boxes of different heads in the chord's coordinates.
                QRectF box = e->bbox().translated(e->pos() + n->pos());
                const double step = out * (box.width() + gap);
                // The count bounds the search: with one box placed, a symbol is tested twice at
                // the most, so the loop ends even where a step does not clear an obstacle.
                for (size_t k = 0; k <= placed.size(); ++k) {
                    const bool meets = std::any_of(placed.begin(), placed.end(), [&box, gap](const QRectF& p) {
                        return p.adjusted(-gap, -gap, gap, gap).intersects(box);
                    });
                    if (!meets) {
                        break;
                    }
                    // Element and box shift together, so the next test sees the new place and the
                    // box stored at the end matches what is drawn.
                    e->move(QPointF(step, 0.0));
                    box.translate(step, 0.0);
                }
                placed.push_back(box);
            }
        }
    }
}

}  // namespace

bool Chord::drawsTabStem() const
{
    const StaffType* tab = staffType();
    if (!isTab(tab) || tab->stemless() || _noStem) {
        return false;
    }
    const Measure* m = measure();
    // A staff type with a minim style draws stems from the half note down, one without from the
    // quarter down. The comparison below relies on the enum counting up from long to short values.
    const TDuration::DurationType threshold = tab->minimStyle() != TablatureMinimStyle::NONE
                                              ? TDuration::DurationType::V_HALF
                                              : TDuration::DurationType::V_QUARTER;
    return !(m && m->stemless(staffIdx())) && int(actualDurationType().type()) >= int(threshold);
}

namespace {

// The length of the stem a tablature chord draws beside its staff, in
// spaces: the longest it takes, with a flag where a beam may take its place.
double tabStemReach(const Chord* c, const StaffType* tab)
{
    const double len = tab->chordStemLength(c);
    const int hooks = c->actualDurationType().hooks();
    const double sp = c->spatium();
    // Without hooks there is no flag to measure, and a spatium of zero would divide by zero below.
    if (hooks <= 0 || sp <= 0.0) {
        return len;
    }
    const QRectF flag = c->symBbox(Hook::symIdForHookIndex(c->up() ? hooks : -hooks));
    // The flag's height is turned into spaces and gets half a space of air. A stem length of 3
    // with a flag 3.25 spaces high gives max(3, 3.75) = 3.75.
    return std::max(len, flag.height() / sp + 0.5);
}

}  // namespace

// Gives, in spaces, how far this voice's stems stand out past the rows of the voices before it. It
// reads the whole measure and not just this chord, so chords of one voice under the same staff
// type get the same row and their stems line up. Zero means the first row.
double Chord::tabRhythmRow() const
{
    const StaffType* tab = staffType();
    const Measure* m = measure();
    const int staff = staffIdx();
    const int voice = track() % VOICES;
    if (voice == 0 || !m || !isTab(tab) || tab->stemless() || tab->stemThrough() || !m->hasVoices(staff)) {
        return 0.0;
    }
    // each voice's stems up to the chord's: by tick and value, and how far
    // they reach with the brackets of their tuplets
    struct DrawnStem {
        Fraction tick;
        TDuration value;
        const Tuplet* tuplet;
    };
    struct VoiceRhythm {
        std::vector<DrawnStem> stems;
        double reach = 0.0;
        bool tuplets = false;
    };
    // Indexed by voice: front() is the first voice and back() the chord's own, which is at least
    // the second because voice 0 returned above.
    std::vector<VoiceRhythm> voices(size_t(voice + 1));
    const int track0 = staff * VOICES;
    for (const Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        for (int v = 0; v <= voice; ++v) {
            const Element* e = s->element(track0 + v);
            // Rests and values without a stem leave no entry, so they neither take up a row nor
            // make a voice differ.
            if (!e || e->type() != ElementType::CHORD || !static_cast<const Chord*>(e)->drawsTabStem()) {
                continue;
            }
            const Chord* c = static_cast<const Chord*>(e);
            VoiceRhythm& w = voices[size_t(v)];
            w.stems.push_back({ c->tick(), c->actualDurationType(), c->tuplet() });
            w.reach = std::max(w.reach, tabStemReach(c, tab));
            w.tuplets = w.tuplets || c->tuplet();
        }
    }
    // a voice whose every stem the first voice draws too stands in its row
    const std::vector<DrawnStem>& first = voices.front().stems;
    // One stem without a partner in the first voice is enough. The partner must match in tick,
    // value and tuplet ratio, and both or neither must be in a tuplet; the null test comes first
    // because the ratios are read through the pointers. A voice without stems does not differ.
    auto differs = [&first](const VoiceRhythm& w) {
        return std::any_of(w.stems.begin(), w.stems.end(), [&first](const DrawnStem& st) {
            return std::none_of(first.begin(), first.end(), [&st](const DrawnStem& f) {
                return f.tick == st.tick && f.value == st.value && (f.tuplet == nullptr) == (st.tuplet == nullptr)
                       && (!f.tuplet || f.tuplet->ratio() == st.tuplet->ratio());
            });
        });
    };
    // Sharing the first row keeps identical rhythms from being drawn twice, one above the other.
    if (!differs(voices.back())) {
        return 0.0;
    }
    // past the rows of the voices before that draw stems: their stems and
    // flags, the brackets of tuplets under them, and a space and a half, so
    // that the rows read apart
    double row = 0.0;
    for (int v = 0; v < voice; ++v) {
        const VoiceRhythm& w = voices[size_t(v)];
        // The first voice never differs from itself, hence the separate test for it. Later voices
        // that stand in its row must add nothing, or they would leave an empty row.
        if (!w.stems.empty() && (v == 0 || differs(w))) {
            // For the third voice, with a first voice reaching 3 with tuplets and a differing
            // second voice reaching 3.5 without, the row is (3 + 2 + 1.5) + (3.5 + 1.5) = 11.5.
            row += w.reach + (w.tuplets ? 2.0 : 0.0) + 1.5;
        }
    }
    return row;
}

// Stores the direction from the lines the notes hold at this moment, so they need their lines
// before this runs, and stem, hook and articulation layout need it done before them.
void Chord::computeUp()
{
    _up = stemUp(false);
}

// The outer notes decide, by their lines: the lines the last layout gave
// them, or with fresh lines those their pitches take now (a chord on a later
// line, read before the pass reaches it, has the lines of an earlier pass).
bool Chord::stemUp(bool freshLines) const
{
    // The rules below stand in order of rank and the first that applies decides: tablature with
    // its rhythm beside the staff, a chosen direction, a chord without parent, grace chords, a
    // move to another staff, several voices, and last the lines of the notes. Moving a test
    // changes which rule wins.
    const StaffType* tab = staffType();
    const bool tabStaff = isTab(tab);
    const Measure* m = measure();
    // Voices count only where they sound together with this chord, so a chord alone in its time
    // span follows its notes even if the measure has other voices elsewhere.
    const bool voices = m && m->hasVoices(staffIdx(), tick(), actualTicks());
    const bool evenTrack = (track() % 2) == 0;

    // beside a tablature staff every voice's rhythm stands on the staff
    // type's side, the voices in rows of their own
    if (tabStaff && (tab->stemless() || !tab->stemThrough())) {
        // This comes before the chosen direction, so a direction set on the chord has no effect
        // here. A stemless type counts as down.
        return tab->stemless() ? false : !tab->stemsDown();
    }
    if (_stemDirection != Direction::AUTO) {
        return _stemDirection == Direction::UP;
    }
    const Staff* st = staff();
    // a drum note's line is its drum's, not its pitch's
    const Staff* lines = freshLines && score() ? score()->staff(vStaffIdx()) : nullptr;
    if (lines && (tabStaff || lines->isDrumStaff(tick()))) {
        // Lines cannot be worked out from pitch on these staves, so the stored lines are used
        // although fresh ones were asked for.
        lines = nullptr;
    }
    // From here the flag tells whether line() computes its values, so that the outer notes are
    // searched for by the same lines they are then measured with.
    freshLines = lines != nullptr;
    const auto line = [&](const Note* n) {
        return lines ? relStep(absStep(n->tpc(), n->epitch()), lines->clef(tick())) : n->line();
    };
    // Lines count downwards, so the highest note has the smallest one. This and lowest() read
    // front() and need at least one note; the callers below test for that first.
    const auto highest = [&]() {
        const Note* best = _notes.front();
        for (const Note* n : _notes) {
            if (line(n) < line(best)) {
                best = n;
            }
        }
        return best;
    };
    const auto lowest = [&]() {
        const Note* best = _notes.front();
        for (const Note* n : _notes) {
            if (line(n) > line(best)) {
                best = n;
            }
        }
        return best;
    };
    if (!parent()) {
        return !_notes.empty() && line(freshLines ? highest() : upNote()) > 4;
    }
    if (isGrace()) {
        // Grace stems go up unless another voice sounds at the same time; then the first and third
        // voice go up and the second and fourth down.
        return voices ? evenTrack : true;
    }
    if (staffMove()) {
        // A chord moved to a staff with a higher index points up and one moved to a lower index
        // down, whatever its voice.
        return staffMove() > 0;
    }
    if (voices) {
        return evenTrack;
    }
    if (_notes.empty()) {
        // With no notes to judge by, the direction it had is kept.
        return _up;
    }
    const int mid = st ? st->middleLine(tick()) : 4;
    // Distances are counted from the middle line, negative above it. Strings are doubled because
    // neighbouring tablature lines are two steps apart.
    const int u = (tabStaff ? 2 * upString() : line(freshLines ? highest() : upNote())) - mid;
    if (_notes.size() == 1) {
        // A single note on the middle line gives 0 and so a down stem.
        return u > 0;
    }
    const int d = (tabStaff ? 2 * downString() : line(freshLines ? lowest() : downNote())) - mid;
    if (-u != d) {
        return d > -u;
    }
    int sum = 0;
    for (const Note* n : _notes) {
        const int p = tabStaff ? 2 * tab->physStringToVisual(n->string()) : line(n);
        sum += p <= mid ? -1 : 1;
    }
    return sum > 0;
}

// The factors multiply: a small grace chord with both styles at 0.7 comes out at 0.49. The staff's
// own factor is left to mag().
double Chord::chordMag() const
{
    double m = 1.0;
    if (isSmall()) {
        m *= score()->styleD(Sid::smallNoteMag);
    }
    if (_noteType != NoteType::NORMAL) {
        m *= score()->styleD(Sid::graceNoteMag);
    }
    return m;
}

double Chord::mag() const
{
    const Staff* st = staff();
    return (st ? st->mag(this) : 1.0) * chordMag();
}

// The grace factor is part of mag() already.
double Chord::noteHeadWidth() const
{
    return score()->noteHeadWidth() * mag();
}

double Chord::maxHeadWidth() const
{
    double w = 0.0;
    for (const Note* n : _notes) {
        w = std::max(w, n->headWidth());
    }
    return w;
}

// Measured in the chord's coordinates from the outer note on the stem's side.
// layoutArticulations() and layoutArticulations2() put their marks on it.
double Chord::centerX() const
{
    if (isTab(staffType())) {
        return 0.75 * spatium();
    }
    const Note* n = _up ? upNote() : downNote();
    if (!n) {
        return 0.0;
    }
    double x = n->x() + n->noteheadCenterX();
    if (n->mirror()) {
        // A mirrored head stands on the far side of the stem, so its width is taken back to find
        // the centre of the regular column.
        x += _up ? -n->headBodyWidth() : n->headBodyWidth();
    }
    return x;
}

double Chord::dotPosX() const
{
    const Segment* s = parent() ? segment() : nullptr;
    // The fallback lies so far left that it loses against real edges where the layout takes the
    // maximum for the room on the right.
    return s ? s->dotPosX(staffIdx()) : -1000.0;
}

// Counts the chord's own x, so the result is in its parent's coordinates, and it does not fall
// below zero.
double Chord::rightEdge() const
{
    double right = 0.0;
    for (const Note* n : _notes) {
        right = std::max(right, x() + n->x() + n->bboxRightPos());
    }
    return right;
}

QPointF Chord::pagePos() const
{
    // A grace chord hangs on another chord. Its x follows the parents, but its y is worked out
    // from the system's staff below, so the main chord's own y does not enter.
    if (!isGrace()) {
        return Element::pagePos();
    }
    const double y0 = y();
    if (!parent()) {
        return QPointF(x(), y0);
    }
    const double xp = pageX();
    const Segment* seg = segment();
    const Measure* m = seg ? seg->measure() : nullptr;
    const System* sys = m ? m->system() : nullptr;
    if (!sys) {
        return QPointF(xp, y0);
    }
    const Staff* st = staff();
    const double yoff = st ? st->staffType(tick())->yoffset().val() * spatium() : 0.0;
    // The staff move is part of the index, so a grace chord shown on another staff gets the y of
    // that staff.
    return QPointF(xp, sys->staffYpage(staffIdx() + staffMove()) + yoff + y0);
}

// In the chord's coordinates: up stems stand at the right of a head of regular width, down stems
// at its left. layoutStem1() then shifts by half the stem width.
double Chord::stemPosX() const
{
    if (isTab(staffType())) {
        return 0.75 * spatium();
    }
    return _up ? noteHeadWidth() : 0.0;
}

// The root of the stem on the page, at the note farthest from the stem's end: the lowest note for
// an up stem, the highest for a down stem. stemPosBeam() gives the note at the other end.
QPointF Chord::stemPos() const
{
    QPointF p = pagePos();
    const StaffType* tab = staffType();
    if (isTab(tab)) {
        return p + tab->chordStemPos(this) * spatium();
    }
    if (_notes.empty()) {
        return p;
    }
    if (_up) {
        const Note* dn = downNote();
        // A single note uses its own right edge, which differs for unusual heads. In a chord the
        // regular width is used, so the stem does not follow the shape of one head.
        p.rx() += _notes.size() == 1 ? dn->bboxRightPos() : noteHeadWidth();
        p.ry() += dn->y();
    } else {
        p.ry() += upNote()->y();
    }
    return p;
}

// Like stemPos(), but at the note nearest the beam: the highest for an up stem, the lowest for a
// down stem.
QPointF Chord::stemPosBeam() const
{
    QPointF p = pagePos();
    const StaffType* tab = staffType();
    if (isTab(tab)) {
        return p + tab->chordStemPosBeam(this) * spatium();
    }
    if (_notes.empty()) {
        return p;
    }
    if (_up) {
        p.rx() += noteHeadWidth();
        p.ry() += upNote()->y();
    } else {
        p.ry() += downNote()->y();
    }
    return p;
}

// The length a tremolo needs, without sign; defaultStemLength() applies the direction. Zero sets
// no minimum.
double Chord::minAbsStemLength() const
{
    if (!_tremolo) {
        return 0.0;
    }
    const double sp = spatium();
    const double sw = spaces(score(), Sid::tremoloStrokeWidth) * chordMag();
    const double td = spaces(score(), Sid::tremoloDistance) * chordMag();
    int k = durationType().hooks();
    const Beam* b = beam();
    // Without a beam the stroke width stands in for the distance between beams, so that hooks can
    // be counted in the same formula.
    const double bd = b ? b->beamDist() : sw * sp;

    if (!_tremolo->twoNotes()) {
        // The tremolo's position and height are read just below, so it has to be laid out first.
        _tremolo->layout();
        double h;
        if (_up) {
            h = (b ? upPos() : downPos()) - _tremolo->y();
        } else {
            h = _tremolo->y() + _tremolo->minHeight() * sp - (b ? downPos() : upPos());
        }
        if (k > 0 && !b) {
            // A sixteenth with an up stem and no beam counts as 2 + 3 = 5 steps, a down stem as 4.
            k += _up ? 3 : 2;   // room for the hook
        }
        double l = h + k * bd;
        if (k == 0 || _tremolo->tremoloType() == TremoloType::BUZZ_ROLL) {
            l += sw * sp;
        }
        return l;
    }
    const Chord* c1 = _tremolo->chord1();
    const Chord* c2 = _tremolo->chord2();
    // The minimum below holds for two stems on the same side of the tremolo; with opposite
    // directions, or one chord still unset, none is given.
    if (!c1 || !c2 || c1->up() != c2->up()) {
        return 0.0;
    }
    return _tremolo->minHeight() * sp + k * bd + 2.0 * td * sp;
}

// Lengths in spaces with positions counted down from the top line;
// negative for an up stem.
double Chord::defaultStemLength() const
{
    const double sp = spatium();
    const TDuration dt = actualDurationType();
    const int hooks = dt.hooks();
    // Lines are steps of half a space, so they are halved wherever they meet lengths in spaces
    // below.
    int ul = upLine();
    int dl = downLine();
    const Staff* st = staff();
    const double ld = st ? st->lineDistance(tick()) : 1.0;
    const StaffType* stt = staffType();
    const bool small = isSmall();

    bool tab = false;
    if (isTab(stt)) {
        // A stem beside the staff does not depend on the notes, so none of the rules below apply
        // to it.
        if (!stt->stemless() && _stem && !stt->stemThrough()) {
            // beside the staff, away from it
            return (_up ? -1.0 : 1.0) * stt->chordStemLength(this) * sp;
        }
        if (!stt->onLines()) {
            // Fret marks between the lines stand one step higher than their line number says, so
            // both ends are corrected before the length is taken.
            --ul;
            --dl;
        }
        tab = true;
    }

    bool shorten = score()->styleB(Sid::shortenStem) && hooks < 2 && !_tremolo;
    const double progression = spaces(score(), Sid::shortStemProgression);
    double shortest = spaces(score(), Sid::shortestStem);
    if (hooks > 0) {
        // Hooks need a longer bare stem than the style's minimum may grant: 3 spaces up and 3.5
        // down, or 2 and 2.25 for small chords. A larger style value wins.
        const double c = _up ? (small ? 2.0 : 3.0) : (small ? 2.25 : 3.5);
        shortest = std::max(shortest, c);
    }
    double normal = small ? 2.5 : 3.5;
    if (hooks > 0 && !tab && _up && dt.dots()) {
        // the hook must clear the dot
        shorten = false;
        // An even line number means the top note sits on a staff line; the stem then grows from
        // 3.5 to 4 spaces.
        if (ul % 2 == 0) {
            normal += 0.5;
        }
    }

    double len;
    if (isGrace()) {
        len = std::abs(ul - dl) * 0.5 + normal * score()->styleD(Sid::graceNoteMag);
        if (_up) {
            len = -len;
        }
    } else {
        // From the first to the last staff line in spaces: five lines make 4. Tablature stays in
        // line distances here and is scaled at the end.
        double height = st ? st->lines(tick()) - 1 : 4.0;
        if (!tab) {
            height *= ld;
        }
        const double half = height * 0.5;
        const Note* bottom = downNote();
        const bool bottomMirrored = bottom && bottom->mirror();
        if (_up) {
            double e = ul * 0.5 - normal;
            if (shorten && e < 0.0 && (hooks == 0 || tab || !bottomMirrored)) {
                e -= e * progression;
            }
            e = std::min(e, half);
            len = e - dl * 0.5;
            // The shortest stem is measured from the note nearest the end, not from the root, so a
            // wide chord cannot hide a stub above its top note.
            const double beyond = ul * 0.5 - e;
            if (shortest > beyond) {
                len -= shortest - beyond;
            }
        } else {
            double e = dl * 0.5 + normal;
            if (shorten && e > height && (hooks == 0 || tab || bottomMirrored)) {
                // For a down stem, just the part below the last staff line shrinks, so a stem that
                // ends inside the staff keeps its normal length.
                e -= (e - height) * progression;
            }
            e = std::max(e, half);
            len = e - ul * 0.5;
            const double beyond = e - dl * 0.5;
            if (shortest > beyond) {
                len += shortest - beyond;
            }
        }
    }
    // For tablature the figures so far count line distances; this turns them into spaces before
    // the spatium is applied.
    if (tab) {
        len *= ld;
    }
    double result = len * sp;
    const double minLen = minAbsStemLength();
    const double sign = _up ? -1.0 : 1.0;
    // The sign makes both directions positive for the comparison, then gives the tremolo's minimum
    // the stem's direction.
    if (minLen > sign * result) {
        result = sign * minLen;
    }
    return result;
}

// Decides whether the chord has a stem and a slash, then sets place and length. It reads _up, so
// computeUp() comes first. layoutStem() finishes the job with hooks once beams are known.
void Chord::layoutStem1()
{
    const TDuration dt = actualDurationType();
    const StaffType* stt = staffType();
    const Measure* m = measure();
    const bool stemless = m && m->stemless(staffIdx());
    if (!dt.hasStem() || _noStem || stemless || (isTab(stt) && stt->stemless())) {
        if (_stem) {
            // Removal goes through the score's undo and not a plain delete, since the history may
            // still hold the stem.
            score()->undoRemoveElement(_stem);
        }
        if (_stemSlash) {
            score()->undoRemoveElement(_stemSlash);
        }
        return;
    }
    if (!_stem) {
        Stem* s = new Stem(score());
        s->setGenerated(true);
        s->setParent(this);
        // The lines below use _stem at once and without a test, so the call has to hang the new
        // stem on the chord before it returns.
        score()->undoAddElement(s);
    }

    const Beam* b = beam();
    // In a beamed group of acciaccaturas the first chord carries the slash for the group.
    const bool slash = _noteType == NoteType::ACCIACCATURA
                       && (!b || (!b->elements().empty() && b->elements().front() == this));
    // through undo, as the stem: a step of the history may refer to the slash
    if (slash && !_stemSlash) {
        StemSlash* s = new StemSlash(score());
        s->setParent(this);
        score()->undoAddElement(s);
    } else if (!slash && _stemSlash) {
        score()->undoRemoveElement(_stemSlash);
    }

    // Half the line width moves the stem inwards, so its outer edge and not its middle meets the
    // side of the head.
    const double w = 0.5 * _stem->lineWidth() * mag();
    const double x = _up ? stemPosX() - w : stemPosX() + w;
    _stem->setPos(x, _stem->ipos().y());
    // Comes last because for a rhythm beside a tablature staff defaultStemLength() takes its fixed
    // length only when _stem exists.
    _stem->setLen(defaultStemLength());
}

void Chord::layoutStem()
{
    // Grace chords come before the test for a beam, so those of a beamed chord still get their own
    // hooks.
    for (Chord* gc : _graceNotes) {
        gc->layoutStem();
    }
    if (beamPointer()) {
        return;   // the beam places the stems
    }
    const int hooks = actualDurationType().hooks();
    const Measure* m = measure();
    const bool stemless = m && m->stemless(staffIdx());
    if (hooks == 0 || _noStem || stemless) {
        if (_hook) {
            score()->undoRemoveElement(_hook);
        }
    } else {
        if (!_hook) {
            Hook* h = new Hook(score());
            h->setGenerated(true);
            h->setParent(this);
            score()->undoAddElement(h);
        }
        // The sign picks the flag: two hooks give type 2 on an up stem and -2 on a down stem.
        _hook->setHookType(_up ? hooks : -hooks);
    }

    const StaffType* stt = staffType();
    if (isTab(stt)) {
        if (stt->stemless()) {
            TabDurationSymbol* td = tabDur();
            if (td && td->beamGrid() == TabBeamGrid::MEDIALFINAL) {
                td->layout2();
            }
            return;
        }
        if (!stt->stemThrough()) {
            if (!_stem) {
                return;
            }
            _stem->setLen(stt->chordStemLength(this) * spatium());
            if (hooks != 0 && _hook) {
                _hook->setHookType(_up ? hooks : -hooks);
            }
            return;
        }
    }
    if (!_stem) {
        return;
    }
    if (_hook) {
        _hook->layout();
        // The hook hangs on the stem's end, so the stem must have its final length by now.
        const QPointF p = _stem->hookPos();
        _hook->setPos(p.x() - _stem->width(), p.y());
    }
    if (_stemSlash) {
        _stemSlash->layout();
    }
}

// Tells whether the main chord's beam, lying above, passes over this grace chord. Grace notes
// before the first chord of the beam or after its last one stand outside it, hence the comparison
// with front() or back().
bool Chord::underBeam() const
{
    if (_noteType == NoteType::NORMAL) {
        return false;
    }
    const Element* p = parent();
    if (!p || p->type() != ElementType::CHORD) {
        return false;
    }
    const Chord* c = static_cast<const Chord*>(p);
    const Beam* b = c->beam();
    if (!b || !b->up() || b->elements().empty()) {
        return false;
    }
    if (isGraceBefore()) {
        return b->elements().front() != c;
    }
    if (isGraceAfter()) {
        return b->elements().back() != c;
    }
    return false;
}

// Zero up to a number of hooks, then a fixed step for each further one, both depending on font,
// direction and size. In the last branch four hooks give (4 - 2) * 0.75 = 1.5, or 1.0 when small.
double hookAdjustment(const QString& font, int hooks, bool up, bool small)
{
    // the fallback font draws many flags for the two fonts that lack them
    const bool fallback = Canzo::useFallbackFont && hooks > 5;
    if (font == QLatin1String("Emmentaler") && !fallback) {
        if (up) {
            return hooks <= 2 ? 0.0 : (hooks - 2) * (small ? 0.75 : 1.0);
        }
        if (hooks < 3) {
            return 0.0;
        }
        if (hooks == 3) {
            // Three hooks get a value of their own, above the 0.75 or 0.5 the formula below would
            // give.
            return small ? 0.75 : 1.0;
        }
        return (hooks - 2) * (small ? 0.5 : 0.75);
    }
    if (font == QLatin1String("Gonville") && !fallback && !up) {
        return hooks <= 1 ? 0.0 : (hooks - 1) * (small ? 0.5 : 0.75);
    }
    if (font == QLatin1String("CantoJazz")) {
        return hooks <= 2 ? 0.0 : (hooks - 2) * (small ? 0.75 : 1.0);
    }
    return hooks <= 2 ? 0.0 : (hooks - 2) * (small ? 0.5 : 0.75);
}

// ---------------------------------------------------------------------------
// chord layout
// ---------------------------------------------------------------------------

namespace {

void deleteTabDur(ChordRest* cr)
{
    // The chord-rest owns its symbol. The pointer is cleared at once, since later code tests
    // tabDur() to see whether there is one; deleting null does nothing.
    delete cr->tabDur();
    cr->setTabDur(nullptr);
}

// Room left of a tied note that the tie from the chord-rest just before
// needs. The overlaps into the start chord (a short start where the tie
// begins beside a stem or other notes, a long one otherwise) and the factor
// of the overlap into this chord depend on the staff kind.
double tieRoom(const Chord* chord, Note* note, double minTie, double shortOverlap, double longOverlap,
               double noteOverlap, double headWidth)
{
    Tie* tie = note->tieBack();
    if (!tie) {
        return 0.0;
    }
    // up() is read below to compare the tie's side with the stems, so the direction has to be
    // fresh.
    tie->calculateDirection();
    const Note* sn = tie->startNote();
    const Chord* c = sn ? sn->chord() : nullptr;
    // Only a tie from the chord-rest directly before, in the same measure, asks for room here;
    // over a longer way other notes already hold the two ends apart.
    if (!c || c->measure() != chord->measure()
        || c != prevChordRest(const_cast<Chord*>(chord), false)) {
        return 0.0;
    }
    bool shortStart = false;
    double overlap;
    if (c->notes().size() > 1 || (c->stem() && c->up() == tie->up())) {
        shortStart = true;
        overlap = shortOverlap;
    } else {
        overlap = longOverlap;
    }
    if (chord->notes().size() > 1 || (chord->stem() && !chord->up() && !tie->up())) {
        // A head set off from the chord's origin lets the tie run on by that offset; otherwise the
        // tie stops a little before the head.
        const double lx = note->ipos().x();
        if (lx != 0.0) {
            overlap += std::abs(lx);
        } else {
            overlap -= noteOverlap * headWidth;
        }
    } else {
        overlap += (shortStart ? 0.15 : 0.35) * headWidth;
    }
    // Two single notes without stems and with heads 12 wide overlap by 4.2 at either end; a
    // minimum of 10 then needs 10 - 8.4 = 1.6 more. Enough overlap gives zero, not a negative
    // room.
    return std::max(minTie - overlap, 0.0);
}

}  // namespace

void Chord::layout()
{
    // Both layouts use upNote() without a test, so a chord without notes must not reach them; it
    // keeps the measures it had.
    if (_notes.empty()) {
        return;
    }
    if (onTabStaff()) {
        layoutTablature();
    } else {
        layoutPitched();
    }
}

// Places nothing but the stem and ledger lines of a chord in a segment: the
// chord stacking has positioned the notes. Works out the room the chord
// needs on either side and places the grace chords before it.
void Chord::layoutPitched()
{
    const double sp = spatium();
    const Staff* st = staff();
    const double smag = st ? st->mag(this) : 1.0;
    const double gm = score()->styleD(Sid::graceNoteMag);
    // The room is counted from the segment, so a normal chord's own x is part of it. A grace chord
    // leaves its x out, because the main chord sets that x from this very room and the old place
    // would feed back into the new one.
    const double chordX = _noteType == NoteType::NORMAL ? x() : 0.0;

    // Grace chords go first: the main chord adds up their left and right room further down.
    for (size_t i = 0; i < _graceNotes.size(); ++i) {
        Chord* g = _graceNotes[i];
        g->setGraceIndex(int(i));
        if (g->isGraceBefore()) {
            g->layoutPitched();
        }
    }
    const std::vector<Chord*> before = graceNotesBefore();
    const std::vector<Chord*> after = graceNotesAfter();
    for (Chord* g : after) {
        g->layoutPitched();
    }

    deleteLedgerLines();
    // The duration symbol belongs to tablature; one kept from there would be laid out again by
    // layout2().
    deleteTabDur(this);
    Note* top = upNote();

    if (!segment()) {
        for (Note* n : _notes) {
            n->layout();
            n->setPos(0.0, n->line() * sp * 0.5);
        }
        computeUp();
        layoutStem1();
        if (_stem) {
            const double hw = _stem->lineWidth() * 0.5;
            _stem->setPos(_up ? top->headBodyWidth() - hw : hw, _stem->ipos().y());
        }
        addLedgerLines();
        return;
    }

    // lll and rrr are the room left and right of the segment's origin, both positive and starting
    // at zero. Later steps may widen them but not shrink them.
    double lll = 0.0;
    double rrr = 0.0;
    const double minTie = styleP(Sid::MinTieLength) * smag;
    for (Note* note : _notes) {
        note->layout();
        const double x1 = note->x() + chordX;
        const double x2 = x1 + note->headWidth();
        rrr = std::max(rrr, x2);
        lll = std::max(lll, -x1);

        const Accidental* acc = note->accidental();
        // Accidentals left out of the skyline and those of fixed notes take no room.
        if (acc && acc->addToSkyline() && !note->fixed()) {
            const double x = acc->x() + note->x() + chordX - styleP(Sid::accidentalDistance) * smag;
            lll = std::max(lll, -x);
        }

        if (Tie* tie = note->tieBack()) {
            // a wider start chord lets the tie start past its own note
            double startOverlap = 0.0;
            const Note* sn = tie->startNote();
            const Chord* c = sn ? sn->chord() : nullptr;
            if (c) {
                if (c->width() > sn->width()) {
                    const double own = sn->x() + sn->bboxRightPos();
                    double right = own;
                    for (const Note* n : c->notes()) {
                        right = std::max(right, n->x() + n->bboxRightPos());
                    }
                    // The tie may begin at its own head and run under the wider part of the chord,
                    // so that width counts towards its length.
                    startOverlap = right - own;
                } else {
                    // Negative, because the tie starts slightly past the head and so loses a bit
                    // of its length.
                    startOverlap = -0.12 * sn->headWidth();
                }
            }
            const double longOverlap = sn ? 0.35 * sn->headWidth() : 0.0;
            lll = std::max(lll, tieRoom(this, note, minTie, startOverlap, longOverlap, 0.12, note->headWidth()));
        }

        for (Element* e : note->el()) {
            if (e->type() == ElementType::FINGERING
                && static_cast<Fingering*>(e)->layoutType() == ElementType::NOTE) {
                e->setPos(0.0, 0.0);
                e->setbbox(QRectF());
            }
        }
    }

    addLedgerLines();

    if (_arpeggio) {
        const double d = styleP(Sid::ArpeggioNoteDistance) * smag;
        // The arpeggio stands left of heads, accidentals and ties, so it has to wait until lll
        // holds them. With lll 5, width 8, distance 3 and chordX 0 it goes to -16 and lll becomes
        // 16. A hidden one is placed but takes no room.
        _arpeggio->layout();
        _arpeggio->setHeight(0.0);
        const double extra = _arpeggio->width() + d + chordX;
        _arpeggio->setPos(-(lll + extra), top->y() - 0.5 * top->headHeight());
        if (_arpeggio->visible()) {
            lll += extra;
        }
    }

    if (_endsGlissando) {
        // At the start of a measure with no grace notes before the chord, nothing stands there for
        // the line to be squeezed against, so no room is added.
        const bool room = rtick().isNotZero() || !before.empty();
        for (const Note* n : _notes) {
            for (const Spanner* s : n->spannerBack()) {
                if (s->type() == ElementType::GLISSANDO && s->visible()) {
                    if (room) {
                        lll += 0.5 * sp + minTie;
                    }
                    break;
                }
            }
        }
    }

    if (const int dots = actualDots()) {
        // Two dots need the note distance, one dot distance and the width of the last dot, counted
        // from the segment's common dot position.
        const double x = dotPosX() + styleP(Sid::dotNoteDistance) * smag
                         + (dots - 1) * styleP(Sid::dotDotDistance) * smag + symWidth(SymId::augmentationDot);
        rrr = std::max(rrr, x);
    }

    if (_hook) {
        if (beam()) {
            score()->undoRemoveElement(_hook);
        } else {
            _hook->layout();
            // A down stem stands at the left of the heads, so just the flag of an up stem reaches
            // out to the right.
            if (_up && _stem) {
                rrr = std::max(rrr, _hook->bbox().right() + _stem->hookPos().x() + chordX);
            }
        }
    }

    _leftSpace = lll;
    _rightSpace = rrr;

    const double mnd = styleP(Sid::minNoteDistance) * smag;
    if (!before.empty()) {
        // Grace notes are set from the chord outwards, the last first. With lll 4, minNoteDistance
        // 2, a factor of 0.5 and a grace chord with room 6 right and 1 left: start at -6, place at
        // -12, go on at -14, which becomes the left room.
        double x = -(lll + mnd) - chordX;
        for (auto i = before.rbegin(); i != before.rend(); ++i) {
            Chord* g = *i;
            x -= g->_rightSpace;
            g->setPos(x, 0.0);
            x -= g->_leftSpace + mnd * gm;
        }
        if (-x > _leftSpace) {
            _leftSpace = -x;
        }
    }
    // Here the room is just reserved. Where these grace notes stand depends on the next segment's
    // place, so layout2() sets them.
    if (!after.empty()) {
        double xr = _rightSpace;
        for (const Chord* g : after) {
            xr += g->_leftSpace + g->_rightSpace + mnd * gm;
        }
        if (xr > _rightSpace) {
            _rightSpace = xr;
        }
    }

    for (Element* e : el()) {
        if (e->type() == ElementType::SLUR) {
            continue;
        }
        e->layout();
        if (e->type() == ElementType::CHORD_LINE) {
            const QRectF b = e->bbox().translated(e->pos());
            // Chord lines such as falls stick out sideways and widen the room after the grace
            // notes have been placed.
            _leftSpace = std::max(_leftSpace, -(b.left() + chordX));
            _rightSpace = std::max(_rightSpace, b.right() + chordX);
        }
    }

    for (Note* n : _notes) {
        n->layout2();
    }
    // Shifts the symbols from where they stand, so it follows the notes' layout2().
    separateParentheses(_notes, 0.1 * sp);

    // left-hand fingerings of all notes in one column
    std::vector<Element*> fingerings;
    double xMin = 10000.0;
    for (const Note* n : _notes) {
        bool first = true;
        for (Element* e : n->el()) {
            if (e->type() != ElementType::FINGERING || !e->autoplace()) {
                continue;
            }
            const Fingering* f = static_cast<const Fingering*>(e);
            if (f->layoutType() != ElementType::NOTE || f->tid() != Tid::LH_GUITAR_FINGERING) {
                continue;
            }
            fingerings.push_back(e);
            // The first fingering of each note helps to find the leftmost x; further ones on the
            // same note do not, but they move into the column too.
            if (first) {
                xMin = std::min(xMin, e->ipos().x());
                first = false;
            }
        }
    }
    for (Element* e : fingerings) {
        e->setPos(xMin, e->ipos().y());
    }
}

// Needs the horizontal spacing done, as it reads the x of this segment and the next. It lines the
// grace notes after the chord up against whatever follows.
void Chord::layout2()
{
    for (Chord* g : _graceNotes) {
        g->layout2();
    }
    const std::vector<Chord*> after = graceNotesAfter();
    if (!after.empty()) {
        const double smag = staff()->mag(this);
        const double d = styleP(Sid::minNoteDistance) * smag * score()->styleD(Sid::graceNoteMag);
        Segment* seg = segment();
        Measure* m = measure();
        Segment* s = m->tick2segment(seg->tick() + actualTicks(), SegmentType::All);
        if (!s) {
            // With no segment at the chord's end, the last one of the measure serves. If that is
            // the chord's own, the reserved room on the right is the limit instead.
            s = m->last();
        }
        if (s == seg) {
            s = nullptr;
        }
        double x;
        double gap;
        if (s) {
            const Chord* last = after.back();
            // The left edge of what follows on that staff, turned into this chord's coordinates by
            // taking off its own x and its segment's.
            x = s->x() - s->staffShape(last->staffIdx() + last->staffMove()).left() - (this->x() + seg->x());
            gap = s->isChordRestType() ? d : styleP(Sid::noteBarDistance) * smag;
        } else {
            x = _rightSpace;
            gap = d;
        }
        x -= gap;
        // Runs from the last grace chord to the first, because the limit is on the right.
        for (auto i = after.rbegin(); i != after.rend(); ++i) {
            Chord* g = *i;
            x -= g->_rightSpace;
            g->setPos(x, g->ipos().y());
            x -= d + g->_leftSpace;
        }
    }
    if (tabDur()) {
        tabDur()->layout2();
    }
}

bool Chord::fitBends(double right)
{
    // Lays out the bends that would pass the limit again, narrower, and tells whether it did so.
    // The limit comes in the coordinates of the chord's parent and is taken down to the chord and
    // then to the note. The order is grace notes before, the chord, grace notes after.
    const unsigned layerMask = score()->currentLayerMask();
    // a bend laid out again moves the amounts the ones over it avoid
    bool again = false;
    auto fit = [&](Chord* c, double r) {
        for (Note* n : c->notes()) {
            for (Element* e : n->el()) {
                if (e->type() != ElementType::BEND || !(unsigned(e->tag()) & layerMask)) {
                    continue;
                }
                Bend* b = static_cast<Bend*>(e);
                const double nr = r - n->x();
                // A bend narrowed earlier is redone even when it fits, since it may have more room
                // now. After the first one the rest of the chord's bends follow.
                if (again || b->narrowed() || b->bbox().right() > nr) {
                    b->layoutWithin(nr);
                    again = true;
                }
            }
        }
    };
    bool any = false;
    const double r = right - x();
    // the bends of the grace notes before end left of the columns the
    // chord's bends climb in
    const std::vector<Chord*> before = graceNotesBefore();
    double graceRight = r;
    if (!before.empty()) {
        const auto columns = Bend::climbingColumns(this);
        if (!columns.empty()) {
            // The grace notes' limit stops a quarter of a space short of the first column, unless
            // the chord's own limit is tighter.
            graceRight = std::min(r, columns.front().second - 0.25 * spatium());
        }
    }
    for (Chord* g : before) {
        fit(g, graceRight - g->x());
        any |= again;
        again = false;
    }
    // A change in the grace notes before forces the chord's own bends to be laid out again, while
    // the grace notes after it start afresh.
    again = any;
    fit(this, r);
    any |= again;
    for (Chord* g : graceNotesAfter()) {
        again = false;
        fit(g, r - g->x());
        any |= again;
    }
    return any;
}

void Chord::crossMeasureSetup(bool on)
{
    if (!on) {
        if (_crossMeasure != CrossMeasure::UNKNOWN) {
            _crossMeasure = CrossMeasure::UNKNOWN;
            // The stem may have been drawn for the combined value, so it has to be worked out
            // again.
            layoutStem1();
        }
        return;
    }
    // The answer is kept until the setting is turned off, so a chord already decided, also by its
    // tie partner, is left alone.
    if (_crossMeasure != CrossMeasure::UNKNOWN || _notes.size() != 1) {
        return;
    }
    const Tie* tie = _notes.front()->tieFor();
    const Note* end = tie ? tie->endNote() : nullptr;
    Chord* other = end ? end->chord() : nullptr;
    if (!other) {
        return;
    }
    if (other->measure() == measure() || other->notes().size() != 1) {
        _crossMeasure = CrossMeasure::NONE;
        other->setCrossMeasure(CrossMeasure::NONE);
        return;
    }
    const Fraction sum = durationType().fraction() + other->durationType().fraction();
    const std::vector<TDuration> dl = toDurationList(sum, true, 4);
    // The pair merges if one value, dotted or not, covers the sum: a quarter and an eighth make
    // 3/8, a dotted quarter. A quarter and a sixteenth make 5/16, which needs two, so both chords
    // get NONE.
    if (dl.size() == 1) {
        _crossMeasure = CrossMeasure::FIRST;
        _crossMeasureTDur = dl.front();
        layoutStem1();
        other->setCrossMeasure(CrossMeasure::SECOND);
    } else {
        _crossMeasure = CrossMeasure::NONE;
        other->setCrossMeasure(CrossMeasure::NONE);
    }
}

void Chord::localSpatiumChanged(double oldValue, double newValue)
{
    ChordRest::localSpatiumChanged(oldValue, newValue);
    for (Chord* g : _graceNotes) {
        g->localSpatiumChanged(oldValue, newValue);
    }
    // The four may be null, so they are tested one by one.
    for (Element* e : std::initializer_list<Element*> { _hook, _stem, _stemSlash, _arpeggio }) {
        if (e) {
            e->localSpatiumChanged(oldValue, newValue);
        }
    }
    // A tremolo between two chords hangs on both, so one of them skips it; otherwise it would be
    // scaled twice.
    if (_tremolo && tremoloChordType() != 2) {
        _tremolo->localSpatiumChanged(oldValue, newValue);
    }
    for (Articulation* a : _articulations) {
        a->localSpatiumChanged(oldValue, newValue);
    }
    for (Note* n : _notes) {
        n->localSpatiumChanged(oldValue, newValue);
    }
}

// ---------------------------------------------------------------------------
// ledger lines
// ---------------------------------------------------------------------------

namespace {

// One ledger line before it is drawn: the line in the same half-space steps as the notes, the
// extent in the chord's coordinates.
struct LedgerLineData {
    int line;
    double minX;
    double maxX;
    bool visible;
};

}  // namespace

void Chord::deleteLedgerLines()
{
    for (LedgerLine* l = _ledgerLines; l;) {
        // The next pointer has to be read before its owner is deleted.
        LedgerLine* next = l->next();
        delete l;
        l = next;
    }
    _ledgerLines = nullptr;
}

// Two passes: from the lowest note up for the lines below the staff, from
// the highest down for those above. A line gets the extent of every note
// beyond it; the lines a far note adds start with the extent seen so far.
void Chord::addLedgerLines()
{
    int track = 0;
    // These defaults, five lines at normal distance, hold for a chord outside a segment.
    int lineBelow = 8;
    double ld = 1.0;
    double smag = 1.0;
    bool staffVisible = true;
    int stepOffset = 0;
    if (const Segment* seg = segment()) {
        const Fraction t = seg->tick();
        // Lines, line distance and step offset come from the staff the chord is shown on,
        // magnification and visibility from the staff it belongs to.
        const Staff* shown = score()->staff(vStaffIdx());
        const Staff* own = staff();
        if (shown && own) {
            track = vStaffIdx() * 4;
            lineBelow = 2 * (shown->lines(t) - 1);
            ld = shown->lineDistance(t);
            smag = own->mag(t);
            staffVisible = !own->invisible(t);
            stepOffset = shown->staffType(t)->stepOffset();
        }
    }
    // The spaces just outside the staff need no ledger line. With five lines that means 9 and -1;
    // from 10 or -2 on one is drawn.
    if (downLine() + stepOffset <= lineBelow + 1 && upLine() + stepOffset >= -1) {
        return;
    }

    const double extraLen = styleP(Sid::ledgerLineLength) * smag;
    const double sp = spatium();
    bool visible = false;
    const int n = int(_notes.size());
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<LedgerLineData> lines;
        double hw = 0.0;
        double minX = 0.0;
        double maxX = 0.0;
        int minLine = 0;
        int maxLine = lineBelow;
        for (int j = 0; j < n; ++j) {
            const Note* note = pass == 0 ? _notes[size_t(j)] : _notes[size_t(n - 1 - j)];
            int l = note->line() + stepOffset;
            // Stopping at the first note inside the limit relies on the notes being sorted from
            // low to high.
            if ((pass == 0 && l <= lineBelow + 1) || (pass == 1 && l >= -1)) {
                break;
            }
            // Rounds towards the staff to an even line: 11 becomes 10 and -3 becomes -2. Negative
            // lines add one first, as clearing the last bit alone would round them away from the
            // staff.
            l = l < 0 ? ((l + 1) & ~1) : (l & ~1);
            if (note->visible()) {
                visible = true;
            }
            hw = std::max(hw, note->headWidth());
            const double x0 = note->x() + note->bboxXShift();
            const double xl = x0 - extraLen;
            const double xr = x0 + hw + extraLen;
            // Lines at this note's height or nearer the staff widen; those farther out, added by
            // notes already passed, keep their extent.
            auto inside = [l](int line) { return l > 0 ? line <= l : (l < 0 ? line >= l : false); };
            if (xl < minX) {
                for (LedgerLineData& d : lines) {
                    if (inside(d.line)) {
                        d.minX = xl;
                    }
                }
                minX = xl;
            }
            if (xr > maxX) {
                for (LedgerLineData& d : lines) {
                    if (inside(d.line)) {
                        d.maxX = xr;
                    }
                }
                maxX = xr;
            }
            if (l < minLine) {
                for (int i = l; i < minLine; i += 2) {
                    lines.push_back({ i, minX, maxX, visible });
                }
                minLine = l;
            }
            if (l > maxLine) {
                for (int i = maxLine + 2; i <= l; i += 2) {
                    lines.push_back({ i, minX, maxX, visible });
                }
                maxLine = l;
            }
        }
        if (minLine < 0 || maxLine > lineBelow) {
            for (const LedgerLineData& d : lines) {
                LedgerLine* h = new LedgerLine(score());
                h->setParent(this);
                h->setTrack(track);
                h->setVisible(d.visible && staffVisible);
                h->setLen(d.maxX - d.minX);
                h->setPos(d.minX, d.line * sp * ld * 0.5);
                // Lines are put in front of the list, so deleteLedgerLines() must have emptied it
                // first, or old and new ones would pile up.
                h->setNext(_ledgerLines);
                _ledgerLines = h;
            }
        }
    }
    for (LedgerLine* l = _ledgerLines; l; l = l->next()) {
        l->layout();
    }
}

// ---------------------------------------------------------------------------
// articulations
// ---------------------------------------------------------------------------

// Staccato and tenuto next to the head or the stem end; the others come
// with the second pass.
void Chord::layoutArticulations()
{
    for (Chord* g : _graceNotes) {
        g->layoutArticulations();
    }
    if (_articulations.empty()) {
        return;
    }
    const Staff* st = staff();
    const StaffType defaultType;
    const StaffType* tab = st ? st->staffTypeForElement(this) : &defaultType;
    // Works from the style's spatium and the staff type's factors, so a small or grace chord puts
    // its marks in the same staff spaces as a normal one.
    const double S = score()->styleD(Sid::spatium) * tab->userMag()
                     * (tab->small() ? score()->styleD(Sid::smallStaffMag) : 1.0);
    const double D = S * tab->lineDistance().val();
    const double beamHalf = beam() ? spaces(score(), Sid::beamWidth) * S * 0.5 : 0.0;
    const Measure* m = measure();
    // beside a tablature the rhythm of every voice stands on one side: the
    // marks of each keep the other
    const bool rhythmBeside = tab->isTabStaff() && !tab->stemless() && !tab->stemThrough();

    const Articulation* prev = nullptr;
    for (Articulation* a : _articulations) {
        switch (a->anchor()) {
        case ArticulationAnchor::CHORD:
            // a direction chosen for the mark decides the side the anchor leaves open
            if (a->direction() != Direction::AUTO) {
                a->setUp(a->direction() == Direction::UP);
            } else if (!rhythmBeside && m && m->hasVoices(a->staffIdx(), tick(), actualTicks())) {
                // With voices sounding together the mark goes to the stem's side, which keeps the
                // marks of the two apart.
                a->setUp(_up);
            } else if (a->isMarcato() || a->isOrnament()) {
                // a trill, turn or mordent of a single voice stands over it
                a->setUp(true);
            } else if (isGrace() && _up && !a->layoutCloseToNote() && downLine() <= 5) {
                a->setUp(true);
            } else {
                // The usual side is at the heads, away from the stem.
                a->setUp(!_up);
            }
            break;
        case ArticulationAnchor::TOP_CHORD:
        case ArticulationAnchor::TOP_STAFF:
            a->setUp(true);
            break;
        default:
            a->setUp(false);
            break;
        }
        // The rest get just their side here; layoutArticulations2() reads it and places them
        // outside the close ones.
        if (!a->layoutCloseToNote()) {
            continue;
        }
        a->layout();
        double x = centerX();
        double y;
        if (a->up()) {
            if (_up && _stem) {
                // stemLen() is negative for an up stem, so adding it to the lowest note leads up
                // to the stem's end, and half a beam more clears the beam.
                y = downPos() + _stem->stemLen() - beamHalf;
                const int k = int(std::nearbyint((y - 0.5 * D) / D));
                // Inside the staff the mark is centred in a space: with D and S at 1 and y at 1.3,
                // k is 1 and y becomes 0.5. Above the top line there is nothing to avoid and a
                // plain space is kept.
                y = k >= 0 ? k * D - 0.5 * S : y - S;
                if (a->isStaccato() && _articulations.size() == 1) {
                    // A lone staccato at the stem's end is centred on the stem rather than on the
                    // head.
                    x = downNote()->bboxRightPos() - 0.5 * _stem->width();
                }
            } else {
                const int l = upLine();
                y = l > 0 ? (((l + 1) & ~1) - 3) * D * 0.5 : (l * D - 2.0 * S) * 0.5;
            }
            if (prev && prev->up()) {
                y -= S;
            }
            // Up to here y is the mark's centre. An up mark is placed by its lower edge, which is
            // why layoutArticulations2() finds its top at y() - height().
            y += 0.5 * a->height();
        } else {
            if (!_up && _stem) {
                y = upPos() + _stem->stemLen() + beamHalf;
                const int k = int(std::nearbyint((y + 0.5 * D) / D));
                y = k < tab->lines() ? k * D + 0.5 * S : y + S;
                if (a->isStaccato() && _articulations.size() == 1) {
                    x = 0.5 * _stem->width();
                }
            } else {
                const int l = downLine();
                y = l < 2 * tab->lines() - 2 ? ((l & ~1) + 3) * D * 0.5 : (l * D + 2.0 * S) * 0.5;
            }
            if (prev && !prev->up()) {
                y += S;
            }
            y -= 0.5 * a->height();
        }
        a->setPos(x, y);
        prev = a;
    }
}

// The other marks outside the close ones, first against the chord, then
// against the staff; their boxes go into the segment shape and the skyline.
void Chord::layoutArticulations2()
{
    for (Chord* g : _graceNotes) {
        g->layoutArticulations2();
    }
    if (_articulations.empty()) {
        return;
    }
    const double sp = spatium();
    const double x = centerX();
    const double dist = styleP(Sid::propertyDistance);
    const double stemDist = styleP(Sid::propertyDistanceStem);
    const double headDist = styleP(Sid::propertyDistanceHead);

    // chordTop and chordBot are the limits reached so far; each visible mark pushes them outwards
    // for the marks after it in the list. The close marks must have been placed by
    // layoutArticulations() before.
    double chordTop = upPos();
    double chordBot = downPos();
    double staffTop = -stemDist;
    double staffBot = (staff() ? staff()->height() : 0.0) + stemDist;
    if (_stem) {
        double tip = _stem->y() + y() + _stem->stemLen();
        if (beam()) {
            const double bw = spaces(score(), Sid::beamWidth) * sp;
            // The stem ends within the beam, so the beam's width is added to get past it.
            tip += _up ? -bw : bw;
        }
        if (_up) {
            chordTop = tip;
        } else {
            chordBot = tip;
        }
    }
    // Half a space is kept at the stem's end and the style's head distance at the heads.
    if (_up) {
        chordTop -= 0.5 * sp;
        chordBot += headDist;
    } else {
        chordTop -= headDist;
        chordBot += 0.5 * sp;
    }

    for (Articulation* a : _articulations) {
        const ArticulationAnchor aa = a->anchor();
        if (aa != ArticulationAnchor::CHORD && aa != ArticulationAnchor::TOP_CHORD
            && aa != ArticulationAnchor::BOTTOM_CHORD) {
            continue;
        }
        if (a->up()) {
            if (!a->layoutCloseToNote()) {
                a->layout();
                a->setPos(x, chordTop);
                a->doAutoplace();
            }
            // Close marks pass here too: they are not moved, but the outer ones must start beyond
            // them. Hidden marks take no room.
            if (a->visible()) {
                chordTop = a->y() - a->height() - 0.5 * sp;
            }
        } else {
            if (!a->layoutCloseToNote()) {
                a->layout();
                a->setPos(x, chordBot);
                a->doAutoplace();
            }
            if (a->visible()) {
                chordBot = a->y() + a->height() + 0.5 * sp;
            }
        }
    }

    // Marks tied to the staff start outside both the staff and what was stacked on the chord,
    // whichever reaches farther.
    staffTop = std::min(staffTop, chordTop - dist - 0.5 * sp);
    staffBot = std::max(staffBot, chordBot + dist + 0.5 * sp);
    for (Articulation* a : _articulations) {
        const ArticulationAnchor aa = a->anchor();
        if (aa != ArticulationAnchor::TOP_STAFF && aa != ArticulationAnchor::BOTTOM_STAFF) {
            continue;
        }
        a->layout();
        if (a->up()) {
            a->setPos(x, staffTop);
            if (a->visible()) {
                staffTop -= dist;
            }
        } else {
            a->setPos(x, staffBot);
            if (a->visible()) {
                staffBot += dist;
            }
        }
        a->doAutoplace();
    }

    Segment* seg = segment();
    Measure* m = measure();
    if (!seg || !m) {
        return;
    }
    const System* sys = m->system();
    SysStaff* ss = sys ? sys->staff(vStaffIdx()) : nullptr;
    const bool continuous = score()->layoutMode() == LayoutMode::LINE;
    for (const Articulation* a : _articulations) {
        if (a->flag(ElementFlag::INVISIBLE) || a->flag(ElementFlag::NO_AUTOPLACE)) {
            continue;
        }
        QRectF r = a->bbox().translated(a->pos() + pos());
        // In continuous view the marks do not enter the segment's shape, so they have no part in
        // it there, but they still go into the skyline.
        if (!continuous) {
            seg->staffShape(staffIdx()).add(r);
        }
        // The segment's shape takes the box relative to the segment, the skyline relative to the
        // system, so the order of these two steps matters.
        r.translate(seg->pos() + m->pos());
        if (ss) {
            ss->skyline().add(r);
        }
    }
}

// Moves the outer marks clear of a slur that starts or ends at the chord.
void Chord::layoutArticulations3(Slur* slur)
{
    // A slur may be split over systems: its start chord looks at the first piece, its end chord at
    // the last. For a chord in between ss stays null and nothing moves.
    SlurSegment* ss = nullptr;
    if (this == slur->startCR()) {
        ss = slur->frontSegment();
    } else if (this == slur->endCR()) {
        ss = slur->backSegment();
    }
    Segment* seg = segment();
    Measure* m = measure();
    if (!ss || !seg || !m) {
        return;
    }
    const System* sys = m->system();
    SysStaff* sstaff = sys ? sys->staff(vStaffIdx()) : nullptr;
    const bool slurPlaced = slur->visible() && !slur->flag(ElementFlag::NO_AUTOPLACE);
    // the fingerings first: the marks then keep clear of them too
    Shape sShape = ss->shape().translated(ss->pos());
    if (slurPlaced) {
        sShape.add(moveFingeringsClearOfSlur(ss, slur->up()));
    }
    for (Articulation* a : _articulations) {
        if (a->layoutCloseToNote() || !a->autoplace() || !slurPlaced) {
            continue;
        }
        // Brought into the system's coordinates, like the slur's shape, or the two could not be
        // compared.
        Shape aShape = a->shape().translated(a->pos() + pos() + seg->pos() + m->pos());
        if (!aShape.intersects(sShape)) {
            continue;
        }
        double d = spaces(score(), Sid::articulationMinDistance) * spatium();
        if (slur->up()) {
            // Moves by the depth of the overlap plus the minimum distance. The clamp keeps a
            // negative result from eating into that distance.
            d += std::max(aShape.minVerticalDistance(sShape), 0.0);
            a->move(QPointF(0.0, -d));
            aShape.translateY(-d);
        } else {
            d += std::max(sShape.minVerticalDistance(aShape), 0.0);
            a->move(QPointF(0.0, d));
            aShape.translateY(d);
        }
        if (sstaff && a->visible() && !a->flag(ElementFlag::NO_AUTOPLACE)) {
            sstaff->skyline().add(aShape);
        }
    }
}

// The fingerings on the slur's side, laid out against the chord before the
// slur was, move out past the slur's end together, keeping their stack;
// their shape where they stand.
Shape Chord::moveFingeringsClearOfSlur(const SlurSegment* ss, bool up)
{
    Segment* seg = segment();
    Measure* m = measure();
    std::vector<Fingering*> fingerings;
    Shape fShape;
    // the same, wider by the distance kept: a slur passing a corner counts
    Shape wide;
    const double md = styleP(Sid::fingeringMinDistance);
    for (Note* n : _notes) {
        for (Element* e : n->el()) {
            if (e->type() != ElementType::FINGERING) {
                continue;
            }
            auto* f = static_cast<Fingering*>(e);
            // Just fingerings placed against the chord, on the slur's side and with something to
            // draw, are moved; those at the heads stay.
            if (f->layoutType() != ElementType::CHORD || !f->autoplace() || f->placeAbove() != up
                || f->bbox().isEmpty()) {
                continue;
            }
            fingerings.push_back(f);
            const QRectF r = f->bbox().translated(f->pos() + n->pos() + pos() + seg->pos() + m->pos());
            fShape.add(r);
            wide.add(r.adjusted(-md, 0.0, md, 0.0));
        }
    }
    if (fingerings.empty()) {
        return fShape;
    }
    const Shape sShape = ss->shape().translated(ss->pos());
    const double d = up ? wide.minVerticalDistance(sShape) : sShape.minVerticalDistance(wide);
    // d is positive where the two overlap and negative for a gap. A gap of the minimum distance or
    // more needs no move.
    if (d <= -md) {
        return fShape;
    }
    // With a minimum of 0.5 and a gap of 0.2, d is -0.2 and the fingerings above move up by 0.3.
    // One shift for the whole group keeps their stack together.
    const double dy = up ? -(d + md) : d + md;
    fShape.translateY(dy);
    const System* sys = m->system();
    SysStaff* sstaff = sys ? sys->staff(vStaffIdx()) : nullptr;
    for (Fingering* f : fingerings) {
        f->move(QPointF(0.0, dy));
        if (sstaff && f->addToSkyline()) {
            const QPointF p = f->pos() + f->parent()->pos() + pos() + seg->pos() + m->pos();
            sstaff->skyline().add(f->bbox().translated(p));
        }
    }
    // The segment's shape was built with the fingerings in their old place, so it is made again.
    seg->createShape(vStaffIdx());
    return fShape;
}

// ---------------------------------------------------------------------------
// tablature
// ---------------------------------------------------------------------------

namespace {

// How far after-grace chords stand from a chord of duration type t, in
// units of its right room plus the minimum note distance.
double afterGraceFactor(TDuration::DurationType t)
{
    switch (t) {
    case TDuration::DurationType::V_LONG:
    case TDuration::DurationType::V_BREVE:
    case TDuration::DurationType::V_WHOLE:
        return 3.8;
    case TDuration::DurationType::V_HALF:
        return 3.6;
    case TDuration::DurationType::V_QUARTER:
        return 2.1;
    case TDuration::DurationType::V_EIGHTH:
        return 1.4;
    case TDuration::DurationType::V_16TH:
        return 1.2;
    default:
        return 1.0;
    }
}

}  // namespace

// Fret marks centred on the stem line at 0.75 spaces, ledger lines for
// strings beyond the staff, stems beside or through the staff, and the
// duration symbol above it.
void Chord::layoutTablature()
{
    const double sp = spatium();
    const double dotNoteDistance = styleP(Sid::dotNoteDistance);
    const double minNoteDistance = styleP(Sid::minNoteDistance);
    const double minTieLength = styleP(Sid::MinTieLength);
    const double gm = score()->styleD(Sid::graceNoteMag);
    const StaffType* tab = staffType();
    const double lineDist = tab->lineDistance().val() * sp;
    const double stemX = 0.75 * sp;

    // As in layoutPitched(), the grace chords go first because their room is read below.
    for (Chord* g : _graceNotes) {
        g->layoutTablature();
    }
    deleteLedgerLines();
    Note* top = upNote();

    double headWidth = symWidth(SymId::noteheadBlack);
    double minY = 1000.0;
    int ledger = 0;
    double llY = 0.0;
    double tieSpace = 0.0;
    for (Note* note : _notes) {
        note->layout();
        const double fretWidth = note->bbox().width();
        headWidth = std::max(headWidth, fretWidth);
        // A fixed note keeps to its line; others go by their string, in the order the staff type
        // shows the strings.
        const double y = note->fixed() ? note->line() * lineDist * 0.5
                                       : tab->physStringToYOffset(note->string()) * sp;
        note->setPos(stemX - 0.5 * fretWidth, y);
        minY = std::min(minY, y);
        // The note that needs the most ledger lines decides their number and where the first one
        // stands.
        const int n = tab->numOfTabLedgerLines(note->string());
        if (n > ledger) {
            ledger = n;
            llY = y;
        }
        if (const Tie* tie = note->tieBack()) {
            const Note* sn = tie->startNote();
            const double w = sn ? sn->width() : 0.0;
            tieSpace = std::max(tieSpace, tieRoom(this, note, minTieLength, -0.125 * w, 0.35 * w, 0.125, fretWidth));
        }
    }

    // a note that shares its string with a lower one (an artificial harmonic
    // over the note the string stops) stands right of it
    double shared = 0.0;
    for (Note* note : _notes) {
        for (const Note* under : _notes) {
            // Runs after the loop above because it reads the lower note's final place and width.
            // Notes without a string are left out, or they would count as sharing one.
            if (under != note && note->string() >= 0 && under->string() == note->string() && under->pitch() < note->pitch()
                && !note->fixed() && !under->fixed()) {
                note->setPos(under->ipos().x() + under->bbox().width() + 0.25 * sp, note->ipos().y());
                shared = std::max(shared, note->ipos().x() + note->bbox().width());
            }
        }
    }

    for (int i = 0; i < ledger; ++i) {
        LedgerLine* l = new LedgerLine(score());
        l->setParent(this);
        l->setTrack(track());
        l->setVisible(visible());
        l->setLen(headWidth);
        l->setPos(stemX - 0.5 * headWidth, llY);
        l->setNext(_ledgerLines);
        _ledgerLines = l;
        l->layout();
        // The lines share one line distance: with two of them the second stands half a line
        // distance below the first.
        llY += lineDist / ledger;
    }

    double lll = std::max(stemX - 0.5 * headWidth, tieSpace);
    double rrr = std::max({ stemX + 0.5 * headWidth, shared, 0.0 });
    Segment* seg = segment();
    if (seg) {
        seg->setDotPosX(staffIdx(), headWidth);
    }

    const TDuration dt = actualDurationType();
    if (!drawsTabStem()) {
        if (_stem) {
            score()->undo(new RemoveElement(_stem));
        }
        if (_hook) {
            score()->undo(new RemoveElement(_hook));
        }
        if (beamPointer()) {
            // The beam goes along with the stem it would hang on.
            score()->undo(new RemoveElement(beamPointer()));
        }
    } else {
        if (!_stem) {
            Stem* s = new Stem(score());
            s->setParent(this);
            score()->undo(new AddElement(s));
        }
        _stem->setPos(tab->chordStemPos(this) * sp);
        if (_hook) {
            if (beam()) {
                score()->undoRemoveElement(_hook);
            } else {
                _hook->layout();
                rrr = std::max(rrr, _hook->width() + stemX);
                const QPointF p = _stem->hookPos();
                const QRectF& b = _hook->bbox();
                // The flag's box is lined up with the stem's end: its top edge for an up stem, its
                // bottom edge for a down stem.
                _hook->setPos(p.x() - _stem->width(), _up ? p.y() - b.top() : p.y() - b.bottom());
            }
        }
    }

    const int dots = actualDots();
    // Duration symbols belong to the first voice. Grace chords get one only if their beam mode was
    // set by hand.
    if (!tab->genDurations() || track() % 4 != 0 || (isGrace() && beamMode() == Beam::Mode::AUTO) || _noStem) {
        deleteTabDur(this);
    } else {
        // a symbol for each new value; a repeated value by the staff type's rule
        const ChordRest* prev = prevChordRest(this, false);
        bool need = true;
        bool repeat = false;
        // A value counts as repeated if type, dots and tuplet match and the one before is no rest.
        // A change in any of these, or a beam mode set by hand, brings a new symbol whatever the
        // repeat rule says.
        if (prev && beamMode() == Beam::Mode::AUTO && prev->actualDurationType().type() == dt.type()
            && prev->actualDots() == dots && prev->tuplet() == tuplet() && prev->type() != ElementType::REST) {
            switch (tab->symRepeat()) {
            case TablatureSymbolRepeat::ALWAYS:
                repeat = true;
                break;
            case TablatureSymbolRepeat::SYSTEM:
            case TablatureSymbolRepeat::MEASURE:
                need = prev->measure() != measure();
                repeat = need;
                break;
            case TablatureSymbolRepeat::NEVER:
                need = false;
                break;
            }
        }
        if (!need) {
            deleteTabDur(this);
        } else {
            TabDurationSymbol* td = tabDur();
            if (td) {
                td->setDuration(dt.type(), dots, tab);
            } else {
                td = new TabDurationSymbol(score(), tab, dt.type(), dots);
                setTabDur(td);
            }
            td->setParent(this);
            td->setTrack(track());
            td->setRepeat(repeat);
            td->layout();
            // Marks above the top line have a negative y and lift the symbol by the same amount.
            if (minY < 0.0) {
                td->move(QPointF(0.0, minY));
                td->bbox().translate(0.0, minY);
            }
        }
    }

    if (_arpeggio) {
        const double h0 = top->headHeight();
        _arpeggio->layout();
        lll += _arpeggio->width() + 0.5 * sp;
        const double y = top->y() - 0.5 * h0;
        const Note* bottom = downNote();
        // Spans from the top of the highest mark to the lowest one, measured after the notes were
        // placed above.
        _arpeggio->setHeight(bottom->y() + bottom->headHeight() - y);
        _arpeggio->setPos(-lll, y);
    }

    if (_endsGlissando && rtick().isNotZero()) {
        lll += (spaces(score(), Sid::MinTieLength) + 0.5) * sp;
    }

    if (_hook && beam()) {
        score()->undoRemoveElement(_hook);
    }

    if (dots) {
        double x;
        if (tab->stemThrough()) {
            x = dotPosX() + dotNoteDistance + (dots - 1) * spaces(score(), Sid::dotDotDistance) * sp;
        } else {
            x = (_hook && !beam()) ? _hook->width() + dotNoteDistance : 0.75 * sp;
            if (seg) {
                // With stems beside the staff the dots follow the flag, or the stem if there is
                // none, so the position stored earlier from the head width is replaced.
                seg->setDotPosX(staffIdx(), x);
            }
        }
        rrr = std::max(rrr, x + symWidth(SymId::augmentationDot));
    }

    _leftSpace = lll;
    _rightSpace = rrr;

    const std::vector<Chord*> before = graceNotesBefore();
    if (!before.empty()) {
        double x = -(_leftSpace + minNoteDistance);
        for (auto i = before.rbegin(); i != before.rend(); ++i) {
            Chord* g = *i;
            x -= g->_rightSpace;
            g->setPos(x, 0.0);
            x -= g->_leftSpace + minNoteDistance * gm;
        }
        if (-x > _leftSpace) {
            _leftSpace = -x;
        }
    }
    const std::vector<Chord*> after = graceNotesAfter();
    if (!after.empty()) {
        // A quarter with right room 8 and a minimum distance of 2 puts the start at 10 * 2.1 = 21.
        // Unlike on a pitched staff these grace notes get their place right here.
        double x = (minNoteDistance + _rightSpace) * afterGraceFactor(dt.type());
        bool first = true;
        for (Chord* g : after) {
            x += g->_leftSpace * (first ? 1.3 : 1.0);
            first = false;
            g->setPos(x, 0.0);
            x += g->_rightSpace + minNoteDistance * gm;
        }
        if (x > _rightSpace) {
            _rightSpace = x;
        }
    }

    for (Element* e : el()) {
        e->layout();
        if (e->type() == ElementType::CHORD_LINE) {
            const QRectF b = e->bbox().translated(e->pos());
            _leftSpace = std::max(_leftSpace, -b.left());
            _rightSpace = std::max(_rightSpace, b.right());
        }
    }

    for (Note* n : _notes) {
        n->layout2();
    }

    QRectF box;
    // The chord's box is the union of its parts in its own coordinates, taken last, when nothing
    // moves any more. The duration symbol is added separately.
    processSiblings([&box](Element* e) { box |= e->bbox().translated(e->pos()); });
    if (const TabDurationSymbol* td = tabDur()) {
        box |= td->bbox().translated(td->pos());
    }
    setbbox(box);
}

}  // namespace Cv
