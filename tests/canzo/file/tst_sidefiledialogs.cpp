// The main window's choosers of side files (styles, chord symbol styles,
// palettes, drum sets, plugins, scans, audio, wallpapers, image captures),
// each answered as a user answers it: what the dialog shows, what it returns,
// what it keeps between uses and between runs.

#include <functional>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QImage>
#include <QListView>
#include <QSplitter>
#include <QStandardPaths>

#include "file/wallpaperpreview.h"
#include "scoreview/scoreview.h"
#include "canzo/windowtest.h"

namespace tst_sidefiledialogs {

using namespace Cv;
using namespace CvTest;

// What a file dialog showed when it came up.
struct Seen {
    // Kept to compare whether two uses showed the same dialog. It is not followed after the step
    // has ended.
    QFileDialog* dialog = nullptr;
    QString title;
    QStringList filters;
    QString folder;
    QStringList sidebar;
    QString name;  // the proposed file name
    QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    // True when Qt draws the dialog itself, false when the desktop's dialog is allowed.
    bool own = false;
    bool confirmsOverwrite = false;
    QSize size;
};

// Records the dialog, calls before on it, then types choose and accepts
// (cancels when choose is empty).
ModalScript::Step look(Seen* seen, const QString& choose = QString(),
                       std::function<void(QFileDialog*)> before = nullptr)
{
    return [seen, choose, before](QWidget* w) {
        // Everything is copied out while the dialog is open, since the tests check it after the
        // chooser has returned.
        auto d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
        seen->dialog = d;
        seen->title = d->windowTitle();
        seen->filters = d->nameFilters();
        seen->folder = d->directory().absolutePath();
        // A record may be used for several dialogs. The other fields are overwritten, but the list
        // is appended to and would keep the entries of the dialog before.
        seen->sidebar.clear();
        for (const QUrl& u : d->sidebarUrls()) {
            seen->sidebar.append(QDir::cleanPath(u.toLocalFile()));
        }
        // Read from the line edit inside the dialog, because this is the text that the user sees
        // proposed.
        seen->name = d->findChild<QLineEdit*>("fileNameEdit")->text();
        seen->accept = d->acceptMode();
        seen->mode = d->fileMode();
        seen->own = d->testOption(QFileDialog::DontUseNativeDialog);
        seen->confirmsOverwrite = !d->testOption(QFileDialog::DontConfirmOverwrite);
        seen->size = d->size();
        // Runs after the recording, so what it changes does not show in this record, and before
        // the answer, so the dialog closes with the changes in effect.
        if (before) {
            before(d);
        }
        if (choose.isEmpty()) {
            d->reject();
            return;
        }
        typeFileNames(d, choose);
        QMetaObject::invokeMethod(d, "accept");
    };
}

using Chooser = std::function<QString(Cantovia*)>;

// Sets up a home with the folders the choosers start in and runs a chooser against a script,
// checking that exactly the expected dialogs came up.
class SideFileDialogs : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        home = QDir::cleanPath(dir.filePath("home"));
        // The folders must exist, because a file dialog cannot open in one that does not and would
        // show another.
        for (const char* f : { "Styles", "Plugins", "Images" }) {
            QDir(home).mkpath(f);
        }
        QDir(home).mkpath(QCoreApplication::applicationName());
        QDir(dir.path()).mkpath("media");
        // The paths are relative names. The tests expect them to be resolved against home, so
        // "Styles" becomes home + "/Styles".
        preferences.setPreference("application/paths/myStyles", "Styles");
        preferences.setPreference("application/paths/myPlugins", "Plugins");
        preferences.setPreference("application/paths/myImages", "Images");
    }
    void TearDown() override
    {
        // Several tests end with the desktop dialogs switched on. The setting is put back so that
        // the next test starts with the own ones.
        preferences.setPreference("ui/application/useNativeDialogs", false);
        WindowTest::TearDown();
    }
    void setNative(bool on) { preferences.setPreference("ui/application/useNativeDialogs", on); }
    // Runs chooser on the window with the steps answering; its result.
    QString run(Cantovia* w, const Chooser& chooser, std::vector<ModalScript::Step> steps)
    {
        // Taken before the steps are moved into the script, since the vector is unspecified
        // afterwards.
        const size_t n = steps.size();
        ModalScript script(std::move(steps));
        // The chooser blocks in the dialog's own event loop while the script answers, so all steps
        // are done when it returns.
        const QString result = chooser(w);
        // Both directions are checked: each step met a dialog, and no dialog came without a step.
        // A question about replacing a file therefore has to have its own step.
        EXPECT_EQ(script.answered(), int(n));
        EXPECT_EQ(script.unexpected(), 0);
        return result;
    }
    QString run(const Chooser& chooser, std::vector<ModalScript::Step> steps)
    {
        return run(window.get(), chooser, std::move(steps));
    }
    static QString share(const QString& name) { return QDir::cleanPath(sharePath() + "/" + name); }
    QString styles() const { return home + "/Styles"; }
    QString plugins() const { return home + "/Plugins"; }
    // Palettes have no preference for their folder. They are looked for in a folder named after
    // the application, directly in the home, which SetUp() creates.
    QString palettes() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + "/"
               + QCoreApplication::applicationName();
    }

    QString home;
};

