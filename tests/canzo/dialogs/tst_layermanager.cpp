// The layer manager on a score opened in the real window: its tables as
// they open, creating layers, adding and deleting tags through the tag
// chooser, what OK writes into the score (and the file), Cancel, and that
// without experimental features there is no way to it.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QInputDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

#include "appglobals.h"
#include "dialogs/layermanager.h"
#include "canzo/notescores.h"
#include "shortcut.h"
#include "canzo/windowtest.h"

namespace tst_layermanager {

using namespace Cv;
using namespace CvTest;

// The note score, with tag 1 "strings", tag 2 "winds" and a second layer
// "cue" showing tag 1 when withLayers.
QString layerScoreXml(bool withLayers)
{
    QString x = noteScoreXml(NoteScore());
    if (withLayers) {
        // The text replaced must occur in the score exactly as written, or the score stays without
        // layers. Tag n is bit n of a mask and bit 0 belongs to untagged music, so mask 3 = 1 + 2
        // is bit 0 and "strings". The current layer counts from 0, so 1 is "cue".
        x.replace("<Division>480</Division>\n",
                  "<Division>480</Division>\n<LayerTag id=\"1\" tag=\"strings\">bowed</LayerTag>"
                  "<LayerTag id=\"2\" tag=\"winds\"></LayerTag><Layer name=\"cue\" mask=\"3\"/>"
                  "<currentLayer>1</currentLayer>\n");
    }
    return x;
}

// A cell with no item reads as an empty string, so a comparison with "" holds both for a missing
// item and for an empty one.
QString cell(const QTableWidget* t, int row, int column)
{
    const QTableWidgetItem* item = t->item(row, column);
    return item ? item->text() : QString();
}

// Picks a name in the tag chooser, or cancels it for an empty name.
ModalScript::Step chooseTag(const QString& name, QStringList* offered = nullptr)
{
    // The name is captured by value because the step runs after chooseTag has returned. The list
    // behind offered is written at that time too, so it must outlive the script.
    return [name, offered](QWidget* w) {
        auto d = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
        EXPECT_EQ(d->windowTitle(), "Select layer tag");
        EXPECT_EQ(d->labelText(), "layer tag");
        if (offered) {
            *offered = d->comboBoxItems();
        }
        if (name.isEmpty()) {
            d->reject();
            return;
        }
        d->setTextValue(name);
        d->accept();
    };
}

// The flag is global. It is set before the base SetUp and cleared after the base TearDown, so it
// holds for the whole life of the fixture and does not leak into WithoutExperimental, which needs
// it off.
class LayerManagerTest : public WindowTest
{
protected:
    void SetUp() override
    {
        enableExperimental = true;
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        enableExperimental = false;
    }
    MasterScore* openScore(bool withLayers)
    {
        score = openWritten(withLayers ? "layers.cvcx" : "plain.cvcx", layerScoreXml(withLayers));
        return score;
    }
    // Runs the "layer" command; the step handles the manager.
    void runManager(std::vector<ModalScript::Step> steps)
    {
        // The script has to exist before the trigger: the command blocks in the modal dialog, and
        // the steps answer it from inside that call. Dialogs that no step was given for are
        // counted and checked afterwards.
        ModalScript script(std::move(steps));
        getAction("layer")->trigger();
        EXPECT_EQ(script.unexpected(), 0);
    }
    static QPushButton* button(QWidget* d, const char* name) { return d->findChild<QPushButton*>(name); }

