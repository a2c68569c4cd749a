/*
 * Declares a widget that is at once its own form, the listener of its channel and the MixerTrack
 * its dock handles.
 */
#ifndef CV_MIXERTRACKCHANNEL_H
#define CV_MIXERTRACKCHANNEL_H

#include <memory>

#include <QWidget>

#include "instruments/channellistener.h"
#include "mixertrack.h"
#include "mixertrackchannelform.h"

namespace Cv {

class MixerTrackItem;

// The mixer strip of one playback channel of an expanded part.
class MixerTrackChannel : public QWidget, public MixerTrackChannelForm, public ChannelListener, public MixerTrack
{
    Q_OBJECT

public:
    // The item needs a channel, a part and an instrument, for the constructor uses all three
    // without a null test.
    MixerTrackChannel(QWidget* parent, std::shared_ptr<MixerTrackItem> item);

    // The group is not owned. Until one is set, selecting still works but is reported through
    // selectedChanged alone.
    void setGroup(MixerTrackGroup* g) { _group = g; }
    QWidget* getWidget() override { return this; }
    MixerTrackGroup* group() override { return _group; }
    std::shared_ptr<MixerTrackItem> mti() override { return _mti; }
    bool selected() override { return _selected; }

signals:
    void selectedChanged(bool);

public slots:
    void updateSolo(bool);
    void updateMute(bool);
    void setSelected(bool) override;
    void volumeChanged(double);
    void panChanged(double);
    void controlSelected();
    void applyStyle();

protected:
    void propertyChanged(Channel::Prop p) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void updateNameLabel();

    // Shared with whoever calls mti(), so the item lives at least as long as the strip.
    std::shared_ptr<MixerTrackItem> _mti;
    bool _selected = false;
    MixerTrackGroup* _group = nullptr;
};

}  // namespace Cv

#endif
