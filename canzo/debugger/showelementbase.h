#ifndef CV_SHOWELEMENTBASE_H
#define CV_SHOWELEMENTBASE_H

#include <QWidget>

#include "ui_elementbase.h"

class QListWidgetItem;
class QTreeWidgetItem;
class QVBoxLayout;

namespace Cv {

class Element;

// The base of every debugger view: the common element form on top, the
// forms of the views below it. A view shows no other element itself: it
// emits elementChanged and the debugger shows that element. Hiding and
// moving the element are undoable commands; selecting is a selection.
class ShowElementBase : public QWidget
{
    Q_OBJECT

public:
    ShowElementBase();

    // A new empty widget, stacked below the ones added before.
    QWidget* addWidget();
    virtual void setElement(Element* e);
    Element* shownElement() const { return element; }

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
    Ui_ElementBase eb;
    Element* element = nullptr;

private:
    void linkClicked(int index);
    // One undoable property change of the element, laid out at its end.
    void changeProperty(int pid, const QVariant& value);

    QVBoxLayout* _layout = nullptr;
};

}  // namespace Cv

// the jumps' argument, in queued connections and signal spies
Q_DECLARE_METATYPE(Cv::Element*)

#endif
