#ifndef CV_ELEMENTTREE_H
#define CV_ELEMENTTREE_H

#include <vector>

#include <QString>

namespace Cv {

class BSymbol;
class Chord;
class ChordRest;
class Element;
class Measure;
class MeasureBase;
class Rest;
class Score;
class Spanner;

// The debugger's tree of a laid-out score as a table of nodes, in the order
// the tree shows them: movements, the score's spanners, then every page with
// its systems, measures, segments and the elements inside them. The dialog
// makes widget items only for the nodes it shows; the table answers which
// elements the tree holds and where.
class ElementTree
{
public:
    struct Node {
        Element* element;  // null for a group node
        QString text;      // a group node's text
        int parent;        // -1 at the top
        int first;         // first child, -1 for none
        int last;
        int next;          // next sibling, -1 for none
    };

    void clear();
    void build(Score* s);

    int size() const { return int(_nodes.size()); }
    const Node& node(int i) const { return _nodes[size_t(i)]; }
    const std::vector<int>& roots() const { return _roots; }
    // The first node of the element, -1 when the tree has none. The table
    // is searched through: an element is looked for once per showing, and
    // an index kept up to date would cost every reload more than that.
    int find(const Element* e) const;
    bool contains(const Element* e) const { return find(e) >= 0; }

private:
    int add(int parent, Element* e, const QString& text = QString());
    void addSpanner(int parent, Spanner* s);
    void addSymbol(int parent, BSymbol* bs);
    void addMeasureBase(int parent, const MeasureBase* mb);
    void addChordRestTail(int item, ChordRest* cr);
    void addChord(int item, Chord* chord);
    void addRest(int item, Rest* rest);
    void addMeasure(int item, Measure* m, int tracks);

    std::vector<Node> _nodes;
    std::vector<int> _roots;
};

}  // namespace Cv

#endif
