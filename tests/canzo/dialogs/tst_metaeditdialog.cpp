// The score properties dialog: the score's tags edited as one undo step,
// refused names, the closing question, where the score lives and who saved
// it, run from the real window.

#include <gtest/gtest.h>

#include <QAction>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include "appglobals.h"
#include "canzo/apprun.h"
#include "canzo/scoreview/longscore.h"
#include "canzo/urlcatcher.h"
#include "canzo/windowtest.h"
#include "cvtabbar.h"
#include "dialogs/metaeditdialog.h"
#include "model/excerpt.h"
#include "model/masterscore.h"
#include "libcanzo/messagelog.h"
#include "prefs/preferences.h"
#include "scoretab.h"
#include "shortcut.h"

namespace tst_metaeditdialog {

using namespace Cv;
using namespace CvTest;

// The helpers read the dialog's grid afresh on each call, so they follow rows added, renamed or
// deleted meanwhile. Column 0 holds the name, column 1 the value and column 2 the delete button,
// if the row has one.
class MetaEditDialogTest : public WindowTest
{
protected:
    MasterScore* open(const QString& name = "Quartet.cvcx")
    {
        MasterScore* score = openWritten(name, longScoreXml(LongScore()));
        // The menu command and tabText work on what is current in the window, so the score opened
        // here has to be the current one.
        EXPECT_EQ(window->currentScore(), score);
        return score;
    }

    // The tag rows of the dialog that are still there: name and value edits.
    static std::vector<std::pair<QLineEdit*, QLineEdit*>> rows(MetaEditDialog& d)
    {
        std::vector<std::pair<QLineEdit*, QLineEdit*>> r;
        // A QGridLayout does not lower its row count when widgets are removed. A deleted tag
        // leaves an empty row behind, which the check for null items skips.
        for (int row = 0; row < d.scrollAreaLayout->rowCount(); ++row) {
            QLayoutItem* n = d.scrollAreaLayout->itemAtPosition(row, 0);
            QLayoutItem* v = d.scrollAreaLayout->itemAtPosition(row, 1);
            if (n && v) {
                r.emplace_back(qobject_cast<QLineEdit*>(n->widget()), qobject_cast<QLineEdit*>(v->widget()));
            }
        }
        return r;
    }
    // Matches the text the name edit holds now, so a renamed row is found under its new name. The
    // first match wins, and null comes back if there is none.
    static QLineEdit* valueOf(MetaEditDialog& d, const QString& name)
    {
        for (const auto& r : rows(d)) {
            if (r.first->text() == name) {
                return r.second;
            }
        }
        return nullptr;
    }
    // Null means either that no row has this name or that the row has no delete button. A test for
    // a missing button must therefore know that the row exists.
    static QToolButton* deleteButtonOf(MetaEditDialog& d, const QString& name)
    {
        for (int row = 0; row < d.scrollAreaLayout->rowCount(); ++row) {
            QLayoutItem* n = d.scrollAreaLayout->itemAtPosition(row, 0);
            QLayoutItem* b = d.scrollAreaLayout->itemAtPosition(row, 2);
            if (n && qobject_cast<QLineEdit*>(n->widget())->text() == name) {
                return b ? qobject_cast<QToolButton*>(b->widget()) : nullptr;
            }
        }
        return nullptr;
    }

