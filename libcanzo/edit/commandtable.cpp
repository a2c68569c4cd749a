// The score's table of named editing commands: every command runs as one
// undoable step between startCmd and endCmd.

#include "score.h"

#include <vector>

#include <QLatin1String>
#include <QStringList>

#include "canzo.h"
#include "editdata.h"
#include "notetype.h"

namespace Cv {

namespace {

using CommandOp = void (*)(Score*, EditData&);

// A name of the table and its operation; null while the operation is not
// part of the engine yet, which makes the name do nothing.
struct CommandEntry {
    const char* name;
    CommandOp op;
};

template<int Step, bool Add, bool Insert>
void addPitchOp(Score* s, EditData& ed)
{
    s->cmdAddPitch(ed, Step, Add, Insert);
}

template<int Steps, bool Dotted>
void incDecDurationOp(Score* s, EditData&)
{
    s->cmdIncDecDuration(Steps, Dotted);
}

template<Pad P>
void padOp(Score* s, EditData& ed)
{
    s->padToggle(P, ed);
}

template<AccidentalType T>
void toggleAccidentalOp(Score* s, EditData& ed)
{
    s->toggleAccidental(T, ed);
}

template<AccidentalType T>
void changeAccidentalOp(Score* s, EditData&)
{
    s->changeAccidental(T);
}

// Grace notes of type T lasting a division divided by D.
template<NoteType T, int D>
void graceOp(Score* s, EditData&)
{
    s->cmdAddGrace(T, Canzo::division / D);
}

void toggleInsertModeOp(Score* s, EditData&)
{
    s->inputState().setInsertMode(!s->inputState().insertMode());
}

std::vector<CommandEntry> makeCommandTable()
{
    using AT = AccidentalType;
    return {
        { "note-c", addPitchOp<0, false, false> },
        { "note-d", addPitchOp<1, false, false> },
        { "note-e", addPitchOp<2, false, false> },
        { "note-f", addPitchOp<3, false, false> },
        { "note-g", addPitchOp<4, false, false> },
        { "note-a", addPitchOp<5, false, false> },
        { "note-b", addPitchOp<6, false, false> },
        { "chord-c", addPitchOp<0, true, false> },
        { "chord-d", addPitchOp<1, true, false> },
        { "chord-e", addPitchOp<2, true, false> },
        { "chord-f", addPitchOp<3, true, false> },
        { "chord-g", addPitchOp<4, true, false> },
        { "chord-a", addPitchOp<5, true, false> },
        { "chord-b", addPitchOp<6, true, false> },
        { "insert-c", addPitchOp<0, false, true> },
        { "insert-d", addPitchOp<1, false, true> },
        { "insert-e", addPitchOp<2, false, true> },
        { "insert-f", addPitchOp<3, false, true> },
        { "insert-g", addPitchOp<4, false, true> },
        { "insert-a", addPitchOp<5, false, true> },
        { "insert-b", addPitchOp<6, false, true> },
        { "fret-0", nullptr },
        { "fret-1", nullptr },
        { "fret-2", nullptr },
        { "fret-3", nullptr },
        { "fret-4", nullptr },
        { "fret-5", nullptr },
        { "fret-6", nullptr },
        { "fret-7", nullptr },
        { "fret-8", nullptr },
        { "fret-9", nullptr },
        { "fret-10", nullptr },
        { "fret-11", nullptr },
        { "fret-12", nullptr },
        { "fret-13", nullptr },
        { "fret-14", nullptr },
        { "toggle-visible", nullptr },
        { "reset-stretch", nullptr },
        { "mirror-note", nullptr },
        { "double-duration", incDecDurationOp<-1, false> },
        { "half-duration", incDecDurationOp<1, false> },
        { "inc-duration-dotted", incDecDurationOp<-1, true> },
        { "dec-duration-dotted", incDecDurationOp<1, true> },
        { "add-staccato", nullptr },
        { "add-tenuto", nullptr },
        { "add-marcato", nullptr },
        { "add-sforzato", nullptr },
        { "add-trill", nullptr },
        { "add-up-bow", nullptr },
        { "add-down-bow", nullptr },
        { "add-8va", nullptr },
        { "add-8vb", nullptr },
        { "note-longa", padOp<Pad::NOTE00> },
        { "note-longa-TAB", padOp<Pad::NOTE00> },
        { "note-breve", padOp<Pad::NOTE0> },
        { "note-breve-TAB", padOp<Pad::NOTE0> },
        { "pad-note-1", padOp<Pad::NOTE1> },
        { "pad-note-1-TAB", padOp<Pad::NOTE1> },
        { "pad-note-2", padOp<Pad::NOTE2> },
        { "pad-note-2-TAB", padOp<Pad::NOTE2> },
        { "pad-note-4", padOp<Pad::NOTE4> },
        { "pad-note-4-TAB", padOp<Pad::NOTE4> },
        { "pad-note-8", padOp<Pad::NOTE8> },
        { "pad-note-8-TAB", padOp<Pad::NOTE8> },
        { "pad-note-16", padOp<Pad::NOTE16> },
        { "pad-note-16-TAB", padOp<Pad::NOTE16> },
        { "pad-note-32", padOp<Pad::NOTE32> },
        { "pad-note-32-TAB", padOp<Pad::NOTE32> },
        { "pad-note-64", padOp<Pad::NOTE64> },
        { "pad-note-64-TAB", padOp<Pad::NOTE64> },
        { "pad-note-128", padOp<Pad::NOTE128> },
        { "pad-note-128-TAB", padOp<Pad::NOTE128> },
        { "pad-note-256", padOp<Pad::NOTE256> },
        { "pad-note-256-TAB", padOp<Pad::NOTE256> },
        { "pad-note-512", padOp<Pad::NOTE512> },
        { "pad-note-512-TAB", padOp<Pad::NOTE512> },
        { "pad-note-1024", padOp<Pad::NOTE1024> },
        { "pad-note-1024-TAB", padOp<Pad::NOTE1024> },
        { "reset-style", nullptr },
        { "reset-text-style-overrides", nullptr },
        { "reset-beammode", [](Score* s, EditData&) { s->cmdResetBeamMode(); } },
        { "reset-groupings", nullptr },
        { "clef-violin", nullptr },
        { "clef-bass", nullptr },
        { "voice-x12", nullptr },
        { "voice-x13", nullptr },
        { "voice-x14", nullptr },
        { "voice-x23", nullptr },
        { "voice-x24", nullptr },
        { "voice-x34", nullptr },
        { "pad-rest", padOp<Pad::REST> },
        { "pad-dot", padOp<Pad::DOT> },
        { "pad-dotdot", padOp<Pad::DOTDOT> },
        { "pad-dot3", padOp<Pad::DOT3> },
        { "pad-dot4", padOp<Pad::DOT4> },
        { "beam-start", nullptr },
        { "beam-mid", nullptr },
        { "no-beam", nullptr },
        { "beam32", nullptr },
        { "beam64", nullptr },
        { "auto-beam", nullptr },
        { "sharp2", toggleAccidentalOp<AT::SHARP2> },
        { "sharp", toggleAccidentalOp<AT::SHARP> },
        { "nat", toggleAccidentalOp<AT::NATURAL> },
        { "flat", toggleAccidentalOp<AT::FLAT> },
        { "flat2", toggleAccidentalOp<AT::FLAT2> },
        { "sharp2-post", changeAccidentalOp<AT::SHARP2> },
        { "sharp-post", changeAccidentalOp<AT::SHARP> },
        { "nat-post", changeAccidentalOp<AT::NATURAL> },
        { "flat-post", changeAccidentalOp<AT::FLAT> },
        { "flat2-post", changeAccidentalOp<AT::FLAT2> },
        { "flip", nullptr },
        { "stretch+", nullptr },
        { "stretch-", nullptr },
        { "pitch-spell", [](Score* s, EditData&) { s->spell(); } },
        { "select-all", [](Score* s, EditData&) { s->cmdSelectAll(); } },
        { "select-section", [](Score* s, EditData&) { s->cmdSelectSection(); } },
        { "add-brackets", nullptr },
        { "add-parentheses", nullptr },
        { "add-braces", nullptr },
        { "acciaccatura", graceOp<NoteType::ACCIACCATURA, 2> },
        { "appoggiatura", graceOp<NoteType::APPOGGIATURA, 2> },
        { "grace4", graceOp<NoteType::GRACE4, 1> },
        { "grace16", graceOp<NoteType::GRACE16, 4> },
        { "grace32", graceOp<NoteType::GRACE32, 8> },
        { "grace8after", graceOp<NoteType::GRACE8_AFTER, 2> },
        { "grace16after", graceOp<NoteType::GRACE16_AFTER, 4> },
        { "grace32after", graceOp<NoteType::GRACE32_AFTER, 8> },
        { "explode", nullptr },
        { "implode", nullptr },
        { "realize-chord-symbols", nullptr },
        { "slash-fill", nullptr },
        { "slash-rhythm", nullptr },
        { "resequence-rehearsal-marks", nullptr },
        { "del-empty-measures", nullptr },
        { "add-audio", [](Score* s, EditData&) { s->addAudioTrack(); } },
        { "transpose-up", nullptr },
        { "transpose-down", nullptr },
        { "pitch-up-diatonic-alterations", nullptr },
        { "pitch-down-diatonic-alterations", nullptr },
        { "delete", [](Score* s, EditData&) { s->cmdDeleteSelection(); } },
        { "full-measure-rest", [](Score* s, EditData&) { s->cmdFullMeasureRest(); } },
        { "toggle-insert-mode", toggleInsertModeOp },
        { "pitch-up", [](Score* s, EditData&) { s->cmdPitchUp(); } },
        { "pitch-down", [](Score* s, EditData&) { s->cmdPitchDown(); } },
        { "time-delete", [](Score* s, EditData&) { s->cmdTimeDelete(); } },
        { "pitch-up-octave", [](Score* s, EditData&) { s->cmdPitchUpOctave(); } },
        { "pitch-down-octave", [](Score* s, EditData&) { s->cmdPitchDownOctave(); } },
        { "pad-note-increase", nullptr },
        { "pad-note-decrease", nullptr },
        { "pad-note-increase-TAB", nullptr },
        { "pad-note-decrease-TAB", nullptr },
        { "toggle-mmrest", nullptr },
        { "toggle-hide-empty", nullptr },
        { "set-visible", nullptr },
        { "unset-visible", nullptr },
        { "system-break", nullptr },
        { "page-break", nullptr },
        { "section-break", nullptr },
        { "relayout", nullptr },
        { "toggle-autoplace", nullptr },
        { "autoplace-enabled", nullptr },
    };
}

const std::vector<CommandEntry>& commandTable()
{
    static const std::vector<CommandEntry> table = makeCommandTable();
    return table;
}

}  // namespace

void Score::cmd(const QString& name, EditData& ed)
{
    for (const CommandEntry& e : commandTable()) {
        if (name == QLatin1String(e.name)) {
            if (e.op) {
                startCmd();
                e.op(this, ed);
                endCmd();
            }
            return;
        }
    }
}

QStringList Score::cmdNames()
{
    QStringList names;
    for (const CommandEntry& e : commandTable()) {
        names.append(QLatin1String(e.name));
    }
    return names;
}

}  // namespace Cv
