// Built twice: as it is for the program, and with
// CANTOVIA_ONLINE_TEST_ENDPOINTS for the test programs, which point the
// service at a server of their own on this machine.

#include "onlineendpoints.h"

#include <QList>
#include <QSslCertificate>

namespace Cv {

namespace {
const char* const API_SERVER = "https://api.cantovia.com";
const char* const WEB_SERVER = "https://cantovia.com";
const char* const RESOURCE_SERVER = "https://extensions.cantovia.com";
const char* const RESOURCE_PATH = "/3.6/";
const char* const UPDATE_SERVER = "https://update.cantovia.com";
const char* const ANALYTICS_SERVER = "https://analytics.cantovia.com";
const char* const API_KEY = "5f3c9a1e7b2d40c6a8e1f92b47d6c03e";

#ifdef CANTOVIA_ONLINE_TEST_ENDPOINTS
// Unset, a test build asks a port of this machine where nothing listens.
QUrl testServer(const char* variable)
{
    const QByteArray value = qgetenv(variable);
    return QUrl(value.isEmpty() ? QString("https://127.0.0.1:9") : QString::fromLocal8Bit(value));
}
#endif
}  // namespace

QUrl OnlineEndpoints::apiServer()
{
#ifdef CANTOVIA_ONLINE_TEST_ENDPOINTS
    return testServer("CANTOVIA_TEST_API_SERVER");
#else
    return QUrl(API_SERVER);
#endif
}

QUrl OnlineEndpoints::webServer()
{
#ifdef CANTOVIA_ONLINE_TEST_ENDPOINTS
    return testServer("CANTOVIA_TEST_WEB_SERVER");
#else
    return QUrl(WEB_SERVER);
#endif
}

QUrl OnlineEndpoints::resourceRepository()
{
#ifdef CANTOVIA_ONLINE_TEST_ENDPOINTS
    QUrl url = testServer("CANTOVIA_TEST_RESOURCE_SERVER");
#else
    QUrl url(RESOURCE_SERVER);
#endif
    url.setPath(RESOURCE_PATH);
    return url;
}

QUrl OnlineEndpoints::updateServer()
{
#ifdef CANTOVIA_ONLINE_TEST_ENDPOINTS
    return testServer("CANTOVIA_TEST_UPDATE_SERVER");
#else
    return QUrl(UPDATE_SERVER);
#endif
}

QUrl OnlineEndpoints::analyticsCollectUrl()
{
#ifdef CANTOVIA_ONLINE_TEST_ENDPOINTS
    QUrl url = testServer("CANTOVIA_TEST_ANALYTICS_SERVER");
#else
    QUrl url(ANALYTICS_SERVER);
#endif
    url.setPath("/collect");
    return url;
}

QByteArray OnlineEndpoints::apiKey()
{
    return API_KEY;
}

QSslConfiguration OnlineEndpoints::sslConfiguration()
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
#ifdef CANTOVIA_ONLINE_TEST_ENDPOINTS
    // added to what Qt trusts; verification stays as it is
    const QByteArray caFile = qgetenv("CANTOVIA_TEST_CA_FILE");
    if (!caFile.isEmpty()) {
        QList<QSslCertificate> trusted = QSslConfiguration::systemCaCertificates();
        trusted += QSslCertificate::fromPath(QString::fromLocal8Bit(caFile), QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
        config.setCaCertificates(trusted);
    }
#endif
    return config;
}

}  // namespace Cv
