// The keys and commands that end the edit of a lyric, chord symbol, figured
// bass or other text and go on editing the same kind of text at the next or
// previous chord, verse, beat, measure or note.

#include <QTextCursor>

#include "mainwindow.h"
#include "appglobals.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "text/figuredbass.h"
#include "text/harmony.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/score.h"
#include "scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "libcanzo/text/textbase.h"
#include "undo/undo.h"

namespace Cv {

namespace {

using Syllabic = Lyrics::Syllabic;

// What a lyric left behind tells where the next one goes.
struct LyricPlace {
    // The place is copied out while the edit is still open, because changeState(NORMAL) clears
    // editData.element and the lyric itself may not outlive the end of its edit.
    int track = 0;
    // Counted from 0, the topmost verse lyricsUpDown() can reach.
    int verse = 0;
    Placement placement = Placement::BELOW;
    // Carried along with the placement, so that a new lyric keeps the same styled or unstyled
    // status for it.
    PropertyFlags flags = PropertyFlags::STYLED;
    ChordRest* cr = nullptr;
    Segment* segment = nullptr;
};

// The parent is cast without a type test, so the lyric must hang on a chord or rest. Without a
// parent, cr and segment stay null, and callers have to test for that.
LyricPlace placeOf(const Lyrics* l)
{
    LyricPlace p;
    p.track = l->track();
    p.verse = l->no();
    p.placement = l->placement();
    p.flags = l->propertyFlags(Pid::PLACEMENT);
    p.cr = static_cast<ChordRest*>(l->parent());
    p.segment = p.cr ? p.cr->segment() : nullptr;
    return p;
}

// Gives null for a null segment, an empty track or an element of another type, so callers need one
// test for all three.
ChordRest* chordRestIn(const Segment* s, int track)
{
    Element* e = s ? s->element(track) : nullptr;
    return e && (e->type() == ElementType::CHORD || e->type() == ElementType::REST) ? static_cast<ChordRest*>(e)
                                                                                    : nullptr;
}

// The next (previous) chord-rest segment after s holding a chord in track.
Segment* chordSegment(Segment* s, int track, bool back)
{
    // The first step already leaves s, so s must not be null and is never the result. Segments
    // where the track is empty or holds a rest are passed over.
    for (s = back ? s->prev1(SegmentType::ChordRest) : s->next1(SegmentType::ChordRest); s;
         s = back ? s->prev1(SegmentType::ChordRest) : s->next1(SegmentType::ChordRest)) {
        const Element* e = s->element(track);
        if (e && e->type() == ElementType::CHORD) {
            return s;
        }
    }
    return nullptr;
}

// The lyric of the place's verse and placement at s or before it.
Lyrics* previousLyric(Segment* s, const LyricPlace& p)
{
    // Starts at s itself, so a lyric still present at the place just edited is found first. If the
    // end of the edit removed it, an earlier syllable is returned instead. Rests do not stop this
    // search, unlike the one in lyricsUnderscore().
    for (; s; s = s->prev1(SegmentType::ChordRest)) {
        if (ChordRest* cr = chordRestIn(s, p.track)) {
            if (Lyrics* l = cr->lyrics(p.verse, p.placement)) {
                return l;
            }
        }
    }
    return nullptr;
}

Lyrics* newLyric(Score* score, const LyricPlace& p, ChordRest* parent, int verse, Syllabic syllabic)
{
    // The lyric knows its parent but is not yet part of the score. The caller has to pass it to
    // undoAddElement() inside a command.
    auto l = new Lyrics(score);
    l->setTrack(p.track);
    l->setParent(parent);
    l->setNo(verse);
    l->setPlacement(p.placement);
    l->setPropertyFlags(Pid::PLACEMENT, p.flags);
    l->setSyllabic(syllabic);
    return l;
}

void setSyllabic(Lyrics* l, Syllabic s)
{
    // Skipping equal values keeps changes without effect off the undo stack. The callers have a
    // command open at this point.
    if (l->syllabic() != s) {
        l->undoChangeProperty(Pid::SYLLABIC, int(s));
    }
}

void setMelisma(Lyrics* l, const Fraction& f)
{
    // The length runs from the lyric's own tick; callers pass 0/1 to take a melisma away.
    l->undoChangeProperty(Pid::LYRIC_TICKS, QVariant::fromValue(f));
}

// The chord symbol of the track and text style among the segment's annotations.
Harmony* harmonyAt(const Segment* s, int track, Tid tid)
{
    for (Element* a : s->annotations()) {
        // Comparing the style as well keeps two chord symbols of different styles on one track
        // apart.
        if (a->type() == ElementType::HARMONY && a->track() == track && static_cast<Harmony*>(a)->tid() == tid) {
            return static_cast<Harmony*>(a);
        }
    }
    return nullptr;
}

Segment* lyricSegment(const Lyrics* l)
{
    // Unlike placeOf(), this tests the parent's type, so a lyric with another kind of parent gives
    // null.
    const Element* p = l->parent();
    return p && (p->type() == ElementType::CHORD || p->type() == ElementType::REST)
               ? static_cast<const ChordRest*>(p)->segment()
               : nullptr;
}

Segment* parentSegment(const Element* e)
{
    // Null also covers a parent that is not a segment. The tab commands then return before
    // touching the edit.
    Element* p = e ? e->parent() : nullptr;
    return p && p->type() == ElementType::SEGMENT ? static_cast<Segment*>(p) : nullptr;
}

// The chord-rest segment at tick t, searched forwards from s (included);
// made in m when there is none.
Segment* segmentForTicks(Score* score, Segment* s, Measure* m, const Fraction& t)
{
    // Segments come in time order, so the search can stop at the first one past t. For that to be
    // right, s must not lie after t.
    for (; s; s = s->next1(SegmentType::ChordRest)) {
        if (s->tick() == t) {
            return s;
        }
        if (s->tick() > t) {
            break;
        }
    }
    // A segment stores its offset within the measure, so m must be the measure containing t: for t
    // = 5/4 and a measure starting at 1/1 the offset is 1/4. The segment is added in a command of
    // its own, which is why callers open theirs afterwards.
    auto seg = new Segment(m, SegmentType::ChordRest, t - m->tick());
    score->startCmd();
    score->undoAddElement(seg);
    score->endCmd(false);
    return seg;
}

void cursorToEnd(TextBase* t, const EditData& ed, bool selectText)
{
    TextCursor* c = t->cursor(ed);
    if (!c) {
        return;
    }
    if (selectText) {
        // Setting the anchor at the start and moving to the end with it kept selects the whole
        // text, with the cursor behind the last character.
        c->movePosition(QTextCursor::Start, QTextCursor::MoveAnchor);
        c->movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    } else {
        c->movePosition(QTextCursor::End, QTextCursor::MoveAnchor);
    }
}

void cursorToStart(TextBase* t, const EditData& ed)
{
    if (TextCursor* c = t->cursor(ed)) {
        // Same selection as in cursorToEnd() but made from the other side: the whole text is
        // selected and the cursor stands before the first character.
        c->movePosition(QTextCursor::End, QTextCursor::MoveAnchor);
        c->movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    }
}

}  // namespace

// Returns true when the key has been dealt with and false when the caller should go on with it, in
// some cases with changed modifiers. editData.element must be set, since the arrow keys use it
// untested.
bool ScoreView::editKeyLyrics()
{
    const bool control = editData.modifiers & Qt::ControlModifier;
    const bool shift = editData.modifiers & Qt::ShiftModifier;
    switch (editData.key) {
    case Qt::Key_Return:
        lyricsReturn();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        lyricsUpDown(editData.key == Qt::Key_Up, true);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool left = editData.key == Qt::Key_Left;
        // The lyric gets the arrow key first, to move its own cursor. The neighbouring lyric is
        // entered when edit() declines the key, or directly with Ctrl. Going left puts the cursor
        // at the end of the new text and going right at its start, so the movement reads as
        // continuous.
        if (control || !editData.element->edit(editData)) {
            lyricsTab(left, true, left);
        }
        if (shift) {
            score()->update(true);
        }
        return true;
    }
    case Qt::Key_Minus:
        if (!control) {
            lyricsMinus();
            return true;
        }
        // Ctrl+Alt+minus is offered to the lyric itself. If that is declined, or Alt is not held,
        // the Ctrl bit is removed and the key handed back, so the caller sees a minus to be typed
        // rather than a command.
        if ((editData.modifiers & Qt::AltModifier) && editData.element->edit(editData)) {
            score()->update(true);
            return true;
        }
        editData.modifiers &= ~Qt::ControlModifier;
        return false;
    case Qt::Key_Underscore:
        if (!control) {
            lyricsUnderscore();
            return true;
        }
        // Same idea as for the minus: with Ctrl the underscore is handed back as a character, here
        // without modifiers at all.
        editData.modifiers = Qt::NoModifier;
        return false;
    case Qt::Key_Space:
        if (control) {
            return false;
        }
        // Some input delivers the underscore with the key code of the space bar, so the text
        // decides between the two.
        if (editData.s == "_") {
            lyricsUnderscore();
        } else {
            // Shift+Space goes backwards. As moveOnly is false, a forward step also marks the word
            // as finished.
            lyricsTab(shift, false, true);
        }
        return true;
    default:
        return false;
    }
}

