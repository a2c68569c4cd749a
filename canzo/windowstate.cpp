// The main window's state: which actions are enabled, the mode text, the
// tablature duration keys and the note-input actions that show the score's
// input state.

#include <algorithm>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "appglobals.h"
#include "cantovia.h"
#include "notes/beam.h"
#include "notes/chordrest.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "notes/notetype.h"
#include "model/part.h"
#include "model/score.h"
#include "scoreview/scoreview.h"
#include "edit/selection.h"
#include "seq.h"
#include "shortcut.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "scoreview/zoombox.h"
#include "windowmenus.h"

namespace Cv {

namespace {

// modeText may be null, for states that changeState replaces before it shows a text. A state that
// is to be shown as it stands needs one.
struct StateRow {
    ScoreState state;
    const char* name;
    const char* modeText;
};

// The texts are only marked for translation here and translated by tr() when shown, so a change of
// language needs no new table. A state that gets a case in changeState needs a row here too, since
// the row is used there without a null test.
const StateRow stateRows[] = {
    { STATE_DISABLED, "STATE_DISABLED", QT_TRANSLATE_NOOP("Cv::Cantovia", "No score") },
    { STATE_NORMAL, "STATE_NORMAL", QT_TRANSLATE_NOOP("Cv::Cantovia", "Normal mode") },
    { STATE_NOTE_ENTRY_STAFF_DRUM, "STATE_NOTE_ENTRY_STAFF_DRUM",
      QT_TRANSLATE_NOOP("Cv::Cantovia", "Drumset input mode") },
    { STATE_NOTE_ENTRY_STAFF_TAB, "STATE_NOTE_ENTRY_STAFF_TAB", QT_TRANSLATE_NOOP("Cv::Cantovia", "TAB input mode") },
    { STATE_NOTE_ENTRY_METHOD_STEPTIME, "STATE_NOTE_ENTRY_METHOD_STEPTIME",
      QT_TRANSLATE_NOOP("Cv::Cantovia", "Steptime note input mode") },
    { STATE_NOTE_ENTRY_METHOD_REPITCH, "STATE_NOTE_ENTRY_METHOD_REPITCH",
      QT_TRANSLATE_NOOP("Cv::Cantovia", "Repitch input mode") },
    { STATE_NOTE_ENTRY_METHOD_RHYTHM, "STATE_NOTE_ENTRY_METHOD_RHYTHM",
      QT_TRANSLATE_NOOP("Cv::Cantovia", "Rhythm input mode") },
    { STATE_NOTE_ENTRY_METHOD_REALTIME_AUTO, "STATE_NOTE_ENTRY_METHOD_REALTIME_AUTO",
      QT_TRANSLATE_NOOP("Cv::Cantovia", "Realtime (automatic) note input mode") },
    { STATE_NOTE_ENTRY_METHOD_REALTIME_MANUAL, "STATE_NOTE_ENTRY_METHOD_REALTIME_MANUAL",
      QT_TRANSLATE_NOOP("Cv::Cantovia", "Realtime (manual) note input mode") },
    { STATE_EDIT, "STATE_EDIT", QT_TRANSLATE_NOOP("Cv::Cantovia", "Edit mode") },
    { STATE_TEXT_EDIT, "STATE_TEXT_EDIT", QT_TRANSLATE_NOOP("Cv::Cantovia", "Text edit mode") },
    { STATE_LYRICS_EDIT, "STATE_LYRICS_EDIT", QT_TRANSLATE_NOOP("Cv::Cantovia", "Lyrics edit mode") },
    { STATE_HARMONY_FIGBASS_EDIT, "STATE_HARMONY_FIGBASS_EDIT",
      QT_TRANSLATE_NOOP("Cv::Cantovia", "Chord symbol/figured bass edit mode") },
    { STATE_PLAY, "STATE_PLAY", QT_TRANSLATE_NOOP("Cv::Cantovia", "Play") },
    { STATE_FOTO, "STATE_FOTO", QT_TRANSLATE_NOOP("Cv::Cantovia", "Image capture mode") },
    { STATE_LOCK, "STATE_LOCK", QT_TRANSLATE_NOOP("Cv::Cantovia", "Score locked") },
    { STATE_NOTE_ENTRY_METHOD_TIMEWISE, "STATE_NOTE_ENTRY_METHOD_TIMEWISE",
      QT_TRANSLATE_NOOP("Cv::Cantovia", "Insert mode") },
    { STATE_NOTE_ENTRY_STAFF_PITCHED, "STATE_NOTE_ENTRY_STAFF_PITCHED", nullptr },
    { STATE_NOTE_ENTRY, "STATE_NOTE_ENTRY", nullptr },
};

// Compares whole values, not bits: a combination of several states finds no row and gives null.
const StateRow* stateRow(ScoreState s)
{
    for (const StateRow& r : stateRows) {
        if (r.state == s) {
            return &r;
        }
    }
    return nullptr;
}

// The pitched methods in the order their actions are asked, with their
// state bits and method numbers.
struct MethodRow {
    const char* action;
    ScoreState state;
    NoteEntryMethod method;
};

// Step-time has no row, as it is what checkedEntryMethod falls back to. The order decides which
// method wins if more than one action is checked.
const MethodRow methodRows[] = {
    { "note-input-repitch", STATE_NOTE_ENTRY_METHOD_REPITCH, NoteEntryMethod::REPITCH },
    { "note-input-rhythm", STATE_NOTE_ENTRY_METHOD_RHYTHM, NoteEntryMethod::RHYTHM },
    { "note-input-realtime-auto", STATE_NOTE_ENTRY_METHOD_REALTIME_AUTO, NoteEntryMethod::REALTIME_AUTO },
    { "note-input-realtime-manual", STATE_NOTE_ENTRY_METHOD_REALTIME_MANUAL, NoteEntryMethod::REALTIME_MANUAL },
    { "note-input-timewise", STATE_NOTE_ENTRY_METHOD_TIMEWISE, NoteEntryMethod::TIMEWISE },
};

// The first checked method action's row; step-time when none is checked.
MethodRow checkedEntryMethod()
{
    for (const MethodRow& m : methodRows) {
        const QAction* a = getAction(m.action);
        if (a && a->isChecked()) {
            return m;
        }
    }
    return { "note-input-steptime", STATE_NOTE_ENTRY_METHOD_STEPTIME, NoteEntryMethod::STEPTIME };
}

// The duration actions and the entries whose keys they take in tablature entry.
const char* const tabDurationActions[] = {
    "note-longa", "note-breve", "pad-note-1", "pad-note-2", "pad-note-4", "pad-note-8", "pad-note-16",
    "pad-note-32", "pad-note-64", "pad-note-128", "pad-note-256", "pad-note-512", "pad-note-1024", "pad-rest",
    "rest",
};

}  // namespace

const char* stateName(ScoreState s)
{
    const StateRow* r = stateRow(s);
    return r ? r->name : "??";
}

// Swaps the key sequences on the ordinary actions instead of using separate tablature actions.
// With tab set, the action of "pad-note-4" takes the keys of the entry "pad-note-4-TAB"; without
// it, the action gets its own keys back. Where an entry is missing, the action keeps the keys it
// has.
void Cantovia::setTabDurationKeys(bool tab)
{
    for (const char* name : tabDurationActions) {
        const Shortcut* own = Shortcut::getShortcut(name);
        const Shortcut* from = tab ? Shortcut::getShortcut((QByteArray(name) + "-TAB").constData()) : own;
        QAction* a = own ? own->action() : nullptr;
        if (a && from) {
            a->setShortcuts(from->keySequences());
        }
    }
}

// Gives each existing action its enabled state from the state bits, then narrows or replaces that
// for a few keys, and goes on to menus and tool bars. It takes the state as an argument because
// changeState calls it before _state is set.
void Cantovia::enableActionsForState(ScoreState val, bool enable)
{
    const Selection* sel = cs ? &cs->selection() : nullptr;
    for (const Shortcut* s : Shortcut::shortcuts()) {
        QAction* a = s->existingAction();
        if (!a) {
            continue;
        }
        // States are bit masks: an action is on when its own mask shares a bit with the new state.
        // With enable false this is the whole test, and the special cases below are skipped.
        bool on = (val & s->state()) != 0;
        if (enable) {
            const QByteArray& key = s->key();
            if (key == "undo") {
                // With 3 steps done out of a count of 5, both undo and redo are on; with all 5
                // done, only undo is.
                on = on && cs && cs->undoStack()->doneCount() > 0;
            } else if (key == "redo") {
                on = on && cs && cs->undoStack()->doneCount() < cs->undoStack()->count();
            } else if (key == "cut") {
                // This and the next keys assign instead of narrowing, so the selection decides
                // alone and the state bits no longer count.
                on = sel && !sel->isNone();
            } else if (key == "copy") {
                // In image capture, copy is on even with nothing selected, but a score must still
                // be open.
                on = sel && (!sel->isNone() || val == STATE_FOTO);
            } else if (key == "select-similar-range") {
                on = sel && sel->isRange();
            } else if (key == "synth-control" || key == "toggle-mixer") {
                on = seq && seq->driver();
            } else if (key == "toggle-playpanel") {
                // without sound the panel has nothing to control
                on = on && !noSeq && seq && seq->isRunning();
            }
        }
        a->setEnabled(on);
    }
    // measures of a score with part scores are neither split nor joined
    for (const char* name : { "join-measures", "split-measure" }) {
        QAction* a = getAction(name);
        // Only an action that the loop above left on is looked at, so this can turn it off but
        // never on.
        if (a && a->isEnabled()) {
            a->setEnabled(cs && cs->masterScore()->excerpts().isEmpty());
        }
    }
    static const QStringList alwaysEnabledMenus { "File", "Help", "Edit", "Plugins", "View" };
    for (QAction* a : menuBar()->actions()) {
        if (QMenu* m = a->menu()) {
            // Menus are told apart by object name, which stays the same when the titles are
            // translated.
            if (!alwaysEnabledMenus.contains(m->objectName())) {
                m->setEnabled(enable);
            }
        }
    }
    for (QWidget* w : std::initializer_list<QWidget*> { _menus->menuWorkspaces, _menus->zoomBox, _menus->cpitchTools,
                                                        _menus->entryTools }) {
        if (w) {
            w->setEnabled(enable);
        }
    }
    if (_menus->transportTools) {
        _menus->transportTools->setEnabled(enable && seq && !noSeq && seq->isRunning());
    }
}

// Moves the window to a new state: tablature keys, actions, mode text and inspector first, then
// _state, the tool docks and the signal. Until _state is set it still holds the state being left,
// and the tests at the top rely on that. A general note entry request is turned into the state of
// the checked method on the way.
void Cantovia::changeState(ScoreState val)
{
    // playback allows no editing
    if (_state == STATE_PLAY && (val == STATE_EDIT || (val & 0x11DFC))) {
        return;
    }
    // The keys are changed only on entering or leaving tablature entry, not on each call, as
    // updateInputState calls this again and again during note entry.
    if ((val == STATE_NOTE_ENTRY_STAFF_TAB) != (_state == STATE_NOTE_ENTRY_STAFF_TAB)) {
        setTabDurationKeys(val == STATE_NOTE_ENTRY_STAFF_TAB);
    }
    const bool enable = val != STATE_DISABLED && val != STATE_LOCK;
    enableActionsForState(val, enable);
    if (_state == STATE_FOTO) {
        updateInspector();
    }

    switch (val) {
    case STATE_NOTE_ENTRY_STAFF_DRUM:
    case STATE_NOTE_ENTRY_STAFF_TAB: {
        // Drum and tablature entry keep their own state and text; the checked method goes only
        // into the score's input state.
        MethodRow m = checkedEntryMethod();
        if (cs) {
            cs->inputState().setNoteEntryMethod(m.method);
        }
        showModeText(tr(stateRow(val)->modeText));
        break;
    }
    case STATE_NOTE_ENTRY:
        if (_cv && !_cv->noteEntryMode()) {
            // The command can lead back into changeState. If that inner call has set a note entry
            // state, going on would overwrite it, perhaps a drum or tablature state, with a
            // pitched method.
            _cv->cmd("note-input");
            // the view's note entry has chosen the state already
            if (_state & STATE_NOTE_ENTRY) {
                return;
            }
        }
        // fall through
    case STATE_NOTE_ENTRY_STAFF_PITCHED: {
        MethodRow m = checkedEntryMethod();
        // The general value gives way to the method's state. This must come before the text is
        // looked up, as the rows of STATE_NOTE_ENTRY and STATE_NOTE_ENTRY_STAFF_PITCHED have no
        // text.
        val = m.state;
        if (cs) {
            cs->inputState().setNoteEntryMethod(m.method);
        }
        showModeText(tr(stateRow(val)->modeText));
        break;
    }
    case STATE_PLAY:
        // The text changes without a message to the screen reader.
        showModeText(tr(stateRow(val)->modeText), false);
        break;
    case STATE_FOTO:
        showModeText(tr(stateRow(val)->modeText));
        updateInspector();
        break;
    case STATE_DISABLED:
    case STATE_NORMAL:
    case STATE_NOTE_ENTRY_METHOD_STEPTIME:
    case STATE_NOTE_ENTRY_METHOD_REPITCH:
    case STATE_NOTE_ENTRY_METHOD_RHYTHM:
    case STATE_NOTE_ENTRY_METHOD_REALTIME_AUTO:
    case STATE_NOTE_ENTRY_METHOD_REALTIME_MANUAL:
    case STATE_NOTE_ENTRY_METHOD_TIMEWISE:
    case STATE_EDIT:
    case STATE_TEXT_EDIT:
    case STATE_LYRICS_EDIT:
    case STATE_HARMONY_FIGBASS_EDIT:
        showModeText(tr(stateRow(val)->modeText));
        // the edited element's panel
        updateInspector();
        break;
    case STATE_LOCK:
        showModeText(tr(stateRow(val)->modeText));
        break;
    default:
        // qFatal ends the program, so a new state must get a case above before anything passes it
        // in.
        qFatal("Cantovia::changeState: illegal state %d", int(val));
    }

    // Uses the value as resolved above, so the button also stays checked for a method state that
    // shares a bit with STATE_NOTE_ENTRY.
    checkAction("note-input", val & STATE_NOTE_ENTRY);
    // Set before the docks are updated and the signal goes out, so that whoever reads the state
    // from there finds the new one.
    _state = val;
    updateToolDocks(val);
    emit scoreStateChanged(val);
}

void Cantovia::showModeText(const QString& s, bool informScreenReader)
{
    // An unchanged text returns here, so repeated calls with the same state do not make the screen
    // reader say it again.
    if (!_modeText || _modeText->text() == s) {
        return;
    }
    if (informScreenReader && cs) {
        cs->setAccessibleInfo(s);
    }
    _modeText->setText(s);
}

QString Cantovia::modeText() const
{
    return _modeText ? _modeText->text() : QString();
}

// enableActionsForState decides on the same counts, together with the state bits, so a change to
// these tests belongs in both places.
void Cantovia::updateUndoRedo()
{
    enableAction("undo", cs && cs->undoStack()->doneCount() > 0);
    enableAction("redo", cs && cs->undoStack()->doneCount() < cs->undoStack()->count());
}

// Brings the note input actions in line with the score's input state. In note entry the staff
// under the input position may change the window's state first; otherwise the input state is
// refreshed from the selection. Only then are the check marks set, group by group.
void Cantovia::updateInputState(Score* score)
{
    InputState& is = score->inputState();
    if (is.noteEntryMode()) {
        if (is.noteEntryMethod() == NoteEntryMethod::REPITCH) {
            const ChordRest* cr = is.cr();
            TDuration d;
            if (cr) {
                // The first part of a value that crosses the bar line stands for the whole, so its
                // combined length is taken.
                d = cr->crossMeasure() == CrossMeasure::FIRST ? cr->crossMeasureDurationType() : cr->durationType();
            }
            // A length that cannot be entered as a note, such as a full measure rest, becomes a
            // quarter.
            if (!d.isValid() || d.isZero() || d.isMeasure()) {
                d = TDuration(TDuration::DurationType::V_QUARTER);
            }
            is.setDuration(d);
        }
        // Each staff has four tracks, one for each voice: track 6 is staff 1, and its voice index
        // is 2. The staff type is asked at the input position, as it can change along the score.
        if (const Staff* staff = score->staff(is.track() / 4)) {
            const Fraction tick = is.tick();
            if (staff->isTabStaff(tick)) {
                changeState(STATE_NOTE_ENTRY_STAFF_TAB);
            } else if (staff->part()->instrument(tick)->useDrumset()) {
                changeState(STATE_NOTE_ENTRY_STAFF_DRUM);
            } else {
                changeState(STATE_NOTE_ENTRY_STAFF_PITCHED);
            }
        }
    } else {
        is.update(score->selection());
    }

    checkAction("pad-rest", is.rest());
    const char* const dots[] = { "pad-dot", "pad-dotdot", "pad-dot3", "pad-dot4" };
    const int ndots = is.duration().dots();
    // No dots leave all four unchecked; two dots check "pad-dotdot" alone.
    for (int i = 0; i < 4; ++i) {
        checkAction(dots[i], ndots == i + 1);
    }
    // The dots are first enabled as a whole, and the next loop takes back those that would be too
    // short. In the other order the limit would be undone.
    if (_state & 0x101FE) {
        for (const char* d : dots) {
            enableAction(d, true);
        }
    }
    // no dot makes a value shorter than a 1024th
    const int type = int(is.duration().type());
    const int t1024 = int(TDuration::DurationType::V_1024TH);
    // Counts how many dot actions to take away, from the last backwards. A 128th gives 1 and loses
    // only "pad-dot4", since its third dot is already a 1024th; a 1024th gives 4 and loses them
    // all. Values longer than a 128th give 0 or less and lose none.
    const int shortOnes = type <= t1024 ? type - int(TDuration::DurationType::V_128TH) + 1 : 0;
    for (int i = 4 - shortOnes; shortOnes > 0 && i < 4; ++i) {
        checkAction(dots[i], false);
        enableAction(dots[i], false);
    }

    const char* const durations[] = { "note-longa", "note-breve", "pad-note-1", "pad-note-2", "pad-note-4",
                                      "pad-note-8", "pad-note-16", "pad-note-32", "pad-note-64", "pad-note-128",
                                      "pad-note-256", "pad-note-512", "pad-note-1024" };
    // The index is compared with the number of the duration type, so the list must keep the order
    // of that enumeration.
    for (int i = 0; i < 13; ++i) {
        checkAction(durations[i], type == i);
    }

    const std::pair<const char*, AccidentalType> accidentals[] = {
        { "sharp2", AccidentalType::SHARP2 }, { "sharp", AccidentalType::SHARP }, { "nat", AccidentalType::NATURAL },
        { "flat", AccidentalType::FLAT },     { "flat2", AccidentalType::FLAT2 },
    };
    for (const auto& a : accidentals) {
        checkAction(a.first, is.accidentalType() == a.second);
    }

    const Selection& sel = score->selection();
    // Without a single selected element the voice is -1 and no button is checked. A track of -1,
    // no position yet, counts as the first voice; track 5 gives 1 and checks "voice-2".
    const int voice = sel.isSingle() ? (is.track() == -1 ? 0 : is.track() % 4) : -1;
    for (int i = 0; i < 4; ++i) {
        checkAction(QByteArray("voice-" + QByteArray::number(i + 1)).constData(), voice == i);
    }

    bool tied = false;
    if (!is.noteEntryMode()) {
        const std::vector<Note*> notes = score->cmdTieNoteList(sel, false);
        // all_of is true for an empty list, so without the first test the button would look
        // pressed when there is nothing to tie.
        tied = !notes.empty()
               && std::all_of(notes.begin(), notes.end(), [](const Note* n) { return n->tieFor() != nullptr; });
    }
    checkAction("tie", tied);

    const std::pair<const char*, NoteType> graces[] = {
        { "acciaccatura", NoteType::ACCIACCATURA }, { "appoggiatura", NoteType::APPOGGIATURA },
        { "grace4", NoteType::GRACE4 },             { "grace16", NoteType::GRACE16 },
        { "grace32", NoteType::GRACE32 },           { "grace8after", NoteType::GRACE8_AFTER },
        { "grace16after", NoteType::GRACE16_AFTER }, { "grace32after", NoteType::GRACE32_AFTER },
    };
    // At most one grace button is checked; a note type outside the table clears them all.
    for (const auto& g : graces) {
        checkAction(g.first, is.noteType() == g.second);
    }

    const std::pair<const char*, Beam::Mode> beams[] = {
        { "beam-start", Beam::Mode::BEGIN },  { "beam-mid", Beam::Mode::MID },      { "no-beam", Beam::Mode::NONE },
        { "beam32", Beam::Mode::BEGIN32 },    { "beam64", Beam::Mode::BEGIN64 },    { "auto-beam", Beam::Mode::AUTO },
    };
    for (const auto& b : beams) {
        checkAction(b.first, is.beamMode() == b.second);
    }
}

}  // namespace Cv
