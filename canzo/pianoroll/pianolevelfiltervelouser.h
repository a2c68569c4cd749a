/*
 * Describes a levels-lane filter whose zero is at the bottom of the lane, so its stems rise from
 * there.
 */
#ifndef CV_PIANOLEVELFILTERVELOUSER_H
#define CV_PIANOLEVELFILTERVELOUSER_H

#include <QCoreApplication>

#include "pianolevelsfilter.h"

namespace Cv {

// A note's velocity itself; an offset velocity is converted.
class PianoLevelFilterVeloUser : public PianoLevelsFilter
{
public:
    QString name() const override { return QCoreApplication::translate("PianoLevelsFilter", "Velocity (absolute)"); }
    QString tooltip() const override { return QCoreApplication::translate("PianoLevelsFilter", "Ignore dynamic markings and set the velocity directly"); }
    int maxRange() const override { return 128; }
    int minRange() const override { return 0; }
    // Splits the range into four equal bands, with lines at 0, 32, 64, 96 and 128.
    int divisionGap() const override { return 32; }
    // One mark per note however many play events it has; evt arrives as null.
    bool isPerEvent() const override { return false; }
    int value(Staff* staff, Note* note, NoteEvent* evt) override;
    void setValue(Staff* staff, Note* note, NoteEvent* evt, int value) override;
};

}  // namespace Cv

#endif
