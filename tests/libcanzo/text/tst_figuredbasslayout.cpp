// Figured bass laid out under the notes and drawn: display texts from the
// font description, figure positions, continuation and duration lines.

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "core/cvpaintdevice.h"
#include "text/figuredbass.h"
#include "text/figuredbassfont.h"
#include "text/figuredbassitem.h"
#include "libcanzo/paintrecorder.h"
#include "libcanzo/selectfixture.h"
#include "style/style.h"

namespace tst_figuredbasslayout {

using namespace Cv;
using namespace CvTest;
using Mod = FiguredBassItem::Modifier;
using Par = FiguredBassItem::Parenthesis;

class FiguredBassLayout : public SelectFixture
{
protected:
    // A figured bass at the first segment with figures from typed lines.
    FiguredBass* figured(const QStringList& lines, const Fraction& ticks = Fraction(1, 4))
    {
        FiguredBass* fb = new FiguredBass(score.get());
        fb->setTrack(0);
        fb->setTicks(ticks);
        Segment* s = score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(0, 1));
        s->add(fb);
        for (QString line : lines) {
            FiguredBassItem* item = new FiguredBassItem(score.get(), int(fb->items().size()));
            EXPECT_TRUE(item->parse(line)) << qPrintable(line);
            fb->appendItem(item);
        }
        fb->layout();
        return fb;
    }

    QFontMetricsF metrics() const
    {
        QFont f(FiguredBass::drawingFont().family);
        f.setPointSizeF(score->styleD(Sid::figuredBassFontSize) * spatium() / 25.0);
        return QFontMetricsF(f, Canzo::paintDevice());
    }

    static QString chars(Mod m) { return FiguredBass::drawingFont().accidentals[int(m)]; }
};

TEST_F(FiguredBassLayout, displayTextsFromTheDescription)
{
    const struct {
        const char* typed;
        QString display;
    } cases[] = {
        { "b6", chars(Mod::FLAT) + "6" },
        { "6##", "6" + chars(Mod::DOUBLESHARP) },
        // no slashed glyph in the description: the digit and the stroke
        { "6/", "6/" },
        { "5+", "5+" },
        { "6)/", "6)/" },
        { "11\\", "11\\" },
        { "[h]", "[" + chars(Mod::NATURAL) + "]" },
        { "6_", "6" },     // lines are drawn, not written
        { "__", "" },
    };
    chord(q(0), 0);
    for (const auto& c : cases) {
        FiguredBass* fb = figured({ QString::fromUtf8(c.typed) });
        EXPECT_EQ(fb->items()[0]->displayText(), c.display) << c.typed;
        EXPECT_FALSE(fb->items()[0]->displayText().contains(QChar(0))) << c.typed;
    }
}

TEST_F(FiguredBassLayout, figuresStandUnderTheNoteHead)
{
    chord(q(0), 0);
    const QFontMetricsF fm = metrics();
    const double head = score->firstMeasure()->symWidth(SymId::noteheadBlack);
    const double lineSpacing = fm.lineSpacing();

    // the digit's centre is the note head's
    FiguredBass* fb = figured({ "b6", "(5)", "4" });
    EXPECT_EQ(fb->pos(), QPointF(0.0, 6.0 * spatium()));
    const double w1 = fm.horizontalAdvance(chars(Mod::FLAT));
    const double w2 = fm.horizontalAdvance(chars(Mod::FLAT) + "6");
    EXPECT_NEAR(fb->items()[0]->x(), head / 2 - (w1 + w2) / 2, 1e-9);
    const double p1 = fm.horizontalAdvance("(");
    const double p2 = fm.horizontalAdvance("(5");
    EXPECT_NEAR(fb->items()[1]->x(), head / 2 - (p1 + p2) / 2, 1e-9);
    EXPECT_NEAR(fb->items()[2]->y(), 2 * lineSpacing, 1e-9);
    EXPECT_NEAR(fb->items()[0]->bbox().height(), lineSpacing, 1e-9);

    // upwards from the offset
    score->style().set(Sid::figuredBassAlignment, 1);
    fb->layout();
    EXPECT_NEAR(fb->items()[0]->y(), -3 * lineSpacing, 1e-9);
    EXPECT_NEAR(fb->items()[2]->y(), -1 * lineSpacing, 1e-9);
}

TEST_F(FiguredBassLayout, durationAndContinuationLines)
{
    chord(q(0), 0);
    FiguredBass* none = figured({ "6" }, Fraction(0, 1));
    EXPECT_EQ(none->lineLength(0), 0.0);

    // a lone line takes the length of the first line and starts at 0
    FiguredBass* fb = figured({ "6", "__" }, Fraction(0, 1));
    const FiguredBassItem* line = fb->items()[1];
    EXPECT_EQ(line->x(), 0.0);
    EXPECT_EQ(line->bbox().width(), fb->lineLength(0));

    RecordingDevice dev;
    {
        QPainter p(&dev);
        fb->draw(&p);
    }
    // no duration line with no duration; the figure 6 is drawn as text
    for (const LineRecorder::Line& l : dev.engine.recorded) {
        EXPECT_NE(l.width, 3.0);
    }
    bool six = false;
    for (const LineRecorder::Text& t : dev.engine.texts) {
        six = six || t.text == "6";
    }
    EXPECT_TRUE(six);
}

}  // namespace tst_figuredbasslayout
