// The piano view's input: selecting notes by click and rubber band, the
// gesture of a press (a click, or from 3 pixels on a drag that moves the
// selected notes, draws a rubber band or runs the length and erase tools
// at every move), the wheel's scroll and zoom, Escape to cancel a drag,
// and the context menu. A note drag carries the notes as note text: it is
// written when the drag starts, drawn while it moves and pasted at the
// snapped offset when it ends, all in one command.

#include <cmath>

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include "mainwindow.h"
#include "core/cantoviaview.h"
#include "notes/note.h"
#include "pianoitem.h"
#include "pianoview.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "edit/selection.h"
#include "model/staff.h"
#include "model/segment.h"
#include "appglobals.h"

namespace Cv {

// The combined test comes first because either single test would also match Ctrl+Shift. No
// modifier replaces the selection, Shift toggles, Ctrl adds and both together subtract.
NoteSelectType PianoView::selectTypeOf(Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (ctrl && shift) {
        return NoteSelectType::SUBTRACT;
    }
    if (ctrl) {
        return NoteSelectType::ADD;
    }
    return shift ? NoteSelectType::XOR : NoteSelectType::REPLACE;
}

// Rebuilds the selection from scratch: it remembers which items were selected, clears everything,
// then decides for each item from two facts, whether it lies in the range and whether it was
// selected before. Without a staff nothing changes and no signal goes out.
void PianoView::selectNotes(int startTick, int endTick, int lowPitch, int highPitch, NoteSelectType type)
{
    if (!_staff) {
        return;
    }
    Score* score = _staff->score();
    score->startCmd();
    // Must be read before deselectAll(), or XOR, ADD and SUBTRACT would find nothing selected
    // before.
    QList<PianoItem*> was = getSelectedItems();
    score->deselectAll();
    for (PianoItem* item : _noteList) {
        // intersects() takes the high pitch before the low one, the reverse of this method's own
        // parameters.
        const bool in = item->intersects(startTick, endTick, highPitch, lowPitch);
        const bool before = was.contains(item);
        bool select = false;
        switch (type) {
        case NoteSelectType::REPLACE:
            select = in;
            break;
        case NoteSelectType::XOR:
            select = in != before;
            break;
        case NoteSelectType::ADD:
            select = in || before;
            break;
        case NoteSelectType::SUBTRACT:
            select = before && !in;
            break;
        case NoteSelectType::FIRST:
            // True only until the first hit has been added, so of several notes in the range just
            // the earliest in _noteList is selected.
            select = in && score->selection().elements().isEmpty();
            break;
        }
        if (select) {
            score->selection().add(item->note());
        }
    }
    for (CantoviaView* v : score->viewers()) {
        v->updateAll();
    }
    repaintScene();
    score->setUpdateAll();
    score->update();
    score->endCmd();
    emit selectionChanged();
}

// On a note the modifiers choose how the selection changes; on an empty spot they edit instead:
// Ctrl inserts a note, Ctrl+Shift cuts a chord and Shift appends to one, while a plain click there
// clears the selection.
void PianoView::handleSelectionClick()
{
    if (!_staff) {
        return;
    }
    const NoteSelectType type = selectTypeOf(QGuiApplication::keyboardModifiers());
    const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    const int tick = pixelXToTick(int(_mouseDownPos.x()));
    const int pitch = pixelYToPitch(_mouseDownPos.y());
    if (PianoItem* item = pickNote(tick, pitch)) {
        if (canzo) {
            mainWindowPlay(item->note());
        }
        _staff->score()->setPlayNote(false);
        // A plain click turns REPLACE into FIRST, so that overlapping notes give one selected
        // note; the modifier types act on each note at that point.
        selectNotes(tick, tick + 1, pitch, pitch, type == NoteSelectType::REPLACE ? NoteSelectType::FIRST : type);
        return;
    }
    if (mods == Qt::ControlModifier) {
        insertNoteWithInputDuration(_mouseDownPos);
    } else if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        cutChord(_mouseDownPos);
    } else if (mods == Qt::ShiftModifier) {
        appendNoteToChord(_mouseDownPos);
    } else {
        selectNotes(tick, tick + 1, pitch, pitch, NoteSelectType::REPLACE);
    }
}

