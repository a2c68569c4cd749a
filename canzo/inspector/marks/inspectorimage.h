#ifndef CV_INSPECTORIMAGE_H
#define CV_INSPECTORIMAGE_H

#include "inspector/inspectorelementbase.h"
#include "inspectorimageform.h"

namespace Cv {

class Image;

// The panel of images: scaling to the frame, size and its unit, and the
// aspect-ratio lock that keeps width and height in the proportion they had
// when it was switched on.
class InspectorImage : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorImage(QWidget* parent);

    void postInit() override;
    void updateAspectRatio();

    const InspectorImageForm& form() const { return f; }
    double aspectRatio() const { return _aspectRatio; }

public slots:
    void valueChanged(int idx) override;
    void widthChanged(double w);
    void heightChanged(double h);
    void lockAspectRatioClicked(bool checked);

private:
    Image* image() const;
    // Enables scaling to the frame for framed images; the selection may
    // change while the panel stays.
    void updateFramed();

    InspectorImageForm f;
    double _aspectRatio = 1.0;
};

}  // namespace Cv

#endif
