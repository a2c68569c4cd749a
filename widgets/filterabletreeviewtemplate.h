/*
 * Adds filtering and keyboard movement to the Qt tree view class given as the template argument.
 * Filtering walks the model from the root index and records its result in the view itself, as
 * hidden and expanded rows, so selectNext and selectPrevious need no search text: they ask the
 * view what is hidden. All searching for an item goes through one depth-first search that takes a
 * predicate and a direction. A missing model is treated as an empty tree.
 */
#ifndef CV_FILTERABLETREEVIEWTEMPLATE_H
#define CV_FILTERABLETREEVIEWTEMPLATE_H

#include <functional>

#include <QKeyEvent>
#include <QTreeView>
#include <QTreeWidget>

#include "filterableview.h"

namespace Cv {

// A tree view that a search text filters: rows that neither match nor lead to
// a match are hidden and the way to the matches is opened.
template<typename T>
class FilterableTreeViewTemplate : public T, public FilterableView
{
public:
    explicit FilterableTreeViewTemplate(QWidget* parent = nullptr) : T(parent)
    {
        // A click toggles only rows that can't be selected; on a selectable row it just selects.
        // Activation toggles either kind.
        QObject::connect(this, &QAbstractItemView::clicked, this,
                         [this](const QModelIndex& i) { toggleExpandedForUnselectable(i); });
        QObject::connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex& i) { toggleExpanded(i); });
    }

    void toggleExpanded(const QModelIndex& node) { T::setExpanded(node, !T::isExpanded(node)); }

    void toggleExpandedForUnselectable(const QModelIndex& node)
    {
        if (!node.model() || !(node.flags() & Qt::ItemIsSelectable)) {
            toggleExpanded(node);
        }
    }

    void selectFirst() override
    {
        T::setCurrentIndex(recurseUnder(isSelectable, QModelIndex(), false));
    }

    void selectNext() override
    {
        const QModelIndex cur = T::currentIndex();
        const auto visible = [this](const QModelIndex& i) { return isVisibleAndSelectable(i); };
        // Rows below the current one come first in tree order. With no current item the index is
        // invalid, and this searches the whole tree.
        QModelIndex found = recurseUnder(visible, cur, false);
        if (found.isValid()) {
            T::setCurrentIndex(found);
            return;
        }
        if (!cur.isValid()) {
            return;
        }
        // Nothing fits below, so later siblings are tried, then those of the parent and so on up.
        // From a childless row 1 of 3, row 2 and its subtree come before the parent's next
        // sibling.
        for (QModelIndex node = cur; node.isValid(); node = node.parent()) {
            const int rows = model()->rowCount(node.parent());
            for (int r = node.row() + 1; r < rows; ++r) {
                const QModelIndex s = node.sibling(r, 0);
                found = isVisibleAndSelectable(s) ? s : recurseUnder(visible, s, false);
                if (found.isValid()) {
                    T::setCurrentIndex(found);
                    return;
                }
            }
        }
    }

    void selectPrevious() override
    {
        QModelIndex cur = T::currentIndex();
        const auto visible = [this](const QModelIndex& i) { return isVisibleAndSelectable(i); };
        // Earlier siblings are tried from the nearest up, each before its own descendants, then
        // the parent, then the same one level higher. If nothing is found the current item stays.
        while (cur.isValid()) {
            for (int r = cur.row() - 1; r >= 0; --r) {
                const QModelIndex s = cur.sibling(r, 0);
                const QModelIndex found = isVisibleAndSelectable(s) ? s : recurseUnder(visible, s, true);
                if (found.isValid()) {
                    T::setCurrentIndex(found);
                    return;
                }
            }
            const QModelIndex parent = cur.parent();
            if (parent.isValid() && isVisibleAndSelectable(parent)) {
                T::setCurrentIndex(parent);
                return;
            }
            cur = parent;
        }
    }

    void toInitialState() override { toInitialState(T::rootIndex()); }

    void toInitialState(const QModelIndex& node) override
    {
        if (node.isValid()) {
            T::setRowHidden(node.row(), node.parent(), false);
            T::setExpanded(node, false);
        }
        if (!model()) {
            return;
        }
        const int rows = model()->rowCount(node);
        for (int r = 0; r < rows; ++r) {
            toInitialState(model()->index(r, 0, node));
        }
    }

    void filter(const QString& text) override { filter(text, T::rootIndex()); }

    // Whether anything at or below a child of the parent matched.
    bool filter(const QString& text, const QModelIndex& parent)
    {
        if (text.isEmpty()) {
            toInitialState();
            return true;
        }
        if (!model()) {
            return false;
        }
        bool found = false;
        const int rows = model()->rowCount(parent);
        for (int r = 0; r < rows; ++r) {
            const QModelIndex child = model()->index(r, 0, parent);
            if (matches(child, text)) {
                // Shows the match's whole subtree again, undoing what earlier searches hid. This
                // collapses the child too, hence the expansion afterwards.
                toInitialState(child);
                T::setExpanded(child, true);
                T::setRowHidden(r, parent, false);
                found = true;
            } else {
                // The recursion must come before the row is hidden, since a row stays when
                // something below it matches. Searching for vio keeps a row Strings open if it has
                // a child Violin.
                const bool sub = filter(text, child);
                T::setExpanded(child, sub);
                T::setRowHidden(r, parent, !sub);
                found = found || sub;
            }
        }
        return found;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Space) {
            toggleExpanded(T::currentIndex());
            e->accept();
            return;
        }
        T::keyPressEvent(e);
    }

private:
    using Predicate = std::function<bool(const QModelIndex&)>;

    // Names from a dependent base class aren't found unqualified in a template; this makes plain
    // model() work.
    QAbstractItemModel* model() const { return T::model(); }

    static bool isSelectable(const QModelIndex& i) { return i.flags() & Qt::ItemIsSelectable; }

    // Looks at the row's own hidden state, not its ancestors'. After filter that is enough,
    // because a row it hides has all its descendants hidden too.
    bool isVisibleAndSelectable(const QModelIndex& i) const { return isSelectable(i) && !T::isIndexHidden(i); }

    // Depth first under the parent, each item before its own children; the
    // first index for which the predicate holds.
    QModelIndex recurseUnder(const Predicate& pred, const QModelIndex& parent, bool backwards) const
    {
        if (!model()) {
            return QModelIndex();
        }
        const int rows = model()->rowCount(parent);
        for (int k = 0; k < rows; ++k) {
            // Backwards visits three rows as 2, 1, 0; each item still comes before its children.
            const int r = backwards ? rows - 1 - k : k;
            const QModelIndex child = model()->index(r, 0, parent);
            if (pred(child)) {
                return child;
            }
            const QModelIndex found = recurseUnder(pred, child, backwards);
            if (found.isValid()) {
                return found;
            }
        }
        return QModelIndex();
    }
};

}  // namespace Cv

#endif
