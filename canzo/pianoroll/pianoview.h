#ifndef CV_PIANOVIEW_H
#define CV_PIANOVIEW_H

#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QVector>

#include "core/fraction.h"
#include "noteselecttype.h"
#include "pianorolledittool.h"
#include "model/pos.h"

class QAction;

namespace Cv {

class Chord;
class ChordRest;
class Note;
class PianoItem;
class Segment;
class Staff;

// One stripe pattern of the piano view's rows: the pitch classes (C = 0)
// drawn in the white-key colour.
struct BarPattern {
    QString name;
    bool isInScale[12];
};

// The notes of one staff as blocks on a grid of time (x, in ticks after a
// lead-in of 480) and pitch (y, 128 rows, 127 at the top). The view paints
// everything itself in drawBackground; its scene holds no items and only
// gives the scroll bars their range. The items are rebuilt from the score
// after every change (updateNotes). The edits of the tools are each one
// command of the score.
class PianoView : public QGraphicsView
{
    Q_OBJECT

public:
    enum class DragStyle : char { NONE = 0, CANCELLED, RUBBER_BAND, MOVE_NOTES };

    // The 24 patterns and an empty entry that ends the table.
    static const BarPattern barPatterns[];
    // The clipboard format of the piano-roll note text.
    static const char* const notesMimeType;

    PianoView();
    ~PianoView() override;

    void setStaff(Staff* staff, Pos* locators);
    Staff* staff() const { return _staff; }
    void updateBoundingSize();
    void clearNoteData();
    QList<PianoItem*> getItems() const { return _noteList; }
    QList<PianoItem*> getSelectedItems() const;
    QVector<Note*> getSegmentNotes(Segment* seg, int track) const;
    PianoItem* pickNote(int tick, int pitch) const;
    // the block under a scene point
    PianoItem* pickNote(const QPointF& pos) const
    {
        return pickNote(pixelXToTick(int(pos.x())), pixelYToPitch(pos.y()));
    }

    int tickToPixelX(int tick) const { return int((tick + 480) * _xZoom); }
    // The x offset the ruler and the levels lane count from: the scroll
    // value, or below 0 where a score narrower than the view is centred in it.
    int originX() const { return -mapFromScene(QPointF(0.0, 0.0)).x(); }
    int pixelXToTick(int x) const { return int(x / _xZoom) - 480; }
    // The pitch of the row at scene y.
    int pixelYToPitch(double y) const;
    // The ticks of the beat lines drawn in a bar (from 0), thinned to keep
    // them at least 20 pixels apart.
    QVector<int> beatLineTicks(int bar) const;
    void ensureVisible(int tick);
    void zoomView(int step, bool horizontal, int x, int y);
    static QAction* getAction(const char* name);

    int noteHeight() const { return _noteHeight; }
    double xZoom() const { return _xZoom; }
    int tuplet() const { return _tuplet; }
    int subdiv() const { return _subdiv; }
    int barPattern() const { return _barPattern; }
    int ticks() const { return _ticks; }
    const Pos& trackingPos() const { return _trackingPos; }
    bool pitchHighlighted(int pitch) const { return pitch >= 0 && pitch < 128 && _pitchHighlight[pitch]; }
    DragStyle dragStyle() const { return _dragStyle; }

    int editNoteLength() const { return _editNoteLength; }
    int editNoteDots() const { return _editNoteDots; }
    int editNoteVoice() const { return _editNoteVoice; }
    PianoRollEditTool editNoteTool() const { return _editNoteTool; }
    void setEditNoteLength(int v) { _editNoteLength = v; }
    void setEditNoteDots(int v) { _editNoteDots = v; }
    void setEditNoteVoice(int v) { _editNoteVoice = v; }
    void setEditNoteTool(PianoRollEditTool t) { _editNoteTool = t; }

