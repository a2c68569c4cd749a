/*
 * Registers the compiled-in Qt resources on the first call and does nothing on later ones.
 */
#include "resources.h"

#include <QtGlobal>

// Stays outside namespace Cv because Q_INIT_RESOURCE cannot be used inside a namespace.
static void initCanzoResources()
{
    Q_INIT_RESOURCE(canzo_resources);
}

namespace Cv {

void initResources()
{
    static bool done = false;
    if (!done) {
        initCanzoResources();
        done = true;
    }
}

}  // namespace Cv
