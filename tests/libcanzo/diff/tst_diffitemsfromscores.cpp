// Difference items of two scores that differ by one edit: what the text
// parser reports, merged and cleaned up, item by item and as the report.

#include <gtest/gtest.h>

#include <functional>

#include "canzo/scoreview/longscore.h"
#include "notes/chord.h"
#include "diff/elementdiff.h"
#include "diff/markupdiff.h"
#include "diff/propertydiff.h"
#include "diff/scorediff.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "text/stafftext.h"
#include "undo/propertycommands.h"
#include "undo/undo.h"

using namespace Cv;

namespace tst_diffitemsfromscores {

// What one item should hold; a Pid::END pid or an empty name is not checked.
struct Item {
    ItemType kind;
    DiffType type;
    const ScoreElement* ctx0;
    const ScoreElement* ctx1;
    // Compared for ELEMENT items only. A null pointer is itself an expectation: an INSERT has no
    // element in the first score, a DELETE none in the second.
    const ScoreElement* el0 = nullptr;
    const ScoreElement* el1 = nullptr;
    // Compared for PROPERTY items only, as name and info are for MARKUP items only.
    Pid pid = Pid::END;
    QString name = {};
    QVariant info = {};
};

// Gives each item a line of its own for failure messages, so a wrong count can be traced to the
// item behind it. A context may be null and then prints as "-".
QString dump(const ScoreDiff& d)
{
    QString s;
    for (const BaseDiff* b : d.diffs()) {
        s += QString("kind %1 type %2 ctx %3 / %4: %5\n")
                 .arg(int(b->itemType())).arg(int(b->type))
                 .arg(b->ctx[0] ? b->ctx[0]->name() : "-").arg(b->ctx[1] ? b->ctx[1]->name() : "-")
                 .arg(b->toString());
    }
    return s;
}

class DiffItemsFromScores : public CvTest::ElementTestBase
{
protected:
    // Each call loads the same generated text into a new score, so two calls give equal but
    // separate scores and a difference found later comes from the edit alone. Eight measures cover
    // the highest measure number the tests use, 7.
    static std::unique_ptr<MasterScore> smallScore()
    {
        CvTest::LongScore ls;
        ls.measures = 8;
        auto s = std::make_unique<MasterScore>();
        EXPECT_EQ(CvTest::loadDocument(s.get(), "small.cvcx", CvTest::longScoreXml(ls).toUtf8()),
                  ScoreFileError::NoError);
        s->doLayout();
        return s;
    }
    // The chord or rest of beat b (from 0) of measure n (from 1) on staff st.
    static ChordRest* chordRest(Score* s, int n, int b, int st = 0)
    {
        Measure* m = s->firstMeasure();
        for (int i = 1; i < n; ++i) {
            // Runs n - 1 times: n = 3 steps from measure 1 to 2 to 3. The score must have at least
            // n measures.
            m = m->nextMeasure();
        }
        Segment* seg = m->first(SegmentType::ChordRest);
        for (int i = 0; i < b; ++i) {
            // Steps over segments of other types. The index matches the beat only while each beat
            // before it has exactly one chord-rest segment.
            seg = seg->next(SegmentType::ChordRest);
        }
        // Elements are indexed by track, VOICES tracks to a staff, so this is the staff's first
        // voice; the other voices are not reached.
        return static_cast<ChordRest*>(seg->element(st * VOICES));
    }
    // The cast is unchecked, so the place must still hold a chord. After a deletion it holds a
    // rest, which has to be fetched with chordRest().
    static Chord* chord(Score* s, int n, int b) { return static_cast<Chord*>(chordRest(s, n, b)); }
    // Found through beat 0, which is why the edits in these tests touch later beats only.
    static Measure* measure(Score* s, int n) { return chord(s, n, 0)->measure(); }
    // Runs f as one undoable command of s.
    static void cmd(Score* s, const std::function<void()>& f)
    {
        s->startCmd();
        f();
        s->endCmd();
    }
};

// One edit of the second score and the items it must give, with the report.
struct EditCase {
    const char* label;
    // Makes the edit and returns the items to expect. Both happen in one function because the
    // items point at elements, some of which exist only after the edit.
    std::function<std::vector<Item>(Score* a, Score* b)> edit;
    QString report;
};

// Each case gets its own pair of scores, edits them, and compares the items one by one and then
// the whole report. The expected pointers tie each item to the exact objects in both scores, not
// just to equal ones.
TEST_F(DiffItemsFromScores, OneEditGivesOneItemNamingItInBothScores)
{
    auto addNote = [](Score* s) {
        Note* n = nullptr;
        cmd(s, [&] { n = s->addNote(chord(s, 5, 2), NoteVal(chord(s, 5, 2)->upNote()->pitch() + 4)); });
        return n;
    };
    const std::vector<EditCase> cases = {
        { "pitch raised", [](Score* a, Score* b) {
              // Taken before the edit and expected in the item afterwards, so the pitch change
              // must keep the same Note object.
              Note* n = chord(b, 3, 1)->upNote();
              cmd(b, [&] { b->select(n); b->upDown(true, UpDownMode::CHROMATIC); });
              return std::vector<Item> { { ItemType::PROPERTY, REPLACE, chord(a, 3, 1)->upNote(), n, nullptr, nullptr, Pid::PITCH } };
          }, "Measure 3: Note: property pitch changed from 71 to 72" },
        { "note added to a chord", [&](Score* a, Score* b) {
              Note* n = addNote(b);
              // nothing for the new note's pitch or tpc
              return std::vector<Item> { { ItemType::ELEMENT, INSERT, chord(a, 5, 2), chord(b, 5, 2), nullptr, n } };
          }, "Measure 5: Chord: inserted element Note" },
        { "note removed from a two-note chord", [&](Score* a, Score* b) {
              // Both scores get the extra note first, so they are equal again and only the
              // deletion in the second one counts. The note left in the first score is the one the
              // item must name as removed.
              Note* old = addNote(a);
              Note* n = addNote(b);
              cmd(b, [&] { b->deleteItem(n); });
              return std::vector<Item> { { ItemType::ELEMENT, DELETE, chord(a, 5, 2), chord(b, 5, 2), old, nullptr } };
          }, "Measure 5: Chord: removed element Note" },
        { "chord deleted to a rest", [](Score* a, Score* b) {
              // The item pairs the old chord with the rest now at the same beat, in the measure as
              // context. It must be one REPLACE, not a DELETE and an INSERT.
              cmd(b, [&] { b->deleteItem(chord(b, 6, 1)); });
              return std::vector<Item> { { ItemType::ELEMENT, REPLACE, measure(a, 6), measure(b, 6), chord(a, 6, 1), chordRest(b, 6, 1) } };
          }, "Measure 6: replaced element Chord with element Rest" },
        { "staff text added", [](Score* a, Score* b) {
              auto* t = new StaffText(b);
              t->setXmlText("Hi");
              t->setTrack(0);
              // The parent is a segment, yet the expected context is the measure around it.
              t->setParent(chord(b, 7, 2)->segment());
              cmd(b, [&] { b->undoAddElement(t); });
              return std::vector<Item> { { ItemType::ELEMENT, INSERT, measure(a, 7), measure(b, 7), nullptr, t } };
          }, "Measure 7: inserted element Staff Text" },
        { "property turned on", [](Score* a, Score* b) {
              // Turning the property on is an INSERT with no old value in the report, unlike the
              // pitch case, which is a REPLACE from 71 to 72.
              Note* n = chord(b, 2, 3)->upNote();
              cmd(b, [&] { n->undoChangeProperty(Pid::SMALL, true); });
              return std::vector<Item> { { ItemType::PROPERTY, INSERT, chord(a, 2, 3)->upNote(), n, nullptr, nullptr, Pid::SMALL } };
          }, "Measure 2: Note: property small is turned on" },
        { "work title", [](Score* a, Score* b) {
              cmd(b, [&] {
                  // A copy of the whole map, since the command takes a full set of tags; the other
                  // tags go back in unchanged.
                  auto tags = b->masterScore()->metaTags();
                  tags["workTitle"] = "New";
                  b->undo(new ChangeMetaTags(b->masterScore(), tags));
              });
              // Score-wide data has the two scores as context. The name is the tag "metaTag" and
              // the info tells which one, here "workTitle".
              return std::vector<Item> { { ItemType::MARKUP, REPLACE, a, b, nullptr, nullptr, Pid::END, "metaTag", "workTitle" } };
          }, "Score: workTitle changed from Long to New" },
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto a = smallScore();
        auto b = smallScore();
        // Has to run before the comparison below, which reads the scores as they are when it is
        // constructed.
        const std::vector<Item> want = c.edit(a.get(), b.get());
        const ScoreDiff d(a.get(), b.get());
        // Stops the test on a wrong count, because the loop indexes both lists with k.
        ASSERT_EQ(d.diffs().size(), want.size()) << qPrintable(dump(d));
        for (size_t k = 0; k < want.size(); ++k) {
            const BaseDiff* got = d.diffs()[k];
            const Item& w = want[k];
            EXPECT_EQ(got->itemType(), w.kind);
            EXPECT_EQ(got->type, w.type);
            EXPECT_EQ(got->ctx[0], w.ctx0);
            EXPECT_EQ(got->ctx[1], w.ctx1);
            EXPECT_NE(got->textDiff, nullptr);
            if (w.kind == ItemType::ELEMENT) {
                const auto* e = static_cast<const ElementDiff*>(got);
                EXPECT_EQ(e->el[0], w.el0);
                EXPECT_EQ(e->el[1], w.el1);
            } else if (w.kind == ItemType::PROPERTY) {
                EXPECT_EQ(static_cast<const PropertyDiff*>(got)->pid, w.pid);
            } else if (w.kind == ItemType::MARKUP) {
                EXPECT_EQ(static_cast<const MarkupDiff*>(got)->name, w.name);
                EXPECT_EQ(static_cast<const MarkupDiff*>(got)->info, w.info);
            }
        }
        EXPECT_EQ(d.userDiff(), c.report);
    }
}

TEST_F(DiffItemsFromScores, VoiceMarkupBetweenMeasuresIsResolved)
{
    auto a = smallScore();
    auto b = smallScore();
    // The voice change acts on the selection, so the note is selected first.
    cmd(b.get(), [&] { b->select(chord(b.get(), 4, 1)->upNote()); });
    b->changeVoice(1);
    const ScoreDiff d(a.get(), b.get());
    // Without this an empty list would pass the loop below unchecked.
    ASSERT_FALSE(d.diffs().empty());
    for (const BaseDiff* i : d.diffs()) {
        if (i->itemType() == ItemType::MARKUP) {
            const auto* m = static_cast<const MarkupDiff*>(i);
            // Both contexts are tested for null before their types are read. Only "voice" and
            // "location" markup lying between two measures is ruled out.
            const bool measures = i->ctx[0] && i->ctx[0]->type() == ElementType::MEASURE && i->ctx[1]
                                  && i->ctx[1]->type() == ElementType::MEASURE;
            EXPECT_FALSE(measures && (m->name == "voice" || m->name == "location")) << qPrintable(dump(d));
        }
        // Holds for every item, whatever its kind: the edit must not show up outside measure 4.
        EXPECT_EQ(i->ctx[0], measure(a.get(), 4));
        EXPECT_EQ(i->ctx[1], measure(b.get(), 4));
    }
    // the chord's place in voice 1 holds a rest now; voice 2 is new
    EXPECT_EQ(d.userDiff(), "Measure 4: inserted element Rest\nMeasure 4: inserted element Chord\n"
                            "Measure 4: inserted element Rest\nMeasure 4: replaced element Chord with element Rest");
}

TEST_F(DiffItemsFromScores, RebuiltAfterAnEditAndItsUndo)
{
    auto a = smallScore();
    auto b = smallScore();
    // Not const, as one object is kept through the whole test and brought up to date with
    // update().
    ScoreDiff d(a.get(), b.get());
    ASSERT_TRUE(d.equal());
    ASSERT_TRUE(d.diffs().empty());
    cmd(b.get(), [&] { b->deleteItem(chord(b.get(), 6, 1)); });
    d.update();
    EXPECT_FALSE(d.equal());
    EXPECT_EQ(d.userDiff(), "Measure 6: replaced element Chord with element Rest");
    // The first score was never edited, so undoing the one command makes the two equal again; the
    // next update must drop the old item and report text.
    b->undoStack()->undo();
    d.update();
    EXPECT_TRUE(d.equal());
    EXPECT_TRUE(d.diffs().empty());
    EXPECT_EQ(d.userDiff(), QString());
}

}  // namespace tst_diffitemsfromscores
