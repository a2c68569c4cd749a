/*
 * Holds one line of music, or one vertical frame, on a page: its measures, an area for each staff,
 * and the brackets, names, dividers and spanner segments around them. Layout takes two passes.
 * layoutSystem() lays out names and brackets, derives the left margin from their widths and gives
 * the staff areas provisional boxes; layout2() then stacks the visible staves by style distances,
 * spacers and skylines, and fits measures, brackets and names to the result. minDistance()
 * compares the outer staves of two systems to tell how far apart they must be. Staff areas,
 * brackets and dividers are owned here, while measures and spanner segments are only referred to.
 */
#include "system.h"

#include <algorithm>

#include "notes/beam.h"
#include "frames/box.h"
#include "marks/bracket.h"
#include "marks/bracketitem.h"
#include "notes/chordrest.h"
#include "frames/hbox.h"
#include "instruments/instrument.h"
#include "instrumentname.h"
#include "measure.h"
#include "page.h"
#include "part.h"
#include "score.h"
#include "segment.h"
#include "marks/spacer.h"
#include "spanners/spanner.h"
#include "staff.h"
#include "marks/systemdivider.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// ---------------------------------------------------------------------------
// SysStaff
// ---------------------------------------------------------------------------

SysStaff::~SysStaff()
{
    // The area owns its names, so a name handed to another area must also leave this list, or it
    // would be deleted twice.
    qDeleteAll(_instrumentNames);
}

// Records the place and height that layout2() has just given the staff, so that restoreLayout()
// can bring them back after the staff has been moved.
void SysStaff::saveLayout()
{
    _savedY = _bbox.y();
    _savedHeight = _bbox.height();
}

void SysStaff::restoreLayout()
{
    // QRectF::setY() moves the top edge and leaves the bottom where it is, which changes the
    // height. The height must therefore be set second. With a box from 10 to 30 and a saved y of
    // 0, the first call makes the height 30 and the next one puts back the saved value.
    _bbox.setY(_savedY);
    _bbox.setHeight(_savedHeight);
}

// ---------------------------------------------------------------------------
// System: measure bases
// ---------------------------------------------------------------------------

// A beam hangs in the system of its first chord-rest's measure; one that
// would outlive the system, or leave it with its measure, lets go of it.
static void releaseBeams(MeasureBase* mb, const System* system)
{
    if (!mb->isMeasure()) {
        return;
    }
    for (Segment* s = static_cast<Measure*>(mb)->first(SegmentType::ChordRest); s;
         s = s->next(SegmentType::ChordRest)) {
        for (Element* e : s->elist()) {
            if (!e || !e->isChordRest()) {
                continue;
            }
            Beam* b = static_cast<ChordRest*>(e)->beam();
            // A beam whose parent is a different system is left alone, since that system still
            // holds it.
            if (b && b->parent() == system) {
                b->setParent(nullptr);
            }
        }
    }
}

// Spanner segments and measure bases outlive the system, so they are unhooked and not deleted. The
// parent is compared first because a relayout may already have given the element to another
// system, and clearing it then would cut that newer link.
System::~System()
{
    for (SpannerSegment* ss : _spannerSegments) {
        if (ss->parent() == this) {
            ss->setParent(nullptr);
        }
    }
    for (MeasureBase* mb : qAsConst(_ml)) {
        releaseBeams(mb, this);
        if (mb->system() == this) {
            mb->setParent(nullptr);
        }
    }
    for (SysStaff* s : _staves) {
        delete s;
    }
    // Brackets and dividers belong to the system and go with it; deleting a divider that was never
    // set is harmless, as delete accepts null.
    qDeleteAll(_brackets);
    delete _leftDivider;
    delete _rightDivider;
}

Page* System::page() const
{
    return static_cast<Page*>(parent());
}

void System::appendMeasure(MeasureBase* mb)
{
    mb->setSystem(this);
    _ml.append(mb);
}

void System::removeMeasure(MeasureBase* mb)
{
    _ml.removeAll(mb);
    // Works at any point relative to the removal from the list, because the beams are found
    // through the measure itself and not through _ml.
    releaseBeams(mb, this);
    if (mb->system() == this) {
        mb->setParent(nullptr);
    }
}

void System::removeLastMeasure()
{
    if (_ml.empty()) {
        return;
    }
    MeasureBase* mb = _ml.takeLast();
    if (mb->system() == this) {
        mb->setParent(nullptr);
    }
}

// Empties the system for another filling. Staff areas, brackets and dividers stay; layoutSystem()
// later reuses the brackets that still match and deletes the others.
void System::clear()
{
    for (MeasureBase* mb : qAsConst(_ml)) {
        releaseBeams(mb, this);
        if (mb->system() == this) {
            mb->setParent(nullptr);
        }
    }
    _ml.clear();
    for (SpannerSegment* ss : _spannerSegments) {
        if (ss->parent() == this) {
            ss->setParent(nullptr);
        }
    }
    _spannerSegments.clear();
    _naturalWidth = 0.0;
}

Fraction System::endTick() const
{
    // Needs at least one measure base, as QList::last() must not be called on an empty list.
    // Callers check for that first, as layout2() does before it asks for the range of ticks.
    return _ml.last()->endTick();
}

bool System::pageBreak() const
{
    return !_ml.empty() && _ml.last()->pageBreak();
}

// Tells whether the system stands for a vertical frame, judged by its first entry alone. A
// horizontal frame does not count, as it shares the line with measures. Many methods here return
// early when this is not null, since such a system has no staves to lay out.
MeasureBase* System::vbox() const
{
    if (!_ml.empty()) {
        MeasureBase* mb = _ml.first();
        const ElementType t = mb->type();
        if (t == ElementType::VBOX || t == ElementType::TBOX || t == ElementType::FBOX) {
            return mb;
        }
    }
    return nullptr;
}

Measure* System::firstMeasure() const
{
    for (MeasureBase* mb : _ml) {
        if (mb->isMeasure()) {
            return static_cast<Measure*>(mb);
        }
    }
    return nullptr;
}

Measure* System::lastMeasure() const
{
    for (int i = _ml.size() - 1; i >= 0; --i) {
        if (_ml[i]->isMeasure()) {
            return static_cast<Measure*>(_ml[i]);
        }
    }
    return nullptr;
}

MeasureBase* System::nextMeasure(const MeasureBase* mb) const
{
    if (_ml.empty() || mb == _ml.last()) {
        return nullptr;
    }
    MeasureBase* next = mb->next();
    // With multi-measure rests switched on, a measure that starts one is replaced by the rest that
    // stands for it, so that a caller walking the system meets the same objects that are
    // displayed.
    if (next && next->isMeasure() && score()->styleB(Sid::createMultiMeasureRests)) {
        if (Measure* mmr = static_cast<Measure*>(next)->mmRest()) {
            return mmr;
        }
    }
    return next;
}

