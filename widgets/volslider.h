#ifndef RIR_VOLSLIDER_H
#define RIR_VOLSLIDER_H

#include "slider.h"

namespace Rir {

// A decibel slider whose bottom means silence.
class VolSlider : public Slider
{
    Q_OBJECT

public:
    explicit VolSlider(QWidget* parent = nullptr);

    double value() const override;

public slots:
    void setValue(double v) override;
};

}  // namespace Rir

#endif
