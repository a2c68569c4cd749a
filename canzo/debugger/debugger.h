#ifndef CV_DEBUGGER_H
#define CV_DEBUGGER_H

#include <array>
#include <vector>

#include <QPointer>

#include "controls/abstractdialog.h"
#include "elementtree.h"
#include "model/elementtype.h"
#include "debuggerbaseform.h"

class QShowEvent;
class QTreeWidgetItem;

namespace Cv {

class Element;
class ElementItem;
class Score;
class ShowElementBase;

// The element debugger: the laid-out score as a tree on the left, the
// element chosen in it in the view of its type on the right, and a back
// and forward history of the elements shown. The tree is rebuilt from
// scratch on every reload as a table of nodes, whose items are made when
// they are shown or opened; an element is shown again after a reload only
// when the new tree still holds it, and the history skips elements no
// longer in the tree, so that nothing a command freed is ever reached.
// The score is watched by a guarded pointer: when it goes, the dialog
// forgets it with its history and the views' elements.
class Debugger : public AbstractDialog, public DebuggerBaseForm
{
    Q_OBJECT

public:
    explicit Debugger(QWidget* parent = nullptr);

    void updateList(Score* s);
    void writeSettings();

    Score* score() const { return cs; }
    Element* element() const { return curElement; }
    // The view made for the type, or null before an element of it was shown.
    ShowElementBase* elementView(ElementType t) const;
    // Whether the current tree has a node of the element.
    bool inTree(const Element* e) const { return tree.contains(e); }
    // The element's first node, made with the nodes above it and its
    // children; null when the tree has none.
    ElementItem* itemOf(const Element* e);
    int treeSize() const { return tree.size(); }
    int backCount() const { return int(backStack.size()); }
    int forwardCount() const { return int(forwardStack.size()); }

public slots:
    void setElement(Element* e);
    void reloadClicked();
    void backClicked();
    void forwardClicked();
    void selectElement();
    void resetElement();
    void layout();

protected:
    void showEvent(QShowEvent*) override;
    void retranslate() override {}

private slots:
    void itemClicked(QTreeWidgetItem* item, int column);
    void currentItemChanged(QTreeWidgetItem* current);
    void itemExpanded(QTreeWidgetItem* item);
    void itemCollapsed(QTreeWidgetItem*);

private:
    // Shows an element; with openNode its node is opened, made current and
    // scrolled to.
    void updateElement(Element* e, bool openNode = true);
    QTreeWidgetItem* makeItem(int node, QTreeWidgetItem* parent);
    // Makes the children of an item that has none yet.
    void populate(QTreeWidgetItem* item);
    QTreeWidgetItem* nodeItem(int node);
    void readSettings();
    // Drops the score, the history and every view's element.
    void forget();
    // No view keeps an element, and the view area shows the empty page.
    void clearViews();
    // Moves the current element onto the stack and shows the next element
    // of the other one that the tree still holds.
    void step(std::vector<Element*>& from, std::vector<Element*>& to);
    void recordCurrent();

    std::vector<Element*> backStack;
    std::vector<Element*> forwardStack;
    std::array<ShowElementBase*, size_t(ElementType::MAXTYPE)> elementViews {};
    QPointer<Score> cs;
    Element* curElement = nullptr;
    // set while the dialog itself moves the tree's current node
    bool movingCurrent = false;
    ElementTree tree;
    // the item of each node, null until it is made
    std::vector<QTreeWidgetItem*> nodeItems;
    // the data role of an item's node
    static constexpr int nodeRole = Qt::UserRole + 1;
};

}  // namespace Cv

#endif
