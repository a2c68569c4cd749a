/*
 * Implements the core of a score: its measure list, lookups by tick, the adding and removing of
 * elements, pitch spelling, key signatures and lyrics text. State such as the undo stack, the
 * tempo and time signature maps and the repeat lists sits in the master score, and a part reaches
 * it through forwarding methods, so both work on the same data. Editing methods push commands on
 * that shared stack, while addElement and removeElement keep beams, spanners, play events and
 * layout flags in step with the element tree. Lookups by tick go through tick2measure, which
 * searches a cached index of measures, and then walk the segments of the measure found.
 */
#include "score.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QFileInfo>

#include "notes/accidental.h"
#include "notes/beam.h"
#include "marks/breath.h"
#include "core/canzo.h"
#include "undo/changeelement.h"
#include "undo/changekeysig.h"
#include "undo/changespannerelements.h"
#include "undo/changestyleval.h"
#include "notes/chord.h"
#include "notes/chordrestwalk.h"
#include "notes/chordrest.h"
#include "edit/cmdstate.h"
#include "core/cvversion.h"
#include "notes/durationelement.h"
#include "excerpt.h"
#include "file/imagestore.h"
#include "marks/fermata.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "undo/insertmstaff.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "signatures/keysig.h"
#include "linkedelements.h"
#include "location.h"
#include "text/lyrics.h"
#include "masterscore.h"
#include "measure.h"
#include "movements.h"
#include "notes/note.h"
#include "page.h"
#include "part.h"
#include "notes/pitchspelling.h"
#include "text/rehearsalmark.h"
#include "playback/repeatlist.h"
#include "notes/rest.h"
#include "revisions.h"
#include "symbols/scorefont.h"
#include "segment.h"
#include "spanners/spanner.h"
#include "staff.h"
#include "system.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "edit/transpose.h"
#include "undo/undo.h"
#include "undo/undocommands.h"
#include "undo/partcommands.h"
#include "undo/propertycommands.h"
#include "signatures/clef.h"
#include "notes/durationlist.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "core/cantoviaview.h"
#include "instruments/drumset.h"
#include "edit/editdata.h"
#include "instruments/stringdata.h"
#include "core/utils.h"
#include "marks/layoutbreak.h"
#include "file/xmlwriter.h"
#include "element.h"
#include "notes/durationtype.h"
#include "notes/notetype.h"
#include <algorithm>
#include "edit/elementpattern.h"
#include "position.h"
#include "segmentnav.h"
#include "style/stafftype.h"
#include "spanners/tiesegment.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"
#include <QBuffer>
#include <QObject>
#include "measurebase.h"
#include "file/xmlreader.h"
#include "layout/shape.h"
#include <vector>

