#ifndef CV_SCRIPTRECORDERWIDGETFORM_H
#define CV_SCRIPTRECORDERWIDGETFORM_H

class QDockWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Cv {

// The script recorder dock's content: the scripts folder, the script name
// and the Record and Replay buttons. Its texts are not translated.
class ScriptRecorderWidgetForm
{
public:
    void setupUi(QDockWidget* dock);

    QWidget* dockWidgetContents = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* folderLabel = nullptr;
    QPushButton* changeFolderButton = nullptr;
    QLabel* label_3 = nullptr;
    QLineEdit* scriptNameEdit = nullptr;
    QPushButton* recordButton = nullptr;
    QPushButton* replayButton = nullptr;
};

}  // namespace Cv

#endif
