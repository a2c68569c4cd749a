// Pass 2 of the MusicXML reader: the notations of a note and what they add
// to its chord or rest.

#include "musicxmlparsernotations.h"

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QMap>

#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "marks/breath.h"
#include "notes/chord.h"
#include "marks/chordline.h"
#include "notes/chordrest.h"
#include "marks/fermata.h"
#include "text/fingering.h"
#include "spanners/glissando.h"
#include "instruments/instrument.h"
#include "model/measure.h"
#include "musicxmlparserdirection.h"
#include "musicxmlparserpass2.h"
#include "musicxmlsupport.h"
#include "mxmllogger.h"
#include "mxmlreader.h"
#include "notes/note.h"
#include "model/part.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "text/textbase.h"
#include "spanners/tie.h"
#include "spanners/trill.h"
#include "marks/dynamic.h"

namespace Cv {

// Collects the notations of one note while the reader is inside them, then turns them into score
// elements once the chord or rest exists. parse() hands the child elements to methods that store
// them as Notation entries or in fields of their own, and noteTie() keeps ties in a separate list
// as a fallback. addToScore() comes after these and shares the stored data out among the add
// methods. Slurs, wavy lines and glissandi can span several notes, so their open ends sit in
// arrays that the caller passes in, indexed by the number in the file.
bool musicXmlNameToSymId(const QString& name, SymId& id)
{
    // Some names share a symbol: spiccato becomes a staccatissimo and delayed-turn a turn, and the
    // difference then survives only in the name of the Notation.
    static const QMap<QString, SymId> table {
        { "accent", SymId::articAccentAbove },
        { "staccatissimo", SymId::articStaccatissimoAbove },
        { "spiccato", SymId::articStaccatissimoAbove },
        { "staccato", SymId::articStaccatoAbove },
        { "tenuto", SymId::articTenutoAbove },
        { "detached-legato", SymId::articTenutoStaccatoAbove },
        { "strong-accent", SymId::articMarcatoAbove },
        { "soft-accent", SymId::articSoftAccentAbove },
        { "stress", SymId::articStressAbove },
        { "unstress", SymId::articUnstressAbove },
        { "turn", SymId::ornamentTurn },
        { "delayed-turn", SymId::ornamentTurn },
        { "inverted-turn", SymId::ornamentTurnInverted },
        { "schleifer", SymId::ornamentPrecompSlide },
        { "stopped", SymId::brassMuteClosed },
        { "open-string", SymId::brassMuteOpen },
        { "up-bow", SymId::stringsUpBow },
        { "down-bow", SymId::stringsDownBow },
        { "snap-pizzicato", SymId::pluckedSnapPizzicatoAbove },
        { "thumb-position", SymId::stringsThumbPosition },
    };
    // An unknown name sets id to noSym and returns false, which sends the callers on to the names
    // they handle themselves.
    id = table.value(name, SymId::noSym);
    return table.contains(name);
}

MusicXMLParserNotations::MusicXMLParserNotations(MxmlReader& e, Score* score, MxmlLogger* logger)
    : _e(e), _score(score), _logger(logger)
{
}

void MusicXMLParserNotations::skipLogCurrElem()
{
    _e.skipCurrentElement();
}

void MusicXMLParserNotations::parse()
{
    // A branch must use up its element to the end tag, or the next readNextStartElement() would
    // step into its children instead of moving on to the next sibling.
    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (isName(tag, QLatin1String("arpeggiate"))) {
            _arpeggioType = _e.attributes().value(QLatin1String("direction")).toString();
            // An empty _arpeggioType tells addToScore() that there is no arpeggio at all, so an
            // arpeggiate without a direction needs a value of its own.
            if (_arpeggioType.isEmpty()) {
                _arpeggioType = "none";
            }
            skipLogCurrElem();
        } else if (isName(tag, QLatin1String("non-arpeggiate"))) {
            _arpeggioType = "non-arpeggiate";
            skipLogCurrElem();
        } else if (isName(tag, QLatin1String("articulations"))) {
            articulations();
        } else if (isName(tag, QLatin1String("dynamics"))) {
            dynamics();
        } else if (isName(tag, QLatin1String("fermata"))) {
            fermata();
        } else if (isName(tag, QLatin1String("glissando")) || isName(tag, QLatin1String("slide"))) {
            glissandoSlide();
        } else if (isName(tag, QLatin1String("ornaments"))) {
            ornaments();
        } else if (isName(tag, QLatin1String("slur"))) {
            slur();
        } else if (isName(tag, QLatin1String("technical"))) {
            technical();
        } else if (isName(tag, QLatin1String("tied"))) {
            tied();
        } else if (isName(tag, QLatin1String("tuplet"))) {
            tuplet();
        } else {
            skipLogCurrElem();
        }
    }
}