TEST_F(SideFileDialogs, EachChooserShowsItsDialogAndReturnsTheChosenFile)
{
    const QString media = QDir::cleanPath(dir.filePath("media"));
    const QString cwd = QDir::currentPath();
    const QString wallpapers = share("wallpaper");
    // The wallpaper rows choose a picture that is installed with the program. An empty list has to
    // stop the test here, because first() below needs an element.
    const QStringList pictures = QDir(wallpapers).entryList({ "*.png" }, QDir::Files);
    ASSERT_FALSE(pictures.isEmpty()) << qPrintable(wallpapers);
    // Each chooser appears with the own dialog and with the desktop one, for loading and, where
    // there is one, for saving. The pairs are not mere copies: some titles and filter names differ
    // between the two, and the rows fix them as they are.
    const struct {
        const char* label;
        bool native;
        Chooser chooser;
        QString title;
        QStringList filters;
        QString folder;
        QStringList sidebar;  // own dialogs only
        bool save;
        QString pick;  // the file chosen, in folder
    } rows[] = {
        { "style open", false, [](Cantovia* w) { return w->getStyleFilename(true); }, "Load Style",
          { "Cantovia Style File (*.cvs)" }, styles(), { home, styles(), cwd, share("styles") }, false, "a.cvs" },
        { "style open", true, [](Cantovia* w) { return w->getStyleFilename(true); }, "Load Style",
          { "Cantovia Styles (*.cvs)" }, styles(), {}, false, "a.cvs" },
        { "style save", false, [](Cantovia* w) { return w->getStyleFilename(false); }, "Save Style",
          { "Cantovia Style File (*.cvs)" }, styles(), { home, styles(), cwd }, true, "b.cvs" },
        { "style save", true, [](Cantovia* w) { return w->getStyleFilename(false); }, "Save Style",
          { "Cantovia Style File (*.cvs)" }, styles(), {}, true, "c.cvs" },
        { "chord style open", false, [](Cantovia* w) { return w->getChordStyleFilename(true); },
          "Load Chord Symbols Style", { "Chord Symbols Style File (*.xml)" }, styles(),
          { home, styles(), cwd, share("styles") }, false, "a.xml" },
        { "chord style open", true, [](Cantovia* w) { return w->getChordStyleFilename(true); },
          "Load Chord Symbols Style", { "Chord Symbols Style File (*.xml)" }, styles(), {}, false, "a.xml" },
        { "chord style save", false, [](Cantovia* w) { return w->getChordStyleFilename(false); }, "Save Style",
          { "Chord Symbols Style File (*.xml)" }, styles(), { home, styles(), cwd }, true, "b.xml" },
        { "chord style save", true, [](Cantovia* w) { return w->getChordStyleFilename(false); },
          "Save Chord Symbols Style", { "Chord Symbols Style File (*.xml)" }, styles(), {}, true, "c.xml" },
        { "palette load", false, [](Cantovia* w) { return w->getPaletteFilename(true); }, "Load Palette",
          { "Cantovia Palette (*.cpal)" }, palettes(), { home, cwd, palettes() }, false, "a.cpal" },
        { "palette load", true, [](Cantovia* w) { return w->getPaletteFilename(true); }, "Load Palette",
          { "Cantovia Palette (*.cpal)" }, palettes(), {}, false, "a.cpal" },
        { "palette save", false, [](Cantovia* w) { return w->getPaletteFilename(false); }, "Save Palette",
          { "Cantovia Palette (*.cpal)" }, palettes(), { home, cwd, palettes() }, true, "b.cpal" },
        { "palette save", true, [](Cantovia* w) { return w->getPaletteFilename(false); }, "Save Palette",
          { "Cantovia Palette (*.cpal)" }, palettes(), {}, true, "c.cpal" },
        { "drum set open", false, [](Cantovia* w) { return w->getDrumsetFilename(true); }, "Load Drumset",
          { "Cantovia Drumset (*.drm)" }, styles(), { home, styles(), cwd }, false, "a.drm" },
        { "drum set open", true, [](Cantovia* w) { return w->getDrumsetFilename(true); }, "Load Drumset",
          { "Cantovia Drumset (*.drm)" }, styles(), {}, false, "a.drm" },
        { "drum set save", false, [](Cantovia* w) { return w->getDrumsetFilename(false); }, "Save Drumset",
          { "Cantovia Drumset File (*.drm)" }, styles(), { home, styles(), cwd }, true, "b.drm" },
        { "drum set save", true, [](Cantovia* w) { return w->getDrumsetFilename(false); }, "Save Drumset",
          { "Cantovia Drumset File (*.drm)" }, styles(), {}, true, "c.drm" },
        { "plugin load", false, [](Cantovia* w) { return w->getPluginFilename(true); }, "Load Plugin",
          { "Cantovia Plugin (*.qml)" }, plugins(), { home, plugins(), cwd, share("plugins") }, false, "a.qml" },
        { "plugin load", true, [](Cantovia* w) { return w->getPluginFilename(true); }, "Load Plugin",
          { "Cantovia Plugin (*.qml)" }, plugins(), {}, false, "a.qml" },
        { "plugin save", false, [](Cantovia* w) { return w->getPluginFilename(false); }, "Save Plugin",
          { "Cantovia Plugin File (*.qml)" }, plugins(), { home, plugins(), cwd }, true, "b.qml" },
        { "plugin save", true, [](Cantovia* w) { return w->getPluginFilename(false); }, "Save Plugin",
          { "Cantovia Plugin File (*.qml)" }, plugins(), {}, true, "c.qml" },
        // the own scan dialog is made without a folder, the own audio dialog with one
        { "scan", false, [](Cantovia* w) { return w->getScanFile(QString()); }, "Choose PDF Scan",
          { "PDF Scan File (*.pdf)", "All (*)" }, home, { home, cwd }, false, "a.pdf" },
        { "scan", true, [media](Cantovia* w) { return w->getScanFile(media); }, "Choose PDF Scan",
          { "PDF Scan File (*.pdf)", "All (*)" }, media, {}, false, "a.pdf" },
        { "audio", false, [media](Cantovia* w) { return w->getAudioFile(media); }, "Choose Ogg Audio File",
          { "Ogg Audio File (*.ogg)", "All (*)" }, media, { home, cwd }, false, "a.ogg" },
        { "audio", true, [](Cantovia* w) { return w->getAudioFile(QString()); }, "Choose Audio File",
          { "Ogg Audio File (*.ogg)", "All (*)" }, home, {}, false, "a.ogg" },
        { "wallpaper", false, [](Cantovia* w) { return w->getWallpaper("Choose Notepaper"); }, "Choose Notepaper",
          { "Images (*.jpg *.jpeg *.png)", "All (*)" }, wallpapers, { wallpapers, home, cwd }, false,
          pictures.first() },
        { "wallpaper", true, [](Cantovia* w) { return w->getWallpaper("Choose Background Wallpaper"); },
          "Choose Background Wallpaper", { "Images (*.jpg *.jpeg *.png)", "All (*)" }, wallpapers, {}, false,
          pictures.first() },
    };
    // Each row runs twice, once cancelled and once with a file chosen. The first run gives the
    // values to compare, the second the returned path.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.label) + (r.native ? " (desktop)" : " (own)"));
        setNative(r.native);
        // The file is picked in the folder where the dialog is expected to start.
        const QString pick = QDir(r.folder).filePath(r.pick);
        // the file to open exists; the one to save too, so that replacing it is confirmed
        if (!pick.startsWith(sharePath()) && !QFileInfo::exists(pick)) {
            // Files in the installed folder are left alone; only missing ones elsewhere are
            // written. Their content is not read here, so any text will do.
            ASSERT_TRUE(writeText(pick, "x"));
        }

        Seen seen;
        // Cancelling has to give an empty string, by which a caller can tell it from a choice.
        EXPECT_EQ(run(r.chooser, { look(&seen) }), QString()) << "cancelled";
        EXPECT_EQ(seen.title, r.title);
        EXPECT_EQ(seen.filters, r.filters);
        EXPECT_EQ(seen.folder, r.folder);
        EXPECT_EQ(seen.own, !r.native);
        if (!r.native) {
            EXPECT_EQ(seen.sidebar, r.sidebar);
        }
        EXPECT_EQ(seen.accept, r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        EXPECT_EQ(seen.mode, r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);

        std::vector<ModalScript::Step> steps { look(&seen, pick) };
        BoxSeen box;
        if (r.save) {
            // The file to save exists, so the dialog asks before it returns. If the question did
            // not come, the step would stay unused and run() would report it.
            steps.push_back(pressButton(QMessageBox::Yes, &box));
        }
        // Both sides are made absolute, so that the comparison is of files and not of the way
        // their paths are written.
        EXPECT_EQ(QFileInfo(run(r.chooser, steps)).absoluteFilePath(), QFileInfo(pick).absoluteFilePath());
        if (r.save) {
            EXPECT_TRUE(box.text.contains(QFileInfo(pick).fileName())) << qPrintable(box.text);
        }
    }
}

