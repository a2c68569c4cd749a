// Pitches of strings and frets, and the fitting of a chord's notes onto
// strings: notes keep a string that is free and plays them (a harmonic its
// fret too, and one lower note of the chord the string stops under it); the
// others take, from the highest pitch down, the free string with the lowest
// fret. A note left without one is a conflict and shares a string that
// plays it.

#include "stringdata.h"

#include <algorithm>
#include <climits>

#include "instrument.h"
#include "model/part.h"
#include "model/staff.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Whether interval (semitones above a stopped or open string) is that of one
// of the partials a string sounds as a harmonic: the octave, twelfth ...
bool isPartialInterval(int interval)
{
    static const int partials[] = { 12, 19, 24, 28, 31, 34, 36, 38, 40 };
    return std::find(std::begin(partials), std::end(partials), interval) != std::end(partials);
}

}  // namespace

StringData::StringData(int numFrets, int numStrings, const int pitches[])
    : _frets(numFrets)
{
    for (int i = 0; i < numStrings; ++i) {
        _stringTable.append(instrString(pitches[i]));
    }
}

StringData::StringData(int numFrets, const QList<instrString>& strings)
    : _stringTable(strings), _frets(numFrets)
{
}

int StringData::frettedStrings() const
{
    return int(std::count_if(_stringTable.begin(), _stringTable.end(), [](const instrString& s) { return !s.open; }));
}

int StringData::transposition(const Staff* staff, const Fraction& tick) const
{
    if (!staff || !staff->part()) {
        return 0;
    }
    const Instrument* instr = staff->part()->instrument(tick);
    return instr ? instr->transpose().chromatic : 0;
}

void StringData::set(const StringData& d)
{
    *this = d;
    constexpr int banjoFrets = 24;
    constexpr int banjoFifthStringStart = 5;
    if (_stringTable.size() == 5 && _stringTable[0].pitch > _stringTable[1].pitch) {
        _frets = banjoFrets;
        _stringTable[0].startFret = banjoFifthStringStart;
    }
}

int StringData::getPitch(int string, int fret, const Staff* staff, const Fraction& tick) const
{
    if (string < 0 || string >= strings()) {
        return -1;
    }
    const instrString& s = _stringTable[tableIdx(string)];
    int pitch = s.open ? s.pitch : s.pitch + fret;
    if (!s.open && s.startFret > 0 && fret >= s.startFret) {
        pitch -= s.startFret;
    }
    return pitch + transposition(staff, tick);
}

int StringData::fret(int pitch, int string, const Staff* staff, const Fraction& tick) const
{
    if (string < 0 || string >= strings()) {
        return -1;
    }
    const instrString& s = _stringTable[tableIdx(string)];
    int f = pitch - transposition(staff, tick) - s.pitch;
    if (s.open) {
        return f == 0 ? 0 : -1;
    }
    if (f > 0 && s.startFret > 0) {
        f += s.startFret;
    }
    return (f < 0 || f > _frets) ? -1 : f;
}

bool StringData::convertPitch(int pitch, const Staff* staff, const Fraction& tick, int* string, int* fret) const
{
    int best = -1;
    int bestFret = INT_MAX;
    for (int s = 0; s < strings(); ++s) {
        const int f = this->fret(pitch, s, staff, tick);
        if (f >= 0 && f < bestFret) {
            best = s;
            bestFret = f;
        }
    }
    if (best < 0) {
        return false;
    }
    *string = best;
    *fret = bestFret;
    return true;
}

void StringData::fretNotes(std::vector<FretNote>& notes, const Staff* staff, const Fraction& tick) const
{
    std::vector<bool> used(size_t(std::max(strings(), 0)), false);
    std::vector<size_t> order(notes.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&notes](size_t a, size_t b) {
        return notes[a].pitch > notes[b].pitch;
    });

    std::vector<bool> placed(notes.size(), false);
    // the pitch of the harmonic that holds a string, -1 for none
    std::vector<int> harmonicOn(used.size(), -1);
    // notes that can stay where they are
    for (size_t i : order) {
        FretNote& n = notes[i];
        if (n.string < 0 || n.string >= strings()) {
            continue;
        }
        if (used[size_t(n.string)]) {
            // the note an artificial harmonic's string stops, under the harmonic
            const int f = fret(n.pitch, n.string, staff, tick);
            if (!n.harmonic && harmonicOn[size_t(n.string)] > n.pitch && f >= 0) {
                n.fret = f;
                placed[i] = true;
                harmonicOn[size_t(n.string)] = -1;
            }
            continue;
        }
        // a harmonic sounds a partial of the note its fret stops, or of the
        // open string touched there
        const bool harmonicOnNeck = n.harmonic && n.fret >= 0 && n.fret <= _frets
                                    && (isPartialInterval(n.pitch - getPitch(n.string, n.fret, staff, tick))
                                        || isPartialInterval(n.pitch - getPitch(n.string, 0, staff, tick)));
        const int f = harmonicOnNeck ? n.fret : fret(n.pitch, n.string, staff, tick);
        if (f >= 0) {
            n.fret = f;
            used[size_t(n.string)] = true;
            placed[i] = true;
            if (n.harmonic) {
                harmonicOn[size_t(n.string)] = n.pitch;
            }
        }
    }
    // the rest take the free string with the lowest fret
    for (size_t i : order) {
        if (placed[i]) {
            notes[i].fretConflict = false;
            continue;
        }
        FretNote& n = notes[i];
        int best = -1;
        int bestFret = INT_MAX;
        for (int s = 0; s < strings(); ++s) {
            if (used[size_t(s)]) {
                continue;
            }
            const int f = fret(n.pitch, s, staff, tick);
            if (f >= 0 && f < bestFret) {
                best = s;
                bestFret = f;
            }
        }
        if (best >= 0) {
            n.string = best;
            n.fret = bestFret;
            n.fretConflict = false;
            used[size_t(best)] = true;
        } else {
            // no free string plays it: it stays on its staff, on a string
            // that plays it though another note holds it, its own first
            n.fretConflict = true;
            int shared = -1;
            int sharedFret = fret(n.pitch, n.string, staff, tick);
            if (sharedFret >= 0) {
                shared = n.string;
            } else {
                for (int s = 0; s < strings(); ++s) {
                    const int f = fret(n.pitch, s, staff, tick);
                    if (f >= 0 && (shared < 0 || f < sharedFret)) {
                        shared = s;
                        sharedFret = f;
                    }
                }
            }
            if (shared >= 0) {
                n.string = shared;
                n.fret = sharedFret;
            } else if (n.string >= 0 && n.string < strings() && !used[size_t(n.string)]) {
                // nothing plays it: it keeps its string when no other note has it
                used[size_t(n.string)] = true;
            } else {
                n.string = -1;
            }
        }
    }
}

void StringData::write(XmlWriter& xml) const
{
    xml.stag("StringData");
    xml.tag("frets", _frets);
    for (const instrString& str : _stringTable) {
        QString tag("string");
        if (str.open) {
            tag += QLatin1String(" open=\"1\"");
        }
        if (str.startFret) {
            tag += QString(" startFret=\"%1\"").arg(str.startFret);
        }
        xml.tag(tag, str.pitch);
    }
    xml.etag();
}

void StringData::read(XmlReader& e)
{
    _stringTable.clear();
    _frets = 0;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "frets") {
            _frets = e.readInt();
        } else if (tag == "string") {
            const bool open = e.intAttribute("open", 0) != 0;
            const int start = e.intAttribute("startFret", 0);
            _stringTable.append(instrString(e.readInt(), open, start));
        } else {
            e.unknown();
        }
    }
}

}  // namespace Cv
