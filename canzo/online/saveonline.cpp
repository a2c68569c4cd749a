// The main window's entries to the online account: File > Save Online...,
// the form login and the upload of score files by the command line.

#include <memory>

#include <QFile>
#include <QMessageBox>
#include <QLabel>
#include <QTemporaryDir>

#include "cantovia.h"
#include "converter/batch.h"
#include "core/canzo.h"
#include "logindialog.h"
#include "loginmanager.h"
#include "model/masterscore.h"
#include "uploadscoredialog.h"

namespace Cv {

// Checks the score and prepares the dialog but does not show it: the last step only starts the
// login through the manager.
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
    // Made on first use and then kept, so the title is set again on each call. setLoginManager
    // deletes it.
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

// Takes ownership of the manager and deletes the one held before, so the same manager must not be
// passed again. Null is allowed: the methods here then return early, saveOnline with false.
void Cantovia::setLoginManager(LoginManager* loginManager)
{
    // the dialogs are made for the manager they were given
    delete _uploadScoreDialog;
    _uploadScoreDialog = nullptr;
    delete _loginDialog;
    _loginDialog = nullptr;
    delete _loginManager;
    _loginManager = loginManager;
    if (_loginManager) {
        _loginManager->setParent(this);
    }
}

// Needs a logged-in user before anything else. After that a file that fails is skipped and the
// rest are still tried, so false means that at least one did not go up, not that none did. An
// empty list gives true.
bool Cantovia::saveOnline(const QStringList& inFilePaths)
{
    if (!_loginManager || !_loginManager->syncGetUser()) {
        return false;
    }
    QTemporaryDir tempDir;
    if (!tempDir.isValid()) {
        qCritical("%s", qUtf8Printable(tr("Error: %1").arg(tempDir.errorString())));
        return false;
    }
    const QString uploadFile = tempDir.path() + "/score.cvcz";
    bool rv = true;
    for (const QString& name : inFilePaths) {
        std::unique_ptr<MasterScore> score(readScore(name));
        if (!score) {
            rv = false;
            continue;
        }
        int nid = 0;
        int owner = 0;
        // The score's source tag must name the online score to replace; without it no upload is
        // tried.
        if (!readScoreSource(score->metaTag("source"), &nid, &owner)) {
            qCritical("%s", qUtf8Printable(tr("Error: '%1' tag missing or malformed in %2").arg("source", name)));
            rv = false;
            continue;
        }
        // An owner of 0 skips this test; with owner 42 and uid 7 the file is refused.
        if (owner != 0 && owner != _loginManager->uid()) {
            qCritical("%s", qUtf8Printable(tr("Error: You are not the owner of the online score for %1").arg(name)));
            rv = false;
            continue;
        }
        if (!_loginManager->syncGetScoreInfo(nid)) {
            rv = false;
            continue;
        }
        // the copy of the score before must never go up in place of this one
        QFile::remove(uploadFile);
        // Every score is saved under the same temporary name, so the loop holds one copy at a
        // time.
        if (!saveAs(score.get(), true, uploadFile, "cvcz")) {
            rv = false;
            continue;
        }
        // The title sent is the one the login manager holds, not the one in the file.
        if (!_loginManager->syncUpload(uploadFile, nid, _loginManager->scoreTitle())) {
            rv = false;
            continue;
        }
        qInfo("%s", qUtf8Printable(tr("Uploaded score") + " " + name));
    }
    return rv;
}

}  // namespace Cv
