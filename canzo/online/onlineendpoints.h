#ifndef CV_ONLINEENDPOINTS_H
#define CV_ONLINEENDPOINTS_H

#include <QByteArray>
#include <QSslConfiguration>
#include <QUrl>

namespace Cv {

// Where the online service lies and the key this program is known by: fixed
// when the program is built. The test programs are linked with a build of
// this class that reads a local server and its certificates from their
// environment; the shipped program has no such reading.
class OnlineEndpoints
{
public:
    // Scheme, host and port of the REST service.
    static QUrl apiServer();
    // Scheme, host and port of the score-sharing web pages.
    static QUrl webServer();
    static QByteArray apiKey();
    // The resource repository of languages and extensions, path included
    // (ends with "/").
    static QUrl resourceRepository();
    // Scheme, host and port of the program's update feed.
    static QUrl updateServer();
    // The analytics service's collect endpoint, over HTTPS.
    static QUrl analyticsCollectUrl();
    // The TLS settings of every request to the service: the certificates Qt
    // trusts, and in a test build those of the test's own authority too.
    static QSslConfiguration sslConfiguration();
};

}  // namespace Cv

#endif
