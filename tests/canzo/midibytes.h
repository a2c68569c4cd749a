/*
 * Builds a Standard MIDI File of format 1 in memory, a header chunk followed by one chunk per
 * track. Each track's body is put together first, because its byte count is written ahead of it.
 * Inside a body every message follows a variable-length delta, the ticks since the message before.
 */
#ifndef CV_TEST_MIDIBYTES_H
#define CV_TEST_MIDIBYTES_H

// Standard MIDI Files of whole tracks, for the tests that open them in the
// program.

#include <array>
#include <map>

#include <QByteArray>
#include <QList>

namespace CvTest {

// One MIDI track: its name, program and notes (pitch, start and length in ticks of 480 a quarter).
struct MidiTrack {
    QByteArray name;
    int program = 0;
    QList<std::array<int, 3>> notes;
};

inline QByteArray midiBigEndian(quint32 v, int bytes)
{
    QByteArray b;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        b.append(char((v >> shift) & 0xff));
    }
    return b;
}

// Seven bits a byte, highest first, with the top bit set on all but the last: 480 is 3 * 128 + 96
// and gives 83 60 in hex.
inline QByteArray midiVarLength(quint32 v)
{
    QByteArray b(1, char(v & 0x7f));
    while (v >>= 7) {
        b.prepend(char((v & 0x7f) | 0x80));
    }
    return b;
}

inline QByteArray midiBytes(const QList<MidiTrack>& tracks)
{
    QByteArray file = "MThd" + midiBigEndian(6, 4) + midiBigEndian(1, 2) + midiBigEndian(quint32(tracks.size()), 2) + midiBigEndian(480, 2);
    int channel = 0;
    for (const MidiTrack& t : tracks) {
        QByteArray body;
        if (!t.name.isEmpty()) {
            body += midiVarLength(0) + QByteArray("\xff\x03", 2) + midiVarLength(quint32(t.name.size())) + t.name;
        }
        body += midiVarLength(0) + char(0xC0 | channel) + char(t.program);
        // Sorts by tick; equal ticks keep insertion order, so a repeated pitch ends before it is
        // struck again if its notes are listed in time order.
        std::multimap<int, QByteArray> events;
        for (const auto& n : t.notes) {
            events.insert({ n[1], QByteArray() + char(0x90 | channel) + char(n[0]) + char(100) });
            events.insert({ n[1] + n[2], QByteArray() + char(0x80 | channel) + char(n[0]) + char(0) });
        }
        int time = 0;
        for (const auto& e : events) {
            body += midiVarLength(quint32(e.first - time)) + e.second;
            time = e.first;
        }
        body += midiVarLength(0) + QByteArray("\xff\x2f\x00", 3);
        file += "MTrk" + midiBigEndian(quint32(body.size()), 4) + body;
        ++channel;
    }
    return file;
}

}  // namespace CvTest

#endif
