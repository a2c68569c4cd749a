/*
 * Fills a figured bass font record, either from an XML description or from values set in code.
 * Both ways fill the same tables: accidentals and parentheses are indexed by the enum values of
 * FiguredBassItem, digits by style, digit value and form. Reading stops with false at the first
 * tag or digit value it does not know, and the record may then be partly filled.
 */
#include "figuredbassfont.h"

#include "file/xmlreader.h"

namespace Cv {

namespace {

// The first character of the element's text, whole.
QString readFbFontChar(XmlReader& e)
{
    const QString text = e.readElementText();
    if (text.isEmpty()) {
        return QString();
    }
    // A character above U+FFFF takes two QChars, and cutting between them would leave half a
    // character: U+1D12B keeps two, U+266D one.
    return text.left(text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1);
}

}  // namespace

bool FiguredBassFont::read(XmlReader& e)
{
    using Mod = FiguredBassItem::Modifier;
    using Par = FiguredBassItem::Parenthesis;
    static const std::pair<const char*, Mod> accidentalTags[] = {
        { "doubleflat", Mod::DOUBLEFLAT }, { "flat", Mod::FLAT }, { "natural", Mod::NATURAL },
        { "sharp", Mod::SHARP }, { "doublesharp", Mod::DOUBLESHARP }, { "cross", Mod::CROSS },
        { "backslash", Mod::BACKSLASH }, { "slash", Mod::SLASH },
    };
    static const std::pair<const char*, Par> parenthesisTags[] = {
        { "parenthesisRoundOpen", Par::ROUNDOPEN }, { "parenthesisRoundClosed", Par::ROUNDCLOSED },
        { "parenthesisSquareOpen", Par::SQUAREOPEN }, { "parenthesisSquareClosed", Par::SQUARECLOSED },
    };
    // Row and column are used directly as the style and form indexes of digits, so the order here
    // is part of the table's layout.
    static const char* const digitTags[STYLES][FORMS] = {
        { "simple", "crossed", "backslashed", "slashed" },
        { "simpleHistoric", "crossedHistoric", "backslashedHistoric", "slashedHistoric" },
    };

    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        bool known = true;
        if (tag == QLatin1String("family")) {
            family = e.readElementText();
        } else if (tag == QLatin1String("displayName")) {
            displayName = e.readElementText();
        } else if (tag == QLatin1String("defaultPitch")) {
            defaultPitch = e.readDouble();
        } else if (tag == QLatin1String("defaultLineHeight")) {
            defaultLineHeight = e.readDouble();
        } else if (tag == QLatin1String("digit")) {
            const int value = e.intAttribute("value");
            // The value becomes an array index below, so it is checked before any glyph is stored.
            if (value < 0 || value >= DIGITS) {
                return false;
            }
            while (e.readNextStartElement()) {
                const QStringRef t(e.name());
                bool found = false;
                for (int style = 0; style < STYLES && !found; ++style) {
                    for (int form = 0; form < FORMS && !found; ++form) {
                        if (t == QLatin1String(digitTags[style][form])) {
                            // For digit 6, "crossed" fills digits[0][6][1] and "crossedHistoric"
                            // fills digits[1][6][1].
                            digits[style][value][form] = readFbFontChar(e);
                            found = true;
                        }
                    }
                }
                if (!found) {
                    e.unknown();
                    return false;
                }
            }
        } else {
            // Assumes the tag is unknown until one of the two tables claims it.
            known = false;
            for (const auto& a : accidentalTags) {
                if (tag == QLatin1String(a.first)) {
                    accidentals[int(a.second)] = readFbFontChar(e);
                    known = true;
                }
            }
            for (const auto& p : parenthesisTags) {
                if (tag == QLatin1String(p.first)) {
                    parentheses[int(p.second)] = readFbFontChar(e);
                    known = true;
                }
            }
        }
        if (!known) {
            e.unknown();
            return false;
        }
    }
    // Slot 0 of both tables is a blank, as in builtIn, whatever the description held.
    accidentals[0] = QStringLiteral(" ");
    parentheses[0] = QStringLiteral(" ");
    return true;
}

FiguredBassFont FiguredBassFont::builtIn()
{
    using Mod = FiguredBassItem::Modifier;
    FiguredBassFont f;
    f.family = QStringLiteral("FreeSerif");
    f.displayName = QStringLiteral("Cantovia Figured Bass");
    f.defaultPitch = 8.0;
    f.defaultLineHeight = 1.0;
    f.accidentals[0] = QStringLiteral(" ");
    // Goes through UCS-4 because this code point does not fit in a single QChar; the same holds
    // for the double sharp.
    f.accidentals[int(Mod::DOUBLEFLAT)] = QString::fromUcs4(U"\U0001D12B");
    f.accidentals[int(Mod::FLAT)] = QString(QChar(0x266D));
    f.accidentals[int(Mod::NATURAL)] = QString(QChar(0x266E));
    f.accidentals[int(Mod::SHARP)] = QString(QChar(0x266F));
    f.accidentals[int(Mod::DOUBLESHARP)] = QString::fromUcs4(U"\U0001D12A");
    f.accidentals[int(Mod::CROSS)] = QStringLiteral("+");
    f.accidentals[int(Mod::BACKSLASH)] = QStringLiteral("\\");
    f.accidentals[int(Mod::SLASH)] = QStringLiteral("/");
    // Each position stands for the Parenthesis value of the same number, so the string must keep
    // the enum's order and length.
    const char* const parens = " ()[]";
    for (int i = 0; i < int(FiguredBassItem::Parenthesis::NUM_OF); ++i) {
        f.parentheses[i] = QString(QLatin1Char(parens[i]));
    }
    for (int style = 0; style < STYLES; ++style) {
        for (int d = 0; d < DIGITS; ++d) {
            // Both styles get the same plain numeral, and only form 0 is filled; the other forms
            // are left as constructed.
            f.digits[style][d][0] = QString::number(d);
        }
    }
    return f;
}

}  // namespace Cv