void MusicXMLParserNotations::slur()
{
    // Only the attributes are kept. Whether the slur opens, closes or completes a pair is settled
    // in addSlur(), when the chord or rest is known.
    _notations.push_back(Notation::notationWithAttributes("slur", _e.attributes(), "notations"));
    if (_e.attributes().value(QLatin1String("type")) == QLatin1String("stop")) {
        _slurStop = true;
    }
    skipLogCurrElem();
}

void MusicXMLParserNotations::tied()
{
    const QString type = _e.attributes().value(QLatin1String("type")).toString();
    if (type != QLatin1String("start") && type != QLatin1String("stop") && type != QLatin1String("let-ring")) {
        // An unknown type is logged but still stored; addTie() has no branch for it and adds
        // nothing.
        _logger->logError(QString("unknown tied type %1").arg(type), &_e);
    }
    _notations.push_back(Notation::notationWithAttributes("tied", _e.attributes(), "notations"));
    skipLogCurrElem();
}

// Stores the tie under the name tied, so that addTie() can treat it like one from the notations.
// The list stays apart because addToScore() uses it only when the notations hold no tied entry;
// otherwise one tie could be made twice.
void MusicXMLParserNotations::noteTie()
{
    _noteTies.push_back(Notation::notationWithAttributes("tied", _e.attributes(), "notations"));
    _e.skipCurrentElement();
}

void MusicXMLParserNotations::tuplet()
{
    _tupletMarks.append(MxmlTupletMark::read(_e, _logger));
}

void MusicXMLParserNotations::articulations()
{
    while (_e.readNextStartElement()) {
        const QString name = _e.name().toString();
        SymId id = SymId::noSym;
        // The table is asked first, so the branches below see only names it lacks. The symbol
        // travels in the Notation and makes addToScore() pass the entry straight to addNotation().
        if (musicXmlNameToSymId(name, id)) {
            _notations.push_back(Notation::notationWithAttributes(name, _e.attributes(), "articulations", id));
            skipLogCurrElem();
        } else if (isName(name, QLatin1String("breath-mark"))) {
            // A note keeps one breath symbol: a later breath-mark or caesura replaces an earlier
            // one.
            _breath = SymId::breathMarkComma;
            _e.readElementText();
        } else if (isName(name, QLatin1String("caesura"))) {
            _breath = SymId::caesura;
            skipLogCurrElem();
        } else if (isName(name, QLatin1String("doit")) || isName(name, QLatin1String("falloff"))
            || isName(name, QLatin1String("plop")) || isName(name, QLatin1String("scoop"))) {
            // These names share the entry name chord-line and carry their own name as the subtype,
            // from which addNotation() looks up the ChordLineType.
            Notation n = Notation::notationWithAttributes("chord-line", _e.attributes(), "articulations");
            n.setSubType(name);
            _notations.push_back(n);
            skipLogCurrElem();
        } else {
            skipLogCurrElem();
        }
    }
}

void MusicXMLParserNotations::ornaments()
{
    // Only noted here and judged after the loop, since the wavy line may come before or after the
    // trill mark.
    bool trillMark = false;
    while (_e.readNextStartElement()) {
        const QString name = _e.name().toString();
        SymId id = SymId::noSym;
        if (musicXmlNameToSymId(name, id)) {
            _notations.push_back(Notation::notationWithAttributes(name, _e.attributes(), "articulations", id));
            skipLogCurrElem();
        } else if (isName(name, QLatin1String("trill-mark"))) {
            trillMark = true;
            skipLogCurrElem();
        } else if (isName(name, QLatin1String("wavy-line"))) {
            const QString type = _e.attributes().value(QLatin1String("type")).toString();
            // A start followed by a stop on the same note becomes startstop, which addWavyLine()
            // turns into a line over this one note. In other cases the new type replaces the one
            // before.
            const bool startStop = isName(_wavyLineType, QLatin1String("start")) && isName(type, QLatin1String("stop"));
            _wavyLineType = startStop ? QString("startstop") : type;
            // without a number the first; a given number outside 1-6 is refused when added
            const QStringRef number = _e.attributes().value(QLatin1String("number"));
            // Counted from zero: number 3 is stored as 2. Text that is no number gives 0 from
            // toInt() and so -1, which is refused later.
            _wavyLineNo = number.isEmpty() ? 0 : number.toInt() - 1;
            if (isName(type, QLatin1String("stop"))) {
                _wavyLineStop = true;
            }
            skipLogCurrElem();
        } else if (isName(name, QLatin1String("tremolo"))) {
            _hasTremolo = true;
            _tremoloType = _e.attributes().value(QLatin1String("type")).toString();
            // Reading the text moves the reader past the start tag, so the type attribute has to
            // be fetched before it.
            _tremoloNr = _e.readElementText().toInt();
        } else if (isName(name, QLatin1String("mordent")) || isName(name, QLatin1String("inverted-mordent"))) {
            mordentNormalOrInverted();
        } else {
            skipLogCurrElem();
        }
    }
    // A wavy line that starts here becomes a Trill in addWavyLine(), so the mark is not added as
    // an ornament as well. With only a stop, or with no wavy line, it is.
    if (trillMark && _wavyLineType != QLatin1String("start") && _wavyLineType != QLatin1String("startstop")) {
        _notations.push_back(Notation("trill-mark", "ornaments", SymId::ornamentTrill));
    }
}

