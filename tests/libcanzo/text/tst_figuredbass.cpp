// The figured bass element: figures from typed lines, the file form, the
// add command and its neighbours.

#include <gtest/gtest.h>

#include "edit/editdata.h"
#include "text/figuredbass.h"
#include "text/figuredbassitem.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/selectfixture.h"
#include "undo/undo.h"

namespace tst_figuredbass {

using namespace Cv;
using namespace CvTest;

// Drives figured bass elements through a score by the routes a user or a file takes: key events,
// XML, the add command, undo and redo. The helpers put an element into the score in its own
// command, feed it keys through the shared edit data, and flatten its items into strings that
// compare in one go. The undo tests depend on command boundaries, because one undoRedo call takes
// back one startCmd/endCmd pair.
class FiguredBassTest : public SelectFixture
{
protected:
    void SetUp() override
    {
        SelectFixture::SetUp();
        // The error code is static, so a value left by an earlier test would otherwise show up in
        // the checks of this one.
        Canzo::_error = 0;
    }
    void TearDown() override
    {
        // Cleared before the base fixture is torn down, since the edit data points at an element
        // of its score.
        ed.clearData();
        SelectFixture::TearDown();
    }

    // A figured bass in the first segment, added in its own step.
    FiguredBass* addFb(const Fraction& tick = Fraction(0, 1), int track = 0)
    {
        FiguredBass* fb = new FiguredBass(score.get());
        fb->setTrack(track);
        fb->setParent(score->tick2measure(tick)->getSegment(SegmentType::ChordRest, tick));
        // A quarter is only the starting length. Tests that need another call setTicks afterwards,
        // directly and outside any command, so that change is no undo step.
        fb->setTicks(Fraction(1, 4));
        score->startCmd();
        score->undoAddElement(fb);
        score->endCmd();
        return fb;
    }

    // Edits the figured bass as a user would: each character a key press,
    // "\n" as Return.
    void typeInto(FiguredBass* fb, const QString& text)
    {
        ed.element = fb;
        ed.startMove = QPointF(-1.0e6, -1.0e6);
        fb->startEdit(ed);
        for (const QChar c : text) {
            // Return travels as a key code with an empty string, any other character in ed.s with
            // an unknown key. "6\n4" thus gives three events: "6", Return, "4".
            ed.key = c == '\n' ? int(Qt::Key_Return) : int(Qt::Key_unknown);
            ed.modifiers = Qt::NoModifier;
            ed.s = c == '\n' ? QString() : QString(c);
            score->startCmd();
            fb->edit(ed);
            score->endCmd();
        }
        // The typed text becomes figures here, not during the key presses, so figures() is
        // meaningful only after this call.
        fb->endEdit(ed);
    }

    static QStringList figures(const FiguredBass* fb)
    {
        QStringList l;
        for (const FiguredBassItem* item : fb->items()) {
            // The order number is part of the string, so a gap in the numbering fails as well as a
            // wrong text: "6\n\n4" must give 0 and 1, not 0 and 2.
            l << QString("%1:%2").arg(item->ord()).arg(item->normalizedText());
        }
        return l;
    }

