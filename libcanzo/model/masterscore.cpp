/*
 * Implements the state that a main score shares with its part scores and with the other movements
 * of its file. Construction gives the score a Movements of its own, which holds the undo stack,
 * pages and style; addMovement moves another score into the same Movements, and the last score to
 * leave frees it. Changes to playback order only mark the two repeat lists, and the next
 * repeatList or repeatList2 call brings them up to date. Layout requests collect in the command
 * state as a widening tick and staff range. Adding and deleting excerpts works through the links
 * between the staves of the master and those of the part scores.
 */
#include "masterscore.h"

#include <QDate>
#include <QFile>
#include <QVersionNumber>
#include <QXmlStreamReader>

#include "playback/audio.h"
#include "core/canzo.h"
#include "core/cvversion.h"
#include "element.h"
#include "excerpt.h"
#include "instruments/instrument.h"
#include "measurebase.h"
#include "spanners/spanner.h"
#include "measure.h"
#include "marks/barline.h"
#include "movements.h"
#include "part.h"
#include "playback/repeatlist.h"
#include "revision.h"
#include "scoreload.h"
#include "segment.h"
#include "staff.h"
#include "maps/tempomap.h"
#include "maps/timesigmap.h"
#include "undo/partcommands.h"
#include "undo/undo.h"
#include "file/xmlreader.h"