void MusicXMLParserNotations::mordentNormalOrInverted()
{
    // No symbol is set yet, because it depends on the long, approach and departure attributes
    // together; addNotation() joins them into a lookup key.
    Notation n = Notation::notationWithAttributes(_e.name().toString(), _e.attributes(), "ornaments");
    n.setText(_e.readElementText());
    _notations.push_back(n);
}

void MusicXMLParserNotations::technical()
{
    while (_e.readNextStartElement()) {
        const QString name = _e.name().toString();
        SymId id = SymId::noSym;
        if (musicXmlNameToSymId(name, id)) {
            _notations.push_back(Notation::notationWithAttributes(name, _e.attributes(), "technical", id));
            skipLogCurrElem();
        } else if (isName(name, QLatin1String("fingering")) || isName(name, QLatin1String("fret"))
            || isName(name, QLatin1String("pluck")) || isName(name, QLatin1String("string"))) {
            // The value of these elements is their text. Having no symbol, they reach
            // addTechnical() when there is a note and add nothing on a rest.
            Notation n = Notation::notationWithAttributes(name, _e.attributes(), "technical");
            n.setText(_e.readElementText());
            _notations.push_back(n);
        } else if (isName(name, QLatin1String("harmonic"))) {
            harmonic();
        } else {
            skipLogCurrElem();
        }
    }
}

void MusicXMLParserNotations::harmonic()
{
    // The attributes are taken now because the loop below moves the reader into the children.
    Notation n = Notation::notationWithAttributes("harmonic", _e.attributes(), "technical", SymId::stringsHarmonic);
    bool natural = false;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("natural"))) {
            n.setSubType("natural");
            natural = true;
        } else {
            _logger->logError(QString("unsupported harmonic type/pitch '%1'").arg(_e.name().toString()), &_e);
        }
        skipLogCurrElem();
    }
    // Only a harmonic with a natural child is kept. Another child is logged but does not cancel
    // it, so natural beside a pitch element still gives the symbol.
    if (natural) {
        _notations.push_back(n);
    }
}

void MusicXMLParserNotations::fermata()
{
    static const QMap<QString, SymId> shapes {
        { "", SymId::fermataAbove },
        { "normal", SymId::fermataAbove },
        { "angled", SymId::fermataShortAbove },
        { "square", SymId::fermataLongAbove },
        { "double-angled", SymId::fermataVeryShortAbove },
        { "double-square", SymId::fermataVeryLongAbove },
        { "double-dot", SymId::fermataLongHenzeAbove },
        { "half-curve", SymId::fermataShortHenzeAbove },
    };
    Notation n = Notation::notationWithAttributes("fermata", _e.attributes(), "notations");
    const QString text = _e.readElementText();
    n.setText(text);
    if (shapes.contains(text)) {
        // The table holds only the glyphs for above; the side comes later from the type attribute
        // in addNotation(). Setting the symbol also lets a fermata on a rest through addToScore().
        // A shape missing from the table is logged and dropped.
        n.setSymId(shapes.value(text));
        _notations.push_back(n);
    } else {
        _logger->logError(QString("unknown fermata '%1'").arg(text), &_e);
    }
}

void MusicXMLParserNotations::glissandoSlide()
{
    // The element name is kept because addGlissando() picks the slot and the line type by it. The
    // text becomes the line's own text.
    Notation n = Notation::notationWithAttributes(_e.name().toString(), _e.attributes(), "notations");
    n.setText(_e.readElementText());
    _notations.push_back(n);
}

void MusicXMLParserNotations::dynamics()
{
    _dynamicsPlacement = _e.attributes().value(QLatin1String("placement")).toString();
    while (_e.readNextStartElement()) {
        // A common dynamic is named by its element, as p or mf, while other-dynamics carries the
        // name as text. Both end up as strings for setDynamicType().
        if (isName(_e.name(), QLatin1String("other-dynamics"))) {
            _dynamicsList.append(_e.readElementText());
        } else {
            _dynamicsList.append(_e.name().toString());
            skipLogCurrElem();
        }
    }
}

