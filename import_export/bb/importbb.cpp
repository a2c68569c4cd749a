/*
 * Turns a parsed Band-in-a-Box file into a score: a part and staff per track, measures from the
 * signature map, then notes, rests, title, chord symbols, repeats and key. importBB() keeps a
 * fixed order, since measures need the signature map and notes need measures to land in.
 * convertTrack() walks a track's events with a cursor and hands the sounding notes to
 * processPendingNotes(), which writes one chord per call and ties over what lasts longer. The
 * pending list owns its MNote objects, which are deleted once written out or given up.
 */
#include "importbb.h"

#include <QFileInfo>
#include <QObject>

#include "bbfile.h"
#include "bbtrack.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "notes/durationtype.h"
#include "text/harmony.h"
#include "signatures/keysig.h"
#include "signatures/keysigevent.h"
#include "marks/layoutbreak.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "midi/midicoreevent.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/style.h"
#include "text/text.h"
#include "spanners/tie.h"
#include "frames/vbox.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Root codes 1-17 as pitch classes on the line of fifths.
const int rootTpc[18] = { -1, 14, 9, 16, 11, 18, 13, 8, 15, 10, 17, 12, 19, 21, 23, 20, 22, 24 };

// The longest written value of at most len (dotted once at most).
TDuration fitDuration(const Fraction& len)
{
    // A length of 5/8 gives a half, and the remaining 1/8 is left for the caller's next round.
    return TDuration(len, 1, TDuration::DurationType::V_WHOLE);
}

Rest* measureRest(Score* score, Measure* m, int track)
{
    Rest* rest = new Rest(score, TDuration(TDuration::DurationType::V_MEASURE));
    rest->setTicks(m->ticks());
    rest->setTrack(track);
    m->getSegmentR(SegmentType::ChordRest, Fraction(0, 1))->add(rest);
    return rest;
}

// Rests on track from tick for len, split at bar lines and into written values.
Fraction fillRests(Score* score, Fraction tick, Fraction len, int track)
{
    while (len > Fraction(0, 1)) {
        Measure* m = score->tick2measure(tick);
        // Past the last measure there is nothing to write into, but the caller's cursor must still
        // move on, so the end of the gap is returned as if it had been filled.
        if (!m || tick >= m->endTick()) {
            return tick + len;
        }
        // From the fourth quarter of a 4/4 bar, a gap of 3/4 becomes a quarter rest up to the bar
        // line and a half rest after it.
        Fraction piece = std::min(len, m->endTick() - tick);
        const TDuration d = fitDuration(piece);
        // A remainder too short for a written value would never shrink len, so the loop has to end
        // here.
        if (!d.isValid() || d.fraction() <= Fraction(0, 1)) {
            return tick + len;
        }
        piece = d.fraction();
        Rest* rest = new Rest(score, d);
        rest->setTicks(piece);
        rest->setTrack(track);
        m->getSegment(SegmentType::ChordRest, tick)->add(rest);
        tick += piece;
        len -= piece;
    }
    return tick;
}

}  // namespace

// Writes one chord from the pending notes, which must share an onset and number at least one, and
// returns the length used. That is the shortest of the gap offered, the notes' durations and the
// room up to the bar line, cut to a written value. Notes that last longer stay in the list with
// onset and duration moved on, ready for the next call.
Fraction BBFile::processPendingNotes(Score* score, QList<MNote*>* notes, Fraction len, int track)
{
    const Fraction tick = Fraction::fromTicks(notes->front()->chordEvent.ontime());
    for (const MNote* n : *notes) {
        len = std::min(len, Fraction::fromTicks(n->chordEvent.duration()));
    }
    Measure* m = score->tick2measure(tick);
    const TDuration d = fitDuration(m ? std::min(len, m->endTick() - tick) : len);
    // Without a measure or a written value the notes are dropped. The list is emptied as well, so
    // a caller that loops until nothing is pending still comes to an end.
    if (!m || tick < m->tick() || tick >= m->endTick() || !d.isValid() || d.fraction() <= Fraction(0, 1)) {
        qDeleteAll(*notes);
        notes->clear();
        return len;
    }
    len = d.fraction();
    Chord* chord = new Chord(score);
    chord->setTrack(track);
    chord->setDurationType(d);
    chord->setTicks(len);
    m->getSegment(SegmentType::ChordRest, tick)->add(chord);

    // i moves on only when a note stays in the list, since removeAt() shifts the next one into its
    // place.
    for (int i = 0; i < notes->size();) {
        MNote* n = (*notes)[i];
        const QList<Event>& nl = n->chordEvent.notes();
        for (int j = 0; j < nl.size(); ++j) {
            Note* note = new Note(score);
            note->setPitch(nl[j].pitch());
            note->setTrack(track);
            chord->add(note);
            // ties runs parallel to the pitches of the event: ties[j] was left open by the
            // previous call for pitch j and ends on the note just made.
            if (Tie* tie = n->ties[j]) {
                tie->setEndNote(note);
                tie->setTrack2(track);
                note->setTieBack(tie);
            }
        }
        const int remaining = n->chordEvent.duration();
        // A lone note of 5/8 at the start of a 4/4 bar is written as a half; its tie stays open
        // and 1/8 remains for the next chord.
        if (len.ticks() < remaining) {
            for (int j = 0; j < nl.size(); ++j) {
                Note* start = chord->findNote(nl[j].pitch());
                Tie* tie = new Tie(score);
                tie->setTrack(track);
                tie->setStartNote(start);
                start->setTieFor(tie);
                n->ties[j] = tie;
            }
            n->chordEvent.setOntime(n->chordEvent.ontime() + len.ticks());
            n->chordEvent.setDuration(remaining - len.ticks());
            ++i;
        } else {
            delete n;
            notes->removeAt(i);
        }
    }
    return len;
}

