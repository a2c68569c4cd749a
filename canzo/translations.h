#ifndef CV_TRANSLATIONS_H
#define CV_TRANSLATIONS_H

#include <QList>
#include <QString>

class QTranslator;

namespace Cv {

// The translators setCanzoLocale installed, in installation order.
extern QList<QTranslator*> translatorList;

// Makes the language current: its catalogues, Qt's own catalogue, the
// default locale and the text direction. "system" (in any case) follows the
// desktop.
void setCanzoLocale(QString language);
// Installs the catalogue name_locale, preferring a newer downloaded copy to
// the shipped one; nothing when none is found.
void loadTranslation(const QString& name, const QString& locale);
// Removes and deletes every translator of translatorList.
void removeTranslations();
// The language the preferences ask for; "system" with factory settings.
QString localeName();

}  // namespace Cv

#endif
