#ifndef CV_ABOUTBOXDIALOG_H
#define CV_ABOUTBOXDIALOG_H

#include <QDialog>

#include "aboutboxform.h"

namespace Cv {

// The About dialog of the Help menu: logo, version with build number,
// revision, and a notice with links; the button copies a one-line build
// description for problem reports.
class AboutBoxDialog : public QDialog, public AboutBoxForm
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
