#include "mxmltimesig.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <QRegularExpression>

namespace Cv {

namespace {

// The score font's notes with stems down, by their value (0 a breve, 1 a
// whole, 2 a half ... 8 a 128th), and the augmentation dot: the characters
// the time signature's texts draw them from.
const QChar noteChars[] = { QChar(0xE1D0), QChar(0xE1D2), QChar(0xE1D4), QChar(0xE1D6), QChar(0xE1D8),
                            QChar(0xE1DA), QChar(0xE1DC), QChar(0xE1DE), QChar(0xE1E0) };
const QChar dotChar(0xE1E7);

// log2 of a power of two from 1 to 128; -1 for any other number.
int valueIndex(int v)
{
    for (int i = 0; i < 8; ++i) {
        if (v == 1 << i) {
            return i;
        }
    }
    return -1;
}

// The beats of a text ("3", "3+2"): the sum of its positive pieces, bounded
// far above any signature so that sums cannot overflow.
qint64 beatSum(const QString& text)
{
    qint64 sum = 0;
    for (const QString& piece : text.split('+')) {
        sum = std::min<qint64>(sum + std::max(0, piece.trimmed().toInt()), std::numeric_limits<qint64>::max() / 256);
    }
    return sum;
}

QString joined(const std::vector<qint64>& numbers)
{
    QStringList l;
    for (qint64 n : numbers) {
        l << QString::number(n);
    }
    return l.join('+');
}

}  // namespace

QString MxmlTimeSig::noteText(int beatType, bool dotted)
{
    const int i = valueIndex(beatType);
    if (i < 0) {
        return QString();
    }
    // a dotted note of three beats is of half the beat type's value: a dotted breve for a whole
    return dotted ? QString(noteChars[i]) + dotChar : QString(noteChars[i + 1]);
}

MxmlTimeSig MxmlTimeSig::fromXml(const QString& symbol, const QStringList& beats, const QStringList& beatTypes)
{
    MxmlTimeSig t;
    t.symbol = symbol;
    t.beats = beats;
    t.beatTypes = beatTypes;
    const int pairs = std::min(beats.size(), beatTypes.size());
    if (pairs == 0) {
        return t;
    }
    std::vector<qint64> counts;
    std::vector<int> types;
    int common = 1;
    bool typesValid = true;
    for (int i = 0; i < pairs; ++i) {
        counts.push_back(beatSum(beats[i]));
        types.push_back(beatTypes[i].trimmed().toInt());
        typesValid = typesValid && TimeSig::isDenominator(types.back());
        common = std::max(common, types.back());
    }
    // the pairs' beats in the smallest of their beat values; beats beyond a
    // signature's are too many whatever their beat type
    std::vector<qint64> inCommon;
    qint64 total = 0;
    for (int i = 0; i < pairs; ++i) {
        const qint64 factor = typesValid ? common / types[size_t(i)] : 1;
        inCommon.push_back(std::min<qint64>(counts[size_t(i)] * factor, std::numeric_limits<qint64>::max() / 256));
        total = std::min<qint64>(total + inCommon.back(), std::numeric_limits<qint64>::max() / 256);
    }
    if (total > TimeSig::maxNumerator) {
        t.status = Status::TOO_MANY_BEATS;
        t.beatCount = total;
        t.beatUnit = typesValid ? common : types.back();
        return t;
    }
    if (!typesValid || std::any_of(counts.begin(), counts.end(), [](qint64 n) { return n <= 0; })) {
        return t;
    }
    t.status = Status::OK;
    t.sig = Fraction(int(total), common);
    const bool additive = pairs == 1 && beats[0].contains('+');

    if (symbol == QLatin1String("common")) {
        t.type = TimeSigType::FOUR_FOUR;
    } else if (symbol == QLatin1String("cut")) {
        t.type = TimeSigType::ALLA_BREVE;
    } else if (symbol == QLatin1String("cut2")) {
        t.type = TimeSigType::CUT_BACH;
    } else if (symbol == QLatin1String("cut3")) {
        t.type = TimeSigType::CUT_TRIPLE;
    } else if (symbol == QLatin1String("single-number")) {
        t.numeratorText = additive ? beats[0].trimmed() : joined(inCommon);
    } else if (symbol == QLatin1String("note") || symbol == QLatin1String("dotted-note")) {
        // a dotted note stands for three beats: each count is shown a third
        std::vector<qint64> shown;
        for (int i = 0; i < pairs; ++i) {
            if (additive) {
                for (const QString& piece : beats[0].split('+')) {
                    shown.push_back(std::max(0, piece.trimmed().toInt()));
                }
            } else {
                shown.push_back(counts[size_t(i)]);
            }
        }
        bool dotted = symbol == QLatin1String("dotted-note");
        for (qint64 n : shown) {
            dotted = dotted && n % 3 == 0;
        }
        if (dotted) {
            for (qint64& n : shown) {
                n /= 3;
            }
        } else {
            t.symbol = QStringLiteral("note");
        }
        QStringList notes;
        for (int type : types) {
            notes << noteText(type, dotted);
        }
        t.numeratorText = joined(shown);
        t.denominatorText = notes.join('+');
    } else if (additive) {
        t.numeratorText = beats[0].trimmed();
        t.denominatorText = QString::number(types[0]);
    } else if (pairs > 1) {
        t.numeratorText = joined(counts);
        t.denominatorText = joined(std::vector<qint64>(types.begin(), types.end()));
    }
    return t;
}

MxmlTimeSig MxmlTimeSig::fromTimeSig(const TimeSig* ts)
{
    MxmlTimeSig t;
    t.status = Status::OK;
    t.sig = ts->sig();
    t.type = ts->timeSigType();
    t.beats = QStringList { QString::number(t.sig.numerator()) };
    t.beatTypes = QStringList { QString::number(t.sig.denominator()) };
    switch (t.type) {
    case TimeSigType::FOUR_FOUR:
        t.symbol = QStringLiteral("common");
        return t;
    case TimeSigType::ALLA_BREVE:
        t.symbol = QStringLiteral("cut");
        return t;
    case TimeSigType::CUT_BACH:
        t.symbol = QStringLiteral("cut2");
        return t;
    case TimeSigType::CUT_TRIPLE:
        t.symbol = QStringLiteral("cut3");
        return t;
    case TimeSigType::NORMAL:
        break;
    }
    static const QRegularExpression additive(QStringLiteral("^\\d+(\\+\\d+)*$"));
    const QString& num = ts->numeratorString();
    const QString& den = ts->denominatorString();
    if (!additive.match(num).hasMatch()) {
        return t;
    }
    t.numeratorText = num;
    t.denominatorText = den;
    const QStringList numPieces = num.split('+');
    const qint64 numSum = beatSum(num);
    if (den.isEmpty()) {
        t.symbol = QStringLiteral("single-number");
        if (numSum == t.sig.numerator()) {
            t.beats = QStringList { num };
        }
        return t;
    }
    // each piece of the denominator a number, or a note (dotted or not)
    const QStringList denPieces = den.split('+');
    int notes = 0;
    int dots = 0;
    QList<int> types;
    for (const QString& piece : denPieces) {
        if (additive.match(piece).hasMatch()) {
            types << piece.toInt();
            continue;
        }
        const bool dotted = piece.size() == 2 && piece.at(1) == dotChar;
        if (piece.size() != (dotted ? 2 : 1)) {
            return t;
        }
        int value = -1;
        for (int i = 0; i < int(std::size(noteChars)); ++i) {
            if (piece.at(0) == noteChars[i]) {
                value = i;
            }
        }
        // a breve is no beat type, a dotted one three whole beats
        if (value < 0 || (value == 0 && !dotted)) {
            return t;
        }
        types << (dotted ? 1 << value : 1 << (value - 1));
        ++notes;
        dots += dotted ? 1 : 0;
    }
    if ((notes != 0 && notes != denPieces.size()) || (dots != 0 && dots != notes)) {
        return t;
    }
    const int factor = dots ? 3 : 1;
    QStringList beats;
    QStringList beatTypes;
    Fraction sum(0, 1);
    if (denPieces.size() == 1) {
        QStringList pieces;
        for (const QString& p : numPieces) {
            pieces << QString::number(p.toLongLong() * factor);
        }
        beats << pieces.join('+');
        beatTypes << QString::number(types[0]);
        sum = Fraction(int(std::min<qint64>(numSum * factor, TimeSig::maxNumerator + 1)), types[0]);
    } else if (denPieces.size() == numPieces.size()) {
        for (int i = 0; i < numPieces.size(); ++i) {
            const int n = int(std::min<qint64>(numPieces[i].toLongLong() * factor, TimeSig::maxNumerator + 1));
            beats << QString::number(n);
            beatTypes << QString::number(types[i]);
            sum += Fraction(n, types[i]);
        }
    } else {
        return t;
    }
    // texts that say another signature than the numbers are written as the numbers
    if (denPieces.size() == 1 ? !sum.identical(t.sig) : sum != t.sig) {
        return t;
    }
    if (notes) {
        t.symbol = dots ? QStringLiteral("dotted-note") : QStringLiteral("note");
    }
    t.beats = beats;
    t.beatTypes = beatTypes;
    return t;
}

}  // namespace Cv
