// The web login: the service's login page in a view of its own, whose
// success page hands over the tokens through its script. Without the web
// engine's sandbox no such page is shown: a box says why.

#include <QApplication>
#include <QJsonDocument>
#include <QMessageBox>
#include <QVariant>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "apiinfo.h"
#include "apiwebenginerequestinterceptor.h"
#include "core/canzo.h"
#include "loginmanager.h"
#include "websandbox.h"

namespace Cv {

// Returns true only when web pages can be shown. Otherwise a box appears if there is a GUI to hold
// it, and callers get false either way. The text needs a %1, which takes the sandbox's reason.
bool LoginManager::webPagesShown(const QString& objectName, const QString& text)
{
    WebSandbox::tellOnce();
    if (WebSandbox::available()) {
        return true;
    }
    if (Canzo::noGui || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return false;
    }
    // The box has no parent and show() does not wait for an answer, so WA_DeleteOnClose is what
    // frees it.
    auto box = new QMessageBox(QMessageBox::Warning, tr("Online account"), text.arg(WebSandbox::reason()),
                               QMessageBox::Ok);
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    return false;
}

// Returns a view that is neither loaded nor shown. It deletes itself when closed, so callers must
// not delete it or keep the pointer past that.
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
    // The view is the connection's context, so the handler cannot run after the view is gone.
    connect(webView, &QWebEngineView::renderProcessTerminated, webView, [profile, webView]() {
        profile->clearHttpCache();
        webView->show();
    });
    return webView;
}

void LoginManager::loginInteractive()
{
    const QString unavailable = tr("The web login is not available: %1.");
    if (!webPagesShown("webLoginUnavailable", unavailable)) {
        emit loginError(unavailable.arg(WebSandbox::reason()));
        return;
    }
    QWebEngineView* webView = serviceView("loginWebView");
    QWebEnginePage* page = webView->page();
    QWebEngineProfile* profile = page->profile();
    // This fires for every page loaded in the view, the login form included, so all but the
    // success page are passed over. An address ending in /done/?a=1#b matches one ending in /done.
    connect(page, &QWebEnginePage::loadFinished, webView, [this, page, profile, webView](bool ok) {
        const QUrl::FormattingOptions ignore = QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash;
        if (!ok || !page->url().matches(ApiInfo::loginSuccessUrl(), ignore)) {
            return;
        }
        // The answer comes later, through the callback. Stringifying it in the page lets it cross
        // as one string; a result that is not a JSON object becomes an empty body.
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
