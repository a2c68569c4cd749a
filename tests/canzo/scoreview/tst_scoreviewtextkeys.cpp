// Keys typed into lyrics, chord symbols and other texts of a laid-out
// score in the real window: where editing goes on, which lyrics, syllable
// joins and segments they leave, and how many undo steps that takes.

#include <gtest/gtest.h>

#include <QTest>

#include "text/harmony.h"
#include "text/lyrics.h"
#include "edit/selection.h"
#include "text/stafftext.h"
#include "text/tempotext.h"
#include "libcanzo/text/textbase.h"
#include "undo/undo.h"
#include "viewroad.h"

namespace tst_scoreviewtextkeys {

using namespace Cv;
using namespace CvTest;
using VS = ScoreView::ViewState;
using Syl = Lyrics::Syllabic;

class ScoreViewTextKeys : public ViewRoad
{
protected:
    // Clicks a key on the view and handles pending events, so that a test can check the outcome
    // right after the call.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
    {
        QTest::keyClick(view, k, mods);
        if (!text.isEmpty()) {
            QKeyEvent press(QEvent::KeyPress, k, mods, text);
            QApplication::sendEvent(view, &press);
        }
        QApplication::processEvents();
    }
    // Types a character that has no key of its own on the test keyboard.
    void typeChar(Qt::Key k, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        // Delivered straight to the view and handled before the call returns, so the focus plays
        // no part and the event may live on the stack.
        QApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(view, &release);
        QApplication::processEvents();
    }
    // Measures count from 1, beats and verses from 0, so 40, 3 is the fourth beat of measure 40.
    // Finds only lyrics placed below the staff, and gives null when the beat has no chord or rest
    // or the verse has no lyric. Pass s to look in a score that was read back.
    Lyrics* lyric(int m, int b, int verse = 0, Score* s = nullptr) const
    {
        ChordRest* c = cr(m, b, 0, s);
        return c ? c->lyrics(verse, Placement::BELOW) : nullptr;
    }
    // Returns void because the ASSERT macros need that. The lyric is selected before its edit
    // starts, as it would be by hand.
    void editLyric(Lyrics* l)
    {
        ASSERT_NE(l, nullptr);
        score->select(l, SelectType::SINGLE, 0);
        view->startEditMode(l);
        ASSERT_EQ(view->viewState(), VS::EDIT);
    }
    // Counts the lyrics of all verses in all tracks, so one added or removed anywhere in the score
    // shows. Elements of chord-rest segments are chords or rests, which is what the cast relies
    // on.
    int lyricCount() const
    {
        int n = 0;
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                for (int t = 0; t < score->ntracks(); ++t) {
                    if (s->element(t)) {
                        n += int(static_cast<ChordRest*>(s->element(t))->lyrics().size());
                    }
                }
            }
        }
        return n;
    }
    QString editedText() const
    {
        Element* e = view->getEditElement();
        // An empty string stands for no edited element, or one that is not a text, as well as for
        // an empty text.
        return e && e->isTextBase() ? static_cast<TextBase*>(e)->plainText() : QString();
    }
};

TEST_F(ScoreViewTextKeys, LyricKeysThatGoNowhere)
{
    LongScore spec;
    spec.lyrics = true;
    ASSERT_TRUE(open(spec));
    activate();
    // Taken before any key, to show that no case leaves a new lyric behind or removes one.
    const int count = lyricCount();
    const struct {
        const char* what;
        int m, b;
        Qt::Key key;
        bool editing;   // still editing the same lyric afterwards
    } cases[] = {
        { "Space on the last chord", 40, 3, Qt::Key_Space, true },
        { "Up on verse 0", 12, 1, Qt::Key_Up, true },
        { "Down on the highest verse", 12, 1, Qt::Key_Down, true },
        { "Minus on the last chord ends the edit", 40, 3, Qt::Key_Minus, false },
    };
    for (const auto& c : cases) {
        Lyrics* l = lyric(c.m, c.b);
        editLyric(l);
        if (c.key == Qt::Key_Space) {
            typeChar(c.key, " ");
        } else if (c.key == Qt::Key_Minus) {
            typeChar(c.key, "-");
        } else {
            key(c.key);
        }
        if (c.editing) {
            EXPECT_EQ(view->viewState(), VS::EDIT) << c.what;
            // Compares pointers: the same lyric must still be edited, not another with the same
            // words.
            EXPECT_EQ(view->getEditElement(), l) << c.what;
        } else {
            EXPECT_EQ(view->viewState(), VS::NORMAL) << c.what;
        }
        view->changeState(VS::NORMAL);
        EXPECT_EQ(lyricCount(), count) << c.what;
        // The lyrics start out named after their place, such as m40b3 for the last chord, so a
        // space or hyphen that got into the text would show here.
        EXPECT_EQ(lyric(c.m, c.b)->plainText(), QString("m%1b%2").arg(c.m).arg(c.b)) << c.what;
    }
}

