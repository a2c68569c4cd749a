#ifndef CV_UPDATECHECKER_H
#define CV_UPDATECHECKER_H

#include <QUrl>

#include "updatecheckerbase.h"

class QNetworkAccessManager;
class QNetworkReply;
class QXmlStreamReader;

namespace Cv {

// Asks the update feed of the platform and release channel for the newest
// program version and tells the user when it is newer.
class UpdateChecker : public UpdateCheckerBase
{
    Q_OBJECT

public:
    explicit UpdateChecker(QObject* parent = nullptr);

    bool getUpdatePrefValue() const override;
    QString getUpdatePrefString() const override;

    // Requests the feed; a manual check also reports that nothing is newer.
    // Without a platform name nothing is sent.
    void check(QString currentVersion, bool manual);
    // The feed's first name part; builds for other platforms set it, this
    // one leaves it empty.
    void setPlatform(const QString& name) { _os = name; }
    // Scheme, host and port the feed is asked at; only https is asked.
    void setFeedServer(const QUrl& server) { _feedServer = server; }
    // The text right after the start tag just read; empty when another
    // token follows.
    static QString parseText(QXmlStreamReader& reader);

public slots:
    void onRequestFinished(QNetworkReply* reply);

private:
    QNetworkAccessManager* _manager = nullptr;
    QString _os;
    QString _release;
    QString _currentVersion;
    bool _manual = false;
    QUrl _feedServer;
};

}  // namespace Cv

#endif
