#ifndef CV_CHANGESTYLEVAL_H
#define CV_CHANGESTYLEVAL_H

#include <QVariant>

#include "sid.h"
#include "undo/undo.h"

namespace Cv {

class Score;

// Swaps one style value of a score with the carried one.
class ChangeStyleVal : public UndoCommand
{
public:
    ChangeStyleVal(Score* s, Sid i, const QVariant& v) : _score(s), _idx(i), _value(v) {}

    Sid idx() const { return _idx; }
    const QVariant& value() const { return _value; }
    const char* name() const override { return "ChangeStyleVal"; }

protected:
    void flip(EditData*) override;

private:
    Score* _score;
    Sid _idx;
    QVariant _value;
};

}  // namespace Cv

#endif