// Moves to the lyric of the same verse and placement at the next or previous chord, making one if
// needed. The target is looked up before the edit ends, so without a chord in that direction the
// edit simply goes on.
void ScoreView::lyricsTab(bool back, bool moveOnly, bool end)
{
    Element* e = editData.element;
    if (!e || e->type() != ElementType::LYRICS) {
        return;
    }
    const LyricPlace place = placeOf(static_cast<Lyrics*>(e));
    if (!place.segment) {
        return;
    }
    Segment* target = chordSegment(place.segment, place.track, back);
    if (!target) {
        return;
    }
    changeState(ViewState::NORMAL);
    // Looked up after the edit has ended, so that it is a lyric still in the score. Going back
    // leaves it null, which skips the syllable changes below.
    Lyrics* prev = back ? nullptr : previousLyric(place.segment, place);
    ChordRest* cr = chordRestIn(target, place.track);
    Lyrics* next = cr->lyrics(place.verse, place.placement);
    const bool isNew = !next;
    if (isNew) {
        next = newLyric(score(), place, cr, place.verse, Syllabic::SINGLE);
    }
    score()->startCmd();
    // A space separates words, so the hyphen link between both lyrics is cut. With prev BEGIN and
    // next END, as in a word of two syllables, both become SINGLE; with both MIDDLE, prev becomes
    // END and next BEGIN.
    if (prev && !moveOnly) {
        if (!isNew) {
            if (next->syllabic() == Syllabic::END) {
                setSyllabic(next, Syllabic::SINGLE);
            } else if (next->syllabic() == Syllabic::MIDDLE) {
                setSyllabic(next, Syllabic::BEGIN);
            }
        }
        if (prev->syllabic() == Syllabic::BEGIN) {
            setSyllabic(prev, Syllabic::SINGLE);
        } else if (prev->syllabic() == Syllabic::MIDDLE) {
            setSyllabic(prev, Syllabic::END);
        }
        // An extender line of the previous lyric would otherwise survive the start of a new word.
        setMelisma(prev, Fraction(0, 1));
    }
    if (isNew) {
        score()->undoAddElement(next);
    }
    score()->endCmd(false);
    score()->select(next, SelectType::SINGLE, 0);
    startEdit(next, NO_GRIP);
    adjustCanvasPosition(next, false, -1);
    if (end) {
        cursorToEnd(next, editData, true);
    } else {
        cursorToStart(next, editData);
    }
    score()->masterScore()->setLayoutAll();
}

