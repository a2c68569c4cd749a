// Documents of version 1.14: the score's content stands in the root, ticks
// count in the file's division, the spatium in millimetres and tempos in
// a list of their own; clefs and keys come from the staves' lists.

#include <cmath>
#include <map>

#include <QObject>

#include "notes/beam.h"
#include "frames/box.h"
#include "core/canzo.h"
#include "signatures/clef.h"
#include "model/excerpt.h"
#include "file/read114.h"
#include "file/read206.h"
#include "spanners/hairpin.h"
#include "signatures/keysig.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "spanners/ottava.h"
#include "model/part.h"
#include "spanners/pedal.h"
#include "symbols/scorefont.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "style/style.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "spanners/textline.h"
#include "maps/timesigmap.h"
#include "spanners/trill.h"
#include "spanners/volta.h"
#include "xmlreader.h"

namespace Cv {

namespace {

// Millimetres to the engine's units of 1/360 inch.
constexpr double mmToSpatium114 = 360.0 / 25.4;

// Applies the Style element to the score's style, then settles the values that depend on more than
// one entry. These wait until the loop is over, because the entries may come in any order and a
// later one could undo them.
void readStyle114(MasterScore* score, XmlReader& e)
{
    CvStyle& style = score->style();
    // Both values are taken before the loop overwrites them: the spatium may have to be restored
    // at the end, and finishChordList needs the former chord description file besides the one now
    // in the style.
    const QVariant oldSpatium = style.value(Sid::spatium);
    const QString oldChordDescriptionFile = style.value(Sid::chordDescriptionFile).toString();
    bool chordListTag = false;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "lyricsDistance" || tag == "TextStyle" || tag == "lyricsMinBottomDistance"
            || tag == "pageFillLimit" || tag == "genTimesig" || tag == "FixMeasureNumbers" || tag == "FixMeasureWidth"
            || tag == "stemDir" || tag == "oddHeader" || tag == "evenHeader" || tag == "oddFooter"
            || tag == "evenFooter") {
            e.skipCurrentElement();
        } else if (tag == "Spatium") {
            const double mm = e.readDouble();
            if (e.doubleInBounds("Spatium", mm, CvStyle::minSpatiumMm, CvStyle::maxSpatiumMm)) {
                // The file gives millimetres, so 2.54 mm becomes 36 units. A value out of bounds
                // leaves the spatium, and the mark that it came from the file, as they were.
                style.set(Sid::spatium, mm * mmToSpatium114);
                style.setSpatiumFromFile(true);
            }
        } else if (tag == "page-layout") {
            readPageFormat(&style, e);
        } else if (tag == "displayInConcertPitch") {
            style.set(Sid::concertPitch, e.readInt() != 0);
        } else if (tag == "systemDistance") {
            style.set(Sid::minSystemDistance, QVariant::fromValue(Spatium(e.readDouble())));
        } else if (tag == "ChordList") {
            readOldChordList(&style, e);
            chordListTag = true;
        } else if (!style.readProperties(e)) {
            e.skipCurrentElement();
        }
    }
    // Set after the loop so that it wins over a value from the file.
    if (Canzo::harmonyPlayDisableCompatibility && !Canzo::testMode) {
        style.set(Sid::harmonyPlay, false);
    }
    finishChordList(&style, oldChordDescriptionFile, chordListTag);
    // The two naming schemes exclude each other, and the German one takes precedence if the file
    // asks for it.
    if (style.value(Sid::useGermanNoteNames).toBool()) {
        style.set(Sid::useStandardNoteNames, false);
    }
    // In the floating layout the spatium from the Style element does not count, so the one from
    // before the loop comes back.
    if (score->layoutMode() == LayoutMode::FLOAT) {
        style.set(Sid::spatium, oldSpatium);
    }
    // The font name may have been changed by the loop, so the font is looked up at the end.
    score->setScoreFont(ScoreFont::fontFactory(style.value(Sid::MusicalSymbolFont).toString()));
}

