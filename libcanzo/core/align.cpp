/*
 * Turns alignment flags into two words and back. Both writers share alignWords and differ only in
 * which vertical flag wins; alignFromString accepts the output of either.
 */
#include "align.h"

#include <QStringList>

namespace Cv {

static QString alignWords(Align a, bool centreFirst)
{
    // LEFT and TOP are 0 and cannot be tested for, so their words are what remains when no other
    // flag is set.
    const char* h = "left";
    if (!!(a & Align::HCENTER))
        h = "center";
    else if (!!(a & Align::RIGHT))
        h = "right";
    const char* v = "top";
    const bool bottom = !!(a & Align::BOTTOM);
    const bool centre = !!(a & Align::VCENTER);
    // BOTTOM with VCENTER, 4 + 8 = 12, gives bottom in alignToString and center in
    // alignToStyleString.
    if (centre && (centreFirst || !bottom))
        v = "center";
    else if (bottom)
        v = "bottom";
    else if (!!(a & Align::BASELINE))
        v = "baseline";
    return QString("%1,%2").arg(h, v);
}

QString alignToString(Align a)
{
    return alignWords(a, false);
}

QString alignToStyleString(Align a)
{
    return alignWords(a, true);
}

bool alignFromString(const QString& s, Align& a)
{
    // Words are compared as they stand: "left, top" fails on the space before top.
    const QStringList parts = s.split(',');
    if (parts.size() != 2)
        return false;
    Align h;
    if (parts[0] == "center")
        h = Align::HCENTER;
    else if (parts[0] == "right")
        h = Align::RIGHT;
    else if (parts[0] == "left")
        h = Align::LEFT;
    else
        return false;
    Align v;
    if (parts[1] == "center")
        v = Align::VCENTER;
    else if (parts[1] == "bottom")
        v = Align::BOTTOM;
    else if (parts[1] == "baseline")
        v = Align::BASELINE;
    else if (parts[1] == "top")
        v = Align::TOP;
    else
        return false;
    a = h | v;
    return true;
}

}  // namespace Cv
