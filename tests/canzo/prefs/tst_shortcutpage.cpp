// The Shortcuts page of the preference dialog: the list and its search,
// defining, resetting and clearing keys on working copies that reach the
// commands only when applied, shortcut files and the printed list.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTreeWidget>

#include "appglobals.h"
#include "canzo/pagescores.h"
#include "canzo/prefs/preferencedialogtest.h"
#include "shortcut.h"
#include "prefs/shortcutcapturedialog.h"

namespace tst_shortcutpage {

using namespace Cv;
using CvTest::ModalScript;

const QKeySequence printKey(Qt::CTRL + Qt::Key_P);
const QKeySequence userKey(Qt::CTRL + Qt::ALT + Qt::Key_F9);
const QKeySequence secondKey(Qt::CTRL + Qt::ALT + Qt::Key_F10);

// Every test leaves the command table as it found it: the built-in keys.
class ShortcutPage : public CvTest::PreferenceDialogTest
{
protected:
    void SetUp() override
    {
        PreferenceDialogTest::SetUp();
        Shortcut::resetToDefault();
        Shortcut::dirty = false;
    }
    void TearDown() override
    {
        Shortcut::resetToDefault();
        Shortcut::dirty = false;
        enableExperimental = false;
        PreferenceDialogTest::TearDown();
    }
    static Shortcut* entry(const char* name) { return Shortcut::getShortcut(name); }
    static QList<QKeySequence> actionKeys(const char* name) { return entry(name)->action()->shortcuts(); }
    static QTreeWidgetItem* rowOf(PreferenceDialog* d, const QString& name)
    {
        for (int i = 0; i < d->shortcutList->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = d->shortcutList->topLevelItem(i);
            if (item->data(0, Qt::UserRole).toByteArray() == name.toLatin1()) {
                return item;
            }
        }
        return nullptr;
    }
    static QStringList shownNames(PreferenceDialog* d)
    {
        QStringList names;
        for (int i = 0; i < d->shortcutList->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = d->shortcutList->topLevelItem(i);
            if (!item->isHidden()) {
                names.append(QString::fromLatin1(item->data(0, Qt::UserRole).toByteArray()));
            }
        }
        return names;
    }
    static void select(PreferenceDialog* d, const char* name)
    {
        QTreeWidgetItem* item = rowOf(d, name);
        ASSERT_NE(item, nullptr) << name;
        d->shortcutList->setCurrentItem(item);
    }
    static Shortcut* copyOf(PreferenceDialog* d, const char* name) { return d->workingShortcuts().at(name); }
    static bool applyEnabled(PreferenceDialog* d) { return button(d, QDialogButtonBox::Apply)->isEnabled(); }
    // A step that presses the keys in the capture dialog and then one of its buttons.
    static ModalScript::Step capture(const QList<QPair<int, Qt::KeyboardModifiers>>& keys,
                                     QPushButton* ShortcutCaptureDialog::*button)
    {
        return [keys, button](QWidget* w) {
            auto dialog = qobject_cast<ShortcutCaptureDialog*>(w);
            ASSERT_NE(dialog, nullptr) << qPrintable(w->metaObject()->className());
            for (const auto& k : keys) {
                QTest::keyClick(dialog->nshrtLabel, Qt::Key(k.first), k.second);
            }
            QTest::mouseClick(dialog->*button, Qt::LeftButton);
        };
    }
    static ModalScript::Step captureUserKey(QPushButton* ShortcutCaptureDialog::*button)
    {
        return capture({ { Qt::Key_F9, Qt::ControlModifier | Qt::AltModifier } }, button);
    }
    static ModalScript::Step captureSecondKey(QPushButton* ShortcutCaptureDialog::*button)
    {
        return capture({ { Qt::Key_F10, Qt::ControlModifier | Qt::AltModifier } }, button);
    }
    PreferenceDialog* openShortcuts()
    {
        PreferenceDialog* d = open();
        d->General->setCurrentWidget(d->tabShortcuts);
        return d;
    }
};

TEST_F(ShortcutPage, ListsEveryCommandAlphabeticallyWithItsKeys)
{
    PreferenceDialog* d = openShortcuts();
    QTreeWidget* list = d->shortcutList;
    int hidden = 0;
    for (const auto& copy : d->workingShortcuts()) {
        QTreeWidgetItem* item = rowOf(d, copy.first);
        if (!item) {
            ++hidden;
            continue;
        }
        EXPECT_EQ(item->text(0), copy.second->descr());
        EXPECT_EQ(item->text(1), copy.second->keysToString());
    }
    EXPECT_EQ(list->topLevelItemCount() + hidden, int(d->workingShortcuts().size()));
    for (int i = 1; i < list->topLevelItemCount(); ++i) {
        const QString before = list->topLevelItem(i - 1)->text(0).toLower();
        const QString after = list->topLevelItem(i)->text(0).toLower();
        EXPECT_LE(before.localeAwareCompare(after), 0) << qPrintable(before) << " / " << qPrintable(after);
    }
    QTreeWidgetItem* print = rowOf(d, "print");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(1), "Ctrl+P");
    EXPECT_EQ(print->data(0, Qt::AccessibleTextRole).toString(), "Action: Print; Shortcut: Ctrl+P");
    EXPECT_FALSE(print->icon(0).isNull());
    QTreeWidgetItem* online = rowOf(d, "file-save-online");
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(online->data(1, Qt::AccessibleTextRole).toString(), "No shortcut defined");
}

