#ifndef CV_METAEDITDIALOGFORM_H
#define CV_METAEDITDIALOGFORM_H

class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace Cv {

// The widgets of the score properties dialog: where the score lives and who
// saved it on top, the tag rows in a scroll area, "New" and the buttons below.
class MetaEditDialogForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* labelFilePath = nullptr;
    QLabel* filePath = nullptr;
    QToolButton* revealButton = nullptr;
    QLabel* labelVersion = nullptr;
    QLabel* version = nullptr;
    QLabel* labelRevision = nullptr;
    QLabel* revision = nullptr;
    QLabel* labelLevel = nullptr;
    QLabel* level = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QGridLayout* scrollAreaLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* newButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
