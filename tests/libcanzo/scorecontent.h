#ifndef CV_TEST_SCORECONTENT_H
#define CV_TEST_SCORECONTENT_H

// Chords, rests and key signatures put straight into the measures of a
// score built with ScoreFixture.

#include <initializer_list>

#include "notes/chord.h"
#include "signatures/clef.h"
#include "notes/durationtype.h"
#include "signatures/keysig.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"

namespace CvTest {

using DT = Cv::TDuration::DurationType;

// Frees the chord-rest that a new one at s in track takes the place of.
inline void freeReplaced(Cv::Segment* s, int track)
{
    if (Cv::Element* old = s->element(track)) {
        s->remove(old);
        delete old;
    }
}

// A chord of the pitches (spelled from the pitch) at tick in track.
inline Cv::Chord* putChord(Cv::Score* score, const Cv::Fraction& tick, int track, DT d,
                           std::initializer_list<int> pitches)
{
    Cv::Measure* m = score->tick2measure(tick);
    Cv::Segment* s = m->getSegment(Cv::SegmentType::ChordRest, tick);
    freeReplaced(s, track);
    Cv::Chord* c = new Cv::Chord(score);
    c->setTrack(track);
    c->setDurationType(d);
    c->setTicks(Cv::TDuration(d).fraction());
    s->add(c);
    for (int p : pitches) {
        Cv::Note* n = new Cv::Note(score);
        n->setTrack(track);
        n->setPitch(p);
        n->setTpcFromPitch();
        c->add(n);
    }
    return c;
}

// A rest at tick in track; a measure rest lasts its measure.
inline Cv::Rest* putRest(Cv::Score* score, const Cv::Fraction& tick, int track, DT d)
{
    Cv::Measure* m = score->tick2measure(tick);
    Cv::Segment* s = m->getSegment(Cv::SegmentType::ChordRest, tick);
    freeReplaced(s, track);
    Cv::Rest* r = new Cv::Rest(score, Cv::TDuration(d));
    r->setTrack(track);
    r->setTicks(d == DT::V_MEASURE ? m->ticks() : Cv::TDuration(d).fraction());
    s->add(r);
    return r;
}

// A key signature at tick on the staff, recorded in its key list.
inline Cv::KeySig* putKey(Cv::Score* score, const Cv::Fraction& tick, int staffIdx, Cv::Key key)
{
    Cv::Measure* m = score->tick2measure(tick);
    Cv::Segment* s = m->getSegment(Cv::SegmentType::KeySig, tick);
    Cv::KeySig* ks = new Cv::KeySig(score);
    ks->setTrack(staffIdx * Cv::VOICES);
    Cv::KeySigEvent ev;
    ev.setKey(key);
    ks->setKeySigEvent(ev);
    s->add(ks);
    return ks;
}

// A clef of type t on the staff in the segment of type st at tick of m (a
// clef at m's end stands at its end tick); the segment enters it in the
// staff's clef list.
inline Cv::Clef* putClef(Cv::Measure* m, const Cv::Fraction& tick, int staffIdx, Cv::ClefType t,
                         Cv::SegmentType st = Cv::SegmentType::Clef)
{
    Cv::Clef* clef = new Cv::Clef(m->score());
    clef->setClefType(t);
    clef->setTrack(staffIdx * Cv::VOICES);
    m->getSegment(st, tick)->add(clef);
    return clef;
}

}  // namespace CvTest

#endif
