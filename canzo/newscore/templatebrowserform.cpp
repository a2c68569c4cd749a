#include "templatebrowserform.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "file/scorepreview.h"
#include "searchbox.h"

namespace Cv {

void TemplateBrowserForm::setupUi(QWidget* w)
{
    if (w->objectName().isEmpty()) {
        w->setObjectName(QStringLiteral("TemplateBrowser"));
    }
    w->resize(424, 302);
    auto* mainLayout = new QHBoxLayout(w);
    auto* listLayout = new QVBoxLayout();
    templateSearch = new SearchBox(w);
    templateSearch->setObjectName(QStringLiteral("templateSearch"));
    templateSearch->setClearButtonEnabled(true);
    listLayout->addWidget(templateSearch);
    templateTree = new FilterableTreeViewTemplate<QTreeWidget>(w);
    templateTree->setObjectName(QStringLiteral("templateTree"));
    templateTree->setColumnCount(1);
    templateTree->headerItem()->setText(0, QStringLiteral("1"));
    templateTree->setHeaderHidden(true);
    templateTree->setUniformRowHeights(true);
    templateTree->setExpandsOnDoubleClick(false);
    listLayout->addWidget(templateTree);
    mainLayout->addLayout(listLayout);
    preview = new ScorePreview(w);
    preview->setObjectName(QStringLiteral("preview"));
    mainLayout->addWidget(preview);
    retranslateUi(w);
}

void TemplateBrowserForm::retranslateUi(QWidget*)
{
    templateSearch->setAccessibleName(QCoreApplication::translate("TemplateBrowser", "Template search"));
    templateSearch->setAccessibleDescription(
        QCoreApplication::translate("TemplateBrowser", "Filter template scores by name or category"));
    templateSearch->setPlaceholderText(QCoreApplication::translate("TemplateBrowser", "Search"));
    templateTree->setAccessibleName(QCoreApplication::translate("TemplateBrowser", "Template list"));
    templateTree->setAccessibleDescription(QCoreApplication::translate(
        "TemplateBrowser", "Choose a template to use as a starting point for your score"));
}

}  // namespace Cv
