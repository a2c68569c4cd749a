#ifndef CV_MUSICXMLSUPPORT_H
#define CV_MUSICXMLSUPPORT_H

#include <QString>

#include "accidentaltype.h"
#include "fraction.h"
#include "property.h"
#include "symid.h"

class QDomElement;

namespace Cv {

class Chord;
class ScoreElement;

// Conversions that the MusicXML reader and writer share.
QString accidentalType2MxmlString(AccidentalType type);
QString accSymId2MxmlString(SymId id);
AccidentalType mxmlString2accidentalType(const QString& mxmlName);
SymId mxmlString2accSymId(const QString& mxmlName);
AccidentalType microtonalGuess(double val);
bool isLaissezVibrer(SymId id);
bool hasLaissezVibrer(const Chord* chord);
// A chord symbol's kind as MusicXML's list of kinds spells it, the case of
// its letters aside ("tristan" is "Tristan"); empty for a kind outside it.
QString mxmlHarmonyKind(const QString& kind);
// The property follows the style unless the file gave a placement.
void setPlacementStyleFlag(ScoreElement* element, Pid pid, const QString& placement);

// What a DOM reader says of an element it does not expect: line and column
// when known, the ancestors' names from the parent outward, the tag and the
// node type, and the text of a text child. Not shown or logged.
QString domError(const QDomElement& e);
// The same, composed in debug mode only; empty otherwise.
QString domNotImplemented(const QDomElement& e);

class MxmlSupport
{
public:
    static int stringToInt(const QString& s, bool* ok = nullptr);
    static Fraction noteTypeToFraction(const QString& type);
    static Fraction calculateFraction(const QString& type, int dots, int normalNotes, int actualNotes);
    static Fraction durationAsFraction(int divisions, const QDomElement e);
};

}  // namespace Cv

#endif
