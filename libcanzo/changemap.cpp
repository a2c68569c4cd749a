#include "changemap.h"

#include <QtGlobal>

namespace Cv {

const ChangeMap::ChangeMethodItem ChangeMap::changeMethodTable[] = {
    { ChangeMethod::NORMAL,      "normal" },
    { ChangeMethod::EASE_IN,     "ease-in" },
    { ChangeMethod::EASE_OUT,    "ease-out" },
    { ChangeMethod::EASE_IN_OUT, "ease-in-out" },
    { ChangeMethod::EXPONENTIAL, "exponential" },
};

QString ChangeMap::changeMethodToName(ChangeMethod method)
{
    for (const ChangeMethodItem& i : changeMethodTable) {
        if (i.method == method) {
            return QString(i.name);
        }
    }
    qFatal("Unrecognised change method!");
}

ChangeMethod ChangeMap::nameToChangeMethod(const QString& name)
{
    for (const ChangeMethodItem& i : changeMethodTable) {
        if (name == QLatin1String(i.name)) {
            return i.method;
        }
    }
    return ChangeMethod::NORMAL;
}

}  // namespace Cv
