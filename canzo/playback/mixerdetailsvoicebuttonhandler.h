#ifndef CV_MIXERDETAILSVOICEBUTTONHANDLER_H
#define CV_MIXERDETAILSVOICEBUTTONHANDLER_H

#include <QObject>

namespace Cv {

class MixerDetails;

// Passes one voice button's state to the details panel with the staff and
// voice the button stands for.
class MixerDetailsVoiceButtonHandler : public QObject
{
    Q_OBJECT

public:
    MixerDetailsVoiceButtonHandler(MixerDetails* details, int staff, int voice, QObject* parent)
        : QObject(parent), _details(details), _staff(staff), _voice(voice)
    {
    }

public slots:
    void setVoiceMute(bool checked);

private:
    MixerDetails* _details;
    int _staff;
    int _voice;
};

}  // namespace Cv

#endif
