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
class SkylineLine;
class SpannerSegment;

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
    // Detaches the measure bases and spanner segments for a new layout pass.
    void clear();
    // The tick after the last measure base; the system is not empty.
    Fraction endTick() const;
    // The vertical or text frame of a frame system, else null.
    MeasureBase* vbox() const;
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
    // The x of the first chord-rest segment; with leading, no further right
    // than one spatium after the visible header element before it.
    double firstNoteRestSegmentX(bool leading = false) const;
    // How far the staff's outline reaches into a south line above it
    // (topDistance) or a north line below it (bottomDistance); 0 in
    // continuous layout.
    double topDistance(int staffIdx, const SkylineLine& line) const;
    double bottomDistance(int staffIdx, const SkylineLine& line) const;

    // Spanner segments laid out on the system: add makes the system the
    // segment's parent, remove takes it out of the list.
    void add(Element* e) override;
    void remove(Element* e) override;
    const std::vector<SpannerSegment*>& spannerSegments() const { return _spannerSegments; }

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
    std::vector<SpannerSegment*> _spannerSegments;
};

}  // namespace Cv

#endif
