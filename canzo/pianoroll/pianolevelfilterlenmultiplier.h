/*
 * Describes a levels-lane filter that puts an event's full chord length at the top of the lane and
 * zero length at the bottom.
 */
#ifndef CV_PIANOLEVELFILTERLENMULTIPLIER_H
#define CV_PIANOLEVELFILTERLENMULTIPLIER_H

#include <QCoreApplication>

#include "pianolevelsfilter.h"

namespace Cv {

// An event's length in thousandths of its chord.
class PianoLevelFilterLenMultiplier : public PianoLevelsFilter
{
public:
    QString name() const override { return QCoreApplication::translate("PianoLevelsFilter", "Duration (multiplier)"); }
    QString tooltip() const override { return QCoreApplication::translate("PianoLevelsFilter", "Multiply the duration by thousandths of the full note duration"); }
    int maxRange() const override { return 1000; }
    int minRange() const override { return 0; }
    // Grid lines fall at 0, 250, 500, 750 and 1000; the lane divides by this gap, so it must not
    // be zero.
    int divisionGap() const override { return 250; }
    bool isPerEvent() const override { return true; }
    int value(Staff* staff, Note* note, NoteEvent* evt) override;
    void setValue(Staff* staff, Note* note, NoteEvent* evt, int value) override;
};

}  // namespace Cv

#endif
