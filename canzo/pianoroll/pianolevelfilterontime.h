/*
 * Describes a levels-lane filter with zero at mid-height, where an event starts together with its
 * chord.
 */
#ifndef CV_PIANOLEVELFILTERONTIME_H
#define CV_PIANOLEVELFILTERONTIME_H

#include <QCoreApplication>

#include "pianolevelsfilter.h"

namespace Cv {

// An event's on-time in thousandths of its chord.
class PianoLevelFilterOnTime : public PianoLevelsFilter
{
public:
    QString name() const override { return QCoreApplication::translate("PianoLevelsFilter", "Position"); }
    QString tooltip() const override { return QCoreApplication::translate("PianoLevelsFilter", "Move the selected note(s) forward or backward by thousandths of the full note duration"); }
    int maxRange() const override { return 1000; }
    int minRange() const override { return -1000; }
    int divisionGap() const override { return 250; }
    // One mark per play event. The lane also places marks by on-time, so a new level here moves
    // the mark sideways as well as up or down.
    bool isPerEvent() const override { return true; }
    int value(Staff* staff, Note* note, NoteEvent* evt) override;
    void setValue(Staff* staff, Note* note, NoteEvent* evt, int value) override;
};

}  // namespace Cv

#endif
