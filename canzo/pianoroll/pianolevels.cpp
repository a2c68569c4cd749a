// The levels lane: the marks of the current filter over the bar and beat
// grid, and the mouse gestures that set the selected notes' levels: a click
// sets those near it, a press on a mark drags that one level, a drag
// elsewhere draws a line across the levels it crosses.

#include "pianolevels.h"

#include <cmath>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include "core/canzo.h"
#include "notes/chord.h"
#include "notes/note.h"
#include "notes/noteevent.h"
#include "pianolevelsfilter.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "model/segment.h"
#include "signatures/sigevent.h"
#include "model/staff.h"

namespace Cv {

PianoLevels::PianoLevels(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    // Stays disabled until setScore brings a score, as a disabled widget gets no mouse input and
    // the gestures need a score to work on.
    setEnabled(false);
}

namespace {

void addChordNotes(Chord* chord, QList<Note*>& notes)
{
    // The recursion comes before the loop over the chord's own notes, which is what puts grace
    // notes first; the tie test applies to them too.
    for (Chord* grace : chord->graceNotes()) {
        addChordNotes(grace, notes);
    }
    for (Note* note : chord->notes()) {
        if (!note->tieBack()) {
            notes.append(note);
        }
    }
}

// The role is the tail of a preference key: "note/selected/color" in the dark style reads
// "ui/pianoroll/dark/note/selected/color". It is looked up at every call, so a repaint picks up a
// changed style.
QColor laneColor(const char* role)
{
    const bool dark = preferences.effectiveGlobalStyle() == CantoviaEffectiveStyleType::Dark;
    return preferences.getColor(QString(dark ? "ui/pianoroll/dark/" : "ui/pianoroll/light/") + role);
}

}  // namespace

QList<Note*> PianoLevels::staffNotes(Staff* staff)
{
    QList<Note*> notes;
    if (!staff || staff->idx() == -1) {
        return notes;
    }
    Score* score = staff->score();
    // Tracks are numbered VOICES to a staff, so staff 2 starts at 2 * VOICES. An index of -1 would
    // give a negative track, hence the early return above.
    const int startTrack = staff->idx() * VOICES;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int voice = 0; voice < VOICES; ++voice) {
            Element* e = s->element(startTrack + voice);
            if (e && e->type() == ElementType::CHORD) {
                addChordNotes(static_cast<Chord*>(e), notes);
            }
        }
    }
    return notes;
}

// Caches the score's tempo and time signature maps for the grid. The staff and note list stay as
// they are; setStaff and updateNotes handle those.
void PianoLevels::setScore(Score* score, Pos* locators)
{
    _score = score;
    _locators = locators;
    _tempoMap = score ? score->tempomap() : nullptr;
    _timeSigMap = score ? score->sigmap() : nullptr;
    setEnabled(score != nullptr);
    update();
}

void PianoLevels::setStaff(Staff* staff, Pos* locators)
{
    _locators = locators;
    // The same staff returns without rereading its notes, so after an edit within the staff call
    // updateNotes instead. The locators are stored before this test and are renewed either way.
    if (staff == _staff) {
        return;
    }
    _staff = staff;
    updateNotes();
}

void PianoLevels::updateNotes()
{
    _notes = staffNotes(_staff);
    // a drag goes on over the rebuild, unless its mark went with the notes
    if (_pickedNote && !_notes.contains(_pickedNote)) {
        // _pressOnMark stays set, so the rest of this drag does nothing instead of turning into a
        // line drawn across other notes.
        _pickedNote = nullptr;
        _pickedEvent = nullptr;
    }
    update();
}

PianoLevelsFilter* PianoLevels::filter() const
{
    // No bounds check here: setLevelsIndex lets only 0 to 4 into _levelsIndex.
    return PianoLevelsFilter::FILTER_LIST[_levelsIndex];
}

// The range maximum lies at the top margin, the minimum at the bottom one. With height 120 and a
// range of -1000 to 1000, value 500 gives 100 * (1 - 1500 / 2000) + 10 = 35. span is a double to
// keep the division from truncating.
int PianoLevels::valToPixelY(int v) const
{
    const PianoLevelsFilter* f = filter();
    const int h = height() - 2 * vMargin;
    const double span = f->maxRange() - f->minRange();
    return int(h * (1.0 - (v - f->minRange()) / span) + vMargin);
}

