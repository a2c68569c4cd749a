// The score view's note entry: respelling, tuplets, voices, rests,
// realtime advance, repeating the selection and where note entry starts.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include "notes/chord.h"
#include "edit/inputstate.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notescores.h"
#include "model/page.h"
#include "pagescores.h"
#include "notes/rest.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "notes/tuplet.h"
#include "windowtest.h"

namespace tst_scoreviewnoteentry {

using namespace Cv;
using namespace CvTest;
using VS = ScoreView::ViewState;
using DT = TDuration::DurationType;

// Sends editing commands to a view and compares the score and its input state afterwards:
// spellings, tuplets, rests, appended measures and the place where entry starts. Each test writes
// a small score as XML, reads it and gives it a view of its own instead of going through the main
// window. The selection is what most commands work on, so it is set before cmd() is called.
// Commands can replace chords by rests or tuplet members, so tests look up elements by index again
// afterwards. Tests that enter note entry return the view to NORMAL before it is destroyed.
struct Value {
    // The name as it goes into the file's durationType element, such as "quarter" or "1024th".
    const char* type;
    int dots;
};

// One 4/4 measure of middle-C chords of the given values.
QString valuesXml(const std::vector<Value>& values)
{
    // The values are written as given and nothing fills up the measure: a quarter and a half come
    // to 3/4 under the 4/4 signature.
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n"
                + partXml("Flute") + "<Staff id=\"1\"><Measure><voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
    for (const Value& v : values) {
        // The dots element is written only for a dotted value; otherwise its place in the text
        // stays empty.
        s += QString("<Chord>%1<durationType>%2</durationType><Note><pitch>60</pitch><tpc>14</tpc></Note></Chord>")
                 .arg(v.dots ? QString("<dots>%1</dots>").arg(v.dots) : QString(), v.type);
    }
    return s + "</voice></Measure></Staff>\n</Score>\n</cantoVia>\n";
}

class ScoreViewNoteEntry : public WindowTest
{
protected:
    // Walks the chord and rest segments of the first measure, counting from 0, and takes what
    // stands in track 0. The result is nullptr when the segments run out or the track is empty
    // there, so callers check it where a command could have changed the measure.
    static ChordRest* crAt(Score* s, int i)
    {
        Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest);
        for (int k = 0; k < i && seg; ++k) {
            seg = seg->next(SegmentType::ChordRest);
        }
        return seg ? static_cast<ChordRest*>(seg->element(0)) : nullptr;
    }
    // The caller must know that a chord stands at i. Neither a rest nor nullptr is caught here.
    static Note* noteAt(Score* s, int i) { return static_cast<Chord*>(crAt(s, i))->upNote(); }
};

TEST_F(ScoreViewNoteEntry, EnharmonicCycles)
{
    // Spellings twelve fifths apart name the same pitch, so their tpc values differ by 12: 21 - 12
    // = 9 and back. From C the steps are 14, 2, 26, 14. A cycle with one entry means that the
    // command leaves the spelling alone.
    const struct {
        int pitch;
        int tpc;
        std::vector<int> cycle;
    } cases[] = {
        { 61, 21, { 9, 21 } },        // C# Db C#
        { 60, 14, { 2, 26, 14 } },    // C Dbb B# C
        { 58, 0, { 0 } },             // Cbb stays
    };
    for (const auto& c : cases) {
        NoteScore spec;
        spec.pitches = { c.pitch };
        MasterScore* s = readWritten(QString("enh%1.cvcx").arg(c.tpc), noteScoreXml(spec));
        ScoreView view;
        view.setScore(s);
        Note* n = noteAt(s, 0);
        // Sets the sounding and the written spelling to the row's start, so the cycle doesn't
        // depend on what the reader chose for the pitch.
        n->setPitch(c.pitch, c.tpc, c.tpc);
        for (int expected : c.cycle) {
            s->select(n, SelectType::SINGLE, 0);
            view.cmd("enh-current");
            EXPECT_EQ(n->tpc(), expected) << c.pitch;
            EXPECT_TRUE(s->selection().elements().contains(n)) << "the notes stay selected";
        }
    }
}

