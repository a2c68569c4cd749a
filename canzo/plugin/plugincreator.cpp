/*
 * A window for writing, running and saving QML plugins. The editor's text is loaded, changed and
 * saved under a small state machine, setState(), which decides which actions are enabled and
 * whether unsaved work must be asked about. runClicked() builds a plugin from the current text on
 * the application's plugin engine, opens a view or dock if its type wants one, and runs it. Until
 * closePlugin() ends the run, the application's messages go to the log pane. The plugin's root
 * object outlives the run and is deleted at the next run or with the window.
 */
#include "plugincreator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QQmlComponent>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QSaveFile>
#include <QSettings>
#include <QSplitter>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QToolBar>

#include "appglobals.h"
#include "cantovia.h"
#include "icons.h"
#include "plugin/qmlplugin.h"
#include "plugin/qmlpluginengine.h"
#include "prefs/preferences.h"
#include "qmledit.h"
#include "libcanzo/model/score.h"
#include "plugincreatorbaseform.h"
#include "file/savefilecommit.h"
#include "windows/windowgeometry.h"

namespace Cv {

// The text newPlugin() puts in the editor. Its Qt.quit() makes the engine emit quit, which
// runClicked() connects to closePlugin(), so the sample ends its own run.
const char* const PluginCreator::pluginTemplate = "import QtQuick 2.0\n"
                                                  "import Cantovia 3.0\n"
                                                  "\n"
                                                  "Cantovia {\n"
                                                  "      menuPath: \"Plugins.pluginName\"\n"
                                                  "      description: \"Description goes here\"\n"
                                                  "      version: \"1.0\"\n"
                                                  "      onRun: {\n"
                                                  "            console.log(\"hello world\")\n"
                                                  "            Qt.quit()\n"
                                                  "            }\n"
                                                  "      }\n";

namespace {

// The creator whose run logs the application's messages, and the handler
// that was there before the run.
QPointer<PluginCreator> pluginLogTarget;
QtMessageHandler pluginLogPrevious = nullptr;
// Tells whether pluginLogHandler is in place, so that a further install does not save the handler
// itself as the one to restore.
bool pluginLogInstalled = false;

// While installed, this takes the place of the previous handler and does not forward to it:
// messages appear in the creator's log only.
void pluginLogHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Writing to the log widget can itself produce a message; one that arrives meanwhile is
    // dropped instead of recursing.
    static bool inside = false;
    PluginCreator* creator = pluginLogTarget;
    if (!creator || inside) {
        return;
    }
    QString text;
    switch (type) {
    case QtDebugMsg:
        text = QString("Debug: %1\n").arg(message);
        break;
    case QtWarningMsg:
        text = QString("Warning: %1\n").arg(message);
        break;
    case QtCriticalMsg:
        text = QString("Critical: %1\n").arg(message);
        break;
    case QtFatalMsg:
        text = QString("Fatal: %1\n").arg(message);
        break;
    default:
        text = QString("Info: %1\n").arg(message);
        break;
    }
    // widgets are touched on their own thread only
    if (QThread::currentThread() != creator->thread()) {
        // The text is copied into a call queued for the creator's thread, and this thread does not
        // wait. The pointer is tested again on delivery because the creator may be gone by then.
        QPointer<PluginCreator> target(creator);
        QMetaObject::invokeMethod(
            creator, [target, text]() {
                if (target) {
                    target->msg(text);
                }
            },
            Qt::QueuedConnection);
        return;
    }
    inside = true;
    creator->msg(text);
    inside = false;
}

// An icon missing from the table leaves the action as it is.
void setCreatorActionIcon(QAction* a, Icons icon)
{
    if (const QIcon* i = icons[int(icon)]) {
        a->setIcon(*i);
    }
}

}  // namespace

