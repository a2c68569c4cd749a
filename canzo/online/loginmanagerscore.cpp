// The score operations of the online account: the online information of a
// score, the upload of a score file, the MP3 rendering of the current score
// with its upload to the address the service hands out, and the page on
// which the user completes the score's details. The audio is rendered into
// a private temporary folder that goes when its upload ends.

#include <QAction>
#include <QFile>
#include <QHttpMultiPart>
#include <QHttpPart>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "apiinfo.h"
#include "apirequest.h"
#include "appglobals.h"
#include "asyncwait.h"
#include "cantovia.h"
#include "loginmanager.h"
#include "model/masterscore.h"
#include "onlineendpoints.h"
#include "prefs/preferences.h"

namespace Cv {

LoginManager::~LoginManager()
{
    removeMediaFile();
}

void LoginManager::getScoreInfo(int nid)
{
    if (_accessToken.isEmpty() && _refreshToken.isEmpty()) {
        emit getScoreError("getScore - No token");
        return;
    }
    ApiRequest* request = new ApiRequest("/score/full-info", this);
    request->setToken(_accessToken)->addQueryItem("score_id", QString::number(nid));
    send(request, GET_SCORE_INFO);
}

void LoginManager::onGetScoreInfoReply(QNetworkReply* reply, int status, const QJsonObject& body)
{
    if (status != 200) {
        emit getScoreError(getErrorString(reply, body));
        return;
    }
    if (!body.contains("user")) {
        emit getScoreError(QString());
        return;
    }
    const QString title = body.value("title").toString();
    const QString description = body.value("description").toString();
    const QString sharing = body.value("sharing").toString();
    const QString license = body.value("license").toString();
    const QString tags = body.value("tags").toString();
    const QString url = body.value("custom_url").toString();
    const QJsonObject user = body.value("user").toObject();
    if (!user.contains("uid")) {
        emit getScoreError(QString());
        return;
    }
    if (user.value("uid").toString().toInt() != _uid) {
        // someone else's score
        emit getScoreError(QString());
        return;
    }
    _scoreTitle = title;
    emit getScoreSuccess(title, description, sharing == "private", license, tags, url);
}

void LoginManager::upload(const QString& path, int nid, const QString& title)
{
    // an unreadable file must not go up as an empty new version
    auto file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
        emit uploadError(tr("Cannot upload: %1").arg(tr("the score file %1 cannot be read").arg(path)));
        delete file;
        return;
    }
    auto multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QVariant("application/octet-stream"));
    const QString fileName = QString("temp_%1.cvcz").arg(QRandomGenerator::global()->bounded(100000));
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QVariant(QString("form-data; name=\"score_data\"; filename=\"%1\"").arg(fileName)));
    filePart.setBodyDevice(file);
    file->setParent(multiPart);
    multiPart->append(filePart);
    if (nid > 0) {
        QHttpPart idPart;
        idPart.setHeader(QNetworkRequest::ContentDispositionHeader, QVariant("form-data; name=\"score_id\""));
        idPart.setBody(QString::number(nid).toLatin1());
        multiPart->append(idPart);
    }
    QHttpPart titlePart;
    titlePart.setHeader(QNetworkRequest::ContentDispositionHeader, QVariant("form-data; name=\"title\""));
    titlePart.setBody(title.toUtf8());
    multiPart->append(titlePart);

    ApiRequest* request = new ApiRequest("/score/upload-light", this);
    request->setMethod(nid > 0 ? ApiRequest::HTTP_PUT : ApiRequest::HTTP_POST)
        ->setToken(_accessToken)
        ->setMultiPart(multiPart);
    send(request, UPLOAD);
}

void LoginManager::onUploadReply(QNetworkReply* reply, int status, const QJsonObject& body)
{
    if (status != 200) {
        emit uploadError(tr("Cannot upload: %1").arg(getErrorString(reply, body)));
        return;
    }
    _updateScoreDataPath = body.value("_webview_url").toString();
    if (!body.contains("permalink")) {
        emit uploadError(tr("An error occurred during the file transfer. Please try again"));
        return;
    }
    emit uploadSuccess(body.value("permalink").toString(), body.value("id").toString(), body.value("vid").toString());
}

void LoginManager::getMediaUrl(const QString& nid, const QString& vid, const QString& format)
{
    Q_UNUSED(format);
    ApiRequest* request = new ApiRequest("/score/audio", this);
    request->setToken(_accessToken)->addQueryItem("score_id", nid)->addQueryItem("revision_id", vid);
    send(request, GET_MEDIA_URL);
}

void LoginManager::onGetMediaUrlReply(QNetworkReply* reply, int status, const QJsonObject& body)
{
    if (status != 200) {
        qWarning("%s", qUtf8Printable(getErrorString(reply, body)));
        return;
    }
    if (!body.value("url").isString()) {
        return;
    }
    // the audio goes where the service says, but never in the clear
    const QUrl url(body.value("url").toString());
    if (url.scheme() != "https" || url.host().isEmpty()) {
        qWarning("The audio address is not an https address: nothing is uploaded");
        return;
    }
    Score* current = canzo ? canzo->currentScore() : nullptr;
    if (!current) {
        // nothing to render
        return;
    }
    removeMediaFile();
    _mediaDir = std::make_unique<QTemporaryDir>();
    if (!_mediaDir->isValid()) {
        qWarning("%s", qUtf8Printable(_mediaDir->errorString()));
        _mediaDir.reset();
        return;
    }
    _mediaUrl = url;
    _mp3File = new QFile(_mediaDir->filePath("score.mp3"), this);

    const int oldBitRate = preferences.getInt("export/mp3/bitRate");
    preferences.setPreference("export/mp3/bitRate", 128);
    const bool saved = canzo->saveMp3(current->masterScore(), _mp3File->fileName());
    preferences.setPreference("export/mp3/bitRate", oldBitRate);
    if (!saved) {
        // the export told the user
        removeMediaFile();
        _mediaUrl.clear();
        return;
    }
    _uploadTryCount = 0;
    uploadMedia();
}