TEST_F(ShortcutPage, ExperimentalCommandsOnlyInExperimentalMode)
{
    const QStringList experimental = { "layer", "media", "debugger", "insert-fretframe" };
    PreferenceDialog* d = openShortcuts();
    for (const QString& name : experimental) {
        EXPECT_EQ(rowOf(d, name), nullptr) << qPrintable(name);
    }
    const int normalRows = d->shortcutList->topLevelItemCount();
    press(d, QDialogButtonBox::Cancel);

    enableExperimental = true;
    openShortcuts();
    for (const QString& name : experimental) {
        EXPECT_NE(rowOf(d, name), nullptr) << qPrintable(name);
    }
    EXPECT_EQ(d->shortcutList->topLevelItemCount(), int(d->workingShortcuts().size()));
    EXPECT_GT(d->shortcutList->topLevelItemCount(), normalRows);
}

TEST_F(ShortcutPage, SearchFindsDescriptionsAndKeysInAnyCase)
{
    entry("print")->setKeys({ userKey });
    PreferenceDialog* d = openShortcuts();
    const int all = d->shortcutList->topLevelItemCount();
    const struct {
        const char* text;
        std::vector<const char*> shown;  // exactly these rows
    } cases[] = {
        { "ctrl+alt+F9", { "print" } },  // the key column alone
        { "CTRL+ALT+f9", { "print" } },
    };
    for (const auto& c : cases) {
        d->filterShortcuts->clear();
        QTest::keyClicks(d->filterShortcuts, c.text);
        QStringList expected;
        for (const char* n : c.shown) {
            expected.append(n);
        }
        EXPECT_EQ(shownNames(d), expected) << c.text;
    }
    // descriptions, ignoring case: every row found shows the text somewhere
    d->filterShortcuts->setText("uNdO");
    const QStringList undoRows = shownNames(d);
    EXPECT_TRUE(undoRows.contains("undo"));
    EXPECT_FALSE(undoRows.contains("print"));
    for (int i = 0; i < d->shortcutList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = d->shortcutList->topLevelItem(i);
        const bool found = item->text(0).contains("undo", Qt::CaseInsensitive)
                           || item->text(1).contains("undo", Qt::CaseInsensitive);
        EXPECT_EQ(item->isHidden(), !found) << qPrintable(item->text(0));
    }
    d->filterShortcuts->clear();
    EXPECT_EQ(shownNames(d).size(), all);

    // the search stays applied when the dialog is opened again
    d->filterShortcuts->setText("ctrl+alt+f9");
    press(d, QDialogButtonBox::Cancel);
    openShortcuts();
    EXPECT_EQ(shownNames(d), QStringList { "print" });
}

