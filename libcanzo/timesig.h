#ifndef CV_TIMESIG_H
#define CV_TIMESIG_H

#include "element.h"
#include "groups.h"

namespace Cv {

// A time signature in a measure. So far what the staff asks of it: the
// signature, its stretch against the global one and its own beam groups.
class TimeSig : public Element
{
public:
    explicit TimeSig(Score* s = nullptr) : Element(s) {}

    ElementType type() const override { return ElementType::TIME_SIG; }
    TimeSig* clone() const override { return new TimeSig(*this); }

    Fraction sig() const { return _sig; }
    void setSig(const Fraction& f) { _sig = f; }
    // Local signature divided by the global one.
    Fraction stretch() const { return _stretch; }
    void setStretch(const Fraction& f) { _stretch = f; }
    const Groups& groups() const { return _groups; }
    void setGroups(const Groups& g) { _groups = g; }
    // Whether a change to this signature is announced at the end of the previous system.
    bool showCourtesySig() const { return _showCourtesySig; }
    void setShowCourtesySig(bool v) { _showCourtesySig = v; }
    // Takes over the signature, stretch and groups of ts.
    void setFrom(const TimeSig* ts)
    {
        _sig = ts->_sig;
        _stretch = ts->_stretch;
        _groups = ts->_groups;
    }

private:
    Fraction _sig { 4, 4 };
    Fraction _stretch { 1, 1 };
    Groups _groups;
    bool _showCourtesySig = true;
};

}  // namespace Cv

#endif
