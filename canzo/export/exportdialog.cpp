/*
 * Lets the user pick scores, a file type and its options, then has one file or several written.
 * Each showing reloads the option widgets from the preferences and rebuilds the list of the full
 * score and its parts. Accepting stores the options of the chosen type back, where export code
 * such as the audio rendering reads them, so storing has to come before saving. The type box, the
 * table of types, the index enum and the option pages are tied together by position; an entry
 * added or moved in one has to be matched in the others.
 */
#include "exportdialog.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include "appglobals.h"
#include "cantovia.h"
#include "model/excerpt.h"
#include "exportscoreitem.h"
#include "model/masterscore.h"
#include "prefs/preferences.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

// One row of a type box. The text is translated when shown, the name is what setType() compares,
// and the suffix has no dot. MusicXML has an empty suffix in the main table because its second box
// supplies it.
struct ExportType {
    const char* text;
    const char* name;
    const char* suffix;
};

// By the index of the type box.
const ExportType exportTypes[] = {
    { QT_TRANSLATE_NOOP("ExportDialog", "PDF File"), "pdf", "pdf" },
    { QT_TRANSLATE_NOOP("ExportDialog", "PNG Images"), "png", "png" },
    { QT_TRANSLATE_NOOP("ExportDialog", "SVG Images"), "svg", "svg" },
    { QT_TRANSLATE_NOOP("ExportDialog", "MP3 Audio"), "mp3", "mp3" },
    { QT_TRANSLATE_NOOP("ExportDialog", "WAV Audio"), "wav", "wav" },
    { QT_TRANSLATE_NOOP("ExportDialog", "FLAC Audio"), "flac", "flac" },
    { QT_TRANSLATE_NOOP("ExportDialog", "OGG Audio"), "ogg", "ogg" },
    { QT_TRANSLATE_NOOP("ExportDialog", "MIDI"), "midi", "mid" },
    { QT_TRANSLATE_NOOP("ExportDialog", "MusicXML"), "musicxml", "" },
    { QT_TRANSLATE_NOOP("ExportDialog", "Uncompressed Cantovia File"), "uncompressed", "cvcx" },
};
// Positions in exportTypes. fileTypeChosen() compares ranges of them, so Mp3 to Ogg have to stay
// next to each other to share the audio page.
struct ExportIndex {
    enum { Pdf, Png, Svg, Mp3, Wav, Flac, Ogg, Midi, MusicXml, Uncompressed };
};

// By the index of the MusicXML file type box.
const ExportType musicxmlTypes[] = {
    { QT_TRANSLATE_NOOP("ExportDialog", "Compressed"), "", "mxl" },
    { QT_TRANSLATE_NOOP("ExportDialog", "Uncompressed"), "", "musicxml" },
    { QT_TRANSLATE_NOOP("ExportDialog", "Uncompressed (outdated)"), "", "xml" },
};

// Texts in the dialog's own context, as the form has them.
QString exportText(const char* text)
{
    return QCoreApplication::translate("ExportDialog", text);
}

const int exportSampleRates[] = { 32000, 44100, 48000 };
const int exportBitRates[] = { 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 };

// The item whose data is the preference, else the one of its default.
int indexOfExportPreference(const QComboBox* box, const QString& key)
{
    // A stored rate of 22050 is not offered, so findData() gives -1 and the item of the default
    // value is taken. If that is missing too, the result is -1, which selects no item.
    const int i = box->findData(preferences.getInt(key));
    return i >= 0 ? i : box->findData(preferences.defaultValue(key));
}

void storeChangedExportInt(const QString& key, int value)
{
    // Writes only a real change, so accepting untouched options sets nothing.
    if (preferences.getInt(key) != value) {
        preferences.setPreference(key, value);
    }
}

void storeChangedExportBool(const QString& key, bool value)
{
    if (preferences.getBool(key) != value) {
        preferences.setPreference(key, value);
    }
}

}  // namespace

