/*
 * Keeps a chord as twelve bits, one for each semitone, and converts between that set and text. The
 * constructors fill the bits from pitch numbers or note names, rotate() transposes them, and add()
 * applies degree changes. voicing() lists the notes and name() derives a chord symbol. name()
 * reads bit 0 as the root, so a chord built from absolute pitches has to be rotated until its root
 * is there.
 */
#include "hchord.h"

#include <QStringList>

#include "notes/pitchspelling.h"

namespace Cv {

namespace {

const char* const sharpNoteNames[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
const char* const flatNoteNames[12] = { "C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B" };
const char* const voicingNoteNames[12] = { "C", " Db", " D", " Eb", " E", " F", " Gb", " G", " Ab", " A", " Bb", " B" };

}  // namespace

QString HDegree::text() const
{
    if (_type == HDegreeType::UNDEF) {
        return QString();
    }
    // Indexed by the value of HDegreeType, so the order must follow that enum. An added ninth with
    // alter -1 gives "addb9"; an alter other than -1 or 1 prints no sign.
    static const char* const kinds[] = { "", "add", "alt", "sub" };
    QString s = QString::fromLatin1(kinds[int(_type)]);
    if (_alter == -1) {
        s += QLatin1Char('b');
    } else if (_alter == 1) {
        s += QLatin1Char('#');
    }
    return s + QString::number(_value);
}

HChord::HChord(int a, int b, int c, int d, int e, int f, int g, int h, int i, int k, int l)
{
    // A negative first pitch ends the constructor before the others are looked at, while a
    // negative later one is just skipped. Octaves fold together: 14 sets bit 2, and duplicates
    // have no effect.
    if (a < 0) {
        return;
    }
    _keys = 1 << (a % 12);
    for (int n : { b, c, d, e, f, g, h, i, k, l }) {
        if (n >= 0) {
            _keys |= 1 << (n % 12);
        }
    }
}

HChord::HChord(const QString& str)
{
    const QStringList names = str.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        for (int pc = 0; pc < 12; ++pc) {
            // The match is exact and case-sensitive, and names in neither table, such as "Cb", are
            // skipped. "C E G" sets bits 0, 4 and 7.
            if (name == QLatin1String(sharpNoteNames[pc]) || name == QLatin1String(flatNoteNames[pc])) {
                _keys |= 1 << pc;
                break;
            }
        }
    }
}

void HChord::rotate(int n)
{
    // Each step moves the set one semitone, and the bit pushed off one end comes back at the
    // other. Bits 0, 4, 7 rotated by 5 become 5, 9, 0. Only one of the two loops runs, depending
    // on the sign of n.
    for (; n > 0; --n) {
        _keys = ((_keys << 1) | ((_keys >> 11) & 1)) & 0xfff;
    }
    for (; n < 0; ++n) {
        _keys = ((_keys >> 1) | ((_keys & 1) << 11)) & 0xfff;
    }
}

QString HChord::voicing() const
{
    // C opens the text without a look at bit 0, so the loop starts at 1 and the other names bring
    // their own leading space.
    QString s = QStringLiteral("C");
    for (int pc = 1; pc < 12; ++pc) {
        if (contains(pc)) {
            s += QLatin1String(voicingNoteNames[pc]);
        }
    }
    return s;
}

// Degrees below 1 have no scale step and are ignored.
void HChord::add(const QList<HDegree>& degrees)
{
    for (const HDegree& d : degrees) {
        if (d.value() < 1) {
            continue;
        }
        const int natural = step2pitchInterval(d.value(), 0);
        int altered = natural + d.alter();
        if (d.alter() == 0 && d.value() == 7) {
            --altered;  // a plain seventh is the minor seventh
        }
        altered = ((altered % 12) + 12) % 12;
        switch (d.type()) {
        case HDegreeType::ADD:
            add(altered);
            break;
        case HDegreeType::ALTER:
            // Removing comes first: with an alteration of 0 both may be the same note, which the
            // reverse order would erase.
            remove(natural % 12);
            add(altered);
            break;
        case HDegreeType::SUBTRACT:
            remove(natural % 12);
            break;
        case HDegreeType::UNDEF:
            break;
        }
    }
}

QString HChord::name(int tpc) const
{
    QString buf = tpc2name(tpc, NoteSpellingType::STANDARD, NoteCaseType::AUTO, false);
    // Whole sets are compared before the suffixes are built; otherwise 0, 3, 6, 9 would come out
    // as "mb56".
    if (_keys == HChord(0, 3, 6, 9).getKeys()) {
        return buf + QStringLiteral("dim");
    }
    if (_keys == HChord(0, 3).getKeys()) {
        return buf + QStringLiteral("no5");
    }
    // With a major third present, the 3 is read as a raised ninth and not as a minor third.
    const bool sharpNine = contains(3) && contains(4);
    if (contains(3) && !contains(4)) {
        buf += QLatin1Char('m');
    }
    bool seventh = false;
    if (contains(11)) {
        buf += QStringLiteral("Maj7");
        seventh = true;
    } else if (contains(10)) {
        buf += QLatin1Char('7');
        seventh = true;
    }
    bool naturalEleven = false;
    if (contains(5)) {
        // A fourth beside a major third is an eleventh, kept in a flag so that it is written after
        // the ninths; otherwise it is a suspension.
        if (contains(4)) {
            naturalEleven = true;
        } else {
            buf += QStringLiteral("sus4");
        }
    }
    bool sharpEleven = false;
    bool flatThirteen = false;
    // The perfect fifth decides how 6 and 8 are read: as #11 and b13 when it is there, as altered
    // fifths when it is not.
    if (contains(7)) {
        sharpEleven = contains(6);
        flatThirteen = contains(8);
    } else {
        if (contains(6)) {
            buf += QStringLiteral("b5");
        }
        if (contains(8)) {
            buf += QStringLiteral("#5");
        }
    }
    bool naturalThirteen = false;
    if (contains(9)) {
        if (seventh) {
            naturalThirteen = true;
        } else {
            buf += QLatin1Char('6');
        }
    }
    if (contains(1)) {
        buf += QStringLiteral("b9");
        if (contains(2)) {
            buf += QLatin1Char('9');
        }
    } else if (contains(2)) {
        buf += QLatin1Char('9');
    }
    if (sharpNine) {
        buf += QStringLiteral("#9");
    }
    if (naturalEleven) {
        buf += QStringLiteral("11 ");
    }
    if (sharpEleven) {
        buf += QStringLiteral("#11");
    }
    if (flatThirteen) {
        buf += QStringLiteral("b13");
    }
    if (naturalThirteen) {
        // "add" is written only if no ninth or eleventh was named: on C, 0, 4, 7, 9, 10 gives
        // "C7add13".
        const bool extended = contains(1) || contains(2) || sharpNine || naturalEleven || sharpEleven;
        buf += extended ? QStringLiteral("13") : QStringLiteral("add13");
    }
    return buf;
}

}  // namespace Cv
