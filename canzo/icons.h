#ifndef CV_ICONS_H
#define CV_ICONS_H

class QIcon;

namespace Cv {

// The icons of the actions and dialogs, in table order; -1 to their users
// means no icon.
enum class Icons : short {
    noteLonga, noteBreve, note1, note2, note4, note8, note16, note32, note64, note128, note256, note512,
    note1024, noteNatural, noteSharp, noteDoubleSharp, noteFlat, noteDoubleFlat, rest, noteDot, noteDoubleDot,
    noteDot3, noteDot4, stemFlip, editUndo, editRedo, editCut, editCopy, editPaste, editSwap, documentPrint,
    clef, midiInput, soundWhileEditing, mediaSkipBackward, mediaPlaybackStart, mediaPlaybackRepeats,
    mediaPlaybackPan, sbeam, mbeam, nbeam, beam32, beam64, defaultBeam, fbeam1, fbeam2, document, documentOpen,
    documentNew, documentSave, documentSaveAs, documentSaveOnline, canzoIcon, acciaccatura, appoggiatura,
    grace4, grace16, grace32, grace8after, grace16after, grace32after, modeNotes, modeNotesRepitch,
    modeNotesRhythm, modeNotesRealtimeAuto, modeNotesRealtimeManual, insertSymbol, noteTie, formatTextBold,
    formatTextItalic, formatTextUnderline, formatJustifyLeft, formatJustifyCenter, formatJustifyRight,
    alignVerticalTop, alignVerticalBottom, alignVerticalCenter, alignVerticalBaseline, formatTextSuperscript,
    formatTextSubscript, modePhoto, rasterHorizontal, rasterVertical, listUnordered, listOrdered,
    formatIndentMore, formatIndentLess, mediaPlaybackLoop, mediaPlaybackLoopIn, mediaPlaybackLoopOut,
    mediaPlaybackMetronome, mediaPlaybackCountin, frameVertical, frameHorizontal, frameText, frameFretboard,
    measure, objectSelect, cvczIcon, helpContents, goHome, goPrevious, goNext, viewRefresh, parentheses,
    brackets, braces, timesigAllabreve, timesigCommon, timesigProlatio01, timesigProlatio02, timesigProlatio03,
    timesigProlatio04, timesigProlatio05, timesigProlatio07, timesigProlatio08, timesigProlatio10,
    timesigProlatio11, edit, editReset, windowClose, arrowUp, arrowDown, mail, bug, bin, noteTimewise,
    arrowsMoveToTop, arrowsMoveToBottom, voice1, voice2, voice3, voice4
};

// The number of entries of the icon table.
constexpr int ICONS_COUNT = 133;
// The number of icons read from files; the voice icons follow.
constexpr int ICONS_FILE_COUNT = 129;

// The icons of the actions and dialogs, by icon index; an entry is null
// until the table is built.
extern QIcon* icons[ICONS_COUNT];

// The file of each file-based icon, below iconPath.
extern const char* const iconFileNames[ICONS_FILE_COUNT];

// Builds the icon table anew: the file icons recoloured for the theme and
// the four voice icons at the icon height of the preferences.
void genIcons();

}  // namespace Cv

#endif
