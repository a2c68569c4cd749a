#include "effects/noeffect.h"

#include <cstring>

#include <QLabel>
#include <QVBoxLayout>

#include "effects/noeffectgui.h"

namespace Cv {

void NoEffect::process(int frames, float* in, float* out)
{
    if (frames > 0) {
        std::memcpy(out, in, sizeof(float) * 2 * size_t(frames));
    }
}

const std::vector<ParDescr>& NoEffect::parDescr() const
{
    static const std::vector<ParDescr> none;
    return none;
}

EffectGui* NoEffect::gui()
{
    if (!_gui) {
        _gui = new NoEffectGui(this);
        _gui->setGeometry(0, 0, 644, 79);
    }
    return _gui;
}

NoEffectGui::NoEffectGui(Effect* effect, QWidget* parent)
    : EffectGui(effect, parent)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("No Plugin", this));
}

}  // namespace Cv
