// The resource manager as a user meets it: opened from the Help menu of the
// real window, it installs an extension whose template and workspace then
// show where the user looks for them, removes it again, and installs a
// language that the preferences then make current.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "canzo/newscore/newscorefixture.h"
#include "online/resourcemanager.h"
#include "prefs/preferencedialog.h"
#include "resourcetest.h"
#include "shortcut.h"
#include "translations.h"
#include "workspace/workspace.h"
#include "workspace/workspacesmanager.h"

namespace tst_resourceroad {

using namespace CvTest;

// Drives the real main window and a local repository through one long user journey, from the Help
// menu to a translated menu entry. inResourceManager opens the dialog and hands it to a step, in
// which click presses one row's button; offeredTemplates and workspaceMenu then read what the rest
// of the program shows. The steps build on each other: the extension must be installed before it
// can be removed, and the language before the preferences can apply it. Nested modal loops shape
// the code, since each dialog has to be worked and closed from inside the call that opened it.
QString workspaceDocument()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\"><Workspace>"
           "<Toolbar name=\"noteInput\"><action>tie</action></Toolbar></Workspace></cantoVia>\n";
}

class ResourceRoad : public NewScoreFixture
{
protected:
    void SetUp() override
    {
        NewScoreFixture::SetUp();
        // The folder for extensions is made under the test's temporary directory before any step
        // installs into it.
        QDir(dir.path()).mkpath("extensions");
    }
    void TearDown() override
    {
        // The base class cleans up first; translators, locale, preference and workspaces are
        // shared by the whole process and are reset afterwards.
        NewScoreFixture::TearDown();
        Cv::removeTranslations();
        QLocale::setDefault(QLocale::c());
        Cv::preferences.setPreference("ui/application/language", QVariant());
        Cv::WorkspacesManager::clearWorkspaces();
        // Checked here so that each test of this fixture is covered: no request may have been
        // meant for another host than the local one.
        EXPECT_TRUE(repo.foreignHosts().isEmpty()) << "asked: " << qPrintable(repo.foreignHosts().join(' '));
    }

