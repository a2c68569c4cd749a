// Lyrics of a system: verses above counted per staff, syllables kept clear of
// the staff outline over a segment, a measure or the whole system, and added
// to the skylines.

#include <gtest/gtest.h>

#include "libcanzo/linefixture.h"
#include "lyrics.h"
#include "measure.h"
#include "score.h"

namespace tst_lyricslayout {

using namespace Cv;
using namespace CvTest;

// Two measures of quarter chords on one staff in one system; the staff's
// skyline holds the staff lines.
class LyricsLayoutTest : public LineFixture
{
protected:
    void SetUp() override
    {
        LineFixture::SetUp();
        ms = build(2, 2);
        sys = system({ ms[0], ms[1] }, 0.0);
        for (int i = 0; i < 2; ++i) {
            sys->staff(i)->skyline().add(QRectF(0.0, 0.0, sys->width(), 4.0 * sp));
        }
        for (Measure* m : ms) {
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                chords.push_back(static_cast<ChordRest*>(s->element(0)));
            }
        }
    }

    Lyrics* addLyrics(ChordRest* cr, int verse = 0, Placement p = Placement::BELOW)
    {
        Lyrics* l = new Lyrics(score.get());
        l->setNo(verse);
        l->setPlainText("la");
        l->setTrack(cr->track());
        l->setProperty(Pid::PLACEMENT, int(p));
        l->setPropertyFlags(Pid::PLACEMENT, PropertyFlags::UNSTYLED);
        l->styleChanged();   // the offset follows the placement
        cr->add(l);
        l->layout();
        return l;
    }

    // The drawn box in system coordinates.
    static QRectF rect(const Lyrics* l)
    {
        const Element* cr = l->parent();
        const Element* s = cr->parent();
        return l->bbox().translated(l->pos() + cr->pos() + s->pos() + s->parent()->pos());
    }
    // A block under the staff at the chord's x, reaching depth spaces down.
    void lowNoteUnder(const ChordRest* cr, double depth)
    {
        const Segment* s = cr->segment();
        const double x = s->pos().x() + s->measure()->pos().x();
        sys->staff(0)->skyline().add(QRectF(x - sp, 0.0, 2.0 * sp, depth * sp));
    }
    double southAt(double x) const { return sys->staff(0)->skyline().south().find(x)->y; }
    void setRange(int range) { score->style().set(Sid::autoplaceVerticalAlignRange, range); }

    std::vector<Measure*> ms;
    System* sys = nullptr;
    std::vector<ChordRest*> chords;   // eight, in time order
};

TEST_F(LyricsLayoutTest, VersesBelowAlignOverTheChosenRange)
{
    struct Case {
        int range;
        std::vector<bool> pushed;   // per chord: held down by the low note under chord 5
    };
    const Case cases[] = {
        { 0, { false, false, false, false, false, true, false, false } },
        { 1, { false, false, false, false, true, true, true, true } },
        { 2, { true, true, true, true, true, true, true, true } },
    };
    const double minTop = score->styleP(Sid::lyricsMinTopDistance);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        setRange(c.range);
        std::vector<Lyrics*> ls;
        for (ChordRest* cr : chords) {
            ls.push_back(addLyrics(cr));
        }
        sys->staff(0)->skyline().clear();
        sys->staff(0)->skyline().add(QRectF(0.0, 0.0, sys->width(), 4.0 * sp));
        lowNoteUnder(chords[5], 12.0);

        score->layoutLyrics(sys);
        double freeTop = 0.0;
        for (size_t i = 0; i < ls.size(); ++i) {
            if (c.pushed[i]) {
                EXPECT_NEAR(rect(ls[i]).top(), 12.0 * sp + minTop, 1e-9) << i;
            } else {
                freeTop = rect(ls[i]).top();
            }
        }
        // the others keep their own height, clear of the staff lines
        for (size_t i = 0; i < ls.size(); ++i) {
            if (!c.pushed[i]) {
                EXPECT_DOUBLE_EQ(rect(ls[i]).top(), freeTop) << i;
                EXPECT_LT(freeTop, 12.0 * sp);
                EXPECT_GT(freeTop, 4.0 * sp + minTop - 1e-9);
            }
        }
        for (ChordRest* cr : chords) {
            for (Lyrics* l : std::vector<Lyrics*>(cr->lyrics())) {
                cr->remove(l);
                delete l;
            }
        }
    }
}

TEST_F(LyricsLayoutTest, SkylineGetsTheLyricsWithRoomBelowOnly)
{
    setRange(2);
    sys->staff(0)->skyline().add(QRectF(0.0, -4.0 * sp, sys->width(), 4.0 * sp));   // high notes
    Lyrics* below = addLyrics(chords[1]);
    Lyrics* above = addLyrics(chords[2], 0, Placement::ABOVE);
    score->layoutLyrics(sys);

    const QRectF rb = rect(below);
    const QRectF ra = rect(above);
    EXPECT_GT(rb.top(), 4.0 * sp);
    EXPECT_LT(ra.bottom(), 0.0);
    EXPECT_DOUBLE_EQ(southAt(rb.center().x()), rb.bottom() + score->styleP(Sid::lyricsMinBottomDistance));
    EXPECT_DOUBLE_EQ(sys->staff(0)->skyline().north().find(ra.center().x())->y, ra.top());
    // the verse above keeps the minimum distance from the high notes
    EXPECT_NEAR(ra.bottom(), -4.0 * sp - score->styleP(Sid::lyricsMinTopDistance), 1e-9);
}

TEST_F(LyricsLayoutTest, LyricNotAutoplacedIsNeitherMovedNorAdded)
{
    setRange(2);
    lowNoteUnder(chords[1], 12.0);
    lowNoteUnder(chords[2], 12.0);
    Lyrics* placed = addLyrics(chords[1]);
    Lyrics* manual = addLyrics(chords[2]);
    manual->setAutoplace(false);
    score->layoutLyrics(sys);

    const QPointF laidOut = manual->ipos();
    manual->layout2(0);
    EXPECT_EQ(manual->ipos(), laidOut);
    EXPECT_LT(rect(manual).top(), 12.0 * sp);
    EXPECT_DOUBLE_EQ(southAt(rect(manual).center().x()), 12.0 * sp);
    EXPECT_NEAR(rect(placed).top(), 12.0 * sp + score->styleP(Sid::lyricsMinTopDistance), 1e-9);
}

TEST_F(LyricsLayoutTest, VersesAboveAreCountedPerChordAndStaffOnShownStavesOnly)
{
    setRange(3);   // no alignment: the verse lines alone
    addLyrics(chords[0], 0);
    addLyrics(chords[0], 1);
    Lyrics* a0 = addLyrics(chords[0], 0, Placement::ABOVE);
    Lyrics* a1 = addLyrics(chords[3], 1, Placement::ABOVE);

    ChordRest* lower = chord(Fraction(0, 1), 4, DT::V_QUARTER, 4);
    Lyrics* hidden = addLyrics(lower);
    hidden->setPos(1.0, 2.0);
    sys->staff(1)->setShow(false);

    score->layoutLyrics(sys);
    for (Lyrics* l : { a0, a1 }) {
        const QPointF laidOut = l->ipos();
        l->layout2(1);
        EXPECT_EQ(l->ipos(), laidOut);
    }
    EXPECT_EQ(hidden->ipos(), QPointF(1.0, 2.0));
}

}  // namespace tst_lyricslayout
