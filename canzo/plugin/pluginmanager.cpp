/*
 * Keeps the list of plugin descriptions, fills it from the list file and from folder scans, and
 * lets the user edit it as rows of a list widget. Each row stores the index of its description
 * under Qt::UserRole, so the rows have to be rebuilt whenever entries are added, removed or moved.
 * init() copies the shortcuts, fills the rows and connects them. Ticking a row changes just the
 * load flag, and accept() then registers or unregisters the plugins and writes the list, whereas a
 * shortcut change reaches its action at once.
 */
#include "pluginmanager.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QTextDocument>

#include "appglobals.h"
#include "cantovia.h"
#include "mastersynthesizer.h"
#include "plugin/qmlpluginengine.h"
#include "prefs/preferences.h"
#include "shortcut.h"
#include "prefs/shortcutcapturedialog.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"
#include "file/savefilecommit.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

const char* const pluginShortcutName = "plugin-run";
// every state but STATE_DISABLED
constexpr unsigned pluginShortcutStates = 0x1FFFE;

QString pluginListPath()
{
    return dataPath + "/plugins.xml";
}

}  // namespace

PluginManager::PluginManager(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("PluginManager");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(definePluginShortcut, &QPushButton::clicked, this, &PluginManager::definePluginShortcutClicked);
    connect(clearPluginShortcut, &QPushButton::clicked, this, &PluginManager::clearPluginShortcutClicked);
    connect(reloadPlugins, &QPushButton::clicked, this, &PluginManager::reloadPluginsClicked);
    readSettings();
}

PluginManager::~PluginManager()
{
    freeLocalShortcuts();
}

// The map owns its copies. It is cleared as well because qDeleteAll leaves the dangling pointers
// in place, and init() fills the same map again.
void PluginManager::freeLocalShortcuts()
{
    qDeleteAll(_localShortcuts);
    _localShortcuts.clear();
}

void PluginManager::readSettings()
{
    WindowGeometry::restore(this);
}

void PluginManager::writeSettings()
{
    WindowGeometry::save(this);
}

// Accepting, rejecting and closing all hide the dialog, so saving the geometry here covers each of
// them.
void PluginManager::hideEvent(QHideEvent* event)
{
    writeSettings();
    QDialog::hideEvent(event);
}

void PluginManager::closeEvent(QCloseEvent* event)
{
    emit closed(false);
    QDialog::closeEvent(event);
}

void PluginManager::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi(this);
    }
}

// Entries are appended without a look at what is listed already, so a second call on a filled list
// would double them. True means that the file could be opened, not that it held any plugin.
bool PluginManager::readPluginList()
{
    QFile f(pluginListPath());
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
        return false;
    }
    XmlReader e(&f);
    while (e.readNextStartElement()) {
        if (e.name() != "cantoVia") {
            e.unknown();
            continue;
        }
        while (e.readNextStartElement()) {
            if (e.name() != "Plugin") {
                e.unknown();
                continue;
            }
            PluginDescription d;
            while (e.readNextStartElement()) {
                const QStringRef tag(e.name());
                if (tag == "path") {
                    d.path = e.readElementText();
                } else if (tag == "load") {
                    d.load = e.readElementText().toInt() != 0;
                } else if (tag == "version") {
                    d.version = e.readElementText();
                } else if (tag == "description") {
                    d.description = e.readElementText();
                } else if (tag == "SC") {
                    d.shortcut.read(e);
                } else {
                    e.unknown();
                }
            }
            // Set after the element has been read, so that these values win over anything read
            // from the file and entries without an SC element get them too.
            d.shortcut.setState(pluginShortcutStates);
            d.shortcut.setKey(pluginShortcutName);
            // The suffix test is case sensitive; an entry with an empty path is dropped here as
            // well.
            if (d.path.endsWith(".qml")) {
                _pluginList.append(d);
            }
        }
    }
    return true;
}

bool PluginManager::writePluginList()
{
    // QSaveFile does not create missing folders, so on a first start the open below would fail
    // without this.
    QDir().mkpath(dataPath);
    QSaveFile f(pluginListPath());
    if (!f.open(QIODevice::WriteOnly)) {
        return false;
    }
    XmlWriter xml(nullptr, &f);
    xml.header();
    xml.stag("cantoVia version=\"3.02\"");
    for (const PluginDescription& d : qAsConst(_pluginList)) {
        xml.stag("Plugin");
        xml.tag("path", d.path);
        xml.tag("load", d.load);
        xml.tag("version", d.version);
        xml.tag("description", d.description);
        if (!d.shortcut.keySequences().isEmpty()) {
            d.shortcut.write(xml);
        }
        xml.etag();
    }
    xml.etag();
    // Pushes buffered text into the file before the status is read; a write error could otherwise
    // show up too late. After cancelWriting() QSaveFile refuses to commit, which leaves the
    // previous list in place.
    xml.flush();
    if (xml.status() != QTextStream::Ok) {
        f.cancelWriting();
    }
    return commitSaveFile(f);
}

