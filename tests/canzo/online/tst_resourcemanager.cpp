// The resource manager's tables against a repository the test serves over
// TLS on 127.0.0.1: what each list shows, and what each row's button
// downloads, verifies, installs and removes.

#include <gtest/gtest.h>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonObject>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "appglobals.h"
#include "extension.h"
#include "online/resourcemanager.h"
#include "prefs/preferences.h"
#include "resourcetest.h"
#include "shortcut.h"
#include "translations.h"

namespace tst_resourcemanager {

using namespace CvTest;
using Cv::ResourceManager;

// Serves lists and packages from a local repository, opens ResourceManager on them and compares
// rows, button texts and files on disk with what each case expects. The tests share one pattern:
// serve, construct the manager, find a button through cellButton, click it, then look at the
// button and the folders. Serving comes before construction, since the tables are checked straight
// after the constructor without waiting. The server address, the language preference and the share
// folder are process-wide, so whatever changes them puts them back. Language entries carry two
// levels of hash: one for the package and one for each of the three files in it.
QJsonObject languageEntry(const QString& name, const QString& fileName, const QString& kilobytes,
                          const QByteArray& package, const QJsonObject& files = QJsonObject())
{
    QJsonObject e { { "name", name }, { "file_name", fileName }, { "file_size", kilobytes },
                    { "hash", sha1Hex(package) } };
    // The inner files become members of the entry itself, beside "name" and "hash"; insert()
    // replaces a value whose key is already there, so a key in files wins over the ones above.
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        e.insert(it.key(), it.value());
    }
    return e;
}

// The hash is taken over the unpacked content, so an installed file can be compared with the list
// without having the package at hand.
QJsonObject innerFile(const QString& fileName, const QByteArray& content)
{
    return QJsonObject { { "file_name", fileName }, { "hash", sha1Hex(content) } };
}

// ---------------------------------------------------------------------------

class ResourceLists : public ResourceTest
{
};

TEST_F(ResourceLists, TheHelpMenuOpensTheDialogModallyOnItsExtensionsTabWhereItWasLeft)
{
    QAction* entry = Cv::getAction("resource-manager");
    ASSERT_NE(entry, nullptr);
    QMenu* help = window->findChild<QMenu*>("Help");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->actions().contains(entry));

    QString title;
    QString tab;
    bool modal = false;
    QSize size;
    {
        // The script acts on the dialog from inside trigger(), which does not return until the
        // dialog is closed. Everything the checks need is therefore copied out through the
        // captured variables, and the step has to end with reject().
        CvTest::ModalScript first({ [&](QWidget* w) {
            title = w->windowTitle();
            modal = w->isModal();
            auto tabs = w->findChild<QTabWidget*>("tabs");
            ASSERT_NE(tabs, nullptr);
            tab = tabs->currentWidget()->objectName();
            // A size set by the test rather than the default one, so that finding it again on the
            // second opening shows it was stored and restored.
            w->resize(640, 520);
            size = w->size();
            qobject_cast<QDialog*>(w)->reject();
        } });
        entry->trigger();
        // One answered and none unexpected means exactly one modal window came up, the dialog
        // itself.
        EXPECT_EQ(first.answered(), 1);
        EXPECT_EQ(first.unexpected(), 0);
    }
    EXPECT_EQ(title, "Cantovia Resources");
    EXPECT_TRUE(modal);
    EXPECT_EQ(tab, "extensions");
    // Closing with reject() is enough to store the geometry; no accept is needed.
    EXPECT_TRUE(QSettings().contains("Geometries/ResourceManager"));

    QSize again;
    // The second opening only reads the size before closing, so it must come from what the first
    // run stored.
    CvTest::ModalScript second({ [&](QWidget* w) {
        again = w->size();
        qobject_cast<QDialog*>(w)->reject();
    } });
    entry->trigger();
    EXPECT_EQ(second.answered(), 1);
    EXPECT_EQ(again, size);
    // nothing left after the runs
    EXPECT_TRUE(window->findChildren<ResourceManager*>().isEmpty());
}

