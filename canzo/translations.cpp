// The user-interface language: its translation catalogues and locale.

#include "translations.h"

#include <QGuiApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "appglobals.h"
#include "core/canzo.h"
#include "mastersynthesizer.h"
#include "prefs/preferences.h"

namespace Cv {

QList<QTranslator*> translatorList;

void removeTranslations()
{
    // A translator leaves the application before it is deleted, so no text lookup can reach a
    // freed object. The list is cleared last, as its pointers dangle after the loop.
    for (QTranslator* t : qAsConst(translatorList)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    translatorList.clear();
}

void loadTranslation(const QString& name, const QString& locale)
{
    const QString userPrefix = dataPath + "/locale/" + name + "_";
    const QString defaultPrefix = canzoGlobalShare + "locale/" + name + "_";
    QString userPath = userPrefix + locale;
    const QString defaultPath = defaultPrefix + locale;
    QString path = defaultPath;
    QString userFile = userPath + ".qm";
    QString defaultFile = defaultPath + ".qm";
    // Only the shipped file decides the fallback. With locale "de_AT" and no shipped de_AT file
    // but a shipped "de" one, both paths switch to "de", and a user copy named for de_AT is then
    // not considered. A locale without an underscore yields the same name again, so nothing
    // changes.
    if (!QFileInfo::exists(defaultFile)) {
        // a shipped catalogue of the language alone stands in for the locale's
        const int sep = locale.lastIndexOf('_');
        const QString language = sep < 0 ? locale : locale.left(sep);
        if (QFileInfo::exists(defaultPrefix + language + ".qm")) {
            userPath = userPrefix + language;
            userFile = userPath + ".qm";
            defaultFile = defaultPrefix + language + ".qm";
        }
    }
    const QFileInfo user(userFile);
    if (user.exists() && QFileInfo(defaultFile).lastModified() < user.lastModified()) {
        path = userPath;
    }
    auto translator = new QTranslator;
    // load() appends the .qm suffix itself, hence a path without one. A translator that fails to
    // load is deleted here and never enters the list.
    if (translator->load(path)) {
        QCoreApplication::installTranslator(translator);
        translatorList.append(translator);
    } else {
        delete translator;
    }
}

void setCanzoLocale(QString language)
{
    removeTranslations();
    if (language.toLower() == "system") {
        language = QLocale::system().name();
        if (language == "en_AU") {
            language = "en_GB";
        }
    }
    // Qt searches the translator installed last first, so its own catalogue, installed below, is
    // asked before these three.
    loadTranslation("canzo", language);
    loadTranslation("instruments", language);
    loadTranslation("tours", language);

    auto qtTranslator = new QTranslator;
    const bool loaded = qtTranslator->load("qt_" + language, QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    if (loaded || !Canzo::debugMode) {
        QCoreApplication::installTranslator(qtTranslator);
        translatorList.append(qtTranslator);
    } else {
        delete qtTranslator;
    }

    // Uses the resolved name, since "system" itself is not a locale name.
    const QLocale locale(language);
    QLocale::setDefault(locale);
    QGuiApplication::setLayoutDirection(locale.textDirection());
}

QString localeName()
{
    return useFactorySettings ? QString("system") : preferences.getString("ui/application/language");
}

}  // namespace Cv
