#ifndef CV_PAGE_H
#define CV_PAGE_H

#include <QList>

#include "element.h"

namespace Cv {

class System;

// One page of the laid-out score with its systems. So far what the score
// model asks of it; the layout fills it.
class Page : public Element
{
public:
    explicit Page(Score* s) : Element(s) {}

    ElementType type() const override { return ElementType::PAGE; }
    Page* clone() const override { return nullptr; }

    QList<System*>& systems() { return _systems; }
    const QList<System*>& systems() const { return _systems; }
    // The page number, counted from 0.
    int no() const { return _no; }
    void setNo(int n) { _no = n; }

private:
    QList<System*> _systems;
    int _no = 0;
};

}  // namespace Cv

#endif
