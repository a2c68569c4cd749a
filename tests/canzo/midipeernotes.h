#ifndef CV_TEST_MIDIPEERNOTES_H
#define CV_TEST_MIDIPEERNOTES_H

// The note events of a MIDI file as a peer (mido) reads them.

#include <set>
#include <tuple>

#include <QString>
#include <QStringList>

#include "pagescores.h"

namespace CvTest {

// (channel, tick, pitch, struck) of a note event; a note-off, or a note-on
// of velocity 0, does not strike.
using MidiPeerNote = std::tuple<int, int, int, bool>;

inline std::multiset<MidiPeerNote> midiPeerNotes(const QString& file)
{
    const QString out = toolOutput(
        "/usr/bin/python3",
        { "-c", "import mido,sys\nfor t in mido.MidiFile(sys.argv[1]).tracks:\n  tick=0\n  for m in t:\n"
                "    tick+=m.time\n    if m.type in ('note_on','note_off'):\n"
                "      print(m.channel,tick,m.note,int(m.type=='note_on' and m.velocity>0))",
          file });
    std::multiset<MidiPeerNote> notes;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ');
        notes.insert({ f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3] == "1" });
    }
    return notes;
}

}  // namespace CvTest

#endif
