// The score browser on files of a temporary folder: which groups and names
// it shows, the pictures it composes once per file, how it filters,
// selects, activates and scrolls.

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QListWidgetItem>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "canzo/windowtest.h"
#include "file/scorebrowser.h"
#include "file/scoreitem.h"
#include "file/scorelistwidget.h"
#include "file/scorepreview.h"
#include "scorebrowserfixture.h"

namespace tst_scorebrowser {

using namespace Cv;
using CvTest::columnText;
using CvTest::itemColour;
using CvTest::writeThumbnailFile;

// The helpers are public because the case functions of GroupsAndNames reach them through a
// ScoreBrowserTest reference; a test class derived from this one may not use protected members
// that way.
class ScoreBrowserTest : public CvTest::WindowTest
{
public:
    // Where a file of the current case lies.
    QString at(const QString& name) const { return path(caseFolder + name); }
    // Gives back the QFileInfo that setScores() takes, so a test can write a file and list it in
    // one expression. The colour fills the thumbnail and lets a test recognise the picture later.
    QFileInfo file(const QString& name, const QColor& colour = Qt::blue)
    {
        EXPECT_TRUE(writeThumbnailFile(at(name), colour)) << qPrintable(name);
        return QFileInfo(at(name));
    }
    // mkpath() also succeeds on a folder that is already there, so this may follow file() calls
    // that wrote into it.
    QFileInfo folder(const QString& name)
    {
        QDir(dir.path()).mkpath(caseFolder + name);
        return QFileInfo(at(name));
    }
    // Clicks the item in its list as a user does, and lets the queued
    // handling run.
    static void click(QListWidgetItem* item)
    {
        // The viewport receives the mouse events of a list, and visualItemRect() is given in its
        // coordinates.
        QListWidget* list = item->listWidget();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
        QCoreApplication::processEvents();
    }

