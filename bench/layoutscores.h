#ifndef CV_BENCH_LAYOUTSCORES_H
#define CV_BENCH_LAYOUTSCORES_H

// The layout benchmarks' scores, shared with the tests that check they lay
// out as meant: a piano score, an orchestral score, a score long enough for
// an edit on page 50, and a part that is mostly rests. Each fills an empty
// master score of a started engine.

#include <initializer_list>

#include "marks/bracketitem.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "notes/durationtype.h"
#include "text/harmony.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "signatures/timesig.h"

#include "emptyscore.h"

namespace CvBench {

using namespace Cv;
using DT = TDuration::DurationType;

// 1.2 mm in page units.
constexpr double SPATIUM_1_2_MM = 1.2 * DPMM;

constexpr int PIANO_MEASURES = 600;
constexpr int ORCHESTRA_STAVES = 20;
constexpr int ORCHESTRA_MEASURES = 300;
constexpr int PAGE50_STAVES = 8;
constexpr int PAGE50_MEASURES = 640;
constexpr int RESTS_MEASURES = 22000;

inline void setScoreSpatium(Score* score, double sp)
{
    const double old = score->spatium();
    score->style().set(Sid::spatium, sp);
    score->spatiumChanged(old, sp);
}

// A 4/4 time signature and a clef at the start of every staff.
inline void addScoreStart(Score* score, std::initializer_list<ClefType> clefs = {})
{
    Measure* m = score->firstMeasure();
    Segment* ts = m->getSegmentR(SegmentType::TimeSig, Fraction(0, 1));
    Segment* cs = m->getSegmentR(SegmentType::HeaderClef, Fraction(0, 1));
    auto clef = clefs.begin();
    for (int staffIdx = 0; staffIdx < score->nstaves(); ++staffIdx) {
        TimeSig* t = new TimeSig(score);
        t->setSig(Fraction(4, 4));
        t->setTrack(staffIdx * VOICES);
        ts->add(t);
        Clef* c = new Clef(score);
        c->setClefType(clef != clefs.end() ? *clef++ : ClefType::G);
        c->setTrack(staffIdx * VOICES);
        cs->add(c);
    }
}

inline Chord* addBenchChord(Score* score, Segment* s, int track, DT d, std::initializer_list<int> pitches)
{
    Chord* c = new Chord(score);
    c->setTrack(track);
    c->setDurationType(d);
    c->setTicks(TDuration(d).fraction());
    for (int pitch : pitches) {
        Note* n = new Note(score);
        n->setPitch(pitch);
        n->setTrack(track);
        n->setTpcFromPitch();
        c->add(n);
    }
    s->add(c);
    for (Note* n : c->notes()) {
        n->updateLine();
    }
    return c;
}

inline void addMeasureRest(Score* score, Measure* m, int track)
{
    Rest* r = new Rest(score, TDuration(DT::V_MEASURE));
    r->setTrack(track);
    r->setTicks(m->ticks());
    m->getSegmentR(SegmentType::ChordRest, Fraction(0, 1))->add(r);
}

// Four quarter chords on the staff's first track.
inline void addQuarters(Score* score, Measure* m, int staffIdx, int pitch)
{
    for (int q = 0; q < 4; ++q) {
        Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(q, 4));
        addBenchChord(score, s, staffIdx * VOICES, DT::V_QUARTER, { pitch + q, pitch + q + 4 });
    }
}

inline void bracket(Score* score, int staffIdx, BracketType t, int span)
{
    score->staff(staffIdx)->setBracketType(0, t);
    score->staff(staffIdx)->setBracketSpan(0, span);
}

