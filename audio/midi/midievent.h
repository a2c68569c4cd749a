#ifndef CV_MIDIEVENT_H
#define CV_MIDIEVENT_H

#include <QByteArray>

#include "midi/midicoreevent.h"

namespace Cv {

// An event of a MIDI file track. System-exclusive and meta events carry a
// zero-terminated payload, which copies share; a merged note (type ME_NOTE)
// keeps its length in ticks where the payload length would be.
class MidiEvent : public MidiCoreEvent
{
public:
    MidiEvent() = default;
    MidiEvent(unsigned char type, unsigned char channel, unsigned char a, unsigned char b)
        : MidiCoreEvent(type, channel, a, b) {}

    // A meta event of metaType with the given payload.
    static MidiEvent meta(int metaType, const QByteArray& payload)
    {
        MidiEvent e(ME_META, 0, 0, 0);
        e.setMetaType(metaType);
        e.setEData(payload);
        return e;
    }

    int metaType() const { return _metaType; }
    void setMetaType(int v) { _metaType = v; }

    // The payload bytes, followed by a zero byte; null when there are none.
    const unsigned char* edata() const
    {
        return _edata.isNull() ? nullptr : reinterpret_cast<const unsigned char*>(_edata.constData());
    }
    int dataLength() const { return _dataLength; }
    void setDataLength(int v) { _dataLength = v; }
    // Takes the bytes as the payload; dataLength counts the first len of them.
    void setEData(const QByteArray& bytes, int len)
    {
        _edata = bytes;
        _dataLength = len;
    }
    void setEData(const QByteArray& bytes) { setEData(bytes, bytes.size()); }
    // The first dataLength() payload bytes.
    QByteArray payload() const { return _edata.left(_dataLength); }

private:
    QByteArray _edata;
    int _dataLength = 0;
    int _metaType = 0;
};

}  // namespace Cv

#endif
