/*
 * Builds the score's measures, time signatures, chords, rests, ties and tuplets from the time
 * signature map and the chords of the import tracks. createMeasures has to run before the other
 * steps, which look measures up by tick, and it may reshape bar 0 into a pickup. createNotes then
 * goes through each staff voice by voice: processPendingNotes cuts chords with one on time into
 * written durations, and fillGapWithRests covers the time left up to the next chord. Both get
 * their durations from toDurationList and record the new elements in the track's tuplets, which
 * createTupletNotes takes up at the end.
 */
#include "midimeasures.h"

#include <algorithm>
#include <stdexcept>

#include "marks/articulation.h"
#include "notes/chord.h"
#include "instruments/drumset.h"
#include "file/importlimits.h"
#include "instruments/instrument.h"
#include "mchord.h"
#include "model/measure.h"
#include "midioperationsdata.h"
#include "midituplet.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"

namespace Cv {

namespace {

Fraction toFraction(const ReducedFraction& f)
{
    return f.fraction();
}

ReducedFraction barTimeSig(const Score* score, int barIndex)
{
    const int tick = score->sigmap()->bar2tick(barIndex, 0);
    return ReducedFraction(score->sigmap()->timesig(tick).timesig());
}

// nominal is the time signature the measure carries and len the time it really lasts; they differ
// only for a short pickup, such as 4/4 with a length of 1/4.
Measure* addMeasure(Score* score, const Fraction& tick, const Fraction& nominal, const Fraction& len, int number)
{
    Measure* measure = new Measure(score);
    measure->setTick(tick);
    measure->setTimesig(nominal);
    measure->setTicks(len);
    measure->setNo(number);
    score->measures()->add(measure);
    return measure;
}

}  // namespace

bool isPickupWithLessTimeSig(const ReducedFraction& firstBarTimeSig, const ReducedFraction& secondBarTimeSig)
{
    return firstBarTimeSig < secondBarTimeSig;
}

// Bar 0 counts as a pickup joined to a full bar when it is twice as long as bar 1 and does not
// begin with a note, as in 8/4 before 4/4. A numerator divisible by 3 is refused, so 6/4 before
// 3/4 stays one bar.
bool isPickupWithGreaterTimeSig(const ReducedFraction& firstBarTimeSig, const ReducedFraction& secondBarTimeSig,
                                const ReducedFraction& firstTick)
{
    return firstBarTimeSig == secondBarTimeSig * 2 && firstBarTimeSig.numerator() % 3 != 0
           && firstTick > ReducedFraction(0, 1);
}

// Bar 0 is left out because it may be the pickup itself: 1/4, 4/4, 4/4 gives true, while 1/4, 4/4,
// 3/4 gives false.
bool areNextBarsEqual(const Score* score, int barCount)
{
    if (barCount <= 2) {
        return true;
    }
    return barTimeSig(score, 1) == barTimeSig(score, 2);
}

void tryCreatePickupMeasure(const ReducedFraction& firstTick, Score* score, int* firstBarIndex, int* barCount)
{
    // Both signatures are read before the map is changed below, as the new entry at tick0 alters
    // what bar 0 and bar 1 mean.
    const int tick0 = score->sigmap()->bar2tick(0, 0);
    const ReducedFraction bar0 = barTimeSig(score, 0);
    const ReducedFraction bar1 = barTimeSig(score, 1);

    // With 1/4 before 4/4 the pickup lasts 1/4 but carries 4/4. The map keeps its 1/4 entry, so
    // bar 1 still starts at the right tick, and createTimeSignatures relies on that difference to
    // recognize the pickup.
    if (isPickupWithLessTimeSig(bar0, bar1)) {
        Measure* pickup
            = addMeasure(score, Fraction::fromTicks(tick0), bar1.unreducedFraction(), bar0.unreducedFraction(), 0);
        pickup->setIrregular(true);
        *firstBarIndex = 1;
    } else if (isPickupWithGreaterTimeSig(bar0, bar1, firstTick)) {
        // With 8/4 before 4/4, the old bar 0 becomes two 4/4 measures over the same ticks. The bar
        // count grows by one and the caller goes on from index 2, which now starts where bar 1
        // did.
        ++*barCount;
        const Fraction sig = bar1.unreducedFraction();
        score->sigmap()->add(tick0, sig);
        addMeasure(score, Fraction::fromTicks(tick0), sig, sig, 0);
        addMeasure(score, Fraction::fromTicks(tick0) + sig, sig, sig, 1);
        *firstBarIndex = 2;
    }
}

void createMeasures(const ReducedFraction& firstTick, ReducedFraction& lastTick, Score* score)
{
    int bars = 0;
    int beat = 0;
    int tickInBeat = 0;
    score->sigmap()->tickValues(lastTick.ticks(), &bars, &beat, &tickInBeat);
    // tickValues gives whole bars plus a remainder, and a started bar needs a measure of its own:
    // an end on beat 2 of bar index 2 gives 3 bars, an end exactly at the start of that bar gives
    // 2.
    if (beat > 0 || tickInBeat > 0) {
        ++bars;
    }

    int firstBarIndex = 0;
    MidiOperations::FileData* d = midiImportOperations.data();
    if (d) {
        auto& searchPickup = d->trackOpers.searchPickupMeasure;
        // The regularity test applies only while processingCount is 0; after that the option's
        // value is followed as it stands.
        if (d->processingCount > 0 || areNextBarsEqual(score, bars)) {
            if (searchPickup.value() && bars > 1) {
                tryCreatePickupMeasure(firstTick, score, &firstBarIndex, &bars);
            }
        } else if (searchPickup.value()) {
            // shown as off in the panel: the file has no regular bars to compare a pickup with
            searchPickup.setValue(false);
        }
    }

    // thrown before a measure is made, caught by the import
    const QString tooMany = ImportLimits::measures(int64_t(bars) - firstBarIndex);
    if (!tooMany.isEmpty()) {
        throw std::length_error(tooMany.toStdString());
    }
    // Ticks and signatures are looked up again here, after a possible pickup has changed the map,
    // and the measures made for the pickup are skipped.
    for (int i = firstBarIndex; i < bars; ++i) {
        const int tick = score->sigmap()->bar2tick(i, 0);
        const Fraction sig = score->sigmap()->timesig(tick).timesig();
        addMeasure(score, Fraction::fromTicks(tick), sig, sig, i);
    }

    // Moving lastTick to the end of the last measure lets createNotes pad the voices with rests up
    // to the final bar line. Without any measure lastTick stays as it was.
    if (const Measure* last = score->lastMeasure()) {
        score->fixTicks();
        lastTick = ReducedFraction(last->endTick());
    }
}

void createTimeSignatures(Score* score)
{
    const MidiOperations::FileData* d = midiImportOperations.data();
    const bool searchPickup = d && d->trackOpers.searchPickupMeasure.value();
    const TimeSigMap* sigmap = score->sigmap();
    for (auto is = sigmap->begin(); is != sigmap->end(); ++is) {
        const int tick = is->first;
        Measure* measure = score->tick2measure(Fraction::fromTicks(tick));
        if (!measure) {
            continue;
        }
        Fraction newTimeSig = is->second.timesig();
        bool pickupShown = false;
        const auto next = std::next(is);
        // Only the first entry of the map can belong to a pickup, and only if the next change
        // falls on bar 1. Equal signatures on both measures, with a different one in the map, are
        // what the short pickup of tryCreatePickupMeasure leaves behind.
        if (searchPickup && is == sigmap->begin() && next != sigmap->end()) {
            const Measure* mm = score->tick2measure(Fraction::fromTicks(next->first));
            if (measure == barFromIndex(score, 0) && mm && mm == barFromIndex(score, 1)
                && ReducedFraction(measure->timesig()) == ReducedFraction(mm->timesig())
                && ReducedFraction(newTimeSig) != ReducedFraction(mm->timesig())) {
                // the pickup shows the time signature of the bars after it
                newTimeSig = mm->timesig();
                pickupShown = true;
            }
        }
        for (int staffIdx = 0; staffIdx < score->nstaves(); ++staffIdx) {
            TimeSig* ts = new TimeSig(score);
            ts->setSig(newTimeSig);
            ts->setTrack(staffIdx * VOICES);
            measure->getSegment(SegmentType::TimeSig, Fraction::fromTicks(tick))->add(ts);
        }
        // The next entry holds the signature just shown at the pickup, so it is passed over;
        // otherwise bar 1 would repeat it.
        if (pickupShown) {
            ++is;
        }
    }
}

// For a 4/4 measure starting at 0, a length of 1/2 at 3/4 is cut to 1/4; the caller handles the
// rest in its next round. onTime must lie before the measure's end, or the result is not positive.
ReducedFraction splitDurationOnBarBoundary(const ReducedFraction& len, const ReducedFraction& onTime,
                                           const Measure* measure)
{
    const ReducedFraction barLimit(measure->endTick());
    if (onTime + len > barLimit) {
        return barLimit - onTime;
    }
    return len;
}

// The chord needs its track before this call, since the notes and the ties ending on them copy it.
void setMusicNotesFromMidi(Score* score, const QList<MidiNote>& midiNotes, Chord* chord, const Drumset* drumset,
                           bool useDrumset)
{
    for (const MidiNote& mn : midiNotes) {
        Note* note = new Note(score);
        note->setTrack(chord->track());
        NoteVal nval(mn.pitch);
        note->setNval(nval, chord->tick());
        chord->add(note);
        note->setVeloType(Note::ValueType::USER_VAL);
        note->setVeloOffset(mn.velo);
        // The direction belongs to the whole chord, so with several valid drum notes the last one
        // decides.
        if (useDrumset && drumset && drumset->isValid(mn.pitch)) {
            chord->setStemDirection(drumset->stemDirection(mn.pitch));
        }
        // A tie left by setTies on the previous chord of the same held note is closed here.
        if (mn.tie) {
            mn.tie->setEndNote(note);
            mn.tie->setTrack(note->track());
            note->setTieBack(mn.tie);
        }
    }
}

// Runs after setMusicNotesFromMidi for the same chord: the notes must exist to be found by pitch,
// and the old tie must have been closed before it is replaced here.
void setTies(Chord* chord, Score* score, QList<MidiNote>& midiNotes)
{
    for (MidiNote& mn : midiNotes) {
        Note* note = chord->findNote(mn.pitch);
        if (!note) {
            continue;
        }
        Tie* tie = new Tie(score);
        tie->setStartNote(note);
        note->setTieFor(tie);
        mn.tie = tie;
    }
}

void createNotes(const ReducedFraction& lastTick, QList<MTrack>& tracks)
{
    for (MTrack& track : tracks) {
        if (track.staff) {
            track.createNotes(lastTick);
        }
    }
}

// MTrack: the score side

void MTrack::createNotes(const ReducedFraction& lastTick)
{
    // Each voice is written from tick 0 on its own. Chords sharing an on time are gathered in
    // pending and written once the next on time is known, as that limits their length.
    for (int voice = 0; voice < VOICES; ++voice) {
        QList<MidiChord> pending;
        ReducedFraction startTick(0, 1);
        for (auto it = chords.begin(); it != chords.end(); ++it) {
            if (it->second.voice != voice) {
                continue;
            }
            const ReducedFraction onTime = it->first;
            // If the first chord starts later than 0, this call gets an empty list and only writes
            // the leading rests: a first chord at 1/4 gives a rest of 1/4.
            if (onTime != startTick) {
                processPendingNotes(pending, voice, startTick, onTime);
                startTick = onTime;
            }
            pending.append(it->second);
        }
        // The last group has no following chord, so lastTick bounds it. A voice without chords
        // also ends up here and gets its rests.
        processPendingNotes(pending, voice, startTick, lastTick);
    }
    // Has to wait until all voices are written, because their chords and rests are recorded in
    // tuplets along the way.
    MidiTuplet::createTupletNotes(staff, tuplets);
}

// Writes the chords that sound from one on time up to the next. Chords that end are removed from
// midiChords; those held past nextChordTick stay in it with their open ties, and the caller passes
// them on with the next group.
void MTrack::processPendingNotes(QList<MidiChord>& midiChords, int voice, const ReducedFraction& startChordTickFrac,
                                 const ReducedFraction& nextChordTick)
{
    Score* score = staff->score();
    const int track = staff->idx() * VOICES + voice;
    const Instrument* instrument = staff->part()->instrument();
    const Drumset* drumset = instrument ? instrument->drumset() : nullptr;
    const bool useDrumset = instrument && instrument->useDrumset();
    const MidiOperations::FileData* d = midiImportOperations.data();
    const bool showStaccato = !d || d->trackOpers.showStaccato.value(indexOfOperation);

    ReducedFraction currentTick = startChordTickFrac;
    // found once, then followed measure by measure: a note may last thousands
    Measure* measure = score->tick2measure(toFraction(currentTick));
    // Each round writes one chord holding all notes still sounding, then moves on by its length. A
    // note of 1/2 at 3/4 in 4/4 is cut at the bar line and goes on in the next measure, tied.
    while (!midiChords.isEmpty()) {
        ReducedFraction len = nextChordTick - currentTick;
        if (len <= ReducedFraction(0, 1)) {
            break;
        }
        len = MChord::findMinDuration(currentTick, midiChords, len);
        // A tick equal to a measure's end already belongs to the next measure. Past the last
        // measure the pointer becomes null and writing stops.
        while (measure && currentTick >= ReducedFraction(measure->endTick())) {
            measure = measure->nextMeasure();
        }
        if (!measure) {
            break;
        }
        len = splitDurationOnBarBoundary(len, currentTick, measure);

        const auto dList = toDurationList(measure, voice, currentTick, len, Meter::DurationType::NOTE);
        if (dList.isEmpty()) {
            break;
        }
        // Only the first duration is used; the remainder is worked out anew in the next round,
        // when it may meet another bar line or fewer sounding notes.
        const TDuration& value = dList.front().second;
        // The chord keeps its written value while len is the time it really takes: a written 1/8
        // with a ratio of 3/2 takes 1/12. Advancing by the written value would shift everything
        // after a tuplet.
        len = ReducedFraction(value.fraction()) / dList.front().first;

        Chord* chord = new Chord(score);
        chord->setTrack(track);
        chord->setDurationType(value);
        chord->setTicks(value.fraction());
        // Only the first chord of the group gets the mark, not the tied ones after it, and one
        // mark serves all its notes.
        if (showStaccato && currentTick == startChordTickFrac) {
            for (const MidiNote& note : midiChords.front().notes) {
                if (note.staccato) {
                    Articulation* a = new Articulation(SymId::articStaccatoAbove, score);
                    chord->add(a);
                    break;
                }
            }
        }
        measure->getSegment(SegmentType::ChordRest, toFraction(currentTick))->add(chord);
        MidiTuplet::addElementToTuplet(voice, currentTick, len, chord, tuplets);

        for (int i = 0; i < midiChords.size();) {
            MidiChord& midiChord = midiChords[i];
            setMusicNotesFromMidi(score, midiChord.notes, chord, drumset, useDrumset);
            // The first note's offTime stands for the whole MidiChord, so its notes must not be
            // empty. After a removal the index stays, as the next chord has moved into that place.
            if (midiChord.notes.front().offTime - currentTick <= len) {
                midiChords.removeAt(i);
                continue;
            }
            setTies(chord, score, midiChord.notes);
            ++i;
        }
        currentTick += len;
    }
    // Also runs for an empty list or after an early stop; a length of zero or less writes nothing.
    fillGapWithRests(score, voice, currentTick, nextChordTick - currentTick, track);
}

void MTrack::fillGapWithRests(Score* score, int voice, const ReducedFraction& startChordTickFrac,
                              const ReducedFraction& restLength, int track)
{
    ReducedFraction startTick = startChordTickFrac;
    ReducedFraction restLen = restLength;
    // found once, then followed measure by measure: a gap may span thousands
    Measure* measure = score->tick2measure(toFraction(startTick));
    while (restLen > ReducedFraction(0, 1)) {
        while (measure && startTick >= ReducedFraction(measure->endTick())) {
            measure = measure->nextMeasure();
        }
        if (!measure) {
            break;
        }
        const ReducedFraction len = splitDurationOnBarBoundary(restLen, startTick, measure);
        // len ends at the bar line, so it can reach the measure's length only from the measure's
        // start. Voice 0 then gets one measure rest and the other voices stay empty. A gap of 9/4
        // from 0 in 4/4 gives two such rests and leaves 1/4 for the split below.
        if (len >= ReducedFraction(measure->ticks())) {
            if (voice == 0) {
                Rest* rest = new Rest(score, TDuration(TDuration::DurationType::V_MEASURE));
                rest->setTicks(measure->ticks());
                rest->setTrack(track);
                measure->getSegment(SegmentType::ChordRest, toFraction(startTick))->add(rest);
            }
            restLen -= ReducedFraction(measure->ticks());
            startTick += ReducedFraction(measure->ticks());
            continue;
        }
        const auto dList = toDurationList(measure, voice, startTick, len, Meter::DurationType::REST);
        if (dList.isEmpty()) {
            break;
        }
        // Unlike for chords, the whole list is written at once, as nothing can end within a rest.
        // As there, the position advances by real time, not by the written value.
        for (const auto& entry : dList) {
            Rest* rest = new Rest(score, entry.second);
            rest->setTicks(entry.second.fraction());
            rest->setTrack(track);
            measure->getSegment(SegmentType::ChordRest, toFraction(startTick))->add(rest);
            const ReducedFraction step = ReducedFraction(entry.second.fraction()) / entry.first;
            MidiTuplet::addElementToTuplet(voice, startTick, step, rest, tuplets);
            restLen -= step;
            startTick += step;
        }
    }
}

// Splits a length within one measure into pairs of tuplet ratio and written duration. The caller
// must have cut len at the bar line, and positions are passed on relative to the measure's start.
QList<std::pair<ReducedFraction, TDuration> > MTrack::toDurationList(const Measure* measure, int voice,
                                                                     const ReducedFraction& startTick,
                                                                     const ReducedFraction& len,
                                                                     Meter::DurationType durationType) const
{
    const ReducedFraction barStart(measure->tick());
    std::vector<MidiTuplet::TupletData> tupletsData
        = MidiTuplet::findTupletsInBarForDuration(voice, barStart, startTick, len, tuplets);
    // Longest tuplets first, so that an outer tuplet comes before shorter ones.
    std::sort(tupletsData.begin(), tupletsData.end(),
              [](const MidiTuplet::TupletData& a, const MidiTuplet::TupletData& b) { return a.len > b.len; });
    const ReducedFraction startTickInBar = startTick - barStart;
    const MidiOperations::FileData* d = midiImportOperations.data();
    const bool useDots = !d || d->trackOpers.useDots.value(indexOfOperation);
    return Meter::toDurationList(startTickInBar, startTickInBar + len, ReducedFraction(measure->timesig()),
                                 tupletsData, durationType, useDots, true);
}

// The index counts bars of the time signature map, so the result depends on the map's present
// state.
Measure* barFromIndex(const Score* score, int barIndex)
{
    const int tick = score->sigmap()->bar2tick(barIndex, 0);
    return score->tick2measure(Fraction::fromTicks(tick));
}

}  // namespace Cv
