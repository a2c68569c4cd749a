#ifndef CV_PIANOLEVELFILTERLENWHOLENOTE_H
#define CV_PIANOLEVELFILTERLENWHOLENOTE_H

#include <QCoreApplication>

#include "pianolevelsfilter.h"

namespace Cv {

// An event's length as the thousandths of a whole note it lasts beyond its chord.
class PianoLevelFilterLenWholenote : public PianoLevelsFilter
{
public:
    QString name() const override { return QCoreApplication::translate("PianoLevelsFilter", "Duration"); }
    QString tooltip() const override { return QCoreApplication::translate("PianoLevelsFilter", "Shorten or lengthen by thousandths of a whole note"); }
    int maxRange() const override { return 1000; }
    int minRange() const override { return -1000; }
    int divisionGap() const override { return 250; }
    bool isPerEvent() const override { return true; }
    int value(Staff* staff, Note* note, NoteEvent* evt) override;
    void setValue(Staff* staff, Note* note, NoteEvent* evt, int value) override;
};

}  // namespace Cv

#endif
