/*
 * Holds one bar of a score as a chain of segments in tick order plus one MStaff for each staff,
 * and edits, queries and lays out both. Elements enter through add and leave through remove, while
 * the cmd methods, drop and adjustToLen work through the undo stack. In layout the header, trailer
 * and end bar line methods create, enable or disable segments, computeMinWidth packs the segments
 * as tightly as they may stand, and stretchMeasure widens them to the final width. Segment ticks
 * count from the start of the bar, so code that is given an absolute tick subtracts tick() first.
 */
#include "measure.h"

#include <cmath>
#include <map>
#include <set>

#include "accidental.h"
#include "accidentalstate.h"
#include "barline.h"
#include "bracket.h"
#include "bracketitem.h"
#include "breath.h"
#include "canzo.h"
#include "chord.h"
#include "clef.h"
#include "connectorinforeader.h"
#include "editdata.h"
#include "fermata.h"
#include "icon.h"
#include "keysig.h"
#include "layoutbreak.h"
#include "location.h"
#include "masterscore.h"
#include "measurenumber.h"
#include "mmrestrange.h"
#include "mstaff.h"
#include "note.h"
#include "part.h"
#include "repeatmeasure.h"
#include "rest.h"
#include "score.h"
#include "segmentnav.h"
#include "selection.h"
#include "spacer.h"
#include "spanner.h"
#include "staff.h"
#include "stafflines.h"
#include "stafftype.h"
#include "stafftypechange.h"
#include "system.h"
#include "timesig.h"
#include "timesigmap.h"
#include "tie.h"
#include "tiemap.h"
#include "tremolo.h"
#include "tuplet.h"
#include "tupletmap.h"
#include "undo/undocommands.h"
#include "utils.h"
#include "xmlreader.h"
#include "xmlwriter.h"
#include "chordrest.h"
#include "durationtype.h"
#include "segment.h"
#include <vector>
#include "undo/changemeasurelen.h"
#include "durationlist.h"
#include "undo/insertmstaff.h"
#include "undo/insertstaves.h"
#include "undo/inserttime.h"
#include "linkedelements.h"
#include "undo/removemstaff.h"
#include "undo/removestaves.h"

namespace Cv {

// A new bar is 4/4 long and gets one MStaff for each staff the score has at this moment; without a
// score it starts with none. Staves that come later are brought in by createStaves or
// insertMStaff.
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

// Segments and MStaffs are duplicated, but _mmRest is copied as a pointer, so both bars then name
// the same multi-measure rest bar. The new segments and staff lines are given this bar as their
// parent.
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
        // The successor is read before the delete, as s can no longer be asked for it afterwards.
        Segment* ns = s->next();
        delete s;
        s = ns;
    }
    qDeleteAll(_mstaves);
}

// The lines get the first track of the staff, so staff 2 has track 2 * VOICES. The new MStaff
// belongs to the caller until it is put into _mstaves, whose entries the destructor deletes.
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
    const Fraction etick = st + l;
    // The tracks of a staff start at staffIdx * VOICES, and adding 1 leaves out its first voice.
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
            const Element* e = cr;
            // What has ended by the start of the range does not count: a chord from 0 to 480 is
            // passed over for a range that starts at 480, while one that lasts to 960 is looked
            // at.
            if (cr->tick() + cr->actualTicks() <= st) {
                continue;
            }
            if (e->type() == ElementType::CHORD) {
                for (const Note* n : static_cast<const Chord*>(e)->notes()) {
                    if (n->visible()) {
                        return true;
                    }
                }
            } else if (e->type() == ElementType::REST) {
                // A gap rest only fills time that a voice leaves free, so it does not make the
                // staff count as having several voices.
                if (e->visible() && !static_cast<const Rest*>(e)->isGap()) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Brings the stored flag in line with the elements. exchangeVoice needs this at its end, as
// swapping two tracks can fill or empty the further voices, and checkMeasure later relies on the
// flag to decide how many voices it walks.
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
Element* Measure::noText(int staffIdx) const { return _mstaves[size_t(staffIdx)]->noText(); }
void Measure::setNoText(int staffIdx, Element* t) { _mstaves[size_t(staffIdx)]->setNoText(t); }
Element* Measure::mmRangeText(int staffIdx) const { return _mstaves[size_t(staffIdx)]->mmRangeText(); }
void Measure::setMMRangeText(int staffIdx, Element* t) { _mstaves[size_t(staffIdx)]->setMMRangeText(t); }

// One of three levels is enough: the staff at this tick, the MStaff of this bar or the staff type
// in effect. The index is tested before the MStaff is read, because the bar may hold fewer of them
// than the index asks for.
bool Measure::stemless(int staffIdx) const
{
    const Staff* st = score()->staff(staffIdx);
    if (st && st->stemless(tick())) {
        return true;
    }
    if (staffIdx >= 0 && staffIdx < int(_mstaves.size()) && _mstaves[size_t(staffIdx)]->stemless()) {
        return true;
    }
    return st && st->staffType(tick())->stemless();
}

// A staff shows only if no level hides it: the system's staff, the cutaway rule for an empty bar,
// the staff itself and the MStaff of this bar. While the bar has no system that level is skipped,
// so a bar can count as visible before it is placed.
bool Measure::visible(int staffIdx) const
{
    if (staffIdx < 0 || staffIdx >= score()->nstaves() || staffIdx >= int(_mstaves.size())) {
        return false;
    }
    if (const System* sys = system()) {
        const SysStaff* ss = sys->staff(staffIdx);
        if (sys->staves().empty() || !ss || !ss->show()) {
            return false;
        }
    }
    const Staff* st = score()->staff(staffIdx);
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
    // A cutaway staff is also hidden where its bar is empty, any other staff only where its MStaff
    // is set invisible.
    const bool hidden = st->cutaway() ? (isEmpty(staffIdx) || !msVisible) : !msVisible;
    if (!hidden) {
        return false;
    }
    Segment* s = nullptr;
    // A clef change at the end of a bar stands directly before the end bar line, so only that one
    // segment is searched; without an end bar line the answer is false.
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
        const Measure* nm = nextMeasure();
        // If the next bar follows in the same system, the clef is a change within the line and
        // needs staff lines under it in any case. At the end of a system or of the score its own
        // courtesy setting decides.
        if (nm && nm->system() == system()) {
            return true;
        }
        return static_cast<Clef*>(e)->showCourtesy();
    }
    return false;
}

// Appends MStaffs until staffIdx is a valid index and does nothing if it already is one. With two
// of them present, staffIdx 3 creates those for staves 2 and 3.
void Measure::createStaves(int staffIdx)
{
    for (int n = int(_mstaves.size()); n <= staffIdx; ++n) {
        _mstaves.push_back(newMStaff(n));
    }
}

// The segments get free tracks for the staff and _mstaves gets a new entry at the same index. Both
// must change together, as a staff index is used for the one and, times VOICES, for the other.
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
    // The staves from idx on have moved down by one, so all tracks are numbered anew from the
    // position in the list. Elements in the segments are not touched; insertStaff and insertStaves
    // move those.
    for (size_t i = 0; i < _mstaves.size(); ++i) {
        _mstaves[i]->setTrack(int(i) * VOICES);
    }
}

// The entry is found by idx alone and only leaves the list; it is not deleted, so it can be put
// back with insertMStaff. The staves below move up and get new tracks.
void Measure::removeMStaff(MStaff*, int idx)
{
    _mstaves.erase(_mstaves.begin() + idx);
    for (size_t i = 0; i < _mstaves.size(); ++i) {
        _mstaves[i]->setTrack(int(i) * VOICES);
    }
}

// Makes room for the staves sStaff to eStaff - 1 among the elements and in the segments; the
// MStaffs come one by one through insertMStaff. With one staff inserted at 1, an element on track
// VOICES goes to track 2 * VOICES. System elements and those with track -1 belong to no single
// staff and keep their track.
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
        // Counting down keeps the remaining indices valid: once staff 2 is gone the old staff 3
        // would be called 2, and counting up would then take out the wrong one.
        for (int staff = eStaff - 1; staff >= sStaff; --staff) {
            s->removeStaff(staff);
        }
    }
    for (Element* e : el()) {
        // Only elements below the removed range move up. Those on the removed staves have to be
        // gone by now, which cmdRemoveStaves sees to before it asks for the removal.
        if (e->track() != -1 && e->staffIdx() >= eStaff) {
            e->setTrack(e->track() - VOICES * (eStaff - sStaff));
        }
    }
}

// dst lists old staff indices in their new order, so {2, 0, 1} puts the old staff 2 on top. It
// must name every staff once: an MStaff that is left out would drop off the list, and the search
// for the new place of its elements would find nothing.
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
        // indexOf turns an old index into the new one: with {2, 0, 1} an element on staff 2 goes
        // to staff 0 and one on staff 0 to staff 1, each in the voice it had.
        e->setTrack(dst.indexOf(e->staffIdx()) * VOICES + e->voice());
    }
}

// Builds a copy of this bar for the score sc, starting at tck. Segments are made anew and filled
// element by element, because tuplets and ties have to join the new chords and not the old ones.
// tieMap comes from the caller and must be kept from bar to bar, since a tie that starts in one
// bar may end in the next; bars are therefore to be cloned from left to right.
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
        m->_segments.push_back(s);
        // The count comes from the target score, so elements on tracks that sc does not have are
        // left behind.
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
                    // The first member that is met creates the new tuplet and the later ones find
                    // it in the map, so that all of them end up in one tuplet and not in one each.
                    Tuplet* nt = tupletMap.findNew(ot);
                    if (!nt) {
                        nt = new Tuplet(*ot);
                        nt->setTrack(track);
                        nt->setScore(sc);
                        nt->setParent(m);
                        // The tuplet keeps its distance from the start of the bar: one at 2400 in
                        // a bar at 1920 comes to stand 480 after the new bar's tick.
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
                        // A tie is cloned at its start note and entered under the old tie, where
                        // its end note finds it later. If the start note lies before the cloned
                        // bars, the map has no entry and the end note is not joined to a tie here.
                        if (Tie* ot = on[i]->tieFor()) {
                            Tie* tie = ot->clone();
                            tie->setScore(sc);
                            nn[i]->setTieFor(tie);
                            tie->setStartNote(nn[i]);
                            tieMap->add(ot, tie);
                        }
                        if (Tie* ot = on[i]->tieBack()) {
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

Segment* Measure::findSegmentR(SegmentType st, const Fraction& rt) const
{
    Segment* s = nullptr;
    // In the second half of the bar the way from the end is shorter: with a length of 1920, a tick
    // of 1440 is searched backwards and one of 960 forwards.
    if (rt > ticks() * Fraction(1, 2)) {
        // search from the end, then back to the first segment at rt
        for (s = last(); s && s->rtick() > rt; s = s->prev()) {
        }
        // The backward walk stops at the last segment that is not after rt. If that one is earlier
        // than rt, no segment stands at this tick.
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
    // Several segments may share the tick, such as a clef, a key signature and a chord, so all of
    // them are tried. isType also takes several types joined by |.
    for (; s && s->rtick() == rt; s = s->next()) {
        if (s->isType(st)) {
            return s;
        }
    }
    return nullptr;
}

// Answers the segment at rt and creates it if need be, entering it directly with add.
// undoGetSegmentR does the same through the undo stack and is the one to use in commands that can
// be undone.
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

// Two things differ from findSegmentR: the type must match exactly, and a segment anywhere from
// the start up to rt will do. The header methods ask with 0 and so get only segments at the very
// start.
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
            // Segments stand in tick order, so nothing at rt can follow once a later one is
            // reached.
            break;
        }
    }
    return nullptr;
}

