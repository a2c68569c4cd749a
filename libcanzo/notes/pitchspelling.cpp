// Pitch spelling on the line of fifths. A tpc t has the letter
// "FCGDAEB"[(t + 8) % 7] and the alteration (t + 8) / 7 - 3.
//
// A run of notes is spelled in windows of up to nine notes (padded to ten
// with copies of the last). Each window tries all 512 ways to take one of
// two candidate tpcs per note, from each of two tables, and keeps the one
// whose neighbouring pairs cost least: a pair costs four times the key
// penalties of both tpcs under the second note's key, plus a penalty for
// the distance between them on the line of fifths.

#include "pitchspelling.h"

#include <QCoreApplication>
#include <cstdlib>

#include "chord.h"
#include "instruments/instrument.h"
#include "note.h"
#include "model/part.h"
#include "model/staff.h"
#include "edit/transpose.h"

namespace Cv {

namespace {

// Tpc 14 gives (14 + 8) % 7 = 1, the letter C.
const char stepNames[] = "FCGDAEB";               // by (tpc + 8) % 7
// The tables here are indexed either by letter (F first) or by step (C first); mixing the two up
// gives wrong notes without any error.
const int letterSteps[7] = { 3, 0, 4, 1, 5, 2, 6 };  // F C G D A E B as steps
const int letterPitches[7] = { 5, 0, 7, 2, 9, 4, 11 };
const int stepNaturalTpc[7] = { 14, 16, 18, 13, 15, 17, 19 };  // C D E F G A B
const int stepNaturalPitch[7] = { 0, 2, 4, 5, 7, 9, 11 };

// The offset keeps the dividend from going negative down to tpc -8. Callers test tpcIsValid()
// first.
int letterIndex(int tpc)
{
    return (tpc + 8) % 7;
}

// Seven tpcs in a row share an alteration: 13 to 19 are the naturals, 20 (F sharp) gives 28 / 7 -
// 3 = 1, and 12 (B flat) gives -1.
int tpcAlter(int tpc)
{
    return (tpc + 8) / 7 - 3;
}

// Replaces a key beyond the supported range by its enharmonic equivalent, repeating the shift
// until it fits, so that the result can index the key tables.
int foldKey(int key)
{
    while (key < int(Key::MIN)) {
        key += int(Key::DELTA_ENHARMONIC);
    }
    while (key > int(Key::MAX)) {
        key -= int(Key::DELTA_ENHARMONIC);
    }
    return key;
}

// The remainder of a negative number is not positive in C++, so negative steps are lifted first:
// -1 becomes 6, the B below.
int wrapStep(int step)
{
    while (step < 0) {
        step += 7;
    }
    return step % 7;
}

// Alteration of a step in a major key: sharps fall on F C G D A E B, flats on B E A D G C F.
int keyAlter(int step, int key)
{
    // The index follows the order in which sharps arrive, and 6 - j the order of flats. Key 2
    // raises F (0) and C (1); key -2 lowers B (6) and E (5).
    const int j = stepNaturalTpc[step] - 13;  // F 0, C 1 ... B 6
    if (key > 0 && j < key) {
        return 1;
    }
    if (key < 0 && 6 - j < -key) {
        return -1;
    }
    return 0;
}

}  // namespace

bool tpcIsValid(int tpc)
{
    return tpc >= TPC_MIN && tpc <= TPC_MAX;
}

// An invalid tpc gives 0, which is also the step of C, so callers that care must check validity
// themselves.
int tpc2step(int tpc)
{
    return tpcIsValid(tpc) ? letterSteps[letterIndex(tpc)] : 0;
}

QString tpc2stepName(int tpc)
{
    return tpcIsValid(tpc) ? QString(QChar::fromLatin1(stepNames[letterIndex(tpc)])) : QString();
}

// The result isn't folded into one octave: C flat (tpc 7) gives -1 and B sharp (tpc 26) gives 12.
int tpc2pitch(int tpc)
{
    return tpcIsValid(tpc) ? letterPitches[letterIndex(tpc)] + tpcAlter(tpc) : 0;
}

int step2tpc(int step, AccidentalVal alter)
{
    if (step < 0 || step > 6) {
        return TPC_INVALID;
    }
    // One alteration is seven places on the line of fifths: F is 13 and F sharp is 20. This relies
    // on AccidentalVal having the number of semitones as its value.
    return stepNaturalTpc[step] + 7 * int(alter);
}

// Reads only the first character, in either case. Steps count from C, so a and b come after g as 5
// and 6; the German h is not accepted.
int step2tpc(const QString& stepName, AccidentalVal alter)
{
    if (stepName.isEmpty()) {
        return TPC_INVALID;
    }
    const QChar c = stepName.at(0).toLower();
    if (c.unicode() > 255) {
        return TPC_INVALID;
    }
    const char l = c.toLatin1();
    int step;
    if (l >= 'c' && l <= 'g') {
        step = l - 'c';
    } else if (l == 'a' || l == 'b') {
        step = l - 'a' + 5;
    } else {
        return TPC_INVALID;
    }
    return step2tpc(step, alter);
}

// Gives the tpc a step has under the key signature alone: step 3 (F) in D major (key 2) is 13 + 7
// = 20, F sharp.
int step2tpcByKey(int step, Key key)
{
    step = wrapStep(step);
    return stepNaturalTpc[step] + 7 * keyAlter(step, foldKey(int(key)));
}

// Can leave the range 0 to 11 at the ends: step 0 in C flat major gives -1, and step 6 in C sharp
// major gives 12.
int step2deltaPitchByKey(int step, Key key)
{
    step = wrapStep(step);
    return stepNaturalPitch[step] + keyAlter(step, foldKey(int(key)));
}

// Tells how far a tpc departs from the key signature, not from the natural note. In G major (key
// 1), F sharp (20) gives 34 / 7 - 4 = 0 and F natural (13) gives 27 / 7 - 4 = -1.
int tpc2alterByKey(int tpc, Key key)
{
    return (tpc - int(key) + 15) / 7 - 4;
}

int tpc2stepByKey(int tpc, Key key, int* alter)
{
    if (alter) {
        *alter = tpc2alterByKey(tpc, key);
    }
    return tpc2step(tpc);
}

// Picks the one tpc for this pitch class among twelve in a row that start at key + prefer. A fifth
// is 7 semitones, hence the factor 7. For pitch 61 a start of 8 gives 9 (D flat), and a start of
// 11 gives 21 (C sharp). Adding 12 before the last remainder keeps r from 0 to 11 for negative
// values.
int pitch2tpc(int pitch, Key key, Prefer prefer)
{
    const int s = int(key) + int(prefer);
    const int r = ((7 * pitch + 26 - s) % 12 + 12) % 12;
    return s + r;
}

// Counts steps from the C of pitch 0, seven to the octave. Pitch, tpc and key are each shifted at
// most once, so they may overshoot their range by no more than 12. The key affects only the
// optional alter result.
int pitch2absStepByKey(int pitch, int tpc, Key key, int* alter)
{
    if (pitch < 0) {
        pitch += 12;
    } else if (pitch > 127) {
        pitch -= 12;
    }
    if (tpc < TPC_MIN) {
        tpc += 12;
    } else if (tpc > TPC_MAX) {
        tpc -= 12;
    }
    int k = int(key);
    if (k < int(Key::MIN)) {
        k += 12;
    } else if (k > int(Key::MAX)) {
        k -= 12;
    }
    if (alter) {
        *alter = tpc2alterByKey(tpc, Key(k));
    }
    // The alteration is taken off before the division so that a note stays in the octave of its
    // letter. B sharp at pitch 60 gives 6 + 7 * 4 = 34, one step below C at the same pitch, which
    // gives 35.
    const int ownAlter = tpcIsValid(tpc) ? tpcAlter(tpc) : 0;
    return tpc2step(tpc) + 7 * ((pitch - ownAlter) / 12);
}

// Goes back from an absolute step to the pitch under the key signature: step 35 in C major is 12 *
// 5 = 60. The limit of 74 is the G of pitch 127 (10 * 12 + 7).
int absStep2pitchByKey(int step, Key key)
{
    if (step < 0) {
        step += 7;
    } else if (step > 74) {
        step -= 7;
    }
    int k = int(key);
    if (k < int(Key::MIN)) {
        k += 12;
    } else if (k > int(Key::MAX)) {
        k -= 12;
    }
    return step2deltaPitchByKey(step % 7, Key(k)) + 12 * (step / 7);
}

// Compares letters only, so altered notes keep the degree of their letter. In E flat major (key
// -3), G has letter 4 and tonic 2, which gives degree 2. An invalid tpc yields 0, the same as the
// tonic.
int tpc2degree(int tpc, Key key)
{
    if (!tpcIsValid(tpc)) {
        return 0;
    }
    static const char tonics[] = "CGDAEBFCGDAEBFC";  // by key + 7
    static const QString steps = QStringLiteral("CDEFGAB");
    const int tonic = steps.indexOf(QChar::fromLatin1(tonics[foldKey(int(key)) + 7]));
    const int letter = steps.indexOf(QChar::fromLatin1(stepNames[letterIndex(tpc)]));
    // The difference can be as low as -6; adding 28, a multiple of seven, makes it positive
    // without changing the degree.
    return (letter - tonic + 28) % 7;
}

// Intervals count from 1 and are major or perfect when alter is 0; a ninth is treated like a
// second. From C (14), a third with alter -1 gives 14 + 4 - 7 = 11, E flat.
int tpcInterval(int tpc, int interval, int alter)
{
    static const int deltas[7] = { 0, 2, 4, -1, 1, 3, 5 };
    if (interval < 1) {
        return TPC_INVALID;
    }
    int result = tpc + deltas[(interval - 1) % 7] + 7 * alter;
    // Twelve fifths lead to the same pitch class, so stepping by 12 respells the note
    // enharmonically instead of returning an invalid tpc.
    if (result > TPC_MAX) {
        while (result > TPC_MAX) {
            result -= 12;
        }
    } else {
        while (result < TPC_MIN) {
            result += 12;
        }
    }
    return result;
}

// Compound intervals lose their octave: a tenth gives 4 semitones, just like a third.
int step2pitchInterval(int interval, int alter)
{
    if (interval < 1) {
        return 0;
    }
    return stepNaturalPitch[(interval - 1) % 7] + alter;
}

// Accepts a digit, or one character followed by a digit. "b7" in C major gives 14 + 5 - 7 = 12, B
// flat. A leading character other than b or # leaves the degree unaltered, and the digit 0 ends as
// TPC_INVALID in tpcInterval().
int function2Tpc(const QString& s, Key key)
{
    if (s.isEmpty()) {
        return TPC_INVALID;
    }
    const int tonic = int(key) + 14;
    if (s.at(0).isDigit()) {
        return tpcInterval(tonic, s.at(0).digitValue(), 0);
    }
    if (s.size() > 1 && s.at(1).isDigit()) {
        int alter = 0;
        if (s.at(0) == QLatin1Char('b')) {
            alter = -1;
        } else if (s.at(0) == QLatin1Char('#')) {
            alter = 1;
        }
        return tpcInterval(tonic, s.at(1).digitValue(), alter);
    }
    return TPC_INVALID;
}

// Gives the letter name and the alteration separately; the overload below turns the alteration
// into text. An invalid tpc leaves an empty name and NATURAL.
void tpc2name(int tpc, NoteSpellingType noteSpelling, NoteCaseType noteCase, QString& s, AccidentalVal& acc)
{
    if (!tpcIsValid(tpc)) {
        s.clear();
        acc = AccidentalVal::NATURAL;
        return;
    }
    static const char* const solfege[7] = { "Fa", "Do", "Sol", "Re", "La", "Mi", "Si" };
    const int i = letterIndex(tpc);
    int alter = tpcAlter(tpc);

    switch (noteSpelling) {
    case NoteSpellingType::GERMAN:
    case NoteSpellingType::GERMAN_PURE:
        s = QString(QChar::fromLatin1("FCGDAEH"[i]));
        // Only the single flat changes the letter. GERMAN keeps the flat next to the name B, while
        // GERMAN_PURE drops it; a double flat stays with H and becomes Heses.
        if (s == QLatin1String("H") && alter == -1) {
            s = QStringLiteral("B");
            if (noteSpelling == NoteSpellingType::GERMAN_PURE) {
                alter = 0;  // the flat is part of the name
            }
        }
        break;
    case NoteSpellingType::SOLFEGGIO:
        s = QString::fromLatin1(solfege[i]);
        break;
    case NoteSpellingType::FRENCH:
        s = i == 3 ? QStringLiteral("Ré") : QString::fromLatin1(solfege[i]);
        break;
    case NoteSpellingType::STANDARD:
    default:
        s = QString(QChar::fromLatin1(stepNames[i]));
        break;
    }
    // The case is applied to the finished name, so it covers whole syllables such as Sol. Other
    // values of noteCase leave the name as spelled.
    if (noteCase == NoteCaseType::LOWER) {
        s = s.toLower();
    } else if (noteCase == NoteCaseType::UPPER) {
        s = s.toUpper();
    }
    acc = AccidentalVal(alter);
}

void tpc2name(int tpc, NoteSpellingType noteSpelling, NoteCaseType noteCase, QString& s, QString& acc,
              bool explicitAccidental)
{
    AccidentalVal accVal;
    tpc2name(tpc, noteSpelling, noteCase, s, accVal);
    // The suffixes is and es belong to GERMAN_PURE alone; plain GERMAN uses the same signs as the
    // other spellings.
    const bool german = noteSpelling == NoteSpellingType::GERMAN_PURE;
    switch (accVal) {
    case AccidentalVal::SHARP3:
        acc = explicitAccidental ? QCoreApplication::translate("QObject", "triple ♯")
                                 : QString::fromLatin1(german ? "isisis" : "###");
        break;
    case AccidentalVal::SHARP2:
        acc = explicitAccidental ? QCoreApplication::translate("QObject", "double ♯")
                                 : QString::fromLatin1(german ? "isis" : "##");
        break;
    case AccidentalVal::SHARP:
        acc = explicitAccidental ? QCoreApplication::translate("QObject", "♯")
                                 : QString::fromLatin1(german ? "is" : "#");
        break;
    case AccidentalVal::FLAT:
        if (explicitAccidental) {
            acc = QCoreApplication::translate("QObject", "♭");
        } else if (german) {
            acc = QString::fromLatin1((tpc == 10 || tpc == 11) ? "s" : "es");  // As, Es
        } else {
            acc = QStringLiteral("b");
        }
        break;
    case AccidentalVal::FLAT2:
        if (explicitAccidental) {
            acc = QCoreApplication::translate("QObject", "double ♭");
        } else if (german) {
            // A and E lose the vowel of the first suffix: tpc 3 reads Asas and tpc 4 reads Eses,
            // whereas D (tpc 2) reads Deses.
            acc = QString::fromLatin1(tpc == 3 ? "sas" : (tpc == 4 ? "ses" : "eses"));
        } else {
            acc = QStringLiteral("bb");
        }
        break;
    case AccidentalVal::FLAT3:
        if (explicitAccidental) {
            acc = QCoreApplication::translate("QObject", "triple ♭");
        } else if (german) {
            acc = QString::fromLatin1(tpc == -4 ? "sasas" : (tpc == -3 ? "seses" : "eseses"));
        } else {
            acc = QStringLiteral("bbb");
        }
        break;
    case AccidentalVal::NATURAL:
    default:
        acc.clear();
        break;
    }
}

QString tpc2name(int tpc, NoteSpellingType noteSpelling, NoteCaseType noteCase, bool explicitAccidental)
{
    QString s;
    QString acc;
    tpc2name(tpc, noteSpelling, noteCase, s, acc, explicitAccidental);
    // The blank is added in the explicit form even without an accidental, so a natural ends in a
    // blank that the caller has to trim.
    return s + (explicitAccidental ? QStringLiteral(" ") : QString()) + acc;
}

// ---------------------------------------------------------------------------
// Spelling windows
// ---------------------------------------------------------------------------

namespace {

// Two candidate tpcs per pitch class in each table.
const int spellTables[2][12][2] = {
    {
        { 14, 2 }, { 21, 9 }, { 16, 4 }, { 23, 11 }, { 18, 6 }, { 13, 1 },
        { 20, 8 }, { 15, 3 }, { 22, 10 }, { 17, 5 }, { 24, 12 }, { 19, 7 },
    },
    {
        { 26, 14 }, { 21, 9 }, { 28, 16 }, { 23, 11 }, { 30, 18 }, { 25, 13 },
        { 20, 8 }, { 27, 15 }, { 22, 10 }, { 29, 17 }, { 24, 12 }, { 31, 19 },
    },
};

// By distance on the line of fifths; further apart costs 3.
const int intervalPenalty[13] = { 0, 0, 0, 0, 0, 0, 1, 3, 1, 1, 1, 3, 3 };

// Must cover every candidate in spellTables, which run from 1 to 31, because penalty() indexes
// without a test.
constexpr int keyPenaltyTpcs = 34;  // tpcs 0 to 33

// Key penalty by key and tpc: 1 except in the listed ranges (0), and 100 for F in F sharp and C sharp major.
struct KeyPenalties {
    int e[int(Key::NUM_OF)][keyPenaltyTpcs];