// Inverse of valToPixelY up to rounding: in the same 120 pixel lane, y 35 gives 2000 * (1 - 25 /
// 100) - 1000 = 500. The scale runs on through the margins, past the ends of the range.
int PianoLevels::pixelYToVal(int y) const
{
    const PianoLevelsFilter* f = filter();
    const double h = height() - 2 * vMargin;
    return int((f->maxRange() - f->minRange()) * (1.0 - (y - vMargin) / h) + f->minRange());
}

int PianoLevels::noteStartTick(const Note* note, const NoteEvent* evt)
{
    const Chord* chord = note->chord();
    int tick = chord->tick().ticks();
    if (evt) {
        // Multiplies before dividing, as 250 / 1000 alone would be 0 in integers. A chord at tick
        // 960 lasting 480 with on-time 250 starts its event at 960 + 120 = 1080.
        tick += chord->ticks().ticks() * evt->ontime() / 1000;
    }
    return tick;
}

// Lets callers loop alike for both kinds of filter. A note without play events yields an empty
// list under a per-event filter, so it has no mark and takes no level.
QList<NoteEvent*> PianoLevels::levelEvents(Note* note) const
{
    QList<NoteEvent*> events;
    if (filter()->isPerEvent()) {
        for (NoteEvent& e : note->playEvents()) {
            events.append(&e);
        }
    } else {
        events.append(nullptr);
    }
    return events;
}

void PianoLevels::setXpos(int x)
{
    _xpos = x;
    update();
}

void PianoLevels::setTuplet(int n)
{
    // Returning on an unchanged value also ends the echo when a connected control sends the same
    // number back.
    if (n == _tuplet) {
        return;
    }
    _tuplet = n;
    update();
    emit tupletChanged(n);
}

void PianoLevels::setSubdiv(int n)
{
    if (n == _subdiv) {
        return;
    }
    _subdiv = n;
    update();
    emit subdivChanged(n);
}

void PianoLevels::setXZoom(qreal zoom)
{
    // pixelXToTick and the grid spacing divide by the zoom, so it must stay above zero.
    _xZoom = zoom;
    update();
}

void PianoLevels::setPos(const Pos& pos)
{
    if (pos.valid() == _cursor.valid() && pos.tick() == _cursor.tick()) {
        return;
    }
    _cursor = pos;
    update();
}

void PianoLevels::setLevelsIndex(int index)
{
    if (index == _levelsIndex || index < 0 || index > 4) {
        return;
    }
    _levelsIndex = index;
    update();
    emit levelsIndexChanged(index);
}

