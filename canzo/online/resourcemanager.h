#ifndef CV_RESOURCEMANAGER_H
#define CV_RESOURCEMANAGER_H

#include <QDialog>

class QTabWidget;

namespace Cv {

// The dialog of downloadable languages and extensions. For now it shows
// its two tabs without lists; nothing is downloaded or installed.
class ResourceManager : public QDialog
{
    Q_OBJECT

public:
    explicit ResourceManager(QWidget* parent = nullptr);

    void selectLanguagesTab();
    QTabWidget* tabs() const { return _tabs; }

private:
    QTabWidget* _tabs = nullptr;
    QWidget* _languages = nullptr;
};

}  // namespace Cv

#endif
