#ifndef CV_ELEMENTITEM_H
#define CV_ELEMENTITEM_H

#include <QTreeWidgetItem>

namespace Cv {

class Element;

// A node of the debugger's element tree: one element, its type in the
// item type above the toolkit's first user type.
class ElementItem : public QTreeWidgetItem
{
public:
    ElementItem(QTreeWidget* tree, Element* e);
    ElementItem(QTreeWidgetItem* parent, Element* e);

    Element* element() const { return _element; }

private:
    void init();

    Element* _element;
};

}  // namespace Cv

#endif
