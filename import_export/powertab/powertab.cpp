// The PowerTab reader: the file's records in file order into the song model,
// the staff map of each section, the second voice merged into the first and
// the rhythm slashes turned into beats.

#include "powertab.h"

#include <algorithm>

#include <QFile>
#include <QObject>

#include "core/canzo.h"
#include "file/importlimits.h"
#include "model/masterscore.h"

namespace Cv {

namespace {

const char* const pitchNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

// the most strings a staff of the song may have
constexpr int MAX_STRINGS = 10;

// The common tuning of n strings, the first string first: a bass's of up to
// six strings (G D A E, a low B for five, a high C for six), else a guitar's,
// with strings a fourth apart below its low E.
std::vector<int> commonTuning(int n, bool bass)
{
    std::vector<int> tuning;
    if (bass && n <= 6) {
        if (n == 6) {
            tuning.push_back(48);
        }
        for (int p : { 43, 38, 33, 28, 23 }) {
            tuning.push_back(p);
        }
    } else {
        for (int p : { 64, 59, 55, 50, 45, 40 }) {
            tuning.push_back(p);
        }
        while (int(tuning.size()) < n) {
            tuning.push_back(tuning.back() - 5);
        }
    }
    // Cuts the list to the number of strings asked for, dropping the lowest: a bass of four keeps
    // 43, 38, 33, 28. A guitar of seven was filled up above with 40 - 5 = 35.
    tuning.resize(size_t(n));
    return tuning;
}

}  // namespace

// Orders the keys by all three fields, so two chords count as the same diagram only when every
// field matches. The lookup in copyTracks() depends on this.
bool PowerTab::chordData::operator<(const chordData& o) const
{
    if (k1 != o.k1) {
        return k1 < o.k1;
    }
    if (k2 != o.k2) {
        return k2 < o.k2;
    }
    return k3 < o.k3;
}

// Finds the entry for pos or appends a new one, so asking for a position creates it. Entries stay
// in the order of first use, not sorted by position.
PowerTab::ptPosition& PowerTab::ptSection::getPosition(int pos)
{
    for (ptPosition& p : positions) {
        if (p.position == pos) {
            return p;
        }
    }
    positions.emplace_back();
    positions.back().position = pos;
    return positions.back();
}

// Scans all entries because they aren't sorted: positions 3, 8 and 5 give 9. A section without
// positions gives 0.
int PowerTab::ptSection::getNextPositionNumber() const
{
    int next = 0;
    for (const ptPosition& p : positions) {
        next = std::max(next, p.position + 1);
    }
    return next;
}

// Grows the list of staves on demand, leaving empty beat lists for the staves in between. The
// index must not be negative, so entries of the staff map that stand for rhythm slashes have to be
// filtered out or converted first.
PowerTab::BeatList& PowerTab::ptSection::beatList(int staff)
{
    if (staff >= int(beats.size())) {
        beats.resize(size_t(staff) + 1);
    }
    return beats[size_t(staff)];
}

// Makes beats for the staves that the map gives to rhythm slashes. A map no longer than the number
// of staves holds no additional entries, and there is nothing to do. The slashes, chord texts and
// staff map must have been read before.
void PowerTab::ptSection::copyTracks(ptTrack* track)
{
    if (int(staffMap.size()) <= staves) {
        return;
    }
    const ptChordText* inForce = nullptr;
    bool started = false;
    for (int e : staffMap) {
        if (e >= 0) {
            continue;
        }
        if (!started) {
            // Slashes standing before the first chord text use that chord too, since there is no
            // earlier one to take.
            inForce = chordTextMap.empty() ? nullptr : &chordTextMap.begin()->second;
            started = true;
        }
        // Undoes the packing of getStaffMap(), which stores staff j as -(j + 1): an entry of -3
        // means staff 2. The shift by one lets staff 0 be told from a slash entry.
        const int g = -(e + 1);
        for (const stRhytmSlash& rs : rhytm) {
            const auto ct = chordTextMap.find(rs.position);
            if (ct != chordTextMap.end()) {
                inForce = &ct->second;
            }
            std::shared_ptr<ptBeat> beat = std::make_shared<ptBeat>(g, 0);
            beat->position = rs.position;
            beat->duration = rs.duration;
            beat->dotted = rs.dotted;
            beat->doubleDotted = rs.doubleDotted;
            beat->triplet = rs.triplet;
            beat->isRest = rs.isRest;
            if (!rs.isRest && inForce) {
                const auto diagram = track->diagramMap.find(inForce->key);
                if (diagram != track->diagramMap.end()) {
                    const std::vector<int>& frets = diagram->second.frets;
                    for (size_t i = 0; i < frets.size(); ++i) {
                        // The values 254 and 255 give no note; a 0 does, with fret value 0. A
                        // chord without a diagram leaves the beat without notes, yet it still
                        // keeps its place and duration.
                        if (frets[i] < 254) {
                            ptNote n;
                            n.value = frets[i];
                            n.str = int(i);
                            beat->notes.push_back(n);
                        }
                    }
                }
            }
            beatList(g).push_back(beat);
        }
    }
}

// Creates all sections up to n, each numbered by its index, so that the two blocks of the file
// meet in the same section when they use the same number.
PowerTab::ptSection& PowerTab::ptTrack::getSection(int n)
{
    while (int(sections.size()) <= n) {
        sections.emplace_back(int(sections.size()));
    }
    return sections[size_t(n)];
}

PowerTab::PowerTab(QFile* f, MasterScore* s) : _file(f), score(s)
{
}

PowerTab::~PowerTab() = default;

// The double remainder keeps the index within 0 to 11 for negative pitches as well: -1 gives 11, a
// B. Each name is followed by a space, the last one included.
QString PowerTab::crTS(int n, const int pitches[])
{
    QString s;
    for (int i = 0; i < n; ++i) {
        s += QString(pitchNames[((pitches[i] % 12) + 12) % 12]) + " ";
    }
    return s;
}

// Leaves the reader by an exception that read() catches. The read functions can therefore use each
// value at once, without handing error codes upward.
void PowerTab::fail(const QString& reason)
{
    throw ReadError { reason };
}

// All reading except the version check passes through here, so a file that ends early stops the
// import at that point instead of supplying short data.
QByteArray PowerTab::readRaw(qint64 n)
{
    const QByteArray b = _file->read(n);
    if (b.size() != n) {
        fail(QObject::tr("unexpected end of file"));
    }
    return b;
}

// The cast matters where char is signed: a byte of 0xFF has to come out as 255, not -1, for the
// length and flag tests elsewhere.
int PowerTab::readUChar()
{
    return static_cast<unsigned char>(readRaw(1).at(0));
}

int PowerTab::readChar()
{
    return readUChar();
}

bool PowerTab::readBoolean()
{
    return readUChar() != 0;
}

// Low byte first and never negative, so the result lies in 0 to 65535: bytes 0x34 0x12 give
// 0x1234. readHeaderItems() relies on this when it compares with 0xFFFF.
int PowerTab::readShort()
{
    const QByteArray b = readRaw(2);
    return int(static_cast<unsigned char>(b[0])) | (int(static_cast<unsigned char>(b[1])) << 8);
}

int PowerTab::readInt()
{
    const QByteArray b = readRaw(4);
    // Put together unsigned, from the highest byte down, so that no shift runs into a sign bit.
    // The cast at the end makes four bytes of 0xFF come out as -1.
    quint32 v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(b[i]);
    }
    return static_cast<qint32>(v);
}

