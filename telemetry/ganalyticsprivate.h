#ifndef CV_GANALYTICSPRIVATE_H
#define CV_GANALYTICSPRIVATE_H

#include <QDateTime>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QTimer>
#include <QUrlQuery>

#include "ganalytics.h"

namespace Cv {

// The state of an analytics client (GAnalytics::Private): its queue, its idle timer and the one
// request every post reuses.
class GAnalyticsPrivate : public QObject
{
    Q_OBJECT

public:
    struct QueryBuffer {
        QUrlQuery postQuery;
        QDateTime time;
    };

    explicit GAnalyticsPrivate(GAnalytics* parent);

    GAnalytics* q;
    QNetworkAccessManager* networkManager = nullptr;
    QList<QueryBuffer> messageQueue;
    QTimer timer;
    QNetworkRequest request;
    GAnalytics::LogLevel logLevel = GAnalytics::Error;
    QString trackingID;
    QString clientID;
    QString userID;
    QString appName;
    QString appVersion;
    QString language;
    QString screenResolution;
    QString viewportSize;
    bool isSending = false;
    std::function<bool()> permissionCheck;

    static const QString dateTimeFormat;

    // The fields every hit starts with.
    QUrlQuery buildStandardPostQuery(const QString& type);
    void enqueQueryWithCurrentTime(const QUrlQuery& query);
    void setIsSending(bool doSend);
    // The stored client id, or a new one, stored.
    void ensureClientId();

signals:
    void postNextMessage();

public slots:
    void postMessage();
    void postMessageFinished();
};

}  // namespace Cv

#endif