    EditData ed;
};

TEST_F(FiguredBassTest, typedLinesBecomeFigures)
{
    // One line that does not parse keeps the whole element as text. In the last case "6" would be
    // a valid figure by itself, yet no items are made, because "#6/" follows it.
    const struct {
        const char* typed;
        QStringList figures;
        const char* text;
    } cases[] = {
        { "6\n4", { "0:6", "1:4" }, "6\n4" },
        { "6\n\n4", { "0:6", "1:4" }, "6\n4" },   // empty lines dropped
        { "b6  ", { "0:b6" }, "b6" },             // normalized
        { "#6/", {}, "#6/" },                     // prefix and suffix: stays text
        { "6\n#6/", {}, "6\n#6/" },
    };
    for (const auto& c : cases) {
        FiguredBass* fb = addFb();
        typeInto(fb, QString::fromUtf8(c.typed));
        EXPECT_EQ(figures(fb), c.figures) << c.typed;
        EXPECT_EQ(fb->plainText(), QString::fromUtf8(c.text)) << c.typed;
        // Runs zero times for the cases that stay text. For the others each figure must point back
        // to the element that holds it.
        for (const FiguredBassItem* item : fb->items()) {
            EXPECT_EQ(item->parent(), fb);
        }
    }

    // editing again starts from the plain text
    FiguredBass* fb = addFb();
    typeInto(fb, "6\n4");
    ed.element = fb;
    fb->startEdit(ed);
    // While editing, the text is the sole source: the items are gone and the text has been rebuilt
    // from them. Ending the edit without a key press parses it into the same two figures.
    EXPECT_TRUE(fb->items().empty());
    EXPECT_EQ(fb->plainText(), "6\n4");
    fb->endEdit(ed);
    EXPECT_EQ(figures(fb), (QStringList { "0:6", "1:4" }));
}

TEST_F(FiguredBassTest, fileForm)
{
    FiguredBass fb(score.get());
    fb.setTicks(Fraction(1, 4));
    for (int d : { 6, 4 }) {
        // The order number is the item count before the append, so the 6 gets 0 and the 4 gets 1.
        // The figured bass takes over the pointer; nothing is deleted here.
        FiguredBassItem* item = new FiguredBassItem(score.get(), int(fb.items().size()));
        item->setDigit(d);
        fb.appendItem(item);
    }
    const QString xml = writeElement(fb);
    // The brackets are written even when all are 0. There is no onNote tag, since it still has its
    // default, and no text tag, since the figures carry the content.
    EXPECT_EQ(xml, "<FiguredBass>\n  <ticks>1/4</ticks>\n"
                   "  <FiguredBassItem>\n    <brackets b0=\"0\" b1=\"0\" b2=\"0\" b3=\"0\" b4=\"0\"/>\n"
                   "    <digit>6</digit>\n    </FiguredBassItem>\n"
                   "  <FiguredBassItem>\n    <brackets b0=\"0\" b1=\"0\" b2=\"0\" b3=\"0\" b4=\"0\"/>\n"
                   "    <digit>4</digit>\n    </FiguredBassItem>\n"
                   "  </FiguredBass>\n");

    FiguredBass back(score.get());
    readElement(back, xml);
    EXPECT_EQ(back.ticks(), Fraction(1, 4));
    EXPECT_TRUE(back.onNote());
    EXPECT_EQ(figures(&back), (QStringList { "0:6", "1:4" }));
    // The file held no text, so this line was rebuilt from the figures that were read.
    EXPECT_EQ(back.plainText(), "6\n4");
    EXPECT_EQ(writeElement(back), xml);

    // a copy owns copies of the figures
    std::unique_ptr<FiguredBass> copy(back.clone());
    ASSERT_EQ(copy->items().size(), 2u);
    // Different pointers are required: with shared items, both owners would delete the same
    // figures.
    EXPECT_NE(copy->items()[0], back.items()[0]);
    EXPECT_EQ(copy->items()[0]->parent(), copy.get());

    // without figures: the text and the text's properties
    FiguredBass plain(score.get());
    // Set away from the default true, because that is what makes the tag appear in the file.
    plain.setOnNote(false);
    plain.setXmlText("#6/");
    const QString plainXml = writeElement(plain);
    EXPECT_TRUE(plainXml.contains("<onNote>0</onNote>"));
    EXPECT_TRUE(plainXml.contains("<text>#6/</text>"));
    // No length was set on this element, and an unset length is not written.
    EXPECT_FALSE(plainXml.contains("<ticks>"));
    FiguredBass plainBack(score.get());
    readElement(plainBack, plainXml);
    EXPECT_FALSE(plainBack.onNote());
    EXPECT_TRUE(plainBack.items().empty());
    EXPECT_EQ(plainBack.plainText(), "#6/");
}

TEST_F(FiguredBassTest, addCommandFindsOrCreates)
{
    Chord* c0 = chord(q(0), 0);
    chord(q(1), 1);      // another voice of the staff
    Rest* r = rest(q(2), 0);
    Chord* c4 = chord(q(4), 0, { 60 }, TDuration::DurationType::V_WHOLE);

    // nothing suitable selected
    Canzo::_error = 0;
    EXPECT_EQ(score->addFiguredBass(), nullptr);
    // The code was reset to 0 just before, so the 7 comes from this call.
    EXPECT_EQ(Canzo::_error, 7);
    EXPECT_EQ(QString(Canzo::errorMessage()), "No note or figured bass selected:\nPlease select a note or figured bass and retry");
    Canzo::_error = 0;

    // a note: a new figured bass lasting to the next chord or rest of the staff
    score->startCmd();
    score->select(c0->notes()[0]);
    FiguredBass* fb = score->addFiguredBass();
    score->endCmd();
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->parent(), crSeg(q(0)));
    // The chord of voice 1 at the second quarter ends the span, although the selected note's own
    // voice has nothing there. The search covers the staff, not one track.
    EXPECT_EQ(fb->ticks(), Fraction(1, 4));
    EXPECT_TRUE(fb->onNote());
    EXPECT_EQ(sel().element(), fb);

