// Opening scores in the main window: the open dialog, the tabs, the boxes of
// files that cannot be read, the SoundFonts opened like scores, the typeface
// question of MusicXML imports and temporary copies.

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTemporaryFile>
#include <QUrl>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "filedialogs.h"
#include "model/masterscore.h"
#include "prefs/preferences.h"
#include "scorepreview.h"
#include "startup/tourhandler.h"

namespace Cv {

namespace {

// Looks at both worlds of Qt: activeModalWidget() finds dialogs built from widgets, modalWindow()
// finds modal windows that are not widgets. Either one is enough to count as modal.
bool modalActive()
{
    return QApplication::activeModalWidget() || QGuiApplication::modalWindow();
}

// Copies from over to without ever leaving to half written: a copy beside
// it is renamed over it. Empty on success, else the reason.
QString replaceFileByCopy(const QString& from, const QString& to)
{
    // The copy is made in the target's own folder, so the rename stays within one file system and
    // does not turn into a second copy. A leftover from an earlier run has to go first, because
    // QFile::copy() refuses to write over an existing file.
    const QString temp = to + ".temp";
    QFile::remove(temp);
    QFile source(from);
    if (!source.copy(temp)) {
        const QString error = source.errorString();
        QFile::remove(temp);
        return error;
    }
    // std::rename is used here since QFile::rename() refuses a target that already exists.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(to).constData()) != 0) {
        // errno is turned into text before the temporary copy is removed, as that call may set
        // errno anew.
        const QString error = QString::fromLocal8Bit(strerror(errno));
        QFile::remove(temp);
        return error;
    }
    return QString();
}


}  // namespace

QList<QUrl> sidebarUrls()
{
    // A relative scores folder is resolved against the working folder at the time of the call, so
    // the result can differ between calls.
    return { QUrl::fromLocalFile(QDir::homePath()),
             QUrl::fromLocalFile(QFileInfo(preferences.getString("application/paths/myScores")).absoluteFilePath()),
             QUrl::fromLocalFile(QDir::currentPath()) };
}

void addScorePreview(QFileDialog* dialog)
{
    // The splitter belongs to Qt's own dialog and is found by its object name. A native dialog has
    // no such child widgets; the dialog is then left without a preview.
    for (QSplitter* splitter : dialog->findChildren<QSplitter*>()) {
        if (splitter->objectName() == "splitter") {
            auto preview = new ScorePreview;
            // The splitter becomes the parent of the preview and deletes it along with the dialog.
            splitter->addWidget(preview);
            // The cast picks the overload of setScore that takes a file name.
            QObject::connect(dialog, &QFileDialog::currentChanged, preview,
                             static_cast<void (ScorePreview::*)(const QString&)>(&ScorePreview::setScore));
            return;
        }
    }
}

QString Cantovia::openFilter()
{
    // The suffixes match the importer table and the score file suffixes of readScore(); a new
    // format needs an entry in both places, and here in the first line as well as its own. The
    // patterns ending in a comma are the backups, such as "song.cvcz,".
    const QStringList filters {
        tr("All Supported Files") + " (*.cvcz *.cvcx *.mxl *.musicxml *.xml *.mid *.midi *.kar *.md *.mgu *.sgu *.cap "
                                    "*.capx *.ove *.scw *.bmw *.bww *.gtp *.gp3 *.gp4 *.gp5 *.gpx *.gp *.ptb *.cvcz, "
                                    "*.cvcx,)",
        tr("Cantovia Files") + " (*.cvcz *.cvcx)",
        tr("MusicXML Files") + " (*.mxl *.musicxml *.xml)",
        tr("MIDI Files") + " (*.mid *.midi *.kar)",
        tr("MuseData Files") + " (*.md)",
        tr("Capella Files") + " (*.cap *.capx)",
        tr("BB Files (experimental)") + " (*.mgu *.sgu)",
        tr("Overture / Score Writer Files (experimental)") + " (*.ove *.scw)",
        tr("Bagpipe Music Writer Files (experimental)") + " (*.bmw *.bww)",
        tr("Guitar Pro Files") + " (*.gtp *.gp3 *.gp4 *.gp5 *.gpx *.gp)",
        tr("Power Tab Editor Files (experimental)") + " (*.ptb)",
        tr("Cantovia Backup Files") + " (*.cvcz, *.cvcx,)",
    };
    return filters.join(";;");
}

void Cantovia::openFiles(bool makeCurrent, bool singleFile)
{
    doLoadFiles(openFilter().split(";;"), makeCurrent, singleFile);
}

void Cantovia::doLoadFiles(const QStringList& filter, bool makeCurrent, bool singleFile)
{
    // A cancelled dialog gives an empty list, so nothing is opened. The result of openScore() is
    // not looked at: one unreadable file does not keep the following ones from being opened.
    const QStringList files = getOpenScoreNames(filter.join(";;"), tr("Load Score"), singleFile);
    for (const QString& name : files) {
        openScore(name, makeCurrent, true, QString());
    }
    _tourHandler->showDelayedWelcomeTour();
}

