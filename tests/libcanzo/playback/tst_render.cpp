#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include "notes/accidental.h"
#include "notes/beam.h"
#include "notes/chord.h"
#include "libcanzo/chordmarksfixture.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "notes/stem.h"

namespace tst_render {

using namespace Cv;

// Paints a small measure (chords with accidentals, a dotted chord, ledger
// lines, a beamed group, rests of a second voice) into render_chords.png
// next to the test program, for a person to look at. The layout runs in the
// order of the layout engine: stem directions, beams, the chords of each
// segment together, then the beam. The test checks only that something was
// painted.

class RenderTest : public CvTest::ChordMarksFixture
{
protected:
    void SetUp() override
    {
        ChordMarksFixture::SetUp();
        score->spatiumChanged(spatium(), spatium());   // the score's note-head width
    }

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
            addNote(c, pl.first, pl.second);
        }
        return c;
    }

    Rest* restAt(const Fraction& tick, int track)
    {
        Segment* s = measure->getSegment(SegmentType::ChordRest, tick);
        Rest* r = new Rest(score.get(), TDuration(TDuration::DurationType::V_QUARTER));
        r->setTrack(track);
        s->add(r);
        return r;
    }

    static void collect(void* data, Element* e) { static_cast<std::vector<Element*>*>(data)->push_back(e); }
};

TEST_F(RenderTest, MeasureToPng)
{
    const double sp = spatium();

    // C4 sharp, dotted quarter
    Chord* a = chordAt(Fraction(0, 1), TDuration::DurationType::V_QUARTER, { { 61, 10 } }, 1);
    Accidental* sharp = new Accidental(score.get());
    sharp->setAccidentalType(AccidentalType::SHARP);
    a->notes().front()->add(sharp);
    // an eighth above the staff, on a ledger line: a second, A flat and B flat
    Chord* b = chordAt(Fraction(3, 8), TDuration::DurationType::V_EIGHTH, { { 80, -2 }, { 82, -3 } });
    for (Note* n : b->notes()) {
        Accidental* flat = new Accidental(score.get());
        flat->setAccidentalType(AccidentalType::FLAT);
        n->add(flat);
    }
    // a beamed group of four eighths
    std::vector<Chord*> group;
    const int lines[] = { 9, 8, 7, 5 };
    for (int i = 0; i < 4; ++i) {
        group.push_back(chordAt(Fraction(4 + i, 8), TDuration::DurationType::V_EIGHTH, { { 64 + i, lines[i] } }));
    }
    // a second voice: rests under the first two chords
    std::vector<Rest*> rests { restAt(Fraction(0, 1), 1), restAt(Fraction(3, 8), 1) };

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
    std::vector<Chord*> chords { a, b };
    chords.insert(chords.end(), group.begin(), group.end());
    for (Chord* c : chords) {
        c->computeUp();
        c->layoutStem1();
    }
    beam->layout1();
    for (Segment* s = measure->first(); s; s = s->next()) {
        score->layoutChords1(s, 0);
    }
    beam->layout();
    for (Chord* c : chords) {
        if (!c->beam()) {
            c->layoutStem();
        }
        c->layout2();
    }

    // what a reader of the picture checks first: an up stem on the right of
    // its head (the note-head width set above puts it there), the dot, the
    // accidentals left of the heads, the second voice's rests below the first
    const Note* an = a->notes().front();
    ASSERT_TRUE(a->up());
    ASSERT_TRUE(a->stem());
    EXPECT_GT(a->stem()->x(), an->x() + an->headBodyWidth() * 0.5);
    EXPECT_EQ(an->dots().size(), 1u);
    for (const Chord* c : { a, b }) {
        for (const Note* n : c->notes()) {
            EXPECT_LT(n->accidental()->x() + n->accidental()->bbox().right(), 0.0);
        }
    }
    for (const Rest* r : rests) {
        const Chord* c = static_cast<const Chord*>(r->segment()->element(0));
        const Note* low = c->downNote();
        EXPECT_GT(r->y() + r->bbox().top(), low->y() + low->bbox().bottom() - 1e-9);
    }

    std::vector<Element*> elements;
    for (Segment* s = measure->first(); s; s = s->next()) {
        for (int t = 0; t < 4; ++t) {
            if (Element* e = s->element(t)) {
                e->scanElements(&elements, collect, false);
            }
        }
    }
    // (the beam comes with its first chord)

    // half size: a space of about 12 pixels
    const double scale = 0.5;
    const double width = sp * 32;
    const QPointF origin(20, 20 + sp * 4 * scale);
    QImage img(int(width * scale) + 40, int(sp * 14 * scale) + 40, QImage::Format_ARGB32);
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

}  // namespace tst_render