    KeyPenalties()
    {
        struct Range {
            int key, from, to;
        };
        static const Range zeros[] = {
            { -7, 6, 12 }, { -6, 7, 13 }, { -5, 8, 14 }, { -4, 8, 20 },
            { -3, 8, 16 }, { -3, 20, 21 }, { -2, 8, 17 }, { -2, 21, 22 },
            { -1, 8, 18 }, { -1, 20, 23 }, { 0, 8, 24 },
            { 1, 9, 12 }, { 1, 14, 24 }, { 2, 10, 12 }, { 2, 15, 24 },
            { 3, 11, 12 }, { 3, 16, 24 }, { 4, 12, 12 }, { 4, 17, 24 }, { 4, 27, 28 },
            { 5, 18, 24 }, { 6, 19, 27 }, { 7, 8, 12 }, { 7, 18, 28 },
        };
        // The ones have to be filled in first, since the ranges below only clear entries. Both
        // ends of a range are included, and a key may have several.
        for (auto& row : e) {
            for (int& v : row) {
                v = 1;
            }
        }
        for (const Range& r : zeros) {
            for (int t = r.from; t <= r.to; ++t) {
                e[r.key + 7][t] = 0;
            }
        }
        // One such F costs at least 400 in a pair, more than nine ordinary pairs at their worst (9
        // * 11 = 99), so another spelling wins whenever there is one.
        e[6 + 7][13] = 100;
        e[7 + 7][13] = 100;
    }
};

// The table is built once, on the first call.
const KeyPenalties& keyPenalties()
{
    static const KeyPenalties p;
    return p;
}

// The key must lie from -7 to 7, which computeWindow() checks beforehand. In C major, C to C sharp
// (14, 21) is 7 apart and costs 3, while C to D flat (14, 9) is 5 apart and costs nothing.
int penalty(int t1, int t2, int key)
{
    const auto& e = keyPenalties().e[key + 7];
    const int d = std::abs(t1 - t2);
    return 4 * (e[t1] + e[t2]) + (d > 12 ? 3 : intervalPenalty[d]);
}

constexpr int windowPositions = 10;

}  // namespace

// Returns the table and the bit pattern that tpc() needs to read off the spellings; bit p selects
// the candidate for position p. A window that is empty or holds an unsupported key gets the
// default choice.
SpellChoice computeWindow(const std::vector<SpellNote>& notes, int start, int end)
{
    int pc[windowPositions];
    int key[windowPositions];
    int n = 0;
    for (int i = start; i < end && n < windowPositions - 1; ++i, ++n) {
        const int k = int(notes[size_t(i)].key);
        if (k < int(Key::MIN) || k > int(Key::MAX)) {
            return SpellChoice();
        }
        pc[n] = ((notes[size_t(i)].pitch % 12) + 12) % 12;
        key[n] = k;
    }
    if (n == 0) {
        return SpellChoice();
    }
    for (int i = n; i < windowPositions; ++i) {
        pc[i] = pc[n - 1];
        key[i] = key[n - 1];
    }

    SpellChoice best;
    // Lies above the highest possible sum, 9 * (4 * 200 + 3) = 7227, so the first combination is
    // always accepted as a start.
    int bestSum = 10000;
    for (int m = 0; m < 512; ++m) {
        int sum[2] = { 0, 0 };
        for (int table = 0; table < 2; ++table) {
            int prev = spellTables[table][pc[0]][m & 1];
            for (int p = 1; p < windowPositions; ++p) {
                // With m below 512, bit 9 is always 0, so the tenth position, which is always
                // padding, takes its first candidate. A window never mixes the two tables.
                const int cur = spellTables[table][pc[p]][(m >> p) & 1];
                sum[table] += penalty(prev, cur, key[p]);
                prev = cur;
            }
        }
        // Equal sums go to the second table; equal bests keep the smaller combination.
        const int table = sum[0] < sum[1] ? 0 : 1;
        if (sum[table] < bestSum) {
            bestSum = sum[table];
            best.table = table;
            best.combination = m;
        }
    }
    return best;
}

// Here idx is the position inside the window that gave the choice, not the index in the whole
// list.
int tpc(int idx, int pitch, const SpellChoice& choice)
{
    const int pc = ((pitch % 12) + 12) % 12;
    const int table = choice.table == 1 ? 1 : 0;
    return spellTables[table][pc][(choice.combination >> idx) & 1];
}

// Windows start every three notes and overlap, so that most notes are judged with neighbours on
// both sides. With 12 notes, the window from 0 to 8 settles notes 0 to 5, and the one from 3 to 11
// settles notes 6 to 11.
std::vector<int> spellNotelist(const std::vector<SpellNote>& notes)
{
    const int n = int(notes.size());
    std::vector<int> tpcs(notes.size(), int(TPC_INVALID));
    for (int start = 0; start < n; start += 3) {
        const int end = qMin(start + 9, n);
        const SpellChoice choice = computeWindow(notes, start, end);
        // Each note takes the window in which it sits in the middle, except
        // the first three (first window) and the last ones (last window).
        const int from = start == 0 ? 0 : 3;
        const int to = end == n ? end - start : qMin(6, end - start);
        for (int p = from; p < to; ++p) {
            tpcs[size_t(start + p)] = tpc(p, notes[size_t(start + p)].pitch, choice);
        }
        // Without this stop, shorter windows near the end would overwrite notes that are already
        // settled.
        if (end == n) {
            break;
        }
    }
    return tpcs;
}

// Sets both spellings of a note together from tpc1. The instrument's transposition is reversed on
// a local copy to derive tpc2; without an instrument both are equal. Both changes go through
// undoChangeProperty().
void changeAllTpcs(Note* note, int tpc1)
{
    if (!note) {
        return;
    }
    const Fraction tick = note->chord() ? note->chord()->tick() : Fraction(-1, 1);
    const Staff* st = note->staff();
    const Instrument* instr = st && st->part() ? st->part()->instrument(tick) : nullptr;
    int tpc2 = tpc1;
    if (instr) {
        Interval v = instr->transpose();
        v.flip();
        tpc2 = transposeTpc(tpc1, v, true);
    }
    note->undoChangeProperty(Pid::TPC1, tpc1);
    note->undoChangeProperty(Pid::TPC2, tpc2);
}

}  // namespace Cv
