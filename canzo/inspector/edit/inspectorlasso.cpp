/*
 * Ties the position and size fields of a form to the two lasso properties.
 */
#include "inspectorlasso.h"

#include <QToolButton>

#include "inspector/offsetselect.h"
#include "inspector/sizeselect.h"

namespace Cv {

InspectorLasso::InspectorLasso(QWidget* parent) : InspectorBase(parent)
{
    l.setupUi(addWidget());
    // The form has to be set up first, since these entries take its widgets.
    itemList = {
        { Pid::LASSO_POSITION, 0, l.pos, nullptr },
        { Pid::LASSO_SIZE, 0, l.size, nullptr },
    };
    panelList.push_back({ l.title, l.panel });
    l.pos->setSuffix(tr("mm"));
    l.size->setSuffix(tr("mm"));
    mapSignals();
}

}  // namespace Cv
