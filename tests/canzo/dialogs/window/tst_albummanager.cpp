// The album manager beside the window's long score, opened from the File
// menu: movements appended from files and from the new-score wizard and
// retitled in place, each one undo step; what the view lays out and what
// the saved file holds afterwards.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

#include "appglobals.h"
#include "cvtabbar.h"
#include "scoretab.h"
#include "dialogs/albummanager.h"
#include "model/movements.h"
#include "instruments/instrumentswidget.h"
#include "instruments/instrumenttemplatelistitem.h"
#include "newscore/newwizard.h"
#include "newscore/newwizardinstrumentspage.h"
#include "newscore/newwizardtemplatepage.h"
#include "newscore/templatebrowser.h"
#include "newscore/timesigwizard.h"
#include "newscore/newwizardtimesigpage.h"
#include "newscore/newwizardinfopage.h"
#include "newscore/titlewizard.h"
#include "shortcut.h"
#include "undo/undo.h"
#include "menuroad.h"
#include "windows/windowgeometry.h"

namespace tst_albummanager {

using namespace Cv;
using namespace CvTest;

// The <Score> element of a long score of n measures; a title frame with the
// text (file XML) unless it is null, and a movement title unless empty.
QString movementXml(int measures, const QString& titleText, const QString& movementTitle)
{
    LongScore shape;
    shape.measures = measures;
    shape.titleFrame = !titleText.isNull();
    QString x = longScoreXml(shape);
    const int from = x.indexOf("<Score>");
    x = x.mid(from, x.lastIndexOf("</Score>") + 8 - from);
    x.replace("<text>Long</text>", "<text>" + titleText + "</text>");
    if (!movementTitle.isEmpty()) {
        x.replace("<metaTag name=\"workTitle\">",
                  "<metaTag name=\"movementTitle\">" + movementTitle + "</metaTag>\n<metaTag name=\"workTitle\">");
    }
    return x;
}

QString albumFileXml(const QStringList& movements)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n" + movements.join("")
           + "</cantoVia>\n";
}

QStringList rowTexts(const AlbumManager* m)
{
    QStringList texts;
    for (int i = 0; i < m->scoreList->count(); ++i) {
        texts.append(m->scoreList->item(i)->text());
    }
    return texts;
}

class AlbumWindow : public ViewRoad
{
protected:
    void SetUp() override
    {
        // the menu entry is made with the window
        enableExperimental = true;
        ViewRoad::SetUp();
    }
    void TearDown() override
    {
        ViewRoad::TearDown();
        enableExperimental = false;
    }
    // File > Album…; the manager.
    AlbumManager* openAlbum()
    {
        QStringList path;
        QAction* entry = menuBarCommand(window->menuBar(), "album", &path);
        EXPECT_NE(entry, nullptr);
        if (!entry) {
            return nullptr;
        }
        EXPECT_EQ(path, QStringList({ "File", "Album…" }));
        entry->trigger();
        AlbumManager* m = window->albumManager();
        EXPECT_NE(m, nullptr);
        if (m) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m));
        }
        return m;
    }
    // "Add Score…" with the file dialog answered by the steps.
    void addScores(AlbumManager* m, std::vector<ModalScript::Step> steps)
    {
        const size_t n = steps.size();
        ModalScript script(std::move(steps));
        m->add->click();
        EXPECT_EQ(script.answered(), int(n));
        EXPECT_EQ(script.unexpected(), 0);
    }
    std::vector<MasterScore*> movements() const
    {
        return std::vector<MasterScore*>(score->movements()->begin(), score->movements()->end());
    }
    // Types the text into the row's in-place editor and presses Return.
    static void editRow(AlbumManager* m, int row, const QString& text)
    {
        QListWidgetItem* item = m->scoreList->item(row);
        ASSERT_NE(item, nullptr);
        m->scoreList->setCurrentItem(item);
        m->scoreList->editItem(item);
        QApplication::processEvents();
        auto editor = m->scoreList->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    int undoSteps() const { return score->undoStack()->doneCount(); }
    bool tabShowsModified() const { return window->scoreTab1()->getTab()->tabText(0).endsWith('*'); }
};

