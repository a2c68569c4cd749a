#ifndef CV_BENCH_PLAYBACKSCORE_H
#define CV_BENCH_PLAYBACKSCORE_H

// The playback benchmarks' score: 20 staves of 500 measures with repeats,
// hairpins and pedal lines.

#include "chord.h"
#include "durationtype.h"
#include "hairpin.h"
#include "instrument.h"
#include "measure.h"
#include "note.h"
#include "pedal.h"
#include "segment.h"

#include "benchengine.h"

namespace CvBench {

using namespace Cv;

constexpr int PLAYBACK_STAVES = 20;
constexpr int PLAYBACK_MEASURES = 500;

// Quarter chords of two notes on every staff; every 8 measures a repeat of
// the last 4, a hairpin over 2 measures on every staff and a pedal line of a
// measure on every other staff.
inline std::unique_ptr<Cv::MasterScore> makePlaybackScore()
{
    auto score = makeEmptyScore(PLAYBACK_STAVES, 1, PLAYBACK_MEASURES);
    for (Part* p : score->parts()) {
        p->instrument()->appendChannel(new Channel);
    }
    score->rebuildMidiMapping();
    int index = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++index) {
        for (int q = 0; q < 4; ++q) {
            Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(q, 4));
            for (int staff = 0; staff < PLAYBACK_STAVES; ++staff) {
                Chord* c = new Chord(score.get());
                c->setTrack(staff * 4);
                c->setDurationType(TDuration::DurationType::V_QUARTER);
                c->setTicks(Fraction(1, 4));
                for (int pitch : { 48 + staff, 55 + staff + q }) {
                    Note* n = new Note(score.get());
                    n->setPitch(pitch);
                    n->setTrack(staff * 4);
                    c->add(n);
                }
                s->add(c);
            }
        }
        if (index % 8 == 4) {
            m->setRepeatStart(true);
        } else if (index % 8 == 7) {
            m->setRepeatEnd(true);
        }
        if (index % 8 == 1) {
            for (int staff = 0; staff < PLAYBACK_STAVES; ++staff) {
                Hairpin* h = new Hairpin(score.get());
                h->setTrack(staff * 4);
                h->setTick(m->tick());
                h->setTick2(m->endTick() + Fraction(1, 1));
                score->addSpanner(h);
                if (staff % 2 == 0) {
                    Pedal* p = new Pedal(score.get());
                    p->setTrack(staff * 4);
                    p->setTick(m->tick());
                    p->setTick2(m->endTick());
                    score->addSpanner(p);
                }
            }
        }
    }
    score->setExpandRepeats(true);
    return score;
}

}  // namespace CvBench

#endif
