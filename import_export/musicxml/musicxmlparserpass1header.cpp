// Pass 1 of the MusicXML reader: identification, defaults, page layout,
// credits and their formatted texts.

#include "musicxmlparserpass1.h"

#include <cmath>

#include <QHash>
#include <QRegularExpression>

#include "core/canzo.h"
#include "file/pageformat.h"
#include "readformattedtext.h"
#include "mxmllogger.h"
#include "prefs/preferences.h"
#include "core/property.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "style/style.h"
#include "symbols/sym.h"
#include "text/textstyle.h"

namespace Cv {

namespace {

// Engine units (360 per inch) in a millimetre.
constexpr double unitsPerMillimetre = 14.173228346456694;

// A credit's position in tenths: a number far beyond any page is kept at the
// bound, one that is not a number is 0.
double creditPosition(const QStringRef& text)
{
    // The bound holds for either sign, so 250000 is kept as 100000 and -250000 as -100000. An
    // infinite value fails the finite test and gives 0, not the bound.
    constexpr double bound = 100000.0;
    const double v = text.toDouble();
    return std::isfinite(v) ? qBound(-bound, v, bound) : 0.0;
}

// The symbols of the fallback score font by their text; a later id wins.
const QHash<QString, SymId>& symbolsByText(int& longest)
{
    // Filled as a side effect of building the table below, so it has its value only once that has
    // run. Both are static: the font is searched on the first call, and later calls hand out the
    // stored length and table. Lengths count UTF-16 units, the same units in which the caller
    // steps through its text.
    static int longestText = 0;
    static const QHash<QString, SymId> table = []() {
        QHash<QString, SymId> t;
        const ScoreFont* font = ScoreFont::fallbackFont();
        // Without a fallback font the table stays empty and the longest length 0, for later calls
        // too; readFormattedText then finds no symbols and escapes every character.
        if (!font) {
            return t;
        }
        for (int i = 0; i < 2818; ++i) {
            const QString s = font->toString(SymId(i));
            if (!s.isEmpty()) {
                t.insert(s, SymId(i));
                longestText = qMax(longestText, s.size());
            }
        }
        return t;
    }();
    longest = longestText;
    return table;
}

}  // namespace

// Turns one text element into the score's markup. The attributes are copied before
// readElementText, which moves the reader on to the end tag, where they are gone. The reader is
// left there, so the caller's loop can go on with the next element.
QString readFormattedText(MxmlReader& e)
{
    const QString fontWeight = e.attributes().value(QLatin1String("font-weight")).toString();
    const QString fontSize = e.attributes().value(QLatin1String("font-size")).toString();
    const QString fontStyle = e.attributes().value(QLatin1String("font-style")).toString();
    const QString underline = e.attributes().value(QLatin1String("underline")).toString();
    const QString fontFamily = e.attributes().value(QLatin1String("font-family")).toString();
    QString text = e.readElementText();

    // character references written as text, "&#169;"
    static const QRegularExpression reference("&#([0-9]+);");
    QString resolved;
    int last = 0;
    QRegularExpressionMatchIterator it = reference.globalMatch(text);
    // Adds the text between two references and then the resolved character, with last as the end
    // of what is done. For a reference of six characters between an "A" and a "B" the match runs
    // from 1 to 7: "A" and the character are added, last becomes 7, and the "B" follows after the
    // loop.
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const uint code = m.captured(1).toUInt(&ok);
        resolved += text.mid(last, m.capturedStart() - last);
        // A number that overflows, is 0, lies above the last Unicode code point or is a surrogate
        // half, such as 55296, names no character. The reference then stays as it was written, and
        // its ampersand is escaped further down.
        const bool usable = ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        resolved += usable ? QString::fromUcs4(&code, 1) : m.captured(0);
        last = m.capturedEnd();
    }
    text = resolved + text.mid(last);
    // Done after the references are resolved, so that a carriage return written as a reference
    // goes as well.
    text.remove('\r');

    // symbols of the score font become <sym>, all else is escaped
    int longest = 0;
    const QHash<QString, SymId>& symbols = symbolsByText(longest);
    QString body;
    bool symbolFound = false;
    for (int i = 0; i < text.size();) {
        int len = qMin(longest, text.size() - i);
        // Tries the longest candidate first, so a symbol whose text begins with that of a shorter
        // one is found as itself. With longest 3 and two characters left, the lengths tried are 2
        // and 1; len ends at 0 when nothing matches.
        for (; len > 0; --len) {
            const auto s = symbols.constFind(text.mid(i, len));
            if (s != symbols.cend()) {
                body += QString("<sym>%1</sym>").arg(Sym::id2name(s.value()));
                symbolFound = true;
                break;
            }
        }
        if (len > 0) {
            i += len;
        } else {
            // Escaped one UTF-16 unit at a time. The two halves of a surrogate pair pass through
            // unchanged and stand side by side again in body, so such characters survive.
            body += QString(text.at(i)).toHtmlEscaped();
            ++i;
        }
    }

