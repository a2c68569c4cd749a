/*
 * Builds the bytes of Standard MIDI Files in memory. A test chains event calls on a TrackBytes,
 * which appends them to one buffer in call order; chunk() then wraps that buffer as a track, and
 * smf() puts the header in front of all tracks. Values are written as given, without range checks.
 */
#ifndef CV_TEST_SMFBYTES_H
#define CV_TEST_SMFBYTES_H

// Standard MIDI File bytes built by hand, so that tests can write any file,
// broken ones too.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <initializer_list>

#include "canzo/scorefiles.h"

namespace CvTest {

inline QByteArray be32(quint32 v)
{
    QByteArray b;
    for (int shift = 24; shift >= 0; shift -= 8) {
        b.append(char((v >> shift) & 0xff));
    }
    return b;
}

inline QByteArray be16(quint16 v)
{
    return QByteArray().append(char(v >> 8)).append(char(v & 0xff));
}

// Seven bits per byte, highest group first, with the top bit set on all but the last byte. For 200
// the last byte is 0x48 and 0x81 is put before it; 0 gives a single zero byte.
inline QByteArray varLen(quint32 v)
{
    QByteArray b(1, char(v & 0x7f));
    while (v >>= 7) {
        b.prepend(char((v & 0x7f) | 0x80));
    }
    return b;
}

inline QByteArray smfHeader(int format, int trackCount, int division)
{
    return "MThd" + be32(6) + be16(quint16(format)) + be16(quint16(trackCount)) + be16(quint16(division));
}

// The events of one track, each after its delta time.
class TrackBytes
{
public:
    TrackBytes& raw(quint32 delta, std::initializer_list<int> bytes)
    {
        _data += varLen(delta);
        for (int b : bytes) {
            _data.append(char(b));
        }
        return *this;
    }
    TrackBytes& raw(quint32 delta, const QByteArray& bytes)
    {
        _data += varLen(delta) + bytes;
        return *this;
    }
    TrackBytes& noteOn(quint32 delta, int channel, int pitch, int velo = 100)
    {
        // The channel goes into the low four bits of the status byte, so it must be 0 to 15; a
        // larger one would alter the event type.
        return raw(delta, { 0x90 | channel, pitch, velo });
    }
    TrackBytes& noteOff(quint32 delta, int channel, int pitch)
    {
        return raw(delta, { 0x80 | channel, pitch, 0 });
    }
    // A note of len ticks, delta after the previous event.
    TrackBytes& note(quint32 delta, int channel, int pitch, quint32 len)
    {
        // The next event's delta counts from the end of this note, so notes added with delta 0
        // follow each other and do not form a chord.
        return noteOn(delta, channel, pitch).noteOff(len, channel, pitch);
    }
    TrackBytes& program(quint32 delta, int channel, int program)
    {
        return raw(delta, { 0xC0 | channel, program });
    }
    TrackBytes& meta(quint32 delta, int type, const QByteArray& data)
    {
        _data += varLen(delta);
        _data.append(char(0xff)).append(char(type));
        _data += varLen(quint32(data.size()));
        _data += data;
        return *this;
    }
    // With the end-of-track event; lengthDelta is added to the length field.
    QByteArray chunk(int lengthDelta = 0) const
    {
        // The explicit length 3 keeps the final zero byte, which would otherwise be taken as the
        // end of the string.
        const QByteArray body = _data + varLen(0) + QByteArray("\xff\x2f\x00", 3);
        return "MTrk" + be32(quint32(body.size() + lengthDelta)) + body;
    }
    const QByteArray& events() const { return _data; }

private:
    QByteArray _data;
};

inline QByteArray smf(int division, std::initializer_list<TrackBytes> tracks, int format = 1)
{
    QByteArray b = smfHeader(format, int(tracks.size()), division);
    for (const TrackBytes& t : tracks) {
        b += t.chunk();
    }
    return b;
}

}  // namespace CvTest

#endif