PluginCreator::PluginCreator(QWidget* parent) : QMainWindow(parent), ui(new PluginCreatorBaseForm)
{
    // Also the name of the settings group, so changing it loses the saved layout.
    setObjectName("PluginCreator");
    // The preferred size is scaled and cut to whole pixels: 25 at a scaling of 1.5 gives 37.
    setIconSize(QSize(int(preferences.getInt("ui/theme/iconWidth") * guiScaling),
                      int(preferences.getInt("ui/theme/iconHeight") * guiScaling)));
    ui->setupUi(this);

    setCreatorActionIcon(ui->actionNew, Icons::documentNew);
    setCreatorActionIcon(ui->actionOpen, Icons::documentOpen);
    setCreatorActionIcon(ui->actionReload, Icons::viewRefresh);
    setCreatorActionIcon(ui->actionSave, Icons::documentSave);
    setCreatorActionIcon(ui->actionSaveAs, Icons::documentSaveAs);
    setCreatorActionIcon(ui->actionManual, Icons::helpContents);
    setCreatorActionIcon(ui->actionUndo, Icons::editUndo);
    setCreatorActionIcon(ui->actionRedo, Icons::editRedo);
    ui->actionNew->setShortcut(QKeySequence::New);
    ui->actionOpen->setShortcut(QKeySequence::Open);
    ui->actionSave->setShortcut(QKeySequence::Save);
    ui->actionQuit->setShortcut(QKeySequence::Close);
    ui->actionManual->setShortcut(QKeySequence::HelpContents);
    ui->actionUndo->setShortcut(QKeySequence::Undo);
    ui->actionRedo->setShortcut(QKeySequence::Redo);

    fileTools = addToolBar(tr("File Operations"));
    // restoreState() finds toolbars by object name, so both toolbars must exist and be named
    // before readSettings() runs.
    fileTools->setObjectName("FileOperations");
    for (QAction* a : { ui->actionNew, ui->actionOpen, ui->actionReload, ui->actionSave, ui->actionManual }) {
        fileTools->addAction(a);
    }
    editTools = addToolBar(tr("Edit Operations"));
    editTools->setObjectName("EditOperations");
    // A right-to-left layout mirrors the toolbar; adding redo first keeps undo to its left on the
    // screen.
    if (QApplication::layoutDirection() == Qt::RightToLeft) {
        editTools->addAction(ui->actionRedo);
        editTools->addAction(ui->actionUndo);
    } else {
        editTools->addAction(ui->actionUndo);
        editTools->addAction(ui->actionRedo);
    }

    ui->actionUndo->setEnabled(false);
    ui->actionRedo->setEnabled(false);
    ui->log->setReadOnly(true);
    // Beyond 1000 lines the oldest ones are dropped, so a plugin that logs without end does not
    // grow the log without end.
    ui->log->setMaximumBlockCount(1000);

    readSettings();
    setState(PCState::EMPTY);

    connect(ui->run, &QPushButton::clicked, this, &PluginCreator::runClicked);
    connect(ui->stop, &QPushButton::clicked, this, &PluginCreator::stopClicked);
    connect(ui->actionOpen, &QAction::triggered, this, &PluginCreator::loadPlugin);
    connect(ui->actionReload, &QAction::triggered, this, &PluginCreator::load);
    connect(ui->actionSave, &QAction::triggered, this, &PluginCreator::savePlugin);
    connect(ui->actionSaveAs, &QAction::triggered, this, &PluginCreator::savePluginAs);
    connect(ui->actionNew, &QAction::triggered, this, &PluginCreator::newPlugin);
    connect(ui->actionQuit, &QAction::triggered, this, &QWidget::close);
    connect(ui->actionManual, &QAction::triggered, this, &PluginCreator::showManual);
    connect(ui->actionUndo, &QAction::triggered, ui->textEdit, &QPlainTextEdit::undo);
    connect(ui->actionRedo, &QAction::triggered, ui->textEdit, &QPlainTextEdit::redo);
    // Undo and redo start disabled and from here on follow what the editor's document reports.
    connect(ui->textEdit, &QPlainTextEdit::undoAvailable, ui->actionUndo, &QAction::setEnabled);
    connect(ui->textEdit, &QPlainTextEdit::redoAvailable, ui->actionRedo, &QAction::setEnabled);
    connect(ui->textEdit, &QPlainTextEdit::textChanged, this, &PluginCreator::textChanged);
}

// The windows of the last run go before the engine they were made on.
PluginCreator::~PluginCreator()
{
    // From here on the editor can no longer call textChanged() on a window that is being taken
    // down.
    disconnect(ui->textEdit, nullptr, this, nullptr);
    removeLogHandler();
    // Deleting the dock or the view emits destroyed, which still calls closePlugin(). That uses
    // the buttons, so ui has to be deleted last.
    delete _dock.data();
    delete _view.data();
    delete _item;
    delete ui;
}

