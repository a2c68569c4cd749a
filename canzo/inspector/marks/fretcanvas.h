#ifndef CV_FRETCANVAS_H
#define CV_FRETCANVAS_H

#include <QFrame>

#include "marks/fretdiagram.h"

class QPainter;
class QPen;

namespace Cv {

// The editing surface of a fretboard diagram in the inspector: the diagram
// drawn as an enlarged grid of fixed size, centred in the widget, with a
// preview of the dot a press would place under the pointer. Every press is
// one undoable command on the diagram and its linked copies.
class FretCanvas : public QFrame
{
    Q_OBJECT

public:
    // grid geometry in widget pixels
    static constexpr double stringDist = 21.0;
    static constexpr double fretDist = 24.0;
    static constexpr double dotSize = 15.0;

    explicit FretCanvas(QWidget* parent = nullptr);

    void setFretDiagram(FretDiagram* fd);
    FretDiagram* fretDiagram() const { return diagram; }
    // Removes all dots, markers and barres in one command.
    void clear();

    void setAutomaticDotType(bool v) { automaticDotType = v; }
    void setCurrentDotType(FretDotType t) { currentDotType = t; }
    void setBarreMode(bool v) { barreMode = v; }
    void setMultidotMode(bool v) { multidotMode = v; }
    bool automatic() const { return automaticDotType; }
    FretDotType dotType() const { return currentDotType; }
    bool barre() const { return barreMode; }
    bool multidot() const { return multidotMode; }

    // The grid's top left (string 0 at the nut) in widget pixels.
    QPointF gridOrigin() const;
    // The string and the fret of the cell at a widget point; fret 0 is the
    // marker row above the nut. Not range checked.
    void getPosition(const QPointF& p, int* string, int* fret) const;
    static void paintDotSymbol(QPainter& p, QPen& pen, double x, double y, double size, FretDotType dtype);

protected:
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;

private:
    // the type a new dot on the string gets
    FretDotType newDotType(int string, bool multidot) const;

    FretDiagram* diagram = nullptr;
    int hoverString = -2;
    int hoverFret = -2;
    bool automaticDotType = true;
    FretDotType currentDotType = FretDotType::NORMAL;
    bool barreMode = false;
    bool multidotMode = false;
};

}  // namespace Cv

#endif
