#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "notes/beam.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "midiimportfixture.h"
#include "model/segment.h"
#include "layout/shape.h"
#include "layout/skyline.h"
#include "model/system.h"

namespace tst_midibeamoutline {

using namespace Cv;

// Beams in the very wide measures of a dense MIDI file, laid out: each
// beam's outline stands in its staff's skyline, however the skyline held it.

class MidiBeamOutline : public CvTest::MidiImportFixture
{
};

// The extreme height of the line over [x1, x2]: smallest north, largest south.
double heightOver(const SkylineLine& l, double x1, double x2)
{
    double h = l.emptyHeight();
    double x = 0.0;
    for (const SkylineSegment& s : l) {
        if (x < x2 && x + s.w > x1) {
            h = l.isNorth() ? std::min(h, s.y) : std::max(h, s.y);
        }
        x += s.w;
    }
    return h;
}

TEST_F(MidiBeamOutline, EveryBeamOfAWideMeasureIsInItsStaffSkyline)
{
    // sixteenths on 40 keys in turn, in two measures of 120 quarters
    const int quarters = 120;
    const int division = 480;
    CvTest::TrackBytes t;
    t.meta(0, 0x58, QByteArray().append(char(quarters)).append(char(2)).append(char(24)).append(char(8)));
    for (int i = 0; i < quarters * 8; ++i) {
        t.note(0, 0, 40 + i % 40, division / 4);
    }
    ASSERT_EQ(import(write("dense.mid", CvTest::smf(division, { t }, 0))), ScoreFileError::NoError);
    // a page wide enough for such a measure, which a line squeezes to its width
    score->style().set(Sid::pageWidth, 2000.0);
    score->style().set(Sid::pagePrintableWidth, 1999.0);
    score->doLayout();

    std::set<const Beam*> beams;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (Element* e : s->elist()) {
            if (e && e->isChordRest() && static_cast<ChordRest*>(e)->beam()) {
                beams.insert(static_cast<ChordRest*>(e)->beam());
            }
        }
    }
    ASSERT_GT(beams.size(), 100u);

    const double sp = score->spatium();
    size_t longBeams = 0;
    for (const Beam* b : beams) {
        const System* system = b->elements().front()->measure()->system();
        ASSERT_NE(system, nullptr);
        const Skyline& sk = system->staff(b->staffIdx())->skyline();
        const Shape shape = b->shape();
        size_t lines = b->beamLines().size();
        bool isLong = false;
        for (const auto& l : b->beamLines()) {
            isLong = isLong || std::abs(l.line.dx()) > 32.0 * sp;
        }
        longBeams += isLong ? 1 : 0;
        EXPECT_LE(size_t(shape.size()), 32 * lines);
        for (const ShapeElement& r : shape) {
            const QRectF q = r.translated(b->pos());
            // inside the strip's ends: its neighbours may meet it there
            const double x1 = q.left() + 1e-3;
            const double x2 = q.right() - 1e-3;
            EXPECT_LE(heightOver(sk.north(), x1, x2), q.top() + 1e-6);
            EXPECT_GE(heightOver(sk.south(), x1, x2), q.bottom() - 1e-6);
        }
    }
    EXPECT_GT(longBeams, beams.size() / 2) << "the measures are wide enough for beams over 32 spaces";
}

}  // namespace tst_midibeamoutline
