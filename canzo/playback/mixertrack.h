#ifndef CV_MIXERTRACK_H
#define CV_MIXERTRACK_H

#include <memory>

class QWidget;

namespace Cv {

class MixerTrackGroup;
class MixerTrackItem;

// A strip of the mixer as its dock sees it.
class MixerTrack
{
public:
    virtual ~MixerTrack() = default;
    virtual QWidget* getWidget() = 0;
    virtual MixerTrackGroup* group() = 0;
    virtual std::shared_ptr<MixerTrackItem> mti() = 0;
    virtual bool selected() = 0;
    virtual void setSelected(bool) = 0;
};

}  // namespace Cv

#endif
