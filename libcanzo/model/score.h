#ifndef CV_SCORE_H
#define CV_SCORE_H

#include <functional>
#include <map>
#include <set>
#include <vector>

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "accidentaltype.h"
#include "core/canzo.h"
#include "core/direction.h"
#include "core/fraction.h"
#include "edit/inputstate.h"
#include "core/interval.h"
#include "signatures/keylist.h"
#include "marks/layoutbreak.h"
#include "measurebaselist.h"
#include "text/realizedharmony.h"
#include "scorecontentstate.h"
#include "scoreelement.h"
#include "edit/selection.h"
#include "edit/selectionfilter.h"
#include "maps/spannermap.h"
#include "style/style.h"
#include "text/textstyle.h"

class QColor;
class QFileInfo;
class QStringList;
class QIODevice;
class QImage;
class QMimeData;
class QPainter;

namespace Cv {

enum class BracketType : signed char;
class Bracket;
enum class ClefType : signed char;
enum class SymId : int;
enum class OttavaType : char;
enum class HairpinType : signed char;
enum class TransposeMode : char;
enum class TransposeDirection : char;
class Articulation;
class CantoviaView;
class LayoutContext;
class Lyrics;
class Chord;
class Hairpin;
class ChordRest;
class Clef;
class CmdState;
class ConnectorInfoReader;
class EditData;
class Element;
class EventMap;
class Harmony;
class Excerpt;
class FiguredBass;
class InstrumentTemplate;
class MasterScore;
class Measure;
class MeasureBase;
class Movements;
class Note;
class Tie;
struct NoteVal;
class Page;
class Part;
class RehearsalMark;
class RepeatList;
class Rest;
class TDuration;
class Tuplet;
class ScoreFont;
class ScoreOrder;
class Segment;
class Spanner;
class Staff;
class SynthesizerState;
class System;
class TempoMap;
class Text;
class TimeSig;
class TimeSigMap;
class UndoCommand;
class UndoStack;
class XmlReader;
class XmlWriter;
struct ElementPattern;
struct NotePattern;
struct Position;
enum class ElementType;
enum class NoteType : unsigned char;
enum class SegmentType;
enum class BeatType : char;

// The kinds of play position: current, loop start, loop end.
enum class POS : char { CURRENT, LEFT, RIGHT };

// How the score is laid out: pages, one flowing page, one continuous line,
// one system.
enum class LayoutMode : char { PAGE, FLOAT, LINE, SYSTEM };

// The buttons of the note-duration pad: the note values from longa to
// 1024th, rest, and one to four dots.
enum class Pad : char {
    NOTE00, NOTE0, NOTE1, NOTE2, NOTE4, NOTE8, NOTE16, NOTE32, NOTE64, NOTE128, NOTE256, NOTE512, NOTE1024,
    REST, DOT, DOTDOT, DOT3, DOT4
};

// The step of pitch up and down: a semitone, an octave, or to the next
// note name.
enum class UpDownMode : char { CHROMATIC, OCTAVE, DIATONIC };

// A named set of layer tags.
struct Layer {
    QString name;
    unsigned tags = 1;
};

// One score: the main score of a file (MasterScore) or a part score. It
// holds the music (measure list, staves, spanners), its style, the
// selection and the note-input cursor. A part score forwards questions about
// shared state (undo stack, command state, time signatures, link ids) to its
// master score.
class Score : public QObject, public ScoreElement
{
    Q_OBJECT

public:
    Score();
    // A part score of parent; forcePartStyle sets the part-score style values.
    explicit Score(MasterScore* parent, bool forcePartStyle = true);
    Score(MasterScore* parent, const CvStyle& s);
    Score(const Score&) = delete;
    Score& operator=(const Score&) = delete;
    ~Score() override;

    ElementType type() const override { return ElementType::SCORE; }
    QVariant getProperty(Pid) const override { return QVariant(); }
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override { return QVariant(); }

    virtual bool isMaster() const { return false; }
    virtual bool readOnly() const;
    MasterScore* masterScore() const { return _masterScore; }
    void setMasterScore(MasterScore* s) { _masterScore = s; }
    Excerpt* excerpt() const { return _excerpt; }
    void setExcerpt(Excerpt* e) { _excerpt = e; }
    virtual Movements* movements() const;

    // shared with the master score
    virtual UndoStack* undoStack() const;
    virtual CmdState& cmdState();
    virtual const CmdState& cmdState() const;
    virtual TimeSigMap* sigmap() const;
    virtual TempoMap* tempomap() const;
    virtual void setUpdateAll();
    virtual void addLayoutFlags(int f);
    virtual void setInstrumentsChanged(bool v);
    virtual bool playlistDirty() const;
    virtual void setPlaylistDirty();
    virtual RepeatList* repeatList() const;
    virtual RepeatList* repeatList2() const;
    virtual QList<Excerpt*>& excerpts();
    virtual const QList<Excerpt*>& excerpts() const;
    // A part score's title is its excerpt's; empty without one.
    virtual QString title() const;
    // Whether the undo stack has moved away from its clean state.
    bool dirty() const;
    // The score with its undo stack's state number; changes with every
    // command pushed, undone or redone.
    ScoreContentState state() const;

    // Executes cmd; inside an editing command it is recorded for undo.
    void undo(UndoCommand* cmd, EditData* ed = nullptr) const;
    void undoAddElement(Element* e);
    void undoRemoveElement(Element* e);
    void undoChangeElement(Element* oldElement, Element* newElement);
    // Gives the note and its linked copies pitch and spellings, through undo.
    void undoChangePitch(Note* note, int pitch, int tpc1, int tpc2);
    void undoChangeUserMirror(Note* note, Canzo::DirectionH d);
    // Moves the note by the interval with undo; false, with nothing changed,
    // when the pitch would leave 0..127.
    bool transpose(Note* n, Interval, bool useDoubleSharpsFlats);
    // Transposes the selection. transposeInterval indexes intervalList (by
    // an interval) or counts scale steps (diatonically, where transposeKeys
    // keeps altered degrees). False when a note would leave 0..127 (what
    // was done stays), for an interval index or target key out of range
    // and without a selection (nothing changed).
    bool transpose(TransposeMode mode, TransposeDirection direction, Key targetKey, int transposeInterval,
                   bool transposeKeys, bool transposeChordNames, bool useDoubleSharpsFlats);
    // A semitone up (step > 0) or down (step < 0).
    void transposeSemitone(int step);
    // A scale step up or down, keeping altered degrees.
    void transposeDiatonicAlterations(TransposeDirection direction);
    // Gives the note and its linked copies pitch, string, fret and spellings, through undo.
    void undoChangeFretting(Note* note, int pitch, int string, int fret, int tpc1, int tpc2);
    void undoTransposeHarmony(Harmony* h, int rootTpc, int bassTpc);
    // edit
    // Records a property change already made on e: false when the value and
    // flags are still the old ones.
    bool undoPropertyChanged(Element* e, Pid id, const QVariant& oldValue, PropertyFlags ps = PropertyFlags::NOSTYLE);