// Moves between the verses of one chord or rest. Both limits are tested before the edit ends, so a
// key press beyond them changes nothing.
void ScoreView::lyricsUpDown(bool up, bool end)
{
    Element* e = editData.element;
    if (!e || e->type() != ElementType::LYRICS) {
        return;
    }
    const LyricPlace place = placeOf(static_cast<Lyrics*>(e));
    if (!place.cr) {
        return;
    }
    int verse = place.verse;
    if (up) {
        if (verse == 0) {
            return;
        }
        --verse;
    } else {
        ++verse;
        // Down stops at the last verse in use for this placement: with verses 0 and 1 present,
        // going down from 1 gives 2 and returns. A further verse is opened by lyricsReturn().
        if (verse > place.cr->lastVerse(place.placement)) {
            return;
        }
    }
    changeState(ViewState::NORMAL);
    Lyrics* next = place.cr->lyrics(verse, place.placement);
    // A gap is possible here: with verses 0 and 2 present, going down from 0 reaches the unused
    // verse 1, which gets a new lyric.
    if (!next) {
        next = newLyric(score(), place, place.cr, verse, Syllabic::SINGLE);
        score()->startCmd();
        score()->undoAddElement(next);
        score()->endCmd(false);
    }
    score()->select(next, SelectType::SINGLE, 0);
    startEdit(next, NO_GRIP);
    adjustCanvasPosition(next, false, -1);
    if (canzo) {
        // canzoState() depends on editData.element, so it is asked after startEdit() has been
        // given the new lyric.
        mainWindowChangeState(canzoState());
    }
    if (end) {
        cursorToEnd(next, editData, true);
    } else {
        cursorToStart(next, editData);
    }
    score()->masterScore()->setLayoutAll();
    score()->update(true);
}

