/*
 * Installs extension archives below the extensions folder, as id/version, and removes them again.
 * An import checks the archive, its entry names and its metadata before it changes anything on
 * disk, then unpacks into a staging folder, replaces the installed id folder and reloads
 * templates, workspaces and sounds. Unpacking and sound loading run on worker threads while a
 * modal message box keeps the GUI alive; onLongOperationFinished closes that box. Without a GUI
 * the box isn't shown and the call simply blocks on the result. Work on panels stays on the
 * calling thread.
 */
#include <cstdio>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtConcurrent>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "extension.h"
#include "file/cvzipreader.h"
#include "panel/importmidipanel.h"
#include "instruments/instrumenttemplate.h"
#include "mastersynthesizer.h"
#include "midiinstr.h"
#include "model/scoreorder.h"
#include "playback/synthesizer.h"
#include "synthesizergui.h"
#include "core/utils.h"
#include "workspace/workspace.h"
#include "workspace/workspacesmanager.h"

namespace Cv {

namespace {

// The files below folder matching filters, searched recursively.
QStringList extensionFilesBelow(const QString& folder, const QStringList& filters, bool absolutePaths)
{
    // A missing folder gives an empty list, so an extension need not bring each kind of content.
    QStringList files;
    if (!QFileInfo(folder).isDir()) {
        return files;
    }
    QDirIterator it(QFileInfo(folder).absoluteFilePath(), filters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files.append(absolutePaths ? it.fileInfo().absoluteFilePath() : it.fileName());
    }
    // The directory iterator has no fixed order; sorting makes files load in the same order on
    // each run.
    files.sort(Qt::CaseSensitive);
    return files;
}

// Asks the synthesizer's panel to read its files again; GUI thread only.
void refreshSynthesizerPanel(Synthesizer* s)
{
    if (SynthesizerGui* gui = s->gui()) {
        gui->synthesizerChanged();
    }
}

// Deletes an extension's id folder; a link in its place is removed, not followed.
bool removeExtensionFolder(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.isSymLink()) {
        return QFile::remove(path);
    }
    return QDir(path).removeRecursively();
}

// Adds the sound files of an installed version folder to the synthesizers,
// or removes them. The SFZ sampler finds an added file by name and removes
// it by path; the SoundFont synthesizer the other way round. The state is
// stored when files were found; the synthesizers touched are returned, for
// their panels to be refreshed on the GUI thread.
QList<Synthesizer*> changeExtensionSounds(const QString& versionFolder, bool add)
{
    static const struct {
        const char* synthesizer;
        const char* folder;
        QStringList filters;
        bool addByPath;
    } kinds[] = { { "Ziraduvu", Extension::sfzsDir, { "*.sfz" }, false },
                  { "Fluid", Extension::soundfontsDir, { "*.sf2", "*.sf3" }, true } };
    QList<Synthesizer*> changed;
    // Without a master synthesizer there is nothing to change, and the empty list tells the caller
    // to refresh nothing.
    if (!synti) {
        return changed;
    }
    for (const auto& k : kinds) {
        Synthesizer* s = synti->synthesizer(k.synthesizer);
        if (!s) {
            continue;
        }
        // The comparison picks path or name. For "Fluid" (addByPath true), adding gives true ==
        // true, so absolute paths, and removing gives true == false, so bare names. For "Ziraduvu"
        // both turn round.
        const QStringList files = extensionFilesBelow(versionFolder + "/" + k.folder, k.filters, k.addByPath == add);
        for (const QString& f : files) {
            if (add) {
                s->addSoundFont(f);
            } else {
                s->removeSoundFont(f);
            }
        }
        if (!files.isEmpty()) {
            synti->storeState();
            changed.append(s);
        }
    }
    return changed;
}

// The top folder an entry lies in, "." for a root entry; empty for an entry
// whose path cleans to one short name or less.
QString extensionEntryTopFolder(const QString& entry)
{
    // Builds the chain of parents and takes the last but one. "top/sub/a.sfz" gives
    // "top/sub/a.sfz", "top/sub", "top", ".", so the answer is "top". A root file "readme.txt"
    // gives "readme.txt", ".", so its own name comes back, which is no accepted folder. "../a.sfz"
    // gives "..", refused in the same way.
    QString clean = QDir::cleanPath(entry);
    while (clean.endsWith('/') && clean.size() > 1) {
        clean.chop(1);
    }
    QStringList chain { clean };
    for (;;) {
        const QString& last = chain.last();
        const int slash = last.lastIndexOf('/');
        const QString parent = slash < 0 ? QString(".") : last.left(slash);
        // A parent that is no shorter ends the chain: "." has "." as its parent, and a one-letter
        // name is as short as ".". This is what keeps the loop finite.
        if (parent.size() >= last.size()) {
            break;
        }
        chain.append(parent);
    }
    return chain.size() < 2 ? QString() : chain[chain.size() - 2];
}

}  // namespace

