// The piano view's state, its mapping of ticks and pitches to the scene,
// the items built from the staff, zoom and scroll, and its painting: rows
// shaded by the stripe pattern, bar, beat and subdivision lines, the note
// blocks, the locators and the rubber band, all drawn for the exposed part
// of the scene only.

#include "pianoview.h"

#include <algorithm>
#include <cmath>

#include <QCursor>
#include <QGraphicsScene>
#include <QPainter>
#include <QScrollBar>

#include "notes/chord.h"
#include "instruments/instrument.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "pianoitem.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "model/segment.h"
#include "shortcut.h"
#include "signatures/sigevent.h"
#include "model/staff.h"
#include "maps/timesigmap.h"

namespace Cv {

namespace {

constexpr bool pianoScaleOf(int pitchClass, std::initializer_list<int> classes)
{
    for (int c : classes) {
        if (c == pitchClass) {
            return true;
        }
    }
    return false;
}

// Expands the pitch classes of a scale into twelve flags, indexed from 0 for C to 11 for B. The
// list is variadic because its commas would otherwise split it into separate macro arguments; for
// 0, 3, 6, 9 the flags at those four places are true and the other eight false.
#define CV_PIANO_PATTERN(name, ...)                                                                               \
    {                                                                                                             \
        QString::fromUtf8(name), {                                                                                \
            pianoScaleOf(0, { __VA_ARGS__ }), pianoScaleOf(1, { __VA_ARGS__ }), pianoScaleOf(2, { __VA_ARGS__ }),   \
                pianoScaleOf(3, { __VA_ARGS__ }), pianoScaleOf(4, { __VA_ARGS__ }), pianoScaleOf(5, { __VA_ARGS__ }), \
                pianoScaleOf(6, { __VA_ARGS__ }), pianoScaleOf(7, { __VA_ARGS__ }), pianoScaleOf(8, { __VA_ARGS__ }), \
                pianoScaleOf(9, { __VA_ARGS__ }), pianoScaleOf(10, { __VA_ARGS__ }),                                \
                pianoScaleOf(11, { __VA_ARGS__ })                                                                 \
        }                                                                                                         \
    }

}  // namespace

// The view stores a pattern as its index in this table, so changing the order changes what a
// stored index means. The 24 patterns take 0 to 23; the entry with the empty name closes the list
// and lies outside the range that drawBackground() uses.
const BarPattern PianoView::barPatterns[] = {
    CV_PIANO_PATTERN("C major / A minor", 0, 2, 4, 5, 7, 9, 11),
    CV_PIANO_PATTERN("D♭ major / B♭ minor", 0, 1, 3, 5, 6, 8, 10),
    CV_PIANO_PATTERN("D major / B minor", 1, 2, 4, 6, 7, 9, 11),
    CV_PIANO_PATTERN("E♭ major / C minor", 0, 2, 3, 5, 7, 8, 10),
    CV_PIANO_PATTERN("E major / C♯ minor", 1, 3, 4, 6, 8, 9, 11),
    CV_PIANO_PATTERN("F major / D minor", 0, 2, 4, 5, 7, 9, 10),
    CV_PIANO_PATTERN("G♭ major / E♭ minor", 1, 3, 5, 6, 8, 10, 11),
    CV_PIANO_PATTERN("G major / E minor", 0, 2, 4, 6, 7, 9, 11),
    CV_PIANO_PATTERN("A♭ major / F minor", 0, 1, 3, 5, 7, 8, 10),
    CV_PIANO_PATTERN("A major / F♯ minor", 1, 2, 4, 6, 8, 9, 11),
    CV_PIANO_PATTERN("B♭ major / G minor", 0, 2, 3, 5, 7, 9, 10),
    CV_PIANO_PATTERN("B major / G♯ minor", 1, 3, 4, 6, 8, 10, 11),
    CV_PIANO_PATTERN("C Diminished", 0, 3, 6, 9),
    CV_PIANO_PATTERN("D♭ Diminished", 1, 4, 7, 10),
    CV_PIANO_PATTERN("D Diminished", 2, 5, 8, 11),
    CV_PIANO_PATTERN("C Half/Whole", 0, 1, 3, 4, 6, 7, 9, 10),
    CV_PIANO_PATTERN("D♭ Half/Whole", 1, 2, 4, 5, 7, 8, 10, 11),
    CV_PIANO_PATTERN("D Half/Whole", 0, 2, 3, 5, 6, 8, 9, 11),
    CV_PIANO_PATTERN("C Whole tone", 0, 2, 4, 6, 8, 10),
    CV_PIANO_PATTERN("D♭ Whole tone", 1, 3, 5, 7, 9, 11),
    CV_PIANO_PATTERN("C Augmented", 0, 4, 8),
    CV_PIANO_PATTERN("D♭ Augmented", 1, 5, 9),
    CV_PIANO_PATTERN("D Augmented", 2, 6, 10),
    CV_PIANO_PATTERN("E♭ Augmented", 3, 7, 11),
    { QString(), { false, false, false, false, false, false, false, false, false, false, false, false } },
};

#undef CV_PIANO_PATTERN

PianoView::PianoView()
    : QGraphicsView()
{
    setFrameStyle(QFrame::NoFrame);
    setLineWidth(0);
    setMidLineWidth(0);
    // The scene is a child of the view and is deleted with it; the note items are not, which is
    // why the destructor clears them.
    setScene(new QGraphicsScene(this));
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::AnchorUnderMouse);
    setMouseTracking(true);
}

