#ifndef CV_APIINFO_H
#define CV_APIINFO_H

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace Cv {

// This client's identity towards the online service: the installation's
// client id (kept in "api.dat" in the data folder), the program's API key and
// its user agent. One per process, made on first use, never destroyed.
class ApiInfo
{
public:
    static ApiInfo* instance();
    // Reads the client id, or makes and keeps a new one; once per process.
    static void createInstance();
    static QString apiInfoLocation();
    // The hexadecimal text of two successive draws of qrand.
    static QByteArray genClientId();
    // Kernel type and version, product type and version and CPU architecture.
    static QString getOsInfo();

    // The web login page and the page it ends on.
    static QUrl loginUrl();
    static QUrl loginSuccessUrl();
    // The REST endpoint at path, under the service's "/v2".
    static QUrl apiUrl(const QString& path);
    // The score-details page of the web host after an upload.
    static QUrl getUpdateScoreInfoUrl(const QString& scoreId, const QString& accessToken, bool newScore,
                                      const QString& path);

    const QByteArray clientId;
    const QByteArray apiKey;
    const QByteArray userAgent;

private:
    ApiInfo(QByteArray clientId, QByteArray apiKey);

    static ApiInfo* _instance;
};

}  // namespace Cv

#endif
