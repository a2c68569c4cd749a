#ifndef CV_EVENT_H
#define CV_EVENT_H

#include <vector>

#include <QList>
#include <QString>

#include "midi/playevent.h"

namespace Cv {

class Note;

// The name of a meta event type; empty for types without one.
QString midiMetaName(int metaType);

// A MIDI event with a time: what importers, channel settings and MIDI
// output drivers use. Copies duplicate the payload.
class Event : public PlayEvent
{
public:
    Event() = default;
    explicit Event(int type) { _type = (unsigned char)(type); }
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    // Never equal, not even to itself.
    bool operator==(const Event&) const { return false; }

    int ontime() const { return _ontime; }
    void setOntime(int v) { _ontime = v; }
    int duration() const { return _duration; }
    void setDuration(int v) { _duration = v; }
    int offtime() const { return _ontime + _duration; }
    int voice() const { return _voice; }
    void setVoice(int v) { _voice = v; }
    int metaType() const { return _metaType; }
    void setMetaType(int v) { _metaType = v; }
    const Note* note() const { return _note; }
    void setNote(const Note* n) { _note = n; }

    QList<Event>& notes() { return _notes; }
    const QList<Event>& notes() const { return _notes; }

    // Payload of system-exclusive and meta events, zero-terminated.
    const unsigned char* edata() const { return _edata.empty() ? nullptr : _edata.data(); }
    int len() const { return _len; }
    // Copies len bytes from p.
    void setEData(const unsigned char* p, int len);

    // One element for notes, controllers, system-exclusive and meta events;
    // nothing for other types.
    void write(XmlWriter&) const;
    // A one-line summary on standard output.
    void dump() const;

private:
    // Payload byte i; 0 beyond the payload.
    int byte(int i) const { return i < _len ? _edata[size_t(i)] : 0; }

    int _ontime = -1;
    int _duration = 0;
    int _voice = 0;
    QList<Event> _notes;
    std::vector<unsigned char> _edata;
    int _len = 0;
    int _metaType = 0;
    const Note* _note = nullptr;
};

}  // namespace Cv

#endif
