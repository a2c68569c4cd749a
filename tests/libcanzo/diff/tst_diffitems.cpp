// The difference items built directly on two loaded scores: their messages,
// which items count as the same, their time positions and the final sort.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "canzo/scoreview/longscore.h"
#include "notes/chord.h"
#include "diff/contextchange.h"
#include "diff/elementdiff.h"
#include "diff/markupdiff.h"
#include "diff/propertydiff.h"
#include "diff/scorediff.h"
#include "diffscorepair.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "textdiffrun.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "notes/tuplet.h"

using namespace Cv;
using CvTest::textDiffRun;

namespace tst_diffitems {

class DiffItems : public CvTest::DiffScorePair
{
};

TEST_F(DiffItems, MessagesNameThePlaceTheThingAndBothValues)
{
    Note* n1 = note(score.get(), 4, 1);
    Note* n2 = note(other.get(), 4, 1);
    n2->setPitch(n1->pitch() + 1);
    n2->setVisible(false);
    other->setMetaTag("workTitle", "%1 and %2");
    Rest rest(other.get());

    auto element = [](DiffType t, const ScoreElement* ctx, const ScoreElement* e0, const ScoreElement* e1) {
        auto d = std::make_shared<ElementDiff>();
        d->type = t;
        d->ctx[0] = ctx;
        d->el[0] = e0;
        d->el[1] = e1;
        return std::shared_ptr<BaseDiff>(d);
    };
    auto property = [](Pid pid, const ScoreElement* c0, const ScoreElement* c1) {
        auto d = std::make_shared<PropertyDiff>();
        d->type = REPLACE;
        d->pid = pid;
        d->ctx[0] = c0;
        d->ctx[1] = c1;
        return std::shared_ptr<BaseDiff>(d);
    };
    auto markup = [](const QString& name, const QVariant& info, const ScoreElement* c0, const ScoreElement* c1) {
        auto d = std::make_shared<MarkupDiff>();
        d->type = REPLACE;
        d->name = name;
        d->info = info;
        d->ctx[0] = c0;
        d->ctx[1] = c1;
        return std::shared_ptr<BaseDiff>(d);
    };
    auto contextChange = [](const ScoreElement* c0, const ScoreElement* c1) {
        auto d = std::make_shared<ContextChange>();
        d->ctx[0] = c0;
        d->ctx[1] = c1;
        return std::shared_ptr<BaseDiff>(d);
    };
    Chord* chord = n1->chord();
    const QString p1 = n1->propertyUserValue(Pid::PITCH);
    const QString p2 = n2->propertyUserValue(Pid::PITCH);
    ASSERT_NE(p1, p2);

    struct Case {
        const char* what;
        std::shared_ptr<BaseDiff> item;
        QString message;
    };
    const std::vector<Case> cases {
        { "inserted element", element(INSERT, chord, nullptr, n2), "Measure 4: Chord: inserted element Note" },
        { "removed element", element(DELETE, chord, n1, nullptr), "Measure 4: Chord: removed element Note" },
        { "replaced element", element(REPLACE, chord, n1, &rest), "Measure 4: Chord: replaced element Note with element Rest" },
        { "equal element", element(EQUAL, chord, n1, n2), "Measure 4: Chord: equal element Note" },
        { "no context", element(DELETE, nullptr, n1, nullptr), "no context: removed element Note" },
        { "measure alone", element(INSERT, measure(score.get(), 4), nullptr, n2), "Measure 4: inserted element Note" },
        { "score alone", element(INSERT, score.get(), nullptr, n2), "Score: inserted element Note" },
        { "changed value", property(Pid::PITCH, n1, n2),
          QString("Measure 4: Note: property pitch changed from %1 to %2").arg(p1, p2) },
        { "boolean true in the first", property(Pid::VISIBLE, n1, n2), "Measure 4: Note: property visible is turned off" },
        { "boolean false in the first", property(Pid::VISIBLE, n2, n1), "Measure 4: Note: property visible is turned on" },
        { "second context missing", property(Pid::PITCH, n1, nullptr),
          QString("Measure 4: Note: property pitch changed from %1 to ?").arg(p1) },
        { "meta tag, value with placeholders", markup("metaTag", "workTitle", score.get(), other.get()),
          "Score: workTitle changed from Long to %1 and %2" },
        { "other markup", markup("voice", 0, chord, chord), "Measure 4: Chord: markup changes: voice" },
        { "context change", contextChange(chord, measure(other.get(), 5)),
          "Context change: ctx1 (Measure 4: Chord), ctx2(Measure 5)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.item->toString(), c.message);
    }
}

TEST_F(DiffItems, TheTwoHalvesOfOneReplacedPlaceAreTheSameItem)
{
    const TextDiff del = textDiffRun(DELETE, 12, 12, 12, 11, "a\n");
    const TextDiff ins = textDiffRun(INSERT, 13, 12, 12, 12, QString(), "b\n");
    const TextDiff elsewhere = textDiffRun(INSERT, 20, 19, 20, 20, QString(), "b\n");
    Note* n1 = note(score.get(), 2, 0);
    Note* n2 = note(other.get(), 2, 0);
    auto prop = [&](const TextDiff* t, Pid pid, const ScoreElement* c1) {
        auto d = std::make_shared<PropertyDiff>();
        d->textDiff = t;
        d->pid = pid;
        d->ctx[0] = n1;
        d->ctx[1] = c1;
        return d;
    };
    auto mark = [&](const TextDiff* t, const QString& name) {
        auto d = std::make_shared<MarkupDiff>();
        d->textDiff = t;
        d->name = name;
        d->ctx[0] = n1;
        d->ctx[1] = n2;
        return d;
    };
    auto elem = [&](const TextDiff* t) {
        auto d = std::make_shared<ElementDiff>();
        d->textDiff = t;
        d->ctx[0] = n1;
        d->ctx[1] = n2;
        return d;
    };
    // runs of one place: equal start pairs, whatever their ends
    ASSERT_EQ(del.start[0], 12);
    const TextDiff insSamePlace = textDiffRun(INSERT, 12, 11, 12, 12, QString(), "b\n");

    struct Case {
        const char* what;
        std::shared_ptr<BaseDiff> a;
        std::shared_ptr<BaseDiff> b;
        bool same;
    };
    const std::vector<Case> cases {
        { "property, deletion and insertion of one place", prop(&del, Pid::PITCH, n2), prop(&insSamePlace, Pid::PITCH, n2), true },
        { "property, same run", prop(&del, Pid::PITCH, n2), prop(&del, Pid::PITCH, n2), true },
        { "property, another place", prop(&del, Pid::PITCH, n2), prop(&elsewhere, Pid::PITCH, n2), false },
        { "property, runs that only touch", prop(&del, Pid::PITCH, n2), prop(&ins, Pid::PITCH, n2), false },
        { "another property", prop(&del, Pid::PITCH, n2), prop(&del, Pid::TPC1, n2), false },
        { "another second context", prop(&del, Pid::PITCH, n2), prop(&del, Pid::PITCH, nullptr), false },
        { "one without a run", prop(&del, Pid::PITCH, n2), prop(nullptr, Pid::PITCH, n2), false },
        { "both without a run", prop(nullptr, Pid::PITCH, n2), prop(nullptr, Pid::PITCH, n2), true },
        { "markup of one place", mark(&del, "voice"), mark(&insSamePlace, "voice"), true },
        { "other markup", mark(&del, "voice"), mark(&del, "location"), false },
        { "element of one place", elem(&del), elem(&insSamePlace), true },
        { "element and markup", elem(&del), mark(&del, "voice"), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a->sameItem(*c.b), c.same);
        EXPECT_EQ(c.b->sameItem(*c.a), c.same);
    }
}

TEST_F(DiffItems, TimePositionTakesElementContextThenTheEndOfWhatCameBefore)
{
    Measure* m3 = measure(score.get(), 3);
    ChordRest* beat2 = cr(score.get(), 3, 1);
    // measure 1 starts with a triplet of eighths
    ChordRest* firstOfTriplet = cr(score.get(), 1, 0);
    ASSERT_TRUE(firstOfTriplet->tuplet());
    Tuplet* triplet = firstOfTriplet->tuplet();
    Note* n = note(score.get(), 5, 3);
    const Fraction q(1, 4);

    struct Case {
        const char* what;
        const ScoreElement* el;
        const ScoreElement* ctx;
        const ScoreElement* before;
        Fraction at;
    };
    const std::vector<Case> cases {
        { "element first", n, beat2, m3, n->tick() },
        { "then the context", nullptr, beat2, m3, beat2->tick() },
        { "a score is no place", nullptr, score.get(), beat2, beat2->tick() + q },
        { "end of the chord before", nullptr, nullptr, beat2, m3->tick() + q + q },
        { "end of the tuplet before", nullptr, nullptr, triplet, Fraction(1, 4) },
        { "end of the chord in a tuplet", nullptr, nullptr, firstOfTriplet, Fraction(1, 12) },
        { "start of a measure before", nullptr, nullptr, m3, m3->tick() },
        { "nothing", nullptr, nullptr, nullptr, Fraction(0, 1) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementDiff e;
        e.el[0] = c.el;
        e.ctx[0] = c.ctx;
        e.before[0] = c.before;
        EXPECT_EQ(e.afrac(0), c.at) << qPrintable(e.afrac(0).print());
        EXPECT_EQ(e.afrac(1), Fraction(0, 1));
        if (!c.el) {
            // the other kinds follow the same rules after the element
            PropertyDiff p;
            p.ctx[0] = c.ctx;
            p.before[0] = c.before;
            EXPECT_EQ(p.afrac(0), c.at);
        }
    }
}

// Items placed at given positions by their contexts in the two scores.
class DiffItemSort : public DiffItems
{
protected:
    // An item at beat b1 of measure m1 in the first score and beat b2 of
    // measure m2 in the second, tagged with a number.
    BaseDiff* item(int tag, int m1, int b1, int m2, int b2)
    {
        auto d = new MarkupDiff;
        d->name = QString::number(tag);
        d->ctx[0] = cr(score.get(), m1, b1);
        d->ctx[1] = cr(other.get(), m2, b2);
        return d;
    }
    static QString order(const std::vector<BaseDiff*>& items)
    {
        QStringList tags;
        for (const BaseDiff* d : items) {
            tags.append(static_cast<const MarkupDiff*>(d)->name);
        }
        return tags.join(' ');
    }
    static void release(std::vector<BaseDiff*>& items)
    {
        for (BaseDiff* d : items) {
            delete d;
        }
        items.clear();
    }
};

TEST_F(DiffItemSort, EarlierInEitherScoreGoesFirstAndTiesKeepTheirOrder)
{
    struct Case {
        const char* what;
        std::vector<std::array<int, 4>> positions;  // measure and beat in each score, tagged 0, 1, ...
        QString sorted;
    };
    const std::vector<Case> cases {
        { "by the first score", { { 3, 0, 3, 0 }, { 2, 1, 2, 1 }, { 2, 0, 2, 0 } }, "2 1 0" },
        { "ties keep the order of the steps", { { 2, 2, 2, 2 }, { 2, 0, 2, 0 }, { 2, 2, 2, 2 }, { 2, 2, 2, 2 } }, "1 0 2 3" },
        { "by the second where the first ties", { { 4, 0, 6, 0 }, { 4, 0, 5, 0 } }, "1 0" },
        { "already in order", { { 2, 0, 2, 0 }, { 2, 1, 2, 1 }, { 5, 0, 5, 0 } }, "0 1 2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BaseDiff*> items;
        int tag = 0;
        for (const auto& p : c.positions) {
            items.push_back(item(tag++, p[0], p[1], p[2], p[3]));
        }
        ScoreDiff::sortByTime(items);
        EXPECT_EQ(order(items), c.sorted);
        release(items);
    }
}

TEST_F(DiffItemSort, ItemsOrderedBothWaysSortWithoutHarm)
{
    // a thousand items, each earlier in one score and later in the other
    // than its neighbours: the rule is no ordering at all
    std::vector<BaseDiff*> items;
    for (int i = 0; i < 1000; ++i) {
        const int a = (i * 7) % 32;
        const int b = 31 - (i * 13) % 32;
        items.push_back(item(i, 1 + a / 4, a % 4, 1 + b / 4, b % 4));
    }
    std::vector<BaseDiff*> before = items;
    ScoreDiff::sortByTime(items);
    std::vector<BaseDiff*> a = items;
    std::sort(a.begin(), a.end());
    std::sort(before.begin(), before.end());
    EXPECT_EQ(a, before) << "the sort keeps every item once";
    release(items);
}

}  // namespace tst_diffitems