    // accidentals and grace notes
    // Arms the accidental for note input (the same one twice disarms it),
    // or sets it on the selected notes.
    void toggleAccidental(AccidentalType accidental, const EditData& ed);
    // Every selected note.
    void changeAccidental(AccidentalType accidental);
    // Sets the note's alteration in all its linked copies, and the pitch that
    // follows from it (through a tie chain); NONE returns to the measure's
    // prevailing alteration.
    void changeAccidental(Note* note, AccidentalType accidental);
    // A grace chord of type and len ticks, of the selected note's pitch,
    // for every selected note.
    void cmdAddGrace(NoteType type, int len);
    // A grace chord of one note (pitch, kind, len ticks) added through undo
    // to ch, or to ch's main chord when ch is a grace chord; the new note,
    // selected.
    Note* setGraceNote(Chord* ch, int pitch, NoteType type, int len);
    // Respells notes, of one staff in time order, through undo.
    void spellNotelist(const std::vector<Note*>& notes);
    // pitch spelling, keys and concert pitch
    void spell();
    // The staves [startStaff, endStaff) from startSegment up to endSegment.
    void spell(int startStaff, int endStaff, Segment* startSegment, Segment* endSegment);
    void spell(Note* note);
    // The written key at the start of the first staff that has a plain key.
    Key keysig() const;
    // Gives the staves [sidx, eidx) the concert keys of km in their written
    // pitch, as undoable additions.
    void adjustKeySigs(int sidx, int eidx, KeyList km);
    void cmdConcertPitchChanged(bool flag, bool useDoubleSharpsFlats = true);
    // The key signatures of the staves [staffStart, staffEnd) from tickStart
    // (0 when negative) up to tickEnd (-1: the end), through undo.
    void transposeKeys(int staffStart, int staffEnd, const Fraction& tickStart, const Fraction& tickEnd,
                       const Interval& interval, bool useInstrument = false, bool flip = false);
    // Respells part's written pitches, key signatures and chord symbols in
    // [tickStart, tickEnd) (-1: from the start, to the end) in every linked
    // score after its instrument's transposition changed from oldV.
    void transpositionChanged(Part* part, const Interval& oldV, Fraction tickStart = Fraction(-1, 1),
                              Fraction tickEnd = Fraction(-1, 1));
    // After an instrument change at tick, when part's transposition there is
    // no longer oldV: respells up to the part's next instrument change.
    void respellAfterInstrumentChange(Part* part, const Interval& oldV, const Fraction& tick);
    // Chord-anchored spanners take the chords or rests at their ticks and
    // tracks, through undo.
    void anchorSpannersAtTicks(const std::vector<Spanner*>& spanners);
    // The concert key at tick on staff and its linked staves, through undo.
    void undoChangeKeySig(Staff* staff, const Fraction& tick, KeySigEvent key);
    // Re-keys the key changes made for instrument changes after tick.
    void updateInstrumentChangeTranspositions(KeySigEvent& key, Staff* staff, const Fraction& tick);
    void undoChangeStyleVal(Sid idx, const QVariant& v);
    // Sets the number added to every shown page number, with undo.
    void undoChangePageNumberOffset(int offset);
    void undoInsertStaff(Staff* staff, int ridx, bool createRests = true);
    void undoRemoveStaff(Staff* staff);
    void undoInsertPart(Part* part, int staffIdx);
    void undoRemovePart(Part* part, int staffIdx);
    // Inserts a measure base of type t before pos (null: at the end) in
    // every score; the one of this score.
    MeasureBase* insertMeasure(ElementType t, MeasureBase* pos = nullptr, bool leaveEmpty = false,
                               bool moveSigns = true);
    // The master's next link id, or raising the master's counter past id.
    int linkId();
    void linkId(int id);
    void addRefresh(const QRectF& r);
    const QRectF& refresh() const { return _refresh; }

    // style
    virtual CvStyle& style() { return _style; }
    virtual const CvStyle& style() const { return _style; }
    void setStyle(const CvStyle& s, bool overlap = false);
    const QVariant& styleV(Sid idx) const { return style().value(idx); }
    // The raster length of a Spatium style value.
    double styleP(Sid idx) const { return style().pvalue(idx); }
    double styleD(Sid idx) const { return style().dvalue(idx); }
    bool styleB(Sid idx) const { return style().value(idx).toBool(); }
    int styleI(Sid idx) const { return style().value(idx).toInt(); }
    double spatium() const { return styleD(Sid::spatium); }
    // The page size in page units.
    double loWidth() const { return styleD(Sid::pageWidth) * DPI; }
    double loHeight() const { return styleD(Sid::pageHeight) * DPI; }
    void styleChanged() override;
    void spatiumChanged(double oldValue, double newValue);
    bool saveStyle(const QString& name);
    bool loadStyle(const QString& name, bool ignoreVersion = false, bool overlap = false);
    double noteHeadWidth() const { return _noteHeadWidth; }
    void setNoteHeadWidth(double v) { _noteHeadWidth = v; }

    // The music font; "Orvane" from the font factory until one is set.
    ScoreFont* scoreFont() const;
    void setScoreFont(ScoreFont* f) { _scoreFont = f; }

    // staves and parts
    QList<Staff*>& staves() { return _staves; }
    const QList<Staff*>& staves() const { return _staves; }
    int nstaves() const { return _staves.size(); }
    int ntracks() const { return _staves.size() * 4; }
    // Null for an index that is not a staff.
    Staff* staff(int idx) const { return (idx >= 0 && idx < _staves.size()) ? _staves[idx] : nullptr; }
    QList<Part*>& parts() { return _parts; }
    const QList<Part*>& parts() const { return _parts; }
    // The order of the instruments; not owned.
    ScoreOrder* scoreOrder() const { return _scoreOrder; }
    void setScoreOrder(ScoreOrder* order) { _scoreOrder = order; }
    // Index of the part's first staff in the score.
    int staffIdx(const Part* part) const;
    void insertStaff(Staff* staff, int ridx);
    void removeStaff(Staff* staff);
    void insertPart(Part* part, int staffIdx);
    void removePart(Part* part);
    void appendPart(Part* part);
    void appendPart(const InstrumentTemplate* t);
    void cmdRemoveStaff(int staffIdx);
    void cmdRemovePart(Part* part);
    void sortStaves(QList<int>& dst);
    void adjustBracketsIns(int sidx, int eidx);
    void adjustBracketsDel(int sidx, int eidx);
    void mapExcerptTracks(QList<int>& dst);
    QList<int> uniqueStaves() const;

    // layers
    const QList<Layer>& layer() const { return _layers; }
    QList<Layer>& layer() { return _layers; }
    int currentLayer() const { return _currentLayer; }
    void setCurrentLayer(int v) { _currentLayer = v; }
    // The tags of the current layer.
    unsigned currentLayerMask() const { return _layers.value(_currentLayer).tags; }
    bool switchLayer(const QString& name);
    // The names of the 32 layer tag bits.
    QString* layerTags() { return _layerTags; }
    const QString* layerTags() const { return _layerTags; }

    // file form
    // Writes the score document to device (the container flag set when
    // compressed); a whole-score save stamps this program's versions. False
    // with Canzo::lastError set when the device refuses a write.
    bool saveFile(QIODevice* device, bool compressed, bool selectedOnly = false);
    // Writes the document to info's path (".cvcx" added when it has no
    // suffix), as a container when the suffix is "cvcz". The file is replaced
    // whole or not at all. False with Canzo::lastError set on failure; false
    // without a message for a read-only score's own file. selectedOnly
    // writes the selected range only.
    bool saveFile(QFileInfo& info, bool selectedOnly = false);
    // Writes the container: its description, the document under entryName,
    // the pictures the file uses, a thumbnail of the first page when asked
    // for and there is one, and the attached audio. Nothing is written, and
    // Canzo::lastError says why, when the reader would refuse the container.
    bool saveCompressedFile(QIODevice* device, const QString& entryName, bool selectedOnly, bool withThumbnail);
    // The container into info's path, replaced whole or not at all; the
    // entry is named after info's base name.
    bool saveCompressedFile(QFileInfo& info, bool selectedOnly, bool withThumbnail);
    // The first page laid out, 256 pixels on its longer side.
    QImage createThumbnail();
    // Paints the laid-out page at pageIndex in page coordinates.
    void print(QPainter* painter, int pageIndex);
    // This score's movement, or every movement of a master score in order.
    void write(XmlWriter& xml, bool selectedOnly);
    // One "Score" element.
    void writeMovement(XmlWriter& xml, bool selectedOnly);

    // file reading
    int fileDivision() const { return _fileDivision; }
    void setFileDivision(int t) { _fileDivision = t; }
    // A tick of the file, counted in its division, in our ticks; -1 stays -1/1.
    Fraction fileTickToFraction(qint64 t) const;
    // The same for a tick read by e; one beyond maxFileTick is skipped,
    // leaving the reader's position.
    Fraction fileTickToFraction(qint64 t, const XmlReader& e) const;
    static constexpr qint64 maxFileTick = qint64(1) << 28;
    int cvcVersion() const { return _cvcVersion; }
    void setCvcVersion(int v) { _cvcVersion = v; }

