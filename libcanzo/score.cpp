#include "score.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include "accidental.h"
#include "beam.h"
#include "breath.h"
#include "canzo.h"
#include "changeelement.h"
#include "chord.h"
#include "chordrest.h"
#include "cmdstate.h"
#include "durationelement.h"
#include "excerpt.h"
#include "fermata.h"
#include "instrumentchange.h"
#include "instrumenttemplate.h"
#include "keysig.h"
#include "linkedelements.h"
#include "location.h"
#include "lyrics.h"
#include "masterscore.h"
#include "measure.h"
#include "movements.h"
#include "note.h"
#include "page.h"
#include "part.h"
#include "pitchspelling.h"
#include "repeatlist.h"
#include "scorefont.h"
#include "segment.h"
#include "spanner.h"
#include "staff.h"
#include "system.h"
#include "tempomap.h"
#include "tempotext.h"
#include "timesig.h"
#include "timesigmap.h"
#include "undo.h"
#include "undocommands.h"
#include "xmlwriter.h"

namespace Cv {

std::set<Score*> Score::validScores;

Score::Score()
    : ScoreElement(this), _fileDivision(Canzo::division), _style(Canzo::_defaultStyle), _selection(this),
      _selectionFilter(this)
{
    validScores.insert(this);
    _layerTags[0] = "default";
    _layers.append(Layer { "default", 1 });
    _style.precomputeValues();
}

Score::Score(MasterScore* parent, bool forcePartStyle)
    : Score()
{
    _masterScore = parent;
    if (Canzo::_defaultStyleForParts) {
        _style = *Canzo::_defaultStyleForParts;
    } else {
        _style = parent->style();
        static const Sid pageValues[] = {
            Sid::pageWidth, Sid::pageHeight, Sid::pagePrintableWidth, Sid::pageEvenLeftMargin,
            Sid::pageOddLeftMargin, Sid::pageEvenTopMargin, Sid::pageEvenBottomMargin, Sid::pageOddTopMargin,
            Sid::pageOddBottomMargin, Sid::pageTwosided, Sid::spatium,
        };
        for (Sid sid : pageValues) {
            _style.set(sid, Canzo::_defaultStyle.value(sid));
        }
        if (forcePartStyle) {
            _style.set(Sid::concertPitch, false);
            _style.set(Sid::createMultiMeasureRests, true);
            _style.set(Sid::dividerLeft, false);
            _style.set(Sid::dividerRight, false);
        }
    }
    _style.precomputeValues();
    _cvcVersion = parent->cvcVersion();
}

Score::Score(MasterScore* parent, const CvStyle& s)
    : Score(parent, true)
{
    _style = s;
    _style.precomputeValues();
}

Score::~Score()
{
    validScores.erase(this);
    qDeleteAll(_systems);
    _systems.clear();
    for (MeasureBase* m = first(); m;) {
        MeasureBase* nm = m->next();
        if (m->isMeasure()) {
            delete static_cast<Measure*>(m)->mmRest();
        }
        delete m;
        m = nm;
    }
    for (const auto& i : _spanner.map()) {
        delete i.second;
    }
    _spanner.clear();
    qDeleteAll(_parts);
    qDeleteAll(_staves);
    _masterScore = nullptr;
}

bool Score::setProperty(Pid, const QVariant&)
{
    _masterScore->setLayoutAll();
    return true;
}

// ---------------------------------------------------------------------------
// shared with the master score
// ---------------------------------------------------------------------------

bool Score::readOnly() const { return _masterScore->readOnly(); }
Movements* Score::movements() const { return _masterScore->movements(); }
UndoStack* Score::undoStack() const { return _masterScore->undoStack(); }
CmdState& Score::cmdState() { return _masterScore->cmdState(); }
const CmdState& Score::cmdState() const { return _masterScore->cmdState(); }
TimeSigMap* Score::sigmap() const { return _masterScore->sigmap(); }
TempoMap* Score::tempomap() const { return _masterScore->tempomap(); }
void Score::setUpdateAll() { _masterScore->setUpdateAll(); }
void Score::addLayoutFlags(int f) { _masterScore->addLayoutFlags(f); }
void Score::setInstrumentsChanged(bool v) { _masterScore->setInstrumentsChanged(v); }
bool Score::playlistDirty() const { return _masterScore->playlistDirty(); }
void Score::setPlaylistDirty() { _masterScore->setPlaylistDirty(); }
RepeatList* Score::repeatList() const { return _masterScore->repeatList(); }
RepeatList* Score::repeatList2() const { return _masterScore->repeatList2(); }
QList<Excerpt*>& Score::excerpts() { return _masterScore->excerpts(); }
const QList<Excerpt*>& Score::excerpts() const { return _masterScore->excerpts(); }
bool Score::dirty() const { return !undoStack()->isClean(); }
int Score::state() const { return undoStack()->state(); }

void Score::undo(UndoCommand* cmd, EditData* ed) const
{
    undoStack()->push(cmd, ed);
}

void Score::undoAddElement(Element* e)
{
    undo(new AddElement(e));
}

void Score::undoRemoveElement(Element* e)
{
    undo(new RemoveElement(e));
}

// The measures take their staff data through the measure commands.
void Score::undoInsertStaff(Staff* staff, int ridx, bool)
{
    undo(new InsertStaff(staff, ridx));
}

void Score::undoRemoveStaff(Staff* staff)
{
    undo(new RemoveStaff(staff));
}

void Score::undoInsertPart(Part* part, int staffIdx)
{
    undo(new InsertPart(part, staffIdx));
}

void Score::undoRemovePart(Part* part, int staffIdx)
{
    undo(new RemovePart(part, staffIdx));
}

// So far an empty measure or frame, before pos, in this score only; the
// ticks are renumbered afterwards.
MeasureBase* Score::insertMeasure(ElementType t, MeasureBase* pos, bool, bool)
{
    if (t != ElementType::MEASURE) {
        return nullptr;
    }
    Measure* m = new Measure(this);
    const Fraction tick = pos ? pos->tick() : endTick();
    const Fraction ts = sigmap()->timesig(tick.ticks()).nominal();
    m->setTick(tick);
    m->setTimesig(ts);
    m->setTicks(ts);
    m->setNext(pos);
    undoAddElement(m);
    fixTicks();
    return m;
}

int Score::linkId()
{
    return _masterScore->_linkIdCounter++;
}

void Score::linkId(int id)
{
    Score* s = _masterScore;
    if (id >= s->_linkIdCounter) {
        s->_linkIdCounter = id + 1;
    }
}

void Score::addRefresh(const QRectF& r)
{
    _refresh |= r;
    cmdState().setUpdateMode(UpdateMode::Update);
}

void Score::setShowInvisible(bool v)
{
    _showInvisible = v;
    setUpdateAll();
}

void Score::setShowUnprintable(bool v)
{
    _showUnprintable = v;
    setUpdateAll();
}

void Score::setShowFrames(bool v)
{
    _showFrames = v;
    setUpdateAll();
}

void Score::setShowPageborders(bool v)
{
    _showPageborders = v;
    setUpdateAll();
}

void Score::setMarkIrregularMeasures(bool v)
{
    _markIrregularMeasures = v;
    setUpdateAll();
}

// ---------------------------------------------------------------------------
// style
// ---------------------------------------------------------------------------

void Score::setStyle(const CvStyle& s, bool overlap)
{
    if (!overlap) {
        style() = s;
        style().precomputeValues();
        return;
    }
    for (int i = 0; i < int(Sid::STYLES); ++i) {
        const Sid sid = Sid(i);
        if (!s.isDefault(sid)) {
            style().set(sid, s.value(sid));
        }
    }
}

void Score::styleChanged()
{
    scanElements(nullptr, [](void*, Element* e) {
        const bool generated = e->generated();
        e->styleChanged();
        e->setGenerated(generated);
    });
    _masterScore->setLayoutAll();
}

void Score::spatiumChanged(double oldValue, double newValue)
{
    double v[2] = { oldValue, newValue };
    scanElements(v, [](void* data, Element* e) {
        const double* sp = static_cast<double*>(data);
        e->spatiumChanged(sp[0], sp[1]);
    }, true);
    _noteHeadWidth = scoreFont()->bbox(SymId::noteheadBlack, newValue / 25.0).width();
}

bool Score::saveStyle(const QString& name)
{
    QString ext(".cvs");
    QFileInfo info(name);
    if (info.suffix().isEmpty()) {
        info.setFile(info.filePath() + ext);
    }
    QFile f(info.filePath());
    if (!f.open(QIODevice::WriteOnly)) {
        Canzo::lastError = QObject::tr("Open Style File\n%1\nfailed: %2").arg(info.filePath(), f.errorString());
        return false;
    }
    XmlWriter xml(this, &f);
    xml.header();
    xml.stag("cantoVia version=\"3.02\"");
    style().save(xml, false);
    xml.etag();
    xml.flush();
    if (f.error() != QFile::NoError) {
        Canzo::lastError = QObject::tr("Write Style failed: %1").arg(f.errorString());
        return false;
    }
    return true;
}

bool Score::loadStyle(const QString& name, bool ignoreVersion, bool overlap)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    CvStyle st = style();
    if (st.load(&f, ignoreVersion)) {
        undo(new ChangeStyle(this, st, overlap));
        return true;
    }
    Canzo::lastError = QObject::tr("The style file is not compatible with this version of Cantovia.");
    return false;
}

