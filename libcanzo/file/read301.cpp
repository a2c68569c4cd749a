/*
 * Keeps a single style in a function static, shared by its callers.
 */
#include "file/read301.h"

#include "style/style.h"

namespace Cv {

CvStyle* styleDefaults301()
{
    static CvStyle style = CvStyle::fromResource(":/styles/legacy-style-defaults-v3.cvs");
    return &style;
}

}  // namespace Cv
