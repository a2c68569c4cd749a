#ifndef CV_BENCH_SMFWRITER_H
#define CV_BENCH_SMFWRITER_H

// Generated pieces for the synthesizer benchmarks: channel messages at
// ticks, written as a Standard MIDI File for peers and played as events
// into our synthesizers.

#include <algorithm>
#include <cstdint>
#include <vector>

#include <QByteArray>

#include "midi/playevent.h"

namespace CvBench {

// One channel message at a tick; program changes use type 0xC0 here.
struct SmfEvent {
    int tick;
    int order;
    uint8_t type;
    uint8_t channel;
    uint8_t a;
    uint8_t b;
};

// Sorts by tick, keeping the order of the events of one tick.
inline void sortEvents(std::vector<SmfEvent>& ev)
{
    std::stable_sort(ev.begin(), ev.end(), [](const SmfEvent& x, const SmfEvent& y) {
        return x.tick != y.tick ? x.tick < y.tick : x.order < y.order;
    });
}

inline void putVarLen(QByteArray& out, uint32_t v)
{
    uint8_t bytes[5];
    int n = 0;
    do {
        bytes[n++] = uint8_t(v & 0x7f);
        v >>= 7;
    } while (v);
    while (n--) {
        out.append(char(bytes[n] | (n ? 0x80 : 0)));
    }
}

inline void putBE(QByteArray& out, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        out.append(char((v >> (8 * i)) & 0xff));
    }
}

// Format 1: a tempo track, then one track per channel; ev sorted by tick.
inline QByteArray standardMidiFile(const std::vector<SmfEvent>& ev, int division, double bpm)
{
    QByteArray out("MThd");
    putBE(out, 6, 4);
    putBE(out, 1, 2);
    putBE(out, 17, 2);
    putBE(out, uint32_t(division), 2);
    auto track = [&](const QByteArray& body) {
        out.append("MTrk");
        putBE(out, uint32_t(body.size()), 4);
        out.append(body);
    };
    QByteArray tempo;
    putVarLen(tempo, 0);
    tempo.append("\xff\x51\x03", 3);
    putBE(tempo, uint32_t(60000000 / bpm), 3);
    putVarLen(tempo, 0);
    tempo.append("\xff\x2f\x00", 3);
    track(tempo);
    for (int ch = 0; ch < 16; ++ch) {
        QByteArray body;
        int last = 0;
        for (const SmfEvent& e : ev) {
            if (e.channel != ch) {
                continue;
            }
            putVarLen(body, uint32_t(e.tick - last));
            last = e.tick;
            body.append(char(e.type | ch));
            body.append(char(e.a));
            if (e.type != 0xC0) {
                body.append(char(e.b));
            }
        }
        putVarLen(body, 0);
        body.append("\xff\x2f\x00", 3);
        track(body);
    }
    return out;
}

// The event as our synthesizers take it: a program change is controller
// 129, a note-off a note-on of velocity 0.
inline Cv::PlayEvent playEventOf(const SmfEvent& e)
{
    if (e.type == 0xC0) {
        return Cv::PlayEvent(0xB0, e.channel, 129, e.a);
    }
    if (e.type == 0x80) {
        return Cv::PlayEvent(0x90, e.channel, e.a, 0);
    }
    return Cv::PlayEvent(e.type, e.channel, e.a, e.b);
}

}  // namespace CvBench

#endif