    QString markup;
    bool sizeOk = false;
    const double size = fontSize.toDouble(&sizeOk);
    // An absent size, or one given as a word such as "large", does not parse, and the markup then
    // says nothing about the size.
    if (sizeOk) {
        markup += QString("<font size=\"%1\"/>").arg(size);
    }
    if (!fontFamily.isEmpty() && !symbolFound && !preferences.getBool("import/compatibility/apply_brisa_for_xml")) {
        markup += QString("<font face=\"%1\"/>").arg(fontFamily.toHtmlEscaped());
    }
    const bool bold = fontWeight == "bold";
    const bool italic = fontStyle == "italic";
    const bool underlined = underline.toInt() >= 1;
    if (bold) {
        markup += "<b>";
    }
    if (italic) {
        markup += "<i>";
    }
    if (underlined) {
        markup += "<u>";
    }
    markup += body;
    if (underlined) {
        markup += "</u>";
    }
    if (italic) {
        markup += "</i>";
    }
    if (bold) {
        markup += "</b>";
    }
    return markup;
}

// Each branch has to read its element to the end, by taking its text or by skipping it:
// readNextStartElement returns false at an end tag, so a child left half read would end this loop
// too early.
void MusicXMLParserPass1::identification()
{
    _logger->logDebugTrace("MusicXMLParserPass1::identification", &_e);
    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (tag == "creator") {
            const QString type = _e.attributes().value(QLatin1String("type")).toString();
            _score->setMetaTag(type, _e.readElementText());
        } else if (tag == "rights") {
            _score->setMetaTag("copyright", _e.readElementText());
        } else if (tag == "encoding") {
            while (_e.readNextStartElement()) {
                if (_e.name() == "supports" && _e.attributes().value(QLatin1String("element")) == "beam"
                    && _e.attributes().value(QLatin1String("type")) == "yes") {
                    // Set but not cleared here: a "supports" for beams with type "no" leaves the
                    // flag alone, and note() sets it too on meeting a beam element.
                    _hasBeamingInfo = true;
                }
                _e.skipCurrentElement();
            }
            if (Canzo::debugMode) {
                _score->setMetaTag("encoding", "Cantovia 0.7.02007-09-10");
            }
        } else if (tag == "source") {
            _score->setMetaTag("source", _e.readElementText());
        } else if (tag == "miscellaneous") {
            _e.skipCurrentElement();
        } else {
            skipLogCurrElem();
        }
    }
}