    // adding and removing elements without undo
    void addElement(Element* e);
    void removeElement(Element* e);
    ChordRest* findCR(Fraction tick, int track) const;
    ChordRest* findCRinStaff(const Fraction& tick, int staffIdx) const;
    // The play events of a main chord and its grace chords (a grace chord
    // renders its main chord).
    void createPlayEvents(Chord* chord);
    // The events of the grace chords of chord; ontime and trailtime get the
    // thousandths of the chord they take before and after it.
    void createGraceNotesPlayEvents(const Fraction& tick, Chord* chord, int& ontime, int& trailtime);

    // playback rendering
    // The play events of the chords of the measures from start up to, not
    // including, end (null: to the end).
    void createPlayEvents(Measure* start, Measure* end);
    // The staves' velocity curves and velocity factors.
    void updateVelo();
    // Adds the hairpin's ramp to the velocity curves it covers.
    void updateHairpin(Hairpin* h);
    // The staves' swing and capo maps.
    void updateSwing();
    void updateCapo();
    // Swing timing of one chord: may lengthen the gate time (per cent) and
    // delay the ontime (thousandths).
    void swingAdjustParams(Chord* chord, int& gateTime, int& ontime, int swingUnit, int swingRatio);
    // Whether cr or the chord or rest before it is shorter than the unit.
    bool isSubdivided(ChordRest* cr, int swingUnit);
    // The whole score into events: repeats expanded as asked, with or
    // without metronome clicks; the short form clicks and follows the
    // play-repeats preference.
    void renderMidi(EventMap* events, bool metronome, bool expandRepeats, const SynthesizerState& synthState);
    void renderMidi(EventMap* events, const SynthesizerState& synthState);

    // layout results
    virtual QList<Page*>& pages() { return _pages; }
    virtual const QList<Page*>& pages() const { return _pages; }
    int npages() const { return pages().size(); }
    QList<System*>& systems() { return _systems; }
    const QList<System*>& systems() const { return _systems; }
    // Whether the first system of the first page holds a measure base.
    bool checkHasMeasures() const;
    // The texts that draw the left, centre and right header (footer) fields;
    // made when first drawn, owned by the score.
    Text* headerText(int index) const { return _headerText[index]; }
    Text* footerText(int index) const { return _footerText[index]; }
    void setHeaderText(Text* t, int index) { _headerText[index] = t; }
    void setFooterText(Text* t, int index) { _footerText[index] = t; }

    // layout passes
    // The chords of staff staffIdx in segment: heads mirrored, voices moved
    // clear of each other, then heads, dots and accidentals placed.
    void layoutChords1(Segment* segment, int staffIdx);
    // Mirrors the heads of one stem side (notes lowest first); the widest unmirrored head.
    double layoutChords2(std::vector<Note*>& notes, bool up);
    // Places heads, dots and accidentals of notes (lowest first); no segment for grace chords.
    void layoutChords3(std::vector<Note*>& notes, const Staff* staff, Segment* segment);
    // The lyrics of the system's shown staves: verse lines placed, moved
    // clear of the staff over the style's align range, added to the skylines.
    void layoutLyrics(System* system);
    // The chord symbols of the segments laid out, placed clear of the
    // skylines and added to them.
    void layoutHarmonies(const std::vector<Segment*>& sl);
    // Per staff, the chord symbols (harmony set) or fretboard diagrams of the
    // segments within the side's maximum shift of the outermost one are
    // moved to its height, level by level; the moved ones enter the skylines.
    void alignHarmonies(const System* system, const std::vector<Segment*>& sl, bool harmony,
                        double maxShiftAbove, double maxShiftBelow);
    // Everything of the system that depends on its measures' final places,
    // placed pass by pass against the staff skylines, which it rebuilds.
    void layoutSystemElements(System* system, LayoutContext& lc);
    // Spaces the inner chord-rests of a beam between its first and last by their durations.
    void respace(const std::vector<ChordRest*>& elements);
    // Beams the grace chords after (or before) mainNote in groups.
    void beamGraceNotes(Chord* mainNote, bool after);
    // The system to fill next: a reusable one of the pass, cleared, or a new
    // one; appended to the system list.
    System* getNextSystem(LayoutContext& lc);
    // Makes the next measure base current and prepares it for spacing.
    void getNextMeasure(LayoutContext& lc);
    // What playback reads of a layout, without systems or pages: the
    // measures' ticks and numbers, two-note tremolos, the notes' lines, frets
    // and drum notes, the segments' lengths, the tempo and time signature
    // maps and the tempo each volta's end brings back.
    void layoutForPlayback();
    // The run of empty measures from the current one: shown as a
    // multi-measure rest when long enough (it becomes current), else the
    // current measure loses its rest and the measure number goes back to mno.
    void collectMMRestRun(LayoutContext& lc, int mno);
    // The beams of every shown track of the measure.
    void createBeams(LayoutContext& lc, Measure* measure);
    // Fills the next system with measure bases up to the line width, adds
    // headers and courtesy elements and justifies it; null at the end.
    System* collectSystem(LayoutContext& lc);
    // Which staves the system shows; it always shows one.
    void hideEmptyStaves(System* system, bool isFirstSystem);
    // The single page and system, new (layoutAll) or emptied for reuse.
    void resetSystems(bool layoutAll, LayoutContext& lc);
    // Fills the single system and places its measure bases.
    void collectLinearSystem(LayoutContext& lc);

    // tempo, time signatures and ticks
    void setTempo(const Fraction& tick, double bps);
    void setTempo(Segment* s, double bps);
    void removeTempo(const Fraction& tick);
    void setPause(const Fraction& tick, double seconds);
    double tempo(const Fraction& tick) const;
    void resetTempo();
    void resetTempoRange(const Fraction& tick1, const Fraction& tick2);
    void rebuildTempoAndTimeSigMaps(Measure* m);
    // Renumbers the measures' ticks and rebuilds the tempo and time-signature maps.
    void fixTicks();
    double utick2utime(int tick) const;
    int utime2utick(double utime) const;

    // measure list
    MeasureBaseList* measures() { return &_measures; }
    const MeasureBaseList* measures() const { return &_measures; }
    void addMeasure(MeasureBase* m, MeasureBase* pos);
    MeasureBase* first() const { return _measures.first(); }
    MeasureBase* last() const { return _measures.last(); }
    MeasureBase* firstMM() const;
    Measure* firstMeasure() const;
    Measure* lastMeasure() const;
    Measure* firstMeasureMM() const;
    Measure* lastMeasureMM() const;
    MeasureBase* measure(int idx) const;
    Measure* crMeasure(int idx) const;
    int nmeasures() const;
    Fraction endTick() const;
    Segment* firstSegment(SegmentType st) const;
    Segment* firstSegmentMM(SegmentType st) const;
    Segment* lastSegment() const;
    Segment* lastSegmentMM() const;
    Measure* getCreateMeasure(const Fraction& tick);
    Measure* tick2measure(const Fraction& tick) const;
    void appendMeasures(int n);
    MeasureBase* tick2measureBase(const Fraction& tick) const;
    Measure* tick2measureMM(const Fraction& tick) const;
    Segment* tick2segment(const Fraction& tick, bool first, SegmentType st, bool useMMrest = false) const;
    Segment* tick2segment(const Fraction& tick, bool first = false) const;
    Segment* tick2segmentMM(const Fraction& tick, bool first, SegmentType st) const;
    Segment* tick2segmentMM(const Fraction& tick, bool first = false) const;
    Segment* tick2leftSegment(const Fraction& tick, bool useMMrest = false) const;
    Segment* tick2rightSegment(const Fraction& tick, bool useMMrest = false) const;
    // The tick of the next chord-rest segment with an element in track, -1/1 for none.
    Fraction nextSeg(const Fraction& tick, int track);
    BeatType tick2beatType(const Fraction& tick) const;
    Fraction inputPos() const { return _is.tick(); }

