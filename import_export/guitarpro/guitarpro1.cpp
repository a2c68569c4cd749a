// Guitar Pro 1 to 3 files up to the beats: the header, the channel table,
// the bar and track headers, and the parts, staves and measures made of them.

#include "guitarpro1.h"

#include <QFile>

#include "signatures/clef.h"
#include "instruments/drumset.h"
#include "gpdrumset.h"
#include "guitarpro2.h"
#include "guitarpro3.h"
#include "instruments/instrument.h"
#include "signatures/keysig.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "signatures/timesig.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// bytes of one track header of versions 2 and 3
constexpr int TRACK_HEADER_BYTES = 98;

// Cross-multiplies instead of reducing: for 2/4 and 4/8 both products are 16, so they compare
// equal. The 64-bit casts keep the product of two ints from overflowing.
bool sameValue(const Fraction& a, const Fraction& b)
{
    return qint64(a.numerator()) * b.denominator() == qint64(b.numerator()) * a.denominator();
}

// Subtracting one flips the lowest set bit and those below it, so the AND is zero when a single
// bit was set: 8 & 7 is 0, but 6 & 5 is 4. Zero would pass the bit test, hence the check for n >
// 0.
bool powerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

// The strings of the tracks come before the bar count here. createParts has to run before the
// track loop, since setStringData looks up staff i, and createGpMeasures before readBars, which
// walks the measures from the first one.
bool GuitarPro1::read(QFile* fp)
{
    file = fp;
    curPos = 30;

    title = readDelphiString();
    artist = readDelphiString();
    readDelphiString();
    headerTempo = readInt();
    readUChar();
    if (version > 102) {
        key = readInt();
    }
    // The track count is not read from the file but follows from the version. slurs gets one slot
    // per track, so it is sized after this.
    staves = version > 102 ? 8 : 1;
    slurs.assign(size_t(staves), nullptr);
    createParts();

    for (int i = 0; i < staves; ++i) {
        // Up to version 101 no string count is read and six is taken. The count is checked before
        // the loop because tuning has just GP_MAX_STRING_NUMBER places; a count of 0 is accepted
        // here.
        const int strings = version > 101 ? readInt() : 6;
        if (strings < 0 || strings > GP_MAX_STRING_NUMBER) {
            fail(QString("track %1: %2 strings").arg(i + 1).arg(strings));
        }
        int tuning[GP_MAX_STRING_NUMBER];
        for (int j = 0; j < strings; ++j) {
            tuning[j] = readInt();
            if (tuning[j] < 0 || tuning[j] > 127) {
                fail(QString("track %1: tuning pitch %2").arg(i + 1).arg(tuning[j]));
            }
        }
        setStringData(i, strings, tuning, 32);
    }

    measures = readInt();
    // every bar holds a beat count per track
    checkCount(measures, qint64(staves) * 4, "bars");
    if (measures == 0) {
        fail("no bars");
    }
    // version 1 files have no bar headers: every bar is 4/4 without marker
    for (int i = 0; i < measures; ++i) {
        bars.append(GpBar());
    }
    createGpMeasures();
    return readBars(headerTempo);
}

// Measures are built before the track headers are read, because setupTrack puts each track's clef
// into the first measure and looks up the staves that createParts made.
bool GuitarPro2::read(QFile* fp)
{
    file = fp;
    curPos = 30;
    readHeader23();
    slurs.assign(size_t(staves), nullptr);
    readBarHeaders();
    createParts();
    createGpMeasures();
    if (!readTrackHeaders()) {
        return false;
    }
    return readBars(headerTempo);
}

bool GuitarPro3::read(QFile* fp)
{
    file = fp;
    curPos = 30;
    readHeader23();
    slurs.assign(size_t(staves), nullptr);
    // readNote adds a dynamic when it differs from this one, so -1 lets the first value read
    // through unless it is -1 itself.
    previousDynamic = -1;
    readBarHeaders();
    createParts();
    createGpMeasures();
    if (!readTrackHeaders()) {
        return false;
    }
    if (!readBars(headerTempo)) {
        return false;
    }
    // Slides wait until all bars are read, because the note a slide leads to comes after the one
    // that starts it, perhaps in a later bar.
    createSlides();
    return true;
}

