#ifndef CV_SLURHANDLER_H
#define CV_SLURHANDLER_H

#include <array>

namespace Cv {

class ChordRest;
class Notations;
class Slur;
class XmlWriter;

// Numbers the open slurs of an export: at most six at once.
class SlurHandler
{
public:
    SlurHandler();
    void doSlurs(const ChordRest* cr, Notations& notations, XmlWriter& xml);

private:
    void doSlurStart(const Slur* s, Notations& notations, XmlWriter& xml);
    void doSlurStop(const Slur* s, Notations& notations, XmlWriter& xml);
    int findSlur(const Slur* s) const;

    std::array<const Slur*, 6> _slur;
    std::array<bool, 6> _started;
};

}  // namespace Cv

#endif
