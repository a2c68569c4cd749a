#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include "accidental.h"
#include "beam.h"
#include "chordmarksfixture.h"
#include "rest.h"
#include "segment.h"

using namespace Cv;

// Paints a small measure (chords with accidentals, a dotted chord, ledger
// lines, a beamed group, rests in two voices) into render_chords.png next
// to the test program, for a person to look at. The test checks only that
// something was painted.

namespace {

class RenderTest : public CvTest::ChordMarksFixture
{
protected:
    Chord* chordAt(const Fraction& tick, TDuration::DurationType d, std::initializer_list<std::pair<int, int>> notes,
                   int dots = 0)
    {
        Chord* c = addChord(tick, d);
        if (dots) {
            TDuration td(d);
            td.setDots(dots);
            c->setDurationType(td);
            c->setTicks(td.fraction());
        }
        for (const auto& pl : notes) {
            Note* n = addNote(c, pl.first, pl.second);
            n->setPos(0.0, pl.second * spatium() * 0.5);   // where the pitch puts it on the staff
        }
        return c;
    }

    static void layoutChord(Chord* c)
    {
        c->computeUp();
        c->layoutStem1();
        c->layout();
        if (!c->beam()) {
            c->layoutStem();
        }
        c->layout2();
    }

    static void collect(void* data, Element* e) { static_cast<std::vector<Element*>*>(data)->push_back(e); }
};

}  // namespace

TEST_F(RenderTest, MeasureToPng)
{
    const double sp = spatium();

    // C4 sharp, dotted quarter
    Chord* a = chordAt(Fraction(0, 1), TDuration::DurationType::V_QUARTER, { { 61, 10 } }, 1);
    Accidental* sharp = new Accidental(score.get());
    sharp->setAccidentalType(AccidentalType::SHARP);
    a->notes().front()->add(sharp);
    // an eighth above the staff, on ledger lines
    Chord* b = chordAt(Fraction(3, 8), TDuration::DurationType::V_EIGHTH, { { 81, -2 }, { 84, -4 } });
    // a beamed group of four eighths
    std::vector<Chord*> group;
    const int lines[] = { 9, 8, 7, 5 };
    for (int i = 0; i < 4; ++i) {
        group.push_back(chordAt(Fraction(4 + i, 8), TDuration::DurationType::V_EIGHTH, { { 64 + i, lines[i] } }));
    }
    // rests in two more voices
    std::vector<Rest*> rests;
    for (int v = 1; v <= 2; ++v) {
        Segment* s = measure->getSegment(SegmentType::ChordRest, Fraction(v, 4));
        Rest* r = new Rest(score.get(), TDuration(TDuration::DurationType::V_QUARTER));
        r->setTrack(v);
        s->add(r);
        rests.push_back(r);
    }

    // positions by hand: segments every 4 spaces
    int i = 0;
    for (Segment* s = measure->first(); s; s = s->next()) {
        s->setPos(sp * (2 + 4 * i++), 0.0);
    }

    std::unique_ptr<Beam> beam(new Beam(score.get()));
    for (Chord* c : group) {
        beam->add(c);
        c->setBeamMode(Beam::Mode::MID);
    }
    for (Chord* c : group) {
        layoutChord(c);
    }
    beam->layout1();
    for (Chord* c : group) {
        layoutChord(c);
    }
    layoutChord(a);
    layoutChord(b);
    beam->layout();
    // accidentals are placed by the segment's layout, which this test does not run
    sharp->layout();
    sharp->setPos(-sharp->width() - sp * 0.25, 0.0);
    for (Rest* r : rests) {
        r->layout();
    }

    std::vector<Element*> elements;
    for (Segment* s = measure->first(); s; s = s->next()) {
        for (int t = 0; t < 4; ++t) {
            if (Element* e = s->element(t)) {
                e->scanElements(&elements, collect, false);
            }
        }
    }
    elements.push_back(beam.get());

    // half size: a space of about 12 pixels
    const double scale = 0.5;
    const double width = sp * 32;
    const QPointF origin(20, 20 + sp * 4 * scale);
    QImage img(int(width * scale) + 40, int(sp * 12 * scale) + 40, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(origin);
    p.scale(scale, scale);
    for (const Element* e : elements) {
        p.save();
        p.translate(e->pagePos());
        e->draw(&p);
        p.restore();
    }
    p.end();

    int ink = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            ink += img.pixel(x, y) != QColor(Qt::white).rgb();
        }
    }
    EXPECT_GT(ink, 0);

    // the staff lines last, so that they do not count as ink
    QPainter q(&img);
    q.translate(origin);
    q.scale(scale, scale);
    q.setPen(QPen(Qt::black, sp * 0.08));
    for (int l = 0; l < 5; ++l) {
        q.drawLine(QLineF(0, l * sp, width, l * sp));
    }
    q.end();
    EXPECT_TRUE(img.save(QCoreApplication::applicationDirPath() + "/render_chords.png"));
}