PianoView::~PianoView()
{
    clearNoteData();
}

// The list owns its items. Every PianoItem pointer handed out by getSelectedItems() or pickNote()
// is dead after this call.
void PianoView::clearNoteData()
{
    qDeleteAll(_noteList);
    _noteList.clear();
}

void PianoView::repaintScene()
{
    scene()->update();
    viewport()->update();
}

QColor PianoView::themeColor(const char* role) const
{
    const bool dark = preferences.effectiveGlobalStyle() == CantoviaEffectiveStyleType::Dark;
    return preferences.getColor(QString(dark ? "ui/pianoroll/dark/" : "ui/pianoroll/light/") + role);
}

// Tracks are numbered through the whole score, VOICES of them for each staff in turn, so the
// staff's first voice is at its index times VOICES.
int PianoView::staffTrack(int voice) const
{
    return _staff->idx() * VOICES + voice;
}

// Rows run downwards from pitch 127. With rows 14 pixels high, y 13.9 is cut to 13 and gives 127,
// and y 14 gives 126. Nothing is clamped: a point above or below the rows gives a pitch outside 0
// to 127.
int PianoView::pixelYToPitch(double y) const
{
    // the top pixel line of a row belongs to that row
    return 127 - int(std::floor(double(int(y)) / _noteHeight));
}

// The notes hold the selection, not the items, so it survives a rebuild of the items. The result
// follows the order of the note list and does not own what it points to.
QList<PianoItem*> PianoView::getSelectedItems() const
{
    QList<PianoItem*> l;
    for (PianoItem* item : _noteList) {
        if (item->note()->selected()) {
            l.append(item);
        }
    }
    return l;
}

// A missing segment, an empty track and a rest all give an empty list.
QVector<Note*> PianoView::getSegmentNotes(Segment* seg, int track) const
{
    QVector<Note*> notes;
    Element* e = seg ? seg->element(track) : nullptr;
    if (e && e->type() == ElementType::CHORD) {
        for (Note* n : static_cast<Chord*>(e)->notes()) {
            notes.append(n);
        }
    }
    return notes;
}

// Tests a single point by passing it as both ends of the range. Where blocks overlap, the one that
// comes first in the note list is taken.
PianoItem* PianoView::pickNote(int tick, int pitch) const
{
    for (PianoItem* item : _noteList) {
        if (item->intersects(tick, tick, pitch, pitch)) {
            return item;
        }
    }
    return nullptr;
}

QAction* PianoView::getAction(const char* name)
{
    Shortcut* s = Shortcut::getShortcut(name);
    return s ? s->action() : nullptr;
}

// The 960 extra ticks are the 480 before tick 0 and as many after the last measure. A score of
// 1920 ticks at zoom 0.1 is 288 pixels wide, and rows of 14 pixels make it 1792 high. The scroll
// bars take their range from this rectangle, so it must be set before scrolling to a place that a
// zoom or a new staff has opened up.
void PianoView::updateBoundingSize()
{
    Measure* last = _staff ? _staff->score()->lastMeasure() : nullptr;
    _ticks = last ? (last->tick() + last->ticks()).ticks() : 0;
    scene()->setSceneRect(0.0, 0.0, (_ticks + 960) * _xZoom, _noteHeight * 128.0);
    emit originMoved();
}

