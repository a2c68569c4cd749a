/*
 * Builds part scores out of a master score and copies music between linked staves. An excerpt
 * holds the chosen parts and a map from master tracks to part tracks; createExcerpt sets up the
 * part's staves from it, and cloneStaves then walks the master's measures, copying first the
 * music, then the staff settings and last the spanners, which look up chords already copied. The
 * copies are mostly linked to their sources, and those links are how later steps find the
 * counterpart of a chord or staff. cloneStaff and cloneStaff2 do similar work for a staff of an
 * existing score, the latter for a range of ticks.
 */
#include "excerpt.h"

#include <algorithm>
#include <map>
#include <set>

#include <QRegularExpression>

#include "marks/barline.h"
#include "notes/beam.h"
#include "frames/box.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "edit/cmdstate.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "frames/hbox.h"
#include "instruments/instrument.h"
#include "text/jump.h"
#include "marks/layoutbreak.h"
#include "text/lyrics.h"
#include "masterscore.h"
#include "measure.h"
#include "notes/note.h"
#include "part.h"
#include "notes/rest.h"
#include "score.h"
#include "segment.h"
#include "spanners/spanner.h"
#include "staff.h"
#include "style/stafftype.h"
#include "frames/tbox.h"
#include "text/text.h"
#include "spanners/tie.h"
#include "edit/transpose.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "maps/tupletmap.h"
#include "undo/undo.h"
#include "undo/undocommands.h"
#include "core/utils.h"
#include "frames/vbox.h"
#include "file/xmlreader.h"

