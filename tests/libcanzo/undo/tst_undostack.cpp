#include <gtest/gtest.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edit/editdata.h"
#include "libcanzo/testelement.h"
#include "model/linkedelements.h"
#include "model/scoreload.h"
#include "testutil.h"
#include "text/textedit.h"
#include "undo/undo.h"
#include "undo/undocommands.h"

namespace tst_undostack {

using namespace Cv;
using namespace CvTest;

// A command that writes what it does into a shared log; it counts the live
// instances of its class.
class LogCommand : public UndoCommand
{
public:
    LogCommand(std::vector<std::string>* log, std::string tag) : _log(log), _tag(std::move(tag)) { ++live; }
    ~LogCommand() override { --live; }
    const std::string& tag() const { return _tag; }
    static int live;

protected:
    void flip(EditData*) override { _log->push_back("flip " + _tag); }

private:
    std::vector<std::string>* _log;
    std::string _tag;
};

int LogCommand::live = 0;

// An element that counts its live instances.
class CountedElement : public TestElement
{
public:
    explicit CountedElement(Score* s) : TestElement(s) { ++live; }
    ~CountedElement() override { --live; }
    static int live;
};

int CountedElement::live = 0;

// A command of class C that counts the live counted commands.
int liveCommands = 0;

template <class C>
class Counted : public C
{
public:
    template <class... Args>
    explicit Counted(Args... args) : C(args...)
    {
        ++liveCommands;
    }
    ~Counted() override { --liveCommands; }
};

class UndoStackTest : public ElementTestBase
{
protected:
    UndoStack* stack() const { return score->undoStack(); }

    // One filed step holding a command tagged tag.
    void step(const std::string& tag)
    {
        begin();
        stack()->push(new LogCommand(&log, tag));
        end();
    }

    static std::vector<std::string> tags(const UndoCommand* c)
    {
        std::vector<std::string> t;
        for (const UndoCommand* child : c->commands()) {
            t.push_back(static_cast<const LogCommand*>(child)->tag());
        }
        return t;
    }

