#ifndef CV_CHANGEMEASURELEN_H
#define CV_CHANGEMEASURELEN_H

#include <vector>

#include "core/fraction.h"
#include "undo/undo.h"

namespace Cv {

class Measure;
class Segment;

// Exchanges a measure's actual length with the stored one and renumbers the
// score's ticks. The end bar line and courtesy time signature segments,
// which stand at the old end, are exchanged with those taken out by the
// previous flip; the command owns the ones that are out.
class ChangeMeasureLen : public UndoCommand
{
public:
    ChangeMeasureLen(Measure* m, const Fraction& len) : _measure(m), _len(len) {}
    ~ChangeMeasureLen() override;
    const char* name() const override { return "ChangeMeasureLen"; }

protected:
    void flip(EditData*) override;

private:
    Measure* _measure;
    Fraction _len;
    std::vector<Segment*> _segments;
};

}  // namespace Cv

#endif
