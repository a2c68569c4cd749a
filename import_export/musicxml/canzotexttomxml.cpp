// Formatted text to MusicXML text elements.

#include "canzotexttomxml.h"

namespace Cv {

CanzoTextToMXML::CanzoTextToMXML(const QString& tag, const QString& attr, const CharFormat& defFmt,
                                 const QString& mtf)
    : _attribs(attr), _tagname(tag), _oldFormat(defFmt), _newFormat(defFmt), _musicalTextFontFamily(mtf)
{
}

QString CanzoTextToMXML::toPlainText(const QString& text) { return text; }
QString CanzoTextToMXML::toPlainTextPlusSymbols(const QList<TextFragment>&) { return QString(); }
bool CanzoTextToMXML::split(const QList<TextFragment>&, int, int, QList<TextFragment>&, QList<TextFragment>&,
                            QList<TextFragment>&)
{
    return true;
}
void CanzoTextToMXML::writeTextFragments(const QList<TextFragment>&, XmlWriter&) {}
QString CanzoTextToMXML::updateFormat() { return QString(); }

}  // namespace Cv
