/*
 * Describes a levels-lane filter with zero at mid-height, so that raised and lowered velocities
 * extend to opposite sides of the zero line.
 */
#ifndef CV_PIANOLEVELFILTERVELOOFFSET_H
#define CV_PIANOLEVELFILTERVELOOFFSET_H

#include <QCoreApplication>

#include "pianolevelsfilter.h"

namespace Cv {

// A note's velocity as a percentage off the dynamics; a user velocity is converted.
class PianoLevelFilterVeloOffset : public PianoLevelsFilter
{
public:
    QString name() const override { return QCoreApplication::translate("PianoLevelsFilter", "Velocity (relative)"); }
    QString tooltip() const override { return QCoreApplication::translate("PianoLevelsFilter", "Increase or decrease the velocity by the specified value"); }
    int maxRange() const override { return 200; }
    int minRange() const override { return -200; }
    int divisionGap() const override { return 100; }
    // The lane and the chooser pass a null evt for a per-note filter, so value and setValue have
    // to work from the note.
    bool isPerEvent() const override { return false; }
    int value(Staff* staff, Note* note, NoteEvent* evt) override;
    void setValue(Staff* staff, Note* note, NoteEvent* evt, int value) override;
};

}  // namespace Cv

#endif
