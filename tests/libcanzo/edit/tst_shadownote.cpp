// The note-input preview: its stem direction, flag choice, box and what it paints.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "notes/accidental.h"
#include "core/canzo.h"
#include "notes/durationtype.h"
#include "symbols/scorefont.h"
#include "edit/shadownote.h"
#include "libcanzo/testelement.h"

namespace tst_shadownote {

using namespace Cv;
using DT = TDuration::DurationType;

constexpr double ORIGIN = 150.0;

class ShadowNoteTest : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        sn.reset(new ShadowNote(score.get()));
        sn->setPos(ORIGIN, ORIGIN);
    }

    void set(int line, DT d, int dots = 0, int voice = 0, bool rest = false,
             SymId head = SymId::noteheadBlack)
    {
        TDuration td(d);
        td.setDots(dots);
        sn->setLine(line);
        sn->setState(head, voice, td, rest);
        sn->layout();
    }

    QImage paint() const
    {
        QImage img(300, 300, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        sn->draw(&p);
        p.end();
        return img;
    }

    // Whether anything is painted in the rectangle, given relative to the head's origin.
    static bool inkIn(const QImage& img, const QRectF& r)
    {
        const QRect dev = r.translated(ORIGIN, ORIGIN).toAlignedRect().intersected(img.rect());
        for (int y = dev.top(); y <= dev.bottom(); ++y) {
            for (int x = dev.left(); x <= dev.right(); ++x) {
                if (qAlpha(img.pixel(x, y)) > 60) {
                    return true;
                }
            }
        }
        return false;
    }

    double sp() const { return score->spatium(); }
    double style(Sid id) const { return score->styleP(id); }
    QRectF box(SymId id) const { return score->scoreFont()->bbox(id, sn->magS()); }

    std::unique_ptr<ShadowNote> sn;
};

TEST_F(ShadowNoteTest, FreshPreviewIsEmpty)
{
    EXPECT_FALSE(sn->isValid());
    EXPECT_EQ(sn->line(), 1000);
    sn->layout();
    EXPECT_TRUE(sn->bbox().isEmpty());
    EXPECT_FALSE(inkIn(paint(), QRectF(-ORIGIN, -ORIGIN, 300, 300)));
}

TEST_F(ShadowNoteTest, StemDirectionByVoiceAndLine)
{
    const struct {
        int voice;
        int line;
        bool up;
    } rows[] = {
        { 0, 4, false }, { 0, 5, true }, { 0, -3, false }, { 0, 12, true },
        { 1, 12, false }, { 1, -3, false }, { 3, 12, false }, { 2, -3, true }, { 2, 12, true },
    };
    for (const auto& r : rows) {
        set(r.line, DT::V_QUARTER, 0, r.voice);
        EXPECT_EQ(sn->computeUp(), r.up) << "voice " << r.voice << " line " << r.line;
    }
}

TEST_F(ShadowNoteTest, FlagChoice)
{
    const struct {
        DT d;
        int line;
        bool rest;
        SymId flag;
    } rows[] = {
        { DT::V_LONG, 4, false, SymId::lastSym },
        { DT::V_BREVE, 4, false, SymId::noSym },
        { DT::V_WHOLE, 4, false, SymId::noSym },
        { DT::V_HALF, 4, false, SymId::lastSym },
        { DT::V_QUARTER, 4, false, SymId::lastSym },
        { DT::V_QUARTER, 4, true, SymId::noSym },
        { DT::V_EIGHTH, 5, false, SymId::flag8thUp },
        { DT::V_EIGHTH, 4, false, SymId::flag8thDown },
        { DT::V_32ND, 5, false, SymId::flag32ndUp },
        { DT::V_1024TH, 4, false, SymId::flag1024thDown },
        { DT::V_MEASURE, 4, false, SymId::noSym },
        { DT::V_INVALID, 4, false, SymId::noSym },
    };
    for (const auto& r : rows) {
        set(r.line, r.d, 0, 0, r.rest);
        EXPECT_EQ(sn->getNoteFlag(), r.flag) << int(r.d) << " line " << r.line;
    }
}

