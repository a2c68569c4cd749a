// The score's table of named editing commands: every command runs as one
// undoable step between startCmd and endCmd.

#include "model/score.h"

#include <vector>

#include <QLatin1String>
#include <QStringList>

#include "core/canzo.h"
#include "signatures/clef.h"
#include "editdata.h"
#include "notes/notetype.h"
#include "spanners/ottava.h"
#include "symbols/sym.h"
#include "transpose.h"

namespace Cv {

namespace {

using CommandOp = void (*)(Score*, EditData&);

// A name of the table and its operation; null while the operation is not
// part of the engine yet, which makes the name do nothing.
struct CommandEntry {
    // Compared whole and case-sensitively in Score::cmd. The rows use string literals, which live
    // as long as the program, so the bare pointer stays valid; a pointer into a temporary string
    // would dangle.
    const char* name;
    // A plain function pointer, so an operation carries no state of its own. Fixed arguments come
    // in as template parameters or are written inside a lambda without captures; a capturing
    // lambda would not convert to this type.
    CommandOp op;
};

// Step counts the letters from c, so 0 is c, 5 is a and 6 is b. The chord- rows set Add, the
// insert- rows set Insert and the note- rows set neither: "insert-d" ends as cmdAddPitch(ed, 1,
// false, true). Both flags are bool, so swapping them would still compile.
template<int Step, bool Add, bool Insert>
void addPitchOp(Score* s, EditData& ed)
{
    s->cmdAddPitch(ed, Step, Add, Insert);
}

// The sign runs against the length: the table gives -1 to "double-duration" and 1 to
// "half-duration". The dotted rows keep the same signs, so "inc-duration-dotted" passes -1 and
// true.
template<int Steps, bool Dotted>
void incDecDurationOp(Score* s, EditData&)
{
    s->cmdIncDecDuration(Steps, Dotted);
}

// Durations, the rest and the dots all go through here. Each pad row ending in -TAB uses the same
// instantiation as the row it is named after, so a change to this function reaches both.
template<Pad P>
void padOp(Score* s, EditData& ed)
{
    s->padToggle(P, ed);
}

// Bound to the bare names such as "sharp" and "flat2". The same accidentals with -post at the end
// go to changeAccidentalOp, so the two families have to be extended separately.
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
    // D is a divisor, so a larger D gives a shorter note: "grace4" passes 1 and gets a whole
    // division, "grace16" passes 4 and gets a quarter of it. T and D are independent parameters,
    // so a new row must choose a pair that agrees.
    s->cmdAddGrace(T, Canzo::division / D);
}

// The fret is part of the instantiation, so each number needs its own row; the table covers 0 to
// 14, and "fret-15" would match nothing.
template<int Fret>
void fretOp(Score* s, EditData&)
{
    s->cmdAddFret(Fret);
}

// The symbol decides what is added, not the command name: "add-sforzato" passes articAccentAbove.
template<SymId Id>
void articulationOp(Score* s, EditData&)
{
    s->addArticulation(Id);
}

template<ClefType T>
void clefOp(Score* s, EditData&)
{
    s->cmdInsertClef(T);
}

template<OttavaType T>
void ottavaOp(Score* s, EditData&)
{
    s->cmdAddOttava(T);
}

// "no-beam" and "auto-beam" are different requests: the first passes NONE, the second AUTO.
template<Beam::Mode M>
void beamModeOp(Score* s, EditData&)
{
    s->cmdSetBeamMode(M);
}

template<LayoutBreak::Type T>
void layoutBreakOp(Score* s, EditData&)
{
    s->cmdToggleLayoutBreak(T);
}

// Voices count from 0 here but from 1 in the command names: "voice-x12" passes 0 and 1,
// "voice-x34" passes 2 and 3. The rows cover each pair of four voices once, lower voice first.
template<int A, int B>
void exchangeVoiceOp(Score* s, EditData&)
{
    s->cmdExchangeVoice(A, B);
}

void toggleInsertModeOp(Score* s, EditData&)
{
    // Writes back the opposite of the current flag, so running the command twice restores the
    // mode.
    s->inputState().setInsertMode(!s->inputState().insertMode());
}

// Row order matters in two ways: Score::cmd takes the first row whose name matches, so a duplicate
// further down would never run, and cmdNames lists the names in this order. Different names may
// share one operation: "pad-note-increase" and "pad-note-increase-TAB" both call
// cmdPadNoteIncreaseTAB.
std::vector<CommandEntry> makeCommandTable()
{
    using AT = AccidentalType;
    // Rows with a lambda write their argument in place: "stretch+" passes 0.1 and "stretch-"
    // passes -0.1. "toggle-autoplace" and "autoplace-enabled" call the same method and differ only
    // in passing false or true.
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
        { "fret-0", fretOp<0> },
        { "fret-1", fretOp<1> },
        { "fret-2", fretOp<2> },
        { "fret-3", fretOp<3> },
        { "fret-4", fretOp<4> },
        { "fret-5", fretOp<5> },
        { "fret-6", fretOp<6> },
        { "fret-7", fretOp<7> },
        { "fret-8", fretOp<8> },
        { "fret-9", fretOp<9> },
        { "fret-10", fretOp<10> },
        { "fret-11", fretOp<11> },
        { "fret-12", fretOp<12> },
        { "fret-13", fretOp<13> },
        { "fret-14", fretOp<14> },
        { "toggle-visible", [](Score* s, EditData&) { s->cmdToggleVisible(); } },
        { "reset-stretch", [](Score* s, EditData&) { s->resetUserStretch(); } },
        { "mirror-note", [](Score* s, EditData&) { s->cmdMirrorNoteHead(); } },
        { "double-duration", incDecDurationOp<-1, false> },
        { "half-duration", incDecDurationOp<1, false> },
        { "inc-duration-dotted", incDecDurationOp<-1, true> },
        { "dec-duration-dotted", incDecDurationOp<1, true> },
        { "add-staccato", articulationOp<SymId::articStaccatoAbove> },
        { "add-tenuto", articulationOp<SymId::articTenutoAbove> },
        { "add-marcato", articulationOp<SymId::articMarcatoAbove> },
        { "add-sforzato", articulationOp<SymId::articAccentAbove> },
        { "add-trill", articulationOp<SymId::ornamentTrill> },
        { "add-up-bow", articulationOp<SymId::stringsUpBow> },
        { "add-down-bow", articulationOp<SymId::stringsDownBow> },
        { "add-8va", ottavaOp<OttavaType::OTTAVA_8VA> },
        { "add-8vb", ottavaOp<OttavaType::OTTAVA_8VB> },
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
        { "reset-style", [](Score* s, EditData&) { s->cmdResetAllStyle(); } },
        { "reset-text-style-overrides", [](Score* s, EditData&) { s->cmdResetTextStyleOverrides(); } },
        { "reset-beammode", [](Score* s, EditData&) { s->cmdResetBeamMode(); } },
        { "reset-groupings", [](Score* s, EditData&) { s->cmdResetNoteAndRestGroupings(); } },
        { "clef-violin", clefOp<ClefType::G> },
        { "clef-bass", clefOp<ClefType::F> },
        { "voice-x12", exchangeVoiceOp<0, 1> },
        { "voice-x13", exchangeVoiceOp<0, 2> },
        { "voice-x14", exchangeVoiceOp<0, 3> },
        { "voice-x23", exchangeVoiceOp<1, 2> },
        { "voice-x24", exchangeVoiceOp<1, 3> },
        { "voice-x34", exchangeVoiceOp<2, 3> },
        { "pad-rest", padOp<Pad::REST> },
        { "pad-dot", padOp<Pad::DOT> },
        { "pad-dotdot", padOp<Pad::DOTDOT> },
        { "pad-dot3", padOp<Pad::DOT3> },
        { "pad-dot4", padOp<Pad::DOT4> },
        { "beam-start", beamModeOp<Beam::Mode::BEGIN> },
        { "beam-mid", beamModeOp<Beam::Mode::MID> },
        { "no-beam", beamModeOp<Beam::Mode::NONE> },
        { "beam32", beamModeOp<Beam::Mode::BEGIN32> },
        { "beam64", beamModeOp<Beam::Mode::BEGIN64> },
        { "auto-beam", beamModeOp<Beam::Mode::AUTO> },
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
        { "flip", [](Score* s, EditData&) { s->cmdFlip(); } },
        { "stretch+", [](Score* s, EditData&) { s->cmdAddStretch(0.1); } },
        { "stretch-", [](Score* s, EditData&) { s->cmdAddStretch(-0.1); } },
        { "pitch-spell", [](Score* s, EditData&) { s->spell(); } },
        { "select-all", [](Score* s, EditData&) { s->cmdSelectAll(); } },
        { "select-section", [](Score* s, EditData&) { s->cmdSelectSection(); } },
        { "add-brackets", [](Score* s, EditData&) { s->cmdAddBracket(); } },
        { "add-parentheses", [](Score* s, EditData&) { s->cmdAddParentheses(); } },
        { "add-braces", [](Score* s, EditData&) { s->cmdAddBraces(); } },
        { "acciaccatura", graceOp<NoteType::ACCIACCATURA, 2> },
        { "appoggiatura", graceOp<NoteType::APPOGGIATURA, 2> },
        { "grace4", graceOp<NoteType::GRACE4, 1> },
        { "grace16", graceOp<NoteType::GRACE16, 4> },
        { "grace32", graceOp<NoteType::GRACE32, 8> },
        { "grace8after", graceOp<NoteType::GRACE8_AFTER, 2> },
        { "grace16after", graceOp<NoteType::GRACE16_AFTER, 4> },
        { "grace32after", graceOp<NoteType::GRACE32_AFTER, 8> },
        { "explode", [](Score* s, EditData&) { s->cmdExplode(); } },
        { "implode", [](Score* s, EditData&) { s->cmdImplode(); } },
        { "realize-chord-symbols", [](Score* s, EditData&) { s->cmdRealizeChordSymbols(); } },
        { "slash-fill", [](Score* s, EditData&) { s->cmdSlashFill(); } },
        { "slash-rhythm", [](Score* s, EditData&) { s->cmdSlashRhythm(); } },
        { "resequence-rehearsal-marks", [](Score* s, EditData&) { s->cmdResequenceRehearsalMarks(); } },
        { "del-empty-measures", [](Score* s, EditData&) { s->cmdRemoveEmptyTrailingMeasures(); } },
        { "add-audio", [](Score* s, EditData&) { s->addAudioTrack(); } },
        { "transpose-up", [](Score* s, EditData&) { s->transposeSemitone(1); } },
        { "transpose-down", [](Score* s, EditData&) { s->transposeSemitone(-1); } },
        { "pitch-up-diatonic-alterations",
          [](Score* s, EditData&) { s->transposeDiatonicAlterations(TransposeDirection::UP); } },
        { "pitch-down-diatonic-alterations",
          [](Score* s, EditData&) { s->transposeDiatonicAlterations(TransposeDirection::DOWN); } },
        { "delete", [](Score* s, EditData&) { s->cmdDeleteSelection(); } },
        { "full-measure-rest", [](Score* s, EditData&) { s->cmdFullMeasureRest(); } },
        { "toggle-insert-mode", toggleInsertModeOp },
        { "pitch-up", [](Score* s, EditData&) { s->cmdPitchUp(); } },
        { "pitch-down", [](Score* s, EditData&) { s->cmdPitchDown(); } },
        { "time-delete", [](Score* s, EditData&) { s->cmdTimeDelete(); } },
        { "pitch-up-octave", [](Score* s, EditData&) { s->cmdPitchUpOctave(); } },
        { "pitch-down-octave", [](Score* s, EditData&) { s->cmdPitchDownOctave(); } },
        { "pad-note-increase", [](Score* s, EditData& ed) { s->cmdPadNoteIncreaseTAB(ed); } },
        { "pad-note-decrease", [](Score* s, EditData& ed) { s->cmdPadNoteDecreaseTAB(ed); } },
        { "pad-note-increase-TAB", [](Score* s, EditData& ed) { s->cmdPadNoteIncreaseTAB(ed); } },
        { "pad-note-decrease-TAB", [](Score* s, EditData& ed) { s->cmdPadNoteDecreaseTAB(ed); } },
        { "toggle-mmrest", [](Score* s, EditData&) { s->cmdToggleMmrest(); } },
        { "toggle-hide-empty", [](Score* s, EditData&) { s->cmdToggleHideEmpty(); } },
        { "set-visible", [](Score* s, EditData&) { s->cmdSetVisible(); } },
        { "unset-visible", [](Score* s, EditData&) { s->cmdUnsetVisible(); } },
        { "system-break", layoutBreakOp<LayoutBreak::LINE> },
        { "page-break", layoutBreakOp<LayoutBreak::PAGE> },
        { "section-break", layoutBreakOp<LayoutBreak::SECTION> },
        { "relayout", [](Score* s, EditData&) { s->cmdRelayout(); } },
        { "toggle-autoplace", [](Score* s, EditData&) { s->cmdToggleAutoplace(false); } },
        { "autoplace-enabled", [](Score* s, EditData&) { s->cmdToggleAutoplace(true); } },
    };
}

const std::vector<CommandEntry>& commandTable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. C++ initialises a local static once even when several threads arrive together, and
    // the const table is only read afterwards.
    static const std::vector<CommandEntry> table = makeCommandTable();
    return table;
}

}  // namespace

// Searches the table row by row and runs at most one operation. An unknown name falls out of the
// loop and returns with no step opened and no error reported.
void Score::cmd(const QString& name, EditData& ed)
{
    for (const CommandEntry& e : commandTable()) {
        if (name == QLatin1String(e.name)) {
            // Tested before startCmd, so a name without an operation opens no undoable step at
            // all.
            if (e.op) {
                startCmd();
                e.op(this, ed);
                endCmd();
            }
            // Leaves after the first match even when the operation is null, so no later row gets a
            // turn.
            return;
        }
    }
}

// Reads the same table that cmd searches, so the two cannot drift apart. Rows are not filtered by
// op: a name with a null operation would be listed too.
QStringList Score::cmdNames()
{
    QStringList names;
    for (const CommandEntry& e : commandTable()) {
        names.append(QLatin1String(e.name));
    }
    return names;
}

}  // namespace Cv
