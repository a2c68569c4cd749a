// The main window's plugin entries. The plugin engine is not built yet, so
// no plugin loads.

#include "cantovia.h"
#include "canzo.h"

namespace Cv {

bool Cantovia::loadPlugin(const QString& /*name*/)
{
    Canzo::lastError = tr("Plugins are not available yet");
    return false;
}

void Cantovia::pluginTriggered(int /*index*/)
{
}

}  // namespace Cv