    // spanners
    const SpannerMap& spannerMap() const { return _spanner; }
    void addSpanner(Spanner* s) { _spanner.addSpanner(s); }
    bool removeSpanner(Spanner* s) { return _spanner.removeSpanner(s); }
    bool isSpannerStartEnd(const Fraction& tick, int track) const;
    const std::set<Spanner*>& unmanagedSpanners() const { return _unmanagedSpanner; }
    void addUnmanagedSpanner(Spanner* s) { _unmanagedSpanner.insert(s); }
    void removeUnmanagedSpanner(Spanner* s) { _unmanagedSpanner.erase(s); }

    // meta data
    // The own value, else the master's; empty when neither has the tag.
    QString metaTag(const QString& tag) const;
    void setMetaTag(const QString& tag, const QString& val) { _metaTags.insert(tag, val); }
    // The first plain text of style tid in a leading vertical frame, or null.
    Element* getText(Tid tid) const;
    // A user style's own name when set, else the built-in name.
    QString getTextStyleUserName(Tid tid) const;
    // What screen readers are told after the last move of a text cursor.
    const QString& accessibleMessage() const { return _accessibleMessage; }
    void setAccessibleMessage(const QString& s) { _accessibleMessage = s; }
    // The text screen readers announce for the score.
    const QString& accessibleInfo() const { return _accessibleInfo; }
    void setAccessibleInfo(const QString& s) { _accessibleInfo = s; }
    // A part score, or a master that is the first movement.
    bool isTopScore() const;

    // summary counts
    bool hasLyrics() const;
    int lyricCount() const;
    // Calls f with every syllable in score order.
    void forAllLyrics(const std::function<void(Lyrics*)>& f) const;
    bool hasHarmonies() const;
    int harmonyCount() const;
    // The playing time in whole seconds, repeats played; the master's repeat
    // setting is left as it was.
    int duration();
    int durationWithoutRepeats();
    const QMap<QString, QString>& metaTags() const { return _metaTags; }
    void setMetaTags(const QMap<QString, QString>& t) { _metaTags = t; }

    Selection& selection() { return _selection; }
    const Selection& selection() const { return _selection; }
    // The tick of the active chord or rest of a range selection, else of the
    // single selected chord, rest or note; -1/1 for anything else.
    Fraction pos() const;
    SelectionFilter& selectionFilter() { return _selectionFilter; }
    const SelectionFilter& selectionFilter() const { return _selectionFilter; }
    InputState& inputState() { return _is; }
    const InputState& inputState() const { return _is; }

    // selection commands, navigation and position search
    bool selectionChanged() const { return _selectionChanged; }
    void setSelectionChanged(bool v) { _selectionChanged = v; }
    void select(Element* e, SelectType type = SelectType::SINGLE, int staffIdx = 0);
    void selectSingle(Element* e, int staffIdx);
    void selectAdd(Element* e);
    void selectRange(Element* e, int staffIdx);
    void deselect(Element* e);
    void deselectAll() { _selection.deselectAll(); }
    void setSelection(const Selection& s);
    void selectSimilar(Element* e, bool sameStaff);
    void selectSimilarInRange(Element* e);
    static void collectMatch(void* data, Element* e);
    static void collectNoteMatch(void* data, Element* e);
    void scanElementsInRange(void* data, void (*func)(void*, Element*), bool all = true);
    void lassoSelect(const QRectF& rect);
    void lassoSelectEnd();
    void cmdSelectAll();
    void cmdSelectSection();
    ChordRest* nextTrack(ChordRest* cr);
    ChordRest* prevTrack(ChordRest* cr);
    ChordRest* upStaff(ChordRest* cr);
    ChordRest* downStaff(ChordRest* cr);
    Element* upAlt(Element* e);
    Element* downAlt(Element* e);
    Note* upAltCtrl(Note* n) const;
    Note* downAltCtrl(Note* n) const;
    ChordRest* nextMeasure(ChordRest* cr, bool selectionMode = false, bool mmRest = false);
    ChordRest* prevMeasure(ChordRest* cr, bool mmRest = false);
    ChordRest* cmdNextPrevSystem(ChordRest* cr, bool next = false);
    MeasureBase* cmdNextPrevFrame(MeasureBase* mb, bool next = false) const;
    MeasureBase* getNextPrevSectionBreak(MeasureBase* mb, bool next) const;
    Element* getScoreElementOfMeasureBase(MeasureBase* mb) const;
    Element* cmdNextPrevSection(Element* e, bool next) const;
    Measure* firstTrailingMeasure(ChordRest** cr = nullptr);
    ChordRest* cmdTopStaff(ChordRest* cr = nullptr);
    Element* firstElement(bool frameFirst = true);
    Element* lastElement(bool frameFirst = true);
    Element* nextElement();
    Element* prevElement();
    Page* searchPage(const QPointF& p) const;
    QList<System*> searchSystem(const QPointF& p, const System* preferredSystem = nullptr,
                                double spacingFactor = 0.5, double preferredSpacingFactor = 1.0) const;
    Measure* searchMeasure(const QPointF& p, const System* preferredSystem = nullptr, double spacingFactor = 0.5,
                           double preferredSpacingFactor = 1.0) const;
    Measure* pos2measure(const QPointF& p, int* staffIdx, int* pitch, Segment** seg, QPointF* offset) const;
    bool getPosition(Position* pos, const QPointF& p, int voice) const;
    void dragPosition(const QPointF& p, int* staffIdx, Segment** seg, double spacingFactor = 0.5) const;

    bool printing() const { return _printing; }
    void setPrinting(bool v) { _printing = v; }
    // Asks the end of the current command to sound the edited chord.
    bool playChord() const { return _playChord; }
    void setPlayChord(bool v) { _playChord = v; }
    // Asks the end of the current command to sound the selected note.
    bool playNote() const { return _playNote; }
    void setPlayNote(bool v) { _playNote = v; }
    LayoutMode layoutMode() const { return _layoutMode; }
    void setLayoutMode(LayoutMode v) { _layoutMode = v; }
    // Staves and systems are spread over the page: the style asks for it and
    // the layout is not a single system.
    bool enableVerticalSpread() const
    {
        return styleB(Sid::enableVerticalSpread) && _layoutMode != LayoutMode::SYSTEM;
    }
    bool showInvisible() const { return _showInvisible; }
    void setShowInvisible(bool v);
    bool showUnprintable() const { return _showUnprintable; }
    void setShowUnprintable(bool v);
    bool showFrames() const { return _showFrames; }
    void setShowFrames(bool v);
    bool showPageborders() const { return _showPageborders; }
    void setShowPageborders(bool v);
    bool markIrregularMeasures() const { return _markIrregularMeasures; }
    void setMarkIrregularMeasures(bool v);

    void scanElements(void* data, void (*func)(void*, Element*), bool all = true);
    void writeSegments(XmlWriter& xml, int strack, int etrack, Segment* sseg, Segment* eseg, bool writeSystemElements,
                       bool forceTimeSig);

    // Marks the spatial index of every page stale after elements moved
    // without a new layout; the next query rebuilds it.
    void rebuildBspTree();

    // rests
    // Splits the measure of segment in two at it, the music kept; error 10
    // or 11 when the segment starts the measure or lies inside a tuplet.
    void splitMeasure(Segment* segment);
    // splitMeasure before cr in a command of its own.
    void cmdSplitMeasure(ChordRest* cr);
    // Joins the measures m1 to m2 into one, in a command of its own.
    void cmdJoinMeasure(Measure* m1, Measure* m2);
    // Inserts a clef of clef's type (the command takes clef) before cr.
    void cmdInsertClef(Clef* clef, ChordRest* cr);
    // A clef of type at the chord or rest of the input position.
    void cmdInsertClef(ClefType type);

