/*
 * Runs sequences of editing steps on a score and reports the first state that breaks a rule, as
 * text that is empty on success. A step is a selection, four numbers and a command name; it can be
 * written as text, read back from it or drawn at random. A run opens a new score, then selects,
 * applies and checks for one step after another, and ends by undoing and redoing everything. The
 * methods share the current score, the file saved at opening and the index of the failing step, so
 * opening has to come before the rest. Shrinking repeats whole runs and reads that index to cut a
 * failing sequence down.
 */
#include "commandsoak.h"

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include <QMimeData>

#include "marks/barline.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "edit/editdata.h"
#include "signatures/keysig.h"
#include "signatures/keysigevent.h"
#include "libcanzo/edit/quartettemplate.h"
#include "libcanzo/layout/layoutsnapshot.h"
#include "libcanzo/roundtrip.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/segment.h"
#include "model/staff.h"
#include "model/system.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "undo/undo.h"
#include "spanners/volta.h"

namespace CvTest {

using namespace Cv;

namespace {

// Indexed by the integer value of Step::Select: text() writes these words and parseList() turns
// their positions back into the enum, so the two orders have to stay the same.
const char* const selectNames[] = { "single", "list", "range" };

// Every chord and rest of the score, segment by segment, track by track.
std::vector<ChordRest*> chordRests(Score* score)
{
    // Grace notes are not in this list because they hang on their chord, so a caller that needs
    // them goes through graceNotes() itself, as tieMismatch does.
    std::vector<ChordRest*> l;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int track = 0; track < score->ntracks(); ++track) {
            if (Element* e = s->element(track)) {
                l.push_back(static_cast<ChordRest*>(e));
            }
        }
    }
    return l;
}

// Follows nextMeasure, the chain that measureLookupMismatch pairs with tick2measure, and not the
// MM chain with the multi-measure rests.
std::vector<Measure*> measures(Score* score)
{
    std::vector<Measure*> l;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        l.push_back(m);
    }
    return l;
}

// The element a click on cr selects: a note of a chord, or the rest.
Element* clickable(ChordRest* cr, int n)
{
    // The remainder lets any non-negative n pick a note: 7 on a chord of three notes gives the
    // note at index 1.
    if (cr->type() == ElementType::CHORD) {
        const std::vector<Note*>& notes = static_cast<Chord*>(cr)->notes();
        return notes[size_t(n) % notes.size()];
    }
    return cr;
}

// The measure the selection starts in.
Measure* selectedMeasure(Score* score)
{
    // Null when nothing is selected or a range has no start segment; apply() then leaves out the
    // commands that need a measure.
    const Selection& sel = score->selection();
    if (sel.isRange()) {
        return sel.startSegment() ? sel.startSegment()->measure() : nullptr;
    }
    Element* e = sel.element() ? sel.element() : (sel.elements().isEmpty() ? nullptr : sel.elements().front());
    return e ? score->tick2measure(e->tick()) : nullptr;
}

// A palette cell as a click applies it to the selection: on the first
// measure of a range at the middle of its first staff, on each element of a
// list (a note's chord, a rest).
void dropFromPalette(Score* score, const std::function<Element*()>& cell)
{
    // Targets and their positions are gathered before the first drop, because a drop edits the
    // score and may change the selection this loop walks.
    const Selection& sel = score->selection();
    std::vector<std::pair<Element*, QPointF>> targets;
    if (sel.isRange()) {
        Measure* m = sel.startSegment() ? sel.startSegment()->measure() : nullptr;
        // The position is made from the measure's place on its page, so a measure that is not on a
        // page gets no drop and no command is started.
        if (!m || !m->system() || !m->system()->page()) {
            return;
        }
        targets.push_back({ m, m->staffabbox(sel.staffStart()).center() + m->system()->page()->pos() });
    } else {
        for (Element* e : sel.elements()) {
            targets.push_back({ e, e->pagePos() });
        }
    }
    // All drops share one command, so a list of several elements is undone in a single step.
    inCommand(score, [&] {
        for (const auto& t : targets) {
            EditData ed;
            ed.pos = t.second;
            // A new element is built for each target. The pointer frees it when the target refuses
            // it, and release() gives it up once drop() has taken it; without that call it would
            // be deleted while in the score.
            std::unique_ptr<Element> copy(cell());
            ed.dropElement = copy.get();
            if (!t.first->acceptDrop(ed)) {
                continue;
            }
            // the target takes the copy
            t.first->drop(ed);
            copy.release();
        }
    });
}

