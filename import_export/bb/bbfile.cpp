/*
 * Parses a whole song file held in memory into header fields, chords, chorus, style name and one
 * list of notes per channel. A cursor runs through the sections of varying length, so they must be
 * read in file order: bar types, chord types, chord roots, chorus. The style name is then searched
 * for, and the note records are located through the last four bytes. Sizes are checked before a
 * section is used, and a failure puts its reason in Canzo::lastError. Chords and tracks are
 * appended without clearing, so one object serves one file.
 */
#include "bbfile.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <QFile>
#include <QObject>

#include "bbtrack.h"
#include "core/canzo.h"
#include "midi/midicoreevent.h"

namespace Cv {

namespace {

// The time signature of each style: (numerator, denominator).
const int styleTable[24][2] = {
    { 4, 4 }, { 12, 8 }, { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 }, { 3, 4 },
    { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 },
    { 3, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 }, { 12, 8 }, { 12, 8 }, { 4, 4 },
};

const int keyTable[35] = {
    0, 0, -5, 2, -3, 4, -1, -6, 1, -4, 3, -2, 5, 7, -3, 6, -4, -2,
    -3, 4, -1, -6, 1, -4, 3, -2, 5, 0, -5, 2, 4, 6, 3, 5, 7,
};

}  // namespace

BBFile::BBFile()
{
    // The array has no initializer in the class, and bars that the file skips must read as 0.
    std::fill(std::begin(_barType), std::end(_barType), 0);
}

BBFile::~BBFile()
{
    qDeleteAll(_tracks);
}

// Returns false so that read can report and leave in one statement.
bool BBFile::fail(const QString& reason)
{
    Canzo::lastError = QObject::tr("Band-in-a-Box: %1").arg(reason);
    return false;
}

bool BBFile::read(const QString& path)
{
    _siglist.clear();
    _siglist.add(0, Fraction(4, 4));
    _path = path;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return fail(f.errorString());
    }
    _data = f.readAll();
    _size = _data.size();
    const unsigned char* a = reinterpret_cast<const unsigned char*>(_data.constData());
    const QString cut = QObject::tr("the file ends before its %1");
    // The arguments are long long so that the sum cannot wrap before it is compared with the size.
    auto has = [&](long long pos, long long n) { return pos >= 0 && n >= 0 && pos + n <= _size; };

    if (!has(0, 2)) {
        return fail(cut.arg(QObject::tr("header")));
    }
    _version = a[0];
    if (_version < 0x43 || _version > 0x49) {
        return fail(QObject::tr("unknown version byte %1").arg(_version));
    }
    const int n = a[1];
    // Covers the title and the fixed bytes after it, up to the bar start at n + 8. With n = 5 the
    // title is bytes 2 to 6, style 9, key 10, tempo 11 and 12, bar start 13: 14 bytes in all.
    if (!has(2, n + 7)) {
        return fail(cut.arg(QObject::tr("header")));
    }
    _title = QByteArray(reinterpret_cast<const char*>(a + 2), n);
    const int zero = _title.indexOf('\0');
    if (zero >= 0) {
        _title.truncate(zero);
    }
    // Stored from 1 and used from 0, so a stored 0 becomes -1 and is refused; the range check
    // keeps styleTable in bounds.
    _style = a[n + 4] - 1;
    if (_style < 0 || _style > 23) {
        return fail(QObject::tr("bad style number %1").arg(a[n + 4]));
    }
    const int k = a[n + 5];
    if (k > 34) {
        return fail(QObject::tr("bad key %1").arg(k));
    }
    _key = keyTable[k];
    // Low byte first: 44 and 1 give 300.
    _bpm = a[n + 6] + 256 * a[n + 7];

    int p = n + 8;
    // a run-length list from position pos up to limit; filled calls fill(pos, byte)
    auto runLength = [&](int pos, int limit, auto fill) {
        while (pos < limit) {
            if (!has(p, 1)) {
                return false;
            }
            const int c = a[p++];
            if (c == 0) {
                if (!has(p, 1)) {
                    return false;
                }
                pos += a[p++];
            } else {
                if (!fill(pos, c)) {
                    return false;
                }
                ++pos;
            }
        }
        return true;
    };

    const int barStart = a[p++];
    if (barStart != 255) {
        if (!runLength(barStart, 255, [&](int pos, int c) {
                _barType[pos] = static_cast<unsigned char>(c);
                return true;
            })) {
            return fail(cut.arg(QObject::tr("bar types")));
        }
    }
    const int sa = styleTable[_style][0];
    const int sb = styleTable[_style][1];
    const int beatsPerSlot = sa / sb;
    if (!runLength(0, 1020, [&](int pos, int c) {
            BBChord chord;
            chord.beat = beatsPerSlot * pos;
            chord.type = static_cast<unsigned char>(c);
            _chords.append(chord);
            return true;
        })) {
        return fail(cut.arg(QObject::tr("chord types")));
    }
    int roots = 0;
    int last = 0;
    // Tells a list that disagrees from one that is cut short, as both make runLength return false.
    bool mismatch = false;
    if (!runLength(0, 1020, [&](int pos, int c) {
            if (roots >= _chords.size() || _chords[roots].beat != beatsPerSlot * pos) {
                mismatch = true;
                return false;
            }
            BBChord& chord = _chords[roots++];
            // One byte holds both codes: the remainder is the root, the quotient the bass's
            // distance above it. 41 gives root 5 and distance 2, so bass 7; 5 gives distance 0,
            // and a bass equal to the root is stored as 0.
            chord.root = static_cast<unsigned char>(c % 18);
            const int bass = ((chord.root - 1 + c / 18) % 18 + 18) % 18 + 1;
            chord.bass = static_cast<unsigned char>(bass == chord.root ? 0 : bass);
            last = pos;
            return true;
        })) {
        return fail(mismatch ? QObject::tr("chord roots do not match the chord types") : cut.arg(QObject::tr("chord roots")));
    }
    // Too few roots end the list without a mismatch, so the count needs its own test.
    if (roots != _chords.size()) {
        return fail(QObject::tr("chord roots do not match the chord types"));
    }
    _measures = (last + sa - 1) / sa + 1;

