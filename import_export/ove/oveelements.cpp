/*
 * Holds the code of those elements that own extra handles or derive a value from their fields.
 * Slur, Tuplet, Pedal and NumericEnding create their handles in the constructor and delete them in
 * the destructor.
 */
#include "oveelements.h"

#include <QStringList>

namespace OVE {

bool TimeSignature::getIsSymbol() const
{
    if (_numerator == 2 && _denominator == 2) {
        return true;
    }
    return _isSymbol;
}

void TimeSignature::addBeat(int startUnit, int lengthUnit, int startTick)
{
    BeatNode node;
    node.startUnit = startUnit;
    node.lengthUnit = lengthUnit;
    node.startTick = startTick;
    _beats.append(node);
}

void TimeSignature::endAddBeat()
{
    // Summed afresh over all beats, so calling it again does not count them twice. With no beats
    // the units become 0.
    int units = 0;
    for (const BeatNode& b : _beats) {
        units += b.lengthUnit;
    }
    _units = units;
}

double Tempo::getQuarterTempo() const
{
    // The narrowing also bounds the loops below. A half (2) at 60 doubles once to 120, an eighth
    // (4) at 120 halves to 60, and a dotted quarter at 60 gives 90.
    const int type = static_cast<signed char>(_leftNoteType);
    double factor = 1.0;
    for (int i = type; i < 3; ++i) {
        factor *= 2.0;
    }
    for (int i = 3; i < type; ++i) {
        factor /= 2.0;
    }
    return _typeTempo * factor * (_leftNoteDot ? 1.5 : 1.0);
}

Slur::Slur() : _handle2(new OffsetElement), _handle3(new OffsetElement)
{
    _musicDataType = MusicDataType::Slur;
}

Slur::~Slur()
{
    delete _handle2;
    delete _handle3;
}

Tuplet::Tuplet() : _markHandle(new OffsetElement)
{
    _musicDataType = MusicDataType::Tuplet;
}

Tuplet::~Tuplet()
{
    delete _markHandle;
}

Pedal::Pedal() : _pedalHandle(new OffsetElement)
{
    _musicDataType = MusicDataType::Pedal;
}

Pedal::~Pedal()
{
    delete _pedalHandle;
}

NumericEnding::NumericEnding() : _numericHandle(new OffsetElement)
{
    _musicDataType = MusicDataType::NumericEnding;
}

NumericEnding::~NumericEnding()
{
    delete _numericHandle;
}

QList<int> NumericEnding::getNumbers() const
{
    QList<int> numbers;
    // Empty parts vanish here, so "1,,2" gives 1 and 2.
    const QStringList parts = _text.split(',', Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        numbers.append(p.toInt());
    }
    return numbers;
}

int NumericEnding::getJumpCount() const
{
    const QList<int> numbers = getNumbers();
    int count = 0;
    // The run has to begin at 1 and ends at the first gap: "1,2,4" gives 2, and "2,3" gives 0.
    for (int i = 0; i < numbers.size() && numbers.at(i) == i + 1; ++i) {
        ++count;
    }
    return count;
}

int OctaveShift::getNoteShift() const
{
    switch (getOctaveShiftType()) {
    case OctaveShiftType::Down8:
        return -12;
    case OctaveShiftType::Up15:
        return 24;
    case OctaveShiftType::Down15:
        return -24;
    // Up8, and any code outside the enum.
    default:
        return 12;
    }
}

void MeasureRepeat::setSingleRepeat(bool single)
{
    _singleRepeat = single;
    start()->setMeasure(0);
    start()->setOffset(0);
    stop()->setMeasure(single ? 1 : 2);
    stop()->setOffset(0);
}

}  // namespace OVE
