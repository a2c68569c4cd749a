#ifndef CV_PIANOLEVELSFILTER_H
#define CV_PIANOLEVELSFILTER_H

#include <QString>

namespace Cv {

class Note;
class NoteEvent;
class Staff;

// One quantity of a note, or of a note's play event, that the levels lane
// draws and edits: a stateless reader and writer. Every write is a command
// of the staff's score of its own.
class PianoLevelsFilter
{
public:
    virtual ~PianoLevelsFilter() = default;

    // The filters in the order of the lane's levels index, ended by null.
    static PianoLevelsFilter* const FILTER_LIST[];

    virtual QString name() const = 0;
    virtual QString tooltip() const = 0;
    virtual int maxRange() const = 0;
    virtual int minRange() const = 0;
    // the value distance of the lane's horizontal lines
    virtual int divisionGap() const = 0;
    // one level per play event rather than one per note
    virtual bool isPerEvent() const = 0;
    // Per-note filters are handed a null event.
    virtual int value(Staff* staff, Note* note, NoteEvent* evt) = 0;
    virtual void setValue(Staff* staff, Note* note, NoteEvent* evt, int value) = 0;

    // The note's velocity held as the other type (0 offset, 1 user) through
    // the staff's dynamics; its own value when it holds that type already.
    static int convertedVelocity(const Staff* staff, const Note* note, int type);

protected:
    // The velocity the staff's dynamics give at the note, at least 1.
    static int dynamicVelocity(const Staff* staff, const Note* note);
    // The event with a new on-time and length, as one command.
    static void changeEvent(Staff* staff, Note* note, NoteEvent* evt, int ontime, int len);
    // The note's velocity of a type, as one command.
    static void changeVelocity(Staff* staff, Note* note, int type, int value);
};

}  // namespace Cv

#endif
