#ifndef CV_TEST_PALETTESMOVING_H
#define CV_TEST_PALETTESMOVING_H

#include <QQuickItem>

// Whether a palette's grid below the item is still growing or shrinking (a
// growing grid hides the cells below its edge).
inline bool palettesMoving(QQuickItem* item)
{
    if (item->objectName().startsWith("paletteGridFrame:") && item->isVisible()
        && item->height() != item->implicitHeight()) {
        return true;
    }
    for (QQuickItem* c : item->childItems()) {
        if (palettesMoving(c)) {
            return true;
        }
    }
    return false;
}

#endif
