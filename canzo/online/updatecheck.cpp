// The window's update checks, its Qt about box and its shared network
// access.

#include <QMessageBox>
#include <QNetworkAccessManager>

#include "dialogs/aboutboxdialog.h"
#include "dialogs/aboutmusicxmlboxdialog.h"
#include "cantovia.h"
#include "core/cvversion.h"
#include "extensionsupdatechecker.h"
#include "updatechecker.h"

namespace Cv {

// A checker that does not exist counts as nothing due, so callers need no null test.
bool Cantovia::hasToCheckForUpdate() const
{
    return _updateChecker && _updateChecker->hasToCheck();
}

bool Cantovia::hasToCheckForExtensionsUpdate() const
{
    return _extensionsUpdateChecker && _extensionsUpdateChecker->hasToCheck();
}

// The automatic path: it asks only when the preference and the last check's time allow it.
void Cantovia::checkForUpdates()
{
    if (hasToCheckForUpdate()) {
        checkForUpdatesNoUI();
    }
}

// Skips the due test; the false keeps the checker silent when nothing is newer.
void Cantovia::checkForUpdatesNoUI()
{
    if (_updateChecker) {
        _updateChecker->check(fullVersion(), false);
    }
}

// The true marks a check the user asked for, so "No Update Available" is shown too.
void Cantovia::checkForUpdatesUI()
{
    if (_updateChecker) {
        _updateChecker->check(fullVersion(), true);
    }
}

void Cantovia::checkForExtensionsUpdate()
{
    if (_extensionsUpdateChecker) {
        _extensionsUpdateChecker->check();
    }
}

// Made on first use and owned by the window; callers share it and must not delete it.
QNetworkAccessManager* Cantovia::networkManager()
{
    if (!_networkManager) {
        _networkManager = new QNetworkAccessManager(this);
    }
    return _networkManager;
}

QString Cantovia::fullVersion()
{
    return CANTOVIA_VERSION;
}

void Cantovia::about()
{
    AboutBoxDialog box;
    box.exec();
}

void Cantovia::aboutMusicXML()
{
    AboutMusicXMLBoxDialog box;
    box.exec();
}

void Cantovia::aboutQt()
{
    QMessageBox::aboutQt(this, "About Qt");
}

}  // namespace Cv