// A stem without flag reserves four spaces; the head's box otherwise.
TEST_F(ShadowNoteTest, BoxOfStemAndFlag)
{
    const QRectF b = box(SymId::noteheadBlack);
    set(5, DT::V_QUARTER);  // up
    EXPECT_EQ(sn->bbox(), QRectF(b.x(), -4 * sp(), b.width(), b.height() + 4 * sp()));
    set(3, DT::V_QUARTER);  // down
    EXPECT_EQ(sn->bbox(), QRectF(b.x(), -b.height(), b.width(), b.height() + 4 * sp()));

    set(5, DT::V_EIGHTH);
    const QRectF fb = box(SymId::flag8thUp);
    const double stem = sp() + style(Sid::stemWidth) / 2 + fb.height();
    EXPECT_NEAR(sn->bbox().top(), -stem, 1e-9);
    EXPECT_NEAR(sn->bbox().width(), b.width() + fb.width(), 1e-9);

    // a dotted note on a line adds half a space to the head's height
    set(3, DT::V_QUARTER, 1);
    const double dotWidth = b.width() + style(Sid::dotNoteDistance);
    EXPECT_NEAR(sn->bbox().top(), -b.height(), 1e-9);
    EXPECT_NEAR(sn->bbox().width(), b.width() + dotWidth, 1e-9);
    set(4, DT::V_QUARTER, 1);
    EXPECT_NEAR(sn->bbox().top(), -(b.height() + sp() / 2), 1e-9);
}

TEST_F(ShadowNoteTest, BoxWithThreeDotsAndNoFlag)
{
    set(3, DT::V_WHOLE, 3, 0, false, SymId::noteheadWhole);
    const QRectF b = box(SymId::noteheadWhole);
    const double w = b.width() + b.width() + style(Sid::dotNoteDistance) + 3 * style(Sid::dotDotDistance);
    EXPECT_EQ(sn->bbox().topLeft(), b.topLeft());
    EXPECT_NEAR(sn->bbox().width(), w, 1e-9);
    EXPECT_NEAR(sn->bbox().height(), b.height(), 1e-9);
}

// Ledger lines widen the box to the rows they need, and are painted there.
TEST_F(ShadowNoteTest, LedgerLines)
{
    const double lw = style(Sid::ledgerLineWidth);
    const double extend = style(Sid::ledgerLineLength);
    const double w = box(SymId::noteheadWhole).width();
    // the left end of a ledger line in the row at y
    const auto ledgerAt = [&](const QImage& img, double y) {
        return inkIn(img, QRectF(-extend, y - lw / 2, extend * 0.8, lw));
    };
    const struct {
        int line;
        std::vector<int> ledgers;
    } rows[] = {
        { -4, { -2, -4 } }, { -3, { -2 } }, { 12, { 10, 12 } }, { 9, {} }, { 4, {} },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line);
        set(r.line, DT::V_WHOLE, 0, 0, false, SymId::noteheadWhole);
        QRectF expected = box(SymId::noteheadWhole);
        for (int i : r.ledgers) {
            expected |= QRectF(w / 2 - sp() - lw / 2, (i - r.line) * sp() / 2 - lw / 2, 2 * sp() + lw / 2, lw);
        }
        EXPECT_EQ(sn->bbox(), expected);
        const QImage img = paint();
        for (int i = r.line - 6; i <= r.line + 6; ++i) {
            const bool wanted = std::find(r.ledgers.begin(), r.ledgers.end(), i) != r.ledgers.end();
            if (i % 2 == 0) {
                EXPECT_EQ(ledgerAt(img, (i - r.line) * sp() / 2), wanted) << "ledger line " << i;
            }
        }
    }

    // rest input, of the preview or of the input state, has none
    set(-4, DT::V_WHOLE, 0, 0, true, SymId::restWhole);
    EXPECT_FALSE(ledgerAt(paint(), sp()));
    score->inputState().setRest(true);
    set(-4, DT::V_WHOLE, 0, 0, false, SymId::noteheadWhole);
    EXPECT_EQ(sn->bbox(), box(SymId::noteheadWhole));
    score->inputState().setRest(false);
}

