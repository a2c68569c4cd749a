// Editing chord symbols in place and dropping on them.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "edit/editdata.h"
#include "marks/fretdiagram.h"
#include "libcanzo/harmonyfixture.h"
#include "instruments/instrument.h"
#include "libcanzo/messagelog.h"
#include "model/part.h"
#include "text/stafftext.h"
#include "undo/undo.h"

namespace tst_harmonyedit {

using namespace Cv;
using namespace CvTest;

// The helpers share one EditData, so the calls have an order: startEditing(), then key() or
// retype(), then endEdit() on the chord. Before another edit begins, clearData() drops what the
// last one left in it.
class HarmonyEditing : public HarmonyFixture
{
protected:
    void TearDown() override
    {
        // ed still refers to the edited chord, so it is emptied before the base fixture takes its
        // own state down.
        ed.clearData();
        HarmonyFixture::TearDown();
    }

    void startEditing(Harmony* h)
    {
        ed.element = h;
        // A start point this far out cannot fall inside the symbol's text.
        ed.startMove = QPointF(-1.0e6, -1.0e6);
        h->startEdit(ed);
    }

    // Sends one key press as a command of its own and returns whether edit() took the key. The
    // fields of ed are filled first because edit() reads the key, the modifiers and the text from
    // there.
    bool key(Harmony* h, int k, const QString& s = QString())
    {
        ed.key = k;
        ed.modifiers = Qt::NoModifier;
        ed.s = s;
        score->startCmd();
        const bool rv = h->edit(ed);
        score->endCmd();
        return rv;
    }

    // Selects the whole text and types over it, one key press a character.
    void retype(Harmony* h, const QString& text)
    {
        // Not sent through key(), which would clear the modifier that turns A into select all. The
        // first character typed afterwards replaces the selection.
        ed.key = Qt::Key_A;
        ed.modifiers = Qt::ControlModifier;
        ed.s.clear();
        score->startCmd();
        h->edit(ed);
        score->endCmd();
        for (int i = 0; i < text.size(); ++i) {
            QString c(text.at(i));
            // A character beyond the basic plane takes two QChars and must arrive in one press.
            // "B𝄫" has size 3 but gives two presses; the extra step of i keeps the low half from
            // being sent again.
            if (text.at(i).isHighSurrogate()) {
                c += text.at(++i);
            }
            key(h, Qt::Key_unknown, c);
        }
    }

    // Red pixels drawn in edit mode.
    int redPixels(Harmony* h)
    {
        QImage img(400, 200, QImage::Format_ARGB32);
        img.fill(Qt::white);
        {
            // The inner block ends the painter before the image is read.
            QPainter p(&img);
            // Moves the symbol's canvas position to (100, 100), so it lands inside the 400 by 200
            // image wherever the layout put it.
            p.translate(QPointF(100, 100) - h->canvasPos());
            h->drawEditMode(&p, ed);
        }
        int n = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // The comparison adds 0 or 1. White fails on green and blue, black fails on red,
                // and slightly blended reds still count.
                n += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        }
        return n;
    }

    EditData ed;
};

// Return is reported as handled but must not break the line: text and row count stay the same.
// While editing, the symbol has no rendered runs, only plain text; endEdit() reads that text as a
// chord again.
TEST_F(HarmonyEditing, returnIsTaken)
{
    Harmony* h = chord("C7", Fraction(0, 1));
    startEditing(h);
    EXPECT_EQ(h->plainText(), "C7");
    EXPECT_TRUE(h->textList().empty());
    EXPECT_TRUE(key(h, Qt::Key_Return));
    EXPECT_EQ(h->plainText(), "C7");
    EXPECT_EQ(h->rows(), 1);
    h->endEdit(ed);
    EXPECT_EQ(h->harmonyName(), "C7");
}

// H is no root in the standard spelling, so "Hx" cannot be read. The mark follows the text as it
// is typed, and ending the edit removes it even though the text is still no chord.
TEST_F(HarmonyEditing, textThatIsNoChordIsMarkedRed)
{
    Harmony* h = chord("C", Fraction(0, 1));
    startEditing(h);
    retype(h, "Hx");
    EXPECT_TRUE(h->isMisspelled());
    EXPECT_GT(redPixels(h), 0);
    retype(h, "C7");
    EXPECT_FALSE(h->isMisspelled());
    EXPECT_EQ(redPixels(h), 0);
    retype(h, "Hx");
    h->endEdit(ed);
    EXPECT_FALSE(h->isMisspelled());

    // Roman numerals are never marked
    Harmony* roman = chord("I", Fraction(1, 4));
    roman->setHarmonyType(HarmonyType::ROMAN);
    ed.clearData();
    startEditing(roman);
    retype(roman, "Hx");
    EXPECT_FALSE(roman->isMisspelled());
    roman->endEdit(ed);
}

