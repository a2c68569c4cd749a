#ifndef CV_ELEMENTLISTWIDGETITEM_H
#define CV_ELEMENTLISTWIDGETITEM_H

#include <QListWidgetItem>

#include "model/element.h"

namespace Cv {

// A list entry for one element, named by the element's type.
class ElementListWidgetItem : public QListWidgetItem
{
public:
    explicit ElementListWidgetItem(Element* e)
        : QListWidgetItem(QString::fromLatin1(e->name())), element(e)
    {
        setData(Qt::UserRole, QVariant::fromValue<void*>(e));
    }

    Element* element = nullptr;
};

}  // namespace Cv

#endif
