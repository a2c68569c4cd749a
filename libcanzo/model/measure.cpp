/*
 * Holds one bar's music: a time-ordered list of segments with the chords, rests and signs of all
 * staves, one MStaff per staff for staff lines, spacers and number texts, and the base class's
 * list for elements of the bar as a whole. Segment ticks are relative to the bar, so most lookups
 * subtract tick() and go through segmentFromR, which remembers where the last search ended. Tracks
 * are numbered staff * VOICES + voice, and adding, removing or sorting staves must keep segments,
 * MStaffs and listed elements in step. The plain add and remove methods change the bar directly,
 * while the cmd, undo and drop methods go through the score's undo stack and expect an open
 * command.
 */
#include "measure.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "notes/accidental.h"
#include "notes/accidentalstate.h"
#include "marks/barline.h"
#include "marks/bracket.h"
#include "marks/bracketitem.h"
#include "marks/breath.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "spanners/connectorinforeader.h"
#include "core/cantoviaview.h"
#include "edit/editdata.h"
#include "marks/fermata.h"
#include "marks/fretdiagram.h"
#include "marks/icon.h"
#include "signatures/keysig.h"
#include "marks/layoutbreak.h"
#include "location.h"
#include "masterscore.h"
#include "text/measurenumber.h"
#include "notes/mmrestrange.h"
#include "mstaff.h"
#include "notes/note.h"
#include "part.h"
#include "notes/repeatmeasure.h"
#include "notes/rest.h"
#include "score.h"
#include "segmentnav.h"
#include "edit/selection.h"
#include "marks/spacer.h"
#include "spanners/spanner.h"
#include "staff.h"
#include "stafflines.h"
#include "style/stafftype.h"
#include "marks/stafftypechange.h"
#include "system.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "spanners/tie.h"
#include "maps/tiemap.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "maps/tupletmap.h"
#include "undo/undocommands.h"
#include "core/utils.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"
#include "notes/chordrest.h"
#include "notes/durationtype.h"
#include "segment.h"
#include <vector>
#include "undo/changemeasurelen.h"
#include "notes/durationlist.h"
#include "undo/insertmstaff.h"
#include "undo/insertstaves.h"
#include "undo/inserttime.h"
#include "linkedelements.h"
#include "undo/removemstaff.h"
#include "undo/removestaves.h"

namespace Cv {

Measure::Measure(Score* s)
    : MeasureBase(s)
{
    setTicks(Fraction(4, 4));
    // Without a score there are no staves to prepare, and createStaves can add them later.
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
    // The cloned segments still name the source measure as their parent, and so do the copied
    // staff lines below. Both must be pointed at this measure, or their positions would be taken
    // from the other one.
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

namespace {

// The tuplets that hold chords and rests of the measure, and the tuplets that
// hold those, innermost first; only a tuplet that lists its member counts.
std::vector<Tuplet*> tupletsHoldingMeasureMembers(const Measure* m)
{
    std::vector<std::pair<int, Tuplet*>> found;
    std::set<Tuplet*> seen;
    for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        for (Element* e : s->elist()) {
            // an element of a chord-rest type that is no duration element holds no tuplet
            DurationElement* de = e && e->isChordRest() ? dynamic_cast<DurationElement*>(e) : nullptr;
            if (!de) {
                continue;
            }
            // Climbs from the chord or rest through the enclosing tuplets. After each step de is
            // the tuplet just visited, so containsElement checks that the outer tuplet really
            // lists the inner one; the climb ends at the first holder that does not.
            for (Tuplet* t = de->tuplet(); t && t->containsElement(de); de = t, t = t->tuplet()) {
                if (!seen.insert(t).second) {
                    continue;
                }
                int depth = 0;
                // Counts how many tuplets enclose t. The limit ends the count even if a chain of
                // tuplets leads back to itself.
                for (const Tuplet* o = t->tuplet(); o && depth <= Tuplet::maxNesting; o = o->tuplet()) {
                    ++depth;
                }
                found.push_back({ depth, t });
            }
        }
    }
    // Greater depth first: a triplet inside a quintuplet has depth 1 and comes before the
    // quintuplet with depth 0.
    std::stable_sort(found.begin(), found.end(),
                     [](const std::pair<int, Tuplet*>& a, const std::pair<int, Tuplet*>& b) { return a.first > b.first; });
    std::vector<Tuplet*> tuplets;
    for (const auto& f : found) {
        tuplets.push_back(f.second);
    }
    return tuplets;
}

}  // namespace

Measure::~Measure()
{
    // A tuplet belongs to its members: one left without any by this measure
    // goes with it. Tuplets that were already empty belong to the undo steps
    // that removed them.
    const std::vector<Tuplet*> tuplets = tupletsHoldingMeasureMembers(this);
    for (Segment* s = first(); s;) {
        // The successor has to be read before its predecessor is deleted.
        Segment* ns = s->next();
        delete s;
        s = ns;
    }
    // innermost first: each leaves the tuplet that holds it
    for (Tuplet* t : tuplets) {
        // Deleting an inner tuplet can leave its holder empty, and the holder then goes in a later
        // turn. A tuplet that still lists members is kept for them.
        if (t->elements().empty()) {
            delete t;
        }
    }
    qDeleteAll(_mstaves);
}

// Makes the per-staff record with its staff lines but does not store it: the caller puts it into
// _mstaves or hands it to an undo step. The lines need the track of their staff, staffIdx *
// VOICES, and this measure as parent.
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

namespace {

// A chord with a visible note, or a visible rest that is no gap.
bool showsVoice(const Element* e)
{
    if (e->type() == ElementType::CHORD) {
        for (const Note* n : static_cast<const Chord*>(e)->notes()) {
            if (n->visible()) {
                return true;
            }
        }
    } else if (e->type() == ElementType::REST) {
        return e->visible() && !static_cast<const Rest*>(e)->isGap();
    }
    return false;
}

}  // namespace

// Whether a voice other than the first holds something visible in the
// range; a tablature staff looks at the whole measure.
bool Measure::hasVoices(int staffIdx, const Fraction& stick, const Fraction& len) const
{
    Fraction st = stick;
    Fraction l = len;
    const Staff* staff = score()->staff(staffIdx);
    if (staff && staff->isTabStaff(stick)) {
        st = tick();
        l = stretchedLen(staff);
    }
    // A chord or rest counts when it starts before etick and ends after st. For the range 1/4 to
    // 1/2, a half note at 0 in voice 2 counts as it ends at 1/2, while a quarter at 0 ends exactly
    // at 1/4 and does not.
    const Fraction etick = st + l;
    if (_holdVoiceExtents) {
        // the segments before the first at or past etick: a prefix of the
        // extents, whose last reach is the latest end among them
        const std::vector<VoiceExtent>& ext = voiceExtents(staffIdx);
        // With extents (0, 1/4) and (1/2, 3/4) and an etick of 1/2, the search stops at the second
        // entry. The one before it has reach 1/4, so a range starting at 0 holds a voice and one
        // starting at 1/4 does not.
        auto i = std::lower_bound(ext.begin(), ext.end(), etick,
                                  [](const VoiceExtent& x, const Fraction& t) { return x.segmentTick < t; });
        return i != ext.begin() && (i - 1)->reach > st;
    }
    const int strack = staffIdx * VOICES + 1;
    const int etrack = staffIdx * VOICES + VOICES;
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        if (s->tick() >= etick) {
            break;
        }
        for (int track = strack; track < etrack; ++track) {
            const ChordRest* cr = dynamic_cast<const ChordRest*>(s->element(track));
            if (!cr) {
                continue;
            }
            if (cr->tick() + cr->actualTicks() <= st) {
                continue;
            }
            if (showsVoice(cr)) {
                return true;
            }
        }
    }
    return false;
}

// Gathers, once per staff and hold, one entry for each visible chord or rest in the voices above
// the first. Both numbers in an entry are running maxima, so the entries stay sorted by
// segmentTick and the reach of an entry covers all those before it. A half note at 0 followed by a
// quarter at 0 in another voice gives reach 1/2 twice.
const std::vector<Measure::VoiceExtent>& Measure::voiceExtents(int staffIdx) const
{
    const size_t idx = size_t(staffIdx);
    if (_voiceExtents.size() <= idx) {
        _voiceExtents.resize(idx + 1);
        _voiceExtentsGathered.resize(idx + 1, false);
    }
    std::vector<VoiceExtent>& ext = _voiceExtents[idx];
    if (_voiceExtentsGathered[idx]) {
        return ext;
    }
    // Marked before the walk, so a staff without such voices also counts as gathered and its empty
    // list is not built again.
    _voiceExtentsGathered[idx] = true;
    ext.clear();
    const int strack = staffIdx * VOICES + 1;
    const int etrack = staffIdx * VOICES + VOICES;
    bool any = false;
    Fraction latestTick;
    Fraction reach;
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        const Fraction t = s->tick();
        if (!any || t > latestTick) {
            latestTick = t;
        }
        any = true;
        for (int track = strack; track < etrack; ++track) {
            const ChordRest* cr = dynamic_cast<const ChordRest*>(s->element(track));
            if (!cr || !showsVoice(cr)) {
                continue;
            }
            const Fraction end = cr->tick() + cr->actualTicks();
            if (ext.empty() || end > reach) {
                reach = end;
            }
            ext.push_back({ latestTick, reach });
        }
    }
    return ext;
}

// While a hold lives, hasVoices with a range answers from the gathered extents. They are not
// refreshed, so chords, rests and their visibility must stay unchanged until it ends. Old marks
// are reset here, which makes each staff gather anew on first use. Holds on one measure must not
// overlap, as the first to end switches the mode off.
Measure::VoiceExtentsHold::VoiceExtentsHold(Measure* m) : _measure(m)
{
    _measure->_holdVoiceExtents = true;
    _measure->_voiceExtentsGathered.assign(_measure->_voiceExtentsGathered.size(), false);
}

