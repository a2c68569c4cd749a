// The score view's note entry: entering and leaving it, the shadow note,
// rests, voices, tuplets, chord symbols, repeats, respelling, swaps, MIDI
// input and realtime advance.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTimer>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "instruments/drumset.h"
#include "text/harmony.h"
#include "edit/inputstate.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/position.h"
#include "prefs/preferences.h"
#include "notes/rest.h"
#include "model/score.h"
#include "scoretab.h"
#include "scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "seq.h"
#include "edit/shadownote.h"
#include "shortcut.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "style/style.h"
#include "model/system.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "undo/notecommands.h"
#include "file/xmlreader.h"

namespace Cv {

namespace {

// Line-of-fifths spellings, three per pitch class; the black keys repeat
// their sharp so that respelling alternates between two.
const int enharmonicSpellings[36] = {
    26, 14, 2,  21, 21, 9,  28, 16, 4,  23, 23, 11, 30, 18, 6,  25, 13, 1,
    20, 20, 8,  27, 15, 3,  22, 22, 10, 29, 17, 5,  24, 24, 12, 31, 19, 7,
};

}  // namespace

// Finds the first entry equal to tpc and returns the next one in its group of three, going from
// the third back to the first: 26 gives 14, 14 gives 2 and 2 gives 26. A value outside the table
// comes back unchanged, which cmdChangeEnharmonic takes as nothing to do.
int ScoreView::nextEnharmonicSpelling(int tpc)
{
    for (int j = 0; j < 36; ++j) {
        if (enharmonicSpellings[j] != tpc) {
            continue;
        }
        if (j % 3 == 2) {
            return enharmonicSpellings[j - 2];
        }
        const int next = enharmonicSpellings[j + 1];
        // A repeated spelling would otherwise return itself: 21 is first found at index 3, index 4
        // holds 21 again, so the answer is 9 from index 5. Index j + 2 stays inside the group
        // because a repeated value is first met at the group's start.
        return next == tpc ? enharmonicSpellings[j + 2] : next;
    }
    return tpc;
}

// Gives startNoteEntry something to begin from when nothing is selected. Five window points are
// mapped to canvas coordinates and tried in turn, the one a quarter of the way in before the
// corners; the first that hits a page decides which page is searched.
void ScoreView::pickVisibleChordRest()
{
    const int w = width();
    const int h = height();
    const QPointF points[] = { imatrix.map(QPointF(int(w * 0.25), int(h * 0.25))), imatrix.map(QPointF(0, 0)),
                               imatrix.map(QPointF(0, h)), imatrix.map(QPointF(w, 0)), imatrix.map(QPointF(w, h)) };
    for (const QPointF& pt : points) {
        Page* page = point2page(pt);
        if (!page) {
            continue;
        }
        const QRectF visible = imatrix.mapRect(QRectF(0, 0, w, h));
        // The visible part of the page, shifted into the page's own coordinates for items().
        const QRectF r = visible.intersected(page->bbox().translated(page->pos())).translated(-page->pos());
        QList<Element*> el = page->items(r);
        for (Element* e : el) {
            e->setItemDiscovered(false);
        }
        ChordRest* c = score()->selection().currentCR();
        // The loop below considers first-voice elements, so a current chord or rest in another
        // voice is traded for one in the first voice of its staff: clearing the two low bits turns
        // track 6 into 4. If that gives null, no candidate matches it and position decides.
        if (c && c->track() % 4 != 0 && c->segment()) {
            c = static_cast<ChordRest*>(c->segment()->nextChordRest(c->track() & ~3, true));
        }
        ChordRest* taken = nullptr;
        Fraction takenTick;
        double takenY = 0.0;
        for (Element* e : el) {
            if ((e->type() != ElementType::NOTE && e->type() != ElementType::REST) || e->track() % 4 != 0) {
                continue;
            }
            ChordRest* cand = e->type() == ElementType::NOTE ? static_cast<ChordRest*>(static_cast<Note*>(e)->chord())
                                                             : static_cast<ChordRest*>(e);
            // The current chord or rest wins outright if it is in view, so entry continues there
            // and not at the top left.
            if (cand == c) {
                taken = cand;
                break;
            }
            const Segment* seg = cand->segment();
            const Measure* m = seg ? seg->measure() : nullptr;
            if (!m || !m->system()) {
                continue;
            }
            const Fraction tick = seg->tick();
            const double y = m->system()->staffYpage(cand->staffIdx());
            // A candidate replaces the held one if it is neither later in time nor lower on the
            // page. One that starts earlier but lies on a lower staff therefore does not, and the
            // outcome can depend on the order of the list.
            if (!taken || (tick <= takenTick && y <= takenY)) {
                taken = cand;
                takenTick = tick;
                takenY = y;
            }
        }
        if (taken) {
            score()->select(taken, SelectType::SINGLE, 0);
        }
        // The search ends with the first page hit, even if it yielded nothing; startNoteEntry then
        // falls back to its own search by tick.
        return;
    }
}

// Settles on a start element, puts the input state in order, then selects the element and switches
// the mode on. If no element can be found it returns before the mode is set, with the input
// segment already cleared.
void ScoreView::startNoteEntry()
{
    InputState& is = score()->inputState();
    is.setSegment(nullptr);
    if (score()->selection().isNone()) {
        pickVisibleChordRest();
    }
    Element* e = score()->selection().element();
    if (!e) {
        e = score()->selection().firstChordRest();
    }
    if (!e || (e->type() != ElementType::CHORD && e->type() != ElementType::REST && e->type() != ElementType::NOTE)) {
        // The fallback searches the first voice of the input staff, so track 6 becomes 4 and an
        // unset track becomes 0. It starts at the tick of whatever is selected and, if that finds
        // nothing, at the start of the score.
        const int track = is.track() == -1 ? 0 : (is.track() / 4) * 4;
        const Fraction tick = e ? e->tick() : Fraction(0, 1);
        e = score()->searchNote(tick, track);
        if (!e) {
            e = score()->searchNote(Fraction(0, 1), track);
        }
        if (!e) {
            return;
        }
    }
    if (e->type() == ElementType::CHORD) {
        Chord* c = static_cast<Chord*>(e);
        // A chord is narrowed to one note: its first selected note, or the upper note if none is
        // selected. The string lookup further down needs a note, not a chord.
        Note* note = c->upNote();
        for (Note* n : c->notes()) {
            if (n->selected()) {
                note = n;
                break;
            }
        }
        e = note;
    }
    const TDuration d = is.duration();
    // An invalid, zero or whole-measure duration gives no definite length for the next note, so a
    // quarter takes its place.
    if (!d.isValid() || d.isZero() || d.isMeasure()) {
        is.setDuration(TDuration(TDuration::DurationType::V_QUARTER));
    }
    is.setAccidentalType(AccidentalType::NONE);
    score()->select(e, SelectType::SINGLE, 0);
    is.setRest(false);
    is.setNoteEntryMode(true);
    adjustCanvasPosition(e, false, -1);
    setEditElement(e);
    // Unchecks the action to match the rest flag cleared above; the two have to change together.
    checkAction("pad-rest", false);
    setMouseTracking(true);
    shadowNote->setVisible(true);
    score()->setUpdateAll();
    score()->update(true);
    if (const Staff* staff = score()->staff(is.track() / 4)) {
        if (staff->isTabStaff(is.tick())) {
            // On a tablature staff the input string follows the start note, and a rest starts on
            // string 0.
            is.setString(e->type() == ElementType::NOTE ? static_cast<Note*>(e)->string() : 0);
        }
    }
    moveCursor();
    if (canzo) {
        canzo->updateInputState(score());
    }
    shadowNote->setVisible(false);
    setCursorOn(true);
}

// Takes back what startNoteEntry switched on: the mode, mouse tracking, the shadow note and the
// cursor. It also releases a slur the input state still holds.
void ScoreView::endNoteEntry()
{
    InputState& is = score()->inputState();
    is.setNoteEntryMode(false);
    if (Slur* slur = is.slur()) {
        // The highlight has to go before setSlur(nullptr), after which the input state no longer
        // leads to the slur. The check matters because front() on an empty list is undefined.
        if (!slur->spannerSegments().empty()) {
            slur->spannerSegments().front()->setSelected(false);
        }
        is.setSlur(nullptr);
    }
    setMouseTracking(false);
    shadowNote->setVisible(false);
    setCursorOn(false);
    score()->setUpdateAll();
    score()->update(true);
}

// Turns a point into a staff position and dresses the shadow note from the input state. Where the
// score has no position for the point, the note is hidden and not left at its former place.
void ScoreView::setShadowNote(const QPointF& p)
{
    if (!score()) {
        return;
    }
    const InputState& is = score()->inputState();
    const int voice = is.track() == -1 ? 0 : is.track() % 4;
    Position pos;
    if (!score()->getPosition(&pos, p, voice)) {
        shadowNote->setVisible(false);
        return;
    }
    const Staff* staff = score()->staff(pos.staffIdx);
    const double mag = staff->mag(Fraction(0, 1));
    // Keeps the note clear of the measure's left edge by the style distance scaled to the staff:
    // with the measure at 100, a distance of 10 and mag 0.5, x is never less than 105.
    const double minX = pos.segment->measure()->canvasPos().x() + mag * score()->styleP(Sid::barNoteDistance);
    if (pos.pos.x() < minX) {
        pos.pos.setX(minX);
    }
    shadowNote->setVisible(true);
    shadowNote->setMag(mag);
    const Instrument* instr = staff->part()->instrument(pos.segment->tick());
    NoteHead::Group group = NoteHead::Group::HEAD_NORMAL;
    const NoteHead::Type headType = is.duration().headType();
    int line = pos.line;
    const Drumset* ds = instr->useDrumset() ? instr->drumset() : nullptr;
    // On a drum staff the chosen drum note dictates head and line, whatever line the mouse is on.
    // Without a valid drum note the normal head and the mouse's line stay.
    if (ds && is.drumNote() != -1 && ds->isValid(is.drumNote())) {
        group = NoteHead::Group(ds->noteHead(is.drumNote()));
        line = ds->line(is.drumNote());
    }
    shadowNote->setLine(line);
    int shadowVoice = voice;
    if (const Drumset* isd = is.drumset()) {
        if (isd->isValid(is.drumNote())) {
            shadowVoice = isd->voice(is.drumNote());
        }
    }
    if (is.rest()) {
        // A temporary rest on the stack, used to look up the symbol that suits the duration and
        // the number of staff lines; it is not added to a score.
        Rest rest(gscore, is.duration().type());
        rest.setTicks(is.duration().fraction());
        int yo = 0;
        const SymId sym = rest.getSymbol(is.duration().type(), 0, staff->lines(pos.segment->tick()), &yo);
        shadowNote->setState(sym, shadowVoice, is.duration(), true);
    } else {
        shadowNote->setState(Note::noteHead(0, group, headType), shadowVoice, is.duration(), false);
    }
    shadowNote->layout();
    shadowNote->setPos(pos.pos);
}

// Runs the shadow note through setShadowNote again at its own position, so that a changed
// duration, voice or rest flag shows without a mouse move. A hidden note is left alone.
void ScoreView::updateShadowNotes()
{
    if (shadowNote && shadowNote->visible()) {
        setShadowNote(shadowNote->pos());
    }
}

void ScoreView::cmdEnterRest(const TDuration& d)
{
    // Note entry has to be running before the rest is entered, so the command that starts it goes
    // first.
    if (state != ViewState::NOTE_ENTRY) {
        cmd("note-input");
    }
    // In the rhythm method the rest goes through the pad-rest command, which gets editData and not
    // d.
    if (score()->inputState().noteEntryMethod() == NoteEntryMethod::RHYTHM) {
        editData.view = this;
        score()->cmd("pad-rest", editData);
    } else {
        score()->cmdEnterRest(d);
    }
}

// Enters a rest of the current input duration. It needs an input track and segment and does
// nothing without them; an unusable duration is first set to a quarter, as in startNoteEntry.
void ScoreView::cmdEnterRest()
{
    InputState& is = score()->inputState();
    if (is.track() == -1 || !is.segment()) {
        return;
    }
    const TDuration d = is.duration();
    if (!d.isValid() || d.isZero() || d.isMeasure()) {
        is.setDuration(TDuration(TDuration::DurationType::V_QUARTER));
    }
    cmdEnterRest(is.duration());
}

// Keeps the staff and swaps the voice: from track 6, voice 3 gives 4 + 3 = 7. During note entry
// this moves the input position; otherwise it moves the selected notes and lets the input track
// follow.
void ScoreView::changeVoice(int voice)
{
    InputState& is = score()->inputState();
    const int track = (is.track() / 4) * 4 + voice;
    if (is.noteEntryMode()) {
        is.setPrevTrack(is.track());
        is.setTrack(track);
        if (Segment* seg = is.segment()) {
            // Entry in the new voice begins at the start of the measure, not at the old input
            // position.
            Segment* first = seg->measure()->first(SegmentType::ChordRest);
            is.setSegment(first);
            moveCursor();
            score()->setUpdateAll();
            score()->update(true);
            if (canzo && first) {
                canzo->setPos(first->tick());
            }
        }
        return;
    }
    score()->changeVoice(voice);
    // Asked after the change, so the tracks are the new ones. The input track follows if at least
    // one selected chord or rest is now in the requested voice.
    for (ChordRest* cr : score()->getSelectedChordRests()) {
        if (cr->track() % 4 == voice) {
            is.setPrevTrack(is.track());
            is.setTrack(track);
            break;
        }
    }
}

// Opens one command around the whole job, so tuplets made on several selected chords and rests are
// undone together. The overload below relies on this command being open.
void ScoreView::cmdTuplet(int n)
{
    score()->startCmd();
    if (state == ViewState::NOTE_ENTRY) {
        InputState& is = score()->inputState();
        score()->expandVoice(is.segment(), is.track());
        if (ChordRest* cr = is.cr()) {
            // the change of length may move the input position: the tuplet
            // goes where it stood
            const Fraction tick = cr->tick();
            const int track = cr->track();
            score()->changeCRlen(cr, is.duration());
            // findCR may return null here; the overload accepts that and does nothing.
            cmdTuplet(n, score()->findCR(tick, track));
        }
    } else {
        for (ChordRest* cr : score()->getSelectedChordRests()) {
            if (!cr->isGrace()) {
                cmdTuplet(n, cr);
            }
        }
    }
    score()->endCmd(false);
    moveCursor();
}

// Works out ratio and base length for n notes in the time of cr and hands the tuplet on to be
// created. Durations that are too short bring up a dialog.
void ScoreView::cmdTuplet(int n, ChordRest* cr)
{
    if (!cr) {
        return;
    }
    const TDuration d = cr->actualDurationType();
    // An undotted whole-measure duration is let through regardless of how it compares with a
    // 512th.
    if (d < TDuration(TDuration::DurationType::V_512TH) && !(d.isMeasure() && d.dots() == 0)) {
        if (canzo) {
            canzo->noteTooShortForTupletDialog();
        }
        return;
    }
    if (cr->measure()->mmRestCount() > 0) {
        return;
    }
    const Fraction f = cr->ticks().reduced();
    Fraction base(1, f.denominator());
    int k = f.numerator();
    // Halves the base and doubles the count k while n is at least twice k, so k times base stays
    // equal to f. A quarter with n = 3 goes from 1 x 1/4 to 2 x 1/8, ratio 3:2. For 3/8 with n = 2
    // the loop does not run, ratio 2:3 in eighths.
    while (n >= 2 * k) {
        k *= 2;
        base = (base / 2).reduced();
    }
    auto t = new Tuplet(score());
    t->setRatio(Fraction(n, k));
    t->setTicks(f);
    t->setBaseLen(TDuration(base, 4));
    t->setTrack(cr->track());
    t->setTick(cr->tick());
    t->setParent(cr->measure());
    // Nests the new tuplet in the one cr already belongs to.
    if (cr->tuplet()) {
        t->setTuplet(cr->tuplet());
    }
    cmdCreateTuplet(cr, t);
}

// Creates the tuplet and then moves on to the place where the next note belongs, in note entry
// with the tuplet's base length as duration.
void ScoreView::cmdCreateTuplet(ChordRest* cr, Tuplet* t)
{
    if (!cr || !t) {
        return;
    }
    score()->cmdCreateTuplet(cr, t);
    const std::vector<DurationElement*>& el = t->elements();
    if (el.empty()) {
        return;
    }
    DurationElement* e = el.front();
    // If the tuplet opens with a rest, that rest is to be filled. Otherwise the first place is
    // taken and the second element is selected; with no second element, selection and state stay
    // as they are.
    if (e->type() != ElementType::REST) {
        if (el.size() < 2) {
            return;
        }
        e = el[1];
    }
    if (e) {
        score()->select(e, SelectType::SINGLE, 0);
        score()->inputState().setDuration(t->baseLen());
        changeState(ViewState::NOTE_ENTRY);
    }
}

// Attaches the chord symbol to a selected fret diagram, or else to the segment of the selected
// chord or rest. With neither there is no parent, and nothing is added.
void ScoreView::cmdAddChordName(int harmonyType)
{
    if (!score()->checkHasMeasures()) {
        return;
    }
    int track = -1;
    Element* parent = nullptr;
    Element* el = score()->selection().element();
    if (el && el->type() == ElementType::FRET_DIAGRAM) {
        track = el->track();
        parent = el;
    } else if (ChordRest* cr = score()->getSelectedChordRest()) {
        track = cr->track();
        parent = cr->segment();
    }
    if (track == -1 || !parent) {
        return;
    }
    score()->startCmd();
    auto harmony = new Harmony(score());
    harmony->setTrack(track);
    harmony->setParent(parent);
    harmony->setHarmonyType(HarmonyType(harmonyType));
    score()->undoAddElement(harmony);
    // The command is closed before editing starts, so adding the symbol is complete by the time
    // its text is edited.
    score()->endCmd(false);
    score()->select(harmony, SelectType::SINGLE, 0);
    startEditMode(harmony);
    score()->update(true);
}

// In note entry with a single selection this repeats the selected note's chord at the input
// position. Otherwise it copies the selection and pastes it right behind itself.
void ScoreView::cmdRepeatSelection()
{
    Selection& sel = score()->selection();
    if (state == ViewState::NOTE_ENTRY && sel.isSingle()) {
        Element* e = sel.element();
        if (e->type() == ElementType::NOTE && !score()->inputState().endOfScore()) {
            score()->startCmd();
            bool add = false;
            for (Note* n : static_cast<Note*>(e)->chord()->notes()) {
                NoteVal nval = n->noteVal();
                // The first pitch starts a new chord and the following ones are added to it, so
                // add turns true after the first round.
                score()->addPitch(nval, add);
                add = true;
            }
            score()->endCmd(false);
        }
        return;
    }
    if (!sel.isRange()) {
        ChordRest* cr = score()->getSelectedChordRest();
        if (!cr) {
            return;
        }
        // The copy below needs a range, so a single chord or rest is made into one. As sel is a
        // reference, it shows the new range at once.
        score()->select(cr, SelectType::RANGE, cr->staffIdx());
    }
    if (!checkCopyOrCut()) {
        return;
    }
    const QString type = sel.mimeType();
    if (type.isEmpty()) {
        return;
    }
    const QByteArray data = sel.mimeData();
    auto mime = new QMimeData;
    mime->setData(type, data);
    // The clipboard takes ownership of mime, so it must not be deleted here. Its former content is
    // replaced; the paste itself reads data directly.
    QApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);

