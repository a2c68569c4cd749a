#ifndef CV_MYWEBENGINEPAGE_H
#define CV_MYWEBENGINEPAGE_H

#include <QWebEnginePage>

namespace Cv {

// The start page: a click on a link to a score file downloads and opens the
// score, any other link opens in the desktop's browser; link clicks never
// load in the page itself.
class MyWebEnginePage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit MyWebEnginePage(QObject* parent = nullptr) : QWebEnginePage(parent) {}

    // Whether a link's file is opened as a score: its suffix, as written.
    static bool isScoreLink(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};

}  // namespace Cv

#endif