void LoginManager::uploadMedia()
{
    if (!_progressDialog) {
        _progressDialog = new QProgressDialog;
        _progressDialog->setObjectName("mediaUploadProgress");
        _progressDialog->setWindowModality(Qt::ApplicationModal);
        _progressDialog->setAutoClose(false);
        _progressDialog->setAutoReset(false);
        _progressDialog->reset();
        _progressDialog->hide();
    }
    if (_mediaUrl.isEmpty()) {
        _progressDialog->hide();
        if (_saveOnlineAction) {
            _saveOnlineAction->setEnabled(true);
        }
        return;
    }
    if (!_mp3File || !_mp3File->exists()) {
        // a cancelled render wrote nothing
        removeMediaFile();
        _mediaUrl.clear();
        emit mediaUploadSuccess();
        return;
    }
    if (!_mp3File->open(QIODevice::ReadOnly)) {
        qWarning("Cannot read %s", qPrintable(_mp3File->fileName()));
        removeMediaFile();
        _mediaUrl.clear();
        return;
    }
    // the address carries what the service needs: no token, no identity
    QNetworkRequest request(_mediaUrl);
    request.setSslConfiguration(OnlineEndpoints::sslConfiguration());

    _progressDialog->reset();
    _progressDialog->setLabelText(tr("Uploading…"));
    _progressDialog->setCancelButtonText(tr("Cancel"));
    _progressDialog->show();
    ++_uploadTryCount;
    if (_saveOnlineAction) {
        _saveOnlineAction->setEnabled(false);
    }
    QNetworkAccessManager* manager = canzo ? canzo->networkManager() : _networkManager;
    QNetworkReply* reply = manager->put(request, _mp3File);
    connect(_progressDialog, &QProgressDialog::canceled, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, this, &LoginManager::mediaUploadFinished);
    connect(reply, &QNetworkReply::uploadProgress, this, &LoginManager::mediaUploadProgress);
}

void LoginManager::mediaUploadProgress(qint64 sent, qint64 total)
{
    if (_progressDialog && !_progressDialog->wasCanceled()) {
        _progressDialog->setRange(0, int(total));
        _progressDialog->setValue(int(sent));
    }
}

void LoginManager::mediaUploadFinished()
{
    QNetworkReply* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply) {
        return;
    }
    if (_saveOnlineAction) {
        _saveOnlineAction->setEnabled(true);
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    reply->deleteLater();
    const bool canceled = _progressDialog && _progressDialog->wasCanceled();
    if (_progressDialog) {
        disconnect(_progressDialog, &QProgressDialog::canceled, reply, &QNetworkReply::abort);
        _progressDialog->hide();
        _progressDialog->reset();
    }
    if (_mp3File) {
        _mp3File->close();
    }
    if ((status == 200 && error == QNetworkReply::NoError) || canceled) {
        removeMediaFile();
        _mediaUrl.clear();
        emit mediaUploadSuccess();
        return;
    }
    if (error == QNetworkReply::RemoteHostClosedError && _uploadTryCount <= 4) {
        uploadMedia();
        return;
    }
    removeMediaFile();
    _mediaUrl.clear();
    QMessageBox box(QMessageBox::Warning, tr("Upload Error"),
                    tr("Sorry, Cantovia couldn't upload the audio file. Error %1").arg(int(error)), QMessageBox::Ok);
    box.setObjectName("mediaUploadError");
    box.exec();
}

void LoginManager::removeMediaFile()
{
    if (_mp3File) {
        _mp3File->close();
        _mp3File->remove();
        delete _mp3File;
        _mp3File = nullptr;
    }
    _mediaDir.reset();
}

void LoginManager::updateScoreData(const QString& nid, bool newScore)
{
    showScoreDataPage(scoreDataUrl(nid, newScore));
}

QUrl LoginManager::scoreDataUrl(const QString& nid, bool newScore) const
{
    return ApiInfo::getUpdateScoreInfoUrl(nid, _accessToken, newScore, _updateScoreDataPath);
}

void LoginManager::showScoreDataPage(const QUrl& url)
{
    if (!webPagesShown("scoreDataPageUnavailable", tr("The score's details page cannot be shown: %1."))) {
        return;
    }
    QWebEngineView* webView = serviceView("scoreDetailsWebView");
    // the page ends the details by closing its window
    connect(webView->page(), &QWebEnginePage::windowCloseRequested, webView, &QWidget::close);
    webView->load(url);
    webView->show();
}

bool LoginManager::syncGetScoreInfo(int nid)
{
    _asyncWait->reset();
    return waitForAnswer(connect(this, &LoginManager::getScoreSuccess, _asyncWait, &AsyncWait::success),
                         connect(this, &LoginManager::getScoreError, _asyncWait, &AsyncWait::failure),
                         [this, nid]() { getScoreInfo(nid); });
}

bool LoginManager::syncUpload(const QString& path, int nid, const QString& title)
{
    _asyncWait->reset();
    return waitForAnswer(connect(this, &LoginManager::uploadSuccess, _asyncWait, &AsyncWait::success),
                         connect(this, &LoginManager::uploadError, _asyncWait, &AsyncWait::failure),
                         [this, &path, nid, &title]() { upload(path, nid, title); });
}

}  // namespace Cv
