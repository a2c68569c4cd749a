// The web login: the service's login page in a view of its own, whose
// success page hands over the tokens through its script.

#include <QJsonDocument>
#include <QVariant>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "apiinfo.h"
#include "apiwebenginerequestinterceptor.h"
#include "loginmanager.h"

namespace Cv {

QWebEngineView* LoginManager::serviceView(const QString& objectName)
{
    ApiInfo::createInstance();
    QWebEngineView* webView = new QWebEngineView;
    webView->setObjectName(objectName);
    webView->setWindowModality(Qt::ApplicationModal);
    webView->setAttribute(Qt::WA_DeleteOnClose);
    QWebEngineProfile* profile = webView->page()->profile();
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setUrlRequestInterceptor(new ApiWebEngineRequestInterceptor(profile));
    connect(webView, &QWebEngineView::renderProcessTerminated, webView, [profile, webView]() {
        profile->clearHttpCache();
        webView->show();
    });
    return webView;
}

void LoginManager::loginInteractive()
{
    QWebEngineView* webView = serviceView("loginWebView");
    QWebEnginePage* page = webView->page();
    QWebEngineProfile* profile = page->profile();
    connect(page, &QWebEnginePage::loadFinished, webView, [this, page, profile, webView](bool ok) {
        const QUrl::FormattingOptions ignore = QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash;
        if (!ok || !page->url().matches(ApiInfo::loginSuccessUrl(), ignore)) {
            return;
        }
        page->runJavaScript("JSON.stringify(caGetAuthInfo())", [this, profile, webView](const QVariant& result) {
            const QJsonObject body = QJsonDocument::fromJson(result.toString().toUtf8()).object();
            onLoginReply(nullptr, 200, body);
            profile->cookieStore()->deleteAllCookies();
            webView->close();
        });
    });
    webView->load(ApiInfo::loginUrl());
    webView->show();
}

}  // namespace Cv