// Adds the stored notations to cr and, where there is one, to note, which is null for a rest. The
// arrays slurs and trills need at least six entries and glissandi GLISSANDO_SLOTS, since numbers
// from the file index them. They must live on from note to note, or a start could not meet a stop
// that comes later.
void MusicXMLParserNotations::addToScore(ChordRest* cr, Note* note, const Fraction& tick, SlurDesc* slurs, Trill** trills,
                                         MusicXmlSpannerMap& spanners, Glissando** glissandi)
{
    if (!_arpeggioType.isEmpty() && cr->type() == ElementType::CHORD) {
        Chord* chord = static_cast<Chord*>(cr);
        // Several notes of a chord may carry the element, but the chord takes one arpeggio, so the
        // first to arrive wins. For "none" the type stays as the constructor set it; an unknown
        // direction is logged and the arpeggio is added all the same.
        if (!chord->arpeggio()) {
            Arpeggio* a = new Arpeggio(_score);
            if (isName(_arpeggioType, QLatin1String("up"))) {
                a->setArpeggioType(ArpeggioType::UP);
            } else if (isName(_arpeggioType, QLatin1String("down"))) {
                a->setArpeggioType(ArpeggioType::DOWN);
            } else if (isName(_arpeggioType, QLatin1String("non-arpeggiate"))) {
                a->setArpeggioType(ArpeggioType::BRACKET);
            } else if (_arpeggioType != QLatin1String("none")) {
                _logger->logError(QString("unknown arpeggio type %1").arg(_arpeggioType), &_e);
            }
            chord->add(a);
        }
    }

    // The breath belongs at the end of the note: for a quarter at 1/2 its segment lies at 1/2 +
    // 1/4 = 3/4. Grace notes are passed over.
    if (_breath != SymId::noSym && !cr->isGrace()) {
        Breath* b = new Breath(_score);
        b->setTrack(cr->track());
        b->setSymId(_breath);
        Measure* m = cr->measure();
        if (m) {
            m->getSegment(SegmentType::Breath, tick + cr->ticks())->add(b);
        } else {
            // No segment has taken the breath over, so it must be freed here.
            delete b;
        }
    }

    if (!_wavyLineType.isEmpty()) {
        addWavyLine(cr, tick, trills, spanners);
    }

    // The ties from noteTie() count only when the notations hold no tied entry, whatever its type.
    // Once moved over, they take the same path through the loop below.
    const bool tied = std::any_of(_notations.begin(), _notations.end(),
                                  [](const Notation& n) { return n.name() == QLatin1String("tied"); });
    if (!tied) {
        _notations.insert(_notations.end(), _noteTies.begin(), _noteTies.end());
        _noteTies.clear();
    }
    for (const Notation& n : _notations) {
        // The order of these tests matters. Entries with a symbol and slurs need just the chord or
        // rest, so they come before the test for a null note. The branches after it can rely on
        // note. For a rest, addNotation() then uses mordents and ignores the other entries.
        if (n.symId() != SymId::noSym) {
            addNotation(n, cr, note);
        } else if (n.name() == QLatin1String("slur")) {
            addSlur(n, slurs, cr, tick);
        } else if (!note) {
            addNotation(n, cr, note);
        } else if (n.name() == QLatin1String("glissando") || n.name() == QLatin1String("slide")) {
            addGlissando(n, note, glissandi);
        } else if (n.name() == QLatin1String("tied")) {
            addTie(n, note, cr->track());
        } else if (n.parent() == QLatin1String("technical")) {
            addTechnical(n, note);
        } else {
            addNotation(n, cr, note);
        }
    }

    Measure* m = cr->measure();
    for (const QString& name : _dynamicsList) {
        // Tested before the Dynamic is made, so that none is left without a measure to hold it.
        if (!m) {
            break;
        }
        Dynamic* dyn = new Dynamic(_score);
        dyn->setDynamicType(name);
        addElementAtTick(dyn, cr->track(), _dynamicsPlacement, m, tick);
    }
}

