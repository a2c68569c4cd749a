/*
 * Carries out the operations that a master score and its parts share: building and freeing a
 * score, finding measures, segments and chord-rests by tick, editing staves and parts, spelling
 * notes and writing segments. The undo stack, command state, tempo map, signature map and repeat
 * lists are held by the master, and a part reaches them through it. Tracks number the voices
 * across the staves, so a staff index times VOICES gives the staff's first track. Undoable edits
 * are pushed as commands, while insertStaff, addElement and their counterparts change the data
 * directly. After measures change, fixTicks moves the ticks and refills the maps that the lookups
 * rely on.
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

#include "accidental.h"
#include "beam.h"
#include "breath.h"
#include "canzo.h"
#include "undo/changeelement.h"
#include "undo/changekeysig.h"
#include "undo/changespannerelements.h"
#include "undo/changestyleval.h"
#include "chord.h"
#include "chordrest.h"
#include "cmdstate.h"
#include "cvversion.h"
#include "durationelement.h"
#include "excerpt.h"
#include "file/imagestore.h"
#include "fermata.h"
#include "undo/insertmstaff.h"
#include "instrument.h"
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
#include "rehearsalmark.h"
#include "repeatlist.h"
#include "rest.h"
#include "revisions.h"
#include "scorefont.h"
#include "segment.h"
#include "spanner.h"
#include "staff.h"
#include "system.h"
#include "tempomap.h"
#include "tempotext.h"
#include "text.h"
#include "timesig.h"
#include "timesigmap.h"
#include "undo/undo.h"
#include "undo/undocommands.h"
#include "clef.h"
#include "durationlist.h"
#include "tie.h"
#include "tuplet.h"
#include "cantoviaview.h"
#include "drumset.h"
#include "editdata.h"
#include "stringdata.h"
#include "utils.h"
#include "layoutbreak.h"
#include "xmlwriter.h"
#include "element.h"
#include "durationtype.h"
#include "notetype.h"
#include <algorithm>
#include "elementpattern.h"
#include "position.h"
#include "segmentnav.h"
#include "stafftype.h"
#include "tiesegment.h"
#include "glissando.h"
#include "glissandosegment.h"
#include <QBuffer>
#include <QObject>
#include "measurebase.h"
#include "xmlreader.h"
#include "shape.h"
#include <vector>

namespace Cv {

// The scores now alive: the constructor enters each one and the destructor takes it out.
// onElementDestruction asks here before it touches a score, because an element can be deleted when
// its score is already going away.
std::set<Score*> Score::validScores;

// The other constructors delegate here, so each score is registered, starts from the application's
// default style and has one layer named default.
Score::Score()
    : ScoreElement(this), _fileDivision(Canzo::division), _style(Canzo::_defaultStyle), _selection(this),
      _selectionFilter(this)
{
    validScores.insert(this);
    _layerTags[0] = "default";
    _layers.append(Layer { "default", 1 });
    // A style that is copied or replaced as a whole needs this call afterwards, as the other
    // constructors and setStyle also do.
    _style.precomputeValues();
}

// A part takes the default style for parts when one is set, and then forcePartStyle has no effect.
// Otherwise it copies the parent's style and adapts it below.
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
        // Paper size, margins and spatium come from the application default again, so a part does
        // not inherit the page format of the full score.
        for (Sid sid : pageValues) {
            _style.set(sid, Canzo::_defaultStyle.value(sid));
        }
        // A forced part style shows written pitch, gathers empty bars into multi-measure rests and
        // draws no system dividers, whatever the parent has set.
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

// The style that the delegated constructor put together is replaced whole by s. What remains of
// its work is the link to the parent and the copied cvc version.
Score::Score(MasterScore* parent, const CvStyle& s)
    : Score(parent, true)
{
    _style = s;
    _style.precomputeValues();
}

Score::~Score()
{
    // This comes before any deletion: elements destroyed below then find their score no longer
    // registered, and onElementDestruction leaves the selection and command state alone.
    validScores.erase(this);
    for (int i = 0; i < 3; ++i) {
        delete _headerText[i];
        delete _footerText[i];
    }
    qDeleteAll(_systems);
    _systems.clear();
    for (MeasureBase* m = first(); m;) {
        // The successor is read while m still exists, as it cannot be asked for after the delete.
        MeasureBase* nm = m->next();
        if (m->isMeasure()) {
            // A multi-measure rest is not a link in the chain walked here; it hangs on a measure
            // and has to be deleted through it before that measure goes.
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
    imageStore.clearUnused();
}

// No property is stored at this level. Whatever the id and value, the call asks for a new layout
// of everything and reports success.
bool Score::setProperty(Pid, const QVariant&)
{
    _masterScore->setLayoutAll();
    return true;
}

// ---------------------------------------------------------------------------
// shared with the master score
// ---------------------------------------------------------------------------

bool Score::readOnly() const { return _masterScore->readOnly(); }
// This and the forwarders below use _masterScore without a null check, so it must be set before
// any of them is called.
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
// Only a score that belongs to an excerpt has a title here; for others the string is empty.
QString Score::title() const { return _excerpt ? _excerpt->title() : QString(); }
// The answer comes from the shared undo stack, so an edit made in one part makes the master and
// the other parts count as changed too.
bool Score::dirty() const { return !undoStack()->isClean(); }
int Score::state() const { return undoStack()->state(); }

// The command goes onto the master's stack, so edits in a part and in the full score form one
// history and are undone in one order.
void Score::undo(UndoCommand* cmd, EditData* ed) const
{
    undoStack()->push(cmd, ed);
}

// Rests for the new staff are not created yet.
void Score::undoInsertStaff(Staff* staff, int ridx, bool createRests)
{
    undo(new InsertStaff(staff, ridx));
    // The staves of the parts before it plus the index within the part: with 3 staves before the
    // part and ridx 1 the new staff is 4, and the measures gain staves [4, 5). A part not listed
    // yet counts all listed staves, which puts its staves at the end.
    const int s = staffIdx(staff->part()) + ridx;
    for (Measure* m = firstMeasure(); m; m = m->nextMeasure()) {
        m->cmdAddStaves(s, s + 1, createRests);
        // The multi-measure rest is a measure of its own with its own staves, so it has to grow as
        // well, but it is not asked to create rests.
        if (Measure* mmr = m->mmRest()) {
            mmr->cmdAddStaves(s, s + 1, false);
        }
    }
}

// The staff's spanners and measure contents go first, then the staff.
void Score::undoRemoveStaff(Staff* staff)
{
    // The index is taken before anything changes, since the spanner search and the measure
    // commands all need the staff's old place.
    const int i = staff->idx();
    // The spanners are collected first because removing them changes the very containers that the
    // loops walk.
    std::vector<Spanner*> spanners;
    for (const auto& it : _spanner.map()) {
        Spanner* sp = it.second;
        // On staff 0, spanners with the system flag are spared: they belong to the whole system
        // and not to the top staff alone.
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
        // Unlinking comes before removal, so that the copies in other scores are no longer tied to
        // a spanner that is leaving.
        sp->undoUnlink();
        undo(new RemoveElement(sp));
    }
    for (Measure* m = firstMeasure(); m; m = m->nextMeasure()) {
        m->cmdRemoveStaves(i, i + 1);
        if (Measure* mmr = m->mmRest()) {
            mmr->cmdRemoveStaves(i, i + 1);
        }
    }
    // The staff goes last: until then index i still names it, and the measure commands above used
    // that index.
    undo(new RemoveStaff(staff));
}

void Score::undoInsertPart(Part* part, int staffIdx)
{
    // staffIdx is the score-wide index of the part's first staff, not a position in the part list;
    // insertPart turns it into one.
    undo(new InsertPart(part, staffIdx));
}

void Score::undoRemovePart(Part* part, int staffIdx)
{
    undo(new RemovePart(part, staffIdx));
}

int Score::linkId()
{
    // One counter in the master serves all its parts, so an id handed out in one score is not
    // given again in another.
    return _masterScore->_linkIdCounter++;
}

// Reserves an id that is already in use. The counter is raised past it and never lowered: at 5, id
// 9 moves it to 10, while id 3 leaves it at 5.
void Score::linkId(int id)
{
    Score* s = _masterScore;
    if (id >= s->_linkIdCounter) {
        s->_linkIdCounter = id + 1;
    }
}

void Score::addRefresh(const QRectF& r)
{
    // The areas join into one enclosing rectangle, so two small distant changes refresh everything
    // between them as well.
    _refresh |= r;
    cmdState().setUpdateMode(UpdateMode::Update);
}

void Score::setShowInvisible(bool v)
{
    _showInvisible = v;
    // The setters below only ask for an update; a change of invisible elements also has to
    // invalidate the pages' BSP trees.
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
    // Without overlap the style is replaced whole. With it, only values that differ from their
    // defaults in s are laid over this style, so a value that s leaves at its default keeps what
    // this score had set.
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
        // The element's own styleChanged may alter its generated flag, so the flag is saved and
        // put back: following a style must not turn a generated element into one of the user's, or
        // the reverse.
        const bool generated = e->generated();
        e->styleChanged();
        e->setGenerated(generated);
    });
    _masterScore->setLayoutAll();
}

void Score::spatiumChanged(double oldValue, double newValue)
{
    // scanElements takes a plain function pointer, so the callback cannot capture. Both sizes
    // travel through the data pointer as an array, the old one in [0] and the new one in [1].
    double v[2] = { oldValue, newValue };
    scanElements(v, [](void* data, Element* e) {
        const double* sp = static_cast<double*>(data);
        e->spatiumChanged(sp[0], sp[1]);
    }, true);
    // The note head width is kept as a value of its own and depends on the spatium, so it is
    // measured again here.
    _noteHeadWidth = scoreFont()->bbox(SymId::noteheadBlack, newValue / 25.0).width();
}

ScoreFont* Score::scoreFont() const
{
    // The font is looked up at the first request and kept. A font that is already set is never
    // replaced here.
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
    // The list takes the place of insertion from m's own next pointer, so it has to be set before
    // add. A null pos appends.
    m->setNext(pos);
    _measures.add(m);
}

// Frames share the list with measures and are stepped over. A score with frames only, or with
// nothing, gives null.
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

// Only the very first entry is looked at: a leading frame is returned as it is, and a measure is
// swapped for its multi-measure rest when the style shows such rests.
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

// Frames count here, unlike in crMeasure. With one frame and then two measures, measure(1) is the
// first measure but crMeasure(1) is the second. An index past the end gives null.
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
        // The counter moves only on measures, because the test for a measure comes first and the
        // increment is not evaluated for a frame.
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
    // next1 crosses bar lines, so the result can lie in a later measure. firstSegmentMM stays
    // within the first measure and gives null when that one has no segment of the type.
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

// Returns the measure at tick, appending empty measures until the score reaches past it. If the
// score ends at 1/1 in 4/4 and tick is 5/2, measures are added at 1/1 and 2/1, and the second of
// them is returned.
Measure* Score::getCreateMeasure(const Fraction& tick)
{
    Measure* last = lastMeasure();
    if (last && tick < last->endTick()) {
        return tick2measure(tick);
    }
    Fraction end = last ? last->endTick() : Fraction(0, 1);
    while (tick >= end) {
        // The signature in force at the current end sets the length of the new measure, so a later
        // signature in the map takes effect while the score grows.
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

// Finds the last measure that starts at or before tick, so a tick on a bar line belongs to the
// measure on its right. The tick -1/1 stands for the last measure, and other negative ticks give
// the first.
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
    // The end of the score still belongs to the last measure. With measures at 0 and 1/1 and the
    // end at 2/1, tick 2/1 gives the second measure and 5/2 gives null.
    if (lm && tick > lm->endTick()) {
        return nullptr;
    }
    return lm;
}

void Score::appendMeasures(int n)
{
    for (int i = 0; i < n; ++i) {
        // A null position stands for the end of the score, so each call adds one measure behind
        // those already appended.
        insertMeasure(ElementType::MEASURE, nullptr, false, true);
    }
}

bool Score::checkHasMeasures() const
{
    // This asks the laid-out pages and not the measure list, so the answer is no until a layout
    // has placed measures in the first system.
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
    // Negative ticks other than the marker above are lifted to 0. Without that, a tick before the
    // first measure would leave the loop with lm still null.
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
        // The start belongs to the entry and the end does not, so an entry without length never
        // matches and the end of the score gives null. appendMeasuresFromScore uses that null as
        // its mark for copying to the last measure.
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
    // A multi-measure rest has its content at its start, so a tick anywhere inside it is moved
    // there. Its end tick is kept, since segments can stand at the end too.
    if (useMMrest && m->mmRestCount() > 0 && tick != m->endTick()) {
        tick = m->tick();
    }
    Segment* found = nullptr;
    // Several segments can share a tick, such as a clef, a key signature and a chord. With first
    // set the earliest of them is returned at once, otherwise the last of the run; the walk stops
    // as soon as the run is over.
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

// The last chord-rest segment at or before tick, looked for only in the measure that holds the
// tick. With segments at 0 and 1/4, tick 1/8 gives 0 here and 1/4 in tick2rightSegment, while tick
// 1/4 gives the same segment in both.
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
    // Unlike the search to the left, this one goes on into the following measures, by way of
    // multi-measure rests when those are used.
    for (Segment* s = m->first(st); s; s = useMMrest ? s->next1MM(st) : s->next1(st)) {
        if (s->tick() >= tick) {
            return s;
        }
    }
    return nullptr;
}

// The tick of the next chord-rest segment that has an element in track, starting behind the
// segment at tick. The result is -1/1 when none follows or when no segment stands at tick.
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
        // A pickup of one quarter in 4/4 adds four quarters less one, so its first tick counts as
        // the fourth beat and not as the downbeat.
        rtick += timeSig.dUnitTicks() * timeSig.numerator() - m->ticks().ticks();
    }
    return timeSig.rtick2beatType(rtick);
}

int getStaff(System* system, const QPointF& p)
{
    // The point comes in canvas coordinates. Taking off the positions of page and system makes it
    // relative to the system, as the staff boxes are.
    const QPointF pp = p - (system->pos() + system->page()->pos());
    const double sp = system->spatium();
    const int n = system->score()->nstaves();
    for (int i = 0; i < n; ++i) {
        const SysStaff* ss = system->staff(i);
        // Each staff box is widened by one spatium above and below but not sideways. Where widened
        // boxes overlap, the upper staff wins because it is tested first.
        if (ss && ss->bbox().adjusted(0.0, -sp, 0.0, sp).contains(pp)) {
            return i;
        }
    }
    return -1;
}

// The first segment from s on, by step, with an element in the staff of track.
static Segment* crSegmentOfStaff(Segment* s, int& track, Segment* (Segment::*step)(SegmentType) const)
{
    // Integer division drops the voice, which leaves the first track of the staff. track is also
    // an output: it is set to the voice found and stays unchanged when the result is null.
    const int strack = (track / VOICES) * VOICES;
    // The step comes before the test, so the segment passed in is never returned itself.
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

// Walks back in playing order within one track: grace notes before a chord, the chord, then its
// grace notes after. With skipGrace the answer is never a grace note, though cr may be one.
ChordRest* prevChordRest(ChordRest* cr, bool skipGrace)
{
    if (!cr) {
        return nullptr;
    }
    if (cr->isGrace()) {
        Chord* main = static_cast<Chord*>(cr->parent());
        if (!skipGrace) {
            const std::vector<Chord*> l = cr->isGraceAfter() ? main->graceNotesAfter() : main->graceNotesBefore();
            auto i = std::find(l.begin(), l.end(), static_cast<Chord*>(cr));
            // A later grace note of the group has its predecessor in the same list. The first one
            // falls through, to the main chord if it stands after that chord, otherwise to the
            // music before it.
            if (i != l.end() && i != l.begin()) {
                return *(i - 1);
            }
        }
        if (cr->isGraceAfter()) {
            return main;
        }
        // Nothing earlier is left in this group, and the main chord comes after the grace notes,
        // so the search goes on in front of the main chord's segment.
        cr = main;
    } else if (!skipGrace && cr->type() == ElementType::CHORD) {
        // Seen from the main chord, the nearest element before it is the last of its own grace
        // notes.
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
        // Coming from the right, the grace notes after p are met before p itself, and the last of
        // them lies nearest.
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
    // The part has taken the staff just before, and rstaff is its place there. For a listed part
    // with no staves before it, the second staff gets index 0 + 1; for a part not yet listed,
    // staffIdx gives the total and the staff lands at the end.
    const int idx = qBound(0, staffIdx(part) + staff->rstaff(), _staves.size());
    _staves.insert(idx, staff);

    // The count already includes the new staff, so it is the right upper limit for the tracks that
    // are shifted below.
    const int tracks = ntracks();
    for (const auto& i : staff->score()->spannerMap().map()) {
        Spanner* sp = i.second;
        if (sp->systemFlag() || sp->staffIdx() < idx) {
            continue;
        }
        sp->setTrack(qMin(sp->track() + VOICES, tracks - 1));
        // A second track of -1 means none is set; shifting it would turn the marker into a real
        // track number.
        if (sp->track2() != -1) {
            const int t2 = sp->track2() + VOICES;
            // An end track that would fall beyond the last staff goes back to the track where the
            // spanner starts.
            sp->setTrack2(t2 < tracks ? t2 : sp->track());
        }
    }
}

// Spanners below the removed staff move up by one staff.
void Score::removeStaff(Staff* staff)
{
    // The index must be read before the staff leaves the list. Spanners on the removed staff
    // itself are not touched here; undoRemoveStaff has dealt with them before.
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

// idx counts staves, not parts. With parts of 2 and 1 staves, idx 2 puts the new part between
// them; idx 1 does the same, since a part is never split.
void Score::insertPart(Part* part, int idx)
{
    int staff = 0;
    bool inserted = false;
    for (auto i = _parts.begin(); i != _parts.end(); ++i) {
        if (staff >= idx) {
            _parts.insert(i, part);
            inserted = true;
            // The loop must end here, because the insertion makes the iterator invalid.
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

// Only lists the part. Unlike insertPart, this leaves the MIDI mapping and the instruments-changed
// mark to the caller.
void Score::appendPart(Part* part)
{
    _parts.append(part);
}

void Score::appendPart(const InstrumentTemplate* t)
{
    Part* part = new Part(this);
    part->initFromInstrTemplate(t);
    // The number of staves before the new ones is at the same time the staff index of the new
    // part, so it has to be read before the loop adds any.
    const int n = nstaves();
    for (int i = 0; i < t->staffCount; ++i) {
        Staff* staff = new Staff(this);
        staff->setPart(part);
        StaffType* st = staff->staffType(Fraction(0, 1));
        st->setLines(t->staffLines[i]);
        st->setSmall(t->smallStaff[i]);
        staff->staffTypeListChanged(Fraction(0, 1));
        // The first staff carries the bracket for the whole instrument, spanning all the staves of
        // the template.
        if (i == 0) {
            staff->setBracketType(0, t->bracket[0]);
            staff->setBracketSpan(0, t->staffCount);
        }
        // The part is not in the list yet, so undoInsertStaff counts all listed staves as standing
        // before it and adds these at the end in order. The part itself follows after the loop.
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
    // The brackets are adjusted while the staff is still there, because the comparison uses the
    // old staff indices and spans.
    adjustBracketsDel(idx, idx + 1);
    undoRemoveStaff(s);

    bool linkedHere = false;
    if (s->links()) {
        // The list is copied, since removing and unlinking staves changes the link list during the
        // loop.
        const QList<ScoreElement*> ll = *s->links();
        for (ScoreElement* e : ll) {
            Staff* ls = static_cast<Staff*>(e);
            if (ls == s) {
                continue;
            }
            Score* lscore = ls->score();
            // A linked staff in this same score stays where it is. It is only noted, and after the
            // loop the removed staff is taken out of the link once.
            if (lscore == this) {
                linkedHere = true;
                continue;
            }
            lscore->undoRemoveStaff(ls);
            s->score()->undo(new Unlink(ls));
            Part* lpart = ls->part();
            if (lpart && lpart->nstaves() == 0) {
                // Each part's place is its first staff index in its own score, so it is worked out
                // there and not taken from this score's idx.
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
    // The number is read once, because the part loses a staff with each pass.
    const int n = part->nstaves();
    for (int i = 0; i < n; ++i) {
        // The index stays the same on purpose: once a staff is gone, the next one of the part
        // moves up into its place. For staves 3 and 4, index 3 is removed twice.
        cmdRemoveStaff(sidx);
    }
    undoRemovePart(part, sidx);
}

// dst lists the old staff indices in their new order; callers keep the
// staves of a part together.
void Score::sortStaves(QList<int>& dst)
{
    // The systems are built for the old staff order, so they are thrown away; the layout asked for
    // at the end makes new ones.
    qDeleteAll(_systems);
    _systems.clear();
    _parts.clear();
    Part* curPart = nullptr;
    QList<Staff*> dl;
    for (int idx : dst) {
        Staff* staff = _staves.at(idx);
        // A change of part starts a new entry and empties its staff list. If the staves of a part
        // were apart in dst, the second meeting would clear what the first had collected and list
        // the part twice.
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
        // dst holds old indices at their new places, so the place of an index is the new staff.
        // With dst 2, 0, 1 a spanner on old staff 2 goes to staff 0 and one on old staff 0 to
        // staff 1.
        const int idx = dst.indexOf(sp->staffIdx());
        if (idx < 0) {
            continue;
        }
        sp->setTrack(idx * VOICES + sp->voice());
        if (sp->track2() != -1) {
            // The end goes to the same staff as the start and keeps only its voice, which is the
            // remainder by VOICES.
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
            // A bracket that starts on staff 0 and spans 4 staves grows to 5 when [1, 2) is
            // inserted. One that starts below sidx is left alone.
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
            // The deleted range has to lie wholly under the bracket. From staff 0 with span 4,
            // deleting [1, 3) leaves 4 - 2 = 2.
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
            // Only the keys, which are tracks of the score, are renumbered: the staff gets its new
            // place in dst and the voice stays. With dst 1, 0 the second voice of staff 0 moves to
            // track VOICES + 1. dst must therefore name every staff that occurs in the keys.
            const int key = dst.indexOf(i.key() / VOICES) * VOICES + i.key() % VOICES;
            tracks.insert(key, i.value());
        }
        e->setTracks(tracks);
    }
}

// Lists one staff index for each group of staves linked within this score, namely the first. If
// staves 0 and 2 of four are linked, the result is 0, 1, 3.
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

// An unknown name leaves the current layer as it was and returns false.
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
    // Ottavas are missing on purpose: addElement and removeElement handle them in a case of their
    // own, since they also change the sounding pitch.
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

// Such a line is handed to its parent only and stays out of the score's spanner map, both when it
// is added and when it is removed.
static bool anchoredToNote(const Element* e)
{
    return e->type() == ElementType::TEXT_LINE && static_cast<const Spanner*>(e)->anchor() == Spanner::Anchor::NOTE;
}

// An added spanner's segments go back onto the systems they lie on.
static void reattachSegments(Spanner* sp)
{
    // This is a copy, so the loop does not depend on the spanner's own list while the systems take
    // the segments back. Segments without a system are passed over.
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
    // The layout request is made before the element joins and once more afterwards, when its
    // parent or its place in the measure list is known.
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
            // These elements change how the notes of their chord are played, so the chord's play
            // events are made anew.
            createPlayEvents(static_cast<Chord*>(parent));
        }
        break;
    case ElementType::DYNAMIC:
        addLayoutFlags(int(LayoutFlag::FIX_PITCH_VELO));
        setPlaylistDirty();
        break;
    case ElementType::BEAM:
        // The beam holds its chord-rests and each of them points back to it. The back pointers are
        // set again here, since removeElement clears them.
        for (ChordRest* cr : static_cast<Beam*>(e)->elements()) {
            cr->setBeam(static_cast<Beam*>(e));
        }
        break;
    case ElementType::TEMPO:
        // The tempo map is filled from the tempo texts in the segments, so it is rebuilt once the
        // text has joined its segment.
        fixTicks();
        break;
    case ElementType::INSTRUMENT_CHANGE:
        // the segment has entered the part's instrument
        addLayoutFlags(int(LayoutFlag::REBUILD_MIDI_MAPPING));
        setInstrumentsChanged(true);
        break;
    case ElementType::OTTAVA:
        addSpanner(static_cast<Spanner*>(e));
        reattachSegments(static_cast<Spanner*>(e));
        addLayoutFlags(int(LayoutFlag::FIX_PITCH_VELO));
        // The staff works out its ottavas after the spanner has entered the map; in removeElement
        // it does so after the spanner has left.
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

    // A horizontal frame inside a vertical one belongs to that frame and is not in the measure
    // list, so its parent gives it up.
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
        // A beam is only detached: it loses its parent, and its chord-rests let go of it. It keeps
        // its own list of them, from which addElement restores the pointers.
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
        // The beam must not keep a chord or rest that is no longer in the score, and each lyric is
        // taken out along with its chord-rest.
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
    // Only a frame that is alone in its system goes further; a system that holds other measures
    // stays as it is.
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
        // The old place of each page is saved before it is overwritten, because the next page
        // moves there. With pages at x 0, 100 and 200 and the first one gone, the others come to 0
        // and 100, and their numbers drop by one.
        const QPointF next = pg->ipos();
        pg->setPos(pos);
        pos = next;
    }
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
    // The test is written as a negation so that NaN, which fails every comparison, is refused too.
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
    // Both maps need an entry at tick 0. The default is 2 beats a second, or 120 a minute, and the
    // first measure gives the opening signature.
    tempomap()->setTempo(0, defaultTempo);
    sigmap()->clear();
    if (Measure* m = firstMeasure()) {
        sigmap()->add(0, SigEvent(m->ticks(), m->timesig(), 0));
    }
}

void Score::resetTempoRange(const Fraction& tick1, const Fraction& tick2)
{
    // The range includes its start but not its end. When it covers tick 0, clearing takes out the
    // opening entries, and they have to be put back below.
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
        // Old events in the measure go first, so running this again leaves none behind. For a
        // whole score the measures have to come in order, since a fermata reads the tempo set by
        // earlier ones.
        resetTempoRange(start, measure->endTick());

        // Walks back over the entries that end exactly where this measure starts: frames in
        // between and the measure before them. Their pauses belong to this start tick, whose
        // events may just have been cleared.
        for (MeasureBase* mb = measure->prev(); mb && mb->endTick() == start; mb = mb->prev()) {
            const double pause = mb->pause();
            if (pause != 0.0) {
                setPause(start, pause);
            }
        }
        // A breath mark at the end of the previous measure has the same tick as this start, so its
        // pause is set again after the clearing.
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
                // Time signatures are held in the first voice of each staff, so only that track is
                // looked up.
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
                    // A relative tempo depends on what came before it, so it is brought up to date
                    // before its value is read.
                    if (tt->isRelative()) {
                        tt->updateRelative();
                    }
                    setTempo(tt->segment(), tt->tempo());
                }
            }
            if (stretch != 0.0 && stretch != 1.0) {
                // only the stretched segment plays slower
                const double otempo = tempomap()->tempo(segment->tick().ticks());
                // A stretch of 2 at 2 beats a second gives 1 beat a second. For a quarter at tick
                // 0 the old tempo returns at 1/4 - 1/1920 = 479/1920, just before the next
                // segment, so a tempo set on that segment is not disturbed. An entry already
                // standing there is kept.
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
    // A multi-measure rest is as long as all the bars it replaces; the signature map needs the
    // length of a single bar, which its first measure gives.
    if (measure->mmRestCount() > 0) {
        if (Measure* fm = measure->mmRestFirst()) {
            len = fm->ticks();
        }
    }
    // The first measure has no predecessor to compare with; its event at tick 0 comes from
    // fixTicks or resetTempoRange.
    const Measure* pm = measure->prevMeasure();
    if (!pm) {
        return;
    }
    // An event is added only where the bar's real length or its signature differs from the one
    // before, so a pickup and the full bar behind it both get one.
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
    // rebuildTempoAndTimeSigMaps enters the signatures of each measure again, so the staves' lists
    // have to be empty before the walk.
    for (Staff* staff : qAsConst(_staves)) {
        staff->clearTimeSig();
    }
    // The tempo and signature maps are shared with the parts, so only the master may empty and
    // refill them. A part corrects its own ticks and staves.
    if (isMaster()) {
        tempomap()->clear();
        sigmap()->clear();
        sigmap()->add(0, SigEvent(fm->ticks(), fm->timesig(), 0));
    }
    Fraction tick(0, 1);
    for (MeasureBase* mb = first(); mb; mb = mb->next()) {
        // A frame takes the running tick and does not advance it, so it shares the tick of the
        // measure that follows.
        if (!mb->isMeasure()) {
            mb->setTick(tick);
            continue;
        }
        Measure* m = static_cast<Measure*>(mb);
        // If the bar before m grew from 3/4 to 4/4, the running tick is 1/1 while m still says
        // 3/4, and everything in m moves by 1/4. The move has to come before the maps are rebuilt,
        // as they are filled from the ticks.
        const Fraction diff = tick - m->tick();
        const Fraction len = m->ticks();
        m->moveTicks(diff);
        if (Measure* mmr = m->mmRest()) {
            mmr->moveTicks(diff);
        }
        rebuildTempoAndTimeSigMaps(m);
        tick += len;
    }
    // Without any tempo entry the map gets the default, so conversions between ticks and time have
    // a tempo to work with.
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
    // best moves only to segments that have an element in track. The search stays in the measure
    // that holds the tick, so a note held over from the measure before is not found.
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
    // One tick less makes a tick on a bar line fall into the measure that ends there, which is
    // where the wanted chord or rest lies.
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
            // On equal ends the later candidate wins. With two quarters in the first voice, a half
            // note in the second and tick 1/2, the half note is chosen at 0 and then replaced by
            // the quarter that starts at 1/4.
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
    // A tag that exists here wins even when it is empty. Only a missing one is looked up in the
    // master, and the master does not ask itself a second time.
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
    // Only a vertical frame that opens the score is searched; texts in later frames are not
    // considered.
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
        // The style values of each user text style take up 16 consecutive ids with the name at the
        // same place in each block. The third user style therefore has its name at user1Name + 2 *
        // 16. An empty name falls back to the general one.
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
    // A part always counts as a top score; a master does so only when no score precedes it.
    return !isMaster() || !static_cast<const MasterScore*>(this)->prev();
}

// ---------------------------------------------------------------------------
// summary counts
// ---------------------------------------------------------------------------

// Calls f on every chord or rest of the score, segment by segment.
static void forAllChordRests(const Score* score, const std::function<bool(ChordRest*)>& f)
{
    const Measure* m = score->firstMeasure();
    if (!m) {
        return;
    }
    const int ntracks = score->ntracks();
    for (Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        for (int track = 0; track < ntracks; ++track) {
            if (Element* e = seg->element(track)) {
                // Returning false ends the whole walk and not just the segment; hasLyrics stops
                // this way at the first chord or rest with lyrics.
                if (!f(static_cast<ChordRest*>(e))) {
                    return;
                }
            }
        }
    }
}

// Chord symbols are annotations of their segment, not elements of a track, so they need a walk of
// their own. Here too a false from f ends it.
static void forAllHarmonies(const Score* score, const std::function<bool(Element*)>& f)
{
    const Measure* m = score->firstMeasure();
    if (!m) {
        return;
    }
    for (Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        for (Element* e : seg->annotations()) {
            if (e->type() == ElementType::HARMONY && !f(e)) {
                return;
            }
        }
    }
}

bool Score::hasLyrics() const
{
    bool found = false;
    forAllChordRests(this, [&found](ChordRest* cr) {
        found = !cr->lyrics().empty();
        return !found;
    });
    return found;
}

void Score::forAllLyrics(const std::function<void(Lyrics*)>& f) const
{
    forAllChordRests(this, [&f](ChordRest* cr) {
        for (Lyrics* l : cr->lyrics()) {
            f(l);
        }
        return true;
    });
}

int Score::lyricCount() const
{
    int n = 0;
    forAllChordRests(this, [&n](ChordRest* cr) {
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
    forAllHarmonies(this, [&n](Element*) {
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
    // ticks gives the unrolled end, which lies behind the last run; utick2utime takes that run for
    // it, so the whole length is counted.
    return int(std::lround(rl->utick2utime(rl->ticks())));
}

int Score::duration()
{
    MasterScore* ms = masterScore();
    // The repeat list follows the expand setting, so it is switched on before the list is fetched
    // and then put back to what the user had.
    const bool expand = ms->expandRepeats();
    ms->setExpandRepeats(true);
    const int seconds = playingTime(repeatList());
    ms->setExpandRepeats(expand);
    return seconds;
}

int Score::durationWithoutRepeats()
{
    // This reads the second repeat list and so has no need to change the expand setting.
    return playingTime(repeatList2());
}

void Score::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    for (MeasureBase* mb = first(); mb; mb = mb->next()) {
        mb->scanElements(data, func, all);
        if (mb->isMeasure()) {
            // Multi-measure rests are not in the chain of measures, so they are visited through
            // the measure that holds them, whether or not they are shown at the moment.
            if (Measure* mmr = static_cast<Measure*>(mb)->mmRest()) {
                mmr->scanElements(data, func, all);
            }
        }
    }
}

void Score::onElementDestruction(Element* e)
{
    Score* score = e->score();
    // The pointer is only compared with the registered scores before use, so an element that
    // outlives its score does no harm. For a living score, its selection and command state must
    // drop the element, or they would keep a pointer to freed memory.
    if (!score || !validScores.count(score)) {
        return;
    }
    score->selection().remove(e);
    score->cmdState().unsetElement(e);
}

// Each note goes in with its pitch and the key in force at its chord. The spellings come back in
// the same order, so the index joins the two lists.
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
    // The qualified name picks the free function; without it this member function would be found
    // and hide it.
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
    // A null end lets the walk run to the end of the score, as spell() without arguments wants.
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

// Rests and empty tracks both give null, so the note searches can pass over them with one test.
static Chord* chordAt(const Segment* s, int track)
{
    Element* e = s->element(track);
    return e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e) : nullptr;
}

// Looks first at the next lower note of the same chord, then at the top notes of lower tracks in
// the segment, then at earlier segments. When nothing is found it returns n itself, so repeated
// calls simply stay at the first note.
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
    // Earlier segments are searched from the last voice of this staff down to track 0. The staves
    // above are thus included, while nextNote keeps to the staff.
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
    // In the same segment only the voices after this one are left; in later segments the search
    // starts again at the first voice of the staff. From each chord the lowest note is taken,
    // mirroring the top note in prevNote.
    for (int track = n->track() + 1; track < etrack; ++track) {
        if (Chord* c = chordAt(seg, track)) {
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
    // The window holds seven notes: three before, the note itself at index 3 and three after. Near
    // the start or end of the music the outermost note is repeated, so the size stays at seven.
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
    // Index 3 is the place of the note in the window; the neighbours only influence the choice and
    // are not respelled.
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
        // The staff holds the written key, and the instrument's transposition turns it into the
        // sounding one. With a chromatic value of -2, a written D major gives C major. In concert
        // pitch the key already is the sounding one.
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
            // This is the reverse of keysig: the list has sounding keys, and a staff in written
            // pitch needs the transposed one, hence the minus sign. With a chromatic value of -2,
            // C major becomes D major. Custom and atonal keys are taken over unchanged.
            if (instr->transpose().chromatic && !styleB(Sid::concertPitch) && !ev.custom() && !ev.isAtonal()) {
                ev.setKey(transposeKey(ev.key(), Interval(-instr->transpose().chromatic), part->preferSharpFlat()));
            }
            KeySig* ks = new KeySig(this);
            ks->setTrack(staffIdx * VOICES);
            ks->setKeySigEvent(ev);
            Segment* seg = m->getSegmentR(SegmentType::KeySig, tick - m->tick());
            ks->setParent(seg);
            seg->add(ks);
        }
    }
}

// Chord symbols are transposed once they exist; so far the key signatures.
void Score::cmdConcertPitchChanged(bool flag, bool)
{
    // The style value is changed through undo like the key signatures below, so both can be taken
    // back.
    undoChangeStyleVal(Sid::concertPitch, flag);
    const Fraction zero(0, 1);
    const Segment* ls = lastSegment();
    const Fraction end = ls ? ls->tick() : zero;
    for (Staff* st : _staves) {
        if (st->isDrumStaff(zero)) {
            continue;
        }
        const Part* part = st->part();
        Interval interval = part->instrument()->transpose();
        // A part with several instruments goes on even if its first one does not transpose, as a
        // later one may.
        if (interval.isZero() && part->instruments().size() == 1) {
            continue;
        }
        if (!flag) {
            interval.flip();
        }
        const int idx = st->idx();
        // With useInstrument set, transposeKeys takes the interval from the instrument at each key
        // signature, so instrument changes are respected. Going back to written pitch flips it.
        transposeKeys(idx, idx + 1, zero, end, interval, true, !flag);
    }
}

// The key signatures of the staves [staffStart, staffEnd) standing in
// [tickStart, tickEnd], through undo; custom and atonal keys stay. With
// useInstrument the interval is the instrument's at each key signature,
// flipped with flip.
void Score::transposeKeys(int staffStart, int staffEnd, const Fraction& tickStart, const Fraction& tickEnd,
                          const Interval& interval, bool useInstrument, bool flip)
{
    for (int staffIdx = staffStart; staffIdx < staffEnd; ++staffIdx) {
        Staff* st = staff(staffIdx);
        if (!st) {
            continue;
        }
        const int track = staffIdx * VOICES;
        for (Segment* s = firstSegment(SegmentType::KeySig); s; s = s->next1(SegmentType::KeySig)) {
            if (s->tick() < tickStart) {
                continue;
            }
            // The segments come in ascending ticks, so none of the later ones can lie in the
            // range.
            if (s->tick() > tickEnd) {
                break;
            }
            Element* e = s->element(track);
            if (!e || e->type() != ElementType::KEY_SIG) {
                continue;
            }
            KeySig* ks = static_cast<KeySig*>(e);
            if (ks->isCustom() || ks->isAtonal()) {
                continue;
            }
            // A fresh copy is taken for each key signature; flipping a shared one would reverse
            // the direction at every second signature.
            Interval v = interval;
            if (useInstrument) {
                v = st->part()->instrument(s->tick())->transpose();
                if (flip) {
                    v.flip();
                }
            }
            KeySigEvent ev = ks->keySigEvent();
            ev.setKey(transposeKey(ev.key(), v, st->part()->preferSharpFlat()));
            undo(new ChangeKeySig(ks, ev, ks->showCourtesy()));
        }
    }
}

// Changes the key signature of staff at tick, or adds one there.
void Score::undoChangeKeySig(Staff* st, const Fraction& tick, KeySigEvent key)
{
    Measure* m = tick2measure(tick);
    if (!m) {
        return;
    }
    const int track = st->idx() * VOICES;
    // A missing key signature segment is created through undo. An existing signature is then
    // changed and keeps its courtesy setting, while an empty place gets a new one.
    Segment* s = m->undoGetSegmentR(SegmentType::KeySig, tick - m->tick());
    Element* e = s->element(track);
    if (e && e->type() == ElementType::KEY_SIG) {
        undo(new ChangeKeySig(static_cast<KeySig*>(e), key, static_cast<KeySig*>(e)->showCourtesy()));
        return;
    }
    KeySig* ks = new KeySig(this);
    ks->setTrack(track);
    ks->setKeySigEvent(key);
    ks->setParent(s);
    undoAddElement(ks);
}

void Score::undoChangeStyleVal(Sid idx, const QVariant& v)
{
    undo(new ChangeStyleVal(this, idx, v));
}

// ---------------------------------------------------------------------------
// lyrics text and rehearsal marks
// ---------------------------------------------------------------------------

void Score::addLyrics(const Fraction& tick, int staffIdx, const QString& text)
{
    // Text made up of spaces only adds nothing, and neither does a tick where no chord-rest
    // segment stands.
    if (text.trimmed().isEmpty()) {
        return;
    }
    Measure* m = tick2measure(tick);
    Segment* seg = m ? m->findSegmentR(SegmentType::ChordRest, tick - m->tick()) : nullptr;
    if (!seg) {
        return;
    }
    // The first voice of the staff that has a chord or rest at the tick gets the syllable, and the
    // search ends there.
    for (int track = staffIdx * VOICES; track < (staffIdx + 1) * VOICES; ++track) {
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
        // The count is updated before the measure is judged for this verse, so extractLyrics
        // learns of all verses even from chords that lack this one.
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
    ms->setExpandRepeats(true);
    const RepeatList* rl = repeatList();
    QString result;
    for (int track = 0; track < ntracks(); track += VOICES) {
        bool found = false;
        int verses = 1;
        // The playback count tells how often a measure has been sung and so which verse is next.
        // It starts at 0 again for each staff.
        for (Measure* m = firstMeasure(); m; m = m->nextMeasure()) {
            m->setPlaybackCount(0);
        }
        for (const RepeatSegment* rs : *rl) {
            const int endTick = rs->tick + rs->len();
            for (Measure* m = tick2measure(Fraction::fromTicks(rs->tick)); m; m = m->nextMeasure()) {
                // A measure that is passed twice gives verse 0 the first time and verse 1 the
                // second, because the count goes up after each pass.
                found |= appendVerse(result, m, track, m->playbackCount(), verses);
                m->setPlaybackCount(m->playbackCount() + 1);
                if (m->endTick().ticks() >= endTick) {
                    break;
                }
            }
        }
        for (int verse = 0; verse < verses; ++verse) {
            for (Measure* m = firstMeasure(); m; m = m->nextMeasure()) {
                // A measure that was played once but has three verses gave verse 0 in the walk
                // above; verses 1 and 2 follow here. Verses below the count have already been
                // used.
                if (m->playbackCount() <= verse) {
                    found |= appendVerse(result, m, track, verse, verses);
                }
            }
        }
        if (found) {
            // An empty line separates the staves; staves without lyrics add none, and the last one
            // is trimmed off at the end.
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
    // Measures are counted from 0 inside and from 1 for the reader.
    const Measure* m = e->findMeasure();
    return m ? m->no() + 1 : 0;
}

// A becomes B, Z becomes AA, AA becomes BB and 7 becomes 8. Texts outside these patterns, such as
// AB, give the current mark's own text or, without a current mark, the previous text with an
// apostrophe. previous must not be null; current may be.
QString Score::nextRehearsalMarkText(RehearsalMark* previous, RehearsalMark* current) const
{
    const QString p = previous->xmlText();
    const QString fallback = current ? current->xmlText() : p + "'";
    if (p.length() == 1 && p[0].isLetter()) {
        // Z and z are handled first, because the characters that follow them are not letters.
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
        // Only doubled letters form a sequence, and it ends with ZZ in either case.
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
        n = measureNumber(current);
    } else {
        n += 1;
    }
    return QString("%1").arg(n);
}

QString Score::createRehearsalMarkText(RehearsalMark* current) const
{
    const Fraction tick = current->parent() ? static_cast<Segment*>(current->parent())->tick() : current->tick();
    RehearsalMark* before = nullptr;
    RehearsalMark* after = nullptr;
    // The walk ends at the first mark behind the tick, and by then before holds the nearest one in
    // front. Marks at the tick itself are ignored, so the current mark does not count as its own
    // neighbour.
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
    if (s == current->xmlText()) {
        return s;
    }
    if (after && s == after->xmlText()) {
        // the proposed text is taken by the next mark
        const QString b = before->xmlText();
        // A mark between two consecutive ones gets an in-between name: A and B give A1, AA and BB
        // give AB, and 1 and 2 give 1A.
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

// ---------------------------------------------------------------------------
// appending scores and inserting time
// ---------------------------------------------------------------------------

bool Score::appendScore(Score* score, bool addPageBreak, bool addSectionBreak)
{
    // The source must not have more parts or staves than this score, and this score must already
    // hold something to append to.
    if (parts().size() < score->parts().size() || nstaves() < score->nstaves() || !last()) {
        return false;
    }
    MeasureBase* lmb = last();
    if (addPageBreak) {
        if (!lmb->pageBreak()) {
            // A page break takes the place of a line break, so the line break is removed first.
            // Without addPageBreak either kind already present is enough.
            lmb->undoSetBreak(false, LayoutBreak::LINE);
            lmb->undoSetBreak(true, LayoutBreak::PAGE);
        }
    } else if (!lmb->lineBreak() && !lmb->pageBreak()) {
        lmb->undoSetBreak(true, LayoutBreak::LINE);
    }
    if (addSectionBreak && !lmb->sectionBreak()) {
        lmb->undoSetBreak(true, LayoutBreak::SECTION);
    }
    // The measures are copied with their pitches and keys as they stand, so both scores must show
    // the same kind of pitch. It is the source score that is switched.
    if (score->styleB(Sid::concertPitch) != styleB(Sid::concertPitch)) {
        score->cmdConcertPitchChanged(styleB(Sid::concertPitch));
    }
    appendMeasuresFromScore(score, Fraction(0, 1), score->last()->endTick());
    masterScore()->setLayoutAll();
    return true;
}

// The key signatures, clefs and time signatures of a copied measure enter
// the maps of the staves, as adding them to their segments would: a copy
// is made in its source score, outside this score's segments.
static void registerSignatures(Measure* m)
{
    Score* score = m->score();
    for (Segment* s = m->first(); s; s = s->next()) {
        for (int staffIdx = 0; staffIdx < score->nstaves(); ++staffIdx) {
            Element* e = s->element(staffIdx * VOICES);
            if (!e) {
                continue;
            }
            Staff* st = score->staff(staffIdx);
            switch (e->type()) {
            case ElementType::KEY_SIG:
                // A generated key signature is left out, since it is not a change that the staff's
                // key map should record.
                if (!e->generated()) {
                    st->setKey(s->tick(), static_cast<KeySig*>(e)->keySigEvent());
                }
                break;
            case ElementType::CLEF:
                st->setClef(e);
                break;
            case ElementType::TIME_SIG:
                st->addTimeSig(static_cast<TimeSig*>(e));
                break;
            default:
                break;
            }
        }
    }
}

// The element of track in the first segment of type st in m, or null.
static Element* firstOfType(Measure* m, SegmentType st, int track, Segment** seg)
{
    *seg = m->first(st);
    return *seg ? (*seg)->element(track) : nullptr;
}

// The terms are compared one by one, so 2/4 and 4/8 count as different, and so do equal signatures
// with another stretch.
static bool sameTimeSig(const TimeSig* a, const TimeSig* b)
{
    return a->sig().numerator() == b->sig().numerator() && a->sig().denominator() == b->sig().denominator()
           && a->stretch() == b->stretch();
}

// Keys, time signatures and clefs stay continuous at the seam: one
// repeating what is in force is taken out, one that changes is written.
// Staves that the source score does not have are left alone.
static void joinSignatures(Score* score, const Score* src, Measure* fm, const Fraction& sourceTick)
{
    const Fraction tick = fm->tick();
    // One tick before the seam shows what was in force at the end of the older music.
    const Fraction before = tick - Fraction::fromTicks(1);
    const int nstaves = std::min(score->nstaves(), src->nstaves());
    for (int staffIdx = 0; staffIdx < nstaves; ++staffIdx) {
        Staff* st = score->staff(staffIdx);
        const Staff* sst = src->staff(staffIdx);
        const int track = staffIdx * VOICES;
        Segment* seg = nullptr;

        const KeySigEvent srcKey = sst->keySigEvent(sourceTick);
        if (st->keySigEvent(tick) == srcKey) {
            // The signature is superfluous only if it stands exactly at the seam and the same key
            // was in force before it. G major followed by G major loses the new sign; D major
            // after G major keeps it.
            if (st->currentKeyTick(tick) == tick && st->keySigEvent(before) == srcKey) {
                if (Element* e = firstOfType(fm, SegmentType::KeySig, track, &seg)) {
                    seg->remove(e);
                    delete e;
                }
            }
        } else {
            Segment* s = fm->undoGetSegmentR(SegmentType::KeySig, Fraction(0, 1));
            Element* e = s->element(track);
            if (e && e->type() == ElementType::KEY_SIG) {
                // The sign and the staff's key map are both set, because changing the element in
                // place does not pass through the segment's add.
                static_cast<KeySig*>(e)->setKeySigEvent(srcKey);
                st->setKey(tick, srcKey);
            } else {
                KeySig* ks = new KeySig(score);
                ks->setTrack(track);
                ks->setKeySigEvent(srcKey);
                s->add(ks);
            }
        }

        const TimeSig* srcTs = sst->timeSig(sourceTick);
        const TimeSig* curTs = st->timeSig(tick);
        const TimeSig* prevTs = st->timeSig(before);
        // The copied signature goes only if it stands at the seam and repeats the one before, with
        // source and copy in agreement. A missing signature on either side of that agreement does
        // not count against it.
        if ((!srcTs || !curTs || sameTimeSig(srcTs, curTs)) && st->currentTimeSigTick(tick) == tick && prevTs
            && srcTs && sameTimeSig(prevTs, srcTs)) {
            if (Element* e = firstOfType(fm, SegmentType::TimeSig, track, &seg)) {
                seg->remove(e);
                delete e;
            }
        } else if (srcTs && curTs && !sameTimeSig(srcTs, curTs)) {
            Segment* s = fm->undoGetSegmentR(SegmentType::TimeSig, Fraction(0, 1));
            if (!s->element(track)) {
                // The copy still belongs to the source score after cloning, so its score is set
                // before the segment takes it.
                TimeSig* ts = srcTs->clone();
                ts->setScore(score);
                ts->setTrack(track);
                s->add(ts);
            }
        }

        const ClefTypeList srcClef = sst->clefType(sourceTick);
        if (st->clefType(tick) == srcClef) {
            if (st->currentClefTick(tick) == tick && st->clefType(before) == srcClef) {
                Element* e = firstOfType(fm, SegmentType::Clef, track, &seg);
                // A clef at the start of a measure can be in either kind of segment, so the header
                // is tried when the plain one has none.
                if (!e) {
                    e = firstOfType(fm, SegmentType::HeaderClef, track, &seg);
                }
                if (e) {
                    seg->remove(e);
                    delete e;
                }
            }
        } else {
            Segment* s = fm->undoGetSegmentR(SegmentType::HeaderClef, Fraction(0, 1));
            if (!s->element(track)) {
                Clef* clef = new Clef(score);
                clef->setTrack(track);
                clef->setClefType(srcClef.concertClef);
                clef->setParent(s);
                score->undoAddElement(clef);
            }
        }
    }
}

// Measures are copied with their contents; ties and spanners between the
// copies are not reconnected yet.
bool Score::appendMeasuresFromScore(Score* score, const Fraction& startTick, const Fraction& endTick)
{
    // This is noted before anything is appended, because afterwards last() would be a copied
    // measure. An empty score has no seam to join.
    const bool seam = last() != nullptr;
    const Fraction tickOfAppend = seam ? last()->endTick() : Fraction(0, 1);
    MeasureBase* fmb = score->tick2measureBase(startTick);
    MeasureBase* emb = score->tick2measureBase(endTick);
    const Fraction sourceTick = fmb ? fmb->tick() : startTick;
    Fraction tick = tickOfAppend;
    // The measure at endTick is not copied. When endTick is the end of the source, emb is null and
    // the copy runs to its last measure.
    for (MeasureBase* cmb = fmb; cmb && cmb != emb; cmb = cmb->next()) {
        MeasureBase* nmb = static_cast<MeasureBase*>(cmb->clone());
        nmb->setScore(this);
        nmb->setTick(tick);
        // The clone may still carry the source's neighbours, so both links are cleared before it
        // enters this list.
        nmb->setNext(nullptr);
        nmb->setPrev(nullptr);
        if (nmb->isMeasure()) {
            Measure* nm = static_cast<Measure*>(nmb);
            // A source with fewer staves leaves its copies too narrow; the missing staves are
            // added so that each measure has one for every staff of this score.
            for (int idx = int(nm->mstaves().size()); idx < nstaves(); ++idx) {
                nm->insertStaff(staff(idx), idx);
            }
            tick += nm->ticks();
        }
        // The measure has its score, tick and staves by now, and registerSignatures relies on all
        // three.
        addMeasure(nmb, nullptr);
        if (nmb->isMeasure()) {
            registerSignatures(static_cast<Measure*>(nmb));
        }
    }
    fixTicks();

    // A tick on a bar line gives the measure on its right, so this is the first copied one.
    Measure* fm = tick2measure(tickOfAppend);
    for (Measure* m = fm; m; m = m->nextMeasure()) {
        for (int staffIdx = 0; staffIdx < nstaves(); ++staffIdx) {
            Fraction len;
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                for (int track = staffIdx * VOICES; track < (staffIdx + 1) * VOICES; ++track) {
                    if (Element* e = s->element(track)) {
                        len += static_cast<ChordRest*>(e)->actualTicks();
                    }
                }
            }
            // A staff with no chord or rest in any voice has length zero, as the added staves do,
            // and gets a whole-measure rest in its first voice.
            if (len.isZero()) {
                addRest(m->tick(), staffIdx * VOICES, TDuration(TDuration::DurationType::V_MEASURE), nullptr);
            }
        }
    }
    // This comes after fixTicks, since the comparison at the seam reads the staves' maps at the
    // final ticks.
    if (fm && seam) {
        joinSignatures(this, score, fm, sourceTick);
    }
    return true;
}

// Only the lists that staves and parts keep by tick are shifted. Measures and the shared maps are
// not moved here.
void Score::insertTime(const Fraction& tick, const Fraction& len)
{
    for (Staff* st : _staves) {
        st->insertTime(tick, len);
    }
    for (Part* p : _parts) {
        p->insertTime(tick, len);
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
        // The reader can tell a voice only by its place in the row. If the last voice written was
        // 0 and track is 2, an empty element for 1 comes first. The clipboard form has no voice
        // elements and names the track in its locations.
        for (int i = *lastTrackWritten + 1; i < track; ++i) {
            xml.tagE("voice");
        }
        xml.stag("voice");
        // A new voice begins at the start of the range again, wherever the previous one ended, so
        // the comparison below writes a location if its first element comes later.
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
        // The location holds the distance from the writer's position: from 1/4 to a segment at 1/2
        // in the same track it is 1/4. The position is then moved, so the next element there needs
        // none.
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
    const Measure* lastM = lastMeasure();
    // The end is taken before eseg may be moved below, so the limits for the spanners follow the
    // range that was asked for.
    const Fraction endTick = eseg ? eseg->tick() : (lastM ? lastM->endTick() : Fraction(0, 1));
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

    // the spanners that may start or end in the range; the map's result list
    // is reused by every query, so it is copied
    std::vector<const Spanner*> spanners;
    for (const auto& iv : _spanner.findOverlapping(sseg->tick().ticks(), endTick.ticks())) {
        const Spanner* sp = iv.value;
        // Generated spanners, those the writer refuses and, for the clipboard, voltas are left out
        // once here, so the loops below need not test again.
        if (sp->generated() || !xml.canWrite(sp) || (clip && sp->type() == ElementType::VOLTA)) {
            continue;
        }
        spanners.push_back(sp);
    }
    // whether sp ends inside the range written to the clipboard
    auto endsInRange = [endTick](const Spanner* sp) {
        // A spanner tied to a chord or note ends on that element, so the element must lie before
        // the end of the range. One tied to a segment may end exactly at the boundary.
        const bool atElement = sp->anchor() == Spanner::Anchor::CHORD || sp->anchor() == Spanner::Anchor::NOTE;
        return atElement ? sp->tick2() < endTick : sp->tick2() <= endTick;
    };

    // One less than the first track, so that the first voice with content is opened and the
    // skipped ones before it are counted from strack.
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
            // The voice start and the move are written only when something follows them, so a
            // track without content leaves no trace. Each place below that writes clears the flag.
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
                        // The offset makes the bar line of staff i appear under the current track
                        // while it is written. It is put back at once, as later elements need the
                        // usual offset.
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

            // Spanners are not written at the segments of a multi-measure rest, which only stands
            // for the real measures.
            if (segment->isChordRestType() && segment->measure()->mmRestCount() == 0) {
                for (const Spanner* sp : spanners) {
                    if (sp->type() == ElementType::SLUR) {
                        continue;
                    }
                    // On the clipboard a spanner is written only if both ends lie in the range:
                    // the start asks whether the end is inside, and the end asks the same of the
                    // start, so no half of a pair is left alone.
                    if (sp->track() == track && sp->tick() == segment->tick() && (!clip || endsInRange(sp))) {
                        if (needMove) {
                            voiceOpened |= writeVoiceStartAndMove(xml, segment, startTick, track, &lastTrackWritten);
                            needMove = false;
                        }
                        sp->writeSpannerStart(xml, segment, track);
                    }
                    if (sp->tick2() == segment->tick() && sp->effectiveTrack2() == track
                        && (!clip || sp->tick() >= sseg->tick())) {
                        if (needMove) {
                            voiceOpened |= writeVoiceStartAndMove(xml, segment, startTick, track, &lastTrackWritten);
                            needMove = false;
                        }
                        sp->writeSpannerEnd(xml, segment, track);
                    }
                }
            }

            // This test comes after annotations and spanners, because those have to be written
            // even where the track has no element of its own.
            if (!e || e->generated() || !xml.canWrite(e)) {
                continue;
            }

            // Before the first chord or rest of each staff, the key and time signature in force
            // there are written, unless the range has already brought its own. Text cut from the
            // middle of a score thus still has its signatures.
            if (forceTimeSig && track % VOICES == 0 && segment->isChordRestType() && !timeSigWritten
                && !crWritten) {
                voiceOpened |= writeVoiceStartAndMove(xml, segment, startTick, track, &lastTrackWritten);
                needMove = false;
                Staff* st = staff(track / VOICES);
                if (!keySigWritten && st) {
                    // These two signatures exist only to be written and never join a segment.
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
                // The tuplet's opening has to come before its first element and its closing after
                // its last, so the two calls enclose the element.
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
        // spanners that end with the range end at the last measure
        if ((!eseg || clip) && lastM) {
            for (const Spanner* sp : spanners) {
                if (sp->type() != ElementType::SLUR && sp->tick2() == endTick && sp->effectiveTrack2() == track
                    && (!clip || sp->tick() >= sseg->tick())) {
                    sp->writeSpannerEnd(xml, lastM, track, endTick);
                }
            }
        }
        // The voice is closed only if this track opened one.
        if (voiceOpened) {
            xml.etag();
        }
    }
}

// The change is recorded in the open macro without being executed again; the
// linked copies of a linked property are changed to the element's new value.
bool Score::undoPropertyChanged(Element* e, Pid id, const QVariant& oldValue, PropertyFlags ps)
{
    bool changed = false;
    const PropertyFlags oldFlags = e->propertyFlags(id);
    // The property must already have its new value when this is called; oldValue is what undo goes
    // back to. A change of the flags alone is recorded too.
    if (e->getProperty(id) != oldValue || oldFlags != ps) {
        e->setPropertyFlags(id, ps);
        undoStack()->push1(new ChangeProperty(e, id, oldValue, oldFlags));
        changed = true;
    }
    if (propertyLink(id) && e->links()) {
        const QVariant v = e->getProperty(id);
        for (ScoreElement* se : e->linkList()) {
            // A copy that already has the value gets no command, so the undo history holds no
            // steps without effect.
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

void Score::splitMeasure(Segment*)
{
}

void Score::cmdInsertClef(Clef* clef, ChordRest*)
{
    // The caller gives the clef away with this call and must not use it afterwards.
    delete clef;
}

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
    // The writer has to be flushed before the bytes are read, or the end of the document could
    // still be missing.
    xml.flush();
    buffer.close();

    XmlReader r(buffer.buffer());
    // The copy starts from this score's style, and the caller owns the score it gets back.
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
    const int n = int(elements.size());
    // Since the first and last stay in place, there is nothing to move with fewer than three.
    if (n < 3) {
        return;
    }
    const double x1 = elements.front()->segment()->x();
    const double x2 = elements.back()->segment()->x();

    std::vector<double> width(size_t(n) - 1);
    std::vector<int> ticks(size_t(n) - 1);
    int minTicks = 100000;
    for (int i = 0; i < n - 1; ++i) {
        // Each gap starts at the smallest width at which the two neighbouring shapes do not
        // collide.
        width[size_t(i)] = elements[size_t(i)]->shape().minHorizontalDistance(elements[size_t(i) + 1]->shape());
        ticks[size_t(i)] = elements[size_t(i)]->ticks().ticks();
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
        // The shortest gap gets a stretch of 1, one twice as long 1 + 0.865617 * ln 2, about 1.6,
        // and one four times as long about 2.2. Longer notes thus get more room, though less than
        // in proportion.
        const double stretch = 1.0 + 0.865617 * std::log(double(ticks[size_t(i)]) / double(minTicks));
        springs.push_back({ i, stretch, width[size_t(i)], width[size_t(i)] / stretch });
        minimum += width[size_t(i)];
    }
    // The pre-tension is the force at which a spring begins to exceed its smallest width. In
    // ascending order, the springs that give way first come first.
    std::stable_sort(springs.begin(), springs.end(),
                     [](const Spring& a, const Spring& b) { return a.preTension < b.preTension; });

    const double available = x2 - x1;
    double force = 0.0;
    // Without spare room the force stays 0 and each gap keeps its smallest width.
    if (available > minimum) {
        double c = springs.front().stretch;
        for (size_t i = 0; i < springs.size(); ++i) {
            minimum -= springs[i].fix;
            // minimum now holds only the gaps that do not stretch yet. For gaps of 10 and 20 with
            // stretch 1 and 34 available, the force is (34 - 20) / 1 = 14. That is below 20, so
            // the second gap stays and the widths are 14 and 20. With 50 available both stretch,
            // to 25 each.
            force = (available - minimum) / c;
            if (i + 1 == springs.size() || force <= springs[i + 1].preTension) {
                break;
            }
            c += springs[i + 1].stretch;
        }
    }
    for (const Spring& s : springs) {
        // A spring not reached by the force keeps its smallest width, which is why the larger of
        // the two values is taken.
        width[size_t(s.gap)] = std::max(width[size_t(s.gap)], s.stretch * force);
    }

    double x = x1;
    for (int i = 1; i < n - 1; ++i) {
        ChordRest* cr = elements[size_t(i)];
        x += width[size_t(i) - 1];
        // The segments stay where they are, so x, measured like the segment positions, is turned
        // into a shift of the chord-rest against its own segment. The height is unchanged.
        cr->setPos(cr->ipos().x() + x - cr->segment()->x(), cr->ipos().y());
    }
}

// Stand-ins for the score commands that measure drops call; the undo
// commands complete them.

void Score::undoChangeClef(Staff*, Element*, ClefType, bool)
{
}

void Score::cmdAddTimeSig(Measure*, int, TimeSig* ts, bool)
{
    // The time signature passes to this call and is deleted here, so the caller must not touch it
    // again.
    delete ts;
}

void Score::undoAddBracket(Staff*, int, BracketType, int)
{
}

}  // namespace Cv
