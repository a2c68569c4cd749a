#ifndef CV_ENABLEPLAYFORWIDGET_H
#define CV_ENABLEPLAYFORWIDGET_H

class QAction;
class QEvent;
class QObject;
class QShowEvent;
class QWidget;

namespace Cv {

// Gives a dock or tool window its own copy of the play key, which works
// while the focus is in it, and keeps Escape inside it. The widget owns it
// and forwards its showEvent and eventFilter calls.
class EnablePlayForWidget
{
public:
    explicit EnablePlayForWidget(QWidget* widget);

    void showEvent(QShowEvent* event);
    bool eventFilter(QObject* obj, QEvent* event);

    QAction* localPlayAction() const { return _localPlayAction; }

private:
    QAction* _localPlayAction = nullptr;
    QWidget* _widget;
};

}  // namespace Cv

#endif
