#ifndef CV_PLUGINMANAGER_H
#define CV_PLUGINMANAGER_H

#include <QDialog>

namespace Cv {

// The plugin manager window. So far the window only.
class PluginManager : public QDialog
{
    Q_OBJECT

public:
    explicit PluginManager(QWidget* parent = nullptr) : QDialog(parent) { setObjectName("plugin-manager"); }

    // Reads the plugin list into the window again.
    void init() {}
};

}  // namespace Cv

#endif