Measure::VoiceExtentsHold::~VoiceExtentsHold()
{
    _measure->_holdVoiceExtents = false;
    _measure->_voiceExtents.clear();
    _measure->_voiceExtentsGathered.clear();
}

void Measure::checkMultiVoices(int staffIdx)
{
    // Stores the answer for the whole bar as the staff's flag. checkMeasure reads that flag to
    // decide whether to walk one voice or all, so call this after voices were filled, emptied or
    // exchanged.
    setHasVoices(staffIdx, hasVoices(staffIdx, tick(), ticks()));
}

// These accessors index _mstaves without a range check; the caller must pass a staff that has its
// record. stemless() and visible() check the index themselves.
StaffLines* Measure::staffLines(int staffIdx) const { return _mstaves[size_t(staffIdx)]->lines(); }
Spacer* Measure::vspacerUp(int staffIdx) const { return static_cast<Spacer*>(_mstaves[size_t(staffIdx)]->vspacerUp()); }
Spacer* Measure::vspacerDown(int staffIdx) const
{
    return static_cast<Spacer*>(_mstaves[size_t(staffIdx)]->vspacerDown());
}
void Measure::setStaffVisible(int staffIdx, bool v) { _mstaves[size_t(staffIdx)]->setVisible(v); }
void Measure::setStaffStemless(int staffIdx, bool v) { _mstaves[size_t(staffIdx)]->setStemless(v); }
Element* Measure::noText(int staffIdx) const { return _mstaves[size_t(staffIdx)]->noText(); }
void Measure::setNoText(int staffIdx, Element* t) { _mstaves[size_t(staffIdx)]->setNoText(t); }
Element* Measure::mmRangeText(int staffIdx) const { return _mstaves[size_t(staffIdx)]->mmRangeText(); }
void Measure::setMMRangeText(int staffIdx, Element* t) { _mstaves[size_t(staffIdx)]->setMMRangeText(t); }

bool Measure::stemless(int staffIdx) const
{
    // the staff's type at the measure, looked up once
    const Staff* st = score()->staff(staffIdx);
    if (st && st->stemless(tick())) {
        return true;
    }
    return staffIdx >= 0 && staffIdx < int(_mstaves.size()) && _mstaves[size_t(staffIdx)]->stemless();
}

bool Measure::visible(int staffIdx) const
{
    if (staffIdx < 0 || staffIdx >= score()->nstaves() || staffIdx >= int(_mstaves.size())) {
        return false;
    }
    // Until the layout has put the measure into a system, only the settings of the staff and of
    // this measure decide. Once it has one, a system without staves or with this staff hidden
    // makes the answer false.
    if (const System* sys = system()) {
        const SysStaff* ss = sys->staff(staffIdx);
        if (sys->staves().empty() || !ss || !ss->show()) {
            return false;
        }
    }
    const Staff* st = score()->staff(staffIdx);
    // A cutaway staff disappears in bars where it has nothing to show, so the contents are looked
    // at here and not just the flags.
    if (st->cutaway() && isEmpty(staffIdx)) {
        return false;
    }
    return st->show() && _mstaves[size_t(staffIdx)]->visible();
}

// The staff lines are drawn under a courtesy clef at the end of a bar in
// which the staff is hidden.
bool Measure::isCutawayClef(int staffIdx) const
{
    if (staffIdx < 0 || staffIdx >= int(_mstaves.size()) || !score()->staff(staffIdx)) {
        return false;
    }
    const Staff* st = score()->staff(staffIdx);
    const bool msVisible = _mstaves[size_t(staffIdx)]->visible();
    const bool hidden = st->cutaway() ? (isEmpty(staffIdx) || !msVisible) : !msVisible;
    if (!hidden) {
        return false;
    }
    Segment* s = nullptr;
    // Searches backwards for the end bar line and takes the segment directly before it, the place
    // where a clef change at the end of the bar stands. Without an end bar line, or with nothing
    // before it, there is no such clef.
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
        if (!e || e->type() != ElementType::CLEF) {
            continue;
        }
        // With the next measure in the same system the clef is needed there and counts in any
        // case. At the end of a line, or of the score, its own courtesy setting decides.
        const Measure* nm = nextMeasure();
        if (nm && nm->system() == system()) {
            return true;
        }
        return static_cast<Clef*>(e)->showCourtesy();
    }
    return false;
}

void Measure::createStaves(int staffIdx)
{
    // Adds only the missing records up to and including staffIdx; existing ones are left alone, so
    // repeated calls do no harm.
    for (int n = int(_mstaves.size()); n <= staffIdx; ++n) {
        _mstaves.push_back(newMStaff(n));
    }
}

void Measure::insertStaff(Staff*, int idx)
{
    // Tracks in the segments and the MStaff list must shift together, otherwise staff idx would
    // find its neighbour's lines and texts beside its own notes.
    for (Segment* s = first(); s; s = s->next()) {
        s->insertStaff(idx);
    }
    insertMStaff(newMStaff(idx), idx);
}

void Measure::insertMStaff(MStaff* staff, int idx)
{
    _mstaves.insert(_mstaves.begin() + idx, staff);
    // Each record behind the insertion point has moved by one, so the tracks are numbered afresh
    // from the position in the list. The segments are not touched here; insertStaff or
    // insertStaves does that.
    for (size_t i = 0; i < _mstaves.size(); ++i) {
        _mstaves[i]->setTrack(int(i) * VOICES);
    }
}

void Measure::removeMStaff(MStaff*, int idx)
{
    // The record is taken out but not deleted. In cmdRemoveStaves the undo step receives the
    // pointer first, so that it can be put back.
    _mstaves.erase(_mstaves.begin() + idx);
    for (size_t i = 0; i < _mstaves.size(); ++i) {
        _mstaves[i]->setTrack(int(i) * VOICES);
    }
}

// Makes room for staves sStaff up to but not including eStaff in the segments and moves the listed
// elements down. Inserting 1 to 3 takes an element of staff 1 to staff 3. Elements without a track
// and system elements keep their place. The MStaffs are inserted separately, as cmdAddStaves does.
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
        // From the highest index down, so that removing one staff does not shift those still to be
        // removed.
        for (int staff = eStaff - 1; staff >= sStaff; --staff) {
            s->removeStaff(staff);
        }
    }
    for (Element* e : el()) {
        // Elements below the gap move up by the number of removed staves. Those on the removed
        // staves are not handled here: cmdRemoveStaves takes them out beforehand.
        if (e->track() != -1 && e->staffIdx() >= eStaff) {
            e->setTrack(e->track() - VOICES * (eStaff - sStaff));
        }
    }
}

// dst[i] is the old index of the staff that now stands at i, so dst must name each staff exactly
// once. With dst = {2, 0, 1} the old staff 2 comes first, and an element of old staff 0 moves to
// staff 1, the position of 0 in dst.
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

// Builds a copy of the bar for score sc at tick tck and returns it without putting it into sc. The
// tie map belongs to the caller and has to be the same one for consecutive measures, because a tie
// starting in one bar is completed when the bar with its end note is cloned.
Measure* Measure::cloneMeasure(Score* sc, const Fraction& tck, TieMap* tieMap)
{
    Measure* m = new Measure(sc);
    m->_timesig = _timesig;
    m->_repeatCount = _repeatCount;
    m->setNo(no());
    m->setNoOffset(noOffset());
    m->setTicks(ticks());
    m->setIrregular(irregular());
    m->_userStretch = _userStretch;
    m->_breakMultiMeasureRest = _breakMultiMeasureRest;
    m->_playbackCount = _playbackCount;
    m->setLineBreak(lineBreak());
    m->setPageBreak(pageBreak());
    m->setSectionBreak(sectionBreak());
    m->setHeader(header());
    m->setTrailer(trailer());
    m->setTick(tck);

    TupletMap tupletMap;
    for (Segment* oseg = first(); oseg; oseg = oseg->next()) {
        Segment* s = new Segment(m, oseg->segmentType(), oseg->rtick());
        s->setEnabled(oseg->enabled());
        s->setVisible(oseg->visible());
        s->setHeader(oseg->header());
        s->setTrailer(oseg->trailer());
        // Appended directly and not through addSegment, since the source list already has the
        // right order. Segments sharing a tick keep their sequence this way.
        m->_segments.push_back(s);
        // Runs over the tracks of the target score, so contents on tracks it doesn't have are left
        // out.
        for (int track = 0; track < sc->ntracks(); ++track) {
            for (Element* e : oseg->annotations()) {
                if (e->generated() || e->track() != track) {
                    continue;
                }
                Element* ne = e->clone();
                ne->setTrack(track);
                ne->setOffset(e->offset());
                ne->setScore(sc);
                s->add(ne);
            }
            Element* oe = oseg->element(track);
            if (!oe) {
                continue;
            }
            Element* ne = oe->clone();
            if (oe->isChordRest()) {
                ChordRest* ocr = static_cast<ChordRest*>(oe);
                ChordRest* ncr = static_cast<ChordRest*>(ne);
                if (Tuplet* ot = ocr->tuplet()) {
                    // The first member met creates the new tuplet and the map hands the same one
                    // to the other members, so three notes of a triplet end up in one tuplet and
                    // not in three.
                    Tuplet* nt = tupletMap.findNew(ot);
                    if (!nt) {
                        nt = new Tuplet(*ot);
                        nt->setTrack(track);
                        nt->setScore(sc);
                        nt->setParent(m);
                        // Keeps the distance from the start of the bar: a tuplet at 17/4 in a bar
                        // at 4/1, cloned to tick 0, gets 0 + 17/4 - 4/1 = 1/4.
                        nt->setTick(m->tick() + ot->tick() - tick());
                        tupletMap.add(ot, nt);
                    }
                    ncr->setTuplet(nt);
                    nt->add(ncr);
                }
                if (oe->type() == ElementType::CHORD) {
                    const std::vector<Note*>& on = static_cast<Chord*>(oe)->notes();
                    const std::vector<Note*>& nn = static_cast<Chord*>(ne)->notes();
                    for (size_t i = 0; i < on.size() && i < nn.size(); ++i) {
                        if (Tie* ot = on[i]->tieFor()) {
                            delete nn[i]->tieFor();  // the note's copy of it, without an end
                            Tie* tie = ot->clone();
                            tie->setScore(sc);
                            nn[i]->setTieFor(tie);
                            tie->setStartNote(nn[i]);
                            // Entered under the source tie, so that the copy of the end note can
                            // find the new tie, in this measure or a later one.
                            tieMap->add(ot, tie);
                        }
                        if (Tie* ot = on[i]->tieBack()) {
                            // A tie whose start note was not cloned with this map has no entry,
                            // and no end is set for it here.
                            if (Tie* tie = tieMap->findNew(ot)) {
                                nn[i]->setTieBack(tie);
                                tie->setEndNote(nn[i]);
                            }
                        }
                    }
                }
            }
            ne->setOffset(oe->offset());
            ne->setScore(sc);
            s->add(ne);
        }
    }
    for (Element* e : el()) {
        Element* ne = e->clone();
        ne->setScore(sc);
        ne->setOffset(e->offset());
        m->add(ne);
    }
    return m;
}

