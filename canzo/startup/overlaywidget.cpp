/*
 * Covers a parent widget with a half-transparent shade that leaves the given widgets clear. An
 * event filter on the parent keeps the overlay at the parent's size and above its other children,
 * and a change of parent moves the filter along. Each paint works out the clear region afresh.
 */
#include "overlaywidget.h"

#include <QApplication>
#include <QChildEvent>
#include <QPainter>
#include <QResizeEvent>

namespace Cv {

OverlayWidget::OverlayWidget(const QList<QWidget*>& widgets, QWidget* parent) : QWidget(parent), _widgets(widgets)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    attachToParent();
}

OverlayWidget::~OverlayWidget()
{
    detachFromParent();
}

void OverlayWidget::attachToParent()
{
    QWidget* p = parentWidget();
    if (!p) {
        return;
    }
    _watched = p;
    p->installEventFilter(this);
    resize(p->size());
    raise();
}

void OverlayWidget::detachFromParent()
{
    // A QPointer, so a parent that is already destroyed reads as null and is not touched.
    if (_watched) {
        _watched->removeEventFilter(this);
    }
    _watched = nullptr;
}

bool OverlayWidget::event(QEvent* e)
{
    if (e->type() == QEvent::ParentAboutToChange) {
        detachFromParent();
    } else if (e->type() == QEvent::ParentChange) {
        attachToParent();
    }
    return QWidget::event(e);
}

bool OverlayWidget::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == parentWidget()) {
        if (e->type() == QEvent::Resize) {
            resize(static_cast<QResizeEvent*>(e)->size());
        } else if (e->type() == QEvent::ChildAdded) {
            raise();
        }
    }
    return false;
}

QRegion OverlayWidget::highlightedRegion() const
{
    QRegion region;
    const QWidget* p = parentWidget();
    if (!p) {
        return region;
    }
    for (const QWidget* w : _widgets) {
        if (!w || !w->isVisible()) {
            continue;
        }
        // visibleRegion() can leave out what children cover, so their area is added back. The sum
        // is then moved from the widget's coordinates to the parent's.
        QRegion r = w->visibleRegion() + w->childrenRegion();
        r.translate(p->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))));
        region += r;
    }
    return region;
}

void OverlayWidget::paintEvent(QPaintEvent*)
{
    const QWidget* p = parentWidget();
    if (!p) {
        return;
    }
    const QRegion shaded = QRegion(0, 0, p->width(), p->height()) - highlightedRegion();
    QColor shadow = QApplication::palette().color(QPalette::Current, QPalette::Shadow);
    shadow.setAlpha(128);
    QPainter painter(this);
    painter.setClipRegion(shaded);
    painter.fillRect(rect(), shadow);
}

}  // namespace Cv