// Joins the syllable just left to the one at the next chord with a hyphen. Here the edit ends
// before the search for that chord, so at the last chord the view is left in NORMAL, unlike with
// lyricsTab().
void ScoreView::lyricsMinus()
{
    Element* e = editData.element;
    if (!e || e->type() != ElementType::LYRICS) {
        return;
    }
    const LyricPlace place = placeOf(static_cast<Lyrics*>(e));
    changeState(ViewState::NORMAL);
    Segment* target = place.segment ? chordSegment(place.segment, place.track, false) : nullptr;
    if (!target) {
        return;
    }
    Lyrics* prev = previousLyric(place.segment, place);
    ChordRest* cr = chordRestIn(target, place.track);
    score()->startCmd();
    Lyrics* next = cr->lyrics(place.verse, place.placement);
    const bool isNew = !next;
    if (isNew) {
        // The next syllable now has one before it: a new one becomes END, BEGIN turns into MIDDLE
        // and SINGLE into END. MIDDLE and END already say so and stay.
        next = newLyric(score(), place, cr, place.verse, Syllabic::END);
    } else if (next->syllabic() == Syllabic::BEGIN) {
        setSyllabic(next, Syllabic::MIDDLE);
    } else if (next->syllabic() == Syllabic::SINGLE) {
        setSyllabic(next, Syllabic::END);
    }
    if (prev) {
        // The counterpart for the syllable before the hyphen: SINGLE turns into BEGIN and END into
        // MIDDLE. Two separate words SINGLE, SINGLE thus become BEGIN, END.
        if (prev->syllabic() == Syllabic::SINGLE) {
            setSyllabic(prev, Syllabic::BEGIN);
        } else if (prev->syllabic() == Syllabic::END) {
            setSyllabic(prev, Syllabic::MIDDLE);
        }
        // A hyphen follows the syllable now, so its melisma is removed.
        setMelisma(prev, Fraction(0, 1));
    }
    if (isNew) {
        score()->undoAddElement(next);
    }
    score()->endCmd(false);
    score()->select(next, SelectType::SINGLE, 0);
    startEdit(next, NO_GRIP);
    adjustCanvasPosition(next, false, -1);
    if (TextCursor* c = next->cursor(editData)) {
        next->selectAll(c);
    }
    score()->masterScore()->setLayoutAll();
}

// Extends the syllable sung so far up to the chord being left, then goes on at the next chord.
// Typing underscores on successive chords lengthens the line one chord at a time.
void ScoreView::lyricsUnderscore()
{
    Element* e = editData.element;
    if (!e || e->type() != ElementType::LYRICS) {
        return;
    }
    Lyrics* left = static_cast<Lyrics*>(e);
    const LyricPlace place = placeOf(left);
    if (!place.segment) {
        return;
    }
    // Taken before the edit ends. The melisma reaches to the start of this chord, not to that of
    // the next one.
    const Fraction endTick = place.segment->tick();
    changeState(ViewState::NORMAL);
    Segment* next = chordSegment(place.segment, place.track, false);

    // the lyric whose melisma grows; a rest ends the search
    Lyrics* prev = nullptr;
    for (Segment* s = place.segment; s;) {
        if (ChordRest* cr = chordRestIn(s, place.track)) {
            // The assignment also resets prev to null at a chord without a lyric, so when the
            // search is cut short prev is null and nothing gets extended.
            if ((prev = cr->lyrics(place.verse, place.placement))) {
                break;
            }
        }
        s = s->prev1(SegmentType::ChordRest);
        if (!s) {
            break;
        }
        const Element* el = s->element(place.track);
        // A track with no element in this segment does not end the search; that just means a
        // longer note is still sounding or another voice moves.
        if (el && el->type() != ElementType::CHORD) {
            break;
        }
    }
    // An extender ends a word, so a syllable that expected a hyphen becomes END. Example: the
    // syllable is at 0, the underscore is typed at 1/4 where no lyric remains, and the melisma
    // becomes 1/4 - 0 = 1/4.
    auto extend = [endTick](Lyrics* p) {
        if (p->syllabic() == Syllabic::BEGIN || p->syllabic() == Syllabic::MIDDLE) {
            setSyllabic(p, Syllabic::END);
        }
        const Fraction start = lyricSegment(p) ? lyricSegment(p)->tick() : endTick;
        // A lyric standing on the chord just left would get a length of zero, so its melisma is
        // not touched here.
        if (start < endTick) {
            setMelisma(p, endTick - start);
        }
    };
    // the lyric left may have been replaced by the end of its edit: it is
    // the one found at its own chord
    if (prev && (prev == left || lyricSegment(prev) == place.segment) && next) {
        // the syllable just typed gets a melisma of one tick
        score()->startCmd();
        setMelisma(left, Fraction(1, 4 * Canzo::division));
        score()->masterScore()->setLayoutAll();
        score()->endCmd(false);
    }
    // At the last chord there is nowhere to go on typing: the line is still drawn out to this
    // chord, and the extended lyric is left selected instead of a new edit being started.
    if (!next) {
        score()->startCmd();
        if (prev) {
            extend(prev);
        }
        if (canzo) {
            mainWindowChangeState(STATE_NORMAL);
        }
        if (prev) {
            score()->select(prev, SelectType::SINGLE, 0);
        }
        score()->masterScore()->setLayoutAll();
        score()->endCmd(false);
        return;
    }
    ChordRest* cr = chordRestIn(next, place.track);
    score()->startCmd();
    Lyrics* lyric = cr->lyrics(place.verse, place.placement);
    const bool isNew = !lyric;
    if (isNew) {
        lyric = newLyric(score(), place, cr, place.verse, Syllabic::SINGLE);
    } else if (lyric->syllabic() == Syllabic::MIDDLE) {
        setSyllabic(lyric, Syllabic::BEGIN);
    } else if (lyric->syllabic() == Syllabic::END) {
        setSyllabic(lyric, Syllabic::SINGLE);
    }
    if (prev) {
        extend(prev);
    }
    if (isNew) {
        score()->undoAddElement(lyric);
    }
    score()->endCmd(false);
    score()->select(lyric, SelectType::SINGLE, 0);
    startEdit(lyric, NO_GRIP);
    adjustCanvasPosition(lyric, false, -1);
    if (TextCursor* c = lyric->cursor(editData)) {
        lyric->selectAll(c);
    }
}

