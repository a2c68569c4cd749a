// Tremolo strokes: the type table and file form, the stroke style and where
// it applies, the strokes between two chords and the buzz roll.

#include <gtest/gtest.h>

#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "notes/note.h"
#include "libcanzo/roundtrip.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "notes/stem.h"
#include "notes/tremolo.h"

namespace tst_tremolo {

using namespace Cv;
using DT = TDuration::DurationType;

// Tests of stroke geometry build real chords with stems through upChord. Tests of types, file form
// and style use a bare Tremolo that belongs to no chord.
class TremoloTest : public CvTest::OneMeasureFixture
{
protected:
    void SetUp() override
    {
        OneMeasureFixture::SetUp();
        sp = score->spatium();
        score->spatiumChanged(sp, sp);
    }

    // An up-stem chord of one note below the middle line, with its stem, at x.
    Chord* upChord(const Fraction& tick, DT d, double x)
    {
        Chord* c = addChord(tick, d);
        // The segment is placed by hand because no full score layout runs here; the stem distances
        // measured later follow from this x.
        c->segment()->setPos(x, 0.0);
        addNote(c, 6);
        c->setStemDirection(Direction::UP);
        c->computeUp();
        // The order matters: the direction is settled first, then layoutStem1 and layoutStem run,
        // and the tests read the stem's position and width afterwards.
        c->layoutStem1();
        c->layoutStem();
        return c;
    }

    // A two-chord tremolo of type t between two up-stem chords dist apart.
    Tremolo* between(TremoloType t, DT d, double dist)
    {
        Chord* c1 = upChord(Fraction(0, 1), d, 0.0);
        Chord* c2 = upChord(Fraction(1, 2), d, dist);
        Tremolo* tr = new Tremolo(score.get());
        tr->setTremoloType(t);
        tr->setDurationType(TDuration(d));
        // Both chords are known to the tremolo before it is added, and it is added to the first
        // one only. That makes c1 the origin of its x.
        tr->setChords(c1, c2);
        c1->add(tr);
        return tr;
    }

    // Each stroke is a closed outline of its own in the path, so the number of subpath polygons is
    // the number of strokes.
    static int strokes(const Tremolo* t) { return t->path().toSubpathPolygons().size(); }