// Turns the pointer's travel since the press into a musical offset. Pixels over _xZoom give ticks,
// 1920 to a whole note: 48 pixels at zoom 0.1 are 480 ticks, or 1/4 before snapping. The grid is
// the one at the pointer's present place, not at the press. Upward travel raises the pitch by
// whole rows, cut toward zero: 25 pixels at a row height of 10 are 2 semitones.
void PianoView::dragOffset(Fraction* tickOffset, int* pitchOffset) const
{
    const int dt = int((_lastMousePos.x() - _mouseDownPos.x()) / _xZoom);
    *tickOffset = snapDown(Fraction(dt, 4 * 480).reduced(), gridDivision(pixelXToTick(int(_lastMousePos.x()))));
    *pitchOffset = int((_mouseDownPos.y() - _lastMousePos.y()) / _noteHeight);
}

// Needs a staff, which mouseReleaseEvent() has checked before the call.
void PianoView::finishNoteGroupDrag()
{
    Fraction tickOffset;
    int pitchOffset = 0;
    dragOffset(&tickOffset, &pitchOffset);
    const QString text = _dragNoteCache;
    _dragNoteCache.clear();
    // a drag that snaps back to where it started changes nothing
    if ((tickOffset.isZero() && pitchOffset == 0) || text.isEmpty()) {
        return;
    }
    Score* score = _staff->score();
    score->startCmd();
    // Deleting comes before pasting, so a note moved by less than its length does not meet its own
    // original.
    score->cmdDeleteSelection();
    QVector<Note*> made;
    const bool all = pasteNoteText(text, tickOffset, pitchOffset, true, &made);
    // a note that finds no place is not lost: nothing moves
    if (all) {
        score->deselectAll();
        for (Note* n : made) {
            score->selection().add(n);
        }
    }
    // If a note could not be placed the argument is true and the command is rolled back, which
    // also brings back the deleted originals.
    score->endCmd(!all);
    emit selectionChanged();
}

// Parses the cached note text anew on each call. The offset comes from dragOffset(), as in
// finishNoteGroupDrag(), so the notes are drawn where a release at this moment would paste them.
void PianoView::drawDraggedNotes(QPainter* painter)
{
    if (!_staff) {
        return;
    }
    Fraction tickOffset;
    int pitchOffset = 0;
    dragOffset(&tickOffset, &pitchOffset);
    const QColor color = themeColor("note/drag/color");
    QXmlStreamReader reader(_dragNoteCache);
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("note")) {
            continue;
        }
        const QXmlStreamAttributes a = reader.attributes();
        // toInt() gives 0 for a missing or malformed attribute, hence the check of both fractions
        // before they are used.
        const Fraction start(a.value("startN").toInt(), a.value("startD").toInt());
        const Fraction len(a.value("lenN").toInt(), a.value("lenD").toInt());
        if (!start.isValid() || !len.isValid()) {
            continue;
        }
        drawDraggedNote(painter, start + tickOffset, len, a.value("pitch").toInt() + pitchOffset,
                        staffTrack(a.value("voice").toInt()), color);
    }
}

void PianoView::drawDraggedNote(QPainter* painter, Fraction startTick, Fraction frac, int pitch, int, QColor color)
{
    const int x0 = tickToPixelX(startTick.ticks());
    const int x1 = tickToPixelX((startTick + frac).ticks());
    // Pitch 127 is the top row: with rows 10 high, pitch 60 starts at y 670.
    const int y = (127 - pitch) * _noteHeight;
    painter->setBrush(color);
    painter->setPen(color.darker(250));
    painter->drawRoundedRect(QRectF(x0, y, x1 - x0, _noteHeight), 3.0, 3.0);
}

// Only records the press; later events decide between click and drag. The start is kept in scene
// coordinates, so it stays at the same tick and pitch if the view scrolls meanwhile. The right
// button is left out so that opening the context menu does not begin a gesture.
void PianoView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        return;
    }
    _mouseDown = true;
    _mouseDownPos = mapToScene(event->pos());
    _lastMousePos = _mouseDownPos;
    repaintScene();
}

