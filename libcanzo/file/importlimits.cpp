/*
 * Turns the size limits for imported music into refusal texts, where an empty string means the
 * music is accepted. The small tests each take plain numbers, so a reader can call them before it
 * builds anything. check runs them over a finished score and appending predicts the measure count
 * of a score about to grow. The first reason found is returned, and nothing here changes the
 * score.
 */
#include "importlimits.h"

#include <algorithm>
#include <limits>

#include <QObject>

#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"

namespace Cv {

QString ImportLimits::measures(int64_t count)
{
    // The limit itself is allowed: 10000 measures pass, 10001 do not.
    if (count <= maxMeasures) {
        return QString();
    }
    return QObject::tr("more measures than the limit of %1").arg(maxMeasures);
}

QString ImportLimits::length(const Fraction& wholeNotes)
{
    if (wholeNotes <= Fraction(maxWholeNotes, 1)) {
        return QString();
    }
    return QObject::tr("music longer than the limit of %1 whole notes").arg(maxWholeNotes);
}

QString ImportLimits::fileForm(const Measure* m, int number)
{
    // Passing 0/1 as the signature skips the beat test in measureLength, so the refusal is worded
    // in whole notes.
    if (m->ticks() > Fraction(Measure::maxFileLength, 1)) {
        return measureLength(m->ticks(), Fraction(0, 1), number);
    }
    for (const Segment* s = m->first(SegmentType::TimeSig); s; s = s->next(SegmentType::TimeSig)) {
        for (const Element* e : s->elist()) {
            // The element list of a segment can hold null entries.
            if (!e || e->type() != ElementType::TIME_SIG) {
                continue;
            }
            const Fraction sig = static_cast<const TimeSig*>(e)->sig();
            const QString reason = timeSignature(sig.numerator(), sig.denominator(), number);
            if (!reason.isEmpty()) {
                return reason;
            }
        }
    }
    return QString();
}

namespace {

// A count as a whole number, or as a whole number and a fraction.
QString countText(const Fraction& f)
{
    // After reducing, 10/4 becomes 5/2, which prints as "2 1/2"; 8/4 prints as "2".
    const Fraction r = f.reduced();
    const int64_t whole = r.numerator64() / r.denominator64();
    const int64_t rest = r.numerator64() % r.denominator64();
    return rest ? QString("%1 %2/%3").arg(whole).arg(rest).arg(r.denominator64()) : QString::number(whole);
}

}  // namespace

QString ImportLimits::measureLength(const Fraction& length, const Fraction& sig, int number)
{
    // The length times the denominator is the number of beats: 5/8 under 4/4 is 5/8 * 4 = 5/2,
    // shown as "2 1/2". A signature with a zero or negative part has no beats to count, and only
    // the whole-note limit below applies.
    if (sig.numerator() > 0 && sig.denominator() > 0) {
        const Fraction beats = length * Fraction(sig.denominator(), 1);
        if (beats > Fraction(TimeSig::maxNumerator, 1)) {
            return QObject::tr("measure %1 lasts %2 beats of its time signature %3/%4, more than the limit of %5")
                   .arg(number).arg(countText(beats)).arg(sig.numerator()).arg(sig.denominator())
                   .arg(TimeSig::maxNumerator);
        }
    }
    if (length > Fraction(Measure::maxFileLength, 1)) {
        return QObject::tr("measure %1 lasts %2 whole notes, more than the limit of %3")
               .arg(number).arg(countText(length)).arg(Measure::maxFileLength);
    }
    return QString();
}

QString ImportLimits::timeSignature(int64_t numerator, int64_t denominator, int number)
{
    // The comparison with maxDenominator stands before the cast to int, so a 64-bit value above
    // the limit is refused before it could be cut down to a valid-looking one.
    if (numerator >= 1 && numerator <= TimeSig::maxNumerator && denominator <= TimeSig::maxDenominator
        && TimeSig::isDenominator(int(denominator))) {
        return QString();
    }
    return QObject::tr("measure %1 has a time signature of %2/%3, outside 1 to %4 beats of a whole note to a %5th")
           .arg(number).arg(numerator).arg(denominator).arg(TimeSig::maxNumerator).arg(TimeSig::maxDenominator);
}

QString ImportLimits::check(const Score* score)
{
    // The measures are counted first, so a score with too many is refused before each measure's
    // segments are walked.
    int64_t count = 0;
    for (const Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        ++count;
    }
    const QString reason = measures(count);
    if (!reason.isEmpty()) {
        return reason;
    }
    const QString tooLong = length(score->endTick());
    if (!tooLong.isEmpty()) {
        return tooLong;
    }
    int number = 0;
    for (const Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        const QString unreadable = fileForm(m, ++number);
        if (!unreadable.isEmpty()) {
            return unreadable;
        }
    }
    return QString();
}

qint64 ImportLimits::askedCount(const QString& text, qint64 def)
{
    bool number = false;
    const qint64 count = text.toLongLong(&number);
    if (number) {
        return count;
    }
    // toLongLong fails both for text that is no number and for one too large. Twenty nines are all
    // digits, so they give the greatest qint64, which measures then refuses; "abc" gives def.
    const QString digits = text.trimmed();
    const bool many =
        !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    return many ? std::numeric_limits<qint64>::max() : def;
}

QString ImportLimits::appending(const Score* score, const Fraction& tick)
{
    const Fraction end = score->endTick();
    if (tick < end) {
        return QString();
    }
    const Fraction ts = score->sigmap()->timesig(end.ticks()).timesig();
    // A signature of zero length would make the division below impossible, so no estimate is made.
    if (ts <= Fraction(0, 1)) {
        return QString();
    }
    // Whole measures between the end and tick, plus one for the measure starting at or containing
    // tick. With the end at 4/1, a 3/4 signature and tick at 25/4, the gap 9/4 divided by 3/4 is
    // 3, so 4 measures are added.
    const Fraction added = (tick - end) / ts;
    return measures(int64_t(score->measures()->size()) + added.numerator64() / added.denominator64() + 1);
}

}  // namespace Cv
