/*
 * Reads the timing elements of a note and settles on one duration and one tuplet ratio. The caller
 * offers each child element to readProperties, which adds up dots and stores duration and time
 * modification. Once all children are read, checkTiming compares the length of the written type
 * with the stored duration and may change the duration or the ratio. The getters give the settled
 * values only after that. Use a new object for each note, since the dots and the refusal flag are
 * not reset.
 */
#include "mxmlnoteduration.h"

#include <cstdlib>

#include <QObject>

#include "model/measure.h"
#include "musicxmlsupport.h"
#include "mxmllogger.h"
#include "mxmlreader.h"
#include "notes/tuplet.h"

namespace Cv {

bool mxmlNoteDuration::readProperties(MxmlReader& e)
{
    if (isName(e.name(), QLatin1String("dot"))) {
        ++_dots;
        e.skipCurrentElement();
        return true;
    }
    if (isName(e.name(), QLatin1String("duration"))) {
        duration(e);
        return true;
    }
    if (isName(e.name(), QLatin1String("time-modification"))) {
        timeModification(e);
        return true;
    }
    // The element has not been consumed, so the caller must read or skip it.
    return false;
}

QString mxmlNoteDuration::tooLong(int value, int wholes)
{
    return QObject::tr("a duration of %1 divisions, longer than %2 whole notes").arg(value).arg(wholes);
}

QString mxmlNoteDuration::measureTooLong()
{
    return QObject::tr("a measure whose notes last more than %1 whole notes").arg(maxWholeNotes);
}

QString mxmlNoteDuration::partTooLong()
{
    return QObject::tr("a part longer than %1 whole notes").arg(maxPartWholeNotes);
}

void mxmlNoteDuration::duration(MxmlReader& e)
{
    _logger->logDebugTrace("MusicXMLParserPass1::duration", &e);
    // Cleared first, so that a refused value leaves 0/0 and checkTiming falls back on the written
    // type.
    _dura = Fraction(0, 0);
    // Text that is not a whole number gives 0 and is refused with the values that are not
    // positive.
    const int value = e.readElementText().toInt();
    if (value <= 0) {
        _logger->logError("illegal duration", &e);
    } else if (_divs > 0 && qint64(value) > qint64(maxWholeNotes) * 4 * _divs) {
        e.raiseError(tooLong(value, maxWholeNotes));
    } else if (_divs > 0) {
        // Divisions are parts of a quarter note: 720 at 480 divisions is 720/1920, or 3/8.
        _dura = Fraction(value, 4 * _divs).reduced();
    } else {
        _logger->logError("illegal or uninitialized divisions", &e);
    }
}

void mxmlNoteDuration::timeModification(MxmlReader& e)
{
    _logger->logDebugTrace("MusicXMLParserPass1::timeModification", &e);
    QString actual;
    QString normal;
    while (e.readNextStartElement()) {
        if (isName(e.name(), QLatin1String("actual-notes"))) {
            actual = e.readElementText();
        } else if (isName(e.name(), QLatin1String("normal-notes"))) {
            normal = e.readElementText();
        } else if (isName(e.name(), QLatin1String("normal-type"))) {
            const QString text = e.readElementText();
            if (text != QLatin1String("measure")) {
                _normalType = TDuration(text);
            }
        } else {
            _logger->logDebugInfo(QString("skipping '%1'").arg(e.name().toString()), &e);
            e.skipCurrentElement();
        }
    }
    // A missing or unreadable number becomes 0 and is refused below.
    const int a = actual.toInt();
    const int n = normal.toInt();
    // a ratio the score's tuplets can hold
    if (a < 1 || n < 1 || a > Tuplet::maxRatioNumber || n > Tuplet::maxRatioNumber) {
        // A ratio of 1/1 leaves lengths unscaled; the flag records that one was given, so that
        // checkTiming may still derive a ratio from the duration.
        _timeMod = Fraction(1, 1);
        _timeModRefused = true;
        _logger->logError(QString("illegal time-modification: actual-notes %1 normal-notes %2").arg(actual, normal), &e);
    } else {
        // Normal over actual, the factor that scales a written length: 3 notes in the time of 2
        // give 2/3.
        _timeMod = Fraction(n, a);
    }
}

// A type whose length is no whole number of divisions is written rounded:
// a duration less than one division from it is that type.
bool mxmlNoteDuration::withinADivision(const Fraction& calcDura) const
{
    if (_divs < 1 || !calcDura.isValid()) {
        return false;
    }
    // The difference is turned into divisions. A triplet eighth lasts 1/12, which is 4/3 of a
    // division at 4 divisions to the quarter; written as 1 division it is 1/16, and the distance
    // of 1/3 is accepted. A distance of exactly 1 is not.
    const Fraction inDivisions = ((calcDura - _dura) * (4 * _divs)).reduced();
    const Fraction distance = inDivisions.negative() ? -inDivisions : inDivisions;
    return distance < Fraction(1, 1);
}

// Works from the stored dots, duration and ratio, so call it after the elements of the note are
// read. It only returns its message and logs nothing itself.
QString mxmlNoteDuration::checkTiming(const QString& type, const bool rest, const bool grace)
{
    QString errorStr;
    if (_dura.isValid()) {
        _dura.reduce();
    }
    const Fraction calcDura = MxmlSupport::calculateFraction(type, _dots, _timeMod.numerator(), _timeMod.denominator());
    // a duration never read counts as none
    const bool specified = _dura.isValid() && !_dura.isZero();
    if (specified && calcDura.isValid()) {
        if (_dura != calcDura) {
            errorStr = QString("calculated duration (%1) not equal to specified duration (%2)")
                       .arg(calcDura.print(), _dura.print());
            if (rest && isName(type, QLatin1String("whole"))) {
                // a whole rest may last a measure of any length
                errorStr.clear();
            } else if (grace && _dura.numerator() == 0) {
                errorStr.clear();
            } else if (std::abs(int64_t(calcDura.ticks()) - int64_t(_dura.ticks())) < 4 || withinADivision(calcDura)) {
                errorStr += " -> assuming rounding error";
                _dura = calcDura;
            }
            // A rest may lack its time modification. A quarter rest lasting 1/6 fits, as 1/4 * 2
            // equals 1/6 * 3, and gets the ratio 2/3.
            if (rest && int64_t(calcDura.ticks()) * 2 == int64_t(_dura.ticks()) * 3) {
                _timeMod = Fraction(2, 3);
                errorStr += " -> assuming triplet";
            } else if (_dura != calcDura && !grace && !(rest && isName(type, QLatin1String("whole")))
                && (_timeMod != Fraction(1, 1) || _timeModRefused)) {
                // the modification of a tuplet note follows the duration, so
                // that its place in the tuplets agrees with its time (nested
                // tuplets often give only the inner ratio, a damaged file one
                // the score cannot hold)
                const Fraction written = MxmlSupport::calculateFraction(type, _dots, 1, 1);
                // For an eighth marked 2/3 but lasting 1/18, the ratio becomes 1/18 divided by
                // 1/8, or 4/9. The duration stays as read.
                const Fraction timeMod = (_dura / written).reduced();
                if (timeMod.numerator() > 0 && timeMod.numerator() <= Tuplet::maxRatioNumber
                    && timeMod.denominator() <= Tuplet::maxRatioNumber) {
                    _timeMod = timeMod;
                    errorStr += QString(" -> time-modification %1").arg(timeMod.print());
                }
            }
        }
    } else if (specified) {
        // A rest without a type is normal, so its duration is taken without a message.
        if (!(rest && type.isEmpty())) {
            errorStr = "calculated duration invalid, using specified duration";
        }
    } else if (calcDura.isValid()) {
        // A grace note takes no time of its own, so a missing duration is neither reported nor
        // filled in from the type.
        if (!grace) {
            errorStr = "specified duration invalid, using calculated duration";
            _dura = calcDura;
        }
    } else {
        errorStr = "calculated and specified duration invalid, using 4/4";
        _dura = Fraction(4, 4);
    }
    return errorStr;
}

}  // namespace Cv
