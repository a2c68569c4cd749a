#ifndef CV_SHOWELEMENTBASE_H
#define CV_SHOWELEMENTBASE_H

#include <functional>

#include <QWidget>

#include "elementbaseform.h"

class QListWidgetItem;
class QTreeWidgetItem;
class QVBoxLayout;

namespace Cv {

class Element;

// The base of every debugger view: the common element form on top, the
// forms of the views below it. A view shows no other element itself: it
// emits elementChanged and the debugger shows that element. Every change a
// view makes is an undoable command; selecting is a selection.
class ShowElementBase : public QWidget
{
    Q_OBJECT

public:
    ShowElementBase();

    // A new empty widget, stacked below the ones added before.
    QWidget* addWidget();
    virtual void setElement(Element* e);
    Element* shownElement() const { return element; }
    // Lets go of the element, which may be gone; the view is filled again
    // by the next setElement.
    void forgetElement() { element = nullptr; }

signals:
    void elementChanged(Element*);

public slots:
    void gotoElement(QListWidgetItem*);
    void gotoElement(QTreeWidgetItem*);
    void selectedClicked(bool);
    void visibleClicked(bool);
    void parentClicked();
    void linkClicked();
    void link2Clicked();
    void link3Clicked();
    void offsetxChanged(double);
    void offsetyChanged(double);

protected:
    // One command of the element's score: the change, then the layout it
    // asked for and the repaint of where the element was drawn.
    void undoableChange(const std::function<void()>& change);
    // One undoable property change of the element, in one command; with
    // layoutAll the command lays out the whole score.
    void changeProperty(int pid, const QVariant& value, bool layoutAll = false);

    ElementBaseForm eb;
    Element* element = nullptr;

private:
    void linkClicked(int index);

    QVBoxLayout* _layout = nullptr;
};

}  // namespace Cv

// the jumps' argument, in queued connections and signal spies
Q_DECLARE_METATYPE(Cv::Element*)

#endif
