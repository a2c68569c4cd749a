#include "plugin/api/cursor.h"

#include <QQmlEngine>

#include "plugin/api/chord.h"
#include "plugin/api/element.h"
#include "plugin/api/fractionwrapper.h"
#include "plugin/api/measure.h"
#include "plugin/api/note.h"
#include "plugin/api/score.h"
#include "plugin/api/segment.h"
#include "plugin/api/wrap.h"

#include "libcanzo/notes/chord.h"
#include "libcanzo/signatures/clef.h"
#include "libcanzo/notes/durationtype.h"
#include "libcanzo/edit/inputstate.h"
#include "libcanzo/signatures/keysigevent.h"
#include "libcanzo/model/measure.h"
#include "libcanzo/notes/note.h"
#include "libcanzo/model/score.h"
#include "libcanzo/model/segment.h"
#include "libcanzo/edit/selection.h"
#include "libcanzo/model/staff.h"
#include "libcanzo/style/stafftype.h"
#include "libcanzo/signatures/timesig.h"
#include "libcanzo/notes/tuplet.h"

namespace Cv {
namespace PluginAPI {

namespace {
QString cursorFractionText(const Fraction& f)
{
    return QString("%1/%2").arg(f.numerator()).arg(f.denominator());
}
}  // namespace

Cursor::Cursor(Cv::Score* s)
{
    setScore(s);
}

Cursor::~Cursor() = default;

void Cursor::setScore(Cv::Score* s)
{
    if (s == _score) {
        return;
    }
    _score = s;
    if (_inputStateMode == INPUT_STATE_INDEPENDENT) {
        _is.reset(s ? new InputState() : nullptr);
    }
}

void Cursor::setScore(Score* s)
{
    setScore(s ? s->score() : nullptr);
}

Score* Cursor::score() const
{
    return wrap<Score>(_score, Ownership::SCORE_OWNED);
}

InputState* Cursor::inputState() const
{
    if (_is) {
        return _is.get();
    }
    return _score ? &_score->inputState() : nullptr;
}

void Cursor::setSegment(Cv::Segment* seg)
{
    if (InputState* is = inputState()) {
        is->setSegment(seg);
    }
}

Cv::Segment* Cursor::currentSegment() const
{
    InputState* is = inputState();
    return is ? is->segment() : nullptr;
}

void Cursor::setInputStateMode(InputStateMode val)
{
    if (val == INPUT_STATE_SYNC_WITH_SCORE) {
        _is.reset();
    } else {
        _is.reset(_score ? new InputState() : nullptr);
    }
    _inputStateMode = val;
}

//---------------------------------------------------------
//   track
//---------------------------------------------------------

int Cursor::track() const
{
    InputState* is = inputState();
    return is ? is->track() : 0;
}

void Cursor::setTrack(int v)
{
    InputState* is = inputState();
    if (!is) {
        return;
    }
    const int tracks = _score->nstaves() * 4;
    const int t = qMax(0, qMin(v, tracks - 1));
    is->setPrevTrack(is->track());
    is->setTrack(t);
}

void Cursor::setStaffIdx(int v)
{
    setTrack(v * 4 + voice());
}

void Cursor::setVoice(int v)
{
    setTrack(staffIdx() * 4 + v);
}

//---------------------------------------------------------
//   read-only position values
//---------------------------------------------------------

int Cursor::tick() const
{
    Cv::Segment* seg = currentSegment();
    return seg ? seg->tick().ticks() : 0;
}

double Cursor::time() const
{
    return _score ? _score->utick2utime(tick()) * 1000 : 0.0;
}

qreal Cursor::tempo() const
{
    return _score ? _score->tempo(Fraction::fromTicks(tick())) : 0.0;
}

int Cursor::qmlKeySignature() const
{
    Cv::Staff* st = _score ? _score->staff(staffIdx()) : nullptr;
    return st ? int(st->keySigEvent(Fraction::fromTicks(tick())).key()) : 0;
}

Element* Cursor::element() const
{
    Cv::Segment* seg = currentSegment();
    Cv::Element* e = seg ? seg->element(track()) : nullptr;
    return wrap(e, Ownership::SCORE_OWNED);
}

Segment* Cursor::segment() const
{
    return wrap<Segment>(currentSegment(), Ownership::SCORE_OWNED);
}

Measure* Cursor::measure() const
{
    Cv::Segment* seg = currentSegment();
    return wrap<Measure>(seg ? seg->measure() : nullptr, Ownership::SCORE_OWNED);
}

int Cursor::stringNumber() const
{
    InputState* is = inputState();
    Cv::Staff* st = _score ? _score->staff(staffIdx()) : nullptr;
    if (!is || !st) {
        return 0;
    }
    return qMax(0, st->staffType(is->tick())->visualStringToPhys(is->string()));
}

void Cursor::setStringNumber(int v)
{
    InputState* is = inputState();
    Cv::Staff* st = _score ? _score->staff(staffIdx()) : nullptr;
    if (!is || !st) {
        return;
    }
    is->setString(qMax(0, st->staffType(is->tick())->visualStringToPhys(v)));
}

//---------------------------------------------------------
//   walking
//---------------------------------------------------------

void Cursor::nextInTrack()
{
    Cv::Segment* seg = currentSegment();
    const int t = track();
    while (seg && !seg->element(t)) {
        seg = seg->next1(SegmentType(_filter));
    }
    setSegment(seg);
}

void Cursor::prevInTrack()
{
    Cv::Segment* seg = currentSegment();
    const int t = track();
    seg = seg ? seg->prev1(SegmentType(_filter)) : nullptr;
    while (seg && !seg->element(t)) {
        seg = seg->prev1(SegmentType(_filter));
    }
    setSegment(seg);
}

void Cursor::rewind(int mode)
{
    InputState* is = inputState();
    if (!is) {
        return;
    }
    const Cv::Selection& sel = _score->selection();
    switch (mode) {
    case SCORE_START: {
        Cv::Measure* m = _score->firstMeasure();
        setSegment(m ? m->first(SegmentType(_filter)) : nullptr);
        nextInTrack();
        break;
    }
    case SELECTION_START:
        if (sel.isRange()) {
            setSegment(sel.startSegment());
            is->setTrack(sel.staffStart() * 4);
            nextInTrack();
        }
        break;
    case SELECTION_END:
        if (sel.isRange()) {
            setSegment(sel.endSegment());
            is->setTrack(sel.staffEnd() * 4 - 1);
        }
        break;
    default:
        break;
    }
}

void Cursor::rewindToTick(int tick)
{
    if (!inputState()) {
        return;
    }
    Cv::Segment* seg = _score->tick2leftSegment(Fraction::fromTicks(tick + 1), false);
    if (seg && !(int(seg->segmentType()) & _filter)) {
        seg = _score->tick2segment(seg->tick(), true, SegmentType(_filter));
    }
    setSegment(seg);
    nextInTrack();
}

bool Cursor::next()
{
    Cv::Segment* seg = currentSegment();
    if (!seg) {
        return false;
    }
    setSegment(seg->next1(SegmentType(_filter)));
    nextInTrack();
    return currentSegment() != nullptr;
}

bool Cursor::nextMeasure()
{
    Cv::Segment* seg = currentSegment();
    if (!seg) {
        return false;
    }
    Cv::Measure* m = seg->measure()->nextMeasure();
    setSegment(m ? m->first(SegmentType(_filter)) : nullptr);
    nextInTrack();
    return currentSegment() != nullptr;
}

bool Cursor::prev()
{
    if (!currentSegment()) {
        return false;
    }
    prevInTrack();
    return currentSegment() != nullptr;
}

//---------------------------------------------------------
//   entering music
//---------------------------------------------------------

void Cursor::setDuration(int z, int n)
{
    InputState* is = inputState();
    if (!is) {
        return;
    }
    const Fraction f(z, n);
    TDuration d(TDuration::DurationType::V_QUARTER);
    if (f.denominator() != 0 && f.numerator() > 0 && TDuration::isValid(f)) {
        d = TDuration(f);
    }
    is->setDuration(d);
}

void Cursor::ensureDuration()
{
    InputState* is = inputState();
    if (!is->duration().isValid()) {
        is->setDuration(TDuration(TDuration::DurationType::V_QUARTER));
    }
}

void Cursor::addNote(int pitch, bool addToChord)
{
    if (pitch < 0 || pitch > 127) {
        qWarning("Cursor::addNote: invalid pitch: %d", pitch);
        return;
    }
    if (!currentSegment()) {
        qWarning("Cursor::addNote: cursor location is undefined, use rewind() to define its location");
        return;
    }
    ensureDuration();
    NoteVal nval(pitch);
    _score->addPitch(nval, addToChord, _is.get());
}

void Cursor::addRest()
{
    if (!currentSegment()) {
        qWarning("Cursor::addRest: cursor location is undefined, use rewind() to define its location");
        return;
    }
    ensureDuration();
    _score->enterRest(inputState()->duration(), _is.get());
}

void Cursor::addTuplet(FractionWrapper* ratio, FractionWrapper* duration)
{
    Cv::Segment* seg = currentSegment();
    if (!seg) {
        qWarning("Cursor::addTuplet: cursor location is undefined, use rewind() to define its location");
        return;
    }
    const Fraction r = ratio ? ratio->fraction() : Fraction(0, 0);
    const Fraction d = duration ? duration->fraction() : Fraction(0, 0);
    if (d.numerator() < 1 || d.denominator() == 0 || r.numerator() < 1 || r.denominator() == 0) {
        qWarning("Cursor::addTuplet: invalid parameter values: %s, %s", qPrintable(cursorFractionText(r)),
                 qPrintable(cursorFractionText(d)));
        return;
    }
    Cv::Measure* m = seg->measure();
    const Fraction tick = seg->tick();
    if (tick + d > m->tick() + m->ticks()) {
        qWarning("Cursor::addTuplet: cannot add cross-measure tuplet (measure %d, rel.tick %s, duration %s)",
                 m->no() + 1, qPrintable(cursorFractionText(seg->rtick().reduced())), qPrintable(cursorFractionText(d)));
        return;
    }
    const Fraction base = Fraction(d.numerator(), d.denominator() * r.denominator()).reduced();
    if (!TDuration::isValid(base)) {
        qWarning("Cursor::addTuplet: cannot create tuplet for ratio %s and duration %s", qPrintable(cursorFractionText(r)),
                 qPrintable(cursorFractionText(d)));
        return;
    }
    InputState* is = inputState();
    _score->expandVoice(seg, is->track());
    Cv::ChordRest* cr = is->cr();
    if (!cr) {
        return;
    }
    _score->changeCRlen(cr, d, true);
    // the change may have put a new chord or rest in its place
    is->setSegment(m->tick2segment(tick, SegmentType::ChordRest));
    cr = is->cr();
    if (!cr) {
        return;
    }
    const TDuration baseLen(base);
    Cv::Tuplet* tuplet = new Cv::Tuplet(_score);
    tuplet->setParent(m);
    tuplet->setTrack(is->track());
    tuplet->setTick(tick);
    tuplet->setRatio(r);
    tuplet->setTicks(d);
    tuplet->setBaseLen(baseLen);
    _score->cmdCreateTuplet(cr, tuplet);
    is->setSegment(m->tick2segment(tick, SegmentType::ChordRest));
    is->setDuration(baseLen);
}

void Cursor::add(Element* wrapped)
{
    Cv::Segment* seg = currentSegment();
    if (!wrapped || !wrapped->element() || !seg) {
        return;
    }
    if (wrapped->ownership() == Ownership::SCORE_OWNED) {
        qWarning("Cursor::add: Cannot add this element. The element is already part of the score.");
        return;
    }
    wrapped->setOwnership(Ownership::SCORE_OWNED);
    Cv::Element* e = wrapped->element();
    e->setScore(_score);
    e->setTrack(track());
    e->setParent(seg);
    if (!placeElement(e)) {
        // nothing holds it: it goes now, with its wrapper, which QML then sees as gone
        wrapped->setOwnership(Ownership::PLUGIN_OWNED);
        delete wrapped;
    }
}

bool Cursor::placeElement(Cv::Element* e)
{
    Cv::Segment* seg = currentSegment();
    Cv::Measure* m = seg->measure();
    Cv::Element* atCursor = seg->element(track());
    switch (e->type()) {
    case ElementType::REST:
    case ElementType::CHORD:
    case ElementType::REPEAT_MEASURE:
        _score->undoAddCR(static_cast<Cv::ChordRest*>(e), m, seg->tick());
        return true;
    case ElementType::KEY_SIG: {
        Cv::Segment* ks = m->undoGetSegmentR(SegmentType::KeySig, seg->tick() - m->tick());
        e->setParent(ks);
        _score->undoAddElement(e);
        return true;
    }
    case ElementType::TIME_SIG: {
        const Fraction start = m->tick();
        _score->cmdAddTimeSig(m, staffIdx(), static_cast<TimeSig*>(e), false);
        Cv::Measure* nm = _score->tick2measure(start);
        setSegment(nm ? nm->first(SegmentType(_filter)) : nullptr);
        nextInTrack();
        return true;
    }
    case ElementType::SYMBOL:
    case ElementType::FINGERING:
    case ElementType::BEND:
    case ElementType::NOTE_HEAD:
        if (atCursor && atCursor->type() == ElementType::CHORD && Note::isChildAllowed(e->type())) {
            Note::addInternal(static_cast<Cv::Chord*>(atCursor)->notes().front(), e);
            return true;
        }
        return false;
    case ElementType::ARPEGGIO:
    case ElementType::NOTE:
    case ElementType::ARTICULATION:
    case ElementType::CHORD_LINE:
    case ElementType::TREMOLO:
        if (atCursor && atCursor->type() == ElementType::CHORD) {
            Chord::addInternal(static_cast<Cv::Chord*>(atCursor), e);
            return true;
        }
        return false;
    case ElementType::LYRICS:
        if (atCursor && atCursor->isChordRest()) {
            e->setParent(atCursor);
            _score->undoAddElement(e);
            return true;
        }
        return false;
    case ElementType::MEASURE_NUMBER:
    case ElementType::MMREST_RANGE:
    case ElementType::MARKER:
    case ElementType::JUMP:
    case ElementType::STAFF_TYPE_CHANGE:
    case ElementType::LAYOUT_BREAK:
    case ElementType::SPACER:
    case ElementType::HBOX:
        e->setParent(m);
        _score->undoAddElement(e);
        return true;
    case ElementType::CLEF:
    case ElementType::AMBITUS:
        return placeClefOrAmbitus(e);
    default:
        _score->undoAddElement(e);
        return true;
    }
}

bool Cursor::placeClefOrAmbitus(Cv::Element* e)
{
    const Fraction start(0, 1);
    for (Cv::Measure* m = currentSegment()->measure(); m; m = m->prevMeasure()) {
        Cv::Segment* found = m->findSegmentR(SegmentType::HeaderClef, start);
        if (!found) {
            found = m->findSegmentR(SegmentType::Clef, start);
        }
        if (!found) {
            continue;
        }
        const SegmentType st = e->type() == ElementType::AMBITUS ? SegmentType::Ambitus : found->segmentType();
        Cv::Segment* seg = m->undoGetSegmentR(st, start);
        if (!seg) {
            return false;
        }
        if (e->type() == ElementType::CLEF) {
            Clef* clef = static_cast<Clef*>(e);
            if (clef->clefType() == ClefType::INVALID) {
                clef->setClefType(ClefType::G);
            }
        }
        e->setParent(seg);
        e->setTrack(track());
        _score->undoAddElement(e);
        return true;
    }
    return false;
}

}  // namespace PluginAPI
}  // namespace Cv