QByteArray PowerTab::readString(int size)
{
    // A size of -1 means that the length stands in the file: one byte, or two more when that byte
    // is 255. Bytes 255, 0x2C, 0x01 announce 300 characters.
    if (size == -1) {
        size = readUChar();
        if (size == 255) {
            size = readShort();
        }
    }
    return readRaw(size);
}

// Reads the bytes rather than seeking, because QFile can seek past the end without an error and
// the missing data would go unnoticed.
void PowerTab::skip(qint64 n)
{
    readRaw(n);
}

// Reads the count and the class tag before the first item. With a count of zero no tag follows, so
// nothing more may be read. A tag of 0xFFFF introduces a new class with schema and name; any other
// value is the whole tag.
int PowerTab::readHeaderItems()
{
    const int count = readShort();
    if (count == 0) {
        return 0;
    }
    if (readShort() == 0xFFFF) {
        const int schema = readShort();
        if (schema != 1) {
            fail(QObject::tr("unknown class schema %1").arg(schema));
        }
        skip(readShort());   // class name
    }
    // every item takes a byte at least, and a class tag separates two
    const qint64 left = _file->size() - _file->pos();
    // Rejects an impossible count before anything is read for it: five items need 5 bytes and four
    // tags of 2 bytes, so 3 * 5 - 2 = 13 must be left.
    if (3 * qint64(count) - 2 > left) {
        fail(QObject::tr("unexpected end of file: %1 items").arg(count));
    }
    return count;
}