void PianoView::mouseMoveEvent(QMouseEvent* event)
{
    // After Escape the button is still down, so without this test the next move would pass the
    // distance check and start the drag again.
    if (_dragStyle == DragStyle::CANCELLED || !_staff) {
        return;
    }
    _lastMousePos = mapToScene(event->pos());
    _pointerPos = event->pos();
    const QPointF d = _lastMousePos - _mouseDownPos;
    // The distance is compared squared: 3 pixels sideways give 9 and start a drag, 2 by 2 give 8
    // and do not. The branch runs once per drag and looks for a note at the press, not at the
    // pointer.
    if (_mouseDown && !_dragStarted && d.x() * d.x() + d.y() * d.y() >= 9.0) {
        _dragStarted = true;
        const int tick = pixelXToTick(int(_mouseDownPos.x()));
        const int pitch = pixelYToPitch(_mouseDownPos.y());
        PianoItem* item = pickNote(tick, pitch);
        if (item) {
            switch (_editNoteTool) {
            case PianoRollEditTool::CHANGE_LENGTH:
            case PianoRollEditTool::ERASE:
                _dragStyle = DragStyle::NONE;
                break;
            default:
                // A note already selected takes the whole selection along. Otherwise the selection
                // is changed first, because the text for the drag is then written from it.
                if (!item->note()->selected()) {
                    selectNotes(tick, tick, pitch, pitch, NoteSelectType::REPLACE);
                }
                _dragStyle = DragStyle::MOVE_NOTES;
                _dragNoteCache = serializeSelectedNotes();
                break;
            }
        } else {
            // From an empty spot only the select tool draws a band. Another tool gets NONE, and as
            // _dragStarted is set, the release does not run its click action either.
            _dragStyle = _editNoteTool == PianoRollEditTool::SELECT ? DragStyle::RUBBER_BAND : DragStyle::NONE;
        }
    }
    if (_dragStarted) {
        if (_editNoteTool == PianoRollEditTool::CHANGE_LENGTH) {
            changeChordLength(_lastMousePos);
        } else if (_editNoteTool == PianoRollEditTool::ERASE) {
            eraseNote(_lastMousePos);
        } else {
            repaintScene();
        }
    }
    emit pitchChanged(int((128.0 * _noteHeight - _lastMousePos.y()) / _noteHeight));
    const int tick = pixelXToTick(int(_lastMousePos.x()));
    // Left of tick 0 the position is rebuilt from its maps alone; a negative tick cast to unsigned
    // would become a huge one.
    if (tick < 0) {
        _trackingPos = Pos(_trackingPos.tempoMap(), _trackingPos.timeSigMap());
    } else {
        _trackingPos.setTick(unsigned(tick));
    }
    emit trackingPosChanged(_trackingPos);
}

// Finishes the gesture as a drag or a click. The reset at the end also runs after a cancelled drag
// or without a staff, and it is what lifts CANCELLED for the next press.
void PianoView::mouseReleaseEvent(QMouseEvent* event)
{
    if (_dragStyle != DragStyle::CANCELLED && _staff) {
        // Returns before the reset, so a right click leaves a left-button drag under way as it is.
        if (event->button() == Qt::RightButton) {
            return;
        }
        const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
        if (_dragStarted) {
            if (_dragStyle == DragStyle::RUBBER_BAND) {
                // A band can be drawn in any direction; normalizing puts the earlier tick at its
                // left edge.
                const QRectF band = QRectF(_mouseDownPos, _lastMousePos).normalized();
                const int startTick = pixelXToTick(int(band.left()));
                const int endTick = pixelXToTick(int(band.right()));
                const int lowPitch = int(std::floor(128.0 - band.bottom() / _noteHeight));
                const int highPitch = int(std::ceil(128.0 - band.top() / _noteHeight));
                selectNotes(startTick, endTick, lowPitch, highPitch, selectTypeOf(mods));
            } else if (_dragStyle == DragStyle::MOVE_NOTES) {
                finishNoteGroupDrag();
            }
            _dragStarted = false;
        } else {
            // The tools that are given a position get that of the press, so a drift of less than 3
            // pixels does not change the target.
            switch (_editNoteTool) {
            case PianoRollEditTool::SELECT:
                handleSelectionClick();
                break;
            case PianoRollEditTool::INSERT_NOTE:
                insertNote(mods);
                break;
            case PianoRollEditTool::APPEND_NOTE:
                appendNoteToChord(_mouseDownPos);
                break;
            case PianoRollEditTool::CUT_CHORD:
                cutChord(_mouseDownPos);
                break;
            case PianoRollEditTool::CHANGE_LENGTH:
                changeChordLength(_mouseDownPos);
                break;
            case PianoRollEditTool::ERASE:
                eraseNote(_mouseDownPos);
                break;
            case PianoRollEditTool::TIE:
                toggleTie(_mouseDownPos);
                break;
            }
        }
    }
    _dragStyle = DragStyle::NONE;
    _dragStarted = false;
    _mouseDown = false;
    _dragNoteCache.clear();
    repaintScene();
}

