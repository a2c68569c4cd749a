// Tremolo bars: the curve from the points, the magnification read from a
// file, and the points in the file.

#include <gtest/gtest.h>

#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "marks/tremolobar.h"

namespace tst_tremolobar {

using namespace Cv;
using namespace CvTest;

class TremoloBarTest : public ElementTestBase {};

TEST_F(TremoloBarTest, curveScaledByMagnification)
{
    const double sp = score->spatium();
    TremoloBar t(score.get());
    EXPECT_DOUBLE_EQ(t.lineWidth(), 0.12 * sp);
    t.layout();
    // Without points there is no curve, and the box shrinks to a square reaching one line width
    // from the origin each way.
    EXPECT_TRUE(t.polygon().isEmpty());
    EXPECT_EQ(t.bbox(), QRectF(-t.lineWidth(), -t.lineWidth(), 2 * t.lineWidth(), 2 * t.lineWidth()));

    t.setPoints({ PitchValue(0, 0), PitchValue(30, -100), PitchValue(60, 0) });
    for (double mag : { 1.0, 2.0 }) {
        t.setUserMag(mag);
        t.layout();
        const QPolygonF& p = t.polygon();
        ASSERT_EQ(p.size(), 3);
        EXPECT_DOUBLE_EQ(p[2].x() - p[0].x(), 60.0 * mag);
        // Magnification stretches time only. At 2.0 the 60 time units become 120 wide, while a
        // pitch of -100 still dips 2 spaces, downwards being positive y.
        EXPECT_DOUBLE_EQ(p[1].y() - p[0].y(), 2.0 * sp);
        EXPECT_DOUBLE_EQ(p[1].x(), 30.0 * mag);
        // The box is wider than the curve by one line width on each side.
        EXPECT_DOUBLE_EQ(t.bbox().width(), 60.0 * mag + 2 * t.lineWidth());
    }
    EXPECT_EQ(t.pos(), QPointF()) << "no parent, no lift";
}

TEST_F(TremoloBarTest, fileForm)
{
    struct Case {
        const char* mag;
        double value;
    };
    // Values read are held between 0.1 and 10: 50 becomes 10, 0 becomes 0.1, and 1.5 passes
    // unchanged.
    for (const Case& c : { Case { "50", 10.0 }, Case { "0", 0.1 }, Case { "1.5", 1.5 } }) {
        TremoloBar t(score.get());
        readElement(t, QString("<TremoloBar><mag>%1</mag></TremoloBar>").arg(c.mag));
        EXPECT_DOUBLE_EQ(t.userMag(), c.value) << c.mag;
    }

    TremoloBar t(score.get());
    // Only the middle point has vibrato, so its flag must survive the round trip for the point
    // lists to compare equal.
    t.setPoints({ PitchValue(0, 0), PitchValue(30, -100, true), PitchValue(60, 50) });
    t.setProperty(Pid::PLAY, false);
    const QString out = writeElement(t);
    EXPECT_TRUE(out.contains("<point time=\"30\" pitch=\"-100\" vibrato=\"1\"/>")) << out.toStdString();
    // The magnification was left at its default and is therefore not written.
    EXPECT_FALSE(out.contains("mag"));
    TremoloBar r(score.get());
    readElement(r, out);
    EXPECT_EQ(r.points(), t.points());
    EXPECT_FALSE(r.play());
}

}  // namespace tst_tremolobar
