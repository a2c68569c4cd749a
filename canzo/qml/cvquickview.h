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
    // Whether a press of the left button went into the view while the
    // window system had the keyboard elsewhere, and the view has not had it
    // since: the view asks for it once the press is handled.
    bool pressAwaitingKeyboard() const { return _pressAwaitingKeyboard; }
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
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void transferFocus(bool forward);
    void onStatusChanged(QQuickView::Status status);

private:
    QPointer<QWidget> focusWidgetBefore;
    QPointer<QQuickItem> _awaitingKeyboard;
    bool _pressAwaitingKeyboard = false;
    // the window system's keyboard is here, as its own focus events say (the
    // application's focus window follows them late)
    bool _systemFocus = false;
};

}  // namespace Cv

#endif
