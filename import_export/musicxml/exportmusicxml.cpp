// The MusicXML export driver: document frame, parts, measures, divisions.

#include "exportmusicxml.h"

#include <algorithm>
#include <list>
#include <numeric>

#include <QDate>
#include <QIODevice>

#include "core/canzo.h"
#include "notes/chord.h"
#include "core/cvversion.h"
#include "notes/durationtype.h"
#include "exportdirections.h"
#include "exportpartlist.h"
#include "text/figuredbass.h"
#include "marks/fretdiagram.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "text/jump.h"
#include "marks/layoutbreak.h"
#include "text/marker.h"
#include "model/measure.h"
#include "spanners/ottava.h"
#include "model/page.h"
#include "model/part.h"
#include "spanners/pedal.h"
#include "prefs/preferences.h"
#include "text/rehearsalmark.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "instruments/stringdata.h"
#include "symbols/symbol.h"
#include "model/system.h"
#include "frames/tbox.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "spanners/textlinebase.h"
#include "notes/tremolo.h"
#include "spanners/trill.h"
#include "marks/dynamic.h"
#include "undo/undo.h"

namespace Cv {

namespace {

bool mxaIsChordRestLike(const Element* el)
{
    // Callers cast the element to ChordRest once this test holds, so a type added here must derive
    // from ChordRest.
    const ElementType t = el->type();
    return t == ElementType::CHORD || t == ElementType::REST || t == ElementType::REPEAT_MEASURE;
}

// writeMeasureTracks and calcDivisions both pass over these bar lines, and must keep doing so
// alike, or positions would be counted that are not written.
bool mxaIsStartRepeatBarLine(const Element* el)
{
    const Element* p = el->parent();
    return el->type() == ElementType::BAR_LINE && p && p->type() == ElementType::SEGMENT
           && static_cast<const Segment*>(p)->segmentType() == SegmentType::StartRepeatBarLine;
}

// Whether a marker or jump of m is written with the part: on one of its tracks,
// with voice 1 of the part's first staff holding m's first chord or rest.
bool mxaMarkerTrackOk(const Element* e, const Measure* m, int strack, int etrack)
{
    // The track range is half open: etrack already belongs to the next part.
    if (e->track() < strack || e->track() >= etrack) {
        return false;
    }
    const Segment* seg = m->first(SegmentType::ChordRest);
    // annotationTrack answers -1 for a missing segment or an empty staff, and a track of the
    // second staff for a marker there. Neither equals strack, so both are refused.
    return annotationTrack(e->track(), seg) == strack;
}

// Whether m opens system s (a multi-measure rest opens it through its first measure).
bool mxaOpensSystem(const Measure* m, const System* s)
{
    // The system holds the multi-measure rest itself, while writeParts hands over the measures
    // beneath it, so the comparison has to go through mmRestFirst.
    const Measure* f = s->firstMeasure();
    if (f && f->mmRestCount() > 0) {
        f = f->mmRestFirst();
    }
    return f && f == m;
}

// The writer of a line direction by its type; other spanners are ignored.
void mxaWriteLine(ExportMusicXml& exp, const Spanner* sp, int sstaff, const Fraction& tick)
{
    switch (sp->type()) {
    case ElementType::HAIRPIN:
        exp.hairpin(static_cast<const Hairpin*>(sp), sstaff, tick);
        break;
    case ElementType::OTTAVA:
        exp.ottava(static_cast<const Ottava*>(sp), sstaff, tick);
        break;
    case ElementType::PEDAL:
        exp.pedal(static_cast<const Pedal*>(sp), sstaff, tick);
        break;
    case ElementType::TEXT_LINE:
    case ElementType::LET_RING:
    case ElementType::PALM_MUTE:
        exp.textLine(static_cast<const TextLineBase*>(sp), sstaff, tick);
        break;
    // Trills end up here too: writeMeasure has entered them in _trillStart and _trillStop instead.
    default:
        break;
    }
}

// Each word serves both as the key of the score's meta tag and as the creator type in the file.
const char* const mxaCreatorTags[] = { "arranger", "composer", "lyricist", "poet", "translator" };

// A concert-pitch score shown in written pitch while it lives: switched as
// the user's command does (keys included) and laid out, then undone. The
// undo history keeps no trace; a command the caller has open keeps its own
// changes.
class WrittenPitch
{
public:
    explicit WrittenPitch(Score* s) : _score(s)
    {
        // A score already in written pitch is left alone; _switched stays false and the destructor
        // has nothing to undo.
        if (!s->styleB(Sid::concertPitch)) {
            return;
        }
        UndoStack* stack = s->undoStack();
        // With a command already open, no second one is started. The number of changes it holds so
        // far marks where the caller's own work ends.
        _inCallersCmd = stack->active();
        _mark = _inCallersCmd ? stack->current()->childCount() : 0;
        if (!_inCallersCmd) {
            s->startCmd();
        }
        // This must come after startCmd, so that the changes are recorded in a command that can be
        // taken back.
        s->cmdConcertPitchChanged(false);
        // Widths and positions are read from the layout during the export, so it has to match the
        // new pitch first.
        s->doLayout();
        _switched = true;
    }
    // A copy would undo the same switch a second time.
    WrittenPitch(const WrittenPitch&) = delete;
    WrittenPitch& operator=(const WrittenPitch&) = delete;
    ~WrittenPitch()
    {
        if (!_switched) {
            return;
        }
        if (_inCallersCmd) {
            // Changes made after the mark are taken back. If the caller's command held 3 changes
            // and the switch added 2, the last two go and the first 3 stay.
            _score->undoStack()->current()->unwind(_mark);
            _score->doLayout();
        } else {
            // The command was opened by the constructor, so it is closed here and rolled back as a
            // whole.
            _score->endCmd(true);
        }
    }

private:
    Score* _score;
    bool _switched = false;
    bool _inCallersCmd = false;
    int _mark = 0;
};

}  // namespace

ExportMusicXml::ExportMusicXml(Score* s)
    : _score(s), _xml(s), _tick(0, 1), _divisions(1), _millimeters(0.0), _tenths(40)
{
    _brackets.fill(nullptr);
    _dashes.fill(nullptr);
    _hairpins.fill(nullptr);
    _ottavas.fill(nullptr);
    _trills.fill(nullptr);
    // This is the height of _tenths tenths, or four staff spaces, in millimetres. With a staff
    // space of 1.75 mm it comes to 1.75 * 40 / 10 = 7 mm.
    _millimeters = s->spatium() * _tenths / (10 * DPMM);
}

// Writes the whole document to dev. The order of the preparations counts: the pitch is switched
// before anything reads notes or layout, and calcDivisions runs before writeParts, which takes its
// divisions from there.
void ExportMusicXml::write(QIODevice* dev)
{
    // It must be a named object: a temporary would be destroyed at the end of this statement and
    // undo the switch before anything is written.
    const WrittenPitch writtenPitch(_score);
    _score->updateCapo();
    // the channels the notes play on, by which they name their instruments
    _score->updateChannel();

    // This leaves values in _divisions and _tick as well; writeParts sets both afresh for each
    // part.
    calcDivisions();

    // A line left open by an earlier write would otherwise keep its slot and shift the numbers of
    // this one.
    _brackets.fill(nullptr);
    _dashes.fill(nullptr);
    _hairpins.fill(nullptr);
    _ottavas.fill(nullptr);
    _trills.fill(nullptr);

    _xml.setDevice(dev);
    _xml.setCodec("UTF-8");
    _xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    _xml << "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 3.1 Partwise//EN\" "
            "\"http://www.musicxml.org/dtds/partwise.dtd\">\n";
    _xml.stag("score-partwise version=\"3.1\"");

    work();

    _xml.stag("identification");
    for (const char* t : mxaCreatorTags) {
        const QString text = _score->metaTag(t);
        if (!text.isEmpty()) {
            _xml.tag(QString("creator type=\"%1\"").arg(t), text);
        }
    }
    if (!_score->metaTag("copyright").isEmpty()) {
        _xml.tag("rights", _score->metaTag("copyright"));
    }
    _xml.stag("encoding");
    // In debug mode the program name and the date are fixed, so the same score gives the same
    // header on any day and with any version.
    if (Canzo::debugMode) {
        _xml.tag("software", QString("Cantovia 0.7.0"));
        _xml.tag("encoding-date", QString("2007-09-10"));
    } else {
        _xml.tag("software", QString("Cantovia ") + CANTOVIA_VERSION);
        _xml.tag("encoding-date", QDate::currentDate().toString(Qt::ISODate));
    }
    _xml.tagE("supports element=\"accidental\" type=\"yes\"");
    _xml.tagE("supports element=\"beam\" type=\"yes\"");
    const bool exportLayout = preferences.getBool("export/musicXML/exportLayout");
    // The file claims to carry page and system breaks only if layout is exported and the
    // preference asks for all breaks; with either missing, a reader is told not to rely on them.
    if (exportLayout && preferences.musicxmlExportBreaks() == MusicxmlExportBreaks::AllBreaks) {
        _xml.tagE("supports element=\"print\" attribute=\"new-page\" type=\"yes\" value=\"yes\"");
        _xml.tagE("supports element=\"print\" attribute=\"new-system\" type=\"yes\" value=\"yes\"");
    } else {
        _xml.tagE("supports element=\"print\" attribute=\"new-page\" type=\"no\"");
        _xml.tagE("supports element=\"print\" attribute=\"new-system\" type=\"no\"");
    }
    _xml.tagE("supports element=\"stem\" type=\"yes\"");
    _xml.etag();
    if (!_score->metaTag("source").isEmpty()) {
        _xml.tag("source", _score->metaTag("source"));
    }
    _xml.etag();

    if (exportLayout) {
        _xml.stag("defaults");
        _xml.stag("scaling");
        _xml.tag("millimeters", _millimeters);
        _xml.tag("tenths", double(_tenths));
        _xml.etag();

        _xml.stag("page-layout");
        _xml.tag("page-height", getTenthsFromInches(_score->styleD(Sid::pageHeight)));
        _xml.tag("page-width", getTenthsFromInches(_score->styleD(Sid::pageWidth)));
        // Writes one page-margins element. The parameters are style ids, not values, so the
        // conversion from inches to tenths happens in one place.
        const auto margins = [this](const char* type, Sid left, Sid right, Sid top, Sid bottom) {
            _xml.stag(QString("page-margins type=\"%1\"").arg(type));
            _xml.tag("left-margin", getTenthsFromInches(_score->styleD(left)));
            _xml.tag("right-margin", getTenthsFromInches(_score->styleD(right)));
            _xml.tag("top-margin", getTenthsFromInches(_score->styleD(top)));
            _xml.tag("bottom-margin", getTenthsFromInches(_score->styleD(bottom)));
            _xml.etag();
        };
        if (_score->styleB(Sid::pageTwosided)) {
            // The right margin of an even page is taken from the left margin of an odd page, and
            // the other way round, so facing pages mirror each other. Pages that are not two-sided
            // use the odd page's set.
            margins("even", Sid::pageEvenLeftMargin, Sid::pageOddLeftMargin, Sid::pageEvenTopMargin,
                    Sid::pageEvenBottomMargin);
            margins("odd", Sid::pageOddLeftMargin, Sid::pageEvenLeftMargin, Sid::pageOddTopMargin,
                    Sid::pageOddBottomMargin);
        } else {
            margins("both", Sid::pageOddLeftMargin, Sid::pageEvenLeftMargin, Sid::pageOddTopMargin,
                    Sid::pageOddBottomMargin);
        }
        _xml.etag();

        // The font name goes into an attribute, where characters such as an ampersand or a quote
        // would break the XML, so it is escaped before it is inserted.
        _xml.tagE(QString("word-font font-family=\"%1\" font-size=\"%2\"")
                      .arg(XmlWriter::xmlString(_score->styleV(Sid::staffTextFontFace).toString()))
                      .arg(QString::number(_score->styleD(Sid::staffTextFontSize), 'g')));
        _xml.tagE(QString("lyric-font font-family=\"%1\" font-size=\"%2\"")
                      .arg(XmlWriter::xmlString(_score->styleV(Sid::lyricsOddFontFace).toString()))
                      .arg(QString::number(_score->styleD(Sid::lyricsOddFontSize), 'g')));
        _xml.etag();

        credits(_xml);
    }

    // The part list has to come before the parts, and its ids must agree with the P1, P2 and so on
    // that writeParts gives out by position.
    writePartList(_xml, _score, _instrMap);
    writeParts();

    _xml.etag();
    _xml.flush();
}

// In a partwise file a part's measures stand together, so the pages, systems and measures are
// walked again from the start for each part. The state that must not leak from one part to the
// next is reset or created inside the loop.
void ExportMusicXml::writeParts()
{
    int staffCount = 0;
    const QList<Part*>& parts = _score->parts();
    for (int i = 0; i < parts.size(); ++i) {
        const Part* part = parts.at(i);
        // Each part starts again at the beginning of the score; moveToTick measures its backups
        // and forwards from this value.
        _tick = Fraction(0, 1);
        _divisions = i < int(_partDivisions.size()) ? _partDivisions[size_t(i)] : 1;
        _xml.stag(QString("part id=\"P%1\"").arg(i + 1));

        // The trill maps hold trills of the current part only, as writeMeasure filters them by
        // track.
        _trillStart.clear();
        _trillStop.clear();
        _partSounds = partSounds(_score, part);

        MeasureNumberStateHandler mnsh;
        FigBassMap fbMap;
        // Lines whose stop has been written. The set lives as long as the part, because voices and
        // measures share it to write a stop just once.
        std::set<const Spanner*> spannersStopped;
        MeasurePrintContext mpc;

        const System* lastSystem = nullptr;
        for (const Page* page : _score->pages()) {
            // The flags are raised before the first measure of a page or system, while the
            // pointers to the previous system are set after its last measure, so print sees where
            // the measure stands.
            mpc.pageStart = true;
            for (const System* system : page->systems()) {
                mpc.systemStart = true;
                for (const MeasureBase* mb : system->measures()) {
                    // Boxes are no measures and are skipped here; writeMeasureTracks picks up the
                    // text of those that stand in systems without measures.
                    if (!mb->isMeasure()) {
                        continue;
                    }
                    const Measure* m = static_cast<const Measure*>(mb);
                    if (m->mmRestCount() < 1) {
                        writeMeasure(m, i, staffCount, mnsh, fbMap, mpc, spannersStopped);
                        mpc.measureWritten(m);
                        continue;
                    }
                    // A multi-measure rest is written as the measures it stands for: a rest over 8
                    // measures gives 8 measure elements. The loop has to stop at mmRestLast, since
                    // nextMeasure would run on into the music after the rest.
                    const Measure* last = m->mmRestLast();
                    for (const Measure* um = m->mmRestFirst(); um; um = um->nextMeasure()) {
                        writeMeasure(um, i, staffCount, mnsh, fbMap, mpc, spannersStopped);
                        mpc.measureWritten(um);
                        if (um == last) {
                            break;
                        }
                    }
                }
                mpc.prevSystem = system;
                lastSystem = system;
            }
            mpc.lastSystemPrevPage = lastSystem;
        }

        // This holds the staves of the parts already written: for parts with 1, 2 and 1 staves the
        // calls get 0, 1 and 3.
        staffCount += part->nstaves();
        _xml.etag();
    }
}

// Writes one measure of one part. doAttr is called with true before a child of the attributes
// element and with false before anything that stands outside it, so the helpers can add to the
// same element in turn.
void ExportMusicXml::writeMeasure(const Measure* m, int partIndex, int staffCount, MeasureNumberStateHandler& mnsh,
                                  FigBassMap& fbMap, MeasurePrintContext& mpc,
                                  std::set<const Spanner*>& spannersStopped)
{
    const Part* part = _score->parts().at(partIndex);
    const int staves = part->nstaves();
    const int strack = part->startTrack();
    const int etrack = part->endTrack();

    // The handler counts as it goes, so it must be updated exactly once per measure written,
    // before the number and the first-measure flag are read.
    mnsh.updateForMeasure(m);
    QString measureTag = "measure";
    measureTag += mnsh.measureNumber();
    const bool isFirstActualMeasure = mnsh.isFirstActualMeasure();
    if (preferences.getBool("export/musicXML/exportLayout")) {
        measureTag += QString(" width=\"%1\"").arg(QString::number(getTenthsFromDots(m->bbox().width()), 'f', 2));
    }
    _xml.stag(measureTag);

    print(m, partIndex, staffCount, staves, mpc);

    _attr.start();

    // trills whose start and end are chords or rests of this part
    const SpannerMap& smap = _score->spannerMap();
    // The map is keyed by start tick, so this range holds the spanners starting in the measure,
    // without those at its end tick. A trill's stop is entered together with its start, and is
    // thus known before a later measure reaches it.
    const auto sfirst = smap.lower_bound(m->tick().ticks());
    const auto slast = smap.lower_bound(m->endTick().ticks());
    for (auto it = sfirst; it != slast; ++it) {
        const Spanner* sp = it->second;
        if (sp->type() != ElementType::TRILL || sp->track() < strack || sp->track() >= etrack) {
            continue;
        }
        const Element* se = sp->startElement();
        const Element* ee = sp->endElement();
        if (se && ee && se->isChordRest() && ee->isChordRest()) {
            const Trill* tr = static_cast<const Trill*>(sp);
            _trillStart.insert(static_cast<const ChordRest*>(se), tr);
            _trillStop.insert(static_cast<const ChordRest*>(ee), tr);
        }
    }

    barlineLeft(m, strack);

    // The divisions are given once and hold for the whole part, so every later duration has to be
    // counted in the same unit.
    if (isFirstActualMeasure) {
        _attr.doAttr(_xml, true);
        _xml.tag("divisions", _divisions);
    }

    keysigTimesig(m, part);

    // MusicXML fixes the order inside attributes: divisions, key, time, staves, instruments, clef,
    // staff-details, measure-style. That is why the first-measure work is split into blocks with
    // the key, time and clef calls between them.
    if (isFirstActualMeasure) {
        if (staves > 1) {
            _xml.tag("staves", staves);
        }
        if (_partSounds.size() > 1) {
            _xml.tag("instruments", int(_partSounds.size()));
        }
    }

    findAndExportClef(m, staves, strack, etrack);
    exportDefaultClef(part, m);

    if (isFirstActualMeasure) {
        // One letter for each semitone above C. A letter standing twice is first the natural and
        // then its sharp, so pitch class 6 gives F with an alter of 1; flats are not used.
        static const char mxaSteps[] = "CCDDEFFGGAAB";
        const Fraction zero(0, 1);
        for (int i = 0; i < staves; ++i) {
            const Staff* st = part->staves().at(i);
            const int lines = st->lines(zero);
            const bool tab = st->isTabStaff(zero);
            // Five lines without tablature is what a reader assumes anyway, so such a staff needs
            // no details.
            if (lines == 5 && !tab) {
                continue;
            }
            _attr.doAttr(_xml, true);
            _xml.stag(staves == 1 ? QString("staff-details") : QString("staff-details number=\"%1\"").arg(i + 1));
            _xml.tag("staff-lines", lines);
            if (tab) {
                const QList<instrString>& strings = part->instrument()->stringData()->stringList();
                // the strings are written pitches; the tuning sounds
                const int chromatic = part->instrument()->transpose().chromatic;
                for (int k = 0; k < strings.size(); ++k) {
                    // A string at 52 with a transposition of -12 sounds at 40: 40 % 12 = 4 gives
                    // E, and 40 / 12 - 1 gives octave 2. The lower bound of 0 keeps the octave
                    // division from working on a negative pitch.
                    const int pitch = std::max(0, strings.at(k).pitch + chromatic);
                    const int pc = ((pitch % 12) + 12) % 12;
                    _xml.stag(QString("staff-tuning line=\"%1\"").arg(k + 1));
                    _xml.tag("tuning-step", QString(QChar::fromLatin1(mxaSteps[pc])));
                    if (pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10) {
                        _xml.tag("tuning-alter", 1);
                    }
                    _xml.tag("tuning-octave", pitch / 12 - 1);
                    _xml.etag();
                }
                // The stored value is one above the fret written: 4 gives a capo of 3, while 0 and
                // 1 write none.
                if (st->capo(zero) > 1) {
                    _xml.tag("capo", st->capo(zero) - 1);
                }
            }
            _xml.etag();
        }
        // This covers the instrument the part begins with; later changes go out through
        // writeAnnotation.
        writeInstrumentDetails(part->instrument());
    }

    const Measure* mmr = m->mmRest1();
    // Only the first measure beneath a multi-measure rest passes this test, so the count is
    // written once, where the rest begins.
    if (mmr && mmr != m && mmr->mmRestFirst() == m) {
        _attr.doAttr(_xml, true);
        _xml.stag("measure-style");
        _xml.tag("multiple-rest", mmr->mmRestCount());
        _xml.etag();
    }

    // the markers and jumps of the part's own tracks: a file that gives them
    // in every part keeps them there
    for (const Element* e : m->el()) {
        if (e->type() != ElementType::MARKER || !mxaMarkerTrackOk(e, m, strack, etrack)) {
            continue;
        }
        const Marker* mk = static_cast<const Marker*>(e);
        // Segno and coda mark a place to jump to and so go before the notes. Fine, the to-coda
        // marks and the jumps take effect at the end of the measure and are written after the
        // notes.
        if (mk->markerType() == Marker::Type::SEGNO || mk->markerType() == Marker::Type::CODA) {
            _attr.doAttr(_xml, false);
            writeMarker(_xml, mk);
        }
    }

    // From here until moveToTick below, _tick moves back and forth as the voices are written one
    // after another.
    writeMeasureTracks(m, partIndex, strack, staves, part->instrument()->useDrumset(), fbMap, spannersStopped);

    // annotations on segments where no voice of their staff has a chord or rest
    for (const Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
        for (const Element* e : seg->annotations()) {
            // These two kinds are tied to a track's notes and are left to writeMeasureTracks.
            if (e->type() == ElementType::FIGURED_BASS || e->type() == ElementType::HARMONY) {
                continue;
            }
            if (e->track() < strack || e->track() >= strack + VOICES * staves) {
                continue;
            }
            // An answer of -1 means that writeMeasureTracks, which matches annotations by the same
            // function, had no track to write this one with. Any other answer means it has been
            // offered there already, and writing it here would double it.
            if (annotationTrack(e->track(), seg) == -1) {
                writeAnnotation(*this, e, staves > 1 ? 1 : 0);
            }
        }
    }

    // The last voice may end before the measure does. Moving to its end fills the gap with a
    // forward, so the next measure starts from the right place.
    moveToTick(m->endTick());

    for (const Element* e : m->el()) {
        if (e->type() == ElementType::MARKER) {
            if (!mxaMarkerTrackOk(e, m, strack, etrack)) {
                continue;
            }
            const Marker::Type t = static_cast<const Marker*>(e)->markerType();
            if (t == Marker::Type::FINE || t == Marker::Type::TOCODA || t == Marker::Type::TOCODASYM) {
                writeMarker(_xml, static_cast<const Marker*>(e));
            }
        } else if (e->type() == ElementType::JUMP && mxaMarkerTrackOk(e, m, strack, etrack)) {
            writeJump(_xml, static_cast<const Jump*>(e));
        }
    }

    barlineRight(m, strack, etrack);
    _xml.etag();
}

// Writes the measure voice by voice: all segments of one track, then the next track from the start
// again. Around each chord or rest the order is harmonies, annotations, figured bass, starting
// lines, the note itself, and then the lines that end with it.
void ExportMusicXml::writeMeasureTracks(const Measure* m, int partIndex, int strack, int staves, bool useDrumset,
                                        FigBassMap& fbMap, std::set<const Spanner*>& spannersStopped)
{
    // A measure beneath a multi-measure rest is not itself what the page shows, so system, page
    // and positions are taken from the rest.
    const Measure* mm = m->mmRest1() ? m->mmRest1() : m;
    const System* system = mm->system();
    const Page* page = system ? system->page() : nullptr;
    const int etrack = strack + VOICES * staves;

    std::list<const TBox*> above;
    std::list<const TBox*> below;
    if (page) {
        const QList<System*>& systems = page->systems();
        const int sysIdx = systems.indexOf(const_cast<System*>(system));
        // The text boxes in systems without measures have no measure of their own. The first
        // measure of the next system with music takes those directly above it, up to the nearest
        // system that holds a measure.
        if (mxaOpensSystem(m, system)) {
            for (int k = sysIdx - 1; k >= 0; --k) {
                const System* s = systems.at(k);
                if (s->firstMeasure()) {
                    break;
                }
                for (const MeasureBase* mb : s->measures()) {
                    if (mb->type() == ElementType::TBOX) {
                        above.push_front(static_cast<const TBox*>(mb));
                    }
                }
            }
        }
        int lastWithMeasure = -1;
        for (int k = systems.size() - 1; k >= 0; --k) {
            if (systems.at(k)->firstMeasure()) {
                lastWithMeasure = k;
                break;
            }
        }
        // Boxes below the last music on the page have no system after them to go to, so they go
        // with the first measure of that last system. Both lists can be filled for one measure if
        // the page has a single system with music.
        if (lastWithMeasure >= 0 && mxaOpensSystem(m, systems.at(lastWithMeasure))) {
            for (int k = sysIdx + 1; k < systems.size(); ++k) {
                for (const MeasureBase* mb : systems.at(k)->measures()) {
                    if (mb->type() == ElementType::TBOX) {
                        below.push_front(static_cast<const TBox*>(mb));
                    }
                }
            }
        }
    }

    bool aboveWritten = false;
    bool belowWritten = false;
    const SpannerMap& smap = _score->spannerMap();

    for (int track = strack; track < etrack; ++track) {
        // Staves are numbered from 1 within the part, and 0 stands for a part with one staff. If
        // VOICES is 4, the fifth track of a piano part gives 4 / 4 + 1 = 2.
        const int sstaff = staves > 1 ? (track - strack) / VOICES + 1 : 0;
        for (Segment* seg = m->first(); seg; seg = seg->next()) {
            Element* el = seg->element(track);
            if (!el || mxaIsStartRepeatBarLine(el)) {
                continue;
            }
            // A new track starts behind the current position and gets a backup; a gap within a
            // voice gets a forward. Nothing is moved when the last note ended just here.
            if (seg->tick() != _tick) {
                _attr.doAttr(_xml, false);
                moveToTick(seg->tick());
            }

            const bool isCr = mxaIsChordRestLike(el);
            if (isCr) {
                _attr.doAttr(_xml, false);

                // The boxes above belong to the first part and the boxes below to the last staff
                // of the last part. The flags keep them to the first chord or rest that qualifies,
                // so the text is not repeated for each note or voice.
                if (partIndex == 0 && !aboveWritten) {
                    for (const TBox* tb : above) {
                        tboxTextAsWords(tb->text(), 0, tb->text()->canvasPos() - mm->canvasPos());
                    }
                    aboveWritten = true;
                }
                if (partIndex == _score->parts().size() - 1 && !belowWritten && track >= etrack - VOICES) {
                    for (const TBox* tb : below) {
                        QPointF pos = tb->text()->canvasPos() - mm->canvasPos();
                        const int staffIdx = track / VOICES;
                        if (system && staffIdx < int(system->staves().size())) {
                            // The position so far is relative to the top staff of the system.
                            // Taking off the way down to this staff makes it relative to the staff
                            // the words are written with.
                            pos.ry() -= system->staffCanvasYpage(staffIdx) - system->staffCanvasYpage(0);
                        }
                        tboxTextAsWords(tb->text(), sstaff, pos);
                    }
                    belowWritten = true;
                }

                writeHarmonies(*this, track, seg, 0);
                // A chord symbol may change while the note is held, on segments where this track
                // has no element. Those are written now with an offset: at 2 divisions to the
                // quarter, a symbol on the second beat of a half note gets an offset of 2.
                for (const Segment* s = seg->next(SegmentType::ChordRest); s && !s->element(track);
                     s = s->next(SegmentType::ChordRest)) {
                    writeHarmonies(*this, track, s, toDivisions(s->tick() - seg->tick()));
                }

                for (const Element* a : seg->annotations()) {
                    // An annotation goes with the first used voice of its staff, not with its own
                    // track. One set on voice 2 where just voice 1 has a note is thus still
                    // written, and written once.
                    if (a->track() >= strack && a->track() < etrack && annotationTrack(a->track(), seg) == track) {
                        writeAnnotation(*this, a, sstaff);
                    }
                }

                const ChordRest* cr = static_cast<const ChordRest*>(el);
                if (seg->isChordRestType()) {
                    const FiguredBass* fb = nullptr;
                    for (const Element* a : seg->annotations()) {
                        if (a->type() == ElementType::FIGURED_BASS && a->track() >= strack && a->track() < etrack
                            && annotationTrack(a->track(), seg) == track) {
                            fb = static_cast<const FiguredBass*>(a);
                            break;
                        }
                    }
                    const Fraction crTicks = cr->actualTicks();
                    const int crEnd = (cr->tick() + crTicks).ticks();
                    if (fb) {
                        const int fbEnd = (seg->tick() + fb->ticks()).ticks();
                        // A figured bass longer than its note is kept for the notes that follow.
                        // With a half-note figure over two quarters, the first quarter writes it
                        // here, and the second finds it in the map, continues it and removes it,
                        // as both end together.
                        if (fb->ticks() > crTicks) {
                            fbMap[track] = fb;
                        } else {
                            fbMap.erase(track);
                        }
                        fb->writeMusicXML(_xml, true, crEnd, fbEnd, fb->ticks() < crTicks, _divisions);
                        // Further figures under the same held note sit on later segments without
                        // an element in this track. They have to be written now, since the walk
                        // does not stop at those segments.
                        for (const Segment* s = seg->next(); s && !s->element(track); s = s->next()) {
                            for (const Element* a : s->annotations()) {
                                if (a->type() == ElementType::FIGURED_BASS && a->track() == track) {
                                    static_cast<const FiguredBass*>(a)->writeMusicXML(_xml, true, 0, 0, true, _divisions);
                                }
                            }
                        }
                    } else {
                        const auto held = fbMap.find(track);
                        if (held != fbMap.end()) {
                            const FiguredBass* hfb = held->second;
                            const int fbEnd = (hfb->tick() + hfb->ticks()).ticks();
                            // A held figure is continued only if the note starts before the figure
                            // ends; one that is already over is just removed below.
                            if (cr->tick().ticks() < fbEnd) {
                                hfb->writeMusicXML(_xml, false, crEnd, fbEnd, hfb->ticks() < crTicks, _divisions);
                            }
                            if (fbEnd <= crEnd) {
                                fbMap.erase(held);
                            }
                        }
                    }

                    // These are the lines starting at this very tick. They are written before the
                    // note, so that the note falls under them, and are matched to a track in the
                    // same way as annotations.
                    const auto range = smap.map().equal_range(seg->tick().ticks());
                    std::vector<const Spanner*> starting;
                    for (auto it = range.first; it != range.second; ++it) {
                        starting.push_back(it->second);
                    }
                    for (const Spanner* sp : starting) {
                        if (sp->track() >= strack && sp->track() < etrack
                            && annotationTrack(sp->track(), seg) == track) {
                            mxaWriteLine(*this, sp, sstaff, seg->tick());
                            // a line that ends where it starts stops there too
                            if (sp->tick2() == sp->tick() && spannersStopped.insert(sp).second) {
                                // No line starts at tick -1, so the writers take this call as a
                                // stop. Recording the line in the set keeps the search after the
                                // note from stopping it again.
                                mxaWriteLine(*this, sp, sstaff, Fraction(-1, 1));
                            }
                        }
                    }
                }
            }

            writeElement(el, m, sstaff, useDrumset);

            if (isCr) {
                // By now _tick stands at the end of the chord or rest, so the lines that stop with
                // it are those whose end tick equals it.
                const int t = _tick.ticks();
                std::vector<const Spanner*> ending;
                for (const auto& iv : smap.findOverlapping(t, t)) {
                    ending.push_back(iv.value);
                }
                // The line that started first is stopped first; lines with the same start keep the
                // order in which they were found.
                std::stable_sort(ending.begin(), ending.end(),
                                 [](const Spanner* a, const Spanner* b) { return a->tick() < b->tick(); });
                const int firstTrack = track / VOICES * VOICES;
                for (const Spanner* sp : ending) {
                    // The search also returns lines that merely pass through or begin here, hence
                    // the test on the end tick. Lines of no length were stopped at their start.
                    // Any voice of the staff may stop a line, so the first one to reach its end
                    // does, and the set holds the others back.
                    if (sp->tick2() != _tick || sp->tick2() == sp->tick() || sp->track() < firstTrack
                        || sp->track() >= firstTrack + VOICES) {
                        continue;
                    }
                    if (spannersStopped.insert(sp).second) {
                        mxaWriteLine(*this, sp, sstaff, Fraction(-1, 1));
                    }
                }
            }
        }
        // An attributes element still open must be closed before the next track moves the position
        // back.
        _attr.stop(_xml);
    }
}

// Per part the least common multiple of the denominators, in quarter notes,
// of every length and position met, so that each is a whole number of
// divisions. Beyond a bound (lengths no score needs) the engine's ticks serve.
void ExportMusicXml::calcDivisions()
{
    // The bound is 2 to the power of 20, or 1048576 divisions to a quarter.
    const int64_t bound = 1 << 20;
    _partDivisions.clear();
    for (const Part* part : _score->parts()) {
        int64_t divisions = 1;
        bool exact = true;
        const auto add = [&](const Fraction& f) {
            if (!exact) {
                return;
            }
            // An eighth is 1/2 of a quarter and a triplet eighth 1/3, giving the denominators 2
            // and 3. The result is 6 divisions, with the eighth lasting 3 and the triplet eighth
            // 2.
            const int64_t den = (f * Fraction(4, 1)).reduced().denominator64();
            if (den > 0) {
                // Dividing before multiplying keeps the intermediate value small.
                divisions = divisions / std::gcd(divisions, den) * den;
            }
            // Once the bound is passed, further lengths are ignored and the walk over the measures
            // ends, as the result will not be used.
            if (divisions > bound) {
                exact = false;
            }
        };
        const int strack = VOICES * _score->staffIdx(part);
        const int etrack = strack + VOICES * part->nstaves();
        for (const Measure* m = _score->firstMeasure(); m && exact; m = m->nextMeasure()) {
            add(m->tick());
            add(m->ticks());
            for (const Segment* seg = m->first(); seg; seg = seg->next()) {
                bool used = false;
                for (int track = strack; track < etrack; ++track) {
                    const Element* el = seg->element(track);
                    // This is the same filter as in writeMeasureTracks, so positions that are not
                    // written do not make the divisions larger.
                    if (!el || mxaIsStartRepeatBarLine(el)) {
                        continue;
                    }
                    used = true;
                    if (mxaIsChordRestLike(el)) {
                        const ChordRest* cr = static_cast<const ChordRest*>(el);
                        Fraction l = cr->actualTicks();
                        if (const Staff* st = cr->staff()) {
                            // A staff with a time signature of its own stretches its lengths, so
                            // the scaled value is counted.
                            l *= st->timeStretch(cr->tick());
                        }
                        add(l);
                        if (el->type() == ElementType::CHORD) {
                            const Tremolo* tr = static_cast<const Chord*>(el)->tremolo();
                            // With a tremolo between two notes half the length must be a whole
                            // number as well: an eighth alone needs 2 divisions, its half needs 4.
                            if (tr && tr->twoNotes()) {
                                add(l * Fraction(1, 2));
                            }
                        }
                    }
                }
                for (const Element* a : seg->annotations()) {
                    if (a->track() >= strack && a->track() < etrack) {
                        used = true;
                        if (a->type() == ElementType::FIGURED_BASS) {
                            add(static_cast<const FiguredBass*>(a)->ticks());
                        }
                    }
                }
                // A position counts only if this part has an element or annotation there;
                // otherwise the rhythm of another part would raise this part's divisions.
                if (used) {
                    add(seg->tick());
                }
            }
        }
        // One entry is added per part, in the order of parts(), which is how writeParts finds it
        // by index.
        _partDivisions.push_back(exact ? int(divisions) : Canzo::division);
    }
    _divisions = _partDivisions.empty() ? 1 : _partDivisions.front();
    // as the walk over the score leaves it
    _tick = _score->lastMeasure() && !_partDivisions.empty() ? _score->lastMeasure()->endTick() : Fraction(0, 1);
}

// Turns a length into divisions by treating it as the distance from zero: with 6 divisions, 1/8
// gives 3.
int ExportMusicXml::toDivisions(const Fraction& f) const
{
    return tickDeltaInDivisions(f, Fraction(0, 1), _divisions);
}

// Brings the output to t: a backup if t lies behind, a forward if it lies ahead, nothing if it is
// already there. With 6 divisions, going back from the end of a 4/4 measure to its start writes a
// duration of 24.
void ExportMusicXml::moveToTick(const Fraction& t)
{
    if (t < _tick) {
        // Backup and forward are siblings of attributes and cannot stand inside it, so the element
        // is closed first.
        _attr.doAttr(_xml, false);
        _xml.stag("backup");
        _xml.tag("duration", tickDeltaInDivisions(_tick, t, _divisions));
        _xml.etag();
    } else if (t > _tick) {
        _attr.doAttr(_xml, false);
        _xml.stag("forward");
        _xml.tag("duration", tickDeltaInDivisions(t, _tick, _divisions));
        _xml.etag();
    }
    _tick = t;
}

// Also run in the middle of a score, when a section break asks for numbering from one. Setting
// _numbered to 0 lets an irregular measure right after the break count as a pickup again.
void MeasureNumberStateHandler::init()
{
    _measureNo = 1;
    _irregularInRow = 0;
    _numbered = 0;
}

void MeasureNumberStateHandler::updateForMeasure(const Measure* m)
{
    if (m->prev()) {
        const MeasureBase* mb = m->prev()->findPotentialSectionBreak();
        const LayoutBreak* lb = mb ? mb->sectionBreakElement() : nullptr;
        if (lb && lb->startWithMeasureOne()) {
            init();
        }
    }
    _cachedAttributes = " number=";
    // An irregular opening measure becomes number 0 and returns before _measureNo is touched, so
    // the full measure after it is 1. The count goes up in any case, so this can happen once per
    // section.
    if (_numbered++ == 0 && m->irregular()) {
        _cachedAttributes += "\"0\" implicit=\"yes\"";
        return;
    }
    _measureNo += m->noOffset();
    if (m->irregular()) {
        // the number of the measure before with a letter, as files number a split measure: 2a, 2b ...
        const int k = _irregularInRow++;
        // After measure 2, _measureNo is 3, so irregular measures become 2a and 2b while the next
        // regular one is still 3 and starts the letters over. Past z the letter is doubled: k = 26
        // gives aa and k = 27 gives bb.
        const QString letters = QString(QChar('a' + k % 26)).repeated(k / 26 + 1);
        _cachedAttributes += QString("\"%1%2\" implicit=\"yes\"").arg(_measureNo - 1).arg(letters);
    } else {
        _irregularInRow = 0;
        _cachedAttributes += QString("\"%1\"").arg(_measureNo++);
    }
}

// Gives the note type name for a length and sets dots: 3/8 is a quarter with one dot. A length of
// zero has no note value and is named as a whole-measure duration without dots.
QString durationTypeName(const Fraction& d, int& dots)
{
    TDuration dur(d, 4, TDuration::DurationType::V_LONG);
    if (d.numerator() == 0) {
        dur.setType(TDuration::DurationType::V_MEASURE);
        dur.setDots(0);
    }
    dots = dur.dots();
    return dur.name();
}

// Finds the track that writes an annotation: the first voice with an element on the annotation's
// staff, or -1 if there is none or the segment holds no chords or rests. If VOICES is 4, track 5
// searches 4 to 7 and yields 6 if that is the first one used.
int annotationTrack(int track, const Segment* seg)
{
    if (!seg || !seg->isChordRestType()) {
        return -1;
    }
    const int first = track / VOICES * VOICES;
    for (int t = first; t < first + VOICES; ++t) {
        if (seg->element(t)) {
            return t;
        }
    }
    return -1;
}

// Passes an annotation to the writer for its type and returns whether there was one. Harmonies and
// figured bass give false here, because writeMeasureTracks handles them itself.
bool writeAnnotation(ExportMusicXml& exp, const Element* e, int sstaff)
{
    switch (e->type()) {
    case ElementType::INSTRUMENT_CHANGE: {
        const InstrumentChange* ic = static_cast<const InstrumentChange*>(e);
        exp.writeInstrumentDetails(ic->instrument());
        // A hidden instrument change still changes the instrument for the notes after it; just its
        // words are left out.
        if (ic->visible()) {
            exp.words(ic, sstaff);
        }
        return true;
    }
    case ElementType::SYMBOL:
        exp.symbol(static_cast<const Symbol*>(e), sstaff);
        return true;
    case ElementType::TEMPO:
        exp.tempoText(static_cast<const TempoText*>(e), sstaff);
        return true;
    case ElementType::STAFF_TEXT:
    case ElementType::SYSTEM_TEXT:
    case ElementType::TEXT:
        exp.words(static_cast<const TextBase*>(e), sstaff);
        return true;
    case ElementType::DYNAMIC:
        exp.dynamic(static_cast<const Dynamic*>(e), sstaff);
        return true;
    case ElementType::REHEARSAL_MARK:
        exp.rehearsal(static_cast<const RehearsalMark*>(e), sstaff);
        return true;
    default:
        return false;
    }
}

// Writes the harmonies and fret diagrams of one track at seg, with offset in divisions from the
// current position.
void writeHarmonies(ExportMusicXml& exp, int track, const Segment* seg, int offset)
{
    const std::vector<Element*> diagrams = seg->findAnnotations(ElementType::FRET_DIAGRAM, track, track);
    std::vector<Element*> harmonies = seg->findAnnotations(ElementType::HARMONY, track, track);
    for (const Element* e : diagrams) {
        const FretDiagram* fd = static_cast<const FretDiagram*>(e);
        if (const Harmony* h = fd->harmony()) {
            exp.harmony(h, fd, offset);
        } else if (!harmonies.empty()) {
            // A diagram without a harmony of its own takes the last one of the segment, which is
            // removed so that the loop below does not write it again. With two harmonies and one
            // such diagram, the second goes out with the diagram and the first by itself.
            exp.harmony(static_cast<const Harmony*>(harmonies.back()), fd, offset);
            harmonies.pop_back();
        }
    }
    for (const Element* e : harmonies) {
        exp.harmony(static_cast<const Harmony*>(e), nullptr, offset);
    }
}

}  // namespace Cv