namespace Cv {

MasterScore::MasterScore()
    : _sigmap(new TimeSigMap), _tempomap(new TempoMap), _repeatList(new RepeatList(this)),
      _repeatList2(new RepeatList(this)), _expandRepeats(Canzo::playRepeats)
{
    setMasterScore(this);
    // every master score has movements: its undo stack and style live there
    Movements* m = new Movements;
    // The style is copied before setMovements, because from then on style() answers from the
    // Movements and no longer from the base class.
    m->style() = Score::style();
    setMovements(m);

    static const char* const emptyTags[] = {
        "movementNumber", "movementTitle", "workNumber", "workTitle", "arranger", "composer",
        "lyricist", "poet", "translator", "source", "copyright",
    };
    for (const char* tag : emptyTags) {
        _metaTags.insert(tag, QString());
    }
    _metaTags.insert("platform", "Linux");
    _metaTags.insert("creationDate", QDate::currentDate().toString(Qt::ISODate));
}

MasterScore::MasterScore(const CvStyle& s)
    : MasterScore()
{
    setStyle(s, false);
}

MasterScore::~MasterScore()
{
    // The repeat lists were constructed with a pointer to this score, so they go while its maps
    // still exist. Leaving the Movements comes last: until then the undo stack and style can still
    // be reached, and the Movements itself may be shared with other movements.
    _repeatList.reset();
    _repeatList2.reset();
    _sigmap.reset();
    _tempomap.reset();
    qDeleteAll(_excerpts);
    _excerpts.clear();
    _playbackChannelLinks.clear();
    delete _audio;
    setMovements(nullptr);
}

// Leaves the old Movements before joining the new one, so a score is listed in one at a time. A
// freshly constructed score is alone in its own; moving it elsewhere empties that one and deletes
// it together with its undo stack and style, so pointers to those must not be kept across the
// call.
void MasterScore::setMovements(Movements* m)
{
    if (_movements == m) {
        return;
    }
    if (_movements) {
        auto i = std::find(_movements->begin(), _movements->end(), this);
        if (i != _movements->end()) {
            _movements->erase(i);
        }
        if (_movements->empty()) {
            delete _movements;
        }
    }
    _movements = m;
    if (m) {
        m->push_back(this);
    }
}

UndoStack* MasterScore::undoStack() const
{
    // Needs a Movements, unlike pages() and style(), which fall back to the base class. The
    // constructor attaches one and the destructor detaches it as its last step.
    return _movements->undo();
}

QList<Page*>& MasterScore::pages()
{
    // The fallback covers the short time in the constructor before a Movements is attached.
    return _movements ? _movements->pages() : Score::pages();
}

const QList<Page*>& MasterScore::pages() const
{
    return _movements ? _movements->pages() : Score::pages();
}

CvStyle& MasterScore::style()
{
    return _movements ? _movements->style() : Score::style();
}

const CvStyle& MasterScore::style() const
{
    return _movements ? _movements->style() : Score::style();
}

bool MasterScore::ownElement(const Element* e) const
{
    return e && e->score() == this;
}

void MasterScore::setLayout(const Fraction& t, int staff, Element* e)
{
    // A negative tick leaves the collected range as it was. The tick counts even when e lives in a
    // part score, since ticks are common to the scores; staff and element count only for an
    // element of this score, because a part score numbers its staves on its own.
    if (t >= Fraction(0, 1)) {
        _cmdState.setTick(t);
    }
    if (ownElement(e)) {
        _cmdState.setStaff(staff);
        _cmdState.setElement(e);
    }
}

void MasterScore::setLayout(const Fraction& tick1, const Fraction& tick2, int staff1, int staff2, Element* e)
{
    if (tick1 >= Fraction(0, 1)) {
        _cmdState.setTick(tick1);
    }
    if (tick2 >= Fraction(0, 1)) {
        _cmdState.setTick(tick2);
    }
    if (ownElement(e)) {
        _cmdState.setStaff(staff1);
        _cmdState.setStaff(staff2);
        _cmdState.setElement(e);
    }
}

void MasterScore::setLayoutAll(int staff, Element* e)
{
    // Two calls, for the start and the end, stretch the range over the whole score. With the
    // default null element the staff range is not touched, whatever staff says; with an own
    // element, staff -1 stands for the first to the last staff.
    _cmdState.setTick(Fraction(0, 1));
    MeasureBase* lmb = last();
    _cmdState.setTick(lmb ? lmb->endTick() : Fraction(0, 1));
    if (ownElement(e)) {
        if (staff == -1) {
            _cmdState.setStaff(0);
            _cmdState.setStaff(nstaves() - 1);
        } else {
            _cmdState.setStaff(staff);
        }
        _cmdState.setElement(e);
    }
}

// ---------------------------------------------------------------------------
// unrolling repeats
// ---------------------------------------------------------------------------

// A new master score with this one's style, meta data, parts and staves
// (each staff initialised from its original), without measures.
static MasterScore* emptyCopy(const MasterScore* src)
{
    MasterScore* score = new MasterScore(src->style());
    score->setMetaTags(src->metaTags());
    for (const Part* p : src->parts()) {
        Part* np = new Part(score);
        np->setPartName(p->partName());
        np->setId(p->id());
        np->setPreferSharpFlat(p->preferSharpFlat());
        np->setInstrument(*p->instrument());
        for (const Staff* st : p->staves()) {
            Staff* ns = new Staff(score);
            ns->init(st);
            np->insertStaff(ns, np->nstaves());
            // Parts and their staves are walked in order and appended, so a staff gets its index
            // from its place in that walk.
            score->staves().append(ns);
        }
        score->parts().append(np);
    }
    return score;
}

// The copy is built run by run from the repeat list; part scores are not
// recreated yet. The repeat setting of this score is left as it was.
MasterScore* MasterScore::unrollRepeats()
{
    MasterScore* score = emptyCopy(this);
    score->setName(title() + "_unrolled");
    // repeatList() follows the current repeat setting, so it is switched on for the query and then
    // put back. The runs are copied out as plain tick pairs because putting the setting back marks
    // the lists as changed, after which their segments can't be relied on.
    const bool expand = _expandRepeats;
    setExpandRepeats(true);
    std::vector<std::pair<int, int>> segments;  // start and end tick of each run
    for (const RepeatSegment* rs : *repeatList()) {
        segments.emplace_back(rs->tick, rs->tick + rs->len());
    }
    setExpandRepeats(expand);
    if (!first()) {
        return score;
    }
    // With at most one run there is nothing to write out: the score is copied whole and returned
    // before the clean-up below, so its repeat signs and markers stay.
    if (segments.size() <= 1) {
        score->appendMeasuresFromScore(this, Fraction(0, 1), last()->endTick());
        return score;
    }
    for (const auto& rs : segments) {
        const Fraction start = Fraction::fromTicks(rs.first).reduced();
        const Fraction end = Fraction::fromTicks(rs.second).reduced();
        score->appendMeasuresFromScore(this, start, end);
    }
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        m->setRepeatStart(false);
        m->setRepeatEnd(false);
    }
    // Collected first and removed afterwards, since removeSpanner changes the map that the loop
    // walks. The voltas have lost their meaning once each pass is written out.
    std::vector<Spanner*> voltas;
    for (const auto& i : score->spannerMap().map()) {
        if (i.second->type() == ElementType::VOLTA) {
            voltas.push_back(i.second);
        }
    }
    for (Spanner* v : voltas) {
        score->removeSpanner(v);
        delete v;
    }
    QList<Element*> elements;
    score->scanElements(&elements, collectElements, false);
    for (Element* e : elements) {
        if (e->type() == ElementType::MARKER || e->type() == ElementType::JUMP) {
            score->removeElement(e);
            delete e;
        } else if (e->type() == ElementType::BAR_LINE) {
            // Bar lines in the middle may still show repeat signs copied from the source. All
            // become normal here, and the last measure then gets its end bar line back on each
            // track that has one.
            static_cast<BarLine*>(e)->setBarLineType(BarLineType::NORMAL);
        }
    }
    if (Measure* lm = score->lastMeasure()) {
        Segment* s = lm->last();
        if (s && s->segmentType() == SegmentType::EndBarLine) {
            for (int track = 0; track < score->ntracks(); ++track) {
                if (Element* e = s->element(track)) {
                    static_cast<BarLine*>(e)->setBarLineType(BarLineType::END);
                }
            }
        }
    }
    score->fixTicks();
    score->setLayoutAll();
    return score;
}

