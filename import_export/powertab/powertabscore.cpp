// The PowerTab song model turned into a score: parts and staves, the
// sections as measures with repeats, tempo and rehearsal marks, the measures
// filled with chords and rests, the title frame and the part scores.

#include "powertab.h"

#include <QFile>

#include "marks/articulation.h"
#include "marks/barline.h"
#include "marks/bend.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "notes/durationtype.h"
#include "instruments/instrument.h"
#include "signatures/keysig.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "spanners/palmmute.h"
#include "model/part.h"
#include "text/rehearsalmark.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "style/style.h"
#include "text/tempotext.h"
#include "tabpartscore.h"
#include "text/text.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// the strings a last-notes table has slots for
constexpr int NOTE_SLOTS = 10;

// A beat's length: 1/duration, a quarter for a value that is no note length.
Fraction beatLength(int duration)
{
    // A power of two shares no bit with the number below it, so this lets through 1, 2, 4 and so
    // on up to 128. For 12, 12 & 11 is 8, and the beat becomes a quarter. Zero and negative values
    // are caught first and never reach the division.
    if (duration <= 0 || duration > 128 || (duration & (duration - 1))) {
        return Fraction(1, 4);
    }
    return Fraction(1, duration);
}

// The duration type of a whole-measure rest.
TDuration restDuration(const Fraction& f)
{
    // The type found for the length is kept only if it stands for exactly that length. 3/4 fits a
    // dotted half; 5/4 fits no single note value, so the rest becomes a V_MEASURE one and takes
    // its length from the ticks set on it.
    const TDuration d(f);
    return d.isValid() && d.fraction() == f ? d : TDuration(TDuration::DurationType::V_MEASURE);
}

void addArticulation(Chord* chord, SymId id)
{
    Articulation* a = new Articulation(chord->score());
    a->setSymId(id);
    a->setTrack(chord->track());
    chord->add(a);
}

}  // namespace

// Appends a measure whose nominal meter and real length are both the bar's, so it is neither
// shortened nor stretched to its beats. Since it goes to the end of the list, tick must be the end
// of the last measure, or zero in an empty score.
Measure* PowerTab::createMeasure(const ptBar& bar, const Fraction& tick)
{
    Measure* m = new Measure(score);
    const Fraction sig(bar.numerator, bar.denominator);
    m->setTimesig(sig);
    m->setTicks(sig);
    m->setTick(tick);
    score->measures()->add(m);
    return m;
}

void PowerTab::applyRepeats(Measure* m, const ptBar& bar)
{
    if (repeatCount) {
        m->setRepeatEnd(true);
        m->setRepeatCount(repeatCount);
    }
    repeatCount = bar.repeatClose;
    if (bar.repeatStart) {
        m->setRepeatStart(true);
    }
}

// Keeps one palm mute per track in _palmMutes and stretches it over chords that follow each other,
// instead of making one per chord. The chord must already be in a segment, because its start is
// read from there. fillMeasure therefore calls this after adding the chord.
void PowerTab::addPalmMute(Chord* chord)
{
    const int track = chord->track();
    // The table grows on demand. New slots are null, meaning that no palm mute has been made on
    // that track yet.
    if (track >= int(_palmMutes.size())) {
        _palmMutes.resize(size_t(track) + 1, nullptr);
    }
    PalmMute*& slot = _palmMutes[size_t(track)];
    if (slot) {
        if (slot->endElement() == chord) {
            return;
        }
        // A mute that ends before this chord starts has a gap after it, so it is left as it is and
        // a new one is begun. One that ends exactly at the chord's start is extended: a mute over
        // the first quarter takes in a chord on the second, but not one on the third.
        if (slot->tick2() < chord->segment()->tick()) {
            slot = nullptr;
        } else {
            slot->setTick2(chord->tick() + chord->actualTicks());
            slot->setEndElement(chord);
            return;
        }
    }
    PalmMute* pm = new PalmMute(score);
    pm->setTick(chord->segment()->tick());
    pm->setTick2(chord->segment()->tick() + chord->actualTicks());
    pm->setTrack(track);
    pm->setTrack2(track);
    pm->setStartElement(chord);
    pm->setEndElement(chord);
    // The score holds the spanner from here on; the slot is just a pointer to the latest one, kept
    // for the next call.
    score->addElement(pm);
    slot = pm;
}

