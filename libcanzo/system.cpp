#include "system.h"

#include "measurebase.h"
#include "page.h"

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

}  // namespace Cv