// ---------------------------------------------------------------------------
// segments
// ---------------------------------------------------------------------------

// The first segment at rt or after it, walked to from the nearest in time of
// the first, the last and the one a search ended at before: readers and the
// layout go through a measure in time order, one voice after the other.
Segment* Measure::segmentFromR(const Fraction& rt) const
{
    // Covers the empty measure as well, where s is null. After this test and the next, the target
    // lies after the first segment and not after the last, so neither walk below can run off the
    // list.
    Segment* s = first();
    if (!s || s->rtick() >= rt) {
        return s;
    }
    Segment* l = last();
    if (l->rtick() < rt) {
        return nullptr;
    }
    // the nearest by ticks, which is all a choice of start needs
    const int t = rt.ticks();
    int distance = t - s->rtick().ticks();
    if (l->rtick().ticks() - t < distance) {
        s = l;
        distance = l->rtick().ticks() - t;
    }
    if (Segment* h = _segments.hint()) {
        if (std::abs(h->rtick().ticks() - t) < distance) {
            s = h;
        }
    }
    // first < rt <= last
    while (s->rtick() < rt) {
        s = s->next();
    }
    // The start may lie beyond the target, and several segments can share a tick, so the walk goes
    // back to the first one at or after rt. With segments at 0, 1/4, 1/2, 1/2 and 3/4 and rt =
    // 1/2, the search starts at 3/4, which is nearer than 0, and steps back to the first of the
    // two at 1/2.
    while (s->prev() && s->prev()->rtick() >= rt) {
        s = s->prev();
    }
    _segments.setHint(s);
    return s;
}

// Accepts only segments exactly at rt. segmentFromR gives the first of them and the walk covers
// those sharing the tick. st may combine several types, as isType tests it like a mask.
Segment* Measure::findSegmentR(SegmentType st, const Fraction& rt) const
{
    for (Segment* s = segmentFromR(rt); s && s->rtick() == rt; s = s->next()) {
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
        // Added straight to this measure without an undo step. undoGetSegmentR is the counterpart
        // for use inside a command.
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

// Looks from the start of the bar up to and including rt and returns the earliest segment of
// exactly this type. Unlike findSegmentR it need not stand at rt itself.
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
    return findSegmentR(st, t - tick());
}

Element* Measure::findChord(const Fraction& t, int track)
{
    const Fraction rt = t - tick();
    // the last one at rt
    Element* found = nullptr;
    for (Segment* s = segmentFromR(rt); s && s->rtick() == rt; s = s->next()) {
        Element* e = s->element(track);
        if (e && e->type() == ElementType::CHORD) {
            found = e;
        }
    }
    return found;
}

Element* Measure::findChordRest(const Fraction& t, int track)
{
    const Fraction rt = t - tick();
    // Stops at the first match, whereas findChord goes on to the last one at the tick. The two can
    // differ when chord-rest segments share a tick.
    for (Segment* s = segmentFromR(rt); s && s->rtick() == rt; s = s->next()) {
        Element* e = s->element(track);
        if (e && (e->type() == ElementType::CHORD || e->type() == ElementType::REST
                  || e->type() == ElementType::REPEAT_MEASURE)) {
            return e;
        }
    }
    return nullptr;
}

Element* Measure::nextElementStaff(int staffIdx)
{
    return SegmentNav::nextElementStaff(this, staffIdx);
}

Element* Measure::prevElementStaff(int staffIdx)
{
    return SegmentNav::prevElementStaff(this, staffIdx);
}

// Sorts an element into the place its type has: texts and spacers into the MStaff, segments into
// the list, a measure into _mmRest and other types into the base class. The parent is set first
// for all of them.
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
        // An offset that still follows the style is read again from its default, now that the
        // element has its parent. An offset the user changed is kept.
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
            // Down and fixed spacers share this slot, and remove() clears it for both.
            ms->setVspacerDown(sp);
        }
        sp->setGap(sp->gap());
        break;
    }
    case ElementType::MEASURE:
        _mmRest = static_cast<Measure*>(e);
        break;
    case ElementType::SEGMENT:
        // addSegment may decline the segment. remove() allows for that by checking the list first.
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
    case ElementType::STAFF_TYPE_CHANGE: {
        // the staff keeps the type from here on; the marker edits that entry
        StaffTypeChange* stc = static_cast<StaffTypeChange*>(e);
        if (Staff* st = e->staff()) {
            const StaffType* own = stc->staffType();
            // A marker without a type of its own starts from the type the staff has at this tick.
            // The marker then holds the pointer that the staff returned, so edits to the marker
            // reach the staff's own entry.
            const StaffType copy = own ? *own : *st->staffType(tick());
            stc->setStaffType(st->setStaffType(tick(), copy));
            st->staffTypeListChanged(tick());
        }
        MeasureBase::add(e);
        break;
    }
    default:
        MeasureBase::add(e);
        break;
    }
}

// Segments at one tick stand in ascending type value; several chord-rest
// segments may share a tick, the later one after the earlier ones. A
// second segment of another kind at an occupied tick is not inserted,
// unless the one there is a header the layout made: an undo or redo bringing
// back a key change where a line's start showed the key takes its place.
// The history keeps the one taken out, as a command may still name it.
void Measure::addSegment(Segment* seg)
{
    const Fraction t = seg->rtick();
    const SegmentType st = seg->segmentType();
    Segment* s = segmentFromR(t);
    if (s && s->rtick() == t) {
        if (st != SegmentType::ChordRest) {
            for (Segment* ss = s; ss && ss->rtick() == t; ss = ss->next()) {
                if (ss->segmentType() != st) {
                    continue;
                }
                UndoStack* history = score()->undoStack();
                if (!ss->madeByLayout() || !history) {
                    return;
                }
                // s is where the insertion search goes on, so it has to step past a segment that
                // is about to leave the list.
                if (ss == s) {
                    s = ss->next();
                }
                _segments.remove(ss);
                history->keepDetached(ss);
                break;
            }
        }
        // Passes segments of a lower or equal type value at the same tick. Equality matters for
        // chord-rest segments only, where it puts the new one behind those already there.
        // Afterwards s is the segment that must follow seg, or null at the end of the list.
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

// Undoes what add() did for the same type and leaves the element itself alive, so undo steps can
// bring it back and other callers delete it themselves.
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
        // one a command brought back where another stood was never put in
        if (!_segments.contains(s)) {
            break;
        }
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
        // Looks for the element by pointer in every segment and track and does not depend on its
        // parent or track, which may already have changed. An element that isn't found leaves the
        // measure as it is.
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
    // For a tuplet the members are simply pointed at the new one, which must already list them.
    // Other elements are exchanged by removing the old and adding the new.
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
// measure length, tuplets keep absolute ticks and ties take their start
// notes' ticks. Every move of a measure and every layout of it come here,
// so a tie on a line a layout keeps still has its note's tick when the file
// is written (linked ties are found by it).
void Measure::moveTicks(const Fraction& diff)
{
    // Comes first, because the note ticks compared below follow from the measure's tick. Even a
    // diff of 0 is useful: trailer segments are put at the current length and ties at their notes.
    setTick(tick() + diff);
    std::set<Tuplet*> tuplets;
    const auto tiesAtNotes = [](Chord* c) {
        for (Note* n : c->notes()) {
            // Only the start note moves a tie, and a tie that already agrees is not written to
            // again.
            if (Tie* t = n->tieFor(); t && t->startNote() == n && t->tick() != n->tick()) {
                t->setTick(n->tick());
            }
        }
    };
    for (Segment* s = last(); s; s = s->prev()) {
        if (s->isType(SegmentType::EndBarLine | SegmentType::TimeSigAnnounce)) {
            s->setRtick(ticks());
        } else if (s->isChordRestType()) {
            for (Element* e : s->elist()) {
                if (!e) {
                    continue;
                }
                for (Tuplet* t = static_cast<DurationElement*>(e)->tuplet(); t; t = t->tuplet()) {
                    // Members share a tuplet and nested tuplets share a holder, so the set makes
                    // sure each is moved once. Without it, a triplet of three notes moved by 1/1
                    // would land 3/1 away.
                    if (tuplets.insert(t).second) {
                        t->setTick(t->tick() + diff);
                    }
                }
                if (e->type() == ElementType::CHORD) {
                    Chord* c = static_cast<Chord*>(e);
                    tiesAtNotes(c);
                    for (Chord* g : c->graceNotes()) {
                        tiesAtNotes(g);
                    }
                }
            }
        }
    }
}

void Measure::connectTremolo()
{
    connectTremolo(0, score()->ntracks());
}

// Joins each two-note tremolo with its second chord, the next chord on the same track in this
// measure. The track range lets a caller limit the work; the version without arguments takes all
// tracks.
void Measure::connectTremolo(int firstTrack, int endTrack)
{
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        for (int track = firstTrack; track < endTrack; ++track) {
            Element* e = s->element(track);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            Chord* c = static_cast<Chord*>(e);
            Tremolo* tremolo = c->tremolo();
            if (!tremolo || !tremolo->twoNotes()) {
                continue;
            }
            // Done before the checks below, so the second chord, which carries the same tremolo by
            // the time the walk reaches it, takes the tremolo's duration type as well.
            c->setDurationType(tremolo->durationType());
            if (!tremolo->chord1()) {
                tremolo->setChord1(c);
            } else if (tremolo->chord1() != c || tremolo->chord2()) {
                // The tremolo starts at another chord or already has both ends. This is the normal
                // case when the walk arrives at a second chord.
                continue;
            }
            for (Segment* ls = s->next(SegmentType::ChordRest); ls; ls = ls->next(SegmentType::ChordRest)) {
                Element* element = ls->element(track);
                if (element && element->type() == ElementType::CHORD) {
                    Chord* nc = static_cast<Chord*>(element);
                    tremolo->setChords(c, nc);
                    // a tremolo of the second chord's own (a damaged file) gives way
                    Tremolo* own = nc->tremolo();
                    nc->setTremolo(tremolo);
                    if (own && own != tremolo) {
                        // Deleted after nc has received the shared tremolo, so nc never points at
                        // a deleted one. The comparison keeps the shared one alive if nc already
                        // had it.
                        delete own;
                    }
                    break;
                }
            }
        }
    }
}

void Measure::exchangeVoice(int strack, int dtrack, int staffIdx)
{
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        s->swapElements(strack, dtrack);
    }
    // Maps each of the two tracks to the other and leaves any other track alone, so slur ends in
    // other voices or staves are not affected.
    auto swapped = [strack, dtrack](int track) {
        return track == strack ? dtrack : track == dtrack ? strack : track;
    };
    const Fraction m0 = tick();
    const Fraction m1 = endTick();
    // The upper limit is one tick short of the bar's end, so a slur starting with the next bar
    // isn't included.
    for (const auto& i : score()->spannerMap().findOverlapping(m0.ticks(), m1.ticks() - 1)) {
        Spanner* sp = i.value;
        if (sp->type() != ElementType::SLUR) {
            continue;
        }
        const Fraction s0 = sp->tick();
        const Fraction s1 = sp->tick2();
        // Only an end lying inside this bar changes its voice. A slur from the bar before that
        // ends here gets a new track2, one that starts here and ends later gets a new track, and
        // one with both ends here gets both.
        if (s0 < m0) {
            // spans the whole measure, or ends in it
            if (s1 < m1) {
                sp->setTrack2(swapped(sp->track2()));
            }
        } else {
            sp->setTrack(swapped(sp->track()));
            if (s1 < m1) {
                sp->setTrack2(swapped(sp->track2()));
            }
        }
    }
    checkMultiVoices(staffIdx);
}

