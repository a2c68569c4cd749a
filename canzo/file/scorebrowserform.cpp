/*
 * Builds the browser's widget tree: a splitter fills the given widget and holds the scrolled
 * column first, the preview second. setupUi creates and nests it all, then calls retranslateUi for
 * the title. Qt's parent links own the results, so the members are plain pointers, valid only as
 * long as that widget's children.
 */
#include "scorebrowserform.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>

#include "scorepreview.h"

namespace Cv {

void ScoreBrowserForm::setupUi(QWidget* w)
{
    if (w->objectName().isEmpty()) {
        w->setObjectName(QStringLiteral("ScoreBrowser"));
    }
    w->resize(424, 302);
    horizontalLayout = new QHBoxLayout(w);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    splitter = new QSplitter(Qt::Horizontal, w);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scrollArea = new QScrollArea(splitter);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFrameShadow(QFrame::Plain);
    scrollArea->setLineWidth(0);
    scrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The content is resized with the viewport, so the geometry set below is only a starting size.
    scrollArea->setWidgetResizable(true);
    scoreList = new QWidget();
    scoreList->setObjectName(QStringLiteral("scoreList"));
    scoreList->setGeometry(0, 0, 209, 302);
    scoreList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    scoreListLayout = new QVBoxLayout(scoreList);
    scoreListLayout->setContentsMargins(0, 0, 0, 0);
    // The layout has to be in place before this call, which also gives the parentless scoreList
    // its owner.
    scrollArea->setWidget(scoreList);
    splitter->addWidget(scrollArea);
    preview = new ScorePreview(splitter);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    splitter->addWidget(preview);
    horizontalLayout->addWidget(splitter);
    retranslateUi(w);
}

void ScoreBrowserForm::retranslateUi(QWidget* w)
{
    w->setWindowTitle(QString());
}

}  // namespace Cv
