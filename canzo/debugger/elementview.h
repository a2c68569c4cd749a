#ifndef CV_ELEMENTVIEW_H
#define CV_ELEMENTVIEW_H

#include <QVBoxLayout>

#include "showelementbase.h"

namespace Cv {

// The view of element types without one of their own: the common form alone.
class ElementView : public ShowElementBase
{
    Q_OBJECT

public:
    ElementView() { static_cast<QVBoxLayout*>(layout())->addStretch(10); }
};

}  // namespace Cv

#endif