    // Set by GroupsAndNames for each case. It ends in a slash, because at() joins it to the name
    // without a separator.
    QString caseFolder;
};

TEST_F(ScoreBrowserTest, GroupsAndNames)
{
    const struct {
        const char* name;
        // A function rather than a ready list, so that the files are written when the case runs
        // and its folder is set. A list built in the table would write the files of every case
        // before the loop starts.
        std::function<QList<QFileInfo>(ScoreBrowserTest&)> entries;
        bool stripNumbers;
        bool customCategory;
        // The expected column from top to bottom: H: is a heading, L: a list with its names joined
        // by commas, and a bar separates the two.
        QString column;
    } cases[] = {
        { "the same file twice, a loose file in a listed folder",
          [](ScoreBrowserTest& t) {
              // The file y is given twice and shown once. The file x is given by itself and
              // through its folder, and shows up under the folder alone. The loose list comes
              // after the first folder although y was given first.
              const QFileInfo loose = t.file("y.cvcz");
              const QFileInfo inner = t.file("F/x.cvcx");
              return QList<QFileInfo> { loose, inner, t.folder("F"), loose };
          },
          false, false, "H:F|L:x|L:y" },
        { "numbers stripped",
          [](ScoreBrowserTest& t) {
              // Both the folder and the file lose their leading "02-", and the underscore turns
              // into a space.
              t.file("02-Choral_Scores/02-Intro.cvcz");
              return QList<QFileInfo> { t.folder("02-Choral_Scores") };
          },
          true, false, "H:Choral Scores|L:Intro" },
        { "numbers kept",
          [](ScoreBrowserTest& t) {
              // The same files without stripping: the numbers stay, but the underscore is still
              // shown as a space.
              t.file("02-Choral_Scores/02-Intro.cvcz");
              return QList<QFileInfo> { t.folder("02-Choral_Scores") };
          },
          false, false, "H:02-Choral Scores|L:02-Intro" },
        { "folders without a new score file",
          [](ScoreBrowserTest& t) {
              // Empty holds no score and the last folder does not exist, so neither gets a
              // heading. The ending in capitals is accepted inside a folder, and F given a second
              // time adds nothing.
              t.folder("Empty");
              CvTest::writeText(t.at("Empty/notes.txt"), "text");
              t.file("Upper/loud.CVCZ");
              t.file("F/x.cvcz");
              return QList<QFileInfo> { t.folder("Empty"), t.folder("Upper"), t.folder("F"), t.folder("F"),
                                        t.folder("missing") };
          },
          false, false, "H:Upper|L:loud|H:F|L:x" },
        { "loose files keep their order, other files are skipped",
          [](ScoreBrowserTest& t) {
              // For loose files the ending has to be in small letters: c.CVCZ is left out here,
              // while loud.CVCZ in a folder is shown.
              CvTest::writeText(t.at("notes.txt"), "text");
              return QList<QFileInfo> { t.file("b_two.cvcz"), QFileInfo(t.at("notes.txt")), t.file("a_one.cvcz"),
                                        t.file("c.CVCZ") };
          },
          false, false, "L:b two,a one" },
        { "the custom category sorts by name and heads the loose files",
          [](ScoreBrowserTest& t) {
              // The folders come out as F and G although G was given first, and the loose names
              // are sorted too. Their heading still follows the first folder instead of taking its
              // place in the alphabet.
              t.file("F/x.cvcz");
              t.file("G/z.cvcz");
              return QList<QFileInfo> { t.file("b_two.cvcz"), t.folder("G"), t.file("a_one.cvcz"), t.folder("F") };
          },
          false, true, "H:F|L:x|H:Custom Templates|L:a one,b two|H:G|L:z" },
        { "the new-score items",
          [](ScoreBrowserTest& t) {
              // Two file names get a text of their own: Create_New_Score gains an ellipsis and
              // 00-Blank becomes "Choose Instruments". Other keeps its plain name.
              return QList<QFileInfo> { t.file("Create_New_Score.cvcz"), t.file("00-Blank.cvcz"), t.file("Other.cvcz") };
          },
          true, false, QString::fromUtf8("L:Create New Score…,Choose Instruments,Other") },
    };
    int n = 0;
    for (const auto& c : cases) {
        // Several cases write a folder F or the same numbered folder, so each works in a directory
        // of its own and finds no files left by an earlier one.
        caseFolder = QString("case%1/").arg(n++);
        QDir(dir.path()).mkpath(caseFolder);
        ScoreBrowser browser;
        browser.setStripNumbers(c.stripNumbers);
        browser.setShowCustomCategory(c.customCategory);
        // The options are set before this call, so the groups are built with them. It is also here
        // that the case writes its files.
        browser.setScores(c.entries(*this));
        EXPECT_EQ(columnText(browser), c.column) << c.name << ": " << qPrintable(columnText(browser));
        for (QLabel* heading : browser.scoreList->findChildren<QLabel*>()) {
            // The browser is not shown in this test, so isVisible() would be false for every
            // label; isVisibleTo() tells whether the label would appear with the browser. The
            // label for an empty search is a QLabel in the same area but no heading.
            if (heading != browser.noMatchedScoresLabel() && heading->isVisibleTo(&browser)) {
                EXPECT_TRUE(heading->font().bold()) << c.name;
            }
        }
    }
}

TEST_F(ScoreBrowserTest, ItemsPicturesAndFonts)
{
    ScoreBrowser browser;
    // Not an archive, so no thumbnail can be read from it; the item must appear all the same.
    CvTest::writeText(path("Broken.cvcz"), "no zip");
    // All three thumbnails are red, yet "Choose Instruments" is expected to be white in the
    // middle: its picture does not come from its file.
    browser.setScores({ file("Create_New_Score.cvcz", Qt::red), file("00-Blank.cvcz", Qt::red),
                        file("Some_Piece.cvcz", Qt::red), QFileInfo(path("Broken.cvcz")) });
    ASSERT_EQ(browser.scoreLists().size(), 1);
    ScoreListWidget* list = browser.scoreLists().first();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->iconSize(), QSize(140, 198));
    const struct {
        QString text;
        bool bold;
        bool rounded;
        QColor middle;
    } expected[] = {
        { QString::fromUtf8("Create New Score…"), true, true, Qt::red },
        { "Choose Instruments", true, true, Qt::white },
        { "Some Piece", false, false, Qt::red },
        // no thumbnail: the document icon inside the usual frame
        { "Broken", false, false, QColor() },
    };
    for (int i = 0; i < 4; ++i) {
        QListWidgetItem* item = list->item(i);
        const auto& e = expected[i];
        EXPECT_EQ(item->text(), e.text);
        EXPECT_EQ(item->font().bold(), e.bold) << qPrintable(e.text);
        EXPECT_EQ(item->font().pixelSize(), 11) << qPrintable(e.text);
        // The picture takes 198 of the height, which leaves 30 for the name below it.
        EXPECT_EQ(item->sizeHint(), QSize(140, 228)) << qPrintable(e.text);
        EXPECT_EQ(item->textAlignment(), int(Qt::AlignHCenter | Qt::AlignTop)) << qPrintable(e.text);
        const QImage picture = item->icon().pixmap(QSize(140, 198)).toImage();
        // QIcon may return a smaller pixmap than asked for, so this shows that the picture was
        // composed at full size. It also guards the pixel read below.
        ASSERT_EQ(picture.size(), QSize(140, 198)) << qPrintable(e.text);
        // a rounded frame leaves the corner empty; the plain one is drawn there
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)) == 0, e.rounded) << qPrintable(e.text);
        // An invalid colour marks the file without a thumbnail. The look of the document icon is
        // left open; it just must not show the red of its neighbours.
        if (e.middle.isValid()) {
            EXPECT_EQ(itemColour(item), e.middle) << qPrintable(e.text);
        } else {
            EXPECT_NE(itemColour(item), QColor(Qt::red)) << qPrintable(e.text);
        }
    }
    // bold names everywhere when asked
    ScoreBrowser bold;
    bold.setBoldTitle(true);
    bold.setScores({ file("Plain.cvcz") });
    EXPECT_TRUE(bold.scoreLists().first()->item(0)->font().bold());
}

