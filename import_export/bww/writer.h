#ifndef CV_BWW_WRITER_H
#define CV_BWW_WRITER_H

#include <QList>
#include <QString>
#include <QVector>

namespace Bww {

// A note's place in a triplet or another irregular group.
enum StartStop { SsNone, SsStart, SsContinue, SsStop };

// An irregular group: so many notes in the time of so many.
struct TupletRatio {
    int notes = 3;
    int inTimeOf = 2;
};

// What a note does on one beam level.
enum BeamType { BeamNone, BeamBegin, BeamContinue, BeamEnd, BeamForwardHook, BeamBackwardHook };

struct MeasureBeginFlags {
    bool repeatStart = false;
    bool firstVoltaStart = false;
    bool secondVoltaStart = false;
    bool staffLineStart = false;
    bool irregular = false;
    bool partStart = false;   // "I!": a heavy bar line opens the measure
};

struct MeasureEndFlags {
    bool repeatEnd = false;
    bool voltaEnd = false;
    bool staffLineEnd = false;
    bool tuneEnd = false;
    bool doubleBar = false;
    bool partEnd = false;     // "!I": a heavy bar line closes the measure
};

struct NoteDescription {
    QString pitchName;
    QString beamMark;
    QString noteValue;
    int dotCount = 0;
    bool tieBegins = false;
    bool tieEnds = false;
    StartStop tripletPos = SsNone;
    TupletRatio tuplet;
    bool isGrace = false;
    QVector<BeamType> beamLevels = QVector<BeamType>(3, BeamNone);
};

struct MeasureDescription {
    MeasureBeginFlags beginFlags;
    QList<NoteDescription> notes;
    MeasureEndFlags endFlags;
    int duration = 0;
};

// Receives a parsed bagpipe tune: header, time signatures, measures, trailer.
class Writer
{
public:
    virtual void header(QString title, QString tuneType, QString composer, QString footer, unsigned int tempo) = 0;
    virtual void tsig(int beatsPerBar, int beatUnit) = 0;
    virtual void trailer() = 0;
    virtual void beginMeasure(MeasureBeginFlags flags) = 0;
    virtual void endMeasure(MeasureEndFlags flags) = 0;
    virtual void note(QString pitchName, QVector<BeamType> beamLevels, QString noteValue, int dotCount,
                      bool tieBegins, bool tieEnds, StartStop tripletPos, TupletRatio tuplet, bool isGrace) = 0;

protected:
    ~Writer() = default;
};

}  // namespace Bww

#endif