namespace Cv {

// The QObject base starts afresh, as a QObject can't be copied. Parts and tracks are copied as
// they are, so both excerpts refer to the same parts of the master. A part score is cloned, not
// shared, since each excerpt deletes its own.
Excerpt::Excerpt(const Excerpt& other, bool copyPartScore)
    : QObject(), _oscore(other._oscore), _title(other._title), _parts(other._parts), _tracks(other._tracks)
{
    if (copyPartScore && other._partScore) {
        setPartScore(other._partScore->clone());
    }
}

Excerpt::~Excerpt()
{
    // The excerpt owns its part score; the parts in the list belong to the master and stay.
    delete _partScore;
}

// Hands s over to this excerpt, whose destructor will delete it, and points s back here. A score
// set earlier isn't deleted, and null just clears the pointer.
void Excerpt::setPartScore(Score* s)
{
    _partScore = s;
    if (s) {
        s->setExcerpt(this);
    }
}

// Counts the staves of the listed master parts, not those of the part score, so the number is
// right even before the part score has any staves.
int Excerpt::nstaves() const
{
    int n = 0;
    for (const Part* p : _parts) {
        n += p->nstaves();
    }
    return n;
}

bool Excerpt::operator==(const Excerpt& other) const
{
    // QMultiMap compares pair by pair in order: the values of one key in
    // another insertion order differ
    return _oscore == other._oscore && _title == other._title && _parts == other._parts
           && _tracks == other._tracks;
}

void Excerpt::read(XmlReader& e)
{
    // Parts are stored as positions in the master's part list, so the master's parts have to be in
    // place before its excerpts are read.
    const QList<Part*>& pl = _oscore->parts();
    QString name;
    while (e.readNextStartElement()) {
        const QStringRef tag = e.name();
        if (tag == "name") {
            name = e.readElementText();
        } else if (tag == "title") {
            _title = e.readElementText().trimmed();
        } else if (tag == "part") {
            const int partIdx = e.readInt();
            // With three parts in the master, 0 to 2 are taken; any other index is dropped without
            // an error and reading goes on.
            if (partIdx >= 0 && partIdx < pl.size()) {
                _parts.append(pl.at(partIdx));
            }
        } else {
            e.unknown();
        }
    }
    // The name is only a fallback for an empty title. It is kept aside until the loop ends, so the
    // order of the two tags in the input doesn't matter.
    if (_title.isEmpty()) {
        _title = name.trimmed();
    }
}

// Returns a title for partName that fits beside those in excerptList, and may rename an entry
// there. With "Flute" in the list, a second "Flute" turns the first into "Flute 1" and gets "Flute
// 2"; for a third, two numbered titles are counted and the result is "Flute 3". A name without a
// namesake comes back unnumbered.
QString Excerpt::createName(const QString& partName, QList<Excerpt*>& excerptList)
{
    const QString name = partName.simplified();
    static const QRegularExpression numbered("^(.+)\\s\\d+$");
    int count = 0;
    for (Excerpt* e : excerptList) {
        if (e->title() == name) {
            e->setTitle(name + " 1");
        }
        // Matched after the renaming above, so that an entry just given its number is counted too.
        const QRegularExpressionMatch m = numbered.match(e->title());
        if (m.hasMatch() && m.captured(1) == name) {
            ++count;
        }
    }
    return count > 0 ? QString("%1 %2").arg(name).arg(count + 1) : name;
}

// Takes the first of three that isn't empty once its white space is simplified: the part's own
// name, the track name of its instrument, and a translated "Part" with the position counted from
// 1, so that the first part becomes "Part 1".
QString Excerpt::partScoreName(const Part* part)
{
    const QString own = part->partName().simplified();
    if (!own.isEmpty()) {
        return own;
    }
    const QString instrument = part->instrument()->trackName().simplified();
    if (!instrument.isEmpty()) {
        return instrument;
    }
    return QObject::tr("Part %1").arg(part->score()->parts().indexOf(const_cast<Part*>(part)) + 1);
}

// Makes one excerpt for each part that is shown, without filling a part score; that is left to
// createExcerpt. The caller gets the new objects and has to take care of them.
QList<Excerpt*> Excerpt::createAllExcerpt(MasterScore* score)
{
    QList<Excerpt*> all;
    for (Part* part : score->parts()) {
        if (!part->show()) {
            continue;
        }
        Excerpt* e = new Excerpt(score);
        e->parts().append(part);
        const int first = part->startTrack();
        for (int t = first; t < part->endTrack(); ++t) {
            // Part tracks count from 0: for a part that starts at master track 8, track 8 goes to
            // 0 and track 9 to 1.
            e->tracks().insert(t, t - first);
        }
        // The excerpt joins the list only after it is named; otherwise createName would meet it
        // there as one of the entries to compare with.
        e->setTitle(createName(partScoreName(part), all));
        all.append(e);
    }
    return all;
}

namespace {

// Respells the key signatures and chord symbols of the part's staves when
// the part shows the other pitch (written or concert) than the master.
void respellExcerptStaves(Score* master, Score* part)
{
    // The caller comes here only when the two scores differ in this style, so one flag tells both
    // sides: when the master is at concert pitch the part is at written pitch, and the other way
    // round.
    const bool masterConcert = master->styleB(Sid::concertPitch);
    Segment* lastSeg = part->lastSegment();
    const Fraction endTick = lastSeg ? lastSeg->tick() : Fraction(0, 1);
    for (Staff* staff : part->staves()) {
        if (staff->staffType(Fraction(0, 1))->group() == StaffGroup::PERCUSSION) {
            continue;
        }
        Part* p = staff->part();
        Interval interval = p->instrument()->transpose();
        // A zero interval settles the matter only for a part with a single instrument. After a
        // change of instrument a later one may transpose, so such a staff is still walked.
        if (interval.isZero() && p->instruments().size() == 1) {
            continue;
        }
        // The direction follows from the side the music comes from: the interval is turned round
        // when the master is at concert pitch, and used as it is otherwise.
        if (masterConcert) {
            interval.flip();
        }
        const int staffIdx = staff->idx();
        part->transposeKeys(staffIdx, staffIdx + 1, Fraction(0, 1), endTick, interval, true, masterConcert);

        for (Segment* seg = part->firstSegmentMM(SegmentType::ChordRest); seg;
             seg = seg->next1MM(SegmentType::ChordRest)) {
            // Looked up again at each segment, so that chord symbols after a change of instrument
            // move by the interval of the new one. Where that is zero they stay as they are.
            Interval v = p->instrument(seg->tick())->transpose();
            if (v.isZero()) {
                continue;
            }
            if (masterConcert) {
                v.flip();
            }
            // Walks a copy of the list, so that the undo commands issued inside can't disturb the
            // iteration.
            for (Element* e : std::vector<Element*>(seg->annotations())) {
                if (e->type() != ElementType::HARMONY || e->track() / VOICES != staffIdx) {
                    continue;
                }
                Harmony* h = static_cast<Harmony*>(e);
                // Both spellings are worked out once, before the loop over the links. Each linked
                // symbol on this staff then gets the same result instead of being moved again from
                // an already changed value.
                const int rootTpc = transposeTpc(h->rootTpc(), v, true);
                const int bassTpc = transposeTpc(h->bassTpc(), v, true);
                for (ScoreElement* se : h->linkList()) {
                    Harmony* lh = static_cast<Harmony*>(se);
                    // Symbols linked from other staves, those of the master among them, keep their
                    // spelling.
                    if (lh->staff() == h->staff()) {
                        part->undoTransposeHarmony(lh, rootTpc, bassTpc);
                    }
                }
            }
        }
    }
}

}  // namespace

// Fills the part score of ex, which must already be attached, from the master. The order matters:
// staves come first, because the default track map is read from their links; the track map comes
// before the cloning that uses it; frame, title and transposition work on the finished copy.
void Excerpt::createExcerpt(Excerpt* ex)
{
    MasterScore* master = ex->oscore();
    Score* part = ex->partScore();

    for (int i = 0; i < 32; ++i) {
        part->layerTags()[i] = master->layerTags()[i];
        part->layerTagComments()[i] = master->layerTagComments()[i];
    }
    part->setCurrentLayer(master->currentLayer());
    // Emptied first, so that the part ends up with just the master's layers and none it had
    // before.
    part->layer().clear();
    for (const Layer& l : master->layer()) {
        part->layer().append(l);
    }
    part->setPageNumberOffset(master->pageNumberOffset());

    // Entry i is the index of the master staff behind staff i of the part. The cloning relies on
    // this order for stemless settings, bar-line spans and brackets.
    QList<int> sourceStaves;
    for (Part* mp : ex->parts()) {
        Part* np = new Part(part);
        np->setInstrument(*mp->instrument());
        np->setPartName(mp->partName());
        for (Staff* ms : mp->staves()) {
            Staff* s = new Staff(part);
            s->setPart(np);
            s->init(ms);
            s->setDefaultClefType(ms->defaultClefType());
            // The link has to exist before the default track map below is built, since that finds
            // the master staff through the staff's list of linked staves.
            part->undo(new Link(s, ms));
            np->staves().append(s);
            part->staves().append(s);
            sourceStaves.append(ms->idx());
        }
        part->appendPart(np);
    }

    // An excerpt without a track map gets one that takes each voice to the same voice. With VOICES
    // at 4, master staff 3 behind part staff 0 gives 12 to 0, 13 to 1, 14 to 2 and 15 to 3. The
    // search stops at the first primary staff, so a part staff has one source.
    if (ex->tracks().isEmpty()) {
        QMultiMap<int, int> tracks;
        for (Staff* s : part->staves()) {
            for (Staff* e : s->staffList()) {
                if (e->primaryStaff()) {
                    for (int v = 0; v < VOICES; ++v) {
                        tracks.insert(e->idx() * VOICES + v, s->idx() * VOICES + v);
                    }
                    break;
                }
            }
        }
        ex->setTracks(tracks);
    }

    cloneStaves(master, part, sourceStaves, ex->tracks());

    // The title needs a frame at the start, so a master that doesn't begin with a vertical frame
    // gets one. An empty master, where first is null, is covered as well.
    MeasureBase* first = master->first();
    if (!first || first->type() != ElementType::VBOX) {
        master->insertMeasure(ElementType::VBOX, first, false, true);
    }
    MeasureBase* frame = part->first();
    // Both first elements must be boxes for the casts to hold; a part that starts with a measure
    // is left alone.
    if (frame && frame->isBox() && master->first()->isBox()) {
        static_cast<Box*>(frame)->copyValues(static_cast<Box*>(master->first()));
    }
    // Without a title the frame stays free of a name text, and the partName tag isn't set either.
    if (!ex->title().isEmpty() && frame) {
        Text* txt = new Text(part, Tid::INSTRUMENT_EXCERPT);
        txt->setPlainText(ex->title());
        txt->setParent(frame);
        frame->add(txt);
        part->setMetaTag("partName", ex->title());
    }

    part->addLayoutFlags(int(LayoutFlag::FIX_PITCH_VELO));
    // This layout comes before the changes of pitch and spatium below; the one at the end takes
    // them in.
    part->doLayout();

    // The copies carry the master's keys and chord symbols, so these have to be changed when the
    // part shows the other pitch.
    if (master->styleB(Sid::concertPitch) != part->styleB(Sid::concertPitch)) {
        respellExcerptStaves(master, part);
    }
    if (master->styleV(Sid::spatium) != part->styleV(Sid::spatium)) {
        part->styleChanged();
    }
    part->setPlaylistDirty();
    master->rebuildMidiMapping();
    master->updateChannel();
    master->setLayoutAll();
    part->doLayout();
}

// ---------------------------------------------------------------------------
// linked copies of staff content
// ---------------------------------------------------------------------------


bool Excerpt::isSystemLine(const Element* e)
{
    // A volta always belongs to the whole system, a text line only when it is flagged so. Such
    // lines go to track 0 of a part score, and copying from staff to staff passes them over, since
    // they aren't bound to one staff.
    return e->type() == ElementType::VOLTA || (e->type() == ElementType::TEXT_LINE && e->systemFlag());
}

// Names the annotations that cloneStaff and cloneStaff2 leave behind, such as lyrics and dynamics.
// Copying into a part score doesn't ask here, so a part does get them.
bool Excerpt::staysOnOwnStaff(ElementType t)
{
    switch (t) {
    case ElementType::DYNAMIC:
    case ElementType::LYRICS:
    case ElementType::FIGURED_BASS:
    case ElementType::STAFF_TEXT:
    case ElementType::SYSTEM_TEXT:
    case ElementType::HARMONY:
    case ElementType::FRET_DIAGRAM:
        return true;
    default:
        return false;
    }
}

namespace {

// A linked tuplet copy without members or enclosing tuplet, on track in measure.
Tuplet* linkedTupletCopy(Tuplet* ot, Score* score, Measure* measure, int track)
{
    Tuplet* nt = static_cast<Tuplet*>(ot->linkedClone());
    nt->clear();
    nt->setTuplet(nullptr);
    nt->setTrack(track);
    nt->setParent(measure);
    nt->setScore(score);
    return nt;
}

// Gives ncr, the copy of cr, the copy of cr's tuplet ot and of the tuplets
// around it, made on first use and kept in tm.
void attachLinkedTuplet(ChordRest* cr, ChordRest* ncr, Tuplet* ot, TupletMap& tm, Measure* measure, int track)
{
    // Brings the source tuplet onto the track of its member before anything is cloned from it.
    ot->setTrack(cr->track());
    // Later members end here: in a triplet the first note makes the copy, and the second and third
    // find it in the map and join it.
    if (Tuplet* nt = tm.findNew(ot)) {
        nt->add(ncr);
        ncr->setTuplet(nt);
        return;
    }
    Tuplet* first = linkedTupletCopy(ot, ncr->score(), measure, track);
    tm.add(ot, first);
    Tuplet* inner = first;
    // Climbs from the innermost tuplet outwards, copying what isn't known yet. Take a quintuplet
    // holding two triplets: the first note of the first triplet copies both levels, while the
    // first note of the second triplet copies only its own triplet and finds the quintuplet's
    // copy.
    for (Tuplet* t = ot->tuplet(); t; t = t->tuplet()) {
        Tuplet* outer = tm.findNew(t);
        const bool existed = outer != nullptr;
        if (!existed) {
            outer = linkedTupletCopy(t, ncr->score(), measure, track);
            tm.add(t, outer);
        }
        // Done before the check below, as a copy that already existed still has to take in the new
        // inner tuplet.
        outer->add(inner);
        inner->setTuplet(outer);
        // A copy found in the map was joined to its own enclosing tuplets when it was made, so
        // climbing further would add it to them a second time.
        if (existed) {
            break;
        }
        inner = outer;
    }
    first->add(ncr);
    ncr->setTuplet(first);
}

// The linked copy of cr in score at tick on track; null when there is none.
Element* linkedChordRestAt(ChordRest* cr, const Score* score, const Fraction& tick, int track)
{
    // Lets callers pass the end of a slur unchecked: an end without a chord or rest gives a copy
    // without one.
    if (!cr) {
        return nullptr;
    }
    for (ScoreElement* se : cr->linkList()) {
        Element* e = static_cast<Element*>(se);
        // The track counts as well as the score, because cloneStaff puts copies into the score of
        // the source, where the linked chords of one tick differ only by track.
        if (e != cr && e->score() == score && e->tick() == tick && e->track() == track) {
            return e;
        }
    }
    return nullptr;
}

// Whether the copy of sp on track of score would be an ottava carried from
// a staff of notes onto a tablature, where it means nothing.
bool ottavaOntoTablature(const Spanner* sp, const Score* score, int track)
{
    if (sp->type() != ElementType::OTTAVA) {
        return false;
    }
    // The staff type is asked at the tick of the ottava, as it may change along the staff. From
    // one tablature to another the ottava is kept.
    const Staff* dst = score->staff(track / VOICES);
    const Staff* src = sp->staff();
    return dst && dst->isTabStaff(sp->tick()) && !(src && src->isTabStaff(sp->tick()));
}

// Adds a linked copy of sp to score on track and track2, through undo.
void addLinkedSpannerCopy(Spanner* sp, Score* score, int track, int track2)
{
    // A system line is accepted from track 0 alone; on another track it is dropped without a copy.
    if ((Excerpt::isSystemLine(sp) && sp->track() != 0) || ottavaOntoTablature(sp, score, track)) {
        return;
    }
    Spanner* ns = static_cast<Spanner*>(sp->linkedClone());
    ns->setScore(score);
    ns->setParent(nullptr);
    ns->setTrack(track);
    ns->setTrack2(track2);
    if (sp->type() == ElementType::SLUR) {
        // The ends of a slur have to be the copied chords, not those of the source. They are found
        // through links, so the chords must be copied and linked before their slurs. An end whose
        // chord has no copy at that tick and track becomes null.
        ns->setStartElement(linkedChordRestAt(sp->startCR(), score, sp->tick(), track));
        ns->setEndElement(linkedChordRestAt(sp->endCR(), score, sp->tick2(), track2));
    }
    score->undo(new AddElement(ns));
}

void linkCopiedNoteTies(Chord* oc, Chord* nc, std::map<Tie*, Tie*>& tieMap, bool linkNow);

// The ties of a copied chord and its grace notes: copies of the source's
// forward ties replace the plain ones the copy made, linked to them at once
// or, without linkNow, by the caller once they are known to stay; backward
// ties join the recorded copies.
void linkCopiedTies(Chord* oc, Chord* nc, std::map<Tie*, Tie*>& tieMap, bool linkNow = true)
{
    // Grace notes are paired by position, which works only when both chords have equally many;
    // otherwise their ties are left alone. They come before the main notes, so that a tie from a
    // grace note into the main note is in the map when its end is looked up.
    if (oc->graceNotes().size() == nc->graceNotes().size()) {
        for (size_t i = 0; i < oc->graceNotes().size(); ++i) {
            linkCopiedNoteTies(oc->graceNotes()[i], nc->graceNotes()[i], tieMap, linkNow);
        }
    }
    linkCopiedNoteTies(oc, nc, tieMap, linkNow);
}

void linkCopiedNoteTies(Chord* oc, Chord* nc, std::map<Tie*, Tie*>& tieMap, bool linkNow)
{
    for (size_t i = 0; i < oc->notes().size() && i < nc->notes().size(); ++i) {
        Note* on = oc->notes()[i];
        Note* nn = nc->notes()[i];
        // The copied note holds a tie of its own that is unknown to tieMap, so it is deleted and
        // the pointer cleared before the new one is made.
        delete nn->tieFor();
        nn->setTieFor(nullptr);
        if (Tie* tf = on->tieFor()) {
            Tie* nt = linkNow ? static_cast<Tie*>(tf->linkedClone()) : tf->clone();
            if (!linkNow) {
                nt->setAutoplace(true);
            }
            nt->setScore(nc->score());
            nn->setTieFor(nt);
            nt->setStartNote(nn);
            nt->setTrack(nn->track());
            // The end stays open until the note there is copied. If that never happens, as at the
            // edge of a copied range, the null end is what cloneStaff2 later recognises the tie
            // by.
            nt->setEndElement(nullptr);
            tieMap[tf] = nt;
        }
        // Chords are copied from left to right within a voice, so the start of a tie has normally
        // left its copy in the map by now. Without an entry the note's backward tie is left
        // untouched.
        if (Tie* tb = on->tieBack()) {
            auto it = tieMap.find(tb);
            if (it != tieMap.end()) {
                nn->setTieBack(it->second);
                it->second->setEndElement(nn);
            }
        }
    }
}

// A two-chord tremolo of oc spread over the copies: the first chord starts
// a pending copy, the second completes it.
void linkCopiedTremolo(Chord* oc, Chord* nc, Tremolo*& pending)
{
    // Tremolos on a single chord need nothing here, since one copy belongs to one chord.
    Tremolo* tr = oc->tremolo();
    if (!tr || !tr->twoNotes()) {
        return;
    }
    Tremolo* copy = nc->tremolo();
    // The tremolo is handed on through pending, which the caller keeps for one voice of one
    // measure. Its second chord is null until that chord is copied.
    if (tr->chord1() == oc) {
        if (copy) {
            copy->setScore(nc->score());
            copy->setParent(nc);
            copy->setTrack(nc->track());
            copy->setChords(nc, nullptr);
        }
        pending = copy;
    } else if (tr->chord2() == oc) {
        // Both chords must share one tremolo object, so the second takes the pending one in place
        // of whatever its clone had. When the first chord left none, the second has none either.
        if (pending) {
            pending->setChord2(nc);
            nc->setTremolo(pending);
        } else {
            nc->setTremolo(nullptr);
        }
    }
}

// The element of a mid-measure bar-line segment that reaches staff s: its
// own, or one from a staff above spanning past it; with the copy's span.
BarLine* barLineReaching(Segment* seg, int s, int nstaves, int* span)
{
    // Looks upwards from staff s. With a bar line on staff 0 spanning 3 and none on staves 1 and
    // 2, the search for staff 2 gets to staff 0; as 0 + 3 lies beyond 2 it is taken, and the
    // remaining span is 0 + 3 - 2 = 1.
    for (int b = s; b >= 0; --b) {
        Element* e = seg->element(b * VOICES);
        if (!e) {
            continue;
        }
        BarLine* bl = static_cast<BarLine*>(e);
        // a staff's own bar line counts whatever its span
        if (b < s && s >= b + bl->spanStaff()) {
            // The nearest bar line above decides. One on staff 0 spanning 2 covers staves 0 and 1,
            // so staff 2 gets nothing, and staves further up aren't tried.
            return nullptr;
        }
        *span = std::min(b + bl->spanStaff() - s, nstaves);
        return bl;
    }
    return nullptr;
}

// The state of one run of cloneStaves. The two maps of staves and tracks are held by reference and
// must outlive it. The tie map lives as long as the pass and not just for a measure, because ties
// cross bar lines.
struct ClonePass {
    Score* master;
    Score* part;
    const QList<int>& sourceStaves;
    const QMultiMap<int, int>& trackList;
    std::map<Tie*, Tie*> tieMap;

