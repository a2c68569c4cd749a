/*
 * Lays out the part strip by filling the head row of the shared body with the expand button. The
 * button goes in between startStrip, which makes the row, and finishStrip, which adds the controls
 * below; the texts follow once all widgets exist.
 */
#include "mixertrackpartform.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QWidget>

namespace Cv {

void MixerTrackPartForm::setupUi(QWidget* strip)
{
    startStrip(strip, "MixerTrackPart", 383,
               "#controlWidget {\n    background: #444;\n    border-left: 2px solid #888;\n"
               "    border-top: 2px solid #888;\n    border-right: 2px solid #111;\n"
               "    border-bottom: 2px solid #111;\n}\n#expandBn {\n\tcolor:white;\n}");
    expandBn = new QPushButton(controlWidget);
    // The sheet given to startStrip picks the button out by this name, so the two must change
    // together.
    expandBn->setObjectName("expandBn");
    expandBn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // As high as the part label in a channel's strip, so the head rows of both kinds line up.
    expandBn->setMinimumHeight(28);
    expandBn->setCheckable(true);
    // Gives each checked state its picture until MixerTrackPart sets an icon of its own.
    QIcon icon;
    icon.addFile(":/data/icons/go-next.svg", QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(":/data/icons/go-previous.svg", QSize(), QIcon::Normal, QIcon::On);
    expandBn->setIcon(icon);
    horizontalLayout->addWidget(expandBn);
    // Takes up the rest of the row and so keeps the button at its start.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    finishStrip(".QLabel {\n    border: 2px solid black;\n    background: red;\n\tcolor: white;\n"
                "    padding: 6px 0px;\n}\n");
    retranslateUi(strip);
}

void MixerTrackPartForm::retranslateUi(QWidget*)
{
    expandBn->setText(QString());
    expandBn->setToolTip(QCoreApplication::translate("MixerTrackPart", "Show channels"));
    retranslateStrip("MixerTrackPart", QT_TRANSLATE_NOOP("MixerTrackPart", "Part name"));
}

}  // namespace Cv
