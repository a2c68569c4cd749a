#ifndef CV_CVQUICKVIEW_H
#define CV_CVQUICKVIEW_H

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QUrl>
#include <QWidget>

class QQmlEngine;

namespace Cv {

// A quick view that hands the focus back to the widgets around it, and
// tells of a click into one of its text fields that the window system has
// delivered and the view not yet handled.
class CvQuickView : public QQuickView, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    CvQuickView(const QUrl& source, QWindow* parent = nullptr);
    CvQuickView(QQmlEngine* engine, QWindow* parent);
    ~CvQuickView() override;

    static void registerQmlTypes();
    void init();

    // The text field a press of the left button went to while the keyboard
    // was in another window: until the window system gives this view the
    // keyboard, the keys typed are the field's. Null when there is none.
    QQuickItem* textFieldAwaitingKeyboard() const { return _awaitingKeyboard; }
    // The text field a press at the point of the view lands on, or null.
    QQuickItem* textFieldAt(const QPointF& pos) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

signals:
    // The window system delivered a press of the left button into the view;
    // the program handles it next.
    void pressArrived();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void transferFocus(bool forward);
    void onStatusChanged(QQuickView::Status status);

private:
    QPointer<QWidget> focusWidgetBefore;
    QPointer<QQuickItem> _awaitingKeyboard;
};

}  // namespace Cv

#endif
