/*
 * Loads, applies and saves a workspace: palettes, tool bars, menu bar, window state and local
 * preferences, written as a zip archive with the settings in workspace.xml. Reading applies
 * elements straight to the main window and takes tool bars, menu bar and window state from the
 * global settings when the file lacks them. The three _save flags remember which of these the file
 * had and steer later writing. Menus are stored as ids, resolved through two process-wide tables.
 * setDirty starts a timer that ends in ensureWorkspaceSaved, which turns a read-only workspace
 * into an edited user copy.
 */
#include "workspace.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPair>
#include <QPointer>
#include <QSaveFile>
#include <QVariant>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "file/cvzipwriter.h"
#include "file/imagestore.h"
#include "file/imagestoreitem.h"
#include "model/masterscore.h"
#include "palette/palettetree.h"
#include "palette/paletteworkspace.h"
#include "prefs/preferences.h"
#include "workspacesmanager.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"
#include "file/savefilecommit.h"

namespace Cv {

// Menus are deleted with their window; a deleted one matches nothing.
static QList<QPair<QPointer<QAction>, QString>>& workspaceActionIds()
{
    static QList<QPair<QPointer<QAction>, QString>> ids;
    return ids;
}

static QList<QPair<QPointer<QMenu>, QString>>& workspaceMenuIds()
{
    static QList<QPair<QPointer<QMenu>, QString>> ids;
    return ids;
}

Workspace::Workspace(QObject* parent)
    : QObject(parent)
{
    _saveTimer.setSingleShot(true);
    // A zero interval fires once control is back in the event loop. Several setDirty calls in one
    // slot restart the same timer and so lead to a single save.
    _saveTimer.setInterval(0);
    connect(&_saveTimer, &QTimer::timeout, this, &Workspace::ensureWorkspaceSaved);
}

QString Workspace::id() const
{
    // The translatable name does not depend on the language, while _name may be its translation.
    // This is the value stored as the chosen workspace in ensureWorkspaceSaved.
    return _translatableName.isEmpty() ? _name : _translatableName;
}

void Workspace::addActionAndString(QAction* action, const QString& id)
{
    // Duplicates are not looked for; searches start at the front, so the oldest live pair answers.
    workspaceActionIds().append({ action, id });
}

void Workspace::addMenuAndString(QMenu* menu, const QString& id)
{
    workspaceMenuIds().append({ menu, id });
}

QAction* Workspace::findActionFromString(const QString& id)
{
    for (const auto& p : qAsConst(workspaceActionIds())) {
        if (p.first && p.second == id) {
            return p.first;
        }
    }
    return nullptr;
}

QMenu* Workspace::findMenuFromString(const QString& id)
{
    for (const auto& p : qAsConst(workspaceMenuIds())) {
        if (p.first && p.second == id) {
            return p.first;
        }
    }
    return nullptr;
}

QString Workspace::findStringFromAction(const QAction* action)
{
    for (const auto& p : qAsConst(workspaceActionIds())) {
        // Without the first test, a null argument would match the nulled pointer of a deleted
        // action.
        if (p.first && p.first == action) {
            return p.second;
        }
    }
    return QString();
}

QString Workspace::findStringFromMenu(const QMenu* menu)
{
    for (const auto& p : qAsConst(workspaceMenuIds())) {
        if (p.first && p.first == menu) {
            return p.second;
        }
    }
    return QString();
}

// Separators are skipped and a submenu is walked instead of recorded.
static void addRemainingActions(const QList<QAction*>& actions)
{
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            continue;
        }
        if (a->menu()) {
            // Calls back into this function with the submenu's actions, so menus nested to any
            // depth are covered.
            Workspace::addRemainingFromMenu(a->menu());
            continue;
        }
        const QString id = a->data().toString();
        if (!id.isEmpty()) {
            Workspace::addActionAndString(a, id);
        }
    }
}

void Workspace::addRemainingFromMenuBar(QMenuBar* menuBar)
{
    addRemainingActions(menuBar->actions());
}