    void copyElements(MeasureBase* mb, MeasureBase* nmb);
    void copyMeasure(Measure* m, Measure* nm);
    void copyChordRestDetails(ChordRest* o, ChordRest* n, int d, Measure* nm, TupletMap& tm, Tremolo*& pending);
    void copyStaffSettings();
    void copySpanners();
};

// The elements of a measure base: breaks of the layout by page or line
// stay behind, the part's name text too.
void ClonePass::copyElements(MeasureBase* mb, MeasureBase* nmb)
{
    for (Element* e : mb->el()) {
        if (e->type() == ElementType::LAYOUT_BREAK) {
            const LayoutBreak::Type t = static_cast<LayoutBreak*>(e)->layoutBreakType();
            if (t == LayoutBreak::PAGE || t == LayoutBreak::LINE) {
                continue;
            }
        }
        int track = -1;
        if (e->track() != -1) {
            // A voice that goes to several part tracks gets a single copy here, as value() gives
            // just the one inserted last. Elements on track -1 belong to no staff and keep that
            // track.
            track = trackList.value(e->track(), -1);
            if (track == -1) {
                // An element of a staff outside the part is dropped unless it holds for the
                // system; in that case it moves to track 0.
                if (!e->systemFlag()) {
                    continue;
                }
                // a mark the part gives of its own stands for the other parts' copies
                const std::vector<Element*>& all = mb->el();
                if (std::any_of(all.begin(), all.end(), [&](const Element* o) {
                        return o->track() != -1 && trackList.value(o->track(), -1) != -1 && sameRepeatMark(o, e);
                    })) {
                    continue;
                }
                track = 0;
            }
        }
        if (e->type() == ElementType::TEXT && static_cast<Text*>(e)->tid() == Tid::INSTRUMENT_EXCERPT) {
            continue;
        }
        Element* ne;
        // Texts and the remaining breaks are linked to their source, with automatic placement
        // switched on in the copy first. Other elements become plain copies without a link.
        if (e->isTextBase() || e->type() == ElementType::LAYOUT_BREAK) {
            ne = e->clone();
            ne->setAutoplace(true);
            ne->linkTo(e);
        } else {
            ne = e->clone();
        }
        ne->setScore(part);
        ne->setTrack(track);
        nmb->add(ne);
    }
}

void ClonePass::copyChordRestDetails(ChordRest* o, ChordRest* n, int d, Measure* nm, TupletMap& tm,
                                     Tremolo*& pending)
{
    Beam* ob = o->beam();
    // Only the first member of a beam makes the copy, so that a beam of four notes gives one new
    // beam and not four. It is cleared before use, because copying the object brings the source's
    // members along.
    if (ob && !ob->elements().empty() && ob->elements().front() == o) {
        Beam* nb = new Beam(*ob);
        nb->clear();
        nb->setTrack(d);
        nb->setScore(part);
        nb->add(n);
        n->setBeam(nb);
    }
    // The clone must not stay in the source's tuplet, whether or not a copy takes its place.
    n->setTuplet(nullptr);
    if (Tuplet* ot = o->tuplet()) {
        attachLinkedTuplet(o, n, ot, tm, nm, d);
    }
    if (o->type() != ElementType::CHORD) {
        return;
    }
    Chord* oc = static_cast<Chord*>(o);
    Chord* nc = static_cast<Chord*>(n);
    linkCopiedTies(oc, nc, tieMap);
    for (size_t i = 0; i < oc->notes().size() && i < nc->notes().size(); ++i) {
        Note* on = oc->notes()[i];
        Note* nn = nc->notes()[i];
        // each note spanner once, at whichever of its notes comes later
        for (Spanner* sp : on->spannerBack()) {
            const Element* se = sp->startElement();
            const Element* ee = sp->endElement();
            // Left to the loop below. Within a measure the tracks are copied in ascending order,
            // so when the start is on the higher track, the end note is copied first and the start
            // can't be found yet from there.
            if (se && ee && se->track() > ee->track()) {
                continue;
            }
            if (Note* start = Spanner::startElementFromSpanner(sp, nn)) {
                Spanner* ns = static_cast<Spanner*>(sp->linkedClone());
                ns->setNoteSpan(start, nn);
                part->addElement(ns);
            }
        }
        for (Spanner* sp : on->spannerFor()) {
            const Element* se = sp->startElement();
            const Element* ee = sp->endElement();
            // The counterpart of the test above: between them, a spanner with both ends known is
            // handled in one of the loops and not in both.
            if (se && ee && se->track() <= ee->track()) {
                continue;
            }
            if (Note* end = Spanner::endElementFromSpanner(sp, nn)) {
                Spanner* ns = static_cast<Spanner*>(sp->linkedClone());
                ns->setNoteSpan(nn, end);
                part->addElement(ns);
            }
        }
    }
    // Runs for each chord, as the second chord has to pick up what the first one left in pending.
    linkCopiedTremolo(oc, nc, pending);
}

void ClonePass::copyMeasure(Measure* m, Measure* nm)
{
    const int partStaves = part->excerpt() ? part->excerpt()->nstaves() : part->nstaves();
    const int tracks = master->nstaves() * VOICES;
    // target staves whose first voice copies a first voice, and with it that staff's signatures
    std::set<int> ownSignatures;
    for (auto i = trackList.cbegin(); i != trackList.cend(); ++i) {
        // With VOICES at 4, an entry from 8 to 0 marks staff 0 as bringing its own signatures. One
        // from 9 to 0 doesn't, since track 9 isn't the first voice of its staff.
        if (i.key() % VOICES == 0 && i.value() % VOICES == 0) {
            ownSignatures.insert(i.value());
        }
    }
    for (int t = 0; t < tracks; ++t) {
        // Annotations go to this single track, while notes, rests and other segment elements go to
        // all of dests. A track without a destination still runs through the loop, because system
        // annotations are picked up on track 0.
        const int dst = trackList.value(t, -1);
        const QList<int> dests = dst == -1 ? QList<int>() : trackList.values(t);
        // one set per destination, so that a voice copied twice gets
        // tuplets and tremolos of its own on each staff
        std::map<int, TupletMap> tupletMaps;
        std::map<int, Tremolo*> pending;
        for (Segment* seg = m->first(); seg; seg = seg->next()) {
            Segment* ns = nullptr;
            // Creates the segment in the part on first use, so that a master segment from which
            // nothing is copied leaves no empty one behind.
            const auto target = [&]() {
                if (!ns) {
                    ns = nm->getSegmentR(seg->segmentType(), seg->rtick());
                }
                return ns;
            };
            for (Element* e : seg->annotations()) {
                // On the round for track 0, system annotations are taken whatever their own track
                // is, so that a mark written on a staff outside the part still reaches it. The
                // others need a destination.
                if (e->generated() || !((e->track() == t && dst != -1) || (e->systemFlag() && t == 0))) {
                    continue;
                }
                Element* ne = e->linkedClone();
                Excerpt::processLinkedClone(ne, part, dst);
                target()->add(ne);
                if (ne->type() == ElementType::HARMONY) {
                    static_cast<Harmony*>(ne)->render();
                } else if (ne->type() == ElementType::FRET_DIAGRAM) {
                    // The chord symbol inside a fret diagram has to be moved to the part's score
                    // and track along with the diagram.
                    if (Harmony* h = static_cast<FretDiagram*>(ne)->harmony()) {
                        Excerpt::processLinkedClone(h, part, dst);
                        h->render();
                    }
                }
            }
            for (int d : dests) {
                Element* sig = seg->element((t / VOICES) * VOICES);
                // the signatures of a staff reach each target staff once, also where
                // its first voice stays out; a first voice copied there brings its
                // own (below), also when it comes later than this voice
                const int sigTrack = (d / VOICES) * VOICES;
                // Suppose only the second voice of a staff is extracted, with 1 going to 0. The
                // map then has 1 entry instead of 4 and staff 0 isn't in ownSignatures, so the key
                // signature on track 0 of the master is copied here. The test on the target
                // element keeps a second voice from adding it again.
                if (sig && !sig->generated()
                    && (sig->type() == ElementType::TIME_SIG || sig->type() == ElementType::KEY_SIG)
                    && trackList.size() != partStaves * VOICES && !ownSignatures.count(sigTrack)
                    && !target()->element(sigTrack)) {
                    Element* ns2 = sig->linkedClone();
                    ns2->setScore(part);
                    ns2->setTrack(sigTrack);
                    target()->add(ns2);
                }
                Element* o = seg->element(t);
                int span = 0;
                if (seg->segmentType() == SegmentType::BarLine && t % VOICES == 0) {
                    // Bar lines are looked up by reach, as the master may draw one from a staff
                    // above that isn't in the part.
                    o = barLineReaching(seg, t / VOICES, part->nstaves(), &span);
                }
                if (o && !o->generated()) {
                    Element* n = o->linkedClone();
                    n->setTrack(d);
                    // A gap rest that comes from another voice becomes an ordinary rest in the
                    // first voice.
                    if (n->type() == ElementType::REST && d % VOICES == 0) {
                        static_cast<Rest*>(n)->setGap(false);
                    }
                    n->setScore(part);
                    if (n->type() == ElementType::BAR_LINE) {
                        // The master's span counts staves the part may lack, so the span that
                        // barLineReaching worked out replaces it.
                        static_cast<BarLine*>(n)->setSpanStaff(span);
                    }
                    if (o->isChordRest()) {
                        // The index creates the tuplet map and the pending tremolo of a
                        // destination on first use, the latter as null.
                        copyChordRestDetails(static_cast<ChordRest*>(o), static_cast<ChordRest*>(n), d, nm,
                                             tupletMaps[d], pending[d]);
                    }
                    target()->add(n);
                }
            }
        }
        // a voice moved to voice 1 leaves no gap there
        if (t % VOICES == 0) {
            continue;
        }
        for (int d : dests) {
            if (d % VOICES) {
                continue;
            }
            // If the second voice goes to the first and is empty in this measure, nothing was
            // copied to track d. A rest as long as the measure fills it. An element in the first
            // chord-rest segment shows that the voice is there.
            Segment* fs = nm->first(SegmentType::ChordRest);
            if (fs && fs->element(d)) {
                continue;
            }
            Rest* r = new Rest(part, TDuration(TDuration::DurationType::V_MEASURE));
            r->setTicks(nm->ticks());
            r->setTrack(d);
            nm->getSegmentR(SegmentType::ChordRest, Fraction(0, 1))->add(r);
        }
    }
}

void ClonePass::copyStaffSettings()
{
    const int n = sourceStaves.size();
    for (int i = 0; i < n; ++i) {
        Staff* src = master->staff(sourceStaves[i]);
        Staff* dst = part->staff(i);
        // The settings are read from primary staves only; for another source staff the part's
        // staff keeps what it has.
        if (!src || !dst || !src->primaryStaff()) {
            continue;
        }
        const int x = sourceStaves[i];
        int from = x;
        int span = src->barLineSpan();
        // The top staff of the part may have no span because a staff above it in the master draws
        // its bar line. The search then takes the first staff whose span reaches past x and counts
        // from there.
        if (i == 0 && span == 0) {
            for (int k = 0; k <= x; ++k) {
                const int sk = master->staff(k)->barLineSpan();
                if (k + sk > x) {
                    from = k;
                    span = sk;
                    break;
                }
            }
        }
        const int to = from + span;
        for (int j = from; j < to; ++j) {
            // Staves left out of the part shorten the span. For a part made of master staves 2 and
            // 3 under a bar line from staff 0 spanning 4, staves 0 and 1 are taken off and a span
            // of 2 remains.
            if (!sourceStaves.contains(j)) {
                --span;
            }
        }
        if (i + span > n) {
            span = n - 1 - i;
        }
        dst->setBarLineSpan(span);
        for (int c = 0; c < src->bracketLevels(); ++c) {
            dst->setBracketType(c, src->bracketType(c));
            dst->setBracketSpan(c, src->bracketSpan(c));
        }
    }
}

void ClonePass::copySpanners()
{
    std::vector<Spanner*> spanners;
    for (const auto& i : master->spannerMap().map()) {
        spanners.push_back(i.second);
    }
    for (Spanner* sp : spanners) {
        if (Excerpt::isSystemLine(sp)) {
            addLinkedSpannerCopy(sp, part, 0, 0);
        } else if (sp->type() == ElementType::HAIRPIN) {
            // Gathers the destinations of all voices of the staff and keeps those on a first
            // voice, so that the hairpin comes once per target staff. With 8 to 11 going to 0 to
            // 3, only 0 is left; with just 9 going to 0, the hairpin still arrives.
            QList<int> collected;
            for (int t = sp->track(); t < sp->track() + VOICES; ++t) {
                collected += trackList.values(t);
            }
            for (int d : collected) {
                if (d >= 0 && d % VOICES == 0) {
                    addLinkedSpannerCopy(sp, part, d, d);
                }
            }
        } else {
            const int t1 = sp->track();
            const int t2 = sp->effectiveTrack2();
            // Both ends need a destination; a slur that leaves the extracted voices isn't copied.
            if (trackList.value(t1, -1) == -1 || trackList.value(t2, -1) == -1) {
                continue;
            }
            const QList<int> a = trackList.values(t1);
            const QList<int> b = trackList.values(t2);
            // Starts and ends are paired by their position in the two lists. Two destinations for
            // each end give two copies, whereas two against one can't be paired and give none.
            if (a.size() != b.size() || a.isEmpty()) {
                continue;
            }
            for (int j = 0; j < a.size(); ++j) {
                addLinkedSpannerCopy(sp, part, a[j], b[j]);
            }
        }
    }
}

}  // namespace

void Excerpt::processLinkedClone(Element* ne, Score* score, int track)
{
    // A position set by hand in the master isn't carried over: the offset is flagged as styled
    // again and then reset.
    if (ne->propertyFlags(Pid::OFFSET) == PropertyFlags::UNSTYLED) {
        ne->setPropertyFlags(Pid::OFFSET, PropertyFlags::STYLED);
        ne->resetProperty(Pid::OFFSET);
    }
    // System annotations may come with no destination, given as -1, and land on the first track.
    ne->setTrack(track == -1 ? 0 : track);
    ne->setScore(score);
}

void Excerpt::cloneStaves(Score* master, Score* part, const QList<int>& sourceStaves,
                          const QMultiMap<int, int>& trackList)
{
    // One pass serves the whole score, so that a tie started in one measure can be closed in a
    // later one.
    ClonePass pass { master, part, sourceStaves, trackList, {} };
    for (MeasureBase* mb = master->first(); mb; mb = mb->next()) {
        MeasureBase* nmb = nullptr;
        switch (mb->type()) {
        case ElementType::HBOX:
            nmb = new HBox(part);
            break;
        case ElementType::VBOX:
            nmb = new VBox(part);
            break;
        case ElementType::TBOX: {
            TBox* tb = new TBox(part);
            Text* text = static_cast<Text*>(static_cast<TBox*>(mb)->text()->linkedClone());
            text->setScore(part);
            tb->add(text);
            nmb = tb;
            break;
        }
        case ElementType::MEASURE: {
            Measure* m = static_cast<Measure*>(mb);
            Measure* nm = new Measure(part);
            nm->setTick(m->tick());
            // Set before copyMeasure runs, which takes the length of its filling rests from the
            // new measure.
            nm->setTicks(m->ticks());
            nm->setTimesig(m->timesig());
            nm->setRepeatCount(m->repeatCount());
            nm->setRepeatStart(m->repeatStart());
            nm->setRepeatEnd(m->repeatEnd());
            nm->setRepeatJump(m->repeatJump());
            nm->setIrregular(m->irregular());
            nm->setNo(m->no());
            nm->setNoOffset(m->noOffset());
            nm->setBreakMultiMeasureRest(m->breakMultiMeasureRest());
            // Index i counts the staves of the part, while the setting is read from the master
            // staff behind it.
            for (int i = 0; i < sourceStaves.size(); ++i) {
                nm->setStaffStemless(i, m->stemless(sourceStaves[i]));
            }
            pass.copyMeasure(m, nm);
            nmb = nm;
            break;
        }
        default:
            // Continues the loop over the measures, not the switch, so nmb isn't null below.
            continue;
        }
        nmb->setTick(mb->tick());
        nmb->linkTo(mb);
        pass.copyElements(mb, nmb);
        part->measures()->add(nmb);
    }
    pass.copyStaffSettings();
    // Comes last, because the ends of slurs are found through the links of chords copied above.
    pass.copySpanners();
}

// Fills a new staff linked to one of the same score with linked copies of
// its music; clefs of another staff group or already in place stay behind.
void Excerpt::cloneStaff(Staff* srcStaff, Staff* dstStaff)
{
    Score* score = srcStaff->score();
    score->undo(new Link(dstStaff, srcStaff));
    const int s = srcStaff->idx();
    const int d = dstStaff->idx();
    const StaffGroup dstGroup = dstStaff->staffType(Fraction(0, 1))->group();
    std::map<Tie*, Tie*> tieMap;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        for (int v = 0; v < VOICES; ++v) {
            const int srcTrack = s * VOICES + v;
            const int dstTrack = d * VOICES + v;
            TupletMap tm;
            Tremolo* pending = nullptr;
            for (Segment* seg = m->first(); seg; seg = seg->next()) {
                Element* o = seg->element(srcTrack);
                // Time signatures are left out, as are elements that layout generates.
                if (!o || o->generated() || o->type() == ElementType::TIME_SIG) {
                    continue;
                }
                Element* n;
                if (o->type() == ElementType::CLEF) {
                    const Clef* c = static_cast<Clef*>(o);
                    // A clef is copied only if it suits the target: one for notes is of no use on
                    // a tablature staff, and one already in force there would be repeated.
                    if (ClefInfo::staffGroup(c->concertClef()) != dstGroup
                        || dstStaff->clefType(seg->tick()) == ClefTypeList(c->concertClef(), c->transposingClef())) {
                        continue;
                    }
                    // A plain clone, so that the clefs of the two staves aren't tied to each
                    // other.
                    n = o->clone();
                } else {
                    n = o->linkedClone();
                }
                n->setTrack(dstTrack);
                // Source and target are staves of one score, so the copy sits in the very segment
                // of its source.
                n->setParent(seg);
                n->setScore(score);
                if (!o->isChordRest()) {
                    score->undoAddElement(n);
                    continue;
                }
                ChordRest* ocr = static_cast<ChordRest*>(o);
                ChordRest* ncr = static_cast<ChordRest*>(n);
                ncr->setTuplet(nullptr);
                if (Tuplet* ot = ocr->tuplet()) {
                    attachLinkedTuplet(ocr, ncr, ot, tm, m, dstTrack);
                }
                if (o->type() == ElementType::CHORD) {
                    linkCopiedTies(static_cast<Chord*>(o), static_cast<Chord*>(n), tieMap);
                }
                score->undoAddElement(n);
                for (Lyrics* l : ncr->lyrics()) {
                    // The words stay on the source staff. The clone's lyrics leave their links
                    // before they are deleted, so that no list of links keeps a pointer to them.
                    l->unlink();
                    delete l;
                }
                ncr->lyrics().clear();
                // The copies go into this same segment, so the loop walks a copy of the list,
                // which can't grow under it.
                for (Element* e : std::vector<Element*>(seg->annotations())) {
                    if (e->track() != srcTrack || e->generated() || e->systemFlag() || staysOnOwnStaff(e->type())) {
                        continue;
                    }
                    Element* ne = e->type() == ElementType::FERMATA ? e->linkedClone() : e->clone();
                    ne->setTrack(dstTrack);
                    ne->setParent(seg);
                    ne->setScore(score);
                    // to this staff only: the linked staves hold the original already
                    score->undo(new AddElement(ne));
                }
                if (o->type() != ElementType::CHORD) {
                    continue;
                }
                Chord* oc = static_cast<Chord*>(o);
                Chord* nc = static_cast<Chord*>(n);
                for (size_t i = 0; i < oc->notes().size() && i < nc->notes().size(); ++i) {
                    Note* nn = nc->notes()[i];
                    for (Spanner* sp : oc->notes()[i]->spannerBack()) {
                        // The start is searched from the copied end note; when it has no copy, the
                        // spanner is left out.
                        if (Note* start = Spanner::startElementFromSpanner(sp, nn)) {
                            Spanner* ns = static_cast<Spanner*>(sp->linkedClone());
                            ns->setNoteSpan(start, nn);
                            score->addElement(ns);
                        }
                    }
                }
                linkCopiedTremolo(oc, nc, pending);
            }
        }
    }
    // The new spanners enter the same map, so those to copy are collected before the first one is
    // added.
    std::vector<Spanner*> spanners;
    for (const auto& i : score->spannerMap().map()) {
        spanners.push_back(i.second);
    }
    for (Spanner* sp : spanners) {
        if (isSystemLine(sp) || sp->track() / VOICES != s) {
            continue;
        }
        // The voice is kept and only the staff changes: with VOICES at 4, track 5 copied to staff
        // 3 becomes 3 * 4 + 1 = 13.
        addLinkedSpannerCopy(sp, score, d * VOICES + sp->track() % VOICES,
                             d * VOICES + sp->effectiveTrack2() % VOICES);
    }
}