// The "tempolist" element: tempos in beats per second by converted tick.
void readTempoList114(MasterScore* score, XmlReader& e, TempoMap* tempos)
{
    // Entries go into the map passed in, not into the score's own tempo map. addTempoTexts114
    // later compares the two to find tempos that no text gives.
    tempos->setRelTempo(e.attribute("fix", "2.0").toDouble());
    while (e.readNextStartElement()) {
        if (e.name() == "tempo") {
            // The tick attribute has to be read first, because readDouble moves the reader past
            // the start tag.
            const Fraction tick = score->fileTickToFraction(e.intAttribute("tick"), e);
            tempos->setTempo(tick.ticks(), e.readDouble());
        } else if (e.name() == "relTempo") {
            e.readElementText();
        } else {
            e.unknown();
        }
    }
}

// Consumes the layout that stands in the root without keeping any of it, which is why no score is
// passed in. Page settings that do take effect come from the page-layout inside Style, through
// readStyle114.
void readPageLayout114(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "page-margins") {
            while (e.readNextStartElement()) {
                const QStringRef m(e.name());
                if (m == "left-margin" || m == "right-margin" || m == "top-margin" || m == "bottom-margin") {
                    e.readDouble();
                } else {
                    e.unknown();
                }
            }
        } else if (tag == "landscape" || tag == "page-height" || tag == "page-width" || tag == "pageFormat"
                   || tag == "page-offset") {
            e.readElementText();
        } else {
            e.unknown();
        }
    }
}

// A line at the score level; its tick and track carry over to the next.
void readScoreLine114(MasterScore* score, XmlReader& e)
{
    Spanner* sp = newScoreSpanner(e, score);
    if (!sp) {
        return;
    }
    switch (sp->type()) {
    case ElementType::VOLTA:   readVoltaLine114(e, static_cast<Volta*>(sp)); break;
    case ElementType::OTTAVA:  readOttava114(e, static_cast<Ottava*>(sp)); break;
    case ElementType::TEXT_LINE: readTextLine114(e, static_cast<TextLine*>(sp)); break;
    case ElementType::PEDAL:   readPedal114(e, static_cast<Pedal*>(sp)); break;
    case ElementType::TRILL:   readTrill206(e, static_cast<Trill*>(sp)); break;
    case ElementType::HAIRPIN: readHairpin206(e, static_cast<Hairpin*>(sp)); break;
    default:
        e.skipCurrentElement();
        break;
    }
    // A track of -1 means that the line named none and takes the reader's. Otherwise the reader
    // moves along: after a line on track 4, a following one without a track also lands on 4. The
    // tick below works alike, with -1/1 as its unset mark.
    if (sp->track() == -1) {
        sp->setTrack(e.track());
    } else {
        e.setTrack(sp->track());
    }
    if (sp->tick() == Fraction(-1, 1)) {
        sp->setTick(e.tick());
    } else {
        e.setTick(sp->tick());
    }
    // Comes after the start track is settled, because an end track the file left out is copied
    // from it.
    if (sp->track2() == -1) {
        sp->setTrack2(sp->track());
    }
    // A line without length is dropped. It has not been added to the score, so it is deleted here,
    // yet its tick and track have already been passed on to the next line.
    if (sp->ticks().isZero()) {
        delete sp;
    } else {
        score->addSpanner(sp);
    }
}

// Length and nominal time signature come from the score's signature map, so the siglist element
// has to be read before the first staff. The measure's content is then read with readMeasure114,
// which is passed along as a function.
void readFirstStaffMeasure114(MasterScore* score, XmlReader& e)
{
    Measure* m = new Measure(score);
    m->setTick(e.tick());
    const SigEvent ev = score->sigmap()->timesig(e.tick());
    m->setTicks(ev.timesig());
    m->setTimesig(ev.nominal());
    readOldFirstStaffMeasure(score, e, m, readMeasure114);
}

