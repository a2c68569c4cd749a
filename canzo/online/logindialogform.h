#ifndef CV_LOGINDIALOGFORM_H
#define CV_LOGINDIALOGFORM_H

class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace Cv {

// The login dialog's controls: the logo, user name and password, and the
// links to the account pages.
class LoginDialogForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QLabel* label_2 = nullptr;
    QLabel* label_username = nullptr;
    QLineEdit* usernameEdit = nullptr;
    QLabel* label_password = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QLabel* forgotPasswordLabel = nullptr;
    QLabel* createAccountLabel = nullptr;
};

}  // namespace Cv

#endif