// Note input started at the first selected chord or rest, in eighths.
bool startNoteInput(Score* score)
{
    ChordRest* cr = score->selection().firstChordRest(-1);
    if (!cr) {
        cr = score->getSelectedChordRest();
    }
    // Grace notes and the chord-rests of multi-measure rests are turned down before the input
    // state is touched, so a false result leaves note entry as it was.
    if (!cr || cr->isGrace() || cr->measure()->mmRestCount() > 0) {
        return false;
    }
    // Note entry stays on after a true result; the caller has to switch it off when it has typed
    // its notes.
    InputState& is = score->inputState();
    is.setNoteEntryMode(true);
    is.setTrack(cr->track());
    is.setSegment(cr->segment());
    is.setDuration(TDuration(TDuration::DurationType::V_EIGHTH));
    return true;
}

// Part scores are laid out with the main score, since check() examines the layout of every score
// in the list.
void layoutAll(MasterScore* score)
{
    for (Score* s : score->scoreList()) {
        s->doLayout();
    }
}

// The first note whose tie does not join it to the note at the tie's other
// end, as text; empty when every tie is sound.
std::string tieMismatch(Score* score)
{
    // the notes in the score: a tie must not end on one taken out of it
    std::set<const Note*> live;
    // This set has to be complete before any tie is judged, as a tie may lead to a note that comes
    // later in the score.
    for (ChordRest* cr : chordRests(score)) {
        if (cr->type() != ElementType::CHORD) {
            continue;
        }
        for (Note* n : static_cast<Chord*>(cr)->notes()) {
            live.insert(n);
        }
        for (Chord* g : static_cast<Chord*>(cr)->graceNotes()) {
            live.insert(g->notes().begin(), g->notes().end());
        }
    }
    for (ChordRest* cr : chordRests(score)) {
        if (cr->type() != ElementType::CHORD) {
            continue;
        }
        // Grace chords go through the same test as their main chord, because a grace note can be
        // tied too.
        std::vector<Chord*> chords = { static_cast<Chord*>(cr) };
        for (Chord* g : static_cast<Chord*>(cr)->graceNotes()) {
            chords.push_back(g);
        }
        for (Chord* c : chords) {
            for (Note* n : c->notes()) {
                const Tie* f = n->tieFor();
                const Tie* b = n->tieBack();
                // A missing tie counts as sound. Otherwise the tie has to start at this note, and
                // its end note has to point back to the same tie and be among the live notes;
                // backSound asks the same in the other direction.
                const bool forSound = !f || (f->startNote() == n && f->endNote() && f->endNote()->tieBack() == f
                                             && live.count(f->endNote()));
                const bool backSound = !b || (b->endNote() == n && b->startNote() && b->startNote()->tieFor() == b
                                              && live.count(b->startNote()));
                if (!forSound || !backSound) {
                    // When forSound holds, the failure lies in b, so b is not null here; otherwise
                    // f is not null. If both ties are wrong, the one going forward is reported.
                    const Note* other = forSound ? b->startNote() : f->endNote();
                    std::string why = !other ? " has no other end"
                                      : !live.count(other) ? " ends on a note out of the score"
                                                           : " is not the other end's";
                    return "note " + std::to_string(n->pitch()) + " at tick " + std::to_string(c->tick().ticks())
                           + " track " + std::to_string(c->track()) + (forSound ? ": tie back" : ": tie") + why;
                }
            }
        }
    }
    return std::string();
}

}  // namespace

// Gives for example "range 12 3 0 1 flip", the form that parseList reads.
std::string CommandSoak::Step::text() const
{
    std::ostringstream out;
    out << selectNames[int(select)] << ' ' << a << ' ' << b << ' ' << c << ' ' << d << ' ' << command;
    return out.str();
}

// Reads what text() writes for a list: items are split at semicolons and the blank after each one
// is skipped by the stream. A command is read as one word, so command names must not contain
// spaces.
std::vector<CommandSoak::Step> CommandSoak::Step::parseList(const std::string& s)
{
    std::vector<Step> steps;
    std::istringstream in(s);
    std::string item;
    while (std::getline(in, item, ';')) {
        std::istringstream is(item);
        std::string kind;
        Step step;
        // An item with a missing field or a number that cannot be read is passed over, and so is
        // the empty item after a closing semicolon.
        if (!(is >> kind >> step.a >> step.b >> step.c >> step.d >> step.command)) {
            continue;
        }
        // An unknown selection word leaves step.select at its default.
        for (int i = 0; i < 3; ++i) {
            if (kind == selectNames[i]) {
                step.select = Select(i);
            }
        }
        steps.push_back(step);
    }
    return steps;
}

