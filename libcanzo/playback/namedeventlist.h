#ifndef CV_NAMEDEVENTLIST_H
#define CV_NAMEDEVENTLIST_H

#include <vector>

#include <QString>

#include "midi/midicoreevent.h"

namespace Cv {

class XmlReader;
class XmlWriter;

// A named MIDI action of an instrument or channel: events sent together,
// for example by a staff text.
struct NamedEventList {
    QString name;
    QString descr;
    std::vector<MidiCoreEvent> events;

    // Reads a "MidiAction" element: its name attribute, "descr", and
    // "program" and "controller" events.
    void read(XmlReader&);
    void write(XmlWriter&) const;

    bool operator==(const NamedEventList& l) const
    {
        return name == l.name && descr == l.descr && events == l.events;
    }
};

}  // namespace Cv

#endif
