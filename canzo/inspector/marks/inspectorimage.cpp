/*
 * Ties the image section's widgets to image properties and keeps width and height in proportion
 * while the ratio is locked. Each size box, when changed, computes the other from the stored
 * _aspectRatio, which is taken from the image at construction and whenever the lock is switched
 * on. postInit adapts the enabled states and the unit suffix to the current values.
 */
#include "inspectorimage.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QToolButton>

#include "marks/image.h"
#include "inspector/inspector.h"
#include "inspector/resetbutton.h"
#include "inspector/sizeselect.h"

namespace Cv {

namespace {

// Looks at the direct parent only; an element without a parent counts as not framed.
bool isFramed(const Element* e)
{
    const Element* p = e->parent();
    return p && (p->type() == ElementType::HBOX || p->type() == ElementType::VBOX);
}

}  // namespace

InspectorImage::InspectorImage(QWidget* parent) : InspectorElementBase(parent)
{
    f.setupUi(addWidget());

    updateFramed();

    const std::vector<InspectorItem> il = {
        { Pid::AUTO_SCALE, 0, f.autoscale, f.resetAutoscale },
        { Pid::SIZE, 0, f.size, f.resetSize },
        { Pid::LOCK_ASPECT_RATIO, 0, f.lockAspectRatio, f.resetLockAspectRatio },
        { Pid::SIZE_IS_SPATIUM, 0, f.sizeIsSpatium, f.resetSizeIsSpatium },
    };
    updateAspectRatio();
    connect(f.lockAspectRatio, &QCheckBox::toggled, this, &InspectorImage::lockAspectRatioClicked);
    connect(f.size->xVal, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &InspectorImage::widthChanged);
    connect(f.size->yVal, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &InspectorImage::heightChanged);
    mapSignals(il, { { f.title, f.panel } });
}

Image* InspectorImage::image() const
{
    Element* e = inspector->element();
    // The type is checked before the cast; callers have to expect null.
    return e && e->type() == ElementType::IMAGE ? static_cast<Image*>(e) : nullptr;
}

void InspectorImage::updateAspectRatio()
{
    const Image* img = image();
    if (!img) {
        return;
    }
    const QSizeF s = img->getProperty(Pid::SIZE).toSizeF();
    // A size of 40 by 20 gives 2. A height of zero gives 1 instead of a division by zero.
    _aspectRatio = s.height() != 0.0 ? s.width() / s.height() : 1.0;
}

void InspectorImage::lockAspectRatioClicked(bool checked)
{
    if (checked) {
        updateAspectRatio();
    }
}

void InspectorImage::widthChanged(double w)
{
    const Image* img = image();
    if (w != 0.0 && img && img->getProperty(Pid::LOCK_ASPECT_RATIO).toBool()) {
        // With a ratio of 2, a width of 60 sets the height to 30. That triggers heightChanged,
        // which sets the width to 60 again; the value is unchanged, so no further signal follows.
        f.size->yVal->setValue(w / _aspectRatio);
    }
}

void InspectorImage::heightChanged(double h)
{
    const Image* img = image();
    if (h != 0.0 && img && img->getProperty(Pid::LOCK_ASPECT_RATIO).toBool()) {
        f.size->xVal->setValue(h * _aspectRatio);
    }
}

void InspectorImage::valueChanged(int idx)
{
    InspectorElementBase::valueChanged(idx);
    // a change of the unit converts the stored size
    if (image()) {
        setElement();
    }
}

void InspectorImage::updateFramed()
{
    // scaling to a frame applies when the selection holds a framed image
    bool framed = false;
    for (const Element* e : inspector->el()) {
        framed = framed || isFramed(e);
    }
    f.autoscale->setEnabled(framed);
    // Can only switch the reset button off: for a framed image it keeps the state it already had.
    f.resetAutoscale->setEnabled(framed && f.resetAutoscale->isEnabled());
}

void InspectorImage::postInit()
{
    updateFramed();
    // While the image scales to its frame, size and unit are not editable.
    const bool manual = !f.autoscale->isChecked();
    f.size->setEnabled(manual);
    f.sizeIsSpatium->setEnabled(manual);
    const Image* img = image();
    f.size->setSuffix(img && img->getProperty(Pid::SIZE_IS_SPATIUM).toBool() ? tr("sp") : tr("mm"));
}

}  // namespace Cv