// Goes to the next verse at the same chord or rest, without the upper limit lyricsUpDown() has, so
// leaving verse 0 can open verse 1. The edit is closed first and stays closed if no chord or rest
// is found.
void ScoreView::lyricsReturn()
{
    Element* e = editData.element;
    if (!e || e->type() != ElementType::LYRICS) {
        return;
    }
    const LyricPlace place = placeOf(static_cast<Lyrics*>(e));
    changeState(ViewState::NORMAL);
    ChordRest* cr = chordRestIn(place.segment, place.track);
    if (!cr) {
        return;
    }
    // a lyric the next verse already has there is edited, not doubled
    Lyrics* next = cr->lyrics(place.verse + 1, place.placement);
    if (!next) {
        next = newLyric(score(), place, cr, place.verse + 1, Syllabic::SINGLE);
        score()->startCmd();
        score()->undoAddElement(next);
        score()->endCmd(false);
    }
    score()->select(next, SelectType::SINGLE, 0);
    startEdit(next, NO_GRIP);
    adjustCanvasPosition(next, false, -1);
}

// Shortens the melisma of an earlier lyric that runs up to the one now being edited. It reads
// editData.element, so it has to run before changeState() clears that pointer.
void ScoreView::lyricsEndEdit()
{
    Element* e = editData.element;
    if (!e || e->type() != ElementType::LYRICS) {
        return;
    }
    const LyricPlace place = placeOf(static_cast<Lyrics*>(e));
    // The search begins one segment before the edited lyric, so the lyric cannot find itself.
    Segment* s = place.segment ? place.segment->prev1(SegmentType::ChordRest) : nullptr;
    if (!s) {
        return;
    }
    Lyrics* prev = previousLyric(s, place);
    // The correction applies to a finished word whose line reaches at least the segment before the
    // edited lyric. A line that ends earlier is left as it is.
    if (!prev || prev->syllabic() != Syllabic::END || prev->endTick() < s->tick() || !lyricSegment(prev)) {
        return;
    }
    // This may be called while a command is already running; it then joins that command and leaves
    // closing it to whoever opened it.
    const bool open = !score()->undoStack()->active();
    if (open) {
        score()->startCmd();
    }
    // Example: prev at 0 reaches to 3/4, the edited lyric is at 3/4 and the segment before it at
    // 1/2. The melisma becomes 1/2 and no longer runs under the new lyric.
    setMelisma(prev, s->tick() - lyricSegment(prev)->tick());
    if (open) {
        score()->endCmd(false);
    }
}

// Moves to the chord symbol at the start of the neighbouring measure. Without such a measure it
// returns while the edit is still open.
void ScoreView::harmonyTab(bool back)
{
    Element* e = editData.element;
    Segment* s0 = e && e->type() == ElementType::HARMONY ? parentSegment(e) : nullptr;
    Measure* m = s0 ? s0->measure() : nullptr;
    if (!m) {
        return;
    }
    Measure* m2 = back ? m->prevMeasure() : m->nextMeasure();
    Segment* s = m2 ? m2->findSegmentR(SegmentType::ChordRest, Fraction(0, 1)) : nullptr;
    if (!s) {
        return;
    }
    const Harmony* h = static_cast<Harmony*>(e);
    // Track, style and type are read now, because e must not be relied on once the edit has ended.
    const int track = h->track();
    const Tid tid = h->tid();
    const HarmonyType type = h->harmonyType();
    changeState(ViewState::NORMAL);
    Harmony* next = harmonyAt(s, track, tid);
    if (!next) {
        next = new Harmony(score());
        next->setTrack(track);
        next->setParent(s);
        next->setHarmonyType(type);
        score()->startCmd();
        score()->undoAddElement(next);
        score()->endCmd(false);
    }
    score()->select(next, SelectType::SINGLE, 0);
    startEdit(next, NO_GRIP);
    adjustCanvasPosition(next, false, -1);
    cursorToEnd(next, editData, false);
    score()->update(true);
}

