/*
 * Loads the built-in v1 legacy style sheet on the first call and hands the same CvStyle to each
 * later caller.
 */
#include "read114.h"

#include <QFile>

#include "resources.h"
#include "style.h"

namespace Cv {

CvStyle* styleDefaults114()
{
    static CvStyle style = [] {
        CvStyle s;
        initResources();
        QFile f(":/styles/legacy-style-defaults-v1.cvs");
        if (f.open(QIODevice::ReadOnly))
            s.load(&f);
        return s;
    }();
    return &style;
}

}  // namespace Cv
