#ifndef CV_CAPELLA_CONVERTCAPELLA_H
#define CV_CAPELLA_CONVERTCAPELLA_H

#include <memory>
#include <vector>

#include <QFont>

#include "capella.h"

namespace Cv {

class ChordRest;
class VBox;
class Score;
class Segment;
class TextBase;

// Fills the empty score from the document; xmlSource tells how note pitches
// are given. Throws CapellaError when the document names a staff it lacks.
void convertCapella(Score* score, const Capella& cap, bool xmlSource);

// The italic and bold of font, and its size when it has one.
void setCapellaTextFont(TextBase* text, const QFont& font);
// Texts, dynamics, fermatas, caesuras, arpeggios and chord symbols of a chord or rest.
void convertTextObjects(Score* score, const DrawObjList& objects, Segment* s, int track, ChordRest* cr);
// Frame texts, slurs, hairpins, voltas and trills, once the whole voice exists.
void convertSpanObject(const BasicDrawObj* o, Score* score, int track, const Fraction& tick, const NoteObj* owner,
                       const std::vector<std::unique_ptr<NoteObj>>& objects);
bool findSpanEnds(int noteRange, Score* score, int track, const Fraction& tick, ChordRest*& cr1, ChordRest*& cr2,
                  const NoteObj* owner, const std::vector<std::unique_ptr<NoteObj>>& objects);

// The time a chord or rest takes in its voice at tick: tuplets applied, full measures counted.
Fraction capellaObjectLength(Score* score, const NoteObj* n, const Fraction& tick);
// The score's first frame, made before the first measure when there is none.
VBox* capellaTitleFrame(Score* score);

}  // namespace Cv

#endif
