#ifndef CV_MIXERTRACKCHANNELFORM_H
#define CV_MIXERTRACKCHANNELFORM_H

#include "mixerstripform.h"

class QLabel;
class QWidget;

namespace Cv {

// The form of a channel's mixer strip: the shared body under the label of
// the channel's part.
class MixerTrackChannelForm : public MixerStripForm
{
public:
    void setupUi(QWidget* strip);
    void retranslateUi(QWidget* strip);

    QLabel* partLabel = nullptr;
};

}  // namespace Cv

#endif