void readStaff114(MasterScore* score, XmlReader& e)
{
    // the measures of a staff that no part declared have nowhere to go
    const int staffIdx = e.staffIdAttribute(score->nstaves());
    if (staffIdx < 0) {
        return;
    }
    // Each staff starts again at tick 0 and on the first of its own tracks; staff 2 begins at
    // track 2 * VOICES.
    e.setTick(Fraction(0, 1));
    e.setTrack(staffIdx * VOICES);
    // The first staff creates the measures, and later staves walk through them by this pointer,
    // which moves on with each call of readOldLaterStaffMeasure. The first staff therefore has to
    // be read before the others.
    Measure* current = score->firstMeasure();
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Measure" && staffIdx == 0) {
            readFirstStaffMeasure114(score, e);
        } else if (tag == "Measure") {
            current = readOldLaterStaffMeasure(score, staffIdx, e, current, readMeasure114);
        } else if (tag == "HBox" || tag == "VBox" || tag == "TBox" || tag == "FBox") {
            Element* el = Element::name2Element(tag, score);
            // The name may yield nothing or something that is not a frame; deleting a null pointer
            // is harmless in the first case.
            if (!el || !el->isBox()) {
                delete el;
                e.unknown();
                continue;
            }
            Box* box = static_cast<Box*>(el);
            readBox114(e, box);
            box->setTick(e.tick());
            score->measures()->add(box);
        } else if (tag == "tick") {
            e.setTick(score->fileTickToFraction(e.readInt(), e) - e.tickOffset());
        } else {
            e.unknown();
        }
        // Stops at broken XML. read114 looks at the same reader error after its own loop and
        // reports a bad format.
        if (e.error() != QXmlStreamReader::NoError) {
            return;
        }
    }
}

// Clef and key elements from the staves' lists.
void addClefsAndKeys114(MasterScore* score)
{
    const int n = score->nstaves();
    for (int i = 0; i < n; ++i) {
        Staff* staff = score->staff(i);
        // A span cannot reach below the last staff: with 5 staves, a span of 4 on staff index 3 is
        // cut to 2.
        staff->setBarLineSpan(std::min(staff->barLineSpan(), n - i));
        const int track = i * VOICES;
        // The loop runs over a copy, so it is not disturbed if adding clef elements changes the
        // staff's own list. The key list below is copied for the same reason.
        const Staff::ClefList clefs = staff->clefList();
        for (const auto& c : clefs) {
            const Fraction tick = Fraction::fromTicks(c.first);
            Measure* m = score->tick2measure(tick);
            if (!m) {
                continue;
            }
            Segment* s;
            // A clef change at a bar line is shown before it: a clef at the start of measure 5
            // goes into a clef segment at the end of measure 4. The first measure has no
            // predecessor, so its clef goes into the header segment.
            if (tick == m->tick()) {
                Measure* prev = m->prevMeasure();
                s = prev ? prev->getSegment(SegmentType::Clef, tick) : m->getSegment(SegmentType::HeaderClef, tick);
            } else {
                s = m->getSegment(SegmentType::Clef, tick);
            }
            // The place is already taken on this track, so the element there stays and is marked
            // as not generated instead of getting a second one beside it.
            if (Element* el = s->element(track)) {
                el->setGenerated(false);
                continue;
            }
            Clef* clef = new Clef(score);
            clef->setClefType(c.second.concertClef);
            clef->setTrack(track);
            clef->setGenerated(false);
            clef->setParent(s);
            s->add(clef);
        }
        const KeyList keys = staff->keyList();
        for (const auto& k : keys) {
            const Fraction tick = Fraction::fromTicks(k.first);
            // C major at the very start needs no signature. The same key further on does get an
            // element, since there it ends the key before it.
            if (k.first < 0 || (k.first == 0 && k.second.key() == Key::C)) {
                continue;
            }
            Measure* m = score->tick2measure(tick);
            // A key beyond the last measure ends the loop for this staff, whereas a clef without a
            // measure is just passed over.
            if (!m) {
                break;
            }
            Segment* s = m->getSegment(SegmentType::KeySig, tick);
            if (Element* el = s->element(track)) {
                el->setGenerated(false);
                continue;
            }
            KeySig* ks = new KeySig(score);
            ks->setKeySigEvent(k.second);
            ks->setTrack(track);
            ks->setGenerated(false);
            ks->setParent(s);
            s->add(ks);
        }
    }
}