// Pairs starts and stops of the same number, in whichever order they are read. In state START the
// entry holds a slur that is already in the score and waits for its end. In state STOP it holds
// one that the score does not have yet and that waits for its start. A finished pair resets the
// entry, so the number can be used again.
void MusicXMLParserNotations::addSlur(const Notation& notation, SlurDesc* slurs, ChordRest* cr, const Fraction& tick)
{
    // without a number the first
    const QString numberText = notation.attribute("number");
    const int number = numberText.isEmpty() ? 1 : numberText.toInt();
    const int slurNo = number - 1;
    const QString type = notation.attribute("type");
    // This must come before slurs is indexed: number 1 uses entry 0 and number 6 entry 5. Text
    // that is no number becomes 0 and is refused here too.
    if (number > 6 || number < 1) {
        _logger->logError(QString("invalid slur number %1").arg(number), &_e);
        return;
    }
    SlurDesc& desc = slurs[slurNo];
    const int track = cr->track();
    if (isName(type, QLatin1String("start"))) {
        if (desc.state == SlurDesc::State::START) {
            _logger->logError("ignoring duplicate slur start", &_e);
        } else if (desc.state == SlurDesc::State::STOP) {
            // setting the start keeps the length: the end read first goes back
            const Fraction end = desc.slur->tick2();
            // With the stop at 3/4 read first and the start now at 1/4, end holds 3/4, and writing
            // it back leaves a length of 1/2.
            desc.slur->setTick(tick);
            desc.slur->setTick2(end);
            desc.slur->setStartElement(cr);
            desc.slur->setTrack(track);
            _score->addElement(desc.slur);
            desc = SlurDesc();
        } else {
            Slur* s = new Slur(_score);
            if (cr->isGrace()) {
                s->setAnchor(Spanner::Anchor::CHORD);
            }
            const QString lineType = notation.attribute("line-type");
            if (isName(lineType, QLatin1String("dotted"))) {
                s->setLineType(1);
            } else if (isName(lineType, QLatin1String("dashed"))) {
                s->setLineType(2);
            }
            s->setTick(tick);
            s->setStartElement(cr);
            const QString placement = notation.attribute("placement");
            if (isName(placement, QLatin1String("above"))) {
                s->setSlurDirection(Direction::UP);
            } else if (isName(placement, QLatin1String("below"))) {
                s->setSlurDirection(Direction::DOWN);
            }
            s->setTrack(track);
            s->setTrack2(track);
            // an end for a slur whose stop never comes
            s->setTick2(tick);
            desc.slur = s;
            desc.state = SlurDesc::State::START;
            _score->addElement(s);
        }
    } else if (isName(type, QLatin1String("stop"))) {
        if (desc.state == SlurDesc::State::START) {
            if (!cr->isGrace()) {
                desc.slur->setTick2(tick);
                desc.slur->setTrack2(track);
            }
            desc.slur->setEndElement(cr);
            desc = SlurDesc();
        } else if (desc.state == SlurDesc::State::STOP) {
            _logger->logError("ignoring duplicate slur stop", &_e);
        } else {
            Slur* s = new Slur(_score);
            if (!cr->isGrace()) {
                s->setTick2(tick);
                s->setTrack2(track);
            }
            s->setEndElement(cr);
            desc.slur = s;
            desc.state = SlurDesc::State::STOP;
        }
    } else if (type != QLatin1String("continue")) {
        _logger->logError(QString("unknown slur type %1").arg(type), &_e);
    }
}

// Opens or closes the trill line for this note's wavy line. The ticks go into spanners instead of
// onto the Trill, and the Trill is not added to the score here. The entries of trills hold the
// open line for each number.
void MusicXMLParserNotations::addWavyLine(ChordRest* cr, const Fraction& tick, Trill** trills, MusicXmlSpannerMap& spanners)
{
    if (_wavyLineNo < 0 || _wavyLineNo >= 6) {
        _logger->logError(QString("invalid wavy-line number %1").arg(_wavyLineNo + 1), &_e);
        return;
    }
    // A reference, so that assigning to slot changes the caller's array and a later note with the
    // stop finds the line there.
    Trill*& slot = trills[_wavyLineNo];
    // a grace note takes no time: a line ending on one ends where it stands
    const Fraction end = tick + (cr->isGrace() ? Fraction(0, 1) : cr->ticks());
    if (isName(_wavyLineType, QLatin1String("start")) || isName(_wavyLineType, QLatin1String("startstop"))) {
        if (slot) {
            _logger->logError(QString("overlapping wavy-line number %1").arg(_wavyLineNo + 1), &_e);
            return;
        }
        Trill* t = new Trill(_score);
        // Rounds down to the first voice of the staff: with four voices to a staff, track 6 gives
        // (6 / 4) * 4 = 4.
        t->setTrack((cr->track() / VOICES) * VOICES);
        if (isName(_wavyLineType, QLatin1String("start"))) {
            // The -1 marks an end that is still open; the stop branch replaces it with the tick
            // where the last note ends.
            spanners[t] = { spannerMapTicks(tick), -1 };
            slot = t;
        } else {
            // Both ends are known at once, so the slot stays empty and the number is free for the
            // next line.
            spanners[t] = { spannerMapTicks(tick), spannerMapTicks(end) };
        }
    } else if (isName(_wavyLineType, QLatin1String("stop"))) {
        if (!slot) {
            _logger->logError(QString("wavy-line number %1 stop without start").arg(_wavyLineNo + 1), &_e);
            return;
        }
        auto it = spanners.find(slot);
        if (it != spanners.end()) {
            it->second.second = spannerMapTicks(end);
        }
        slot = nullptr;
    } else {
        _logger->logError(QString("unknown wavy-line type %1").arg(_wavyLineType), &_e);
    }
}