// ---------------------------------------------------------------------------
// staff areas
// ---------------------------------------------------------------------------

SysStaff* System::staff(int idx) const
{
    // An index out of range gives null instead of failing. Callers build on this: part and score
    // indices can run past the areas that exist while staves are being added or removed.
    return (idx >= 0 && idx < int(_staves.size())) ? _staves[size_t(idx)] : nullptr;
}

void System::addStaves(int n)
{
    for (int i = 0; i < n; ++i) {
        _staves.push_back(new SysStaff);
    }
}

SysStaff* System::insertStaff(int idx)
{
    // The new area starts 6 spatium below the y of the one before it, a provisional place until
    // layout2() stacks the staves. An index outside the list is clamped, so -1 inserts in front.
    SysStaff* s = new SysStaff;
    if (idx > 0 && idx <= int(_staves.size())) {
        QRectF r = s->bbox();
        r.setTop(_staves[size_t(idx - 1)]->y() + 6.0 * spatium());
        s->setbbox(r);
    }
    idx = std::clamp(idx, 0, int(_staves.size()));
    _staves.insert(_staves.begin() + idx, s);
    return s;
}

void System::removeStaff(int idx)
{
    if (idx < 0 || idx >= int(_staves.size())) {
        return;
    }
    delete _staves[size_t(idx)];
    _staves.erase(_staves.begin() + idx);
}

// Grows and shrinks at the end only, so the areas that remain keep their index and their contents.
// Going from 2 to 4 staves inserts at 2 and then at 3, each placed below its predecessor.
void System::adjustStavesNumber(int n)
{
    for (int i = int(_staves.size()); i < n; ++i) {
        insertStaff(i);
    }
    while (int(_staves.size()) > n) {
        removeStaff(int(_staves.size()) - 1);
    }
}

int System::firstVisibleSysStaff() const
{
    for (size_t i = 0; i < _staves.size(); ++i) {
        if (_staves[i]->show()) {
            return int(i);
        }
    }
    return -1;
}

int System::lastVisibleSysStaff() const
{
    for (int i = int(_staves.size()) - 1; i >= 0; --i) {
        if (_staves[size_t(i)]->show()) {
            return i;
        }
    }
    return -1;
}

// Finds the next staff that is shown both in the score and in this system. The result is the
// number of staff areas, not -1, when there is none, so it can serve as the end of a loop. Passing
// -1 starts the search at staff 0.
int System::nextVisibleStaff(int staffIdx) const
{
    const int n = int(_staves.size());
    for (int i = staffIdx + 1; i < n; ++i) {
        const Staff* st = score()->staff(i);
        if (st && st->show() && _staves[size_t(i)]->show()) {
            return i;
        }
    }
    return n;
}

int System::firstSysStaffOfPart(const Part* part) const
{
    // Staves are numbered through the parts in score order, so a part starts where the staves
    // before it end. With parts of 1, 2 and 1 staves the third part starts at 0 + 1 + 2 = 3. A
    // part that is not in the score gives -1.
    int idx = 0;
    for (const Part* p : score()->parts()) {
        if (p == part) {
            return idx;
        }
        idx += p->nstaves();
    }
    return -1;
}

int System::lastSysStaffOfPart(const Part* part) const
{
    const int first = firstSysStaffOfPart(part);
    return first < 0 ? -1 : first + part->nstaves() - 1;
}

int System::firstVisibleSysStaffOfPart(const Part* part) const
{
    const int first = firstSysStaffOfPart(part);
    return first < 0 ? -1 : firstVisibleSysStaff(first, part->nstaves());
}

int System::firstVisibleSysStaff(int first, int count) const
{
    // Looks at count staves from first on and returns an index in the system, not one within the
    // part. staff() is tested for null because the range may reach beyond the existing areas.
    for (int i = first; i < first + count; ++i) {
        if (staff(i) && staff(i)->show()) {
            return i;
        }
    }
    return -1;
}

