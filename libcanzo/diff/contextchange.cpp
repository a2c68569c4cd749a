/*
 * Words a context change from both places, in English without translation.
 */
#include "diff/contextchange.h"

namespace Cv {

QString ContextChange::toString() const
{
    return QString("Context change: ctx1 (%1), ctx2(%2)").arg(describeContext(ctx[0]), describeContext(ctx[1]));
}

} // namespace Cv
