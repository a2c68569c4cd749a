#ifndef CV_MASTERSCORE_H
#define CV_MASTERSCORE_H

#include <memory>

#include <QFileInfo>

#include "cmdstate.h"
#include "fraction.h"
#include "score.h"

namespace Cv {

class Movements;
class TempoMap;
class TimeSigMap;

// The score of one file or movement: what the main score shares with its
// part scores (time-signature and tempo maps, command state, play state).
// Its undo stack and style live in its Movements, which it shares with the
// other movements of the file and which is freed with its last movement.
class MasterScore : public Score
{
public:
    MasterScore();
    explicit MasterScore(const CvStyle& s);
    ~MasterScore() override;

    bool isMaster() const override { return true; }
    bool readOnly() const override { return _readOnly; }
    void setReadOnly(bool v) { _readOnly = v; }
    Movements* movements() const override { return _movements; }
    // Moves this score to m (appended); a Movements left empty is freed.
    void setMovements(Movements* m);
    MasterScore* next() const { return _next; }
    void setNext(MasterScore* s) { _next = s; }
    MasterScore* prev() const { return _prev; }
    void setPrev(MasterScore* s) { _prev = s; }

    UndoStack* undoStack() const override;
    CmdState& cmdState() override { return _cmdState; }
    const CmdState& cmdState() const override { return _cmdState; }
    TimeSigMap* sigmap() const override { return _sigmap.get(); }
    TempoMap* tempomap() const override { return _tempomap.get(); }
    CvStyle& style() override;
    const CvStyle& style() const override;

    void setUpdateAll() override { _cmdState.setUpdateMode(UpdateMode::UpdateAll); }
    void addLayoutFlags(int f) override { _cmdState.addLayoutFlags(f); }
    void setInstrumentsChanged(bool v) override { _instrumentsChanged = v; }
    bool instrumentsChanged() const { return _instrumentsChanged; }
    bool playlistDirty() const override { return _playlistDirty; }
    void setPlaylistDirty() override { _playlistDirty = true; }
    void setPlaylistClean() { _playlistDirty = false; }

    // Requests for a new layout of a tick range, widening the command state.
    void setLayout(const Fraction& tick, int staff, Element* e);
    void setLayout(const Fraction& tick1, const Fraction& tick2, int staff1, int staff2, Element* e);
    void setLayoutAll(int staff = -1, Element* e = nullptr);

    const QFileInfo& fileInfo() const { return _fileInfo; }
    void setFileInfo(const QFileInfo& f) { _fileInfo = f; }
    QString title() const { return _fileInfo.completeBaseName(); }

private:
    // e belongs to this score itself (not to a part score).
    bool ownElement(const Element* e) const;

    std::unique_ptr<TimeSigMap> _sigmap;
    std::unique_ptr<TempoMap> _tempomap;
    bool _playlistDirty = true;
    MasterScore* _next = nullptr;
    MasterScore* _prev = nullptr;
    Movements* _movements = nullptr;
    bool _readOnly = false;
    CmdState _cmdState;
    bool _instrumentsChanged = false;
    QFileInfo _fileInfo;
};

}  // namespace Cv

#endif