// Compares the path strings exactly, so one file reached by two different paths counts as two
// entries.
bool PluginManager::isListed(const QString& path) const
{
    for (const PluginDescription& d : _pluginList) {
        if (d.path == path) {
            return true;
        }
    }
    return false;
}

// Depth first; a folder reached again through a link while it is still
// being walked is not entered, so a link to a parent ends.
void PluginManager::scanFolder(const QString& folder, QStringList* ancestors)
{
    // The canonical path has links resolved and is empty for a folder that does not exist, which
    // ends the walk as well. With a link /p/a to /p, the second visit yields /p again, finds it in
    // the ancestors and returns.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || ancestors->contains(canonical)) {
        return;
    }
    ancestors->append(canonical);
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& fi : entries) {
        if (fi.isDir()) {
            scanFolder(fi.absoluteFilePath(), ancestors);
            continue;
        }
        const QString path = fi.absoluteFilePath();
        // Files already listed are passed over before their contents are read, which also keeps
        // the load flag and shortcut of the existing entry.
        if (!fi.isFile() || !path.endsWith(".qml") || isListed(path)) {
            continue;
        }
        PluginDescription d;
        d.path = path;
        d.shortcut.setKey(pluginShortcutName);
        d.shortcut.setState(0);
        if (collectPluginMetaInformation(&d)) {
            _pluginList.append(d);
        }
    }
    // Leaves only the folders still being walked in the list, so another link to this folder from
    // elsewhere in the tree can still be followed.
    ancestors->removeLast();
}

void PluginManager::updatePluginList(bool forceRefresh)
{
    QStringList folders { dataPath + "/plugins" };
    // The global share path is joined without a slash and so has to end in one, unlike dataPath.
    if (!canzoGlobalShare.isEmpty()) {
        folders.append(canzoGlobalShare + "plugins");
    }
    folders.append(preferences.getString("application/paths/myPlugins"));
    if (forceRefresh) {
        _pluginList.clear();
        // Makes the QML engine forget components it has compiled, so that edited plugin sources
        // are read anew.
        canzo->getPluginEngine()->clearComponentCache();
    }
    for (const QString& folder : qAsConst(folders)) {
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            continue;
        }
        QStringList ancestors;
        scanFolder(folder, &ancestors);
    }
    // Runs backwards because removeAt shifts the later entries: removing index 2 of 5 moves only 3
    // and 4, which have been checked by then.
    for (int i = _pluginList.size() - 1; i >= 0; --i) {
        if (!QFileInfo::exists(_pluginList[i].path)) {
            _pluginList.removeAt(i);
        }
    }
}

void PluginManager::loadList(bool forceRefresh)
{
    QStringList loaded;
    // A forced refresh empties the list and with it the load flags, so the enabled plugins are
    // noted by path and unregistered while their descriptions still exist. Those found again get
    // their flag back below; accept() registers them.
    if (forceRefresh) {
        for (PluginDescription& d : _pluginList) {
            if (d.load) {
                loaded.append(d.path);
                canzo->unregisterPlugin(d);
            }
        }
    }
    updatePluginList(forceRefresh);
    {
        // filling the rows toggles nothing
        const QSignalBlocker blocker(pluginListWidget);
        pluginListWidget->clear();
        for (int i = 0; i < _pluginList.size(); ++i) {
            PluginDescription& d = _pluginList[i];
            const QString name = QString::fromLatin1(d.shortcut.key());
            // Frees the copy held under this name first, since inserting would just overwrite the
            // pointer and leak it.
            delete _localShortcuts.take(name);
            _localShortcuts.insert(name, new Shortcut(d.shortcut));
            if (loaded.contains(d.path)) {
                d.load = true;
            }
            auto* item = new QListWidgetItem(QFileInfo(d.path).completeBaseName());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(d.load ? Qt::Checked : Qt::Unchecked);
            item->setData(Qt::UserRole, i);
            pluginListWidget->addItem(item);
        }
    }
    if (!_pluginList.isEmpty()) {
        pluginListWidget->setCurrentRow(0);
        // Called directly because init() connects the row signals only after this function, so
        // selecting the first row would not fill the detail fields the first time.
        pluginListWidgetItemChanged(pluginListWidget->item(0), nullptr);
    }
}

void PluginManager::init()
{
    freeLocalShortcuts();
    const QHash<QByteArray, Shortcut*>& table = Shortcut::shortcuts();
    for (auto i = table.cbegin(); i != table.cend(); ++i) {
        _localShortcuts.insert(QString::fromLatin1(i.key()), new Shortcut(*i.value()));
    }
    loadList(false);
    // Connected after the rows are filled. The unique connection matters when the dialog was
    // closed without accept(), which is where the handlers are disconnected: a second init() would
    // otherwise make them run twice.
    connect(pluginListWidget, &QListWidget::itemChanged, this, &PluginManager::pluginLoadToggled,
            Qt::UniqueConnection);
    connect(pluginListWidget, &QListWidget::currentItemChanged, this, &PluginManager::pluginListWidgetItemChanged,
            Qt::UniqueConnection);
}