void GuitarPro1::readInfo(bool withLyricist)
{
    title = readDelphiString();
    subtitle = readDelphiString();
    artist = readDelphiString();
    album = readDelphiString();
    composer = readDelphiString();
    if (withLyricist) {
        readDelphiString();
    }
    const QString copyright = readDelphiString();
    if (!copyright.isEmpty()) {
        score->setMetaTag("copyright", copyright);
    }
    transcriber = readDelphiString();
    instructions = readDelphiString();
    const int n = readInt();
    // a length word and a length byte each
    checkCount(n, 5, "notice lines");
    for (int i = 0; i < n; ++i) {
        comments.append(readDelphiString());
    }
}

void GuitarPro1::readHeader23()
{
    readInfo();
    readUChar();
    headerTempo = readInt();
    // The key is read for either version to keep the position, but below version 3 it is dropped
    // unchecked and the member stays as it was.
    const int k = readInt();
    if (version >= 300) {
        if (k < -7 || k > 7) {
            fail(QString("key %1").arg(k));
        }
        key = k;
    }
    for (GpChannel& ch : channelDefaults) {
        ch.patch = readInt();
        // The pointers stand in the order of the bytes in the file, so reordering them would mix
        // up the settings. Each byte is scaled: 8 becomes 63 and 16 becomes 127.
        signed char* values[] = { &ch.volume, &ch.pan, &ch.chorus, &ch.reverb, &ch.phase, &ch.tremolo };
        for (signed char* v : values) {
            *v = static_cast<signed char>(readUChar() * 8 - 1);
        }
        skip(2);
    }
    readBarAndTrackCounts(TRACK_HEADER_BYTES, 1);
}

// Each count may fit the file alone while both together do not, hence the sum. With one voice, 10
// bars of 2 tracks of 98 bytes need 10 * (1 + 8) + 2 * 98 = 286 bytes. A bar header counts as one
// byte, its flags, as its other fields are optional.
void GuitarPro1::readBarAndTrackCounts(int trackHeaderBytes, int voices)
{
    measures = readInt();
    staves = readInt();
    checkCount(measures, 1, "bars");
    checkCount(staves, trackHeaderBytes, "tracks");
    // bar headers, track headers and a beat count per bar, track and voice
    if (qint64(measures) * (1 + 4 * voices * qint64(staves)) + qint64(staves) * trackHeaderBytes > bytesLeft()) {
        fail(QString("unexpected end of file: %1 bars of %2 tracks").arg(measures).arg(staves));
    }
    // Later steps use the first measure without a null check, so a score without bars stops here.
    if (measures == 0) {
        fail("no bars");
    }
    if (staves == 0) {
        fail("no tracks");
    }
}

// A byte that is absent keeps the value of the bar before: after 3/4, a header with just bit 0x02
// and the byte 8 gives 3/8. The check comes before the caller builds a Fraction from the two, so a
// zero denominator does not get that far.
void GuitarPro1::readBarTimeSig(int barBits, int bar, int* numerator, int* denominator)
{
    if (barBits & 0x01) {
        *numerator = readUChar();
    }
    if (barBits & 0x02) {
        *denominator = readUChar();
    }
    if (*numerator == 0 || !powerOfTwo(*denominator)) {
        fail(QString("bar %1: time signature %2/%3").arg(bar + 1).arg(*numerator).arg(*denominator));
    }
}

void GuitarPro1::readBarKey(GpBar* bar, int index)
{
    // From version 3 on the bytes 249 to 255 stand for -7 to -1: 254 - 256 is -2. In version 2 the
    // byte 254 stays 254 and is refused.
    const int k = readUChar();
    bar->keysig = (version >= 300 && k > 7) ? k - 256 : k;
    if (bar->keysig < -7 || bar->keysig > 7) {
        fail(QString("bar %1: key %2").arg(index + 1).arg(bar->keysig));
    }
    readUChar();
}