TEST_F(ResourceLists, RowsOfTheListedEntries)
{
    const QByteArray pkg("package");
    // Each case gives the raw list and the names expected in column 0, where "" is a row without
    // an entry. The number of rows follows the number of members, not of usable entries: in the
    // hand-built documents four members give two rows and three members give one, while a single
    // member leaves the two rows the table starts with. A refused entry does not leave a gap: of
    // A, B and C with B refused, C moves up and the empty row ends the table.
    const struct {
        const char* name;
        QByteArray extensions;  // empty: nothing served
        QStringList names;      // column 0 of the extensions table
    } cases[] = {
        { "unreachable", QByteArray(), { "", "" } },
        { "not JSON", "<html>", { "", "" } },
        { "not an object", "[1, 2]", { "", "" } },
        { "an empty file name gets no row",
          listDocument({ { "a", extensionEntry("A", "1.0", "a.caxt", pkg) },
                         { "b", extensionEntry("B", "1.0", "", pkg) },
                         { "c", extensionEntry("C", "1.0", "c.caxt", pkg) } }),
          { "A", "C", "" } },
        { "a file name that is not a plain name gets no row",
          listDocument({ { "a", extensionEntry("A", "1.0", "../a.caxt", pkg) },
                         { "b", extensionEntry("B", "1.0", "sub/b.caxt", pkg) },
                         { "c", extensionEntry("C", "1.0", "c.caxt", pkg) } }),
          { "C", "", "" } },
        { "fewer entries than members leave empty rows",
          QJsonDocument(QJsonObject { { "a", extensionEntry("A", "1.0", "a.caxt", pkg) },
                                      { "n1", 1 }, { "n2", 2 }, { "n3", 3 } }).toJson(),
          { "A", "" } },
        { "more entries than members show the first",
          QJsonDocument(QJsonObject { { "a", extensionEntry("A", "1.0", "a.caxt", pkg) },
                                      { "b", extensionEntry("B", "1.0", "b.caxt", pkg) },
                                      { "c", extensionEntry("C", "1.0", "c.caxt", pkg) } }).toJson(),
          { "A" } },
        { "fewer than two members keep the form's rows",
          QJsonDocument(QJsonObject { { "a", extensionEntry("A", "1.0", "a.caxt", pkg) } }).toJson(),
          { "A", "" } },
    };
    // Kept because the cases below replace the variable, and the later ones need the fixture's own
    // address again.
    const QByteArray repository = qgetenv("CANTOVIA_TEST_RESOURCE_SERVER");
    // a server whose certificate nobody vouches for is never read
    {
        const TestCertificates& certificates = TestCertificates::instance();
        // This server would answer with a valid list, so empty rows can only come from refusing
        // its certificate. The empty received() shows that the connection ended before any request
        // was sent.
        LocalHttpServer stranger(certificates.stranger(), certificates.strangerKey());
        stranger.answer("/3.6/extensions/details.json", 200, "OK",
                        listDocument({ { "a", extensionEntry("A", "1.0", "a.caxt", pkg) } }));
        qputenv("CANTOVIA_TEST_RESOURCE_SERVER", stranger.origin().toEncoded());
        ResourceManager manager(window.get());
        EXPECT_EQ(column(manager.extensionsTable(), 0), QStringList({ "", "" }));
        EXPECT_TRUE(stranger.received().isEmpty());
    }
    for (const auto& c : cases) {
        // nothing listens at port 9
        qputenv("CANTOVIA_TEST_RESOURCE_SERVER", c.extensions.isEmpty() ? "https://127.0.0.1:9" : repository);
        repo.serveList("extensions", c.extensions);
        ResourceManager manager(window.get());
        EXPECT_EQ(column(manager.extensionsTable(), 0), c.names) << c.name;
        // With no server at all the language list cannot be read either, so both tables keep their
        // two empty rows.
        if (c.extensions.isEmpty()) {
            EXPECT_EQ(column(manager.languagesTable(), 0), QStringList({ "", "" })) << c.name;
        }
    }
    // The last case leaves the right address already; setting it here keeps that true if the cases
    // are reordered.
    qputenv("CANTOVIA_TEST_RESOURCE_SERVER", repository);
}