// Old lines were placed from the staff's top; their offsets are kept
// relative to the style's position.
void fixLineOffsets114(MasterScore* score)
{
    for (const auto& i : score->spannerMap()) {
        Spanner* sp = i.second;
        // Voltas get their anchor set to the measure and keep their offsets.
        if (sp->type() == ElementType::VOLTA) {
            sp->setAnchor(Spanner::Anchor::MEASURE);
            continue;
        }
        double y = 0.0;
        switch (sp->type()) {
        case ElementType::OTTAVA:
            y = score->styleV(Sid::ottavaPosAbove).toPointF().y() * score->spatium();
            // Below the staff the style's distance is mirrored at the staff: with a style position
            // of -2 spatium and a height of 4, y becomes 6. A line without a staff counts as
            // having height 0.
            if (sp->placeBelow()) {
                y = (sp->staff() ? sp->staff()->height() : 0.0) - y;
            }
            break;
        case ElementType::PEDAL:
            y = score->styleV(Sid::pedalPosBelow).toPointF().y() * score->spatium();
            break;
        case ElementType::TRILL:
            y = score->styleV(Sid::trillPosAbove).toPointF().y() * score->spatium();
            break;
        case ElementType::TEXT_LINE:
            y = -5.0 * score->spatium();
            break;
        default:
            // Inside the switch this continues the loop over the spanners, so hairpins, slurs and
            // other types not listed keep their offsets.
            continue;
        }
        // Without segments the line has no vertical position from the file. The offset cancels the
        // style's position: a y of -5 spatium gives +5, which puts the line at the staff's top.
        // The horizontal offset stays.
        if (sp->spannerSegments().empty()) {
            sp->setOffset(QPointF(sp->offset().x(), -y));
            continue;
        }
        for (SpannerSegment* ss : sp->spannerSegments()) {
            // A segment with a null offset was not moved and stays at the style's position. For
            // others the style's share is taken off: with y at -5 spatium, a stored -7 becomes -2.
            if (!ss->offset().isNull()) {
                ss->setOffset(QPointF(ss->offset().x(), ss->offset().y() - y));
            }
        }
    }
}

// A part score for every excerpt definition naming parts; the others go.
void createPartScores114(MasterScore* score)
{
    // The list is emptied and rebuilt from a copy, so the loop can append to it and definitions
    // without parts drop out. Those are deleted at once, since no list holds them any more.
    const QList<Excerpt*> read = score->excerpts();
    score->excerpts().clear();
    for (Excerpt* ex : read) {
        if (ex->parts().isEmpty()) {
            delete ex;
            continue;
        }
        score->excerpts().append(ex);
        Score* ps = new Score(score);
        // The part score has a style of its own, so vertical spread is switched off here as
        // read114 does for the main score. Both settings are made before createExcerpt fills the
        // part.
        ps->style().set(Sid::enableVerticalSpread, false);
        ex->setPartScore(ps);
        ps->style().set(Sid::createMultiMeasureRests, true);
        Excerpt::createExcerpt(ex);
    }
}

