#ifndef CV_DEBUGGER_H
#define CV_DEBUGGER_H

#include <array>

#include <QDialog>

#include "elementtype.h"

class QStackedWidget;

namespace Cv {

class Element;
class Score;
class ShowElementBase;

// The element debugger: the element tree of a score. So far the window, the
// score its tree was filled from, and the element it shows in the view of
// the element's type; a jump of a view shows its target.
class Debugger : public QDialog
{
    Q_OBJECT

public:
    explicit Debugger(QWidget* parent = nullptr);

    void updateList(Score* s) { _score = s; }
    Score* score() const { return _score; }
    Element* element() const { return _element; }
    // The view made for the type, or null before an element of it was shown.
    ShowElementBase* elementView(ElementType t) const;

public slots:
    void setElement(Element* e);

private:
    std::array<ShowElementBase*, size_t(ElementType::MAXTYPE)> _views {};
    QStackedWidget* _stack = nullptr;
    Score* _score = nullptr;
    Element* _element = nullptr;
};

}  // namespace Cv

#endif
