// Accidental and note-type conversions shared by the MusicXML reader and writer.

#include "musicxmlsupport.h"

#include <QDomElement>

#include "accidental.h"

namespace Cv {

QString accidentalType2MxmlString(AccidentalType) { return QString(); }
QString accSymId2MxmlString(SymId) { return QString(); }
AccidentalType mxmlString2accidentalType(const QString&) { return AccidentalType::NONE; }
SymId mxmlString2accSymId(const QString&) { return SymId(0); }
AccidentalType microtonalGuess(double) { return AccidentalType::NONE; }
bool isLaissezVibrer(SymId) { return false; }
bool hasLaissezVibrer(const Chord*) { return false; }

int MxmlSupport::stringToInt(const QString& s, bool* ok) { return s.toInt(ok); }
Fraction MxmlSupport::noteTypeToFraction(const QString&) { return Fraction(0, 1); }
Fraction MxmlSupport::calculateFraction(const QString&, int, int, int) { return Fraction(0, 1); }
Fraction MxmlSupport::durationAsFraction(int, const QDomElement) { return Fraction(0, 1); }

}  // namespace Cv
