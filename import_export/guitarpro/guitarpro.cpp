// The reader base shared by the Guitar Pro versions: primitive readers of
// the binary formats, duration and tuplet codes, the channel table, lyrics,
// bends, chord diagrams, tempo texts and the measures built from bar headers.

#include "guitarpro.h"

#include <algorithm>

#include <QFile>
#include <QTextCodec>

#include "marks/bend.h"
#include "notes/chord.h"
#include "notes/durationlist.h"
#include "notes/durationtype.h"
#include "file/importlimits.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "signatures/keysig.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "prefs/preferences.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "text/tempotext.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"
#include "spanners/volta.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// fallback decodings of the string kinds when no codec is set
enum Fallback { Utf8, Local8Bit, Latin1 };

}  // namespace

GuitarPro::GuitarPro(MasterScore* s, int v) : version(v), score(s)
{
    // codecForName gives null for a charset name Qt does not know. The reader then works without a
    // codec, and decode() goes by the fallback of the string kind.
    const QString charset = preferences.getString("import/guitarpro/charset");
    codec = QTextCodec::codecForName(charset.toLatin1());
}

GuitarPro::~GuitarPro() = default;

// The guitar and bass programs of General MIDI, counted from 0, are answered first: both sound an
// octave below their written notes, hence the two octave clefs. The rest take the clef of the
// first fitting instrument template, so the order of the templates decides between several with
// the same program. A program without one gets the treble clef.
ClefType GuitarPro::defaultClef(int program)
{
    if (program >= 24 && program < 32) {
        return ClefType::G8_VB;
    }
    if (program >= 32 && program < 40) {
        return ClefType::F8_VB;
    }
    // a drum kit's template plays program 0 too: only a drum track is percussion
    for (const InstrumentTemplate* t : instrumentTemplates()) {
        const ClefType clef = t->clefType(0).concertClef;
        if (t->useDrumset || clef == ClefType::PERC || clef == ClefType::PERC2) {
            continue;
        }
        // The first channel stands for the template, and it has to be in bank 0: the program
        // alone, which is what the caller passes, names no variation in another bank.
        if (!t->channel.empty() && t->channel[0].bank() == 0 && t->channel[0].program() == program) {
            return clef;
        }
    }
    return ClefType::G;
}

// Leaves by exception, so callers need no return after it and may rely on what they tested once
// they get past it. Objects made with new and not yet handed to an owner would be lost here, which
// is why counts and values are read and tested before elements are made.
void GuitarPro::fail(const QString& reason)
{
    throw ReadError { reason };
}

void GuitarPro::warn(const QString& reason)
{
    qWarning("Guitar Pro import: %s", qPrintable(reason));
    _warnings.append(reason);
}

qint64 GuitarPro::bytesLeft() const
{
    return file->size() - file->pos();
}

// Called before a loop over records, so that a damaged count stops the import at once instead of
// after a long run of reads. The product is formed in 64 bits: an int count times a small record
// size cannot overflow. A count of 0 passes, and the caller has to deal with it.
void GuitarPro::checkCount(qint64 count, qint64 minBytes, const QString& what)
{
    if (count < 0) {
        fail(QString("%1 %2").arg(what).arg(count));
    }
    if (count * minBytes > bytesLeft()) {
        fail(QString("unexpected end of file: %1 %2").arg(what).arg(count));
    }
}

void GuitarPro::skip(qint64 len)
{
    // Callers may pass a computed difference: nothing is skipped for zero or less.
    if (len <= 0) {
        return;
    }
    // Tested here because a QFile can be positioned past its end without an error; the mistake
    // would otherwise show up at some later read.
    if (len > bytesLeft()) {
        fail("unexpected end of file");
    }
    file->seek(file->pos() + len);
}

void GuitarPro::read(void* p, qint64 len)
{
    if (len <= 0) {
        return;
    }
    if (file->read(static_cast<char*>(p), len) != len) {
        fail("unexpected end of file");
    }
    curPos += int(len);
}

// The length is compared with the rest of the file before the buffer is made, so a damaged length
// of, say, two billion allocates nothing. n must not be negative: the callers pass either an
// unsigned byte or a length they have tested.
QByteArray GuitarPro::readRaw(qint64 n)
{
    if (n > bytesLeft()) {
        fail("unexpected end of file");
    }
    QByteArray bytes(int(n), '\0');
    read(bytes.data(), n);
    return bytes;
}

// The byte is taken as signed, -128 to 127, so 0xFF comes back as -1. readMixChange depends on
// this, as it tells its values apart by their sign.
int GuitarPro::readChar()
{
    signed char c;
    read(&c, 1);
    return c;
}

int GuitarPro::readUChar()
{
    unsigned char c;
    read(&c, 1);
    return c;
}

