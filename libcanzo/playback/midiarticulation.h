#ifndef CV_MIDIARTICULATION_H
#define CV_MIDIARTICULATION_H

#include <QString>

namespace Cv {

class XmlReader;
class XmlWriter;

// How an instrument plays an articulation: velocity and gate time in percent.
struct MidiArticulation {
    QString name;
    QString descr;
    int velocity = 100;
    int gateTime = 100;

    // An "Articulation" element: name attribute, "descr", "velocity", "gateTime";
    // a per cent beyond 0 to 1000 is skipped.
    void read(XmlReader&);
    void write(XmlWriter&) const;

    bool operator==(const MidiArticulation& a) const
    {
        return name == a.name && descr == a.descr && velocity == a.velocity && gateTime == a.gateTime;
    }
};

}  // namespace Cv

#endif