ExportDialog::ExportDialog(Score* score, QWidget* parent)
    : AbstractDialog(parent), _score(score)
{
    setObjectName("ExportDialog");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    connect(listWidget, &QListWidget::itemChanged, this, &ExportDialog::setOkButtonEnabled);
    connect(fileTypeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ExportDialog::fileTypeChosen);

    _pdfButtons = new QButtonGroup(this);
    _pdfButtons->addButton(pdfSeparateFilesRadioButton, 0);
    _pdfButtons->addButton(pdfOneFileRadioButton, 1);
    fileTypeComboBox->setCurrentIndex(0);
    // The type box signals only a change of index. If it already stands at 0, fileTypeChosen()
    // does not run, so the page is set by hand.
    pageStack->setCurrentIndex(0);
    pdfSeparateFilesRadioButton->setChecked(true);

    // The items are rebuilt with the rate as their data, which indexOfExportPreference() searches
    // and storeOptions() reads back.
    audioSampleRate->clear();
    for (int rate : exportSampleRates) {
        audioSampleRate->addItem(exportText(qPrintable(QString::number(rate))), rate);
    }
    mp3BitRate->clear();
    for (int rate : exportBitRates) {
        mp3BitRate->addItem(exportText(qPrintable(QString::number(rate))), rate);
    }

    retranslate();
    WindowGeometry::restore(this);
}

void ExportDialog::retranslate()
{
    // Puts the form's own texts back, so the texts built below have to follow it.
    retranslateUi(this);
    // The list can still be empty here. Once filled, row 0 is the full score, as
    // loadScoreAndPartsList() adds it first; parts keep their own titles.
    if (QListWidgetItem* first = listWidget->item(0)) {
        first->setText(exportText("Full Score"));
    }
    for (int i = 0; i < int(std::size(exportTypes)); ++i) {
        QString text = exportText(exportTypes[i].text);
        if (i == ExportIndex::Uncompressed) {
            text += " (*.cvcx)";
        }
        fileTypeComboBox->setItemText(i, text);
    }
    for (int i = 0; i < int(std::size(musicxmlTypes)); ++i) {
        const QString text = exportText(musicxmlTypes[i].text);
        musicxmlFileTypeComboBox->setItemText(i, text + QString(" (*.%1)").arg(musicxmlTypes[i].suffix));
    }
    buttonBox->button(QDialogButtonBox::Ok)->setText(exportText("Export…"));
}

bool ExportDialog::event(QEvent* event)
{
    const bool rv = AbstractDialog::event(event);
    // the button box gives its buttons their standard texts back after us
    if (event->type() == QEvent::LanguageChange) {
        buttonBox->button(QDialogButtonBox::Ok)->setText(exportText("Export…"));
    }
    return rv;
}

void ExportDialog::setType(const QString& name)
{
    // A name that is not in the table selects index 0, PDF. Names are matched, not suffixes:
    // "midi" finds the MIDI row, "mid" does not.
    int index = 0;
    for (int i = 0; i < int(std::size(exportTypes)); ++i) {
        if (name == exportTypes[i].name) {
            index = i;
        }
    }
    fileTypeComboBox->setCurrentIndex(index);
}

void ExportDialog::fileTypeChosen(int index)
{
    // The box reports -1 when no item is selected.
    if (index < 0) {
        return;
    }
    // PDF, PNG and SVG have pages at their own index, while the four audio types share one page.
    if (index <= ExportIndex::Svg) {
        pageStack->setCurrentIndex(index);
    } else if (index <= ExportIndex::Ogg) {
        pageStack->setCurrentWidget(audioPage);
        const bool mp3 = index == ExportIndex::Mp3;
        mp3BitRateLabel->setVisible(mp3);
        mp3BitRate->setVisible(mp3);
        mp3kBitSLabel->setVisible(mp3);
    } else {
        // MIDI, index 7, gives page 4, MusicXML page 5 and the uncompressed file page 6. Four
        // audio types on one page account for the shift of three.
        pageStack->setCurrentIndex(index - ExportIndex::Midi + 4);
    }
}

void ExportDialog::setOkButtonEnabled()
{
    // Connected to itemChanged, so unticking the last score disables the button.
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!checkedScores().isEmpty());
}

