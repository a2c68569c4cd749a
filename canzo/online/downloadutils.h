#ifndef CV_DOWNLOADUTILS_H
#define CV_DOWNLOADUTILS_H

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

class QNetworkReply;
class QProgressDialog;
class QWidget;

namespace Cv {

// Fetches one resource with a GET and waits for it in a local event loop
// until the reply has finished, the time-out has aborted it or the user has
// cancelled the progress dialog. The body is then in returnData, whatever
// the reply's status, and saveFile writes it.
class DownloadUtils : public QObject
{
    Q_OBJECT

public:
    explicit DownloadUtils(QWidget* parent = nullptr);

    void setSourceUrl(const QString& url) { _sourceUrl = url; }
    void setDestinationFile(const QString& path) { _destinationFile = path; }
    QByteArray returnData() const { return _data; }
    // Writes the data to the destination whole or not at all.
    bool saveFile();

signals:
    void done();

public slots:
    void download(bool showProgress = false, int timeOutMSecs = 20000);
    void downloadFinished(QNetworkReply* data);
    void downloadProgress(qint64 received, qint64 total);

private:
    QByteArray _data;
    QNetworkAccessManager _networkManager;
    QString _sourceUrl;
    QString _destinationFile;
    QProgressDialog* _progressDialog = nullptr;
};

}  // namespace Cv

#endif