    // marks
    // Toggles a on the chord of e (a note or chord): removes an equal one,
    // else adds a; true when added.
    bool addArticulation(Element* e, Articulation* a);
    // Toggles the articulation id on the selected chords, reported as the
    // accessible info.
    void addArticulation(SymId id);
    // Brackets, braces or parentheses round the selected accidentals;
    // parentheses also round notes, chord symbols and time signatures.
    void cmdAddBracket();
    void cmdAddBraces();
    void cmdAddParentheses();
    // Flips the head side of the selected notes (the ghost look on
    // tablature) and the type of selected hairpins.
    void cmdMirrorNoteHead();
    // Enters fret on the input string of a tablature staff.
    void cmdAddFret(int fret);

    // toggles
    // Inverts the visibility of the selected elements, once per spanner.
    void cmdToggleVisible();
    void cmdSetVisible();
    void cmdUnsetVisible();
    // Inverts automatic placement of the whole score (all) or of the
    // selected elements.
    void cmdToggleAutoplace(bool all);
    // Sets or removes a break of type after the selected measures; a line
    // break replaces a page break and the other way round.
    void cmdToggleLayoutBreak(LayoutBreak::Type type);
    // Over the range: line breaks every interval measures, or at the ends
    // of the current systems when lock is set.
    void addRemoveBreaks(int interval, bool lock);
    void cmdToggleMmrest();
    void cmdToggleHideEmpty();
    void cmdRelayout();

    // resets and measure tools
    // Stretch 1 for the measures of the selection, or of the whole score.
    void resetUserStretch();
    // Adds val to the stretch of the measures of the range, not below 0.
    void cmdAddStretch(double val);
    void cmdResetAllStyle();
    // Resets the overridable text properties of every text on the pages.
    void cmdResetTextStyleOverrides();
    // Automatic placement and offsets back to their defaults, for every
    // element that is not generated.
    void resetAllPositions();
    // resetAllPositions, in a command of its own when undoable is set.
    void cmdResetAllPositions(bool undoable);
    // Regroups the notes and rests of the range (or the whole score) in a
    // command of its own.
    void cmdResetNoteAndRestGroupings();
    // Renumbers the rehearsal marks of the range (or the score) from the first.
    void cmdResequenceRehearsalMarks();
    // Toggles slash notation on the selected chords and accents on the
    // selected rests of voices 3 and 4.
    void cmdSlashRhythm();
    void cmdRemoveEmptyTrailingMeasures();
    // The next longer (shorter) input duration.
    void cmdPadNoteIncreaseTAB(const EditData& ed);
    void cmdPadNoteDecreaseTAB(const EditData& ed);

    // flipping, beam mode and colour
    // Flips direction or placement of the selected elements, each once;
    // error 5 with nothing selected.
    void cmdFlip();
    void cmdSetBeamMode(Beam::Mode mode);
    // Gives the selected elements color (an invalid one changes nothing)
    // and clears the selection.
    void colorItem(const QColor& color);

    // ottavas, hairpins and lyrics
    // An ottava over the selection, one per staff of a range of several.
    void cmdAddOttava(OttavaType type);
    Hairpin* addHairpin(HairpinType type, const Fraction& tick, const Fraction& tick2, int track);
    // From cr1 to cr2 (cr1 when null), to cr2's end when toEnd; null
    // without cr1.
    Hairpin* addHairpin(HairpinType type, ChordRest* cr1, ChordRest* cr2 = nullptr, bool toEnd = true);
    // A new verse on the selected note (its main chord for a grace note),
    // lyrics or rest; error 3 and null otherwise.
    Lyrics* addLyrics();

    // MIDI input and adding spanners
    // Enters and sounds the keys waiting in the MIDI input queue; true when
    // the score was changed.
    bool processMidiInput();
    // Adds spanner (taken over) dropped at pos, on the first staff when
    // firstStaffOnly is set.
    void cmdAddSpanner(Spanner* spanner, const QPointF& pos, bool firstStaffOnly);
    // Adds spanner to staffIdx from startSegment to endSegment.
    void cmdAddSpanner(Spanner* spanner, int staffIdx, Segment* startSegment, Segment* endSegment);

    // explode, implode, slash fill and realizing chord symbols
    // Spreads the chords of the range's first staff over the staves below,
    // one note per staff, or its voices over staves of their own.
    void cmdExplode();
    // Merges the voices of one staff into its chords, or several staves
    // into the voices of the first.
    void cmdImplode();
    // A stemless slash on every beat of the range.
    void cmdSlashFill();
    // Writes the selected chord symbols out as chords in their tracks;
    // voicing and duration INVALID keep the symbols' own.
    void cmdRealizeChordSymbols(bool literal = true,
                                RealizedHarmony::Voicing voicing = RealizedHarmony::Voicing::INVALID,
                                RealizedHarmony::HDuration durationType = RealizedHarmony::HDuration::INVALID);

    // cursor and selection moves
    // Moves the selection (and in note input the input position) by the
    // named step; the element now selected (a chord's upper note), or null.
    Element* move(const QString& cmd);
    // Extends the range selection by the named step; the chord or rest reached.
    ChordRest* selectMove(const QString& cmd);
    // One staff up or down inside the part, through undo.
    void moveUp(ChordRest* cr);
    void moveDown(ChordRest* cr);
    // Up (direction UP) or down (DOWN) by a spatium.
    void cmdMoveRest(Rest* rest, Direction dir);
    // One verse up (UP) or down.
    void cmdMoveLyrics(Lyrics* lyrics, Direction dir);

    // ties
    // Ties the selected notes to the next notes of the same pitch; in note
    // input enters those notes (added to the chord there with addToChord).
    // A command of its own.
    void cmdAddTie(bool addToChord = false);
    // Adds the ties that can be added, else removes the selected notes'
    // ties. A command of its own.
    void cmdToggleTie();

    // the score command table
    // Runs the table's command of that name (case-sensitive) in one command
    // bracket; other names, and names whose operation is not built yet, do
    // nothing.
    void cmd(const QString& name, EditData& ed);
    // The table's names in table order.
    static QStringList cmdNames();
    // Attaching audio: nothing yet.
    void addAudioTrack() {}

    // pitch up and down
    // Every selected note once by the step, spelled in the staff's key;
    // drum sets follow their pitch order, tablature its strings and frets.
    void upDown(bool up, UpDownMode mode);
    // A semitone up (positive) or down, as many times as delta says.
    void upDownDelta(int delta);
    // The selected notes by a semitone or an octave; a single selected rest,
    // lyrics, articulation or text is nudged instead.
    void cmdPitchUp();
    void cmdPitchDown();
    void cmdPitchUpOctave();
    void cmdPitchDownOctave();

    // lyrics text and rehearsal marks
    // A syllable under the chord or rest of voice at tick on the staff, else
    // under the first of another voice there.
    void addLyrics(const Fraction& tick, int staffIdx, const QString& text, int voice = 0);
    // The lyrics below the staves in playing order, staff after staff.
    QString extractLyrics();
    QString nextRehearsalMarkText(RehearsalMark* previous, RehearsalMark* current) const;
    QString createRehearsalMarkText(RehearsalMark* current) const;

    // the command bracket
    // Deletes the elements handed over by Element::deleteLater.
    void deletePostponed();
    // Resets the command state and opens an undo macro unless one is open.
    void startCmd();
    // Closes the open macro: undone first when the command failed, rolls back
    // or the score is read-only; dropped when empty. Lays out and repaints
    // what the command recorded.
    void endCmd(bool rollback = false);
    // Lays out and repaints what the command state recorded; resetState
    // outside a command.
    void update(bool resetState = true);
    // Undoes (undo) or redoes one step and updates the views.
    void undoRedo(bool undo, EditData* ed);

    // views
    void addViewer(CantoviaView* v) { _viewers.append(v); }
    void removeViewer(CantoviaView* v) { _viewers.removeAll(v); }
    const QList<CantoviaView*>& viewers() const { return _viewers; }

