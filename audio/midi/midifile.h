#ifndef CV_MIDIFILE_H
#define CV_MIDIFILE_H

#include <QByteArray>
#include <QList>

#include "midi/miditrack.h"

class QIODevice;

namespace Cv {

// A Standard MIDI File: formats 0, 1 and 2 are read, every track chunk of
// them (chunks of other kinds are skipped); the patterns of format 2 are
// placed one after another. The file's format is written.
// Reading throws the text of a structural error (a QString).
class MidiFile
{
public:
    MidiFile() = default;

    // Reads the whole file from the device. Throws on structural errors
    // (a time division of 0 or less among them); false when a track's
    // events cannot be parsed. The tracks read so far stay, the failing
    // one with the events before the failure.
    bool read(QIODevice* device);
    // Writes the header and every track. Returns true when a write failed.
    bool write(QIODevice* device);

    // Gives every track the channel events of one channel, in outChannel.
    void separateChannel();

    QList<MidiTrack>& tracks() { return _tracks; }
    const QList<MidiTrack>& tracks() const { return _tracks; }
    int format() const { return _format; }
    void setFormat(int v) { _format = v; }
    // Ticks per quarter note.
    int division() const { return _division; }
    void setDivision(int v) { _division = v; }
    // The header gave SMPTE time.
    bool isDivisionInTps() const { return _isDivisionInTps; }
    MidiType midiType() const { return _midiType; }
    void setMidiType(MidiType v) { _midiType = v; }
    // The tick where the file ends: where its last track ends, those of
    // format 2 played one after another.
    qint64 endTick() const;

private:
    // reading
    bool nextTrackChunk(bool strict);
    void playOneAfterAnother();
    bool readTrack();
    bool readEvent(MidiEvent* event);
    void read(void* p, qint64 len);
    bool readPayload(int len, QByteArray* data);
    int readShort();
    int readLong();
    bool readVarLen(int* value);
    void skip(qint64 len);

    // writing
    void writeTrack(const MidiTrack& track);
    void writeEvent(const MidiEvent& event);
    void write(const void* p, qint64 len);
    void put(unsigned char c) { write(&c, 1); }
    void writeShort(int value);
    void writeLong(int value);
    void putVarLen(quint32 value);
    void writeStatus(int type, int channel);

    QIODevice* _device = nullptr;
    QList<MidiTrack> _tracks;
    QList<qint64> _trackLengths;  // tick of each track's end, in read order
    int _division = 0;
    bool _isDivisionInTps = false;
    int _format = 1;
    MidiType _midiType = MidiType::UNKNOWN;

    int _status = -1;        // running status; -1 is none
    int _savedStatus = -1;   // last status byte of the track, kept across system messages
    int _click = 0;          // absolute tick of the last event read
    qint64 _curPos = 0;      // bytes consumed
    qint64 _trackEnd = 0;    // where the track being read ends by its length
    int _skippedChunks = 0;  // chunks of other kinds met by the read
    bool _writeFailed = false;
};

}  // namespace Cv

#endif
