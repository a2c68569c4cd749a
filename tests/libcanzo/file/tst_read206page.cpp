// Older files: the "page-layout" element, old articulation names and old
// note head numbers.

#include <gtest/gtest.h>

#include "marks/articulation.h"
#include "marks/fermata.h"
#include "file/pageformat.h"
#include "file/read206.h"
#include "libcanzo/testelement.h"
#include "style/style.h"
#include "file/xmlreader.h"

namespace tst_read206page {

using namespace Cv;

// A style whose page values are all set to known numbers.
CvStyle pageStyle()
{
    // The two left margins differ on purpose, 0.5 and 0.75, so a test can tell which one went into
    // a result. The printable width 7.0 matches neither 8.0 - 0.5 nor 8.0 - 0.75, so a recomputed
    // width is noticed.
    CvStyle s;
    s.set(Sid::pageWidth, 8.0);
    s.set(Sid::pageHeight, 11.0);
    s.set(Sid::pagePrintableWidth, 7.0);
    s.set(Sid::pageEvenLeftMargin, 0.5);
    s.set(Sid::pageOddLeftMargin, 0.75);
    s.set(Sid::pageEvenTopMargin, 0.25);
    s.set(Sid::pageEvenBottomMargin, 0.25);
    s.set(Sid::pageOddTopMargin, 0.25);
    s.set(Sid::pageOddBottomMargin, 0.25);
    s.set(Sid::pageTwosided, true);
    return s;
}

// Reads body as the children of a page layout into s, changing only what the reader changes, so
// the values preset by the caller show what is kept. A failed ASSERT returns from this helper only
// and the caller's checks still run.
void readLayout(CvStyle& s, const QByteArray& body)
{
    // The element called after is a marker. If the reader stopped early or ran too far, the next
    // start element would not be this one. The two steps below enter the root and then the layout
    // element, where readPageFormat expects to stand.
    XmlReader e("<r><page-layout>" + body + "</page-layout><after/></r>");
    ASSERT_TRUE(e.readNextStartElement());
    ASSERT_TRUE(e.readNextStartElement());
    readPageFormat(&s, e);
    // the reader stands past the element
    ASSERT_TRUE(e.readNextStartElement());
    EXPECT_EQ(e.name(), "after");
}

double page(const CvStyle& s, Sid id)
{
    return s.value(id).toDouble();
}

TEST(Read206PageFormat, SizesAreInHundredFortyFourthsOfAnInch)
{
    // The preset is two-sided with unequal left margins. Margins of type "both" must therefore
    // clear the flag and write each value to the even and the odd side: 72 / 144 = 0.5, 36 / 144 =
    // 0.25 and 18 / 144 = 0.125.
    CvStyle s = pageStyle();
    readLayout(s, "<page-width>1190.5</page-width><page-height>1683.36</page-height>"
                  "<page-margins type=\"both\"><left-margin>72</left-margin><right-margin>144</right-margin>"
                  "<top-margin>36</top-margin><bottom-margin>18</bottom-margin><foo>1</foo></page-margins>");
    EXPECT_DOUBLE_EQ(page(s, Sid::pageWidth), 1190.5 / 144.0);
    EXPECT_DOUBLE_EQ(page(s, Sid::pageHeight), 1683.36 / 144.0);
    EXPECT_FALSE(s.value(Sid::pageTwosided).toBool());
    for (Sid id : { Sid::pageEvenLeftMargin, Sid::pageOddLeftMargin }) {
        EXPECT_DOUBLE_EQ(page(s, id), 0.5);
    }
    for (Sid id : { Sid::pageEvenTopMargin, Sid::pageOddTopMargin }) {
        EXPECT_DOUBLE_EQ(page(s, id), 0.25);
    }
    for (Sid id : { Sid::pageEvenBottomMargin, Sid::pageOddBottomMargin }) {
        EXPECT_DOUBLE_EQ(page(s, id), 0.125);
    }
    // There is no style value for the right margin, so it is only seen through the printable
    // width: the page width less 0.5 on the left and 144 / 144 = 1.0 on the right.
    EXPECT_DOUBLE_EQ(page(s, Sid::pagePrintableWidth), 1190.5 / 144.0 - 1.5);
}

TEST(Read206PageFormat, EvenAndOddMarginsMakeTheScoreTwoSided)
{
    CvStyle s = pageStyle();
    // Starting one-sided proves that the even and odd blocks turn the flag on, as the preset
    // already has it set.
    s.set(Sid::pageTwosided, false);
    readLayout(s, "<page-width>1440</page-width>"
                  "<page-margins type=\"even\"><left-margin>144</left-margin><right-margin>72</right-margin>"
                  "</page-margins>"
                  "<page-margins type=\"odd\"><left-margin>72</left-margin><right-margin>288</right-margin>"
                  "</page-margins>");
    EXPECT_TRUE(s.value(Sid::pageTwosided).toBool());
    // The even side leaves 10 - 1 - 0.5 = 8.5 and the odd side 7.5, so the odd side sets the
    // printable width below.
    EXPECT_DOUBLE_EQ(page(s, Sid::pageEvenLeftMargin), 1.0);
    EXPECT_DOUBLE_EQ(page(s, Sid::pageOddLeftMargin), 0.5);
    EXPECT_DOUBLE_EQ(page(s, Sid::pageOddTopMargin), 0.0);              // not given in its block
    // the narrower of the two sides: 10 - 0.5 - 2
    EXPECT_DOUBLE_EQ(page(s, Sid::pagePrintableWidth), 7.5);
    EXPECT_DOUBLE_EQ(page(s, Sid::pageHeight), 11.0);                   // kept
}

TEST(Read206PageFormat, WithoutMarginsTheLargerLeftMarginCounts)
{
    CvStyle s = pageStyle();
    // The unknown child has a child of its own, so it must be skipped as a whole for the marker in
    // readLayout to be reached. With no margins in the file, the kept left margins 0.5 and 0.75
    // count and no right margin is taken off: 10 - 0.75 = 9.25.
    readLayout(s, "<page-width>1440</page-width><unknownChild><x/></unknownChild>");
    EXPECT_DOUBLE_EQ(page(s, Sid::pageWidth), 10.0);
    EXPECT_DOUBLE_EQ(page(s, Sid::pagePrintableWidth), 10.0 - 0.75);
    EXPECT_TRUE(s.value(Sid::pageTwosided).toBool());                   // kept
    EXPECT_DOUBLE_EQ(page(s, Sid::pageEvenLeftMargin), 0.5);
}

// Reads a single old articulation element and hands the result to the test, which owns it. The
// same element name can yield a Fermata or an Articulation, so tests check type() before they
// cast.
class Read206Articulation : public CvTest::ElementTestBase
{
protected:
    // The element read from an "Articulation" with the given children, on track.
    std::unique_ptr<Element> read(const QByteArray& body, int track)
    {
        // The owner serves only to pass its track to the new element and is destroyed on return.
        // The element outlives it, so tests look at the element's own values and not at its
        // parent.
        CvTest::TestElement owner(score.get());
        owner.setTrack(track);
        XmlReader e("<Articulation>" + body + "</Articulation>");
        e.readNextStartElement();
        return std::unique_ptr<Element>(readArticulation(&owner, e));
    }
};

TEST_F(Read206Articulation, NamesNumbersAndPlacement)
{
    // Old subtypes come as numbers, old names or symbol names. Number 42 still has a symbol, while
    // 43 and an unknown name give an articulation with noSym. An element without a subtype becomes
    // a fermata.
    const struct {
        const char* body;
        int track;
        ElementType type;
        SymId sym;
        Placement placement;                    // fermatas only
    } cases[] = {
        { "<subtype>0</subtype>", 0, ElementType::FERMATA, SymId::fermataAbove, Placement::ABOVE },
        { "<subtype>4</subtype>", 0, ElementType::ARTICULATION, SymId::articAccentAbove, Placement::ABOVE },
        { "<subtype>42</subtype>", 0, ElementType::ARTICULATION, SymId::ornamentPrecompMordentUpperPrefix,
          Placement::ABOVE },
        { "<subtype>43</subtype>", 0, ElementType::ARTICULATION, SymId::noSym, Placement::ABOVE },
        { "<subtype>sforzato</subtype>", 0, ElementType::ARTICULATION, SymId::articAccentAbove, Placement::ABOVE },
        { "<subtype>uportato</subtype>", 0, ElementType::ARTICULATION, SymId::articTenutoStaccatoBelow,
          Placement::ABOVE },
        { "<subtype>articStaccatoBelow</subtype>", 0, ElementType::ARTICULATION, SymId::articStaccatoBelow,
          Placement::ABOVE },
        { "<subtype>nonsense</subtype>", 0, ElementType::ARTICULATION, SymId::noSym, Placement::ABOVE },
        // fermatas: by voice unless a direction or anchor says otherwise
        { "<subtype>dfermata</subtype>", 0, ElementType::FERMATA, SymId::fermataBelow, Placement::BELOW },
        { "<subtype>ufermata</subtype>", 1, ElementType::FERMATA, SymId::fermataAbove, Placement::ABOVE },
        { "<subtype>fermata</subtype>", 1, ElementType::FERMATA, SymId::fermataAbove, Placement::BELOW },
        { "<subtype>fermata</subtype>", 2, ElementType::FERMATA, SymId::fermataAbove, Placement::ABOVE },
        { "<subtype>fermata</subtype><anchor>1</anchor>", 0, ElementType::FERMATA, SymId::fermataAbove,
          Placement::BELOW },
        { "<subtype>fermata</subtype><anchor>3</anchor>", 1, ElementType::FERMATA, SymId::fermataAbove,
          Placement::ABOVE },
        { "<subtype>shortfermata</subtype><direction>down</direction>", 0, ElementType::FERMATA,
          SymId::fermataShortAbove, Placement::BELOW },
        { "<subtype>fermataLongBelow</subtype><anchor>2</anchor>", 1, ElementType::FERMATA,
          SymId::fermataLongBelow, Placement::ABOVE },
        { "", 1, ElementType::FERMATA, SymId::fermataAbove, Placement::BELOW },
    };
    // For fermatas, track 1 places below and tracks 0 and 2 above when nothing else is given.
    // Anchor 1 puts the one on track 0 below, and anchor 3 the one on track 1 above. The symbol is
    // independent of this: a plain "fermata" below still has fermataAbove. The type is asserted
    // first because the casts that follow depend on it.
    for (const auto& c : cases) {
        std::unique_ptr<Element> el = read(c.body, c.track);
        ASSERT_EQ(el->type(), c.type) << c.body;
        EXPECT_EQ(el->track(), c.track) << c.body;
        if (c.type == ElementType::FERMATA) {
            EXPECT_EQ(static_cast<Fermata*>(el.get())->symId(), c.sym) << c.body;
            EXPECT_EQ(el->placement(), c.placement) << c.body << " track " << c.track;
        } else {
            EXPECT_EQ(static_cast<Articulation*>(el.get())->symId(), c.sym) << c.body;
        }
    }
}

TEST_F(Read206Articulation, DirectionsAnchorsAndTimeStretch)
{
    // The leading d of the old name selects the symbol for below and also sets the direction to
    // DOWN, although no direction element is given.
    std::unique_ptr<Element> a = read("<subtype>dmarcato</subtype><anchor>4</anchor><visible>0</visible>", 1);
    ASSERT_EQ(a->type(), ElementType::ARTICULATION);
    Articulation* art = static_cast<Articulation*>(a.get());
    EXPECT_EQ(art->symId(), SymId::articMarcatoBelow);
    EXPECT_EQ(art->direction(), Direction::DOWN);
    EXPECT_EQ(art->anchor(), ArticulationAnchor::BOTTOM_CHORD);
    EXPECT_FALSE(art->visible());

    // The stretch comes before the subtype, so it has to be kept until the reader knows that the
    // element is a fermata. In the next case a stretch of 0 is not taken over and the value is
    // 1.0.
    std::unique_ptr<Element> f = read("<timeStretch>2.5</timeStretch><subtype>longfermata</subtype>", 0);
    ASSERT_EQ(f->type(), ElementType::FERMATA);
    EXPECT_DOUBLE_EQ(static_cast<Fermata*>(f.get())->timeStretch(), 2.5);
    std::unique_ptr<Element> g = read("<subtype>fermata</subtype><timeStretch>0</timeStretch>", 0);
    EXPECT_DOUBLE_EQ(static_cast<Fermata*>(g.get())->timeStretch(), 1.0);
}

TEST(Read206NoteHeads, OldNumbers)
{
    using G = NoteHead::Group;
    // The last two rows lie outside the old table on either side: 14 and -1 give the normal head
    // instead of an error. The head types below do the same with 4 and -2, which become HEAD_AUTO.
    const std::pair<int, G> groups[] = {
        { 0, G::HEAD_NORMAL }, { 1, G::HEAD_CROSS }, { 2, G::HEAD_DIAMOND }, { 3, G::HEAD_TRIANGLE_DOWN },
        { 5, G::HEAD_SLASH }, { 6, G::HEAD_XCIRCLE }, { 12, G::HEAD_SOL }, { 13, G::HEAD_BREVIS_ALT },
        { 14, G::HEAD_NORMAL }, { -1, G::HEAD_NORMAL },
    };
    for (const auto& g : groups) {
        EXPECT_EQ(convertHeadGroup206(g.first), g.second) << g.first;
    }
    EXPECT_EQ(convertHeadType206(3), NoteHead::Type::HEAD_BREVIS);
    EXPECT_EQ(convertHeadType206(0), NoteHead::Type::HEAD_WHOLE);
    EXPECT_EQ(convertHeadType206(4), NoteHead::Type::HEAD_AUTO);
    EXPECT_EQ(convertHeadType206(-2), NoteHead::Type::HEAD_AUTO);
}

}  // namespace tst_read206page
