// The layout-break file form: the kind by name, always; the pause when the
// user set it; the section options when they are off.

#include <gtest/gtest.h>

#include <QBuffer>

#include "marks/layoutbreak.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "libcanzo/roundtrip.h"
#include "model/scorefileerror.h"
#include "libcanzo/testelement.h"
#include "testutil.h"

namespace tst_layoutbreakio {

using namespace Cv;
using CvTest::readElement;
using CvTest::writeElement;

class LayoutBreakIO : public CvTest::ElementTestBase
{
};

TEST_F(LayoutBreakIO, RoundTrip)
{
    const struct {
        LayoutBreak::Type type;
        double pause;       // < 0: the style's
        bool longNames;
        bool measureOne;
        bool indentation;
        const char* doc;
    } cases[] = {
        { LayoutBreak::PAGE, -1, true, true, true, "<LayoutBreak>\n  <subtype>page</subtype>\n  </LayoutBreak>\n" },
        { LayoutBreak::LINE, -1, true, true, true, "<LayoutBreak>\n  <subtype>line</subtype>\n  </LayoutBreak>\n" },
        { LayoutBreak::NOBREAK, -1, true, true, true,
          "<LayoutBreak>\n  <subtype>nobreak</subtype>\n  </LayoutBreak>\n" },
        // a user's pause, numbering not restarted
        { LayoutBreak::SECTION, 2.5, true, false, true,
          "<LayoutBreak>\n  <subtype>section</subtype>\n  <pause>2.5</pause>\n"
          "  <startWithMeasureOne>0</startWithMeasureOne>\n  </LayoutBreak>\n" },
        { LayoutBreak::SECTION, -1, false, true, false,
          "<LayoutBreak>\n  <subtype>section</subtype>\n  <startWithLongNames>0</startWithLongNames>\n"
          "  <firstSystemIndentation>0</firstSystemIndentation>\n  </LayoutBreak>\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        LayoutBreak lb(score.get());
        lb.setLayoutBreakType(c.type);
        if (c.pause >= 0) {
            // UNSTYLED marks the pause as the user's own, and that mark gets it written. Rows with
            // a negative pause skip this and stay with the style.
            lb.undoChangeProperty(Pid::PAUSE, c.pause, PropertyFlags::UNSTYLED);
        }
        lb.setStartWithLongNames(c.longNames);
        lb.setStartWithMeasureOne(c.measureOne);
        lb.setFirstSystemIndentation(c.indentation);
        const QString doc = writeElement(lb);
        // A std::string against a const char* compares the text, not the pointers, and prints
        // readably on failure.
        EXPECT_EQ(doc.toStdString(), c.doc);

        // read into a break of another kind: the written kind overrides it
        LayoutBreak back(score.get());
        // The target never starts with the kind under test, so a reader that ignored the subtype
        // would fail in each row.
        back.setLayoutBreakType(c.type == LayoutBreak::LINE ? LayoutBreak::PAGE : LayoutBreak::LINE);
        readElement(back, doc);
        EXPECT_EQ(back.layoutBreakType(), c.type);
        // Without a pause tag the style's value applies and the property stays styled. A pause in
        // the file, such as 2.5, replaces the value and ends the styling.
        EXPECT_DOUBLE_EQ(back.pause(), c.pause >= 0 ? c.pause : score->styleD(Sid::SectionPause));
        EXPECT_EQ(back.isStyled(Pid::PAUSE), c.pause < 0);
        // Options are written only when off, so for a missing tag the reader has to leave the
        // option on.
        EXPECT_EQ(back.startWithLongNames(), c.longNames);
        EXPECT_EQ(back.startWithMeasureOne(), c.measureOne);
        EXPECT_EQ(back.firstSystemIndentation(), c.indentation);
        EXPECT_EQ(writeElement(back).toStdString(), c.doc);
    }
}

TEST_F(LayoutBreakIO, APauseFromTheStyleIsNotWritten)
{
    LayoutBreak lb(score.get());
    lb.setLayoutBreakType(LayoutBreak::SECTION);
    // The value changes but the property still counts as styled. That state, not the number 7,
    // decides that no pause is written.
    lb.setPause(7.0);
    EXPECT_EQ(writeElement(lb).toStdString(), "<LayoutBreak>\n  <subtype>section</subtype>\n  </LayoutBreak>\n");
}

TEST_F(LayoutBreakIO, ReadsKnownDocuments)
{
    // The second document puts the pause before the subtype, so the reader must not depend on the
    // order of the tags. It also shows that a pause is kept on a break that is no section break. A
    // pause of -1 in a row means the style's value is expected.
    const struct {
        const char* doc;
        LayoutBreak::Type type;
        double pause;
        bool visible;
    } cases[] = {
        { "<LayoutBreak><subtype>section</subtype><pause>3</pause></LayoutBreak>", LayoutBreak::SECTION, 3.0, true },
        { "<LayoutBreak><pause>1.5</pause><subtype>page</subtype></LayoutBreak>", LayoutBreak::PAGE, 1.5, true },
        // a word that names no kind reads as a page break
        { "<LayoutBreak><subtype>column</subtype></LayoutBreak>", LayoutBreak::PAGE, -1, true },
        // the common element properties are read, unknown tags skipped
        { "<LayoutBreak><subtype>nobreak</subtype><visible>0</visible><bogus>1</bogus></LayoutBreak>",
          LayoutBreak::NOBREAK, -1, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        LayoutBreak lb(score.get());
        // No row expects a line break, so the kind must come from the document. For the unknown
        // word "column" this shows that the reader sets a page break instead of keeping the kind
        // the break had.
        lb.setLayoutBreakType(LayoutBreak::LINE);
        readElement(lb, c.doc);
        EXPECT_EQ(lb.layoutBreakType(), c.type);
        EXPECT_DOUBLE_EQ(lb.pause(), c.pause >= 0 ? c.pause : score->styleD(Sid::SectionPause));
        EXPECT_EQ(lb.visible(), c.visible);
        EXPECT_FALSE(lb.symbolPath().isEmpty());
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
    // The second text must equal the first, which also catches a property that is read but then
    // written differently.
    EXPECT_EQ(writeElement(back).toStdString(), doc.toStdString());
}

// A score whose section break has its three options off keeps them through
// a load and a save.
TEST_F(LayoutBreakIO, ASectionBreakWithItsOptionsOffSurvivesAScoreFile)
{
    QByteArray document = CvTest::readData("section_break.cvcx");
    ASSERT_FALSE(document.isEmpty());
    // The buffer works directly on document, which is also the expected output below. Opening it
    // read-only keeps those bytes unchanged.
    QBuffer in(&document);
    in.open(QIODevice::ReadOnly);
    ASSERT_EQ(score->loadCvc("section_break.cvcx", &in, false), ScoreFileError::NoError)
        << qPrintable(Canzo::lastError);
    const LayoutBreak* lb = score->firstMeasure()->sectionBreakElement();
    // The element is dereferenced right below, so a missing section break has to end the test
    // here.
    ASSERT_NE(lb, nullptr);
    EXPECT_FALSE(lb->startWithLongNames());
    EXPECT_FALSE(lb->startWithMeasureOne());
    EXPECT_FALSE(lb->firstSystemIndentation());

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    score->saveFile(&out, false, false);
    // The comparison covers the whole file, so a change anywhere in the saved score fails the
    // test, not only one in the three options.
    EXPECT_EQ(out.data().toStdString(), document.toStdString());
}

}  // namespace tst_layoutbreakio