    if (!has(p, 3)) {
        return fail(cut.arg(QObject::tr("chorus")));
    }
    // A leading 1 is stepped over, which moves the three chorus bytes along by one and calls for a
    // new size check.
    if (a[p] == 1) {
        ++p;
        if (!has(p, 3)) {
            return fail(cut.arg(QObject::tr("chorus")));
        }
    }
    _startChorus = a[p];
    _endChorus = a[p + 1];
    _repeats = a[p + 2];
    p += 3;
    // An end that is not after the start means no chorus, played once.
    if (_endChorus <= _startChorus) {
        _startChorus = 0;
        _endChorus = 0;
        _repeats = 1;
    }

    static const char sty[] = { 0x2e, 0x53, 0x54, 0x59 };
    bool found = false;
    // The name has no known position here, so a candidate is a 0x42 byte followed by a length
    // below 16. It counts only if the four-byte mark starts within the 16 positions after the
    // length; the first such candidate wins.
    for (int j = p; j + 1 < _size && !found; ++j) {
        if (a[j] != 0x42 || a[j + 1] >= 16) {
            continue;
        }
        for (int s = j + 2; s <= j + 17 && has(s, 4); ++s) {
            if (memcmp(a + s, sty, 4) == 0) {
                found = true;
                break;
            }
        }
        if (found) {
            if (!has(j + 2, a[j + 1])) {
                return fail(cut.arg(QObject::tr("style name")));
            }
            _styleName = QByteArray(reinterpret_cast<const char*>(a + j + 2), a[j + 1]);
        }
    }
    if (!found) {
        return fail(QObject::tr("no style name"));
    }

    if (_size < 4) {
        return fail(cut.arg(QObject::tr("note records")));
    }
    const int offset = a[_size - 4] + 256 * a[_size - 3];
    const int records = a[_size - 2] + 256 * a[_size - 1];
    if (records == 0) {
        return true;
    }
    // This one check covers all records, so the loop below indexes them freely.
    if (!has(offset, 12LL * records)) {
        return fail(cut.arg(QObject::tr("note records")));
    }
    // The song's length in file ticks. Multiplying before dividing keeps 12/8 exact: 10 bars give
    // 10 * 120 * 4 * 12 / 8 = 7200.
    const long long end = 1LL * _measures * _bbDivision * 4 * sa / sb;
    int lastLen = 0;
    auto int32 = [&](int pos) {
        return int(quint32(a[pos]) | quint32(a[pos + 1]) << 8 | quint32(a[pos + 2]) << 16 | quint32(a[pos + 3]) << 24);
    };
    for (int i = 0; i < records; ++i) {
        const int r = offset + 12 * i;
        const int tick = int32(r);
        const int status = a[r + 4];
        const int type = status & 0xf0;
        if (type == 0xb0 || type == 0xc0) {
            continue;
        }
        // Any other kind of record ends the list without an error; the notes read so far are kept.
        if (type != 0x90) {
            break;
        }
        const int channel = a[r + 7];
        BBTrack* track = nullptr;
        for (BBTrack* t : _tracks) {
            if (t->outChannel() == channel) {
                track = t;
                break;
            }
        }
        if (!track) {
            track = new BBTrack(this);
            track->setOutChannel(channel);
            _tracks.append(track);
        }
        // Shifts the start by 480 ticks, so a record at 480 begins the song at 0.
        const long long t = 1LL * tick - 4 * _bbDivision;
        if (t >= end) {
            continue;
        }
        int len = int32(r + 8);
        // A zero length repeats that of the last note kept, on whatever channel; without one the
        // note is dropped.
        if (len == 0) {
            len = lastLen;
        }
        if (len == 0) {
            continue;
        }
        lastLen = len;
        const long long on = t * Canzo::division / _bbDivision;
        const long long duration = 1LL * len * Canzo::division / _bbDivision;
        // Staying within half the int range leaves room for later sums of on-time and duration.
        if (on < INT_MIN / 2 || duration < INT_MIN / 2 || on + duration > INT_MAX / 2) {
            return fail(QObject::tr("a note record lies beyond the song's length"));
        }
        Event e(ME_NOTE);
        e.setChannel(channel);
        e.setDataA(static_cast<unsigned char>(qMin(int(a[r + 5]), 127)));
        e.setDataB(static_cast<unsigned char>(qMin(int(a[r + 6]), 127)));
        e.setOntime(int(on));
        e.setDuration(int(duration));
        track->events().append(e);
    }
    return true;
}

}  // namespace Cv