void PianoView::addChord(Chord* chord, int voice)
{
    // Grace notes go into the list ahead of the notes of their main chord, and so are painted
    // before them and found first by pickNote().
    for (Chord* grace : chord->graceNotes()) {
        addChord(grace, voice);
    }
    for (Note* note : chord->notes()) {
        // a note tied to from before is part of the block of the first one
        if (!note->tieBack()) {
            _noteList.append(new PianoItem(note, this));
        }
    }
}

// Throws away all the items and builds them anew from the staff, walking each chord segment of the
// score and each voice in it. Pointers to items taken earlier must not be used afterwards; those
// who need the new items can wait for notesRebuilt.
void PianoView::updateNotes()
{
    // Clearing the scene would send out its signals while the list is half taken down. They stay
    // blocked until the new items are in place, and the earlier state is put back rather than
    // simply unblocked.
    const bool blocked = scene()->blockSignals(true);
    scene()->clearFocus();
    scene()->clear();
    clearNoteData();
    // An index of -1 would give negative tracks to look up, so such a staff leaves the view empty.
    if (_staff && _staff->idx() != -1) {
        Score* score = _staff->score();
        const int startTrack = staffTrack(0);
        for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            for (int voice = 0; voice < VOICES; ++voice) {
                Element* e = s->element(startTrack + voice);
                if (e && e->type() == ElementType::CHORD) {
                    addChord(static_cast<Chord*>(e), voice);
                }
            }
        }
        for (int i = 0; i < 3; ++i) {
            moveLocator(i);
        }
    }
    scene()->blockSignals(blocked);
    repaintScene();
    emit notesRebuilt();
}

void PianoView::setStaff(Staff* staff, Pos* locators)
{
    // Set before the early return, so that the same staff may come with another array of locators.
    _locators = locators;
    if (staff == _staff) {
        return;
    }
    _staff = staff;
    setEnabled(staff != nullptr);
    if (!staff) {
        const bool blocked = scene()->blockSignals(true);
        scene()->clear();
        clearNoteData();
        scene()->blockSignals(blocked);
        return;
    }
    _trackingPos = Pos(staff->score()->tempomap(), staff->score()->sigmap());
    // The scene gets its size first, since the items' places and the scroll range both depend on
    // the staff now shown.
    updateBoundingSize();
    updateNotes();

    QRectF all;
    QRectF sel;
    for (PianoItem* item : _noteList) {
        all |= item->boundingRect();
        if (item->note()->selected()) {
            sel |= item->boundingRect();
        }
    }
    const QRectF view = mapToScene(viewport()->rect()).boundingRect();
    double x = 0.0;
    double y = view.y() - view.height() / 2.0;
    // The selected notes decide where the view opens, or else all notes. The first of them goes to
    // the left edge, and vertically they are centred: for a block at y 700, 14 high, in a view of
    // 400, the top becomes 700 + (14 - 400) / 2 = 507, which puts the block's middle at 707, the
    // middle of the view.
    if (!sel.isNull()) {
        x = sel.x();
        y = sel.y() + (sel.height() - view.height()) / 2.0;
    } else if (!_noteList.isEmpty()) {
        x = all.x();
        y = all.y() + (all.height() - view.height()) / 2.0;
    }
    horizontalScrollBar()->setValue(int(x));
    verticalScrollBar()->setValue(std::max(0, int(y)));
}

// The margin is half the view, so the two tests meet in the middle and both lead to the same
// place: the tick is centred wherever it was. In a view 800 wide, x 1000 scrolls to 600, while x
// 48 would give -352 and stops at 0.
void PianoView::ensureVisible(int tick)
{
    const QRectF view = mapToScene(viewport()->rect()).boundingRect();
    const double x = tickToPixelX(tick);
    const double margin = view.width() / 2.0;
    double value = horizontalScrollBar()->value();
    if (view.x() + margin > x) {
        value = x - margin;
    } else if (x >= view.x() + view.width() - margin) {
        value = x - view.width() + margin;
    }
    horizontalScrollBar()->setValue(std::max(0, int(value)));
}

