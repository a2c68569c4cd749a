/*
 * Drives the file list panels of two synthesizers with real mouse clicks, then checks the search
 * for sfz files. A test builds a script of dialog answers first and clicks afterwards, because the
 * dialogs open while the click is still being handled. What the panel shows is then compared with
 * what the synthesizer itself reports, so that the two cannot drift apart. The search test needs
 * no panel: it lays out a folder tree and compares the order of the files found.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/canzo.h"
#include "extension.h"
#include "fluidtestfont.h"
#include "midi/fluid/fluidgui.h"
#include "modalscript.h"
#include "prefs/preferences.h"
#include "sfzsampler.h"
#include "soundfilegui.h"
#include "ziraduvu/ziraduvugui.h"

namespace tst_soundfilegui {

using CvTest::ModalScript;

// A script that leaves the progress dialogs of loads alone.
std::unique_ptr<ModalScript> panelScript(std::vector<ModalScript::Step> steps)
{
    auto script = std::make_unique<ModalScript>(std::move(steps));
    script->setIgnored([](QWidget* w) { return qobject_cast<QProgressDialog*>(w) != nullptr; });
    return script;
}

// Selects the named rows of the file dialog, in that order, and presses a button.
ModalScript::Step chooseFiles(QStringList names, const QString& button = "Load")
{
    // Names and button are captured by value, since the step runs later, when the arguments of
    // chooseFiles are gone. A failing ASSERT in here leaves just the lambda; the test that made
    // the click goes on.
    return [names, button](QWidget* w) {
        auto dialog = qobject_cast<Cv::SfListDialog*>(w);
        ASSERT_NE(dialog, nullptr) << qPrintable(w->metaObject()->className());
        for (const QString& name : names) {
            // Asking for exactly one match catches a file the dialog does not offer as well as one
            // it lists twice.
            const QList<QListWidgetItem*> items = dialog->list()->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << qPrintable(name);
            // Selecting adds to the earlier choice provided the list allows multiple selection,
            // which steps with several names depend on.
            items.first()->setSelected(true);
        }
        // The button is found by its visible text, so a changed label ends in the FAIL below
        // instead of a silent miss.
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->text() == button) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        FAIL() << "no button " << qPrintable(button);
    };
}

// Records a message box's text and presses OK.
ModalScript::Step readBox(QString* text)
{
    // Just the pointer is captured, so the string must outlive the step.
    return [text](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << qPrintable(w->metaObject()->className());
        *text = box->windowTitle() + ": " + box->text();
        // button() gives null for a button the box lacks, so this step fits boxes with an Ok
        // button.
        box->button(QMessageBox::Ok)->click();
    };
}

// Reads the visible texts from top to bottom. The full path sits in the item's Qt::UserRole data
// and is checked separately.
QStringList rows(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts.append(list->item(i)->text());
    }
    return texts;
}

// Finds a descendant at any depth by object name and type. EXPECT is used since ASSERT cannot
// leave a function that returns a value; a missing widget is reported and null is passed on.
template<typename T>
T* child(QWidget* panel, const char* name)
{
    T* w = panel->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// A disabled button does not react to the click, which the move tests use at both ends of the
// list.
void click(QWidget* panel, const char* name)
{
    QTest::mouseClick(child<QAbstractButton>(panel, name), Qt::LeftButton);
}

// Which of Top, Up, Down, Bottom, Delete, Add are enabled, as a string of 0 and 1.
QString enabledButtons(QWidget* panel)
{
    // The digits follow the order of the names below: "001111" means Top and Up are disabled and
    // the other four enabled.
    QString s;
    for (const char* name : { "soundFontTop", "soundFontUp", "soundFontDown", "soundFontBottom", "soundFontDelete",
                              "soundFontAdd" }) {
        s += child<QAbstractButton>(panel, name)->isEnabled() ? '1' : '0';
    }
    return s;
}

// Each test gets a fresh engine with A, B and C written to its folder but none of them loaded. The
// panel and list pointers are borrowed and not deleted here.
class FluidPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : { "A.sf2", "B.sf2", "C.sf2" }) {
            engine.write(name, fluidtestfont::toneFont());
        }
        panel = static_cast<FluidS::FluidGui*>(engine.fluid.gui());
        list = child<QListWidget>(panel, "soundFonts");
    }

    fluidtestfont::Engine engine;
    FluidS::FluidGui* panel = nullptr;
    QListWidget* list = nullptr;
};

// Three files are chosen and the first is already loaded. Its refusal stops the run with B and C
// still queued; the next Add loads them. A new font goes on top, so the list grows from A to B, A
// and then to C, B, A.
TEST_F(FluidPanel, ListedFileIsRefusedAndTheQueueWaitsForTheNextAdd)
{
    ASSERT_TRUE(engine.fluid.addSoundFont(engine.dir.filePath("A.sf2")));
    // A was added behind the panel's back, so the panel has to be told to refresh its rows.
    panel->synthesizerChanged();
    QSignalSpy changed(panel, &Cv::SynthesizerGui::sfChanged);
    QString box;
    auto script = panelScript({ chooseFiles({ "A.sf2", "B.sf2", "C.sf2" }), readBox(&box) });
    click(panel, "soundFontAdd");
    EXPECT_EQ(box, "Cantovia: SoundFont " + engine.dir.filePath("A.sf2") + " already loaded");
    EXPECT_EQ(rows(list), QStringList({ "A.sf2" }));
    EXPECT_EQ(engine.fluid.soundFonts(), QStringList({ "A.sf2" }));

    // the next Add, choosing nothing, starts the queued two one after the other
    script = panelScript({ chooseFiles({}) });
    click(panel, "soundFontAdd");
    // This count belongs to the second script, as the assignment above has replaced the first.
    EXPECT_EQ(script->unexpected(), 0);
    EXPECT_EQ(rows(list), QStringList({ "C.sf2", "B.sf2", "A.sf2" }));
    EXPECT_EQ(engine.fluid.soundFonts(), QStringList({ "C.sf2", "B.sf2", "A.sf2" }));
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toString(), engine.dir.filePath("C.sf2"));
    // One signal for B and one for C; the refused A sent none.
    EXPECT_EQ(changed.count(), 2);
}

// The junk file must exist before the click, as the script picks it by name in the dialog. After
// the message neither the panel nor the synthesizer may keep an entry for it.
TEST_F(FluidPanel, FailingFileIsReportedAndLeavesTheList)
{
    sfwriter::writeFile(engine.dir.filePath("bad.sf2"), "RIFF....junk");
    QString box;
    auto script = panelScript({ chooseFiles({ "bad.sf2" }), readBox(&box) });
    click(panel, "soundFontAdd");
    EXPECT_EQ(box, "Cantovia: Cannot load SoundFont " + engine.dir.filePath("bad.sf2"));
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(engine.fluid.soundFonts().isEmpty());
}

TEST_F(FluidPanel, MovesReloadTheSynthesizerInTheNewOrder)
{
    // Loading in reverse gives A, B, C, because the last font added stands first.
    for (const char* name : { "C.sf2", "B.sf2", "A.sf2" }) {
        ASSERT_TRUE(engine.fluid.addSoundFont(engine.dir.filePath(name)));
    }
    panel->synthesizerChanged();
    ASSERT_EQ(rows(list), QStringList({ "A.sf2", "B.sf2", "C.sf2" }));
    // With no current row there is nothing to move or delete, so Add alone is enabled.
    EXPECT_EQ(enabledButtons(panel), "000001");

    // An empty script expects no dialog at all; one that opens would show in unexpected(), checked
    // after the moves.
    auto script = panelScript({});
    list->setCurrentRow(0);
    EXPECT_EQ(enabledButtons(panel), "001111");
    // Row 0 is already the top, so these two clicks must leave the order as it is.
    click(panel, "soundFontUp");
    click(panel, "soundFontTop");
    EXPECT_EQ(engine.fluid.soundFonts(), QStringList({ "A.sf2", "B.sf2", "C.sf2" }));

    click(panel, "soundFontDown");
    EXPECT_EQ(engine.fluid.soundFonts(), QStringList({ "B.sf2", "A.sf2", "C.sf2" }));
    EXPECT_EQ(rows(list), engine.fluid.soundFonts());
    // The current row follows the moved font. Without that, the next click would move B instead of
    // A.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(enabledButtons(panel), "111111");

    click(panel, "soundFontBottom");
    EXPECT_EQ(engine.fluid.soundFonts(), QStringList({ "B.sf2", "C.sf2", "A.sf2" }));
    EXPECT_EQ(list->currentRow(), 2);
    // At the last row Down and Bottom are off, so the two clicks below change nothing.
    EXPECT_EQ(enabledButtons(panel), "110011");
    click(panel, "soundFontDown");
    click(panel, "soundFontBottom");
    EXPECT_EQ(engine.fluid.soundFonts(), QStringList({ "B.sf2", "C.sf2", "A.sf2" }));
    EXPECT_EQ(script->unexpected(), 0);

    // A is still current at row 2, so it is A that goes.
    click(panel, "soundFontDelete");
    EXPECT_EQ(engine.fluid.soundFonts(), QStringList({ "B.sf2", "C.sf2" }));
    EXPECT_EQ(rows(list), engine.fluid.soundFonts());
}

// Differs from the Fluid panel in two ways: new files are appended at the end, and soundFonts()
// gives full paths while the rows show file names.
TEST(SfzPanel, RowsCarryPathsAndMovesReloadInTheNewOrder)
{
    sfzsampler::Sampler s;
    s.wav("x.wav", sfzsampler::constantFrames(100, 1000));
    for (const char* name : { "one.sfz", "two.sfz", "three.sfz" }) {
        // Writes the three instruments without loading them; x.wav is there already because all
        // three refer to it.
        s.text(name, "<region> sample=x.wav");
    }
    ASSERT_TRUE(s.load("one.sfz"));
    auto panel = static_cast<ZiraduvuGui*>(s.z.gui());
    QListWidget* list = child<QListWidget>(panel, "files");
    // filled by the first refresh only
    EXPECT_EQ(list->count(), 0);
    panel->synthesizerChanged();
    EXPECT_EQ(rows(list), QStringList({ "one.sfz" }));

    auto script = panelScript({ chooseFiles({ "two.sfz", "three.sfz" }) });
    click(panel, "soundFontAdd");
    EXPECT_EQ(rows(list), QStringList({ "one.sfz", "two.sfz", "three.sfz" }));
    EXPECT_EQ(s.z.soundFonts(), QStringList({ s.path("one.sfz"), s.path("two.sfz"), s.path("three.sfz") }));

    list->setCurrentRow(0);
    click(panel, "soundFontBottom");
    EXPECT_EQ(s.z.soundFonts(), QStringList({ s.path("two.sfz"), s.path("three.sfz"), s.path("one.sfz") }));
    EXPECT_EQ(rows(list), QStringList({ "two.sfz", "three.sfz", "one.sfz" }));
    // The path must move along with its row, not stay at the old position.
    EXPECT_EQ(list->item(2)->data(Qt::UserRole).toString(), s.path("one.sfz"));
    EXPECT_EQ(list->currentRow(), 2);

    list->setCurrentRow(1);
    // The spy is made after the move, so the count of 1 below stands for the delete alone.
    QSignalSpy changed(panel, &Cv::SynthesizerGui::sfChanged);
    click(panel, "soundFontDelete");
    EXPECT_EQ(s.z.soundFonts(), QStringList({ s.path("two.sfz"), s.path("one.sfz") }));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(script->unexpected(), 0);
}

TEST(SfzSearch, VisitsShareThenTheUserFoldersInOrderThenExtensions)
{
    QTemporaryDir root;
    const QByteArray oldHome = qgetenv("HOME");
    const QString oldShare = Cv::Canzo::_globalShare;
    // HOME, the share folder and the extensions preference hold for the whole process. They are
    // pointed into the temporary tree here and set again at the end, so that later tests do not
    // search it.
    qputenv("HOME", root.filePath("home").toLocal8Bit());
    Cv::Canzo::_globalShare = root.filePath("share") + "/";
    Cv::preferences.setTemporaryPreference("application/paths/myExtensions", root.filePath("ext"));
    SoundFolder settings;
    // The tilde stands for the HOME set above. Naming second before first shows that the given
    // order counts, not the alphabet.
    SoundFolder::setFolders("~/second;~/first");
    // The upper-case suffix in a subfolder must be found too. The file under soundfonts must not
    // be: within an extension, sfzs is the folder that counts.
    const struct {
        const char* file;
    } files[] = { { "share/sound/s.sfz" }, { "home/first/f.sfz" }, { "home/second/deep/d.SFZ" },
                  { "ext/strings/1.0/sfzs/e.sfz" }, { "ext/strings/1.0/soundfonts/not.sfz" } };
    for (const auto& f : files) {
        QDir().mkpath(QFileInfo(root.filePath(f.file)).path());
        sfwriter::writeFile(root.filePath(f.file), "<region> sample=x.wav");
    }
    // a link up the tree is not followed, so the search ends
    ASSERT_TRUE(QFile::link(root.filePath("ext"), root.filePath("ext/strings/1.0/sfzs/up")));

    QStringList found;
    for (const QFileInfo& fi : Ziraduvu::sfzFiles()) {
        // Paths relative to the root keep the expected list independent of the temporary folder's
        // name.
        found.append(QDir(root.path()).relativeFilePath(fi.absoluteFilePath()));
    }
    EXPECT_EQ(found, QStringList({ "share/sound/s.sfz", "home/second/deep/d.SFZ", "home/first/f.sfz",
                                   "ext/strings/1.0/sfzs/e.sfz" }));

    Cv::preferences.setTemporaryPreference("application/paths/myExtensions", QVariant());
    Cv::Canzo::_globalShare = oldShare;
    qputenv("HOME", oldHome);
}

}  // namespace tst_soundfilegui