ScoreFont* Score::scoreFont() const
{
    if (!_scoreFont) {
        _scoreFont = ScoreFont::fontFactory("Orvane");
    }
    return _scoreFont;
}

// ---------------------------------------------------------------------------
// measure list
// ---------------------------------------------------------------------------

void Score::addMeasure(MeasureBase* m, MeasureBase* pos)
{
    m->setNext(pos);
    _measures.add(m);
}

Measure* Score::firstMeasure() const
{
    MeasureBase* mb = _measures.first();
    while (mb && !mb->isMeasure()) {
        mb = mb->next();
    }
    return static_cast<Measure*>(mb);
}

Measure* Score::lastMeasure() const
{
    MeasureBase* mb = _measures.last();
    while (mb && !mb->isMeasure()) {
        mb = mb->prev();
    }
    return static_cast<Measure*>(mb);
}

MeasureBase* Score::firstMM() const
{
    MeasureBase* m = _measures.first();
    if (m && m->isMeasure() && styleB(Sid::createMultiMeasureRests) && static_cast<Measure*>(m)->mmRest()) {
        return static_cast<Measure*>(m)->mmRest();
    }
    return m;
}

Measure* Score::firstMeasureMM() const
{
    Measure* m = firstMeasure();
    if (m && styleB(Sid::createMultiMeasureRests) && m->mmRest()) {
        return m->mmRest();
    }
    return m;
}

Measure* Score::lastMeasureMM() const
{
    Measure* m = lastMeasure();
    if (m && styleB(Sid::createMultiMeasureRests)) {
        if (Measure* m1 = m->mmRest1()) {
            return m1;
        }
    }
    return m;
}

MeasureBase* Score::measure(int idx) const
{
    MeasureBase* mb = _measures.first();
    for (int i = 0; i < idx && mb; ++i) {
        mb = mb->next();
    }
    return mb;
}

Measure* Score::crMeasure(int idx) const
{
    int i = 0;
    for (MeasureBase* mb = _measures.first(); mb; mb = mb->next()) {
        if (mb->isMeasure() && i++ == idx) {
            return static_cast<Measure*>(mb);
        }
    }
    return nullptr;
}

int Score::nmeasures() const
{
    int n = 0;
    for (const MeasureBase* mb = _measures.first(); mb; mb = mb->next()) {
        if (mb->isMeasure()) {
            ++n;
        }
    }
    return n;
}

Fraction Score::endTick() const
{
    Measure* m = lastMeasure();
    return m ? m->endTick() : Fraction(0, 1);
}

Segment* Score::firstSegment(SegmentType st) const
{
    Measure* m = firstMeasure();
    if (!m) {
        return nullptr;
    }
    Segment* s = m->first();
    return (s && !s->isType(st)) ? s->next1(st) : s;
}

Segment* Score::firstSegmentMM(SegmentType st) const
{
    Measure* m = firstMeasureMM();
    return m ? m->first(st) : nullptr;
}

Segment* Score::lastSegment() const
{
    Measure* m = lastMeasure();
    return m ? m->last() : nullptr;
}

Segment* Score::lastSegmentMM() const
{
    Measure* m = lastMeasureMM();
    return m ? m->last() : nullptr;
}