// Takes the beats of the file's bars up to bar, the bar this measure shows.
void PowerTab::fillMeasure(BeatList& beats, Measure* measure, int staff, std::vector<Note*>& lastNotes, int bar)
{
    // Tracks are numbered VOICES to a staff, so this is the first voice of the staff. Rests,
    // chords and tuplets made below go there, whichever voice the beat names.
    const int track = staff * VOICES;
    const std::vector<int>& tuning = song.track.infos[size_t(staff)].strings;
    const int strings = int(tuning.size());
    Fraction tick = measure->tick();
    const Fraction end = measure->tick() + measure->ticks();
    Tuplet* tuplet = nullptr;
    int missing = 0;
    Chord* hammer = nullptr;

    // Beats are taken from the front and removed once placed, so what remains in the list tells
    // addToScore whether the bar needs another measure. A beat of a later bar stops the loop even
    // when there is room left, which keeps the staves in step.
    while (!beats.empty() && tick < end && beats.front()->measure <= bar) {
        const std::shared_ptr<ptBeat> beat = beats.front();
        // Breaking with tick still at the measure's start is what makes the code after the loop
        // write the measure rest. With restBars at 3, three calls count it down to 2, 1 and 0, and
        // the beat leaves the list on the third.
        if (beat->restBars > 0 && tick == measure->tick()) {
            // one bar of a rest of several: a measure rest below
            if (--beat->restBars == 0) {
                beats.pop_front();
            }
            break;
        }
        Segment* segment = measure->getSegmentR(SegmentType::ChordRest, tick - measure->tick());
        Fraction l = beatLength(beat->duration);
        int dots = 0;
        // One dot makes a quarter 3/8 long, two dots make it 7/16. A beat flagged with both counts
        // as double dotted.
        if (beat->doubleDotted) {
            l = l * Fraction(7, 4);
            dots = 2;
        } else if (beat->dotted) {
            l = l * Fraction(3, 2);
            dots = 1;
        }
        TDuration dt(l);
        dt.setDots(dots);
        // A triplet member moves the time on by two thirds of its written length: three eighths
        // advance 1/12 each, 1/4 together. The second and third members count as such even without
        // a triplet flag of their own. The segment was fetched before this, so it still marks the
        // beat's start.
        if (beat->triplet || (tuplet && missing > 0)) {
            tick += l * Fraction(2, 3);
        } else {
            tick += l;
        }

        // notes the staff has no string or slot for are dropped
        std::vector<const ptNote*> notes;
        // The string tests must come before the pitch test, which indexes the tuning with the
        // string number. They also keep the later lookup in lastNotes within its NOTE_SLOTS
        // entries. The sum is fret plus open string: fret 3 on a string tuned to 64 gives 67.
        for (const ptNote& n : beat->notes) {
            if (n.str < NOTE_SLOTS && n.str < strings && n.value + tuning[size_t(n.str)] <= 127) {
                notes.push_back(&n);
            }
        }

        ChordRest* cr = nullptr;
        // This also covers a beat whose notes were all dropped above: it turns into a rest of the
        // same length, so the beats after it keep their place.
        if (notes.empty()) {
            cr = new Rest(score);
            cr->setTrack(track);
            cr->setTicks(l);
            cr->setDurationType(dt);
            segment->add(cr);
        } else {
            Chord* chord = new Chord(score);
            cr = chord;
            chord->setTrack(track);
            chord->setTicks(l);
            chord->setDurationType(dt);
            segment->add(chord);
            if (beat->palmMute) {
                addPalmMute(chord);
            }
            if (beat->accent) {
                addArticulation(chord, SymId::articAccentAbove);
            }
            if (beat->staccato) {
                addArticulation(chord, SymId::articStaccatoAbove);
            }
            bool hammerStart = false;
            for (const ptNote* n : notes) {
                Note* note = new Note(score);
                chord->add(note);
                if (n->dead) {
                    note->setHeadGroup(NoteHead::Group::HEAD_CROSS);
                    note->setGhost(true);
                }
                hammerStart |= n->hammer;
                // A reference into the section's table, so the assignment further down updates it
                // for later chords and measures. That assignment has to follow the tie test, or
                // the note would be tied to itself.
                Note*& last = lastNotes[size_t(n->str)];
                // The tie hangs on the earlier note of the same string, which may stand in an
                // earlier measure of the section. A tied note with nothing before it on its string
                // is written as a plain note.
                if (n->tied && last) {
                    Tie* tie = new Tie(score);
                    tie->setEndNote(note);
                    last->add(tie);
                }
                if (n->bend) {
                    Bend* bend = new Bend(score);
                    bend->points().append(PitchValue(0, 25 * n->bend - 12, false));
                    bend->points().append(PitchValue(50, 0, false));
                    bend->setTrack(track);
                    note->add(bend);
                }
                last = note;
                note->setFret(n->value);
                note->setString(n->str);
                note->setPitch(n->value + tuning[size_t(n->str)]);
                note->setTpcFromPitch();
            }
            // The mark set on one chord is completed when the next chord of this measure arrives:
            // the slur starts at the earlier chord, and the letter goes on that chord's first
            // note. Rests in between leave it pending.
            if (hammer) {
                Slur* slur = new Slur(score);
                slur->setTick(hammer->tick());
                slur->setTick2(tick);
                slur->setTrack(track);
                slur->setTrack2(track);
                score->addElement(slur);
                Text* h = new Text(score, Tid::HARMONY_A);
                h->setPlainText("H");
                h->setTrack(track);
                hammer->notes().front()->add(h);
            }
            hammer = hammerStart ? chord : nullptr;
        }

        // An open triplet takes the next two beats before a new one can begin. The first member
        // sets missing to 2, the others bring it to 0, and the triplet flag of a later beat then
        // opens another tuplet.
        if (tuplet && missing > 0) {
            cr->setTuplet(tuplet);
            tuplet->add(cr);
            --missing;
        } else if (beat->triplet) {
            tuplet = new Tuplet(score);
            tuplet->setParent(measure);
            tuplet->setTrack(track);
            tuplet->setTick(segment->tick());
            // The first member gives the base length, and three in the time of two last twice
            // that: for eighths the tuplet is 1/4 long.
            tuplet->setBaseLen(TDuration(l));
            tuplet->setRatio(Fraction(3, 2));
            tuplet->setTicks(l * 2);
            cr->setTuplet(tuplet);
            tuplet->add(cr);
            missing = 2;
        }
        beats.pop_front();
    }

    // No beat was placed: the list is empty, its first beat belongs to a later bar, or a rest of
    // several bars is being counted down. One rest then fills the measure.
    if (tick == measure->tick()) {
        Rest* rest = new Rest(score);
        rest->setTrack(track);
        rest->setTicks(measure->timesig());
        rest->setDurationType(restDuration(measure->timesig()));
        measure->getSegmentR(SegmentType::ChordRest, Fraction(0, 1))->add(rest);
    } else if (tick < end) {
        // the beats end before the bar does: rests fill it
        score->setRest(tick, track, end - tick, false, nullptr, false);
    }
}

