// Every part operation walks the part's instruments in tick order and their
// channels in list order, and acts on the playback channel the master
// score's MIDI mapping holds for each, never on the instrument's own one.

#include "mixertrackitem.h"

#include "appglobals.h"
#include "instruments/channel.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "midi/midicoreevent.h"
#include "instruments/midimapping.h"
#include "model/part.h"
#include "seq.h"

namespace Cv {

namespace {

// Passes a null part on as a null score, so callers can test both with one check.
MasterScore* itemMasterScore(const Part* part)
{
    return part ? part->masterScore() : nullptr;
}

// Calls f once for each channel slot that has a playback channel and passes over the others. Two
// instruments with two channels each give at most four calls. The part must not be null.
template<typename F>
void forEachItemChannel(const Part* part, const MasterScore* ms, F f)
{
    for (const auto& entry : part->instruments()) {
        for (int i = 0; i < entry.second->channel().size(); ++i) {
            if (Channel* p = entry.second->playbackChannel(i, ms)) {
                f(p);
            }
        }
    }
}

// Ties a getter and setter of Channel to the MIDI controller that carries the same value, so one
// function can serve all four settings.
struct ItemController {
    int (Channel::*get)() const;
    void (Channel::*set)(int);
    int controller;
};

const ItemController itemVolume { &Channel::volume, &Channel::setVolume, CTRL_VOLUME };
const ItemController itemPan { &Channel::pan, &Channel::setPan, CTRL_PANPOT };
const ItemController itemChorus { &Channel::chorus, &Channel::setChorus, CTRL_CHORUS_SEND };
const ItemController itemReverb { &Channel::reverb, &Channel::setReverb, CTRL_REVERB_SEND };

// An unchanged value returns early, so neither the setter nor the sequencer is bothered with it.
// Without a sequencer the channel still takes the new value.
void applyItemSetting(Channel* c, const ItemController& s, int v)
{
    if ((c->*s.get)() == v) {
        return;
    }
    (c->*s.set)(v);
    if (seq) {
        // The value is read back instead of sending v, so the sequencer gets what the channel now
        // holds.
        seq->setController(c->channel(), s.controller, (c->*s.get)());
    }
}

// Only muting cuts the notes that are sounding; unmuting just clears the flag.
void muteItemChannel(Channel* c, bool on)
{
    if (on && seq) {
        seq->stopNotes(c->channel(), false);
    }
    c->setMute(on);
}

}  // namespace

MixerTrackItem::MixerTrackItem(TrackType type, Part* part, Instrument* instrument, Channel* channel)
    : _trackType(type), _part(part), _instrument(instrument), _channel(channel)
{
}

// The channel's number is the index into the mapping. With 16 entries, 0 to 15 are found, while -1
// and 16 give null, as does an item without a part or channel.
MidiMapping* MixerTrackItem::midiMap() const
{
    MasterScore* ms = itemMasterScore(_part);
    if (!ms || !_channel) {
        return nullptr;
    }
    const int index = _channel->channel();
    if (index < 0 || index >= int(ms->midiMapping().size())) {
        return nullptr;
    }
    return &ms->midiMapping()[size_t(index)];
}

// Goes by the number of c alone, so c may be an instrument's own channel and the result is still
// the one that plays.
Channel* MixerTrackItem::playbackChannel(const Channel* c) const
{
    MasterScore* ms = itemMasterScore(_part);
    if (!ms || !c) {
        return nullptr;
    }
    const int index = c->channel();
    if (index < 0 || index >= int(ms->midiMapping().size())) {
        return nullptr;
    }
    return ms->midiMapping()[size_t(index)].playbackChannel();
}

int MixerTrackItem::color() const
{
    if (_trackType == TrackType::CHANNEL) {
        return _channel ? _channel->color() : Channel::DEFAULT_COLOR;
    }
    return _part ? _part->color() : Channel::DEFAULT_COLOR;
}

namespace {

// A channel item changes its one channel; a part item gives the same value to every playback
// channel of the part.
void applyItemValue(const MixerTrackItem& item, const ItemController& s, char v)
{
    if (item.trackType() == MixerTrackItem::TrackType::CHANNEL) {
        if (item.channel()) {
            applyItemSetting(item.channel(), s, v);
        }
        return;
    }
    if (item.part()) {
        forEachItemChannel(item.part(), itemMasterScore(item.part()), [&s, v](Channel* p) { applyItemSetting(p, s, v); });
    }
}

}  // namespace

void MixerTrackItem::setVolume(char v)
{
    applyItemValue(*this, itemVolume, v);
}

void MixerTrackItem::setPan(char v)
{
    applyItemValue(*this, itemPan, v);
}

void MixerTrackItem::setChorus(char v)
{
    applyItemValue(*this, itemChorus, v);
}

void MixerTrackItem::setReverb(char v)
{
    applyItemValue(*this, itemReverb, v);
}

void MixerTrackItem::setColor(int rgb)
{
    // A channel item recolours its channel only and leaves the part's colour alone.
    if (_trackType == TrackType::CHANNEL) {
        if (_channel) {
            _channel->setColor(rgb);
        }
        return;
    }
    if (!_part) {
        return;
    }
    // the part first: strips redraw on the channels' notices and read it
    _part->setColor(rgb);
    forEachItemChannel(_part, itemMasterScore(_part), [rgb](Channel* p) { p->setColor(rgb); });
}

void MixerTrackItem::setMute(bool on)
{
    if (_trackType == TrackType::CHANNEL) {
        if (_channel) {
            muteItemChannel(_channel, on);
        }
        return;
    }
    if (_part) {
        forEachItemChannel(_part, itemMasterScore(_part), [on](Channel* p) { muteItemChannel(p, on); });
    }
}

// Setting the flag is only the first step: soloing here silences channels of other parts, so the
// solo mutes of the entire score are worked out again. With channels A, B and C, soloing B counts
// 1 and solo-mutes A and C; releasing B counts 0 and opens all three.
void MixerTrackItem::setSolo(bool on)
{
    if (_trackType == TrackType::CHANNEL) {
        if (_channel) {
            _channel->setSolo(on);
        }
    } else if (_part) {
        forEachItemChannel(_part, itemMasterScore(_part), [on](Channel* p) { p->setSolo(on); });
    }
    // A channel item without a part stops here, with only its own solo flag changed.
    MasterScore* ms = itemMasterScore(_part);
    if (!ms) {
        return;
    }
    // Counted afresh on each call, so setting the same state twice cannot skew it. The count must
    // be complete before the second walk, which decides every channel by the total.
    int soloed = 0;
    for (const Part* p : ms->parts()) {
        forEachItemChannel(p, ms, [&soloed](Channel* c) { soloed += c->solo() ? 1 : 0; });
    }
    for (const Part* p : ms->parts()) {
        forEachItemChannel(p, ms, [soloed](Channel* c) {
            // Without this case the negation below would silence every channel once the last solo
            // is released.
            if (soloed == 0) {
                c->setSoloMute(false);
                return;
            }
            // The solo mute is kept apart from the user's mute, which is not touched here and so
            // outlasts the solo.
            c->setSoloMute(!c->solo());
            if (c->soloMute() && seq) {
                seq->stopNotes(c->channel(), false);
            }
        });
    }
}

}  // namespace Cv
