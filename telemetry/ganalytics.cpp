/*
 * Builds analytics hits as URL queries, queues them and posts them one after another. The send
 * methods only append to the queue; the timer or startSending() calls postMessage(), which posts
 * the first hit. When the reply arrives, postMessageFinished() removes that hit on success and
 * signals postNextMessage, which leads straight back to postMessage() until the queue is empty. On
 * failure the hit stays first and the timer starts again. The public class holds no state of its
 * own but works on the private object, which shares the queue, the ids and the timer.
 */
#include "ganalytics.h"

#include <sys/utsname.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QGuiApplication>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScreen>
#include <QSettings>
#include <QStringList>
#include <QUuid>

#include "ganalyticsprivate.h"
#include "storedconsent.h"
#include "online/onlineendpoints.h"

namespace Cv {

namespace {

// The keys come from StoredConsent, which also does the removal in removeStoredIdentity().
const char* const CLIENT_ID_KEY = StoredConsent::clientIdKey;
const char* const USER_ID_KEY = StoredConsent::userIdKey;
// A hit older than this is dropped unsent.
const qint64 MAXIMUM_AGE_MS = 4 * 60 * 60 * 1000;
const int DEFAULT_SEND_INTERVAL_MS = 30000;

// The operating system's name and release, "Linux; 5.4.0".
QString systemInfo()
{
    struct utsname buffer;
    if (uname(&buffer) != 0) {
        return QStringLiteral("unknown; unknown");
    }
    return QString::fromLocal8Bit(buffer.sysname) + "; " + QString::fromLocal8Bit(buffer.release);
}

// One field per value, in the map's key order.
void appendCustomValues(QUrlQuery& query, const QVariantMap& customValues)
{
    // Items are appended, not replaced, so a custom key equal to a standard field adds a second
    // field of that name.
    for (auto it = customValues.cbegin(); it != customValues.cend(); ++it) {
        query.addQueryItem(it.key(), it.value().toString());
    }
}

// Returns a reference to the pointer itself, so that instance() can fill it and releaseInstance()
// can reset it.
GAnalytics*& processClient()
{
    static GAnalytics* client = nullptr;
    return client;
}

}  // namespace

// Written and parsed by the two stream operators; a changed format would make queues saved earlier
// unreadable.
const QString GAnalyticsPrivate::dateTimeFormat = QStringLiteral("yyyy,MM,dd-hh:mm::ss:zzz");

// The application's name and version are read once here, so they must be set before a client is
// made. The screen resolution stays empty without a GUI application or a primary screen.
GAnalyticsPrivate::GAnalyticsPrivate(GAnalytics* parent) : QObject(parent), q(parent)
{
    request.setUrl(OnlineEndpoints::analyticsCollectUrl());
    request.setSslConfiguration(OnlineEndpoints::sslConfiguration());
    ensureClientId();
    userID = QSettings().value(USER_ID_KEY, QString()).toString();
    // Turns a locale name such as en_US into en-us.
    language = QLocale::system().name().toLower().replace('_', '-');
    if (auto app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* screen = app->primaryScreen()) {
            const QSize size = screen->size();
            screenResolution = QString("%1x%2").arg(size.width()).arg(size.height());
        }
    }
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    appName = QCoreApplication::applicationName();
    appVersion = QCoreApplication::applicationVersion();
    request.setHeader(QNetworkRequest::UserAgentHeader, QString("%1/%2 (%3; %4) GAnalytics/1.0 (Qt/%5)")
                                                             .arg(appName, appVersion, systemInfo(),
                                                                  QLocale::system().name(), "5.9.8"));
    // The direct connection runs postMessage() inside the emit, so the next hit is handled before
    // the emitting function returns.
    connect(this, &GAnalyticsPrivate::postNextMessage, this, &GAnalyticsPrivate::postMessage, Qt::DirectConnection);
    timer.start(DEFAULT_SEND_INTERVAL_MS);
    connect(&timer, &QTimer::timeout, this, &GAnalyticsPrivate::postMessage);
}