namespace {

// The track of dstStaff that each source track of srcStaff goes to, by the
// track maps of the scores' excerpts.
std::map<int, int> linkedRangeTracks(const Staff* srcStaff, const Staff* dstStaff)
{
    const Excerpt* oex = srcStaff->score()->excerpt();
    const Excerpt* ex = dstStaff->score()->excerpt();
    const int s = srcStaff->idx();
    const int d = dstStaff->idx();
    // A master track can go to several staves of a part; this picks the one on the staff asked
    // for, or -1.
    const auto onDestination = [d](const QList<int>& l) {
        for (int v : l) {
            if (v / VOICES == d) {
                return v;
            }
        }
        return -1;
    };
    std::map<int, int> map;
    for (int t = s * VOICES; t < (s + 1) * VOICES; ++t) {
        int dst = -1;
        // The maps lead from master to part, so a source in a part is first traced back with
        // key(). If its excerpt has 8 going to 0 and the other has 8 going to 4, track 0 leads
        // back to 8 and on to 4 on staff 1. Between staves of scores without excerpts the voice
        // simply stays the same.
        if (!oex && !ex) {
            dst = d * VOICES + t % VOICES;
        } else if (!ex) {
            dst = oex->tracks().key(t, -1);
        } else if (!oex) {
            dst = onDestination(ex->tracks().values(t));
        } else {
            const int m = oex->tracks().key(t, -1);
            dst = m == -1 ? -1 : onDestination(ex->tracks().values(m));
        }
        // A track without a counterpart is missing from the result, so cloneStaff2 never visits
        // it.
        if (dst != -1) {
            map[t] = dst;
        }
    }
    return map;
}

}  // namespace

