// Pass 2 of the MusicXML reader: chord symbols, fretboard frames and
// figured bass.

#include "musicxmlparserpass2.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include <QList>
#include <QMap>

#include "text/chordlist.h"
#include "text/figuredbass.h"
#include "text/figuredbassitem.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "text/hchord.h"
#include "model/measure.h"
#include "musicxmlparserdirection.h"
#include "musicxmlparserpass1.h"
#include "mxmllogger.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "model/score.h"
#include "model/segment.h"

namespace Cv {

// Turns MusicXML harmony and figured-bass elements into score elements, pulling them from the
// shared stream reader _e. harmony() collects the child elements first, whatever their order, and
// only then builds the chord symbol, because root, kind and degrees are looked up together. It
// calls frame() for a fretboard diagram and puts diagram and symbol on the same segment and track.
// figuredBass() builds one object from the items that figure() reads, and placeFiguredBasses()
// later gives such objects their staff and time, once a note's track, start and length are known.
// The reading loops consume each child to its end, so that the next read starts at its sibling.
void MusicXMLParserPass2::harmony(const QString& partId, Measure* measure, const Fraction& tick)
{
    const int firstTrack = _pass1.trackForPart(partId);
    int track = firstTrack;
    const bool visible = _e.attributes().value(QLatin1String("print-object")) != QLatin1String("no");
    const auto placesVertically = [](const QXmlStreamAttributes& a) {
        return a.hasAttribute("default-y") || a.hasAttribute("relative-y");
    };
    // Position attributes count whether they stand on the harmony or on its frame, so this flag is
    // widened when a frame is read. It decides which of the two frame counters goes up.
    bool placed = placesVertically(_e.attributes());

    int root = Tpc::TPC_INVALID;
    int bass = Tpc::TPC_INVALID;
    bool romanNumeral = false;
    QString kind;
    QString kindText;
    QString symbols;
    QString parens;
    QString functionText;
    QList<HDegree> degrees;
    Fraction offset(0, 1);
    FretDiagram* diagram = nullptr;

    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (isName(tag, QLatin1String("root"))) {
            QString step;
            int alter = 0;
            bool hidden = false;
            while (_e.readNextStartElement()) {
                if (isName(_e.name(), QLatin1String("root-step"))) {
                    // Attributes have to be read before readElementText(), which moves the reader
                    // on to the end tag. A text attribute that is present but empty hides the
                    // root, while a missing one does not.
                    hidden = _e.attributes().hasAttribute("text")
                             && _e.attributes().value(QLatin1String("text")).isEmpty();
                    step = _e.readElementText();
                } else if (isName(_e.name(), QLatin1String("root-alter"))) {
                    alter = _e.readElementText().toInt();
                } else {
                    skipLogCurrElem();
                }
            }
            // The alteration is clamped to the range from double flat to double sharp, so a value
            // of 3 is taken as 2. A hidden root counts as no root, even with a valid step.
            root = hidden ? int(Tpc::TPC_INVALID) : step2tpc(step, AccidentalVal(qBound(-2, alter, 2)));
        } else if (isName(tag, QLatin1String("function"))) {
            // A function takes the place of any root and bass read before it. Without a root the
            // chord lookup below is skipped, and the function's text becomes the start of the
            // shown name.
            root = Tpc::TPC_INVALID;
            bass = Tpc::TPC_INVALID;
            functionText = _e.readElementText();
            romanNumeral = true;
        } else if (isName(tag, QLatin1String("kind"))) {
            kindText = _e.attributes().value(QLatin1String("text")).toString();
            symbols = _e.attributes().value(QLatin1String("use-symbols")).toString();
            parens = _e.attributes().value(QLatin1String("parentheses-degrees")).toString();
            kind = _e.readElementText().trimmed();
        } else if (isName(tag, QLatin1String("bass"))) {
            QString step;
            int alter = 0;
            while (_e.readNextStartElement()) {
                if (isName(_e.name(), QLatin1String("bass-step"))) {
                    step = _e.readElementText();
                } else if (isName(_e.name(), QLatin1String("bass-alter"))) {
                    alter = _e.readElementText().toInt();
                } else {
                    skipLogCurrElem();
                }
            }
            bass = step2tpc(step, AccidentalVal(qBound(-2, alter, 2)));
        } else if (isName(tag, QLatin1String("degree"))) {
            int value = 0;
            int alter = 0;
            QString type;
            while (_e.readNextStartElement()) {
                if (isName(_e.name(), QLatin1String("degree-value"))) {
                    value = _e.readElementText().toInt();
                } else if (isName(_e.name(), QLatin1String("degree-alter"))) {
                    alter = _e.readElementText().toInt();
                } else if (isName(_e.name(), QLatin1String("degree-type"))) {
                    type = _e.readElementText();
                } else {
                    skipLogCurrElem();
                }
            }
            static const QMap<QString, HDegreeType> types {
                { "add", HDegreeType::ADD }, { "alter", HDegreeType::ALTER }, { "subtract", HDegreeType::SUBTRACT }
            };
            // Only degrees that pass all three tests reach the chord lookup. Value 9 with alter -1
            // and type "add" is kept, while value 14 or an unlisted type is logged and dropped.
            if (value >= 1 && value <= 13 && alter >= -2 && alter <= 2 && types.contains(type)) {
                degrees.append(HDegree(value, alter, types.value(type)));
            } else {
                _logger->logError(QString("incorrect degree: degreeValue=%1 degreeAlter=%2 degreeType=%3")
                                  .arg(value).arg(alter).arg(type), &_e);
            }
        } else if (isName(tag, QLatin1String("frame"))) {
            placed |= placesVertically(_e.attributes());
            // A second frame replaces the first. The earlier diagram has not been added to a
            // segment yet, so it is still owned here and must be deleted.
            delete diagram;
            diagram = frame();
        } else if (isName(tag, QLatin1String("offset"))) {
            offset = readOffset(_e, _divs, _logger);
        } else if (isName(tag, QLatin1String("staff"))) {
            track = readStaffTrack(_e, _pass1.getPart(partId), firstTrack, track, _logger);
        } else {
            skipLogCurrElem();
        }
    }