    // Lays out the ticks [startTick, endTick] again (a negative numerator:
    // unset), reusing the systems and pages the change leaves as they were.
    virtual void doLayoutRange(const Fraction& startTick, const Fraction& endTick);
    // Lays out the whole score.
    void doLayout() { doLayoutRange(Fraction(0, 1), Fraction(-1, 1)); }
    // Frees what the layout made that only drawing the pages or laying the
    // systems out again reads: the staves' outlines, the segments' shapes,
    // the ledger lines, and the stems that hold nothing of their own. The
    // pages stay; the next layout of a system makes them again.
    void freePageDetails();
    // Continuous layout: one system on one page; only the measures of the
    // context's tick range are prepared again, the others are moved.
    void layoutLinear(bool layoutAll, LayoutContext& lc);
    // What depends on the final staff positions of measure m laid out again:
    // bar lines, and with chordRests the cross-staff beams and tuplets, grace
    // beams, slurs, arpeggios and tremolos of the shown staves.
    void layoutVerticalDependents(Measure* m, bool chordRests);
    // The largest distance between systems on a page.
    double maxSystemDistance() const;
    // How far the tallest system of the laid-out pages reaches: from its
    // page's top margin to the bottom of its staves and what hangs below,
    // over the height between the margins. Above 1 when a system runs off
    // its page; 0 outside page layout.
    double systemOverrun() const;
    // How much wider than the page's printable width the widest line needs
    // to be at its narrowest (above 1 when a measure was squeezed into its
    // line); 0 outside page layout.
    double lineOverrun() const;
    // Where no file gave the staff size: when a system runs off its page, a
    // smaller staff size at which every system fits its page, and one fits
    // below the first page's frames when they leave half of it; when a
    // measure is wider than its line, one at which it fits, down to three
    // quarters of the size; laid out again.
    void fitSpatiumToPages();
    // Builds or refreshes the multi-measure rest standing for the measures m
    // to lm, whose lengths sum to len.
    void createMMRest(Measure* m, Measure* lm, const Fraction& len);
    // Joins every tie to its end note; unless silent, drops ties without one.
    void connectTies(bool silent = false);
    // Recomputes the playback channel of every chord.
    void updateChannel();

    // editing commands used by the score's own operations, in their
    // simplest form so far
    // A rest of type d (a measure rest lasts its measure) through undo.
    Rest* addRest(const Fraction& tick, int track, const TDuration& d, Tuplet* tuplet);
    Rest* addRest(Segment* s, int track, const TDuration& d, Tuplet* tuplet);
    // Fills an empty track around s with rests up to its neighbours.
    void expandVoice(Segment* s, int track);
    // Clears len from tick in track across bar lines, appending measures at
    // the end; false when not all of it could be cleared.
    bool makeGapVoice(Segment* seg, int track, const Fraction& len, const Fraction& tick);
    // Clears up to len from seg in track within its measure (and tuplet);
    // the length cleared.
    Fraction makeGap(Segment* seg, int track, const Fraction& len, Tuplet* tuplet, bool keepChord = false);
    // Clears len from baseTick in each voice of staffIdx across bar lines,
    // voice v starting voiceOffset[v] ticks later (four entries, -1: left
    // alone); false when the first voice could not be cleared.
    bool makeGap1(const Fraction& baseTick, int staffIdx, const Fraction& len, const int voiceOffset[]);
    // The gap split at the bar lines from cr on, one length per measure;
    // inside a tuplet the gap itself, or nothing when it does not fit.
    std::vector<Fraction> splitGapToMeasureBoundaries(ChordRest* cr, Fraction gap);
    void undoChangeSpannerElements(Spanner* spanner, Element* startElement, Element* endElement);

    // Enters a note (pitch -1: a rest) of length len at segment and track,
    // replacing what stands there; the segment after it.
    Segment* setNoteRest(Segment* segment, int track, NoteVal nval, Fraction len,
                         Direction stemDirection = Direction::AUTO, bool forceAccidental = false,
                         bool rhythmic = false, InputState* externalInputState = nullptr);
    // Writes copies of chordTemplate of length len at segment and track,
    // tied note by note across bar lines; the segment of the last one.
    Segment* setChord(Segment* segment, int track, const Chord* chordTemplate, Fraction len,
                      Direction stemDirection = Direction::AUTO);
    // note drops
    // Adds a note of value nval to chord through undo; the new note.
    Note* addNote(Chord* chord, const NoteVal& nval, bool forceAccidental = false,
                  InputState* externalInputState = nullptr);
    // A chord of model's pitches, of value d at tick, tied to model's notes
    // when tied; null at or after the end of the score.
    Chord* addChord(const Fraction& tick, const TDuration& d, Chord* model, bool tied, Tuplet* tuplet);
    // A copy of cr with the value d at tick, through undo.
    ChordRest* addClone(ChordRest* cr, const Fraction& tick, const TDuration& d);
    ChordRest* addClone(ChordRest* cr, const Fraction& tick, const TDuration& d, Tuplet* tuplet);
    // Removes cr and its linked copies; with dropEmptySegment also its
    // segment when left empty.
    void removeChordRest(ChordRest* cr, bool dropEmptySegment);
    // The user's full-measure rest: measures holding only rests become one
    // whole-measure rest in each track of the selection or input position.
    void cmdFullMeasureRest();
    // Replaces ocr by the members of tuplet (prepared, not yet in the score).
    void cmdCreateTuplet(ChordRest* ocr, Tuplet* tuplet);
    // Removes the tuplet's members; with refill its time becomes rests.
    void cmdDeleteTuplet(Tuplet* tuplet, bool refill);
    // Gives cr the value d (a measure value: its measure's length), through undo.
    void changeCRlen(ChordRest* cr, const TDuration& d);
    // Gives cr the length dstF: shorter leaves rests (with fillWithRest the
    // whole freed time), longer takes the room of what follows.
    void changeCRlen(ChordRest* cr, const Fraction& dstF, bool fillWithRest = true);
    // Steps the selected chord or rest's value nSteps shorter (negative: longer).
    void cmdIncDecDuration(int nSteps, bool stepDotted = false);
    // Resets the beam mode of the selected range (nothing selected: the score).
    void cmdResetBeamMode();
    void undoChangeChordRestLen(ChordRest* cr, const TDuration& d);
    // The chords and rests of the selection, notes giving their chords.
    std::set<ChordRest*> getSelectedChordRests() const;
    // The single selected note; null and error 1 when there is none.
    Note* getSelectedNote();
    // The single selected chord or rest (a note gives its chord); null and error 4 otherwise.
    ChordRest* getSelectedChordRest() const;
    // The earliest and latest chord or rest of the selection list; last is
    // null when they are one, both null (error 4) without any.
    void getSelectedChordRest2(ChordRest** first, ChordRest** last) const;
    // The notes a tie command acts on.
    std::vector<Note*> cmdTieNoteList(const Selection& selection, bool noteEntryMode);
    // The chord or rest of track at tick, else the one sounding there.
    ChordRest* searchNote(const Fraction& tick, int track) const;

    // note input; these run inside an open command unless said otherwise
    // Enters a rest of d at the input position and moves on.
    void enterRest(const TDuration& d, InputState* externalInputState = nullptr);
    // enterRest in a command of its own.
    void cmdEnterRest(const TDuration& d);
    // Moves the input position to the chord or rest after cr.
    void nextInputPos(ChordRest* cr, bool doSelect);
    // Enters a MIDI key, the written pitch unless at concert pitch.
    Note* addMidiPitch(int pitch, bool addFlag);
    // addMidiPitch, tied from the same pitch in prevChord.
    Note* addTiedMidiPitch(int pitch, bool addFlag, Chord* prevChord);
    // Enters nval at the input position (or adds it to the last chord);
    // the note made, or null.
    Note* addPitch(NoteVal& nval, bool addFlag, InputState* externalInputState = nullptr);
    // Outside note input: puts the input position at the selection's first
    // chord or rest, where note input started there would be.
    void inputAtSelectionStart();
    // Enters note name note (0 C to 6 B) in the octave nearest the previous note.
    void cmdAddPitch(const EditData& ed, int note, bool addFlag, bool insert);
    // Enters the diatonic step (octave x 7 + note name).
    void cmdAddPitch(int step, bool addFlag, bool insert);
    // Adds a note val steps above (below when negative) each note, in a command of its own.
    void cmdAddInterval(int val, const std::vector<Note*>& nl);
    // The note value entered at pos; error when none can be.
    NoteVal noteValForPosition(Position pos, AccidentalType at, bool& error);
    // Enters a note at pos, in the input voice.
    void putNote(const Position& pos, bool replace);
    // Enters a note at a canvas point: put, re-pitched or inserted.
    void putNote(const QPointF& pos, bool replace, bool insert);
    // Gives the chord at the input position the pitch of pos.
    void repitchNote(const Position& pos, bool replace);
    // Inserts a chord at pos, through the score or within its measure.
    void insertChord(const Position& pos);
    void globalInsertChord(const Position& pos);
    void localInsertChord(const Position& pos);

