// The update checkers of the program and of the installed extensions.

#include "updatechecker.h"

#include <QDateTime>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QXmlStreamReader>

#include "extensionsupdatechecker.h"
#include "preferences.h"

namespace Cv {

bool UpdateCheckerBase::hasToCheck() const
{
    if (!getUpdatePrefValue()) {
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    QSettings s;
    s.beginGroup("Update");
    const QDateTime last = s.value(getUpdatePrefString(), now).toDateTime();
    s.endGroup();
    if (last == now) {
        return true;
    }
    return last.addSecs(86400) < now;
}

bool ExtensionsUpdateChecker::getUpdatePrefValue() const
{
    return preferences.getBool("ui/application/startup/checkExtensionsUpdate");
}

QString ExtensionsUpdateChecker::getUpdatePrefString() const
{
    return "lastExtensionsUpdateDate";
}

UpdateChecker::UpdateChecker(QObject* parent)
    : UpdateCheckerBase(parent)
{
    _manager = new QNetworkAccessManager(this);
    connect(_manager, &QNetworkAccessManager::finished, this, &UpdateChecker::onRequestFinished);
}

bool UpdateChecker::getUpdatePrefValue() const
{
    return preferences.getBool("ui/application/startup/checkUpdate");
}

QString UpdateChecker::getUpdatePrefString() const
{
    return "lastUpdateDate";
}

void UpdateChecker::check(QString currentVersion, bool manual)
{
    _manual = manual;
    // a stable build
    _release = "stable";
    _currentVersion = currentVersion;
    if (_os.isEmpty() || _release.isEmpty()) {
        return;
    }
    QUrl url = _feedServer;
    url.setPath("/update_" + _os + "_" + _release + ".xml");
    _manager->get(QNetworkRequest(url));
}

QString UpdateChecker::parseText(QXmlStreamReader& reader)
{
    reader.readNext();
    return reader.isCharacters() ? reader.text().toString() : QString();
}

void UpdateChecker::onRequestFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        return;
    }
    QSettings s;
    s.beginGroup("Update");
    s.setValue("lastUpdateDate", QDateTime::currentDateTime());
    s.endGroup();

    QString version;
    QString revision;
    QString downloadUrl;
    QString infoUrl;
    QString description;
    QXmlStreamReader reader(reply->readAll());
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QStringRef name = reader.name();
        if (name == QLatin1String("version")) {
            version = parseText(reader);
        } else if (name == QLatin1String("revision")) {
            revision = parseText(reader);
        } else if (name == QLatin1String("downloadUrl")) {
            downloadUrl = parseText(reader);
        } else if (name == QLatin1String("infoUrl")) {
            infoUrl = parseText(reader);
        } else if (name == QLatin1String("description")) {
            description = parseText(reader);
        }
    }

    const QString message = tr("An update for Cantovia is available: %1Cantovia %2 r.%3%4")
                                .arg("<a href=\"" + downloadUrl + "\">", version, revision, "</a>");
    if (!version.isEmpty() && _currentVersion < version) {
        QMessageBox box(QMessageBox::NoIcon, tr("Update Available"), message, QMessageBox::Ok);
        box.setTextFormat(Qt::RichText);
        box.exec();
    } else if (_manual) {
        QMessageBox box(QMessageBox::NoIcon, tr("No Update Available"), tr("No Update Available"), QMessageBox::Ok);
        box.setTextFormat(Qt::RichText);
        box.exec();
    }
}

}  // namespace Cv
