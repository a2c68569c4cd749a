#ifndef CV_DURATIONTYPE_H
#define CV_DURATIONTYPE_H

#include "core/fraction.h"
#include "notehead.h"

#include <QMetaType>
#include <QString>

namespace Cv {

// A notated value: a duration type and 0 to 4 augmentation dots.
// Small value type, copied freely.
class TDuration
{
    Q_GADGET

public:
    enum class DurationType : signed char {
        V_LONG, V_BREVE, V_WHOLE, V_HALF, V_QUARTER, V_EIGHTH, V_16TH,
        V_32ND, V_64TH, V_128TH, V_256TH, V_512TH, V_1024TH,
        V_ZERO, V_MEASURE, V_INVALID
    };
    Q_ENUM(DurationType)

    TDuration() = default;
    TDuration(DurationType t) : _val(t) {}  // NOLINT: a type converts to an undotted value
    explicit TDuration(const QString& name);
    // The longest value with at most maxDots dots, of maxType or shorter, not longer than l.
    explicit TDuration(const Fraction& l, int maxDots = 4, DurationType maxType = DurationType::V_LONG);

    DurationType type() const { return _val; }
    int dots() const { return _dots; }

    bool isValid() const { return _val != DurationType::V_INVALID; }
    bool isZero() const { return _val == DurationType::V_ZERO; }
    bool isMeasure() const { return _val == DurationType::V_MEASURE; }

    void setType(DurationType t);
    void setType(const QString& name);
    void setDots(int n);
    void setVal(int ticks);

    Fraction fraction() const;
    Fraction ticks() const;

    QString name() const;
    QString durationTypeUserName() const;
    NoteHead::Type headType() const;
    int hooks() const;
    bool hasStem() const;

    void shiftType(int nSteps, bool stepDotted = false);
    bool setDotsToFitFraction(const Fraction& l, int maxDots);
    void truncateToFraction(const Fraction& l, int maxDots);

    // Whether l is one value with at most four dots.
    static bool isValid(const Fraction& l);

    bool operator==(const TDuration& t) const { return t._val == _val && t._dots == _dots; }
    bool operator!=(const TDuration& t) const { return !(*this == t); }
    bool operator<(const TDuration& t) const;
    bool operator>(const TDuration& t) const { return t < *this; }
    bool operator<=(const TDuration& t) const { return !(t < *this); }
    bool operator>=(const TDuration& t) const { return !(*this < t); }

    TDuration& operator+=(const TDuration& t);
    TDuration& operator-=(const TDuration& t);

private:
    DurationType _val = DurationType::V_INVALID;
    signed char _dots = 0;
};

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::TDuration)

#endif