    std::vector<std::string> log;
};

TEST_F(UndoStackTest, CleanStateFollowsStateIds)
{
    EXPECT_EQ(stack()->stateIds(), std::vector<int> { 0 });
    EXPECT_EQ(stack()->doneCount(), 0);
    EXPECT_FALSE(score->dirty());

    step("a");
    EXPECT_EQ(stack()->stateIds(), (std::vector<int> { 0, 1 }));
    EXPECT_TRUE(score->dirty());
    stack()->undo();
    EXPECT_FALSE(score->dirty());
    stack()->redo();
    EXPECT_TRUE(score->dirty());

    stack()->setClean();
    EXPECT_FALSE(score->dirty());
    stack()->undo();
    EXPECT_TRUE(score->dirty());
    // a new step after undo never gets the saved id back
    step("b");
    EXPECT_EQ(stack()->stateIds(), (std::vector<int> { 0, 2 }));
    EXPECT_TRUE(score->dirty());
}

TEST_F(UndoStackTest, NewStepDeletesTheUndoneStepsWithTheirElements)
{
    std::vector<Element*> added;
    for (int i = 0; i < 3; ++i) {
        begin();
        added.push_back(new CountedElement(score.get()));
        score->undoAddElement(added.back());
        end();
    }
    stack()->undo();
    stack()->undo();
    EXPECT_EQ(CountedElement::live, 3);   // the undone commands keep theirs

    begin();
    Element* last = new CountedElement(score.get());
    score->undoAddElement(last);
    end();
    EXPECT_EQ(CountedElement::live, 2);
    EXPECT_EQ(stack()->count(), 2);
    EXPECT_EQ(stack()->doneCount(), 2);
    delete added[0];
    delete last;
}

TEST_F(UndoStackTest, DroppedMacroLeavesTheHistoryAlone)
{
    step("a");
    begin();
    stack()->push(new LogCommand(&log, "b"));
    stack()->current()->unwind();
    stack()->endMacro(true);
    EXPECT_FALSE(stack()->active());
    EXPECT_EQ(stack()->count(), 1);
    EXPECT_EQ(stack()->doneCount(), 1);
    EXPECT_EQ(stack()->stateIds(), (std::vector<int> { 0, 1 }));
    EXPECT_EQ(log, (std::vector<std::string> { "flip a", "flip b", "flip b" }));
}

TEST_F(UndoStackTest, MergeCommandsFoldsTheDoneStepsIntoOne)
{
    for (const char* t : { "0", "1", "2", "3", "4", "5" }) {
        step(t);
    }
    stack()->undo();   // 5 is undone
    ASSERT_EQ(stack()->doneCount(), 5);
    const int live = LogCommand::live;

    stack()->mergeCommands(2);
    EXPECT_EQ(stack()->count(), 3);
    EXPECT_EQ(stack()->doneCount(), 3);
    EXPECT_EQ(stack()->stateIds().size(), 4u);
    EXPECT_EQ(tags(stack()->command(0)), std::vector<std::string> { "0" });
    EXPECT_EQ(tags(stack()->command(2)), (std::vector<std::string> { "2", "3", "4" }));
    EXPECT_EQ(LogCommand::live, live - 1);   // the redo tail is gone

    log.clear();
    stack()->undo();
    EXPECT_EQ(log, (std::vector<std::string> { "flip 4", "flip 3", "flip 2" }));
}

TEST_F(UndoStackTest, RemoveAndRollbackCutTheHistory)
{
    step("a");
    step("b");
    step("c");
    stack()->undo();
    stack()->remove(2);   // the index of the done boundary: only the redo tail goes
    EXPECT_EQ(stack()->count(), 2);
    EXPECT_EQ(stack()->doneCount(), 2);

    log.clear();
    stack()->rollback();
    EXPECT_EQ(log, std::vector<std::string> { "flip b" });
    EXPECT_EQ(stack()->count(), 1);
    EXPECT_EQ(stack()->doneCount(), 1);
    EXPECT_EQ(stack()->stateIds(), (std::vector<int> { 0, 1 }));
}

TEST_F(UndoStackTest, ReopenMakesTheLastStepOpenAgain)
{
    step("a");
    step("b");
    ASSERT_EQ(stack()->stateIds(), (std::vector<int> { 0, 1, 2 }));
    UndoMacro* second = stack()->command(1);

    stack()->reopen();
    EXPECT_EQ(stack()->stateIds(), (std::vector<int> { 0, 2 }));
    EXPECT_EQ(stack()->doneCount(), 1);
    EXPECT_EQ(stack()->current(), second);
    EXPECT_EQ(score->state().num, 2);

    stack()->push(new LogCommand(&log, "c"));
    end();
    EXPECT_EQ(stack()->stateIds(), (std::vector<int> { 0, 2, 3 }));
    EXPECT_EQ(tags(stack()->command(1)), (std::vector<std::string> { "b", "c" }));
}

TEST_F(UndoStackTest, UndoStopsWhereTheTextEditBegan)
{
    step("a");
    step("b");
    TestElement text(score.get(), ElementType::STAFF_TEXT);
    EditData ed;
    ed.element = &text;
    auto* ted = new TextEditData;
    ted->e = &text;
    ted->undoIndexAtStart = 1;
    ed.addData(ted);

    stack()->undo(&ed);
    EXPECT_EQ(stack()->doneCount(), 1);
    stack()->undo(&ed);
    EXPECT_EQ(stack()->doneCount(), 1);   // the edit began here
    stack()->undo(nullptr);
    EXPECT_EQ(stack()->doneCount(), 0);
    ed.clearData();
}

TEST_F(UndoStackTest, MisuseIsReported)
{
    {
        MessageCatcher warnings(QtWarningMsg);
        begin();
        UndoMacro* open = stack()->current();
        begin();
        EXPECT_EQ(stack()->current(), open);
        end();
        end();
        EXPECT_EQ(MessageCatcher::messages(), (QStringList { "already active", "not active" }));
    }
    const int live = LogCommand::live;
    {
        MessageCatcher warnings(QtWarningMsg);
        stack()->push1(new LogCommand(&log, "x"));
        ASSERT_EQ(MessageCatcher::messages().size(), 1);
        EXPECT_EQ(MessageCatcher::messages()[0],
                  QString::asprintf("no active command, UndoStack %p", static_cast<void*>(stack())));
    }
    {
        MessageCatcher warnings(QtWarningMsg);
        ScoreLoad loading;
        stack()->push1(new LogCommand(&log, "y"));
        EXPECT_TRUE(MessageCatcher::messages().isEmpty());
    }
    EXPECT_EQ(LogCommand::live, live);   // neither was filed, both are freed
    EXPECT_TRUE(log.empty());            // nor executed

    // without a macro a push is executed and kept out of the history
    stack()->push(new LogCommand(&log, "z"));
    EXPECT_EQ(log, std::vector<std::string> { "flip z" });
    EXPECT_EQ(LogCommand::live, live + 1);
    EXPECT_EQ(stack()->count(), 1);   // only the step above
    EXPECT_EQ(stack()->unrecordedCount(), 1);
}

// A removal without an open macro (a layout after undo, or of a file being
// read) cannot be undone, but the removed element lives as long as the
// history: the caller still reads it, and the steps before may point to it.
TEST_F(UndoStackTest, ElementRemovedWithoutMacroLivesAsLongAsTheStack)
{
    const int live = CountedElement::live;
    begin();
    CountedElement* e = new CountedElement(score.get());
    score->undoAddElement(e);
    end();
    ASSERT_EQ(CountedElement::live, live + 1);

    score->undoRemoveElement(e);   // no macro open
    EXPECT_EQ(CountedElement::live, live + 1);
    EXPECT_EQ(stack()->unrecordedCount(), 1);
    EXPECT_EQ(stack()->count(), 1);

    // freed once, with the stack
    score.reset();
    EXPECT_EQ(CountedElement::live, live);
}

// An element that the history and a command without a macro both took out
// (the step adding it undone after the removal) is freed once.
TEST_F(UndoStackTest, ElementOwnedByHistoryAndUnrecordedRemovalIsFreedOnce)
{
    struct Case {
        const char* name;
        bool newStep;   // the history is cut before the stack goes
    };
    for (const Case& c : { Case{ "stack deleted", false }, Case{ "history cut", true } }) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int live = CountedElement::live;
        begin();
        CountedElement* e = new CountedElement(score.get());
        score->undoAddElement(e);
        end();
        score->undoRemoveElement(e);
        stack()->undo();   // the undone add owns it too
        if (c.newStep) {
            step("a");
            EXPECT_EQ(CountedElement::live, live);
        }
        score.reset();
        EXPECT_EQ(CountedElement::live, live);
    }
}