void Workspace::addRemainingFromMenu(QMenu* menu)
{
    addRemainingActions(menu->actions());
}

// menus

static void writeMenuActions(XmlWriter& xml, const QList<QAction*>& actions)
{
    // A separator is written as an action element with empty text, which readMenu turns back into
    // a separator. A menu or action without an id is left out, as reading could not find it again;
    // a menu left out takes its contents with it.
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            xml.tag("action", QString());
        } else if (a->menu()) {
            const QString id = Workspace::findStringFromMenu(a->menu());
            if (!id.isEmpty()) {
                xml.stag(QString("Menu name=\"%1\"").arg(id));
                Workspace::writeMenu(xml, a->menu());
                xml.etag();
            }
        } else {
            const QString id = Workspace::findStringFromAction(a);
            if (!id.isEmpty()) {
                xml.tag("action", id);
            }
        }
    }
}

void Workspace::writeMenuBar(XmlWriter& xml, QMenuBar* mb)
{
    // Null stands for the main window's own menu bar.
    if (!mb) {
        mb = canzo->menuBar();
    }
    xml.stag("MenuBar");
    writeMenuActions(xml, mb->actions());
    xml.etag();
}

void Workspace::writeMenu(XmlWriter& xml, QMenu* menu)
{
    writeMenuActions(xml, menu->actions());
}

void Workspace::readMenu(XmlReader& e, QMenu* menu)
{
    // A name attribute marks a submenu and its absence an action; the tag itself is not looked at.
    while (e.readNextStartElement()) {
        if (e.hasAttribute("name")) {
            const QString id = e.attribute("name");
            // The id also serves as the title, because the file holds no other text for the menu.
            QMenu* sub = menu->addMenu(id);
            addMenuAndString(sub, id);
            readMenu(e, sub);
            continue;
        }
        // Reads past the end tag, so the loop goes on with the next sibling. Empty text means a
        // separator, and an id without a live action is dropped.
        const QString id = e.readElementText();
        if (id.isEmpty()) {
            menu->addSeparator();
        } else if (QAction* a = findActionFromString(id)) {
            menu->addAction(a);
        }
    }
}

void Workspace::readMenuBarElement(XmlReader& e)
{
    QMenuBar* mb = canzo->menuBar();
    for (QObject* child : mb->children()) {
        if (auto menu = qobject_cast<QMenu*>(child)) {
            menu->setParent(nullptr);
            menu->deleteLater();
        }
    }
    mb->clear();
    // The old ids go with the old menus, so lookups find the menus built below. The action table
    // must stay, since the entries of the file are resolved through it.
    workspaceMenuIds().clear();
    // readMenu uses no state of the object it is called on, so a temporary one will do.
    Workspace reader;
    while (e.readNextStartElement()) {
        if (e.hasAttribute("name")) {
            const QString id = e.attribute("name");
            QMenu* menu = mb->addMenu(id);
            addMenuAndString(menu, id);
            reader.readMenu(e, menu);
            continue;
        }
        const QString id = e.readElementText();
        if (id.isEmpty()) {
            mb->addSeparator();
        } else if (QAction* a = findActionFromString(id)) {
            mb->addAction(a);
        }
    }
    canzo->updateMenus();
}

// tool bars and window state

