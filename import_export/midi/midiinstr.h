#ifndef CV_MIDIINSTR_H
#define CV_MIDIINSTR_H

namespace Cv {

// The instruments the MIDI import chooses for the tracks of a file.
namespace MidiInstr {

// The instrument templates were read again: the choices of the opened MIDI
// files are made anew.
void instrumentTemplatesChanged();

}  // namespace MidiInstr
}  // namespace Cv

#endif