int System::lastVisibleSysStaffOfPart(const Part* part) const
{
    const int first = firstSysStaffOfPart(part);
    if (first < 0) {
        return -1;
    }
    for (int i = first + part->nstaves() - 1; i >= first; --i) {
        if (staff(i) && staff(i)->show()) {
            return i;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------
// children
// ---------------------------------------------------------------------------

void System::add(Element* e)
{
    if (!e) {
        return;
    }
    // The parent is set before the type is looked at, so every kind of child has it, including
    // spanner segments that turn out to be in the list already.
    e->setParent(this);
    switch (e->type()) {
    case ElementType::INSTRUMENT_NAME:
        // The name is filed under the staff its track points to, so the track must be set before
        // the name is added.
        if (SysStaff* ss = staff(e->staffIdx())) {
            ss->instrumentNames().append(static_cast<InstrumentName*>(e));
        }
        return;
    case ElementType::SYSTEM_DIVIDER: {
        SystemDivider* sd = static_cast<SystemDivider*>(e);
        (sd->dividerType() == SystemDivider::Type::RIGHT ? _rightDivider : _leftDivider) = sd;
        return;
    }
    case ElementType::BEAM:
        // the score hands an element back to its parent: not while it is this
        e->setParent(nullptr);
        score()->addElement(e);
        e->setParent(this);
        return;
    case ElementType::MEASURE:
    case ElementType::HBOX:
    case ElementType::VBOX:
    case ElementType::TBOX:
    case ElementType::FBOX:
        score()->addElement(e);
        return;
    case ElementType::BRACKET:
        _brackets.append(static_cast<Bracket*>(e));
        return;
    default:
        break;
    }
    if (e->isSpannerSegment()) {
        SpannerSegment* ss = static_cast<SpannerSegment*>(e);
        // A layout may add the same segment repeatedly; a second entry would make scanElements()
        // visit it twice, and remove() would take out only one of them.
        if (std::find(_spannerSegments.begin(), _spannerSegments.end(), ss) == _spannerSegments.end()) {
            _spannerSegments.push_back(ss);
        }
    }
}

void System::remove(Element* e)
{
    if (!e) {
        return;
    }
    // Children are only taken out of the lists here. Nothing is deleted and the parent stays set,
    // so the caller decides what becomes of the element.
    switch (e->type()) {
    case ElementType::INSTRUMENT_NAME:
        if (SysStaff* ss = staff(e->staffIdx())) {
            ss->instrumentNames().removeOne(static_cast<InstrumentName*>(e));
        }
        return;
    case ElementType::SYSTEM_DIVIDER:
        if (e == _leftDivider) {
            _leftDivider = nullptr;
        } else {
            _rightDivider = nullptr;
        }
        return;
    case ElementType::BEAM:
    case ElementType::MEASURE:
    case ElementType::HBOX:
    case ElementType::VBOX:
    case ElementType::TBOX:
    case ElementType::FBOX:
        score()->removeElement(e);
        return;
    case ElementType::BRACKET:
        _brackets.removeOne(static_cast<Bracket*>(e));
        return;
    default:
        break;
    }
    if (e->isSpannerSegment()) {
        auto i = std::find(_spannerSegments.begin(), _spannerSegments.end(), e);
        if (i != _spannerSegments.end()) {
            _spannerSegments.erase(i);
        }
    }
}

// Whether the spanner shows in a system: not when both its ends are
// chord-rests in measures where their staff is hidden.
static bool spannerVisibleInSystem(Spanner* sp)
{
    // Spanners anchored in other ways do not depend on the visibility of chord-rests and always
    // count as visible here.
    if (sp->anchor() != Spanner::Anchor::SEGMENT && sp->anchor() != Spanner::Anchor::CHORD) {
        return true;
    }
    // An end that is missing, is no chord-rest or has no measure does not count as hidden. One
    // such end is therefore enough to keep the spanner visible.
    auto hiddenCR = [](Element* e) {
        if (!e || !e->isChordRest()) {
            return false;
        }
        const Measure* m = static_cast<ChordRest*>(e)->measure();
        return m && !m->visible(e->staffIdx());
    };
    return !(hiddenCR(sp->startElement()) && hiddenCR(sp->endElement()));
}

void System::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    // A vertical frame has no children of the system to visit.
    if (vbox()) {
        return;
    }
    for (Bracket* b : qAsConst(_brackets)) {
        func(data, b);
    }
    if (_leftDivider) {
        func(data, _leftDivider);
    }
    if (_rightDivider) {
        func(data, _rightDivider);
    }
    for (SysStaff* st : _staves) {
        if (!all && !st->show()) {
            continue;
        }
        for (InstrumentName* t : qAsConst(st->instrumentNames())) {
            func(data, t);
        }
    }
    for (SpannerSegment* ss : _spannerSegments) {
        Spanner* sp = ss->spanner();
        // Spanners without a staff are treated as if they were on the first one.
        int staffIdx = sp ? sp->staffIdx() : 0;
        if (staffIdx < 0) {
            staffIdx = 0;
        }
        bool v = all;
        if (!v && sp) {
            const Staff* st = score()->staff(staffIdx);
            const SysStaff* sst = staff(staffIdx);
            // Without all, a spanner needs a staff shown in both the score and this system, and an
            // end that is not hidden. Voltas and text lines with the system flag belong to the
            // whole system, so they are visited even when their own staff is hidden.
            v = (st && st->show() && sst && sst->show() && spannerVisibleInSystem(sp))
                || sp->type() == ElementType::VOLTA
                || (sp->type() == ElementType::TEXT_LINE && sp->systemFlag());
        }
        if (v) {
            ss->scanElements(data, func, all);
        }
    }
}

void System::write(XmlWriter& xml) const
{
    xml.stag(this);
    // Dividers that the user has not changed are left out of the file; only changed ones have
    // anything to keep.
    if (_leftDivider && _leftDivider->isUserModified()) {
        _leftDivider->write(xml);
    }
    if (_rightDivider && _rightDivider->isUserModified()) {
        _rightDivider->write(xml);
    }
    xml.etag();
}

void System::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (e.name() == QLatin1String("SystemDivider")) {
            SystemDivider* sd = new SystemDivider(score());
            sd->read(e);
            // add() files the divider as left or right by its type, so it must be read before it
            // is added. The system owns it from then on.
            add(sd);
        } else {
            e.unknown();
        }
    }
}

// ---------------------------------------------------------------------------
// vertical layout
// ---------------------------------------------------------------------------