TEST_F(ResourceLists, SizesShowInTheirUnitsAndSortAsNumbers)
{
    const QByteArray pkg("package");
    QJsonObject big = extensionEntry("Big", "1.0", "big.caxt", pkg);
    // The value is larger than a 32-bit integer can hold; the table is expected to show it as "0
    // B" and to sort it as zero.
    big.insert("file_size", 5000000000.0);
    QJsonObject small = extensionEntry("Small", "1.0", "small.caxt", pkg);
    small.insert("file_size", 900);
    QJsonObject two = extensionEntry("Two", "1.0", "two.caxt", pkg);
    two.insert("file_size", 2048);
    repo.serveExtensions({ { "big", big }, { "small", small }, { "two", two } });
    // Language sizes are strings that already count kilobytes, unlike the extension sizes above,
    // which are numbers of bytes: "900" here shows as "900 KB", while 900 there shows as "900 B".
    repo.serveLanguages({ { "de", languageEntry("Deutsch", "de.zip", "900", pkg) },
                          { "fr", languageEntry("Français", "fr.zip", "2000.5", pkg) },
                          { "it", languageEntry("Italiano", "it.zip", "35", pkg) } });
    ResourceManager manager(window.get());
    QTableWidget* e = manager.extensionsTable();
    EXPECT_EQ(column(e, 2), QStringList({ "0 B", "900 B", "2 KB" }));
    // Numeric order gives 2048, 900, 0. Compared as text, "900 B" would come before "2 KB" and
    // Small would lead.
    e->sortItems(2, Qt::DescendingOrder);
    EXPECT_EQ(column(e, 0), QStringList({ "Two", "Small", "Big" }));
    QTableWidget* l = manager.languagesTable();
    EXPECT_EQ(column(l, 2), QStringList({ "900 KB", "2000.5 KB", "35 KB" }));
    // Numeric order gives 35, 900, 2000.5. Compared as text, "2000.5 KB" would come first.
    l->sortItems(2, Qt::AscendingOrder);
    EXPECT_EQ(column(l, 0), QStringList({ "Italiano", "Deutsch", "Français" }));
    // the address of every list is the secure one
    EXPECT_EQ(repo.server->receivedAt("/3.6/extensions/details.json").size(), 1);
    EXPECT_EQ(repo.server->receivedAt("/3.6/languages/details.json").size(), 1);
}

TEST_F(ResourceLists, TheInterfaceLanguageComesFirst)
{
    const QByteArray pkg("package");
    repo.serveLanguages({ { "de", languageEntry("Deutsch", "de.zip", "1", pkg) },
                          { "fr", languageEntry("Français", "fr.zip", "1", pkg) },
                          { "pt_BR", languageEntry("Português (Brasil)", "pt_BR.zip", "1", pkg) } });
    // An exact code wins, as for "pt_BR"; "de_AT" has no entry of its own and falls back to "de";
    // "nl" matches nothing and leaves the order of the list. In each case the other languages keep
    // their order behind the first.
    const struct {
        const char* language;
        QStringList order;
    } cases[] = {
        { "pt_BR", { "Português (Brasil)", "Deutsch", "Français" } },
        { "de_AT", { "Deutsch", "Français", "Português (Brasil)" } },
        { "fr", { "Français", "Deutsch", "Português (Brasil)" } },
        { "nl", { "Deutsch", "Français", "Português (Brasil)" } },
    };
    for (const auto& c : cases) {
        // Set before the manager is built, because the order is checked right after construction.
        Cv::preferences.setPreference("ui/application/language", c.language);
        ResourceManager manager(window.get());
        EXPECT_EQ(column(manager.languagesTable(), 0), c.order) << c.language;
    }
    // An invalid QVariant takes the place of the last case's "nl", so that later tests in this
    // process do not run with it.
    Cv::preferences.setPreference("ui/application/language", QVariant());
}

// ---------------------------------------------------------------------------

class ResourceExtensions : public ResourceTest
{
protected:
    // Makes only an empty folder extensions/id/version. That is enough for the dialog to count the
    // version as installed, so no package is needed to set up a state.
    void install(const QString& id, const QString& version)
    {
        QDir(path("extensions")).mkpath(id + "/" + version);
    }
};

