#include "apiwebenginerequestinterceptor.h"

#include "apiinfo.h"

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
}

}  // namespace Cv