Measure* Score::getCreateMeasure(const Fraction& tick)
{
    Measure* last = lastMeasure();
    if (last && tick < last->endTick()) {
        return tick2measure(tick);
    }
    Fraction end = last ? last->endTick() : Fraction(0, 1);
    while (tick >= end) {
        const Fraction ts = sigmap()->timesig(end.ticks()).timesig();
        if (ts.ticks() <= 0) {
            // a time signature without length would never reach the tick
            return nullptr;
        }
        Measure* m = new Measure(this);
        m->setTick(end);
        m->setTimesig(ts);
        m->setTicks(ts);
        m->setNext(nullptr);
        _measures.add(m);
        end += Fraction::fromTicks(ts.ticks());
    }
    return tick2measure(tick);
}

Measure* Score::tick2measure(const Fraction& tick) const
{
    if (tick == Fraction(-1, 1)) {
        return lastMeasure();
    }
    if (tick <= Fraction(0, 1)) {
        return firstMeasure();
    }
    Measure* lm = nullptr;
    for (Measure* m = firstMeasure(); m; m = m->nextMeasure()) {
        if (tick < m->tick()) {
            return lm;
        }
        lm = m;
    }
    if (lm && tick > lm->endTick()) {
        return nullptr;
    }
    return lm;
}

void Score::appendMeasures(int n)
{
    for (int i = 0; i < n; ++i) {
        insertMeasure(ElementType::MEASURE, nullptr, false, true);
    }
}

bool Score::checkHasMeasures() const
{
    const QList<Page*>& pl = pages();
    if (pl.isEmpty() || pl.front()->systems().isEmpty()) {
        return false;
    }
    return !pl.front()->systems().front()->measures().isEmpty();
}

// ---------------------------------------------------------------------------
// lookups by tick
// ---------------------------------------------------------------------------

Measure* Score::tick2measureMM(const Fraction& t) const
{
    if (t == Fraction(-1, 1)) {
        return lastMeasureMM();
    }
    const Fraction tick = t < Fraction(0, 1) ? Fraction(0, 1) : t;
    Measure* lm = nullptr;
    for (Measure* m = firstMeasureMM(); m; m = m->nextMeasureMM()) {
        if (tick < m->tick()) {
            return lm;
        }
        lm = m;
    }
    if (lm && tick > lm->endTick()) {
        return nullptr;
    }
    return lm;
}

MeasureBase* Score::tick2measureBase(const Fraction& tick) const
{
    for (MeasureBase* mb = first(); mb; mb = mb->next()) {
        if (tick >= mb->tick() && tick < mb->endTick()) {
            return mb;
        }
    }
    return nullptr;
}

Segment* Score::tick2segment(const Fraction& t, bool first, SegmentType st, bool useMMrest) const
{
    Measure* m = useMMrest ? tick2measureMM(t) : tick2measure(t);
    if (!m) {
        return nullptr;
    }
    Fraction tick = t;
    if (useMMrest && m->mmRestCount() > 0 && tick != m->endTick()) {
        tick = m->tick();
    }
    Segment* found = nullptr;
    for (Segment* s = m->first(st); s; s = s->next(st)) {
        if (s->tick() == tick) {
            if (first) {
                return s;
            }
            found = s;
        } else if (found || s->tick() > tick) {
            break;
        }
    }
    return found;
}

Segment* Score::tick2segment(const Fraction& tick, bool first) const
{
    return tick2segment(tick, first, SegmentType::All, false);
}

Segment* Score::tick2segmentMM(const Fraction& tick, bool first, SegmentType st) const
{
    return tick2segment(tick, first, st, true);
}

Segment* Score::tick2segmentMM(const Fraction& tick, bool first) const
{
    return tick2segment(tick, first, SegmentType::All, true);
}

Segment* Score::tick2leftSegment(const Fraction& tick, bool useMMrest) const
{
    Measure* m = useMMrest ? tick2measureMM(tick) : tick2measure(tick);
    if (!m) {
        return nullptr;
    }
    Segment* ps = nullptr;
    for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        if (s->tick() > tick) {
            break;
        }
        ps = s;
    }
    return ps;
}

Segment* Score::tick2rightSegment(const Fraction& tick, bool useMMrest) const
{
    Measure* m = useMMrest ? tick2measureMM(tick) : tick2measure(tick);
    if (!m) {
        return nullptr;
    }
    const SegmentType st = SegmentType::ChordRest;
    for (Segment* s = m->first(st); s; s = useMMrest ? s->next1MM(st) : s->next1(st)) {
        if (s->tick() >= tick) {
            return s;
        }
    }
    return nullptr;
}

Fraction Score::nextSeg(const Fraction& tick, int track)
{
    Segment* seg = tick2segment(tick);
    while (seg) {
        seg = seg->next1(SegmentType::ChordRest);
        if (seg && seg->element(track)) {
            return seg->tick();
        }
    }
    return Fraction(-1, 1);
}

// A pickup measure counts its beats back from the end of a full bar.
BeatType Score::tick2beatType(const Fraction& tick) const
{
    const Measure* m = tick2measure(tick);
    if (!m) {
        // no bar holds the tick
        return BeatType::DOWNBEAT;
    }
    const TimeSigFrac timeSig = sigmap()->timesig(m->tick().ticks()).nominal();
    int rtick = (tick - m->tick()).ticks();
    if (m->isAnacrusis()) {
        rtick += timeSig.dUnitTicks() * timeSig.numerator() - m->ticks().ticks();
    }
    return timeSig.rtick2beatType(rtick);
}

int getStaff(System* system, const QPointF& p)
{
    const QPointF pp = p - (system->pos() + system->page()->pos());
    const double sp = system->spatium();
    const int n = system->score()->nstaves();
    for (int i = 0; i < n; ++i) {
        const SysStaff* ss = system->staff(i);
        if (ss && ss->bbox().adjusted(0.0, -sp, 0.0, sp).contains(pp)) {
            return i;
        }
    }
    return -1;
}

// The first segment from s on, by step, with an element in the staff of track.
static Segment* crSegmentOfStaff(Segment* s, int& track, Segment* (Segment::*step)(SegmentType) const)
{
    const int strack = (track / VOICES) * VOICES;
    while ((s = (s->*step)(SegmentType::ChordRest))) {
        for (int t = strack; t < strack + VOICES; ++t) {
            if (s->element(t)) {
                track = t;
                return s;
            }
        }
    }
    return nullptr;
}

Segment* nextSeg1(Segment* seg, int& track)
{
    return crSegmentOfStaff(seg, track, &Segment::next1);
}

Segment* prevSeg1(Segment* seg, int& track)
{
    return crSegmentOfStaff(seg, track, &Segment::prev1);
}

