#ifndef CV_CANZOTEXTTOMXML_H
#define CV_CANZOTEXTTOMXML_H

#include <QList>
#include <QString>

#include "textbase.h"

namespace Cv {

class XmlWriter;

// Writes formatted text as a row of MusicXML elements of one name, with
// font attributes only where the format changes.
class CanzoTextToMXML
{
public:
    CanzoTextToMXML(const QString& tag, const QString& attr, const CharFormat& defFmt, const QString& mtf);
    static QString toPlainText(const QString& text);
    static QString toPlainTextPlusSymbols(const QList<TextFragment>& list);
    static bool split(const QList<TextFragment>& in, int pos, int len, QList<TextFragment>& left,
                      QList<TextFragment>& mid, QList<TextFragment>& right);
    void writeTextFragments(const QList<TextFragment>& fr, XmlWriter& xml);

private:
    QString updateFormat();
    QString _attribs;
    QString _tagname;
    CharFormat _oldFormat;
    CharFormat _newFormat;
    QString _musicalTextFontFamily;
};

}  // namespace Cv

#endif
