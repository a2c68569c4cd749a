#ifndef CV_LOGINMANAGER_H
#define CV_LOGINMANAGER_H

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtGlobal>

class QAction;
class QNetworkAccessManager;
class QNetworkReply;

namespace Cv {

class ApiRequest;
class AsyncWait;

// The online account: logs in by form or through the service's web page,
// keeps the access and refresh tokens in the desktop's secret store, renews
// a refused access token once and repeats the refused request, logs out.
// Every operation answers with a success or an error signal.
class LoginManager : public QObject
{
    Q_OBJECT

public:
    enum RequestType { LOGIN = 0, LOGIN_REFRESH = 1, GET_USER = 2, GET_SCORE_INFO = 3, UPLOAD = 4, GET_MEDIA_URL = 5 };

    LoginManager(QAction* saveOnlineAction, QObject* parent = nullptr);

    // Reads the stored tokens; false when none are stored. Tokens that an
    // earlier version kept in "cred.dat" move into the secret store.
    bool load();
    // Stores the tokens; false when the secret store cannot keep them (the
    // login then holds for this session only).
    bool save();
    // Form login with a user name or e-mail and a password.
    void login(QString login, QString password);
    // Web login in a view of the service's login page.
    void loginInteractive();
    void getUser();
    // Ends the login and forgets the stored tokens.
    bool logout();
    bool hasAccessToken() const { return !_accessToken.isEmpty(); }

    // Requests that wait for the service's answer; true on success.
    virtual bool syncGetUser();
    // Keeps the online score's title on success. The score requests are not
    // built: each logs a warning and fails.
    virtual bool syncGetScoreInfo(int nid)
    {
        Q_UNUSED(nid);
        return unavailable();
    }
    // Uploads the score file at path as a new version of score nid.
    virtual bool syncUpload(const QString& path, int nid, const QString& title)
    {
        Q_UNUSED(path);
        Q_UNUSED(nid);
        Q_UNUSED(title);
        return unavailable();
    }

    // "%1 (%2)": the reply's reason phrase and the service's message.
    static QString getErrorString(QNetworkReply* reply, const QJsonObject& body);

    const QString& userName() const { return _userName; }
    const QUrl& avatar() const { return _avatar; }
    // The logged-in user's id, -1 before a user request succeeded.
    int uid() const { return _uid; }
    // The title of the last online score whose information was fetched.
    const QString& scoreTitle() const { return _scoreTitle; }

signals:
    void loginError(QString error);
    void loginSuccess();
    void getUserError(QString error);
    void getUserSuccess();
    void tryLoginSuccess();

public slots:
    void onTryLoginSuccess();
    void onTryLoginError(QString error);
    // Checks the stored login; a stale one opens the web login.
    void tryLogin();

protected:
    int _uid = -1;
    QString _scoreTitle;

private:
    static bool unavailable()
    {
        qWarning("The online service is not available yet");
        return false;
    }

    ApiRequest* buildLoginRefreshRequest() const;
    void onReplyFinished(ApiRequest* request, RequestType type);
    void handleReply(QNetworkReply* reply, RequestType type);
    void onLoginReply(QNetworkReply* reply, int status, const QJsonObject& body);
    void onLoginRefreshReply(QNetworkReply* reply, int status, const QJsonObject& body);
    void onGetUserReply(QNetworkReply* reply, int status, const QJsonObject& body);
    void send(ApiRequest* request, RequestType type);
    static QString credentialsFile();
    // Tells the user once that the login is not kept beyond this session.
    void storeUnavailable(const QString& error);

    QNetworkAccessManager* _networkManager;
    QAction* _saveOnlineAction;
    QString _accessToken;
    QString _refreshToken;
    QString _userName;
    QUrl _avatar;
    AsyncWait* _asyncWait;
    bool _storeUnavailableTold = false;
};

}  // namespace Cv

#endif
