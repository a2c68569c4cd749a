// The score view's named commands: the table of the commands that need the
// view, the hand-over of all others to the score, undo and redo.

#include <cstdlib>
#include <functional>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "edit/inputstate.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "text/figuredbass.h"
#include "spanners/hairpin.h"
#include "text/lyrics.h"
#include "model/score.h"
#include "scoreview.h"
#include "edit/selection.h"
#include "seq.h"
#include "edit/shadownote.h"
#include "shortcut.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "style/style.h"
#include "notes/tuplet.h"
#include "undo/undo.h"
#include "libcanzo/text/textbase.h"

namespace Cv {

namespace {

// Tells whether an element may be cast to Spanner. The reset command relies on it before it
// reaches for the segments, so a type may be listed only if its class derives from Spanner.
// Segments themselves aren't listed.
bool isSpannerType(ElementType t)
{
    switch (t) {
    case ElementType::SLUR:
    case ElementType::TIE:
    case ElementType::GLISSANDO:
    case ElementType::LYRICS_LINE:
    case ElementType::HAIRPIN:
    case ElementType::LET_RING:
    case ElementType::NOTE_LINE:
    case ElementType::OTTAVA:
    case ElementType::PALM_MUTE:
    case ElementType::PEDAL:
    case ElementType::TEXT_LINE:
    case ElementType::VOLTA:
    case ElementType::TRILL:
    case ElementType::VIBRATO:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Answers false in two cases: the name isn't in the table, or it is there with a null handler. The
// first entry with the name decides, just as in cmd, so the two agree.
bool ScoreView::hasViewCommandHandler(const char* name)
{
    for (const auto& c : viewCommands()) {
        for (const char* n : c.names) {
            if (qstrcmp(n, name) == 0) {
                return bool(c.handler);
            }
        }
    }
    return false;
}

// The table is built on the first call and then shared by all views. That works because the
// handlers capture nothing and get the view as an argument. Entries with several names also
// receive the name used, to tell the variants apart. A null handler claims a name without doing
// anything.
const std::vector<ScoreView::ViewCommand>& ScoreView::viewCommands()
{
    using V = ScoreView;
    using B = const QByteArray&;
    static const std::vector<ViewCommand> table = {
        // modes and the clipboard
        { { "escape" }, [](V* v, B) { v->escapeCmd(); } },
        { { "note-input" },
          [](V* v, B) {
              // The command toggles between the two states. In any other state, such as editing or
              // playing, it does nothing, which startUndoRedo has to live with when it calls it.
              if (v->state == ViewState::NORMAL) {
                  v->changeState(ViewState::NOTE_ENTRY);
              } else if (v->state == ViewState::NOTE_ENTRY) {
                  v->changeState(ViewState::NORMAL);
              }
          } },
        { { "play" },
          [](V* v, B) {
              if (seq && seq->canStart()) {
                  if (v->state == ViewState::NORMAL || v->state == ViewState::NOTE_ENTRY) {
                      v->changeState(ViewState::PLAY);
                  } else if (v->state == ViewState::PLAY) {
                      v->changeState(ViewState::NORMAL);
                  }
              } else {
                  // A checkable action has already switched itself on when it was triggered, so it
                  // is switched off again if playback can't start.
                  if (QAction* a = getAction("play")) {
                      a->setChecked(false);
                  }
                  // without a sound device, the user learns why nothing plays
                  if (canzo) {
                      canzo->checkAudioOutput(true);
                  }
              }
          } },
        { { "fotomode" },
          [](V* v, B) {
              if (v->state == ViewState::NORMAL) {
                  v->changeState(ViewState::FOTO);
              } else if (v->fotoMode()) {
                  v->changeState(ViewState::NORMAL);
              }
          } },
        { { "copy" },
          [](V* v, B) {
              // The same command means different things by state: an image of the selected area,
              // the selected elements, or the text being edited. While playing it does nothing.
              if (v->fotoMode()) {
                  v->fotoModeCopy(false);
              } else if (v->state == ViewState::NORMAL) {
                  v->normalCopy();
              } else if (v->state == ViewState::EDIT) {
                  v->editCopy();
              }
          } },
        { { "cut" },
          [](V* v, B) {
              if (v->state == ViewState::NORMAL) {
                  v->normalCut();
              } else if (v->state == ViewState::EDIT) {
                  v->editCut();
              }
          } },
        { { "paste" },
          [](V* v, B) {
              // A plain paste uses the scale 1/1. The half and double variants below pass 1/2 and
              // 2/1, and the special one derives its scale from the current input duration.
              if (v->state == ViewState::NORMAL) {
                  v->normalPaste(Fraction(1, 1));
              } else if (v->state == ViewState::EDIT) {
                  v->editPaste();
              }
          } },
        { { "paste-half" }, [](V* v, B) { v->normalPaste(Fraction(1, 2)); } },
        { { "paste-double" }, [](V* v, B) { v->normalPaste(Fraction(2, 1)); } },
        { { "paste-special" }, [](V* v, B) { v->normalPaste(v->pasteSpecialScale()); } },
        { { "swap" },
          [](V* v, B) {
              if (v->state == ViewState::NORMAL) {
                  v->normalSwap();
              }
          } },
        // claimed so that it never reaches the score
        { { "mag" }, nullptr },

        // adding elements
        { { "lyrics" },
          [](V* v, B) {
              // The command is closed before editing starts, so that adding the lyrics is a step
              // of its own. A null result means there was nothing to attach them to.
              v->score()->startCmd();
              Element* e = v->score()->addLyrics();
              v->score()->endCmd(false);
              if (e) {
                  v->startEditMode(e);
              }
          } },
        { { "figured-bass" },
          [](V* v, B) {
              if (Element* e = v->score()->addFiguredBass()) {
                  v->startEditMode(e);
              }
          } },
        { { "add-slur" }, [](V* v, B) { v->cmdAddSlur(); } },
        { { "add-hairpin" }, [](V* v, B) { v->cmdAddHairpin(HairpinType::CRESC_HAIRPIN); } },
        { { "add-hairpin-reverse" }, [](V* v, B) { v->cmdAddHairpin(HairpinType::DECRESC_HAIRPIN); } },
        { { "add-noteline" }, [](V* v, B) { v->cmdAddNoteLine(); } },
        { { "chord-text", "roman-numeral-text", "nashville-number-text" },
          [](V* v, B name) {
              // Any other state is left before the chord name is added. The three names become the
              // kinds 0, 1 and 2, the last one being what remains after the first two tests.
              v->changeState(ViewState::NORMAL);
              v->cmdAddChordName(name == "chord-text" ? 0 : name == "roman-numeral-text" ? 1 : 2);
          } },
        { { "title-text", "subtitle-text", "composer-text", "poet-text", "part-text", "system-text", "staff-text",
            "expression-text", "rehearsalmark-text", "instrument-change-text", "fingering-text", "sticking-text" },
          [](V* v, B name) {
              // The numbers are cast directly to Tid below, so they must match the values of that
              // enum; inserting a style there means changing them here too. A name added to the
              // list above but not to this table would give 0.
              static const QHash<QByteArray, int> styles {
                  { "title-text", 1 },       { "subtitle-text", 2 },    { "composer-text", 3 },
                  { "poet-text", 4 },        { "part-text", 7 },        { "system-text", 20 },
                  { "staff-text", 21 },      { "expression-text", 22 }, { "rehearsalmark-text", 19 },
                  { "instrument-change-text", 10 }, { "fingering-text", 33 }, { "sticking-text", 32 },
              };
              v->cmdAddText(Tid(styles.value(name)));
          } },

        // elements and dialogs
        { { "edit-element" },
          [](V* v, B) {
              Element* e = v->score()->selection().element();
              // Editing isn't started while a popup is active, nor for elements that can't be
              // edited.
              if (e && e->isEditable() && !v->popupActive) {
                  v->startEditMode(e);
              }
          } },
        { { "select-similar", "select-similar-staff" },
          [](V* v, B name) {
              if (v->score()->selection().isSingle() && canzo) {
                  canzo->selectSimilar(v->score()->selection().element(), name == "select-similar-staff");
              }
          } },
        { { "select-dialog" },
          [](V* v, B) {
              if (v->score()->selection().isSingle() && canzo) {
                  canzo->selectElementDialog(v->score()->selection().element());
              }
          } },
        { { "reset" },
          [](V* v, B) {
              // In edit mode just the edited element is reset, and no command is opened here.
              // Otherwise the whole selection is reset in one command, so that one undo restores
              // all of it.
              if (v->state == ViewState::EDIT) {
                  if (v->editData.element) {
                      v->editData.element->reset();
                  }
                  v->score()->update(true);
              } else {
                  v->score()->startCmd();
                  const QList<Element*> el = v->score()->selection().elements();
                  for (Element* e : el) {
                      e->reset();
                      // The segments of a spanner are elements of their own with their own
                      // settings, so resetting the spanner alone would leave them unchanged.
                      if (isSpannerType(e->type())) {
                          for (SpannerSegment* ss : static_cast<Spanner*>(e)->spannerSegments()) {
                              ss->reset();
                          }
                      }
                  }
                  v->score()->endCmd(false);
              }
              // A reset may move the element, so the grips are placed anew in both cases.
              v->updateGrips();
          } },
        { { "revision" }, [](V* v, B) { v->score()->masterScore()->createRevision(); } },
        { { "concert-pitch" },
          [](V* v, B) {
              const QAction* a = getAction("concert-pitch");
              // The checked state of the action is what the user wants, the style is what the
              // score has. If they already agree, nothing is recorded.
              const bool on = a && a->isChecked();
              if (on == v->score()->styleB(Sid::concertPitch)) {
                  return;
              }
              // switched back before anything else was done: the switch is
              // taken back, and the score is as it was before it
              UndoStack* history = v->score()->undoStack();
              // The remembered state equals the present one only if the last switch is still the
              // latest change. Any later edit alters the state, and the switch is then made as a
              // new command instead.
              if (history->canUndo() && history->state() == v->concertPitchSwitchState) {
                  // The mark is cleared before the undo, so that the next switch is recorded
                  // afresh and doesn't take back an older command.
                  v->concertPitchSwitchState = -1;
                  v->startUndoRedo(true);
                  // After the undo, doneCount is the position of the command just taken back: with
                  // six commands done it drops to five, and the switch is at index 5. Removing it
                  // there means that it can't be redone.
                  history->remove(history->doneCount());
                  if (canzo) {
                      canzo->endCmd(true);
                  }
                  return;
              }
              const int done = history->doneCount();
              v->score()->startCmd();
              v->score()->cmdConcertPitchChanged(on, true);
              v->score()->endCmd(false);
              // The state is remembered only if the command was really recorded. Otherwise the
              // mark stays at -1, because a later switch back would undo whatever unrelated
              // command came before.
              v->concertPitchSwitchState = history->doneCount() > done ? history->state() : -1;
          } },
        { { "copy-lyrics-to-clipboard" }, [](V* v, B) { v->cmdCopyLyricsToClipboard(); } },
        { { "add-remove-breaks" }, [](V* v, B) { v->cmdAddRemoveBreaks(); } },

        // navigation
        { { "select-next-chord", "select-prev-chord", "select-next-measure", "select-prev-measure",
            "select-begin-line", "select-end-line", "select-begin-score", "select-end-score", "select-staff-above",
            "select-staff-below" },
          [](V* v, B name) {
              // The name itself says where the selection is to be extended, and the score
              // interprets it. The canvas moves only if a chord or rest was reached.
              if (ChordRest* cr = v->score()->selectMove(QString::fromLatin1(name))) {
                  v->adjustCanvasPosition(cr, false, -1);
              }
              v->score()->setPlayNote(true);
              v->updateAll();
          } },
        { { "next-chord", "prev-chord", "next-track", "prev-track", "next-measure", "prev-measure", "next-system",
            "prev-system", "next-frame", "prev-frame", "next-section", "prev-section", "empty-trailing-measure",
            "top-staff" },
          [](V* v, B name) { v->cmdMoveSelection(name); } },
        { { "pitch-up-diatonic", "pitch-down-diatonic" },
          [](V* v, B name) { v->score()->upDown(name == "pitch-up-diatonic", UpDownMode::DIATONIC); } },
        { { "move-up", "move-down" },
          [](V* v, B name) {
              for (Element* e : v->score()->selection().uniqueElements()) {
                  // A note stands for its whole chord and a rest for itself. Other elements leave
                  // cr null and are passed over.
                  ChordRest* cr = nullptr;
                  if (e->type() == ElementType::NOTE) {
                      cr = static_cast<Note*>(e)->chord();
                  } else if (e->type() == ElementType::REST) {
                      cr = static_cast<ChordRest*>(e);
                  }
                  if (!cr) {
                      continue;
                  }
                  if (name == "move-up") {
                      v->score()->moveUp(cr);
                  } else {
                      v->score()->moveDown(cr);
                  }
              }
          } },
        { { "up-chord", "down-chord", "top-chord", "bottom-chord" },
          [](V* v, B name) { v->cmdChordNavigation(name); } },
        { { "next-segment-element", "prev-segment-element", "next-element", "prev-element", "first-element",
            "last-element", "get-location", "playback-position" },
          [](V* v, B name) { v->cmdNavigate(name); } },

        // scrolling
        { { "scr-prev" }, [](V* v, B) { v->screenPrev(); } },
        { { "scr-next" }, [](V* v, B) { v->screenNext(); } },
        { { "page-prev" }, [](V* v, B) { v->pagePrev(); } },
        { { "page-next" }, [](V* v, B) { v->pageNext(); } },
        { { "page-top" }, [](V* v, B) { v->pageTop(); } },
        { { "page-end" }, [](V* v, B) { v->pageEnd(); } },

        // note entry
        { { "rest", "rest-TAB" }, [](V* v, B) { v->cmdEnterRest(); } },
        { { "rest-1", "rest-2", "rest-4", "rest-8" },
          [](V* v, B name) {
              using DT = TDuration::DurationType;
              // The number in the name is the denominator of the duration, so rest-4 is a quarter
              // rest. The eighth is what is left after the other three tests.
              const DT t = name == "rest-1" ? DT::V_WHOLE
                           : name == "rest-2" ? DT::V_HALF
                           : name == "rest-4" ? DT::V_QUARTER
                                              : DT::V_EIGHTH;
              v->cmdEnterRest(TDuration(t));
          } },
        { { "interval1", "interval2", "interval-2", "interval3", "interval-3", "interval4", "interval-4",
            "interval5", "interval-5", "interval6", "interval-6", "interval7", "interval-7", "interval8",
            "interval-8", "interval9", "interval-9" },
          [](V* v, B name) { v->cmdAddInterval(std::atoi(name.constData() + 8)); } },
        { { "tie" },
          [](V* v, B) {
              // In note entry the tie is added and the cursor follows, because the command can
              // change the input position. Outside it the command works as a switch on the
              // selected notes.
              if (v->state == ViewState::NOTE_ENTRY) {
                  v->score()->cmdAddTie(false);
                  v->moveCursor();
              } else {
                  v->score()->cmdToggleTie();
              }
          } },
        { { "chord-tie" },
          [](V* v, B) {
              // This always adds and never toggles, whatever the state.
              v->score()->cmdAddTie(true);
              v->moveCursor();
          } },
        { { "duplet", "triplet", "quadruplet", "quintuplet", "sextuplet", "septuplet", "octuplet", "nonuplet" },
          [](V* v, B name) {
              // Gives the number of notes for each name. A name listed above but left out here
              // would yield 0.
              static const QHash<QByteArray, int> n { { "duplet", 2 },    { "triplet", 3 },   { "quadruplet", 4 },
                                                      { "quintuplet", 5 }, { "sextuplet", 6 }, { "septuplet", 7 },
                                                      { "octuplet", 8 },   { "nonuplet", 9 } };
              v->cmdTuplet(n.value(name));
          } },
        { { "tuplet-dialog" },
          [](V* v, B) {
              // The dialog runs inside the command. If it is cancelled, the pointer is null and
              // the command closes without a tuplet.
              v->score()->startCmd();
              if (Tuplet* t = canzo ? canzo->tupletDialog() : nullptr) {
                  // in note entry the tuplet replaces the chord or rest it was made for, not the
                  // note entered last
                  Score* s = v->score();
                  // Outside note entry the selected chord or rest is the one to replace. In note
                  // entry it is looked up by the tick and track that the dialog has put into the
                  // tuplet.
                  v->cmdCreateTuplet(v->noteEntryMode() ? s->findCR(t->tick(), t->track()) : s->getSelectedChordRest(), t);
              }
              v->score()->endCmd(false);
              v->moveCursor();
          } },
        { { "repeat-sel" }, [](V* v, B) { v->cmdRepeatSelection(); } },
        { { "voice-1", "voice-2", "voice-3", "voice-4" },
          [](V* v, B name) { v->changeVoice(name.at(6) - '1'); } },
        { { "enh-both", "enh-current" }, [](V* v, B name) { v->cmdChangeEnharmonic(name == "enh-both"); } },
        { { "realtime-advance" }, [](V* v, B) { v->realtimeAdvance(true); } },
        { { "string-above", "string-below" },
          [](V* v, B name) { v->moveInputString(name == "string-above" ? -1 : 1); } },

        // measures and frames
        { { "append-measure" }, [](V* v, B) { v->cmdAppendMeasures(1, ElementType::MEASURE); } },
        { { "insert-measure" }, [](V* v, B) { v->cmdInsertMeasures(1, ElementType::MEASURE); } },
        { { "insert-hbox" }, [](V* v, B) { v->cmdInsertMeasures(1, ElementType::HBOX); } },
        { { "insert-vbox" }, [](V* v, B) { v->cmdInsertMeasures(1, ElementType::VBOX); } },
        { { "insert-textframe" }, [](V* v, B) { v->cmdInsertMeasure(ElementType::TBOX); } },
        { { "insert-fretframe" },
          [](V* v, B) {
              // The name is known even when experimental functions are off. The command then does
              // nothing here and isn't handed to the score.
              if (enableExperimental) {
                  v->cmdInsertMeasure(ElementType::FBOX);
              }
          } },
        { { "append-hbox", "append-vbox" },
          [](V* v, B name) {
              if (MeasureBase* mb = v->appendMeasure(name == "append-hbox" ? ElementType::HBOX : ElementType::VBOX)) {
                  v->score()->select(mb, SelectType::SINGLE, 0);
              }
          } },
        { { "append-textframe" },
          [](V* v, B) {
              MeasureBase* mb = v->appendMeasure(ElementType::TBOX);
              if (!mb) {
                  return;
              }
              for (Element* e : mb->el()) {
                  if (e->type() == ElementType::TEXT) {
                      v->score()->select(e, SelectType::SINGLE, 0);
                      v->startEditMode(e);
                      break;
                  }
              }
          } },
        { { "split-measure" },
          [](V* v, B) {
              Element* e = v->score()->selection().element();
              // The split needs a place in the measure, which a note gives through its chord and a
              // rest by itself. With anything else selected, an error code is set instead of
              // showing a message here.
              if (e && e->type() == ElementType::NOTE) {
                  v->score()->cmdSplitMeasure(static_cast<Note*>(e)->chord());
              } else if (e && e->type() == ElementType::REST) {
                  v->score()->cmdSplitMeasure(static_cast<ChordRest*>(e));
              } else {
                  Canzo::_error = 2;
              }
          } },
        { { "join-measures" },
          [](V* v, B) {
              Measure* first = nullptr;
              Measure* last = nullptr;
              // Joining needs at least two measures, so a range that starts and ends in the same
              // one is answered with the message too.
              if (v->score()->selection().measureRange(&first, &last) && first != last) {
                  v->score()->cmdJoinMeasure(first, last);
              } else {
                  QMessageBox::warning(nullptr, "Cantovia",
                                       QObject::tr("No measures selected:\n"
                                                   "Please select a range of measures to join and try again"));
              }
          } },
        { { "move-left", "move-right" }, [](V* v, B name) { v->cmdMoveCR(name == "move-left"); } },

        // moves of the edited text
        { { "next-lyric", "prev-lyric" },
          [](V* v, B name) {
              // The key is meant for lyrics being edited. With any other element it does nothing.
              if (v->editData.element && v->editData.element->type() == ElementType::LYRICS) {
                  v->lyricsTab(name == "prev-lyric", true, false);
              }
          } },
        { { "advance-longa", "advance-breve", "advance-1", "advance-2", "advance-4", "advance-8", "advance-16",
            "advance-32", "advance-64" },
          [](V* v, B name) {
              // The values are fractions of a whole note: a breve is 2/1, a longa 4/1. They say
              // how far ticksTab moves on.
              static const QHash<QByteArray, Fraction> f {
                  { "advance-longa", Fraction(4, 1) }, { "advance-breve", Fraction(2, 1) },
                  { "advance-1", Fraction(1, 1) },     { "advance-2", Fraction(1, 2) },
                  { "advance-4", Fraction(1, 4) },     { "advance-8", Fraction(1, 8) },
                  { "advance-16", Fraction(1, 16) },   { "advance-32", Fraction(1, 32) },
                  { "advance-64", Fraction(1, 64) },
              };
              v->ticksTab(f.value(name));
          } },
        { { "prev-measure-TEXT", "next-measure-TEXT" },
          [](V* v, B name) {
              const bool back = name == "prev-measure-TEXT";
              const Element* e = v->editData.element;
              // Chord names and figured bass each have their own way to step by measures. For
              // other edited elements the command is ignored.
              if (e && e->type() == ElementType::HARMONY) {
                  v->harmonyTab(back);
              } else if (e && e->type() == ElementType::FIGURED_BASS) {
                  v->figuredBassTab(true, back);
              }
          } },
        { { "prev-beat-TEXT", "next-beat-TEXT" },
          [](V* v, B name) {
              const Element* e = v->editData.element;
              // Unlike the step by measures, the step by beats works only for chord names.
              if (e && e->type() == ElementType::HARMONY) {
                  v->harmonyBeatsTab(false, name == "prev-beat-TEXT");
              }
          } },
        { { "text-word-left", "text-word-right" },
          [](V* v, B name) {
              Element* e = v->editData.element;
              // Both moves are cursor operations within the text. They change the position in
              // editData and don't touch the score.
              if (e && e->isTextBase()) {
                  static_cast<TextBase*>(e)->movePosition(
                      v->editData, name == "text-word-left" ? QTextCursor::WordLeft : QTextCursor::NextWord);
              }
          } },
    };
    return table;
}

// Entry for menu and toolbar actions, whose data holds the command name. A null action gives an
// empty name, which runs no command but still goes through the rest of cmd. The edited element is
// refreshed afterwards, which the overload taking a plain name leaves to its callers.
void ScoreView::cmd(const QAction* a)
{
    const QByteArray name = a ? a->data().toByteArray() : QByteArray();
    cmd(name.constData());
    updateEditElement();
}

// Runs a command by name. The view's table is asked first, and the score gets only the names that
// aren't in it. Pending MIDI input is handled at the end in either case, even for an empty name.
void ScoreView::cmd(const char* name)
{
    const QByteArray n(name ? name : "");
    // The preview note is hidden before anything else, also when there is no score, since the
    // command may change what lies beneath it.
    if (shadowNote) {
        shadowNote->setVisible(false);
    }
    if (!score()) {
        return;
    }
    if (!n.isEmpty()) {
        // The whole entry is remembered rather than its handler, because a known name with a null
        // handler must be told from an unknown one. The former ends here, the latter goes on to
        // the score.
        const ViewCommand* found = nullptr;
        for (const ViewCommand& c : viewCommands()) {
            for (const char* cn : c.names) {
                if (n == cn) {
                    found = &c;
                    break;
                }
            }
            if (found) {
                break;
            }
        }
        if (found) {
            if (found->handler) {
                found->handler(this, n);
            }
        } else {
            // The score has no view of its own, so it is told through editData which one the
            // command came from.
            editData.view = this;
            score()->cmd(QString::fromLatin1(n), editData);
        }
    }
    // The score is asked for again, since the command that has just run may have changed which one
    // the view shows.
    if (score() && score()->processMidiInput() && canzo) {
        canzo->endCmd(false);
    }
}

// Undoes or redoes one step and then brings the view into line with the score. The edit data is
// passed on only while editing, so in other states the score works without it.
void ScoreView::startUndoRedo(bool undo)
{
    if (!score()) {
        return;
    }
    score()->undoRedo(undo, state == ViewState::EDIT ? &editData : nullptr);
    const InputState& is = score()->inputState();
    // The play position follows the input position, which the undo may have moved.
    if (is.segment() && canzo) {
        canzo->setPos(is.tick());
    }
    // The undo can restore an input state whose note entry mode differs from the view's. The usual
    // commands are used for the change, so that everything tied to entering or leaving the mode is
    // done as well.
    if (is.noteEntryMode() && state != ViewState::NOTE_ENTRY) {
        cmd("note-input");
    } else if (!is.noteEntryMode() && state == ViewState::NOTE_ENTRY) {
        cmd("escape");
    }
    updateEditElement();
}

// Turns the current input duration into a scale in which a quarter means unchanged. A quarter
// gives 1/4 * 4 = 1, an eighth 1/2, a half note 2. A duration with a zero in its fraction falls
// back to 1, so that nothing is pasted at zero length.
Fraction ScoreView::pasteSpecialScale() const
{
    const Fraction f = score()->inputState().duration().fraction();
    if (f.numerator() == 0 || f.denominator() == 0) {
        return Fraction(1, 1);
    }
    return (f * 4).reduced();
}

// Adds a note at interval n to chords, upwards for a positive n and downwards for a negative one.
// The number comes from the command name: the eight letters of "interval" are skipped, so
// "interval-3" gives -3.
void ScoreView::cmdAddInterval(int n)
{
    const Selection& sel = score()->selection();
    std::vector<Note*> notes;
    if (sel.isRange()) {
        // In a range each chord counts once, with its outer note on the side the interval goes to:
        // the top note when going up, the bottom note when going down. Rests are left out.
        for (ChordRest* cr : score()->getSelectedChordRests()) {
            if (cr->type() == ElementType::CHORD) {
                Chord* c = static_cast<Chord*>(cr);
                notes.push_back(n > 0 ? c->upNote() : c->downNote());
            }
        }
    } else {
        // In a list the interval is added to exactly the notes selected, even if several belong to
        // one chord.
        notes = sel.noteList();
    }
    if (!notes.empty()) {
        score()->cmdAddInterval(n, notes);
    }
}

// Moves the input cursor to a neighbouring string of the tablature. A negative d means the string
// above as the user sees it, and the string number is derived from that.
void ScoreView::moveInputString(int d)
{
    InputState& is = score()->inputState();
    // Four tracks make up one staff, so track 9 belongs to staff 2.
    const Staff* staff = score()->staff(is.track() / 4);
    if (!staff) {
        return;
    }
    const Fraction tick = is.tick();
    const int strings = staff->part()->instrument(tick)->stringData()->strings();
    // With the staff drawn upside down, the strings run the other way on screen. The sign is
    // turned so that "above" still means above to the user.
    if (staff->staffType(tick)->upsideDown()) {
        d = -d;
    }
    const int s = is.string() + d;
    // Valid strings run from 0 to strings - 1. With six strings, a step up from 0 or down from 5
    // is ignored and the cursor stays where it is.
    if (s < 0 || s >= strings) {
        return;
    }
    is.setString(s);
    moveCursor();
}

// Shared gate for copy, cut and swap. It shows the message itself, so callers simply return on
// false.
bool ScoreView::checkCopyOrCut()
{
    if (score()->selection().canCopy()) {
        return true;
    }
    QMessageBox::information(nullptr, "Cantovia", tr("Please select the complete tuplet/tremolo and retry the command"),
                             QMessageBox::Ok);
    return false;
}

// Puts the selection on the clipboard in the format that fits its kind. It changes nothing in the
// score and therefore needs no command.
void ScoreView::normalCopy()
{
    if (!checkCopyOrCut()) {
        return;
    }
    const QString type = score()->selection().mimeType();
    // An empty type means that the selection has no form for the clipboard, and what is already
    // there is kept.
    if (type.isEmpty()) {
        return;
    }
    auto data = new QMimeData;
    data->setData(type, score()->selection().mimeData());
    // The clipboard takes ownership of the data object, so it must not be deleted or used after
    // this.
    QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

void ScoreView::normalCut()
{
    // The test comes before startCmd, so that a refused cut leaves no open command. normalCopy
    // repeats it, but by then it has passed, and the user sees the message at most once.
    if (!checkCopyOrCut()) {
        return;
    }
    score()->startCmd();
    // Copying must come first, because the deletion empties the selection that is being copied.
    normalCopy();
    score()->cmdDeleteSelection();
    score()->endCmd(false);
}

// Pastes the clipboard at the selection, with durations multiplied by scale, and tells whether it
// succeeded. normalSwap relies on the result: it replaces the clipboard with the old content only
// after a successful paste.
bool ScoreView::normalPaste(Fraction scale)
{
    score()->startCmd();
    score()->cmdPaste(QApplication::clipboard()->mimeData(QClipboard::Clipboard), this, scale);
    // The error is read before endCmd, so that the answer reflects the paste alone and not what
    // closing the command does.
    const bool ok = Canzo::_error == 0;
    score()->endCmd(false);
    return ok;
}

}  // namespace Cv
