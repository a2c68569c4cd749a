#ifndef CV_DRUMITEM_H
#define CV_DRUMITEM_H

#include <QGraphicsPolygonItem>

namespace Cv {

class Note;

// One note of the drum view: a diamond 12 pixels wide at every zoom, at
// the chord's time and in the band of the note's pitch. It carries its note
// (not owned) as item data 0.
class DrumItem : public QGraphicsPolygonItem
{
public:
    explicit DrumItem(Note* note);

    Note* note() const { return _note; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

private:
    Note* _note;
};

}  // namespace Cv

#endif
