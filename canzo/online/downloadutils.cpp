/*
 * Downloads one resource while the caller waits in a nested event loop, and stores the body in a
 * file on request. The manager's finished signal fills _data, and the reply's own finished signal
 * ends the wait. Time-out and normal end take the same path, as aborting a reply also finishes it.
 * Source and destination are set beforehand, and saveFile writes whatever _data holds at that
 * moment.
 */
#include "downloadutils.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "onlineendpoints.h"

namespace Cv {

DownloadUtils::DownloadUtils(QWidget* parent) : QObject(parent)
{
}

// Succeeds only when the whole body was written and moved into place. An empty body counts as
// written too (0 of 0 bytes) and gives an empty file.
bool DownloadUtils::saveFile()
{
    // a cut or failed write leaves no file behind, nor a half-replaced one
    QSaveFile file(_destinationFile);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(_data) != _data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void DownloadUtils::download(bool showProgress, int timeOutMSecs)
{
    const QUrl url = QUrl::fromEncoded(_sourceUrl.toLocal8Bit(), QUrl::TolerantMode);
    QNetworkRequest request(url);
    request.setSslConfiguration(OnlineEndpoints::sslConfiguration());
    QEventLoop loop;
    QNetworkReply* reply = _networkManager.get(request);

    connect(reply, SIGNAL(downloadProgress(qint64, qint64)), this, SLOT(downloadProgress(qint64, qint64)));
    // quit() only marks the loop for leaving, so downloadFinished has already run for this reply
    // when exec() returns.
    connect(&_networkManager, SIGNAL(finished(QNetworkReply*)), this, SLOT(downloadFinished(QNetworkReply*)));
    connect(reply, SIGNAL(finished()), &loop, SLOT(quit()));

    // counted from the start of the request, not extended by progress
    QTimer timer;
    timer.setSingleShot(true);
    // abort() makes the reply emit finished, which stops the timer and leaves the loop; no
    // separate time-out path is needed.
    connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, &timer, &QTimer::stop);
    timer.start(timeOutMSecs);

    if (showProgress) {
        _progressDialog = new QProgressDialog(qobject_cast<QWidget*>(parent()));
        _progressDialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowTitleHint);
        _progressDialog->setWindowModality(Qt::ApplicationModal);
        _progressDialog->setCancelButtonText(tr("Cancel"));
        _progressDialog->setLabelText(tr("Downloading…"));
        _progressDialog->setAutoClose(true);
        _progressDialog->setAutoReset(true);
        connect(_progressDialog, SIGNAL(canceled()), &loop, SLOT(quit()));
        _progressDialog->show();
    }

    loop.exec();

    // The manager outlives this call: if its connection stayed, the next download would add a
    // second one and downloadFinished would run twice for one answer.
    disconnect(reply, SIGNAL(downloadProgress(qint64, qint64)), this, SLOT(downloadProgress(qint64, qint64)));
    disconnect(&_networkManager, SIGNAL(finished(QNetworkReply*)), this, SLOT(downloadFinished(QNetworkReply*)));
    disconnect(reply, SIGNAL(finished()), &loop, SLOT(quit()));
    // a download that ended short of the full bar leaves no dialog behind
    if (showProgress && _progressDialog) {
        _progressDialog->hide();
    }
}

void DownloadUtils::downloadFinished(QNetworkReply* data)
{
    // an aborted reply is closed and has nothing more
    _data = data->isOpen() ? data->readAll() : QByteArray();
    emit done();
}

void DownloadUtils::downloadProgress(qint64 received, qint64 total)
{
    // Qt reports a total of -1 while the length is unknown, and 0 would be divided by; the bar
    // stays where it is in both cases.
    if (!_progressDialog || !_progressDialog->isVisible() || total <= 0) {
        return;
    }
    // Cut down to a whole percent: 512 of 2048 bytes give 25, 2047 of 2048 still 99. Only the
    // complete body reaches 100, where the dialog resets and closes itself.
    _progressDialog->setValue(int(double(received) / double(total) * 100));
}

}  // namespace Cv
