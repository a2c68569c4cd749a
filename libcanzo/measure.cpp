#include "measure.h"

#include <set>

#include "barline.h"
#include "breath.h"
#include "canzo.h"
#include "chord.h"
#include "clef.h"
#include "connectorinforeader.h"
#include "fermata.h"
#include "keysig.h"
#include "location.h"
#include "masterscore.h"
#include "mstaff.h"
#include "score.h"
#include "spacer.h"
#include "spanner.h"
#include "staff.h"
#include "stafflines.h"
#include "timesig.h"
#include "timesigmap.h"
#include "tremolo.h"
#include "tuplet.h"
#include "xmlreader.h"
#include "xmlwriter.h"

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
Spacer* Measure::vspacerUp(int staffIdx) const { return static_cast<Spacer*>(_mstaves[size_t(staffIdx)]->vspacerUp()); }
Spacer* Measure::vspacerDown(int staffIdx) const
{
    return static_cast<Spacer*>(_mstaves[size_t(staffIdx)]->vspacerDown());
}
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

void Measure::sortStaves(QList<int>& dst)
{
    std::vector<MStaff*> ms;
    ms.reserve(size_t(dst.size()));
    for (int idx : dst) {
        ms.push_back(_mstaves[size_t(idx)]);
    }
    _mstaves.swap(ms);
    for (size_t i = 0; i < _mstaves.size(); ++i) {
        if (StaffLines* lines = _mstaves[i]->lines()) {
            lines->setTrack(int(i) * VOICES);
        }
    }
    const std::vector<int> order(dst.begin(), dst.end());
    for (Segment* s = first(); s; s = s->next()) {
        s->sortStaves(order);
    }
    for (Element* e : el()) {
        if (e->track() == -1 || e->systemFlag()) {
            continue;
        }
        e->setTrack(dst.indexOf(e->staffIdx()) * VOICES + e->voice());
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
    case ElementType::MEASURE_NUMBER:
    case ElementType::MMREST_RANGE: {
        const int staffIdx = e->staffIdx();
        if (staffIdx < 0 || staffIdx >= int(_mstaves.size())) {
            break;
        }
        if (e->propertyFlags(Pid::OFFSET) == PropertyFlags::STYLED) {
            e->setOffset(e->propertyDefault(Pid::OFFSET).toPointF());
        }
        if (e->type() == ElementType::MEASURE_NUMBER) {
            setNoText(staffIdx, e);
        } else {
            setMMRangeText(staffIdx, e);
        }
        break;
    }
    case ElementType::SPACER: {
        Spacer* sp = static_cast<Spacer*>(e);
        MStaff* ms = _mstaves[size_t(e->staffIdx())];
        if (sp->spacerType() == Spacer::Type::UP) {
            ms->setVspacerUp(sp);
        } else {
            ms->setVspacerDown(sp);
        }
        sp->setGap(sp->gap());
        break;
    }
    case ElementType::MEASURE:
        _mmRest = static_cast<Measure*>(e);
        break;
    case ElementType::SEGMENT:
        addSegment(static_cast<Segment*>(e));
        break;
    case ElementType::JUMP:
        setRepeatJump(true);
        MeasureBase::add(e);
        break;
    case ElementType::HBOX:
        if (Staff* st = e->staff()) {
            e->setMag(st->mag(tick()));
        }
        MeasureBase::add(e);
        break;
    default:
        MeasureBase::add(e);
        break;
    }
}

// Segments at one tick stand in ascending type value; several chord-rest
// segments may share a tick, the later one after the earlier ones. A
// second segment of another kind at an occupied tick is not inserted.
void Measure::addSegment(Segment* seg)
{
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
}

