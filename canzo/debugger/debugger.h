#ifndef CV_DEBUGGER_H
#define CV_DEBUGGER_H

#include <QDialog>

namespace Cv {

class Element;
class Score;

// The element debugger: the element tree of a score. So far the window, the
// score its tree was filled from and the element it shows.
class Debugger : public QDialog
{
    Q_OBJECT

public:
    explicit Debugger(QWidget* parent = nullptr) : QDialog(parent) { setObjectName("debugger"); }

    void updateList(Score* s) { _score = s; }
    void setElement(Element* e) { _element = e; }
    Score* score() const { return _score; }
    Element* element() const { return _element; }

private:
    Score* _score = nullptr;
    Element* _element = nullptr;
};

}  // namespace Cv

#endif