// Must run once per score, because the frame distance and the measure spacing are changed relative
// to their present values.
void adjustStyle114(CvStyle& style)
{
    if (style.value(Sid::hideEmptyStaves).toBool()) {
        style.set(Sid::dontHideStavesInFirstSystem, false);
    }
    if (style.value(Sid::showPageNumberOne).toBool()) {
        style.set(Sid::evenFooterL, QString("$P"));
        style.set(Sid::oddFooterR, QString("$P"));
    }
    if (style.value(Sid::minEmptyMeasures).toInt() == 0) {
        style.set(Sid::minEmptyMeasures, 1);
    }
    // The distance grows by 6 spatium, so 1 becomes 7.
    const double fsd = style.value(Sid::frameSystemDistance).value<Spatium>().val();
    style.set(Sid::frameSystemDistance, QVariant::fromValue(Spatium(fsd + 6.0)));
    const double ms = style.value(Sid::measureSpacing).toDouble();
    // Spacing shrinks by 5 percent but not below 1: 1.2 becomes 1.14, while 1.0 would give 0.95
    // and stays at 1.0.
    style.set(Sid::measureSpacing, std::max(1.0, 0.95 * ms));
}

// Tempos of the list that the tempo texts do not give become invisible texts.
void addTempoTexts114(MasterScore* score, const TempoMap& tempos)
{
    for (const auto& t : tempos) {
        const Fraction tick = Fraction::fromTicks(t.first);
        const double bps = t.second.tempo;
        // Tempos are floating point values, so a small tolerance stands in for equality. The
        // score's map is updated at the end of the loop body, so an entry that repeats the tempo
        // just set needs no text of its own.
        if (std::abs(score->tempomap()->tempo(t.first) - bps) < 1e-9) {
            continue;
        }
        Measure* m = score->tick2measure(tick);
        if (!m) {
            continue;
        }
        TempoText* tt = new TempoText(score);
        // The list counts beats per second and the text quarters per minute: 2.0 is shown as 120.
        // The shown number is rounded, while setTempo keeps the exact value.
        tt->setXmlText(QString("<sym>metNoteQuarterUp</sym> = %1").arg(std::lround(60.0 * bps)));
        tt->setTempo(bps);
        tt->setTrack(0);
        tt->setVisible(false);
        Segment* s = m->getSegment(SegmentType::ChordRest, tick);
        tt->setParent(s);
        s->add(tt);
        score->setTempo(tick, bps);
    }
}

}  // namespace

