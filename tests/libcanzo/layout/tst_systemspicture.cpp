// Two systems of a small score laid out by the real passes and painted
// offscreen: beamed chords in two voices, lyrics, a slur across the line end,
// a dynamic and a volta. The picture is kept for people to look at; the test
// itself checks only that the passes placed what it paints.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "dynamic.h"
#include "libcanzo/layoutfixture.h"
#include "lyrics.h"
#include "slur.h"
#include "volta.h"

namespace tst_systemspicture {

using namespace Cv;
using namespace CvTest;

using DT = TDuration::DurationType;

class SystemsPictureTest : public LayoutFixture
{
protected:
    ChordRest* crAt(const Fraction& tick, int track) const
    {
        Segment* s = score->tick2segment(tick, true, SegmentType::ChordRest);
        return s ? static_cast<ChordRest*>(s->element(track)) : nullptr;
    }

    // Every element of the systems drawn at its page position, one band
    // per system; the number of elements drawn.
    int paint(const std::vector<System*>& systems, QImage* img) const
    {
        img->fill(Qt::white);
        QPainter p(img);
        p.setRenderHint(QPainter::Antialiasing);
        const double band = img->height() / double(systems.size());
        int drawn = 0;
        for (size_t i = 0; i < systems.size(); ++i) {
            std::vector<Element*> els;
            auto gather = [](void* d, Element* e) { static_cast<std::vector<Element*>*>(d)->push_back(e); };
            systems[i]->scanElements(&els, gather);
            for (MeasureBase* mb : systems[i]->measures()) {
                mb->scanElements(&els, gather);
            }
            for (Element* e : els) {
                p.save();
                p.translate(QPointF(20.0, band * (double(i) + 0.4)) + e->pagePos() - systems[i]->pagePos());
                e->draw(&p);
                p.restore();
                ++drawn;
            }
        }
        return drawn;
    }
};

TEST_F(SystemsPictureTest, TwoSystemsArePaintedOffscreen)
{
    build();
    // voice 1: eighths, beamed by beat; voice 2: quarters
    std::vector<Chord*> upper;
    for (int i = 0; i < 32; ++i) {
        upper.push_back(chord(DT::V_EIGHTH, Beam::Mode::AUTO, 72 + (i % 5)));
    }
    cursor.move(1, Fraction(0, 1));
    for (int i = 0; i < 16; ++i) {
        chord(DT::V_QUARTER, Beam::Mode::AUTO, 60 + (i % 3));
    }
    score->firstMeasure()->nextMeasure()->setLineBreak(true);

    const char* syllables[] = { "Ky", "ri", "e", "e", "lei", "son" };
    for (int i = 0; i < 6; ++i) {
        Lyrics* l = new Lyrics(score.get());
        l->setPlainText(syllables[i]);
        l->setTrack(0);
        upper[size_t(i) * 2]->add(l);
    }
    // from the last chord of measure 2 to the first of measure 3
    Slur* slur = new Slur(score.get());
    slur->setTrack(0);
    slur->setTrack2(0);
    slur->setTick(Fraction(15, 8));
    slur->setTick2(Fraction(2, 1));
    slur->setStartElement(crAt(Fraction(15, 8), 0));
    slur->setEndElement(crAt(Fraction(2, 1), 0));
    score->addElement(slur);

    Dynamic* dyn = new Dynamic(score.get());
    dyn->setTrack(0);
    dyn->setDynamicType("mf");
    score->firstMeasure()->first(SegmentType::ChordRest)->add(dyn);

    Volta* volta = new Volta(score.get());
    volta->setTrack(0);
    volta->setTick(Fraction(3, 1));
    volta->setTick2(Fraction(4, 1));
    volta->setEndings({ 1 });
    volta->setText("1.");
    score->addElement(volta);

    const std::vector<System*> systems = collect();
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_EQ(lines(), "1 2|3 4");

    // the slur has a segment on each system, the volta one on the second
    int slurParts = 0;
    int voltaParts = 0;
    for (size_t i = 0; i < systems.size(); ++i) {
        for (const SpannerSegment* ss : systems[i]->spannerSegments()) {
            slurParts += ss->spanner() == slur;
            voltaParts += ss->spanner() == volta && i == 1;
        }
    }
    EXPECT_EQ(slurParts, 2);
    EXPECT_EQ(voltaParts, 1);
    EXPECT_TRUE(upper[0]->beam());
    EXPECT_GT(dyn->pos().y(), 4.0 * sp);

    const double width = systems[0]->bbox().width() + 40.0;
    QImage img(int(width), int(40.0 * sp), QImage::Format_ARGB32);
    EXPECT_GT(paint(systems, &img), 100);
    int inked = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            inked += img.pixel(x, y) != QColor(Qt::white).rgb();
        }
    }
    EXPECT_GT(inked, 1000);

    QDir().mkpath("artefacts");
    EXPECT_TRUE(img.save("artefacts/two_systems.png"));
}

}  // namespace tst_systemspicture