// Covers the two styles whose result comes only at the release, so dropping the style and the
// cached text is enough. Length and erase drags run with NONE and go on.
void PianoView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape
        && (_dragStyle == DragStyle::RUBBER_BAND || _dragStyle == DragStyle::MOVE_NOTES)) {
        _dragStyle = DragStyle::CANCELLED;
        _dragNoteCache.clear();
        _dragStarted = false;
        repaintScene();
    }
}

void PianoView::wheelEvent(QWheelEvent* event)
{
    // Other bits, such as the keypad's, are masked off because the branches compare for equality.
    // Combinations with Alt or Meta match no branch and do nothing.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier
                                                             | Qt::MetaModifier);
    // A wheel notch is 120 units and the division cuts toward zero: 240 gives 2, 60 gives 0.
    const int step = event->angleDelta().y() / 120;
    const QPoint p = event->position().toPoint();
    if (mods == Qt::NoModifier) {
        QGraphicsView::wheelEvent(event);
    } else if (step == 0 && (mods & Qt::ControlModifier) && !(mods & (Qt::AltModifier | Qt::MetaModifier))) {
        // less than one notch of a zoom
    } else if (mods == Qt::ShiftModifier) {
        // The vertical delta moves to the x axis, so the base class scrolls sideways. Shift is not
        // passed on, since Qt's scroll bars step by pages while it is held.
        QWheelEvent sideways(event->position(), event->globalPosition(), QPoint(event->pixelDelta().y(), 0),
                             QPoint(event->angleDelta().y(), 0), event->buttons(), Qt::NoModifier, event->phase(),
                             event->inverted());
        QGraphicsView::wheelEvent(&sideways);
    } else if (mods == Qt::ControlModifier) {
        zoomView(step, false, p.x(), p.y());
    } else if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        zoomView(step, true, p.x(), p.y());
    }
}

void PianoView::leaveEvent(QEvent* event)
{
    emit pitchChanged(-1);
    _trackingPos = Pos(_trackingPos.tempoMap(), _trackingPos.timeSigMap());
    emit trackingPosChanged(_trackingPos);
    QGraphicsView::leaveEvent(event);
}

void PianoView::contextMenuEvent(QContextMenuEvent* event)
{
    // Stored before the menu opens, because exec() blocks until it closes and the chosen slot runs
    // in the meantime.
    _popupMenuPos = mapToScene(event->pos());
    showPopupMenu(event->globalPos());
}

void PianoView::showPopupMenu(const QPoint& globalPosition)
{
    QMenu menu(this);
    // Actions made here belong to the menu and go with it when the method returns. Those from
    // getAction() are only listed in it, and one that is not found is left out.
    auto local = [&menu](const QString& text, const char* name) {
        QAction* a = menu.addAction(text);
        a->setData(QString::fromLatin1(name));
        return a;
    };
    connect(local(tr("Cut notes"), "pianoroll-cut"), &QAction::triggered, this, &PianoView::cutNotes);
    connect(local(tr("Copy notes"), "pianoroll-copy"), &QAction::triggered, this, &PianoView::copyNotes);
    connect(local(tr("Paste notes here"), "pianoroll-paste"), &QAction::triggered, this,
            &PianoView::pasteNotesAtCursor);
    if (QAction* del = getAction("delete")) {
        menu.addAction(del);
    }
    menu.addSeparator();
    // Voices count from 0 in the code and from 1 in labels and names: index 0 becomes "Set Voice
    // 1" and pianoroll-voice-1.
    for (int voice = 0; voice < VOICES; ++voice) {
        const QByteArray name = "pianoroll-voice-" + QByteArray::number(voice + 1);
        connect(local(tr("Set Voice %1").arg(voice + 1), name.constData()), &QAction::triggered, this,
                [this, voice]() { setNotesToVoice(voice); });
    }
    menu.addSeparator();
    QMenu* tuplets = menu.addMenu(tr("Tuplets"));
    for (const char* name : { "duplet", "triplet", "quadruplet", "quintuplet", "sextuplet", "septuplet", "octuplet",
                              "nonuplet", "tuplet-dialog" }) {
        if (QAction* a = getAction(name)) {
            tuplets->addAction(a);
        }
    }
    menu.exec(globalPosition);
}

}  // namespace Cv