    // Runs "Score Properties…" from the File menu of the menu bar, the dialog
    // handled by the steps.
    void runFromMenu(std::vector<ModalScript::Step> steps)
    {
        QAction* entry = menuEntry(QString::fromUtf8("Score Properties…"));
        ASSERT_NE(entry, nullptr);
        // The count is taken before the steps are moved into the script. Comparing it with the
        // number answered catches a step that never ran, whose checks would otherwise be skipped
        // silently.
        const size_t n = steps.size();
        ModalScript script(std::move(steps));
        entry->trigger();
        EXPECT_EQ(script.answered(), int(n));
        EXPECT_EQ(script.unexpected(), 0);
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. Callers check
    // the result for null before they go on.
    static MetaEditDialog* dialogOf(QWidget* w)
    {
        auto d = qobject_cast<MetaEditDialog*>(w);
        EXPECT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
        return d;
    }
    QString tabText() const
    {
        const CvTabBar* bar = window->scoreTab1()->getTab();
        return bar->tabText(bar->currentIndex());
    }
};

TEST_F(MetaEditDialogTest, HeaderShowsVersionRevisionFormatAndWhereTheScoreLives)
{
    MasterScore* score = open();
    score->setProgramVersion("3.6.2");
    // Revisions up to 99999 are shown in decimal and larger ones in hexadecimal: 100000 is
    // 0x186a0. The two values next to each other pin the boundary.
    const struct {
        int revision;
        const char* shown;
    } revisions[] = { { 99999, "99999" }, { 100000, "186a0" }, { 0, "0" } };
    for (const auto& r : revisions) {
        score->setProgramRevision(r.revision);
        MetaEditDialog d(score);
        EXPECT_EQ(d.revision->text(), r.shown) << r.revision;
        EXPECT_EQ(d.version->text(), "3.6.2");
        EXPECT_EQ(d.level->text(), "302");
        EXPECT_EQ(d.objectName(), "MetaEditDialog");
        EXPECT_EQ(d.windowTitle(), "Score Properties");
    }

    // read and saved at one path
    const QString a = path("Quartet.cvcx");
    {
        // Each dialog lives in its own block, so the next one is built from the state the files
        // are in by then.
        MetaEditDialog d(score);
        EXPECT_EQ(d.filePath->text(), a);
        EXPECT_TRUE(d.revealButton->isEnabled());
    }
    // saved under another name: three lines, the new path first
    const QString b = path("Quartet-copy.cvcx");
    ASSERT_TRUE(window->saveAs(score, false, b, "cvcx"));
    {
        MetaEditDialog d(score);
        // After saving under another name the score still knows the path it was read from, and
        // both are shown. Revealing goes to the new path.
        EXPECT_EQ(d.filePath->text(), b + "\ninitially read from:\n" + a);
        EXPECT_EQ(d.revealedPath(), b);
    }
    // the new file gone: one run of rich text, bold at its start
    ASSERT_TRUE(QFile::remove(b));
    {
        MetaEditDialog d(score);
        EXPECT_TRUE(d.filePath->text().startsWith("<b>Not saved yet,</b>\ninitially read from:\n"));
        // QLabel's automatic text format uses this same test to tell markup from plain text, so a
        // failure here would mean tags shown literally.
        EXPECT_TRUE(Qt::mightBeRichText(d.filePath->text()));
        // the folder opened is that of the file read, never the label's text
        UrlCatcher catcher;
        // Takes over file URLs, so the click is recorded instead of opening a file manager. The
        // handler is registered by pointer and the catcher is local, so it is unregistered before
        // the ASSERT that could leave the block.
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        d.revealButton->click();
        QDesktopServices::unsetUrlHandler("file");
        ASSERT_EQ(catcher.urls.size(), 1u);
        EXPECT_EQ(catcher.urls[0].toLocalFile(), QFileInfo(a).absolutePath());
    }
    // the file read gone as well: nothing to reveal
    ASSERT_TRUE(QFile::remove(a));
    MetaEditDialog d(score);
    EXPECT_FALSE(d.revealButton->isEnabled());
}

// A new score, never read from a file: not saved yet, then the file it was
// saved to; nothing is asked of a file without a name on the way.
TEST_F(MetaEditDialogTest, ANewScoreShowsTheFileItWasSavedTo)
{
    MasterScore* score = open();
    // The score did come from a file. Clearing the import path, renaming it and marking it as
    // created puts it in the state of a new score.
    score->setImportedFilePath(QString());
    score->setName("Untitled");
    score->setCreated(true);
    // Listens from before the first dialog is built, so that a file access with an empty name in
    // either dialog or in the save would be logged.
    MessageLog log;
    {
        MetaEditDialog d(score);
        EXPECT_EQ(d.filePath->text(), "The score has not been saved yet.");
        EXPECT_FALSE(d.revealButton->isEnabled());
    }
    const QString saved = path("Untitled.cvcz");
    ASSERT_TRUE(window->saveAs(score, false, saved, "cvcz"));
    {
        MetaEditDialog d(score);
        // The path stands alone: with the import path empty there is no "initially read from"
        // part.
        EXPECT_EQ(d.filePath->text(), saved);
        EXPECT_TRUE(d.revealButton->isEnabled());
        EXPECT_EQ(d.revealedPath(), saved);
    }
    EXPECT_TRUE(log.list().filter("No file name specified").isEmpty()) << qPrintable(log.list().join('\n'));
}

TEST_F(MetaEditDialogTest, RowsComeInOrdinalOrderBuiltinNamesFixedCustomNamesDeletable)
{
    MasterScore* score = open();
    QMap<QString, QString> tags = score->metaTags();
    tags.insert("mood", "calm");
    tags.insert("Zeta", "z");
    for (int i = 0; i < 30; ++i) {  // more rows than the dialog shows at once
        // The number is padded to two digits, giving t00 to t29, so that alphabetical and
        // numerical order agree.
        tags.insert(QString("t%1").arg(i, 2, 10, QChar('0')), "");
    }
    score->setMetaTags(tags);
    // Set before the dialog is built, since the icon size checked below derives from it.
    preferences.setPreference("ui/theme/iconWidth", 28);
    MetaEditDialog d(score);

    QStringList names;
    for (const auto& r : rows(d)) {
        names.append(r.first->text());
    }
    // QMap keeps its keys sorted by character code, where "Z" (90) comes before "a" (97). The
    // dialog's rows must follow that order, which also lets an index into the names serve as an
    // index into rows().
    QStringList expected = tags.keys();
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.first(), "Zeta");  // upper case before lower case

