#ifndef CV_MIXERTRACKITEM_H
#define CV_MIXERTRACKITEM_H

namespace Cv {

class Channel;
class Instrument;
class MidiMapping;
class Part;

// What one mixer strip stands for: a whole part or one playback channel of
// it. Its setters change the channels that play and queue the matching
// controller to the sequencer, so the change is heard at once; they are
// live settings, not undoable edits. The item owns nothing it points to.
class MixerTrackItem
{
public:
    enum class TrackType : char { PART, CHANNEL };

    MixerTrackItem(TrackType type, Part* part, Instrument* instrument, Channel* channel);

    TrackType trackType() const { return _trackType; }
    Part* part() const { return _part; }
    Instrument* instrument() const { return _instrument; }
    Channel* channel() const { return _channel; }

    // For a part: the playback channel of channel 0 of its first instrument.
    Channel* focusedChan() const { return _channel; }
    MidiMapping* midiMap() const;
    // The channel the master score's mapping plays for c.
    Channel* playbackChannel(const Channel* c) const;
    int color() const;

    void setVolume(char v);
    void setPan(char v);
    void setChorus(char v);
    void setReverb(char v);
    void setColor(int rgb);
    void setMute(bool on);
    void setSolo(bool on);

private:
    TrackType _trackType;
    Part* _part;
    Instrument* _instrument;
    Channel* _channel;
};

}  // namespace Cv

#endif
