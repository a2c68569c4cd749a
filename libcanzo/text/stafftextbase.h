#ifndef CV_STAFFTEXTBASE_H
#define CV_STAFFTEXTBASE_H

#include <QList>
#include <QString>
#include <QStringList>

#include "playback/swingparameters.h"
#include "text/textbase.h"

namespace Cv {

class Segment;

// The MIDI actions a text sends on one channel of its instrument.
struct ChannelActions {
    int channel = 0;
    QStringList midiActionNames;
};

// What staff and system texts share: the text and the playback instructions
// that take effect from their position on: the channel each voice switches
// to, MIDI actions of instrument channels, the organ stops, swing and capo.
class StaffTextBase : public TextBase
{
public:
    StaffTextBase(Score* s, Tid tid, ElementFlags f = ElementFlag::NOTHING);

    Segment* segment() const;

    // the channel voice (0-3) switches to; empty for none
    QString channelName(int voice) const;
    void setChannelName(int voice, const QString& s);
    const QList<ChannelActions>& channelActions() const { return _channelActions; }
    QList<ChannelActions>& channelActions() { return _channelActions; }

    // organ stops in four groups of 12, 13, 16 and 16, one bit per stop
    static constexpr int AEOLUS_GROUPS = 4;
    static int aeolusStopCount(int group);
    bool setAeolusStops() const { return _setAeolusStops; }
    void setSetAeolusStops(bool v) { _setAeolusStops = v; }
    void clearAeolusStops();
    bool getAeolusStop(int group, int idx) const;
    void setAeolusStop(int group, int idx, bool on);

    bool swing() const { return _swing; }
    void setSwing(bool v) { _swing = v; }
    const SwingParameters& swingParameters() const { return _swingParameters; }
    void setSwingParameters(int unit, int ratio);
    int capo() const { return _capo; }
    void setCapo(int v) { _capo = v; }

    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    bool readProperties(XmlReader& e) override;
    // Above or below the staff by the placement, clear of what is there.
    void layout() override;

private:
    QString _channelNames[4];
    QList<ChannelActions> _channelActions;
    SwingParameters _swingParameters;
    bool _setAeolusStops = false;
    int _aeolusStops[AEOLUS_GROUPS] { 0, 0, 0, 0 };
    bool _swing = false;
    int _capo = 0;
};

}  // namespace Cv

#endif