void System::layout2()
{
    // A vertical frame decides its own size, and the system simply takes over its box.
    if (MeasureBase* box = vbox()) {
        box->layout();
        setbbox(box->bbox());
        return;
    }
    setPos(0.0, 0.0);
    std::vector<std::pair<int, SysStaff*>> visibleStaves;
    for (int i = 0; i < int(_staves.size()); ++i) {
        const Staff* s = score()->staff(i);
        SysStaff* ss = _staves[size_t(i)];
        if (s && s->show() && ss->show()) {
            visibleStaves.emplace_back(i, ss);
        } else {
            // Hidden staves get an empty box, so no height from an earlier layout remains. They
            // are also left out of the list, which makes the next visible staff the neighbour in
            // the distances below.
            ss->setbbox(QRectF());
        }
    }

    const double sp = spatium();
    const double minVerticalDistance = score()->styleP(Sid::minVerticalDistance);
    double staffDistance = score()->styleP(Sid::staffDistance);
    double akkoladeDistance = score()->styleP(Sid::akkoladeDistance);
    // When systems are spread over the page later, the staves start from the smaller common
    // minimum of the spread and not from the regular distances.
    if (score()->enableVerticalSpread()) {
        staffDistance = score()->styleP(Sid::minStaffSpread);
        akkoladeDistance = score()->styleP(Sid::minStaffSpread);
    }
    if (visibleStaves.empty()) {
        return;
    }
    const Measure* fm = firstMeasure();
    const bool continuous = score()->layoutMode() == LayoutMode::LINE;

    double y = 0.0;
    for (size_t k = 0; k < visibleStaves.size(); ++k) {
        const int si1 = visibleStaves[k].first;
        SysStaff* ss = visibleStaves[k].second;
        const Staff* staff = score()->staff(si1);
        // dist runs from the top of this staff to the top of the next, so it begins with the
        // staff's own height. With a height of 20 and a staff distance of 30 the next staff starts
        // 50 further down, unless a spacer or the skylines ask for more.
        double dist = staff->height();
        double yOffset = 0.0;
        double h = staff->height();
        // A staff of one line has no height to speak of. It gets a box of 4 spatium that starts 2
        // above the line, so the line runs through the middle: with a spatium of 5 and y at 100
        // the box goes from 90 to 110.
        if (staff->lines(Fraction(0, 1)) == 1) {
            yOffset = 2.0 * sp;
            h = 4.0 * sp;
        }
        // The last visible staff has no neighbour to keep a distance from; it only gets its box,
        // and y stays at its position.
        if (k + 1 == visibleStaves.size()) {
            ss->setbbox(QRectF(_leftMargin, y - yOffset, width() - _leftMargin, h));
            ss->setYOffset(yOffset);
            ss->saveLayout();
            break;
        }
        const int si2 = visibleStaves[k + 1].first;
        SysStaff* next = visibleStaves[k + 1].second;
        const Staff* staff2 = score()->staff(si2);
        // Staves of one part stand at the akkolade distance, which scales with the staff's size at
        // the first measure; staves of different parts stand at the plain staff distance.
        if (staff->part() == staff2->part()) {
            dist += akkoladeDistance * staff->mag(fm ? fm->tick() : Fraction(0, 1));
        } else {
            dist += staffDistance;
        }
        dist += staff2->userDist();

        bool fixedSpace = false;
        for (const MeasureBase* mb : qAsConst(_ml)) {
            if (!mb->isMeasure()) {
                continue;
            }
            const Measure* m = static_cast<const Measure*>(mb);
            if (const Spacer* sp1 = m->vspacerDown(si1)) {
                if (sp1->spacerType() == Spacer::Type::FIXED) {
                    // A fixed spacer overrides everything gathered so far, even a larger distance
                    // from an earlier measure, and the break stops later measures from raising it
                    // again. With a height of 20 and a gap of 15 the result is 35, whatever the
                    // skylines need.
                    dist = staff->height() + sp1->gap();
                    fixedSpace = true;
                    break;
                }
                dist = std::max(dist, staff->height() + sp1->gap());
            }
            if (const Spacer* sp2 = m->vspacerUp(si2)) {
                dist = std::max(dist, staff->height() + sp2->gap());
            }
        }
        if (!fixedSpace) {
            double d = ss->skyline().minDistance(next->skyline());
            // In the continuous view the largest distance met so far is remembered and used again,
            // so the staves do not move closer when a later layout would need less room. If 60 was
            // stored and this layout finds 45, 60 is used.
            if (continuous) {
                if (d > ss->continuousDist()) {
                    ss->setContinuousDist(d);
                } else {
                    d = ss->continuousDist();
                }
            }
            // The skylines say how far apart the staves must be for their contents just to touch;
            // the minimum distance is added on top. A style distance of 50 gives way when the
            // skylines need 48 and the minimum is 5, which makes 53.
            dist = std::max(dist, d + minVerticalDistance);
        }
        ss->setbbox(QRectF(_leftMargin, y - yOffset, width() - _leftMargin, h));
        ss->setYOffset(yOffset);
        ss->saveLayout();
        y += dist;
    }

    // The system ends at the bottom of its last visible staff. The height is kept so that
    // restoreLayout2() can return to it, and it must be known before the measures are sized.
    // Brackets and names come last, as they read the finished boxes of the staves.
    const QRectF& last = visibleStaves.back().second->bbox();
    _savedHeight = last.y() + last.height();
    QRectF r = bbox();
    r.setHeight(_savedHeight);
    setbbox(r);
    setMeasureHeight(_savedHeight);
    layoutBracketsVertical();
    layoutInstrumentNames();

    // slurs between staves follow the final staff positions
    if (_ml.empty()) {
        return;
    }
    // The measures' range of ticks is half open: a slur that starts exactly at etick belongs to
    // the next system and is passed over below, as is one that ended before stick.
    const int stick = _ml.front()->tick().ticks();
    const int etick = _ml.back()->endTick().ticks();
    std::vector<Spanner*> spanners;
    for (const auto& iv : score()->spannerMap().findOverlapping(stick, etick)) {
        spanners.push_back(iv.value);
    }
    for (Spanner* sp1 : spanners) {
        if (sp1->tick().ticks() >= etick || sp1->tick2().ticks() < stick
            || sp1->type() != ElementType::SLUR) {
            continue;
        }
        const ChordRest* scr = sp1->startCR();
        const ChordRest* ecr = sp1->endCR();
        const int idx = sp1->vStaffIdx();
        // A slur whose start or end is drawn on a staff other than its own depends on the distance
        // between the two, which has only now been settled. Slurs that stay on their staff need no
        // second layout.
        if (scr && ecr && (scr->vStaffIdx() != idx || ecr->vStaffIdx() != idx)) {
            sp1->layoutSystem(this);
        }
    }
}

void System::setMeasureHeight(double height)
{
    const double sp = spatium();
    for (MeasureBase* m : qAsConst(_ml)) {
        switch (m->type()) {
        case ElementType::MEASURE:
            // The box of a measure reaches one spatium beyond the staves at both ends. For a
            // height of 100 and a spatium of 5 it runs from -5 to 105. Horizontal frames get the
            // bare height and must then lay out their contents in it.
            m->setbbox(QRectF(0.0, -sp, m->width(), height + 2.0 * sp));
            break;
        case ElementType::HBOX:
            m->setbbox(QRectF(0.0, 0.0, m->width(), height));
            static_cast<HBox*>(m)->layout2();
            break;
        case ElementType::TBOX:
            m->layout();
            break;
        default:
            break;
        }
    }
}

// Goes back to the positions and heights that layout2() saved, so it may only follow a run of
// layout2(). The measures are sized again because their boxes depend on the system height.
void System::restoreLayout2()
{
    if (vbox()) {
        return;
    }
    for (SysStaff* s : _staves) {
        s->restoreLayout();
    }
    QRectF r = bbox();
    r.setHeight(_savedHeight);
    setbbox(r);
    setMeasureHeight(_savedHeight);
}

// Returns the room needed between this system and the next. Where one of them is a vertical frame,
// the larger of the frame's gap and the reach of the staff contents wins; between two frames both
// gaps are added. Gaps of 10 and 15 thus make 25.
double System::minDistance(System* next)
{
    const Box* top = static_cast<const Box*>(vbox());
    const Box* bottom = static_cast<const Box*>(next->vbox());
    if (top && !bottom) {
        return std::max(top->bottomGap(), next->minTop());
    }
    if (!top && bottom) {
        return std::max(minBottom(), bottom->topGap());
    }
    if (top && bottom) {
        return bottom->topGap() + top->bottomGap();
    }

    const double minVerticalDistance = score()->styleP(Sid::minVerticalDistance);
    double dist = score()->enableVerticalSpread() ? score()->styleP(Sid::minSystemSpread)
                                                  : score()->styleP(Sid::minSystemDistance);
    const int c = int(_staves.size());
    // The first shown staff of the next system is searched from 0 to c - 2. If none of these
    // shows, the last one is taken without a test. The last staff of this system is found the
    // other way round, from c - 1 down to 1, with 0 as what remains.
    int firstStaff = c <= 1 ? 0 : c - 1;
    for (int i = 0; i < c - 1; ++i) {
        const Staff* st = score()->staff(i);
        const SysStaff* ns = next->staff(i);
        if (st && st->show() && ns && ns->show()) {
            firstStaff = i;
            break;
        }
    }
    int lastStaff = 0;
    for (int i = c - 1; i > 0; --i) {
        const Staff* st = score()->staff(i);
        if (st && st->show() && _staves[size_t(i)]->show()) {
            lastStaff = i;
            break;
        }
    }
    if (const Staff* fs = score()->staff(firstStaff)) {
        dist = std::max(dist, fs->userDist());
    }
    // Cleared first, so that a fixed spacer from an earlier call has no effect on this one.
    _downSpacingFixed = false;
    for (const MeasureBase* mb : qAsConst(_ml)) {
        if (!mb->isMeasure()) {
            continue;
        }
        if (const Spacer* sp = static_cast<const Measure*>(mb)->vspacerDown(lastStaff)) {
            if (sp->spacerType() == Spacer::Type::FIXED) {
                // A fixed spacer below the last staff settles the distance alone. The flag tells
                // later steps that this distance was fixed and not merely a minimum, and the
                // spacers of the next system are not looked at.
                _downSpacingFixed = true;
                return sp->gap();
            }
            dist = std::max(dist, sp->gap());
        }
    }
    for (const MeasureBase* mb : qAsConst(next->_ml)) {
        if (!mb->isMeasure()) {
            continue;
        }
        if (const Spacer* sp = static_cast<const Measure*>(mb)->vspacerUp(firstStaff)) {
            dist = std::max(dist, sp->gap());
        }
    }
    const SysStaff* sysStaff = staff(lastStaff);
    const SysStaff* nextStaff = next->staff(firstStaff);
    if (sysStaff && nextStaff) {
        // The skylines measure from staff top to staff top, while dist starts at the bottom of the
        // last staff, so the staff height is taken off and the minimum distance added. With 70
        // between the skylines, a height of 20 and a minimum of 10 this gives 70 - (20 - 10) = 60.
        const double d = sysStaff->skyline().minDistance(nextStaff->skyline())
                         - (sysStaff->bbox().height() - minVerticalDistance);
        dist = std::max(dist, d);
    }
    return dist;
}

