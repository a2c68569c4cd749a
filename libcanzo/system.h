#ifndef CV_SYSTEM_H
#define CV_SYSTEM_H

#include <vector>

#include <QList>
#include <QRectF>

#include "element.h"

namespace Cv {

class MeasureBase;
class Page;

// The area of one staff in a system.
class SysStaff
{
public:
    const QRectF& bbox() const { return _bbox; }
    void setbbox(const QRectF& r) { _bbox = r; }

private:
    QRectF _bbox;
};

// One line of measure bases on a page, with the area of each staff. So far
// what the score model asks of it; the layout fills it. Its parent is its page.
class System : public Element
{
public:
    explicit System(Score* s) : Element(s) {}
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    ~System() override;

    ElementType type() const override { return ElementType::SYSTEM; }
    System* clone() const override { return nullptr; }

    Page* page() const;
    QList<MeasureBase*>& measures() { return _ml; }
    const QList<MeasureBase*>& measures() const { return _ml; }
    // Null for an index without a staff area.
    SysStaff* staff(int idx) const;
    // Appends n staff areas.
    void addStaves(int n);

private:
    QList<MeasureBase*> _ml;
    std::vector<SysStaff*> _staves;
};

}  // namespace Cv

#endif
