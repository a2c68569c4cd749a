#ifndef CV_SELECTION_H
#define CV_SELECTION_H

#include <QList>

namespace Cv {

class Element;
class Score;

// The selection of a score. So far the list of selected elements.
class Selection
{
public:
    explicit Selection(Score* s = nullptr) : _score(s) {}

    Score* score() const { return _score; }
    const QList<Element*>& elements() const { return _el; }
    bool isNone() const { return _el.isEmpty(); }
    void add(Element* e) { _el.append(e); }
    void remove(Element* e) { _el.removeAll(e); }
    void clear() { _el.clear(); }

private:
    Score* _score;
    QList<Element*> _el;
};

}  // namespace Cv

#endif
