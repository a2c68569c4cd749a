/*
 * Converts a direction to and from its file text, and to a translated label for display. Reading
 * takes the words as well as the numbers 0 to 2, while writing gives only the words, so "2" is
 * read as DOWN and written back as "down".
 */
#include "direction.h"

#include <QCoreApplication>

namespace Cv {

// Numbers outside the enumeration (from a damaged file) read as AUTO.
Direction toDirection(const QString& s)
{
    if (s == QLatin1String("up")) {
        return Direction::UP;
    }
    if (s == QLatin1String("down")) {
        return Direction::DOWN;
    }
    if (s == QLatin1String("auto")) {
        return Direction::AUTO;
    }
    // Text that is no number gives 0 here, so an unknown word becomes AUTO too.
    const int v = s.toInt();
    if (v < int(Direction::AUTO) || v > int(Direction::DOWN)) {
        return Direction::AUTO;
    }
    return Direction(v);
}

const char* toString(Direction d)
{
    switch (d) {
    case Direction::UP:   return "up";
    case Direction::DOWN: return "down";
    default:              return "auto";
    }
}

QString toUserString(Direction d)
{
    switch (d) {
    case Direction::UP:   return QCoreApplication::translate("Direction", "Up");
    case Direction::DOWN: return QCoreApplication::translate("Direction", "Down");
    default:              return QCoreApplication::translate("Direction", "Auto");
    }
}

}  // namespace Cv