// The tag of the first item was taken by readHeaderItems(), and this loop takes those between
// items. None follows the last, so reading one there would shift everything after the list.
template<class F>
void PowerTab::readList(F item)
{
    const int n = readHeaderItems();
    for (int i = 0; i < n; ++i) {
        item(i);
        if (i < n - 1) {
            readShort();
        }
    }
}

void PowerTab::readVersion()
{
    // Read directly, not through readRaw(), so that a short or empty file is reported as not being
    // a PowerTab file. A missing version becomes -1 and can't match.
    const QByteArray tag = _file->read(4);
    const QByteArray v = _file->read(2);
    const int version = v.size() == 2 ? (static_cast<unsigned char>(v[0]) | (static_cast<unsigned char>(v[1]) << 8)) : -1;
    const QString id = QString::fromLatin1(tag) + "-" + QString::number(version);
    if (id != "ptab-4") {
        fail(QObject::tr("not a PowerTab 4 file (%1)").arg(id));
    }
}

// Which fields follow depends on the values read on the way, and those not kept must still be read
// to reach the next record. An unknown classification stops the import, since the length of its
// data isn't known.
void PowerTab::readSongInfo(ptSongInfo& info)
{
    const int classification = readUChar();
    if (classification == 0) {
        readUChar();
        info.name = readString();
        info.interpret = readString();
        switch (readUChar()) {
        case 0:
            readUChar();
            info.album = readString();
            readShort();
            readUChar();
            break;
        case 1:
            info.album = readString();
            readUChar();
            break;
        case 2:
            info.album = readString();
            readShort();
            readShort();
            readShort();
            break;
        default:
            break;
        }
        if (readUChar() == 0) {
            info.author = readString();
            readString();
        }
        for (int i = 0; i < 7; ++i) {
            readString();
        }
    } else if (classification == 1) {
        info.name = readString();
        readString();
        readShort();
        readUChar();
        for (int i = 0; i < 3; ++i) {
            readString();
        }
    } else {
        fail(QObject::tr("unknown song classification %1").arg(classification));
    }
}

// The index of an entry in infos is also its staff number in the staff map. The track number in
// messages counts on through both blocks.
void PowerTab::readTrackInfo(ptTrack& track)
{
    TrackInfo info;
    const QString which = QString("track %1").arg(track.infos.size() + 1);
    readUChar();
    info.name = readString();
    info.patch = readUChar();
    skip(7);
    readString();
    readUChar();
    const int n = readUChar();
    if (n > MAX_STRINGS) {
        fail(QObject::tr("%1: %2 strings").arg(which).arg(n));
    }
    for (int i = 0; i < n; ++i) {
        const int pitch = readUChar();
        // Keeps tunings within the MIDI pitch range of 0 to 127.
        if (pitch > 127) {
            fail(QObject::tr("%1: tuning pitch %2").arg(which).arg(pitch));
        }
        info.strings.push_back(pitch);
    }
    track.infos.push_back(info);
}

void PowerTab::readChord(ptTrack& track)
{
    ptChord chord;
    chord.key.k1 = readShort();
    chord.key.k2 = readUChar();
    chord.key.k3 = readShort();
    skip(2);
    const int n = readUChar();
    for (int i = 0; i < n; ++i) {
        chord.frets.push_back(readUChar());
    }
    // emplace() doesn't overwrite, so the first diagram with a given key stays.
    track.diagramMap.emplace(chord.key, chord);
}

void PowerTab::readFontSettings()
{
    readString();
    readInt();
    readInt();
    skip(3);
    readInt();
}

void PowerTab::readFloatingText()
{
    readString();
    for (int i = 0; i < 4; ++i) {
        readInt();
    }
    readUChar();
    readFontSettings();
}

// Both values kept are bit masks over the guitars of the block, used in getStaffMap(): 0x05 names
// guitars 0 and 2.
void PowerTab::readGuitarIn(ptTrack& track)
{
    ptGuitarIn gi;
    gi.section = readShort();
    readUChar();   // staff
    readUChar();   // position
    gi.rhytmSlash = readUChar();
    gi.staff = readUChar();
    track.guitarin.push_back(gi);
}

