// Measure layout: the system header and trailer, end bar lines, and the
// widths and stretch of a measure with its segments.

#include "model/measure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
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
#include "edit/editdata.h"
#include "marks/fermata.h"
#include "marks/icon.h"
#include "signatures/keysig.h"
#include "marks/layoutbreak.h"
#include "model/location.h"
#include "model/masterscore.h"
#include "text/measurenumber.h"
#include "notes/mmrestrange.h"
#include "model/mstaff.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/repeatmeasure.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segmentnav.h"
#include "edit/selection.h"
#include "marks/spacer.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "style/stafftype.h"
#include "marks/stafftypechange.h"
#include "model/system.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "spanners/tie.h"
#include "maps/tiemap.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "maps/tupletmap.h"
#include "undo/undo.h"
#include "undo/undocommands.h"
#include "core/utils.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"
#include "notes/chordrest.h"
#include "notes/durationtype.h"
#include "model/segment.h"
#include <vector>
#include "undo/changemeasurelen.h"
#include "notes/durationlist.h"
#include "undo/insertmstaff.h"
#include "undo/insertstaves.h"
#include "undo/inserttime.h"
#include "model/linkedelements.h"
#include "undo/removemstaff.h"
#include "undo/removestaves.h"

namespace Cv {

namespace {

// Springs of the stretch: stiffness grows with the log of the duration.
constexpr double springConstant = 0.865617;
// The width weight of one whole note in ticks.
constexpr double tickWeightDivisor = 1920.0;
// How strongly the further bars of a multi-measure rest count.
constexpr int mmRestWeightDivisor = 32;

// Disabled segments wait for reuse and invisible ones show nothing, so neither takes part in the
// spacing.
bool activeSegment(const Segment* s)
{
    return s->enabled() && s->visible();
}

// The search starts behind s, so s itself is not returned; null means that no active segment
// follows in the measure.
Segment* nextActive(Segment* s)
{
    for (s = s->next(); s && !activeSegment(s); s = s->next()) {
    }
    return s;
}

// The y comes from ipos(), the position without the user's offset; with pos() that offset would be
// added again at each layout.
void setX(Element* e, double x)
{
    e->setPos(x, e->ipos().y());
}

// The smallest left edge of any rectangle of the segment's shapes, infinite
// without any: nothing of an earlier segment can collide with it further left.
double leftmostEdge(const Segment* s)
{
    double m = std::numeric_limits<double>::infinity();
    for (const Shape& sh : s->shapes()) {
        for (const QRectF& r : sh) {
            m = std::min(m, r.left());
        }
    }
    return m;
}

}  // namespace

// ---------------------------------------------------------------------------
// system header, system trailer and end bar lines
// ---------------------------------------------------------------------------

// The layout generates the header and trailer elements and enables or
// disables their segments; disabled segments keep their elements and are
// reused at the next layout.

namespace {

// A header element the layout takes out may still be named by the history
// (a multi-measure rest's copies and a user's clef come through undo): the
// history frees it then, not the layout.
void dropTakenOut(Element* e)
{
    // The element must already be out of its segment, because without a history it is gone after
    // this call.
    if (UndoStack* history = e->score()->undoStack()) {
        history->keepDetached(e);
    } else {
        delete e;
    }
}

void setSpanFromStaff(BarLine* bl, const Staff* staff)
{
    bl->setSpanStaff(staff->barLineSpan());
    bl->setSpanFrom(staff->barLineFrom());
    bl->setSpanTo(staff->barLineTo());
}

}  // namespace

// Brings the clefs, key signatures and start bar line at the measure's first tick up to date for
// the start of a line. Segments and elements found there are reused, so a second call adds nothing
// twice. A generated clef takes the types in effect, while a user's clef keeps its own. The shapes
// are created last, once the elements are laid out, since the width computation measures with
// them.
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
            // A clef change standing at the end of the previous measure wins over the staff's own
            // list. A multi-measure rest with no measure before it takes the header clef of the
            // first measure it replaces.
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
            // Uses cSegment by reference, so it may be called only once the segment exists.
            auto makeClef = [&]() {
                Clef* c = new Clef(sc);
                c->setTrack(track);
                c->setGenerated(true);
                c->setParent(cSegment);
                cSegment->add(c);
                return c;
            };
            Clef* clef = nullptr;
            // The first staff to get here creates the segment for all of them; the staves after it
            // find it and take the other branch.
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
                    // Taken out of the segment first, which would otherwise keep a pointer to a
                    // clef that may be deleted on the next line.
                    cSegment->remove(clef);
                    dropTakenOut(clef);
                    clef = nullptr;
                }
            }
            if (clef) {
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
            // Only the key of C can do without a signature: when a courtesy signature before the
            // line has already announced it, or when the event is not custom and has a mode. So C
            // with KeyMode::NONE and no courtesy before it still gets an element, and so does each
            // key other than C.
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
                // This staff has its signature; what follows in the loop is for staves that need
                // none.
                continue;
            }
        }

        // no key signature on this staff: the segment goes when no staff needs it
        if (kSegment && staff->isPitchedStaff(tick())) {
            // The segment serves all staves, so it is disabled only if each of them has this
            // staff's key and none holds a signature that was not generated. A staff of another
            // key keeps it even while its own signature is still to be made. If a later staff does
            // need one, its turn in the loop enables the segment again.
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
                    dropTakenOut(e);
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
    // Scores with one staff and scores with several follow separate style switches; a score
    // without staves gets no start bar line.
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
        if (Element* e = s->element(track)) {
            // laid out afresh: the last line may have hidden its staff
            if (e->type() == ElementType::BAR_LINE) {
                e->layout();
            }
            continue;
        }
        BarLine* bl = new BarLine(sc);
        bl->setGenerated(true);
        bl->setTrack(track);
        bl->setParent(s);
        bl->setBarLineType(BarLineType::NORMAL);
        // Each start bar line has a fixed span of 1, unlike the end bar lines, which take their
        // span from the staff.
        bl->setSpanStaff(1);
        bl->layout();
        s->add(bl);
    }
    s->createShapes();
    s->setEnabled(true);
    // removeSystemHeader walks from the front and stops at the first segment without this flag, so
    // a bar line that lacked it would stay behind, as would the header segments after it.
    s->setHeader(true);
    setHeader(true);
    checkHeader();
}

