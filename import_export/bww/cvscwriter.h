/*
 * Declares the writer that the bagpipe parser drives. The caller sets the score first; after that,
 * header(), tsig(), the measure and note calls and trailer() share one cursor and the currently
 * open measure, tuplet and volta, so the order of calls determines where things land.
 */
#ifndef CV_BWW_CVSCWRITER_H
#define CV_BWW_CVSCWRITER_H

#include <QChar>
#include <QList>
#include <QMap>
#include <QString>

#include "core/fraction.h"
#include "writer.h"

namespace Cv {
class Chord;
class ChordRest;
class MasterScore;
class Measure;
class Tuplet;
class Volta;
}

namespace Bww {

// A bagpipe pitch name as a score pitch.
struct StepAlterOct {
    QChar stepLetter = QLatin1Char('C');
    int alteration = 0;
    int octave = 1;
};

// Builds a one-staff bagpipe score from the parser's calls.
class CvScWriter final : public Writer
{
public:
    // Fills the lookup tables only; setScore() must follow before the parser starts.
    CvScWriter();
    ~CvScWriter();
    void setScore(Cv::MasterScore* s) { score = s; }

    void header(QString title, QString tuneType, QString composer, QString footer, unsigned int tempo) override;
    void tsig(int beatsPerBar, int beatUnit) override;
    void trailer() override;
    void beginMeasure(MeasureBeginFlags flags) override;
    void endMeasure(MeasureEndFlags flags) override;
    void note(QString pitchName, QVector<BeamType> beamLevels, QString noteValue, int dotCount, bool tieBegins,
              bool tieEnds, StartStop tripletPos, TupletRatio tuplet, bool isGrace) override;

    int measureCount() const { return measuresBegun; }

private:
    void doTriplet(Cv::ChordRest* chord, StartStop tripletPos, const TupletRatio& ratio);
    void showTimeSig(Cv::Measure* m, const Cv::Fraction& sig);

    // Not owned: the destructor leaves the score alone.
    Cv::MasterScore* score = nullptr;
    int beatsPerBar = 4;
    int beatUnit = 4;
    QMap<QString, StepAlterOct> pitchTable;
    QMap<QString, QString> valueNames;
    int measuresBegun = 0;
    // End of the music written so far, where the next note or measure goes.
    Cv::Fraction writeTick;
    Cv::Fraction shownSig;   // of the last time signature put into the score
    // Null before the first measure; endMeasure() leaves it set.
    Cv::Measure* openMeasure = nullptr;
    Cv::Tuplet* openTriplet = nullptr;
    Cv::Volta* openVolta = nullptr;
    unsigned int tuneTempo = 0;
    int voltaNumber = 0;
    // Owned here until a chord takes them over.
    QList<Cv::Chord*> pendingGraces;
};

}  // namespace Bww

#endif
