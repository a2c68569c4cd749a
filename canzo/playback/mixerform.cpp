/*
 * Builds the contents of the mixer dock from top to bottom: the part-only switch, the details area
 * with its toggle, then a row with the master gain column and the scrolling strips. setupUi makes
 * and arranges the widgets, hands them to the dock and calls retranslateUi for the words. The
 * details area and the strip area are left empty for other code to fill, and no signal is
 * connected here.
 */
#include "mixerform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "styledslider.h"

namespace Cv {

// Call once per dock, before using the form's pointers. The dock ends up owning all that is made
// here.
void MixerForm::setupUi(QDockWidget* dock)
{
    // A name given by the caller is kept. QMainWindow finds docks by object name when it saves and
    // restores its layout, so changing the name loses the stored position.
    if (dock->objectName().isEmpty()) {
        dock->setObjectName("Mixer");
    }
    dock->setEnabled(true);
    dock->setFloating(false);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                      | QDockWidget::DockWidgetFloatable);
    dock->resize(648, 431);
    dock->setFocusPolicy(Qt::ClickFocus);

    // Has no parent until setWidget at the end hands it to the dock.
    dockWidgetContents = new QWidget();
    dockWidgetContents->setObjectName("dockWidgetContents");
    verticalLayout = new QVBoxLayout(dockWidgetContents);
    verticalLayout->setObjectName("verticalLayout");
    partOnlyCheckBox = new QCheckBox(dockWidgetContents);
    partOnlyCheckBox->setObjectName("partOnlyCheckBox");
    verticalLayout->addWidget(partOnlyCheckBox);
    detailsArea = new QWidget(dockWidgetContents);
    detailsArea->setObjectName("detailsArea");
    // Fixed height keeps the details at their size hint, so spare height goes to the strips below.
    detailsArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    verticalLayout->addWidget(detailsArea);
    toggleDetailsButton = new QPushButton(dockWidgetContents);
    toggleDetailsButton->setObjectName("toggleDetailsButton");
    toggleDetailsButton->setStyleSheet("padding: 2px");
    // One icon holds both pictures. Qt picks the Off or On file from the button's checked state,
    // so no code has to swap them.
    QIcon triangle;
    triangle.addFile(":/data/icons/triangleDown.svg", QSize(), QIcon::Normal, QIcon::Off);
    triangle.addFile(":/data/icons/triangleUp.svg", QSize(), QIcon::Normal, QIcon::On);
    toggleDetailsButton->setIcon(triangle);
    toggleDetailsButton->setIconSize(QSize(10, 10));
    toggleDetailsButton->setCheckable(true);
    // Starts as checked, with the up triangle. The button is new and has no connections, so this
    // triggers no slot.
    toggleDetailsButton->setChecked(true);
    verticalLayout->addWidget(toggleDetailsButton);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName("horizontalLayout");
    widgetMaster = new QWidget(dockWidgetContents);
    widgetMaster->setObjectName("widgetMaster");
    verticalLayout_2 = new QVBoxLayout(widgetMaster);
    verticalLayout_2->setObjectName("verticalLayout_2");
    verticalLayout_2->setContentsMargins(0, 0, 9, 0);
    masterSlider = new Rir::StyledSlider(widgetMaster);
    masterSlider->setObjectName("masterSlider");
    masterSlider->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout_2->addWidget(masterSlider);
    label = new QLabel(widgetMaster);
    label->setObjectName("label");
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    verticalLayout_2->addWidget(label);
    masterSpin = new QDoubleSpinBox(widgetMaster);
    masterSpin->setObjectName("masterSpin");
    verticalLayout_2->addWidget(masterSpin);
    horizontalLayout->addWidget(widgetMaster);

    tracks_scrollArea = new QScrollArea(dockWidgetContents);
    tracks_scrollArea->setObjectName("tracks_scrollArea");
    tracks_scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    tracks_scrollArea->setMinimumSize(0, 0);
    // The scroll area resizes its contents to fill the view, so the geometry set below is only a
    // starting size.
    tracks_scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName("scrollAreaWidgetContents");
    scrollAreaWidgetContents->setGeometry(0, 0, 553, 370);
    horizontalLayout_2 = new QHBoxLayout(scrollAreaWidgetContents);
    horizontalLayout_2->setObjectName("horizontalLayout_2");
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    trackArea = new QWidget(scrollAreaWidgetContents);
    trackArea->setObjectName("trackArea");
    trackArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    horizontalLayout_2->addWidget(trackArea);
    // Comes after the contents have their layout, as QScrollArea expects; it also takes ownership
    // of them.
    tracks_scrollArea->setWidget(scrollAreaWidgetContents);
    horizontalLayout->addWidget(tracks_scrollArea);
    verticalLayout->addLayout(horizontalLayout);
    dock->setWidget(dockWidgetContents);

    retranslateUi(dock);
}

// Can run again after a language change, but not before setupUi. "Mixer" is the translation
// context and must match the catalogue.
void MixerForm::retranslateUi(QDockWidget* dock)
{
    auto tr = [](const char* s) { return QCoreApplication::translate("Mixer", s); };
    dock->setWindowTitle(tr("Mixer"));
    partOnlyCheckBox->setText(tr("Play part only"));
    toggleDetailsButton->setToolTip(tr("Show/hide details"));
    // The button shows its icon only; the tooltip carries the meaning.
    toggleDetailsButton->setText(QString());
    label->setText(tr("Master Gain"));
    masterSpin->setSuffix(tr("dB"));
}

}  // namespace Cv
