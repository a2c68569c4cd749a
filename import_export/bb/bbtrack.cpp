/*
 * Turns a track's raw notes into chords in two steps that each replace the event list. First
 * cleanup sorts the notes, quantizes them bar by bar and resolves overlaps of equal pitch; then
 * findChords gathers notes that sound together. That order matters, because the grouping stops its
 * search early and relies on ascending on-times.
 */
#include "bbtrack.h"

#include <algorithm>
#include <vector>

#include "bbfile.h"
#include "core/canzo.h"
#include "midi/midicoreevent.h"
#include "core/utils.h"

namespace Cv {

// Needs events sorted by on-time and appends those starting in [startTick, endTick) to dst.
void BBTrack::quantize(int startTick, int endTick, EventList* dst)
{
    int i = 0;
    while (i < _events.size() && _events[i].ontime() < startTick) {
        ++i;
    }
    int first = i;
    int mlen = Canzo::division * 64;
    for (; i < _events.size() && _events[i].ontime() < endTick; ++i) {
        if (_events[i].type() == ME_NOTE) {
            mlen = std::min(mlen, _events[i].duration());
        }
    }
    const int last = i;
    int raster = Canzo::division;
    // Takes the finest grid step not shorter than the shortest note in the range. With a division
    // of 480 the steps are 30, 60, 120 and 240, so a shortest note of 100 gives 120, and one of
    // 300 falls back to 480.
    for (int d : { 16, 8, 4, 2 }) {
        if (Canzo::division / d >= mlen) {
            raster = Canzo::division / d;
            break;
        }
    }
    for (i = first; i < last; ++i) {
        Event e = _events[i];
        if (e.type() == ME_NOTE) {
            const int on = (e.ontime() + raster / 2) / raster * raster;
            // Keeps the end in place while the start moves: on a grid of 120, a note at 170
            // lasting 100 moves to 120 and lasts 150.
            e.setDuration(e.duration() - (on - e.ontime()));
            e.setOntime(on);
        }
        dst->append(e);
    }
    // the first later note with another on-time, from the end backwards
    std::vector<int> next(size_t(dst->size()), -1);
    for (int j = dst->size() - 2; j >= 0; --j) {
        const int k = j + 1;
        next[size_t(j)] = (*dst)[k].ontime() != (*dst)[j].ontime() ? k : next[size_t(k)];
    }
    // Runs over earlier bars too, so a note that ended the previous bar now finds its successor.
    for (int j = 0; j < dst->size(); ++j) {
        Event& e = (*dst)[j];
        if (e.type() != ME_NOTE) {
            continue;
        }
        const int f = next[size_t(j)];
        const int gap = f < 0 ? 0 : (*dst)[f].ontime() - e.offtime();
        // An end within about one grid step of the next start is drawn to it. On a grid of 120, a
        // note ending at 400 before one at 480 is extended to 480; other lengths are rounded on
        // their own.
        if (f < 0 || gap <= -raster || gap > raster) {
            e.setDuration(quantizeLen(e.duration(), raster));
        } else {
            e.setDuration((*dst)[f].ontime() - e.ontime());
        }
    }
}

void BBTrack::cleanup()
{
    std::stable_sort(_events.begin(), _events.end(),
                     [](const Event& a, const Event& b) { return a.ontime() < b.ontime(); });
    int last = 0;
    for (const Event& e : _events) {
        if (e.type() == ME_NOTE) {
            last = std::max(last, e.offtime());
        }
    }
    EventList dst;
    int startTick = 0;
    const TimeSigMap& sigmap = _file->siglist();
    // notes only start within the song: its bars bound the walk
    for (int bar = 1; bar <= _file->measures() + 1; ++bar) {
        const int endTick = sigmap.bar2tick(bar, 0);
        quantize(startTick, endTick, &dst);
        // Tested after quantizing, so the bar holding the last note end is still handled.
        if (endTick > last) {
            break;
        }
        startTick = endTick;
    }
    _events.clear();
    for (int i = 0; i < dst.size(); ++i) {
        Event e = dst[i];
        if (e.type() == ME_NOTE) {
            if (e.duration() <= 0) {
                continue;
            }
            // A note ends where the same pitch starts again: 0 to 480 with a repeat at 240 is cut
            // to 240.
            for (int j = i + 1; j < dst.size() && dst[j].ontime() < e.offtime(); ++j) {
                if (dst[j].type() == ME_NOTE && dst[j].pitch() == e.pitch()) {
                    e.setDuration(dst[j].ontime() - e.ontime());
                    break;
                }
            }
            // a repeated note at the same time adds nothing
            if (e.duration() <= 0) {
                continue;
            }
        }
        _events.insert(e);
    }
}

void BBTrack::findChords()
{
    EventList dst;
    std::vector<bool> taken(size_t(_events.size()), false);
    for (int i = 0; i < _events.size(); ++i) {
        if (taken[size_t(i)]) {
            continue;
        }
        const Event& e = _events[i];
        if (e.type() != ME_NOTE) {
            dst.append(e);
            continue;
        }
        Event chord(ME_CHORD);
        chord.setOntime(e.ontime());
        chord.setDuration(e.duration());
        chord.setVoice(0);
        chord.notes().append(e);
        for (int j = i + 1; j < _events.size(); ++j) {
            const Event& n = _events[j];
            // Later events start later still, so none can belong to this chord.
            if (n.ontime() > e.ontime() + 3) {
                break;
            }
            if (taken[size_t(j)] || n.type() != ME_NOTE) {
                continue;
            }
            // Both ends are compared with the chord's first note, not with a neighbour, so small
            // differences cannot add up. With a first note of 0 to 480, 2 to 479 joins it and 2 to
            // 240 starts its own chord.
            if (std::abs(n.ontime() - e.ontime()) <= 3 && std::abs(n.offtime() - e.offtime()) <= 3) {
                chord.notes().append(n);
                taken[size_t(j)] = true;
            }
        }
        dst.append(chord);
    }
    _events = dst;
}

}  // namespace Cv
