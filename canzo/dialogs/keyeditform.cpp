/*
 * Builds the key signature editor's widgets in one pass: a horizontal splitter with an empty frame
 * on the left and a group box on the right, which stacks the staff canvas, a second empty frame
 * and a row of buttons. Whoever calls setupUi gives the two empty frames their contents
 * afterwards. The texts are set last, by retranslateUi, which needs the widgets to exist.
 */
#include "keyeditform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QVBoxLayout>

#include "controls/namedwidget.h"
#include "keycanvas.h"

namespace Cv {

namespace {

// A sunken panel that grows both ways.
template<class T>
T* sunkenPanel(T* f)
{
    // Hands the widget back, so it can wrap the creation of a canvas or a plain frame and keep its
    // type.
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Sunken);
    f->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return f;
}

}  // namespace

void KeyEditForm::setupUi(QWidget* widget)
{
    widget->setObjectName("KeyEdit");
    widget->resize(636, 360);
    verticalLayout_1 = new QVBoxLayout(widget);
    verticalLayout_1->setObjectName("verticalLayout_1");

    splitter = namedWidget<QSplitter>(widget, "splitter");
    splitter->setOrientation(Qt::Horizontal);
    frame = namedWidget<QFrame>(splitter, "frame");
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The order of the addWidget calls decides the sides: this frame goes left, the group box
    // right.
    splitter->addWidget(frame);

    groupBox = namedWidget<QGroupBox>(splitter, "groupBox");
    verticalLayout = new QVBoxLayout(groupBox);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setContentsMargins(6, 6, 6, 6);
    canvas = sunkenPanel(namedWidget<KeyCanvas>(groupBox, "canvas"));
    verticalLayout->addWidget(canvas);
    frame_3 = sunkenPanel(namedWidget<QFrame>(groupBox, "frame_3"));
    verticalLayout->addWidget(frame_3);

    // Made without a parent; it belongs to the group box's layout once addLayout is called below.
    hboxLayout = new QHBoxLayout;
    hboxLayout->setObjectName("hboxLayout");
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    clearButton = namedWidget<QPushButton>(groupBox, "clearButton");
    hboxLayout->addWidget(clearButton);
    // The stretching spacer takes up the spare width and so holds the two buttons at opposite
    // ends.
    hboxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    addButton = namedWidget<QPushButton>(groupBox, "addButton");
    hboxLayout->addWidget(addButton);
    verticalLayout->addLayout(hboxLayout);
    splitter->addWidget(groupBox);

    verticalLayout_1->addWidget(splitter);
    retranslateUi(widget);
}

void KeyEditForm::retranslateUi(QWidget*)
{
    groupBox->setTitle(QCoreApplication::translate("KeyEdit", "Create Key Signature"));
    clearButton->setText(QCoreApplication::translate("KeyEdit", "Clear"));
    addButton->setToolTip(QCoreApplication::translate("KeyEdit", "Add time signature to master palette"));
    addButton->setText(QCoreApplication::translate("KeyEdit", "Add"));
}

}  // namespace Cv
