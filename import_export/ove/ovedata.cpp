/*
 * Implements the model methods that need more than a plain getter or setter: position shifts,
 * ownership of the paired end objects, code lookups and note lengths. The articulation lookups
 * test numeric ranges of ArticulationType, so they must change together with that enum.
 */
#include "ovedata.h"

namespace OVE {

MeasurePos MeasurePos::shiftMeasure(int n) const
{
    MeasurePos p = *this;
    p.setMeasure(_measure + n);
    return p;
}

// The offset is not carried into the next measure: measure 1, offset 900 shifted by 200 gives
// measure 1, offset 1100, which still sorts before measure 2.
MeasurePos MeasurePos::shiftOffset(int n) const
{
    MeasurePos p = *this;
    p.setOffset(_offset + n);
    return p;
}

PairElement::PairElement() : _start(new MeasurePos), _stop(new MeasurePos) {}

PairElement::~PairElement()
{
    delete _start;
    delete _stop;
}

PairEnds::PairEnds()
    : _leftLine(new LineElement), _rightLine(new LineElement), _leftShoulder(new OffsetElement),
      _rightShoulder(new OffsetElement)
{
}

PairEnds::~PairEnds()
{
    delete _leftLine;
    delete _rightLine;
    delete _leftShoulder;
    delete _rightShoulder;
}

XmlDataType MusicData::getXmlDataType(MusicDataType type)
{
    switch (type) {
    case MusicDataType::MeasureRepeat:
        return XmlDataType::Attributes;
    case MusicDataType::Beam:
        return XmlDataType::NoteBeam;
    case MusicDataType::Glissando:
    case MusicDataType::Slur:
    case MusicDataType::Tie:
    case MusicDataType::Tuplet:
        return XmlDataType::Notations;
    case MusicDataType::Dynamics:
    case MusicDataType::Wedge:
    case MusicDataType::OctaveShiftEndPoint:
    case MusicDataType::RepeatSymbol:
    case MusicDataType::Text:
    case MusicDataType::Pedal:
        return XmlDataType::Direction;
    // WedgeEndPoint and OctaveShift end here, although Wedge and OctaveShiftEndPoint are mapped
    // above.
    default:
        return XmlDataType::None;
    }
}

// The start measure, the whole stop position, voice and visibility keep their own values.
void MusicData::copyCommonBlock(const MusicData& other)
{
    setTick(other.getTick());
    start()->setOffset(other.start()->getOffset());
    setColor(other.getColor());
}

void Articulation::setSoundEffect(int from, int to)
{
    _soundEffect = qMakePair(from, to);
    _changeSoundEffect = true;
}

void Articulation::setLengthPercentage(int percentage)
{
    _lengthPercentage = percentage;
    _changeLength = true;
}

void Articulation::setVelocityType(int type)
{
    _velocityType = static_cast<unsigned char>(type);
    _changeVelocity = true;
}

void Articulation::setExtraLength(int length)
{
    _extraLength = length;
    _changeExtraLength = true;
}

bool Articulation::willAffectNotes() const
{
    // Trills, mordents and the turn are 0 to 6, bowings and the arpeggio 26 to 30. Fingerings and
    // accents give false.
    return _artType <= 6 || (_artType >= 26 && _artType <= 30);
}

XmlArticulationType Articulation::getXmlType(ArticulationType type)
{
    const int t = static_cast<int>(type);
    if (t > 43) {
        return XmlArticulationType::None;
    }
    if (t <= 6 || (t >= 31 && t <= 34)) {
        return XmlArticulationType::Ornaments;
    }
    if ((t >= 7 && t <= 11) || (t >= 26 && t <= 29) || (t >= 35 && t <= 37)) {
        return XmlArticulationType::Technical;
    }
    if (t >= 12 && t <= 14) {
        return XmlArticulationType::None;
    }
    if (t == 30) {
        return XmlArticulationType::Arpeggiate;
    }
    if (t == 38 || t == 39) {
        return XmlArticulationType::Fermata;
    }
    if (t == 40 || t == 41) {
        return XmlArticulationType::Direction;
    }
    // Codes 15 to 25, 42 and 43 are what is left, for example Staccato (24) and BreathMark (42).
    return XmlArticulationType::Articulations;
}

NoteContainer::NoteContainer()
{
    _musicDataType = MusicDataType::NoteContainer;
}

NoteContainer::~NoteContainer()
{
    qDeleteAll(_notesRests);
    qDeleteAll(_articulations);
}

void NoteContainer::setNoteType(int type)
{
    _noteType = static_cast<unsigned char>(type >= 0 && type <= 9 ? type : static_cast<int>(NoteType::Quarter));
}

int NoteContainer::getDuration() const
{
    static const int lengths[] = { 7680, 3840, 1920, 960, 480, 240, 120, 60, 30, 15 };
    const int base = _noteType <= 9 ? lengths[_noteType] : 960;
    if (_dot <= 0) {
        return base;
    }
    int half = base;
    // Stopping at 0 keeps a large dot count from doing needless work; the result then is twice the
    // base.
    for (int i = 0; i < _dot && half; ++i) {
        half /= 2;
    }
    // For a quarter, one dot gives 1920 - 480 = 1440 and two give 1920 - 240 = 1680. Halving
    // rounds down, so a dotted 256th gives 30 - 7 = 23.
    return 2 * base - half;
}

int NoteContainer::getOffsetStaff() const
{
    if (_isRest || _notesRests.isEmpty()) {
        return 0;
    }
    // The last note added speaks for the whole chord.
    return _notesRests.last()->getOffsetStaff();
}

}  // namespace OVE
