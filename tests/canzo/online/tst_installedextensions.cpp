// What the extensions folder tells about installed extensions: each case
// lays out a folder and asks the three queries.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include "extension.h"
#include "prefs/preferences.h"

namespace tst_installedextensions {

using Cv::Extension;

// One arrangement of the extensions folder and the answers expected for it. The queries about
// installation and latest version ask for "x", while workspaces lists the result over all
// extensions.
struct Layout {
    const char* name;
    QStringList folders;  // below the extensions folder
    QStringList files;
    QList<QPair<QString, QString>> links;  // link, target (both below it)
    bool installed;
    const char* latest;
    QStringList workspaces;  // expected, below the extensions folder
};

TEST(InstalledExtensions, FolderLayouts)
{
    // Versions sort as text here, so "1.9" beats "1.10". Hidden and linked version folders don't
    // count. A linked extension answers for its own id, but its workspaces are listed once, under
    // the real folder.
    const Layout layouts[] = {
        { "two versions", { "x/1.0/workspaces", "x/2.0/workspaces" }, {}, {}, true, "2.0", { "x/2.0/workspaces" } },
        { "names sort as text", { "x/1.9", "x/1.10/workspaces" }, {}, {}, true, "1.9", {} },
        { "the newest alone counts", { "x/1.0/workspaces", "x/2.0/templates" }, {}, {}, true, "2.0", {} },
        { "hidden version", { "x/1.0/workspaces", "x/.9.0/workspaces" }, {}, {}, true, "1.0", { "x/1.0/workspaces" } },
        { "linked version", { "x/1.0/workspaces", "elsewhere/workspaces" }, {}, { { "x/9.0", "elsewhere" } }, true,
          "1.0", { "x/1.0/workspaces" } },
        { "linked extension", { "real/1.0/workspaces" }, {}, { { "x", "real" } }, true, "1.0",
          { "real/1.0/workspaces" } },
        { "no versions", { "x" }, {}, {}, true, "0.0", {} },
        { "a kind given as a file", { "x/1.0" }, { "x/1.0/workspaces" }, {}, true, "1.0", { "x/1.0/workspaces" } },
        { "nothing installed", {}, {}, {}, false, "0.0", {} },
    };
    // Every layout gets a new temporary folder, so nothing carries over from the one before.
    for (const Layout& l : layouts) {
        QTemporaryDir dir;
        const QString root = dir.filePath("ext");
        QDir().mkpath(root);
        for (const QString& f : l.folders) {
            QDir(root).mkpath(f);
        }
        // Opening for writing is enough to create an empty file; its parent folder must exist, so
        // the folders are made first.
        for (const QString& f : l.files) {
            QFile file(root + "/" + f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << l.name;
        }
        for (const auto& link : l.links) {
            // QFile::link takes the target first, while the table names the link first.
            ASSERT_TRUE(QFile::link(root + "/" + link.second, root + "/" + link.first)) << l.name;
        }
        Cv::preferences.setPreference("application/paths/myExtensions", root);
        QStringList expected;
        for (const QString& w : l.workspaces) {
            // The queries return absolute paths, so the short names of the table are expanded
            // before comparing.
            expected.append(QFileInfo(root + "/" + w).absoluteFilePath());
        }
        EXPECT_EQ(Extension::isInstalled("x"), l.installed) << l.name;
        EXPECT_EQ(Extension::getLatestVersion("x"), l.latest) << l.name;
        EXPECT_EQ(Extension::getDirectoriesByType(Extension::workspacesDir), expected) << l.name;
    }

    // no extensions folder at all
    Cv::preferences.setPreference("application/paths/myExtensions", "/nonexistent/extensions");
    // A missing folder gives the same answers as an empty one, with "0.0" standing for no version.
    EXPECT_FALSE(Extension::isInstalled("x"));
    EXPECT_EQ(Extension::getLatestVersion("x"), "0.0");
    EXPECT_TRUE(Extension::getDirectoriesByType(Extension::workspacesDir).isEmpty());
    // Takes the path out of the global preferences again for later tests.
    Cv::preferences.setPreference("application/paths/myExtensions", QVariant());
}

}  // namespace tst_installedextensions
