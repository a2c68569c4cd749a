#include <algorithm>
#include <deque>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "core/canzo.h"
#include "marks/barline.h"
#include "marks/bend.h"
#include "marks/fretdiagram.h"
#include "marks/bracket.h"
#include "marks/tremolobar.h"
#include "notes/beam.h"
#include "notes/chord.h"
#include "text/fingering.h"
#include "notes/hook.h"
#include "layout/layoutcontext.h"
#include "layout/layoutpredicates.h"
#include "layout/layoutties.h"
#include "text/lyrics.h"
#include "spanners/lyricsline.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "skylineline.h"
#include "spanners/sline.h"
#include "spanners/slur.h"
#include "spanners/spanner.h"
#include "style/stafftype.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "notes/stem.h"
#include "model/system.h"
#include "layout/placedtext.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "text/harmony.h"
#include "text/textbase.h"

namespace Cv {

namespace {

// Lyrics lines by start, staff line and verse.
bool unmanagedSpannerLess(const Spanner* a, const Spanner* b)
{
    const auto key = [](const Spanner* s) {
        const Lyrics* l =
            s->type() == ElementType::LYRICS_LINE ? static_cast<const LyricsLine*>(s)->lyrics() : nullptr;
        return std::make_tuple(s->tick(), s->track(), l ? l->no() : -1, s->tick2());
    };
    return key(a) < key(b);
}

constexpr double systemLinesNoY = -1000000.0;

bool onShownStaff(const Score* score, const Element* e)
{
    const Staff* st = score->staff(e->staffIdx());
    return st && st->show();
}

// A tremolo bar stands over everything its staff prints under it (staff
// lines, notes, ties, slurs, fingerings, articulations, earlier bars): its
// curve and amounts are lifted clear of them, else a dive runs through the
// staff and its amounts stand on heads and frets. All the system's ties are
// laid out before.
void liftTremoloBarOverMarks(Element* bar, const Segment* s, System* system)
{
    SysStaff* staff = system->staff(bar->staffIdx());
    if (!staff) {
        return;
    }
    const double sp = bar->spatium();
    SkylineLine marks = staff->skyline().north();
    for (const SpannerSegment* ss : system->spannerSegments()) {
        if ((ss->type() == ElementType::TIE_SEGMENT || ss->type() == ElementType::SLUR_SEGMENT) && ss->visible()
            && ss->staffIdx() == bar->staffIdx()) {
            marks.add(ss->shape().translated(ss->pos()));
        }
    }
    SkylineLine k(false);
    k.add(bar->shape().translated(bar->pos() + s->pos() + s->measure()->pos()));
    const double d = k.minDistance(marks) + 0.2 * sp;
    if (d > 0.0) {
        bar->move(QPointF(0.0, -d));
    }
}

// The room along its staff of the note a tremolo bar stands over, in the
// bar's segment's coordinates: from the left of the note's heads to a gap
// before the next chord or rest, or before the end of the bar's measure.
// False for a bar over no note.
bool tremoloBarRoom(const Element* bar, const Segment* s, double& left, double& right)
{
    const Element* e = s->element(bar->track());
    if (!e || !e->isChordRest()) {
        return false;
    }
    const ChordRest* cr = static_cast<const ChordRest*>(e);
    left = cr->x() + cr->bbox().left();
    if (cr->type() == ElementType::CHORD) {
        const Chord* c = static_cast<const Chord*>(cr);
        left = std::numeric_limits<double>::infinity();
        for (const Note* n : c->notes()) {
            left = std::min(left, c->x() + n->x() + n->bbox().left());
        }
    }
    const Fraction end = cr->tick() + cr->actualTicks();
    right = s->measure()->width() - s->x();
    for (const Segment* n = s->next(SegmentType::ChordRest); n; n = n->next(SegmentType::ChordRest)) {
        if (n->tick() >= end) {
            right = n->x() - s->x();
            break;
        }
    }
    const double sp = bar->spatium();
    right = std::max(right - 0.5 * sp, left + sp);
    return true;
}

// The chord-layout fingerings of the chord's grace notes, then of its own notes.
template<class F>
void forEachChordFingering(const Chord* c, F f)
{
    auto scan = [&f](const Chord* ch) {
        for (const Note* n : ch->notes()) {
            for (Element* e : n->el()) {
                if (e->type() == ElementType::FINGERING
                    && static_cast<Fingering*>(e)->layoutType() == ElementType::CHORD) {
                    f(static_cast<Fingering*>(e));
                }
            }
        }
    };
    for (const Chord* g : c->graceNotes()) {
        scan(g);
    }
    scan(c);
}

// The texts of the chord's grace notes, then of its own notes, that are
// placed against the skyline.
template<class F>
void forEachNoteText(const Chord* c, F f)
{
    auto scan = [&f](const Chord* ch) {
        for (const Note* n : ch->notes()) {
            for (Element* e : n->el()) {
                if (e->type() == ElementType::TEXT && e->autoplace()) {
                    f(e);
                }
            }
        }
    };
    for (const Chord* g : c->graceNotes()) {
        scan(g);
    }
    scan(c);
}

// Every annotation of the segments of type t laid out.
void layoutAnnotations(const std::vector<Segment*>& sl, std::initializer_list<ElementType> types)
{
    for (Segment* s : sl) {
        for (Element* e : s->annotations()) {
            if (std::find(types.begin(), types.end(), e->type()) != types.end()) {
                e->layout();
            }
        }
    }
}

// The staves' skylines from the fixed material of the measures: measure
// numbers, staff lines, bar lines, chords, rests and their tremolos. One
// walk of the segments: each element goes into the skyline of the staff it
// shows on.
void fillStaffSkylines(const Score* score, const System* system, bool continuous, const Fraction& stick,
                       const Fraction& etick)
{
    const int n = score->nstaves();
    std::vector<Skyline*> skylines(size_t(n), nullptr);
    for (int staffIdx = 0; staffIdx < n; ++staffIdx) {
        if (SysStaff* ss = system->staff(staffIdx)) {
            skylines[size_t(staffIdx)] = &ss->skyline();
            ss->skyline().clear();
        }
    }
    for (MeasureBase* mb : system->measures()) {
        if (!mb->isMeasure() || (continuous && (mb->tick() < stick || mb->tick() > etick))) {
            continue;
        }
        Measure* m = static_cast<Measure*>(mb);
        for (int staffIdx = 0; staffIdx < n; ++staffIdx) {
            Skyline* skyline = skylines[size_t(staffIdx)];
            if (!skyline) {
                continue;
            }
            for (const Element* t : { m->noText(staffIdx), m->mmRangeText(staffIdx) }) {
                if (t && t->addToSkyline()) {
                    skyline->add(t->bbox().translated(m->pos() + t->pos()));
                }
            }
            if (const StaffLines* lines = m->staffLines(staffIdx)) {
                if (lines->addToSkyline()) {
                    skyline->add(lines->bbox().translated(m->pos()));
                }
            }
        }
        for (Segment* s = m->first(); s; s = s->next()) {
            if (!s->enabled() || s->segmentType() == SegmentType::TimeSig) {
                continue;
            }
            const QPointF p = s->pos() + m->pos();
            if (s->isType(SegmentType::BarLineType)) {
                for (int staffIdx = 0; staffIdx < n; ++staffIdx) {
                    const Element* e = s->element(staffIdx * VOICES);
                    Skyline* skyline = skylines[size_t(staffIdx)];
                    if (skyline && e && e->type() == ElementType::BAR_LINE && e->addToSkyline()) {
                        skyline->add(static_cast<const BarLine*>(e)->layoutRect().translated(e->pos() + p));
                    }
                }
                continue;
            }
            for (Element* e : s->elist()) {
                const int staffIdx = e ? e->vStaffIdx() : -1;
                if (staffIdx < 0 || staffIdx >= n || !skylines[size_t(staffIdx)]) {
                    continue;
                }
                Skyline& skyline = *skylines[size_t(staffIdx)];
                const Chord* c = e->type() == ElementType::CHORD ? static_cast<const Chord*>(e) : nullptr;
                if (c) {
                    forEachChordFingering(c, [](Fingering* f) {
                        f->setPos(QPointF());
                        f->setbbox(QRectF());
                    });
                    forEachNoteText(c, [](Element* t) {
                        t->setPos(QPointF());
                        t->setbbox(QRectF());
                    });
                }
                if (e->addToSkyline()) {
                    skyline.add(e->shape().translated(e->pos() + p));
                }
                const Tremolo* t = c ? c->tremolo() : nullptr;
                if (t && t->parent() == c && t->addToSkyline()) {
                    const Chord* c1 = t->chord1();
                    const Chord* c2 = t->chord2();
                    if (!t->twoNotes() || (c1 && c2 && !c1->staffMove() && !c2->staffMove())) {
                        skyline.add(t->shape().translated(t->pos() + c->pos() + p));
                    }
                }
            }
        }
    }
}

// A rest among other voices moved on its way, up in voices 1 and 3 and down
// in 2 and 4, a line space at a time until it keeps a quarter space from the
// heads, stems, flags and beams of the other voices of its staff and from
// the rests of the voices before it; it stays where it was when it is not
// clear within twelve spaces. The beams are laid out, the skylines not yet
// built.
void clearRestsOfOtherVoices(const Score* score, const std::vector<Segment*>& sl)
{
    // the top beams of the shown staves by staff, in system coordinates,
    // gathered when the first rest needs them
    std::vector<std::vector<std::pair<int, Shape>>> beams;
    auto gatherBeams = [&]() {
        beams.resize(size_t(score->nstaves()));
        for (Segment* s : sl) {
            for (Element* e : s->elist()) {
                if (!e || !e->isChordRest() || !onShownStaff(score, e) || !isTopBeam(static_cast<ChordRest*>(e))) {
                    continue;
                }
                const Beam* b = static_cast<ChordRest*>(e)->beam();
                if (!b->cross() && b->staffIdx() >= 0 && b->staffIdx() < score->nstaves()) {
                    beams[size_t(b->staffIdx())].emplace_back(b->track(), b->shape().translated(b->pos()));
                }
            }
        }
    };
    bool gathered = false;
    for (Segment* s : sl) {
        if (!s->isChordRestType()) {
            continue;
        }
        const QPointF origin = s->pos() + s->measure()->pos();
        const QPointF back = -origin;
        for (int staffIdx = 0; staffIdx < score->nstaves(); ++staffIdx) {
            const int first = staffIdx * VOICES;
            bool moved = false;
            for (int track = first; track < first + VOICES; ++track) {
                Element* e = s->element(track);
                if (!e || e->type() != ElementType::REST || !onShownStaff(score, e)) {
                    continue;
                }
                Rest* rest = static_cast<Rest*>(e);
                if (!rest->placedAmongVoices()) {
                    continue;
                }
                if (!gathered) {
                    gatherBeams();
                    gathered = true;
                }
                Shape obstacles;
                for (int t = first; t < first + VOICES; ++t) {
                    const Element* o = s->element(t);
                    if (t == track || !o || !o->visible() || o->vStaffIdx() != staffIdx) {
                        continue;
                    }
                    if (o->type() == ElementType::CHORD) {
                        const Chord* c = static_cast<const Chord*>(o);
                        for (const Note* n : c->notes()) {
                            obstacles.add(n->bbox().translated(n->pos() + c->pos()));
                        }
                        for (const Element* part : { static_cast<const Element*>(c->stem()),
                                                     static_cast<const Element*>(c->hook()) }) {
                            if (part && part->visible()) {
                                obstacles.add(part->shape().translated(part->pos() + c->pos()));
                            }
                        }
                    } else if (o->type() == ElementType::REST && t < track && !static_cast<const Rest*>(o)->isGap()) {
                        obstacles.add(o->bbox().translated(o->pos()));
                    }
                }
                // the other voices' beams, moved into the segment as each is tested
                std::vector<const Shape*> otherBeams;
                for (const auto& b : beams[size_t(staffIdx)]) {
                    if (b.first % VOICES != track % VOICES && !b.second.empty()) {
                        otherBeams.push_back(&b.second);
                    }
                }
                if (obstacles.empty() && otherBeams.empty()) {
                    continue;
                }
                auto blocked = [&](const QRectF& r) {
                    if (obstacles.intersects(r)) {
                        return true;
                    }
                    for (const Shape* b : otherBeams) {
                        for (const ShapeElement& be : *b) {
                            if (be.translated(back).intersects(r)) {
                                return true;
                            }
                        }
                    }
                    return false;
                };
                const Staff* st = rest->staff();
                const double space = (st ? st->lineDistance(rest->tick()) : 1.0) * rest->spatium();
                const double gap = 0.25 * space;
                const double step = track % 2 == 0 ? -space : space;
                const double y0 = rest->ipos().y();
                for (int i = 0;; ++i) {
                    const QRectF r = rest->bbox().translated(rest->pos()).adjusted(-gap, -gap, gap, gap);
                    if (!blocked(r)) {
                        moved = moved || i > 0;
                        break;
                    }
                    if (i == 12) {
                        rest->setPos(rest->ipos().x(), y0);
                        break;
                    }
                    rest->setPos(rest->ipos().x(), rest->ipos().y() + step);
                }
            }
            if (moved) {
                s->createShape(staffIdx);
            }
        }
    }
}

// The top beams' outlines into the skylines, and the chord-layout
// fingerings laid out (those below first, the lowest nearest the chord).
void layoutFingeringsAndBeamOutlines(const Score* score, const System* system, const std::vector<Segment*>& sl)
{
    for (Segment* s : sl) {
        std::set<int> changedStaves;
        for (Element* e : s->elist()) {
            if (!e || !e->isChordRest() || !onShownStaff(score, e)) {
                continue;
            }
            const ChordRest* cr = static_cast<const ChordRest*>(e);
            if (isTopBeam(cr)) {
                const Beam* b = cr->beam();
                if (SysStaff* ss = system->staff(b->staffIdx())) {
                    b->addSkyline(ss->skyline());
                }
            }
            if (e->type() != ElementType::CHORD) {
                continue;
            }
            const Chord* chord = static_cast<const Chord*>(e);
            std::deque<Fingering*> fingerings;
            forEachChordFingering(chord, [&fingerings](Fingering* f) {
                if (f->placeAbove()) {
                    fingerings.push_back(f);
                } else {
                    fingerings.push_front(f);
                }
            });
            for (Fingering* f : fingerings) {
                f->layout();
                const Element* note = f->parent();
                const Element* c = note->parent();
                if (f->addToSkyline()) {
                    if (SysStaff* ss = system->staff(chord->vStaffIdx())) {
                        const QPointF p = f->pos() + note->pos() + c->pos() + s->pos() + s->measure()->pos();
                        ss->skyline().add(f->bbox().translated(p));
                    }
                }
                changedStaves.insert(f->staffIdx());
            }
        }
        for (int staffIdx : changedStaves) {
            s->createShape(staffIdx);
        }
    }
}

// The rhythm a tablature draws above its staff, in system coordinates: the
// boxes of its up-stems, their flags and beams, and the x of each stem.
struct TabRhythm {
    std::vector<QRectF> boxes;
    std::vector<double> stems;
};

// A chord and its grace chords, the graces first, with their positions in
// system coordinates.
std::vector<std::pair<Chord*, QPointF>> chordsAt(Chord* c, const Segment* s)
{
    const QPointF p = c->pos() + s->pos() + s->measure()->pos();
    std::vector<std::pair<Chord*, QPointF>> chords;
    for (Chord* g : c->graceNotes()) {
        chords.emplace_back(g, p + g->pos());
    }
    chords.emplace_back(c, p);
    return chords;
}

// Whether the chord's stem stands above a tablature staff, beside it.
bool stemAboveTablature(const Chord* c)
{
    const Staff* st = c->staff();
    const StaffType* tab = st ? st->staffTypeForElement(c) : nullptr;
    return tab && tab->isTabStaff() && !tab->stemThrough() && !tab->stemless() && c->up() && c->stem()
           && c->stem()->visible();
}

// The bends of a tablature's notes laid out again over the rhythm the
// tablature draws above its staff: their tips, amounts and the curve between
// them over the stems, flags and beams under them, their rise from the note
// left of the stems past it; they enter the staff's skyline there. The
// beams are laid out.
void keepBendsOverTabRhythm(const Score* score, System* system, const std::vector<Segment*>& sl)
{
    std::vector<TabRhythm> rhythm(size_t(score->nstaves()));
    bool any = false;
    for (Segment* s : sl) {
        for (Element* e : s->elist()) {
            if (!e || e->type() != ElementType::CHORD || !onShownStaff(score, e)) {
                continue;
            }
            for (const auto& [c, p] : chordsAt(static_cast<Chord*>(e), s)) {
                const size_t idx = size_t(c->vStaffIdx());
                if (idx >= rhythm.size() || !stemAboveTablature(c)) {
                    continue;
                }
                TabRhythm& r = rhythm[idx];
                const QRectF stem = c->stem()->bbox().translated(c->stem()->pos() + p);
                r.boxes.push_back(stem);
                r.stems.push_back(stem.center().x());
                const Hook* h = c->hook();
                if (h && h->visible()) {
                    r.boxes.push_back(h->bbox().translated(h->pos() + p));
                }
                const Beam* b = c->beam();
                if (b && b->visible() && !b->elements().empty() && b->elements().front() == c) {
                    r.boxes.push_back(b->bbox().translated(b->pos()));
                }
                any = true;
            }
        }
    }
    if (!any) {
        return;
    }
    for (Segment* s : sl) {
        for (Element* e : s->elist()) {
            if (!e || e->type() != ElementType::CHORD || !onShownStaff(score, e)) {
                continue;
            }
            const size_t idx = size_t(e->vStaffIdx());
            if (idx >= rhythm.size() || rhythm[idx].boxes.empty()) {
                continue;
            }
            const TabRhythm& r = rhythm[idx];
            SysStaff* ss = system->staff(int(idx));
            for (const auto& [c, p] : chordsAt(static_cast<Chord*>(e), s)) {
                for (Note* note : c->notes()) {
                    for (Element* x : note->el()) {
                        if (x->type() != ElementType::BEND || !x->visible() || !static_cast<Bend*>(x)->rises()) {
                            continue;
                        }
                        Bend* b = static_cast<Bend*>(x);
                        const QPointF at = note->pos() + p;
                        // again while its reach grows over higher rhythm
                        double laidOver = std::numeric_limits<double>::infinity();
                        for (int pass = 0; pass < 3; ++pass) {
                            // from its note's stem on
                            QRectF reach = b->bbox().translated(b->pos() + at);
                            reach.setLeft(std::min(reach.left(), at.x()));
                            double top = std::numeric_limits<double>::infinity();
                            for (const QRectF& k : r.boxes) {
                                if (k.right() > reach.left() && k.left() < reach.right()) {
                                    top = std::min(top, k.top());
                                }
                            }
                            if (top >= laidOver) {
                                break;
                            }
                            // the rhythm by it, where its steps may move
                            const double sp = b->spatium();
                            const double from = reach.left() - 2.0 * sp;
                            const double to = reach.right() + 4.0 * sp;
                            std::vector<double> stems;
                            for (double sx : r.stems) {
                                if (sx >= from && sx <= to) {
                                    stems.push_back(sx - at.x());
                                }
                            }
                            std::vector<QRectF> boxes;
                            for (const QRectF& k : r.boxes) {
                                if (k.right() >= from && k.left() <= to) {
                                    boxes.push_back(k.translated(-at));
                                }
                            }
                            b->layoutOverRhythm(top - at.y(), stems, boxes);
                            laidOver = top;
                        }
                        // with a word space at its sides: a mark of the staff above
                        // beside an amount ("full" by an "mf") keeps clear of it too
                        if (ss && b->addToSkyline() && laidOver < std::numeric_limits<double>::infinity()) {
                            const double space = 0.5 * b->spatium();
                            for (const QRectF& k : b->shape().translated(b->pos() + at)) {
                                ss->skyline().add(k.adjusted(-space, 0.0, space, 0.0));
                            }
                        }
                    }
                }
            }
        }
    }
}

// The slides from and to the notes of the system enter its staves'
// skylines, so that the texts placed after keep clear of them; they are laid
// out only with their page. One that runs on into another system is
// straightened across them there: on this system it ends anywhere between
// its notes' heights, and the skyline holds that reach.
void addSlidesToSkylines(const Score* score, System* system, const std::vector<Segment*>& sl)
{
    const double left = system->firstNoteRestSegmentX(true);
    const double right = system->bbox().right();
    // a note's middle at its left or right side, in its staff's coordinates
    auto at = [system](const Note* n, bool rightSide) {
        const Chord* c = n->chord();
        const Chord* main = c->isGrace() && c->parent() && c->parent()->type() == ElementType::CHORD
                            ? static_cast<const Chord*>(c->parent()) : c;
        const Segment* s = main->segment();
        QPointF p = n->pos() + c->pos() + (main != c ? main->pos() : QPointF());
        if (s && s->measure()) {
            p += s->pos() + s->measure()->pos();
        }
        const bool here = s && s->measure() && s->measure()->system() == system;
        return std::make_pair(QPointF(p.x() + (rightSide ? n->bbox().right() : n->bbox().left()), p.y()), here);
    };
    for (Segment* s : sl) {
        for (Element* e : s->elist()) {
            if (!e || e->type() != ElementType::CHORD || !onShownStaff(score, e)) {
                continue;
            }
            for (const auto& placed : chordsAt(static_cast<Chord*>(e), s)) {
                const Chord* c = placed.first;
                SysStaff* ss = system->staff(c->vStaffIdx());
                if (!ss) {
                    continue;
                }
                for (const Note* n : c->notes()) {
                    for (const Spanner* sp : n->spannerFor()) {
                        if (sp->type() != ElementType::GLISSANDO || !sp->visible() || !sp->endElement()
                            || sp->endElement()->type() != ElementType::NOTE) {
                            continue;
                        }
                        const auto [from, fromHere] = at(n, true);
                        const auto [to, toHere] = at(static_cast<const Note*>(sp->endElement()), false);
                        const double half = 0.5 * static_cast<const SLine*>(sp)->lineWidth();
                        std::vector<QLineF> lines;
                        if (toHere) {
                            lines.push_back(QLineF(from, to));
                        } else {
                            lines.push_back(QLineF(from, QPointF(right, from.y())));
                            lines.push_back(QLineF(from, QPointF(right, to.y())));
                        }
                        for (const QLineF& l : lines) {
                            ss->skyline().add(Shape::lineStrips(l, half, c->spatium()));
                        }
                    }
                    for (const Spanner* sp : n->spannerBack()) {
                        if (sp->type() != ElementType::GLISSANDO || !sp->visible() || !sp->startElement()
                            || sp->startElement()->type() != ElementType::NOTE) {
                            continue;
                        }
                        const auto [from, fromHere] = at(static_cast<const Note*>(sp->startElement()), true);
                        if (fromHere) {
                            continue;   // entered with its start
                        }
                        const auto [to, toHere] = at(n, false);
                        const double half = 0.5 * static_cast<const SLine*>(sp)->lineWidth();
                        for (const QLineF& l : { QLineF(QPointF(left, to.y()), to), QLineF(QPointF(left, from.y()), to) }) {
                            ss->skyline().add(Shape::lineStrips(l, half, c->spatium()));
                        }
                    }
                }
            }
        }
    }
}

// Where an autoplaced dynamic prints, in system coordinates.
QRectF dynamicRect(const Element* d)
{
    const Element* s = d->parent();
    return d->bbox().translated(d->pos() + s->pos() + s->parent()->pos());
}

// A dynamic placed against its staff's skyline moved on, away from the
// staff, until it clears each dynamic of that staff placed before it: of two
// that would print over one another the later gives way, and one that
// clears the earlier ones keeps the line they share.
void clearEarlierDynamics(Element* d, const std::vector<Element*>& placed)
{
    if (!d->addToSkyline()) {
        return;
    }
    const bool above = d->placeAbove();
    const double md = d->minDistance().val() * d->spatium();
    for (bool moved = true; moved;) {
        moved = false;
        const QRectF r = dynamicRect(d);
        for (const Element* o : placed) {
            if (o->staffIdx() != d->staffIdx() || o->placeAbove() != above || !o->addToSkyline()) {
                continue;
            }
            const QRectF q = dynamicRect(o);
            if (r.right() <= q.left() || q.right() <= r.left()) {
                continue;
            }
            const double dy = above ? q.top() - md - r.bottom() : q.bottom() + md - r.top();
            const bool clear = above ? r.top() >= q.bottom() + md || dy >= 0.0 : r.bottom() + md <= q.top() || dy <= 0.0;
            if (!clear) {
                d->move(QPointF(0.0, dy));
                moved = true;
                break;
            }
        }
    }
}

// The chord diagrams of a system, each with its chord symbol, in their rows:
// one that would stand closer than the chord symbols' distance beside an
// earlier one of its staff goes one line further out, over it, and enters
// the skyline there.
void separateFretDiagramRows(const Score* score, System* system, const std::vector<Segment*>& sl)
{
    const double gap = score->styleP(Sid::minHarmonyDistance);
    std::vector<PlacedText> placed;
    for (Segment* s : sl) {
        for (Element* e : s->annotations()) {
            SysStaff* ss = system->staff(e->staffIdx());
            if (e->type() != ElementType::FRET_DIAGRAM || !ss || !e->autoplace() || !e->visible()) {
                continue;
            }
            Harmony* h = static_cast<FretDiagram*>(e)->harmony();
            const auto unit = [&]() {
                QRectF box = e->bbox();
                if (h && h->visible()) {
                    box |= h->bbox().translated(h->pos() + QPointF(h->xShapeOffset(), 0.0));
                }
                return box.translated(e->pos() + s->pos() + s->measure()->pos());
            };
            QRectF r = unit();
            const double y = e->y();
            clearEarlierTexts(e, r, ss, placed, gap, gap);
            if (e->y() != y) {
                // over the diagram it gave way to, its chord symbol keeps to it
                if (h) {
                    h->layout();
                    const double over = h->y() + h->bbox().bottom() - (e->bbox().top() - h->minDistance().val() * h->spatium());
                    if (over > 0.0) {
                        h->move(QPointF(0.0, -over));
                    }
                    r = unit();
                }
                if (e->addToSkyline()) {
                    ss->skyline().add(e->shape().translated(e->pos() + s->pos() + s->measure()->pos()));
                }
            }
            placed.push_back({ ss, e->placeAbove(), r });
        }
    }
}

// A note text (at r) moved on, away from its staff, until its line (the
// height of its font, not the tight box of its glyphs) keeps md from each
// beam of its staff over or under it: capitals tucked md under a slanted
// beam, the line's top in the beam, read as hanging on it.
void clearBeams(Element* t, QRectF& r, const std::vector<std::pair<const SysStaff*, const Beam*>>& beams,
                const SysStaff* ss, double md)
{
    const TextBase* text = static_cast<const TextBase*>(t);
    if (text->rows() == 0) {
        return;
    }
    const QFontMetricsF fm = Canzo::fontMetrics(text->font());
    const QRectF& bb = t->bbox();
    const double up = std::max(0.0, bb.top() - (text->textBlock(0).y() - fm.ascent()));
    const double down = std::max(0.0, text->textBlock(text->rows() - 1).y() + fm.descent() - bb.bottom());
    const bool above = t->placeAbove();
    for (const auto& b : beams) {
        const QRectF box = b.second->bbox().translated(b.second->pos());
        if (b.first != ss || box.right() <= r.left() || box.left() >= r.right()) {
            continue;
        }
        for (const QRectF& strip : b.second->shape().translated(b.second->pos())) {
            const QRectF line = r.adjusted(0.0, -up, 0.0, down);
            if (strip.right() <= line.left() || strip.left() >= line.right()
                || (above ? line.center().y() > strip.center().y() : line.center().y() < strip.center().y())) {
                continue;
            }
            const double dy = above ? strip.top() - md - line.bottom() : strip.bottom() + md - line.top();
            if (above ? dy < 0.0 : dy > 0.0) {
                t->move(QPointF(0.0, dy));
                r.translate(0.0, dy);
            }
        }
    }
}

// The texts of the notes laid out at their notes, moved left where they
// would reach past the system's last bar line and clear of what the staff's
// skyline holds (stems, beams, articulations, the rhythm of a tablature),
// their lines clear of the beams, each then an obstacle for the next; one
// closer than a word space beside an earlier one gives way.
void layoutNoteTexts(const Score* score, System* system, const std::vector<Segment*>& sl)
{
    const double md = score->styleP(Sid::staffTextMinDistance);
    std::vector<PlacedText> placed;
    std::vector<std::pair<const SysStaff*, const Beam*>> beams;
    for (const Segment* s : sl) {
        for (const Element* e : s->elist()) {
            if (e && e->isChordRest() && onShownStaff(score, e) && isTopBeam(static_cast<const ChordRest*>(e))) {
                const Beam* b = static_cast<const ChordRest*>(e)->beam();
                beams.emplace_back(system->staff(b->staffIdx()), b);
            }
        }
    }
    for (Segment* s : sl) {
        std::set<int> changedStaves;
        for (Element* e : s->elist()) {
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            const Chord* chord = static_cast<const Chord*>(e);
            // on a staff not shown only laid out again
            SysStaff* ss = onShownStaff(score, e) ? system->staff(chord->vStaffIdx()) : nullptr;
            forEachNoteText(chord, [&](Element* t) {
                t->layout();
                changedStaves.insert(t->staffIdx());
                if (!ss) {
                    return;
                }
                // the note, its chord (and the chord a grace chord belongs to), segment and measure
                QPointF p = t->pos();
                for (const Element* a = t->parent(); a && a != s->measure(); a = a->parent()) {
                    p += a->pos();
                }
                p += s->measure()->pos();
                QRectF r = t->bbox().translated(p);
                // it ends at the system's last bar line at the latest
                if (const Measure* last = system->lastMeasure()) {
                    const double over = r.right() - (last->x() + last->width());
                    if (over > 0.0) {
                        t->move(QPointF(-over, 0.0));
                        r.translate(-over, 0.0);
                    }
                }
                if (t->placeAbove()) {
                    SkylineLine k(false);
                    k.add(r.x(), r.bottom(), r.width());
                    const double d = k.minDistance(ss->skyline().north());
                    if (d > -md) {
                        t->move(QPointF(0.0, -(d + md)));
                        r.translate(0.0, -(d + md));
                    }
                } else {
                    SkylineLine k(true);
                    k.add(r.x(), r.top(), r.width());
                    const double d = ss->skyline().south().minDistance(k);
                    if (d > -md) {
                        t->move(QPointF(0.0, d + md));
                        r.translate(0.0, d + md);
                    }
                }
                if (t->addToSkyline()) {
                    clearBeams(t, r, beams, ss, md);
                    // closer than a word space (the space of its font) two labels read as one ("P.H.P.H.")
                    const double gap = Canzo::fontMetrics(static_cast<const TextBase*>(t)->font())
                                           .horizontalAdvance(QLatin1Char(' '));
                    clearEarlierTexts(t, r, ss, placed, gap, md);
                    placed.push_back({ ss, t->placeAbove(), r });
                    ss->skyline().add(r);
                }
            });
        }
        for (int staffIdx : changedStaves) {
            s->createShape(staffIdx);
        }
    }
}

// A measure number over the first staff of a bracket, or under its last,
// that stands over or under the bracket's end keeps a space from it: a
// number on a bracket's tip reads as a part of it. Across, the brackets
// stand where the system put them; up and down, their ends are known from
// their staves' boxes before the staves are spread.
void keepMeasureNumbersOffBrackets(const Score* score, const System* system)
{
    const double sp = score->spatium();
    for (const Bracket* b : system->brackets()) {
        const Measure* m = b->measure();
        if (!m || m->system() != system) {
            continue;
        }
        // the shown staves it spans
        int first = b->firstStaff();
        int last = b->lastStaff();
        while (first <= last && (!system->staff(first) || !system->staff(first)->show())) {
            ++first;
        }
        while (last >= first && (!system->staff(last) || !system->staff(last)->show())) {
            --last;
        }
        if (first > last) {
            continue;
        }
        for (const bool top : { true, false }) {
            const int staffIdx = top ? first : last;
            Element* number = m->noText(staffIdx);
            const Staff* st = score->staff(staffIdx);
            const QRectF end = b->endBox(top);
            if (!number || !number->autoplace() || number->placeAbove() != top || !st || end.isNull()) {
                continue;
            }
            // the box of a staff of one line reaches two spaces beyond it
            const bool oneLine = st->lines(m->tick()) == 1;
            const double edge = top ? (oneLine ? -2.0 * sp : 0.0) : (oneLine ? 2.0 * sp : st->height());
            const QRectF tip = end.translated(b->x(), edge);
            const QRectF r = number->bbox().translated(m->pos() + number->pos());
            if (r.right() <= tip.left() || r.left() >= tip.right()) {
                continue;
            }
            const double d = top ? r.bottom() + sp - tip.top() : tip.bottom() + sp - r.top();
            if (d > 0.0) {
                number->move(QPointF(0.0, top ? -d : d));
            }
        }
    }
}

// Nested tuplets from the innermost outward.
void layoutTupletsOf(const Score* score, const std::vector<Segment*>& sl)
{
    for (Segment* s : sl) {
        for (Element* e : s->elist()) {
            if (!e || !e->isChordRest() || !onShownStaff(score, e)) {
                continue;
            }
            ChordRest* cr = static_cast<ChordRest*>(e);
            if (!isTopTuplet(cr)) {
                continue;
            }
            DurationElement* de = cr;
            while (de->tuplet() && !de->tuplet()->elements().empty() && de->tuplet()->elements().front() == de) {
                de->tuplet()->layout();
                de = de->tuplet();
            }
        }
    }
}

// A placed segment as an obstacle for what is placed after it.
void addToSkyline(System* system, const SpannerSegment* ss)
{
    if (ss->addToSkyline()) {
        if (SysStaff* sst = system->staff(ss->staffIdx())) {
            sst->skyline().add(ss->shape().translated(ss->pos()));
        }
    }
}

// How the segments of one pass of lines meet each other: placed each
// against the skyline as it was before the pass, aligned (the styled ones
// of a staff share the lowest y among its visible ones), or stacked (each
// clear of those placed before it, as lines of other passes are).
enum class LinesMeet { Independent, Aligned, Stacked };

// The spanners' segments on the system; those placed enter the skylines.
// Stacked lines are placed from the earliest, in an order that does not
// depend on the order the score holds them in (a file read again keeps them
// where they were).
void layoutSystemLines(const Score* score, System* system, const std::vector<Spanner*>& spanners, LinesMeet meet)
{
    std::vector<Spanner*> order(spanners);
    if (meet == LinesMeet::Stacked) {
        std::stable_sort(order.begin(), order.end(), [](const Spanner* a, const Spanner* b) {
            return std::make_tuple(a->tick(), int(a->type()), a->track(), a->tick2())
                   < std::make_tuple(b->tick(), int(b->type()), b->track(), b->tick2());
        });
    }
    std::vector<SpannerSegment*> segments;
    for (Spanner* sp : order) {
        SpannerSegment* ss = sp->layoutSystem(system);
        if (ss && ss->autoplace()) {
            segments.push_back(ss);
            if (meet == LinesMeet::Stacked) {
                addToSkyline(system, ss);
            }
        }
    }
    if (meet == LinesMeet::Stacked) {
        return;
    }
    const bool align = meet == LinesMeet::Aligned;
    if (align && segments.size() > 1) {
        std::vector<double> staffY(size_t(score->nstaves()), systemLinesNoY);
        const double defaultY = segments.front()->ipos().y();
        for (const SpannerSegment* ss : segments) {
            const size_t idx = size_t(ss->staffIdx());
            if (ss->visible() && idx < staffY.size()) {
                staffY[idx] = std::max(staffY[idx], ss->ipos().y());
            }
        }
        for (SpannerSegment* ss : segments) {
            if (!ss->isStyled(Pid::OFFSET)) {
                continue;
            }
            const size_t idx = size_t(ss->staffIdx());
            const double y = idx < staffY.size() && staffY[idx] > systemLinesNoY ? staffY[idx] : defaultY;
            ss->setPos(ss->ipos().x(), y);
        }
    }
    for (const SpannerSegment* ss : segments) {
        addToSkyline(system, ss);
    }
}

// Chains of adjacent voltas on a staff share their highest y, never below 0.
void alignVoltas(const Score* score, const System* system)
{
    for (int staffIdx = 0; staffIdx < score->nstaves(); ++staffIdx) {
        std::vector<SpannerSegment*> voltas;
        for (SpannerSegment* ss : system->spannerSegments()) {
            if (ss->type() == ElementType::VOLTA_SEGMENT && ss->staffIdx() == staffIdx) {
                voltas.push_back(ss);
            }
        }
        SysStaff* sst = system->staff(staffIdx);
        while (!voltas.empty()) {
            double y = 0.0;
            size_t n = 0;
            const Spanner* prev = nullptr;
            for (const SpannerSegment* ss : voltas) {
                const Spanner* v = ss->spanner();
                if (prev && v != prev && prev->tick2() != v->tick()) {
                    break;
                }
                y = std::min(y, ss->ipos().y());
                prev = v;
                ++n;
            }
            for (size_t i = 0; i < n; ++i) {
                SpannerSegment* ss = voltas[i];
                if (ss->autoplace() && ss->isStyled(Pid::OFFSET)) {
                    ss->setPos(ss->ipos().x(), y);
                }
                if (sst && ss->addToSkyline()) {
                    sst->skyline().add(ss->shape().translated(ss->pos()));
                }
            }
            voltas.erase(voltas.begin(), voltas.begin() + long(n));
        }
    }
}

}  // namespace

void Score::layoutSystemElements(System* system, LayoutContext& lc)
{
    if (system->measures().empty()) {
        return;
    }
    const bool continuous = layoutMode() == LayoutMode::LINE;
    const Fraction stick = system->measures().front()->tick();
    const Fraction etick = system->measures().back()->endTick();

    // segments with chord-rests or annotations; measure numbers everywhere
    std::vector<Segment*> sl;
    for (MeasureBase* mb : system->measures()) {
        if (!mb->isMeasure()) {
            continue;
        }
        Measure* m = static_cast<Measure*>(mb);
        m->layoutMeasureNumber();
        m->layoutMMRestRange();
        if (continuous && (m->tick() < lc.startTick || m->tick() > lc.endTick)) {
            continue;
        }
        for (Segment* s = m->first(); s; s = s->next()) {
            if (s->isChordRestType() || !s->annotations().empty()) {
                sl.push_back(s);
            }
        }
    }
    keepMeasureNumbersOffBrackets(this, system);

    // top beams, before any skyline
    for (Segment* s : sl) {
        for (Element* e : s->elist()) {
            if (!e || !e->isChordRest()) {
                continue;
            }
            ChordRest* cr = static_cast<ChordRest*>(e);
            if (!onShownStaff(this, cr)) {
                if (Beam* b = cr->beam()) {
                    b->setParent(nullptr);
                }
            } else if (isTopBeam(cr)) {
                cr->beam()->layout();
            }
        }
    }

    clearRestsOfOtherVoices(this, sl);
    fillStaffSkylines(this, system, continuous, lc.startTick, lc.endTick);
    layoutFingeringsAndBeamOutlines(this, system, sl);
    keepBendsOverTabRhythm(this, system, sl);

    for (Segment* s : sl) {
        for (Element* e : s->elist()) {
            if (e && e->type() == ElementType::CHORD && onShownStaff(this, e)) {
                Chord* c = static_cast<Chord*>(e);
                c->layoutArticulations();
                c->layoutArticulations2();
            }
        }
    }
    layoutNoteTexts(this, system, sl);
    layoutTupletsOf(this, sl);
    layoutAnnotations(sl, { ElementType::STICKING });

    // slurs, cross-staff ones left for later
    const std::vector<itree::Interval<Spanner*>> spanners
        = spannerMap().findOverlapping(stick.ticks(), etick.ticks());
    std::vector<Spanner*> slurs;
    for (const auto& interval : spanners) {
        Spanner* sp = interval.value;
        sp->computeStartElement();
        sp->computeEndElement();
        lc.processedSpanners.insert(sp);
        if (sp->tick() < etick && sp->tick2() >= stick && sp->type() == ElementType::SLUR) {
            const ChordRest* scr = sp->startCR();
            const ChordRest* ecr = sp->endCR();
            const int idx = sp->staffIdx();
            if (!scr || !ecr || (scr->vStaffIdx() == idx && ecr->vStaffIdx() == idx)) {
                slurs.push_back(sp);
            }
        }
    }
    layoutSystemLines(this, system, slurs, LinesMeet::Independent);
    for (Spanner* sp : slurs) {
        Slur* slur = static_cast<Slur*>(sp);
        for (ChordRest* cr : { sp->startCR(), sp->endCR() }) {
            if (cr && cr->type() == ElementType::CHORD) {
                static_cast<Chord*>(cr)->layoutArticulations3(slur);
            }
        }
    }

    // ties, dynamics (placed against one skyline, clear of one another,
    // then added together), figured bass; tremolo bars, which the lines,
    // texts and tempo marks after them keep clear of
    std::vector<Element*> dynamics;
    for (Segment* s : sl) {
        for (Element* e : s->elist()) {
            if (e && e->type() == ElementType::CHORD) {
                Chord* c = static_cast<Chord*>(e);
                for (Chord* g : c->graceNotes()) {
                    layoutTies(g, system, stick);
                }
                layoutTies(c, system, stick);
            }
        }
    }
    addSlidesToSkylines(this, system, sl);
    for (Segment* s : sl) {
        for (Element* e : s->annotations()) {
            if (e->type() == ElementType::DYNAMIC) {
                e->layout();
                if (e->autoplace()) {
                    e->autoplaceSegmentElement(e->placeAbove(), false);
                    clearEarlierDynamics(e, dynamics);
                    dynamics.push_back(e);
                }
            } else if (e->type() == ElementType::FIGURED_BASS) {
                e->layout();
                e->autoplaceSegmentElement(e->placeAbove(), true);
            } else if (e->type() == ElementType::TREMOLO_BAR) {
                double left = 0.0;
                double right = 0.0;
                if (tremoloBarRoom(e, s, left, right)) {
                    static_cast<TremoloBar*>(e)->layoutAlong(left, right);
                } else {
                    e->layout();
                }
                if (e->autoplace()) {
                    liftTremoloBarOverMarks(e, s, system);
                }
                SysStaff* ss = system->staff(e->staffIdx());
                if (ss && e->addToSkyline()) {
                    ss->skyline().add(e->shape().translated(e->pos() + s->pos() + s->measure()->pos()));
                }
            }
        }
    }
    for (const Element* d : dynamics) {
        SysStaff* ss = system->staff(d->staffIdx());
        if (ss && d->addToSkyline()) {
            const Element* s = d->parent();
            ss->skyline().add(d->shape().translated(d->pos() + s->pos() + s->parent()->pos()));
        }
    }

    // lines
    std::vector<Spanner*> ottavas;
    std::vector<Spanner*> pedals;
    std::vector<Spanner*> voltas;
    std::vector<Spanner*> hairpins;
    std::vector<Spanner*> otherLines;
    for (const auto& interval : spanners) {
        Spanner* sp = interval.value;
        if (!(sp->tick() < etick && sp->tick2() > stick)) {
            continue;
        }
        switch (sp->type()) {
        case ElementType::OTTAVA:  ottavas.push_back(sp); break;
        case ElementType::PEDAL:   pedals.push_back(sp); break;
        case ElementType::VOLTA:   voltas.push_back(sp); break;
        case ElementType::HAIRPIN: hairpins.push_back(sp); break;
        case ElementType::SLUR:    break;
        default:                   otherLines.push_back(sp); break;
        }
    }
    layoutSystemLines(this, system, hairpins, LinesMeet::Stacked);
    layoutSystemLines(this, system, otherLines, LinesMeet::Stacked);
    layoutAnnotations(sl, { ElementType::FERMATA });
    layoutSystemLines(this, system, ottavas, LinesMeet::Stacked);
    layoutSystemLines(this, system, pedals, LinesMeet::Aligned);

    layoutLyrics(system);
    // in the score's order: the set's order of addresses differs from run to run
    std::vector<Spanner*> unmanaged;
    for (Spanner* sp : unmanagedSpanners()) {
        if (sp->tick() < etick && sp->tick2() > stick) {
            unmanaged.push_back(sp);
        }
    }
    std::sort(unmanaged.begin(), unmanaged.end(), unmanagedSpannerLess);
    for (Spanner* sp : unmanaged) {
        sp->layoutSystem(system);
    }

    bool hasFretDiagram = false;
    for (const Segment* s : sl) {
        for (const Element* e : s->annotations()) {
            hasFretDiagram = hasFretDiagram || e->type() == ElementType::FRET_DIAGRAM;
        }
    }
    if (!hasFretDiagram) {
        layoutHarmonies(sl);
        alignHarmonies(system, sl, true, styleP(Sid::maxChordShiftAbove), styleP(Sid::maxChordShiftBelow));
    }

    layoutAnnotations(sl, { ElementType::STAFF_TEXT, ElementType::SYSTEM_TEXT, ElementType::INSTRUMENT_CHANGE });
    for (MeasureBase* mb : system->measures()) {
        if (!mb->isMeasure()) {
            continue;
        }
        for (Element* e : mb->el()) {
            if (e->type() == ElementType::JUMP || e->type() == ElementType::MARKER) {
                e->layout();
            }
        }
    }
    layoutAnnotations(sl, { ElementType::TEMPO });

    layoutSystemLines(this, system, voltas, LinesMeet::Independent);
    alignVoltas(this, system);

    if (hasFretDiagram) {
        // the diagrams stand in their rows before the chord symbols beside
        // them (not their own) are placed over them
        layoutAnnotations(sl, { ElementType::FRET_DIAGRAM });
        alignHarmonies(system, sl, false, styleP(Sid::maxFretShiftAbove), styleP(Sid::maxFretShiftBelow));
        separateFretDiagramRows(this, system, sl);
        layoutHarmonies(sl);
    }

    layoutAnnotations(sl, { ElementType::REHEARSAL_MARK });
    layoutAnnotations(sl, { ElementType::IMAGE });

    // the marks of the staff beside a dynamic (under it or over it) keep from
    // it what staves keep from each other and twice its distance from its own
    // marks more: "f" between the pick strokes of two staves, as near to
    // each, read as either staff's
    for (const Element* d : dynamics) {
        SysStaff* ss = system->staff(d->staffIdx());
        if (ss && d->addToSkyline()) {
            const Element* s = d->parent();
            const double md = 2.0 * d->minDistance().val() * d->spatium();
            const QRectF r = d->bbox().translated(d->pos() + s->pos() + s->parent()->pos());
            ss->skyline().add(d->placeAbove() ? r.adjusted(0.0, -md, 0.0, 0.0) : r.adjusted(0.0, 0.0, 0.0, md));
        }
    }

    // the outlines are whole: what their growth kept free would stay with
    // every system of the score
    for (SysStaff* ss : system->staves()) {
        ss->skyline().compact();
    }
}

}  // namespace Cv