// The marker's data: the beat counted in bits 7 to 10 (half, dotted half,
// quarter ... dotted 32nd), the kind of marker in bits 11 and 12 (0 hidden,
// 1 shown, 2 l'istesso tempo, 3 a change of pace), a triplet feel in bits 0
// to 2 and the l'istesso beat in bits 3 to 6; then its description.
void PowerTab::readTempoMarker(ptTrack&)
{
    TempoMarker marker;
    marker.section = readShort();
    readUChar();   // position
    marker.bpm = readShort();
    const int data = readShort();
    // Read before the marker can be given up below, since the next record begins after this text.
    marker.description = readString();
    const int beat = (data >> 7) & 0x0F;
    const int kind = (data >> 11) & 0x03;
    if (beat > 9 || kind > 1) {
        return;
    }
    // An even code is a plain value and the odd one after it its dotted form: 2 gives 1/4, and 3
    // gives 1/4 * 3/2 = 3/8.
    const Fraction plain(1, 2 << (beat / 2));
    marker.beat = beat % 2 ? plain * Fraction(3, 2) : plain;
    marker.shown = kind == 1;
    if (marker.bpm) {
        // Kept aside because the block lists its markers before its sections;
        // readDataInstruments() assigns them at the end. A marker with a tempo of 0 is dropped.
        pendingTempos.push_back(marker);
    }
}

void PowerTab::readDynamic()
{
    readShort();
    readUChar();
    readUChar();
    readShort();
}

void PowerTab::readSectionSymbol(ptTrack&)
{
    const int section = readShort();
    const int position = readUChar();
    const int v = readInt();
    pendingSymbols.push_back({ { section, position }, v >> 16 });
}

// The number of accidentals in the low four bits, 1 to 7 sharps and 8 to 14
// one to seven flats; 0x10 shows the key, 0x20 cancels it to C, 0x40 is minor.
void PowerTab::readKeySignature(ptBar& bar)
{
    const int k = readUChar();
    const int accidentals = k & 0x0F;
    // Flats become negative: a byte of 0x1A has 10 in its low bits, and 7 - 10 = -3 means three
    // flats, shown. The cancel bit and the leftover value 15 both give 0.
    bar.key = (k & 0x20) || accidentals > 14 ? 0 : accidentals > 7 ? 7 - accidentals : accidentals;
    bar.minor = k & 0x40;
    bar.keyShown = k & 0x10;
}

void PowerTab::readTimeSignature(ptBar& bar)
{
    skip(3);
    const int a = readUChar();
    readUChar();
    // The upper five bits hold the beats less one, the lower three the power of two of the beat
    // unit: 0x1A gives 3 + 1 = 4 and 1 << 2 = 4, so 4/4, and 0x13 gives 3/8.
    bar.numerator = (a >> 3) + 1;
    bar.denominator = 1 << (a & 7);
}

// A letter without a description leaves the bar unmarked, though both are read.
void PowerTab::readRehearsalSign(ptBar& bar)
{
    const char letter = char(readUChar());
    const QByteArray description = readString();
    if (!description.isEmpty()) {
        bar.partName = description;
        bar.partMarker = letter;
    }
}

void PowerTab::readBarLine(ptSection& sec)
{
    std::shared_ptr<ptBar> bar = std::make_shared<ptBar>();
    bar->position = readUChar();
    const int t = readUChar();
    // The kind sits in the upper three bits, the repeat count in the lower five: 0x82 is kind 4
    // with 130 - 128 = 2. The end mark in readSection() is packed the same way.
    bar->kind = t >> 5;
    if ((t >> 5) == 3) {
        bar->repeatStart = true;
    } else if ((t >> 5) == 4) {
        bar->repeatClose = t - 128;
    }
    readKeySignature(*bar);
    readTimeSignature(*bar);
    readRehearsalSign(*bar);
    sec.bars.push_back(bar);
}

void PowerTab::readDirection(ptSection& sec)
{
    const int position = readUChar();
    const int n = readUChar();
    for (int i = 0; i < n; ++i) {
        const int v = readShort();
        sec.getPosition(position).addComponent(new ptDirection((v >> 8) & 0xFF, (v >> 6) & 3, v & 0x1F));
    }
}

