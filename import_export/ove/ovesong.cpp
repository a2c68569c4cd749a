/*
 * Holds the song in memory: it owns tracks, lines, measures and the data of each bar, and answers
 * lookups by part, staff and bar. Bar data lies in one flat list, track after track, so a part and
 * staff are first turned into a track number through the staff counts of the parts. Lookups that
 * miss give null, zero or an index past the end rather than failing. Lists handed out are new, but
 * their pointers still belong to the song's objects and die with them.
 */
#include "ovesong.h"

#include <QTextCodec>

namespace OVE {

Track::Track()
{
    clear();
}

Track::~Track()
{
    clear();
}

// Serves the constructor, the destructor and reuse alike. The voices are deleted before their list
// is emptied, since clearing a list of pointers frees nothing.
void Track::clear()
{
    _name.clear();
    _briefName.clear();
    _patch = 0;
    _channel = 0;
    _transpose = 0;
    _showTranspose = false;
    _noteShift = 0;
    _startClef = 0;
    _transposeClef = 0;
    _displayPercent = 100;
    _startKey = 0;
    _voiceCount = 8;
    _showName = true;
    _showBriefName = false;
    _showKeyEachLine = false;
    _showLegerLine = true;
    _showClef = true;
    _showTimeSignature = true;
    _showKeySignature = true;
    _showBarline = true;
    _showClefEachLine = false;
    _fillWithRest = true;
    _flatTail = false;
    _mute = false;
    _solo = false;
    _part = 0;
    qDeleteAll(_voices);
    _voices.clear();
    _drumKit.clear();
}

Line::~Line()
{
    qDeleteAll(_staffs);
}

// The bar number object must exist before the index is set on it; clear() leaves both the index
// and the two owned objects in place.
Measure::Measure(int index) : _barNumber(new BarNumber), _time(new TimeSignature)
{
    _barNumber->setIndex(index);
    clear();
}

Measure::~Measure()
{
    clear();
    delete _barNumber;
    delete _time;
}

void Measure::clear()
{
    _leftBarline = 0;
    _rightBarline = 0;
    _backwardRepeatCount = 1;
    _typeTempo = 96.0;
    // Four quarters at the song's default of 480 ticks each.
    setLength(1920);
    _isPickup = false;
    _isMultiMeasureRest = false;
    _multiMeasureRestCount = 0;
}

MeasureData::MeasureData() : _key(new Key), _clef(new Clef) {}

MeasureData::~MeasureData()
{
    qDeleteAll(_musicDatas);
    // An element crossing bars can be listed in more than one bar. The flag is true where it
    // starts, and only that entry deletes it, so it is freed once.
    for (const QPair<MusicData*, bool>& p : qAsConst(_crossMeasureElements)) {
        if (p.second) {
            delete p.first;
        }
    }
    qDeleteAll(_midiDatas);
    delete _key;
    delete _clef;
}

// None as the type selects everything; the elements keep their stored order.
QList<MusicData*> MeasureData::getMusicDatas(MusicDataType type) const
{
    QList<MusicData*> list;
    for (MusicData* d : _musicDatas) {
        if (type == MusicDataType::None || d->getMusicDataType() == type) {
            list.append(d);
        }
    }
    return list;
}

QList<MusicData*> MeasureData::getCrossMeasureElements(MusicDataType type, PairType pairType) const
{
    QList<MusicData*> list;
    for (const QPair<MusicData*, bool>& p : _crossMeasureElements) {
        if (type != MusicDataType::None && p.first->getMusicDataType() != type) {
            continue;
        }
        // The flag marks a start, so Start drops the entries without it and Stop those with it;
        // another pair type keeps both.
        if ((pairType == PairType::Start && !p.second) || (pairType == PairType::Stop && p.second)) {
            continue;
        }
        list.append(p.first);
    }
    return list;
}

QList<MidiData*> MeasureData::getMidiDatas(MidiType type) const
{
    QList<MidiData*> list;
    for (MidiData* d : _midiDatas) {
        if (type == MidiType::None || d->getMidiType() == type) {
            list.append(d);
        }
    }
    return list;
}

// Keeps the list free of duplicates and in order of first insertion.
void addToList(QList<int>& list, int value)
{
    if (!list.contains(value)) {
        list.append(value);
    }
}

OveSong::OveSong()
{
    clear();
}

OveSong::~OveSong()
{
    clear();
}

// Frees all content and restores the defaults. The text codec is left alone, so a chosen encoding
// outlives a clear.
void OveSong::clear()
{
    _isVersion4 = true;
    _quarter = 480;
    _showPageMargin = false;
    _showTransposeTrack = false;
    _showLineBreak = false;
    _showRuler = false;
    _showColor = true;
    _playRepeat = true;
    _playStyle = 0;
    _titles.clear();
    _annotates.clear();
    _writers.clear();
    _copyrights.clear();
    _headers.clear();
    _footers.clear();
    qDeleteAll(_tracks);
    _tracks.clear();
    qDeleteAll(_pages);
    _pages.clear();
    qDeleteAll(_lines);
    _lines.clear();
    qDeleteAll(_measures);
    _measures.clear();
    qDeleteAll(_measureDatas);
    _measureDatas.clear();
    _trackBarCount = 0;
    _partStaffCounts.clear();
}

Track* OveSong::getTrack(int part, int staff) const
{
    const int track = partStaffToTrack(part, staff);
    return track >= 0 && track < _tracks.size() ? _tracks.at(track) : nullptr;
}

MeasureData* OveSong::getMeasureData(int track, int bar) const
{
    // Track 2, bar 3 with 10 bars per track is entry 23. The product is taken in 64 bits so that a
    // large track number cannot overflow before the range test.
    const long long index = static_cast<long long>(track) * _trackBarCount + bar;
    return index >= 0 && index < _measureDatas.size() ? _measureDatas.at(static_cast<int>(index)) : nullptr;
}

MeasureData* OveSong::getMeasureData(int part, int staff, int bar) const
{
    // Without this test a bar past the end would land in the next track: with 10 bars, track 0 bar
    // 10 is the same entry as track 1 bar 0.
    if (bar < 0 || bar >= _trackBarCount) {
        return nullptr;
    }
    return getMeasureData(partStaffToTrack(part, staff), bar);
}

int OveSong::getPartBarCount() const
{
    return _tracks.isEmpty() ? 0 : _measureDatas.size() / _tracks.size();
}

int OveSong::getStaffCount(int part) const
{
    return part >= 0 && part < _partStaffCounts.size() ? _partStaffCounts.at(part) : 0;
}

// With staff counts 1 and 2, part 1 staff 1 gives 1 + 1 = 2. A pair that does not exist gives the
// track count, one past the last track, which getTrack turns into null.
int OveSong::partStaffToTrack(int part, int staff) const
{
    const int trackCount = _tracks.size();
    int sum = 0;
    for (int i = 0; i < _partStaffCounts.size(); ++i) {
        const int count = _partStaffCounts.at(i);
        if (i == part && staff >= 0 && staff < count) {
            const int track = sum + staff;
            if (track >= 0 && track < trackCount) {
                return track;
            }
        }
        sum += count;
    }
    return trackCount;
}

// Reverse of partStaffToTrack. With staff counts 1 and 2, track 2 gives part 1 staff 1, while
// track 3 lies past the end and gives part 2, equal to the number of parts, staff 0.
QPair<int, int> OveSong::trackToPartStaff(int track) const
{
    const int n = _partStaffCounts.size();
    if (n == 0) {
        return qMakePair(0, 0);
    }
    if (track < _partStaffCounts.at(0)) {
        return qMakePair(0, track);
    }
    int sum = _partStaffCounts.at(0);
    for (int i = 1; i < n; ++i) {
        const int count = _partStaffCounts.at(i);
        if (sum + count > track) {
            return qMakePair(i, track - sum);
        }
        sum += count;
    }
    return qMakePair(n, 0);
}

void OveSong::setTextCodecName(const QString& name)
{
    // Qt owns the codec, so it is not deleted here. An unknown name gives null, and getCodecString
    // then falls back to UTF-8.
    _textCodec = QTextCodec::codecForName(name.toLatin1());
}

QString OveSong::getCodecString(const QByteArray& text) const
{
    if (_textCodec) {
        return _textCodec->toUnicode(text).trimmed();
    }
    // Only the UTF-8 path cuts at the first zero byte; indexOf gives -1 when there is none and the
    // whole text is used.
    const int end = text.indexOf('\0');
    return QString::fromUtf8(end < 0 ? text : text.left(end)).trimmed();
}

}  // namespace OVE