// Four bytes, the lowest first, put together by hand so that the result does not depend on the
// byte order of the machine: 2C 01 00 00 gives 300. The shifts are done unsigned, because a top
// byte of 0x80 or more would overflow a signed int.
int GuitarPro::readInt()
{
    unsigned char x[4];
    read(x, 4);
    return int(quint32(x[0]) | (quint32(x[1]) << 8) | (quint32(x[2]) << 16) | (quint32(x[3]) << 24));
}

// The text ends at the first zero byte, if it has one, whatever length the file gave. A codec from
// the preferences goes before the fallback for every kind of string; the fallback counts only when
// there is none.
QString GuitarPro::decode(const QByteArray& bytes, int fallback) const
{
    const int nul = bytes.indexOf('\0');
    const QByteArray text = nul < 0 ? bytes : bytes.left(nul);
    // a text the codec cannot decode was written in the Windows code page
    // of its day, as files of these versions are (one that ends inside a
    // character too: "Caf\xe9")
    auto decoded = [&text](QTextCodec* c) {
        // With a state passed in, Qt counts the bytes it could not convert and those left over
        // from an unfinished character, instead of hiding them in the text. Both counts must be 0
        // for the result to be accepted.
        QTextCodec::ConverterState state;
        const QString s = c->toUnicode(text.constData(), text.size(), &state);
        if (state.invalidChars == 0 && state.remainingChars == 0) {
            return s;
        }
        QTextCodec* windows = QTextCodec::codecForName("Windows-1252");
        return windows ? windows->toUnicode(text) : QString::fromLatin1(text);
    };
    if (codec) {
        return decoded(codec);
    }
    switch (fallback) {
    case Utf8: return decoded(QTextCodec::codecForName("UTF-8"));
    case Local8Bit: return QString::fromLocal8Bit(text);
    default: return QString::fromLatin1(text);
    }
}

QString GuitarPro::decodeText(const QByteArray& bytes) const
{
    return decode(bytes, Utf8);
}

// A field of fixed size: the length byte, then maxlen bytes of which the text uses the first l.
// With maxlen 20 and a length of 5, 5 bytes are read and 15 skipped, which puts the file at the
// next field. A length above maxlen is read in full and nothing is skipped.
QString GuitarPro::readPascalString(int maxlen)
{
    const int l = readUChar();
    const QString s = decode(readRaw(l), Utf8);
    if (maxlen - l > 0) {
        skip(maxlen - l);
    }
    return s;
}

QString GuitarPro::readBytePascalString()
{
    const int l = readUChar();
    return decode(readRaw(l), Local8Bit);
}

QString GuitarPro::readWordPascalString()
{
    const int l = readInt();
    // readRaw tests for lengths that are too large, not for negative ones, so these have to be
    // refused here.
    if (l < 0) {
        fail(QString("string length %1").arg(l));
    }
    return decode(readRaw(l), Local8Bit);
}

// Two lengths come before the text: an int, which normally counts the length byte too, and that
// byte itself. A text of five letters has 6 and 5. The byte decides how much is read; a pair that
// does not match is refused once the int is above 255, where the reader has probably lost its
// place in the file.
QString GuitarPro::readDelphiString()
{
    const int maxl = readInt();
    const int l = readUChar();
    if (maxl != l + 1 && maxl > 255) {
        fail("readDelphiString: first word doesn't match second byte");
    }
    return decode(readRaw(l), Latin1);
}

// The codes -2 to 5 are powers of two around the quarter note at 0, each step up halving the
// value: the denominator is 2 to the power of len + 2, so code 3 gives 2^5 = 32.
Fraction GuitarPro::len2fraction(int len)
{
    switch (len) {
    case -2: return Fraction(1, 1);
    case -1: return Fraction(1, 2);
    case 0: return Fraction(1, 4);
    case 1: return Fraction(1, 8);
    case 2: return Fraction(1, 16);
    case 3: return Fraction(1, 32);
    case 4: return Fraction(1, 64);
    case 5: return Fraction(1, 128);
    default: break;
    }
    return len > 0 ? Fraction(1, len) : Fraction(-1, -len);
}

// The ratio is the number of notes over the number they take the time of: 3/2 is three in the time
// of two. From 9 to 13 the notes share the time of eight. Any other number ends the import through
// fail(), so a caller passes only numbers that stand for a tuplet.
void GuitarPro::setTuplet(Tuplet* tuplet, int tuplets)
{
    switch (tuplets) {
    case 3: tuplet->setRatio(Fraction(3, 2)); break;
    case 5: tuplet->setRatio(Fraction(5, 4)); break;
    case 6: tuplet->setRatio(Fraction(6, 4)); break;
    case 7: tuplet->setRatio(Fraction(7, 4)); break;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13: tuplet->setRatio(Fraction(tuplets, 8)); break;
    default: fail(QString("unsupported tuplet %1").arg(tuplets));
    }
}