TEST_F(AlbumWindow, MenuShowsOneModelessManagerOnTheCurrentMovements)
{
    // no score shown: an empty list, nothing to add to
    AlbumManager* m = openAlbum();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->parent(), window.get());
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(m->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(m->windowTitle(), "Album Manager");
    EXPECT_EQ(m->scoreList->count(), 0);
    EXPECT_FALSE(m->add->isEnabled());
    EXPECT_TRUE(m->addNew->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*> { m->up, m->down, m->remove }) {
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    }
    m->close();

    ASSERT_NE(open(LongScore()), nullptr);
    EXPECT_EQ(openAlbum(), m);
    EXPECT_EQ(window->findChildren<AlbumManager*>().size(), 1);
    EXPECT_EQ(rowTexts(m), QStringList({ "long" }));
    EXPECT_TRUE(m->add->isEnabled());
    EXPECT_EQ(m->album(), score->movements());

    // the geometry is kept when it hides
    m->resize(431, 377);
    m->buttonBox->button(QDialogButtonBox::Close)->click();
    EXPECT_FALSE(m->isVisible());
    QWidget probe;
    probe.setObjectName("AlbumManager");
    WindowGeometry::restore(&probe);
    EXPECT_EQ(probe.size(), QSize(431, 377));
}

// Rows name movements by their movement title, else their title text as
// plain text with what stays escaped put back and white space simplified,
// else their file's name; all three movements of the file are appended in
// their order as one undo step.
TEST_F(AlbumWindow, AddScoreAppendsEveryMovementOfTheFileTitledAsTheirRowsSay)
{
    ASSERT_NE(open(LongScore()), nullptr);
    const QString three = path("three.cvcx");
    ASSERT_TRUE(writeText(three, albumFileXml({
                                     movementXml(4, "Ignored", "Allegro"),
                                     movementXml(4, "  Rock &amp;amp;   Roll \n &amp;quot;live&amp;quot; ", ""),
                                     movementXml(4, "<b>Last</b>   one", ""),
                                 })));
    AlbumManager* m = openAlbum();
    ASSERT_NE(m, nullptr);
    const int stepsBefore = undoSteps();
    addScores(m, { chooseFiles({ three }) });

    EXPECT_EQ(rowTexts(m), QStringList({ "long", "Allegro", "Rock & Roll \"live\"", "Last one" }));
    const std::vector<MasterScore*> mv = movements();
    ASSERT_EQ(mv.size(), 4u);
    EXPECT_EQ(mv[0], score);
    for (size_t i = 0; i < mv.size(); ++i) {
        EXPECT_EQ(mv[i]->prev(), i ? mv[i - 1] : nullptr) << i;
        EXPECT_EQ(mv[i]->next(), i + 1 < mv.size() ? mv[i + 1] : nullptr) << i;
    }
    EXPECT_EQ(mv[1]->metaTag("movementTitle"), "Allegro");
    EXPECT_EQ(mv[3]->nmeasures(), 4);
    EXPECT_EQ(undoSteps(), stepsBefore + 1);
    EXPECT_TRUE(score->dirty());
    EXPECT_TRUE(tabShowsModified());

    // undo takes all three back out, redo appends them again; the rows follow
    getAction("undo")->trigger();
    EXPECT_EQ(movements(), std::vector<MasterScore*>({ score }));
    EXPECT_EQ(score->next(), nullptr);
    EXPECT_EQ(laidOutMeasures(score), 40);
    EXPECT_EQ(rowTexts(m), QStringList({ "long" }));
    getAction("redo")->trigger();
    EXPECT_EQ(movements(), mv);
    EXPECT_EQ(mv[3]->next(), nullptr);
    EXPECT_EQ(laidOutMeasures(score), 52);
    EXPECT_EQ(rowTexts(m).size(), 4);

    // a new step after undo lets the taken out movements go
    getAction("undo")->trigger();
    editRow(m, 0, "Prelude");
    EXPECT_EQ(score->metaTag("movementTitle"), "Prelude");
    EXPECT_EQ(rowTexts(m), QStringList({ "Prelude" }));
    EXPECT_FALSE(score->undoStack()->canRedo());
}

// The current row enables the buttons that would move and remove it.
TEST_F(AlbumWindow, CurrentRowEnablesUpDownAndRemove)
{
    ASSERT_NE(open(LongScore()), nullptr);
    const QString two = path("two.cvcx");
    ASSERT_TRUE(writeText(two, albumFileXml({ movementXml(2, QString(), "B"), movementXml(2, QString(), "C") })));
    AlbumManager* m = openAlbum();
    ASSERT_NE(m, nullptr);
    // the only row current before the others are added below it
    m->scoreList->setCurrentRow(0);
    EXPECT_FALSE(m->down->isEnabled());
    addScores(m, { chooseFiles({ two }) });
    ASSERT_EQ(m->scoreList->count(), 3);
    EXPECT_TRUE(m->down->isEnabled());
    const struct {
        int row;
        bool up, down, remove;
    } cases[] = {
        { 0, false, true, true },
        { 1, true, true, true },
        { 2, true, false, true },
        { -1, false, false, false },
    };
    for (const auto& c : cases) {
        m->scoreList->setCurrentRow(c.row);
        EXPECT_EQ(m->up->isEnabled(), c.up) << c.row;
        EXPECT_EQ(m->down->isEnabled(), c.down) << c.row;
        EXPECT_EQ(m->remove->isEnabled(), c.remove) << c.row;
    }
}