void GAnalyticsPrivate::ensureClientId()
{
    // Runs again for each new hit, so an id cleared by forgetIdentity() is replaced here once
    // something is sent.
    if (!clientID.isEmpty()) {
        return;
    }
    QSettings settings;
    if (settings.contains(CLIENT_ID_KEY)) {
        clientID = settings.value(CLIENT_ID_KEY).toString();
    } else {
        clientID = QUuid::createUuid().toString();
        settings.setValue(CLIENT_ID_KEY, clientID);
    }
}

QUrlQuery GAnalyticsPrivate::buildStandardPostQuery(const QString& type)
{
    ensureClientId();
    QUrlQuery query;
    query.addQueryItem("v", "1");
    query.addQueryItem("tid", trackingID);
    query.addQueryItem("cid", clientID);
    if (!userID.isEmpty()) {
        query.addQueryItem("uid", userID);
    }
    query.addQueryItem("t", type);
    query.addQueryItem("ul", language);
    query.addQueryItem("vp", viewportSize);
    query.addQueryItem("sr", screenResolution);
    return query;
}

void GAnalyticsPrivate::enqueQueryWithCurrentTime(const QUrlQuery& query)
{
    // The stored time is what postMessage() later measures the hit's age from.
    messageQueue.append({ query, QDateTime::currentDateTime() });
}

void GAnalyticsPrivate::setIsSending(bool doSend)
{
    // The timer rests while a post is under way, so a timeout cannot post the same first hit
    // twice. Starting it again begins a full interval.
    if (doSend) {
        timer.stop();
    } else {
        timer.start();
    }
    if (isSending != doSend) {
        isSending = doSend;
        emit q->isSendingChanged(doSend);
    }
}

void GAnalyticsPrivate::postMessage()
{
    // An empty queue ends the run and leaves the timer to look again later.
    if (messageQueue.isEmpty()) {
        setIsSending(false);
        return;
    }
    if (permissionCheck && !permissionCheck()) {
        // withdrawn: nothing queued goes out any more
        q->discardQueue();
        setIsSending(false);
        return;
    }
    setIsSending(true);
    // The connection is kept open only if another hit waits behind this one.
    const QByteArray connection = messageQueue.size() > 1 ? "keep-alive" : "close";
    // A reference into the queue, not to be used once the first hit is removed.
    const QueryBuffer& buffer = messageQueue.first();
    const qint64 age = buffer.time.msecsTo(QDateTime::currentDateTime());
    // A hit aged exactly 14,400,000 ms is still sent. Dropping an older one moves on to the next
    // at once, without waiting for the timer.
    if (age > MAXIMUM_AGE_MS) {
        messageQueue.removeFirst();
        emit postNextMessage();
        return;
    }
    // The age goes into a copy, so the queued hit stays unchanged and a retry computes a fresh
    // one. A hit queued 90 seconds ago gets 90000.
    QUrlQuery query = buffer.postQuery;
    query.addQueryItem("qt", QString::number(age));
    request.setRawHeader("Connection", connection);
    // Encoded before measuring, because the content length counts bytes of the body as sent.
    const QByteArray body = query.query(QUrl::FullyEncoded).toUtf8();
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.length());
    // Made on the first post unless one was set before.
    if (!networkManager) {
        networkManager = new QNetworkAccessManager(this);
    }
    QNetworkReply* reply = networkManager->post(request, body);
    connect(reply, &QNetworkReply::finished, this, &GAnalyticsPrivate::postMessageFinished);
}

void GAnalyticsPrivate::postMessageFinished()
{
    auto reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply) {
        return;
    }
    // The reply is the sender of the signal being handled, so its deletion has to wait for the
    // event loop.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Without an HTTP response the status reads as 0 and counts as a failure. The queue can be
    // empty here if it was discarded while the reply was on its way.
    if (status >= 200 && status <= 299 && !messageQueue.isEmpty()) {
        messageQueue.removeFirst();
        emit postNextMessage();
        return;
    }
    // The hit stays first in the queue and is tried again after the next interval.
    setIsSending(false);
}

