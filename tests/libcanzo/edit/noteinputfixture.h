#ifndef CV_TEST_NOTEINPUTFIXTURE_H
#define CV_TEST_NOTEINPUTFIXTURE_H

// Measures of rests with the input cursor placed on them, for note entry
// and the duration commands.

#include <vector>

#include "core/canzo.h"
#include "notes/chord.h"
#include "libcanzo/measurecmdfixture.h"
#include "notes/note.h"

namespace CvTest {

class NoteInputFixture : public MeasureCmdFixture
{
protected:
    // n 4/4 measures on one staff, each holding four quarter rests.
    void quarterRests(int n)
    {
        addPart(1);
        for (int i = 0; i < n; ++i) {
            appendMeasure(Fraction(1, 1));
        }
        score->fixTicks();
        for (int i = 0; i < n * 4; ++i) {
            putRest(score.get(), Fraction(i, 4), 0, DT::V_QUARTER);
        }
    }

    Segment* segAt(const Fraction& tick) const
    {
        return score->tick2segment(tick, false, SegmentType::ChordRest);
    }

    // Note input at tick on track with a quarter as the input value.
    InputState& inputAt(const Fraction& tick, int track = 0, DT d = DT::V_QUARTER)
    {
        InputState& is = score->inputState();
        is.setNoteEntryMode(true);
        is.setTrack(track);
        is.setSegment(segAt(tick));
        is.setDuration(TDuration(d));
        return is;
    }

    Chord* chordAt(const Fraction& tick, int track = 0) const
    {
        Segment* s = segAt(tick);
        Element* e = s ? s->element(track) : nullptr;
        return e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e) : nullptr;
    }

    static std::vector<int> pitches(const Chord* c)
    {
        std::vector<int> p;
        if (c) {
            for (const Note* n : c->notes()) {
                p.push_back(n->pitch());
            }
        }
        return p;
    }

    void TearDown() override { Canzo::_error = 0; }
};

}  // namespace CvTest

#endif