void PianoView::resizeEvent(QResizeEvent* event)
{
    // The view's own move handling leaves the graphics view no record of
    // the pointer: what lies under it is taken here, also when the pointer
    // came in without moving, as when the window opened under it.
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    if (!underMouse() || !viewport()->rect().contains(pointer)) {
        // Nothing of the scene lies under the pointer: the view's middle
        // stays. The graphics view's own anchor would put the scene's start
        // under a pointer the view still counts as over it.
        setResizeAnchor(QGraphicsView::AnchorViewCenter);
        QGraphicsView::resizeEvent(event);
        setResizeAnchor(QGraphicsView::AnchorUnderMouse);
        emit originMoved();
        return;
    }
    // Remembers the point of the scene under the pointer, so that it can be brought back there
    // once the size has changed.
    const QPointF under = mapToScene(pointer);
    // The base class must not move the scene by an anchor of its own here, or its shift would add
    // to the one made below.
    setResizeAnchor(QGraphicsView::NoAnchor);
    QGraphicsView::resizeEvent(event);
    setResizeAnchor(QGraphicsView::AnchorUnderMouse);
    const QPointF now = mapToScene(pointer);
    // The same viewport point is mapped again after the resize. If it showed scene x 500 before
    // and 480 now, the bar moves on by 20 at scale 1; the matrix factor turns scene units into the
    // pixels the scroll bar counts.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound((under.x() - now.x()) * transform().m11()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound((under.y() - now.y()) * transform().m22()));
    emit originMoved();
}

// Zooms around the pointer: what lies under it is noted in units that do not depend on the zoom,
// the scene is resized and rebuilt, and the scroll bar then brings that spot back under it.
void PianoView::zoomView(int step, bool horizontal, int x, int y)
{
    const QRectF view = mapToScene(viewport()->rect()).boundingRect();
    if (horizontal) {
        const int tick = pixelXToTick(x + int(view.x()));
        // Each step is a factor of 1.1, so two steps give 1.21 and a step of -1 undoes a step of
        // 1, apart from rounding.
        _xZoom *= std::pow(1.1, step);
        emit xZoomChanged(_xZoom);
        updateBoundingSize();
        updateNotes();
        horizontalScrollBar()->setValue(tickToPixelX(tick) - x);
    } else {
        const int height = std::min(20, std::max(8, _noteHeight + step));
        // Counted in rows, with the old height. With y 100 in a view that starts at 600 and rows
        // of 14, the pointer is 50 rows down; at a height of 15 that is pixel 750, so the bar goes
        // to 650.
        const double ratio = double(y + int(view.y())) / _noteHeight;
        _noteHeight = height;
        emit noteHeightChanged(height);
        updateBoundingSize();
        updateNotes();
        verticalScrollBar()->setValue(int(height * ratio) - y);
    }
    repaintScene();
}

// Which locator moved makes no difference: painting reads all three from the shared array, so a
// repaint is enough.
void PianoView::moveLocator(int)
{
    repaintScene();
}

void PianoView::setXZoom(int value)
{
    if (value != _xZoom) {
        _xZoom = value;
        repaintScene();
        emit xZoomChanged(_xZoom);
    }
}

void PianoView::setTuplet(int n)
{
    if (n != _tuplet) {
        _tuplet = n;
        repaintScene();
        emit tupletChanged(n);
    }
}

void PianoView::setSubdiv(int n)
{
    if (n != _subdiv) {
        _subdiv = n;
        repaintScene();
        emit subdivChanged(n);
    }
}

void PianoView::setBarPattern(int n)
{
    if (n != _barPattern) {
        // Stored as given; drawBackground() limits it to the table when it looks up the pattern.
        _barPattern = n;
        repaintScene();
        emit barPatternChanged(n);
    }
}

void PianoView::togglePitchHighlight(int pitch)
{
    // The pitch indexes the highlight flags directly, so values outside the 128 keys must stop
    // here.
    if (pitch < 0 || pitch > 127) {
        return;
    }
    _pitchHighlight[pitch] = !_pitchHighlight[pitch];
    repaintScene();
}

void PianoView::showNoteTweaker()
{
    emit showNoteTweakerRequest();
}

