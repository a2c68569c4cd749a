#ifndef CV_CANTOVIAVIEW_H
#define CV_CANTOVIAVIEW_H

#include <QCursor>
#include <QRectF>

namespace Cv {

class ChordRest;
class Element;
class Slur;

// What the engine asks of a view that shows a score; the score view
// implements it, the defaults do nothing.
class CantoviaView
{
public:
    virtual ~CantoviaView() = default;

    // The mouse cursor of the view.
    virtual QCursor cursor() const { return QCursor(); }
    virtual void setCursor(const QCursor&) {}
    // Repaints everything, respectively the canvas rectangle r.
    virtual void updateAll() {}
    virtual void dataChanged(const QRectF& /*r*/) {}
    // Moves the note-input cursor to the input position.
    virtual void moveCursor() {}
    // Scrolls e into sight; staffIdx -1 for none.
    virtual void adjustCanvasPosition(const Element* /*e*/, bool /*playBack*/, int /*staffIdx*/ = -1) {}
    // Switches the view into note-entry mode.
    virtual void startNoteEntryMode() {}
    // Starts adding a slur from cr1 (to cr2 when given) shaped like slurTemplate.
    virtual void addSlur(ChordRest* /*cr1*/, ChordRest* /*cr2*/, const Slur* /*slurTemplate*/) {}
};

}  // namespace Cv

#endif
