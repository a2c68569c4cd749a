// File > Export in the real main window: the dialog's form, the options it
// keeps as preferences, the names it proposes and the files it writes, each
// read back by its own reader or a peer program; and the encoder library's
// question in a window run.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTranslator>

#include <sndfile.h>

#include "core/canzo.h"
#include "clickablelabel.h"
#include "model/excerpt.h"
#include "export/exportdialog.h"
#include "export/mp3exporter.h"
#include "canzo/pagescores.h"
#include "shortcut.h"
#include "canzo/soundfiles.h"
#include "canzo/windowtest.h"

namespace tst_exportdialog {

using namespace Cv;
using CvTest::BoxSeen;
using CvTest::ModalScript;
using CvTest::pressButton;
using CvTest::pressButtonText;

// Drives the export dialog by script: a test opens a small score and builds a list of steps, one
// per modal dialog in the order they appear, and runExport lets them act while the command blocks.
// Steps record what they saw in the test's own variables, and the expectations follow once the
// command has returned. Two steps on the export dialog enclose a cancelled file question, because
// that dialog stays open then. Preferences, QSettings and the encoder library's name are shared by
// dialog, exporter and tests, so SetUp and TearDown prepare and clear parts of them.
const char* const generalMidiFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// What the export's file dialog showed.
struct FileDialogSeen {
    // Filled by the fileDialog step before it answers. The proposal is a full path, and stays
    // empty if the dialog had nothing selected.
    QString title;
    QString proposal;
    QStringList filters;
    // True when the file dialog itself confirms an overwrite, that is when its
    // DontConfirmOverwrite option is off.
    bool asksBeforeReplacing = false;
};

// A score with a part per name and a part score for each, a whole note A4
// in every measure of every staff.
QString sonataXml(const QStringList& parts)
{
    QString xml = CvTest::scoreXml(parts, true, "Sonata");
    // The search text must match the generated rest exactly. If scoreXml wrote it differently,
    // nothing would be replaced, the score would stay silent, and the note counts and sound peaks
    // further down would fail.
    xml.replace("<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>",
                "<Chord><durationType>whole</durationType><Note><pitch>69</pitch><tpc>17</tpc></Note></Chord>");
    return xml;
}

// Fixture whose static helpers build steps for the modal script. A step runs long after its
// factory has returned, so the helpers capture their arguments by value, while the lambdas in the
// tests may capture by reference because runExport returns before the test's locals end.
class ExportDialogTest : public CvTest::WindowTest
{
protected:
    void SetUp() override
    {
        Canzo::init();
        WindowTest::SetUp();
        // The font is linked, not copied, into the test's own folder, and the preference points
        // there, so the synthesizer has sounds to play. Without the font the preference stays as
        // it was, and the test that needs audible files skips itself.
        if (QFileInfo::exists(generalMidiFont)) {
            QDir(dir.path()).mkpath("sounds");
            QFile::link(generalMidiFont, path("sounds/FluidR3_GM.sf2"));
            preferences.setPreference("application/paths/mySoundfonts", path("sounds"));
        }
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        // The library name is set through a static call and the path lies in QSettings, so both
        // outlive the fixture. Left in place, an absent or fake library from one test would decide
        // what the next one loads.
        MP3Exporter::setLibraryName(QString());
        QSettings().remove(MP3Exporter::libraryPathKey);
    }

    MasterScore* openSonata(const QString& name = "Sonata.cvcz", const QStringList& parts = { "Violin I", "Cello" })
    {
        return openWritten(name, sonataXml(parts));
    }

