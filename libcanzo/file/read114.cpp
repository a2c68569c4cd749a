/*
 * Keeps one shared style object for the whole run; callers get a pointer they must not delete.
 */
#include "file/read114.h"

#include "style/style.h"

namespace Cv {

CvStyle* styleDefaults114()
{
    static CvStyle style = CvStyle::fromResource(":/styles/legacy-style-defaults-v1.cvs");
    return &style;
}

}  // namespace Cv
