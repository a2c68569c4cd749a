// The layout-break file form: the kind by name, the pause when set.

#include <gtest/gtest.h>

#include "layoutbreak.h"
#include "roundtrip.h"
#include "testelement.h"

namespace tst_layoutbreakio {

using namespace Cv;
using CvTest::readElement;
using CvTest::writeElement;

class LayoutBreakIO : public CvTest::ElementTestBase
{
};

TEST_F(LayoutBreakIO, RoundTrip)
{
    // The documents are compared character by character, including the two spaces before the
    // closing tag. The pause tag appears only in the row whose pause is not 0.
    const struct {
        LayoutBreak::Type type;
        double pause;
        const char* doc;
    } cases[] = {
        { LayoutBreak::PAGE, 0.0, "<LayoutBreak>\n  <subtype>page</subtype>\n  </LayoutBreak>\n" },
        { LayoutBreak::LINE, 0.0, "<LayoutBreak>\n  <subtype>line</subtype>\n  </LayoutBreak>\n" },
        { LayoutBreak::SECTION, 2.5,
          "<LayoutBreak>\n  <subtype>section</subtype>\n  <pause>2.5</pause>\n  </LayoutBreak>\n" },
        { LayoutBreak::NOBREAK, 0.0, "<LayoutBreak>\n  <subtype>nobreak</subtype>\n  </LayoutBreak>\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        LayoutBreak lb(score.get());
        lb.setLayoutBreakType(c.type);
        lb.setPause(c.pause);
        const QString doc = writeElement(lb);
        // Compared as std::string, which the test library prints as readable text when the
        // documents differ.
        EXPECT_EQ(doc.toStdString(), c.doc);

        // a fresh break is a line break: the written kind must override it
        LayoutBreak back(score.get());
        // Starting from a kind other than the expected one makes sure the result was read. For
        // LINE that has to be PAGE, since an untouched new break would pass by its default.
        back.setLayoutBreakType(c.type == LayoutBreak::LINE ? LayoutBreak::PAGE : LayoutBreak::LINE);
        readElement(back, doc);
        EXPECT_EQ(back.layoutBreakType(), c.type);
        EXPECT_DOUBLE_EQ(back.pause(), c.pause);
        // Writing the copy again shows that reading neither lost nor added anything that is
        // written.
        EXPECT_EQ(writeElement(back).toStdString(), c.doc);
    }
}

TEST_F(LayoutBreakIO, ReadsKnownDocuments)
{
    // In the second row the pause comes before the kind, so setting the kind must not reset a
    // pause that was already read. Rows without a pause tag expect 0.
    const struct {
        const char* doc;
        LayoutBreak::Type type;
        double pause;
        bool visible;
    } cases[] = {
        { "<LayoutBreak><subtype>section</subtype><pause>3</pause></LayoutBreak>", LayoutBreak::SECTION, 3.0, true },
        { "<LayoutBreak><pause>1.5</pause><subtype>page</subtype></LayoutBreak>", LayoutBreak::PAGE, 1.5, true },
        // a word that names no kind reads as a page break
        { "<LayoutBreak><subtype>column</subtype></LayoutBreak>", LayoutBreak::PAGE, 0.0, true },
        // the common element properties are read, unknown tags skipped
        { "<LayoutBreak><subtype>nobreak</subtype><visible>0</visible><bogus>1</bogus></LayoutBreak>",
          LayoutBreak::NOBREAK, 0.0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        LayoutBreak lb(score.get());
        readElement(lb, c.doc);
        EXPECT_EQ(lb.layoutBreakType(), c.type);
        EXPECT_DOUBLE_EQ(lb.pause(), c.pause);
        EXPECT_EQ(lb.visible(), c.visible);
    }
}

TEST_F(LayoutBreakIO, CommonPropertiesSurvive)
{
    LayoutBreak lb(score.get());
    lb.setLayoutBreakType(LayoutBreak::SECTION);
    lb.setVisible(false);
    lb.setColor(Qt::blue);
    const QString doc = writeElement(lb);
    LayoutBreak back(score.get());
    readElement(back, doc);
    EXPECT_FALSE(back.visible());
    EXPECT_EQ(back.color(), QColor(Qt::blue));
    // The section kind has no check of its own here. Equal text covers it, along with everything
    // else that was written.
    EXPECT_EQ(writeElement(back).toStdString(), doc.toStdString());
}

}  // namespace tst_layoutbreakio