// Moves to the neighbouring beat, or with noterest to a nearer segment in use on the staff. The
// target is a computed tick, so a segment is made where none exists.
void ScoreView::harmonyBeatsTab(bool noterest, bool back)
{
    Element* e = editData.element;
    Segment* s0 = e && e->type() == ElementType::HARMONY ? parentSegment(e) : nullptr;
    Measure* m = s0 ? s0->measure() : nullptr;
    if (!m) {
        return;
    }
    const Fraction t0 = s0->tick();
    // Going back from the first beat leads into the previous measure. The offset below is then
    // counted from that measure's start and equals its full length.
    if (back && t0 == m->tick()) {
        m = m->prevMeasure();
        if (!m) {
            return;
        }
    }
    const int len = m->ticks().ticks();
    const int n = m->ticks().numerator();
    const int d = m->ticks().denominator();
    // Compound metres count in groups of three: 6/8 has 2 beats and 12/8 has 4. The other
    // conditions keep 3/8 at 3 beats and 6/4 at 6.
    const int beats = n > 3 && n % 3 == 0 && d > 4 ? n / 3 : n;
    const int beat = beats > 0 ? len / beats : len;
    // Also guards the divisions below against a beat of zero ticks.
    if (beat <= 0) {
        return;
    }
    const int r = (t0 - m->tick()).ticks();
    // Integer division rounds down to a beat. With beats of 480 ticks and r = 500, forward gives
    // (980 / 480) * 480 = 960 and back gives (499 / 480) * 480 = 480. The -1 makes back leave a
    // beat it stands on exactly: r = 480 gives 0.
    const int offset = back ? ((r - 1) / beat) * beat : ((r + beat) / beat) * beat;
    const Fraction target = m->tick() + Fraction::fromTicks(offset);

    const Harmony* h = static_cast<Harmony*>(e);
    const int track = h->track();
    const Tid tid = h->tid();
    const HarmonyType type = h->harmonyType();
    // First voice of the staff: with four voices, track 6 gives 4, and the test below covers
    // tracks 4 to 7.
    const int firstTrack = (track / VOICES) * VOICES;
    Segment* seg = nullptr;
    for (Segment* x = back ? s0->prev1(SegmentType::ChordRest) : s0->next1(SegmentType::ChordRest); x;
         x = back ? x->prev1(SegmentType::ChordRest) : x->next1(SegmentType::ChordRest)) {
        // Past the target there is nothing left to find, and seg stays null so that a segment is
        // made.
        if (back ? x->tick() < target : x->tick() > target) {
            break;
        }
        if (x->tick() == target
            || (noterest && x->hasAnnotationOrElement(ElementType::HARMONY, firstTrack, firstTrack + VOICES - 1))) {
            seg = x;
            break;
        }
    }

    changeState(ViewState::NORMAL);
    score()->startCmd();
    if (!seg) {
        Measure* into = m;
        // Going forward from the last beat, the target is the end of m, which belongs to the next
        // measure as its offset 0.
        if (!back && target >= m->endTick()) {
            into = m->nextMeasure();
        }
        if (!into) {
            // The command is already open and has to be closed on this way out as well.
            score()->endCmd(false);
            return;
        }
        seg = new Segment(into, SegmentType::ChordRest, target - into->tick());
        // Added in the same command as the chord symbol, so one undo takes back both.
        score()->undoAddElement(seg);
    }
    Harmony* next = harmonyAt(seg, track, tid);
    if (!next) {
        next = new Harmony(score());
        next->setTrack(track);
        next->setParent(seg);
        next->setHarmonyType(type);
        score()->undoAddElement(next);
    }
    score()->endCmd(false);
    score()->select(next, SelectType::SINGLE, 0);
    startEdit(next, NO_GRIP);
    adjustCanvasPosition(next, false, -1);
    cursorToEnd(next, editData, false);
    score()->update(true);
}

