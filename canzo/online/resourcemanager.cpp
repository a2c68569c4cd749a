// The resource manager. Both lists are fetched while the dialog is made;
// each row's button then downloads its package, checks its SHA-1 and
// installs it: extensions through the main window, languages by writing
// the package's plain files into the user's locale folder.

#include "resourcemanager.h"

#include <climits>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include "appglobals.h"
#include "cantovia.h"
#include "downloadutils.h"
#include "extension.h"
#include "extensionfilesize.h"
#include "file/cvzipreader.h"
#include "languagefilesize.h"
#include "mastersynthesizer.h"
#include "onlineendpoints.h"
#include "translations.h"
#include "core/utils.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

// Used for the packages as well as for the two lists.
constexpr int LIST_TIMEOUT = 20000;

QTableWidget* makeTable(QWidget* page, const QStringList& columns)
{
    // The two rows made here stay, empty, when a list cannot be fetched or has fewer than two
    // members.
    auto table = new QTableWidget(2, columns.size(), page);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setSortingEnabled(true);
    table->setHorizontalHeaderLabels(columns);
    table->verticalHeader()->setVisible(false);
    return table;
}

QVBoxLayout* makeLayout(QWidget* owner)
{
    auto layout = new QVBoxLayout(owner);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    return layout;
}

void showState(QPushButton* button, const QString& text, bool enabled)
{
    button->setText(text);
    button->setEnabled(enabled);
}

// Sorting on again, the rows staying in the order they were filled until
// the user sorts by a column.
void restoreSorting(QTableWidget* table)
{
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table->setSortingEnabled(true);
}

}  // namespace

// The order matters: setupForm makes the tables that the two display methods fill, and the saved
// geometry is restored last so that it overrides the form's default size. Both lists are fetched
// in here, so the constructor does not return before both attempts are over.
ResourceManager::ResourceManager(QWidget* parent) : QDialog(parent)
{
    setObjectName("ResourceManager");
    setupForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QDir().mkpath(dataPath + "/locale");

    displayExtensions();
    displayLanguages();

    _languagesTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    _extensionsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The call for the whole header must come first, as it would undo these two: the version and
    // size columns keep 50 and 100 pixels while the others share the remaining width.
    _extensionsTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    _extensionsTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    _extensionsTable->setColumnWidth(1, 50);
    _extensionsTable->setColumnWidth(2, 100);
    WindowGeometry::restore(this);
}

void ResourceManager::setupForm()
{
    resize(595, 480);
    setWindowTitle(QCoreApplication::translate("Resource", "Cantovia Resources"));
    auto dialogLayout = makeLayout(this);
    dialogLayout->setObjectName("verticalLayout_3");
    _tabs = new QTabWidget(this);
    _tabs->setObjectName("tabs");
    dialogLayout->addWidget(_tabs);

    _extensions = new QWidget();
    _extensions->setObjectName("extensions");
    makeLayout(_extensions)->setObjectName("verticalLayout_1");
    _extensionsTable = makeTable(_extensions, { QCoreApplication::translate("Resource", "Extension"),
                                                QCoreApplication::translate("Resource", "Version"),
                                                QCoreApplication::translate("Resource", "File Size"),
                                                QCoreApplication::translate("Resource", "Install/Update"),
                                                QCoreApplication::translate("Resource", "Uninstall") });
    _extensionsTable->setObjectName("extensionsTable");
    _extensions->layout()->addWidget(_extensionsTable);
    _tabs->addTab(_extensions, QCoreApplication::translate("Resource", "Extensions"));

    _languages = new QWidget();
    _languages->setObjectName("languages");
    _languages->setMinimumSize(545, 407);
    makeLayout(_languages)->setObjectName("verticalLayout");
    _languagesTable = makeTable(_languages, { QCoreApplication::translate("Resource", "Language"),
                                              QCoreApplication::translate("Resource", "Filename"),
                                              QCoreApplication::translate("Resource", "File Size"),
                                              QCoreApplication::translate("Resource", "Install/Update") });
    _languagesTable->setObjectName("languagesTable");
    _languages->layout()->addWidget(_languagesTable);
    _tabs->addTab(_languages, QCoreApplication::translate("Resource", "Languages"));
    _tabs->setCurrentIndex(0);
}

// The repository's path ends with a slash, so "/3.6/" and "extensions/details.json" join to
// "/3.6/extensions/details.json". DecodedMode takes the name literally: a percent sign in it is
// encoded as %25 and not read as the start of an escape. The encoded form is plain ASCII, so
// fromLatin1 loses nothing.
QString ResourceManager::repositoryAddress(const QString& relativePath)
{
    QUrl url = OnlineEndpoints::resourceRepository();
    url.setPath(url.path() + relativePath, QUrl::DecodedMode);
    return QString::fromLatin1(url.toEncoded());
}

