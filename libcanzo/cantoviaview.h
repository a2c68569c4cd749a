#ifndef CV_CANTOVIAVIEW_H
#define CV_CANTOVIAVIEW_H

#include <QCursor>

namespace Cv {

class ChordRest;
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
    // Switches the view into note-entry mode.
    virtual void startNoteEntryMode() {}
    // Starts adding a slur from cr1 (to cr2 when given) shaped like slurTemplate.
    virtual void addSlur(ChordRest* /*cr1*/, ChordRest* /*cr2*/, const Slur* /*slurTemplate*/) {}
};

}  // namespace Cv

#endif