void PianoLevels::paintGrid(QPainter& p, const QRect& area)
{
    const QColor gridColor = laneColor("background/gridLine/color");
    const QPen thick(gridColor, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QPen thin(gridColor, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QPen dotted(gridColor, 1.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    const int division = Canzo::division;

    // bars and beats, thinned in powers of two to stay minBeatGap apart
    int bar1, bar2, beat, tick;
    // Pixels left of tick 0 give negative ticks, which the cast to unsigned would turn into huge
    // ones; hence the clamp to 0.
    Pos(_tempoMap, _timeSigMap, unsigned(std::max(0, pixelXToTick(area.left()))), TType::TICKS).mbt(&bar1, &beat, &tick);
    Pos(_tempoMap, _timeSigMap, unsigned(std::max(0, pixelXToTick(area.right() + 1))), TType::TICKS)
        .mbt(&bar2, &beat, &tick);
    // Bars are taken as four beats long for this estimate. If division is 480, a zoom of 0.01
    // makes a beat 4.8 pixels wide: 20 / 4.8 rounds up to 5, and the next power of two gives a
    // beat step of 8. The bar step comes to 2.
    const int barSkip = int(std::pow(2.0, std::ceil(std::log2(std::ceil(minBeatGap / (4 * division * _xZoom))))));
    const int beatSkip = int(std::pow(2.0, std::ceil(std::log2(std::ceil(minBeatGap / (division * _xZoom))))));
    const int barStep = std::max(1, barSkip);
    const int beatStep = std::max(1, beatSkip);
    // Parts per beat: tuplet 3 with subdivision 1 gives 6, drawn as five dotted lines inside the
    // beat. The defaults 1 and 0 give 1, so none.
    const int subbeats = _tuplet << _subdiv;
    // Starts at a multiple of the step, so bar 5 with step 4 starts from 4. Otherwise partial
    // repaints would thin the bars differently depending on where their area begins.
    for (int bar = bar1 - bar1 % barStep; bar <= bar2; bar += barStep) {
        const int beats = Pos(_tempoMap, _timeSigMap, bar, 0, 0).timesig().timesig().numerator();
        for (int b = 0; b < beats; b += beatStep) {
            const int x = tickToPixelX(int(Pos(_tempoMap, _timeSigMap, bar, b, 0).tick()));
            if (x < 0) {
                continue;
            }
            p.setPen(b == 0 ? thick : thin);
            p.drawLine(x, 0, x, height());
            if (subbeats > 1) {
                p.setPen(dotted);
                for (int j = 1; j < subbeats; ++j) {
                    const int sx = tickToPixelX(int(Pos(_tempoMap, _timeSigMap, bar, b, j * division / subbeats).tick()));
                    p.drawLine(sx, 0, sx, height());
                }
            }
        }
    }

    // value lines with their numbers
    const PianoLevelsFilter* f = filter();
    const int gap = f->divisionGap();
    // Rounds outward in floating point so that the lines enclose the range even if it is no
    // multiple of the gap. A range of -1000 to 1000 with gap 250 runs from -4 to 4.
    const int kFirst = int(std::floor(double(f->minRange()) / gap));
    const int kLast = int(std::ceil(double(f->maxRange()) / gap));
    const QColor textColor = laneColor("background/text/color");
    const QFont font("FreeSans", 7);
    p.setFont(font);
    for (int k = kFirst; k <= kLast; ++k) {
        const int y = valToPixelY(k * gap);
        p.setPen(k == 0 || k == kFirst || k == kLast ? thick : thin);
        p.drawLine(0, y, width(), y);
        p.setPen(textColor);
        p.drawText(QRect(2, y - 12, width() - 2, 12), Qt::AlignLeft | Qt::AlignBottom, QString::number(k * gap));
    }
}

void PianoLevels::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), laneColor("background/base/color"));
    // The grid needs the maps taken from the score, so without one only the background is painted.
    if (!_score) {
        return;
    }
    paintGrid(p, e->rect());

    const QColor unselected = laneColor("note/unselected/color");
    const QColor selected = laneColor("note/selected/color");
    PianoLevelsFilter* f = filter();
    // Stems start at value 0 rather than at the lane's bottom, so negative levels hang below the
    // zero line.
    const int y0 = valToPixelY(0);
    // a level's stem, bar and dot with their pens reach 2 px left and right of it
    const int left = e->rect().left() - levelLen - 2;
    const int right = e->rect().right() + 2;
    p.setBrush(Qt::NoBrush);
    for (Note* note : _notes) {
        p.setPen(QPen(note->selected() ? selected : unselected, 2.0));
        for (NoteEvent* evt : levelEvents(note)) {
            const int x = tickToPixelX(noteStartTick(note, evt));
            if (x < left || x > right) {
                continue;
            }
            const int y = valToPixelY(f->value(_staff, note, evt));
            p.drawLine(x, y0, x, y);
            p.drawLine(x, y, x + levelLen, y);
            p.drawEllipse(QRect(x - 1, y - 1, 3, 3));
        }
    }
}

// When marks overlap, the first in score order wins, not the nearest. The outputs are written only
// on a hit, so the caller clears them beforehand.
bool PianoLevels::pickNoteEvent(int x, int y, bool selectedOnly, Note** note, NoteEvent** evt) const
{
    PianoLevelsFilter* f = filter();
    for (Note* n : _notes) {
        if (selectedOnly && !n->selected()) {
            continue;
        }
        for (NoteEvent* e : levelEvents(n)) {
            const int dx = tickToPixelX(noteStartTick(n, e)) - x;
            const int dy = valToPixelY(f->value(_staff, n, e)) - y;
            // Compares squared distances, with the radius itself excluded: an offset of (3, 2)
            // gives 13 and hits, (4, 0) gives 16 and misses.
            if (dx * dx + dy * dy < pickRadius * pickRadius) {
                *note = n;
                *evt = e;
                return true;
            }
        }
    }
    return false;
}

void PianoLevels::adjustLevel(Note* note, NoteEvent* evt, int value)
{
    filter()->setValue(_staff, note, evt, value);
    update();
    emit noteLevelsChanged();
}

