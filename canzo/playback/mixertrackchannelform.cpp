/*
 * Lays out the channel strip by filling the head row of the shared body with the part's label. The
 * label needs the widget and row that startStrip makes, and the texts can be set only after
 * finishStrip has made the controls.
 */
#include "mixertrackchannelform.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace Cv {

void MixerTrackChannelForm::setupUi(QWidget* strip)
{
    startStrip(strip, "MixerTrackChannel", 385,
               "#controlWidget {\n    background: #444;\n    border-left: 2px solid #888;\n"
               "    border-top: 2px solid #888;\n    border-right: 2px solid #111;\n"
               "    border-bottom: 2px solid #111;\n}\n");
    partLabel = new QLabel(controlWidget);
    partLabel->setObjectName("partLabel");
    partLabel->setMinimumHeight(28);
    horizontalLayout->addWidget(partLabel);
    // Only a first look: updateNameLabel replaces this sheet with the channel's colour.
    finishStrip(".QLabel {\n    border: 2px solid black;\n    background: red;\n\tcolor: white;\n"
                "    padding: 6px 0px;\n    line-height:2px;\n}\n");
    retranslateUi(strip);
}

void MixerTrackChannelForm::retranslateUi(QWidget*)
{
    // The macro merely marks the text for extraction; retranslateStrip looks it up at run time.
    retranslateStrip("MixerTrackChannel", QT_TRANSLATE_NOOP("MixerTrackChannel", "Channel name"));
}

}  // namespace Cv
