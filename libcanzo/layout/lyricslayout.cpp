/*
 * Places the verses of one system in three passes: it counts the verses above each visible staff,
 * lays out each lyric with that count, then moves autoplaced verses clear of the staff. The last
 * pass measures a shift against the staff's skyline and then adds the moved lyrics to that same
 * skyline, so the order of measuring and moving matters. How many verses share one shift depends
 * on the style's alignment range: a segment, a measure or the whole system. Shifts are positive
 * downwards, and 0 means that the verses already have room.
 */
#include <algorithm>
#include <vector>

#include "notes/chordrest.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/system.h"

namespace Cv {

namespace {

ChordRest* lyricsChordRest(const Segment* s, int track)
{
    Element* e = s->element(track);
    return e && e->isChordRest() ? static_cast<ChordRest*>(e) : nullptr;
}

// The lyric's place in the system.
QPointF lyricsSystemPos(const Lyrics* l, const ChordRest* cr, const Segment* s)
{
    return l->pos() + cr->pos() + s->pos() + s->measure()->pos();
}

// Null while the measure has no system; the shift functions then measure 0 and move nothing.
SysStaff* lyricsSysStaff(const Segment* s, int staffIdx)
{
    const System* system = s->measure()->system();
    return system ? system->staff(staffIdx) : nullptr;
}

// How far the verses of one side must move away from the staff so that they
// clear its outline by the minimum distance: down (0 or more) below, up (0
// or less) above. Measured without the lyrics' own vertical offsets.
double lyricsShift(const Segment* s, int staffIdx, double minDist, bool above)
{
    const SysStaff* ss = lyricsSysStaff(s, staffIdx);
    if (!s->isChordRestType() || !ss) {
        return 0.0;
    }
    double result = 0.0;
    for (int voice = 0; voice < VOICES; ++voice) {
        const ChordRest* cr = lyricsChordRest(s, staffIdx * VOICES + voice);
        if (!cr || cr->lyrics().empty()) {
            continue;
        }
        // Collects the edge of the verses that faces the staff: their tops when they stand below
        // it, their bottoms when above.
        SkylineLine sk(!above);
        bool any = false;
        for (const Lyrics* l : cr->lyrics()) {
            if (l->autoplace() && l->placeAbove() == above) {
                const QPointF p = lyricsSystemPos(l, cr, s);
                const QRectF& b = l->bbox();
                // With the offset left in, a verse dragged by hand would change the shift of all
                // the verses that share it.
                const double top = p.y() + b.top() - l->offset().y();
                sk.add(p.x() + b.x(), above ? top + b.height() : top, b.width());
                any = true;
            }
        }
        if (!any) {
            continue;
        }
        // The distance is negative while there is a gap. With a minDist of 2, a gap of 5 (y = -5)
        // needs no move, a gap of 1 (y = -1) gives a shift of 1 below or -1 above, and an overlap
        // of 3 gives 5 or -5. The voice that needs the most room decides for the segment.
        const double y = above ? sk.minDistance(ss->skyline().north()) : ss->skyline().south().minDistance(sk);
        if (y > -minDist) {
            result = above ? std::min(result, -y - minDist) : std::max(result, y + minDist);
        }
    }
    return result;
}

double lyricsBelowShift(const Segment* s, int staffIdx, double minDist)
{
    return lyricsShift(s, staffIdx, minDist, false);
}

double lyricsAboveShift(const Segment* s, int staffIdx, double minDist)
{
    return lyricsShift(s, staffIdx, minDist, true);
}

double lyricsBelowShift(const Measure* m, int staffIdx, double minDist)
{
    double result = 0.0;
    for (const Segment* s = m->first(); s; s = s->next()) {
        result = std::max(result, lyricsBelowShift(s, staffIdx, minDist));
    }
    return result;
}

// Moves the autoplaced lyrics of one side by shift and adds them to the
// skyline; those below reserve extraBelow more under them.
void applyLyricsShift(Segment* s, int staffIdx, double shift, bool above, double extraBelow)
{
    SysStaff* ss = lyricsSysStaff(s, staffIdx);
    if (!s->isChordRestType() || !ss) {
        return;
    }
    for (int voice = 0; voice < VOICES; ++voice) {
        const ChordRest* cr = lyricsChordRest(s, staffIdx * VOICES + voice);
        if (!cr) {
            continue;
        }
        for (Lyrics* l : cr->lyrics()) {
            if (!l->autoplace() || l->placeAbove() != above) {
                continue;
            }
            // pos() adds the lyric's offset to what is set here, so the default offset is taken
            // out first: an untouched lyric lands at its laid-out place plus the shift, and one
            // moved by hand differs from that by its departure from the default.
            const double defaultOffsetY = l->propertyDefault(Pid::OFFSET).toPointF().y();
            l->setPos(l->ipos().x(), l->ipos().y() + shift - defaultOffsetY);
            if (l->addToSkyline()) {
                // Read after setPos, so the skyline gets the lyric where it finally stands.
                QRectF r = l->bbox().translated(lyricsSystemPos(l, cr, s));
                if (!above) {
                    r.setHeight(r.height() + extraBelow);
                }
                ss->skyline().add(r);
            }
        }
    }
}

void applyLyricsBelowShift(Segment* s, int staffIdx, double shift, double extraBelow)
{
    applyLyricsShift(s, staffIdx, shift, false, extraBelow);
}

void applyLyricsAboveShift(Segment* s, int staffIdx, double shift)
{
    applyLyricsShift(s, staffIdx, shift, true, 0.0);
}

// The measures of the system, frames left out.
std::vector<Measure*> lyricsMeasures(const System* system)
{
    std::vector<Measure*> ml;
    for (MeasureBase* mb : system->measures()) {
        if (mb->isMeasure()) {
            ml.push_back(static_cast<Measure*>(mb));
        }
    }
    return ml;
}

}  // namespace

// The staff skylines must already hold what the verses have to clear, since the shifts are
// measured against them. Staves hidden in this system are left out of all passes.
void Score::layoutLyrics(System* system)
{
    std::vector<int> visibleStaves;
    for (int staffIdx = system->firstVisibleStaff(); staffIdx < nstaves();
         staffIdx = system->nextVisibleStaff(staffIdx)) {
        visibleStaves.push_back(staffIdx);
    }
    const std::vector<Measure*> ml = lyricsMeasures(system);

    // verses above each staff, counted for every staff before any lyric is placed
    std::vector<int> versesAbove(size_t(nstaves()), 0);
    for (int staffIdx : visibleStaves) {
        int& nAbove = versesAbove[size_t(staffIdx)];
        for (Measure* m : ml) {
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                for (int voice = 0; voice < VOICES; ++voice) {
                    ChordRest* cr = lyricsChordRest(s, staffIdx * VOICES + voice);
                    if (!cr) {
                        continue;
                    }
                    int n = 0;
                    for (Lyrics* l : cr->lyrics()) {
                        // A lyric moved by hand may have changed sides. That has to be settled
                        // before the lyric is counted, or the verse count above the staff would be
                        // wrong for the second pass.
                        if (l->offsetChanged() != 0) {
                            const bool above = l->placeAbove();
                            l->rebaseOffset(true);
                            if (l->placeAbove() != above) {
                                l->undoResetProperty(Pid::AUTOPLACE);
                            }
                        }
                        // Clears the mark, so that the next pass does not rebase the same move
                        // again.
                        l->setOffsetChanged(false, true, QPointF(0.0, 0.0));
                        if (l->placeAbove()) {
                            ++n;
                        }
                    }
                    // The count is the most verses above that a single chord-rest of the staff
                    // has, not a sum over voices: 2 in one voice and 3 in another give 3.
                    nAbove = std::max(nAbove, n);
                }
            }
        }
    }
    for (int staffIdx : visibleStaves) {
        for (Measure* m : ml) {
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                for (int voice = 0; voice < VOICES; ++voice) {
                    if (ChordRest* cr = lyricsChordRest(s, staffIdx * VOICES + voice)) {
                        for (Lyrics* l : cr->lyrics()) {
                            l->layout2(versesAbove[size_t(staffIdx)]);
                        }
                    }
                }
            }
        }
    }

    const double minTop = styleP(Sid::lyricsMinTopDistance);
    const double extraBelow = styleP(Sid::lyricsMinBottomDistance);
    switch (styleI(Sid::autoplaceVerticalAlignRange)) {
    case 0:   // segment
        for (Measure* m : ml) {
            for (int staffIdx : visibleStaves) {
                // Each segment is measured and moved before the next one, so later segments are
                // measured against a skyline that holds the lyrics already placed.
                for (Segment* s = m->first(); s; s = s->next()) {
                    applyLyricsBelowShift(s, staffIdx, lyricsBelowShift(s, staffIdx, minTop), extraBelow);
                }
            }
        }
        break;
    case 1:   // measure
        for (Measure* m : ml) {
            for (int staffIdx : visibleStaves) {
                // The shift comes from the whole measure before any of its lyrics move; the
                // segment that needs the most room sets it for all, which keeps the verses level
                // within the measure.
                const double b = lyricsBelowShift(m, staffIdx, minTop);
                for (Segment* s = m->first(); s; s = s->next()) {
                    applyLyricsBelowShift(s, staffIdx, b, extraBelow);
                }
            }
        }
        break;
    case 2: { // system
        for (int staffIdx : visibleStaves) {
            // Both shifts start at 0 and grow away from the staff, b down and a up. They are
            // complete for the whole system before the first lyric moves: a moved lyric enters the
            // skyline and would add to what is measured after it.
            double b = 0.0;
            double a = 0.0;
            for (const Measure* m : ml) {
                b = std::max(b, lyricsBelowShift(m, staffIdx, minTop));
                for (const Segment* s = m->first(); s; s = s->next()) {
                    a = std::min(a, lyricsAboveShift(s, staffIdx, minTop));
                }
            }
            for (Measure* m : ml) {
                for (Segment* s = m->first(); s; s = s->next()) {
                    applyLyricsBelowShift(s, staffIdx, b, extraBelow);
                }
                for (Segment* s = m->first(); s; s = s->next()) {
                    applyLyricsAboveShift(s, staffIdx, a);
                }
            }
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace Cv