TEST_F(ScoreViewNoteEntry, EnharmonicSpellingsOfATransposingInstrument)
{
    // tpc1 is the concert spelling and tpc2 the written one. "enh-current" respells only the
    // written one that is shown, "enh-both" changes the two together.
    const struct {
        const char* command;
        bool concertChanges;
    } cases[] = { { "enh-current", false }, { "enh-both", true } };
    for (const auto& c : cases) {
        NoteScore spec;
        spec.transposeDiatonic = -1;
        spec.transposeChromatic = -2;
        spec.pitches = { 61 };
        MasterScore* s = readWritten(QString("%1.cvcx").arg(c.command), noteScoreXml(spec));
        ScoreView view;
        view.setScore(s);
        Note* n = noteAt(s, 0);
        const int concert = n->tpc1();
        const int written = n->tpc2();
        // Different spellings show that the transposition of two semitones took effect. Without it
        // the two commands couldn't be told apart.
        ASSERT_NE(concert, written);
        s->select(n, SelectType::SINGLE, 0);
        view.cmd(c.command);
        EXPECT_NE(n->tpc2(), written) << c.command << ": the shown spelling changes";
        EXPECT_EQ(n->tpc1() != concert, c.concertChanges) << c.command;
    }
}

TEST_F(ScoreViewNoteEntry, TupletsOfAValue)
{
    BoxSeen seen;
    ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
    // The tuplet has to fill the time of the value it replaces. Three eighths in the time of two
    // give 3/8 * 2/3 = 1/4, the plain quarter. Two eighths in the time of three give 2/8 * 3/2 =
    // 3/8, the dotted quarter.
    const struct {
        Value value;
        const char* command;
        Fraction ratio;
        DT base;
    } cases[] = {
        { { "quarter", 0 }, "triplet", Fraction(3, 2), DT::V_EIGHTH },
        { { "quarter", 1 }, "duplet", Fraction(2, 3), DT::V_EIGHTH },
    };
    for (const auto& c : cases) {
        MasterScore* s = readWritten(QString("%1.cvcx").arg(c.command), valuesXml({ c.value, { "half", 0 } }));
        ScoreView view;
        view.setScore(s);
        s->select(crAt(s, 0), SelectType::SINGLE, 0);
        view.cmd(c.command);
        // Looked up again, because the command may have put a new chord or rest in the place of
        // the selected one.
        const ChordRest* first = crAt(s, 0);
        ASSERT_NE(first, nullptr);
        const Tuplet* t = first->tuplet();
        ASSERT_NE(t, nullptr) << c.command;
        EXPECT_EQ(t->ratio(), c.ratio) << c.command;
        EXPECT_EQ(t->baseLen().type(), c.base) << c.command;
        EXPECT_EQ(view.viewState(), VS::NOTE_ENTRY);
        view.changeState(VS::NORMAL);
    }
    // No box may have come up so far; the count also makes the later wait for exactly one answer
    // meaningful.
    EXPECT_EQ(script.answered(), 0);

    // Tuplet members of a 1024th would need a still shorter value, so the command has to refuse
    // and leave the chord without a tuplet.
    MasterScore* s = readWritten("short.cvcx", valuesXml({ { "1024th", 0 }, { "quarter", 0 } }));
    ScoreView view;
    view.setScore(s);
    s->select(crAt(s, 0), SelectType::SINGLE, 0);
    view.cmd("duplet");
    // The answer may come only after cmd() has returned, so the event loop is kept running until
    // it is counted, for at most ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&script]() { return script.answered() == 1; }, 10000));
    EXPECT_EQ(seen.text, "Cannot create tuplet: Note value is too short");
    EXPECT_EQ(crAt(s, 0)->tuplet(), nullptr);
}

TEST_F(ScoreViewNoteEntry, VoicesRestsAndRealtimeAdvance)
{
    MasterScore* s = readWritten("notes.cvcx", noteScoreXml(NoteScore()));
    ScoreView view;
    view.setScore(s);
    // A reference to the score's own input state, so what the commands change is seen through it
    // without fetching it again.
    InputState& is = s->inputState();
    s->select(noteAt(s, 2), SelectType::SINGLE, 0);
    view.changeState(VS::NOTE_ENTRY);
    // Index 2 is the third quarter, at 2/4 = 1/2. Starting away from the measure's beginning makes
    // the jump back on "voice-2" visible.
    ASSERT_EQ(is.tick(), Fraction(1, 2));
    view.cmd("voice-2");
    EXPECT_EQ(is.track(), 1);
    EXPECT_EQ(is.tick(), Fraction(0, 1)) << "to the start of the measure";
    view.cmd("voice-1");
    EXPECT_EQ(is.track(), 0);

    // in rhythm mode "rest" switches the input to rests instead of entering one
    is.setNoteEntryMethod(NoteEntryMethod::RHYTHM);
    // The voice change left the input at the start of the measure, so it is put on the second
    // beat, where both meanings of "rest" are tried.
    is.setSegment(crAt(s, 1)->segment());
    ASSERT_FALSE(is.rest());
    view.cmd("rest");
    EXPECT_TRUE(is.rest());
    EXPECT_EQ(crAt(s, 1)->type(), ElementType::CHORD);
    // Rhythm mode left the input switched to rests. That is undone first, so the step-time command
    // starts from note input.
    is.setRest(false);
    is.setNoteEntryMethod(NoteEntryMethod::STEPTIME);
    view.cmd("rest");
    EXPECT_EQ(crAt(s, 1)->type(), ElementType::REST);

    // a realtime step at the last beat of the last measure appends one
    is.setNoteEntryMethod(NoteEntryMethod::REALTIME_MANUAL);
    is.setSegment(crAt(s, 3)->segment());
    ASSERT_EQ(s->firstMeasure(), s->lastMeasure());
    view.cmd("realtime-advance");
    // The measure may be appended after the command has returned, hence the wait. The input then
    // stands at 3/4 + 1/4 = 1/1, the start of the new measure.
    EXPECT_TRUE(QTest::qWaitFor([s]() { return s->firstMeasure() != s->lastMeasure(); }, 10000));
    EXPECT_EQ(is.tick(), Fraction(1, 1));
    view.changeState(VS::NORMAL);
}

