#ifndef CV_CVQUICKVIEW_H
#define CV_CVQUICKVIEW_H

#include <QPointer>
#include <QQuickView>
#include <QUrl>
#include <QWidget>

class QQmlEngine;

namespace Cv {

// A quick view that hands the focus back to the widgets around it.
class CvQuickView : public QQuickView
{
    Q_OBJECT

public:
    CvQuickView(const QUrl& source, QWindow* parent = nullptr);
    CvQuickView(QQmlEngine* engine, QWindow* parent);

    static void registerQmlTypes();
    void init();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void transferFocus(bool forward);
    void onStatusChanged(QQuickView::Status status);

private:
    QPointer<QWidget> focusWidgetBefore;
};

}  // namespace Cv

#endif
