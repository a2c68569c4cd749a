// Changing the length of a chord or rest, and the duration pad that sets
// the input duration and rewrites selected values.

#include "model/score.h"
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QFileInfo>
#include "notes/accidental.h"
#include "notes/beam.h"
#include "marks/breath.h"
#include "core/canzo.h"
#include "undo/changeelement.h"
#include "undo/changekeysig.h"
#include "undo/changespannerelements.h"
#include "undo/changestyleval.h"
#include "notes/chord.h"
#include "notes/chordrest.h"
#include "cmdstate.h"
#include "core/cvversion.h"
#include "notes/durationelement.h"
#include "model/excerpt.h"
#include "file/imagestore.h"
#include "marks/fermata.h"
#include "undo/insertmstaff.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "signatures/keysig.h"
#include "model/linkedelements.h"
#include "model/location.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/movements.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "text/rehearsalmark.h"
#include "playback/repeatlist.h"
#include "notes/rest.h"
#include "model/revisions.h"
#include "symbols/scorefont.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "model/system.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "undo/undo.h"
#include "undo/undocommands.h"
#include "signatures/clef.h"
#include "notes/durationlist.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "core/cantoviaview.h"
#include "instruments/drumset.h"
#include "editdata.h"
#include "instruments/stringdata.h"
#include "core/utils.h"
#include "marks/layoutbreak.h"
#include "file/xmlwriter.h"
#include "model/element.h"
#include "notes/durationtype.h"
#include "notes/notetype.h"
#include <algorithm>
#include "elementpattern.h"
#include "model/position.h"
#include "model/segmentnav.h"
#include "style/stafftype.h"
#include "spanners/tiesegment.h"
#include "notes/tremolo.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"
#include <QBuffer>
#include <QObject>
#include "model/measurebase.h"
#include "file/xmlreader.h"
#include "layout/shape.h"
#include <vector>
#include "edit/edithelpers.h"