    // Opens Help > Resource Manager, runs step on the dialog and closes it.
    void inResourceManager(const std::function<void(Cv::ResourceManager*)>& step)
    {
        QMenu* help = window->findChild<QMenu*>("Help");
        ASSERT_NE(help, nullptr);
        QAction* entry = nullptr;
        // The entry is found by the text the user reads, not by its internal name, so this works
        // only while the window is untranslated.
        for (QAction* a : help->actions()) {
            if (a->text() == QString::fromUtf8("&Resource Manager…")) {
                entry = a;
            }
        }
        ASSERT_NE(entry, nullptr);
        // started is set on entry and steers the outer script; ran is set after the step has
        // returned, so a failed cast, which leaves the lambda early, shows up as a failure below.
        bool ran = false;
        bool started = false;
        ModalScript script({ [&](QWidget* w) {
            started = true;
            auto manager = qobject_cast<Cv::ResourceManager*>(w);
            ASSERT_NE(manager, nullptr) << qPrintable(w->metaObject()->className());
            // the boxes of the installation come and go inside the step
            BoxSeen seen;
            // Would press Ok on any message box, so that an unwanted one cannot block the run. The
            // check after the step expects none and prints the title and text of the box if there
            // was one.
            ModalScript inner({ pressButton(QMessageBox::Ok, &seen) });
            // The manager is itself a modal window still on screen, so the inner script must be
            // told not to treat it as a box to answer.
            inner.setIgnored([manager](QWidget* shown) { return shown == manager || waitsOnItsOwn(shown); });
            step(manager);
            EXPECT_EQ(inner.answered(), 0) << qPrintable(seen.title) << ": " << qPrintable(seen.text);
            ran = true;
            manager->reject();
        } });
        // the dialog, once handed to the step, and the boxes it shows are
        // the step's
        script.setIgnored([&started](QWidget* w) {
            // Before the step starts, only the manager passes this filter and reaches the script;
            // from then on everything is ignored here and left to the inner script.
            return started || waitsOnItsOwn(w) || !qobject_cast<Cv::ResourceManager*>(w);
        });
        // Returns only after manager->reject(), so callers can look at the results right after
        // inResourceManager.
        entry->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(script.unexpected(), 0);
    }
    static void click(Cv::ResourceManager* m, bool languages, const QString& row, int col, const QString& expected)
    {
        auto bar = m->tabs()->tabBar();
        const int tab = languages ? 1 : 0;
        // Clicks the tab as a user would. The row's button lies on that page, and a button on a
        // hidden page would not be visible to the user.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        ASSERT_EQ(m->tabs()->currentIndex(), tab);
        QTableWidget* t = languages ? m->languagesTable() : m->extensionsTable();
        const int r = rowOf(t, row);
        ASSERT_GE(r, 0) << qPrintable(row);
        QPushButton* b = cellButton(t, r, col);
        // A disabled button would swallow the click, and the text check could then pass without
        // anything having happened.
        ASSERT_TRUE(b && b->isEnabled()) << qPrintable(row);
        QTest::mouseClick(b, Qt::LeftButton);
        // Compared without waiting, since the click handler does its work before returning.
        EXPECT_EQ(b->text(), expected) << qPrintable(row);
    }
    // The templates File > New offers.
    QStringList offeredTemplates()
    {
        QStringList names;
        ModalScript script({ [&names](QWidget* d) {
            auto w = qobject_cast<Cv::NewWizard*>(d);
            ASSERT_NE(w, nullptr);
            QTreeWidget* tree = w->templatePage()->templateBrowser()->templateTree;
            for (QTreeWidgetItemIterator i(tree); *i; ++i) {
                // Only selectable items are templates; this keeps category headings out, on which
                // the cast below would be wrong.
                if ((*i)->flags() & Qt::ItemIsSelectable) {
                    names.append(static_cast<Cv::TemplateItem*>(*i)->info().completeBaseName());
                }
            }
            // Closes the wizard without creating a score; until then trigger() below does not
            // return.
            w->reject();
        } });
        QAction* fileNew = Cv::getAction("file-new");
        EXPECT_NE(fileNew, nullptr);
        fileNew->trigger();
        EXPECT_EQ(script.answered(), 1);
        return names;
    }
    // The entries of the workspaces menu as the user opens it.
    QStringList workspaceMenu()
    {
        // The menu is shown first so that its actions reflect the workspaces present now, not
        // those of an earlier call.
        window->showWorkspaceMenu();
        QStringList texts;
        for (QAction* a : Cv::Workspace::findMenuFromString("menu-workspaces")->actions()) {
            texts.append(a->text());
        }
        return texts;
    }

    LocalRepository repo;
};

