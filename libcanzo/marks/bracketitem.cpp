/*
 * Gives access to the kind, span and column of a bracket by property id, passing changes of kind
 * and column on to the staff when the item has one.
 */
#include "bracketitem.h"

#include "model/masterscore.h"
#include "model/staff.h"

namespace Cv {

QVariant BracketItem::getProperty(Pid id) const
{
    switch (id) {
    case Pid::SYSTEM_BRACKET:
        return int(_bracketType);
    case Pid::BRACKET_SPAN:
        return _bracketSpan;
    case Pid::LEVEL:
        return _column;
    default:
        return QVariant();
    }
}

bool BracketItem::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::SYSTEM_BRACKET:
        // The staff is told which bracket is meant by its column.
        if (_staff) {
            _staff->setBracketType(_column, BracketType(v.toInt()));
        } else {
            _bracketType = BracketType(v.toInt());
        }
        break;
    case Pid::BRACKET_SPAN:
        _bracketSpan = v.toInt();
        break;
    case Pid::LEVEL:
        if (_staff) {
            _staff->changeBracketColumn(_column, v.toInt());
        } else {
            _column = v.toInt();
        }
        break;
    default:
        break;
    }
    if (MasterScore* ms = masterScore()) {
        ms->setLayoutAll();
    }
    return true;
}

QVariant BracketItem::propertyDefault(Pid id) const
{
    switch (id) {
    // For the kind, 0 is NORMAL, while a new item starts as NO_BRACKET (-1).
    case Pid::SYSTEM_BRACKET:
    case Pid::LEVEL:
        return 0;
    default:
        return QVariant();
    }
}

}  // namespace Cv
