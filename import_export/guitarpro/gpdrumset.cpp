// The General MIDI drum pitches of Guitar Pro percussion tracks: names,
// note heads and staff lines.

#include "gpdrumset.h"

#include <memory>

#include "instruments/drumset.h"
#include "guitarpro.h"
#include "notes/notehead.h"

namespace Cv {

// Null until the first call of initGuitarProDrumset. It does not own the set: each call frees the
// previous one, so a pointer taken earlier must not be kept across imports.
Drumset* gpDrumset = nullptr;

namespace {

// owns the set gpDrumset points to
std::unique_ptr<Drumset> gpDrumsetHolder;

// One entry of the drum table. The head and line are copied into the DrumInstrument of the same
// pitch, while the stem direction is the same for all drums and is not listed here.
struct GpDrum {
    // Used directly as the index into the set, so it must be at least 0 and below
    // Drumset::DRUM_INSTRUMENTS.
    int pitch;
    const char* name;
    NoteHead::Group head;
    // Signed on purpose: the bass drums have 7, while the closed hi-hat has -1.
    int line;
};

// The order does not matter, since entries are placed by their pitch, but a pitch listed twice
// would take the values of its last entry. Pitches without an entry, such as 88 to 90 or 92, stay
// undefined.
const GpDrum gpDrums[] = {
    { 27, "High Q", NoteHead::Group::HEAD_NORMAL, 3 },
    { 28, "Slap", NoteHead::Group::HEAD_NORMAL, 3 },
    { 29, "Scratch Push", NoteHead::Group::HEAD_NORMAL, 3 },
    { 30, "Scratch Pull", NoteHead::Group::HEAD_NORMAL, 3 },
    { 31, "Sticks", NoteHead::Group::HEAD_CROSS, 3 },
    { 32, "Square Click", NoteHead::Group::HEAD_NORMAL, 3 },
    { 33, "Metronome Click", NoteHead::Group::HEAD_CROSS, 3 },
    { 34, "Metronome Bell", NoteHead::Group::HEAD_NORMAL, 3 },
    { 35, "Acoustic Bass Drum", NoteHead::Group::HEAD_NORMAL, 7 },
    { 36, "Bass Drum 1", NoteHead::Group::HEAD_NORMAL, 7 },
    { 37, "Side Stick", NoteHead::Group::HEAD_CROSS, 3 },
    { 38, "Acoustic Snare", NoteHead::Group::HEAD_NORMAL, 3 },
    { 39, "Hand Clap", NoteHead::Group::HEAD_NORMAL, 3 },
    { 40, "Electric Snare", NoteHead::Group::HEAD_NORMAL, 3 },
    { 41, "Low Floor Tom", NoteHead::Group::HEAD_NORMAL, 6 },
    { 42, "Closed Hi-Hat", NoteHead::Group::HEAD_CROSS, -1 },
    { 43, "High Floor Tom", NoteHead::Group::HEAD_NORMAL, 6 },
    { 44, "Pedal Hi-Hat", NoteHead::Group::HEAD_CROSS, 9 },
    { 45, "Low Tom", NoteHead::Group::HEAD_NORMAL, 5 },
    { 46, "Open Hi-Hat", NoteHead::Group::HEAD_XCIRCLE, -1 },
    { 47, "Low-Mid Tom", NoteHead::Group::HEAD_NORMAL, 4 },
    { 48, "Hi-Mid Tom", NoteHead::Group::HEAD_NORMAL, 2 },
    { 49, "Crash Cymbal 1", NoteHead::Group::HEAD_CROSS, -1 },
    { 50, "High Tom", NoteHead::Group::HEAD_NORMAL, 1 },
    { 51, "Ride Cymbal 1", NoteHead::Group::HEAD_CROSS, 0 },
    { 52, "Chinese Cymbal", NoteHead::Group::HEAD_CROSS, -3 },
    { 53, "Ride Bell", NoteHead::Group::HEAD_DIAMOND, 0 },
    { 54, "Tambourine", NoteHead::Group::HEAD_CROSS, 2 },
    { 55, "Splash Cymbal", NoteHead::Group::HEAD_CROSS, -2 },
    { 56, "Cowbell Medium", NoteHead::Group::HEAD_NORMAL, 0 },
    { 57, "Crash Cymbal 2", NoteHead::Group::HEAD_CROSS, -2 },
    { 58, "Vibraslap", NoteHead::Group::HEAD_NORMAL, 3 },
    { 59, "Ride Cymbal 2", NoteHead::Group::HEAD_DIAMOND, 0 },
    { 60, "Hi Bongo", NoteHead::Group::HEAD_NORMAL, 8 },
    { 61, "Low Bongo", NoteHead::Group::HEAD_NORMAL, 9 },
    { 62, "Mute Hi Conga", NoteHead::Group::HEAD_CROSS, 5 },
    { 63, "Open Hi Conga", NoteHead::Group::HEAD_CROSS, 4 },
    { 64, "Low Conga", NoteHead::Group::HEAD_CROSS, 6 },
    { 65, "High Timbale", NoteHead::Group::HEAD_CROSS, 8 },
    { 66, "Low Timbale", NoteHead::Group::HEAD_CROSS, 9 },
    { 67, "High Agogo", NoteHead::Group::HEAD_NORMAL, 3 },
    { 68, "Low Agogo", NoteHead::Group::HEAD_NORMAL, 3 },
    { 69, "Cabasa", NoteHead::Group::HEAD_NORMAL, 3 },
    { 70, "Maracas", NoteHead::Group::HEAD_NORMAL, 3 },
    { 71, "Short Whistle", NoteHead::Group::HEAD_NORMAL, 3 },
    { 72, "Long Whistle", NoteHead::Group::HEAD_NORMAL, 3 },
    { 73, "Short Güiro", NoteHead::Group::HEAD_NORMAL, 3 },
    { 74, "Long Güiro", NoteHead::Group::HEAD_NORMAL, 3 },
    { 75, "Claves", NoteHead::Group::HEAD_NORMAL, 3 },
    { 76, "Hi Wood Block", NoteHead::Group::HEAD_NORMAL, 3 },
    { 77, "Low Wood Block", NoteHead::Group::HEAD_NORMAL, 3 },
    { 78, "Mute Cuica", NoteHead::Group::HEAD_NORMAL, 3 },
    { 79, "Open Cuica", NoteHead::Group::HEAD_NORMAL, 3 },
    { 80, "Mute Triangle", NoteHead::Group::HEAD_NORMAL, 3 },
    { 81, "Open Triangle", NoteHead::Group::HEAD_NORMAL, 3 },
    { 82, "Shaker", NoteHead::Group::HEAD_NORMAL, 3 },
    { 83, "Sleigh Bell", NoteHead::Group::HEAD_NORMAL, 3 },
    { 84, "Bell Tree", NoteHead::Group::HEAD_NORMAL, 3 },
    { 85, "Castanets", NoteHead::Group::HEAD_NORMAL, 3 },
    { 86, "Mute Surdo", NoteHead::Group::HEAD_NORMAL, 3 },
    { 87, "Open Surdo", NoteHead::Group::HEAD_NORMAL, 3 },
    { 91, "Snare (Rim shot)", NoteHead::Group::HEAD_DIAMOND, 3 },
    { 93, "Ride (Edge)", NoteHead::Group::HEAD_CROSS, 0 },
    { 99, "Cowbell Low", NoteHead::Group::HEAD_TRIANGLE_UP, 1 },
    { 102, "Cowbell High", NoteHead::Group::HEAD_TRIANGLE_UP, -1 },
};

}  // namespace

// Fills a new set completely before gpDrumset is changed. If something throws on the way, the
// local pointer frees the unfinished set and the previous one stays in use.
void GuitarPro::initGuitarProDrumset()
{
    // every pitch starts undefined; the default DrumInstrument has no
    // name and no head group
    std::unique_ptr<Drumset> set(new Drumset);
    // Runs over all pitches, not just the listed ones, so that gaps in the table also hold a
    // defined state. The stem direction set here is kept by the second loop, which only overwrites
    // name, head and line.
    for (int i = 0; i < Drumset::DRUM_INSTRUMENTS; ++i) {
        DrumInstrument& d = set->drum(i);
        d = DrumInstrument();
        d.stemDirection = Direction::UP;
    }
    for (const GpDrum& g : gpDrums) {
        DrumInstrument& d = set->drum(g.pitch);
        // The names are UTF-8, which matters for the two Güiro entries; read as Latin-1, their ü
        // would turn into two characters.
        d.name = QString::fromUtf8(g.name);
        // The head group is narrowed to a signed char, so its number has to lie between -128 and
        // 127.
        d.notehead = static_cast<signed char>(g.head);
        d.line = g.line;
    }
    // The pointer has to be taken before the move, which leaves set null. The move then frees the
    // previous set, at a moment when gpDrumset no longer points to it.
    gpDrumset = set.get();
    gpDrumsetHolder = std::move(set);
}

}  // namespace Cv
