#ifndef CV_READ206_H
#define CV_READ206_H

#include <vector>

#include <QMap>
#include <QString>
#include <QVariant>

#include "accidentaltype.h"
#include "notes/notehead.h"
#include "sid.h"
#include "symid.h"

namespace Cv {

class CvStyle;
class Breath;
class Element;
class Image;
class Fraction;
class Chord;
class ChordRest;
class Instrument;
class DurationElement;
class Lyrics;
class Measure;
class Part;
class Spanner;
class Note;
class Tuplet;
class Accidental;
class Hairpin;
class Ottava;
class PageFormat;
class Pedal;
class Score;
class Segment;
class Slur;
class Staff;
class SlurTie;
class TextBase;
class TextLineBase;
class Tie;
class Trill;
class Volta;
class XmlReader;

// Old user text styles beyond the twelfth: old name -> values, keyed by the
// style ids of "User-1".
using ExcessTextStyles206 = QMap<QString, QMap<Sid, QVariant>>;
ExcessTextStyles206& excessTextStyles206();

// The style defaults of files of version 2.06: the built-in defaults
// overlaid by the embedded legacy style file; built on the first call.
CvStyle* styleDefaults206();

// Reads an old page-layout element into the page values of the style.
void readPageFormat(CvStyle* style, XmlReader& e);
// The page values of the style, in inches.
void initPageFormat(CvStyle* style, PageFormat* pf);
void setPageFormat(CvStyle* style, const PageFormat& pf);

// The symbol of an old articulation name; noSym when none.
SymId oldArticulationNames2SymId(const QString& name);
// An old "Articulation" element as an Articulation, or a Fermata for the
// fermata symbols; the owner (chord, rest or bar line) gives score and
// track. Never null.
Element* readArticulation(Element* owner, XmlReader& e);

// Old numeric note head groups and types.
NoteHead::Group convertHeadGroup206(int n);
NoteHead::Type convertHeadType206(int n);

// One child of a "Style" element other than "TextStyle" and "ChordList",
// older tags included; unknown ones are skipped.
void readStyleTag(CvStyle* style, XmlReader& e);
// After a "Style" element: a changed chord description file replaces the
// chord list unless the element held one.
void finishChordList(CvStyle* style, const QString& oldChordDescriptionFile, bool chordListTag);
// Reads an old "Style" element into the score's style and sets the score
// font it names.
void readStyle206(Score* score, XmlReader& e);
// Reads an old "TextStyle" element into the values of the matching text
// style, of the next free user style, or of an excess entry.
void readTextStyle206(CvStyle* style, XmlReader& e, ExcessTextStyles206& excess);
// Reads an old text element: its "style" child first, wherever it stands,
// then its other children.
void readText206(XmlReader& e, TextBase* t, Element* owner);
// The style named by a "style" child in the XML of an old text; empty when none.
QString oldTextStyleName206(const QString& xml);
// Gives t the style named in the text's XML; false when none is named.
bool applyTextStyle206(const QString& xml, XmlReader& e, TextBase* t, Element* owner);
// An old "halign" or "valign" child of a text: the bits of that direction
// are replaced and the alignment stops following the style; vcenter is the
// word for the vertical centre.
void readOldTextAlign(XmlReader& e, TextBase* t, const char* vcenter);
// One property tag of an old text; false when nothing reads it.
bool readTextProperties206(XmlReader& e, TextBase* t);
// Turns an old offset from the staff's top into a placement above or below
// the staff with an offset from that side.
void convertPlacement206(Element* e);

// Lines of older files: one property tag (false when nothing reads it),
// or a whole element read into a spanner made by the caller.
bool readSlurTieProperties206(XmlReader& e, SlurTie* st);
void readSlur206(XmlReader& e, Slur* s);
void readTie206(XmlReader& e, Tie* t);
bool readTextLineProperties206(XmlReader& e, TextLineBase* tl);
void readTextLine206(XmlReader& e, TextLineBase* tl);
void readPedal206(XmlReader& e, Pedal* p);
void readOttava206(XmlReader& e, Ottava* o);
void readVolta206(XmlReader& e, Volta* v);
void readTrill206(XmlReader& e, Trill* t);
void readHairpin206(XmlReader& e, Hairpin* h);
// A score- or measure-level line element by the reader of its type.
void readSpanner206(XmlReader& e, Spanner* sp);
// Canzo::lastError from the reader's error.
void setReadErrorMessage(const XmlReader& e);
// The tags of the lines a "Score" element holds.
bool isScoreSpannerTag(const QStringRef& tag);
// The line the reader stands on, made by name; null, the element skipped,
// when the tag names no line.
Spanner* newScoreSpanner(XmlReader& e, Score* score);
// An old "endings" element: numbers split at commas, empty parts dropped.
std::vector<int> readOldVoltaEndings(XmlReader& e);
// An "Accidental" element with its type by an old name.
void readAccidental206(Accidental* a, XmlReader& e);
// The type of an old accidental name; none for other names.
AccidentalType oldAccidentalType206(const QString& name);
// One child of an old "Accidental" other than "subtype"; false when
// nothing reads it.
bool readAccidentalProperties206(Accidental* a, XmlReader& e);

// Chords, rests, notes and tuplets of older files: one property tag (false
// when nothing reads it), or a whole element read into one made by the caller.
bool readDurationProperties206(XmlReader& e, DurationElement* de);
bool readChordRestProperties206(XmlReader& e, ChordRest* cr);
bool readChordProperties206(XmlReader& e, Chord* ch);
bool readNoteProperties206(Note* n, XmlReader& e);
bool readTupletProperties206(XmlReader& e, Tuplet* t);
// A rest or measure repeat.
void readRest206(ChordRest* cr, XmlReader& e);
// A note already in its chord: old accidental and head numbers; missing
// spellings follow the staff's key and the instrument.
void readNote206(Note* n, XmlReader& e);
void readLyrics206(Lyrics* l, XmlReader& e);

// Deletes an element read but not kept; a link group it alone made leaves
// the reader's table of link ids.
void deleteReadElement206(XmlReader& e, Element* el);
// el takes its track's slot of s; an element read there before, a second
// clef, key, time signature, bar line or breath of one place, gives way.
void addReplacing206(Segment* s, Element* el);
// The "len" attribute "n/d" of an old measure into len (kept without two
// parts, or shorter than a tick); false, with the reader's error raised, for
// a numerator or denominator below 1.
bool readOldMeasureLen(XmlReader& e, Fraction* len);
// An old measure's "stretch"; 0 raises the reader's error.
void readOldMeasureStretch(XmlReader& e, Measure* m);
// Reads an old "Breath" and places it after the chord or rest the reader
// stepped back to, else after the one at lastTick; its segment.
Segment* readOldBreath(XmlReader& e, Measure* m, Breath* breath, const Fraction& lastTick);
// A line inside an old measure at the reader's tick and track: slurs by
// their own reader, other lines by readLine; an end read before it by id
// gives its end.
void readOldMeasureSpanner(XmlReader& e, Score* score, void (*readLine)(XmlReader&, Spanner*));
// One child of an old measure that the older formats share (numbering and
// repeat flags, spacers, staff visibility, beams, spanner ends, multi-measure
// rests); false when it is none of them.
bool readOldMeasureTag(XmlReader& e, Measure* m, int staffIdx);
// One staff's "Measure" element into a measure whose tick, length and time
// signature the caller set.
void readMeasure206(Measure* m, int staffIdx, XmlReader& e);
// Reads an old "Measure" of a staff into a measure (readMeasure206 or the
// 1.14 reader).
using ReadOldMeasure = void (*)(Measure* m, int staffIdx, XmlReader& e);
// Reads the first staff's measure m, which has its tick, length and
// signature, and places it: an ordinary measure is appended and the reader
// moves past it (true); a multi-measure rest hangs at the last measure
// read. After a read error m is appended, as its contents may be referred
// to already.
bool readOldFirstStaffMeasure(Score* score, XmlReader& e, Measure* m, ReadOldMeasure read);
// Reads a later staff's measure into current (a new measure at the reader's
// tick when the first staff had none left); the measure for the staff's
// next one. Null after a read error.
Measure* readOldLaterStaffMeasure(Score* score, int staffIdx, XmlReader& e, Measure* current, ReadOldMeasure read);
// An old "Drum" element into the instrument's drum set: the first one of
// an instrument replaces the standard set. One whose pitch lies outside
// 0-127 is skipped whole.
void readDrum206(Instrument* instr, bool* customDrumset, XmlReader& e);
// An old "ChordList" element replaces the style's chord list.
void readOldChordList(CvStyle* style, XmlReader& e);
// A new staff of the part, appended to the part's and the score's staves.
Staff* appendOldStaff(Part* part);
// An "Image" element on the reader's track; null, the element skipped, when
// images are not loaded.
Image* readOldImage(XmlReader& e, Score* score);
// The children of a "Part" element; the part already belongs to its score.
void readPart206(Part* part, XmlReader& e);
// The children of one "Score" element, the master score's or a part
// score's; false when the reader stopped with an error.
bool readScore206(Score* score, XmlReader& e);

}  // namespace Cv

#endif