    // a kind outside MusicXML's list is one of its "other" kind, shown by its text
    if (!kind.isEmpty()) {
        const QString listed = mxmlHarmonyKind(kind);
        // The unlisted name has to be saved before kind is overwritten. A kind "foo" without a
        // text attribute ends as kind "other" with kindText "foo", while a text given by the file
        // is kept.
        if (listed.isEmpty() && kindText.isEmpty()) {
            kindText = kind;
        }
        kind = listed.isEmpty() ? QString("other") : listed;
    }
    if (isName(kind, QLatin1String("none"))) {
        root = Tpc::TPC_INVALID;
    }

    // the offset moves the symbol, but never out of its measure
    Fraction at = tick + offset;
    // In a measure from 1/1 to 2/1 with tick at 1/1, an offset of -1/4 gives 3/4 and is raised to
    // 1/1. An offset of 1/1 gives 2/1, which already belongs to the next measure, so the symbol
    // goes back to its own tick and not to the measure's end.
    if (at < measure->tick()) {
        at = measure->tick();
    } else if (at >= measure->endTick()) {
        at = tick;
    }
    Segment* seg = measure->getSegment(SegmentType::ChordRest, at);

    if (diagram) {
        diagram->setTrack(track);
        seg->add(diagram);
        ++(placed ? _placedFrames : _unplacedFrames);
    }