// Appends the section's measures to the score, filling one measure on every staff before moving
// on. The section needs at least one bar, and the song a track information for each staff. It uses
// up the section's bars and takes beats from its lists; convert hands on the beats that are left.
void PowerTab::addToScore(ptSection& sec)
{
    cur_section = &sec;
    Measure* lastMeasure = score->lastMeasure();
    const Fraction tick = lastMeasure ? lastMeasure->tick() + lastMeasure->ticks() : Fraction(0, 1);
    const bool first = !lastMeasure;
    // the first measure shows its time signature, whatever it is
    Fraction lastTS(0, 1);
    // An empty score means the first section, so parts and staves are created here once. Staff i
    // gets the track information at index i, the same index used for its beats, clef and tuning.
    if (first) {
        for (int i = 0; i < staves; ++i) {
            const TrackInfo& info = song.track.infos[size_t(i)];
            Part* part = new Part(score);
            Staff* s = new Staff(score);
            s->setPart(part);
            part->insertStaff(s, -1);
            const QString name = QString::fromUtf8(info.name);
            part->setPartName(name);
            part->setPlainLongName(name);
            part->instrument()->setTrackName(name);
            // The track information lists the first string first, and the string data is given in
            // the opposite order: 64, 59, 55, 50, 45, 40 is passed as 40, 45, 50, 55, 59, 64.
            std::vector<int> reversed(info.strings.rbegin(), info.strings.rend());
            part->instrument()->setStringData(StringData(32, int(reversed.size()), reversed.data()));
            part->setMidiProgram(qBound(0, info.patch, 127), 0);
            score->staves().push_back(s);
            score->appendPart(part);
        }
    } else {
        lastTS = lastMeasure->timesig();
    }

    // a section always has its start bar and its closing bar
    std::shared_ptr<ptBar> bar = sec.bars.front();
    Measure* measure = createMeasure(*bar, tick);
    applyRepeats(measure, *bar);
    addKey(measure, *bar);
    // The start bar leaves the list only if another one follows, so the list is not empty when the
    // loop begins. The shared pointer keeps the bar alive for the further measures made from it.
    if (sec.bars.size() >= 2) {
        sec.bars.pop_front();
    }
    // Counts in the same numbering as the measure field of the beats, since fillMeasure compares
    // the two.
    int fileBar = sec.firstMeasure;

    if (sec.tempo) {
        // the beat counted, and the marker's description before it
        static const struct {
            Fraction beat;
            const char* symbols;
        } beats[] = {
            { Fraction(1, 2), "<sym>metNoteHalfUp</sym>" },
            { Fraction(3, 4), "<sym>metNoteHalfUp</sym><sym>space</sym><sym>metAugmentationDot</sym>" },
            { Fraction(1, 4), "<sym>metNoteQuarterUp</sym>" },
            { Fraction(3, 8), "<sym>metNoteQuarterUp</sym><sym>space</sym><sym>metAugmentationDot</sym>" },
            { Fraction(1, 8), "<sym>metNote8thUp</sym>" },
            { Fraction(3, 16), "<sym>metNote8thUp</sym><sym>space</sym><sym>metAugmentationDot</sym>" },
            { Fraction(1, 16), "<sym>metNote16thUp</sym>" },
            { Fraction(3, 32), "<sym>metNote16thUp</sym><sym>space</sym><sym>metAugmentationDot</sym>" },
            { Fraction(1, 32), "<sym>metNote32ndUp</sym>" },
            { Fraction(3, 64), "<sym>metNote32ndUp</sym><sym>space</sym><sym>metAugmentationDot</sym>" },
        };
        // A beat that is not in the table is drawn as a quarter, while the playback tempo below
        // still uses the real beat.
        QString symbols = "<sym>metNoteQuarterUp</sym>";
        for (const auto& b : beats) {
            if (b.beat == sec.tempoBeat) {
                symbols = b.symbols;
            }
        }
        const Fraction quarters = sec.tempoBeat * 4;
        // The score's tempo is in quarters per second, whatever beat the marker counts. For 120
        // dotted quarters a minute, 3/8 times 4 is 3/2, and 120 / 60 * 3/2 gives 3.
        const double quartersPerSecond = sec.tempo / 60.0 * quarters.numerator() / quarters.denominator();
        QString text = QString("%1 = %2").arg(symbols).arg(sec.tempo);
        const QString description = QString::fromUtf8(sec.tempoText).trimmed();
        // The description is escaped because the text is set as markup. It is joined after the arg
        // calls, so a percent sign with a digit in it is not taken for a placeholder.
        if (!description.isEmpty()) {
            text = XmlWriter::xmlString(description) + " " + text;
        }
        TempoText* tt = new TempoText(score);
        tt->setTempo(quartersPerSecond);
        tt->setXmlText(text);
        tt->setVisible(sec.tempoShown);
        tt->setTrack(0);
        measure->getSegmentR(SegmentType::ChordRest, Fraction(0, 1))->add(tt);
        score->setTempo(measure->tick(), quartersPerSecond);
    }

    addRehearsalMark(measure, *bar);

    if (first) {
        for (int k = 0; k < staves; ++k) {
            // guitars sound an octave below the written notes, basses too;
            // a staff's own record gives its clef
            const auto record = staffRecords.find(k);
            // Without a record, the staves from staffInc on get the bass clef and those before it
            // the treble clef.
            const bool bassClef = record != staffRecords.end() ? record->second.bassClef : k >= staffInc;
            Clef* clef = new Clef(score);
            clef->setClefType(bassClef ? ClefType::F8_VB : ClefType::G8_VB);
            clef->setTrack(k * VOICES);
            measure->getSegmentR(SegmentType::HeaderClef, Fraction(0, 1))->add(clef);
        }
    }

    // One slot per string of each staff, kept for the whole section so that ties can cross its bar
    // lines. It starts empty for each section, so a tie does not reach back into the one before.
    std::vector<std::vector<Note*>> lastNotes(size_t(staves), std::vector<Note*>(NOTE_SLOTS, nullptr));
    for (;;) {
        if (int(sec.beats.size()) < staves) {
            sec.beats.resize(size_t(staves));
        }
        for (int k = 0; k < staves; ++k) {
            fillMeasure(sec.beats[size_t(k)], measure, k, lastNotes[size_t(k)], fileBar);
        }
        if (measure->timesig() != lastTS) {
            lastTS = measure->timesig();
            for (int j = 0; j < staves; ++j) {
                if (score->staff(j)->staffType(Fraction(0, 1))->genTimesig()) {
                    TimeSig* ts = new TimeSig(score);
                    ts->setSig(lastTS, TimeSigType::NORMAL);
                    ts->setTrack(j * VOICES);
                    measure->getSegmentR(SegmentType::TimeSig, Fraction(0, 1))->add(ts);
                }
            }
        }
        // beats of this bar that outlast it, or the bars of a rest of
        // several: further measures of its meter
        bool more = false;
        // Staves from staffInc on do not ask for more measures; their remaining beats go into the
        // measures that follow. Each extra measure uses up a beat or one bar of a long rest, which
        // brings the loop to an end. A rest of three bars thus adds two measures to the first.
        for (int k = 0; k < staffInc; ++k) {
            const BeatList& left = sec.beats[size_t(k)];
            more = more || (!left.empty() && left.front()->measure <= fileBar);
        }
        if (more) {
            // The same bar is used again and fileBar stays as it is, because the file still counts
            // this as one bar. Key and rehearsal mark are not repeated.
            measure = createMeasure(*bar, measure->tick() + measure->ticks());
            applyRepeats(measure, *bar);
            continue;
        }
        // the next bar line of the first block, up to its closing one
        while (!sec.bars.empty() && sec.bars.front()->within) {
            sec.bars.pop_front();
        }
        // A negative position marks the closing bar line. It begins no measure and stays in the
        // list for the code after the loop.
        if (sec.bars.empty() || sec.bars.front()->position < 0) {
            break;
        }
        bar = sec.bars.front();
        sec.bars.pop_front();
        ++fileBar;
        // A double bar line stands before the bar it begins, so it is set on the measure just
        // filled. This has to happen before measure is replaced.
        if (bar->kind == 1) {
            measure->setEndBarLineType(BarLineType::DOUBLE, 0);
        }
        measure = createMeasure(*bar, measure->tick() + measure->ticks());
        applyRepeats(measure, *bar);
        addKey(measure, *bar);
        addRehearsalMark(measure, *bar);
    }

    // the closing bar line of the first block ends the section
    if (!sec.bars.empty()) {
        const ptBar& closing = *sec.bars.front();
        if (closing.repeatStart) {
            measure->setRepeatStart(true);
        }
        // A repeat end takes precedence over the double and the final bar line, so at most one of
        // the three is set.
        if (closing.repeatClose) {
            measure->setRepeatEnd(true);
            measure->setRepeatCount(closing.repeatClose);
        } else if (closing.kind == 1 && score->nstaves() > 0) {
            // a song without staves has no place for the bar line
            measure->setEndBarLineType(BarLineType::DOUBLE, 0);
        } else if (closing.kind == 5 && score->nstaves() > 0) {
            measure->setEndBarLineType(BarLineType::END, 0);
        }
        sec.bars.clear();
    }
}

