#include "pitchvalue.h"

#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

void writePitchValues(XmlWriter& xml, const QList<PitchValue>& points)
{
    for (const PitchValue& v : points) {
        xml.tagE(QString("point time=\"%1\" pitch=\"%2\" vibrato=\"%3\"").arg(v.time).arg(v.pitch).arg(int(v.vibrato)));
    }
}

PitchValue readPitchValue(XmlReader& e)
{
    const PitchValue v(e.intAttribute("time"), e.intAttribute("pitch"), e.intAttribute("vibrato") != 0);
    e.skipCurrentElement();
    return v;
}

}  // namespace Cv
