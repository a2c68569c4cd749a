// A note: its pitch and spellings, staff line, head choice and playback
// settings, the automatic accidental against the running accidental state of
// a measure, and the children it owns (accidental, forward tie, dots and
// attached elements) with the tie and spanner links kept in step at both ends.

#include "note.h"

#include <algorithm>

#include <QBrush>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QVector2D>
#include <QtMath>
#include <QtGlobal>

#include "accidental.h"
#include "accidentalstate.h"
#include "marks/articulation.h"
#include "marks/bagpipeembellishment.h"
#include "marks/bend.h"
#include "core/cantoviaview.h"
#include "chord.h"
#include "spanners/connectorinforeader.h"
#include "core/cvpaintdevice.h"
#include "instruments/drumset.h"
#include "edit/editdata.h"
#include "edit/elementeditdata.h"
#include "text/fingering.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"
#include "marks/icon.h"
#include "marks/image.h"
#include "instruments/instrument.h"
#include "signatures/keysigevent.h"
#include "model/measure.h"
#include "notedot.h"
#include "edit/noteeditdata.h"
#include "model/part.h"
#include "pitchspelling.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "symbols/symbol.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"
#include "tremolo.h"
#include "edit/transpose.h"
#include "undo/undo.h"
#include "core/utils.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// The types kept in _el. add, remove and nextElement name the same five types, so a new attached
// type has to be entered in all of them.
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
    return v.userType() == qMetaTypeId<E>() ? v.value<E>() : E(v.toInt());
}

// Takes e out of the list without deleting it; false means it was not there.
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
    _playEvents.push_back(NoteEvent());
}

// Copies what the note owns, child by child, mostly through add, so that the copies have this note
// as parent. The back tie and the spanners are not copied. With link, the note and each copied
// attached element are joined to their source by Link commands on the undo stack.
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
        add(new Accidental(*n._accidental));
    }

    // Fingerings are left out when the staff of this copy is a tablature staff that does not show
    // them; drop applies the same rule.
    const Staff* st = staff();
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

    // The copied tie starts here and has no end until it is connected. It is not passed to add,
    // which would make it the back tie of an end note taken over from the source.
    if (n._tieFor) {
        _tieFor = new Tie(*n._tieFor);
        _tieFor->setStartNote(this);
        _tieFor->setTick(tick());
        _tieFor->setEndElement(nullptr);
    }

    for (NoteDot* dot : n._dots) {
        add(new NoteDot(*dot));
    }

    _mark = n._mark;
}

// Deletes what the note owns. The back tie and the spanners ending here belong to the notes they
// start at, so they must not be deleted here.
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
    // glissandi and lines anchored to a note are held by the note they start at
    for (Spanner* sp : _spannerFor) {
        if (sp->parent() == this) {
            delete sp;
        }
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

// Null while the parent is not a chord, for example before the note is added to one.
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
    return c ? c->tick() : Fraction(-1, 1);
}

Instrument* Note::instrument() const
{
    const Staff* st = staff();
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
    return st ? st->keySigEvent(tick).key() : Key::C;
}

// ---------------------------------------------------------------------------
// pitch and spelling
// ---------------------------------------------------------------------------

void Note::setPitch(int val)
{
    if (_pitch != val) {
        _pitch = val;
        if (score()) {
            score()->setPlaylistDirty();
        }
    }
}

void Note::setPitch(int pitch, int tpc1, int tpc2)
{
    _tpc[0] = tpc1;
    _tpc[1] = tpc2;
    setPitch(pitch);
}

// _tpc[0] is the spelling at concert pitch, _tpc[1] the one for the transposed part; the view in
// force decides which is used.
int Note::tpc() const
{
    return concertPitch() ? _tpc[0] : _tpc[1];
}

void Note::setTpc(int v)
{
    if (!tpcIsValid(v)) {
        qWarning("Note::setTpc: bad tpc %d", v);
        return;
    }
    _tpc[concertPitch() ? 0 : 1] = v;
}

void Note::undoSetTpc(int v)
{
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

// p is a concert pitch, and the spelling is for the written one: with a transposition of -2, p =
// 60 is spelled as 62.
int Note::tpc2default(int p) const
{
    Key key = chord() ? staffKey(chordTick()) : Key::C;
    if (concertPitch()) {
        const Interval v = instrumentInterval(chordTick());
        if (!v.isZero()) {
            key = transposeKey(key, v);
        }
    }
    return pitch2tpc(p - transposition(), key, Prefer::NEAREST);
}

void Note::setTpcFromPitch()
{
    Interval v = instrumentInterval(chordTick());
    Key key = chord() ? staffKey(chordTick()) : Key::C;
    if (!concertPitch() && !v.isZero()) {
        key = transposeKey(key, v);
    }
    _tpc[0] = pitch2tpc(_pitch, key, Prefer::NEAREST);
    if (v.isZero()) {
        _tpc[1] = _tpc[0];
    } else {
        // The interval leads from the written to the sounding pitch, so it is turned round to get
        // the written spelling from the concert one.
        v.flip();
        _tpc[1] = Cv::transposeTpc(_tpc[0], v, true);
    }
}

// Takes pitch, spelling, fret, string and head from nval. A spelling given as TPC_INVALID is
// worked out here: the concert one from pitch and key, then the written one from the concert one,
// so that order matters. A tick of -1 means the chord's; a note not yet in a chord needs the
// caller's tick.
void Note::setNval(const NoteVal& nval, Fraction tick)
{
    setPitch(nval.pitch);
    _fret = nval.fret;
    _string = nval.string;
    _tpc[0] = nval.tpc1;
    _tpc[1] = nval.tpc2;

    if (tick == Fraction(-1, 1) && chord()) {
        tick = chordTick();
    }
    Interval v = instrumentInterval(tick);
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

// Turns a spelling of the view in force into the one of the other view: from concert to written
// the interval is reversed, from written to concert it is used as it is.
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
    return staff() ? instrumentInterval(chordTick()).chromatic : 0;
}

// The pitch as shown on the staff. With a transposition of -2 a sounding 60 is shown as 62; at
// concert pitch both are the same.
int Note::epitch() const
{
    return _pitch - (concertPitch() ? 0 : transposition());
}

// Semitones between the pitch of the note and what sounds, from the staff's pitch offset and the
// capo. The capo value counts one more than it adds: an offset of 12 with capo value 3 gives 14.
int Note::ottaveCapoFret() const
{
    const Chord* ch = chord();
    const Staff* st = staff();
    if (!ch || !st) {
        return 0;
    }
    const Fraction tick = ch->tick();
    const int capo = st->capo(tick);
    return st->pitchOffset(tick) + (capo >= 1 ? capo - 1 : 0);
}

// The pitch to play. On a drum staff a variant for the chord's articulations and tremolo can
// replace it; -1 from findVariant means there is none, and then the pitch with offset and capo is
// used, as for other notes.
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
            const int tremolo = ch->tremolo() ? int(ch->tremolo()->tremoloType()) : 0;
            const DrumInstrumentVariant dv = ds->findVariant(_pitch, articulations, tremolo);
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
    // The line follows the spelling as well as the pitch, so a change of spelling alone can move
    // the note. The line is set without an undo step.
    updateRelLine(absStep(tpc(), epitch()), false);
}

