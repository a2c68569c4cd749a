// The template browser filled from folders and files written here, driven
// with the mouse and keys.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "../scorefiles.h"
#include "file/scorepreview.h"
#include "searchbox.h"
#include "newscore/templatebrowser.h"
#include "newscore/templateitem.h"

namespace tst_templatebrowser {

using namespace Cv;
using CvTest::scoreXml;
using CvTest::writeText;

class TemplateBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        browser = std::make_unique<TemplateBrowser>();
        browser->setStripNumbers(true);
        browser->resize(600, 400);
        browser->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(browser.get()));
    }

    // A folder with score files of these names; its info.
    QFileInfo folder(const QString& name, const QStringList& files)
    {
        QDir(dir.path()).mkpath(name);
        for (const QString& f : files) {
            EXPECT_TRUE(writeText(dir.filePath(name + "/" + f), scoreXml({ "Flute" }, false)));
        }
        return QFileInfo(dir.filePath(name));
    }
    QFileInfo file(const QString& name)
    {
        EXPECT_TRUE(writeText(dir.filePath(name), scoreXml({ "Flute" }, false)));
        return QFileInfo(dir.filePath(name));
    }

    QTreeWidget* tree() const { return browser->templateTree; }
    QStringList topTexts() const
    {
        QStringList t;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            t << tree()->topLevelItem(i)->text(0);
        }
        return t;
    }
    static QStringList childTexts(QTreeWidgetItem* item)
    {
        QStringList t;
        for (int i = 0; item && i < item->childCount(); ++i) {
            t << item->child(i)->text(0);
        }
        return t;
    }
    QString selectedPath() const
    {
        const QList<QTreeWidgetItem*> sel = tree()->selectedItems();
        return sel.isEmpty() ? QString() : static_cast<TemplateItem*>(sel.first())->info().filePath();
    }

    QTemporaryDir dir;
    std::unique_ptr<TemplateBrowser> browser;
};

TEST_F(TemplateBrowserTest, FoldersBecomeCategoriesOfTheirScoreFiles)
{
    const QFileInfo general = folder("01-General", { "01-Treble_Clef.cvcx", "02-Bass.cvcz", "notes.txt" });
    const QFileInfo choral = folder("02-Choral", { "readme.txt" });
    browser->setScores({ general, choral });
    ASSERT_EQ(topTexts(), QStringList({ "General" }));
    EXPECT_EQ(childTexts(tree()->topLevelItem(0)), QStringList({ "Treble Clef", "Bass" }));
    EXPECT_EQ(tree()->topLevelItem(0)->flags(), Qt::ItemIsEnabled);
    EXPECT_EQ(tree()->topLevelItem(0)->data(0, Qt::AccessibleTextRole).toString(), "General category");
    // the first file is chosen and shown
    EXPECT_EQ(selectedPath(), dir.filePath("01-General/01-Treble_Clef.cvcx"));
    EXPECT_EQ(browser->preview->path(), selectedPath());
}

TEST_F(TemplateBrowserTest, DisplayNames)
{
    struct Case {
        const char* folder;
        bool strip;
        const char* shown;
    };
    const Case cases[] = {
        { "01-General", true, "General" }, { "1_Solo", true, "olo" },        { "7", true, "" },
        { "Band_Jazz", true, "Band Jazz" }, { "01-General", false, "01-General" },
    };
    for (const Case& c : cases) {
        browser->setStripNumbers(c.strip);
        browser->setScores({ folder(c.folder, { "a.cvcx" }) });
        ASSERT_EQ(tree()->topLevelItemCount(), 1) << c.folder;
        EXPECT_EQ(tree()->topLevelItem(0)->text(0), QString(c.shown)) << c.folder << " " << c.strip;
    }
}

TEST_F(TemplateBrowserTest, LooseFilesGoUnderCustomTemplatesAndNothingTwice)
{
    // names sort case-sensitively
    const QFileInfo general = folder("01-General", { "a.cvcx", "X.CVCZ" });
    const QFileInfo again = folder("03-Again", {});
    // the same files reached through a second listing of the folder
    const QFileInfo loose = file("Loose_One.cvcz");
    const QFileInfo capitals = file("Y.CVCZ");
    const QFileInfo other = file("notes.xml");
    browser->setScores({ general, loose, capitals, other, general, again, folder("04-Last", { "b.cvcx" }) });
    ASSERT_EQ(topTexts(), QStringList({ "General", "Custom Templates", "Last" }));
    EXPECT_EQ(childTexts(tree()->topLevelItem(0)), QStringList({ "X", "a" }));
    EXPECT_EQ(childTexts(tree()->topLevelItem(1)), QStringList({ "Loose One" }));
}

