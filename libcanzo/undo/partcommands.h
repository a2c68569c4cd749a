#ifndef CV_PARTCOMMANDS_H
#define CV_PARTCOMMANDS_H

#include <memory>

#include <QList>
#include <QString>

#include "marks/bracketitem.h"
#include "signatures/cleftypelist.h"
#include "instruments/drumset.h"
#include "core/fraction.h"
#include "instruments/instrument.h"
#include "instruments/midipatch.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "undo/undo.h"

namespace Cv {

class Channel;
class Excerpt;
class InstrumentChange;
class MasterScore;
class Part;
class Score;
class ScoreOrder;

// Puts the staves in a new order: dst[i] is the old index of the staff that
// goes to position i.
class SortStaves : public UndoCommand
{
public:
    SortStaves(Score* s, const QList<int>& dst);
    void redo(EditData*) override;
    void undo(EditData*) override;
    const char* name() const override { return "SortStaves"; }
    const QList<int>& reverseOrder() const { return _rlist; }

private:
    Score* _score;
    QList<int> _list;
    QList<int> _rlist;
};

// Renumbers the tracks of the part scores after the staves of the master
// moved: dst[i] is the new index of old staff i, -1 for a removed one.
class MapExcerptTracks : public UndoCommand
{
public:
    MapExcerptTracks(Score* s, const QList<int>& dst);
    void redo(EditData*) override;
    void undo(EditData*) override;
    const char* name() const override { return "MapExcerptTracks"; }
    const QList<int>& reverseOrder() const { return _rlist; }

private:
    Score* _score;
    QList<int> _list;
    QList<int> _rlist;
};

// Swaps the settings of a staff that the staff dialog edits.
class ChangeStaff : public UndoCommand
{
public:
    ChangeStaff(Staff* staff, bool invisible, ClefTypeList clefType, double userDist, Staff::HideMode hideMode,
                bool showIfEmpty, bool cutaway, bool hideSystemBarLine, bool mergeMatchingRests)
        : _staff(staff), _invisible(invisible), _clefType(clefType), _userDist(userDist), _hideMode(hideMode),
          _showIfEmpty(showIfEmpty), _cutaway(cutaway), _hideSystemBarLine(hideSystemBarLine),
          _mergeMatchingRests(mergeMatchingRests) {}
    const char* name() const override { return "ChangeStaff"; }

protected:
    void flip(EditData*) override;

private:
    Staff* _staff;
    bool _invisible;
    ClefTypeList _clefType;
    double _userDist;
    Staff::HideMode _hideMode;
    bool _showIfEmpty;
    bool _cutaway;
    bool _hideSystemBarLine;
    bool _mergeMatchingRests;
};

// Swaps the staff type of a staff at its start.
class ChangeStaffType : public UndoCommand
{
public:
    ChangeStaffType(Staff* s, const StaffType& t) : _staff(s), _staffType(t) {}
    const char* name() const override { return "ChangeStaffType"; }

protected:
    void flip(EditData*) override;

private:
    Staff* _staff;
    StaffType _staffType;
};

// Swaps the initial instrument and the name of a part; takes i.
class ChangePart : public UndoCommand
{
public:
    ChangePart(Part* part, Instrument* i, const QString& name) : _part(part), _instrument(i), _partName(name) {}
    const char* name() const override { return "ChangePart"; }

protected:
    void flip(EditData*) override;

private:
    Part* _part;
    std::unique_ptr<Instrument> _instrument;
    QString _partName;
};

// Swaps the instrument an instrument change carries, and sets it on the
// part at the change; takes i.
class ChangeInstrument : public UndoCommand
{
public:
    ChangeInstrument(InstrumentChange* ic, Instrument* i) : _is(ic), _instrument(i) {}
    const char* name() const override { return "ChangeInstrument"; }

protected:
    void flip(EditData*) override;

private:
    InstrumentChange* _is;
    std::unique_ptr<Instrument> _instrument;
};

// Swaps the long or short names of a part's instrument at tick.
class ChangeInstrumentNames : public UndoCommand
{
protected:
    ChangeInstrumentNames(const Fraction& tick, Part* p, const StaffNameList& t, bool longNames)
        : _part(p), _tick(tick), _text(t), _long(longNames) {}
    void flip(EditData*) override;

private:
    Part* _part;
    Fraction _tick;
    StaffNameList _text;
    bool _long;
};

class ChangeInstrumentShort : public ChangeInstrumentNames
{
public:
    ChangeInstrumentShort(const Fraction& tick, Part* p, const StaffNameList& t)
        : ChangeInstrumentNames(tick, p, t, false) {}
    const char* name() const override { return "ChangeInstrumentShort"; }
};

class ChangeInstrumentLong : public ChangeInstrumentNames
{
public:
    ChangeInstrumentLong(const Fraction& tick, Part* p, const StaffNameList& t)
        : ChangeInstrumentNames(tick, p, t, true) {}
    const char* name() const override { return "ChangeInstrumentLong"; }
};

// Swaps the program, bank and synthesizer of a channel and sends the new
// sound to the sequencer.
class ChangePatch : public UndoCommand
{
public:
    ChangePatch(Score* s, Channel* c, const MidiPatch* pt) : _score(s), _channel(c), _patch(*pt) {}
    const char* name() const override { return "ChangePatch"; }

protected:
    void flip(EditData*) override;

private:
    Score* _score;
    Channel* _channel;
    MidiPatch _patch;
};

// Swaps a channel's flag for a user-set bank controller.
class SetUserBankController : public UndoCommand
{
public:
    SetUserBankController(Channel* c, bool v) : _channel(c), _val(v) {}
    const char* name() const override { return "SetUserBankController"; }

protected:
    void flip(EditData*) override;

private:
    Channel* _channel;
    bool _val;
};

// Swaps the drum set of an instrument.
class ChangeDrumset : public UndoCommand
{
public:
    ChangeDrumset(Instrument* i, const Drumset* d) : _instrument(i), _drumset(*d) {}
    const char* name() const override { return "ChangeDrumset"; }

protected:
    void flip(EditData*) override;

private:
    Instrument* _instrument;
    Drumset _drumset;
};

// Setting a bracket of type and span into column level of a staff, and
// clearing the column again.
class AddRemoveBracket : public UndoCommand
{
protected:
    AddRemoveBracket(Staff* s, int level, BracketType t, int span) : _staff(s), _level(level), _type(t), _span(span) {}
    void addBracket();
    void removeBracket();

private:
    Staff* _staff;
    int _level;
    BracketType _type;
    int _span;
};

class AddBracket : public AddRemoveBracket
{
public:
    AddBracket(Staff* s, int level, BracketType t, int span) : AddRemoveBracket(s, level, t, span) {}
    void redo(EditData*) override { addBracket(); }
    void undo(EditData*) override { removeBracket(); }
    const char* name() const override { return "AddBracket"; }
};

class RemoveBracket : public AddRemoveBracket
{
public:
    RemoveBracket(Staff* s, int level, BracketType t, int span) : AddRemoveBracket(s, level, t, span) {}
    void redo(EditData*) override { removeBracket(); }
    void undo(EditData*) override { addBracket(); }
    const char* name() const override { return "RemoveBracket"; }
};

// Sets or clears a part's soloist flag.
class ChangePartSoloist : public UndoCommand
{
public:
    ChangePartSoloist(Part* p, bool soloist) : _part(p), _soloist(soloist) {}
    const char* name() const override { return "ChangePartSoloist"; }

protected:
    void flip(EditData*) override;

private:
    Part* _part;
    bool _soloist;
};

// Swaps the score order of a score.
class ChangeScoreOrder : public UndoCommand
{
public:
    ChangeScoreOrder(Score* s, ScoreOrder* order) : _score(s), _order(order) {}
    const char* name() const override { return "ChangeScoreOrder"; }

protected:
    void flip(EditData*) override;

private:
    Score* _score;
    ScoreOrder* _order;
};

// Adding a part score to its master and removing it again.
class AddRemoveExcerpt : public UndoCommand
{
protected:
    explicit AddRemoveExcerpt(Excerpt* e) : _excerpt(e) {}
    void addExcerpt();
    void removeExcerpt();

private:
    Excerpt* _excerpt;
    // where a removed part score stood, for putting it back there
    int _index = -1;
};

class AddExcerpt : public AddRemoveExcerpt
{
public:
    explicit AddExcerpt(Excerpt* e) : AddRemoveExcerpt(e) {}
    void redo(EditData*) override { addExcerpt(); }
    void undo(EditData*) override { removeExcerpt(); }
    const char* name() const override { return "AddExcerpt"; }
};

class RemoveExcerpt : public AddRemoveExcerpt
{
public:
    explicit RemoveExcerpt(Excerpt* e) : AddRemoveExcerpt(e) {}
    void redo(EditData*) override { removeExcerpt(); }
    void undo(EditData*) override { addExcerpt(); }
    const char* name() const override { return "RemoveExcerpt"; }
};

// Swaps two part scores in the master's list.
class SwapExcerpt : public UndoCommand
{
public:
    SwapExcerpt(MasterScore* s, int pos1, int pos2) : _score(s), _pos1(pos1), _pos2(pos2) {}
    const char* name() const override { return "SwapExcerpt"; }

protected:
    void flip(EditData*) override;

private:
    MasterScore* _score;
    int _pos1;
    int _pos2;
};

// Swaps the title of a part score.
class ChangeExcerptTitle : public UndoCommand
{
public:
    ChangeExcerptTitle(Excerpt* e, const QString& title) : _excerpt(e), _title(title) {}
    const char* name() const override { return "ChangeExcerptTitle"; }

protected:
    void flip(EditData*) override;

private:
    Excerpt* _excerpt;
    QString _title;
};

}  // namespace Cv

#endif