void Measure::setEndBarLineType(BarLineType val, int track, bool visible, QColor color)
{
    Segment* seg = undoGetSegmentR(SegmentType::EndBarLine, ticks());
    BarLine* bl = static_cast<BarLine*>(seg->element(track));
    if (!bl) {
        bl = new BarLine(score());
        bl->setParent(seg);
        bl->setTrack(track);
        score()->addElement(bl);
    }
    // Marks the bar line as set on purpose. cmdAddStaves, for one, copies only bar lines that are
    // not generated to new staves.
    bl->setGenerated(false);
    bl->setBarLineType(val);
    bl->setVisible(visible);
    // An invalid colour stands for "not given" and falls back to the current colour.
    bl->setColor(color.isValid() ? color : curColor());
}

// ---------------------------------------------------------------------------
// queries
// ---------------------------------------------------------------------------

bool Measure::isEmpty(int staffIdx) const
{
    const int strack = staffIdx * VOICES;
    const int etrack = strack + VOICES;
    const Staff* st = score()->staff(staffIdx);
    // A part with several staves can show notes of a neighbouring staff on this one, so the staves
    // directly above and below are looked at too. vStaffIdx is the staff an element is displayed
    // on, and the track limits keep the lookup inside the score.
    const bool crossStaff = st && st->part() && st->part()->nstaves() > 1;
    const int ntracks = score()->ntracks();
    auto isRest = [](const Element* e) { return e->type() == ElementType::REST; };
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        for (int track = strack; track < etrack; ++track) {
            const Element* e = s->element(track);
            if (e && !isRest(e)) {
                return false;
            }
            if (crossStaff) {
                // notes of the neighbouring staves moved onto this one
                if (strack >= VOICES) {
                    const Element* o = s->element(track - VOICES);
                    if (o && !isRest(o) && o->vStaffIdx() == staffIdx) {
                        return false;
                    }
                }
                if (etrack < ntracks) {
                    const Element* o = s->element(track + VOICES);
                    if (o && !isRest(o) && o->vStaffIdx() == staffIdx) {
                        return false;
                    }
                }
            }
        }
        for (const Element* a : s->annotations()) {
            // Fermatas, hidden annotations and system elements don't make a staff non-empty. Other
            // visible annotations do, even above a rest.
            if (!a || a->systemFlag() || !a->visible() || a->type() == ElementType::FERMATA) {
                continue;
            }
            if (a->track() >= strack && a->track() < etrack) {
                return false;
            }
        }
    }
    return true;
}

bool Measure::empty() const
{
    // Looks at the whole measure, unlike isEmpty for one staff. An irregular bar never counts as
    // empty.
    if (irregular()) {
        return false;
    }
    int restSegments = 0;
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        bool restFound = false;
        for (int staffIdx = 0; staffIdx < int(_mstaves.size()); ++staffIdx) {
            const Staff* st = score()->staff(staffIdx);
            if (st && !st->show()) {
                continue;
            }
            for (int track = staffIdx * VOICES; track < (staffIdx + 1) * VOICES; ++track) {
                const Element* e = s->element(track);
                if (!e) {
                    continue;
                }
                if (e->type() != ElementType::REST) {
                    return false;
                }
                restFound = true;
            }
        }
        // Rests of several staves in one segment count as one. A bar with a measure rest in each
        // staff has one such segment and is empty, while a staff with two half rests has a second
        // one and makes the answer false.
        if (restFound && ++restSegments > 1) {
            return false;
        }
    }
    return true;
}

bool Measure::isOnlyRests(int track) const
{
    // A track without anything on it also answers true, as there is no element to contradict it.
    // The same holds for isOnlyDeletedRests.
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        const Element* e = s->element(track);
        if (e && e->type() != ElementType::REST) {
            return false;
        }
    }
    return true;
}

bool Measure::isOnlyDeletedRests(int track) const
{
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        const Element* e = s->element(track);
        if (!e) {
            continue;
        }
        if (e->type() != ElementType::REST || !static_cast<const Rest*>(e)->isGap()) {
            return false;
        }
    }
    return true;
}

// Without a chord-rest segment there is nothing to inspect: false.
bool Measure::isFullMeasureRest() const
{
    Segment* s = first(SegmentType::ChordRest);
    if (!s) {
        return false;
    }
    // Checks the first chord-rest segment alone, since a rest lasting the whole measure starts
    // there. Tracks with nothing at that place are passed over.
    for (int track = 0; track < score()->ntracks(); ++track) {
        const Element* e = s->element(track);
        if (!e) {
            continue;
        }
        if (e->type() != ElementType::REST
            || static_cast<const Rest*>(e)->durationType().type() != TDuration::DurationType::V_MEASURE) {
            return false;
        }
    }
    return true;
}

bool Measure::isRepeatMeasure(const Staff* staff) const
{
    // The sign stands in the first chord-rest segment: cmdInsertRepeatMeasure clears the staff and
    // puts it at relative tick 0.
    Segment* s = first(SegmentType::ChordRest);
    const int staffIdx = score()->staves().indexOf(const_cast<Staff*>(staff));
    if (!s || staffIdx < 0) {
        return false;
    }
    for (int track = staffIdx * VOICES; track < (staffIdx + 1) * VOICES; ++track) {
        const Element* e = s->element(track);
        if (e && e->type() == ElementType::REPEAT_MEASURE) {
            return true;
        }
    }
    return false;
}

bool Measure::hasVoice(int track) const
{
    if (track >= score()->ntracks()) {
        return false;
    }
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        if (s->element(track)) {
            return true;
        }
    }
    return false;
}

QRectF Measure::staffabbox(int staffIdx) const
{
    const System* sys = system();
    const SysStaff* ss = sys ? sys->staff(staffIdx) : nullptr;
    const QRectF sb = ss ? ss->bbox() : QRectF();
    const QRectF b = bbox();
    // Combines the measure's horizontal extent with the staff's vertical one. Without a system, y
    // and height are 0.
    return QRectF(pagePos().x() + b.x(), (sys ? sys->y() : 0.0) + sb.y(), b.width(), sb.height());
}

namespace {

// Enters the notes of a chord (its grace chords first) into the state and
// answers true when it meets the asked note, whose value is then in result.
bool walkChordAccidentals(const Chord* chord, AccidentalState& state, const Note* asked, AccidentalVal& result)
{
    std::vector<const Chord*> chords;
    for (const Chord* g : chord->graceNotes()) {
        chords.push_back(g);
    }
    chords.push_back(chord);
    for (const Chord* c : chords) {
        for (const Note* n : c->notes()) {
            // A tied-over note without an accidental of its own continues the previous note, so it
            // neither changes the state nor can be the answer. If such a note is the one asked
            // for, findAccidental ends with NATURAL.
            if (n->tieBack() && !n->accidental()) {
                continue;
            }
            const int line = absStep(n->tpc(), n->epitch());
            if (n == asked) {
                // Read before the note's own value is entered, so the answer is what was in force
                // on the line up to this note.
                result = state.accidentalVal(line);
                return true;
            }
            // Seven neighbouring tpc values share one accidental value: 6 to 12 give -1, 13 to 19
            // give 0 and 20 to 26 give 1.
            state.setAccidentalVal(line, AccidentalVal((n->tpc() + 1) / 7 - 2));
        }
    }
    return false;
}

}  // namespace

