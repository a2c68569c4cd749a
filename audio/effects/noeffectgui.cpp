/*
 * Builds a panel holding one label; layout and label are its children and die with it.
 */
#include "effects/noeffectgui.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Cv {

NoEffectGui::NoEffectGui(Effect* effect, QWidget* parent)
    : EffectGui(effect, parent)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("No Plugin", this));
}

}  // namespace Cv