    XmlReader xml(data);
    xml.setPasteMode(true);
    Segment* s = sel.endSegment();
    if (!s) {
        return;
    }
    // The range may end at a segment that holds no chords or rests; the paste then starts at the
    // next one that does.
    if (!s->isChordRestType()) {
        s = s->next1(SegmentType::ChordRest);
    }
    const int track = sel.staffStart() * 4;
    // Pasting needs an element in the first voice of the topmost selected staff. Behind the last
    // chord or rest of the score s is null and nothing is pasted.
    if (s && s->element(track)) {
        score()->startCmd();
        score()->pasteStaff(xml, s, track / 4, Fraction(1, 1));
        score()->endCmd(false);
    }
}

// Respells the selected notes, or on tablature moves each to a neighbouring string at the same
// pitch. Notes on drum staves are skipped.
void ScoreView::cmdChangeEnharmonic(bool both)
{
    score()->startCmd();
    const std::vector<Note*> notes = score()->selection().uniqueNotes();
    for (Note* n : notes) {
        const Fraction tick = n->chord()->tick();
        const Staff* staff = n->staff();
        const Instrument* instr = staff->part()->instrument(tick);
        if (instr->useDrumset()) {
            continue;
        }
        if (staff->isTabStaff(tick)) {
            const int string = n->line() + (both ? 1 : -1);
            // A result of -1 means the pitch cannot be played on that string, and the note stays
            // where it is.
            const int fret = instr->stringData()->fret(n->pitch(), string, staff, tick);
            if (fret != -1) {
                n->undoChangeProperty(Pid::FRET, fret);
                n->undoChangeProperty(Pid::STRING, string);
            }
            continue;
        }
        const int tpc = n->tpc();
        const int next = nextEnharmonicSpelling(tpc);
        if (next == tpc) {
            continue;
        }
        n->undoSetTpc(next);
        // The second spelling, for the other of written and concert pitch, follows if asked for or
        // if the instrument does not transpose. Otherwise just the spelling in use changes.
        if (both || instr->transpose().chromatic == 0) {
            const int other = n->transposeTpc(next);
            n->undoChangeProperty(n->concertPitch() ? Pid::TPC2 : Pid::TPC1, other);
        }
    }
    // Rebuilds the selection from the list taken at the start, so the same notes can be respelled
    // again.
    Selection& sel = score()->selection();
    sel.deselectAll();
    for (Note* n : notes) {
        sel.add(n);
    }
    score()->endCmd(false);
}

