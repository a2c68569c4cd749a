#ifndef CV_PLUGINCREATOR_H
#define CV_PLUGINCREATOR_H

#include <QMainWindow>

namespace Cv {

// The plugin editor window. So far the window, which reports its closing.
class PluginCreator : public QMainWindow
{
    Q_OBJECT

public:
    explicit PluginCreator(QWidget* parent = nullptr) : QMainWindow(parent) { setObjectName("plugin-creator"); }

signals:
    void closed(bool);

protected:
    void closeEvent(QCloseEvent* event) override
    {
        emit closed(false);
        QMainWindow::closeEvent(event);
    }
};

}  // namespace Cv

#endif
