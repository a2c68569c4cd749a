// Text lines' segments: where the line and its hooks run, the dash pattern
// fitted to a piece, drawing an invisible line, and values a file may bring.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "libcanzo/linefixture.h"
#include "model/measure.h"
#include "libcanzo/roundtrip.h"
#include "spanners/textline.h"

namespace tst_textlinebase {

using namespace Cv;
using namespace CvTest;

class TextLineBaseTest : public LineFixture
{
protected:
    void SetUp() override
    {
        LineFixture::SetUp();
        m = build(2);
        system({ m[0], m[1] }, 0.0);
    }

    // A text line without texts over the first three beats, laid out; read
    // from doc first when given.
    TextLine* line(const QString& doc = QString())
    {
        TextLine* l = new TextLine(score.get());
        if (!doc.isEmpty()) {
            readElement(*l, doc);
        }
        l->setTrack(0);
        l->setTick(Fraction(0, 1));
        l->setTick2(Fraction(3, 4));
        score->addElement(l);
        l->layout();
        return l;
    }

    static TextLineBaseSegment* seg(const TextLineBase* l)
    {
        return static_cast<TextLineBaseSegment*>(l->frontSegment());
    }

    // The segment drawn on a white image, its start at (20, 100).
    static QImage drawn(const TextLineBaseSegment* s)
    {
        QImage img(int(s->pos2().x()) + 40, 200, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.translate(20.0, 100.0);
        s->draw(&p);
        p.end();
        return img;
    }

    static int countPixels(const QImage& img, const QColor& c)
    {
        int n = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                n += img.pixelColor(x, y) == c;
            }
        }
        return n;
    }

    static int countNonWhite(const QImage& img) { return img.width() * img.height() - countPixels(img, Qt::white); }

    std::vector<Measure*> m;
};

// The points of the main line and the end hook by hook type: a 45° hook
// pulls the line's end in by 0.4 times its height and runs back out to the
// unmoved end; a centred hook ends with a bar across the line.
TEST_F(TextLineBaseTest, EndHooksByType)
{
    struct Case {
        HookType type;
        int npoints;
        double lineEndPulledBy;        // in spaces
        std::vector<double> hookYs;    // the points after the line's end, in spaces
    };
    const Case cases[] = {
        { HookType::NONE, 1, 0.0, {} },
        { HookType::HOOK_90, 2, 0.0, { 1.5 } },
        { HookType::HOOK_45, 2, 0.6, { 1.5 } },
        { HookType::HOOK_90_CENTERED, 3, 0.0, { 1.5, -1.5 } },
    };
    TextLine* l = line();
    const double end = seg(l)->pos2().x();
    ASSERT_GT(end, 5 * sp);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        l->setEndHookType(c.type);
        l->setEndHookHeight(Spatium(1.5));
        seg(l)->layout();
        const TextLineBaseSegment* s = seg(l);
        ASSERT_EQ(s->npoints(), c.npoints);
        EXPECT_EQ(s->point(0), QPointF(0.0, 0.0));
        EXPECT_NEAR(s->point(1).x(), end - c.lineEndPulledBy * sp, 1e-9);
        EXPECT_NEAR(s->lineLength(), end - c.lineEndPulledBy * sp, 1e-9);
        for (size_t i = 0; i < c.hookYs.size(); ++i) {
            EXPECT_NEAR(s->point(int(i) + 2).x(), end, 1e-9) << "the hook stands at the unmoved end";
            EXPECT_NEAR(s->point(int(i) + 2).y(), c.hookYs[i] * sp, 1e-9);
        }
        // the box reaches down to the hook
        EXPECT_NEAR(s->bbox().bottom(), c.hookYs.empty() ? l->lineWidth() : 1.5 * sp, 1e-9);
    }
}

