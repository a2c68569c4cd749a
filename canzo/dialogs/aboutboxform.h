#ifndef CV_ABOUTBOXFORM_H
#define CV_ABOUTBOXFORM_H

class QDialog;
class QDialogButtonBox;
class QLabel;
class QToolButton;

namespace Cv {

// The widgets of the About dialog, one below the other: logo, version,
// revision with its copy button, notice, and OK.
class AboutBoxForm
{
public:
    void setupUi(QDialog* dialog);

    QLabel* cantoLogo = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* revisionLabel = nullptr;
    QToolButton* copyRevisionButton = nullptr;
    QLabel* noticeLabel = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