// Scaling takes effect when it is met, so page-layout converts with the scaling read before it, or
// with the starting values if there was none. Elements are read even when the layout is not
// imported, because the reader has to move on.
void MusicXMLParserPass1::defaults()
{
    double millimeters = _score->spatium() / 10.0;
    double tenths = 1.0;
    QString wordFamily;
    QString wordSize;
    QString lyricFamily;
    QString lyricSize;
    const bool importLayout = preferences.getBool("import/musicXML/importLayout");
    CvStyle& style = _score->style();

    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (tag == "appearance" || tag == "music-font" || tag == "lyric-language") {
            _e.skipCurrentElement();
        } else if (tag == "scaling") {
            while (_e.readNextStartElement()) {
                if (_e.name() == "millimeters") {
                    millimeters = _e.readElementText().toDouble();
                } else if (_e.name() == "tenths") {
                    tenths = _e.readElementText().toDouble();
                } else {
                    skipLogCurrElem();
                }
            }
            // a staff space must have a size
            if (millimeters <= 0 || tenths <= 0 || !qIsFinite(millimeters / tenths)) {
                // The finite test also catches a value that is not a number, which neither
                // comparison with 0 does. The pair goes back to its starting values, as
                // page-layout divides by tenths; the style's staff space is not touched.
                _logger->logError(QString("illegal scaling %1 mm per %2 tenths").arg(millimeters).arg(tenths), &_e);
                millimeters = _score->spatium() / 10.0;
                tenths = 1.0;
            } else if (importLayout) {
                // Ten tenths make a staff space. With 7 mm per 40 tenths that is 10 * 7 / 40 =
                // 1.75 mm, or about 24.8 engine units.
                style.set(Sid::spatium, 10.0 * millimeters / tenths * unitsPerMillimetre);
                style.setSpatiumFromFile(true);
            }
        } else if (tag == "page-layout") {
            PageFormat pf;
            pf.setSize(QSizeF(-1, -1));
            // The factor turns tenths into inches: with 7 mm per 40 tenths, a page width of 1200
            // tenths is 210 mm or about 8.27 inches. The call is made with layout import off as
            // well, since it also fills _pageSize.
            pageLayout(pf, millimeters / (tenths * 25.4));
            if (importLayout) {
                // a size the file does not give stays as it was
                if (pf.width() > 0) {
                    style.set(Sid::pageWidth, pf.width());
                }
                if (pf.height() > 0) {
                    style.set(Sid::pageHeight, pf.height());
                }
                // Guarded by the width and not by its own value: with no width in the file
                // pageLayout works from -1, and the result is no usable length.
                if (pf.width() > 0) {
                    style.set(Sid::pagePrintableWidth, pf.printableWidth());
                }
                style.set(Sid::pageEvenLeftMargin, pf.evenLeftMargin());
                style.set(Sid::pageOddLeftMargin, pf.oddLeftMargin());
                style.set(Sid::pageEvenTopMargin, pf.evenTopMargin());
                style.set(Sid::pageEvenBottomMargin, pf.evenBottomMargin());
                style.set(Sid::pageOddTopMargin, pf.oddTopMargin());
                style.set(Sid::pageOddBottomMargin, pf.oddBottomMargin());
                style.set(Sid::pageTwosided, pf.twosided());
            }
        } else if (tag == "system-layout") {
            while (_e.readNextStartElement()) {
                if (_e.name() == "system-dividers" || _e.name() == "system-margins" || _e.name() == "top-system-distance") {
                    _e.skipCurrentElement();
                } else if (_e.name() == "system-distance") {
                    const double d = _e.readElementText().toDouble();
                    if (importLayout) {
                        // Read in tenths and stored in staff spaces, ten to one: 120 becomes 12.
                        style.set(Sid::minSystemDistance, QVariant::fromValue(Spatium(d / 10.0)));
                    }
                } else {
                    skipLogCurrElem();
                }
            }
        } else if (tag == "staff-layout") {
            while (_e.readNextStartElement()) {
                if (_e.name() == "staff-distance") {
                    const double d = _e.readElementText().toDouble();
                    if (importLayout) {
                        style.set(Sid::staffDistance, QVariant::fromValue(Spatium(d / 10.0)));
                    }
                } else {
                    skipLogCurrElem();
                }
            }
        } else if (tag == "word-font") {
            wordFamily = _e.attributes().value(QLatin1String("font-family")).toString();
            wordSize = _e.attributes().value(QLatin1String("font-size")).toString();
            _e.skipCurrentElement();
        } else if (tag == "lyric-font") {
            lyricFamily = _e.attributes().value(QLatin1String("font-family")).toString();
            lyricSize = _e.attributes().value(QLatin1String("font-size")).toString();
            _e.skipCurrentElement();
        } else {
            skipLogCurrElem();
        }
    }

    // A missing size, or one that is no number, converts to 0 and fails the tests against 0.001
    // below, so the style keeps its own. Fonts are applied whatever the layout preference says.
    const double wordSizeValue = wordSize.toDouble();
    const double lyricSizeValue = lyricSize.toDouble();
    const bool preferBrisa = preferences.getBool("import/compatibility/apply_brisa_for_xml");
    for (const Tid tid : allTextStyles()) {
        // These styles are passed over; the two for lyrics get their font from lyric-font after
        // the loop.
        if (tid == Tid::TITLE || tid == Tid::SUBTITLE || tid == Tid::COMPOSER || tid == Tid::POET
            || tid == Tid::LYRICS_ODD || tid == Tid::LYRICS_EVEN || tid == Tid::HARMONY_ROMAN) {
            continue;
        }
        for (const StyledProperty& sp : *textStyle(tid)) {
            const QLatin1String name(propertyName(sp.pid));
            if (name == QLatin1String("family") && !wordFamily.isEmpty() && !preferBrisa) {
                style.set(sp.sid, wordFamily);
            } else if (name == QLatin1String("size") && wordSizeValue > 0.001) {
                style.set(sp.sid, wordSizeValue);
            }
        }
    }
    if (!lyricFamily.isEmpty() && !preferBrisa) {
        style.set(Sid::lyricsOddFontFace, lyricFamily);
        style.set(Sid::lyricsEvenFontFace, lyricFamily);
    }
    if (lyricSizeValue > 0.001) {
        style.set(Sid::lyricsOddFontSize, lyricSizeValue);
        style.set(Sid::lyricsEvenFontSize, lyricSizeValue);
    }
}