// The letter and the description of the rehearsal sign of a bar line, at
// the measure it begins, unless the one before has that letter.
void PowerTab::addRehearsalMark(Measure* measure, const ptBar& bar)
{
    // lastPart lasts from section to section, so a letter that comes again directly after itself
    // gives no second mark, even with another description.
    if (bar.partName.isEmpty() || bar.partMarker == lastPart) {
        return;
    }
    lastPart = bar.partMarker;
    Segment* seg = measure->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    RehearsalMark* letter = new RehearsalMark(score);
    letter->setPlainText(QString(QChar::fromLatin1(bar.partMarker)));
    letter->setFrameType(1);
    letter->setTrack(0);
    seg->add(letter);
    RehearsalMark* description = new RehearsalMark(score);
    description->setPlainText(QString::fromUtf8(bar.partName));
    description->setFrameType(0);
    // the style frames rehearsal marks: this one keeps its own
    description->setPropertyFlags(Pid::FRAME_TYPE, PropertyFlags::UNSTYLED);
    description->setOffset(QPointF(10, 0));
    description->setTrack(0);
    seg->add(description);
}

// A key signature on every staff where the bar line shows another key.
void PowerTab::addKey(Measure* measure, const ptBar& bar)
{
    // The comparison is with the last key written, also across sections. The song starts from no
    // sharps or flats in major, so that key at the very beginning adds no signature. A change of
    // mode alone, with the same number of sharps or flats, does add one.
    if (!bar.keyShown || (bar.key == key && bar.minor == minor)) {
        return;
    }
    key = bar.key;
    minor = bar.minor;
    KeySigEvent event;
    event.setKey(Key(key));
    event.setMode(minor ? KeyMode::MINOR : KeyMode::MAJOR);
    for (int k = 0; k < staves; ++k) {
        KeySig* ks = new KeySig(score);
        ks->setKeySigEvent(event);
        ks->setTrack(k * VOICES);
        measure->getSegmentR(SegmentType::KeySig, Fraction(0, 1))->add(ks);
    }
}