AccidentalVal Measure::findAccidental(Note* note) const
{
    const Chord* chord = note->chord();
    const Staff* st = chord->staff();
    AccidentalState state;
    // Starts from the key and clef at the beginning of the bar. A key signature on this staff
    // inside the bar starts the state afresh and discards the accidentals met so far.
    state.init(st->keySigEvent(tick()), st->clef(tick()));
    const int strack = chord->staffIdx() * VOICES;
    for (Segment* s = first(); s; s = s->next()) {
        if (s->isType(SegmentType::KeySig)) {
            if (s->element(strack)) {
                state.init(st->keySigEvent(s->tick()), st->clef(s->tick()));
            }
        } else if (s->isChordRestType()) {
            for (int track = strack; track < strack + VOICES; ++track) {
                const Element* e = s->element(track);
                if (!e || e->type() != ElementType::CHORD) {
                    continue;
                }
                AccidentalVal result = AccidentalVal::NATURAL;
                if (walkChordAccidentals(static_cast<const Chord*>(e), state, note, result)) {
                    return result;
                }
            }
        }
    }
    return AccidentalVal::NATURAL;
}

// Key changes inside the measure are not taken into account.
AccidentalVal Measure::findAccidental(Segment* s, int staffIdx, int line, bool& error) const
{
    const Staff* st = score()->staff(staffIdx);
    AccidentalState state;
    state.init(st->keySigEvent(tick()), st->clef(tick()));
    const int strack = staffIdx * VOICES;
    for (Segment* seg = first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
        // Returns before the notes of s are entered, so the result holds for a note about to be
        // placed there. The line is turned into a step with the clef at s, not the one at the
        // start of the bar. On an unpitched staff, or if s isn't in this measure, the walk ends
        // with NATURAL and error is not written, so the caller should set it beforehand.
        if (seg == s && st->isPitchedStaff(tick())) {
            return state.accidentalVal(relStep(line, st->clef(s->tick())), error);
        }
        for (int track = strack; track < strack + VOICES; ++track) {
            const Element* e = seg->element(track);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            AccidentalVal unused = AccidentalVal::NATURAL;
            walkChordAccidentals(static_cast<const Chord*>(e), state, nullptr, unused);
        }
    }
    return AccidentalVal::NATURAL;
}

// Takes the last end bar line segment and returns the bar line on its lowest filled track, which
// speaks for the whole measure. Without one the two queries below answer as for a plain, visible
// bar line.
BarLine* Measure::endBarLine() const
{
    for (Segment* s = last(); s; s = s->prev()) {
        if (s->segmentType() != SegmentType::EndBarLine) {
            continue;
        }
        for (Element* e : s->elist()) {
            if (e) {
                return static_cast<BarLine*>(e);
            }
        }
        return nullptr;
    }
    return nullptr;
}

BarLineType Measure::endBarLineType() const
{
    const BarLine* bl = endBarLine();
    return bl ? bl->barLineType() : BarLineType::NORMAL;
}

bool Measure::endBarLineVisible() const
{
    const BarLine* bl = endBarLine();
    return bl ? bl->visible() : true;
}

// ---------------------------------------------------------------------------
// measure numbers and multi-measure-rest ranges
// ---------------------------------------------------------------------------

bool Measure::isAnacrusis() const
{
    if (!irregular()) {
        return false;
    }
    // The nominal length comes from the score's time signature map; the measure's own _timesig
    // serves only without a score. An irregular bar of 1/4 in 4/4 is an upbeat, since 1/4 is less
    // than 1/1, whereas one lengthened to 5/4 is not.
    Fraction nominal = _timesig;
    if (score()) {
        const TimeSigFrac ts = score()->sigmap()->timesig(tick()).nominal();
        nominal = Fraction::fromTicks(ts.numerator() * ts.dUnitTicks());
    }
    return ticks() < nominal;
}

bool Measure::isFirstInSystem() const
{
    const System* sys = system();
    if (!sys) {
        qCritical("ASSERT: \"system()\" in Measure::isFirstInSystem");
        return false;
    }
    return sys->firstMeasure() == this;
}

bool Measure::isFinalMeasureOfSection() const
{
    for (const MeasureBase* mb = this; mb; mb = mb->next()) {
        // The search goes on over frames and other non-measures, so a section break on a frame
        // behind this measure still counts. Reaching the next measure first, or the end of the
        // score, gives false.
        if (mb != this && mb->isMeasure()) {
            return false;
        }
        if (mb->sectionBreak()) {
            return true;
        }
    }
    return false;
}

bool Measure::showsMeasureNumber() const
{
    // 1 forces the number on and 2 forces it off; 0, the default, leaves the choice to the style.
    switch (_measureNumberMode) {
    case 1: return true;
    case 2: return false;
    default: return showsMeasureNumberInAutoMode();
    }
}

bool Measure::showsMeasureNumberInAutoMode() const
{
    const Score* sc = score();
    if (!sc->styleB(Sid::showMeasureNumber) || irregular()) {
        return false;
    }
    // no() counts from 0, so this is the bar shown as number 1, and it has its own style setting.
    if (no() == 0) {
        return sc->styleB(Sid::showMeasureNumberOne);
    }
    if (sc->styleB(Sid::measureNumberSystem)) {
        if (system() && isFirstInSystem()) {
            return true;
        }
        // the first full bar after a pickup that opens a line
        const Measure* pm = prevMeasure();
        return pm && pm->irregular() && pm->system() && pm->isFirstInSystem();
    }
    // an interval below 1 would divide by zero: it counts as 1
    const int interval = qMax(1, sc->styleI(Sid::measureNumberInterval));
    // Handled apart because x % 1 is 0, which would never equal the 1 asked for below when the
    // first number is shown.
    if (interval == 1) {
        return true;
    }
    // With an interval of 5, bars 5, 10 and 15 carry a number; if number 1 is shown as well, the
    // series becomes 1, 6, 11.
    return (no() + 1) % interval == (sc->styleB(Sid::showMeasureNumberOne) ? 1 : 0);
}

namespace {

// A text the layout no longer wants: a generated one goes directly, one the
// user placed through the undo stack.
void removeMeasureText(Score* score, Element* t)
{
    if (t->generated()) {
        score->removeElement(t);
        delete t;
    } else {
        score->undo(new RemoveElement(t));
    }
}

}  // namespace

void Measure::layoutMeasureNumber()
{
    const bool show = showsMeasureNumber();
    const QString s = show ? QString("%1").arg(no() + 1) : QString();
    const bool all = score()->styleB(Sid::measureNumberAllStaves);
    int nn = 1;
    if (!all) {
        // With numbers on one staff only, the topmost visible staff takes them, so hiding the
        // first staff moves the number down.
        for (int staffIdx = 0; staffIdx < score()->nstaves(); ++staffIdx) {
            if (visible(staffIdx)) {
                nn = staffIdx;
                break;
            }
        }
    }
    for (int staffIdx = 0; staffIdx < int(_mstaves.size()); ++staffIdx) {
        MStaff* ms = _mstaves[size_t(staffIdx)];
        Element* t = ms->noText();
        if (t) {
            t->setTrack(staffIdx * VOICES);
        }
        if (show && (all || staffIdx == nn)) {
            // An existing text is reused, so one the user placed keeps its own settings and gets
            // just the new number.
            if (!t) {
                t = new MeasureNumber(score());
                t->setGenerated(true);
                t->setParent(this);
                t->setTrack(staffIdx * VOICES);
                add(t);
            }
            static_cast<MeasureNumber*>(t)->setXmlText(s);
            t->layout();
        } else if (t) {
            removeMeasureText(score(), t);
        }
    }
}

void Measure::layoutMMRestRange()
{
    if (_mmRestCount <= 0 || !score()->styleB(Sid::mmRestShowMeasureNumberRange)) {
        for (int staffIdx = 0; staffIdx < int(_mstaves.size()); ++staffIdx) {
            if (Element* t = _mstaves[size_t(staffIdx)]->mmRangeText()) {
                removeMeasureText(score(), t);
            }
        }
        return;
    }
    // With no() 4 and a rest of 3 measures the text is 5 to 7: no() + 1 for the first and no() +
    // _mmRestCount for the last.
    const QString s = _mmRestCount < 2 ? QString("%1").arg(no() + 1)
                      : QString("%1\u2013%2").arg(no() + 1).arg(no() + _mmRestCount);
    for (int staffIdx = 0; staffIdx < int(_mstaves.size()); ++staffIdx) {
        Element* t = _mstaves[size_t(staffIdx)]->mmRangeText();
        if (!t) {
            t = new MMRestRange(score());
            t->setGenerated(true);
            t->setParent(this);
            t->setTrack(staffIdx * VOICES);
            add(t);
        }
        static_cast<MMRestRange*>(t)->setXmlText(s);
        t->layout();
    }
}

// ---------------------------------------------------------------------------
// multi-measure rests
// ---------------------------------------------------------------------------

Measure* Measure::mmRestFirst() const
{
    // The measure standing for a multi-measure rest is not part of the ordinary chain, but its
    // prev() and next() point into it. The first covered measure is therefore the one that follows
    // prev() there, and the last is the one before next().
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
    // Three cases: a measure that carries the multi-measure rest answers with it, one with a count
    // other than -1 stands for itself, and one with -1 is covered by a rest that an earlier
    // measure carries, so the walk goes back to that measure.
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
    // A measure not yet linked to a neighbour asks for nothing. setProperty can thus be used on a
    // measure under construction.
    if (prev() || next()) {
        score()->masterScore()->setLayout(tick(), endTick(), 0, score()->nstaves() - 1, const_cast<Measure*>(this));
    }
}

