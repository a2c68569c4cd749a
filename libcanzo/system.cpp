#include "system.h"

#include "measure.h"
#include "page.h"
#include "score.h"
#include "segment.h"

namespace Cv {

System::~System()
{
    for (SysStaff* s : _staves) {
        delete s;
    }
}

Page* System::page() const
{
    return static_cast<Page*>(parent());
}

void System::removeMeasure(MeasureBase* mb)
{
    _ml.removeAll(mb);
    if (mb->system() == this) {
        mb->setParent(nullptr);
    }
}

void System::appendMeasure(MeasureBase* mb)
{
    mb->setSystem(this);
    _ml.append(mb);
}

Measure* System::firstMeasure() const
{
    for (MeasureBase* mb : _ml) {
        if (mb->isMeasure()) {
            return static_cast<Measure*>(mb);
        }
    }
    return nullptr;
}

Measure* System::lastMeasure() const
{
    for (int i = _ml.size() - 1; i >= 0; --i) {
        if (_ml[i]->isMeasure()) {
            return static_cast<Measure*>(_ml[i]);
        }
    }
    return nullptr;
}

SysStaff* System::staff(int idx) const
{
    return (idx >= 0 && idx < int(_staves.size())) ? _staves[size_t(idx)] : nullptr;
}

void System::addStaves(int n)
{
    for (int i = 0; i < n; ++i) {
        _staves.push_back(new SysStaff);
    }
}

double System::staffYpage(int staffIdx) const
{
    const SysStaff* s = staff(staffIdx);
    return s ? y() + s->y() : y();
}

int System::firstVisibleStaff() const
{
    for (size_t i = 0; i < _staves.size(); ++i) {
        if (_staves[i]->show()) {
            return int(i);
        }
    }
    return int(_staves.size());
}

double System::staffCanvasYpage(int staffIdx) const
{
    const SysStaff* s = staff(staffIdx);
    return canvasPos().y() + (s ? s->y() : 0.0);
}

Element* System::nextSegmentElement()
{
    Measure* m = firstMeasure();
    for (Segment* s = m ? m->first() : nullptr; s; s = s->next1MMenabled()) {
        if (Element* e = s->firstElement(0)) {
            return e;
        }
    }
    return score()->firstElement(true);
}

Element* System::prevSegmentElement()
{
    return nextSegmentElement();
}

}  // namespace Cv