TEST_F(ResourceExtensions, ButtonsShowWhatIsInstalled)
{
    const QByteArray pkg("package");
    // Against the list these give 1.0 below 1.2, 2.0 equal to 2.0 and 3.0 above 2.0; "new" has no
    // folder. Only the first is an update: a higher installed version is not offered the lower
    // one, but can still be uninstalled.
    install("lower", "1.0");
    install("equal", "2.0");
    install("higher", "3.0");
    repo.serveExtensions({ { "equal", extensionEntry("Equal", "2.0", "equal.caxt", pkg) },
                           { "higher", extensionEntry("Higher", "2.0", "higher.caxt", pkg) },
                           { "lower", extensionEntry("Lower", "1.2", "lower.caxt", pkg) },
                           { "new", extensionEntry("New", "1.0", "new.caxt", pkg) } });
    ResourceManager manager(window.get());
    QTableWidget* t = manager.extensionsTable();
    const struct {
        const char* name;
        const char* install;
        bool installEnabled;
        bool uninstallEnabled;
    } rows[] = { { "Lower", "Update", true, true },
                 { "Equal", "Up to date", false, true },
                 { "Higher", "Up to date", false, true },
                 { "New", "Install", true, false } };
    for (const auto& r : rows) {
        // Rows are looked up by name, so the checks do not depend on the order in which the list
        // is shown.
        const int row = rowOf(t, r.name);
        ASSERT_GE(row, 0) << r.name;
        QPushButton* install = cellButton(t, row, 3);
        QPushButton* uninstall = cellButton(t, row, 4);
        ASSERT_TRUE(install && uninstall) << r.name;
        EXPECT_EQ(install->text(), r.install) << r.name;
        EXPECT_EQ(install->isEnabled(), r.installEnabled) << r.name;
        EXPECT_EQ(uninstall->text(), "Uninstall") << r.name;
        EXPECT_EQ(uninstall->isEnabled(), r.uninstallEnabled) << r.name;
    }
}

TEST_F(ResourceExtensions, AVerifiedPackageInstallsAndItsOwnRowCanUninstallItAfterSorting)
{
    // The instruments/ entry is a folder without content; finding it on disk later shows that the
    // package was really unpacked and not merely recorded.
    const QByteArray strings = extensionPackage("strings", "1.0", { { "instruments/", QByteArray() } }, path("s.caxt"));
    const QByteArray winds = extensionPackage("winds", "1.0", { { "instruments/", QByteArray() } }, path("w.caxt"));
    repo.serveExtensions({ { "strings", extensionEntry("Strings", "1.0", "strings.caxt", strings) },
                           { "winds", extensionEntry("Winds", "1.0", "winds.caxt", winds) } });
    repo.servePackage("extensions", "strings.caxt", strings);
    repo.servePackage("extensions", "winds.caxt", winds);
    ResourceManager manager(window.get());
    QTableWidget* t = manager.extensionsTable();
    // the user sorts the table: the rows change places
    t->sortItems(0, Qt::DescendingOrder);
    ASSERT_EQ(column(t, 0), QStringList({ "Winds", "Strings" }));

    CvTest::ModalScript script;
    // Windows that waitsOnItsOwn recognises are left alone; any other modal window counts as
    // unexpected, so a message box during the installation fails the test.
    script.setIgnored(waitsOnItsOwn);
    // The pointer is kept through installing and uninstalling, so the checks also show that the
    // same button changes its text instead of being replaced.
    QPushButton* install = cellButton(t, rowOf(t, "Strings"), 3);
    QTest::mouseClick(install, Qt::LeftButton);
    EXPECT_EQ(script.unexpected(), 0);
    // Read right after the click with no wait: the click handler has to finish download, check and
    // installation before it returns.
    EXPECT_EQ(install->text(), "Up to date");
    EXPECT_FALSE(install->isEnabled());
    EXPECT_TRUE(QFileInfo(path("extensions/strings/1.0/instruments")).isDir());
    EXPECT_TRUE(cellButton(t, rowOf(t, "Strings"), 4)->isEnabled());
    // The row of Winds must stay as it was; its button texts show that the state is refreshed for
    // the right extension only.
    EXPECT_FALSE(cellButton(t, rowOf(t, "Winds"), 4)->isEnabled());
    EXPECT_EQ(cellButton(t, rowOf(t, "Winds"), 3)->text(), "Install");
    EXPECT_EQ(repo.server->receivedAt("/3.6/extensions/strings.caxt").size(), 1);
    // the package was in a folder of its own, gone now
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + "/strings.caxt"));

    QTest::mouseClick(cellButton(t, rowOf(t, "Strings"), 4), Qt::LeftButton);
    EXPECT_FALSE(Cv::Extension::isInstalled("strings"));
    EXPECT_EQ(install->text(), "Install");
    EXPECT_TRUE(install->isEnabled());
    EXPECT_FALSE(cellButton(t, rowOf(t, "Strings"), 4)->isEnabled());
    EXPECT_EQ(cellButton(t, rowOf(t, "Winds"), 3)->text(), "Install");
}

