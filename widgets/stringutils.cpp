/*
 * Text helpers that share no state and return new strings, leaving their arguments untouched. Two
 * of them reduce text to plainer letters, one through a substitution table and one through Unicode
 * decomposition; the third scales a byte count by powers of 1024.
 */
#include "stringutils.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QVector>

namespace stringutils {

// Call this before removeDiacritics where ü should become ue, since that function already reduces
// ü to u.
QString removeLigatures(const QString& s)
{
    static const struct {
        char32_t c;
        const char* plain;
    } table[] = {
        {0x00C4, "Ae"}, {0x00E4, "ae"}, {0x00D6, "Oe"}, {0x00F6, "oe"}, {0x00DC, "Ue"}, {0x00FC, "ue"},
        {0xA732, "Aa"}, {0xA733, "aa"}, {0x00C6, "Ae"}, {0x00E6, "ae"}, {0xA734, "Ao"}, {0xA735, "ao"},
        {0xA736, "Au"}, {0xA737, "au"}, {0x0132, "IJ"}, {0x0133, "ij"}, {0x1E9E, "SS"}, {0x00DF, "ss"},
        {0x00D8, "O"},  {0x00F8, "o"},  {0x0152, "Oe"}, {0x0153, "oe"}, {0xA74E, "Oo"}, {0xA74F, "oo"},
        {0x1D6B, "ue"},
    };
    QString r = s;
    for (const auto& e : table) {
        // The code point is padded to four hex digits, so 0xE4 gives the pattern [\x{00e4}].
        const QRegularExpression re(QStringLiteral("[\\x{%1}]").arg(unsigned(e.c), 4, 16, QLatin1Char('0')));
        r.replace(re, QLatin1String(e.plain));
    }
    return r;
}

QString removeDiacritics(const QString& s)
{
    const QString decomposed = s.normalized(QString::NormalizationForm_KD);
    QVector<uint> kept;
    // UCS-4 keeps a character outside the BMP as one code point, so its category is looked up
    // whole and not per surrogate.
    for (const uint c : decomposed.toUcs4()) {
        if (QChar::category(c) != QChar::Mark_NonSpacing) {
            kept.append(c);
        }
    }
    return QString::fromUcs4(kept.constData(), kept.size()).normalized(QString::NormalizationForm_C);
}

QString convertFileSizeToHumanReadable(qint64 bytes)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("stringutils", text); };
    const qint64 kb = qint64(1) << 10;
    const qint64 mb = qint64(1) << 20;
    const qint64 gb = qint64(1) << 30;
    const qint64 tb = qint64(1) << 40;
    if (bytes < kb) {
        return tr("%1 B").arg(bytes);
    }
    if (bytes < mb) {
        const qint64 n = (bytes + kb / 2) / kb;
        // Rounding can reach the next unit: 1048064 bytes is 1023.5 KB, which rounds to 1024 and
        // is shown as 1 MB.
        return n < 1024 ? tr("%1 KB").arg(n) : tr("%1 MB").arg(1);
    }
    if (bytes < gb) {
        return tr("%1 MB").arg((bytes + mb / 2) / mb);
    }
    if (bytes < tb) {
        return tr("%1 GB").arg((bytes + gb / 2) / gb);
    }
    return tr("%1 TB").arg((bytes + tb / 2) / tb);
}

}  // namespace stringutils