int Workspace::readToolBar(XmlReader& e)
{
    // The name selects the master list, the window's list, the function that rebuilds the bar and
    // the index returned. For an unknown name the pointers stay null, the children are still read
    // so that the parser ends behind the element, and the result is -1.
    const QString name = e.attribute("name");
    const std::list<const char*>* all = nullptr;
    std::list<const char*>* current = nullptr;
    void (Cantovia::*populate)() = nullptr;
    int which = -1;
    if (name == "noteInput") {
        all = &Cantovia::_allNoteInputMenuEntries;
        current = &canzo->noteInputMenuEntries();
        populate = &Cantovia::populateNoteInputMenu;
        which = 0;
    } else if (name == "fileOperation") {
        all = &Cantovia::_allFileOperationEntries;
        current = &canzo->fileOperationEntries();
        populate = &Cantovia::populateFileOperations;
        which = 1;
    } else if (name == "playbackControl") {
        all = &Cantovia::_allPlaybackControlEntries;
        current = &canzo->playbackControlEntries();
        populate = &Cantovia::populatePlaybackControls;
        which = 2;
    }
    std::list<const char*> result;
    while (e.readNextStartElement()) {
        if (e.name() != "action") {
            e.skipCurrentElement();
            continue;
        }
        const QString action = e.readElementText();
        if (!all) {
            continue;
        }
        // The lists hold bare pointers, so the text read is swapped for the master list's own
        // string, which outlives this call. If the file has a, x, b and the master list lacks x,
        // the result is a, b.
        for (const char* entry : *all) {
            if (action == QLatin1String(entry)) {
                result.push_back(entry);
                break;
            }
        }
    }
    if (current) {
        *current = result;
        (canzo->*populate)();
    }
    return which;
}

void Workspace::restoreWindowState(const QString& base64)
{
    // The version 0 must equal the one given to saveState in windowStateText, or Qt refuses the
    // state.
    canzo->restoreState(QByteArray::fromBase64(base64.toLatin1()), 0);
}

// reading

void Workspace::read()
{
    // Cleared first, because parsing just sets these flags and would otherwise leave those of an
    // earlier read.
    _saveComponents = false;
    _saveToolbars = false;
    _saveMenuBar = false;
    preferences.setLocalPreferencesEnabled(false);
    if (!_path.isEmpty() && QFileInfo::exists(_path)) {
        _readOnly = WorkspacesManager::isReadOnlyPath(_path);
        // Defaults go in before the file is parsed, so a preference the file does not mention has
        // its default and not the previous workspace's value.
        preferences.setLocalPreferenceMap(preferences.getDefaultLocalPreferences());
        bool found = false;
        WorkspacesManager::readWorkspaceFile(_path, [this, &found](XmlReader& e) {
            // Stays false if the callback is not called, which is how a file that gave no content
            // is noticed below.
            found = true;
            read(e);
        });
        if (!found) {
            qWarning("Workspace file %s could not be read; the window keeps its arrangement", qPrintable(_path));
        }
        return;
    }
    // Without a path, or when the file is gone, the window gets the default palettes and the
    // global arrangement.
    canzo->setDefaultPalette();
    readGlobalMenuBar();
    readGlobalToolBar();
    readGlobalGUIState();
    preferences.setLocalPreferenceMap(preferences.getDefaultLocalPreferences());
}

// The value of one "Preference" element by the type of its key's default.
static void readLocalPreference(XmlReader& e)
{
    const QString key = e.attribute("name");
    QVariant value;
    // The file does not state types, so the default's type decides: for a key with an integer
    // default, the text 12 becomes the number 12. A key without a default has an invalid type and
    // ends in the default branch.
    switch (int(preferences.defaultValue(key).type())) {
    case QMetaType::Bool:
        value = e.readBool();
        break;
    case QMetaType::Int:
        value = e.readElementText().toInt();
        break;
    case QMetaType::Double:
        value = e.readElementText().toDouble();
        break;
    case QMetaType::QString:
        value = e.readElementText();
        break;
    case QMetaType::QColor:
        value = e.readColor();
        break;
    default:
        // The element must still be consumed, or the caller's loop would go on inside it.
        e.skipCurrentElement();
        return;
    }
    preferences.setLocalPreference(key, value);
}