void MasterScore::setName(const QString& name)
{
    QString n(name);
    // From unrollRepeats, a score saved as "song.cvcz" has the title "song", passes
    // "song_unrolled" and ends up as "song_unrolled.cvcz"; title() then answers "song_unrolled".
    n.replace('/', '_');
    if (!n.endsWith(".cvcz") && !n.endsWith(".cvcx")) {
        n += ".cvcz";
    }
    _fileInfo.setFile(n);
}

bool MasterScore::isSavable() const
{
    return _fileInfo.isWritable() || !_fileInfo.exists();
}

void MasterScore::setTempomap(TempoMap* tm)
{
    // The previous map is deleted here, so pointers obtained from tempomap() earlier end with this
    // call.
    _tempomap.reset(tm);
}

// ---------------------------------------------------------------------------
// playback
// ---------------------------------------------------------------------------

void MasterScore::setPlaylistDirty()
{
    _playlistDirty = true;
    _repeatList->setScoreChanged();
    _repeatList2->setScoreChanged();
}

RepeatList* MasterScore::repeatList() const
{
    // Brought up to date on each call, so segments taken from an earlier call may be gone after a
    // later one. The second list is updated with false, whatever the repeat setting is.
    _repeatList->update(_expandRepeats);
    return _repeatList.get();
}

RepeatList* MasterScore::repeatList2() const
{
    _repeatList2->update(false);
    return _repeatList2.get();
}

void MasterScore::setExpandRepeats(bool v)
{
    // An unchanged value must not mark the lists, or each repeated call would cost a rebuild.
    if (_expandRepeats == v) {
        return;
    }
    _expandRepeats = v;
    setPlaylistDirty();
}

void MasterScore::updateRepeatListTempo()
{
    _repeatList->updateTempo();
    _repeatList2->updateTempo();
}

void MasterScore::setPos(POS kind, Fraction tick)
{
    // The lower limit comes first and the end second, so the stored tick is never negative, which
    // the conversion to unsigned below depends on.
    if (tick < Fraction(0, 1)) {
        tick = Fraction(0, 1);
    }
    const Fraction end = endTick();
    if (tick > end) {
        tick = end;
    }
    _pos[int(kind)] = tick;
    for (Score* s : scoreList()) {
        emit s->posChanged(kind, unsigned(tick.ticks()));
    }
}

// ---------------------------------------------------------------------------
// part scores
// ---------------------------------------------------------------------------

