// The notes of a Guitar Pro 6 or 7 score document: pitch from MIDI number,
// drum element, string and fret or tone and octave; ties, slides,
// harmonics, bends, note and beat effects, ottavas and grace notes.

#include "guitarpro6.h"

#include <algorithm>
#include <optional>

#include <QDomElement>
#include <QObject>

#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "marks/bend.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "text/fingering.h"
#include "spanners/glissando.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "model/part.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "instruments/stringdata.h"
#include "symbols/symbol.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// the most chord-rest positions a tie looks back over
constexpr int maxTieGap = 64;

// A beat's whammy bar: its values in hundredths of a tone at its origin, in
// its middle (held from the first middle offset to the second) and at its
// destination, the offsets in hundredths of the beat.
struct Whammy {
    // Set by a Whammy element or by a property whose name starts with WhammyBar. It says that the
    // beat has a bar, not that the bar moves: points() may still return an empty list.
    bool present = false;
    double origin = 0.0;
    double middle = 0.0;
    // Tells a middle given as 0 from no middle at all. Without it a dip back to the written pitch
    // between two bent ends would be lost.
    bool hasMiddle = false;
    double destination = 0.0;
    double originOffset = 0.0;
    // Both middle offsets start at 50, so a bar that names only its middle value gets a single
    // middle point, at time 30.
    double middleOffset1 = 50.0;
    double middleOffset2 = 50.0;
    double destinationOffset = 100.0;

    // Its curve over the beat, times 0 to 60; none for a bar that never
    // leaves the written pitch. A middle on the way from the origin to the
    // destination, or at the height of both, adds no point.
    QList<PitchValue> points() const
    {
        // Only values count here: offsets without a value other than 0 still give an empty list.
        QList<PitchValue> p;
        if (origin == 0.0 && destination == 0.0 && (!hasMiddle || middle == 0.0)) {
            return p;
        }
        // The offset is bounded before it is scaled, so 50 becomes 30 and both 100 and 120 become
        // 60.
        auto time = [](double offset) { return qRound(qBound(0.0, offset, 100.0) * 0.6); };
        // far past any whammy bar: the reader holds a point at its limit
        auto pitch = [](double value) { return qRound(qBound(-1.0e6, value, 1.0e6)); };
        // With origin 0, middle -100, destination 0 and the default offsets the list becomes (0,
        // 0), (30, -100), (60, 0). The pitch is bounded before rounding because a double beyond
        // the range of int can't be converted reliably.
        p.append(PitchValue(time(originOffset), pitch(origin)));
        // The comparisons are strict, so a middle equal to just one end keeps its point. Origin 0,
        // middle 0, destination -100 gives (0, 0), (30, 0), (60, -100): the pitch holds until the
        // middle and then falls.
        const bool onTheWay = (origin < middle && middle < destination) || (origin > middle && middle > destination)
                              || (origin == middle && middle == destination);
        if (hasMiddle && !onTheWay) {
            p.append(PitchValue(time(middleOffset1), pitch(middle)));
            // The rounded times are compared, not the offsets: 50 and 50.5 both become 30, and two
            // points at one time would say nothing more than one.
            if (time(middleOffset2) != time(middleOffset1)) {
                p.append(PitchValue(time(middleOffset2), pitch(middle)));
            }
        }
        p.append(PitchValue(time(destinationOffset), pitch(destination)));
        return p;
    }
};

// The value of a property's child element: whole numbers, decimals cut.
int floatValue(const QDomNode& property)
{
    // Read as a decimal first, since toInt() gives 0 for text such as "50.000000". A missing or
    // unreadable Float also gives 0, and the cut goes toward zero: -12.5 becomes -12.
    return int(property.firstChildElement("Float").text().toDouble());
}

// Looks at the name of the property's first child node and not at its text. A property without
// children counts as not enabled.
bool enabled(const QDomNode& property)
{
    return property.firstChild().nodeName() == "Enable";
}

// Takes the first child element whatever its tag, so callers need to know just the property's
// name. Text standing directly in the property is not seen, and without a child element the result
// is empty.
QString propertyText(const QDomNode& property)
{
    return property.firstChildElement().text();
}

// The pitch a "ConcertPitch" property names by step, accidentals and
// octave (F#5 is 66); none without a step or outside MIDI's (files write
// C-1 for notes they know no pitch of).
std::optional<int> concertPitch(const QDomNode& property)
{
    const QDomElement pitch = property.firstChildElement("Pitch");
    // The position of a letter in this string is its distance from C in semitones: C 0, D 2, E 4,
    // F 5, G 7, A 9, B 11. The spaces stand for the black keys.
    static const QString steps = "C D EF G A B";
    const QString step = pitch.firstChildElement("Step").text().trimmed().toUpper();
    // The length has to be checked before the search: indexOf() finds an empty string at 0, which
    // would turn a missing step into C, and it would find "EF" as well.
    const int pc = step.size() == 1 && step != " " ? steps.indexOf(step) : -1;
    if (pc < 0) {
        return std::nullopt;
    }
    const QString accidental = pitch.firstChildElement("Accidental").text().trimmed();
    // Signs add up, with x for a double sharp: "##" and "x" both raise by 2, "bb" lowers by 2.
    const int alter = int(accidental.count('#')) + 2 * int(accidental.count('x')) - int(accidental.count('b'));
    // Octave 5 starts at 60, so Eb4 is 48 + 4 - 1 = 51. Octave -1 comes out below 0 for the plain
    // steps and is turned away by the range check.
    const int midi = 12 * pitch.firstChildElement("Octave").text().toInt() + pc + alter;
    if (midi < 0 || midi > 127) {
        return std::nullopt;
    }
    return midi;
}