// A glissando runs from note to note; it joins the score at its stop.
void MusicXMLParserNotations::addGlissando(const Notation& notation, Note* note, Glissando** glissandi)
{
    const QString numberText = notation.attribute("number");
    const int number = numberText.isEmpty() ? 1 : numberText.toInt();
    // Each number owns two slots, one for a slide and one for a glissando, so the highest number
    // is half of GLISSANDO_SLOTS.
    if (number < 1 || number > GLISSANDO_SLOTS / 2) {
        _logger->logError(QString("invalid glissando/slide number %1").arg(numberText), &_e);
        return;
    }
    // This value serves twice: as the offset within the pair of slots and as the value of
    // Pid::GLISS_TYPE. Number 2 gives slot 2 for a slide and slot 3 for a glissando, so both can
    // be open under one number.
    const int kind = notation.name() == QLatin1String("slide") ? 0 : 1;
    Glissando*& slot = glissandi[(number - 1) * 2 + kind];
    const QString type = notation.attribute("type");
    Chord* chord = note->chord();
    if (isName(type, QLatin1String("start"))) {
        if (slot) {
            _logger->logError(QString("overlapping glissando/slide number %1").arg(number), &_e);
            return;
        }
        Glissando* g = new Glissando(_score);
        g->setAnchor(Spanner::Anchor::NOTE);
        g->setStartElement(note);
        g->setParent(note);
        g->setTick(chord->tick());
        g->setTrack(note->track());
        const QColor color(notation.attribute("color"));
        if (color.isValid()) {
            g->setColor(color);
        }
        g->setOwnText(notation.text());
        g->setProperty(Pid::GLISS_TYPE, kind);
        // From here to the stop the slot is what keeps track of the line, since the score has not
        // been given it.
        slot = g;
    } else if (isName(type, QLatin1String("stop"))) {
        if (!slot) {
            _logger->logError(QString("glissando/slide number %1 stop without start").arg(number), &_e);
            return;
        }
        Glissando* g = slot;
        // Cleared before the check below, so the slot keeps no pointer to a deleted line and the
        // number is free again on both paths.
        slot = nullptr;
        // Two different notes at the same tick still get their line; only the start note itself or
        // an earlier tick is refused.
        if (note == g->startElement() || chord->tick() < g->tick()) {
            // a line needs a later note to run to
            delete g;
            return;
        }
        g->setEndElement(note);
        g->setTick2(chord->tick());
        g->setTrack2(note->track());
        _score->addElement(g);
    } else {
        _logger->logError(QString("unknown glissando/slide type %1").arg(type), &_e);
    }
}

// Whether the staff's part has a tablature staff.
static bool hasTabStaff(const Staff* staff)
{
    // For a note without a staff or part the answer is no, and addTechnical() then writes its
    // string number as text.
    if (!staff || !staff->part()) {
        return false;
    }
    for (const Staff* s : staff->part()->staves()) {
        // Asked at tick 0, as in addTechnical(), so that both agree on which staves count as
        // tablature.
        if (s->isTabStaff(Fraction(0, 1))) {
            return true;
        }
    }
    return false;
}

// Acts on start and let-ring. A start makes a tie that has only its start note so far, and a stop
// adds nothing here.
void MusicXMLParserNotations::addTie(const Notation& notation, Note* note, int track)
{
    const QString type = notation.attribute("type");
    if (isName(type, QLatin1String("start"))) {
        Tie* tie = new Tie(_score);
        note->setTieFor(tie);
        tie->setStartNote(note);
        tie->setTrack(track);
        const QString orientation = notation.attribute("orientation");
        if (isName(orientation, QLatin1String("over"))) {
            tie->setSlurDirection(Direction::UP);
        } else if (isName(orientation, QLatin1String("under"))) {
            tie->setSlurDirection(Direction::DOWN);
        } else if (!orientation.isEmpty() && orientation != QLatin1String("auto")) {
            // The tie is kept, with its direction left as it was.
            _logger->logError(QString("unknown tied orientation: %1").arg(orientation), &_e);
        }
        const QString lineType = notation.attribute("line-type");
        if (isName(lineType, QLatin1String("dotted"))) {
            tie->setLineType(1);
        } else if (isName(lineType, QLatin1String("dashed"))) {
            tie->setLineType(2);
        }
    } else if (isName(type, QLatin1String("let-ring"))) {
        Chord* chord = note->chord();
        // Several notes of a chord may ask for let-ring, but the mark belongs to the chord, so a
        // second one is not added.
        if (!hasLaissezVibrer(chord)) {
            Articulation* a = new Articulation(SymId::articLaissezVibrerBelow, _score);
            chord->add(a);
        }
    }
}

