/*
 * Converts between a length and its notated form, a duration type with dots, using one table
 * indexed by the type. Types run from longest to shortest, so a larger type number is a shorter
 * value; comparing, shifting and fitting rely on this. A length given as a fraction is fitted by
 * truncateToFraction, which lets setDotsToFitFraction try the dots on one type and steps to the
 * next shorter type until a value fits or the type turns invalid. Sums and differences go through
 * the same fitting, so they too end as a single notated value.
 */
#include "durationtype.h"

#include <QCoreApplication>

namespace Cv {

namespace {

struct DurationInfo {
    const char* name;      // file name
    const char* userName;
    int numerator;         // undotted length in whole notes
    int denominator;
    int ticks;             // undotted length in whole ticks
    int hooks;
    NoteHead::Type head;
    bool stem;
};

constexpr NoteHead::Type W = NoteHead::Type::HEAD_WHOLE;
constexpr NoteHead::Type H = NoteHead::Type::HEAD_HALF;
constexpr NoteHead::Type Q = NoteHead::Type::HEAD_QUARTER;
constexpr NoteHead::Type B = NoteHead::Type::HEAD_BREVIS;

// One row per DurationType in the enum's order, since the type's number is the index. A whole note
// has 1920 ticks, so values from the 256th down do not divide evenly and are rounded: 1920 / 256
// is 7.5 and is stored as 8.
const DurationInfo durationTable[] = {
    { "long",    QT_TRANSLATE_NOOP("QObject", "Longa"),   4, 1,    7680, 0, B, true },
    { "breve",   QT_TRANSLATE_NOOP("QObject", "Breve"),   2, 1,    3840, 0, B, false },
    { "whole",   QT_TRANSLATE_NOOP("QObject", "Whole"),   1, 1,    1920, 0, W, false },
    { "half",    QT_TRANSLATE_NOOP("QObject", "Half"),    1, 2,    960,  0, H, true },
    { "quarter", QT_TRANSLATE_NOOP("QObject", "Quarter"), 1, 4,    480,  0, Q, true },
    { "eighth",  QT_TRANSLATE_NOOP("QObject", "Eighth"),  1, 8,    240,  1, Q, true },
    { "16th",    QT_TRANSLATE_NOOP("QObject", "16th"),    1, 16,   120,  2, Q, true },
    { "32nd",    QT_TRANSLATE_NOOP("QObject", "32nd"),    1, 32,   60,   3, Q, true },
    { "64th",    QT_TRANSLATE_NOOP("QObject", "64th"),    1, 64,   30,   4, Q, true },
    { "128th",   QT_TRANSLATE_NOOP("QObject", "128th"),   1, 128,  15,   5, Q, true },
    { "256th",   QT_TRANSLATE_NOOP("QObject", "256th"),   1, 256,  8,    6, Q, true },
    { "512th",   QT_TRANSLATE_NOOP("QObject", "512th"),   1, 512,  4,    7, Q, true },
    { "1024th",  QT_TRANSLATE_NOOP("QObject", "1024th"),  1, 1024, 2,    8, Q, true },
    { "",        QT_TRANSLATE_NOOP("QObject", "Zero"),    0, 1,    0,    0, Q, false },
    { "measure", QT_TRANSLATE_NOOP("QObject", "Measure"), 0, 0,    0,    0, W, false },
    { "",        QT_TRANSLATE_NOOP("QObject", "Invalid"), 0, 0,    -1,   0, Q, false },
};
constexpr int typeCount = int(sizeof(durationTable) / sizeof(durationTable[0]));
constexpr int lastNoteValue = int(TDuration::DurationType::V_1024TH);

const DurationInfo* info(TDuration::DurationType t)
{
    const int i = int(t);
    return (i >= 0 && i < typeCount) ? &durationTable[i] : nullptr;
}

}  // namespace

TDuration::TDuration(const QString& name)
{
    setType(name);
}

TDuration::TDuration(const Fraction& l, int maxDots, DurationType maxType)
{
    setType(maxType);
    setDots(maxDots);
    truncateToFraction(l, maxDots);
}

void TDuration::setType(DurationType t)
{
    _val = t;
    if (t == DurationType::V_MEASURE) {
        _dots = 0;
    }
}

// An unknown or empty name gives a quarter; the zero and invalid rows have empty names and cannot
// be chosen this way.
void TDuration::setType(const QString& name)
{
    static const char* const order[] = {
        "quarter", "eighth", "1024th", "512th", "256th", "128th", "64th",
        "32nd", "16th", "half", "whole", "breve", "long", "measure",
    };
    for (const char* n : order) {
        if (name == QLatin1String(n)) {
            for (int i = 0; i < typeCount; ++i) {
                if (qstrcmp(durationTable[i].name, n) == 0) {
                    setType(DurationType(i));
                    return;
                }
            }
        }
    }
    setType(DurationType::V_QUARTER);
}

void TDuration::setDots(int n)
{
    _dots = static_cast<signed char>(qBound(0, n, 4));
}

// Each dot adds half of the one before, which sums to (2^(dots + 1) - 1) / 2^dots times the type:
// a quarter with two dots is 7/16. Measure and invalid give 0/0.
Fraction TDuration::fraction() const
{
    const int t = int(_val);
    if (t < 0 || t > int(DurationType::V_ZERO)) {
        return Fraction(0, 0);
    }
    const DurationInfo& d = durationTable[t];
    return Fraction(((1 << (_dots + 1)) - 1) * d.numerator, d.denominator << _dots);
}

// Unlike fraction(), a measure gives 0 here and an invalid value -1.
Fraction TDuration::ticks() const
{
    const int t = int(_val);
    if (t < 0 || t >= int(DurationType::V_INVALID)) {
        return Fraction(-1, 1);
    }
    if (t >= int(DurationType::V_ZERO)) {
        return Fraction(0, 1);
    }
    Fraction step(durationTable[t].numerator, durationTable[t].denominator);
    Fraction len = step;
    for (int i = 0; i < _dots; ++i) {
        step /= 2;
        len += step;
    }
    return len.reduced();
}

QString TDuration::name() const
{
    const DurationInfo* d = info(_val);
    return d ? QString::fromLatin1(d->name) : QString();
}

QString TDuration::durationTypeUserName() const
{
    const DurationInfo* d = info(_val);
    return QCoreApplication::translate("QObject", d ? d->userName : QT_TRANSLATE_NOOP("QObject", "Custom"));
}

NoteHead::Type TDuration::headType() const
{
    const DurationInfo* d = info(_val);
    return d ? d->head : NoteHead::Type::HEAD_QUARTER;
}

int TDuration::hooks() const
{
    const DurationInfo* d = info(_val);
    return d ? d->hooks : 0;
}

bool TDuration::hasStem() const
{
    const DurationInfo* d = info(_val);
    return d && d->stem;
}

bool TDuration::operator<(const TDuration& t) const
{
    if (t._val < _val) {
        return true;
    }
    return t._val == _val && _dots < t._dots;
}

// Type from a length in ticks; dots from the remainder, a sixteenth of the
// type being the finest that counts. A length just short of a type rounds up.
void TDuration::setVal(int ticks)
{
    if (ticks == 0) {
        _val = DurationType::V_MEASURE;
        return;
    }
    for (int i = 0; i <= lastNoteValue; ++i) {
        const int t = durationTable[i].ticks;
        if (ticks / t == 0) {
            continue;
        }
        // Example: 950 ticks reach the quarter with remainder 470, only 10 short of 480 and under
        // 480 / 16 = 30, so the half is taken.
        int r = ticks % t;
        if (t - r < t / 16) {
            // Nothing is longer than the longa: it stays.
            _val = DurationType(i > 0 ? i - 1 : 0);
            return;
        }
        _val = DurationType(i);
        // Below 16 ticks t / 16 is zero, and any remainder would count as a dot.
        if (t < 16) {
            return;
        }
        int dots = 0;
        for (int div = 2; div <= 16; div *= 2) {
            if (r >= t / div) {
                ++dots;
                r -= t / div;
            }
        }
        _dots = static_cast<signed char>(dots);
        return;
    }
    _val = DurationType::V_QUARTER;
}

void TDuration::shiftType(int nSteps, bool stepDotted)
{
    if (_val == DurationType::V_ZERO || _val == DurationType::V_MEASURE || _val == DurationType::V_INVALID) {
        setType(DurationType::V_INVALID);
        return;
    }
    int newType;
    int newDots;
    // From an undotted quarter (4), one step gives n = 9, a dotted eighth, and minus one step
    // gives n = 7, a dotted quarter. Two or more dots count as one.
    if (stepDotted) {
        // Half steps: a dotted value lies between its type and the next longer one.
        const int n = nSteps + 2 * int(_val) - (_dots > 0 ? 1 : 0);
        newDots = n % 2;
        newType = n / 2 + newDots;
    } else {
        newType = int(_val) + nSteps;
        newDots = _dots;
    }
    // The shortest values take fewer dots: 1024th none, 512th one ...
    const int dotLimit = lastNoteValue - newType;
    if (newType < 0 || newType > lastNoteValue || (dotLimit < 4 && newDots > dotLimit)) {
        setType(DurationType::V_INVALID);
        return;
    }
    setType(DurationType(newType));
    setDots(newDots);
}

// Tries the most dots first and keeps the first count that fits; when none fits, the value is left
// undotted. A quarter fitted to 3/8 ends with one dot.
bool TDuration::setDotsToFitFraction(const Fraction& l, int maxDots)
{
    if (maxDots < 0) {
        return false;
    }
    for (int d = qMin(maxDots, 4); d >= 0; --d) {
        setDots(d);
        if (fraction() <= l) {
            return true;
        }
    }
    return false;
}

// The present type may use no more dots than it already has; the shorter types may use up to
// maxDots. From a longa, 5/8 becomes a plain half, and a length of zero runs past the 1024th and
// ends invalid.
void TDuration::truncateToFraction(const Fraction& l, int maxDots)
{
    if (setDotsToFitFraction(l, _dots)) {
        return;
    }
    for (;;) {
        shiftType(1);
        if (!isValid() || setDotsToFitFraction(l, maxDots)) {
            return;
        }
    }
}

bool TDuration::isValid(const Fraction& l)
{
    const TDuration t(l, 4, DurationType::V_LONG);
    return t.isValid() && t.fraction() == l;
}

// A sum that is no single value is cut: a half plus an eighth, 5/8, becomes a half.
TDuration& TDuration::operator+=(const TDuration& t)
{
    *this = TDuration(fraction() + t.fraction(), 4, DurationType::V_LONG);
    return *this;
}

// Equal values leave nothing, and the result is invalid.
TDuration& TDuration::operator-=(const TDuration& t)
{
    *this = TDuration(fraction() - t.fraction(), 4, DurationType::V_LONG);
    return *this;
}

}  // namespace Cv
