// The start-up wizard: the layout it proposes for a language, its lists and
// answers, and the first start of the program with it, answered or cancelled.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QWizardPage>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include "appglobals.h"
#include "cantovia.h"
#include "file/cvzipwriter.h"
#include "model/masterscore.h"
#include "modalscript.h"
#include "prefs/preferences.h"
#include "shortcut.h"
#include "startup/startupwizard.h"
#include "startup/startupwizardpages.h"
#include "canzo/windowtest.h"
#include "workspace/workspace.h"
#include "workspace/workspacesmanager.h"
#include "settingsfolder.h"

using namespace Cv;
using namespace CvTest;

namespace tst_startupwizard {

// Tests the start-up wizard alone and as part of a whole program start. The fixture's tests build
// a wizard beside a test window, whose language list is loaded first, and read its pages directly;
// the default shortcuts are loaded again afterwards because the chosen file is shared state.
// firstStart() runs Cantovia::init() in a temporary home with a script answering the wizard,
// checks the files and settings left behind, takes the globals down and then passes the home on.
// homeOf() points the real program, run as a separate process, at that same home. The answers are
// still in the global preferences after firstStart() returns, where the last two tests check them.
class StartupWizardPages : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The path is joined without a slash, so canzoGlobalShare has to end in one. A failure
        // here keeps the test's body from running.
        ASSERT_TRUE(window->readLanguages(canzoGlobalShare + "locale/languages.xml"));
    }
    void TearDown() override
    {
        Shortcut::loadFromNewFile(":/data/shortcuts.xml");
        WindowTest::TearDown();
    }
};

TEST_F(StartupWizardPages, TheLocaleProposesItsKeyboardLayout)
{
    const struct {
        const char* locale;
        const char* layout;
    } rows[] = {
        { "fr_CA", "French French" }, { "fr_FR", "French French" }, { "de_CH", "T1 - Standard German" },
        { "sv_SE", "US - International" }, { "en_GB", "US-QWERTY" }, { "ja_JP", "JIS - Standard Japanese" },
        { "pt_BR", "Portuguese" }, { "ko_KR", "Korean - Dubeolsik" }, { "C", "US - International" },
    };
    for (const auto& r : rows) {
        preferences.setPreference("ui/application/language", r.locale);
        // Built after the preference is set, once per row, so each proposal comes from that row's
        // locale.
        StartupWizard wizard;
        EXPECT_EQ(wizard.keyboardLayout(), r.layout) << r.locale;
        // The list must show the proposal as well, not just the wizard return it.
        EXPECT_EQ(wizard.layoutPage()->layouts()->currentText(), r.layout) << r.locale;
    }
}

TEST_F(StartupWizardPages, ChoosingALanguageProposesItsLayout)
{
    preferences.setPreference("ui/application/language", "de_DE");
    StartupWizard wizard;
    QComboBox* languages = wizard.languagePage()->languages();
    ASSERT_EQ(languages->count(), window->languages().size());
    EXPECT_EQ(languages->itemText(0), "System (de_DE)");
    // The item's data is the language code the wizard hands back; its text is for display.
    EXPECT_EQ(languages->itemData(0).toString(), "system");
    EXPECT_EQ(wizard.keyboardLayout(), "T1 - Standard German");

    // findData() gives -1 for a code that is not in the list, which would clear the selection;
    // "fr" and "nl" therefore have to be in languages.xml.
    languages->setCurrentIndex(languages->findData("fr"));
    EXPECT_EQ(wizard.language(), "fr");
    EXPECT_EQ(wizard.keyboardLayout(), "French French");
    languages->setCurrentIndex(languages->findData("nl"));
    EXPECT_EQ(wizard.keyboardLayout(), "Dutch");
    // the system item stands for the current locale
    languages->setCurrentIndex(0);
    // The answer stays "system" and is not replaced by de_DE, although the layout is worked out
    // from de_DE.
    EXPECT_EQ(wizard.language(), "system");
    EXPECT_EQ(wizard.keyboardLayout(), "T1 - Standard German");
}

