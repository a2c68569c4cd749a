/*
 * Writes the Accept-Language header: interceptRequest passes its request on to the static
 * addLanguage.
 */
#include "myweburlrequestinterceptor.h"

#include "appglobals.h"
#include "mainwindow.h"

namespace Cv {

void MyWebUrlRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    addLanguage(info);
}

void MyWebUrlRequestInterceptor::addLanguage(QWebEngineUrlRequestInfo& info)
{
    // Without a main window, en-US comes first and appears twice.
    const QString language = canzo ? mainWindowLocaleISOCode() : QString("en-US");
    info.setHttpHeader("Accept-Language", QString("%1;q=0.8,en-US;q=0.6,en;q=0.4").arg(language).toUtf8());
}

}  // namespace Cv