    // The note edits of the tools.
    // The grid units per whole note at a tick: the time signature's
    // numerator times the tuplet and the subdivisions.
    int gridDivision(int tick) const;
    // f rounded down to whole grid units, towards minus infinity.
    static Fraction snapDown(const Fraction& f, int division);
    Fraction roundToStartBeat(int tick) const;
    Fraction noteEditLength() const;
    bool cutChordRest(ChordRest* cr, int track, const Fraction& cutTick, ChordRest*& first, ChordRest*& second);
    QVector<Note*> addNote(const Fraction& startTick, const Fraction& len, int pitch, int track);
    // The insert tool on the press point, respectively on a scene point.
    void insertNote(Qt::KeyboardModifiers modifiers);
    void insertNoteAt(const QPointF& pos, Qt::KeyboardModifiers modifiers);
    void appendNoteToChord(const QPointF& pos);
    void cutChord(const QPointF& pos);
    void cutChordInVoice(const QPointF& pos, int voice);
    void changeChordLength(const QPointF& pos);
    void eraseNote(const QPointF& pos);
    void toggleTie(const QPointF& pos);
    void toggleTie(Note* note);
    // A note of the input state's duration at the snapped point.
    void insertNoteWithInputDuration(const QPointF& pos);

    // Selection and the gestures of the mouse.
    void selectNotes(int startTick, int endTick, int lowPitch, int highPitch, NoteSelectType type);
    void handleSelectionClick();
    void showPopupMenu(const QPoint& globalPosition);
    void finishNoteGroupDrag();
    // The offset of a note drag, snapped to the grid.
    void dragOffset(Fraction* tickOffset, int* pitchOffset) const;
    const QString& dragNoteCache() const { return _dragNoteCache; }
    static NoteSelectType selectTypeOf(Qt::KeyboardModifiers modifiers);

signals:
    void xZoomChanged(qreal);
    void tupletChanged(int);
    void subdivChanged(int);
    void barPatternChanged(int);
    void noteHeightChanged(int);
    void pitchChanged(int pitch);
    void trackingPosChanged(const Cv::Pos&);
    void selectionChanged();
    void showNoteTweakerRequest();
    // The items were built anew from the score.
    void notesRebuilt();
    // Where the view shows the scene's left edge changed other than by a
    // scroll: the view was resized or the scene took another width.
    void originMoved();

public slots:
    void moveLocator(int index);
    void updateNotes();
    void setXZoom(int value);
    void setTuplet(int n);
    void setSubdiv(int n);
    void setBarPattern(int n);
    void togglePitchHighlight(int pitch);
    void showNoteTweaker();
    void setNotesToVoice(int voice);
    QString serializeSelectedNotes() const;
    // Adds the notes of the text inside the open command; false when a
    // note of the text was not made.
    bool pasteNotes(const QString& copiedNotes, Cv::Fraction pasteStartTick, int pitchOffset, bool xIsOffset = false);
    void drawDraggedNotes(QPainter* painter);
    void drawDraggedNote(QPainter* painter, Cv::Fraction startTick, Cv::Fraction frac, int pitch, int track,
                         QColor color);
    void cutNotes();
    void copyNotes();
    void pasteNotesAtCursor();
    // The same at the grid position of the latest pointer move over the view.
    void pasteNotesAtPointer();

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Pastes the clipboard's notes at the grid position of a scene point, in one command.
    void pasteClipboardAt(const QPointF& scenePoint);
    void addChord(Chord* chord, int voice);
    bool pasteNoteText(const QString& text, const Fraction& pasteStartTick, int pitchOffset, bool xIsOffset,
                       QVector<Note*>* made);
    void repaintScene();
    QColor themeColor(const char* role) const;
    int staffTrack(int voice) const;

    Staff* _staff = nullptr;
    Pos _trackingPos;
    Pos* _locators = nullptr;
    int _ticks = 0;
    int _noteHeight = 14;
    double _xZoom = 0.1;
    int _tuplet = 1;
    int _subdiv = 0;
    int _barPattern = 0;
    bool _mouseDown = false;
    bool _dragStarted = false;
    QString _dragNoteCache;
    QPointF _mouseDownPos;
    QPointF _lastMousePos;
    QPointF _popupMenuPos;
    // the viewport point of the latest pointer move: a scroll since then
    // leaves the pointer over another scene point
    QPoint _pointerPos;
    DragStyle _dragStyle = DragStyle::NONE;
    int _editNoteLength = 0;
    int _editNoteDots = 0;
    int _editNoteVoice = 0;
    PianoRollEditTool _editNoteTool = PianoRollEditTool::SELECT;
    QList<PianoItem*> _noteList;
    bool _pitchHighlight[128] = {};
    // while painting: the exposed scene rectangle and the note colours
    QRectF _exposed;
    QColor _unselectedColor;
    QColor _selectedColor;
    QColor _tieColor;
    // small note blocks drawn once per size and colour, then copied
    mutable QHash<quint64, QImage> _blockTiles;

    friend class PianoItem;
};

}  // namespace Cv

#endif
