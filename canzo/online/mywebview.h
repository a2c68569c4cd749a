#ifndef CV_MYWEBVIEW_H
#define CV_MYWEBVIEW_H

#include <QWebEngineView>

namespace Cv {

// The start center's narrow column with the start page.
class MyWebView : public QWebEngineView
{
    Q_OBJECT

public:
    explicit MyWebView(QWidget* parent = nullptr) : QWebEngineView(parent) {}

    QSize sizeHint() const override { return QSize(200, 600); }
};

}  // namespace Cv

#endif
