#ifndef CV_TEST_QUARTETTEMPLATE_H
#define CV_TEST_QUARTETTEMPLATE_H

// The shipped string quartet template made a piece as the new-score wizard
// makes it (its part scores with multi-measure rests, a pickup, a key), and
// the note-input steps that the score view runs itself, on the engine.

#include <functional>

#include "core/canzo.h"
#include "notes/chordrest.h"
#include "edit/inputstate.h"
#include "instruments/instrument.h"
#include "core/interval.h"
#include "signatures/keysigevent.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/scorefileerror.h"
#include "model/segment.h"
#include "model/staff.h"
#include "notes/tuplet.h"

namespace CvTest {

inline void inCommand(Cv::Score* score, const std::function<void()>& f)
{
    score->startCmd();
    f();
    score->endCmd();
}

// The template with measures bars after a pickup of a quarter, in key (the
// first part's instrument transposing by firstPart); false when the template
// cannot be read.
inline bool quartetFromTemplate(Cv::MasterScore* score, int bars = 32, Cv::Key key = Cv::Key::F,
                                const Cv::Interval& firstPart = Cv::Interval())
{
    using namespace Cv;
    if (score->loadCvc(Canzo::_globalShare + "templates/03-Chamber_Music/01-String_Quartet.cvcx", false)
        != ScoreFileError::NoError) {
        return false;
    }
    score->parts().front()->instrument()->setTranspose(firstPart);
    score->doLayout();
    inCommand(score, [=] { score->appendMeasures(bars + 1 - score->nmeasures()); });
    inCommand(score, [=] { score->firstMeasure()->adjustToLen(Fraction(1, 4)); });
    KeySigEvent k;
    k.setKey(key);
    inCommand(score, [=] {
        for (Staff* st : score->staves()) {
            score->undoChangeKeySig(st, Fraction(0, 1), k);
        }
    });
    return score->nmeasures() == bars + 1;
}

// A tuplet of n typed in note input: the chord or rest at the input
// position takes the input value and becomes the tuplet.
inline void tupletInNoteInput(Cv::Score* score, int n)
{
    using namespace Cv;
    InputState& is = score->inputState();
    score->startCmd();
    score->expandVoice(is.segment(), is.track());
    if (ChordRest* cr = is.cr()) {
        const Fraction tick = cr->tick();
        const int track = cr->track();
        score->changeCRlen(cr, is.duration());
        cr = score->findCR(tick, track);
        const Fraction len = cr->ticks().reduced();
        Fraction base(1, len.denominator());
        int k = len.numerator();
        while (n >= 2 * k) {
            k *= 2;
            base = (base / 2).reduced();
        }
        auto t = new Tuplet(score);
        t->setRatio(Fraction(n, k));
        t->setTicks(len);
        t->setBaseLen(TDuration(base, 4));
        t->setTrack(track);
        t->setTick(tick);
        t->setParent(cr->measure());
        if (cr->tuplet()) {
            t->setTuplet(cr->tuplet());
        }
        score->cmdCreateTuplet(cr, t);
        // input goes on at the first rest of the tuplet, in its base value
        const std::vector<DurationElement*>& el = t->elements();
        DurationElement* e = el.empty() ? nullptr : el.front();
        if (e && e->type() != ElementType::REST) {
            e = el.size() < 2 ? nullptr : el[1];
        }
        if (e) {
            score->select(e, SelectType::SINGLE, 0);
            is.setDuration(t->baseLen());
            is.setSegment(static_cast<ChordRest*>(e)->segment());
        }
    }
    score->endCmd(false);
}

}  // namespace CvTest

#endif
