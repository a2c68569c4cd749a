#include "measure.h"

#include "masterscore.h"
#include "mstaff.h"
#include "score.h"
#include "staff.h"
#include "stafflines.h"

namespace Cv {

Measure::Measure(Score* s)
    : MeasureBase(s)
{
    setTicks(Fraction(4, 4));
    const int n = s ? s->nstaves() : 0;
    for (int i = 0; i < n; ++i) {
        _mstaves.push_back(newMStaff(i));
    }
    setFlag(ElementFlag::MOVABLE, true);
    setIrregular(false);
}

Measure::Measure(const Measure& m)
    : MeasureBase(m), _segments(m._segments.clone()), _mmRest(m._mmRest), _userStretch(m._userStretch),
      _timesig(m._timesig), _mmRestCount(m._mmRestCount), _playbackCount(m._playbackCount),
      _repeatCount(m._repeatCount), _measureNumberMode(m._measureNumberMode),
      _breakMultiMeasureRest(m._breakMultiMeasureRest)
{
    _ticks = m._ticks;
    for (Segment* s = _segments.first(); s; s = s->next()) {
        s->setParent(this);
    }
    for (const MStaff* ms : m._mstaves) {
        MStaff* n = new MStaff(*ms);
        if (n->lines()) {
            n->lines()->setParent(this);
        }
        _mstaves.push_back(n);
    }
}

Measure::~Measure()
{
    for (Segment* s = first(); s;) {
        Segment* ns = s->next();
        delete s;
        s = ns;
    }
    qDeleteAll(_mstaves);
}

MStaff* Measure::newMStaff(int staffIdx) const
{
    MStaff* ms = new MStaff;
    StaffLines* lines = new StaffLines(score());
    lines->setTrack(staffIdx * VOICES);
    lines->setParent(const_cast<Measure*>(this));
    ms->setLines(lines);
    return ms;
}

void Measure::setScore(Score* s)
{
    MeasureBase::setScore(s);
    for (Segment* seg = first(); seg; seg = seg->next()) {
        seg->setScore(s);
    }
}

// ---------------------------------------------------------------------------
// per staff
// ---------------------------------------------------------------------------

bool Measure::hasVoices(int staffIdx) const
{
    return _mstaves[size_t(staffIdx)]->hasVoices();
}

void Measure::setHasVoices(int staffIdx, bool v)
{
    _mstaves[size_t(staffIdx)]->setHasVoices(v);
}

bool Measure::hasVoices(int staffIdx, const Fraction& stick, const Fraction& len) const
{
    const Fraction etick = stick + len;
    const int strack = staffIdx * VOICES + 1;
    const int etrack = staffIdx * VOICES + VOICES;
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        if (s->tick() >= etick) {
            break;
        }
        for (int track = strack; track < etrack; ++track) {
            const Element* e = s->element(track);
            if (e && e->visible()) {
                return true;
            }
        }
    }
    return false;
}

void Measure::checkMultiVoices(int staffIdx)
{
    setHasVoices(staffIdx, hasVoices(staffIdx, tick(), ticks()));
}

StaffLines* Measure::staffLines(int staffIdx) const { return _mstaves[size_t(staffIdx)]->lines(); }
Element* Measure::vspacerUp(int staffIdx) const { return _mstaves[size_t(staffIdx)]->vspacerUp(); }
Element* Measure::vspacerDown(int staffIdx) const { return _mstaves[size_t(staffIdx)]->vspacerDown(); }
void Measure::setStaffVisible(int staffIdx, bool v) { _mstaves[size_t(staffIdx)]->setVisible(v); }
void Measure::setStaffStemless(int staffIdx, bool v) { _mstaves[size_t(staffIdx)]->setStemless(v); }
bool Measure::stemless(int staffIdx) const { return _mstaves[size_t(staffIdx)]->stemless(); }
Element* Measure::noText(int staffIdx) const { return _mstaves[size_t(staffIdx)]->noText(); }
void Measure::setNoText(int staffIdx, Element* t) { _mstaves[size_t(staffIdx)]->setNoText(t); }
Element* Measure::mmRangeText(int staffIdx) const { return _mstaves[size_t(staffIdx)]->mmRangeText(); }
void Measure::setMMRangeText(int staffIdx, Element* t) { _mstaves[size_t(staffIdx)]->setMMRangeText(t); }