void ResourceManager::selectLanguagesTab()
{
    _tabs->setCurrentWidget(_languages);
}

void ResourceManager::selectExtensionsTab()
{
    _tabs->setCurrentWidget(_extensions);
}

// Closing the dialog hides it too, so the geometry is saved on that path as well.
void ResourceManager::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

// Returns the list's raw JSON. An empty array stands for a refused address; the display methods
// then find no JSON object and leave their table as it was.
QByteArray ResourceManager::fetchList(const QString& relativePath)
{
    // the packages' hashes come with the lists: never over a plain line
    if (OnlineEndpoints::resourceRepository().scheme() != "https") {
        return QByteArray();
    }
    DownloadUtils list(this);
    list.setSourceUrl(repositoryAddress(relativePath));
    list.download(false, LIST_TIMEOUT);
    return list.returnData();
}

void ResourceManager::displayExtensions()
{
    const QJsonDocument document = QJsonDocument::fromJson(fetchList("extensions/details.json"));
    if (!document.isObject()) {
        return;
    }
    const QJsonObject list = document.object();
    // With sorting on, setting an item could move its row at once, and the next setItem for the
    // same row number would land in another entry's row.
    _extensionsTable->setSortingEnabled(false);
    // two members are not entries; a shorter list keeps the form's rows
    if (list.size() >= 2) {
        // A list of 7 members gives 5 rows.
        _extensionsTable->setRowCount(list.size() - 2);
    }
    int row = 0;
    // The row number advances only for an accepted entry, so skipped members leave no gap and
    // spare rows stay empty at the end. The test against rowCount keeps a list with more entries
    // than expected within the table.
    for (auto it = list.constBegin(); it != list.constEnd() && row < _extensionsTable->rowCount(); ++it) {
        if (!it.value().isObject()) {
            continue;
        }
        const QJsonObject entry = it.value().toObject();
        const QString fileName = entry.value("file_name").toString();
        // the file name becomes part of the package's address and file
        if (!Extension::isPlainName(fileName)) {
            continue;
        }
        const QString id = it.key();
        _extensionsTable->setItem(row, 0, new QTableWidgetItem(entry.value("name").toString()));
        _extensionsTable->setItem(row, 1, new QTableWidgetItem(entry.value("version").toString()));
        const double size = entry.value("file_size").toDouble();
        // The range is tested before the cast, which would be undefined for a double too large for
        // qint64. A size of 3000000000 is above INT_MAX and 1536.5 is not whole, so both are shown
        // as 0.
        const bool inRange = size >= INT_MIN && size <= INT_MAX && size == qint64(size);
        _extensionsTable->setItem(row, 2, new ExtensionFileSize(inRange ? int(size) : 0));

        auto install = new QPushButton(tr("Install"));
        // The button carries all that downloadExtension needs, so a click works wherever sorting
        // has moved the row.
        install->setProperty("path", "extensions/" + fileName);
        install->setProperty("hash", entry.value("hash").toString());
        install->setProperty("rowId", row);
        install->setProperty("extensionId", id);
        connect(install, &QPushButton::clicked, this, &ResourceManager::downloadExtension);
        auto uninstall = new QPushButton(tr("Uninstall"));
        uninstall->setProperty("extensionId", id);
        uninstall->setProperty("rowId", row);
        connect(uninstall, &QPushButton::clicked, this, &ResourceManager::uninstallExtension);
        // The table takes ownership of both buttons; the map below holds only guarded pointers,
        // which become null when the buttons are deleted.
        _extensionsTable->setIndexWidget(_extensionsTable->model()->index(row, 3), install);
        _extensionsTable->setIndexWidget(_extensionsTable->model()->index(row, 4), uninstall);
        _extensionButtons[id] = { install, uninstall };

        if (Extension::isInstalled(id)) {
            uninstall->setEnabled(true);
            // The installed version is the first argument and the listed one the second. The
            // button stays enabled as Update only if compareVersion returns true; otherwise there
            // is nothing to fetch and it is disabled.
            if (compareVersion(Extension::getLatestVersion(id), entry.value("version").toString())) {
                install->setText(tr("Update"));
            } else {
                showState(install, tr("Up to date"), false);
            }
        } else {
            uninstall->setEnabled(false);
        }
        ++row;
    }
    restoreSorting(_extensionsTable);
}