TEST_F(ScoreBrowserTest, ASecondBuildReadsNoThumbnailAgain)
{
    ScoreBrowser browser;
    const QList<QFileInfo> files { file("one.cvcz", Qt::red), file("two.cvcz", Qt::green) };
    browser.setScores(files);
    // Confirms the first build before the files are overwritten; without it the later checks could
    // not tell a kept picture from a wrong one.
    ASSERT_EQ(itemColour(browser.scoreLists().first()->item(0)), QColor(Qt::red));
    // the files change on disk: the pictures of the first build stay
    ASSERT_TRUE(writeThumbnailFile(path("one.cvcz"), Qt::yellow));
    ASSERT_TRUE(writeThumbnailFile(path("two.cvcz"), Qt::yellow));
    browser.setScores(files);
    ASSERT_EQ(browser.scoreLists().first()->count(), 2);
    EXPECT_EQ(itemColour(browser.scoreLists().first()->item(0)), QColor(Qt::red));
    EXPECT_EQ(itemColour(browser.scoreLists().first()->item(1)), QColor(Qt::green));
    // while a file not shown before is read
    browser.setScores({ file("three.cvcz", Qt::yellow) });
    // Yellow is what the overwritten files hold too, so this shows that yellow thumbnails can be
    // read and that red and green above were kept pictures.
    EXPECT_EQ(itemColour(browser.scoreLists().first()->item(0)), QColor(Qt::yellow));
}

