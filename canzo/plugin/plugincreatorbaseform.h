#ifndef CV_PLUGINCREATORBASEFORM_H
#define CV_PLUGINCREATORBASEFORM_H

class QAction;
class QGridLayout;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QVBoxLayout;
class QWidget;

namespace Cv {

class QmlEdit;

// The controls of the plugin creator: Run and Stop at the bottom left, the
// source above the log on the right, the File, Edit and Help menus.
class PluginCreatorBaseForm
{
public:
    void setupUi(QMainWindow* w);
    void retranslateUi(QMainWindow* w);

    QAction* actionNew = nullptr;
    QAction* actionOpen = nullptr;
    QAction* actionSave = nullptr;
    QAction* actionSaveAs = nullptr;
    QAction* actionQuit = nullptr;
    QAction* actionReload = nullptr;
    QAction* actionUndo = nullptr;
    QAction* actionRedo = nullptr;
    QAction* actionManual = nullptr;
    QWidget* centralwidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QPushButton* run = nullptr;
    QPushButton* stop = nullptr;
    QSplitter* splitter = nullptr;
    QmlEdit* textEdit = nullptr;
    QPlainTextEdit* log = nullptr;
    QMenuBar* menubar = nullptr;
    QMenu* menuFile = nullptr;
    QMenu* menuEdit = nullptr;
    QMenu* menuHelp = nullptr;
    QStatusBar* statusbar = nullptr;
};

}  // namespace Cv

#endif
