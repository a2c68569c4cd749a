/*
 * Builds on ScoreFixture: SetUp lays out the empty score, then a test fills it through helpers
 * that find the measure from the tick, get the segment there and add the new element. Positions
 * are whole-score ticks, so the same call reaches either measure. The helpers return raw pointers,
 * which tests can pass on as the ends of a spanner or compare with the selection.
 */
#ifndef CV_TEST_SELECTFIXTURE_H
#define CV_TEST_SELECTFIXTURE_H

// A score of three staves and two 4/4 measures into which chords, rests and
// spanners are put, for the selection and navigation tests.

#include <initializer_list>

#include "notes/chord.h"
#include "notes/durationtype.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "scorefixture.h"
#include "spanners/spanner.h"

namespace CvTest {

// A spanner of any type.
class TestSpanner : public Spanner
{
public:
    TestSpanner(Score* s, ElementType t) : Spanner(s), _type(t) {}
    ElementType type() const override { return _type; }
    // The copy constructor carries _type along, so a clone reports the same type.
    TestSpanner* clone() const override { return new TestSpanner(*this); }

private:
    ElementType _type;
};

class SelectFixture : public ScoreFixture
{
protected:
    void SetUp() override
    {
        // Comes first because addPart and appendMeasure work on the inherited score.
        ScoreFixture::SetUp();
        addPart(3);
        m1 = appendMeasure();
        // Starts where m1 ends, so m1 covers 0 to 4/4 and m2 covers 4/4 to 8/4.
        m2 = appendMeasure();
    }

    // A position counted in quarters from the start of the score: q(5) is 5/4, the second beat of
    // m2.
    static Fraction q(int n) { return Fraction(n, 4); }

    // A chord of the pitches (lowest first) at tick in track.
    Chord* chord(const Fraction& tick, int track, std::initializer_list<int> pitches = { 60 },
                 TDuration::DurationType d = TDuration::DurationType::V_QUARTER)
    {
        Segment* s = score->tick2measure(tick)->getSegment(SegmentType::ChordRest, tick);
        Chord* c = new Chord(score.get());
        c->setTrack(track);
        c->setDurationType(d);
        c->setTicks(TDuration(d).fraction());
        for (int p : pitches) {
            Note* n = new Note(score.get());
            n->setPitch(p);
            n->setTrack(track);
            c->add(n);
        }
        s->add(c);
        return c;
    }

    Rest* rest(const Fraction& tick, int track, TDuration::DurationType d = TDuration::DurationType::V_QUARTER)
    {
        Segment* s = score->tick2measure(tick)->getSegment(SegmentType::ChordRest, tick);
        Rest* r = new Rest(score.get(), TDuration(d));
        r->setTrack(track);
        s->add(r);
        return r;
    }

    // Quarter chords filling the first n beats of a track from tick 0.
    std::vector<Chord*> quarters(int track, int n = 8)
    {
        // The default of 8 runs from q(0) to q(7) and fills both measures; a ninth chord would
        // start at 8/4, where m2 ends.
        std::vector<Chord*> l;
        for (int i = 0; i < n; ++i) {
            l.push_back(chord(q(i), track));
        }
        return l;
    }

    Spanner* spanner(ElementType t, const Fraction& tick, const Fraction& tick2, int track,
                     Element* start = nullptr, Element* end = nullptr)
    {
        Spanner* sp = new TestSpanner(score.get(), t);
        sp->setTrack(track);
        sp->setTick(tick);
        sp->setTick2(tick2);
        sp->setStartElement(start);
        sp->setEndElement(end);
        // Added last, when track, ticks and end elements are set, so the score receives a complete
        // spanner.
        score->addSpanner(sp);
        return sp;
    }

    Segment* crSeg(const Fraction& tick) { return score->tick2measure(tick)->findSegment(SegmentType::ChordRest, tick); }

    Selection& sel() { return score->selection(); }

    Measure* m1 = nullptr;
    Measure* m2 = nullptr;
};

}  // namespace CvTest

#endif
