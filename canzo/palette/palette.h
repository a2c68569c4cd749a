#ifndef CV_PALETTE_H
#define CV_PALETTE_H

#include <QPointF>
#include <Qt>

namespace Cv {

class Element;
class Score;
class ScoreView;

// The palette widget's shared helpers.
class Palette
{
public:
    // The scale of palette cells on screen, the preference
    // "application/paletteScale".
    static double guiMag();
    // Applies a copy of the element to the current score's selection as one
    // command; false when there is nothing to apply it to.
    static bool applyPaletteElement(Element* element, Qt::KeyboardModifiers modifiers);

private:
    // Drops a fresh copy of e on the target, at pt or else at the target.
    static void dropCopyOnTarget(Score* score, ScoreView* view, Element* target, Element* e,
                                 Qt::KeyboardModifiers modifiers, QPointF pt = QPointF(), bool pasteMode = false);
};

}  // namespace Cv

#endif
