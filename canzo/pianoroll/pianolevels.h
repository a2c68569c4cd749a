#ifndef CV_PIANOLEVELS_H
#define CV_PIANOLEVELS_H

#include <QList>
#include <QPointF>
#include <QWidget>

#include "model/pos.h"

namespace Cv {

class Note;
class NoteEvent;
class PianoLevelsFilter;
class Score;
class Staff;
class TempoMap;
class TimeSigMap;

// The lane under the piano view: one level per note, or per play event, of
// the quantity the current filter reads, drawn as a mark on the view's time
// axis; the mouse sets the levels of the selected notes, each level one
// command of its own.
class PianoLevels : public QWidget
{
    Q_OBJECT

public:
    explicit PianoLevels(QWidget* parent = nullptr);

    // The notes of the staff the lane and the note tweaker work on: in score
    // order, grace chords first, a tied-to note left out (its level is the
    // first note's of the chain). Empty without a staff or for one that
    // left its score.
    static QList<Note*> staffNotes(Staff* staff);

    void setScore(Score* score, Pos* locators);
    void setStaff(Staff* staff, Pos* locators);
    Score* score() const { return _score; }
    Staff* staff() const { return _staff; }
    void updateNotes();
    const QList<Note*>& notes() const { return _notes; }

    int levelsIndex() const { return _levelsIndex; }
    PianoLevelsFilter* filter() const;
    int xpos() const { return _xpos; }
    qreal xZoom() const { return _xZoom; }
    int tuplet() const { return _tuplet; }
    int subdiv() const { return _subdiv; }
    const Pos& cursorPos() const { return _cursor; }

    int pixelXToTick(int x) const { return int((x + _xpos) / _xZoom) - 480; }
    int tickToPixelX(int tick) const { return int((tick + 480) * _xZoom - _xpos); }
    int valToPixelY(int v) const;
    int pixelYToVal(int y) const;
    static int noteStartTick(const Note* note, const NoteEvent* evt);
    // The first mark within the pick radius of (x, y); false when none.
    bool pickNoteEvent(int x, int y, bool selectedOnly, Note** note, NoteEvent** evt) const;
    void adjustLevel(Note* note, NoteEvent* evt, int value);
    void adjustLevelLerp(int tick1, int value1, int tick2, int value2, bool selectedOnly);

public slots:
    void setXpos(int x);
    void setTuplet(int n);
    void setSubdiv(int n);
    void setXZoom(qreal zoom);
    void setPos(const Cv::Pos& pos);
    void setLevelsIndex(int index);

signals:
    void posChanged(const Cv::Pos&);
    void tupletChanged(int);
    void subdivChanged(int);
    void levelsIndexChanged(int);
    void noteLevelsChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    // The events a note has a level for: its play events, or one null
    // event for a per-note filter.
    QList<NoteEvent*> levelEvents(Note* note) const;
    void paintGrid(QPainter& p, const QRect& area);

    Score* _score = nullptr;
    int _xpos = 0;
    qreal _xZoom = 0.1;
    Pos _cursor;
    TempoMap* _tempoMap = nullptr;
    TimeSigMap* _timeSigMap = nullptr;
    Pos* _locators = nullptr;
    Staff* _staff = nullptr;
    int _tuplet = 1;
    int _subdiv = 0;
    int _levelsIndex = 0;
    static constexpr int vMargin = 10;
    static constexpr int levelLen = 20;
    static constexpr int pickRadius = 4;
    static constexpr int minBeatGap = 20;
    bool _mouseDown = false;
    bool _dragStarted = false;
    bool _pressOnMark = false;
    QPointF _mouseDownPos;
    QPointF _lastMousePos;
    Note* _pickedNote = nullptr;
    NoteEvent* _pickedEvent = nullptr;
    QList<Note*> _notes;
};

}  // namespace Cv

#endif