// Finds the staff line for a step from the clef of the staff the chord is drawn on, which a staff
// move can make another staff than the note's own. If that staff lies outside the part or is of
// another staff group, the move is set back to 0 first, since its clef would not apply.
void Note::updateRelLine(int relLine, bool undoable)
{
    const Staff* own = staff();
    if (!own) {
        return;
    }
    Chord* ch = chord();
    const Fraction tick = ch ? ch->tick() : this->tick();
    const int idx = ch ? ch->vStaffIdx() : staffIdx();
    const Staff* target = score()->staff(idx);
    if (ch && ch->staffMove()) {
        const Part* part = own->part();
        // A staff has four tracks: a part on tracks 8 to 15, with endTrack 16, holds the staves 2
        // and 3. A null target counts as outside, so the test below does not touch it.
        const bool outside = !target || (part && (idx < part->startTrack() / 4 || idx >= part->endTrack() / 4));
        if (outside || target->staffTypeForElement(this)->group() != own->staffTypeForElement(this)->group()) {
            ch->undoChangeProperty(Pid::STAFF_MOVE, 0);
            // The chord now stands on the note's own staff: take its clef and staff type.
            target = own;
        }
    }
    const StaffType* st = target->staffTypeForElement(this);
    const int l = relStep(relLine, target->clef(tick));

    // A line that was never set is written directly, as there is no earlier value to go back to.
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
    setPos(ipos().x(), _string * 1.5 * spatium());
}

// ---------------------------------------------------------------------------
// playback
// ---------------------------------------------------------------------------

int Note::customizeVelocity(int velocity) const
{
    // An offset is a percentage of the given velocity: 80 with an offset of 25 gives 100.
    // Otherwise the stored number is the velocity itself.
    if (_veloType == ValueType::OFFSET_VAL) {
        velocity = velocity + velocity * _veloOffset / 100;
    } else {
        velocity = _veloOffset;
    }
    // 0 is kept out because a MIDI note-on with velocity 0 ends the note.
    return qBound(1, velocity, 127);
}

void Note::setOnTimeOffset(int v)
{
    if (_playEvents.empty()) {
        _playEvents.push_back(NoteEvent());
    }
    _playEvents.front().setOntime(v);
    if (Chord* ch = chord()) {
        ch->setPlayEventType(PlayEventType::User);
    }
}

// v is the time at which the note ends, while the event stores a length: with an on time of 100, v
// = 900 gives a length of 800. The on time therefore has to be set first.
void Note::setOffTimeOffset(int v)
{
    if (_playEvents.empty()) {
        _playEvents.push_back(NoteEvent());
    }
    NoteEvent& e = _playEvents.front();
    e.setLen(v - e.ontime());
    if (Chord* ch = chord()) {
        ch->setPlayEventType(PlayEventType::User);
    }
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
    if (score()) {
        score()->changeAccidental(this, type);
    }
}

