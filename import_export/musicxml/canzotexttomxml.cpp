// Formatted text to MusicXML text elements.

#include "canzotexttomxml.h"

#include "file/xmlwriter.h"

namespace Cv {

// Turns formatted text into a row of XML elements of one name, and offers static helpers that
// flatten, measure and cut lists of fragments. For each fragment, writeTextFragments loads its
// format into _currentFormat, and updateFormat compares that with _previousFormat, returns
// attributes for the differences and makes it the new previous format. Fragments must therefore be
// written in reading order, and an object used for a second call goes on from the last format of
// the first.
CanzoTextToMXML::CanzoTextToMXML(const QString& tag, const QString& attr, const CharFormat& defFmt,
                                 const QString& mtf)
    : _attributeText(attr), _elementName(tag), _previousFormat(defFmt), _currentFormat(defFmt),
      _musicalTextFontFamily(mtf)
{
    // With these three cleared, a bold first fragment gets its font-weight even when the default
    // format is bold too.
    _previousFormat.setBold(false);
    _previousFormat.setItalic(false);
    _previousFormat.setUnderline(false);
}

QString CanzoTextToMXML::toPlainText(const QString& text)
{
    QString res;
    res.reserve(text.size());
    bool inTag = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('<')) {
            inTag = true;
        } else if (c == QLatin1Char('>') && inTag) {
            inTag = false;
        } else if (!inTag) {
            // A ">" with no open "<" also lands here and is kept: "a>b" stays whole, while "a<b>c"
            // gives "ac".
            res += c;
        }
    }
    return res;
}

QString CanzoTextToMXML::toPlainTextPlusSymbols(const QList<TextFragment>& list)
{
    QString res;
    for (const TextFragment& f : list) {
        res += f.text;
    }
    return res;
}

int CanzoTextToMXML::totalTextLength(const QList<TextFragment>& list)
{
    int res = 0;
    for (const TextFragment& f : list) {
        res += f.columns();
    }
    return res;
}

bool CanzoTextToMXML::split(const QList<TextFragment>& in, int pos, int len, QList<TextFragment>& left,
                            QList<TextFragment>& mid, QList<TextFragment>& right)
{
    if (pos < 0 || len < 0) {
        return false;
    }
    // The outputs are emptied before the input is read, so the input list must not be one of them.
    left.clear();
    mid.clear();
    right.clear();

    QList<TextFragment>* target = &left;
    int boundary = pos;
    // With "abcd", "ef", pos 2 and len 3, "abcd" is cut into "ab" for left and "cd" for mid. One
    // column is then left in mid, so "ef" is cut into "e" for mid and "f" for right.
    for (const TextFragment& frag : in) {
        if (target == &right) {
            right.append(frag);
            continue;
        }
        TextFragment piece = frag;
        for (;;) {
            // Both tests run before anything is placed and in this order, so pos 0 with len 0
            // sends everything to the right. They also keep the room below above zero.
            if (target == &left && totalTextLength(left) >= boundary) {
                target = &mid;
                boundary = len;
            }
            if (target == &mid && totalTextLength(mid) >= boundary) {
                target = &right;
                right.append(piece);
                break;
            }
            const int room = boundary - totalTextLength(*target);
            if (room >= piece.columns()) {
                target->append(piece);
                break;
            }
            TextFragment tail = piece.split(room);
            target->append(piece);
            piece = tail;
        }
    }
    return true;
}

QString CanzoTextToMXML::formatAttribute(bool needed, bool value, const QString& trueText,
                                         const QString& falseText)
{
    if (!needed) {
        return QString();
    }
    const QString& text = value ? trueText : falseText;
    return text.isEmpty() ? QString() : QLatin1Char(' ') + text;
}

QString CanzoTextToMXML::updateFormat()
{
    // The family is swapped before the comparison, so a run of ScoreText fragments names the
    // substitute font only once.
    if (_currentFormat.fontFamily() == QLatin1String("ScoreText")) {
        _currentFormat.setFontFamily(_musicalTextFontFamily);
    }
    const CharFormat& was = _previousFormat;
    const CharFormat& now = _currentFormat;
    QString res;
    res += formatAttribute(now.bold() != was.bold(), now.bold(), "font-weight=\"bold\"", "font-weight=\"normal\"");
    res += formatAttribute(now.italic() != was.italic(), now.italic(), "font-style=\"italic\"",
                           "font-style=\"normal\"");
    res += formatAttribute(now.underline() != was.underline(), now.underline(), "underline=\"1\"", "underline=\"0\"");
    const QString family = QString("font-family=\"%1\"").arg(XmlWriter::xmlString(now.fontFamily()));
    res += formatAttribute(now.fontFamily() != was.fontFamily(), true, family, QString());
    // Size changes within one percent are ignored: after 10, a size of 10.05 writes nothing and
    // 10.2 writes font-size.
    const bool sizeChanged = now.fontSize() < 0.99 * was.fontSize() || now.fontSize() > 1.01 * was.fontSize();
    res += formatAttribute(sizeChanged, true, QString("font-size=\"%1\"").arg(now.fontSize()), QString());
    // This must follow all the comparisons, because was refers to _previousFormat itself.
    _previousFormat = _currentFormat;
    return res;
}

void CanzoTextToMXML::writeTextFragments(const QList<TextFragment>& fr, XmlWriter& xml)
{
    bool first = true;
    for (const TextFragment& f : fr) {
        _currentFormat = f.format;
        const QString formatAttributes = updateFormat();
        QString tag = _elementName;
        if (first) {
            tag += _attributeText;
            first = false;
        }
        tag += formatAttributes;
        xml.tag(tag, f.text);
    }
}

}  // namespace Cv
