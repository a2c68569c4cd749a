/*
 * Builds the widgets of a modal dialog in code and fills the form's public pointers, through which
 * the controls are reached afterwards. setupUi works top to bottom in one grid column, calls
 * retranslateUi for the texts and last wires the button box to the dialog. The layouts make the
 * dialog the parent of what they hold, so the pointers own nothing and are valid only while the
 * dialog lives.
 */
#include "uploadscoredialogform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

static QFrame* horizontalLine(QDialog* dialog, const char* name)
{
    QFrame* f = namedWidget<QFrame>(dialog, name);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// Call it once per dialog: a second call would overwrite the pointers, and Qt refuses a second
// layout on a widget that already has one.
void UploadScoreDialogForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("UploadScoreDialog"));
    }
    dialog->resize(557, 227);
    dialog->setModal(true);
    auto* grid = new QGridLayout(dialog);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(6);

    auto* userRow = new QHBoxLayout;
    userRow->setObjectName(QStringLiteral("horizontalLayout"));
    userRow->setSpacing(6);
    label_3 = namedWidget<QLabel>(dialog, "label_3");
    userRow->addWidget(label_3);
    userAvatarLabel = namedWidget<QLabel>(dialog, "userAvatarLabel");
    // Equal minimum and maximum pin the label at 24 by 24 pixels, whatever it shows.
    userAvatarLabel->setMinimumSize(24, 24);
    userAvatarLabel->setMaximumSize(24, 24);
    userRow->addWidget(userAvatarLabel);
    lblUsername = namedWidget<QLabel>(dialog, "lblUsername");
    QFont bold = lblUsername->font();
    bold.setBold(true);
    bold.setWeight(75);
    lblUsername->setFont(bold);
    userRow->addWidget(lblUsername);
    // The expanding spacer takes the spare width and so pushes the sign-out button to the right
    // edge.
    userRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnSignout = namedWidget<QPushButton>(dialog, "btnSignout");
    userRow->addWidget(btnSignout);
    grid->addLayout(userRow, 0, 0);

    line = horizontalLine(dialog, "line");
    grid->addWidget(line, 1, 0);

    auto* scoreRow = new QHBoxLayout;
    scoreRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    scoreIconLabel = namedWidget<QLabel>(dialog, "scoreIconLabel");
    scoreIconLabel->setMinimumSize(48, 48);
    scoreIconLabel->setMaximumSize(48, 48);
    scoreRow->addWidget(scoreIconLabel);
    title = namedWidget<QLabel>(dialog, "title");
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Fixed to the icon's 48 pixels, so the title cannot make the row taller.
    title->setMinimumHeight(48);
    title->setMaximumHeight(48);
    scoreRow->addWidget(title);
    grid->addLayout(scoreRow, 2, 0);

    line_2 = horizontalLine(dialog, "line_2");
    grid->addWidget(line_2, 3, 0);

    auto* options = new QVBoxLayout;
    options->setObjectName(QStringLiteral("verticalLayout"));
    options->setSpacing(0);
    uploadAudio = namedWidget<QCheckBox>(dialog, "uploadAudio");
    options->addWidget(uploadAudio);
    auto* updateRow = new QHBoxLayout;
    updateRow->setObjectName(QStringLiteral("horizontalLayout_7"));
    updateExistingCb = namedWidget<QCheckBox>(dialog, "updateExistingCb");
    updateRow->addWidget(updateExistingCb);
    linkToScore = namedWidget<QLabel>(dialog, "linkToScore");
    // A clicked link opens in the desktop's browser, and the label then emits no linkActivated.
    // This needs an anchor in the text; the one set in retranslateUi is plain.
    linkToScore->setOpenExternalLinks(true);
    updateRow->addWidget(linkToScore);
    options->addLayout(updateRow);
    grid->addLayout(options, 4, 0);

    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    // The box starts without buttons, so accepted and rejected come only from buttons added later
    // with a fitting role.
    buttonBox->setStandardButtons(QDialogButtonBox::NoButton);
    buttonBox->setCenterButtons(false);
    grid->addWidget(buttonBox, 7, 0);

    // Needs the widgets above to exist, as it writes through the pointers without a check.
    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

// May run again after a language change, but it also puts the placeholders (USERNAME, Title,
// [Link]) back, so real values have to be set after it.
void UploadScoreDialogForm::retranslateUi(QDialog* dialog)
{
    // The context string and the English text together are the lookup key: changing either loses
    // the translation until the catalogues follow.
    dialog->setWindowTitle(QCoreApplication::translate("UploadScoreDialog", "Score Information"));
    label_3->setText(QCoreApplication::translate("UploadScoreDialog", "You're logged in as"));
    userAvatarLabel->setText(QCoreApplication::translate("UploadScoreDialog", "User"));
    lblUsername->setText(QCoreApplication::translate("UploadScoreDialog", "USERNAME"));
    btnSignout->setText(QCoreApplication::translate("UploadScoreDialog", "Sign out"));
    scoreIconLabel->setText(QCoreApplication::translate("UploadScoreDialog", "Icon"));
    title->setText(QCoreApplication::translate("UploadScoreDialog", "Title"));
    uploadAudio->setToolTip(
        QCoreApplication::translate("UploadScoreDialog", "Upload score audio using current synthesizer settings"));
    uploadAudio->setText(QCoreApplication::translate("UploadScoreDialog", "Upload score audio"));
    updateExistingCb->setText(QCoreApplication::translate("UploadScoreDialog", "Update existing score"));
    linkToScore->setText(QCoreApplication::translate("UploadScoreDialog", "[Link]"));
}

}  // namespace Cv
