#ifndef CV_APIREQUEST_H
#define CV_APIREQUEST_H

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;

namespace Cv {

// One REST call to the online service: its URL, query and body, sent with
// the client's identity headers. The access token travels only as the query
// item "token". The owner reads the reply and deletes the request.
class ApiRequest : public QObject
{
    Q_OBJECT

public:
    enum Method { HTTP_GET = 0, HTTP_POST = 1, HTTP_PUT = 2, HTTP_DELETE = 3 };

    // path is the endpoint below "/v2", e.g. "/user/me".
    ApiRequest(const QString& path, QObject* parent = nullptr);

    ApiRequest* setMethod(Method method)
    {
        _method = method;
        return this;
    }
    ApiRequest* addQueryItem(const QString& key, const QString& value)
    {
        _query.addQueryItem(key, value);
        return this;
    }
    // Form fields of a POST or PUT without a multipart body.
    ApiRequest* addBodyItem(const QString& key, const QString& value)
    {
        _bodyQuery.addQueryItem(key, value);
        return this;
    }
    // Sent instead of the form fields; the request takes it.
    ApiRequest* setMultiPart(QHttpMultiPart* multiPart);
    // Replaces the "token" item; an empty token leaves none.
    ApiRequest* setToken(const QString& token);

    QNetworkRequest buildRequest() const;
    void executeRequest(QNetworkAccessManager* manager);

    const QUrl& url() const { return _url; }
    const QUrlQuery& query() const { return _query; }
    Method method() const { return _method; }
    // The reply of the latest execution, null before the first.
    QNetworkReply* reply() const { return _reply; }
    int executionCount() const { return _executionCount; }

signals:
    void replyFinished(Cv::ApiRequest* request);

private:
    QUrl _url;
    QUrlQuery _query;
    QUrlQuery _bodyQuery;
    QPointer<QHttpMultiPart> _multiPart;
    QNetworkReply* _reply = nullptr;
    Method _method = HTTP_GET;
    int _executionCount = 0;
};

}  // namespace Cv

#endif