// The builder is only stored; open() calls it, so every run starts from a newly built score.
CommandSoak::CommandSoak(Build build, LayoutMode mode)
    : _build(std::move(build)), _mode(mode)
{
}

CommandSoak::~CommandSoak() = default;

// The order of the names is part of what a seed means: randomSteps draws by index, so adding,
// removing or moving a name changes the sequences that known seeds give.
const std::vector<std::string>& CommandSoak::commands()
{
    static const std::vector<std::string> names = {
        // durations
        "pad-note-1", "pad-note-2", "pad-note-4", "pad-note-8", "pad-note-16", "pad-note-32", "note-breve",
        "pad-dot", "pad-dotdot", "pad-rest", "double-duration", "half-duration", "inc-duration-dotted",
        "dec-duration-dotted", "pad-note-increase", "pad-note-decrease", "full-measure-rest",
        // pitches
        "note-c", "note-e", "note-a", "chord-d", "chord-g", "pitch-up", "pitch-down", "pitch-up-octave",
        "pitch-down-octave", "sharp", "flat", "nat", "sharp-post", "transpose-up", "transpose-down", "pitch-spell",
        // voices
        "voice-x12", "voice-x13", "voice-x23", "voice-x14",
        // beams
        "beam-start", "beam-mid", "no-beam", "auto-beam", "beam32", "reset-beammode", "flip",
        // marks, clefs, grace notes, lines
        "add-staccato", "add-tenuto", "add-marcato", "clef-bass", "clef-violin",
        "acciaccatura", "appoggiatura", "grace16", "grace8after", "add-parentheses", "mirror-note",
        "add-8va", "add-8vb",
        // deleting and regrouping, slashes
        "delete", "time-delete", "explode", "implode", "reset-groupings", "slash-fill", "slash-rhythm",
        "realize-chord-symbols",
        // toggles and layout
        "toggle-visible", "set-visible", "unset-visible", "toggle-mmrest", "toggle-hide-empty", "system-break",
        "page-break", "stretch+", "stretch-", "reset-stretch", "toggle-autoplace",
        // other entry points
        "tie", "toggle-tie", "time-3/4", "time-6/8", "time-4/4", "key-D", "key-Eb", "key-C", "insert-measure",
        "copy-paste", "undo", "redo",
    };
    static const std::vector<std::string> all = [] {
        std::vector<std::string> l = names;
        l.insert(l.end(), mixedIn().begin(), mixedIn().end());
        return l;
    }();
    return all;
}

// These names come last in commands(), and run() follows each of them with a complete undo and
// redo. The list sits in a function so that commands() can use it while building its own.
const std::vector<std::string>& CommandSoak::mixedIn()
{
    static const std::vector<std::string> names = {
        // palette cells applied to measures and to chords and rests
        "drop-key-A", "drop-key-Bb", "drop-time-3/4", "drop-time-2/4", "drop-clef-bass", "drop-clef-alto",
        "drop-repeat-start", "drop-repeat-end", "drop-volta",
        // keys of note input: a triplet, a chord and a tie
        "entry-triplet", "entry-chord-tie",
        "concert-pitch",
    };
    return names;
}

bool CommandSoak::isMixedIn(const std::string& command)
{
    const std::vector<std::string>& l = mixedIn();
    return std::find(l.begin(), l.end(), command) != l.end();
}

// The same seed, count and leftOut give the same steps. Remainders of mt19937 are used because its
// numbers are fixed by the standard, while those of the library's distributions are not. leftOut
// has to leave at least one name, as the last draw is taken modulo their number.
std::vector<CommandSoak::Step> CommandSoak::randomSteps(unsigned seed, int count,
                                                       const std::vector<std::string>& leftOut)
{
    std::vector<std::string> names;
    for (const std::string& c : commands()) {
        if (std::find(leftOut.begin(), leftOut.end(), c) == leftOut.end()) {
            names.push_back(c);
        }
    }
    std::mt19937 rng(seed);
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        Step s;
        const unsigned kind = rng() % 10;
        // Of the ten values 0 to 2 give a single element, 3 and 4 a list and 5 to 9 a range, so
        // about half of the steps work on ranges.
        s.select = kind < 3 ? Step::Select::Single : kind < 5 ? Step::Select::List : Step::Select::Range;
        // The numbers are drawn without knowing the score; select() reduces them to its size, so a
        // step stays usable when earlier steps are dropped and the score is shorter or longer.
        s.a = int(rng() % 1000);
        s.b = int(rng() % 1000);
        s.c = int(rng() % 1000);
        s.d = int(rng() % 1000);
        s.command = names[rng() % names.size()];
        steps.push_back(s);
    }
    return steps;
}