GAnalytics::GAnalytics(QObject* parent) : QObject(parent), d(new Private(this)) {}

GAnalytics::GAnalytics(const QString& trackingID, QObject* parent) : GAnalytics(parent)
{
    setTrackingID(trackingID);
}

GAnalytics::~GAnalytics()
{
    // The private object is also a QObject child; deleting it here takes it off the child list, so
    // it is not deleted twice.
    delete d;
}

GAnalytics* GAnalytics::instance(const QString& trackingID)
{
    GAnalytics*& client = processClient();
    // Later calls return the existing client and ignore their tracking id.
    if (!client) {
        client = new GAnalytics(trackingID);
        // gone with the application, before its network layer
        qAddPostRoutine(&GAnalytics::releaseInstance);
    }
    return client;
}

GAnalytics* GAnalytics::existingInstance()
{
    return processClient();
}

void GAnalytics::releaseInstance()
{
    GAnalytics*& client = processClient();
    // Deleting null does nothing, so the routine run at application exit does no harm after an
    // earlier release.
    delete client;
    client = nullptr;
}

void GAnalytics::setLogLevel(LogLevel logLevel)
{
    if (d->logLevel != logLevel) {
        d->logLevel = logLevel;
        emit logLevelChanged();
    }
}

GAnalytics::LogLevel GAnalytics::logLevel() const
{
    return d->logLevel;
}

void GAnalytics::setViewportSize(const QString& viewportSize)
{
    if (d->viewportSize != viewportSize) {
        d->viewportSize = viewportSize;
        emit viewportSizeChanged();
    }
}

QString GAnalytics::viewportSize() const
{
    return d->viewportSize;
}

void GAnalytics::setLanguage(const QString& language)
{
    if (d->language != language) {
        d->language = language;
        emit languageChanged();
    }
}

QString GAnalytics::language() const
{
    return d->language;
}

void GAnalytics::setTrackingID(const QString& trackingID)
{
    if (d->trackingID != trackingID) {
        d->trackingID = trackingID;
        emit trackingIDChanged();
    }
}

QString GAnalytics::trackingID() const
{
    return d->trackingID;
}

void GAnalytics::setUserID(const QString& userID)
{
    if (d->userID != userID) {
        d->userID = userID;
        // Stored as well as cached: hits use the cached id, while userID() reads the settings and
        // a later client loads it from there.
        QSettings().setValue(USER_ID_KEY, userID);
        emit userIDChanged();
    }
}

QString GAnalytics::userID() const
{
    return QSettings().value(USER_ID_KEY, QString()).toString();
}

void GAnalytics::setSendInterval(int milliseconds)
{
    if (d->timer.interval() != milliseconds) {
        // A running timer starts over with the new interval; a stopped one uses it from its next
        // start.
        d->timer.setInterval(milliseconds);
        emit sendIntervalChanged();
    }
}

int GAnalytics::sendInterval() const
{
    return d->timer.interval();
}

bool GAnalytics::isSending() const
{
    return d->isSending;
}

void GAnalytics::setPermissionCheck(std::function<bool()> check)
{
    d->permissionCheck = std::move(check);
}

void GAnalytics::discardQueue()
{
    d->messageQueue.clear();
    forgetIdentity();
}

void GAnalytics::forgetIdentity()
{
    removeStoredIdentity();
    // The cached copies must go too: ensureClientId() returns early while clientID is set, so the
    // old id would live on.
    d->clientID.clear();
    d->userID.clear();
}

void GAnalytics::removeStoredIdentity()
{
    StoredConsent::removeIdentity();
}

int GAnalytics::queueSize() const
{
    return d->messageQueue.size();
}

void GAnalytics::setNetworkAccessManager(QNetworkAccessManager* networkAccessManager)
{
    if (d->networkManager != networkAccessManager) {
        if (d->networkManager && d->networkManager->parent() == this) {
            d->networkManager->deleteLater();
        }
        d->networkManager = networkAccessManager;
    }
}

