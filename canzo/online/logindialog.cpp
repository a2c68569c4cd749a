/*
 * Shows the login form and passes what was typed to the login manager, whose signals bring the
 * answer back. Pressing Ok leaves the dialog open: success hides it, while an error is shown on
 * top so that the user can try again with the fields still filled. The manager also serves logins
 * started elsewhere, so a hidden dialog ignores its answers.
 */
#include "logindialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>

#include "loginmanager.h"
#include "onlineendpoints.h"
#include "windows/windowgeometry.h"

namespace Cv {

// A rich-text link to a page of the service's web host.
static QString webLink(const QString& path, const QString& text)
{
    QUrl url = OnlineEndpoints::webServer();
    url.setPath(path);
    return QString("<a href=\"%1\">%2</a>").arg(url.toString().toHtmlEscaped(), text.toHtmlEscaped());
}

LoginDialog::LoginDialog(LoginManager* loginManager) : QDialog(nullptr), _loginManager(loginManager)
{
    setObjectName("LoginDialog");
    setupUi(this);
    setStyleSheet("QLineEdit { padding: 8px 8px;}");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(buttonBox, &QDialogButtonBox::clicked, this, &LoginDialog::buttonBoxClicked);
    createAccountLabel->setText(webLink("/user/register", tr("Create an account")));
    forgotPasswordLabel->setText(webLink("/user/password", tr("Forgot password?")));
    connect(_loginManager, &LoginManager::loginSuccess, this, &LoginDialog::onLoginSuccess);
    connect(_loginManager, &LoginManager::loginError, this, &LoginDialog::onLoginError);
    WindowGeometry::restore(this);
}

void LoginDialog::buttonBoxClicked(QAbstractButton* button)
{
    // Any button but Ok counts as cancelling.
    if (buttonBox->standardButton(button) != QDialogButtonBox::Ok) {
        hide();
        return;
    }
    // Trimming serves this test only: blanks alone are refused, but login() sends both texts
    // exactly as typed, as a password may begin or end with a space.
    if (usernameEdit->text().trimmed().isEmpty() || passwordEdit->text().trimmed().isEmpty()) {
        QMessageBox::critical(this, tr("Login error"), tr("Please fill in your username and password"),
                              QMessageBox::Ok);
        return;
    }
    login();
}

void LoginDialog::login()
{
    _loginManager->login(usernameEdit->text(), passwordEdit->text());
}

void LoginDialog::onLoginSuccess()
{
    if (!isVisible()) {
        // a login of another window
        return;
    }
    // Emitted before hide(), so receivers run while the dialog is still visible and its fields are
    // filled.
    emit loginSuccessful();
    hide();
}

void LoginDialog::onLoginError(const QString& error)
{
    if (!isVisible()) {
        return;
    }
    QMessageBox::critical(this, tr("Login error"), error, QMessageBox::Ok);
}

void LoginDialog::hideEvent(QHideEvent* event)
{
    // the password lives no longer than the dialog is shown
    passwordEdit->clear();
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
