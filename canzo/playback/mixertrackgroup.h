#ifndef CV_MIXERTRACKGROUP_H
#define CV_MIXERTRACKGROUP_H

namespace Cv {

class MixerTrack;
class Part;

// What a mixer strip reports to the dock that holds it.
class MixerTrackGroup
{
public:
    virtual ~MixerTrackGroup() = default;
    virtual void expandToggled(Part* part, bool expanded) = 0;
    virtual void notifyTrackSelected(MixerTrack* track) = 0;
};

}  // namespace Cv

#endif
