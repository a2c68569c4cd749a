#ifndef CV_TEST_NOTECMDFIXTURE_H
#define CV_TEST_NOTECMDFIXTURE_H

// A score of 4/4 measures for the note commands: single notes put by tick
// with their staff lines set, ties between them, and commands run in the
// command bracket.

#include <functional>

#include "edit/editdata.h"
#include "linkedscorefixture.h"
#include "instruments/instrument.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "spanners/tie.h"

namespace CvTest {

class NoteCmdFixture : public LinkedScoreFixture
{
protected:
    // A quarter note of pitch in the measure rest's place (or beside it).
    Note* note(const Fraction& tick, int pitch, int track = 0, DT d = DT::V_QUARTER)
    {
        Measure* m = score->tick2measure(tick);
        if (Element* r = m->findChordRest(m->tick(), track)) {
            if (r->type() == ElementType::REST && static_cast<Rest*>(r)->durationType().isMeasure()) {
                r->parent()->remove(r);
                delete r;
            }
        }
        Chord* c = putChord(score.get(), tick, track, d, { pitch });
        Note* n = c->notes().front();
        n->updateLine();
        return n;
    }

    // A quarter chord of pitches (the first one's note first) at tick.
    Chord* chord(const Fraction& tick, std::initializer_list<int> pitches)
    {
        Chord* c = note(tick, *pitches.begin())->chord();
        for (auto p = pitches.begin() + 1; p != pitches.end(); ++p) {
            Note* n = new Note(score.get());
            n->setTrack(0);
            n->setPitch(*p);
            n->setTpcFromPitch();
            c->add(n);
        }
        return c;
    }

    // The named command of the command table.
    void run(const char* name)
    {
        EditData ed;
        score->cmd(QString(name), ed);
    }

    // A list selection of exactly these elements.
    void selectAll(std::initializer_list<Element*> l)
    {
        score->deselectAll();
        for (Element* e : l) {
            score->selection().add(e);
        }
    }

    Tie* tie(Note* n1, Note* n2)
    {
        Tie* t = new Tie(n1->score());
        t->setEndNote(n2);
        n1->add(t);
        t->setTick2(n2->chord()->tick());
        t->setTrack2(n2->track());
        return t;
    }

    // Staff staffIdx as a six-string guitar tablature (E2 A2 D3 G3 B3 E4).
    void makeTab(int staffIdx = 0, int frets = 19)
    {
        static const int open[] = { 40, 45, 50, 55, 59, 64 };
        Staff* st = score->staff(staffIdx);
        st->setStaffType(Fraction(0, 1), *StaffType::preset(StaffType::TAB_6COMMON_PRESET));
        st->part()->instrument()->setStringData(StringData(frets, 6, open));
    }

    // f inside startCmd ... endCmd.
    void cmd(const std::function<void()>& f)
    {
        score->startCmd();
        f();
        score->endCmd();
    }

    int undoSteps() const { return score->undoStack()->count(); }
};

}  // namespace CvTest

#endif