// Joined with the separator that parseList splits at, so a printed sequence can be run again.
std::string CommandSoak::text(const std::vector<Step>& steps)
{
    std::string t;
    for (const Step& s : steps) {
        t += (t.empty() ? "" : "; ") + s.text();
    }
    return t;
}

// Replaces the score and with it the undo history, so element pointers from an earlier run must
// not be kept.
void CommandSoak::open()
{
    MasterScore built;
    _build(&built);
    _score.reset(new MasterScore);
    // The built score goes through a file first, so the steps start from a score as it is read and
    // not from whatever the builder left in memory.
    loadDocument(_score.get(), "soak", savedDocument(&built));
    _score->setLayoutMode(_mode);
    layoutAll(_score.get());
    // Saved after the layout, because undoAndRedoEverything compares this file with one from a
    // score that has been laid out as well.
    _original = savedDocument(_score.get());
}

void CommandSoak::select(const Step& step)
{
    Score* score = _score.get();
    score->deselectAll();
    if (step.select == Step::Select::Range) {
        const std::vector<Measure*> ms = measures(score);
        // For a range, a picks the first measure and b adds 0 to 39 more, cut off at the end of
        // the score. With 10 measures, a = 23 and b = 45 give first = 3 and last = 3 + 5 = 8.
        const size_t first = size_t(step.a) % ms.size();
        const size_t last = std::min(ms.size() - 1, first + size_t(step.b) % 40);
        // staffEnd is exclusive and the range covers one to four staves, as far as the score has
        // them. On two staves, c = 5 and d = 6 give 1 and min(2, 1 + 1 + 2) = 2, the lower staff
        // alone.
        const int staffStart = step.c % score->nstaves();
        const int staffEnd = std::min(score->nstaves(), staffStart + 1 + step.d % 4);
        // When the range reaches the last measure there is no segment after it, and a null end
        // stands for the end of the score.
        Measure* after = ms[last]->nextMeasure();
        score->selection().setRange(ms[first]->first(SegmentType::ChordRest),
                                    after ? after->first(SegmentType::ChordRest) : nullptr, staffStart, staffEnd);
        score->selection().updateSelectedElements();
        return;
    }
    const std::vector<ChordRest*> crs = chordRests(score);
    if (crs.empty()) {
        return;
    }
    const size_t first = size_t(step.a) % crs.size();
    if (step.select == Step::Select::Single) {
        score->select(clickable(crs[first], step.b), SelectType::SINGLE, 0);
        return;
    }
    // A list takes 2 to 10 elements, 1 to 4 places apart. With first = 4, b = 12 and c = 6, count
    // is 5 and stride 3, so places 4, 7, 10, 13 and 16 are taken; it stops at the end of the score
    // instead of wrapping round.
    const size_t count = 2 + size_t(step.b) % 9;
    const size_t stride = 1 + size_t(step.c) % 4;
    for (size_t i = 0; i < count && first + i * stride < crs.size(); ++i) {
        // Adding i moves the pick from chord to chord, so a list can mix upper and lower notes.
        score->select(clickable(crs[first + i * stride], step.d + int(i)), SelectType::ADD, 0);
    }
}