TEST_F(ResourceExtensions, APackageThatDoesNotMatchItsHashIsNotInstalled)
{
    const QByteArray strings = extensionPackage("strings", "1.0", { { "instruments/", QByteArray() } }, path("s.caxt"));
    // In the first case the package is the right one and only the letter case of the hash differs,
    // so the comparison has to be exact. In the second the hash is right for the listed package,
    // but one more byte is served, which changes the SHA-1.
    const struct {
        const char* name;
        QString hash;
        QByteArray served;
    } cases[] = {
        { "uppercase hash", sha1Hex(strings).toUpper(), strings },
        { "another package", sha1Hex(strings), strings + "x" },
    };
    for (const auto& c : cases) {
        QJsonObject entry = extensionEntry("Strings", "1.0", "strings.caxt", strings);
        entry.insert("hash", c.hash);
        repo.serveExtensions({ { "strings", entry } });
        repo.servePackage("extensions", "strings.caxt", c.served);
        ResourceManager manager(window.get());
        QPushButton* install = cellButton(manager.extensionsTable(), 0, 3);
        ASSERT_NE(install, nullptr) << c.name;
        CvTest::BoxSeen seen;
        // The box is modal and would block the click below, so the script must exist first. It
        // presses Ok and keeps title and text in seen for the checks.
        CvTest::ModalScript script({ CvTest::pressButton(QMessageBox::Ok, &seen) });
        script.setIgnored(waitsOnItsOwn);
        QTest::mouseClick(install, Qt::LeftButton);
        EXPECT_EQ(script.answered(), 1) << c.name;
        EXPECT_EQ(seen.title, "Extensions Installation Failed") << c.name;
        EXPECT_EQ(seen.text, "Unable to download, save and verify the package.\nCheck your internet connection.")
            << c.name;
        // A failure leaves the button enabled under a new text, so the user can retry, and
        // uninstalling stays disabled because nothing was installed.
        EXPECT_EQ(install->text(), "Failed, try again") << c.name;
        EXPECT_TRUE(install->isEnabled()) << c.name;
        EXPECT_FALSE(cellButton(manager.extensionsTable(), 0, 4)->isEnabled()) << c.name;
        EXPECT_FALSE(Cv::Extension::isInstalled("strings")) << c.name;
    }
}

// ---------------------------------------------------------------------------

class ResourceLanguages : public ResourceTest
{
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        // The global is saved before it is replaced, so TearDown can give the next test the real
        // folder. The new value ends in a slash, in the form of a folder prefix.
        savedShare = Cv::canzoGlobalShare;
        QDir(dir.path()).mkpath("share/locale");
        Cv::canzoGlobalShare = path("share") + "/";
    }
    void TearDown() override
    {
        Cv::canzoGlobalShare = savedShare;
        ResourceTest::TearDown();
    }
    // The user's folder, where downloads go, as opposed to share/locale, which stands for the
    // shipped files.
    QString locale(const QString& name) const { return Cv::dataPath + "/locale/" + name; }
    // Creates the folders above the file as well, and returns true only if all bytes were
    // accepted, so callers can assert on it.
    static bool write(const QString& file, const QByteArray& data)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    }
    // The list of one language "de" whose package holds the entries; the
    // inner hashes are those of the three files as given.
    void serveGerman(const QByteArray& package, const QByteArray& canzo = "c", const QByteArray& instruments = "i",
                     const QByteArray& tours = "t")
    {
        // The default contents "c", "i" and "t" are the ones most tests put into their packages. A
        // test that packs a real catalogue must pass the same bytes here, or the installed file
        // would not match its listed hash.
        repo.serveLanguages({ { "de", languageEntry("Deutsch", "de.zip", "2", package,
                                                    { { "canzo", innerFile("canzo_de.qm", canzo) },
                                                      { "instruments", innerFile("instruments_de.qm", instruments) },
                                                      { "tours", innerFile("tours_de.qm", tours) } }) } });
        repo.servePackage("languages", "de.zip", package);
    }
    static bool setModified(const QString& file, const QDateTime& time)
    {
        // setFileTime() works only on an open file. ReadWrite is used because WriteOnly alone
        // would truncate the content just written.
        QFile f(file);
        return f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime);
    }
    // Row 0 is right because serveGerman lists a single language.
    QPushButton* germanButton(ResourceManager& m) { return cellButton(m.languagesTable(), 0, 3); }

    QString savedShare;
};

