#ifndef CV_TEST_MOUSEDRAG_H
#define CV_TEST_MOUSEDRAG_H

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace CvTest {

// A mouse move with the left button held, as during a drag; Qt Test's own
// mouseMove carries no button.
inline void dragMouseTo(QWidget* w, const QPoint& pos)
{
    QMouseEvent me(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &me);
}

}  // namespace CvTest

#endif
