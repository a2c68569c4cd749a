#ifndef CV_MUSICXMLSUPPORT_H
#define CV_MUSICXMLSUPPORT_H

#include <QString>

#include "accidentaltype.h"
#include "core/fraction.h"
#include "core/property.h"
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
// A channel's pan (0 to 127) as MusicXML's degrees (-90 to 90), and the pan
// of the degrees read: the one whose degrees are nearest, so that what is
// written reads back as the same pan.
int mxmlPanDegrees(int pan);
int mxmlPanFromDegrees(double degrees);
// A channel's volume (0 to 127) as MusicXML's per cent, and the volume of
// the per cent read, rounded down but for what writing the per cent rounded.
double mxmlVolumePercent(int volume);
int mxmlVolumeFromPercent(double percent);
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
