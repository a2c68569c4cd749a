#ifndef CV_CLICKABLELABEL_H
#define CV_CLICKABLELABEL_H

#include <QLabel>

namespace Cv {

// A label that reports presses of any mouse button.
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags()) : QLabel(parent, f) {}

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent*) override { emit clicked(); }
};

}  // namespace Cv

#endif
