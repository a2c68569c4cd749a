#ifndef CV_PLUGINMANAGER_H
#define CV_PLUGINMANAGER_H

#include <QDialog>
#include <QList>

#include "plugin/plugindescription.h"

namespace Cv {

// The plugin manager window. So far the window only.
class PluginManager : public QDialog
{
    Q_OBJECT

public:
    explicit PluginManager(QWidget* parent = nullptr) : QDialog(parent) { setObjectName("plugin-manager"); }

    // Reads the plugin list into the window again.
    void init() {}

    // The known plugin files, enabled or not.
    QList<PluginDescription>& pluginList() { return _pluginList; }

private:
    QList<PluginDescription> _pluginList;
};

}  // namespace Cv

#endif
