#ifndef CV_SCORE_H
#define CV_SCORE_H

#include <set>

#include <QList>

#include "scoreelement.h"
#include "style.h"

namespace Cv {

class EditData;
class Element;
class MasterScore;
class ScoreFont;
class Staff;
class TimeSigMap;
class UndoCommand;
class UndoStack;

// One score: the main score of a file (MasterScore) or a part score. A part
// score forwards questions about shared state (undo stack, time signatures,
// link ids) to its master score.
class Score : public ScoreElement
{
public:
    Score();
    // A part score of parent.
    explicit Score(MasterScore* parent);
    ~Score() override;

    ElementType type() const override { return ElementType::SCORE; }
    QVariant getProperty(Pid) const override { return QVariant(); }
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override { return QVariant(); }

    virtual bool isMaster() const { return false; }
    MasterScore* masterScore() const { return _masterScore; }
    void setMasterScore(MasterScore* s) { _masterScore = s; }

    virtual UndoStack* undoStack() const;
    // Executes cmd; inside an editing command it is recorded for undo.
    void undo(UndoCommand* cmd, EditData* ed = nullptr) const;
    // The master's next link id, or raising the master's counter past id.
    int linkId();
    void linkId(int id);

    CvStyle& style() { return _style; }
    const CvStyle& style() const { return _style; }
    const QVariant& styleV(Sid idx) const { return _style.value(idx); }
    // The raster length of a Spatium style value.
    double styleP(Sid idx) const { return _style.pvalue(idx); }
    double styleD(Sid idx) const { return _style.value(idx).toDouble(); }
    bool styleB(Sid idx) const { return _style.value(idx).toBool(); }
    int styleI(Sid idx) const { return _style.value(idx).toInt(); }
    double spatium() const { return styleD(Sid::spatium); }

    virtual TimeSigMap* sigmap() const;

    // The music font; "Orvane" from the font factory until one is set.
    ScoreFont* scoreFont() const;
    void setScoreFont(ScoreFont* f) { _scoreFont = f; }

    QList<Staff*>& staves() { return _staves; }
    const QList<Staff*>& staves() const { return _staves; }
    int nstaves() const { return _staves.size(); }
    // Null for an index that is not a staff.
    Staff* staff(int idx) const { return (idx >= 0 && idx < _staves.size()) ? _staves[idx] : nullptr; }

    bool printing() const { return _printing; }
    void setPrinting(bool v) { _printing = v; }
    bool showInvisible() const { return _showInvisible; }
    void setShowInvisible(bool v) { _showInvisible = v; }

    // Called by an element's destructor while this score lives.
    void onElementDestruction(Element*) {}

    // Every score that exists.
    static std::set<Score*> validScores;

private:
    int _linkIdCounter = 0;
    MasterScore* _masterScore = nullptr;
    QList<Staff*> _staves;
    CvStyle _style;
    mutable ScoreFont* _scoreFont = nullptr;
    bool _printing = false;
    bool _showInvisible = true;
};

}  // namespace Cv

#endif
