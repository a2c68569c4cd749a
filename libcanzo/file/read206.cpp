#include "file/read206.h"

#include "style.h"
#include "xmlreader.h"

namespace Cv {

CvStyle* styleDefaults206()
{
    static CvStyle style = CvStyle::fromResource(":/styles/legacy-style-defaults-v2.cvs");
    return &style;
}

void readPageFormat(CvStyle* /*style*/, XmlReader& e)
{
    e.skipCurrentElement();
}

}  // namespace Cv
