// MusicXML notes, chords and rests.

#include "exportmusicxml.h"

#include <algorithm>

#include "notes/accidental.h"
#include "marks/arpeggio.h"
#include "marks/barline.h"
#include "notes/beam.h"
#include "marks/breath.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "text/fingering.h"
#include "spanners/glissando.h"
#include "instruments/instrument.h"
#include "signatures/keysig.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "prefs/preferences.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "symbols/symbol.h"
#include "spanners/tie.h"
#include "edit/transpose.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "core/utils.h"

#include "canzotexttomxml.h"
#include "exportnotations.h"
#include "exportpartlist.h"
#include "exportsupport.h"
#include "musicxmlsupport.h"
#include "notations.h"

namespace Cv {

namespace {

// The note's chord length in the staff's local time.
Fraction stretchedDuration(const Note* note)
{
    // The length keeps the tuplet's shortening, so chord() has to multiply the ratio back in
    // before it can name the note type. A note without a staff is left unstretched.
    const Chord* c = note->chord();
    Fraction d = c->actualTicks();
    if (const Staff* st = note->staff()) {
        d *= st->timeStretch(c->tick());
    }
    return d.reduced();
}

// A cue note is both small and silent. A small note that still plays is not one: it keeps its tie
// elements and gets a cue-sized type instead.
bool isCueNote(const Note* note)
{
    return (note->small() || note->chord()->isSmall()) && !note->play();
}

// Both bar ends are excluded, since a tick on a barline belongs to the start or end of a bar and
// writeElement must not treat it as a change inside the bar.
bool isMidMeasure(const Fraction& tick, const Measure* m)
{
    return tick != m->tick() && tick != m->endTick();
}

bool hasTwoChordTremolo(const Chord* chord)
{
    return chord->tremolo() && chord->tremolo()->twoNotes();
}

// The voice number: voices 5 to 8 on a part's second staff and so on.
int mxmlVoiceNumber(const ChordRest* cr, int sstaff)
{
    // The staff number is 0 for a part written without staff numbers and 1 for the first staff,
    // and neither adds an offset. The third voice (index 2) on staff 2 becomes 3 + 4 = 7.
    int voice = cr->voice() + 1;
    if (sstaff > 0) {
        voice += VOICES * (sstaff - 1);
    }
    return voice;
}

// The products of the ratio numerators and denominators of a tuplet and every enclosing one.
void mxmlTupletRatioProducts(const Tuplet* t, int& numerators, int& denominators)
{
    // Nested tuplets multiply: a 3/2 triplet inside a 5/4 quintuplet gives 15 and 8. A null tuplet
    // leaves both at 1, so callers need no check of their own.
    numerators = 1;
    denominators = 1;
    for (; t; t = t->tuplet()) {
        numerators *= t->ratio().numerator();
        denominators *= t->ratio().denominator();
    }
    // Any minus sign is moved to the numerators, so the denominators, written as normal-notes,
    // come out positive.
    if (denominators < 0) {
        numerators = -numerators;
        denominators = -denominators;
    }
}

// The note factor is 2 for a chord in a two-chord tremolo, whose type is written at twice its
// length, and 1 otherwise. A tremolo chord inside a 3/2 triplet thus gets 6 actual notes in the
// time of 2.
void writeTimeModification(XmlWriter& xml, const Tuplet* tuplet, int noteFactor)
{
    int actual = noteFactor;
    int normal = 1;
    QString normalType;
    int normalDots = 0;
    if (tuplet) {
        int num = 1;
        int den = 1;
        mxmlTupletRatioProducts(tuplet, num, den);
        actual = noteFactor * num;
        normal = den;
        // The normal type is needed when a reader can't infer the tuplet's unit from the note
        // itself. A triplet of a quarter and an eighth has two elements against a numerator of 3,
        // so its base length is spelled out. Three equal eighths need no such hint.
        bool due = int(tuplet->elements().size()) != tuplet->ratio().numerator();
        for (const DurationElement* de : tuplet->elements()) {
            if (de->ticks() != tuplet->elements().front()->ticks()) {
                due = true;
            }
        }
        if (due) {
            // The tick count over four divisions turns the base length into a fraction of a whole
            // note, the form durationTypeName takes. That call also sets normalDots, which the
            // loop below writes out.
            const Fraction base = Fraction(tuplet->baseLen().ticks().ticks(), 4 * Canzo::division).reduced();
            normalType = durationTypeName(base, normalDots);
        }
    }
    // Equal counts change nothing, which covers the ordinary note outside a tuplet (1 and 1), so
    // no element is written.
    if (actual == normal) {
        return;
    }
    xml.stag("time-modification");
    xml.tag("actual-notes", actual);
    xml.tag("normal-notes", normal);
    if (!normalType.isEmpty()) {
        xml.tag("normal-type", normalType);
        for (int i = 0; i < normalDots; ++i) {
            xml.tagE("normal-dot");
        }
    }
    xml.etag();
}

// The microtonal alteration of the quarter-tone accidentals MusicXML writes as a decimal alter.
double mxmlMicrotonalAlter(const Accidental* acc)
{
    // Zero stands for no microtonal change, whether the accidental is absent or of another kind;
    // writeNotePitch then falls back to the whole-semitone alter.
    if (!acc) {
        return 0.0;
    }
    switch (acc->symbol()) {
    case SymId::accidentalQuarterToneFlatStein:
        return -0.5;
    case SymId::accidentalThreeQuarterTonesFlatZimmermann:
        return -1.5;
    case SymId::accidentalQuarterToneSharpStein:
        return 0.5;
    case SymId::accidentalThreeQuarterTonesSharpStein:
        return 1.5;
    default:
        return 0.0;
    }
}

// The octave moved by the ottava in effect.
int mxmlOttavaShift(const Note* note)
{
    // The difference between the two pitches is read as whole octaves: 12 semitones give 1 and -24
    // give -2. Any other difference counts as no shift.
    switch (note->ppitch() - note->pitch()) {
    case -12:
        return -1;
    case -24:
        return -2;
    case 12:
        return 1;
    case 24:
        return 2;
    default:
        return 0;
    }
}

// Step, alter and octave are worked out in one of three ways: from the pitch and capo on a
// tablature staff, from the staff line for a drumset, and otherwise from the spelling and pitch,
// or the line under a percussion clef. The result goes out as pitch or unpitched, whose child
// elements have different names but the same order.
void writeNotePitch(XmlWriter& xml, const Note* note, bool useDrumset)
{
    const Staff* st = note->staff();
    const Chord* chord = note->chord();
    const Fraction tick = chord->tick();
    QString step;
    int alter = 0;
    int octave = 0;
    bool unpitched = useDrumset;
    if (st->isTabStaff(Fraction(0, 1))) {
        // the pitch sounds with the capo and the instrument's transposition
        const int capo = st->capo(tick) >= 1 ? st->capo(tick) - 1 : 0;
        int tpc = note->tpc();
        if (capo > 0) {
            tpc = transposeTpc(tpc, Interval(capo), true);
        }
        step = tpc2stepName(tpc);
        alter = tpc2alterByKey(tpc, Key::C);
        const int chromatic = note->part()->instrument(tick)->transpose().chromatic;
        // The alteration is taken off before dividing so that the octave follows the written step.
        // A C flat at pitch 59, with no capo or transposition, gives (59 + 1) / 12 - 1 = 4, while
        // 59 / 12 - 1 would put it in octave 3.
        octave = (note->pitch() + capo - chromatic - alter) / 12 - 1;
    } else if (useDrumset) {
        const ClefType ct = st->clef(tick);
        // v counts staff steps downwards from F5. With a pitch offset of 45 it equals the note's
        // line, so v = 0 is F5, v = 3 is C5 and v = 4 is B4.
        int v = note->line() - (ClefInfo::pitchOffset(ct) - 45);
        const int lines = st->lines(Fraction(0, 1));
        if (lines == 1) {
            v += 8;
        } else if (lines == 3) {
            v += 2;
        }
        // Adding 700, a multiple of 7, keeps the index from going negative for notes above F5
        // without changing the letter. For v = -1 the index is 699 % 7 = 6, a G.
        step = QString(QChar("FEDCBAG"[(v + 700) % 7]));
        // The constant 703 makes the octave change between C and B: v = 3 gives 700 / 7 - 95 = 5
        // and v = 4 gives 699 / 7 - 95 = 4. The large base also keeps the division positive, where
        // truncation equals rounding down.
        octave = (703 - v) / 7 - 95;
    } else {
        step = tpc2stepName(note->tpc());
        alter = tpc2alterByKey(note->tpc(), Key::C);
        const ClefType ct = st->clef(tick);
        if (ct == ClefType::PERC || ct == ClefType::PERC2) {
            // Under a percussion clef the octave comes from the line rather than the pitch, and
            // the alteration is dropped because only the position on the staff matters.
            octave = line2pitch(note->line(), ct, Key::C) / 12 - 1;
            alter = 0;
            // a staff that starts with a percussion clef holds unpitched notes
            const ClefType first = st->clef(Fraction(0, 1));
            unpitched = first == ClefType::PERC || first == ClefType::PERC2;
        } else {
            const int chromatic = note->part()->instrument(tick)->transpose().chromatic;
            octave = (note->pitch() - chromatic - alter) / 12 - 1;
        }
        octave += mxmlOttavaShift(note);
    }

    xml.stag(unpitched ? "unpitched" : "pitch");
    xml.tag(unpitched ? "display-step" : "step", step);
    // An unpitched note has no sounding pitch to bend, so a quarter-tone accidental is ignored for
    // it.
    const double m = unpitched ? 0.0 : mxmlMicrotonalAlter(note->accidental());
    if (m != 0.0) {
        if (alter == 0) {
            xml.tag("alter", QString::number(m));
        }
    } else if (alter != 0) {
        xml.tag("alter", alter);
    }
    xml.tag(unpitched ? "display-octave" : "octave", octave);
    xml.etag();
}

// An empty name means the head has no special MusicXML shape. Mind the crossed terms: HEAD_CROSS
// is written as x, while HEAD_PLUS is written as cross.
QString mxmlNoteheadName(const Note* note)
{
    switch (note->headGroup()) {
    case NoteHead::Group::HEAD_CROSS:
        return "x";
    case NoteHead::Group::HEAD_PLUS:
        return "cross";
    case NoteHead::Group::HEAD_XCIRCLE:
        return "circle-x";
    case NoteHead::Group::HEAD_TRIANGLE_UP:
        return "triangle";
    case NoteHead::Group::HEAD_TRIANGLE_DOWN:
        return "inverted triangle";
    case NoteHead::Group::HEAD_SLASHED1:
        return "slashed";
    case NoteHead::Group::HEAD_SLASHED2:
        return "back slashed";
    case NoteHead::Group::HEAD_DIAMOND:
        return "diamond";
    case NoteHead::Group::HEAD_SLASH:
        return "slash";
    case NoteHead::Group::HEAD_SOL:
        return "so";
    case NoteHead::Group::HEAD_LA:
        return "la";
    case NoteHead::Group::HEAD_FA:
        // The fa head is a triangle whose orientation depends on the stem, so the chord's
        // direction picks between the two names.
        return note->chord()->up() ? "fa up" : "fa";
    case NoteHead::Group::HEAD_MI:
        return "mi";
    case NoteHead::Group::HEAD_DO:
        return "do";
    case NoteHead::Group::HEAD_RE:
        return "re";
    case NoteHead::Group::HEAD_TI:
        return "ti";
    default:
        return QString();
    }
}

// The parentheses are two separate symbols attached to the note. One alone does not count, because
// the attribute can only express the pair.
bool hasNoteheadParentheses(const Note* note)
{
    bool left = false;
    bool right = false;
    for (const Element* e : note->el()) {
        if (e->type() == ElementType::SYMBOL) {
            const SymId id = static_cast<const Symbol*>(e)->sym();
            left = left || id == SymId::noteheadParenthesisLeft;
            right = right || id == SymId::noteheadParenthesisRight;
        }
    }
    return left && right;
}

// The attributes are gathered before the name is known, because they decide whether a plain head
// needs an element at all.
void writeNotehead(XmlWriter& xml, const Note* note)
{
    QString tag = "notehead" + colorAttribute(note);
    const bool parentheses = hasNoteheadParentheses(note);
    if (parentheses) {
        tag += " parentheses=\"yes\"";
    }
    switch (note->headType()) {
    case NoteHead::Type::HEAD_QUARTER:
        tag += " filled=\"yes\"";
        break;
    case NoteHead::Type::HEAD_WHOLE:
    case NoteHead::Type::HEAD_HALF:
        tag += " filled=\"no\"";
        break;
    default:
        break;
    }
    QString name = mxmlNoteheadName(note);
    // Colour, parentheses and fill have to sit on a notehead element, which needs a text value. An
    // ordinary head that carries one of them is therefore named normal, and one without them is
    // left out.
    if (name.isEmpty()
        && (note->color() != Canzo::defaultColor || parentheses || note->headType() != NoteHead::Type::HEAD_AUTO)) {
        name = "normal";
    }
    if (!name.isEmpty()) {
        xml.tag(tag, name);
    }
}

// The hooks of the nearest chord from index i in direction step, or -1.
int mxmlNeighbourHooks(const std::vector<ChordRest*>& elements, int i, int step)
{
    // Rests under the beam are skipped, so two chords with a rest between them still count as
    // neighbours.
    for (int k = i + step; k >= 0 && k < int(elements.size()); k += step) {
        if (elements[k]->type() == ElementType::CHORD) {
            return elements[k]->durationType().hooks();
        }
    }
    return -1;
}

// Each beam level up to the chord's own hook count is judged by whether the previous and next
// chords reach it too. With an eighth followed by two sixteenths (1, 2, 2 hooks), the second chord
// continues beam 1 and begins beam 2, and the third ends both.
void writeBeams(XmlWriter& xml, const Chord* chord)
{
    const Beam* beam = chord->beam();
    if (!beam || chord->measure()->stemless(chord->staffIdx())) {
        return;
    }
    const std::vector<ChordRest*>& elements = beam->elements();
    const auto it = std::find(elements.begin(), elements.end(), chord);
    if (it == elements.end()) {
        return;
    }
    const int i = int(it - elements.begin());
    const int blp = mxmlNeighbourHooks(elements, i, -1);
    const int bln = mxmlNeighbourHooks(elements, i, 1);
    const int blc = chord->durationType().hooks();
    for (int k = 1; k <= blc; ++k) {
        QString value;
        if (blp < k && k <= bln) {
            // A missing neighbour counts as -1, below every level, so the first chord can only
            // begin a beam or have a hook, and the last can only end one or have a hook.
            value = "begin";
        } else if (k > blp && k > bln) {
            // Neither neighbour reaches this level, so it is a stub. It points to the next chord
            // if that one is beamed, otherwise back: in a dotted eighth and a sixteenth, beam 2 of
            // the sixteenth is a backward hook. With no beamed neighbour the value stays empty and
            // the level is skipped.
            if (bln > 0) {
                value = "forward hook";
            } else if (blp > 0) {
                value = "backward hook";
            }
        } else if (bln < k && k <= blp) {
            value = "end";
        } else {
            value = "continue";
        }
        if (value.isEmpty()) {
            continue;
        }
        QString tag = QString("beam number=\"%1\"").arg(k);
        if (value == "begin") {
            // A beam that spreads to the right means speeding up and one that narrows means
            // slowing down. The margin of 0.1 keeps tiny differences from being read as a
            // feathered beam.
            if (beam->growRight() - beam->growLeft() > 0.1) {
                tag += " fan=\"accel\"";
            } else if (beam->growLeft() - beam->growRight() > 0.1) {
                tag += " fan=\"rit\"";
            }
        }
        xml.tag(tag, value);
    }
}

// Both wrappers are left open on return, since other fingerings and the string and fret of the
// same note share them. The caller must close technical and then notations.
void writeFingering(XmlWriter& xml, Notations& notations, Technical& technical, const Fingering* f)
{
    notations.tag(xml);
    technical.tag(xml);
    const QString text = CanzoTextToMXML::toPlainText(f->xmlText());
    QString attr;
    // A placement that comes from the style and lies above is treated as the default and left out;
    // one set by hand, or below, is written.
    if (!f->isStyled(Pid::PLACEMENT) || !f->placeAbove()) {
        attr += QString(" placement=\"%1\"").arg(f->placeAbove() ? "above" : "below");
    }
    if (!f->isStyled(Pid::FONT_FACE)) {
        attr += QString(" font-family=\"%1\"").arg(f->family());
    }
    if (!f->isStyled(Pid::FONT_SIZE)) {
        attr += QString(" font-size=\"%1\"").arg(QString::number(f->size()));
    }
    if (!f->isStyled(Pid::FONT_STYLE)) {
        attr += fontStyleAttributes(f->fontStyle(), false);
    }
    switch (f->tid()) {
    case Tid::RH_GUITAR_FINGERING:
        xml.tag("pluck" + attr, text);
        break;
    case Tid::LH_GUITAR_FINGERING:
        xml.tag("fingering" + attr, text);
        break;
    case Tid::FINGERING: {
        // A general fingering says nothing about the hand, so the text decides: p, i, m, a or c is
        // written as pluck, while anything else, such as 1, is a fingering.
        static const QStringList pluckLetters = { "p", "i", "m", "a", "c" };
        xml.tag((pluckLetters.contains(text) ? "pluck" : "fingering") + attr, text);
        break;
    }
    case Tid::STRING_NUMBER: {
        bool ok = false;
        const int n = text.toInt(&ok, 10);
        // String number 0 stands for the open string and has its own element. Negative or
        // non-numeric text is not written as a string.
        if (ok && n == 0) {
            xml.tagE("open-string" + attr);
        } else if (ok && n > 0) {
            xml.tag("string" + attr, text);
        }
        break;
    }
    default:
        break;
    }
}

// Chords of a part rolled at the same time each roll by themselves: their
// arpeggios are told apart by number (counted over the part's tracks, up to
// the format's six); a lone arpeggio needs none.
int arpeggioNumber(const Chord* chord)
{
    // Grace chords get 0, which the caller takes as no number. With arpeggios on two tracks of the
    // segment the chords get 1 and 2 in track order, the same on every call, so all notes of one
    // chord agree.
    const Segment* seg = chord->segment();
    const Part* part = chord->part();
    if (chord->isGrace() || !seg || !part) {
        return 0;
    }
    int number = 0;
    int count = 0;
    for (int track = part->startTrack(); track < part->endTrack(); ++track) {
        const Element* e = seg->element(track);
        if (e && e->type() == ElementType::CHORD && static_cast<const Chord*>(e)->arpeggio()) {
            ++count;
            if (e == chord) {
                number = count;
            }
        }
    }
    return count > 1 ? std::min(number, 6) : 0;
}

void writeArpeggio(XmlWriter& xml, Notations& notations, const Arpeggio* arp, const Note* note,
                   const std::vector<Note*>& notes)
{
    QString tag;
    switch (arp->arpeggioType()) {
    case ArpeggioType::NORMAL:
        tag = "arpeggiate";
        break;
    case ArpeggioType::UP:
    case ArpeggioType::UP_STRAIGHT:
        tag = "arpeggiate direction=\"up\"";
        break;
    case ArpeggioType::DOWN:
    case ArpeggioType::DOWN_STRAIGHT:
        tag = "arpeggiate direction=\"down\"";
        break;
    case ArpeggioType::BRACKET:
        // A bracket is marked only at its two ends, and relies on the notes running from lowest to
        // highest. A chord of one note gets just the bottom mark.
        if (note == notes.front()) {
            tag = "non-arpeggiate type=\"bottom\"";
        } else if (note == notes.back()) {
            tag = "non-arpeggiate type=\"top\"";
        }
        break;
    }
    // Inner notes of a bracket stop here, before notations is opened, so that they don't leave an
    // empty element behind.
    if (tag.isEmpty()) {
        return;
    }
    if (const int number = arpeggioNumber(note->chord())) {
        tag += QString(" number=\"%1\"").arg(number);
    }
    notations.tag(xml);
    xml.tagE(tag + positioningAttributes(arp, true));
}

}  // namespace

void ExportMusicXml::writeElement(Element* el, const Measure* m, int sstaff, bool useDrumset)
{
    switch (el->type()) {
    case ElementType::CLEF: {
        const Clef* cle = static_cast<const Clef*>(el);
        if (cle->generated()) {
            return;
        }
        const Segment* seg = static_cast<const Segment*>(cle->parent());
        const Fraction t = seg->tick();
        // A clef inside the bar is written as it stands. One at the bar's start is written here
        // only if it is not the header clef, and is marked as standing after the barline. A clef
        // at the bar's end tick matches neither case.
        if (isMidMeasure(t, m)) {
            clef(sstaff, cle->clefType(), colorAttribute(cle));
        } else if (t == m->tick() && seg->segmentType() != SegmentType::HeaderClef) {
            clef(sstaff, cle->clefType(), colorAttribute(cle) + " after-barline=\"yes\"");
        }
        break;
    }
    case ElementType::KEY_SIG: {
        // a key that changes inside the bar; one at its start is written with its attributes
        const KeySig* ks = static_cast<const KeySig*>(el);
        if (!ks->generated() && isMidMeasure(ks->tick(), m)) {
            keysig(ks, ks->staff()->clef(ks->tick()), sstaff, ks->visible());
        }
        break;
    }
    case ElementType::CHORD: {
        Chord* c = static_cast<Chord*>(el);
        // The main chord's lyrics are passed to its grace chords too, but chord() writes them for
        // the main chord only. Grace notes have no duration, so their order in the output is what
        // places them before or after the main chord.
        const std::vector<Lyrics*>* ll = &c->lyrics();
        for (Chord* g : c->graceNotesBefore()) {
            chord(g, sstaff, ll, useDrumset);
        }
        chord(c, sstaff, ll, useDrumset);
        for (Chord* g : c->graceNotesAfter()) {
            chord(g, sstaff, ll, useDrumset);
        }
        break;
    }
    case ElementType::REST: {
        Rest* r = static_cast<Rest*>(el);
        if (!r->isGap()) {
            rest(r, sstaff);
        }
        break;
    }
    case ElementType::BAR_LINE: {
        const BarLine* bl = static_cast<const BarLine*>(el);
        if (isMidMeasure(bl->tick(), m)) {
            barlineMiddle(bl);
        }
        break;
    }
    default:
        break;
    }
}

// One note element is written per note. The sound is looked up before _tick moves on, so that an
// instrument change at the chord's end is not picked up too early. _tick then advances once for
// the whole chord, and not at all for grace chords.
void ExportMusicXml::chord(Chord* chord, int staff, const std::vector<Lyrics*>* ll, bool useDrumset)
{
    Part* part = chord->part();
    const int partNr = _score->parts().indexOf(part);
    int instNr = -1;
    if (part) {
        const MxmlSound sound(part->instrument(_tick), soundChannel(chord));
        const auto it = std::find(_partSounds.begin(), _partSounds.end(), sound);
        if (it != _partSounds.end()) {
            instNr = int(it - _partSounds.begin());
        }
    }
    const std::vector<Note*> nl = chord->notes();
    const bool grace = chord->isGrace();
    if (!grace) {
        _tick += chord->actualTicks();
    }
    const bool exportLayout = preferences.getBool("export/musicXML/exportLayout");

    for (Note* note : nl) {
        _attr.doAttr(_xml, false);
        const bool first = note == nl.front();

        QString noteTag = "note";
        if (exportLayout) {
            const double pageHeight = getTenthsFromInches(_score->styleD(Sid::pageHeight));
            const QPointF mp = chord->measure()->pagePos();
            const QPointF np = note->pagePos();
            const double mx = getTenthsFromDots(mp.x());
            const double my = getTenthsFromDots(mp.y());
            const double nx = getTenthsFromDots(np.x());
            const double ny = getTenthsFromDots(np.y());
            noteTag += QString(" default-x=\"%1\"").arg(QString::number(nx - mx, 'f', 2));
            // The page height cancels out, leaving the measure's y minus the note's y. Page
            // coordinates grow downwards and MusicXML's grow upwards, so a note 30 tenths below
            // the measure's origin gets -30.00.
            noteTag += QString(" default-y=\"%1\"").arg(QString::number((pageHeight - ny) - (pageHeight - my), 'f', 2));
        }
        if (!note->visible()) {
            noteTag += " print-object=\"no\"";
        }
        if (note->veloType() == Note::ValueType::USER_VAL) {
            // MusicXML gives dynamics as a percentage of a forte velocity of 90, so 72 becomes
            // 80.00.
            noteTag += QString(" dynamics=\"%1\"").arg(QString::number(note->veloOffset() * 100.0 / 90.0, 'f', 2));
        }
        // The child elements must follow the sequence of the MusicXML schema: grace or cue, chord,
        // pitch, duration, tie, instrument, voice, type, dots, accidental, time modification,
        // stem, notehead, staff, beams, notations, lyrics. Moving a block below can make the
        // output invalid.
        _xml.stag(noteTag);

        if (grace) {
            _xml.tagE(chord->noteType() == NoteType::ACCIACCATURA ? "grace slash=\"yes\"" : "grace");
        }
        if (!grace && isCueNote(note)) {
            _xml.tagE("cue");
        }
        // This marks the note as sounding with the one before it; without it a reader would place
        // the chord's notes one after another.
        if (!first) {
            _xml.tagE("chord");
        }
        if (note->staff()) {
            writeNotePitch(_xml, note, useDrumset);
        }
        if (!grace) {
            _xml.tag("duration", toDivisions(stretchedDuration(note)));
        }
        // a cue note has no tie element; its notations' tied carries the tie
        const bool cue = !grace && isCueNote(note);
        if (note->tieBack() && !cue) {
            _xml.tagE("tie type=\"stop\"");
        }
        if (note->tieFor() && !cue) {
            _xml.tagE("tie type=\"start\"");
        }
        // In a drumset each pitch is an instrument of its own, so the id comes from the pitch.
        // Otherwise the id comes from the sound's place in _partSounds and is written only when
        // the part has several sounds to tell apart.
        if (useDrumset) {
            _xml.tagE("instrument " + instrumentId(partNr + 1, note->pitch() + 1));
        } else if (_partSounds.size() > 1 && instNr >= 0) {
            _xml.tagE("instrument " + instrumentId(partNr + 1, instNr + 1));
        }
        _xml.tag("voice", mxmlVoiceNumber(chord, staff));

        // type and dots
        Fraction f = stretchedDuration(note);
        int num = 1;
        int den = 1;
        mxmlTupletRatioProducts(chord->tuplet(), num, den);
        // The tuplet's shortening is undone to find the written value: a triplet eighth lasts
        // 1/12, and 1/12 * 3/2 = 1/8.
        f = (f * Fraction(num, den)).reduced();
        if (hasTwoChordTremolo(chord)) {
            // Each chord of a two-chord tremolo is drawn with twice its length. One lasting a
            // quarter is typed as a half, and the factor 2 passed to writeTimeModification squares
            // the type with the duration.
            f.setNumerator(f.numerator() * 2);
        }
        int dots = 0;
        const QString typeName = durationTypeName(f, dots);
        if (!typeName.isEmpty()) {
            const bool cueSize = (note->small() || chord->isSmall()) && !grace && !isCueNote(note);
            _xml.tag(cueSize ? "type size=\"cue\"" : "type", typeName);
        }
        for (int i = 0; i < dots; ++i) {
            _xml.tagE("dot");
        }

        const Accidental* acc = note->accidental();
        if (acc && !accidentalType2MxmlString(acc->accidentalType()).isEmpty()) {
            writeAccidental(_xml, "accidental", acc);
        }
        writeTimeModification(_xml, chord->tuplet(), hasTwoChordTremolo(chord) ? 2 : 1);

        if (chord->noStem() || chord->measure()->stemless(chord->staffIdx())) {
            _xml.tag("stem", "none");
        } else if (chord->stem()) {
            _xml.tag("stem", chord->up() ? "up" : "down");
        }
        writeNotehead(_xml, note);
        if (staff) {
            // A chord moved to another staff is written on the staff where it appears, while its
            // voice number still comes from its home staff.
            _xml.tag("staff", staff + chord->staffMove());
        }
        if (first) {
            writeBeams(_xml, chord);
        }

        // Both wrappers are opened by the first item that needs them, so a note with no marks gets
        // neither. Technical sits inside notations and must be closed first.
        Notations notations;
        Technical technical;
        if (note->tieBack()) {
            notations.tag(_xml);
            _xml.tagE("tied type=\"stop\"");
        }
        if (note->tieFor()) {
            notations.tag(_xml);
            _xml.tagE("tied type=\"start\"" + lineTypeAttribute(note->tieFor()));
        }
        if (hasLaissezVibrer(chord)) {
            notations.tag(_xml);
            _xml.tagE("tied type=\"let-ring\"");
        }
        // Tuplets, slurs and articulations belong to the chord, so they go on its first note only;
        // repeating them would double them. chordAttributes may leave technical open for the
        // fingerings that follow.
        if (first) {
            if (!grace) {
                tupletStartStop(chord, notations, _xml);
            }
            _sh.doSlurs(chord, notations, _xml);
            chordAttributes(chord, notations, technical, _trillStart, _trillStop);
        }
        for (const Element* e : note->el()) {
            if (e->type() == ElementType::FINGERING) {
                writeFingering(_xml, notations, technical, static_cast<const Fingering*>(e));
            }
        }
        if (note->staff() && note->staff()->isTabStaff(Fraction(0, 1)) && note->fret() >= 0 && note->string() >= 0) {
            notations.tag(_xml);
            technical.tag(_xml);
            // Strings are counted from 0 internally and from 1 in MusicXML. A negative string or
            // fret means none is assigned, and the pair is skipped.
            _xml.tag("string", note->string() + 1);
            _xml.tag("fret", note->fret());
        }
        technical.etag(_xml);
        if (const Arpeggio* arp = chord->arpeggio()) {
            writeArpeggio(_xml, notations, arp, note, nl);
        }
        for (Spanner* sp : note->spannerFor()) {
            if (sp->type() == ElementType::GLISSANDO) {
                _gh.doGlissandoStart(static_cast<Glissando*>(sp), notations, _xml);
            }
        }
        for (Spanner* sp : note->spannerBack()) {
            if (sp->type() == ElementType::GLISSANDO) {
                _gh.doGlissandoStop(static_cast<Glissando*>(sp), notations, _xml);
            }
        }
        notations.etag(_xml);

        if (first && !grace && ll) {
            lyrics(ll, chord->track());
        }
        _xml.etag();
    }
}

// Display position, type and duration are settled separately, because a rest may be shifted
// vertically, fill a whole bar or span a barline. As in chord(), _tick moves on by the length
// written.
void ExportMusicXml::rest(Rest* rest, int staff)
{
    _attr.doAttr(_xml, false);
    QString noteTag = "note" + colorAttribute(rest);
    if (!rest->visible()) {
        noteTag += " print-object=\"no\"";
    }
    _xml.stag(noteTag);

    const Fraction tick = rest->tick();
    const ClefType ct = rest->staff()->clef(tick);
    int d = 0;
    if (ct != ClefType::TAB && ct != ClefType::TAB4 && ct != ClefType::TAB2 && ct != ClefType::TAB4_SERIF) {
        // The offset is rounded to whole staff spaces, halves away from zero. One space is two
        // steps and y grows downwards, so a rest one space up gives d = 2. Tablature clefs have no
        // pitch positions and keep d at 0.
        const double s = rest->offset().y() / rest->spatium();
        const int r = int(s > 0 ? s + 0.5 : s - 0.5);
        d = -2 * r;
    }
    TDuration durType
        = rest->crossMeasure() == CrossMeasure::FIRST ? rest->crossMeasureDurationType() : rest->durationType();
    // the type of a length, or a 1024th when it has none
    const auto typeOf = [](const Fraction& length) {
        const TDuration own(length);
        return own.isValid() && !own.isZero() ? own : TDuration(TDuration::DurationType::V_1024TH);
    };
    // a rest is typed as long as it is (at least a 1024th), whatever value
    // it was given
    if (!durType.isMeasure() && rest->crossMeasure() != CrossMeasure::FIRST && rest->ticks().isValid()
        && rest->ticks() > Fraction(0, 1) && durType.fraction() != rest->ticks()) {
        durType = typeOf(rest->ticks());
    }
    // a whole-bar rest of a bar shorter or longer than its time signature
    // (a pickup) is written as a rest of the bar's length, since readers take
    // a measure rest for a full bar; without a time signature every bar is full
    const bool measureRest = durType.isMeasure();
    const Measure* m = rest->measure();
    if (measureRest && m && m->ticks() != m->timesig() && rest->staff()->timeSig(m->tick())) {
        durType = typeOf(m->ticks());
    }
    QString restTag = "rest";
    if (durType.isMeasure()) {
        restTag += " measure=\"yes\"";
    }
    if (d != 0) {
        // p counts diatonic steps and is measured from the middle line. With a pitch offset of 45,
        // d = 0 would be 41, a B4, and d = 2 gives 43, which is D (43 % 7 = 1) in octave 43 / 7 -
        // 1 = 5.
        const int p = ClefInfo::pitchOffset(ct) + d - 4;
        _xml.stag(restTag);
        _xml.tag("display-step", QString(QChar("CDEFGAB"[((p % 7) + 7) % 7])));
        _xml.tag("display-octave", p / 7 - 1);
        _xml.etag();
    } else {
        _xml.tagE(restTag);
    }

    const Fraction duration = measureRest ? rest->measure()->ticks() : rest->actualTicks();
    _tick += duration;
    _xml.tag("duration", toDivisions(duration));
    _xml.tag("voice", mxmlVoiceNumber(rest, staff));

    // A full-bar rest has no type, since its length depends on the bar and not on a note value.
    if (!durType.isMeasure()) {
        int dots = durType.dots();
        if (rest->crossMeasure() == CrossMeasure::SECOND) {
            dots = 0;
        }
        _xml.tag(rest->isSmall() ? "type size=\"cue\"" : "type", durType.name());
        for (int i = 0; i < dots; ++i) {
            _xml.tagE("dot");
        }
    }
    writeTimeModification(_xml, rest->tuplet(), 1);
    if (staff) {
        _xml.tag("staff", staff);
    }

    Notations notations;
    std::vector<Element*> fermatas;
    // Annotations hang on the segment, shared by all tracks, so only those on the rest's own track
    // are taken. The list may hold other kinds too; writeFermatas picks out the fermatas.
    for (Element* e : rest->segment()->annotations()) {
        if (e->track() == rest->track()) {
            fermatas.push_back(e);
        }
    }
    writeFermatas(fermatas, _xml, notations);
    if (const Element* b = rest->hasBreathMark()) {
        notations.tag(_xml);
        // The breath needs an articulations wrapper of its own, closed at once so that the
        // ornaments that follow are its siblings and not nested in it.
        Articulations articulations;
        articulations.tag(_xml);
        _xml.tagE(static_cast<const Breath*>(b)->isCaesura() ? "caesura" : "breath-mark");
        articulations.etag(_xml);
    }
    Ornaments ornaments;
    wavyLineStartStop(rest, notations, ornaments, _trillStart, _trillStop);
    ornaments.etag(_xml);
    _sh.doSlurs(rest, notations, _xml);
    tupletStartStop(rest, notations, _xml);
    notations.etag(_xml);
    _xml.etag();
}

}  // namespace Cv