QString Measure::accessibleInfo() const
{
    return QString("%1: %2").arg(Element::accessibleInfo()).arg(no() + 1);
}

void Measure::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    MeasureBase::scanElements(data, func, all);
    // The two counts can differ while staves are being added or removed, so the smaller one limits
    // the walk.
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
        // Disabled segments are passed over, so their elements don't reach func at all.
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
    // Sets the length alone. Moving the music that follows and fitting the voices is the work of
    // adjustToLen.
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

// Positions are in staff time (score time times the staff's time stretch).
// A track is walked until its first overlap, and then not filled at its end;
// a track without any chord or rest is left empty.
void Measure::checkMeasure(int staffIdx)
{
    // A multi-measure rest has no voices of its own to fill.
    if (mmRestCount() > 0) {
        return;
    }
    const int strack = staffIdx * VOICES;
    // The flag kept by checkMultiVoices decides between all voices and just the first, so it has
    // to be current.
    const int etrack = strack + (hasVoices(staffIdx) ? VOICES : 1);
    const Fraction stretch = score()->staff(staffIdx)->timeStretch(tick());
    // On a staff with stretch 3/2, a bar of 1/1 holds 3/2 of written values. Durations can then be
    // added up as written, and only segment positions need the conversion.
    const Fraction expected = ticks() * stretch;
    for (int track = strack; track < etrack; ++track) {
        Fraction pos(0, 1);
        bool overlap = false;
        for (Segment* seg = first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
            Element* e = seg->element(track);
            if (!e) {
                continue;
            }
            const Fraction current = seg->rtick() * stretch;
            if (current < pos) {
                overlap = true;
                break;
            }
            // A quarter at 0 followed by an element at 1/2 leaves pos at 1/4, so a gap rest of 1/4
            // is put in there.
            if (current > pos) {
                fillGap(pos, current - pos, track, stretch);
                pos = current;
            }
            DurationElement* de = static_cast<ChordRest*>(e);
            if (Tuplet* t = de->topTuplet()) {
                // the walk goes on after the tuplet's last member, never back
                // (a damaged file may list a member standing before this one last)
                Segment* lastOfTuplet = skipTuplet(t);
                if (!lastOfTuplet || lastOfTuplet->rtick() >= seg->rtick()) {
                    seg = lastOfTuplet;
                }
                // The tuplet counts with its full length and its members are skipped: a triplet
                // filling a quarter moves pos by 1/4, whatever its notes are written as.
                pos += t->ticks();
                // a tuplet its members do not fill, which the next chord or
                // rest follows before its length is up, ends with its last member
                Element* last = seg ? seg->element(track) : nullptr;
                Segment* next = seg ? seg->next(SegmentType::ChordRest) : nullptr;
                while (next && !next->element(track)) {
                    next = next->next(SegmentType::ChordRest);
                }
                if (last && last->isChordRest()) {
                    const Fraction lastEnd = seg->rtick() * stretch + static_cast<ChordRest*>(last)->globalTicks();
                    // members past the tuplet's length (a damaged file) hold their places
                    if ((next && next->rtick() * stretch < pos) || lastEnd > pos) {
                        pos = lastEnd;
                    }
                }
            } else {
                pos += de->ticks();
            }
            if (!seg) {
                break;
            }
        }
        // after an overlap the end of the walk may lie on chords and rests
        if (!overlap && pos.isNotZero() && pos < expected) {
            fillGap(pos, expected - pos, track, stretch);
        }
    }
}

// The rest keeps len as its length whatever its derived duration type says.
void Measure::fillGap(const Fraction& pos, const Fraction& len, int track, const Fraction& stretch)
{
    TDuration d;
    d.setVal(len.ticks());
    Rest* rest = new Rest(score());
    rest->setDurationType(d);
    rest->setTicks(len);
    rest->setTrack(track);
    rest->setGap(true);
    // pos is in staff time, so it is divided by the stretch to get back to score time: 3/4 on a
    // staff with stretch 3/2 is 1/2 after the bar's start.
    score()->undoAddCR(rest, this, tick() + pos / stretch);
}

// ---------------------------------------------------------------------------
// dropping
// ---------------------------------------------------------------------------

namespace {

}  // namespace

void Measure::undoChangeRepeat(Pid pid, bool on)
{
    // Repeats must agree in the master and its part scores, whose measures are found by tick. A
    // score without a measure at that tick is passed over.
    for (Score* sc : score()->masterScore()->scoreList()) {
        if (Measure* lm = sc->tick2measure(tick())) {
            lm->undoChangeProperty(pid, on);
        }
    }
}

bool Measure::acceptDrop(EditData& data) const
{
    int staffIdx = -1;
    Segment* seg = nullptr;
    // Without a staff under the pointer there is no target. Accepting also shows the target to the
    // user: highlight sets the view's drop rectangle and answers true.
    if (!score()->pos2measure(data.pos, &staffIdx, nullptr, &seg, nullptr) || staffIdx < 0) {
        return false;
    }
    QRectF staffRect;
    if (const System* sys = system()) {
        if (const SysStaff* ss = sys->staff(staffIdx)) {
            staffRect = ss->bbox().translated(sys->canvasPos());
        }
    }
    const QRectF measureRect = canvasBoundingRect();
    // The staff's box runs across the whole system, and the intersection cuts it down to this
    // measure.
    staffRect = staffRect.intersected(measureRect);
    auto highlight = [&data](const QRectF& r) {
        if (data.view) {
            data.view->setDropRectangle(r);
        }
        return true;
    };
    const Element* e = data.dropElement;
    switch (e->type()) {
    case ElementType::SYMBOL:
    case ElementType::BAR_LINE:
    case ElementType::CLEF:
    case ElementType::REPEAT_MEASURE:
    case ElementType::STAFF_TYPE_CHANGE:
    case ElementType::SPACER:
    case ElementType::IMAGE:
    case ElementType::MEASURE:
    case ElementType::BRACKET:
        return highlight(staffRect);
    case ElementType::KEY_SIG:
    case ElementType::TIME_SIG:
        // Holding Control limits a key or time signature to one staff, so the rectangle shows the
        // staff and not the whole measure. drop() tests the same key.
        return highlight((data.modifiers & Qt::ControlModifier) ? staffRect : measureRect);
    case ElementType::MEASURE_NUMBER:
    case ElementType::MARKER:
    case ElementType::JUMP:
    case ElementType::LAYOUT_BREAK:
    case ElementType::STAFF_LIST:
    case ElementType::MEASURE_LIST:
        return highlight(measureRect);
    case ElementType::ICON: {
        // the frame icons and the measure icon
        const int t = static_cast<const Icon*>(e)->iconType();
        return t >= 16 && t <= 20 && highlight(measureRect);
    }
    default:
        return false;
    }
}

Element* Measure::drop(EditData& data)
{
    Element* e = data.dropElement;
    int staffIdx = -1;
    Segment* seg = nullptr;
    score()->pos2measure(data.pos, &staffIdx, nullptr, &seg, nullptr);
    // A system element belongs to no particular staff and is filed under the first, even when
    // dropped outside all staves.
    if (e->systemFlag()) {
        staffIdx = 0;
    }
    if (staffIdx < 0) {
        return nullptr;
    }
    Staff* staff = score()->staff(staffIdx);
    const bool onSegment = e->type() == ElementType::SYMBOL || e->type() == ElementType::IMAGE
                           || e->type() == ElementType::DYNAMIC || e->type() == ElementType::FRET_DIAGRAM;
    if (onSegment && !seg) {
        return nullptr;   // a system element outside every staff has no segment to go to
    }

    switch (e->type()) {
    case ElementType::SYMBOL:
    case ElementType::IMAGE:
        e->setParent(seg);
        e->setTrack(staffIdx * VOICES);
        e->layout();
        // Laid out before, so that canvasPos() is the place it would take by itself. The offset is
        // the remaining way to the pointer: with pointer x 100, own x 80 and a grab point of 5, it
        // is 15.
        e->setOffset(data.pos - e->canvasPos() - data.dragOffset);
        score()->undoAddElement(e);
        return e;

    case ElementType::DYNAMIC:
        e->setParent(seg);
        e->setTrack(staffIdx * VOICES);
        score()->undoAddElement(e);
        return e;
    case ElementType::FRET_DIAGRAM:
        e->setParent(seg);
        e->setTrack(staffIdx * VOICES);
        static_cast<FretDiagram*>(e)->undoAddToBeat();
        return e;

    case ElementType::MARKER:
    case ElementType::JUMP:
        e->setParent(this);
        e->setTrack(0);
        score()->undoAddElement(e);
        return e;

    case ElementType::STAFF_TYPE_CHANGE:
        e->setParent(this);
        e->setTrack(staffIdx * VOICES);
        score()->undoAddElement(e);
        return nullptr;

    case ElementType::MEASURE_NUMBER:
        undoChangeProperty(Pid::MEASURE_NUMBER_MODE, 1);   // always show
        delete e;
        return nullptr;

    case ElementType::CLEF:
        score()->undoChangeClef(staff, this, static_cast<Clef*>(e)->clefType());
        delete e;
        return nullptr;

    case ElementType::KEY_SIG: {
        // Copied by value, since the element is deleted before the change is made. The staves
        // below need the event, not the element.
        const KeySigEvent k = static_cast<KeySig*>(e)->keySigEvent();
        delete e;
        if (data.control()) {
            score()->undoChangeKeySig(staff, tick(), k);
        } else {
            for (Staff* s : score()->staves()) {
                score()->undoChangeKeySig(s, tick(), k);
            }
        }
        return nullptr;
    }

    case ElementType::TIME_SIG:
        score()->cmdAddTimeSig(this, staffIdx, static_cast<TimeSig*>(e), data.control());
        return nullptr;

    case ElementType::REPEAT_MEASURE:
        delete e;
        return cmdInsertRepeatMeasure(staffIdx);

    case ElementType::BAR_LINE:
        dropBarLine(data, staffIdx);
        return nullptr;

    case ElementType::LAYOUT_BREAK:
        return dropLayoutBreak(static_cast<LayoutBreak*>(e));

    case ElementType::SPACER:
        return dropSpacer(static_cast<Spacer*>(e), staffIdx);

    case ElementType::BRACKET: {
        int level = 0;
        for (Staff* s : score()->staves()) {
            const int first = s->idx();
            for (const BracketItem* bi : s->brackets()) {
                // Each bracket already covering the staff pushes the new one a level further out.
                // A bracket starting at staff 0 with span 3 covers staves 0 to 2, so a drop on
                // staff 1 gets level 1.
                if (first <= staffIdx && staffIdx <= first + bi->bracketSpan() - 1) {
                    ++level;
                }
            }
        }
        const Selection& sel = score()->selection();
        // With a range selected the bracket spans the selected staves, otherwise one.
        const int span = sel.isRange() ? sel.staffEnd() - sel.staffStart() : 1;
        score()->undoAddBracket(staff, level, static_cast<Bracket*>(e)->bracketType(), span);
        delete e;
        return nullptr;
    }

    case ElementType::ICON: {
        static const ElementType frames[] = {
            ElementType::VBOX, ElementType::HBOX, ElementType::TBOX, ElementType::FBOX, ElementType::MEASURE
        };
        const int it = static_cast<Icon*>(e)->iconType();
        delete e;
        if (it >= 16 && it <= 20) {
            // The icon numbers 16 to 20 follow the order of the table: 16 inserts a VBOX, 18 a
            // TBOX and 20 a measure.
            score()->insertMeasure(frames[it - 16], this, false, true);
        }
        return nullptr;
    }

    default:
        delete e;
        return nullptr;
    }
}