// Reads the root's children in file order and then finishes the score in a fixed sequence. Parts
// have to come before the Staff elements, whose index is checked against the declared staves, and
// the siglist before the first measures. Clefs, keys, tempo texts and part scores wait until the
// loop has ended, because they need the complete set of measures.
ScoreFileError MasterScore::read114(XmlReader& e)
{
    TempoMap tempos;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Staff") {
            readStaff114(this, e);
        } else if (tag == "KeySig") {
            // The key signature is read to get past its element and then dropped; keys come from
            // the staves' lists.
            KeySig ks(this);
            ks.read(e);
        } else if (tag == "siglist") {
            sigmap()->read(e, fileDivision());
        } else if (tag == "programVersion") {
            setProgramVersion(e.readElementText());
            parseVersion(programVersion());
        } else if (tag == "programRevision") {
            setProgramRevision(e.readElementText().toInt());
        } else if (tag == "Mag" || tag == "MagIdx" || tag == "xoff" || tag == "yoff" || tag == "Symbols"
                   || tag == "cursorTrack" || tag == "TextStyle") {
            e.skipCurrentElement();
        } else if (tag == "tempolist") {
            readTempoList114(this, e, &tempos);
        } else if (tag == "SyntiSettings") {
            SynthesizerState state = synthesizerState();
            state.read(e);
            setSynthesizerState(state);
        } else if (tag == "Spatium") {
            const double mm = e.readDouble();
            if (e.doubleInBounds("Spatium", mm, CvStyle::minSpatiumMm, CvStyle::maxSpatiumMm)) {
                style().set(Sid::spatium, mm * mmToSpatium114);
                style().setSpatiumFromFile(true);
            }
        } else if (tag == "Division" || tag == "playMode" || tag == "showInvisible" || tag == "showFrames"
                   || tag == "showMargins" || tag == "movement-number" || tag == "movement-title"
                   || tag == "work-number" || tag == "work-title" || tag == "source" || tag == "metaTag") {
            readScoreProperty(e);
        } else if (tag == "Style") {
            readStyle114(this, e);
        } else if (tag == "page-layout") {
            readPageLayout114(e);
        } else if (tag == "copyright" || tag == "rights") {
            Text text(this, Tid::DEFAULT);
            readTextElement114(e, &text);
            setMetaTag("copyright", text.plainText());
        } else if (tag == "Part") {
            Part* part = new Part(this);
            readPart114(part, e);
            parts().append(part);
        } else if (tag == "Slur") {
            Slur* slur = new Slur(this);
            readSlur206(e, slur);
            addSpanner(slur);
        } else if (tag == "HairPin" || tag == "Ottava" || tag == "TextLine" || tag == "Volta" || tag == "Trill"
                   || tag == "Pedal") {
            readScoreLine114(this, e);
        } else if (tag == "Beam") {
            // Read to move past its element and thrown away again. The parent is cleared first, so
            // the beam hangs on nothing when it is deleted.
            Beam* beam = new Beam(this);
            beam->read(e);
            beam->setParent(nullptr);
            delete beam;
        } else if (tag == "name") {
            setName(e.readElementText());
        } else if (tag == "Excerpt") {
            // part scores are made from their definitions after reading
            if (Canzo::noExcerpts) {
                e.skipCurrentElement();
            } else {
                Excerpt* ex = new Excerpt(this);
                ex->read(e);
                excerpts().append(ex);
            }
        } else {
            e.unknown();
        }
    }
    // Checked before the finishing steps, which would otherwise work on a half-read score.
    if (e.error() != QXmlStreamReader::NoError) {
        setReadErrorMessage(e);
        return ScoreFileError::BadFormat;
    }

    style().set(Sid::enableVerticalSpread, false);
    addClefsAndKeys114(this);
    fixLineOffsets114(this);
    connectTies(false);
    // Walks the top-level chain of measures and frames, so a vertical frame nested in another is
    // not reached. The gap from the style replaces a bottomGap read from the file.
    for (MeasureBase* mb = first(); mb; mb = mb->next()) {
        if (mb->type() == ElementType::VBOX) {
            static_cast<Box*>(mb)->setBottomGap(styleP(Sid::staffUpperBorder));
        }
    }
    // File ticks were converted with the file's division during the loop, so it can be replaced by
    // the engine's just now. Any earlier, the remaining ticks would be scaled wrongly.
    setFileDivision(Canzo::division);
    const int n = nstaves();
    for (int i = 0; i < n; ++i) {
        Staff* staff = this->staff(i);
        staff->setBarLineSpan(std::min(staff->barLineSpan(), n - i));
        staff->updateOttava();
    }
    adjustStyle114(style());
    setShowOmr(false);
    // Ticks are settled before addTempoTexts114 looks up measures by tick and compares tempos. The
    // part scores follow after it, so they are made from a score that already has these texts.
    fixTicks();
    addTempoTexts114(this, tempos);
    createPartScores114(this);
    // Replaces the volta position just where the style still has the base value, so a position set
    // by the file is kept.
    if (style().value(Sid::voltaPosAbove) == Canzo::_baseStyle.value(Sid::voltaPosAbove)) {
        style().set(Sid::voltaPosAbove, QPointF(0.0, -2.0));
    }
    // Run a second time because tempo texts and part scores have been added since the first.
    fixTicks();
    for (Part* part : parts()) {
        part->updateHarmonyChannels(false, false);
    }
    // Follows the update of the harmony channels, so that the mapping is built from the channels
    // as they finally stand.
    rebuildMidiMapping();
    updateChannel();
    setCreated(true);
    // Cleared at the end, since the steps above change the score and a flag cleared earlier could
    // be set again.
    setAutosaveDirty(false);
    return ScoreFileError::NoError;
}

}  // namespace Cv
