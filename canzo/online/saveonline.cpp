// The main window's entries to the online account: File > Save Online...
// and the form login.

#include <QMessageBox>
#include <QLabel>

#include "cantovia.h"
#include "core/canzo.h"
#include "logindialog.h"
#include "loginmanager.h"
#include "model/masterscore.h"
#include "uploadscoredialog.h"

namespace Cv {

void Cantovia::showUploadScoreDialog()
{
    if (unstable()) {
        QMessageBox::warning(this, tr("Save online"),
                             tr("Saving scores online is disabled in this unstable prerelease version of Cantovia."),
                             QMessageBox::Ok);
        return;
    }
    if (!cs || !_loginManager) {
        return;
    }
    if (!cs->sanityCheck(QString())) {
        QMessageBox box(QMessageBox::Warning, tr("Upload Error"),
                        tr("This score cannot be saved online. Please fix the corrupted measures and try again."),
                        QMessageBox::Ok, this);
        box.setObjectName("uploadSanityError");
        box.setDetailedText(Canzo::lastError);
        box.setTextFormat(Qt::RichText);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        return;
    }
    if (!_uploadScoreDialog) {
        _uploadScoreDialog = new UploadScoreDialog(_loginManager);
    }
    _uploadScoreDialog->title->setText(cs->title());
    _loginManager->tryLogin();
}

void Cantovia::showLoginDialog()
{
    if (!_loginManager) {
        return;
    }
    if (!_loginDialog) {
        _loginDialog = new LoginDialog(_loginManager);
    }
    _loginDialog->show();
}

}  // namespace Cv