QStringList Cantovia::getOpenScoreNames(const QString& filter, const QString& title, bool singleFile)
{
    // The scores folder of the preferences serves only until a first folder has been stored.
    const QString lastOpenPath =
        _settings.value("lastOpenPath", preferences.getString("application/paths/myScores")).toString();
    if (preferences.getBool("ui/application/useNativeDialogs")) {
        const QStringList files = QFileDialog::getOpenFileNames(this, title, lastOpenPath, filter);
        // Cancelling leaves the stored folder as it was; the check also guards first() against an
        // empty list.
        if (!files.isEmpty()) {
            _settings.setValue("lastOpenPath", QFileInfo(files.first()).absolutePath());
        }
        return files;
    }
    // The dialog is built once and kept with the window, so title and filter have to be set again
    // for each further call.
    if (_loadScoreDialog) {
        _loadScoreDialog->setWindowTitle(title);
        _loadScoreDialog->setNameFilter(filter);
    } else {
        _loadScoreDialog = new QFileDialog(this);
        _loadScoreDialog->setFileMode(singleFile ? QFileDialog::ExistingFile : QFileDialog::ExistingFiles);
        // This has to come before addScorePreview(), which needs the widgets of Qt's own dialog to
        // find the splitter.
        _loadScoreDialog->setOption(QFileDialog::DontUseNativeDialog, true);
        _loadScoreDialog->setWindowTitle(title);
        addScorePreview(_loadScoreDialog);
        _loadScoreDialog->setNameFilter(filter);
        restoreDialogState("loadScoreDialog", _loadScoreDialog);
        _loadScoreDialog->setAcceptMode(QFileDialog::AcceptOpen);
        // Set after the saved state is restored, so that a folder held in that state does not win
        // over the last one used.
        _loadScoreDialog->setDirectory(lastOpenPath);
    }
    _loadScoreDialog->setSidebarUrls(sidebarUrls() << QUrl::fromLocalFile(canzoGlobalShare + "/demos"));
    QStringList result;
    if (_loadScoreDialog->exec()) {
        result = _loadScoreDialog->selectedFiles();
    }
    _settings.setValue("lastOpenPath", _loadScoreDialog->directory().absolutePath());
    return result;
}

void Cantovia::showScoreTab(int tabIdx)
{
    // While a dialog is modal the request is dropped, not put off until it closes.
    if (!modalActive()) {
        setCurrentScoreView(tabIdx);
    }
}

bool Cantovia::showReadError(const QString& msg, const QString& detailedMsg, bool canIgnore)
{
    QMessageBox msgBox;
    msgBox.setWindowTitle(QObject::tr("Load Error"));
    // The messages can hold links and are shown as rich text, where a plain newline would count as
    // a mere space.
    msgBox.setText(QString(msg).replace("\n", "<br/>"));
    msgBox.setTextFormat(Qt::RichText);
    msgBox.setDetailedText(detailedMsg);
    if (canIgnore) {
        msgBox.setIcon(QMessageBox::Warning);
        msgBox.setStandardButtons(QMessageBox::Ignore | QMessageBox::Cancel);
    } else {
        msgBox.setIcon(QMessageBox::Critical);
        msgBox.setStandardButtons(QMessageBox::Ok);
    }
    // True only for the Ignore button. The box with just Ok therefore gives false, and
    // reportReadError() passes this on so that the read is given up.
    return msgBox.exec() == QMessageBox::Ignore;
}

bool Cantovia::askToGoOn(const QString& text, const QString& question, const QString& details)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Question);
    box.setText(text);
    box.setInformativeText(question);
    box.setDetailedText(details);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Enter and Escape both end in No; going on takes a deliberate choice.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void Cantovia::warnOfFailure(const QString& title, const QString& text, const QString& button)
{
    QMessageBox::warning(nullptr, title, text, QString(), button, QString(), 0, 1);
}

