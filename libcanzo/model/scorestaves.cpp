// Staves and parts of a score: inserting, removing and sorting them, the
// brackets that follow, excerpt track maps and layers.

#include "score.h"

#include "excerpt.h"
#include "instruments/instrumenttemplate.h"
#include "linkedelements.h"
#include "masterscore.h"
#include "measure.h"
#include "part.h"
#include "spanners/sline.h"
#include "staff.h"
#include "undo/undocommands.h"

namespace Cv {

// A part not in the list gives the staff count of all parts.
int Score::staffIdx(const Part* part) const
{
    int idx = 0;
    for (const Part* p : _parts) {
        if (p == part) {
            break;
        }
        // Parts with 2, 1 and 4 staves get 0, 2 and 3. An unlisted part gets 7.
        idx += p->nstaves();
    }
    return idx;
}

// Spanners at or below the new staff move down by one staff.
void Score::insertStaff(Staff* staff, int ridx)
{
    Part* part = staff->part();
    part->insertStaff(staff, ridx);
    // The part's first index plus the staff's place in the part gives the global index. A part
    // that is not yet in _parts gets the total of the listed parts from staffIdx(), so its staves
    // land behind the existing ones. The bounds keep the result a valid position for the
    // insertion.
    const int idx = qBound(0, staffIdx(part) + staff->rstaff(), _staves.size());
    _staves.insert(idx, staff);

    const int tracks = ntracks();
    for (const auto& i : staff->score()->spannerMap().map()) {
        Spanner* sp = i.second;
        if (sp->systemFlag() || sp->staffIdx() < idx) {
            continue;
        }
        // The spanner's new track is its old one plus VOICES, so it keeps its voice: track VOICES
        // + 1 becomes 2 * VOICES + 1. The limit keeps it on an existing track.
        sp->setTrack(qMin(sp->track() + VOICES, tracks - 1));
        // A second track of -1 means that none is set and has to stay that way. One that would
        // pass the last track falls back to the start track, which has already moved.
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
    // This runs while the staff is still in _staves, so idx and the spanners' staff indices share
    // the old numbering. Spanners on the removed staff itself keep their tracks.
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
    // The staff leaves both lists but is not deleted here.
    _staves.removeAll(staff);
    if (staff->part()) {
        staff->part()->removeStaff(staff);
    }
}

// The index counts staves, not parts. With parts of 2 and 1 staves, index 2 puts the new part
// between them, and index 3 is reached by no part, so the new one goes to the end.
void Score::insertPart(Part* part, int idx)
{
    int staff = 0;
    bool inserted = false;
    for (auto i = _parts.begin(); i != _parts.end(); ++i) {
        if (staff >= idx) {
            _parts.insert(i, part);
            inserted = true;
            // The insertion can invalidate the iterator, so the loop must end here.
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

// Takes the part out of the list without deleting it or touching _staves.
void Score::removePart(Part* part)
{
    _parts.removeOne(part);
    _masterScore->rebuildMidiMapping();
    setInstrumentsChanged(true);
}

// Unlike insertPart(), this leaves the MIDI mapping and the instruments flag as they are, so the
// caller has to see to them.
void Score::appendPart(Part* part)
{
    _parts.append(part);
}

void Score::appendPart(const InstrumentTemplate* t)
{
    Part* part = new Part(this);
    part->initFromInstrTemplate(t);
    // Taken before the new staves go in: it is the index of the part's first staff and later tells
    // undoInsertPart() where the part belongs.
    const int n = nstaves();
    for (int i = 0; i < t->staffCount; ++i) {
        Staff* staff = new Staff(this);
        // insertStaff() asks the staff for its part, so the part must be set before the staff is
        // inserted.
        staff->setPart(part);
        StaffType* st = staff->staffType(Fraction(0, 1));
        st->setLines(t->staffLines[i]);
        st->setSmall(t->smallStaff[i]);
        // The lines and size were changed in the staff type itself, behind the staff's back, so
        // the staff has to be told.
        staff->staffTypeListChanged(Fraction(0, 1));
        // The first staff carries the bracket for the whole part, spanning the template's staff
        // count.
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
    // Clears and refills the time signature lists of the staves, the new ones included.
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
    // Must come before the removal, since the bracket test works with indices that still count
    // this staff.
    adjustBracketsDel(idx, idx + 1);
    undoRemoveStaff(s);

    bool linkedHere = false;
    if (s->links()) {
        // A copy of the list, because the Unlink commands in the loop change the links being
        // walked.
        const QList<ScoreElement*> ll = *s->links();
        for (ScoreElement* e : ll) {
            Staff* ls = static_cast<Staff*>(e);
            if (ls == s) {
                continue;
            }
            Score* lscore = ls->score();
            if (lscore == this) {
                // A copy in this same score stays. It is only noted, so that the removed staff can
                // be unlinked from it afterwards.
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
    // The count is taken first because the part shrinks with each removal. The index stays the
    // same, as the next staff moves up into the gap.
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
    // The systems are built for the old staff order. The layout requested at the end makes new
    // ones.
    qDeleteAll(_systems);
    _systems.clear();
    _parts.clear();
    Part* curPart = nullptr;
    QList<Staff*> dl;
    for (int idx : dst) {
        Staff* staff = _staves.at(idx);
        // A change of part starts a new entry in _parts and empties that part's staff list for
        // refilling. If a part's staves were scattered in dst, the part would be listed twice and
        // lose the staves gathered before.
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
        // The multi-measure rest is reached through its measure, not through next(), and needs the
        // same order.
        if (Measure* mmr = m->mmRest()) {
            mmr->sortStaves(dst);
        }
    }
    for (const auto& i : _spanner.map()) {
        Spanner* sp = i.second;
        if (sp->systemFlag()) {
            continue;
        }
        // The position in dst is the new index. With dst {2, 0, 1}, a spanner on old staff 0 goes
        // to staff 1.
        const int idx = dst.indexOf(sp->staffIdx());
        if (idx < 0) {
            continue;
        }
        sp->setTrack(idx * VOICES + sp->voice());
        if (sp->track2() != -1) {
            // The end goes to the start's new staff and keeps its own voice.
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
                // A bracket at staff 0 that spans 4 grows to 5 for the range [1, 2).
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
                // A bracket at staff 0 that spans 3 shrinks to 2 for [1, 2). One that spans just
                // the deleted staff drops to 0 and is skipped from then on.
                bi->undoChangeProperty(Pid::BRACKET_SPAN, span - (eidx - sidx));
            }
        }
    }
}

// Renumbers the score tracks that key the excerpt maps after a sort with dst; the excerpt tracks
// they map to stay. dst has to contain each staff in use, as indexOf() gives -1 for others.
void Score::mapExcerptTracks(QList<int>& dst)
{
    for (Excerpt* e : excerpts()) {
        QMultiMap<int, int> tracks;
        for (auto i = e->tracks().cbegin(); i != e->tracks().cend(); ++i) {
            // With dst {1, 0}, voice 2 of old staff 1 becomes voice 2 of staff 0.
            const int key = dst.indexOf(i.key() / VOICES) * VOICES + i.key() % VOICES;
            tracks.insert(key, i.value());
        }
        e->setTracks(tracks);
    }
}

// Of staves linked to each other, the one with the lowest index stands for the group: if 0 and 2
// of three staves are linked, the result is {0, 1}.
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

// Picks the first layer of that name. Without a match the current layer stays.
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

}  // namespace Cv
