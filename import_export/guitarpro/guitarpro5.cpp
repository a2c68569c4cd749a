// Guitar Pro 5 files as a whole: song information, page setup, header
// values, bar and track headers, the order of the bar contents, and what
// follows the beats: slide glissandos, directions and the lyrics.

#include "guitarpro5.h"

#include <utility>
#include <vector>

#include <QFile>

#include "notes/chordrest.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "spanners/ottava.h"
#include "model/segment.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// bytes of the smallest track header of either version
constexpr int GP5_TRACK_HEADER_BYTES = 1 + 41 + 4 + 28 + 24 + 44;
// This is what two 0xFF bytes give when read as a direction's bar; addDirections passes over it.
constexpr int GP5_NO_BAR = 65535;
// a voice holds at most this many beats
constexpr int GP5_MAX_BEATS = 100;

}  // namespace

// Nothing read here is kept. The reads move the position to the tempo that read() takes next, so a
// wrong count here would shift the values after it.
void GuitarPro5::readPageSetup()
{
    skip(version > 500 ? 49 : 30);
    // header and footer texts
    for (int i = 0; i < 11; ++i) {
        skip(4);
        readBytePascalString();
    }
}

// The reading calls follow the order of the bytes in the file and cannot change places.
// createPendingSlides and addDirections come after readMeasures: a glissando needs the later note
// it runs to.
bool GuitarPro5::read(QFile* fp)
{
    file = fp;
    curPos = 30;
    readInfo(true);
    readLyrics();
    readPageSetup();
    // With -1 as the last dynamic, the first dynamic a note carries differs from it and is added.
    previousTempo = -1;
    previousDynamic = -1;
    tempo = readInt();
    if (version > 500) {
        skip(1);   // hide tempo
    }
    key = readInt();
    if (key < -7 || key > 7) {
        fail(QString("key %1").arg(key));
    }
    readChar();   // octave
    readChannels();
    for (int& bar : directionBars) {
        // The low byte is read in a statement of its own because C++ does not fix which operand of
        // | is evaluated first. Bytes 5 and 1 give 5 + 256 = 261.
        const int lo = readUChar();
        bar = lo | (readUChar() << 8);
    }
    skip(4);
    readBarAndTrackCounts(GP5_TRACK_HEADER_BYTES, 2);
    // Before any note is read no string has one to tie to, so readNote drops a tie that comes
    // first on its string. An untied note there clears the mark.
    for (int s = 0; s < staves; ++s) {
        for (int string = 0; string < GP_MAX_STRING_NUMBER; ++string) {
            noTieSource[{ s, string }] = true;
        }
    }
    // One entry per staff, null while no slur is open; readNote indexes it by staff.
    slurs.assign(size_t(staves), nullptr);

    readBarHeaders5();
    createParts();
    createMeasures();
    if (!readTracks()) {
        return false;
    }
    readMeasures(tempo);
    createPendingSlides(0);
    addDirections();
    return true;
}

void GuitarPro5::readBarHeaders5()
{
    // These stand outside the loop so that a time signature carries over to the bars after it;
    // until one is read, bars are in 4/4.
    int tnumerator = 4;
    int tdenominator = 4;
    for (int i = 0; i < measures; ++i) {
        // A byte separates two headers, so there is none before the first.
        if (i > 0) {
            skip(1);
        }
        GpBar bar;
        const int barBits = readUChar();
        readBarTimeSig(barBits, i, &tnumerator, &tdenominator);
        if (barBits & 0x04) {
            bar.repeatFlags |= 2;
        }
        if (barBits & 0x08) {
            bar.repeatFlags |= 1;
            bar.repeats = readUChar();
        }
        if (barBits & 0x20) {
            bar.marker = readDelphiString();
            readInt();   // colour
        }
        if (barBits & 0x10) {
            int e = readUChar();
            if (e) {
                bar.volta.voltaType = 2;
            }
            // The lowest bit is the first ending. A mask of 5 (binary 101) appends 1, 0, 1, so the
            // list ends at the highest bit set; a mask of 0 leaves the bar without a volta.
            while (e) {
                bar.volta.voltaInfo.append(e & 1);
                e >>= 1;
            }
        }
        if (barBits & 0x40) {
            readBarKey(&bar, i);
        }
        if (barBits & 0x80) {
            bar.barLine = BarLineType::DOUBLE;
        }
        // The four bytes come once, whether the numerator bit, the denominator bit or both are
        // set.
        if (barBits & 0x03) {
            skip(4);   // beam grouping
        }
        // A bar without the volta byte has one byte here in its place.
        if (!(barBits & 0x10)) {
            skip(1);
        }
        readChar();   // triplet feel
        bar.timesig = Fraction(tnumerator, tdenominator);
        bars.append(bar);
    }
}

