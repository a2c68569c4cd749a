#include "aboutboxdialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QSysInfo>
#include <QToolButton>
#include <QVBoxLayout>

#include "cantovia.h"
#include "core/cvversion.h"
#include "icons.h"
#include "prefs/preferences.h"
#include "revisionconfig.h"

namespace Cv {

namespace {

// Where the revision can be looked up.
const char repositoryPrefix[] = "https://cantovia.org/source/commit/";

}  // namespace

AboutBoxDialog::AboutBoxDialog()
{
    setObjectName("AboutBox");
    setModal(true);
    setAutoFillBackground(true);
    setupUi(this);
    setWindowTitle(tr("About Cantovia"));

    const QString logo = preferences.isThemeDark() ? QStringLiteral(":/data/cantovia-logotype.svg")
                                                   : QStringLiteral(":/data/cantovia-logo-color.svg");
    cantoLogo->setPixmap(QIcon(logo).pixmap(QSize(332, 64)));
    cantoLogo->setProperty("logoFile", logo);

    if (Cantovia::unstable()) {
        versionLabel->setText(tr("Unstable Prerelease for Version: %1").arg(CANTOVIA_VERSION));
    } else {
        versionLabel->setText(tr("Version: %1").arg(versionWithBuild()));
    }
    revisionLabel->setText(tr("Revision: %1").arg(CANTOVIA_REVISION));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    const QString notice =
        tr("Visit %1cantovia.org%2 for new versions and more information.\n"
           "Support Cantovia with your %3donation%4.")
            .arg(QStringLiteral("<a href=\"https://cantovia.org/\">"), QStringLiteral("</a>"),
                 QStringLiteral("<a href=\"https://cantovia.org/donate\">"), QStringLiteral("</a>"))
        + QStringLiteral("\n\n")
        + tr("Copyright © The Cantovia developers.\n"
             "Published under the GNU General Public License version 3.");
    QString html = notice;
    html.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    noticeLabel->setText(QStringLiteral("<span style=\"font-size:10pt;\">%1</span>").arg(html));

    connect(copyRevisionButton, &QToolButton::clicked, this, &AboutBoxDialog::copyRevisionToClipboard);
    if (const QIcon* icon = icons[int(Icons::editCopy)]) {
        copyRevisionButton->setIcon(*icon);
    }
}

QString AboutBoxDialog::versionWithBuild()
{
    return QStringLiteral("%1.%2").arg(CANTOVIA_VERSION, CANTOVIA_BUILD_NUMBER);
}

QString AboutBoxDialog::buildDescription()
{
    return QStringLiteral("OS: %1, Arch.: %2, Cantovia version (%3-bit): %4, revision: %5%6")
        .arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture(),
             QString::number(QSysInfo::WordSize), versionWithBuild(), QString::fromLatin1(repositoryPrefix),
             QStringLiteral(CANTOVIA_REVISION));
}

void AboutBoxDialog::copyRevisionToClipboard()
{
    QGuiApplication::clipboard()->setText(buildDescription());
}

}  // namespace Cv