// A file that cannot be read, or a cancelled dialog, adds nothing and
// leaves the score unmodified.
TEST_F(AlbumWindow, UnreadableFileOrCancelAddsNothing)
{
    ASSERT_NE(open(LongScore()), nullptr);
    const QString broken = path("broken.cvcx");
    ASSERT_TRUE(writeText(broken, "<cantoVia version=\"3.02\"><Score><Staff id=\"1\"><Measure>"));
    AlbumManager* m = openAlbum();
    ASSERT_NE(m, nullptr);
    BoxSeen error;
    addScores(m, { chooseFiles({ broken }), pressButton(QMessageBox::Ok, &error) });
    EXPECT_TRUE(error.text.contains("broken.cvcx")) << qPrintable(error.text);
    addScores(m, { chooseFiles({}) });
    EXPECT_EQ(rowTexts(m), QStringList({ "long" }));
    EXPECT_EQ(movements(), std::vector<MasterScore*>({ score }));
    EXPECT_FALSE(score->dirty());
}

// "Add new Score…" runs the wizard and appends its score; a cancelled
// wizard adds nothing.
TEST_F(AlbumWindow, AddNewScoreAppendsTheWizardsScore)
{
    ASSERT_NE(open(LongScore()), nullptr);
    AlbumManager* m = openAlbum();
    ASSERT_NE(m, nullptr);
    {
        ModalScript script({ [](QWidget* w) { static_cast<QDialog*>(w)->reject(); } });
        m->addNew->click();
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(movements().size(), 1u);
    EXPECT_FALSE(score->dirty());

    ModalScript script({ [](QWidget* d) {
        auto w = qobject_cast<NewWizard*>(d);
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w->infoPage()->titleWizard()->title, "Scherzo");
        while (w->currentId() != NewWizard::Timesig) {
            if (w->currentId() == NewWizard::Instruments) {
                InstrumentsWidget* iw = w->instrumentsPage()->instrumentsWidget();
                iw->instrumentGenreFilter->setCurrentIndex(0);
                for (QTreeWidgetItemIterator i(iw->instrumentList); *i; ++i) {
                    auto item = static_cast<InstrumentTemplateListItem*>(*i);
                    if (item->instrumentTemplate()) {
                        item->setSelected(true);
                        break;
                    }
                }
                QTest::mouseClick(iw->addButton, Qt::LeftButton);
            }
            if (w->currentId() == NewWizard::Template) {
                QTreeWidget* tree = w->templatePage()->templateBrowser()->templateTree;
                for (QTreeWidgetItemIterator i(tree); *i && !tree->currentItem(); ++i) {
                    if ((*i)->flags() & Qt::ItemIsSelectable) {
                        tree->setCurrentItem(*i);
                    }
                }
            }
            const int before = w->currentId();
            QTest::mouseClick(w->button(QWizard::NextButton), Qt::LeftButton);
            ASSERT_NE(w->currentId(), before) << "the wizard does not go on";
        }
        w->timesigPage()->timesigWizard()->measureCount->setValue(12);
        QTest::mouseClick(w->button(QWizard::FinishButton), Qt::LeftButton);
    } });
    m->addNew->click();
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(script.unexpected(), 0);
    const std::vector<MasterScore*> mv = movements();
    ASSERT_EQ(mv.size(), 2u);
    EXPECT_EQ(mv[1]->nmeasures(), 12);
    EXPECT_EQ(rowTexts(m), QStringList({ "long", "Scherzo" }));
    EXPECT_TRUE(score->dirty());
    // the pages both movements share
    EXPECT_EQ(laidOutMeasures(score), 52);
}

