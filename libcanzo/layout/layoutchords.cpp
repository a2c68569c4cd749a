// The chords of one staff in one segment, laid out together. The notes of
// each stem side are walked from the stem's start: a note a second from its
// neighbour goes to the other side of the stem. When up-stem and down-stem
// voices collide, one side moves right (or unison heads are shared); then
// every head is placed, dots of adjacent notes turn away from each other and
// the accidentals are stacked left of the notes: same pitch classes an
// octave apart share a column, the rest are placed from the outside in,
// alternately top and bottom, each as close to the notes as its neighbours
// and their cut-outs allow.

#include "layout/layoutchords.h"

#include <algorithm>
#include <cmath>

#include "notes/accidental.h"
#include "notes/chord.h"
#include "notes/hook.h"
#include "notes/note.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "notes/stem.h"
#include "notes/stemslash.h"

namespace Cv {

namespace {

// lowest note first; ties in any order
void sortByLine(std::vector<Note*>& notes)
{
    // Line numbers grow downwards, so descending order puts the lowest note in front.
    // layoutChords1 relies on this when it reads front() as the bottom note and back() as the top
    // one.
    std::sort(notes.begin(), notes.end(), [](const Note* a, const Note* b) { return a->line() > b->line(); });
}

double spatiumStyle(const Score* s, Sid id)
{
    // The value comes back as a plain number of spatium units; the caller multiplies it by sp.
    return s->styleV(id).value<Spatium>().val();
}

NoteHead::Type headTypeOf(const Note* n)
{
    // An automatic head is resolved through its chord's duration, so that it can be compared with
    // a head whose type was set by hand.
    return n->headType() == NoteHead::Type::HEAD_AUTO ? n->chord()->durationType().headType() : n->headType();
}

bool nudged(const Chord* c)
{
    return c->offset().x() != 0.0 || c->offset().y() != 0.0;
}

// Dot directions of the note at index i among notes (bottom first) when a
// neighbour is a second or a unison away; may turn the neighbour above too.
Direction resolveDotPosition(const std::vector<Note*>& notes, int i)
{
    // The list runs bottom first, so i + 1 is the note above and i - 1 the one below. A neighbour
    // that is missing, invisible or has its dots hidden counts as 1000 lines away and so never
    // influences the result.
    Note* note = notes[size_t(i)];
    const int line = note->line();
    auto shown = [](const Note* n) { return n->visible() && !n->dotsHidden(); };
    Note* above = i + 1 < int(notes.size()) && shown(notes[size_t(i) + 1]) ? notes[size_t(i) + 1] : nullptr;
    Note* below = i > 0 && shown(notes[size_t(i) - 1]) ? notes[size_t(i) - 1] : nullptr;
    const int intervalAbove = above ? line - above->line() : 1000;
    const int intervalBelow = below ? below->line() - line : 1000;
    const bool unisonDotted = intervalAbove == 0 && above->chord()->dots();

    if ((line & 1) == 0) {
        if (intervalAbove == 1 && intervalBelow != 1) {
            return Direction::DOWN;
        }
        if (intervalBelow == 1 && intervalAbove != 1) {
            return Direction::UP;
        }
        if (unisonDotted && (above->voice() & 1) == (note->voice() & 1)) {
            // layoutChords3 walks from the top note down, so the note above already has its dot
            // direction; this overwrites it and splits the pair, one dot up and one down.
            above->setDotY(Direction::UP);
            return Direction::DOWN;
        }
        return Direction::AUTO;
    }
    // In a space a unison is decided by voice parity: the voice with an even index takes the upper
    // dot, and when both voices are odd this note's dot goes down.
    if (unisonDotted) {
        if ((note->voice() & 1) == 0) {
            return Direction::UP;
        }
        if ((above->voice() & 1) == 0) {
            above->setDotY(Direction::UP);
            return Direction::AUTO;
        }
        return Direction::DOWN;
    }
    return Direction::AUTO;
}

}  // namespace

// The range excludes endTrack. layoutChords1 uses this alone for tablature staves and for segments
// without notes, and otherwise as its last step, once heads, dots and accidentals have their
// places.
void layoutStaffElements(Segment* s, int startTrack, int endTrack)
{
    for (int track = startTrack; track < endTrack; ++track) {
        if (Element* e = s->element(track)) {
            e->layout();
        }
    }
}

// ---------------------------------------------------------------------------
// the stem sides of a staff in a segment
// ---------------------------------------------------------------------------

double Score::layoutChords2(std::vector<Note*>& notes, bool up)
{
    // Expects the notes bottom first. Sets each note's mirror flag and returns the furthest right
    // edge among the heads on the normal side, which layoutChords1 takes as the width of that stem
    // side; an empty list gives 0.
    const int count = int(notes.size());
    if (count == 0) {
        return 0.0;
    }
    const int start = up ? 0 : count - 1;
    const int end = up ? count : -1;
    const int inc = up ? 1 : -1;

    // No previous note yet: the far line and the false visibility both keep the first note from
    // counting as a conflict.
    int prevLine = 1000;
    bool prevVisible = false;
    const Chord* firstChord = notes[size_t(start)]->chord();
    // "left" tells on which side of the stem the current head stands; the normal side is left for
    // an up stem and right for a down stem.
    bool left = firstChord->up();
    int prevMove = firstChord->staffMove();
    double maxWidth = 0.0;

    for (int i = start; i != end; i += inc) {
        Note* note = notes[size_t(i)];
        Chord* chord = note->chord();
        const int line = note->line();
        const int move = chord->staffMove();
        // A difference below 2 covers unisons and seconds. Notes moved to different staves cannot
        // touch, and an invisible head does not push its neighbour across the stem.
        const bool conflict = std::abs(prevLine - line) < 2 && prevMove == move && note->visible() && prevVisible;
        if (conflict || chord->up() != left) {
            left = !left;
        }
        const bool computed = chord->up() != left;
        // Clears what an earlier layout left behind. layoutChords1 hides dots again for shared
        // heads and adds its shift to the chord's x, so without the reset to 0 the shift would
        // grow with each layout.
        note->setHidden(false);
        note->setDotsHidden(false);
        chord->setPos(0.0, chord->ipos().y());

        // The user's choice is an absolute side, while mirror is relative to the stem: LEFT is the
        // normal side of an up stem but the mirrored side of a down stem. The choice does not
        // change "left", so the following notes alternate as if it had not been made.
        switch (note->userMirror()) {
        case Canzo::DirectionH::AUTO:
            note->setMirror(computed);
            break;
        case Canzo::DirectionH::LEFT:
            note->setMirror(!chord->up());
            break;
        case Canzo::DirectionH::RIGHT:
            note->setMirror(chord->up());
            break;
        }
        if (!note->mirror()) {
            maxWidth = std::max(maxWidth, note->bboxRightPos());
        }
        prevVisible = note->visible();
        prevMove = move;
        prevLine = line;
    }
    return maxWidth;
}

// Works in a fixed order: collect the notes per stem side, mirror heads and measure widths, choose
// a shift for one side, apply it to the chords, then let layoutChords3 place heads and accidentals
// from the shifted chord positions. An unknown staff is left alone.
void Score::layoutChords1(Segment* segment, int staffIdx)
{
    const Staff* st = staff(staffIdx);
    if (!st) {
        return;
    }
    const int startTrack = staffIdx * VOICES;
    const int endTrack = startTrack + VOICES;
    const Fraction tick = segment->tick();
    if (st->isTabStaff(tick)) {
        layoutStaffElements(segment, startTrack, endTrack);
        return;
    }

    // What the chords of one stem direction have in common: dots and mag are maxima, hooks and
    // grace are true if one chord has them. A side without notes keeps mag 0 and thus starts with
    // width 0.
    struct Side {
        int voices = 0;
        std::vector<Note*> notes;
        int dots = 0;
        double mag = 0.0;
        bool hooks = false;
        bool grace = false;
    };
    Side upSide;
    Side downSide;
    bool crossBeamFound = false;

    for (int track = startTrack; track < endTrack; ++track) {
        Element* e = segment->element(track);
        if (!e || e->type() != ElementType::CHORD) {
            continue;
        }
        Chord* chord = static_cast<Chord*>(e);
        if (chord->beam() && chord->beam()->cross()) {
            crossBeamFound = true;
        }
        bool graceBefore = false;
        for (Chord* gc : chord->graceNotes()) {
            if (gc->isGraceBefore()) {
                graceBefore = true;
            }
            // Each grace chord is laid out on its own and takes no part in the collision of the
            // main voices. The null segment keeps its dots from changing the dot position of the
            // main chords.
            layoutChords2(gc->notes(), gc->up());
            if (!gc->notes().empty()) {
                layoutChords3(gc->notes(), st, nullptr);
            }
        }
        // a chord read without notes has no heads to place
        if (chord->notes().empty()) {
            continue;
        }
        Side& side = chord->up() ? upSide : downSide;
        ++side.voices;
        side.notes.insert(side.notes.end(), chord->notes().begin(), chord->notes().end());
        side.dots = std::max(side.dots, chord->dots());
        side.mag = std::max(side.mag, chord->mag());
        side.hooks = side.hooks || chord->hook();
        side.grace = side.grace || graceBefore;
    }
    if (upSide.voices + downSide.voices == 0) {
        layoutStaffElements(segment, startTrack, endTrack);
        return;
    }

    const double sp = st->spatium(tick);
    const double staffMag = st->mag(tick);
    const double nominalWidth = noteHeadWidth() * staffMag;
    double maxUpWidth = nominalWidth * upSide.mag;
    double maxDownWidth = nominalWidth * downSide.mag;

    // Sorting is needed only when several voices were appended one after another; a single chord's
    // notes are taken to be bottom first already.
    if (upSide.voices > 1) {
        sortByLine(upSide.notes);
    }
    if (upSide.voices) {
        maxUpWidth = std::max(maxUpWidth, layoutChords2(upSide.notes, true));
    }
    if (downSide.voices > 1) {
        sortByLine(downSide.notes);
    }
    if (downSide.voices) {
        maxDownWidth = std::max(maxDownWidth, layoutChords2(downSide.notes, false));
    }

    // centre heads wider or narrower than the nominal head
    const double threshold = 0.01 * sp;
    double centerUp = 0.0;
    double oversizeUp = 0.0;
    double centerAdjustDown = 0.0;
    double centerDown = 0.0;
    double centerAdjustUp = 0.0;
    {
        // d is the excess over the nominal head, d2 the excess that the side's own size does not
        // explain. With a nominal width of 10, both mags 1 and heads 14 wide, d and d2 are 4:
        // centerUp becomes -2 + 4 = 2, maxUpWidth 12 and oversizeUp 4. Small heads of width 7 at
        // mag 0.7 give d = -3, d2 = 0 and centerUp 1.5.
        const double d = maxUpWidth - nominalWidth;
        const double d2 = maxUpWidth - nominalWidth * (upSide.mag / staffMag);
        if (d > threshold) {
            centerUp = -0.5 * d;
            maxUpWidth += centerUp;
            if (d2 > threshold) {
                centerUp += d2;
                oversizeUp = d2;
            }
        } else if (-d > threshold) {
            centerUp = 0.5 * -d;
            if (d2 > threshold) {
                centerUp += d2;
                oversizeUp = d2;
            }
            centerAdjustDown = centerUp;
        }
    }
    {
        // Down-stem heads start at x 0, so a wide head moves left by half its excess: width 14
        // against 10 gives centerDown -2 and a right edge at 12, which is what maxDownWidth then
        // holds. A narrow head moves right by half of what it lacks, and an up side shifted past
        // it has to follow by centerAdjustUp.
        const double d = maxDownWidth - nominalWidth;
        if (d > threshold) {
            centerDown = -0.5 * d;
            maxDownWidth = nominalWidth - centerDown;
        } else if (-d > threshold) {
            centerDown = 0.5 * -d;
            centerAdjustUp = centerDown;
        }
    }

    double upOffset = 0.0;
    double downOffset = 0.0;
    double dotAdjust = 0.0;
    double dotThreshold = 0.0;
    // 2 stands for "no collision": the branches below act on 1 (a second apart) and on smaller
    // values.
    int separation = 2;
    int downDots = downSide.dots;

    if (upSide.voices && downSide.voices) {
        Note* bottomUpNote = upSide.notes.front();
        Note* topDownNote = downSide.notes.back();
        const Chord* upChord = bottomUpNote->chord();
        const Chord* downChord = topDownNote->chord();
        separation = topDownNote->line() - bottomUpNote->line();
        // Chords shown on different staves, or joined by a cross-staff beam, are not pushed apart.
        if (upChord->staffMove() != downChord->staffMove() || crossBeamFound) {
            separation = 2;
        }

        if (separation == 1) {
            // the down-stem voice a second below: stems aligned
            if (downChord->stem() && upChord->stem()) {
                // The up stem ends at the right edge of its heads and the down stem starts at the
                // left edge of its own. Taking off one stem width puts them on the same spot: with
                // width 12 and stem 1 the shift is 11, and both stems cover 11 to 12.
                downOffset = maxUpWidth - downChord->stem()->lineWidth();
            } else {
                downOffset = maxUpWidth + 0.1 * sp;
            }
        } else if (separation < 1) {
            std::vector<Note*> overlap;
            for (Note* n : upSide.notes) {
                if (n->line() < topDownNote->line() - 1) {
                    break;
                }
                overlap.push_back(n);
            }
            for (auto i = downSide.notes.rbegin(); i != downSide.notes.rend(); ++i) {
                if ((*i)->line() > bottomUpNote->line() + 1) {
                    break;
                }
                overlap.push_back(*i);
            }
            // After sorting, notes of the two sides on the same line stand next to each other,
            // which the comparison with the previous note below depends on.
            sortByLine(overlap);

            bool shareHeads = true;
            bool matchPending = false;
            bool conflictUnison = false;
            bool conflictSecondUpHigher = false;
            bool conflictSecondDownHigher = false;
            int lastLine = 1000;
            // Never empty: with a separation below 1, the bottom up-stem note and the top
            // down-stem note both pass the tests above.
            Note* p = overlap.front();
            for (Note* n : overlap) {
                // When voices cross, a mirrored head rules out sharing and is skipped as a
                // partner, so p and lastLine still refer to the last unmirrored note.
                if (n->mirror() && separation != 0) {
                    shareHeads = false;
                    continue;
                }
                const Chord* nc = n->chord();
                const Chord* pc = p->chord();
                const int d = lastLine - n->line();
                if (d == 0) {
                    conflictUnison = true;
                    matchPending = false;
                    const NoteHead::Type nHead = headTypeOf(n);
                    const NoteHead::Type pHead = headTypeOf(p);
                    // Different head groups, spellings or chord sizes, or a mirrored head, can
                    // never be drawn as one head.
                    if (n->headGroup() != p->headGroup() || n->tpc() != p->tpc() || n->mirror() || p->mirror()
                        || nc->isSmall() != pc->isSmall()) {
                        shareHeads = false;
                    } else {
                        const bool differ = nc->dots() != pc->dots() || !nc->stem() || !pc->stem() || nHead != pHead
                                            || n->small() || p->small();
                        // Where a head type was set by hand so that both heads look the same,
                        // differing dots, stems or small heads no longer prevent sharing. A pair
                        // of which just one note is visible may share as well.
                        const bool autoOrDiffer = (n->headType() == NoteHead::Type::HEAD_AUTO
                                                   && p->headType() == NoteHead::Type::HEAD_AUTO)
                                                  || nHead != pHead;
                        if (differ && autoOrDiffer && n->visible() == p->visible()) {
                            shareHeads = false;
                        }
                    }
                } else if (d == 1) {
                    if (separation != 0) {
                        if (nc->up()) {
                            conflictSecondUpHigher = true;
                        } else {
                            conflictSecondDownHigher = true;
                        }
                        shareHeads = false;
                    }
                } else {
                    if (matchPending) {
                        shareHeads = false;
                    }
                    matchPending = true;
                }
                p = n;
                lastLine = n->line();
            }
            if (matchPending) {
                shareHeads = false;
            }

            if (shareHeads) {
                // Runs after layoutChords2 has cleared the hidden flags and before layoutChords3
                // reads them. The list is taken in pairs from the top, and one note of a pair
                // gives up its dots so that they are not drawn twice.
                for (int i = int(overlap.size()) - 1; i >= 1; i -= 2) {
                    Note* previous = overlap[size_t(i) - 1];
                    Note* n = overlap[size_t(i)];
                    // If a chord was moved by the user or the dot counts differ, both notes keep
                    // their dots.
                    if (nudged(previous->chord()) || nudged(n->chord())
                        || previous->chord()->dots() != n->chord()->dots()) {
                        continue;
                    }
                    const bool oddVoice = previous->voice() & 1;
                    if ((previous->line() & 1) == 0) {
                        (oddVoice ? previous : n)->setDotsHidden(true);
                    } else {
                        (oddVoice ? n : previous)->setDotsHidden(true);
                    }
                }
            } else if (conflictUnison && separation == 0 && (!downSide.grace || upSide.grace)) {
                // In a plain unison the down side moves right. If only the down side has grace
                // notes before it, the next branch moves the up side instead, and the down side
                // stays beside its grace notes.
                downOffset = maxUpWidth + 0.3 * sp;
            } else if (conflictUnison) {
                upOffset = maxDownWidth + 0.3 * sp;
            } else if (conflictSecondUpHigher) {
                upOffset = maxDownWidth + 0.2 * sp;
            } else if (downSide.hooks && !upSide.hooks && !(upSide.dots && !downSide.dots)) {
                // A flag on a down stem reaches to the right, into the place of the other voice's
                // heads, so the flagged side goes to the right. An up side that alone has dots
                // prevents this, as its dots would then lie in between.
                downOffset = maxUpWidth + 0.3 * sp;
            } else if (conflictSecondDownHigher) {
                if (downSide.dots && !upSide.dots) {
                    downOffset = maxUpWidth + 0.3 * sp;
                } else {
                    // The heads are a second apart and may overlap a little sideways. With a down
                    // width of 12 and sp 10 the up side moves by 10; a flag on the down side adds
                    // 3 and turns the overlap into a gap of 1.
                    upOffset = maxDownWidth - 0.2 * sp;
                    if (downSide.hooks) {
                        upOffset += 0.3 * sp;
                    }
                }
            } else {
                // no direct conflict: the stems only have to clear the heads
                double clearLeft = 0.0;
                double clearRight = 0.0;
                if (downChord->stem()) {
                    clearLeft = downChord->stem()->lineWidth() + 0.3 * sp;
                }
                if (upChord->stem()) {
                    // The up stem has to pass the right edge of the down heads. With widths 14
                    // down and 12 up, stem 1 and sp 10 this is 1 + 2 + 3 = 6: the up stem then
                    // starts at 6 + 12 - 1 = 17, 3 beyond the down heads.
                    clearRight = upChord->stem()->lineWidth() + std::max(maxDownWidth - maxUpWidth, 0.0) + 0.3 * sp;
                } else {
                    downDots = 0;
                }
                upOffset = std::max(clearLeft, clearRight);
                if (downSide.hooks) {
                    upOffset = std::max(upOffset, maxDownWidth + 0.1 * sp);
                    dotThreshold = maxUpWidth - 0.3 * sp;
                }
                // Up heads are shifted anyway, so narrow down heads go back to their uncentred
                // place, and the correction of the up side that belonged to the centring goes with
                // it.
                if (centerDown > 0.0) {
                    centerDown = 0.0;
                    centerAdjustUp = 0.0;
                    dotThreshold = (upOffset - maxDownWidth) + maxUpWidth - 0.3 * sp;
                }
            }
        }

        // room for the dots of the side that has them
        if ((upSide.dots > 0) != (downDots > 0)) {
            // With dots on both sides no extra room is needed, as the segment keeps one dot
            // position right of the heads of both. For a single dotted side the room is the dot,
            // its distance from the note and one dot distance for each further dot, scaled by that
            // side's mag.
            const int n = upSide.dots ? upSide.dots : downDots;
            const double m = upSide.dots ? upSide.mag : downSide.mag;
            dotAdjust = (segment->symWidth(SymId::augmentationDot) + styleP(Sid::dotNoteDistance)
                         + (n > 1 ? (n - 1) * styleP(Sid::dotDotDistance) : 0.0)) * m;
            // dotThreshold is room that the shift already provides; the clamp at 0 keeps it from
            // pulling the sides closer together.
            dotAdjust = std::max(dotAdjust - dotThreshold, 0.0);
        }
        if (separation == 1) {
            dotAdjust += 0.1 * sp;
        }
    }

    for (int track = startTrack; track < endTrack; ++track) {
        Element* e = segment->element(track);
        if (!e || e->type() != ElementType::CHORD) {
            continue;
        }
        Chord* chord = static_cast<Chord*>(e);
        double dx;
        // An offset of 0 means that this side stays and is merely centred. The room for dots is
        // added when the side that moves has no dots and the other one does, since the moved heads
        // would otherwise cover them.
        if (chord->up()) {
            if (upOffset != 0.0) {
                dx = upOffset + centerAdjustUp + oversizeUp;
                if (downDots && !upSide.dots) {
                    dx += dotAdjust;
                }
            } else {
                dx = centerUp;
            }
        } else {
            if (downOffset != 0.0) {
                dx = downOffset + centerAdjustDown;
                if (upSide.dots && !downDots) {
                    dx += dotAdjust;
                }
            } else {
                dx = centerDown;
            }
        }
        chord->setPos(chord->ipos().x() + dx, chord->ipos().y());
    }

    std::vector<Note*> notes;
    if (upSide.voices) {
        notes = upSide.notes;
    }
    if (downSide.voices) {
        notes.insert(notes.end(), downSide.notes.begin(), downSide.notes.end());
    }
    if (upSide.voices + downSide.voices > 1) {
        // The down-stem notes were appended behind the up-stem ones; layoutChords3 needs a single
        // bottom-first order to find neighbours and to collect the accidentals from the top.
        sortByLine(notes);
    }
    if (!notes.empty()) {
        layoutChords3(notes, st, segment);
    }
    layoutStaffElements(segment, startTrack, endTrack);
}

// ---------------------------------------------------------------------------
// heads, dots and accidentals
// ---------------------------------------------------------------------------

bool resolveAccidentalConflict(const AcEl& left, const AcEl& right, double& lx, double pd, double sp)
{
    // Returns whether the two accidentals are close enough in height to matter. If so, lx, the
    // limit for the right edge of "left", is lowered where needed and never raised; "right" must
    // have its final x already.
    const bool leftIsUpper = left.line < right.line;
    const AcEl& upper = leftIsUpper ? left : right;
    const AcEl& lower = leftIsUpper ? right : left;

    // Negative when the two boxes overlap in height. Seven lines are an octave, from where on the
    // pair is not treated as a conflict.
    const double gap = lower.top - upper.bottom;
    if (gap >= pd || lower.line - upper.line >= 7) {
        return false;
    }
    const double allowableOverlap = std::max(upper.notchBelow, lower.notchAbove) - pd;
    const double interlockShift = std::min(std::max(right.notchLeft, left.notchRight), left.width) - 1.41 * pd;

    if (-gap > 0.1 * sp) {
        // one tucked into the other's cut-out would stand in its box and
        // read as touching it: side by side
        lx = std::min(lx, right.x - pd);
    } else if (std::abs(gap) <= 0.33 * sp && -gap <= allowableOverlap) {
        // The boxes just about meet here. Cut-outs on both facing sides let one stand almost under
        // the other; otherwise a lower left accidental may still slide in by interlockShift, and
        // an upper left one stays beside.
        if (std::min(upper.notchBelow, lower.notchAbove) > 0.0) {
            lx = std::min(lx, right.x + std::min(left.width, right.width) - pd);
        } else if (!leftIsUpper) {
            lx = std::min(lx, right.x + interlockShift);
        } else {
            lx = std::min(lx, right.x - pd);
        }
    } else if (leftIsUpper) {
        lx = std::min(lx, right.x - pd);
    } else if (-gap <= allowableOverlap) {
        lx = std::min(lx, right.x + interlockShift);
    } else {
        const double s = std::min(left.notchRight, right.notchLeft) - 1.41 * pd;
        if (-gap <= upper.notchBelow + lower.notchAbove - pd && s > 0.0) {
            lx = std::min(lx, right.x + s);
        } else {
            lx = std::min(lx, right.x - pd);
        }
    }
    return true;
}

// Starts from the left edge of the columns already placed and moves the limit further left for
// ledger lines, heads left of the stem and the given neighbours. Stores the result in me->x and
// returns the left and right edge. Neighbours have to be placed before they are passed in.
std::pair<double, double> placeAccidental(AcEl* me, const AcEl* above, const AcEl* below, double colOffset,
                                          const std::vector<Note*>& leftNotes, double pnd, double pd, double sp)
{
    const Accidental* acc = me->note->accidental();
    const double mag = acc->mag();
    pnd *= mag;
    pd *= mag;

    const Chord* chord = me->note->chord();
    const Score* score = chord->score();
    const Staff* st = chord->staff();
    const Fraction tick = chord->tick();
    const int lines = st ? st->lines(tick) : 5;
    const double ld = (st ? st->lineDistance(tick) : 1.0) * sp;

    double lx = colOffset;
    const bool ledgerAbove = chord->upNote()->line() <= -2;
    const bool ledgerBelow = chord->downNote()->line() >= lines * 2;
    double ledgerReach = 0.0;
    double ledgerClearance = 0.0;
    // The first ledger line lies one line distance outside the staff. An accidental near it in
    // height must clear the part that sticks out left of the head, hence the negative reach.
    if ((ledgerAbove && me->top + ld <= pnd) || (ledgerBelow && ld * lines - me->bottom <= pnd)) {
        ledgerReach = -spatiumStyle(score, Sid::ledgerLineLength) * sp;
        ledgerClearance = spatiumStyle(score, Sid::ledgerLineWidth) * 0.5 * sp;
        lx = std::min(lx, ledgerReach);
    }

    for (const Note* ln : leftNotes) {
        const int lnLine = ln->line();
        const double lnTop = (lnLine - 1) * 0.5 * sp;
        const double lnBottom = lnTop + sp;
        if (me->top - lnBottom <= pnd && lnTop - me->bottom <= pnd) {
            double ledgerShift = 0.0;
            if (lnLine < -1 || lnLine >= lines * 2) {
                const int refLine = lnLine < 0 ? leftNotes.front()->line() : leftNotes.back()->line();
                const double ledgerY = (refLine / 2) * sp;
                if ((me->line < 0 && ledgerY - me->bottom < ledgerClearance)
                    || (me->line > 0 && me->top - ledgerY < ledgerClearance)) {
                    ledgerShift = ledgerReach;
                }
            }
            const double headX = ln->x() + ln->chord()->x() + ledgerShift;
            // The head reaches no further than the cut-out at the accidental's upper right, so the
            // accidental may move right by the width of that cut-out.
            if (lnBottom - me->top <= me->notchAbove - pnd) {
                lx = std::min(lx, headX + me->notchRight);
            } else {
                lx = std::min(lx, headX);
            }
        } else if (lnTop > me->bottom) {
            // The remaining heads lie lower still, as leftNotes was filled from the top.
            break;
        }
    }

    bool conflict = false;
    if (above) {
        conflict = resolveAccidentalConflict(*me, *above, lx, pd, sp);
    }
    if (below) {
        // The call stands before "|| conflict" so that the lower neighbour can also lower lx when
        // the upper one already conflicted.
        conflict = resolveAccidentalConflict(*me, *below, lx, pd, sp) || conflict;
    }
    // A conflict has already put its distance into lx. Otherwise the first column keeps the note
    // distance and later columns the accidental distance. With lx 0, gap 2, width 8 and a box
    // starting at 0, x is -10 and the returned edges are -10 and -2.
    const double gap = conflict ? 0.0 : (colOffset != 0.0 ? pd : pnd);
    const double x = lx - gap - acc->width() - acc->bbox().x();
    me->x = x;
    return { x, x + me->width };
}

// Needs the notes bottom first and the chords already shifted. One walk from the top note down
// places heads and dots and collects the visible accidentals; their x is then worked out relative
// to the leftmost normal head and finally converted to each note's own position.
void Score::layoutChords3(std::vector<Note*>& notes, const Staff* staff, Segment* segment)
{
    const int nNotes = int(notes.size());
    if (nNotes == 0) {
        return;
    }
    const Chord* firstChord = notes.front()->chord();
    const Segment* fs = firstChord->segment();
    const Fraction tick = fs ? fs->tick() : firstChord->tick();
    const double sp = staff->spatium(tick);
    const double step = sp * staff->lineDistance(tick) * 0.5;
    const int stepOffset = staff->staffType(tick)->stepOffset();
    const double pd = styleP(Sid::accidentalDistance);
    const double pnd = styleP(Sid::accidentalNoteDistance);

    std::vector<AcEl> aclist;
    // Bottom accidental of each pitch class as an index into aclist, -1 for none. From there
    // nextInColumn leads upwards.
    int columnBottom[7] = { -1, -1, -1, -1, -1, -1, -1 };
    std::vector<Note*> leftNotes;
    double lx = 10000.0;
    double upDotPosX = 0.0;
    double downDotPosX = 0.0;

    for (int i = nNotes - 1; i >= 0; --i) {
        Note* note = notes[size_t(i)];
        Chord* chord = note->chord();
        const bool up = chord->up();

        if (Accidental* ac = note->accidental(); ac && !note->fixed()) {
            ac->layout();
            // A hidden accidental is placed at once and stays out of the list, so it takes no room
            // from the others.
            if (!ac->visible()) {
                ac->setPos(ac->bbox().x() - ac->width(), 0.0);
            } else {
                AcEl e;
                e.note = note;
                e.line = note->line();
                e.top = e.line * 0.5 * sp + ac->bbox().top();
                e.bottom = e.line * 0.5 * sp + ac->bbox().bottom();
                e.width = ac->width();
                const SymId sym = ac->symbol();
                const QRectF box = ac->symBbox(sym);
                const QPointF ne = ac->symCutOutNE(sym);
                const QPointF sw = ac->symCutOutSW(sym);
                if (!ne.isNull()) {
                    e.notchAbove = ne.y() - box.top();
                    e.notchRight = box.right() - ne.x();
                }
                if (!sw.isNull()) {
                    e.notchBelow = box.bottom() - sw.y();
                    e.notchLeft = sw.x() - box.left();
                }
                // Adding 700, a multiple of 7, keeps notes above the staff from giving a negative
                // index: lines -3 and 4, an octave apart, both give 4.
                const int pitchClass = (e.line + 700) % 7;
                e.nextInColumn = columnBottom[pitchClass];
                columnBottom[pitchClass] = int(aclist.size());
                aclist.push_back(e);
            }
        }

        if (chord->stemSlash()) {
            chord->stemSlash()->layout();
        }
        Stem* stem = chord->stem();
        double overlap = 0.0;
        if (stem) {
            // Heads on both sides of a stem overlap by its thickness. Whole notes have no stem, so
            // the style's stem width stands in for it.
            overlap = stem->lineWidth();
        } else if (chord->durationType().headType() == NoteHead::Type::HEAD_WHOLE) {
            overlap = styleP(Sid::stemWidth) * chord->mag();
        }

        double x;
        if (note->mirror()) {
            // With head width 12 and stem 1, a mirrored down-stem head starts at -11 and ends at
            // 1, covering the stem at 0 to 1; a mirrored up-stem head starts where the stem does.
            x = up ? chord->stemPosX() - overlap : overlap - note->headBodyWidth();
        } else {
            x = up ? chord->stemPosX() - note->headBodyWidth() : 0.0;
        }

        const double ny = (note->line() + stepOffset) * step;
        if (note->ipos().y() != ny) {
            note->setPos(note->ipos().x(), ny);
        }
        // the stem starts at the head's anchor, on the side its mirror gives
        if (stem) {
            stem->layout();
            if (Hook* h = chord->hook()) {
                h->setPos(h->ipos().x(), stem->hookPos().y());
            }
        }
        note->setPos(x, note->ipos().y());

        const double sx = x + chord->x();
        // Heads left of a down stem do not move the reference lx; placeAccidental checks them one
        // by one, so accidentals at other heights can stay close to the notes.
        if (note->mirror() && !up && sx < 0.0) {
            leftNotes.push_back(note);
        } else if (sx < lx) {
            lx = sx;
        }

        Direction dotPosition = note->userDotPosition();
        if (chord->dots()) {
            const double xx = x + note->headBodyWidth() + chord->x();
            double& dotX = up ? upDotPosX : downDotPosX;
            dotX = std::max(dotX, xx);
            if (dotPosition == Direction::AUTO && nNotes > 1 && note->visible() && !note->dotsHidden()) {
                dotPosition = resolveDotPosition(notes, i);
            }
        }
        note->setDotY(dotPosition);
    }

    // Without a single normal head lx would still hold its start value, so the stem position takes
    // its place.
    if (int(leftNotes.size()) == nNotes) {
        lx = notes.front()->chord()->stemPosX();
    }
    if (segment) {
        segment->setDotPosX(staff->idx(), std::max(upDotPosX, downDotPosX));
    }
    const int nAcc = int(aclist.size());
    if (nAcc == 0) {
        return;
    }

    double colOffset = 0.0;
    std::vector<int> remaining;
    // aclist runs from top to bottom, so this is the full span; below an octave no two accidentals
    // can share a pitch class on different lines.
    if (nAcc >= 2 && aclist[size_t(nAcc) - 1].line - aclist[0].line >= 7) {
        int columnTop[7] = { -1, -1, -1, -1, -1, -1, -1 };
        for (int pc = 0; pc < 7; ++pc) {
            int j = columnBottom[pc];
            while (j != -1 && aclist[size_t(j)].nextInColumn != -1) {
                j = aclist[size_t(j)].nextInColumn;
            }
            columnTop[pc] = j;
        }

        // columns of octave matches, in zig-zag order from the outside in
        std::vector<int> columnOrder;
        std::vector<int> unmatched;
        auto classify = [&](int i) {
            const int pc = (aclist[size_t(i)].line + 700) % 7;
            // Different top and bottom lines mean an octave match. Two accidentals of one class on
            // the same line do not count as one and are handled singly.
            if (aclist[size_t(columnTop[pc])].line != aclist[size_t(columnBottom[pc])].line) {
                if (std::find(columnOrder.begin(), columnOrder.end(), pc) == columnOrder.end()) {
                    columnOrder.push_back(pc);
                }
            } else {
                unmatched.push_back(i);
            }
        };
        // Five accidentals are visited in the order 0, 4, 1, 3, 2. All must be classified before
        // the next step relinks columns, since classify reads columnBottom.
        for (int i = 0, n = nAcc - 1; i <= n; ++i, --n) {
            classify(i);
            if (i == n) {
                break;
            }
            classify(n);
        }

        // an unmatched accidental joins the first column with room for it
        for (int u : unmatched) {
            AcEl& ue = aclist[size_t(u)];
            const double myPd = pd * ue.note->accidental()->mag();
            bool placed = false;
            for (int pc : columnOrder) {
                int above = -1;
                int below = -1;
                // Walks upwards to the gap the accidental would fill, between "below" and "above".
                // If both leave enough distance it is linked in there, and later candidates are
                // checked against it too.
                for (int j = columnBottom[pc]; j != -1; j = aclist[size_t(j)].nextInColumn) {
                    if (aclist[size_t(j)].line < ue.line) {
                        above = j;
                        break;
                    }
                    below = j;
                }
                const bool conflict = (above != -1 && ue.top - aclist[size_t(above)].bottom < myPd)
                                      || (below != -1 && aclist[size_t(below)].top - ue.bottom < myPd);
                if (!conflict) {
                    ue.nextInColumn = above;
                    if (below != -1) {
                        aclist[size_t(below)].nextInColumn = u;
                    } else {
                        columnBottom[pc] = u;
                    }
                    placed = true;
                    break;
                }
            }
            if (!placed) {
                remaining.push_back(u);
            }
        }
        // The zig-zag order is undone because the last stage expects top to bottom and alternates
        // by itself.
        std::sort(remaining.begin(), remaining.end());

        const bool alignLeft = styleB(Sid::alignAccidentalsLeft);
        for (int pc : columnOrder) {
            double minX = 0.0;
            double minRight = 0.0;
            const AcEl* below = nullptr;
            for (int j = columnBottom[pc]; j != -1; j = aclist[size_t(j)].nextInColumn) {
                // Going upwards, the neighbour above has no place yet, so only the one below is
                // passed. The extreme edges found here align the column in the second pass.
                const auto edges = placeAccidental(&aclist[size_t(j)], nullptr, below, colOffset, leftNotes, pnd, pd, sp);
                minX = std::min(minX, edges.first);
                minRight = std::min(minRight, edges.second);
                below = &aclist[size_t(j)];
            }
            for (int j = columnBottom[pc]; j != -1; j = aclist[size_t(j)].nextInColumn) {
                AcEl& e = aclist[size_t(j)];
                // Of two accidentals on the same line, the one reached first keeps its own x;
                // aligning both would put them on top of each other.
                if (e.nextInColumn != -1 && aclist[size_t(e.nextInColumn)].line == e.line) {
                    continue;
                }
                // With widths 8 and 6 and right edges at -2, left alignment puts both at -10,
                // right alignment at -10 and -8.
                e.x = alignLeft ? minX : minRight - e.width;
            }
            colOffset = minX;
        }
    } else {
        for (int i = 0; i < nAcc; ++i) {
            remaining.push_back(i);
        }
    }

    // the rest from the outside in: top, bottom, next from the top, next from the bottom ...
    const int m = int(remaining.size());
    if (m > 0) {
        // The pointers into aclist stay valid, as nothing is added to it any more.
        AcEl* first = &aclist[size_t(remaining[0])];
        placeAccidental(first, nullptr, nullptr, colOffset, leftNotes, pnd, pd, sp);
        if (m > 1) {
            AcEl* last = &aclist[size_t(remaining[size_t(m) - 1])];
            placeAccidental(last, first, nullptr, colOffset, leftNotes, pnd, pd, sp);
            AcEl* upper = first;
            AcEl* lower = last;
            for (int i = 1, j = m - 2; i <= j; ++i, --j) {
                AcEl* a = &aclist[size_t(remaining[size_t(i)])];
                // Each accidental goes between the nearest placed ones. Of five, 1 is checked
                // against 0 and 4, then 3 against 1 and 4, and 2 against 1 and 3.
                placeAccidental(a, upper, lower, colOffset, leftNotes, pnd, pd, sp);
                if (i == j) {
                    break;
                }
                AcEl* b = &aclist[size_t(remaining[size_t(j)])];
                placeAccidental(b, a, lower, colOffset, leftNotes, pnd, pd, sp);
                upper = a;
                lower = b;
            }
        }
    }

    for (const AcEl& e : aclist) {
        const Note* note = e.note;
        // An accidental's position is relative to its note, so the x of note and chord is taken
        // off again; this needs the final head positions set above.
        note->accidental()->setPos(e.x + lx - (note->x() + note->chord()->x()), 0.0);
    }
}

}  // namespace Cv
