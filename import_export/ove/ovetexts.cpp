// Lyrics, chord symbols, repeat marks and endings, dynamics, expression
// texts, and the lines: slurs, glissandos, hairpins and octave lines.

#include <algorithm>
#include <vector>

#include <QPointF>

#include "notes/chord.h"
#include "text/chordlist.h"
#include "marks/dynamic.h"
#include "spanners/glissando.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "text/jump.h"
#include "text/lyrics.h"
#include "text/marker.h"
#include "model/measure.h"
#include "measuretotick.h"
#include "spanners/ottava.h"
#include "ovesong.h"
#include "ovetocanzo.h"
#include "notes/pitchspelling.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "text/text.h"
#include "text/textstyle.h"
#include "spanners/volta.h"

namespace Cv {

// Turns the type into its name by using it as an index, so the table has to keep the order of the
// enum: 4 gives "mp" and 5 gives "mf". Adding a type in the middle of the enum means adding its
// name at the same place here.
QString OveDynamics_To_Dynamics(OVE::DynamicsType type)
{
    static const char* const names[] = { "pppp", "ppp", "pp", "p", "mp", "mf", "f", "ff",
                                         "fff", "ffff", "sf", "fz", "sfz", "sffz", "fp", "sfp" };
    const unsigned index = static_cast<unsigned>(type);
    // The table has 16 names, so 0 to 15 are looked up and anything from 16 on becomes
    // "other-dynamics". Going through unsigned makes one comparison enough, as a negative value
    // would turn into a very large one.
    return index < sizeof(names) / sizeof(names[0]) ? QString(names[index]) : QString("other-dynamics");
}

namespace {

// Takes a tick counted from the start of the score, while getSegmentR() wants one counted from the
// start of the bar. For a bar that begins at 1920, tick 2400 becomes 480. Callers use the result
// without a null test and so rely on getting a segment.
Segment* segmentAt(Measure* measure, int ticks)
{
    return measure->getSegmentR(SegmentType::ChordRest, Fraction::fromTicks(ticks) - measure->tick());
}

}  // namespace

// Hangs each lyric on the chord or rest that already stands at its tick in this track, so the
// notes of the bar have to be converted first. A lyric with nothing to hang on is left out.
void OveToCanzo::convertLyrics(Measure* measure, int part, int staff, int track)
{
    const OVE::MeasureData* data = _ove->getMeasureData(part, staff, measure->no());
    if (!data) {
        return;
    }
    const QList<OVE::MusicData*> lyrics = data->getMusicDatas(OVE::MusicDataType::Lyric);
    for (const OVE::MusicData* e : lyrics) {
        const OVE::Lyric* l = static_cast<const OVE::Lyric*>(e);
        // The element's tick is counted within its bar in the file's terms; _mtt turns bar and
        // tick into a position in the whole score.
        Segment* seg = segmentAt(measure, _mtt->getTick(measure->no(), e->getTick()));
        Element* cr = seg->element(track);
        // Tested before the Lyrics object is made, so skipping leaves nothing to delete.
        if (!cr) {
            continue;
        }
        Lyrics* lyric = new Lyrics(_score);
        lyric->setNo(l->getVerse());
        // The setter expects marked-up text. Escaping keeps a plain "<" or "&" in a verse from
        // being read as markup.
        lyric->setXmlText(l->getLyric().toHtmlEscaped());
        lyric->setTrack(track);
        static_cast<ChordRest*>(cr)->add(lyric);
    }
}

// Builds each chord symbol from root, bass and kind, and puts it on the segment itself. Unlike a
// lyric it needs no chord or rest in the track.
void OveToCanzo::convertHarmonys(Measure* measure, int part, int staff, int track)
{
    const OVE::MeasureData* data = _ove->getMeasureData(part, staff, measure->no());
    if (!data) {
        return;
    }
    // The seven note letters are numbered 0 to 6. A root outside that range leaves the symbol
    // without one, and a bass outside it is ignored.
    auto inSteps = [](int step) { return step >= 0 && step <= 6; };
    const QList<OVE::MusicData*> harmonies = data->getMusicDatas(OVE::MusicDataType::Harmony);
    for (const OVE::MusicData* e : harmonies) {
        const OVE::Harmony* h = static_cast<const OVE::Harmony*>(e);
        Harmony* harmony = new Harmony(_score);
        harmony->setTrack(track);
        if (inSteps(h->getRoot())) {
            // Alterations are held between double flat and double sharp, so a 3 in the file is
            // treated as 2 and can't produce an accidental the enum lacks.
            harmony->setRootTpc(step2tpc(h->getRoot(), static_cast<AccidentalVal>(qBound(-2, h->getAlterRoot(), 2))));
        }
        // A bass of -1 means there is none, and one equal to the root in both step and alteration
        // adds nothing to the symbol. With root 0 unaltered, bass 2 is written, and so is bass 0
        // raised by 1.
        if (h->getBass() != -1 && (h->getBass() != h->getRoot() || h->getAlterBass() != h->getAlterRoot())
            && inSteps(h->getBass())) {
            harmony->setBassTpc(step2tpc(h->getBass(), static_cast<AccidentalVal>(qBound(-2, h->getAlterBass(), 2))));
        }
        // no kind text: a plain major chord, as a saved score reads it
        const QString kind = h->getHarmonyType().isEmpty() ? QStringLiteral("major") : h->getHarmonyType();
        const ChordDescription* cd = harmony->fromXml(kind);
        // a kind the chord list knows by name: reading a saved score finds it so too
        if (!cd) {
            cd = harmony->descr(kind);
        }
        if (cd) {
            harmony->setChordId(cd->id);
            // value(0) returns an empty string when the description has no names, where at(0)
            // would fail.
            harmony->setExtensionName(cd->names.value(0));
        } else {
            // The kind is unknown to the chord list, so the id says so and the file's own text is
            // kept as the extension; the symbol still shows what was written.
            harmony->setChordId(-1);
            harmony->setExtensionName(h->getHarmonyType());
        }
        // Has to follow the root, bass and chord settings above, since the symbol is drawn from
        // them.
        harmony->render();
        segmentAt(measure, _mtt->getTick(measure->no(), e->getTick()))->add(harmony);
    }
}

// Handles two kinds of marks: repeat symbols, which belong to the bar for all staves, and numbered
// endings, which become voltas over a range of bars.
void OveToCanzo::convertRepeats(Measure* measure, int part, int staff, int track)
{
    const OVE::MeasureData* data = _ove->getMeasureData(part, staff, measure->no());
    if (!data) {
        return;
    }
    const QList<OVE::MusicData*> repeats = data->getMusicDatas(OVE::MusicDataType::RepeatSymbol);
    for (const OVE::MusicData* e : repeats) {
        // Filled by one of the two lambdas below through their reference capture. It stays null
        // for a repeat type that has no counterpart in the score, and such a symbol is skipped.
        Element* element = nullptr;
        auto marker = [&](Marker::Type type) {
            Marker* m = new Marker(_score);
            m->setMarkerType(type);
            element = m;
        };
        auto jump = [&](Jump::Type type) {
            Jump* j = new Jump(_score);
            j->setJumpType(type);
            element = j;
        };
        switch (static_cast<const OVE::RepeatSymbol*>(e)->getRepeatType()) {
        case OVE::RepeatType::Segno:
            marker(Marker::Type::SEGNO);
            break;
        case OVE::RepeatType::Coda:
            marker(Marker::Type::CODA);
            break;
        case OVE::RepeatType::ToCoda:
            marker(Marker::Type::TOCODA);
            break;
        case OVE::RepeatType::DSAlCoda:
            jump(Jump::Type::DS_AL_CODA);
            break;
        case OVE::RepeatType::DSAlFine:
            jump(Jump::Type::DS_AL_FINE);
            break;
        case OVE::RepeatType::DCAlCoda:
            jump(Jump::Type::DC_AL_CODA);
            break;
        case OVE::RepeatType::DCAlFine:
            jump(Jump::Type::DC_AL_FINE);
            break;
        case OVE::RepeatType::Fine:
            marker(Marker::Type::FINE);
            break;
        default:
            break;
        }
        if (!element) {
            continue;
        }
        // marks of the whole system: a saved score repeats them in every
        // staff, so one in the first track stands for all staves
        bool known = false;
        // The type is compared first, which makes the casts that follow valid; only then are the
        // marker or jump kinds compared. A Segno and a Coda in one bar are both kept, while a
        // second Segno is not.
        for (const Element* e : measure->el()) {
            if (e->type() == element->type()
                && (e->type() == ElementType::MARKER
                    ? static_cast<const Marker*>(e)->markerType() == static_cast<Marker*>(element)->markerType()
                    : static_cast<const Jump*>(e)->jumpType() == static_cast<Jump*>(element)->jumpType())) {
                known = true;
            }
        }
        if (known) {
            // The bar has not taken the element yet, so it is still ours to delete.
            delete element;
            continue;
        }
        // Track 0 whatever staff the symbol was found in, since one mark serves the system.
        element->setTrack(0);
        measure->add(element);
    }

    // Only endings that begin in this bar are asked for, so one that spans several bars yields a
    // single volta.
    const QList<OVE::MusicData*> endings
        = data->getCrossMeasureElements(OVE::MusicDataType::NumericEnding, OVE::MeasureData::PairType::Start);
    for (const OVE::MusicData* e : endings) {
        const OVE::NumericEnding* ending = static_cast<const OVE::NumericEnding*>(e);
        const int start = _mtt->getTick(measure->no(), 0);
        // an end past the last bar ends with the piece
        const int endBar = std::min(measure->no() + ending->stop()->getMeasure(), _ove->getMeasureCount());
        // The end is the first tick of endBar, which itself stays outside. In bar 2 a stop
        // distance of 1 gives the start of bar 3, so the volta covers bar 2 alone. An index equal
        // to the bar count stands for the end of the piece.
        const int end = _mtt->getTick(endBar, 0);
        // A stop distance of 0 gives equal ticks. Such an ending has no length and is dropped
        // before a volta is created.
        if (start >= end) {
            continue;
        }
        Volta* volta = new Volta(_score);
        volta->setTrack(track);
        volta->setTick(Fraction::fromTicks(start));
        volta->setTick2(Fraction::fromTicks(end));
        volta->setVoltaType(Volta::Type::CLOSED);
        volta->setText(ending->getText());
        std::vector<int> numbers;
        for (int n : ending->getNumbers()) {
            numbers.push_back(n);
        }
        volta->setEndings(numbers);
        _score->addElement(volta);
    }
}

// Places each dynamic on the segment at its tick, with or without a note there. None is dropped
// for its type, as the name lookup has a fallback for unknown ones.
void OveToCanzo::convertDynamics(Measure* measure, int part, int staff, int track)
{
    const OVE::MeasureData* data = _ove->getMeasureData(part, staff, measure->no());
    if (!data) {
        return;
    }
    const QList<OVE::MusicData*> dynamics = data->getMusicDatas(OVE::MusicDataType::Dynamics);
    for (const OVE::MusicData* e : dynamics) {
        Dynamic* dynamic = new Dynamic(_score);
        dynamic->setDynamicType(OveDynamics_To_Dynamics(static_cast<const OVE::Dynamics*>(e)->getDynamicsType()));
        dynamic->setTrack(track);
        segmentAt(measure, _mtt->getTick(measure->no(), e->getTick()))->add(dynamic);
    }
}

// Escapes the text for the same reason as lyrics, then attaches it to the segment, so it may stand
// where this track has no note.
void OveToCanzo::convertExpressions(Measure* measure, int part, int staff, int track)
{
    const OVE::MeasureData* data = _ove->getMeasureData(part, staff, measure->no());
    if (!data) {
        return;
    }
    const QList<OVE::MusicData*> texts = data->getMusicDatas(OVE::MusicDataType::Expressions);
    for (const OVE::MusicData* e : texts) {
        // a staff text: a saved score reads texts of a segment as such
        StaffText* text = new StaffText(_score, Tid::EXPRESSION);
        text->setXmlText(static_cast<const OVE::Expressions*>(e)->getText().toHtmlEscaped());
        text->setTrack(track);
        segmentAt(measure, _mtt->getTick(measure->no(), e->getTick()))->add(text);
    }
}

// Looks up the note containers at both ends and takes the slur's ticks from them and not from the
// stored positions, so that both ends land on notes. Run for the bar where the slur starts, it may
// reach into later bars.
void OveToCanzo::convertSlurs(Measure* measure, int part, int staff, int track)
{
    const OVE::MeasureData* data = _ove->getMeasureData(part, staff, measure->no());
    if (!data) {
        return;
    }
    const QList<OVE::MusicData*> slurs
        = data->getCrossMeasureElements(OVE::MusicDataType::Slur, OVE::MeasureData::PairType::Start);
    for (const OVE::MusicData* e : slurs) {
        const OVE::Slur* z = static_cast<const OVE::Slur*>(e);
        const OVE::NoteContainer* from = getContainerByPos(part, staff, *z->start());
        // The stop counts its bars from the start, so it is shifted by the start bar before the
        // lookup: start bar 4 and stop 2 mean bar 6.
        const OVE::NoteContainer* to
            = getContainerByPos(part, staff, z->stop()->shiftMeasure(z->start()->getMeasure()));
        // Without a container at both ends there is no tick to tie the slur to, so it is left out.
        if (!from || !to) {
            continue;
        }
        const int startTick = _mtt->getTick(z->start()->getMeasure(), from->getTick());
        const int endTick = _mtt->getTick(z->start()->getMeasure() + z->stop()->getMeasure(), to->getTick());
        Slur* slur = new Slur(_score);
        slur->setSlurDirection(z->getShowOnTop() ? Direction::UP : Direction::DOWN);
        slur->setTick(Fraction::fromTicks(startTick));
        slur->setTick2(Fraction::fromTicks(endTick));
        slur->setTrack(track);
        // an end on the other staff of the part; outside the part it stays
        const int staffIndex = track / VOICES + to->getOffsetStaff();
        // track / VOICES is the staff in the whole score; taking away the staff's number within
        // the part gives the part's first staff. With four voices to a staff, track 12 is staff 3,
        // and as staff 1 of its part it puts the first at 2.
        const int partFirst = track / VOICES - staff;
        const bool inPart = staffIndex >= partFirst && staffIndex < partFirst + _ove->getStaffCount(part);
        // Moving by whole staves keeps the voice: from track 12 an offset of -1 gives track 8. The
        // range test keeps a bad offset from tying the slur to another instrument.
        slur->setTrack2(inPart ? track + VOICES * to->getOffsetStaff() : track);
        _score->addSpanner(slur);
    }
}

// Adds no line to the score; it only sets a flag on a chord already in this bar, so it depends on
// the notes having been converted.
void OveToCanzo::convertGlissandos(Measure* measure, int part, int staff, int track)
{
    const OVE::MeasureData* data = _ove->getMeasureData(part, staff, measure->no());
    if (!data) {
        return;
    }
    const QList<OVE::MusicData*> glissandos
        = data->getCrossMeasureElements(OVE::MusicDataType::Glissando, OVE::MeasureData::PairType::All);
    for (const OVE::MusicData* e : glissandos) {
        const OVE::NoteContainer* from = getContainerByPos(part, staff, *e->start());
        const OVE::NoteContainer* to
            = getContainerByPos(part, staff, e->stop()->shiftMeasure(e->start()->getMeasure()));
        // Both ends have to be found in the file's data, otherwise the glissando is ignored.
        if (!from || !to) {
            continue;
        }
        Element* cr = measure->findChordRest(Fraction::fromTicks(_mtt->getTick(measure->no(), e->getTick())), track);
        // The lookup may give nothing or a rest. The type test has to come before the cast, since
        // only a Chord carries this flag.
        if (cr && cr->type() == ElementType::CHORD) {
            // the chord only notes that it ends a glissando
            static_cast<Chord*>(cr)->setEndsGlissando(true);
        }
    }
}

void OveToCanzo::convertWedges(Measure* measure, int part, int staff, int track)
{
    const OVE::MeasureData* data = _ove->getMeasureData(part, staff, measure->no());
    if (!data) {
        return;
    }
    const QList<OVE::MusicData*> wedges
        = data->getCrossMeasureElements(OVE::MusicDataType::Wedge, OVE::MeasureData::PairType::All);
    for (const OVE::MusicData* e : wedges) {
        const OVE::Wedge* w = static_cast<const OVE::Wedge*>(e);
        const int quarter = _ove->getQuarter();
        const int endBar = measure->no() + w->stop()->getMeasure();
        // Wedge ends are stored as offsets in the file's units and not as ticks, so they pass
        // through unitToTick() with the song's quarter length before being placed in the bar.
        const int startTick = _mtt->getTick(measure->no(), MeasureToTick::unitToTick(w->start()->getOffset(), quarter));
        // The end is held to the end of the last bar, so a wedge that runs past the piece stops
        // with it.
        const int endTick = std::min(_mtt->getTick(endBar, MeasureToTick::unitToTick(w->stop()->getOffset(), quarter)),
                                     _mtt->getTick(_ove->getMeasureCount(), 0));
        // Checked after the cap, so a wedge that has lost its whole length by it is dropped too.
        if (startTick >= endTick) {
            continue;
        }
        Hairpin* hairpin = new Hairpin(_score);
        // Two wedge types mean getting softer; whatever else the file holds becomes a crescendo.
        const bool decres
            = w->getWedgeType() == OVE::WedgeType::DecresLine || w->getWedgeType() == OVE::WedgeType::Decres;
        hairpin->setHairpinType(decres ? HairpinType::DECRESC_HAIRPIN : HairpinType::CRESC_HAIRPIN);
        hairpin->setTrack(track);
        hairpin->setTick(Fraction::fromTicks(startTick));
        hairpin->setTick2(Fraction::fromTicks(endTick));
        // Ties both ends to ticks, so the hairpin may begin or end between notes.
        hairpin->setAnchor(Spanner::Anchor::SEGMENT);
        _score->addSpanner(hairpin);
        // Called after addSpanner(), when the hairpin is part of the score and has its final ticks
        // and type.
        _score->updateHairpin(hairpin);
    }
}

// Pairs octave line starts with their stops over all bars of one track. It walks the whole track
// at once, unlike the methods above that take one bar, because the two points often lie in
// different bars.
void OveToCanzo::convertTrackElements(int g)
{
    // The line started but not yet stopped, at most one at a time. It belongs to this method until
    // addSpanner() takes it, so each path that gives it up has to delete it.
    Ottava* open = nullptr;
    for (int j = 0; j < _ove->getTrackBarCount(); ++j) {
        const OVE::MeasureData* data = _ove->getMeasureData(g, j);
        if (!data) {
            continue;
        }
        const QList<OVE::MusicData*> points = data->getMusicDatas(OVE::MusicDataType::OctaveShiftEndPoint);
        for (const OVE::MusicData* e : points) {
            const OVE::OctaveShiftEndPoint* o = static_cast<const OVE::OctaveShiftEndPoint*>(e);
            const Fraction tick = Fraction::fromTicks(_mtt->getTick(j, e->getTick()));
            if (o->getOctaveShiftPosition() == OVE::OctaveShiftPosition::Start) {
                // A start while a line is open discards that line and opens no new one, so the
                // next stop finds nothing to close and is passed over.
                if (open) {
                    delete open;
                    open = nullptr;
                    continue;
                }
                open = new Ottava(_score);
                open->setTrack(g * VOICES);
                const double sp = _score->spatium();
                switch (o->getOctaveShiftType()) {
                case OVE::OctaveShiftType::Up8:
                    open->setOttavaType(OttavaType::OTTAVA_8VA);
                    // Offsets are in staff spaces and y grows downward: -3 lies above the staff. A
                    // five-line staff is 4 spaces high, so the 8 used for lines below lies 4 under
                    // its bottom line.
                    open->setOffset(QPointF(0.0, -3.0 * sp));
                    break;
                case OVE::OctaveShiftType::Down8:
                    open->setOttavaType(OttavaType::OTTAVA_8VB);
                    open->setOffset(QPointF(0.0, 8.0 * sp));
                    break;
                case OVE::OctaveShiftType::Up15:
                    open->setOttavaType(OttavaType::OTTAVA_15MA);
                    open->setOffset(QPointF(0.0, -3.0 * sp));
                    break;
                case OVE::OctaveShiftType::Down15:
                    open->setOttavaType(OttavaType::OTTAVA_15MB);
                    open->setOffset(QPointF(0.0, 8.0 * sp));
                    break;
                default:
                    open->setOttavaType(OttavaType::OTTAVA_8VA);
                    break;
                }
                open->setTick(tick);
            } else if (o->getOctaveShiftPosition() == OVE::OctaveShiftPosition::Stop && open) {
                // A stop at or before the start would give a line of no or negative length, so the
                // line is dropped.
                if (tick <= open->tick()) {
                    delete open;
                    open = nullptr;
                    continue;
                }
                open->setTick2(tick);
                _score->addSpanner(open);
                // The staff can work out its octave shifts anew only once the line is in the
                // score, hence after addSpanner().
                if (Staff* st = _score->staff(g)) {
                    st->updateOttava();
                }
                // The score holds the line now. Clearing the pointer keeps the delete at the end
                // from destroying it and lets the next start open a new one.
                open = nullptr;
            }
        }
    }
    // never stopped: dropped
    delete open;
}

}  // namespace Cv