// Takes back the line start when the measure no longer opens a system. The leading header segments
// are disabled, not deleted, so addSystemHeader can use them again. Widths are not computed anew
// here, unlike in removeSystemTrailer.
void Measure::removeSystemHeader()
{
    if (!header()) {
        return;
    }
    for (Segment* seg = first(); seg && seg->header(); seg = seg->next()) {
        seg->setEnabled(false);
    }
    // a key change of some staves has a segment of its own, which stays: the
    // key signatures the line's start gave the other staves there go (a
    // multi-measure rest's copies are kept up by the rest, through undo)
    Segment* ks = _mmRestCount > 0 ? nullptr : findSegmentR(SegmentType::KeySig, Fraction(0, 1));
    if (ks && !ks->header()) {
        bool removed = false;
        for (int staffIdx = 0; staffIdx < score()->nstaves(); ++staffIdx) {
            Element* e = ks->element(staffIdx * VOICES);
            // Where the staff's key really changes at this tick, currentKeyTick equals tick() and
            // the signature stays, although it is generated.
            if (e && e->generated() && score()->staff(staffIdx)->currentKeyTick(tick()) != tick()) {
                ks->remove(e);
                delete e;
                removed = true;
            }
        }
        if (removed) {
            ks->createShapes();
        }
    }
    setHeader(false);
}