// Needs the ratio to be set already. Ratios a player takes for granted, such as 3:2 or 5:4, keep
// the number style they have; others, such as 15:8, are written out as a relation because the
// number alone would not tell the time they fill.
void GuitarPro::setupTupletStyle(Tuplet* tuplet)
{
    const int n = tuplet->ratio().numerator();
    const int d = tuplet->ratio().denominator();
    bool usual = false;
    switch (d) {
    case 2: usual = n == 3; break;
    case 3: usual = n == 2; break;
    case 4: usual = n >= 5 && n <= 7; break;
    case 8: usual = n >= 9 && n <= 13; break;
    default: break;
    }
    if (!usual) {
        tuplet->setNumberType(Tuplet::NumberType::SHOW_RELATION);
        // Marks the number type as set on this tuplet, so that the score's style does not take it
        // back.
        tuplet->setPropertyFlags(Pid::NUMBER_TYPE, PropertyFlags::UNSTYLED);
    }
}

void GuitarPro::readChannels()
{
    // One record is 12 bytes: the patch (4), six values (6) and two bytes passed over. All 64 are
    // read whether or not a track uses them, since the data that follows starts after the last.
    for (GpChannel& ch : channelDefaults) {
        ch.patch = readInt();
        signed char* values[] = { &ch.volume, &ch.pan, &ch.chorus, &ch.reverb, &ch.phase, &ch.tremolo };
        for (signed char* v : values) {
            // The file stores these values in steps of 8: 16 becomes 127 and 13 becomes 103. A
            // byte of 0 gives -1 and one above 16 gives more than 127; both end as 0, so the value
            // fits the signed char and the MIDI range.
            const int b = readUChar() * 8 - 1;
            *v = static_cast<signed char>(b >= 0 && b <= 127 ? b : 0);
        }
        if (ch.patch < 0 || ch.patch > 127) {
            ch.patch = 0;
        }
        skip(2);
    }
}

void GuitarPro::readLyrics()
{
    gpLyrics.lyricTrack = readInt();
    gpLyrics.fromBeat = readInt();
    gpLyrics.beatCounter = 0;
    QString text = readWordPascalString();
    // Line ends count as spaces, and every space splits. Two in a row therefore leave an empty
    // entry, which KeepEmptyParts preserves: entries are matched to beats by their position, and
    // dropping one would shift the syllables after it.
    text.replace('\n', ' ');
    text.replace('\r', ' ');
    gpLyrics.lyrics += text.split(' ', Qt::KeepEmptyParts);
    // The file has five lyric lines, and the first is the one kept. The other four, a start beat
    // and a text each, are read and dropped to bring the file position past them.
    for (int i = 0; i < 4; ++i) {
        readInt();
        readWordPascalString();
    }
}

void GuitarPro::readBend(Note* note)
{
    readUChar();
    readInt();
    const int numPoints = readInt();
    // time, pitch and vibrato of each point
    checkCount(numPoints, 9, "bend points");
    // A bend without points adds nothing to the note. The bytes before the count have been
    // consumed by then, so the caller can read on.
    if (numPoints == 0) {
        return;
    }
    Bend* bend = new Bend(note->score());
    // checkCount has made sure that the bytes of all points are there (4 + 4 + 1 each), so these
    // reads do not run into the end of the file while the bend still has no owner.
    for (int i = 0; i < numPoints; ++i) {
        const int bendTime = readInt();
        const int bendPitch = readInt();
        const int bendVibrato = readUChar();
        bend->points().append(PitchValue(bendTime, bendPitch, bendVibrato != 0));
    }
    bend->setTrack(note->track());
    note->add(bend);
}

void GuitarPro::readTremoloBar(int track, Segment* segment)
{
    // the type and the amount, which the points repeat
    for (int i = 0; i < 5; ++i) {
        readChar();
    }
    const int numPoints = readInt();
    checkCount(numPoints, 9, "tremolo bar points");
    QList<PitchValue> points;
    for (int i = 0; i < numPoints; ++i) {
        const int time = readInt();
        const int pitch = readInt();
        const int vibrato = readUChar();
        points.append(PitchValue(time, pitch, vibrato != 0));
    }
    addTremoloBar(segment, track, points);
}

// The six channel values and the tempo come first, a negative one meaning no change. Then follows
// one more byte for each value that does change, and a last one if the tempo does. With a volume
// of 8, the other five at -1 and a tempo of 120, two bytes follow. The channel values serve to
// count these bytes and are not applied; the tempo goes to setTempo.
bool GuitarPro::readMixChange(Measure* measure)
{
    readChar();   // instrument
    signed char volume = static_cast<signed char>(readChar());
    signed char pan = static_cast<signed char>(readChar());
    signed char chorus = static_cast<signed char>(readChar());
    signed char reverb = static_cast<signed char>(readChar());
    signed char phase = static_cast<signed char>(readChar());
    signed char tremolo = static_cast<signed char>(readChar());
    const int temp = readInt();
    for (signed char v : { volume, pan, chorus, reverb, phase, tremolo }) {
        if (v >= 0) {
            readChar();
        }
    }
    if (temp >= 0) {
        // A mix change that repeats the tempo in force makes no new tempo mark, but its extra byte
        // below still has to be read.
        if (temp != previousTempo) {
            previousTempo = temp;
            setTempo(temp, measure);
        }
        readChar();
    }
    return true;
}

