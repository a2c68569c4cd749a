#ifndef CV_OVEORGANIZER_H
#define CV_OVEORGANIZER_H

// Completes a freshly read Overture song: parts from brace groups, the key
// and clef at every bar start, start bars, stop entries, container stops,
// compact voices, tuplet placement, octave shifts and wedge end points.

namespace OVE {

class Measure;
class MeasureData;
class MusicData;
class OctaveShift;
class OveSong;
class Staff;
class Wedge;

class OveOrganizer
{
public:
    explicit OveOrganizer(OveSong* ove) : _ove(ove) {}
    virtual ~OveOrganizer() = default;

    void organize();

private:
    void organizeTracks();
    void organizeAttributes();
    void organizeMeasures();
    void organizeMeasure(int part, int staff, Measure* measure, MeasureData* measureData);
    void organizeContainers(int part, int staff, Measure* measure, MeasureData* measureData);
    void organizeMusicDatas(int part, int staff, Measure* measure, MeasureData* measureData);
    void organizeCrossMeasureElements(int part, int staff, Measure* measure, MeasureData* measureData);
    void organizePairElement(MusicData* data, int part, int staff, Measure* measure, MeasureData* measureData);
    void organizeOctaveShift(OctaveShift* shift, Measure* measure, MeasureData* measureData);
    void organizeWedge(Wedge* wedge, int part, int staff, Measure* measure, MeasureData* measureData);

    OveSong* _ove;
};

// Staff index of the song's first line; null without one.
Staff* getStaff(OveSong* ove, int index);
// Where the middle of the span from startUnit of start to the end of stop lies.
bool getMiddleUnit(OveSong* ove, int part, int staff, Measure* startMeasure, Measure* stopMeasure, int startUnit,
                   int stopUnit, Measure* middleMeasure, int& middleUnit);

}  // namespace OVE

#endif
