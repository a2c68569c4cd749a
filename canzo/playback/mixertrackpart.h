#ifndef CV_MIXERTRACKPART_H
#define CV_MIXERTRACKPART_H

#include <memory>

#include <QWidget>

#include "instruments/channellistener.h"
#include "mixertrack.h"
#include "mixertrackpartform.h"

namespace Cv {

class MixerTrackItem;

// The mixer strip of a whole part. It shows and listens to the part's
// focused channel and passes the user's changes to its item, which applies
// them to every channel of the part.
class MixerTrackPart : public QWidget, public MixerTrackPartForm, public ChannelListener, public MixerTrack
{
    Q_OBJECT

public:
    MixerTrackPart(QWidget* parent, std::shared_ptr<MixerTrackItem> item, bool expanded);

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
    void expandToggled(bool);

protected:
    void propertyChanged(Channel::Prop p) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void updateNameLabel();

    std::shared_ptr<MixerTrackItem> _mti;
    bool _selected = false;
    MixerTrackGroup* _group = nullptr;
};

}  // namespace Cv

#endif
