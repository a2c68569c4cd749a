#ifndef CV_SIGEVENT_H
#define CV_SIGEVENT_H

#include "timesigfrac.h"

namespace Cv {

class XmlReader;
class XmlWriter;

// One time-signature change: the real bar length (actual), the signature
// as written (nominal) and the 0-based bar the change lies in.
class SigEvent
{
public:
    SigEvent() : _timesig(0, 1), _nominal(0, 1) {}
    SigEvent(const Fraction& s, int bar = 0);
    SigEvent(const Fraction& s, const Fraction& nominal, int bar = 0);
    SigEvent(const SigEvent&) = default;
    SigEvent& operator=(const SigEvent&) = default;

    // Compares the actual signatures term by term: 2/4 differs from 4/8.
    bool operator==(const SigEvent& e) const;
    bool operator!=(const SigEvent& e) const { return !(*this == e); }

    TimeSigFrac timesig() const { return _timesig; }
    TimeSigFrac nominal() const { return _nominal; }
    void setTimesig(const Fraction& f);
    void setNominal(const Fraction& f);
    int bar() const { return _bar; }
    void setBar(int val) { _bar = val; }

    void write(XmlWriter& xml, int tick) const;
    int read(XmlReader& e, int fileDivision);

private:
    TimeSigFrac _timesig;
    TimeSigFrac _nominal;
    int _bar = 0;
};

}  // namespace Cv

#endif
