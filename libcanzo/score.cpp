#include "score.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include "canzo.h"
#include "cmdstate.h"
#include "masterscore.h"
#include "measure.h"
#include "movements.h"
#include "scorefont.h"
#include "segment.h"
#include "spanner.h"
#include "staff.h"
#include "timesigmap.h"
#include "undo.h"
#include "undocommands.h"
#include "xmlwriter.h"

namespace Cv {

std::set<Score*> Score::validScores;

Score::Score()
    : ScoreElement(this), _style(Canzo::_defaultStyle), _selection(this)
{
    validScores.insert(this);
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

Segment* Score::tick2segment(const Fraction& tick, bool first, SegmentType st) const
{
    Measure* m = tick2measure(tick);
    if (!m) {
        return nullptr;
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

}  // namespace Cv
