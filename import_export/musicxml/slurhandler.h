#ifndef CV_SLURHANDLER_H
#define CV_SLURHANDLER_H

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

    const Slur* _slur[6];
    bool _started[6];
};

}  // namespace Cv

#endif