bool GuitarPro5::readTracks()
{
    for (int i = 0; i < staves; ++i) {
        readUChar();   // flags
        // At version 500 this byte stands before each track, above that before the first alone.
        if (i == 0 || version <= 500) {
            skip(1);
        }
        const QString name = readPascalString(40);
        const int strings = readInt();
        // A count outside the range would not fit the tuning array below. The text is set here
        // because read() just hands the false on.
        if (strings <= 0 || strings > GP_MAX_STRING_NUMBER) {
            setErrorText(QString("track %1: %2 strings").arg(i + 1).arg(strings));
            return false;
        }
        int tuning[GP_MAX_STRING_NUMBER];
        // The file holds a tuning for the largest number of strings whatever this track uses, so
        // the loop runs over the whole array and not up to strings.
        for (int& t : tuning) {
            t = readInt();
        }
        const int midiPort = readInt();
        const int midiChannel = readInt();
        readInt();   // effects channel
        const int frets = readInt();
        const int capo = readInt();
        readInt();   // colour
        skip(version > 500 ? 49 : 44);
        if (version > 500) {
            readDelphiString();
            readDelphiString();
        }
        setupTrack(i, name, strings, tuning, midiPort, midiChannel, frets, capo);
    }
    skip(version <= 500 ? 2 : 1);
    return true;
}

void GuitarPro5::readMeasures(int headerTempo5)
{
    Measure* measure = score->firstMeasure();
    // Two entries per staff, found as 2 * staff + voice: the second voice of staff 3 uses entry 7.
    // readBeat relies on this layout.
    std::vector<Tuplet*> tuplets(size_t(staves) * 2, nullptr);
    ottavaFound.assign(size_t(staves) * VOICES, 0);
    ottavaValue.assign(size_t(staves) * VOICES, QString());
    for (int bar = 0; bar < measures && measure; ++bar, measure = measure->nextMeasure()) {
        currentBar = bar;
        const GpBar& gpbar = bars[bar];
        addBarMarker(measure, gpbar);
        // A tuplet does not go on over the bar line; without this reset the next bar's beats would
        // join the last bar's tuplet.
        std::fill(tuplets.begin(), tuplets.end(), nullptr);
        for (int staffIdx = 0; staffIdx < staves; ++staffIdx) {
            beatCount = 0;
            readMeasure(measure, staffIdx, tuplets.data());
            // One byte follows each staff's part of a bar except the very last: 2 bars of 3 staves
            // have 5 of them.
            if (bar != measures - 1 || staffIdx != staves - 1) {
                readUChar();
            }
        }
        // after the second bar, or the only one
        if (bar == qMin(1, measures - 1) && headerTempo5 > 0) {
            setTempo(headerTempo5, score->firstMeasure());
        }
    }
    // an ottava still open goes on to the end
    for (Ottava* o : ottavas) {
        if (o) {
            o->setTick2(score->endTick());
        }
    }
    // The lyrics wait until the bars are read, because placeLyrics walks forward from a text's
    // segment to chords and rests that come after it.
    placeLyrics();
}

// Both voices start at the measure's own tick and are read one after the other. filled holds the
// length of the voice so far: in a 4/4 bar three quarters leave 1/4 to fill with rests, while five
// make 5/4 and lengthen the bar.
void GuitarPro5::readMeasure(Measure* measure, int staff, Tuplet** tuplets)
{
    for (int voice = 0; voice < 2; ++voice) {
        const int track = staff * VOICES + voice;
        Fraction tick = measure->tick();
        Fraction filled(0, 1);
        const int beats = readInt();
        // the rest of the file cannot be found again after such a count
        if (beats > GP5_MAX_BEATS) {
            fail(QString("Bar %1, track %2: more than %3 beats").arg(currentBar + 1).arg(staff + 1).arg(GP5_MAX_BEATS));
        }
        checkCount(beats, 5, QString("bar %1: beats").arg(currentBar + 1));
        for (int beat = 0; beat < beats; ++beat) {
            const Fraction d = readBeat(tick, voice, measure, staff, tuplets);
            ++beatCount;
            tick += d;
            filled += d;
        }
        if (filled > measure->ticks()) {
            lengthenBar(measure, filled);
        } else if (filled < measure->ticks()) {
            fillWithRests(measure, tick, track, measure->ticks() - filled);
        }
    }
}

