#ifndef CV_EXPORTMIDI_H
#define CV_EXPORTMIDI_H

#include <map>
#include <memory>

#include <QString>

#include "midi/midifile.h"
#include "maps/tempomap.h"

class QIODevice;

namespace Cv {

class Score;
class SynthesizerState;

// Writes a score as a format 1 MIDI file with one track per staff, its
// events rendered as the player renders them and its pauses turned into
// extra time.
class ExportMidi
{
public:
    // Tick offsets by unrolled tick: the length of all pauses before it.
    class PauseMap : public std::map<int, int>
    {
    public:
        // The score's tempos moved to file ticks, with a tempo for each
        // pause under which one measure lasts the pause.
        std::unique_ptr<TempoMap> tempoMapWithPauses;

        void calculate(const Score* s);
        // The offset of the greatest key not after utick; before the first
        // key, that key's.
        int offsetAtUTick(int utick) const;
    };

    explicit ExportMidi(Score* s) : _score(s) {}

    // True on success.
    bool write(QIODevice* device, bool expandRepeats, bool exportRPNs, const SynthesizerState& synthState);
    bool write(QIODevice* device, bool expandRepeats, bool exportRPNs);
    // The file is replaced only when the whole export succeeded.
    bool write(const QString& path, bool expandRepeats, bool exportRPNs, const SynthesizerState& synthState);
    bool write(const QString& path, bool expandRepeats, bool exportRPNs);

private:
    void writeHeader();

    Score* _score;
    PauseMap _pauseMap;
    MidiFile _midiFile;
};

}  // namespace Cv

#endif
