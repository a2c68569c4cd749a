#ifndef CV_INSPECTORNOTE_H
#define CV_INSPECTORNOTE_H

#include "inspector/inspectorelementbase.h"
#include "inspectorchordform.h"
#include "inspectornoteform.h"
#include "inspector/inspectorsegmentform.h"

namespace Cv {

class Note;

// The panel of notes: below the element section the segment, the chord and
// the note, each a section whose rows reach that level from the selected
// note, and buttons that select the note's dots, stem, flag, beam or tuplet.
class InspectorNote : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorNote(QWidget* parent);

    void setElement() override;

    const InspectorSegmentForm& segmentForm() const { return s; }
    const InspectorChordForm& chordForm() const { return c; }
    const InspectorNoteForm& noteForm() const { return n; }

public slots:
    void noteHeadSchemeChanged(int index);
    void dot1Clicked() { dotClicked(0); }
    void dot2Clicked() { dotClicked(1); }
    void dot3Clicked() { dotClicked(2); }
    void dot4Clicked() { dotClicked(3); }
    void hookClicked();
    void stemClicked();
    void beamClicked();
    void tupletClicked();

private:
    // The selected note the panel shows, or none.
    Note* note() const;
    void dotClicked(int index);

    InspectorSegmentForm s;
    InspectorChordForm c;
    InspectorNoteForm n;
};

}  // namespace Cv

#endif
