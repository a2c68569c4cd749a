#ifndef CV_LANGUAGEITEM_H
#define CV_LANGUAGEITEM_H

#include <QString>

namespace Cv {

// One user-interface language the program offers.
struct LanguageItem {
    // as "ui/application/language" holds it; "system" for the desktop's
    QString code;
    QString name;
    // the online handbook's address; null when there is none
    QString handbook;
};

}  // namespace Cv

#endif
