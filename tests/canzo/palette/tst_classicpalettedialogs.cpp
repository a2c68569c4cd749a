// The palette dialogs editing a palette or a cell live, with Cancel and
// the question before discarding, and the list view of one palette.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include "modalscript.h"
#include "palette/createpalettedialog.h"
#include "palette/palettecellpropertiesdialog.h"
#include "palette/palettelistview.h"
#include "palette/palettepropertiesdialog.h"
#include "palettefixture.h"

namespace tst_classicpalettedialogs {

using namespace Cv;
using namespace CvTest;

// Shows palette names in another language.
class GermanPalettes : public QTranslator
{
public:
    // QTranslator counts as empty until a catalogue is loaded. This one keeps its text in code, so
    // it must report otherwise to be treated as a usable translation.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) == "Palette" && QByteArray(source) == "Clefs") {
            return QString::fromUtf8("Schl\u00fcssel");
        }
        // A null string means "not translated here", so Qt goes on to the next translator and in
        // the end shows the source text. Only the one palette name changes.
        return QString();
    }
};

// Fixture for the dialog and list view tests. panel() supplies the palette under test, while
// answer() and expectedBox() work as a pair: the first records a question box as one string, the
// second builds the string to compare it with.
class ClassicPaletteDialogs : public PaletteFixture
{
protected:
    // The starting values matter to the tests: grid 40 x 50 and scale 1.0 are what a cancelled
    // dialog must restore. Two names begin with B, at rows 1 and 3, so that a letter search has
    // more than one hit.
    std::unique_ptr<PalettePanel> panel()
    {
        auto p = std::make_unique<PalettePanel>(PalettePanel::Type::Clef);
        p->setName("Clefs");
        p->setGrid(QSize(40, 50));
        p->setMag(1.0);
        p->append(clef(ClefType::G), "Alpha");
        p->append(clef(ClefType::F), "Beta");
        p->append(clef(ClefType::C3), "Gamma");
        p->append(clef(ClefType::C4), "Bravo");
        return p;
    }
    // The question box: its texts, and the button that answer clicks.
    static ModalScript::Step answer(QMessageBox::StandardButton b, QString* seen)
    {
        // seen is captured as a pointer and must outlive the script. The box is recorded before
        // the click, because the click ends it.
        return [b, seen](QWidget* w) {
            auto box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            *seen = box->text() + "|" + box->informativeText() + "|"
                    + QString::number(int(box->standardButtons())) + "|"
                    + QString::number(int(box->standardButton(box->defaultButton())));
            box->button(b)->click();
        };
    }
    // The parts and their order must match those joined in answer(). Discard is expected to be the
    // default button.
    static QString expectedBox(const char* text)
    {
        return QString(text) + "|Do you want to save your changes?|"
               + QString::number(int(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) + "|"
               + QString::number(int(QMessageBox::Discard));
    }
};

TEST_F(ClassicPaletteDialogs, CreateNeedsAName)
{
    CreatePaletteDialog d;
    d.show();
    auto edit = d.findChild<QLineEdit*>("paletteNameLineEdit");
    QPushButton* create = d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok);
    EXPECT_EQ(create->text(), "Create");
    EXPECT_FALSE(create->isEnabled());
    QTest::keyClicks(edit, "Mine");
    EXPECT_TRUE(create->isEnabled());
    EXPECT_EQ(d.paletteName(), "Mine");
    // Selecting first lets one Delete clear the whole name. With the cursor at the end of "Mine"
    // and no selection, the key would remove nothing.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_FALSE(create->isEnabled());
}

