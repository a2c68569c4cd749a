#ifndef CV_MYWEBURLREQUESTINTERCEPTOR_H
#define CV_MYWEBURLREQUESTINTERCEPTOR_H

#include <QWebEngineUrlRequestInterceptor>

namespace Cv {

// Gives every request of the start page, sub-resources included, the
// interface language as its preferred language.
class MyWebUrlRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    explicit MyWebUrlRequestInterceptor(QObject* parent = nullptr) : QWebEngineUrlRequestInterceptor(parent) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    // The language header alone, for the other hooks of the page's profile.
    static void addLanguage(QWebEngineUrlRequestInfo& info);
};

}  // namespace Cv

#endif
