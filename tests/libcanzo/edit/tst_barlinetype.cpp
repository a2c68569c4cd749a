#include <gtest/gtest.h>

#include "marks/barline.h"
#include "core/canzo.h"
#include "canzo/scoreview/longscore.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "model/measure.h"
#include "model/segment.h"
#include "undo/undo.h"

namespace tst_barlinetype {

using namespace Cv;

// A bar line's type changed through its property on a laid-out score:
// repeats become flags of the measures the layout shows them for.
class BarLineTypeChange : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        CvTest::LongScore ls;
        ls.measures = 6;
        ls.staves = 1;
        ASSERT_EQ(CvTest::loadDocument(score.get(), "bars.cvcx", CvTest::longScoreXml(ls).toUtf8()),
                  ScoreFileError::NoError);
        score->doLayout();
    }

    Measure* measure(int i) const
    {
        Measure* m = score->firstMeasure();
        while (m && i--) {
            m = m->nextMeasure();
        }
        return m;
    }
    BarLine* endBarLine(int i) const
    {
        Segment* s = measure(i)->findSegmentR(SegmentType::EndBarLine, measure(i)->ticks());
        return s ? static_cast<BarLine*>(s->element(0)) : nullptr;
    }
    BarLine* startRepeatBarLine(int i) const
    {
        Segment* s = measure(i)->findSegmentR(SegmentType::StartRepeatBarLine, Fraction(0, 1));
        return s ? static_cast<BarLine*>(s->element(0)) : nullptr;
    }
    void change(BarLine* b, BarLineType t)
    {
        score->startCmd();
        b->undoChangeProperty(Pid::BARLINE_TYPE, int(t));
        score->endCmd(false);
    }
    // The repeat flags of the measures: "s" start, "e" end, "." neither.
    QString repeats() const
    {
        QString r;
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            r += m->repeatStart() && m->repeatEnd() ? "b" : m->repeatStart() ? "s" : m->repeatEnd() ? "e" : ".";
        }
        return r;
    }
    void undo() { score->undoRedo(true, nullptr); }
    void redo() { score->undoRedo(false, nullptr); }
    // Saves, reopens into the fixture and saves again; the document must not change.
    void reopen()
    {
        const QByteArray saved = CvTest::savedDocument(score.get());
        score.reset(new MasterScore);
        ASSERT_EQ(CvTest::loadDocument(score.get(), "bars.cvcx", saved), ScoreFileError::NoError);
        score->doLayout();
        const QByteArray again = CvTest::savedDocument(score.get());
        EXPECT_TRUE(saved == again) << qPrintable(CvTest::firstDifference(saved, again));
    }
};

// The end bar line of the third measure takes every table type: repeat
// types set the flags of its measure or the next one, other types stay on
// the bar line; each is one undo step, redone alike, and kept by the file.
TEST_F(BarLineTypeChange, EndBarLineTakesEveryTypeAsOneStep)
{
    const struct { BarLineType t; const char* repeats; BarLineType shown; } rows[] = {
        { BarLineType::NORMAL, "......", BarLineType::NORMAL },
        { BarLineType::DOUBLE, "......", BarLineType::DOUBLE },
        { BarLineType::START_REPEAT, "...s..", BarLineType::NORMAL },
        { BarLineType::END_REPEAT, "..e...", BarLineType::END_REPEAT },
        { BarLineType::DASHED, "......", BarLineType::DASHED },
        { BarLineType::END, "......", BarLineType::END },
        { BarLineType::END_START_REPEAT, "..es..", BarLineType::END_REPEAT },
        { BarLineType::DOTTED, "......", BarLineType::DOTTED },
        { BarLineType::REVERSE_END, "......", BarLineType::REVERSE_END },
        { BarLineType::HEAVY, "......", BarLineType::HEAVY },
        { BarLineType::DOUBLE_HEAVY, "......", BarLineType::DOUBLE_HEAVY },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(BarLine::barLineTypeName(r.t).toStdString());
        SetUp();
        ASSERT_EQ(repeats(), "......");
        const int steps = score->undoStack()->doneCount();
        change(endBarLine(2), r.t);
        EXPECT_EQ(score->undoStack()->doneCount(), steps + (r.t == BarLineType::NORMAL ? 0 : 1));
        EXPECT_EQ(repeats(), r.repeats);
        ASSERT_TRUE(endBarLine(2));
        EXPECT_EQ(endBarLine(2)->barLineType(), r.shown);
        if (r.t == BarLineType::START_REPEAT || r.t == BarLineType::END_START_REPEAT) {
            ASSERT_TRUE(startRepeatBarLine(3));
            EXPECT_EQ(startRepeatBarLine(3)->barLineType(), BarLineType::START_REPEAT);
        }
        undo();
        EXPECT_EQ(repeats(), "......");
        EXPECT_EQ(endBarLine(2)->barLineType(), BarLineType::NORMAL);
        EXPECT_FALSE(startRepeatBarLine(3));
        redo();
        EXPECT_EQ(repeats(), r.repeats);
        EXPECT_EQ(endBarLine(2)->barLineType(), r.shown);
        reopen();
        EXPECT_EQ(repeats(), r.repeats);
        ASSERT_TRUE(endBarLine(2));
        EXPECT_EQ(endBarLine(2)->barLineType(), r.shown);
    }
}

