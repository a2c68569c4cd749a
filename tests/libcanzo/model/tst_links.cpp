/*
 * Checks how score elements and staves are tied together by one shared LinkedElements list that
 * its members point to. Linking creates or extends that list, while unlinking or destroying a
 * member shrinks it. Lists of plain elements carry an id drawn from a counter kept by the master
 * score, which part scores draw on too. The later tests take the same links through the undo stack
 * and ask the list for its main element.
 */
#include <gtest/gtest.h>

#include "model/linkedelements.h"
#include "model/score.h"
#include "model/staff.h"
#include "libcanzo/testelement.h"

namespace tst_links {

using namespace Cv;
using namespace CvTest;

class LinkTest : public ElementTestBase {};

TEST_F(LinkTest, linkingJoinsOneSharedList)
{
    TestElement a(score.get()), b(score.get()), c(score.get());
    b.linkTo(&a);
    ASSERT_NE(a.links(), nullptr);
    EXPECT_EQ(a.links(), b.links());
    EXPECT_EQ(*a.links(), (QList<ScoreElement*> { &a, &b }));
    EXPECT_EQ(a.links()->lid(), 0);   // the first id

    // Linking to b, which is already linked, extends the existing list, so a sees the new member
    // and no second id is drawn.
    c.linkTo(&b);
    EXPECT_EQ(c.links(), a.links());
    EXPECT_EQ(*a.links(), (QList<ScoreElement*> { &a, &b, &c }));
    EXPECT_EQ(a.links()->lid(), 0);

    EXPECT_TRUE(a.isLinked(&c));
    // An element is not linked to itself, although linkList() includes it, even when it has no
    // links.
    EXPECT_FALSE(a.isLinked(&a));
    EXPECT_EQ(a.linkList(), (QList<ScoreElement*> { &a, &b, &c }));

    TestElement d(score.get());
    EXPECT_FALSE(d.isLinked(&a));
    EXPECT_EQ(d.linkList(), QList<ScoreElement*> { &d });
}

TEST_F(LinkTest, staffListsHaveNoId)
{
    Staff* s1 = new Staff(score.get());
    Staff* s2 = new Staff(score.get());
    score->staves() << s1 << s2;
    s2->linkTo(s1);
    ASSERT_NE(s1->links(), nullptr);
    EXPECT_EQ(s1->links()->lid(), -1);

    // no id was used up
    TestElement a(score.get()), b(score.get());
    b.linkTo(&a);
    EXPECT_EQ(a.links()->lid(), 0);
}

TEST_F(LinkTest, linkIdsComeFromTheMaster)
{
    Score part(score.get());
    EXPECT_EQ(part.linkId(), 0);
    EXPECT_EQ(score->linkId(), 1);
    EXPECT_EQ(part.linkId(), 2);   // counter now 3
    // An explicit id pushes the master's counter past it: 5 makes the next id 6.
    LinkedElements five(&part, 5);
    EXPECT_EQ(five.lid(), 5);
    EXPECT_EQ(score->linkId(), 6);
    // The counter never moves back: it stands at 7 here, so passing 2 changes nothing and the next
    // id is 7. Setting 20 below then lifts it to 21.
    score->linkId(2);
    EXPECT_EQ(score->linkId(), 7);
    five.setLid(score.get(), 20);
    EXPECT_EQ(part.linkId(), 21);
}

TEST_F(LinkTest, unlinkingAndDestroying)
{
    TestElement a(score.get()), b(score.get());
    b.linkTo(&a);
    // Unlinking one of a pair dissolves the list for both, as no single-member list is kept here.
    // With three members, below, the other two stay linked.
    b.unlink();
    EXPECT_EQ(a.links(), nullptr);
    EXPECT_EQ(b.links(), nullptr);

    TestElement c(score.get());
    b.linkTo(&a);
    c.linkTo(&a);
    c.unlink();
    ASSERT_NE(a.links(), nullptr);
    EXPECT_EQ(*a.links(), (QList<ScoreElement*> { &a, &b }));
    EXPECT_EQ(c.links(), nullptr);

    // a member that is destroyed leaves; the last one stays linked with a list of its own
    {
        TestElement d(score.get());
        d.linkTo(&a);
        EXPECT_EQ(a.links()->size(), 3);
    }
    EXPECT_EQ(a.links()->size(), 2);
    // Allocated on the heap so that e, where the list began, can go first. The list survives it,
    // and unlike after unlink(), f keeps a non-null list.
    auto* e = new TestElement(score.get());
    auto* f = new TestElement(score.get());
    f->linkTo(e);
    delete e;
    ASSERT_NE(f->links(), nullptr);
    EXPECT_EQ(*f->links(), QList<ScoreElement*> { f });
    delete f;
}

TEST_F(LinkTest, linkAndUnlinkCommandsAreUndoable)
{
    TestElement a(score.get()), b(score.get()), c(score.get());
    b.linkTo(&a);
    c.linkTo(&a);

    score->undoStack()->beginMacro(score.get());
    b.undoUnlink();
    score->undoStack()->endMacro(false);
    EXPECT_EQ(b.links(), nullptr);
    EXPECT_EQ(*a.links(), (QList<ScoreElement*> { &a, &c }));
    score->undoStack()->undo();
    EXPECT_TRUE(b.isLinked(&a));
    EXPECT_TRUE(b.isLinked(&c));

    TestElement d(score.get());
    d.undoUnlink();   // not linked: nothing happens
    EXPECT_EQ(d.links(), nullptr);
}

TEST_F(LinkTest, linkedCloneIsLinkedAndAutoplaced)
{
    TestElement a(score.get(), ElementType::DYNAMIC);
    // Switched off so that the check below shows linkedClone() turning it on, whereas the track is
    // copied.
    a.setAutoplace(false);
    a.setTrack(8);
    score->undoStack()->beginMacro(score.get());
    std::unique_ptr<Element> copy(a.linkedClone());
    score->undoStack()->endMacro(false);
    EXPECT_TRUE(copy->autoplace());
    EXPECT_EQ(copy->track(), 8);
    EXPECT_TRUE(a.isLinked(copy.get()));
    // Undo removes the link but does not delete the copy, which the unique_ptr still owns.
    score->undoStack()->undo();
    EXPECT_EQ(a.links(), nullptr);
    EXPECT_EQ(copy->links(), nullptr);
}

TEST_F(LinkTest, mainElementPrefersTheMasterThenTheLowerTrack)
{
    Score part(score.get());
    TestElement p(&part, ElementType::NOTE);
    TestElement m4(score.get(), ElementType::NOTE);
    TestElement m0(score.get(), ElementType::NOTE);
    p.setTrack(0);
    m4.setTrack(4);
    m0.setTrack(0);
    // The list runs p, m4, m0, so the expected winner comes last: m0 beats p by its score and m4
    // by its track.
    m4.linkTo(&p);
    m0.linkTo(&p);
    EXPECT_EQ(p.links()->mainElement(), &m0);

    // equal tracks: the earlier tick; equal ticks: the earlier member
    TestElement t2(score.get(), ElementType::NOTE), t1(score.get(), ElementType::NOTE), t1b(score.get(), ElementType::NOTE);
    t2.setTick(Fraction(2, 4));
    t1.setTick(Fraction(1, 4));
    // 2/8 equals 1/4, so t1b ties with t1 and loses only because it joined later.
    t1b.setTick(Fraction(2, 8));
    t1.linkTo(&t2);
    t1b.linkTo(&t2);
    EXPECT_EQ(t2.links()->mainElement(), &t1);

    // members of part scores only: none beats another
    Score part2(score.get());
    TestElement q1(&part, ElementType::NOTE), q2(&part2, ElementType::NOTE);
    // The first member gets the higher track, which shows that tracks do not decide between part
    // scores.
    q1.setTrack(4);
    q2.setTrack(0);
    q2.linkTo(&q1);
    EXPECT_EQ(q1.links()->mainElement(), &q1);

    LinkedElements empty(score.get());
    EXPECT_EQ(empty.mainElement(), nullptr);
}

TEST_F(LinkTest, mainStaffIsTheMastersFirst)
{
    Score* part = new Score(score.get());
    Staff* ps = new Staff(part);
    part->staves() << ps;
    Staff* s0 = new Staff(score.get());
    Staff* s1 = new Staff(score.get());
    score->staves() << s0 << s1;
    // s1 is linked before s0, so s0 wins by its place in the score and not by link order.
    s1->linkTo(ps);
    s0->linkTo(ps);
    EXPECT_EQ(ps->links()->mainElement(), s0);
    delete part;
    EXPECT_EQ(s0->links()->mainElement(), s0);
}

}  // namespace tst_links
