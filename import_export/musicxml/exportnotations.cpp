// MusicXML notations of notes and rests.

#include "exportnotations.h"

#include <vector>

#include "marks/articulation.h"
#include "marks/breath.h"
#include "notes/chord.h"
#include "marks/chordline.h"
#include "exportmusicxml.h"
#include "exportsupport.h"
#include "marks/fermata.h"
#include "spanners/glissando.h"
#include "notes/note.h"
#include "notations.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "model/segment.h"
#include "slottable.h"
#include "spanners/slur.h"
#include "spanners/spanner.h"
#include "notes/tremolo.h"
#include "spanners/trill.h"
#include "notes/tuplet.h"

namespace Cv {

namespace {

// The marks a slur may start or end at.
bool notationsIsSlurEnd(const Element* e)
{
    // A missing end gives false here, so doSlurs drops such a slur before notationsSlurFirstEnd
    // calls tick() on both ends.
    return e && e->isChordRest();
}

// The end of slur s that comes first in export order, or null when the
// slur is not written (both ends at one tick and neither a grace chord).
const Element* notationsSlurFirstEnd(const Slur* s)
{
    // Both ends must be non-null chords or rests; doSlurs checks this with notationsIsSlurEnd
    // before calling.
    const Element* start = s->startElement();
    const Element* end = s->endElement();
    if (start->tick() < end->tick()) {
        return start;
    }
    if (end->tick() < start->tick()) {
        return end;
    }
    // From here on both ends share one tick, so only the order of grace chords around their main
    // chord can tell them apart. A rest has no such order, and neither do two ordinary chords.
    if (start->type() != ElementType::CHORD || end->type() != ElementType::CHORD) {
        return nullptr;
    }
    const Chord* sc = static_cast<const Chord*>(start);
    const Chord* ec = static_cast<const Chord*>(end);
    if (!sc->isGrace() && !ec->isGrace()) {
        return nullptr;
    }
    // Grace chords before the main chord precede everything else at the tick. For a slur from such
    // a grace chord to its main chord, sc is before and ec is not, so start is returned.
    if (sc->isGraceBefore() != ec->isGraceBefore()) {
        return sc->isGraceBefore() ? start : end;
    }
    // Grace chords after the main chord come last at the tick. For a slur from the main chord to a
    // trailing grace chord, ec alone is after, so start is returned.
    if (sc->isGraceAfter() != ec->isGraceAfter()) {
        return sc->isGraceAfter() ? end : start;
    }
    // Both ends now belong to the same group of grace chords, so the index decides. Among leading
    // ones the lower index comes first: index 0 precedes index 1.
    if (sc->isGraceBefore()) {
        return sc->graceIndex() < ec->graceIndex() ? start : end;
    }
    return sc->graceIndex() > ec->graceIndex() ? start : end;
}

// ` number="n"` for a tuplet that is nested or holds a tuplet, else empty.
QString notationsTupletNumber(const Tuplet* t, int n)
{
    // An enclosing tuplet makes this one nested. The loop finds the opposite case, a member that
    // is neither chord nor rest and so is itself a tuplet. A simple tuplet needs no number to pair
    // its start with its stop.
    bool numbered = t->tuplet() != nullptr;
    for (const DurationElement* de : t->elements()) {
        if (!de->isChordRest()) {
            numbered = true;
        }
    }
    return numbered ? QString(" number=\"%1\"").arg(n) : QString();
}

// Whether cr is the first (or last) member of the tuplet chain[level],
// through every tuplet below it in chain (chain[0] is cr's own tuplet).
bool notationsTupletEndsAt(const ChordRest* cr, const std::vector<const Tuplet*>& chain, size_t level, bool first)
{
    const DurationElement* e = cr;
    // Climbs from cr outward, and at each step the element reached so far must sit at the edge of
    // the next tuplet. For the first note of a triplet that opens a quintuplet, level 1 checks
    // that the triplet starts with the note and then that the quintuplet starts with the triplet.
    // One failed step means that cr lies inside the outer tuplet.
    for (size_t i = 0; i <= level; ++i) {
        const auto& els = chain[i]->elements();
        if (els.empty() || (first ? els.front() : els.back()) != e) {
            return false;
        }
        e = chain[i];
    }
    return true;
}

// Writes one half of a tuplet ratio under the element called name. The MusicXML schema fixes the
// order number, type, dots, and each dot is an empty element of its own, so a dotted base length
// adds one tuplet-dot.
void notationsTupletLength(XmlWriter& xml, const char* name, int number, const QString& type, int dots)
{
    xml.stag(name);
    xml.tag("tuplet-number", number);
    xml.tag("tuplet-type", type);
    for (int i = 0; i < dots; ++i) {
        xml.tagE("tuplet-dot");
    }
    xml.etag();
}

// Opens a tuplet at its first member. The number must be the one tupletStartStop uses for the
// stop, since both go through notationsTupletNumber to get the same attribute.
void notationsTupletStart(const Tuplet* t, int number, bool fullForm, Notations& notations, XmlWriter& xml)
{
    notations.tag(xml);
    QString tagName = "tuplet type=\"start\"" + notationsTupletNumber(t, number);
    tagName += t->hasBracket() ? " bracket=\"yes\"" : " bracket=\"no\"";
    // Any other number type gets no attribute, which MusicXML reads as showing the actual number
    // only.
    if (t->numberType() == Tuplet::NumberType::SHOW_RELATION) {
        tagName += " show-number=\"both\"";
    } else if (t->numberType() == Tuplet::NumberType::NO_TEXT) {
        tagName += " show-number=\"none\"";
    }
    // The short form leaves the ratio to the time-modification of the notes. For nested tuplets
    // that gives only the combined ratio, 9:4 for a triplet inside a triplet, so each level has to
    // spell out its own.
    if (!fullForm) {
        xml.tagE(tagName);
        return;
    }
    // durationTypeName returns the type name and fills dots. Both halves use the same base length,
    // so a ratio of 3/2 on eighths becomes 3 eighths in the time of 2 eighths.
    int dots = 0;
    const QString type = durationTypeName(t->baseLen().fraction(), dots);
    xml.stag(tagName);
    notationsTupletLength(xml, "tuplet-actual", t->ratio().numerator(), type, dots);
    notationsTupletLength(xml, "tuplet-normal", t->ratio().denominator(), type, dots);
    xml.etag();
}

// The number is the zero-based slot in _trills, and one is added on output because MusicXML
// numbers start at 1. The accidental-mark has to follow trill-mark, as it applies to the ornament
// before it.
void notationsWavyLineStart(const Trill* tr, int number, Notations& notations, Ornaments& ornaments, XmlWriter& xml)
{
    notations.tag(xml);
    ornaments.tag(xml);
    xml.tagE("trill-mark");
    writeAccidental(xml, "accidental-mark", tr->accidental());
    xml.tagE(QString("wavy-line type=\"start\" number=\"%1\"").arg(number + 1) + colorAttribute(tr)
             + positioningAttributes(tr, true));
}

// Takes the same zero-based slot as the matching start, so that both ends carry the same number.
void notationsWavyLineStop(const Trill* tr, int number, Notations& notations, Ornaments& ornaments, XmlWriter& xml)
{
    notations.tag(xml);
    ornaments.tag(xml);
    xml.tagE(QString("wavy-line type=\"stop\" number=\"%1\"").arg(number + 1) + positioningAttributes(tr, false));
}

// Here number is already one-based, unlike in the wavy line helpers. Type 0 gives a solid slide
// and other types a wavy glissando; the handler admits only 0 and 1. The text goes on the start
// alone, so it does not appear twice.
void notationsGlissando(const Glissando* gliss, int number, bool start, Notations& notations, XmlWriter& xml)
{
    QString tagName = gliss->glissandoType() == 0 ? "slide line-type=\"solid\"" : "glissando line-type=\"wavy\"";
    tagName += QString(" number=\"%1\" type=\"%2\"").arg(number).arg(start ? "start" : "stop");
    tagName += colorAttribute(gliss) + positioningAttributes(gliss, start);
    notations.tag(xml);
    if (start && gliss->showText() && !gliss->text().isEmpty()) {
        xml.tag(tagName, gliss->text());
    } else {
        xml.tagE(tagName);
    }
}

// The placement of an articulation or a natural harmonic, empty when its anchor is styled or automatic.
QString notationsPlacement(const Articulation* a)
{
    if (a->isStyled(Pid::ARTICULATION_ANCHOR)) {
        return QString();
    }
    switch (a->anchor()) {
    case ArticulationAnchor::TOP_STAFF:
    case ArticulationAnchor::TOP_CHORD:
        return " placement=\"above\"";
    case ArticulationAnchor::BOTTOM_STAFF:
    case ArticulationAnchor::BOTTOM_CHORD:
        return " placement=\"below\"";
    case ArticulationAnchor::CHORD:
        break;
    }
    return QString();
}

// Returns null for a line without a type, which makes chordAttributes skip it before any wrapper
// element is opened.
const char* notationsChordLineName(ChordLineType t)
{
    switch (t) {
    case ChordLineType::FALL: return "falloff";
    case ChordLineType::DOIT: return "doit";
    case ChordLineType::PLOP: return "plop";
    case ChordLineType::SCOOP: return "scoop";
    case ChordLineType::NOTYPE: break;
    }
    return nullptr;
}

// Number of tremolo marks written for a chord, 0 for none; kind receives
// "single", "start" or "stop".
int notationsTremoloMarks(const Chord* chord, const Tremolo* tr, QString& kind)
{
    // The subtraction relies on the enumerators from 8 to 64 being consecutive in both series: R8
    // gives 1 mark and the next value 2. A type outside the series that fits the chord's role
    // gives 0, and the caller then writes no tremolo.
    const TremoloType type = tr->tremoloType();
    switch (chord->tremoloChordType()) {
    case 1:
    case 2:
        kind = chord->tremoloChordType() == 1 ? "start" : "stop";
        if (type >= TremoloType::C8 && type <= TremoloType::C64) {
            return int(type) - int(TremoloType::C8) + 1;
        }
        return 0;
    default:
        kind = "single";
        if (type >= TremoloType::R8 && type <= TremoloType::R64) {
            return int(type) - int(TremoloType::R8) + 1;
        }
        return 0;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// name tables
// ---------------------------------------------------------------------------

QString symIdToArticulation(SymId sid)
{
    // The above and below forms of a symbol share one MusicXML name, because the side is given
    // separately by notationsPlacement. An empty result means that the symbol is not an
    // articulation, and chordAttributes then tries it as an ornament and as a technical mark.
    switch (sid) {
    case SymId::articAccentAbove:
    case SymId::articAccentBelow:
        return "accent";
    case SymId::articAccentStaccatoAbove:
    case SymId::articAccentStaccatoBelow:
    case SymId::articMarcatoStaccatoAbove:
    case SymId::articMarcatoStaccatoBelow:
    case SymId::articStaccatoAbove:
    case SymId::articStaccatoBelow:
        return "staccato";
    case SymId::articMarcatoAbove:
    case SymId::articMarcatoBelow:
        return "strong-accent";
    case SymId::articSoftAccentAbove:
    case SymId::articSoftAccentBelow:
        return "soft-accent";
    case SymId::articStaccatissimoAbove:
    case SymId::articStaccatissimoBelow:
    case SymId::articStaccatissimoStrokeAbove:
    case SymId::articStaccatissimoStrokeBelow:
    case SymId::articStaccatissimoWedgeAbove:
    case SymId::articStaccatissimoWedgeBelow:
        return "staccatissimo";
    case SymId::articStressAbove:
    case SymId::articStressBelow:
        return "stress";
    case SymId::articTenutoAbove:
    case SymId::articTenutoBelow:
        return "tenuto";
    case SymId::articTenutoStaccatoAbove:
    case SymId::articTenutoStaccatoBelow:
        return "detached-legato";
    case SymId::articUnstressAbove:
    case SymId::articUnstressBelow:
        return "unstress";
    default:
        return QString();
    }
}

// The result may hold attributes after the element name, as in the long mordents, so it is meant
// to go whole into tagE and is not a bare name to compare with. Empty means that the symbol is no
// ornament.
QString symIdToOrnament(SymId sid)
{
    switch (sid) {
    case SymId::ornamentMordent:
        return "mordent";
    case SymId::ornamentShortTrill:
        return "inverted-mordent";
    case SymId::ornamentTremblement:
        return "inverted-mordent long=\"yes\"";
    case SymId::ornamentPrecompMordentUpperPrefix:
    case SymId::ornamentLinePrall:
        return "inverted-mordent long=\"yes\" approach=\"above\"";
    case SymId::ornamentUpPrall:
        return "inverted-mordent long=\"yes\" approach=\"below\"";
    case SymId::ornamentPrallDown:
        return "inverted-mordent long=\"yes\" departure=\"below\"";
    case SymId::ornamentPrallUp:
        return "inverted-mordent long=\"yes\" departure=\"above\"";
    case SymId::ornamentPrallMordent:
        return "mordent long=\"yes\"";
    case SymId::ornamentUpMordent:
        return "mordent long=\"yes\" approach=\"below\"";
    case SymId::ornamentDownMordent:
        return "mordent long=\"yes\" approach=\"above\"";
    case SymId::ornamentPrecompSlide:
        return "schleifer";
    case SymId::ornamentTrill:
        return "trill-mark";
    case SymId::ornamentTurn:
        return "turn";
    case SymId::ornamentTurnInverted:
    case SymId::ornamentTurnSlash:
        return "inverted-turn";
    default:
        return QString();
    }
}

// Empty means that the symbol is no technical mark. The name "harmonic" gets special handling in
// chordAttributes, which writes it with a child element.
QString symIdToTechnical(SymId sid)
{
    switch (sid) {
    case SymId::brassMuteClosed:
        return "stopped";
    case SymId::brassMuteOpen:
        return "open-string";
    case SymId::pluckedSnapPizzicatoAbove:
        return "snap-pizzicato";
    case SymId::stringsDownBow:
        return "down-bow";
    case SymId::stringsHarmonic:
        return "harmonic";
    case SymId::stringsThumbPosition:
        return "thumb-position";
    case SymId::stringsUpBow:
        return "up-bow";
    default:
        return QString();
    }
}

// ---------------------------------------------------------------------------
// fermatas and tuplets
// ---------------------------------------------------------------------------

void writeFermata(const Fermata* a, XmlWriter& xml)
{
    QString tagName = QString("fermata type=\"%1\"").arg(a->placeAbove() ? "upright" : "inverted");
    // Positions are written only when layout export is switched on. Score y grows downward and
    // MusicXML y upward, hence the minus sign, and one staff space is 10 tenths. An offset of 1.5
    // spaces upward, y = -1.5 * spatium, becomes relative-y="15.00".
    if (preferences.getBool("export/musicXML/exportLayout")) {
        const double spatium = a->spatium();
        const double defaultY = -10.0 * a->ipos().y() / spatium;
        const double relativeY = -10.0 * a->offset().y() / spatium;
        // Offsets below a hundredth of a tenth are treated as zero and get no attribute.
        if (qAbs(defaultY) >= 0.01) {
            tagName += QString(" default-y=\"%1\"").arg(defaultY, 0, 'f', 2);
        }
        if (qAbs(relativeY) >= 0.01) {
            tagName += QString(" relative-y=\"%1\"").arg(relativeY, 0, 'f', 2);
        }
    }
    tagName += colorAttribute(a);
    // The element text names the fermata's shape, and the ordinary shape is written as an empty
    // element. The above and below symbols are paired because the type attribute already gives the
    // direction. A symbol not listed writes no fermata element.
    switch (a->symId()) {
    case SymId::fermataAbove:
    case SymId::fermataBelow:
        xml.tagE(tagName);
        break;
    case SymId::fermataShortAbove:
    case SymId::fermataShortBelow:
        xml.tag(tagName, "angled");
        break;
    case SymId::fermataLongAbove:
    case SymId::fermataLongBelow:
        xml.tag(tagName, "square");
        break;
    case SymId::fermataVeryShortAbove:
    case SymId::fermataVeryShortBelow:
        xml.tag(tagName, "double-angled");
        break;
    case SymId::fermataVeryLongAbove:
    case SymId::fermataVeryLongBelow:
        xml.tag(tagName, "double-square");
        break;
    case SymId::fermataLongHenzeAbove:
    case SymId::fermataLongHenzeBelow:
        xml.tag(tagName, "double-dot");
        break;
    case SymId::fermataShortHenzeAbove:
    case SymId::fermataShortHenzeBelow:
        xml.tag(tagName, "half-curve");
        break;
    default:
        break;
    }
}

// The list may hold elements of other types, which are passed over. The notations wrapper is
// requested only once a fermata is found.
void writeFermatas(const std::vector<Element*>& elements, XmlWriter& xml, Notations& notations)
{
    for (const Element* e : elements) {
        if (e->type() == ElementType::FERMATA) {
            notations.tag(xml);
            writeFermata(static_cast<const Fermata*>(e), xml);
        }
    }
}

// Writes the tuplet starts and stops that fall on cr, outermost tuplet first. It relies on
// cr->tuplet() being the innermost tuplet, with each tuplet() call leading one level out.
void tupletStartStop(ChordRest* cr, Notations& notations, XmlWriter& xml)
{
    std::vector<const Tuplet*> chain;
    for (const Tuplet* t = cr->tuplet(); t; t = t->tuplet()) {
        chain.push_back(t);
    }
    if (chain.empty()) {
        return;
    }
    const bool twoChordTremolo
        = cr->type() == ElementType::CHORD && static_cast<const Chord*>(cr)->tremoloChordType() != 0;
    const bool fullForm = chain.size() > 1 || twoChordTremolo;
    int number = 1;
    // The chain is walked from its end, so number 1 is the outermost tuplet. With a triplet inside
    // a quintuplet, level 1 is the quintuplet with number 1 and level 0 the triplet with number 2.
    // Depth alone sets the number, so start and stop agree without any stored state. Testing
    // before the decrement keeps the unsigned index from wrapping below 0.
    for (size_t level = chain.size(); level-- > 0; ++number) {
        const Tuplet* t = chain[level];
        if (notationsTupletEndsAt(cr, chain, level, true)) {
            notationsTupletStart(t, number, fullForm, notations, xml);
        }
        // This is a separate test and not an else, because a tuplet with a single member both
        // starts and stops at cr.
        if (notationsTupletEndsAt(cr, chain, level, false)) {
            notations.tag(xml);
            xml.tagE("tuplet type=\"stop\"" + notationsTupletNumber(t, number));
        }
    }
}

// ---------------------------------------------------------------------------
// slurs
// ---------------------------------------------------------------------------

SlurHandler::SlurHandler()
{
    // A null entry marks a free slot, which findSlur(nullptr) relies on.
    _slur.fill(nullptr);
    _started.fill(false);
}

// Returns the slot that holds s, or a negative value if there is none. Passing null looks for a
// free slot.
int SlurHandler::findSlur(const Slur* s) const
{
    return findSlot(_slur, s);
}

// Writes the slur ends that fall on cr. The whole spanner map is searched for each chord or rest,
// and the matches are collected first because they are gone through twice.
void SlurHandler::doSlurs(const ChordRest* cr, Notations& notations, XmlWriter& xml)
{
    std::vector<const Slur*> slurs;
    for (const auto& entry : cr->score()->spannerMap().map()) {
        const Spanner* sp = entry.second;
        if (sp->type() != ElementType::SLUR || sp->generated()) {
            continue;
        }
        if (sp->startElement() != cr && sp->endElement() != cr) {
            continue;
        }
        if (!notationsIsSlurEnd(sp->startElement()) || !notationsIsSlurEnd(sp->endElement())) {
            continue;
        }
        slurs.push_back(static_cast<const Slur*>(sp));
    }
    // Stops go before starts, so that a slur ending at cr gives its number back before another one
    // beginning here asks for one. A slur for which notationsSlurFirstEnd returns null is written
    // in neither pass.
    for (const Slur* s : slurs) {
        const Element* first = notationsSlurFirstEnd(s);
        if (first && first != cr) {
            doSlurStop(s, notations, xml);
        }
    }
    // The start is written at whichever end comes first in time, even if that is the slur's own
    // end element.
    for (const Slur* s : slurs) {
        if (notationsSlurFirstEnd(s) == cr) {
            doSlurStart(s, notations, xml);
        }
    }
}

// Pairs with doSlurStop through _slur: whichever of the two is written first takes a slot, and the
// other finds the slur there and frees it. If the stop took slot 0 and was written as number 1,
// the start finds slot 0, clears it and also writes number 1.
void SlurHandler::doSlurStart(const Slur* s, Notations& notations, XmlWriter& xml)
{
    QString tagName = "slur" + lineTypeAttribute(s) + colorAttribute(s);
    tagName += QString(" type=\"start\" placement=\"%1\"").arg(s->up() ? "above" : "below");
    tagName += positioningAttributes(s, true);
    int i = findSlur(s);
    if (i >= 0) {
        // the stop came first in export order
        _slur[i] = nullptr;
        _started[i] = false;
    } else {
        i = findSlur(nullptr);
        // With no free slot the method leaves before notations.tag, so the start adds neither an
        // element nor a wrapper.
        if (i < 0) {
            return;
        }
        _slur[i] = s;
        _started[i] = true;
    }
    // The number can be added only now, once the slot is known.
    tagName += QString(" number=\"%1\"").arg(i + 1);
    notations.tag(xml);
    xml.tagE(tagName);
}

void SlurHandler::doSlurStop(const Slur* s, Notations& notations, XmlWriter& xml)
{
    int i = findSlur(s);
    // In the usual order the start has stored the slur. Clearing the slot releases the number for
    // a later slur, while i still holds it for the stop below.
    if (i >= 0) {
        _slur[i] = nullptr;
        _started[i] = false;
    } else {
        // the start comes later in export order: keep the number for it
        i = findSlur(nullptr);
        if (i < 0) {
            return;
        }
        _slur[i] = s;
        _started[i] = false;
    }
    notations.tag(xml);
    xml.tagE(QString("slur type=\"stop\" number=\"%1\"").arg(i + 1) + positioningAttributes(s, false));
}

// ---------------------------------------------------------------------------
// glissandos and slides
// ---------------------------------------------------------------------------

GlissandoHandler::GlissandoHandler()
{
    // Glissandos and slides have separate tables, so one of each may carry the same number at the
    // same time. MusicXML keeps them apart by element name.
    _glissNote.fill(nullptr);
    _slideNote.fill(nullptr);
}

// Type 1 selects the glissando table and any other value the slide table, so callers reject types
// other than 0 and 1 first. A null note looks for a free slot.
int GlissandoHandler::findNote(const Note* note, int type) const
{
    return findSlot(type == 1 ? _glissNote : _slideNote, note);
}

// The table stores the start note and not the glissando itself; doGlissandoStop looks up the same
// note to find the number.
void GlissandoHandler::doGlissandoStart(Glissando* gliss, Notations& notations, XmlWriter& xml)
{
    const int type = gliss->glissandoType();
    if (type != 0 && type != 1) {
        return;
    }
    const Element* start = gliss->startElement();
    if (!start || start->type() != ElementType::NOTE) {
        return;
    }
    const Note* note = static_cast<const Note*>(start);
    auto& table = type == 1 ? _glissNote : _slideNote;
    int i = findNote(note, type);
    // An entry left under the same note is dropped first, so that the note never fills two slots
    // of one table. This also guarantees a free slot for the search that follows.
    if (i >= 0) {
        table[i] = nullptr;
    }
    i = findNote(nullptr, type);
    if (i < 0) {
        return;
    }
    table[i] = note;
    notationsGlissando(gliss, i + 1, true, notations, xml);
}

// Searches by the glissando's start note, not by the note it ends on. If that note is not in the
// table, for instance because the start found no free slot, the stop is left out too and no
// unmatched end is written.
void GlissandoHandler::doGlissandoStop(Glissando* gliss, Notations& notations, XmlWriter& xml)
{
    const int type = gliss->glissandoType();
    if (type != 0 && type != 1) {
        return;
    }
    const Element* start = gliss->startElement();
    if (!start || start->type() != ElementType::NOTE) {
        return;
    }
    const int i = findNote(static_cast<const Note*>(start), type);
    if (i < 0) {
        return;
    }
    (type == 1 ? _glissNote : _slideNote)[i] = nullptr;
    notationsGlissando(gliss, i + 1, false, notations, xml);
}

// ---------------------------------------------------------------------------
// chord attributes and trills
// ---------------------------------------------------------------------------

void ExportMusicXml::chordAttributes(Chord* chord, Notations& notations, Technical& technical,
                                     TrillHash& trillStart, TrillHash& trillStop)
{
    // Annotations belong to the segment, which all tracks share, so the track comparison keeps a
    // fermata of another voice off this chord. A chord without a segment simply gets no fermatas
    // here.
    std::vector<Element*> fermatas;
    if (const Segment* seg = chord->segment()) {
        for (Element* e : seg->annotations()) {
            if (e->type() == ElementType::FERMATA && e->track() == chord->track()) {
                fermatas.push_back(e);
            }
        }
    }
    writeFermatas(fermatas, _xml, notations);

    const std::vector<Articulation*>& arts = chord->articulations();
    Articulations articulations;
    // The same list is read three times, once for each name table, because MusicXML groups the
    // marks under articulations, ornaments and technical. No symbol appears in two of the tables,
    // so none is written twice.
    for (const Articulation* a : arts) {
        QString name = symIdToArticulation(a->symId());
        if (name.isEmpty()) {
            continue;
        }
        // Only strong-accent takes a type for the direction it points in, and this is independent
        // of the placement added next.
        if (a->symId() == SymId::articMarcatoAbove || a->symId() == SymId::articMarcatoBelow) {
            name += a->up() ? " type=\"up\"" : " type=\"down\"";
        }
        name += notationsPlacement(a);
        notations.tag(_xml);
        articulations.tag(_xml);
        _xml.tagE(name);
    }
    // Breath marks and caesuras are children of articulations in MusicXML, so they have to be
    // written before that element is closed.
    if (const Element* b = chord->hasBreathMark()) {
        if (b->type() == ElementType::BREATH) {
            notations.tag(_xml);
            articulations.tag(_xml);
            _xml.tagE(static_cast<const Breath*>(b)->isCaesura() ? "caesura" : "breath-mark");
        }
    }
    for (const Element* e : chord->el()) {
        if (e->type() != ElementType::CHORD_LINE) {
            continue;
        }
        if (const char* name = notationsChordLineName(static_cast<const ChordLine*>(e)->chordLineType())) {
            notations.tag(_xml);
            articulations.tag(_xml);
            _xml.tagE(name);
        }
    }
    // Must come before any ornament is written, or the ornaments element would end up inside
    // articulations.
    articulations.etag(_xml);

    Ornaments ornaments;
    for (const Articulation* a : arts) {
        const QString name = symIdToOrnament(a->symId());
        if (!name.isEmpty()) {
            notations.tag(_xml);
            ornaments.tag(_xml);
            _xml.tagE(name);
        }
    }
    if (const Tremolo* tr = chord->tremolo()) {
        QString kind;
        const int marks = notationsTremoloMarks(chord, tr, kind);
        if (marks > 0) {
            notations.tag(_xml);
            ornaments.tag(_xml);
            // The color goes on a single tremolo or on the start of a pair, and is not repeated on
            // the stop. The element's content is the number of marks.
            _xml.tag(QString("tremolo type=\"%1\"").arg(kind) + (kind == "stop" ? QString() : colorAttribute(tr)),
                     marks);
        }
    }
    // Wavy lines go into the same ornaments element as the marks above, so this call has to come
    // before the closing tag.
    wavyLineStartStop(chord, notations, ornaments, trillStart, trillStop);
    ornaments.etag(_xml);

    for (const Articulation* a : arts) {
        const QString name = symIdToTechnical(a->symId());
        if (name.isEmpty()) {
            continue;
        }
        // The caller passes technical in and it is still open on return if anything was written,
        // so closing it is left to the caller. Articulations and ornaments are local and are
        // closed here.
        notations.tag(_xml);
        technical.tag(_xml);
        // A harmonic symbol is written as a natural harmonic, which needs a child element and so
        // cannot use the plain empty tag.
        if (a->symId() == SymId::stringsHarmonic) {
            _xml.stag("harmonic" + notationsPlacement(a));
            _xml.tagE("natural");
            _xml.etag();
        } else {
            _xml.tagE(name);
        }
    }
}

void ExportMusicXml::wavyLineStartStop(const ChordRest* cr, Notations& notations, Ornaments& ornaments,
                                       TrillHash& trillStart, TrillHash& trillStop)
{
    if (trillStart.contains(cr) && trillStop.contains(cr)) {
        const int n = findTrill(nullptr);
        if (n >= 0) {
            notationsWavyLineStart(trillStart.value(cr), n, notations, ornaments, _xml);
            notationsWavyLineStop(trillStop.value(cr), n, notations, ornaments, _xml);
        }
        return;
    }
    // Stop and start share _trills in the way slurs share their table: the end written first takes
    // a slot and the other clears it. A stop that takes slot 2 is written as number 3, and the
    // later start finds the trill in slot 2 and writes 3 as well. With all six slots taken, n
    // stays negative and nothing is written.
    if (trillStop.contains(cr)) {
        const Trill* tr = trillStop.value(cr);
        int n = findTrill(tr);
        if (n >= 0) {
            _trills[n] = nullptr;
        } else {
            // the start comes later in export order: keep the number for it
            n = findTrill(nullptr);
            if (n >= 0) {
                _trills[n] = tr;
            }
        }
        if (n >= 0) {
            notationsWavyLineStop(tr, n, notations, ornaments, _xml);
        }
        // The entry is used up even if no number was free.
        trillStop.remove(cr);
    }
    // Runs after the stop, so a slot released just above can be taken again.
    if (trillStart.contains(cr)) {
        const Trill* tr = trillStart.value(cr);
        int n = findTrill(tr);
        if (n >= 0) {
            // its stop was written first and kept the number
            _trills[n] = nullptr;
        } else {
            n = findTrill(nullptr);
            if (n >= 0) {
                _trills[n] = tr;
            }
        }
        if (n >= 0) {
            notationsWavyLineStart(tr, n, notations, ornaments, _xml);
        }
        trillStart.remove(cr);
    }
}

// Returns the slot of tr, or a negative value if it has none; null finds a free slot.
int ExportMusicXml::findTrill(const Trill* tr) const
{
    return findSlot(_trills, tr);
}

}  // namespace Cv