QList<Score*> MasterScore::scoreList()
{
    QList<Score*> l { this };
    for (const Excerpt* e : _excerpts) {
        if (e->partScore()) {
            l.append(e->partScore());
        }
    }
    return l;
}

// The first staff linked to s that belongs to score, or null.
static Staff* linkedStaffIn(const Staff* s, const Score* score, bool primary)
{
    for (Staff* ls : s->staffList()) {
        if (ls->score() == score && (!primary || ls->primaryStaff())) {
            return ls;
        }
    }
    return nullptr;
}

// Fills in the excerpt's parts and track map from the staff links where they are still empty, then
// lists it. nstaves counts down the staves of the part just added, so that a part is named once:
// for a two-staff part the first staff appends it and sets 2, the second lowers it to 1, and the
// next linked staff starts a new part.
void MasterScore::addExcerpt(Excerpt* ex, int index)
{
    Score* score = ex->partScore();
    int nstaves = 1;
    // parts already named (a redone addition) are kept as they are
    const bool knownParts = !ex->parts().isEmpty();
    for (Staff* s : score->staves()) {
        if (knownParts) {
            break;
        }
        if (!s->links()) {
            continue;
        }
        Staff* ms = linkedStaffIn(s, this, false);
        if (!ms) {
            continue;
        }
        if (nstaves == 1) {
            ex->parts().append(ms->part());
            nstaves = ms->part()->nstaves();
        } else {
            --nstaves;
        }
    }
    if (ex->tracks().isEmpty()) {
        QMultiMap<int, int> tracks;
        for (Staff* s : score->staves()) {
            if (!s->links()) {
                continue;
            }
            // the first primary staff of the link list, whatever its score
            for (Staff* ls : s->staffList()) {
                if (ls->primaryStaff()) {
                    for (int j = 0; j < VOICES; ++j) {
                        // Maps a track of the primary staff to the same voice in the part score.
                        // With the primary staff at index 3 and the part staff at 0, voice 1 maps
                        // 3 * VOICES + 1 to 1.
                        tracks.insert(ls->idx() * VOICES + j, s->idx() * VOICES + j);
                    }
                    break;
                }
            }
        }
        if (tracks != ex->tracks()) {
            ex->setTracks(tracks);
        }
    }
    if (index >= 0 && index <= _excerpts.size()) {
        _excerpts.insert(index, ex);
    } else {
        _excerpts.append(ex);
    }
    _excerptsChanged = true;
}

bool MasterScore::removeExcerpt(Excerpt* ex)
{
    // The excerpt is taken off the list but not deleted. The destructor deletes what is still
    // listed, so from here on the caller has charge of ex.
    if (_excerpts.removeOne(ex)) {
        _excerptsChanged = true;
        return true;
    }
    return false;
}

// The part score's staves linked into this score lose their links, with
// their elements and spanners, before the excerpt goes; all undoable.
void MasterScore::deleteExcerpt(Excerpt* ex)
{
    Score* partScore = ex->partScore();
    if (!partScore) {
        return;
    }
    for (Staff* st : partScore->staves()) {
        bool linkedToMaster = false;
        for (const Staff* ls : st->staffList()) {
            if (ls->score() == this) {
                linkedToMaster = true;
                break;
            }
        }
        if (!linkedToMaster) {
            continue;
        }
        const int staffIdx = st->idx();
        // Gathered before unlinking, so that the spanner map is not walked while its spanners
        // change.
        std::vector<Spanner*> spanners;
        for (const auto& i : partScore->spannerMap().map()) {
            if (i.second->track() / VOICES == staffIdx) {
                spanners.push_back(i.second);
            }
        }
        for (Spanner* sp : spanners) {
            sp->undoUnlink();
        }
        for (Segment* s = partScore->firstSegmentMM(SegmentType::All); s; s = s->next1MM()) {
            for (int track = staffIdx * VOICES + VOICES - 1; track >= staffIdx * VOICES; --track) {
                if (Element* e = s->element(track)) {
                    e->undoUnlink();
                }
            }
            for (Element* e : s->annotations()) {
                if (e->track() / VOICES == staffIdx) {
                    e->undoUnlink();
                }
            }
        }
        undo(new Unlink(st));
    }
    undo(new RemoveExcerpt(ex));
}