// Walks from the end, so where several chord-rest segments share the tick the last one with a
// chord on the track is found. findChordRest walks from the start and finds the first, and it also
// accepts rests and repeat signs.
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

Element* Measure::nextElementStaff(int staffIdx)
{
    return SegmentNav::nextElementStaff(this, staffIdx);
}

Element* Measure::prevElementStaff(int staffIdx)
{
    return SegmentNav::prevElementStaff(this, staffIdx);
}

// Makes this bar the parent and stores the element by its type: number and range texts and spacers
// in the MStaff of their staff, segments in the chain, a measure as the multi-measure rest bar,
// and nearly all else in MeasureBase's list. remove sorts by type in the same way, so a type that
// is given a new place here needs one there too.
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
        // An offset that still follows the style is read from the style again, so a text created
        // under other settings takes on the present ones. An offset the user has set stays.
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
        // DOWN and FIXED spacers share the lower slot, so a staff has at most one of them in a
        // bar. remove clears the same slot for both.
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
    case ElementType::STAFF_TYPE_CHANGE: {
        // the staff keeps the type from here on; the marker edits that entry
        StaffTypeChange* stc = static_cast<StaffTypeChange*>(e);
        if (Staff* st = e->staff()) {
            const StaffType* own = stc->staffType();
            // The type is copied by value before the staff is changed. Without a type of its own
            // the marker starts from the one in effect at this tick, which belongs to the very
            // staff that is about to get a new entry.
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
        // Equal types are passed as well, which puts a further chord-rest segment behind those
        // already at this tick. s ends at the segment to insert before, or at null, which appends.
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

// Takes the element out of the place where add put it, without deleting it. A header or trailer
// segment is unhooked first, so that the check that follows no longer meets it.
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
    // These types sit in the slots of the segments and not in MeasureBase's list, so every slot is
    // searched for the pointer. Only the slot is cleared, and the segment stays in the chain even
    // if it is now empty.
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

// A tuplet is not stored in the bar itself, so exchanging it means that the members listed in the
// new one are pointed to it. Any other element is taken out and the new one is filed by its type,
// so the two need not share a place.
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

// Sets the flag if an enabled header segment is found and otherwise leaves it as it is. Clearing
// it is the task of removeSystemHeader.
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
    // The first segment never counts as a trailer, just as in removeSystemTrailer. In a bar
    // without segments last() and first() are both null and the loop does not start.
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
            // These segments are put at the end that ticks() gives now, so a new length must be
            // set before this method is called.
            s->setRtick(ticks());
        } else if (s->isChordRestType()) {
            for (Element* e : s->elist()) {
                if (!e) {
                    continue;
                }
                for (Tuplet* t = static_cast<DurationElement*>(e)->tuplet(); t; t = t->tuplet()) {
                    // Each member leads to the same tuplet, and nested ones are reached through
                    // their outer tuplet as well. insert answers true only for the first visit, so
                    // a triplet of three notes moves once by diff and not three times.
                    if (tuplets.insert(t).second) {
                        t->setTick(t->tick() + diff);
                    }
                }
            }
        }
    }
}

// Joins a two-note tremolo to its second chord, for cases where only the first chord knows it. The
// partner is the next chord on the same track within this bar; rests in between are passed over.
// Without such a chord the tremolo keeps its first chord only.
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
            // A tremolo without a first chord takes this one. If it names another first chord or
            // already has its second, there is nothing to join and the search for a partner is
            // skipped.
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

void Measure::exchangeVoice(int strack, int dtrack, int staffIdx)
{
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        s->swapElements(strack, dtrack);
    }
    // Tracks other than the two that are exchanged come back unchanged, so a slur end in a third
    // voice stays where it is.
    auto swapped = [strack, dtrack](int track) {
        return track == strack ? dtrack : track == dtrack ? strack : track;
    };
    const Fraction m0 = tick();
    const Fraction m1 = endTick();
    for (const auto& i : score()->spannerMap().findOverlapping(m0.ticks(), m1.ticks() - 1)) {
        Spanner* sp = i.value;
        if (sp->type() != ElementType::SLUR) {
            continue;
        }
        // Only those slur ends change track that lie in this bar, since the notes outside it have
        // not moved. In a bar from 1920 to 3840 a slur from 0 to 2400 gets a new end track, one
        // from 2400 to 4800 a new start track, and one from 2400 to 2880 both.
        const Fraction s0 = sp->tick();
        const Fraction s1 = sp->tick2();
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

// Finds or creates the end bar line on the track and marks it as not generated. createEndBarLines
// then keeps its type at later layouts, unless the bar ends a repeat. An invalid colour means that
// none was given, and curColor() is used.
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
    bl->setGenerated(false);
    bl->setBarLineType(val);
    bl->setVisible(visible);
    bl->setColor(color.isValid() ? color : curColor());
}

namespace {

// Springs of the stretch: stiffness grows with the log of the duration.
constexpr double springConstant = 0.865617;
// The width weight of one whole note in ticks.
constexpr double tickWeightDivisor = 1920.0;
// How strongly the further bars of a multi-measure rest count.
constexpr int mmRestWeightDivisor = 32;

// Spacing works with these segments only. Disabled ones stay in the chain for the next layout, so
// code that needs a neighbour has to go through nextActive or prevActive, which answer null at the
// end of the chain.
bool activeSegment(const Segment* s)
{
    return s->enabled() && s->visible();
}

Segment* nextActive(Segment* s)
{
    for (s = s->next(); s && !activeSegment(s); s = s->next()) {
    }
    return s;
}

Segment* prevActive(Segment* s)
{
    for (s = s->prev(); s && !activeSegment(s); s = s->prev()) {
    }
    return s;
}

void setX(Element* e, double x)
{
    // The vertical place is passed on unchanged, so horizontal spacing does not undo what vertical
    // layout has set.
    e->setPos(x, e->ipos().y());
}

}  // namespace

// ---------------------------------------------------------------------------
// queries
// ---------------------------------------------------------------------------

bool Measure::isEmpty(int staffIdx) const
{
    // A staff is empty if its tracks hold nothing but rests, no notes of a neighbouring staff are
    // drawn on it and it has no annotation that counts. Neighbours are looked at only within a
    // part of several staves.
    const int strack = staffIdx * VOICES;
    const int etrack = strack + VOICES;
    const Staff* st = score()->staff(staffIdx);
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
                    // The same voice of the staff above is VOICES tracks lower, and below it is
                    // VOICES tracks higher. vStaffIdx tells on which staff the chord is drawn,
                    // which may differ from the one its track belongs to.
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
            // System elements belong to no single staff, hidden ones are not seen, and a fermata
            // may stand over a rest, so none of these keeps a staff from being empty.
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

// True for a regular bar whose shown staves hold at most one segment with rests. A bar rest on
// every staff is fine, while two half rests one after the other are not. A bar without any chord
// or rest counts as empty too.
bool Measure::empty() const
{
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
        // Segments are counted and not rests, so rests on several staves that start together add
        // only one.
        if (restFound && ++restSegments > 1) {
            return false;
        }
    }
    return true;
}

// A track that holds nothing also answers true, here as well as in isOnlyDeletedRests. hasVoice
// tells an empty track from one that has rests.
bool Measure::isOnlyRests(int track) const
{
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
    // The first chord-rest segment is enough, as a bar rest begins there and fills the whole bar.
    // Empty tracks are passed over, so only the tracks that hold something have to agree.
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
    // cmdInsertRepeatMeasure puts the sign at tick 0 after clearing the staff, so no segment after
    // the first is searched. A staff that is not in this score has index -1 and answers false.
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

// Left edge and width come from the bar, top and height from the staff within its system. Before
// the bar has a system the staff box is empty, and the result has no height.
QRectF Measure::staffabbox(int staffIdx) const
{
    const System* sys = system();
    const SysStaff* ss = sys ? sys->staff(staffIdx) : nullptr;
    const QRectF sb = ss ? ss->bbox() : QRectF();
    const QRectF b = bbox();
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
            // A note tied to the one before without a sign of its own goes on sounding as it did,
            // so it must not change what later notes on its line need. It is passed over even if
            // it is the asked note.
            if (n->tieBack() && !n->accidental()) {
                continue;
            }
            const int line = absStep(n->tpc(), n->epitch());
            // The answer is taken before the note itself is entered; otherwise the state would
            // already hold the note's own value and no longer what applies in front of it.
            if (n == asked) {
                result = state.accidentalVal(line);
                return true;
            }
            // Tonal pitch classes run in fifths, so seven steps raise the same letter by a
            // semitone. With whole-number division 13 to 19 give 0, 20 to 26 give 1, and 6 to 12
            // give -1.
            state.setAccidentalVal(line, AccidentalVal((n->tpc() + 1) / 7 - 2));
        }
    }
    return false;
}

}  // namespace