// A command run without a macro that holds nothing once done (an addition, a
// link: a layout or an import makes one for every stem and linked copy) is
// freed at once; one that took something out, or that is being taken, stays.
TEST_F(UndoStackTest, CommandWithoutMacroThatHoldsNothingIsFreedAtOnce)
{
    using Elements = std::vector<std::unique_ptr<Element>>;
    struct Case {
        const char* name;
        bool taking;
        bool kept;
        // the command, its elements that no command owns into free
        std::function<UndoCommand*(Score*, Elements& free)> make;
    };
    const auto addition = [](Score* s, Elements& free) {
        free.emplace_back(new CountedElement(s));
        return new Counted<AddElement>(free.back().get());
    };
    const Case cases[] = {
        { "addition", false, false, addition },
        { "link", false, false,
          [](Score* s, Elements& free) {
              free.emplace_back(new CountedElement(s));
              free.emplace_back(new CountedElement(s));
              return new Counted<Link>(free[0].get(), free[1].get());
          } },
        { "removal", false, true,
          [](Score* s, Elements&) {
              Element* e = new CountedElement(s);
              s->undoAddElement(e);
              return new Counted<RemoveElement>(e);
          } },
        { "addition being taken", true, true, addition },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Elements free;
        UndoCommand* cmd = c.make(score.get(), free);
        const int live = liveCommands;
        const int pushed = stack()->unrecordedCount();
        const int kept = stack()->keptUnrecordedCount();
        const int mark = c.taking ? stack()->beginTaking() : stack()->pushMark();
        score->undo(cmd);
        EXPECT_EQ(liveCommands, live - (c.kept ? 0 : 1));
        EXPECT_EQ(stack()->keptUnrecordedCount(), kept + (c.kept ? 1 : 0));
        // every push counts, and moves the mark that a picture of the pages compares
        EXPECT_EQ(stack()->unrecordedCount(), pushed + 1);
        EXPECT_NE(stack()->pushMark(), mark);
        if (c.taking) {
            EXPECT_EQ(stack()->takePushed(mark, [](const UndoCommand*) { return true; }),
                      std::vector<UndoCommand*> { cmd });
            delete cmd;
            // the taking over, the next addition is freed again
            score->undo(addition(score.get(), free));
            EXPECT_EQ(liveCommands, live - 1);
        }
        free.clear();
        score.reset();
        EXPECT_EQ(liveCommands, 0);
    }
}

// ---------------------------------------------------------------------------
// the command tree
// ---------------------------------------------------------------------------

TEST_F(UndoStackTest, ChildrenRunInOrderAndTheOwnFlipLast)
{
    LogCommand parent(&log, "p");
    for (const char* t : { "a", "b", "c" }) {
        parent.appendChild(new LogCommand(&log, t));
    }
    parent.redo(nullptr);
    EXPECT_EQ(log, (std::vector<std::string> { "flip a", "flip b", "flip c", "flip p" }));
    log.clear();
    parent.undo(nullptr);
    EXPECT_EQ(log, (std::vector<std::string> { "flip c", "flip b", "flip a", "flip p" }));

    log.clear();
    const int live = LogCommand::live;
    parent.unwind();
    EXPECT_EQ(log, (std::vector<std::string> { "flip c", "flip b", "flip a" }));
    EXPECT_EQ(parent.childCount(), 0);
    EXPECT_EQ(LogCommand::live, live - 3);
}