// The stem goes from the head's anchor to 3.5 spaces; the flag sits at its end.
TEST_F(ShadowNoteTest, StemAndFlagPainting)
{
    const double w = box(SymId::noteheadBlack).width();
    const double s = style(Sid::stemWidth);
    const auto stemInk = [&](const QImage& img, double x, double y) {
        return inkIn(img, QRectF(x - s / 2, y - 0.5, s, 1.0));
    };

    set(5, DT::V_QUARTER);
    QImage img = paint();
    EXPECT_TRUE(stemInk(img, w - s / 2, -3.3 * sp()));
    EXPECT_FALSE(stemInk(img, w - s / 2, -3.7 * sp()));
    EXPECT_FALSE(stemInk(img, s / 2, 3.3 * sp()));

    set(3, DT::V_HALF, 0, 0, false, SymId::noteheadHalf);
    img = paint();
    EXPECT_TRUE(stemInk(img, s / 2, 3.3 * sp()));
    EXPECT_FALSE(stemInk(img, s / 2, 3.7 * sp()));

    for (DT d : { DT::V_WHOLE, DT::V_BREVE }) {
        set(3, d, 0, 0, false, SymId::noteheadWhole);
        img = paint();
        EXPECT_FALSE(stemInk(img, s / 2, 2.5 * sp()));
        EXPECT_FALSE(stemInk(img, w - s / 2, -2.5 * sp()));
    }
    set(3, DT::V_QUARTER, 0, 0, true, SymId::restQuarter);
    img = paint();
    EXPECT_FALSE(stemInk(img, s / 2, 3.3 * sp()));

    // an up flag reaches right of the stem at its top
    set(5, DT::V_EIGHTH);
    img = paint();
    const QRectF fb = box(SymId::flag8thUp);
    EXPECT_TRUE(inkIn(img, fb.translated(w - s, -3.5 * sp())));
}

TEST_F(ShadowNoteTest, DotsAndAccidentalPainting)
{
    const double w = box(SymId::noteheadBlack).width();
    const QRectF dot = box(SymId::augmentationDot).translated(w + style(Sid::dotNoteDistance), 0.0);

    set(3, DT::V_WHOLE, 1, 0, false, SymId::noteheadBlack);  // in a space
    QImage img = paint();
    EXPECT_TRUE(inkIn(img, dot.adjusted(1, 1, -1, -1)));
    EXPECT_FALSE(inkIn(img, dot.translated(0, -sp() / 2).adjusted(0, 0, 0, -sp() / 2 + 1)));

    set(4, DT::V_WHOLE, 1, 0, false, SymId::noteheadBlack);  // on a line: half a space higher
    img = paint();
    EXPECT_TRUE(inkIn(img, dot.translated(0, -sp() / 2).adjusted(1, 1, -1, -1)));

    score->inputState().setAccidentalType(AccidentalType::FLAT);
    set(3, DT::V_WHOLE, 0, 0, false, SymId::noteheadBlack);
    img = paint();
    const QRectF flat = box(SymId::accidentalFlat);
    const double x = -(style(Sid::accidentalNoteDistance) + flat.width());
    EXPECT_TRUE(inkIn(img, flat.translated(x, 0.0).adjusted(1, 1, -1, -1)));
    EXPECT_FALSE(inkIn(img, QRectF(x - 6, -sp(), 5, 2 * sp())));
    score->inputState().setAccidentalType(AccidentalType::NONE);
    EXPECT_FALSE(inkIn(paint(), flat.translated(x, 0.0).adjusted(1, 1, -1, -1)));
}

// The light colour of the voice; hidden previews paint nothing.
TEST_F(ShadowNoteTest, ColourAndVisibility)
{
    set(3, DT::V_WHOLE, 0, 2, false, SymId::noteheadWhole);
    const QImage img = paint();
    QColor best;
    int alpha = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() > alpha) {
                alpha = c.alpha();
                best = c;
            }
        }
    }
    EXPECT_EQ(best.rgb(), Canzo::selectColor[2].lighter(135).rgb());

    sn->setVisible(false);
    EXPECT_FALSE(inkIn(paint(), QRectF(-ORIGIN, -ORIGIN, 300, 300)));

    std::unique_ptr<ShadowNote> copy(sn->clone());
    EXPECT_EQ(copy->line(), 3);
    EXPECT_TRUE(copy->isValid());
    EXPECT_EQ(copy->type(), ElementType::SHADOW_NOTE);
}

}  // namespace tst_shadownote
