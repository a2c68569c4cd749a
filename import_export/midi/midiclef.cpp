/*
 * Chooses the clefs of an imported staff from the pitches already written into the score. Where
 * clef changes are allowed, searchClefChanges walks the segments that hold notes and runs a
 * dynamic programming search with two states, treble and bass. Each step adds a penalty for notes
 * far outside the clef and one for changing clef too soon, and records the clef it came from. The
 * best path is then traced backwards to place the clefs. If it has no change, one clef is chosen
 * from the average pitch.
 */
#include "midiclef.h"

#include <algorithm>

#include "notes/chord.h"
#include "instruments/instrumenttemplate.h"
#include "model/measure.h"
#include "meter.h"
#include "midiinstr.h"
#include "midioperationsdata.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "maps/timesigmap.h"

namespace Cv {
namespace MidiClef {

namespace {

// These values index the penalties and paths arrays and bound the loops over both clefs, so they
// have to stay 0 and 1.
const int TREBLE = 0;
const int BASS = 1;

enum class SegKind : char {
    NONE, CHORD, REST
};

// Whether any voice holds a chord, else whether any holds a rest, with the longest rest.
std::pair<SegKind, ReducedFraction> findChordRest(const Segment* seg, int strack)
{
    SegKind kind = SegKind::NONE;
    ReducedFraction restLen(0, 1);
    for (int voice = 0; voice < VOICES; ++voice) {
        const Element* e = seg->element(strack + voice);
        if (!e) {
            continue;
        }
        if (e->type() == ElementType::CHORD) {
            // A chord in one voice outweighs rests in the others, so the search can end here.
            return { SegKind::CHORD, ReducedFraction(0, 1) };
        }
        if (e->type() == ElementType::REST) {
            kind = SegKind::REST;
            restLen = std::max(restLen, ReducedFraction(static_cast<const Rest*>(e)->globalTicks()));
        }
    }
    return { kind, restLen };
}

const Chord* chordAt(const Segment* seg, int track)
{
    const Element* e = seg->element(track);
    return e && e->type() == ElementType::CHORD ? static_cast<const Chord*>(e) : nullptr;
}

bool searchClefChanges(Staff* staff)
{
    const int strack = staff->idx() * VOICES;
    MidiTie::TieStateMachine tieTracker;
    std::vector<Segment*> segments;
    // Each clef keeps two columns, used in turn by pos % 2; paths holds the full history needed
    // for the trace back.
    Penalties penalties = { { 0, 0 }, { 0, 0 } };
    Paths paths;
    int pos = 0;
    for (Segment* seg = staff->score()->firstSegment(SegmentType::ChordRest); seg;
         seg = seg->next1(SegmentType::ChordRest)) {
        const MinMaxPitch minMax = findMinMaxSegPitch(seg, strack);
        // Segments without notes on this staff get no position. findClefChangePenalty relies on
        // this when it counts positions backwards by chords.
        if (minMax.highest == -1) {
            continue;
        }
        // The tracker has to see this segment before the step below reads its state.
        tieTracker.addSeg(seg, strack);
        segments.push_back(seg);
        makeDynamicProgrammingStep(penalties, paths, pos, tieTracker.state(), minMax, seg, staff);
        ++pos;
    }
    if (pos == 0) {
        return false;
    }
    // After the loop pos is one past the last position: with 5 segments the last is 4, in column
    // 0. Equal penalties end in treble.
    const int last = (pos - 1) % 2;
    const int lastClef = penalties[BASS][last] < penalties[TREBLE][last] ? BASS : TREBLE;
    return createClefs(staff, paths, lastClef, segments);
}

}  // namespace

ClefType clefFromIndex(int index)
{
    return index == TREBLE ? ClefType::G : ClefType::F;
}

int clefMidPitch()
{
    return 60;
}

// The middle pitch itself counts as treble.
ClefType clefTypeFromAveragePitch(int averagePitch)
{
    return averagePitch < clefMidPitch() ? ClefType::F : ClefType::G;
}

// True when the template's staves use both clefs between them; createClefs chooses clefs by pitch
// only for such instruments.
bool hasGFclefs(const InstrumentTemplate* templ)
{
    bool hasG = false;
    bool hasF = false;
    for (int i = 0; i < templ->staffCount && i < InstrumentTemplate::MAX_STAVES; ++i) {
        const ClefType clef = templ->clefTypes[i].concertClef;
        hasG = hasG || clef == ClefType::G;
        hasF = hasF || clef == ClefType::F;
    }
    return hasG && hasF;
}

// Returns the sum and the count instead of a mean, so that the caller can weigh every note of the
// staff equally.
std::pair<int, int> findAverageSegPitch(const Segment* seg, int strack)
{
    int sum = 0;
    int count = 0;
    for (int voice = 0; voice < VOICES; ++voice) {
        if (const Chord* chord = chordAt(seg, strack + voice)) {
            for (const Note* note : chord->notes()) {
                sum += note->pitch();
                ++count;
            }
        }
    }
    return { sum, count };
}

// A highest of -1 tells the caller that no voice has a note here.
MinMaxPitch findMinMaxSegPitch(const Segment* seg, int strack)
{
    MinMaxPitch minMax;
    for (int voice = 0; voice < VOICES; ++voice) {
        if (const Chord* chord = chordAt(seg, strack + voice)) {
            for (const Note* note : chord->notes()) {
                minMax.lowest = std::min(minMax.lowest, note->pitch());
                minMax.highest = std::max(minMax.highest, note->pitch());
            }
        }
    }
    return minMax;
}

// Measured from middle pitch 60. In treble, 60 and above cost 0, 57 costs 1, 52 costs 10000 and 49
// costs 20000. In bass, 59 and below cost 0, 60 costs 1, 65 costs 10000 and 70 costs 20000.
int findPitchPenaltyForClef(int pitch, int clefIndex)
{
    const int mid = clefMidPitch();
    if (clefIndex == TREBLE) {
        if (pitch < mid - 10) {
            return 20000;
        }
        if (pitch < mid - 5) {
            return 10000;
        }
        return pitch < mid ? 1 : 0;
    }
    if (clefIndex == BASS) {
        if (pitch >= mid + 10) {
            return 20000;
        }
        if (pitch >= mid + 5) {
            return 10000;
        }
        return pitch >= mid ? 1 : 0;
    }
    return 0;
}

// The cost of leaving prevClefIndex at pos, added up from a look back and a look ahead. Five
// chords on either side cost nothing there, and a rest of one beat makes a change cheap. The
// entries of paths before pos must be filled.
int findClefChangePenalty(int pos, int prevClefIndex, const Paths& paths, const Segment* seg, const Staff* staff)
{
    if (pos == 0) {
        return 0;
    }
    const int strack = staff->idx() * VOICES;
    const ReducedFraction barFraction(staff->score()->sigmap()->timesig(seg->tick().ticks()).timesig());
    const ReducedFraction beatLen = Meter::beatLength(barFraction);
    int penalty = 0;

    // how long the previous clef has held
    int j = pos;
    ReducedFraction restSum(0, 1);
    bool done = false;
    for (const Segment* s = seg->prev1(SegmentType::ChordRest); s && !done; s = s->prev1(SegmentType::ChordRest)) {
        const auto chordRest = findChordRest(s, strack);
        if (chordRest.first == SegKind::CHORD) {
            --j;
            // Walking back, j is the position of the chord just met. The fifth chord back ends the
            // walk without a penalty, and this is tested before the start of the staff: at pos 5,
            // j = 0 costs nothing.
            if (j == pos - 5) {
                done = true;
            } else if (j == 0 || paths[prevClefIndex][size_t(j)] != prevClefIndex) {
                // The previous clef began at j. If that is the chord right before pos, it would
                // hold for a single chord, and 10001 outweighs a pitch penalty of 10000. The test
                // for j == 0 comes first because entry 0 of paths is not set.
                penalty += j == pos - 1 ? 10001 : 1000;
                done = true;
            } else {
                // Only an unbroken run of rests counts towards the beat.
                restSum = ReducedFraction(0, 1);
            }
        } else if (chordRest.first == SegKind::REST) {
            restSum += chordRest.second;
            if (restSum >= beatLen) {
                // A beat of rest directly before pos makes the change free on this side; with
                // chords in between it costs 2.
                penalty += j == pos ? 0 : 2;
                done = true;
            }
        }
    }
    if (!done) {
        penalty += 1000;
    }

    // how long the new clef will hold
    int chordCount = 0;
    restSum = ReducedFraction(0, 1);
    done = false;
    // Starts at seg itself, so its own chord is the first of the five.
    for (const Segment* s = seg; s && !done; s = s->next1(SegmentType::ChordRest)) {
        const auto chordRest = findChordRest(s, strack);
        if (chordRest.first == SegKind::CHORD) {
            if (++chordCount == 5) {
                done = true;
            } else {
                restSum = ReducedFraction(0, 1);
            }
        } else if (chordRest.first == SegKind::REST) {
            restSum += chordRest.second;
            if (restSum >= beatLen) {
                penalty += 2;
                done = true;
            }
        }
    }
    if (!done) {
        // The staff ended before five chords or a beat of rest: a change at the third chord from
        // the end costs 1000 here.
        penalty += 1000;
    }
    return penalty;
}

// Finds, for each clef at pos, the cheaper clef to come from. It needs the results of pos - 1, so
// positions must be processed in order from 0.
void makeDynamicProgrammingStep(Penalties& penalties, Paths& paths, int pos, MidiTie::TieStateMachine::State tieState,
                                const MinMaxPitch& minMaxPitch, const Segment* seg, const Staff* staff)
{
    for (std::vector<int>& path : paths) {
        path.resize(size_t(pos + 1));
    }
    // A note tied back from the previous segment rules out a change here, since the clef would
    // fall inside the tie. Staying stays possible, so best gets a value in any case.
    const bool isTied = tieState == MidiTie::TieStateMachine::State::TIED_BOTH
                        || tieState == MidiTie::TieStateMachine::State::TIED_BACK;
    int results[2] = { 0, 0 };
    int prevClefs[2] = { 0, 0 };
    for (int clef = TREBLE; clef <= BASS; ++clef) {
        // Treble is judged by the lowest note and bass by the highest, the ones that reach
        // furthest out of each clef's range.
        const int pitchPenalty = findPitchPenaltyForClef(clef == TREBLE ? minMaxPitch.lowest : minMaxPitch.highest,
                                                         clef);
        int best = INT_MAX;
        int bestPrev = 0;
        for (int prev = TREBLE; prev <= BASS; ++prev) {
            if (prev != clef && isTied) {
                continue;
            }
            int value = pitchPenalty;
            if (prev != clef) {
                value += findClefChangePenalty(pos, prev, paths, seg, staff);
            }
            if (pos > 0) {
                value += penalties[prev][(pos - 1) % 2];
            }
            // On equal cost the path that stays wins, whichever is tried first, so a clef changes
            // only where it lowers the penalty.
            if (prev == clef ? value <= best : value < best) {
                best = value;
                bestPrev = prev;
            }
        }
        results[clef] = best;
        prevClefs[clef] = bestPrev;
    }
    for (int clef = TREBLE; clef <= BASS; ++clef) {
        penalties[clef][pos % 2] = results[clef];
        if (pos > 0) {
            paths[clef][size_t(pos)] = prevClefs[clef];
        }
    }
}

bool createClefs(Staff* staff, const Paths& paths, int lastClef, const std::vector<Segment*>& segments)
{
    const int n = int(segments.size());
    if (n <= 1) {
        return false;
    }
    std::vector<std::pair<int, int> > changes;   // tick, clef; latest first
    int clef = lastClef;
    // An entry at pos names the clef at pos - 1. For treble, treble, bass, bass the walk starts
    // with bass, finds treble at pos 2, records a change to bass there and ends with treble as the
    // first clef.
    for (int pos = n - 1; pos >= 1; --pos) {
        const int prev = paths[clef][size_t(pos)];
        if (prev != clef) {
            changes.push_back({ segments[size_t(pos)]->tick().ticks(), clef });
        }
        clef = prev;
    }
    // The staff is still untouched here, so the caller can fall back to the clef of the average
    // pitch.
    if (changes.empty()) {
        return false;
    }
    createClef(clefFromIndex(clef), staff, 0, false);
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        createClef(clefFromIndex(it->second), staff, it->first, true);
    }
    return true;
}

void createClef(ClefType type, Staff* staff, int tick, bool isSmall)
{
    // The opening clef is the staff's default and not an element in a segment; isSmall has no
    // effect on it.
    if (tick == 0) {
        staff->setDefaultClefType(ClefTypeList(type, type));
        return;
    }
    Score* score = staff->score();
    const Fraction t = Fraction::fromTicks(tick);
    Measure* measure = score->tick2measure(t);
    if (!measure) {
        return;
    }
    Clef* clef = new Clef(score);
    clef->setClefType(type);
    clef->setTrack(staff->idx() * VOICES);
    clef->setGenerated(false);
    clef->setMag(staff->mag(t));
    clef->setSmall(isSmall);
    measure->getSegmentR(SegmentType::Clef, t - measure->tick())->add(clef);
}

void createMainClefFromAveragePitch(Staff* staff, int strack)
{
    int sum = 0;
    int count = 0;
    for (Segment* seg = staff->score()->firstSegment(SegmentType::ChordRest); seg;
         seg = seg->next1(SegmentType::ChordRest)) {
        const auto segPitch = findAverageSegPitch(seg, strack);
        sum += segPitch.first;
        count += segPitch.second;
    }
    // a staff without notes keeps the treble clef
    const int average = count > 0 ? int(double(sum) / count + 0.5) : clefMidPitch();
    createClef(clefTypeFromAveragePitch(average), staff, 0, false);
}

void createClefs(Staff* staff, int indexOfOperation, bool isDrumTrack)
{
    if (!staff) {
        return;
    }
    const InstrumentTemplate* templ = MidiInstr::chosenTemplate(indexOfOperation);
    bool isTrebleAndBass = true;
    if (!templ) {
        if (isDrumTrack) {
            createClef(ClefType::PERC, staff, 0, false);
            return;
        }
    } else {
        // An instrument without both clefs keeps the ones its template gave the staff.
        isTrebleAndBass = hasGFclefs(templ);
    }
    const MidiOperations::FileData* d = midiImportOperations.data();
    const bool changeClef = d ? d->trackOpers.changeClef.value(indexOfOperation)
                            : MidiOperations::Opers().changeClef.value(indexOfOperation);
    if (changeClef) {
        if (!isTrebleAndBass) {
            return;
        }
        if (searchClefChanges(staff)) {
            return;
        }
    }
    if (isTrebleAndBass) {
        createMainClefFromAveragePitch(staff, staff->idx() * VOICES);
    }
}

}  // namespace MidiClef
}  // namespace Cv