    // A step on the export dialog.
    static ModalScript::Step onDialog(const std::function<void(ExportDialog*)>& act)
    {
        // The ASSERT leaves only this lambda, not the test. It is needed because the script hands
        // over whatever modal widget came up, and a message box in place of the export dialog
        // would otherwise be used through a null pointer.
        return [act](QWidget* w) {
            auto d = qobject_cast<ExportDialog*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            act(d);
        };
    }
    // Chooses the type, ticks the rows and presses "Export…".
    static ModalScript::Step exportRows(int type, const std::vector<int>& rows,
                                        const std::function<void(ExportDialog*)>& more = nullptr)
    {
        // The type is the index in the file type box, from 0 for PDF to 9 for the uncompressed
        // score.
        return onDialog([type, rows, more](ExportDialog* d) {
            d->fileTypeComboBox->setCurrentIndex(type);
            // Showing the dialog ticks the full score, so the list is cleared first. Otherwise row
            // 0 would be exported along with every choice that leaves it out.
            d->clearSelection();
            for (int r : rows) {
                d->listWidget->item(r)->setCheckState(Qt::Checked);
            }
            // The extra settings come after type and rows but before Ok, since Ok reads the
            // options. The check is needed because calling an empty std::function throws.
            if (more) {
                more(d);
            }
            d->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
    }
    // Ends a run whose file question was cancelled. The export dialog is still open then, and the
    // command would not return until something closes it.
    static ModalScript::Step cancelDialog()
    {
        return onDialog([](ExportDialog* d) { d->buttonBox->button(QDialogButtonBox::Cancel)->click(); });
    }
    // Records the file dialog and chooses name, or cancels without one.
    static ModalScript::Step fileDialog(FileDialogSeen* seen, const QString& name = QString())
    {
        return [seen, name](QWidget* w) {
            auto dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr) << qPrintable(w->metaObject()->className());
            if (seen) {
                seen->title = dialog->windowTitle();
                // value(0) gives an empty string for an empty list, where indexing would be out of
                // range.
                seen->proposal = dialog->selectedFiles().value(0);
                seen->filters = dialog->nameFilters();
                seen->asksBeforeReplacing = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            }
            // chooseFiles only makes a step, which is called at once on this same dialog. An empty
            // list makes it cancel.
            CvTest::chooseFiles(name.isEmpty() ? QStringList() : QStringList { name })(w);
        };
    }
    // Runs File > Export through the steps, each of which must be used;
    // the progress dialogs of long exports are left alone.
    void runExport(std::vector<ModalScript::Step> steps, const QString& type = QString())
    {
        // The count is taken before the vector is moved into the script, as a moved vector no
        // longer tells its size reliably.
        const size_t count = steps.size();
        // The script must exist before the command is given: the dialog is modal, so control comes
        // back here only after the steps have closed it.
        ModalScript script(std::move(steps));
        script.setIgnored([](QWidget* w) { return qobject_cast<QProgressDialog*>(w) != nullptr; });
        // Without a type the menu action is used, as a user would; with one the window is called
        // directly, which lets the caller's type override the one the dialog remembers.
        if (type.isEmpty()) {
            window->cmd(getAction("file-export"));
        } else {
            window->showExportDialog(type);
        }
        // The two counts together pin down the exact number of dialogs. A question that never came
        // leaves answered below the number of steps, and one too many counts as unexpected.
        EXPECT_EQ(script.answered(), int(count));
        EXPECT_EQ(script.unexpected(), 0);
    }
    static bool wellFormed(const QString& file)
    {
        // False covers more than bad XML: waitForFinished also fails if xmllint cannot be started
        // or runs longer than a minute. The --nonet option keeps it from fetching a document type
        // from the network.
        QProcess p;
        p.start("xmllint", { "--noout", "--nonet", file });
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    static int midiNoteOns(const QString& file)
    {
        // A note_on with velocity 0 means note off in MIDI, so only positive velocities count as
        // notes.
        const QString count = CvTest::toolOutput(
            "/usr/bin/python3", { "-c", "import mido,sys; print(sum(1 for m in mido.MidiFile(sys.argv[1]) "
                                        "if m.type == 'note_on' and m.velocity > 0))",
                                  file });
        // Empty output means the tool failed and becomes -1, which keeps it apart from a file that
        // was read but holds no notes.
        return count.isEmpty() ? -1 : count.trimmed().toInt();
    }
};

// ---------------------------------------------------------------------------
// the form
// ---------------------------------------------------------------------------

TEST_F(ExportDialogTest, FormTypesPagesAndLabels)
{
    MasterScore* score = openSonata();
    ASSERT_NE(score, nullptr);
    // The dialog is built directly and not shown until the label clicks, so the form can be
    // checked without a script.
    ExportDialog d(score, window.get());
    EXPECT_EQ(d.objectName(), "ExportDialog");
    EXPECT_EQ(d.windowTitle(), "Export");
    EXPECT_EQ(d.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(d.buttonBox->button(QDialogButtonBox::Ok)->text(), QString::fromUtf8("Export\u2026"));

    QStringList types;
    for (int i = 0; i < d.fileTypeComboBox->count(); ++i) {
        types << d.fileTypeComboBox->itemText(i);
    }
    // The order matters as much as the texts, because exportRows and the tables of the other tests
    // choose a type by its index in this box.
    EXPECT_EQ(types, QStringList({ "PDF File", "PNG Images", "SVG Images", "MP3 Audio", "WAV Audio", "FLAC Audio",
                                   "OGG Audio", "MIDI", "MusicXML", "Uncompressed Cantovia File (*.cvcx)" }));
    QStringList xmlTypes;
    for (int i = 0; i < d.musicxmlFileTypeComboBox->count(); ++i) {
        xmlTypes << d.musicxmlFileTypeComboBox->itemText(i);
    }
    // Also addressed by index elsewhere: 0 is compressed, 1 is .musicxml and 2 the outdated .xml.
    EXPECT_EQ(xmlTypes, QStringList({ "Compressed (*.mxl)", "Uncompressed (*.musicxml)",
                                      "Uncompressed (outdated) (*.xml)" }));
    QList<int> rates, bitRates;
    for (int i = 0; i < d.audioSampleRate->count(); ++i) {
        rates << d.audioSampleRate->itemData(i).toInt();
        EXPECT_EQ(d.audioSampleRate->itemText(i), QString::number(rates.last()));
    }
    for (int i = 0; i < d.mp3BitRate->count(); ++i) {
        bitRates << d.mp3BitRate->itemData(i).toInt();
    }
    EXPECT_EQ(rates, QList<int>({ 32000, 44100, 48000 }));
    EXPECT_EQ(bitRates, QList<int>({ 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 }));

    // MP3, WAV, FLAC and OGG share one page, and the bit rate row belongs to MP3 alone. MP3 comes
    // first in the table, so the row has to disappear again when the same page returns for type 4.
    const struct {
        int type;
        const char* page;
        bool bitRateRow;
    } pages[] = {
        { 3, "audioPage", true },  { 0, "pdfPage", false },      { 1, "pngPage", false },
        { 2, "svgPage", false },   { 4, "audioPage", false },     { 5, "audioPage", false },
        { 6, "audioPage", false }, { 7, "midiPage", false },      { 8, "musicxmlPage", false },
        { 9, "uncompressedPage", false },
    };
    for (const auto& p : pages) {
        d.fileTypeComboBox->setCurrentIndex(p.type);
        EXPECT_EQ(d.pageStack->currentWidget()->objectName(), p.page) << p.type;
        if (QString(p.page) == "audioPage") {
            for (QWidget* w : { static_cast<QWidget*>(d.mp3BitRateLabel), static_cast<QWidget*>(d.mp3BitRate),
                                static_cast<QWidget*>(d.mp3kBitSLabel) }) {
                // isVisible would be false for every widget here, since the dialog is not on
                // screen yet. isVisibleTo asks whether the widget would show if the audio page
                // did.
                EXPECT_EQ(w->isVisibleTo(d.audioPage), p.bitRateRow) << p.type;
            }
        }
    }
    const struct {
        const char* name;
        int type;
    } names[] = { { "svg", 2 }, { "midi", 7 }, { "uncompressed", 9 }, { "SVG", 0 }, { "mid", 0 }, { "", 0 } };
    for (const auto& n : names) {
        // Starting from FLAC, index 5, makes the fallback visible. "SVG" must move the box from 5
        // to 0, which shows that names are matched by case and that an unknown one selects PDF
        // instead of leaving the type alone.
        d.fileTypeComboBox->setCurrentIndex(5);
        d.setType(n.name);
        EXPECT_EQ(d.fileTypeComboBox->currentIndex(), n.type) << n.name;
    }

    // a label click checks its radio button
    d.show();
    // The order of the rows counts. All layout is the default choice, so it would already be
    // checked if it came first; the click on the no breaks label unchecks it before its own turn.
    const std::pair<ClickableLabel*, QRadioButton*> rows[] = {
        { d.musicxmlExportNoBreaksLabel, d.musicxmlExportNoBreaks },
        { d.musicxmlExportAllLayoutLabel, d.musicxmlExportAllLayout },
        { d.musicxmlExportManualBreaksLabel, d.musicxmlExportManualBreaks },
    };
    // The labels must lie on the current page of the stack to be visible when the mouse click is
    // sent to them.
    d.setType("musicxml");
    for (const auto& r : rows) {
        ASSERT_FALSE(r.second->isChecked()) << qPrintable(r.first->text());
        QTest::mouseClick(r.first, Qt::LeftButton);
        // Runs the event loop until the button is checked, for 5 seconds at most, so the test also
        // holds if the label acts on the click later than at once.
        EXPECT_TRUE(QTest::qWaitFor([&r]() { return r.second->isChecked(); }, 5000)) << qPrintable(r.first->text());
    }
    d.reject();
}

// A catalogue of two texts of the dialog.
class GermanExport : public QTranslator
{
public:
    // No file is loaded into this translator, so the base class would call it empty and Qt would
    // then send no LanguageChange event on installing it.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) != "ExportDialog") {
            // A null string, unlike an empty one, tells Qt that this translator has no answer, so
            // the source text is used for everything outside the dialog.
            return QString();
        }
        if (QByteArray(source) == "Full Score") {
            return "Partitur";
        }
        // The source arrives as UTF-8 bytes. Decoding both sides compares the ellipsis as one
        // character.
        if (QString::fromUtf8(source) == QString::fromUtf8("Export\u2026")) {
            return QString::fromUtf8("Exportieren\u2026");
        }
        return QString();
    }
};

// The translator is installed while the dialog is open, because that is when the list and the
// button must be renamed in place. Row 1 shows that a part keeps its own name while the full
// score's row changes.
TEST_F(ExportDialogTest, LanguageChangeKeepsTheScoreAndButtonTexts)
{
    ASSERT_NE(openSonata(), nullptr);
    GermanExport german;
    QStringList firstItems;
    QString okText;
    runExport({ onDialog([&](ExportDialog* d) {
        QCoreApplication::installTranslator(&german);
        // Installing the translator only posts the change to the open windows. Without handling
        // the events here, the texts would be read before the dialog had renewed them.
        QCoreApplication::processEvents();
        firstItems << d->listWidget->item(0)->text() << d->listWidget->item(1)->text();
        okText = d->buttonBox->button(QDialogButtonBox::Ok)->text();
        QCoreApplication::removeTranslator(&german);
        QCoreApplication::processEvents();
        firstItems << d->listWidget->item(0)->text();
        d->reject();
    }) });
    // The third entry was read after the translator had been removed, so the row must also find
    // its way back to the untranslated text.
    EXPECT_EQ(firstItems, QStringList({ "Partitur", "Violin I", "Full Score" }));
    EXPECT_EQ(okText, QString::fromUtf8("Exportieren\u2026"));
}

// ---------------------------------------------------------------------------
// options and ticks at showing, storing them on Ok
// ---------------------------------------------------------------------------

TEST_F(ExportDialogTest, ShowingReadsThePreferencesAndTicksTheFullScore)
{
    ASSERT_NE(openSonata("Sonata.cvcz", { "Violin I", "Cello", "Alto" }), nullptr);
    preferences.setPreference("export/pdf/dpi", 600);
    // The spin box holds whole numbers. 150.7 has to appear as 150, so the value is cut off;
    // rounding would give 151.
    preferences.setPreference("export/png/resolution", 150.7);
    preferences.setPreference("export/png/useTransparency", false);
    preferences.setPreference("export/audio/normalize", false);
    // Not one of the rates in the box, which offers 32000, 44100 and 48000. The dialog falls back
    // to 44100, and the end of the test shows that the fallback is stored on Ok.
    preferences.setPreference("export/audio/sampleRate", 22050);
    preferences.setPreference("export/mp3/bitRate", 256);
    preferences.setPreference("io/midi/expandRepeats", false);
    preferences.setPreference("io/midi/exportRPNs", true);
    preferences.setPreference("export/musicXML/exportLayout", false);
    preferences.setCustomPreference("export/musicXML/exportBreaks", MusicxmlExportBreaks::ManualBreaks);

    QStringList items;
    QList<bool> ticks;
    bool okAfterClear = true, okAfterAll = false;
    QStringList changed;
    // The listener writes into a local list, so it is removed by its number before the test ends;
    // a later preference change would otherwise reach a list that is gone.
    const unsigned listener = preferences.addOnSetListener(
        [&changed](const QString& key, const QVariant&) { changed << key; });
    runExport({ onDialog([&](ExportDialog* d) {
                    EXPECT_EQ(d->pdfDpiSpinbox->value(), 600);
                    EXPECT_EQ(d->pngDpiSpinbox->value(), 150);
                    EXPECT_FALSE(d->pngTransparentBackgroundCheckBox->isChecked());
                    EXPECT_FALSE(d->audioNormaliseCheckBox->isChecked());
                    EXPECT_EQ(d->audioSampleRate->currentData().toInt(), 44100);
                    EXPECT_EQ(d->mp3BitRate->currentData().toInt(), 256);
                    EXPECT_FALSE(d->midiExpandRepeats->isChecked());
                    EXPECT_TRUE(d->midiExportRPNs->isChecked());
                    EXPECT_TRUE(d->musicxmlExportManualBreaks->isChecked());
                    EXPECT_FALSE(d->musicxmlExportAllLayout->isChecked());
                    for (int i = 0; i < d->listWidget->count(); ++i) {
                        items << d->listWidget->item(i)->text();
                        ticks << (d->listWidget->item(i)->checkState() == Qt::Checked);
                    }
                    // Clearing must disable Ok and selecting all must enable it again. Both states
                    // are kept in variables and judged after the run.
                    d->clearSelectionButton->click();
                    okAfterClear = d->buttonBox->button(QDialogButtonBox::Ok)->isEnabled();
                    // Ok with nothing ticked does nothing
                    d->accept();
                    EXPECT_TRUE(d->isVisible());
                    d->selectAllButton->click();
                    okAfterAll = d->buttonBox->button(QDialogButtonBox::Ok)->isEnabled();
                    // an audio type stores the rate the box shows, and only what changed
                    changed.clear();
                    d->fileTypeComboBox->setCurrentIndex(4);
                    d->buttonBox->button(QDialogButtonBox::Ok)->click();
                }),
                fileDialog(nullptr), cancelDialog() });
    preferences.removeOnSetListener(listener);
    EXPECT_EQ(items, QStringList({ "Full Score", "Violin I", "Cello", "Alto" }));
    EXPECT_EQ(ticks, QList<bool>({ true, false, false, false }));
    EXPECT_FALSE(okAfterClear);
    EXPECT_TRUE(okAfterAll);
    // For WAV the page shows normalize off and the rate 44100. Normalize was stored as off
    // already, so only the rate, 22050 before, is written and reported.
    EXPECT_EQ(changed, QStringList({ "export/audio/sampleRate" }));
    EXPECT_EQ(preferences.getInt("export/audio/sampleRate"), 44100);
}

TEST_F(ExportDialogTest, OkStoresTheOptionsBeforeTheFileQuestionAndCancelNothing)
{
    ASSERT_NE(openSonata(), nullptr);
    // The last part of this test turns all layout off and on again, which proves something only if
    // it was on at the start.
    ASSERT_TRUE(preferences.getBool("export/musicXML/exportLayout"));
    // Cancel: nothing stored
    runExport({ onDialog([](ExportDialog* d) {
        d->setType("pdf");
        d->pdfDpiSpinbox->setValue(1200);
        d->buttonBox->button(QDialogButtonBox::Cancel)->click();
    }) });
    // Compared with the default and not with a number, so the test does not depend on what that
    // default is.
    EXPECT_EQ(preferences.getInt("export/pdf/dpi"), preferences.defaultValue("export/pdf/dpi").toInt());

    // Ok, then the file question cancelled: stored, and the dialog stays
    const struct {
        const char* type;
        std::function<void(ExportDialog*)> set;
        const char* key;
        QVariant stored;
    } cases[] = {
        { "pdf", [](ExportDialog* d) { d->pdfDpiSpinbox->setValue(1200); }, "export/pdf/dpi", 1200 },
        { "png", [](ExportDialog* d) { d->pngDpiSpinbox->setValue(72); }, "export/png/resolution", 72.0 },
        { "png", [](ExportDialog* d) { d->pngTransparentBackgroundCheckBox->setChecked(false); },
          "export/png/useTransparency", false },
        { "mp3", [](ExportDialog* d) { d->mp3BitRate->setCurrentIndex(d->mp3BitRate->findData(320)); },
          "export/mp3/bitRate", 320 },
        { "ogg", [](ExportDialog* d) { d->audioSampleRate->setCurrentIndex(2); }, "export/audio/sampleRate", 48000 },
        { "flac", [](ExportDialog* d) { d->audioNormaliseCheckBox->setChecked(false); }, "export/audio/normalize",
          false },
        { "midi", [](ExportDialog* d) { d->midiExportRPNs->setChecked(true); }, "io/midi/exportRPNs", true },
        { "midi", [](ExportDialog* d) { d->midiExpandRepeats->setChecked(false); }, "io/midi/expandRepeats", false },
    };
    for (const auto& c : cases) {
        bool stillShown = false;
        runExport({ onDialog([&c](ExportDialog* d) {
                        // No row is ticked here, as the full score's tick from showing the dialog
                        // is enough to enable Ok.
                        d->setType(c.type);
                        c.set(d);
                        d->buttonBox->button(QDialogButtonBox::Ok)->click();
                    }),
                    fileDialog(nullptr), onDialog([&stillShown](ExportDialog* d) {
                        // Reaching this step at all means the dialog took control again after the
                        // cancelled file question. It must then be closed by hand for the command
                        // to return.
                        stillShown = d->isVisible();
                        d->reject();
                    }) });
        EXPECT_TRUE(stillShown) << c.key;
        // The file question was cancelled and the dialog rejected, so the value can only have been
        // stored on Ok, before the question was put.
        EXPECT_EQ(preferences.preference(c.key), c.stored) << c.key;
    }

    // breaks after all layout: layout off and "none" stored, shown next time,
    // and kept in the settings file
    bool noBreaksShown = false;
    runExport({ exportRows(8, { 0 }, [](ExportDialog* d) { d->musicxmlExportNoBreaks->setChecked(true); }),
                fileDialog(nullptr), cancelDialog() });
    runExport({ onDialog([&noBreaksShown](ExportDialog* d) {
        noBreaksShown = d->musicxmlExportNoBreaks->isChecked() && !d->musicxmlExportAllLayout->isChecked();
        d->reject();
    }) });
    EXPECT_TRUE(noBreaksShown);
    EXPECT_FALSE(preferences.getBool("export/musicXML/exportLayout"));
    preferences.save();
    preferences.init(false);
    // Read through the typed getter after the preferences were started anew, so the enum value has
    // survived being written out and parsed again.
    EXPECT_EQ(preferences.musicxmlExportBreaks(), MusicxmlExportBreaks::NoBreaks);
    EXPECT_FALSE(preferences.getBool("export/musicXML/exportLayout"));
    // and back to all layout
    runExport({ exportRows(8, { 0 }, [](ExportDialog* d) { d->musicxmlExportAllLayout->setChecked(true); }),
                fileDialog(nullptr), cancelDialog() });
    EXPECT_TRUE(preferences.getBool("export/musicXML/exportLayout"));
}

// ---------------------------------------------------------------------------
// the proposed names
// ---------------------------------------------------------------------------

TEST_F(ExportDialogTest, ProposedNamesFiltersAndReplaceQuestion)
{
    ASSERT_NE(openSonata(), nullptr);
    const struct {
        int type;
        std::vector<int> rows;
        std::function<void(ExportDialog*)> more;
        // Only the file name; the expected folder is the one the score was opened from. Spaces in
        // a part's name become underscores, as in Violin_I.
        const char* proposal;
        QStringList filters;
        // The file dialog may ask only if the chosen name is the very file written: one score or
        // one joined PDF. With several files, or page images that get a number added, the chosen
        // name is only a pattern, so asking about it would mislead. A single PNG score is thus
        // false, a single MIDI score true.
        bool asks;
    } cases[] = {
        { 3, { 1 }, nullptr, "Sonata-Violin_I.mp3", { "*.mp3" }, true },
        { 0, { 0, 1, 2 }, [](ExportDialog* d) { d->pdfOneFileRadioButton->setChecked(true); },
          "Sonata-Score_and_Parts.pdf", { "*.pdf" }, true },
        { 0, { 1, 2 }, [](ExportDialog* d) { d->pdfOneFileRadioButton->setChecked(true); }, "Sonata-Parts.pdf",
          { "*.pdf" }, true },
        { 0, { 0, 2 }, [](ExportDialog* d) { d->pdfSeparateFilesRadioButton->setChecked(true); }, "Sonata.pdf",
          { "*.pdf" }, false },
        { 1, { 0 }, nullptr, "Sonata.png", { "*.png" }, false },
        { 2, { 2 }, nullptr, "Sonata-Cello.svg", { "*.svg" }, false },
        { 7, { 0 }, nullptr, "Sonata.mid", { "*.mid;*.midi" }, true },
        { 8, { 0 }, [](ExportDialog* d) { d->musicxmlFileTypeComboBox->setCurrentIndex(2); }, "Sonata.xml",
          { "*.xml" }, true },
        { 8, { 0 }, [](ExportDialog* d) { d->musicxmlFileTypeComboBox->setCurrentIndex(0); }, "Sonata.mxl",
          { "*.mxl" }, true },
        { 9, { 0, 1 }, nullptr, "Sonata.cvcx", { "*.cvcx" }, false },
    };
    for (const auto& c : cases) {
        FileDialogSeen seen;
        // The file question is cancelled each time, so no case leaves a file or a changed export
        // folder for the next one.
        runExport({ exportRows(c.type, c.rows, c.more), fileDialog(&seen), cancelDialog() });
        EXPECT_EQ(seen.title, "Export");
        EXPECT_EQ(seen.proposal, path(c.proposal));
        EXPECT_EQ(seen.filters, c.filters) << c.proposal;
        EXPECT_EQ(seen.asksBeforeReplacing, c.asks) << c.proposal;
    }
}

TEST_F(ExportDialogTest, NeverSavedScoreProposesTheCopyFolder)
{
    MasterScore* score = openSonata("Sonata.cvcz");
    ASSERT_NE(score, nullptr);
    // The file goes only after the score is open, which leaves a score in memory without a file on
    // disk. The proposal then cannot be made from the score's own folder.
    QFile::remove(path("Sonata.cvcz"));
    // The folder must exist before the first export, which writes its file there.
    QDir(dir.path()).mkpath("copies");
    FileDialogSeen seen;
    // the preference's folder first, then the folder of the last export
    runExport({ exportRows(7, { 0 }), fileDialog(&seen, path("copies/first.mid")) });
    EXPECT_EQ(seen.proposal, path("scores/Sonata.mid"));
    EXPECT_EQ(midiNoteOns(path("copies/first.mid")), 2);
    runExport({ exportRows(7, { 0 }), fileDialog(&seen), cancelDialog() });
    // Only the folder is carried over from the last export. The name still comes from the score,
    // so it is Sonata.mid and not first.mid.
    EXPECT_EQ(seen.proposal, path("copies/Sonata.mid"));
    window->writeSettings();
    QSettings settings;
    EXPECT_EQ(settings.value("lastSaveCopyDirectory").toString(), path("copies"));
    EXPECT_EQ(settings.value("lastSaveCopyFormat").toString(), "mid");
}

TEST_F(ExportDialogTest, TheChosenSuffixDecidesAndNoSuffixIsRefused)
{
    ASSERT_NE(openSonata(), nullptr);
    // outdated plain MusicXML proposed, compressed typed
    runExport({ exportRows(8, { 0 }, [](ExportDialog* d) { d->musicxmlFileTypeComboBox->setCurrentIndex(2); }),
                fileDialog(nullptr, path("typed.mxl")) });
    // A ZIP archive starts with these four bytes, so they tell the compressed form from plain XML,
    // whatever the file is called.
    const QByteArray zip = CvTest::readBytes(path("typed.mxl"));
    EXPECT_TRUE(zip.startsWith("PK\x03\x04")) << zip.left(40).constData();
    EXPECT_FALSE(QFile::exists(path("typed.xml")));

    // The error box comes between the file dialog and the return to the export dialog, so the user
    // can try again. Neither the bare name nor one with .mid added may exist afterwards.
    BoxSeen seen;
    bool stillShown = false;
    runExport({ exportRows(7, { 0 }), fileDialog(nullptr, path("nosuffix")), pressButton(QMessageBox::Ok, &seen),
                onDialog([&stillShown](ExportDialog* d) {
                    stillShown = d->isVisible();
                    d->reject();
                }) });
    EXPECT_EQ(seen.title, "Export");
    EXPECT_EQ(seen.text, "Cannot determine file type.");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_TRUE(stillShown);
    EXPECT_FALSE(QFile::exists(path("nosuffix")));
    EXPECT_FALSE(QFile::exists(path("nosuffix.mid")));
}

// ---------------------------------------------------------------------------
// the files written
// ---------------------------------------------------------------------------

TEST_F(ExportDialogTest, EveryTypeWritesAFilePerScore)
{
    // The sound checks below ask for a real signal, which needs the font linked in SetUp.
    if (!QFileInfo::exists(generalMidiFont)) {
        GTEST_SKIP() << "fluid-soundfont-gm is not installed";
    }
    ASSERT_NE(openSonata(), nullptr);
    // At 72 dots per inch a pixel is one point, so an A4 page of 210 by 297 mm comes out as 595 by
    // 842 pixels, the size the PNG check expects.
    preferences.setPreference("export/png/resolution", 72.0);
    // Indexed like the rows of the dialog: the full score adds nothing to the name, each part adds
    // a hyphen and its name.
    const QStringList parts = { "", "-Violin_I", "-Cello" };
    // each written file is checked by its reader; names by score
    const struct {
        int type;
        const char* chosen;
        // For Violin I, "out%1-1.png" becomes out-Violin_I-1.png: first the score's part of the
        // name, then the page number.
        QStringList files;  // with %1 for the score's part of the name
        std::function<void(const QString&, int)> check;
    } cases[] = {
        { 0, "out.pdf", { "out%1.pdf" },
          [](const QString& f, int) { EXPECT_EQ(CvTest::pdfInfo(f, "Pages"), "1") << qPrintable(f); } },
        { 1, "out.png", { "out%1-1.png" },
          [](const QString& f, int) { EXPECT_EQ(QImage(f).size(), QSize(595, 842)) << qPrintable(f); } },
        { 2, "out.svg", { "out%1-1.svg" },
          [](const QString& f, int) {
              QDomDocument doc;
              QFile file(f);
              ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(f);
              ASSERT_TRUE(doc.setContent(&file)) << qPrintable(f);
              EXPECT_EQ(doc.documentElement().tagName(), "svg");
              EXPECT_FALSE(doc.elementsByTagName("path").isEmpty());
          } },
        { 3, "out.mp3", { "out%1.mp3" },
          [](const QString& f, int) {
              const CvTest::SoundFile d = CvTest::readSoundFile(f);
              ASSERT_TRUE(d.ok) << qPrintable(f);
              // The format value holds container and sample encoding together. The mask leaves the
              // container, so the check does not depend on the encoding chosen inside it.
              EXPECT_EQ(d.format & SF_FORMAT_TYPEMASK, SF_FORMAT_MPEG);
              EXPECT_GT(d.peak(), 0.1f);
          } },
        { 4, "out.wav", { "out%1.wav" },
          [](const QString& f, int) {
              const CvTest::SoundFile d = CvTest::readSoundFile(f);
              ASSERT_TRUE(d.ok) << qPrintable(f);
              EXPECT_EQ(d.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
              // The run below picks index 2 of the rate box, which is 48000.
              EXPECT_EQ(d.rate, 48000);
              EXPECT_GT(d.peak(), 0.1f);
          } },
        { 5, "out.flac", { "out%1.flac" },
          [](const QString& f, int) {
              const CvTest::SoundFile d = CvTest::readSoundFile(f);
              ASSERT_TRUE(d.ok) << qPrintable(f);
              EXPECT_EQ(d.format & SF_FORMAT_TYPEMASK, SF_FORMAT_FLAC);
              EXPECT_GT(d.peak(), 0.1f);
          } },
        { 6, "out.ogg", { "out%1.ogg" },
          [](const QString& f, int) {
              const CvTest::SoundFile d = CvTest::readSoundFile(f);
              ASSERT_TRUE(d.ok) << qPrintable(f);
              EXPECT_EQ(d.format & SF_FORMAT_TYPEMASK, SF_FORMAT_OGG);
              EXPECT_GT(d.peak(), 0.1f);
          } },
        { 7, "out.mid", { "out%1.mid" },
          [this](const QString& f, int score) { EXPECT_EQ(midiNoteOns(f), score == 0 ? 2 : 1) << qPrintable(f); } },
        { 8, "out.musicxml", { "out%1.musicxml" },
          [](const QString& f, int score) {
              EXPECT_TRUE(wellFormed(f)) << qPrintable(f);
              const QByteArray xml = CvTest::readBytes(f);
              // The blank after the tag name matters: without it the root element score-partwise
              // would be counted too, giving 3 for the full score instead of 2.
              EXPECT_EQ(xml.count("<score-part "), score == 0 ? 2 : 1) << qPrintable(f);
          } },
        { 9, "out.cvcx", { "out%1.cvcx" }, nullptr },
    };
    for (const auto& c : cases) {
        // The same options are set for every type. Those on other pages have no effect on the file
        // being written, so one lambda serves the whole table.
        runExport({ exportRows(c.type, { 0, 1, 2 },
                               [](ExportDialog* d) {
                                   d->pdfSeparateFilesRadioButton->setChecked(true);
                                   d->audioSampleRate->setCurrentIndex(2);
                                   d->musicxmlFileTypeComboBox->setCurrentIndex(1);
                               }),
                    fileDialog(nullptr, path(c.chosen)) });
        for (int s = 0; s < 3; ++s) {
            const QString f = path(c.files.first().arg(parts[s]));
            ASSERT_TRUE(QFile::exists(f)) << qPrintable(f);
            // The uncompressed scores have no check of their own here, as they are read back
            // together after the loop.
            if (c.check) {
                c.check(f, s);
            }
        }
    }
    // the score files open again with the right parts
    const struct {
        const char* file;
        int parts;
        int partScores;
    } scores[] = { { "out.cvcx", 2, 2 }, { "out-Violin_I.cvcx", 1, 0 }, { "out-Cello.cvcx", 1, 0 } };
    for (const auto& s : scores) {
        MasterScore* back = window->readScore(path(s.file));
        ASSERT_NE(back, nullptr) << s.file;
        held.emplace_back(back);
        // The full score must bring its two part scores along, while an exported part stands alone
        // with one instrument and no part scores.
        EXPECT_EQ(back->parts().size(), s.parts) << s.file;
        EXPECT_EQ(back->excerpts().size(), s.partScores) << s.file;
    }
    EXPECT_EQ(preferences.getInt("export/audio/sampleRate"), 48000);
}

TEST_F(ExportDialogTest, OnePdfHoldsTheTickedScoresInListOrder)
{
    ASSERT_NE(openSonata(), nullptr);
    // The rows are ticked in the order 2, 0 on purpose of the check: the pages must still follow
    // the list, with the full score on page 1 and the cello part on page 2.
    runExport({ exportRows(0, { 2, 0 }, [](ExportDialog* d) { d->pdfOneFileRadioButton->setChecked(true); }),
                fileDialog(nullptr, path("all.pdf")) });
    const QString out = path("all.pdf");
    ASSERT_EQ(CvTest::pdfInfo(out, "Pages"), "2");
    // the full score names both instruments first; the part of one
    // instrument shows no name
    const QString first = CvTest::pdfPageText(out, 1);
    const QString second = CvTest::pdfPageText(out, 2);
    EXPECT_TRUE(first.contains("Violin I") && first.contains("Cello")) << qPrintable(first);
    EXPECT_FALSE(second.contains("Violin I")) << qPrintable(second);
    EXPECT_FALSE(QFile::exists(path("all-Cello.pdf")));
}

TEST_F(ExportDialogTest, ExistingFilesAreAskedForOnceEachUntilAllIsAnswered)
{
    ASSERT_NE(openSonata(), nullptr);
    const QStringList files = { "out.mid", "out-Violin_I.mid", "out-Cello.mid" };
    // Answers are given in the order of the files. With "Skip" then "Replace All", out.mid is
    // kept, out-Violin_I.mid is replaced, and out-Cello.mid is replaced without a question.
    const struct {
        QStringList answers;
        QList<bool> replaced;
    } cases[] = {
        { { "Skip", "Replace All" }, { false, true, true } },
        { { "Replace", "Skip All" }, { true, false, false } },
        { { "Skip", "Replace", "Skip" }, { false, true, false } },
        { { "Replace All" }, { true, true, true } },
    };
    for (const auto& c : cases) {
        for (const QString& f : files) {
            // Written afresh for every case, since the case before may have replaced some of them.
            ASSERT_TRUE(CvTest::writeText(path(f), "old"));
        }
        std::vector<ModalScript::Step> steps = { exportRows(7, { 0, 1, 2 }), fileDialog(nullptr, path("out.mid")) };
        // Sized in full before the loop, because each step keeps a pointer to its entry; a vector
        // that grew later would move the entries and leave those pointers dangling.
        std::vector<BoxSeen> seen(c.answers.size());
        for (int i = 0; i < c.answers.size(); ++i) {
            steps.push_back(pressButtonText(c.answers[i], &seen[i]));
        }
        // Also checks how often the user was asked: a question after an "All" answer would count
        // as unexpected, and a missing one would leave a step unused.
        runExport(steps);
        for (int i = 0; i < files.size(); ++i) {
            const QByteArray bytes = CvTest::readBytes(path(files[i]));
            // MThd opens every standard MIDI file, so it tells a new export from the placeholder
            // text.
            EXPECT_EQ(bytes.startsWith("MThd"), c.replaced[i]) << qPrintable(c.answers.join(',') + " " + files[i]);
            if (!c.replaced[i]) {
                EXPECT_EQ(bytes, "old");
            }
        }
        EXPECT_EQ(seen.front().title, "Confirm Replace");
        EXPECT_TRUE(seen.front().text.contains(path("out.mid"))) << qPrintable(seen.front().text);
    }
}

// Parts of one name are written each to a file of its own, numbered after
// the name, without asking to replace the file just written.
TEST_F(ExportDialogTest, PartsOfOneNameEachGetAFileOfTheirOwn)
{
    ASSERT_NE(openSonata("Band.cvcz", { "Steel Guitar", "Steel Guitar", "Steel Guitar" }), nullptr);
    runExport({ exportRows(0, { 0, 1, 2, 3 }, [](ExportDialog* d) { d->pdfSeparateFilesRadioButton->setChecked(true); }),
                fileDialog(nullptr, path("out.pdf")) });
    for (const char* f : { "out.pdf", "out-Steel_Guitar_1.pdf", "out-Steel_Guitar_2.pdf", "out-Steel_Guitar_3.pdf" }) {
        EXPECT_EQ(CvTest::pdfInfo(path(f), "Pages"), "1") << f;
    }
    // Exactly four files rule out a further one without a number, such as out-Steel_Guitar.pdf.
    EXPECT_EQ(QDir(dir.path()).entryList({ "out*" }).size(), 4) << qPrintable(QDir(dir.path()).entryList().join(' '));
}

TEST_F(ExportDialogTest, PageFilesOfSeveralScoresAskThroughThePageWriter)
{
    ASSERT_NE(openSonata(), nullptr);
    preferences.setPreference("export/png/resolution", 32.0);
    // Only the cello's first page exists beforehand, so a single question is expected although two
    // scores are written.
    ASSERT_TRUE(CvTest::writeText(path("out-Cello-1.png"), "old"));
    runExport({ exportRows(1, { 0, 2 }), fileDialog(nullptr, path("out.png")), pressButtonText("Skip") });
    EXPECT_FALSE(QImage(path("out-1.png")).isNull());
    EXPECT_EQ(CvTest::readBytes(path("out-Cello-1.png")), "old");
}

TEST_F(ExportDialogTest, PageFilesCarryZeroPaddedPageNumbers)
{
    CvTest::PageScoreSpec spec;
    // Ten measures with a break after each of the first nine give ten pages, the smallest number
    // that needs two digits.
    spec.measures = 10;
    spec.pageBreaksAfter = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    MasterScore* score = openWritten("Long.cvcx", CvTest::pageScoreXml(spec));
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->npages(), 10);
    runExport({ exportRows(2, { 0 }), fileDialog(nullptr, path("long.svg")) });
    for (int page = 1; page <= 10; ++page) {
        // Width 2 in base 10, filled with zeros: page 1 gives long-01.svg and page 10 gives
        // long-10.svg, so the files sort in page order.
        const QString f = path(QString("long-%1.svg").arg(page, 2, 10, QChar('0')));
        EXPECT_TRUE(wellFormed(f)) << qPrintable(f);
        EXPECT_TRUE(CvTest::readBytes(f).contains("<svg")) << qPrintable(f);
    }
    EXPECT_FALSE(QFile::exists(path("long-1.svg")));
    EXPECT_FALSE(QFile::exists(path("long.svg")));
}

// ---------------------------------------------------------------------------
// what the dialog keeps
// ---------------------------------------------------------------------------

TEST_F(ExportDialogTest, TypeAndChoicesStayAndTheGeometryIsStored)
{
    ASSERT_NE(openSonata(), nullptr);
    runExport({ onDialog([](ExportDialog* d) {
        d->setType("pdf");
        // Set before the type changes to MusicXML, so the choice has to survive on a page that is
        // not the one shown when the dialog closes.
        d->pdfOneFileRadioButton->setChecked(true);
        d->setType("musicxml");
        d->musicxmlFileTypeComboBox->setCurrentIndex(2);
        d->resize(720, 450);
        d->reject();
    }) });
    // The window still has its dialog after it was closed, which is how the type and the radio
    // buttons can stay.
    ASSERT_NE(window->exportDialog(), nullptr);
    EXPECT_FALSE(QSettings().value("Geometries/ExportDialog").toByteArray().isEmpty());
    QString page;
    int xmlType = -1;
    bool oneFile = false;
    runExport({ onDialog([&](ExportDialog* d) {
        // Page and file type are read first, because the switch to PDF that follows changes the
        // current page.
        page = d->pageStack->currentWidget()->objectName();
        xmlType = d->musicxmlFileTypeComboBox->currentIndex();
        d->setType("pdf");
        oneFile = d->pdfOneFileRadioButton->isChecked();
        d->reject();
    }) });
    EXPECT_EQ(page, "musicxmlPage");
    EXPECT_EQ(xmlType, 2);
    EXPECT_TRUE(oneFile);
    // a type name given by the caller wins
    runExport({ onDialog([&page](ExportDialog* d) {
                   page = d->pageStack->currentWidget()->objectName();
                   d->reject();
               }) },
              "svg");
    EXPECT_EQ(page, "svgPage");
    // A newly built dialog shares no state with the window's own one, so its size can come only
    // from the stored geometry.
    ExportDialog again(window->currentScore(), window.get());
    EXPECT_EQ(again.size(), QSize(720, 450));
}

// ---------------------------------------------------------------------------
// the encoder library in a window run
// ---------------------------------------------------------------------------

TEST_F(ExportDialogTest, Mp3WithoutLibraryAsksOnceAndNoEndsTheExport)
{
    ASSERT_NE(openSonata(), nullptr);
    // Set before the export so that the search by name finds nothing and the question has to come.
    MP3Exporter::setLibraryName("libcantovia-absent.so.0");
    BoxSeen question, failure, written;
    // Five dialogs in a fixed order: options, file name, the question about the library, the
    // loading error and the failed write. The export dialog does not return afterwards, so no step
    // closes it.
    runExport({ exportRows(3, { 0 }), fileDialog(nullptr, path("a.mp3")),
                pressButton(QMessageBox::No, &question), [&failure](QWidget* w) {
                    auto box = qobject_cast<QMessageBox*>(w);
                    ASSERT_NE(box, nullptr);
                    failure.title = box->windowTitle();
                    box->buttons().value(0)->click();
                },
                pressButton(QMessageBox::Ok, &written) });
    EXPECT_EQ(question.title, "Save as MP3");
    EXPECT_TRUE(question.text.contains("libcantovia-absent.so.0")) << qPrintable(question.text);
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(failure.title, "Error Opening LAME library");
    EXPECT_EQ(written.text, "Cannot write into " + path("a.mp3"));
    EXPECT_FALSE(QFile::exists(path("a.mp3")));
}

TEST_F(ExportDialogTest, Mp3LibraryChosenByTheUserIsStoredAndLoaded)
{
    MP3Exporter::setLibraryName("libcantovia-absent.so.0");
    // cancelled: nothing stored, nothing loaded
    {
        // The remembered path leads nowhere, so loading has to go on to the question. Its
        // unchanged value after the cancelled file dialog shows that nothing was stored.
        QSettings().setValue(MP3Exporter::libraryPathKey, path("gone/libmp3lame.so.0"));
        MP3Exporter e;
        ModalScript script({ pressButton(QMessageBox::Yes), fileDialog(nullptr) });
        EXPECT_FALSE(e.loadLibrary(MP3Exporter::AskIfNeeded));
        EXPECT_EQ(script.answered(), 2);
        EXPECT_EQ(QSettings().value(MP3Exporter::libraryPathKey).toString(), path("gone/libmp3lame.so.0"));
    }
    // chosen: stored and loaded
    {
        // A new exporter in each block, so that nothing loaded by an earlier object can answer for
        // this one.
        MP3Exporter e;
        QFileDialog* seen = nullptr;
        ModalScript script({ pressButton(QMessageBox::Yes), CvTest::chooseFiles({ FAKE_LAME_LIBRARY }, &seen) });
        EXPECT_TRUE(e.loadLibrary(MP3Exporter::AskIfNeeded));
        EXPECT_EQ(script.answered(), 2);
        // The version text comes from the loaded library itself, which proves that the chosen file
        // was loaded and not another one.
        EXPECT_EQ(e.getLibraryVersion(), "LAME 0.fake");
        EXPECT_EQ(QSettings().value(MP3Exporter::libraryPathKey).toString(), FAKE_LAME_LIBRARY);
    }
    // remembered now: nobody is asked
    {
        MP3Exporter e;
        // With no steps in the script, any dialog counts as unexpected.
        ModalScript script;
        EXPECT_TRUE(e.loadLibrary(MP3Exporter::AskIfNeeded));
        QApplication::processEvents();
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_EQ(e.getLibraryVersion(), "LAME 0.fake");
    }
}

TEST_F(ExportDialogTest, Mp3LibraryLackingAFunctionOrAnEncoderIsPassedOver)
{
    // rejected remembered libraries: the search goes on to the system's own
    for (const char* fail : { "", "init" }) {
        // An empty entry stands for the library that lacks a function; "init" stands for the
        // complete fake, told through the environment to fail at starting the encoder.
        const QString lib = *fail ? FAKE_LAME_LIBRARY : PARTIAL_LAME_LIBRARY;
        qputenv("FAKELAME_FAIL", fail);
        QSettings().setValue(MP3Exporter::libraryPathKey, lib);
        MP3Exporter e;
        ModalScript script;
        EXPECT_TRUE(e.loadLibrary(MP3Exporter::AskIfNeeded)) << qPrintable(lib);
        QApplication::processEvents();
        EXPECT_EQ(script.unexpected(), 0);
        // The fake reports "LAME 0.fake", so a version starting with 3 can only come from the
        // system's library found after the rejected one.
        EXPECT_TRUE(e.getLibraryVersion().startsWith("LAME 3.")) << qPrintable(e.getLibraryVersion());
        // The environment belongs to the whole process. Left set, it would make the fake library
        // fail in later tests as well.
        qunsetenv("FAKELAME_FAIL");
    }
    // and when none follows, the user is asked
    MP3Exporter::setLibraryName("libcantovia-absent.so.0");
    // Now both ways are closed: the remembered library is incomplete and no library has the name
    // searched for. The user's No then ends the search with false.
    QSettings().setValue(MP3Exporter::libraryPathKey, PARTIAL_LAME_LIBRARY);
    MP3Exporter e;
    BoxSeen question;
    ModalScript script({ pressButton(QMessageBox::No, &question) });
    EXPECT_FALSE(e.loadLibrary(MP3Exporter::AskIfNeeded));
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(question.title, "Save as MP3");
}

}  // namespace tst_exportdialog
