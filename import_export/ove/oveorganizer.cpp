/*
 * Completes a song in place after reading. organize() first groups tracks into parts, then carries
 * keys and clefs through the bars of each staff on the first line, then visits the bars of each
 * part staff to close, renumber and link their elements. Measure data is addressed by part and
 * staff, so the part layout has to be set before the other two passes. The free functions only
 * look values up in the song.
 */
#include "oveorganizer.h"

#include <algorithm>

#include "ovesong.h"

namespace OVE {

Staff* getStaff(OveSong* ove, int index)
{
    if (!ove || ove->getLineCount() == 0) {
        return nullptr;
    }
    Line* line = ove->getLine(0);
    if (!line || line->getStaffCount() == 0) {
        return nullptr;
    }
    return line->getStaff(index);
}

void OveOrganizer::organize()
{
    if (!_ove) {
        return;
    }
    organizeTracks();
    organizeAttributes();
    organizeMeasures();
}

// Marks the tracks whose staff opens a brace with a group staff count of 1, then turns the marks
// into part sizes. Marks of no, yes, no, no give 1, 2, 1: the walk steps by the part's size, so
// the second staff of a pair cannot open a part itself.
void OveOrganizer::organizeTracks()
{
    const int trackCount = _ove->getTrackCount();
    QList<bool> twoStaff;
    for (int i = 0; i < trackCount; ++i) {
        const Staff* staff = getStaff(_ove, i);
        twoStaff.append(staff && staff->getGroupType() == GroupType::Brace && staff->getGroupStaffCount() == 1);
    }
    QList<int> counts;
    for (int i = 0; i < trackCount;) {
        const int count = twoStaff.at(i) ? 2 : 1;
        counts.append(count);
        i += count;
    }
    _ove->setPartStaffCounts(counts);
}

void OveOrganizer::organizeAttributes()
{
    if (_ove->getLineCount() == 0 || !_ove->getLine(0)) {
        return;
    }
    const Line* line = _ove->getLine(0);
    const int barCount = _ove->getPartBarCount();

    for (int i = 0; i < line->getStaffCount(); ++i) {
        const QPair<int, int> partStaff = _ove->trackToPartStaff(i);
        int current = line->getStaff(i)->getKeyType();
        for (int j = 0; j < barCount; ++j) {
            MeasureData* measureData = _ove->getMeasureData(partStaff.first, partStaff.second, j);
            if (!measureData) {
                continue;
            }
            Key* key = measureData->getKey();
            if (j == 0) {
                key->setKey(current);
                key->setPreviousKey(current);
            }
            // A bar without a key of its own inherits the running one; a bar with one keeps it and
            // passes it on. If the staff starts with 2 and bar 3 sets -1, bars 1 and 2 get 2 and
            // bar 4 gets -1.
            if (!key->getSetKey()) {
                key->setKey(current);
                key->setPreviousKey(current);
            } else if (key->getKey() != current) {
                current = key->getKey();
            }
        }
    }

    for (int i = 0; i < line->getStaffCount(); ++i) {
        const QPair<int, int> partStaff = _ove->trackToPartStaff(i);
        ClefType current = line->getStaff(i)->getClefType();
        for (int j = 0; j < barCount; ++j) {
            MeasureData* measureData = _ove->getMeasureData(partStaff.first, partStaff.second, j);
            if (!measureData) {
                continue;
            }
            // The running clef is written before the bar's own clef changes are looked at, so a
            // change inside a bar reaches the start of the next one. The last clef in the list
            // wins.
            measureData->getClef()->setClefType(static_cast<int>(current));
            const QList<MusicData*> clefs = measureData->getMusicDatas(MusicDataType::Clef);
            for (MusicData* data : clefs) {
                current = static_cast<Clef*>(data)->getClefType();
            }
        }
    }
}

void OveOrganizer::organizeMeasures()
{
    const int barCount = _ove->getTrackBarCount();
    for (int part = 0; part < _ove->getPartCount(); ++part) {
        for (int staff = 0; staff < _ove->getStaffCount(part); ++staff) {
            for (int bar = 0; bar < barCount; ++bar) {
                organizeMeasure(part, staff, _ove->getMeasure(bar), _ove->getMeasureData(part, staff, bar));
            }
        }
    }
}

void OveOrganizer::organizeMeasure(int part, int staff, Measure* measure, MeasureData* measureData)
{
    organizeContainers(part, staff, measure, measureData);
    organizeMusicDatas(part, staff, measure, measureData);
    organizeCrossMeasureElements(part, staff, measure, measureData);
}

// Closes each container where the next one in the list starts, whatever its voice, and the last
// one at the bar's end. Starts of 0, 480 and 960 in a bar of 1920 units give stops of 480, 960 and
// 1920, so the list has to be in order of position.
void OveOrganizer::organizeContainers(int, int, Measure* measure, MeasureData* measureData)
{
    if (!measure || !measureData) {
        return;
    }
    const QList<NoteContainer*> containers = measureData->getNoteContainers();
    const int barUnits = measure->getTime()->getUnits();
    QList<int> voices;
    for (int i = 0; i < containers.size(); ++i) {
        const int end = i + 1 < containers.size() ? containers.at(i + 1)->start()->getOffset() : barUnits;
        containers.at(i)->stop()->setOffset(end);
        addToList(voices, static_cast<int>(containers.at(i)->getVoice()));
    }
    std::sort(voices.begin(), voices.end());
    // Each voice number is replaced by its rank, so voices 2 and 5 become 0 and 1. Going upward
    // matters: a rank already given is lower than the voices still to come, so a renumbered
    // container is not matched again.
    for (int v = 0; v < voices.size(); ++v) {
        for (NoteContainer* container : containers) {
            if (static_cast<int>(container->getVoice()) == voices.at(v)) {
                container->setVoice(static_cast<unsigned int>(v));
            }
        }
    }
}

void OveOrganizer::organizeMusicDatas(int, int, Measure* measure, MeasureData* measureData)
{
    if (!measure || !measureData) {
        return;
    }
    const int index = measure->getBarNumber()->getIndex();
    const QList<MusicData*> datas = measureData->getMusicDatas(MusicDataType::None);
    for (MusicData* data : datas) {
        data->start()->setMeasure(index);
    }
}

void OveOrganizer::organizeCrossMeasureElements(int part, int staff, Measure* measure, MeasureData* measureData)
{
    if (!measure || !measureData) {
        return;
    }
    // Only elements that start in this bar are asked for, so the stop entries added to later bars
    // are not worked on a second time.
    const QList<MusicData*> pairs =
        measureData->getCrossMeasureElements(MusicDataType::None, MeasureData::PairType::Start);
    for (MusicData* data : pairs) {
        switch (data->getMusicDataType()) {
        case MusicDataType::MeasureRepeat:
        case MusicDataType::Pedal:
        case MusicDataType::Beam:
        case MusicDataType::Glissando:
        case MusicDataType::Slur:
        case MusicDataType::Tie:
        case MusicDataType::Tuplet:
        case MusicDataType::NumericEnding:
            organizePairElement(data, part, staff, measure, measureData);
            break;
        case MusicDataType::Wedge:
            organizeWedge(static_cast<Wedge*>(data), part, staff, measure, measureData);
            break;
        case MusicDataType::OctaveShift:
            organizeOctaveShift(static_cast<OctaveShift*>(data), measure, measureData);
            break;
        default:
            break;
        }
    }
}

void OveOrganizer::organizePairElement(MusicData* data, int part, int staff, Measure* measure,
                                       MeasureData* measureData)
{
    const int bar = measure->getBarNumber()->getIndex();
    // The stop measure counts from the start bar, so an element in bar 4 with a stop measure of 2
    // ends in bar 6. An element that ends in its own bar, or where there is no measure data, gets
    // no stop entry.
    MeasureData* stopData = _ove->getMeasureData(part, staff, bar + data->stop()->getMeasure());
    data->start()->setMeasure(bar);
    if (stopData && stopData != measureData) {
        stopData->addCrossMeasureElement(data, false);
    }

    if (data->getMusicDataType() != MusicDataType::Tuplet) {
        return;
    }
    Tuplet* tuplet = static_cast<Tuplet*>(data);
    const QList<NoteContainer*> containers = measureData->getNoteContainers();
    for (NoteContainer* container : containers) {
        // Ticks must rise through the list, or this break would miss a container at the tuplet's
        // tick. If several share that tick, the last one sets the note type.
        if (container->getTick() > tuplet->getTick()) {
            break;
        }
        if (container->getTick() == tuplet->getTick()) {
            tuplet->setNoteType(container->getNoteType());
        }
    }
    const int noteType = qMin(static_cast<int>(tuplet->getNoteType()), 9);
    // Length of the whole tuplet in ticks: a quarter of 480, note type 4 and a space of 2 give
    // 3840 / 16 * 2 = 480. A tuplet already on a multiple of its length stays where it is.
    const long long length = static_cast<long long>(_ove->getQuarter()) * 8 / (1LL << noteType) * tuplet->getSpace();
    // a space of 0 gives no length to place the tuplet on
    if (length <= 0 || tuplet->getTick() % length == 0) {
        return;
    }
    // Rounds the tick down to a multiple of the length: for 480, a tick of 500 becomes 480.
    // Division rounds toward zero, so a negative tick needs one more length taken off, and -100
    // becomes -480.
    const long long base = length * (tuplet->getTick() / length) - (tuplet->getTick() < 0 ? length : 0);
    for (NoteContainer* container : containers) {
        if (container->getTick() == base && container->getTuplet() == tuplet->getTuplet()) {
            tuplet->setTick(static_cast<int>(base));
            tuplet->start()->setOffset(container->start()->getOffset());
        }
    }
}

void OveOrganizer::organizeOctaveShift(OctaveShift* shift, Measure* measure, MeasureData* measureData)
{
    shift->start()->setMeasure(measure->getBarNumber()->getIndex());
    const QList<NoteContainer*> containers = measureData->getNoteContainers();
    for (NoteContainer* container : containers) {
        // The end tick is exclusive: a shift from 0 to 960 marks containers at 0 and 480 but not
        // one at 960.
        if (container->getTick() >= shift->getTick() && container->getTick() < shift->getEndTick()) {
            container->setNoteShift(shift->getNoteShift());
        }
    }
}

void OveOrganizer::organizeWedge(Wedge* wedge, int part, int staff, Measure* measure, MeasureData* measureData)
{
    const int bar = measure->getBarNumber()->getIndex();
    const int endIndex = bar + wedge->stop()->getMeasure();
    MeasureData* endData = _ove->getMeasureData(part, staff, endIndex);
    wedge->start()->setMeasure(bar);
    // A double line opens as a CresLine; further down, a CresLine stop and a DecresLine start are
    // added at its middle.
    const WedgeType type = wedge->getWedgeType() == WedgeType::DoubleLine ? WedgeType::CresLine : wedge->getWedgeType();

    WedgeEndPoint* startPoint = new WedgeEndPoint;
    startPoint->setTick(wedge->getTick());
    startPoint->start()->setOffset(wedge->start()->getOffset());
    startPoint->setWedgeStart(true);
    startPoint->setWedgeType(type);
    startPoint->setHeight(wedge->getHeight());
    measureData->addMusicData(startPoint);

    if (endData) {
        WedgeEndPoint* stopPoint = new WedgeEndPoint;
        stopPoint->setTick(wedge->getTick());
        stopPoint->start()->setOffset(wedge->stop()->getOffset());
        stopPoint->setWedgeStart(false);
        stopPoint->setWedgeType(type);
        stopPoint->setHeight(wedge->getHeight());
        endData->addMusicData(stopPoint);
    }

    if (wedge->getWedgeType() != WedgeType::DoubleLine) {
        return;
    }
    // getMiddleUnit leaves this at 0 when it finds no middle, and then no turning point is added.
    int middleUnit = 0;
    Measure* stopMeasure = _ove->getMeasure(endIndex);
    if (!stopMeasure) {
        return;
    }
    getMiddleUnit(_ove, part, staff, measure, stopMeasure, wedge->start()->getOffset(), wedge->stop()->getOffset(),
                  nullptr, middleUnit);
    if (middleUnit == 0) {
        return;
    }
    WedgeEndPoint* middleStop = new WedgeEndPoint;
    middleStop->setTick(wedge->getTick());
    middleStop->start()->setOffset(middleUnit);
    middleStop->setWedgeStart(false);
    middleStop->setWedgeType(WedgeType::CresLine);
    middleStop->setHeight(wedge->getHeight());
    measureData->addMusicData(middleStop);

    WedgeEndPoint* middleStart = new WedgeEndPoint;
    middleStart->setTick(wedge->getTick());
    middleStart->start()->setOffset(middleUnit);
    middleStart->setWedgeStart(true);
    middleStart->setWedgeType(WedgeType::DecresLine);
    middleStart->setHeight(wedge->getHeight());
    measureData->addMusicData(middleStart);
}

// Sums the units of the bars, then walks them until the running sum reaches half the total. The
// result is an offset inside the bar where that happens: for three bars of 1920 and a start unit
// of 0, half is 2880, the first bar covers 1920, and 960 remains for the second.
bool getMiddleUnit(OveSong* ove, int, int, Measure* startMeasure, Measure* stopMeasure, int startUnit, int, Measure*,
                   int& middleUnit)
{
    if (!ove || !startMeasure || !stopMeasure) {
        return false;
    }
    QList<int> units;
    long long total = 0;
    for (int i = startMeasure->getBarNumber()->getIndex(); i <= stopMeasure->getBarNumber()->getIndex(); ++i) {
        const Measure* measure = ove->getMeasure(i);
        const int u = measure ? measure->getTime()->getUnits() : 0;
        units.append(u);
        total += u;
    }
    const long long half = total / 2;
    long long a = 0;
    for (int i = 0; i < units.size(); ++i) {
        const long long c = i == 0 ? units.at(i) - startUnit + a : a + units.at(i);
        if (c >= half) {
            middleUnit = static_cast<int>(half - a);
            return true;
        }
        a = c;
    }
    return false;
}

}  // namespace OVE