// Compares the note's alteration with the running state of the measure and shows a sign when they
// differ, then enters the alteration for the notes after it; notes must therefore be handled in
// their order in the measure. A first F sharp in C major finds 0, shows a sharp and leaves 1 in
// the state; a second on the same step finds 1 and shows nothing. The sign is added, replaced and
// removed through the score, so undo covers it.
void Note::updateAccidental(AccidentalState* as)
{
    const int relLine = absStep(tpc(), epitch());

    if (_accidental && int(_accidental->accidentalType()) > int(AccidentalType::FLAT3)) {
        // Microtonal and other special signs are the user's: keep them, only record their value.
        as->setAccidentalVal(relLine, Accidental::subtype2value(_accidental->accidentalType()), false);
        updateRelLine(relLine, true);
        return;
    }

    const AccidentalVal accVal = AccidentalVal(tpc2alterByKey(tpc(), Key::C));
    const int eRelLine = absStep(tpc(), epitch() + ottaveCapoFret());
    bool error = false;
    const AccidentalVal stateVal = as->accidentalVal(eRelLine, error);
    if (error) {
        // a step beyond the measure's accidentals (pitch 0 spelled B sharp)
        // still has its place on the staff
        updateRelLine(relLine, true);
        return;
    }
    AccidentalType acc = Accidental::value2subtype(accVal);
    // A plain value gives no sign, but if one has to be shown it is a natural, which cancels an
    // earlier sharp or flat.
    if (acc == AccidentalType::NONE) {
        acc = AccidentalType::NATURAL;
    }

    bool show = false;
    // tieContext tells that the alteration on this step came only through a tie. An F sharp tied
    // over the bar line shows no sign, so the next F sharp needs its own although the state
    // already says sharp.
    if (stateVal != accVal || as->tieContext(eRelLine)) {
        // A note tied from one with the same concert spelling repeats it without a sign; a tie
        // from another spelling does not count.
        const Note* start = _tieBack ? _tieBack->startNote() : nullptr;
        show = !(start && start->tpc1() == tpc1());
        // the alteration comes from the tie when the note shows no sign of
        // its own after this pass; what it showed before does not count, so
        // a layout gives the same signs however often it runs
        const bool userSign = _accidental && _accidental->role() == AccidentalRole::USER;
        as->setAccidentalVal(eRelLine, accVal, _tieBack && !show && !userSign);
    }

    if (show) {
        if (!_accidental) {
            Accidental* a = new Accidental(score());
            a->setParent(this);
            a->setAccidentalType(acc);
            score()->undoAddElement(a);
        } else if (_accidental->accidentalType() != acc) {
            // The sign in place is not altered: a changed clone takes its place, so that undo has
            // the old one to put back.
            Accidental* a = _accidental->clone();
            a->setParent(this);
            a->setAccidentalType(acc);
            score()->undoChangeElement(_accidental, a);
        }
    } else if (_accidental) {
        // A sign set by the user stays even when it is not needed, but its type follows the
        // alteration; an automatic one goes.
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
    return Cv::noteHead(direction, group, type);
}

SymId Note::noteHead(int direction, NoteHead::Group group, NoteHead::Type type, int tpc, Key key,
                     NoteHead::Scheme scheme)
{
    return Cv::noteHead(direction, group, type, tpc, key, scheme);
}

// The user's choice wins over the duration. The first chord of a cross-measure value takes the
// head of the whole value, not of its own part.
NoteHead::Type Note::headTypeInForce() const
{
    if (_headType != NoteHead::Type::HEAD_AUTO) {
        return _headType;
    }
    const Chord* ch = chord();
    if (!ch) {
        return NoteHead::Type::HEAD_QUARTER;
    }
    const TDuration& d = ch->crossMeasure() == CrossMeasure::FIRST ? ch->crossMeasureDurationType()
                                                                    : ch->durationType();
    return d.headType();
}

// Chooses the symbol in three steps: the group, with custom heads looked up in the drum set; the
// scheme, from the note, then the staff type, then normal; and the normal head when the group has
// no symbol for this type. layout keeps the result for draw.
SymId Note::noteHead() const
{
    const Chord* ch = chord();
    const NoteHead::Type ht = headTypeInForce();
    const int up = ch ? int(ch->up()) : 1;
    const Staff* st = staff();

    NoteHead::Group group = _headGroup;
    if (group == NoteHead::Group::HEAD_CUSTOM) {
        // Without staff and chord no drum set can be found, so the symbol of the last layout is
        // kept.
        if (!st || !ch) {
            return _cachedNoteheadSym;
        }
        if (st->staffTypeForElement(ch)->group() == StaffGroup::PERCUSSION) {
            const Instrument* i = st->part() ? st->part()->instrument(ch->tick()) : nullptr;
            const Drumset* ds = i ? i->drumset() : nullptr;
            if (ds) {
                return ds->noteHeads(_pitch, int(ht));
            }
            return noteHead(up, NoteHead::Group::HEAD_NORMAL, ht);
        }
        // Custom heads come from a drum set; elsewhere the note has a normal head.
        group = NoteHead::Group::HEAD_NORMAL;
    }

    NoteHead::Scheme scheme = _headScheme;
    Key key = Key::C;
    // a note's tick is its chord's, found once through the parents
    const Fraction tick = st && ch && ch->staff() ? ch->tick() : Fraction(-1, 1);
    // Outside a chord on a staff there is no key or staff type to ask: the key stays C and an
    // automatic scheme becomes the normal one.
    if (tick < Fraction(0, 1)) {
        if (scheme == NoteHead::Scheme::HEAD_AUTO) {
            scheme = NoteHead::Scheme::HEAD_NORMAL;
        }
    } else {
        key = st->keySigEvent(tick).key();
        if (scheme == NoteHead::Scheme::HEAD_AUTO) {
            scheme = NoteHead::Scheme(st->staffType(tick)->noteHeadScheme());
            if (scheme == NoteHead::Scheme::HEAD_AUTO) {
                scheme = NoteHead::Scheme::HEAD_NORMAL;
            }
        }
    }

    const SymId s = noteHead(up, group, ht, tpc(), key, scheme);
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
    // A value outside the enum is logged and becomes automatic, so later code can rely on a known
    // scheme.
    if (!(int(val) >= -1 && int(val) < int(NoteHead::Scheme::HEAD_SCHEMES))) {
        qCritical("%s", "int(val) >= -1 && int(val) < int(NoteHead::Scheme::HEAD_SCHEMES)");
        val = NoteHead::Scheme::HEAD_AUTO;
    }
    _headScheme = val;
}

// Tells whether the head carries a note name, with the scheme found as in noteHead: the note's own
// first, then the staff type's. layout uses it to pick the empty head drawn below the letters.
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

double Note::bboxXShift() const
{
    return symBbox(noteHead()).left();
}

double Note::bboxRightPos() const
{
    // The box may start off the origin: with left 0.1 and width 1.2 the right edge is 1.3, not
    // 1.2.
    const QRectF b = symBbox(noteHead());
    return b.left() + b.width();
}

double Note::headBodyWidth() const
{
    // Takes the overhang to the left of the origin off at both sides: a width of 1.4 with a left
    // edge at -0.1 gives 1.2.
    return headWidth() + 2 * bboxXShift();
}

double Note::noteheadCenterX() const
{
    const QRectF b = symBbox(noteHead());
    return b.left() + b.width() * 0.5;
}

// Measures the fret text set by layout, so it is right only after layout has built _fretString.
// Without a tab staff type, or with no fret or string (below 0), the width of the head is given.
double Note::tabHeadWidth(const StaffType* tab) const
{
    if (!tab || _fret < 0 || _string < 0) {
        return headWidth();
    }
    QFont f(tab->fretFontFamily());
    f.setPointSizeF(tab->fretFontSize());
    const QFontMetricsF fm = Canzo::fontMetrics(f);
    return fm.horizontalAdvance(_fretString) * magS();
}

double Note::tabHeadHeight(const StaffType* tab) const
{
    if (!tab || _fret < 0 || _string < 0) {
        return headHeight();
    }
    return tab->fretBoxH() * magS();
}

// ---------------------------------------------------------------------------
// layout and drawing
// ---------------------------------------------------------------------------

double Note::mag() const
{
    const Chord* ch = chord();
    double m = ch ? ch->mag() : Element::mag();
    // Both reductions multiply: a small note in a chord of size 0.7 with a style factor of 0.7
    // comes to 0.49.
    if (_small) {
        m *= score()->styleD(Sid::smallNoteMag);
    }
    return m;
}

// layout and draw both ask this, so the parentheses and the hiding of a tied fret agree.
bool Note::tieBackHidesFret(const StaffType* tab) const
{
    return _tieBack && !tab->showBackTied();
}

// Prepares what draw paints. On a tablature staff this is the fret text and its box; elsewhere it
// is the head symbol, cached with the empty shape behind note names. After a change of fret or
// head, draw shows the old state until layout has run.
void Note::layout()
{
    const Staff* st = staff();
    const Chord* ch = chord();
    if (st && st->isTabStaff(chordTick())) {
        const StaffType* tab = st->staffTypeForElement(this);
        bool paren = false;
        // A fret that is hidden because of a tie may still be drawn, and then stands in
        // parentheses: when the tie comes from another measure or when something is attached to
        // the note.
        if (tieBackHidesFret(tab)) {
            const Note* start = _tieBack->startNote();
            const Chord* sc = start ? start->chord() : nullptr;
            const bool otherMeasure = sc && ch && sc->measure() != ch->measure();
            paren = otherMeasure || !_el.empty();
        }
        _fretString = _fixed ? QStringLiteral("/") : tab->fretString(_fret, _string, _ghost);
        if (paren) {
            _fretString = QStringLiteral("(%1)").arg(_fretString);
        }
        // Measured after the parentheses are added, since they belong to the text.
        const double w = tabHeadWidth(tab);
        const double mags = magS();
        setbbox(QRectF(0.0, (25.0 * tab->fretFontUserY() + tab->fretBoxY()) * mags, w, tab->fretBoxH() * mags));
        return;
    }

    _cachedNoteheadSym = noteHead();
    // Heads with names in them get an empty shape beneath, chosen by the head type in force; noSym
    // tells draw that there is none.
    if (isNoteName()) {
        switch (headTypeInForce()) {
        case NoteHead::Type::HEAD_WHOLE:
            _cachedSymNull = SymId::noteEmptyWhole;
            break;
        case NoteHead::Type::HEAD_HALF:
            _cachedSymNull = SymId::noteEmptyHalf;
            break;
        default:
            _cachedSymNull = SymId::noteEmptyBlack;
            break;
        }
    } else {
        _cachedSymNull = SymId::noSym;
    }
    setbbox(symBbox(_cachedNoteheadSym));
}

// Second pass, for dots and attached elements: it uses the chord's dot position and the head
// width, so both must be known before.
void Note::layout2()
{
    Chord* ch = chord();
    const Staff* st = staff();
    const bool tabStaff = st && st->isTabStaff(chordTick());
    const StaffType* tab = tabStaff ? st->staffTypeForElement(this) : nullptr;

    const int dots = ch ? ch->dots() : 0;
    if (dots) {
        double d = styleP(Sid::dotNoteDistance) * mag();
        double dd = styleP(Sid::dotDotDistance) * mag();
        // dotPosX counts from the chord's parent, the dots from the note: 3.0 with the chord at
        // 0.5 and the note at 0.2 gives 2.3.
        const double x0 = ch->dotPosX() - x() - ch->x();
        // setDotY comes first, as it can add or remove dots that the loop below then places.
        if (tab && tab->stemThrough()) {
            setDotY(Direction::AUTO);
            dd = 0.75 * spatium();
            d = dd * 0.5;
        }
        for (size_t i = 0; i < _dots.size(); ++i) {
            NoteDot* dot = _dots[i];
            dot->setPos(x0 + d + double(i) * dd, dot->ipos().y());
        }
    }

    // Elements on a layer that is switched off keep their old place and box.
    const unsigned layerMask = score()->currentLayerMask();
    for (Element* e : _el) {
        if (!(unsigned(e->tag()) & layerMask)) {
            continue;
        }
        switch (e->type()) {
        case ElementType::SYMBOL: {
            e->setMag(mag());
            e->layout();
            const SymId id = static_cast<Symbol*>(e)->sym();
            // The pair from addParentheses: the right one goes to the end of the head or fret
            // text, the left one its own width before the note.
            if (id == SymId::noteheadParenthesisRight) {
                e->move(QPointF(tab ? tabHeadWidth(tab) : headWidth(), 0.0));
            } else if (id == SymId::noteheadParenthesisLeft) {
                e->move(QPointF(-symWidth(SymId::noteheadParenthesisLeft), 0.0));
            }
            break;
        }
        case ElementType::FINGERING: {
            Fingering* f = static_cast<Fingering*>(e);
            if (f->isStyled(Pid::PLACEMENT)) {
                f->setPlacement(f->calculatePlacement());
            }
            if (f->layoutType() == ElementType::NOTE) {
                f->layout();
            } else {
                // the system layout places it against the skyline later
                f->layoutAtHead();
            }
            break;
        }
        default:
            e->setMag(mag());
            e->layout();
            break;
        }
    }
}

// Matches the number of dots to the chord's and sets their height. y is counted in line distances
// from the note. On a line the dot goes half a distance up or down; in a space it stays level
// unless the wanted side and the voice agree, when it moves a whole distance. Odd tracks are the
// second and fourth voices of a staff, for which down is the natural side.
void Note::setDotY(Direction pos)
{
    const Staff* st = staff();
    const Fraction t = chordTick();
    const bool oddVoice = track() & 1;
    // the dot of a head on a line moves half a space off it
    const auto onLineY = [pos, oddVoice]() {
        if (pos == Direction::UP) {
            return -0.5;
        }
        if (pos == Direction::DOWN) {
            return 0.5;
        }
        return oddVoice ? 0.5 : -0.5;
    };

    double y = 0.0;
    if (st && st->isTabStaff(t)) {
        const StaffType* tab = st->staffTypeForElement(this);
        if (!tab->stemThrough()) {
            return;
        }
        if (tab->onLines()) {
            y = onLineY();
        } else {
            // Frets stand above their line here, so the level is -0.5, and a shift by one distance
            // gives -1.5 or 0.5.
            y = -0.5;
            if (pos == Direction::UP && !oddVoice) {
                y = -1.5;
            } else if (pos == Direction::DOWN && oddVoice) {
                y = 0.5;
            }
        }
    } else if ((line() & 1) == 0) {
        y = onLineY();
    } else if (pos == Direction::UP && !oddVoice) {
        y = -1.0;
    } else if (pos == Direction::DOWN && oddVoice) {
        y = 1.0;
    }

    const Chord* ch = chord();
    const int dots = ch ? ch->dots() : 0;
    for (int n = int(_dots.size()); n < dots; ++n) {
        NoteDot* dot = new NoteDot(score());
        dot->setParent(this);
        dot->setTrack(track());
        dot->setVisible(visible());
        score()->undoAddElement(dot);
    }
    // The loop ends because the removal takes the last dot out of _dots by way of remove.
    while (int(_dots.size()) > dots) {
        score()->undoRemoveElement(_dots.back());
    }

    const double lineDistance = st ? st->lineDistance(t) : 1.0;
    for (NoteDot* dot : _dots) {
        dot->layout();
        // With y = -0.5 and a line distance of 1.5 the dot goes 0.75 spatium up; x is left to
        // layout2.
        dot->setPos(dot->ipos().x(), y * spatium() * lineDistance);
    }
}

bool Note::dotIsUp() const
{
    if (_dots.empty()) {
        return true;
    }
    if (_userDotPosition == Direction::UP) {
        return true;
    }
    if (_userDotPosition == Direction::DOWN) {
        return false;
    }
    // The small margin makes a level dot count as up.
    return _dots.front()->y() < spatium() * 0.1;
}

// Collects the boxes in the note's own coordinates, hence the shift by each child's position. An
// accidental or attached element that is invisible or not placed automatically takes no room.
Shape Note::shape() const
{
    Shape s(bbox());
    const QRectF dotBox = symBbox(SymId::augmentationDot);
    for (const NoteDot* dot : _dots) {
        s.add(dotBox.translated(dot->pos()));
    }
    // the accidental of a fixed note (a slash) is not laid out: it takes no room
    if (_accidental && _accidental->visible() && _accidental->autoplace() && !fixed()) {
        s.add(_accidental->bbox().translated(_accidental->pos()));
    }
    for (const Element* e : _el) {
        // a mark the system layout is about to place has no box yet
        if (!e->visible() || !e->autoplace() || e->bbox().isNull()) {
            continue;
        }
        if (e->type() == ElementType::FINGERING
            && static_cast<const Fingering*>(e)->layoutType() != ElementType::NOTE) {
            continue;
        }
        s.add(e->bbox().translated(e->pos()));
    }
    return s;
}

void Note::draw(QPainter* painter) const
{
    if (_hidden) {
        return;
    }
    const Chord* ch = chord();
    const Staff* st = staff();
    QColor c = curColor();
    painter->setPen(c);

    if (st && st->isTabStaff(chordTick())) {
        const StaffType* tab = st->staffTypeForElement(this);
        // A fret hidden by its tie is left out when the tie starts in the same system. In another
        // system it is drawn, with the parentheses from layout, so the reader sees what is held.
        if (tieBackHidesFret(tab) && _el.empty()) {
            const Note* start = _tieBack->startNote();
            const Chord* sc = start ? start->chord() : nullptr;
            const Measure* m = ch ? ch->measure() : nullptr;
            const Measure* sm = sc ? sc->measure() : nullptr;
            if (m && sm && m->system() == sm->system()) {
                return;
            }
        }
        const double mags = magS();
        // Lines that do not run through the frets are covered by a filled box as high as one line
        // distance; a fret conflict needs the box as well for its red mark.
        if (!tab->linesThrough() || _fretConflict) {
            const double margin = spatium() * 0.1;
            const double lineDist = 25.0 * tab->lineDistance().val();
            const QRectF r(bbox().x() - margin, (tab->onLines() ? -0.5 : -1.0) * lineDist * mags,
                           bbox().width() + 2 * margin, lineDist * mags);
            // No view draws its background behind the mark: the page is white.
            painter->fillRect(r, Qt::white);
            if (_fretConflict && !score()->printing() && score()->showUnprintable()) {
                painter->save();
                painter->setPen(Qt::red);
                painter->setBrush(QBrush(QColor(Qt::red)));
                painter->drawRect(r);
                painter->restore();
            }
        }
        QFont f(tab->fretFontFamily());
        f.setPointSizeF(tab->fretFontSize() * mags * Canzo::pixelRatio);
        painter->setFont(f);
        painter->setPen(c);
        painter->drawText(QPointF(bbox().x(), 25.0 * tab->fretFontUserY() + tab->fretYOffset()), _fretString);
        return;
    }

    if (ch && ch->crossMeasure() == CrossMeasure::SECOND) {
        return;
    }
    if (ch && ch->segment() && st && !score()->printing() && Canzo::warnPitchRange
        && !st->isDrumStaff(ch->tick())) {
        const Instrument* in = st->part() ? st->part()->instrument(ch->tick()) : nullptr;
        if (in) {
            const int p = ppitch();
            // The limits that give red are tested first, so red wins when both pairs are passed.
            if (p < in->minPitchP() || p > in->maxPitchP()) {
                c = selected() ? Qt::darkRed : Qt::red;
            } else if (p < in->minPitchA() || p > in->maxPitchA()) {
                c = selected() ? QColor(0x56, 0x56, 0x00) : Qt::darkYellow;
            }
            painter->setPen(c);
        }
    }
    if (_cachedSymNull != SymId::noSym) {
        // The white shape hides the staff lines behind the letters; the pen must go back to c
        // before the head itself is drawn.
        painter->setPen(Qt::white);
        drawSymbol(_cachedSymNull, painter);
        painter->setPen(c);
    }
    drawSymbol(_cachedNoteheadSym, painter, QPointF(), 1.0);
}

void Note::localSpatiumChanged(double oldValue, double newValue)
{
    Element::localSpatiumChanged(oldValue, newValue);
    for (NoteDot* dot : _dots) {
        dot->localSpatiumChanged(oldValue, newValue);
    }
    for (Element* e : _el) {
        e->localSpatiumChanged(oldValue, newValue);
    }
    // Spanners are passed on from the note they end at, so one between two notes is rescaled once.
    for (Spanner* sp : _spannerBack) {
        for (SpannerSegment* ss : sp->spannerSegments()) {
            ss->localSpatiumChanged(oldValue, newValue);
        }
    }
}

// ---------------------------------------------------------------------------
// children
// ---------------------------------------------------------------------------

void Note::add(Element* e)
{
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
        // The pointer is overwritten, so an earlier accidental has to be removed first.
        _accidental = static_cast<Accidental*>(e);
        break;
    case ElementType::TIE: {
        // The tie belongs to this note; the end note only points back to it. Both ends are set
        // here, provided the tie already knows its end note.
        Tie* tie = static_cast<Tie*>(e);
        tie->setStartNote(this);
        tie->setTick(tick());
        tie->setTrack(track());
        _tieFor = tie;
        if (Note* end = tie->endNote()) {
            end->setTieBack(tie);
            // a tied note hides its accidental: its measure is measured again
            end->triggerLayout();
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

// Takes e out without deleting it: from here on it belongs to the caller, which for undo keeps it
// to put it back.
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
        // Both ends are cleared, or the end note would keep pointing at a tie that no longer
        // counts.
        Tie* tie = static_cast<Tie*>(e);
        _tieFor = nullptr;
        if (Note* end = tie->endNote()) {
            end->setTieBack(nullptr);
            end->triggerLayout();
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

// Counts the notes of the same pitch that come before this one in the chord: in 60, 64, 60 the
// third note gives 1.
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
    // The end is set before add, because add links the back pointer only for a tie that has an end
    // note.
    if (_tieBack) {
        _tieBack->setEndNote(this);
        if (Note* start = _tieBack->startNote()) {
            start->add(_tieBack);
        }
    }
    if (_tieFor && _tieFor->endNote()) {
        _tieFor->endNote()->setTieBack(_tieFor);
        _tieFor->endNote()->triggerLayout();
    }
}

// Detaches the note from the notes it is tied to. The forward tie is kept here and only the end
// note forgets it, so connectTiedNotes can join them again.
void Note::disconnectTiedNotes()
{
    if (_tieBack && _tieBack->startNote()) {
        _tieBack->startNote()->remove(_tieBack);
    }
    if (_tieFor && _tieFor->endNote()) {
        _tieFor->endNote()->setTieBack(nullptr);
        _tieFor->endNote()->triggerLayout();
    }
}

// The walks remember where they have been, so that a circular chain ends.
Note* Note::firstTiedNote() const
{
    // A note without a back tie is its own first note, so the result is never null.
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

// In order from the first note of the chain, whichever note is asked, and never empty. Dragging
// changes pitch or fret on all of them, since a tie joins notes of equal pitch.
std::vector<Note*> Note::tiedNotes() const
{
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

// From the start of the first tied chord to the end of the last: three tied quarters from 0 give
// 1/2 + 1/4 - 0 = 3/4. Zero when either note has no chord.
Fraction Note::playTicksFraction() const
{
    const Chord* first = firstTiedNote()->chord();
    const Chord* last = lastTiedNote()->chord();
    if (!first || !last) {
        return Fraction(0, 1);
    }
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
    // The end element must be set before, or the end note does not learn of the spanner.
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
        end->removeSpannerBack(sp);
        if (sp->type() == ElementType::GLISSANDO && end->chord()) {
            // Another glissando may still end on this chord, so the flag is worked out anew, and
            // only after the spanner has left the end note's list.
            end->chord()->updateEndsGlissando();
        }
    }
    removeSpannerFor(sp);
}

// Adding the same spanner twice has no effect; one removal is therefore enough.
void Note::addSpannerBack(Spanner* sp)
{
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
    // The track goes to the start of the spanners that begin here and to the end (setTrack2) of
    // those that end here; the tie gets it from its start note.
    Element::setTrack(val);
    if (_tieFor) {
        _tieFor->setTrack(val);
    }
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
    Element::undoUnlink();
    // The attached elements were linked one by one with the note, so each is unlinked as well.
    for (Element* e : _el) {
        e->undoUnlink();
    }
}

// The note itself comes first. Attached elements are filtered by layer, and spanners are visited
// from their start note only, so that none comes twice.
void Note::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    func(data, this);
    for (Element* e : _el) {
        if (e->tag() & score()->currentLayerMask()) {
            e->scanElements(data, func, all);
        }
    }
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
    // The first or last element of the score's selection, which tells nextElement and prevElement
    // where the walk stands.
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

// Steps through note, attached elements, tie segment and glissando segment, in that order, and
// from a segment on to the chord. The selected element is the place to go on from. Null means
// there is nothing further here.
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
    return glissandoSegment();
}

// The same order backwards. Null is returned when the note itself is selected, as there is nothing
// before it here.
Element* Note::prevElement()
{
    Element* e = selectedElement(true);
    if (!e) {
        return nullptr;
    }
    if (isAttachedType(e->type())) {
        Element* prev = prevInEl(e);
        return prev ? prev : this;
    }
    switch (e->type()) {
    case ElementType::ACCIDENTAL:
        return this;
    case ElementType::GLISSANDO_SEGMENT:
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

// Goes to the note before this one in the chord's list and leaves the chord at its first note;
// prevSegmentElement goes the other way. Grace notes take the general route.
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
// dragging
// ---------------------------------------------------------------------------

namespace {

// Null when no drag was started on n or the data is of another kind, so the callers test it.
NoteEditData* noteEditData(EditData& ed, const Note* n)
{
    ElementEditData* d = ed.getData(n);
    return d && d->type() == EditDataType::NoteEditData ? static_cast<NoteEditData*>(d) : nullptr;
}

}  // namespace

// Keeps the starting line, string and pitch data. The drag is measured against the start, not
// against the last step, and endDrag needs the old values for undo. ned->e comes before
// pushProperty, which reads the values from it.
void Note::startDrag(EditData& ed)
{
    NoteEditData* ned = new NoteEditData();
    ned->e = this;
    ned->startLine = _line;
    ned->startString = _string;
    for (Pid id : { Pid::PITCH, Pid::TPC1, Pid::TPC2, Pid::FRET, Pid::STRING }) {
        ned->pushProperty(id);
    }
    ed.addData(ned);
}

QRectF Note::drag(EditData& ed)
{
    NoteEditData* ned = noteEditData(ed, this);
    if (!ned) {
        qCritical("ASSERT FAILED: %s", "noteEditData");
        return QRectF();
    }
    ned->eventDelta = ed.evtDelta;
    // The kind of drag is decided once, at the first move, and then kept: under 15 degrees from
    // the horizontal it changes spacing, otherwise pitch. A move of 10 by 2 is about 11 degrees,
    // spacing; 10 by 3 is about 17, pitch.
    if (ned->gestureKind == NoteEditData::Gesture::UNDECIDED) {
        QVector2D step(float(std::abs(ned->eventDelta.x())), float(std::abs(ned->eventDelta.y())));
        // A zero move stays a zero vector, whose angle comes out as 90 degrees, so pitch.
        step.normalize();
        const float angle = qRadiansToDegrees(std::acos(step.x()));
        ned->gestureKind = angle < 15.0f ? NoteEditData::Gesture::SPACING : NoteEditData::Gesture::PITCH;
    }
    if (ned->gestureKind == NoteEditData::Gesture::SPACING) {
        horizontalDrag(ed);
    } else {
        verticalDrag(ed);
    }
    return QRectF();
}

// Changes fret and string on tablature and pitch elsewhere, for the whole tied chain, directly and
// without undo; endDrag records the change. Drum notes are not dragged this way.
void Note::verticalDrag(EditData& ed)
{
    Chord* ch = chord();
    Staff* st = staff();
    NoteEditData* ned = noteEditData(ed, this);
    if (!ch || !st || !ned) {
        return;
    }
    const Fraction t = ch->tick();
    const Instrument* in = st->part() ? st->part()->instrument(t) : nullptr;
    if (!in || in->useDrumset()) {
        return;
    }
    const double sp = spatium();
    const StaffType* stt = st->staffType(t);

    if (stt->isTabStaff()) {
        const int n = int(std::lrint(ed.moveDelta.y() / (sp * stt->lineDistance().val())));
        // Downwards on screen is a higher string number unless the tablature is upside down.
        const int string = ned->startString + (stt->upsideDown() ? -n : n);
        const int fret = in->stringData()->fret(_pitch, string, st, t);
        // A negative fret says the pitch cannot be played on that string; the note then stays as
        // it was.
        if (fret >= 0 && (fret != _fret || string != _string)) {
            for (Note* nn : tiedNotes()) {
                nn->setFret(fret);
                nn->setString(string);
                if (Chord* c = nn->chord()) {
                    c->cmdUpdateNotes(nullptr);
                }
                nn->triggerLayout();
            }
        }
        return;
    }

    // A step of the staff is half a spatium: 1.4 spatium is 2.8 steps, rounded to 3.
    const int n = int(std::lrint(ed.moveDelta.y() / (sp * 0.5)));
    const Key key = st->keySigEvent(t).key();
    const Staff* drawn = score()->staff(ch->vStaffIdx());
    const ClefType clef = (drawn ? drawn : st)->clef(t);
    int pitch = line2pitch(ned->startLine + n, clef, key);
    if (!concertPitch()) {
        // The line gives the written pitch; the stored one is the sounding pitch. With a
        // transposition of -2, a written 62 becomes 60.
        pitch += in->transpose().chromatic;
    }
    // the transposition may carry the pitch out of range: limit it last
    pitch = qBound(0, pitch, 127);
    const int tpc1 = pitch2tpc(pitch, key, Prefer::NEAREST);
    const int tpc2 = pitch2tpc(pitch - transposition(), key, Prefer::NEAREST);
    for (Note* nn : tiedNotes()) {
        nn->setPitch(pitch, tpc1, tpc2);
        nn->triggerLayout();
    }
}

// Limits a drag to the left so that the segment keeps its smallest distance from the one before,
// or from the start of the measure. With prevX 100, minDist 15, the segment at 130 and the pointer
// at 110, the delta becomes 115 - 130 = -15.
void Note::normalizeLeftDragDelta(Segment* seg, EditData& ed, NoteEditData* ned)
{
    Segment* prev = seg->prev();
    double minDist = 0.0;
    double prevX = 0.0;
    if (prev) {
        minDist = prev->minHorizontalCollidingDistance(seg);
        prevX = prev->pageX();
    } else {
        minDist = score()->styleP(Sid::barNoteDistance);
        const Measure* m = seg->measure();
        prevX = m ? m->pageX() : 0.0;
    }
    if (ed.pos.x() < prevX + minDist) {
        ned->eventDelta.setX(minDist + prevX - seg->pageX());
    }
}

void Note::horizontalDrag(EditData& ed)
{
    Chord* ch = chord();
    Segment* seg = ch ? ch->segment() : nullptr;
    NoteEditData* ned = noteEditData(ed, this);
    if (!seg || !ned) {
        return;
    }
    if (ed.moveDelta.x() < 0) {
        normalizeLeftDragDelta(seg, ed, ned);
    }
    // Leading space is in spatium units and the delta is added to what is there. Below zero
    // nothing is changed, so the last allowed space stays.
    const double space = seg->extraLeadingSpace() + ned->eventDelta.x() / spatium();
    if (space < 0) {
        return;
    }
    seg->undoChangeProperty(Pid::LEADING_SPACE, QVariant::fromValue(Spatium(space)));
    triggerLayout();
}

// The drag wrote its values directly; here the values saved by startDrag are recorded for each
// tied note as the old ones, which makes the whole drag undoable.
void Note::endDrag(EditData& ed)
{
    NoteEditData* ned = noteEditData(ed, this);
    if (!ned) {
        qCritical("ASSERT FAILED: %s", "ned");
        return;
    }
    for (Note* nn : tiedNotes()) {
        for (const PropertyData& pd : ned->propertyData) {
            setPropertyFlags(pd.id, pd.f);
            score()->undoPropertyChanged(nn, pd.id, pd.data);
        }
    }
}

// With Shift the segment gets more or less leading space. A note alone in its chord moves the
// chord, and its own offset is folded in: chord 1, note 2 and a move of 0.5 give chord 3.5 and
// note 0. In a larger chord the note moves by itself.
void Note::editDrag(EditData& ed)
{
    Chord* ch = chord();
    Segment* seg = ch ? ch->segment() : nullptr;
    if (!ch) {
        return;
    }
    if (ed.modifiers & Qt::ShiftModifier) {
        if (seg) {
            const double space = ed.delta.x() / spatium() + seg->extraLeadingSpace();
            seg->undoChangeProperty(Pid::LEADING_SPACE, QVariant::fromValue(Spatium(space)));
        }
    } else if (ch->notes().size() == 1) {
        ch->undoChangeProperty(Pid::OFFSET, ch->offset() + offset() + ed.evtDelta);
        setOffset(QPointF());
    } else {
        setOffset(offset() + ed.evtDelta);
    }
    triggerLayout();
}

// ---------------------------------------------------------------------------
// dropping
// ---------------------------------------------------------------------------

bool Note::acceptDrop(EditData& ed) const
{
    const Element* e = ed.dropElement;
    if (!e) {
        return false;
    }
    switch (e->type()) {
    case ElementType::TEXT:
    case ElementType::ARTICULATION:
    case ElementType::FERMATA:
    case ElementType::CHORD_LINE:
    case ElementType::REHEARSAL_MARK:
    case ElementType::ARPEGGIO:
    case ElementType::ACCIDENTAL:
    case ElementType::BREATH:
    case ElementType::NOTE_HEAD:
    case ElementType::NOTE:
    case ElementType::DYNAMIC:
    case ElementType::INSTRUMENT_CHANGE:
    case ElementType::HARMONY:
    case ElementType::STAFF_STATE:
    case ElementType::TREMOLO:
    case ElementType::IMAGE:
    case ElementType::CHORD:
    case ElementType::SYMBOL:
    case ElementType::CLEF:
    case ElementType::BAR_LINE:
    case ElementType::KEY_SIG:
    case ElementType::TIME_SIG:
    case ElementType::LYRICS:
    case ElementType::FIGURED_BASS:
    case ElementType::TEMPO:
    case ElementType::STAFF_TEXT:
    case ElementType::SYSTEM_TEXT:
    case ElementType::FRET_DIAGRAM:
    case ElementType::BEND:
    case ElementType::TREMOLO_BAR:
    case ElementType::HAIRPIN:
    case ElementType::SLUR:
    case ElementType::STICKING:
        return true;
    case ElementType::FINGERING: {
        const Staff* st = staff();
        return !(st && st->isTabStaff(tick()) && !st->staffTypeForElement(this)->showTabFingering());
    }
    case ElementType::GLISSANDO:
        return !firstGlissando();
    case ElementType::ICON: {
        const int kind = static_cast<const Icon*>(e)->iconType();
        return (kind >= 0 && kind <= 13) || kind == 22 || kind == 23;
    }
    case ElementType::BAGPIPE_EMBELLISHMENT:
        return noteType() == NoteType::NORMAL;
    default:
        return false;
    }
}

// Takes over the dropped element: each branch adds it to the score, deletes it or passes it to the
// chord's drop, so the caller must not delete it afterwards.
Element* Note::drop(EditData& ed)
{
    Element* e = ed.dropElement;
    Chord* ch = chord();
    if (!e || !ch) {
        delete e;
        return nullptr;
    }
    const Staff* st = staff();

    switch (e->type()) {
    case ElementType::ACCIDENTAL:
        score()->changeAccidental(this, static_cast<Accidental*>(e)->accidentalType());
        delete e;
        return nullptr;

    case ElementType::NOTE: {
        Note* n = static_cast<Note*>(e);
        // The written spelling of the dropped note is worked out from its concert spelling for the
        // instrument at this place.
        Interval v = instrumentInterval(ch->tick());
        v.flip();
        n->setTpc2(Cv::transposeTpc(n->tpc1(), v, true));
        n->setParent(ch);
        score()->undoRemoveElement(this);
        score()->undoAddElement(n);
        return nullptr;
    }

    case ElementType::LYRICS:
        e->setParent(ch);
        e->setTrack(track());
        score()->undoAddElement(e);
        return e;

    case ElementType::BEND:
        e->setParent(this);
        e->setTrack(track());
        score()->undoAddElement(e);
        return e;

    case ElementType::FINGERING:
        if (st && st->isTabStaff(tick()) && !st->staffTypeForElement(this)->showTabFingering()) {
            delete e;
            return nullptr;
        }
        e->setParent(this);
        score()->undoAddElement(e);
        return e;

    case ElementType::SYMBOL:
    case ElementType::IMAGE:
        e->setParent(this);
        score()->undoAddElement(e);
        return e;

    case ElementType::NOTE_HEAD: {
        NoteHead::Group group = static_cast<NoteHead*>(e)->headGroup();
        if (group == NoteHead::Group::HEAD_INVALID) {
            group = NoteHead::Group::HEAD_NORMAL;
        }
        delete e;
        if (group != _headGroup) {
            const QList<ScoreElement*> copies = links() ? linkList() : QList<ScoreElement*>({ this });
            for (ScoreElement* se : copies) {
                Note* n = static_cast<Note*>(se);
                n->undoChangeProperty(Pid::HEAD_GROUP, QVariant::fromValue(group));
                const Staff* ns = n->staff();
                if (ns && ns->isTabStaff(ch->tick()) && group == NoteHead::Group::HEAD_CROSS) {
                    n->undoChangeProperty(Pid::GHOST, true);
                }
            }
        }
        return nullptr;
    }

    case ElementType::GLISSANDO: {
        if (firstGlissando()) {
            delete e;
            return nullptr;
        }
        Note* final = Glissando::guessFinalNote(ch);
        if (!final) {
            delete e;
            return nullptr;
        }
        Glissando* g = static_cast<Glissando*>(e);
        // Both ends are set before the glissando is added, since addSpanner reads the end element
        // to link the end note.
        g->setAnchor(Spanner::Anchor::NOTE);
        g->setStartElement(this);
        g->setEndElement(final);
        g->setTick(ch->tick());
        g->setTick2(final->chord()->tick());
        g->setTrack(track());
        g->setTrack2(final->track());
        if (st && st->isTabStaff(final->chord()->tick())) {
            g->setProperty(Pid::GLISS_TYPE, 0);
            g->setProperty(Pid::GLISS_SHOW_TEXT, false);
        }
        g->setParent(this);
        score()->undoAddElement(g);
        return nullptr;
    }

    case ElementType::BAGPIPE_EMBELLISHMENT: {
        // grace notes before the chord, the first played last added
        const std::vector<int> notes = static_cast<BagpipeEmbellishment*>(e)->getNoteList();
        for (auto i = notes.rbegin(); i != notes.rend(); ++i) {
            score()->setGraceNote(ch, BagpipeEmbellishment::BagpipeNoteInfoList[*i].pitch, NoteType::GRACE32,
                                  Canzo::division / 8);
        }
        delete e;
        return nullptr;
    }

    case ElementType::CHORD: {
        Chord* c = static_cast<Chord*>(e);
        // Only the top note's pitch and head are used. With Shift they are added to this chord;
        // otherwise a note of the input duration replaces what stands here, and the input position
        // moves on.
        Note* top = c->upNote();
        score()->deselectAll();
        if (top) {
            NoteVal nval;
            nval.pitch = top->pitch();
            nval.headGroup = top->headGroup();
            const TDuration d = score()->inputState().duration();
            if (ed.modifiers & Qt::ShiftModifier) {
                score()->addNote(ch, nval);
            } else if (d.isValid() && d.ticks() > Fraction(0, 1)) {
                Segment* seg = score()->setNoteRest(ch->segment(), track(), nval, d.fraction(),
                                                    c->stemDirection());
                Element* cr = seg ? seg->element(track()) : nullptr;
                if (cr && cr->isChordRest()) {
                    score()->nextInputPos(static_cast<ChordRest*>(cr), false);
                }
            }
        }
        delete e;
        return nullptr;
    }

    case ElementType::SLUR:
        if (ed.view) {
            ed.view->addSlur(ch, nullptr, static_cast<Slur*>(e));
        }
        delete e;
        return nullptr;

    case ElementType::ICON: {
        const int kind = static_cast<Icon*>(e)->iconType();
        // Indexed by icon kind 0 to 7, so the order must not change. A len of 2 gives half a
        // quarter, an eighth.
        static const struct {
            NoteType type;
            int len;  // in divisions of a quarter
        } graces[] = {
            { NoteType::ACCIACCATURA, 2 }, { NoteType::APPOGGIATURA, 2 }, { NoteType::GRACE4, 1 },
            { NoteType::GRACE16, 4 }, { NoteType::GRACE32, 8 }, { NoteType::GRACE8_AFTER, 2 },
            { NoteType::GRACE16_AFTER, 4 }, { NoteType::GRACE32_AFTER, 8 },
        };
        if (kind >= 0 && kind <= 7) {
            score()->setGraceNote(ch, _pitch, graces[kind].type, Canzo::division / graces[kind].len);
        } else if (kind >= 8 && kind <= 13) {
            // The chord takes over the element, so this returns before the delete below.
            return ch->drop(ed);
        } else if (kind == 22) {
            addParentheses();
        }
        delete e;
        return nullptr;
    }

    default:
        return ch->drop(ed);
    }
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant Note::getProperty(Pid id) const
{
    // Head settings and dot position are given as their own meta types, velocity type and mirror
    // as int; setProperty has to read them in the same form, and for heads accepts an int as well.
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
    // Called for the properties that change what is heard.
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
        // setString also moves the note to the height of the string.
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
            // Hiding or showing a note can change how many voices are seen in the measure on this
            // staff.
            if (Measure* m = ch->measure()) {
                m->checkMultiVoices(ch->staffIdx());
            }
        }
        break;
    default:
        if (!Element::setProperty(id, v)) {
            return false;
        }
        break;
    }
    triggerLayout();
    // a tie into another system is laid out there against this note
    if (_tieFor) {
        _tieFor->triggerLayout();
    }
    if (_tieBack) {
        _tieBack->triggerLayout();
    }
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
        // Pitch and concert spelling have no default; the empty value says so.
        return QVariant();
    case Pid::TPC2:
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
        // -1 stands for no fret or string, as tabHeadWidth tests.
        return -1;
    case Pid::PLAY:
        return true;
    case Pid::HEAD_SCHEME:
        return QVariant::fromValue(NoteHead::Scheme::HEAD_AUTO);
    default:
        return Element::propertyDefault(id);
    }
}

// editDrag may have put the offset on the note or on its chord, so both are cleared, through undo.
void Note::reset()
{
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
        const int t = id == Pid::TPC1 ? _tpc[0] : _tpc[1];
        return tpc2name(t, NoteSpellingType::STANDARD, NoteCaseType::AUTO, false);
    }
    default:
        return Element::propertyUserValue(id);
    }
}

// Also takes null, and gives null for any element that is not a note.
Note* asNote(Element* e)
{
    return e && e->type() == ElementType::NOTE ? static_cast<Note*>(e) : nullptr;
}

}  // namespace Cv