// Makes the articulation and hands it to the score. With unstyledAnchor it is fixed above the
// staff and the anchor is flagged as unstyled, as a value of its own and not one from the style;
// the fades and the volume swell use this.
void addArticulation(Score* score, Note* note, SymId id, bool unstyledAnchor = false)
{
    Articulation* art = new Articulation(score);
    art->setSymId(id);
    if (unstyledAnchor) {
        art->setAnchor(ArticulationAnchor::TOP_STAFF);
        art->setPropertyFlags(Pid::ARTICULATION_ANCHOR, PropertyFlags::UNSTYLED);
    }
    // When the score doesn't take the articulation nothing else holds it, so it is deleted here.
    // Once taken, it must not be touched by this function.
    if (!score->addArticulation(note, art)) {
        delete art;
    }
}

}  // namespace

// The drums of a version 6 kit by element and variation, as the same song's
// version 5 and 7 files name them.
void GuitarPro6::readDrumNote(Note* note, int element, int variation)
{
    // Keys are element and variation, values MIDI pitches: element 10 with variation 1 gives 46.
    static const std::map<std::pair<int, int>, int> pitches {
        { { 0, 0 }, 36 }, { { 1, 0 }, 38 }, { { 1, 1 }, 91 }, { { 1, 2 }, 37 }, { { 2, 0 }, 99 },
        { { 3, 0 }, 56 }, { { 4, 0 }, 102 }, { { 5, 0 }, 41 }, { { 6, 0 }, 45 }, { { 7, 0 }, 47 },
        { { 8, 0 }, 48 }, { { 9, 0 }, 50 }, { { 10, 0 }, 42 }, { { 10, 1 }, 46 }, { { 10, 2 }, 46 },
        { { 11, 0 }, 44 }, { { 12, 0 }, 57 }, { { 13, 0 }, 49 }, { { 14, 0 }, 55 }, { { 15, 0 }, 51 },
        { { 15, 1 }, 59 }, { { 15, 2 }, 53 }, { { 16, 0 }, 52 },
    };
    // A pair the table lacks becomes 44 instead of failing the import, so the note keeps its place
    // in the beat.
    const auto i = pitches.find(std::make_pair(element, variation));
    note->setPitch(i == pitches.end() ? 44 : i->second);
}

// Ties are built backwards, from the note that ends one. The search tries the grace notes before
// the note's own chord, then earlier positions on the same track, at each one the chord first and
// its grace notes after. The first match wins; without one the note stays untied. readNote calls
// this once the pitch is set, because parts without strings are matched by pitch.
void GuitarPro6::makeTie(Note* note)
{
    Chord* chord = note->chord();
    const int track = note->track();
    // without strings (a voice) the note of the same pitch
    const bool byPitch = note->part()->instrument()->stringData()->strings() == 0;
    // the latest note on the string before this one: grace notes come before their chord
    auto tieFrom = [&](Chord* c) {
        // Earlier notes have been through applyOttava and this one has not, so the pitch compared
        // and copied is the one from pitchBeforeOttava, not the note's current pitch.
        for (Note* n : c->notes()) {
            const int pitch = pitchBeforeOttava(n);
            // A note that already starts a tie is passed over, so two notes of equal pitch in one
            // chord can lead to two different notes.
            if ((byPitch ? pitch == note->pitch() : n->string() == note->string()) && !n->tieFor()) {
                Tie* tie = new Tie(score);
                tie->setEndNote(note);
                n->add(tie);
                // The tied note takes over fret and pitch from its origin, replacing what its own
                // properties gave, so both ends of the tie agree.
                note->setFret(n->fret());
                note->setPitch(pitch);
                // the continued sound of a harmonic is one too, on the fret it was touched at
                if (n->headGroup() == NoteHead::Group::HEAD_DIAMOND) {
                    note->setHeadGroup(NoteHead::Group::HEAD_DIAMOND);
                }
                return true;
            }
        }
        return false;
    };
    auto tieFromGraces = [&](Chord* c) {
        // Walked from the back, so the grace note nearest to the chord is tried first.
        const std::vector<Chord*> graces = c->graceNotesBefore();
        for (auto g = graces.rbegin(); g != graces.rend(); ++g) {
            if (*g != chord && tieFrom(*g)) {
                return true;
            }
        }
        return false;
    };
    // Grace notes of the note's own chord sound right before it and come ahead of any earlier
    // segment. A note that is itself a grace note starts with the earlier segments.
    if (!chord->isGrace() && tieFromGraces(chord)) {
        return;
    }
    int gap = 0;
    // Each chord-rest position counts toward the limit, also those where this track has nothing,
    // as continue still runs the increment. A tie without an origin thus costs at most 64 steps
    // and not a walk to the start of the score.
    for (Segment* seg = chord->segment()->prev1(SegmentType::ChordRest); seg && gap < maxTieGap;
         seg = seg->prev1(SegmentType::ChordRest), ++gap) {
        Element* e = seg->element(track);
        // A rest or an empty position doesn't end the search, so a tie may reach over it.
        if (!e || e->type() != ElementType::CHORD) {
            continue;
        }
        if (tieFrom(static_cast<Chord*>(e)) || tieFromGraces(static_cast<Chord*>(e))) {
            return;
        }
    }
}