QList<Score*> ExportDialog::checkedScores() const
{
    QList<Score*> scores;
    for (int i = 0; i < listWidget->count(); ++i) {
        // The cast is not checked at run time, so the list may hold nothing but ExportScoreItem
        // objects.
        auto item = static_cast<ExportScoreItem*>(listWidget->item(i));
        if (item->isChecked()) {
            scores.append(item->score());
        }
    }
    return scores;
}

// Sets each item to the answer of the test, so earlier ticks do not survive. The select methods
// below differ only in the test they pass.
void ExportDialog::setChecked(const std::function<bool(Score*)>& which)
{
    for (int i = 0; i < listWidget->count(); ++i) {
        auto item = static_cast<ExportScoreItem*>(listWidget->item(i));
        item->setChecked(which(item->score()));
    }
}

void ExportDialog::selectAll()
{
    setChecked([](Score*) { return true; });
}

void ExportDialog::clearSelection()
{
    setChecked([](Score*) { return false; });
}

void ExportDialog::selectScore()
{
    setChecked([](Score* s) { return s->isMaster(); });
}

void ExportDialog::selectParts()
{
    setChecked([](Score* s) { return !s->isMaster(); });
}

void ExportDialog::selectCurrent()
{
    setChecked([this](Score* s) { return s == _score; });
}

void ExportDialog::loadValues()
{
    // Loaded at each show, so edits made before a cancel are gone when the dialog opens again.
    pdfDpiSpinbox->setValue(preferences.getInt("export/pdf/dpi"));
    pngDpiSpinbox->setValue(int(preferences.getDouble("export/png/resolution")));
    pngTransparentBackgroundCheckBox->setChecked(preferences.getBool("export/png/useTransparency"));
    audioNormaliseCheckBox->setChecked(preferences.getBool("export/audio/normalize"));
    audioSampleRate->setCurrentIndex(indexOfExportPreference(audioSampleRate, "export/audio/sampleRate"));
    mp3BitRate->setCurrentIndex(indexOfExportPreference(mp3BitRate, "export/mp3/bitRate"));
    midiExpandRepeats->setChecked(preferences.getBool("io/midi/expandRepeats"));
    midiExportRPNs->setChecked(preferences.getBool("io/midi/exportRPNs"));
    // Full layout takes precedence: its button is ticked and the stored choice of breaks is not
    // looked at.
    if (preferences.getBool("export/musicXML/exportLayout")) {
        musicxmlExportAllLayout->setChecked(true);
        return;
    }
    switch (preferences.musicxmlExportBreaks()) {
    case MusicxmlExportBreaks::AllBreaks:
        musicxmlExportAllBreaks->setChecked(true);
        break;
    case MusicxmlExportBreaks::ManualBreaks:
        musicxmlExportManualBreaks->setChecked(true);
        break;
    case MusicxmlExportBreaks::NoBreaks:
        musicxmlExportNoBreaks->setChecked(true);
        break;
    }
}

void ExportDialog::loadScoreAndPartsList()
{
    listWidget->clear();
    if (!_score) {
        return;
    }
    // The dialog's score may itself be a part. Going through its master lists the full score and
    // the parts either way.
    MasterScore* master = _score->masterScore();
    new ExportScoreItem(master, exportText("Full Score"), listWidget);
    for (const Excerpt* e : master->excerpts()) {
        // An excerpt that has no score gets no row.
        if (Score* part = e->partScore()) {
            new ExportScoreItem(part, part->title(), listWidget);
        }
    }
}

void ExportDialog::showEvent(QShowEvent* event)
{
    // The list has to exist before selectCurrent() can tick a row in it, and both are done before
    // the base class handles the show.
    loadValues();
    loadScoreAndPartsList();
    // the score whose tab shows: the full score, or the part
    selectCurrent();
    AbstractDialog::showEvent(event);
}

void ExportDialog::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    AbstractDialog::hideEvent(event);
}

