#ifndef CV_CANTOVIAVIEW_H
#define CV_CANTOVIAVIEW_H

#include <QCursor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QVector>

#include "edit/editdata.h"

class QPainter;

namespace Cv {

class ChordRest;
class Element;
class Fraction;
class Page;
class Score;
class Slur;

// What the engine asks of a view that shows a score; the score view
// implements it, the defaults do nothing. Finding what lies under a canvas
// point is shared by every view.
class CantoviaView
{
public:
    virtual ~CantoviaView() = default;

    Score* score() const { return _score; }
    virtual void setScore(Score* s) { _score = s; }

    // The mouse cursor of the view.
    virtual QCursor cursor() const { return QCursor(); }
    virtual void setCursor(const QCursor&) {}
    // Repaints everything, respectively the canvas rectangle r.
    virtual void updateAll() {}
    virtual void dataChanged(const QRectF& /*r*/) {}
    // Moves the note-input cursor to the input position.
    virtual void moveCursor() {}
    // Moves the playback cursor to tick.
    virtual void moveCursor(const Fraction& /*tick*/) {}
    // Shows or hides the cursor.
    virtual void setCursorOn(bool /*on*/) {}
    // Scrolls e into sight; staffIdx -1 for none.
    virtual void adjustCanvasPosition(const Element* /*e*/, bool /*playBack*/, int /*staffIdx*/ = -1) {}
    // Switches the view into note-entry mode.
    virtual void startNoteEntryMode() {}
    // Starts adding a slur from cr1 (to cr2 when given) shaped like slurTemplate.
    virtual void addSlur(ChordRest* /*cr1*/, ChordRest* /*cr2*/, const Slur* /*slurTemplate*/) {}
    // Moves text editing to the next text of its kind, or with back to the previous one.
    virtual void textTab(bool /*back*/ = false) {}
    // The element under the canvas point, or null.
    virtual Element* elementNear(const QPointF& /*pos*/) { return nullptr; }
    // Goes on with the current edit on e.
    virtual void changeEditElement(Element* /*e*/) {}
    // Marks e as the target of a drag in progress; null clears the mark.
    virtual void setDropTarget(const Element* /*e*/) {}
    // Starts editing e at the grip.
    virtual void startEdit(Element* /*e*/, Grip /*grip*/) {}
    // Lyrics entry: the next syllable after a tab, a hyphen or an underscore.
    virtual void lyricsTab(bool /*back*/, bool /*moveOnly*/, bool /*end*/) {}
    virtual void lyricsMinus() {}
    virtual void lyricsUnderscore() {}
    // A layout pass has ended.
    virtual void layoutChanged() {}
    // Shows or hides the loop markers.
    virtual void showLoopCursors(bool /*show*/) {}
    // Forgets the score; the caller has dropped the view from its list.
    virtual void removeScore() { _score = nullptr; }
    // Marks the canvas rectangle r as the target of a drag; empty clears it.
    virtual void setDropRectangle(const QRectF& /*r*/) {}
    // Shows lines from a dragged element to where it would be anchored.
    virtual void setDropAnchorLines(const QVector<QLineF>& /*lines*/) {}
    // Fills the canvas rectangle r with paper.
    virtual void drawBackground(QPainter* /*p*/, const QRectF& /*r*/) {}
    // Lyrics entry: Return, the end of editing, a move to the verse above or below.
    virtual void lyricsReturn() {}
    virtual void lyricsEndEdit() {}
    virtual void lyricsUpDown(bool /*up*/, bool /*end*/) {}
    // e is being deleted.
    virtual void onElementDestruction(Element* /*e*/) {}
    // The view's rectangle in its parent's pixels.
    virtual QRect geometry() const { return QRect(); }

    // The page under the canvas point; in continuous layout always the first page.
    Page* point2page(const QPointF& p) const;
    // The elements under p, selectable ones first from the back to the front.
    QList<Element*> elementsAt(const QPointF& p) const;
    // The element drawn furthest back under p, never a page; null for none.
    Element* elementAt(const QPointF& p) const;

protected:
    Score* _score = nullptr;
};

// Selectable elements before the others, then by stacking order.
bool selectableZLess(const Element* a, const Element* b);

}  // namespace Cv

#endif