// Copies the measures from stick up to, but not including, the one at etick; both ticks are meant
// to lie on measure boundaries. The scores of the two staves may differ, so measures and segments
// of the target are found by tick.
void Excerpt::cloneStaff2(Staff* srcStaff, Staff* dstStaff, const Fraction& stick, const Fraction& etick)
{
    Score* source = srcStaff->score();
    Score* score = dstStaff->score();
    Measure* first = source->tick2measure(stick);
    Measure* stop = source->tick2measure(etick);
    // A measure that begins before etick can't be the one to stop at. Where etick is the end of
    // the score, this keeps the last measure in the copy.
    if (stop && stop->tick() < etick) {
        stop = nullptr;
    }
    const std::map<int, int> tracks = linkedRangeTracks(srcStaff, dstStaff);
    std::map<Tie*, Tie*> tieMap;
    for (Measure* m = first; m && m != stop; m = m->nextMeasure()) {
        Measure* nm = score->tick2measure(m->tick());
        if (!nm) {
            break;
        }
        for (const auto& i : tracks) {
            const int t = i.first;
            const int dst = i.second;
            TupletMap tm;
            for (Segment* seg = m->first(); seg; seg = seg->next()) {
                Element* o = seg->element(t);
                if (!o || o->generated() || o->type() == ElementType::TIME_SIG) {
                    continue;
                }
                // The position is taken relative to the target's measure, whose segment is created
                // if it isn't there yet.
                Segment* ns = nm->getSegmentR(seg->segmentType(), seg->tick() - nm->tick());
                Element* n = o->linkedClone();
                n->setTrack(dst);
                n->setParent(ns);
                n->setScore(score);
                if (o->isChordRest()) {
                    ChordRest* ocr = static_cast<ChordRest*>(o);
                    ChordRest* ncr = static_cast<ChordRest*>(n);
                    ncr->setTuplet(nullptr);
                    if (Tuplet* ot = ocr->tuplet()) {
                        Tuplet* nt = tm.findNew(ot);
                        if (!nt) {
                            nt = linkedTupletCopy(ot, score, nm, dst);
                            tm.add(ot, nt);
                        }
                        ncr->setTuplet(nt);
                        nt->add(ncr);
                    }
                    if (o->type() == ElementType::CHORD) {
                        // linked once they stay, at the end
                        linkCopiedTies(static_cast<Chord*>(o), static_cast<Chord*>(n), tieMap, false);
                    }
                }
                score->undoAddElement(n);
                if (!o->isChordRest()) {
                    continue;
                }
                for (Element* e : std::vector<Element*>(seg->annotations())) {
                    if (e->track() != t || e->generated() || e->systemFlag() || staysOnOwnStaff(e->type())) {
                        continue;
                    }
                    Element* ne = e->clone();
                    ne->setTrack(dst);
                    ne->setParent(ns);
                    ne->setScore(score);
                    score->undoAddElement(ne);
                }
            }
        }
    }
    // ties out of the range end on the music that follows, as the range
    // written back does in the source; through undo, which gives that note
    // its tie back from before on undo and this one again on redo
    for (const auto& i : tieMap) {
        Tie* nt = i.second;
        Note* nn = nt->startNote();
        // Only a tie whose end note wasn't among the copies has an open end here; the others go
        // straight to being linked.
        if (!nt->endElement() && nn) {
            // Taken off the note first, so that the tie is put on by the undo command alone and
            // can be taken back with it.
            nn->setTieFor(nullptr);
            Note* end = searchTieNote(nn);
            if (!end) {
                // nothing in the history names a tie that goes
                delete nt;
                continue;
            }
            nt->setEndNote(end);
            score->undo(new AddElement(nt));
        }
        score->undo(new Link(nt, i.first));
    }
    const int s = srcStaff->idx();
    const int d = dstStaff->idx();
    std::vector<Spanner*> spanners;
    for (const auto& i : source->spannerMap().map()) {
        Spanner* sp = i.second;
        // A spanner must start within the range and end before etick; one that reaches etick is
        // left out. As the target may be the same score, they are collected before any is added.
        if (sp->tick() >= stick && sp->tick2() < etick) {
            spanners.push_back(sp);
        }
    }
    for (Spanner* sp : spanners) {
        if (isSystemLine(sp) || sp->track() / VOICES != s) {
            continue;
        }
        addLinkedSpannerCopy(sp, score, d * VOICES + sp->track() % VOICES,
                             d * VOICES + sp->effectiveTrack2() % VOICES);
    }
}

}  // namespace Cv