QRectF handleRect(const QPointF& pos)
{
    return QRectF(pos.x() - 4, pos.y() - 4, 8, 8);
}

// ---------------------------------------------------------------------------
// staves and parts
// ---------------------------------------------------------------------------

// A part not in the list gives the staff count of all parts.
int Score::staffIdx(const Part* part) const
{
    int idx = 0;
    for (const Part* p : _parts) {
        if (p == part) {
            break;
        }
        idx += p->nstaves();
    }
    return idx;
}

// Spanners at or below the new staff move down by one staff.
void Score::insertStaff(Staff* staff, int ridx)
{
    Part* part = staff->part();
    part->insertStaff(staff, ridx);
    const int idx = qBound(0, staffIdx(part) + staff->rstaff(), _staves.size());
    _staves.insert(idx, staff);

    const int tracks = ntracks();
    for (const auto& i : staff->score()->spannerMap().map()) {
        Spanner* sp = i.second;
        if (sp->systemFlag() || sp->staffIdx() < idx) {
            continue;
        }
        sp->setTrack(qMin(sp->track() + VOICES, tracks - 1));
        if (sp->track2() != -1) {
            const int t2 = sp->track2() + VOICES;
            sp->setTrack2(t2 < tracks ? t2 : sp->track());
        }
    }
}

// Spanners below the removed staff move up by one staff.
void Score::removeStaff(Staff* staff)
{
    const int idx = staff->idx();
    for (const auto& i : staff->score()->spannerMap().map()) {
        Spanner* sp = i.second;
        if (sp->staffIdx() <= idx) {
            continue;
        }
        sp->setTrack(qMax(sp->track() - VOICES, 0));
        if (sp->track2() != -1) {
            const int t2 = sp->track2() - VOICES;
            sp->setTrack2(t2 >= 0 ? t2 : sp->track());
        }
    }
    _staves.removeAll(staff);
    if (staff->part()) {
        staff->part()->removeStaff(staff);
    }
}

void Score::insertPart(Part* part, int idx)
{
    int staff = 0;
    bool inserted = false;
    for (auto i = _parts.begin(); i != _parts.end(); ++i) {
        if (staff >= idx) {
            _parts.insert(i, part);
            inserted = true;
            break;
        }
        staff += (*i)->nstaves();
    }
    if (!inserted) {
        _parts.push_back(part);
    }
    _masterScore->rebuildMidiMapping();
    setInstrumentsChanged(true);
}

void Score::removePart(Part* part)
{
    _parts.removeOne(part);
    _masterScore->rebuildMidiMapping();
    setInstrumentsChanged(true);
}

void Score::appendPart(Part* part)
{
    _parts.append(part);
}

void Score::appendPart(const InstrumentTemplate* t)
{
    Part* part = new Part(this);
    part->initFromInstrTemplate(t);
    const int n = nstaves();
    for (int i = 0; i < t->staffCount; ++i) {
        Staff* staff = new Staff(this);
        staff->setPart(part);
        StaffType* st = staff->staffType(Fraction(0, 1));
        st->setLines(t->staffLines[i]);
        st->setSmall(t->smallStaff[i]);
        staff->staffTypeListChanged(Fraction(0, 1));
        if (i == 0) {
            staff->setBracketType(0, t->bracket[0]);
            staff->setBracketSpan(0, t->staffCount);
        }
        undoInsertStaff(staff, i, true);
    }
    if (Staff* first = part->staff(0)) {
        first->setBarLineSpan(part->nstaves());
    }
    undoInsertPart(part, n);
    fixTicks();
    _masterScore->rebuildMidiMapping();
}

// Linked copies in other scores go with the staff; a part left without
// staves there goes too.
void Score::cmdRemoveStaff(int idx)
{
    Staff* s = staff(idx);
    if (!s) {
        return;
    }
    adjustBracketsDel(idx, idx + 1);
    undoRemoveStaff(s);

    bool linkedHere = false;
    if (s->links()) {
        const QList<ScoreElement*> ll = *s->links();
        for (ScoreElement* e : ll) {
            Staff* ls = static_cast<Staff*>(e);
            if (ls == s) {
                continue;
            }
            Score* lscore = ls->score();
            if (lscore == this) {
                linkedHere = true;
                continue;
            }
            lscore->undoRemoveStaff(ls);
            s->score()->undo(new Unlink(ls));
            Part* lpart = ls->part();
            if (lpart && lpart->nstaves() == 0) {
                lscore->undoRemovePart(lpart, lscore->staffIdx(lpart));
            }
        }
    }
    if (linkedHere) {
        undo(new Unlink(s));
    }
}

void Score::cmdRemovePart(Part* part)
{
    const int sidx = staffIdx(part);
    const int n = part->nstaves();
    for (int i = 0; i < n; ++i) {
        cmdRemoveStaff(sidx);
    }
    undoRemovePart(part, sidx);
}

// dst lists the old staff indices in their new order; callers keep the
// staves of a part together.
void Score::sortStaves(QList<int>& dst)
{
    qDeleteAll(_systems);
    _systems.clear();
    _parts.clear();
    Part* curPart = nullptr;
    QList<Staff*> dl;
    for (int idx : dst) {
        Staff* staff = _staves.at(idx);
        if (staff->part() != curPart) {
            curPart = staff->part();
            curPart->staves().clear();
            _parts.push_back(curPart);
        }
        curPart->staves().push_back(staff);
        dl.push_back(staff);
    }
    _staves = dl;

    for (MeasureBase* mb = first(); mb; mb = mb->next()) {
        if (!mb->isMeasure()) {
            continue;
        }
        Measure* m = static_cast<Measure*>(mb);
        m->sortStaves(dst);
        if (Measure* mmr = m->mmRest()) {
            mmr->sortStaves(dst);
        }
    }
    for (const auto& i : _spanner.map()) {
        Spanner* sp = i.second;
        if (sp->systemFlag()) {
            continue;
        }
        const int idx = dst.indexOf(sp->staffIdx());
        if (idx < 0) {
            continue;
        }
        sp->setTrack(idx * VOICES + sp->voice());
        if (sp->track2() != -1) {
            sp->setTrack2(idx * VOICES + sp->track2() % VOICES);
        }
    }
    _masterScore->setLayoutAll();
}