// Does nothing when the selection does not suit a command handled here, which is no failure: the
// checks then run on the unchanged score. A new name with a prefix tested here has to fit that
// branch's parsing.
void CommandSoak::apply(const Step& step)
{
    MasterScore* score = _score.get();
    const std::string& c = step.command;
    EditData ed;
    // Read before the command runs, since the command may change the selection.
    Measure* m = selectedMeasure(score);
    if (c == "undo" || c == "redo") {
        score->undoRedo(c == "undo", &ed);
    } else if (c == "tie") {
        score->cmdAddTie();
    } else if (c == "toggle-tie") {
        score->cmdToggleTie();
    } else if (c.rfind("time-", 0) == 0 && c != "time-delete") {
        if (m) {
            TimeSig* ts = new TimeSig(score);
            // What follows the five characters of "time-" is the signature, so "time-3/4" gives
            // 3/4.
            ts->setSig(Fraction::fromString(QString::fromStdString(c.substr(5))));
            inCommand(score, [&] { score->cmdAddTimeSig(m, 0, ts, false); });
        }
    } else if (c.rfind("key-", 0) == 0) {
        if (m) {
            KeySigEvent e;
            // Any name other than the two tested falls to C, so a further key needs its own case
            // here.
            e.setKey(c == "key-D" ? Key::D : c == "key-Eb" ? Key::E_B : Key::C);
            inCommand(score, [&] {
                for (Staff* st : score->staves()) {
                    score->undoChangeKeySig(st, m->tick(), e);
                }
            });
        }
    } else if (c == "insert-measure") {
        if (m) {
            inCommand(score, [&] { score->insertMeasure(ElementType::MEASURE, m); });
        }
    } else if (c == "copy-paste") {
        // the range, pasted at the measure after it on the same staves
        const Selection& sel = score->selection();
        if (sel.isRange() && sel.canCopy()) {
            QMimeData md;
            // sel refers to the score's live selection, so the copied data, the end segment and
            // the staves all have to be taken before setRange below changes it.
            md.setData("application/cantovia/stafflist", sel.staffMimeData());
            Segment* end = sel.endSegment();
            const int staffStart = sel.staffStart();
            const int staffEnd = sel.staffEnd();
            // A range that runs to the end of the score has no end segment and nothing after it to
            // paste on, so the step ends without an edit.
            if (end) {
                score->selection().setRange(end, nullptr, staffStart, staffEnd);
                score->selection().updateSelectedElements();
                inCommand(score, [&] { score->cmdPaste(&md, nullptr); });
            }
        }
    } else if (c.rfind("drop-key-", 0) == 0) {
        dropFromPalette(score, [&] {
            auto k = new KeySig(score);
            KeySigEvent e;
            e.setKey(c == "drop-key-A" ? Key::A : Key::B_B);
            k->setKeySigEvent(e);
            return k;
        });
    } else if (c.rfind("drop-time-", 0) == 0) {
        dropFromPalette(score, [&] {
            auto t = new TimeSig(score);
            // "drop-time-" has ten characters, so "drop-time-2/4" leaves 2/4.
            t->setSig(Fraction::fromString(QString::fromStdString(c.substr(10))));
            return t;
        });
    } else if (c.rfind("drop-clef-", 0) == 0) {
        dropFromPalette(score, [&] {
            auto k = new Clef(score);
            k->setClefType(c == "drop-clef-bass" ? ClefType::F : ClefType::C3);
            return k;
        });
    } else if (c.rfind("drop-repeat-", 0) == 0) {
        dropFromPalette(score, [&] {
            auto b = new BarLine(score);
            b->setBarLineType(c == "drop-repeat-start" ? BarLineType::START_REPEAT : BarLineType::END_REPEAT);
            return b;
        });
    } else if (c == "drop-volta") {
        const Selection& sel = score->selection();
        if (sel.isRange() && sel.startSegment()) {
            auto v = new Volta(score);
            v->setVoltaType(Volta::Type::CLOSED);
            v->setText("1.");
            v->setEndings({ 1 });
            inCommand(score, [&] { score->cmdAddSpanner(v, 0, sel.startSegment(), sel.endSegment()); });
        }
    } else if (c == "entry-triplet") {
        if (startNoteInput(score)) {
            // The input value is the eighth set by startNoteInput. For an eighth and n = 3 the
            // helper doubles k from 1 to 2 and halves the base from 1/8 to 1/16, which makes three
            // sixteenths in the time of two.
            tupletInNoteInput(score, 3);
            score->cmd("note-c", ed);
            score->cmd("note-d", ed);
            // Switched off again so that the next step works on its selection and not at the input
            // cursor.
            score->inputState().setNoteEntryMode(false);
        }
    } else if (c == "entry-chord-tie") {
        if (startNoteInput(score)) {
            score->cmd("note-c", ed);
            score->cmd("chord-e", ed);
            score->cmdAddTie(false);
            score->cmd("note-d", ed);
            score->inputState().setNoteEntryMode(false);
        }
    } else if (c == "concert-pitch") {
        // The new value is the opposite of the score's present style, so the command is a toggle
        // and two of them in a row return to the first state.
        const bool on = !score->styleB(Sid::concertPitch);
        inCommand(score, [&] { score->cmdConcertPitchChanged(on, true); });
    } else {
        // All remaining names go to the score's own command table, "time-delete" among them, which
        // the test for "time-" lets through on purpose.
        score->cmd(QString::fromStdString(c), ed);
    }
}