TEST_F(ScoreViewTextKeys, ReturnEditsTheNextVerseOfTheSameChord)
{
    LongScore spec;
    spec.lyrics = true;
    ASSERT_TRUE(open(spec));
    activate();
    editLyric(lyric(7, 2));
    key(Qt::Key_Return);
    // Return made this lyric; the chord had only verse 0 before.
    Lyrics* second = lyric(7, 2, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(view->getEditElement(), second);
    // Without a character the new lyric would be empty, and ending the edit would remove it.
    typeChar(Qt::Key_A, "a");
    view->changeState(VS::NORMAL);

    // again from verse 0: the verse 1 lyric there is edited, not doubled
    editLyric(lyric(7, 2));
    key(Qt::Key_Return);
    // The pointer must be the one from the first round and the chord must still have two lyrics,
    // so Return found the verse instead of adding another.
    EXPECT_EQ(view->getEditElement(), second);
    EXPECT_EQ(cr(7, 2)->lyrics().size(), 2u);
    view->changeState(VS::NORMAL);

    // Up from verse 1 goes to verse 0, Down back to verse 1
    editLyric(second);
    key(Qt::Key_Up);
    EXPECT_EQ(view->getEditElement(), lyric(7, 2));
    key(Qt::Key_Down);
    EXPECT_EQ(view->getEditElement(), second);
    view->changeState(VS::NORMAL);

    // Written and read back, to show that the second verse also survives in the file.
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(cr(7, 2, 0, back)->lyrics().size(), 2u);
    EXPECT_EQ(lyric(7, 2, 1, back)->plainText(), "a");
}

TEST_F(ScoreViewTextKeys, UnderscoreAfterASyllableTakesTwoUndoSteps)
{
    // the same syllable typed and left with Space, then with Underscore:
    // Underscore marks the melisma in a step of its own before it moves on
    int steps[2] = { 0, 0 };
    // Pass 0 leaves the syllable with Space, pass 1 with Underscore; all else is the same, each on
    // a fresh score.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(open(LongScore(), QString("melisma%1.cvcx").arg(i)));
        activate();
        score->select(note(5, 1), SelectType::SINGLE, 0);
        // Starts from the selected note and opens a lyric there, as this score has none.
        view->cmd("lyrics");
        ASSERT_EQ(view->viewState(), VS::EDIT);
        typeChar(Qt::Key_L, "l");
        typeChar(Qt::Key_A, "a");
        if (i == 0) {
            typeChar(Qt::Key_Space, " ");
        } else {
            typeChar(Qt::Key_Underscore, "_");
        }
        ASSERT_NE(lyric(5, 2), nullptr);
        EXPECT_EQ(view->getEditElement(), lyric(5, 2));
        EXPECT_EQ(lyric(5, 1)->plainText(), "la");
        // Read while the next lyric is still being edited, so that ending that edit does not enter
        // the count.
        steps[i] = score->undoStack()->doneCount();
        view->changeState(VS::NORMAL);
        // The flag is on only while the tab of the changed score is closed, and off again for the
        // next pass.
        Cv::scriptTestMode = true;
        window->removeTab(0);
        Cv::scriptTestMode = false;
    }
    // Compared with the Space pass rather than a fixed number, so the steps taken by typing cancel
    // out.
    EXPECT_EQ(steps[1], steps[0] + 1);
}

