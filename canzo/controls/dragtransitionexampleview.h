#ifndef CV_DRAGTRANSITIONEXAMPLEVIEW_H
#define CV_DRAGTRANSITIONEXAMPLEVIEW_H

#include <QEventTransition>

namespace Cv {

class ExampleView;

// Passes every mouse move of an example view on to its sliding.
class DragTransitionExampleView : public QEventTransition
{
public:
    explicit DragTransitionExampleView(ExampleView* view);

protected:
    void onTransition(QEvent* e) override;

private:
    ExampleView* _view;
};

}  // namespace Cv

#endif