// Brackets that enclose the range [sidx, eidx) of inserted staves widen.
void Score::adjustBracketsIns(int sidx, int eidx)
{
    for (Staff* staff : qAsConst(_staves)) {
        const int i = staff->idx();
        for (BracketItem* bi : staff->brackets()) {
            const int span = bi->bracketSpan();
            if (span == 0) {
                continue;
            }
            if (i <= sidx && i <= eidx && sidx <= i + span && eidx < i + span) {
                bi->undoChangeProperty(Pid::BRACKET_SPAN, span + (eidx - sidx));
            }
        }
    }
}

// Brackets that enclose the range [sidx, eidx) of deleted staves narrow.
void Score::adjustBracketsDel(int sidx, int eidx)
{
    for (Staff* staff : qAsConst(_staves)) {
        const int i = staff->idx();
        for (BracketItem* bi : staff->brackets()) {
            const int span = bi->bracketSpan();
            if (span == 0) {
                continue;
            }
            if (i <= sidx && i <= eidx && sidx <= i + span && eidx <= i + span) {
                bi->undoChangeProperty(Pid::BRACKET_SPAN, span - (eidx - sidx));
            }
        }
    }
}

void Score::mapExcerptTracks(QList<int>& dst)
{
    for (Excerpt* e : excerpts()) {
        QMultiMap<int, int> tracks;
        for (auto i = e->tracks().cbegin(); i != e->tracks().cend(); ++i) {
            const int key = dst.indexOf(i.key() / VOICES) * VOICES + i.key() % VOICES;
            tracks.insert(key, i.value());
        }
        e->setTracks(tracks);
    }
}

QList<int> Score::uniqueStaves() const
{
    QList<int> sl;
    for (int idx = 0; idx < nstaves(); ++idx) {
        const Staff* s = staff(idx);
        if (s->links()) {
            bool taken = false;
            for (int i : qAsConst(sl)) {
                if (s->links()->contains(staff(i))) {
                    taken = true;
                    break;
                }
            }
            if (taken) {
                continue;
            }
        }
        sl.append(idx);
    }
    return sl;
}

