#ifndef CV_MXMLTUPLETNEST_H
#define CV_MXMLTUPLETNEST_H

#include <vector>

#include <QList>
#include <QString>

#include "mxmltupletstate.h"

namespace Cv {

class MxmlLogger;
class MxmlReader;

// A "tuplet" element of a note's notations: start or stop, its number, the
// ratio its tuplet-actual and tuplet-normal show (0 where absent) and its
// bracket and number display (0 when not given).
struct MxmlTupletMark {
    MxmlStartStop type = MxmlStartStop::NONE;
    QString number;
    int actual = 0;
    int normal = 0;
    TDuration shownType;           // the tuplet-normal's type, else the tuplet-actual's
    Fraction shownRatio() const;   // actual / normal, 0/0 unless both are given
    int bracket = 0;               // 1 yes, 2 no
    int showNumber = 0;            // 1 actual, 2 both, 3 none

    // Reads the current "tuplet" element whole.
    static MxmlTupletMark read(MxmlReader& e, MxmlLogger* logger);
};

// What a note does to the tuplets of its voice, outermost first.
struct MxmlTupletActions {
    int closeBefore = 0;                     // tuplets ending before the note
    Fraction missingBefore = Fraction(0, 1);  // time completing the innermost of them
    QList<Fraction> open;                    // ratios (actual / normal) of the tuplets the note starts
    QList<int> openMarks;                    // the index of each one's start mark, -1 for none
    bool add = false;                        // the note belongs to the innermost tuplet
    int closeAfter = 0;                      // tuplets ending with the note
    Fraction missingAfter = Fraction(0, 1);   // time completing the innermost of them
    // Two tuplets started on one note turn out nested the other way round:
    // the tuplets at this level and the next exchange ratio and marks,
    // before the note or after it joined them (-1: none).
    int swapBefore = -1;
    int swapAfter = -1;
    // A tuplet started for two marks whose ratios the file did not show
    // turns out to be two: the one at this level gets an enclosing tuplet
    // of splitOuter (actual / normal) and becomes splitInner, before the
    // note (-1: none).
    int splitBefore = -1;
    Fraction splitOuter;
    Fraction splitInner;
};

// The tuplets running in one voice of a measure, nested in each other.
// Notes whose tuplets do not nest are read as MxmlTupletState reads them;
// a tuplet starting inside an unfilled one with a shorter time
// modification, or several starting on one note, nest: the inner one's
// ratio is the note's modification divided by that of the enclosing
// tuplets, or the ratio its marks show. Of two tuplets starting on one note
// the file does not say which encloses the other: the first mark is taken
// for the outer one until a later note's modification or a numbered stop
// shows otherwise; without shown ratios they are one tuplet until a later
// note's modification tells how the ratio divides.
class MxmlTupletNest
{
public:
    MxmlTupletNest();
    // The note's played duration, its time modification (normal / actual,
    // all tuplets around it), its tuplet marks in document order and its
    // normal type.
    MxmlTupletActions noteAction(const Fraction duration, const Fraction timeMod, const QList<MxmlTupletMark>& marks,
                                 const TDuration normalType);
    int depth() const;

private:
    struct Level {
        MxmlTupletState state;
        QString number;
        Fraction own = Fraction(1, 1);     // normal / actual of this tuplet alone
        Fraction total = Fraction(1, 1);   // normal / actual with the enclosing ones
        TDuration normalType;
        TDuration markType;                // the type its start mark shows
        TDuration noteType;                // the normal type of the note that started it
        bool swappable = false;            // started on one note with the next, which may enclose it
        QString pending;                   // the number of a second tuplet it stands for
        QString ended;                     // which of the two numbers has stopped
    };

    MxmlTupletActions legacyAction(const Fraction duration, const Fraction timeMod, const QList<MxmlTupletMark>& marks,
                                   const TDuration normalType);
    MxmlTupletActions nestedAction(const Fraction duration, const Fraction timeMod, const QList<MxmlTupletMark>& marks,
                                   const TDuration normalType);
    bool filled(const Level& l) const { return l.state.isFilled(l.normalType); }
    Fraction enclosingTotal(int level) const;
    Fraction missing(int level) const;
    // A note or a closed inner tuplet joins the level; a note gives an
    // unknown normal type.
    void add(int level, const Fraction duration, const Fraction timeMod, const TDuration normalType = TDuration());
    void push(const Fraction own, const QString& number, bool implicit, const TDuration normalType,
              const TDuration markType);
    void swapLevels(int outer);
    void splitLevel(int level, const Fraction outerOwn);
    // What a note with its modification, but without starts, shows about
    // the tuplets started together; returns the number of levels kept at
    // most.
    int resolveByNote(const Fraction timeMod, MxmlTupletActions& a);
    // What the note's numbered stops show; returns whether the innermost
    // tuplet stays open as the enclosing one of two.
    bool resolveByStops(const QList<MxmlTupletMark>& marks, MxmlTupletActions& a);
    // Ends the innermost tuplet, the time added to it first.
    void pop(const Fraction extra);

    std::vector<Level> _levels;
};

}  // namespace Cv

#endif
