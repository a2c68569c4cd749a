#ifndef CV_OVERLAYWIDGET_H
#define CV_OVERLAYWIDGET_H

#include <QList>
#include <QPointer>
#include <QWidget>

namespace Cv {

// Darkens its parent window except where the highlighted widgets are.
class OverlayWidget : public QWidget
{
    Q_OBJECT

public:
    explicit OverlayWidget(const QList<QWidget*>& widgets, QWidget* parent = nullptr);
    ~OverlayWidget() override;

    // What is left unshaded, in the parent's coordinates.
    QRegion highlightedRegion() const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void attachToParent();
    void detachFromParent();

    QList<QWidget*> _widgets;
    QPointer<QWidget> _watched;
};

}  // namespace Cv

#endif