// Swaps the selected chord or rest with its neighbour, in linked copies too. Each pair has to pass
// the checks below, which keep measure lengths and tuplets intact.
void ScoreView::cmdMoveCR(bool left)
{
    Element* e = score()->selection().element();
    if (!e || (e->type() != ElementType::NOTE && e->type() != ElementType::REST)) {
        return;
    }
    ChordRest* cr = e->type() == ElementType::NOTE ? static_cast<ChordRest*>(static_cast<Note*>(e)->chord())
                                                    : static_cast<ChordRest*>(e);
    QList<ChordRest*> crs;
    if (cr->links()) {
        for (ScoreElement* se : cr->linkList()) {
            crs.append(static_cast<ChordRest*>(se));
        }
    } else {
        crs.append(cr);
    }
    bool pushed = false;
    for (ChordRest* c : crs) {
        if (c->type() == ElementType::REST && c->measure()->mmRestCount() > 0) {
            break;
        }
        ChordRest* n = left ? prevChordRest(c) : nextChordRest(c);
        if (!n) {
            continue;
        }
        // first is the earlier of the two whichever way the move goes, so the checks and SwapCR
        // see them in time order.
        ChordRest* first = left ? n : c;
        ChordRest* second = left ? c : n;
        if (first->measure() != second->measure() || first->tuplet() || second->tuplet()) {
            continue;
        }
        const TDuration d1 = first->actualDurationType();
        const TDuration d2 = second->actualDurationType();
        // Just equal lengths are swapped, so nothing else in the measure has to shift: a quarter
        // does not change places with a dotted quarter.
        if (d1.type() != d2.type() || d1.dots() != d2.dots() || first->ticks() != second->ticks()) {
            continue;
        }
        if (first->type() == ElementType::CHORD && second->type() == ElementType::CHORD) {
            const Tremolo* t1 = static_cast<Chord*>(first)->tremolo();
            const Tremolo* t2 = static_cast<Chord*>(second)->tremolo();
            // Refused if both chords carry different tremolos with a type above 4. Two chords that
            // share one tremolo object can be swapped.
            if (t1 && t2 && int(t1->tremoloType()) > 4 && int(t2->tremoloType()) > 4 && t1 != t2) {
                continue;
            }
        }
        // The command is opened at the first real swap, so a move that is refused throughout opens
        // none.
        if (!pushed) {
            score()->startCmd();
            pushed = true;
        }
        score()->undo(new SwapCR(first, second));
    }
    if (pushed) {
        score()->endCmd(false);
    }
}

