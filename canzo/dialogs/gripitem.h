#ifndef CV_GRIPITEM_H
#define CV_GRIPITEM_H

#include <QGraphicsRectItem>

namespace Cv {

class ChordItem;
class ChordView;

// A square handle at the start (part 0) or end (part 1) of the current
// bar of the chord view; it keeps its size on screen.
class GripItem : public QGraphicsRectItem
{
public:
    enum { Type = QGraphicsItem::UserType };

    GripItem(int part, ChordView* view);

    int part() const { return _part; }
    ChordItem* event() const { return _event; }
    void setEvent(ChordItem* e) { _event = e; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    int _part;
    ChordView* _view;
    ChordItem* _event = nullptr;
};

}  // namespace Cv

#endif
