#ifndef CV_PLUGINCREATOR_H
#define CV_PLUGINCREATOR_H

#include <QDockWidget>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QQuickView>
#include <QString>

class QCloseEvent;
class QQmlError;
class QToolBar;

namespace Cv {

class QmlPlugin;
class PluginCreatorBaseForm;

// The plugin editor window: writes, loads and saves a plugin's source and
// runs it on the plugin engine against the current score, with the
// plugin's messages and errors in a log.
class PluginCreator : public QMainWindow
{
    Q_OBJECT

public:
    enum class PCState : char { INIT, EMPTY, CLEAN, DIRTY };

    explicit PluginCreator(QWidget* parent = nullptr);
    ~PluginCreator() override;

    // Appends the text to the log as it is.
    void msg(const QString& text);
    void writeSettings();
    void readSettings();

    PCState state() const { return _state; }
    const QString& path() const { return _path; }
    bool created() const { return _created; }
    QmlPlugin* item() const { return _item; }
    QQuickView* view() const { return _view; }
    QDockWidget* dock() const { return qobject_cast<QDockWidget*>(_dock.data()); }
    const PluginCreatorBaseForm& form() const { return *ui; }

    // The source of a new plugin.
    static const char* const pluginTemplate;

public slots:
    void runClicked();
    void stopClicked();
    void loadPlugin();
    void load();
    void savePlugin();
    void savePluginAs();
    void newPlugin();
    void textChanged();
    void closePlugin();
    void showManual();
    void qmlWarnings(const QList<QQmlError>& errors);

signals:
    void closed(bool);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setState(PCState s);
    void setTitle(const QString& name);
    // False when saving failed; the text keeps its changes then.
    bool doSavePlugin(bool ask);
    // False when the user cancels or saving the changes fails.
    bool askAboutChanges();
    void installLogHandler();
    void removeLogHandler();

    PluginCreatorBaseForm* ui = nullptr;
    QToolBar* fileTools = nullptr;
    QToolBar* editTools = nullptr;
    PCState _state = PCState::INIT;
    bool _created = false;
    QString _path;
    QmlPlugin* _item = nullptr;
    QPointer<QQuickView> _view;
    // a plain object pointer: read while the dock is being destroyed, it is
    // no dock any more
    QPointer<QObject> _dock;
};

}  // namespace Cv

#endif