void Measure::remove(Element* e)
{
    switch (e->type()) {
    case ElementType::MEASURE_NUMBER:
        setNoText(e->staffIdx(), nullptr);
        break;
    case ElementType::MMREST_RANGE:
        setMMRangeText(e->staffIdx(), nullptr);
        break;
    case ElementType::SEGMENT: {
        Segment* s = static_cast<Segment*>(e);
        _segments.remove(s);
        if (s->header()) {
            s->measure()->checkHeader();
        }
        if (s->trailer()) {
            s->measure()->checkTrailer();
        }
        break;
    }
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
    case ElementType::SPACER: {
        MStaff* ms = _mstaves[size_t(e->staffIdx())];
        switch (static_cast<Spacer*>(e)->spacerType()) {
        case Spacer::Type::UP:
            ms->setVspacerUp(nullptr);
            break;
        case Spacer::Type::DOWN:
        case Spacer::Type::FIXED:
            ms->setVspacerDown(nullptr);
            break;
        }
        break;
    }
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

void Measure::change(Element* o, Element* n)
{
    if (o->type() == ElementType::TUPLET) {
        Tuplet* t = static_cast<Tuplet*>(n);
        for (DurationElement* e : t->elements()) {
            e->setTuplet(t);
        }
    } else {
        remove(o);
        add(n);
    }
}

void Measure::checkHeader()
{
    for (Segment* s = first(); s; s = s->next()) {
        if (s->enabled() && s->header()) {
            setHeader(true);
            break;
        }
    }
}

void Measure::checkTrailer()
{
    for (Segment* s = last(); s != first(); s = s->prev()) {
        if (s->enabled() && s->trailer()) {
            setTrailer(true);
            break;
        }
    }
}

// Segment ticks are relative and stay; the trailer segments follow the
// measure length and tuplets keep absolute ticks.
void Measure::moveTicks(const Fraction& diff)
{
    setTick(tick() + diff);
    std::set<Tuplet*> tuplets;
    for (Segment* s = last(); s; s = s->prev()) {
        if (s->isType(SegmentType::EndBarLine | SegmentType::TimeSigAnnounce)) {
            s->setRtick(ticks());
        } else if (s->isChordRestType()) {
            for (Element* e : s->elist()) {
                if (!e) {
                    continue;
                }
                for (Tuplet* t = static_cast<DurationElement*>(e)->tuplet(); t; t = t->tuplet()) {
                    if (tuplets.insert(t).second) {
                        t->setTick(t->tick() + diff);
                    }
                }
            }
        }
    }
}

void Measure::connectTremolo()
{
    const int ntracks = score()->ntracks();
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        for (int track = 0; track < ntracks; ++track) {
            Element* e = s->element(track);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            Chord* c = static_cast<Chord*>(e);
            Tremolo* tremolo = c->tremolo();
            if (!tremolo || !tremolo->twoNotes()) {
                continue;
            }
            c->setDurationType(tremolo->durationType());
            if (!tremolo->chord1()) {
                tremolo->setChord1(c);
            } else if (tremolo->chord1() != c || tremolo->chord2()) {
                continue;
            }
            for (Segment* ls = s->next(SegmentType::ChordRest); ls; ls = ls->next(SegmentType::ChordRest)) {
                Element* element = ls->element(track);
                if (element && element->type() == ElementType::CHORD) {
                    Chord* nc = static_cast<Chord*>(element);
                    tremolo->setChords(c, nc);
                    nc->setTremolo(tremolo);
                    break;
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// file I/O
// ---------------------------------------------------------------------------

// One staff's copy of the measure; the measure-wide tags only where the
// caller asks for system elements.
void Measure::write(XmlWriter& xml, int staff, bool writeSystemElements, bool forceTimeSig) const
{
    if (Canzo::debugMode) {
        xml.comment(QString("Measure %1").arg(no() + 1));
    }
    if (ticks() != _timesig) {
        xml.stag(this, QString("len=\"%1/%2\"").arg(ticks().numerator()).arg(ticks().denominator()));
    } else {
        xml.stag(this);
    }
    xml.setCurrentTick(tick());
    xml.setCurrentTrack(staff * VOICES);

    if (_mmRestCount > 0) {
        xml.tag("multiMeasureRest", _mmRestCount);
    }
    if (writeSystemElements) {
        if (repeatStart()) {
            xml.tagE("startRepeat");
        }
        if (repeatEnd()) {
            xml.tag("endRepeat", _repeatCount);
        }
        writeProperty(xml, Pid::IRREGULAR);
        writeProperty(xml, Pid::BREAK_MULTI_MEASURE_REST);
        writeProperty(xml, Pid::STRETCH);
        writeProperty(xml, Pid::NO_OFFSET);
        writeProperty(xml, Pid::MEASURE_NUMBER_MODE);
    }
    const MStaff* ms = _mstaves[size_t(staff)];
    if (ms->noText() && !ms->noText()->generated()) {
        ms->noText()->write(xml);
    }
    if (ms->mmRangeText() && !ms->mmRangeText()->generated()) {
        ms->mmRangeText()->write(xml);
    }
    const double sp = spatium();
    if (const Spacer* up = vspacerUp(staff)) {
        xml.tag("vspacerUp", up->gap() / sp);
    }
    if (const Spacer* down = vspacerDown(staff)) {
        xml.tag(down->spacerType() == Spacer::Type::FIXED ? "vspacerFixed" : "vspacerDown", down->gap() / sp);
    }
    if (!ms->visible()) {
        xml.tag("visible", ms->visible());
    }
    if (ms->stemless()) {
        xml.tag("slashStyle", ms->stemless());
        xml.tag("stemless", ms->stemless());
    }
    for (const Element* e : el()) {
        if (!e->generated() && (e->staffIdx() == staff || (e->systemFlag() && writeSystemElements))) {
            e->write(xml);
        }
    }
    if (first()) {
        score()->writeSegments(xml, staff * VOICES, staff * VOICES + VOICES, first(), last()->next1(),
                               writeSystemElements, forceTimeSig);
    }
    xml.etag();
}

void Measure::read(XmlReader& e, int staffIdx)
{
    const double sp = spatium();
    e.setCurrentMeasure(this);
    int nextTrack = staffIdx * VOICES;
    e.setTrack(nextTrack);
    createStaves(staffIdx);

    const bool irregular = e.hasAttribute("len");
    if (irregular) {
        const QStringList sl = e.attribute("len").split('/');
        if (sl.size() == 2) {
            _ticks = Fraction(sl[0].toInt(), sl[1].toInt());
        }
        if (_ticks.numerator() < 1 || _ticks.denominator() < 1) {
            e.raiseError(QObject::tr("CVCX error at line %1: invalid measure length: %2")
                         .arg(e.lineNumber()).arg(QString("%1/%2").arg(_ticks.numerator()).arg(_ticks.denominator())));
            return;
        }
        score()->sigmap()->add(tick().ticks(), SigEvent(_ticks, _timesig));
        score()->sigmap()->add(endTick().ticks(), SigEvent(_timesig));
    }

    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "voice") {
            e.setTrack(nextTrack++);
            e.setTick(tick());
            readVoice(e, staffIdx, irregular);
        } else if (tag == "Marker" || tag == "Jump" || tag == "SystemDivider") {
            Element* elem = Element::name2Element(tag, score());
            if (!elem) {
                e.unknown();
                continue;
            }
            elem->setTrack(e.track());
            elem->read(e);
            add(elem);
        } else if (tag == "stretch") {
            // a stretch of 0 would divide the spacing by zero
            const double val = std::max(e.readDouble(), 0.0);
            if (val == 0.0) {
                e.raiseError(QObject::tr("CVCX error at line %1: invalid measure stretch: %2")
                             .arg(e.lineNumber()).arg(val));
                return;
            }
            _userStretch = val;
        } else if (tag == "noOffset") {
            setNoOffset(e.readInt());
        } else if (tag == "measureNumberMode") {
            setMeasureNumberMode(e.readInt());
        } else if (tag == "irregular") {
            setIrregular(e.readBool());
        } else if (tag == "breakMultiMeasureRest") {
            _breakMultiMeasureRest = e.readBool();
        } else if (tag == "startRepeat") {
            setRepeatStart(true);
            e.skipCurrentElement();
        } else if (tag == "endRepeat") {
            _repeatCount = e.readInt();
            setRepeatEnd(true);
        } else if (tag == "vspacer" || tag == "vspacerDown" || tag == "vspacerFixed") {
            if (!vspacerDown(staffIdx)) {
                Spacer* spacer = new Spacer(score());
                spacer->setSpacerType(tag == "vspacerFixed" ? Spacer::Type::FIXED : Spacer::Type::DOWN);
                spacer->setTrack(staffIdx * VOICES);
                add(spacer);
            }
            vspacerDown(staffIdx)->setGap(e.readDouble() * sp);
        } else if (tag == "vspacerUp") {
            if (!vspacerUp(staffIdx)) {
                Spacer* spacer = new Spacer(score());
                spacer->setSpacerType(Spacer::Type::UP);
                spacer->setTrack(staffIdx * VOICES);
                add(spacer);
            }
            vspacerUp(staffIdx)->setGap(e.readDouble() * sp);
        } else if (tag == "visible") {
            _mstaves[size_t(staffIdx)]->setVisible(e.readInt());
        } else if (tag == "slashStyle" || tag == "stemless") {
            _mstaves[size_t(staffIdx)]->setStemless(e.readInt());
        } else if (tag == "multiMeasureRest") {
            _mmRestCount = e.readInt();
            if (Measure* lm = e.lastMeasure()) {
                setTick(lm->tick());
                e.setTick(lm->tick());
            }
        } else if (tag == "MeasureNumber" || tag == "MMRestRange") {
            Element* t = Element::name2Element(tag, score());
            if (!t) {
                e.unknown();
                continue;
            }
            t->setTrack(e.track());
            t->read(e);
            add(t);
        } else if (!MeasureBase::readProperties(e)) {
            e.unknown();
        }
    }
    e.checkConnectors();
    if (_mmRestCount > 0) {
        if (Measure* lm = e.lastMeasure()) {
            e.setTick(lm->endTick());
        }
    }
    e.setCurrentMeasure(nullptr);
    connectTremolo();
}

// The start of a line read in this measure joins the score; its end gives
// the end tick and track.
void Measure::readAddConnector(ConnectorInfoReader* info, bool pasteMode)
{
    Element* c = info->connector();
    if (!c) {
        return;
    }
    switch (c->type()) {
    case ElementType::VOLTA:
    case ElementType::HAIRPIN:
    case ElementType::OTTAVA:
    case ElementType::PEDAL:
    case ElementType::TRILL:
    case ElementType::LET_RING:
    case ElementType::VIBRATO:
    case ElementType::PALM_MUTE:
    case ElementType::TEXT_LINE:
        break;
    default:
        return;
    }
    Spanner* sp = static_cast<Spanner*>(c);
    const Location& l = info->currentLocation();
    const Fraction spTick = pasteMode ? l.frac() : tick() + l.frac();
    if (info->isStart()) {
        sp->setTrack(l.track());
        sp->setTick(spTick);
        score()->addSpanner(sp);
    } else if (info->isEnd()) {
        sp->setTrack2(l.track());
        sp->setTick2(spTick);
    }
}

// The element of a voice tag made by the factory, on the reader's track.
static Element* readerElement(XmlReader& e, Score* score)
{
    Element* elem = Element::name2Element(e.name(), score);
    if (elem) {
        elem->setTrack(e.track() + e.trackOffset());
    }
    return elem;
}

void Measure::readVoice(XmlReader& e, int staffIdx, bool irregular)
{
    Staff* staff = score()->staff(staffIdx);
    Fraction timeStretch = staff ? staff->timeStretch(tick()) : Fraction(1, 1);
    Segment* segment = nullptr;
    Element* fermata = nullptr;
    Beam* startingBeam = nullptr;
    Tuplet* tuplet = nullptr;
    std::vector<Chord*> graceNotes;

    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        const int track = e.track() + e.trackOffset();
        if (tag == "location") {
            Location loc = Location::relative();
            loc.read(e);
            e.setLocation(loc);
        } else if (tag == "tick") {
            const int64_t val = e.readInt();
            if (val == -1) {
                e.setTick(Fraction(-1, 1));
            } else {
                const int64_t division = score()->fileDivision();
                e.setTick(Fraction::fromTicks(int((val * Canzo::division + division / 2) / division)));
            }
        } else if (tag == "Chord") {
            Element* elem = readerElement(e, score());
            if (!elem) {
                e.unknown();
                continue;
            }
            Chord* chord = static_cast<Chord*>(elem);
            chord->read(e);
            if (startingBeam) {
                startingBeam->add(chord);
                startingBeam = nullptr;
            }
            segment = getSegment(SegmentType::ChordRest, e.tick());
            if (chord->noteType() != NoteType::NORMAL) {
                graceNotes.push_back(chord);
            } else {
                segment->add(chord);
                for (size_t i = 0; i < graceNotes.size(); ++i) {
                    graceNotes[i]->setGraceIndex(int(i));
                    chord->add(graceNotes[i]);
                }
                graceNotes.clear();
                if (tuplet) {
                    tuplet->add(chord);
                }
                e.incTick(chord->actualTicks());
            }
            if (fermata) {
                segment->add(fermata);
                fermata = nullptr;
            }
        } else if (tag == "Rest") {
            Element* elem = readerElement(e, score());
            if (!elem || !elem->isChordRest()) {
                delete elem;
                e.unknown();
                continue;
            }
            ChordRest* rest = static_cast<ChordRest*>(elem);
            rest->setDurationType(TDuration::DurationType::V_MEASURE);
            rest->setTicks(_timesig / timeStretch);
            rest->read(e);
            if (startingBeam) {
                startingBeam->add(rest);
                startingBeam = nullptr;
            }
            segment = getSegment(SegmentType::ChordRest, e.tick());
            segment->add(rest);
            if (fermata) {
                segment->add(fermata);
                fermata = nullptr;
            }
            if (!rest->ticks().isValid()) {
                rest->setTicks(_timesig / timeStretch);
            }
            if (tuplet) {
                tuplet->add(rest);
            }
            e.incTick(rest->actualTicks());
        } else if (tag == "RepeatMeasure") {
            Element* rm = readerElement(e, score());
            if (!rm) {
                e.unknown();
                continue;
            }
            rm->read(e);
            segment = getSegment(SegmentType::ChordRest, e.tick());
            segment->add(rm);
            e.incTick(ticks());
        } else if (tag == "BarLine") {
            BarLine* barLine = new BarLine(score());
            barLine->setTrack(track);
            barLine->read(e);
            // end bar lines at the measure end, start repeats at its start,
            // a bar line at 0 begins the measure unless the voice holds music
            const Fraction t = e.tick() - tick();
            const bool startRepeat = barLine->barLineType() == BarLineType::START_REPEAT;
            SegmentType st = SegmentType::Invalid;
            if (t.isNotZero() && t != ticks()) {
                st = SegmentType::BarLine;
            } else if (t == ticks()) {
                if (startRepeat) {
                    delete barLine;
                    barLine = nullptr;
                } else {
                    st = SegmentType::EndBarLine;
                }
            } else if (startRepeat) {
                st = SegmentType::StartRepeatBarLine;
            } else {
                st = segment ? SegmentType::EndBarLine : SegmentType::BeginBarLine;
            }
            if (barLine) {
                segment = getSegmentR(st, t);
                segment->add(barLine);
                barLine->layout();
            }
            if (fermata && segment) {
                segment->add(fermata);
                fermata = nullptr;
            }
        } else if (tag == "Clef") {
            Clef* clef = new Clef(score());
            clef->setTrack(track);
            clef->read(e);
            clef->setGenerated(false);
            // a clef at the measure start after a key or time signature
            // stands in the measure; before them it heads it
            SegmentType st = SegmentType::Clef;
            if (e.tick() == tick()) {
                st = SegmentType::HeaderClef;
                if (segment) {
                    for (Segment* s = first(); s && s->rtick().isZero(); s = s->next()) {
                        if (s->isType(SegmentType::KeySig | SegmentType::TimeSig)) {
                            st = SegmentType::Clef;
                            break;
                        }
                    }
                }
            }
            segment = getSegment(st, e.tick());
            segment->add(clef);
        } else if (tag == "TimeSig") {
            TimeSig* ts = new TimeSig(score());
            ts->setTrack(track);
            ts->read(e);
            if (e.tick() > tick()) {
                segment = getSegment(SegmentType::TimeSigAnnounce, e.tick());
                segment->add(ts);
            } else {
                segment = getSegment(SegmentType::TimeSig, e.tick());
                segment->add(ts);
                timeStretch = ts->stretch().reduced();
                _timesig = ts->sig() / timeStretch;
                if (irregular) {
                    score()->sigmap()->add(tick().ticks(), SigEvent(_ticks, _timesig));
                    score()->sigmap()->add(endTick().ticks(), SigEvent(_timesig));
                } else {
                    _ticks = _timesig;
                    score()->sigmap()->add(tick().ticks(), SigEvent(_timesig));
                }
            }
        } else if (tag == "KeySig") {
            KeySig* ks = new KeySig(score());
            ks->setTrack(track);
            ks->read(e);
            const Fraction curTick = e.tick();
            if (!ks->isCustom() && !ks->isAtonal() && ks->key() == Key::C && curTick.isZero()) {
                // the key of C at the score start is the default
                delete ks;
            } else if (curTick == endTick()) {
                segment = getSegment(SegmentType::KeySigAnnounce, curTick);
                segment->add(ks);
            } else {
                segment = getSegment(SegmentType::KeySig, curTick);
                segment->add(ks);
                if (staff) {
                    staff->setKey(curTick, ks->keySigEvent());
                }
            }
        } else if (tag == "Breath") {
            Breath* breath = new Breath(score());
            breath->setTrack(track);
            breath->setPlacement(breath->track() & 1 ? Placement::BELOW : Placement::ABOVE);
            breath->read(e);
            segment = getSegment(SegmentType::Breath, e.tick());
            segment->add(breath);
        } else if (tag == "Fermata") {
            delete fermata;
            Fermata* f = new Fermata(score());
            f->setTrack(track);
            f->setPlacement(f->track() & 1 ? Placement::BELOW : Placement::ABOVE);
            f->read(e);
            fermata = f;
        } else if (tag == "Text") {
            Element* t = Element::create(ElementType::STAFF_TEXT, score());
            if (!t) {
                e.unknown();
                continue;
            }
            t->setTrack(track);
            t->read(e);
            if (t->getProperty(Pid::TEXT).toString().isEmpty()) {
                delete t;
            } else {
                segment = getSegment(SegmentType::ChordRest, e.tick());
                segment->add(t);
            }
        } else if (tag == "Dynamic" || tag == "Harmony" || tag == "FretDiagram" || tag == "TremoloBar"
                   || tag == "Symbol" || tag == "Tempo" || tag == "StaffText" || tag == "Sticking"
                   || tag == "SystemText" || tag == "RehearsalMark" || tag == "InstrumentChange"
                   || tag == "StaffState" || tag == "FiguredBass" || tag == "Image") {
            if (tag == "Image" && Canzo::noImages) {
                e.skipCurrentElement();
                continue;
            }
            Element* elem = readerElement(e, score());
            if (!elem) {
                e.unknown();
                continue;
            }
            elem->read(e);
            segment = getSegment(SegmentType::ChordRest, e.tick());
            segment->add(elem);
        } else if (tag == "Tuplet") {
            Tuplet* t = new Tuplet(score());
            t->setTrack(track);
            t->setTick(e.tick());
            t->setParent(this);
            t->read(e);
            if (tuplet) {
                tuplet->add(t);
            }
            tuplet = t;
        } else if (tag == "endTuplet") {
            if (!tuplet) {
                e.skipCurrentElement();
                continue;
            }
            Tuplet* closed = tuplet;
            tuplet = tuplet->tuplet();
            if (closed->elements().empty()) {
                if (tuplet) {
                    tuplet->remove(closed);
                }
                delete closed;
            }
            e.skipCurrentElement();
        } else if (tag == "Beam") {
            Beam* beam = new Beam(score());
            beam->setTrack(track);
            beam->read(e);
            beam->setParent(nullptr);
            delete startingBeam;
            startingBeam = beam;
        } else if (tag == "Segment" && segment) {
            segment->read(e);
        } else if (tag == "Ambitus") {
            Element* range = readerElement(e, score());
            if (!range) {
                e.unknown();
                continue;
            }
            range->read(e);
            segment = getSegment(SegmentType::Ambitus, e.tick());
            range->setParent(segment);
            range->setTrack(staffIdx * VOICES);
            segment->add(range);
        } else {
            e.unknown();
        }
    }
    delete startingBeam;
    if (tuplet && tuplet->elements().empty()) {
        if (Tuplet* outer = tuplet->tuplet()) {
            outer->remove(tuplet);
        }
        delete tuplet;
    }
    if (fermata) {
        const SegmentType st = e.tick() == endTick() ? SegmentType::EndBarLine : SegmentType::ChordRest;
        getSegment(st, e.tick())->add(fermata);
    }
    qDeleteAll(graceNotes);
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