void Cantovia::installSoundFont(const QString& name)
{
    const QFileInfo info(name);
    const int answer = QMessageBox::question(nullptr, QObject::tr("Install SoundFont"),
                                             QObject::tr("Do you want to install the SoundFont %1?").arg(info.fileName()),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes) {
        return;
    }
    // the last folder of the list that can be written to
    QString folder;
    // Later entries win: with "/a;/b;/c" and only /c write-protected, the result is /b. Empty
    // parts and folders that do not exist are passed over.
    for (const QString& f : preferences.getString("application/paths/mySoundfonts").split(';')) {
        if (!f.isEmpty() && QFileInfo(f).isWritable()) {
            folder = f;
        }
    }
    if (folder.isEmpty()) {
        return;
    }
    const QString target = folder + "/" + info.fileName();
    const QFileInfo targetInfo(target);
    // a SoundFont opened from its own installed place is installed already
    const bool sameFile = targetInfo.exists() && targetInfo.canonicalFilePath() == info.canonicalFilePath();
    // Canonical paths see through links, so a font reached by another path to its installed place
    // is not copied onto itself. It skips straight to the closing message.
    if (!sameFile) {
        if (targetInfo.exists()) {
            const int overwrite = QMessageBox::question(
                nullptr, QObject::tr("Overwrite?"),
                QObject::tr("%1 already exists.\nDo you want to overwrite it?").arg(targetInfo.absoluteFilePath()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (overwrite != QMessageBox::Yes) {
                return;
            }
        }
        // The old font stays whole until the new copy is complete, so a failed copy leaves the
        // installed one usable.
        const QString error = replaceFileByCopy(name, target);
        if (!error.isEmpty()) {
            QMessageBox::critical(nullptr, QObject::tr("Install SoundFont"),
                                  QObject::tr("Cannot install the SoundFont %1:\n%2").arg(target, error));
            return;
        }
    }
    QMessageBox::information(nullptr, QObject::tr("SoundFont installed"),
                             QObject::tr("SoundFont installed. Please go to View > Synthesizer to add it and "
                                         "View > Mixer to choose an instrument sound."),
                             QMessageBox::Ok, QMessageBox::NoButton);
}


void Cantovia::askAboutApplyingBrisaIfNeed(const QString& suffix)
{
    // The comparison is case-sensitive, so the suffix has to come in lower case: "XML" would bring
    // up no question.
    static const QSet<QString> musicXmlSuffixes { "xml", "musicxml", "mxl" };
    if (Canzo::noGui || !musicXmlSuffixes.contains(suffix)) {
        return;
    }
    // Returning here leaves the stored typeface choice untouched, so the last answer goes on
    // applying.
    if (preferences.getBool("import/compatibility/do_not_ask_me_again_xml")) {
        return;
    }
    QMessageBox box;
    box.setWindowTitle(tr("Cantovia"));
    box.setText(tr("Would you like to apply our default typeface (Brisa) to this score?"));
    QPushButton* noButton = box.addButton(tr("Do not apply Brisa"), QMessageBox::NoRole);
    QPushButton* yesButton = box.addButton(tr("Apply Brisa"), QMessageBox::YesRole);
    box.setDefaultButton(noButton);
    auto remember = new QCheckBox(tr("Remember my choice and don't ask again"));
    box.setCheckBox(remember);
    connect(remember, &QCheckBox::stateChanged, &box, [](int state) {
        if (state == Qt::Checked) {
            preferences.setPreference("import/compatibility/do_not_ask_me_again_xml", true);
        }
    });
    box.exec();
    // Stored after each answer, ticked or not. Closing the box without pressing the yes button
    // counts as not applying the typeface.
    preferences.setPreference("import/compatibility/apply_brisa_for_xml", box.clickedButton() == yesButton);
}

void Cantovia::importScore(bool, bool)
{
    openExternalLink("https://cantovia.org/import");
}

QTemporaryFile* Cantovia::getTemporaryScoreFileCopy(const QFileInfo& info, const QString& baseNameTemplate)
{
    QString suffix = info.suffix();
    // A backup "song.cvcz," gives a copy ending in ".cvcz". With the comma kept, readScore() would
    // treat the copy as a backup and mark the score as newly created.
    if (suffix.endsWith(',')) {
        suffix.chop(1);
    }
    // The base name should carry the "XXXXXX" that Qt replaces; without it Qt appends the random
    // part after the suffix, and the format could no longer be told from the name. The window is
    // the parent, so the copy lasts at most as long as the window unless deleted earlier.
    auto f = new QTemporaryFile(QDir::temp().filePath(baseNameTemplate + "." + suffix), this);
    QFile source(info.absoluteFilePath());
    const bool opened = source.open(QIODevice::ReadOnly) && f->open();
    bool ok = opened;
    // Copying in blocks of 1 MiB keeps memory use bounded for large scores. An empty block means
    // either the end or a read error, and only error() tells them apart; a short write, as on a
    // full disk, ends the loop too.
    while (ok) {
        const QByteArray block = source.read(1024 * 1024);
        if (block.isEmpty()) {
            ok = source.error() == QFile::NoError;
            break;
        }
        ok = f->write(block) == block.size();
    }
    source.close();
    // Closing keeps the file on disk under its name, so it can be opened by path; it is removed
    // when the object is deleted.
    f->close();
    if (!ok) {
        // Deleting the object also removes the partial file, so callers get a full copy or null.
        delete f;
        return nullptr;
    }
    return f;
}

}  // namespace Cv