// A custom span or Control hands the bar line to the staff's end bar line;
// repeat types set the repeat flags of the measure (the range's first or
// last measure for a multi-measure rest); other types go to the end bar line.
void Measure::dropBarLine(EditData& data, int staffIdx)
{
    BarLine* bl = static_cast<BarLine*>(data.dropElement);
    // This path creates the end bar line segment if needed, while the default case below only
    // looks for one. Once a bar line's drop() has been called, the dropped element is its concern;
    // on the other ways out bl is deleted here.
    if ((bl->spanFrom() != 0 && bl->spanTo() != 0) || data.control()) {
        Segment* s = undoGetSegmentR(SegmentType::EndBarLine, ticks());
        Element* b = s->element(staffIdx * VOICES);
        if (b && b->type() == ElementType::BAR_LINE) {
            b->drop(data);   // the bar line takes the dropped one
        } else {
            delete bl;
        }
        return;
    }
    Measure* range = this;
    switch (bl->barLineType()) {
    case BarLineType::START_REPEAT:
        if (mmRestCount() > 0) {
            range = mmRestFirst();
        }
        range->undoChangeRepeat(Pid::REPEAT_START, true);
        break;
    case BarLineType::END_REPEAT:
        if (mmRestCount() > 0) {
            range = mmRestLast();
        }
        range->undoChangeRepeat(Pid::REPEAT_END, true);
        break;
    case BarLineType::END_START_REPEAT:
        if (mmRestCount() > 0) {
            range = mmRestLast();
        }
        range->undoChangeRepeat(Pid::REPEAT_END, true);
        // The start repeat belongs to the following measure, so dropping this type on the last
        // measure sets the end repeat alone.
        if (Measure* next = range->nextMeasure()) {
            next->undoChangeRepeat(Pid::REPEAT_START, true);
        }
        break;
    default: {
        Segment* s = findSegmentR(SegmentType::EndBarLine, ticks());
        if (s) {
            for (Element* b : s->elist()) {
                if (b) {
                    b->drop(data);
                    return;
                }
            }
        }
        break;
    }
    }
    delete bl;
}

// A break that the measure already has is deleted; a new one clears the
// breaks it replaces directly.
LayoutBreak* Measure::dropLayoutBreak(LayoutBreak* b)
{
    // A break takes effect after the measure, so for a multi-measure rest it goes to the last
    // measure covered.
    Measure* m = mmRestCount() > 0 ? mmRestLast() : this;
    bool keep = true;
    switch (b->layoutBreakType()) {
    case LayoutBreak::PAGE:
        keep = !m->pageBreak();
        if (keep) {
            m->setLineBreak(false);
        }
        break;
    case LayoutBreak::LINE:
        keep = !m->lineBreak();
        if (keep) {
            m->setPageBreak(false);
        }
        break;
    case LayoutBreak::SECTION:
        keep = !m->sectionBreak();
        if (keep) {
            m->setLineBreak(false);
        }
        break;
    case LayoutBreak::NOBREAK:
        keep = !m->noBreak();
        if (keep) {
            m->setLineBreak(false);
            m->setPageBreak(false);
        }
        break;
    }
    if (keep) {
        // Track -1 marks an element that belongs to no staff; staff insertion and removal leave
        // its track alone.
        b->setTrack(-1);
        b->setParent(m);
        score()->undoAddElement(b);
    } else {
        delete b;
        b = nullptr;
    }
    m->cleanupLayoutBreaks(true);
    return b;
}

// A fixed spacer takes the distance to the next visible staff below it in
// the layout as its gap.
Spacer* Measure::dropSpacer(Spacer* spacer, int staffIdx)
{
    spacer->setTrack(staffIdx * VOICES);
    spacer->setParent(this);
    if (spacer->spacerType() == Spacer::Type::FIXED) {
        // The value used when no staff below can be measured: no system yet, no further system, or
        // the next one on another page.
        double gap = spatium() * 10.0;
        System* s = system();
        if (s) {
            const Staff* st = score()->staff(staffIdx);
            const double y = s->staffYpage(staffIdx);
            const int next = s->nextVisibleStaff(staffIdx);
            if (next < score()->nstaves()) {
                // The distance between the tops less the height of this staff: tops at 100 and 180
                // with a height of 40 give a gap of 40.
                gap = s->staffYpage(next) - y - st->height();
            } else {
                const QList<System*>& sl = score()->systems();
                const int i = sl.indexOf(s);
                System* ns = (i >= 0 && i + 1 < sl.size()) ? sl.at(i + 1) : nullptr;
                // Positions can be compared only when both systems have the same parent, that is,
                // stand on one page.
                if (ns && ns->parent() == s->parent()) {
                    gap = ns->staffYpage(0) - y - st->height();
                }
            }
        }
        spacer->setGap(gap);
    }
    score()->undoAddElement(spacer);
    triggerLayout();
    return spacer;
}

// Measure commands run inside an open editing command: adding and removing
// staves, changing the measure's length, filling an empty voice and the
// measure-repeat sign. Every change goes through the undo stack.

void Measure::cmdAddStaves(int sStaff, int eStaff, bool createRest)
{
    Score* sc = score();
    // The order matters: first the tracks in the segments, then the MStaff records, and only then
    // the rests and signs, which need both.
    sc->undo(new InsertStaves(this, sStaff, eStaff));

    Segment* ts = findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
    Segment* bs = findSegmentR(SegmentType::EndBarLine, ticks());

    for (int i = sStaff; i < eStaff; ++i) {
        MStaff* ms = newMStaff(i);
        const Staff* st = sc->staff(i);
        ms->lines()->setVisible(!(st && st->invisible(tick())));
        sc->undo(new InsertMStaff(this, ms, i));
    }

    if (!createRest && !ts) {
        return;
    }

    // of new staves linked to each other only the first is filled here
    std::vector<int> fill;
    for (int i = sStaff; i < eStaff; ++i) {
        const Staff* st = sc->staff(i);
        bool taken = false;
        if (st && st->links()) {
            // The new staff is left out when an already chosen one belongs to the same link group.
            for (int k : fill) {
                if (st->links()->contains(sc->staff(k))) {
                    taken = true;
                    break;
                }
            }
        }
        if (!taken) {
            fill.push_back(i);
        }
    }

    const int ntracks = int(mstaves().size()) * VOICES;
    for (int i : fill) {
        const int track = i * VOICES;
        if (createRest) {
            // The last argument tells setRest whether the bar has its nominal length. A shortened
            // or lengthened bar passes false.
            sc->setRest(tick(), track, ticks(), false, nullptr, ticks() == timesig());
        }
        if (ts) {
            TimeSig* found = nullptr;
            for (int t = 0; t < ntracks; ++t) {
                Element* e = ts->element(t);
                if (e && e->type() == ElementType::TIME_SIG) {
                    found = static_cast<TimeSig*>(e);
                    break;
                }
            }
            TimeSig* temp = nullptr;
            // No staff has a time signature in the segment, so a temporary one with the measure's
            // nominal signature serves as the model. It is never added to the score and is deleted
            // after the copy.
            if (!found) {
                temp = new TimeSig(sc);
                temp->setSig(timesig());
                found = temp;
            }
            // A signature that stretches its own staff's time isn't carried over to other staves;
            // just those with a ratio of 1 are copied.
            if (found->stretch().numerator() == found->stretch().denominator()) {
                TimeSig* copy = new TimeSig(sc);
                copy->setFrom(found);
                copy->setTrack(track);
                copy->setParent(ts);
                copy->setSig(found->sig(), found->timeSigType());
                sc->undoAddElement(copy);
            }
            delete temp;
        }
        if (bs) {
            for (int t = 0; t < ntracks; ++t) {
                Element* e = bs->element(t);
                // The first bar line that was set on purpose is the model for the new staff.
                // Generated ones are not copied.
                if (!e || e->type() != ElementType::BAR_LINE || e->generated()) {
                    continue;
                }
                // Cloned so that its type and looks are kept, while span, track and parent are set
                // for the new staff.
                BarLine* bl = static_cast<BarLine*>(e->clone());
                const Staff* st = sc->staff(i);
                bl->setSpanStaff(st ? st->barLineSpan() : 0);
                bl->setTrack(track);
                bl->setParent(bs);
                bl->setGenerated(false);
                sc->undoAddElement(bl);
                break;
            }
        }
    }
}

