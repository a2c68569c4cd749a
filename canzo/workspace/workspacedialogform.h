#ifndef CV_WORKSPACEDIALOGFORM_H
#define CV_WORKSPACEDIALOGFORM_H

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace Cv {

// The controls of the workspace dialog: the name, then the components a
// workspace stores in its own file.
class WorkspaceDialogForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QWidget* layoutWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameLineEdit = nullptr;
    QLabel* componentsLabel = nullptr;
    QGridLayout* gridLayout = nullptr;
    QCheckBox* toolbarsCheck = nullptr;
    QCheckBox* menubarCheck = nullptr;
    QCheckBox* prefsCheck = nullptr;
    QCheckBox* componentsCheck = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