// Stores the options of the chosen type only and returns its suffix. If the PDF resolution is
// edited and the type then switched to MIDI, the edit is not stored and the next show loads the
// old value.
QString ExportDialog::storeOptions()
{
    const int type = fileTypeComboBox->currentIndex();
    switch (type) {
    case ExportIndex::Pdf:
        storeChangedExportInt("export/pdf/dpi", pdfDpiSpinbox->value());
        break;
    case ExportIndex::Png:
        // The preference is a double and the box holds an int, so they are compared as doubles:
        // 300.0 against 300 writes nothing.
        if (preferences.getDouble("export/png/resolution") != double(pngDpiSpinbox->value())) {
            preferences.setPreference("export/png/resolution", pngDpiSpinbox->value());
        }
        storeChangedExportBool("export/png/useTransparency", pngTransparentBackgroundCheckBox->isChecked());
        break;
    case ExportIndex::Mp3:
    case ExportIndex::Wav:
    case ExportIndex::Flac:
    case ExportIndex::Ogg:
        // The audio types share the sample rate and normalising options; the bit rate is stored
        // for MP3 alone, the one type that shows it.
        if (type == ExportIndex::Mp3) {
            storeChangedExportInt("export/mp3/bitRate", mp3BitRate->currentData().toInt());
        }
        storeChangedExportInt("export/audio/sampleRate", audioSampleRate->currentData().toInt());
        storeChangedExportBool("export/audio/normalize", audioNormaliseCheckBox->isChecked());
        break;
    case ExportIndex::Midi:
        storeChangedExportBool("io/midi/expandRepeats", midiExpandRepeats->isChecked());
        storeChangedExportBool("io/midi/exportRPNs", midiExportRPNs->isChecked());
        break;
    case ExportIndex::MusicXml: {
        // Sets the layout flag and leaves the stored choice of breaks as it was.
        if (musicxmlExportAllLayout->isChecked()) {
            storeChangedExportBool("export/musicXML/exportLayout", true);
            break;
        }
        const std::pair<QRadioButton*, MusicxmlExportBreaks> breaks[] = {
            { musicxmlExportAllBreaks, MusicxmlExportBreaks::AllBreaks },
            { musicxmlExportManualBreaks, MusicxmlExportBreaks::ManualBreaks },
            { musicxmlExportNoBreaks, MusicxmlExportBreaks::NoBreaks },
        };
        for (const auto& b : breaks) {
            if (!b.first->isChecked()) {
                continue;
            }
            // Has to be cleared with a choice of breaks, since loadValues() looks at this flag
            // first and would otherwise tick full layout again.
            storeChangedExportBool("export/musicXML/exportLayout", false);
            if (preferences.musicxmlExportBreaks() != b.second) {
                preferences.setCustomPreference<MusicxmlExportBreaks>("export/musicXML/exportBreaks", b.second);
            }
        }
        break;
    }
    default:
        break;
    }
    if (type == ExportIndex::MusicXml) {
        // Without a selection the index is -1, which max() turns into row 0, the compressed type
        // with suffix "mxl".
        return musicxmlTypes[std::max(0, musicxmlFileTypeComboBox->currentIndex())].suffix;
    }
    return exportTypes[std::max(0, type)].suffix;
}

