#ifndef CV_TEST_EXCERPTFIXTURE_H
#define CV_TEST_EXCERPTFIXTURE_H

// A hand-built master score of several parts whose part scores are made by
// the excerpt builder inside one command.

#include <vector>

#include "model/excerpt.h"
#include "linkedscorefixture.h"
#include "undo/partcommands.h"

namespace CvTest {

class ExcerptFixture : public LinkedScoreFixture
{
protected:
    // One part per entry of staves (its staff count), measures 4/4 measures,
    // a measure rest on voice 1 of every staff.
    void buildParts(std::initializer_list<int> staves, int measures)
    {
        for (int n : staves) {
            addPart(n)->setPartName(QString("Part %1").arg(score->parts().size()));
        }
        for (int i = 0; i < measures; ++i) {
            appendMeasure();
        }
        score->fixTicks();
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            for (int st = 0; st < score->nstaves(); ++st) {
                putRest(score.get(), m->tick(), st * VOICES, DT::V_MEASURE);
            }
        }
    }

    // The excerpt of the parts with the title and track map, added to the
    // master and built in one command; its part score.
    Score* createExcerpt(const QList<Part*>& parts, const QString& title = QString(),
                         const QMultiMap<int, int>& tracks = {})
    {
        Score* ps = new Score(score.get());
        Excerpt* ex = new Excerpt(score.get());
        ex->setPartScore(ps);
        ex->setTitle(title);
        begin();
        score->undo(new AddExcerpt(ex));
        ex->setParts(parts);
        ex->setTracks(tracks);
        Excerpt::createExcerpt(ex);
        end();
        return ps;
    }

    // The chord-rest on track at tick of sc, or null.
    static ChordRest* crAt(Score* sc, const Fraction& tick, int track)
    {
        Measure* m = sc->tick2measure(tick);
        return m ? static_cast<ChordRest*>(m->findChordRest(tick, track)) : nullptr;
    }
};

}  // namespace CvTest

#endif