// Moves forward by a fixed duration, whatever the beats are, and crosses measures as needed.
void ScoreView::harmonyTicksTab(const Fraction& ticks)
{
    Element* e = editData.element;
    Segment* s0 = e && e->type() == ElementType::HARMONY ? parentSegment(e) : nullptr;
    Measure* m = s0 ? s0->measure() : nullptr;
    if (!m) {
        return;
    }
    const Fraction target = s0->tick() + ticks;
    // A target on the bar line belongs to the following measure. From 3/4 in a first measure of
    // 4/4, a step of 1/2 gives 5/4, which is 1/4 into the second. Beyond the last measure m
    // becomes null, and the edit stays open.
    while (m && target >= m->endTick()) {
        m = m->nextMeasure();
    }
    if (!m) {
        return;
    }
    const Harmony* h = static_cast<Harmony*>(e);
    const int track = h->track();
    const Tid tid = h->tid();
    const HarmonyType type = h->harmonyType();
    changeState(ViewState::NORMAL);
    // This may add a segment in its own command, so the command for the chord symbol is opened
    // only afterwards.
    Segment* seg = segmentForTicks(score(), s0, m, target);
    Harmony* next = harmonyAt(seg, track, tid);
    if (!next) {
        next = new Harmony(score());
        next->setTrack(track);
        next->setParent(seg);
        next->setHarmonyType(type);
        score()->startCmd();
        score()->undoAddElement(next);
        score()->endCmd(false);
    }
    score()->select(next, SelectType::SINGLE, 0);
    startEdit(next, NO_GRIP);
    adjustCanvasPosition(next, false, -1);
    cursorToEnd(next, editData, false);
    score()->update(true);
}

// Moves by measure, or to the nearest segment in use on the staff. It never makes a segment,
// unlike figuredBassTicksTab(); if none is found the edit goes on.
void ScoreView::figuredBassTab(bool meas, bool back)
{
    Element* e = editData.element;
    Segment* s0 = e && e->type() == ElementType::FIGURED_BASS ? parentSegment(e) : nullptr;
    if (!s0) {
        return;
    }
    const int track = e->track();
    const int firstTrack = (track / VOICES) * VOICES;
    Segment* s = nullptr;
    if (meas) {
        Measure* m = s0->measure();
        Measure* m2 = m ? (back ? m->prevMeasure() : m->nextMeasure()) : nullptr;
        s = m2 ? m2->findSegmentR(SegmentType::ChordRest, Fraction(0, 1)) : nullptr;
    } else {
        for (Segment* x = back ? s0->prev1(SegmentType::ChordRest) : s0->next1(SegmentType::ChordRest); x;
             x = back ? x->prev1(SegmentType::ChordRest) : x->next1(SegmentType::ChordRest)) {
            if (x->hasAnnotationOrElement(ElementType::FIGURED_BASS, firstTrack, firstTrack + VOICES - 1)) {
                s = x;
                break;
            }
        }
    }
    if (!s) {
        return;
    }
    changeState(ViewState::NORMAL);
    bool isNew = false;
    FiguredBass* next = FiguredBass::addFiguredBassToSegment(s, track, Fraction(0, 1), &isNew);
    // isNew tells whether the figured bass still has to be added to the score; one that was
    // already there must not be added twice.
    if (isNew) {
        score()->startCmd();
        score()->undoAddElement(next);
        score()->endCmd(false);
    }
    score()->select(next, SelectType::SINGLE, 0);
    startEdit(next, NO_GRIP);
    adjustCanvasPosition(next, false, -1);
    if (canzo) {
        mainWindowChangeState(canzoState());
    }
    cursorToEnd(next, editData, false);
}

// Counterpart of harmonyTicksTab() for figured bass, with the same rules for the bar line and the
// end of the score. The step is also passed on to addFiguredBassToSegment().
void ScoreView::figuredBassTicksTab(const Fraction& ticks)
{
    Element* e = editData.element;
    Segment* s0 = e && e->type() == ElementType::FIGURED_BASS ? parentSegment(e) : nullptr;
    Measure* m = s0 ? s0->measure() : nullptr;
    if (!m) {
        return;
    }
    const int track = e->track();
    const Fraction target = s0->tick() + ticks;
    while (m && target >= m->endTick()) {
        m = m->nextMeasure();
    }
    if (!m) {
        return;
    }
    changeState(ViewState::NORMAL);
    Segment* seg = segmentForTicks(score(), s0, m, target);
    bool isNew = false;
    FiguredBass* next = FiguredBass::addFiguredBassToSegment(seg, track, ticks, &isNew);
    if (isNew) {
        score()->startCmd();
        score()->undoAddElement(next);
        score()->endCmd(false);
    }
    score()->select(next, SelectType::SINGLE, 0);
    startEdit(next, NO_GRIP);
    adjustCanvasPosition(next, false, -1);
    if (canzo) {
        mainWindowChangeState(canzoState());
    }
}