TEST_F(ShortcutPage, ReplaceAndAddChangeOnlyTheCopyUntilApplied)
{
    PreferenceDialog* d = openShortcuts();
    select(d, "print");
    {
        ModalScript script({ captureUserKey(&ShortcutCaptureDialog::replaceButton) });
        QTest::mouseClick(d->defineShortcut, Qt::LeftButton);
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(copyOf(d, "print")->keys(), QList<QKeySequence> { userKey }) << "exactly the captured sequence";
    EXPECT_EQ(rowOf(d, "print")->text(1), "Ctrl+Alt+F9");
    EXPECT_TRUE(applyEnabled(d));
    EXPECT_TRUE(d->shortcutsWereEdited());
    // the command answers to its old key until applied
    EXPECT_EQ(entry("print")->keys(), QList<QKeySequence> { printKey });
    EXPECT_EQ(actionKeys("print"), QList<QKeySequence> { printKey });
    EXPECT_FALSE(Shortcut::dirty);

    // activating the row opens the dialog too; Add appends
    {
        ModalScript script({ captureSecondKey(&ShortcutCaptureDialog::addButton) });
        d->shortcutList->setFocus();
        QTest::keyClick(d->shortcutList, Qt::Key_Return);
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_TRUE(d->isVisible()) << "Enter on a row does not press Ok";
    EXPECT_EQ(copyOf(d, "print")->keys(), (QList<QKeySequence> { userKey, secondKey }));
    EXPECT_EQ(rowOf(d, "print")->text(1), "Ctrl+Alt+F9; Ctrl+Alt+F10");
    EXPECT_EQ(actionKeys("print"), QList<QKeySequence> { printKey });

    press(d, QDialogButtonBox::Cancel);
    EXPECT_EQ(entry("print")->keys(), QList<QKeySequence> { printKey });
    EXPECT_EQ(actionKeys("print"), QList<QKeySequence> { printKey });
    EXPECT_FALSE(Shortcut::dirty) << "nothing to write at exit";
    openShortcuts();
    EXPECT_EQ(rowOf(d, "print")->text(1), "Ctrl+P");

    // applied: table, command and list agree
    select(d, "print");
    {
        ModalScript script({ captureUserKey(&ShortcutCaptureDialog::addButton) });
        QTest::mouseClick(d->defineShortcut, Qt::LeftButton);
    }
    press(d, QDialogButtonBox::Ok);
    EXPECT_EQ(entry("print")->keys(), (QList<QKeySequence> { printKey, userKey }));
    EXPECT_EQ(actionKeys("print"), (QList<QKeySequence> { printKey, userKey }));
    EXPECT_TRUE(Shortcut::dirty);
    EXPECT_FALSE(d->shortcutsWereEdited());
    openShortcuts();
    EXPECT_EQ(rowOf(d, "print")->text(1), "Ctrl+P; Ctrl+Alt+F9");
}

TEST_F(ShortcutPage, AddKeepsAStandardKeyAndCancelChangesNothing)
{
    PreferenceDialog* d = openShortcuts();
    const QList<QKeySequence> standardUndo = QKeySequence::keyBindings(QKeySequence::Undo);
    ASSERT_FALSE(standardUndo.isEmpty());
    select(d, "undo");
    {
        // Cancel in the capture dialog
        ModalScript script({ captureUserKey(&ShortcutCaptureDialog::cancelButton) });
        QTest::mouseClick(d->defineShortcut, Qt::LeftButton);
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_FALSE(applyEnabled(d));
    EXPECT_FALSE(d->shortcutsWereEdited());
    {
        ModalScript script({ captureUserKey(&ShortcutCaptureDialog::addButton) });
        QTest::mouseClick(d->defineShortcut, Qt::LeftButton);
    }
    EXPECT_EQ(copyOf(d, "undo")->keys(), standardUndo + QList<QKeySequence> { userKey });
    press(d, QDialogButtonBox::Apply);
    EXPECT_EQ(actionKeys("undo"), standardUndo + QList<QKeySequence> { userKey });
    EXPECT_EQ(rowOf(d, "undo")->text(1), entry("undo")->keysToString());
}

TEST_F(ShortcutPage, ClearAndResetWorkOnTheCurrentRow)
{
    entry("print")->setKeys({ userKey });
    Shortcut::dirty = false;
    PreferenceDialog* d = openShortcuts();

    // without a current row nothing happens
    d->shortcutList->setCurrentItem(nullptr);
    QTest::mouseClick(d->clearShortcut, Qt::LeftButton);
    QTest::mouseClick(d->resetShortcut, Qt::LeftButton);
    {
        ModalScript script;
        QTest::mouseClick(d->defineShortcut, Qt::LeftButton);
        EXPECT_EQ(script.unexpected(), 0);
    }
    EXPECT_FALSE(applyEnabled(d));
    EXPECT_FALSE(d->shortcutsWereEdited());

    select(d, "print");
    QTest::mouseClick(d->clearShortcut, Qt::LeftButton);
    EXPECT_EQ(rowOf(d, "print")->text(1), "");
    EXPECT_TRUE(copyOf(d, "print")->keys().isEmpty());
    EXPECT_TRUE(applyEnabled(d));
    EXPECT_EQ(actionKeys("print"), QList<QKeySequence> { userKey });

    QTest::mouseClick(d->resetShortcut, Qt::LeftButton);
    EXPECT_EQ(rowOf(d, "print")->text(1), "Ctrl+P");
    EXPECT_EQ(actionKeys("print"), QList<QKeySequence> { userKey });
    EXPECT_FALSE(Shortcut::dirty);
    press(d, QDialogButtonBox::Apply);
    EXPECT_EQ(actionKeys("print"), QList<QKeySequence> { printKey });
    EXPECT_FALSE(applyEnabled(d));

    // edits that end where they began still mark the table to be written
    Shortcut::dirty = false;
    select(d, "print");
    QTest::mouseClick(d->clearShortcut, Qt::LeftButton);
    QTest::mouseClick(d->resetShortcut, Qt::LeftButton);
    press(d, QDialogButtonBox::Apply);
    EXPECT_EQ(actionKeys("print"), QList<QKeySequence> { printKey });
    EXPECT_TRUE(Shortcut::dirty);
}

TEST_F(ShortcutPage, SavingWritesTheTableAsItIs)
{
    entry("print")->setKeys({ userKey });
    PreferenceDialog* d = openShortcuts();
    preferences.setPreference("application/paths/myShortcuts", path("home"));
    select(d, "print");
    QTest::mouseClick(d->clearShortcut, Qt::LeftButton);  // pending, not saved

    QFileDialog* seen = nullptr;
    QString title;
    QStringList filters;
    QString proposed;
    {
        ModalScript script({ [&](QWidget* w) {
            seen = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(seen, nullptr);
            title = seen->windowTitle();
            filters = seen->nameFilters();
            proposed = seen->selectedFiles().value(0);
            seen->reject();
        } });
        QTest::mouseClick(d->saveShortcutList, Qt::LeftButton);
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(title, "Save Shortcuts");
    EXPECT_EQ(filters, QStringList { "Cantovia Shortcuts File (*.xml)" });
    EXPECT_EQ(proposed, path("home/shortcuts.xml"));
    EXPECT_EQ(preferences.getString("application/paths/myShortcuts"), path("home")) << "cancelled";

    const QString out = path("saved.xml");
    {
        ModalScript script({ CvTest::chooseFiles({ out }) });
        QTest::mouseClick(d->saveShortcutList, Qt::LeftButton);
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(preferences.getString("application/paths/myShortcuts"), out);
    const QString xml = QString::fromUtf8(CvTest::readBytes(out));
    EXPECT_TRUE(xml.contains("<key>print</key>\n    <seq>Ctrl+Alt+F9</seq>")) << qPrintable(xml.left(600));
    // the written file gives the table's keys back
    Shortcut::resetToDefault();
    Shortcut::loadFromNewFile(out);
    EXPECT_EQ(entry("print")->keys(), QList<QKeySequence> { userKey });
    EXPECT_EQ(entry("undo")->standardKey(), QKeySequence::Undo);
}

TEST_F(ShortcutPage, LoadingAssignsTheFilesKeysAndRenewsThePage)
{
    const QString file = path("mine.xml");
    ASSERT_TRUE(CvTest::writeText(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Shortcuts>\n"
                                        "<SC><key>print</key><seq>Ctrl+Alt+F9</seq></SC>\n"
                                        "<SC><key>file-save-online</key><seq>Ctrl+Alt+F10</seq></SC>\n"
                                        "</Shortcuts>\n"));
    PreferenceDialog* d = openShortcuts();
    d->filterShortcuts->setText("ctrl+alt+f");
    EXPECT_TRUE(shownNames(d).isEmpty());
    select(d, "undo");
    QTest::mouseClick(d->clearShortcut, Qt::LeftButton);  // another edit, pending

    {
        QString title;
        QStringList filters;
        ModalScript script({ [&](QWidget* w) {
            auto dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            dialog->reject();
        } });
        QTest::mouseClick(d->loadShortcutList, Qt::LeftButton);
        EXPECT_EQ(title, "Load Shortcuts");
        EXPECT_EQ(filters, QStringList { "Cantovia Shortcuts File (*.xml)" });
    }
    EXPECT_EQ(actionKeys("print"), QList<QKeySequence> { printKey }) << "cancelled";

    {
        ModalScript script({ CvTest::chooseFiles({ file }) });
        QTest::mouseClick(d->loadShortcutList, Qt::LeftButton);
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(preferences.getString("application/paths/myShortcuts"), file);
    EXPECT_EQ(actionKeys("print"), QList<QKeySequence> { userKey });
    EXPECT_EQ(Shortcut::source, file);
    EXPECT_TRUE(Shortcut::dirty);
    // the page shows the loaded keys, still searched
    EXPECT_EQ(shownNames(d), (QStringList { "file-save-online", "print" }));
    EXPECT_EQ(rowOf(d, "print")->text(1), "Ctrl+Alt+F9");
    EXPECT_EQ(copyOf(d, "print")->keys(), QList<QKeySequence> { userKey });

    // a later edit applied keeps the loaded keys
    d->filterShortcuts->clear();
    select(d, "redo");
    QTest::mouseClick(d->clearShortcut, Qt::LeftButton);
    press(d, QDialogButtonBox::Ok);
    EXPECT_EQ(actionKeys("print"), QList<QKeySequence> { userKey });
    EXPECT_EQ(entry("file-save-online")->keys(), QList<QKeySequence> { secondKey });
    EXPECT_TRUE(actionKeys("redo").isEmpty());
    EXPECT_FALSE(actionKeys("undo").isEmpty());
}

// Lines of text with their top edge, from pdftotext -bbox, by page.
struct PdfWords {
    explicit PdfWords(const QString& file)
    {
        const QString html = CvTest::toolOutput("pdftotext", { "-bbox", file, "-" });
        static const QRegularExpression pageTag("<page ");
        static const QRegularExpression wordTag("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
        for (const QString& page : html.split(pageTag).mid(1)) {
            pages.append(QVector<QPair<double, QString>>());
            auto it = wordTag.globalMatch(page);
            while (it.hasNext()) {
                const auto m = it.next();
                pages.last().append(qMakePair(m.captured(2).toDouble(), m.captured(3)));
            }
        }
    }
    QVector<QVector<QPair<double, QString>>> pages;
};

TEST_F(ShortcutPage, PrintsTheShownRowsOverSeveralPages)
{
    PreferenceDialog* d = openShortcuts();
    const QString out = path("shortcuts.pdf");
    auto printTo = [&](bool accept) {
        QString seen;
        ModalScript script({ [&seen, accept, out](QWidget* w) {
            auto dialog = qobject_cast<QPrintDialog*>(w);
            ASSERT_NE(dialog, nullptr) << qPrintable(w->metaObject()->className());
            QPrinter* printer = dialog->printer();
            seen = QString("%1|%2|%3").arg(dialog->windowTitle(), printer->docName(), printer->creator());
            if (accept) {
                printer->setOutputFileName(out);
                dialog->done(QDialog::Accepted);
            } else {
                dialog->reject();
            }
        } });
        QTest::mouseClick(d->printShortcuts, Qt::LeftButton);
        EXPECT_EQ(script.answered(), 1);
        return seen;
    };
    EXPECT_EQ(printTo(false), "Print Shortcuts|Cantovia Shortcuts|Cantovia Version: 3.6.2");
    EXPECT_FALSE(QFile::exists(out));

    printTo(true);
    const PdfWords words(out);
    ASSERT_GE(words.pages.size(), 2);
    const QString all = CvTest::toolOutput("pdftotext", { "-layout", out, "-" });
    EXPECT_EQ(all.count("Cantovia Shortcuts"), 1) << "one heading";
    EXPECT_TRUE(CvTest::pdfPageText(out, 1).contains("Cantovia Shortcuts"));
    // 15 mm is 42.5 pt: the first row of a later page sits on the top margin
    double firstTop = 1e9;
    for (const auto& w : words.pages[1]) {
        firstTop = qMin(firstTop, w.first);
    }
    EXPECT_GT(firstTop, 25.0);
    EXPECT_LT(firstTop, 42.5);
    // every shown row once, in list order
    QStringList printed;
    for (const QString& line : all.split('\n')) {
        if (!line.trimmed().isEmpty() && !line.contains("Cantovia Shortcuts")) {
            // the PDF keeps ligatures such as "ﬁ"
            printed.append(line.trimmed().normalized(QString::NormalizationForm_KC));
        }
    }
    ASSERT_EQ(printed.size(), d->shortcutList->topLevelItemCount());
    for (int i = 0; i < printed.size(); ++i) {
        EXPECT_TRUE(printed[i].startsWith(d->shortcutList->topLevelItem(i)->text(0).simplified()))
            << i << " " << qPrintable(printed[i]);
    }

    // only the rows the search shows
    d->filterShortcuts->setText("ctrl+p");
    const QStringList shown = shownNames(d);
    ASSERT_FALSE(shown.isEmpty());
    QFile::remove(out);
    printTo(true);
    EXPECT_EQ(CvTest::pdfInfo(out, "Pages"), "1");
    const QString filtered = CvTest::toolOutput("pdftotext", { "-layout", out, "-" });
    EXPECT_TRUE(filtered.contains("Ctrl+P"));
    EXPECT_FALSE(filtered.contains(rowOf(d, "undo")->text(0) + " "));
}

}  // namespace tst_shortcutpage
