// Resetting stretch, style, text-style overrides, positions and groupings;
// renumbering rehearsal marks, slash notation, empty trailing measures and
// tablature duration steps.

#include "model/score.h"

#include <algorithm>
#include <set>
#include <vector>

#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "text/rehearsalmark.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "style/style.h"
#include "text/textbase.h"

namespace Cv {

namespace {

// The text properties a user may override, in the order they are reset.
constexpr Pid TEXT_STYLE_PIDS[] = {
    Pid::FONT_FACE,   Pid::FONT_SIZE,         Pid::FONT_STYLE,     Pid::SIZE_SPATIUM_DEPENDENT,
    Pid::FRAME_TYPE,  Pid::TEXT_LINE_SPACING, Pid::FRAME_FG_COLOR, Pid::FRAME_BG_COLOR,
    Pid::FRAME_WIDTH, Pid::FRAME_PADDING,     Pid::FRAME_ROUND,    Pid::ALIGN,
};

// Callback for scanElements; data must point to a std::vector<Element*>. Gathering first and
// changing afterwards keeps the resets from disturbing the scan.
void collectElement(void* data, Element* e)
{
    static_cast<std::vector<Element*>*>(data)->push_back(e);
}

}  // namespace

void Score::resetUserStretch()
{
    // Without a start or end segment the range extends to the first or last measure, so with no
    // selection the whole score is reset.
    Measure* m1 = selection().startSegment() ? selection().startSegment()->measure() : firstMeasureMM();
    Measure* m2 = selection().endSegment() ? selection().endSegment()->measure() : lastMeasureMM();
    for (Measure* m = m1; m; m = m->nextMeasureMM()) {
        m->undoChangeProperty(Pid::STRETCH, 1.0);
        // Tested after the reset, so the last measure is included.
        if (m == m2) {
            break;
        }
    }
}

// Changes the stretch relative to its present value, unlike resetUserStretch, and needs a range
// selection.
void Score::cmdAddStretch(double val)
{
    if (!selection().isRange()) {
        return;
    }
    const Fraction startTick = selection().tickStart();
    const Fraction endTick = selection().tickEnd();
    for (Measure* m = firstMeasureMM(); m; m = m->nextMeasureMM()) {
        // A measure counts by its start tick: one that begins before the range is skipped even if
        // the range covers part of it, and one that begins at endTick is outside.
        if (m->tick() < startTick) {
            continue;
        }
        if (m->tick() >= endTick) {
            break;
        }
        // Clamped at zero: 1.0 with a val of -0.25 gives 0.75, but 0.1 with the same val gives 0.
        const double stretch = std::max(0.0, m->getProperty(Pid::STRETCH).toDouble() + val);
        m->undoChangeProperty(Pid::STRETCH, stretch);
    }
}

void Score::cmdResetAllStyle()
{
    CvStyle::resetAllStyles(this);
}

// Through the undo stack, so that the reset marks the score modified and
// undo brings the user's values back.
void Score::cmdResetTextStyleOverrides()
{
    std::vector<Element*> elements;
    // The scan goes over the laid-out pages, so an element that is on no page is not reached.
    for (Page* page : pages()) {
        page->scanElements(&elements, collectElement, true);
    }
    for (Element* e : elements) {
        if (!e->isTextBase()) {
            continue;
        }
        for (Pid pid : TEXT_STYLE_PIDS) {
            e->undoResetProperty(pid);
        }
    }
}

void Score::resetAllPositions()
{
    std::vector<Element*> elements;
    scanElements(&elements, collectElement, true);
    for (Element* e : elements) {
        // Generated elements are skipped.
        if (e->generated()) {
            continue;
        }
        e->undoResetProperty(Pid::AUTOPLACE);
        e->undoResetProperty(Pid::OFFSET);
        e->setOffsetChanged(false);
        // A spanner segment has a second offset besides the first, which must be reset with it.
        if (e->isSpannerSegment()) {
            e->undoResetProperty(Pid::OFFSET2);
        }
    }
}

void Score::cmdResetAllPositions(bool undoable)
{
    // With undoable false no command is opened or closed here; the resetting itself is the same.
    if (undoable) {
        startCmd();
        resetAllPositions();
        endCmd();
    } else {
        resetAllPositions();
    }
}

void Score::cmdResetNoteAndRestGroupings()
{
    // Remembered, because cmdSelectAll changes the answer and a selection made here has to be
    // cleared again at the end. A list selection has no tick range and is turned down before a
    // command is started.
    const bool noSelection = selection().isNone();
    if (noSelection) {
        cmdSelectAll();
    } else if (selection().isList()) {
        return;
    }
    // The bounds are read before the loop, since regrouping replaces the very segments and
    // elements that the selection refers to.
    const Fraction startTick = selection().tickStart();
    const Fraction endTick = selection().tickEnd();
    const int staffStart = selection().staffStart();
    const int staffEnd = selection().staffEnd();
    startCmd();
    for (int staffIdx = staffStart; staffIdx < staffEnd; ++staffIdx) {
        for (int voice = 0; voice < VOICES; ++voice) {
            // Tracks number the voices staff by staff, so voice 1 of staff 2 is track 2 * VOICES +
            // 1. Voices switched off in the selection filter are left alone.
            const int track = staffIdx * VOICES + voice;
            if (selectionFilter().canSelectVoice(track)) {
                regroupNotesAndRests(startTick, endTick, track);
            }
        }
    }
    endCmd();
    if (noSelection) {
        deselectAll();
    }
}

void Score::cmdResequenceRehearsalMarks()
{
    const bool noSelection = !selection().isRange();
    if (noSelection) {
        cmdSelectAll();
    }
    Segment* s1 = selection().startSegment();
    Segment* s2 = selection().endSegment();
    if (s1 && s1 != s2) {
        // The first mark found keeps its text and seeds the sequence. Every later one is derived
        // from its predecessor, which by then already carries its new text, so the order of the
        // walk matters.
        RehearsalMark* last = nullptr;
        // s2 is exclusive; when it is null the walk runs to the end of the score.
        for (Segment* s = s1; s && s != s2; s = s->next1()) {
            for (Element* e : s->annotations()) {
                if (e->type() != ElementType::REHEARSAL_MARK) {
                    continue;
                }
                RehearsalMark* rm = static_cast<RehearsalMark*>(e);
                if (last) {
                    const QString text = nextRehearsalMarkText(last, rm);
                    for (ScoreElement* le : rm->linkList()) {
                        le->undoChangeProperty(Pid::TEXT, text);
                    }
                }
                last = rm;
            }
        }
    }
    if (noSelection) {
        deselectAll();
    }
}

void Score::cmdSlashRhythm()
{
    std::set<Chord*> chords;
    const QList<Element*> el = selection().elements();
    for (Element* e : el) {
        if (e->type() == ElementType::REST && e->voice() >= 2) {
            // The new state is worked out once and then given to the linked copies, so that they
            // end up equal even if they differed before.
            const bool accent = !static_cast<Rest*>(e)->accent();
            for (ScoreElement* le : e->linkList()) {
                static_cast<Rest*>(le)->setAccent(accent);
            }
        } else if (e->type() == ElementType::NOTE && !static_cast<Note*>(e)->chord()->isGrace()) {
            Chord* c = static_cast<Note*>(e)->chord();
            // With several notes of a chord selected, the chord turns up once for each. Without
            // the set, two selected notes would switch the slash on and off again.
            if (!chords.insert(c).second) {
                continue;
            }
            const bool slash = !c->slash();
            for (ScoreElement* le : c->linkList()) {
                static_cast<Chord*>(le)->setSlash(slash, false);
            }
        }
    }
}

void Score::cmdRemoveEmptyTrailingMeasures()
{
    // A null result means there is no empty measure at the end, and nothing is deleted.
    if (Measure* m = firstTrailingMeasure()) {
        deleteMeasures(m, lastMeasure(), false);
    }
}

void Score::cmdPadNoteIncreaseTAB(const EditData& ed)
{
    const int type = int(_is.duration().type());
    // Longer values have lower numbers, so increasing means type - 1: type 4 selects Pad(3). The
    // check keeps the result within 0 to 8. The casts rely on Pad and the duration types being
    // numbered alike.
    if (type >= 1 && type <= 9) {
        padToggle(Pad(type - 1), ed);
    }
}

void Score::cmdPadNoteDecreaseTAB(const EditData& ed)
{
    const int type = int(_is.duration().type());
    // The opposite direction, with results from 1 to 12; type 0 can be shortened here but not
    // lengthened above.
    if (type >= 0 && type <= 11) {
        padToggle(Pad(type + 1), ed);
    }
}

}  // namespace Cv
