#ifndef CV_INSERTTIME_H
#define CV_INSERTTIME_H

#include "fraction.h"
#include "undo/undo.h"

namespace Cv {

class Score;

// Shifts the staves' and parts' time maps after tick by len (negative
// removes time); undo shifts them back. keepAtTick leaves the staves'
// clefs and signatures at tick where they are.
class InsertTime : public UndoCommand
{
public:
    InsertTime(Score* s, const Fraction& tick, const Fraction& len, bool keepAtTick = false)
        : _score(s), _tick(tick), _len(len), _keepAtTick(keepAtTick) {}
    void undo(EditData*) override;
    void redo(EditData*) override;
    const char* name() const override { return "InsertTime"; }

private:
    Score* _score;
    Fraction _tick;
    Fraction _len;
    bool _keepAtTick;
};

}  // namespace Cv

#endif
