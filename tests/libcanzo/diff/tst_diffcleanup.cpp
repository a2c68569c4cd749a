// The clean-up steps run one at a time on item lists made by hand: which
// items they join, which they keep apart and which they leave alone.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "diff/elementdiff.h"
#include "diff/markupdiff.h"
#include "diff/scorediff.h"
#include "diffscorepair.h"
#include "textdiffrun.h"

namespace Cv {

struct ScoreDiffSteps {
    static std::vector<BaseDiff*>& items(ScoreDiff& d) { return d._diffs; }
    static void processMarkup(ScoreDiff& d) { d.processMarkupDiffs(); }
    static void mergeInsertDelete(ScoreDiff& d) { d.mergeInsertDeleteDiffs(); }
    static void mergeElements(ScoreDiff& d) { d.mergeElementDiffs(); }
};

} // namespace Cv

using namespace Cv;
using CvTest::textDiffRun;

namespace tst_diffcleanup {

class DiffCleanUp : public CvTest::DiffScorePair
{
protected:
    ElementDiff* element(DiffType t, const TextDiff* run, const ScoreElement* c0, const ScoreElement* c1,
                         const ScoreElement* e0, const ScoreElement* e1) const
    {
        auto d = new ElementDiff;
        d->type = t;
        d->textDiff = run;
        d->ctx[0] = c0;
        d->ctx[1] = c1;
        d->el[0] = e0;
        d->el[1] = e1;
        return d;
    }
    MarkupDiff* markup(DiffType t, const TextDiff* run, const QString& name, const ScoreElement* c0,
                       const ScoreElement* c1) const
    {
        auto d = new MarkupDiff;
        d->type = t;
        d->textDiff = run;
        d->name = name;
        d->info = 0;
        d->ctx[0] = c0;
        d->ctx[1] = c1;
        return d;
    }

};

TEST_F(DiffCleanUp, StepsJoinOnlyTheHalvesOfOnePlaceAndOneElementReportedTwice)
{
    Score* a = score.get();
    Score* b = other.get();
    const Chord* ca = chord(a, 3, 1);
    const Chord* cb = chord(b, 3, 1);
    const Note* na = ca->upNote();
    const Note* nb = cb->upNote();
    const TextDiff del = textDiffRun(DELETE, 12, 12, 12, 11, "a\n");
    const TextDiff ins = textDiffRun(INSERT, 12, 11, 12, 12, QString(), "b\n");

    using Step = std::function<void(ScoreDiff&)>;
    struct Case {
        const char* what;
        Step step;
        std::vector<BaseDiff*> in;
        // type and contexts of what is left, in order
        std::vector<std::tuple<DiffType, const ScoreElement*, const ScoreElement*>> out;
    };
    const Step mergeInsertDelete = &ScoreDiffSteps::mergeInsertDelete;
    const Step mergeElements = &ScoreDiffSteps::mergeElements;
    const Step processMarkup = &ScoreDiffSteps::processMarkup;
    std::vector<Case> cases;
    cases.push_back({ "a deletion and an insertion of one place become one replacement", mergeInsertDelete,
                      { element(DELETE, &del, ca, cb, na, nullptr), element(INSERT, &ins, ca, cb, nullptr, nb) },
                      { { REPLACE, ca, cb } } });
    cases.push_back({ "two insertions of one place stay two", mergeInsertDelete,
                      { element(INSERT, &ins, ca, cb, nullptr, nb), element(INSERT, &ins, ca, cb, nullptr, nb) },
                      { { INSERT, ca, cb }, { INSERT, ca, cb } } });
    cases.push_back({ "an insertion and a deletion of another context pair stay apart", mergeInsertDelete,
                      { element(DELETE, &del, ca, cb, na, nullptr),
                        element(INSERT, &ins, measure(a, 3), measure(b, 3), nullptr, nb) },
                      { { DELETE, ca, cb }, { INSERT, measure(a, 3), measure(b, 3) } } });
    cases.push_back({ "an element reported twice is one item, widened on the side of its element", mergeElements,
                      { element(INSERT, &ins, ca, cb, nullptr, nb), element(INSERT, &ins, nb, nb, nullptr, nb) },
                      { { INSERT, ca, measure(b, 3) } } });
    cases.push_back({ "an element reported twice with another type stays twice", mergeElements,
                      { element(INSERT, &ins, ca, cb, nullptr, nb), element(DELETE, &del, ca, cb, nb, nullptr) },
                      { { INSERT, ca, cb }, { DELETE, ca, cb } } });
    cases.push_back({ "location markup outside a measure pair stays", processMarkup,
                      { markup(REPLACE, &del, "location", ca, cb), markup(REPLACE, &del, "voice", measure(a, 3), cb) },
                      { { REPLACE, ca, cb }, { REPLACE, measure(a, 3), cb } } });

    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreDiff d(a, b);
        ASSERT_TRUE(ScoreDiffSteps::items(d).empty()) << "equal scores give no items";
        ScoreDiffSteps::items(d) = c.in;
        c.step(d);
        const std::vector<BaseDiff*>& left = ScoreDiffSteps::items(d);
        ASSERT_EQ(left.size(), c.out.size());
        for (size_t i = 0; i < left.size(); ++i) {
            EXPECT_EQ(left[i]->type, std::get<0>(c.out[i])) << i;
            EXPECT_EQ(left[i]->ctx[0], std::get<1>(c.out[i])) << i;
            EXPECT_EQ(left[i]->ctx[1], std::get<2>(c.out[i])) << i;
        }
    }
}

// The replacement keeps both elements and one run over both places.
TEST_F(DiffCleanUp, AReplacementHoldsBothElementsAndBothRuns)
{
    Score* a = score.get();
    Score* b = other.get();
    const Chord* ca = chord(a, 5, 0);
    const Chord* cb = chord(b, 5, 0);
    const TextDiff del = textDiffRun(DELETE, 30, 32, 30, 29, "a\nb\nc\n");
    const TextDiff ins = textDiffRun(INSERT, 30, 29, 30, 31, QString(), "d\ne\n");
    ScoreDiff d(a, b);
    ScoreDiffSteps::items(d) = { element(DELETE, &del, ca, cb, ca->upNote(), nullptr),
                                 element(INSERT, &ins, ca, cb, nullptr, cb->upNote()) };
    ScoreDiffSteps::mergeInsertDelete(d);
    ASSERT_EQ(ScoreDiffSteps::items(d).size(), 1u);
    const auto* r = static_cast<const ElementDiff*>(ScoreDiffSteps::items(d).front());
    EXPECT_EQ(r->el[0], ca->upNote());
    EXPECT_EQ(r->el[1], cb->upNote());
    ASSERT_TRUE(r->textDiff);
    EXPECT_EQ(r->textDiff->start[0], 30);
    EXPECT_EQ(r->textDiff->end[0], 32);
    EXPECT_EQ(r->textDiff->end[1], 31);
    EXPECT_EQ(d.userDiff(), "Measure 5: Chord: replaced element Note with element Note");
}

}  // namespace tst_diffcleanup
