/*
 * Builds a score in memory whose markings recur at fixed places in every eight measures, so each
 * call gives the same playback work. It takes an empty score, gives every part a channel, then
 * walks the measures once, filling in the chords and attaching each mark to the chord, segment,
 * measure or score that holds it. Repeat expansion is switched on last, and the caller owns the
 * returned score.
 */
#ifndef CV_BENCH_PLAYBACKSCORE_H
#define CV_BENCH_PLAYBACKSCORE_H

// The playback benchmarks' score: 20 staves of 500 measures with repeats,
// dynamics, hairpins, pedal lines, ornaments and tremolos.

#include "marks/articulation.h"
#include "notes/chord.h"
#include "marks/dynamic.h"
#include "notes/durationtype.h"
#include "spanners/hairpin.h"
#include "instruments/instrument.h"
#include "model/measure.h"
#include "notes/note.h"
#include "spanners/pedal.h"
#include "model/segment.h"
#include "notes/tremolo.h"
#include "spanners/trill.h"

#include "benchengine.h"

namespace CvBench {

using namespace Cv;

constexpr int PLAYBACK_STAVES = 20;
// 500 is 62 groups of eight and four measures over, so the last repeat closes at index 495 and
// none is left open at the end.
constexpr int PLAYBACK_MEASURES = 500;

// Quarter chords of two notes on every staff; every 8 measures a repeat of
// the last 4, a dynamic, a crescendo over 2 measures on every staff, a pedal
// line of a measure on every other staff and a trill over a beat; every 4
// measures a mordent and a tremolo.
inline std::unique_ptr<Cv::MasterScore> makePlaybackScore()
{
    // The arguments are parts, staves in each part and measures, so every staff is a part of its
    // own.
    auto score = makeEmptyScore(PLAYBACK_STAVES, 1, PLAYBACK_MEASURES);
    for (Part* p : score->parts()) {
        p->instrument()->appendChannel(new Channel);
    }
    // Comes after the loop, so that the mapping takes in the channels just appended.
    score->rebuildMidiMapping();
    int index = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++index) {
        for (int q = 0; q < 4; ++q) {
            Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(q, 4));
            for (int staff = 0; staff < PLAYBACK_STAVES; ++staff) {
                Chord* c = new Chord(score.get());
                // A staff has four tracks and this is its first voice: staff 3 gives track 12.
                c->setTrack(staff * 4);
                c->setDurationType(TDuration::DurationType::V_QUARTER);
                c->setTicks(Fraction(1, 4));
                // The two pitches lie 7 to 10 semitones apart, so they never coincide; the highest
                // is 55 + 19 + 3 = 77.
                for (int pitch : { 48 + staff, 55 + staff + q }) {
                    Note* n = new Note(score.get());
                    n->setPitch(pitch);
                    n->setTrack(staff * 4);
                    n->setTpcFromPitch();
                    c->add(n);
                }
                s->add(c);
                // Done only once the chord is in its segment, which gives it its place in time.
                for (Note* n : c->notes()) {
                    n->updateLine();
                }
                if (index % 4 == 2 && q == 1) {
                    Articulation* a = new Articulation(score.get());
                    a->setSymId(SymId::ornamentMordent);
                    c->add(a);
                } else if (index % 4 == 0 && q == 3) {
                    Tremolo* t = new Tremolo(score.get());
                    t->setTremoloType(TremoloType::R16);
                    c->add(t);
                }
            }
        }
        // Indexes 4 to 7 of each group are repeated.
        if (index % 8 == 4) {
            m->setRepeatStart(true);
        } else if (index % 8 == 7) {
            m->setRepeatEnd(true);
        }
        if (index % 8 == 1) {
            for (int staff = 0; staff < PLAYBACK_STAVES; ++staff) {
                Dynamic* d = new Dynamic(score.get());
                d->setDynamicType(QString("mp"));
                d->setDynRange(Dynamic::Range::STAFF);
                d->setTrack(staff * 4);
                m->first(SegmentType::ChordRest)->add(d);
                Trill* t = new Trill(score.get());
                t->setTrack(staff * 4);
                t->setTick(m->tick() + Fraction(2, 4));
                t->setTick2(m->tick() + Fraction(3, 4));
                score->addSpanner(t);
                Hairpin* h = new Hairpin(score.get());
                h->setHairpinType(HairpinType::CRESC_HAIRPIN);
                h->setVeloChange(16);
                h->setTrack(staff * 4);
                h->setTick(m->tick());
                // One whole note past this measure's end, which makes two measures of 4/4.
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
    // With the repeats expanded, 62 times 4 measures sound twice, so 748 are played.
    score->setExpandRepeats(true);
    return score;
}

}  // namespace CvBench

#endif