// Writes one track to its staff. ctick is the point up to which the voice is written, and pending
// holds the notes sounding from there. False means that an onset came out of order; what was
// written until then stays in the score.
bool BBFile::convertTrack(Score* score, BBTrack* track, int staffIdx)
{
    track->findChords();
    const EventList& events = track->events();
    const int voices = track->separateVoices(2);
    for (int voice = 0; voice < voices; ++voice) {
        const int t = staffIdx * VOICES + voice;
        Fraction ctick(0, 1);
        QList<MNote*> pending;
        int i = 0;
        auto isChord = [&](const Event& e) { return e.type() == ME_CHORD && e.voice() == voice; };
        // Takes the chords that start exactly at ctick and stops at the first with another onset.
        // i is shared with the loop below, so no event is taken twice.
        auto collect = [&]() {
            for (; i < events.size(); ++i) {
                const Event& e = events[i];
                if (!isChord(e)) {
                    continue;
                }
                const Fraction on = Fraction::fromTicks(e.ontime());
                if (on != ctick) {
                    break;
                }
                pending.append(new MNote(e));
            }
        };
        collect();
        while (i < events.size()) {
            const Event& e = events[i];
            if (!isChord(e)) {
                ++i;
                continue;
            }
            Fraction restlen = Fraction::fromTicks(e.ontime()) - ctick;
            // Chords at ctick have been collected already, so a gap of zero or less means that the
            // onsets do not rise.
            if (restlen <= Fraction(0, 1)) {
                qDeleteAll(pending);
                Canzo::lastError = QString("bad restlen ontime %1 - ctick %2").arg(e.ontime()).arg(ctick.ticks());
                return false;
            }
            // Pending notes fill the gap to the next onset piece by piece. Those that outlast it
            // stay pending with their onset moved to ctick, where collect() puts the new notes
            // beside them, so an overlap is written as tied notes within one voice.
            while (!pending.isEmpty() && restlen > Fraction(0, 1)) {
                const Fraction len = processPendingNotes(score, &pending, restlen, t);
                if (len <= Fraction(0, 1)) {
                    ctick += restlen;
                    restlen = Fraction(0, 1);
                    break;
                }
                ctick += len;
                restlen -= len;
            }
            // Only the first voice shows rests; elsewhere the gap stays empty and just the cursor
            // moves.
            if (pending.isEmpty() && restlen > Fraction(0, 1)) {
                ctick = voice == 0 ? fillRests(score, ctick, restlen, t) : ctick + restlen;
            }
            collect();
        }
        // No onset follows, so the huge length sets no limit of its own; durations and bar lines
        // still cut the notes.
        while (!pending.isEmpty()) {
            const Fraction len = processPendingNotes(score, &pending, Fraction(1 << 20, 1), t);
            if (len <= Fraction(0, 1)) {
                qDeleteAll(pending);
                pending.clear();
                break;
            }
            ctick += len;
        }
        // The last measure reached is filled up with rests, unless the cursor already stands on a
        // bar line.
        if (voice == 0) {
            Measure* m = score->tick2measure(ctick);
            if (m && ctick > m->tick() && ctick < m->endTick()) {
                fillRests(score, ctick, m->endTick() - ctick, t);
            }
        }
    }
    return true;
}