// Works one change behind. A tempo waits until a call names another measure, and a later one for
// the same measure replaces it. After 120 and 90 for bar 1, the call with 100 for bar 3 writes 90
// at bar 1 and leaves 100 waiting. The last tempo of a file thus needs one more call, for a
// different measure, to be written.
void GuitarPro::setTempo(int temp, Measure* measure)
{
    if (!pendingTempoMeasure) {
        pendingTempoMeasure = measure;
        pendingTempo = temp;
        return;
    }
    if (pendingTempoMeasure == measure) {
        pendingTempo = temp;
        return;
    }
    Measure* old = pendingTempoMeasure;
    const int oldTempo = pendingTempo;
    pendingTempoMeasure = measure;
    pendingTempo = temp;
    // a tempo of 0 would stop playback: no text, no tempo
    if (oldTempo <= 0) {
        return;
    }

    Segment* segment = old->getSegment(SegmentType::ChordRest, old->tick());
    // A tempo text already at the start of the measure stays, and the pending one is dropped, so
    // that the two do not stand on top of each other.
    for (const Element* e : segment->annotations()) {
        if (e->type() == ElementType::TEMPO) {
            return;
        }
    }
    TempoText* tt = new TempoText(score);
    // Tempos are kept in quarters per second, the text in quarters per minute: 120 is stored as
    // 2.0.
    tt->setTempo(double(oldTempo) / 60.0);
    tt->setXmlText(QString("<sym>metNoteQuarterUp</sym> = %1").arg(oldTempo));
    tt->setTrack(0);
    segment->add(tt);
    score->setTempo(old->tick(), double(oldTempo) / 60.0);
    previousTempo = oldTempo;
}

void GuitarPro::readChord(Segment* seg, int track, int numStrings, const QString& name, bool gpHeader)
{
    auto harmony = [&]() {
        Harmony* h = new Harmony(score);
        h->setHarmony(name);
        h->setTrack(track);
        return h;
    };
    const int firstFret = readInt();
    // Without the long header a first fret of 0 means that no diagram follows, so the fret values
    // must not be read; a name, if there is one, still becomes a chord symbol.
    if (firstFret == 0 && !gpHeader) {
        if (!name.isEmpty()) {
            seg->add(harmony());
        }
        return;
    }
    // read before anything is made: a cut file leaves nothing behind
    int frets[7];
    // The long form stores seven strings and the short one six, whatever number the instrument
    // has. All of them are read, even after one proved out of range, so that the import can go on
    // behind the diagram after the warning.
    const int n = gpHeader ? 7 : 6;
    bool inRange = firstFret >= 0 && firstFret <= FretDiagram::maxFileValue;
    for (int i = 0; i < n; ++i) {
        frets[i] = readInt();
        // Only the upper end is tested, since negative values have a meaning below: -1 is a muted
        // string.
        inRange = inRange && frets[i] <= FretDiagram::maxFileValue;
    }
    if (!inRange) {
        warn(QObject::tr("chord diagram \"%1\": a fret out of range, the diagram left out").arg(name));
        if (!name.isEmpty()) {
            seg->add(harmony());
        }
        return;
    }
    FretDiagram* fret = new FretDiagram(score);
    fret->setTrack(track);
    fret->setStrings(numStrings);
    fret->setFretOffset(firstFret - 1);
    for (int i = 0; i < n; ++i) {
        const int currentFret = frets[i];
        // Strings the instrument lacks are in the file all the same; they are passed over, as the
        // diagram has no place for them.
        if (i >= numStrings) {
            continue;
        }
        // The file and the diagram count the strings from opposite sides: on six strings, entry 0
        // goes to string 5 and entry 5 to string 0.
        const int string = numStrings - 1 - i;
        if (currentFret > 0) {
            // Dots are placed relative to the top of the diagram, where the first fret shown is 1:
            // with a first fret of 5, a finger on fret 7 is dot 3.
            fret->setDot(string, currentFret - firstFret + 1, true);
        } else if (currentFret == 0) {
            fret->removeDot(string);
            fret->setMarker(string, FretMarkerType::CIRCLE);
        } else if (currentFret == -1) {
            fret->removeDot(string);
            fret->setMarker(string, FretMarkerType::CROSS);
        }
    }
    seg->add(fret);
    if (!name.isEmpty()) {
        // With a diagram the chord symbol belongs to it, not to the segment, so the two stay
        // together.
        fret->add(harmony());
    }
}

