// Lyrics of a system: verses above counted per staff, syllables kept clear of
// the staff outline over a segment, a measure or the whole system, and added
// to the skylines; measures laid out for real leave room between syllables.

#include <gtest/gtest.h>

#include <algorithm>

#include "libcanzo/linefixture.h"
#include "libcanzo/pagelayoutfixture.h"
#include "text/lyrics.h"
#include "spanners/lyricsline.h"
#include "model/measure.h"
#include "model/score.h"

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

// Two measures of eighths with one verse, laid out by the layout driver.
class LyricsSpacingTest : public PageLayoutFixture
{
protected:
    void SetUp() override
    {
        PageLayoutFixture::SetUp();
        build();
        using Syl = Lyrics::Syllabic;
        const std::vector<std::pair<const char*, Syl>> words = {
            { "Sing", Syl::SINGLE }, { "of", Syl::SINGLE }, { "glad", Syl::BEGIN }, { "ness", Syl::END },
            { "and", Syl::SINGLE }, { "of", Syl::SINGLE }, { "joy", Syl::SINGLE }, { "for", Syl::SINGLE },
            { "all", Syl::SINGLE }, { "the", Syl::SINGLE }, { "won", Syl::BEGIN }, { "der", Syl::MIDDLE },
            { "ful", Syl::END }, { "world", Syl::SINGLE }, { "to", Syl::SINGLE }, { "day", Syl::SINGLE },
        };
        const int pitches[] = { 67, 69, 71, 72, 74, 72, 71, 69 };
        for (size_t i = 0; i < words.size(); ++i) {
            Chord* c = chord(TDuration::DurationType::V_EIGHTH, Beam::Mode::AUTO, pitches[i % 8]);
            Lyrics* l = new Lyrics(score.get());
            l->setPlainText(words[i].first);
            l->setSyllabic(words[i].second);
            l->setTrack(c->track());
            c->add(l);
            syllables.push_back(l);
        }
    }

    // The syllable's box in the coordinates of its system.
    static QRectF systemRect(const Lyrics* l)
    {
        const System* sys = static_cast<const ChordRest*>(l->parent())->measure()->system();
        return l->bbox().translated(l->pagePos() - sys->pagePos());
    }

    std::vector<Lyrics*> syllables;
};

TEST_F(LyricsSpacingTest, AdjacentSyllablesKeepTheMinimumDistanceAndRoomForAHyphen)
{
    const struct {
        const char* what;
        LayoutMode mode;
        double minDistance;   // sp
    } cases[] = {
        { "page", LayoutMode::PAGE, 0.25 },
        { "measures at their minimum width", LayoutMode::LINE, 0.25 },
        { "wider style distance", LayoutMode::LINE, 1.5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        score->setLayoutMode(c.mode);
        score->style().set(Sid::lyricsMinDistance, QVariant::fromValue(Spatium(c.minDistance)));
        score->doLayout();
        ASSERT_EQ(score->systems().size(), 1u);

        for (size_t i = 1; i < syllables.size(); ++i) {
            const double gap = systemRect(syllables[i]).left() - systemRect(syllables[i - 1]).right();
            EXPECT_GE(gap, c.minDistance * sp - 1e-6) << i << " " << qPrintable(syllables[i]->plainText());
        }
        const double margin = 0.5 * c.minDistance * sp;
        if (c.mode == LayoutMode::LINE) {
            // unstretched, "glad" and "ness" stand as far apart as their
            // margins ask, the first one's wide enough for a dash, and the
            // minimum note distance
            const double hyphenMargin = std::max(margin, score->styleP(Sid::lyricsDashMinLength));
            EXPECT_NEAR(systemRect(syllables[3]).left() - systemRect(syllables[2]).right(),
                        hyphenMargin + margin + score->styleP(Sid::minNoteDistance), 1e-6);
        }

        // one dash between "glad" and "ness", a dash pad clear of each
        const QRectF glad = systemRect(syllables[2]);
        const QRectF ness = systemRect(syllables[3]);
        LyricsLine* line = syllables[2]->separator();
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->nsegments(), 1);
        const auto* seg = static_cast<const LyricsLineSegment*>(line->frontSegment());
        EXPECT_EQ(seg->dashCount(), 1);
        const double pad = score->styleP(Sid::lyricsDashPad);
        EXPECT_NEAR(seg->pos().x(), glad.right() + pad, 1e-6);
        EXPECT_NEAR(seg->pos().x() + seg->pos2().x(), ness.left() - pad, 1e-6);
        EXPECT_GE(seg->dashLength(), score->styleP(Sid::lyricsDashMinLength) - 1e-6);
        EXPECT_LE(seg->dashLength(), seg->pos2().x() + 1e-6);
        // on the syllables' line, between their baseline and their top
        const double baseline = glad.top() - syllables[2]->bbox().top();
        EXPECT_LT(seg->pos().y(), baseline);
        EXPECT_GT(seg->pos().y(), glad.top());
    }
}

}  // namespace tst_lyricslayout
