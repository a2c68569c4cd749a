#include "synthesizerstate.h"

namespace Cv {

SynthesizerGroup SynthesizerState::group(const QString& name) const
{
    for (const SynthesizerGroup& g : *this) {
        if (g.name() == name) {
            return g;
        }
    }
    return SynthesizerGroup(QString(), {});
}

}  // namespace Cv
