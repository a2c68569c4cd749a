/*
 * Builds the start center's controls and layouts by hand and sets their texts. An outer layout
 * without margins holds a column of two rows: the score grid, which takes the spare room, and the
 * buttons. The dialog owns all of it through Qt's parent links, so the pointers here are never
 * deleted by the form.
 */
#include "startcenterform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "file/scorebrowser.h"

namespace Cv {

void StartcenterForm::setupUi(QDialog* w)
{
    // A name set by the caller before setupUi() is kept.
    if (w->objectName().isEmpty()) {
        w->setObjectName(QStringLiteral("Startcenter"));
    }
    w->resize(670, 520);
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout_2 = new QVBoxLayout(w);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    const QMargins m = verticalLayout->contentsMargins();
    // The bottom margin is 0 because the button row below brings its own margins.
    verticalLayout->setContentsMargins(m.left(), m.top(), m.right(), 0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    recentPage = new ScoreBrowser(w);
    recentPage->setObjectName(QStringLiteral("recentPage"));
    recentPage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    horizontalLayout->addWidget(recentPage);
    verticalLayout->addLayout(horizontalLayout);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(12, 4, 12, 8);
    openScore = new QPushButton(w);
    openScore->setObjectName(QStringLiteral("openScore"));
    horizontalLayout_2->addWidget(openScore);
    // The expanding spacer pushes the open button to the left edge and the close button to the
    // right.
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    closeButton = new QPushButton(w);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    horizontalLayout_2->addWidget(closeButton);
    verticalLayout->addLayout(horizontalLayout_2);
    verticalLayout_2->addLayout(verticalLayout);
    retranslateUi(w);
}

// Needs the buttons from setupUi(), which calls it last; calling it again after a language change
// replaces the texts in place.
void StartcenterForm::retranslateUi(QDialog* w)
{
    w->setWindowTitle(QCoreApplication::translate("Startcenter", "Start Center"));
    openScore->setText(QCoreApplication::translate("Startcenter", "Open a Score…"));
    closeButton->setText(QCoreApplication::translate("Startcenter", "Close"));
}

}  // namespace Cv