// A run without a GUI has no one to close a message box, so the text goes to stderr there.
void Cantovia::reportExtensionError(const QString& message)
{
    if (Canzo::noGui) {
        fprintf(stderr, "%s\n", qPrintable(message));
    } else {
        QMessageBox::critical(canzo, tr("Import Extension File"), message, QMessageBox::Ok, QMessageBox::NoButton);
    }
}

// Returns true once the extension is in place, and false after a reported error. The checks run
// from cheap to costly, and up to the staging folder nothing below the extensions folder has been
// touched. The archive is opened three times: for the entry list, for the metadata and for
// unpacking.
bool Cantovia::importExtension(const QString& name)
{
    if (!QFileInfo(name).isFile()) {
        reportExtensionError(tr("Cannot import extension %1: %2")
                             .arg(name, QFileInfo::exists(name) ? tr("not a regular file") : tr("no such file")));
        return false;
    }
    qint64 totalSize = 0;
    QVector<CvZipReader::FileInfo> entries;
    {
        CvZipReader zip(name);
        entries = zip.fileInfoList();
        // The status is taken before close(), while it still tells how reading the list went.
        const bool readable = zip.status() == CvZipReader::NoError;
        zip.close();
        if (!readable) {
            reportExtensionError(tr("Cannot import extension %1: not a readable zip archive").arg(name));
            return false;
        }
    }
    for (const CvZipReader::FileInfo& fi : entries) {
        totalSize += fi.size;
    }
    const QString extensionsPath = Extension::extensionsPath();
    const QFileInfo extensionsFolder(extensionsPath);
    // Also false when the folder doesn't exist, so a missing extensions folder is reported here as
    // well.
    if (!extensionsFolder.isWritable()) {
        reportExtensionError(tr("Cannot import extension on read-only storage: %1").arg(extensionsPath));
        return false;
    }
    const QStorageInfo storage(extensionsPath);
    // The free space must exceed the sum of the entry sizes; an exact fit is refused. An invalid
    // storage reports -1 bytes and fails here too.
    if (!(storage.bytesAvailable() > totalSize)) {
        reportExtensionError(tr("Cannot import extension: storage %1 is full").arg(storage.displayName()));
        return false;
    }

    // a name that holds a NUL, a line feed or an escape would become a file
    // or folder name that no one can type or see
    for (const CvZipReader::FileInfo& fi : entries) {
        bool control = false;
        const QString shown = shownWithoutControls(fi.filePath, &control);
        if (control) {
            reportExtensionError(tr("Corrupted extension: the entry name \"%1\" holds a control character").arg(shown));
            return false;
        }
    }

    static const QStringList acceptedFolders { Extension::sfzsDir, Extension::soundfontsDir, Extension::templatesDir,
                                               Extension::instrumentsDir, Extension::workspacesDir };
    bool hasMetadata = false;
    bool badFolder = false;
    bool badFile = false;
    for (const CvZipReader::FileInfo& fi : entries) {
        // Only this exact root name counts as the metadata; it is the one root file let through,
        // as all other entries must lie in an accepted folder.
        if (fi.filePath == "metadata.json") {
            hasMetadata = true;
            continue;
        }
        const QString top = extensionEntryTopFolder(fi.filePath);
        if (top.isEmpty()) {
            badFile = true;
            break;
        }
        if (!acceptedFolders.contains(top)) {
            badFolder = true;
            break;
        }
    }
    if (!hasMetadata) {
        reportExtensionError(tr("Corrupted extension: no metadata.json"));
        return false;
    }
    if (badFolder) {
        reportExtensionError(tr("Corrupted extension: unsupported directories in root directory"));
        return false;
    }
    if (badFile) {
        reportExtensionError(tr("Corrupted extension: unsupported files in root directory"));
        return false;
    }

    QByteArray metadata;
    {
        CvZipReader zip(name);
        metadata = zip.fileData("metadata.json");
        zip.close();
    }
    // Broken JSON, or a root that isn't an object, gives an empty object, and both values below
    // are then empty strings.
    const QJsonObject object = QJsonDocument::fromJson(metadata).object();
    const QString extensionId = object.value("id").toString();
    const QString version = object.value("version").toString();
    // both become folder names
    if (!Extension::isPlainName(extensionId) || !Extension::isPlainName(version)) {
        reportExtensionError(tr("Corrupted extension: corrupted metadata.json"));
        return false;
    }
    for (const QString& name : { extensionId, version }) {
        bool control = false;
        const QString shown = shownWithoutControls(name, &control);
        if (control) {
            reportExtensionError(tr("Corrupted extension: the id or version \"%1\" of metadata.json holds a "
                                    "control character")
                                 .arg(shown));
            return false;
        }
    }

    const QString idFolder = QString("%1/%2").arg(extensionsPath, extensionId);
    // The id acts as a wildcard filter here and may match folders that differ in case, which is
    // why the list is searched again for the exact name.
    const QStringList installed = QDir(extensionsPath).entryList({ extensionId }, QDir::Dirs | QDir::NoDotAndDotDot);
    if (installed.contains(extensionId, Qt::CaseSensitive)) {
        const QStringList versions = QDir(idFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString& v : versions) {
            // Compared with each installed version folder, so a single newer one is enough to
            // refuse the import.
            if (compareVersion(version, v)) {
                reportExtensionError(tr("A newer version is already installed"));
                return false;
            }
        }
    }

    const QString versionFolder = QString("%1/%2/%3").arg(extensionsPath, extensionId, version);
    delete _infoMsgBox;
    _infoMsgBox = new QMessageBox();
    // without a parent: it goes with the window
    connect(this, &QObject::destroyed, _infoMsgBox, [box = _infoMsgBox.data()]() { delete box; });
    _infoMsgBox->setWindowModality(Qt::ApplicationModal);
    _infoMsgBox->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowTitleHint);
    _infoMsgBox->setTextFormat(Qt::RichText);
    _infoMsgBox->setMinimumSize(300, 100);
    _infoMsgBox->setMaximumSize(300, 100);
    _infoMsgBox->setStandardButtons(QMessageBox::NoButton);
    _infoMsgBox->setText(QString("<p align='center'>") + tr("Please wait; unpacking extension…") + "</p>");

    QFutureWatcher<bool> unpackWatcher;
    // Connected before setFuture, so the end can't be missed. The watcher reports through the
    // event loop: even if unpacking ends before exec() is called, the box closes from inside
    // exec().
    connect(&unpackWatcher, &QFutureWatcher<bool>::finished, this, &Cantovia::onLongOperationFinished);
    auto unpacker = std::make_unique<CvZipReader>(name);
    CvZipReader* reader = unpacker.get();
    // unpacked beside the extensions, moved into place only when every entry checked out
    QTemporaryDir staging(extensionsPath + "/.unpacking-XXXXXX");
    // Empty when the temporary folder could not be created; the worker then returns false without
    // extracting.
    const QString stagingFolder = staging.path();
    QFuture<bool> unpacked = QtConcurrent::run(
        [reader, stagingFolder]() { return !stagingFolder.isEmpty() && reader->extractAll(stagingFolder); });
    unpackWatcher.setFuture(unpacked);
    if (!Canzo::noGui) {
        _infoMsgBox->exec();
    }
    // Blocks until the worker is done, however the box was closed. The reader must not be closed
    // or freed before this, as the worker uses it through a raw pointer.
    const bool ok = unpacked.result();
    unpacker->close();
    unpacker.reset();
    if (!ok) {
        reportExtensionError(tr("Unable to extract files from the extension"));
        return false;
    }
    // The old version goes only after the new one is fully unpacked, so a broken archive leaves
    // the installed extension as it was. The whole id folder is removed, with all versions in it.
    if (installed.contains(extensionId, Qt::CaseSensitive) && !removeExtensionFolder(idFolder)) {
        reportExtensionError(tr("Error while deleting previous version of the extension: %1").arg(extensionId));
        return false;
    }
    // mkpath creates the id folder but not the version folder, as the rename itself brings that
    // name into being.
    if (!QDir().mkpath(idFolder) || !QDir().rename(stagingFolder, versionFolder)) {
        reportExtensionError(tr("Cannot move the extension into %1").arg(versionFolder));
        return false;
    }

    reloadInstrumentTemplates();
    if (QFileInfo(versionFolder + "/" + Extension::workspacesDir).isDir()) {
        // The list must be read again before it is used: the workspaces just unpacked are not in
        // it yet. The last one then becomes the current workspace.
        WorkspacesManager::refreshWorkspaces();
        emit workspacesChanged();
        const QList<Workspace*>& list = WorkspacesManager::workspaces();
        if (!list.isEmpty()) {
            changeWorkspace(list.last(), false);
        }
    }

    // With enableExperimental set, no sounds are added here and the import ends with the templates
    // and workspaces.
    if (!enableExperimental) {
        QFutureWatcher<QList<Synthesizer*>> loadWatcher;
        connect(&loadWatcher, &QFutureWatcher<QList<Synthesizer*>>::finished, this,
                &Cantovia::onLongOperationFinished);
        QFuture<QList<Synthesizer*>> loaded =
            QtConcurrent::run([versionFolder]() { return changeExtensionSounds(versionFolder, true); });
        loadWatcher.setFuture(loaded);
        _infoMsgBox->setText(QString("<p align='center'>") + tr("Please wait; loading SoundFonts…") + "</p>");
        if (!Canzo::noGui) {
            _infoMsgBox->exec();
        }
        // result() waits for the worker, and the panels are refreshed only afterwards, on this
        // thread.
        for (Synthesizer* s : loaded.result()) {
            refreshSynthesizerPanel(s);
        }
    }
    return true;
}

