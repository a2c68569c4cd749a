// Chord symbols in words: spelling and letter case of root and bass, the
// chord's name, its chord description, the screen-reader text, the MusicXML
// forms, and reading a typed chord.

#include <QCoreApplication>
#include <QRegularExpression>

#include "chordlist.h"
#include "harmony.h"
#include "model/score.h"
#include "style/style.h"

namespace Cv {

namespace {

// The tpc of a note name at the start of name, with its letter case and the
// number of characters it takes; TPC_INVALID when there is none.
int readHarmonyNoteName(const QString& name, NoteSpellingType spelling, NoteCaseType& noteCase, int& length)
{
    // An empty name leaves noteCase and length untouched, so the caller has to initialise them.
    // For other names length is set even when the result is TPC_INVALID.
    if (name.isEmpty()) {
        return TPC_INVALID;
    }
    noteCase = name.at(0).isLower() ? NoteCaseType::LOWER : NoteCaseType::CAPITAL;
    const bool german = spelling == NoteSpellingType::GERMAN || spelling == NoteSpellingType::GERMAN_PURE;
    const bool syllables = spelling == NoteSpellingType::SOLFEGGIO || spelling == NoteSpellingType::FRENCH;
    int letters = 1;
    // Syllables take two letters, only sol takes three. Solb thus leaves b as the rest, while the
    // lookup further down needs just the so.
    if (syllables) {
        letters = name.startsWith(QLatin1String("sol"), Qt::CaseInsensitive) ? 3 : 2;
    }
    length = letters;

    // The first matching prefix wins, so a longer sign stands before a shorter one that it starts
    // with: with b ahead of bb, Cbb would be read as C flat followed by a stray b. The German
    // endings are tried only in the German spellings.
    static const struct {
        const char* prefix;
        int alter;
        bool germanOnly;
    } accidentals[] = {
        { "bb", -2, false }, { "b", -1, false }, { "eses", -2, true }, { "ses", -2, true }, { "sas", -2, true },
        { "es", -1, true }, { "s", -1, true }, { "##", 2, false }, { "x", 2, false }, { "#", 1, false },
        { "isis", 2, true }, { "is", 1, true },
    };
    int alter = 0;
    const QString rest = name.mid(letters);
    if (!rest.isEmpty()) {
        for (const auto& a : accidentals) {
            if ((a.germanOnly && !german) || !rest.startsWith(QLatin1String(a.prefix))) {
                continue;
            }
            // the s of a following sus is no flat
            if (qstrcmp(a.prefix, "s") == 0 && rest.size() > 1 && rest.at(1) == QLatin1Char('u')) {
                continue;
            }
            alter = a.alter;
            // The length covers note and accidental together, because the caller cuts the
            // extension off right behind it: 2 for Eb7, which leaves 7.
            length += int(qstrlen(a.prefix));
            break;
        }
    }

    static const char steps[] = "cdefgab";
    static const int naturalTpcs[7] = { 14, 16, 18, 13, 15, 17, 19 };
    int step = -1;
    if (german) {
        const QChar c = name.at(0).toLower();
        // Past this check and the two branches for h and b, the letter is sure to be in steps, so
        // strchr() cannot return null.
        if (c < QLatin1Char('a') || c > QLatin1Char('h')) {
            return TPC_INVALID;
        }
        // In German H is B natural, the last of the steps, and B alone is already B flat. That is
        // why B returns 12 directly and any accidental on it other than a single flat is refused.
        if (c == QLatin1Char('h')) {
            step = 6;
        } else if (c == QLatin1Char('b')) {
            // B and Bb are both B flat
            return (alter == 0 || alter == -1) ? 12 : int(TPC_INVALID);
        } else {
            step = int(strchr(steps, c.toLatin1()) - steps);
        }
    } else if (syllables) {
        if (name.size() < 2) {
            return TPC_INVALID;
        }
        // The second letter separates three cases: do is LOWER, Do is CAPITAL and DO is UPPER.
        // Single-letter names cannot show the last one.
        if (name.at(1).isUpper()) {
            noteCase = NoteCaseType::UPPER;
        }
        const QString s = name.left(2).toLower();
        static const char* const syllableNames[7] = { "do", "re", "mi", "fa", "so", "la", "si" };
        for (int i = 0; i < 7; ++i) {
            if (s == QLatin1String(syllableNames[i])) {
                step = i;
            }
        }
        if (s == QStringLiteral("ré")) {
            step = 1;
        }
    } else {
        const QChar c = name.at(0).toLower();
        // Characters outside ASCII and the null character are kept away from strchr(), which would
        // match a zero with the end of the string and give step 7, one past naturalTpcs.
        const char* p = c.unicode() < 128 && c.unicode() ? strchr(steps, c.toLatin1()) : nullptr;
        if (p) {
            step = int(p - steps);
        }
    }
    if (step < 0) {
        return TPC_INVALID;
    }
    // A tpc counts in fifths, and a sharp or flat lies seven fifths away: F sharp is 13 + 7 = 20,
    // B flat 19 - 7 = 12, G flat 15 - 7 = 8.
    return naturalTpcs[step] + 7 * alter;
}

}  // namespace

// ---------------------------------------------------------------------------
// spelling and case
// ---------------------------------------------------------------------------

void Harmony::determineRootBaseSpelling(NoteSpellingType& rootSpelling, NoteCaseType& rootCase,
                                        NoteSpellingType& bassSpelling, NoteCaseType& bassCase)
{
    const Score* s = score();
    // The first style flag that is set decides. When none is, rootSpelling keeps the value it was
    // passed in with, so it has to hold a valid one beforehand.
    if (s->styleB(Sid::useStandardNoteNames)) {
        rootSpelling = NoteSpellingType::STANDARD;
    } else if (s->styleB(Sid::useGermanNoteNames)) {
        rootSpelling = NoteSpellingType::GERMAN;
    } else if (s->styleB(Sid::useFullGermanNoteNames)) {
        rootSpelling = NoteSpellingType::GERMAN_PURE;
    } else if (s->styleB(Sid::useSolfeggioNoteNames)) {
        rootSpelling = NoteSpellingType::SOLFEGGIO;
    } else if (s->styleB(Sid::useFrenchNoteNames)) {
        rootSpelling = NoteSpellingType::FRENCH;
    }
    bassSpelling = rootSpelling;
    // Without automatic capitalization the cases are those last read from typed text by
    // parseHarmony().
    if (!s->styleB(Sid::automaticCapitalization)) {
        rootCase = _rootCase;
        bassCase = _bassCase;
        return;
    }
    rootCase = bassCase = s->styleB(Sid::allCapsNoteNames) ? NoteCaseType::UPPER : NoteCaseType::CAPITAL;
    if (s->styleB(Sid::lowerCaseBassNotes)) {
        bassCase = NoteCaseType::LOWER;
    }
    if (s->styleB(Sid::lowerCaseMinorChords)) {
        QString quality;
        // The quality comes from the cheapest source at hand: the description, then a parse
        // already made, and only then a new parse.
        if (const ChordDescription* cd = descr()) {
            quality = cd->quality;
        } else if (_parsedForm) {
            quality = _parsedForm->quality();
        } else {
            quality = parsedForm()->quality();
            // The parse made just for this question is dropped again. parseHarmony() calls this
            // method with _parsedForm null and later assigns a new parse without deleting, so one
            // left behind here would leak.
            delete _parsedForm;
            _parsedForm = nullptr;
        }
        // Only the root goes to lower case for these qualities; the bass keeps the case chosen
        // above.
        if (quality == QLatin1String("minor") || quality == QLatin1String("diminished")
            || quality == QLatin1String("half-diminished")) {
            rootCase = NoteCaseType::LOWER;
        }
    }
}

void Harmony::determineRootBaseSpelling()
{
    // The computed cases go to the render fields, so _rootCase and _bassCase keep what was typed.
    // The names below use those typed cases, and editing a symbol gives back the user's own
    // letters.
    determineRootBaseSpelling(_rootSpelling, _rootRenderCase, _bassSpelling, _bassRenderCase);
}

// ---------------------------------------------------------------------------
// names
// ---------------------------------------------------------------------------

QString Harmony::rootName()
{
    determineRootBaseSpelling();
    return tpc2name(_rootTpc, _rootSpelling, _rootCase, false);
}

QString Harmony::baseName()
{
    determineRootBaseSpelling();
    // A chord with no bass of its own has its root as the bass.
    if (_bassTpc == TPC_INVALID) {
        return rootName();
    }
    return tpc2name(_bassTpc, _bassSpelling, _bassCase, false);
}

QString Harmony::harmonyName()
{
    determineRootBaseSpelling();
    const ChordDescription* cd = descr();
    // A copy is taken because the degrees are added to it below, which must not alter the chord in
    // the shared list.
    HChord hc = cd ? cd->chord : HChord();
    QString s = _leftParen ? QStringLiteral("(") : QString();
    QString r;
    QString e;
    QString b;
    if (_rootTpc != TPC_INVALID) {
        r = tpc2name(_rootTpc, _rootSpelling, _rootCase, false);
    } else if (_harmonyType != HarmonyType::STANDARD) {
        r = _function;
    }
    if (!_textName.isEmpty()) {
        e = _textName;
        // The equals sign is left out of the name, except in a Roman numeral, whose text is given
        // back unchanged.
        if (_harmonyType != HarmonyType::ROMAN) {
            e.remove(QLatin1Char('='));
        }
    } else if (!_degreeList.isEmpty()) {
        // With no extension name, the degrees are added to the description's chord and the list is
        // searched for a named entry with the same notes. If there is one, its first name follows
        // the root; if not, hc.name() supplies root and extension together and replaces r.
        hc.add(_degreeList);
        const ChordDescription* named = nullptr;
        for (const ChordDescription& d : *chordList()) {
            if (d.chord == hc && !d.names.isEmpty()) {
                named = &d;
                break;
            }
        }
        if (named) {
            e = named->names.first();
        } else {
            r = hc.name(_rootTpc);
        }
    }
    if (_bassTpc != TPC_INVALID) {
        b = QLatin1Char('/') + tpc2name(_bassTpc, _bassSpelling, _bassCase, false);
    }
    s += r + e + b;
    if (_rightParen) {
        s += QLatin1Char(')');
    }
    return s;
}

// ---------------------------------------------------------------------------
// chord descriptions
// ---------------------------------------------------------------------------

const ChordDescription* Harmony::descr() const
{
    const ChordList* cl = chordList();
    const auto i = cl->constFind(_id);
    return i == cl->constEnd() ? nullptr : &*i;
}

// An exact name wins; otherwise the last description whose parses have the
// handle of pc.
const ChordDescription* Harmony::descr(const QString& name, const ParsedChord* pc) const
{
    const ChordList* cl = chordList();
    const ChordDescription* match = nullptr;
    for (const ChordDescription& cd : *cl) {
        for (const QString& s : cd.names) {
            if (s == name) {
                return &cd;
            }
            // A match by parse is only remembered and the search goes on, since an exact name in a
            // later description still has to win.
            if (pc) {
                for (const ParsedChord& p : cd.parsedChords) {
                    if (p == *pc) {
                        match = &cd;
                    }
                }
            }
        }
    }
    return match;
}

const ChordDescription* Harmony::getDescription()
{
    const ChordDescription* cd = descr();
    // A named description overrides _textName with its first name, so different ways of typing a
    // chord end up with one name.
    if (cd && !cd->names.isEmpty()) {
        _textName = cd->names.first();
        return cd;
    }
    // There is no name to generate a description from, so the result can be null here and callers
    // must allow for it.
    if (_textName.isEmpty()) {
        return cd;
    }
    cd = generateDescription();
    _id = cd->id;
    return cd;
}

const ChordDescription* Harmony::getDescription(const QString& name, const ParsedChord* pc)
{
    const ChordDescription* cd = descr(name, pc);
    if (!cd) {
        // The new description is built from _textName and _parsedForm, not from the arguments, so
        // a caller has to set both first, as fromXml() does. Unlike the overload without
        // arguments, this one does not return null.
        cd = generateDescription();
    }
    _id = cd->id;
    return cd;
}

const ChordDescription* Harmony::generateDescription()
{
    ChordList* cl = chordList();
    ChordDescription cd(_textName);
    cd.complete(_parsedForm, cl);
    // The description is completed before it is inserted, because the list stores a copy. The
    // pointer returned is to that copy, not to the local, and setting _id is left to the caller.
    return &*cl->insert(cd.id, cd);
}

void Harmony::resolveDegreeList()
{
    if (_degreeList.isEmpty()) {
        return;
    }
    const ChordDescription* cd = descr();
    HChord hc = cd ? cd->chord : HChord();
    // If the chord with its degrees equals a named entry, that entry's id replaces both and the
    // degrees are cleared, or they would be added a second time later. With no such entry the
    // degrees stay and harmonyName() works them in. _textName is not changed here.
    hc.add(_degreeList);
    for (const ChordDescription& d : *chordList()) {
        if (d.chord == hc && !d.names.isEmpty()) {
            _id = d.id;
            _degreeList.clear();
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// screen readers
// ---------------------------------------------------------------------------

QString Harmony::accessibleInfo() const
{
    // The cast is needed because harmonyName() refreshes the stored spellings and render cases.
    return QString("%1: %2").arg(userName(), const_cast<Harmony*>(this)->harmonyName());
}

QString Harmony::screenReaderInfo() const
{
    return QString("%1 %2").arg(userName(), generateScreenReaderInfo());
}

QString Harmony::generateScreenReaderInfo() const
{
    QString r;
    if (_harmonyType == HarmonyType::ROMAN) {
        // Longer numerals come before those they contain: if v were replaced first, vii would
        // become 5ii and never 7.
        static const std::vector<std::pair<QString, QString>> numerals {
            { "vii", "7" }, { "vi", "6" }, { "iv", "4" }, { "v", "5" }, { "iii", "3" }, { "ii", "2" }, { "i", "1" },
        };
        static const std::vector<std::pair<QRegularExpression, QString>> accidentals {
            { QRegularExpression("(?<!\\\\)b"), QString::fromUtf8("♭") },
            { QRegularExpression("(?<!\\\\)h"), QString::fromUtf8("♮") },
            { QRegularExpression("(?<!\\\\)#"), QString::fromUtf8("♯") },
            { QRegularExpression("(?<!\\\\)bb"), QString::fromUtf8("𝄫") },
            { QRegularExpression("(?<!\\\\)##"), QString::fromUtf8("𝄪") },
        };
        QString aux = _textName;
        const bool upper = aux.contains(QLatin1Char('I')) || aux.contains(QLatin1Char('V'));
        if ((aux.contains(QLatin1Char('i')) || aux.contains(QLatin1Char('v'))) && !upper) {
            r = QString("%1 %2").arg(r, QCoreApplication::translate("Harmony", "lower case"));
        }
        aux = aux.toLower();
        for (const auto& n : numerals) {
            aux.replace(n.first, n.second);
        }
        for (const auto& a : accidentals) {
            aux.replace(a.first, a.second);
        }
        // The characters are set apart by spaces so that each is read singly: V7 becomes 57 after
        // the replacements and is read as 5 7.
        for (const QChar& c : aux) {
            r = QString("%1 %2").arg(r, QString(c));
        }
        return r;
    }

    if (_harmonyType == HarmonyType::NASHVILLE && !_function.isEmpty()) {
        r = QString("%1 %2").arg(r, _function);
    } else if (_rootTpc != TPC_INVALID) {
        r = QString("%1 %2").arg(r, tpc2name(_rootTpc, NoteSpellingType::STANDARD, NoteCaseType::AUTO, true));
    }
    // The parse is made now if there is none yet, and it stays cached in _parsedForm.
    const ParsedChord* pc = parsedForm();
    if (!_textName.isEmpty()) {
        QString aux = pc->handle();
        aux.replace(QLatin1String("#"), QCoreApplication::translate("Harmony", "♯"));
        aux.remove(QLatin1Char('<'));
        QString extension;
        for (QString part : aux.split(QLatin1Char('>'), Qt::SkipEmptyParts)) {
            // A b in the handle is a flat, so b5 is read as ♭5, but in blues it is just a letter
            // and stays.
            if (!part.contains(QLatin1String("blues"))) {
                part.replace(QLatin1String("b"), QCoreApplication::translate("Harmony", "♭"));
            }
            extension += part + QLatin1Char(' ');
        }
        r = QString("%1 %2").arg(r, extension);
    } else {
        r = QString("%1 %2").arg(r, _textName);
    }
    if (_bassTpc != TPC_INVALID) {
        r = QString("%1 / %2").arg(r, tpc2name(_bassTpc, NoteSpellingType::STANDARD, NoteCaseType::AUTO, true));
    }
    return r;
}

// ---------------------------------------------------------------------------
// MusicXML forms
// ---------------------------------------------------------------------------

QString Harmony::xmlKind() const
{
    // This and the next four methods read from the description that _id points to. They give an
    // empty result when the chord list has no such id.
    const ChordDescription* cd = descr();
    return cd ? cd->xmlKind : QString();
}

QString Harmony::musicXmlText() const
{
    const ChordDescription* cd = descr();
    return cd ? cd->xmlText : QString();
}

QString Harmony::xmlSymbols() const
{
    const ChordDescription* cd = descr();
    return cd ? cd->xmlSymbols : QString();
}

QString Harmony::xmlParens() const
{
    const ChordDescription* cd = descr();
    return cd ? cd->xmlParens : QString();
}

QStringList Harmony::xmlDegrees() const
{
    const ChordDescription* cd = descr();
    return cd ? cd->xmlDegrees : QStringList();
}

void Harmony::setXmlSourceKind(const QString& kind, const QString& text)
{
    _xmlSourceKind = kind;
    _xmlSourceText = text;
    // The name current at this moment is stored as the key for the two getters, so the extension
    // name has to be set before this call. Once it changes, both return empty strings.
    _xmlSourceName = _textName;
}

QString Harmony::xmlSourceKind() const
{
    return _textName == _xmlSourceName ? _xmlSourceKind : QString();
}

QString Harmony::xmlSourceText() const
{
    return _textName == _xmlSourceName ? _xmlSourceText : QString();
}

const ChordDescription* Harmony::fromXml(const QString& kind) const
{
    const QString lowerKind = kind.toLower();
    for (const ChordDescription& cd : *chordList()) {
        if (lowerKind == cd.xmlKind) {
            return &cd;
        }
    }
    return nullptr;
}

const ChordDescription* Harmony::fromXml(const QString& kind, const QList<HDegree>& degrees) const
{
    QStringList texts;
    for (const HDegree& d : degrees) {
        texts += d.text();
    }
    const QString lowerKind = kind.toLower();
    for (const ChordDescription& cd : *chordList()) {
        // The degrees are compared as a list of texts, so their number and order must match as
        // well: the same degrees in another order do not find the description.
        if (lowerKind == cd.xmlKind.toLower() && texts == cd.xmlDegrees) {
            return &cd;
        }
    }
    return nullptr;
}

const ChordDescription* Harmony::fromXml(const QString& kind, const QString& kindText, const QString& symbols,
                                         const QString& parens, const QList<HDegree>& degrees)
{
    ParsedChord* pc = new ParsedChord;
    // Name and parse are both stored before getDescription() is called, since it may have to
    // generate a description from them. The new parse belongs to this object from then on, and the
    // old one is deleted.
    _textName = pc->fromXml(kind, kindText, symbols, parens, degrees, chordList());
    delete _parsedForm;
    _parsedForm = pc;
    return getDescription(_textName, pc);
}

// ---------------------------------------------------------------------------
// typed chords
// ---------------------------------------------------------------------------

const ChordDescription* Harmony::parseHarmony(const QString& ss, int* root, int* bass, bool syntaxOnly)
{
    // The state of the previous chord is cleared before any return below, also when syntaxOnly is
    // set. A check while typing therefore drops the old id, parse and name too.
    _id = -1;
    delete _parsedForm;
    _parsedForm = nullptr;
    _textName.clear();
    // The final space has to be noticed on ss, because simplified() removes it.
    const bool useLiteral = ss.endsWith(QLatin1Char(' '));

    if (_harmonyType == HarmonyType::ROMAN) {
        _userText = ss;
        _textName = ss;
        *root = TPC_INVALID;
        *bass = TPC_INVALID;
        return nullptr;
    }

    QString s = ss.simplified();
    _leftParen = s.startsWith(QLatin1Char('('));
    if (_leftParen) {
        s.remove(0, 1);
    }
    // The opening parenthesis is already gone, so a closing one belongs to the whole symbol only
    // if it has no partner left. (C7) is stripped to C7, while C7(b9) has one of each and keeps
    // both for the extension.
    _rightParen = s.endsWith(QLatin1Char(')')) && s.count(QLatin1Char('(')) < s.count(QLatin1Char(')'));
    if (_rightParen) {
        s.chop(1);
    }
    if (_leftParen || _rightParen) {
        s = s.simplified();
    }
    // This return, like the one for text without a root, leaves root and bass as the caller set
    // them, so they should start as TPC_INVALID.
    if (s.isEmpty()) {
        return nullptr;
    }
    const bool preferMinor = score()->styleB(Sid::lowerCaseMinorChords) && s.at(0).isLower();

    if (_harmonyType == HarmonyType::NASHVILLE) {
        // The function is a digit with at most one character before it: b3m7 splits into b3 and
        // m7, and 4 stands alone. With no digit in the first two places it is empty and the whole
        // text is the extension.
        int n = 0;
        if (s.at(0).isDigit()) {
            n = 1;
        } else if (s.size() > 1 && s.at(1).isDigit()) {
            n = 2;
        }
        _function = s.left(n);
        s = s.mid(n);
        *root = TPC_INVALID;
        *bass = TPC_INVALID;
    } else {
        // The spelling has to be current before a note name is read: B is tpc 19 in standard
        // spelling but 12 in German.
        determineRootBaseSpelling();
        int idx = 0;
        const int r = readHarmonyNoteName(s, _rootSpelling, _rootCase, idx);
        if (r == TPC_INVALID) {
            if (s.startsWith(QLatin1Char('/'))) {
                // The failed read has left a length in idx. For /E in standard spelling that is 1,
                // which would make the count for mid() below -1, meaning the whole rest, and the
                // bass would also land in the extension.
                idx = 0;  // a chord given by its bass alone
            } else {
                _userText = s;
                _textName = s;
                return nullptr;
            }
        }
        *root = r;
        *bass = TPC_INVALID;
        // The last slash is the one that counts, so C6/9/E gives the extension 6/9 and the bass E.
        const int slash = s.lastIndexOf(QLatin1Char('/'));
        if (slash < 0) {
            s = s.mid(idx);
        } else {
            const QString bassText = s.mid(slash + 1).simplified();
            s = s.mid(idx, slash - idx).simplified();
            int bassLength = 0;
            int b = readHarmonyNoteName(bassText, _bassSpelling, _bassCase, bassLength);
            // A bass has to use up all the text behind the slash. In C6/9 the 9 is no note, so the
            // slash and 9 are joined to the 6 again.
            if (bassLength != bassText.size()) {
                b = TPC_INVALID;
            }
            *bass = b;
            if (b == TPC_INVALID) {
                s += QLatin1Char('/') + bassText;  // 6/9 stays in the extension
            }
        }
    }

    _userText = s;
    const ChordDescription* cd = nullptr;
    if (!useLiteral) {
        _parsedForm = new ParsedChord;
        _parsedForm->parse(s, chordList(), syntaxOnly, preferMinor);
        // The minor came from the lower-case root and is not in the typed extension, so the name
        // is taken from the parse instead.
        if (preferMinor) {
            s = _parsedForm->name();
        }
        cd = descr(s, _parsedForm);
    } else {
        // A literal name is looked up by exact match alone, and _parsedForm stays null.
        cd = descr(s);
    }
    if (cd) {
        _id = cd->id;
        if (!cd->names.isEmpty()) {
            _textName = cd->names.first();
        }
    } else {
        _textName = s;
    }
    return cd;
}

void Harmony::setHarmony(const QString& s)
{
    int r = TPC_INVALID;
    int b = TPC_INVALID;
    const ChordDescription* cd = parseHarmony(s, &r, &b);
    // The text was understood but the chord list has no such chord, so a description is added to
    // it from the name and parse that parseHarmony() has just stored.
    if (!cd && _parsedForm && _parsedForm->parseable()) {
        cd = generateDescription();
        _id = cd->id;
    } else if (!cd) {
        // Empty text, Roman numerals and text with no root arrive here, as parseHarmony() returned
        // before making a parse. The tpcs are cleared so that the former chord's root and bass do
        // not linger, while _textName keeps whatever was stored.
        clearTextList();
        _id = -1;
        _rootTpc = TPC_INVALID;
        _bassTpc = TPC_INVALID;
        render();
        return;
    }
    // The tpcs are stored before render(), which takes no arguments and works from the object's
    // own fields.
    _rootTpc = r;
    _bassTpc = b;
    render();
}

}  // namespace Cv