// Acts only on a segment where no track has an element. Inside the bar it gets a hidden rest of
// length l, which keeps the beat's time. Past the end of the bar the segment is deleted, so the
// caller must not use seg afterwards unless it knows the beat lies within the bar.
void GuitarPro::restsForEmptyBeats(Segment* seg, Measure* measure, ChordRest*, Fraction& l, int track,
                                   const Fraction& tick)
{
    for (const Element* e : seg->elist()) {
        if (e) {
            return;
        }
    }
    if (tick < measure->first()->tick() + measure->ticks()) {
        Rest* rest = new Rest(score);
        rest->setTrack(track);
        rest->setDurationType(TDuration(l));
        rest->setTicks(l);
        rest->setVisible(false);
        seg->add(rest);
    } else {
        // an empty beat past the end of the bar leaves nothing behind
        measure->remove(seg);
        // lastSegment would otherwise point at the deleted segment.
        if (lastSegment == seg) {
            lastSegment = nullptr;
        }
        delete seg;
    }
}

// The measure must have its tick and length already, because readVolta takes the span of the volta
// from them.
void GuitarPro::applyBarRepeats(int i, Measure* m)
{
    GpBar& bar = bars[i];
    readVolta(&bar.volta, m);
    m->setRepeatEnd(bar.repeatFlags == 1);
    m->setRepeatStart(bar.repeatFlags == 2);
    m->setRepeatJump(bar.repeatFlags == 8);
    m->setRepeatCount(bar.repeats);
    // voltaSequence is the next ending number that binary numbering gives out. It returns to 1
    // where a repeat starts, and at a repeat end that no further ending follows; if the next bar
    // has one, it belongs to the same repeat and the numbers go on.
    if (bar.repeatFlags == 2
        || (bar.repeatFlags == 1 && i + 1 < bars.size() && bars[i + 1].volta.voltaInfo.isEmpty())) {
        voltaSequence = 1;
    }
}

// Makes a volta over this one bar; finishRepeats later joins neighbours with the same endings. In
// flag numbering each entry stands for itself: 1, 0, 1 gives the endings 1 and 3. In binary
// numbering the entries are the bits of the highest ending, and the volta covers all those not
// given out yet.
void GuitarPro::readVolta(GPVolta* gpVolta, Measure* m)
{
    if (gpVolta->voltaInfo.isEmpty()) {
        return;
    }
    Volta* volta = new Volta(score);
    std::vector<int> endings;
    QString voltaTextString;
    auto addEnding = [&](int n) {
        if (!voltaTextString.isEmpty()) {
            voltaTextString += ",";
        }
        voltaTextString += QString::number(n);
        endings.push_back(n);
    };
    int count = 0;
    int binaryNumber = 0;
    for (int i = 0; i < gpVolta->voltaInfo.size(); ++i) {
        const int entry = gpVolta->voltaInfo[i];
        if (gpVolta->voltaType == 2) {
            ++count;
            if (entry == 1) {
                addEnding(count);
            }
        } else if (gpVolta->voltaType == 1) {
            // at most 8 bits reach here: the ending byte
            if (entry == 1 && count < 30) {
                // The first entry is the lowest bit: 0, 1 is 2 and 1, 1 is 3.
                binaryNumber += 1 << count;
            }
            // The number is complete at the last entry. From a sequence of 1, a bar with number 2
            // gets the endings 1 and 2 and sets the sequence to 3; a following bar with number 3
            // then gets ending 3 alone. A number below the sequence adds none.
            if (i == gpVolta->voltaInfo.size() - 1 && binaryNumber >= voltaSequence) {
                for (int n = voltaSequence; n <= binaryNumber; ++n) {
                    addEnding(n);
                }
                voltaSequence = binaryNumber + 1;
            }
            ++count;
        }
    }
    volta->setEndings(endings);
    volta->setText(XmlWriter::xmlString(voltaTextString));
    volta->setTick(m->tick());
    volta->setTick2(m->tick() + m->ticks());
    volta->setTrack(0);
    volta->setTrack2(0);
    score->addElement(volta);
}

namespace {

// The passes of the repeat a volta plays up to count, and whether it plays
// the last one: the times its last measure jumps back is the one less than
// the passes it plays when it plays the last.
int voltaRepeatCount(const Volta* v, int passes)
{
    int n = 0;
    bool last = false;
    for (int e : v->endings()) {
        if (e >= 1 && e <= passes) {
            ++n;
            last = last || e == passes;
        }
    }
    // A repeat count is one more than the jumps back. Of 3 passes, a volta for 1 and 2 is played
    // twice and jumps back both times: n + 1 = 3. The volta for 3 is played once and goes on: n =
    // 1. Endings beyond the passes do not count.
    return last ? n : n + 1;
}

}  // namespace

