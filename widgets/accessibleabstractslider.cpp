/*
 * Connects a slider to Qt's accessibility system. The factory makes the interface and hooks it to
 * the slider's valueChanged signal, and each signal is passed on as an accessibility event
 * carrying the slider's user text.
 */
#include "accessibleabstractslider.h"

#include "abstractslider.h"

namespace Rir {

AccessibleAbstractSlider::AccessibleAbstractSlider(AbstractSlider* slider)
    : QAccessibleWidget(slider, QAccessible::Client), _slider(slider)
{
}

QAccessible::Role AccessibleAbstractSlider::role() const
{
    return QAccessible::Slider;
}

QString AccessibleAbstractSlider::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return _slider->accessibleName();
    case QAccessible::Description:
        return _slider->accessibleDescription();
    case QAccessible::Value:
        return _slider->userValue();
    default:
        return QString();
    }
}

// Ignores the signal's linear number and asks for userValue(), so that the announced text matches
// what text() returns for Value.
void AccessibleAbstractSlider::valueChanged(double, int)
{
    QAccessibleValueChangeEvent ev(_slider, _slider->userValue());
    QAccessible::updateAccessibility(&ev);
}

QAccessibleInterface* AccessibleAbstractSlider::AbstractSliderFactory(const QString&, QObject* object)
{
    auto* slider = qobject_cast<AbstractSlider*>(object);
    // Null tells Qt that this factory does not handle the object, so other factories can be tried.
    if (!slider) {
        return nullptr;
    }
    auto* a = new AccessibleAbstractSlider(slider);
    QObject::connect(slider, &AbstractSlider::valueChanged, a, &AccessibleAbstractSlider::valueChanged);
    return a;
}

}  // namespace Rir
