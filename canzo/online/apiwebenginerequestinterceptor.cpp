#include "apiwebenginerequestinterceptor.h"

#include "apiinfo.h"
#include "myweburlrequestinterceptor.h"

namespace Cv {

ApiWebEngineRequestInterceptor::ApiWebEngineRequestInterceptor(QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent)
{
    ApiInfo::createInstance();
}

void ApiWebEngineRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const ApiInfo* api = ApiInfo::instance();
    info.setHttpHeader("User-Agent", api->userAgent);
    info.setHttpHeader("X-CV-CLIENT-ID", api->clientId);
    info.setHttpHeader("X-CV-API-KEY", api->apiKey);
    // it takes the start center's place on the shared profile
    MyWebUrlRequestInterceptor::addLanguage(info);
}

}  // namespace Cv