// Fills the table like displayExtensions, but from a key list of its own, so that the current
// language can be put first.
void ResourceManager::displayLanguages()
{
    const QJsonDocument document = QJsonDocument::fromJson(fetchList("languages/details.json"));
    if (!document.isObject()) {
        return;
    }
    const QJsonObject list = document.object();
    QStringList keys = list.keys();
    QString current = canzo ? canzo->getLocaleISOCode() : localeName();
    // A locale the list does not name falls back to its first two letters: de_AT becomes de. A
    // locale that is listed in full is kept whole.
    if (!keys.contains(current) && current.size() > 2) {
        current = current.left(2);
    }
    // removeOne returns false if the language is not listed in either form; the order then stays
    // as it is, and no button is marked as the current language's.
    if (keys.removeOne(current)) {
        keys.prepend(current);
    }

    _languagesTable->setSortingEnabled(false);
    if (list.size() >= 2) {
        _languagesTable->setRowCount(list.size() - 2);
    }
    int row = 0;
    for (const QString& key : qAsConst(keys)) {
        if (row >= _languagesTable->rowCount()) {
            break;
        }
        if (!list.value(key).isObject()) {
            continue;
        }
        const QJsonObject entry = list.value(key).toObject();
        const QString fileName = entry.value("file_name").toString();
        if (!Extension::isPlainName(fileName)) {
            continue;
        }
        _languagesTable->setItem(row, 0, new QTableWidgetItem(entry.value("name").toString()));
        _languagesTable->setItem(row, 1, new QTableWidgetItem(fileName));
        // Here the size is expected as a JSON string, unlike the number in the extension list; a
        // value of another type gives 0.
        _languagesTable->setItem(row, 2, new LanguageFileSize(entry.value("file_size").toString().toDouble()));
        auto update = new QPushButton(tr("Update"));
        _languagesTable->setIndexWidget(_languagesTable->model()->index(row, 3), update);
        // Path and hash are looked up by the button itself, not by row, because rows move when the
        // table is sorted.
        _languageButtonMap[update] = "languages/" + fileName;
        _languageButtonHashMap[update] = entry.value("hash").toString();
        if (key == current) {
            _currentLanguageButton = update;
        }

        // A language is current only if all three of its files match their listed hashes. After
        // the first mismatch the && skips hashing the rest.
        bool upToDate = true;
        for (const char* part : { "canzo", "instruments", "tours" }) {
            const QJsonObject file = entry.value(part).toObject();
            upToDate = upToDate && verifyLanguageFile(file.value("file_name").toString(), file.value("hash").toString());
        }
        if (upToDate) {
            showState(update, tr("Up to date"), false);
        } else {
            // Only a language with something to fetch gets a click handler; the button of a
            // current one stays disabled and unconnected.
            connect(update, &QPushButton::clicked, this, &ResourceManager::downloadLanguage);
        }
        ++row;
    }
    restoreSorting(_languagesTable);
}

// Compares a file's SHA-1 with the listed one. A file that cannot be opened or read counts as a
// mismatch. toHex gives lower-case digits and the comparison is exact, so the listed hash must be
// in lower case too.
bool ResourceManager::verifyFile(const QString& path, const QString& hash)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    if (!sha1.addData(&file)) {
        return false;
    }
    return QString::fromLatin1(sha1.result().toHex()) == hash;
}

// Checks the newer of two copies: the one in the user's folder if it was modified later than the
// one installed with the program, otherwise the installed one. With equal times the installed copy
// is checked.
bool ResourceManager::verifyLanguageFile(const QString& fileName, const QString& hash)
{
    if (!Extension::isPlainName(fileName)) {
        return false;
    }
    const QString user = dataPath + "/locale/" + fileName;
    const QString installed = canzoGlobalShare + "locale/" + fileName;
    const QFileInfo userInfo(user);
    const bool useUser = userInfo.exists() && userInfo.lastModified() > QFileInfo(installed).lastModified();
    return verifyFile(useUser ? user : installed, hash);
}

// Writes the package's files one by one and stops at the first failure. Files committed before
// that stay in place, so false can mean that part of the package is already unpacked. A package
// without entries also gives false.
bool ResourceManager::unpackLanguage(const QString& package, const QString& folder)
{
    CvZipReader zip(package);
    const QVector<CvZipReader::FileInfo> entries = zip.fileInfoList();
    bool ok = !entries.isEmpty();
    for (const CvZipReader::FileInfo& fi : entries) {
        if (!fi.isFile) {
            continue;
        }
        // one plain file right in the folder, never written through a link
        const QString target = folder + "/" + fi.filePath;
        if (!Extension::isPlainName(fi.filePath) || QFileInfo(target).isSymLink()) {
            ok = false;
            break;
        }
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
        // failed write leaves the previous file whole.
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly)) {
            ok = false;
            break;
        }
        const QByteArray data = zip.fileData(fi.filePath);
        if (file.write(data) != data.size() || !file.commit()) {
            ok = false;
            break;
        }
        // Readable by everyone, writable by the owner only (0644).
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    zip.close();
    return ok;
}

