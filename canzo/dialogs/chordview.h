#ifndef CV_CHORDVIEW_H
#define CV_CHORDVIEW_H

#include <QGraphicsView>

class QGraphicsLineItem;

namespace Cv {

class Chord;
class ChordItem;
class GripItem;
class Note;

// Edits the play events of the notes of one chord on a grid of pitch
// (rows of 13 units, pitch 127 on top) against time (thousandths of the
// note's length, 50 units in from the left). The events are changed in
// place; a host that wants them undoable gives the view a copy.
class ChordView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit ChordView(QWidget* parent = nullptr);
    ~ChordView() override;

    void setChord(Chord* chord);
    Chord* chord() const { return _chord; }
    Note* currentNote() const { return _curNote; }
    ChordItem* currentItem() const { return _curItem; }
    GripItem* startGrip() const { return _startGrip; }
    GripItem* endGrip() const { return _endGrip; }
    int locatorPos() const { return _locatorPos; }
    int timeRange() const { return _timeRange; }
    void setCurItem(ChordItem* item);
    // Scrolls time position t into view.
    void ensureVisible(int t);
    using QGraphicsView::ensureVisible;

    static int y2pitch(int y);
    static int pitch2y(int pitch);
    static int pos2pix(int pos);
    static int pix2pos(int x);

public slots:
    void moveLocator();
    void selectionChanged();
    void deleteItem();

signals:
    void magChanged(double horizontal, double vertical);
    void xposChanged(int x);
    void pitchChanged(int pitch);
    void posChanged(int pos);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Adds the bar of event i of the note.
    ChordItem* addBar(Note* note, int i);

    QGraphicsScene* _scene;
    Chord* _chord = nullptr;
    Note* _curNote = nullptr;
    int _locatorPos = 0;
    QGraphicsLineItem* _locator = nullptr;
    int _timeRange = 1000;
    GripItem* _startGrip = nullptr;
    GripItem* _endGrip = nullptr;
    ChordItem* _curItem = nullptr;
};

}  // namespace Cv

#endif