TEST_F(UndoStackTest, FiltersFindTheCommandsOfAnElementAndItsCopies)
{
    TestElement note(score.get(), ElementType::NOTE);
    auto* copy = new TestElement(score.get(), ElementType::NOTE);
    copy->linkTo(&note);
    auto* other = new TestElement(score.get(), ElementType::NOTE);

    UndoMacro macro(score.get());
    auto* addCopy = new AddElement(copy);
    auto* addOther = new AddElement(other);
    auto* change = new ChangeProperty(&note, Pid::PITCH, 62);
    macro.appendChild(change);
    macro.appendChild(addCopy);
    macro.appendChild(addOther);

    using F = UndoCommand::Filter;
    EXPECT_TRUE(macro.hasFilteredChildren(F::AddsLinkedCopy, &note));
    EXPECT_FALSE(macro.hasFilteredChildren(F::AddsElement, &note));
    EXPECT_TRUE(macro.hasFilteredChildren(F::ChangesLinkedProperty, copy));
    EXPECT_TRUE(macro.hasUnfilteredChildren({ F::AddsLinkedCopy, F::ChangesLinkedProperty }, &note));
    EXPECT_TRUE(macro.hasUnfilteredChildren({}, &note));
    EXPECT_FALSE(UndoMacro(score.get()).hasUnfilteredChildren({}, &note));

    macro.filterChildren(F::AddsLinkedCopy, &note);   // deletes addCopy and, never done, its element
    EXPECT_EQ(macro.commands(), (QList<UndoCommand*> { change, addOther }));
}

TEST_F(UndoStackTest, LinkFilterAndUnlinkOfAnUnlinkedElement)
{
    TestElement a(score.get()), b(score.get()), lone(score.get());
    begin();
    score->undo(new Link(&a, &b));
    score->undo(new Unlink(&lone));   // not linked: nothing happens
    end();
    EXPECT_TRUE(a.isLinked(&b));
    EXPECT_EQ(lone.links(), nullptr);
    const UndoMacro* m = stack()->command(0);
    EXPECT_TRUE(m->hasFilteredChildren(UndoCommand::Filter::LinksElement, &a));
    EXPECT_TRUE(m->hasFilteredChildren(UndoCommand::Filter::LinksElement, &b));
    EXPECT_FALSE(m->hasFilteredChildren(UndoCommand::Filter::LinksElement, &lone));
    lone.unlink();   // also directly
    EXPECT_EQ(lone.links(), nullptr);

    stack()->undo();
    EXPECT_EQ(a.links(), nullptr);
    EXPECT_EQ(b.links(), nullptr);
    stack()->redo();
    EXPECT_TRUE(b.isLinked(&a));
}

TEST_F(UndoStackTest, UnlinkingOneOfTwoDropsTheListAndUndoRelinksBoth)
{
    TestElement a(score.get()), b(score.get());
    b.linkTo(&a);
    LinkedElements* list = a.links();
    begin();
    b.undoUnlink();
    end();
    EXPECT_EQ(a.links(), nullptr);
    EXPECT_EQ(b.links(), nullptr);
    stack()->undo();
    EXPECT_EQ(a.links(), list);
    EXPECT_EQ(b.links(), list);
    EXPECT_EQ(*list, (QList<ScoreElement*> { &a, &b }));
}

#ifdef __GLIBC__
// A long song's part scores link each chord and note of the master to two
// copies, a part's standard and tablature staves: hundreds of thousands of
// lists of three. Each takes the block it starts with, never a grown one
// with room for six.
TEST_F(UndoStackTest, ThreeLinkedCopiesKeepTheirListInItsFirstBlock)
{
    constexpr int groups = 400;
    std::vector<std::unique_ptr<TestElement>> elements;
    for (int i = 0; i < groups * 3; ++i) {
        elements.push_back(std::make_unique<TestElement>(score.get()));
    }
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < groups; ++i) {
        TestElement* main = elements[size_t(i) * 3].get();
        score->undo(new Link(elements[size_t(i) * 3 + 1].get(), main));
        score->undo(new Link(elements[size_t(i) * 3 + 2].get(), main));
        ASSERT_EQ(main->links()->size(), 3);
    }
    const size_t perGroup = (mallinfo2().uordblks - before) / groups;
    // the list object and a block of three pointers with its header
    EXPECT_LE(perGroup, 96u);
}
#endif

}  // namespace tst_undostack