TEST_F(HarmonyEditing, typedSignsAreReadAsTheGrammarsCharacters)
{
    // The roots confirm that the accidental was read: the sharp lifts C from 14 to 21, and the
    // double flat lowers B from 19 by twice 7 to 5.
    const struct {
        const char* typed;
        const char* read;   // as the grammar reads it
        int root;
    } cases[] = {
        { "CΔ7", "C^7", 14 },
        { "C♯7", "C#7", 21 },
        { "Bø7", "B07", 19 },
        { "B𝄫", "Bbb", 5 },
    };
    for (const auto& c : cases) {
        Harmony* h = chord("C", Fraction(0, 1));
        ed.clearData();
        startEditing(h);
        retype(h, QString::fromUtf8(c.typed));
        h->endEdit(ed);
        // Built from the plain spelling, so the test needs no fixed description ids.
        Harmony* expected = chord(c.read);
        EXPECT_EQ(h->rootTpc(), c.root) << c.typed;
        EXPECT_EQ(h->chordId(), expected->chordId()) << c.typed;
        EXPECT_EQ(h->extensionName(), expected->extensionName()) << c.typed;
        EXPECT_TRUE(score->playChord());
        // Taken off its segment before it is deleted, or the segment would keep a dangling
        // pointer; the next case also puts its chord at the same place.
        h->parent()->remove(h);
        delete h;
    }
}

TEST_F(HarmonyEditing, linkedCopiesAtTheOtherPitchAreTransposed)
{
    // The main score shows sounding pitch and the part score written pitch. The instrument sounds
    // a tone lower than written, so a chord must rise by a tone on its way to the copy.
    setStyle(Sid::concertPitch, true);
    Score partScore(score.get());
    partScore.style().set(Sid::concertPitch, false);
    Part* p = addPart(1, &partScore);
    p->instrument()->setTranspose(Interval(-1, -2));   // B flat: written a tone above sounding

    Harmony* h = chord("C", Fraction(0, 1));
    Harmony* copy = new Harmony(&partScore);
    copy->setTrack(0);
    // Matches the original before the edit: C sounding is D written.
    copy->setHarmony("D");
    copy->linkTo(h);

    startEditing(h);
    retype(h, "D");
    h->endEdit(ed);
    // D is 16, and a whole tone up is two fifths further, so the copy reads 18, which is E.
    EXPECT_EQ(h->rootTpc(), 16);
    EXPECT_EQ(copy->rootTpc(), 18);
    EXPECT_EQ(copy->harmonyName(), "E");

    // the same pitch setting: no transposition
    partScore.style().set(Sid::concertPitch, true);
    ed.clearData();
    startEditing(h);
    retype(h, "F");
    h->endEdit(ed);
    EXPECT_EQ(copy->rootTpc(), h->rootTpc());
    // The copy was never added to a segment, so the test owns it. It is unlinked and deleted while
    // both scores still exist.
    copy->unlink();
    delete copy;
}

TEST_F(HarmonyEditing, drops)
{
    Harmony* h = chord("C", Fraction(0, 1));
    Segment* seg = h->getParentSeg();
    FretDiagram* fd = new FretDiagram(score.get());
    ed.dropElement = fd;
    EXPECT_TRUE(h->acceptDrop(ed));
    // Counted around the command to show that the whole drop is a single undo step.
    const int steps = score->undoStack()->doneCount();
    score->startCmd();
    EXPECT_EQ(h->drop(ed), fd);
    score->endCmd();
    EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
    // The diagram becomes a child of the chord's segment, not of the chord, and takes over the
    // chord's track.
    EXPECT_EQ(fd->parent(), seg);
    EXPECT_EQ(fd->track(), h->track());
    EXPECT_EQ(seg->findAnnotation(ElementType::FRET_DIAGRAM, 0, 0), fd);
    // With true the call undoes, which must take the diagram off the segment again.
    score->undoRedo(true, nullptr);
    EXPECT_EQ(seg->findAnnotation(ElementType::FRET_DIAGRAM, 0, 0), nullptr);

    // symbols only into a text being edited; other elements are refused
    StaffText* text = new StaffText(score.get());
    ed.dropElement = text;
    EXPECT_FALSE(h->acceptDrop(ed));
    MessageLog log;
    EXPECT_EQ(h->drop(ed), nullptr);
    EXPECT_TRUE(log.list().join("").contains("Harmony: cannot drop <StaffText>"));
}

}  // namespace tst_harmonyedit