void GuitarPro::fitNecksToFrets()
{
    for (Part* part : score->parts()) {
        Instrument* instr = part->instrument();
        const StringData* sd = instr->stringData();
        // Drum parts and parts without strings have no neck to grow.
        if (instr->useDrumset() || sd->strings() == 0) {
            continue;
        }
        int highest = sd->frets();
        for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            for (int track = part->startTrack(); track < part->endTrack(); ++track) {
                Element* e = s->element(track);
                if (!e || e->type() != ElementType::CHORD) {
                    continue;
                }
                Chord* c = static_cast<Chord*>(e);
                std::vector<Chord*> chords { c };
                // Grace notes hang on their chord and not on the track, so the walk over the
                // segments would miss their frets.
                chords.insert(chords.end(), c->graceNotes().begin(), c->graceNotes().end());
                for (const Chord* g : chords) {
                    for (const Note* n : g->notes()) {
                        highest = std::max(highest, n->fret());
                    }
                }
            }
        }
        // The neck grows and does not shrink: with 24 frets and a note on 27 it gets 27. The
        // string data is reached through a const pointer, so a changed copy is set in its place.
        if (highest > sd->frets()) {
            StringData grown = *sd;
            grown.setFrets(highest);
            instr->setStringData(grown);
        }
    }
}

// Needs the measures with their repeat marks and all voltas in the score. It first joins the
// one-bar voltas into whole endings, then walks them in order of time to set their types and the
// repeat counts of the measures they end with.
void GuitarPro::finishRepeats()
{
    // Collected into a list of its own, because joining takes voltas out of the score's map.
    std::vector<Volta*> voltas;
    for (const auto& i : score->spannerMap().map()) {
        if (i.second->type() == ElementType::VOLTA) {
            voltas.push_back(static_cast<Volta*>(i.second));
        }
    }
    std::stable_sort(voltas.begin(), voltas.end(), [](Volta* a, Volta* b) { return a->tick() < b->tick(); });
    // bars next to each other with the same endings are one ending
    for (size_t i = 1; i < voltas.size();) {
        Volta* a = voltas[i - 1];
        Volta* b = voltas[i];
        // After a join the index stays, so the grown volta is compared with the next one: three
        // bars with ending 1 become a single volta. Voltas that touch but differ in their endings
        // remain apart.
        if (b->tick() == a->tick2() && b->endings() == a->endings()) {
            a->setTick2(b->tick2());
            score->removeElement(b);
            delete b;
            voltas.erase(voltas.begin() + long(i));
        } else {
            ++i;
        }
    }

    for (size_t i = 0; i < voltas.size(); ++i) {
        Volta* v = voltas[i];
        // tick2 is the first tick behind the volta; one tick less lies in its last measure.
        Measure* last = score->tick2measure(v->tick2() - Fraction::fromTicks(1));
        if (!last) {
            continue;
        }
        // the measure that closes the repeat: this one or a later one before
        // the next repeat starts
        Measure* closing = nullptr;
        for (Measure* m = last; m; m = m->nextMeasure()) {
            if (m != last && m->repeatStart()) {
                break;
            }
            if (m->repeatEnd()) {
                closing = m;
                break;
            }
        }
        const bool nextIsEnding = i + 1 < voltas.size() && voltas[i + 1]->tick() == v->tick2();
        // an ending plays on: up to the measure that closes its repeat, or
        // alone on the first pass when there is no repeat
        v->setVoltaType(closing || nextIsEnding ? Volta::Type::CLOSED : Volta::Type::OPEN);
        // Music outside a repeat is played once, as pass 1. An ending without the number 1 would
        // be left out altogether, so 1 is put in front of its numbers.
        if (!closing) {
            if (!v->hasEnding(1)) {
                std::vector<int> endings = v->endings();
                endings.insert(endings.begin(), 1);
                v->setEndings(endings);
            }
            continue;
        }
        // the endings that follow this one without a gap
        size_t j = i;
        while (j + 1 < voltas.size() && voltas[j + 1]->tick() == voltas[j]->tick2()) {
            ++j;
        }
        // True when the repeat closes inside a later ending of the same unbroken row. The present
        // ending then has no repeat mark of its own, although the music must go back after it.
        const bool closedByEnding = j > i && voltas[i + 1]->tick() <= closing->tick()
                                    && closing->tick() < voltas[j]->tick2();
        const int passes = qMax(2, closing->repeatCount());
        // This overwrites the count that passes was read from. As the voltas are handled in order
        // of time, the earlier endings of the row have used the file's count by then.
        if (closing == last) {
            // the repeat counts its passes: the ending's own jumps back
            last->setRepeatCount(voltaRepeatCount(v, passes));
        } else if (closedByEnding) {
            // an ending a later one closes goes back to the repeat's start too
            last->setRepeatEnd(true);
            last->setRepeatCount(voltaRepeatCount(v, passes));
        }
    }
}

