#include "resourcemanager.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Cv {

ResourceManager::ResourceManager(QWidget* parent) : QDialog(parent)
{
    setObjectName("ResourceManager");
    setWindowTitle(tr("Resource Manager"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);
    auto layout = new QVBoxLayout(this);
    _tabs = new QTabWidget(this);
    layout->addWidget(_tabs);
    auto extensions = new QLabel(tr("No extensions are available."));
    extensions->setObjectName("extensions");
    _tabs->addTab(extensions, tr("Extensions"));
    _languages = new QLabel(tr("No languages are available."));
    _languages->setObjectName("languages");
    _tabs->addTab(_languages, tr("Languages"));
    auto buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void ResourceManager::selectLanguagesTab()
{
    _tabs->setCurrentWidget(_languages);
}

}  // namespace Cv