// From a repeat to another type: the flag the bar line showed goes, the
// new type's are set, in one step that undo takes back whole; the start and
// the end of an end-start repeat are bar lines of their own.
TEST_F(BarLineTypeChange, RepeatsChangeOnTheNeighbouringMeasure)
{
    const struct { const char* name; BarLineType first; bool onStart; BarLineType t; const char* repeats; } rows[] = {
        { "end to single", BarLineType::END_REPEAT, false, BarLineType::NORMAL, "......" },
        { "end to start", BarLineType::END_REPEAT, false, BarLineType::START_REPEAT, "...s.." },
        { "end-start, its end to double", BarLineType::END_START_REPEAT, false, BarLineType::DOUBLE, "...s.." },
        { "end-start, its start to single", BarLineType::END_START_REPEAT, true, BarLineType::NORMAL, "..e..." },
        { "start to end", BarLineType::START_REPEAT, true, BarLineType::END_REPEAT, "..e..." },
        { "start to end-start", BarLineType::START_REPEAT, true, BarLineType::END_START_REPEAT, "..es.." },
        { "start to final", BarLineType::START_REPEAT, true, BarLineType::END, "......" },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        change(endBarLine(2), r.first);
        const QString before = repeats();
        BarLine* b = r.onStart ? startRepeatBarLine(3) : endBarLine(2);
        ASSERT_TRUE(b);
        const int steps = score->undoStack()->doneCount();
        change(b, r.t);
        EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
        EXPECT_EQ(repeats(), r.repeats);
        if (r.t == BarLineType::END) {
            // the bar line between the measures is the one before's end bar line
            EXPECT_EQ(endBarLine(2)->barLineType(), BarLineType::END);
            EXPECT_FALSE(startRepeatBarLine(3));
        }
        if (r.onStart && r.t == BarLineType::NORMAL) {
            EXPECT_EQ(endBarLine(2)->barLineType(), BarLineType::END_REPEAT) << "the end of the repeat stays";
        }
        undo();
        EXPECT_EQ(repeats(), before);
        redo();
        reopen();
        EXPECT_EQ(repeats(), r.repeats);
    }
}

// Nothing starts after the last measure or ends before the first.
TEST_F(BarLineTypeChange, NoRepeatBeyondTheScore)
{
    const int steps = score->undoStack()->doneCount();
    change(endBarLine(5), BarLineType::START_REPEAT);
    EXPECT_EQ(repeats(), "......");
    EXPECT_EQ(endBarLine(5)->barLineType(), BarLineType::END);
    change(endBarLine(5), BarLineType::END_REPEAT);
    EXPECT_EQ(repeats(), ".....e");
    EXPECT_GE(score->undoStack()->doneCount(), steps + 1);
}

}  // namespace tst_barlinetype
