#ifndef CV_CREDITWORDS_H
#define CV_CREDITWORDS_H

#include <QList>
#include <QString>

namespace Cv {

// The text of one MusicXML credit with the place of its first words.
struct CreditWords {
    int page = 0;
    QString type;
    double defaultX = 0.0;
    double defaultY = 0.0;
    double fontSize = 0.0;
    QString justify;
    QString hAlign;
    QString vAlign;
    QString words;
};

using CreditWordsList = QList<CreditWords*>;

}  // namespace Cv

#endif