TEST_F(ScoreBrowserTest, ListSizeHint)
{
    ScoreBrowser browser;
    QList<QFileInfo> files;
    for (int i = 0; i < 5; ++i) {
        files << file(QString("s%1.cvcz").arg(i));
    }
    browser.setScores(files);
    ScoreListWidget* list = browser.scoreLists().first();
    // The hints fit items of 140 by 228 with gaps of 10. Width 310 has room for (310 - 10) / 150 =
    // 2 columns, so five items need 3 rows: 280 wide and 10 + 3 * 238 high. Width 159 falls one
    // short of a single column and gives width 0. The height does not drop below one row, 10 + 238
    // = 248, even with every item hidden.
    const struct {
        int width;
        int hidden;
        QSize hint;
    } cases[] = {
        { 159, 0, QSize(0, 248) },
        { 160, 0, QSize(140, 10 + 5 * 238) },
        { 310, 0, QSize(280, 10 + 3 * 238) },
        { 310, 2, QSize(280, 10 + 2 * 238) },
        { 310, 5, QSize(280, 248) },
        { 800, 0, QSize(700, 248) },
    };
    for (const auto& c : cases) {
        for (int i = 0; i < list->count(); ++i) {
            // The list is reused, so this also shows again what an earlier case had hidden.
            list->item(i)->setHidden(i < c.hidden);
        }
        list->resize(c.width, 100);
        EXPECT_EQ(list->sizeHint(), c.hint) << c.width << " " << c.hidden;
    }
}

TEST_F(ScoreBrowserTest, Filter)
{
    ScoreBrowser browser;
    file("Choral/Intro.cvcz");
    file("Solo/Etude.cvcz");
    browser.setScores({ folder("Choral"), folder("Solo"), file("Interlude.cvcz") });
    browser.show();
    // the loose files follow the first folder's group
    ASSERT_EQ(columnText(browser), "H:Choral|L:Intro|L:Interlude|H:Solo|L:Etude") << qPrintable(columnText(browser));
    // Reads the column as the user sees it, in the order of the layout: hidden widgets and hidden
    // items are left out, and the message for an empty search is marked "none:" to tell it from a
    // heading.
    auto shown = [&browser]() {
        QStringList seen;
        QLayout* column = browser.scoreList->layout();
        for (int i = 0; i < column->count(); ++i) {
            QWidget* w = column->itemAt(i)->widget();
            // A layout entry without a widget, such as a stretch, gives null here.
            if (!w || !w->isVisibleTo(&browser)) {
                continue;
            }
            if (auto list = qobject_cast<ScoreListWidget*>(w)) {
                QStringList items;
                for (int r = 0; r < list->count(); ++r) {
                    if (!list->item(r)->isHidden()) {
                        items << list->item(r)->text();
                    }
                }
                seen << "L:" + items.join(',');
            } else if (auto label = qobject_cast<QLabel*>(w)) {
                seen << (w == browser.noMatchedScoresLabel() ? "none:" : "H:") + label->text();
            }
        }
        return seen.join('|');
    };
    // Capitals do not matter and a match may lie anywhere in the name. A group without a match
    // disappears together with its heading, as Solo does for "int".
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        { "ETU", "H:Solo|L:Etude" },
        { "int", "H:Choral|L:Intro|L:Interlude" },
        { "lude", "L:Interlude" },
        { "zzz", "none:There are no templates matching the current search." },
        { "", "H:Choral|L:Intro|L:Interlude|H:Solo|L:Etude" },
    };
    // The same browser takes one text after another, so each filter has to undo the one before;
    // the empty text at the end brings back the full column.
    for (const auto& c : cases) {
        browser.filter(c.text);
        EXPECT_EQ(shown(), c.shown) << qPrintable(c.text) << ": " << qPrintable(shown());
    }
    // without lists nothing matches
    ScoreBrowser empty;
    empty.setScores({});
    // With lists the empty text shows everything; here there is nothing to show, so the message
    // appears.
    empty.filter("");
    EXPECT_TRUE(empty.noMatchedScoresLabel()->isVisibleTo(&empty));
}