// Moves to state s and adjusts the actions for that step. Asking for the current state does
// nothing, not even to the title, which is why callers that change the path set the title
// themselves.
void PluginCreator::setState(PCState s)
{
    if (_state == s) {
        return;
    }
    switch (_state) {
    case PCState::INIT:
        if (s == PCState::EMPTY) {
            setTitle(QString());
            for (QAction* a : { ui->actionSave, ui->actionSaveAs }) {
                a->setEnabled(false);
            }
            for (QWidget* w : std::initializer_list<QWidget*> { ui->run, ui->stop, ui->textEdit }) {
                w->setEnabled(false);
            }
        }
        break;
    case PCState::EMPTY:
        // Text put into an empty editor fires textChanged() before the caller asks for CLEAN.
        // Returning here, without storing the state, keeps that from counting as an edit.
        if (s == PCState::DIRTY) {
            return;
        }
        if (s == PCState::CLEAN) {
            setTitle(_path);
            // the first text set is no change to save
            ui->actionSave->setEnabled(false);
            ui->actionSaveAs->setEnabled(true);
            ui->run->setEnabled(true);
            ui->textEdit->setEnabled(true);
        }
        break;
    case PCState::CLEAN:
        if (s == PCState::DIRTY) {
            ui->actionSave->setEnabled(true);
            ui->actionSaveAs->setEnabled(true);
        }
        break;
    case PCState::DIRTY:
        // Leaving DIRTY means the text was saved or replaced, so there is nothing to save.
        ui->actionSave->setEnabled(false);
        break;
    }
    _state = s;
}

void PluginCreator::setTitle(const QString& name)
{
    QString t = tr("Plugin Creator");
    if (!name.isEmpty()) {
        t += " - " + name;
    }
    setWindowTitle(t);
}

void PluginCreator::textChanged()
{
    ui->actionSave->setEnabled(ui->textEdit->document()->isModified());
    setState(PCState::DIRTY);
}

// Appends text as given, so the caller supplies the line break. Working on a cursor moved to the
// end keeps a selection made by the user from being overwritten, and setting it back scrolls the
// log to the new text.
void PluginCreator::msg(const QString& text)
{
    QTextCursor c = ui->log->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(text);
    ui->log->setTextCursor(c);
}

void PluginCreator::qmlWarnings(const QList<QQmlError>& errors)
{
    for (const QQmlError& e : errors) {
        msg(QString("%1:%2: %3\n").arg(e.line()).arg(e.column()).arg(e.description()));
    }
}

void PluginCreator::installLogHandler()
{
    // If the handler is already in place for another creator, only the target changes and the
    // saved previous handler stays.
    pluginLogTarget = this;
    if (!pluginLogInstalled) {
        pluginLogPrevious = qInstallMessageHandler(pluginLogHandler);
        pluginLogInstalled = true;
    }
}

void PluginCreator::removeLogHandler()
{
    // A creator removes the handler only for its own run or when the target no longer exists, so
    // closing one window does not cut off another's log. A second call finds the flag cleared and
    // does nothing.
    if (pluginLogInstalled && (pluginLogTarget == this || !pluginLogTarget)) {
        qInstallMessageHandler(pluginLogPrevious);
        pluginLogInstalled = false;
        pluginLogPrevious = nullptr;
        pluginLogTarget = nullptr;
    }
}

