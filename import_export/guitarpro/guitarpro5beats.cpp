// Guitar Pro 5 beats, notes and effects: chords and rests of two voices,
// ties that need a note to tie to, grace notes, harmonics, slides, beat
// texts that become lyrics, mix-table tempos and beat effects.

#include "core/canzo.h"
#include "notes/chord.h"
#include "marks/chordline.h"
#include "guitarpro5.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "model/part.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "instruments/stringdata.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"

namespace Cv {

namespace {

// A chord line belongs to the chord, while the effects are read note by note. Asking here first
// keeps two notes with the same slide from adding it twice.
bool gp5HasChordLine(Chord* chord, ChordLineType type)
{
    for (const Element* e : chord->el()) {
        if (e->type() == ElementType::CHORD_LINE && static_cast<const ChordLine*>(e)->chordLineType() == type) {
            return true;
        }
    }
    return false;
}

// Takes chord out of its tuplet and segment and deletes it.
void gp5DropChord(Chord* chord)
{
    // The tuplet and the segment must let go of the chord before it is deleted, or they would keep
    // a pointer to freed memory.
    if (Tuplet* t = chord->tuplet()) {
        t->remove(chord);
    }
    if (Segment* s = chord->segment()) {
        s->remove(chord);
    }
    delete chord;
}

}  // namespace

// "Hel -  lo you " becomes "Hel-lo-you" with the hyphens true, false. A dash directly after a
// letter is copied as it stands, and spaces behind it add one of their own: "a- b" gives "a--b",
// where placeLyrics leaves a chord without a syllable.
QString GuitarPro5::lyricEntry(const QString& text, std::vector<bool>* hyphens)
{
    QString t = text;
    // The underscores go first, so that spaces on both sides of one form a single run: "a _ b"
    // gives "a-b".
    t.remove('_');
    QString out;
    std::vector<bool> written;
    for (int i = 0; i < t.size();) {
        if (t[i] != ' ') {
            if (t[i] == '-') {
                written.push_back(true);
            }
            out += t[i++];
            continue;
        }
        int j = i;
        while (j < t.size() && t[j] == ' ') {
            ++j;
        }
        if (j < t.size() && t[j] != '-') {
            out += '-';
            written.push_back(false);
        } else if (j < t.size()) {
            // the run goes into the dash, with the spaces after it
            out += '-';
            written.push_back(true);
            ++j;
            while (j < t.size() && t[j] == ' ') {
                ++j;
            }
        }
        i = j;
    }
    // written holds one value for each dash in out, so each dash cut off takes its value along and
    // the list cannot run empty here.
    while (out.endsWith('-')) {
        out.chop(1);
        written.pop_back();
    }
    if (hyphens) {
        *hyphens = written;
    }
    return out;
}

// Reads one beat in the file's order. Bytes are read even where nothing comes of them, since the
// next beat starts where this one stops. The result is how far readMeasure moves on in the voice.
Fraction GuitarPro5::readBeat(const Fraction& tick, int voice, Measure* measure, int staff, Tuplet** tuplets)
{
    const int track = staff * VOICES + voice;
    const BeatHead head = readBeatHead(staff);
    const int beatBits = head.bits;
    const bool dotted = head.dotted;
    const int status = head.status;
    const int len = head.len;
    const int tupletCount = head.tupletCount;
    Segment* segment = measure->getSegment(SegmentType::ChordRest, tick);
    if (beatBits & 0x02) {
        const int numStrings = score->staff(staff)->part()->instrument()->stringData()->strings();
        skip(17);
        const int length = readUChar();
        char field[21];
        // The field takes 21 bytes in the file whatever its text. A length byte of 30 is held to
        // 21, and a zero byte ends the text sooner.
        GuitarPro::read(field, 21);
        // as long as its length byte says: the rest of the field is padding
        const QByteArray bytes(field, int(qstrnlen(field, size_t(qBound(0, length, 21)))));
        skip(4);
        readChord(segment, staff * VOICES, numStrings, decodeText(bytes), true);
        skip(32);
    }
    QString beatText;
    if (beatBits & 0x04) {
        beatText = readDelphiString();
        // With no words from a lyrics block, the beat texts become the lyrics, and the first of
        // them decides the track that placeLyrics uses.
        if (gpLyrics.lyrics.isEmpty() || (gpLyrics.lyrics.size() == 1 && gpLyrics.lyrics.front().isEmpty())) {
            gpLyrics.lyrics.clear();
            gpLyrics.hyphens.clear();
            gpLyrics.segments.clear();
            gpLyrics.lyricTrack = track;
        }
        std::vector<bool> hyphens;
        gpLyrics.lyrics.append(lyricEntry(beatText, &hyphens));
        // Entries from the lyrics block have no hyphens of their own. The resize gives them empty
        // lists, so this text's hyphens land at the index of its entry: with 5 entries before it,
        // at 5.
        gpLyrics.hyphens.resize(size_t(gpLyrics.lyrics.size() - 1));
        gpLyrics.hyphens.push_back(hyphens);
        gpLyrics.segments.push_back(segment);
        // the text prints once, as lyrics; behind the words of a lyrics
        // block it would not be placed, so the note keeps it
        if (gpLyrics.lyrics.size() == int(gpLyrics.segments.size())) {
            beatText.clear();
        }
    }
    int effects = (beatBits & 0x08) ? readBeatEffects(track, segment) : 0;
    lastSegment = segment;
    if (beatBits & 0x10) {
        readMixChange(measure);
    }
    const int strings = readUChar();
    Fraction l = len2fraction(len);

    ChordRest* cr = nullptr;
    // The first voice gets a chord or rest for each beat; an empty beat of the second, with status
    // 0 and no strings, makes nothing.
    if (voice == 0 || status != 0 || strings != 0) {
        cr = beatChordRest(segment, track, strings == 0);
        placeChordRest(cr, segment, measure, tick, l, dotted, status, tupletCount, &tuplets[2 * staff + voice]);
    }

    Note* lastNote = nullptr;
    bool droppedChord = false;
    if (cr && cr->type() == ElementType::CHORD) {
        Chord* chord = static_cast<Chord*>(cr);
        const int numStrings = score->staff(staff)->part()->instrument()->stringData()->strings();
        bool legato = false;
        std::vector<Note*> dropped;
        // Bit 6 is string 0 and the strings count up as the bits go down: a mask of 0x60 means
        // strings 0 and 1. A bit past the instrument's strings is passed over.
        for (int i = 6; i >= 0; --i) {
            if (!(strings & (1 << i)) || 6 - i >= numStrings) {
                continue;
            }
            // The note joins the chord before it is read, because readNote and the effects find
            // staff, track and chord through it.
            Note* note = addBeatNote(chord, track, dotted);
            bool drop = false;
            if (readNote(6 - i, note, &drop)) {
                legato = true;
            }
            if (drop) {
                dropped.push_back(note);
                continue;
            }
            // A slide read by readNoteEffects leaves a null entry last in the list. Checking
            // straight after the note is read ties the entry to the right note; later, another
            // string's note would take it.
            if (!slideStarts.empty() && !slideStarts.back()) {
                slideStarts.back() = note;
                legato = true;
            }
            note->setTpcFromPitch();
            lastNote = note;
        }
        // The dropped notes leave after the loop, when the strings are all read and it is known
        // whether the chord keeps a note.
        for (Note* n : dropped) {
            chord->remove(n);
            delete n;
        }
        if (chord->notes().empty()) {
            gp5DropChord(chord);
            cr = nullptr;
            droppedChord = true;
        } else {
            createSlur(legato, staff, chord);
        }
    } else if (cr) {
        createSlur(false, staff, cr);
    }
    // a text whose note was dropped goes to the last note kept, or nowhere
    if (!beatText.isEmpty() && lastNote) {
        addTextToNote(beatText, Align::CENTER, lastNote);
    }

    // the beat's display flags: the stem's direction (2 down, 10 up), the
    // ottava, and 0x800 for one more byte
    const int low = readUChar();
    const int display = low | (readUChar() << 8);
    const int stem = display & 0x0f;
    QString ottava;
    for (const auto& o : { std::make_pair(0x10, "8va"), std::make_pair(0x20, "8vb"), std::make_pair(0x40, "15ma"),
                           std::make_pair(0x100, "15mb") }) {
        if (display & o.first) {
            ottava = o.second;
        }
    }
    if (cr && cr->type() == ElementType::CHORD) {
        Chord* chord = static_cast<Chord*>(cr);
        // The loop below does not run for 0, so a chord without effects gets its one call here.
        if (effects == 0) {
            applyBeatEffects(chord, 0);
        }
        // readBeatEffects packs its codes two decimal digits each, and they are taken from the
        // end: 40307 gives 7, then 3, then 4.
        for (; effects; effects /= 100) {
            applyBeatEffects(chord, effects % 100);
        }
        if (stem == 2) {
            chord->setStemDirection(Direction::DOWN);
        } else if (stem == 10) {
            chord->setStemDirection(Direction::UP);
        }
        applyBeatOttava(chord, ottava);
    }
    // This byte is read whether or not the beat made a chord, or the next beat would start one
    // byte early.
    if (display & 0x800) {
        readChar();
    }
    restsForEmptyBeats(segment, measure, cr, l, track, tick);
    if (droppedChord) {
        // the beats after it keep their places in the bar
        return l;
    }
    // A beat that made nothing counts as the whole measure, so readMeasure finds a voice with that
    // single beat full and adds no rests to it.
    return cr ? cr->actualTicks() : measure->ticks();
}

// Runs after the beat's notes are read, since the grace notes come from their effects. An empty
// kind starts no ottava, but the notes still go through applyOttava with false.
void GuitarPro5::applyBeatOttava(Chord* chord, const QString& kind)
{
    const int track = chord->track();
    if (!kind.isEmpty()) {
        markOttava(track, kind);
    }
    std::vector<Note*> notes(chord->notes().begin(), chord->notes().end());
    for (Chord* grace : chord->graceNotes()) {
        notes.insert(notes.end(), grace->notes().begin(), grace->notes().end());
    }
    for (Note* n : notes) {
        applyOttava(n, track, !kind.isEmpty());
    }
}

// The bits say which bytes follow, and the checks stand in the order of those bytes. String, fret
// and pitch must be set before the tie and the effects, which work from them.
bool GuitarPro5::readNote(int string, Note* note, bool* dropped)
{
    const int staff = note->chord()->track() / VOICES;
    const int noteBits = readUChar();
    if (noteBits & 0x04) {
        note->setHeadGroup(NoteHead::Group::HEAD_CROSS);
        note->setGhost(true);
    }
    // The type byte exists just when bit 0x20 is set; && keeps readNoteType from reading
    // otherwise.
    const bool tied = (noteBits & 0x20) && readNoteType(note);
    if (noteBits & 0x10) {
        const int d = readChar();
        if (d != previousDynamic) {
            previousDynamic = d;
            addDynamic(note, d);
        }
    }
    int fret = (noteBits & 0x20) ? readChar() : 0;
    if (noteBits & 0x80) {
        const int left = readUChar();
        const int right = readUChar();
        addFingering(note, left, right);
    }
    if (noteBits & 0x01) {
        skip(8);
    }
    if (noteBits & 0x02) {
        offerArticulation(note, SymId::articMarcatoAbove);
    }
    if (noteBits & 0x40) {
        offerArticulation(note, SymId::articAccentAbove);
    }
    readUChar();
    // The fret is read as a signed byte; a negative one turns into a cross-headed ghost note at
    // fret 0.
    if (fret < 0) {
        fret = 0;
        note->setHeadGroup(NoteHead::Group::HEAD_CROSS);
        note->setGhost(true);
    }
    // cappedPitch may set the fret to 0, so it must run before setFret.
    const int pitch = cappedPitch(note, string, &fret);
    note->setFret(fret);
    note->setString(string);
    note->setPitch(pitch);

    // the tie is settled first: a note that is dropped makes nothing of its effects
    bool& noSource = noTieSource[{ staff, string }];
    bool drop = false;
    if (tied) {
        if (noSource) {
            drop = true;
        } else {
            // open refers to the entry in slurs itself, so setting it to null clears the staff's
            // entry and leaves no pointer to the deleted slur.
            if (Slur*& open = slurs[size_t(staff)]) {
                score->removeElement(open);
                delete open;
                open = nullptr;
            }
            // a tie the chord before cannot hold leaves the note as the file gives it
            bool earlier = false;
            // Three outcomes: a tie made keeps the note; no tie but something earlier keeps it
            // untied; nothing earlier drops it. A drop also marks the string, so further ties
            // there are dropped without a search until an untied note comes.
            drop = !tieToEarlier(note, &earlier) && !earlier;
            noSource = drop;
        }
    } else {
        noSource = false;
    }
    // A dropped note still has its effect bytes in the file, so they are read with keep false.
    const bool legato = (noteBits & 0x08) ? readNoteEffects(note, !drop) : false;
    *dropped = drop;
    return drop ? false : legato;
}

// keep decides what is made, not what is read: the reads that depend on e1 and e2 happen either
// way and in this order. The result is the legato flag, false for a dropped note.
bool GuitarPro5::readNoteEffects(Note* note, bool keep)
{
    const int e1 = readUChar();
    const int e2 = readUChar();
    Chord* chord = note->chord();
    // The bend's data must be read even for a dropped note, so this call does not ask for keep.
    if (e1 & 0x01) {
        readBend(note);
    }
    if ((e1 & 0x08) && keep) {
        addLetRing(note);
    }
    if (e1 & 0x10) {
        readGraceNote5(note, keep);
    }
    if ((e2 & 0x01) && keep) {
        offerArticulation(note, SymId::articStaccatoAbove);
    }
    if ((e2 & 0x02) && keep) {
        addPalmMute(note);
    }
    if (e2 & 0x04) {
        const int speed = readUChar();
        // speed indexes the table as speed - 1, so 2 gives R16 and values outside 1 to 3 make
        // nothing. A chord holds one tremolo, and the first note to bring one sets it.
        if (keep && speed >= 1 && speed <= 3 && !chord->tremolo()) {
            static const TremoloType types[] = { TremoloType::R8, TremoloType::R16, TremoloType::R32 };
            Tremolo* t = new Tremolo(score);
            t->setTremoloType(types[speed - 1]);
            chord->add(t);
        }
    }
    if (e2 & 0x08) {
        const int bits = readUChar();
        if (keep) {
            const struct {
                int bit;
                ChordLineType type;
            } lines[] = { { 0x04, ChordLineType::FALL },
                          { 0x08, ChordLineType::DOIT },
                          { 0x20, ChordLineType::PLOP },
                          { 0x10, ChordLineType::SCOOP } };
            for (const auto& line : lines) {
                if ((bits & line.bit) && !gp5HasChordLine(chord, line.type)) {
                    ChordLine* cl = new ChordLine(score);
                    cl->setChordLineType(line.type);
                    cl->setStraight(true);
                    cl->setTrack(chord->track());
                    chord->add(cl);
                }
            }
            if (bits & 0x02) {
                // the beat gives the entry its note
                slideStarts.push_back(nullptr);
                createSlur(true, chord->track() / VOICES, chord);
            }
            if (bits & 0x01) {
                slideStarts.push_back(note);
            }
        }
    }
    if (e2 & 0x10) {
        readHarmonic5(note, keep);
    }
    if ((e2 & 0x40) && keep) {
        addVibrato(note, Vibrato::Type::GUITAR_VIBRATO);
    }
    if (e2 & 0x20) {
        readUChar();
        readUChar();
        if (keep) {
            offerArticulation(note, SymId::ornamentTrill);
        }
    }
    return keep && (e1 & 0x02);
}

void GuitarPro5::readHarmonic5(Note* note, bool keep)
{
    // the note sounds the harmonic, as in version 4: an artificial one is
    // touched at the pitch class n, raised or lowered by the accidental,
    // octave octaves above the stopped note and on up to it; a tapped one
    // where the fret tapped touches the string, an octave up at no node
    const int kind = readChar();
    // Kinds 1, 4 and 5 have no further bytes and keep this octave.
    int above = 12;
    if (kind == 2) {
        const int n = readUChar();
        const int accidental = readChar();
        const int octave = readUChar();
        // The remainder of a negative number is negative in C++, hence the + 12 and second % 12.
        // With n 7, no accidental, octave 1 and pitch 64, -57 % 12 is -9, which becomes 3, and
        // touched is 15.
        const int touched = 12 * octave + ((n + accidental - note->pitch()) % 12 + 12) % 12;
        const int node = naturalHarmonicOffset(touched);
        above = node ? node : touched;
    } else if (kind == 3) {
        const int tapped = readUChar();
        // Fret 5 tapped at 17 asks for the node 12 frets up; a result of 0 leaves above at 12.
        if (const int node = naturalHarmonicOffset(tapped - note->fret())) {
            above = node;
        }
    }
    // The kinds 1 to 5 become the enum values 0 to 4; the check keeps the cast in that range.
    if (keep && kind >= 1 && kind <= 5) {
        addHarmonic(note, static_cast<GpHarmonic>(kind - 1), above);
    }
}

void GuitarPro5::readGraceNote5(Note* note, bool keep)
{
    const int g = readUChar();
    readUChar();   // dynamic
    const int transition = readUChar();
    readUChar();   // duration
    const int flags = readUChar();
    // The five bytes are read before this return, so a dropped note leaves the position right for
    // the next effect.
    if (!keep) {
        return;
    }
    const int string = note->string();
    int fret = g;
    // The capped fret goes into a local copy and from there to the grace note; the main note's
    // string was set by readNote before its effects.
    const int pitch = cappedPitch(note, string, &fret);
    Chord* chord = note->chord();
    Note* gn = score->setGraceNote(chord, pitch, (flags & 0x02) ? NoteType::APPOGGIATURA : NoteType::ACCIACCATURA,
                                   Canzo::division / 2);
    score->deselectAll();
    gn->setString(string);
    gn->setFret(fret);
    // The slur runs from the grace note's chord to the main chord, so it can be made just after
    // setGraceNote has created the former.
    if (transition == 3) {
        Chord* gc = gn->chord();
        Slur* slur = new Slur(score);
        slur->setAnchor(Spanner::Anchor::CHORD);
        slur->setStartElement(gc);
        slur->setEndElement(chord);
        slur->setTick(gc->tick());
        slur->setTick2(chord->tick());
        slur->setTrack(note->track());
        slur->setTrack2(note->track());
        slur->setParent(nullptr);
        score->addElement(slur);
    }
}

// Packs the effects into one number, two decimal digits per code, for readBeat to take apart. Bits
// 0x10, 0x20 with a byte of 3, and 0x02 give 4, 403 and then 40307.
int GuitarPro5::readBeatEffects(int track, Segment* segment)
{
    const int e1 = readUChar();
    const int e2 = readUChar();
    int code = (e1 & 0x10) ? 4 : 0;
    if (e1 & 0x20) {
        code = code * 100 + readUChar();
    }
    if (e1 & 0x02) {
        code = code * 100 + 7;
    }
    if (e2 & 0x04) {
        readTremoloBar(track, segment);
    }
    if (e2 & 0x01) {
        StaffText* st = new StaffText(score);
        st->setPlainText("rasg.");
        st->setTrack(track);
        segment->add(st);
    }
    if (e1 & 0x40) {
        readStroke(track, segment);
    }
    if (e2 & 0x02) {
        // This replaces the codes packed above: a byte of 1 gives 5.
        code = readChar() + 4;
    }
    return code;
}

bool GuitarPro5::readMixChange(Measure* measure)
{
    readChar();   // instrument
    skip(16);
    signed char values[6];
    for (signed char& v : values) {
        // The cast keeps the sign, so that a byte of 0xFF counts as -1, no change, in the test
        // below.
        v = static_cast<signed char>(readChar());
    }
    readDelphiString();   // tempo name
    const int temp = readInt();
    // Each value that is not negative has one more byte here, after the tempo and not beside the
    // value: 10, -1, -1, 5, -1, -1 means two bytes.
    for (signed char v : values) {
        if (v >= 0) {
            readChar();
        }
    }
    // A tempo of 0 still has its extra bytes; a negative one has none. This test therefore differs
    // from the one below that decides whether the tempo is used.
    if (temp >= 0) {
        readChar();
        if (version > 500) {
            readChar();
        }
    }
    readChar();
    readChar();
    if (version > 500) {
        readDelphiString();
        readDelphiString();
    }
    // a tempo of 0 would stop playback
    if (temp <= 0) {
        return false;
    }
    return applyMixTempo(temp, measure);
}

}  // namespace Cv
