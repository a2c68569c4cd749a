// The update checkers of the program and of the installed extensions.

#include "updatechecker.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QXmlStreamReader>
#include <QtDebug>

#include "downloadutils.h"
#include "extension.h"
#include "extensionsupdatechecker.h"
#include "onlineendpoints.h"
#include "prefs/preferences.h"
#include "resourcemanager.h"
#include "core/utils.h"

namespace Cv {

// The missing time falls back to now, so a check never recorded compares equal and is due at once.
// Otherwise more than 86400 seconds, one day, must have passed: after a check on Monday at 10:00,
// Tuesday at 10:00 is still too early and one second later is due.
bool UpdateCheckerBase::hasToCheck() const
{
    if (!getUpdatePrefValue()) {
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // The group and key must match those written after a check, or the recorded time would never
    // be found.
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

// Reads the list of extensions, an object keyed by extension id, and stops at the first installed
// one that compareVersion() reports. The user thus sees one box however many updates there are.
void ExtensionsUpdateChecker::check()
{
    DownloadUtils list;
    list.setSourceUrl(ResourceManager::repositoryAddress("extensions/details.json"));
    list.download(false, 20000);
    const QJsonDocument document = QJsonDocument::fromJson(list.returnData());
    // Empty or malformed data gives a document that is no object, so a failed download ends here
    // without a message.
    if (!document.isObject()) {
        return;
    }
    const QJsonObject extensions = document.object();
    for (auto it = extensions.constBegin(); it != extensions.constEnd(); ++it) {
        if (!it.value().isObject()) {
            continue;
        }
        const QString id = it.key();
        const QString listed = it.value().toObject().value("version").toString();
        // Ids that are not installed are passed over before any version is compared.
        if (!Extension::isInstalled(id) || !compareVersion(Extension::getLatestVersion(id), listed)) {
            continue;
        }
        QMessageBox box(QMessageBox::NoIcon, tr("Extension Updates Available"),
                        tr("One or more installed extensions have updates available in Help > Resource Manager…"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        box.setTextFormat(Qt::RichText);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        const int answer = box.exec();
        if (answer == QMessageBox::Ok) {
            // The cast gives null when the checker's parent is no widget, and the manager then
            // opens without a parent.
            ResourceManager manager(qobject_cast<QWidget*>(parent()));
            manager.selectExtensionsTab();
            manager.exec();
        } else if (answer != QMessageBox::Cancel) {
            qWarning() << "undefined action in ExtensionsUpdateChecker::check" << answer;
        }
        // Recorded after the box is answered, with either button, so the next automatic check
        // waits a day.
        QSettings s;
        s.beginGroup("Update");
        s.setValue("lastExtensionsUpdateDate", QDateTime::currentDateTime());
        s.endGroup();
        return;
    }
}

UpdateChecker::UpdateChecker(QObject* parent)
    : UpdateCheckerBase(parent)
{
    _feedServer = OnlineEndpoints::updateServer();
    _manager = new QNetworkAccessManager(this);
    // Replies arrive here later, one call for each request sent through this manager.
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

// Only sends the request. The version and the manual flag are kept in members because
// onRequestFinished() needs them when the reply comes.
void UpdateChecker::check(QString currentVersion, bool manual)
{
    _manual = manual;
    // a stable build
    _release = "stable";
    _currentVersion = currentVersion;
    // a feed that anyone on the way could change is never asked
    if (_os.isEmpty() || _release.isEmpty() || _feedServer.scheme() != "https") {
        return;
    }
    QUrl url = _feedServer;
    // With the platform set to "linux" the path becomes "/update_linux_stable.xml".
    url.setPath("/update_" + _os + "_" + _release + ".xml");
    QNetworkRequest request(url);
    request.setSslConfiguration(OnlineEndpoints::sslConfiguration());
    _manager->get(request);
}

// Moves the reader on by one token, whatever it is: "<version>1.2</version>" gives "1.2", while an
// empty element gives an empty string because its end tag comes next.
QString UpdateChecker::parseText(QXmlStreamReader& reader)
{
    reader.readNext();
    return reader.isCharacters() ? reader.text().toString() : QString();
}

void UpdateChecker::onRequestFinished(QNetworkReply* reply)
{
    // The receiver has to free the reply; deleteLater() lets it live until this slot has finished
    // with it.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        return;
    }
    QSettings s;
    s.beginGroup("Update");
    // Written once a reply came without an error, before its content is looked at. A failed
    // request leaves the old time, so the automatic check stays due.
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
        // A view into the reader's own data, so it is compared before parseText() moves the reader
        // on and not used after that.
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

    // the feed's words are shown as text, and only a secure address is linked
    const QUrl link(downloadUrl, QUrl::StrictMode);
    // Strict parsing, the https scheme and a host are all required; otherwise the message carries
    // no link, only the escaped version and revision.
    const bool linked = link.isValid() && link.scheme() == "https" && !link.host().isEmpty();
    // One arg() call with four strings fills all places in a single pass. Chained calls could take
    // a "%20" inside the encoded address for a place marker.
    const QString message = tr("An update for Cantovia is available: %1Cantovia %2 r.%3%4")
                                .arg(linked ? "<a href=\"" + link.toString(QUrl::FullyEncoded).toHtmlEscaped() + "\">"
                                            : QString(),
                                     version.toHtmlEscaped(), revision.toHtmlEscaped(), linked ? "</a>" : "");
    // A feed without a version counts as nothing newer: a manual check says so and an automatic
    // one stays silent.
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