// Gives the ticks of a bar's beat lines, thinned out when zoomed out so that they stay about 20
// pixels apart. The first beat is part of the result whenever the time signature is usable.
QVector<int> PianoView::beatLineTicks(int bar) const
{
    QVector<int> ticks;
    Score* score = _staff->score();
    const Pos start(score->tempomap(), score->sigmap(), bar, 0, 0);
    const TimeSigFrac sig = start.timesig().timesig();
    int n = sig.numerator();
    if (sig.denominator() < 0) {
        n = -n;
    }
    // in compound time the beat is three units of the denominator
    const int units = n > 3 && n % 3 == 0 ? 3 : 1;
    const int beatTicks = sig.dUnitTicks() * units;
    // Without a length the division below would be by zero, and a bar without beats has no lines
    // to give.
    if (beatTicks <= 0 || n <= 0) {
        return ticks;
    }
    // In 4/4 at zoom 0.03 a beat is 14.4 pixels wide: 20 / 14.4 is rounded up to 2, and the lines
    // fall on beats 0 and 2. Doubling the step makes each coarser grid a part of the finer one, so
    // zooming drops lines without shifting those that stay.
    const int wanted = int(std::ceil(20.0 / (beatTicks * _xZoom)));
    int step = 1;
    while (step < wanted) {
        step *= 2;
    }
    for (int beat = 0; beat < n; beat += step * units) {
        ticks.append(int(Pos(score->tempomap(), score->sigmap(), bar, beat, 0).tick()));
    }
    return ticks;
}

namespace {

// The solid lines of the grid, filled as the rectangles of pixels a square
// capped pen of the given width covers: far cheaper than stroking them.
void lineAcross(QPainter* p, int y, double left, double right, int width, const QColor& color)
{
    // A square cap reaches half the width past both ends: a line of width 2 at y 100 from 0 to 50
    // fills x -1 to 51 and y 99 to 101.
    p->fillRect(QRectF(left - width / 2.0, y - width / 2.0, right - left + width, width), color);
}

void lineDown(QPainter* p, int x, int top, int bottom, int width, const QColor& color)
{
    p->fillRect(QRectF(x - width / 2.0, top - width / 2.0, width, bottom - top + width), color);
}

}  // namespace