TEST_F(SideFileDialogs, OwnDialogsAreKeptAndTheirStateComesBackInANewWindow)
{
    const QString other = QDir::cleanPath(dir.filePath("elsewhere"));
    QDir().mkpath(other);
    // Captured by reference in the image row below, so it has to live as long as the table does.
    QString filter = "PNG Bitmap Graphic (*.png)";
    // These dialogs are saved under the named settings group and come back in a new window. Those
    // of the next table live as long as the window's run.
    const struct {
        const char* group;
        Chooser chooser;
    } kept[] = {
        { "loadStyleDialog", [](Cantovia* w) { return w->getStyleFilename(true); } },
        { "saveStyleDialog", [](Cantovia* w) { return w->getStyleFilename(false); } },
        { "loadChordStyleDialog", [](Cantovia* w) { return w->getChordStyleFilename(true); } },
        { "saveChordStyleDialog", [](Cantovia* w) { return w->getChordStyleFilename(false); } },
        { "loadPaletteDialog", [](Cantovia* w) { return w->getPaletteFilename(true); } },
        { "savePaletteDialog", [](Cantovia* w) { return w->getPaletteFilename(false); } },
        { "loadDrumsetDialog", [](Cantovia* w) { return w->getDrumsetFilename(true); } },
        { "saveDrumsetDialog", [](Cantovia* w) { return w->getDrumsetFilename(false); } },
        { "loadScanDialog", [](Cantovia* w) { return w->getScanFile(QString()); } },
        { "loadAudioDialog", [](Cantovia* w) { return w->getAudioFile(QString()); } },
        { "saveImageDialog", [&filter](Cantovia* w) { return w->getFotoFilename(filter, nullptr); } },
    };
    const struct {
        const char* name;
        Chooser chooser;
    } runOnly[] = {
        { "loadPluginDialog", [](Cantovia* w) { return w->getPluginFilename(true); } },
        { "savePluginDialog", [](Cantovia* w) { return w->getPluginFilename(false); } },
        { "wallpaper", [](Cantovia* w) { return w->getWallpaper("Choose Notepaper"); } },
    };
    int i = 0;
    for (const auto& k : kept) {
        SCOPED_TRACE(k.group);
        // sizes that fit the screen, where every window opens
        const QSize size(500 + 10 * i++, 400);
        Seen first;
        Seen second;
        // The folder and size are changed and the dialog is then cancelled. They must survive all
        // the same: the state belongs to the dialog, not to the file chosen.
        run(k.chooser, { look(&first, QString(), [&](QFileDialog* d) {
                             d->setDirectory(other);
                             d->resize(size);
                         }) });
        run(k.chooser, { look(&second) });
        EXPECT_EQ(second.dialog, first.dialog) << "made once";
        EXPECT_EQ(second.folder, other) << "the folder of the last use";
        EXPECT_EQ(second.size, size);
    }
    for (const auto& k : runOnly) {
        SCOPED_TRACE(k.name);
        Seen first;
        Seen second;
        // No size is set for these. The folder is enough to show that the dialog was kept.
        run(k.chooser, { look(&first, QString(), [&](QFileDialog* d) { d->setDirectory(other); }) });
        run(k.chooser, { look(&second) });
        EXPECT_EQ(second.dialog, first.dialog) << "kept for the run";
        EXPECT_EQ(second.folder, other);
    }

    // Writes the state out now, so that both the settings file and a second window can be examined
    // while the first still exists.
    window->writeSettings();
    QSettings settings;
    for (const auto& k : kept) {
        EXPECT_TRUE(settings.contains(QString(k.group) + "/geometry")) << k.group;
        EXPECT_TRUE(settings.contains(QString(k.group) + "/state")) << k.group;
    }
    // Searches the groups for names of the dialogs that should not be stored, whatever group they
    // might have been put in.
    for (const QString& group : settings.childGroups()) {
        EXPECT_FALSE(group.contains("Plugin") || group.contains("Wallpaper") || group.contains("Background"))
            << qPrintable(group) << " is not kept between runs";
    }

    // A second window stands for the next run of the program. It shares no dialogs with the first,
    // so what it shows comes from the settings.
    auto next = std::make_unique<Cantovia>();
    // Counts from the start again, so that each dialog is compared with the size it was given: 500
    // for the first, 510 for the second and so on. A state restored into the wrong dialog would
    // show.
    i = 0;
    for (const auto& k : kept) {
        SCOPED_TRACE(k.group);
        const QSize size(500 + 10 * i++, 400);
        Seen seen;
        run(next.get(), k.chooser, { look(&seen) });
        EXPECT_NE(seen.dialog, nullptr);
        EXPECT_EQ(seen.size, size) << "the geometry of the last run";
    }
}