void Workspace::read(XmlReader& e)
{
    // Notes which of the three tool bars the file contained, by the index from readToolBar.
    bool marks[3] = { false, false, false };
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "name") {
            // The text is read to move on and then discarded; the workspace keeps the name it has.
            e.readElementText();
        } else if (tag == "source") {
            _sourceWorkspaceName = e.readElementText();
        } else if (tag == "PaletteBox") {
            canzo->getPaletteWorkspace()->read(e);
        } else if (tag == "Toolbar") {
            // One Toolbar element is enough for the workspace to own all three bars.
            _saveToolbars = true;
            const int which = readToolBar(e);
            if (which >= 0) {
                marks[which] = true;
            }
        } else if (tag == "Preferences") {
            // The mere presence of this element, even an empty one, switches local preferences on.
            preferences.setLocalPreferencesEnabled(true);
            while (e.readNextStartElement()) {
                readLocalPreference(e);
            }
        } else if (tag == "MenuBar") {
            _saveMenuBar = true;
            readMenuBarElement(e);
        } else if (tag == "State") {
            _saveComponents = true;
            restoreWindowState(e.readElementText());
        } else {
            e.unknown();
        }
    }
    if (_saveToolbars) {
        // A bar missing from the file gets its full master list, not the global one. With just
        // fileOperation present, marks is false, true, false, so note input and playback controls
        // are filled completely.
        if (!marks[0]) {
            canzo->noteInputMenuEntries() = Cantovia::_allNoteInputMenuEntries;
            canzo->populateNoteInputMenu();
        }
        if (!marks[1]) {
            canzo->fileOperationEntries() = Cantovia::_allFileOperationEntries;
            canzo->populateFileOperations();
        }
        if (!marks[2]) {
            canzo->playbackControlEntries() = Cantovia::_allPlaybackControlEntries;
            canzo->populatePlaybackControls();
        }
    } else {
        readGlobalToolBar();
    }
    // Parts the file did not contain come from the global settings, and their flags stay false.
    if (!_saveMenuBar) {
        readGlobalMenuBar();
    }
    if (!_saveComponents) {
        readGlobalGUIState();
    }
    // Comes after the loop, because the source element must have been read before the source
    // workspace can be chosen.
    if (Workspace* source = sourceWorkspace()) {
        canzo->getPaletteWorkspace()->setDefaultPaletteTree(source->getPaletteTree());
    }
}

// writing

static void writeToolBar(XmlWriter& xml, const char* name, const std::list<const char*>& entries)
{
    xml.stag(QString("Toolbar name=\"%1\"").arg(name));
    for (const char* entry : entries) {
        xml.tag("action", QString::fromLatin1(entry));
    }
    xml.etag();
}

static void writeToolBars(XmlWriter& xml)
{
    // readToolBar compares against these three names, so a change here must be made there too.
    writeToolBar(xml, "noteInput", canzo->noteInputMenuEntries());
    writeToolBar(xml, "fileOperation", canzo->fileOperationEntries());
    writeToolBar(xml, "playbackControl", canzo->playbackControlEntries());
}

static QString windowStateText()
{
    return QString::fromLatin1(canzo->saveState(0).toBase64());
}

void Workspace::reportWriteFailure(const QString& path)
{
    // Without a user interface nobody could close a message box, so the failure goes to the log.
    if (Canzo::noGui) {
        qWarning("Writing Workspace File %s failed", qPrintable(path));
        return;
    }
    QMessageBox::critical(canzo, QCoreApplication::translate("Workspace", "Writing Workspace File"),
                          QCoreApplication::translate("Workspace", "Writing Workspace File\n%1\nfailed").arg(path),
                          QMessageBox::Ok);
}

