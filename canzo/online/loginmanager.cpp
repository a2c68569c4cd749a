// The login operations of the online account and the dispatch of their
// replies: a request refused with 401 renews the tokens once and is then
// repeated with the new access token.

#include "loginmanager.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include "apiinfo.h"
#include "apirequest.h"
#include "asyncwait.h"
#include "binaryjson.h"
#include "core/canzo.h"
#include "credentialstore.h"
#include "mastersynthesizer.h"

namespace Cv {

LoginManager::LoginManager(QAction* saveOnlineAction, QObject* parent)
    : QObject(parent), _networkManager(new QNetworkAccessManager(this)), _saveOnlineAction(saveOnlineAction),
      _asyncWait(new AsyncWait(this))
{
}

QString LoginManager::credentialsFile()
{
    return dataPath + "/cred.dat";
}

bool LoginManager::load()
{
    QString error;
    const CredentialStore::Result r = CredentialStore::read(&_accessToken, &_refreshToken, &error);
    if (r == CredentialStore::Result::OK) {
        return true;
    }
    // tokens an earlier version left in the clear go to the store and the file goes
    QFile f(credentialsFile());
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QJsonObject obj = readBinaryJson(f.readAll());
    f.close();
    _accessToken = obj.value("accessToken").toString();
    _refreshToken = obj.value("refreshToken").toString();
    if (_accessToken.isEmpty() && _refreshToken.isEmpty()) {
        f.remove();
    } else if (CredentialStore::write(_accessToken, _refreshToken, &error) == CredentialStore::Result::OK) {
        if (!f.remove()) {
            qWarning("Cannot remove %s", qPrintable(f.fileName()));
        }
    } else {
        qWarning("The login stays in %s: the secret store cannot take it", qPrintable(f.fileName()));
    }
    return true;
}

bool LoginManager::save()
{
    if (_accessToken.isEmpty() && _refreshToken.isEmpty()) {
        return true;
    }
    QString error;
    if (CredentialStore::write(_accessToken, _refreshToken, &error) != CredentialStore::Result::OK) {
        storeUnavailable(error);
        return false;
    }
    return true;
}

void LoginManager::storeUnavailable(const QString& error)
{
    if (_storeUnavailableTold) {
        return;
    }
    _storeUnavailableTold = true;
    const QString text = tr("Your login cannot be stored: the desktop's secret store is not available (%1). "
                            "You stay logged in until the program ends.")
                             .arg(error.toHtmlEscaped());
    if (Canzo::noGui || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qWarning("%s", qPrintable(text));
        return;
    }
    QMessageBox* box = new QMessageBox(QMessageBox::Warning, tr("Online account"), text, QMessageBox::Ok);
    box->setObjectName("secretStoreUnavailable");
    box->setTextFormat(Qt::RichText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

void LoginManager::send(ApiRequest* request, RequestType type)
{
    connect(request, &ApiRequest::replyFinished, this, [this, type](ApiRequest* r) { onReplyFinished(r, type); });
    request->executeRequest(_networkManager);
}

ApiRequest* LoginManager::buildLoginRefreshRequest() const
{
    ApiRequest* request = new ApiRequest("/auth/refresh");
    request->setMethod(ApiRequest::HTTP_POST)
        ->addQueryItem("device_id", QString::fromLatin1(ApiInfo::instance()->clientId))
        ->addBodyItem("refresh_token", _refreshToken);
    return request;
}

void LoginManager::onReplyFinished(ApiRequest* request, RequestType type)
{
    if (!request || !request->reply()) {
        return;
    }
    QNetworkReply* reply = request->reply();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 401 && type != LOGIN && type != LOGIN_REFRESH && request->executionCount() <= 1) {
        ApiRequest* refresh = buildLoginRefreshRequest();
        refresh->setParent(this);
        connect(refresh, &ApiRequest::replyFinished, this, [this, request, type](ApiRequest* r) {
            _accessToken.clear();
            onReplyFinished(r, LOGIN_REFRESH);
            if (!_accessToken.isEmpty()) {
                request->setToken(_accessToken);
                request->executeRequest(_networkManager);
            } else {
                handleReply(request->reply(), type);
                request->deleteLater();
            }
        });
        refresh->executeRequest(_networkManager);
        return;
    }
    handleReply(reply, type);
    request->deleteLater();
}

void LoginManager::handleReply(QNetworkReply* reply, RequestType type)
{
    if (!reply) {
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray data = reply->readAll();
    QJsonObject body;
    if (!data.isEmpty()) {
        body = QJsonDocument::fromJson(data).object();
    }
    switch (type) {
    case LOGIN:
        onLoginReply(reply, status, body);
        break;
    case LOGIN_REFRESH:
        onLoginRefreshReply(reply, status, body);
        break;
    case GET_USER:
        onGetUserReply(reply, status, body);
        break;
    case GET_SCORE_INFO:
        onGetScoreInfoReply(reply, status, body);
        break;
    case UPLOAD:
        onUploadReply(reply, status, body);
        break;
    case GET_MEDIA_URL:
        onGetMediaUrlReply(reply, status, body);
        break;
    }
}

QString LoginManager::getErrorString(QNetworkReply* reply, const QJsonObject& body)
{
    const QString reason = reply ? reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString() : tr("Error");
    return QString("%1 (%2)").arg(reason, body.value("message").toString());
}

void LoginManager::login(QString login, QString password)
{
    if (login.isEmpty() || password.isEmpty()) {
        return;
    }
    ApiRequest* request = new ApiRequest("/auth/login", this);
    request->setMethod(ApiRequest::HTTP_PUT)->addBodyItem("field", login)->addBodyItem("password", password);
    send(request, LOGIN);
}

void LoginManager::onLoginReply(QNetworkReply* reply, int status, const QJsonObject& body)
{
    if (status == 200) {
        _accessToken = body.value("token").toString();
        _refreshToken = body.value("refresh_token").toString();
        if (!_accessToken.isEmpty()) {
            emit loginSuccess();
            save();
            return;
        }
        emit loginError(tr("Wrong response from the server"));
    } else {
        emit loginError(getErrorString(reply, body));
    }
    save();
}

void LoginManager::onLoginRefreshReply(QNetworkReply* reply, int status, const QJsonObject& body)
{
    Q_UNUSED(reply);
    if (status == 200) {
        _accessToken = body.value("token").toString();
        _refreshToken = body.value("refresh_token").toString();
    } else {
        _accessToken.clear();
        _refreshToken.clear();
    }
    save();
}

void LoginManager::getUser()
{
    if (_accessToken.isEmpty() && _refreshToken.isEmpty()) {
        emit getUserError("getUser - No token");
        return;
    }
    ApiRequest* request = new ApiRequest("/user/me", this);
    request->setToken(_accessToken);
    send(request, GET_USER);
}

void LoginManager::onGetUserReply(QNetworkReply* reply, int status, const QJsonObject& body)
{
    if (status == 200 && !body.value("name").isUndefined()) {
        _userName = body.value("name").toString();
        _uid = body.value("id").toString().toInt();
        _avatar = QUrl(body.value("avatar_url").toString());
        qInfo("%s", qUtf8Printable(tr("Logged in as") + " " + _userName));
        emit getUserSuccess();
    } else if (status == 200) {
        emit getUserError(tr("Wrong response from the server"));
    } else {
        emit getUserError(tr("Error while getting user info: %1").arg(getErrorString(reply, body)));
    }
}

bool LoginManager::logout()
{
    if (!_accessToken.isEmpty()) {
        ApiRequest* request = new ApiRequest("/auth/login", this);
        request->setMethod(ApiRequest::HTTP_DELETE)->setToken(_accessToken);
        connect(request, &ApiRequest::replyFinished, request, &QObject::deleteLater);
        request->executeRequest(_networkManager);
    }
    _accessToken.clear();
    _refreshToken.clear();
    QString error;
    bool removed = CredentialStore::remove(&error) != CredentialStore::Result::UNAVAILABLE;
    if (!removed) {
        // nothing can have been stored where there is no store
        qWarning("%s", qPrintable(error));
        removed = true;
    }
    if (QFile::exists(credentialsFile())) {
        return QFile::remove(credentialsFile()) && removed;
    }
    return removed;
}

bool LoginManager::syncGetUser()
{
    _asyncWait->reset();
    return waitForAnswer(connect(this, &LoginManager::getUserSuccess, _asyncWait, &AsyncWait::success),
                         connect(this, &LoginManager::getUserError, _asyncWait, &AsyncWait::failure),
                         [this]() { getUser(); });
}

bool LoginManager::waitForAnswer(const QMetaObject::Connection& success, const QMetaObject::Connection& failure,
                                 const std::function<void()>& operation)
{
    operation();
    const int result = _asyncWait->wait();
    disconnect(success);
    disconnect(failure);
    if (result != 0) {
        qWarning("%s", qUtf8Printable(_asyncWait->errorMsg()));
    }
    return result == 0;
}

void LoginManager::tryLogin()
{
    disconnect(this, &LoginManager::loginSuccess, this, &LoginManager::tryLogin);
    connect(this, &LoginManager::getUserSuccess, this, &LoginManager::onTryLoginSuccess, Qt::UniqueConnection);
    connect(this, &LoginManager::getUserError, this, &LoginManager::onTryLoginError, Qt::UniqueConnection);
    getUser();
}

void LoginManager::onTryLoginSuccess()
{
    disconnect(this, &LoginManager::getUserSuccess, this, &LoginManager::onTryLoginSuccess);
    disconnect(this, &LoginManager::getUserError, this, &LoginManager::onTryLoginError);
    emit tryLoginSuccess();
}

void LoginManager::onTryLoginError(QString error)
{
    Q_UNUSED(error);
    disconnect(this, &LoginManager::getUserSuccess, this, &LoginManager::onTryLoginSuccess);
    disconnect(this, &LoginManager::getUserError, this, &LoginManager::onTryLoginError);
    connect(this, &LoginManager::loginSuccess, this, &LoginManager::tryLogin, Qt::UniqueConnection);
    logout();
    loginInteractive();
}

}  // namespace Cv
