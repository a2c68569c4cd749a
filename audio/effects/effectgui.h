#ifndef CV_EFFECTGUI_H
#define CV_EFFECTGUI_H

#include <QWidget>

namespace Cv {

class Effect;

// The settings panel of an effect.
class EffectGui : public QWidget
{
    Q_OBJECT

public:
    explicit EffectGui(Effect* effect, QWidget* parent = nullptr) : QWidget(parent), _effect(effect) {}
    Effect* effect() const { return _effect; }
    // Reloads every control from the effect.
    virtual void updateValues() = 0;

public slots:
    // A normalized value by parameter name.
    void valueChanged(const QString& name, double v);
    // A real value by parameter id.
    void valueChanged(double v, int idx);

signals:
    void valueChanged();

private:
    Effect* _effect;
};

}  // namespace Cv

#endif