QNetworkAccessManager* GAnalytics::networkAccessManager() const
{
    return d->networkManager;
}

void GAnalytics::classBegin()
{
    // Only an object created by QML has a context; it then shares the engine's network manager. A
    // client made in C++ keeps its own.
    if (QQmlContext* context = QQmlEngine::contextForObject(this)) {
        setNetworkAccessManager(context->engine()->networkAccessManager());
    }
}

void GAnalytics::componentComplete() {}

void GAnalytics::sendScreenView(const QString& screenName, const QVariantMap& customValues)
{
    QUrlQuery query = d->buildStandardPostQuery("screenview");
    query.addQueryItem("cd", screenName);
    query.addQueryItem("an", d->appName);
    query.addQueryItem("av", d->appVersion);
    appendCustomValues(query, customValues);
    d->enqueQueryWithCurrentTime(query);
}

void GAnalytics::sendAppView(const QString& appName, const QVariantMap& customValues)
{
    // The given name is sent as the screen name; the application name field still holds the
    // application's own name.
    sendScreenView(appName, customValues);
}

void GAnalytics::sendEvent(const QString& category, const QString& action, const QString& label,
                           const QVariant& value, const QVariantMap& customValues)
{
    QUrlQuery query = d->buildStandardPostQuery("event");
    query.addQueryItem("an", d->appName);
    query.addQueryItem("av", d->appVersion);
    query.addQueryItem("ec", category);
    query.addQueryItem("ea", action);
    if (!label.isEmpty()) {
        query.addQueryItem("el", label);
    }
    // Only an invalid variant, the default, leaves the field out; a value of 0 is sent.
    if (value.isValid()) {
        query.addQueryItem("ev", value.toString());
    }
    appendCustomValues(query, customValues);
    d->enqueQueryWithCurrentTime(query);
}

void GAnalytics::sendException(const QString& exceptionDescription, bool exceptionFatal,
                               const QVariantMap& customValues)
{
    QUrlQuery query = d->buildStandardPostQuery("exception");
    query.addQueryItem("an", d->appName);
    query.addQueryItem("av", d->appVersion);
    query.addQueryItem("exd", exceptionDescription);
    query.addQueryItem("exf", exceptionFatal ? "1" : "0");
    appendCustomValues(query, customValues);
    d->enqueQueryWithCurrentTime(query);
}

void GAnalytics::startSession()
{
    // The session marker travels as a custom value of an ordinary event, so it waits in the queue
    // like other hits.
    sendEvent("Session", "Start", QString(), QVariant(), { { "sc", "start" } });
}

void GAnalytics::endSession()
{
    sendEvent("Session", "End", QString(), QVariant(), { { "sc", "end" } });
}

void GAnalytics::startSending()
{
    // Guards against posting the first hit a second time while its reply is still pending.
    if (!d->isSending) {
        d->postMessage();
    }
}

QDataStream& operator<<(QDataStream& outStream, const GAnalytics& analytics)
{
    QStringList list;
    for (const GAnalytics::Private::QueryBuffer& buffer : qAsConst(analytics.d->messageQueue)) {
        // Two hits make four strings, alternating fields and time. The permission check and the
        // age limit are left to postMessage() after loading.
        list << buffer.postQuery.query() << buffer.time.toString(GAnalytics::Private::dateTimeFormat);
    }
    outStream << list;
    return outStream;
}

QDataStream& operator>>(QDataStream& inStream, GAnalytics& analytics)
{
    QStringList list;
    inStream >> list;
    // Loaded hits join those already queued and keep their original times. The bound skips a last
    // string without a partner, and reading stops at the first pair with an empty half.
    for (int i = 0; i + 1 < list.size(); i += 2) {
        if (list[i].isEmpty() || list[i + 1].isEmpty()) {
            break;
        }
        analytics.d->messageQueue.append(
            { QUrlQuery(list[i]), QDateTime::fromString(list[i + 1], GAnalytics::Private::dateTimeFormat) });
    }
    return inStream;
}

}  // namespace Cv