// Replays the bar from its start, track by track within each segment, until the note is met, and
// answers what applies on its line at that point. A note the walk does not stop at gives NATURAL.
AccidentalVal Measure::findAccidental(Note* note) const
{
    const Chord* chord = note->chord();
    const Staff* st = chord->staff();
    AccidentalState state;
    state.init(st->keySigEvent(tick()), st->clef(tick()));
    const int strack = chord->staffIdx() * VOICES;
    for (Segment* s = first(); s; s = s->next()) {
        if (s->isType(SegmentType::KeySig)) {
            // A new key signature cancels the accidentals so far, but only for a staff that has
            // one in this segment.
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
        // The state is read on reaching s, before the chords of s are entered, so only earlier
        // notes count. On an unpitched staff this return is never taken and the result is NATURAL.
        // error is passed on to the state together with the line, which relStep converts by the
        // clef at s.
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

// The last end bar line segment is the only one that counts. Its first element is that of the
// topmost staff that has one, and that line speaks for the whole bar in endBarLineType and
// endBarLineVisible.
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
    // A bar that has no bar line yet answers as if it had a plain visible one, here and in
    // endBarLineVisible.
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
    Fraction nominal = _timesig;
    if (score()) {
        // The length to compare with is the one the time-signature map gives at this tick;
        // _timesig is used only without a score. An irregular bar of 1/4 in 4/4 is a pickup, one
        // of 5/4 is not.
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
        // Callers have to make sure of a system first, as showsMeasureNumberInAutoMode does;
        // without one the question is logged as an error.
        return false;
    }
    return sys->firstMeasure() == this;
}

// Frames behind the bar still belong to its section, so the walk passes over them until a section
// break gives true or another bar gives false. Reaching the end of the score without a break also
// gives false.
bool Measure::isFinalMeasureOfSection() const
{
    for (const MeasureBase* mb = this; mb; mb = mb->next()) {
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
    // Mode 1 forces the number, mode 2 hides it, and any other value leaves it to the style.
    // Dropping a measure number on the bar sets mode 1.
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
    // no() counts from 0 and is printed as no() + 1, so this is the bar numbered 1. It has a style
    // setting of its own, which is asked before the rules for systems and intervals.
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
    // This case is settled early because a remainder by 1 is 0 in every case, which would never
    // equal the 1 that is asked for below when number one is shown.
    if (interval == 1) {
        return true;
    }
    // With an interval of 5 the bars 1, 6 and 11 are numbered if number one is shown, as the
    // remainder is then 1; otherwise it is 5, 10 and 15.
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
        // Unless all staves are numbered, the number goes to the topmost visible staff, so hiding
        // the first staff moves it down at the next layout.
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
        // A text that is already there is used again, so one the user has moved or styled lives on
        // with a new number. A missing one is created as generated, which later lets
        // removeMeasureText delete it without the undo stack.
        if (show && (all || staffIdx == nn)) {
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
    // Without a multi-measure rest, or with the range switched off in the style, texts from an
    // earlier layout are cleared from all staves. The count is -1 for a bar covered by such a
    // rest, which ends here as well.
    if (_mmRestCount <= 0 || !score()->styleB(Sid::mmRestShowMeasureNumberRange)) {
        for (int staffIdx = 0; staffIdx < int(_mstaves.size()); ++staffIdx) {
            if (Element* t = _mstaves[size_t(staffIdx)]->mmRangeText()) {
                removeMeasureText(score(), t);
            }
        }
        return;
    }
    // The last number is no() plus the count, without a further 1: for a rest over 4 bars whose
    // no() is 8, the bars 9 to 12 are covered and the text is their range. A single bar gives just
    // one number.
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
// system header, system trailer and end bar lines
// ---------------------------------------------------------------------------

// The layout generates the header and trailer elements and enables or
// disables their segments; disabled segments keep their elements and are
// reused at the next layout.

namespace {

void setSpanFromStaff(BarLine* bl, const Staff* staff)
{
    bl->setSpanStaff(staff->barLineSpan());
    bl->setSpanFrom(staff->barLineFrom());
    bl->setSpanTo(staff->barLineTo());
}

}  // namespace

// Prepares the start of a system: clef, key signature and opening bar line, all at tick 0. Every
// branch first looks for what an earlier layout left, so that calling it again updates the same
// segments and adds none. Shapes are built only after the loop, when all staves have their
// elements.
void Measure::addSystemHeader(bool isFirstSystem)
{
    Score* sc = score();
    const Fraction zero(0, 1);
    Segment* kSegment = findFirstR(SegmentType::KeySig, zero);
    Segment* cSegment = findFirstR(SegmentType::HeaderClef, zero);

    for (int staffIdx = 0; staffIdx < sc->nstaves(); ++staffIdx) {
        const int track = staffIdx * VOICES;
        Staff* staff = sc->staff(staffIdx);

        if (isFirstSystem || sc->styleB(Sid::genClef)) {
            // the clef in effect just before the measure
            ClefTypeList ct = staff->clefType(tick() - Fraction::fromTicks(1));
            // A clef change at the end of the bar before says most exactly what is in effect here
            // and wins over the staff's list. At the start of the score a multi-measure rest asks
            // the first bar it covers instead, as the clef is kept there.
            if (const Measure* pm = prevMeasure()) {
                const Segment* s = pm->findSegmentR(SegmentType::Clef, tick() - pm->tick());
                const Element* e = s ? s->element(track) : nullptr;
                if (e && e->type() == ElementType::CLEF) {
                    const Clef* c = static_cast<const Clef*>(e);
                    ct = ClefTypeList(c->concertClef(), c->transposingClef());
                }
            } else if (_mmRestCount > 0) {
                const Measure* fm = mmRestFirst();
                const Segment* s = fm ? fm->findSegmentR(SegmentType::HeaderClef, zero) : nullptr;
                const Element* e = s ? s->element(track) : nullptr;
                if (e && e->type() == ElementType::CLEF) {
                    const Clef* c = static_cast<const Clef*>(e);
                    ct = ClefTypeList(c->concertClef(), c->transposingClef());
                }
            }
            const bool showClef = staff->staffType(tick())->genClef();
            // Takes cSegment by reference, so it may be called only once that segment exists; the
            // branches below create the segment first.
            auto makeClef = [&]() {
                Clef* c = new Clef(sc);
                c->setTrack(track);
                c->setGenerated(true);
                c->setParent(cSegment);
                cSegment->add(c);
                return c;
            };
            Clef* clef = nullptr;
            if (!cSegment) {
                cSegment = new Segment(this, SegmentType::HeaderClef, zero);
                cSegment->setHeader(true);
                add(cSegment);
                if (showClef) {
                    clef = makeClef();
                }
            } else {
                Element* e = cSegment->element(track);
                clef = (e && e->type() == ElementType::CLEF) ? static_cast<Clef*>(e) : nullptr;
                if (showClef) {
                    if (!clef) {
                        clef = makeClef();
                    }
                } else if (clef) {
                    // The staff type in effect wants no clef, so one that an earlier layout left
                    // behind has to go, or it would show when the segment is enabled.
                    cSegment->remove(clef);
                    delete clef;
                    clef = nullptr;
                }
            }
            if (clef) {
                // Only a generated clef follows the staff. One the user has put here keeps its
                // type and is merely laid out.
                if (clef->generated()) {
                    clef->setConcertClef(ct.concertClef);
                    clef->setTransposingClef(ct.transposingClef);
                }
                clef->setSmall(false);
                clef->layout();
            }
            cSegment->setEnabled(true);
        } else if (cSegment) {
            cSegment->setEnabled(false);
        }

        const KeySigEvent keyIdx = staff->keySigEvent(tick());
        if (isFirstSystem || sc->styleB(Sid::genKeysig)) {
            bool courtesyBefore = false;
            if (const Measure* pm = prevMeasure()) {
                const Segment* ka = pm->first(SegmentType::KeySigAnnounce);
                courtesyBefore = pm->hasCourtesyKeySig() && ka && ka->element(track);
            }
            // The key of C has nothing to draw, so it is left out. The exceptions are a custom
            // signature and the mode NONE, which are shown as long as no courtesy signature on the
            // line before has already announced the change. Any other key is shown.
            const bool needKey = !(keyIdx.key() == Key::C
                                   && (courtesyBefore || (!keyIdx.custom() && keyIdx.mode() != KeyMode::NONE)));
            if (needKey) {
                if (!kSegment) {
                    kSegment = new Segment(this, SegmentType::KeySig, zero);
                    kSegment->setHeader(true);
                    add(kSegment);
                }
                Element* e = kSegment->element(track);
                KeySig* ks = (e && e->type() == ElementType::KEY_SIG) ? static_cast<KeySig*>(e) : nullptr;
                if (!ks) {
                    ks = new KeySig(sc);
                    ks->setTrack(track);
                    ks->setGenerated(true);
                    ks->setParent(kSegment);
                    kSegment->add(ks);
                }
                ks->setKeySigEvent(keyIdx);
                ks->layout();
                kSegment->setEnabled(true);
                // The rest of the loop deals with staves that show no signature and must not run
                // for this one.
                continue;
            }
        }

        // no key signature on this staff: the segment goes when no staff needs it
        if (kSegment && staff->isPitchedStaff(tick())) {
            // The segment may be disabled only if all staves agree: each has the same key as this
            // one, and whatever signature it holds is generated. One staff in G beside a staff in
            // C keeps the segment enabled.
            bool unneeded = true;
            for (int i = 0; i < sc->nstaves(); ++i) {
                Element* e = kSegment->element(i * VOICES);
                const Key key = sc->staff(i)->keySigEvent(tick()).key();
                if (!e) {
                    if (key != keyIdx.key()) {
                        unneeded = false;
                    }
                } else if (!e->generated() || key != keyIdx.key()) {
                    unneeded = false;
                } else if (key == Key::C) {
                    // a stale key signature would show when the segment is enabled again
                    kSegment->remove(e);
                    delete e;
                }
            }
            if (unneeded) {
                kSegment->setEnabled(false);
            } else if (Element* e = kSegment->element(track)) {
                e->layout();
            }
        }
    }
    if (cSegment) {
        cSegment->createShapes();
    }
    if (kSegment) {
        kSegment->createShapes();
    }

    Segment* s = findSegmentR(SegmentType::BeginBarLine, zero);
    const int n = sc->nstaves();
    // Scores with one staff and with several have separate style settings, and a score without
    // staves gets no opening bar line.
    const bool startBarLine = n > 1 ? sc->styleB(Sid::startBarlineMultiple)
                              : (n == 1 && sc->styleB(Sid::startBarlineSingle));
    if (!startBarLine) {
        if (s) {
            s->setEnabled(false);
        }
        checkHeader();
        return;
    }
    if (!s) {
        s = new Segment(this, SegmentType::BeginBarLine, zero);
        add(s);
    }
    for (int staffIdx = 0; staffIdx < n; ++staffIdx) {
        const int track = staffIdx * VOICES;
        if (s->element(track)) {
            // Only missing bar lines are made, so those from an earlier layout, or placed by the
            // user, stay as they are.
            continue;
        }
        BarLine* bl = new BarLine(sc);
        bl->setGenerated(true);
        bl->setTrack(track);
        bl->setParent(s);
        bl->setBarLineType(BarLineType::NORMAL);
        bl->setSpanStaff(1);
        bl->layout();
        s->add(bl);
    }
    s->createShapes();
    s->setEnabled(true);
    s->setHeader(true);
    setHeader(true);
    checkHeader();
}

// Undoes addSystemHeader when the bar is no longer first in a system. Header segments lead the
// chain, so the loop ends at the first other one. They are only disabled, and the next call of
// addSystemHeader finds them again.
void Measure::removeSystemHeader()
{
    if (!header()) {
        return;
    }
    for (Segment* seg = first(); seg && seg->header(); seg = seg->next()) {
        seg->setEnabled(false);
    }
    setHeader(false);
}

// Prepares the courtesy time signatures, key signatures and clefs at the end of a system; nm is
// the bar that follows, or null. It must run after createEndBarLines, which decides whether a
// courtesy key signature is due.
void Measure::addSystemTrailer(Measure* nm)
{
    Score* sc = score();
    const Fraction rtick = ticks();

    // courtesy time signatures
    Segment* ts = findSegmentR(SegmentType::TimeSigAnnounce, rtick);
    bool courtesyTimeSig = false;
    if (nm && sc->styleB(Sid::genCourtesyTimesig) && !isFinalMeasureOfSection()
        && sc->layoutMode() != LayoutMode::FLOAT) {
        const Segment* s2 = nm->findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
        const TimeSig* firstSig = nullptr;
        // Time signatures stand on the first track of each staff, hence the step of VOICES. The
        // first one found decides for all staves whether the change is announced.
        for (int track = 0; s2 && track < sc->ntracks() && !firstSig; track += VOICES) {
            const Element* e = s2->element(track);
            if (e && e->type() == ElementType::TIME_SIG) {
                firstSig = static_cast<const TimeSig*>(e);
            }
        }
        if (firstSig && firstSig->showCourtesySig()) {
            if (!ts) {
                ts = new Segment(this, SegmentType::TimeSigAnnounce, rtick);
                ts->setTrailer(true);
                add(ts);
            }
            ts->setEnabled(true);
            for (int track = 0; track < sc->ntracks(); track += VOICES) {
                const Element* ne = s2->element(track);
                // A staff on which the next bar has no signature gets no courtesy signature
                // either, so the new segment may stay partly empty.
                if (!ne || ne->type() != ElementType::TIME_SIG) {
                    continue;
                }
                TimeSig* t = static_cast<TimeSig*>(ts->element(track));
                if (!t) {
                    t = new TimeSig(sc);
                    t->setTrack(track);
                    t->setGenerated(true);
                    t->setParent(ts);
                    sc->undoAddElement(t);
                }
                // The contents are taken over at every layout, so a signature from an earlier one
                // follows a change made in the next bar.
                t->setFrom(static_cast<const TimeSig*>(ne));
                t->layout();
            }
            ts->createShapes();
            courtesyTimeSig = true;
        }
    }
    if (!courtesyTimeSig && ts) {
        ts->setEnabled(false);
    }

    // courtesy key signatures and clefs
    const bool show = hasCourtesyKeySig();
    Segment* ks = findSegmentR(SegmentType::KeySigAnnounce, rtick);
    Segment* cl = findSegmentR(SegmentType::Clef, rtick);
    for (int staffIdx = 0; staffIdx < sc->nstaves(); ++staffIdx) {
        const int track = staffIdx * VOICES;
        // Once one staff changes its key, every staff gets an announcing signature, so that they
        // stand under each other.
        if (show) {
            if (!ks) {
                ks = new Segment(this, SegmentType::KeySigAnnounce, rtick);
                ks->setTrailer(true);
                add(ks);
            }
            KeySig* k = static_cast<KeySig*>(ks->element(track));
            if (!k) {
                k = new KeySig(sc);
                k->setTrack(track);
                k->setGenerated(true);
                k->setParent(ks);
                ks->add(k);
            }
            // The end tick of this bar is the first tick of the next, so this is the key that is
            // about to start.
            k->setKeySigEvent(sc->staff(staffIdx)->keySigEvent(endTick()));
            k->layout();
            ks->setEnabled(true);
        } else if (ks) {
            ks->setEnabled(false);
        }
        if (cl) {
            Element* e = cl->element(track);
            if (e && e->type() == ElementType::CLEF) {
                static_cast<Clef*>(e)->setSmall(true);
            }
        }
    }
    if (ks) {
        ks->createShapes();
    }
    if (cl) {
        cl->createShapes();
    }
    checkTrailer();
}

// Disables the trailer segments from the end of the chain back to the first other one, and never
// the first segment. The spacing is computed again only if the bar is in a system and had a
// trailer to disable; otherwise just the flag is cleared.
void Measure::removeSystemTrailer()
{
    Segment* ls = last();
    if (ls && ls != first() && ls->trailer()) {
        for (Segment* seg = ls; seg != first() && seg->trailer(); seg = seg->prev()) {
            seg->setEnabled(false);
        }
        setTrailer(false);
        if (system()) {
            computeMinWidth();
        }
    } else {
        setTrailer(false);
    }
}

// Sets type, span and place of the end bar line and the visibility of a clef at the end, then
// computes the spacing again. The result is the change in width, which is negative when the bar
// became narrower. It also sets the flag for courtesy key signatures that addSystemTrailer reads.
double Measure::createEndBarLines(bool isLastMeasureInSystem)
{
    Score* sc = score();
    const int nstaves = sc->nstaves();
    Segment* seg = findSegmentR(SegmentType::EndBarLine, ticks());
    Measure* nm = nextMeasure();
    const double oldWidth = width();

    // no bar line before a start repeat on the same line
    const bool skip = nm && nm->repeatStart() && !repeatEnd() && !isLastMeasureInSystem && next() == nm;
    if (skip) {
        if (!seg) {
            return 0.0;
        }
        seg->setEnabled(false);
    } else {
        // The type is found in steps, and a later one overrides an earlier one: NORMAL, or END in
        // the last bar, then DOUBLE before an announced key change, then END_REPEAT. A start
        // repeat on the next line turns it back to NORMAL, as the repeat sign is drawn there.
        BarLineType t = nm ? BarLineType::NORMAL : BarLineType::END;
        if (!seg) {
            seg = getSegmentR(SegmentType::EndBarLine, ticks());
        }
        seg->setEnabled(true);

        setHasCourtesyKeySig(false);
        if (sc->styleB(Sid::genCourtesyKeysig) && !sectionBreak() && nm && isLastMeasureInSystem) {
            const Fraction tck = endTick();
            for (int staffIdx = 0; staffIdx < nstaves; ++staffIdx) {
                const Staff* staff = sc->staff(staffIdx);
                // The key one tick before the end is compared with the key at the end. One staff
                // that changes and wants a courtesy signature is enough, so the loop stops there.
                if (staff->keySigEvent(tck - Fraction::fromTicks(1)) == staff->keySigEvent(tck)) {
                    continue;
                }
                const Segment* ks = nm->findSegmentR(SegmentType::KeySig, tck - nm->tick());
                const Element* e = ks ? ks->element(staffIdx * VOICES) : nullptr;
                if (e && e->type() == ElementType::KEY_SIG && !static_cast<const KeySig*>(e)->showCourtesy()) {
                    continue;
                }
                setHasCourtesyKeySig(true);
                t = BarLineType::DOUBLE;
                break;
            }
        }

        bool force = false;
        if (repeatEnd()) {
            t = BarLineType::END_REPEAT;
            force = true;
        } else if (isLastMeasureInSystem && nextMeasure() && nextMeasure()->repeatStart()) {
            t = BarLineType::NORMAL;
        }

        double blw = 0.0;
        for (int staffIdx = 0; staffIdx < nstaves; ++staffIdx) {
            const int track = staffIdx * VOICES;
            const Staff* staff = sc->staff(staffIdx);
            BarLine* bl = static_cast<BarLine*>(seg->element(track));
            if (!bl) {
                bl = new BarLine(sc);
                bl->setParent(seg);
                bl->setTrack(track);
                bl->setGenerated(true);
                setSpanFromStaff(bl, staff);
                bl->setBarLineType(t);
                sc->addElement(bl);
            } else if (bl->generated()) {
                setSpanFromStaff(bl, staff);
                // Generated lines follow the type found above. One the user has set keeps its own
                // type, except that an end repeat is forced on it through the undo stack, after
                // which it counts as generated.
                bl->setBarLineType(t);
            } else if (bl->barLineType() != t && force) {
                bl->undoChangeProperty(Pid::BARLINE_TYPE, int(t));
                bl->setGenerated(true);
            }
            bl->layout();
            blw = qMax(blw, bl->width());
        }
        // right-aligned
        for (Element* e : seg->elist()) {
            if (e) {
                // Lines of different width end at the same place: with a widest line of 8, one
                // that is 2 wide is moved to 6.
                e->setPos(blw - e->width(), e->ipos().y());
            }
        }
        seg->createShapes();
    }

    // a clef at the measure end: a courtesy clef at the end of a line
    Segment* clefSeg = findSegmentR(SegmentType::Clef, ticks());
    if (clefSeg) {
        const bool wasVisible = clefSeg->visible();
        // Counts up to what the segment needs: 0 means that no shown staff has a clef here and
        // leaves the visibility alone, 1 that all such clefs are to be hidden, 2 that at least one
        // is seen. Once 2 is reached, a hidden clef on another staff does not lower it.
        int visibleInt = 0;
        for (int staffIdx = 0; staffIdx < nstaves; ++staffIdx) {
            const Staff* staff = sc->staff(staffIdx);
            Element* e = clefSeg->element(staffIdx * VOICES);
            if (!staff->show() || !e || e->type() != ElementType::CLEF) {
                continue;
            }
            Clef* clef = static_cast<Clef*>(e);
            const bool showCourtesy = sc->styleB(Sid::genCourtesyClef) && clef->showCourtesy();
            // A frame between this bar and the next separates them as a line end does, so next()
            // != nm counts as the last bar too.
            const bool lastMeasure = isLastMeasureInSystem || next() != nm;
            // Within a line a clef change is shown whatever the courtesy settings say. At a line
            // end both the style and the clef itself must allow it, and at the end of a section
            // there is no bar to announce.
            if (nm && !isFinalMeasureOfSection() && (showCourtesy || !lastMeasure)) {
                clef->layout();
                visibleInt = 2;
            } else {
                clef->clear();
                if (visibleInt != 2) {
                    visibleInt = 1;
                }
            }
            clefSeg->createShape(staffIdx);
        }
        if (visibleInt == 2) {
            clefSeg->setVisible(true);
        } else if (visibleInt == 1) {
            clefSeg->setVisible(false);
        }
        if (wasVisible != clefSeg->visible() && system()) {
            computeMinWidth();
        }
        // an end repeat stands before the clef, other bar lines after it
        Segment* s1 = repeatEnd() ? seg : clefSeg;
        Segment* s2 = repeatEnd() ? clefSeg : seg;
        // The segment is moved in the chain directly. addSegment would sort the two by their type
        // value and could not give both orders.
        if (s1 && s2 && s1->next() != s2) {
            _segments.remove(s1);
            _segments.insert(s1, s2);
        }
    }

    // the spacing from the end bar line back
    Segment* s = seg ? seg->prev() : nullptr;
    while (s && !activeSegment(s)) {
        s = s->prev();
    }
    if (s) {
        // Only the end of the bar has changed, so spacing starts again at the last active segment
        // before the bar line and keeps the place it has. Everything before it was placed by an
        // earlier call.
        computeMinWidth(s, s->x(), false);
    }
    return width() - oldWidth;
}

// Gives each staff a bar line in this segment and lets the generated ones follow the staff's span
// settings. A bar line set by the user keeps its own span.
void Measure::barLinesSetSpan(Segment* seg)
{
    for (int staffIdx = 0; staffIdx < score()->nstaves(); ++staffIdx) {
        const int track = staffIdx * VOICES;
        const Staff* staff = score()->staff(staffIdx);
        BarLine* bl = static_cast<BarLine*>(seg->element(track));
        if (!bl) {
            bl = new BarLine(score());
            bl->setParent(seg);
            bl->setTrack(track);
            bl->setGenerated(true);
            setSpanFromStaff(bl, staff);
            bl->layout();
            score()->addElement(bl);
        } else if (bl->generated()) {
            setSpanFromStaff(bl, staff);
        }
    }
}

// ---------------------------------------------------------------------------
// width and stretch
// ---------------------------------------------------------------------------

double Measure::userStretch() const
{
    return score()->layoutMode() == LayoutMode::FLOAT ? 1.0 : _userStretch;
}

double Measure::basicStretch() const
{
    // The factor never falls below 1, because the minimum width already is the tightest spacing: a
    // user stretch of 0.8 with a measure spacing of 1.0 still gives 1.0.
    return qMax(1.0, userStretch() * score()->styleD(Sid::measureSpacing));
}

// The width the segments take up now times the stretch, but at least the minimum of the style. It
// reads the places of the segments, so computeMinWidth must have run before.
double Measure::basicWidth() const
{
    const Segment* ls = last();
    const double w = ls ? (ls->x() + ls->width()) * basicStretch() : 0.0;
    return qMax(score()->styleP(Sid::minMeasureWidth), w);
}

// For a normal bar this is its length in ticks. In a multi-measure rest the first bar counts in
// full and the further ones by a 32nd, so 9600 ticks in 4/4 give 1920 + 7680 / 32 = 2160. With a
// limit of 32 bars, 76800 ticks count as 61440 and give 3780.
int Measure::layoutWeight(int maxMMRestLength) const
{
    int w = ticks().ticks();
    if (_mmRestCount > 0) {
        const int t = _timesig.ticks();
        if (maxMMRestLength != 0 && t * maxMMRestLength < w) {
            w = t * maxMMRestLength;
        }
        w = t + (w - t) / mmRestWeightDivisor;
    }
    return w;
}

// Gives each active segment the time up to the next one, and the last the time up to the end of
// the bar. Segments at 0, 480 and 1440 in a bar of 1920 get 480, 960 and 480. The result is the
// shortest time that is not zero, here 480; a clef before a chord at the same tick gets 0 and does
// not count.
Fraction Measure::computeTicks()
{
    Fraction minTick = ticks();
    Segment* s = first();
    while (s && !s->enabled()) {
        s = s->next();
    }
    while (s) {
        Segment* ns = nextActive(s);
        const Fraction nticks = (ns ? ns->rtick() : ticks()) - s->rtick();
        if (nticks.isNotZero() && nticks < minTick) {
            minTick = nticks;
        }
        s->setTicks(nticks);
        s = ns;
    }
    return minTick;
}

// What the first segment has to keep clear of on its left. The first bar of a system gets an edge
// that is in effect endless in height, so nothing may stand left of it. Later bars guard only the
// height of a five-line staff, so that things above or below the staff may reach into the bar
// before.
Shape Measure::leftEdgeShape() const
{
    // zero width: it meets every rectangle of a staff shape
    if (system() && isFirstInSystem()) {
        return Shape(QRectF(0.0, -1000000.0, 0.0, 2000000.0));
    }
    return Shape(QRectF(0.0, 0.0, 0.0, spatium() * 4.0));
}

// Finds the place of the first enabled segment from its kind and the style's margins, and leaves
// all the rest to the overload. Disabled segments in front are folded up at 0. If none is enabled,
// the bar has no width.
void Measure::computeMinWidth()
{
    Segment* s = first();
    for (; s && !s->enabled(); s = s->next()) {
        s->setPos(0.0, 0.0);
        s->setWidth(0.0);
    }
    if (!s) {
        setWidth(0.0);
        return;
    }
    const Score* sc = score();
    double x = s->minLeft(leftEdgeShape());

    if (s->isType(SegmentType::StartRepeatBarLine)) {
        // the end repeat before shares its thick line with this start repeat
        const MeasureBase* pmb = prev();
        if (pmb && pmb->isMeasure() && pmb->system() == system() && pmb->repeatEnd()) {
            const Segment* ps = static_cast<const Measure*>(pmb)->last();
            if (ps && ps->segmentType() == SegmentType::EndBarLine) {
                x -= sc->styleP(Sid::endBarWidth) * mag();
            }
        }
    }
    switch (s->segmentType()) {
    case SegmentType::HeaderClef:
    case SegmentType::Clef:
        // The clef margin is added to the room already needed on the left, while the margins for
        // key and time signatures are only a lower limit.
        x += sc->styleP(Sid::clefLeftMargin);
        break;
    case SegmentType::KeySig:
        x = qMax(x, sc->styleP(Sid::keysigLeftMargin));
        break;
    case SegmentType::TimeSig:
        x = qMax(x, sc->styleP(Sid::timesigLeftMargin));
        break;
    case SegmentType::ChordRest: {
        bool accidental = false;
        for (const Element* e : s->elist()) {
            if (!e || e->type() != ElementType::CHORD || (e->staff() && !e->staff()->show())) {
                continue;
            }
            for (const Note* n : static_cast<const Chord*>(e)->notes()) {
                const Accidental* a = n->accidental();
                // An accidental that is hidden or placed by hand does not ask for room, so the
                // smaller distance for plain notes is kept.
                if (a && a->visible() && !a->flag(ElementFlag::NO_AUTOPLACE)) {
                    accidental = true;
                }
            }
        }
        x += sc->styleP(accidental ? Sid::barAccidentalDistance : Sid::barNoteDistance);
        break;
    }
    default:
        break;
    }
    // Extra leading space is given in staff spaces, so it is scaled here before it is added.
    x += s->extraLeadingSpace() * spatium();
    computeMinWidth(s, x, s->header());
}

// Places the segments from s on, each as close to the next as the shapes allow, and hands the end
// position to setStretchedWidth. x is the place of s. Segments before s keep theirs, unless one of
// them reaches into a later segment and the room in between has to grow.
void Measure::computeMinWidth(Segment* s, double x, bool isSystemHeader)
{
    Segment* fs = first();
    while (fs && !fs->enabled()) {
        fs = fs->next();
    }
    if (fs && !fs->visible()) {
        fs = nextActive(fs);
    }
    const Shape ls = leftEdgeShape();

    if (_mmRestCount > 0) {
        Segment* crs = findSegmentR(SegmentType::ChordRest, Fraction(0, 1));
        for (int staffIdx = 0; crs && staffIdx < score()->nstaves(); ++staffIdx) {
            Element* e = crs->element(staffIdx * VOICES);
            if (e && e->type() == ElementType::REST) {
                setX(e, 0.0);
                // The rest still has the length the last stretch gave it, so it is brought back to
                // its minimum before the shapes are built. Otherwise the bar could never become
                // narrower again.
                static_cast<Rest*>(e)->layoutMMRest(score()->styleP(Sid::minMMRestWidth) * mag());
            }
        }
        if (crs) {
            crs->createShapes();
        }
    }

    // segments whose elements are all invisible take no room, except at
    // the start of a bar without header
    auto skipped = [this](const Segment* seg) {
        return !activeSegment(seg) || ((header() || seg->rtick().isNotZero()) && seg->allElementsInvisible());
    };

    for (; s; s = s->next()) {
        setX(s, x);
        if (skipped(s)) {
            // A skipped segment still gets a place, so that code reading its x finds a sensible
            // one, but it does not move x on.
            s->setWidth(0.0);
            continue;
        }
        Segment* ns = s->next();
        while (ns && skipped(ns)) {
            ns = ns->next();
        }
        if (!ns) {
            // If all that follow are skipped, the next bar line segment still limits this one, so
            // the distance is measured to it.
            ns = s->next(SegmentType::BarLineType);
        }
        double w;
        if (!ns) {
            w = s->minRight();
        } else {
            if (isSystemHeader
                && (ns->isChordRestType() || (ns->isType(SegmentType::Clef) && !ns->header()))) {
                // The gap between the header and the music is asked for with true, which happens
                // only once: the flag is cleared here, and later pairs are spaced as usual.
                w = s->minHorizontalDistance(ns, true);
                isSystemHeader = false;
            } else {
                w = s->minHorizontalDistance(ns, false);
            }
            if (s == fs) {
                // The next segment must clear the left edge of the bar as well and not only the
                // first segment, whose shape may be smaller on some staff.
                w = qMax(w, ns->minLeft(ls) - s->x());
            } else {
                // an earlier segment may reach into ns: spread the missing
                // room over the chord-rest segments in between
                int n = 1;
                for (Segment* ps = s;;) {
                    ps = prevActive(ps);
                    if (!ps) {
                        break;
                    }
                    if (ps->isChordRestType()) {
                        ++n;
                    }
                    // The distance ps needs to ns, less what already lies between ps and s, is the
                    // width s would need to have.
                    double ww = ps->minHorizontalCollidingDistance(ns) - (s->x() - ps->x());
                    if (ps == fs) {
                        ww = qMax(ww, ns->minLeft(ls) - s->x());
                    }
                    if (ww > w) {
                        // n counts s and the chord-rest segments passed on the way back. With 30
                        // needed, 18 present and n at 3, each gets 4 more: the two before s push
                        // it 8 to the right, and s itself grows by the last 4.
                        const double d = (ww - w) / n;
                        for (Segment* ss = ps; ss && ss != s;) {
                            if (ss->isChordRestType()) {
                                ss->setWidth(ss->width() + d);
                            }
                            Segment* ns1 = nextActive(ss);
                            if (ns1) {
                                setX(ns1, ss->x() + ss->width());
                            }
                            ss = ns1;
                        }
                        // s has been moved by the wider segments before it, so x is read again
                        // before its width is added below.
                        x = s->x();
                        w += d;
                        break;
                    }
                    if (ps == fs) {
                        break;
                    }
                }
            }
        }
        s->setWidth(w);
        x += w;
    }
    setStretchedWidth(x);
}

// Turns the minimum width into the width the bar asks for. Only the room of the chord-rest
// segments is stretched, weighted by the length of the bar: with a stretch of 1.2, chord-rest
// widths of 100 in all and 1920 ticks, 20 are added; with 960 ticks it is 10.
void Measure::setStretchedWidth(double w)
{
    const double minWidth = score()->styleP(_mmRestCount >= 1 ? Sid::minMMRestWidth : Sid::minMeasureWidth);
    double stretchable = 0.0;
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        if (s->enabled()) {
            stretchable += s->width();
        }
    }
    const int maxMMRestLength = 32;
    const double width = qMax(minWidth, w)
                         + (basicStretch() - 1.0) * stretchable * layoutWeight(maxMMRestLength) / tickWeightDivisor;
    setWidth(width);
}

// Each enabled segment with a duration is a spring of pre-tension
// width / stretch; the force that fills targetWidth opens the springs whose
// pre-tension it exceeds, the others keep their minimum width.
void Measure::stretchMeasure(double targetWidth)
{
    setWidth(targetWidth);
    const Fraction minTick = computeTicks();

    Segment* fs = first();
    while (fs && !fs->enabled()) {
        fs = fs->next();
    }
    // Sorted by pre-tension, so that the springs which give way first come first. A multimap is
    // needed because equal segments have equal keys.
    std::multimap<double, Segment*> springs;
    double sum = fs ? fs->x() : 0.0;
    for (Segment* s = fs; s; s = s->next()) {
        if (!activeSegment(s)) {
            continue;
        }
        if (s->ticks().isNotZero()) {
            // The shortest segment has stretch 1, and each doubling of the duration adds about
            // 0.6: twice as long gives 1.6 and four times as long 2.2. A half note thus gets more
            // room than a quarter, but not twice as much.
            const double str = 1.0 + springConstant * std::log(double(s->ticks().ticks()) / double(minTick.ticks()));
            s->setStretch(str);
            springs.emplace(s->width() / str, s);
        }
        // Segments without a duration, such as bar lines, are no springs. They take part only with
        // their fixed width in the sum.
        sum += s->width();
    }

    if (targetWidth > sum) {
        double stretchSum = 0.0;
        double force = 0.0;
        for (auto i = springs.begin(); i != springs.end();) {
            stretchSum += i->second->stretch();
            sum -= i->second->width();
            // sum now holds the width of all that stays rigid, and the force shares the remaining
            // room among the springs opened so far. Take 10 of fixed width, springs of stretch 1
            // with widths 10 and 30, and a target of 60. The first spring gives a force of (60 -
            // 40) / 1 = 20. The second has a pre-tension of 30 and stays closed, so the widths are
            // 10 + 20 + 30 = 60.
            force = (targetWidth - sum) / stretchSum;
            ++i;
            if (i == springs.end() || !(i->first < force)) {
                break;
            }
        }
        for (auto& i : springs) {
            const double w = force * i.second->stretch();
            if (w > i.second->width()) {
                i.second->setWidth(w);
            }
        }
        // The widths have changed, so all enabled segments are lined up again from the first one,
        // which keeps its place.
        double x = fs ? fs->x() : 0.0;
        for (Segment* s = fs; s; s = s->next()) {
            if (s->enabled()) {
                setX(s, x);
                x += s->width();
            }
        }
    }

    for (Segment* s = first(); s; s = s->next()) {
        if (!s->enabled()) {
            continue;
        }
        for (Element* e : s->elist()) {
            if (!e) {
                continue;
            }
            switch (e->type()) {
            case ElementType::REST: {
                const Rest* r = static_cast<const Rest*>(e);
                // Rests that stand for whole bars are centred in the bar; any other rest stands at
                // the place of its segment. This comes after the segments have been moved, because
                // centring reads the places of the neighbours.
                if (_mmRestCount > 0 || r->durationType().type() == TDuration::DurationType::V_MEASURE) {
                    centreOnStaff(s, e, targetWidth);
                } else {
                    setX(e, 0.0);
                }
                break;
            }
            case ElementType::REPEAT_MEASURE:
                centreOnStaff(s, e, targetWidth);
                break;
            case ElementType::CHORD: {
                Chord* c = static_cast<Chord*>(e);
                c->layout2();
                if (Tremolo* tr = c->tremolo()) {
                    if (!tr->twoNotes()) {
                        tr->layout();
                    } else if (tr->chord1() && tr->chord2() && !tr->chord1()->staffMove()
                               && !tr->chord2()->staffMove()) {
                        tr->layout();
                    }
                }
                break;
            }
            case ElementType::BAR_LINE:
                // end bar lines keep their right alignment
                e->setPos(s->isType(SegmentType::EndBarLine) ? e->ipos().x() : 0.0, 0.0);
                break;
            default:
                break;
            }
        }
    }
}

// Centres a measure rest, multi-measure rest or repeat sign between the
// previous segment's right edge and the next non-chord segment of its staff.
void Measure::centreOnStaff(Segment* s, Element* e, double targetWidth)
{
    const int staffIdx = e->staffIdx();
    // Without an active segment before, the space starts at the left edge of the bar, and without
    // one after it ends at targetWidth.
    double x1 = 0.0;
    for (Segment* p = s->prev(); p; p = p->prev()) {
        if (activeSegment(p) && !p->allElementsInvisible()) {
            x1 = p->x() + p->minRight();
            break;
        }
    }
    double x2 = targetWidth;
    for (Segment* q = s->next(); q; q = q->next()) {
        if (activeSegment(q) && !q->isChordRestType() && q->element(staffIdx * VOICES)) {
            x2 = q->x() - q->minLeft();
            break;
        }
    }
    if (_mmRestCount > 0 && e->type() == ElementType::REST) {
        const double g = score()->styleP(Sid::multiMeasureRestMargin);
        // The sign fills the space between the neighbours less a margin on both sides, so unlike a
        // bar rest it grows with the bar.
        static_cast<Rest*>(e)->layoutMMRest(x2 - x1 - 2.0 * g);
        const Staff* st = score()->staff(staffIdx);
        e->setPos(g + x1 - s->x(), st ? st->height() * 0.5 : 0.0);
    } else {
        // The place is relative to the segment. With free space from 20 to 120, a width of 10, the
        // segment at 25 and a box that starts at 0, x is 45 + 20 - 25 = 40. The element then runs
        // from 65 to 75 in the bar, around the middle at 70.
        setX(e, ((x2 - x1) - e->width()) * 0.5 + x1 - s->x() - e->bbox().left());
    }
    // The element has moved within its segment, so the shape of this staff would otherwise still
    // describe the old place.
    s->createShape(staffIdx);
}

// Places what depends on the vertical position of the staves, so it has to run after the system
// has set them. Without a system all staves are taken to be at 0.
void Measure::layout2()
{
    const System* sys = system();
    for (int staffIdx = 0; staffIdx < int(_mstaves.size()); ++staffIdx) {
        const SysStaff* ss = sys ? sys->staff(staffIdx) : nullptr;
        const double y = ss ? ss->y() : 0.0;
        const double sp = spatium();
        const Staff* st = score()->staff(staffIdx);
        if (Spacer* sd = vspacerDown(staffIdx)) {
            sd->layout();
            const int lines = st ? st->lines(tick()) : 5;
            const double mag = st ? st->mag(tick()) : 1.0;
            // Places the spacer at the lowest staff line: five lines at magnification 1 put it 4
            // staff spaces below the top of the staff.
            sd->setPos(sp * 0.5, y + (lines - 1) * sp * mag);
        }
        if (Spacer* su = vspacerUp(staffIdx)) {
            su->layout();
            su->setPos(sp * 0.5, y - su->gap());
        }
    }
    MeasureBase::layout();

    const MeasureBase* fmb = sys && !sys->measures().isEmpty() ? sys->measures().first() : nullptr;
    const Fraction stick = fmb ? fmb->tick() : tick();
    const int ntracks = score()->ntracks();
    for (int track = 0; track < ntracks; ++track) {
        const Staff* st = score()->staff(track / VOICES);
        if (st && !st->show()) {
            // Goes to the last track of the hidden staff, and the loop's own step then leads to
            // the first track of the next staff.
            track += VOICES - 1;
            continue;
        }
        for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            Element* e = s->element(track);
            if (e && e->type() == ElementType::CHORD) {
                // stick is the start of the system's first bar, so that a chord can tell which
                // ties or other spanners come from an earlier system.
                static_cast<Chord*>(e)->layoutSpanners(const_cast<System*>(sys), stick);
            }
        }
    }
}

void Measure::layoutStaffLines()
{
    for (int staffIdx = 0; staffIdx < int(_mstaves.size()); ++staffIdx) {
        StaffLines* lines = _mstaves[size_t(staffIdx)]->lines();
        if (!lines) {
            continue;
        }
        const Staff* st = score()->staff(staffIdx);
        // In a hidden bar that ends with a clef for the next one, only part of the width gets
        // staff lines, while other bars get them in full.
        if (isCutawayClef(staffIdx) && ((st && st->cutaway()) || !visible(staffIdx))) {
            lines->layoutPartialWidth(width(), 4.0, true);
        } else {
            lines->layout();
        }
    }
}

// The length of the bar in the staff's own time, which differs from score time when the staff has
// another time signature: with a time stretch of 3/2 a bar of 1/1 holds 3/2.
Fraction Measure::stretchedLen(const Staff* staff) const
{
    return (ticks() * staff->timeStretch(tick())).reduced();
}

// Gives the x of a time in the coordinates the bar itself is placed in, hence pos().x() in every
// result. A multi-measure rest has no segments for its inner times, so its time runs evenly from
// the first chord-rest segment to the right edge.
double Measure::tick2pos(const Fraction& tck) const
{
    const Fraction rt = tck - tick();
    if (_mmRestCount > 0) {
        const Segment* s = first(SegmentType::ChordRest);
        const double x1 = s ? s->x() : 0.0;
        const double w = width() - x1;
        return x1 + rt.ticks() * w / (double(ticks().ticks()) * _mmRestCount) + pos().x();
    }
    Fraction t1(0, 1);
    double x1 = 0.0;
    Fraction t2 = ticks();
    double x2 = width();
    for (const Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        if (s->rtick() == rt) {
            return s->x() + pos().x();
        }
        if (s->rtick() > rt) {
            t2 = s->rtick();
            x2 = s->x();
            break;
        }
        t1 = s->rtick();
        x1 = s->x();
    }
    double x = x1;
    // Between two segments the place is interpolated: with one at 480 and x 100 and the next at
    // 960 and x 140, the time 720 is at 120. Before the first segment the left edge serves as the
    // lower point, after the last the right edge as the upper one. Equal times would divide by
    // zero.
    if (t2 != t1) {
        x = x1 + (x2 - x1) * (rt - t1).ticks() / double((t2 - t1).ticks());
    }
    return x + pos().x();
}

// Finds the segment of type st with something on the tracks strack to etrack - 1 to which x
// belongs. The border between two such segments lies at spacingFactor of the way: at 100 and 140 a
// factor of 0.5 puts it at 120. The last one takes everything to its right, and null is the answer
// only if there is none.
Segment* Measure::searchSegment(double x, SegmentType st, int strack, int etrack, const Segment* preferredSegment,
                                double spacingFactor) const
{
    auto candidate = [&](Segment* s) {
        for (; s; s = s->next(st)) {
            if (s->hasElements(strack, etrack - 1)) {
                return s;
            }
        }
        return s;
    };
    for (Segment* c = candidate(first(st)); c;) {
        Segment* n = candidate(c->next(st));
        if (!n) {
            return c;
        }
        double boundary;
        // The preferred segment is widened on both sides: it keeps all positions up to the next
        // segment, and it is entered as soon as x has passed the segment before it. This keeps the
        // choice from jumping while the pointer moves near it.
        if (c == preferredSegment) {
            boundary = n->x();
        } else if (n == preferredSegment) {
            if (x <= c->x()) {
                return c;
            }
            c = n;
            continue;
        } else {
            boundary = c->x() + (n->x() - c->x()) * spacingFactor;
        }
        if (x < boundary) {
            return c;
        }
        c = n;
    }
    return nullptr;
}

// The current position holds until two thirds of the way to a neighbour.
Fraction Measure::snap(const Fraction& tck, const QPointF& p) const
{
    Segment* s = first();
    for (; s && s->next(); s = s->next()) {
        const double x1 = s->x();
        const double x2 = s->next()->x();
        double threshold;
        if (s->tick() == tck) {
            // For segments at 0 and 90 the border is at 60 if the current position is the left
            // one, at 30 if it is the right one, and at 45 if it is neither.
            threshold = x1 + (x2 - x1) * 2.0 / 3.0;
        } else if (s->next()->tick() == tck) {
            threshold = x1 + (x2 - x1) / 3.0;
        } else {
            threshold = x1 + (x2 - x1) * 0.5;
        }
        if (p.x() < threshold) {
            break;
        }
    }
    // A point beyond all borders ends at the last segment, and a bar without segments answers with
    // its own tick.
    return s ? s->tick() : tick();
}

// Snaps to the nearer of the segments that have an element on the track. The first segment takes
// part even without one, so there is a place to start from. The current position has no influence,
// unlike in snap.
Fraction Measure::snapNote(const Fraction&, const QPointF& p, int track) const
{
    Segment* s = first();
    for (Segment* n = s ? s->next() : nullptr; n; n = n->next()) {
        if (!n->element(track)) {
            continue;
        }
        if (p.x() < s->x() + (n->x() - s->x()) * 0.5) {
            break;
        }
        s = n;
    }
    return s ? s->tick() : tick();
}

// ---------------------------------------------------------------------------
// multi-measure rests
// ---------------------------------------------------------------------------

Measure* Measure::mmRestFirst() const
{
    // The bar before a multi-measure rest leads on to the first of the covered bars, so going back
    // one and forward again finds it. At the start of the score there is no bar before, and the
    // first bar is asked for. mmRestLast does the same from the other side.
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

// A bar that carries a multi-measure rest answers that one, and any bar whose count is not -1
// answers itself. The value -1 marks a bar covered by a rest that began earlier, so the walk goes
// back to the bar that carries it.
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
    // A bar with no neighbour on either side asks for nothing. For a bar of a part score the
    // master score takes only the ticks and leaves staves and element aside, as the element is not
    // its own.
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
    // While staves are being added or removed, the score and the bar may differ in their number,
    // so only those known to both are visited.
    const int nstaves = std::min(score()->nstaves(), int(_mstaves.size()));
    for (int staffIdx = 0; staffIdx < nstaves; ++staffIdx) {
        MStaff* ms = _mstaves[size_t(staffIdx)];
        for (Element* e : { ms->vspacerUp(), ms->vspacerDown(), ms->noText(), ms->mmRangeText() }) {
            if (e) {
                func(data, e);
            }
        }
        // The lines of a hidden staff are handed out only when a clef at the end of the bar needs
        // them.
        if (ms->lines() && (ms->visible() || isCutawayClef(staffIdx))) {
            func(data, ms->lines());
        }
    }
    for (Segment* s = first(); s; s = s->next()) {
        // Disabled segments keep their elements for a later layout, so they must be left out here
        // or the elements would be drawn.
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
    // Every property stored in this class can change the spacing, so each ends here. The ones
    // passed to MeasureBase have already returned and do not ask for a layout at this point.
    triggerLayout();
    return true;
}

QVariant Measure::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::TIMESIG_NOMINAL:
    case Pid::TIMESIG_ACTUAL:
        // The time signatures have no default value, which the invalid variant says; it must not
        // be read as a fraction.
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
// A track is walked until its first overlap; a track without any chord or
// rest is left empty.
void Measure::checkMeasure(int staffIdx)
{
    // A multi-measure rest has no voices with gaps to fill.
    if (mmRestCount() > 0) {
        return;
    }
    const int strack = staffIdx * VOICES;
    // The further voices are looked at only if the stored flag says that there are any, so the
    // flag must be up to date.
    const int etrack = strack + (hasVoices(staffIdx) ? VOICES : 1);
    const Fraction stretch = score()->staff(staffIdx)->timeStretch(tick());
    const Fraction expected = ticks() * stretch;
    for (int track = strack; track < etrack; ++track) {
        Fraction pos(0, 1);
        for (Segment* seg = first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
            Element* e = seg->element(track);
            if (!e) {
                continue;
            }
            const Fraction current = seg->rtick() * stretch;
            if (current < pos) {
                break;
            }
            if (current > pos) {
                // The voice has ended at pos but goes on later: with 1/4 done and the next element
                // at 1/2, a gap rest of 1/4 is put at 1/4.
                fillGap(pos, current - pos, track, stretch);
                pos = current;
            }
            DurationElement* de = static_cast<ChordRest*>(e);
            // The notes of a tuplet do not add up to its length when taken one by one, so the
            // outermost tuplet is counted as one element and the walk goes on behind its members.
            if (Tuplet* t = de->topTuplet()) {
                de = t;
                seg = skipTuplet(t);
            }
            pos += de->ticks();
            // After a tuplet at the end there may be no segment left, and the loop's step could
            // not be taken from null.
            if (!seg) {
                break;
            }
        }
        // A voice in a 4/4 bar that ends at 3/4 gets a gap rest of 1/4 at its end.
        if (pos.isNotZero() && pos < expected) {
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
    // pos is in staff time but the score wants score time, so the stretch is taken out again: 3/4
    // at a stretch of 3/2 is 1/2 after the start of the bar. The length stays in staff time.
    score()->undoAddCR(rest, this, tick() + pos / stretch);
}

// ---------------------------------------------------------------------------
// dropping
// ---------------------------------------------------------------------------

namespace {

// Sets a repeat flag of the measure at m's tick in the score and every part score.
void undoSetRepeat(Measure* m, Pid pid, bool alsoNext)
{
    // Part scores have their own bars, so the counterpart is looked up by its tick in each score,
    // and a score without one is passed over. alsoNext serves the combined sign, which ends a
    // repeat here and starts one in the following bar.
    for (Score* sc : m->score()->masterScore()->scoreList()) {
        Measure* lm = sc->tick2measure(m->tick());
        if (!lm) {
            continue;
        }
        lm->undoChangeProperty(pid, true);
        if (alsoNext && lm->nextMeasure()) {
            lm->nextMeasure()->undoChangeProperty(Pid::REPEAT_START, true);
        }
    }
}

}  // namespace

// Applies a dropped element by its type. Once the switch is reached, the element is added through
// the undo stack, handed to another method, or used up and deleted. The caller should therefore go
// on only with the returned pointer, which is null when there is no new element to work with.
Element* Measure::drop(EditData& data)
{
    Element* e = data.dropElement;
    int staffIdx = -1;
    Segment* seg = nullptr;
    score()->pos2measure(data.pos, &staffIdx, nullptr, &seg, nullptr);
    if (e->systemFlag()) {
        // A system element belongs to the top staff, even if it is dropped elsewhere or outside
        // every staff.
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
        // The offset makes up for the distance between the place the layout gives and the place of
        // the drop, so parent, track and layout must be set first.
        e->setOffset(data.pos - e->canvasPos() - data.dragOffset);
        score()->undoAddElement(e);
        return e;

    case ElementType::DYNAMIC:
    case ElementType::FRET_DIAGRAM:
        e->setParent(seg);
        e->setTrack(staffIdx * VOICES);
        score()->undoAddElement(e);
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
        // The key is copied first, as it is still needed after the element has been deleted. With
        // Control only the staff under the pointer changes, otherwise all staves do.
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
                // Each bracket that covers the staff moves the new one a level further out. One
                // that starts on staff 0 with a span of 3 covers the staves 0 to 2, so for a drop
                // on staff 1 it counts, and if it is the only one the new level is 1.
                if (first <= staffIdx && staffIdx <= first + bi->bracketSpan() - 1) {
                    ++level;
                }
            }
        }
        const Selection& sel = score()->selection();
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
        // The five icon types 16 to 20 select an entry of the table by their distance from 16, so
        // 17 inserts an HBOX before this bar's place. Other icons have no effect on a bar. Table
        // and range must be changed together.
        if (it >= 16 && it <= 20) {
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
        // The flag goes on an ordinary bar and not on the multi-measure rest, which only stands in
        // for its range: a start belongs to the first bar covered, an end to the last.
        undoSetRepeat(range, Pid::REPEAT_START, false);
        break;
    case BarLineType::END_REPEAT:
        if (mmRestCount() > 0) {
            range = mmRestLast();
        }
        undoSetRepeat(range, Pid::REPEAT_END, false);
        break;
    case BarLineType::END_START_REPEAT:
        if (mmRestCount() > 0) {
            range = mmRestLast();
        }
        undoSetRepeat(range, Pid::REPEAT_END, true);
        break;
    default: {
        Segment* s = findSegmentR(SegmentType::EndBarLine, ticks());
        if (s) {
            for (Element* b : s->elist()) {
                if (b) {
                    b->drop(data);
                    // The bar line that is there takes the dropped one over, so this returns
                    // before the delete at the end.
                    return;
                }
            }
        }
        break;
    }
    }
    // The repeat types have only set flags, and without an end bar line nothing has taken the
    // dropped one, so it is no longer needed.
    delete bl;
}

// A break that the measure already has is deleted; a new one clears the
// breaks it replaces directly.
LayoutBreak* Measure::dropLayoutBreak(LayoutBreak* b)
{
    // A break behind a multi-measure rest belongs to the last bar it covers, as that is where the
    // line ends.
    Measure* m = mmRestCount() > 0 ? mmRestLast() : this;
    bool keep = true;
    switch (b->layoutBreakType()) {
    case LayoutBreak::PAGE:
        keep = !m->pageBreak();
        // Line and page break exclude each other, so a new one of either kind clears the other. A
        // section break replaces a line break but leaves a page break in place.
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
        // This gap remains if the bar has no system yet, or if no staff follows on the same page.
        double gap = spatium() * 10.0;
        System* s = system();
        if (s) {
            const Staff* st = score()->staff(staffIdx);
            const double y = s->staffYpage(staffIdx);
            const int next = s->nextVisibleStaff(staffIdx);
            if (next < score()->nstaves()) {
                // The gap runs from the bottom of this staff to the top of the next: with tops at
                // 200 and 300 and a height of 40 it is 60.
                gap = s->staffYpage(next) - y - st->height();
            } else {
                const QList<System*>& sl = score()->systems();
                const int i = sl.indexOf(s);
                System* ns = (i >= 0 && i + 1 < sl.size()) ? sl.at(i + 1) : nullptr;
                // In the last staff of a system the first staff of the next one is used, but only
                // if both systems have the same parent, since distances across pages mean nothing.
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
    // This goes first, so that the elements below have moved down and the new tracks are free
    // before anything is put on them.
    sc->undo(new InsertStaves(this, sStaff, eStaff));

    Segment* ts = findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
    Segment* bs = findSegmentR(SegmentType::EndBarLine, ticks());

    for (int i = sStaff; i < eStaff; ++i) {
        MStaff* ms = newMStaff(i);
        const Staff* st = sc->staff(i);
        ms->lines()->setVisible(!(st && st->invisible(tick())));
        sc->undo(new InsertMStaff(this, ms, i));
    }

    // With neither rests wanted nor a time signature at the start, the new staves stay empty, and
    // end bar lines are not copied either.
    if (!createRest && !ts) {
        return;
    }

    // of new staves linked to each other only the first is filled here
    std::vector<int> fill;
    for (int i = sStaff; i < eStaff; ++i) {
        const Staff* st = sc->staff(i);
        bool taken = false;
        if (st && st->links()) {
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
            // The last argument is true only for a bar that has its nominal length; a pickup of
            // 1/4 in 4/4 passes false.
            sc->setRest(tick(), track, ticks(), false, nullptr, ticks() == timesig());
        }
        if (ts) {
            TimeSig* found = nullptr;
            // Any staff can supply the signature. If none has one, a temporary with the bar's
            // nominal signature is copied in its place and deleted below.
            for (int t = 0; t < ntracks; ++t) {
                Element* e = ts->element(t);
                if (e && e->type() == ElementType::TIME_SIG) {
                    found = static_cast<TimeSig*>(e);
                    break;
                }
            }
            TimeSig* temp = nullptr;
            if (!found) {
                temp = new TimeSig(sc);
                temp->setSig(timesig());
                found = temp;
            }
            // A signature with a stretch holds for its own staff only, so it is not passed on to
            // new ones. Equal numerator and denominator mean a stretch of 1.
            if (found->stretch().numerator() == found->stretch().denominator()) {
                TimeSig* copy = new TimeSig(sc);
                copy->setFrom(found);
                copy->setTrack(track);
                copy->setParent(ts);
                copy->setSig(found->sig());
                sc->undoAddElement(copy);
            }
            delete temp;
        }
        if (bs) {
            for (int t = 0; t < ntracks; ++t) {
                Element* e = bs->element(t);
                // Only a bar line the user has set is copied, and one is enough. Generated ones
                // are made by createEndBarLines at the next layout.
                if (!e || e->type() != ElementType::BAR_LINE || e->generated()) {
                    continue;
                }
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
    // The element is taken out of its links before it is removed, both as separate steps on the
    // undo stack, so undoing restores them in reverse order.
    auto takeOut = [sc](Element* e) {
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
        // Removing an element changes the segment's own list, so the loop walks a copy. The same
        // holds for the bar's list below.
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
    // The staves are empty by now, so their tracks can go, and after them the MStaffs. These are
    // taken from the last to the first, so that i still names the right entry each time.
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

    Fraction startTick = endTick();
    if (diff < zero) {
        // For a shorter bar the time is cut out before the old end: from 1920 to 1440 the change
        // is -480 and starts at 1440. For a longer one it is inserted at the old end.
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
        // When the bar grows, the segments that mark its end are moved to the new length in every
        // score.
        if (nf > ol) {
            for (Segment* seg = m->first(); seg; seg = seg->next()) {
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
    // Only one staff of each linked group is gone through in the master score; the undo commands
    // carry the change to the others.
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
        const Fraction stretch = s->staff(staffIdx)->timeStretch(m->tick());

        // A staff with a single rest and no chord is not cut or padded: the rest is simply given
        // the new length.
        if (rests == 1 && chords == 0) {
            // At the nominal length it becomes a bar rest, counted in the staff's own time.
            if (timesig() == nf) {
                rest->undoChangeProperty(Pid::DURATION, QVariant::fromValue((nf * stretch).reduced()));
                rest->undoChangeProperty(Pid::DURATION_TYPE,
                                         QVariant::fromValue(TDuration(TDuration::DurationType::V_MEASURE)));
                continue;
            }
            // Any other length may need several values, such as 5/8 as a half and an eighth. The
            // present rest takes the first value, along with the rests linked to it, and new rests
            // for the others follow one after the other.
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
            Fraction n = diff;
            bool touched = false;
            // n is the time still to be freed, as a negative number. Chords and rests are removed
            // from the end, and each adds its length until n is no longer negative. If 1/4 is cut
            // and the voice ends with a half note, n goes from -1/4 to 1/4, which is too much by a
            // quarter and is filled below.
            if (n < zero) {
                for (Segment* seg = m->last(); seg;) {
                    // The way back is read first, as the removals below may change the chain
                    // around seg.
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
            // After a cut, any voice that lost too much is filled up again; when the bar grows,
            // only the first voice is. For a 4/4 bar cut to 3/4 that lost a final half note, n is
            // 1/4 and the rest starts at 3/4 - 1/4 = 1/2.
            if (appendRestsIfNecessary && n > zero && (touched || track % VOICES == 0)) {
                s->setRest(m->tick() + nf - n, track, n * stretch, false, nullptr, false);
            }
        }
    }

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
    // A voice that already has something at the first position is left alone, as is a bar without
    // any chord-rest segment.
    if (!s || s->element(track)) {
        return;
    }
    score()->setRest(s->tick(), track, ticks(), true, nullptr, true);
    if (!hasVoice(track)) {
        score()->addRest(s->tick(), track, TDuration(TDuration::DurationType::V_MEASURE), nullptr);
    }
}

RepeatMeasure* Measure::cmdInsertRepeatMeasure(int staffIdx)
{
    Score* sc = score();
    // The selection is cleared first, because what is selected may be among the elements removed
    // below.
    sc->select(nullptr, SelectType::SINGLE, 0);
    const int strack = staffIdx * VOICES;
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        for (int track = strack; track < strack + VOICES; ++track) {
            if (Element* e = s->element(track)) {
                sc->undoRemoveElement(e);
            }
        }
    }
    // Fetched after the removals and created if it is not there, so the sign has a segment
    // whatever the staff held before.
    Segment* seg = undoGetSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    RepeatMeasure* rm = new RepeatMeasure(sc);
    rm->setTrack(strack);
    rm->setParent(seg);
    rm->setDurationType(TDuration::DurationType::V_MEASURE);
    // The sign lasts the whole bar in the staff's own time, as for a bar rest.
    rm->setTicks(stretchedLen(sc->staff(staffIdx)));
    sc->undoAddCR(rm, this, tick());

    // Slurs on this staff would be left without their notes. The list is copied because removing a
    // slur changes el() during the walk.
    const std::vector<Element*> elements = el();
    for (Element* e : elements) {
        if (e->type() == ElementType::SLUR && e->staffIdx() == staffIdx) {
            sc->undoRemoveElement(e);
        }
    }
    return rm;
}

}  // namespace Cv
