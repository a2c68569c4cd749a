// Guitar Pro 4 files: the header with its lyrics block, bar and track
// headers as in version 3, and beats whose notes carry fingerings, grace
// notes, harmonics, slides, tremolo picking and trills.

#include "guitarpro4.h"

#include <memory>

#include <QFile>

#include "marks/articulation.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "marks/chordline.h"
#include "notes/durationtype.h"
#include "text/fingering.h"
#include "spanners/glissando.h"
#include "instruments/instrument.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "instruments/stringdata.h"
#include "style/style.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"

namespace Cv {

namespace {

// bytes of the smallest beat: flags, duration and string mask
constexpr int GP4_MIN_BEAT_BYTES = 3;
// bytes of the smallest track header
constexpr int GP4_TRACK_HEADER_BYTES = 98;

// Counts outside 3, 5 to 7 and 9 to 13 give false, so 4 and 8 are refused by readBeatHead. Zero
// means no tuplet and is sorted out by the caller before it asks.
bool gp4KnownTuplet(int n)
{
    return n == 3 || (n >= 5 && n <= 7) || (n >= 9 && n <= 13);
}

// Returns the first note of the chord on the string, or nullptr. Ties and slides both use the
// string to find the partner of a note, since its pitch may differ.
Note* gp4NoteOnString(Chord* chord, int string)
{
    for (Note* n : chord->notes()) {
        if (n->string() == string) {
            return n;
        }
    }
    return nullptr;
}

// Tells whether the chord already carries a plop or scoop line. createPendingSlides then leaves
// out the glissando that would lead into the same chord.
bool gp4SlideIn(Chord* chord)
{
    for (const Element* e : chord->el()) {
        if (e->type() == ElementType::CHORD_LINE) {
            const ChordLineType t = static_cast<const ChordLine*>(e)->chordLineType();
            if (t == ChordLineType::PLOP || t == ChordLineType::SCOOP) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Turns the slide byte into the single-bit code createSlide expects. The byte was read unsigned,
// so -2 and -1 arrive here as 254 and 255. Other values pass through unchanged.
int GuitarPro4::convertGP4SlideNum(int v)
{
    switch (v) {
    case 3: return 4;
    case 4: return 8;
    case 254: return 16;
    case 255: return 32;
    default: return v;
    }
}

// Reads the file strictly in stored order, as each block starts where the previous one ended.
// Measures must exist before the first tempo is set, and the per-staff tables must be sized before
// readBeat indexes them. Returns false if the track headers can't be read.
bool GuitarPro4::read(QFile* fp)
{
    file = fp;
    curPos = 30;
    readInfo();
    readUChar();   // triplet feel
    readLyrics();
    headerTempo = readInt();
    key = readInt();
    if (key < -7 || key > 7) {
        fail(QString("key %1").arg(key));
    }
    readUChar();   // octave
    // -1 can't equal a tempo that applyMixTempo receives, as those are above 0, so the first tempo
    // change is not taken for a repeat.
    previousTempo = -1;
    previousDynamic = -1;
    readChannels();
    readBarAndTrackCounts(GP4_TRACK_HEADER_BYTES, 1);
    // One entry per voice track, because readBeat indexes it with staff * VOICES. -1 means no
    // dynamic has been written on the track yet.
    trackDynamics.assign(size_t(staves) * VOICES, -1);
    slurEnded.assign(size_t(staves), false);

    readBarHeaders();
    createParts();
    createMeasures();
    if (headerTempo > 0) {
        setTempo(headerTempo, score->firstMeasure());
    }
    if (!readTrackHeaders()) {
        return false;
    }
    slurs.assign(size_t(staves), nullptr);

    Measure* measure = score->firstMeasure();
    std::vector<Tuplet*> tuplets(size_t(staves), nullptr);
    // Stops at the bar count or at the end of the measures, whichever comes first. Within a bar
    // the beats are stored staff by staff.
    for (int bar = 0; bar < measures && measure; ++bar, measure = measure->nextMeasure()) {
        currentBar = bar;
        const GpBar& gpbar = bars[bar];
        addBarMarker(measure, gpbar);
        // An open tuplet is dropped at the barline, so the first tuplet beat of a bar starts a new
        // one.
        std::fill(tuplets.begin(), tuplets.end(), nullptr);
        for (int staffIdx = 0; staffIdx < staves; ++staffIdx) {
            Fraction tick = measure->tick();
            Fraction filled(0, 1);
            const int beats = readInt();
            checkCount(beats, GP4_MIN_BEAT_BYTES, QString("bar %1: beats").arg(bar + 1));
            for (int beat = 0; beat < beats; ++beat) {
                // readBeat adds the length of the beat to filled, and the next tick follows from
                // that. In a 4/4 bar, after two quarter beats filled is 1/2 and the third beat
                // lands half a whole note into the measure.
                readBeat(staffIdx, measure, tick, &filled, &tuplets[size_t(staffIdx)]);
                tick = measure->tick() + filled;
            }
            if (filled > measure->ticks()) {
                lengthenBar(measure, filled);
            } else if (filled < measure->ticks()) {
                // A staff with fewer beats than the bar holds is padded: three quarters in 4/4
                // leave 1/4 to fill from tick on. With no beats at all the whole bar is filled.
                // tieToEarlier later passes over these rests.
                fillWithRests(measure, tick, staffIdx * VOICES, measure->ticks() - filled);
            }
        }
        // after the second bar, or the only one
        if (bar == qMin(1, measures - 1) && !mixChanged && headerTempo > 0) {
            // The condition picks bar index 1, or 0 in a score of one bar. A mix change seen by
            // then suppresses this call even if it carried no tempo, because readBeat sets
            // mixChanged for each one.
            setTempo(headerTempo, score->firstMeasure());
        }
    }
    // Slides to a later note wait until all bars are read, because their target doesn't exist yet
    // when the starting note is read.
    createPendingSlides(2);
    return true;
}

// Accepts codes from -2 to 5. The caller passes the bar counted from 1 but the staff counted from
// 0, hence the + 1 on the staff alone.
void GuitarPro4::checkDuration(int len, int bar, int staff)
{
    if (len < -2 || len > 5) {
        fail(QString("bar %1, track %2: duration code %3").arg(bar).arg(staff + 1).arg(len));
    }
}

// Reads the leading fields of a beat. The flag byte decides which of them are present: status
// follows only with 0x40 and the tuplet count only with 0x20. Absent fields keep the defaults of
// BeatHead.
GuitarPro4::BeatHead GuitarPro4::readBeatHead(int staff)
{
    BeatHead head;
    head.bits = readUChar();
    head.dotted = head.bits & 0x01;
    if (head.bits & 0x40) {
        head.status = readUChar();
    }
    // Read as a signed value, since -2 and -1 are valid duration codes.
    head.len = readChar();
    checkDuration(head.len, currentBar + 1, staff);
    if (head.bits & 0x20) {
        head.tupletCount = readInt();
        // refused before anything of the beat is made
        if (head.tupletCount && !gp4KnownTuplet(head.tupletCount)) {
            fail(QString("unsupported tuplet %1").arg(head.tupletCount));
        }
    }
    return head;
}

// Gives the new note to the chord before returning it, because readNote reaches the chord through
// the note. The dot added here is only the sign on the note; placeChordRest lengthens the chord
// itself.
Note* GuitarPro4::addBeatNote(Chord* chord, int track, bool dotted)
{
    Note* note = new Note(score);
    if (dotted) {
        NoteDot* dot = new NoteDot(score);
        dot->setTrack(track);
        dot->setVisible(true);
        note->add(dot);
    }
    chord->add(note);
    return note;
}

// Reads one beat and places it at tick. The optional parts are read in stored order before the
// string mask, and only the mask tells whether the beat is a rest or a chord. The chord is placed
// before its notes are read, since ties look back from its segment. On return *filled has grown by
// the length of the beat and *tuplet is the tuplet still open on this staff.
void GuitarPro4::readBeat(int staff, Measure* measure, const Fraction& tick, Fraction* filled, Tuplet** tuplet)
{
    const int track = staff * VOICES;
    slide = slides.contains(track) ? slides.take(track) : -1;

    const BeatHead head = readBeatHead(staff);
    const int beatBits = head.bits;
    const bool dotted = head.dotted;
    const int status = head.status;
    const int len = head.len;
    const int tupletCount = head.tupletCount;
    Segment* segment = measure->getSegment(SegmentType::ChordRest, tick);
    if (beatBits & 0x02) {
        readChordDiagram(segment, staff);
    }
    // owned here until its chord takes it: a cut file throws while reading on
    std::unique_ptr<Lyrics> lyricGuard;
    if (beatBits & 0x04) {
        lyricGuard.reset(new Lyrics(score));
        lyricGuard->setPlainText(readDelphiString());
    }
    ++gpLyrics.beatCounter;
    // On the track the header lyrics belong to, the syllable replaces any text stored with the
    // beat, and reset deletes that text. With fromBeat 5 and the counter at 7, syllable 2 is
    // taken, counted from 0.
    if (gpLyrics.beatCounter >= gpLyrics.fromBeat && gpLyrics.lyricTrack == staff + 1) {
        const int index = gpLyrics.beatCounter - gpLyrics.fromBeat;
        if (index < gpLyrics.lyrics.size()) {
            lyricGuard.reset(new Lyrics(score));
            lyricGuard->setPlainText(gpLyrics.lyrics[index]);
        }
    }
    // Only the code is kept for now; applyBeatEffects needs the notes, which are read further
    // down.
    const int beatEffects = (beatBits & 0x08) ? readBeatEffects(track, segment) : 0;
    // Must be set before the mix change is read: applyMixTempo puts the tempo at this segment and
    // then clears the pointer.
    lastSegment = segment;
    if (beatBits & 0x10) {
        readMixChange(measure);
        mixChanged = true;
    }
    const int strings = readUChar();
    Fraction l = len2fraction(len);

    ChordRest* cr = beatChordRest(segment, track, strings == 0);
    if (lyricGuard) {
        lyricGuard->setTrack(track);
        // release hands the lyrics over to the chord or rest. Until then the guard frees them if
        // reading throws.
        cr->add(lyricGuard.release());
    }
    placeChordRest(cr, segment, measure, tick, l, dotted, status, tupletCount, tuplet);

    bool legato = false;
    if (cr->type() == ElementType::CHORD) {
        Chord* chord = static_cast<Chord*>(cr);
        const int numStrings = score->staff(staff)->part()->instrument()->stringData()->strings();
        int dynamic = -1;
        // Bit 6 of the mask is string 0 and lower bits are higher string numbers: 0x40 gives
        // string 0, 0x02 gives string 5. Strings the instrument doesn't have are passed over.
        for (int i = 6; i >= 0; --i) {
            if (!(strings & (1 << i)) || 6 - i >= numStrings) {
                continue;
            }
            Note* note = addBeatNote(chord, track, dotted);
            // Each note overwrites legato, so the last one read decides for the beat. readNote
            // also leaves the dynamic of the note in previousDynamic, and the highest of the beat
            // is kept.
            legato = readNote(6 - i, staff, note);
            dynamic = qMax(dynamic, previousDynamic);
            // The spelling is derived from the pitch, which readNote has only just set.
            note->setTpcFromPitch();
        }
        // a chord whose strings all lie beyond the track sounds as a rest
        if (chord->notes().empty()) {
            // The duration is copied first, since the chord gives way to the rest and cr must
            // point to the new element from here on.
            TDuration d = chord->durationType();
            cr = replaceByRest(segment, chord, cr->ticks(), d, track);
        } else {
            applyBeatEffects(chord, beatEffects);
            // A dynamic is written only when it differs from the last one on this track, so a run
            // of equally loud beats gets a single mark.
            int& last = trackDynamics[size_t(track)];
            if (dynamic != last) {
                last = dynamic;
                addDynamic(chord->notes().front(), dynamic);
            }
        }
    }
    // a tied note in the beat cancels its slide
    int& tieMark = slides[track];
    if (tieMark == -2) {
        slide = 0;
        // Back to -1, so the next beat of this track, which takes the entry at its start, doesn't
        // see the tie mark again.
        tieMark = -1;
    }
    // Has to be worked out before createSlur, which may change the open slur of the staff.
    const bool slurEndedHere = !legato && slurs[size_t(staff)] != nullptr;
    createSlur(legato, staff, cr);
    if (cr->type() == ElementType::CHORD && slide > 0) {
        Chord* chord = static_cast<Chord*>(cr);
        const int c = convertGP4SlideNum(slide);
        createSlide(c, chord, track);
        if (c == 8) {
            // The extra slurs are wanted only if no slur ended at this beat or at the previous
            // beat of the staff. slurEnded still describes the previous beat here and is updated
            // afterwards.
            slideOutUpwards(chord, staff, !slurEndedHere && !slurEnded[size_t(staff)]);
        }
    }
    slurEnded[size_t(staff)] = slurEndedHere;
    // l now includes the dot, as placeChordRest changed it through the reference.
    restsForEmptyBeats(segment, measure, cr, l, track, tick);
    *filled += cr->actualTicks();
}

// Returns the chord or rest for the beat, not yet placed if it is new. A chord already standing on
// the track is reused when the beat has notes; anything else there is replaced.
ChordRest* GuitarPro4::beatChordRest(Segment* segment, int track, bool rest)
{
    Element* present = segment->element(track);
    ChordRest* cr = nullptr;
    if (!rest && present && present->type() == ElementType::CHORD) {
        cr = static_cast<ChordRest*>(present);
    } else {
        if (present) {
            // The old element is taken out of both the segment and its tuplet before it is
            // deleted, so neither keeps a pointer to it.
            segment->remove(present);
            if (present->isChordRest() && static_cast<ChordRest*>(present)->tuplet()) {
                static_cast<ChordRest*>(present)->tuplet()->remove(present);
            }
            delete present;
        }
        cr = rest ? static_cast<ChordRest*>(new Rest(score)) : static_cast<ChordRest*>(new Chord(score));
    }
    cr->setTrack(track);
    return cr;
}

// Gives the chord or rest its length and tuplet and puts it into the segment. l comes in as the
// plain length and goes out with the dot included.
void GuitarPro4::placeChordRest(ChordRest* cr, Segment* segment, Measure* measure, const Fraction& tick,
                                Fraction& l, bool dotted, int status, int tupletCount, Tuplet** tuplet)
{
    TDuration d(l);
    // d was built from the undotted length and carries the dot as a count, while l grows by half:
    // 1/4 becomes 3/8.
    if (dotted) {
        d.setDots(1);
        l = l + l / 2;
    }
    if (tupletCount) {
        Tuplet* t = *tuplet;
        // The open tuplet is full when its members add up to its base length times the ratio's
        // numerator. For eighth triplets that is 3 * 1/8 = 3/8, and the next tuplet beat then
        // starts a new one.
        if (t && t->elementsDuration() == t->baseLen().fraction() * t->ratio().numerator()) {
            t = nullptr;
        }
        if (!t) {
            // Held by the unique_ptr so that the tuplet is freed if setTuplet throws.
            std::unique_ptr<Tuplet> nt(new Tuplet(score));
            setTuplet(nt.get(), tupletCount);
            t = nt.release();
            t->setTick(tick);
            t->setTrack(cr->track());
            t->setParent(measure);
            *tuplet = t;
        }
        // Each member sets the base length and total anew from its own length. With a ratio of 3:2
        // and eighths, the tuplet lasts 2 * 1/8 = 1/4. The ratio has to be set by then, which
        // setTuplet sees to.
        t->setTrack(cr->track());
        t->setBaseLen(TDuration(l));
        t->setTicks(l * t->ratio().denominator());
        cr->setTuplet(t);
    } else if (version < 500) {
        *tuplet = nullptr;
    }
    cr->setTicks(l);
    // A rest with status 0, or one at least as long as the bar, becomes a full-measure rest. It
    // takes the length of the measure whatever its stored duration, so this must come after the
    // plain setTicks.
    if (cr->type() == ElementType::REST && (status == 0 || l >= measure->ticks())) {
        cr->setDurationType(TDuration(TDuration::DurationType::V_MEASURE));
        cr->setTicks(measure->ticks());
    } else {
        cr->setDurationType(d);
    }
    // A chord reused by beatChordRest is in the segment already and must not be added twice.
    if (segment->element(cr->track()) != cr) {
        segment->add(cr);
    }
    // a tuplet orders its members by tick: they join once placed
    if (Tuplet* t = cr->tuplet()) {
        t->add(cr);
    }
}

// Bit 0 of the header selects one of two layouts. The longer one keeps the name in a fixed-size
// field with unused bytes around it, and these must be skipped to leave the read position at the
// next field of the beat.
void GuitarPro4::readChordDiagram(Segment* segment, int staff)
{
    const int numStrings = score->staff(staff)->part()->instrument()->stringData()->strings();
    const int header = readUChar();
    if (header & 0x01) {
        skip(16);
        const QString name = readPascalString(21);
        skip(4);
        readChord(segment, staff * VOICES, numStrings, name, true);
        skip(32);
    } else {
        const QString name = readDelphiString();
        readChord(segment, staff * VOICES, numStrings, name, false);
    }
}

// The fields are read in file order, which is why the tests switch between the two flag bytes. The
// returned code starts as 4 or 0, is replaced by a stored byte under 0x20 of the first flags, and
// by a stored byte plus 4 under 0x02 of the second.
int GuitarPro4::readBeatEffects(int track, Segment* segment)
{
    const int e1 = readUChar();
    const int e2 = readUChar();
    int code = (e1 & 0x10) ? 4 : 0;
    if (e1 & 0x20) {
        code = readUChar();
    }
    if (e2 & 0x04) {
        readTremoloBar(track, segment);
    }
    if (e1 & 0x40) {
        readStroke(track, segment);
    }
    if (e2 & 0x02) {
        code = readUChar() + 4;
    }
    return code;
}

// Reads a mix change and returns whether it held a tempo, even one of 0. Negative values mean
// unchanged.
bool GuitarPro4::readMixChange(Measure* measure)
{
    readChar();   // instrument
    signed char values[6];
    // The six values are kept because each one that is not negative has a further byte, and those
    // bytes come only after the tempo.
    for (signed char& v : values) {
        v = static_cast<signed char>(readChar());
    }
    const int temp = readInt();
    for (signed char v : values) {
        if (v >= 0) {
            readChar();
        }
    }
    if (temp >= 0) {
        readChar();
    }
    readChar();   // apply to all tracks
    if (temp < 0) {
        return false;
    }
    // a tempo of 0 would stop playback
    if (temp > 0) {
        applyMixTempo(temp, measure);
    }
    return true;
}

// Returns false if the tempo repeats the previous one; no new setTempo call is made then, though
// the tempo at the beat's segment is still written.
bool GuitarPro4::applyMixTempo(int temp, Measure* measure)
{
    if (lastSegment) {
        // The score counts in beats per second, so 120 is stored as 2.0.
        score->setTempo(lastSegment->tick(), double(temp) / 60.0);
        lastSegment = nullptr;
    }
    if (temp == previousTempo) {
        return false;
    }
    previousTempo = temp;
    setTempo(temp, measure);
    return true;
}

// Gives the pitch of a fret, held within the MIDI range 0 to 127. Above it the pitch becomes 127
// and *fret is reset to 0, so callers must store the fret after this call. The note has to belong
// to a staff already, as the tuning is looked up through it.
int GuitarPro4::cappedPitch(Note* note, int string, int* fret)
{
    const StringData* sd = note->staff()->part()->instrument()->stringData();
    int pitch = sd->getPitch(string, *fret, nullptr, Fraction(0, 1));
    if (pitch > 127) {
        pitch = 127;
        *fret = 0;
    }
    return qMax(0, pitch);
}

// A left-hand finger from 0 to 4 wins. The right hand counts only if the left value is 5 or more,
// as with 255: left 255 and right 1 give "I".
void GuitarPro4::addFingering(Note* note, int left, int right)
{
    static const char* const leftHand[] = { "T", "1", "2", "3", "4" };
    static const char* const rightHand[] = { "T", "I", "M", "A", "O" };
    QString text;
    if (left >= 0 && left < 5) {
        text = leftHand[left];
    } else if (left >= 5 && right >= 0 && right < 5) {
        text = rightHand[right];
    }
    Fingering* f = new Fingering(score);
    f->setPlainText(text);
    f->setTrack(note->track());
    note->add(f);
}

// Several notes of a chord may carry the same flag, but the chord gets the sign once. If it has
// the sign already, the unique_ptr frees the new one.
void GuitarPro4::offerArticulation(Note* note, SymId id)
{
    Chord* chord = note->chord();
    auto a = std::make_unique<Articulation>(score);
    a->setSymId(id);
    if (!chord->hasArticulation(a.get())) {
        a->setTrack(chord->track());
        chord->add(a.release());
    }
}

// Reads one note, which must already be in its chord, and returns whether a slur leads on from it.
// Flag bits decide which fields are present, and each field has to be consumed even if its value
// isn't used, or the following notes would be read from the wrong position.
bool GuitarPro4::readNote(int string, int staff, Note* note)
{
    const int track = staff * VOICES;
    const int noteBits = readUChar();
    if (noteBits & 0x04) {
        note->setGhost(true);
    }
    const bool tied = (noteBits & 0x20) && readNoteType(note);
    if (tied) {
        // Tells readBeat that the beat holds a tied note, which then drops the beat's slide.
        slides[track] = -2;
    }
    if (noteBits & 0x01) {
        skip(2);
    }
    previousDynamic = (noteBits & 0x10) ? readChar() : 0;
    // Without a stored fret the -1 falls to 0 in the range check below.
    int fret = (noteBits & 0x20) ? readUChar() : -1;
    if (noteBits & 0x40) {
        offerArticulation(note, SymId::articAccentAbove);
    }
    if (noteBits & 0x80) {
        const int left = readUChar();
        const int right = readUChar();
        addFingering(note, left, right);
    }
    // the string and a provisional pitch first: effects look at them
    note->setString(string);
    bool legato = false;
    int harmonic = -1;
    if (noteBits & 0x08) {
        const int e1 = readUChar();
        const int e2 = readUChar();
        legato = e1 & 0x02;
        if (e1 & 0x01) {
            readBend(note);
        }
        if (e1 & 0x08) {
            addLetRing(note);
        }
        if (e2 & 0x40) {
            addVibrato(note, Vibrato::Type::GUITAR_VIBRATO);
        }
        if (e1 & 0x10) {
            readGraceNote(note, string);
        }
        if (e2 & 0x01) {
            offerArticulation(note, SymId::articStaccatoAbove);
        }
        if (e2 & 0x02) {
            addPalmMute(note);
        }
        if (e2 & 0x04) {
            const int speed = readUChar();
            // The tremolo belongs to the chord, so only the first note with a valid speed adds
            // one. Speeds 1, 2 and 3 give eighths, sixteenths and thirty-seconds.
            if (speed >= 1 && speed <= 3 && !note->chord()->tremolo()) {
                static const TremoloType types[] = { TremoloType::R8, TremoloType::R16, TremoloType::R32 };
                Tremolo* t = new Tremolo(score);
                t->setTremoloType(types[speed - 1]);
                note->chord()->add(t);
            }
        }
        if (e2 & 0x08) {
            const int v = readUChar();
            // Values below 3 slide to a later note and wait for createPendingSlides; 2 also asks
            // for a slur. Higher values belong to this chord alone, and readBeat draws them once
            // its notes are complete.
            if (v < 3) {
                slideStarts.push_back(note);
                if (v == 2) {
                    legato = true;
                }
            } else {
                slide = v;
            }
        }
        if (e2 & 0x20) {
            readUChar();
            readUChar();
            offerArticulation(note, SymId::ornamentTrill);
        }
        if (e2 & 0x10) {
            // Only remembered here: the harmonic is added after the pitch of the note is final.
            harmonic = readUChar();
        }
    }
    // 255 marks a muted note: it gets a cross head and is treated as fret 0.
    if (fret == 255) {
        note->setHeadGroup(NoteHead::Group::HEAD_CROSS);
        note->setGhost(true);
        fret = 0;
    }
    if (fret > 99 || fret < 0) {
        fret = 0;
    }
    const int pitch = cappedPitch(note, string, &fret);
    note->setFret(fret);
    note->setString(string);
    note->setPitch(pitch);
    if (harmonic >= 0) {
        readHarmonic(note, harmonic);
    }
    if (tied) {
        // A tie ends the open slur of the staff. The reference clears the table entry as well, so
        // the later createSlur call doesn't meet a deleted slur.
        if (Slur*& open = slurs[size_t(staff)]) {
            score->removeElement(open);
            delete open;
            open = nullptr;
        }
        // Must follow setPitch, since tieToEarlier may replace the fret and pitch with those of
        // the earlier note.
        if (!tieToEarlier(note)) {
            legato = false;
        }
    }
    return legato;
}

void GuitarPro4::readHarmonic(Note* note, int kind)
{
    // tapped, pinch and semi harmonics an octave up; an artificial one
    // touched kind - 10 frets higher
    switch (kind) {
    case 1: addHarmonic(note, GpHarmonic::NATURAL); return;
    case 3: addHarmonic(note, GpHarmonic::TAPPED); return;
    case 4: addHarmonic(note, GpHarmonic::PINCH); return;
    case 5: addHarmonic(note, GpHarmonic::SEMI); return;
    default: break;
    }
    const int touched = kind - 10;
    // If harmonicOffset returns 0 for the touched fret, the fret distance itself is used. Kind 17,
    // for example, touches 7 frets higher.
    const int offset = harmonicOffset(touched);
    addHarmonic(note, GpHarmonic::ARTIFICIAL, offset ? offset : touched);
}

// Builds a one-note grace chord in front of the note's chord. The four bytes are always read in
// full: fret, dynamic, transition and duration.
void GuitarPro4::readGraceNote(Note* note, int string)
{
    const int g = readUChar();
    const int dynamic = readUChar();
    const int transition = readUChar();
    const int duration = readUChar();
    const int grace = graceTicks(duration);
    Note* gn = new Note(score);
    int fret = g;
    if (g == 255) {
        gn->setHeadGroup(NoteHead::Group::HEAD_CROSS);
        gn->setGhost(true);
        fret = 0;
    }
    gn->setString(string);
    // The main note is passed because the grace note has no chord yet through which to find its
    // staff.
    const int pitch = cappedPitch(note, string, &fret);
    gn->setFret(fret);
    gn->setPitch(pitch);
    gn->setTpcFromPitch();

    Chord* chord = note->chord();
    Chord* gc = new Chord(score);
    gc->setTrack(chord->track());
    gc->setParent(chord);
    TDuration d;
    d.setVal(grace);
    // The dot must be set before d.fraction() is taken below, so that the ticks include it.
    if (duration == 2) {
        d.setDots(1);
    }
    gc->setDurationType(d);
    gc->setTicks(d.fraction());
    gc->setNoteType(NoteType::ACCIACCATURA);
    gc->setMag(note->staff()->mag(Fraction(0, 1)) * score->styleD(Sid::graceNoteMag));
    gc->add(gn);
    chord->add(gc);
    addDynamic(gn, dynamic);

    if (transition == 3) {
        Slur* slur = new Slur(score);
        slur->setAnchor(Spanner::Anchor::CHORD);
        slur->setStartElement(gc);
        slur->setEndElement(chord);
        // Both ends get the same tick, because the grace chord shares the position of its main
        // chord. The slur is therefore anchored to the chords.
        slur->setTick(chord->tick());
        slur->setTick2(chord->tick());
        slur->setTrack(gc->track());
        slur->setTrack2(gc->track());
        score->undoAddElement(slur);
    }
}

// Looks back for the note that a tied note continues, and ties the two if found. Only the nearest
// chord or rest that came from the file counts. *earlier, if given, tells whether there was one,
// even when no tie results.
bool GuitarPro4::tieToEarlier(Note* note, bool* earlier)
{
    if (earlier) {
        *earlier = false;
    }
    Segment* segment = note->chord()->segment();
    if (!segment) {
        return false;
    }
    const int track = note->track();
    bool filled = false;
    for (Segment* s = segment->prev1(SegmentType::ChordRest); s; s = s->prev1(SegmentType::ChordRest)) {
        Element* e = s->element(track);
        if (!e || !e->isChordRest()) {
            continue;
        }
        // the rests that fill out a bar stand where the file has no beat
        if (e->type() == ElementType::REST && isFillRest(track, s->tick())) {
            filled = true;
            continue;
        }
        if (earlier) {
            *earlier = true;
        }
        // a rest, or a chord without the string, ends the note the tie would hold
        Note* from = e->type() == ElementType::CHORD ? gp4NoteOnString(static_cast<Chord*>(e), note->string())
                                                     : nullptr;
        if (!from) {
            return false;
        }
        // The nearest beat has the string, but fill rests lie in between. A tie can't cross them,
        // so the note only takes over the fret and pitch.
        if (filled) {
            // the note sounds again after the silence that fills the bar
            note->setFret(from->fret());
            note->setPitch(pitchBeforeOttava(from));
            return false;
        }
        tieBack(from, note, {});
        return true;
    }
    return false;
}

// Both notes must belong to chords placed in segments, since their ticks are read from there. The
// line is anchored to the notes, not the chords.
void GuitarPro4::addGlissando(Note* a, Note* b)
{
    Glissando* g = new Glissando(score);
    g->setAnchor(Spanner::Anchor::NOTE);
    g->setStartElement(a);
    g->setTick(a->chord()->segment()->tick());
    g->setTrack(a->track());
    g->setParent(a);
    g->setEndElement(b);
    g->setTick2(b->chord()->segment()->tick());
    g->setTrack2(a->track());
    g->setOwnText("");
    score->addElement(g);
}

// Joins each waiting note to the next chord with a note on the same string. maxChords limits how
// many chords without that string are passed, and 0 sets no limit. Rests are skipped without being
// counted.
void GuitarPro4::createPendingSlides(int maxChords)
{
    for (Note* n : slideStarts) {
        if (!n || !n->chord() || !n->chord()->segment()) {
            continue;
        }
        Segment* start = n->chord()->segment();
        const int track = n->track();
        int seen = 0;
        for (Segment* s = start->next1(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            Element* e = s->element(track);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            Chord* c = static_cast<Chord*>(e);
            if (Note* m = gp4NoteOnString(c, n->string())) {
                // A target that has its own slide-in gets no second line, but the search still
                // ends there.
                if (!gp4SlideIn(c)) {
                    addGlissando(n, m);
                }
                break;
            }
            // With a limit of 2, the second chord is still examined; the search gives up only when
            // it lacks the string as well.
            if (maxChords && ++seen >= maxChords) {
                break;
            }
        }
    }
}

// Draws a glissando into the top note of the chord from the nearest earlier chord with a note on
// that string. Chords without the string are passed over, and if none has it nothing is added.
// withSlurs also slurs the two chords together.
void GuitarPro4::slideOutUpwards(Chord* chord, int staff, bool withSlurs)
{
    Note* up = chord->upNote();
    if (!up) {
        return;
    }
    // the walk back stays in the chord's measure
    for (Segment* s = chord->segment()->prev(SegmentType::ChordRest); s; s = s->prev(SegmentType::ChordRest)) {
        Element* e = s->element(chord->track());
        if (!e || e->type() != ElementType::CHORD) {
            continue;
        }
        Chord* earlier = static_cast<Chord*>(e);
        if (Note* from = gp4NoteOnString(earlier, up->string())) {
            addGlissando(from, up);
            if (withSlurs) {
                // The pair of calls opens the slur at the earlier chord and closes it at this one,
                // so none is left open on the staff.
                createSlur(true, staff, earlier);
                createSlur(false, staff, chord);
            }
            return;
        }
    }
}

}  // namespace Cv
