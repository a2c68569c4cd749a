#ifndef CV_PIANOKEYITEM_H
#define CV_PIANOKEYITEM_H

#include <QGraphicsPathItem>

namespace Cv {

class HPiano;

// One key of the on-screen piano: its outline by key type, and the looks of
// a pressed, a selected and a highlighted key.
class PianoKeyItem : public QGraphicsPathItem
{
public:
    PianoKeyItem(HPiano* piano, int pitch);

    // 0 to 6 are white keys of different notches, 7 is a black key.
    void setType(int type);
    int keyType() const { return _type; }
    int pitch() const { return _pitch; }
    bool pressed() const { return _pressed; }
    void setPressed(bool v) { _pressed = v; }
    bool selected() const { return _selected; }
    void setSelected(bool v) { _selected = v; }
    bool highlighted() const { return _highlighted; }
    void setHighlighted(bool v) { _highlighted = v; }

    // The fill a key is painted with now.
    QColor fillColor() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    int _type = -1;
    int _pitch = 0;
    bool _pressed = false;
    bool _highlighted = false;
    bool _selected = false;
    HPiano* _piano = nullptr;
};

}  // namespace Cv

#endif
