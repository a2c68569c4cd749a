#include "aboutboxdialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "cvversion.h"
#include "revisionconfig.h"

namespace Cv {

AboutBoxDialog::AboutBoxDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutBoxDialog");
    setWindowTitle(tr("About Cantovia"));
    auto* layout = new QVBoxLayout(this);
    auto* version = new QLabel(tr("Version: %1").arg(CANTOVIA_VERSION), this);
    version->setObjectName("versionLabel");
    auto* revision = new QLabel(tr("Revision: %1").arg(CANTOVIA_REVISION), this);
    revision->setObjectName("revisionLabel");
    auto* copy = new QPushButton(tr("Copy revision number"), this);
    copy->setObjectName("copyRevisionButton");
    connect(copy, &QPushButton::clicked, this, []() { QGuiApplication::clipboard()->setText(CANTOVIA_REVISION); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(version);
    layout->addWidget(revision);
    layout->addWidget(copy);
    layout->addWidget(buttons);
}

}  // namespace Cv
