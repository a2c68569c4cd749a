// The chord grammar: a chord extension text read into quality, extension
// and modifiers, with the MusicXML form and pitch classes in a full parse;
// the extension text of a MusicXML harmony; the render list of a parse.

#include "parsedchord.h"

#include <QRegularExpression>

#include "chordlist.h"
#include "notes/pitchspelling.h"

namespace Cv {

namespace {

// Zero is left out because "0" is itself a quality word: "07" reads as half-diminished with
// extension 7.
const QString chordStopDigits = QStringLiteral("123456789");
// ø, and Ø in lower case
const QString halfDiminishedSign = QStringLiteral("\u00F8");
// Separators end a word. Openers are read in front of a modifier, closers behind the part they
// follow; a space is in both sets, so the loop that meets it first takes it.
const QString chordSeparators = QStringLiteral("()[],/\\ ");
const QString chordOpeners = QStringLiteral("([ ");
const QString chordClosers = QStringLiteral(")],/\\ ");

// The extensions that make a chord without a quality word dominant, and that bring a seventh into
// a suspended chord.
bool isPlainExtension(const QString& e)
{
    return e == QLatin1String("7") || e == QLatin1String("9") || e == QLatin1String("11") || e == QLatin1String("13");
}

// The semitones of a degree of the major scale; -1 for degrees below 1.
int chordStepSemitones(int degree)
{
    return degree < 1 ? -1 : step2pitchInterval(degree, 0);
}

}  // namespace

// Installs the word lists parse compares with. The contents of cl are not read here; with a null
// list the words stay as they are, and on a new object parse then knows just the spellings it
// tests literally, such as "m", "M" and "0".
void ParsedChord::configure(const ChordList* cl)
{
    if (!cl) {
        return;
    }
    // built once and shared: the lists are only asked what they contain
    // the triangle, the degree sign and the slashed o as the chord descriptions draw them, typed
    static const QStringList major { "ma", "maj", "major", "t", "^", QStringLiteral("\u03B4"), QStringLiteral("\u2206") };
    // "=" is the mark parse puts in front of the name of a chord that is minor by preference, so
    // reading that name again gives minor.
    static const QStringList minor { "mi", "min", "minor", "-", "=" };
    static const QStringList diminished { "dim", "o", QStringLiteral("\u00B0") };
    static const QStringList augmented { "aug", "+" };
    // Some signs also stand in a quality list: "-" is minor as a quality and a flat as a modifier,
    // "+" is augmented or a sharp. The place in the text decides which list is asked.
    static const QStringList lower { "b", "-", "dim" };
    static const QStringList raise { "#", "+", "aug" };
    static const QStringList mod1 { "sus", "add", "no", "omit", "^" };
    static const QStringList symbols { "t", "^", "-", "+", "o", "0" };
    _major = major;
    _minor = minor;
    _diminished = diminished;
    _augmented = augmented;
    _lower = lower;
    _raise = raise;
    _mod1 = mod1;
    _symbols = symbols;
}

void ParsedChord::addToken(const QString& s, ChordTokenClass tc)
{
    // Callers pass words and degrees without a test; an absent one leaves no token.
    if (s.isEmpty()) {
        return;
    }
    ChordToken t;
    t.names.append(s);
    t.tokenClass = tc;
    _tokenList.append(t);
}

// Replaces the digits in the XML text by s, which goes in front of the last closing bracket or,
// without one, at the end. With "7", "dim9" becomes "dim7"; with an empty s the digits are just
// taken out.
void ParsedChord::correctXmlText(const QString& s)
{
    // the extension's digits and the separators of 6/9 and 6,9
    static const QRegularExpression digits(QStringLiteral("[0-9/,]"));
    _xmlText.remove(digits);
    if (!s.isEmpty()) {
        int pos = _xmlText.lastIndexOf(QLatin1Char(')'));
        if (pos == -1) {
            pos = _xmlText.size();
        }
        _xmlText.insert(pos, s);
    }
}

// Reads s from left to right with the index i: the quality word, the extension digits, then the
// modifiers up to the end. Tokens keep the spelling for drawing, while quality, extension and
// modifiers are normalised and form the handle. With syntaxOnly the XML kind, text and degrees and
// the pitch classes stay empty. A word the grammar does not know clears _understandable, in a full
// parse only, and reading goes on.
bool ParsedChord::parse(const QString& s, const ChordList* cl, bool syntaxOnly, bool preferMinor)
{
    configure(cl);
    _name = s;
    // The results of an earlier parse are dropped, so one object can be used for several texts.
    _handle.clear();
    _quality.clear();
    _extension.clear();
    _modifiers.clear();
    _modifierList.clear();
    _tokenList.clear();
    _xmlKind.clear();
    _xmlText.clear();
    _xmlSymbols.clear();
    _xmlParens.clear();
    _xmlDegrees.clear();
    _chord = HChord();
    _parseable = true;
    _understandable = true;

    const bool full = !syntaxOnly;
    const int len = s.size();
    // These tell which endings the XML kind can take: "-sixth", a direct "-ninth", "-11th" or
    // "-13th", or just "-seventh" with the higher degrees listed one by one.
    bool sixthForm = false;
    bool directForm = false;
    bool seventhForm = false;
    QList<int> pending;
    // Degrees gathered from the modifiers, applied to the pitch classes together after the last
    // one.
    QList<HDegree> collected;
    bool sus = false;

    // quality word: the longest prefix that is one
    QString w;
    QString l;
    QString candidate;
    bool haveCandidate = false;
    // The whole run up to a digit or separator is collected while the longest known quality in it
    // is remembered. "mmaj7" gives the run "mmaj" with the candidate "m", so "maj7" is left for
    // the modifiers.
    for (int j = 0; j < len; ++j) {
        const QChar c = s.at(j);
        if (chordStopDigits.contains(c) || chordSeparators.contains(c)) {
            break;
        }
        w += c;
        l += c.toLower();
        if (l == QLatin1String("m") || _major.contains(l) || _minor.contains(l) || _diminished.contains(l)
            || _augmented.contains(l) || l == halfDiminishedSign) {
            candidate = w;
            haveCandidate = true;
        }
    }
    int i = w.size();
    // "madd9" would otherwise match "ma" and become major. One letter is kept in its own case: "m"
    // gives minor, "M" major, and "add9" follows as a modifier.
    if (l.startsWith(QLatin1String("madd"))) {
        candidate = w.left(1);
        haveCandidate = true;
    }
    // "tristan" and "omit" begin with the quality signs "t" and "o". They are kept whole, fail the
    // quality tests below and are read as modifiers.
    if (haveCandidate && candidate != w && l != QLatin1String("tristan") && l != QLatin1String("omit")) {
        i = candidate.size();
        w = candidate;
        l = candidate.toLower();
    }
    // Case matters for the single letter alone: "M" is major and "m" minor. Longer words are
    // compared in lower case.
    if (w == QLatin1String("M") || _major.contains(l)) {
        _quality = QStringLiteral("major");
        if (full) {
            _chord = HChord(QStringLiteral("C E G"));
            sixthForm = directForm = seventhForm = true;
        }
    } else if (w == QLatin1String("m") || _minor.contains(l)) {
        _quality = QStringLiteral("minor");
        if (full) {
            _chord = HChord(QStringLiteral("C Eb G"));
            sixthForm = directForm = seventhForm = true;
        }
    } else if (_diminished.contains(l)) {
        _quality = QStringLiteral("diminished");
        if (full) {
            _chord = HChord(QStringLiteral("C Eb Gb"));
            seventhForm = true;
        }
    } else if (_augmented.contains(l)) {
        _quality = QStringLiteral("augmented");
        if (full) {
            _chord = HChord(QStringLiteral("C E G#"));
            seventhForm = true;
        }
    } else if (l == QLatin1String("0") || l == halfDiminishedSign) {
        // No ending is allowed for this kind, as it already includes the seventh; higher degrees
        // are listed separately.
        _quality = QStringLiteral("half-diminished");
        if (full) {
            _chord = HChord(QStringLiteral("C Eb Gb Bb"));
        }
    } else if (l.isEmpty()) {
        // The "=" records the preference in the name, so that the chord stays minor when the name
        // is parsed without it.
        if (preferMinor) {
            _name = QLatin1Char('=') + s;
        }
        if (full) {
            _chord = HChord(preferMinor ? QStringLiteral("C Eb G") : QStringLiteral("C E G"));
        }
    } else {
        // not a quality: the whole text is extension and modifiers
        w.clear();
        l.clear();
        i = 0;
        if (full) {
            _chord = HChord(QStringLiteral("C E G"));
        }
    }
    // The "=" mark is cleared before the token is added and is therefore not drawn.
    if (l == QLatin1String("=")) {
        w.clear();
    }
    addToken(w, ChordTokenClass::QUALITY);
    if (full) {
        _xmlKind = _quality;
        _xmlParens = QStringLiteral("no");
        // A symbol is passed on through the symbols flag and the kind, so it does not appear in
        // the XML text.
        if (_symbols.contains(w)) {
            _xmlSymbols = QStringLiteral("yes");
            _xmlText.clear();
        } else {
            _xmlSymbols = QStringLiteral("no");
            _xmlText = w;
        }
    }
    while (i < len && chordClosers.contains(s.at(i))) {
        addToken(QString(s.at(i++)), ChordTokenClass::QUALITY);
    }

    // extension
    while (i < len && (s.at(i).isDigit() || s.at(i) == QLatin1Char(',') || s.at(i) == QLatin1Char('/'))) {
        // Commas and slashes are taken with the digits, so that "6/9" and "6,9" stay one
        // extension.
        _extension += s.at(i++);
    }
    // Without a quality word the extension decides: "7" is dominant, "6" is major. A minor
    // preference comes before both.
    if (_quality.isEmpty()) {
        if (preferMinor) {
            _quality = QStringLiteral("minor");
        } else if (isPlainExtension(_extension)) {
            _quality = QStringLiteral("dominant");
        } else {
            _quality = QStringLiteral("major");
        }
        if (full) {
            // The kind was copied while the quality was still empty, so it is set again.
            _xmlKind = _quality;
            sixthForm = !isPlainExtension(_extension);
            directForm = seventhForm = true;
        }
    }
    const int third = _quality == QLatin1String("minor") ? 3 : 4;
    // The seventh in semitones above the root: "maj7" gives 11, "dim7" gives 9 and a plain "7"
    // gives 10. The value is fixed here, and modifiers that change the quality later still work
    // with it.
    const int seventh = _quality == QLatin1String("major") ? 11 : (_quality == QLatin1String("diminished") ? 9 : 10);
    addToken(_extension, ChordTokenClass::EXTENSION);
    if (full && !_extension.isEmpty()) {
        _xmlText += _extension;
        // the kind names the highest degree; lower degrees of an indirect kind are listed
        auto extended = [&](const char* kindSuffix, std::initializer_list<int> added) {
            // "m9" takes the ending directly and becomes "minor-ninth". "dim9" cannot, so it
            // becomes "diminished-seventh" with the text "dim7" and an added 9. A kind without
            // either ending keeps its name and lists the degrees.
            if (directForm) {
                _xmlKind += QLatin1String(kindSuffix);
            } else if (seventhForm) {
                _xmlKind += QStringLiteral("-seventh");
                pending << added;
                correctXmlText(QStringLiteral("7"));
            } else {
                pending << added;
                correctXmlText();
            }
        };
        const QString& e = _extension;
        if (e == QLatin1String("2")) {
            _xmlDegrees += QStringLiteral("add2");
            _xmlText.remove(QLatin1Char('2'));
            _chord.add(2);
        } else if (e == QLatin1String("4")) {
            _xmlDegrees += QStringLiteral("add4");
            _xmlText.remove(QLatin1Char('4'));
            _chord.add(5);
        } else if (e == QLatin1String("5")) {
            // A power chord is the major triad without its third: C and G remain.
            _xmlKind = QStringLiteral("power");
            _chord.remove(third);
        } else if (e == QLatin1String("6")) {
            if (sixthForm) {
                _xmlKind += QStringLiteral("-sixth");
            } else {
                pending << 6;
            }
            _chord.add(9);
        } else if (e == QLatin1String("7")) {
            if (seventhForm) {
                _xmlKind += QStringLiteral("-seventh");
            } else if (_xmlKind != QLatin1String("half-diminished")) {
                pending << 7;
            }
            _chord.add(seventh);
        } else if (e == QLatin1String("9")) {
            extended("-ninth", { 9 });
            // Pitch classes are semitones within the octave, so the ninth is 2, the eleventh 5 and
            // the thirteenth 9. Here "9" gives C D E G Bb.
            _chord.add(2);
            _chord.add(seventh);
        } else if (e == QLatin1String("11")) {
            extended("-11th", { 9, 11 });
            _chord.add(2);
            _chord.add(5);
            _chord.add(seventh);
        } else if (e == QLatin1String("13")) {
            extended("-13th", { 9, 11, 13 });
            _chord.add(2);
            _chord.add(5);
            _chord.add(9);
            _chord.add(seventh);
        } else if (e == QLatin1String("69") || e == QLatin1String("6,9") || e == QLatin1String("6/9")) {
            if (sixthForm) {
                _xmlKind += QStringLiteral("-sixth");
                pending << 9;
                correctXmlText(QStringLiteral("6"));
            } else {
                pending << 6 << 9;
                correctXmlText();
            }
            // The three spellings get one handle, while the token added above keeps the one that
            // was typed.
            _extension = QStringLiteral("69");
            _chord.add(2);
            _chord.add(9);
        }
        for (int p : pending) {
            _xmlDegrees += QStringLiteral("add%1").arg(p);
        }
        // MusicXML calls the dominant seventh chord plain "dominant"; the higher dominant kinds
        // keep their ending.
        if (_xmlKind == QLatin1String("dominant-seventh")) {
            _xmlKind = QStringLiteral("dominant");
        }
    }
    while (i < len && chordClosers.contains(s.at(i))) {
        addToken(QString(s.at(i++)), ChordTokenClass::EXTENSION);
    }

    // modifiers
    bool afterAdd = false;
    // One pass reads openers, a word, a degree and closers. "7b9#11" takes two passes, for b9 and
    // #11.
    while (i < len) {
        const int iterationStart = i;
        while (i < len && chordOpeners.contains(s.at(i))) {
            addToken(QString(s.at(i++)), ChordTokenClass::MODIFIER);
            _xmlParens = QStringLiteral("yes");
        }
        w.clear();
        l.clear();
        candidate.clear();
        haveCandidate = false;
        const int wordStart = i;
        if (i < len && !(s.at(i) >= QLatin1Char('0') && s.at(i) <= QLatin1Char('9'))) {
            while (i < len && !s.at(i).isDigit() && !chordSeparators.contains(s.at(i))) {
                w += s.at(i);
                l += s.at(i).toLower();
                ++i;
                // A known modifier at the start of a longer run is remembered, so that what
                // follows it can be read on its own.
                if (_mod1.contains(l)) {
                    candidate = w;
                    haveCandidate = true;
                }
            }
        }
        if (i >= len && w.isEmpty()) {
            break;
        }
        // In "addb9" the run is "addb": the index goes back to just behind "add", and the next
        // pass reads "b9".
        if (haveCandidate && candidate != w) {
            i = wordStart + candidate.size();
            w = candidate;
            l = candidate.toLower();
        }
        if (l == QLatin1String("add")) {
            addToken(w, ChordTokenClass::MODIFIER);
            // "add" ends its pass early and leaves the flag set, so the next accidental and degree
            // are taken as its own. The jump also skips the reset at the end of the loop, which
            // would lose the flag.
            afterAdd = true;
            continue;
        }
        while (i < len && s.at(i) == QLatin1Char(' ')) {
            ++i;
        }
        QString d;
        if (i < len && s.at(i).isDigit()) {
            d += s.at(i++);
            // A degree is one digit, or two for 10 to 13. So "b913" splits into b9 and 13.
            if (d == QLatin1String("1") && i < len && s.at(i) >= QLatin1Char('0') && s.at(i) <= QLatin1Char('3')) {
                d += s.at(i++);
            }
        }
        QString degree = d;
        // The accidental moves from the word into the degree: "add#11" becomes the word "add" with
        // the degree "#11". Spellings such as "+" and "-" are unified first, for the sake of the
        // handle.
        if (afterAdd) {
            if (_raise.contains(l)) {
                l = QStringLiteral("#");
            } else if (_lower.contains(l)) {
                l = QStringLiteral("b");
            } else if (w == QLatin1String("M") || _major.contains(l)) {
                l = QStringLiteral("major");
            }
            degree = l + d;
            l = QStringLiteral("add");
        }

        // normalised word and degree
        if (w == QLatin1String("M") || _major.contains(l)) {
            l = QStringLiteral("major");
        } else if (l == QLatin1String("omit")) {
            l = QStringLiteral("no");
        } else if (l == QLatin1String("sus") && degree.isEmpty()) {
            // A bare "sus" means the fourth.
            degree = QStringLiteral("4");
        } else if (_augmented.contains(l) && degree.isEmpty()) {
            // A "+" behind a plain 7 changes the whole chord: "7+" becomes an augmented seventh
            // with G# in place of G. Elsewhere it is a raised fifth and is listed as #5.
            if (_quality == QLatin1String("dominant") && _extension == QLatin1String("7")) {
                _quality = QStringLiteral("augmented");
                if (full) {
                    _xmlKind = QStringLiteral("augmented-seventh");
                    _xmlText = _extension + w;
                    _chord.remove(7);
                    _chord.add(8);
                }
                l.clear();
            } else {
                l = QStringLiteral("#");
                degree = QStringLiteral("5");
            }
        } else if (_diminished.contains(w)) {
            _quality = QStringLiteral("diminished");
            if (full) {
                _xmlKind = QStringLiteral("diminished");
                _xmlText = _extension + w;
                _chord.remove(4);
                _chord.remove(7);
                _chord.add(3);
                _chord.add(6);
            }
            l.clear();
        } else if ((_lower.contains(l) || _raise.contains(l)) && degree.isEmpty()) {
            // a lone accidental alters the extension
            const bool lower = _lower.contains(l);
            if (full) {
                _xmlKind = _quality == QLatin1String("dominant") ? QStringLiteral("major") : _quality;
                // The number moves from the extension to the modifier, so it must also leave the
                // XML text.
                if (!_extension.isEmpty()) {
                    _xmlText.remove(_extension);
                }
                // The extension 5 had taken the third out as a power chord. Since "5b" now means a
                // triad with b5, the third comes back; for other extensions the seventh that came
                // with them goes.
                if (_extension == QLatin1String("5")) {
                    _chord.add(third);
                } else {
                    _chord.remove(seventh);
                }
            }
            degree = _extension;
            // Without its extension the chord has no seventh left, so it is no longer dominant.
            if (_quality == QLatin1String("dominant")) {
                _quality = QStringLiteral("major");
            }
            _extension.clear();
            l = lower ? QStringLiteral("b") : QStringLiteral("#");
        } else if (_lower.contains(l)) {
            l = QStringLiteral("b");
        } else if (_raise.contains(l)) {
            l = QStringLiteral("#");
        }

        // The list gets the normalised form and the tokens the typed one: "omit5" is listed as
        // "no5" but drawn from "omit" and "5".
        const QString modifier = l + degree;
        if (!modifier.isEmpty()) {
            _modifierList += modifier;
        }
        addToken(w, ChordTokenClass::MODIFIER);
        addToken(d, ChordTokenClass::MODIFIER);

        if (full) {
            const QString& e = _extension;
            QString x;
            // This is 0 for an empty degree and for one with a sign, such as "#11"; the branches
            // below depend on that. The limit matters for a degree taken over from the extension,
            // which can have more digits.
            int n = degree.toInt();
            if (n > 13) {
                n = 13;
            }
            if (l == QLatin1String("add") && n != 0) {
                collected += HDegree(n, 0, HDegreeType::ADD);
                x = QStringLiteral("add") + degree;
            } else if (l == QLatin1String("add")) {
                if (!degree.isEmpty()) {
                    // The degree carries a sign here, so its number comes from d and the direction
                    // from w. A seventh goes straight to its semitone: "addmaj7" adds 11 and is
                    // written as "add#7", and a flat seventh adds 10.
                    const int m = d.toInt();
                    if (_raise.contains(w) || w == QLatin1String("M") || _major.contains(w.toLower())) {
                        if (m == 7) {
                            _chord.add(11);
                            degree = QStringLiteral("#7");
                        } else if (_raise.contains(w)) {
                            collected += HDegree(m, 1, HDegreeType::ADD);
                        }
                    } else if (_lower.contains(w)) {
                        if (m == 7) {
                            _chord.add(10);
                        } else {
                            collected += HDegree(m, -1, HDegreeType::ADD);
                        }
                    } else if (m != 0) {
                        collected += HDegree(m, 0, HDegreeType::ADD);
                    }
                }
                x = QStringLiteral("add") + degree;
            } else if (l == QLatin1String("no")) {
                x = QStringLiteral("sub") + degree;
                if (n != 0) {
                    collected += HDegree(n, 0, HDegreeType::SUBTRACT);
                }
            } else if (l == QLatin1String("sus")) {
                // The kind names just the suspension, so an extension has to be listed as degrees.
                // "7sus4" becomes "suspended-fourth" with "add7" and the text "7sus4"; over a
                // major quality the seventh is "add#7".
                if (degree == QLatin1String("4")) {
                    _xmlKind = QStringLiteral("suspended-fourth");
                } else if (degree == QLatin1String("2")) {
                    _xmlKind = QStringLiteral("suspended-second");
                }
                _xmlText = w + d;
                if (isPlainExtension(e)) {
                    _xmlDegrees += _quality == QLatin1String("major") ? QStringLiteral("add#7") : QStringLiteral("add7");
                    _xmlText = e + _xmlText;
                } else if (!e.isEmpty()) {
                    x = QStringLiteral("add") + e;
                }
                if (e == QLatin1String("13")) {
                    _xmlDegrees << QStringLiteral("add9") << QStringLiteral("add11") << QStringLiteral("add13");
                } else if (e == QLatin1String("11")) {
                    _xmlDegrees << QStringLiteral("add9") << QStringLiteral("add11");
                } else if (e == QLatin1String("9")) {
                    _xmlDegrees << QStringLiteral("add9");
                }
                _chord.remove(third);
                // Tells the accidentals below that the fourth is now a chord note of its own.
                sus = true;
                if (n != 0) {
                    _chord.add(chordStepSemitones(n));
                }
            } else if (l == QLatin1String("major")) {
                if (_xmlKind.startsWith(QLatin1String("minor"))) {
                    // MusicXML has one kind for a minor chord with a major seventh, so higher
                    // degrees are listed. "m9maj7" gives "major-minor" with "add9", and its text
                    // is brought down to "mmaj7".
                    _xmlKind = QStringLiteral("major-minor");
                    if (e == QLatin1String("9") || degree == QLatin1String("9")) {
                        _xmlDegrees << QStringLiteral("add9");
                    }
                    if (e == QLatin1String("11") || degree == QLatin1String("11")) {
                        _xmlDegrees << QStringLiteral("add9") << QStringLiteral("add11");
                    }
                    if (e == QLatin1String("13") || degree == QLatin1String("13")) {
                        _xmlDegrees << QStringLiteral("add9") << QStringLiteral("add11") << QStringLiteral("add13");
                    }
                    _xmlText += w + d;
                    correctXmlText(QStringLiteral("7"));
                }
                // The major seventh takes the place of a minor one the extension may have added.
                _chord.remove(10);
                _chord.add(11);
                if (n != 0 && n != 7) {
                    collected += HDegree(n, 0, HDegreeType::ADD);
                }
            } else if (l == QLatin1String("alt")) {
                _xmlDegrees << QStringLiteral("altb5") << QStringLiteral("add#5") << QStringLiteral("addb9")
                            << QStringLiteral("add#9");
                _chord.remove(7);
                // The fifth and the ninth in both altered forms: b9, #9, b5 and #5 in semitones.
                for (int pc : { 1, 3, 6, 8 }) {
                    _chord.add(pc);
                }
            } else if (l == QLatin1String("blues")) {
                // An extension of 11 or 13 already implies the ninth, so it is altered there and
                // otherwise added. The branches for "lyd" and "phryg" choose in the same way.
                _xmlDegrees += (e == QLatin1String("11") || e == QLatin1String("13")) ? QStringLiteral("alt#9")
                                                                                      : QStringLiteral("add#9");
                _chord.add(3);
            } else if (l == QLatin1String("lyd")) {
                _xmlDegrees += e == QLatin1String("13") ? QStringLiteral("alt#11") : QStringLiteral("add#11");
                _chord.add(6);
            } else if (l == QLatin1String("phryg")) {
                if (!_xmlKind.startsWith(QLatin1String("minor"))) {
                    _xmlKind = QStringLiteral("minor-seventh");
                }
                _xmlDegrees += (e == QLatin1String("11") || e == QLatin1String("13")) ? QStringLiteral("altb9")
                                                                                      : QStringLiteral("addb9");
                _xmlText += w;
                // The pitch classes are replaced as a whole, whatever the extension put there.
                _chord = HChord(QStringLiteral("C Db Eb G Bb"));
            } else if (l == QLatin1String("tristan")) {
                _xmlKind = QStringLiteral("Tristan");
                _xmlText = w;
                _chord = HChord(QStringLiteral("C F# A# D#"));
            } else if (l.isEmpty() && !degree.isEmpty()) {
                // A number alone is an added degree: "7(13)" gives "add13", though the handle
                // lists it as "13" and not "add13".
                x = QStringLiteral("add") + degree;
                collected += HDegree(n, 0, HDegreeType::ADD);
            } else if (l == QLatin1String("b") || l == QLatin1String("#")) {
                // A degree the kind already contains is altered, another one is added: "13#11"
                // gives "alt#11", but "7#11" gives "add#11".
                const bool alter = (degree == QLatin1String("4") && _xmlKind == QLatin1String("suspended-fourth"))
                                   || degree == QLatin1String("5")
                                   || (degree == QLatin1String("9") && (e == QLatin1String("11") || e == QLatin1String("13")))
                                   || (degree == QLatin1String("11") && e == QLatin1String("13"));
                x = (alter ? QStringLiteral("alt") : QStringLiteral("add")) + l + degree;
                const int semitones = chordStepSemitones(n);
                // The natural degree leaves if it sounds: "7b5" loses G and gains Gb, while "7b9"
                // has no D to remove. Under a suspension an altered eleventh keeps the suspended
                // fourth, which is the same pitch class.
                if (semitones >= 0 && _chord.contains(semitones) && !(sus && n == 11)) {
                    collected += HDegree(n, 0, HDegreeType::SUBTRACT);
                }
                collected += HDegree(n, l == QLatin1String("#") ? 1 : -1, HDegreeType::ADD);
            } else if (!l.isEmpty() || !degree.isEmpty()) {
                // An unknown word at the very start of the text makes the XML kind "other" with
                // the word as its text. Further on, the kind found so far stays.
                _understandable = false;
                if (!w.isEmpty() && s.startsWith(w)) {
                    _xmlKind = QStringLiteral("other");
                    _xmlText = w;
                }
            }
            if (!x.isEmpty()) {
                _xmlDegrees += x;
            }
        }
        while (i < len && chordClosers.contains(s.at(i))) {
            addToken(QString(s.at(i++)), ChordTokenClass::MODIFIER);
        }
        afterAdd = false;
        if (i == iterationStart) {
            ++i;  // nothing was read: never loop on the same character
        }
    }

    if (full) {
        // Done after the loop, so the tests for sounding degrees above see the chord without the
        // gathered changes.
        _chord.add(collected);
        // an alteration of a degree that was itself only added is an added altered degree
        static const QRegularExpression altSign(QStringLiteral("alt[b#]"));
        const QStringList altered = _xmlDegrees.filter(QStringLiteral("alt"));
        for (const QString& e : altered) {
            QString f = e;
            f.replace(altSign, QStringLiteral("add"));
            // In "dim11b9" the list holds "add9", "add11" and "altb9". The plain "add9" is dropped
            // and "altb9" becomes "addb9", because the kind "diminished-seventh" has no ninth to
            // alter.
            if (_xmlDegrees.removeAll(f) > 0) {
                const int k = _xmlDegrees.indexOf(e);
                if (k >= 0) {
                    QString a = e;
                    _xmlDegrees[k] = a.replace(QStringLiteral("alt"), QStringLiteral("add"));
                }
            }
        }
    }
    if (!_modifierList.isEmpty()) {
        // Sorting makes the handle independent of the typed order: "7b9#5" and "7#5b9" both give
        // <dominant><7><#5><b9>. The list itself keeps its order.
        QStringList sorted = _modifierList;
        sorted.sort(Qt::CaseSensitive);
        _modifiers = QLatin1Char('<') + sorted.join(QStringLiteral("><")) + QLatin1Char('>');
    }
    _handle = QLatin1Char('<') + _quality + QStringLiteral("><") + _extension + QLatin1Char('>') + _modifiers;
    // A minor seventh with b5 is the same chord as the half-diminished one. The kind then covers
    // the b5, so no degree is listed, and the text is the whole input.
    if (full && _handle == QLatin1String("<minor><7><b5>")) {
        _xmlKind = QStringLiteral("half-diminished");
        _xmlText = s;
        _xmlDegrees.clear();
    }
    return _parseable;
}

// ---------------------------------------------------------------------------
// chords from MusicXML
// ---------------------------------------------------------------------------

QString ParsedChord::fromXml(const QString& rawKind, const QString& rawKindText, const QString& useSymbols,
                             const QString& useParens, const QList<HDegree>& degrees, const ChordList* cl)
{
    // Builds a chord text from the harmony's kind and degrees, parses it for the tokens and the
    // handle, then puts the MusicXML values back over the result. The text is returned.
    QString kind = rawKind;
    QString kindText = rawKindText;
    const bool symbols = useSymbols == QLatin1String("yes");
    bool parens = useParens == QLatin1String("yes");
    // An implied quality needs no word, as in "7" for dominant. An extendable chord takes an added
    // 9, 11 or 13 into its extension instead of listing it as a modifier.
    bool implied = false;
    bool extendable = false;
    int extension = 0;
    QString quality;
    QStringList mods;
    _parseable = true;
    _understandable = true;

    // This kind contains both "major" and "minor", so it has to be tested before the two searches
    // below.
    if (kind == QLatin1String("major-minor")) {
        quality = QStringLiteral("minor");
        extendable = true;
        mods += QStringLiteral("major7");
    } else if (kind.contains(QLatin1String("major"))) {
        quality = QStringLiteral("major");
        implied = kind == QLatin1String("major") || kind == QLatin1String("major-sixth");
    } else if (kind.contains(QLatin1String("minor"))) {
        quality = QStringLiteral("minor");
    } else if (kind.contains(QLatin1String("dominant"))) {
        quality = QStringLiteral("dominant");
        extension = 7;
        implied = true;
    } else if (kind == QLatin1String("augmented-seventh")) {
        quality = QStringLiteral("augmented");
        extension = 7;
        extendable = true;
    } else if (kind == QLatin1String("augmented")) {
        quality = QStringLiteral("augmented");
    } else if (kind == QLatin1String("half-diminished")) {
        quality = QStringLiteral("half-diminished");
        // With symbols the chord is written "07" and needs the extension. Without them the word
        // "m7b5" used further down already has the 7.
        if (symbols) {
            extension = 7;
            extendable = true;
        }
    } else if (kind == QLatin1String("diminished-seventh")) {
        quality = QStringLiteral("diminished");
        extension = 7;
    } else if (kind == QLatin1String("diminished")) {
        quality = QStringLiteral("diminished");
    } else if (kind == QLatin1String("suspended-fourth")) {
        quality = QStringLiteral("major");
        implied = true;
        mods += QStringLiteral("sus4");
    } else if (kind == QLatin1String("suspended-second")) {
        quality = QStringLiteral("major");
        implied = true;
        mods += QStringLiteral("sus2");
    } else if (kind == QLatin1String("power")) {
        quality = QStringLiteral("major");
        extension = 5;
        implied = true;
    } else {
        quality = kind;
    }

    // A number in the kind's name replaces the one set above: "dominant-ninth" has 7 up to here
    // and 9 from here on.
    if (kind.contains(QLatin1String("seventh"))) {
        extension = 7;
    } else if (kind.contains(QLatin1String("ninth"))) {
        extension = 9;
    } else if (kind.contains(QLatin1String("11th"))) {
        extension = 11;
    } else if (kind.contains(QLatin1String("13th"))) {
        extension = 13;
    } else if (kind.contains(QLatin1String("sixth"))) {
        extension = 6;
    }

    const bool suspended = kind.contains(QLatin1String("suspended"));
    // Kept to find out later whether the degrees have changed the extension.
    const int kindExtension = extension;
    for (const HDegree& d : degrees) {
        QString s;
        // Added and altered degrees are written alike, since the chord text has one form for both:
        // "b5" or "#11".
        if (d.type() == HDegreeType::ADD || d.type() == HDegreeType::ALTER) {
            if (d.alter() == 0) {
                s = QStringLiteral("add");
            } else if (d.alter() == 1) {
                s = QStringLiteral("#");
            } else if (d.alter() == -1) {
                s = QStringLiteral("b");
            }
        } else if (d.type() == HDegreeType::SUBTRACT) {
            s = QStringLiteral("no");
        }
        s += QString::number(d.value());
        // The reverse of what parse does with "7sus4": the added seventh becomes the extension
        // again and "sus4" remains the modifier.
        if (s == QLatin1String("add7") && suspended) {
            quality = QStringLiteral("dominant");
            extension = 7;
            implied = true;
            extendable = true;
        } else if (s == QLatin1String("add#7") && suspended) {
            quality = QStringLiteral("major");
            extension = 7;
            implied = false;
            extendable = true;
        } else if (s == QLatin1String("add9") && extendable) {
            // The maximum keeps the result independent of the order of the degrees: 11 followed by
            // 9 stays 11.
            extension = std::max(extension, 9);
        } else if (s == QLatin1String("add11") && extendable) {
            extension = std::max(extension, 11);
        } else if (s == QLatin1String("add13") && extendable) {
            extension = 13;
        } else if (s == QLatin1String("add9") && kind.contains(QLatin1String("sixth"))) {
            extension = 69;
        } else {
            mods += s;
        }
    }

    // a removed third with an added fourth or second is a suspension
    if (mods.contains(QStringLiteral("no3"))) {
        // For example, "no3" with "add4" becomes "sus4".
        int k = mods.indexOf(QStringLiteral("add4"));
        if (k < 0) {
            k = mods.indexOf(QStringLiteral("add2"));
        }
        if (k >= 0) {
            mods[k].replace(QStringLiteral("add"), QStringLiteral("sus"));
            mods.removeAll(QStringLiteral("no3"));
        }
    }
    // Matches the rule in parse that makes a minor seventh with b5 half-diminished, so the kind
    // text is checked against the same name.
    if (kind == QLatin1String("minor-seventh") && mods.size() == 1 && mods.first() == QLatin1String("b5")) {
        kind = QStringLiteral("half-diminished");
    }

    QString x;
    if (parens || extension != 0) {
        if (extension != 0) {
            x = QString::number(extension);
        }
    } else {
        // Without an extension a leading accidental is bracketed. A major triad with b5 gives
        // "(b5)", because a bare "b5" right behind the root C would look like Cb with a 5.
        parens = !mods.isEmpty() && (mods.first().startsWith(QLatin1Char('#')) || mods.first().startsWith(QLatin1Char('b')));
    }

    // a degree that extends the chord makes it another than the kind's text names
    if (extension != kindExtension && !suspended) {
        kindText.clear();
    }
    if (!kindText.isEmpty() && kind != QLatin1String("none") && kind != QLatin1String("other")) {
        // The kind's text is kept if a full parse of it yields the same kind and no further
        // degrees. For the kind "minor" the text "m7" is dropped, since it reads as
        // "minor-seventh", and "m" is built instead. A separate object is used so that this one is
        // left alone.
        ParsedChord check;
        check.parse(kindText, cl, false, false);
        if (check.xmlKind() != kind || !check.xmlDegrees().isEmpty()) {
            kindText.clear();
        }
    }

    QString r;
    // The words chosen here must be ones parse reads back as the same quality.
    if (kindText.isEmpty() && !implied) {
        if (quality == QLatin1String("major")) {
            r = symbols ? QStringLiteral("^") : QStringLiteral("maj");
        } else if (quality == QLatin1String("minor")) {
            r = symbols ? QStringLiteral("-") : QStringLiteral("m");
        } else if (quality == QLatin1String("augmented")) {
            r = symbols ? QStringLiteral("+") : QStringLiteral("aug");
        } else if (quality == QLatin1String("diminished")) {
            r = symbols ? QStringLiteral("o") : QStringLiteral("dim");
        } else if (quality == QLatin1String("half-diminished")) {
            r = symbols ? QStringLiteral("0") : QStringLiteral("m7b5");
        } else {
            r = quality;
        }
        r += x;
    } else if (kindText.isEmpty()) {
        r = x;
    } else {
        // The number goes in front of the suspension: the text "sus" with an added seventh gives
        // "7sus".
        if (!x.isEmpty() && suspended) {
            r = x;
        }
        r += kindText;
        if (extension == 69) {
            r += QLatin1Char('9');
        }
    }
    if (parens) {
        r += QLatin1Char('(');
    }
    for (QString m : mods) {
        // The kind's text already spells the suspension, and the major seventh in the case below,
        // so the modifier would double it.
        if (m.startsWith(QLatin1String("sus")) && !kindText.isEmpty() && suspended) {
            continue;
        }
        if (m.startsWith(QLatin1String("maj")) && !kindText.isEmpty() && kind == QLatin1String("major-minor")) {
            continue;
        }
        r += m.replace(QStringLiteral("major"), QStringLiteral("maj"));
    }
    if (parens) {
        r += QLatin1Char(')');
    }

    // This parse clears the XML fields, so the harmony's own values have to be set after it, not
    // before.
    parse(r, cl, true, false);
    _xmlKind = kind;
    _xmlText = kindText;
    _xmlSymbols = useSymbols;
    _xmlParens = useParens;
    _xmlDegrees.clear();
    for (const HDegree& d : degrees) {
        // The kind already includes the flat fifth, and parse lists no degree for "m7b5" either.
        if (kind == QLatin1String("half-diminished") && d.type() == HDegreeType::ALTER && d.value() == 5
            && d.alter() == -1) {
            continue;
        }
        _xmlDegrees += d.text();
    }
    return r;
}

// ---------------------------------------------------------------------------
// render list
// ---------------------------------------------------------------------------

const QList<RenderAction>& ParsedChord::renderList(const ChordList* cl)
{
    // Rebuilt from the tokens of the last parse at each call; the reference returned is to this
    // member, so the next call changes what it refers to.
    _renderList.clear();
    bool adjust = cl && cl->autoAdjust();
    for (const ChordToken& tok : _tokenList) {
        const QString n = tok.names.value(0);
        const ChordToken* chosen = nullptr;
        const ChordToken* lastAll = nullptr;
        if (cl) {
            for (const ChordToken& ct : cl->chordTokenList) {
                if (!ct.names.contains(n)) {
                    continue;
                }
                // The first entry of the token's own class wins. Failing that, the last entry
                // valid for all classes is used.
                if (ct.tokenClass == tok.tokenClass) {
                    if (!chosen) {
                        chosen = &ct;
                    }
                } else if (ct.tokenClass == ChordTokenClass::ALL) {
                    lastAll = &ct;
                }
            }
        }
        ChordTokenClass positionClass = tok.tokenClass;
        if (!chosen) {
            chosen = lastAll;
            // The vertical position is then looked up under the general class too, also when no
            // entry was found at all.
            positionClass = ChordTokenClass::ALL;
        }
        double p = 0.0;
        if (adjust) {
            p = cl->position(tok.names, positionClass);
            // The first modifier without a position of its own switches the adjustment off for the
            // tokens after it.
            if (tok.tokenClass == ChordTokenClass::MODIFIER && p == 0.0) {
                adjust = false;
            }
            if (p != 0.0) {
                RenderAction m(RenderActionType::MOVE);
                m.movey = p;
                _renderList.append(m);
            }
        }
        if (chosen) {
            _renderList.append(chosen->renderList);
        } else {
            // A token the chord list does not know is drawn as it was typed.
            RenderAction a(RenderActionType::SET);
            a.text = n;
            _renderList.append(a);
        }
        // Takes back the move made before the token, so the next one starts from the same height.
        if (p != 0.0) {
            RenderAction m(RenderActionType::MOVE);
            m.movey = -p;
            _renderList.append(m);
        }
    }
    return _renderList;
}

}  // namespace Cv