TEST_F(ResourceLanguages, InstalledFilesMatchingAllThreeHashesAreUpToDate)
{
    const QByteArray pkg("package");
    const struct {
        const char* name;
        QStringList userFiles;       // in the user's locale folder
        QStringList installedFiles;  // in the shipped one
        bool otherUserCopy;          // the user's copies hold other content
        // The sign picks which copy is dated back. With 30 the user's copy is set to 30 days ago
        // and the shipped one to now, so the shipped one is judged and its hash matches. With -30
        // the shipped copy is the old one, the user's copy with the content "other" is judged, and
        // the language needs an update.
        int userAgeDays;             // and are that much older than the shipped ones
        const char* text;
    } cases[] = {
        { "all three downloaded", { "canzo_de.qm", "instruments_de.qm", "tours_de.qm" }, {}, false, 0, "Up to date" },
        { "all three shipped", {}, { "canzo_de.qm", "instruments_de.qm", "tours_de.qm" }, false, 0, "Up to date" },
        { "one missing", { "canzo_de.qm", "instruments_de.qm" }, {}, false, 0, "Update" },
        { "an older user copy is not judged", { "canzo_de.qm" },
          { "canzo_de.qm", "instruments_de.qm", "tours_de.qm" }, true, 30, "Up to date" },
        { "a newer user copy is judged", { "canzo_de.qm" }, { "canzo_de.qm", "instruments_de.qm", "tours_de.qm" },
          true, -30, "Update" },
    };
    const QMap<QString, QByteArray> content { { "canzo_de.qm", "c" }, { "instruments_de.qm", "i" },
                                              { "tours_de.qm", "t" } };
    for (const auto& c : cases) {
        // Both folders are emptied for each case, since files left by the one before would change
        // which copy is found.
        QDir(Cv::dataPath + "/locale").removeRecursively();
        QDir(path("share/locale")).removeRecursively();
        QDir(path("share")).mkpath("locale");
        const QDateTime now = QDateTime::currentDateTime();
        for (const QString& f : c.installedFiles) {
            ASSERT_TRUE(write(path("share/locale/") + f, content[f]));
            ASSERT_TRUE(setModified(path("share/locale/") + f, c.userAgeDays < 0 ? now.addDays(c.userAgeDays) : now));
        }
        for (const QString& f : c.userFiles) {
            ASSERT_TRUE(write(locale(f), c.otherUserCopy ? QByteArray("other") : content[f]));
            ASSERT_TRUE(setModified(locale(f), c.userAgeDays > 0 ? now.addDays(-c.userAgeDays) : now));
        }
        serveGerman(pkg);
        ResourceManager manager(window.get());
        QPushButton* b = germanButton(manager);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->text(), c.text) << c.name;
        // The button is enabled exactly when there is something to fetch.
        EXPECT_EQ(b->isEnabled(), QString(c.text) == "Update") << c.name;
    }
}

TEST_F(ResourceLanguages, AnUpdateWritesThePackagesPlainFilesIntoTheLocaleFolder)
{
    const QByteArray package = zipOf({ { "canzo_de.qm", "c" }, { "instruments_de.qm", "i" }, { "tours_de.qm", "t" } },
                                     path("de.zip"));
    serveGerman(package);
    ResourceManager manager(window.get());
    QPushButton* b = germanButton(manager);
    ASSERT_NE(b, nullptr);
    // A language with no files at all is also offered as "Update", the same text as for one that
    // is out of date.
    ASSERT_EQ(b->text(), "Update");
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(b->text(), "Up to date");
    EXPECT_FALSE(b->isEnabled());
    // The package is downloaded into the locale folder itself and has to be removed after a
    // successful installation.
    EXPECT_FALSE(QFileInfo::exists(locale("de.zip")));
    for (const char* f : { "canzo_de.qm", "instruments_de.qm", "tours_de.qm" }) {
        // The mask covers the read, write and execute bits of owner, user, group and others, so
        // the comparison also fails if an execute bit or a write bit for group or others is set.
        EXPECT_EQ(QFileInfo(locale(f)).permissions() & 0x7777,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup
                      | QFile::ReadOther)
            << f;
    }
    EXPECT_EQ(CvTest::readBytes(locale("tours_de.qm")), "t");
    // opened again, the language is current
    ResourceManager again(window.get());
    EXPECT_EQ(germanButton(again)->text(), "Up to date");
}

