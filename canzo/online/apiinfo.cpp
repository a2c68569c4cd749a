#include "apiinfo.h"

#include <QFile>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringList>
#include <QSysInfo>
#include <QUrlQuery>
#include <QtGlobal>

#include "binaryjson.h"
#include "core/canzo.h"
#include "core/cvversion.h"
#include "mastersynthesizer.h"
#include "onlineendpoints.h"
#include "revisionconfig.h"

namespace Cv {

ApiInfo* ApiInfo::_instance = nullptr;

ApiInfo* ApiInfo::instance()
{
    if (!_instance) {
        createInstance();
    }
    return _instance;
}

void ApiInfo::createInstance()
{
    if (_instance) {
        return;
    }
    QByteArray clientId;
    QFile f(apiInfoLocation());
    if (f.open(QIODevice::ReadOnly)) {
        // taken as it is: a file that does not parse gives an empty id and stays
        clientId = readBinaryJson(f.readAll()).value("clientId").toString().toLatin1();
        f.close();
    } else {
        clientId = genClientId();
        // without the file the id serves this run only
        if (f.open(QIODevice::WriteOnly)) {
            QJsonObject obj;
            obj.insert("clientId", QString::fromLatin1(clientId));
            f.write(toBinaryJson(obj));
            f.close();
        }
    }
    _instance = new ApiInfo(clientId, OnlineEndpoints::apiKey());
}

QString ApiInfo::apiInfoLocation()
{
    return dataPath + "/api.dat";
}

QByteArray ApiInfo::genClientId()
{
    // two draws of 0 to 2^31 - 1 from a seeded generator: an unseeded one
    // would give every installation the same id
    QRandomGenerator* random = QRandomGenerator::global();
    const quint64 a = random->generate() & 0x7fffffffu;
    const quint64 b = random->generate() & 0x7fffffffu;
    return QByteArray::number((a << 32) + b, 16);
}

QString ApiInfo::getOsInfo()
{
    return QStringList { QSysInfo::kernelType(), QSysInfo::kernelVersion(), QSysInfo::productType(),
                         QSysInfo::productVersion(), QSysInfo::currentCpuArchitecture() }
        .join(' ');
}

ApiInfo::ApiInfo(QByteArray clientId_, QByteArray apiKey_)
    : clientId(clientId_), apiKey(apiKey_),
      userAgent(QString("CV_EDITOR/%1.%2 (%3)")
                    .arg(CANTOVIA_VERSION, QString(CANTOVIA_REVISION).trimmed(), getOsInfo())
                    .toLatin1())
{
    if (Canzo::debugMode) {
        // the key is the program's, yet a log is no place for it whole
        qWarning("clientId: %s", clientId.constData());
        qWarning("apiKey: ...%s", apiKey.right(4).constData());
        qWarning("userAgent: %s", userAgent.constData());
    }
}

QUrl ApiInfo::loginUrl()
{
    QUrl url = OnlineEndpoints::webServer();
    url.setPath("/user/auth/webview");
    return url;
}

QUrl ApiInfo::loginSuccessUrl()
{
    QUrl url = OnlineEndpoints::webServer();
    url.setPath("/user/auth/webview/success");
    return url;
}

QUrl ApiInfo::apiUrl(const QString& path)
{
    QUrl url = OnlineEndpoints::apiServer();
    url.setPath("/v2" + path);
    return url;
}

QUrl ApiInfo::getUpdateScoreInfoUrl(const QString& scoreId, const QString& accessToken, bool newScore,
                                    const QString& path)
{
    QUrl url = OnlineEndpoints::webServer();
    url.setPath(path.isEmpty() ? QString("/score/manage/upload/update") : path);
    QUrlQuery query;
    query.addQueryItem("id", scoreId);
    query.addQueryItem("newScore", newScore ? "1" : "0");
    query.addQueryItem("_token", accessToken);
    url.setQuery(query);
    return url;
}

}  // namespace Cv
