#ifndef CV_FILEDATA_H
#define CV_FILEDATA_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <map>

#include "humanbeatdata.h"
#include "midi/midifile.h"
#include "midicharset.h"
#include "mtrack.h"
#include "opers.h"

namespace Cv {
namespace MidiOperations {

// All that is kept of one MIDI file between its imports.
struct FileData
{
    MidiFile midiFile;
    // The tracks that became staves in the last conversion.
    QList<MTrack> tracks;
    // 0 until the first import; each import adds 1.
    int processingCount = 0;
    bool hasTempoText = false;
    QByteArray horizontalHeaderState;
    QByteArray verticalHeaderState;
    int trackCount = 0;
    Opers trackOpers;
    QString charset = MidiCharset::defaultCharset();
    QList<std::multimap<ReducedFraction, QByteArray>> lyricTracks;
    std::multimap<ReducedFraction, QString> chordNames;
    HumanBeatData humanBeatData;
};

}  // namespace MidiOperations
}  // namespace Cv

#endif