TEST_F(ResourceRoad, InstallUseAndRemoveFromTheHelpMenu)
{
    writeStandardTemplates();
    QByteArray workspace;
    {
        // The workspace is built as a file because the writer needs a path. It is read back only
        // after close(), as a ZIP archive ends with its directory, and is then deleted so that the
        // only copy left is the one inside the extension package.
        Cv::CvZipWriter zip(path("jazz.workspace"));
        zip.addFile("META-INF/container.xml",
                    QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container><rootfiles>"
                               "<rootfile full-path=\"workspace.xml\"/></rootfiles></container>\n"));
        zip.addFile("workspace.xml", workspaceDocument().toUtf8());
        zip.close();
        workspace = readBytes(path("jazz.workspace"));
        QFile::remove(path("jazz.workspace"));
    }
    const QByteArray package = extensionPackage(
        "jazzpack", "1.0",
        { { "templates/Jazz Trio.cvcx", scoreXml({ "Flute" }, false).toUtf8() },
          { "workspaces/Jazz.workspace", workspace } },
        path("p.caxt"));
    repo.serveExtensions({ { "jazzpack", extensionEntry("Jazz Pack", "1.0", "jazzpack.caxt", package) } });
    repo.servePackage("extensions", "jazzpack.caxt", package);

    // "eo" is a language in which the expected text cannot come from anywhere but this catalogue.
    // Its bytes go into the package and, hashed, into the list.
    const QByteArray about = catalogue(path("canzo_eo.qm"), "Cv::Cantovia", { { "&About…", "&Pri…" } });
    ASSERT_FALSE(about.isEmpty());
    const QByteArray instruments = catalogue(path("instruments_eo.qm"), "Instrument", { { "Flute", "Fluto" } });
    const QByteArray tours = catalogue(path("tours_eo.qm"), "Tour", { { "Next", "Sekva" } });
    const QByteArray language =
        zipOf({ { "canzo_eo.qm", about }, { "instruments_eo.qm", instruments }, { "tours_eo.qm", tours } },
              path("eo.zip"));
    // The outer hash covers the ZIP file and the three inner ones the files in it; the file names
    // must equal those in the package, or the language would not count as up to date after the
    // installation.
    repo.serveLanguages({ { "eo", QJsonObject { { "name", "Esperanto" }, { "file_name", "eo.zip" },
                                                 { "file_size", "3" }, { "hash", sha1Hex(language) },
                                                 { "canzo", QJsonObject { { "file_name", "canzo_eo.qm" },
                                                                          { "hash", sha1Hex(about) } } },
                                                 { "instruments", QJsonObject { { "file_name", "instruments_eo.qm" },
                                                                                { "hash", sha1Hex(instruments) } } },
                                                 { "tours", QJsonObject { { "file_name", "tours_eo.qm" },
                                                                          { "hash", sha1Hex(tours) } } } } } });
    repo.servePackage("languages", "eo.zip", language);

    // Without these two checks, finding the names later would not prove that the extension brought
    // them.
    ASSERT_FALSE(offeredTemplates().contains("Jazz Trio"));
    ASSERT_FALSE(workspaceMenu().contains("Jazz"));

    inResourceManager([](Cv::ResourceManager* m) { click(m, false, "Jazz Pack", 3, "Up to date"); });
    EXPECT_TRUE(offeredTemplates().contains("Jazz Trio"));
    EXPECT_TRUE(workspaceMenu().contains("Jazz"));

    // A newly opened dialog must recognise the extension from disk. Clicking column 4 leaves that
    // button's own text at "Uninstall", while the button in column 3 goes back to "Install".
    inResourceManager([](Cv::ResourceManager* m) {
        EXPECT_EQ(cellButton(m->extensionsTable(), 0, 3)->text(), "Up to date");
        click(m, false, "Jazz Pack", 4, "Uninstall");
        EXPECT_EQ(cellButton(m->extensionsTable(), 0, 3)->text(), "Install");
    });
    EXPECT_FALSE(offeredTemplates().contains("Jazz Trio"));
    EXPECT_FALSE(workspaceMenu().contains("Jazz"));

    inResourceManager([](Cv::ResourceManager* m) { click(m, true, "Esperanto", 3, "Up to date"); });
    QAction* aboutAction = nullptr;
    for (QAction* a : window->findChild<QMenu*>("Help")->actions()) {
        if (a->menuRole() == QAction::AboutRole) {
            aboutAction = a;
        }
    }
    ASSERT_NE(aboutAction, nullptr);
    // Installing a language that is not the current one must leave the interface as it is.
    EXPECT_EQ(aboutAction->text(), QString::fromUtf8("&About…"));

    // The preferences can offer Esperanto only if the window knows the language, so this list is
    // read before the dialog is opened.
    ASSERT_TRUE(writeText(path("languages.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<languages>\n"
                                                 "<language code=\"eo\" name=\"Esperanto\"/>\n</languages>\n"));
    ASSERT_TRUE(window->readLanguages(path("languages.xml")));
    Cv::Workspace::findActionFromString("preference-dialog")->trigger();
    Cv::PreferenceDialog* prefs = window->preferenceDialog();
    ASSERT_TRUE(prefs && prefs->isVisible());
    // findText returns -1 for a missing entry, which would clear the selection, and the wait below
    // would then fail.
    prefs->language->setCurrentIndex(prefs->language->findText("Esperanto"));
    QTest::mouseClick(prefs->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // The new text arrives after Ok through event processing, so the test waits up to five seconds
    // for it.
    EXPECT_TRUE(QTest::qWaitFor([aboutAction]() { return aboutAction->text() == QString::fromUtf8("&Pri…"); }, 5000))
        << qPrintable(aboutAction->text());
}

}  // namespace tst_resourceroad
