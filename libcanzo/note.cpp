// A note: its pitch and spellings, staff line, head choice and playback
// settings, the automatic accidental against the running accidental state of
// a measure, and the children it owns (accidental, forward tie, dots and
// attached elements) with the tie and spanner links kept in step at both ends.

#include "note.h"

#include <algorithm>

#include <QStringList>
#include <QtGlobal>

#include "accidental.h"
#include "accidentalstate.h"
#include "articulation.h"
#include "chord.h"
#include "drumset.h"
#include "glissando.h"
#include "glissandosegment.h"
#include "instrument.h"
#include "keysigevent.h"
#include "measure.h"
#include "notedot.h"
#include "part.h"
#include "pitchspelling.h"
#include "score.h"
#include "scorefont.h"
#include "staff.h"
#include "stafftype.h"
#include "symbol.h"
#include "tie.h"
#include "tiesegment.h"
#include "tremolo.h"
#include "transpose.h"
#include "undo.h"
#include "utils.h"

namespace Cv {

namespace {

// The cases match the ones that add() and remove() keep in _el. prevElement() relies on this to
// step back through that list, so a type added in one place has to be added in the others too.
bool isAttachedType(ElementType t)
{
    switch (t) {
    case ElementType::SYMBOL:
    case ElementType::TEXT:
    case ElementType::FINGERING:
    case ElementType::BEND:
    case ElementType::IMAGE:
        return true;
    default:
        return false;
    }
}

// A head setting held in a property value, as its own meta type or as an int.
template<typename E>
E headValue(const QVariant& v)
{
    // getProperty() hands out head settings as their own meta type, while other callers may pass a
    // plain number. Both arrive here, and a value that cannot be converted to int becomes E(0).
    return v.userType() == qMetaTypeId<E>() ? v.value<E>() : E(v.toInt());
}

// Unhooks the first match without deleting it, so ownership passes to the caller. False means that
// e was not in the list, which is then unchanged.
template<typename T>
bool removeFirst(std::vector<T*>& l, T* e)
{
    auto i = std::find(l.begin(), l.end(), e);
    if (i == l.end()) {
        return false;
    }
    l.erase(i);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// construction and copying
// ---------------------------------------------------------------------------

Note::Note(Score* s)
    : Element(s, ElementFlag::MOVABLE)
{
    // A new note starts with one default play event. The copy constructor replaces the whole list
    // with that of its source instead.
    _playEvents.push_back(NoteEvent());
}

// Copies the values and clones the owned children, so that the two notes share no accidental, dot,
// attached element or tie. With link set, the note and its attached elements are linked to their
// sources through undo commands; the accidental and the dots are copied without a link. The
// incoming tie and the spanners are not taken over.
Note::Note(const Note& n, bool link)
    : Element(n)
{
    if (link) {
        score()->undo(new Link(this, const_cast<Note*>(&n)));
    }
    _subchannel = n._subchannel;
    _line = n._line;
    _fret = n._fret;
    _string = n._string;
    _small = n._small;
    _ghost = n._ghost;
    _fixed = n._fixed;
    _dotsHidden = n._dotsHidden;
    _fretConflict = n._fretConflict;
    _mirror = n._mirror;
    _tuning = n._tuning;
    _play = n._play;
    _veloType = n._veloType;
    _veloOffset = n._veloOffset;
    _headScheme = n._headScheme;
    _headGroup = n._headGroup;
    _headType = n._headType;
    _userMirror = n._userMirror;
    _userDotPosition = n._userDotPosition;
    _tpc[0] = n._tpc[0];
    _tpc[1] = n._tpc[1];
    _pitch = n._pitch;
    _fixedLine = n._fixedLine;
    _cachedNoteheadSym = n._cachedNoteheadSym;
    _cachedSymNull = n._cachedSymNull;

    if (n._accidental) {
        // Going through add() gives the copy this note as its parent and this note's track.
        add(new Accidental(*n._accidental));
    }

    const Staff* st = staff();
    // Fingerings are left out of the copy when its staff is tablature of a type that does not show
    // them. Other attached elements are cloned in either case.
    const bool hideFingering = st && st->isTabStaff(tick()) && !st->staffTypeForElement(this)->showTabFingering();
    for (Element* e : n._el) {
        if (e->type() == ElementType::FINGERING && hideFingering) {
            continue;
        }
        Element* ce = e->clone();
        add(ce);
        if (link) {
            score()->undo(new Link(ce, e));
        }
    }

    _playEvents = n._playEvents;

    if (n._tieFor) {
        _tieFor = new Tie(*n._tieFor);
        // The copied tie starts here but has no end, since the end note of the source belongs to
        // the source's chain. Until an end is set, lastTiedNote() stops at this note and
        // connectTiedNotes() passes over the tie.
        _tieFor->setStartNote(this);
        _tieFor->setTick(tick());
        _tieFor->setEndElement(nullptr);
    }

    for (NoteDot* dot : n._dots) {
        add(new NoteDot(*dot));
    }

    _mark = n._mark;
}

// Deletes what the note owns. The tie arriving from the previous note is not deleted here, because
// it is the forward tie of its start note and is freed there; spanners are left alone as well.
Note::~Note()
{
    delete _accidental;
    for (Element* e : _el) {
        delete e;
    }
    delete _tieFor;
    for (NoteDot* d : _dots) {
        delete d;
    }
}

void Note::setScore(Score* s)
{
    Element::setScore(s);
    if (_tieFor) {
        _tieFor->setScore(s);
    }
    if (_accidental) {
        _accidental->setScore(s);
    }
    for (NoteDot* d : _dots) {
        d->setScore(s);
    }
    for (Element* e : _el) {
        e->setScore(s);
    }
}

// Null when the note has no parent or its parent is something other than a chord. The methods
// below test for this, since a note can exist before it is put into a chord.
Chord* Note::chord() const
{
    Element* p = parent();
    return p && p->type() == ElementType::CHORD ? static_cast<Chord*>(p) : nullptr;
}

NoteType Note::noteType() const
{
    const Chord* c = chord();
    return c ? c->noteType() : NoteType::NORMAL;
}

Fraction Note::chordTick() const
{
    const Chord* c = chord();
    // The tick -1/1 marks a note without a chord; setNval() tests for the same value.
    return c ? c->tick() : Fraction(-1, 1);
}

Instrument* Note::instrument() const
{
    const Staff* st = staff();
    // The instrument is looked up by tick because a part can change instruments along the score.
    return st && st->part() ? st->part()->instrument(chordTick()) : nullptr;
}

Interval Note::instrumentInterval(const Fraction& tick) const
{
    const Staff* st = staff();
    const Instrument* i = st && st->part() ? st->part()->instrument(tick) : nullptr;
    return i ? i->transpose() : Interval();
}

Key Note::staffKey(const Fraction& tick) const
{
    const Staff* st = staff();
    // Without a staff the key falls back to C, so spelling still works for a note that is not
    // placed yet.
    return st ? st->keySigEvent(tick).key() : Key::C;
}

// ---------------------------------------------------------------------------
// pitch and spelling
// ---------------------------------------------------------------------------

void Note::setPitch(int val)
{
    // Setting the same pitch again leaves the playlist as it is, and a note without a score has no
    // playlist to mark.
    if (_pitch != val) {
        _pitch = val;
        if (score()) {
            score()->setPlaylistDirty();
        }
    }
}

void Note::setPitch(int pitch, int tpc1, int tpc2)
{
    // The two spellings are stored as given, without the validity check that setTpc() makes.
    _tpc[0] = tpc1;
    _tpc[1] = tpc2;
    setPitch(pitch);
}

// Index 0 holds the concert spelling and index 1 the transposed one. Which of them counts as the
// note's spelling depends on whether concert pitch is in force.
int Note::tpc() const
{
    return concertPitch() ? _tpc[0] : _tpc[1];
}

void Note::setTpc(int v)
{
    // An invalid spelling is dropped with a warning and the former one stays.
    if (!tpcIsValid(v)) {
        qWarning("Note::setTpc: bad tpc %d", v);
        return;
    }
    _tpc[concertPitch() ? 0 : 1] = v;
}

void Note::undoSetTpc(int v)
{
    // Changes the spelling that is in view and leaves the other one untouched. An equal value
    // makes no undo step.
    if (concertPitch()) {
        if (v != tpc1()) {
            undoChangeProperty(Pid::TPC1, v);
        }
    } else if (v != tpc2()) {
        undoChangeProperty(Pid::TPC2, v);
    }
}

int Note::tpc1default(int p) const
{
    Key key = chord() ? staffKey(chordTick()) : Key::C;
    if (!concertPitch()) {
        Interval v = instrumentInterval(chordTick());
        if (!v.isZero()) {
            v.flip();
            key = transposeKey(key, v);
        }
    }
    return pitch2tpc(p, key, Prefer::NEAREST);
}

int Note::tpc2default(int p) const
{
    Key key = chord() ? staffKey(chordTick()) : Key::C;
    if (concertPitch()) {
        const Interval v = instrumentInterval(chordTick());
        if (!v.isZero()) {
            key = transposeKey(key, v);
        }
    }
    // The pitch is moved to its written value before it is spelled. With a transposition of -2, a
    // sounding 60 is spelled as 62.
    return pitch2tpc(p - transposition(), key, Prefer::NEAREST);
}

// Spells the concert pitch first and derives the transposed spelling from it, so that both keep
// the same relation as the instrument's interval. Spelling each one on its own could give
// enharmonics that do not match.
void Note::setTpcFromPitch()
{
    Interval v = instrumentInterval(chordTick());
    Key key = chord() ? staffKey(chordTick()) : Key::C;
    // When concert pitch is off, the staff shows the written key. It is moved by the instrument's
    // interval to get the concert key, in which _pitch has to be spelled.
    if (!concertPitch() && !v.isZero()) {
        key = transposeKey(key, v);
    }
    _tpc[0] = pitch2tpc(_pitch, key, Prefer::NEAREST);
    if (v.isZero()) {
        _tpc[1] = _tpc[0];
    } else {
        // The interval leads from written to sounding pitch, so it is turned round to get from the
        // concert spelling to the written one.
        v.flip();
        _tpc[1] = Cv::transposeTpc(_tpc[0], v, true);
    }
}

// Takes over a set of note values and fills in spellings that are marked invalid. Valid spellings
// are kept as they are, even where the key would suggest others.
void Note::setNval(const NoteVal& nval, Fraction tick)
{
    setPitch(nval.pitch);
    _fret = nval.fret;
    _string = nval.string;
    _tpc[0] = nval.tpc1;
    _tpc[1] = nval.tpc2;

    // A tick of -1/1 means that none was given, and the chord's own tick is used if there is a
    // chord. The tick decides both the instrument's interval and the key.
    if (tick == Fraction(-1, 1) && chord()) {
        tick = chordTick();
    }
    Interval v = instrumentInterval(tick);
    // The concert spelling has to be settled before the second one, which is derived from it.
    if (nval.tpc1 == Tpc::TPC_INVALID) {
        Key key = staffKey(tick);
        if (!concertPitch() && !v.isZero()) {
            key = transposeKey(key, v);
        }
        _tpc[0] = pitch2tpc(nval.pitch, key, Prefer::NEAREST);
    }
    if (nval.tpc2 == Tpc::TPC_INVALID) {
        if (v.isZero()) {
            _tpc[1] = _tpc[0];
        } else {
            v.flip();
            _tpc[1] = Cv::transposeTpc(_tpc[0], v, true);
        }
    }
    _headGroup = nval.headGroup;
}

// Converts a spelling from the view in force to the other one: from concert to written when
// concert pitch is on, from written to concert when it is off. For an instrument that does not
// transpose, t comes back unchanged.
int Note::transposeTpc(int t) const
{
    Interval v = instrumentInterval(chordTick());
    if (v.isZero()) {
        return t;
    }
    if (concertPitch()) {
        v.flip();
    }
    return Cv::transposeTpc(t, v, true);
}

// The counterpart of setNval(). Pitch, both spellings, fret, string and head group travel this
// way; head type, head scheme and playback settings do not.
NoteVal Note::noteVal() const
{
    NoteVal nval;
    nval.pitch = _pitch;
    nval.tpc1 = _tpc[0];
    nval.tpc2 = _tpc[1];
    nval.fret = _fret;
    nval.string = _string;
    nval.headGroup = _headGroup;
    return nval;
}

int Note::transposition() const
{
    // Semitones from written to sounding pitch, so an instrument that sounds a whole tone lower
    // gives -2. Without a staff the result is 0.
    return staff() ? instrumentInterval(chordTick()).chromatic : 0;
}

int Note::epitch() const
{
    // _pitch holds the concert pitch, and the written one is found by taking the transposition
    // away. With -2, a stored 58 is written as 60; with concert pitch on it stays 58.
    return _pitch - (concertPitch() ? 0 : transposition());
}

int Note::ottaveCapoFret() const
{
    const Chord* ch = chord();
    const Staff* st = staff();
    if (!ch || !st) {
        return 0;
    }
    const Fraction tick = ch->tick();
    const int capo = st->capo(tick);
    // A capo setting of 0 or 1 adds nothing and higher ones add one semitone less than their
    // number. With a pitch offset of 12 and a capo setting of 3 the result is 12 + 2 = 14.
    return st->pitchOffset(tick) + (capo >= 1 ? capo - 1 : 0);
}

// The pitch to play. On a drum staff the drum set may replace it by a variant that depends on the
// chord's articulations and tremolo; otherwise the staff's pitch offset and capo are added.
int Note::ppitch() const
{
    const Chord* ch = chord();
    if (ch && _play && ch->staff() && ch->staff()->isDrumStaff(ch->tick())) {
        const Instrument* i = instrument();
        const Drumset* ds = i ? i->drumset() : nullptr;
        if (ds) {
            QStringList articulations;
            for (const Articulation* a : ch->articulations()) {
                articulations.append(a->articulationName());
            }
            // A chord without a tremolo is looked up with 0.
            const int tremolo = ch->tremolo() ? int(ch->tremolo()->tremoloType()) : 0;
            const DrumInstrumentVariant dv = ds->findVariant(_pitch, articulations, tremolo);
            // A pitch of -1 means that no variant matches, and the normal pitch is used. A
            // variant's pitch is returned as it is, without offset or capo.
            if (dv.pitch != -1) {
                return dv.pitch;
            }
        }
    }
    return _pitch + ottaveCapoFret();
}

// ---------------------------------------------------------------------------
// staff line, fret and string
// ---------------------------------------------------------------------------

void Note::updateLine()
{
    // Sets the line from the spelling in view and the matching pitch, without an undo step.
    updateRelLine(absStep(tpc(), epitch()), false);
}

// Turns relLine, a step that does not depend on the clef, into a line on the staff where the note
// is shown, then places the note there. When undoable is set, a change from one known line to
// another is recorded as an undo step.
void Note::updateRelLine(int relLine, bool undoable)
{
    const Staff* own = staff();
    if (!own) {
        return;
    }
    Chord* ch = chord();
    const Fraction tick = ch ? ch->tick() : this->tick();
    // The line has to fit the staff on which the chord is drawn, which differs from the note's own
    // staff when the chord is moved to another one.
    const int idx = ch ? ch->vStaffIdx() : staffIdx();
    const Staff* target = score()->staff(idx);
    if (ch && ch->staffMove()) {
        const Part* part = own->part();
        // A staff has four tracks, so dividing by 4 gives staff indexes. A part with start track 4
        // and end track 12 covers staves 1 and 2, and a move to staff 0 or 3 lies outside.
        const bool outside = !target || (part && (idx < part->startTrack() / 4 || idx >= part->endTrack() / 4));
        // The order of the test matters: target can be null, and then outside is already true and
        // its staff type is not asked for. A move that leaves the part, or leads to a staff of
        // another group such as from standard to tablature, is taken back.
        if (outside || target->staffTypeForElement(this)->group() != own->staffTypeForElement(this)->group()) {
            ch->undoChangeProperty(Pid::STAFF_MOVE, 0);
            // The chord now stands on the note's own staff: take its clef and staff type.
            target = own;
        }
    }
    const StaffType* st = target->staffTypeForElement(this);
    const int l = relStep(relLine, target->clef(tick));

    // A line that was still INVALID_LINE is being set for the first time and gives nothing to
    // undo. It is stored directly, as is the line when the caller asks for no undo.
    if (undoable && _line != INVALID_LINE && _line != l) {
        undoChangeProperty(Pid::LINE, l);
    } else {
        _line = l;
    }
    setPos(ipos().x(), (line() + 2 * st->stepOffset()) * 0.5 * st->lineDistance().val() * spatium());
}

void Note::setString(int val)
{
    _string = val;
    // Strings are set 1.5 spatium apart, so string 2 is placed at 3 spatium. The horizontal
    // position stays.
    setPos(ipos().x(), _string * 1.5 * spatium());
}

// ---------------------------------------------------------------------------
// playback
// ---------------------------------------------------------------------------

int Note::customizeVelocity(int velocity) const
{
    // An offset is a percentage of the incoming velocity: 80 with an offset of 25 gives 80 + 20 =
    // 100. Otherwise the stored value replaces the velocity altogether.
    if (_veloType == ValueType::OFFSET_VAL) {
        velocity = velocity + velocity * _veloOffset / 100;
    } else {
        velocity = _veloOffset;
    }
    // The result stays within the MIDI range for a sounding note. 0 is raised to 1, since a
    // note-on with velocity 0 counts as a note-off.
    return qBound(1, velocity, 127);
}

// ---------------------------------------------------------------------------
// accidental
// ---------------------------------------------------------------------------

AccidentalType Note::accidentalType() const
{
    return _accidental ? _accidental->accidentalType() : AccidentalType::NONE;
}

void Note::setAccidentalType(AccidentalType type)
{
    // The change is left to the score, so the call does nothing for a note without one.
    if (score()) {
        score()->changeAccidental(this, type);
    }
}

// Compares the note's spelling with the running state in as, adds, corrects or removes the
// accidental to match, and then updates the line. Since the state passes from note to note, the
// notes of a measure have to come here in musical order; a later note is judged by what the
// earlier ones recorded.
void Note::updateAccidental(AccidentalState* as)
{
    // Two steps are used below: this one, without octave offset and capo, decides where the note
    // is drawn, while eRelLine includes them and is the place where the state is looked up.
    const int relLine = absStep(tpc(), epitch());

    // The test rests on the order of the enum: types up to FLAT3 are worked out from the spelling,
    // the ones after it leave the method here.
    if (_accidental && int(_accidental->accidentalType()) > int(AccidentalType::FLAT3)) {
        // Microtonal and other special signs are the user's: keep them, only record their value.
        as->setAccidentalVal(relLine, Accidental::subtype2value(_accidental->accidentalType()), false);
        updateRelLine(relLine, true);
        return;
    }

    // Measured against C, the alteration is that of the spelling itself and not relative to the
    // key signature. F sharp counts as a sharp even in G major, where the state already holds one
    // for that line.
    const AccidentalVal accVal = AccidentalVal(tpc2alterByKey(tpc(), Key::C));
    const int eRelLine = absStep(tpc(), epitch() + ottaveCapoFret());
    bool error = false;
    const AccidentalVal stateVal = as->accidentalVal(eRelLine, error);
    // A step the state cannot answer for ends the update, with accidental and line left as they
    // were.
    if (error) {
        return;
    }
    AccidentalType acc = Accidental::value2subtype(accVal);
    // A plain note that differs from the state needs a visible sign: an F after an F sharp in the
    // same measure gets a natural.
    if (acc == AccidentalType::NONE) {
        acc = AccidentalType::NATURAL;
    }

    bool show = false;
    // A sign is due when the state holds another value, or when the line's value came in over a
    // tie and has not been confirmed by a sign. The last argument records whether that is the case
    // for this note, so that a following note on the same line shows its sign again.
    if (stateVal != accVal || as->tieContext(eRelLine)) {
        as->setAccidentalVal(eRelLine, accVal, _tieBack && !_accidental);
        const Note* start = _tieBack ? _tieBack->startNote() : nullptr;
        // A note tied from one with the same concert spelling needs no new sign, as the tie
        // carries the alteration over. The state has been updated before this, so later notes are
        // still judged correctly.
        show = !(start && start->tpc1() == tpc1());
    }

    if (show) {
        if (!_accidental) {
            Accidental* a = new Accidental(score());
            a->setParent(this);
            a->setAccidentalType(acc);
            score()->undoAddElement(a);
        } else if (_accidental->accidentalType() != acc) {
            // The changed accidental is a clone, and the old one stays as it was, so that undo can
            // put it back.
            Accidental* a = _accidental->clone();
            a->setParent(this);
            a->setAccidentalType(acc);
            score()->undoChangeElement(_accidental, a);
        }
    } else if (_accidental) {
        // A sign set by the user stays even when it is not needed, as a courtesy accidental,
        // though its type follows the spelling. One that was added automatically is removed.
        if (_accidental->role() == AccidentalRole::USER) {
            if (_accidental->accidentalType() != acc) {
                Accidental* a = _accidental->clone();
                a->setParent(this);
                a->setAccidentalType(acc);
                score()->undoChangeElement(_accidental, a);
            }
        } else {
            score()->undoRemoveElement(_accidental);
        }
    }
    updateRelLine(relLine, true);
}

// ---------------------------------------------------------------------------
// note head
// ---------------------------------------------------------------------------

SymId Note::noteHead(int direction, NoteHead::Group group, NoteHead::Type type)
{
    // The namespace has to be named: without it the lookup would find this member and the call
    // would run into itself.
    return Cv::noteHead(direction, group, type);
}

SymId Note::noteHead(int direction, NoteHead::Group group, NoteHead::Type type, int tpc, Key key,
                     NoteHead::Scheme scheme)
{
    return Cv::noteHead(direction, group, type, tpc, key, scheme);
}

// Works out the head symbol in steps: the type from the duration unless it is set, then a custom
// head from the drum set, then the scheme and key for the remaining groups, and finally a normal
// head if the combination has no symbol.
SymId Note::noteHead() const
{
    const Chord* ch = chord();
    NoteHead::Type ht = _headType;
    if (ht == NoteHead::Type::HEAD_AUTO) {
        if (ch) {
            // The first chord of a pair joined across a bar line shows the combined value. Two
            // tied quarters drawn as one half note therefore get the head of a half note.
            const TDuration& d = ch->crossMeasure() == CrossMeasure::FIRST ? ch->crossMeasureDurationType()
                                                                            : ch->durationType();
            ht = d.headType();
        } else {
            ht = NoteHead::Type::HEAD_QUARTER;
        }
    }
    // Without a chord the head is taken as for an upward stem.
    const int up = ch ? int(ch->up()) : 1;
    const Staff* st = staff();

    NoteHead::Group group = _headGroup;
    if (group == NoteHead::Group::HEAD_CUSTOM) {
        if (!st || !ch) {
            // A custom head depends on the drum set, which cannot be found without staff and
            // chord, so the symbol stored beforehand is used.
            return _cachedNoteheadSym;
        }
        if (st->staffTypeForElement(ch)->group() == StaffGroup::PERCUSSION) {
            const Instrument* i = st->part() ? st->part()->instrument(ch->tick()) : nullptr;
            const Drumset* ds = i ? i->drumset() : nullptr;
            if (ds) {
                // The drum set picks the symbol by pitch and head type; scheme and key play no
                // part here.
                return ds->noteHeads(_pitch, int(ht));
            }
            return noteHead(up, NoteHead::Group::HEAD_NORMAL, ht);
        }
        // Custom heads come from a drum set; elsewhere the note has a normal head.
        group = NoteHead::Group::HEAD_NORMAL;
    }

    NoteHead::Scheme scheme = _headScheme;
    Key key = Key::C;
    // With no usable position in a score there is neither a key nor a staff type to ask, so an
    // automatic scheme becomes the normal one and the key stays C. A scheme set on the note itself
    // is kept.
    if (!st || !ch || !ch->staff() || ch->tick() < Fraction(0, 1)) {
        if (scheme == NoteHead::Scheme::HEAD_AUTO) {
            scheme = NoteHead::Scheme::HEAD_NORMAL;
        }
    } else {
        key = st->keySigEvent(ch->tick()).key();
        if (scheme == NoteHead::Scheme::HEAD_AUTO) {
            scheme = NoteHead::Scheme(st->staffTypeForElement(this)->noteHeadScheme());
            // The staff type's scheme can be automatic as well, and then the normal scheme
            // applies.
            if (scheme == NoteHead::Scheme::HEAD_AUTO) {
                scheme = NoteHead::Scheme::HEAD_NORMAL;
            }
        }
    }

    const SymId s = noteHead(up, group, ht, tpc(), key, scheme);
    // Not each combination of group, type, scheme and key has a symbol of its own, and a plain
    // head is better than none.
    return s != SymId::noSym ? s : noteHead(up, NoteHead::Group::HEAD_NORMAL, ht);
}

void Note::setHeadGroup(NoteHead::Group val)
{
    _headGroup = val;
}

void Note::setHeadType(NoteHead::Type t)
{
    _headType = t;
}

void Note::setHeadScheme(NoteHead::Scheme val)
{
    // Accepts -1 up to one below HEAD_SCHEMES. A value outside this range is logged and replaced
    // by the automatic scheme.
    if (!(int(val) >= -1 && int(val) < int(NoteHead::Scheme::HEAD_SCHEMES))) {
        qCritical("%s", "int(val) >= -1 && int(val) < int(NoteHead::Scheme::HEAD_SCHEMES)");
        val = NoteHead::Scheme::HEAD_AUTO;
    }
    _headScheme = val;
}

// Tells whether the head shows a pitch name or solfege syllable. An automatic scheme is resolved
// through the staff type, as in noteHead(); if that is automatic too, the answer is false.
bool Note::isNoteName() const
{
    const Chord* ch = chord();
    if (!ch || !ch->staff()) {
        return false;
    }
    NoteHead::Scheme scheme = _headScheme;
    if (scheme == NoteHead::Scheme::HEAD_AUTO) {
        const Staff* st = staff();
        if (!st) {
            return false;
        }
        scheme = NoteHead::Scheme(st->staffTypeForElement(this)->noteHeadScheme());
    }
    switch (scheme) {
    case NoteHead::Scheme::HEAD_PITCHNAME:
    case NoteHead::Scheme::HEAD_PITCHNAME_GERMAN:
    case NoteHead::Scheme::HEAD_SOLFEGE:
    case NoteHead::Scheme::HEAD_SOLFEGE_FIXED:
        return true;
    default:
        return false;
    }
}

QString Note::subtypeName() const
{
    return NoteHead::group2userName(_headGroup);
}

QPointF Note::stemDownNW() const
{
    // The anchor belongs to the current head symbol, so it has to be asked for again after a
    // change of head group, type, scheme or duration.
    return score()->scoreFont()->stemDownNW(noteHead(), magS());
}

QPointF Note::stemUpSE() const
{
    return score()->scoreFont()->stemUpSE(noteHead(), magS());
}

double Note::headWidth() const
{
    return symWidth(noteHead());
}

double Note::headHeight() const
{
    return symHeight(noteHead());
}

void Note::setSmall(bool v)
{
    _small = v;
}

// ---------------------------------------------------------------------------
// children
// ---------------------------------------------------------------------------

void Note::add(Element* e)
{
    // Parent and track are set before the element is stored. An accidental or tie already present
    // has to be removed first, since its pointer is overwritten below without a delete.
    e->setParent(this);
    e->setTrack(track());

    switch (e->type()) {
    case ElementType::SYMBOL:
    case ElementType::TEXT:
    case ElementType::FINGERING:
    case ElementType::BEND:
    case ElementType::IMAGE:
        _el.push_back(e);
        break;
    case ElementType::ACCIDENTAL:
        _accidental = static_cast<Accidental*>(e);
        break;
    case ElementType::TIE: {
        Tie* tie = static_cast<Tie*>(e);
        tie->setStartNote(this);
        tie->setTick(tick());
        tie->setTrack(track());
        _tieFor = tie;
        // The end note gets its link back here, so that both ends name the same tie. A tie that
        // has no end yet is linked later through connectTiedNotes().
        if (Note* end = tie->endNote()) {
            end->setTieBack(tie);
        }
        break;
    }
    case ElementType::NOTE_DOT:
        _dots.push_back(static_cast<NoteDot*>(e));
        break;
    case ElementType::TEXT_LINE:
    case ElementType::GLISSANDO:
        addSpanner(static_cast<Spanner*>(e));
        break;
    default:
        break;
    }
    triggerLayout();
}

// Unhooks e without deleting it; the caller, for instance an undo command, owns it from then on.
// Its parent stays set.
void Note::remove(Element* e)
{
    switch (e->type()) {
    case ElementType::SYMBOL:
    case ElementType::TEXT:
    case ElementType::FINGERING:
    case ElementType::BEND:
    case ElementType::IMAGE:
        removeFirst(_el, e);
        break;
    case ElementType::ACCIDENTAL:
        _accidental = nullptr;
        break;
    case ElementType::TIE: {
        Tie* tie = static_cast<Tie*>(e);
        _tieFor = nullptr;
        // The end note loses its link, but the tie keeps its end, so adding the tie again restores
        // both sides.
        if (Note* end = tie->endNote()) {
            end->setTieBack(nullptr);
        }
        break;
    }
    case ElementType::NOTE_DOT:
        // The named dot, so that undo gives back the dot it took.
        removeFirst(_dots, static_cast<NoteDot*>(e));
        break;
    case ElementType::TEXT_LINE:
    case ElementType::GLISSANDO:
        removeSpanner(static_cast<Spanner*>(e));
        break;
    default:
        break;
    }
    triggerLayout();
}

void Note::undoChangeDotsVisible(bool v)
{
    for (NoteDot* d : _dots) {
        d->undoChangeProperty(Pid::VISIBLE, v);
    }
}

void Note::addParentheses()
{
    Symbol* left = new Symbol(score());
    left->setSym(SymId::noteheadParenthesisLeft);
    // The parent has to be set before undoAddElement(), which is handed nothing but the symbol.
    left->setParent(this);
    score()->undoAddElement(left);
    Symbol* right = new Symbol(score());
    right->setSym(SymId::noteheadParenthesisRight);
    right->setParent(this);
    score()->undoAddElement(right);
}

Element* Note::nextInEl(Element* e) const
{
    auto i = std::find(_el.begin(), _el.end(), e);
    // Null both for the last element and for one that is not in the list. The first test has to
    // come before the increment, which is not allowed on end().
    if (i == _el.end() || ++i == _el.end()) {
        return nullptr;
    }
    return *i;
}

Element* Note::prevInEl(Element* e) const
{
    auto i = std::find(_el.begin(), _el.end(), e);
    if (i == _el.end() || i == _el.begin()) {
        return nullptr;
    }
    return *(i - 1);
}

// Counts the notes before this one in the chord that have the same pitch. In a chord with pitches
// 60, 64, 60 the third note gets 1 and the other two get 0. A note without a chord gets 0.
int Note::unisonIndex() const
{
    const Chord* ch = chord();
    if (!ch) {
        return 0;
    }
    int index = 0;
    for (const Note* n : ch->notes()) {
        if (n == this) {
            return index;
        }
        if (n->pitch() == _pitch) {
            ++index;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// ties
// ---------------------------------------------------------------------------

void Note::connectTiedNotes()
{
    // Restores the neighbours' side of both ties from the links this note still holds. The end
    // note is set first, because add() passes the tie on to whatever end note it finds; in the
    // other order it would reach the former one.
    if (_tieBack) {
        _tieBack->setEndNote(this);
        if (Note* start = _tieBack->startNote()) {
            start->add(_tieBack);
        }
    }
    if (_tieFor && _tieFor->endNote()) {
        _tieFor->endNote()->setTieBack(_tieFor);
    }
}

void Note::disconnectTiedNotes()
{
    // Makes the neighbours forget this note. The forward tie stays here with its end note, so
    // connectTiedNotes() can link that side again.
    if (_tieBack && _tieBack->startNote()) {
        _tieBack->startNote()->remove(_tieBack);
    }
    if (_tieFor && _tieFor->endNote()) {
        _tieFor->endNote()->setTieBack(nullptr);
    }
}

// The walks remember where they have been, so that a circular chain ends.
Note* Note::firstTiedNote() const
{
    // Follows the ties back until there is none, the start note is missing or a note comes up for
    // the second time. An untied note returns itself.
    std::vector<const Note*> visited { this };
    const Note* n = this;
    while (n->_tieBack) {
        const Note* start = n->_tieBack->startNote();
        if (!start || std::find(visited.begin(), visited.end(), start) != visited.end()) {
            break;
        }
        visited.push_back(start);
        n = start;
    }
    return const_cast<Note*>(n);
}

Note* Note::lastTiedNote() const
{
    // The same walk forwards. A tie that leads to no note ends it at the note where that tie
    // starts.
    std::vector<const Note*> visited { this };
    const Note* n = this;
    while (n->_tieFor) {
        const Note* end = n->_tieFor->endNote();
        if (!end || std::find(visited.begin(), visited.end(), end) != visited.end()) {
            break;
        }
        visited.push_back(end);
        n = end;
    }
    return const_cast<Note*>(n);
}

std::vector<Note*> Note::tiedNotes() const
{
    // Lists the chain from its first note on, whichever of its notes is asked. A note without ties
    // gives a list with just itself, and the notes gathered so far serve as the check for a
    // circle.
    std::vector<Note*> notes { firstTiedNote() };
    for (Note* n = notes.front(); n->_tieFor;) {
        Note* end = n->_tieFor->endNote();
        if (!end || std::find(notes.begin(), notes.end(), end) != notes.end()) {
            break;
        }
        notes.push_back(end);
        n = end;
    }
    return notes;
}

Fraction Note::playTicksFraction() const
{
    const Chord* first = firstTiedNote()->chord();
    const Chord* last = lastTiedNote()->chord();
    if (!first || !last) {
        return Fraction(0, 1);
    }
    // Runs from the start of the first chord to the end of the last one. For a chain that starts
    // at 0/1 and ends with a quarter at 1/1 this is 1/1 + 1/4 - 0/1 = 5/4.
    return last->tick() + last->actualTicks() - first->tick();
}

int Note::playTicks() const
{
    return playTicksFraction().ticks();
}

// ---------------------------------------------------------------------------
// spanners
// ---------------------------------------------------------------------------

void Note::addSpanner(Spanner* sp)
{
    // A spanner can end on something other than a note, and then just the start side is recorded.
    // Otherwise the end note lists it as incoming, and a glissando also marks the chord it arrives
    // at.
    Element* e = sp->endElement();
    if (e && e->type() == ElementType::NOTE) {
        Note* end = static_cast<Note*>(e);
        end->addSpannerBack(sp);
        if (sp->type() == ElementType::GLISSANDO && end->chord()) {
            end->chord()->setEndsGlissando(true);
        }
    }
    addSpannerFor(sp);
}

void Note::removeSpanner(Spanner* sp)
{
    Element* e = sp->endElement();
    if (e && e->type() == ElementType::NOTE) {
        Note* end = static_cast<Note*>(e);
        // The link goes first, so that the chord looks again when this glissando is no longer
        // listed. The flag is worked out anew instead of being cleared, because another glissando
        // may still end at the chord.
        end->removeSpannerBack(sp);
        if (sp->type() == ElementType::GLISSANDO && end->chord()) {
            end->chord()->updateEndsGlissando();
        }
    }
    removeSpannerFor(sp);
}

void Note::addSpannerBack(Spanner* sp)
{
    // Adding a spanner twice has no further effect, so a single removal is enough to take it out.
    if (std::find(_spannerBack.begin(), _spannerBack.end(), sp) == _spannerBack.end()) {
        _spannerBack.push_back(sp);
    }
}

bool Note::removeSpannerBack(Spanner* sp)
{
    return removeFirst(_spannerBack, sp);
}

void Note::addSpannerFor(Spanner* sp)
{
    if (std::find(_spannerFor.begin(), _spannerFor.end(), sp) == _spannerFor.end()) {
        _spannerFor.push_back(sp);
    }
}

bool Note::removeSpannerFor(Spanner* sp)
{
    return removeFirst(_spannerFor, sp);
}

// ---------------------------------------------------------------------------
// handing down
// ---------------------------------------------------------------------------

void Note::setTrack(int val)
{
    Element::setTrack(val);
    if (_tieFor) {
        _tieFor->setTrack(val);
    }
    // Outgoing spanners start on this note and take its track as their first one; incoming ones
    // end here and take it as their second. Mixing the two up would move the far end of the
    // spanner.
    for (Spanner* s : _spannerFor) {
        s->setTrack(val);
    }
    for (Spanner* s : _spannerBack) {
        s->setTrack2(val);
    }
    for (Element* e : _el) {
        e->setTrack(val);
    }
    if (_accidental) {
        _accidental->setTrack(val);
    }
    if (chord()) {
        for (NoteDot* d : _dots) {
            d->setTrack(val);
        }
    }
}

void Note::undoUnlink()
{
    // Attached elements are linked one by one when a linked copy is made, so they have to be
    // unlinked along with the note.
    Element::undoUnlink();
    for (Element* e : _el) {
        e->undoUnlink();
    }
}

void Note::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    // The note itself comes first. Attached elements are skipped when their tag lies outside the
    // layers in view.
    func(data, this);
    for (Element* e : _el) {
        if (e->tag() & score()->currentLayerMask()) {
            e->scanElements(data, func, all);
        }
    }
    // Incoming spanners are left to their start note, so that a spanner between two notes is not
    // visited twice.
    for (Spanner* sp : _spannerFor) {
        sp->scanElements(data, func, all);
    }
    if (_accidental) {
        func(data, _accidental);
    }
    for (NoteDot* d : _dots) {
        func(data, d);
    }
}

// ---------------------------------------------------------------------------
// navigation
// ---------------------------------------------------------------------------

Element* Note::selectedElement(bool last) const
{
    // Navigation goes by the score's selection and not by the note it is called on. Moving forward
    // starts from the first selected element, moving back from the last.
    const QList<Element*>& l = score()->selection().elements();
    if (l.isEmpty()) {
        return nullptr;
    }
    return last ? l.last() : l.first();
}

Glissando* Note::firstGlissando() const
{
    for (Spanner* sp : _spannerFor) {
        if (sp->type() == ElementType::GLISSANDO) {
            return static_cast<Glissando*>(sp);
        }
    }
    return nullptr;
}

Element* Note::tieForSegment() const
{
    return _tieFor ? _tieFor->frontSegment() : nullptr;
}

Element* Note::glissandoSegment() const
{
    const Glissando* g = firstGlissando();
    return g ? g->frontSegment() : nullptr;
}

// Steps through the note in a fixed order: note, attached elements, front segment of the tie,
// front segment of the first glissando, then on to the chord. prevElement() and
// lastElementBeforeSegment() have to keep to the same order.
Element* Note::nextElement()
{
    Element* e = selectedElement(false);
    if (!e) {
        return nullptr;
    }
    Element* next = nullptr;
    switch (e->type()) {
    case ElementType::NOTE:
    case ElementType::ACCIDENTAL:
        if (!_el.empty()) {
            return _el.front();
        }
        break;
    case ElementType::SYMBOL:
    case ElementType::TEXT:
    case ElementType::FINGERING:
    case ElementType::BEND:
    case ElementType::IMAGE:
        // After the last attached element the search goes on with the tie and the glissando below.
        next = nextInEl(e);
        if (next) {
            return next;
        }
        break;
    case ElementType::TIE_SEGMENT:
        next = glissandoSegment();
        if (next) {
            return next;
        }
        return chord() ? chord()->nextElement() : nullptr;
    case ElementType::GLISSANDO_SEGMENT:
        return chord() ? chord()->nextElement() : nullptr;
    default:
        return nullptr;
    }
    if ((next = tieForSegment())) {
        return next;
    }
    // Null here means that nothing further belongs to this note.
    return glissandoSegment();
}

Element* Note::prevElement()
{
    Element* e = selectedElement(true);
    if (!e) {
        return nullptr;
    }
    // From the first attached element the way back leads to the note itself.
    if (isAttachedType(e->type())) {
        Element* prev = prevInEl(e);
        return prev ? prev : this;
    }
    switch (e->type()) {
    case ElementType::ACCIDENTAL:
        return this;
    case ElementType::GLISSANDO_SEGMENT:
        // From a glissando the way back passes the tie first, then the last attached element, then
        // the note. This is the forward order turned round.
        if (Element* s = tieForSegment()) {
            return s;
        }
        return _el.empty() ? this : _el.back();
    case ElementType::TIE_SEGMENT:
        return _el.empty() ? this : _el.back();
    default:
        return nullptr;
    }
}

// The last stop in the order of nextElement(), found by trying it from the end: glissando, tie,
// last attached element, note.
Element* Note::lastElementBeforeSegment()
{
    if (Element* s = glissandoSegment()) {
        return s;
    }
    if (Element* s = tieForSegment()) {
        return s;
    }
    return _el.empty() ? this : _el.back();
}

// Moves towards the front of the chord's note list, and leaves the chord at its first note. Notes
// of grace chords use the general behaviour of Element instead.
Element* Note::nextSegmentElement()
{
    Chord* ch = chord();
    if (!ch || ch->noteType() != NoteType::NORMAL) {
        return Element::nextSegmentElement();
    }
    const std::vector<Note*>& notes = ch->notes();
    auto i = std::find(notes.begin(), notes.end(), this);
    if (i == notes.begin() || i == notes.end()) {
        return ch->nextSegmentElement();
    }
    return *(i - 1);
}

// The mirror of nextSegmentElement(): moves towards the end of the note list and leaves the chord
// after the last note.
Element* Note::prevSegmentElement()
{
    Chord* ch = chord();
    if (!ch || ch->noteType() != NoteType::NORMAL) {
        return Element::prevSegmentElement();
    }
    const std::vector<Note*>& notes = ch->notes();
    auto i = std::find(notes.begin(), notes.end(), this);
    if (i == notes.end() || i + 1 == notes.end()) {
        return ch->prevSegmentElement();
    }
    return *(i + 1);
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant Note::getProperty(Pid id) const
{
    switch (id) {
    case Pid::SMALL:
        return _small;
    case Pid::PITCH:
        return _pitch;
    case Pid::TPC1:
        return _tpc[0];
    case Pid::TPC2:
        return _tpc[1];
    case Pid::LINE:
        return _line;
    case Pid::FIXED:
        return _fixed;
    case Pid::FIXED_LINE:
        return _fixedLine;
    case Pid::HEAD_TYPE:
        // Head settings and dot position travel as their own meta types, velocity type and mirror
        // as plain ints. setProperty() has to read each of them back in the same form.
        return QVariant::fromValue(_headType);
    case Pid::HEAD_GROUP:
        return QVariant::fromValue(_headGroup);
    case Pid::VELO_TYPE:
        return int(_veloType);
    case Pid::VELO_OFFSET:
        return _veloOffset;
    case Pid::MIRROR:
        return int(_userMirror);
    case Pid::DOT_POSITION:
        return QVariant::fromValue(_userDotPosition);
    case Pid::TUNING:
        return _tuning;
    case Pid::FRET:
        return _fret;
    case Pid::STRING:
        return _string;
    case Pid::GHOST:
        return _ghost;
    case Pid::PLAY:
        return _play;
    case Pid::HEAD_SCHEME:
        return QVariant::fromValue(_headScheme);
    default:
        return Element::getProperty(id);
    }
}

bool Note::setProperty(Pid id, const QVariant& v)
{
    // Used for the properties that change how the note sounds. A note that has no score yet has no
    // playlist to mark.
    const auto playlistDirty = [this]() {
        if (score()) {
            score()->setPlaylistDirty();
        }
    };
    switch (id) {
    case Pid::SMALL:
        setSmall(v.toBool());
        break;
    case Pid::PITCH:
        setPitch(v.toInt());
        playlistDirty();
        break;
    case Pid::TPC1:
        _tpc[0] = v.toInt();
        break;
    case Pid::TPC2:
        _tpc[1] = v.toInt();
        break;
    case Pid::LINE:
        // Stores just the number; updateRelLine(), which sets this property through undo, works
        // out the position itself afterwards.
        _line = v.toInt();
        break;
    case Pid::FIXED:
        _fixed = v.toBool();
        break;
    case Pid::FIXED_LINE:
        _fixedLine = v.toInt();
        break;
    case Pid::HEAD_TYPE:
        setHeadType(headValue<NoteHead::Type>(v));
        break;
    case Pid::HEAD_GROUP:
        setHeadGroup(headValue<NoteHead::Group>(v));
        break;
    case Pid::VELO_TYPE:
        _veloType = ValueType(v.toInt());
        playlistDirty();
        break;
    case Pid::VELO_OFFSET:
        _veloOffset = v.toInt();
        playlistDirty();
        break;
    case Pid::MIRROR:
        _userMirror = Canzo::DirectionH(v.toInt());
        break;
    case Pid::DOT_POSITION:
        _userDotPosition = v.value<Direction>();
        break;
    case Pid::TUNING:
        _tuning = v.toDouble();
        playlistDirty();
        break;
    case Pid::FRET:
        _fret = v.toInt();
        break;
    case Pid::STRING:
        // Goes through the setter because the vertical position depends on the string.
        setString(v.toInt());
        break;
    case Pid::GHOST:
        _ghost = v.toBool();
        break;
    case Pid::PLAY:
        _play = v.toBool();
        playlistDirty();
        break;
    case Pid::HEAD_SCHEME:
        setHeadScheme(headValue<NoteHead::Scheme>(v));
        break;
    case Pid::VISIBLE:
        setVisible(v.toBool());
        if (Chord* ch = chord()) {
            // Hiding or showing a note can change whether the staff still counts as having several
            // voices in this measure.
            if (Measure* m = ch->measure()) {
                m->checkMultiVoices(ch->staffIdx());
            }
        }
        break;
    default:
        // A property that the base class refuses as well is reported with false, and no layout is
        // triggered.
        if (!Element::setProperty(id, v)) {
            return false;
        }
        break;
    }
    triggerLayout();
    return true;
}

QVariant Note::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::SMALL:
    case Pid::FIXED:
    case Pid::GHOST:
        return false;
    case Pid::PITCH:
    case Pid::TPC1:
        // Pitch and concert spelling have no natural default, so an invalid QVariant is returned.
        return QVariant();
    case Pid::TPC2:
        // The transposed spelling defaults to the concert one, which is right where the instrument
        // does not transpose.
        return _tpc[0];
    case Pid::FIXED_LINE:
    case Pid::VELO_TYPE:
    case Pid::VELO_OFFSET:
    case Pid::MIRROR:
        return 0;
    case Pid::HEAD_TYPE:
        return QVariant::fromValue(NoteHead::Type::HEAD_AUTO);
    case Pid::HEAD_GROUP:
        return QVariant::fromValue(NoteHead::Group::HEAD_NORMAL);
    case Pid::DOT_POSITION:
        return QVariant::fromValue(Direction::AUTO);
    case Pid::TUNING:
        return 0.0;
    case Pid::FRET:
    case Pid::STRING:
        return -1;
    case Pid::PLAY:
        return true;
    case Pid::HEAD_SCHEME:
        return QVariant::fromValue(NoteHead::Scheme::HEAD_AUTO);
    default:
        return Element::propertyDefault(id);
    }
}

void Note::reset()
{
    // The steps are undoable. The chord's offset and stem direction are reset too, so the other
    // notes of the chord are affected along with this one.
    undoChangeProperty(Pid::OFFSET, QPointF());
    if (Chord* ch = chord()) {
        ch->undoChangeProperty(Pid::OFFSET, QPointF());
        ch->undoChangeProperty(Pid::STEM_DIRECTION, QVariant::fromValue(Direction::AUTO));
    }
}

QString Note::propertyUserValue(Pid id) const
{
    switch (id) {
    case Pid::TPC1:
    case Pid::TPC2: {
        // Spellings are shown as note names, because the bare number would tell the user nothing.
        const int t = id == Pid::TPC1 ? _tpc[0] : _tpc[1];
        return tpc2name(t, NoteSpellingType::STANDARD, NoteCaseType::AUTO, false);
    }
    default:
        return Element::propertyUserValue(id);
    }
}

}  // namespace Cv
