#ifndef CV_TEST_MEASURECMDFIXTURE_H
#define CV_TEST_MEASURECMDFIXTURE_H

// A score of whole-measure rests for the measure and voice commands, with a
// readable dump of a voice to compare states before, after and on undo.

#include <string>

#include <QString>
#include <QStringList>

#include "scorecontent.h"
#include "scorefixture.h"
#include "notes/tuplet.h"
#include "undo/undo.h"

namespace CvTest {

class MeasureCmdFixture : public ScoreFixture
{
protected:
    // staves staves in one part, one measure per entry of lens (time
    // signature sigs[i] when given, else the length), each staff holding a
    // measure rest in voice 1 unless rests is false.
    void build(int staves, std::initializer_list<Fraction> lens, std::initializer_list<Fraction> sigs = {},
               bool rests = true)
    {
        addPart(staves);
        auto sig = sigs.begin();
        for (const Fraction& l : lens) {
            appendMeasure(l, sig != sigs.end() ? *sig++ : Fraction(0, 1));
        }
        score->fixTicks();
        for (Measure* m = score->firstMeasure(); m && rests; m = m->nextMeasure()) {
            for (int st = 0; st < staves; ++st) {
                putRest(score.get(), m->tick(), st * VOICES, DT::V_MEASURE);
            }
        }
    }

    Measure* measure(int idx) const { return score->crMeasure(idx); }

    // A triplet of base values lasting len, in track 0 of the measure at
    // tick, without members.
    Tuplet* triplet(DT base = DT::V_EIGHTH, const Fraction& len = Fraction(1, 4),
                    const Fraction& tick = Fraction(0, 1))
    {
        Tuplet* t = new Tuplet(score.get());
        t->setRatio(Fraction(3, 2));
        t->setBaseLen(TDuration(base));
        t->setTicks(len);
        t->setTrack(0);
        t->setParent(score->tick2measure(tick));
        t->setTick(tick);
        return t;
    }

    // "n/d", or "n" for a whole number.
    static QString frac(const Fraction& f)
    {
        const Fraction r = f.reduced();
        return r.denominator() == 1 ? QString::number(r.numerator())
                                    : QString("%1/%2").arg(r.numerator()).arg(r.denominator());
    }

    // "rtick:kind ticks[m]" for each chord (C), rest (R) or repeat sign (M)
    // of track in the measure; m marks a whole-measure duration.
    static std::string voice(const Measure* m, int track)
    {
        QStringList l;
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            const Element* e = s->element(track);
            if (!e) {
                continue;
            }
            const ChordRest* cr = static_cast<const ChordRest*>(e);
            const char kind = e->type() == ElementType::CHORD ? 'C'
                              : e->type() == ElementType::REPEAT_MEASURE ? 'M' : 'R';
            l << QString("%1:%2 %3%4").arg(frac(s->rtick())).arg(kind).arg(frac(cr->ticks()))
                     .arg(cr->durationType().isMeasure() ? "m" : "");
        }
        return l.join(", ").toStdString();
    }

    // The type and relative tick of every segment of the measure.
    static std::string segments(const Measure* m)
    {
        QStringList l;
        for (Segment* s = m->first(); s; s = s->next()) {
            l << QString("%1@%2").arg(int(s->segmentType()), 0, 16).arg(frac(s->rtick()));
        }
        return l.join(" ").toStdString();
    }

    void undo() { score->undoStack()->undo(nullptr); }
    void redo() { score->undoStack()->redo(nullptr); }
};

}  // namespace CvTest

#endif