double System::minTop() const
{
    // With y growing downwards, what stands above the staff has a negative y; the sign is turned
    // so that the result is a distance. A system without a visible staff needs no room.
    const SysStaff* s = staff(firstVisibleSysStaff());
    return s ? -s->skyline().north().max() : 0.0;
}

double System::minBottom() const
{
    if (const MeasureBase* box = vbox()) {
        return static_cast<const Box*>(box)->bottomGap();
    }
    const SysStaff* s = staff(lastVisibleSysStaff());
    // The skyline is measured from the top of the staff, so the staff height is taken off to leave
    // the part below it. Contents that reach down to 28 on a staff 20 high give 8.
    return s ? s->skyline().south().max() - s->bbox().height() : 0.0;
}

// Returns the largest gap of the spacers above the first or below the last visible staff, and
// leaves the spacer it came from in _lastSpacer. That is null when no measure has a spacer with a
// gap above 0.
double System::spacerDistance(bool up)
{
    const int staffIdx = up ? firstVisibleSysStaff() : lastVisibleSysStaff();
    if (staffIdx < 0) {
        return 0.0;
    }
    _lastSpacer = nullptr;
    double dist = 0.0;
    for (MeasureBase* mb : qAsConst(_ml)) {
        if (!mb->isMeasure()) {
            continue;
        }
        const Measure* m = static_cast<const Measure*>(mb);
        Spacer* sp = up ? m->vspacerUp(staffIdx) : m->vspacerDown(staffIdx);
        if (!sp) {
            continue;
        }
        // A fixed spacer ends the search at once, even when an earlier measure had a larger gap.
        if (sp->spacerType() == Spacer::Type::FIXED) {
            _lastSpacer = sp;
            return sp->gap();
        }
        if (sp->gap() > dist) {
            _lastSpacer = sp;
            dist = sp->gap();
        }
    }
    return dist;
}

double System::topDistance(int staffIdx, const SkylineLine& line) const
{
    if (score()->layoutMode() == LayoutMode::LINE) {
        return 0.0;
    }
    // The line is the upper partner here and the staff's north side the lower one;
    // bottomDistance() swaps them, because minDistance() is asked of the line that lies above. In
    // the continuous view both report 0.
    const SysStaff* ss = staff(staffIdx);
    return ss ? line.minDistance(ss->skyline().north()) : 0.0;
}

double System::bottomDistance(int staffIdx, const SkylineLine& line) const
{
    if (score()->layoutMode() == LayoutMode::LINE) {
        return 0.0;
    }
    const SysStaff* ss = staff(staffIdx);
    return ss ? ss->skyline().south().minDistance(line) : 0.0;
}

// ---------------------------------------------------------------------------
// positions
// ---------------------------------------------------------------------------

double System::staffYpage(int staffIdx) const
{
    const SysStaff* s = staff(staffIdx);
    // An unknown staff is reported and answered with the top of the system, so callers still get a
    // usable position. staffCanvasYpage() falls back in the same way, but silently.
    if (!s) {
        qCritical("System::staffYpage: staff %d out of range 0..%d", staffIdx, int(_staves.size()) - 1);
        return pagePos().y();
    }
    return y() + s->y();
}

double System::staffCanvasYpage(int staffIdx) const
{
    const SysStaff* s = staff(staffIdx);
    return canvasPos().y() + (s ? s->y() : 0.0);
}

int System::y2staff(double y) const
{
    // Staff boxes are relative to the system, so its position is taken off first. Each staff also
    // catches 2 spatium above and below itself. With a spatium of 5, a staff from 0 to 20 accepts
    // values from -10 up to, but not including, 30; where two areas overlap the upper staff wins.
    const double yy = y - pos().y();
    const double sp = spatium();
    for (size_t i = 0; i < _staves.size(); ++i) {
        const QRectF& r = _staves[i]->bbox();
        if (yy >= r.top() - 2.0 * sp && yy < r.bottom() + 2.0 * sp) {
            return int(i);
        }
    }
    return -1;
}

// Walks down the shown staves and returns the first whose lower limit is not above y, where y is
// relative to the system. Hidden staves are stepped over, so the limit lies between two staves
// that can be seen. The result is the number of staves when y is below the last limit or no staff
// is shown.
int System::searchStaff(double y, int preferredStaff, double spreadFactor) const
{
    const int n = score()->nstaves();
    auto shown = [this](int i) {
        const SysStaff* ss = staff(i);
        const Staff* st = score()->staff(i);
        return ss && ss->show() && st && st->show();
    };
    int i = 0;
    while (i < n) {
        if (!shown(i)) {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < n && !shown(j)) {
            ++j;
        }
        double limit = 0.0;
        if (j == n) {
            // The last shown staff takes everything down to the end of the page, converted to the
            // system's coordinates.
            limit = (page() ? page()->height() : 0.0) - pos().y();
        } else {
            const double bottom = staff(i)->bbox().bottom();
            const double nextTop = staff(j)->bbox().top();
            // The preferred staff gets the whole space between the two; otherwise spreadFactor
            // divides it. With a bottom of 20, a next top of 60 and a factor of 0.5 the limit is
            // 40. It moves to 60 when the upper staff is preferred and to 20 when the lower one
            // is.
            if (preferredStaff == i) {
                limit = nextTop;
            } else if (preferredStaff == j) {
                limit = bottom;
            } else {
                limit = bottom + (nextTop - bottom) * spreadFactor;
            }
        }
        if (y > limit) {
            i = j;
            continue;
        }
        return i;
    }
    return n;
}

