/*
 * Clears the box before adding the directions, so repeated calls leave no duplicate entries.
 */
#include "comboboxdirection.h"

#include <QComboBox>

#include "core/direction.h"

namespace Cv {

void fillComboBoxDirection(QComboBox* cb)
{
    cb->clear();
    for (Direction d : { Direction::AUTO, Direction::UP, Direction::DOWN }) {
        cb->addItem(toUserString(d), QVariant::fromValue<Direction>(d));
    }
}

}  // namespace Cv