    Harmony* h = new Harmony(_score);
    h->setRootTpc(root);
    h->setBassTpc(bass);
    if (romanNumeral) {
        h->setHarmonyType(HarmonyType::ROMAN);
    }
    for (const HDegree& d : degrees) {
        h->addDegree(d);
    }
    // a description made up for a kind and degrees the chord list lacks
    // keeps them, named as the chord parser names them; one made up for a
    // kind the parser builds no chord of counts as none
    static const QStringList unbuilt { "none",   "other",  "pedal",  "Neapolitan",
                                       "Italian", "French", "German", "Tristan" };
    // Without a root there is nothing to look up, so d stays null. This covers hidden roots,
    // functions and the kind "none".
    const ChordDescription* d = root == Tpc::TPC_INVALID ? nullptr
                                                           : h->fromXml(kind, kindText, symbols, parens, degrees);
    // The null test must stand first, since the others read d. The last test also protects
    // names.first() in the other branch from an empty list.
    if (!d || (d->generated && unbuilt.contains(kind)) || d->names.isEmpty()) {
        h->setChordId(-1);
        // With no chord id the name is plain text. Function "V" with kind text "7" shows as "V7",
        // and either half may be empty.
        h->setExtensionName(functionText + kindText);
    } else {
        h->setChordId(d->id);
        h->setExtensionName(d->names.first());
    }
    if (root != Tpc::TPC_INVALID) {
        h->setXmlSourceKind(kind, kindText);
    }
    // Rendering waits until root, bass, type, degrees, id and extension name are all set.
    h->render();
    h->setVisible(visible);
    h->setTrack(track);
    seg->add(h);
}

// Reads a whole frame and returns a new diagram, never null, which the caller owns. Dots and
// barres are only collected while reading and are set afterwards, because their rows depend on the
// final fret offset.
FretDiagram* MusicXMLParserPass2::frame()
{
    FretDiagram* fd = new FretDiagram(_score);
    // Both maps go from instrument fret to string index, so a barre's two ends are matched by
    // their fret. A later start or stop on the same fret replaces the earlier one.
    std::map<int, int> barreStarts;
    std::map<int, int> barreEnds;
    // the instrument frets of the dots, placed once the first fret is known
    std::vector<std::pair<int, int>> dots;
    int firstFret = 1;
    bool hasStrings = false;

    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (isName(tag, QLatin1String("frame-strings"))) {
            const QString text = _e.readElementText();
            const int n = text.toInt();
            // past what a diagram draws, as the file reader bounds it
            if (n < 1 || n > FretDiagram::maxFileValue) {
                _logger->logError(QString("FretDiagram::readMusicXML: illegal frame-strings %1").arg(text), &_e);
            } else {
                fd->setStrings(n);
                fd->setPropertyFlags(Pid::STRINGS, PropertyFlags::UNSTYLED);
                // All strings begin as muted. A frame-note then changes the marker of its own
                // string, so a string that no note mentions keeps its cross.
                for (int i = 0; i < n; ++i) {
                    fd->setMarker(i, FretMarkerType::CROSS);
                }
                hasStrings = true;
            }
        } else if (isName(tag, QLatin1String("frame-frets"))) {
            const QString text = _e.readElementText();
            const int n = text.toInt();
            if (n < 1 || n > FretDiagram::maxFileValue) {
                _logger->logError(QString("FretDiagram::readMusicXML: illegal frame-fret %1").arg(text), &_e);
            } else {
                fd->setFrets(n);
                // the file keeps a count that differs from the style's only when unstyled
                fd->setPropertyFlags(Pid::FRETS, PropertyFlags::UNSTYLED);
            }
        } else if (isName(tag, QLatin1String("first-fret"))) {
            const QString text = _e.readElementText();
            const int n = text.toInt();
            if (n < 1 || n > FretDiagram::maxFileValue) {
                _logger->logError(QString("FretDiagram::readMusicXML: illegal first-fret %1").arg(text), &_e);
            } else {
                firstFret = n;
            }
        } else if (isName(tag, QLatin1String("frame-note"))) {
            int string = 0;
            // A note without a fret element keeps -1, which is neither open nor fretted, and so
            // leaves the string's marker as it was.
            int fret = -1;
            QString barre;
            while (_e.readNextStartElement()) {
                if (isName(_e.name(), QLatin1String("string"))) {
                    string = _e.readElementText().toInt();
                } else if (isName(_e.name(), QLatin1String("fret"))) {
                    fret = _e.readElementText().toInt();
                } else if (isName(_e.name(), QLatin1String("barre"))) {
                    barre = _e.attributes().value(QLatin1String("type")).toString();
                    if (barre != QLatin1String("start") && barre != QLatin1String("stop")) {
                        // A wrong barre type is only logged. The note still counts with its string
                        // and fret.
                        _logger->logError(QString("FretDiagram::readMusicXML: illegal frame-note barre type %1")
                                          .arg(barre), &_e);
                    }
                    // The barre is known by its attribute alone, so its element is skipped to the
                    // end before the loop goes on.
                    _e.skipCurrentElement();
                } else {
                    skipLogCurrElem();
                }
            }
            _logger->logDebugInfo(QString("FretDiagram::readMusicXML string %1 fret %2").arg(string).arg(fret), &_e);
            // String numbers become indexes by way of the string count, so a note that comes
            // before a valid frame-strings cannot be placed. The note has been read to its end by
            // now, and continue moves on to the next element.
            if (!hasStrings || string < 1 || string > fd->strings()) {
                _logger->logError(QString("FretDiagram::readMusicXML: illegal frame-note string %1").arg(string), &_e);
                continue;
            }
            // MusicXML counts strings from the highest, the diagram from the other side. With six
            // strings, string 1 gets index 5 and string 6 gets index 0.
            const int index = fd->strings() - string;
            if (isName(barre, QLatin1String("start"))) {
                barreStarts[fret] = index;
            } else if (isName(barre, QLatin1String("stop"))) {
                barreEnds[fret] = index;
            }
            if (fret == 0) {
                fd->setMarker(index, FretMarkerType::CIRCLE);
            } else if (fret > 0 && fret <= FretDiagram::maxFileValue) {
                dots.emplace_back(index, fret);
                // a fretted string is no longer muted
                fd->setMarker(index, FretMarkerType::NONE);
            }
        } else {
            skipLogCurrElem();
        }
    }

    // the grid starts at the first fret, or at a lower one a dot stands on
    int offset = firstFret - 1;
    // With a first fret of 5 the offset starts at 4, and a dot on fret 3 lowers it to 2. Both
    // inputs are at least 1, so the offset is never negative.
    for (const auto& d : dots) {
        offset = std::min(offset, d.second - 1);
    }
    // and is long enough to hold every dot
    int frets = fd->frets();
    for (const auto& d : dots) {
        // Rows count from 1. With offset 2, a dot on fret 3 lands in row 1 and one on fret 7 in
        // row 5, so the grid needs at least five rows.
        fd->setDot(d.first, d.second - offset, true, FretDotType::NORMAL);
        frets = std::max(frets, d.second - offset);
    }
    // The grid only grows here. A longer count from the file or the style is left alone.
    if (frets > fd->frets()) {
        fd->setFrets(frets);
        fd->setPropertyFlags(Pid::FRETS, PropertyFlags::UNSTYLED);
    }
    fd->setFretOffset(offset);
    for (const auto& start : barreStarts) {
        const auto end = barreEnds.find(start.first);
        // A barre needs both ends on one fret, and that fret must lie inside the grid. As the
        // offset is at least 0, this also drops barres on an open string or with no fret given.
        if (end != barreEnds.end() && start.first > offset) {
            fd->setBarre(start.second, end->second, start.first - offset);
        }
    }
    return fd;
}

