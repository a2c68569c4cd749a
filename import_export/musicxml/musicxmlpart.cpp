/*
 * Collects the measures, highest staff and octave shifts of a part and answers for them by measure
 * index, staff and time. Measure data sits in parallel lists filled by one method, so one index
 * fits all of them. Octave shifts are kept by staff, and the same check guards both adding and
 * asking: a staff or time outside the range is dropped on adding and answered with 0 on asking.
 */
#include "musicxmlpart.h"

namespace Cv {

namespace {

// The bound of 4 is the size of _octaveShifts, so the two must change together. Times before 0 are
// refused too.
bool validOctaveShift(int staff, const Fraction& f)
{
    return staff >= 0 && staff < 4 && f.numerator() >= 0;
}

}  // namespace

MusicXmlPart::MusicXmlPart(QString id, QString name)
    : _id(std::move(id)), _name(std::move(name))
{
}

void MusicXmlPart::addMeasureNumberAndDuration(const QString& measureNumber, const Fraction& measureDuration,
                                               bool implicit)
{
    _measureNumbers.append(measureNumber);
    _measureImplicit.append(implicit);
    _measureDurations.append(measureDuration);
}

Fraction MusicXmlPart::measureDuration(int i) const
{
    if (i >= 0 && i < _measureDurations.size()) {
        return _measureDurations.at(i);
    }
    return Fraction(0, 0);
}

// The maximum only grows, so staves may be reported in any order.
void MusicXmlPart::setMaxStaff(const int staff)
{
    if (staff > _maxStaff) {
        _maxStaff = staff;
    }
}

int MusicXmlPart::octaveShift(const int staff, const Fraction f) const
{
    return validOctaveShift(staff, f) ? _octaveShifts[staff].octaveShift(f) : 0;
}

void MusicXmlPart::addOctaveShift(const int staff, const int shift, const Fraction f)
{
    if (validOctaveShift(staff, f)) {
        _octaveShifts[staff].addOctaveShift(shift, f);
    }
}

void MusicXmlPart::calcOctaveShifts()
{
    for (auto& list : _octaveShifts) {
        list.calcOctaveShiftShifts();
    }
}

QString MusicXmlPart::toString() const
{
    QString res = QString("part id '%1' name '%2' print %3 abbr '%4' print %5 maxStaff %6\n")
                  .arg(_id, _name)
                  .arg(int(_printName))
                  .arg(_abbr)
                  .arg(int(_printAbbr))
                  .arg(_maxStaff);
    // QMap runs through its keys in order, and these are strings, so voice 10 comes before voice
    // 2.
    for (auto it = voicelist.cbegin(); it != voicelist.cend(); ++it) {
        res += QString("voice %1 map staff data %2\n").arg(it.key(), it.value().toString());
    }
    for (int i = 0; i < _measureNumbers.size(); ++i) {
        const Fraction& d = _measureDurations.at(i);
        res += QString("measure %1 duration %2 (%3)").arg(_measureNumbers.at(i), d.print()).arg(d.ticks());
    }
    return res;
}

}  // namespace Cv
