#ifndef CV_CVPAINTDEVICE_H
#define CV_CVPAINTDEVICE_H

#include <QPaintDevice>

namespace Cv {

// A device that is never painted on: text and symbols are measured against it
// so that layout sees 360 dots per inch whatever the screen is.
class CvPaintDevice : public QPaintDevice
{
public:
    CvPaintDevice() = default;
    ~CvPaintDevice() override;

    QPaintEngine* paintEngine() const override;
    int metric(PaintDeviceMetric m) const override;
};

}  // namespace Cv

#endif