// The first measure not found at its own ticks by the tick lookups, as
// text; empty when each finds every measure, or multi-measure rest where
// they are shown, at its start and its middle.
std::string measureLookupMismatch(Score* score)
{
    using Next = Measure* (MeasureBase::*)() const;
    using Find = Measure* (Score::*)(const Fraction&) const;
    // Pairs each chain of measures with the lookup that has to return its members, so one loop
    // serves both the plain measures and the chain with multi-measure rests.
    const struct {
        Measure* first;
        Next next;
        Find find;
        const char* name;
    } lookups[] = {
        { score->firstMeasure(), &MeasureBase::nextMeasure, &Score::tick2measure, "tick2measure" },
        { score->firstMeasureMM(), &MeasureBase::nextMeasureMM, &Score::tick2measureMM, "tick2measureMM" },
    };
    for (const auto& l : lookups) {
        for (Measure* m = l.first; m; m = (m->*l.next)()) {
            // The start shows whether a bar line's tick goes to the measure after it, the middle
            // whether the measure's inside is found. A 4/4 measure starting at 1/1 is looked up at
            // 1/1 and 3/2; its end, 2/1, belongs to the next one.
            const Fraction middle = m->tick() + m->ticks() / 2;
            for (const Fraction& t : { m->tick(), middle }) {
                if ((score->*l.find)(t) != m) {
                    return std::string(l.name) + " misses measure " + std::to_string(m->no() + 1);
                }
            }
        }
    }
    return std::string();
}

// The checks of one score state: every measure filled, each score laid
// out as a full layout lays it out, and a save-load-save round trip that
// gives the same bytes.
std::string CommandSoak::check() const
{
    const QList<Score*> scores = _score->scoreList();
    for (int i = 0; i < scores.size(); ++i) {
        // Entry 0 of the list is named as the main score, the later ones as part scores by their
        // index.
        const std::string which = i ? "part score " + std::to_string(i) : std::string("score");
        if (!scores[i]->sanityCheck()) {
            return which + " sanity check: " + Canzo::lastError.trimmed().toStdString();
        }
        const std::string ties = tieMismatch(scores[i]);
        if (!ties.empty()) {
            return which + " ties: " + ties;
        }
        const std::string lookup = measureLookupMismatch(scores[i]);
        if (!lookup.empty()) {
            return which + " measure lookup: " + lookup;
        }
        const std::string diff = LayoutSnapshot::differenceFromFullLayout(scores[i]);
        if (!diff.empty()) {
            return which + " layout: " + diff;
        }
    }
    const QByteArray saved = savedDocument(_score.get());
    MasterScore reopened;
    if (loadDocument(&reopened, "soak", saved) != ScoreFileError::NoError) {
        return "the saved file does not open";
    }
    // The reopened score gets the same mode and a layout of all its scores, as open() did for the
    // first one, so that a difference between the files does not come from a different treatment.
    reopened.setLayoutMode(_mode);
    layoutAll(&reopened);
    const QByteArray again = savedDocument(&reopened);
    if (again != saved) {
        return "save, open, save: " + firstDifference(saved, again).toStdString();
    }
    return std::string();
}

