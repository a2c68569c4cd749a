#ifndef CV_INSPECTORPANEL_H
#define CV_INSPECTORPANEL_H

class QToolButton;
class QWidget;

namespace Cv {

// One foldable section of an inspector panel: its title button and the body
// the button shows and hides.
struct InspectorPanel {
    QToolButton* titleButton;
    QWidget* body;
};

}  // namespace Cv

#endif