// Queues the event and, if no command is open, runs an empty one so that the queue gets handled.
// In the automatic realtime method a fresh key press also starts the advance.
void ScoreView::midiNoteReceived(int pitch, bool chord, int velo)
{
    if (!score()) {
        return;
    }
    MidiInputEvent ev;
    ev.pitch = pitch;
    ev.chord = chord;
    ev.velocity = velo;
    score()->masterScore()->midiInputQueue().push_back(ev);
    if (!score()->undoStack()->active()) {
        cmd(static_cast<const char*>(nullptr));
    }
    if (velo > 0 && !chord && !realtimeTimer->isActive()
        && score()->inputState().noteEntryMethod() == NoteEntryMethod::REALTIME_AUTO) {
        extendNoteTimer->start(preferences.getInt("io/midi/realtimeDelay"));
        triggerCmdRealtimeAdvance();
    }
}

// Starts the automatic advance with rests disallowed, so it stops by itself once no key is held.
void ScoreView::extendCurrentNote()
{
    if (state != ViewState::NOTE_ENTRY || realtimeTimer->isActive()) {
        return;
    }
    allowRealtimeRests = false;
    realtimeTimer->start(preferences.getInt("io/midi/realtimeDelay"));
    triggerCmdRealtimeAdvance();
}

void ScoreView::realtimeAdvance(bool allowRests)
{
    if (state != ViewState::NOTE_ENTRY) {
        return;
    }
    switch (score()->inputState().noteEntryMethod()) {
    case NoteEntryMethod::REALTIME_AUTO:
        // In the automatic method each call toggles the timer; in the manual one each call asks
        // for a single step.
        if (!realtimeTimer->isActive()) {
            allowRealtimeRests = allowRests;
            realtimeTimer->start(preferences.getInt("io/midi/realtimeDelay"));
        } else {
            realtimeTimer->stop();
        }
        break;
    case NoteEntryMethod::REALTIME_MANUAL:
        allowRealtimeRests = allowRests;
        triggerCmdRealtimeAdvance();
        break;
    default:
        break;
    }
}