TEST_F(ResourceLanguages, TheCurrentLanguageIsTranslatedAtOnce)
{
    QAction* about = nullptr;
    for (QAction* a : window->findChild<QMenu*>("Help")->actions()) {
        // The action is found by its role, since its text is what the test expects to change.
        if (a->menuRole() == QAction::AboutRole) {
            about = a;
        }
    }
    ASSERT_NE(about, nullptr);
    const QByteArray canzo = catalogue(path("canzo_de.qm"), "Cv::Cantovia", { { "&About…", "Ü&ber…" } });
    ASSERT_FALSE(canzo.isEmpty());
    // The catalogue is passed a second time for its inner hash; with the default "c" the button
    // would not read "Up to date" below. The other two files need no real content for this check.
    serveGerman(zipOf({ { "canzo_de.qm", canzo }, { "instruments_de.qm", "i" }, { "tours_de.qm", "t" } },
                      path("de.zip")),
                canzo);
    // The language has to be current before the click, because only then does the installation
    // reload translations.
    Cv::preferences.setPreference("ui/application/language", "de");
    ResourceManager manager(window.get());
    QTest::mouseClick(germanButton(manager), Qt::LeftButton);
    EXPECT_EQ(germanButton(manager)->text(), "Up to date");
    // The menu text may change only once events are processed, hence the wait instead of a direct
    // comparison.
    EXPECT_TRUE(QTest::qWaitFor([about]() { return about->text() == QString::fromUtf8("Ü&ber…"); }, 5000))
        << qPrintable(about->text());
    // Translators, default locale and preference belong to the process and would otherwise turn
    // later tests German.
    Cv::removeTranslations();
    QLocale::setDefault(QLocale::c());
    Cv::preferences.setPreference("ui/application/language", QVariant());
}

TEST_F(ResourceLanguages, APackageThatCouldWriteElsewhereFailsTheUpdate)
{
    // The file to protect lies outside the locale folder; its content "mine" is compared after
    // each case.
    ASSERT_TRUE(write(path("outside/keep.qm"), "mine"));
    // In the first four cases the package matches its hash, so the download is accepted and the
    // refusal has to come from looking at the entries. The link case uses a plain file name, but
    // writing to it would follow the link and change the outside file. The last case fails
    // earlier, at the hash, with harmless entries.
    const struct {
        const char* name;
        std::vector<std::pair<QString, QByteArray>> entries;
        bool hashMatches;
        QString link;  // a link in the locale folder to the outside file
    } cases[] = {
        { "a file in a sub-folder", { { "canzo_de.qm", "c" }, { "sub/tours_de.qm", "t" } }, true, QString() },
        { "a way up", { { "../../outside/keep.qm", "x" } }, true, QString() },
        { "an absolute path", { { path("outside/keep.qm"), "x" } }, true, QString() },
        { "a link in the folder", { { "canzo_de.qm", "x" } }, true, "canzo_de.qm" },
        { "an uppercase hash", { { "canzo_de.qm", "c" } }, false, QString() },
    };
    for (const auto& c : cases) {
        QDir(Cv::dataPath + "/locale").removeRecursively();
        // The folder must exist before a link can be made in it.
        QDir().mkpath(Cv::dataPath + "/locale");
        if (!c.link.isEmpty()) {
            ASSERT_TRUE(QFile::link(path("outside/keep.qm"), locale(c.link))) << c.name;
        }
        const QByteArray package = zipOf(c.entries, path("de.zip"));
        serveGerman(package);
        if (!c.hashMatches) {
            // This second list replaces the one serveGerman has just set, while the package it
            // serves stays in place.
            QJsonObject entry = languageEntry("Deutsch", "de.zip", "2", package);
            entry.insert("hash", sha1Hex(package).toUpper());
            repo.serveLanguages({ { "de", entry } });
        }
        ResourceManager manager(window.get());
        QPushButton* b = germanButton(manager);
        ASSERT_NE(b, nullptr) << c.name;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(b->text(), "Failed, try again") << c.name;
        EXPECT_TRUE(b->isEnabled()) << c.name;
        if (c.hashMatches) {
            // the package stays for another try
            EXPECT_TRUE(QFileInfo::exists(locale("de.zip"))) << c.name;
        }
        EXPECT_EQ(CvTest::readBytes(path("outside/keep.qm")), "mine") << c.name;
        // No folder from an entry name may appear, even though the first case also holds a plain
        // file that could be written.
        EXPECT_FALSE(QFileInfo::exists(locale("sub"))) << c.name;
    }
}

}  // namespace tst_resourcemanager