// Runs once for each note read, though the effects belong to the beat. The caller's two flags
// therefore carry over from note to note: the first note places the barre text and the whammy bar,
// and the others leave them alone.
void GuitarPro6::applyBeatEffects(const QDomNode& beat, Note* note, int staffIdx, int track, bool& barreDone,
                                  bool& whammyDone)
{
    Q_UNUSED(staffIdx);
    Chord* chord = note->chord();
    Whammy whammy;
    // a version 7 beat gives its whammy bar whole
    const QDomElement w = beat.firstChildElement("Whammy");
    if (!w.isNull()) {
        whammy.present = true;
        whammy.origin = w.attribute("originValue").toDouble();
        whammy.middle = w.attribute("middleValue").toDouble();
        whammy.hasMiddle = w.hasAttribute("middleValue");
        whammy.destination = w.attribute("destinationValue").toDouble();
        whammy.originOffset = w.attribute("originOffset", "0").toDouble();
        whammy.middleOffset1 = w.attribute("middleOffset1", "50").toDouble();
        whammy.middleOffset2 = w.attribute("middleOffset2", "50").toDouble();
        whammy.destinationOffset = w.attribute("destinationOffset", "100").toDouble();
    }
    QString barre;
    bool halfBarre = false;
    // The properties fill the same Whammy as the element above and are read after it, so where a
    // beat has both, a property replaces the attribute's value.
    for (QDomNode p = beat.firstChildElement("Properties").firstChild(); !p.isNull(); p = p.nextSibling()) {
        const QString name = p.toElement().attribute("name");
        const QString text = propertyText(p);
        if (name == "PickStroke") {
            if (text == "Up") {
                addArticulation(score, note, SymId::stringsUpBow);
            } else if (text == "Down") {
                addArticulation(score, note, SymId::stringsDownBow);
            }
        } else if (name == "Brush") {
            if (!chord->arpeggio()) {
                Arpeggio* a = new Arpeggio(score);
                // A down stroke runs from the lowest string to the highest, so "Down" takes the
                // arpeggio type that points up and "Up" the one that points down. Other text gives
                // the plain sign.
                a->setArpeggioType(text == "Up" ? ArpeggioType::DOWN_STRAIGHT
                                                : text == "Down" ? ArpeggioType::UP_STRAIGHT : ArpeggioType::NORMAL);
                chord->add(a);
            }
        } else if (name == "Slapped" && enabled(p)) {
            addSlap(note);
        } else if (name == "Popped" && enabled(p)) {
            addPop(note);
        } else if (name == "VibratoWTremBar") {
            addVibrato(note, text == "Slight" ? Vibrato::Type::VIBRATO_SAWTOOTH : Vibrato::Type::VIBRATO_SAWTOOTH_WIDE);
        } else if (name == "BarreFret") {
            const int n = text.toInt();
            // Cleared first, so a fret out of range leaves no text behind from an earlier
            // property.
            barre.clear();
            // no barre text above the last fret of any instrument
            if (n > 0 && n <= 36) {
                // The fret as a Roman numeral, tens first. Writing tens as repeated X holds up to
                // 39, which the limit of 36 stays within.
                barre = QString(n / 10, 'X');
                const int r = n % 10;
                if (r == 9) {
                    barre += "IX";
                } else if (r == 4) {
                    barre += "IV";
                } else {
                    // For 17 the rest is 7: V and two I, in all XVII. For 10 the rest is 0 and
                    // adds nothing, leaving X.
                    barre += (r >= 5 ? QString("V") : QString()) + QString(r >= 5 ? r - 5 : r, 'I');
                }
            }
        } else if (name == "BarreString") {
            // The presence of the property is enough; its value is not read.
            halfBarre = true;
        } else if (name.startsWith("WhammyBar")) {
            // version 6: a property for each value the bar does not leave at its default
            const double v = text.toDouble();
            whammy.present = true;
            if (name == "WhammyBarOriginValue") {
                whammy.origin = v;
            } else if (name == "WhammyBarMiddleValue") {
                whammy.middle = v;
                whammy.hasMiddle = true;
            } else if (name == "WhammyBarDestinationValue") {
                whammy.destination = v;
            } else if (name == "WhammyBarOriginOffset") {
                whammy.originOffset = v;
            } else if (name == "WhammyBarMiddleOffset1") {
                whammy.middleOffset1 = v;
            } else if (name == "WhammyBarMiddleOffset2") {
                whammy.middleOffset2 = v;
            } else if (name == "WhammyBarDestinationOffset") {
                whammy.destinationOffset = v;
            }
        }
    }
    // Done after the loop because version 6 spreads the bar over several properties, and the curve
    // needs all of them whatever their order.
    if (whammy.present && !whammyDone) {
        addTremoloBar(chord->segment(), track, whammy.points());
        whammyDone = true;
    }
    if (!barre.isEmpty() && !barreDone) {
        // For fret 7 the text is "B VII", or "1/2B VII" when the beat also has a BarreString
        // property.
        addTextToNote((halfBarre ? "1/2B " : "B ") + barre, Align::CENTER, note);
        barreDone = true;
    }
}