// The pointer leads into _pluginList, so it must not be kept across a change of that list.
PluginDescription* PluginManager::currentDescription()
{
    QListWidgetItem* item = pluginListWidget->currentItem();
    if (!item) {
        return nullptr;
    }
    const int idx = item->data(Qt::UserRole).toInt();
    return idx >= 0 && idx < _pluginList.size() ? &_pluginList[idx] : nullptr;
}

// itemChanged is sent for other changes of an item too, so the flag is taken from the check state
// rather than flipped.
void PluginManager::pluginLoadToggled(QListWidgetItem* item)
{
    const int idx = item->data(Qt::UserRole).toInt();
    if (idx >= 0 && idx < _pluginList.size()) {
        _pluginList[idx].load = item->checkState() == Qt::Checked;
    }
}

void PluginManager::pluginListWidgetItemChanged(QListWidgetItem* current, QListWidgetItem*)
{
    if (!current) {
        return;
    }
    const int idx = current->data(Qt::UserRole).toInt();
    if (idx < 0 || idx >= _pluginList.size()) {
        return;
    }
    const PluginDescription& d = _pluginList[idx];
    const QFileInfo fi(d.path);
    pluginName->setText(fi.completeBaseName());
    pluginPath->setText(fi.absolutePath());
    pluginVersion->setText(d.version);
    pluginShortcut->setText(d.shortcut.keysToString());
    // Plain descriptions are set as plain text so that characters such as < appear literally.
    if (Qt::mightBeRichText(d.description)) {
        pluginDescription->setHtml(d.description);
    } else {
        pluginDescription->setPlainText(d.description);
    }
}

int PluginManager::captureShortcut(Shortcut* shortcut, QKeySequence* key)
{
    ShortcutCaptureDialog dialog(shortcut, _localShortcuts, this);
    const int result = dialog.exec();
    *key = dialog.capturedKey;
    return result;
}

void PluginManager::definePluginShortcutClicked()
{
    PluginDescription* d = currentDescription();
    if (!d) {
        return;
    }
    QKeySequence key;
    const int result = captureShortcut(&d->shortcut, &key);
    defineShortcut(result, key);
}

// Looks up the current row itself and takes the key as an argument, so it works without the
// capture dialog. If the shortcut holds A and B is captured, result 1 leaves A and B, and result 2
// leaves B alone.
void PluginManager::defineShortcut(int result, const QKeySequence& key)
{
    PluginDescription* d = currentDescription();
    if (!d || (result != 1 && result != 2)) {
        return;
    }
    if (result == 2) {
        d->shortcut.clear();
    }
    d->shortcut.addShortcut(key);
    QAction* a = d->shortcut.action();
    a->setShortcuts(d->shortcut.keys());
    // An action without a parent is handed to the main window to own; one that has a parent keeps
    // it. Qt reacts to an action's shortcut only once the action belongs to a widget, hence the
    // addAction, which may be repeated for the same action.
    if (!a->parent()) {
        a->setParent(canzo);
    }
    canzo->addAction(a);
    pluginShortcut->setText(d->shortcut.keysToString());
}

void PluginManager::clearPluginShortcutClicked()
{
    PluginDescription* d = currentDescription();
    if (!d) {
        return;
    }
    d->shortcut.clear();
    // Uses an action only if there is one; giving it the emptied key list stops it from reacting
    // to the old keys.
    if (QAction* a = d->shortcut.existingAction()) {
        a->setShortcuts(d->shortcut.keys());
    }
    pluginShortcut->setText(d->shortcut.keysToString());
}

void PluginManager::reloadPluginsClicked()
{
    loadList(true);
    QMessageBox::information(this, "Cantovia", tr("Plugins reloaded."), QMessageBox::Ok, QMessageBox::NoButton);
}

// Goes through the whole list without regard to what was registered before, so registerPlugin and
// unregisterPlugin have to cope with being repeated for the same plugin.
void PluginManager::accept()
{
    for (PluginDescription& d : _pluginList) {
        if (d.load) {
            canzo->registerPlugin(d);
        } else {
            canzo->unregisterPlugin(d);
        }
    }
    writePluginList();
    // a table that could not be saved stays marked, to be saved on exit
    if (Shortcut::dirty && Shortcut::save()) {
        Shortcut::dirty = false;
    }
    // Undoes the connections of init(), which sets them up again the next time. The base call
    // comes last, as it hides the dialog and reports the result.
    disconnect(pluginListWidget, &QListWidget::itemChanged, this, &PluginManager::pluginLoadToggled);
    disconnect(pluginListWidget, &QListWidget::currentItemChanged, this, &PluginManager::pluginListWidgetItemChanged);
    QDialog::accept();
}

}  // namespace Cv