ScoreFileError importBB(MasterScore* score, const QString& name)
{
    if (!QFileInfo::exists(name)) {
        return ScoreFileError::NotFound;
    }
    BBFile bb;
    if (!bb.read(name)) {
        return ScoreFileError::OpenError;
    }
    score->style().set(Sid::chordsXmlFile, true);
    // The chord list has to be read before the harmonies below are rendered from their chord ids.
    score->style().chordList()->read("chords.xml");
    *score->sigmap() = bb.siglist();

    // At least one staff is made, so a file without tracks still has a place for rests and chord
    // symbols.
    const int ntracks = std::max(1, int(bb.tracks().size()));
    for (int i = 0; i < ntracks; ++i) {
        Part* part = new Part(score);
        Staff* staff = new Staff(score);
        staff->setPart(part);
        part->insertStaff(staff, 0);
        score->staves().push_back(staff);
        score->appendPart(part);
    }
    for (int i = 0; i < bb.measures(); ++i) {
        const Fraction tick = Fraction::fromTicks(score->sigmap()->bar2tick(i, 0));
        const Fraction sig = score->sigmap()->timesig(tick).timesig();
        Measure* m = new Measure(score);
        m->setTick(tick);
        m->setTimesig(sig);
        m->setTicks(sig);
        score->measures()->add(m);
    }
    for (BBTrack* track : bb.tracks()) {
        track->cleanup();
    }
    if (bb.tracks().isEmpty()) {
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            measureRest(score, m, 0);
        }
    } else {
        for (int i = 0; i < bb.tracks().size(); ++i) {
            if (!bb.convertTrack(score, bb.tracks()[i], i)) {
                return ScoreFileError::OpenError;
            }
        }
    }
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        if (!m->findSegmentR(SegmentType::ChordRest, Fraction(0, 1))) {
            measureRest(score, m, 0);
        }
    }
    // The notes were given a pitch only, so their spelling is worked out once they are all in
    // place.
    score->spell();

    MeasureBase* frame = score->measures()->first();
    if (!frame || frame->type() != ElementType::VBOX) {
        frame = new VBox(score);
        frame->setTick(Fraction(0, 1));
        score->measures()->push_front(frame);
    }
    Text* title = new Text(score, Tid::TITLE);
    title->setPlainText(QString::fromLatin1(bb.title()));
    frame->add(title);

    // Beats count quarters from 0 at the start of the song: beat 6 lies at 6/4, the third quarter
    // of the second bar in 4/4. Chords with root 0 or outside the measures are passed over.
    for (const BBChord& c : bb.chords()) {
        const Fraction tick(c.beat, 4);
        Measure* m = score->tick2measure(tick);
        if (!m || tick < m->tick() || tick >= m->endTick() || c.root == 0 || c.bass > 17) {
            continue;
        }
        Harmony* h = new Harmony(score);
        h->setTrack(0);
        h->setRootTpc(rootTpc[c.root]);
        h->setBassTpc(c.bass ? rootTpc[c.bass] : Tpc::TPC_INVALID);
        h->setChordId(c.type);
        h->getDescription();
        h->render();
        m->getSegment(SegmentType::ChordRest, tick)->add(h);
    }

    int idx = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++idx) {
        if (idx > 0 && idx % 4 == 0) {
            LayoutBreak* lb = new LayoutBreak(score);
            lb->setLayoutBreakType(LayoutBreak::LINE);
            lb->setTrack(0);
            m->add(lb);
        }
        // The chorus bounds count bars from 1 and idx from 0: a start of 5 marks the measure with
        // idx 4.
        if (idx == bb.startChorus() - 1) {
            m->setRepeatStart(true);
        } else if (idx == bb.endChorus() - 1) {
            m->setRepeatEnd(true);
            m->setRepeatCount(bb.repeats());
        }
    }

    KeySigEvent ke;
    ke.setKey(Key(bb.key()));
    // Each staff gets the key twice: in its own key list and as a KeySig element in the first
    // measure.
    for (Staff* staff : score->staves()) {
        staff->setKey(Fraction(0, 1), ke);
        if (Measure* m = score->firstMeasure()) {
            KeySig* ks = new KeySig(score);
            ks->setTrack(staff->idx() * VOICES);
            ks->setKeySigEvent(ke);
            m->getSegment(SegmentType::KeySig, Fraction(0, 1))->add(ks);
        }
    }
    score->fixTicks();
    return ScoreFileError::NoError;
}

}  // namespace Cv
