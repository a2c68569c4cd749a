/*
 * Builds the shell that the derived forms fill with their rows. setupSection has to run before
 * reset, which makes its buttons children of panel.
 */
#include "inspectorsectionform.h"

#include <QFrame>
#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "resetbutton.h"

namespace Cv {

void InspectorSectionForm::setupSection(QWidget* form, const char* objectName)
{
    form->setObjectName(objectName);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    frame = new QFrame(form);
    frame->setObjectName("frame");
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(frame);

    title = new QToolButton(form);
    title->setObjectName("title");
    title->setStyleSheet("font: bold;");
    verticalLayout->addWidget(title);

    panel = new QWidget(form);
    panel->setObjectName("panel");
    // Constructing the grid with panel installs it as that widget's layout, so its rows fold away
    // with the body.
    gridLayout = new QGridLayout(panel);
    gridLayout->setSpacing(3);
    gridLayout->setContentsMargins(3, 3, 3, 3);
    verticalLayout->addWidget(panel);
}

ResetButton* InspectorSectionForm::reset(const char* name) const
{
    // The panel owns the button, but the caller must still add it to a layout.
    auto r = new ResetButton(panel);
    r->setObjectName(name);
    return r;
}

}  // namespace Cv
