// The program's own instrument list, score orders and score templates, as a
// fresh start finds them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "canzo/apprun.h"
#include "instruments/instrumenttemplate.h"
#include "prefs/preferences.h"
#include "model/scoreorder.h"
#include "canzo/windowtest.h"

namespace tst_shippedlists {

using CvTest::AppHome;
using CvTest::AppResult;

// Compares the global instrument and score order lists that a new window leaves loaded with the
// names the program ships, then has AppHome run the program on ten template files and looks at
// each result. The first test needs the window that the empty fixture takes over from WindowTest;
// the second needs none and judges by exit code and output file.
class ShippedLists : public CvTest::WindowTest
{
};

// An empty home: the list preferences keep their defaults, the shipped
// resources, which the new window has read.
TEST_F(ShippedLists, FreshStartHasTheShippedGroupsGenresAndOrders)
{
    EXPECT_EQ(Cv::preferences.getString("application/paths/instrumentList1"), ":/data/instruments.xml");
    EXPECT_EQ(Cv::preferences.getString("application/paths/scoreOrderList1"), ":/data/orders.xml");
    QStringList groups;
    for (const Cv::InstrumentGroup* g : Cv::instrumentGroups()) {
        groups << g->id;
    }
    // List equality counts order as well as content, so a group added, dropped or moved fails
    // here; the genres below are only looked up.
    EXPECT_EQ(groups, QStringList({ "woodwinds", "brass", "pitched-percussion", "unpitched-percussion", "keyboards",
                                    "plucked-strings", "voices", "strings", "electronic-instruments" }));
    QStringList genres;
    for (const Cv::InstrumentGenre* g : Cv::instrumentGenres()) {
        genres << g->id;
    }
    EXPECT_TRUE(genres.contains("common"));
    EXPECT_TRUE(genres.contains("orchestra"));
    for (const char* id : { "orchestral", "concert-band", "big-band", "choral" }) {
        EXPECT_NE(Cv::scoreOrders.findById(id), nullptr) << id;
    }
    EXPECT_NE(Cv::scoreOrders.customOrder(), nullptr);
    EXPECT_NE(Cv::searchTemplate("violin"), nullptr);
    // No check above is fatal, so the global lists are emptied even after a failure and do not
    // reach a later test in this process.
    Cv::clearInstrumentTemplates();
}

// The real program prints every template but the blank one from the build
// tree's shared folder.
TEST(ShippedTemplatePrinting, EveryTemplateButTheBlankPrintsToPdf)
{
    const QDir templates(QCoreApplication::applicationDirPath() + "/../share/canzo-portable-3.6/templates");
    const QStringList files = { "01-General/01-Grand_Staff.cvcx", "01-General/02-Treble_Clef.cvcx",
                                "01-General/03-Bass_Clef.cvcx", "02-Choral/01-SATB.cvcx",
                                "03-Chamber_Music/01-String_Quartet.cvcx", "03-Chamber_Music/02-Woodwind_Quintet.cvcx",
                                "04-Solo/01-Guitar_and_Tablature.cvcx", "05-Band_and_Jazz/01-Rock_Band.cvcx",
                                "05-Band_and_Jazz/02-Big_Band.cvcx", "06-Orchestral/01-Classical_Orchestra.cvcx" };
    EXPECT_TRUE(QFileInfo::exists(templates.filePath("01-General/00-Blank.cvcx")));
    AppHome home;
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        const QString in = templates.filePath(f);
        ASSERT_TRUE(QFileInfo::exists(in));
        // The folder is dropped, so the base names must differ for one home to hold the output of
        // all runs: 02-Choral/01-SATB.cvcx gives 01-SATB.pdf.
        const QString out = home.path(QFileInfo(f).baseName() + ".pdf");
        const AppResult r = home.run({ "-o", out, in });
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QFile pdf(out);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // These five bytes are the signature that opens a PDF; what is drawn on the pages is not
        // looked at.
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
    }
}

}  // namespace tst_shippedlists