// Every fitted piece starts and ends with a dash: n periods fit the piece,
// at least one, and the gaps share what is left. Lengths that would give a
// zero period or a gap of zero or less are kept small but positive.
TEST_F(TextLineBaseTest, CustomDashFittedToThePiece)
{
    struct Case {
        double len, dash, gap;
        double fittedDash, fittedGap;
    };
    const Case cases[] = {
        { 5.0, 1.0, 5.0, 1.0, 3.0 },      // shorter than one period: one gap of L - 2d
        { 20.0, 2.0, 3.0, 2.0, 2.5 },     // four periods: (20 - 5 * 2) / 4
        { 23.0, 2.0, 3.0, 2.0, 3.25 },    // the rest is shared among the gaps
        { 0.0, 0.0, 0.0, 0.01, 0.01 },    // no dash, no gap: no division by zero
        { 1.0, 1.0, 1.0, 1.0, 0.01 },     // two dashes longer than the piece
        { 10.0, 2.0, -2.0, 2.0, 0.01 },   // a negative gap from a file
    };
    for (const Case& c : cases) {
        const QVector<qreal> p = TextLineBaseSegment::fittedDashPattern(c.len, c.dash, c.gap);
        ASSERT_EQ(p.size(), 2);
        EXPECT_DOUBLE_EQ(p[0], c.fittedDash) << c.len << " " << c.dash << " " << c.gap;
        EXPECT_DOUBLE_EQ(p[1], c.fittedGap) << c.len << " " << c.dash << " " << c.gap;
    }

    // a custom dash line with zero lengths from a file is still drawn
    TextLine* l = line("<TextLine><lineStyle>6</lineStyle><dashLineLength>0</dashLineLength>"
                       "<dashGapLength>0</dashGapLength><endHookType>1</endHookType></TextLine>");
    ASSERT_EQ(l->lineStyle(), Qt::CustomDashLine);
    ASSERT_GT(seg(l)->npoints(), 0);
    EXPECT_GT(countNonWhite(drawn(seg(l))), 0);
}

// A line marked invisible shows in the invisible colour on screen when the
// score shows invisible elements; printing leaves it out, and its shape
// then holds no line.
TEST_F(TextLineBaseTest, InvisibleLineOnScreenAndInPrint)
{
    TextLine* l = line();
    l->setLineWidth(0.3 * sp);
    l->setLineVisible(false);
    score->setShowInvisible(true);
    seg(l)->layout();
    ASSERT_EQ(seg(l)->npoints(), 1);
    const QImage screen = drawn(seg(l));
    EXPECT_GT(countPixels(screen, QColor(Qt::gray)), 0);
    EXPECT_EQ(countPixels(screen, QColor(Qt::black)), 0);

    score->setPrinting(true);
    seg(l)->layout();
    EXPECT_EQ(seg(l)->npoints(), 0);
    EXPECT_TRUE(seg(l)->shape().empty());
    EXPECT_EQ(countNonWhite(drawn(seg(l))), 0);
    score->setPrinting(false);

    // shown again: in the line's own colour
    l->setLineVisible(true);
    seg(l)->layout();
    EXPECT_GT(countPixels(drawn(seg(l)), QColor(Qt::black)), 0);
}

// A begin font size must be positive: set or read, 0 or less is refused and
// the size kept.
TEST_F(TextLineBaseTest, NonPositiveBeginFontSizeIsRefused)
{
    TextLine* l = line();
    const double size = l->beginFontSize();
    ASSERT_GT(size, 0.0);
    EXPECT_FALSE(l->setProperty(Pid::BEGIN_FONT_SIZE, 0.0));
    EXPECT_FALSE(l->setProperty(Pid::BEGIN_FONT_SIZE, -3.0));
    EXPECT_DOUBLE_EQ(l->beginFontSize(), size);
    TextLine* r = line("<TextLine><beginFontSize>0</beginFontSize><continueFontSize>7</continueFontSize></TextLine>");
    EXPECT_DOUBLE_EQ(r->beginFontSize(), size);
    EXPECT_DOUBLE_EQ(r->continueFontSize(), 7.0);
    EXPECT_TRUE(l->setProperty(Pid::BEGIN_FONT_SIZE, 14.0));
    EXPECT_DOUBLE_EQ(l->beginFontSize(), 14.0);
}

}  // namespace tst_textlinebase
