#ifndef CV_MXMLNOTEDURATION_H
#define CV_MXMLNOTEDURATION_H

#include <QString>

#include "notes/durationtype.h"
#include "file/importlimits.h"
#include "core/fraction.h"

namespace Cv {

class MxmlLogger;
class MxmlReader;

// The timing of one MusicXML note: dots, duration, time modification and
// normal type, and the check of the written type against the duration.
class mxmlNoteDuration
{
public:
    mxmlNoteDuration(int divs, MxmlLogger* logger) : _divs(divs), _logger(logger) {}
    // Takes "dot", "duration" and "time-modification"; true when it took the element.
    bool readProperties(MxmlReader& e);
    void duration(MxmlReader& e);
    void timeModification(MxmlReader& e);
    // The longest duration read, in whole notes: far beyond any measure (a
    // backup or forward may cross many), short of what overflows the ticks.
    static constexpr int maxWholeNotes = 1024;
    // Why a duration of value divisions, above the given whole notes, is refused.
    static QString tooLong(int value, int wholes);
    // The finest divisions of a quarter note read: far finer than any score
    // needs, coarse enough that sums and comparisons of the durations of a
    // score stay in range.
    static constexpr int maxDivisions = 1 << 20;
    // Why a measure whose notes run past maxWholeNotes is refused.
    static QString measureTooLong();
    // The longest part read, in whole notes: the length any score read may have.
    static constexpr int maxPartWholeNotes = ImportLimits::maxWholeNotes;
    static QString partTooLong();
    // Reconciles duration and type; the message, empty when all is well.
    QString checkTiming(const QString& type, const bool rest, const bool grace);

    int dots() const { return _dots; }
    Fraction dura() const { return _dura; }
    TDuration normalType() const { return _normalType; }
    Fraction timeMod() const { return _timeMod; }

private:
    bool withinADivision(const Fraction& calcDura) const;

    int _divs;
    int _dots = 0;
    Fraction _dura = Fraction(0, 1);
    TDuration _normalType;
    Fraction _timeMod = Fraction(1, 1);
    // a time modification given that no tuplet of the score can hold
    bool _timeModRefused = false;
    MxmlLogger* _logger;
};

}  // namespace Cv

#endif