bool Workspace::write()
{
    if (!canzo) {
        return false;
    }
    // A workspace not yet stored gets its path from its name at the first write.
    if (_path.isEmpty()) {
        _path = WorkspacesManager::makeUserWorkspacePath(_name);
    }
    // composed in memory, then replacing the old file only when all of it
    // reached the disk
    QBuffer archive;
    archive.open(QIODevice::ReadWrite);
    CvZipWriter zip(&archive);
    zip.setCreationPermissions(QFile::Permissions(0x7777));
    if (zip.status() != CvZipWriter::NoError) {
        reportWriteFailure(_path);
        return false;
    }

    QStringList pictures;
    // Runs parallel to pictures: entry i of one belongs to entry i of the other, as the loop that
    // adds the images relies on. Just the images used by the current score are packed.
    std::vector<const ImageStoreItem*> used;
    if (gscore) {
        for (const ImageStoreItem* item : imageStore) {
            if (item->isUsed(gscore)) {
                used.push_back(item);
                pictures.append("Pictures/" + item->hashName());
            }
        }
    }

    QBuffer cbuf;
    cbuf.open(QIODevice::ReadWrite);
    {
        // The block ends the writer's life, after flush has pushed out its text, before cbuf is
        // read.
        XmlWriter xml(gscore, &cbuf);
        xml.header();
        xml.stag("container");
        xml.stag("rootfiles");
        // Must name the same entry under which the settings are added to the archive further down.
        xml.stag(QString("rootfile full-path=\"%1\"").arg(XmlWriter::xmlString("workspace.xml")));
        xml.etag();
        for (const QString& p : qAsConst(pictures)) {
            xml.tag("file", p);
        }
        xml.etag();
        xml.etag();
        xml.flush();
    }
    zip.addFile("META-INF/container.xml", cbuf.data());
    for (size_t i = 0; i < used.size(); ++i) {
        zip.addFile(pictures.at(int(i)), used[i]->buffer());
    }

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        XmlWriter xml(gscore, &buffer);
        xml.setClipboardMode(true);
        xml.header();
        xml.stag("cantoVia version=\"3.02\"");
        xml.stag("Workspace");
        if (!_sourceWorkspaceName.isEmpty()) {
            xml.tag("source", _sourceWorkspaceName);
        }
        canzo->getPaletteWorkspace()->write(xml);
        // Tool bars the workspace does not own are stored globally, so that the user's changes to
        // them are kept for the workspaces that share them.
        if (_saveToolbars) {
            writeToolBars(xml);
        } else {
            writeGlobalToolBar();
        }
        if (preferences.localPreferencesEnabled()) {
            xml.stag("Preferences");
            const QMap<QString, QVariant> map = preferences.localPreferenceMap();
            for (auto i = map.cbegin(); i != map.cend(); ++i) {
                // Entries without a value are left out; on reading, the defaults set beforehand
                // take their place.
                if (i.value().isValid()) {
                    xml.tag(QString("Preference name=\"%1\"").arg(i.key()), i.value());
                }
            }
            xml.etag();
        }
        if (_saveMenuBar) {
            writeMenuBar(xml, canzo->menuBar());
        }
        if (_saveComponents) {
            xml.tag("State", windowStateText());
        } else {
            writeGlobalGUIState();
        }
        xml.etag();
        xml.etag();
        xml.flush();
    }
    zip.addFile("workspace.xml", buffer.data());
    if (zip.status() != CvZipWriter::NoError) {
        reportWriteFailure(_path);
        return false;
    }
    zip.close();
    // unbuffered, so that a failed write is seen before the commit
    QSaveFile file(_path);
    // Status is asked again because finishing the archive can fail too. The tests run left to
    // right, so the commit is reached after all bytes were accepted: if 4000 of 4096 are written,
    // it is skipped, QSaveFile drops its temporary file and the old workspace file remains.
    if (zip.status() != CvZipWriter::NoError || !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        || file.write(archive.data()) != archive.data().size() || !commitSaveFile(file)) {
        reportWriteFailure(_path);
        return false;
    }
    return true;
}

void Workspace::save()
{
    // The global parts are stored even for a read-only workspace, whose own file is left alone.
    if (!_saveComponents) {
        writeGlobalGUIState();
    }
    if (!_saveToolbars) {
        writeGlobalToolBar();
    }
    if (!_readOnly) {
        write();
    }
}

std::unique_ptr<PaletteTree> Workspace::getPaletteTree() const
{
    // A fresh tree owned by the caller, so another workspace's palettes can be read without
    // touching the window. If the file yields nothing, the tree stays as constructed.
    auto tree = std::make_unique<PaletteTree>();
    WorkspacesManager::readWorkspaceFile(_path, [&tree](XmlReader& e) {
        while (e.readNextStartElement()) {
            if (e.name() == "PaletteBox") {
                tree->read(e);
            } else {
                e.skipCurrentElement();
            }
        }
    });
    return tree;
}

