#ifndef CV_TEST_URLCATCHER_H
#define CV_TEST_URLCATCHER_H

#include <vector>

#include <QObject>
#include <QUrl>

namespace CvTest {

// Takes the addresses the program hands to the desktop, so that no browser
// or file manager starts: QDesktopServices::setUrlHandler(scheme, &catcher, "open").
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    std::vector<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.push_back(url); }
};

}  // namespace CvTest

#endif
