/*
 * Loads a document from its root: MasterScore::read302 hands the top score and further movements
 * to read, and a nested part score comes back into Score::read through readPartScore with the same
 * reader. That reader carries the state the steps share: tick, track, last measure, track map and
 * error. Parts have to come before the staves that belong to them, and the division before the
 * ticks it scales. An error ends the loops, finishRead turns it into a message and a false result,
 * and read302 into a ScoreFileError.
 */
#include "model/score.h"

#include <memory>
#include <vector>

#include <QObject>

#include "playback/audio.h"
#include "core/canzo.h"
#include "model/excerpt.h"
#include "file/read206.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/revision.h"
#include "model/revisions.h"
#include "symbols/scorefont.h"
#include "model/scoreorder.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "style/style.h"
#include "xmlreader.h"

namespace Cv {

// Reading one "Score" element of a current-format document: the score's own
// settings, its parts, spanners and part scores, and the "Staff" blocks that
// carry the measures. The first staff creates the measure list; later staves
// fill the measures it made. Every element reads itself.

namespace {

// A part score: a score of the master with the style defaults of the
// master's version, owned by a new excerpt of the master.
void readPartScore(Score* score, XmlReader& e)
{
    MasterScore* ms = score->masterScore();
    // The map is filled by the part score's own Tracklist elements, so pairs of the part score
    // before it must be gone.
    e.tracks().clear();
    Score* s = new Score(ms, Canzo::_baseStyle);
    const int v = ms->style().defaultStyleVersion();
    s->setStyle(CvStyle::resolveStyleDefaults(v));
    s->style().setDefaultStyleVersion(v);
    // Created before the read, because a name element inside the part score becomes the title of
    // the excerpt.
    Excerpt* ex = new Excerpt(ms);
    ex->setPartScore(s);
    // Without this the first measure of the part would take its signature from the master's last
    // measure instead of starting at 4/4.
    e.setLastMeasure(nullptr);
    // The result is not needed here: an error stays in the reader, where the finishRead of the
    // enclosing score finds it.
    s->read(e);
    // the part's ottavas, as the master's, once their ends are read
    for (Staff* st : s->staves()) {
        st->updateOttava();
    }
    s->linkMeasures(ms);
    // The pairs enter the map at the end of the read above, so they can't be handed over sooner.
    ex->setTracks(e.tracks());
    ms->addExcerpt(ex);
}


// The load result of a read that stopped at the reader's error: custom
// errors come from an element's own reader.
ScoreFileError readFailure(const XmlReader& e)
{
    // The error raised for an invalid Division, for instance, gives CriticallyCorrupted unless the
    // reader reports it as refused; XML that is not well-formed gives BadFormat.
    return e.error() == QXmlStreamReader::CustomError && !e.refused() ? ScoreFileError::CriticallyCorrupted
                                                      : ScoreFileError::BadFormat;
}

// An order read from a score: the known order of its name when the parts
// stand in it, else the known one of its id, else the same customized order
// read before, else the read one, added to the known orders.
ScoreOrder* resolveScoreOrder(std::unique_ptr<ScoreOrder> read, const Score* score)
{
    // Remembers that the name is known even if the parts do not stand in that order. The lookup by
    // id is then skipped, since it could return the very order that has just been found not to
    // fit.
    bool named = false;
    for (int i = 0; i < scoreOrders.size(); ++i) {
        ScoreOrder* o = scoreOrders[i];
        if (o->getName() == read->getName() && !o->isCustom()) {
            named = true;
            if (o->isScoreOrder(score)) {
                return o;
            }
        }
    }
    if (!named) {
        if (ScoreOrder* o = scoreOrders.findById(read->getId())) {
            return o;
        }
    }
    for (int i = 0; i < scoreOrders.size(); ++i) {
        // Tried for a customized order alone; a true result means that the known order has taken
        // in the read one, which is deleted on return.
        if (read->isCustomized() && scoreOrders[i]->mergeInstruments(*read)) {
            return scoreOrders[i];
        }
    }
    // From here on the list of known orders holds the object; on the earlier returns the
    // unique_ptr deletes it.
    ScoreOrder* o = read.release();
    scoreOrders.addScoreOrder(o);
    return o;
}

// A "Tracklist" pair where it was read; a part score's own staves follow
// its pairs, so they are checked once the score is read.
struct TrackPair {
    int source;
    int destination;
    // Position of the element, kept for the log line, because the reader has moved on by the time
    // the pair is checked.
    qint64 line;
    qint64 column;
};

// Adds the pairs whose tracks lie within the master and the part score to
// the reader's track map; the others are skipped with a log line.
void addTrackPairs(const Score* score, XmlReader& e, const std::vector<TrackPair>& pairs)
{
    // Tracks count from 0: with 8 tracks in the master, a source of 7 is kept and 8 is skipped.
    const int sourceTracks = score->masterScore()->ntracks();
    for (const TrackPair& p : pairs) {
        if (p.source < 0 || p.source >= sourceTracks) {
            e.skipped("Tracklist sTrack", QString::number(p.source), p.line, p.column);
        } else if (p.destination < 0 || p.destination >= score->ntracks()) {
            e.skipped("Tracklist dstTrack", QString::number(p.destination), p.line, p.column);
        } else {
            e.tracks().insert(p.source, p.destination);
        }
    }
}

}  // namespace

// Reads the children in file order and puts off what needs the complete score: track pairs, ties,
// ticks and the score order. Returns false after a reader error, before the order is resolved and
// the MIDI mapping rebuilt.
bool Score::read(XmlReader& e)
{
    MasterScore* ms = masterScore();
    std::unique_ptr<ScoreOrder> order;
    // Set before the children are read, so a Style element in the file can still override it.
    if (Canzo::harmonyPlayDisableCompatibility && !Canzo::testMode && !ms->programVersion().isEmpty()
        && ms->programVersion() < QLatin1String("3.5")) {
        style().set(Sid::harmonyPlay, false);
    }

    std::vector<TrackPair> trackPairs;
    while (e.readNextStartElement()) {
        // readStaff leaves its own track in the reader; this keeps it from reaching the next
        // child.
        e.setTrack(-1);
        const QStringRef tag(e.name());
        if (tag == "Staff") {
            readStaff(e);
        } else if (tag == "markIrregularMeasures") {
            _markIrregularMeasures = e.readInt();
        } else if (tag == "Style") {
            // In FLOAT layout mode the score keeps its own spatium, whatever the loaded style
            // says.
            const QVariant sp = style().value(Sid::spatium);
            style().load(e);
            if (_layoutMode == LayoutMode::FLOAT) {
                style().set(Sid::spatium, sp);
            }
            setScoreFont(ScoreFont::fontFactory(style().value(Sid::MusicalSymbolFont).toString()));
        } else if (tag == "Order") {
            order.reset(new ScoreOrder(e.attribute("id")));
            order->read(e);
        } else if (tag == "Part") {
            Part* part = new Part(this);
            part->read(e);
            _parts.append(part);
        } else if (isScoreSpannerTag(tag)) {
            if (Spanner* sp = newScoreSpanner(e, this)) {
                sp->read(e);
                addSpanner(sp);
            }
        } else if (tag == "Score") {
            // part scores hold no part scores of their own
            if (Canzo::noExcerpts || !isMaster()) {
                e.skipCurrentElement();
            } else {
                readPartScore(this, e);
            }
        } else if (tag == "Tracklist") {
            // -1 stands for a missing attribute, and a pair needs both. Values out of range are
            // kept for now and sorted out by addTrackPairs.
            const int strack = e.intAttribute("sTrack", -1);
            const int dtrack = e.intAttribute("dstTrack", -1);
            if (strack != -1 && dtrack != -1) {
                trackPairs.push_back({ strack, dtrack, e.lineNumber(), e.columnNumber() });
            }
            e.skipCurrentElement();
        } else if (!readScoreProperty(e)) {
            e.unknown();
        }
    }
    addTrackPairs(this, e, trackPairs);
    e.reconnectBrokenConnectors();
    if (!finishRead(e)) {
        return false;
    }
    // Resolved after the loop, because isScoreOrder compares the order with the parts of the
    // score.
    if (order) {
        _scoreOrder = resolveScoreOrder(std::move(order), this);
    }
    ms->rebuildMidiMapping();
    ms->updateChannel();
    return true;
}

// Returns false, with the element untouched, for a tag it does not know, so that the caller can
// report it. An invalid Division returns true: the tag was known, and the raised error ends the
// caller's loop.
bool Score::readScoreProperty(XmlReader& e)
{
    MasterScore* ms = masterScore();
    const QStringRef tag(e.name());
    if (tag == "Omr") {
        e.skipCurrentElement();
    } else if (tag == "Audio") {
        Audio* audio = new Audio;
        audio->read(e);
        ms->removeAudio();
        ms->setAudio(audio);
    } else if (tag == "showOmr") {
        ms->setShowOmr(e.readInt() != 0);
    } else if (tag == "Synthesizer") {
        // The element is read into a copy, which is then set as a whole.
        SynthesizerState state = ms->synthesizerState();
        state.read(e);
        ms->setSynthesizerState(state);
    } else if (tag == "playMode") {
        setPlayMode(e.readInt());
    } else if (tag == "LayerTag") {
        // The attributes must be fetched before readElementText, which moves the reader off the
        // start tag. The same holds for metaTag below.
        const int id = e.intAttribute("id");
        const QString t = e.attribute("tag");
        const QString val = e.readElementText();
        // Ids 0 to 31 are accepted; for others the element is consumed and ignored.
        if (id >= 0 && id < 32) {
            _layerTags[id] = t;
            _layerTagComments[id] = val;
        }
    } else if (tag == "Layer") {
        Layer layer;
        layer.name = e.attribute("name");
        layer.tags = e.attribute("mask").toUInt();
        _layers.append(layer);
        e.skipCurrentElement();
    } else if (tag == "currentLayer") {
        _currentLayer = e.readInt();
    } else if (tag == "page-offset") {
        setPageNumberOffset(e.readInt());
    } else if (tag == "Division") {
        // file ticks are divided by it; a number past int is no division
        const QString text = e.readElementText(QXmlStreamReader::SkipChildElements);
        bool ok = false;
        // Accepts "480" or " 480 "; "0", "-480", "abc" and "99999999999" raise the error. The
        // message quotes at most 40 characters of the text.
        const int division = text.trimmed().toInt(&ok);
        if (!ok || division <= 0) {
            e.raiseError(QObject::tr("CVCX error at line %1: invalid division: %2")
                         .arg(e.lineNumber()).arg(text.left(40)));
            return true;
        }
        _fileDivision = division;
    } else if (tag == "showInvisible") {
        _showInvisible = e.readInt();
    } else if (tag == "showUnprintable") {
        _showUnprintable = e.readInt();
    } else if (tag == "showFrames") {
        _showFrames = e.readInt();
    } else if (tag == "showMargins") {
        _showPageborders = e.readInt();
    } else if (tag == "movement-number") {
        setMetaTag("movementNumber", e.readElementText());
    } else if (tag == "movement-title") {
        setMetaTag("movementTitle", e.readElementText());
    } else if (tag == "work-number") {
        setMetaTag("workNumber", e.readElementText());
    } else if (tag == "work-title") {
        setMetaTag("workTitle", e.readElementText());
    } else if (tag == "source") {
        setMetaTag("source", e.readElementText());
    } else if (tag == "metaTag") {
        const QString name = e.attribute("name");
        setMetaTag(name, e.readElementText());
    } else if (tag == "name") {
        // Read for the master too, although it has no use for the name, so that the reader gets
        // past the element.
        const QString n = e.readElementText();
        if (!isMaster() && _excerpt) {
            _excerpt->setTitle(n);
        }
    } else if (tag == "layoutMode") {
        // Words other than these two leave the layout mode as it was.
        const QString s = e.readElementText();
        if (s == "line") {
            _layoutMode = LayoutMode::LINE;
        } else if (s == "system") {
            _layoutMode = LayoutMode::SYSTEM;
        }
    } else {
        return false;
    }
    return true;
}

bool Score::finishRead(XmlReader& e)
{
    if (e.error() != QXmlStreamReader::NoError) {
        setReadErrorMessage(e);
        return false;
    }
    connectTies();
    // Back to the program's own division, so that ticks converted after the read are no longer
    // scaled by the file's value.
    _fileDivision = Canzo::division;
    // nothing to show without optical-recognition data
    MasterScore* ms = masterScore();
    if (!ms->omr()) {
        ms->setShowOmr(false);
    }
    fixTicks();
    for (Part* part : _parts) {
        part->updateHarmonyChannels(false, false);
    }
    return true;
}

// Passes a custom error on as worded by whoever raised it, and builds the message for other errors
// from position, reason and, if known, the current element.
void setReadErrorMessage(const XmlReader& e)
{
    if (e.error() == QXmlStreamReader::CustomError) {
        Canzo::lastError = e.errorString();
    } else {
        qint64 line = 0;
        qint64 column = 0;
        e.errorPosition(&line, &column);
        // the reader's own reason, and the element it stood at when it has one
        QString why = e.errorReason();
        if (!e.name().isEmpty()) {
            why = QObject::tr("%1 (element <%2>)").arg(why, e.name().toString());
        }
        Canzo::lastError = QObject::tr("XML read error at line %1, column %2: %3").arg(line).arg(column).arg(why);
    }
}

bool isScoreSpannerTag(const QStringRef& tag)
{
    return tag == "HairPin" || tag == "Ottava" || tag == "TextLine" || tag == "Volta" || tag == "Trill"
           || tag == "Slur" || tag == "Pedal";
}

// Returns a spanner that the caller has to add to the score, or null after reporting the element
// through unknown(), in which case there is nothing left to read. An element of another kind is
// deleted; deleting null does nothing.
Spanner* newScoreSpanner(XmlReader& e, Score* score)
{
    Element* el = Element::name2Element(e.name(), score);
    if (!el || !el->isSpanner()) {
        delete el;
        e.unknown();
        return nullptr;
    }
    return static_cast<Spanner*>(el);
}

Fraction Score::fileTickToFraction(qint64 t) const
{
    // -1 is a marker, not a position, and is passed through unscaled.
    if (t == -1) {
        return Fraction(-1, 1);
    }
    const qint64 division = _fileDivision > 0 ? _fileDivision : Canzo::division;
    // Adding half the division rounds to the nearest tick: if Canzo::division is 480 and the
    // file's is 960, tick 481 gives (230880 + 480) / 960 = 241. The product is formed in 64 bits
    // and cast to int after the division.
    return Fraction::fromTicks(int((t * Canzo::division + division / 2) / division));
}

Fraction Score::fileTickToFraction(qint64 t, const XmlReader& e) const
{
    const qint64 division = _fileDivision > 0 ? _fileDivision : Canzo::division;
    // The limit is scaled to the file's units, so a file with twice the division may hold ticks
    // twice as large. A tick outside the range is logged and replaced by the reader's current one,
    // which leaves the position unchanged; -1 passes.
    if (t != -1 && (t < 0 || t > maxFileTick * division / Canzo::division)) {
        e.skipped("tick", t);
        return e.tick();
    }
    return fileTickToFraction(t);
}

void Score::readStaff(XmlReader& e)
{
    // the measures of a staff that no part declared have nowhere to go
    const int staff = e.staffIdAttribute(nstaves());
    if (staff < 0) {
        return;
    }
    int measureIdx = 0;
    // Restarts index, tick and track for this staff, since the staff read before has left the
    // reader at its end.
    e.setCurrentMeasureIndex(0);
    e.setTick(Fraction(0, 1));
    e.setTrack(staff * VOICES);

    if (staff == 0) {
        while (e.readNextStartElement()) {
            const QStringRef tag(e.name());
            if (tag == "Measure") {
                Measure* measure = new Measure(this);
                measure->setTick(e.tick());
                // A length is needed before the measure is read; the first measure of a score
                // starts from 4/4.
                if (const Measure* lm = e.lastMeasure()) {
                    // the nominal signature: a pickup's length does not carry over
                    measure->setTicks(lm->timesig());
                    measure->setTimesig(lm->timesig());
                } else {
                    measure->setTicks(Fraction(4, 4));
                    measure->setTimesig(Fraction(4, 4));
                }
                e.setCurrentMeasureIndex(measureIdx++);
                measure->read(e, staff);
                if (e.error() != QXmlStreamReader::NoError) {
                    // what it holds may be referred to already; the score deletes it
                    measures()->add(measure);
                    return;
                }
                measure->checkMeasure(staff);
                // A multi-measure rest is not put in the measure list: it hangs on the last real
                // measure, shares its tick and moves neither the reader's tick nor its last
                // measure. With no measure before it there is nothing to hang it on, and it is
                // deleted.
                if (measure->mmRestCount() > 0) {
                    // locations count the measures of the score only, as the writer does
                    --measureIdx;
                    Measure* lm = e.lastMeasure();
                    if (!lm) {
                        delete measure;
                        continue;
                    }
                    lm->setMMRest(measure);
                    measure->setTick(lm->tick());
                } else {
                    measures()->add(measure);
                    e.setLastMeasure(measure);
                    // The reader's tick is relative to its offset, so the offset is taken off the
                    // score position; later staves do the same.
                    e.setTick(measure->endTick() - e.tickOffset());
                }
            } else if (tag == "HBox" || tag == "VBox" || tag == "TBox" || tag == "FBox") {
                Element* el = Element::name2Element(tag, this);
                MeasureBase* mb = dynamic_cast<MeasureBase*>(el);
                if (!mb) {
                    delete el;
                    e.unknown();
                    continue;
                }
                mb->read(e);
                // A box takes the current tick and does not advance it, so the next measure starts
                // at the same tick.
                mb->setTick(e.tick());
                measures()->add(mb);
            } else if (tag == "tick") {
                e.setTick(fileTickToFraction(e.readInt(), e));
            } else {
                e.unknown();
            }
        }
        return;
    }

    Measure* measure = firstMeasure();
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Measure") {
            // This staff has more measures than the list, so one is added at the reader's tick.
            if (!measure) {
                measure = new Measure(this);
                measure->setTick(e.tick());
                measures()->add(measure);
            }
            // The tick comes from the measure made by the first staff, not from what this staff
            // has added up, so the staves stay aligned.
            e.setTick(measure->tick() - e.tickOffset());
            e.setCurrentMeasureIndex(measureIdx++);
            measure->read(e, staff);
            if (e.error() != QXmlStreamReader::NoError) {
                return;
            }
            measure->checkMeasure(staff);
            // Follows the file order, where a multi-measure rest stands right after the measure
            // that owns it: for M1 with rest R and then M2, the walk goes M1, R, M2. Since R does
            // not become the last measure, the next step starts from M1 again and finds M2.
            if (measure->mmRestCount() > 0) {
                --measureIdx;
                Measure* lm = e.lastMeasure();
                measure = lm ? lm->nextMeasure() : nullptr;
            } else {
                e.setLastMeasure(measure);
                measure = measure->mmRest() ? measure->mmRest() : measure->nextMeasure();
            }
        } else if (tag == "tick") {
            e.setTick(fileTickToFraction(e.readInt(), e));
        } else {
            e.unknown();
        }
    }
}

