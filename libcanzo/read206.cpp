/*
 * Loads the built-in v2 legacy style sheet once for all callers, and reads page format elements by
 * skipping them.
 */
#include "read206.h"

#include <QFile>

#include "resources.h"
#include "style.h"
#include "xmlreader.h"

namespace Cv {

CvStyle* styleDefaults206()
{
    static CvStyle style = [] {
        CvStyle s;
        initResources();
        QFile f(":/styles/legacy-style-defaults-v2.cvs");
        if (f.open(QIODevice::ReadOnly))
            s.load(&f);
        return s;
    }();
    return &style;
}

void readPageFormat(CvStyle* /*style*/, XmlReader& e)
{
    // Skipping consumes the whole element, so the reader stands behind it.
    e.skipCurrentElement();
}

}  // namespace Cv
