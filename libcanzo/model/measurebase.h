#ifndef CV_MEASUREBASE_H
#define CV_MEASUREBASE_H

#include <atomic>
#include <cstdint>
#include <vector>

#include "element.h"
#include "core/fraction.h"
#include "marks/layoutbreak.h"

namespace Cv {

class Measure;
class System;
class XmlReader;
class XmlWriter;

// Element flags of measures, frames and segments (bits from 0x2000 up).
namespace MFlag {
constexpr ElementFlag REPEAT_END    = ElementFlag(0x2000);
constexpr ElementFlag REPEAT_START  = ElementFlag(0x4000);
constexpr ElementFlag REPEAT_JUMP   = ElementFlag(0x8000);
constexpr ElementFlag IRREGULAR     = ElementFlag(0x10000);
constexpr ElementFlag LINE_BREAK    = ElementFlag(0x20000);
constexpr ElementFlag PAGE_BREAK    = ElementFlag(0x40000);
constexpr ElementFlag SECTION_BREAK = ElementFlag(0x80000);
constexpr ElementFlag NO_BREAK      = ElementFlag(0x100000);
constexpr ElementFlag HEADER        = ElementFlag(0x200000);
constexpr ElementFlag TRAILER       = ElementFlag(0x400000);
constexpr ElementFlag KEYSIG        = ElementFlag(0x800000);
constexpr ElementFlag ENABLED       = ElementFlag(0x1000000);
constexpr ElementFlag EMPTY         = ElementFlag(0x2000000);
constexpr ElementFlag WRITTEN       = ElementFlag(0x4000000);
}

// A link of the score's measure list: a measure or a frame. It owns the
// elements of the bar as a whole (layout breaks among them) and mirrors the
// breaks in its flags: a line break excludes the other three kinds, no
// break excludes all others, page and section break may be held together.
class MeasureBase : public Element
{
public:
    explicit MeasureBase(Score* s = nullptr);
    MeasureBase(const MeasureBase&);
    ~MeasureBase() override;

    // The measure base that holds e (e itself when it is one), or null.

    void setScore(Score* s) override;

    // The system that holds the measure base (its parent when it is one), or null.
    System* system() const;
    void setSystem(System* s);

    MeasureBase* next() const { return _next; }
    MeasureBase* prev() const { return _prev; }
    void setNext(MeasureBase* m) { _next = m; ++_changes; }
    void setPrev(MeasureBase* m) { _prev = m; ++_changes; }
    // How often any measure base has been linked, unlinked or moved in time:
    // an index of measures by tick holds while this stays the same.
    static uint64_t changes() { return _changes.load(std::memory_order_relaxed); }
    MeasureBase* nextMM() const;
    MeasureBase* prevMM() const;
    Measure* nextMeasure() const;
    Measure* prevMeasure() const;
    Measure* nextMeasureMM() const;
    Measure* prevMeasureMM() const;
    MeasureBase* findPotentialSectionBreak() const;
    MeasureBase* top() const;

    bool isMeasure() const { return type() == ElementType::MEASURE; }

    const std::vector<Element*>& el() const { return _el; }
    void clearElements();
    std::vector<Element*> takeElements();
    void add(Element* e) override;
    void remove(Element* e) override;
    // Places the layout-break symbols above the top right corner.
    void layout() override;
    // The attached elements of the current layer (on a measure only those of
    // shown staves or the whole system), then a frame itself; a measure
    // does not report itself.
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;
    void cleanupLayoutBreaks(bool undo);
    void undoSetBreak(bool v, LayoutBreak::Type type);
    // Reads a child of a measure base; true when the tag was consumed.
    bool readProperties(XmlReader& e) override;

    Fraction tick() const override;
    // the same tick in other terms changes neither order nor index
    void setTick(const Fraction& f)
    {
        if (f != _tick) {
            ++_changes;
        }
        _tick = f;
    }
    Fraction ticks() const { return _ticks; }
    void setTicks(const Fraction& f) { _ticks = f; }
    Fraction endTick() const { return tick() + ticks(); }
    virtual void moveTicks(const Fraction& diff) { setTick(tick() + diff); }
    // The per-staff form of the measure list in a score file.
    using Element::write;
    virtual void write(XmlWriter&, int /*staff*/, bool /*writeSystemElements*/, bool /*forceTimeSig*/) const {}

    int no() const { return _no; }
    void setNo(int n) { _no = n; }
    int noOffset() const { return _noOffset; }
    void setNoOffset(int n) { _noOffset = n; }
    int index() const;
    int measureIndex() const;

    bool repeatEnd() const { return flag(MFlag::REPEAT_END); }
    void setRepeatEnd(bool v) { setFlag(MFlag::REPEAT_END, v); }
    bool repeatStart() const { return flag(MFlag::REPEAT_START); }
    void setRepeatStart(bool v) { setFlag(MFlag::REPEAT_START, v); }
    bool repeatJump() const { return flag(MFlag::REPEAT_JUMP); }
    void setRepeatJump(bool v) { setFlag(MFlag::REPEAT_JUMP, v); }
    bool irregular() const { return flag(MFlag::IRREGULAR); }
    void setIrregular(bool v) { setFlag(MFlag::IRREGULAR, v); }
    bool lineBreak() const { return flag(MFlag::LINE_BREAK); }
    void setLineBreak(bool v) { setFlag(MFlag::LINE_BREAK, v); }
    bool pageBreak() const { return flag(MFlag::PAGE_BREAK); }
    void setPageBreak(bool v) { setFlag(MFlag::PAGE_BREAK, v); }
    bool sectionBreak() const { return flag(MFlag::SECTION_BREAK); }
    void setSectionBreak(bool v) { setFlag(MFlag::SECTION_BREAK, v); }
    bool noBreak() const { return flag(MFlag::NO_BREAK); }
    void setNoBreak(bool v) { setFlag(MFlag::NO_BREAK, v); }
    bool header() const { return flag(MFlag::HEADER); }
    void setHeader(bool v) { setFlag(MFlag::HEADER, v); }
    bool trailer() const { return flag(MFlag::TRAILER); }
    void setTrailer(bool v) { setFlag(MFlag::TRAILER, v); }
    // The flag of a break kind.
    static ElementFlag breakFlag(LayoutBreak::Type t);

    LayoutBreak* sectionBreakElement() const;
    double pause() const;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;

protected:
    Fraction _ticks { 0, 1 };

private:
    friend class MeasureBaseList;
    static std::atomic<uint64_t> _changes;
    MeasureBase* _next = nullptr;
    MeasureBase* _prev = nullptr;
    std::vector<Element*> _el;
    Fraction _tick { 0, 1 };
    int _no = 0;
    int _noOffset = 0;
};

}  // namespace Cv

#endif
