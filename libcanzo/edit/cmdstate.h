#ifndef CV_CMDSTATE_H
#define CV_CMDSTATE_H

#include "core/fraction.h"

namespace Cv {

class Element;
class MeasureBase;

// What an editing command must have done at its end, from weakest to strongest.
enum class UpdateMode {
    DoNothing,
    Update,        // repaint the refresh rectangle
    UpdateAll,     // repaint all views
    Layout,        // lay out the recorded tick range, then repaint
};

enum class LayoutFlag : int {
    NO_FLAGS       = 0,
    FIX_PITCH_VELO = 1,
    PLAY_EVENTS    = 2,
    REBUILD_MIDI_MAPPING = 4,
};

// The record of the current editing command: the tick and staff range to lay
// out again, the one element or measure base it was about, the update level.
class CmdState
{
public:
    void reset();

    UpdateMode updateMode() const { return _updateMode; }
    void setUpdateMode(UpdateMode m);
    void _setUpdateMode(UpdateMode m) { _updateMode = m; }
    bool layoutRange() const { return _updateMode == UpdateMode::Layout; }
    bool updateAll() const { return int(_updateMode) >= int(UpdateMode::UpdateAll); }
    bool updateRange() const { return _updateMode == UpdateMode::Update; }

    void setTick(const Fraction& t);
    void setStaff(int staff);
    void setMeasureBase(MeasureBase* m);
    void setElement(Element* e);
    void unsetElement(const Element* e);
    // The single element or measure base the command touched, else null.
    Element* element() const;

    Fraction startTick() const { return _startTick; }
    Fraction endTick() const { return _endTick; }
    int startStaff() const { return _startStaff; }
    int endStaff() const { return _endStaff; }

    void lock() { _locked = true; }
    void unlock() { _locked = false; }
    bool locked() const { return _locked; }

    int layoutFlags() const { return _layoutFlags; }
    void addLayoutFlags(int f) { _layoutFlags |= f; }
    void setLayoutFlags(int f) { _layoutFlags = f; }

private:
    static bool unset(const Fraction& t) { return t.numerator() + t.denominator() == 0; }

    UpdateMode _updateMode = UpdateMode::DoNothing;
    Fraction _startTick { -1, 1 };
    Fraction _endTick { -1, 1 };
    int _startStaff = -1;
    int _endStaff = -1;
    Element* _el = nullptr;
    MeasureBase* _mb = nullptr;
    bool _oneElement = true;
    bool _oneMeasureBase = true;
    bool _locked = false;
    int _layoutFlags = 0;
};

}  // namespace Cv

#endif