// Paints from back to front: ground, rows, grid, notes, dragged notes, locators, rubber band. Each
// layer covers the ones before, so the order matters.
void PianoView::drawBackground(QPainter* p, const QRectF& r)
{
    if (!_staff) {
        return;
    }
    setFrameShape(QFrame::NoFrame);
    Score* score = _staff->score();

    const QColor rubberColor = themeColor("selectionBox/color");
    const QColor highlightColor = themeColor("background/keys/highlight/color");
    const QColor whiteColor = themeColor("background/keys/white/color");
    const QColor outsideColor = themeColor("background/base/color");
    const QColor blackColor = themeColor("background/keys/black/color");
    const QColor gridColor = themeColor("background/gridLine/color");
    QColor rubberFill = rubberColor;
    rubberFill.setAlpha(128);
    const QPen barPen(gridColor, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QPen beatPen(gridColor, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QPen subdivPen(gridColor, 1.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);

    const int x0 = tickToPixelX(0);
    const int xEnd = tickToPixelX(_ticks);

    // ground
    p->fillRect(r, whiteColor);
    // The stretches before tick 0 and after the last measure get their own colour. They are cut to
    // the exposed rectangle, so little is filled however large they are.
    p->fillRect(QRectF(-1000000.0, 0.0, 1000000.0 + x0, 1000000.0) & r, outsideColor);
    p->fillRect(QRectF(xEnd, 0.0, 1000000.0 - xEnd, 1000000.0) & r, outsideColor);

    // rows
    const double left = std::max(double(x0), r.left());
    const double right = std::min(double(xEnd), left + r.width());
    // Turns the exposed heights into pitches, rounding outwards. With rows of 14 and the top at
    // 700, (1792 - 700) / 14 = 78: that row ends exactly at 700, and it is included because its
    // bottom line lies on the edge.
    const int topPitch = std::min(127, int(std::ceil((128.0 * _noteHeight - r.top()) / _noteHeight)));
    const int bottomPitch = std::max(0, int(std::floor((128.0 * _noteHeight - r.bottom()) / _noteHeight)));
    const Instrument* instrument = _staff->part()->instrument(Fraction(-1, 1));
    const int transpose = instrument ? instrument->transpose().chromatic : 0;
    const BarPattern& pattern = barPatterns[std::max(0, std::min(_barPattern, 23))];
    const double fillLeft = std::max(double(x0), r.left());
    const double fillRight = std::min(double(xEnd), r.right());
    for (int pitch = bottomPitch; pitch <= topPitch; ++pitch) {
        // The transposition is taken off, so the pattern follows the written pitch: with -2, the
        // key 58 gives 58 + 2 + 60 = 120 and thus degree 0, a written C. Adding 12 and taking the
        // remainder once more keeps the index from going negative for large transpositions.
        const int degree = ((pitch - transpose + 60) % 12 + 12) % 12;
        const int y = (127 - pitch) * _noteHeight;
        // A highlighted key wins over the pattern. Rows in the scale are left alone and show the
        // white ground painted before.
        if (_pitchHighlight[pitch] || !pattern.isInScale[degree]) {
            p->fillRect(QRectF(fillLeft, y, fillRight - fillLeft, _noteHeight),
                        _pitchHighlight[pitch] ? highlightColor : blackColor);
        }
        // The line lies on the lower edge of the row; the thicker one under degree 0 marks where
        // an octave begins.
        lineAcross(p, y + _noteHeight, left, right, degree == 0 ? 2 : 1, gridColor);
    }

    // bars, beats and subdivisions
    TempoMap* tempo = score->tempomap();
    TimeSigMap* sig = score->sigmap();
    int firstBar = 0;
    int lastBar = 0;
    int beat = 0;
    int tick = 0;
    // The pixels of the lead-in give negative ticks, which must become 0 before the cast to
    // unsigned.
    Pos(tempo, sig, unsigned(std::max(0, pixelXToTick(int(left)))), TType::TICKS).mbt(&firstBar, &beat, &tick);
    Pos(tempo, sig, unsigned(std::max(0, pixelXToTick(int(right)))), TType::TICKS).mbt(&lastBar, &beat, &tick);
    const int top = int(r.top());
    const int bottom = int(r.bottom());
    // A triplet with one subdivision gives 3 * 2 = 6 parts, a line every 80 ticks. The limit of 20
    // keeps the shift within an int.
    const int count = _tuplet * (1 << std::max(0, std::min(_subdiv, 20)));
    for (int bar = firstBar; bar <= lastBar; ++bar) {
        for (int beatTick : beatLineTicks(bar)) {
            const int x = tickToPixelX(beatTick);
            lineDown(p, x, top, bottom, 1, gridColor);
            if (count > 1) {
                p->setPen(subdivPen);
                for (int j = 1; j < count; ++j) {
                    // Multiplying before dividing cuts each line's tick on its own, so rounding
                    // does not add up: in seven parts the first lines are at 68, 137 and 205.
                    const int sx = tickToPixelX(beatTick + 480 * j / count);
                    p->drawLine(sx, top, sx, bottom);
                }
            }
        }
        // Drawn after the beat lines, as the first beat of the bar has just put a thinner line in
        // the same place.
        const int x = tickToPixelX(int(Pos(tempo, sig, bar, 0, 0).tick()));
        lineDown(p, x, top, bottom, 2, x > 0 ? gridColor : QColor(Qt::black));
    }

    // notes
    _exposed = r;
    _unselectedColor = themeColor("note/unselected/color");
    _selectedColor = themeColor("note/selected/color");
    _tieColor = themeColor("background/tie/color");
    p->save();
    for (const PianoItem* item : _noteList) {
        item->paint(p);
    }
    p->restore();
    _exposed = QRectF();

    if (_dragStyle == DragStyle::MOVE_NOTES) {
        p->save();
        drawDraggedNotes(p);
        p->restore();
    }

    // locators: the loop's lines, then the play line over them
    for (int i : { 1, 2, 0 }) {
        // A view without locators skips this layer and still goes on to the rubber band.
        if (!_locators) {
            break;
        }
        const Pos& l = _locators[i];
        if (l.valid() && l.tempoMap() && l.timeSigMap()) {
            const int x = tickToPixelX(int(l.tick()));
            p->setPen(QPen(i == 0 ? Qt::red : Qt::blue, 2.0));
            p->drawLine(x, top, x, bottom);
        }
    }

    // rubber band
    if (_dragStarted && _dragStyle == DragStyle::RUBBER_BAND && _editNoteTool == PianoRollEditTool::SELECT) {
        const int ax = int(_mouseDownPos.x());
        const int ay = int(_mouseDownPos.y());
        const int bx = int(_lastMousePos.x());
        const int by = int(_lastMousePos.y());
        // The corners are sorted, so a drag up or to the left works too. The 1 is added because a
        // QRect counts pixels: a band from 10 to 10 is one pixel wide, not empty.
        const QRect band(std::min(ax, bx), std::min(ay, by), std::abs(bx - ax) + 1, std::abs(by - ay) + 1);
        p->setPen(QPen(rubberColor, 2.0));
        p->setBrush(rubberFill);
        p->drawRect(band);
    }
}

}  // namespace Cv