void MusicXMLParserPass1::pageLayout(PageFormat& pf, const double conversion)
{
    _logger->logDebugTrace("MusicXMLParserPass1::pageLayout", &_e);
    double width = -1;
    double height = -1;
    double oddRightMargin = 0;
    double evenRightMargin = 0;
    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (tag == "page-height" || tag == "page-width") {
            const double v = _e.readElementText().toDouble();
            // Bounded before the cast, as converting a double outside the range of int is
            // undefined. Adding 0.5 rounds to the nearest tenth: 1683.36 gives 1683 and 1683.5
            // gives 1684. _pageSize stays in tenths, while pf gets converted lengths.
            const int tenths = int(qBound(-1e9, v + 0.5, 1e9));
            if (tag == "page-height") {
                height = v * conversion;
                _pageSize.setHeight(tenths);
            } else {
                width = v * conversion;
                _pageSize.setWidth(tenths);
            }
        } else if (tag == "page-margins") {
            QString type = _e.attributes().value(QLatin1String("type")).toString();
            if (type.isEmpty()) {
                type = "both";
            }
            double lm = 0;
            double rm = 0;
            double tm = 0;
            double bm = 0;
            while (_e.readNextStartElement()) {
                const QStringRef m = _e.name();
                if (m == "left-margin") {
                    lm = _e.readElementText().toDouble() * conversion;
                } else if (m == "right-margin") {
                    rm = _e.readElementText().toDouble() * conversion;
                } else if (m == "top-margin") {
                    tm = _e.readElementText().toDouble() * conversion;
                } else if (m == "bottom-margin") {
                    bm = _e.readElementText().toDouble() * conversion;
                } else {
                    skipLogCurrElem();
                }
            }
            // Decided by the last page-margins element read: margins given for odd or even pages
            // make the score two-sided, one set for both does not.
            pf.setTwosided(type == "odd" || type == "even");
            if (type == "odd" || type == "both") {
                pf.setOddLeftMargin(lm);
                pf.setOddTopMargin(tm);
                pf.setOddBottomMargin(bm);
                // Kept aside until the loop is done, because the printable width needs the page
                // width, which may be read after the margins.
                oddRightMargin = rm;
            }
            if (type == "even" || type == "both") {
                pf.setEvenLeftMargin(lm);
                pf.setEvenTopMargin(tm);
                pf.setEvenBottomMargin(bm);
                evenRightMargin = rm;
            }
        } else {
            skipLogCurrElem();
        }
    }
    pf.setSize(QSizeF(width, height));
    // The wider of the two results: with a width of 8, left and right margins of 0.5 and 0.5 on
    // even pages and of 1 and 0.5 on odd ones, it is max(7, 6.5) = 7.
    pf.setPrintableWidth(qMax(width - pf.evenLeftMargin() - evenRightMargin, width - pf.oddLeftMargin() - oddRightMargin));
}

void MusicXMLParserPass1::credit(CreditWordsList& credits)
{
    _logger->logDebugTrace("MusicXMLParserPass1::credit", &_e);
    const int page = _e.attributes().value(QLatin1String("page")).toInt();
    QStringList types;
    QString words;
    bool first = true;
    double defaultX = 0;
    double defaultY = 0;
    double fontSize = 0;
    QString justify;
    QString hAlign;
    QString vAlign;
    while (_e.readNextStartElement()) {
        if (_e.name() == "credit-words") {
            // Position, size and alignment come from the first credit-words alone, and are copied
            // before readFormattedText moves the reader past the start tag. Later ones add just
            // their text, each with markup of its own.
            if (first) {
                const QXmlStreamAttributes a = _e.attributes();
                defaultX = creditPosition(a.value(QLatin1String("default-x")));
                defaultY = creditPosition(a.value(QLatin1String("default-y")));
                fontSize = a.value(QLatin1String("font-size")).toDouble();
                justify = a.value(QLatin1String("justify")).toString();
                hAlign = a.value(QLatin1String("halign")).toString();
                vAlign = a.value(QLatin1String("valign")).toString();
                first = false;
            }
            words += readFormattedText(_e);
        } else if (_e.name() == "credit-type") {
            types.append(_e.readElementText());
        } else {
            skipLogCurrElem();
        }
    }
    // A credit without words leaves nothing in the list. The test is on the markup, so an empty
    // element in bold still counts.
    if (!words.isEmpty()) {
        CreditWords* cw = new CreditWords;
        cw->page = page;
        // With no type, or with several, the type is left empty rather than one being picked.
        cw->type = types.size() == 1 ? types.first() : QString();
        cw->defaultX = defaultX;
        cw->defaultY = defaultY;
        cw->fontSize = fontSize;
        cw->justify = justify;
        cw->hAlign = hAlign;
        cw->vAlign = vAlign;
        cw->words = words;
        credits.append(cw);
    }
}

}  // namespace Cv
