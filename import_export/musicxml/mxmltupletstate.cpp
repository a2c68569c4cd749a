/*
 * Follows the tuplet of one voice note by note and reports, as flags, which tuplets end, start or
 * take in the note. The decisions rest on what earlier notes left in the state, so notes must
 * arrive in voice order. Note counts tell when a tuplet is full, while the summed duration gives
 * the time still missing when one ends early.
 */
#include "mxmltupletstate.h"

namespace Cv {

namespace {

bool isOneToOne(const Fraction& timeMod)
{
    return timeMod.numerator() == 1 && timeMod.denominator() == 1;
}

// A note counts as notes of one type: a dotted one as 3 of the next
// shorter type, a double dotted one as 7 of the type two steps shorter.
void countOf(const Fraction& unscaled, int& type, int& count)
{
    // Type numbers grow as notes get shorter, so a dotted quarter becomes 3 of type eighth.
    const TDuration d(unscaled);
    type = int(d.type());
    count = 1;
    if (d.dots() == 1) {
        type += 1;
        count = 3;
    } else if (d.dots() == 2) {
        type += 2;
        count = 7;
    }
}

}  // namespace

// Both counts are brought to the shorter of the two types before comparing. With 3 actual notes of
// normal type eighth, six sixteenths fill the tuplet: 3 doubles to 6. Without a valid normal type
// the raw counts are compared.
bool MxmlTupletState::isFilled(const TDuration normalType) const
{
    int a = actualNotes;
    int t = tupletType;
    int c = tupletCount;
    if (normalType.isValid()) {
        int nt = int(normalType.type());
        // counts are bounded by the shortest type, 1024th
        while (t < nt && c < (1 << 24)) {
            ++t;
            c *= 2;
        }
        while (nt < t && a < (1 << 24)) {
            ++nt;
            a *= 2;
        }
    }
    return c >= a;
}

void MxmlTupletState::addDurationToTuplet(const Fraction noteDuration, const Fraction timeMod)
{
    int type = 0;
    int count = 0;
    // Dividing by the modification restores the written value: 1/12 at 2/3 is 1/8, an eighth.
    countOf((noteDuration / timeMod).reduced(), type, count);
    if (duration <= Fraction(0, 1)) {
        // The first note fixes the ratio; later notes only add to the count and duration.
        actualNotes = timeMod.denominator();
        normalNotes = timeMod.numerator();
        tupletType = type;
        tupletCount = count;
    } else {
        // The sum is kept in the shortest type met so far: a quarter followed by an eighth becomes
        // 2 + 1 = 3 eighths.
        while (tupletType < type) {
            ++tupletType;
            tupletCount *= 2;
        }
        while (type < tupletType) {
            ++type;
            count *= 2;
        }
        tupletCount += count;
    }
    duration += noteDuration;
}

MxmlTupletFlags MxmlTupletState::determineTupletAction(const Fraction noteDuration, const Fraction timeMod,
                                                       const MxmlStartStop tupletStartStop, const TDuration normalType,
                                                       Fraction& missingPreviousDuration, Fraction& missingCurrentDuration)
{
    MxmlTupletFlags res = MxmlTupletFlag::NONE;
    if (timeMod.numerator() == timeMod.denominator() && inTuplet) {
        if (!isFilled(normalType)) {
            // This must precede reset(), which zeroes the duration it reads.
            missingPreviousDuration = missingTupletDuration(duration);
        }
        reset();
        res = MxmlTupletFlag::STOP_PREVIOUS;
    }
    bool add = false;
    if (!inTuplet) {
        if (tupletStartStop == MxmlStartStop::START) {
            implicit = false;
            inTuplet = true;
            res |= MxmlTupletFlag::START_NEW;
            add = !isOneToOne(timeMod);
        } else if (isOneToOne(timeMod)) {
            return res;
        } else {
            implicit = true;
            inTuplet = true;
            res |= MxmlTupletFlag::START_NEW;
            add = true;
        }
    } else {
        if (tupletStartStop == MxmlStartStop::START) {
            if (!isFilled(normalType)) {
                missingPreviousDuration = missingTupletDuration(duration);
            }
            reset();
            implicit = false;
            inTuplet = true;
            res = MxmlTupletFlag::STOP_PREVIOUS | MxmlTupletFlag::START_NEW;
        }
        add = !isOneToOne(timeMod);
    }
    if (add) {
        res |= MxmlTupletFlag::ADD_TUPLET;
        addDurationToTuplet(noteDuration, timeMod);
    }
    // A tuplet begun by a start mark stays open even when full, until a stop mark, a new start or
    // an unmodified note; an implicit one closes as soon as it is full.
    if (tupletStartStop == MxmlStartStop::STOP || (implicit && isFilled(normalType))) {
        if (timeMod.numerator() < timeMod.denominator() && !isFilled(normalType)) {
            missingCurrentDuration = missingTupletDuration(duration);
        }
    } else if (!isOneToOne(timeMod)) {
        return res;
    }
    reset();
    return res | MxmlTupletFlag::STOP_CURRENT;
}

// Fraction times fullDuration stays equal to the input throughout. Two triplet eighths, 1/6,
// become 1/3 of 1/2 and then 2/3 of 1/4.
void determineTupletFractionAndFullDuration(const Fraction duration, Fraction& fraction, Fraction& fullDuration)
{
    fraction = duration;
    fullDuration = Fraction(1, 1);
    // A zero numerator would keep the second loop running forever.
    if (fraction.numerator() <= 0 || fraction.denominator() <= 0) {
        return;
    }
    while (fraction.denominator() % 2 == 0) {
        fraction = (fraction * 2).reduced();
        fullDuration = (fullDuration / 2).reduced();
    }
    while (fraction.numerator() % 2 == 0) {
        fraction = (fraction / 2).reduced();
        fullDuration = (fullDuration * 2).reduced();
    }
    while (2 * int64_t(fraction.numerator()) <= fraction.denominator()) {
        fullDuration = (fullDuration / 2).reduced();
        fraction.setNumerator(fraction.numerator() * 2);
    }
    fullDuration.reduce();
    fraction.reduce();
    // A whole number of units, such as 3/8 split into 3 times 1/8, counts as complete: 1 of 3/8.
    if (fraction.denominator() == 1 && fraction.numerator() > 1) {
        fullDuration = (fullDuration * fraction).reduced();
        fraction = Fraction(1, 1);
    }
}

// For 1/6 this gives a third of 1/4, so 1/12.
Fraction missingTupletDuration(const Fraction duration)
{
    Fraction fraction;
    Fraction fullDuration;
    determineTupletFractionAndFullDuration(duration, fraction, fullDuration);
    return ((Fraction(1, 1) - fraction) * fullDuration).reduced();
}

}  // namespace Cv