TEST_F(StartupWizardPages, FormPagesAndTheSortedLayoutList)
{
    StartupWizard wizard;
    EXPECT_EQ(wizard.objectName(), "StartupWizard");
    EXPECT_EQ(wizard.windowTitle(), "Startup Wizard");
    EXPECT_EQ(wizard.wizardStyle(), QWizard::ModernStyle);
    QStringList titles;
    for (int id : wizard.pageIds()) {
        titles << wizard.page(id)->title();
    }
    EXPECT_EQ(titles, QStringList({ "Welcome to Cantovia!", "Language", "Keyboard Layout", "Tours", "Thank you!" }));

    QComboBox* layouts = wizard.layoutPage()->layouts();
    // A layout added to or taken from the wizard changes this number.
    ASSERT_EQ(layouts->count(), 24);
    QStringList names;
    for (int i = 0; i < layouts->count(); ++i) {
        names << layouts->itemData(i).toString();
    }
    QStringList sorted = names;
    // QString's < compares code units, so "BEPO" comes before "Belgian French": 'E' is 0x45 and
    // 'e' is 0x65. A locale-aware sort would order them otherwise.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted) << "byte order, capitals first";
    EXPECT_EQ(names.first(), "AZERTY");
    EXPECT_EQ(names.indexOf("BEPO"), 1);
    EXPECT_EQ(names.indexOf("Belgian French"), 2);
    EXPECT_EQ(names.last(), "US-QWERTY");

    EXPECT_TRUE(wizard.showTours()) << "Yes is the proposal";
    // Checking No is enough for showTours() to turn false; the wizard need not be accepted.
    wizard.toursPage()->no()->setChecked(true);
    EXPECT_FALSE(wizard.showTours());
}

// Each page's text breaks into lines only where the text itself breaks:
// shown as a user steps through the wizard, no word is left on a line of
// its own.
TEST_F(StartupWizardPages, EachTextBreaksOnlyWhereItsLinesEnd)
{
    StartupWizard wizard;
    wizard.show();
    // The labels have their real widths only once the wizard is laid out on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    int pages = 0;
    // The loop ends on reaching the last page without checking it, so the five pages make a count
    // of 4.
    do {
        QWizardPage* page = wizard.currentPage();
        ASSERT_NE(page, nullptr);
        QLabel* label = page->findChild<QLabel*>();
        ASSERT_NE(label, nullptr) << qPrintable(page->title());
        // Lets the layout of a page just turned to settle before its label is measured.
        QApplication::processEvents();
        const int lines = label->text().split('\n').size();
        // The last line carries no leading below it, so that is added back before dividing. With a
        // font height of 14 and leading of 2, two lines take 14 + 16 = 30, and (30 + 2) / 16 = 2.
        const int shown = (label->heightForWidth(label->contentsRect().width()) + label->fontMetrics().leading())
                          / label->fontMetrics().lineSpacing();
        EXPECT_EQ(shown, lines) << qPrintable(page->title()) << ": " << qPrintable(label->text()) << " in "
                                << label->contentsRect().width() << " px";
        ++pages;
        wizard.next();
    } while (wizard.currentId() != wizard.pageIds().last());
    EXPECT_EQ(pages, 4);
    // the texts themselves are as they were
    EXPECT_EQ(wizard.page(wizard.pageIds().first())->findChild<QLabel*>()->text(),
              "This wizard will help you choose settings for Cantovia based on your locale,\n"
              " music level, and personal preferences.");
}

TEST_F(StartupWizardPages, TheLayoutChoosesTheShortcutFile)
{
    // The AZERTY rows come first, so the row after them passes only if the default file is really
    // loaded again. A name that is not known falls back to the default file too.
    const struct {
        const char* layout;
        const char* file;
    } rows[] = {
        { "French French", ":/data/shortcuts_AZERTY.xml" },
        { "AZERTY", ":/data/shortcuts_AZERTY.xml" },
        { "Belgian French", ":/data/shortcuts.xml" },
        { "no such layout", ":/data/shortcuts.xml" },
    };
    for (const auto& r : rows) {
        StartupWizard::autoSelectShortcuts(r.layout);
        EXPECT_EQ(Shortcut::source, r.file) << r.layout;
    }
}