    // the note of another voice at that segment finds the same one
    Chord* c2 = chord(q(0), 2);
    score->startCmd();
    score->select(c2->notes()[0]);
    // The lookup goes by segment and staff, so track 2 leads to the element made from track 0 and
    // no second annotation appears.
    EXPECT_EQ(score->addFiguredBass(), fb);
    score->endCmd();
    EXPECT_EQ(crSeg(q(0))->annotations().size(), 1u);

    // a rest: not on a note
    score->startCmd();
    score->select(r);
    FiguredBass* atRest = score->addFiguredBass();
    score->endCmd();
    ASSERT_NE(atRest, nullptr);
    EXPECT_FALSE(atRest->onNote());
    // From the rest at 2/4 to the whole note at 4/4, which is the next chord or rest of the staff.
    EXPECT_EQ(atRest->ticks(), Fraction(2, 4));

    // the last chord: to the end of the last measure
    score->startCmd();
    score->select(c4->notes()[0]);
    FiguredBass* last = score->addFiguredBass();
    score->endCmd();
    // Nothing follows the whole note, so the barline at 8/4 ends the span: 8/4 - 4/4 = 1/1.
    EXPECT_EQ(last->ticks(), Fraction(1, 1));

    // undo takes the new one away
    score->undoRedo(true, nullptr);
    EXPECT_TRUE(crSeg(q(4))->annotations().empty());
}

TEST_F(FiguredBassTest, extendingShortensThePreviousUndoably)
{
    quarters(0, 4);
    FiguredBass* first = addFb(q(0));
    // Set without a command, so 3/4 is the state that undo must bring back. The span now runs past
    // 2/4, where the next one will start.
    first->setTicks(Fraction(3, 4));
    bool isNew = false;
    score->startCmd();
    // Returns the element without adding it to the score; the caller does that. Both happen in one
    // command, so the shortening of the earlier one and the new element are undone together. The
    // earlier span 0 to 3/4 is cut at 2/4.
    FiguredBass* fb = FiguredBass::addFiguredBassToSegment(crSeg(q(2)), 0, Fraction(1, 4), &isNew);
    score->undoAddElement(fb);
    score->endCmd();
    EXPECT_TRUE(isNew);
    EXPECT_EQ(first->ticks(), Fraction(2, 4));
    score->undoRedo(true, nullptr);
    EXPECT_EQ(first->ticks(), Fraction(3, 4));
    // With false the same function redoes, and the shortening must come back too.
    score->undoRedo(false, nullptr);
    EXPECT_EQ(first->ticks(), Fraction(2, 4));
}

TEST_F(FiguredBassTest, nextFiguredBassOfTheSameTrack)
{
    chord(q(0), 0, { 48 }, TDuration::DurationType::V_HALF);
    chord(q(2), 0);
    FiguredBass* fb = addFb(q(0));
    // The length decides where the search looks. With 0 there is no later place to look at; with
    // 1/2 it looks at the third quarter, which has no figured bass yet.
    fb->setTicks(Fraction(0, 1));
    EXPECT_EQ(fb->nextFiguredBass(), nullptr);
    fb->setTicks(Fraction(1, 2));
    EXPECT_EQ(fb->nextFiguredBass(), nullptr);
    // Sits at the right segment but on track 1, so it must not be taken as the next one of track
    // 0.
    FiguredBass* otherVoice = addFb(q(2), 1);
    EXPECT_EQ(fb->nextFiguredBass(), nullptr);
    FiguredBass* next = addFb(q(2), 0);
    EXPECT_EQ(fb->nextFiguredBass(), next);
    (void)otherVoice;
}

}  // namespace tst_figuredbass
