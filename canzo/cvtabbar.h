#ifndef CV_CVTABBAR_H
#define CV_CVTABBAR_H

#include <QMouseEvent>
#include <QTabBar>

namespace Cv {

// A tab bar whose tabs close on a middle click: press and release on the
// same tab.
class CvTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit CvTabBar(QWidget* parent = nullptr) : QTabBar(parent) {}

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QTabBar::mousePressEvent(e);
        if (e->button() == Qt::MiddleButton) {
            _middleClickedTab = tabAt(e->pos());
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QTabBar::mouseReleaseEvent(e);
        if (e->button() != Qt::MiddleButton) {
            return;
        }
        const int tab = tabAt(e->pos());
        if (tab != -1 && tab == _middleClickedTab) {
            emit tabCloseRequested(tab);
        }
        _middleClickedTab = -1;
    }

private:
    int _middleClickedTab = -1;
};

}  // namespace Cv

#endif
