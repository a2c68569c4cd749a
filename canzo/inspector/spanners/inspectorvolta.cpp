/*
 * Adds a volta section with a single line edit below the shared text line base, building it
 * directly on a plain InspectorSectionForm instead of a form class of its own.
 */
#include "inspectorvolta.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace Cv {

InspectorVolta::InspectorVolta(QWidget* parent) : InspectorTextLineBase(parent)
{
    QWidget* w = addWidget();
    // Creates the panel and grid that the label and line edit need as parent and layout.
    v.setupSection(w, "InspectorVolta");
    voltaRepeatListLabel = new QLabel(v.panel);
    voltaRepeatListLabel->setObjectName("voltaRepeatListLabel");
    voltaRepeatList = new QLineEdit(v.panel);
    voltaRepeatList->setObjectName("voltaRepeatList");
    voltaRepeatListLabel->setBuddy(voltaRepeatList);
    v.gridLayout->addWidget(voltaRepeatListLabel, 0, 0);
    v.gridLayout->addWidget(voltaRepeatList, 0, 1, 1, 2);

    w->setAccessibleName(tr("Volta Inspector"));
    v.title->setText(tr("Volta"));
    voltaRepeatListLabel->setText(tr("Repeat list:"));
    voltaRepeatList->setAccessibleName(tr("Repeat list"));

    // The null pointer stands where a reset button would go: the endings row has none.
    mapSignals({ { Pid::ENDINGS, 0, voltaRepeatList, nullptr } }, { { v.title, v.panel } });
}

}  // namespace Cv
