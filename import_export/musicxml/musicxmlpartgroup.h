#ifndef CV_MUSICXMLPARTGROUP_H
#define CV_MUSICXMLPARTGROUP_H

#include <QList>
#include <QMap>

#include "marks/bracketitem.h"

namespace Cv {

// A part group of a MusicXML part list: the bracket over span parts from
// the part at start on.
struct MusicXmlPartGroup {
    int span = 0;
    int start = 0;
    BracketType type = BracketType::NO_BRACKET;
    bool barlineSpan = true;
    int column = 0;
};

using MusicXmlPartGroupList = QList<MusicXmlPartGroup*>;
// The open groups by number.
using MusicXmlPartGroupMap = QMap<int, MusicXmlPartGroup*>;

}  // namespace Cv

#endif