TEST_F(SideFileDialogs, TitlesAndProposedNames)
{
    // The order of the rows matters for the own dialogs, which are reused: a row without a title
    // follows one with a title and must not show the old one.
    const struct {
        const char* label;
        bool native;
        Chooser chooser;
        QString title;
        QString folder;
        QString name;  // proposed
    } rows[] = {
        // the own style dialog takes each given title, and its own when none is given
        { "style", false, [](Cantovia* w) { return w->getStyleFilename(true, "Choose Default Style"); },
          "Choose Default Style", styles(), QString() },
        { "style", false, [](Cantovia* w) { return w->getStyleFilename(true); }, "Load Style", styles(), QString() },
        { "style", false, [](Cantovia* w) { return w->getStyleFilename(false, "Export Style"); }, "Export Style",
          styles(), QString() },
        { "style", true, [](Cantovia* w) { return w->getStyleFilename(true, "Choose Default Style"); },
          "Choose Default Style", styles(), QString() },
        { "style", true, [](Cantovia* w) { return w->getStyleFilename(true, "Choose Default Style for Parts"); },
          "Choose Default Style for Parts", styles(), QString() },
        { "style", true, [](Cantovia* w) { return w->getStyleFilename(true); }, "Load Style", styles(), QString() },
        { "palette", true, [](Cantovia* w) { return w->getPaletteFilename(false, "My Palette: Jazz"); },
          "Save Palette", palettes(), "My_Palette__Jazz" },
        { "palette", false, [](Cantovia* w) { return w->getPaletteFilename(false, "My Palette: Jazz"); },
          "Save Palette", palettes(), "My_Palette__Jazz" },
        { "palette", false, [](Cantovia* w) { return w->getPaletteFilename(false, "Strings"); }, "Save Palette",
          palettes(), "Strings" },
        { "plugin", false, [](Cantovia* w) { return w->getPluginFilename(false); }, "Save Plugin", plugins(),
          "Plugin.qml" },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.label) + (r.native ? " (desktop)" : " (own)") + " " + r.title.toStdString());
        setNative(r.native);
        Seen seen;
        // Cancelled each time, so no row leaves a file behind that would bring up a question in a
        // later one.
        EXPECT_EQ(run(r.chooser, { look(&seen) }), QString());
        EXPECT_EQ(seen.title, r.title);
        EXPECT_EQ(seen.folder, r.folder);
        // A null name means that the row does not check it. In "My Palette: Jazz" the two spaces
        // and the colon each become an underscore, which gives My_Palette__Jazz.
        if (!r.name.isNull()) {
            EXPECT_EQ(seen.name, r.name);
        }
    }

    // the plugin name is proposed once, when the dialog is made
    setNative(false);
    Seen seen;
    const QString mine = plugins() + "/Mine.qml";
    // The file does not exist yet, so no question about replacing follows, and one step is enough.
    EXPECT_EQ(run([](Cantovia* w) { return w->getPluginFilename(false); }, { look(&seen, mine) }), mine);
    run([](Cantovia* w) { return w->getPluginFilename(false); }, { look(&seen) });
    // The same dialog comes up again and is not given the first proposal anew. What it shows
    // instead is left open.
    EXPECT_NE(seen.name, "Plugin.qml");
}

