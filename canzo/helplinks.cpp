// The language list and the web pages the Help menu opens.

#include <QDesktopServices>
#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "cantovia.h"
#include "core/canzo.h"
#include "translations.h"

namespace Cv {

namespace {

const char communitySite[] = "https://cantovia.org";
const char scoreSharingSite[] = "https://scores.cantovia.org";

// The handbook of the first language listed under code, into address; false
// when that entry has none or no entry has the code.
bool takeHandbookOf(const QList<LanguageItem>& languages, const QString& code, QString& address)
{
    for (const LanguageItem& item : languages) {
        if (item.code == code) {
            if (item.handbook.isNull()) {
                return false;
            }
            address = item.handbook;
            return true;
        }
    }
    return false;
}

}  // namespace

// Appends the entry of the system language first, so it is there even when the file is missing or
// unreadable, then one entry for each language element in file order. A missing file fails
// silently; one that cannot be opened or parsed is reported, by a log warning without a user
// interface and by a message box with one.
bool Cantovia::readLanguages(const QString& path)
{
    _languages.append({ "system", tr("System"), QString() });
    QFile file(path);
    if (!file.exists()) {
        return false;
    }
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (!file.open(QIODevice::ReadOnly) || !doc.setContent(&file, false, &message, &line, &column)) {
        const QString text = QString::asprintf(qPrintable(tr("Error reading language file %s at line %d column %d: %s\n")),
                                               qPrintable(path), line, column, qPrintable(message));
        if (Canzo::noGui) {
            qWarning("%s", qPrintable(text));
            return false;
        }
        QMessageBox box(QMessageBox::Warning, tr("Load Languages Failed:"), text, QMessageBox::Ok);
        box.addButton(tr("Quit"), QMessageBox::RejectRole);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
        return false;
    }
    const QDomElement root = doc.documentElement();
    // A well-formed file with another root element adds nothing, yet still counts as read.
    if (root.tagName() == "languages") {
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (e.tagName() == "language") {
                _languages.append({ e.attribute("code"), e.attribute("name"), e.attribute("handbook") });
            }
        }
    }
    return true;
}

// Turns the setting "system", in any letter case, into the locale of the machine, such as de_DE;
// another name is passed on unchanged.
QString Cantovia::getLocaleISOCode() const
{
    const QString name = localeName();
    return name.toLower() == "system" ? QLocale::system().name() : name;
}

QString Cantovia::getUtmParameters(const QString& medium) const
{
    // Trimming keeps white space around the revision out of the query.
    return QString("utm_source=desktop&utm_medium=%1&utm_content=%2&utm_campaign=Cantovia%3")
        .arg(medium, _revision.trimmed(), fullVersion());
}

// Starts from the redirect page and replaces it by a handbook address if one is listed. With de_DE
// the entry de_DE is tried first, then de; if neither has a handbook, address still holds the
// redirect for de_DE, because takeHandbookOf() writes it only on success.
void Cantovia::helpBrowser1()
{
    QString code = getLocaleISOCode();
    QString address = QString(communitySite) + QString("/redirect/help?tag=handbook&locale=%1").arg(code);
    if (!takeHandbookOf(_languages, code, address) && code.size() > 2) {
        code = code.left(2);
        takeHandbookOf(_languages, code, address);
    }
    openExternalLink(address + "&" + getUtmParameters("menu"));
}

void Cantovia::askForHelp()
{
    openExternalLink(QString(communitySite) + QString("/redirect/post/question?locale=%1").arg(getLocaleISOCode()));
}

void Cantovia::reportBug(const QString& medium)
{
    openExternalLink(QString(communitySite)
                     + QString("/redirect/post/bug-report?sha=%1&locale=%2&%3")
                           .arg(_revision, getLocaleISOCode(), getUtmParameters(medium)));
}

void Cantovia::leaveFeedback(const QString& medium)
{
    openExternalLink(QString(scoreSharingSite) + QString("/content/editor-feedback?%1").arg(getUtmParameters(medium)));
}

// Tolerant mode lets QUrl correct small mistakes, such as an unencoded space inside the address.
void Cantovia::openExternalLink(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url.trimmed(), QUrl::TolerantMode));
}

}  // namespace Cv
