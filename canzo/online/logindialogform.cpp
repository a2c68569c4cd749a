/*
 * Builds the widgets and layouts of the login dialog and sets their translated texts. The form
 * owns no logic: the dialog class inherits the widget pointers, connects the button box and fills
 * the two link labels after setupUi. Rows and columns are nested layouts that end up in one
 * vertical layout on the dialog.
 */
#include "logindialogform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

// The column has no parent yet; the caller must add it to another layout, which then takes
// ownership.
static QVBoxLayout* namedColumn(const char* name, int spacing)
{
    auto* column = new QVBoxLayout;
    column->setObjectName(QString::fromLatin1(name));
    column->setSpacing(spacing);
    return column;
}

void LoginDialogForm::setupUi(QDialog* dialog)
{
    // A name given by the caller is kept; the default applies only to a dialog without one.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("LoginDialog"));
    }
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->resize(615, 501);
    // Passing the dialog installs this as its top layout; the layouts below are made without a
    // parent and join through addLayout.
    auto* layout = new QVBoxLayout(dialog);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);

    auto* logoRow = new QHBoxLayout;
    logoRow->setObjectName(QStringLiteral("horizontalLayout"));
    label_2 = namedWidget<QLabel>(dialog, "label_2");
    label_2->setPixmap(QPixmap(QStringLiteral(":/data/canzo.png")));
    label_2->setAlignment(Qt::AlignCenter);
    logoRow->addWidget(label_2);
    layout->addLayout(logoRow);

    auto* formRow = new QHBoxLayout;
    formRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    formRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QVBoxLayout* fields = namedColumn("verticalLayout_2", 16);
    // Starts from the dialog's own font, so family and size follow it and only the weight is
    // fixed; 50 is Qt 5's normal weight.
    QFont normal = dialog->font();
    normal.setBold(false);
    normal.setWeight(50);

    QVBoxLayout* userColumn = namedColumn("verticalLayout_3", 8);
    label_username = namedWidget<QLabel>(dialog, "label_username");
    label_username->setFont(normal);
    userColumn->addWidget(label_username);
    usernameEdit = namedWidget<QLineEdit>(dialog, "usernameEdit");
    userColumn->addWidget(usernameEdit);
    fields->addLayout(userColumn);

    QVBoxLayout* passwordColumn = namedColumn("verticalLayout_4", 8);
    label_password = namedWidget<QLabel>(dialog, "label_password");
    label_password->setFont(normal);
    passwordColumn->addWidget(label_password);
    passwordEdit = namedWidget<QLineEdit>(dialog, "passwordEdit");
    passwordEdit->setEchoMode(QLineEdit::Password);
    // The echo mode hides the text on screen only. These hints also ask input methods not to store
    // it, suggest words from it or capitalise its first letter.
    passwordEdit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase
                                      | Qt::ImhNoPredictiveText);
    passwordColumn->addWidget(passwordEdit);
    // Placed in the password column, so the buttons are centred below the fields and not across
    // the whole dialog.
    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttonBox->setCenterButtons(true);
    passwordColumn->addWidget(buttonBox);
    fields->addLayout(passwordColumn);

    formRow->addLayout(fields);
    formRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Items 0 and 2 are the spacers, item 1 holds the fields. With shares 1:2:1 the fields get
    // about half the width: some 300 of 600 pixels.
    formRow->setStretch(0, 1);
    formRow->setStretch(1, 2);
    formRow->setStretch(2, 1);
    layout->addLayout(formRow);

    forgotPasswordLabel = namedWidget<QLabel>(dialog, "forgotPasswordLabel");
    forgotPasswordLabel->setTextFormat(Qt::RichText);
    forgotPasswordLabel->setAlignment(Qt::AlignCenter);
    // Lets the label open a clicked link in the system's browser by itself, so no slot is
    // connected for it.
    forgotPasswordLabel->setOpenExternalLinks(true);
    layout->addWidget(forgotPasswordLabel);
    createAccountLabel = namedWidget<QLabel>(dialog, "createAccountLabel");
    createAccountLabel->setFont(normal);
    createAccountLabel->setAlignment(Qt::AlignCenter);
    createAccountLabel->setOpenExternalLinks(true);
    layout->addWidget(createAccountLabel);

    // Must come last, as it uses the labels and fields created above.
    retranslateUi(dialog);
}

// Can be called again after a language change. The texts of the two link labels aren't set here,
// so whoever set them has to renew them. The context "LoginDialog" is part of the lookup key:
// changing it would lose the existing translations.
void LoginDialogForm::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("LoginDialog", "Log in to Cantovia"));
    label_username->setText(QCoreApplication::translate("LoginDialog", "Username or email:"));
    usernameEdit->setPlaceholderText(QCoreApplication::translate("LoginDialog", "Username or email"));
    label_password->setText(QCoreApplication::translate("LoginDialog", "Password:"));
    passwordEdit->setPlaceholderText(QCoreApplication::translate("LoginDialog", "Password"));
}

}  // namespace Cv
