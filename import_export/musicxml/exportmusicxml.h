// Writes one score as a MusicXML 3.1 partwise document.
//
// One exporter serves one write() call. The driver (exportmusicxml.cpp)
// walks parts, pages, systems and measures and keeps the current position
// `tick` with its divisions; the element writers live in sources named by
// their concern (attributes, notes, notations, bar lines, directions, lines,
// part list, layout, harmony, lyrics) and share the members below.

#ifndef CV_EXPORTMUSICXML_H
#define CV_EXPORTMUSICXML_H

#include <array>
#include <map>
#include <set>
#include <vector>

#include <QHash>
#include <QPointF>
#include <QString>

#include "core/fraction.h"
#include "file/xmlwriter.h"

#include "attributes.h"
#include "glissandohandler.h"
#include "measurenumberstatehandler.h"
#include "measureprintcontext.h"
#include "slurhandler.h"

class QIODevice;

namespace Cv {

class BarLine;
class CvZipWriter;
class Chord;
class ChordRest;
class Dynamic;
class Element;
class FiguredBass;
class FretDiagram;
class Hairpin;
class Harmony;
class Instrument;
class KeySig;
class Lyrics;
class Measure;
class Notations;
class Ornaments;
class Ottava;
class Part;
class Pedal;
class RehearsalMark;
class Rest;
class Score;
class Segment;
class Spanner;
class Symbol;
class Technical;
class TempoText;
class Text;
class TextBase;
class TextLineBase;
class TimeSig;
class Trill;
enum class ClefType : signed char;

using TrillHash = QHash<const ChordRest*, const Trill*>;
using FigBassMap = std::map<int, const FiguredBass*>;
using MxmlInstrumentMap = std::map<const Instrument*, int>;

class ExportMusicXml
{
public:
    explicit ExportMusicXml(Score* s);

    // driver (exportmusicxml.cpp)
    void write(QIODevice* dev);
    void writeParts();
    void writeMeasure(const Measure* m, int partIndex, int staffCount, MeasureNumberStateHandler& mnsh,
                      FigBassMap& fbMap, MeasurePrintContext& mpc, std::set<const Spanner*>& spannersStopped);
    void writeMeasureTracks(const Measure* m, int partIndex, int strack, int staves, bool useDrumset,
                            FigBassMap& fbMap, std::set<const Spanner*>& spannersStopped);
    void calcDivisions();
    void moveToTick(const Fraction& t);
    Fraction tick() const { return _tick; }
    XmlWriter& xml() { return _xml; }
    Score* score() const { return _score; }
    // divisions per quarter note of the part being written
    int divisions() const { return _divisions; }
    // a length as a whole number of divisions (truncated toward zero)
    int toDivisions(const Fraction& f) const;
    double millimeters() const { return _millimeters; }
    int tenths() const { return _tenths; }
    Attributes& attributes() { return _attr; }

private:
    std::vector<int> _partDivisions;  // per part, set by calcDivisions

public:

    // attributes (exportattributes.cpp)
    void keysig(const KeySig* ks, ClefType ct, int staff = 0, bool visible = true);
    void timesig(const TimeSig* tsig);
    void clef(int staff, const ClefType ct, const QString& extraAttributes = QString());
    void exportDefaultClef(const Part* part, const Measure* m);
    void findAndExportClef(const Measure* m, int staves, int strack, int etrack);
    void keysigTimesig(const Measure* m, const Part* p);
    void writeInstrumentDetails(const Instrument* instrument);
    // -- attributes end

    // notes, chords and rests (exportnotes.cpp)
    void writeElement(Element* el, const Measure* m, int sstaff, bool useDrumset);
    void chord(Chord* chord, int staff, const std::vector<Lyrics*>* ll, bool useDrumset);
    void rest(Rest* rest, int staff);
    // -- notes end

    // bar lines, repeats and endings (exportbarlines.cpp)
    void barlineLeft(const Measure* m, int strack);
    void barlineRight(const Measure* m, int strack, int etrack);
    void barlineMiddle(const BarLine* bl);
    // -- bar lines end

    // notations (exportnotations.cpp)
    void chordAttributes(Chord* chord, Notations& notations, Technical& technical, TrillHash& trillStart,
                         TrillHash& trillStop);
    void wavyLineStartStop(const ChordRest* cr, Notations& notations, Ornaments& ornaments, TrillHash& trillStart,
                           TrillHash& trillStop);
    int findTrill(const Trill* tr) const;
    // -- notations end

    // text directions (exportdirections.cpp)
    void dynamic(const Dynamic* dyn, int staff);
    void tempoText(const TempoText* text, int staff);
    void words(const TextBase* text, int staff);
    void rehearsal(const RehearsalMark* rmk, int staff);
    void tboxTextAsWords(const TextBase* text, int staff, QPointF position);
    void symbol(const Symbol* sym, int staff);
    // -- directions end

    // line directions (exportlines.cpp)
    void hairpin(const Hairpin* hp, int staff, const Fraction& tick);
    void ottava(const Ottava* ot, int staff, const Fraction& tick);
    void pedal(const Pedal* pd, int staff, const Fraction& tick);
    void textLine(const TextLineBase* tl, int staff, const Fraction& tick);
    int findBracket(const TextLineBase* tl) const;
    int findDashes(const TextLineBase* tl) const;
    int findHairpin(const Hairpin* hp) const;
    int findOttava(const Ottava* ot) const;
    // -- lines end

    // layout, print and credits (exportlayout.cpp)
    double getTenthsFromInches(double inches) const;
    double getTenthsFromDots(double dots) const;
    void print(const Measure* m, int partIndex, int staffCount, int staves, const MeasurePrintContext& mpc);
    void credits(XmlWriter& xml);
    void work();
    // -- layout end

    // harmony and figured bass (exportharmony.cpp)
    void harmony(const Harmony* h, const FretDiagram* fd, int offset = 0);
    // -- harmony end

    // lyrics (exportlyrics.cpp)
    void lyrics(const std::vector<Lyrics*>* ll, int trk);
    // -- lyrics end

private:
    Score* _score;
    XmlWriter _xml;
    SlurHandler _sh;
    GlissandoHandler _gh;
    Fraction _tick;
    Attributes _attr;
    std::array<const TextLineBase*, 6> _brackets;
    std::array<const TextLineBase*, 6> _dashes;
    std::array<const Hairpin*, 6> _hairpins;
    std::array<const Ottava*, 6> _ottavas;
    std::array<const Trill*, 6> _trills;
    int _divisions;
    double _millimeters;
    int _tenths;
    TrillHash _trillStart;
    TrillHash _trillStop;
    MxmlInstrumentMap _instrMap;
    // the score instruments of the part written, by instrument and channel
    std::vector<std::pair<const Instrument*, int>> _partSounds;
};

// Driver helpers shared by the writers.
QString durationTypeName(const Fraction& d, int& dots);
int annotationTrack(int track, const Segment* seg);
bool writeAnnotation(ExportMusicXml& exp, const Element* e, int sstaff);
void writeHarmonies(ExportMusicXml& exp, int track, const Segment* seg, int offset);

// File entry points: plain and compressed MusicXML to a device or a path.
// False when the output could not be written.
bool saveXml(Score* score, QIODevice* device);
bool saveXml(Score* score, const QString& name);
// Nothing is written, and Canzo::lastError says why, when the reader would
// refuse the container.
bool saveMxl(Score* score, QIODevice* device);
bool saveMxl(Score* score, const QString& name);
// Adds the container description and the document, under name, to zip.
void writeMxlContainer(Score* score, CvZipWriter& zip, const QString& name);

}  // namespace Cv

#endif
