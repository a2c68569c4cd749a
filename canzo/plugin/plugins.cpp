// The main window's plugins: registration, menu entries and runs.

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTranslator>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "qml/cvquickview.h"
#include "plugin/plugindescription.h"
#include "plugin/qmlplugin.h"
#include "plugin/qmlpluginengine.h"
#include "pluginmanager.h"
#include "prefs/preferences.h"
#include "libcanzo/model/score.h"

namespace Cv {

namespace {

// The levels of a menu path: "." separates them, a backslash takes the next
// character literally; a last empty level is dropped.
QStringList splitMenuPath(const QString& menuPath)
{
    // For example, "Plugins.My\.Tool.Run" gives "Plugins", "My.Tool" and "Run". An empty level in
    // the middle is kept, so "a..b" gives three levels, and a lone backslash at the end is
    // ignored.
    QStringList levels;
    QString level;
    for (int i = 0; i < menuPath.size(); ++i) {
        const QChar c = menuPath[i];
        if (c == '\\') {
            if (i + 1 < menuPath.size()) {
                level += menuPath[++i];
            }
        } else if (c == '.') {
            levels.append(level);
            level.clear();
        } else {
            level += c;
        }
    }
    if (!level.isEmpty()) {
        levels.append(level);
    }
    return levels;
}

// Looks at direct children only, so a menu of the same name deeper down is not found. Either the
// object name or the title may match: menus made by addMenu below get just a title, and a title
// may be translated while the object name is not.
QMenu* pluginChildMenu(QWidget* parent, const QString& level)
{
    for (QObject* o : parent->children()) {
        QMenu* m = qobject_cast<QMenu*>(o);
        if (m && (m->objectName() == level || m->title() == level)) {
            return m;
        }
    }
    return nullptr;
}

// Drops the directory and the last suffix: "/a/my.tool.qml" gives "my.tool". Plugins are compared
// by this name, so files of the same name in two directories count as one plugin.
QString pluginBaseName(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

// The root object of the file, made on the plugin engine; null when it fails.
QObject* createRootObject(QmlPluginEngine* engine, const QString& path)
{
    // The component may go at the end of this function, but the created object lives on and
    // belongs to the caller, who has to delete it or give it a parent.
    QQmlComponent component(engine, QUrl::fromLocalFile(path));
    return component.create();
}

}  // namespace

// Creates the plugin object just long enough to read from it. The description is written only if
// the root object is a QmlPlugin; on failure it stays as it was.
bool collectPluginMetaInformation(PluginDescription* d)
{
    QObject* obj = createRootObject(canzo->getPluginEngine(), d->path);
    if (!obj) {
        return false;
    }
    QmlPlugin* p = qobject_cast<QmlPlugin*>(obj);
    if (p) {
        d->version = p->version();
        d->description = p->description();
    }
    delete obj;
    return p != nullptr;
}

// The engine is made on first use. deletePluginEngine resets the pointer, so the next call here
// makes a new one.
QmlPluginEngine* Cantovia::getPluginEngine()
{
    if (!_pluginEngine) {
        _pluginEngine = new QmlPluginEngine(this);
    }
    return _pluginEngine;
}

// The views go before the engine they were made on.
void Cantovia::deletePluginEngine()
{
    // Each view is held through a QPointer, which turns null when the view has already been
    // destroyed, and deleting null does nothing.
    for (const QPointer<QWindow>& v : qAsConst(_pluginViews)) {
        delete v.data();
    }
    _pluginViews.clear();
    delete _pluginEngine;
    _pluginEngine = nullptr;
}

// Takes a description through all steps of registration: checks, translation, menu entry and
// connection. It returns silently if the suffix is not exactly "qml", the base name is already
// registered, the file can't be opened or its root object is no plugin.
void Cantovia::registerPlugin(PluginDescription& d)
{
    const QFileInfo fi(d.path);
    if (fi.suffix() != "qml") {
        return;
    }
    for (const QString& p : qAsConst(_registeredPlugins)) {
        if (pluginBaseName(p) == fi.completeBaseName()) {
            return;
        }
    }
    QFile f(d.path);
    if (!f.open(QIODevice::ReadOnly)) {
        return;
    }
    f.close();
    // This object serves only to check the type and read the menu path, and is deleted at the end.
    // Each run creates its own object in pluginTriggered.
    QObject* obj = createRootObject(getPluginEngine(), d.path);
    if (!obj) {
        return;
    }
    // a file that changed into something else since it was listed
    QmlPlugin* p = qobject_cast<QmlPlugin*>(obj);
    if (!p) {
        delete obj;
        return;
    }
    QTranslator* translator = new QTranslator(qApp);
    // Only the first two letters of the locale code count: "pt_BR" looks for
    // translations/locale_pt.qm beside the plugin file.
    const QString qm = fi.absolutePath() + "/translations/locale_" + getLocaleISOCode().left(2) + ".qm";
    if (translator->load(qm)) {
        qApp->installTranslator(translator);
    } else {
        delete translator;
    }
    // Has to be stored before createMenuEntry, which reads the path from the description;
    // removeMenuEntry later needs the same value to find the entry again.
    d.menuPath = p->menuPath();
    _registeredPlugins.append(d.path);
    createMenuEntry(d);
    QAction* a = d.shortcut.action();
    // the window keeps the action of a description that goes
    a->setParent(this);
    _pluginMenuActions.append(a);
    // The lambda keeps its own copy of the path, because d is a reference and its description may
    // be gone when the action is triggered.
    const QString path = d.path;
    connect(a, &QAction::triggered, this, [this, path]() { pluginTriggered(path); });
    delete obj;
}

// The description must still carry the menu path and action it was registered with. The action is
// taken out of the menu and disconnected from the window, but not deleted.
void Cantovia::unregisterPlugin(PluginDescription& d)
{
    if (QFileInfo(d.path).suffix() != "qml" || pluginIdxFromPath(d.path) < 0) {
        return;
    }
    _registeredPlugins.removeAll(d.path);
    removeMenuEntry(d);
    QAction* a = d.shortcut.action();
    _pluginMenuActions.removeAll(a);
    disconnect(a, nullptr, this, nullptr);
}

// Walks down the menu path, reusing menus that exist and making those that don't. With
// "Plugins.Tools.Run" the first level is a menu in the bar, the second a submenu and the last the
// text of the action. An empty path has no levels and adds nothing.
void Cantovia::createMenuEntry(PluginDescription& d)
{
    const QStringList levels = splitMenuPath(d.menuPath);
    const int n = levels.size();
    QMenuBar* bar = menuBar();
    QWidget* cur = bar;
    for (int i = 0; i < n; ++i) {
        const QString& level = levels[i];
        if (QMenu* m = pluginChildMenu(cur, level)) {
            cur = m;
            continue;
        }
        if (i == 0) {
            QMenu* m = new QMenu(level, bar);
            m->setObjectName(level);
            // A new top menu goes in front of the bar's last entry, which therefore stays last. In
            // an empty bar the null position appends it.
            const QList<QAction*> top = bar->actions();
            bar->insertMenu(top.isEmpty() ? nullptr : top.last(), m);
            cur = m;
        } else if (i == n - 1) {
            // The cast holds because the first level has either found or made a menu, so cur is no
            // longer the menu bar here.
            QMenu* menu = static_cast<QMenu*>(cur);
            QAction* a = d.shortcut.action();
            // A last level such as "Save:Export" puts an action "Export" in front of the one whose
            // text is "Save". If there is no such action, before stays null and insertAction
            // appends.
            const QStringList parts = level.split(':');
            if (parts.size() == 2) {
                QAction* before = nullptr;
                for (QAction* x : menu->actions()) {
                    if (x->text() == parts[0]) {
                        before = x;
                        break;
                    }
                }
                a->setText(parts[1]);
                menu->insertAction(before, a);
            } else {
                a->setText(level);
                menu->addAction(a);
            }
        } else {
            cur = static_cast<QMenu*>(cur)->addMenu(level);
        }
    }
}

void Cantovia::removeMenuEntry(PluginDescription& d)
{
    const QStringList levels = splitMenuPath(d.menuPath);
    QWidget* cur = menuBar();
    QList<QMenu*> entered;
    // The last level names the action and not a menu, so the walk stops before it.
    for (int i = 0; i < levels.size() - 1; ++i) {
        if (QMenu* m = pluginChildMenu(cur, levels[i])) {
            cur = m;
            entered.append(m);
        }
    }
    cur->removeAction(d.shortcut.action());
    // Goes from the innermost menu outwards: deleting an emptied submenu also takes its entry out
    // of the parent, which may then be empty and go as well.
    for (int i = entered.size() - 1; i >= 0; --i) {
        if (entered[i]->actions().isEmpty()) {
            delete entered[i];
        }
    }
}

void Cantovia::loadPlugins()
{
    for (PluginDescription& d : _pluginManager->pluginList()) {
        if (d.load) {
            registerPlugin(d);
        }
    }
}

// Only places the entries; it neither registers nor connects anything, and relies on the menu
// paths that registerPlugin stored.
void Cantovia::addPluginMenuEntries()
{
    if (!_pluginManager) {
        return;
    }
    for (PluginDescription& d : _pluginManager->pluginList()) {
        if (d.load) {
            createMenuEntry(d);
        }
    }
}

// A relative name is looked up in the shared plugin directory first and then in the user's own. On
// failure the reason is left in Canzo::lastError and path is not written. A plugin whose base name
// is already registered also returns true, since registerPlugin reports nothing.
bool Cantovia::loadPlugin(const QString& name, QString* path)
{
    if (!name.endsWith(".qml")) {
        Canzo::lastError = tr("A plugin file ends with .qml");
        return false;
    }
    QString fn = name;
    if (QFileInfo(name).isRelative()) {
        fn = canzoGlobalShare + "plugins/" + name;
        if (!QFileInfo::exists(fn)) {
            fn = preferences.getString("application/paths/myPlugins") + "/" + name;
        }
    }
    if (!QFileInfo::exists(fn)) {
        Canzo::lastError = tr("Plugin file not found");
        return false;
    }
    PluginDescription d;
    d.path = fn;
    if (!collectPluginMetaInformation(&d)) {
        Canzo::lastError = tr("The file is no plugin");
        return false;
    }
    registerPlugin(d);
    if (path) {
        *path = fn;
    }
    return true;
}

int Cantovia::pluginIdxFromPath(const QString& path) const
{
    const QString base = pluginBaseName(path);
    for (int i = 0; i < _registeredPlugins.size(); ++i) {
        if (pluginBaseName(_registeredPlugins[i]) == base) {
            return i;
        }
    }
    return -1;
}

// An index outside the list of registered plugins is ignored.
void Cantovia::pluginTriggered(int index)
{
    if (index >= 0 && index < _registeredPlugins.size()) {
        pluginTriggered(_registeredPlugins[index]);
    }
}

void Cantovia::pluginTriggered(const QString& path)
{
    QmlPluginEngine* engine = getPluginEngine();
    QObject* obj = createRootObject(engine, path);
    if (!obj) {
        return;
    }
    QmlPlugin* p = qobject_cast<QmlPlugin*>(obj);
    if (!p) {
        delete obj;
        return;
    }
    // Checked before a view is made, so a refused plugin leaves no empty window behind.
    if (!cs && p->requiresScore()) {
        QMessageBox::information(
            nullptr, "Cantovia", tr("No score open.\nThis plugin requires an open score to run.\n"), QMessageBox::Ok);
        delete p;
        return;
    }
    const QString pluginType = p->pluginType();
    const bool dock = pluginType == "dock";
    if (dock || pluginType == "dialog") {
        CvQuickView* view = new CvQuickView(engine, nullptr);
        _pluginViews.append(view);
        view->setSource(QUrl::fromLocalFile(path));
        // The view has loaded the file a second time and has its own root object. The first object
        // is dropped and p moved to the visible one, so that the calls below reach what the user
        // sees.
        if (QmlPlugin* vp = qobject_cast<QmlPlugin*>(view->rootObject())) {
            delete p;
            p = vp;
        }
        const QString menuPath = p->menuPath();
        // The title is the last part of the menu path: "Plugins.Tools.Run" gives "Run". Without a
        // dot lastIndexOf returns -1, and mid(0) takes the whole path.
        view->setTitle(menuPath.mid(menuPath.lastIndexOf('.') + 1));
        view->setColor(QApplication::palette().color(QPalette::Window));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        if (dock) {
            QDockWidget* dw = new QDockWidget(view->title(), nullptr);
            dw->setAttribute(Qt::WA_DeleteOnClose);
            const Qt::DockWidgetArea dockArea = p->dockWidgetArea();
            dw->setWidget(QWidget::createWindowContainer(view, dw));
            addDockWidget(dockArea, dw);
            const QSize size = view->initialSize();
            if (dockArea == Qt::LeftDockWidgetArea || dockArea == Qt::RightDockWidgetArea) {
                resizeDocks({ dw }, { size.height() }, Qt::Vertical);
            } else {
                resizeDocks({ dw }, { size.width() }, Qt::Horizontal);
            }
            connect(engine, &QQmlEngine::quit, dw, &QWidget::close);
            dw->show();
        } else {
            connect(engine, &QQmlEngine::quit, view, &QWindow::close);
            view->show();
        }
    } else {
        // kept for its notifications until the engine goes
        p->setParent(engine);
    }
    // Connected before the run, so that notifications sent while the plugin is running reach it
    // too.
    connect(engine, &QmlPluginEngine::endCmd, p, &QmlPlugin::endCmd);
    const int slash = path.lastIndexOf('/');
    p->setFilePath(slash < 0 ? QString() : path.left(slash));
    // With a score open, the whole run of a plugin that is not docked is bracketed as one command.
    // The start and end conditions must stay alike, or a command would be left open.
    if (cs && !dock) {
        cs->startCmd();
    }
    p->runPlugin();
    if (cs && !dock) {
        cs->endCmd(false);
    }
}

}  // namespace Cv
