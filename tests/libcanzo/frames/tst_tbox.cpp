// The text frame: one text across the frame that the frame always owns,
// top-aligned, replaced by dropped or added plain texts.

#include <gtest/gtest.h>

#include "core/cvpaintdevice.h"
#include "libcanzo/roundtrip.h"
#include "text/stafftext.h"
#include "frames/tbox.h"
#include "libcanzo/testelement.h"
#include "text/text.h"
#include "undo/undo.h"

namespace tst_tbox {

using namespace Cv;

class TextFrame : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        frame.reset(new TBox(score.get()));
    }

    std::unique_ptr<TBox> frame;
};

TEST_F(TextFrame, newFrameHasAnEmptyFrameText)
{
    Text* t = frame->text();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tid(), Tid::FRAME);
    EXPECT_TRUE(t->layoutToParentWidth());
    EXPECT_EQ(t->parent(), frame.get());
    EXPECT_TRUE(t->empty());
    EXPECT_EQ(frame->boxHeight(), Spatium(1.0));

    // one line of the text's font high, plus the margins
    frame->setProperty(Pid::TOP_MARGIN, 2.0);
    frame->setProperty(Pid::BOTTOM_MARGIN, 3.0);
    frame->layout();
    // Even empty, the text keeps the frame one line high. The margins are in millimetres and add
    // up to 2 + 3 = 5; the font is measured on the paint device, as its metrics depend on the
    // resolution.
    const double ascent = QFontMetricsF(t->font(), Canzo::paintDevice()).ascent();
    EXPECT_DOUBLE_EQ(frame->height(), ascent + 5.0 * DPMM);
    EXPECT_EQ(t->ipos(), QPointF(0.0, 2.0 * DPMM));
}

TEST_F(TextFrame, textIsTopAligned)
{
    Text* t = frame->text();
    t->setXmlText("one\ntwo");
    // Layout takes the vertical part away again and leaves HCENTER, so the text starts at the
    // frame's top margin, here 0.
    t->setAlign(Align::HCENTER | Align::VCENTER);
    frame->setProperty(Pid::LEFT_MARGIN, 4.0);
    frame->layout();
    EXPECT_EQ(t->align(), Align::HCENTER);
    EXPECT_DOUBLE_EQ(t->bbox().top(), 0.0);
    EXPECT_EQ(t->ipos(), QPointF(4.0 * DPMM, 0.0));
    EXPECT_DOUBLE_EQ(frame->height(), t->height());
}

TEST_F(TextFrame, droppedPlainTextReplacesTheTextInOneStep)
{
    Text* t = frame->text();
    t->setXmlText("old");
    Text* dropped = new Text(score.get());
    dropped->setXmlText("new <b>text</b>");
    EditData ed;
    ed.dropElement = dropped;

    score->startCmd();
    // Returns the frame's own text, not the dropped one: only the markup is taken over, so
    // pointers to the text stay good.
    EXPECT_EQ(frame->drop(ed), t);
    score->endCmd();
    EXPECT_EQ(frame->text(), t);
    EXPECT_EQ(t->xmlText(), "new <b>text</b>");
    EXPECT_TRUE(frame->el().empty());
    ASSERT_EQ(score->undoStack()->count(), 1);
    // The text was set to old before startCmd, so a single undo leads back to it and no further.
    score->undoStack()->undo();
    EXPECT_EQ(t->xmlText(), "old");

    // other elements are the frame's ordinary business
    StaffText st(score.get());
    ed.dropElement = &st;
    // A staff text is not a plain text, so the frame's text is left alone and drop returns null.
    EXPECT_EQ(frame->drop(ed), nullptr);
    EXPECT_EQ(t->xmlText(), "old");
}

TEST_F(TextFrame, addedPlainTextGivesItsMarkupOnly)
{
    // On the stack, so the frame must not keep the pointer; its Title style does not come along
    // either.
    Text added(score.get(), Tid::TITLE);
    added.setXmlText("added");
    frame->add(&added);
    EXPECT_EQ(frame->text()->xmlText(), "added");
    EXPECT_EQ(frame->text()->tid(), Tid::FRAME);
    EXPECT_TRUE(frame->el().empty());
}

TEST_F(TextFrame, removingTheTextLeavesANewEmptyOne)
{
    Text* old = frame->text();
    old->setXmlText("gone");
    frame->remove(old);
    Text* t = frame->text();
    ASSERT_NE(t, old);
    EXPECT_TRUE(t->empty());
    EXPECT_EQ(t->tid(), Tid::FRAME);
    EXPECT_EQ(t->parent(), frame.get());
    EXPECT_TRUE(t->layoutToParentWidth());
    // After remove the caller owns the old text and has to delete it.
    delete old;
}

TEST_F(TextFrame, fileForm)
{
    CvTest::readElement(*frame, "<TBox><height>2</height><bottomMargin>1</bottomMargin></TBox>");
    EXPECT_EQ(frame->boxHeight(), Spatium(2.0));
    ASSERT_NE(frame->text(), nullptr);
    EXPECT_TRUE(frame->text()->empty());

    frame->text()->setXmlText("a\nb");
    const QString x = CvTest::writeElement(*frame);
    // The line end in the text is written as it is, without indentation, or reading it back would
    // change the text.
    EXPECT_EQ(x, "<TBox>\n"
                 "  <height>2</height>\n"
                 "  <bottomMargin>1</bottomMargin>\n"
                 "  <Text>\n"
                 "    <style>Frame</style>\n"
                 "    <text>a\nb</text>\n"
                 "    </Text>\n"
                 "  </TBox>\n");
    TBox copy(score.get());
    CvTest::readElement(copy, x);
    EXPECT_EQ(copy.text()->xmlText(), "a\nb");
    EXPECT_EQ(CvTest::writeElement(copy), x);

    std::unique_ptr<TBox> c(frame->clone());
    // A clone has a text of its own with itself as parent; sharing one would leave two frames
    // owning the same object.
    EXPECT_NE(c->text(), frame->text());
    EXPECT_EQ(c->text()->parent(), c.get());
    EXPECT_EQ(c->text()->xmlText(), "a\nb");
}

}  // namespace tst_tbox
