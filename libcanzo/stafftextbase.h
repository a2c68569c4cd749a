#ifndef CV_STAFFTEXTBASE_H
#define CV_STAFFTEXTBASE_H

#include <QList>
#include <QStringList>

#include "textbase.h"

namespace Cv {

// The MIDI actions a text sends on one channel of its instrument.
struct ChannelActions {
    int channel = 0;
    QStringList midiActionNames;
};

// What staff and system texts share. So far the text, its MIDI actions and
// its organ stops.
class StaffTextBase : public TextBase
{
public:
    StaffTextBase(Score* s, Tid tid, ElementFlags f = ElementFlag::NOTHING);

    const QList<ChannelActions>& channelActions() const { return _channelActions; }
    QList<ChannelActions>& channelActions() { return _channelActions; }

    // organ stops in four groups of 12, 13, 16 and 16
    static constexpr int AEOLUS_GROUPS = 4;
    static int aeolusStopCount(int group);
    bool setAeolusStops() const { return _setAeolusStops; }
    void setSetAeolusStops(bool v) { _setAeolusStops = v; }
    bool getAeolusStop(int group, int idx) const;
    void setAeolusStop(int group, int idx, bool on);

private:
    QList<ChannelActions> _channelActions;
    bool _setAeolusStops = false;
    int _aeolusStops[AEOLUS_GROUPS] { 0, 0, 0, 0 };
};

}  // namespace Cv

#endif
