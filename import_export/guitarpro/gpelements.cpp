// The Guitar Pro reader's builders of note and beat effects: lines kept open
// from chord to chord, slides, texts on notes, dynamics and beat effects.

#include "guitarpro.h"

#include "articulation.h"
#include "chord.h"
#include "chordline.h"
#include "dynamic.h"
#include "glissando.h"
#include "hairpin.h"
#include "letring.h"
#include "masterscore.h"
#include "note.h"
#include "ottava.h"
#include "palmmute.h"
#include "segment.h"
#include "slur.h"
#include "text.h"
#include "vibrato.h"

namespace Cv {

namespace {

// The slot of track in v, grown as needed.
template<class T>
T*& trackSlot(std::vector<T*>& v, int track)
{
    if (track >= int(v.size())) {
        v.resize(size_t(track) + 1, nullptr);
    }
    return v[size_t(track)];
}

// The chord-rest segment a chord sounds in: a grace chord's is its main chord's.
Segment* soundingSegment(Chord* chord)
{
    Element* p = chord->parent();
    if (p && p->type() == ElementType::CHORD) {
        return static_cast<Chord*>(p)->segment();
    }
    return chord->segment();
}

// Starts or extends the line of type L in slot for note's chord.
template<class L>
L* extendOrStart(std::vector<L*>& lines, Note* note, Score* score, bool (*usable)(L*, void*), void* arg)
{
    Chord* chord = note->chord();
    L*& slot = trackSlot(lines, note->track());
    if (slot) {
        if (slot->endElement() == chord) {
            return nullptr;
        }
        if (!usable(slot, arg) || slot->tick2() < chord->segment()->tick()) {
            slot = nullptr;
        } else {
            slot->setTick2(chord->tick() + chord->actualTicks());
            slot->setEndElement(chord);
            return nullptr;
        }
    }
    L* line = new L(score);
    slot = line;
    line->setTick(chord->segment()->tick());
    line->setTick2(chord->segment()->tick() + chord->actualTicks());
    line->setTrack(note->track());
    line->setTrack2(note->track());
    line->setStartElement(chord);
    line->setEndElement(chord);
    score->addElement(line);
    return line;
}

template<class L>
bool anyLine(L*, void*)
{
    return true;
}

bool sameVibrato(Vibrato* v, void* type)
{
    return v->vibratoType() == *static_cast<Vibrato::Type*>(type);
}

}  // namespace

void GuitarPro::createOttava(bool on, int track, ChordRest* cr, const QString& type)
{
    Ottava*& slot = trackSlot(ottavas, track);
    if (on) {
        if (slot) {
            return;
        }
        Ottava* ottava = new Ottava(score);
        ottava->setTrack(track);
        if (type == "8va") {
            ottava->setOttavaType(OttavaType::OTTAVA_8VA);
        } else if (type == "8vb") {
            ottava->setOttavaType(OttavaType::OTTAVA_8VB);
        } else if (type == "15ma") {
            ottava->setOttavaType(OttavaType::OTTAVA_15MA);
        } else if (type == "15mb") {
            ottava->setOttavaType(OttavaType::OTTAVA_15MB);
        }
        ottava->setTick(cr->tick());
        ottava->setTick2(cr->tick());
        slot = ottava;
        score->addElement(ottava);
    } else if (slot) {
        Ottava* ottava = slot;
        slot = nullptr;
        ottava->setTick2(cr->tick());
    }
}

void GuitarPro::createCrecDim(int staffIdx, int track, const Fraction& tick, bool crescendo)
{
    Hairpin*& slot = trackSlot(hairpins, staffIdx);
    Hairpin* hairpin = new Hairpin(score);
    hairpin->setHairpinType(crescendo ? HairpinType::CRESC_HAIRPIN : HairpinType::DECRESC_HAIRPIN);
    hairpin->setTrack(track);
    hairpin->setTrack2(track);
    hairpin->setTick(tick);
    hairpin->setTick2(tick);
    slot = hairpin;
    score->undoAddElement(hairpin);
}

void GuitarPro::createSlur(bool hasSlur, int index, ChordRest* cr)
{
    Slur*& slot = trackSlot(slurs, index);
    if (hasSlur && !slot) {
        Slur* slur = new Slur(score);
        slur->setParent(nullptr);
        slur->setTrack(cr->track());
        slur->setTrack2(cr->track());
        slur->setTick(cr->tick());
        slur->setTick2(cr->tick());
        slot = slur;
        score->addElement(slur);
    } else if (!hasSlur && slot) {
        Slur* slur = slot;
        slot = nullptr;
        slur->setTick2(cr->tick());
        slur->setTrack2(cr->track());
    }
}

void GuitarPro::addPalmMute(Note* note)
{
    extendOrStart<PalmMute>(palmMutes, note, score, anyLine<PalmMute>, nullptr);
}

void GuitarPro::addLetRing(Note* note)
{
    extendOrStart<LetRing>(letRings, note, score, anyLine<LetRing>, nullptr);
}

void GuitarPro::addVibrato(Note* note, Vibrato::Type type)
{
    if (Vibrato* v = extendOrStart<Vibrato>(vibratos, note, score, sameVibrato, &type)) {
        v->setVibratoType(type);
    }
}

void GuitarPro::createSlide(int sl, ChordRest* cr, int track, Note*)
{
    if ((sl == 1 || sl == 2) && cr->type() == ElementType::CHORD) {
        Chord* chord = static_cast<Chord*>(cr);
        Segment* prevSeg = cr->segment()->prev1(SegmentType::ChordRest);
        Element* prev = prevSeg ? prevSeg->element(track) : nullptr;
        // a glissando needs a note to start from: without one only the slur ends
        if (prev && prev->type() == ElementType::CHORD && !static_cast<Chord*>(prev)->notes().empty()
            && chord->upNote()) {
            Chord* prevChord = static_cast<Chord*>(prev);
            Note* start = prevChord->upNote();
            Glissando* s = new Glissando(score);
            s->setAnchor(Spanner::Anchor::NOTE);
            s->setStartElement(start);
            s->setTick(prevSeg->tick());
            s->setTrack(track);
            s->setParent(start);
            s->setText("");
            if (sl == 2) {
                createSlur(true, track, prevChord);
            }
            s->setEndElement(chord->upNote());
            s->setTick2(chord->segment()->tick());
            s->setTrack2(track);
            score->addElement(s);
        }
        if (sl == 2) {
            createSlur(false, track, cr);
        }
    }
    const struct {
        int bit;
        ChordLineType type;
    } lines[] = {
        { 4, ChordLineType::FALL },
        { 8, ChordLineType::DOIT },
        { 32, ChordLineType::PLOP },
        { 16, ChordLineType::SCOOP },
    };
    for (const auto& l : lines) {
        if (sl & l.bit) {
            ChordLine* cl = new ChordLine(score);
            cl->setChordLineType(l.type);
            cl->setStraight(true);
            cl->setTrack(cr->track());
            cr->add(cl);
        }
    }
}

Text* GuitarPro::addTextToNote(QString string, Align a, Note* note)
{
    Text* text = new Text(score, Tid::DEFAULT);
    text->setAlign(a);
    if (string.endsWith('\\')) {
        string.chop(1);
    }
    text->setPlainText(string);
    note->add(text);
    return text;
}

void GuitarPro::addTap(Note* note)
{
    addTextToNote("T", Align::CENTER, note);
}

void GuitarPro::addSlap(Note* note)
{
    addTextToNote("S", Align::CENTER, note);
}

void GuitarPro::addPop(Note* note)
{
    addTextToNote("P", Align::CENTER, note);
}

void GuitarPro::addDynamic(Note* note, int velocity)
{
    if (velocity < 0 || !note->chord()) {
        return;
    }
    static const char* const map[] = { "f", "ppp", "pp", "p", "mp", "mf", "f", "ff", "fff" };
    if (velocity >= int(sizeof(map) / sizeof(map[0]))) {
        return;
    }
    Segment* s = soundingSegment(note->chord());
    if (!s) {
        return;
    }
    const int first = note->staffIdx() * VOICES;
    for (const Element* e : s->annotations()) {
        if (e->type() == ElementType::DYNAMIC && e->track() >= first && e->track() < first + VOICES) {
            return;
        }
    }
    Dynamic* dyn = new Dynamic(score);
    dyn->setDynamicType(QString(map[velocity]));
    dyn->setTrack(note->track());
    s->add(dyn);
}

void GuitarPro::applyBeatEffects(Chord* chord, int beatEffect)
{
    Note* note = chord->upNote();
    if (!note) {
        return;
    }
    switch (beatEffect) {
    case 1:
        if (version > 300) {
            addTap(note);
        } else {
            addVibrato(note, Vibrato::Type::GUITAR_VIBRATO);
        }
        break;
    case 2: addSlap(note); break;
    case 3: addPop(note); break;
    case 4:
        if (version >= 400) {
            Articulation* a = new Articulation(score);
            a->setSymId(SymId::guitarFadeIn);
            a->setAnchor(ArticulationAnchor::TOP_STAFF);
            a->setPropertyFlags(Pid::ARTICULATION_ANCHOR, PropertyFlags::UNSTYLED);
            chord->add(a);
        }
        break;
    case 5:
    case 6: {
        Articulation* a = new Articulation(score);
        a->setSymId(beatEffect == 5 ? SymId::stringsUpBow : SymId::stringsDownBow);
        chord->add(a);
        break;
    }
    case 7: addVibrato(note, Vibrato::Type::VIBRATO_SAWTOOTH); break;
    default: break;
    }
}

void GuitarPro::createTuningString(int strings, const int tuning[])
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    QByteArray text;
    for (int i = 0; i < strings; ++i) {
        text += names[((tuning[i] % 12) + 12) % 12];
        text += ' ';
    }
    tunings.push_back(text);
}

}  // namespace Cv