Workspace* Workspace::sourceWorkspace() const
{
    // Without a recorded source the first built-in workspace is meant; that list must not be
    // empty.
    const QString wanted =
        _sourceWorkspaceName.isEmpty() ? WorkspacesManager::defaultWorkspaces.front() : _sourceWorkspaceName;
    if (_translatableName == wanted || _name == wanted) {
        return const_cast<Workspace*>(this);
    }
    const QList<Workspace*>& list = WorkspacesManager::workspaces();
    // All display names are tried before the translatable ones, so a workspace shown under the
    // wanted name wins over one that has it as its untranslated name.
    for (Workspace* w : list) {
        if (w->name() == wanted) {
            return w;
        }
    }
    for (Workspace* w : list) {
        if (w->translatableName() == wanted) {
            return w;
        }
    }
    // With no match the first workspace stands in; callers must expect null when there are none.
    return list.isEmpty() ? nullptr : list.first();
}

// dirty tracking

void Workspace::setDirty(bool val)
{
    _dirty = val;
    // Started for false as well, but ensureWorkspaceSaved then returns at once.
    _saveTimer.start();
}

void Workspace::ensureWorkspaceSaved()
{
    if (!_dirty) {
        return;
    }
    if (!_readOnly) {
        write();
        return;
    }
    const auto& builtIn = WorkspacesManager::defaultWorkspaces;
    const auto& edited = WorkspacesManager::defaultEditedWorkspaces;
    QString newTranslatable;
    // The two lists are matched by position, and the shorter one sets the limit. With built-in A,
    // B and edited A2, B2, a workspace whose translatable name is B takes B2.
    for (size_t i = 0; i < std::min(builtIn.size(), edited.size()); ++i) {
        if (_translatableName == builtIn[i]) {
            newTranslatable = edited[i];
            break;
        }
    }
    const QString oldName = _name;
    _translatableName = newTranslatable;
    if (!newTranslatable.isEmpty()) {
        _name = QCoreApplication::translate("Cv::Workspace", newTranslatable.toUtf8().constData());
    } else {
        // A workspace that is not built in has no prepared name: "Jazz" becomes "Jazz edited" in
        // English. Its translatable name is now empty, so id returns this text.
        _name = QCoreApplication::translate("Cv::Workspace", "%1 edited").arg(oldName);
    }
    // The untranslated name is preferred, so the path does not vary with the language.
    _path = WorkspacesManager::makeUserWorkspacePath(newTranslatable.isEmpty() ? _name : newTranslatable);
    write();
    // The path has changed, so the read-only state is worked out anew; the file is written before
    // the list of workspaces is refreshed.
    _readOnly = WorkspacesManager::isReadOnlyPath(_path);
    WorkspacesManager::refreshWorkspaces();
    preferences.setPreference("application/workspace", id());
    if (canzo) {
        emit canzo->workspacesChanged();
    }
}

void Workspace::reset()
{
    _saveComponents = false;
    _saveToolbars = false;
    _saveMenuBar = false;
    preferences.setLocalPreferencesEnabled(false);
    preferences.setLocalPreferenceMap(preferences.getDefaultLocalPreferences());
    if (Workspace* source = sourceWorkspace()) {
        // The source's file is parsed by this object, so its contents and flags are taken over
        // here and the source itself is not changed.
        WorkspacesManager::readWorkspaceFile(source->path(), [this](XmlReader& e) { read(e); });
    }
    save();
}

void Workspace::rename(const QString& newName)
{
    const QString newPath = WorkspacesManager::makeUserWorkspacePath(newName);
    if (QFile::exists(_path)) {
        QFile::rename(_path, newPath);
    }
    // Name and path are set before save, which writes to the new path unless the workspace is
    // read-only. A workspace without a file thus gets its first one there.
    _name = newName;
    _path = newPath;
    save();
}

}  // namespace Cv
