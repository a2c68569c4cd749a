/*
 * Finds and frees the gesture's element records: getData scans them in the order added, and
 * clearData deletes them before emptying the list.
 */
#include "editdata.h"

#include "model/element.h"
#include "elementeditdata.h"

namespace Cv {

ElementEditData* EditData::getData(const Element* el) const
{
    for (ElementEditData* ed : _data) {
        if (ed->e == el) {
            return ed;
        }
    }
    return nullptr;
}

void EditData::clearData()
{
    qDeleteAll(_data);
    _data.clear();
}

bool EditData::control(bool) const
{
    return modifiers & Qt::ControlModifier;
}

}  // namespace Cv