void ScoreView::triggerCmdRealtimeAdvance()
{
    const NoteEntryMethod method = score() ? score()->inputState().noteEntryMethod() : NoteEntryMethod::STEPTIME;
    const bool realtime = method == NoteEntryMethod::REALTIME_AUTO || method == NoteEntryMethod::REALTIME_MANUAL;
    // Without a score the method counts as step time, so the test ends at the first term and
    // score() is not used. The other ways to stop are leaving note entry, or having no key held
    // while rests are disallowed.
    if (!realtime || state != ViewState::NOTE_ENTRY
        || (!allowRealtimeRests && score()->masterScore()->activeMidiPitches().empty())) {
        if (realtimeTimer->isActive()) {
            realtimeTimer->stop();
        }
        // Rests are allowed again by default for the next run.
        allowRealtimeRests = true;
        return;
    }
    if (seq) {
        seq->playMetronomeBeat(score()->tick2beatType(score()->inputState().tick()));
    }
    // The step runs 100 ms later and reads the held keys then, not now. Note entry may have ended
    // meanwhile, so cmdRealtimeAdvance checks the mode and segment again.
    QTimer::singleShot(100, Qt::PreciseTimer, this, &ScoreView::cmdRealtimeAdvance);
}

void ScoreView::cmdRealtimeAdvance()
{
    InputState& is = score()->inputState();
    if (!is.noteEntryMode() || !is.segment()) {
        return;
    }
    score()->startCmd();
    auto padWithRest = [this, &is]() {
        Segment* seg = is.segment();
        const Fraction left = seg->measure()->ticks() - seg->rtick();
        ChordRest* c = is.cr();
        // Leaves a chord or rest that already has the input length. With quarter input, a rest
        // filling a 4/4 measure is cut to a quarter, as 1/4 differs from 1/1 and is shorter than
        // what is left.
        if (!c || (c->ticks() != is.duration().fraction() && is.duration() < TDuration(left, 4))) {
            score()->setNoteRest(seg, is.track(), NoteVal(), is.duration().fraction(), Direction::AUTO);
        }
    };
    padWithRest();
    // Must be taken before the position moves on; it is the source for ties and the start for
    // regrouping.
    ChordRest* prev = is.cr();
    // A measure is added first, so that the move below has somewhere to go.
    if (is.endOfScore()) {
        score()->appendMeasures(1);
    }
    is.moveToNextInputPos();
    std::list<MidiInputEvent>& held = score()->masterScore()->activeMidiPitches();
    if (held.empty()) {
        if (is.segment()) {
            padWithRest();
        }
    } else {
        bool add = false;
        Chord* prevChord = prev && prev->type() == ElementType::CHORD ? static_cast<Chord*>(prev) : nullptr;
        // Held keys form one chord, and prevChord is passed along as the chord to tie from. After
        // a rest it is null.
        for (const MidiInputEvent& ev : held) {
            score()->addTiedMidiPitch(ev.pitch, add, prevChord);
            add = true;
        }
    }
    // Once the input position has crossed into another measure, the one left behind is regrouped,
    // up to the start of the new one.
    if (prev && is.segment() && prev->measure() != is.segment()->measure()) {
        score()->regroupNotesAndRests(prev->measure()->tick(), is.segment()->measure()->tick(), is.track());
    }
    score()->endCmd(false);
}

// Moves between stickings with the keyboard. Space goes the way of Left when Shift is held and the
// way of Right otherwise; false tells the caller that the key was not used.
bool ScoreView::editKeySticking()
{
    switch (editData.key) {
    case Qt::Key_Space:
        textTab(editData.modifiers & Qt::ShiftModifier);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Right:
        textTab(false);
        return true;
    case Qt::Key_Left:
        textTab(true);
        return true;
    default:
        return false;
    }
}

void ScoreView::showOmr(bool show)
{
    score()->masterScore()->setShowOmr(show);
    if (!canzo) {
        return;
    }
    ScoreTab* t = canzo->scoreTab1();
    // Looks for the tab that shows this view, the first and then the second; if neither does, no
    // tab is touched.
    if (t && t->view() != this) {
        t = canzo->scoreTab2();
    }
    if (t && t->view() == this) {
        t->setCurrentIndex(t->currentIndex());
    }
}

}  // namespace Cv