// The measure under x (relative to the system), null right of all.
static const Measure* measureUnderX(const QList<MeasureBase*>& ml, double x)
{
    for (const MeasureBase* mb : ml) {
        // Only the right edge is compared. This works because measures stand from left to right,
        // so a position left of the first measure, or over a horizontal frame, goes to the next
        // measure on its right.
        if (mb->isMeasure() && x < mb->pos().x() + mb->width()) {
            return static_cast<const Measure*>(mb);
        }
    }
    return nullptr;
}

Fraction System::snap(const Fraction& tick, const QPointF& p) const
{
    if (const Measure* m = measureUnderX(_ml, p.x())) {
        // The measure expects a point relative to itself, so its position within the system is
        // subtracted.
        return m->snap(tick, p - m->pos());
    }
    const Measure* last = lastMeasure();
    return last ? last->snap(tick, p - pos()) : tick;
}

Fraction System::snapNote(const Fraction& tick, const QPointF& p, int staff) const
{
    if (const Measure* m = measureUnderX(_ml, p.x())) {
        return m->snapNote(tick, p - m->pos(), staff);
    }
    const Measure* last = lastMeasure();
    return last ? last->snap(tick, p - pos()) : tick;
}

double System::lastBarLineX() const
{
    const Measure* m = lastMeasure();
    if (!m) {
        return 0.0;
    }
    const Segment* s = m->findSegmentR(SegmentType::EndBarLine, m->ticks());
    // Without a usable end bar line the right edge of the measure stands in for it.
    if (!s || !s->enabled()) {
        return m->x() + m->width();
    }
    // The negative start value marks that no visible element has been found; in that case the edge
    // of the measure is used as well. Otherwise the bar line that reaches furthest right counts: a
    // measure at 200, a segment at 95 and a right edge of 2 give 297.
    double right = -1.0;
    for (const Element* e : s->elist()) {
        if (e && e->visible()) {
            right = std::max(right, e->x() + e->bbox().right());
        }
    }
    return right < 0.0 ? m->x() + m->width() : m->x() + s->x() + right;
}

double System::firstNoteRestSegmentX(bool leading) const
{
    const double margin = score()->spatium();
    for (const MeasureBase* mb : _ml) {
        if (!mb->isMeasure()) {
            continue;
        }
        const Measure* m = static_cast<const Measure*>(mb);
        const Segment* first = m->first(SegmentType::ChordRest);
        if (!first) {
            continue;
        }
        // Segment positions are relative to their measure, so both are added to get a position in
        // the system. Measures without a chord-rest segment have been passed over by now.
        const double x = m->pos().x() + first->pos().x();
        if (!leading) {
            return x;
        }
        // the visible header element before the first chord-rest
        const Segment* s = first->prev();
        // Goes back over segments that take part in the measure but show nothing, until one is
        // found that can be seen. If the measure starts directly with its notes, only the margin
        // is left.
        while (s && (!s->enabled() || !s->visible() || s->allElementsInvisible())) {
            s = s->prev();
        }
        if (!s) {
            return margin;
        }
        double w = 0.0;
        for (size_t i = 0; i < _staves.size(); ++i) {
            if (!_staves[i]->show()) {
                continue;
            }
            // Looks at the first track of each staff, where index i * VOICES points. Elements that
            // are hidden or placed by hand do not push the start to the right.
            const Element* e = s->element(int(i) * VOICES);
            if (!e || !e->visible() || !e->autoplace()) {
                continue;
            }
            w = std::max(w, e->pos().x() + e->bbox().right());
        }
        // The start lies one margin behind the widest header element, but never behind the first
        // chord-rest itself. With a measure at 10, a segment at 20, a width of 8 and a margin of 5
        // this is 43; if the chord-rest stands at 40, the result is 40.
        return std::min(m->pos().x() + s->pos().x() + w + margin, x);
    }
    return margin;
}

Element* System::nextSegmentElement()
{
    Measure* m = firstMeasure();
    // Takes the first element on staff 0 in the first measure or one of the segments after it. If
    // there is none, the first element of the score is returned instead.
    for (Segment* s = m ? m->first() : nullptr; s; s = s->next1MMenabled()) {
        if (Element* e = s->firstElement(0)) {
            return e;
        }
    }
    return score()->firstElement(true);
}

Element* System::prevSegmentElement()
{
    return nextSegmentElement();
}

// ---------------------------------------------------------------------------
// left column: instrument names, brackets, left margin
// ---------------------------------------------------------------------------

// Names are laid out and removed directly, not through undo.
static void removeInstrumentNames(SysStaff* ss, int from = 0)
{
    // Names are taken from the end, so the first ones keep their index. With three names and from
    // = 1, the last two go. Every pass must shorten the list, or the loop would not end.
    while (ss->instrumentNames().size() > from) {
        InstrumentName* t = ss->instrumentNames().last();
        t->score()->removeElement(t);
        ss->instrumentNames().removeOne(t);   // when its staff index no longer finds it
        delete t;
    }
}

// Brings the names of each part in line with the instrument in use at tick. Existing names are
// reused by index and only get a new text, missing ones are created, and surplus ones are removed
// at the end.
void System::setInstrumentNames(bool longName, const Fraction& tick)
{
    if (vbox()) {
        return;
    }
    if (score()->styleB(Sid::hideInstrumentNameIfOneInstrument) && score()->parts().size() == 1) {
        for (SysStaff* ss : _staves) {
            removeInstrumentNames(ss);
        }
        return;
    }
    for (int staffIdx = 0; staffIdx < int(_staves.size()); ++staffIdx) {
        SysStaff* ss = _staves[size_t(staffIdx)];
        const Staff* s = score()->staff(staffIdx);
        // Names are kept at the top staff of a part. Other staves are emptied, including those to
        // which layoutInstrumentNames() moved names while the top staff was hidden.
        if (!s || !s->isTop() || !s->show()) {
            removeInstrumentNames(ss);
            continue;
        }
        const Instrument* instr = s->part()->instrument(tick);
        const StaffNameList names = instr ? (longName ? instr->longNames() : instr->shortNames())
                                          : StaffNameList();
        int idx = 0;
        for (const StaffName& sn : names) {
            InstrumentName* iname = idx < ss->instrumentNames().size() ? ss->instrumentNames()[idx] : nullptr;
            if (!iname) {
                iname = new InstrumentName(score());
                // Parent and track must be set before the score is told, since the score passes
                // the name on to the parent and add() uses the track to find the staff area.
                iname->setParent(this);
                iname->setTrack(staffIdx * VOICES);
                iname->setInstrumentNameType(longName ? InstrumentName::Type::LONG : InstrumentName::Type::SHORT);
                iname->setLayoutPos(sn.pos);
                score()->addElement(iname);
            }
            iname->setXmlText(sn.name);
            ++idx;
        }
        removeInstrumentNames(ss, idx);
    }
}

