#ifndef CV_COMPOUND_H
#define CV_COMPOUND_H

#include <QList>

#include "model/element.h"

namespace Cv {

// An element made of other elements, which it owns, lays out and draws as
// one. Concrete compounds supply the type and the copy.
class Compound : public Element
{
public:
    explicit Compound(Score* s);
    // Copies the element and clones the children into the copy.
    Compound(const Compound&);
    Compound& operator=(const Compound&) = delete;
    ~Compound() override;

    // The element becomes a child at (x, y).
    virtual void addElement(Element* e, double x, double y);
    // Deselects and deletes the children.
    void clear();
    const QList<Element*>& elements() const { return _elements; }

    void draw(QPainter*) const override;
    void setSelected(bool f) override;
    void setVisible(bool f) override;
    void layout() override;

private:
    QList<Element*> _elements;
};

}  // namespace Cv

#endif
