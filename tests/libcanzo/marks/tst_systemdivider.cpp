// System dividers: the side's offset and glyph from the style, a moved
// divider becoming a user element, and its file form.

#include <gtest/gtest.h>

#include "edit/editdata.h"
#include "libcanzo/inkcount.h"
#include "libcanzo/roundtrip.h"
#include "model/score.h"
#include "marks/systemdivider.h"
#include "libcanzo/testelement.h"

namespace tst_systemdivider {

using namespace Cv;

// Adds nothing to the base fixture, whose score supplies the style that the dividers read.
class SystemDividerTest : public CvTest::ElementTestBase
{
};

TEST_F(SystemDividerTest, SideTakesItsOffsetAndGlyphFromTheStyle)
{
    // The four offsets all differ, so a swapped side or axis would show up. They are set before
    // the divider type, because choosing the type is what reads them.
    score->style().set(Sid::dividerLeftX, 1.5);
    score->style().set(Sid::dividerLeftY, -2.0);
    score->style().set(Sid::dividerRightX, 3.0);
    score->style().set(Sid::dividerRightY, 4.0);
    score->style().set(Sid::dividerRightSym, QString("systemDividerLong"));
    SystemDivider d(score.get());
    EXPECT_TRUE(d.flag(ElementFlag::SYSTEM));
    EXPECT_TRUE(d.flag(ElementFlag::NOT_SELECTABLE));
    EXPECT_EQ(d.segment(), nullptr);

    d.setDividerType(SystemDivider::Type::LEFT);
    // The offset is already in place before layout, while the glyph is checked only after it.
    EXPECT_EQ(d.offset(), QPointF(1.5, -2.0));
    d.layout();
    EXPECT_EQ(d.sym(), SymId::systemDivider);
    EXPECT_GT(CvTest::inkedPixels(d), 0);

    d.setDividerType(SystemDivider::Type::RIGHT);
    EXPECT_EQ(d.offset(), QPointF(3.0, 4.0));
    d.layout();
    EXPECT_EQ(d.sym(), SymId::systemDividerLong);

    // a name that matches no glyph draws nothing
    score->style().set(Sid::dividerRightSym, QString("noSuchGlyph"));
    // The type is not set again: layout alone must look the glyph name up anew and drop the
    // earlier one.
    d.layout();
    EXPECT_EQ(d.sym(), SymId::noSym);
    EXPECT_EQ(CvTest::inkedPixels(d), 0);
}

// A divider the user moved is no longer generated, so it is saved with its offset.
TEST_F(SystemDividerTest, MovedDividerIsSavedAndReadBack)
{
    SystemDivider d(score.get());
    // Starts out as a generated divider, so that the drag has a flag to clear.
    d.setGenerated(true);
    d.setDividerType(SystemDivider::Type::RIGHT);
    d.layout();
    EditData ed;
    d.startDrag(ed);
    ed.delta = QPointF(10.0, 20.0);
    d.drag(ed);
    EXPECT_FALSE(d.generated());
    EXPECT_TRUE(d.isUserModified());
    const QPointF moved = d.offset();

    const QString doc = CvTest::writeElement(d);
    EXPECT_TRUE(doc.startsWith("<SystemDivider type=\"right\">")) << doc.toStdString();
    EXPECT_FALSE(doc.contains("<name>")) << doc.toStdString();

    SystemDivider back(score.get());
    CvTest::readElement(back, doc);
    EXPECT_EQ(back.dividerType(), SystemDivider::Type::RIGHT);
    // The offset passes through text, so it is compared with a small tolerance.
    EXPECT_NEAR(back.offset().x(), moved.x(), 1e-4);
    EXPECT_NEAR(back.offset().y(), moved.y(), 1e-4);
    // No layout is run on this divider, so reading alone must have set the glyph.
    EXPECT_EQ(back.sym(), SymId::systemDivider);

    SystemDivider left(score.get());
    // The side is an attribute, so an element without children is enough to set it.
    CvTest::readElement(left, "<SystemDivider type=\"left\"/>");
    EXPECT_EQ(left.dividerType(), SystemDivider::Type::LEFT);
}

}  // namespace tst_systemdivider
