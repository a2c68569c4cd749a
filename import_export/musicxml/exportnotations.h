#ifndef CV_MXML_EXPORTNOTATIONS_H
#define CV_MXML_EXPORTNOTATIONS_H

#include <vector>

#include <QString>

#include "symid.h"

namespace Cv {

class ChordRest;
class Element;
class Fermata;
class Notations;
class XmlWriter;

// MusicXML names of articulation symbols; empty for symbols of another kind.
// The ornament name may carry attributes (e.g. `inverted-mordent long="yes"`).
QString symIdToArticulation(SymId sid);
QString symIdToOrnament(SymId sid);
QString symIdToTechnical(SymId sid);

// Tuplet start and stop marks of a chord or rest inside `notations`.
void tupletStartStop(ChordRest* cr, Notations& notations, XmlWriter& xml);
// One `fermata` element.
void writeFermata(const Fermata* a, XmlWriter& xml);
// A `fermata` element for every fermata among the elements, inside `notations`.
void writeFermatas(const std::vector<Element*>& elements, XmlWriter& xml, Notations& notations);

}  // namespace Cv

#endif