TEST_F(ScoreViewNoteEntry, RepeatingTheSelectionAtTheEndOnlyCopies)
{
    MasterScore* s = readWritten("notes.cvcx", noteScoreXml(NoteScore()));
    ScoreView view;
    view.setScore(s);
    // Emptied first, so that the staff list found later can only come from this command.
    QApplication::clipboard()->clear();
    // The first call starts the range and the second extends it. Beats 3 and 4 reach the end of
    // the score, so no room is left behind them.
    s->select(crAt(s, 2), SelectType::RANGE, 0);
    s->select(crAt(s, 3), SelectType::RANGE, 0);
    ASSERT_TRUE(s->selection().isRange());
    const int measures = s->nmeasures();
    // The pitches are kept as numbers, because the notes themselves may be replaced by a paste.
    const std::vector<int> before = { noteAt(s, 0)->pitch(), noteAt(s, 1)->pitch() };
    view.cmd("repeat-sel");
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("application/cantovia/stafflist"));
    EXPECT_EQ(s->nmeasures(), measures);
    EXPECT_EQ(noteAt(s, 0)->pitch(), before[0]);
    EXPECT_EQ(noteAt(s, 1)->pitch(), before[1]);

    // inside the score the selection follows itself
    s->deselectAll();
    s->select(crAt(s, 0), SelectType::RANGE, 0);
    s->select(crAt(s, 1), SelectType::RANGE, 0);
    view.cmd("repeat-sel");
    // Beats 1 and 2 were copied over beats 3 and 4, so the old pitches of indexes 0 and 1 are
    // expected at 2 and 3.
    EXPECT_EQ(noteAt(s, 2)->pitch(), before[0]);
    EXPECT_EQ(noteAt(s, 3)->pitch(), before[1]);
}

TEST_F(ScoreViewNoteEntry, StartingWithNothingSelectedTakesAChordOnTheVisiblePage)
{
    PageScoreSpec spec;
    spec.measures = 4;
    // Two measures of 4/4 on the first page put the start of the second page at tick 2/1, the
    // value in the second row.
    spec.pageBreaksAfter = { 2 };
    MasterScore* s = readWritten("pages.cvcx", pageScoreXml(spec));
    ASSERT_EQ(s->npages(), 2);
    const struct {
        int page;
        Fraction tick;
    } cases[] = { { 0, Fraction(0, 1) }, { 1, Fraction(2, 1) } };
    for (const auto& c : cases) {
        ScoreView view;
        view.setScore(s);
        view.resize(600, 400);
        view.setLogicalZoom(ZoomIndex::ZOOM_50, 0.5, QPointF());
        const Page* page = s->pages().at(c.page);
        // The canvas matrix already contains the current offset. Taking it away gives the page's
        // corner in pixels as it would be at offset 0.
        const QPointF at = view.canvasMatrix().map(page->pos()) - QPointF(view.xoffset(), view.yoffset());
        // Brings that corner to pixel (5, 5): for a page corner at 700 the offset becomes -695,
        // and 700 - 695 = 5.
        view.setOffset(-at.x() + 5.0, -at.y() + 5.0);
        // The first row leaves its note selected, and with a selection note entry would not have
        // to look for a chord on the page in sight.
        s->deselectAll();
        view.changeState(VS::NOTE_ENTRY);
        const Element* e = s->selection().element();
        ASSERT_NE(e, nullptr) << c.page;
        ASSERT_EQ(e->type(), ElementType::NOTE);
        EXPECT_EQ(static_cast<const Note*>(e)->chord()->tick(), c.tick) << c.page;
        EXPECT_EQ(s->inputState().tick(), c.tick);
        view.changeState(VS::NORMAL);
    }
}

}  // namespace tst_scoreviewnoteentry