// Reads a note in a fixed order: decide whether it can be kept, create it, collect its properties,
// settle its pitch, then add ties, marks and the beat's effects, with the ottava last. Slides,
// dynamics, highest frets and warnings go into members that outlive the call, so notes have to be
// read in score order for slides and dynamics to come out right.
void GuitarPro6::readNote(const QDomNode& noteNode, const QDomNode& beat, Chord* chord, int staffIdx, int track,
                          int dots, const QString& graceText, bool hasOttavia, bool& barreDone, bool& whammyDone)
{
    const QString noteId = noteNode.toElement().attribute("id");
    // a tie or trill counts wherever the note names it
    bool tie = false;
    bool trill = false;
    // This needs a pass of its own: the loop below finishes the note while it stands on
    // Properties, and a Tie or Trill after that element would come too late. Only the destination
    // end of a tie counts, since makeTie finds the origin itself.
    for (QDomNode c = noteNode.firstChild(); !c.isNull(); c = c.nextSibling()) {
        tie = tie || (c.nodeName() == "Tie" && c.toElement().attribute("destination") == "true");
        trill = trill || c.nodeName() == "Trill";
    }
    // Stays null when the note is dropped or has no Properties, which the slur code at the end has
    // to check.
    Note* note = nullptr;
    for (QDomNode c = noteNode.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (c.nodeName() != "Properties") {
            continue;
        }

        // a drum kit's note names its sound; a string note a string the instrument has
        const Part* part = score->staff(staffIdx)->part();
        const auto kit = drumArticulations.find(part);
        int drumPitch = -1;
        if (kit != drumArticulations.end()) {
            // A missing InstrumentArticulation reads as 0 and so names the kit's first sound. A
            // number outside the list leaves drumPitch at -1, and the note is then read like those
            // of other instruments.
            const int a = noteNode.firstChildElement("InstrumentArticulation").text().toInt();
            drumPitch = a >= 0 && a < int(kit->second.size()) ? kit->second[size_t(a)] : -1;
        }
        // the strings of the note's staff: its own tuning or its part's
        const StringData* sd = part->instrument()->stringData();
        const auto tuning = staffTunings.find(staffIdx);
        const std::vector<int>* own = tuning == staffTunings.end() ? nullptr : &tuning->second;
        const int strings = own ? int(own->size()) : sd->strings();
        if (drumPitch < 0) {
            // This look ahead comes before the Note is created, so that a dropped note leaves
            // nothing in the chord. For Midi and Element their presence counts; ConcertPitch and
            // Tone must hold something usable.
            QString string;
            bool pitched = false;
            bool given = false;
            for (QDomNode p = c.firstChild(); !p.isNull(); p = p.nextSibling()) {
                const QString name = p.toElement().attribute("name");
                pitched = pitched || name == "Midi" || name == "Element";
                given = given || (name == "ConcertPitch" && concertPitch(p))
                        || (name == "Tone" && !propertyText(p).isEmpty());
                if (name == "String") {
                    string = propertyText(p);
                }
            }
            // Strings count from 0, so string 6 on a six-string staff is dropped with a warning. A
            // note with a Midi or Element property isn't dropped here; if it names a fret too,
            // fileString checks its string later.
            if (!pitched && !string.isEmpty() && string.toInt() >= strings) {
                warn(QObject::tr("note %1: string %2 of %3, note dropped").arg(noteId).arg(string).arg(strings));
                continue;
            }
            // a kit's beat keeps its place where the kit lacks the sound named
            if (!pitched && !given && (string.isEmpty() || string.toInt() < 0) && kit == drumArticulations.end()) {
                // The bar and note are collected here and the note is skipped; the bar number is
                // shown counted from 1.
                withoutPitch.push_back(QObject::tr("bar %1 note %2 of \"%3\"")
                                           .arg(barIndex + 1).arg(noteId).arg(part->partName()));
                continue;
            }
        }

        note = new Note(score);
        if (dots) {
            NoteDot* dot = new NoteDot(score);
            dot->setTrack(track);
            dot->setVisible(true);
            note->add(dot);
        }
        // The note must be in its chord before the steps below: makeTie and applyBeatEffects reach
        // the chord, and through it the segment, from the note.
        chord->add(note);
        // the file's string, counted from the lowest of the staff
        auto fileString = [&](const QString& s) {
            // The result must lie between 0 and strings - 1, since stringPitch uses it to index
            // the staff's own tuning.
            const int n = s.toInt();
            if (n < 0 || n >= strings) {
                fail(QObject::tr("note %1: string %2 of %3").arg(noteId).arg(n).arg(strings));
            }
            return n;
        };
        // the pitch of a fret on the file's string n
        auto stringPitch = [&](int n, int fret) {
            // The staff's tuning is indexed from the lowest string, getPitch from the highest,
            // hence the flip: on six strings the file's string 0 is string 5 there. With an own
            // tuning of 40, 45 and so on, string 1 at fret 3 is 48.
            return own ? (*own)[size_t(n)] + fret : sd->getPitch(strings - 1 - n, fret, nullptr, Fraction(0, 1));
        };
        // puts the note at a fret of the file's string n, on the strings of
        // its part: on the string of the same open pitch, else where they
        // play the fret's pitch
        auto place = [&](int n, int fret) {
            int string = strings - 1 - n;
            if (own) {
                // With a tuning of its own the staff's string numbers mean nothing on the part, so
                // the string is looked up by open pitch. A 45 found second from the bottom of six
                // strings gives string 4.
                string = -1;
                const QList<instrString>& l = sd->stringList();
                for (int i = 0; i < l.size(); ++i) {
                    if (l[i].pitch == (*own)[size_t(n)]) {
                        string = l.size() - 1 - i;
                    }
                }
                // convertPitch writes string and fret together. If the part can't play the pitch
                // the note is left without a string, and its pitch is set by the caller all the
                // same.
                if (string < 0 && !sd->convertPitch(stringPitch(n, fret), nullptr, Fraction(0, 1), &string, &fret)) {
                    return;
                }
            }
            note->setString(string);
            note->setFret(fret);
        };
        // a fret below the open string (the file says so where its pitch lies
        // below the tuning) is kept and named in the warnings
        auto checkedFret = [&](int fret, const QString& fileString) {
            // The limit holds in both directions; frets from -maxFret to -1 pass with an entry in
            // belowString.
            if (fret > maxFret || fret < -maxFret) {
                fail(QObject::tr("note %1: fret %2").arg(noteId).arg(fret));
            }
            if (fret < 0) {
                // The warning counts strings as players do, from 1 at the highest: the file's
                // string 0 of six is shown as string 6.
                belowString.push_back(QObject::tr("bar %1 note %2 (fret %3 on string %4 of \"%5\")")
                                          .arg(barIndex + 1).arg(noteId).arg(fret).arg(strings - fileString.toInt())
                                          .arg(part->partName()));
            }
            // A part not yet in the map starts at 0, so a negative fret doesn't lower the mark.
            int& highest = highestFrets[part];
            highest = qMax(highest, fret);
            return fret;
        };
        auto checkedPitch = [&](int pitch) {
            if (pitch < 0 || pitch > 127) {
                fail(QObject::tr("note %1: pitch %2").arg(noteId).arg(pitch));
            }
            return pitch;
        };

        // Kept as text so that a property not given (empty) differs from one given as 0. The pitch
        // is worked out after the loop because the properties may come in any order.
        QString stringText, fretText, toneText, octaveText, midiText, elementText, variationText, harmonic,
            harmonicFret;
        std::optional<int> concert;
        bool hopoOrigin = false;
        // the slide from an earlier note on the string ends on this one
        auto endSlide = [&](int string) {
            // Slides wait under string and staff, at most one for each pair, until a later note on
            // that string arrives.
            const auto origin = slideOrigins.find(std::make_pair(string, staffIdx));
            // The note can find itself here: when its Slide property comes before its String
            // property, it is already waiting as an origin by the time the string is read. It must
            // not end its own slide.
            if (origin != slideOrigins.end() && origin->second != note) {
                Note* from = origin->second;
                Glissando* g = new Glissando(score);
                g->setAnchor(Spanner::Anchor::NOTE);
                g->setStartElement(from);
                g->setEndElement(note);
                g->setTick(from->chord()->tick());
                g->setTick2(chord->tick());
                g->setTrack(staffIdx * VOICES);
                g->setTrack2(staffIdx * VOICES);
                g->setParent(from);
                g->setOwnText("");
                score->addElement(g);
                // a legato slide is slurred too
                if (legatoSlides.erase(from)) {
                    Slur* slur = new Slur(score);
                    slur->setTrack(from->track());
                    slur->setTrack2(track);
                    slur->setTick(from->chord()->tick());
                    slur->setTick2(chord->tick());
                    score->addElement(slur);
                }
                // The iterator can't be used after this; the note it led to was copied into from
                // beforehand.
                slideOrigins.erase(origin);
                // Closes the slur that the end of readNote opens for an on-beat grace note. That
                // one is filed under the staff's index, so it is looked up by staff here and not
                // by track.
                if (staffIdx < int(slurs.size()) && slurs[size_t(staffIdx)]) {
                    createSlur(false, staffIdx, chord);
                }
            }
        };
        for (QDomNode p = c.firstChild(); !p.isNull(); p = p.nextSibling()) {
            const QString name = p.toElement().attribute("name");
            const QString text = propertyText(p);
            if (name == "String") {
                stringText = text;
                endSlide(text.toInt());
            } else if (name == "Element") {
                elementText = text;
            } else if (name == "Variation") {
                variationText = text;
            } else if (name == "Fret") {
                fretText = text;
            } else if (name == "Tone") {
                toneText = text;
            } else if (name == "Octave") {
                octaveText = text;
            } else if (name == "Midi") {
                midiText = text;
            } else if (name == "ConcertPitch") {
                concert = concertPitch(p);
            } else if (name == "Slide") {
                // The value is a set of flags. Bits 1 and 2 mean a slide to a later note, bit 2
                // with a slur; the other bits go to createSlide. For 18 the note is stored as a
                // legato origin, and 16 remains for createSlide.
                int s = text.toInt();
                if (s & 3) {
                    int string = 0;
                    if (!stringText.isEmpty()) {
                        string = stringText.toInt();
                    } else {
                        // The String property may come after Slide, so it is searched for among
                        // all of the note's properties. If there is none, string 0 is used.
                        for (QDomNode q = c.firstChild(); !q.isNull(); q = q.nextSibling()) {
                            if (q.toElement().attribute("name") == "String") {
                                string = propertyText(q).toInt();
                                break;
                            }
                        }
                    }
                    // a note that slides on ends the slide into it first
                    endSlide(string);
                    // emplace() doesn't overwrite an entry. After endSlide the place is free
                    // unless this very note holds it, in which case the note isn't entered a
                    // second time.
                    if (slideOrigins.emplace(std::make_pair(string, staffIdx), note).second && (s & 2)) {
                        legatoSlides.insert(note);
                    }
                    s &= ~3;
                }
                if (s) {
                    createSlide(s, chord, staffIdx, note);
                }
            } else if (name == "HopoOrigin") {
                createSlur(true, track, chord);
                hopoOrigin = true;
            } else if (name == "HopoDestination") {
                // A note that both ends and begins a hammer-on or pull-off stands within a run.
                // Having just been read as an origin, it must not close the slur.
                if (!hopoOrigin) {
                    createSlur(false, track, chord);
                }
            } else if (name == "Muted") {
                if (enabled(p)) {
                    note->setHeadGroup(NoteHead::Group::HEAD_CROSS);
                    note->setGhost(true);
                }
            } else if (name == "Tapped") {
                if (enabled(p)) {
                    addTap(note);
                }
            } else if (name == "LeftHandTapped") {
                if (enabled(p)) {
                    Symbol* sym = new Symbol(score);
                    sym->setSym(SymId::articLaissezVibrerAbove);
                    note->add(sym);
                }
            } else if (name == "Bended") {
                if (enabled(p)) {
                    int origin = 0, destination = 0, offset1 = 15, offset2 = 0, destinationOffset = 60, middle = 0;
                    bool hasMiddle = false;
                    // The bend's values are separate properties that follow Bended, so the search
                    // starts at the next sibling.
                    for (QDomNode b = p.nextSibling(); !b.isNull(); b = b.nextSibling()) {
                        const QString bn = b.toElement().attribute("name");
                        if (bn == "BendOriginValue") {
                            origin = floatValue(b);
                        } else if (bn == "BendDestinationValue") {
                            destination = floatValue(b);
                        } else if (bn == "BendMiddleOffset1") {
                            offset1 = floatValue(b);
                        } else if (bn == "BendMiddleOffset2") {
                            offset2 = floatValue(b);
                        } else if (bn == "BendDestinationOffset") {
                            destinationOffset = floatValue(b);
                        } else if (bn == "BendMiddleValue") {
                            middle = floatValue(b);
                            hasMiddle = true;
                        }
                    }
                    Bend* bend = new Bend(score);
                    bend->points().append(PitchValue(0, origin));
                    // Without a middle value the destination is reached here and then held: with
                    // destination 100 and default offsets the points are (0, 0), (15, 100), (60,
                    // 100). With one, the middle is held from the first offset to the second.
                    bend->points().append(PitchValue(offset1, hasMiddle ? middle : destination));
                    if (hasMiddle) {
                        bend->points().append(PitchValue(offset2, middle));
                    }
                    bend->points().append(PitchValue(destinationOffset, destination));
                    bend->setTrack(track);
                    note->add(bend);
                }
            } else if (name == "PalmMuted") {
                if (enabled(p)) {
                    addPalmMute(note);
                }
            } else if (name == "HarmonicType") {
                const QDomElement h = p.firstChildElement("HType");
                const QString type = h.isNull() ? p.toElement().text() : h.text();
                static const std::map<QString, QString> labels {
                    { "Feedback", "Fdbk." }, { "Semi", "S.H." }, { "Pinch", "P.H." }, { "Tap", "T.H." },
                    { "Artificial", "A.H." },
                };
                const auto l = labels.find(type);
                // A type without a label keeps its own name. "Natural" has to stay out of the
                // table, because the pitch code below compares with that word.
                harmonic = l == labels.end() ? type : l->second;
            } else if (name == "HarmonicFret") {
                const QDomElement h = p.firstChildElement("HFret");
                harmonicFret = h.isNull() ? p.toElement().text() : h.text();
            }
        }

        // the pitch; a harmonic sounds above the open string (natural) or the fretted note
        const bool natural = harmonic == "Natural";
        // a capo sounds over the note: a pitch the file gives as sounding
        // lies the capo's frets above the note's
        const auto capo = capos.find(part);
        // Zero for a part without a capo and for a drum set, whose pitches name sounds and not
        // heights. With a capo at fret 2 a sounding 66 is written as 64.
        const int above = capo == capos.end() || part->instrument()->useDrumset() ? 0 : capo->second;
        // The first source that is present decides: the kit's articulation, the MIDI number, the
        // drum element, then tone or concert pitch for a note without a string, and last string
        // and fret.
        if (drumPitch >= 0) {
            note->setPitch(drumPitch);
        } else if (!midiText.isEmpty()) {
            // the pitch is the file's; the string and fret too, where it names
            // them. Under a capo the pitch is that of the fret: a named fret
            // gives it (files' MIDI numbers hold the capo or not), else the
            // MIDI number less the capo
            const int midi = checkedPitch(midiText.toInt());
            // The lower bound is needed because the capo is subtracted after the range check: MIDI
            // number 1 under a capo at fret 2 would be -1.
            note->setPitch(qMax(0, midi - above));
            if (!stringText.isEmpty() && stringText.toInt() >= 0 && !fretText.isEmpty()) {
                const int n = fileString(stringText);
                const int fret = checkedFret(fretText.toInt(), stringText);
                place(n, fret);
                if (above) {
                    note->setPitch(checkedPitch(stringPitch(n, fret)));
                }
            }
        } else if (!elementText.isEmpty()) {
            // An empty variation reads as 0, the element's basic sound.
            readDrumNote(note, elementText.toInt(), variationText.toInt());
        } else if (stringText.isEmpty() || stringText.toInt() < 0
                   || note->headGroup() == NoteHead::Group::HEAD_DIAMOND) {
            // Tone counts semitones within the octave, so octave 5 and tone 4 give 64. It goes
            // ahead of the concert pitch and is taken as written, while the concert pitch is a
            // sounding one and loses the capo.
            if (!toneText.isEmpty()) {
                note->setPitch(checkedPitch(12 * octaveText.toInt() + toneText.toInt()));
            } else if (concert) {
                note->setPitch(qMax(0, *concert - above));
            }
        } else {
            // A string without a fret is played open, as empty text reads as 0.
            const int n = fileString(stringText);
            const int fret = checkedFret(fretText.toInt(), stringText);
            place(n, fret);
            note->setPitch(checkedPitch(stringPitch(n, fret)));
        }
        // Both the type and the fret of the harmonic are needed; with just one of them the note
        // keeps its ordinary pitch.
        if (drumPitch < 0 && !harmonic.isEmpty() && !harmonicFret.isEmpty()) {
            // written as "12" or "12.000000"
            const int offset = harmonicOffset(harmonicFret.toDouble());
            // from where the string is stopped, as every fretted note: a file's
            // MIDI number may hold the harmonic already
            int base = note->pitch();
            if (!stringText.isEmpty() && stringText.toInt() >= 0) {
                const int n = fileString(stringText);
                // A string may be named without a fret, and then the MIDI branch has not placed
                // the note. The open string is its place.
                if (note->string() < 0 && fretText.isEmpty()) {
                    place(n, 0);
                }
                // On an open string of 40 and with an offset of 12, a natural harmonic gives 52,
                // and another type fretted at 5 gives 45 + 12 = 57.
                base = stringPitch(n, natural ? 0 : fretText.toInt());
            }
            setHarmonic(note, checkedPitch(base + offset), natural ? QString() : harmonic);
        }

        // the note's pass
        if (tie) {
            // Comes after the pitch and the harmonic, because makeTie may match by pitch and
            // replaces the note's own fret and pitch with those of the origin.
            makeTie(note);
        }
        if (trill) {
            addArticulation(score, note, SymId::ornamentTrill);
        }
        const QString tremolo = beat.firstChildElement("Tremolo").text();
        // The tremolo belongs to the chord but is met again with each note of the beat, so it is
        // added just once.
        if ((tremolo == "1/2" || tremolo == "1/4" || tremolo == "1/8") && !chord->tremolo()) {
            Tremolo* t = new Tremolo(score);
            t->setTremoloType(tremolo == "1/2" ? TremoloType::R8 : tremolo == "1/4" ? TremoloType::R16 : TremoloType::R32);
            chord->add(t);
        }
        const QString wah = beat.firstChildElement("Wah").text();
        if (wah == "Open") {
            addArticulation(score, note, SymId::brassMuteOpen);
        } else if (wah == "Closed") {
            addArticulation(score, note, SymId::brassMuteClosed);
        }
        const QDomElement accent = noteNode.firstChildElement("Accent");
        if (!accent.isNull()) {
            // The number is compared whole; one without a case, such as 1, gives a staccato.
            switch (accent.text().toInt()) {
            case 2: addArticulation(score, note, SymId::articStaccatissimoAbove); break;
            case 4: addArticulation(score, note, SymId::articMarcatoAbove); break;
            case 8: addArticulation(score, note, SymId::articAccentAbove); break;
            case 16: addArticulation(score, note, SymId::articTenutoAbove); break;
            default: addArticulation(score, note, SymId::articStaccatoAbove); break;
            }
        }
        const QString ornament = noteNode.firstChildElement("Ornament").text();
        if (ornament == "InvertedTurn") {
            addArticulation(score, note, SymId::ornamentTurn);
        } else if (ornament == "Turn") {
            addArticulation(score, note, SymId::ornamentTurnInverted);
        } else if (ornament == "LowerMordent") {
            addArticulation(score, note, SymId::ornamentMordent);
        } else if (ornament == "UpperMordent") {
            addArticulation(score, note, SymId::ornamentShortTrill);
        }
        applyBeatEffects(beat, note, staffIdx, track, barreDone, whammyDone);
        static const std::map<QString, int> dynamics {
            { "PPP", 1 }, { "PP", 2 }, { "P", 3 }, { "MP", 4 }, { "MF", 5 }, { "F", 6 }, { "FF", 7 }, { "FFF", 8 },
        };
        const QDomElement dynamic = beat.firstChildElement("Dynamic");
        if (!dynamic.isNull()) {
            const auto d = dynamics.find(dynamic.text());
            const int value = d == dynamics.end() ? 0 : d->second;
            // A dynamic is written where it changes on the track: MF, MF, F gives two marks. A
            // name not in the table counts as 0. The list must have an entry for the track, as the
            // index isn't checked.
            if (value != lastDynamics[size_t(track)]) {
                lastDynamics[size_t(track)] = value;
                addDynamic(note, value);
            }
        }
        QDomElement fingering = noteNode.firstChildElement("LeftFingering");
        const bool left = !fingering.isNull();
        // The right hand is read only when the left has no fingering, and its letters are kept as
        // they stand.
        if (!left) {
            fingering = noteNode.firstChildElement("RightFingering");
        }
        if (!fingering.isNull()) {
            QString text = fingering.text();
            if (left) {
                static const std::map<QString, QString> names {
                    { "Open", "O" }, { "P", "t" }, { "I", "1" }, { "M", "2" }, { "A", "3" }, { "C", "4" },
                };
                const auto n = names.find(text);
                if (n != names.end()) {
                    text = n->second;
                }
            }
            Fingering* f = new Fingering(score);
            // The text goes in as markup, so characters such as < and & have to be escaped first.
            f->setXmlText(XmlWriter::xmlString(text));
            note->add(f);
            f->reset();
        }
        const QDomElement arpeggio = beat.firstChildElement("Arpeggio");
        // A brush set by applyBeatEffects above already fills the chord's arpeggio and therefore
        // wins over this one.
        if (!arpeggio.isNull() && !chord->arpeggio()) {
            Arpeggio* a = new Arpeggio(score);
            a->setArpeggioType(arpeggio.text() == "Up" ? ArpeggioType::DOWN : ArpeggioType::NORMAL);
            chord->add(a);
        }
        if (!noteNode.firstChildElement("LetRing").isNull()) {
            addLetRing(note);
        }
        const QString freeText = beat.firstChildElement("FreeText").text();
        if (!freeText.isEmpty()) {
            Segment* seg = chord->segment();
            bool found = false;
            // The text belongs to the beat, but each of its notes comes by here. Looking through
            // the segment's annotations for the same text on the same staff keeps it from being
            // repeated, also when another voice of the staff brought it.
            for (Element* e : seg->annotations()) {
                found = found
                        || (e->type() == ElementType::STAFF_TEXT && e->track() / VOICES == staffIdx
                            && static_cast<StaffText*>(e)->plainText() == freeText);
            }
            if (!found) {
                StaffText* st = new StaffText(score, Tid::STAFF);
                st->setXmlText(XmlWriter::xmlString(freeText));
                st->setTrack(track);
                seg->add(st);
            }
        }
        if (!noteNode.firstChildElement("AntiAccent").isNull()) {
            note->setGhost(true);
        }
        const QString fading = beat.firstChildElement("Fadding").text();
        if (fading == "FadeIn") {
            addArticulation(score, note, SymId::guitarFadeIn, true);
        } else if (fading == "FadeOut") {
            addArticulation(score, note, SymId::guitarFadeOut, true);
        } else if (fading == "VolumeSwell") {
            addArticulation(score, note, SymId::guitarVolumeSwell, true);
        }
        const QDomElement vibrato = noteNode.firstChildElement("Vibrato");
        if (!vibrato.isNull()) {
            addVibrato(note, vibrato.text() == "Slight" ? Vibrato::Type::GUITAR_VIBRATO
                                                        : Vibrato::Type::GUITAR_VIBRATO_WIDE);
        }
        // The spelling is taken from the pitch, so it has to wait until the tie and the harmonic
        // have had their chance to change it.
        note->setTpcFromPitch();
        // Last of all, since the steps above work with the pitch before the ottava; later notes
        // get back to it through pitchBeforeOttava.
        applyOttava(note, track, hasOttavia);
    }

    // a slide from an on-beat grace note is slurred to its chord
    if (note && graceText == "OnBeat") {
        // Applies if this note is still waiting as the origin of a slide. The slur is opened under
        // the staff's index, where endSlide closes it when the slide arrives.
        for (const auto& origin : slideOrigins) {
            if (origin.second == note) {
                createSlur(true, staffIdx, chord);
            }
        }
    }
}