// ---------------------------------------------------------------------------
// MIDI mapping and mixer
// ---------------------------------------------------------------------------

void MasterScore::setSoloMute()
{
    // A solo channel passes its solo on to entries with the same port and channel, since they
    // sound on the same MIDI channel. With A solo on port 0 channel 2, B on the same pair and C on
    // channel 3, B becomes solo and C is muted; a D that is solo itself stays audible, as its mute
    // is set to !solo.
    for (const MidiMapping& mi : _midiMapping) {
        Channel* a = mi.playbackChannel();
        if (!a->solo()) {
            continue;
        }
        a->setSoloMute(false);
        for (const MidiMapping& mk : _midiMapping) {
            Channel* b = mk.playbackChannel();
            if ((mk.port() == mi.port() && mk.channel() == mi.channel()) || &mk == &mi) {
                b->setSoloMute(false);
                b->setSolo(true);
            } else {
                b->setSoloMute(!b->solo());
            }
        }
    }
}

void MasterScore::setPlaybackScore(Score* s)
{
    if (_playbackScore == s) {
        return;
    }
    _playbackScore = s;
    // Links to the former score go first. Then every playback channel is muted, and each channel
    // of s with a valid mapping index is linked to the playback channel of its entry. Passing null
    // just drops the links.
    _playbackChannelLinks.clear();
    if (!s) {
        return;
    }
    for (const MidiMapping& mm : _midiMapping) {
        mm.playbackChannel()->setSoloMute(true);
    }
    for (const Part* part : s->parts()) {
        for (const auto& i : part->instruments()) {
            for (Channel* ch : i.second->channel()) {
                const int idx = ch->channel();
                if (idx < 0 || idx >= int(_midiMapping.size())) {
                    continue;
                }
                if (Channel* mainCh = _midiMapping[size_t(idx)].playbackChannel()) {
                    _playbackChannelLinks.emplace_back(new PartChannelSettingsLink(mainCh, ch, true));
                }
            }
        }
    }
}

void MasterScore::updateExpressive(Synthesizer* synth, bool expressive, bool force)
{
    if (!synth) {
        return;
    }
    if (!force) {
        const int method = _synthesizerState.method();
        // Nothing to do when the stored method already agrees with the request: method 0 agrees
        // with true, another known method with false, and -1 agrees with neither. The overload
        // below passes method() != 0, the opposite of this test, so it always goes on to the
        // instruments.
        if (method != -1 && (method == 0) == expressive) {
            return;
        }
    }
    for (Part* p : parts()) {
        for (const auto& i : p->instruments()) {
            i.second->switchExpressive(this, synth, expressive, force);
        }
    }
}

void MasterScore::updateExpressive(Synthesizer* synth)
{
    updateExpressive(synth, _synthesizerState.method() != 0, false);
}

void MasterScore::rebuildAndUpdateExpressive(Synthesizer* synth)
{
    rebuildMidiMapping();
    updateExpressive(synth);
    // Rebuilt a second time so that the entries match the channels as the switch left them.
    rebuildMidiMapping();
}

void MasterScore::removeAudio()
{
    delete _audio;
    _audio = nullptr;
}

void MasterScore::addMovement(MasterScore* score)
{
    score->setMovements(_movements);
    MasterScore* prev = nullptr;
    for (MasterScore* s : *_movements) {
        s->setPrev(prev);
        // Cleared here and set by the following turn of the loop, so the last movement ends with a
        // null next.
        s->setNext(nullptr);
        if (prev) {
            prev->setNext(s);
        }
        prev = s;
    }
}

int MasterScore::parseVersion(const QString& version)
{
    // normalized() drops trailing zeros; without it QVersionNumber would rank "3.6" below "3.6.0".
    return QVersionNumber::compare(QVersionNumber::fromString(version).normalized(),
                                   QVersionNumber::fromString(QLatin1String(CANTOVIA_VERSION)).normalized());
}

}  // namespace Cv