// Pairs the measures by count, first with first, and skips boxes on both sides, so a box in just
// one of the scores does not shift the pairs. Stops when the other score runs out of measures.
void Score::linkMeasures(Score* other)
{
    MeasureBase* mbMaster = other->first();
    for (MeasureBase* mb = first(); mb; mb = mb->next()) {
        if (!mb->isMeasure()) {
            continue;
        }
        while (mbMaster && !mbMaster->isMeasure()) {
            mbMaster = mbMaster->next();
        }
        if (!mbMaster) {
            return;
        }
        mb->linkTo(mbMaster);
        mbMaster = mbMaster->next();
    }
}

ScoreFileError MasterScore::read302(XmlReader& e)
{
    // The first Score element is read into this object; later ones become movements of it.
    bool top = true;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "programVersion") {
            setProgramVersion(e.readElementText());
            // The version must be known before the Score element, because Score::read looks at it
            // before its first child.
            parseVersion(programVersion());
        } else if (tag == "programRevision") {
            // The revision is hexadecimal: "1f" gives 31, and text that is no hex number gives 0.
            setProgramRevision(e.readElementText().toInt(nullptr, 16));
        } else if (tag == "Score") {
            MasterScore* score = this;
            if (!top) {
                score = new MasterScore;
                score->setCvcVersion(cvcVersion());
                addMovement(score);
            }
            top = false;
            // On failure finishRead has set the message already, so just the result code is left
            // to choose.
            if (!score->read(e)) {
                return readFailure(e);
            }
        } else if (tag == "Revision") {
            Revision* r = new Revision;
            r->read(e);
            revisions()->add(r);
        } else {
            e.unknown();
        }
    }
    // a document cut off between or inside the children of the root
    if (e.error() != QXmlStreamReader::NoError) {
        setReadErrorMessage(e);
        return readFailure(e);
    }
    return ScoreFileError::NoError;
}

// Adds what is done for the master alone. Its ottavas are updated here, once their spanners are
// complete; part scores get the same in readPartScore.
bool MasterScore::read(XmlReader& e)
{
    if (!Score::read(e)) {
        return false;
    }
    for (Staff* s : staves()) {
        s->updateOttava();
    }
    setCreated(false);
    return true;
}

}  // namespace Cv
