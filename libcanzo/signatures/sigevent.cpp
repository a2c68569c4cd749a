/*
 * Holds the actual and the written signature of a change and moves them between memory and XML.
 * Fractions pass through positiveDenominator in the constructors and setters, so equality can
 * compare the terms directly. read gathers the child elements first, checks both pairs, and
 * assigns the members only when both are usable.
 */
#include "sigevent.h"

#include "core/canzo.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

#include <QObject>
#include <climits>
#include <utility>

namespace Cv {

// Fractions built with setNumerator/setDenominator may carry the sign below;
// rebuilding them moves it to the numerator.
static TimeSigFrac positiveDenominator(const Fraction& f)
{
    return TimeSigFrac(f.numerator(), f.denominator());
}

// A signature whose bar has no whole, int-sized tick length would divide
// by zero or overflow in every lookup.
static bool usableSignature(int n, int d)
{
    if (n == 0 || d == 0) {
        return false;
    }
    // Widening before the negation keeps the most negative int from overflowing. The sign of d is
    // dropped because only the size of the bar matters; a d above the ticks of a whole note gives
    // beat 0 and is refused.
    const int64_t beat = 4 * int64_t(Canzo::division) / (d < 0 ? -int64_t(d) : int64_t(d));
    const int64_t bar = beat * n;
    return beat != 0 && bar <= INT_MAX && bar >= -INT_MAX;
}

// _nominal copies _timesig, which works because _timesig is declared first and so initialised
// first.
SigEvent::SigEvent(const Fraction& s, int bar)
    : _timesig(positiveDenominator(s)), _nominal(_timesig), _bar(bar)
{
}

SigEvent::SigEvent(const Fraction& s, const Fraction& nominal, int bar)
    : _timesig(positiveDenominator(s)), _nominal(positiveDenominator(nominal)), _bar(bar)
{
}

bool SigEvent::operator==(const SigEvent& e) const
{
    return _timesig.numerator() == e._timesig.numerator() && _timesig.denominator() == e._timesig.denominator();
}

void SigEvent::setTimesig(const Fraction& f)
{
    _timesig = positiveDenominator(f);
}

void SigEvent::setNominal(const Fraction& f)
{
    _nominal = positiveDenominator(f);
}

void SigEvent::write(XmlWriter& xml, int tick) const
{
    xml.stag(QString("sig tick=\"%1\"").arg(tick));
    xml.tag("nom", _timesig.numerator());
    xml.tag("denom", _timesig.denominator());
    xml.etag();
}

// Returns the event's tick in engine ticks. Refuses, through the reader's
// error, a file division below 1 and signatures that have no bar length.
int SigEvent::read(XmlReader& e, int fileDivision)
{
    // 0 is also a valid tick, so failure shows only in the reader's error; the members stay as
    // they were.
    if (fileDivision <= 0) {
        e.raiseError(QObject::tr("CVCX error at line %1: invalid division: %2")
                     .arg(e.lineNumber()).arg(fileDivision));
        return 0;
    }
    // Multiplying in 64 bits before dividing keeps precision: tick 960 at file division 240 is
    // four beats, or 4 * Canzo::division.
    const int64_t tick = int64_t(e.intAttribute("tick", 0)) * Canzo::division / fileDivision;
    if (tick > INT_MAX || tick < INT_MIN) {
        e.raiseError(QObject::tr("CVCX error at line %1: invalid tick: %2")
                     .arg(e.lineNumber()).arg(e.attribute("tick")));
        return 0;
    }

    int numerator = 1;
    int denominator = 1;
    int numerator2 = 0;
    int denominator2 = 0;
    bool hasNumerator2 = false;
    bool hasDenominator2 = false;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "nom") {
            numerator = e.readInt();
        } else if (tag == "denom") {
            denominator = e.readInt();
        } else if (tag == "nom2") {
            numerator2 = e.readInt();
            hasNumerator2 = true;
        } else if (tag == "denom2") {
            denominator2 = e.readInt();
            hasDenominator2 = true;
        } else {
            e.unknown();
        }
    }
    // Half a nominal pair is not used: unless both nom2 and denom2 came, the nominal is the actual
    // signature.
    if (!hasNumerator2 || !hasDenominator2) {
        numerator2 = numerator;
        denominator2 = denominator;
    }
    for (const auto& [n, d] : { std::pair(numerator, denominator), std::pair(numerator2, denominator2) }) {
        if (!usableSignature(n, d)) {
            e.raiseError(QObject::tr("CVCX error at line %1: invalid time signature: %2/%3")
                         .arg(e.lineNumber()).arg(n).arg(d));
            return 0;
        }
    }
    _timesig = positiveDenominator(Fraction(numerator, denominator));
    _nominal = positiveDenominator(Fraction(numerator2, denominator2));
    return int(tick);
}

}  // namespace Cv