bool Score::switchLayer(const QString& name)
{
    for (int i = 0; i < _layers.size(); ++i) {
        if (_layers[i].name == name) {
            _currentLayer = i;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// adding and removing elements
// ---------------------------------------------------------------------------

static bool isLineSpanner(ElementType t)
{
    switch (t) {
    case ElementType::VOLTA:
    case ElementType::HAIRPIN:
    case ElementType::PEDAL:
    case ElementType::TRILL:
    case ElementType::LET_RING:
    case ElementType::VIBRATO:
    case ElementType::PALM_MUTE:
    case ElementType::TEXT_LINE:
    case ElementType::SLUR:
        return true;
    default:
        return false;
    }
}

static bool anchoredToNote(const Element* e)
{
    return e->type() == ElementType::TEXT_LINE && static_cast<const Spanner*>(e)->anchor() == Spanner::Anchor::NOTE;
}

static bool isChordParent(const Element* parent)
{
    return parent && parent->type() == ElementType::CHORD;
}

// Frames, and horizontal frames outside a vertical frame, live in the
// measure list; everything else goes to its parent.
void Score::addElement(Element* e)
{
    Element* parent = e->parent();
    e->triggerLayout();
    const ElementType et = e->type();

    if (et == ElementType::MEASURE || (e->isBox() && !(et == ElementType::HBOX && parent
                                                        && parent->type() == ElementType::VBOX))) {
        _measures.add(static_cast<MeasureBase*>(e));
        e->triggerLayout();
        return;
    }
    if (parent) {
        parent->add(e);
    }
    switch (et) {
    case ElementType::ARPEGGIO:
    case ElementType::ARTICULATION:
    case ElementType::TREMOLO:
    case ElementType::NOTE:
        if (isChordParent(parent)) {
            createPlayEvents(parent);
        }
        break;
    case ElementType::DYNAMIC:
        addLayoutFlags(int(LayoutFlag::FIX_PITCH_VELO));
        setPlaylistDirty();
        break;
    case ElementType::BEAM:
        for (ChordRest* cr : static_cast<Beam*>(e)->elements()) {
            cr->setBeam(static_cast<Beam*>(e));
        }
        break;
    case ElementType::TEMPO:
        fixTicks();
        break;
    case ElementType::INSTRUMENT_CHANGE: {
        InstrumentChange* ic = static_cast<InstrumentChange*>(e);
        if (Staff* st = e->staff()) {
            st->part()->setInstrument(*ic->instrument(), ic->tick());
        }
        addLayoutFlags(int(LayoutFlag::REBUILD_MIDI_MAPPING));
        setInstrumentsChanged(true);
        break;
    }
    case ElementType::OTTAVA:
        addSpanner(static_cast<Spanner*>(e));
        addLayoutFlags(int(LayoutFlag::FIX_PITCH_VELO));
        if (Staff* st = e->staff()) {
            st->updateOttava();
        }
        setPlaylistDirty();
        break;
    case ElementType::CHORD:
        setPlaylistDirty();
        break;
    default:
        if (isLineSpanner(et) && !anchoredToNote(e)) {
            addSpanner(static_cast<Spanner*>(e));
        }
        break;
    }
    e->triggerLayout();
}

// The element is not deleted: the caller keeps it.
void Score::removeElement(Element* e)
{
    Element* parent = e->parent();
    e->triggerLayout();
    const ElementType et = e->type();

    if (et == ElementType::HBOX && parent && parent->type() == ElementType::VBOX) {
        parent->remove(e);
        return;
    }
    if (et == ElementType::MEASURE || e->isBox()) {
        _measures.remove(static_cast<MeasureBase*>(e));
        if (e->isBox()) {
            removeFrameSystem(static_cast<MeasureBase*>(e));
        }
        return;
    }
    if (et == ElementType::BEAM) {
        e->setParent(nullptr);
        for (ChordRest* cr : static_cast<Beam*>(e)->elements()) {
            cr->setBeam(nullptr);
        }
        return;
    }
    if (parent) {
        parent->remove(e);
    }
    switch (et) {
    case ElementType::ARPEGGIO:
    case ElementType::ARTICULATION:
    case ElementType::TREMOLO:
        if (isChordParent(parent)) {
            createPlayEvents(parent);
        }
        break;
    case ElementType::DYNAMIC:
        addLayoutFlags(int(LayoutFlag::FIX_PITCH_VELO));
        setPlaylistDirty();
        break;
    case ElementType::TEMPO:
        fixTicks();
        break;
    case ElementType::INSTRUMENT_CHANGE: {
        InstrumentChange* ic = static_cast<InstrumentChange*>(e);
        if (Staff* st = e->staff()) {
            st->part()->removeInstrument(ic->tick());
        }
        addLayoutFlags(int(LayoutFlag::REBUILD_MIDI_MAPPING));
        setInstrumentsChanged(true);
        break;
    }
    case ElementType::OTTAVA:
        e->triggerLayout();
        removeSpanner(static_cast<Spanner*>(e));
        if (Staff* st = e->staff()) {
            st->updateOttava();
        }
        addLayoutFlags(int(LayoutFlag::FIX_PITCH_VELO));
        setPlaylistDirty();
        break;
    case ElementType::CHORD:
    case ElementType::REST: {
        ChordRest* cr = static_cast<ChordRest*>(e);
        if (Beam* b = cr->beamPointer()) {
            b->remove(cr);
        }
        for (Lyrics* l : cr->lyrics()) {
            l->removeFromScore();
        }
        break;
    }
    default:
        if (isLineSpanner(et) && !anchoredToNote(e)) {
            e->triggerLayout();
            removeSpanner(static_cast<Spanner*>(e));
        }
        break;
    }
}

// A frame that was alone in its system takes the system off its page, and an
// emptied page off the score; the later pages move up.
void Score::removeFrameSystem(MeasureBase* mb)
{
    Element* p = mb->parent();
    if (!p || p->type() != ElementType::SYSTEM) {
        return;
    }
    System* system = static_cast<System*>(p);
    if (system->measures().size() != 1) {
        return;
    }
    Page* page = system->page();
    mb->setParent(nullptr);
    if (!page) {
        return;
    }
    page->systems().removeOne(system);
    if (!page->systems().isEmpty()) {
        return;
    }
    QList<Page*>& pl = pages();
    const int idx = pl.indexOf(page);
    if (idx < 0) {
        return;
    }
    QPointF pos = page->ipos();
    pl.removeAt(idx);
    for (int i = idx; i < pl.size(); ++i) {
        Page* pg = pl[i];
        pg->setNo(pg->no() - 1);
        const QPointF next = pg->ipos();
        pg->setPos(pos);
        pos = next;
    }
}

// Filled by playback rendering.
void Score::createPlayEvents(Element*)
{
}

// ---------------------------------------------------------------------------
// tempo, time signatures and ticks
// ---------------------------------------------------------------------------

static constexpr double defaultTempo = 2.0;

// Equal numerators and denominators: 2/4 is not 4/8 here.
static bool sameTerms(const Fraction& a, const Fraction& b)
{
    return a.numerator() == b.numerator() && a.denominator() == b.denominator();
}

// A tempo that is not positive is refused: the map divides by it.
void Score::setTempo(const Fraction& tick, double bps)
{
    if (!(bps > 0.0)) {
        return;
    }
    tempomap()->setTempo(tick.ticks(), bps);
    setPlaylistDirty();
}

void Score::setTempo(Segment* s, double bps)
{
    setTempo(s->tick(), bps);
}

void Score::removeTempo(const Fraction& tick)
{
    tempomap()->delTempo(tick.ticks());
    setPlaylistDirty();
}

void Score::setPause(const Fraction& tick, double seconds)
{
    tempomap()->setPause(tick.ticks(), seconds);
    setPlaylistDirty();
}

double Score::tempo(const Fraction& tick) const
{
    return tempomap()->tempo(tick.ticks());
}

// The whole score: both maps are emptied at once, since the ticks of an
// endless range do not fit an int.
void Score::resetTempo()
{
    tempomap()->clear();
    tempomap()->setTempo(0, defaultTempo);
    sigmap()->clear();
    if (Measure* m = firstMeasure()) {
        sigmap()->add(0, SigEvent(m->ticks(), m->timesig(), 0));
    }
}

void Score::resetTempoRange(const Fraction& tick1, const Fraction& tick2)
{
    const bool zeroInRange = tick1.numerator() <= 0 && tick2.numerator() > 0;
    tempomap()->clearRange(tick1.ticks(), tick2.ticks());
    if (zeroInRange) {
        tempomap()->setTempo(0, defaultTempo);
    }
    sigmap()->clearRange(tick1.ticks(), tick2.ticks());
    if (zeroInRange) {
        if (Measure* m = firstMeasure()) {
            sigmap()->add(0, SigEvent(m->ticks(), m->timesig(), 0));
        }
    }
}

// The largest pause of the breath marks in s.
static double breathPause(const Segment* s)
{
    double pause = 0.0;
    for (const Element* e : s->elist()) {
        if (e && e->type() == ElementType::BREATH) {
            pause = qMax(pause, static_cast<const Breath*>(e)->pause());
        }
    }
    return pause;
}

// What measure m gives the maps: pauses of section breaks and breath marks,
// tempo texts, fermatas that stretch their segment, the staves' local time
// signatures and a signature event where the bar changes. Part scores only
// refill the staves' time signatures.
void Score::rebuildTempoAndTimeSigMaps(Measure* measure)
{
    const bool master = isMaster();
    if (master) {
        const Fraction start = measure->tick();
        resetTempoRange(start, measure->endTick());

        for (MeasureBase* mb = measure->prev(); mb && mb->endTick() == start; mb = mb->prev()) {
            const double pause = mb->pause();
            if (pause != 0.0) {
                setPause(start, pause);
            }
        }
        for (Segment* s = measure->first(); s && s->tick() == start; s = s->prev1()) {
            if (s->isType(SegmentType::Breath)) {
                const double pause = breathPause(s);
                if (pause != 0.0) {
                    setPause(start, pause);
                }
            }
        }
    }

    for (Segment* segment = measure->first(); segment; segment = segment->next()) {
        if (segment->isType(SegmentType::Breath)) {
            if (master) {
                const double pause = breathPause(segment);
                if (pause != 0.0) {
                    setPause(segment->tick(), pause);
                }
            }
        } else if (segment->isType(SegmentType::TimeSig)) {
            for (int staffIdx = 0; staffIdx < _staves.size(); ++staffIdx) {
                if (Element* e = segment->element(staffIdx * VOICES)) {
                    _staves[staffIdx]->addTimeSig(static_cast<TimeSig*>(e));
                }
            }
        } else if (segment->isChordRestType() && master) {
            double stretch = 0.0;
            for (Element* e : segment->annotations()) {
                if (e->type() == ElementType::FERMATA) {
                    const Fermata* f = static_cast<const Fermata*>(e);
                    if (f->play()) {
                        stretch = qMax(stretch, f->timeStretch());
                    }
                } else if (e->type() == ElementType::TEMPO) {
                    TempoText* tt = static_cast<TempoText*>(e);
                    if (tt->isRelative()) {
                        tt->updateRelative();
                    }
                    setTempo(tt->segment(), tt->tempo());
                }
            }
            if (stretch != 0.0 && stretch != 1.0) {
                // only the stretched segment plays slower
                const double otempo = tempomap()->tempo(segment->tick().ticks());
                setTempo(segment->tick(), otempo / stretch);
                const Fraction etick = segment->tick() + segment->ticks() - Fraction(1, 1920);
                if (tempomap()->find(etick.ticks()) == tempomap()->end()) {
                    setTempo(etick, otempo);
                }
            }
        }
    }

    if (!master) {
        return;
    }
    Fraction len = measure->ticks();
    if (measure->mmRestCount() > 0) {
        if (Measure* fm = measure->mmRestFirst()) {
            len = fm->ticks();
        }
    }
    const Measure* pm = measure->prevMeasure();
    if (!pm) {
        return;
    }
    if (sameTerms(pm->ticks(), len) && sameTerms(pm->timesig(), measure->timesig())) {
        return;
    }
    sigmap()->add(measure->tick().ticks(), SigEvent(len, measure->timesig(), measure->no()));
}

void Score::fixTicks()
{
    Measure* fm = firstMeasure();
    if (!fm) {
        return;
    }
    for (Staff* staff : qAsConst(_staves)) {
        staff->clearTimeSig();
    }
    if (isMaster()) {
        tempomap()->clear();
        sigmap()->clear();
        sigmap()->add(0, SigEvent(fm->ticks(), fm->timesig(), 0));
    }
    Fraction tick(0, 1);
    for (MeasureBase* mb = first(); mb; mb = mb->next()) {
        if (!mb->isMeasure()) {
            mb->setTick(tick);
            continue;
        }
        Measure* m = static_cast<Measure*>(mb);
        const Fraction diff = tick - m->tick();
        const Fraction len = m->ticks();
        m->moveTicks(diff);
        if (Measure* mmr = m->mmRest()) {
            mmr->moveTicks(diff);
        }
        rebuildTempoAndTimeSigMaps(m);
        tick += len;
    }
    if (tempomap()->empty()) {
        tempomap()->setTempo(0, defaultTempo);
    }
}

double Score::utick2utime(int tick) const
{
    return repeatList()->utick2utime(tick);
}

int Score::utime2utick(double utime) const
{
    return repeatList()->utime2utick(utime);
}

// ---------------------------------------------------------------------------
// chord-rest lookups
// ---------------------------------------------------------------------------

static bool isGapRest(const Element* e)
{
    return e && e->type() == ElementType::REST && e->getProperty(Pid::GAP).toBool();
}

// The chord or rest of track that starts last at or before tick; none
// inside a gap rest.
ChordRest* Score::findCR(Fraction tick, int track) const
{
    Measure* m = tick2measureMM(tick);
    if (!m) {
        return nullptr;
    }
    if (m->mmRestCount() > 0) {
        tick = m->tick();
    }
    Segment* s = m->first(SegmentType::ChordRest);
    if (!s) {
        return nullptr;
    }
    Segment* best = s;
    for (Segment* ns = s; ns && ns->tick() <= tick; ns = ns->next(SegmentType::ChordRest)) {
        if (ns->element(track)) {
            best = ns;
        }
    }
    Element* e = best->element(track);
    return isGapRest(e) ? nullptr : static_cast<ChordRest*>(e);
}

// The chord or rest of the staff, over its voices, that ends last at or
// before tick.
ChordRest* Score::findCRinStaff(const Fraction& tick, int staffIdx) const
{
    Fraction ptick = tick - Fraction::fromTicks(1);
    Measure* m = tick2measureMM(ptick);
    if (!m) {
        return nullptr;
    }
    if (m->mmRestCount() > 0) {
        ptick = m->tick();
    }
    Segment* s = m->first(SegmentType::ChordRest);
    if (!s) {
        return nullptr;
    }
    const int strack = staffIdx * VOICES;
    const int etrack = strack + VOICES;
    int actualTrack = strack;
    Fraction lastTick(-1, 1);
    Segment* best = s;
    for (Segment* ns = s; ns && ns->tick() <= ptick; ns = ns->next(SegmentType::ChordRest)) {
        for (int t = strack; t < etrack; ++t) {
            ChordRest* cr = static_cast<ChordRest*>(ns->element(t));
            if (!cr) {
                continue;
            }
            const Fraction endTick = cr->tick() + cr->actualTicks();
            if (endTick >= lastTick && endTick <= tick) {
                best = ns;
                actualTrack = t;
                lastTick = endTick;
            }
        }
    }
    return static_cast<ChordRest*>(best->element(actualTrack));
}

// ---------------------------------------------------------------------------
// spanners
// ---------------------------------------------------------------------------

bool Score::isSpannerStartEnd(const Fraction& tick, int track) const
{
    for (const auto& i : _spanner.map()) {
        const Spanner* s = i.second;
        if (s->track() != track) {
            continue;
        }
        if (s->tick() == tick || s->tick2() == tick) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// meta data, traversal, element bookkeeping
// ---------------------------------------------------------------------------

QString Score::metaTag(const QString& tag) const
{
    return _metaTags.value(tag);
}

void Score::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    for (MeasureBase* mb = first(); mb; mb = mb->next()) {
        mb->scanElements(data, func, all);
        if (mb->isMeasure()) {
            if (Measure* mmr = static_cast<Measure*>(mb)->mmRest()) {
                mmr->scanElements(data, func, all);
            }
        }
    }
}

void Score::onElementDestruction(Element* e)
{
    Score* score = e->score();
    if (!score || !validScores.count(score)) {
        return;
    }
    score->selection().remove(e);
    score->cmdState().unsetElement(e);
}

// The score's editing commands on notes, as far as notes need them so far:
// replacing an element and setting a note's accidental, both undoable.

void Score::undoChangeElement(Element* oldElement, Element* newElement)
{
    undo(new ChangeElement(oldElement, newElement));
}

void Score::changeAccidental(Note* note, AccidentalType accidental)
{
    Accidental* old = note->accidental();
    if (accidental == AccidentalType::NONE) {
        if (old) {
            undoRemoveElement(old);
        }
        return;
    }
    Accidental* a = new Accidental(this);
    a->setParent(note);
    a->setAccidentalType(accidental);
    a->setRole(AccidentalRole::USER);
    if (old) {
        undoChangeElement(old, a);
    } else {
        undoAddElement(a);
    }
}

void Score::spellNotelist(const std::vector<Note*>& notes)
{
    std::vector<SpellNote> spell;
    spell.reserve(notes.size());
    for (const Note* n : notes) {
        const Chord* c = n->chord();
        const Staff* st = n->staff();
        const Key key = st ? st->keySigEvent(c ? c->tick() : Fraction(-1, 1)).key() : Key::C;
        spell.push_back({ n->pitch(), key });
    }
    const std::vector<int> tpcs = Cv::spellNotelist(spell);
    for (size_t i = 0; i < notes.size(); ++i) {
        changeAllTpcs(notes[i], tpcs[i]);
    }
}

// The voices of one staff of a measure (or of a clipboard range): for each
// track one "voice" element, empty ones for skipped tracks, holding the
// segment elements in time order with a "location" whenever the position
// moves. The body of Score::writeSegments.

namespace {

// Opens the voice of track when none is open yet, else writes the move from
// the writer's position to the segment. True when a voice was opened.
bool writeVoiceStartAndMove(XmlWriter& xml, const Segment* seg, const Fraction& startTick, int track,
                            int* lastTrackWritten)
{
    bool voiceOpened = false;
    if (*lastTrackWritten < track && !xml.clipboardMode()) {
        for (int i = *lastTrackWritten + 1; i < track; ++i) {
            xml.tagE("voice");
        }
        xml.stag("voice");
        xml.setCurrentTick(startTick);
        xml.setCurrentTrack(track);
        *lastTrackWritten = track;
        voiceOpened = true;
    }
    if (xml.currentTick() != seg->tick() || xml.currentTrack() != track) {
        Location cur = Location::absolute();
        cur.setFrac(xml.currentTick());
        cur.setTrack(xml.currentTrack());
        Location dest = Location::absolute();
        dest.setFrac(seg->tick());
        dest.setTrack(track);
        dest.toRelative(cur);
        dest.write(xml);
        xml.setCurrentTick(seg->tick());
        xml.setCurrentTrack(track);
    }
    return voiceOpened;
}

}  // namespace

void Score::writeSegments(XmlWriter& xml, int strack, int etrack, Segment* sseg, Segment* eseg,
                          bool writeSystemElements, bool forceTimeSig)
{
    const Fraction startTick = xml.currentTick();
    const bool clip = xml.clipboardMode();
    if (clip) {
        // a range boundary in a multi-measure rest moves onto the measures it stands for
        if (eseg && eseg->measure()->mmRestCount() > 0) {
            Measure* m = eseg->measure()->mmRestLast()->nextMeasure();
            eseg = m ? m->first() : nullptr;
        }
        if (sseg->measure()->mmRestCount() > 0) {
            sseg = sseg->measure()->mmRestFirst()->first();
        }
    }

    int lastTrackWritten = strack - 1;
    for (int track = strack; track < etrack; ++track) {
        if (!xml.canWriteVoice(track)) {
            continue;
        }
        bool voiceOpened = false;
        bool keySigWritten = false;
        bool timeSigWritten = false;
        bool crWritten = false;

        for (Segment* segment = sseg; segment && segment != eseg; segment = segment->next1()) {
            if (!segment->enabled()) {
                continue;
            }
            if (track == 0) {
                segment->setWritten(false);
            }
            Element* e = segment->element(track);
            bool needMove = segment->tick() != xml.currentTick() || track > lastTrackWritten;

            // a staff without its own end bar line writes the one of a staff above
            if (!e && segment->segmentType() == SegmentType::EndBarLine && writeSystemElements
                && track % VOICES == 0) {
                for (int i = track - VOICES; i >= 0; i -= VOICES) {
                    Element* bl = segment->element(i);
                    if (bl) {
                        voiceOpened |= writeVoiceStartAndMove(xml, segment, startTick, track, &lastTrackWritten);
                        needMove = false;
                        const int offset = xml.trackOffset();
                        xml.setTrackOffset(track - i);
                        bl->write(xml);
                        xml.setTrackOffset(offset);
                        break;
                    }
                }
            }

            for (Element* a : segment->annotations()) {
                if (a->track() != track || a->generated() || (a->systemFlag() && !writeSystemElements)
                    || !xml.canWrite(a)) {
                    continue;
                }
                if (needMove) {
                    voiceOpened |= writeVoiceStartAndMove(xml, segment, startTick, track, &lastTrackWritten);
                    needMove = false;
                }
                a->write(xml);
            }

            if (!e || e->generated() || !xml.canWrite(e)) {
                continue;
            }

            if (forceTimeSig && track % VOICES == 0 && segment->isChordRestType() && !timeSigWritten
                && !crWritten) {
                voiceOpened |= writeVoiceStartAndMove(xml, segment, startTick, track, &lastTrackWritten);
                needMove = false;
                Staff* st = staff(track / VOICES);
                if (!keySigWritten && st) {
                    KeySig ks(this);
                    ks.setKeySigEvent(st->keySigEvent(segment->tick()));
                    ks.setTrack(track);
                    ks.write(xml);
                }
                TimeSig ts(this);
                ts.setSig(sigmap()->timesig(segment->tick()).timesig());
                ts.setTrack(track);
                ts.write(xml);
                keySigWritten = true;
                timeSigWritten = true;
            }
            if (needMove) {
                voiceOpened |= writeVoiceStartAndMove(xml, segment, startTick, track, &lastTrackWritten);
            }
            if (e->isChordRest()) {
                const DurationElement* de = static_cast<const DurationElement*>(e);
                de->writeTupletStart(xml);
                e->write(xml);
                de->writeTupletEnd(xml);
            } else {
                e->write(xml);
            }
            if (!(e->type() == ElementType::REST && e->getProperty(Pid::GAP).toBool())) {
                segment->write(xml);
            }
            if (forceTimeSig) {
                if (segment->segmentType() == SegmentType::KeySig) {
                    keySigWritten = true;
                } else if (segment->segmentType() == SegmentType::TimeSig) {
                    timeSigWritten = true;
                } else if (segment->isChordRestType()) {
                    crWritten = true;
                }
            }
        }
        if (voiceOpened) {
            xml.etag();
        }
    }
}

}  // namespace Cv
