#ifndef CV_READ114_H
#define CV_READ114_H

#include <QString>

#include "signatures/clef.h"
#include "notes/notehead.h"
#include "notes/tremolo.h"

namespace Cv {

class Box;
class CvStyle;
class Harmony;
class Lyrics;
class Measure;
class Note;
class Part;
class Pedal;
class Ottava;
class TextLine;
class StaffText;
class TempoText;
class TextBase;
class TextLineBase;
class Volta;
class XmlReader;

// The style defaults of files of version 1.14: the built-in defaults
// overlaid by the embedded legacy style file; built on the first call.
CvStyle* styleDefaults114();

// Texts of 1.14 files: one child (true when handled), or all children of
// the element. Every handled child leaves the text at offset zero with
// automatic placement.
bool readTextProperties114(XmlReader& e, TextBase* t);
void readTextElement114(XmlReader& e, TextBase* t);
void readStaffText(StaffText* t, XmlReader& e);
// "tempo" is in beats per second.
void readTempoText(TempoText* t, XmlReader& e);
// A chord symbol of a measure: its text children in the old forms.
void readHarmony114(XmlReader& e, Harmony* h);

// Notes of 1.14 files: a note already in its chord; the file's pitch and
// spelling are written ones unless the score shows concert pitch.
void readNote114(Note* n, XmlReader& e);
// Old head type and tremolo numbers; other numbers give auto and r8.
NoteHead::Type oldHeadType114(int n);
TremoloType oldTremoloType114(int n);

// Lines of 1.14 files: one child (true when handled), or a whole "Volta".
bool readLineProperties114(XmlReader& e, TextLineBase* line);
void readVoltaLine114(XmlReader& e, Volta* volta);
// The symbol name of an old numbered line symbol; programVersion is the
// file's "programVersion".
QString oldSymbolName114(int n, const QString& programVersion);

// Lines standing at the score level of 1.14 files.
void readOttava114(XmlReader& e, Ottava* o);
void readTextLine114(XmlReader& e, TextLine* tl);
void readPedal114(XmlReader& e, Pedal* p);
// A syllable of a 1.14 measure; its length counts from the reader's tick.
void readLyrics114(XmlReader& e, Lyrics* l);

// The clef of an old clef number; G for other numbers and for text.
ClefType oldClefType114(const QString& s);
// One staff's "Measure" element of a 1.14 file into a measure whose tick,
// length and time signature the caller set.
void readMeasure114(Measure* m, int staffIdx, XmlReader& e);
// The children of a "Part" element; the part already belongs to its score.
void readPart114(Part* part, XmlReader& e);
// The children of a frame element; frames inside frames nest one level.
void readBox114(XmlReader& e, Box* box);

}  // namespace Cv

#endif