// Plain Minus and Underscore leave the syllable; with Control they must be typed into it.
TEST_F(ScoreViewTextKeys, ControlKeysReachTheText)
{
    LongScore spec;
    spec.lyrics = true;
    ASSERT_TRUE(open(spec));
    activate();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString text;
    } cases[] = {
        { Qt::Key_Minus, Qt::ControlModifier, "-" },
        { Qt::Key_Underscore, Qt::ControlModifier, "_" },
    };
    for (const auto& c : cases) {
        Lyrics* l = lyric(9, 1);
        editLyric(l);
        TextCursor* cur = l->cursor(view->currentEditData());
        ASSERT_NE(cur, nullptr);
        // The cursor belongs to the running edit, so it is fetched after the edit starts. At the
        // end of the text, the typed character must come out last.
        cur->movePosition(QTextCursor::End);
        // Read anew in each pass, because both cases use the same lyric and the second finds the
        // hyphen typed by the first.
        const QString before = l->plainText();
        typeChar(c.key, c.text, c.mods);
        EXPECT_EQ(view->getEditElement(), l) << qPrintable(c.text);
        EXPECT_EQ(editedText(), before + c.text) << qPrintable(c.text);
        view->changeState(VS::NORMAL);
    }
}

TEST_F(ScoreViewTextKeys, SyllableJoinsByKey)
{
    const struct {
        const char* what;
        Qt::Key key;
        QString text;
        // The two neighbours before and after the key. A join between them changes the right side
        // of prev and the left side of next only. With Minus, an END gains a join on its right and
        // becomes MIDDLE, and a BEGIN gains one on its left and becomes MIDDLE. Space and
        // Underscore cut the join: MIDDLE, MIDDLE become END, BEGIN.
        Syl prevBefore, nextBefore, prevAfter, nextAfter;
    } cases[] = {
        { "Space joins nothing", Qt::Key_Space, " ", Syl::BEGIN, Syl::END, Syl::SINGLE, Syl::SINGLE },
        { "Space after a middle", Qt::Key_Space, " ", Syl::MIDDLE, Syl::MIDDLE, Syl::END, Syl::BEGIN },
        { "Minus joins", Qt::Key_Minus, "-", Syl::SINGLE, Syl::SINGLE, Syl::BEGIN, Syl::END },
        { "Minus after an end", Qt::Key_Minus, "-", Syl::END, Syl::BEGIN, Syl::MIDDLE, Syl::MIDDLE },
        { "Underscore extends", Qt::Key_Underscore, "_", Syl::BEGIN, Syl::MIDDLE, Syl::END, Syl::BEGIN },
        { "Underscore before an end", Qt::Key_Underscore, "_", Syl::MIDDLE, Syl::END, Syl::END, Syl::SINGLE },
        { "Right moves only", Qt::Key_Right, "", Syl::BEGIN, Syl::END, Syl::BEGIN, Syl::END },
    };
    LongScore spec;
    spec.lyrics = true;
    int n = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(open(spec, QString("syllables%1.cvcx").arg(n++)));
        activate();
        Lyrics* prev = lyric(6, 1);
        Lyrics* next = lyric(6, 2);
        // Set directly on the elements, outside any command, just to prepare the starting point.
        prev->setSyllabic(c.prevBefore);
        next->setSyllabic(c.nextBefore);
        editLyric(prev);
        if (c.text.isEmpty()) {
            // the caret at the end, so that Right leaves the text
            static_cast<TextBase*>(prev)->cursor(view->currentEditData())->movePosition(QTextCursor::End);
            key(c.key);
        } else {
            typeChar(c.key, c.text);
        }
        // All the keys in the table move on to the next lyric; they differ only in what they do to
        // the join.
        EXPECT_EQ(view->getEditElement(), next) << c.what;
        view->changeState(VS::NORMAL);
        // The joins are checked in the score read back, so they must also be written correctly.
        MasterScore* back = reopen(QString("syllables%1-back.cvcx").arg(n));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(int(lyric(6, 1, 0, back)->syllabic()), int(c.prevAfter)) << c.what;
        EXPECT_EQ(int(lyric(6, 2, 0, back)->syllabic()), int(c.nextAfter)) << c.what;
        Cv::scriptTestMode = true;
        window->removeTab(0);
        Cv::scriptTestMode = false;
    }
}

