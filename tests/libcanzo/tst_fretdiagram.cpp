// Fretboard diagrams: grid settings from the style, the grid geometry and
// the centre a chord symbol stands over.

#include <gtest/gtest.h>

#include <memory>

#include "fretdiagram.h"
#include "testelement.h"

namespace tst_fretdiagram {

using namespace Cv;
using namespace CvTest;

class FretDiagramTest : public ElementTestBase {};

TEST_F(FretDiagramTest, settingsFollowTheStyle)
{
    FretDiagram fd(score.get());
    EXPECT_EQ(fd.strings(), 6);
    EXPECT_EQ(fd.frets(), 5);   // the style's, not the field's initial 4
    EXPECT_TRUE(fd.showNut());
    EXPECT_EQ(fd.orientation(), 0);
    EXPECT_EQ(fd.userMag(), 1.0);
    EXPECT_EQ(fd.placement(), Placement::ABOVE);
    EXPECT_TRUE(fd.isMovable());
    for (Pid pid : { Pid::STRINGS, Pid::FRETS, Pid::SHOW_NUT, Pid::MAG, Pid::FRET_NUM_POS, Pid::ORIENTATION }) {
        EXPECT_EQ(fd.propertyFlags(pid), PropertyFlags::STYLED) << propertyName(pid);
        EXPECT_EQ(fd.getProperty(pid), fd.propertyDefault(pid)) << propertyName(pid);
    }
    EXPECT_EQ(fd.propertyDefault(Pid::FRET_OFFSET), QVariant(0));

    EXPECT_TRUE(fd.setProperty(Pid::FRETS, 3));
    EXPECT_TRUE(fd.setProperty(Pid::FRET_OFFSET, 4));
    std::unique_ptr<FretDiagram> copy(fd.clone());
    EXPECT_EQ(copy->frets(), 3);
    EXPECT_EQ(copy->fretOffset(), 4);
}

// With the default style (string spacing 0.7 sp, fret spacing 0.8 sp, dot
// size 1) a six-string diagram is 3.5 sp wide between its outer strings.
TEST_F(FretDiagramTest, gridGeometryAndCentre)
{
    const double sp = spatium();
    const struct {
        double mag;
        int orientation;
        QRectF box;        // in sp
        double centerX;    // in sp
    } cases[] = {
        // box: x = -marker / 2, y = -(fret + marker / 2), w = 5 strings + marker, h = 6 frets + marker
        { 1.0, 0, QRectF(-0.28, -1.08, 4.06, 5.36), 1.89 - 0.285 },
        // turned: the upright box with x and y, width and height exchanged
        { 1.0, 1, QRectF(-1.08, -0.28, 5.36, 4.06), 2.14 - 0.285 },
        // everything scales with the diagram's own magnification
        { 2.0, 0, QRectF(-0.56, -2.16, 8.12, 10.72), 3.78 - 0.57 },
    };
    for (const auto& c : cases) {
        FretDiagram fd(score.get());
        fd.setProperty(Pid::MAG, c.mag);
        fd.setProperty(Pid::ORIENTATION, c.orientation);
        fd.layout();
        EXPECT_NEAR(fd.stringSpacing(), 0.7 * c.mag * sp, 1e-9);
        EXPECT_NEAR(fd.fretSpacing(), 0.8 * c.mag * sp, 1e-9);
        EXPECT_NEAR(fd.stringLineWidth(), 0.08 * c.mag * sp, 1e-9);
        EXPECT_NEAR(fd.nutLineWidth(), 0.2 * c.mag * sp, 1e-9);
        EXPECT_NEAR(fd.markerBoxSize(), 0.56 * c.mag * sp, 1e-9);
        const QRectF& b = fd.bbox();
        EXPECT_NEAR(b.x(), c.box.x() * sp, 1e-9) << c.mag << " " << c.orientation;
        EXPECT_NEAR(b.y(), c.box.y() * sp, 1e-9) << c.mag << " " << c.orientation;
        EXPECT_NEAR(b.width(), c.box.width() * sp, 1e-9) << c.mag << " " << c.orientation;
        EXPECT_NEAR(b.height(), c.box.height() * sp, 1e-9) << c.mag << " " << c.orientation;
        EXPECT_NEAR(fd.centerX(), c.centerX * sp, 1e-9) << c.mag << " " << c.orientation;
        // without a segment parent the diagram stands at its origin
        EXPECT_EQ(fd.pos(), QPointF());
    }
}

TEST_F(FretDiagramTest, fretNumberWidensTheBoxOnItsSide)
{
    const double sp = spatium();
    FretDiagram plain(score.get());
    plain.layout();

    FretDiagram left(score.get());
    left.setProperty(Pid::FRET_OFFSET, 2);
    left.layout();
    // the number's room: 0.4 string spacings and the text's width
    const double room = left.bbox().width() - plain.bbox().width();
    EXPECT_GT(room, 0.28 * sp);
    EXPECT_NEAR(left.bbox().x(), plain.bbox().x() - room, 1e-9);
    // the right edge stays, and so does the centre
    EXPECT_NEAR(left.centerX(), plain.centerX(), 1e-9);
    // away from the nut the top line is a plain string line
    EXPECT_NEAR(left.nutLineWidth(), left.stringLineWidth(), 1e-9);

    FretDiagram right(score.get());
    right.setProperty(Pid::FRET_OFFSET, 2);
    right.setProperty(Pid::FRET_NUM_POS, 1);
    right.layout();
    EXPECT_NEAR(right.bbox().x(), plain.bbox().x(), 1e-9);
    EXPECT_NEAR(right.bbox().width(), plain.bbox().width() + room, 1e-9);
    EXPECT_NEAR(right.centerX(), plain.centerX() + room / 2, 1e-9);

    FretDiagram noNut(score.get());
    noNut.setProperty(Pid::SHOW_NUT, false);
    noNut.layout();
    EXPECT_NEAR(noNut.nutLineWidth(), 0.08 * sp, 1e-9);
}

}  // namespace tst_fretdiagram
