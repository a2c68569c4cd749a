#ifndef CV_SYNTHESIZERGUI_H
#define CV_SYNTHESIZERGUI_H

#include <QWidget>

namespace Cv {

class Synthesizer;

// The base of a synthesizer's settings panel.
class SynthesizerGui : public QWidget
{
    Q_OBJECT

public:
    explicit SynthesizerGui(Synthesizer* s) : QWidget(nullptr), _synthesizer(s) {}
    Synthesizer* synthesizer() const { return _synthesizer; }

signals:
    // The panel changed the synthesizer's sound fonts.
    void sfChanged();
    void valueChanged();

public slots:
    // The panel must read its synthesizer again.
    virtual void synthesizerChanged() {}

private:
    Synthesizer* _synthesizer;
};

}  // namespace Cv

#endif