bool Measure::visible(int staffIdx) const
{
    if (staffIdx < 0 || staffIdx >= int(_mstaves.size()) || staffIdx >= score()->nstaves()) {
        return false;
    }
    return _mstaves[size_t(staffIdx)]->visible();
}

bool Measure::isCutawayClef(int staffIdx) const
{
    if (staffIdx < 0 || staffIdx >= int(_mstaves.size()) || !score()->staff(staffIdx)) {
        return false;
    }
    if (_mstaves[size_t(staffIdx)]->visible()) {
        return false;
    }
    Segment* s = nullptr;
    for (Segment* ls = last(); ls; ls = ls->prev()) {
        if (ls->segmentType() == SegmentType::EndBarLine) {
            s = ls->prev();
            break;
        }
    }
    if (!s) {
        return false;
    }
    for (int track = staffIdx * VOICES; track < (staffIdx + 1) * VOICES; ++track) {
        Element* e = s->element(track);
        if (e && e->type() == ElementType::CLEF) {
            // a clef at the end of the bar: its courtesy is drawn on the staff lines
            return true;
        }
    }
    return false;
}

void Measure::createStaves(int staffIdx)
{
    for (int n = int(_mstaves.size()); n <= staffIdx; ++n) {
        _mstaves.push_back(newMStaff(n));
    }
}

void Measure::insertStaff(Staff*, int idx)
{
    for (Segment* s = first(); s; s = s->next()) {
        s->insertStaff(idx);
    }
    insertMStaff(newMStaff(idx), idx);
}

void Measure::insertMStaff(MStaff* staff, int idx)
{
    _mstaves.insert(_mstaves.begin() + idx, staff);
    for (size_t i = 0; i < _mstaves.size(); ++i) {
        _mstaves[i]->setTrack(int(i) * VOICES);
    }
}

void Measure::removeMStaff(MStaff*, int idx)
{
    _mstaves.erase(_mstaves.begin() + idx);
    for (size_t i = 0; i < _mstaves.size(); ++i) {
        _mstaves[i]->setTrack(int(i) * VOICES);
    }
}

void Measure::insertStaves(int sStaff, int eStaff)
{
    for (Element* e : el()) {
        if (e->track() != -1 && e->staffIdx() >= sStaff && !e->systemFlag()) {
            e->setTrack(e->track() + VOICES * (eStaff - sStaff));
        }
    }
    for (Segment* s = first(); s; s = s->next()) {
        for (int staff = sStaff; staff < eStaff; ++staff) {
            s->insertStaff(staff);
        }
    }
}

void Measure::removeStaves(int sStaff, int eStaff)
{
    for (Segment* s = first(); s; s = s->next()) {
        for (int staff = eStaff - 1; staff >= sStaff; --staff) {
            s->removeStaff(staff);
        }
    }
    for (Element* e : el()) {
        if (e->track() != -1 && e->staffIdx() >= eStaff) {
            e->setTrack(e->track() - VOICES * (eStaff - sStaff));
        }
    }
}

// ---------------------------------------------------------------------------
// segments
// ---------------------------------------------------------------------------

Segment* Measure::findSegmentR(SegmentType st, const Fraction& rt) const
{
    Segment* s = nullptr;
    if (rt > ticks() * Fraction(1, 2)) {
        // search from the end, then back to the first segment at rt
        for (s = last(); s && s->rtick() > rt; s = s->prev()) {
        }
        if (!s || s->rtick() != rt) {
            return nullptr;
        }
        while (s->prev() && s->prev()->rtick() == rt) {
            s = s->prev();
        }
    } else {
        for (s = first(); s && s->rtick() < rt; s = s->next()) {
        }
    }
    for (; s && s->rtick() == rt; s = s->next()) {
        if (s->isType(st)) {
            return s;
        }
    }
    return nullptr;
}

