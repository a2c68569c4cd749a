/*
 * Finds the elements near a point or rectangle without testing them all. A full binary tree halves
 * the area by turns in y and x, and its leaves list the elements whose page rectangle reaches
 * them. Inserting, removing and querying share climbTree, which hands each reached leaf to a
 * visitor. The tree must be initialized first; on a cleared one the walks do nothing. An element
 * must be removed while its page rectangle is still the one it was inserted with, or leaves may
 * keep its pointer.
 */
#include "bsp.h"

#include <cmath>

#include "model/element.h"

namespace Cv {

namespace {

class InsertItemBspTreeVisitor : public BspTreeVisitor
{
public:
    explicit InsertItemBspTreeVisitor(Element* e) : _item(e) {}
    // Duplicates are not checked, so an element inserted twice is listed twice; removal takes out
    // both.
    void visit(QList<Element*>* items) override { items->prepend(_item); }

private:
    Element* _item;
};

class RemoveItemBspTreeVisitor : public BspTreeVisitor
{
public:
    explicit RemoveItemBspTreeVisitor(Element* e) : _item(e) {}
    void visit(QList<Element*>* items) override { items->removeAll(_item); }

private:
    Element* _item;
};

// Collects each element once, marking it; the query clears the marks.
class FindItemBspTreeVisitor : public BspTreeVisitor
{
public:
    void visit(QList<Element*>* items) override
    {
        for (Element* e : qAsConst(*items)) {
            if (!e->itemDiscovered()) {
                e->setItemDiscovered(true);
                foundItems.prepend(e);
            }
        }
    }

    QList<Element*> foundItems;
};

}  // namespace

void BspTree::initialize(const QRectF& area, int n)
{
    // The depth is the base-2 logarithm of n rounded up, at least 5: n = 1000 gives 10, so 1024
    // leaves and 2047 nodes. With n at 0 or below the root itself becomes the only leaf.
    _depth = n > 0 ? std::max(5, int(std::ceil(std::log(double(n)) / 0.6931471805599453))) : 0;
    _area = area;
    _leafCount = 0;
    _nodes.assign((size_t(1) << (_depth + 1)) - 1, Node());
    _leaves.assign(size_t(1) << _depth, QList<Element*>());
    _nodes[0].type = Node::Type::SPLIT_Y;
    _nodes[0].offset = area.y() + area.height() * 0.5;
    initialize(area, _depth, 0);
}

// Expects the node's type to be set already, so each call sets up its two children before
// descending. At depth 0 the node turns into a leaf instead.
void BspTree::initialize(const QRectF& rect, int depth, int index)
{
    Node& node = _nodes[size_t(index)];
    if (depth == 0) {
        node.type = Node::Type::LEAF;
        node.leafIndex = _leafCount++;
        return;
    }
    const int first = firstChildIndex(index);
    QRectF rect1;
    QRectF rect2;
    Node::Type childType;
    double childOffset;
    if (node.type == Node::Type::SPLIT_Y) {
        const double h = rect.height() * 0.5;
        rect1 = QRectF(rect.x(), rect.y(), rect.width(), h);
        rect2 = QRectF(rect.x(), rect.y() + h, rect.width(), rect.height() - h);
        childType = Node::Type::SPLIT_X;
        childOffset = rect.x() + rect.width() * 0.5;
    } else {
        const double w = rect.width() * 0.5;
        rect1 = QRectF(rect.x(), rect.y(), w, rect.height());
        rect2 = QRectF(rect.x() + w, rect.y(), rect.width() - w, rect.height());
        childType = Node::Type::SPLIT_Y;
        childOffset = rect.y() + rect.height() * 0.5;
    }
    for (int i : { first, first + 1 }) {
        _nodes[size_t(i)].type = childType;
        _nodes[size_t(i)].offset = childOffset;
    }
    initialize(rect1, depth - 1, first);
    initialize(rect2, depth - 1, first + 1);
}

// Drops only pointers; the elements are not deleted.
void BspTree::clear()
{
    _leafCount = 0;
    _nodes.clear();
    _leaves.clear();
}

void BspTree::insert(Element* element)
{
    InsertItemBspTreeVisitor v(element);
    climbTree(&v, element->pageBoundingRect());
}

void BspTree::remove(Element* element)
{
    RemoveItemBspTreeVisitor v(element);
    climbTree(&v, element->pageBoundingRect());
}

QList<Element*> BspTree::items(const QRectF& r)
{
    FindItemBspTreeVisitor v;
    climbTree(&v, r);
    QList<Element*> l;
    for (Element* e : qAsConst(v.foundItems)) {
        // Cleared for every element found, even one filtered out next, or later queries would miss
        // it. The filter is needed because a leaf covers more than r.
        e->setItemDiscovered(false);
        if (e->pageBoundingRect().intersects(r)) {
            l.append(e);
        }
    }
    return l;
}

QList<Element*> BspTree::items(const QPointF& p)
{
    FindItemBspTreeVisitor v;
    climbTree(&v, p);
    QList<Element*> l;
    for (Element* e : qAsConst(v.foundItems)) {
        e->setItemDiscovered(false);
        if (e->contains(p)) {
            l.append(e);
        }
    }
    return l;
}

// A point lies on one side of each split, so a loop follows a single path. A point exactly on a
// split goes to the second child.
void BspTree::climbTree(BspTreeVisitor* visitor, const QPointF& pos, int index)
{
    for (;;) {
        if (_nodes.empty()) {
            return;
        }
        const Node& node = _nodes[size_t(index)];
        const int first = firstChildIndex(index);
        switch (node.type) {
        case Node::Type::LEAF:
            visitor->visit(&_leaves[size_t(node.leafIndex)]);
            return;
        case Node::Type::SPLIT_X:
            index = node.offset > pos.x() ? first : first + 1;
            break;
        case Node::Type::SPLIT_Y:
            index = node.offset > pos.y() ? first : first + 1;
            break;
        }
    }
}

void BspTree::climbTree(BspTreeVisitor* visitor, const QRectF& rect, int index)
{
    if (_nodes.empty()) {
        return;
    }
    const Node& node = _nodes[size_t(index)];
    const int first = firstChildIndex(index);
    double start;
    double end;
    switch (node.type) {
    case Node::Type::LEAF:
        visitor->visit(&_leaves[size_t(node.leafIndex)]);
        return;
    case Node::Type::SPLIT_X:
        start = rect.x();
        end = rect.x() + rect.width();
        break;
    case Node::Type::SPLIT_Y:
    default:
        start = rect.y();
        end = rect.y() + rect.height();
        break;
    }
    // A rectangle can reach both sides. With the split at 50, a span of 10 to 40 visits the first
    // child, 30 to 50 both, and 50 to 60 only the second, which matches where a point at 50 is
    // looked up.
    if (node.offset > start) {
        climbTree(visitor, rect, first);
        if (end >= node.offset) {
            climbTree(visitor, rect, first + 1);
        }
    } else {
        climbTree(visitor, rect, first + 1);
    }
}

}  // namespace Cv