    MasterScore* score = nullptr;
};

TEST_F(LayerManagerTest, ANewScoreAndCreatingLayers)
{
    ASSERT_NE(openScore(false), nullptr);
    // A failed ASSERT inside the step leaves just the lambda, not the test. The flag tells the
    // test body that the manager really came up.
    bool seen = false;
    runManager({ [&](QWidget* w) {
        auto d = qobject_cast<LayerManager*>(w);
        ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
        seen = true;
        EXPECT_EQ(d->windowTitle(), "Layers");
        QTableWidget* layers = d->findChild<QTableWidget*>("layers");
        QTableWidget* tags = d->findChild<QTableWidget*>("tags");
        ASSERT_NE(layers, nullptr);
        ASSERT_NE(tags, nullptr);
        ASSERT_EQ(layers->rowCount(), 1);
        EXPECT_EQ(cell(layers, 0, 0), "default");
        EXPECT_EQ(cell(layers, 0, 1), "");
        EXPECT_EQ(layers->currentRow(), 0);
        // One row for each tag that can be named: row r is tag r + 1, so rows 0 to 30 are tags 1
        // to 31. Bit 0 of the 32-bit mask has no row.
        ASSERT_EQ(tags->rowCount(), 31);
        EXPECT_EQ(tags->verticalHeaderItem(0)->text(), "1");
        EXPECT_EQ(tags->verticalHeaderItem(30)->text(), "31");
        for (int r = 0; r < 31; ++r) {
            EXPECT_EQ(cell(tags, r, 0), "") << r;
        }
        button(d, "createButton")->click();
        button(d, "createButton")->click();
        ASSERT_EQ(layers->rowCount(), 3);
        // The number in a new name is the row's place counted from 1. "default" is the first row,
        // so the first layer created is "layer2".
        EXPECT_EQ(cell(layers, 1, 0), "layer2");
        EXPECT_EQ(cell(layers, 2, 0), "layer3");
        EXPECT_EQ(cell(layers, 2, 1), "");
        // no named tag: nothing to add, no chooser
        button(d, "addTagButton")->click();
        EXPECT_EQ(cell(layers, 0, 1), "");
        // a tag cell naming no tag is dropped on OK
        layers->item(2, 1)->setText("nothing");
        // The row that is current when the dialog is accepted becomes the score's current layer,
        // here 2.
        layers->setCurrentCell(2, 0);
        d->accept();
    } });
    ASSERT_TRUE(seen);
    ASSERT_EQ(score->layer().size(), 3);
    EXPECT_EQ(score->layer()[1].name, "layer2");
    // Bit 0 is set in each layer even without a tag. "layer3" has the same mask, as its unknown
    // name "nothing" added no bit.
    for (const Layer& l : score->layer()) {
        EXPECT_EQ(l.tags, 1u) << qPrintable(l.name);
    }
    EXPECT_EQ(score->currentLayer(), 2);
    // the box lists them now
    ASSERT_NE(window->layerComboBox(), nullptr);
    EXPECT_EQ(window->layerComboBox()->count(), 3);
    EXPECT_EQ(window->layerComboBox()->currentIndex(), 2);
    // nothing to undo
    EXPECT_FALSE(getAction("undo")->isEnabled());
}

TEST_F(LayerManagerTest, AddingAndDeletingTagsThenSavedAndReopened)
{
    ASSERT_NE(openScore(true), nullptr);
    QStringList offered;
    // The first step handles the manager and stays active while the choosers run nested inside it.
    // Each of the five clicks on add or delete takes the next chooser step: three additions, one
    // deletion, one cancel.
    runManager({
        [&](QWidget* w) {
            auto d = qobject_cast<LayerManager*>(w);
            ASSERT_NE(d, nullptr);
            QTableWidget* layers = d->layersTable();
            QTableWidget* tags = d->tagsTable();
            ASSERT_EQ(layers->rowCount(), 2);
            EXPECT_EQ(cell(layers, 1, 0), "cue");
            EXPECT_EQ(cell(layers, 1, 1), "strings");
            EXPECT_EQ(layers->currentRow(), 1);
            EXPECT_EQ(cell(tags, 0, 0), "strings");
            EXPECT_EQ(cell(tags, 0, 1), "bowed");
            EXPECT_EQ(cell(tags, 1, 0), "winds");
            // Row 2 is tag 3. The name exists just in the table so far, yet the chooser must offer
            // it, as the check of the offered names shows.
            tags->item(2, 0)->setText("brass");
            // the chooser runs as the next step; here the cell has its name appended
            button(d, "addTagButton")->click();
            EXPECT_EQ(cell(layers, 1, 1), "strings,winds");
            button(d, "addTagButton")->click();
            // Adding does not look for duplicates in the cell. They do no harm to the mask, where
            // a name sets the same bit however often it occurs.
            EXPECT_EQ(cell(layers, 1, 1), "strings,winds,strings");
            layers->setCurrentCell(0, 0);
            button(d, "addTagButton")->click();
            EXPECT_EQ(cell(layers, 0, 1), "brass");
            layers->setCurrentCell(1, 0);
            button(d, "deleteTagButton")->click();
            // Deleting takes out the first match and leaves the later one: "strings,winds,strings"
            // becomes "winds,strings".
            EXPECT_EQ(cell(layers, 1, 1), "winds,strings");
            // a cancelled chooser changes nothing
            button(d, "deleteTagButton")->click();
            EXPECT_EQ(cell(layers, 1, 1), "winds,strings");
            d->accept();
        },
        chooseTag("winds", &offered),
        chooseTag("strings"),
        chooseTag("brass"),
        chooseTag("strings"),
        chooseTag(""),
    });
    EXPECT_EQ(offered, (QStringList { "strings", "winds", "brass" }));
    ASSERT_EQ(score->layer().size(), 2);
    // "brass" is tag 3, so its bit is 1 << 3 = 8, beside bit 0.
    EXPECT_EQ(score->layer()[0].tags, 1u | 8u);
    // "winds" is bit 2, value 4, and "strings" is bit 1, value 2. With bit 0 the mask is 7, which
    // is also expected after reading the file back.
    EXPECT_EQ(score->layer()[1].tags, 1u | 2u | 4u);
    EXPECT_EQ(score->currentLayer(), 1);

    // the file keeps tags and layers
    ASSERT_TRUE(window->saveFile(score));
    MasterScore* back = window->readScore(score->masterScore()->fileInfo().filePath());
    ASSERT_NE(back, nullptr);
    held.emplace_back(back);
    // The lists are indexed by tag number, not by table row: row 2 of the table is entry 3 here.
    EXPECT_EQ(back->layerTags()[3], "brass");
    EXPECT_EQ(back->layerTagComments()[1], "bowed");
    ASSERT_EQ(back->layer().size(), 2);
    EXPECT_EQ(back->layer()[1].name, "cue");
    EXPECT_EQ(back->layer()[1].tags, 7u);
    EXPECT_EQ(back->currentLayer(), 1);
}

TEST_F(LayerManagerTest, RenamingATagDropsItFromItsLayers)
{
    ASSERT_NE(openScore(true), nullptr);
    runManager({ [&](QWidget* w) {
        auto d = qobject_cast<LayerManager*>(w);
        ASSERT_NE(d, nullptr);
        // The layer cell still says "strings" after this. Names are matched against the tag table
        // on OK, so the old name finds no tag and the mask falls from 3 to 1.
        d->tagsTable()->item(0, 0)->setText("violins");
        d->accept();
    } });
    EXPECT_EQ(score->layerTags()[1], "violins");
    ASSERT_EQ(score->layer().size(), 2);
    EXPECT_EQ(score->layer()[1].tags, 1u);
}

TEST_F(LayerManagerTest, CancelChangesNothing)
{
    ASSERT_NE(openScore(true), nullptr);
    runManager({ [&](QWidget* w) {
        auto d = qobject_cast<LayerManager*>(w);
        ASSERT_NE(d, nullptr);
        // One edit of each kind, so that a leak of any of them shows below: a third layer, a
        // renamed tag, a renamed layer and another current row.
        button(d, "createButton")->click();
        d->tagsTable()->item(0, 0)->setText("violins");
        d->layersTable()->item(1, 0)->setText("renamed");
        d->layersTable()->setCurrentCell(0, 0);
        d->reject();
    } });
    EXPECT_EQ(score->layerTags()[1], "strings");
    ASSERT_EQ(score->layer().size(), 2);
    EXPECT_EQ(score->layer()[1].name, "cue");
    EXPECT_EQ(score->layer()[1].tags, 3u);
    EXPECT_EQ(score->currentLayer(), 1);
}

// A fixture of its own, since LayerManagerTest turns the experimental flag on in SetUp.
class WithoutExperimental : public WindowTest
{
};

TEST_F(WithoutExperimental, NoLayerEntryCommandOrBox)
{
    // The score does have two layers, so a missing box cannot be put down to a score without any.
    MasterScore* score = openWritten("layers.cvcx", layerScoreXml(true));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(window->layerComboBox(), nullptr);
    // findChildren searches recursively, so submenus are covered as well as the top menus.
    for (QMenu* m : window->menuBar()->findChildren<QMenu*>()) {
        for (QAction* a : m->actions()) {
            EXPECT_NE(a, getAction("layer")) << qPrintable(m->title());
        }
    }
    // With no steps, a dialog that opened would count as unexpected. Events are processed before
    // the count is read, to give a dialog opened late its chance to appear.
    ModalScript script;
    getAction("layer")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(score->layer().size(), 2);
}

}  // namespace tst_layermanager
