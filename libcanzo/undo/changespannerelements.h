#ifndef CV_CHANGESPANNERELEMENTS_H
#define CV_CHANGESPANNERELEMENTS_H

#include "undo/undo.h"

namespace Cv {

class Element;
class Spanner;

// Swaps the start and end elements of a spanner with the carried ones; the
// notes of a tie learn of the change too.
class ChangeSpannerElements : public UndoCommand
{
public:
    ChangeSpannerElements(Spanner* s, Element* start, Element* end) : _spanner(s), _start(start), _end(end) {}
    const char* name() const override { return "ChangeSpannerElements"; }

protected:
    void flip(EditData*) override;

private:
    Spanner* _spanner;
    Element* _start;
    Element* _end;
};

}  // namespace Cv

#endif