// Adds chord symbol helpers to the key tests; positions are compared in ticks, 480 to a quarter.
class ScoreViewChordBeats : public ScoreViewTextKeys
{
protected:
    // Edits the chord symbol of the first beat of measure m, moved on by
    // ticks when they are given.
    Harmony* editHarmony(int m, const Fraction& ticks = Fraction(0, 1))
    {
        Segment* s = measure(m)->first(SegmentType::ChordRest);
        Harmony* h = nullptr;
        for (Element* a : s->annotations()) {
            if (a->type() == ElementType::HARMONY) {
                h = static_cast<Harmony*>(a);
            }
        }
        // EXPECT with a plain return, because ASSERT cannot be used in a function that returns a
        // value. Callers check the result for null.
        EXPECT_NE(h, nullptr);
        if (!h) {
            return nullptr;
        }
        score->select(h, SelectType::SINGLE, 0);
        view->startEditMode(h);
        if (ticks > Fraction(0, 1)) {
            // type something, so that the chord symbol left is kept
            view->ticksTab(ticks);
        }
        // Asks the view again, since after a move the edited chord symbol is another one than h.
        // Null means that the edit ended or went to some other element.
        Element* e = view->getEditElement();
        return e && e->type() == ElementType::HARMONY ? static_cast<Harmony*>(e) : nullptr;
    }
    // Where the edited chord symbol lies, in ticks from the start of the score.
    int editedTick() const
    {
        Element* e = view->getEditElement();
        // The chord symbol's parent gives the position. -1 means that nothing is edited, and
        // cannot be mistaken for a tick of the score.
        return e && e->parent() ? e->parent()->tick().ticks() : -1;
    }
};

TEST_F(ScoreViewChordBeats, BeatsIn44)
{
    LongScore spec;
    spec.harmony = true;
    ASSERT_TRUE(open(spec));
    // Ticks in a 4/4 bar: four quarters of 480.
    const int bar = 1920;
    const struct {
        const char* what;
        int m;
        Fraction start;
        const char* command;
        // Measure 3 starts at 3840. From an eighth into it, at 4080, forward goes to the second
        // beat at 4320 and back to 3840, not a whole beat away at 3600. Back from the bar start
        // gives 3360, the last beat of measure 2. At the start of the score it stays at 0.
        int tick;
    } cases[] = {
        { "forward from an eighth", 3, Fraction(1, 8), "next-beat-TEXT", 2 * bar + 480 },
        { "back from an eighth", 3, Fraction(1, 8), "prev-beat-TEXT", 2 * bar },
        { "back from a bar start", 3, Fraction(0, 1), "prev-beat-TEXT", 2 * bar - 480 },
        { "back in the first measure", 1, Fraction(0, 1), "prev-beat-TEXT", 0 },
    };
    for (const auto& c : cases) {
        ASSERT_NE(editHarmony(c.m, c.start), nullptr) << c.what;
        // Makes sure the edit really starts at the intended place before the command is tried.
        ASSERT_EQ(editedTick(), (c.m - 1) * bar + c.start.ticks()) << c.what;
        view->cmd(c.command);
        EXPECT_EQ(view->viewState(), VS::EDIT) << c.what;
        EXPECT_EQ(editedTick(), c.tick) << c.what;
        view->changeState(VS::NORMAL);
    }
}

TEST_F(ScoreViewChordBeats, BeatLengthsOfCompoundAndSimpleMeters)
{
    const struct {
        int n, d;
        // Expected beat in ticks. In 6/8 and 12/8 three eighths of 240 make a beat of 720; 3/8
        // moves by a single eighth and 6/4 by a quarter.
        int beat;
    } cases[] = { { 6, 8, 720 }, { 6, 4, 480 }, { 3, 8, 240 }, { 12, 8, 720 } };
    int k = 0;
    for (const auto& c : cases) {
        LongScore spec;
        spec.harmony = true;
        spec.sigN = c.n;
        spec.sigD = c.d;
        ASSERT_TRUE(open(spec, QString("beats%1.cvcx").arg(k++)));
        // Read from the score, because the length of the four measures before it depends on the
        // meter.
        const int start = measure(5)->tick().ticks();
        ASSERT_NE(editHarmony(5), nullptr);
        view->cmd("next-beat-TEXT");
        EXPECT_EQ(editedTick(), start + c.beat) << c.n << "/" << c.d;
        view->changeState(VS::NORMAL);
    }
}