// The key has the same three fields in the same widths as in readChord(), which lets copyTracks()
// find the diagram. A second chord text at the same position is ignored.
void PowerTab::readChordText(ptSection& sec)
{
    ptChordText ct;
    const int position = readUChar();
    ct.key.k1 = readShort();
    ct.key.k2 = readUChar();
    ct.key.k3 = readShort();
    readUChar();
    sec.chordTextMap.emplace(position, ct);
}

void PowerTab::readRhytmSlash(ptSection& sec)
{
    stRhytmSlash rs;
    rs.position = readUChar();
    const int b = readUChar();
    const int c = readInt();
    static const int durations[] = { 1, 2, 4, 8, 16 };
    // The code indexes the table of note values: 2 gives 4, a quarter. Codes 5 to 7 have no entry
    // and give 0.
    const int code = (c >> 21) & 7;
    rs.duration = code < 5 ? durations[code] : 0;
    rs.triplet = b & 0x60;
    rs.dotted = c & 0x01;
    rs.doubleDotted = c & 0x02;
    rs.isRest = c & 0x04;
    sec.rhytm.push_back(rs);
}

// Returns at least sec.staves entries, which readSection() needs to index it by staff. An entry of
// 0 or more is a staff, a negative one a staff filled from rhythm slashes. Masks of 0x05 for
// staves and 0x02 for slashes, with three guitars and two staves, give 0, 2, -2.
std::vector<int> PowerTab::getStaffMap(ptSection& sec)
{
    std::vector<int> map;
    std::vector<int> slashes;
    const int infos = int(curTrack->infos.size());
    bool fromGuitarIn = false;
    // Only the front of the queue is compared, so guitar-ins are expected in the order of their
    // sections. Those of the second block aren't used once staffInc has moved on.
    if (staffInc == 0 && !curTrack->guitarin.empty() && curTrack->guitarin.front().section == sec.number) {
        while (!curTrack->guitarin.empty() && curTrack->guitarin.front().section == sec.number) {
            const ptGuitarIn& gi = curTrack->guitarin.front();
            for (int j = 0; j < infos && j < 31; ++j) {
                if (gi.staff & (1 << j)) {
                    map.push_back(j);
                }
            }
            for (int j = 0; j < infos && j < 31; ++j) {
                if (gi.rhytmSlash & (1 << j)) {
                    slashes.push_back(-(j + 1));
                }
            }
            curTrack->guitarin.pop_front();
        }
        fromGuitarIn = int(map.size()) >= sec.staves;
    }
    // Too few staves from the guitar-ins means that the last map goes on, or, if that is too short
    // as well, a plain count from staffInc: with staffInc at 3, two staves become 3 and 4.
    if (!fromGuitarIn) {
        map.clear();
        if (int(lastStaffMap.size()) < sec.staves) {
            for (int i = 0; i < sec.staves; ++i) {
                map.push_back(staffInc + i);
            }
        } else {
            map = lastStaffMap;
        }
    }
    // New slash entries go behind the staves, where the surplus length tells copyTracks() that
    // there is work to do.
    map.insert(map.end(), slashes.begin(), slashes.end());
    lastStaffMap = map;
    return map;
}

void PowerTab::readNote(ptBeat& beat)
{
    ptNote note;
    const int a = readUChar();
    // Fret and string share a byte: 0x45 is fret 5 on string 2, counted from 0.
    note.value = a & 0x1F;
    note.str = a >> 5;
    const int f = readShort();
    note.tied = f & 0x01;
    note.dead = f & 0x02;
    note.hammer = f & 0x08;
    const int symbols = readUChar();
    for (int i = 0; i < symbols; ++i) {
        skip(2);
        const int c = readUChar();
        const int kind = readUChar();
        note.bend = kind == 0x65 ? (c >> 4) + 1 : 0;
    }
    beat.notes.push_back(note);
}

