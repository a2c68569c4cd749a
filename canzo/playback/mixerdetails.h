#ifndef CV_MIXERDETAILS_H
#define CV_MIXERDETAILS_H

#include <memory>

#include <QColor>
#include <QPointer>
#include <QWidget>

#include "instruments/channellistener.h"
#include "mixerdetailsform.h"

namespace Cv {

class MixerTrackItem;

// The mixer's panel for the selected strip. Volume, pan, reverb, chorus and
// colour go through the strip's item and are heard at once; sound, drum set
// and part name are undoable commands; the MIDI port and channel and the
// voice mutes change the score directly.
class MixerDetails : public QWidget, public MixerDetailsForm, public ChannelListener
{
    Q_OBJECT

public:
    explicit MixerDetails(QWidget* parent = nullptr);

    std::shared_ptr<MixerTrackItem> track() const { return _mti; }
    void setTrack(std::shared_ptr<MixerTrackItem> item);
    void updateFromTrack();
    void setVoiceMute(int staff, int voice, bool checked);
    QWidget* voiceButtonHolder() const { return _voiceButtons; }

public slots:
    void partNameChanged();
    void trackColorChanged(QColor);
    void patchChanged(int);
    void volumeChanged(double);
    void panChanged(double);
    void chorusChanged(double);
    void reverbChanged(double);
    void drumkitToggled(bool);
    void midiChannelChanged(int);

protected:
    void propertyChanged(Channel::Prop p) override;

private:
    QList<QWidget*> rowControls() const;
    void showNoTrack();
    void fillPatches(bool drum);
    void buildVoiceButtons();
    // The playback channel of the row's mapping entry.
    Channel* mappedChannel() const;

    std::shared_ptr<MixerTrackItem> _mti;
    QPointer<QWidget> _voiceButtons;
};

}  // namespace Cv

#endif
