#ifndef CV_SCORESTATE_H
#define CV_SCORESTATE_H

namespace Cv {

// The main window's state, one bit per mode; the same bits form the
// enabling masks of the commands.
enum ScoreState : unsigned {
    STATE_DISABLED = 0x1,
    STATE_NORMAL = 0x2,
    STATE_NOTE_ENTRY_STAFF_DRUM = 0x4,
    STATE_NOTE_ENTRY_STAFF_TAB = 0x8,
    STATE_NOTE_ENTRY_METHOD_STEPTIME = 0x10,
    STATE_NOTE_ENTRY_METHOD_REPITCH = 0x20,
    STATE_NOTE_ENTRY_METHOD_RHYTHM = 0x40,
    STATE_NOTE_ENTRY_METHOD_REALTIME_AUTO = 0x80,
    STATE_NOTE_ENTRY_METHOD_REALTIME_MANUAL = 0x100,
    STATE_EDIT = 0x200,
    STATE_TEXT_EDIT = 0x400,
    STATE_LYRICS_EDIT = 0x800,
    STATE_HARMONY_FIGBASS_EDIT = 0x1000,
    STATE_PLAY = 0x2000,
    STATE_FOTO = 0x4000,
    STATE_LOCK = 0x8000,
    STATE_NOTE_ENTRY_METHOD_TIMEWISE = 0x10000,
    STATE_NOTE_ENTRY_STAFF_PITCHED = 0x101F0,
    STATE_NOTE_ENTRY = 0x101FC,
};

// The state's name for diagnostics; "??" for a value that is no state.
const char* stateName(ScoreState s);

}  // namespace Cv

#endif
