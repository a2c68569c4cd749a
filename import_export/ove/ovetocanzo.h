#ifndef CV_OVETOCANZO_H
#define CV_OVETOCANZO_H

// Turns an organized Overture song into a score.

#include <QList>
#include <QString>

#include "signatures/clef.h"
#include "notes/durationtype.h"
#include "notes/notehead.h"
#include "oveelements.h"

namespace OVE {
class MeasureData;
class OveSong;
class Staff;
class Track;
}

namespace Cv {

class ChordRest;
class Drumset;
class Measure;
class MeasureToTick;
class Part;
class Pedal;
class Score;
class VBox;
namespace CVQE_Tid {
enum class Tid : int;
}
using CVQE_Tid::Tid;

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

    void convertArticulation(Measure* measure, ChordRest* cr, int track, int tick, OVE::Articulation* art);
    // The container of that staff's bar data starting at pos; null when none.
    OVE::NoteContainer* getContainerByPos(int part, int staff, const OVE::MeasurePos& pos) const;
    // The first spanner of that type and voice whose range holds pos.
    OVE::MusicData* getCrossMeasureElementByPos(int part, int staff, const OVE::MeasurePos& pos, int voice,
                                                OVE::MusicDataType type) const;

    OVE::OveSong* _ove = nullptr;
    Score* _score = nullptr;
    MeasureToTick* _mtt;
    Pedal* _pedal = nullptr;
};

ClefType OveClefToClef(OVE::ClefType type);
NoteHead::Group getHeadGroup(OVE::NoteHeadType type);
TDuration OveNoteType_To_Duration(OVE::NoteType noteType);
// Name of the dynamic's type.
QString OveDynamics_To_Dynamics(OVE::DynamicsType type);
// Tone and octave of the middle staff line of a clef.
void getMiddleToneOctave(OVE::ClefType clef, OVE::ToneType& tone, int& octave);
int accidentalToAlter(OVE::AccidentalType type);
// Whether the note's line is where a rest of that type sits by default.
bool isRestDefaultLine(const OVE::Note* note, OVE::NoteType type);
// The clef in force at tick within the bar data.
OVE::ClefType getClefType(const OVE::MeasureData* measure, int tick);
// Drum set of the first instrument of part; null when none.
Drumset* getDrumset(Score* score, int part);
// First tuplet whose offsets enclose unit; null when none.
OVE::Tuplet* getTuplet(const QList<OVE::MusicData*>& tuplets, int unit);
// Adds text in style tid to box, which is made on first need.
void addText(VBox*& box, Score* score, QString text, Tid tid);
// Staff index of the song's first line; null without one.
const OVE::Staff* getStaff(const OVE::OveSong* ove, int index);

}  // namespace Cv

#endif