// Runs as the slot of a row's button and finds the package through sender(), so a direct call does
// nothing.
void ResourceManager::downloadLanguage()
{
    QPointer<QPushButton> button = qobject_cast<QPushButton*>(sender());
    if (!button || !_languageButtonMap.contains(button)) {
        return;
    }
    const QString packagePath = _languageButtonMap.value(button);
    const QString hash = _languageButtonHashMap.value(button);
    showState(button, tr("Updating"), false);

    const QString localeFolder = dataPath + "/locale";
    // section drops the folder part: "languages/a.zip" is saved as "a.zip" in the locale folder.
    const QString package = localeFolder + "/" + packagePath.section('/', 1);
    DownloadUtils download(this);
    download.setSourceUrl(repositoryAddress(packagePath));
    download.setDestinationFile(package);
    download.download(false, LIST_TIMEOUT);
    // The button may have been deleted by the time download returns; the guarded pointer is then
    // null and must not be used.
    if (!button) {
        return;
    }
    // The order is the rule here: the package is saved, then checked against its hash, and
    // unpacked only if both succeeded. Any failure enables the button again for another try.
    if (!download.saveFile() || !verifyFile(package, hash) || !unpackLanguage(package, localeFolder)) {
        showState(button, tr("Failed, try again"), true);
        return;
    }
    QFile::remove(package);
    showState(button, tr("Up to date"), false);
    // The locale is set again only after an update of the language that displayLanguages marked as
    // current.
    if (button == _currentLanguageButton) {
        setCanzoLocale(localeName());
    }
}

void ResourceManager::downloadExtension()
{
    QPointer<QPushButton> button = qobject_cast<QPushButton*>(sender());
    if (!button) {
        return;
    }
    const QString path = button->property("path").toString();
    const QString hash = button->property("hash").toString();
    const QString id = button->property("extensionId").toString();
    showState(button, tr("Updating"), false);

    // a folder of this download's own: nobody else can put a file there
    QTemporaryDir folder;
    const QString package = folder.path() + "/" + path.section('/', 1);
    DownloadUtils download(this);
    download.setSourceUrl(repositoryAddress(path));
    download.setDestinationFile(package);
    download.download(true, LIST_TIMEOUT);
    if (!button) {
        return;
    }
    // If the temporary folder could not be made, saveFile is not called and the download counts as
    // not saved, which also selects the message shown below.
    const bool saved = folder.isValid() && download.saveFile();
    if (!saved || !verifyFile(package, hash)) {
        QFile::remove(package);
        showState(button, tr("Failed, try again"), true);
        QMessageBox box(QMessageBox::NoIcon, tr("Extensions Installation Failed"),
                        saved ? tr("Unable to download, save and verify the package.\nCheck your internet connection.")
                              : tr("Unable to save the extension file on disk"),
                        QMessageBox::Ok);
        box.setTextFormat(Qt::RichText);
        box.exec();
        return;
    }
    // The import runs only on a package whose hash matched. Without a main window there is nothing
    // to import with, and the row shows a failure.
    if (!canzo || !canzo->importExtension(package)) {
        showState(button, tr("Failed, try again"), true);
        return;
    }
    QFile::remove(package);
    showState(button, tr("Up to date"), false);
    // An unknown id yields a pair of null pointers, so this test covers that case as well as a
    // deleted button.
    if (QPushButton* uninstall = _extensionButtons.value(id).second) {
        uninstall->setEnabled(true);
    }
}

// The reverse of downloadExtension for the row's two buttons: once the extension is removed,
// Install is offered again and Uninstall is disabled. If the removal fails, both stay as they
// were.
void ResourceManager::uninstallExtension()
{
    auto button = qobject_cast<QPushButton*>(sender());
    if (!button || !canzo) {
        return;
    }
    const QString id = button->property("extensionId").toString();
    if (!canzo->uninstallExtension(id)) {
        return;
    }
    if (QPushButton* install = _extensionButtons.value(id).first) {
        showState(install, tr("Install"), true);
    }
    button->setDisabled(true);
}

}  // namespace Cv