// First pass of the layout: works out how much room names and brackets need on the left, then
// places both against the start of the staves at xo1 + _leftMargin. Heights here are provisional,
// and the staff boxes have no width yet; layout2() fills in both.
void System::layoutSystem(double xo1, bool isFirstSystem, bool firstSystemIndent)
{
    if (_staves.empty()) {
        return;
    }
    const double sp = spatium();
    const double nameGap = 1.0 * sp;

    double maxNamesWidth = 0.0;
    // the parts' staves in turn: no search for each part's first
    int next = 0;
    for (const Part* p : score()->parts()) {
        const int first = next;
        const int count = p->nstaves();
        next += count;
        // Parts with no visible staff do not widen the column of names.
        if (firstVisibleSysStaff(first, count) < 0) {
            continue;
        }
        for (int i = first; i < first + count; ++i) {
            SysStaff* s = staff(i);
            if (!s) {
                continue;
            }
            for (InstrumentName* t : qAsConst(s->instrumentNames())) {
                t->layout();
                maxNamesWidth = std::max(maxNamesWidth, t->width() + nameGap);
            }
        }
    }
    // The indentation is a minimum, not an addition: an indentation of 50 changes nothing when the
    // names already need 60.
    if (isFirstSystem && firstSystemIndent) {
        maxNamesWidth = std::max(maxNamesWidth, score()->styleP(Sid::firstSystemIndentationValue) * mag());
    }

    // brackets, reused where track, column, type and measure match
    const int columns = getBracketsColumnsCount();
    std::vector<double> bracketWidth(size_t(std::max(columns, 0)), 0.0);
    // The list is emptied because createBracket() adds each bracket it uses again through add().
    // Matching brackets move out of the pool, and what is left there belongs to no bracket item
    // any more and is deleted after the loop.
    QList<Bracket*> pool = _brackets;
    _brackets.clear();
    Measure* fm = firstMeasure();
    for (int staffIdx = 0; staffIdx < int(_staves.size()); ++staffIdx) {
        const Staff* s = score()->staff(staffIdx);
        for (int i = 0; i < columns; ++i) {
            for (BracketItem* bi : s->brackets()) {
                if (bi->column() != i || bi->bracketType() == BracketType::NO_BRACKET) {
                    continue;
                }
                if (Bracket* b = createBracket(bi, i, staffIdx, pool, fm)) {
                    bracketWidth[size_t(i)] = std::max(bracketWidth[size_t(i)], b->width());
                }
            }
        }
    }
    qDeleteAll(pool);

    // Each bracket column adds its widest bracket and one gap. Names of 40 and columns 6 and 4
    // wide with a gap of 2 give 40 + 8 + 6 = 54. Without brackets the names alone make the margin.
    _leftMargin = maxNamesWidth;
    if (!_brackets.empty()) {
        const double gap = score()->styleP(Sid::bracketDistance);
        for (double w : bracketWidth) {
            _leftMargin += w + gap;
        }
    }

    const Fraction t0(0, 1);
    for (int i = 0; i < int(_staves.size()); ++i) {
        SysStaff* ss = _staves[size_t(i)];
        const Staff* s = score()->staff(i);
        if (!s || !s->show() || !ss->show()) {
            ss->setbbox(QRectF());
            continue;
        }
        const double m = s->mag(t0);
        const double d = s->lineDistance(t0);
        const int l = s->lines(t0);
        // A single line gets one line distance above and below it, as it would have no height
        // otherwise. Five lines at distance 1, size 1 and a spatium of 5 give 4 * 5 = 20.
        if (l <= 1) {
            const double h = d * m * sp;
            ss->setbbox(QRectF(xo1 + _leftMargin, -h, 0.0, 2.0 * h));
        } else {
            ss->setbbox(QRectF(xo1 + _leftMargin, 0.0, 0.0, (l - 1) * d * m * sp));
        }
    }

    setBracketsXPosition(xo1 + _leftMargin);

    for (SysStaff* s : _staves) {
        for (InstrumentName* t : qAsConst(s->instrumentNames())) {
            const Align a = t->align() & Align::HMASK;
            // By default a name ends one gap before the brackets. Only x is set; y is kept, as
            // layoutInstrumentNames() sets it once the staves have their final places.
            double x = xo1 + maxNamesWidth - nameGap;
            if (a == Align::LEFT) {
                x = 0.0;
            } else if (a == Align::HCENTER) {
                x = (xo1 + maxNamesWidth - nameGap) * 0.5;
            }
            t->setPos(x, t->ipos().y());
        }
    }
}

int System::getBracketsColumnsCount() const
{
    int columns = 0;
    for (int i = 0; i < int(_staves.size()); ++i) {
        const Staff* s = score()->staff(i);
        if (!s) {
            continue;
        }
        for (const BracketItem* bi : s->brackets()) {
            // Columns count from 0, so the highest one plus 1 is the number. Unused columns in
            // between are included: brackets in columns 0 and 2 give 3.
            columns = std::max(columns, bi->column() + 1);
        }
    }
    return columns;
}

// Finds or makes the bracket for one item and adds it to the system, trimmed to the staves that
// show. Returns null when too few of them are left. A bracket taken from the pool is removed
// there, so whoever clears the pool does not delete it.
Bracket* System::createBracket(BracketItem* bi, int column, int staffIdx, QList<Bracket*>& pool, Measure* measure)
{
    const int nstaves = int(_staves.size());
    int firstStaff = staffIdx;
    int lastStaff = std::min(staffIdx + bi->bracketSpan() - 1, nstaves - 1);

    for (; firstStaff <= lastStaff; ++firstStaff) {
        if (score()->staff(firstStaff)->show()) {
            break;
        }
    }
    if (firstStaff <= lastStaff) {
        for (; lastStaff >= firstStaff; --lastStaff) {
            if (score()->staff(lastStaff)->show()) {
                break;
            }
        }
    }
    // If a bracket over 3 staves from staff 2 on has staff 2 hidden, it covers 3 to 4 and the span
    // is 2. If only one of the three shows, the span is 1 and no bracket is made, whereas an item
    // meant for a single staff keeps its bracket as long as that staff shows.
    const int span = firstStaff <= lastStaff ? lastStaff - firstStaff + 1 : 0;
    // a bracket whose other staves are hidden is not drawn
    if (span <= 1 && span != bi->bracketSpan()) {
        return nullptr;
    }

    Bracket* b = nullptr;
    for (int k = 0; k < pool.size(); ++k) {
        Bracket* pb = pool[k];
        // The track is that of the item's own staff, not of the first visible one, so the match
        // still holds after staves have been hidden or shown.
        if (pb->track() == staffIdx * VOICES && pb->bracketItem() && pb->bracketItem()->column() == column
            && pb->bracketType() == bi->bracketType() && pb->measure() == measure) {
            b = pool.takeAt(k);
            break;
        }
    }
    if (!b) {
        b = new Bracket(score());
        b->setGenerated(true);
        b->setTrack(staffIdx * VOICES);
        b->setBracketItem(bi);
        b->setMeasure(measure);
    }
    add(b);
    b->setStaffSpan(firstStaff, lastStaff);
    return b;
}

