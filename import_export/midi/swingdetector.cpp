/*
 * Rewrites quarter beats played with swing as two even eighths. add expects chords and rests in
 * time order, gathers those that fill one quarter from a beat on, and hands a full beat to the
 * check for the chosen swing type. A matching beat goes to applySwing, which changes the score
 * itself. After a match or a mismatch the collection starts anew.
 */
#include "swingdetector.h"

#include <algorithm>

#include "core/canzo.h"
#include "notes/chordrest.h"
#include "notes/durationtype.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "notes/tuplet.h"

namespace Cv {
namespace Swing {

namespace {

bool isChord(const ChordRest* cr)
{
    return cr->type() == ElementType::CHORD;
}

bool isRest(const ChordRest* cr)
{
    return cr->type() == ElementType::REST;
}

}  // namespace

SwingDetector::SwingDetector(MidiOperations::Swing swingType)
    : _swingType(swingType)
{
}

void SwingDetector::add(ChordRest* cr)
{
    const ReducedFraction len(cr->globalTicks());
    if (_elements.empty()) {
        if (len >= _fullLen) {
            return;
        }
        const int tickInBar = (cr->tick() - cr->measure()->tick()).ticks();
        // A collection can only start on a quarter of the bar. Elements of a quarter or longer
        // were turned away above, as nothing could follow them within the beat.
        if (tickInBar % Canzo::division == 0) {
            append(cr);
        }
        return;
    }
    // An element that would overrun the quarter is dropped together with the collected ones and
    // not tried as a new start. Triplet lengths of 1/6 and 1/12 sum to exactly 1/4.
    if (_sumLen + len <= _fullLen) {
        append(cr);
        if (_sumLen != _fullLen) {
            return;
        }
        if (int(_swingType) == 1) {
            checkNormalSwing();
        } else if (int(_swingType) == 2) {
            checkShuffle();
        }
    }
    reset();
}

void SwingDetector::append(ChordRest* cr)
{
    if (!isChord(cr) && !isRest(cr)) {
        return;
    }
    _elements.push_back(cr);
    _sumLen += ReducedFraction(cr->globalTicks());
}

void SwingDetector::reset()
{
    _elements.clear();
    _sumLen = ReducedFraction(0, 1);
}

void SwingDetector::checkNormalSwing()
{
    if (_elements.size() == 2) {
        const ChordRest* first = _elements[0];
        const ChordRest* second = _elements[1];
        if (areAllTuplets() && (isChord(first) || isChord(second)) && first->ticks() == Fraction(1, 4)
            && second->ticks() == Fraction(1, 8)) {
            applySwing();
        }
    } else if (_elements.size() == 3) {
        // Tuplet membership needs no test here: three plain eighths would come to 3/8 and not fill
        // the quarter exactly.
        if (isChord(_elements[0]) && isRest(_elements[1]) && isChord(_elements[2])
            && std::all_of(_elements.begin(), _elements.end(),
                           [](const ChordRest* cr) { return cr->ticks() == Fraction(1, 8); })) {
            applySwing();
        }
    }
}

void SwingDetector::checkShuffle()
{
    if (_elements.size() != 2 || !areAllNonTuplets()) {
        return;
    }
    const ChordRest* first = _elements[0];
    const ChordRest* second = _elements[1];
    if (isChord(first) && (isChord(second) || isRest(second)) && first->ticks() == Fraction(3, 16)
        && second->ticks() == Fraction(1, 16)) {
        applySwing();
    }
}

void SwingDetector::applySwing()
{
    if (_elements.size() != 2 && _elements.size() != 3) {
        return;
    }
    std::vector<Tuplet*> tuplets;
    for (ChordRest* cr : _elements) {
        cr->setDurationType(TDuration(TDuration::DurationType::V_EIGHTH));
        cr->setTicks(Fraction(1, 8));
        if (Tuplet* tuplet = cr->tuplet()) {
            // Each tuplet is remembered once before the link to it is cut, because it is deleted
            // below if it ends up empty.
            if (std::find(tuplets.begin(), tuplets.end(), tuplet) == tuplets.end()) {
                tuplets.push_back(tuplet);
            }
            tuplet->remove(cr);
            cr->setTuplet(nullptr);
        }
    }
    // The second eighth belongs half a quarter after the first. Its tick and measure are read
    // before last leaves its segment. In the triplet case it moves from 1/6 to 1/8 after the beat,
    // in the dotted case from 3/16 to 1/8.
    const Fraction newTick = _elements.front()->segment()->tick() + Fraction::fromTicks(Canzo::division / 2);
    ChordRest* last = _elements.back();
    Measure* measure = last->measure();
    last->segment()->remove(last);
    measure->getSegmentR(SegmentType::ChordRest, newTick - measure->tick())->add(last);
    if (_elements.size() == 3) {
        // _elements keeps the deleted pointer until add calls reset, so nothing may use the middle
        // element in between.
        ChordRest* middle = _elements[1];
        middle->score()->removeElement(middle);
        delete middle;
    }
    // other chords or rests may still be in a tuplet met here
    for (Tuplet* tuplet : tuplets) {
        if (tuplet->elements().empty()) {
            delete tuplet;
        }
    }
    _swingApplied = true;
}

bool SwingDetector::areAllTuplets() const
{
    return std::all_of(_elements.begin(), _elements.end(), [](const ChordRest* cr) { return cr->tuplet(); });
}

bool SwingDetector::areAllNonTuplets() const
{
    return std::none_of(_elements.begin(), _elements.end(), [](const ChordRest* cr) { return cr->tuplet(); });
}

}  // namespace Swing
}  // namespace Cv