namespace Cv {

// The duration type a chord or rest shows: the cross-measure one for the
// first part of a value tied over a bar line.
TDuration displayedDuration(const ChordRest* cr)
{
    // A chord shown as a half across a bar line has a quarter as its own durationType. The REST
    // pad passes the fraction of this result on, so the rest covers the whole half.
    return cr->crossMeasure() == CrossMeasure::FIRST ? cr->crossMeasureDurationType() : cr->durationType();
}

void Score::changeCRlen(ChordRest* cr, const TDuration& d)
{
    // A measure value has no fixed length, so the length this staff's measure has stands in for
    // it.
    const Fraction len = d.isMeasure() ? cr->measure()->stretchedLen(cr->staff()) : d.fraction();
    changeCRlen(cr, len);
}

// Compares written lengths and takes one of three ways. An equal length can only give a measure
// rest an explicit value. A shorter one cuts cr and puts rests behind it. A longer one clears time
// measure by measure and carries cr on, a chord as tied chords and a rest as more rests.
// fillWithRest counts only when shortening: false leaves the freed time unfilled.
void Score::changeCRlen(ChordRest* cr, const Fraction& dstF, bool fillWithRest)
{
    if (cr->type() == ElementType::REPEAT_MEASURE) {
        return;
    }
    const Fraction srcF = cr->ticks();
    if (srcF == dstF) {
        if (cr->durationType().isMeasure()) {
            // The measure rest changes only where a single value matches the length exactly: 3/4
            // becomes a dotted half, while 5/4 has no such value and stays as it is.
            const TDuration d(dstF, 4);
            if (d.isValid() && d.fraction() == dstF) {
                undoChangeChordRestLen(cr, d);
            }
        }
        return;
    }
    // Read before deselectAll empties the selection, so that one selected element, such as a
    // single note of the chord, can be selected again afterwards.
    Element* selElement = selection().isSingle() ? selection().element() : nullptr;
    const int track = cr->track();
    Tuplet* tuplet = cr->tuplet();

    if (dstF < srcF) {
        deselectAll();
        if (cr->type() == ElementType::CHORD) {
            Chord* c = static_cast<Chord*>(cr);
            // The partner chord keeps its length, so the two would no longer match under a shared
            // tremolo.
            if (c->tremolo() && c->tremolo()->twoNotes()) {
                undoRemoveElement(c->tremolo());
            }
            for (Note* n : c->notes()) {
                // Once rests stand behind the shortened chord, a tie forward would no longer join
                // adjacent notes. Ties that lead into the chord stay.
                if (n->tieFor()) {
                    undoRemoveElement(n->tieFor());
                }
            }
        }
        // A length that no single value shows is split: 5/8 gives a half and an eighth. cr takes
        // the first value and rests take the others, even when cr is a chord.
        const std::vector<TDuration> dList = toDurationList(dstF, true);
        if (dList.empty()) {
            return;
        }
        undoChangeChordRestLen(cr, dList[0]);
        const Fraction stretch = cr->staff()->timeStretch(cr->tick());
        // Read after the length change, so that actualTicks is the new length and tick is where cr
        // now ends.
        Fraction tick = cr->tick() + cr->actualTicks();
        for (size_t i = 1; i < dList.size(); ++i) {
            setRest(tick, track, dList[i].fraction(), dList[i].dots() > 0, tuplet);
            // Written lengths have to be converted to score time before they move tick: an eighth
            // in a triplet advances it by 1/12, not 1/8.
            tick += actualTicks(dList[i].fraction(), tuplet, stretch);
        }
        // the freed time follows the values of the new length
        if (fillWithRest) {
            // The difference is a written length as well: a half cut to an eighth leaves 3/8 of
            // rest, starting 1/8 after cr.
            setRest(tick, track, srcF - dstF, true, tuplet);
        }
        if (selElement) {
            select(selElement, SelectType::SINGLE, 0);
        }
        return;
    }

    // Gives one length per measure reached: a quarter on the last beat of a 4/4 measure, made a
    // half, yields 1/4 and 1/4. An empty list ends the call before the selection or the score is
    // touched.
    const std::vector<Fraction> parts = splitGapToMeasureBoundaries(cr, dstF);
    if (parts.empty()) {
        return;
    }
    deselectAll();
    Fraction tick = cr->tick();
    ChordRest* cr1 = cr;
    Chord* prev = nullptr;
    bool firstPart = true;
    for (const Fraction& part : parts) {
        // The time has to be free before anything is written into it. In the first part the
        // segment holds cr itself, which must survive because it is changed in place below; later
        // parts may clear whatever stands there.
        makeGap(cr1->segment(), track, part, tuplet, firstPart);
        if (cr->type() == ElementType::REST) {
            const Fraction stretch = cr1->staff()->timeStretch(cr1->tick());
            if (firstPart) {
                const std::vector<TDuration> dList = toDurationList(part, true);
                // cr becomes the longest value of the first part and new rests follow it. For 5/8
                // outside a tuplet, cr becomes a half and an eighth rest goes in 1/2 after it.
                undoChangeChordRestLen(cr, dList[0]);
                Fraction t = cr->tick();
                for (size_t i = 1; i < dList.size(); ++i) {
                    t += actualTicks(dList[i - 1].fraction(), tuplet, stretch);
                    setRest(t, track, dList[i].fraction(), dList[i].dots() > 0, tuplet);
                }
                select(cr, SelectType::SINGLE, 0);
            } else {
                setRest(tick, track, part, false, tuplet);
            }
            tick += actualTicks(part, tuplet, stretch);
        } else {
            std::vector<TDuration> dList = toDurationList(part, true);
            const Measure* m = tick2measure(tick);
            // off the grid of the longest value the shortest comes first
            const bool longestFirst = (tick - m->tick()).ticks() % dList[0].ticks().ticks() == 0;
            // Turning the list round puts the long value on its own grid. 5/8 starting 3/8 into a
            // measure splits into half and eighth; 3/8 is no multiple of 1/2, so the eighth goes
            // first and the half starts at 4/8.
            if (!longestFirst) {
                std::reverse(dList.begin(), dList.end());
            }
            for (size_t i = 0; i < dList.size(); ++i) {
                // prev is null only until cr has taken its first value. From then on each value
                // becomes a new chord tied to the one before it, across measures too.
                if (prev) {
                    Chord* c = addChord(tick, dList[i], prev, true, tuplet);
                    if (!c) {
                        continue;
                    }
                    prev = c;
                } else {
                    undoChangeChordRestLen(cr, dList[i]);
                    prev = static_cast<Chord*>(cr);
                }
                // Reached once, for cr itself. The element selected before the call has priority;
                // without one, cr is selected only if the longest value came first.
                if (firstPart && i == 0) {
                    if (selElement) {
                        select(selElement, SelectType::SINGLE, 0);
                    } else if (longestFirst) {
                        select(prev, SelectType::SINGLE, 0);
                    }
                }
                tick += prev->actualTicks();
            }
        }
        firstPart = false;
        // cr1 moves on to give makeGap a segment in the next measure, while cr stays the element
        // being changed. At the end of the score the loop stops and the time beyond it is not
        // written.
        Measure* next = cr1->measure()->nextMeasure();
        if (!next) {
            break;
        }
        Segment* s = next->first(SegmentType::ChordRest);
        if (!s) {
            break;
        }
        // The voice may be empty in the next measure, and cr1 needs an element there, so the voice
        // is expanded before the track is read.
        expandVoice(s, track);
        Element* e = s->element(track);
        if (!e || !e->isChordRest()) {
            break;
        }
        cr1 = static_cast<ChordRest*>(e);
    }
    // Comes last, when the chords that ties can lead to are in place.
    connectTies();
}

// Steps from the input duration rather than from cr's own, except for a measure value. The result
// goes to both cr and the input state, so a repeated call steps on from it. An invalid result
// changes neither.
void Score::cmdIncDecDuration(int nSteps, bool stepDotted)
{
    Element* el = selection().element();
    if (el && el->type() == ElementType::NOTE) {
        el = el->parent();
    }
    if (!el || !el->isChordRest()) {
        return;
    }
    ChordRest* cr = static_cast<ChordRest*>(el);
    TDuration d = _is.duration();
    if (displayedDuration(cr).isMeasure()) {
        const Fraction sig = cr->measure()->timesig();
        // A measure rest needs a real value to step from: 4/4 gives a whole, 3/4 a dotted half.
        // 5/4 equals no single value, so the comparison fails and nothing changes.
        d = TDuration(sig, 4);
        if (d.fraction() != sig) {
            return;
        }
    }
    d.shiftType(nSteps, stepDotted);
    if (!d.isValid()) {
        return;
    }
    // Grace notes take up no measure time, so there is no gap to make or fill and changing the
    // type is enough.
    if (cr->isGrace()) {
        undoChangeChordRestLen(cr, d);
    } else {
        changeCRlen(cr, d);
    }
    _is.setDuration(d);
    nextInputPos(cr, false);
}

// With nothing selected it selects everything for the length of the call and clears that selection
// at the end. A list selection is ignored, because the loop needs a range of ticks and staves.
void Score::cmdResetBeamMode()
{
    const bool noSelection = selection().isNone();
    if (noSelection) {
        cmdSelectAll();
    } else if (!selection().isRange()) {
        return;
    }
    const Fraction endTick = selection().tickEnd();
    const int strack = selection().staffStart() * VOICES;
    // The end is exclusive: staves 1 up to 3 cover tracks VOICES to 3 * VOICES - 1.
    const int etrack = selection().staffEnd() * VOICES;
    for (Segment* s = selection().firstChordRestSegment(); s && s->tick() < endTick;
         s = s->next1(SegmentType::ChordRest)) {
        for (int track = strack; track < etrack; ++track) {
            Element* e = s->element(track);
            if (!e) {
                continue;
            }
            // Chords go back to AUTO and rests to NONE. Testing the mode first keeps elements that
            // already have it out of the undo stack.
            if (e->type() == ElementType::CHORD) {
                if (static_cast<ChordRest*>(e)->beamMode() != Beam::Mode::AUTO) {
                    e->undoChangeProperty(Pid::BEAM_MODE, int(Beam::Mode::AUTO));
                }
            } else if (e->type() == ElementType::REST) {
                if (static_cast<ChordRest*>(e)->beamMode() != Beam::Mode::NONE) {
                    e->undoChangeProperty(Pid::BEAM_MODE, int(Beam::Mode::NONE));
                }
            }
        }
    }
    if (noSelection) {
        deselectAll();
    }
}

// ---------------------------------------------------------------------------
// duration pad
// ---------------------------------------------------------------------------

namespace {

// The input value a duration pad selects.
TDuration::DurationType padDuration(Pad p)
{
    // Indexed by the pad's number, so the order must stay that of Pad up to NOTE1024. There is no
    // range check here; padToggle tests the upper bound before calling.
    static const TDuration::DurationType types[] = {
        TDuration::DurationType::V_LONG,  TDuration::DurationType::V_BREVE, TDuration::DurationType::V_WHOLE,
        TDuration::DurationType::V_HALF,  TDuration::DurationType::V_QUARTER, TDuration::DurationType::V_EIGHTH,
        TDuration::DurationType::V_16TH,  TDuration::DurationType::V_32ND,  TDuration::DurationType::V_64TH,
        TDuration::DurationType::V_128TH, TDuration::DurationType::V_256TH, TDuration::DurationType::V_512TH,
        TDuration::DurationType::V_1024TH,
    };
    return types[int(p)];
}

// The dot pad of n dots.
Pad dotPad(int n)
{
    // Relies on the four dot pads being consecutive: 1 gives DOT and 4 gives DOT4. n must be at
    // least 1, since 0 would give the pad before DOT.
    return Pad(int(Pad::DOT) + n - 1);
}

}  // namespace

// Works in two stages: the pad first changes the input state, then, outside note-entry mode, the
// selected chords and rests take the input duration. In note-entry mode it returns before the
// second stage, and a value pad in the rhythm method also writes a note or rest through
// enterRhythm.
void Score::padToggle(Pad p, const EditData& ed)
{
    // Saved because a value pad resets the dots, and rhythm input puts them back.
    const int oldDots = _is.duration().dots();
    // dots that would make a value shorter than the shortest one are refused
    const int type = int(_is.duration().type());
    const int t1024 = int(TDuration::DurationType::V_1024TH);
    // Type numbers rise as values get shorter, and each dot adds half of the one before. A 512th
    // can take one dot, worth a 1024th, but not two: its number is above t1024 - 2. Types numbered
    // past V_1024TH are not refused.
    auto shorterThan = [type, t1024](int dots) { return type > t1024 - dots && type <= t1024; };
    switch (p) {
    case Pad::REST:
        if (_is.noteEntryMode()) {
            _is.setRest(!_is.rest());
            _is.setAccidentalType(AccidentalType::NONE);
            return;
        }
        if (!selection().isNone()) {
            // in score order: each rest written takes the selection, and the
            // last one is given the input value below
            const std::set<ChordRest*> selected = getSelectedChordRests();
            std::vector<ChordRest*> inOrder(selected.begin(), selected.end());
            std::stable_sort(inOrder.begin(), inOrder.end(), chordRestLessThan);
            for (ChordRest* cr : inOrder) {
                // a grace chord, or a chord whose place a rest written
                // before took, is not written again
                const Segment* seg = cr->segment();
                if (cr->type() != ElementType::REST && seg && seg->element(cr->track()) == cr) {
                    setNoteRest(cr->segment(), cr->track(), NoteVal(), displayedDuration(cr).fraction());
                }
            }
        } else {
            if (ed.view) {
                ed.view->startNoteEntryMode();
            }
            _is.setDuration(TDuration(TDuration::DurationType::V_QUARTER));
            _is.setRest(true);
        }
        // startNoteEntryMode may have switched the mode on, and then the quarter rest set as input
        // is all that the pad does.
        if (_is.noteEntryMode()) {
            return;
        }
        break;
    case Pad::DOT:
        // Pressing the pad again takes its dots off. A refused count also ends at no dots, not at
        // the former count.
        _is.setDots(_is.duration().dots() == 1 || shorterThan(1) ? 0 : 1);
        break;
    case Pad::DOTDOT:
        _is.setDots(_is.duration().dots() == 2 || shorterThan(2) ? 0 : 2);
        break;
    case Pad::DOT3:
        _is.setDots(_is.duration().dots() == 3 || shorterThan(3) ? 0 : 3);
        break;
    case Pad::DOT4:
        _is.setDots(_is.duration().dots() == 4 || shorterThan(4) ? 0 : 4);
        break;
    default:
        if (int(p) <= int(Pad::NOTE1024)) {
            _is.setDuration(TDuration(padDuration(p)));
            _is.setDots(0);
            if (_is.noteEntryMode()) {
                // Outside the rhythm method a value pad only prepares the next note and ends rest
                // input. The rhythm method leaves the rest flag alone, so that a value pad can
                // enter rests.
                if (_is.noteEntryMethod() != NoteEntryMethod::RHYTHM) {
                    _is.setRest(false);
                    return;
                }
                if (oldDots > 0) {
                    // The dots were set to 0 above, so this toggle turns the old count on, not
                    // off. In note-entry mode a dot pad returns without writing anything, so the
                    // note is still entered just once.
                    padToggle(dotPad(std::min(oldDots, 4)), ed);
                }
                enterRhythm();
                return;
            }
        }
        break;
    }
    if (p >= Pad::DOT && _is.noteEntryMode()) {
        return;
    }

    // outside note-entry mode the selection takes the input value
    std::vector<ChordRest*> crs;
    const QList<Element*>& el = selection().elements();
    if (selection().isList() && el.size() == 1) {
        ChordRest* cr = InputState::chordRest(el.front());
        // A measure rest takes the input value undotted, even when the pad pressed was a dot pad.
        if (cr && cr->type() == ElementType::REST && cr->durationType().isMeasure()) {
            _is.setDots(0);
        }
        // This rest stands for several measures, so the change goes to the chord or rest in track
        // 0 at the start of the first of them.
        if (cr && cr->type() == ElementType::REST && cr->measure()->mmRestCount() > 0) {
            Measure* first = cr->measure()->mmRestFirst();
            cr = first ? static_cast<ChordRest*>(first->findChordRest(first->tick(), 0)) : nullptr;
        }
        if (!cr) {
            if (ed.view) {
                ed.view->startNoteEntryMode();
            }
            deselect(el.front());
            return;
        }
        crs.push_back(cr);
    } else if (selection().isNone() && p != Pad::REST) {
        // Copied first and written back after note entry starts, so the pad's value holds whatever
        // that start does to the input duration.
        const TDuration d = _is.duration();
        if (ed.view) {
            ed.view->startNoteEntryMode();
        }
        _is.setDuration(d);
        _is.setAccidentalType(AccidentalType::NONE);
        return;
    } else {
        for (Element* e : selection().uniqueElements()) {
            ChordRest* cr = InputState::chordRest(e);
            if (!cr) {
                continue;
            }
            // One such element ends the call before a chord or rest is resized; the input state
            // keeps its change.
            if (cr->type() == ElementType::REPEAT_MEASURE
                || (cr->type() == ElementType::REST && cr->measure()->mmRestCount() > 0)) {
                return;
            }
            crs.push_back(cr);
        }
        // Several notes of one chord lead to the same chord, and std::unique drops only
        // neighbours, hence the sort. Going from the latest back matters because lengthening a
        // chord clears the time after it: in forward order that could remove one still waiting in
        // the list.
        std::sort(crs.begin(), crs.end(), chordRestLaterFirst);
        crs.erase(std::unique(crs.begin(), crs.end()), crs.end());
    }
    for (ChordRest* cr : crs) {
        if (cr->isGrace()) {
            undoChangeChordRestLen(cr, _is.duration());
        } else {
            changeCRlen(cr, _is.duration());
        }
    }
}

// Rhythm input: a note of the input value at the input position, its pitch
// from the selected note or the middle line of the staff.
void Score::enterRhythm()
{
    NoteVal nval;
    Direction stemDirection = Direction::AUTO;
    const Element* single = selection().elements().size() == 1 ? selection().elements().front() : nullptr;
    if (!_is.rest()) {
        if (single && single->type() == ElementType::NOTE) {
            const Note* n = static_cast<const Note*>(single);
            // Repeats the selected note, including the stem direction of its chord.
            nval = n->noteVal();
            stemDirection = n->chord()->stemDirection();
        } else if (Staff* st = staff(_is.track() / VOICES)) {
            const Fraction tick = _is.tick();
            if (st->isTabStaff(tick)) {
                // Tablature has no middle-line pitch, so the input string is entered open, at fret
                // 0.
                nval.string = _is.string();
                nval.fret = 0;
                const StringData* sd = st->part()->instrument(tick)->stringData();
                nval.pitch = sd->getPitch(_is.string(), 0, st, tick);
            } else if (st->isDrumStaff(tick)) {
                nval.pitch = _is.drumNote();
                // With no drum note chosen, the search from -1 gives the first pitch the drumset
                // offers.
                if (nval.pitch == -1 && _is.drumset()) {
                    nval.pitch = _is.drumset()->nextPitch(-1);
                }
            } else {
                int line = st->lines(tick) - 1;
                // Lines count in half spaces from the top, so even numbers are staff lines. Five
                // lines give 4, the middle line; four give 3, which is a space and is lowered to
                // 2.
                line -= line % 2;
                nval.pitch = line2pitch(line, st->clef(tick), st->keySigEvent(tick).key());
            }
        }
    }
    if (!_is.segment()) {
        return;
    }
    // the written value may stand in a new segment
    if (Segment* seg = setNoteRest(_is.segment(), _is.track(), nval, _is.duration().fraction(), stemDirection)) {
        _is.setSegment(seg);
    }
    // Also runs when setNoteRest returned null, moving on from the segment the input already had.
    _is.moveToNextInputPos();
}


}  // namespace Cv