// Readies the measure to end a line, with courtesy time and key signatures and small clefs. nm is
// null after the last measure, which rules out a courtesy time signature. Whether key signatures
// are shown is not decided here: the flag read below is the one createEndBarLines sets, so it must
// be current by now.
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
        // The time signature of the topmost staff that has one decides for all staves whether the
        // courtesy is shown.
        const TimeSig* firstSig = nullptr;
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
                // Copied afresh at each layout, so that a reused courtesy signature follows
                // changes to the one it announces.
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
            // endTick() is where the next measure starts, so this is the key that begins there,
            // not the one this measure is in.
            k->setKeySigEvent(sc->staff(staffIdx)->keySigEvent(endTick()));
            k->layout();
            ks->setEnabled(true);
        } else if (ks) {
            ks->setEnabled(false);
        }
        if (cl) {
            Element* e = cl->element(track);
            if (e && e->type() == ElementType::CLEF) {
                // A clef at the measure's end is a change of clef and is drawn small;
                // addSystemHeader sets its clefs to full size.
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

// The room the courtesy signatures take behind the end bar line, or 0 without an enabled one. The
// walk goes back from the measure's end and keeps the last enabled one it meets, the leftmost.
// With the bar line segment at x 200, a bar line reaching 2 further right and a measure 230 wide,
// the result is 230 - 202 = 28.
double Measure::courtesyWidth() const
{
    const Segment* courtesy = nullptr;
    for (const Segment* s = last(); s && s->isType(SegmentType::KeySigAnnounce | SegmentType::TimeSigAnnounce);
         s = s->prev()) {
        if (s->enabled()) {
            courtesy = s;
        }
    }
    if (!courtesy) {
        return 0.0;
    }
    double end = courtesy->x();
    const Segment* bar = courtesy->prev();
    if (bar && bar->isType(SegmentType::EndBarLine)) {
        end = bar->x();
        for (const Element* e : bar->elist()) {
            if (e) {
                end = std::max(end, bar->x() + e->x() + e->bbox().right());
            }
        }
    }
    return std::max(0.0, bbox().width() - end);
}

// Disables the trailer segments from the end back to the first one that is not a trailer, sparing
// the measure's first segment. The room they took is given back by a new width computation, which
// is left out while the measure stands in no system.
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

// Sets up the end bar line and the clef beside it, then spaces the measure's end again. It returns
// the change in width, negative when the measure shrank, so that a sum of widths can be kept up
// without adding all measures again. It also decides the courtesy key signature flag that
// addSystemTrailer reads.
double Measure::createEndBarLines(bool isLastMeasureInSystem)
{
    Score* sc = score();
    const int nstaves = sc->nstaves();
    Segment* seg = findSegmentR(SegmentType::EndBarLine, ticks());
    Measure* nm = nextMeasure();
    const double oldWidth = width();

    // no bar line before a start repeat on the same line
    const bool skip = nm && nm->repeatStart() && !repeatEnd() && !isLastMeasureInSystem && next() == nm;
    // The bar line is dropped only if the start repeat follows directly: a frame in between, a
    // line end or an end repeat of this measure keeps it. A segment from an earlier layout is
    // disabled and kept.
    if (skip) {
        if (!seg) {
            return 0.0;
        }
        seg->setEnabled(false);
    } else {
        // The first choice, which later ones override: a double bar line for a key change at the
        // line's end, then an end repeat over everything, or a normal one when the next line opens
        // with a start repeat.
        BarLineType t = nm ? BarLineType::NORMAL : BarLineType::END;
        if (!seg) {
            seg = getSegmentR(SegmentType::EndBarLine, ticks());
        }
        seg->setEnabled(true);

        // Cleared first, as the flag may be left from a layout in which this measure ended a line.
        setHasCourtesyKeySig(false);
        if (sc->styleB(Sid::genCourtesyKeysig) && !sectionBreak() && nm && isLastMeasureInSystem) {
            const Fraction tck = endTick();
            for (int staffIdx = 0; staffIdx < nstaves; ++staffIdx) {
                const Staff* staff = sc->staff(staffIdx);
                // Compares the key one tick before the boundary with the key at it. The first
                // staff that differs is enough, unless its key signature in the next measure has
                // its courtesy turned off; then the search goes on.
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

        // Set for an end repeat alone: it replaces even a bar line that was not generated, through
        // undo. The other types chosen here leave such a bar line as it is.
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
                // With a widest bar line of 10, one that is 4 wide stands at 6, so the right edges
                // meet. This needs the finished maximum, hence the second loop.
                e->setPos(blw - e->width(), e->ipos().y());
            }
        }
        seg->createShapes();
    }

    // a clef at the measure end: a courtesy clef at the end of a line
    Segment* clefSeg = findSegmentR(SegmentType::Clef, ticks());
    if (clefSeg) {
        const bool wasVisible = clefSeg->visible();
        // Three states: 0 when no shown staff has a clef here, which leaves the segment as it was;
        // 1 when all such clefs are cleared; 2 when at least one shows, which a cleared clef on a
        // later staff does not undo.
        int visibleInt = 0;
        for (int staffIdx = 0; staffIdx < nstaves; ++staffIdx) {
            const Staff* staff = sc->staff(staffIdx);
            Element* e = clefSeg->element(staffIdx * VOICES);
            if (!staff->show() || !e || e->type() != ElementType::CLEF) {
                continue;
            }
            Clef* clef = static_cast<Clef*>(e);
            const bool showCourtesy = sc->styleB(Sid::genCourtesyClef) && clef->showCourtesy();
            // A frame behind the measure counts as a line end too: next() is then not the next
            // measure, and the clef shows only as a courtesy clef.
            const bool lastMeasure = isLastMeasureInSystem || next() != nm;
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
        // A clef segment that appears or goes changes the room of what stands before it, so the
        // whole measure is spaced again, not just its end.
        if (wasVisible != clefSeg->visible() && system()) {
            computeMinWidth();
        }
        // an end repeat stands before the clef, other bar lines after it
        Segment* s1 = repeatEnd() ? seg : clefSeg;
        Segment* s2 = repeatEnd() ? clefSeg : seg;
        // Both segments stand at the same tick, so their order in the list alone decides which is
        // further left. s1 is taken out and put back in front of s2.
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
        // Starts at the last active segment in front of the bar line and keeps its x. Segments
        // before it are widened only if the collision search finds that one of them reaches too
        // far.
        computeMinWidth(s, s->x(), false);
    }
    return width() - oldWidth;
}

// Fills the staves that have no bar line in seg, and refreshes the span of the generated ones; bar
// lines that were not generated keep the span they have.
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

// Held at 1 or more, so a stretch cannot press a measure below its minimum width: a user stretch
// of 0.5 with a style value of 1.2 would give 0.6 and becomes 1.
double Measure::basicStretch() const
{
    return qMax(1.0, userStretch() * score()->styleD(Sid::measureSpacing));
}

// The right end of the last segment times the stretch, but no less than the style's minimum width,
// which is also the result for a measure without segments.
double Measure::basicWidth() const
{
    const Segment* ls = last();
    const double w = ls ? (ls->x() + ls->width()) * basicStretch() : 0.0;
    return qMax(score()->styleP(Sid::minMeasureWidth), w);
}

// A normal measure weighs its ticks. In a multi-measure rest the first bar counts fully and the
// others one thirty-second: ten bars of 4/4 weigh 1920 + 17280 / 32 = 2460. maxMMRestLength limits
// how many bars count, and 0 sets no limit.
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

// Gives each segment the time up to the next active one, the last one the time up to the measure's
// end, and returns the shortest that is not zero. Segments at relative ticks 0, 0, 480 and 960 of
// a 1920-tick measure get 0, 480, 480 and 960, and the result is 480. A duration of zero is how
// stretchMeasure knows a segment that does not stretch.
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

// The wall that the measure's first segments must clear. At the start of a line it is tall enough
// to stop anything at any height. Elsewhere it covers four spatiums from the staff's top, so that
// signs well above or below may reach left over the bar line.
Shape Measure::leftEdgeShape() const
{
    // zero width: it meets every rectangle of a staff shape
    if (system() && isFirstInSystem()) {
        return Shape(QRectF(0.0, -1000000.0, 0.0, 2000000.0));
    }
    return Shape(QRectF(0.0, 0.0, 0.0, spatium() * 4.0));
}

// Finds where the first enabled segment goes: its distance from the left edge, plus or at least
// the margin for its type. The overload below spaces the rest from there. Disabled segments in
// front are set to x 0 and no width, and a measure without an enabled segment gets width 0.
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
        // Both measures must be in the same system and the end bar line must be the last segment
        // before this one; otherwise the two repeats do not touch and there is nothing to overlap.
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
        // Added for a clef, while key and time signatures take their margin as a minimum: from x 3
        // a margin of 5 puts a clef at 8, but a key signature at 5.
        x += sc->styleP(Sid::clefLeftMargin);
        break;
    case SegmentType::KeySig:
        x = qMax(x, sc->styleP(Sid::keysigLeftMargin));
        break;
    case SegmentType::TimeSig:
        x = qMax(x, sc->styleP(Sid::timesigLeftMargin));
        break;
    case SegmentType::ChordRest: {
        // The segment has one x for all staves, so a single visible, autoplaced accidental on any
        // shown staff sets the distance for the whole segment.
        bool accidental = false;
        for (const Element* e : s->elist()) {
            if (!e || e->type() != ElementType::CHORD || (e->staff() && !e->staff()->show())) {
                continue;
            }
            for (const Note* n : static_cast<const Chord*>(e)->notes()) {
                const Accidental* a = n->accidental();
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
    x += s->extraLeadingSpace() * spatium();
    computeMinWidth(s, x, s->header());
}

// Sets x and width from s to the measure's end, then the measure's own width. Segments in front of
// s must already be placed, since ones further back are tested for collisions too and may be
// widened. With isSystemHeader set, the step from the header to the music gets its own spacing.
void Measure::computeMinWidth(Segment* s, double x, bool isSystemHeader)
{
    Segment* fs = first();
    while (fs && !fs->enabled()) {
        fs = fs->next();
    }
    // fs becomes the first segment that counts. Segments from fs on are checked against the left
    // edge, and the search for collisions goes back no further than fs.
    if (fs && !fs->visible()) {
        fs = nextActive(fs);
    }
    const Shape ls = leftEdgeShape();

    if (_mmRestCount > 0) {
        // The rest gets its least width here, so that its shape asks for no more than that;
        // centreOnStaff draws it to its full width once the measure is stretched.
        Segment* crs = findSegmentR(SegmentType::ChordRest, Fraction(0, 1));
        for (int staffIdx = 0; crs && staffIdx < score()->nstaves(); ++staffIdx) {
            Element* e = crs->element(staffIdx * VOICES);
            if (e && e->type() == ElementType::REST) {
                setX(e, 0.0);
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

    // The active segments so far in order, and the furthest any of them up
    // to each reaches right (x plus its right edge): the search for an
    // earlier segment that reaches into the next one stops where none can.
    std::vector<Segment*> active;
    // A running maximum: right edges at 10, 30 and 25 are stored as 10, 30, 30. One look at an
    // entry so answers for all segments up to it.
    std::vector<double> reach;
    auto addActive = [&active, &reach](Segment* seg) {
        const double r = seg->x() + seg->minRight();
        reach.push_back(reach.empty() ? r : std::max(reach.back(), r));
        active.push_back(seg);
    };
    // When the spacing starts in the middle of the measure, the segments before s are needed as
    // well, or what reaches over from them would be missed.
    for (Segment* ps = first(); ps && ps != s; ps = ps->next()) {
        if (activeSegment(ps)) {
            addActive(ps);
        }
    }

    for (; s; s = s->next()) {
        // Has to come before addActive, which computes the reach from the segment's x.
        setX(s, x);
        if (activeSegment(s)) {
            addActive(s);
        }
        // A skipped segment still has an x but takes no width, so the next one starts at the same
        // place.
        if (skipped(s)) {
            s->setWidth(0.0);
            continue;
        }
        Segment* ns = s->next();
        while (ns && skipped(ns)) {
            ns = ns->next();
        }
        // With only skipped segments left, a following bar line segment still bounds the width of
        // s. Without one, s is as wide as it reaches right.
        if (!ns) {
            ns = s->next(SegmentType::BarLineType);
        }
        double w;
        if (!ns) {
            w = s->minRight();
        } else {
            if (isSystemHeader
                && (ns->isChordRestType() || (ns->isType(SegmentType::Clef) && !ns->header()))) {
                // Cleared after its first use: just the step from the header to the first
                // chord-rest or clef change is spaced this way.
                w = s->minHorizontalDistance(ns, true);
                isSystemHeader = false;
            } else {
                w = s->minHorizontalDistance(ns, false);
            }
            if (s == fs) {
                // The distance that ns needs from the measure's left edge is counted from x 0, so
                // s->x() is taken off to get a width for s.
                w = qMax(w, ns->minLeft(ls) - s->x());
            } else {
                // an earlier segment may reach into ns: spread the missing
                // room over the chord-rest segments in between
                const bool fsReaches = ns->minLeft(ls) - s->x() > w;
                // a segment reaching no further than this cannot collide
                // with ns beyond w; the margin covers rounding
                const double noCollision = s->x() + w + leftmostEdge(ns) - spatium();
                // The number of shares the missing room is split into: one for s itself and one
                // for each chord-rest segment passed on the way back.
                int n = 1;
                // The last entry is s itself, which has been measured already, so the loop begins
                // with the one before it.
                for (size_t i = active.size() - 1; i-- > 0;) {
                    Segment* ps = active[i];
                    // As reach does not fall along the list, one entry that stops short means that
                    // all earlier ones do too. If ns is held back by the left edge, the search
                    // must still go on to fs.
                    if (!fsReaches && reach[i] <= noCollision) {
                        break;
                    }
                    if (ps->isChordRestType()) {
                        ++n;
                    }
                    // The distance is measured from ps; taking off the way from ps to s turns it
                    // into a width for s that can be compared with w.
                    double ww = ps->minHorizontalCollidingDistance(ns) - (s->x() - ps->x());
                    if (ps == fs) {
                        ww = qMax(ww, ns->minLeft(ls) - s->x());
                    }
                    if (ww > w) {
                        // Say w is 10, ww is 16 and two chord-rest segments lie between: n is 3
                        // and d is 2. Each of the two grows by 2, which moves s right by 4, and s
                        // gets a width of 12; together 4 + 12 make the 16 needed.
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
                        // s was moved by the loop above, so the running x must follow it before
                        // the new width is added.
                        x = s->x();
                        w += d;
                        // The segments behind ps have moved, so their reach is computed again. The
                        // entry of ps itself holds, because its x has not changed and its width
                        // does not enter the reach.
                        for (size_t j = i + 1; j < active.size(); ++j) {
                            const double r = active[j]->x() + active[j]->minRight();
                            reach[j] = std::max(reach[j - 1], r);
                        }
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

// Turns the minimum width w into the measure's natural width. Only the chord-rest segments
// stretch, in proportion to the measure's weight: with a basic stretch of 1.5 and 200 of
// chord-rest width, a 4/4 measure grows by 0.5 * 200 = 100 and a 2/4 measure by 50. The style's
// minimum is applied before this is added.
void Measure::setStretchedWidth(double w)
{
    const double minWidth = score()->styleP(_mmRestCount >= 1 ? Sid::minMMRestWidth : Sid::minMeasureWidth);
    double stretchable = 0.0;
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        if (s->enabled()) {
            stretchable += s->width();
        }
    }
    // Beyond 32 bars a multi-measure rest gains no further weight, so its stretch stops growing.
    const int maxMMRestLength = 32;
    const double width = qMax(minWidth, w)
                         + (basicStretch() - 1.0) * stretchable * layoutWeight(maxMMRestLength) / tickWeightDivisor;
    setWidth(width);
}

// Each enabled segment with a duration is a spring of pre-tension
// width / stretch; the force that fills targetWidth opens the springs whose
// pre-tension it exceeds, the others keep their minimum width.
namespace {

// Where the chord's time ends in its measure: at the first chord/rest
// segment from its end on, else at the measure's end. Its bends end there.
double chordEndX(const Segment* s, const Chord* c)
{
    const Fraction end = c->tick() + c->actualTicks();
    for (const Segment* n = s->next(SegmentType::ChordRest); n; n = n->next(SegmentType::ChordRest)) {
        if (n->enabled() && n->tick() >= end) {
            return n->x();
        }
    }
    return s->measure()->width();
}

}  // namespace

// Spreads the segments over targetWidth, then places what depends on their final x: rests, repeat
// signs, chords with their bends, and tremolos. It starts from the widths that computeMinWidth
// left and overwrites them, so those must be computed again before the measure can return to its
// narrowest spacing.
void Measure::stretchMeasure(double targetWidth)
{
    setWidth(targetWidth);
    const Fraction minTick = computeTicks();

    Segment* fs = first();
    while (fs && !fs->enabled()) {
        fs = fs->next();
    }
    // A clef change after a segment stands in that segment's spring: on the
    // staves without it the note spacing already leaves it room.
    struct Spring {
        Segment* segment;
        double length;  // the segment's width with the clefs it carries
    };
    std::multimap<double, Spring> springs;
    // Starts with the room in front of the first segment, which does not stretch but is part of
    // targetWidth.
    double sum = fs ? fs->x() : 0.0;
    for (Segment* s = fs; s; s = s->next()) {
        if (!activeSegment(s)) {
            continue;
        }
        if (s->ticks().isNotZero()) {
            // The shortest segment gets 1, one twice as long 1 + 0.865617 * 0.693 = 1.6, and one
            // four times as long 2.2. Each doubling adds the same amount, so long notes get more
            // room but far less than in proportion to their time.
            const double str = 1.0 + springConstant * std::log(double(s->ticks().ticks()) / double(minTick.ticks()));
            s->setStretch(str);
            double length = s->width();
            for (Segment* ns = nextActive(s); ns && ns->isType(SegmentType::Clef) && ns->ticks().isZero();
                 ns = nextActive(ns)) {
                length += ns->width();
            }
            // The map keeps the springs in the order in which a growing force opens them, which
            // the loop below relies on; equal pre-tensions are possible, hence a multimap.
            springs.emplace(length / str, Spring { s, length });
        }
        sum += s->width();
    }

    if (targetWidth > sum) {
        double stretchSum = 0.0;
        double force = 0.0;
        // Opens springs until the next one would withstand the force. Two springs of stretch 1
        // with lengths 10 and 40 and a target of 60: the first alone gives a force of (60 - 40) /
        // 1 = 20, less than 40, so the loop stops. The first then becomes 20 wide, the second
        // stays at 40, and the sum is 60.
        for (auto i = springs.begin(); i != springs.end();) {
            stretchSum += i->second.segment->stretch();
            sum -= i->second.length;
            force = (targetWidth - sum) / stretchSum;
            ++i;
            if (i == springs.end() || !(i->first < force)) {
                break;
            }
        }
        for (auto& i : springs) {
            const double w = force * i.second.segment->stretch();
            // The length includes the clefs the spring carries, so only the gain goes to the
            // segment's own width and the clefs keep theirs.
            if (w > i.second.length) {
                i.second.segment->setWidth(i.second.segment->width() + w - i.second.length);
            }
        }
        // So far only widths have changed; each x is now summed up anew from the first enabled
        // segment.
        double x = fs ? fs->x() : 0.0;
        for (Segment* s = fs; s; s = s->next()) {
            if (s->enabled()) {
                setX(s, x);
                x += s->width();
            }
        }
    } else if (targetWidth < sum - 0.01 * spatium() && !springs.empty()) {
        // too wide for its line: the segments with a duration give up room
        // in proportion to their width, the others keep theirs
        double springWidth = 0.0;
        for (const auto& i : springs) {
            springWidth += i.second.segment->width();
        }
        // With a sum of 110, a target of 100 and 50 of spring width, the factor is 1 - 10 / 50 =
        // 0.8. It stops at 0, so no width becomes negative, and stays 1 if the springs have no
        // width to give.
        const double factor = springWidth > 0.0 ? std::max(0.0, 1.0 - (sum - targetWidth) / springWidth) : 1.0;
        for (auto& i : springs) {
            i.second.segment->setWidth(i.second.segment->width() * factor);
        }
        double x = fs ? fs->x() : 0.0;
        for (Segment* s = fs; s; s = s->next()) {
            if (s->enabled()) {
                setX(s, x);
                x += s->width();
            }
        }
    }

    // the right edge of the line, in the measure's coordinates: its bends end there
    const double lineRight = score()->layoutMode() == LayoutMode::LINE
                                 ? std::numeric_limits<double>::infinity()
                                 : score()->styleD(Sid::pagePrintableWidth) * DPI - x();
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
                // Rests that stand for a whole measure or more are centred in it; other rests
                // start where their segment does.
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
                // Comes after the segments have their final x, on which the room for the bends
                // below depends.
                c->layout2();
                // The bends get the room up to the end of the chord's time or of the line,
                // whichever is nearer, counted from the segment. When fitBends returns true, the
                // shape is created again for the staff the chord shows on, which may differ from
                // its own.
                if (c->fitBends(std::min(lineRight, chordEndX(s, c)) - s->x())) {
                    s->createShape(c->vStaffIdx());
                }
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
    double x1 = 0.0;
    // The left bound is the nearest visible segment, whichever staves it belongs to; without one
    // it is the measure's left edge.
    for (Segment* p = s->prev(); p; p = p->prev()) {
        if (activeSegment(p) && !p->allElementsInvisible()) {
            x1 = p->x() + p->minRight();
            break;
        }
    }
    double x2 = targetWidth;
    for (Segment* q = s->next(); q; q = q->next()) {
        // On the right, only a segment with an element on this staff counts: a clef change on
        // another staff does not push the rest off centre. Without one, the measure's end is the
        // bound.
        if (activeSegment(q) && !q->isChordRestType() && q->element(staffIdx * VOICES)) {
            x2 = q->x() - q->minLeft();
            break;
        }
    }
    if (_mmRestCount > 0 && e->type() == ElementType::REST) {
        const double g = score()->styleP(Sid::multiMeasureRestMargin);
        // The rest fills the room between two margins: with x1 at 50, x2 at 250 and a margin of 10
        // it is 180 wide and starts at 60. An element's position is relative to its segment, so
        // s->x() is taken off below.
        static_cast<Rest*>(e)->layoutMMRest(x2 - x1 - 2.0 * g);
        const Staff* st = score()->staff(staffIdx);
        e->setPos(g + x1 - s->x(), st ? st->height() * 0.5 : 0.0);
    } else {
        // With x1 at 20, x2 at 120 and a width of 10, the left edge comes to 65 and the middle to
        // 70. bbox().left() is taken off as the drawing need not begin at the element's origin.
        setX(e, ((x2 - x1) - e->width()) * 0.5 + x1 - s->x() - e->bbox().left());
    }
    // The element has moved or changed its width, so the segment's old shape for this staff no
    // longer fits.
    s->createShape(staffIdx);
}

// Places the spacers and lays out the chords' spanners. It needs the y of the system's staves, so
// a spacer is right only once those are set; without a system the staff counts as standing at 0.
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
            // Starts at the staff's bottom line: five lines at a mag of 1 put it 4 spatiums below
            // the staff's y. The upward spacer is set higher than the staff by its own gap, so
            // that it ends at the top line.
            sd->setPos(sp * 0.5, y + (lines - 1) * sp * mag);
        }
        if (Spacer* su = vspacerUp(staffIdx)) {
            su->layout();
            su->setPos(sp * 0.5, y - su->gap());
        }
    }
    MeasureBase::layout();

    const MeasureBase* fmb = sys && !sys->measures().isEmpty() ? sys->measures().first() : nullptr;
    // The first tick of the system; a measure that stands in no system uses its own.
    const Fraction stick = fmb ? fmb->tick() : tick();
    const int ntracks = score()->ntracks();
    for (int track = 0; track < ntracks; ++track) {
        const Staff* st = score()->staff(track / VOICES);
        if (st && !st->show()) {
            // Jumps to the last voice of the hidden staff, and the loop's increment moves on to
            // the next staff: with four voices, track 4 becomes 7 and then 8.
            track += VOICES - 1;
            continue;
        }
        for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            Element* e = s->element(track);
            if (e && e->type() == ElementType::CHORD) {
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
        if (isCutawayClef(staffIdx) && ((st && st->cutaway()) || !visible(staffIdx))) {
            lines->layoutPartialWidth(width(), 4.0, true);
        } else {
            lines->layout();
        }
    }
}

// The measure's length in the staff's own time: a 2/4 measure on a staff with a time stretch of
// 3/2 gives 6/8, reduced to 3/4.
Fraction Measure::stretchedLen(const Staff* staff) const
{
    return (ticks() * staff->timeStretch(tick())).reduced();
}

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
    // Finds the chord-rest segments on both sides of the tick; the measure's start and end serve
    // where one is missing. An exact hit returns that segment's x without interpolating.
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
    // Between the two the x grows evenly with time: with neighbours at tick 0, x 20 and tick 480,
    // x 60, tick 120 lies at 30. Equal ticks would divide by zero, so x1 stands then. The
    // measure's own position is added at the end.
    if (t2 != t1) {
        x = x1 + (x2 - x1) * (rt - t1).ticks() / double((t2 - t1).ticks());
    }
    return x + pos().x();
}

// Finds the segment of type st that x belongs to, looking only at those with an element in the
// tracks from strack up to, but not including, etrack. The border between neighbours lies
// spacingFactor of the way to the next: at x 100 and 200 with a factor of 0.5 it is 150. Past the
// last border the last segment is returned, and null only if none qualifies.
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
        // The preferred segment holds all the room up to both neighbours: it gives way on the
        // right only at the next one's x, and on the left only at the x of the one before.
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
        // With segments at 0 and 30, a position on the first holds up to 20 and one on the second
        // down to 10; when it is on neither, the border is the middle, 15.
        if (s->tick() == tck) {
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
    // Past the last border s is the last segment; a measure without segments gives its own tick.
    return s ? s->tick() : tick();
}

// Snaps to segments with an element on the track, with borders halfway between them. The measure's
// first segment is the starting point whether or not it has one, so a place further left than the
// first border gives its tick.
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

}  // namespace Cv
