// Tempo texts: the tempo kept within its bounds, read from the text when it
// follows the text (metronome marks and relative marks), written into the
// tempo map, and the file form.

#include <gtest/gtest.h>

#include "model/measure.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/scorefixture.h"
#include "model/segment.h"
#include "text/tempotext.h"
#include "text/textedit.h"
#include "undo/undo.h"

namespace tst_tempotext {

using namespace Cv;

// Markup as it stands in a text's xmlText. In the plain text each symbol is a single character
// instead, which is why other tests look for QChar(0xECA5).
const QString quarter = "<sym>metNoteQuarterUp</sym>";
const QString dot = "<sym>metAugmentationDot</sym>";
const QString eighth = "<sym>metNote8thUp</sym>";

// Provides two measures and places tempo texts in them, so that a tempo can be checked both in the
// element and in the score's tempo map.
class TempoTexts : public CvTest::ScoreFixture
{
protected:
    // Loops in the tests call this again to start each case anew.
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
        appendMeasure();
        appendMeasure();
    }

    // A tempo text at tick with the markup xml that follows its text.
    TempoText* add(const Fraction& tick, const QString& xml)
    {
        TempoText* t = new TempoText(score.get());
        t->setTrack(0);
        t->setXmlText(xml);
        // Sets the flag without reading the text; the tempo stays at its default until updateTempo
        // runs.
        t->setFollowText(true);
        // The segment is created if the measure has none at this tick. The tests keep using the
        // pointer but do not delete the text.
        score->tick2measure(tick)->getSegment(SegmentType::ChordRest, tick)->add(t);
        return t;
    }
};

TEST_F(TempoTexts, tempoStaysWithinFiveAndNineHundredNinetyNinePerMinute)
{
    TempoText t(score.get());
    // Tempo is counted in quarters per second, so 2.0 is 120 per minute. The bounds are 5 / 60 =
    // 1/12 and 999 / 60 = 16.65.
    EXPECT_DOUBLE_EQ(t.tempo(), 2.0);
    t.setTempo(0.0);
    EXPECT_DOUBLE_EQ(t.tempo(), 1.0 / 12.0);
    t.setTempo(20.0);
    EXPECT_DOUBLE_EQ(t.tempo(), 16.65);
    // Setting the property goes through the same bounds and reports success although the value was
    // changed.
    EXPECT_TRUE(t.setProperty(Pid::TEMPO, -3.0));
    EXPECT_DOUBLE_EQ(t.tempo(), 1.0 / 12.0);
}

TEST_F(TempoTexts, metronomeMarksSetTheTempo)
{
    // The number is scaled by the length of the note: a dotted quarter at 60 gives 1.5 * 60 / 60 =
    // 1.5, an eighth at 90 gives 0.5 * 90 / 60 = 0.75. A decimal comma counts like a point, and
    // words around the mark are ignored. Without a mark the tempo stays at 2.0.
    const struct {
        QString xml;
        double tempo;
    } cases[] = {
        { quarter + "=120", 2.0 },
        { quarter + " = 120", 2.0 },
        { quarter + " = 120,5", 120.5 / 60.0 },
        { quarter + " = 72.5", 72.5 / 60.0 },
        { quarter + " " + dot + " = 60", 1.5 },
        { "Allegro (" + eighth + " = 90)", 0.75 },
        { "Allegro", 2.0 },
    };
    for (const auto& c : cases) {
        SetUp();
        TempoText* t = add(Fraction(1, 4), c.xml);
        t->updateTempo();
        EXPECT_DOUBLE_EQ(t->tempo(), c.tempo) << c.xml.toStdString();
        EXPECT_DOUBLE_EQ(score->tempo(Fraction(1, 4)), c.tempo) << c.xml.toStdString();
        EXPECT_FALSE(t->isRelative());
    }
}

TEST_F(TempoTexts, relativeMarkFollowsTheTempoBeforeIt)
{
    TempoText* a = add(Fraction(0, 1), quarter + " = 120");
    // Comes before the second text is evaluated, because a relative mark takes its result from the
    // tempo in force before it.
    a->updateTempo();
    TempoText* b = add(Fraction(1, 1), quarter + " " + dot + " = " + quarter);
    b->updateTempo();
    EXPECT_TRUE(b->isRelative());
    // The left note lasts 1.5 quarters and the right one 1, so the factor is 1 / 1.5 and 120 per
    // minute becomes 80.
    EXPECT_DOUBLE_EQ(b->relative(), 1.0 / 1.5);
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(1, 1)), 2.0 / 1.5);

    a->setXmlText(quarter + " = 90");
    // Updating the first text carries over to the relative one without a call on b: 90 per minute
    // is 1.5, and 1.5 / 1.5 = 1.0.
    a->updateTempo();
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(0, 1)), 1.5);
    EXPECT_DOUBLE_EQ(b->tempo(), 1.0);
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(1, 1)), 1.0);
}

