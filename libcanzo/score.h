#ifndef CV_SCORE_H
#define CV_SCORE_H

#include <map>
#include <set>

#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>

#include "fraction.h"
#include "inputstate.h"
#include "measurebaselist.h"
#include "scoreelement.h"
#include "selection.h"
#include "spannermap.h"
#include "style.h"

namespace Cv {

class CmdState;
class EditData;
class Element;
class MasterScore;
class Measure;
class MeasureBase;
class Movements;
class Part;
class ScoreFont;
class Segment;
class Spanner;
class Staff;
class TempoMap;
class TimeSigMap;
class UndoCommand;
class UndoStack;
enum class SegmentType;

// One score: the main score of a file (MasterScore) or a part score. It
// holds the music (measure list, staves, spanners), its style, the
// selection and the note-input cursor. A part score forwards questions about
// shared state (undo stack, command state, time signatures, link ids) to its
// master score.
class Score : public ScoreElement
{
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

    // Executes cmd; inside an editing command it is recorded for undo.
    void undo(UndoCommand* cmd, EditData* ed = nullptr) const;
    void undoAddElement(Element* e);
    void undoRemoveElement(Element* e);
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
    Segment* tick2segment(const Fraction& tick, bool first, SegmentType st) const;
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

    // Called by an element's destructor while this score lives.
    static void onElementDestruction(Element* e);

    // Every score that exists.
    static std::set<Score*> validScores;

protected:
    QMap<QString, QString> _metaTags;

private:
    friend class MasterScore;

    int _linkIdCounter = 0;
    MasterScore* _masterScore = nullptr;
    QRectF _refresh;
    MeasureBaseList _measures;
    QList<Part*> _parts;
    QList<Staff*> _staves;
    SpannerMap _spanner;
    std::set<Spanner*> _unmanagedSpanner;
    InputState _is;
    CvStyle _style;
    mutable ScoreFont* _scoreFont = nullptr;
    Selection _selection;
    double _noteHeadWidth = 0.0;
    bool _showInvisible = true;
    bool _showUnprintable = true;
    bool _showFrames = true;
    bool _showPageborders = false;
    bool _markIrregularMeasures = true;
    bool _printing = false;
};

}  // namespace Cv

#endif