TEST_F(ClassicPaletteDialogs, PalettePropertiesEditLiveAndCancelPutsBack)
{
    std::unique_ptr<PalettePanel> p = panel();
    // Allocated on the heap because WA_DeleteOnClose makes the dialog delete itself. The QPointer
    // shows when that has happened.
    auto d = new PalettePropertiesDialog(p.get());
    QPointer<PalettePropertiesDialog> alive(d);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    EXPECT_FALSE(d->elementOffset->isEnabled());
    QSignalSpy changed(d, &PalettePropertiesDialog::changed);
    d->cellWidth->setValue(60);
    EXPECT_EQ(p->gridSize(), QSize(60, 50));
    d->cellHeight->setValue(70);
    EXPECT_EQ(p->gridSize(), QSize(60, 70));
    d->showGrid->setChecked(true);
    EXPECT_TRUE(p->drawGrid());
    d->mag->setValue(1.5);
    EXPECT_DOUBLE_EQ(p->mag(), 1.5);
    // One signal for each of the four edits: width 40 to 60, height 50 to 70, grid on, scale 1.0
    // to 1.5.
    EXPECT_EQ(changed.size(), 4);

    // all changed back: Cancel closes without asking and nothing is left changed
    d->cellWidth->setValue(40);
    d->cellHeight->setValue(50);
    d->showGrid->setChecked(false);
    d->mag->setValue(1.0);
    // True here means that the properties equal the initial ones again, whatever the name
    // suggests. The name test below gets false while an edit is in place.
    EXPECT_TRUE(d->areInitialPropertiesChanged());
    // A script without steps expects no box, so one that appears would show up in unexpected().
    ModalScript script;
    QTest::mouseClick(d->buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    // Deletion on close is deferred to the event loop, so the test has to keep it running until
    // the pointer is cleared.
    EXPECT_TRUE(QTest::qWaitFor([&]() { return alive.isNull(); }, 2000));
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(p->gridSize(), QSize(40, 50));
    EXPECT_DOUBLE_EQ(p->mag(), 1.0);
}

TEST_F(ClassicPaletteDialogs, RetypingTheShownNameKeepsTheSourceName)
{
    GermanPalettes german;
    // Installed before the dialog is built, so that its name field starts with the translated text
    // while the palette still holds "Clefs".
    QCoreApplication::installTranslator(&german);
    std::unique_ptr<PalettePanel> p = panel();
    {
        PalettePropertiesDialog d(p.get());
        d.show();
        EXPECT_EQ(d.name->text(), QString::fromUtf8("Schl\u00fcssel"));
        d.name->setFocus();
        // Puts the cursor at the end without selecting, so that the typed letter is added to the
        // name instead of replacing it.
        d.name->end(false);
        QTest::keyClicks(d.name, "x");
        EXPECT_EQ(p->name(), QString::fromUtf8("Schl\u00fcsselx"));
        EXPECT_FALSE(d.areInitialPropertiesChanged());
        QTest::keyClick(d.name, Qt::Key_Backspace);
        // The field shows the translation again, and the palette gets back its source name.
        // Storing the shown text would fix the palette to one language.
        EXPECT_EQ(p->name(), "Clefs");
        EXPECT_TRUE(d.areInitialPropertiesChanged());
        QTest::keyClicks(d.name, "y");
        d.accept();
    }
    EXPECT_EQ(p->name(), QString::fromUtf8("Schl\u00fcssely"));
    QCoreApplication::removeTranslator(&german);
}

TEST_F(ClassicPaletteDialogs, ChangedPaletteAsksBeforeCancelling)
{
    std::unique_ptr<PalettePanel> p = panel();
    struct Case {
        QMessageBox::StandardButton button;
        bool open;     // the dialog stays open
        int result;    // else its result
        double mag;    // the palette's scale afterwards
    };
    // Cancel keeps the dialog and the edit, Save closes with result 1 and keeps scale 2.0, and
    // Discard closes with result 0 and restores 1.0.
    for (const Case& c : { Case { QMessageBox::Cancel, true, 0, 2.0 }, Case { QMessageBox::Save, false, 1, 2.0 },
                           Case { QMessageBox::Discard, false, 0, 1.0 } }) {
        // The Cancel and Save rounds leave the scale at 2.0. Without this reset the next dialog
        // would start there and setting 2.0 would change nothing.
        p->setMag(1.0);
        PalettePropertiesDialog d(p.get());
        d.show();
        d.mag->setValue(2.0);
        QString seen;
        // The script must be in place before reject(), which does not return until the box has
        // been answered.
        ModalScript script({ answer(c.button, &seen) });
        d.reject();
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(seen, expectedBox("The palette properties have been modified."));
        EXPECT_EQ(d.isVisible(), c.open) << c.button;
        if (!c.open) {
            EXPECT_EQ(d.result(), c.result) << c.button;
        }
        EXPECT_DOUBLE_EQ(p->mag(), c.mag) << c.button;
    }
}

TEST_F(ClassicPaletteDialogs, CellDiscardPutsTheOffsetAndFlagBack)
{
    std::unique_ptr<PalettePanel> p = panel();
    PaletteCell* cell = p->cell(1).get();
    // The test relies on a cell that is not yet custom, since the first edit is to set the flag
    // and Discard to clear it.
    ASSERT_FALSE(cell->custom);
    PaletteCellPropertiesDialog d(cell);
    d.show();
    EXPECT_EQ(d.name->text(), cell->translatedName());
    QSignalSpy changed(&d, &PaletteCellPropertiesDialog::changed);
    d.yoffset->setValue(-2.5);
    EXPECT_DOUBLE_EQ(cell->yoffset, -2.5);
    EXPECT_TRUE(cell->custom);
    d.drawStaff->setChecked(!cell->drawStaff);
    EXPECT_EQ(changed.size(), 2);

    QString seen;
    ModalScript script({ answer(QMessageBox::Discard, &seen) });
    d.reject();
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(seen, expectedBox("The palette cell properties have been modified."));
    EXPECT_FALSE(d.isVisible());
    EXPECT_DOUBLE_EQ(cell->yoffset, 0.0);
    EXPECT_FALSE(cell->custom);
    // Cell 0 was never edited, so it still has the staff setting that both cells started with.
    EXPECT_EQ(cell->drawStaff, p->cell(0)->drawStaff);
}

TEST_F(ClassicPaletteDialogs, ListViewKeysAndSearch)
{
    auto view = new PaletteListView(panel().release());
    // release() gives the panel away: the test keeps no pointer with which to free it.
    view->resize(300, 200);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    QPointer<QAbstractItemModel> model(view->model());
    const auto current = [view]() { return view->currentCell() ? view->currentCell()->name : QString(); };

    view->setCurrentIndex(view->model()->index(3, 0, view->rootIndex()));
    EXPECT_EQ(current(), "Bravo");
    QTest::keyClick(view, Qt::Key_Right);
    // Right on the last cell stays there and does not wrap round to the first.
    EXPECT_EQ(current(), "Bravo");
    // from the last cell a letter searches from the first
    QTest::keyClick(view, Qt::Key_B);
    EXPECT_EQ(current(), "Beta");
    QTest::keyClick(view, Qt::Key_B);
    EXPECT_EQ(current(), "Bravo");
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_EQ(current(), "Gamma");
    ASSERT_NE(view->currentElement(), nullptr);
    EXPECT_EQ(view->currentElement()->type(), ElementType::CLEF);
    QTest::keyClick(view, Qt::Key_Z);
    // No name begins with Z, and a search without a hit leaves the current cell alone.
    EXPECT_EQ(current(), "Gamma");

    delete view;
    // The model must go together with its view.
    EXPECT_TRUE(model.isNull());
}

}  // namespace tst_classicpalettedialogs
