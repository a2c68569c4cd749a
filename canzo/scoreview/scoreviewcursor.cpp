// The score view's cursors: the note-input and playback cursor, the loop
// markers and the control cursor of smooth panning.

#include <cmath>
#include <cstdlib>

#include <QAction>

#include "appglobals.h"
#include "mainwindow.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "edit/inputstate.h"
#include "instruments/instrument.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/part.h"
#include "positioncursor.h"
#include "model/score.h"
#include "scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "seq.h"
#include "shortcut.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "style/style.h"
#include "model/system.h"

namespace Cv {

Fraction ScoreView::cursorTick() const
{
    return positionCursor->tick();
}

// Works only on a real change of visibility, so repeated calls cost no repaint. A null cursor is
// ignored.
void ScoreView::setCursorOn(bool on)
{
    if (positionCursor && positionCursor->visible() != on) {
        positionCursor->setVisible(on);
        repaintCursorRect(positionCursor->rect());
    }
}

// Sets just the flag: it asks for no repaint itself and, unlike setCursorOn(), needs an existing
// cursor.
void ScoreView::setCursorVisible(bool v)
{
    positionCursor->setVisible(v);
}

void ScoreView::setControlCursorVisible(bool v)
{
    controlCursor->setVisible(v);
}

// Places the cursor for note input. Position, staff and voice come from the score's input state,
// not from a tick passed in. On a tab staff with a current string the box shrinks to one line
// distance, and a note on that string gets selected.
void ScoreView::moveCursor()
{
    if (!score()) {
        return;
    }
    InputState& is = score()->inputState();
    Segment* seg = is.segment();
    if (!seg) {
        return;
    }
    // With multimeasure rests on, the input segment's own measure may be folded into another one.
    // The cursor then takes the ChordRest segment at the start of the measure that mmRest1()
    // returns.
    if (score()->styleB(Sid::createMultiMeasureRests)) {
        if (const Measure* mm = seg->measure()->mmRest1()) {
            seg = mm->findSegmentR(SegmentType::ChordRest, Fraction(0, 1));
            if (!seg) {
                return;
            }
        }
    }
    // A track packs staff and voice, four voices to a staff: track 6 is staff 1, voice 2. The
    // value -1 becomes 0 first, since -1 % 4 is -1 in C++ and would index selectColor out of
    // range.
    const int track = is.track() == -1 ? 0 : is.track();
    const int staffIdx = track / 4;
    const int voice = track % 4;
    QColor c(Canzo::selectColor[voice]);
    c.setAlpha(50);
    positionCursor->setColor(c);
    positionCursor->setTick(seg->tick());

    const System* system = seg->measure()->system();
    const Staff* staff = score()->staff(staffIdx);
    // without the system or the staff the cursor stays where it is
    if (!system || !staff || !system->page()) {
        return;
    }
    double x = seg->canvasPos().x();
    double y = system->staffYpage(staffIdx) + system->page()->pos().y();
    const double barNoteDistance = score()->styleP(Sid::barNoteDistance);
    // A segment closer to its measure's start than barNoteDistance is pushed right by the
    // shortfall: at 3 with a distance of 5, x grows by 2.
    if (seg->pos().x() < barNoteDistance) {
        x += barNoteDistance - seg->pos().x();
    }
    // The old rectangle has to be repainted before setRect() replaces it, or the cursor's former
    // image could stay on screen. The new one is repainted after the change.
    repaintCursorRect(positionCursor->rect());

    const double sp = score()->spatium();
    const double w = 2.0 * sp + PositionCursor::noteHeadWidth(score());
    const Fraction tick = is.tick();
    const StaffType* st = staff->staffType(tick);
    const double ld = st->lineDistance().val() * sp;
    const int lines = st->lines();
    x -= sp;
    double h = 0.0;
    const int strings = staff->part()->instrument(tick)->stringData()->strings();
    if (staff->isTabStaff(tick) && is.string() >= 0 && is.string() <= strings) {
        y = st->onLines() ? st->physStringToYOffset(is.string()) * sp + y - ld / 2.0 : y - ld;
        h = ld;
        // The selected chord can be another object than the one the segment stores for the same
        // track. It takes precedence, so the string lookup goes through its notes.
        const ChordRest* selected = score()->selection().cr();
        for (int t = staffIdx * 4; t < staffIdx * 4 + 4; ++t) {
            Element* e = seg->element(t);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            const Chord* chord = static_cast<Chord*>(e);
            if (selected && selected->type() == ElementType::CHORD && selected->segment() == seg
                && selected->track() == t) {
                chord = static_cast<const Chord*>(selected);
            }
            Note* found = nullptr;
            for (Note* n : chord->notes()) {
                if (n->string() == is.string()) {
                    found = n;
                    break;
                }
            }
            if (!found) {
                continue;
            }
            // A note already selected is left alone. Otherwise the input track is written again
            // after select(), so the voice worked out above holds whatever the selection did to
            // it.
            if (!found->selected()) {
                score()->select(found, SelectType::SINGLE, 0);
                is.setPrevTrack(is.track());
                is.setTrack(track);
            }
            // The first voice with a note on the string wins; later tracks of the staff are not
            // searched.
            break;
        }
    } else {
        y -= 2.0 * sp;
        // The box reaches 2 spatium beyond the staff at both ends. Five lines one spatium apart
        // give 4 + 4 = 8 spatium.
        h = (lines - 1) * ld + 4.0 * sp;
    }
    positionCursor->setRect(QRectF(x, y, w, h));
    repaintCursorRect(positionCursor->rect());
    if (ChordRest* cr = is.cr()) {
        adjustCanvasPosition(cr, false, -1);
    }
}

// Places the cursor for a given time. The x comes from interpolating between the two ends of the
// interval around the tick, so the cursor can stand between segments. Fraction(-1, 1) means no
// position and leaves the cursor untouched.
void ScoreView::moveCursor(const Fraction& tick)
{
    if (!score() || tick == Fraction(-1, 1)) {
        return;
    }
    const Measure* m = score()->tick2measureMM(tick);
    if (!m) {
        return;
    }
    Fraction t1;
    Fraction t2;
    double x1 = 0.0;
    double x2 = 0.0;
    if (!PositionCursor::findInterval(m, tick, true, true, &t1, &x1, &t2, &x2)) {
        return;
    }
    const double x = PositionCursor::interpolate(tick, t1, x1, t2, x2);
    QColor c(Canzo::selectColor[0]);
    c.setAlpha(50);
    positionCursor->setColor(c);
    positionCursor->setTick(tick);
    const System* system = m->system();
    if (!system || !system->page()) {
        return;
    }
    const double y = system->staffYpage(0) + system->page()->pos().y();
    repaintCursorRect(positionCursor->rect());
    const double sp = score()->spatium();
    // Starting 3 spatium higher and adding 6 to the height leaves 3 spatium below the bottom as
    // well.
    positionCursor->setRect(QRectF(x - sp, y - 3.0 * sp, 2.0 * sp + PositionCursor::noteHeadWidth(score()),
                                   6.0 * sp + PositionCursor::lastStaffBottom(score(), system, false)));
    repaintCursorRect(positionCursor->rect());

    // Must follow setRect() above, because moveControlCursor() reads the position cursor's new
    // rectangle as its target.
    if (score()->layoutMode() == LayoutMode::LINE && seq && seq->isPlaying() && smoothPanSettings.enabled) {
        moveControlCursor(tick);
    }
    if (mainWindowState() == STATE_PLAY) {
        const QAction* pan = getAction("pan");
        if (pan && pan->isChecked()) {
            adjustCanvasPosition(m, true, -1);
        }
    }
}

// Places one loop marker, a third as wide as the playback cursor. The in marker is shifted right
// by two thirds of its own width: with w = 6 it moves by 4.
void ScoreView::setLoopCursor(PositionCursor* cursor, const Fraction& tick, bool isIn)
{
    if (!score()) {
        return;
    }
    const Measure* m = score()->tick2measure(tick);
    if (!m) {
        return;
    }
    Fraction t1;
    Fraction t2;
    double x1 = 0.0;
    double x2 = 0.0;
    if (!PositionCursor::findInterval(m, tick, false, false, &t1, &x1, &t2, &x2)) {
        return;
    }
    const double sp = score()->spatium();
    const double w = (2.0 * sp + PositionCursor::noteHeadWidth(score())) / 3.0;
    double x = PositionCursor::interpolate(tick, t1, x1, t2, x2) - sp;
    if (isIn) {
        x += w / 1.5;
    }
    const System* system = m->system();
    if (!system || !system->page()) {
        return;
    }
    const double y = system->staffYpage(0) + system->page()->pos().y();
    const double h = 6.0 * sp + PositionCursor::lastStaffBottom(score(), system, true);
    // The tick is stored only once all lookups have succeeded, so an early return leaves the
    // marker wholly unchanged.
    cursor->setTick(tick);
    repaintCursorRect(cursor->rect());
    cursor->setRect(QRectF(x, y - 3.0 * sp, w, h));
    repaintCursorRect(cursor->rect());
}

// Supplies the ends of the linear map between canvas x and playing time. With first = 0, last =
// 1000 and millis = 10000, x = 250 matches 2500 ms. Callers divide by both last - first and
// millis, so they must stop when this returns false.
bool ScoreView::panStretch(double* first, double* last, double* millis) const
{
    if (!score() || !score()->firstMeasure() || !score()->lastMeasure()) {
        return false;
    }
    *first = score()->firstMeasure()->pos().x();
    *last = score()->lastMeasure()->pos().x();
    *millis = double(score()->durationWithoutRepeats()) * 1000.0;
    // one measure or no playing time give no stretch to map
    return *last != *first && *millis > 0.0;
}

// Sets panTime from the position cursor's x, so that later calls of moveControlCursor() continue
// from there. With first = 100, last = 1100 and millis = 10000, x = 350 gives 2500 ms, which maps
// back to 350 less one spatium.
void ScoreView::moveControlCursorNearCursor()
{
    double first = 0.0;
    double last = 0.0;
    double millis = 0.0;
    if (!panStretch(&first, &last, &millis)) {
        return;
    }
    const QRectF pr = positionCursor->rect();
    panTime = (pr.x() - first) / (last - first) * millis;
    const double x = panTime / millis * (last - first) + first - score()->spatium();
    controlCursor->setRect(QRectF(x, pr.y(), pr.width(), pr.height()));
}

bool ScoreView::isCursorDistanceReasonable() const
{
    const double viewWidth = imatrix.mapRect(QRectF(QWidget::geometry())).width();
    const double cp = smoothPanSettings.cursorPosition;
    const double p = positionCursor->rect().x();
    const double c = controlCursor->rect().x();
    const double dist = std::fabs(c - p);
    if (p > c && smoothPanSettings.teleportRight) {
        return dist < (1.0 - cp + 0.15) * viewWidth;
    }
    if (c > p && smoothPanSettings.teleportLeft) {
        return dist < (cp + 0.07) * viewWidth;
    }
    return true;
}

// Glides the control cursor after the position cursor. The state kept between calls is panTime,
// advanced by elapsed time times panSpeed and then mapped to x; the gap between the cursors only
// steers the speed.
void ScoreView::moveControlCursor(const Fraction& tick)
{
    double first = 0.0;
    double last = 0.0;
    double millis = 0.0;
    if (!panStretch(&first, &last, &millis)) {
        return;
    }
    const double p = positionCursor->rect().x();
    const double c = controlCursor->rect().x();
    QColor green(Qt::green);
    green.setAlpha(30);
    controlCursor->setColor(green);
    controlCursor->setTick(tick);
    // Positive when the position cursor is ahead, which calls for more speed; negative when the
    // control cursor has overtaken it.
    const int d = int(p) - int(c);
    const SmoothPanSettings& sps = smoothPanSettings;
    if (seq && seq->isPlaying() && isCursorDistanceReasonable()) {
        double s = panSpeed;
        // The first matching branch wins, so the speed changes at most once per call. A large gap
        // accelerates, each nearer threshold only up to its own speed; once the gap has shrunk,
        // the speed steps back or returns to baseSpeed. The left and slow values do the same in
        // the other direction.
        if (d > sps.right[0] || (d > sps.right[1] && s < sps.fast[0]) || (d > sps.right[2] && s < sps.fast[1])) {
            s += sps.speedStep;
        } else if ((s > sps.fast[0] && d < sps.right[1]) || (s > sps.fast[1] && d < sps.right[2])) {
            s -= sps.speedStep;
        } else if (s > sps.fast[2] && d < sps.right[3]) {
            s = sps.baseSpeed;
        } else if (d < sps.left[0]) {
            s -= sps.speedStep;
        } else if ((s < sps.slow[0] && d > sps.left[1]) || (s < sps.slow[1] && d > sps.left[2])) {
            s += sps.speedStep;
        } else if (s < sps.slow[2] && d > sps.left[3]) {
            s = sps.baseSpeed;
        }
        // Clamping comes after the step, since a step may overshoot either limit.
        if (s < sps.minSpeed) {
            s = sps.minSpeed;
        } else if (s > sps.maxSpeed) {
            s = sps.maxSpeed;
        }
        panSpeed = s;
        // Without a running frame timer there is no elapsed time, so panTime stays put. At speed
        // 1, a 16 ms frame adds 16 ms; at 1.5 it adds 24.
        if (panFrameTimer.isValid()) {
            const double e = double(panFrameTimer.elapsed());
            if (sps.advancedWeighting && s != sps.minSpeed && s != sps.maxSpeed) {
                panTime += e * s * panSpeedWeight + panSampleDelta / 500.0 * e * panMeasuredWeight;
            } else {
                panTime += e * s;
            }
        }
    } else {
        // When playback is stopped or the gap is too large, panTime jumps to the position cursor
        // and the speed starts afresh.
        panTime = (p - first) / (last - first) * millis;
        panSpeed = sps.baseSpeed;
    }
    // The control cursor waits until the position cursor is more than 100 ahead. From then on the
    // restart makes each elapsed time span just one call to the next.
    if (!panFrameTimer.isValid()) {
        if (d > 100) {
            panFrameTimer.start();
        }
    } else {
        panFrameTimer.restart();
    }
    // Measures how far the position cursor travels per sample: from 300 to 340 gives a delta of
    // 40, and 340 starts the next sample.
    if (!panSampleTimer.isValid() && panFrameTimer.isValid()) {
        panSampleStartX = p;
        panSampleTimer.start();
    } else if (panSampleTimer.isValid() && panSampleTimer.elapsed() > panSampleInterval) {
        panSampleLastX = p;
        panSampleDelta = p - panSampleStartX;
        panSampleStartX = p;
        panSampleTimer.restart();
    }
    const QRectF pr = positionCursor->rect();
    const double x = panTime / millis * (last - first) + first - score()->spatium();
    controlCursor->setRect(QRectF(x, pr.y(), pr.width(), pr.height()));
    repaintCursorRect(controlCursor->rect());
}

// The loop markers take their place from the master score; the tick argument counts only for
// POS::CURRENT.
void ScoreView::posChanged(POS pos, unsigned tick)
{
    if (!score()) {
        return;
    }
    switch (pos) {
    case POS::LEFT:
        loopInCursor->move(score()->masterScore()->pos(POS::LEFT));
        break;
    case POS::RIGHT:
        loopOutCursor->move(score()->masterScore()->pos(POS::RIGHT));
        break;
    case POS::CURRENT:
        if (mainWindowScoreView() == this || moveWhenInactive) {
            // During note entry the cursor follows the input state, so the reported tick is
            // ignored.
            if (state == ViewState::NOTE_ENTRY) {
                moveCursor();
            } else {
                // The largest 32-bit unsigned value stands for no position and becomes
                // Fraction(-1, 1), on which moveCursor() returns at once.
                moveCursor(tick == 4294967295u ? Fraction(-1, 1) : Fraction::fromTicks(int(tick)));
            }
        }
        break;
    }
}

void ScoreView::loopToggled(bool on)
{
    if (!score() || !score()->lastMeasure()) {
        return;
    }
    MasterScore* ms = score()->masterScore();
    // Both positions at zero mean no range has been chosen, so the loop is stretched to the end of
    // the last measure before the markers are placed.
    if (ms->pos(POS::LEFT).numerator() == 0 && ms->pos(POS::RIGHT).numerator() == 0) {
        ms->setPos(POS::RIGHT, score()->lastMeasure()->endTick());
    }
    loopInCursor->move(ms->pos(POS::LEFT));
    loopOutCursor->move(ms->pos(POS::RIGHT));
    loopInCursor->setVisible(on);
    loopOutCursor->setVisible(on);
    update();
}

}  // namespace Cv
