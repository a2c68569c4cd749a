// Loading restricted to the program's resources, for the schema validator.

#include "resourceonlynetworkaccessmanager.h"
#include "resourceonlyuriresolver.h"

#include <QNetworkReply>
#include <QTimer>

namespace Cv {

namespace {

bool isResource(const QUrl& url)
{
    return url.scheme() == QLatin1String("qrc");
}

// A reply that has failed before it was sent.
class RefusedReply : public QNetworkReply
{
public:
    RefusedReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request, QObject* parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        setError(ContentAccessDenied, QStringLiteral("Access to %1 refused").arg(request.url().toString()));
        QIODevice::open(ReadOnly);
        setFinished(true);
        // after the caller has connected to the reply
        QTimer::singleShot(0, this, [this]() {
            emit errorOccurred(ContentAccessDenied);
            emit finished();
        });
    }
    void abort() override {}
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

}  // namespace

QNetworkReply* ResourceOnlyNetworkAccessManager::createRequest(Operation op, const QNetworkRequest& request,
                                                               QIODevice* outgoingData)
{
    if (op == GetOperation && isResource(request.url())) {
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    }
    return new RefusedReply(op, request, this);
}

QUrl ResourceOnlyUriResolver::resolve(const QUrl& relative, const QUrl& baseURI) const
{
    const QUrl url = baseURI.resolved(relative);
    return isResource(url) ? url : QUrl();
}

}  // namespace Cv