void PluginCreator::runClicked()
{
    ui->log->clear();
    msg(tr("Running…\n"));
    if (!canzo) {
        return;
    }
    QmlPluginEngine* engine = canzo->getPluginEngine();
    // once for all runs: several connections would log each warning and
    // end a run once per earlier run
    connect(engine, &QQmlEngine::warnings, this, &PluginCreator::qmlWarnings, Qt::UniqueConnection);
    connect(engine, &QQmlEngine::quit, this, &PluginCreator::closePlugin, Qt::UniqueConnection);

    // the last run has ended: its windows are closed, its root goes now
    delete _dock.data();
    delete _view.data();
    delete _item;
    _item = nullptr;

    QQmlComponent component(engine);
    // The editor's text is run, with any unsaved changes. A saved plugin passes its file as the
    // base for relative imports; a new one has no file yet and passes an empty URL.
    component.setData(ui->textEdit->toPlainText().toUtf8(), _created ? QUrl() : QUrl::fromLocalFile(_path));
    QObject* obj = component.isError() ? nullptr : component.create();
    if (!obj) {
        msg(tr("Creating component failed\n"));
        for (const QQmlError& e : component.errors()) {
            msg("   " + tr("line %1: %2\n").arg(e.line()).arg(e.description()));
        }
        ui->stop->setEnabled(false);
        return;
    }
    QmlPlugin* p = qobject_cast<QmlPlugin*>(obj);
    if (!p) {
        msg(tr("Component is not a Cantovia plugin") + "\n");
        // create() hands the object to its caller, so a root of the wrong type has to be deleted
        // here.
        delete obj;
        return;
    }
    _item = p;
    installLogHandler();
    ui->stop->setEnabled(true);
    ui->run->setEnabled(false);

    msg(tr("Plugin Details:") + "\n");
    msg("  " + tr("Menu Path:") + " " + p->menuPath() + "\n");
    msg("  " + tr("Version:") + " " + p->version() + "\n");
    msg("  " + tr("Description:") + " " + p->description() + "\n");
    Score* score = canzo->currentScore();
    if (p->requiresScore()) {
        msg("  " + tr("Requires Score\n"));
        if (!score) {
            QMessageBox::information(nullptr, "Cantovia",
                                     tr("No score open.\nThis plugin requires an open score to run.\n"),
                                     QMessageBox::Ok);
            // The early return must undo the setup: the pointer is cleared so the next run does
            // not delete the root twice, and closePlugin() resets the buttons and the log handler.
            delete _item;
            _item = nullptr;
            closePlugin();
            return;
        }
    }

    // The plugin gets its directory without the trailing slash: /home/me/a.qml gives /home/me. A
    // path without a slash, such as the name of a new plugin, gives an empty string.
    const int slash = _path.lastIndexOf('/');
    p->setFilePath(slash < 0 ? QString() : _path.left(slash));

    const QString pluginType = p->pluginType();
    const bool isDock = pluginType == "dock";
    // Any other type runs without a window from here.
    if (isDock || pluginType == "dialog") {
        QQuickView* view = new QQuickView(engine, nullptr);
        _view = view;
        const QString menuPath = p->menuPath();
        // The title is the last part of the menu path: "Plugins.pluginName" gives "pluginName".
        // Without a dot, lastIndexOf() gives -1 and the whole path is used.
        view->setTitle(menuPath.mid(menuPath.lastIndexOf('.') + 1));
        view->setColor(QApplication::palette().color(QPalette::Window));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->setWidth(int(p->width()));
        view->setHeight(int(p->height()));
        // This sets the visual parent only. The view does not own the root, which therefore still
        // has to be deleted through _item.
        p->setParentItem(view->contentItem());
        if (isDock) {
            QDockWidget* dock = new QDockWidget(view->title(), nullptr);
            // Closing the dock deletes it, and the destroyed signal connected below then ends the
            // run.
            dock->setAttribute(Qt::WA_DeleteOnClose);
            _dock = dock;
            // The container takes ownership of the view, so the view goes when the dock goes.
            QWidget* container = QWidget::createWindowContainer(view);
            container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            container->setAttribute(Qt::WA_DeleteOnClose);
            dock->setWidget(container);
            const Qt::DockWidgetArea dockArea = p->dockWidgetArea();
            addDockWidget(dockArea, dock);
            connect(dock, &QObject::destroyed, this, &PluginCreator::closePlugin);
            dock->show();
        }
        view->show();
        connect(view, &QObject::destroyed, this, &PluginCreator::closePlugin);
    }

    // Made anew for each run, as the receiver is the new root; the connection ends when that root
    // is deleted.
    connect(engine, &QmlPluginEngine::endCmd, p, &QmlPlugin::endCmd);
    // A dock plugin runs outside a command on the score. This condition must stay the same as the
    // one after runPlugin(), so that startCmd() and endCmd() remain paired.
    if (score && !isDock) {
        score->startCmd();
    }
    p->runPlugin();
    if (score && !isDock) {
        score->endCmd();
    }
    canzo->endCmd();

    if (!isDock && _view) {
        _view->raise();
    } else {
        raise();
    }
}

// Ends a run from the Stop button, the engine's quit or the destruction of a window. It can be
// called several times for one run, since closing the dock leads back here, so each step must bear
// repeating. The root is not deleted here, because quit may come from its own script while that is
// still running.
void PluginCreator::closePlugin()
{
    ui->stop->setEnabled(false);
    ui->run->setEnabled(true);
    if (_view) {
        _view->close();
    }
    if (auto dock = qobject_cast<QDockWidget*>(_dock.data())) {
        dock->close();
    }
    removeLogHandler();
    raise();
}

void PluginCreator::stopClicked()
{
    closePlugin();
}

