#ifndef CV_MIDIINSTRUMENT_H
#define CV_MIDIINSTRUMENT_H

#include <QString>

namespace Cv {

// A sound of the MIDI flavours: the flavours it serves (bits 1 GM, 2 GS,
// 4 XG), its bank and program, and its name.
struct MidiInstrument
{
    int type;
    int hbank;
    int lbank;
    int patch;
    const char* name;

    // The name of a program in a flavour; a bank of -1 matches any bank,
    // program -1 or an unknown program gives an empty name.
    static QString instrName(int type, int hbank, int lbank, int program);
};

// The sound table, ended by a row with an empty name.
extern const MidiInstrument minstr[];

}  // namespace Cv

#endif
