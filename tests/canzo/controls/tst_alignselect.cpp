// The alignment and font-style buttons of the text panels.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "controls/alignselect.h"
#include "controls/fontstyleselect.h"

namespace tst_alignselect {

using namespace Cv;

// Drives the two button panels from both sides: through their setters, which must show in the
// buttons and read back, and through mouse clicks, which must arrive as a signal carrying the
// whole new value. Values are sums of bits, so a click changes its own part and keeps the rest.
// The setters differ in one point: setAlign() stays silent, while setFontStyle() reports as its
// buttons change.
TEST(AlignSelect, SetAndReadBack)
{
    AlignSelect a;
    a.show();
    std::vector<int> changed;
    QObject::connect(&a, &AlignSelect::alignChanged, [&changed](Align v) { changed.push_back(int(v)); });
    a.setAlign(Align::RIGHT | Align::BASELINE);
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(a.alignRight->isChecked());
    EXPECT_TRUE(a.alignBaseline->isChecked());
    EXPECT_EQ(int(a.align()), 17);

    // Contradicting bits are settled in favour of the centre: 3 holds RIGHT (1) and the horizontal
    // centre (2) and reads back as 2, and 4 | 8 reads back as 8.
    struct Case {
        int set;
        QPushButton* horizontal;
        QPushButton* vertical;
        int read;
    };
    const Case cases[] = {
        { 3, a.alignHCenter, a.alignTop, 2 },
        { 0, a.alignLeft, a.alignTop, 0 },
        { 4 | 8, a.alignLeft, a.alignVCenter, 8 },
        { 1 | 4, a.alignRight, a.alignBottom, 5 },
    };
    for (const Case& c : cases) {
        a.setAlign(Align(c.set));
        EXPECT_TRUE(c.horizontal->isChecked()) << c.set;
        EXPECT_TRUE(c.vertical->isChecked()) << c.set;
        EXPECT_EQ(int(a.align()), c.read) << c.set;
    }
    EXPECT_TRUE(changed.empty());

    // a click on the centre button reports the new value
    QTest::mouseClick(a.alignHCenter, Qt::LeftButton);
    ASSERT_FALSE(changed.empty());
    // The last case left 5, right and bottom; the click swaps 1 for 2 and keeps the 4.
    EXPECT_EQ(changed.back(), 2 | 4);
    EXPECT_EQ(a.alignRight->toolTip(), "Align right edge of text to reference point");
}

TEST(FontStyleSelect, EachButtonReportsItsStep)
{
    FontStyleSelect f;
    f.show();
    std::vector<int> seen;
    QObject::connect(&f, &FontStyleSelect::fontStyleChanged, [&seen](FontStyle s) { seen.push_back(int(s)); });
    f.setFontStyle(FontStyle(5));
    // One call, two signals: the bits of 5 arrive one after the other, first 1, then 1 + 4.
    EXPECT_EQ(seen, (std::vector<int>{ 1, 5 }));
    EXPECT_EQ(int(f.fontStyle()), 5);
    seen.clear();
    QTest::mouseClick(f.italic, Qt::LeftButton);
    EXPECT_EQ(seen, (std::vector<int>{ 7 }));
    EXPECT_EQ(f.bold->accessibleName(), "Bold");
    EXPECT_EQ(f.bold->size(), QSize(28, 28));
}

}  // namespace tst_alignselect
