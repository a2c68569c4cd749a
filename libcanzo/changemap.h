#ifndef CV_CHANGEMAP_H
#define CV_CHANGEMAP_H

#include <QString>

namespace Cv {

// The curve of a velocity ramp.
enum class ChangeMethod : signed char {
    NORMAL, EXPONENTIAL, EASE_IN, EASE_OUT, EASE_IN_OUT
};

// The velocity curve of a staff over time. So far the names of the change
// methods; the events and their evaluation come with playback.
class ChangeMap
{
public:
    struct ChangeMethodItem {
        ChangeMethod method;
        const char* name;
    };
    static const ChangeMethodItem changeMethodTable[];

    // A method not in the table is a programming error.
    static QString changeMethodToName(ChangeMethod method);
    // The first method of that name; normal for a name not in the table.
    static ChangeMethod nameToChangeMethod(const QString& name);
};

}  // namespace Cv

#endif