void Measure::cmdRemoveStaves(int sStaff, int eStaff)
{
    Score* sc = score();
    const int sTrack = sStaff * VOICES;
    const int eTrack = eStaff * VOICES;
    auto takeOut = [sc](Element* e) {
        // Unlinked first, so the removal concerns this element and not its counterparts in linked
        // staves.
        e->undoUnlink();
        sc->undo(new RemoveElement(e));
    };
    auto onStaves = [sStaff, eStaff](const Element* e) {
        return e->staffIdx() >= sStaff && e->staffIdx() < eStaff && !e->systemFlag();
    };

    for (Segment* s = first(); s; s = s->next()) {
        for (int track = eTrack - 1; track >= sTrack; --track) {
            if (Element* e = s->element(track)) {
                takeOut(e);
            }
        }
        // Walks a copy, because taking an element out changes the segment's own list. The
        // measure's element list below is copied for the same reason.
        const std::vector<Element*> annotations = s->annotations();
        for (Element* e : annotations) {
            if (onStaves(e)) {
                takeOut(e);
            }
        }
    }
    const std::vector<Element*> elements = el();
    for (Element* e : elements) {
        if (e->track() != -1 && onStaves(e)) {
            takeOut(e);
        }
    }
    // The staves are empty by now, so their tracks can go. The records follow from the last to the
    // first, as each removal moves the later ones up and would shift the indices still to come.
    sc->undo(new RemoveStaves(this, sStaff, eStaff));
    for (int i = eStaff - 1; i >= sStaff; --i) {
        sc->undo(new RemoveMStaff(this, mstaves()[size_t(i)], i));
    }
}

// The time after the old end moves; the master score's voices are cut
// from their end or filled with rests.
void Measure::adjustToLen(Fraction nf, bool appendRestsIfNecessary)
{
    Score* sc = score();
    const Fraction ol = ticks();
    const Fraction diff = nf - ol;
    const Fraction zero(0, 1);

    // When the bar grows, time is inserted at its old end; when it shrinks, time is taken away
    // from the new end on. A bar at 0 cut from 1/1 to 3/4 gives diff -1/4 and start 3/4;
    // lengthened to 5/4 it gives diff 1/4 and start 1/1.
    Fraction startTick = endTick();
    if (diff < zero) {
        startTick += diff;
    }
    sc->undoInsertTime(startTick, diff);
    sc->undo(new InsertTime(sc, startTick, diff));

    for (Score* s : sc->masterScore()->scoreList()) {
        Measure* m = s->tick2measure(tick());
        if (!m) {
            continue;
        }
        s->undo(new ChangeMeasureLen(m, nf));
        if (nf > ol) {
            for (Segment* seg = m->first(); seg; seg = seg->next()) {
                // The segments at the end of the bar go to the new length, or the added time would
                // lie behind the bar line.
                if (seg->isType(SegmentType::EndBarLine) || seg->isType(SegmentType::KeySigAnnounce)
                    || seg->isType(SegmentType::TimeSigAnnounce)) {
                    seg->setRtick(nf);
                }
            }
        }
    }

    Score* s = sc->masterScore();
    Measure* m = s->tick2measure(tick());
    if (!m) {
        return;
    }
    for (int staffIdx : s->uniqueStaves()) {
        const int strack = staffIdx * VOICES;
        const int etrack = strack + VOICES;
        int rests = 0;
        int chords = 0;
        Rest* rest = nullptr;
        for (Segment* seg = m->first(); seg; seg = seg->next()) {
            for (int track = strack; track < etrack; ++track) {
                Element* e = seg->element(track);
                if (!e) {
                    continue;
                }
                if (e->type() == ElementType::REST) {
                    ++rests;
                    rest = static_cast<Rest*>(e);
                } else if (e->type() == ElementType::CHORD) {
                    ++chords;
                }
            }
        }
        // Lengths of chords and rests are written in staff time, so nf and n are multiplied by
        // this before they become durations.
        const Fraction stretch = s->staff(staffIdx)->timeStretch(m->tick());

        if (rests == 1 && chords == 0) {
            // At its nominal length the bar keeps a measure rest with the new duration. At another
            // length the rest is split into plain values: the first goes to the existing rest and
            // its links, and the others follow as new rests.
            if (timesig() == nf) {
                rest->undoChangeProperty(Pid::DURATION, QVariant::fromValue((nf * stretch).reduced()));
                rest->undoChangeProperty(Pid::DURATION_TYPE,
                                         QVariant::fromValue(TDuration(TDuration::DurationType::V_MEASURE)));
                continue;
            }
            const std::vector<TDuration> durations = toDurationList(nf * stretch, false);
            if (durations.empty()) {
                continue;
            }
            for (ScoreElement* e : rest->linkList()) {
                e->undoChangeProperty(Pid::DURATION, QVariant::fromValue(durations[0].fraction()));
                e->undoChangeProperty(Pid::DURATION_TYPE, QVariant::fromValue(durations[0]));
            }
            Fraction rt = m->tick() + rest->actualTicks();
            for (size_t i = 1; i < durations.size(); ++i) {
                Rest* r = new Rest(s, durations[i]);
                r->setTicks(durations[i].fraction());
                r->setTrack(rest->track());
                s->undoAddCR(r, m, rt);
                rt += r->actualTicks();
            }
            continue;
        }

        for (int track = strack; track < etrack; ++track) {
            // n is the time still to be balanced. Cutting 1/1 to 3/4 starts with -1/4; if the last
            // note is a half, removing it gives -1/4 + 1/2 = 1/4, so too much was taken and a rest
            // of 1/4 has to follow.
            Fraction n = diff;
            bool touched = false;
            if (n < zero) {
                for (Segment* seg = m->last(); seg;) {
                    // Read before the elements are removed, so the walk backwards does not depend
                    // on what the removal does to seg.
                    Segment* pseg = seg->prev();
                    if (seg->isChordRestType()) {
                        const std::vector<Element*> annotations = seg->annotations();
                        for (Element* a : annotations) {
                            if (a->track() == track) {
                                s->undoRemoveElement(a);
                            }
                        }
                        Element* e = seg->element(track);
                        if (e && e->isChordRest()) {
                            ChordRest* cr = static_cast<ChordRest*>(e);
                            const Fraction actual = cr->actualTicks();
                            if (cr->durationType().isMeasure()) {
                                // a measure rest that is cut becomes a plain value; through undo so
                                // that undoing the cut brings back the measure rest
                                cr->undoChangeProperty(Pid::DURATION_TYPE, QVariant::fromValue(TDuration(actual)));
                            }
                            n += actual;
                            s->undoRemoveElement(cr);
                            if (n >= zero) {
                                break;
                            }
                        }
                    } else if (seg->isType(SegmentType::Breath)) {
                        if (Element* e = seg->element(track)) {
                            s->undoRemoveElement(e);
                        }
                    }
                    seg = pseg;
                }
                touched = true;
            }
            // After a cut, any voice may need the remainder filled. When the bar grows, touched is
            // false and only the first voice gets rests, so the others don't fill up with rests
            // nobody entered.
            if (appendRestsIfNecessary && n > zero && (touched || track % VOICES == 0)) {
                // The rest ends at the new end of the bar. In the example above it starts at 3/4 -
                // 1/4 = 1/2, where the removed half note stood; when 3/4 grows to 1/1, n is 1/4
                // and the rest starts at 3/4.
                s->setRest(m->tick() + nf - n, track, n * stretch, false, nullptr, false);
            }
        }
    }

    // Slurs kept in the measure's own list are removed after a cut, as the notes they joined may
    // be gone.
    if (diff < zero) {
        const std::vector<Element*> elements = m->el();
        for (Element* e : elements) {
            if (e->type() == ElementType::SLUR) {
                s->undoRemoveElement(e);
            }
        }
    }
}

// An empty voice is filled from its first chord-rest position. A voice
// that is empty in the whole measure, which Score::setRest leaves empty,
// gets a measure rest.
void Measure::createVoice(int track)
{
    Segment* s = first(SegmentType::ChordRest);
    // A voice that already has something at the first position is left as it is, and so is a
    // measure without chord-rest segments.
    if (!s || s->element(track)) {
        return;
    }
    score()->setRest(s->tick(), track, ticks(), true, nullptr, true);
    // Asked again after setRest, so the measure rest is added only if the voice is still empty and
    // cannot end up doubled.
    if (!hasVoice(track)) {
        score()->addRest(s->tick(), track, TDuration(TDuration::DurationType::V_MEASURE), nullptr);
    }
}

RepeatMeasure* Measure::cmdInsertRepeatMeasure(int staffIdx)
{
    Score* sc = score();
    // The selection is cleared first, since elements about to be removed may be in it.
    sc->select(nullptr, SelectType::SINGLE, 0);
    const int strack = staffIdx * VOICES;
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        for (int track = strack; track < strack + VOICES; ++track) {
            if (Element* e = s->element(track)) {
                sc->undoRemoveElement(e);
            }
        }
    }
    // Fetched only after the staff has been cleared, and created through undo if no chord-rest
    // segment stands at the start of the bar.
    Segment* seg = undoGetSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    RepeatMeasure* rm = new RepeatMeasure(sc);
    rm->setTrack(strack);
    rm->setParent(seg);
    rm->setDurationType(TDuration::DurationType::V_MEASURE);
    // In staff time, so that on a stretched staff the sign fills the bar just as chords and rests
    // do in checkMeasure.
    rm->setTicks(stretchedLen(sc->staff(staffIdx)));
    sc->undoAddCR(rm, this, tick());

    const std::vector<Element*> elements = el();
    for (Element* e : elements) {
        if (e->type() == ElementType::SLUR && e->staffIdx() == staffIdx) {
            sc->undoRemoveElement(e);
        }
    }
    return rm;
}

}  // namespace Cv