void PowerTab::readPosition(int staff, int voice, ptSection& sec)
{
    std::shared_ptr<ptBeat> beat = std::make_shared<ptBeat>(staff, voice);
    beat->position = readUChar();
    skip(2);
    const int a = readUChar();
    beat->dotted = a & 0x01;
    beat->doubleDotted = a & 0x02;
    beat->isRest = a & 0x04;
    const int b = readUChar();
    beat->palmMute = b & 0x20;
    beat->accent = b & 0x04;
    beat->staccato = b & 0x02;
    beat->triplet = readUChar() & 0x20;
    beat->duration = readUChar();
    const int symbols = readUChar();
    for (int i = 0; i < symbols; ++i) {
        // the kind in the high byte; a rest of several bars counts them in the low one
        const unsigned symbol = unsigned(readInt());
        if ((symbol >> 24) == 0x6a && (symbol & 0xff) > 1) {
            beat->restBars = int(symbol & 0xff);
            // Counts over the whole file, as a few bytes can ask for a great many bars; the limit
            // is tested while reading, before the song is converted.
            restBars += beat->restBars;
            const QString tooMany = ImportLimits::measures(restBars);
            if (!tooMany.isEmpty()) {
                fail(tooMany);
            }
        }
    }
    readList([&](int) { readNote(*beat); });

    // positions of a staff the map gives to rhythm slashes are read, not kept
    if (staff < 0) {
        return;
    }
    // The first voice is appended in file order. The second is merged in by position, which needs
    // the list sorted and the first voice of the staff read already.
    BeatList& list = sec.beatList(staff);
    if (voice == 0) {
        list.push_back(beat);
        return;
    }
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::shared_ptr<ptBeat>& o) { return o->position >= beat->position; });
    if (it != list.end() && (*it)->position == beat->position) {
        ptBeat& o = **it;
        o.isRest = beat->isRest;
        o.dotted = beat->dotted;
        o.doubleDotted = beat->doubleDotted;
        o.triplet = beat->triplet;
        o.palmMute = beat->palmMute;
        o.accent = beat->accent;
        o.staccato = beat->staccato;
        // A larger number is a shorter note value, so a half (2) and an eighth (8) at the same
        // position leave one beat of 8 with the notes of both voices.
        o.duration = std::max(o.duration, beat->duration);
        o.notes.insert(o.notes.end(), beat->notes.begin(), beat->notes.end());
    } else {
        // Inserting before the first later beat keeps the list sorted; with no later beat this
        // appends.
        list.insert(it, beat);
    }
}

// The staff's clef in the upper four bits of its first byte (1 bass), its
// number of strings in the lower four; four bytes of spacing follow.
void PowerTab::readStaff(int staff, ptSection& sec)
{
    const int data = readUChar();
    skip(4);
    // a staff of no strings says nothing of itself; a score needs no more staves
    if (staff >= 0 && staff < maxStaves && (data & 0x0F) && !staffRecords.count(staff)) {
        // Only the first description of a staff is kept, and addStaffTracks() uses it for staves
        // without a guitar of their own. A byte of 0x16 means bass clef and six strings.
        staffRecords[staff] = { (data >> 4) == 1, qBound(1, data & 0x0F, int(MAX_STRINGS)) };
    }
    for (int voice = 0; voice < 2; ++voice) {
        readList([&](int) { readPosition(staff, voice, sec); });
    }
}

void PowerTab::readSection(ptSection& sec)
{
    // the blocks read their sections of one number into one: this one's bar lines come after the others'
    const size_t barsBefore = sec.bars.size();
    for (int i = 0; i < 4; ++i) {
        readInt();
    }
    const int endMark = readUChar();
    skip(4);
    readBarLine(sec);
    readList([&](int) { readDirection(sec); });
    readList([&](int) { readChordText(sec); });
    readList([&](int) { readRhytmSlash(sec); });
    // This list is read by hand instead of with readList(), because getStaffMap() needs the number
    // of staves before the first staff is read.
    sec.staves = readHeaderItems();
    sec.staffMap = getStaffMap(sec);
    for (int i = 0; i < sec.staves; ++i) {
        readStaff(sec.staffMap[size_t(i)], sec);
        if (i < sec.staves - 1) {
            readShort();
        }
    }
    // Has to come before the bars are assigned below, so that beats made from slashes get their
    // measure like all others.
    sec.copyTracks(curTrack);
    readList([&](int) { readBarLine(sec); });
    std::shared_ptr<ptBar> closing = std::make_shared<ptBar>();
    closing->kind = endMark >> 5;
    if ((endMark >> 5) == 4) {
        closing->repeatClose = endMark - 128;
    }
    sec.bars.push_back(closing);

    // each bar line listed after the start one begins a bar: a beat stands
    // in the bar of the last one at or before its position
    if (staffInc == 0) {
        sec.firstMeasure = blockBars;
    }
    const auto start = std::next(sec.bars.begin(), std::ptrdiff_t(barsBefore));
    std::vector<int> starts;
    int previous = (*start)->position;
    for (auto it = std::next(start); it != std::prev(sec.bars.end()); ++it) {
        (*it)->within = (*it)->position <= previous;
        if (!(*it)->within) {
            previous = (*it)->position;
            starts.push_back(previous);
        }
    }
    // With bars starting at 10 and 20 and blockBars at 5, a beat at 4 goes to measure 5, one at 10
    // to measure 6 and one at 25 to measure 7. Beats that already have a measure, such as those of
    // the first block, keep it.
    for (BeatList& list : sec.beats) {
        for (const std::shared_ptr<ptBeat>& beat : list) {
            if (beat->measure < 0) {
                const auto after = std::upper_bound(starts.begin(), starts.end(), beat->position);
                beat->measure = blockBars + int(after - starts.begin());
            }
        }
    }
    // The bar opened by the start line has no entry in starts, hence the added one.
    blockBars += 1 + int(starts.size());
}

