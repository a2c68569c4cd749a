#ifndef CV_MUSEDATA_H
#define CV_MUSEDATA_H

#include <map>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

#include "marks/barline.h"
#include "core/fraction.h"
#include "core/interval.h"

namespace Cv {

class Chord;
class ChordRest;
class Measure;
class Part;
class Score;
class Slur;

// A MuseData file: one block of records per part, each ended by a "/" line.
class MuseData
{
public:
    explicit MuseData(Score* s) : score(s) {}
    // False with the reason in Canzo::lastError when the file cannot be read.
    bool read(const QString& path);
    // False with the reason in Canzo::lastError on a record that cannot be placed.
    bool convert();
    // Whether some "/"-ended part block was found.
    bool hasParts() const { return !parts.isEmpty(); }

    // Each part becomes one or two staves.
    static constexpr int maxParts = 1000;

    static QString diacritical(QString s);
    // The interval of a transposition code ("X:"); false for a code naming none.
    static bool transposition(int code, Interval* interval);
    static int countStaves(const QStringList& lines);

private:
    bool readPart(const QStringList& lines, Part* part);
    bool readNote(Part* part, const QString& s);
    void readChord(Part* part, const QString& s);
    void addNote(Chord* chord, int written, int tpc, int track, const QString& s);
    bool readRest(Part* part, const QString& s);
    bool readBackup(const QString& s);
    bool musicalAttribute(const QString& s, Part* part);
    void barLine(const QString& s);
    Measure* measureAt(const Fraction& tick);
    bool duration(const QString& s, Fraction* f, bool positive);
    bool fail(const QString& reason);
    void openSlur(int idx, const Fraction& tick, int staff, int voice);
    void closeSlur(int idx, const Fraction& tick, int staff, int voice);

    int division = 0;
    Fraction curTick { 0, 1 };
    QList<QStringList> parts;
    Score* score = nullptr;
    ChordRest* chordRest = nullptr;
    int ntuplet = 0;
    std::vector<Measure*> _measures;   // those made, in tick order
    Fraction timeSig { 4, 4 };          // of the measures made from here on
    // what the bar lines at a tick draw
    struct BarLine {
        BarLineType type = BarLineType::NORMAL;
        bool endRepeat = false;
        bool startRepeat = false;
    };
    std::map<Fraction, BarLine> _barLines;
    int voice = 0;
    Interval transpose;   // from written to sounding pitch, of the part being read
    Slur* slur[4] = { nullptr, nullptr, nullptr, nullptr };
    // the line being read, counted from 1 in its block, for messages
    QString line;
};

}  // namespace Cv

#endif