void GuitarPro5::placeLyrics()
{
    const int track = gpLyrics.lyricTrack;
    if (gpLyrics.segments.empty() || track < 0 || track >= staves * VOICES) {
        return;
    }
    // Entry k starts at segment k, so an entry without a segment is not placed.
    const int n = qMin(gpLyrics.lyrics.size(), int(gpLyrics.segments.size()));
    for (int k = 0; k < n; ++k) {
        QString text = gpLyrics.lyrics[k];
        // whether the text wrote the entry's next dash, joining the syllables on both sides
        const std::vector<bool>* hyphens = size_t(k) < gpLyrics.hyphens.size() && !gpLyrics.hyphens[size_t(k)].empty()
                                               ? &gpLyrics.hyphens[size_t(k)]
                                               : nullptr;
        size_t dash = 0;
        // Each call moves on to the next dash, so it must be called exactly once for each dash
        // taken from the text. Without recorded hyphens, each dash counts as written.
        auto written = [&hyphens, &dash]() {
            const bool w = !hyphens || dash >= hyphens->size() || (*hyphens)[dash];
            ++dash;
            return w;
        };
        struct Syllable {
            ChordRest* cr;
            QString text;
            bool joinedBefore;
        };
        std::vector<Syllable> syllables;
        bool joining = false;
        // The walk stops at the first segment of another type or when the text is used up; words
        // still left then are not placed.
        for (Segment* s = gpLyrics.segments[size_t(k)]; s && !text.isEmpty() && s->segmentType() == SegmentType::ChordRest;
             s = s->next1()) {
            Element* e = s->element(track);
            if (!e || !e->isChordRest()) {
                continue;
            }
            // A dash at the front uses up this chord without a syllable: "a--b" puts "a" on the
            // first chord, nothing on the second and "b" on the third.
            if (text.startsWith('-')) {
                text.remove(0, 1);
                // written() stands first because && would skip it when joining is false, and the
                // dash count would fall behind.
                joining = written() && joining;
                continue;
            }
            int cut = -1;
            for (int i = 0; i < text.size(); ++i) {
                if (text[i] == '-' || text[i] == '\n') {
                    cut = i;
                    break;
                }
            }
            QString syllable;
            bool joinsNext = false;
            // A dash or line break at the very end is not a cut; it stays in the last syllable.
            if (cut < 0 || cut == text.size() - 1) {
                syllable = text;
                text.clear();
            } else {
                syllable = text.left(cut);
                // A line break has no entry among the hyphens, so written() is called for a dash
                // alone.
                joinsNext = text[cut] == '-' && written();
                text = text.mid(cut + 1);
            }
            syllables.push_back({ static_cast<ChordRest*>(e), syllable, joining });
            joining = joinsNext;
        }
        // a text meeting one placed before it on any chord goes on the next free line
        int verse = 0;
        auto taken = [&syllables](int v) {
            for (const Syllable& cs : syllables) {
                for (const Lyrics* l : cs.cr->lyrics()) {
                    if (l->no() == v) {
                        return true;
                    }
                }
            }
            return false;
        };
        while (taken(verse)) {
            ++verse;
        }
        for (size_t i = 0; i < syllables.size(); ++i) {
            const Syllable& cs = syllables[i];
            // the syllables of a word keep the hyphens between them
            const bool before = cs.joinedBefore;
            // This asks the next syllable placed, not the text, so a word whose remainder found no
            // chord does not stay open.
            const bool after = i + 1 < syllables.size() && syllables[i + 1].joinedBefore;
            Lyrics* l = new Lyrics(score);
            // setXmlText takes markup, so characters such as & and < have to be escaped first.
            l->setXmlText(XmlWriter::xmlString(cs.text));
            l->setTrack(track);
            l->setNo(verse);
            // "hal-lo-you" with the first dash written and the second from a space gives BEGIN,
            // END, SINGLE.
            l->setSyllabic(before ? (after ? Lyrics::Syllabic::MIDDLE : Lyrics::Syllabic::END)
                                  : (after ? Lyrics::Syllabic::BEGIN : Lyrics::Syllabic::SINGLE));
            cs.cr->add(l);
        }
    }
}

void GuitarPro5::addDirections()
{
    // the bar of each direction, in the file's order
    static const char* const names[] = { "Coda",
                                         "DoubleCoda",
                                         "Segno",
                                         "SegnoSegno",
                                         "Fine",
                                         "DaCapo",
                                         "DaCapoAlCoda",
                                         "DaCapoAlDoubleCoda",
                                         "DaCapoAlFine",
                                         "DaSegno",
                                         "DaSegnoAlCoda",
                                         "DaSegnoAlDoubleCoda",
                                         "DaSegnoAlFine",
                                         "DaSegnoSegno",
                                         "DaSegnoSegnoAlCoda",
                                         "DaSegnoSegnoAlDoubleCoda",
                                         "DaSegnoSegnoAlFine",
                                         "DaCoda",
                                         "DaDoubleCoda" };
    // Entry i of directionBars belongs to names[i], so the 19 names must keep the order in which
    // read() fills the bars.
    for (int i = 0; i < 19; ++i) {
        const int bar = directionBars[i];
        // a bar outside the score names no measure
        if (bar == GP5_NO_BAR || bar < 1 || bar > measures) {
            continue;
        }
        Measure* m = score->firstMeasure();
        // Bars count from 1: bar 1 takes no step from the first measure, bar 3 takes two.
        for (int j = 1; m && j < bar; ++j) {
            m = m->nextMeasure();
        }
        if (m) {
            addDirection(m, names[i]);
        }
    }
}

}  // namespace Cv
