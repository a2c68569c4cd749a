#ifndef CV_SYSTEM_H
#define CV_SYSTEM_H

#include <vector>

#include <QList>
#include <QRectF>

#include "element.h"
#include "skyline.h"

namespace Cv {

class Measure;
class MeasureBase;
class Page;

// The area of one staff in a system, whether the staff is shown there, and
// the outline of what is placed on it.
class SysStaff
{
public:
    const QRectF& bbox() const { return _bbox; }
    void setbbox(const QRectF& r) { _bbox = r; }
    // y relative to the system
    double y() const { return _bbox.y(); }
    bool show() const { return _show; }
    void setShow(bool v) { _show = v; }
    Skyline& skyline() { return _skyline; }
    const Skyline& skyline() const { return _skyline; }

private:
    QRectF _bbox;
    Skyline _skyline;
    bool _show = true;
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
    // Appends a measure base and makes the system its parent.
    void appendMeasure(MeasureBase* mb);
    // Takes every occurrence of mb out; mb loses the system when it is this one.
    void removeMeasure(MeasureBase* mb);
    // The first and last measure (not frame) of the system, or null.
    Measure* firstMeasure() const;
    Measure* lastMeasure() const;

    // Null for an index without a staff area.
    SysStaff* staff(int idx) const;
    const std::vector<SysStaff*>& staves() const { return _staves; }
    // Appends n staff areas.
    void addStaves(int n);
    // The first staff shown in the system; the staff count when none is.
    int firstVisibleStaff() const;
    // The next staff after staffIdx shown in the system; the staff count when none is.
    int nextVisibleStaff(int staffIdx) const
    {
        for (size_t i = size_t(staffIdx) + 1; i < _staves.size(); ++i) {
            if (_staves[i]->show()) {
                return int(i);
            }
        }
        return int(_staves.size());
    }
    // The page and canvas y of the staff's area.
    double staffYpage(int staffIdx) const;
    double staffCanvasYpage(int staffIdx) const;

    // Navigation from the system: a stand-in giving the first element of the
    // top staff in its first measure (the score's first element without one).
    Element* nextSegmentElement() override;
    // What the system draws besides its measures; the system itself is not
    // reported. It holds nothing of that kind yet.
    void scanElements(void*, void (*)(void*, Element*), bool) override {}
    Element* prevSegmentElement() override;

private:
    QList<MeasureBase*> _ml;
    std::vector<SysStaff*> _staves;
};

}  // namespace Cv

#endif