// The flag byte tells which fields follow, and they are stored in rising order of their bits, so
// these blocks cannot change places. Bits 0x04 and 0x80 bring no data of their own.
void GuitarPro1::readBarHeaders()
{
    // Declared outside the loop because a time signature holds until a later header changes it;
    // 4/4 applies until the first change.
    int tnumerator = 4;
    int tdenominator = 4;
    for (int i = 0; i < measures; ++i) {
        GpBar bar;
        const int barBits = readUChar();
        readBarTimeSig(barBits, i, &tnumerator, &tdenominator);
        if (barBits & 0x04) {
            bar.repeatFlags |= 2;
        }
        if (barBits & 0x08) {
            // The start and the end of a repeat are separate bits, so one bar can carry both. A
            // stored count of 1 becomes 2.
            bar.repeatFlags |= 1;
            bar.repeats = readUChar() + 1;
        }
        if (barBits & 0x10) {
            int e = readUChar();
            bar.volta.voltaType = 1;
            // Endings are unpacked lowest bit first: 5 gives 1, 0, 1. The loop stops after the
            // highest set bit, and a byte of 0 leaves the list empty.
            while (e) {
                bar.volta.voltaInfo.append(e & 1);
                e >>= 1;
            }
        }
        if (barBits & 0x20) {
            bar.marker = readDelphiString();
            readInt();   // colour
        }
        if (barBits & 0x40) {
            readBarKey(&bar, i);
        }
        if (barBits & 0x80) {
            bar.barLine = BarLineType::DOUBLE;
        }
        bar.timesig = Fraction(tnumerator, tdenominator);
        bars.append(bar);
    }
}

// Staves are appended in track order, so that score->staff(i) is track i; setStringData and
// setupTrack rely on it.
void GuitarPro1::createParts()
{
    for (int i = 0; i < staves; ++i) {
        Part* part = new Part(score);
        Staff* s = new Staff(score);
        s->setPart(part);
        part->insertStaff(s, 0);
        score->staves().push_back(s);
        score->appendPart(part);
    }
}

// The file's string order is turned round: with six strings tuning[0] lands in tuning2[5]. The
// string data and the tuning string both get the reversed order. The callers check that strings
// fits the array.
void GuitarPro1::setStringData(int track, int strings, const int tuning[], int frets)
{
    int tuning2[GP_MAX_STRING_NUMBER];
    for (int k = 0; k < strings; ++k) {
        tuning2[strings - k - 1] = tuning[k];
    }
    const StringData stringData(frets, strings, tuning2);
    createTuningString(strings, tuning2);
    Instrument* instr = score->staff(track)->part()->instrument();
    instr->setStringData(stringData);
    instr->setSingleNoteDynamics(false);
}

// Each measure starts where the one before ended, added up as exact fractions: after three bars of
// 3/4 the tick is 9/4. The measure's length is its time signature until readBars finds more beats
// in it.
void GuitarPro1::createGpMeasures()
{
    Fraction tick(0, 1);
    Fraction ts(0, 1);
    for (int i = 0; i < measures; ++i) {
        GpBar& bar = bars[i];
        Measure* m = new Measure(score);
        m->setTick(tick);
        m->setTimesig(bar.timesig);
        m->setTicks(bar.timesig);

        if (i == 0 || !sameValue(ts, bar.timesig)) {
            for (int staffIdx = 0; staffIdx < staves; ++staffIdx) {
                TimeSig* t = new TimeSig(score);
                t->setTrack(staffIdx * VOICES);
                t->setSig(bar.timesig);
                m->getSegment(SegmentType::TimeSig, tick)->add(t);
            }
        }
        if (version >= 300) {
            if (i == 0 && key) {
                for (int staffIdx = 0; staffIdx < staves; ++staffIdx) {
                    KeySig* t = new KeySig(score);
                    t->setKey(Key(key));
                    t->setTrack(staffIdx * VOICES);
                    m->getSegment(SegmentType::KeySig, tick)->add(t);
                }
            }
            applyBarRepeats(i, m);
        }
        score->measures()->add(m);
        tick += bar.timesig;
        ts = bar.timesig;
    }
}

