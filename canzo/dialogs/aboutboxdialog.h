#ifndef CV_ABOUTBOXDIALOG_H
#define CV_ABOUTBOXDIALOG_H

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QToolButton;

namespace Cv {

// The widgets of the About dialog, one below the other: logo, version,
// revision with its copy button, notice, and OK.
class Ui_AboutBox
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

// The About dialog of the Help menu: logo, version with build number,
// revision, and a notice with links; the button copies a one-line build
// description for problem reports.
class AboutBoxDialog : public QDialog, public Ui_AboutBox
{
    Q_OBJECT

public:
    AboutBoxDialog();

    // The line copyRevisionToClipboard puts on the clipboard.
    static QString buildDescription();
    // "<version>.<build number>".
    static QString versionWithBuild();

public slots:
    void copyRevisionToClipboard();
};

}  // namespace Cv

#endif
