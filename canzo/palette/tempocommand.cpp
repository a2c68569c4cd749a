// The "tempo" command: a tempo marking at the selected note or rest, its
// beat unit chosen from the time signature, opened for editing.

#include "cantovia.h"
#include "notes/chordrest.h"
#include "model/linkedelements.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "text/tempotext.h"
#include "maps/timesigmap.h"

namespace Cv {

// From the denominator 8 on, a numerator divisible by 3 makes the beat the next longer note with a
// dot: 6/8 gives a dotted quarter, 2/8 a plain eighth. Whole, half and quarter beats ignore the
// numerator, so 3/4 keeps the plain quarter of the default case. The 80 is the same for every
// unit.
QString Cantovia::tempoMarkingText(int numerator, int denominator)
{
    const QString dot = "<sym>space</sym><sym>metAugmentationDot</sym>";
    const bool triple = numerator % 3 == 0;
    QString unit;
    switch (denominator) {
    case 1: unit = "<sym>metNoteWhole</sym>"; break;
    case 2: unit = "<sym>metNoteHalfUp</sym>"; break;
    case 8: unit = triple ? "<sym>metNoteQuarterUp</sym>" + dot : "<sym>metNote8thUp</sym>"; break;
    case 16: unit = triple ? "<sym>metNote8thUp</sym>" + dot : "<sym>metNote16thUp</sym>"; break;
    case 32: unit = triple ? "<sym>metNote16thUp</sym>" + dot : "<sym>metNote32ndUp</sym>"; break;
    case 64: unit = triple ? "<sym>metNote32ndUp</sym>" + dot : "<sym>metNote64thUp</sym>"; break;
    default: unit = "<sym>metNoteQuarterUp</sym>"; break;
    }
    return unit + " = 80";
}

// Does nothing without a score, a view or a selected chord or rest. Editing starts only after
// endCmd(), so the marking is added in a command of its own.
void Cantovia::addTempo()
{
    if (!cs || !_cv) {
        return;
    }
    ChordRest* cr = cs->getSelectedChordRest();
    if (!cr) {
        return;
    }
    const Fraction nominal = cs->sigmap()->timesig(cr->tick().ticks()).nominal();
    const int d = std::abs(nominal.denominator());
    // A negative denominator hands its sign to the numerator, 4/-4 becoming -4/4, so the switch
    // sees a positive value.
    const int n = nominal.denominator() < 0 ? -nominal.numerator() : nominal.numerator();

    auto tt = new TempoText(cs);
    cs->startCmd();
    tt->setParent(cr->segment());
    tt->setTrack(0);
    tt->setXmlText(tempoMarkingText(n, d));
    tt->setFollowText(true);
    cs->undoAddElement(tt);
    cs->select(tt, SelectType::SINGLE, 0);
    cs->endCmd();

    // with a multi-measure rest shown, the copy in it is the one seen
    Element* edit = tt;
    // If no linked copy lies in the rest's measure, tt itself is edited.
    const Measure* m = tt->findMeasure();
    if (m && m->mmRest() && tt->links()) {
        for (ScoreElement* l : *tt->links()) {
            auto e = static_cast<Element*>(l);
            if (e != tt && e->findMeasure() == m->mmRest()) {
                edit = e;
                break;
            }
        }
    }
    _cv->startEditMode(edit);
}

}  // namespace Cv
