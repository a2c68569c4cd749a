#ifndef CV_CHORDITEM_H
#define CV_CHORDITEM_H

#include <QGraphicsRectItem>

namespace Cv {

class ChordView;
class Note;
class NoteEvent;

// The bar of one play event in the chord view. It names its event by its
// position in the note's list, since adding or removing events moves the
// others in memory; the view renumbers the bars after a removal.
class ChordItem : public QGraphicsRectItem
{
public:
    enum { Type = QGraphicsItem::UserType + 1 };

    ChordItem(ChordView* view, Note* note, int eventIndex);

    Note* note() const { return _note; }
    int eventIndex() const { return _eventIndex; }
    void setEventIndex(int i) { _eventIndex = i; }
    // The event, or null when the note's list no longer holds it.
    NoteEvent* event() const;
    bool current() const { return _current; }
    void setCurrent(bool v);
    // Rectangle and position from the event.
    void updateGeometry();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    ChordView* _view;
    Note* _note;
    int _eventIndex;
    bool _current = false;
};

}  // namespace Cv

#endif
