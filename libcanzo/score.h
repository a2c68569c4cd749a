#ifndef CV_SCORE_H
#define CV_SCORE_H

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
#include "fraction.h"
#include "inputstate.h"
#include "measurebaselist.h"
#include "scoreelement.h"
#include "selection.h"
#include "selectionfilter.h"
#include "spannermap.h"
#include "style.h"

namespace Cv {

class ChordRest;
class CmdState;
class EditData;
class Element;
class Excerpt;
class InstrumentTemplate;
class MasterScore;
class Measure;
class MeasureBase;
class Movements;
class Note;
class Page;
class Part;
class RepeatList;
class ScoreFont;
class Segment;
class Spanner;
class Staff;
class System;
class TempoMap;
class TimeSigMap;
class UndoCommand;
class UndoStack;
class XmlWriter;
enum class ElementType;
enum class SegmentType;
enum class BeatType : char;

// The kinds of play position: current, loop start, loop end.
enum class POS : char { CURRENT, LEFT, RIGHT };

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
    // Whether the undo stack has moved away from its clean state.
    bool dirty() const;
    int state() const;

    // Executes cmd; inside an editing command it is recorded for undo.
    void undo(UndoCommand* cmd, EditData* ed = nullptr) const;
    void undoAddElement(Element* e);
    void undoRemoveElement(Element* e);
    void undoChangeElement(Element* oldElement, Element* newElement);
    void changeAccidental(Note* note, AccidentalType accidental);
    // Respells notes, of one staff in time order, through undo.
    void spellNotelist(const std::vector<Note*>& notes);
    void undoInsertStaff(Staff* staff, int ridx, bool createRests = true);
    void undoRemoveStaff(Staff* staff);
    void undoInsertPart(Part* part, int staffIdx);
    void undoRemovePart(Part* part, int staffIdx);
    // Inserts a measure base of type t before pos (null: at the end).
    MeasureBase* insertMeasure(ElementType t, MeasureBase* pos = nullptr, bool createEmptyMeasures = false,
                               bool moveSignaturesClef = true);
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
    double styleD(Sid idx) const { return style().value(idx).toDouble(); }
    bool styleB(Sid idx) const { return style().value(idx).toBool(); }
    int styleI(Sid idx) const { return style().value(idx).toInt(); }
    double spatium() const { return styleD(Sid::spatium); }
    void styleChanged() override;
    void spatiumChanged(double oldValue, double newValue);
    bool saveStyle(const QString& name);
    bool loadStyle(const QString& name, bool ignoreVersion = false, bool overlap = false);
    double noteHeadWidth() const { return _noteHeadWidth; }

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

    // file reading
    int fileDivision() const { return _fileDivision; }
    void setFileDivision(int t) { _fileDivision = t; }
    int cvcVersion() const { return _cvcVersion; }
    void setCvcVersion(int v) { _cvcVersion = v; }

    // adding and removing elements without undo
    void addElement(Element* e);
    void removeElement(Element* e);
    ChordRest* findCR(Fraction tick, int track) const;
    ChordRest* findCRinStaff(const Fraction& tick, int staffIdx) const;
    void createPlayEvents(Element* chord);

    // layout results
    virtual QList<Page*>& pages() { return _pages; }
    virtual const QList<Page*>& pages() const { return _pages; }
    int npages() const { return pages().size(); }
    QList<System*>& systems() { return _systems; }
    const QList<System*>& systems() const { return _systems; }
    // Whether the first system of the first page holds a measure base.
    bool checkHasMeasures() const;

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
    QString metaTag(const QString& tag) const;
    void setMetaTag(const QString& tag, const QString& val) { _metaTags.insert(tag, val); }
    const QMap<QString, QString>& metaTags() const { return _metaTags; }
    void setMetaTags(const QMap<QString, QString>& t) { _metaTags = t; }

    Selection& selection() { return _selection; }
    const Selection& selection() const { return _selection; }
    SelectionFilter& selectionFilter() { return _selectionFilter; }
    const SelectionFilter& selectionFilter() const { return _selectionFilter; }
    InputState& inputState() { return _is; }
    const InputState& inputState() const { return _is; }

    bool printing() const { return _printing; }
    void setPrinting(bool v) { _printing = v; }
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
    QList<Staff*> _staves;
    QList<Page*> _pages;
    QList<System*> _systems;
    SpannerMap _spanner;
    std::set<Spanner*> _unmanagedSpanner;
    InputState _is;
    CvStyle _style;
    mutable ScoreFont* _scoreFont = nullptr;
    Selection _selection;
    SelectionFilter _selectionFilter;
    double _noteHeadWidth = 0.0;
    bool _showInvisible = true;
    bool _showUnprintable = true;
    bool _showFrames = true;
    bool _showPageborders = false;
    bool _markIrregularMeasures = true;
    bool _printing = false;
};

// The staff of system under the page point p (one spatium above and below
// count), -1 for none.
int getStaff(System* system, const QPointF& p);
// The next (previous) chord-rest segment with an element in track's staff;
// track becomes the lowest such track. Null, and track unchanged, for none.
Segment* nextSeg1(Segment* seg, int& track);
Segment* prevSeg1(Segment* seg, int& track);
// The square of an edit handle at pos.
QRectF handleRect(const QPointF& pos);

}  // namespace Cv

#endif
