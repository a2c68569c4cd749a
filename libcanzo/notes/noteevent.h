#ifndef CV_NOTEEVENT_H
#define CV_NOTEEVENT_H

#include <vector>

namespace Cv {

class XmlReader;
class XmlWriter;

// One sounding of a note: a pitch offset in semitones, and start and length
// in thousandths of the note's played length.
class NoteEvent
{
public:
    NoteEvent() = default;
    NoteEvent(int pitch, int ontime, int len) : _pitch(pitch), _ontime(ontime), _len(len) {}

    int pitch() const { return _pitch; }
    int ontime() const { return _ontime; }
    int offtime() const { return _ontime + _len; }
    int len() const { return _len; }
    void setPitch(int v) { _pitch = v; }
    void setOntime(int v) { _ontime = v; }
    void setLen(int v) { _len = v; }

    // An "Event" element with the values that differ from the default event.
    void write(XmlWriter&) const;
    // The children of the current element; values not given stay as they are.
    void read(XmlReader&);

    bool operator==(const NoteEvent& e) const
    {
        return _pitch == e._pitch && _ontime == e._ontime && _len == e._len;
    }
    bool operator!=(const NoteEvent& e) const { return !(*this == e); }

private:
    int _pitch = 0;
    int _ontime = 0;
    int _len = 1000;
};

// The play events of one note, in order.
class NoteEventList : public std::vector<NoteEvent>
{
public:
    NoteEventList() = default;
};

}  // namespace Cv

#endif
