#include "aboutboxform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace Cv {

void AboutBoxForm::setupUi(QDialog* dialog)
{
    auto* layout = new QVBoxLayout(dialog);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    cantoLogo = new QLabel(dialog);
    cantoLogo->setObjectName(QStringLiteral("cantoLogo"));
    cantoLogo->setMargin(0);
    cantoLogo->setAlignment(Qt::AlignCenter);
    layout->addWidget(cantoLogo);
    versionLabel = new QLabel(dialog);
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    versionLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(versionLabel);
    auto* revisionRow = new QHBoxLayout();
    revisionRow->addStretch();
    revisionLabel = new QLabel(dialog);
    revisionLabel->setObjectName(QStringLiteral("revisionLabel"));
    revisionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    revisionRow->addWidget(revisionLabel);
    copyRevisionButton = new QToolButton(dialog);
    copyRevisionButton->setObjectName(QStringLiteral("copyRevisionButton"));
    copyRevisionButton->setToolTip(QCoreApplication::translate("AboutBox", "Copy revision number"));
    revisionRow->addWidget(copyRevisionButton);
    revisionRow->addStretch();
    layout->addLayout(revisionRow);
    noticeLabel = new QLabel(dialog);
    noticeLabel->setObjectName(QStringLiteral("noticeLabel"));
    noticeLabel->setTextFormat(Qt::RichText);
    noticeLabel->setWordWrap(true);
    noticeLabel->setOpenExternalLinks(true);
    noticeLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(noticeLabel);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setCenterButtons(true);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    layout->addWidget(buttonBox);
}

}  // namespace Cv
