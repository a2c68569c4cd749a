#ifndef CV_MIXERTRACKPARTFORM_H
#define CV_MIXERTRACKPARTFORM_H

#include "mixerstripform.h"

class QPushButton;
class QWidget;

namespace Cv {

// The form of a part's mixer strip: the shared body under an expand button.
class MixerTrackPartForm : public MixerStripForm
{
public:
    void setupUi(QWidget* strip);
    void retranslateUi(QWidget* strip);

    QPushButton* expandBn = nullptr;
};

}  // namespace Cv

#endif
