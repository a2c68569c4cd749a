// Guitar Pro 1 to 3 beats and notes: chords, rests, tuplets, lyrics, chord
// diagrams, note effects, ties, grace notes and the slides of version 3.

#include <algorithm>
#include <limits>
#include <memory>

#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "notes/chord.h"
#include "notes/durationtype.h"
#include "spanners/glissando.h"
#include "guitarpro1.h"
#include "guitarpro3.h"
#include "instruments/instrument.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "model/part.h"
#include "text/rehearsalmark.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "instruments/stringdata.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"

namespace Cv {

namespace {

// bytes of the smallest beat: flags, duration and strings
constexpr int MIN_BEAT_BYTES = 3;
// a tie looks back over at most this many chords without its string
constexpr int MAX_TIE_GAP = 64;

// The tuplet counts setTuplet knows.
bool knownTuplet(int n)
{
    // Refuses 1, 2, 4, 8, negative counts and those above 13. Zero is refused too, so readBeat,
    // where it means no tuplet, tests for it first.
    return n == 3 || (n >= 5 && n <= 7) || (n >= 9 && n <= 13);
}

// The element list can hold null slots, so its size alone tells nothing. Annotations are kept
// apart from it and must be looked at too, or tidyRests would delete a segment that still carries
// text.
bool segmentIsEmpty(const Segment* s)
{
    for (const Element* e : s->elist()) {
        if (e) {
            return false;
        }
    }
    return s->annotations().empty();
}

}  // namespace

// The file holds the beats bar by bar and, within a bar, track by track, each with its own beat
// count. The measures and each track's string data must be in place. From version 3 on, too many
// beats end the reading with false and leave the bars read so far in the score.
bool GuitarPro1::readBars(int tempo)
{
    previousTempo = tempo;
    bool mixChange = false;
    Measure* measure = score->firstMeasure();
    std::vector<Tuplet*> tuplets(size_t(staves), nullptr);
    for (int bar = 0; bar < measures; ++bar, measure = measure->nextMeasure()) {
        currentBar = bar;
        const GpBar& gpbar = bars[bar];
        addBarMarker(measure, gpbar);
        // A tuplet still open at the end of a bar is not continued in the next one.
        std::fill(tuplets.begin(), tuplets.end(), nullptr);
        for (int staffIdx = 0; staffIdx < staves; ++staffIdx) {
            Fraction tick = measure->tick();
            Fraction filled(0, 1);
            const int beats = readInt();
            if (version >= 300 && beats > 200) {
                setErrorText(QString("bar %1: %2 beats").arg(bar + 1).arg(beats));
                return false;
            }
            checkCount(beats, MIN_BEAT_BYTES, QString("bar %1: beats").arg(bar + 1));
            for (int beat = 0; beat < beats; ++beat) {
                readBeat(staffIdx, measure, tick, &filled, &tuplets[size_t(staffIdx)], &mixChange);
                // The position is worked out anew from the start of the bar and the time filled so
                // far. Tuplet members count with their scaled length, so three triplet eighths
                // move it by 1/4, not 3/8.
                tick = measure->tick() + filled;
            }
            // The beats need not add up to the time signature. A track that holds 3/4 in a 4/4 bar
            // gets 1/4 of rests from tick on; one that holds 5/4 makes the bar longer.
            if (filled > measure->ticks()) {
                lengthenBar(measure, filled);
            } else if (filled < measure->ticks()) {
                fillWithRests(measure, tick, staffIdx * VOICES, measure->ticks() - filled);
            }
            if (version >= 300) {
                // Runs after the filling, so that the rests just added are merged as well.
                tidyRests(measure, staffIdx * VOICES);
            }
        }
        // after the second bar, or the only one
        if (bar == qMin(1, measures - 1) && !mixChange) {
            // The header's tempo is set only if no beat so far had a mix change. The flag is not
            // cleared again between bars or tracks. With one bar the test falls on index 0, with
            // more on index 1.
            setTempo(tempo, score->firstMeasure());
        }
    }
    return true;
}

// The optional fields must be read in the order they are stored, whether or not they are used. The
// chord or rest is then made, given its length, put into the segment and its tuplet, and only
// after that filled with notes. At the end filled grows by the beat's actual length, which places
// the next beat.
void GuitarPro1::readBeat(int staffIdx, Measure* measure, const Fraction& tick, Fraction* filled,
                          Tuplet** tuplet, bool* mixChange)
{
    const int track = staffIdx * VOICES;
    const int barNo = currentBar + 1;
    const int beatBits = readUChar();
    const bool dotted = beatBits & 0x01;
    if (beatBits & 0x40) {
        readUChar();   // status
    }
    const int len = readChar();
    if (len < -2 || len > 5) {
        fail(QString("bar %1, track %2: duration code %3").arg(barNo).arg(staffIdx + 1).arg(len));
    }
    int tupletCount = 0;
    if (beatBits & 0x20) {
        tupletCount = readInt();
        // refused before anything of the beat is made
        if (tupletCount && !knownTuplet(tupletCount)) {
            fail(QString("unsupported tuplet %1").arg(tupletCount));
        }
    }
    // The segment is needed before the beat's chord exists: the diagram goes there, and version
    // 3's effects may already put a chord into it.
    Segment* segment = measure->getSegment(SegmentType::ChordRest, tick);
    if (beatBits & 0x02) {
        readChordDiagram(segment, track);
    }
    QString lyric;
    const bool hasLyric = beatBits & 0x04;
    if (hasLyric) {
        lyric = readDelphiString();
    }
    int beatEffects = 0;
    // Version 3's readBeatEffects sets this and the note loop below uses it. Without the reset, a
    // beat without effects would take the harmonics of an earlier one.
    beatHarmonic = 0;
    if (beatBits & 0x08) {
        beatEffects = readBeatEffects(track, segment);
    }
    const bool vibrato = beatEffects & 3;
    if (beatBits & 0x10) {
        readMixChange(measure);
        *mixChange = true;
    }
    const int strings = readUChar();

    Fraction l = len2fraction(len);
    ChordRest* cr = nullptr;
    // readStroke may have left a chord without notes here. A beat with strings takes it over and
    // so keeps its arpeggio; a beat without strings removes and deletes it, as a rest is to take
    // its place on the track.
    if (version >= 300) {
        Element* present = segment->element(track);
        if (strings == 0) {
            if (present) {
                segment->remove(present);
                delete present;
            }
            cr = new Rest(score);
        } else if (present && present->isChordRest()) {
            cr = static_cast<ChordRest*>(present);
        } else {
            cr = new Chord(score);
        }
    } else {
        cr = strings ? static_cast<ChordRest*>(new Chord(score)) : static_cast<ChordRest*>(new Rest(score));
    }
    cr->setTrack(track);
    if (hasLyric) {
        Lyrics* lyrics = new Lyrics(score);
        lyrics->setPlainText(lyric);
        lyrics->setTrack(track);
        cr->add(lyrics);
    }

    // d is made from the undotted length and gets its dot separately, while l becomes the full
    // length: a dotted 1/4 has l = 3/8.
    TDuration d(l);
    if (dotted) {
        d.setDots(1);
        l = l * Fraction(3, 2);
    }
    if (tupletCount) {
        Tuplet* t = *tuplet;
        // A full tuplet takes no more beats. With the ratio 3/2 and eighths it is full at 1/8 * 3
        // = 3/8, and the next tuplet beat opens a new one.
        if (t && t->elementsDuration() == t->baseLen().fraction() * t->ratio().numerator()) {
            t = nullptr;
        }
        if (!t) {
            // The unique_ptr frees the tuplet if setTuplet throws; it is released only once the
            // ratio is set.
            std::unique_ptr<Tuplet> nt(new Tuplet(score));
            setTuplet(nt.get(), tupletCount);
            t = nt.release();
            t->setTick(tick);
            t->setTrack(track);
            t->setParent(measure);
            *tuplet = t;
        }
        t->setTrack(track);
        t->setBaseLen(TDuration(l));
        // The time the tuplet takes up: at the ratio 3/2, eighths give 1/8 * 2 = 1/4.
        t->setTicks(l * t->ratio().denominator());
        cr->setTuplet(t);
    }

    cr->setTicks(l);
    // A rest that fills the bar or more becomes a measure rest cut to the bar's length. A whole
    // rest in a 3/4 bar thus counts 3/4 and does not lengthen the bar.
    if (version >= 300 && cr->type() == ElementType::REST && l >= measure->ticks()) {
        cr->setDurationType(TDuration(TDuration::DurationType::V_MEASURE));
        cr->setTicks(measure->ticks());
    } else {
        cr->setDurationType(d);
    }
    // A chord taken over from readStroke is already in the segment and must not be added twice.
    if (segment->element(track) != cr) {
        segment->add(cr);
    }
    // a tuplet orders its members by tick: they join once placed
    if (Tuplet* t = cr->tuplet()) {
        t->add(cr);
    }

    bool legato = false;
    if (cr->type() == ElementType::CHORD) {
        Chord* chord = static_cast<Chord*>(cr);
        const int numStrings = score->staff(staffIdx)->part()->instrument()->stringData()->strings();
        // Bit 6 stands for string 0 and bit 0 for string 6; the note records are read in that
        // order.
        for (int i = 6; i >= 0; --i) {
            if (!(strings & (1 << i)) || 6 - i >= numStrings) {
                continue;
            }
            Note* note = new Note(score);
            // The note joins its chord before readNote runs, which finds the staff through it.
            // tieNote also starts from the chord's segment, so the chord had to be placed above.
            chord->add(note);
            if (version >= 300) {
                if (vibrato) {
                    addVibrato(note, Vibrato::Type::GUITAR_VIBRATO);
                }
                if (dotted) {
                    NoteDot* dot = new NoteDot(score);
                    dot->setTrack(track);
                    dot->setVisible(true);
                    note->add(dot);
                }
            }
            // One legato note is enough to mark the whole beat.
            legato |= readNote(6 - i, note);
            if (beatHarmonic) {
                // an artificial harmonic an octave over the fretted note, as version 4 writes it
                addHarmonic(note, (beatHarmonic & 0x08) ? GpHarmonic::ARTIFICIAL : GpHarmonic::NATURAL);
            }
            // Spelled only after readNote, because a tie replaces the pitch worked out from the
            // note's own fret.
            note->setTpcFromPitch();
        }
        // a chord whose strings all lie beyond the track sounds as a rest
        if (chord->notes().empty()) {
            // The old chord is deleted in this call, so cr must take the new rest, and chord must
            // not be used after it.
            cr = replaceByRest(segment, chord, l, d, track);
        }
    }
    if (version >= 300) {
        createSlur(legato, staffIdx, cr);
        if (cr->type() == ElementType::CHORD) {
            int c = beatEffects;
            // Version 3's readBeatEffects adds 200 for its flag 0x10, so 202 means that flag
            // together with effect 2. The 200 comes off before applyBeatEffects gets the number.
            if (c >= 200) {
                c -= 200;
                Articulation* art = new Articulation(score);
                art->setSymId(SymId::guitarFadeOut);
                art->setAnchor(ArticulationAnchor::TOP_STAFF);
                art->setPropertyFlags(Pid::ARTICULATION_ANCHOR, PropertyFlags::UNSTYLED);
                // An articulation the score does not take has no owner and would leak.
                if (!score->addArticulation(cr, art)) {
                    delete art;
                }
            }
            applyBeatEffects(static_cast<Chord*>(cr), c);
        }
    }
    restsForEmptyBeats(segment, measure, cr, l, track, tick);
    *filled += cr->actualTicks();
}

// The tuplet is noted and cr taken out of segment and tuplet before the delete, so neither keeps a
// dangling pointer. The rest goes into the segment first and then into the tuplet, which orders
// its members by tick. The caller's pointer to cr is invalid afterwards.
Rest* GuitarPro1::replaceByRest(Segment* segment, ChordRest* cr, const Fraction& l, const TDuration& d, int track)
{
    Tuplet* t = cr->tuplet();
    if (segment->element(track) == cr) {
        segment->remove(cr);
    }
    if (t) {
        t->remove(cr);
    }
    delete cr;
    Rest* rest = new Rest(score);
    rest->setTicks(l);
    rest->setTrack(track);
    rest->setDurationType(d);
    segment->add(rest);
    if (t) {
        rest->setTuplet(t);
        t->add(rest);
    }
    return rest;
}

// Bit 0x01 of the format byte chooses between two layouts: one with a name field of fixed size
// between blocks that are passed over, and one with just a name before the chord itself.
void GuitarPro1::readChordDiagram(Segment* segment, int track)
{
    const int numStrings = score->staff(track / VOICES)->part()->instrument()->stringData()->strings();
    const int format = readUChar();
    if (format & 0x01) {
        skip(25);
        const QString name = readPascalString(34);
        readChord(segment, track, numStrings, name, version < 300);
        skip(36);
    } else {
        const QString name = readDelphiString();
        readChord(segment, track, numStrings, name, false);
    }
}

// Makes nothing of the effects, but still has to read their bytes, five for 0x20 and two for 0x40,
// or the rest of the beat would be read from the wrong place.
int GuitarPro1::readBeatEffects(int, Segment*)
{
    const int fxBits = readUChar();
    if (fxBits & 0x20) {
        readUChar();
        readInt();
    }
    if (fxBits & 0x40) {
        readUChar();
        readUChar();
    }
    return 0;
}

// Both bytes are read before the test, so the position is right even when no chord is made. The
// new chord has no notes yet: readBeat finds it in the segment and fills it, or deletes it if the
// beat has no strings.
void GuitarPro1::readStroke(int track, Segment* segment)
{
    const int first = readUChar();
    const int second = readUChar();
    if ((first || second) && !segment->element(track)) {
        Chord* chord = new Chord(score);
        chord->setTrack(track);
        Arpeggio* a = new Arpeggio(score);
        a->setArpeggioType(first >= 1 ? ArpeggioType::UP_STRAIGHT : ArpeggioType::DOWN_STRAIGHT);
        a->setTrack(track);
        chord->add(a);
        segment->add(chord);
    }
}

int GuitarPro3::readBeatEffects(int track, Segment* segment)
{
    const int fxBits = readUChar();
    // the harmonics go to the beat's notes
    beatHarmonic = fxBits & 0x0c;
    int effects = 0;
    if (fxBits & 0x20) {
        effects = readUChar();
        const int dive = readInt();
        // effect 0, the whammy bar: a dip of that amount and back
        if (effects == 0 && dive != 0) {
            // The amount changes its sign: 100 gives a depth of -100. The smallest int has no
            // positive counterpart, so it is raised by one before it is negated.
            const int depth = -std::max(dive, -std::numeric_limits<int>::max());
            addTremoloBar(segment, track, { PitchValue(0, 0), PitchValue(30, depth), PitchValue(60, 0) });
        }
    }
    if (fxBits & 0x40) {
        readStroke(track, segment);
    }
    if (fxBits & 0x10) {
        effects += 200;
    }
    // An effect number, with or without the 200, wins over the flags. Without one the flags are
    // returned minus the two harmonic bits, which beatHarmonic already holds: 0x05 gives 0x01.
    return effects ? effects : fxBits & ~0x0c;
}

// Called before the bar's beats are read, so getSegment may have to make the segment. The mark
// goes on track 0 alone, whichever tracks have notes in the bar.
void GuitarPro1::addBarMarker(Measure* measure, const GpBar& bar)
{
    if (bar.marker.isEmpty()) {
        return;
    }
    RehearsalMark* s = new RehearsalMark(score);
    s->setPlainText(bar.marker.trimmed());
    s->setTrack(0);
    measure->getSegment(SegmentType::ChordRest, measure->tick())->add(s);
}

// Reads a byte in any case, so it may be called only when the note's flags announce one.
bool GuitarPro1::readNoteType(Note* note)
{
    const int noteType = readUChar();
    if (noteType == 3) {
        note->setHeadGroup(NoteHead::Group::HEAD_CROSS);
        note->setGhost(true);
    }
    return noteType == 2;
}

// Like the beat, the note is a flag byte followed by optional fields in a fixed order: type, two
// bytes passed over, dynamic, fret, two more bytes, effects. Fret and pitch are set once all of
// them are read. The note must already be in a chord that is placed in the score.
bool GuitarPro1::readNote(int string, Note* note)
{
    const int noteBits = readUChar();
    if (noteBits & 0x04) {
        if (version != 300) {
            note->setHeadGroup(NoteHead::Group::HEAD_CROSS);
        }
        note->setGhost(true);
    }
    // The short circuit matters: without bit 0x20 there is no type byte to read.
    const bool tied = (noteBits & 0x20) && readNoteType(note);
    if (noteBits & 0x01) {
        skip(2);
    }
    if (noteBits & 0x10) {
        const int d = readChar();
        if (previousDynamic != d) {
            previousDynamic = d;
            addDynamic(note, d);
        }
    }
    // The fret hangs on the same bit as the type but is stored after the dynamic. -1 marks a note
    // without one, which becomes fret 0 below unless a tie supplies another.
    int fret = (noteBits & 0x20) ? readUChar() : -1;
    if (noteBits & 0x80) {
        skip(2);
    }
    bool slur = false;
    if (noteBits & 0x08) {
        const int modMask = readUChar();
        if (modMask & 0x01) {
            readBend(note);
        }
        if (modMask & 0x10) {
            // The main note has no fret, string or pitch yet, so the string is passed along.
            readGraceNote(string, note);
        }
        slur = modMask & 0x02;
        if (modMask & 0x08) {
            addLetRing(note);
        }
        if (modMask & 0x04) {
            // The target of the slide is not read yet; the note is kept for createSlides.
            slideStarts.push_back(note);
        }
    }
    if (fret == 255) {
        note->setHeadGroup(NoteHead::Group::HEAD_CROSS);
        note->setGhost(true);
        fret = 0;
    }
    // Frets 100 to 254 and the missing one fall back to the open string; 255 was dealt with above
    // as a dead note.
    if (fret > 99 || fret == -1) {
        fret = 0;
    }
    const StringData* sd = note->staff()->part()->instrument()->stringData();
    int pitch = sd->getPitch(string, fret, nullptr, Fraction(0, 1));
    if (pitch > 127) {
        pitch = 127;
        fret = 0;
    }
    note->setFret(fret);
    note->setString(string);
    note->setPitch(pitch);
    // Comes last, because tieBack overwrites the fret and pitch just set. If no earlier note is
    // found, they stay.
    if (tied) {
        tieNote(note);
    }
    return slur;
}

// Codes other than 2 and 3 take the shortest length. With a division of 480 the codes 1, 2 and 3
// would give 60, 80 and 120.
int GuitarPro1::graceTicks(int duration)
{
    if (duration == 2) {
        return Canzo::division / 6;
    }
    if (duration == 3) {
        return Canzo::division / 4;
    }
    return Canzo::division / 8;
}

// Reads four bytes: fret, dynamic, transition and duration. A fret of 255 makes a dead note on
// fret 0. The main note gives its staff, track and chord; its own fret and pitch are not set yet
// and not used.
void GuitarPro1::readGraceNote(int string, Note* note)
{
    const int fret = readUChar();
    const int dynamic = readUChar();
    const int transition = readUChar();
    const int duration = readUChar();

    const int grace = graceTicks(duration);
    Note* gn = new Note(score);
    if (fret == 255) {
        gn->setHeadGroup(NoteHead::Group::HEAD_CROSS);
        gn->setGhost(true);
        gn->setFret(0);
    } else {
        gn->setFret(fret);
    }
    gn->setString(string);
    const StringData* sd = note->staff()->part()->instrument()->stringData();
    // a pitch no MIDI note has would break the spelling: capped as main notes are
    int pitch = sd->getPitch(string, gn->fret(), nullptr, Fraction(0, 1));
    if (pitch > 127) {
        pitch = 127;
        gn->setFret(0);
    }
    gn->setPitch(qMax(0, pitch));
    gn->setTpcFromPitch();

    Chord* chord = note->chord();
    Chord* gc = nullptr;
    // The chord's strings share one grace chord. The first grace note makes it and decides its
    // length and dynamic; those of further strings just join it, and their duration and dynamic
    // have no effect.
    if (!chord->graceNotes().empty()) {
        gc = chord->graceNotes().front();
    } else {
        gc = new Chord(score);
        TDuration d;
        d.setVal(grace);
        if (grace == Canzo::division / 6) {
            d.setDots(1);
        }
        gc->setDurationType(d);
        gc->setTicks(d.fraction());
        gc->setNoteType(NoteType::ACCIACCATURA);
        gc->setMag(note->staff()->mag(Fraction(0, 1)) * score->styleD(Sid::graceNoteMag));
        gc->setTrack(note->track());
        chord->add(gc);
        addDynamic(gn, dynamic);
    }
    gc->add(gn);

    // Transition 1 gives a glissando and a slur, 3 the slur alone, and other values neither. The
    // glissando joins the two notes.
    if (transition == 1) {
        Glissando* s = new Glissando(score);
        s->setAnchor(Spanner::Anchor::NOTE);
        s->setStartElement(gn);
        s->setTick(gc->tick());
        s->setTrack(gn->track());
        s->setParent(gn);
        // a slide has no text, as in the later versions' files
        s->setOwnText("");
        s->setEndElement(note);
        s->setTick2(chord->tick());
        s->setTrack2(note->track());
        score->addElement(s);
    }
    if (transition == 1 || transition == 3) {
        // Unlike the glissando, the slur is anchored to the two chords rather than to their notes.
        Slur* slur = new Slur(score);
        slur->setStartElement(gc);
        slur->setEndElement(chord);
        slur->setTick(gc->tick());
        slur->setTick2(chord->tick());
        slur->setTrack(gc->track());
        slur->setTrack2(note->track());
        score->addElement(slur);
    }
}

// Looks back on the same track for the nearest chord with a note on this string. Rests and
// segments without an element on the track are passed over, so a tie can reach across them and
// across bar lines. Chords without the string are collected for tieBack, nearest first. If the
// search finds nothing the note stays untied.
void GuitarPro1::tieNote(Note* note)
{
    const int track = note->track();
    const int string = note->string();
    std::vector<Chord*> between;
    Note* from = nullptr;
    // Starts at the segment before the note's own, so the note cannot find itself.
    for (Segment* s = note->chord()->segment()->prev1(SegmentType::ChordRest); s;
         s = s->prev1(SegmentType::ChordRest)) {
        Element* e = s->element(track);
        if (!e || e->type() != ElementType::CHORD) {
            continue;
        }
        Chord* c = static_cast<Chord*>(e);
        for (Note* n : c->notes()) {
            if (n->string() == string) {
                from = n;
                break;
            }
        }
        if (from) {
            break;
        }
        // The chord at hand was searched before this test: a match right behind 64 chords without
        // the string still counts, while a 65th such chord ends the search without a tie.
        if (int(between.size()) >= MAX_TIE_GAP) {
            return;
        }
        between.push_back(c);
    }
    if (from) {
        tieBack(from, note, between);
    }
}

// Builds the chain from the back. With from in chord A, chords B and C lacking the string and note
// in D, between is C, B: the ties made are C to D, then B to C, and last A to B.
void GuitarPro1::tieBack(Note* from, Note* note, const std::vector<Chord*>& between)
{
    // the note's own ottava moves it later
    note->setFret(from->fret());
    note->setPitch(pitchBeforeOttava(from));
    // the continued sound of a harmonic is one too, on the fret it was touched at
    const bool harmonic = from->headGroup() == NoteHead::Group::HEAD_DIAMOND;
    if (harmonic) {
        note->setHeadGroup(NoteHead::Group::HEAD_DIAMOND);
    }
    // end is the note the next tie leads to; it moves one chord back with each copy.
    Note* end = note;
    for (Chord* c : between) {
        Note* n = new Note(score);
        n->setString(note->string());
        n->setFret(from->fret());
        n->setPitch(from->pitch());
        if (harmonic) {
            n->setHeadGroup(NoteHead::Group::HEAD_DIAMOND);
        }
        // The copies are spelled here, as readBeat spells just the notes it makes itself.
        n->setTpcFromPitch();
        c->add(n);
        Tie* tie = new Tie(score);
        tie->setEndNote(end);
        n->add(tie);
        end = n;
    }
    // Closes the chain. With nothing in between, end is still note and this is the only tie.
    Tie* tie = new Tie(score);
    tie->setEndNote(end);
    from->add(tie);
}

// The rests are collected before any is deleted, because the loop below may delete segments and
// could not walk them at the same time. Anything other than a rest on the track ends the method
// with the bar unchanged.
void GuitarPro1::tidyRests(Measure* measure, int track)
{
    std::vector<Rest*> rests;
    for (Segment* s = measure->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        Element* e = s->element(track);
        if (!e) {
            continue;
        }
        if (e->type() != ElementType::REST) {
            return;
        }
        rests.push_back(static_cast<Rest*>(e));
    }
    // A lone rest is changed in place. A lone rest within a tuplet is left as it is by the size
    // test that follows.
    if (rests.size() == 1 && !rests.front()->tuplet()) {
        rests.front()->setDurationType(TDuration(TDuration::DurationType::V_MEASURE));
        rests.front()->setTicks(measure->timesig());
        return;
    }
    if (rests.size() < 2) {
        return;
    }
    // Segment and tuplet are fetched before the rest is deleted, since they are reached through
    // it. A tuplet goes once it has no members left.
    for (Rest* r : rests) {
        Segment* s = r->segment();
        s->remove(r);
        Tuplet* t = r->tuplet();
        delete r;
        if (t && t->elements().empty()) {
            delete t;
        }
        // Other staves or a text may still use the segment, so it goes only when empty. The one at
        // the start of the bar stays in any case, as the new measure rest is placed there.
        if (segmentIsEmpty(s) && s->tick() != measure->tick()) {
            measure->remove(s);
            delete s;
        }
    }
    Rest* rest = new Rest(score, TDuration(TDuration::DurationType::V_MEASURE));
    rest->setTicks(measure->timesig());
    rest->setTrack(track);
    measure->getSegment(SegmentType::ChordRest, measure->tick())->add(rest);
}

// slideStarts holds plain pointers, so the notes in it must still exist. For each one the next
// chord on its track is searched for a note on the same string; without one the slide is dropped.
void GuitarPro1::createSlides()
{
    for (Note* n : slideStarts) {
        Segment* start = n->chord()->segment();
        if (!start) {
            continue;
        }
        const int track = n->track();
        // Segments where the track has no element are passed over, but a rest ends the search, so
        // a slide does not cross a rest.
        for (Segment* s = start->next1(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            Element* e = s->element(track);
            if (!e) {
                continue;
            }
            if (e->type() != ElementType::CHORD) {
                break;
            }
            Chord* c = static_cast<Chord*>(e);
            // Grace notes sound before their main chord, so the slide leads to the first grace
            // chord if there is one. The main chord is then not searched, even if the string is
            // missing there.
            if (!c->graceNotes().empty()) {
                c = c->graceNotes().front();
            }
            Note* m = nullptr;
            for (Note* cn : c->notes()) {
                if (cn->string() == n->string()) {
                    m = cn;
                    break;
                }
            }
            if (m) {
                Glissando* g = new Glissando(score);
                g->setAnchor(Spanner::Anchor::NOTE);
                g->setStartElement(n);
                g->setTick(start->tick());
                g->setTrack(track);
                g->setParent(n);
                g->setOwnText("");
                g->setEndElement(m);
                // The end tick is that of the main chord's segment, also when the target is a
                // grace note.
                g->setTick2(s->tick());
                g->setTrack2(track);
                score->addElement(g);
            }
            // Only the first chord reached counts, whether or not it had the string.
            break;
        }
    }
}

}  // namespace Cv