    // duration pad
    void padToggle(Pad p, const EditData& ed);

    // appending scores and inserting time
    // False, and nothing changed, when score has more parts or staves than
    // this one or this score has no measure.
    bool appendScore(Score* score, bool addPageBreak = false, bool addSectionBreak = true);
    bool appendMeasuresFromScore(Score* score, const Fraction& startTick, const Fraction& endTick);
    // keepAtTick: see Staff::insertTime
    void insertTime(const Fraction& tick, const Fraction& len, bool keepAtTick = false);

    // moving notes between voices and staves
    // Moves the selected notes to voice of their staff, in a command of its own.
    void changeVoice(int voice);
    // Moves the notes below splitPoint into a new staff below staffIdx.
    void splitStaff(int staffIdx, int splitPoint);
    // Copies the chords and rests of fromTrack from startSeg (possibly of
    // another score) up to endTick into toTrack of this score, with beams,
    // tuplets, ties, note spanners and tremolos; with spanner also the
    // slurs of fromTrack. Linked copies are put straight in, without undo.
    void cloneVoice(int fromTrack, int toTrack, Segment* startSeg, const Fraction& endTick, bool link = true,
                    bool spanner = true);
    // Exchanges voices a and b (0-3) in the measures of the range selection;
    // error 6 without a range.
    void cmdExchangeVoice(int voiceA, int voiceB);
    // Exchanges two voices of measure on the staves [firstStaff, endStaff)
    // and their linked staves; voice 1 is then filled with rests.
    void undoExchangeVoice(Measure* measure, int voiceA, int voiceB, int firstStaff, int endStaff);
    // Rewrites the notes and rests of track from startTick (a chord/rest
    // segment) to endTick by the beats of the time signature: rest runs and
    // tied chains are merged and split again; chords in tuplets stay.
    void regroupNotesAndRests(const Fraction& startTick, const Fraction& endTick, int track);

    // checks
    // Whether every staff of every measure is filled; the report goes to
    // Canzo::lastError, or as JSON to the file name.
    bool sanityCheck(const QString& name = QString());
    bool checkKeys();
    void checkScore();
    void checkSlurs() {}
    bool checkClefs() { return true; }
    // Adds cr at tick of measure through undo.
    void undoAddCR(ChordRest* cr, Measure* measure, const Fraction& tick);

    // paste
    // Pastes the clipboard by its formats and the selection; failures set Canzo::_error.
    void cmdPaste(const QMimeData* ms, CantoviaView* view, Fraction scale = Fraction(1, 1));
    // Rebuilds a staff list at dst on staff dstStaff, durations times scale;
    // false when stopped with an error code.
    bool pasteStaff(XmlReader& e, Segment* dst, int dstStaff, Fraction scale = Fraction(1, 1));
    // Re-creates a symbol list relative to dst.
    void pasteSymbols(XmlReader& e, ChordRest* dst);
    // Puts a read chord, rest or measure repeat into the score at tick, split
    // where it does not fit its measure or one notated value.
    void pasteChordRest(ChordRest* cr, const Fraction& tick, const Interval& srcTranspose);
    bool readAddConnector(ConnectorInfoReader* info, bool pasteMode) override;

    // Sets the clef at e's position for staff and its linked staves, through undo.
    void undoChangeClef(Staff* staff, Element* e, ClefType ct, bool forInstrumentChange = false);
    // Adds ts (taken over) at measure on staffIdx, on that staff only when
    // local; the measures up to the next signature are rewritten.
    void cmdAddTimeSig(Measure* measure, int staffIdx, TimeSig* ts, bool local);
    // Removes ts from the start of its measure; the measures take the
    // previous signature.
    void cmdRemoveTimeSig(TimeSig* ts);
    // Rewrites the measures from fm up to the next time signature to ns;
    // staffIdx >= 0 resizes that staff's measure rests only.
    bool rewriteMeasures(Measure* fm, const Fraction& ns, int staffIdx);
    bool rewriteMeasures(Measure* fm, Measure* lm, const Fraction& ns, int staffIdx);
    // Adds a bracket of type bt on staff at level over span staves, through undo.
    void undoAddBracket(Staff* staff, int level, BracketType bt, int span);

    // commands
    // Rests covering len from tick in track, split at bar lines, beats and
    // tuplet room; the first rest made, or null.
    Rest* setRest(const Fraction& tick, int track, const Fraction& len, bool useDots, Tuplet* tuplet,
                  bool useFullMeasureRest = true);
    // Moves, stretches or removes the spanners around tick when len of time
    // is inserted there (negative len: removed), through undo.
    void undoInsertTime(const Fraction& tick, const Fraction& len);
    // Removes the measures m1 to m2 of this score with the ties and
    // spanners that lead out of them.
    void undoRemoveMeasures(Measure* m1, Measure* m2, bool preserveTies = false);
    // The ties from before first that end on notes of the measures first to
    // last, with those notes.
    std::vector<std::pair<Tie*, Note*>> tiesInto(MeasureBase* first, MeasureBase* last) const;
    // The ties from before m1 into the measures m1 to m2 are taken out
    // through undo; the copies returned go to undoTieAgain() once the music
    // is written back there.
    std::vector<Tie*> undoTakeTiesInto(Measure* m1, Measure* m2);
    // Each copy ties its start note to the note searchTieNote() finds now,
    // through undo; a copy that finds none is dropped.
    void undoTieAgain(const std::vector<Tie*>& ties);
    // Removes the measures is to ie from every score, keeping the deleted
    // time and key signatures in force where the music goes on.
    void deleteMeasures(MeasureBase* is, MeasureBase* ie, bool preserveTies = false);
    // False, with the reason in Canzo::lastError, when deleting the time from
    // startSeg to endSeg (null: the end) would cut a tuplet.
    bool checkTimeDelete(Segment* startSeg, Segment* endSeg);
    // After a change of time: removes the slurs without a chord or rest at
    // either end and the spanners without a start element, and shortens
    // those reaching past the last measure, through undo. The range is not
    // used: the whole score is checked.
    void checkSpanner(const Fraction& startTick, const Fraction& endTick);
    // Lines anchored to segments end where the last chord or rest before
    // their end ends, as layout would make them; the lengths that an edit
    // changed so are set here through undo, in every score of the work.
    void undoFitSpannerEnds();
    // Does nothing: deleting time is done by the range operations.
    void globalTimeDelete();
    // Removes the spanners of tracks [track1, track2) that lie in [t1, t2),
    // and slurs with an end there; voltas stay.
    void deleteSpannersFromRange(const Fraction& t1, const Fraction& t2, int track1, int track2,
                                 const SelectionFilter& filter);
    // Deletes the annotations of tracks [track1, track2) from startSeg up to
    // endSeg (null: the end) that the filter selects; system elements stay.
    void deleteAnnotationsFromRange(Segment* startSeg, Segment* endSeg, int track1, int track2,
                                    const SelectionFilter& filter);