// Texts of other kinds are ignored, and their edit goes on.
void ScoreView::ticksTab(const Fraction& ticks)
{
    const Element* e = editData.element;
    if (e && e->type() == ElementType::HARMONY) {
        harmonyTicksTab(ticks);
    } else if (e && e->type() == ElementType::FIGURED_BASS) {
        figuredBassTicksTab(ticks);
    }
}

// Moves a text edit to the next or previous note. Chord symbols, figured bass and lyrics have
// their own ways of moving and are sent there first; the rest handles other texts attached to a
// segment or a note.
void ScoreView::textTab(bool back)
{
    Element* e = editData.element;
    if (state != ViewState::EDIT || !e || !e->isTextBase()) {
        return;
    }
    if (e->type() == ElementType::HARMONY) {
        harmonyBeatsTab(true, back);
        return;
    }
    if (e->type() == ElementType::FIGURED_BASS) {
        figuredBassTab(false, back);
        return;
    }
    if (e->type() == ElementType::LYRICS) {
        lyricsTab(back, true, false);
        return;
    }
    Element* p = e->parent();
    if (!p || (p->type() != ElementType::SEGMENT && p->type() != ElementType::NOTE)) {
        return;
    }
    // What a matching or new text needs is copied before the edit ends; x is not used after that.
    const TextBase* x = static_cast<TextBase*>(e);
    const ElementType kind = x->type();
    const Tid tid = x->tid();
    const Tid defaultTid = Tid(x->propertyDefault(Pid::TEXT_STYLE).toInt());
    const int staffIdx = x->track() / VOICES;
    const PropertyFlags flags = x->propertyFlags(Pid::PLACEMENT);
    const bool above = x->placeAbove();

    // The first step is taken from the selection as it stands during the edit, before
    // changeState() can alter it.
    Element* el = back ? score()->prevElement() : score()->nextElement();
    changeState(ViewState::NORMAL);

    bool here = false;
    Element* found = nullptr;
    while (el) {
        if (el->type() == ElementType::NOTE) {
            const Note* n = static_cast<Note*>(el);
            // A text on a note looks for a different note, while a text on a segment looks for a
            // note in a different segment, so that the other notes of its own chord are not the
            // first choice.
            if ((p->type() == ElementType::NOTE && p != el)
                || (p->type() == ElementType::SEGMENT && n->chord()->segment() != p) || here) {
                found = el;
                break;
            }
            here = true;
        } else if (el->type() == ElementType::REST && p->type() == ElementType::SEGMENT) {
            if (static_cast<Rest*>(el)->segment() == p) {
                if (here) {
                    found = el;
                    break;
                }
            }
            here = true;
        }
        // prevElement() and nextElement() start from the selection, so it has to follow the walk
        // or the loop would not advance.
        score()->select(el, SelectType::SINGLE, 0);
        Element* next = back ? score()->prevElement() : score()->nextElement();
        // Getting the same element back means that the walk cannot go further, and without this
        // test the loop would not end.
        if (next == el) {
            found = el;
            break;
        }
        el = next;
    }

    if (found && found->type() == ElementType::NOTE) {
        Note* n = static_cast<Note*>(found);
        cmdGotoElement(n);
        Element* text = nullptr;
        const auto matches = [kind, tid](const Element* a) {
            return a->type() == kind && a->isTextBase() && static_cast<const TextBase*>(a)->tid() == tid;
        };
        // The text is searched where the old one was attached: on the note itself, or among the
        // segment's annotations. Those are shared by all staves, hence the extra test of the staff
        // there.
        if (p->type() == ElementType::NOTE) {
            for (Element* a : n->el()) {
                if (matches(a)) {
                    text = a;
                    break;
                }
            }
        } else if (Segment* seg = n->chord()->segment()) {
            for (Element* a : seg->annotations()) {
                if (a->staffIdx() == staffIdx && matches(a)) {
                    text = a;
                    break;
                }
            }
        }
        if (text) {
            score()->select(text, SelectType::SINGLE, 0);
            startEditMode(text);
        } else if (kind != ElementType::TEMPO) {
            cmdAddText(defaultTid, tid, flags, above ? Placement::ABOVE : Placement::BELOW);
        }
        return;
    }
    // Reached when the walk did not end on a note. The old text's parent is selected if it can be,
    // otherwise the selection left over from the walk is cleared.
    if (!p->flag(ElementFlag::NOT_SELECTABLE)) {
        score()->select(p, SelectType::SINGLE, 0);
    } else {
        score()->selection().deselectAll();
    }
}

}  // namespace Cv
