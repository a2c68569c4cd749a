#ifndef CV_IMPORTLIMITS_H
#define CV_IMPORTLIMITS_H

#include <cstdint>

#include <QString>

#include "core/fraction.h"

namespace Cv {

class Measure;
class Score;

// What a file of another format may ask of the layout. No score needs more
// measures or a longer time than these, and laying out a crafted file that
// asks for millions of them would take minutes and gigabytes: every reader
// refuses such a file with the reason before the layout, by the same rule.
class ImportLimits
{
public:
    static constexpr int maxMeasures = 10000;
    static constexpr int maxWholeNotes = 100000;

    // The reason to refuse a score of count measures; empty when within.
    static QString measures(int64_t count);
    // The reason to refuse music that lasts this long; empty when within.
    static QString length(const Fraction& wholeNotes);
    // The reason a measure could not be saved so that it opens again: longer
    // than a score file holds, or a time signature the score reader refuses;
    // number is the measure's, from 1.
    static QString fileForm(const Measure* m, int number);
    // The reason to refuse a measure number (from 1) lasting length under
    // the time signature sig: longer than a score file holds, or more beats
    // of the signature than a time signature holds; empty when within.
    static QString measureLength(const Fraction& length, const Fraction& sig, int number);
    // The reason a time signature of measure number (from 1) could not be
    // saved so that it opens again; empty when it can.
    static QString timeSignature(int64_t numerator, int64_t denominator, int number);
    // All of these, for the measures of a score read.
    static QString check(const Score* score);
    // A count a file gives as text, for a reader to bound: digits past what
    // a number holds ask for more than any count (the greatest number);
    // def for a text that is no number.
    static qint64 askedCount(const QString& text, qint64 def);
    // For a reader about to append measures up to tick: the reason to refuse
    // when the score would then hold too many, the new ones counted at the
    // time signature where the score ends.
    static QString appending(const Score* score, const Fraction& tick);
};

}  // namespace Cv

#endif