void GuitarPro::createMeasures()
{
    // Tested before the first measure is made, so a refused file adds none to the score.
    const QString tooMany = ImportLimits::measures(bars.size());
    if (!tooMany.isEmpty()) {
        fail(tooMany);
    }
    Fraction tick(0, 1);
    Fraction ts(0, 1);
    for (int i = 0; i < bars.size(); ++i) {
        GpBar& bar = bars[i];
        Measure* m = new Measure(score);
        m->setTick(tick);
        // A length of zero means that the bar is as long as its time signature says; any other
        // value is the real length of an irregular bar.
        const Fraction length = bar.length.isZero() ? bar.timesig : bar.length;
        m->setTimesig(bar.timesig);
        m->setTicks(length);
        if (i == 0 || !(ts == bar.timesig)) {
            for (int staffIdx = 0; staffIdx < staves; ++staffIdx) {
                Staff* staff = score->staff(staffIdx);
                if (staff->staffType(Fraction(0, 1))->genTimesig()) {
                    TimeSig* t = new TimeSig(score);
                    t->setTrack(staffIdx * VOICES);
                    t->setSig(bar.timesig);
                    m->getSegment(SegmentType::TimeSig, tick)->add(t);
                }
            }
        }
        // A key of 127 means that the bar names none. In the first bar the key of the file's
        // header takes its place; in later bars the key simply goes on.
        if (i == 0 || bar.keysig != 127) {
            for (int staffIdx = 0; staffIdx < staves; ++staffIdx) {
                const int currentKey = bar.keysig == 127 ? key : bar.keysig;
                Staff* st = score->staff(staffIdx);
                // C major at the start needs no signature; later ones only where the key changes
                if (tick.isZero() ? currentKey == 0 : int(st->keySigEvent(tick).key()) == currentKey) {
                    continue;
                }
                KeySig* t = new KeySig(score);
                t->setKey(Key(currentKey));
                t->setTrack(staffIdx * VOICES);
                m->getSegment(SegmentType::KeySig, tick)->add(t);
            }
        }
        applyBarRepeats(i, m);
        score->measures()->add(m);
        // Advances by the real length, not the time signature, so that the bars after an irregular
        // one start where its music ends.
        tick += length;
        ts = bar.timesig;
    }
}

// The order matters: the tracks that reach the old end are noted while the old length still holds,
// then spanners, this measure and the later ones are moved, and the rests come last, when the bar
// has room for them. A length that is not greater than the present one changes nothing.
void GuitarPro::lengthenBar(Measure* m, const Fraction& len)
{
    const Fraction oldEnd = m->endTick();
    const Fraction delta = len - m->ticks();
    if (delta <= Fraction(0, 1)) {
        return;
    }
    // the tracks whose last chord or rest ends with the old length
    std::vector<int> resting;
    for (int track = 0; track < staves * VOICES; ++track) {
        for (Segment* s = m->last(); s; s = s->prev()) {
            // Searching from the end, the first chord or rest found on a track decides. A track
            // that stops earlier or runs past the old end is not on the list and gets no rests.
            if (!s->isChordRestType() || !s->element(track)) {
                continue;
            }
            const ChordRest* cr = static_cast<const ChordRest*>(s->element(track));
            if (cr->tick() + cr->actualTicks() == oldEnd) {
                resting.push_back(track);
            }
            break;
        }
    }
    // spanners from the old end on move with the music; those reaching it grow
    std::vector<Spanner*> moved;
    for (const auto& i : score->spannerMap().map()) {
        if (i.second->tick2() >= oldEnd) {
            moved.push_back(i.second);
        }
    }
    for (Spanner* sp : moved) {
        // Taken out while its ticks change and added again, so that the score files it under its
        // new place. If a bar grows from 4/4 to 5/4, a spanner from 3/4 to 4/4 then ends at 5/4,
        // while one that starts at 4/4 moves by a quarter as a whole.
        score->removeSpanner(sp);
        if (sp->tick() >= oldEnd) {
            sp->setTick(sp->tick() + delta);
        }
        sp->setTick2(sp->tick2() + delta);
        score->addSpanner(sp);
    }
    m->setTicks(len);
    m->moveTicks(Fraction(0, 1));
    for (MeasureBase* mb = m->next(); mb; mb = mb->next()) {
        mb->moveTicks(delta);
    }
    // a measure rest no longer fills the bar: it becomes rests of its own
    // length, which stand at their time instead of in the bar's middle
    for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        for (int track = 0; track < staves * VOICES; ++track) {
            Element* e = s->element(track);
            if (!e || e->type() != ElementType::REST || !static_cast<Rest*>(e)->isMeasureRest()) {
                continue;
            }
            Rest* r = static_cast<Rest*>(e);
            const std::vector<TDuration> values = toDurationList(r->ticks(), true);
            if (values.empty()) {
                continue;
            }
            Fraction tick = r->tick();
            // The rest itself takes the first value and loses its measure-rest type; the remaining
            // values become new rests behind it. Together they last as long as the measure rest
            // did.
            r->setDurationType(values.front());
            r->setTicks(values.front().fraction());
            tick += r->ticks();
            for (size_t i = 1; i < values.size(); ++i) {
                score->addRest(tick, track, values[i], nullptr);
                tick += values[i].fraction();
            }
        }
    }
    for (int track : resting) {
        fillWithRests(m, oldEnd, track, delta);
    }
}