namespace Cv {

// The scores alive at the moment: the constructor inserts, the destructor erases.
// onElementDestruction looks a score up here before it uses the pointer.
std::set<Score*> Score::validScores;

Score::Score()
    : ScoreElement(this), _fileDivision(Canzo::division), _style(Canzo::_defaultStyle), _selection(this),
      _selectionFilter(this)
{
    // The other constructors delegate to this one, so a score is registered once, whichever way it
    // is built.
    validScores.insert(this);
    _layerTags[0] = "default";
    _layers.append(Layer { "default", 1 });
    _style.precomputeValues();
}

// Builds a part. A default style for parts, when one is set, is taken as it stands, and
// forcePartStyle then has no effect. Otherwise the part starts from its parent's style with the
// changes made below.
Score::Score(MasterScore* parent, bool forcePartStyle)
    : Score()
{
    _masterScore = parent;
    if (Canzo::_defaultStyleForParts) {
        _style = *Canzo::_defaultStyleForParts;
    } else {
        _style = parent->style();
        // Page size, margins and spatium are not inherited: a part of a score laid out on large
        // paper starts with the page of the default style.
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
    // The constructor delegated to precomputed its values from the default style, so they have to
    // be worked out again now that the style has changed.
    _style.precomputeValues();
    _cvcVersion = parent->cvcVersion();
}

Score::Score(MasterScore* parent, const CvStyle& s)
    : Score(parent, true)
{
    // Replaces the whole style the delegated constructor has put together; what remains of that
    // call is the link to the master score and the cvc version.
    _style = s;
    _style.precomputeValues();
}

Score::~Score()
{
    // Leaving the set comes first: onElementDestruction then returns early for elements of this
    // score, so the deletions below do not reach into its selection, command state or viewers.
    validScores.erase(this);
    for (int i = 0; i < 3; ++i) {
        delete _headerText[i];
        delete _footerText[i];
    }
    qDeleteAll(_systems);
    _systems.clear();
    // a master score's pages belong to its movements, which delete them
    qDeleteAll(_pages);
    _pages.clear();
    // The next pointer is read before the measure is deleted. A multi-measure rest hangs on its
    // measure and is not met by this walk, so it is deleted together with that measure.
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
    // The map still holds the pointers just deleted, so it is emptied at once.
    _spanner.clear();
    qDeleteAll(_parts);
    qDeleteAll(_staves);
    _masterScore = nullptr;
    imageStore.clearUnused();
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
// The master score answers for its parts from here on, so an edit made in a part shows in the undo
// stack, maps and repeat lists of the whole work. _masterScore must be set for these calls.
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
QString Score::title() const { return _excerpt ? _excerpt->title() : QString(); }
// The stack is shared with the master score, so a change in one part makes the master and the
// other parts dirty too.
bool Score::dirty() const { return !undoStack()->isClean(); }
ScoreContentState Score::state() const { return { this, undoStack()->state() }; }

// Const, because the stack belongs to the master score and not to this object. push() carries the
// command out as well as recording it, in contrast to the push1() used in undoPropertyChanged.
void Score::undo(UndoCommand* cmd, EditData* ed) const
{
    undoStack()->push(cmd, ed);
}

// Rests for the new staff are not created yet.
void Score::undoInsertStaff(Staff* staff, int ridx, bool createRests)
{
    undo(new InsertStaff(staff, ridx));
    // ridx counts within the part, the measures count staves over the whole score. With a part
    // whose first staff is 3 and ridx 1, s is 4 and the measures gain staves [4, 5). The staff
    // itself is inserted first, so it exists when the measures make room for it.
    const int s = staffIdx(staff->part()) + ridx;
    for (Measure* m = firstMeasure(); m; m = m->nextMeasure()) {
        m->cmdAddStaves(s, s + 1, createRests);
        // The walk over the measures does not meet multi-measure rests, so they get the new staff
        // here, without rests of their own.
        if (Measure* mmr = m->mmRest()) {
            mmr->cmdAddStaves(s, s + 1, false);
        }
    }
}

// The staff's spanners and measure contents go first, then the staff.
void Score::undoRemoveStaff(Staff* staff)
{
    // Read once at the start. The staff is removed last, so this index still names it while the
    // spanners and measures are being cleared.
    const int i = staff->idx();
    std::vector<Spanner*> spanners;
    // The spanners are collected first and removed in a second loop, because removing one changes
    // the map walked here.
    for (const auto& it : _spanner.map()) {
        Spanner* sp = it.second;
        // A line with the system flag on staff 0 stands for the whole system and stays when that
        // staff goes. On another staff the flag makes no difference: with i equal to 2, a spanner
        // of staff 2 is collected either way.
        if (sp->staffIdx() == i && (i != 0 || !sp->systemFlag())) {
            spanners.push_back(sp);
        }
    }
    for (Spanner* sp : _unmanagedSpanner) {
        if (sp->staffIdx() == i) {
            spanners.push_back(sp);
        }
    }
    for (Spanner* sp : spanners) {
        sp->undoUnlink();
        undo(new RemoveElement(sp));
    }
    for (Measure* m = firstMeasure(); m; m = m->nextMeasure()) {
        m->cmdRemoveStaves(i, i + 1);
        if (Measure* mmr = m->mmRest()) {
            mmr->cmdRemoveStaves(i, i + 1);
        }
    }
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

int Score::linkId()
{
    // The counter lives in the master score, so an id handed out in one part is not handed out
    // again in another.
    return _masterScore->_linkIdCounter++;
}

void Score::linkId(int id)
{
    Score* s = _masterScore;
    // Lifts the counter past an id that is already in use. With the counter at 5, id 9 moves it to
    // 10, while id 3 leaves it at 5; without this, linkId() could hand out 9 a second time.
    if (id >= s->_linkIdCounter) {
        s->_linkIdCounter = id + 1;
    }
}

void Score::addRefresh(const QRectF& r)
{
    // The areas add up to one rectangle that covers the old area and the new one.
    _refresh |= r;
    cmdState().setUpdateMode(UpdateMode::Update);
}

void Score::setShowInvisible(bool v)
{
    _showInvisible = v;
    // The other show flags below leave the pages' BSP trees alone; this one drops them as well as
    // asking for an update.
    rebuildBspTree();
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
    // Without overlap, s replaces the style as a whole. With overlap, just the values that s holds
    // away from their defaults are copied: if s changes two values, the rest of the score's style
    // stays as it was.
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
        // Restyling can clear the generated flag, so it is saved and put back. Otherwise an
        // element made by the layout would turn into one that counts as the user's.
        const bool generated = e->generated();
        e->styleChanged();
        e->setGenerated(generated);
    });
    // lines live in the spanner map, not in the measures; a segment passes
    // styleChanged on to its spanner, so its own values are restyled here
    for (const auto& i : _spanner.map()) {
        Spanner* sp = i.second;
        const bool generated = sp->generated();
        sp->styleChanged();
        sp->setGenerated(generated);
        for (SpannerSegment* ss : sp->spannerSegments()) {
            const bool segmentGenerated = ss->generated();
            // The qualified name bypasses the segment's own override, which would restyle the
            // spanner a second time.
            ss->ScoreElement::styleChanged();
            ss->setGenerated(segmentGenerated);
        }
    }
    _masterScore->setLayoutAll();
}

void Score::spatiumChanged(double oldValue, double newValue)
{
    // The callback is a plain function pointer that cannot capture, so both values travel through
    // the data pointer as an array, old value first.
    double v[2] = { oldValue, newValue };
    scanElements(v, [](void* data, Element* e) {
        const double* sp = static_cast<double*>(data);
        e->spatiumChanged(sp[0], sp[1]);
    }, true);
    // Keeps the stored notehead width in line with the new spatium.
    _noteHeadWidth = scoreFont()->bbox(SymId::noteheadBlack, newValue / 25.0).width();
}

ScoreFont* Score::scoreFont() const
{
    // The font is looked up on first use and kept, which is why a const method may set it.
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
    // The list finds the place of a new measure from its next pointer, so that is set before
    // add(). A null pos puts the measure at the end, as getCreateMeasure does.
    m->setNext(pos);
    _measures.add(m);
}

Measure* Score::firstMeasure() const
{
    // Frames share the list with the measures, so they are stepped over. The result is null for a
    // score made up of frames alone.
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
    // A frame at the front is returned as it is. A measure is replaced by its multi-measure rest
    // when the style asks for such rests and the measure has one.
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
    // Frames count here, but not in crMeasure. In a list of frame, M1, M2, measure(1) is M1 while
    // crMeasure(1) is M2. An index past the end gives null, a negative one the first entry.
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
        // The counter moves on for measures alone, because i++ is evaluated after the isMeasure()
        // test has succeeded.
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
    // When the first measure has no segment of type st, next1() carries the search on into later
    // measures. firstSegmentMM stops at the end of its first measure and gives null.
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

// Returns the measure at tick and appends measures while the score is too short. With the last
// measure ending at 2/1, 4/4 time and tick 13/4, measures are added at 2/1 and 3/1, and the second
// one is returned. A tick exactly at the end of the score also adds a measure.
Measure* Score::getCreateMeasure(const Fraction& tick)
{
    Measure* last = lastMeasure();
    if (last && tick < last->endTick()) {
        return tick2measure(tick);
    }
    Fraction end = last ? last->endTick() : Fraction(0, 1);
    // the last measure appended holds the tick
    Measure* added = nullptr;
    while (tick >= end) {
        // Looked up again for each new measure, so a time signature change recorded beyond the
        // present end is respected.
        const Fraction ts = sigmap()->timesig(end.ticks()).timesig();
        if (ts.ticks() <= 0) {
            // a time signature without length would never reach the tick
            return nullptr;
        }
        added = new Measure(this);
        added->setTick(end);
        added->setTimesig(ts);
        added->setTicks(ts);
        added->setNext(nullptr);
        _measures.add(added);
        end += Fraction::fromTicks(ts.ticks());
    }
    // Nothing has been added when the score has no measures and tick is negative; the lookup then
    // gives null.
    return added ? added : tick2measure(tick);
}

// Finds the measure that holds tick. The value -1/1 stands for the last measure, and ticks up to 0
// give the first. A tick on a barline belongs to the measure that starts there, and the end tick
// of the score still belongs to the last measure.
Measure* Score::tick2measure(const Fraction& tick) const
{
    if (tick == Fraction(-1, 1)) {
        return lastMeasure();
    }
    if (tick <= Fraction(0, 1)) {
        return firstMeasure();
    }
    // The index is rebuilt when the change counter has moved. The counter belongs to the class, so
    // a change in another score triggers a rebuild too. Code that alters the measure list or a
    // measure's tick must move the counter, or this lookup works on stale data.
    if (_measureIndexChanges != MeasureBase::changes()) {
        _measureIndexChanges = MeasureBase::changes();
        _measureIndex.clear();
        _measureIndexAscends = true;
        for (Measure* m = firstMeasure(); m; m = m->nextMeasure()) {
            // Binary search needs ascending ticks, which may not hold while an edit is under way.
            // One step backwards sends the lookup to the linear walk below; equal ticks are fine.
            if (!_measureIndex.empty() && m->tick() < _measureIndex.back()->tick()) {
                _measureIndexAscends = false;
            }
            _measureIndex.push_back(m);
        }
    }
    if (_measureIndexAscends) {
        // the last measure that starts at or before tick, as the walk below finds it
        const auto after = std::upper_bound(_measureIndex.begin(), _measureIndex.end(), tick,
                                            [](const Fraction& t, const Measure* m) { return t < m->tick(); });
        // This happens with an empty index, or when tick lies before the first measure.
        if (after == _measureIndex.begin()) {
            return nullptr;
        }
        // With measures at 0, 1/1 and 2/1 and tick 1/1, upper_bound stops at 2/1, so the entry
        // before it is the measure at 1/1. Tick 3/1 finds the last measure through its end tick,
        // and tick 7/2 lies beyond it and gives null.
        Measure* m = *(after - 1);
        return after == _measureIndex.end() && tick > m->endTick() ? nullptr : m;
    }
    // Gives the same answers without relying on sorted ticks: it remembers the measure just passed
    // and returns it at the first one that starts after tick.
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
    // Looks at the laid-out pages and not at the measure list, so a score with measures but no
    // layout yet answers false.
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
    // Negative ticks other than -1/1 count as the start of the score.
    const Fraction tick = t < Fraction(0, 1) ? Fraction(0, 1) : t;
    // without multi-measure rests these are the measures tick2measure searches
    if (tick > Fraction(0, 1) && !styleB(Sid::createMultiMeasureRests)) {
        return tick2measure(tick);
    }
    // No index is kept for multi-measure rests, so this walks the measures, with the same rule for
    // barlines and for the end of the score as tick2measure.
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
        // The range is half open, so a frame or measure without length cannot match, and the end
        // tick of the score gives null where tick2measure gives the last measure.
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
    // A multi-measure rest stands for several bars but has its contents at its start, so a tick
    // inside it is moved there. For a rest from 4/1 to 8/1, tick 11/2 becomes 4/1, while 8/1 is
    // kept and finds the segments at the end.
    if (useMMrest && m->mmRestCount() > 0 && tick != m->endTick()) {
        tick = m->tick();
    }
    Segment* found = nullptr;
    for (Segment* s = m->first(st); s; s = s->next(st)) {
        // Several segments can share a tick, for instance a key signature and the chords after it.
        // first picks the foremost of them; otherwise the loop runs on to the last one and stops
        // at the first segment that has another tick.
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
    // Stays inside the measure: the last chord-rest segment at or before tick, or null when the
    // measure has none that early.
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
    // Unlike tick2leftSegment this may leave the measure: when nothing starts between tick and the
    // barline, the search goes on into the next ones.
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
    // The value -1/1 means that no later chord or rest stands in the track, or that no segment was
    // found at tick in the first place.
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
        // A quarter-note pickup in 4/4 has its first note at 0; adding four quarters and taking
        // off the one the bar holds gives three quarters, so the note counts as the fourth beat
        // and not as a downbeat.
        rtick += timeSig.dUnitTicks() * timeSig.numerator() - m->ticks().ticks();
    }
    return timeSig.rtick2beatType(rtick);
}

int getStaff(System* system, const QPointF& p)
{
    // Takes p from canvas coordinates into those of the system, which must be on a page. The box
    // of a staff is widened by one spatium above and below, so a point just off the lines still
    // counts; where boxes overlap, the upper staff wins.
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
    // Rounds down to the first voice of the staff: with four voices per staff, track 6 gives 4,
    // and tracks 4 to 7 are tried. The loop steps before it looks, so s itself is not examined.
    // track is set to the voice found and left as it was when the result is null.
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

ChordRest* prevChordRest(ChordRest* cr, bool skipGrace)
{
    if (!cr) {
        return nullptr;
    }
    // Playing order is the grace notes before a chord, the chord, then the grace notes after it,
    // and this walks it backwards. For chord C with grace notes g1 and g2 before it, the steps are
    // C, g2, g1, then whatever precedes C in its track.
    if (cr->isGrace()) {
        Chord* main = static_cast<Chord*>(cr->parent());
        if (!skipGrace) {
            const std::vector<Chord*> l = cr->isGraceAfter() ? main->graceNotesAfter() : main->graceNotesBefore();
            auto i = std::find(l.begin(), l.end(), static_cast<Chord*>(cr));
            if (i != l.end() && i != l.begin()) {
                return *(i - 1);
            }
        }
        // The first grace note after a chord is preceded by the chord itself. A grace note before
        // the chord goes on from the chord's place below.
        if (cr->isGraceAfter()) {
            return main;
        }
        cr = main;
    } else if (!skipGrace && cr->type() == ElementType::CHORD) {
        const std::vector<Chord*> before = static_cast<Chord*>(cr)->graceNotesBefore();
        if (!before.empty()) {
            return before.back();
        }
    }
    const int track = cr->track();
    Segment* s = cr->segment();
    for (s = s ? s->prev1(SegmentType::ChordRest) : nullptr; s; s = s->prev1(SegmentType::ChordRest)) {
        Element* e = s->element(track);
        if (!e) {
            continue;
        }
        ChordRest* p = static_cast<ChordRest*>(e);
        // Coming from a later segment, the nearest thing played is the last grace note after that
        // chord, unless grace notes are skipped.
        if (!skipGrace && p->type() == ElementType::CHORD) {
            const std::vector<Chord*> after = static_cast<Chord*>(p)->graceNotesAfter();
            if (!after.empty()) {
                return after.back();
            }
        }
        return p;
    }
    return nullptr;
}

QRectF handleRect(const QPointF& pos)
{
    return QRectF(pos.x() - 4, pos.y() - 4, 8, 8);
}

// ---------------------------------------------------------------------------
// adding and removing elements
// ---------------------------------------------------------------------------

static bool isLineSpanner(ElementType t)
{
    // Ottavas are left out on purpose: addElement and removeElement give them a case of their own
    // that also updates the staff and the pitches.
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
    // Such a line is left to its parent and kept out of the score's spanner map, both when it is
    // added and when it is removed.
    return e->type() == ElementType::TEXT_LINE && static_cast<const Spanner*>(e)->anchor() == Spanner::Anchor::NOTE;
}

// An added spanner's segments go back onto the systems they lie on.
static void reattachSegments(Spanner* sp)
{
    // The list is copied, so the loop holds even if adding a segment to its system touches the
    // spanner's own list.
    const std::vector<SpannerSegment*> segs = sp->spannerSegments();
    for (SpannerSegment* ss : segs) {
        if (System* sys = ss->system()) {
            sys->add(ss);
        }
    }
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

    // A horizontal frame inside a vertical one fails this test and goes to its parent below. The
    // measures and frames that pass return here, as none of the later steps concern them.
    if (et == ElementType::MEASURE || (e->isBox() && !(et == ElementType::HBOX && parent
                                                        && parent->type() == ElementType::VBOX))) {
        _measures.add(static_cast<MeasureBase*>(e));
        e->triggerLayout();
        return;
    }
    // The parent takes the element before the switch runs, since play events, ticks and
    // instruments are worked out from what the parent then holds.
    if (parent) {
        parent->add(e);
    }
    switch (et) {
    case ElementType::ARPEGGIO:
    case ElementType::ARTICULATION:
    case ElementType::TREMOLO:
    case ElementType::NOTE:
        if (isChordParent(parent)) {
            createPlayEvents(static_cast<Chord*>(parent));
        }
        break;
    case ElementType::DYNAMIC:
        addLayoutFlags(int(LayoutFlag::FIX_PITCH_VELO));
        setPlaylistDirty();
        break;
    case ElementType::BEAM:
        // The beam knows its members, but their pointers back were cleared when it was removed, so
        // they are set again here.
        for (ChordRest* cr : static_cast<Beam*>(e)->elements()) {
            cr->setBeam(static_cast<Beam*>(e));
        }
        break;
    case ElementType::TEMPO:
        fixTicks();
        break;
    case ElementType::INSTRUMENT_CHANGE:
        // the segment has entered the part's instrument
        addLayoutFlags(int(LayoutFlag::REBUILD_MIDI_MAPPING));
        setInstrumentsChanged(true);
        break;
    case ElementType::HARMONY:
    case ElementType::FRET_DIAGRAM:
        // a diagram's chord symbol sounds as one of its own
        if (Part* p = annotationHarmony(e) ? e->part() : nullptr) {
            p->updateHarmonyChannels(true, false);
        }
        break;
    case ElementType::OTTAVA:
        // The spanner map is changed before updateOttava() is called, here and in removeElement,
        // so that the staff works from the new set of lines.
        addSpanner(static_cast<Spanner*>(e));
        reattachSegments(static_cast<Spanner*>(e));
        addLayoutFlags(int(LayoutFlag::FIX_PITCH_VELO));
        if (Staff* st = e->staff()) {
            st->updateOttava();
        }
        setPlaylistDirty();
        break;
    case ElementType::CHORD:
    case ElementType::REST: {
        // back in the beam it left last
        auto cr = static_cast<ChordRest*>(e);
        // contains() keeps a chord-rest from being listed twice when its beam still holds it.
        if (Beam* b = cr->beamPointer(); b && !b->contains(cr)) {
            b->add(cr);
        }
        if (et == ElementType::CHORD) {
            setPlaylistDirty();
        }
        break;
    }
    default:
        if (isLineSpanner(et) && !anchoredToNote(e)) {
            addSpanner(static_cast<Spanner*>(e));
            reattachSegments(static_cast<Spanner*>(e));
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
        // Just the members' pointers are cleared. The beam keeps its list, and addElement uses it
        // to link them again when an undo brings the beam back.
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
            createPlayEvents(static_cast<Chord*>(parent));
        }
        break;
    case ElementType::DYNAMIC:
        addLayoutFlags(int(LayoutFlag::FIX_PITCH_VELO));
        setPlaylistDirty();
        break;
    case ElementType::TEMPO:
        fixTicks();
        break;
    case ElementType::INSTRUMENT_CHANGE:
        // the segment has taken out the part's instrument
        addLayoutFlags(int(LayoutFlag::REBUILD_MIDI_MAPPING));
        setInstrumentsChanged(true);
        break;
    case ElementType::HARMONY:
    case ElementType::FRET_DIAGRAM:
        if (Part* p = annotationHarmony(e) ? e->part() : nullptr) {
            p->updateHarmonyChannels(true, true);
        }
        break;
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
        // The chord-rest keeps its pointer to the beam it is taken out of, which is what lets
        // addElement put it back there.
        if (Beam* b = cr->beamPointer()) {
            b->remove(cr);
            // a grace chord left alone loses its beam to the layout, which
            // takes the beam out: the grace chord taken out keeps it instead,
            // so that the undo or redo bringing it back beams the two with it
            const auto grace = [](const ChordRest* c) {
                return c->type() == ElementType::CHORD && static_cast<const Chord*>(c)->isGrace();
            };
            if (grace(cr) && b->elements().size() == 1 && grace(b->elements().front())) {
                ChordRest* left = b->elements().front();
                b->remove(left);
                left->setBeam(nullptr);
            }
            // with no chord-rest in the score it is out of reach of its system,
            // which may go before the beam comes back with an undo; its last
            // member keeps it, to join it again when it comes back
            if (b->empty()) {
                b->setParent(nullptr);
                cr->setBeam(b);
            }
        }
        // The lyrics hang on the chord-rest and leave the score with it.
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
    // Other measures or frames still use the system, so it keeps its place on the page.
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
    // Each later page takes the place of the one before it. With pages at x 0, 100 and 200 and the
    // second taken out, the third moves to 100 and its number drops by one. The old position is
    // saved before it is overwritten, to be passed on to the page after.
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

// ---------------------------------------------------------------------------
// chord-rest lookups
// ---------------------------------------------------------------------------

// The chord or rest of track that starts last at or before tick; none
// inside a gap rest.
ChordRest* Score::findCR(Fraction tick, int track) const
{
    Measure* m = tick2measureMM(tick);
    if (!m) {
        return nullptr;
    }
    // The contents of a multi-measure rest stand at its start, so a tick inside it is taken back
    // there; otherwise the loop below would run past them.
    if (m->mmRestCount() > 0) {
        tick = m->tick();
    }
    Segment* s = m->first(SegmentType::ChordRest);
    if (!s) {
        return nullptr;
    }
    Segment* best = s;
    // Segments where the track is empty do not replace the best one so far. With quarters at 0,
    // 1/4 and 2/4, tick 3/8 gives the chord at 1/4, which is still sounding.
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
    // One tick back, so that a tick on a barline searches the bar that ends there and not the one
    // that starts.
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
            // The latest end up to tick wins, and on a tie the later segment or voice does. For
            // tick 1/2, with a half note in voice 1 against two quarters in voice 2, the half note
            // is taken first and then gives way to the second quarter, which ends at the same
            // place.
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
    // The map is walked in full, because it has to be searched by end as well as by start.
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
    // contains() is asked instead of testing for empty text, so a tag that a part sets to an empty
    // string still hides the tag of the master score.
    if (_metaTags.contains(tag)) {
        return _metaTags.value(tag);
    }
    if (_masterScore && _masterScore != this) {
        return _masterScore->_metaTags.value(tag);
    }
    return QString();
}

Element* Score::getText(Tid tid) const
{
    // Just the frame at the very front of the score is searched. A score that starts with a
    // measure or another kind of frame has no such text.
    const MeasureBase* mb = first();
    if (!mb || mb->type() != ElementType::VBOX) {
        return nullptr;
    }
    for (Element* e : mb->el()) {
        if (e->type() == ElementType::TEXT && e->getProperty(Pid::TEXT_STYLE).value<Tid>() == tid) {
            return e;
        }
    }
    return nullptr;
}

QString Score::getTextStyleUserName(Tid tid) const
{
    if (int(tid) >= int(Tid::USER1) && int(tid) <= int(Tid::USER12)) {
        const int n = int(tid) - int(Tid::USER1);
        // Relies on the name entries of the user styles lying 16 apart in Sid: USER3 gives n equal
        // to 2 and so user1Name plus 32. Adding a style value to those blocks shifts them and
        // breaks this.
        const Sid sid = Sid(int(Sid::user1Name) + n * 16);
        const QString name = styleV(sid).toString();
        if (!name.isEmpty()) {
            return name;
        }
    }
    return textStyleUserName(tid);
}

bool Score::isTopScore() const
{
    // A part counts as a top score. Among masters, it is the one with no movement before it.
    return !isMaster() || !static_cast<const MasterScore*>(this)->prev();
}

// ---------------------------------------------------------------------------
// summary counts
// ---------------------------------------------------------------------------

void forAllChordRests(const Score* score, int startTrack, int endTrack, const std::function<bool(ChordRest*)>& f)
{
    // Goes segment by segment, tracks [startTrack, endTrack) in ascending order within a segment.
    // f returns false to end the walk; hasLyrics does so at the first hit, the counting methods
    // return true throughout.
    const Measure* m = score->firstMeasure();
    if (!m) {
        return;
    }
    for (Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        for (int track = startTrack; track < endTrack; ++track) {
            if (Element* e = seg->element(track)) {
                if (!f(static_cast<ChordRest*>(e))) {
                    return;
                }
            }
        }
    }
}

void forAllHarmonies(const Score* score, int startTrack, int endTrack, const std::function<bool(Element*)>& f)
{
    const Measure* m = score->firstMeasure();
    if (!m) {
        return;
    }
    for (Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        // f is handed the chord symbol even when it sits in a fret diagram, but the range test
        // uses the track of the annotation on the segment. The tests stand before f in the
        // condition, so f is not called for annotations outside the range.
        for (Element* e : seg->annotations()) {
            Harmony* h = annotationHarmony(e);
            if (h && e->track() >= startTrack && e->track() < endTrack && !f(h)) {
                return;
            }
        }
    }
}

Harmony* annotationHarmony(Element* annotation)
{
    switch (annotation->type()) {
    case ElementType::HARMONY:      return static_cast<Harmony*>(annotation);
    case ElementType::FRET_DIAGRAM: return static_cast<FretDiagram*>(annotation)->harmony();
    default:                        return nullptr;
    }
}

bool Score::hasLyrics() const
{
    bool found = false;
    forAllChordRests(this, 0, ntracks(), [&found](ChordRest* cr) {
        found = !cr->lyrics().empty();
        return !found;
    });
    return found;
}

void Score::forAllLyrics(const std::function<void(Lyrics*)>& f) const
{
    forAllChordRests(this, 0, ntracks(), [&f](ChordRest* cr) {
        for (Lyrics* l : cr->lyrics()) {
            f(l);
        }
        return true;
    });
}

int Score::lyricCount() const
{
    int n = 0;
    forAllChordRests(this, 0, ntracks(), [&n](ChordRest* cr) {
        n += int(cr->lyrics().size());
        return true;
    });
    return n;
}

bool Score::hasHarmonies() const
{
    return harmonyCount() > 0;
}

int Score::harmonyCount() const
{
    int n = 0;
    forAllHarmonies(this, 0, ntracks(), [&n](Element*) {
        ++n;
        return true;
    });
    return n;
}

// The end of the last run of rl in seconds, rounded.
static int playingTime(const RepeatList* rl)
{
    if (rl->empty()) {
        return 0;
    }
    // Converts the total length in unrolled ticks to seconds and rounds to the nearest whole one,
    // so 95.5 becomes 96.
    return int(std::lround(rl->utick2utime(rl->ticks())));
}

int Score::duration()
{
    MasterScore* ms = masterScore();
    const bool expand = ms->expandRepeats();
    // The repeat list depends on this setting, so it is switched on before repeatList() is asked
    // and put back afterwards. An early return added between the two would leave the master
    // score's playback changed. extractLyrics has the same need.
    ms->setExpandRepeats(true);
    const int seconds = playingTime(repeatList());
    ms->setExpandRepeats(expand);
    return seconds;
}

int Score::durationWithoutRepeats()
{
    return playingTime(repeatList2());
}

void Score::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    for (MeasureBase* mb = first(); mb; mb = mb->next()) {
        mb->scanElements(data, func, all);
        if (mb->isMeasure()) {
            // A multi-measure rest is not in the list, so it is visited through the measure that
            // holds it. Spanners are not reached from here, as styleChanged shows with its second
            // loop.
            if (Measure* mmr = static_cast<Measure*>(mb)->mmRest()) {
                mmr->scanElements(data, func, all);
            }
        }
    }
}

void Score::onElementDestruction(Element* e)
{
    Score* score = e->score();
    // The score may be gone before its element. The set compares the pointer without dereferencing
    // it, so a score already deleted is detected and left alone.
    if (!score || !validScores.count(score)) {
        return;
    }
    score->selection().remove(e);
    score->cmdState().unsetElement(e);
    for (CantoviaView* v : score->viewers()) {
        v->onElementDestruction(e);
    }
}

void Score::spellNotelist(const std::vector<Note*>& notes)
{
    std::vector<SpellNote> spell;
    spell.reserve(notes.size());
    for (const Note* n : notes) {
        const Chord* c = n->chord();
        const Staff* st = n->staff();
        // A note without a chord has no tick of its own, so -1/1 is used for the key lookup; a
        // note without a staff is spelled in C.
        const Key key = st ? st->keySigEvent(c ? c->tick() : Fraction(-1, 1)).key() : Key::C;
        spell.push_back({ n->pitch(), key });
    }
    // The qualifier is needed, because inside the class the plain name means this method and not
    // the free function. The result runs parallel to notes: entry i is the spelling of note i.
    const std::vector<int> tpcs = Cv::spellNotelist(spell);
    for (size_t i = 0; i < notes.size(); ++i) {
        changeAllTpcs(notes[i], tpcs[i]);
    }
}

// ---------------------------------------------------------------------------
// pitch spelling, keys and concert pitch
// ---------------------------------------------------------------------------

// The notes of the chords of staff idx from segment s on, in segment order,
// tracks ascending, each chord's notes in order; until end (exclusive).
static std::vector<Note*> staffNotes(int idx, Segment* s, const Segment* end)
{
    std::vector<Note*> notes;
    const int strack = idx * VOICES;
    for (; s && s != end; s = s->next1()) {
        for (int track = strack; track < strack + VOICES; ++track) {
            Element* e = s->element(track);
            if (e && e->type() == ElementType::CHORD) {
                const std::vector<Note*>& nl = static_cast<Chord*>(e)->notes();
                notes.insert(notes.end(), nl.begin(), nl.end());
            }
        }
    }
    return notes;
}

void Score::spell()
{
    for (int i = 0; i < nstaves(); ++i) {
        // A staff goes in as one list, so the spelling of a note can take account of its
        // neighbours across barlines.
        spellNotelist(staffNotes(i, firstSegment(SegmentType::All), nullptr));
    }
}

// The walk follows the segments across measures up to endSegment.
void Score::spell(int startStaff, int endStaff, Segment* startSegment, Segment* endSegment)
{
    for (int i = startStaff; i < endStaff; ++i) {
        spellNotelist(staffNotes(i, startSegment, endSegment));
    }
}

static Chord* chordAt(const Segment* s, int track)
{
    Element* e = s->element(track);
    return e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e) : nullptr;
}

// Steps back to the note below in the chord, then to the top note of a chord in a lower track of
// the segment, then to earlier segments. The tracks run down to 0 and not to the first voice of
// the staff, so chords of the staves above count too, unlike in nextNote. With nothing before it,
// n itself is returned.
Note* prevNote(Note* n)
{
    Chord* chord = n->chord();
    const std::vector<Note*>& nl = chord->notes();
    auto i = std::find(nl.begin(), nl.end(), n);
    if (i != nl.end() && i != nl.begin()) {
        return *(i - 1);
    }
    Segment* seg = chord->segment();
    for (int track = n->track() - 1; track >= 0; --track) {
        if (Chord* c = chordAt(seg, track)) {
            return c->upNote();
        }
    }
    const int lastTrack = n->staffIdx() * VOICES + VOICES - 1;
    for (seg = seg->prev1(SegmentType::ChordRest); seg; seg = seg->prev1(SegmentType::ChordRest)) {
        for (int track = lastTrack; track >= 0; --track) {
            if (Chord* c = chordAt(seg, track)) {
                return c->upNote();
            }
        }
    }
    return n;
}

// The note after n within its staff; n itself when there is none.
static Note* nextNote(Note* n)
{
    Chord* chord = n->chord();
    const std::vector<Note*>& nl = chord->notes();
    auto i = std::find(nl.begin(), nl.end(), n);
    if (i != nl.end() && i + 1 != nl.end()) {
        return *(i + 1);
    }
    Segment* seg = chord->segment();
    const int strack = n->staffIdx() * VOICES;
    const int etrack = strack + VOICES;
    for (int track = n->track() + 1; track < etrack; ++track) {
        if (Chord* c = chordAt(seg, track)) {
            // Moving forward enters a chord at its lowest note, and moving back in prevNote enters
            // at the highest, so repeated steps run through a chord from end to end.
            return c->downNote();
        }
    }
    for (seg = seg->next1(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        for (int track = strack; track < etrack; ++track) {
            if (Chord* c = chordAt(seg, track)) {
                return c->downNote();
            }
        }
    }
    return n;
}

void Score::spell(Note* note)
{
    // Builds a window of seven notes with the note in the middle, at index 3, which is the index
    // passed to tpc() below. nextNote and prevNote return their argument at the ends, so the
    // window stays full: for the last note N it is p3, p2, p1, N, N, N, N.
    std::vector<Note*> window { note };
    Note* nn = note;
    for (int i = 0; i < 3; ++i) {
        nn = nextNote(nn);
        window.push_back(nn);
    }
    nn = note;
    for (int i = 0; i < 3; ++i) {
        nn = prevNote(nn);
        window.insert(window.begin(), nn);
    }
    std::vector<SpellNote> sn;
    for (const Note* n : window) {
        const Staff* st = n->staff();
        const Key key = st ? st->keySigEvent(n->chord()->tick()).key() : Key::C;
        sn.push_back({ n->pitch(), key });
    }
    const SpellChoice choice = computeWindow(sn, 0, 7);
    note->setTpc(Cv::tpc(3, note->pitch(), choice));
}

// A staff decides when it is not percussion and its key at tick 0 is a plain one.
Key Score::keysig() const
{
    const Fraction zero(0, 1);
    for (const Staff* st : _staves) {
        if (st->isDrumStaff(zero)) {
            continue;
        }
        const KeySigEvent ev = st->keySigEvent(zero);
        if (ev.custom() || ev.isAtonal()) {
            continue;
        }
        Key key = ev.key();
        const Part* part = st->part();
        const Instrument* instr = part ? part->instrument() : nullptr;
        // The staff holds the written key, and this turns it into the sounding one. For an
        // instrument that sounds two semitones below what is written, D major becomes C major. In
        // concert pitch the two are the same.
        if (!styleB(Sid::concertPitch) && instr && instr->transpose().chromatic) {
            key = transposeKey(key, Interval(instr->transpose().chromatic), part->preferSharpFlat());
        }
        return key;
    }
    return Key::C;
}

// Writes the key signatures directly, without undo.
void Score::adjustKeySigs(int sidx, int eidx, KeyList km)
{
    for (int staffIdx = sidx; staffIdx < eidx; ++staffIdx) {
        Staff* st = staff(staffIdx);
        if (!st) {
            continue;
        }
        for (const auto& i : km) {
            const Fraction tick = i.first == -1 ? Fraction(-1, 1) : Fraction::fromTicks(i.first);
            Measure* m = tick2measure(tick);
            if (!m || st->isDrumStaff(tick)) {
                continue;
            }
            KeySigEvent ev = i.second;
            const Part* part = st->part();
            const Instrument* instr = part->instrument(tick);
            if (instr->transpose().chromatic && !styleB(Sid::concertPitch) && !ev.custom() && !ev.isAtonal()) {
                // The list holds sounding keys, so the interval is negated to get the written one:
                // with a transposition of -2 semitones, C major is moved up by 2 and becomes D
                // major. Custom and atonal signatures have no key to move.
                ev.setKey(transposeKey(ev.key(), Interval(-instr->transpose().chromatic), part->preferSharpFlat()));
            }
            // a plain C major at the start needs no element
            if (tick.isZero() && ev.key() == Key::C && !ev.custom() && !ev.isAtonal()) {
                continue;
            }
            KeySig* ks = new KeySig(this);
            ks->setTrack(staffIdx * VOICES);
            ks->setKeySigEvent(ev);
            // undoable, so that a redo of the staff's insertion brings it back
            Segment* seg = m->undoGetSegmentR(SegmentType::KeySig, tick - m->tick());
            ks->setParent(seg);
            // Goes through the undo stack like the segment above, so one undo path takes both out.
            undo(new AddElement(ks));
        }
    }
}

// Transposes the key signatures and chord symbols of transposing staves.
void Score::cmdConcertPitchChanged(bool flag, bool)
{
    undoChangeStyleVal(Sid::concertPitch, flag);
    const Fraction zero(0, 1);
    for (Staff* st : _staves) {
        if (st->isDrumStaff(zero)) {
            continue;
        }
        const Part* part = st->part();
        Interval interval = part->instrument()->transpose();
        // Both conditions are needed: a part with several instruments may start with one that does
        // not transpose and change to one that does.
        if (interval.isZero() && part->instruments().size() == 1) {
            continue;
        }
        // The instrument's interval leads from written to sounding pitch, which is the direction
        // when concert pitch is switched on. Switching it off needs the opposite one: for -2
        // semitones, written D becomes C, and later C becomes D again.
        if (!flag) {
            interval.flip();
        }
        const int idx = st->idx();
        // The key signatures look up the instrument at their own tick, so the interval passed here
        // matters just for a key created at tick 0. That is why it is already flipped, while the
        // flip flag is passed on for the others.
        transposeKeys(idx, idx + 1, zero, Fraction(-1, 1), interval, true, !flag);

        const int strack = idx * VOICES;
        for (Segment* seg = firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
            // Looked up for each segment, since the instrument may change in the course of the
            // score.
            Interval v = part->instrument(seg->tick())->transpose();
            if (!flag) {
                v.flip();
            }
            for (Element* e : seg->annotations()) {
                if (e->type() != ElementType::HARMONY || e->track() < strack || e->track() >= strack + VOICES) {
                    continue;
                }
                Harmony* h = static_cast<Harmony*>(e);
                const int root = transposeTpc(h->rootTpc(), v, true);
                const int bass = transposeTpc(h->bassTpc(), v, true);
                for (ScoreElement* se : h->linkList()) {
                    Harmony* lh = static_cast<Harmony*>(se);
                    // Linked copies of the chord symbol on another staff are left alone.
                    if (lh->staff() == h->staff()) {
                        undoTransposeHarmony(lh, root, bass);
                    }
                }
            }
        }
    }
}

// The key signatures of the staves [staffStart, staffEnd) standing in
// [tickStart, tickEnd), through undo; custom and atonal keys stay. With
// useInstrument the interval is the instrument's at each key signature,
// flipped with flip. One turning into C major at tick 0 goes; from tick 0 a
// staff without one there gets C major moved by the interval.
void Score::transposeKeys(int staffStart, int staffEnd, const Fraction& tickStart, const Fraction& tickEnd,
                          const Interval& interval, bool useInstrument, bool flip)
{
    const Fraction zero(0, 1);
    const Fraction from = tickStart < zero ? zero : tickStart;
    for (int staffIdx = staffStart; staffIdx < staffEnd; ++staffIdx) {
        Staff* st = staff(staffIdx);
        if (!st || st->isDrumStaff(from)) {
            continue;
        }
        const int track = staffIdx * VOICES;
        const PreferSharpFlat prefer = st->part()->preferSharpFlat();
        bool createKey = from.isZero();
        Segment* next = nullptr;
        for (Segment* s = firstSegment(SegmentType::KeySig); s; s = next) {
            // Taken before the segment is worked on, because the segment may be removed from the
            // score below.
            next = s->next1(SegmentType::KeySig);
            if (!s->enabled() || s->tick() < from) {
                continue;
            }
            // An end of -1/1 means up to the end of the score.
            if (tickEnd != Fraction(-1, 1) && s->tick() >= tickEnd) {
                break;
            }
            Element* e = s->element(track);
            // Key signatures made by the layout are passed over; those the user has placed are the
            // ones to change.
            if (!e || e->type() != ElementType::KEY_SIG || e->generated()) {
                continue;
            }
            if (s->tick().isZero()) {
                // Set before custom and atonal keys are sorted out, so that such a key at tick 0
                // also keeps a new one from being created beside it.
                createKey = false;
            }
            KeySig* ks = static_cast<KeySig*>(e);
            if (ks->isCustom() || ks->isAtonal()) {
                continue;
            }
            Interval v = interval;
            if (useInstrument) {
                v = st->part()->instrument(s->tick())->transpose();
                if (flip) {
                    v.flip();
                }
            }
            KeySigEvent ev = st->keySigEvent(s->tick());
            ev.setKey(transposeKey(ev.key(), v, prefer));
            // C major shows nothing at the start of the score, so the element is dropped there.
            // Later on it cancels the key before it and has to stay.
            if (ev.key() == Key::C && s->tick().isZero()) {
                undo(new RemoveElement(ks));
                // Other staves may still have a key signature in the segment, so it goes only when
                // this was the last one.
                if (s->empty()) {
                    undo(new RemoveElement(s));
                }
            } else {
                undo(new ChangeKeySig(ks, ev, ks->showCourtesy()));
            }
        }
        // C major needs no key signature
        const Key created = transposeKey(Key::C, interval, prefer);
        Measure* m = firstMeasure();
        // A staff with no key signature at tick 0 is in C major, which moves like other keys: up
        // two semitones it needs a D major signature. One is made just when the range starts at 0,
        // none stood there and the result is not C again.
        if (!createKey || !m || created == Key::C) {
            continue;
        }
        Segment* seg = m->undoGetSegmentR(SegmentType::KeySig, zero);
        seg->setHeader(true);
        // Something already occupies the slot of this staff, for instance a key signature made by
        // the layout, so no second one is added.
        if (seg->element(track)) {
            continue;
        }
        KeySig* nks = new KeySig(this);
        nks->setTrack(track);
        KeySigEvent ev;
        ev.setKey(created);
        nks->setKeySigEvent(ev);
        nks->setParent(seg);
        // each linked score transposes its own keys
        undo(new AddElement(nks));
    }
}

void Score::undoChangeStyleVal(Sid idx, const QVariant& v)
{
    undo(new ChangeStyleVal(this, idx, v));
}

void Score::undoChangePageNumberOffset(int offset)
{
    undo(new ChangePageNumberOffset(this, offset));
}

// ---------------------------------------------------------------------------
// lyrics text and rehearsal marks
// ---------------------------------------------------------------------------

void Score::addLyrics(const Fraction& tick, int staffIdx, const QString& text, int voice)
{
    if (text.trimmed().isEmpty()) {
        return;
    }
    Measure* m = tick2measure(tick);
    Segment* seg = m ? m->findSegmentR(SegmentType::ChordRest, tick - m->tick()) : nullptr;
    if (!seg) {
        return;
    }
    // The first round tries the voice asked for, forced into range, and the next ones try the
    // voices from the first up. If voice 2 is empty and voice 0 has a chord, the text goes to that
    // chord. When the whole staff is empty in this segment, the text is dropped. The lyrics are
    // added directly, without an undo step.
    for (int i = -1; i < VOICES; ++i) {
        const int track = staffIdx * VOICES + (i < 0 ? std::clamp(voice, 0, VOICES - 1) : i);
        if (Element* e = seg->element(track)) {
            Lyrics* l = new Lyrics(this);
            l->setXmlText(text);
            l->setTrack(track);
            l->setParent(e);
            static_cast<ChordRest*>(e)->add(l);
            return;
        }
    }
}

// Single and end syllables are followed by a space; the parts of a word join.
static void appendSyllable(QString& text, const Lyrics* l)
{
    text += l->plainText().trimmed();
    if (l->syllabic() == Lyrics::Syllabic::SINGLE || l->syllabic() == Lyrics::Syllabic::END) {
        text += " ";
    }
}

// Appends the syllable of verse below the staff from the chord or rest of
// track in each chord-rest segment of m; verses grows to the largest number
// of lyrics met.
static bool appendVerse(QString& text, const Measure* m, int track, int verse, int& verses)
{
    bool found = false;
    for (Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
        const ChordRest* cr = static_cast<ChordRest*>(seg->element(track));
        if (!cr || cr->lyrics().empty()) {
            continue;
        }
        const int n = int(cr->lyrics().size());
        verses = std::max(verses, n);
        if (n <= verse) {
            continue;
        }
        if (const Lyrics* l = cr->lyrics(verse, Placement::BELOW)) {
            appendSyllable(text, l);
            found = true;
        }
    }
    return found;
}

// The passes through repeats take the verses in turn; verses left over are
// appended in score order afterwards. The repeat setting is restored.
QString Score::extractLyrics()
{
    MasterScore* ms = masterScore();
    const bool expand = ms->expandRepeats();
    // Set before repeatList() is asked, so the list unrolls the repeats; the old value is put back
    // at the end.
    ms->setExpandRepeats(true);
    const RepeatList* rl = repeatList();
    QString result;
    // One step per staff, so the lyrics of its first voice are the ones collected.
    for (int track = 0; track < ntracks(); track += VOICES) {
        bool found = false;
        int verses = 1;
        for (Measure* m = firstMeasure(); m; m = m->nextMeasure()) {
            // The playback count serves as the number of passes made through a measure, so it
            // starts from 0 for each staff.
            m->setPlaybackCount(0);
        }
        for (const RepeatSegment* rs : *rl) {
            const int endTick = rs->tick + rs->len();
            for (Measure* m = tick2measure(Fraction::fromTicks(rs->tick)); m; m = m->nextMeasure()) {
                // The number of earlier passes picks the verse: the first time through a repeated
                // measure takes verse 0, the second takes verse 1.
                found |= appendVerse(result, m, track, m->playbackCount(), verses);
                m->setPlaybackCount(m->playbackCount() + 1);
                if (m->endTick().ticks() >= endTick) {
                    break;
                }
            }
        }
        // Picks up the verses the repeats did not reach. A measure with three verses, played
        // twice, has a count of 2, so verses 0 and 1 are skipped and verse 2 is added. verses is
        // read again in each round, because appendVerse may still raise it.
        for (int verse = 0; verse < verses; ++verse) {
            for (Measure* m = firstMeasure(); m; m = m->nextMeasure()) {
                if (m->playbackCount() <= verse) {
                    found |= appendVerse(result, m, track, verse, verses);
                }
            }
        }
        if (found) {
            result += "\n\n";
        }
    }
    ms->setExpandRepeats(expand);
    return result.trimmed();
}

// The Latin-1 letter after c; null outside Latin-1 and after its last character.
static QChar nextLetter(QChar c)
{
    const ushort u = c.unicode();
    return u >= 255 ? QChar() : QChar(ushort(u + 1));
}

static int measureNumber(const Element* e)
{
    // Measures are numbered from 0 internally and from 1 here; 0 means the element is in no
    // measure.
    const Measure* m = e->findMeasure();
    return m ? m->no() + 1 : 0;
}

QString Score::nextRehearsalMarkText(RehearsalMark* previous, RehearsalMark* current) const
{
    const QString p = previous->xmlText();
    // Used where the sequence has no clear next step: the mark keeps its own text, or, without a
    // current mark, gets the previous text with an apostrophe.
    const QString fallback = current ? current->xmlText() : p + "'";
    // A gives B, Z gives AA and z gives aa. Z is caught before nextLetter, which goes by character
    // code and would return a character that is not a letter.
    if (p.length() == 1 && p[0].isLetter()) {
        if (p == "Z") {
            return "AA";
        }
        if (p == "z") {
            return "aa";
        }
        const QChar n = nextLetter(p[0]);
        return n.isNull() ? fallback : QString(n);
    }
    if (p.length() == 2 && p[0].isLetter() && p[1].isLetter()) {
        // Double letters move together, so AA gives BB. A mixed pair such as AB and the last pair,
        // ZZ in either case, take the fallback.
        if (p[0] != p[1] || p.toUpper() == "ZZ") {
            return fallback;
        }
        const QChar n = nextLetter(p[0]);
        if (n.isNull()) {
            return fallback;
        }
        return QString(n) + n;
    }
    bool ok = false;
    int n = p.toInt(&ok);
    if (!ok) {
        return fallback;
    }
    // a sequence that follows measure numbers keeps following them
    if (current && n == measureNumber(previous)) {
        // With the previous mark reading 5 in measure 5 and the current one in measure 12, the new
        // text is 12. If the previous mark read 5 in another measure, it would be 6.
        n = measureNumber(current);
    } else {
        n += 1;
    }
    return QString("%1").arg(n);
}

QString Score::createRehearsalMarkText(RehearsalMark* current) const
{
    // The tick of the segment the mark hangs on is preferred; without a parent the mark's own tick
    // has to do.
    const Fraction tick = current->parent() ? static_cast<Segment*>(current->parent())->tick() : current->tick();
    RehearsalMark* before = nullptr;
    RehearsalMark* after = nullptr;
    // before is overwritten until the tick is reached, so it ends as the nearest earlier mark, and
    // the first later one ends the search. Marks at the same tick, the current one among them,
    // count as neither.
    for (Segment* s = firstSegment(SegmentType::All); s && !after; s = s->next1()) {
        for (Element* e : s->annotations()) {
            if (e->type() != ElementType::REHEARSAL_MARK) {
                continue;
            }
            if (s->tick() < tick) {
                before = static_cast<RehearsalMark*>(e);
            } else if (s->tick() > tick) {
                after = static_cast<RehearsalMark*>(e);
                break;
            }
        }
    }
    if (!before || before->xmlText().isEmpty()) {
        return "A";
    }
    const QString s = nextRehearsalMarkText(before, current);
    // The mark already has the text it should have, so it is kept without testing it against the
    // next mark.
    if (s == current->xmlText()) {
        return s;
    }
    if (after && s == after->xmlText()) {
        // the proposed text is taken by the next mark
        const QString b = before->xmlText();
        // Fits a text in between. After A with B taken it is A1, after AA with BB taken it is AB,
        // and after 7 with 8 taken it is 7A. Reading the first character is possible because an
        // empty text was turned away above.
        if (b[0].isLetter()) {
            if (b.length() == 2 && !nextLetter(b[1]).isNull()) {
                return QString(b[0]) + nextLetter(b[1]);
            }
            return b + "1";
        }
        return b + "A";
    }
    return s;
}

void Score::insertTime(const Fraction& tick, const Fraction& len, bool keepAtTick)
{
    // Shifts what staves and parts store by tick. The measures are not moved here.
    for (Staff* st : _staves) {
        st->insertTime(tick, len, keepAtTick);
    }
    for (Part* p : _parts) {
        p->insertTime(tick, len);
    }
}

// The change is recorded in the open macro without being executed again; the
// linked copies of a linked property are changed to the element's new value.
bool Score::undoPropertyChanged(Element* e, Pid id, const QVariant& oldValue, PropertyFlags ps)
{
    bool changed = false;
    const PropertyFlags oldFlags = e->propertyFlags(id);
    // The element must already hold its new value, with the former one passed in. A difference in
    // the flags alone is recorded too.
    if (e->getProperty(id) != oldValue || oldFlags != ps) {
        e->setPropertyFlags(id, ps);
        undoStack()->push1(new ChangeProperty(e, id, oldValue, oldFlags));
        changed = true;
    }
    if (propertyLink(id) && e->links()) {
        const QVariant v = e->getProperty(id);
        // These copies still have the old value, so their commands go through push(), which
        // carries them out. Copies that already agree are left out, to keep empty steps off the
        // undo stack.
        for (ScoreElement* se : e->linkList()) {
            if (se != e && se->getProperty(id) != v) {
                undoStack()->push(new ChangeProperty(se, id, v, ps));
                changed = true;
            }
        }
    }
    return changed;
}

void Score::rebuildBspTree()
{
    for (Page* page : pages()) {
        page->invalidateBspTree();
    }
}

// Stand-ins until the editing commands exist.

// Written as a whole document and read back with version checks off. The
// copy has no file and no undo history; velocities are fixed at its next
// layout.
MasterScore* Score::clone()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    XmlWriter xml(this, &buffer);
    xml.header();
    xml.stag("cantoVia version=\"3.02\"");
    write(xml, false);
    xml.etag();
    // Flushed before the buffer is closed and read, so that no text is left behind in the writer.
    xml.flush();
    buffer.close();

    XmlReader r(buffer.buffer());
    // The copy starts out with this score's style, and what is read from the buffer is applied on
    // top. The caller owns the result.
    MasterScore* score = new MasterScore(style());
    score->read1(r, true);
    score->addLayoutFlags(int(LayoutFlag::FIX_PITCH_VELO));
    return score;
}

Tuplet* Score::searchTuplet(XmlReader&, int)
{
    return nullptr;
}

// Navigation and delayed deletion.

// Re-spacing the chord-rests under one beam: the gaps between neighbours are
// springs whose stretch grows with the logarithm of the duration; the first
// and last chord-rest stay, the inner ones move.

void Score::respace(const std::vector<ChordRest*>& elements)
{
    // With fewer than three chord-rests there is no inner one to move. The return in the loop
    // below also comes before a position has changed.
    const int n = int(elements.size());
    if (n < 3) {
        return;
    }
    const double x1 = elements.front()->segment()->x();
    const double x2 = elements.back()->segment()->x();

    std::vector<double> width(size_t(n) - 1);
    std::vector<int> ticks(size_t(n) - 1);
    int minTicks = 100000;
    for (int i = 0; i < n - 1; ++i) {
        // The smallest distance at which the two neighbours do not collide; the gap is not made
        // narrower than this.
        width[size_t(i)] = elements[size_t(i)]->shape().minHorizontalDistance(elements[size_t(i) + 1]->shape());
        ticks[size_t(i)] = elements[size_t(i)]->ticks().ticks();
        if (ticks[size_t(i)] <= 0) {
            return;   // no stretch for an empty length
        }
        minTicks = std::min(minTicks, ticks[size_t(i)]);
    }

    struct Spring {
        int gap;
        double stretch;
        double fix;
        double preTension;
    };
    std::vector<Spring> springs;
    double minimum = 0.0;
    for (int i = 0; i < n - 1; ++i) {
        // Doubling the duration adds about 0.6: the shortest gap has stretch 1.0, one twice as
        // long 1.6 and one four times as long 2.2. Longer notes thus get more room, but not in
        // proportion.
        const double stretch = 1.0 + 0.865617 * std::log(double(ticks[size_t(i)]) / double(minTicks));
        // The last value is the force at which the spring starts to give: below it, stretch times
        // force is less than the minimum width.
        springs.push_back({ i, stretch, width[size_t(i)], width[size_t(i)] / stretch });
        minimum += width[size_t(i)];
    }
    // Sorted by that force, so the loop below can add springs one at a time, starting with the one
    // that gives first.
    std::stable_sort(springs.begin(), springs.end(),
                     [](const Spring& a, const Spring& b) { return a.preTension < b.preTension; });

    const double available = x2 - x1;
    double force = 0.0;
    // Finds the one force at which the gaps fill the space. Take two gaps of minimum width 10 with
    // stretch 1.6 and 1.0, which give at 6.25 and 10. With 24 available, the first alone yields 14
    // / 1.6 = 8.75, below 10, so the loop stops and the widths are 14 and 10. With 39 available,
    // both give: 39 / 2.6 = 15, and the widths are 24 and 15.
    if (available > minimum) {
        double c = springs.front().stretch;
        for (size_t i = 0; i < springs.size(); ++i) {
            minimum -= springs[i].fix;
            force = (available - minimum) / c;
            if (i + 1 == springs.size() || force <= springs[i + 1].preTension) {
                break;
            }
            c += springs[i + 1].stretch;
        }
    }
    for (const Spring& s : springs) {
        // Springs that have not given keep their minimum width. If the space is too small
        // altogether, the force is 0 and the minimum widths stand.
        width[size_t(s.gap)] = std::max(width[size_t(s.gap)], s.stretch * force);
    }

    double x = x1;
    for (int i = 1; i < n - 1; ++i) {
        ChordRest* cr = elements[size_t(i)];
        x += width[size_t(i) - 1];
        // The segments stay where they are, so the shift goes into the chord-rest's own offset:
        // the wanted x less the x of its segment. The last gap is not used, as the last chord-rest
        // does not move.
        cr->setPos(cr->ipos().x() + x - cr->segment()->x(), cr->ipos().y());
    }
}

void Score::undoAddBracket(Staff* staff, int level, BracketType bt, int span)
{
    undo(new AddBracket(staff, level, bt, span));
}

}  // namespace Cv
