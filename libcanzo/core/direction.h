/*
 * Gives a direction a type that a QVariant can hold, with its conversions to text.
 */
#ifndef CV_DIRECTION_H
#define CV_DIRECTION_H

#include <QMetaType>
#include <QString>

namespace Cv {

// The order fixes the numbers 0, 1 and 2 that toDirection accepts.
enum class Direction : char {
    AUTO, UP, DOWN
};

Direction toDirection(const QString&);
const char* toString(Direction);
QString toUserString(Direction);

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::Direction)

#endif