// Gives a string and fret to the notes of a chord that have none, on parts with strings and at
// least two staves; drum parts are left as they are. The choice is made on the staff's own strings
// and then carried over to the part's, which may be numbered differently.
void GuitarPro6::fretByPitch(Chord* chord, int staffIdx)
{
    const Part* part = score->staff(staffIdx)->part();
    const StringData* sd = part->instrument()->stringData();
    if (part->nstaves() < 2 || sd->strings() == 0 || part->instrument()->useDrumset() || drumArticulations.count(part)) {
        return;
    }
    // With a string on all the notes there is nothing to choose, and the tuning work below is
    // spared.
    if (std::none_of(chord->notes().begin(), chord->notes().end(), [](const Note* n) { return n->string() < 0; })) {
        return;
    }
    // the staff's open strings, lowest first: its own tuning or its part's
    std::vector<int> open;
    const auto tuning = staffTunings.find(staffIdx);
    if (tuning != staffTunings.end()) {
        open = tuning->second;
    } else {
        for (const instrString& s : sd->stringList()) {
            open.push_back(s.pitch);
        }
    }
    // The staff's tuning joined with the part's number of frets, so the choice sees the strings
    // this staff really has.
    const StringData staffStrings(sd->frets(), int(open.size()), open.data());
    // a string of the staff (0 its highest) as the part's string of the same open pitch, -1 for none
    const QList<instrString>& partStrings = sd->stringList();
    // For open strings 40, 45, 50, 55, 59, 64, string 0 is the 64; if the part has a 64 at the end
    // of its list of six, the result is 0 as well.
    auto partString = [&](int s) {
        const int pitch = open[open.size() - 1 - size_t(s)];
        for (int i = 0; i < partStrings.size(); ++i) {
            if (partStrings[i].pitch == pitch) {
                return partStrings.size() - 1 - i;
            }
        }
        return -1;
    };
    // the notes as the staff's strings hold them, those with a string keeping it
    std::vector<StringData::FretNote> notes;
    for (const Note* n : chord->notes()) {
        int string = -1;
        // The mapping run backwards: the staff string whose part string is the note's. A note
        // without a string skips the loop, and one whose string the staff lacks keeps -1 and is
        // passed on as unplaced.
        for (int s = 0; n->string() >= 0 && s < staffStrings.strings(); ++s) {
            if (partString(s) == n->string()) {
                string = s;
            }
        }
        const bool harmonic = n->headGroup() == NoteHead::Group::HEAD_DIAMOND;
        notes.push_back({ pitchBeforeOttava(n), string, string >= 0 ? n->fret() : -1, false, harmonic });
    }
    // The whole chord is passed at once, placed notes included, so that the strings already in use
    // are known when the others are chosen.
    staffStrings.fretNotes(notes, nullptr, Fraction(0, 1));
    for (size_t i = 0; i < notes.size(); ++i) {
        // Entry i must belong to note i of the chord, as it did when the list was filled;
        // reordering either list in between would give frets to the wrong notes.
        Note* n = chord->notes()[i];
        // a harmonic sounds over a fret its pitch does not name
        if (n->string() >= 0 || notes[i].string < 0 || notes[i].harmonic) {
            continue;
        }
        int string = partString(notes[i].string);
        int fret = notes[i].fret;
        // The part may have no string of that open pitch. Then the part's own strings are asked
        // for the pitch, replacing string and fret together; if that fails too, the note stays
        // without a string.
        if (string < 0 && !sd->convertPitch(notes[i].pitch, nullptr, Fraction(0, 1), &string, &fret)) {
            continue;
        }
        n->setString(string);
        n->setFret(fret);
        n->setFretConflict(notes[i].fretConflict);
    }
}

}  // namespace Cv