void ExportDialog::accept()
{
    const QList<Score*> scores = checkedScores();
    // Returning before QDialog::accept() leaves the dialog open.
    if (scores.isEmpty() || !_score) {
        return;
    }
    bool withMaster = false;
    for (const Score* s : scores) {
        withMaster = withMaster || s->isMaster();
    }
    MasterScore* master = _score->masterScore();
    const QFileInfo masterInfo = master->fileInfo();
    // not the cached answer: the file may have gone since it was read
    QString folder = QFileInfo::exists(masterInfo.absoluteFilePath()) ? masterInfo.absolutePath()
                                                                      : canzo->lastSaveCopyDirectory();
    // The third choice, after the folder of the score's existing file and that of the last saved
    // copy.
    if (folder.isEmpty()) {
        folder = preferences.getString("application/paths/myScores");
    }

    const int type = fileTypeComboBox->currentIndex();
    // Runs before the file name is asked for, so the options stay stored even if the user backs
    // out there.
    const QString suffix = storeOptions();
    const bool onePdf = type == ExportIndex::Pdf && pdfOneFileRadioButton->isChecked();
    // One part to WAV counts as one file, three parts to WAV do not. PNG and SVG never do, not
    // even for a single score.
    const bool oneFile = onePdf || (scores.size() == 1 && type != ExportIndex::Png && type != ExportIndex::Svg);
    const QString filter = type == ExportIndex::Midi ? QString("*.mid;*.midi") : QString("*.%1").arg(suffix);

    // Only the last suffix is dropped: "Trio.v2.cvcx" proposes "Trio.v2". A lone part adds its own
    // name, and several scores in one PDF add "Score_and_Parts", or "Parts" if the full score is
    // not among them.
    QString name = QString("%1/%2").arg(folder, masterInfo.completeBaseName());
    if (scores.size() == 1) {
        if (!scores.first()->isMaster()) {
            name += "-" + Cantovia::partFilename(scores.first());
        }
    } else if (onePdf) {
        name += QString("-%1").arg(withMaster ? exportText("Score_and_Parts") : exportText("Parts"));
    }
    name += QString(".%1").arg(suffix);

    const QString chosen = canzo->getSaveScoreName(exportText("Export"), name, filter, false, oneFile);
    // No name was chosen; the dialog stays open with its ticks and options.
    if (chosen.isEmpty()) {
        return;
    }
    const QFileInfo info(chosen);
    canzo->setLastSaveCopyDirectory(info.absolutePath());
    canzo->setLastSaveCopyFormat(info.suffix());
    if (info.suffix().isEmpty()) {
        QMessageBox::critical(this, exportText("Export"), exportText("Cannot determine file type."));
        return;
    }

    // Closes the dialog before any file is written. The suffix of the chosen name, not the type
    // box, is what saveAs() is given from here on.
    QDialog::accept();
    const QString ext = info.suffix();
    if (onePdf) {
        canzo->savePdf(scores, chosen);
        return;
    }
    // A single score goes to exactly the chosen path; the part name was already in the proposal
    // and is not added again.
    if (scores.size() == 1) {
        canzo->saveAs(scores.first(), true, chosen, ext);
        return;
    }
    SaveReplacePolicy policy = SaveReplacePolicy::ASK;
    for (Score* s : scores) {
        // With "/out/Trio.wav" chosen, the full score goes to that path, and a part for which
        // partFilename() gives "Cello" goes to "/out/Trio-Cello.wav".
        QString path = QString("%1/%2%3.%4")
                           .arg(info.absolutePath(), info.completeBaseName(),
                                s->isMaster() ? QString() : "-" + Cantovia::partFilename(s), ext);
        // PNG and SVG exports pass over this test and go straight to saveAs() with the policy.
        if (type != ExportIndex::Png && type != ExportIndex::Svg && QFileInfo::exists(path)) {
            if (policy == SaveReplacePolicy::SKIP_ALL) {
                continue;
            }
            if (policy == SaveReplacePolicy::ASK) {
                // A plain Yes saves this file and keeps ASK, so the next existing file asks again.
                // The two answers for all change the policy for the rest of the loop, and No skips
                // just this score.
                const int answer = canzo->askOverwriteAll(path);
                if (answer == QMessageBox::YesToAll) {
                    policy = SaveReplacePolicy::REPLACE_ALL;
                } else if (answer == QMessageBox::NoToAll) {
                    policy = SaveReplacePolicy::SKIP_ALL;
                    continue;
                } else if (answer == QMessageBox::No) {
                    continue;
                }
            }
        }
        canzo->saveAs(s, true, path, ext, &policy);
    }
}

void Cantovia::showExportDialog(const QString& type)
{
    // The dialog is made once and reused, so the type chosen last is still selected next time. The
    // current score can differ between calls and is handed over anew.
    if (!_exportDialog) {
        _exportDialog = new ExportDialog(cs, this);
    } else {
        _exportDialog->setScore(cs);
    }
    // An empty type keeps the selection the dialog already has.
    if (!type.isEmpty()) {
        _exportDialog->setType(type);
    }
    // Score and type have to be set by now: exec() shows the dialog, whose showEvent() builds the
    // list from the score, and returns only once it is closed.
    _exportDialog->exec();
}

}  // namespace Cv
