#ifndef CV_INSPECTORSCROLLPREVENTER_H
#define CV_INSPECTORSCROLLPREVENTER_H

#include <QObject>

namespace Cv {

// Keeps the mouse wheel from changing the value of an inspector spin box or
// combo box that the user has not clicked into: such a wheel event is
// swallowed.
class InspectorScrollPreventer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace Cv

#endif
