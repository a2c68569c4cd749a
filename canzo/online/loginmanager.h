#ifndef CV_LOGINMANAGER_H
#define CV_LOGINMANAGER_H

#include <functional>
#include <memory>

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtGlobal>

class QAction;
class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressDialog;
class QTemporaryDir;
class QWebEngineView;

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
    ~LoginManager() override;

    // Reads the stored tokens; false when none are stored. Tokens that an
    // earlier version kept in "cred.dat" move into the secret store.
    bool load();
    // Stores the tokens; false when the secret store cannot keep them (the
    // login then holds for this session only).
    bool save();
    // Form login with a user name or e-mail and a password.
    void login(QString login, QString password);
    // Web login in a view of the service's login page; where web pages
    // are not shown, a box says why and loginError follows.
    void loginInteractive();
    void getUser();
    // Ends the login and forgets the stored tokens.
    bool logout();
    bool hasAccessToken() const { return !_accessToken.isEmpty(); }

    // Requests that wait for the service's answer; true on success.
    virtual bool syncGetUser();
    // Keeps the online score's title on success.
    virtual bool syncGetScoreInfo(int nid);
    // Uploads the score file at path as a new version of score nid (a new
    // score when nid is below 1); the file only, no audio.
    virtual bool syncUpload(const QString& path, int nid, const QString& title);

    // The online information of score nid; answers getScoreSuccess only
    // when the score is the logged-in user's.
    void getScoreInfo(int nid);
    // The score file at path as a new version of score nid, or as a new
    // score when nid is below 1.
    void upload(const QString& path, int nid, const QString& title);
    // Asks where the audio of revision vid goes, renders the current score
    // to MP3 and uploads it there.
    void getMediaUrl(const QString& nid, const QString& vid, const QString& format);
    // Opens the service's page for the details of score nid.
    void updateScoreData(const QString& nid, bool newScore);
    // That page's address: the path the last upload reply named, or the
    // default one.
    QUrl scoreDataUrl(const QString& nid, bool newScore) const;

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
    void getScoreError(QString error);
    void getScoreSuccess(QString title, QString description, bool priv, QString license, QString tags, QString url);
    void uploadError(QString error);
    void uploadSuccess(QString url, QString nid, QString vid);
    void mediaUploadSuccess();

public slots:
    void onTryLoginSuccess();
    void onTryLoginError(QString error);
    // Checks the stored login; a stale one opens the web login.
    void tryLogin();
    void uploadMedia();
    void mediaUploadFinished();
    void mediaUploadProgress(qint64 sent, qint64 total);

protected:
    // Shows the score-details page in a view of its own.
    virtual void showScoreDataPage(const QUrl& url);

    int _uid = -1;
    QString _scoreTitle;

private:
    ApiRequest* buildLoginRefreshRequest() const;
    void onReplyFinished(ApiRequest* request, RequestType type);
    void handleReply(QNetworkReply* reply, RequestType type);
    void onLoginReply(QNetworkReply* reply, int status, const QJsonObject& body);
    void onLoginRefreshReply(QNetworkReply* reply, int status, const QJsonObject& body);
    void onGetUserReply(QNetworkReply* reply, int status, const QJsonObject& body);
    void onGetScoreInfoReply(QNetworkReply* reply, int status, const QJsonObject& body);
    void onUploadReply(QNetworkReply* reply, int status, const QJsonObject& body);
    void onGetMediaUrlReply(QNetworkReply* reply, int status, const QJsonObject& body);
    // Removes the rendered audio and its private folder.
    void removeMediaFile();
    // Runs operation and waits for the answer of the two connections to the
    // wait loop, which it then removes; true on success.
    bool waitForAnswer(const QMetaObject::Connection& success, const QMetaObject::Connection& failure,
                       const std::function<void()>& operation);
    // A view of a service page of its own: application-modal, gone when
    // closed, with no lasting cookies and the identity headers on every
    // request.
    static QWebEngineView* serviceView(const QString& objectName);
    // False where web pages are not shown (WebSandbox): then a box named
    // objectName tells the user text, whose %1 becomes the reason.
    static bool webPagesShown(const QString& objectName, const QString& text);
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
    // the score-details page's path of the last upload, empty for the default
    QString _updateScoreDataPath;
    QUrl _mediaUrl;
    std::unique_ptr<QTemporaryDir> _mediaDir;
    QFile* _mp3File = nullptr;
    int _uploadTryCount = 0;
    QPointer<QProgressDialog> _progressDialog;
};

}  // namespace Cv

#endif
