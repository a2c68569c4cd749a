// Accidental and note-type conversions shared by the MusicXML reader and writer.

#include "musicxmlsupport.h"

#include <cmath>

#include <QDomElement>
#include <QStringList>

#include "notes/accidental.h"
#include "marks/articulation.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "model/scoreelement.h"

namespace Cv {

namespace {

// One row serves both directions: writing looks up the name by symbol, reading the symbol by name.
// Both searches take the first match, so a symbol or name entered twice would make the later row
// unreachable in that direction.
struct MxmlAccidentalName {
    SymId sym;
    const char* name;
};

// The accidentals MusicXML can name, by the symbol the accidental table draws them with.
const MxmlAccidentalName mxmlAccidentalNames[] = {
    { SymId::accidentalFlat, "flat" },
    { SymId::accidentalNatural, "natural" },
    { SymId::accidentalSharp, "sharp" },
    { SymId::accidentalDoubleSharp, "double-sharp" },
    { SymId::accidentalDoubleFlat, "flat-flat" },
    { SymId::accidentalTripleSharp, "triple-sharp" },
    { SymId::accidentalTripleFlat, "triple-flat" },
    { SymId::accidentalNaturalFlat, "natural-flat" },
    { SymId::accidentalNaturalSharp, "natural-sharp" },
    { SymId::accidentalQuarterToneFlatArrowUp, "flat-up" },
    { SymId::accidentalThreeQuarterTonesFlatArrowDown, "flat-down" },
    { SymId::accidentalQuarterToneSharpNaturalArrowUp, "natural-up" },
    { SymId::accidentalQuarterToneFlatNaturalArrowDown, "natural-down" },
    { SymId::accidentalThreeQuarterTonesSharpArrowUp, "sharp-up" },
    { SymId::accidentalQuarterToneSharpArrowDown, "sharp-down" },
    { SymId::accidentalFiveQuarterTonesSharpArrowUp, "double-sharp-up" },
    { SymId::accidentalThreeQuarterTonesSharpArrowDown, "double-sharp-down" },
    { SymId::accidentalThreeQuarterTonesFlatArrowUp, "flat-flat-up" },
    { SymId::accidentalFiveQuarterTonesFlatArrowDown, "flat-flat-down" },
    { SymId::accidentalArrowDown, "arrow-down" },
    { SymId::accidentalArrowUp, "arrow-up" },
    { SymId::accidentalQuarterToneFlatStein, "quarter-flat" },
    { SymId::accidentalThreeQuarterTonesFlatZimmermann, "three-quarters-flat" },
    { SymId::accidentalQuarterToneSharpStein, "quarter-sharp" },
    { SymId::accidentalThreeQuarterTonesSharpStein, "three-quarters-sharp" },
    { SymId::accidentalBuyukMucennebFlat, "double-slash-flat" },
    { SymId::accidentalBakiyeFlat, "slash-flat" },
    { SymId::accidentalKucukMucennebSharp, "slash-quarter-sharp" },
    { SymId::accidentalBuyukMucennebSharp, "slash-sharp" },
    { SymId::accidentalSori, "sori" },
    { SymId::accidentalKoron, "koron" },
};

// The first accidental type drawn with symbol id; NONE when there is none.
AccidentalType mxmlAccidentalTypeOfSym(SymId id)
{
    // The index in accList is the numeric value of the AccidentalType, so this search relies on
    // the table being in the order of the enum.
    for (size_t i = 0; i < Accidental::accList.size(); ++i) {
        if (Accidental::accList[i].sym == id) {
            return AccidentalType(i);
        }
    }
    return AccidentalType::NONE;
}

}  // namespace

// Returns the entry of the list rather than the argument, so the caller gets the exact spelling,
// as in "neapolitan" giving "Neapolitan". Spaces are not trimmed.
QString mxmlHarmonyKind(const QString& kind)
{
    static const QStringList kinds {
        "major",          "minor",          "augmented",        "diminished",         "dominant",
        "major-seventh",  "minor-seventh",  "diminished-seventh", "augmented-seventh", "half-diminished",
        "major-minor",    "major-sixth",    "minor-sixth",      "dominant-ninth",     "major-ninth",
        "minor-ninth",    "dominant-11th",  "major-11th",       "minor-11th",         "dominant-13th",
        "major-13th",     "minor-13th",     "suspended-second", "suspended-fourth",   "Neapolitan",
        "Italian",        "French",         "German",           "pedal",              "power",
        "Tristan",        "other",          "none",
    };
    for (const QString& k : kinds) {
        if (k.compare(kind, Qt::CaseInsensitive) == 0) {
            return k;
        }
    }
    return QString();
}

int mxmlPanDegrees(int pan)
{
    // The centre lies at 63.5, between two pans, so 0 gives -90 and 127 gives 90. The cast cuts
    // towards zero: pan 95 is 44.6 degrees and gives 44.
    return int((pan - 63.5) / 63.5 * 90.0);
}

// Tries all 128 pans against mxmlPanDegrees, because the cut to whole degrees there cannot be
// undone by a formula. Degrees beyond either end give 0 or 127.
int mxmlPanFromDegrees(double degrees)
{
    const double exact = (degrees + 90) / 180 * 127;
    int best = 0;
    for (int pan = 1; pan <= 127; ++pan) {
        const double d = std::abs(mxmlPanDegrees(pan) - degrees);
        const double bestD = std::abs(mxmlPanDegrees(best) - degrees);
        // Of two pans equally near in degrees, the one nearer the uncut position wins. For 45
        // degrees, pan 95 gives 44 and pan 96 gives 46, both one off; the exact position is 95.25,
        // so 95 stays. The 1e-9 keeps floating-point noise from deciding a tie.
        if (d < bestD - 1e-9 || (d < bestD + 1e-9 && std::abs(pan - exact) < std::abs(best - exact) - 1e-9)) {
            best = pan;
        }
    }
    return best;
}

double mxmlVolumePercent(int volume)
{
    return volume / 127.0 * 100.0;
}

// The small addend makes up for digits lost in writing. Volume 90 is 70.866142 per cent; written
// as 70.8661 it comes back as 89.99995, which the cast alone would cut to 89. The result is held
// to 0 to 127.
int mxmlVolumeFromPercent(double percent)
{
    // the per cent is written to six digits
    return qBound(0, int(percent / 100 * 127 + 1e-3), 127);
}

QString accidentalType2MxmlString(AccidentalType type)
{
    // The size check comes before the symbol lookup, so a type beyond the table gives an empty
    // string, as NONE does.
    if (type == AccidentalType::NONE || size_t(type) >= Accidental::accList.size()) {
        return QString();
    }
    return accSymId2MxmlString(Accidental::subtype2symbol(type));
}

// Empty for noSym and for a symbol that has no row in the table, so a caller must be ready to have
// no name to write.
QString accSymId2MxmlString(SymId id)
{
    if (id == SymId::noSym) {
        return QString();
    }
    for (const MxmlAccidentalName& row : mxmlAccidentalNames) {
        if (row.sym == id) {
            return QString::fromLatin1(row.name);
        }
    }
    return QString();
}

SymId mxmlString2accSymId(const QString& mxmlName)
{
    // A second spelling of the double sharp. It is kept out of the table, whose row for that
    // symbol holds the name used for writing, "double-sharp".
    if (mxmlName == QLatin1String("sharp-sharp")) {
        return SymId::accidentalDoubleSharp;
    }
    for (const MxmlAccidentalName& row : mxmlAccidentalNames) {
        if (mxmlName == QLatin1String(row.name)) {
            return row.sym;
        }
    }
    return SymId::noSym;
}

// Goes from name to symbol to type, so a name is understood only if the table has it and an
// accidental is drawn with its symbol; otherwise the result is NONE. Since the natural is dropped
// from "natural-sharp" and "natural-flat", those two names do not survive reading and writing
// through the type.
AccidentalType mxmlString2accidentalType(const QString& mxmlName)
{
    SymId id = mxmlString2accSymId(mxmlName);
    // The engine has no natural-sharp or natural-flat note accidental of its own.
    if (id == SymId::accidentalNaturalSharp) {
        id = SymId::accidentalSharp;
    } else if (id == SymId::accidentalNaturalFlat) {
        id = SymId::accidentalFlat;
    }
    if (id == SymId::noSym) {
        return AccidentalType::NONE;
    }
    return mxmlAccidentalTypeOfSym(id);
}

// Turns an alteration in semitones into an accidental, for steps of a half from -2 to 2. The match
// allows less than 0.001 either way: 0.4995 is taken as 0.5, while 0.4 gives NONE. An alteration
// of 0 gives the natural, not NONE.
AccidentalType microtonalGuess(double val)
{
    struct Guess {
        double value;
        SymId sym;
    };
    static const Guess guesses[] = {
        { -2.0, SymId::accidentalDoubleFlat },
        { -1.5, SymId::accidentalThreeQuarterTonesFlatZimmermann },
        { -1.0, SymId::accidentalFlat },
        { -0.5, SymId::accidentalQuarterToneFlatStein },
        { 0.0, SymId::accidentalNatural },
        { 0.5, SymId::accidentalQuarterToneSharpStein },
        { 1.0, SymId::accidentalSharp },
        { 1.5, SymId::accidentalThreeQuarterTonesSharpStein },
        { 2.0, SymId::accidentalDoubleSharp },
    };
    const double delta = 0.001;
    for (const Guess& g : guesses) {
        if (g.value - delta < val && val < g.value + delta) {
            return mxmlAccidentalTypeOfSym(g.sym);
        }
    }
    return AccidentalType::NONE;
}

bool isLaissezVibrer(SymId id)
{
    return id == SymId::articLaissezVibrerAbove || id == SymId::articLaissezVibrerBelow;
}

bool hasLaissezVibrer(const Chord* chord)
{
    for (const Articulation* a : chord->articulations()) {
        if (isLaissezVibrer(a->symId())) {
            return true;
        }
    }
    return false;
}

// Accepts a whole number written with a single ".0", so "4.0" gives 4. Other decimals such as
// "4.5" fail: the result is 0 and ok, when given, is set to false.
int MxmlSupport::stringToInt(const QString& s, bool* ok)
{
    QString str = s;
    if (str.endsWith(QLatin1String(".0"))) {
        str.chop(2);
    }
    return str.toInt(ok, 10);
}

// The length is in whole notes. An unknown or empty type gives 0/0, which calculateFraction tells
// from a real length by isValid.
Fraction MxmlSupport::noteTypeToFraction(const QString& type)
{
    static const struct {
        const char* name;
        int numerator;
        int denominator;
    } noteTypes[] = {
        { "1024th", 1, 1024 }, { "512th", 1, 512 }, { "256th", 1, 256 }, { "128th", 1, 128 },
        { "64th", 1, 64 }, { "32nd", 1, 32 }, { "16th", 1, 16 }, { "eighth", 1, 8 },
        { "quarter", 1, 4 }, { "half", 1, 2 }, { "whole", 1, 1 }, { "breve", 2, 1 },
        { "long", 4, 1 }, { "maxima", 8, 1 },
    };
    for (const auto& t : noteTypes) {
        if (type == QLatin1String(t.name)) {
            return Fraction(t.numerator, t.denominator);
        }
    }
    return Fraction(0, 0);
}

// Each dot adds half of what was added before it, and the tuplet ratio scales the sum. A quarter
// with two dots is 1/4 + 1/8 + 1/16 = 7/16; with 2 normal notes for 3 actual ones it becomes 7/24.
// If either note count is not positive, the length is left unscaled.
Fraction MxmlSupport::calculateFraction(const QString& type, int dots, int normalNotes, int actualNotes)
{
    Fraction f = noteTypeToFraction(type);
    if (!f.isValid()) {
        return f;
    }
    const Fraction base = f;
    Fraction dot = base;
    for (int i = 0; i < dots; ++i) {
        dot /= 2;
        f += dot;
    }
    if (normalNotes > 0 && actualNotes > 0) {
        f *= Fraction(normalNotes, actualNotes);
    }
    return f.reduced();
}

// Non-positive divisions give the invalid fraction 0/0.
QString domError(const QDomElement& e)
{
    QString m;
    // Qt reports -1 for a position it does not know, so the position is added only when positive.
    if (e.lineNumber() > 0) {
        m += QString("line:%1 ").arg(e.lineNumber());
    }
    if (e.columnNumber() > 0) {
        m += QString("col:%1 ").arg(e.columnNumber());
    }
    QStringList ancestors;
    // The walk ends at the document node, which is not an element. An element in a note gives
    // names such as note:measure:part, innermost first.
    for (QDomNode p = e.parentNode(); !p.isNull() && p.isElement(); p = p.parentNode()) {
        ancestors.append(p.toElement().tagName());
    }
    m += QString("%1: Unknown Node <%2>, type %3").arg(ancestors.join(':'), e.tagName()).arg(int(e.nodeType()));
    if (e.firstChild().isText()) {
        m += QString("  text node <%1>").arg(e.firstChild().toText().data());
    }
    return m;
}

QString domNotImplemented(const QDomElement& e)
{
    return Canzo::debugMode ? domError(e) : QString();
}

// Divisions count parts of a quarter note, so a whole note has four times as many: 12 at 8
// divisions is 12/32, or 3/8. Another element gives a valid zero, 0/1, and unreadable text counts
// as 0, whereas divisions that are not positive give 0/0, which a caller can tell apart.
Fraction MxmlSupport::durationAsFraction(int divisions, const QDomElement e)
{
    if (e.tagName() != QLatin1String("duration")) {
        return Fraction(0, 1);
    }
    if (divisions <= 0) {
        return Fraction(0, 0);
    }
    bool ok = false;
    int value = stringToInt(e.text(), &ok);
    if (!ok) {
        value = 0;
    }
    return Fraction(value, 4 * divisions).reduced();
}

// Changes only the flag of the property; its value has to be set separately.
void setPlacementStyleFlag(ScoreElement* element, Pid pid, const QString& placement)
{
    element->setPropertyFlags(pid, placement.isEmpty() ? PropertyFlags::STYLED : PropertyFlags::UNSTYLED);
}

}  // namespace Cv
