#ifndef CV_LOGINDIALOG_H
#define CV_LOGINDIALOG_H

#include <QDialog>
#include <QString>

#include "logindialogform.h"

class QAbstractButton;
class QHideEvent;

namespace Cv {

class LoginManager;

// The form login: user name or e-mail and password, handed to the login
// manager, with links to the service's account pages. The password is
// never kept: the field is emptied whenever the dialog hides.
class LoginDialog : public QDialog, public LoginDialogForm
{
    Q_OBJECT

public:
    explicit LoginDialog(LoginManager* loginManager);

signals:
    void loginSuccessful();

public slots:
    void buttonBoxClicked(QAbstractButton* button);
    void onLoginSuccess();
    void onLoginError(const QString& error);
    void login();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    LoginManager* _loginManager;
};

}  // namespace Cv

#endif
