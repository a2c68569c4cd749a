#ifndef CV_UI_MIXERTRACKPART_H
#define CV_UI_MIXERTRACKPART_H

#include "ui_mixerstrip.h"

class QPushButton;
class QWidget;

namespace Cv {

// The form of a part's mixer strip: the shared body under an expand button.
class Ui_MixerTrackPart : public Ui_MixerStrip
{
public:
    void setupUi(QWidget* strip);
    void retranslateUi(QWidget* strip);

    QPushButton* expandBn = nullptr;
};

}  // namespace Cv

#endif