// An entry with a symbol becomes a fermata or an articulation. One without a symbol has to be a
// chord line or a mordent, and others are dropped without a message. If note is null, chord lines
// are dropped as well.
void MusicXMLParserNotations::addNotation(const Notation& notation, ChordRest* cr, Note* note)
{
    if (notation.symId() != SymId::noSym) {
        const QString type = notation.attribute("type");
        if (notation.name() == QLatin1String("fermata")) {
            if (!type.isEmpty() && type != QLatin1String("upright") && type != QLatin1String("inverted")) {
                _logger->logError(QString("unknown fermata type %1").arg(type), &_e);
            }
            Fermata* f = new Fermata(notation.symId(), _score);
            f->setTrack(cr->track());
            // A fermata hangs on the segment, not on the chord or rest. Where there is no segment,
            // the chord or rest keeps it in its own list.
            if (cr->segment()) {
                cr->segment()->add(f);
            } else {
                cr->el().push_back(f);
            }
            f->setPlacement(isName(type, QLatin1String("inverted")) ? Placement::BELOW : Placement::ABOVE);
            // Without a type the placement stays marked as styled; a type from the file is marked
            // unstyled, so that it counts as set by hand.
            f->setPropertyFlags(Pid::PLACEMENT, type.isEmpty() ? PropertyFlags::STYLED : PropertyFlags::UNSTYLED);
            return;
        }
        const QString placement = notation.attribute("placement");
        const QString name = notation.name();
        // These checks only log. The mark is added below even when its type or placement is
        // unknown.
        if (isName(name, QLatin1String("strong-accent")) && !type.isEmpty() && type != QLatin1String("up")
            && type != QLatin1String("down")) {
            _logger->logError(QString("unknown %1 type %2").arg(name, type), &_e);
        } else if ((isName(name, QLatin1String("harmonic")) || isName(name, QLatin1String("delayed-turn"))
                    || isName(name, QLatin1String("turn")) || isName(name, QLatin1String("inverted-turn")))
                   && !placement.isEmpty() && placement != QLatin1String("above")
                   && placement != QLatin1String("below")) {
            _logger->logError(QString("unknown %1 placement %2").arg(name, placement), &_e);
        }
        Articulation* a = new Articulation(notation.symId(), _score);
        a->setUp(type.isEmpty() || type == "up");
        // a type turns the mark itself; without a placement it keeps its place at the chord
        if (!type.isEmpty()) {
            a->setDirection(type == "up" ? Direction::UP : Direction::DOWN);
        }
        a->setPropertyFlags(Pid::DIRECTION, type.isEmpty() ? PropertyFlags::STYLED : PropertyFlags::UNSTYLED);
        // Any other placement, or none, leaves the anchor and its flag as they are.
        if (placement == "above" || placement == "below") {
            a->setAnchor(placement == "above" ? ArticulationAnchor::TOP_CHORD : ArticulationAnchor::BOTTOM_CHORD);
            a->setPropertyFlags(Pid::ARTICULATION_ANCHOR, PropertyFlags::UNSTYLED);
        }
        cr->add(a);
    } else if (notation.name() == QLatin1String("chord-line") && note && !notation.subType().isEmpty()) {
        static const QMap<QString, ChordLineType> types {
            { "falloff", ChordLineType::FALL }, { "doit", ChordLineType::DOIT },
            { "plop", ChordLineType::PLOP }, { "scoop", ChordLineType::SCOOP },
        };
        if (types.contains(notation.subType())) {
            ChordLine* cl = new ChordLine(_score);
            cl->setChordLineType(types.value(notation.subType()));
            // The line goes to the chord, although the file attaches it to a single note.
            note->chord()->add(cl);
        }
    } else if (notation.parent() == QLatin1String("ornaments")
               && (notation.name() == QLatin1String("mordent")
                   || notation.name() == QLatin1String("inverted-mordent"))) {
        QString longAttr = notation.attribute("long");
        // A long of "no" means the same as no attribute, so it is cleared to match the keys whose
        // second part is blank.
        if (isName(longAttr, QLatin1String("no"))) {
            longAttr.clear();
        }
        // The four parts are name, long, approach and departure. A mordent with long "yes" and
        // approach "below" gives "mordent|yes|below|" and so ornamentUpMordent.
        const QString key = notation.name() + "|" + longAttr + "|" + notation.attribute("approach") + "|"
                            + notation.attribute("departure");
        static const QMap<QString, SymId> table {
            { "mordent|||", SymId::ornamentMordent },
            { "mordent|yes||", SymId::ornamentPrallMordent },
            { "mordent|yes|below|", SymId::ornamentUpMordent },
            { "mordent|yes|above|", SymId::ornamentDownMordent },
            { "inverted-mordent|||", SymId::ornamentShortTrill },
            { "inverted-mordent|yes||", SymId::ornamentTremblement },
            { "inverted-mordent|yes|below|", SymId::ornamentUpPrall },
            { "inverted-mordent|yes|above|", SymId::ornamentPrecompMordentUpperPrefix },
            { "inverted-mordent|yes||below", SymId::ornamentPrallDown },
            { "inverted-mordent|yes||above", SymId::ornamentPrallUp },
        };
        // A combination that is not listed adds nothing: an approach without long gives
        // "mordent||below|", which has no entry.
        if (table.contains(key)) {
            Articulation* a = new Articulation(_score);
            a->setSymId(table.value(key));
            cr->add(a);
        }
    }
    Q_UNUSED(note);
}