// A piano part, braced: eighths in the right hand, two verses of lyrics
// under beats 1 and 3, chord symbols on beats 1 and 3, half-note chords in
// the left hand. Default spatium.
inline void buildPianoScore(MasterScore* score, int measures = PIANO_MEASURES)
{
    fillEmptyScore(score, 1, 2, measures);
    setScoreSpatium(score, score->spatium());
    bracket(score, 0, BracketType::BRACE, 2);
    addScoreStart(score, { ClefType::G, ClefType::F });
    static const char* const symbols[] = { "C7", "Fm7", "Bb", "G7sus4" };
    int index = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++index) {
        for (int e = 0; e < 8; ++e) {
            Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(e, 8));
            Chord* c = addBenchChord(score, s, 0, DT::V_EIGHTH, { 64 + (e * 3 + index) % 12 });
            if (e % 4 == 0) {
                for (int verse = 0; verse < 2; ++verse) {
                    Lyrics* l = new Lyrics(score);
                    l->setNo(verse);
                    l->setPlainText(verse ? "la" : "lo");
                    l->setTrack(0);
                    c->add(l);
                }
                Harmony* h = new Harmony(score);
                h->setTrack(0);
                s->add(h);
                h->setHarmony(symbols[(index + e / 4) % 4]);
            }
        }
        for (int half = 0; half < 2; ++half) {
            Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(half, 2));
            addBenchChord(score, s, VOICES, DT::V_HALF, { 43 + index % 5, 50 + index % 5 });
        }
    }
}

// Twenty staves: woodwinds, brass and strings in square brackets, a braced
// piano; the brass rest in half of every 16 measures (empty staves hidden).
// Vertical spread on, spatium 1.2 mm.
inline void buildOrchestralScore(MasterScore* score, int measures = ORCHESTRA_MEASURES)
{
    // 8 woodwinds, 4 brass, piano (2 staves), 6 strings
    for (int p = 0; p < ORCHESTRA_STAVES - 1; ++p) {
        Part* part = new Part(score);
        const int n = p == 12 ? 2 : 1;
        for (int i = 0; i < n; ++i) {
            Staff* st = new Staff(score);
            part->insertStaff(st, i);
            score->staves().append(st);
        }
        score->parts().append(part);
    }
    score->sigmap()->add(0, Fraction(4, 4));
    score->getCreateMeasure(Fraction(measures - 1, 1));
    score->style().set(Sid::enableVerticalSpread, true);
    score->style().set(Sid::hideEmptyStaves, true);
    setScoreSpatium(score, SPATIUM_1_2_MM);
    bracket(score, 0, BracketType::NORMAL, 8);
    bracket(score, 8, BracketType::NORMAL, 4);
    bracket(score, 12, BracketType::BRACE, 2);
    bracket(score, 14, BracketType::NORMAL, 6);
    addScoreStart(score);
    int index = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++index) {
        for (int staffIdx = 0; staffIdx < ORCHESTRA_STAVES; ++staffIdx) {
            const bool brass = staffIdx >= 8 && staffIdx < 12;
            if (brass && index % 16 < 8) {
                addMeasureRest(score, m, staffIdx * VOICES);
            } else {
                addQuarters(score, m, staffIdx, 60 + (index + staffIdx) % 7);
            }
        }
    }
}

// Eight staves of quarter chords at 1.2 mm, long enough to reach page 50.
inline void buildPage50Score(MasterScore* score, int measures = PAGE50_MEASURES)
{
    fillEmptyScore(score, PAGE50_STAVES, 1, measures);
    setScoreSpatium(score, SPATIUM_1_2_MM);
    addScoreStart(score);
    int index = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++index) {
        for (int staffIdx = 0; staffIdx < PAGE50_STAVES; ++staffIdx) {
            addQuarters(score, m, staffIdx, 60 + (index + staffIdx) % 7);
        }
    }
}

// One staff: of every ten measures two hold quarter chords and eight rest;
// multi-measure rests on.
inline void buildRestsPart(MasterScore* score, int measures = RESTS_MEASURES)
{
    fillEmptyScore(score, 1, 1, measures);
    setScoreSpatium(score, score->spatium());
    score->style().set(Sid::createMultiMeasureRests, true);
    addScoreStart(score);
    int index = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++index) {
        if (index % 10 < 2) {
            addQuarters(score, m, 0, 65 + index % 5);
        } else {
            addMeasureRest(score, m, 0);
        }
    }
}

}  // namespace CvBench

#endif
