// Scores that reach the window without the file dialog: dropped files,
// downloads and the files of a later start.

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include "cantovia.h"
#include "cantoviaapplication.h"
#include "model/masterscore.h"
#include "online/onlineendpoints.h"

namespace Cv {

namespace {

// The last path component of a name a server gave; empty when that is
// empty, "." or "..".
QString downloadedFileName(const QString& name)
{
    const QString last = name.section('/', -1);
    return last == "." || last == ".." ? QString() : last;
}

}  // namespace

void Cantovia::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.scheme() == "file") {
                event->acceptProposedAction();
                return;
            }
        }
    }
    event->ignore();
}

void Cantovia::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data->hasUrls()) {
        return;
    }
    int view = -1;
    for (const QUrl& url : data->urls()) {
        if (url.scheme() != "file") {
            continue;
        }
        // reading reports its own errors and adds the recent score
        if (MasterScore* score = readScore(url.toLocalFile())) {
            view = appendScore(score);
        }
    }
    if (view != -1) {
        setCurrentScoreView(view);
        writeSessionFile(false);
    }
    event->acceptProposedAction();
}

void Cantovia::loadFile(const QString& url)
{
    loadFile(QUrl(url, QUrl::TolerantMode));
}

void Cantovia::loadFile(const QUrl& url)
{
    // score links of the start page point at the service: its TLS settings
    QNetworkRequest request(url);
    request.setSslConfiguration(OnlineEndpoints::sslConfiguration());
    QNetworkReply* reply = networkManager()->get(request);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, this, &Cantovia::networkFinished);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

void Cantovia::networkFinished()
{
    auto reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply) {
        return;
    }
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        return;
    }
    QString name;
    static const QRegularExpression headerName(".*filename=\"(.*)\"");
    const QRegularExpressionMatch match =
        headerName.match(QString::fromUtf8(reply->rawHeader("Content-Disposition")));
    if (match.hasMatch()) {
        name = downloadedFileName(match.captured(1));
    }
    if (name.isEmpty()) {
        name = downloadedFileName(reply->url().path(QUrl::FullyDecoded));
    }
    if (name.isEmpty()) {
        qWarning("download of %s names no file", qPrintable(reply->url().toString()));
        return;
    }
    // a private folder of our own: nothing planted there can be written through
    QTemporaryDir folder;
    if (!folder.isValid()) {
        qWarning("no temporary folder for %s: %s", qPrintable(name), qPrintable(folder.errorString()));
        return;
    }
    // a file that cannot be written is reported by the open operation
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        file.write(reply->readAll());
        file.close();
    }
    MasterScore* score = openScore(path, true, true, QString());
    folder.remove();
    if (score) {
        score->setCreated(true);
    }
}

void Cantovia::handleMessage(const QString& message)
{
    if (message.isEmpty()) {
        return;
    }
    showStartcenter(false);
    if (auto app = qobject_cast<CantoviaApplication*>(qApp)) {
        app->activateWindow();
    }
    openScore(message, true, true, QString());
}

}  // namespace Cv
