#ifndef CV_NOTEEDITDATA_H
#define CV_NOTEEDITDATA_H

#include <QPointF>

#include "elementeditdata.h"

namespace Cv {

// What a note keeps while it is dragged: where the drag started and whether
// the gesture changes the pitch or the space before the chord, decided by
// its first movement.
class NoteEditData : public ElementEditData
{
public:
    enum class Gesture : char {
        PITCH = 0, SPACING = 1, UNDECIDED = 2
    };

    EditDataType type() override { return EditDataType::NoteEditData; }

    int startLine = 0;
    int startString = 0;
    Gesture gestureKind = Gesture::UNDECIDED;
    QPointF eventDelta;   // the pointer's step of the last event, possibly limited
};

}  // namespace Cv

#endif
