/*
 * Reports 360 as the vertical logical resolution and 1 for every other metric, without a paint
 * engine.
 */
#include "cvpaintdevice.h"

#include "canzo.h"

namespace Cv {

CvPaintDevice::~CvPaintDevice() = default;

QPaintEngine* CvPaintDevice::paintEngine() const
{
    return nullptr;
}

int CvPaintDevice::metric(PaintDeviceMetric m) const
{
    return m == QPaintDevice::PdmDpiY ? int(DPI) : 1;
}

}  // namespace Cv
