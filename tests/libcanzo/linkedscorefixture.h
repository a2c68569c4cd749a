#ifndef CV_TEST_LINKEDSCOREFIXTURE_H
#define CV_TEST_LINKEDSCOREFIXTURE_H

// A master score of whole-measure rests with part scores built by hand:
// each part score shows some staves of the master through linked staves,
// linked measure rests and a track map.

#include <vector>

#include "model/excerpt.h"
#include "measurecmdfixture.h"

namespace CvTest {

class LinkedScoreFixture : public MeasureCmdFixture
{
protected:
    // A part score showing the master staves in order; its staves, measures
    // and voice-1 rests are linked to the master's.
    Score* addPartScore(std::initializer_list<int> masterStaves, bool rests = true)
    {
        Score* ps = new Score(score.get());
        Excerpt* ex = new Excerpt(score.get());
        ex->setPartScore(ps);
        score->excerpts().append(ex);
        Part* pp = addPart(int(masterStaves.size()), ps);
        QMultiMap<int, int> tracks;
        int i = 0;
        for (int ms : masterStaves) {
            pp->staff(i)->linkTo(score->staff(ms));
            for (int v = 0; v < VOICES; ++v) {
                tracks.insert(ms * VOICES + v, i * VOICES + v);
            }
            ++i;
        }
        ex->setTracks(tracks);
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            appendMeasure(m->ticks(), m->timesig(), ps);
        }
        ps->fixTicks();
        i = 0;
        for (int ms : masterStaves) {
            for (Measure* m = score->firstMeasure(); m && rests; m = m->nextMeasure()) {
                Element* r = m->findChordRest(m->tick(), ms * VOICES);
                if (r) {
                    Rest* pr = putRest(ps, m->tick(), i * VOICES, DT::V_MEASURE);
                    pr->linkTo(r);
                }
            }
            ++i;
        }
        return ps;
    }

    // The elements of type t in the segments of every measure of sc.
    static std::vector<Element*> find(Score* sc, ElementType t)
    {
        std::vector<Element*> l;
        for (Measure* m = sc->firstMeasure(); m; m = m->nextMeasure()) {
            for (Segment* s = m->first(); s; s = s->next()) {
                for (Element* e : s->elist()) {
                    if (e && e->type() == t) {
                        l.push_back(e);
                    }
                }
                for (Element* e : s->annotations()) {
                    if (e->type() == t) {
                        l.push_back(e);
                    }
                }
            }
        }
        return l;
    }

    // A chord of the pitches at tick in track of sc, linked to model when given.
    static Chord* linkedChord(Score* sc, const Fraction& tick, int track, DT d, std::initializer_list<int> pitches,
                              Chord* model = nullptr)
    {
        ChordRest* old = static_cast<ChordRest*>(sc->tick2measure(tick)->findChordRest(tick, track));
        if (old) {
            old->segment()->remove(old);
            delete old;
        }
        Chord* c = putChord(sc, tick, track, d, pitches);
        if (model) {
            c->linkTo(model);
            for (size_t i = 0; i < c->notes().size(); ++i) {
                c->notes()[i]->linkTo(model->notes()[i]);
            }
        }
        return c;
    }
};

}  // namespace CvTest

#endif