TEST_F(SideFileDialogs, ImageCaptureProposesTheScoreThenTheLastCapture)
{
    Cv::MasterScore* quartet = window->openScore(writeScore("Quartet.cvcx", { "Violin", "Viola" }));
    ASSERT_NE(quartet, nullptr);
    Cv::MasterScore* trio = window->openScore(writeScore("Trio.cvcx", { "Flute" }));
    ASSERT_NE(trio, nullptr);
    const QString images = home + "/Images";
    const QString elsewhere = QDir::cleanPath(dir.filePath("scores"));
    const QString filters = "PNG Bitmap Graphic (*.png);;PDF File (*.pdf)";
    // Each row builds on those before it. Quartet is proposed until a capture is saved, so the
    // cancelled first row changes nothing. Trio, without a capture so far, gets its own name in
    // the images folder. After that the last capture is proposed whoever made it: t1.png for
    // quartet, then q2.png for trio. Own and desktop dialogs share this memory.
    const struct {
        bool native;
        Cv::MasterScore* score;
        QString proposedFolder;
        QString proposedName;
        QString choose;  // empty: cancel
    } steps[] = {
        { false, quartet, images, "Quartet", QString() },
        { true, quartet, images, "Quartet", images + "/q1.png" },
        { false, quartet, images, "q1.png", QString() },
        { false, trio, images, "Trio", elsewhere + "/t1.png" },
        // the last capture, chosen for another score
        { false, quartet, elsewhere, "t1.png", images + "/q2.png" },
        { true, trio, images, "q2.png", QString() },
    };
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(n++);
        setNative(s.native);
        // The proposal depends on the current score, so the view is switched first. The next line
        // makes sure that the switch went to the right score.
        window->setCurrentScoreView(window->scores().indexOf(s.score));
        ASSERT_EQ(window->currentScoreView()->score()->masterScore(), s.score);
        // The filter is passed by reference, so each round starts with a fresh copy.
        QString filter = filters;
        QString selected;
        Seen seen;
        const QString fn = run([&](Cantovia* w) { return w->getFotoFilename(filter, &selected); },
                               { look(&seen, s.choose) });
        // An empty choice means cancelling, and the result is then empty as well, so one
        // comparison covers both.
        EXPECT_EQ(fn, s.choose);
        EXPECT_EQ(seen.title, "Save Image");
        EXPECT_EQ(seen.folder, s.proposedFolder);
        EXPECT_EQ(seen.name, s.proposedName);
        EXPECT_EQ(seen.accept, QFileDialog::AcceptSave);
        EXPECT_TRUE(seen.confirmsOverwrite);
        if (!s.native) {
            EXPECT_EQ(seen.sidebar, QStringList({ home, images, QDir::currentPath() }));
        }
    }

    // the own dialog hands the chosen type back
    setNative(false);
    QString filter = filters;
    QString selected;
    const QString pdf = images + "/page.pdf";
    Seen seen;
    // The type is changed in the dialog before the name is typed. The file is new, so there is no
    // second dialog.
    EXPECT_EQ(run([&](Cantovia* w) { return w->getFotoFilename(filter, &selected); },
                  { look(&seen, pdf, [](QFileDialog* d) { d->selectNameFilter("PDF File (*.pdf)"); }) }),
              pdf);
    EXPECT_EQ(selected, "PDF File (*.pdf)");
}