    double sp = 0.0;
};

TEST_F(TremoloTest, TypeTableNamesAndStrokes)
{
    // For the r and c types each further stroke halves the length: one stroke is 1/8, three are
    // 1/32 and four are 1/64. The buzz roll counts as one line of 1/8.
    struct Case {
        const char* name;
        TremoloType type;
        int lines;
        Fraction len;
    };
    const Case cases[] = {
        { "r8", TremoloType::R8, 1, Fraction(1, 8) },
        { "r64", TremoloType::R64, 4, Fraction(1, 64) },
        { "buzzroll", TremoloType::BUZZ_ROLL, 1, Fraction(1, 8) },
        { "c8", TremoloType::C8, 1, Fraction(1, 8) },
        { "c32", TremoloType::C32, 3, Fraction(1, 32) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tremolo::name2Type(c.name), c.type);
        EXPECT_STREQ(Tremolo::type2name(c.type), c.name);
        Tremolo t(score.get());
        t.setTremoloType(c.name);
        EXPECT_EQ(t.lines(), c.lines);
        EXPECT_EQ(t.tremoloLen(), c.len);
    }
    // A number without a table entry gives the placeholder name, the same as the invalid type
    // does. In the other direction an unknown name gives the invalid type.
    EXPECT_STREQ(Tremolo::type2name(TremoloType(9)), "??");
    EXPECT_STREQ(Tremolo::type2name(TremoloType::INVALID_TREMOLO), "??");
    EXPECT_EQ(Tremolo::name2Type("c128"), TremoloType::INVALID_TREMOLO);
}

TEST_F(TremoloTest, FileFormKeepsTypeAndOwnStrokeStyle)
{
    Tremolo t(score.get());
    CvTest::readElement(t, "<Tremolo><subtype>c8</subtype></Tremolo>");
    EXPECT_EQ(t.tremoloType(), TremoloType::C8);
    EXPECT_EQ(t.lines(), 1);
    const QString doc = CvTest::writeElement(t);
    EXPECT_TRUE(doc.contains("<subtype>c8</subtype>")) << doc.toStdString();
    // The stroke style still follows the score style here, so it is left out of the file.
    EXPECT_FALSE(doc.contains("strokeStyle"));

    Tremolo u(score.get());
    CvTest::readElement(u, "<Tremolo><subtype>nonsense</subtype><strokeStyle>2</strokeStyle></Tremolo>");
    EXPECT_EQ(u.tremoloType(), TremoloType::INVALID_TREMOLO);
    // An unknown subtype still leaves a usable line count of one, and reading goes on to the
    // stroke style after it.
    EXPECT_EQ(u.lines(), 1);
    EXPECT_EQ(u.strokeStyle(), 2);
    // A value read from the file counts as the element's own, which is why it is written back
    // below.
    EXPECT_FALSE(u.isStyled(Pid::TREMOLO_STYLE));
    const QString udoc = CvTest::writeElement(u);
    // The backslash keeps the two question marks and the following angle bracket from being read
    // as a trigraph for a brace.
    EXPECT_TRUE(udoc.contains("<subtype>?\?</subtype>")) << udoc.toStdString();
    EXPECT_TRUE(udoc.contains("<strokeStyle>2</strokeStyle>")) << udoc.toStdString();

    // a copy draws like the original
    std::unique_ptr<Tremolo> copy(u.clone());
    EXPECT_EQ(copy->strokeStyle(), 2);
    EXPECT_EQ(copy->lines(), 1);
}

// Default look: short strokes 0.62 of the stem distance, at most 12 spaces.
TEST_F(TremoloTest, StrokesBetweenTwoUpStemHalfNotes)
{
    Tremolo* t = between(TremoloType::C16, DT::V_HALF, 6.0 * sp);
    const Chord* c1 = t->chord1();
    Chord* c2 = t->chord2();
    // The two distances fall on either side of the limit, which is reached at 12 / 0.62, about
    // 19.4 spaces. At 6 spaces the strokes are about 3.7 spaces long; at 40 the product would be
    // nearly 25, so 12 applies.
    for (double dist : { 6.0, 40.0 }) {
        SCOPED_TRACE(dist);
        c2->segment()->setPos(dist * sp, 0.0);
        t->layout();
        EXPECT_EQ(strokes(t), 2);
        // The gap is measured between the stems, so the second stem's scaled width is taken off.
        const double dx = c2->stemPosBeam().x() - c2->stem()->lineWidth() * c2->stem()->mag()
                          - c1->stemPosBeam().x();
        EXPECT_GT(dx, 0.0);
        EXPECT_NEAR(t->path().boundingRect().width(), std::min(0.62 * dx, 12.0 * sp), 1e-6);
        // centred between the stems
        EXPECT_NEAR(t->x(), c1->stemPosBeam().x() + dx / 2 - c1->pagePos().x(), 1e-6);
    }
}

TEST_F(TremoloTest, TraditionalStyleSpansFromStemToStem)
{
    Tremolo* t = between(TremoloType::C16, DT::V_HALF, 6.0 * sp);
    // Two chords of half notes on an ordinary staff meet the conditions for a stroke style;
    // without that the property below would have no effect.
    ASSERT_TRUE(t->customStyleApplicable());
    EXPECT_TRUE(t->setProperty(Pid::TREMOLO_STYLE, 1));
    EXPECT_EQ(t->strokeStyle(), 1);
    t->layout();
    const Chord* c1 = t->chord1();
    const Chord* c2 = t->chord2();
    // The first stem's width is added here, where the default look subtracts the second one's. The
    // strokes cover the stems too and are not shortened by 0.62.
    const double dx = c2->stemPosBeam().x() - c1->stemPosBeam().x()
                      + c1->stem()->lineWidth() * c1->stem()->mag();
    EXPECT_NEAR(t->path().boundingRect().width(), dx, 1e-6);
}

// Where the stroke style does not apply, setting it is accepted and ignored.
TEST_F(TremoloTest, StrokeStyleIgnoredWhereItDoesNotApply)
{
    struct Case {
        const char* name;
        TremoloType type;
        DT duration;
        bool tab;
    };
    // Each case breaks one condition: the note value, the number of chords or the staff kind.
    // Tablature has to come last, because the staff type is not set back and would carry over to
    // later cases.
    const Case cases[] = {
        { "quarter notes", TremoloType::C16, DT::V_QUARTER, false },
        { "one note", TremoloType::R16, DT::V_HALF, false },
        { "tablature", TremoloType::C16, DT::V_HALF, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tab) {
            staff->setStaffType(Fraction(0, 1), *StaffType::preset(StaffType::TAB_6COMMON_PRESET));
        }
        Tremolo t(score.get());
        // Track and parent let the tremolo find its staff although it belongs to no chord.
        t.setTrack(0);
        t.setParent(measure);
        t.setTremoloType(c.type);
        t.setDurationType(TDuration(c.duration));
        const QPainterPath before = t.basePath();
        EXPECT_FALSE(t.customStyleApplicable());
        // Setting the property reports success, yet the style reads back as 0 and the path stays
        // the same.
        EXPECT_TRUE(t.setProperty(Pid::TREMOLO_STYLE, 1));
        EXPECT_EQ(t.strokeStyle(), 0);
        EXPECT_EQ(t.basePath(), before);
    }
}

TEST_F(TremoloTest, BuzzRollHasTheGlyphBoxAndNoStrokes)
{
    Tremolo t(score.get());
    t.setTremoloType(TremoloType::BUZZ_ROLL);
    EXPECT_TRUE(t.basePath().isEmpty());
    EXPECT_TRUE(t.path().isEmpty());
    EXPECT_EQ(t.bbox(), t.symBbox(SymId::buzzRoll));
    // Without this check two empty boxes would pass the comparison above.
    EXPECT_FALSE(t.bbox().isEmpty());
}

// One-chord strokes rise by their thickness and stay above the bottom line.
TEST_F(TremoloTest, OneNoteStrokesOnAnUpStem)
{
    Chord* c = upChord(Fraction(0, 1), DT::V_QUARTER, 0.0);
    Tremolo* t = new Tremolo(score.get());
    t->setTremoloType(TremoloType::R32);
    c->add(t);
    t->layout();
    EXPECT_EQ(strokes(t), 3);
    const double lw = 0.5 * sp;
    const QPolygonF first = t->path().toSubpathPolygons().front();
    const QRectF r = first.boundingRect();
    // A stroke 0.5 sp thick that rises by another 0.5 sp fills a box 1 sp high.
    EXPECT_NEAR(r.height(), 2.0 * lw, 1e-6);   // thickness plus the rise
    // up line 6 (even): min(-3 - 2 minH, -4 - 1.0), minH = 0.5 + 2 * 0.8
    const double minH = 0.5 + 2 * 0.8;
    // Three strokes have two gaps, so minH is 2.1 and the first term is -3 - 4.2 = -7.2, which is
    // below -5 and wins. The result is (6 - 7.2) * 0.5 = -0.6 sp, just above the top line.
    EXPECT_NEAR(t->y(), (6 + std::min(-3.0 - 2 * minH, -5.0)) * 0.5 * sp, 1e-9);
}

}  // namespace tst_tremolo
