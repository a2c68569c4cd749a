/*
 * Lays out and draws the line that follows a sung syllable: a solid melisma line when the syllable
 * has a duration of its own, or a row of dashes to the next syllable when that duration is zero.
 * On the system where the line starts, layoutSystem() first has layout() work out the tick range,
 * which later systems then reuse, so the starting system has to come first. The segment's layout()
 * fits its ends to the syllables' text and settles the number and length of dashes, and draw()
 * relies on those results. Layout also writes back to the syllables, changing durations and
 * sometimes moving the next one.
 */
#include "lyricsline.h"

#include <QPainter>

#include "core/canzo.h"
#include "notes/chord.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "model/system.h"

namespace Cv {

namespace {

// The system holding the syllable's chord-rest, or null.
System* lyricsSystem(const Lyrics* l)
{
    const Element* p = l ? l->parent() : nullptr;
    if (!p || !p->isChordRest()) {
        return nullptr;
    }
    const Measure* m = static_cast<const ChordRest*>(p)->measure();
    return m ? m->system() : nullptr;
}

Segment* lyricsSegment(const Lyrics* l)
{
    const Element* p = l ? l->parent() : nullptr;
    return p && p->isChordRest() ? static_cast<const ChordRest*>(p)->segment() : nullptr;
}

// Looks at this one track only, so a chord in another voice of the staff doesn't count.
bool segmentHasChord(const Segment* s, int track)
{
    const Element* e = s ? s->element(track) : nullptr;
    return e && e->type() == ElementType::CHORD;
}

// The next chord/rest segment after s holding something on track's staff,
// or the score's last segment.
Segment* nextLyricsLineSegmentOrLast(const Score* score, const Segment* s, int track)
{
    Segment* n = s->nextCR(track, true);
    return n ? n : score->lastSegment();
}

}  // namespace

// ---------------------------------------------------------------------------
// LyricsLine
// ---------------------------------------------------------------------------

LyricsLine::LyricsLine(Score* s)
    : SLine(s, ElementFlag::NOT_SELECTABLE)
{
    setGenerated(true);
    setDiagonal(false);
    // The dash thickness is the starting value; layout() replaces it when the syllable has a
    // melisma.
    setLineWidth(score()->styleP(Sid::lyricsDashLineThickness));
    setAnchor(Anchor::SEGMENT);
}

LyricsLine::LyricsLine(const LyricsLine& l)
    : SLine(l)
{
}

Lyrics* LyricsLine::lyrics() const
{
    Element* p = parent();
    return p && p->type() == ElementType::LYRICS ? static_cast<Lyrics*>(p) : nullptr;
}

// A duration of one tick counts as a melisma here too, although layout() finds its end as it does
// for dashes.
bool LyricsLine::isEndMelisma() const
{
    const Lyrics* l = lyrics();
    return l && l->ticks() != Fraction(0, 1);
}

// Starts after s and looks through all voices of the staff, so the next syllable may be in another
// voice. Verse and placement must match. Gives null at the end of the score or when s is null.
Lyrics* LyricsLine::searchNextLyrics(const Segment* s, int staffIdx, int verse, Placement p)
{
    for (const Segment* seg = s ? s->next1(SegmentType::ChordRest) : nullptr; seg;
         seg = seg->next1(SegmentType::ChordRest)) {
        for (int t = staffIdx * VOICES; t < (staffIdx + 1) * VOICES; ++t) {
            const Element* e = seg->element(t);
            if (e && e->isChordRest()) {
                if (Lyrics* l = static_cast<const ChordRest*>(e)->lyrics(verse, p)) {
                    return l;
                }
            }
        }
    }
    return nullptr;
}

bool LyricsLine::setProperty(Pid id, const QVariant& v)
{
    if (id == Pid::SPANNER_TICKS) {
        Lyrics* l = lyrics();
        if (l && l->ticks() != Fraction(0, 1)) {
            // The line reaches one chord beyond the syllable's own duration, so the change is
            // passed on, not the new length. With a syllable of 1/4, a line of 1/2 and a new
            // length of 3/4, the syllable gets 1/2. This must precede setTicks(), as ticks() still
            // has to give the old length.
            l->undoChangeProperty(Pid::LYRIC_TICKS, QVariant::fromValue(l->ticks() + v.value<Fraction>() - ticks()));
        }
        setTicks(v.value<Fraction>());
    } else if (!SLine::setProperty(id, v)) {
        return false;
    }
    triggerLayoutAll();
    return true;
}

void LyricsLine::styleChanged()
{
    setLineWidth(score()->styleP(Sid::lyricsDashLineThickness));
}

void LyricsLine::layout()
{
    Lyrics* l = lyrics();
    Segment* ls = lyricsSegment(l);
    if (!ls) {
        return;
    }
    const Fraction oneTick = Fraction::fromTicks(1);
    const bool tempMelisma = l->ticks() == oneTick;
    if (tempMelisma) {
        // One tick marks a melisma that runs to the next syllable. Zeroing it for now sends it
        // through the dash branch below; the mark is put back at the end only if the line got a
        // length.
        l->setTicks(Fraction(0, 1));
    }
    if (l->ticks() != Fraction(0, 1)) {
        setLineWidth(score()->styleP(Sid::lyricsLineThickness));
        const Fraction start = ls->tick();
        Fraction end = l->endTick();
        const int tr = l->track();
        Segment* s = ls;
        while (s->tick() < end) {
            Segment* n = s->nextCR(tr, true);
            if (!n) {
                s = score()->lastSegment();
                // No segment lies at a negative tick, so the test below fails and the search for a
                // remaining chord takes over.
                end = Fraction(-1, 1);
                break;
            }
            s = n;
        }
        Segment* endSeg = nullptr;
        if (s && s->tick() == end && segmentHasChord(s, tr)) {
            // The line runs up to the segment after the last chord. With quarter notes, a syllable
            // at 0 and an end tick of 1/2, the next segment is at 3/4 and the line gets 3/4.
            endSeg = nextLyricsLineSegmentOrLast(score(), s, tr);
        } else if (s) {
            // the melisma lost chords: end it at the last chord still under it
            Segment* last = nullptr;
            for (Segment* p = s->prev1(SegmentType::ChordRest); p && p != ls; p = p->prev1(SegmentType::ChordRest)) {
                if (segmentHasChord(p, tr)) {
                    last = p;
                    break;
                }
            }
            if (last) {
                endSeg = nextLyricsLineSegmentOrLast(score(), last, tr);
            } else {
                Segment* n = s->nextCR(tr, true);
                if (n && segmentHasChord(n, tr)) {
                    last = s;
                    endSeg = n;
                } else {
                    // There is no chord left to extend under, so the syllable loses its melisma.
                    // The zero length makes layoutSystem() return no segment.
                    l->undoChangeProperty(Pid::LYRIC_TICKS, QVariant::fromValue(Fraction(0, 1)));
                    setTicks(Fraction(0, 1));
                    return;
                }
            }
            l->undoChangeProperty(Pid::LYRIC_TICKS, QVariant::fromValue(last->tick() - start));
        }
        if (endSeg) {
            setTicks(endSeg->tick() - start);
        }
    } else {
        _nextLyrics = searchNextLyrics(ls, l->staffIdx(), l->no(), l->placement());
        setTick2(_nextLyrics ? _nextLyrics->tick() : tick());
    }
    if (!ticks().isZero() && tempMelisma) {
        l->setTicks(oneTick);
    }
}

SpannerSegment* LyricsLine::layoutSystem(System* system)
{
    const Measure* fm = system->firstMeasure();
    if (!fm || !system->lastMeasure()) {
        return nullptr;
    }
    // True when the line doesn't start before this system. On continuation systems the range is
    // already known.
    if (tick() >= fm->tick()) {
        layout();
        if (ticks().isZero()) {
            return nullptr;
        }
    }
    SpannerSegment* seg = SLine::layoutSystem(system);
    if (!seg) {
        return nullptr;
    }
    const Lyrics* l = lyrics();
    // A one-tick melisma gets the syllable's width added to its end, on the first segment only.
    if (l && l->ticks() == Fraction::fromTicks(1) && seg == frontSegment()) {
        seg->rpos2().rx() += l->width();
    }
    if (seg->pos2().x() < 0.0) {
        seg->rpos2().rx() = 0.0;
    }
    return seg;
}

void LyricsLine::removeUnmanaged()
{
    Spanner::removeUnmanaged();
    if (Lyrics* l = lyrics()) {
        l->remove(this);
    }
}

LineSegment* LyricsLine::createLineSegment()
{
    LyricsLineSegment* seg = new LyricsLineSegment(this, score());
    seg->setTrack(track());
    seg->setColor(color());
    return seg;
}

// ---------------------------------------------------------------------------
// LyricsLineSegment
// ---------------------------------------------------------------------------

LyricsLineSegment::LyricsLineSegment(Spanner* sp, Score* s)
    : LineSegment(sp, s, ElementFlag::NOT_SELECTABLE | ElementFlag::ON_STAFF)
{
    setGenerated(true);
}

void LyricsLineSegment::layout()
{
    // Only the horizontal offset is kept; the vertical one is taken from a syllable further down.
    setOffset(QPointF(offset().x(), 0.0));
    LyricsLine* line = lyricsLine();
    Lyrics* lyr = line->lyrics();
    const bool melisma = line->isEndMelisma();
    _dashCount = 0;
    _dashLength = 0.0;
    if (line->ticks() <= Fraction(0, 1) || !lyr) {
        return;
    }
    const double sp = spatium();

    // the end: a dash pad before the next syllable on this system
    bool endOfSystem = false;
    double toX = 0.0;
    double fromX = 0.0;
    Lyrics* next = line->nextLyrics();
    const bool endSide = !melisma && next && isSingleEndType();
    if (endSide) {
        System* ns = lyricsSystem(next);
        if (ns != system() || !ns) {
            endOfSystem = true;
        } else {
            toX = next->bbox().left() + next->pagePos().x() - ns->pagePos().x();
            // The end is relative to the segment's start. With the start at 100, the end at 50,
            // toX 160 and a pad of 2, it grows by 8 and lies at 158, just before the next
            // syllable.
            rpos2().rx() += toX - ipos().x() - ipos2().x() - styleP(Sid::lyricsDashPad);
        }
    }

    // the start: after the syllable's text
    System* ls = lyricsSystem(lyr);
    if (isSingleBeginType() && ls) {
        fromX = lyr->bbox().left() + lyr->pagePos().x() - ls->pagePos().x() + lyr->bbox().width();
        const double shift = fromX - ipos().x() + styleP(melisma ? Sid::lyricsMelismaPad : Sid::lyricsDashPad);
        setPos(ipos().x() + shift, ipos().y());
        // Moving the start would carry the end along, so the same shift is taken off again.
        rpos2().rx() -= shift;
    }

    // on the baseline of the syllable it belongs to
    const Lyrics* yLyrics = lyr;
    if (isEndType()) {
        // Searched for anew because layout() looks up no next syllable for a melisma longer than
        // one tick.
        Lyrics* n = LyricsLine::searchNextLyrics(lyricsSegment(lyr), lyr->staffIdx(), lyr->no(), lyr->placement());
        if (n && lyricsSystem(n) == system()) {
            yLyrics = n;
        }
    }
    setPos(ipos().x(), yLyrics->ipos().y());
    setOffset(QPointF(offset().x(), yLyrics->offset().y()));

    if (melisma) {
        _dashCount = 1;
        // Raised by half its thickness, the line has its lower edge on the baseline.
        move(QPointF(0.0, -line->lineWidth() * 0.5));
        if (!isSingleEndType()) {
            rpos2().rx() -= styleP(Sid::minNoteDistance) * mag();
        }
    } else {
        const double xHeight = Canzo::fontMetrics(lyr->font(), false).xHeight() * Canzo::pixelRatio;
        move(QPointF(0.0, -xHeight * score()->styleD(Sid::lyricsDashYposRatio)));
        _dashLength = styleP(Sid::lyricsDashMaxLength) * mag();
        const double len = pos2().x();
        const double minLen = score()->styleV(Sid::lyricsDashMinLength).value<Spatium>().val() * sp;
        const double maxDist = score()->styleV(Sid::lyricsDashMaxDistance).value<Spatium>().val() * sp;
        // Too short a gap gets no dash, unless the line breaks off at the system's end or the
        // style forces one; the segment is then widened to the minimum.
        if (len < minLen) {
            if (endOfSystem || score()->styleB(Sid::lyricsDashForce)) {
                rpos2().rx() = minLen;
                _dashCount = 1;
                _dashLength = minLen;
            }
        } else if (len < maxDist * 1.5) {
            _dashCount = 1;
            _dashLength = std::min(_dashLength, len);
        } else {
            // With a maximum distance of 10, a length of 14 still gets one dash, 15 gets two and
            // 35 gets four.
            _dashCount = int(len / maxDist) + 1;
        }
        if (_dashCount == 0 && endSide && !endOfSystem && len > 0.0) {
            // With no dash between them the two syllables are joined: if this text ends at 50 and
            // the next starts at 53, the next moves left by 3. Its position must therefore be set
            // before this runs.
            next->move(QPointF(fromX - toX, 0.0));
        }
    }

    const Staff* st = staff();
    if (st) {
        if (const StaffType* t = st->staffType(tick())) {
            move(QPointF(0.0, t->yoffset().val() * sp));
        }
    }
    const QPointF p2 = pos2();
    setbbox(QRectF(QPointF(), p2).normalized().adjusted(-line->lineWidth() * 0.5, -line->lineWidth() * 0.5,
                                                        line->lineWidth() * 0.5, line->lineWidth() * 0.5));
}

void LyricsLineSegment::draw(QPainter* painter) const
{
    // Covers the early return in layout() and gaps without a dash, and keeps the division below
    // from dividing by zero.
    if (_dashCount < 1) {
        return;
    }
    const LyricsLine* line = lyricsLine();
    const Lyrics* lyr = line->lyrics();
    QPen pen(lyr ? lyr->curColor() : curColor());
    pen.setWidthF(line->lineWidth());
    pen.setCapStyle(Qt::FlatCap);
    painter->setPen(pen);
    const QPointF p2 = pos2();
    if (line->isEndMelisma()) {
        painter->drawLine(QPointF(), p2);
        return;
    }
    // Each dash is centred in an equal share of the length. For a length of 40 with four dashes of
    // 4, the step is 10 and the dashes start at 3, 13, 23 and 33.
    const double step = p2.x() / _dashCount;
    double x = (step - _dashLength) * 0.5;
    for (int i = 0; i < _dashCount; ++i, x += step) {
        painter->drawLine(QPointF(x, 0.0), QPointF(x + _dashLength, 0.0));
    }
}

}  // namespace Cv