// Gathers the figures into one new object that the caller owns. When the figures yield no text,
// the object is deleted and null is returned, so callers have to test the result.
FiguredBass* MusicXMLParserPass2::figuredBass()
{
    FiguredBass* fb = new FiguredBass(_score);
    const bool parentheses = _e.attributes().value(QLatin1String("parentheses")) == QLatin1String("yes");
    QString normalized;
    int index = 0;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("duration"))) {
            Fraction dura(0, 0);
            duration(dura);
            // Only a positive length is stored. One left at zero is filled in by
            // placeFiguredBasses() from the note.
            if (dura.isValid() && dura > Fraction(0, 1)) {
                fb->setTicks(dura);
            }
        } else if (isName(_e.name(), QLatin1String("figure"))) {
            // The index is raised after use, so the first item gets 0 while index is already 1
            // below. The line break therefore starts with the second figure, and 6 over 4 becomes
            // "6", a break, "4".
            FiguredBassItem* item = figure(index++, parentheses);
            item->setTrack(0);
            fb->appendItem(item);
            if (index > 1) {
                normalized.append('\n');
            }
            normalized.append(item->normalizedText());
        } else {
            // footnotes, levels and the like are not ours to show
            skipLogCurrElem();
            delete fb;
            return nullptr;
        }
    }
    fb->setXmlText(normalized);
    if (normalized.isEmpty()) {
        delete fb;
        return nullptr;
    }
    return fb;
}