// Returns an empty string when everything holds. _failedStep tells shrink where it stopped: 0 for
// the opened score, the index of a failing step, or steps.size() when the failure came after the
// last step.
std::string CommandSoak::run(const std::vector<Step>& steps)
{
    open();
    _failedStep = 0;
    // Checked before any step, so that a fault already present at opening is not put down to the
    // first command.
    const std::string opened = check();
    if (!opened.empty()) {
        return "the opened score: " + opened;
    }
    const bool trace = !qEnvironmentVariableIsEmpty("CANTOVIA_SOAK_TRACE");
    for (size_t i = 0; i < steps.size(); ++i) {
        if (trace) {
            // Printed before the step runs, so if the process dies the last line names the step it
            // was in.
            fprintf(stderr, "step %zu: %s\n", i, steps[i].text().c_str());
        }
        select(steps[i]);
        apply(steps[i]);
        std::string failure = check();
        // the commands the soak took in late are undone and redone whole at once
        if (failure.empty() && isMixedIn(steps[i].command)) {
            // On success this ends in the state the step had left, so the sequence can go on from
            // there.
            failure = undoAndRedoEverything();
        }
        if (!failure.empty()) {
            _failedStep = i;
            return "after step " + std::to_string(i) + " (" + steps[i].text() + "): " + failure;
        }
    }
    // Set before the closing undo and redo, because a failure there may depend on any of the steps
    // and shrink must not cut the list.
    _failedStep = steps.size();
    const std::string whole = undoAndRedoEverything();
    if (!whole.empty()) {
        return whole;
    }
    // The redo went through the edits again, so ties, lookups, layout and round trip are examined
    // once more on its result.
    return check();
}

// Undo of every step gives the opened file and redo of them all the file
// before: steps undone at the end stay undone, redo goes back to here only.
std::string CommandSoak::undoAndRedoEverything()
{
    const QByteArray last = savedDocument(_score.get());
    // With five steps made and two of them undone by "undo" commands, this is 3: the loop below
    // redoes three steps and leaves the other two undone.
    const int done = _score->undoStack()->doneCount();
    while (_score->undoStack()->canUndo()) {
        _score->undoRedo(true, nullptr);
    }
    // Ties are examined before the bytes, so a broken one is reported by its note and tick and not
    // just as a difference between files.
    const std::string undoneTies = tieMismatch(_score.get());
    if (!undoneTies.empty()) {
        return "undo of everything, ties: " + undoneTies;
    }
    const QByteArray undone = savedDocument(_score.get());
    if (undone != _original) {
        return "undo of everything: " + firstDifference(_original, undone).toStdString();
    }
    // canRedo() ends the loop if fewer steps can be redone than were undone; the comparison below
    // then shows what is lacking.
    while (_score->undoStack()->doneCount() < done && _score->undoStack()->canRedo()) {
        _score->undoRedo(false, nullptr);
    }
    const std::string redoneTies = tieMismatch(_score.get());
    if (!redoneTies.empty()) {
        return "redo of everything, ties: " + redoneTies;
    }
    const QByteArray redone = savedDocument(_score.get());
    if (redone != last) {
        return "redo of everything: " + firstDifference(last, redone).toStdString();
    }
    return std::string();
}

// Each trial is a complete run from a newly opened score, so the cost grows with the number of
// trials times their length. Any failure counts, so the shortened sequence may fail with another
// message than the first one.
std::vector<CommandSoak::Step> CommandSoak::shrink(std::vector<Step> steps)
{
    // a sequence that still fails; what follows its failing step plays no part
    const auto fails = [this](std::vector<Step>& l) {
        if (run(l).empty()) {
            return false;
        }
        // Changes the caller's list: when step 4 of 20 fails, five steps remain. A failure of the
        // closing checks has _failedStep equal to the size and keeps them all.
        if (_failedStep < l.size()) {
            l.resize(_failedStep + 1);
        }
        return true;
    };
    // A sequence that passes is returned unchanged.
    if (!fails(steps)) {
        return steps;
    }
    // runs of steps dropped, long runs first, then single steps until none can go
    for (size_t chunk = std::max<size_t>(1, steps.size() / 2);; chunk = std::max<size_t>(1, chunk / 2)) {
        bool dropped = false;
        // Goes from the end to the front. With 8 steps and chunk 4 it first tries without steps 4
        // to 7, then without 0 to 3; begin stops at 0, so the front piece may be shorter than
        // chunk.
        for (size_t end = steps.size(); end > 0;) {
            const size_t begin = end > chunk ? end - chunk : 0;
            std::vector<Step> shorter = steps;
            shorter.erase(shorter.begin() + long(begin), shorter.begin() + long(end));
            if (fails(shorter)) {
                steps = shorter;
                dropped = true;
                // fails() may have cut the list to less than begin, and end must not point past
                // what is left.
                end = std::min(begin, steps.size());
            } else {
                end = begin;
            }
        }
        // Passes of single steps repeat as long as one of them drops something, as a step may
        // become needless once another is gone. Each repeat has a shorter list, so the loop ends,
        // and then no single step can be left out without the failure vanishing.
        if (chunk == 1 && !dropped) {
            break;
        }
    }
    return steps;
}

}  // namespace CvTest