// The first start of the program with a window, in this process, the wizard
// answered by the script.
// afterwards runs in the same home once the window is gone.
void firstStart(const std::function<void(QWidget*)>& answer,
                const std::function<void(const QTemporaryDir&)>& afterwards = nullptr)
{
    // Lives until the function returns, so the home is still there for afterwards.
    CvTest::SettingsFolder dir;
    for (const char* d : { "home", "config", "data", "runtime" }) {
        QDir(dir.path()).mkpath(d);
    }
    // homeOf() passes this folder as XDG_RUNTIME_DIR, which has to belong to its user alone.
    QFile::setPermissions(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", dir.filePath("home").toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    // Set before the first QSettings object below, so that the values written here land in the
    // temporary home and init() finds them there.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings().setValue("ui/application/startup/showSplashScreen", false);
    // A locale with a proposal of its own, so that a cancelled wizard has a result to recognise:
    // French French with the AZERTY shortcuts.
    QSettings().setValue("ui/application/language", "fr_CA");
    // no start page asked of the service
    QSettings().setValue("ui/application/startup/showStartCenter", false);
    // the usage-report question answered before
    QSettings().setValue("application/startup/telemetry_access_requested", "3.4.1");
    dataPath = dir.filePath("data");
    Canzo::noGui = false;
    Canzo::testMode = true;
    noSeq = true;

    QString seen;
    // In place before init(), because the wizard is answered from within that call. The object
    // name is kept and compared afterwards.
    ModalScript script({ [&](QWidget* w) {
        seen = w->objectName();
        answer(w);
    } });
    // the welcome tour, when the answer keeps tours on
    script.setIgnored([](QWidget* w) { return !qobject_cast<QWizard*>(w); });
    QStringList argv;
    Cantovia::init(argv);
    // A second wizard would raise the count.
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(seen, "StartupWizard");
    ASSERT_NE(canzo, nullptr);
    // This run still counts as the first, while the stored value checked below is already false
    // for the next one.
    EXPECT_TRUE(canzoFirstStart);

    QSettings settings;
    // The default of true makes a missing key fail as well.
    EXPECT_FALSE(settings.value("application/startup/firstStart", true).toBool());
    EXPECT_FALSE(preferences.getBool("application/startup/firstStart"));
    EXPECT_TRUE(QFile::exists(dataPath + "/workspaces/global/toolbar.xml"));
    EXPECT_TRUE(QFile::exists(dataPath + "/workspaces/global/guistate.xml"));
    // first() below needs a list that is not empty.
    ASSERT_FALSE(WorkspacesManager::visibleWorkspaces().isEmpty());
    EXPECT_EQ(WorkspacesManager::currentWorkspace(), WorkspacesManager::visibleWorkspaces().first());
    // Each folder must exist on disk and lie in the temporary home, which shows that the paths
    // follow HOME.
    for (const char* key : { "application/paths/myScores", "application/paths/myStyles", "application/paths/myImages",
                             "application/paths/myTemplates", "application/paths/myPlugins",
                             "application/paths/myExtensions" }) {
        const QString folder = preferences.getString(key);
        EXPECT_TRUE(QFileInfo(folder).isDir()) << key << " " << qPrintable(folder);
        EXPECT_TRUE(folder.startsWith(dir.filePath("home"))) << key;
    }
    EXPECT_EQ(preferences.getString("application/keyboardLayout"), settings.value("application/keyboardLayout"));

    // The filter comes off before the window it points to is deleted, and the score goes after the
    // window. The globals are reset so that later tests do not meet dead pointers or this run's
    // data path.
    qApp->removeEventFilter(canzo);
    delete canzo;
    canzo = nullptr;
    WorkspacesManager::clearWorkspaces();
    delete gscore;
    gscore = nullptr;
    Canzo::testMode = noSeq = false;
    dataPath.clear();
    // Runs last, when this process has let go of its window and score and another one can start in
    // the same home.
    if (afterwards) {
        afterwards(dir);
    }
}

// The real program in the home the first start made.
QProcessEnvironment homeOf(const QTemporaryDir& dir)
{
    // Starts from this process's environment and replaces just the entries that lead to the home
    // and to the screen.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir.filePath("home"));
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    // the killed program's socket and its audio server's files stay in the home
    env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    // The program gets its window without needing a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

TEST(FirstStartAnswered, StoresTheAnswersAndMakesTheUserFiles)
{
    firstStart([](QWidget* w) {
        // An ASSERT in this lambda leaves the lambda alone; firstStart() carries on with its own
        // checks.
        auto wizard = qobject_cast<StartupWizard*>(w);
        ASSERT_NE(wizard, nullptr);
        QComboBox* languages = wizard->languagePage()->languages();
        // Only the language is chosen. The German layout expected at the end must come from the
        // wizard's own proposal.
        languages->setCurrentIndex(languages->findData("de"));
        wizard->toursPage()->no()->setChecked(true);
        // Accepted from the first page, so pages not visited keep their proposals apart from what
        // was set here.
        wizard->accept();
    }, [](const QTemporaryDir& dir) {
        // the settings this test program wrote are the program's own
        const QString ini = dir.filePath("config/Cantovia/Cantovia3.ini");
        const QString written = QSettings().fileName();
        // The test's settings may lie under another name than the program's. The folder is made
        // and an old file removed first, because QFile::copy() does not overwrite.
        if (written != ini) {
            QDir().mkpath(QFileInfo(ini).path());
            QFile::remove(ini);
            ASSERT_TRUE(QFile::copy(written, ini)) << qPrintable(written);
        }
        // with no start center, whose page the real program would ask of the service
        ASSERT_FALSE(QSettings(ini, QSettings::IniFormat).value("ui/application/startup/showStartCenter", true).toBool());
        // started again, the program goes on to its window without asking
        QProcess p;
        p.setProcessEnvironment(homeOf(dir));
        p.setWorkingDirectory(dir.filePath("home"));
        p.start(CANTOVIA_BINARY, QStringList());
        ASSERT_TRUE(p.waitForStarted());
        QString err;
        QElapsedTimer t;
        t.start();
        // Reads the program's progress messages until the tours step shows up, the program ends or
        // 60 seconds pass; each wait lasts at most 100 ms, so the limits are looked at regularly.
        while (t.elapsed() < 60000 && !err.contains(QString::fromUtf8("Initializing tours…"))
               && p.state() == QProcess::Running) {
            p.waitForReadyRead(100);
            err += QString::fromUtf8(p.readAllStandardError());
        }
        // The program would go on running with its window, so it is ended here, and waited for
        // before the next process uses the same home.
        p.kill();
        p.waitForFinished();
        EXPECT_TRUE(err.contains(QString::fromUtf8("Initializing main window…"))) << qPrintable(err);
        // The wizard's message must be missing: the program has read firstStart as false from the
        // copied file.
        EXPECT_FALSE(err.contains(QString::fromUtf8("Initializing startup wizard…"))) << qPrintable(err);

        // and installs an extension into the user folder the first start made
        const QString package = dir.filePath("strings.caxt");
        Cv::CvZipWriter zip(package);
        // The id and version name the target folder, strings/1.0 below the extensions path; the
        // empty sfzs/ entry is enough to see that the content was unpacked.
        zip.addFile("metadata.json", "{ \"id\": \"strings\", \"version\": \"1.0\" }");
        zip.addDirectory("sfzs/");
        zip.close();
        // Asked after close(), so that an error while finishing the package counts too.
        ASSERT_EQ(zip.status(), Cv::CvZipWriter::NoError);
        QProcess e;
        e.setProcessEnvironment(homeOf(dir));
        e.setWorkingDirectory(dir.filePath("home"));
        e.start(CANTOVIA_BINARY, { "-E", package });
        // With -E the program is expected to install and end by itself, unlike the run above that
        // had to be killed.
        ASSERT_TRUE(e.waitForFinished(60000));
        EXPECT_EQ(e.exitCode(), 0) << e.readAllStandardError().constData();
        // The folder is taken from the file the real program uses, not from this process's
        // preferences.
        QSettings settings(ini, QSettings::IniFormat);
        const QString extensions = settings.value("application/paths/myExtensions").toString();
        ASSERT_FALSE(extensions.isEmpty());
        EXPECT_TRUE(QFileInfo(extensions + "/strings/1.0/sfzs").isDir()) << qPrintable(extensions);
    });
    EXPECT_EQ(preferences.getString("application/keyboardLayout"), "T1 - Standard German");
    EXPECT_EQ(preferences.getString("ui/application/language"), "de");
    EXPECT_FALSE(preferences.getBool("ui/application/startup/showTours"));
    // The German layout is not an AZERTY one, so the default shortcuts stay.
    EXPECT_EQ(Shortcut::source, ":/data/shortcuts.xml");
}

TEST(FirstStartCancelled, KeepsTheProposals)
{
    firstStart([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    // the locale's proposal: French French, with its AZERTY keys
    EXPECT_EQ(preferences.getString("application/keyboardLayout"), "French French");
    // fr_CA was stored before the start, yet "system" is expected: cancelling still stores the
    // wizard's proposal for the language.
    EXPECT_EQ(preferences.getString("ui/application/language"), "system");
    EXPECT_TRUE(preferences.getBool("ui/application/startup/showTours"));
    EXPECT_EQ(Shortcut::source, ":/data/shortcuts_AZERTY.xml");
    // This test has no fixture to put the shortcuts back, and the AZERTY file would otherwise stay
    // loaded for the tests after it.
    Shortcut::loadFromNewFile(":/data/shortcuts.xml");
}

}  // namespace tst_startupwizard