TEST_F(ScoreViewChordBeats, SpaceStopsAtANoteBeforeTheBeat)
{
    LongScore spec;
    spec.harmony = true;
    spec.sigN = 6;
    spec.sigD = 8;
    ASSERT_TRUE(open(spec));
    activate();
    const int start = measure(4)->tick().ticks();
    // Space stops at the next eighth, which holds a note
    ASSERT_NE(editHarmony(4), nullptr);
    typeChar(Qt::Key_Space, " ");
    // One eighth on, although the 6/8 beat is three eighths long.
    EXPECT_EQ(editedTick(), start + 240);
    view->changeState(VS::NORMAL);
    // the command goes on to the beat
    ASSERT_NE(editHarmony(4), nullptr);
    // Starts from the measure's first beat again, so both ways of moving on are measured from the
    // same place.
    view->cmd("next-beat-TEXT");
    EXPECT_EQ(editedTick(), start + 720);
    view->changeState(VS::NORMAL);
}

TEST_F(ScoreViewTextKeys, TabFromStaffAndTempoTexts)
{
    ASSERT_TRUE(open(LongScore()));
    // a staff text on beats 1 and 2 of measure 8
    for (int b : { 1, 2 }) {
        score->select(note(8, b), SelectType::SINGLE, 0);
        view->cmd("staff-text");
        ASSERT_EQ(view->viewState(), VS::EDIT);
        // Gives each staff text some content, so that it is still there after its edit ends.
        typeChar(Qt::Key_X, "x");
        view->changeState(VS::NORMAL);
    }
    // Finds the staff text at a beat of measure 8, or null when it has none.
    auto staffTextAt = [this](int b) -> Element* {
        for (Element* a : cr(8, b)->segment()->annotations()) {
            if (a->type() == ElementType::STAFF_TEXT) {
                return a;
            }
        }
        return nullptr;
    };
    Element* first = staffTextAt(1);
    Element* second = staffTextAt(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    score->select(first, SelectType::SINGLE, 0);
    view->startEditMode(first);
    // The argument false moves forward, here from beat 1 to beat 2.
    view->textTab(false);
    EXPECT_EQ(view->viewState(), VS::EDIT);
    EXPECT_EQ(view->getEditElement(), second) << "the next note's staff text is edited";
    view->changeState(VS::NORMAL);
    // on to a note without one: a new staff text there
    score->select(second, SelectType::SINGLE, 0);
    view->startEditMode(second);
    view->textTab(false);
    EXPECT_EQ(view->viewState(), VS::EDIT);
    ASSERT_NE(view->getEditElement(), nullptr);
    EXPECT_EQ(view->getEditElement()->type(), ElementType::STAFF_TEXT);
    // The text must hang on the segment of beat 3, the note after the one left.
    EXPECT_EQ(view->getEditElement()->parent(), cr(8, 3)->segment());
    view->changeState(VS::NORMAL);

    // a tempo text adds nothing at the next note and leaves the view normal
    auto tempo = new TempoText(score);
    tempo->setXmlText("q = 80");
    tempo->setTrack(0);
    // Track and parent are set before the element is added, since they say where in the score it
    // goes.
    tempo->setParent(cr(12, 0)->segment());
    // The addition is done as a command, so it is complete before the snapshot below is taken.
    score->startCmd();
    score->undoAddElement(tempo);
    score->endCmd();
    // Taken with the tempo text already in the score, so the comparison at the end shows only what
    // textTab changed.
    const QByteArray before = writtenScore(score);
    score->select(tempo, SelectType::SINGLE, 0);
    view->startEditMode(tempo);
    ASSERT_EQ(view->viewState(), VS::EDIT);
    view->textTab(false);
    // Unlike the staff text, the tempo text ends its edit instead of going on to the next note.
    EXPECT_EQ(view->viewState(), VS::NORMAL);
    EXPECT_EQ(writtenScore(score), before);
}

}  // namespace tst_scoreviewtextkeys
