/*
 * Finds what lies under a canvas point: point2page picks the page, elementsAt gathers and sorts
 * the elements there, and elementAt takes one from the start of that list.
 */
#include "cantoviaview.h"

#include <algorithm>

#include "model/page.h"
#include "model/score.h"

namespace Cv {

bool selectableZLess(const Element* a, const Element* b)
{
    // Testing a first makes two unselectable elements equal, as std::sort requires: neither may
    // come before the other.
    if (a->flag(ElementFlag::NOT_SELECTABLE)) {
        return false;
    }
    if (b->flag(ElementFlag::NOT_SELECTABLE)) {
        return true;
    }
    return a->z() < b->z();
}

Page* CantoviaView::point2page(const QPointF& p) const
{
    if (_score->layoutMode() == LayoutMode::LINE) {
        const QList<Page*>& pages = _score->pages();
        return pages.isEmpty() ? nullptr : pages.front();
    }
    return _score->searchPage(p);
}

QList<Element*> CantoviaView::elementsAt(const QPointF& p) const
{
    Page* page = point2page(p);
    if (!page) {
        return QList<Element*>();
    }
    // The position is made relative to the page: with the page at x 1000, canvas x 1200 becomes
    // 200.
    QList<Element*> el = page->items(p - page->pos());
    std::sort(el.begin(), el.end(), selectableZLess);
    return el;
}

Element* CantoviaView::elementAt(const QPointF& p) const
{
    const QList<Element*> el = elementsAt(p);
    if (el.isEmpty()) {
        return nullptr;
    }
    if (el.front()->type() == ElementType::PAGE) {
        return el.size() > 1 ? el[1] : nullptr;
    }
    return el.front();
}

}  // namespace Cv
