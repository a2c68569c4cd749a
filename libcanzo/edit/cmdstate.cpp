/*
 * Records what the running command touched by widening a tick and staff range and keeping one
 * element and one measure base. Setting a tick also raises the update level to Layout, and setting
 * an element can set its measure base too. While locked, these setters leave the record alone;
 * setUpdateMode, unsetElement and reset still act.
 */
#include "cmdstate.h"

#include "model/measurebase.h"

namespace Cv {

void CmdState::reset()
{
    *this = CmdState();
}

void CmdState::setUpdateMode(UpdateMode m)
{
    if (int(m) > int(_updateMode)) {
        _updateMode = m;
    }
}

void CmdState::setTick(const Fraction& t)
{
    if (_locked) {
        return;
    }
    // The initial -1/1 counts as unset, since -1 + 1 is 0.
    if (unset(_startTick) || t < _startTick) {
        _startTick = t;
    }
    if (unset(_endTick) || t > _endTick) {
        _endTick = t;
    }
    setUpdateMode(UpdateMode::Layout);
}

void CmdState::setStaff(int st)
{
    if (_locked || st == -1) {
        return;
    }
    if (_startStaff == -1 || st < _startStaff) {
        _startStaff = st;
    }
    if (_endStaff == -1 || st > _endStaff) {
        _endStaff = st;
    }
}

void CmdState::setMeasureBase(MeasureBase* mb)
{
    if (!mb || _mb == mb || _locked) {
        return;
    }
    // Replacing an earlier base makes this false, and element() then stops returning one.
    _oneMeasureBase = !_mb;
    _mb = mb;
}

void CmdState::setElement(Element* e)
{
    if (!e || _el == e || _locked) {
        return;
    }
    _oneElement = !_el;
    _el = e;
    if (_oneMeasureBase) {
        setMeasureBase(e ? e->findMeasureBase() : nullptr);
    }
}

void CmdState::unsetElement(const Element* e)
{
    if (_el == e) {
        _el = nullptr;
    }
    if (_mb == e) {
        _mb = nullptr;
    }
}

Element* CmdState::element() const
{
    if (_oneElement) {
        return _el;
    }
    if (_oneMeasureBase) {
        return _mb;
    }
    return nullptr;
}

}  // namespace Cv
