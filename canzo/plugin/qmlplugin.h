/*
 * Base class for the root object of a plugin file, holding what the plugin tells the host and the
 * two calls the host makes on it. The menu path is read at registration; type, dock area and score
 * requirement are read when the plugin is triggered, before runPlugin.
 */
#ifndef CV_QMLPLUGIN_H
#define CV_QMLPLUGIN_H

#include <QMap>
#include <QQuickItem>
#include <QString>
#include <QVariant>

namespace Cv {

// What the host reads and calls on a plugin's root object.
class QmlPlugin : public QQuickItem
{
    Q_OBJECT

public:
    explicit QmlPlugin(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    QString menuPath() const { return _menuPath; }
    void setMenuPath(const QString& s) { _menuPath = s; }
    QString pluginType() const { return _pluginType; }
    void setPluginType(const QString& s) { _pluginType = s; }
    QString dockArea() const { return _dockArea; }
    // The window side of a dock plugin: "left", "top" or "bottom", else the right.
    Qt::DockWidgetArea dockWidgetArea() const
    {
        // The comparison is case-sensitive, so "Left" ends up on the right.
        if (_dockArea == "left") {
            return Qt::LeftDockWidgetArea;
        }
        if (_dockArea == "top") {
            return Qt::TopDockWidgetArea;
        }
        return _dockArea == "bottom" ? Qt::BottomDockWidgetArea : Qt::RightDockWidgetArea;
    }
    void setDockArea(const QString& s) { _dockArea = s; }
    bool requiresScore() const { return _requiresScore; }
    void setRequiresScore(bool b) { _requiresScore = b; }
    QString version() const { return _version; }
    void setVersion(const QString& s) { _version = s; }
    QString description() const { return _description; }
    void setDescription(const QString& s) { _description = s; }
    QString filePath() const { return _filePath; }
    // Receives the directory of the plugin file, without a final slash, shortly before runPlugin.
    void setFilePath(const QString& s) { _filePath = s; }

public slots:
    virtual void endCmd(const QMap<QString, QVariant>& changes) = 0;

public:
    virtual void runPlugin() = 0;

protected:
    QString _menuPath;
    QString _pluginType;
    QString _dockArea;
    // True unless set otherwise, so a plugin that says nothing is not run without an open score.
    bool _requiresScore = true;
    QString _version;
    QString _description;
    QString _filePath;
};

}  // namespace Cv

#endif