// A wrong string count is reported through the error text and false, which the read methods hand
// on.
bool GuitarPro1::readTrackHeaders()
{
    for (int i = 0; i < staves; ++i) {
        const QString track = QString("track %1").arg(i + 1);
        readUChar();   // flags
        const QString name = readPascalString(40);
        const int strings = readInt();
        if (strings <= 0 || strings > GP_MAX_STRING_NUMBER) {
            setErrorText(QString("%1: %2 strings").arg(track).arg(strings));
            return false;
        }
        int tuning[GP_MAX_STRING_NUMBER];
        // All slots are read even for a track with fewer strings, as they are there in each
        // header; setupTrack checks just those in use.
        for (int j = 0; j < GP_MAX_STRING_NUMBER; ++j) {
            tuning[j] = readInt();
        }
        const int midiPort = readInt();
        const int midiChannel = readInt();
        readInt();   // effects channel
        const int frets = readInt();
        const int capo = readInt();
        readInt();   // colour
        setupTrack(i, name, strings, tuning, midiPort, midiChannel, frets, capo);
    }
    return true;
}

// The checks come first, so that c lies within 0 to 63 before it indexes channelDefaults. The
// staves and the first measure must exist by now.
void GuitarPro1::setupTrack(int i, const QString& name, int strings, const int tuning[], int midiPort,
                            int midiChannel, int frets, int capo)
{
    const QString track = QString("track %1").arg(i + 1);
    for (int j = 0; j < strings; ++j) {
        if (tuning[j] < 0 || tuning[j] > 127) {
            fail(QString("%1: tuning pitch %2").arg(track).arg(tuning[j]));
        }
    }
    if (midiChannel < 1 || midiChannel > 64) {
        fail(QString("%1: MIDI channel %2").arg(track).arg(midiChannel));
    }
    if (midiPort < 1 || midiPort > 4) {
        fail(QString("%1: MIDI port %2").arg(track).arg(midiPort));
    }

    setStringData(i, strings, tuning, frets);
    Staff* staff = score->staff(i);
    Part* part = staff->part();
    Instrument* instr = part->instrument();
    part->setPartName(name);
    part->setPlainLongName(name);
    instr->setTrackName(name);

    const int c = midiChannel - 1;
    // The sound settings come from the table in the file's header, not from the track: MIDI
    // channel 5 takes entry 4.
    const GpChannel& ch = channelDefaults[c];
    ClefType clefId = ClefType::G;
    if (c == GP_DEFAULT_PERCUSSION_CHANNEL) {
        instr->setDrumset(gpDrumset);
        // If the preset is not found the staff keeps its type, but still gets the percussion clef.
        if (const StaffType* perc = StaffType::presetFromXmlName("perc5Line")) {
            staff->setStaffType(Fraction(0, 1), *perc);
        }
        clefId = ClefType::PERC;
    } else {
        clefId = defaultClef(ch.patch);
    }
    Measure* first = score->firstMeasure();
    Clef* clef = new Clef(score);
    clef->setClefType(clefId);
    clef->setTrack(i * VOICES);
    first->getSegment(SegmentType::HeaderClef, Fraction(0, 1))->add(clef);

    if (capo > 0) {
        // one past the frets a note can have is the text alone
        addCapoText(first, i * VOICES, capo, capo <= 99 && c != GP_DEFAULT_PERCUSSION_CHANNEL);
    }

    // A percussion track ignores the table's patch, while its volume, pan, chorus and reverb below
    // still come from the table.
    if (c == GP_DEFAULT_PERCUSSION_CHANNEL) {
        part->setMidiProgram(0, 128);
    } else {
        part->setMidiProgram(ch.patch, 0);
    }
    Channel* channel = instr->channel(0);
    channel->setVolume(ch.volume);
    channel->setPan(ch.pan);
    channel->setChorus(ch.chorus);
    channel->setReverb(ch.reverb);
    // Before version 4 the port is range-checked but not used further. Both numbers are passed on
    // counted from 0: channel 5 on port 2 gives 4 and 1.
    if (version >= 400) {
        part->setMidiChannel(c, midiPort - 1);
    }
}

}  // namespace Cv
