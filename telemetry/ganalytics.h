#ifndef CV_GANALYTICS_H
#define CV_GANALYTICS_H

#include <functional>

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QDataStream;
class QNetworkAccessManager;

namespace Cv {

class GAnalyticsPrivate;

// A client of the analytics service's measurement protocol: hits are queued
// with their time and posted one at a time over HTTPS by an idle timer; a
// hit that waited more than four hours is dropped. Before each post the
// client asks its permission check; a refusal drops the whole queue and the
// stored client identity.
class GAnalytics : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(LogLevel logLevel READ logLevel WRITE setLogLevel NOTIFY logLevelChanged)
    Q_PROPERTY(QString viewportSize READ viewportSize WRITE setViewportSize NOTIFY viewportSizeChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString trackingID READ trackingID WRITE setTrackingID NOTIFY trackingIDChanged)
    Q_PROPERTY(QString userID READ userID WRITE setUserID NOTIFY userIDChanged)
    Q_PROPERTY(int sendInterval READ sendInterval WRITE setSendInterval NOTIFY sendIntervalChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY isSendingChanged)

public:
    enum LogLevel { Debug, Info, Error, None };
    Q_ENUM(LogLevel)

    using Private = GAnalyticsPrivate;
    friend class GAnalyticsPrivate;

    explicit GAnalytics(QObject* parent = nullptr);
    explicit GAnalytics(const QString& trackingID, QObject* parent = nullptr);
    ~GAnalytics() override;

    // The process-wide client, made at the first call with that tracking id.
    static GAnalytics* instance(const QString& trackingID);
    // The process-wide client, or null while none was made.
    static GAnalytics* existingInstance();
    // Destroys the process-wide client with its queue; the next instance()
    // makes a new one.
    static void releaseInstance();

    void setLogLevel(LogLevel logLevel);
    LogLevel logLevel() const;
    void setViewportSize(const QString& viewportSize);
    QString viewportSize() const;
    void setLanguage(const QString& language);
    QString language() const;
    void setTrackingID(const QString& trackingID);
    QString trackingID() const;
    void setUserID(const QString& userID);
    QString userID() const;
    void setSendInterval(int milliseconds);
    int sendInterval() const;
    bool isSending() const;

    // Asked before every post; false drops the queue and forgets the
    // client identity. Without a check every post is allowed.
    void setPermissionCheck(std::function<bool()> check);
    // Drops every queued hit and forgets the identity.
    void discardQueue();
    // Removes the stored client and user ids; the next hit gets a new client id.
    void forgetIdentity();
    // Removes the identity the client keeps in the application's settings.
    static void removeStoredIdentity();
    // The hits waiting to be posted.
    int queueSize() const;

    void setNetworkAccessManager(QNetworkAccessManager* networkAccessManager);
    QNetworkAccessManager* networkAccessManager() const;

    void classBegin() override;
    void componentComplete() override;

public slots:
    void sendScreenView(const QString& screenName, const QVariantMap& customValues = QVariantMap());
    void sendAppView(const QString& appName, const QVariantMap& customValues = QVariantMap());
    void sendEvent(const QString& category, const QString& action, const QString& label = QString(),
                   const QVariant& value = QVariant(), const QVariantMap& customValues = QVariantMap());
    void sendException(const QString& exceptionDescription, bool exceptionFatal = true,
                       const QVariantMap& customValues = QVariantMap());
    void startSession();
    void endSession();
    // Works through the queue now, unless a post is under way.
    void startSending();

signals:
    void logLevelChanged();
    void viewportSizeChanged();
    void languageChanged();
    void trackingIDChanged();
    void userIDChanged();
    void sendIntervalChanged();
    void isSendingChanged(bool isSending);

private:
    Private* d;

    friend QDataStream& operator<<(QDataStream& outStream, const GAnalytics& analytics);
    friend QDataStream& operator>>(QDataStream& inStream, GAnalytics& analytics);
};

// The queue: two strings per hit, its fields and its queue time.
QDataStream& operator<<(QDataStream& outStream, const GAnalytics& analytics);
QDataStream& operator>>(QDataStream& inStream, GAnalytics& analytics);

}  // namespace Cv

#endif
