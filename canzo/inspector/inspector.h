#ifndef CV_INSPECTOR_H
#define CV_INSPECTOR_H

#include <QDockWidget>

namespace Cv {

class Score;

// The dock that shows and edits the properties of the selection.
class Inspector : public QDockWidget
{
    Q_OBJECT

public:
    explicit Inspector(QWidget* parent = nullptr) : QDockWidget(tr("Inspector"), parent) { setObjectName("inspector"); }

    // Shows the score's selection.
    void update(Score* score) { _score = score; }
    Score* score() const { return _score; }

private:
    Score* _score = nullptr;
};

}  // namespace Cv

#endif
