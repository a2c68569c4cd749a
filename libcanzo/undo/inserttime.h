#ifndef CV_INSERTTIME_H
#define CV_INSERTTIME_H

#include <vector>

#include "core/fraction.h"
#include "signatures/keylist.h"
#include "model/staff.h"
#include "undo/undo.h"

namespace Cv {

class Score;

// Shifts the staves' and parts' time maps after tick by len (negative
// removes time); undo shifts them back. keepAtTick leaves the staves'
// clefs and signatures at tick where they are. Time taken out drops the
// clefs and keys inside it from the staves' tables: undo gives the tables
// back as they were.
class InsertTime : public UndoCommand
{
public:
    InsertTime(Score* s, const Fraction& tick, const Fraction& len, bool keepAtTick = false)
        : _score(s), _tick(tick), _len(len), _keepAtTick(keepAtTick) {}
    void undo(EditData*) override;
    void redo(EditData*) override;
    const char* name() const override { return "InsertTime"; }

private:
    struct Tables {
        Staff* staff;
        Staff::ClefList clefs;
        KeyList keys;
    };

    Score* _score;
    Fraction _tick;
    Fraction _len;
    bool _keepAtTick;
    std::vector<Tables> _before;
};

}  // namespace Cv

#endif