    const auto builtin = rows(d)[size_t(names.indexOf("composer"))].first;
    EXPECT_TRUE(builtin->isReadOnly());
    EXPECT_EQ(builtin->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(builtin->toolTip(), "This is a builtin tag. Its name cannot be modified.");
    EXPECT_EQ(deleteButtonOf(d, "composer"), nullptr);
    const auto custom = rows(d)[size_t(names.indexOf("mood"))].first;
    EXPECT_FALSE(custom->isReadOnly());
    EXPECT_EQ(custom->placeholderText(), "Name");
    QToolButton* del = deleteButtonOf(d, "mood");
    ASSERT_NE(del, nullptr);
    // Half the scaled icon width plus 2, cut to a whole number. With a scaling of 1 that is 28 *
    // 0.5 + 2 = 16.
    const int w = int(28 * guiScaling * 0.5 + 2);
    EXPECT_EQ(del->iconSize(), QSize(w, w));

    // New: a row at the bottom, its name focused, its value with a placeholder
    d.show();
    const size_t before = rows(d).size();
    d.newButton->click();
    ASSERT_EQ(rows(d).size(), before + 1);
    EXPECT_EQ(rows(d).back().first->text(), "");
    EXPECT_EQ(rows(d).back().second->placeholderText(), "Value");
    EXPECT_EQ(d.focusWidget(), rows(d).back().first);
    // the new row is in view once the grid has grown
    QLineEdit* last = rows(d).back().first;
    // The layout and the scrolling settle while events are processed, so the check is repeated for
    // up to two seconds. The edit's rectangle is mapped to the viewport and must lie wholly inside
    // it; partly visible is not enough.
    EXPECT_TRUE(QTest::qWaitFor([&]() {
        const QRect inView(last->mapTo(d.scrollArea->viewport(), QPoint(0, 0)), last->size());
        return d.scrollArea->viewport()->rect().contains(inView);
    }, 2000));
    // Holding the button down adds further rows, but not before half a second, so an ordinary
    // click adds one.
    EXPECT_TRUE(d.newButton->autoRepeat());
    EXPECT_EQ(d.newButton->autoRepeatDelay(), 500);
}

TEST_F(MetaEditDialogTest, AnyEditMarksTheDialogModifiedAndASaveClearsIt)
{
    MasterScore* score = open();
    const struct {
        const char* what;
        std::function<void(MetaEditDialog&)> edit;
    } edits[] = {
        { "value", [](MetaEditDialog& d) { valueOf(d, "composer")->setText("Anna"); } },
        { "new row", [](MetaEditDialog& d) { d.newButton->click(); } },
        { "deletion", [](MetaEditDialog& d) { d.addTag("mood", "calm", false); d.setDirty(false);
                                                // The row is added and the flag reset first, so the
                                                // deletion alone is what marks the dialog as
                                                // modified.
                                                deleteButtonOf(d, "mood")->click(); } },
    };
    // The passes share one score, and each save is seen by the next. The second leaves a "mood"
    // tag, so the third starts with that row and adds another; deleting the first match leaves
    // one, and the save meets no duplicate name.
    for (const auto& e : edits) {
        MetaEditDialog d(score);
        QPushButton* save = d.buttonBox->button(QDialogButtonBox::Save);
        EXPECT_FALSE(save->isEnabled()) << e.what;
        e.edit(d);
        EXPECT_TRUE(save->isEnabled()) << e.what;
        // The first edit also changes the title from the plain "Score Properties" to one with the
        // score's name. The star goes again with the save, but the name stays.
        EXPECT_EQ(d.windowTitle(), "Score properties: Quartet*") << e.what;
        // The new row starts with an empty name, which save() refuses with a warning box. It needs
        // a name before the save below can succeed.
        if (QString(e.what) == "new row") {
            rows(d).back().first->setText("mood");
        }
        EXPECT_TRUE(d.save()) << e.what;
        EXPECT_FALSE(save->isEnabled()) << e.what;
        EXPECT_EQ(d.windowTitle(), "Score properties: Quartet") << e.what;
    }
}

TEST_F(MetaEditDialogTest, RefusedNamesWarnAndWriteNothing)
{
    MasterScore* score = open();
    const QMap<QString, QString> before = score->metaTags();
    // The three reasons for a refusal. "composer" is refused because the score already has that
    // built-in tag; the second half of the test shows that a built-in name the score lacks is
    // accepted.
    const struct {
        const char* name;
        const char* second;  // a second custom tag, or null
        const char* warning;
    } refused[] = {
        { "", nullptr, "Tags can't have empty names." },
        { "composer", nullptr, "composer is a reserved builtin tag.\nIt can't be used." },
        { "mood", "mood", "You have multiple tags with the same name." },
    };
    for (const auto& r : refused) {
        MetaEditDialog d(score);
        d.show();
        QLineEdit* name = d.addTag(r.name, "x", false).first;
        // Focus should land on the edit to be corrected. For a duplicate that is the later of the
        // two rows.
        QLineEdit* offending = name;
        if (r.second) {
            offending = d.addTag(r.second, "y", false).first;
        }
        // Set by hand, so the check after the refused save can tell that the edits still count as
        // unsaved.
        d.setDirty(true);
        BoxSeen seen;
        // The script must be in place before save(), which blocks in the warning box until it is
        // answered.
        ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
        EXPECT_FALSE(d.save()) << r.name;
        EXPECT_EQ(seen.title, "Cantovia");
        EXPECT_EQ(seen.text, r.warning);
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
        EXPECT_EQ(seen.defaultButton, QMessageBox::Ok);
        EXPECT_EQ(d.focusWidget(), offending) << r.name;
        EXPECT_TRUE(d.dirty());
        EXPECT_EQ(score->metaTags(), before);
    }

    // accepted: a leading space, an empty value, a built-in name the score
    // lacks, a renamed and a deleted custom tag
    QMap<QString, QString> tags = before;
    // Taken out so that "poet" is a built-in name this score does not have when the dialog opens.
    tags.remove("poet");
    tags.insert("mood", "calm");
    tags.insert("tempo", "slow");
    score->setMetaTags(tags);
    {
        MetaEditDialog d(score);
        // The space makes this a different key from "composer", so it is neither reserved nor a
        // duplicate.
        d.addTag(" composer", "", false);
        d.addTag("poet", "Rilke", false);
        for (const auto& r : rows(d)) {
            if (r.first->text() == "mood") {
                // Renaming in place keeps the value: "calm" moves to "feeling", and the old key
                // must be gone after the save.
                r.first->setText("feeling");
            }
        }
        deleteButtonOf(d, "tempo")->click();
        EXPECT_TRUE(d.save());
    }
    EXPECT_EQ(score->metaTag(" composer"), "");
    // The empty text alone does not prove that the tag was stored; the key has to be in the map.
    EXPECT_TRUE(score->metaTags().contains(" composer"));
    EXPECT_EQ(score->metaTag("poet"), "Rilke");
    EXPECT_EQ(score->metaTag("feeling"), "calm");
    EXPECT_FALSE(score->metaTags().contains("mood"));
    EXPECT_FALSE(score->metaTags().contains("tempo"));
    MetaEditDialog next(score);
    // Whether a row is fixed depends on the tag's name, not on how it was added: "poet" was
    // entered as a custom tag and comes back read-only.
    EXPECT_TRUE(rows(next)[size_t(score->metaTags().keys().indexOf("poet"))].first->isReadOnly());
}

TEST_F(MetaEditDialogTest, ClosingWithEditsAsksAndEscapeDropsThem)
{
    MasterScore* score = open();
    const QString composer = score->metaTag("composer");
    // Cleared so that finding the key later proves this run stored it.
    QSettings().remove("Geometries/MetaEditDialog");

    // Cancel keeps the dialog open, Discard closes it, nothing written
    {
        MetaEditDialog d(score);
        d.show();
        valueOf(d, "composer")->setText("Anna");
        BoxSeen seen;
        // One answer for each of the two close() calls below: the first is cancelled and leaves
        // the dialog open with its edits, the second discards them.
        ModalScript script({ pressButton(QMessageBox::Cancel, &seen), pressButton(QMessageBox::Discard) });
        d.close();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(seen.text, "You have unsaved changes.\nSave?");
        EXPECT_EQ(seen.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        EXPECT_EQ(seen.defaultButton, QMessageBox::Save);
        d.close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(score->metaTag("composer"), composer);
        EXPECT_TRUE(QSettings().contains("Geometries/MetaEditDialog"));
    }
    // Escape drops the edits without a question and stores no geometry
    QSettings().remove("Geometries/MetaEditDialog");
    {
        MetaEditDialog d(score);
        d.show();
        valueOf(d, "composer")->setText("Anna");
        // No answers are given, so a question box on Escape would count as unexpected. QDialog
        // turns Escape into reject(), a different way out from the close() used above.
        ModalScript script;
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_EQ(score->metaTag("composer"), composer);
        EXPECT_FALSE(QSettings().contains("Geometries/MetaEditDialog"));
    }
    // Save in the question writes the tags
    {
        MetaEditDialog d(score);
        d.show();
        valueOf(d, "composer")->setText("Anna");
        ModalScript script({ pressButton(QMessageBox::Save) });
        d.close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(score->metaTag("composer"), "Anna");
    }
}

// As a new user would: from the menu bar, edited, OK, undone, redone, saved
// and reopened; Cancel and Escape leave no trace.
TEST_F(MetaEditDialogTest, MenuRunIsOneUndoStepThatSurvivesSavingAndReopening)
{
    MasterScore* score = open();
    ASSERT_FALSE(score->dirty());
    const QString composer = score->metaTag("composer");
    // The step count before any edit; the counts below are measured against it.
    const int steps = score->undoStack()->count();

    // Cancel and Escape: no step, not modified
    runFromMenu({ [](QWidget* w) {
        MetaEditDialog* d = dialogOf(w);
        ASSERT_NE(d, nullptr);
        valueOf(*d, "composer")->setText("Nobody");
        d->reject();
    } });
    EXPECT_FALSE(score->dirty());
    EXPECT_EQ(score->undoStack()->count(), steps);
    EXPECT_EQ(score->metaTag("composer"), composer);

    // a Save and then OK in one opening: one step
    runFromMenu({ [](QWidget* w) {
        MetaEditDialog* d = dialogOf(w);
        ASSERT_NE(d, nullptr);
        valueOf(*d, "composer")->setText("Anna Berg");
        // Writes to the score at once, while the dialog stays open. The OK further down writes a
        // second time, and both must end up in the same undo step.
        EXPECT_TRUE(d->save());
        valueOf(*d, "arranger")->setText("Carl Dorn");
        d->newButton->click();
        rows(*d).back().first->setText("mood");
        rows(*d).back().second->setText("calm");
        d->buttonBox->button(QDialogButtonBox::Ok)->click();
    } });
    EXPECT_EQ(score->metaTag("composer"), "Anna Berg");
    EXPECT_EQ(score->metaTag("arranger"), "Carl Dorn");
    EXPECT_EQ(score->metaTag("mood"), "calm");
    EXPECT_TRUE(score->dirty());
    EXPECT_TRUE(tabText().endsWith("*")) << qPrintable(tabText());
    EXPECT_EQ(score->undoStack()->count(), steps + 1);

    // One undo has to take back the tags from the Save as well as those from OK. It also returns
    // the score to its unmodified state.
    getAction("undo")->trigger();
    EXPECT_EQ(score->metaTag("composer"), composer);
    EXPECT_EQ(score->metaTag("arranger"), "");
    EXPECT_FALSE(score->metaTags().contains("mood"));
    EXPECT_FALSE(score->dirty());
    getAction("redo")->trigger();
    EXPECT_EQ(score->metaTag("arranger"), "Carl Dorn");

    ASSERT_TRUE(window->saveFile(score));
    // The path is read before closeScore, after which the score is no longer used.
    const QString file = score->masterScore()->fileInfo().absoluteFilePath();
    window->closeScore(score);
    MasterScore* reopened = window->openScore(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->metaTag("composer"), "Anna Berg");
    EXPECT_EQ(reopened->metaTag("arranger"), "Carl Dorn");
    EXPECT_EQ(reopened->metaTag("mood"), "calm");

    AppHome home;
    // Runs the program itself on the saved file and reads the tags from the JSON it prints, a
    // check that does not rely on this window's state. Output that is not valid JSON gives an
    // empty object, so the comparison fails and shows the start of the output.
    const AppResult meta = home.run({ "--score-meta", file });
    ASSERT_EQ(meta.exitCode, 0) << qPrintable(meta.err);
    const QJsonObject metadata = QJsonDocument::fromJson(meta.out.toUtf8()).object()["metadata"].toObject();
    EXPECT_EQ(metadata["composer"].toString(), "Anna Berg") << qPrintable(meta.out.left(400));
}

TEST_F(MetaEditDialogTest, APartScoresDialogEditsItsOwnTags)
{
    MasterScore* score = open();
    QList<Excerpt*> excerpts = Excerpt::createAllExcerpt(score);
    ASSERT_FALSE(excerpts.isEmpty());
    // The list holds plain pointers. The first excerpt is taken out to be used, and the rest are
    // deleted here because nothing else takes them.
    Excerpt* e = excerpts.takeFirst();
    qDeleteAll(excerpts);
    // The excerpt gets its score and is added to the master before createExcerpt is run on it.
    e->setPartScore(new Score(score));
    score->addExcerpt(e);
    Excerpt::createExcerpt(e);
    Score* part = e->partScore();
    ASSERT_NE(part, nullptr);
    // Replaces the part's whole tag map, so exactly one row is expected, with a value that differs
    // from the master's.
    part->setMetaTags({ { "composer", "Part Original" } });
    MetaEditDialog d(part);
    ASSERT_EQ(rows(d).size(), 1u);
    ASSERT_NE(valueOf(d, "composer"), nullptr);
    EXPECT_EQ(valueOf(d, "composer")->text(), "Part Original");
    valueOf(d, "composer")->setText("Part Composer");
    ASSERT_TRUE(d.save());
    EXPECT_EQ(part->metaTag("composer"), "Part Composer");
    // The save went to the score the dialog was built with; the master keeps its own composer.
    EXPECT_NE(score->metaTag("composer"), "Part Composer");
}

}  // namespace tst_metaeditdialog