TEST_F(TemplateBrowserTest, FilesAloneAndEmptyList)
{
    QSignalSpy selected(browser.get(), &TemplateBrowser::scoreSelected);
    browser->setScores({ file("One.cvcx"), file("Two.cvcx") });
    ASSERT_EQ(topTexts(), QStringList({ "Custom Templates" }));
    EXPECT_EQ(selectedPath(), dir.filePath("One.cvcx"));
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_EQ(selected.last().at(0).toString(), dir.filePath("One.cvcx"));

    browser->setScores({});
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(tree()->selectedItems().isEmpty());
    EXPECT_EQ(selected.last().at(0).toString(), QString());
    EXPECT_TRUE(browser->preview->path().isEmpty());
    EXPECT_TRUE(browser->preview->picture().isNull());
}

TEST_F(TemplateBrowserTest, BlankEntriesShowAPagePictureKeptInTheCache)
{
    const QFileInfo general = folder("01-General", { "00-Blank.cvcx", "Create_New_Score.cvcz", "Song.cvcx" });
    QPixmapCache::remove(dir.filePath("01-General/00-Blank.cvcx"));
    browser->setScores({ general });
    QTreeWidgetItem* cat = tree()->topLevelItem(0);
    ASSERT_EQ(childTexts(cat), QStringList({ "Choose Instruments", "Create New Score…", "Song" }));
    const qreal ratio = qApp->devicePixelRatio();
    const QSize size(qRound(181 * ratio), qRound(256 * ratio));
    for (int i = 0; i < 2; ++i) {
        QPixmap pm = static_cast<TemplateItem*>(cat->child(i))->info().pixmap();
        EXPECT_EQ(pm.size(), size) << i;
        // white inside, see-through beyond the rounded corner
        const QImage img = pm.toImage();
        EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() / 2), QColor(Qt::white));
        EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);
    }
    // the selected blank entry's picture is shown
    EXPECT_EQ(browser->preview->picture().size(), size);
    const qint64 key = static_cast<TemplateItem*>(cat->child(0))->info().pixmap().cacheKey();

    browser->setScores({ general });
    EXPECT_EQ(static_cast<TemplateItem*>(tree()->topLevelItem(0)->child(0))->info().pixmap().cacheKey(), key);
}

TEST_F(TemplateBrowserTest, ClickOnACategoryOpensItAndEnterOnAFileActivatesIt)
{
    browser->setScores({ folder("01-General", { "a.cvcx", "b.cvcx" }), folder("02-Choral", { "SATB.cvcx" }) });
    QSignalSpy selected(browser.get(), &TemplateBrowser::scoreSelected);
    QSignalSpy activated(browser.get(), &TemplateBrowser::scoreActivated);
    QTreeWidgetItem* choral = tree()->topLevelItem(1);
    ASSERT_FALSE(choral->isExpanded());
    const QPoint at = tree()->visualItemRect(choral).center();
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(choral->isExpanded());
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(choral->isExpanded());
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(selectedPath(), dir.filePath("01-General/a.cvcx"));

    // down to the second file, then Enter
    tree()->setFocus();
    tree()->expandAll();
    QTest::keyClick(tree(), Qt::Key_Down);
    ASSERT_EQ(selectedPath(), dir.filePath("01-General/b.cvcx"));
    QTest::keyClick(tree(), Qt::Key_Return);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toString(), dir.filePath("01-General/b.cvcx"));
}

TEST_F(TemplateBrowserTest, TypingFiltersByCategoryAndName)
{
    browser->setScores({ folder("01-General", { "E♭_Horn.cvcx", "Piano.cvcx" }),
                         folder("02-Choral", { "SATB.cvcx", "Unison.cvcx" }) });
    QTreeWidgetItem* general = tree()->topLevelItem(0);
    QTreeWidgetItem* choral = tree()->topLevelItem(1);
    QTest::keyClicks(browser->templateSearch, "choral");
    EXPECT_TRUE(general->isHidden());
    EXPECT_FALSE(choral->isHidden());
    EXPECT_TRUE(choral->isExpanded());
    EXPECT_FALSE(choral->child(0)->isHidden());
    EXPECT_FALSE(choral->child(1)->isHidden());

    browser->templateSearch->clear();
    EXPECT_FALSE(general->isHidden());
    EXPECT_FALSE(general->isExpanded());
    QTest::keyClicks(browser->templateSearch, "Eb");
    EXPECT_FALSE(general->isHidden());
    EXPECT_TRUE(general->isExpanded());
    EXPECT_FALSE(general->child(0)->isHidden());
    EXPECT_TRUE(general->child(1)->isHidden());
    EXPECT_TRUE(choral->isHidden());
}

TEST_F(TemplateBrowserTest, DoubleClickOnThePreviewActivatesTheShownFile)
{
    browser->setScores({ folder("01-General", { "a.cvcx" }) });
    QSignalSpy activated(browser.get(), &TemplateBrowser::scoreActivated);
    QTest::mouseDClick(browser->preview, Qt::LeftButton);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toString(), dir.filePath("01-General/a.cvcx"));
}

}  // namespace tst_templatebrowser