    // deleting
    // Deletes one element the way its kind asks for (a note leaves its
    // chord or becomes a rest, a voice 2-4 rest a gap rest, a measure
    // number or bar line is reset ...), with its linked copies.
    void deleteItem(Element* el);
    // Empties the tracks [firstTrack, endTrack) from startSeg up to endSeg
    // (null: the end) into rests, the measures keeping their length; the
    // first rest made, or null.
    Rest* deleteRange(Segment* startSeg, Segment* endSeg, int firstTrack, int endTrack,
                      const SelectionFilter& filter);
    // Deletes the range or each element of the list, then selects the chord
    // or rest nearest the deleted material.
    void cmdDeleteSelection();
    void undoRemoveBracket(Bracket* b);
    // Removes f of time from startSegment of m on, in every track, and
    // shortens the measure by it.
    void timeDelete(Measure* m, Segment* startSegment, const Fraction& f);
    // Removes the time of the range or of the selected chord or rest in the
    // selected staves: whole measures go, partial ones get shorter.
    void localTimeDelete();
    // Joins a selected end bar line's measure with the next, else deletes
    // the selected time.
    void cmdTimeDelete();
    // Fills f from rtick of cr's measure with copies of cr, tied when chords.
    void createCRSequence(const Fraction& f, ChordRest* cr, const Fraction& rtick);
    // The figured bass at the selected note or rest, added when new, and
    // selected; error 7 and null when nothing suitable is selected.
    FiguredBass* addFiguredBass();

    // reading
    // Reads the children of one "Score" element and finishes the score.
    bool read(XmlReader& e);
    // One child of "Score" that every format reads alike; false when it is
    // not one of them. An invalid "Division" raises the reader's error.
    bool readScoreProperty(XmlReader& e);
    // After the children of "Score": false with Canzo::lastError set when the
    // reader stopped with an error; else ties joined, ticks fixed and the
    // file division reset.
    bool finishRead(XmlReader& e);
    void readStaff(XmlReader& e);
    // Links this score's measures one to one with other's, frames skipped.
    void linkMeasures(Score* other);
    Tuplet* searchTuplet(XmlReader& e, int id);
    // A laid-out copy read back from this score's document; owned by the caller.
    MasterScore* clone();
    const QString& programVersion() const { return _programVersion; }
    void setProgramVersion(const QString& s) { _programVersion = s; }
    int programRevision() const { return _programRevision; }
    void setProgramRevision(int v) { _programRevision = v; }
    QString* layerTagComments() { return _layerTagComments; }
    const QString* layerTagComments() const { return _layerTagComments; }
    int playMode() const { return _playMode; }
    void setPlayMode(int v) { _playMode = static_cast<signed char>(v); }
    int pageNumberOffset() const { return _pageNumberOffset; }
    void setPageNumberOffset(int v) { _pageNumberOffset = v; }
    // No file of the own format yet (new or imported).
    bool created() const { return _created; }
    void setCreated(bool v) { _created = v; }
    bool savedOnce() const { return _savedOnce; }
    void setSavedOnce(bool v) { _savedOnce = v; }
    // The one score that holds palette elements: its lines are not laid out against staves.
    bool isPaletteScore() const { return _paletteScore; }
    void setPaletteScore(bool v) { _paletteScore = v; }

    // Called by an element's destructor while this score lives.
    static void onElementDestruction(Element* e);

    // Every score that exists.
    static std::set<Score*> validScores;

signals:
    void posChanged(POS kind, unsigned tick);
    void playlistChanged();

protected:
    QMap<QString, QString> _metaTags;

private:
    friend class MasterScore;

    void removeFrameSystem(MeasureBase* frame);
    // A chord becomes a rest of its value (a grace chord just goes).
    void deleteChordItem(Chord* chord);
    // A rest of voices 2-4 becomes a gap rest, merged with its neighbours.
    void deleteRestItem(Rest* r);
    void enterRhythm();
    // Replaces the notes of chord by one of nval; a tie chain of single
    // notes from it takes the pitch. The new note; lastTiedNote gets the
    // chain's last note, or the new one.
    Note* repitchChord(Chord* chord, const NoteVal& nval, Note** lastTiedNote);
    void growInputSlur(Slur* slur, ChordRest* cr);
    bool forcedAccidental(const Position& pos, const NoteVal& nval);
    // Rests of the longest values that fit, from tick on.
    void fillWithRests(Fraction tick, const Fraction& len, int track);
    // The track of the main score that e's track shows, or -1.
    static int linkedSourceTrack(const Element* e);
    // The tracks of the linked staff s that a copy of an element of staff o
    // on sourceTrack goes to; anyVoice1: voice 1 of s when the map gives none.
    static std::vector<int> linkedDestinationTracks(const Staff* s, const Staff* o, int sourceTrack,
                                                    bool anyVoice1);
    bool placeLinkedCopy(Element* e, Element* ne, Staff* s, int t);
    void moveSignaturesToInsertedMeasure(Measure* newMeasure, Measure* pushedBar, const Fraction& tick);
    static void transposeLinkedHarmony(const Harmony* h, Harmony* copy);

    int _linkIdCounter = 0;
    MasterScore* _masterScore = nullptr;
    Excerpt* _excerpt = nullptr;
    QList<Layer> _layers;
    int _currentLayer = 0;
    QString _layerTags[32];
    int _fileDivision;
    int _cvcVersion = 302;
    QRectF _refresh;
    MeasureBaseList _measures;
    QList<Part*> _parts;
    ScoreOrder* _scoreOrder = nullptr;
    QList<Staff*> _staves;
    QList<Page*> _pages;
    QList<System*> _systems;
    Text* _headerText[3] = { nullptr, nullptr, nullptr };
    Text* _footerText[3] = { nullptr, nullptr, nullptr };
    SpannerMap _spanner;
    std::set<Spanner*> _unmanagedSpanner;
    InputState _is;
    CvStyle _style;
    mutable ScoreFont* _scoreFont = nullptr;
    // the measures in list order, for tick2measure; built at the first query
    // after MeasureBase::changes() moved, searched when their ticks ascend
    mutable std::vector<Measure*> _measureIndex;
    mutable uint64_t _measureIndexChanges = ~uint64_t(0);
    mutable bool _measureIndexAscends = false;
    Selection _selection;
    SelectionFilter _selectionFilter;
    bool _selectionChanged = false;
    double _noteHeadWidth = 0.0;
    bool _showInvisible = true;
    bool _showUnprintable = true;
    bool _showFrames = true;
    bool _showPageborders = false;
    bool _markIrregularMeasures = true;
    bool _printing = false;
    bool _playChord = false;
    bool _playNote = false;
    LayoutMode _layoutMode = LayoutMode::PAGE;
    QList<CantoviaView*> _viewers;
    // reading
    QString _programVersion;
    int _programRevision = 0;
    QString _layerTagComments[32];
    signed char _playMode = 0;
    int _pageNumberOffset = 0;
    QString _accessibleMessage;
    QString _accessibleInfo;
    bool _created = false;
    bool _savedOnce = false;
    bool _paletteScore = false;
};

// The staff of system under the page point p (one spatium above and below
// count), -1 for none.
int getStaff(System* system, const QPointF& p);
// The next (previous) chord-rest segment with an element in track's staff;
// track becomes the lowest such track. Null, and track unchanged, for none.
Segment* nextSeg1(Segment* seg, int& track);
Segment* prevSeg1(Segment* seg, int& track);
// The note before note in pitch and time order: the next lower note of its
// chord, else the highest note of the nearest chord before it (also on the
// staves above); the note itself when there is none.
Note* prevNote(Note* note);

// The chord or rest before cr in its track, through the grace chords
// (before and after their main chord) unless skipGrace; null at the start.
ChordRest* prevChordRest(ChordRest* cr, bool skipGrace = false);
// The chord or rest after cr in its track, through the grace chords unless
// skipGrace; null at the end.
ChordRest* nextChordRest(ChordRest* cr, bool skipGrace = false);
// The first (last) chord-rest of m on track, or null.
ChordRest* measureTrackCR(Measure* m, int track, bool last);
// The square of an edit handle at pos.
QRectF handleRect(const QPointF& pos);
// The chord or rest of the staff s that stands for c, or null.
ChordRest* chordInLinkedStaff(ChordRest* c, Staff* s);

}  // namespace Cv

#endif
