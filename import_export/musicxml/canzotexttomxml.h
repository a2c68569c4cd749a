#ifndef CV_CANZOTEXTTOMXML_H
#define CV_CANZOTEXTTOMXML_H

#include <QList>
#include <QString>

#include "text/textbase.h"

namespace Cv {

class XmlWriter;

// Writes formatted text as a row of MusicXML elements of one name, with
// font attributes only where the format changes.
class CanzoTextToMXML
{
public:
    // attr starts with a blank when not empty and goes on the first element
    // only; mtf stands in for the family "ScoreText".
    CanzoTextToMXML(const QString& tag, const QString& attr, const CharFormat& defFmt, const QString& mtf);
    // The text with every "<...>" removed; a lone "<" removes the rest.
    static QString toPlainText(const QString& text);
    static QString toPlainTextPlusSymbols(const QList<TextFragment>& list);
    // Cuts the list into the pos characters before, the len characters from
    // there and the rest. False, with the outputs untouched, for a negative
    // pos or len.
    static bool split(const QList<TextFragment>& in, int pos, int len, QList<TextFragment>& left,
                      QList<TextFragment>& mid, QList<TextFragment>& right);
    // Characters of a list; a surrogate pair counts as one.
    static int totalTextLength(const QList<TextFragment>& list);
    // Empty when not needed, else the text for the value with a blank before it.
    static QString formatAttribute(bool needed, bool value, const QString& trueText, const QString& falseText);
    void writeTextFragments(const QList<TextFragment>& fr, XmlWriter& xml);

private:
    QString updateFormat();
    QString _attributeText;
    QString _elementName;
    CharFormat _previousFormat;
    CharFormat _currentFormat;
    QString _musicalTextFontFamily;
};

}  // namespace Cv

#endif
