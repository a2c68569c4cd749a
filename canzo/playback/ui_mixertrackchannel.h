#ifndef CV_UI_MIXERTRACKCHANNEL_H
#define CV_UI_MIXERTRACKCHANNEL_H

#include "ui_mixerstrip.h"

class QLabel;
class QWidget;

namespace Cv {

// The form of a channel's mixer strip: the shared body under the label of
// the channel's part.
class Ui_MixerTrackChannel : public Ui_MixerStrip
{
public:
    void setupUi(QWidget* strip);
    void retranslateUi(QWidget* strip);

    QLabel* partLabel = nullptr;
};

}  // namespace Cv

#endif