// Returns true in every case, also when the id isn't a plain name or no such folder exists.
bool Cantovia::uninstallExtension(const QString& extensionId)
{
    // only an existing folder right below the extensions folder
    if (!Extension::isPlainName(extensionId)) {
        return true;
    }
    const QString extensionsPath = Extension::extensionsPath();
    const QString version = Extension::getLatestVersion(extensionId);
    const QString versionFolder = QString("%1/%2/%3").arg(extensionsPath, extensionId, version);
    // Has to come before the folder is deleted: the sounds to remove are found by listing the
    // files on disk.
    for (Synthesizer* s : changeExtensionSounds(versionFolder, false)) {
        refreshSynthesizerPanel(s);
    }
    const QString idFolder = QString("%1/%2").arg(extensionsPath, extensionId);
    if (QDir(extensionsPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot).contains(extensionId)) {
        removeExtensionFolder(idFolder);
    }
    reloadInstrumentTemplates();
    WorkspacesManager::refreshWorkspaces();
    emit workspacesChanged();
    return true;
}

bool Cantovia::isInstalledExtension(const QString& extensionId)
{
    return Extension::isInstalled(extensionId);
}

// Rebuilds the template list from nothing: the preferences' first list, the optional second, then
// the *.xml files of the extensions. The score orders follow. MidiInstr and the MIDI import panel
// are told last, when all lists are loaded.
void Cantovia::reloadInstrumentTemplates()
{
    clearInstrumentTemplates();
    loadInstrumentTemplates(preferences.getString("application/paths/instrumentList1"));
    const QString list2 = preferences.getString("application/paths/instrumentList2");
    if (!list2.isEmpty()) {
        loadInstrumentTemplates(list2);
    }
    for (const QString& folder : Extension::getDirectoriesByType(Extension::instrumentsDir)) {
        const QFileInfoList files =
            QDir(folder).entryInfoList({ "*.xml" }, QDir::Files | QDir::Readable | QDir::NoSymLinks, QDir::Unsorted);
        for (const QFileInfo& fi : files) {
            loadInstrumentTemplates(fi.absoluteFilePath());
        }
    }
    loadScoreOrders(preferences.getString("application/paths/scoreOrderList1"));
    const QString orders2 = preferences.getString("application/paths/scoreOrderList2");
    if (!orders2.isEmpty()) {
        loadScoreOrders(orders2);
    }
    MidiInstr::instrumentTemplatesChanged();
    if (_importmidiPanel) {
        _importmidiPanel->instrumentTemplatesChanged();
    }
}

// Ends the exec() of the waiting box for both unpacking and sound loading. The box may be gone by
// then, hence the test.
void Cantovia::onLongOperationFinished()
{
    if (_infoMsgBox) {
        _infoMsgBox->accept();
    }
}

}  // namespace Cv