TEST_F(ScoreBrowserTest, SelectFirstAndLast)
{
    ScoreBrowser none;
    // The folder holds no score, so there is no list to select in, and both calls must cope with
    // that.
    none.setScores({ folder("Empty") });
    none.selectFirst();
    none.selectLast();
    EXPECT_TRUE(none.preview->path().isEmpty());

    ScoreBrowser browser;
    browser.setScores({ file("a.cvcz"), file("b.cvcz"), file("c.cvcz") });
    browser.selectLast();
    EXPECT_EQ(browser.scoreLists().first()->currentRow(), 2);
    EXPECT_EQ(browser.preview->path(), path("c.cvcz"));
    browser.selectFirst();
    EXPECT_EQ(browser.scoreLists().first()->currentRow(), 0);
    EXPECT_EQ(browser.preview->path(), path("a.cvcz"));
}

TEST_F(ScoreBrowserTest, ClicksActivateOrPreview)
{
    file("F/in.cvcz");
    // The same two clicks in both modes: without the preview a click activates the file at once,
    // with it a click selects the file and shows it.
    for (bool preview : { false, true }) {
        ScoreBrowser browser;
        browser.setShowPreview(preview);
        browser.setScores({ folder("F"), file("a.cvcz"), file("b.cvcz") });
        browser.resize(700, 600);
        browser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
        QSignalSpy activated(&browser, &ScoreBrowser::scoreActivated);
        QSignalSpy selected(&browser, &ScoreBrowser::scoreSelected);
        // The folder's list is the first, and the loose files follow it.
        ScoreListWidget* folderList = browser.scoreLists().at(0);
        ScoreListWidget* loose = browser.scoreLists().at(1);
        click(folderList->item(0));
        click(loose->item(1));
        if (!preview) {
            EXPECT_EQ(activated.size(), 2);
            // Guards the index below. A surplus signal fails the check above but lets the test go
            // on.
            ASSERT_GE(activated.size(), 2);
            EXPECT_EQ(activated[1][0].toString(), path("b.cvcz"));
            EXPECT_TRUE(selected.isEmpty());
            EXPECT_TRUE(browser.preview->path().isEmpty());
        } else {
            EXPECT_TRUE(activated.isEmpty());
            ASSERT_EQ(selected.size(), 2);
            EXPECT_EQ(selected[1][0].toString(), path("b.cvcz"));
            EXPECT_EQ(browser.preview->path(), path("b.cvcz"));
            // one selection in the whole browser
            EXPECT_TRUE(folderList->selectedItems().isEmpty());
            EXPECT_EQ(loose->selectedItems().size(), 1);
            // a double click on the preview chooses the file shown
            QTest::mouseDClick(browser.preview, Qt::LeftButton);
            // No activation had come before the double click, so this one stems from it.
            ASSERT_EQ(activated.size(), 1);
            EXPECT_EQ(activated[0][0].toString(), path("b.cvcz"));
        }
    }
}

TEST_F(ScoreBrowserTest, TheWheelScrollsTheSurroundingArea)
{
    QList<QFileInfo> files;
    // Twelve items do not fit into a window 300 high, so the surrounding area has something to
    // scroll.
    for (int i = 0; i < 12; ++i) {
        files << file(QString("s%1.cvcz").arg(i));
    }
    ScoreBrowser browser;
    browser.setScores(files);
    browser.resize(400, 300);
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    QScrollBar* bar = browser.scrollArea->verticalScrollBar();
    // The range of the bar is set by the layout, which may come after the window is exposed. While
    // the maximum is 0 the wheel could not move anything.
    ASSERT_TRUE(QTest::qWaitFor([bar]() { return bar->maximum() > 0; }, 3000)) << "the list is as tall as its rows";
    ScoreListWidget* list = browser.scoreLists().first();
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    const QPoint at = list->viewport()->rect().center();
    // An angle delta of -120 is one notch of the wheel towards the user, which scrolls down.
    QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // as from the window system: only such a wheel goes on to the parents,
    // and sending would clear the flag
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(list->viewport(), &wheel);
    EXPECT_GT(bar->value(), 0);
    // The list has not scrolled itself; the whole movement went to the area around it.
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
}

}  // namespace tst_scorebrowser