Segment* Measure::getSegmentR(SegmentType st, const Fraction& rt)
{
    Segment* s = findSegmentR(st, rt);
    if (!s) {
        s = new Segment(this, st, rt);
        add(s);
    }
    return s;
}

Segment* Measure::undoGetSegmentR(SegmentType st, const Fraction& rt)
{
    Segment* s = findSegmentR(st, rt);
    if (!s) {
        s = new Segment(this, st, rt);
        score()->undoAddElement(s);
    }
    return s;
}

Segment* Measure::findFirstR(SegmentType st, const Fraction& rt) const
{
    for (Segment* s = first(); s && s->rtick() <= rt; s = s->next()) {
        if (s->segmentType() == st) {
            return s;
        }
    }
    return nullptr;
}

Segment* Measure::tick2segment(const Fraction& t, SegmentType st)
{
    const Fraction rt = t - tick();
    for (Segment* s = first(); s; s = s->next()) {
        if (s->rtick() == rt) {
            if (s->isType(st)) {
                return s;
            }
        } else if (s->rtick() > rt) {
            break;
        }
    }
    return nullptr;
}

Element* Measure::findChord(const Fraction& t, int track)
{
    const Fraction rt = t - tick();
    for (Segment* s = last(); s; s = s->prev()) {
        if (s->rtick() < rt) {
            return nullptr;
        }
        if (s->rtick() == rt) {
            Element* e = s->element(track);
            if (e && e->type() == ElementType::CHORD) {
                return e;
            }
        }
    }
    return nullptr;
}

Element* Measure::findChordRest(const Fraction& t, int track)
{
    const Fraction rt = t - tick();
    for (Segment* s = first(); s; s = s->next()) {
        if (s->rtick() > rt) {
            return nullptr;
        }
        if (s->rtick() == rt) {
            Element* e = s->element(track);
            if (e && (e->type() == ElementType::CHORD || e->type() == ElementType::REST
                      || e->type() == ElementType::REPEAT_MEASURE)) {
                return e;
            }
        }
    }
    return nullptr;
}

void Measure::add(Element* e)
{
    e->setParent(this);
    switch (e->type()) {
    case ElementType::SEGMENT: {
        Segment* seg = static_cast<Segment*>(e);
        const Fraction t = seg->rtick();
        const SegmentType st = seg->segmentType();
        Segment* s = first();
        while (s && s->rtick() < t) {
            s = s->next();
        }
        if (s && s->rtick() == t) {
            if (st != SegmentType::ChordRest) {
                for (Segment* ss = s; ss && ss->rtick() == t; ss = ss->next()) {
                    if (ss->segmentType() == st) {
                        // one segment of a kind at a tick
                        return;
                    }
                }
            }
            while (s && s->rtick() == t && int(s->segmentType()) <= int(st)) {
                s = s->next();
            }
        }
        _segments.insert(seg, s);
        if (seg->header()) {
            setHeader(true);
        }
        if (seg->trailer()) {
            setTrailer(true);
        }
        break;
    }
    case ElementType::JUMP:
        setRepeatJump(true);
        MeasureBase::add(e);
        break;
    default:
        MeasureBase::add(e);
        break;
    }
}

void Measure::remove(Element* e)
{
    switch (e->type()) {
    case ElementType::SEGMENT:
        _segments.remove(static_cast<Segment*>(e));
        break;
    case ElementType::CHORD:
    case ElementType::REST:
    case ElementType::CLEF:
    case ElementType::TIME_SIG:
        for (Segment* s = first(); s; s = s->next()) {
            for (int track = 0; track < score()->nstaves() * VOICES; ++track) {
                if (s->element(track) == e) {
                    s->setElement(track, nullptr);
                    return;
                }
            }
        }
        break;
    case ElementType::MEASURE:
        _mmRest = nullptr;
        break;
    case ElementType::JUMP:
        setRepeatJump(false);
        MeasureBase::remove(e);
        break;
    default:
        MeasureBase::remove(e);
        break;
    }
}