void PowerTab::addTitleFrame()
{
    MeasureBase* frame = titleFrame(score);
    // The frame is requested before this test, so a song without a name still gets one, just
    // without a title text.
    if (!song.info.name.isEmpty()) {
        Text* t = new Text(score, Tid::TITLE);
        t->setPlainText(QString::fromUtf8(song.info.name));
        frame->add(t);
    }
}

void PowerTab::createPartScores()
{
    // Called once the measures and the title frame are in place, so the part scores are made from
    // the filled score. Each is laid out as soon as it is created.
    for (Part* part : score->parts()) {
        createTabPartScore(score, part)->doLayout();
    }
}

// Beats pass from section to section through carry, one list per staff. What addToScore leaves
// unplaced is put in front of the next section's own beats, so the order in time is kept.
void PowerTab::convert()
{
    std::vector<BeatList> carry(static_cast<size_t>(staves));
    std::vector<ptSection>& sections = song.track.sections;
    // Staves from staffInc on are treated as one stream: their beats from all sections are joined
    // before the first is built. With staffInc 1 and two staves, the second staff's beats of
    // sections 1 and 2 both enter section 1, and what does not fit moves on. Splicing empties the
    // section lists, so no beat is placed twice.
    for (int s = staffInc; s < staves; ++s) {
        for (ptSection& sec : sections) {
            if (int(sec.beats.size()) < staves) {
                sec.beats.resize(size_t(staves));
            }
            carry[size_t(s)].splice(carry[size_t(s)].end(), sec.beats[size_t(s)]);
        }
    }
    for (ptSection& sec : sections) {
        if (int(sec.beats.size()) < staves) {
            sec.beats.resize(size_t(staves));
        }
        for (int s = 0; s < staves; ++s) {
            BeatList& list = sec.beats[size_t(s)];
            list.splice(list.begin(), carry[size_t(s)]);
        }
        addToScore(sec);
        for (int s = 0; s < staves; ++s) {
            carry[size_t(s)] = sec.beats[size_t(s)];
        }
    }
    score->style().set(Sid::ArpeggioHiddenInStdIfTab, true);
    addTitleFrame();
    createPartScores();
    score->setCreated(true);
}

}  // namespace Cv
