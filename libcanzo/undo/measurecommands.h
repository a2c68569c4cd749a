#ifndef CV_MEASURECOMMANDS_H
#define CV_MEASURECOMMANDS_H

#include <utility>
#include <vector>

#include "core/fraction.h"
#include "model/measurebase.h"
#include "undo/undo.h"

namespace Cv {

class Clef;
class Element;
class Measure;
class MeasureBase;
class Note;
class Tie;

// Linking a run of measure bases into the score's list and unlinking it
// again, with the clefs, keys, instrument changes, time and ties around it.
// The measures of a removed run stay with the command.
class InsertRemoveMeasures : public UndoCommand
{
public:
    ~InsertRemoveMeasures() override;
    MeasureBase* runStart() const { return _runStart; }
    MeasureBase* runEnd() const { return _runEnd; }
    const Element* ownedElement() const override { return _runOut ? _runStart : nullptr; }
    void disownElement() override { _runOut = false; }

protected:
    InsertRemoveMeasures(MeasureBase* start, MeasureBase* end) : _runStart(start), _runEnd(end) {}
    void insertMeasures();
    void removeMeasures();

private:
    // The clefs at the end of the measure before m, one per staff at most.
    static std::vector<Clef*> getCourtesyClefs(Measure* m);

    MeasureBase* _runStart;
    MeasureBase* _runEnd;
    // the run is out of the score: the command frees it when deleted
    bool _runOut = false;
    // The ties from before the run that ended in it, with the note they
    // ended on: removal ties them over the gap, insertion back to that note.
    std::vector<std::pair<Tie*, Note*>> _tiesIntoRun;
};

class InsertMeasures : public InsertRemoveMeasures
{
public:
    InsertMeasures(MeasureBase* start, MeasureBase* end) : InsertRemoveMeasures(start, end) {}
    void redo(EditData*) override { insertMeasures(); }
    void undo(EditData*) override { removeMeasures(); }
    const char* name() const override { return "InsertMeasures"; }
};

class RemoveMeasures : public InsertRemoveMeasures
{
public:
    RemoveMeasures(MeasureBase* start, MeasureBase* end) : InsertRemoveMeasures(start, end) {}
    void redo(EditData*) override { removeMeasures(); }
    void undo(EditData*) override { insertMeasures(); }
    const char* name() const override { return "RemoveMeasures"; }
};

// Moves the spanners kept outside the spanner map, in every score of the
// master, when time is inserted (len > 0) or removed at tick.
class InsertTimeUnmanagedSpanner : public UndoCommand
{
public:
    InsertTimeUnmanagedSpanner(Score* s, const Fraction& tick, const Fraction& len)
        : _score(s), _tick(tick), _len(len) {}
    const char* name() const override { return "InsertTimeUnmanagedSpanner"; }

protected:
    void flip(EditData*) override;

private:
    Score* _score;
    Fraction _tick;
    Fraction _len;
};

// Swaps the multi-measure rest that stands for a measure.
class ChangeMMRest : public UndoCommand
{
public:
    ChangeMMRest(Measure* m, Measure* mmRest) : _measure(m), _mmRest(mmRest) {}
    ~ChangeMMRest() override;
    const char* name() const override { return "ChangeMMRest"; }
    const Element* ownedElement() const override;
    void disownElement() override { _mmRest = nullptr; }

protected:
    void flip(EditData*) override;

private:
    Measure* _measure;
    Measure* _mmRest;
};

// Swaps the visibility and stemlessness of one staff in a measure.
class ChangeMStaffProperties : public UndoCommand
{
public:
    ChangeMStaffProperties(Measure* m, int staffIdx, bool visible, bool stemless)
        : _measure(m), _staffIdx(staffIdx), _visible(visible), _stemless(stemless) {}
    const char* name() const override { return "ChangeMStaffProperties"; }

protected:
    void flip(EditData*) override;

private:
    Measure* _measure;
    int _staffIdx;
    bool _visible;
    bool _stemless;
};

}  // namespace Cv

#endif