bool GuitarPro::isFillRest(int track, const Fraction& tick) const
{
    const auto i = _fills.find(track);
    if (i == _fills.end()) {
        return false;
    }
    for (const auto& span : i->second) {
        // The end is not part of the span: for rests from 4/4 to 5/4, a rest at 4/4 is one of them
        // and one at 5/4 is not.
        if (tick >= span.first && tick < span.second) {
            return true;
        }
    }
    return false;
}

void GuitarPro::fillWithRests(Measure* m, Fraction tick, int track, Fraction len)
{
    // Recorded before tick and len change below, so the span also covers the rests that complete a
    // tuplet.
    _fills[track].emplace_back(tick, tick + len);
    ChordRest* last = nullptr;
    for (Segment* s = m->last(); s && !last; s = s->prev()) {
        if (s->isChordRestType() && s->tick() < tick && s->element(track)) {
            last = static_cast<ChordRest*>(s->element(track));
        }
    }
    // Only a tuplet that ends exactly at tick and is not inside another one is completed.
    if (last && last->tuplet() && !last->tuplet()->tuplet() && last->tick() + last->actualTicks() == tick) {
        Tuplet* t = last->tuplet();
        // open is what the tuplet lacks in written values, actual the time this takes. An eighth
        // triplet with two of its notes lacks 3 x 1/8 - 2/8 = 1/8, which lasts 1/8 : 3/2 = 1/12.
        // If len is shorter than that, the tuplet is left as it is.
        const Fraction open = t->baseLen().fraction() * t->ratio().numerator() - t->elementsDuration();
        const Fraction actual = open / t->ratio();
        if (open > Fraction(0, 1) && actual <= len) {
            // rests of the tuplet's own value, as its beats would be
            Fraction left = open;
            while (left >= t->baseLen().fraction()) {
                score->addRest(tick + (open - left) / t->ratio(), track, t->baseLen(), t);
                left -= t->baseLen().fraction();
            }
            if (left > Fraction(0, 1)) {
                score->setRest(tick + (open - left) / t->ratio(), track, left, false, t, false);
            }
            tick += actual;
            len -= actual;
        }
    }
    // Reduced first, because the split below reads the denominator: 2/8 and 1/4 must come out the
    // same.
    len.reduce();
    if (len <= Fraction(0, 1)) {
        return;
    }
    // len = p / (2^a x q), q odd: (p - c) / q of it in plain values, the
    // rest c units of 1 / (2^a x n) in a tuplet of q in the time of n
    int q = len.denominator();
    while (q % 2 == 0) {
        q /= 2;
    }
    const int binary = len.denominator() / q;
    int n = 1;
    // n becomes the greatest power of two below q: 2 for 3, 4 for 5 and 7, 8 for 9.
    while (n * 2 < q) {
        n *= 2;
    }
    const Fraction unit(1, binary * n);
    const TDuration unitType(unit);
    // With q = 1 the length needs no tuplet. A unit too short to be a note value cannot be the
    // base of one either, so the length is handed to setRest as it is.
    if (q == 1 || !unitType.isValid() || unitType.fraction() != unit) {
        score->setRest(tick, track, len, false, nullptr, false);
        return;
    }
    // For 5/12, q is 3, binary 4, n 2 and the unit 1/8. c is 5 % 3 = 2 and plain is (5 - 2) / 3 =
    // 1 quarter. The two units left are triplet eighths of 1/12 each: 1/4 + 2/12 = 5/12. As len is
    // reduced and q is above 1 here, c is not 0.
    const int c = len.numerator() % q;
    const Fraction plain((len.numerator() - c) / q, binary);
    if (plain > Fraction(0, 1)) {
        score->setRest(tick, track, plain, false, nullptr, false);
        tick += plain;
    }
    Tuplet* t = new Tuplet(score);
    t->setRatio(Fraction(q, n));
    setupTupletStyle(t);
    t->setBaseLen(unitType);
    // The tuplet gets the time of the whole group, n units, while the rests put into it are given
    // in written values, c units.
    t->setTicks(unit * n);
    t->setTrack(track);
    t->setTick(tick);
    t->setParent(m);
    score->setRest(tick, track, unit * c, false, t, false);
}

}  // namespace Cv