void MusicXMLParserNotations::addTechnical(const Notation& notation, Note* note)
{
    const QString placement = notation.attribute("placement");
    const QString name = notation.name();
    // Adds the text of the notation to the note as a fingering in the given text style. A property
    // is marked unstyled only when the file sets it, so the others keep following the style.
    auto addText = [&](Tid tid) {
        if (!note || notation.text().isEmpty()) {
            return;
        }
        Fingering* f = new Fingering(_score, tid);
        // setXmlText() takes markup, so a character such as < in the plain text has to be escaped
        // or it would be read as a tag.
        f->setXmlText(TextBase::escape(notation.text()));
        const QString family = notation.attribute("font-family");
        // With this preference on, the font family from the file is ignored, while size, weight
        // and style still apply.
        if (!family.isEmpty() && !preferences.getBool("import/compatibility/apply_brisa_for_xml")) {
            f->setFamily(family);
            f->setPropertyFlags(Pid::FONT_FACE, PropertyFlags::UNSTYLED);
        }
        const double size = notation.attribute("font-size").toDouble();
        // A missing or unreadable size comes out as 0 and is passed over. isnormal() also keeps
        // out NaN and infinity, and the second test negative sizes.
        if (std::isnormal(size) && size > 0) {
            f->setSize(size);
            f->setPropertyFlags(Pid::FONT_SIZE, PropertyFlags::UNSTYLED);
        }
        const QString weight = notation.attribute("font-weight");
        const QString style = notation.attribute("font-style");
        if (!weight.isEmpty() || !style.isEmpty()) {
            // Starting from the current style, only the bit whose attribute is given changes: a
            // weight of "normal" clears Bold and leaves Italic as it was.
            FontStyle fs = f->fontStyle();
            if (!weight.isEmpty()) {
                fs = isName(weight, QLatin1String("bold"))
                    ? fs | FontStyle::Bold : FontStyle(int(fs) & ~int(FontStyle::Bold));
            }
            if (!style.isEmpty()) {
                fs = isName(style, QLatin1String("italic"))
                    ? fs | FontStyle::Italic : FontStyle(int(fs) & ~int(FontStyle::Italic));
            }
            f->setFontStyle(fs);
            f->setPropertyFlags(Pid::FONT_STYLE, PropertyFlags::UNSTYLED);
        }
        if (!placement.isEmpty()) {
            f->setPlacement(isName(placement, QLatin1String("below")) ? Placement::BELOW : Placement::ABOVE);
            f->setPropertyFlags(Pid::PLACEMENT, PropertyFlags::UNSTYLED);
        }
        note->add(f);
    };
    if (isName(name, QLatin1String("fingering"))) {
        addText(Tid::FINGERING);
    } else if (isName(name, QLatin1String("pluck"))) {
        addText(Tid::RH_GUITAR_FINGERING);
    } else if (isName(name, QLatin1String("fret")) || isName(name, QLatin1String("string"))) {
        if (!note) {
            _logger->logError(QString("no note for %1").arg(name), &_e);
            return;
        }
        const Staff* st = note->staff();
        // On a tablature staff, fret and string become data of the note. On other staves a fret is
        // dropped, and a string can only appear as text.
        if (st && st->isTabStaff(Fraction(0, 1))) {
            // a fret or string no instrument has is left to the layout
            const int n = notation.text().toInt();
            // The instrument is asked for at the note's tick, because a part can change
            // instruments. Without a part the count is 0 and any string number is refused.
            const int strings = st->part() ? st->part()->instrument(note->tick())->stringData()->strings() : 0;
            if (isName(name, QLatin1String("fret"))) {
                if (n < 0 || n > MusicXMLParserPass2::maxFileFret) {
                    _logger->logError(QString("fret %1 out of range").arg(notation.text()), &_e);
                } else {
                    note->setFret(n);
                }
            } else if (n < 1 || n > strings) {
                _logger->logError(QString("string %1 out of range").arg(notation.text()), &_e);
            } else {
                // The file counts strings from 1 and the note from 0: with six strings, 1 to 6
                // become 0 to 5. Text that is no number gives 0 and has been refused above.
                note->setString(n - 1);
            }
        } else if (isName(name, QLatin1String("string")) && !hasTabStaff(st)) {
            // beside a tablature staff the string is the tablature's fingering
            addText(Tid::STRING_NUMBER);
        }
    }
}

}  // namespace Cv
