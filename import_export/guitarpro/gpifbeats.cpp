// The beats of a Guitar Pro 6 or 7 score document: chords and rests with
// their rhythm and tuplets, grace beats, legato slurs, hairpins, ottavas,
// lyrics and fermatas.

#include "guitarpro6.h"

#include <memory>

#include <QDomElement>
#include <QObject>

#include "marks/articulation.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "notes/durationtype.h"
#include "marks/fretdiagram.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "notes/tuplet.h"

namespace Cv {

namespace {

// the most dots a duration type holds
constexpr int maxDots = 4;
// the largest tuplet number or denominator read
constexpr int maxTupletValue = 128;

// Both callers ask this before they remove and delete a segment: another track's chord or rest, or
// an annotation such as a chord diagram, is enough to keep it.
bool segmentIsEmpty(Segment* seg, int tracks)
{
    if (!seg->annotations().empty()) {
        return false;
    }
    for (int t = 0; t < tracks; ++t) {
        if (seg->element(t)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Matches the name exactly, case included. The lookup relies on fail() not returning, since
// i->second is not valid for a name outside the map.
Fraction GuitarPro6::rhythmToDuration(const QString& value)
{
    static const std::map<QString, Fraction> values {
        { "Whole", Fraction(1, 1) }, { "Half", Fraction(1, 2) }, { "Quarter", Fraction(1, 4) },
        { "Eighth", Fraction(1, 8) }, { "16th", Fraction(1, 16) }, { "32nd", Fraction(1, 32) },
        { "64th", Fraction(1, 64) }, { "128th", Fraction(1, 128) },
    };
    const auto i = values.find(value);
    if (i == values.end()) {
        fail(QString("Error - unknown note length: %1").arg(value));
    }
    return i->second;
}

// Turns a fermata's offset into a distance from the bar's start. The denominator is a code from 0
// to 5 for 2, 4, 8, 12, 16 or 32, and other values stand as they are. The numerator counts from 0,
// so an offset of 1 with code 1 gives 2/4.
Fraction GuitarPro6::fermataToFraction(int numerator, int denominator)
{
    switch (denominator) {
    case 0: denominator = 2; break;
    case 1: denominator = 4; break;
    case 2: denominator = 8; break;
    case 3: denominator = 12; break;
    case 4: denominator = 16; break;
    case 5: denominator = 32; break;
    default: break;
    }
    if (denominator == 0) {
        return Fraction(-1, 1);
    }
    return Fraction(numerator + 1, denominator);
}

// Gives the written length with its dots but without the tuplet ratio, which callers apply
// themselves. Dots and ratio are handed on as the file has them, out of range or not, so each
// caller has to check them before use.
GuitarPro6::GpifRhythm GuitarPro6::readRhythm(const QDomNode& rhythm)
{
    GpifRhythm r;
    const QDomElement value = rhythm.firstChildElement("NoteValue");
    if (!value.isNull()) {
        r.length = rhythmToDuration(value.text());
    }
    const QDomElement dot = rhythm.firstChildElement("AugmentationDot");
    if (!dot.isNull()) {
        r.dots = dot.attribute("count").toInt();
        // Each dot adds a halved share of the undotted length, so that has to be kept apart from
        // the growing sum: a quarter with two dots is 1/4 + 1/8 + 1/16 = 7/16.
        const Fraction l0 = r.length;
        for (int i = 1; i <= qBound(0, r.dots, maxDots); ++i) {
            r.length += l0 / Fraction(1 << i, 1);
        }
    }
    const QDomElement tuplet = rhythm.firstChildElement("PrimaryTuplet");
    if (!tuplet.isNull()) {
        r.num = tuplet.attribute("num").toInt();
        r.den = tuplet.attribute("den").toInt();
    }
    return r;
}

// Measures a voice without building anything, so it applies dots, tuplets and grace beats by
// itself from the same rhythms that readBeats reads.
Fraction GuitarPro6::beatsLength(const QString& beats, const GPPartInfo& partInfo)
{
    // up to the end of the last beat with notes: rests past the bar's end
    // (a whole rest in 3/4 among them) hold no music to keep
    Fraction length(0, 1);
    Fraction end(0, 1);
    Fraction trailingGrace(0, 1);
    for (const QString& id : beats.split(' ')) {
        const QDomNode beat = getNode(id, partInfo.firstBeat);
        const GpifRhythm rhythm
            = readRhythm(getNode(beat.firstChildElement("Rhythm").attribute("ref"), partInfo.firstRhythm));
        Fraction l = rhythm.length;
        const int num = qAbs(rhythm.num);
        const int den = qAbs(rhythm.den);
        // A ratio with a zero or an oversized number is ignored here, where readBeats fails on it.
        // A valid one scales the length: an eighth in 3:2 takes 1/8 * 2/3 = 1/12.
        if (num > 0 && den > 0 && num <= maxTupletValue && den <= maxTupletValue) {
            l = l * Fraction(den, num);
        }
        // a grace beat takes no time of the bar, unless no beat follows it
        if (!beat.firstChildElement("GraceNotes").isNull()) {
            trailingGrace = l;
            continue;
        }
        trailingGrace = Fraction(0, 1);
        length += l;
        if (!beat.firstChildElement("Notes").isNull()) {
            end = length;
        }
    }
    // Grace beats at the very end count from the end of everything before them, rests included: a
    // quarter note, a quarter rest and a final 1/16 grace beat give 1/2 + 1/16 = 9/16. Without
    // them, rests after the last notes are cut off.
    return trailingGrace.isZero() ? end : qMax(end, length + trailingGrace);
}

// Builds one voice of one bar. Each beat's children are handled in file order, then the beat is
// settled as a chord, a rest or nothing, and the position moves on by what really stands on the
// segment. Returns the position reached from the bar's start, or -1 when a voice other than the
// first had a rest to place.
Fraction GuitarPro6::readBeats(const QString& beats, const GPPartInfo& partInfo, Measure* measure,
                               const Fraction& startTick, int staffIdx, int voiceNum, std::vector<Tuplet*>& tuplets,
                               int measureCounter)
{
    const int track = staffIdx * VOICES + voiceNum;
    Fraction position(0, 1);
    // Sums the written lengths, grace beats included and tuplets not scaled, and serves only to
    // find fermatas. Three triplet eighths move it by 3/8 while position moves by 1/4.
    Fraction nominalPosition(0, 1);
    // These two outlive the beat: they are cleared only once a chord has used them, so a Legato
    // read after the beat's Notes, or in a beat without any, applies to the next chord.
    bool legatoStart = false;
    bool legatoEnd = false;
    bool restInVoice = false;
    Fraction lastGraceLength(0, 1);
    // A syllable read while there is no chord yet waits here for the next one, which may belong to
    // a later beat. A newer syllable replaces and frees the one waiting.
    std::unique_ptr<Lyrics> waitingLyric;

    for (const QString& id : beats.split(' ')) {
        // beats past the measure's end are dropped
        if (position >= measure->ticks()) {
            break;
        }
        Segment* segment = measure->getSegment(SegmentType::ChordRest, startTick + position);
        Element* there = segment->element(track);
        // A grace beat does not move the position, so the beat after it comes back to the same
        // segment and finds here the chord that the grace notes hang on.
        Chord* chord = there && there->type() == ElementType::CHORD ? static_cast<Chord*>(there) : nullptr;
        const QDomNode beat = getNode(id, partInfo.firstBeat);

        // Stays zero until the Rhythm child is read, so Notes make a chord only when Rhythm stands
        // before them. GraceNotes likewise has to come before both to have its effect.
        Fraction l(0, 1);
        int dots = 0;
        bool tupletFlag = false;
        bool grace = false;
        bool hasNotes = false;
        bool whammyDone = false;
        Tuplet* tuplet = nullptr;
        std::unique_ptr<Chord> tupletChord;
        QString graceText;
        // Looked up ahead of the loop because the notes need it wherever the Ottavia child stands
        // among its siblings.
        const bool hasOttavia = !beat.firstChildElement("Ottavia").isNull();

        for (QDomNode c = beat.firstChild(); !c.isNull(); c = c.nextSibling()) {
            const QString name = c.nodeName();
            if (name == "GraceNotes") {
                grace = true;
                graceText = c.toElement().text();
            } else if (name == "Notes") {
                // a beat of no length makes no chord
                if (l <= Fraction(0, 1)) {
                    continue;
                }
                if (!chord) {
                    chord = tupletChord ? tupletChord.release() : new Chord(score);
                } else if (tupletChord) {
                    // the chord grace beats began joins this beat's tuplet
                    chord->setTuplet(tupletChord->tuplet());
                    tupletChord.reset();
                }
                if (waitingLyric) {
                    chord->add(waitingLyric.release());
                }
                chord->setTrack(track);
                // A grace beat lends its length to the still empty chord. The main beat that
                // follows overwrites it with its own, while a grace beat never changes the length
                // of a chord that has notes.
                if (!grace || chord->notes().empty()) {
                    chord->setTicks(l);
                    TDuration d(l);
                    d.setDots(qMin(dots, maxDots));
                    chord->setDurationType(d);
                }
                if (!segment->element(track)) {
                    segment->add(chord);
                } else if (segment->element(track) != chord) {
                    // a rest holds the place
                    delete chord;
                    chord = nullptr;
                    continue;
                }
                // The chord joins the tuplet's members only now that it has its place on the
                // segment. A chord dropped above never becomes one of them.
                if (tuplet && chord->tuplet() == tuplet) {
                    tuplet->add(chord);
                }
                if (legatoStart) {
                    // The slot owns the slur until its end is found. Starting another on the same
                    // track therefore deletes one that never ended.
                    Slur*& slot = legatoSlurs[size_t(track)];
                    delete slot;
                    slot = new Slur(score);
                    slot->setParent(nullptr);
                    slot->setTrack(track);
                    slot->setTrack2(track);
                    slot->setTick(chord->tick());
                    slot->setTick2(chord->tick());
                }
                if (legatoEnd && legatoSlurs[size_t(track)]) {
                    Slur* slur = legatoSlurs[size_t(track)];
                    slur->setTrack2(track);
                    slur->setTick2(chord->tick());
                    // The score takes the slur over here, so the slot must be cleared or the next
                    // legato start on this track would delete a slur in use.
                    score->addElement(slur);
                    legatoSlurs[size_t(track)] = nullptr;
                }
                // a grace beat's notes make one grace chord before the beat's chord
                Chord* target = chord;
                if (grace) {
                    target = new Chord(score);
                    target->setTrack(track);
                    target->setNoteType(graceText == "OnBeat" ? NoteType::GRACE4 : NoteType::ACCIACCATURA);
                    TDuration d;
                    // All grace chords get this one written length, whatever the rhythm of their
                    // beat.
                    d.setVal(Canzo::division / 2);
                    target->setDurationType(d);
                    target->setTicks(d.fraction());
                    // Counting the grace notes already there keeps file order: the first grace
                    // beat gets index 0, the second 1.
                    target->setGraceIndex(int(chord->graceNotes().size()));
                    target->setParent(chord);
                    chord->add(target);
                }
                bool barreDone = false;
                for (const QString& noteId : c.toElement().text().split(' ')) {
                    readNote(getNode(noteId, partInfo.firstNote), beat, target, staffIdx, track, grace ? 0 : dots,
                             grace ? graceText : QString(), hasOttavia, barreDone, whammyDone);
                }
                fretByPitch(target, staffIdx);
                legatoStart = false;
                legatoEnd = false;
                // notes the file gives no sound for are left out
                if (!target->notes().empty()) {
                    hasNotes = true;
                } else if (grace) {
                    chord->remove(target);
                    delete target;
                }
            } else if (name == "Chord") {
                // Diagrams and names are stored under the part's first track, so all staves of a
                // part share them. The stored diagram serves every beat that names it, hence the
                // clone.
                const int partTrack = score->staff(staffIdx)->part()->startTrack();
                const std::pair<int, QString> key { partTrack, c.toElement().text().trimmed() };
                if (FretDiagram* fd = chordDiagrams.value(key, nullptr)) {
                    FretDiagram* copy = fd->clone();
                    copy->setTrack(track);
                    segment->add(copy);
                } else if (!chordNames.value(key).isEmpty()) {
                    // a chord of the collection without a diagram: its name alone
                    Harmony* harmony = new Harmony(score);
                    harmony->setHarmony(chordNames.value(key));
                    harmony->setTrack(track);
                    segment->add(harmony);
                }
            } else if (name == "Rhythm") {
                const QDomNode rhythmNode = getNode(c.toElement().attribute("ref"), partInfo.firstRhythm);
                const QString rhythmId = rhythmNode.toElement().attribute("id");
                const GpifRhythm rhythm = readRhythm(rhythmNode);
                l = rhythm.length;
                dots = rhythm.dots;
                // readRhythm passes the count on unchecked and only limits the length it adds, so
                // a bad count has to be stopped here.
                if (dots < 0 || dots > maxDots) {
                    fail(QObject::tr("rhythm %1: %2 dots").arg(rhythmId).arg(dots));
                }
                // Grace beats take no part in tuplets, as they take no time of the bar.
                if (!rhythmNode.firstChildElement("PrimaryTuplet").isNull() && !grace) {
                    int num = rhythm.num;
                    int den = rhythm.den;
                    if (num == 0 || den == 0 || qAbs(num) > maxTupletValue || qAbs(den) > maxTupletValue) {
                        fail(QObject::tr("rhythm %1: tuplet %2/%3").arg(rhythmId).arg(num).arg(den));
                    }
                    // Keeps the denominator positive by moving its sign to the numerator: -3/-2
                    // becomes 3/2.
                    if (den < 0) {
                        num = -num;
                        den = -den;
                    }
                    if (l > Fraction(0, 1)) {
                        tupletChord.reset(new Chord(score));
                        tupletChord->setTrack(track);
                        // A reference, so that a new tuplet also becomes the open one of this
                        // track for the beats that follow.
                        Tuplet*& slot = tuplets[size_t(track)];
                        // a beat of another ratio, or one the tuplet has no room
                        // left for, starts a tuplet of its own
                        if (!slot || !slot->ratio().identical(Fraction(num, den))
                            || slot->elementsDuration() + l > slot->baseLen().fraction() * num) {
                            slot = new Tuplet(score);
                            slot->setTick(segment->tick());
                            slot->setParent(measure);
                            slot->setTrack(track);
                            TDuration base(l);
                            base.setDots(qMin(base.dots(), maxDots));
                            slot->setBaseLen(base);
                            slot->setRatio(Fraction(num, den));
                            setupTupletStyle(slot);
                            // The time really taken, set by the first member: eighths in 3:2 last
                            // 1/8 * 2 = 1/4.
                            slot->setTicks(l * den);
                        }
                        tuplet = slot;
                        // This links the chord one way only. The tuplet gets its member once a
                        // chord or rest is on the segment, so a beat that places nothing leaves no
                        // member behind.
                        tupletChord->setTuplet(tuplet);
                        tupletFlag = true;
                    }
                }
                nominalPosition += l;
            } else if (name == "Legato") {
                const QDomElement e = c.toElement();
                const QString o = e.attribute("origin");
                const QString d = e.attribute("destination");
                // A beat that is both origin and destination lies inside the slur and changes
                // nothing, so the slur runs on to the first beat that is a destination alone.
                if (o == "true" && d == "false") {
                    legatoStart = true;
                } else if (o == "false" && d == "true") {
                    legatoEnd = true;
                }
            } else if (name == "Hairpin") {
                const bool crescendo = c.toElement().text() == "Crescendo";
                Segment* prev = segment->prev1(SegmentType::ChordRest);
                Hairpin* h = staffIdx < int(hairpins.size()) ? hairpins[size_t(staffIdx)] : nullptr;
                const HairpinType wanted = crescendo ? HairpinType::CRESC_HAIRPIN : HairpinType::DECRESC_HAIRPIN;
                // Beats in a row with the same mark share one hairpin: if the staff's latest one
                // ends at the previous segment and has the same direction, its end moves here.
                // Anything else starts a new hairpin.
                if (prev && h && h->tick2() == prev->tick() && h->hairpinType() == wanted) {
                    h->setTick2(segment->tick());
                } else {
                    createCrecDim(staffIdx, track, segment->tick(), crescendo);
                }
            } else if (name == "Properties") {
                for (QDomNode p = c.firstChild(); !p.isNull(); p = p.nextSibling()) {
                    // There is a note to hang the text on only when the chord is already on this
                    // segment, so Properties has an effect here only after Notes.
                    if (p.toElement().attribute("name") == "Rasgueado" && chord && chord->segment() == segment) {
                        addTextToNote("rasg.", Align::LEFT | Align::TOP, chord->upNote());
                    }
                }
            } else if (name == "Ottavia") {
                markOttava(track, c.toElement().text());
            } else if (name == "Lyrics") {
                // files give every beat its lines, most of them empty
                const QString syllable = c.firstChildElement("Line").text();
                if (syllable.isEmpty()) {
                    continue;
                }
                Lyrics* lyrics = new Lyrics(score);
                lyrics->setPlainText(syllable);
                lyrics->setTrack(track);
                if (chord) {
                    chord->add(lyrics);
                } else {
                    waitingLyric.reset(lyrics);
                }
            } else {
                unhandledNode(name);
            }
        }
        // Skipping the rest of the loop keeps the position, so the next beat lands on the same
        // tick. The length is remembered in case no beat follows.
        if (grace) {
            lastGraceLength = l;
            continue;
        }
        // a beat outside a tuplet ends the one before it: the next tuplet beat starts its own
        if (!tupletFlag) {
            tuplets[size_t(track)] = nullptr;
        }

        ChordRest* cr = chord;
        if (!hasNotes) {
            // a chord without notes gives its place to the rest, or to the
            // grace notes it was to follow
            if (chord && chord->notes().empty() && l > Fraction(0, 1)) {
                cr = chord = takeEmptyChord(chord, l);
            }
            // a rest past the bar's end is left to the rests that fill the bar,
            // and so is a tuplet of rests that does not fit in it
            if (!chord && measure->ticks() < position + (tupletFlag ? l / tuplet->ratio() : l)) {
                if (tupletFlag) {
                    // This spare chord points to the tuplet that the next call may delete, so it
                    // has to go first.
                    tupletChord.reset();
                    position = dropTupletOfRests(tuplet, tuplets[size_t(track)], startTick, position);
                }
                break;
            }
            if (l > Fraction(0, 1) && !chord) {
                Rest* rest = new Rest(score);
                rest->setTrack(track);
                rest->setTicks(l);
                // a tuplet's member is never the bar's rest
                if (l >= measure->ticks() && !tupletFlag) {
                    rest->setDurationType(TDuration::DurationType::V_MEASURE);
                    rest->setTicks(measure->ticks());
                } else {
                    TDuration d(l);
                    d.setDots(qMin(d.dots(), maxDots));
                    rest->setDurationType(d);
                }
                if (tupletFlag) {
                    tupletChord.reset();
                    rest->setTuplet(tuplet);
                }
                // If something already holds this track's place, the rest is dropped and cr stays
                // null, so the beat gets no fermata either.
                if (!segment->element(track)) {
                    segment->add(rest);
                    if (tupletFlag) {
                        tuplet->add(rest);
                    }
                    cr = rest;
                } else {
                    delete rest;
                }
                // Noted even when the rest found no place. It turns the return value into -1.
                if (voiceNum != 0) {
                    restInVoice = true;
                }
            }
        }
        // Frees the prepared chord if neither Notes nor a rest made use of it.
        tupletChord.reset();

        if (cr && fermatas.contains(measureCounter)) {
            const GPFermata& f = fermatas[measureCounter].front();
            // The beat's own length is already in nominalPosition, so the match is with the end of
            // a beat: offset 0 with code 1 gives 1/4, reached after a bar's first quarter. Only
            // the first fermata stored for the bar is looked at.
            if (fermataToFraction(f.offsetNumerator, f.offsetDenominator) == nominalPosition) {
                Articulation* art = new Articulation(score);
                art->setSymId(f.fermataType == "Long" ? SymId::fermataLongAbove : SymId::fermataAbove);
                art->setUp(true);
                art->setAnchor(ArticulationAnchor::TOP_STAFF);
                art->setPropertyFlags(Pid::ARTICULATION_ANCHOR, PropertyFlags::UNSTYLED);
                ChordRest* target = cr;
                // Runs at most once: a chord on this track in the segment just before is preferred
                // over the beat's own chord or rest.
                for (Segment* prev = segment->prev1(SegmentType::ChordRest); prev; prev = nullptr) {
                    Element* e = prev->element(track);
                    if (e && e->type() == ElementType::CHORD) {
                        target = static_cast<ChordRest*>(e);
                    }
                }
                if (target->type() == ElementType::CHORD) {
                    if (!score->addArticulation(target, art)) {
                        delete art;
                    }
                } else {
                    target->add(art);
                }
            }
        }
        Element* placed = segment->element(track);
        if (placed && placed->isChordRest()) {
            // Moves by the element that holds the place, not by the length read, since a rest that
            // was there before may have won over this beat.
            position += static_cast<ChordRest*>(placed)->actualTicks();
        } else if (segmentIsEmpty(segment, score->ntracks())) {
            measure->remove(segment);
            delete segment;
        }
    }
    // grace notes no beat follows sound on their own
    if (position < measure->ticks()) {
        Segment* segment = measure->findSegment(SegmentType::ChordRest, startTick + position);
        Element* e = segment ? segment->element(track) : nullptr;
        if (e && e->type() == ElementType::CHORD && static_cast<Chord*>(e)->notes().empty()) {
            const Fraction room = measure->ticks() - position;
            Chord* c = takeEmptyChord(static_cast<Chord*>(e), lastGraceLength.isZero() || room < lastGraceLength
                                                              ? room : lastGraceLength);
            if (c) {
                position += c->actualTicks();
            }
        }
    }
    if (waitingLyric) {
        waitingLyric.reset();
    }
    return restInVoice ? Fraction(-1, 1) : position;
}

// Takes back a tuplet that has only rests when its next rest does not fit in the bar. Returns the
// tuplet's start within the bar, so the caller can rewind to it. If a member is not a rest,
// nothing is touched and the position comes back as it was.
Fraction GuitarPro6::dropTupletOfRests(Tuplet* tuplet, Tuplet*& slot, const Fraction& startTick,
                                       const Fraction& position)
{
    // A copy, so the loop below does not depend on the tuplet's own list while members are removed
    // and deleted.
    const std::vector<DurationElement*> members = tuplet->elements();
    for (const DurationElement* e : members) {
        if (e->type() != ElementType::REST) {
            return position;
        }
    }
    // Has to be worked out before the members are deleted. A tuplet opened by the very rest that
    // does not fit has no members yet and starts at the current position.
    const Fraction start = members.empty() ? position : members.front()->tick() - startTick;
    for (DurationElement* e : members) {
        Segment* segment = static_cast<Rest*>(e)->segment();
        segment->remove(e);
        delete e;
        if (segmentIsEmpty(segment, score->ntracks())) {
            segment->measure()->remove(segment);
            delete segment;
        }
    }
    // Otherwise the track's open tuplet would point to freed memory when the next beat compares
    // its ratio.
    if (slot == tuplet) {
        slot = nullptr;
    }
    delete tuplet;
    return start;
}

// Replaces a chord without notes by the last of its grace chords, with length l, or just removes
// it if it has none. The given chord is deleted either way, so callers must go on with the
// returned pointer, which may be null. The chord has to be on a segment.
Chord* GuitarPro6::takeEmptyChord(Chord* chord, const Fraction& l)
{
    Segment* segment = chord->segment();
    // Segment, tuplet and grace chords are all fetched first, as the chord that knows them is
    // deleted before they are used again.
    Tuplet* tuplet = chord->tuplet();
    std::vector<Chord*> graces = chord->graceNotes();
    Chord* main = nullptr;
    if (!graces.empty()) {
        // the last grace chord becomes the chord, the others stay its grace notes
        for (Chord* g : graces) {
            chord->remove(g);
        }
        main = graces.back();
        graces.pop_back();
        main->setNoteType(NoteType::NORMAL);
        main->setGraceIndex(0);
        main->setTicks(l);
        TDuration d(l);
        d.setDots(qMin(d.dots(), maxDots));
        main->setDurationType(d);
        // The indexes are dealt again from 0 under the new parent, in the old order.
        for (size_t i = 0; i < graces.size(); ++i) {
            graces[i]->setGraceIndex(int(i));
            graces[i]->setParent(main);
            main->add(graces[i]);
        }
    }
    if (tuplet) {
        tuplet->remove(chord);
    }
    // The old chord has to leave the segment before the new one is added, since both stand on the
    // same track.
    segment->remove(chord);
    delete chord;
    if (main) {
        // The new chord takes over the old one's membership, so the tuplet does not lose the time
        // it stands for.
        if (tuplet) {
            main->setTuplet(tuplet);
            tuplet->add(main);
        }
        segment->add(main);
        for (Note* n : main->notes()) {
            n->setTrack(main->track());
        }
    }
    return main;
}

}  // namespace Cv