// Answers true when the caller may go on and replace or close the text. Discard leaves the state
// DIRTY, since the caller is about to drop the text anyway.
bool PluginCreator::askAboutChanges()
{
    if (_state != PCState::DIRTY) {
        return true;
    }
    const QMessageBox::StandardButton b
        = QMessageBox::warning(this, "Cantovia", tr("Plugin \"%1\" has changes.\nSave before closing?").arg(_path),
                               QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (b == QMessageBox::Cancel) {
        return false;
    }
    if (b == QMessageBox::Save) {
        // unsaved work is not dropped: a cancelled name or a failed write stops
        return doSavePlugin(_created);
    }
    return true;
}

void PluginCreator::newPlugin()
{
    if (!askAboutChanges()) {
        return;
    }
    _path = tr("Untitled");
    // Makes the first save ask for a file name, as the path set above is only a label.
    _created = true;
    ui->textEdit->setPlainText(pluginTemplate);
    // Comes after the text is set: replacing text in a CLEAN editor first turns it DIRTY, and this
    // step takes that back.
    setState(PCState::CLEAN);
    setTitle(_path);
    setToolTip(_path);
    raise();
}

void PluginCreator::loadPlugin()
{
    if (!askAboutChanges() || !canzo) {
        return;
    }
    const QString chosen = canzo->getPluginFilename(true);
    // a cancelled dialog keeps the plugin being edited
    if (chosen.isEmpty()) {
        return;
    }
    _path = chosen;
    load();
}

void PluginCreator::load()
{
    if (_path.isEmpty()) {
        return;
    }
    QFile f(_path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray data = f.readAll();
        // The text is cut at the first zero byte; when there is none, indexOf() gives -1 and all
        // of it is used.
        const int zero = data.indexOf('\0');
        ui->textEdit->setPlainText(QString::fromUtf8(zero < 0 ? data : data.left(zero)));
        ui->run->setEnabled(true);
        f.close();
    } else {
        _path.clear();
    }
    _created = false;
    setState(PCState::CLEAN);
    // Only the last suffix is removed, so my.tool.qml is shown as my.tool.
    setTitle(QFileInfo(_path).completeBaseName());
    setToolTip(_path);
    raise();
}

void PluginCreator::savePlugin()
{
    doSavePlugin(_created);
}

void PluginCreator::savePluginAs()
{
    doSavePlugin(true);
}

// Writes the text to the current path, or to a chosen one if ask is set, and answers true only
// once the file is in place. The path, the state and the title change only after that, so a failed
// save under a new name leaves the plugin tied to its old file.
bool PluginCreator::doSavePlugin(bool ask)
{
    QString target = _path;
    if (ask) {
        target = canzo ? canzo->getPluginFilename(false) : QString();
        if (target.isEmpty()) {
            return false;
        }
    }
    msg(tr("Saving to:") + target + "\n");
    QWidget* boxParent = canzo ? static_cast<QWidget*>(canzo) : this;
    // The comparison is case-sensitive, so a name ending in .QML is refused as well.
    if (QFileInfo(target).suffix() != "qml") {
        QMessageBox::critical(boxParent, tr("Save Plugin"), tr("Cannot determine file type"), QMessageBox::Ok);
        return false;
    }
    // written beside the old file and renamed over it only when complete
    QSaveFile file(target);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        const QByteArray data = ui->textEdit->toPlainText().toUtf8();
        // write() may take fewer bytes than given; a short count is treated as a failure, and the
        // file is not committed.
        ok = file.write(data) == data.size() && commitSaveFile(file);
    }
    if (!ok) {
        // Read before cancelWriting(), which puts its own error text in place of the real cause.
        const QString reason = file.errorString();
        file.cancelWriting();
        QMessageBox::critical(boxParent, tr("Save Plugin"),
                              tr("Cannot write plugin file %1:\n%2").arg(target, reason), QMessageBox::Ok);
        raise();
        return false;
    }
    _path = target;
    ui->textEdit->document()->setModified(false);
    _created = false;
    setState(PCState::CLEAN);
    setTitle(QFileInfo(_path).completeBaseName());
    setToolTip(_path);
    raise();
    return true;
}

void PluginCreator::closeEvent(QCloseEvent* event)
{
    if (!askAboutChanges()) {
        // Ignoring the event keeps the window open after Cancel or a failed save, and closed is
        // not emitted.
        event->ignore();
        return;
    }
    emit closed(false);
    QMainWindow::closeEvent(event);
}

void PluginCreator::showManual()
{
    QDesktopServices::openUrl(QUrl("https://cantovia.org/plugin-api/index.html"));
}

// The group and the keys must match those in readSettings(). The window geometry is stored
// separately, outside this group.
void PluginCreator::writeSettings()
{
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue("windowState", saveState());
    settings.setValue("splitter", ui->splitter->saveState());
    settings.endGroup();
    WindowGeometry::save(this);
}

void PluginCreator::readSettings()
{
    if (!useFactorySettings) {
        QSettings settings;
        settings.beginGroup(objectName());
        // On a first start the values are missing and the byte arrays empty; the restore calls
        // then fail and leave the default layout.
        ui->splitter->restoreState(settings.value("splitter").toByteArray());
        restoreState(settings.value("windowState").toByteArray());
        settings.endGroup();
    }
    WindowGeometry::restore(this);
}

}  // namespace Cv