// Adds the brackets for a measure inside the system. Those already there for other measures do not
// match in createBracket(), so they stay in the pool and, unlike in layoutSystem(), are kept.
void System::addBrackets(Measure* measure)
{
    if (vbox()) {
        return;
    }
    const int columns = getBracketsColumnsCount();
    QList<Bracket*> pool = _brackets;
    _brackets.clear();
    for (int staffIdx = 0; staffIdx < int(_staves.size()); ++staffIdx) {
        const Staff* s = score()->staff(staffIdx);
        for (int i = 0; i < columns; ++i) {
            for (BracketItem* bi : s->brackets()) {
                if (bi->column() == i && bi->bracketType() != BracketType::NO_BRACKET) {
                    createBracket(bi, i, staffIdx, pool, measure);
                }
            }
        }
    }
    // The kept brackets are put back only after this step, so they hold their own x and just the
    // ones for this measure are moved to its left edge.
    setBracketsXPosition(measure->pos().x());
    _brackets.append(pool);
}

// Places brackets to the left of xPosition, column 0 nearest to the staves. A bracket moves
// further out by the width and gap of each overlapping bracket in a lower column. At 54, with a
// gap of 2, one 4 wide in column 0 stands at 50, and one 6 wide in column 1 at 54 - 6 - 6 = 42.
void System::setBracketsXPosition(double xPosition)
{
    const double gap = score()->styleP(Sid::bracketDistance);
    for (Bracket* b1 : qAsConst(_brackets)) {
        const int column1 = b1->bracketItem() ? b1->bracketItem()->column() : 0;
        double offset = 0.0;
        for (const Bracket* b2 : qAsConst(_brackets)) {
            const int column2 = b2->bracketItem() ? b2->bracketItem()->column() : 0;
            if (column2 >= column1) {
                continue;
            }
            const bool overlaps = (b1->firstStaff() >= b2->firstStaff() && b1->firstStaff() <= b2->lastStaff())
                                  || (b1->lastStaff() >= b2->firstStaff() && b1->lastStaff() <= b2->lastStaff());
            if (overlaps) {
                offset += b2->width() + gap;
            }
        }
        // y is left as it is; layoutBracketsVertical() sets it later and in turn leaves x alone.
        b1->setPos(xPosition - offset - b1->width(), b1->ipos().y());
    }
}

void System::layoutBracketsVertical()
{
    const bool always = score()->styleB(Sid::alwaysShowBracketsWhenEmptyStavesAreHidden);
    for (Bracket* b : qAsConst(_brackets)) {
        int first = b->firstStaff();
        int last = b->lastStaff();
        // Trims the bracket again, this time by what shows in this system, as createBracket() only
        // looked at the staves of the score.
        while (first <= last && !(staff(first) && staff(first)->show())) {
            ++first;
        }
        while (last >= first && !(staff(last) && staff(last)->show())) {
            --last;
        }
        const int span = b->bracketItem() ? b->bracketItem()->bracketSpan() : 0;
        // Normally a bracket needs two visible staves, or one if it was made for one. The style
        // setting lets it show as long as any of its staves is visible. A bracket that is not
        // shown stays in the list with a height of 0.
        const bool shown = always ? first <= last : (first < last || (first == last && span == 1));
        double y = 0.0;
        double h = 0.0;
        if (shown) {
            y = staff(first)->bbox().top();
            h = staff(last)->bbox().bottom() - y;
        }
        b->setPos(b->ipos().x(), y);
        b->setHeight(h);
        b->layout();
    }
}

// Centres each name on the staves its position refers to. This needs the final boxes of the
// staves, so it runs at the end of layout2().
void System::layoutInstrumentNames()
{
    int staffIdx = 0;
    for (const Part* p : score()->parts()) {
        const int s0 = staffIdx;
        const int n = p->nstaves();
        staffIdx += n;
        const int v = firstVisibleSysStaff(s0, n);
        if (v < 0 || !staff(s0)) {
            continue;
        }
        SysStaff* e = staff(s0);
        // If the top staff of the part is hidden, its names move to the first visible one. The
        // track changes with them, because remove() looks up the staff area by it. Clearing the
        // old list afterwards leaves each name with one owner.
        if (v != s0) {
            SysStaff* dest = staff(v);
            for (InstrumentName* t : qAsConst(e->instrumentNames())) {
                t->setTrack(v * VOICES);
                dest->instrumentNames().append(t);
            }
            e->instrumentNames().clear();
            e = dest;
        }
        // a position naming a staff the part lacks takes its last staff
        auto box = [&](int k) { return staff(s0 + std::min(k, n - 1))->bbox(); };
        // Stays at the first staff of the part only when no later one shows; together with the
        // first visible staff it bounds the range used by default.
        int lastVisible = s0;
        for (int i = s0 + n - 1; i > s0; --i) {
            if (staff(i) && staff(i)->show()) {
                lastVisible = i;
                break;
            }
        }
        for (InstrumentName* t : qAsConst(e->instrumentNames())) {
            double y1 = e->bbox().top();
            double y2 = e->bbox().bottom();
            // The cases choose which staves of the part the name is centred on. In a part of two
            // staves, case 4 asks for the second and third; the third is replaced by the second,
            // so the name is centred on that staff alone.
            switch (t->layoutPos()) {
            case 1:
                break;
            case 2:
                y2 = box(1).bottom();
                break;
            case 3:
                y1 = box(1).top();
                y2 = box(1).bottom();
                break;
            case 4:
                y1 = box(1).top();
                y2 = box(2).bottom();
                break;
            case 5:
                y1 = box(2).top();
                y2 = box(2).bottom();
                break;
            default:
                y2 = staff(lastVisible)->bbox().bottom();
                break;
            }
            // pos() adds the offset
            t->setPos(t->ipos().x(), y1 + (y2 - y1) * 0.5);
        }
    }
}

}  // namespace Cv