// ---------------------------------------------------------------------------
// multi-measure rests
// ---------------------------------------------------------------------------

Measure* Measure::mmRestFirst() const
{
    if (prev()) {
        return static_cast<Measure*>(prev()->next());
    }
    return score()->firstMeasure();
}

Measure* Measure::mmRestLast() const
{
    if (next()) {
        return static_cast<Measure*>(next()->prev());
    }
    return score()->lastMeasure();
}

Measure* Measure::mmRest1() const
{
    if (_mmRest) {
        return _mmRest;
    }
    if (_mmRestCount != -1) {
        return const_cast<Measure*>(this);
    }
    for (Measure* m = prevMeasure(); m; m = m->prevMeasure()) {
        if (m->_mmRest) {
            return m->_mmRest;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// element interface
// ---------------------------------------------------------------------------

void Measure::triggerLayout() const
{
    if (prev() || next()) {
        score()->masterScore()->setLayout(tick(), endTick(), 0, score()->nstaves() - 1, const_cast<Measure*>(this));
    }
}

void Measure::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    MeasureBase::scanElements(data, func, all);
    const int nstaves = std::min(score()->nstaves(), int(_mstaves.size()));
    for (int staffIdx = 0; staffIdx < nstaves; ++staffIdx) {
        MStaff* ms = _mstaves[size_t(staffIdx)];
        for (Element* e : { ms->vspacerUp(), ms->vspacerDown(), ms->noText(), ms->mmRangeText() }) {
            if (e) {
                func(data, e);
            }
        }
        if (ms->lines() && (ms->visible() || isCutawayClef(staffIdx))) {
            func(data, ms->lines());
        }
    }
    for (Segment* s = first(); s; s = s->next()) {
        if (s->enabled()) {
            s->scanElements(data, func, all);
        }
    }
}

QVariant Measure::getProperty(Pid id) const
{
    switch (id) {
    case Pid::TIMESIG_NOMINAL: return QVariant::fromValue(_timesig);
    case Pid::TIMESIG_ACTUAL: return QVariant::fromValue(ticks());
    case Pid::MEASURE_NUMBER_MODE: return int(_measureNumberMode);
    case Pid::BREAK_MULTI_MEASURE_REST: return _breakMultiMeasureRest;
    case Pid::END_REPEAT: return _repeatCount;
    case Pid::STRETCH: return _userStretch;
    default: return MeasureBase::getProperty(id);
    }
}

bool Measure::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::TIMESIG_NOMINAL: _timesig = v.value<Fraction>(); break;
    case Pid::TIMESIG_ACTUAL: setTicks(v.value<Fraction>()); break;
    case Pid::MEASURE_NUMBER_MODE: setMeasureNumberMode(v.toInt()); break;
    case Pid::BREAK_MULTI_MEASURE_REST: _breakMultiMeasureRest = v.toBool(); break;
    case Pid::END_REPEAT: _repeatCount = v.toInt(); break;
    case Pid::STRETCH: _userStretch = v.toDouble(); break;
    default: return MeasureBase::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Measure::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::TIMESIG_NOMINAL:
    case Pid::TIMESIG_ACTUAL:
        return QVariant();
    case Pid::MEASURE_NUMBER_MODE: return 0;
    case Pid::BREAK_MULTI_MEASURE_REST: return false;
    case Pid::END_REPEAT: return 2;
    case Pid::STRETCH: return 1.0;
    case Pid::NO_OFFSET: return 0;
    case Pid::IRREGULAR: return false;
    default: return MeasureBase::propertyDefault(id);
    }
}

}  // namespace Cv