void PianoLevels::adjustLevelLerp(int tick1, int value1, int tick2, int value2, bool selectedOnly)
{
    // Sorts the two ends by tick so that a drag to the left works like one to the right, each
    // value staying with its own tick.
    const bool firstIsLo = tick1 <= tick2;
    const int loTick = firstIsLo ? tick1 : tick2;
    const int loValue = firstIsLo ? value1 : value2;
    const int hiTick = firstIsLo ? tick2 : tick1;
    const int hiValue = firstIsLo ? value2 : value1;
    PianoLevelsFilter* f = filter();
    bool changed = false;
    // a level set may rebuild the list through the editor: walk a copy
    const QList<Note*> notes = _notes;
    for (Note* note : notes) {
        if (selectedOnly && !note->selected()) {
            continue;
        }
        for (NoteEvent* evt : levelEvents(note)) {
            const int t = noteStartTick(note, evt);
            if (t < loTick || t > hiTick) {
                continue;
            }
            // From tick 100 value 0 to tick 300 value 100, an event at 150 gets 50 * 100 / 200 =
            // 25. Equal ticks would divide by zero, so they take the low end's value.
            const int value = hiTick == loTick ? loValue : loValue + (t - loTick) * (hiValue - loValue) / (hiTick - loTick);
            f->setValue(_staff, note, evt, value);
            changed = true;
        }
    }
    // One signal for the whole sweep, and none if no level lay between the ends.
    if (changed) {
        update();
        emit noteLevelsChanged();
    }
}

void PianoLevels::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        return;
    }
    _mouseDown = true;
    _mouseDownPos = QPointF(e->pos());
    _lastMousePos = _mouseDownPos;
    _pickedNote = nullptr;
    _pickedEvent = nullptr;
    // Only a selected note's mark can be grabbed. The press changes no level yet; that waits for a
    // drag or the release.
    _pressOnMark = pickNoteEvent(e->pos().x(), e->pos().y(), true, &_pickedNote, &_pickedEvent);
}

void PianoLevels::mouseMoveEvent(QMouseEvent* e)
{
    if (!_mouseDown) {
        return;
    }
    const QPointF at(e->pos());
    if (!_dragStarted) {
        const QPointF d = at - _mouseDownPos;
        // Up to four pixels from the press still counts as a click; an offset of (3, 3), squared
        // 18, starts a drag.
        if (d.x() * d.x() + d.y() * d.y() <= pickRadius * pickRadius) {
            return;
        }
        _dragStarted = true;
    }
    if (_pressOnMark) {
        if (_pickedNote) {
            adjustLevel(_pickedNote, _pickedEvent, pixelYToVal(int(_lastMousePos.y())));
        }
    } else {
        // Covers the stretch since the last handled position, so notes passed between two mouse
        // events are not skipped. The first stretch begins at the press.
        const int tick1 = pixelXToTick(int(_lastMousePos.x()));
        const int tick2 = pixelXToTick(int(at.x()));
        int value1 = pixelYToVal(int(_lastMousePos.y()));
        int value2 = pixelYToVal(int(at.y()));
        if (e->modifiers() & Qt::ShiftModifier) {
            // Shift holds the value of the press point, which draws a level line however the
            // pointer wanders.
            value1 = value2 = pixelYToVal(int(_mouseDownPos.y()));
        }
        adjustLevelLerp(tick1, value1, tick2, value2, true);
    }
    _lastMousePos = at;
}

void PianoLevels::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        return;
    }
    // A click sets the selected levels within four pixels left and right to the pointer's value,
    // however far above or below their marks are. At zoom 0.1 that is about 40 ticks each way.
    if (_mouseDown && !_dragStarted) {
        _lastMousePos = QPointF(e->pos());
        const int x = e->pos().x();
        const int v = pixelYToVal(e->pos().y());
        adjustLevelLerp(pixelXToTick(x - pickRadius), v, pixelXToTick(x + pickRadius), v, true);
    }
    _mouseDown = false;
    // The press does not reset this flag, so it must be cleared here or the next click would be
    // taken for a drag.
    _dragStarted = false;
}

void PianoLevels::leaveEvent(QEvent* e)
{
    _cursor = Pos();
    // setPos does not emit this signal, so listeners are told here that the cursor was reset.
    emit posChanged(_cursor);
    update();
    QWidget::leaveEvent(e);
}

}  // namespace Cv
