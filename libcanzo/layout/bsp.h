#ifndef CV_BSP_H
#define CV_BSP_H

#include <vector>

#include <QList>
#include <QPointF>
#include <QRectF>

namespace Cv {

class Element;

// Called for the element list of each cell a walk of the tree reaches.
class BspTreeVisitor
{
public:
    virtual ~BspTreeVisitor() = default;
    virtual void visit(QList<Element*>* items) = 0;
};

// A spatial index of the elements of one page: a complete binary tree that
// splits the area through the middle, by y and by x in turn, down to equal
// cells that list the elements whose page box reaches into them. It holds
// pointers only; whoever moves or deletes elements rebuilds it.
class BspTree
{
public:
    struct Node {
        enum class Type : unsigned char { SPLIT_Y, SPLIT_X, LEAF };
        union {
            double offset;   // inner nodes: where they split
            int leafIndex;   // leaves
        };
        Type type;
    };

    BspTree() = default;

    // An empty tree over area, sized for n elements.
    void initialize(const QRectF& area, int n);
    void clear();

    void insert(Element* element);
    // Must be called before the element moves.
    void remove(Element* element);

    // The elements whose page box meets r, each once.
    QList<Element*> items(const QRectF& r);
    // The elements of p's cell that contain p, in the order they were inserted.
    QList<Element*> items(const QPointF& p);

    void climbTree(BspTreeVisitor* visitor, const QPointF& pos, int index = 0);
    void climbTree(BspTreeVisitor* visitor, const QRectF& rect, int index = 0);

    int depth() const { return _depth; }
    int nodeCount() const { return int(_nodes.size()); }
    int leafCount() const { return int(_leaves.size()); }
    const Node& node(int index) const { return _nodes[size_t(index)]; }
    const QRectF& area() const { return _area; }

private:
    void initialize(const QRectF& rect, int depth, int index);
    int firstChildIndex(int index) const { return index * 2 + 1; }

    int _depth = 0;
    std::vector<Node> _nodes;
    std::vector<QList<Element*>> _leaves;
    int _leafCount = 0;
    QRectF _area;
};

}  // namespace Cv

#endif
