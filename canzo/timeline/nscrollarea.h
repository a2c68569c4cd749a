#ifndef CV_NSCROLLAREA_H
#define CV_NSCROLLAREA_H

#include <QScrollArea>

namespace Cv {

// The scroll area beside the score that holds the navigator.
class NScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit NScrollArea(QWidget* parent = nullptr);
    // Follows the page orientation of the score view.
    void orientationChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace Cv

#endif