// Returns a new item, never null, which the caller owns. Parentheses are set last, since their
// slots depend on which of prefix, digit and suffix were found.
FiguredBassItem* MusicXMLParserPass2::figure(int index, bool parentheses)
{
    FiguredBassItem* item = new FiguredBassItem(_score, index);
    bool hasPrefix = false;
    bool hasDigit = false;
    bool hasSuffix = false;
    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (isName(tag, QLatin1String("figure-number"))) {
            const QString text = _e.readElementText();
            bool ok = false;
            const int digit = text.trimmed().toInt(&ok);
            // A figure is a single digit from 1 to 9. Text such as "10" or "x" is logged and
            // leaves the item without a digit.
            if (ok && digit >= 1 && digit <= 9) {
                item->setDigit(digit);
                hasDigit = true;
            } else {
                _logger->logError(QString("incorrect figure-number '%1'").arg(text), &_e);
            }
        } else if (isName(tag, QLatin1String("prefix"))) {
            item->setPrefix(FiguredBassItem::MusicXML2Modifier(_e.readElementText()));
            // The flag follows the stored modifier and not the mere presence of the element, so a
            // prefix that maps to NONE gets no parenthesis around it. The suffix works alike.
            hasPrefix = item->prefix() != FiguredBassItem::Modifier::NONE;
        } else if (isName(tag, QLatin1String("suffix"))) {
            item->setSuffix(FiguredBassItem::MusicXML2Modifier(_e.readElementText()));
            hasSuffix = item->suffix() != FiguredBassItem::Modifier::NONE;
        } else if (isName(tag, QLatin1String("extend"))) {
            const QStringRef type = _e.attributes().value(QLatin1String("type"));
            if (isName(type, QLatin1String("start")) || isName(type, QLatin1String("continue"))) {
                item->setContLine(FiguredBassItem::ContLine::DOUBLE);
            } else if (isName(type, QLatin1String("stop"))) {
                item->setContLine(FiguredBassItem::ContLine::SINGLE);
            }
            _e.skipCurrentElement();
        } else {
            skipLogCurrElem();
        }
    }
    if (parentheses && (hasPrefix || hasDigit || hasSuffix)) {
        // slots: before the prefix, before the digit, after it, after the suffix
        const int open = hasPrefix ? 0 : hasDigit ? 1 : 2;
        // The pair closes tightly around what is there. A digit alone uses slots 1 and 2, a prefix
        // alone 0 and 1, a suffix alone 2 and 3, and all three together 0 and 3.
        const int close = hasSuffix ? 3 : hasDigit ? 2 : 1;
        item->setParenth(open, FiguredBassItem::Parenthesis::ROUNDOPEN);
        item->setParenth(close, FiguredBassItem::Parenthesis::ROUNDCLOSED);
    }
    return item;
}

// Each figured bass read before a note goes to the note's staff, one after
// the other from the note's start; one without its own length takes the note's.
void MusicXMLParserPass2::placeFiguredBasses(QList<FiguredBass*>& figuredBasses, Measure* measure, int track,
                                             const Fraction& tick, const Fraction& noteLength)
{
    Fraction at = tick;
    for (FiguredBass* fb : figuredBasses) {
        // The length must be settled before it moves the position on below. Two basses of 1/8 at
        // tick 0 land at 0 and 1/8.
        if (fb->ticks().isZero() && noteLength.isValid()) {
            fb->setTicks(noteLength);
        }
        // A bass that would start outside the measure has no segment here. It is deleted, as the
        // list holds the only pointer to it in this method.
        if (at >= measure->endTick() || at < measure->tick()) {
            delete fb;
            continue;
        }
        // Rounds down to the first voice of the note's staff, whatever voice the note is in.
        fb->setTrack((track / VOICES) * VOICES);
        measure->getSegment(SegmentType::ChordRest, at)->add(fb);
        at += fb->ticks();
    }
    // Each pointer now belongs to a segment or is deleted, so the caller's list must not keep
    // them.
    figuredBasses.clear();
}

}  // namespace Cv
