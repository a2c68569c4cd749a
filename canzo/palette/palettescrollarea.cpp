/*
 * Wraps a palette widget in a vertically scrolling area. Keys move the palette's current cell or
 * apply it, and a resize gives the palette the height its cells need at the new width.
 */
#include "palettescrollarea.h"

#include <QAccessible>
#include <QKeyEvent>

#include "palette.h"
#include "palettecell.h"
#include "scoreview/scoreaccessibility.h"

namespace Cv {

PaletteScrollArea::PaletteScrollArea(Palette* palette, QWidget* parent) : QScrollArea(parent)
{
    setWidget(palette);
    // Automatic resizing is off because resizeEvent() sizes the palette itself.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

void PaletteScrollArea::keyPressEvent(QKeyEvent* event)
{
    auto p = qobject_cast<Palette*>(widget());
    if (p) {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!p->disableElementsApply()) {
                p->applyPaletteElement();
            }
        } else if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down) {
            const int n = p->size();
            if (n > 0) {
                int i = p->getCurrentIdx();
                if (key == Qt::Key_Left || key == Qt::Key_Up) {
                    // The walk wraps around. With 5 cells, Left goes from 0 to 4 and Right from 4
                    // to 0; with no current cell (a negative index), Left starts at 4 and Right at
                    // 0.
                    i = i <= 0 ? n - 1 : i - 1;
                } else {
                    i = i < 0 || i >= n - 1 ? 0 : i + 1;
                }
                p->setCurrentIdx(i);
                p->setSelected(i);
                const PaletteCell* cell = p->cellAt(i);
                setAccessibleName(cell ? ScoreAccessibility::makeReadable(cell->translatedName()) : QString());
                // The cell's name becomes this widget's accessible name, and the event tells
                // screen readers to announce it.
                QAccessibleEvent ev(this, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&ev);
                p->update();
            }
        }
    }
    QScrollArea::keyPressEvent(event);
}

void PaletteScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    auto p = qobject_cast<Palette*>(widget());
    if (!p) {
        return;
    }
    const int h = p->heightForWidth(width());
    p->resize(width() - 6, h);
    if (_restrictHeight) {
        // Keeps the area from growing past its content: a palette 200 high limits it to 206.
        setMaximumHeight(h + 6);
    }
}

}  // namespace Cv