TEST_F(SideFileDialogs, WallpaperPreviewTilesTheFileUnderTheCursor)
{
    // The left half, columns 0 to 2, is red and the right half, columns 3 to 5, is blue. Unequal
    // sides and two colours show whether the tiling starts at the corner and repeats with the
    // right period.
    QImage tile(6, 4, QImage::Format_RGB32);
    tile.fill(QColor("#c00000"));
    for (int y = 0; y < 4; ++y) {
        for (int x = 3; x < 6; ++x) {
            tile.setPixelColor(x, y, QColor("#0000c0"));
        }
    }
    const QString good = path("tile.png");
    const QString broken = path("broken.png");
    ASSERT_TRUE(tile.save(good));
    ASSERT_TRUE(writeText(broken, "not a picture"));

    // Filled inside the step, while the dialog is open, and checked after it has closed.
    QSize goodSize;
    QImage goodShot;
    bool brokenEmpty = false;
    QImage brokenShot;
    int fw = 0;
    const QString chosen = run([](Cantovia* w) { return w->getWallpaper("Choose Notepaper"); },
                               { [&](QWidget* w) {
                                   auto d = qobject_cast<QFileDialog*>(w);
                                   ASSERT_NE(d, nullptr);
                                   auto preview = d->findChild<WallpaperPreview*>();
                                   ASSERT_NE(preview, nullptr);
                                   // The preview sits in the splitter of Qt's own dialog, beside
                                   // the list of files, so the user can change its width.
                                   ASSERT_NE(qobject_cast<QSplitter*>(preview->parentWidget()), nullptr);
                                   EXPECT_EQ(preview->parentWidget()->objectName(), "splitter");
                                   EXPECT_TRUE(preview->pixmap().isNull()) << "nothing before a file";
                                   auto model = d->findChild<QFileSystemModel*>();
                                   auto list = d->findChild<QListView*>("listView");
                                   ASSERT_TRUE(model && list);
                                   fw = preview->frameWidth();
                                   // Moving the current row is what the cursor keys do. The
                                   // preview must follow it without the file being opened.
                                   list->setCurrentIndex(model->index(good));
                                   goodSize = preview->pixmap().size();
                                   goodShot = preview->grab().toImage();
                                   // The broken file comes after the good one on purpose: the
                                   // preview has to drop the earlier picture and not go on showing
                                   // it.
                                   list->setCurrentIndex(model->index(broken));
                                   brokenEmpty = preview->pixmap().isNull();
                                   brokenShot = preview->grab().toImage();
                                   typeFileNames(d, broken);
                                   QMetaObject::invokeMethod(d, "accept");
                               } });
    // The preview just informs. Whether the file can be used is left to the caller, so the choice
    // is returned unchanged.
    EXPECT_EQ(chosen, broken) << "an unreadable file is still returned";
    EXPECT_EQ(goodSize, QSize(6, 4));
    // The farthest points read are 12 across and 9 down from the frame's inner corner, so the
    // preview must be larger than that for the pixels to exist.
    ASSERT_GT(goodShot.width(), fw + 14);
    ASSERT_GT(goodShot.height(), fw + 10);
    // tiled from the frame's inner corner, across and down
    const QColor red("#c00000");
    const QColor blue("#0000c0");
    // The colour follows from x modulo 6, red below 3 and blue from there on. So 9 gives 3, blue,
    // and 12 gives 0, red. The points at y = 4 and y = 9 lie in the second and third row of tiles.
    const struct {
        int x, y;
        QColor colour;
    } pixels[] = { { 0, 0, red }, { 2, 3, red }, { 3, 0, blue }, { 5, 3, blue },
                   { 6, 0, red }, { 9, 1, blue }, { 12, 4, red }, { 4, 9, blue } };
    for (const auto& p : pixels) {
        EXPECT_EQ(goodShot.pixelColor(fw + p.x, fw + p.y), p.colour) << p.x << "," << p.y;
    }
    EXPECT_TRUE(brokenEmpty);
    // The same places are read again. Neither colour may be left there, which shows that the area
    // was repainted and not just the pixmap cleared.
    for (const auto& p : pixels) {
        const QColor c = brokenShot.pixelColor(fw + p.x, fw + p.y);
        EXPECT_TRUE(c != red && c != blue) << p.x << "," << p.y;
    }
}

}  // namespace tst_sidefiledialogs
