#ifndef CV_CHORDDEBUG_H
#define CV_CHORDDEBUG_H

#include "showelementbase.h"
#include "chordbaseform.h"
#include "chordrestbaseform.h"

namespace Cv {

// The debugger's view of a chord: its durations and flags, jumps to its
// beam, tuplet, flag, stem, stem slash, arpeggio and tremolo, lists of its
// articulations, lyrics, notes, ledger lines, grace chords and attached
// elements. Its up flag, beam mode and stem direction can be changed, each
// change one undoable command, after which the view shows the chord
// again; showing a chord changes nothing.
class ChordDebug : public ShowElementBase
{
    Q_OBJECT

public:
    ChordDebug();
    void setElement(Element* e) override;

public slots:
    void beamClicked();
    void tupletClicked();
    void upChanged(bool);
    void beamModeChanged(int);
    void directionChanged(int);
    void hookClicked();
    void stemClicked();
    void stemSlashClicked();
    void arpeggioClicked();
    void tremoloClicked();

private:
    // Shows the chord again after an edit.
    void refill();

    ChordRestBaseForm crb;
    ChordBaseForm cb;
};

}  // namespace Cv

#endif
