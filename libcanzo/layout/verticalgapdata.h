#ifndef CV_VERTICALGAPDATA_H
#define CV_VERTICALGAPDATA_H

namespace Cv {

class Spacer;
class Staff;
class SysStaff;
class System;

// One gap of a page that the vertical spread may widen: above a shown staff
// or above a frame. Spacings are normalised: the actual distance divided by
// the gap's stretch factor.
class VerticalGapData
{
public:
    // y is the bottom of what lies above the gap; a first gap is fixed at the
    // upper border, one with a spacer at the spacer's gap.
    VerticalGapData(bool first, System* system, Staff* staff, SysStaff* sysStaff, const Spacer* nextSpacer, double y);

    void addSpaceBetweenSections();
    // above: the gap above a frame, else the one below it.
    void addSpaceAroundVBox(bool above);
    void addSpaceAroundNormalBracket();
    void addSpaceAroundCurlyBracket();
    void insideCurlyBracket();

    double factor() const { return _stretchFactor; }
    double spacing() const { return _baseSpacing + _addedSpacing; }
    double actualAddedSpace() const { return _addedSpacing * _stretchFactor; }
    bool isFixedHeight() const { return _fixedHeight; }
    // Adds up to step (normalised) below the maximum; what was added.
    double addSpacing(double step);
    void undoLastAddSpacing();
    // Adds up to step, the fill pass giving the gap at most maxFill in all.
    double addFillSpacing(double step, double maxFill);

    System* system() const { return _system; }
    SysStaff* sysStaff() const { return _sysStaff; }
    Staff* staff() const { return _staff; }

private:
    void updateFactor(double f);

    bool _fixedHeight = false;
    double _stretchFactor = 1.0;
    double _baseSpacing = 0.0;
    double _maxSpacing = 0.0;
    double _addedSpacing = 0.0;
    double _fillSpacing = 0.0;
    double _lastStep = 0.0;
    System* _system = nullptr;
    SysStaff* _sysStaff = nullptr;
    Staff* _staff = nullptr;
};

}  // namespace Cv

#endif