// The lists stand in this order in the file and carry no names, so none can be left out or moved.
// The bar count and the pending markers start afresh for each block, while the sections and
// guitars add up in the same track.
void PowerTab::readDataInstruments(ptTrack& track)
{
    curTrack = &track;
    blockBars = 0;
    pendingTempos.clear();
    pendingSymbols.clear();
    readList([&](int) { readTrackInfo(track); });
    readList([&](int) { readChord(track); });
    readList([&](int) { readFloatingText(); });
    readList([&](int) { readGuitarIn(track); });
    readList([&](int) { readTempoMarker(track); });
    readList([&](int) { readDynamic(); });
    readList([&](int) { readSectionSymbol(track); });
    readList([&](int i) { readSection(track.getSection(i)); });

    // markers naming a section the file does not have are dropped
    const int sections = int(track.sections.size());
    for (const TempoMarker& t : pendingTempos) {
        if (t.section < sections) {
            ptSection& sec = track.getSection(t.section);
            // With several markers for one section, the last one read wins.
            sec.tempo = t.bpm;
            sec.tempoBeat = t.beat;
            sec.tempoShown = t.shown;
            sec.tempoText = t.description;
        }
    }
    for (const auto& s : pendingSymbols) {
        if (s.first.first < sections) {
            track.getSection(s.first.first).getPosition(s.first.second).addComponent(new ptSymbol(s.second));
        }
    }
}

// Gives a track entry to each staff that was read but has no guitar. blockStart confines the
// search for a matching tuning to the guitars of the current block.
void PowerTab::addStaffTracks(size_t blockStart)
{
    std::vector<TrackInfo>& infos = song.track.infos;
    for (const auto& [staff, record] : staffRecords) {
        if (size_t(staff) < infos.size()) {
            continue;
        }
        // the block's first guitar of as many strings tunes it, else the
        // common tuning of that many strings
        TrackInfo info;
        for (size_t i = blockStart; i < infos.size(); ++i) {
            if (int(infos[i].strings.size()) == record.strings) {
                info = infos[i];
                break;
            }
        }
        if (info.strings.empty()) {
            info.strings = commonTuning(record.strings, record.bassClef);
            if (blockStart < infos.size()) {
                info.name = infos[blockStart].name;
                info.patch = infos[blockStart].patch;
            }
        }
        // Entries are found by staff number, so a gap is filled with copies: with two entries and
        // a record for staff 4, indexes 2, 3 and 4 are added.
        while (infos.size() < size_t(staff)) {
            infos.push_back(info);
        }
        infos.push_back(info);
    }
}

ScoreFileError PowerTab::read()
{
    try {
        readVersion();
        readSongInfo(song.info);
        readDataInstruments(song.track);
        addStaffTracks(0);
        // Taken after addStaffTracks(), so that the second block's staves are numbered behind all
        // those of the first, added ones included. The last map is cleared because its numbers
        // belong to the first block.
        staffInc = int(song.track.infos.size());
        lastStaffMap.clear();
        readDataInstruments(song.track);
        addStaffTracks(size_t(staffInc));
        staves = int(song.track.infos.size());
    } catch (const ReadError& e) {
        // An error leaves the song half read, so convert() isn't reached and only the reason is
        // passed on.
        Canzo::lastError = e.reason;
        return ScoreFileError::BadFormat;
    }
    convert();
    return ScoreFileError::NoError;
}

}  // namespace Cv
