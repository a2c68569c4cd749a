#ifndef CV_OVETOCANZO_H
#define CV_OVETOCANZO_H

// Turns an organized Overture song into a score.

#include <QString>

#include "clef.h"
#include "durationtype.h"
#include "notehead.h"
#include "oveelements.h"

namespace OVE {
class OveSong;
class Staff;
class Track;
}

namespace Cv {

class Measure;
class MeasureToTick;
class Part;
class Pedal;
class Score;
class VBox;
enum class Tid : int;

class OveToCanzo
{
public:
    OveToCanzo();
    OveToCanzo(const OveToCanzo&) = delete;
    OveToCanzo& operator=(const OveToCanzo&) = delete;
    ~OveToCanzo();

    void convert(OVE::OveSong* ove, Score* score);

private:
    void convertHeader();
    void createStructure();
    void convertGroups();
    void convertSignatures();
    void convertTrackHeader(OVE::Track* track, Part* part);
    void convertMeasures();
    void convertMeasure(Measure* measure);
    void convertLines(Measure* measure);
    void convertTrackElements(int track);
    void clearUp();

    // measure content
    void convertMeasureMisc(Measure* measure, int part, int staff, int track);
    void convertNotes(Measure* measure, int part, int staff, int track);
    void convertLyrics(Measure* measure, int part, int staff, int track);
    void convertHarmonys(Measure* measure, int part, int staff, int track);
    void convertRepeats(Measure* measure, int part, int staff, int track);
    void convertDynamics(Measure* measure, int part, int staff, int track);
    void convertExpressions(Measure* measure, int part, int staff, int track);
    void convertSlurs(Measure* measure, int part, int staff, int track);
    void convertGlissandos(Measure* measure, int part, int staff, int track);
    void convertWedges(Measure* measure, int part, int staff, int track);

    OVE::OveSong* _ove = nullptr;
    Score* _score = nullptr;
    MeasureToTick* _mtt;
    Pedal* _pedal = nullptr;
};

ClefType OveClefToClef(OVE::ClefType type);
NoteHead::Group getHeadGroup(OVE::NoteHeadType type);
TDuration OveNoteType_To_Duration(OVE::NoteType noteType);
// Adds text in style tid to box, which is made on first need.
void addText(VBox*& box, Score* score, QString text, Tid tid);
// Staff index of the song's first line; null without one.
const OVE::Staff* getStaff(const OVE::OveSong* ove, int index);

}  // namespace Cv

#endif
