#ifndef CV_NAVIGATOR_H
#define CV_NAVIGATOR_H

#include <QScrollArea>

namespace Cv {

// The scroll area beside the score that holds the navigator. So far the
// area only; the navigator comes with it.
class NScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit NScrollArea(QWidget* parent = nullptr) : QScrollArea(parent)
    {
        setObjectName("navigator-area");
        setFocusPolicy(Qt::NoFocus);
    }

    // Follows the page orientation of the score view.
    void orientationChanged() {}
};

}  // namespace Cv

#endif
