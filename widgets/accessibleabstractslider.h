#ifndef RIR_ACCESSIBLEABSTRACTSLIDER_H
#define RIR_ACCESSIBLEABSTRACTSLIDER_H

#include <QAccessibleWidget>
#include <QObject>

namespace Rir {

class AbstractSlider;

// What screen readers see of an AbstractSlider: a slider whose value is its
// user text.
class AccessibleAbstractSlider : public QObject, public QAccessibleWidget
{
    Q_OBJECT

public:
    explicit AccessibleAbstractSlider(AbstractSlider* slider);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;

    static QAccessibleInterface* AbstractSliderFactory(const QString& key, QObject* object);

public slots:
    void valueChanged(double value, int id);

private:
    AbstractSlider* _slider;
};

}  // namespace Rir

#endif
