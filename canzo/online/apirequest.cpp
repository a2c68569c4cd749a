#include "apirequest.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "apiinfo.h"
#include "onlineendpoints.h"

namespace Cv {

ApiRequest::ApiRequest(const QString& path, QObject* parent)
    : QObject(parent), _url(ApiInfo::apiUrl(path))
{
}

ApiRequest* ApiRequest::setMultiPart(QHttpMultiPart* multiPart)
{
    _multiPart = multiPart;
    if (multiPart) {
        multiPart->setParent(this);
    }
    return this;
}

ApiRequest* ApiRequest::setToken(const QString& token)
{
    _query.removeAllQueryItems("token");
    if (!token.isEmpty()) {
        _query.addQueryItem("token", token);
    }
    return this;
}

QNetworkRequest ApiRequest::buildRequest() const
{
    const ApiInfo* info = ApiInfo::instance();
    QUrl url = _url;
    url.setQuery(_query);
    QNetworkRequest request(url);
    request.setSslConfiguration(OnlineEndpoints::sslConfiguration());
    request.setRawHeader("Accept", "application/json");
    request.setHeader(QNetworkRequest::UserAgentHeader, info->userAgent);
    request.setRawHeader("X-CV-CLIENT-ID", info->clientId);
    request.setRawHeader("X-CV-API-KEY", info->apiKey);
    return request;
}

void ApiRequest::executeRequest(QNetworkAccessManager* manager)
{
    ++_executionCount;
    QNetworkRequest request = buildRequest();
    if (!_multiPart && (_method == HTTP_POST || _method == HTTP_PUT)) {
        // what the network layer would call the form body anyway
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    }
    const QByteArray body = _bodyQuery.query(QUrl::PrettyDecoded).toLatin1();
    QNetworkReply* reply = nullptr;
    switch (_method) {
    case HTTP_GET:
        reply = manager->get(request);
        break;
    case HTTP_POST:
        reply = _multiPart ? manager->post(request, _multiPart) : manager->post(request, body);
        break;
    case HTTP_PUT:
        reply = _multiPart ? manager->put(request, _multiPart) : manager->put(request, body);
        break;
    case HTTP_DELETE:
        reply = manager->deleteResource(request);
        break;
    }
    _reply = reply;
    reply->setParent(this);
    connect(reply, &QNetworkReply::finished, this, [this]() { emit replyFinished(this); });
}

}  // namespace Cv