TEST_F(TempoTexts, noteSymbolsOfDurations)
{
    EXPECT_EQ(TempoText::duration2tempoTextString(TDuration(TDuration::DurationType::V_QUARTER)), quarter);
    TDuration dotted(TDuration::DurationType::V_QUARTER);
    dotted.setDots(1);
    EXPECT_EQ(TempoText::duration2tempoTextString(dotted), quarter + " " + dot);
    EXPECT_EQ(TempoText::duration2tempoTextString(TDuration(TDuration::DurationType::V_BREVE)),
              "<sym>metNoteDoubleWholeSquare</sym>");
    TDuration wholeDD(TDuration::DurationType::V_WHOLE);
    wholeDD.setDots(2);
    // A duration without a matching entry gives an empty string, not the nearest symbol.
    EXPECT_EQ(TempoText::duration2tempoTextString(wholeDD), "");

    int len = 0;
    TDuration d;
    // Works on plain text. The mark starts after the six characters of "Lento ", and its length of
    // 3 covers the note, the space and the dot.
    EXPECT_EQ(TempoText::findTempoDuration(QString("Lento ") + QChar(0xECA5) + " " + QChar(0xECB7) + " = 40", len, d), 6);
    EXPECT_EQ(len, 3);
    EXPECT_EQ(d.type(), TDuration::DurationType::V_QUARTER);
    EXPECT_EQ(d.dots(), 1);
    EXPECT_EQ(TempoText::findTempoDuration("Lento", len, d), -1);
    // A failed search also resets the duration, so the quarter found before does not linger.
    EXPECT_FALSE(d.isValid());
    EXPECT_EQ(TempoText::duration2userName(dotted), "Dotted Quarter");
}

TEST_F(TempoTexts, fileForm)
{
    TempoText* t = add(Fraction(0, 1), quarter + " = 80");
    t->setTempo(80.0 / 60.0);
    const QString out = CvTest::writeElement(*t);
    // Seventeen significant digits are enough to get the same double back.
    const int tempo = out.indexOf("<tempo>1.3333333333333333</tempo>");
    const int follow = out.indexOf("<followText>1</followText>");
    const int text = out.indexOf("<text>");
    // indexOf gives -1 for a missing tag, so this check comes before the comparisons of order.
    EXPECT_GE(tempo, 0) << out.toStdString();
    EXPECT_GT(follow, tempo);
    EXPECT_GT(text, follow);

    TempoText r(score.get());
    CvTest::readElement(r, out);
    EXPECT_DOUBLE_EQ(r.tempo(), 80.0 / 60.0);
    EXPECT_TRUE(r.followText());
    EXPECT_EQ(r.xmlText(), quarter + " = 80");
    EXPECT_TRUE(r.visible());

    // without a text the mark shows its tempo, invisibly
    TempoText bare(score.get());
    CvTest::readElement(bare, "<Tempo><tempo>2</tempo></Tempo>");
    // The text is made up from the tempo while reading: 2 * 60 = 120 quarters per minute.
    EXPECT_EQ(bare.xmlText(), quarter + " = 120");
    EXPECT_FALSE(bare.visible());
    EXPECT_FALSE(bare.followText());
}

// With follow text the tempo is read when the edit ends and joins its step.
TEST_F(TempoTexts, editingTheTextChangesTheTempoWhenFollowing)
{
    for (bool follow : { true, false }) {
        SetUp();
        TempoText* t = add(Fraction(0, 1), quarter + " = 120");
        t->setFollowText(follow);
        score->startCmd();
        score->endCmd();
        EditData ed;
        ed.element = t;
        t->startEdit(ed);
        // With the cursor at the end the two backspaces take "0" and "2" from 120, and the 9 turns
        // the remaining 1 into 19.
        t->cursor(ed)->movePosition(QTextCursor::End);
        // Each key is a command of its own, so typing leaves three undo steps.
        auto press = [&](int key, const QString& s) {
            ed.key = key;
            ed.s = s;
            ed.modifiers = Qt::NoModifier;
            score->startCmd();
            t->edit(ed);
            score->endCmd();
        };
        press(Qt::Key_Backspace, QString());
        press(Qt::Key_Backspace, QString());
        press(Qt::Key_9, "9");
        // Counted before the edit ends, when the three steps are still separate. Ending it merges
        // them into one, hence two fewer.
        const int done = score->undoStack()->doneCount();
        t->endEdit(ed);
        ed.clearData();

        EXPECT_EQ(t->plainText(), QChar(0xECA5) + QString(" = 19"));
        // 19 per minute lies above the lower bound of 5, so the value is not clamped.
        EXPECT_DOUBLE_EQ(score->tempo(Fraction(0, 1)), follow ? 19.0 / 60.0 : 2.0) << follow;
        // text and tempo are one step
        EXPECT_EQ(score->undoStack()->doneCount(), done - 2);
        // A single undo brings back both the whole text and the old tempo.
        score->undoRedo(true, nullptr);
        EXPECT_EQ(t->plainText(), QChar(0xECA5) + QString(" = 120"));
        EXPECT_DOUBLE_EQ(t->tempo(), 2.0);
    }
}

TEST_F(TempoTexts, switchingFollowTextOnReadsTheText)
{
    TempoText* t = add(Fraction(0, 1), quarter + " = 60");
    // add() has switched following on, so it is turned off first to make the next call a real
    // change. That call reads the text itself; updateTempo is not needed.
    t->setFollowText(false);
    t->undoSetFollowText(true);
    EXPECT_DOUBLE_EQ(t->tempo(), 1.0);
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(0, 1)), 1.0);
}

TEST_F(TempoTexts, screenReaderText)
{
    TempoText* t = add(Fraction(0, 1), quarter + " = 120");
    // Note symbols are spoken as duration names, since the symbol characters mean nothing when
    // read aloud.
    EXPECT_EQ(t->accessibleInfo(), "Tempo: Quarter note = 120");
    t->setXmlText(quarter + " " + dot + " = " + eighth);
    EXPECT_EQ(t->accessibleInfo(), "Tempo: Dotted Quarter note = Eighth note");
}

}  // namespace tst_tempotext