// A row edited in place sets that movement's title at once, one undo step
// that undo takes back.
TEST_F(AlbumWindow, EditedRowRetitlesItsMovementAsOneUndoStep)
{
    ASSERT_NE(open(LongScore()), nullptr);
    const QString two = path("two.cvcx");
    ASSERT_TRUE(writeText(two, albumFileXml({ movementXml(2, QString(), "B"), movementXml(2, QString(), "C") })));
    AlbumManager* m = openAlbum();
    ASSERT_NE(m, nullptr);
    addScores(m, { chooseFiles({ two }) });
    score->undoStack()->setClean();
    window->dirtyChanged(score);
    ASSERT_FALSE(tabShowsModified());
    const int stepsBefore = undoSteps();

    editRow(m, 2, "Finale");
    EXPECT_EQ(movements()[2]->metaTag("movementTitle"), "Finale");
    EXPECT_EQ(movements()[1]->metaTag("movementTitle"), "B");
    EXPECT_EQ(undoSteps(), stepsBefore + 1);
    EXPECT_TRUE(score->dirty());
    EXPECT_TRUE(tabShowsModified());
    getAction("undo")->trigger();
    EXPECT_EQ(movements()[2]->metaTag("movementTitle"), "C");
    EXPECT_FALSE(score->dirty());
}

// Closing the score empties the manager; its buttons then act on nothing.
TEST_F(AlbumWindow, ClosedScoreLeavesTheManagerEmpty)
{
    ASSERT_NE(open(LongScore()), nullptr);
    const QString two = path("two.cvcx");
    ASSERT_TRUE(writeText(two, albumFileXml({ movementXml(2, QString(), "B"), movementXml(2, QString(), "C") })));
    AlbumManager* m = openAlbum();
    ASSERT_NE(m, nullptr);
    addScores(m, { chooseFiles({ two }) });
    ASSERT_EQ(m->scoreList->count(), 3);
    m->scoreList->setCurrentRow(1);

    scriptTestMode = true;
    window->removeTab(0);
    scriptTestMode = false;
    score = nullptr;
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->album(), nullptr);
    EXPECT_EQ(m->scoreList->count(), 0);
    EXPECT_FALSE(m->add->isEnabled());
    EXPECT_FALSE(m->remove->isEnabled());
    // a wizard's score has nowhere to go
    ModalScript script({ [](QWidget* w) { static_cast<QDialog*>(w)->reject(); } });
    m->addNew->click();
    m->up->click();
    m->down->click();
    m->remove->click();
    EXPECT_EQ(m->scoreList->count(), 0);
    EXPECT_TRUE(window->scores().isEmpty());
}

// As a user would: a 40-measure score, a second 40-measure file added as a
// movement and retitled; the view lays out both, and the saved file holds
// both with the new title.
TEST_F(AlbumWindow, SecondFileAddedAndRetitledIsLaidOutSavedAndReopened)
{
    ASSERT_NE(open(LongScore()), nullptr);
    const QString second = path("second.cvcx");
    ASSERT_TRUE(writeText(second, albumFileXml({ movementXml(40, "Second", "") })));
    AlbumManager* m = openAlbum();
    ASSERT_NE(m, nullptr);
    addScores(m, { chooseFiles({ second }) });
    EXPECT_EQ(rowTexts(m), QStringList({ "long", "Second" }));
    editRow(m, 1, "Andante");

    std::vector<MasterScore*> mv = movements();
    ASSERT_EQ(mv.size(), 2u);
    // the view's pages carry the systems of both movements
    int onPages = 0;
    for (const Page* p : score->pages()) {
        for (const System* s : p->systems()) {
            for (const MeasureBase* mb : s->measures()) {
                onPages += mb->isMeasure();
            }
        }
    }
    EXPECT_EQ(onPages, 80);
    int inSecond = 0;
    for (const System* s : mv[1]->systems()) {
        EXPECT_TRUE(s->page() && score->pages().contains(s->page()));
        for (const MeasureBase* mb : s->measures()) {
            inSecond += mb->isMeasure() && mb->score() == mv[1];
        }
    }
    EXPECT_EQ(inSecond, 40);
    view->update();
    QApplication::processEvents();

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->movements()->size(), 2u);
    MasterScore* secondBack = back->next();
    ASSERT_NE(secondBack, nullptr);
    EXPECT_EQ(secondBack->metaTag("movementTitle"), "Andante");
    EXPECT_EQ(secondBack->nmeasures(), 40);
    EXPECT_EQ(back->nmeasures(), 40);
    EXPECT_EQ(AlbumManager::movementTitle(secondBack), "Andante");
    // the reopened file's movements go with it
    for (auto it = held.begin(); it != held.end(); ++it) {
        if (it->get() == back) {
            it->release();
            held.erase(it);
            break;
        }
    }
    delete secondBack;
    delete back;
}

}  // namespace tst_albummanager
