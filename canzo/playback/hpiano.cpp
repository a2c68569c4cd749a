/*
 * Builds a row of key items in a graphics view and shows on them which pitches are held, played
 * back or selected. Held and playback pitches are kept in two sets that updateAllKeys merges into
 * the pressed state, while the selection marks are written straight to the keys. Pinch gestures
 * and the wheel with Control both zoom through setScale, which keeps the size limits in step with
 * the transform.
 */
#include "hpiano.h"

#include <algorithm>

#include <QGestureEvent>
#include <QPinchGesture>
#include <QWheelEvent>

#include "notes/chord.h"
#include "notes/note.h"
#include "pianokeyitem.h"
#include "edit/selection.h"

namespace Cv {

namespace {

// The key type and the offset from the running white-key edge, by pitch class.
struct PianoKeyPlace {
    int type;
    qreal offset;
    bool white;
};

// Starts at C. Black keys reach back over the white key before them, hence the negative offsets,
// and do not move the edge.
const PianoKeyPlace pianoKeyPlaces[12] = {
    { 0, 0, true },  { 7, -40.0 / 9.0, false }, { 1, 0, true }, { 7, -32.0 / 9.0, false },
    { 2, 0, true },  { 0, 0, true },            { 7, -40.0 / 9.0, false }, { 3, 0, true },
    { 7, -4, false }, { 4, 0, true },           { 7, -32.0 / 9.0, false }, { 2, 0, true },
};

}  // namespace

HPiano::HPiano(QWidget* parent) : QGraphicsView(parent)
{
    setLineWidth(0);
    setMidLineWidth(0);
    setScene(new QGraphicsScene(this));
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::AnchorUnderMouse);
    setMouseTracking(true);
    setRubberBandSelectionMode(Qt::IntersectsItemBoundingRect);
    setDragMode(QGraphicsView::RubberBandDrag);
    setScale(2.5);
    grabGesture(Qt::PinchGesture);
    setSceneRect(0.0, 0.0, 676.0, 40.0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Follows setScale, which may have set a lower maximum height for a keyboard without a parent.
    setMaximumSize(int(684 * _scale), 1000);

    qreal x = 0;
    for (int pitch = _firstKey; pitch <= _lastKey; ++pitch) {
        // The first key, an A, stands at 0 and moves the edge to 13; the black key after it stands
        // at 13 - 32/9, about 9.4. The 52 white keys fill 52 * 13 = 676, the width of the scene.
        auto key = new PianoKeyItem(this, pitch);
        const PianoKeyPlace& place = pianoKeyPlaces[pitch % 12];
        int type = place.type;
        // The keys at both ends have no black neighbour on their outer side, so they take types of
        // their own.
        if (type == 0 && pitch == _lastKey) {
            type = 6;
        } else if (type == 4 && pitch == _firstKey) {
            type = 5;
        }
        key->setType(type);
        key->setPos(x + place.offset, 0);
        if (place.white) {
            x += 13;
        }
        _keys.append(key);
        scene()->addItem(key);
    }
}

QSize HPiano::sizeHint() const
{
    return QSize(677, 41);
}

PianoKeyItem* HPiano::key(int pitch) const
{
    if (pitch < _firstKey || pitch > _lastKey) {
        return nullptr;
    }
    // Relies on the constructor appending the keys in pitch order without gaps: pitch 60 is at
    // index 39.
    return _keys[pitch - _firstKey];
}

void HPiano::setScale(double s)
{
    s = std::clamp(s, 0.5, 16.0);
    if (s == _scale) {
        return;
    }
    _scale = s;
    // A floating keyboard may not grow higher than its keys, 140 pixels at scale 2.5; a docked one
    // may fill its dock up to 1000.
    const bool floating = !parentWidget() || parentWidget()->isWindow();
    setMaximumSize(int(684 * s), floating ? int(56 * s) : 1000);
    setMinimumSize(int(100 * s), int(56 * s));
    setTransform(QTransform::fromScale(s, s));
}

void HPiano::setMaximum(bool topLevel)
{
    setMaximumSize(int(684 * _scale), topLevel ? int(56 * _scale) : 1000);
    updateAllKeys();
}

void HPiano::pressPitch(int pitch)
{
    _pressedPitches.insert(pitch);
    updateAllKeys();
}

void HPiano::releasePitch(int pitch)
{
    _pressedPitches.remove(pitch);
    updateAllKeys();
}

void HPiano::setPressedPlaybackPitches(const QSet<int>& pitches)
{
    _playbackPitches = pitches;
    updateAllKeys();
}

void HPiano::updateAllKeys()
{
    for (PianoKeyItem* key : qAsConst(_keys)) {
        // Either set is enough to light a key, so releasing a held key leaves it lit while
        // playback still sounds it. Pitches outside the keyboard match no key.
        key->setPressed(_pressedPitches.contains(key->pitch()) || _playbackPitches.contains(key->pitch()));
        key->update();
    }
}

void HPiano::changeSelection(const Selection& selection)
{
    // The old marks are cleared first because the loop over the notes only sets marks. A selected
    // note is also among its chord's notes, so its key gets both marks.
    for (PianoKeyItem* key : qAsConst(_keys)) {
        key->setHighlighted(false);
        key->setSelected(false);
    }
    for (const Note* n : selection.noteList(-1)) {
        if (PianoKeyItem* k = key(n->epitch())) {
            k->setSelected(true);
        }
        for (const Note* m : n->chord()->notes()) {
            if (PianoKeyItem* k = key(m->epitch())) {
                k->setHighlighted(true);
            }
        }
    }
    for (PianoKeyItem* key : qAsConst(_keys)) {
        key->update();
    }
}

void HPiano::clearSelection()
{
    for (PianoKeyItem* key : qAsConst(_keys)) {
        key->setHighlighted(false);
        key->setSelected(false);
        key->update();
    }
}

bool HPiano::event(QEvent* event)
{
    if (event->type() == QEvent::Gesture) {
        return gestureEvent(static_cast<QGestureEvent*>(event));
    }
    return QGraphicsView::event(event);
}

bool HPiano::gestureEvent(QGestureEvent* event)
{
    // Holds the scale from the start of the pinch across events. The total factor counts from
    // there: 2.5 at the start and a factor of 1.2 give 3.0, however many events lie between.
    static double startScale = 1.0;
    auto pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture));
    if (!pinch) {
        return true;
    }
    if (pinch->state() == Qt::GestureStarted) {
        startScale = _scale;
    }
    if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
        qreal factor = pinch->totalScaleFactor();
        if (factor == 1.0) {
            factor = pinch->scaleFactor();
        }
        setScale(factor * startScale);
    }
    return true;
}

void HPiano::wheelEvent(QWheelEvent* event)
{
    static int accumulated = 0;
    const int n = accumulated + event->angleDelta().y();
    const int steps = n / 120;
    // Keeps the rest of a step for the next event: three turns of 50 give one step at 150 and
    // leave 30. This happens before the check for Control, so whole steps turned without it are
    // dropped, not saved up for a later zoom.
    accumulated = n - 120 * steps;
    if (!(event->modifiers() & Qt::ControlModifier)) {
        return;
    }
    double s = _scale;
    for (int i = 0; i < std::abs(steps); ++i) {
        s = steps > 0 ? s * 1.1 : s / 1.1;
    }
    // Two steps up from 2.5 give 3.025. With no whole step the scale is unchanged and setScale
    // returns at once.
    setScale(s);
}

}  // namespace Cv
