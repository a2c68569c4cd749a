/*
 * Turns a score into timed MIDI events and prepares the channel and velocity data those events
 * draw on. The score is cut into chunks, runs of measures with an offset from score ticks to
 * playback ticks. Each chunk is walked by staff, measure, chord and note, then gets its pedals,
 * vibratos and, on request, metronome clicks, all inserted into one EventMap handed down by
 * pointer. Play events, note subchannels and velocity curves have to be up to date before a chunk
 * is rendered, because the note code reads its timing, channel and loudness from them. Repeated
 * controller events are dropped at the very end.
 */
#include "midirenderer.h"

#include <map>
#include <utility>

#include <QtDebug>

#include "marks/articulation.h"
#include "marks/bend.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "notes/chordrestwalk.h"
#include "marks/dynamic.h"
#include "core/easeinout.h"
#include "midi/eventmap.h"
#include "spanners/glissando.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "repeatlist.h"
#include "model/segment.h"
#include "maps/spannermap.h"
#include "model/staff.h"
#include "text/stafftextbase.h"
#include "maps/tempomap.h"
#include "spanners/tie.h"
#include "maps/timesigmap.h"
#include "marks/tremolobar.h"
#include "spanners/vibrato.h"
#include "spanners/volta.h"

namespace Cv {

// ---------------------------------------------------------------------------
// chunks
// ---------------------------------------------------------------------------

Measure* MidiRenderer::Chunk::endMeasure() const
{
    // The first measure after the chunk, an exclusive bound. It is null for an empty chunk and
    // also for one that ends with the score, so loops over a chunk test the measure itself as well
    // as this bound.
    return _last ? _last->nextMeasure() : nullptr;
}

// A score tick, without the chunk's offset; a chunk with no first measure counts as starting at 0.
int MidiRenderer::Chunk::tick1() const
{
    return _first ? _first->tick().ticks() : 0;
}

int MidiRenderer::Chunk::tick2() const
{
    // Without a last measure the chunk has no length: it ends where it starts.
    if (!_last) {
        return tick1();
    }
    return _last->endTick().ticks();
}

// Refreshes swing, capo and the chunk partition, then clears the flag, so further calls return at
// once until it is set again. chunks(), getChunkAt() and renderScore() call this before they read
// _chunks.
void MidiRenderer::updateState()
{
    if (!_needUpdate) {
        return;
    }
    _score->updateSwing();
    _score->updateCapo();
    updateChunksPartition();
    _needUpdate = false;
}

// The reference is to the renderer's own vector, which the next repartition clears and refills;
// copy a chunk that has to outlive one.
const std::vector<MidiRenderer::Chunk>& MidiRenderer::chunks()
{
    updateState();
    return _chunks;
}

// Tells whether a chunk may end after m. A hairpin running on past m forbids it, and so does a
// repeat measure that follows on any staff. At the end of the score only the hairpin test applies.
bool MidiRenderer::canBreakChunk(const Measure* m)
{
    const Score* score = m->score();
    const int end = m->endTick().ticks();
    // Looks at the last tick of m only. A hairpin that ends exactly at end does not prevent the
    // cut, since its tick2 has to lie beyond it.
    for (const auto& i : score->spannerMap().findOverlapping(end - 1, end)) {
        const Spanner* s = i.value;
        if (s->type() == ElementType::HAIRPIN && s->tick2().ticks() > end) {
            return false;
        }
    }
    const Measure* next = m->nextMeasure();
    if (!next) {
        return true;
    }
    // renderStaffChunk takes the measure before a chunk as the source for a repeat measure at its
    // start. Between two repeat measures in a row that would be another repeat measure instead of
    // the one to copy, so the cut has to wait.
    for (const Staff* st : score->staves()) {
        if (next->isRepeatMeasure(st)) {
            return false;
        }
    }
    return true;
}

// Builds the chunks from the master score's repeat list. Music that is played twice gives chunks
// over the same measures with different offsets: a segment at score tick 0 heard again from
// playback tick 7680 has the offset 7680.
void MidiRenderer::updateChunksPartition()
{
    _chunks.clear();
    const RepeatList* rl = _score->masterScore()->repeatList();
    for (const RepeatSegment* rs : *rl) {
        const int offset = rs->utick - rs->tick;
        // Without a minimum size each repeat segment is one chunk, and canBreakChunk is not asked.
        if (_minChunkSize <= 0) {
            _chunks.emplace_back(offset, rs->firstMeasure(), rs->lastMeasure());
            continue;
        }
        Measure* first = rs->firstMeasure();
        // Exclusive end of the segment, null if the segment closes the score; the loop below
        // therefore also stops when m runs out.
        Measure* end = rs->lastMeasure() ? rs->lastMeasure()->nextMeasure() : nullptr;
        Measure* chunkStart = first;
        int count = 0;
        bool longEnough = false;
        for (Measure* m = first; m && m != end; m = m->nextMeasure()) {
            // The size is a lower bound: once it is reached the chunk keeps growing until
            // canBreakChunk allows a cut. With a minimum of 4, a segment of 10 measures with
            // nothing in the way becomes chunks of 4, 4 and 2.
            if (++count >= _minChunkSize) {
                longEnough = true;
            }
            if (longEnough && canBreakChunk(m)) {
                _chunks.emplace_back(offset, chunkStart, m);
                chunkStart = m->nextMeasure();
                count = 0;
                longEnough = false;
            }
        }
        // The measures after the last cut form a chunk even if they are fewer than the minimum. If
        // the last cut fell on the segment's end, chunkStart is equal to end or null and nothing
        // is added.
        if (chunkStart && chunkStart != end) {
            _chunks.emplace_back(offset, chunkStart, rs->lastMeasure());
        }
    }
    // The repeat list refers to measures of the master score. For any other score each bound is
    // replaced by that score's own measure at the same tick, while the offset stays as it is.
    if (!_score->isMaster()) {
        for (Chunk& c : _chunks) {
            c = Chunk(c.tickOffset(), c.startMeasure() ? _score->tick2measure(c.startMeasure()->tick()) : nullptr,
                      c.lastMeasure() ? _score->tick2measure(c.lastMeasure()->tick()) : nullptr);
        }
    }
}

// Finds the chunk that sounds at a playback tick, or gives an empty chunk if utick lies before the
// first one or past the end of the one found.
MidiRenderer::Chunk MidiRenderer::getChunkAt(int utick)
{
    updateState();
    // The search finds the first chunk starting after utick, and the one before it is the
    // candidate. With chunks from 0 to 1920 and from 1920 to 3840, utick 1920 gives the second, as
    // an end tick is outside its chunk. This needs _chunks sorted by playback start.
    auto i = std::upper_bound(_chunks.begin(), _chunks.end(), utick,
                              [](int t, const Chunk& c) { return t < c.utick1(); });
    if (i == _chunks.begin()) {
        return Chunk();
    }
    --i;
    return utick < i->utick2() ? *i : Chunk();
}

void MidiRenderer::renderScore(EventMap* events, const Context& ctx)
{
    updateState();
    // The passes over the whole score and the whole map run once, before the
    // first and after the last chunk: the chunks change neither the texts,
    // dynamics and spanners they are built from nor what went before, so each
    // would find the same, and the score renders in linear time.
    _score->createPlayEvents(nullptr, nullptr);
    // The chunks read the subchannel of notes and the velocity curves of staves, so both must be
    // filled before the loop.
    _score->updateChannel();
    _score->updateVelo();
    for (const Chunk& c : _chunks) {
        renderChunkEvents(c, events, ctx);
    }
    events->fixupMIDI();
    removeRepeatedControllers(events);
}

// The renderer's dynamics method for a state's method; -1 when it has none.
static int rendererDynamicsMethod(int stateMethod)
{
    // The two numberings run in opposite directions: 0 becomes 2, the simple rendering without
    // dynamics controllers, and 2 becomes 0, where notes with single-note dynamics start at 127
    // and leave loudness to the controller. Any other value is logged and rendered as simple.
    switch (stateMethod) {
    case 0: return 2;
    case 1: return 1;
    case 2: return 0;
    default:
        qWarning("Unrecognized dynamics method: %d", stateMethod);
        return 2;
    }
}

// Renders one chunk by itself. Play events are made for its measures only, but channels and
// velocities are computed over the whole score, because a text or dynamic from before the chunk
// can still be in force at its start.
void MidiRenderer::renderChunk(const Chunk& chunk, EventMap* events, const Context& ctx)
{
    if (!chunk) {
        return;
    }
    _score->createPlayEvents(chunk.startMeasure(), chunk.endMeasure());
    _score->updateChannel();
    _score->updateVelo();
    renderChunkEvents(chunk, events, ctx);
    events->fixupMIDI();
    removeRepeatedControllers(events);
}

// The events of a chunk whose chords have their play events and whose
// staves their channels and velocity curves.
void MidiRenderer::renderChunkEvents(const Chunk& chunk, EventMap* events, const Context& ctx)
{
    if (!chunk) {
        return;
    }

    // The master score's own state wins if it names a method, otherwise the caller's is taken. If
    // neither names one, method 1 and controller 2 remain.
    const SynthesizerState& own = _score->masterScore()->synthesizerState();
    const SynthesizerState& state = own.method() != -1 ? own : ctx.synthState;
    int method = 1;
    int cc = 2;
    if (state.method() == -1) {
        qWarning("Had to fall back to defaults to render measure");
    } else {
        method = rendererDynamicsMethod(state.method());
        cc = state.ccToUse();
    }

    for (Staff* st : _score->staves()) {
        StaffContext sctx;
        sctx.staff = st;
        sctx.method = (signed char)(method);
        sctx.cc = cc;
        sctx.renderHarmony = ctx.renderHarmony;
        renderStaffChunk(chunk, events, sctx);
    }
    // Spanners are searched across the whole score at once, so this runs once per chunk and not
    // inside the loop over staves.
    renderSpanners(chunk, events);
    if (ctx.metronome) {
        renderMetronome(chunk, events);
    }
}

// Of a run of equal controller events of a channel only the first stays:
// the channels' events interleave in the map, each channel's runs are its own.
void MidiRenderer::removeRepeatedControllers(EventMap* events)
{
    // the controller and value of each channel's last controller event
    std::map<int, std::pair<int, int>> last;
    // The iterator advances either by erase or by increment, so no event is skipped after a
    // removal. Another controller in between ends a run: 7=100, 11=80, 7=100 on one channel all
    // stay, whereas in 7=100, 7=100 the second goes.
    for (auto i = events->begin(); i != events->end();) {
        const NPlayEvent& e = i->second;
        if (e.type() != ME_CONTROLLER) {
            ++i;
            continue;
        }
        const std::pair<int, int> event(e.controller(), e.value());
        // insert leaves an existing entry untouched, so at holds the channel's previous event
        // here. The first event of a channel is newly added and must not be taken for a repetition
        // of itself, hence the test of added.
        const auto [at, added] = last.insert({ e.channel(), event });
        if (!added && at->second == event) {
            i = events->erase(i);
            continue;
        }
        at->second = event;
        ++i;
    }
}

// ---------------------------------------------------------------------------
// staves and measures
// ---------------------------------------------------------------------------

void MidiRenderer::renderStaffChunk(const Chunk& chunk, EventMap* events, const StaffContext& sctx)
{
    // lastReal is the measure that a repeat measure copies. Starting it before the chunk gives a
    // source to a chunk that opens with a repeat measure. The chunk's start measure must not be
    // null here.
    Measure* lastReal = chunk.startMeasure()->prevMeasure();
    for (Measure* m = chunk.startMeasure(); m && m != chunk.endMeasure(); m = m->nextMeasure()) {
        if (lastReal && m->isRepeatMeasure(sctx.staff)) {
            // The source's events are moved to where the repeat stands: a source at tick 1920 and
            // a repeat at 3840 add 1920 to the offset. lastReal is kept, so a second repeat at
            // 5760 copies the same source with 3840 added.
            const int distance = (m->tick() - lastReal->tick()).ticks();
            collectMeasureEvents(events, lastReal, sctx, chunk.tickOffset() + distance);
        } else {
            lastReal = m;
            collectMeasureEvents(events, m, sctx, chunk.tickOffset());
        }
    }
}

// Collects notes and chord symbols as the dynamics method demands, then the actions attached to
// texts. Methods 0 and 1 share one path and part ways only in collectNoteEvents, at the note-on
// velocity. The text actions are emitted whatever the method.
void MidiRenderer::collectMeasureEvents(EventMap* events, Measure* m, const StaffContext& sctx, int tickOffset)
{
    switch (sctx.method) {
    case 0:
    case 1:
        collectMeasureEventsDefault(events, m, sctx, tickOffset);
        break;
    case 2:
        collectMeasureEventsSimple(events, m, sctx, tickOffset);
        break;
    default:
        qWarning("Unrecognized dynamics method: %d", int(sctx.method));
        break;
    }

    // MIDI actions and organ stops of staff and system texts
    const int staffIdx = sctx.staff->idx();
    for (Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
        const int t = seg->tick().ticks() + tickOffset;
        // Only texts on this very staff count. Without the track test, the loop over staves in
        // renderChunkEvents would emit the same text's actions once for each staff.
        for (Element* e : seg->annotations()) {
            if ((e->type() != ElementType::STAFF_TEXT && e->type() != ElementType::SYSTEM_TEXT)
                || e->track() / VOICES != staffIdx || !e->part()) {
                continue;
            }
            const StaffTextBase* text = static_cast<const StaffTextBase*>(e);
            const Instrument* instr = e->part()->instrument(seg->tick());
            for (const ChannelActions& ca : text->channelActions()) {
                // Names are resolved against the instrument in force at the segment's tick. A
                // channel or an action that it does not know is passed over without a message.
                const Channel* channel = instr->channel(ca.channel);
                if (!channel) {
                    continue;
                }
                const int c = channel->channel();
                for (const QString& name : ca.midiActionNames) {
                    const NamedEventList* action = instr->midiAction(name, ca.channel);
                    if (!action) {
                        continue;
                    }
                    for (const MidiCoreEvent& me : action->events) {
                        NPlayEvent ev(me.type(), (unsigned char)(c), me.dataA(), me.dataB());
                        ev.setOriginatingStaff(staffIdx);
                        // a program change goes before the notes of its tick
                        const bool program = me.type() == ME_CONTROLLER && me.dataA() == CTRL_PROGRAM;
                        events->insert({ program ? t - 1 : t, ev });
                    }
                }
            }
            if (text->setAeolusStops()) {
                const Channel* channel = instr->channel(sctx.staff->channel(seg->tick(), 0));
                const int c = channel ? channel->channel() : 0;
                // Every stop is sent, whether on or off, so the text sets the complete
                // registration. Each takes two events: the first holds group and state, the second
                // the stop's number. Stop 3 of group 2 is 0x62 then 3 when on, 0x52 then 3 when
                // off.
                for (int g = 0; g < StaffTextBase::AEOLUS_GROUPS; ++g) {
                    for (int s = 0; s < StaffTextBase::aeolusStopCount(g); ++s) {
                        const int on = text->getAeolusStop(g, s) ? 0x60 + g : 0x50 + g;
                        events->insert({ t, NPlayEvent(ME_CONTROLLER, (unsigned char)(c), CTRL_LNRPN, (unsigned char)(on)) });
                        events->insert({ t, NPlayEvent(ME_CONTROLLER, (unsigned char)(c), CTRL_LNRPN, (unsigned char)(s)) });
                    }
                }
            }
        }
    }
}

// The controllers accepted as carriers of single-note dynamics.
static bool isValidExpressionController(int cc)
{
    return cc == CTRL_MODULATION || cc == CTRL_BREATH || cc == CTRL_FOOT || cc == CTRL_EXPRESSION;
}

static void collectHarmonyEvents(EventMap* events, Harmony* h, int tickOffset);

void MidiRenderer::collectMeasureEventsDefault(EventMap* events, Measure* m, const StaffContext& sctx, int tickOffset)
{
    // With an unsuitable controller the measure gets neither notes nor chord symbols;
    // collectMeasureEvents still goes on to its text actions.
    if (!isValidExpressionController(sctx.cc)) {
        qWarning("controller for CC %d not valid", sctx.cc);
        return;
    }
    collectMeasureChords(events, m, sctx, tickOffset, false);
}

// Walks the measure like the default method, but loudness lies in the note velocity alone. The
// controller in sctx is not looked at, so its value need not be valid.
void MidiRenderer::collectMeasureEventsSimple(EventMap* events, Measure* m, const StaffContext& sctx, int tickOffset)
{
    collectMeasureChords(events, m, sctx, tickOffset, true);
}

void MidiRenderer::collectMeasureChords(EventMap* events, Measure* m, const StaffContext& sctx, int tickOffset,
                                        bool simple)
{
    // Tracks are numbered through the staves, VOICES to each: with four voices, the staff with
    // index 2 owns tracks 8 to 11.
    const int strack = sctx.staff->idx() * VOICES;
    for (Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
        if (sctx.renderHarmony) {
            // chord symbols, and those of fretboard diagrams
            for (Element* e : seg->annotations()) {
                Harmony* h = annotationHarmony(e);
                if (h && e->track() >= strack && e->track() < strack + VOICES && h->play()) {
                    collectHarmonyEvents(events, h, tickOffset);
                }
            }
        }
        // A staff that is not primary gives no notes. The test stands after the chord symbols
        // because collectHarmonyEvents makes it itself, once the harmony channel is registered.
        if (!sctx.staff->primaryStaff()) {
            continue;
        }
        for (int track = strack; track < strack + VOICES; ++track) {
            Element* e = seg->element(track);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            Chord* chord = static_cast<Chord*>(e);
            if (simple) {
                collectChordEvents(events, chord, chord->staff(), tickOffset, -1, 1, true);
            } else {
                collectChordEvents(events, chord, sctx.staff, tickOffset, sctx.cc, sctx.method, false);
            }
        }
    }
}

// What the note collection is told about single-note dynamics.
struct NoteDynamicsConfig {
    bool useSingleNoteDynamics;
    int controller;
    signed char method;
};

static void collectNoteEvents(EventMap* events, int channel, const Note* note, int tickOffset, Staff* staff,
                              double veloMultiplier, const NoteDynamicsConfig& config);
static void collectTremoloBarEvents(EventMap* events, int channel, const Chord* chord, int tickOffset);

// Emits a chord with its grace notes and whammy bars on one channel. The channel and the
// articulation factor are worked out once here and handed to every note.
void MidiRenderer::collectChordEvents(EventMap* events, Chord* chord, Staff* staff, int tickOffset, int controller,
                                      signed char method, bool simple)
{
    const Instrument* instr = chord->part()->instrument(chord->segment()->tick());
    // The top note's subchannel, set by updateChannel, decides for the whole chord and its grace
    // notes. A subchannel the instrument does not have falls back to its channel 0; if that is
    // missing too, the chord gives no events.
    const Note* top = chord->upNote();
    const Channel* ch = top ? instr->channel(top->subchannel()) : nullptr;
    if (!ch) {
        ch = instr->channel(0);
    }
    if (!ch || !staff) {
        return;
    }
    const int channel = ch->channel();
    events->registerChannel(channel);
    double veloMultiplier = 1.0;
    // The factors of all played articulations multiply: 1.2 and 1.5 make 1.8. Grace notes are
    // played with the product of the chord they belong to.
    for (const Articulation* a : chord->articulations()) {
        if (a->playArticulation()) {
            veloMultiplier *= instr->getVelocityMultiplier(a->articulationName());
        }
    }
    // In the simple case the flag is off, so the controller number -1 does not reach an event.
    const NoteDynamicsConfig config = simple ? NoteDynamicsConfig { false, -1, 1 }
                                             : NoteDynamicsConfig { instr->singleNoteDynamics(), controller, method };
    // Merged grace notes get no events of their own here, before or after the chord.
    const bool graces = !graceNotesMerged(chord);
    if (graces) {
        for (const Chord* g : chord->graceNotesBefore()) {
            for (const Note* n : g->notes()) {
                collectNoteEvents(events, channel, n, tickOffset, staff, veloMultiplier, config);
            }
        }
    }
    for (const Note* n : chord->notes()) {
        collectNoteEvents(events, channel, n, tickOffset, staff, veloMultiplier, config);
    }
    collectTremoloBarEvents(events, channel, chord, tickOffset);
    if (graces) {
        for (const Chord* g : chord->graceNotesAfter()) {
            for (const Note* n : g->notes()) {
                collectNoteEvents(events, channel, n, tickOffset, staff, veloMultiplier, config);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// notes and chord symbols
// ---------------------------------------------------------------------------

bool isGlissandoFor(const Note* note)
{
    // Any glissando style counts, whereas portamentoOf picks out the style that is rendered with
    // pitch bends.
    for (const Spanner* s : note->spannerFor()) {
        if (s->type() == ElementType::GLISSANDO) {
            return true;
        }
    }
    return false;
}

// A pitch bend by value (1200 a whole bend range up), limited to the 14 bits
// of the message.
static NPlayEvent pitchBendEvent(int channel, int value, int staffIdx)
{
    // The centre is 8192 and the value is scaled by 16384 / 1200. A value of 100 gives 1365 + 8192
    // = 9557, sent as low byte 85 and high byte 74. At 600 the sum is 16384, one too many for 14
    // bits, and is cut to 16383.
    const int x = qBound(0, value * 16384 / 1200 + 8192, 16383);
    NPlayEvent ev(ME_PITCHBEND, (unsigned char)(channel), (unsigned char)(x % 128), (unsigned char)(x / 128));
    ev.setOriginatingStaff(staffIdx);
    return ev;
}

static NPlayEvent pitchBendCentre(int channel, int staffIdx)
{
    // The bytes 0x00 and 0x40 make 64 * 128 = 8192, the same position pitchBendEvent gives for the
    // value 0.
    NPlayEvent ev(ME_PITCHBEND, (unsigned char)(channel), 0x00, 0x40);
    ev.setOriginatingStaff(staffIdx);
    return ev;
}

// Pitch bends along a curve of points (times 0 to 60 over the ticks played
// from t0), the centre at its end.
static void collectCurveEvents(EventMap* events, int channel, int staffIdx, const QList<PitchValue>& points, int t0,
                               int playTicks)
{
    int cur = t0;
    for (int pt = 0; pt + 1 < points.size(); ++pt) {
        const PitchValue& a = points[pt];
        const PitchValue& b = points[pt + 1];
        // Point times are sixtieths of the played length: over 480 ticks a point at time 30 lies
        // 240 ticks after t0.
        const int end = int(t0 + double(b.time) / 60.0 * playTicks);
        // A level stretch needs an event only at the very start of the curve; later on, the bend
        // reached by the stretch before it stays in force. The conditions of the other branch also
        // keep both divisors below from being zero.
        if (a.pitch == b.pitch) {
            if (pt == 0) {
                events->insert({ cur, pitchBendEvent(channel, a.pitch, staffIdx) });
            }
        } else if (end >= cur && b.time != a.time && playTicks > 0) {
            for (int i = 0, t = cur; t <= end; ++i, t += 16) {
                // The 960 is 16 ticks per step times 60 time units. Over 480 ticks, from pitch 0
                // at time 0 to 100 at time 30, step 15 lies at tick 240 and gives 960 * 15 / 480 *
                // 100 / 30 = 100, the pitch of the second point.
                const int value = int(960.0 * i / playTicks * (b.pitch - a.pitch) / (b.time - a.time) + a.pitch);
                events->insert({ t, pitchBendEvent(channel, value, staffIdx) });
            }
        }
        cur = end;
    }
    // A pitch bend acts on the whole channel and lasts until the next one, so without this return
    // to the centre the following notes would sound detuned.
    events->insert({ t0 + playTicks, pitchBendCentre(channel, staffIdx) });
}

// The first portamento glissando starting on note towards another playback pitch.
static const Glissando* portamentoOf(const Note* note)
{
    // Glissandos between equal pitches are passed over, as there is nothing to bend. What is
    // returned has a note as its end element, which collectNoteEvents relies on when it casts it.
    for (const Spanner* s : note->spannerFor()) {
        if (s->type() != ElementType::GLISSANDO) {
            continue;
        }
        const Glissando* g = static_cast<const Glissando*>(s);
        const Element* end = g->endElement();
        if (g->glissandoStyle() == Glissando::Style::PORTAMENTO && end && end->type() == ElementType::NOTE
            && static_cast<const Note*>(end)->ppitch() != note->ppitch()) {
            return g;
        }
    }
    return nullptr;
}

// Emits what one note contributes: its note-on and note-off events, portamento bends, dynamics
// controllers and bend curves. A note tied to an earlier one usually has no note-on of its own but
// still sends the controllers and bends for its own stretch. A note that is not played returns
// before any of this.
static void collectNoteEvents(EventMap* events, int channel, const Note* note, int tickOffset, Staff* staff,
                              double veloMultiplier, const NoteDynamicsConfig& config)
{
    if (!note->play()) {
        return;
    }
    const Chord* chord = note->chord();
    // Grace notes are timed against the chord they ornament: their play events are fractions of
    // the parent's length, counted from the parent's tick.
    const Chord* ref = chord->isGrace() && chord->parent() && chord->parent()->type() == ElementType::CHORD
                       ? static_cast<const Chord*>(chord->parent()) : chord;
    const int length = ref->actualTicks().ticks();
    const int t0 = ref->tick().ticks() + tickOffset;
    const int staffIdx = staff->idx();

    const NoteEventList& nel = note->playEvents();
    // A continued note with a single play event is already sounding, held by the note that began
    // the tie. With several events, or with a glissando to play, it sounds anew.
    const bool tiedSound = nel.size() == 1 && note->tieBack() && !isGlissandoFor(note);

    // the length the chain adds matters only to a note that sounds
    int tieLen = 0;
    if (note->tieFor()) {
        for (const Note* n = note->tieFor()->endNote(); n;) {
            const NoteEventList& nextEvents = n->playEvents();
            if (nextEvents.size() != 1 || isGlissandoFor(n)) {
                collectNoteEvents(events, channel, n, tickOffset, staff, veloMultiplier, config);
                break;
            }
            // Play event lengths are thousandths of the chord's length: a tied note of 480 ticks
            // with length 950 adds 480 * 950 / 1000 = 456 ticks.
            if (!tiedSound) {
                tieLen += n->chord()->actualTicks().ticks() * nextEvents.front().len() / 1000;
            }
            // A tie that leads back to its own note ends the walk, which would otherwise go on
            // forever.
            const Note* next = n->tieFor() ? n->tieFor()->endNote() : nullptr;
            n = next != n ? next : nullptr;
        }
    }
    for (size_t i = 0; i < nel.size() && !tiedSound; ++i) {
        const NoteEvent& e = nel[i];
        // Onset and length are thousandths too. For 480 ticks, onset 0 and length 1000 the note
        // lasts from t0 to t0 + 479, one tick short of a repeated note's start. A tie to a second
        // full note of 480 ticks moves the end to t0 + 959.
        const int on = t0 + length * e.ontime() / 1000;
        int off = on + length * e.len() / 1000 - 1;
        if (note->tieFor() && i == nel.size() - 1) {
            off += tieLen;
        }
        // A length of 0 would put the end one tick before the start; it is raised to the start.
        const int noteOff = std::max(off, on);

        // The velocity curve is kept in score ticks, so the playback offset is taken off again.
        // With method 0 and single-note dynamics the note starts at 127, and the controller events
        // further down shape its loudness.
        const int v = (!config.useSingleNoteDynamics || config.method != 0)
                      ? staff->velocities().val(Fraction::fromTicks(on - tickOffset)) : 127;
        // The lower bound is 1 because a note-on with velocity 0 means note-off in MIDI. A curve
        // value of 80 with a factor of 1.2 gives 96.
        const int velocity = note->customizeVelocity(qBound(1, int(v * veloMultiplier), 127));
        const int pitch = qBound(0, e.pitch() + note->ppitch(), 127);

        NPlayEvent ev(ME_NOTEON, (unsigned char)(channel), (unsigned char)(pitch), (unsigned char)(velocity));
        ev.setOriginatingStaff(staffIdx);
        ev.setTuning(float(note->tuning()));
        ev.setNote(note);
        events->insert({ on, ev });

        // The note ends with a copy of its note-on whose velocity is 0, so pitch, channel, tuning
        // and staff agree in both.
        NPlayEvent offEvent(ev);
        offEvent.setDataB(0);
        const Glissando* portamento = noteOff - on != 0 ? portamentoOf(note) : nullptr;
        if (portamento) {
            const int d = noteOff - on;
            // The whole slide in the units of pitchBendEvent, 50 for each semitone between the
            // pitch played and the end note. It can be 0 although portamentoOf found different
            // pitches, as the play event may shift the pitch; the plain note-off below then
            // applies.
            const double delta = (static_cast<const Note*>(portamento->endElement())->ppitch() - pitch) * 50.0;
            if (delta != 0.0) {
                // The number of bend steps follows the interval, about one for every 20 units. A
                // slide of 4 semitones over 479 ticks has delta 200 and step 47.9, which gives 10
                // steps; the ease settings then spread them in time.
                const double step = std::abs(d / delta * 20.0);
                const int n = int((d + 0.5 * step) / step);
                std::vector<int> onsets;
                EaseInOut(portamento->easeInSpin() / 100.0, portamento->easeOutSpin() / 100.0).timeList(n, d, &onsets);
                const int last = int(onsets.size()) - 1;
                for (int k = 0; k <= last; ++k) {
                    const int value = last > 0 ? int(double(k) / last * delta) : 0;
                    // Bends are held at least one tick before the note's end, so that none of them
                    // can fall after the return to the centre and leave the channel bent.
                    events->insert({ std::min(on + onsets[size_t(k)], noteOff - 1), pitchBendEvent(channel, value, staffIdx) });
                }
                events->insert({ noteOff, offEvent });
                events->insert({ noteOff, pitchBendCentre(channel, staffIdx) });
                continue;
            }
        }
        events->insert({ noteOff, offEvent });
    }

    // Dynamics during the note: values collects the loudness at each tick where it changes, first
    // from the velocity curve, then scaled by the articulation curve. The ticks are those of the
    // score; the offset is added on insertion.
    if (config.useSingleNoteDynamics) {
        const Fraction from = ref->tick();
        const Fraction to = ref->tick() + ref->actualTicks();
        const ChangeMap& velo = staff->velocities();
        const ChangeMap& mult = staff->velocityMultiplications();
        std::map<int, int> values;
        for (const auto& change : velo.changesInRange(from, to)) {
            const int first = change.first.ticks();
            const int last = change.second.ticks();
            int previous = 0;
            // Only the first tick of a change and the ticks where the value moves are recorded, so
            // a slow ramp leaves few entries.
            for (int t = first; t <= last; ++t) {
                const int v = velo.val(Fraction::fromTicks(t));
                if (t == first || v != previous) {
                    values[t] = v;
                }
                previous = v;
            }
        }
        for (const auto& change : mult.changesInRange(from, to)) {
            // Only ramps matter here; a fixed factor has the same start and end and is left out.
            if (change.first == change.second) {
                continue;
            }
            const int start = change.first.ticks();
            // the base is the value recorded last at or before the change
            auto b = values.upper_bound(start);
            int base = b == values.begin() ? velo.val(change.first) : std::prev(b)->second;
            int previous = 100000;
            for (int t = start; t <= change.second.ticks(); ++t) {
                // Factors are stored as whole numbers with 100000 for 1.0. At 120000 a base of 80
                // becomes 96; ticks at exactly 1.0 or with an unchanged factor are passed over.
                const int m = mult.val(Fraction::fromTicks(t));
                if (m == previous || m == 100000) {
                    continue;
                }
                previous = m;
                auto r = values.find(t);
                if (r != values.end()) {
                    // A value the velocity curve has at this tick becomes the new base before it
                    // is scaled. Within a ramp each factor thus applies to the unscaled value and
                    // they do not pile up.
                    base = r->second;
                    r->second = int(r->second * (m / 100000.0));
                } else {
                    values[t] = int(base * (m / 100000.0));
                }
            }
        }
        // a factor changes each tick, the value it gives less often: each once
        int last = -1;
        for (const auto& tv : values) {
            const int value = qBound(0, tv.second, 127);
            if (value == last) {
                continue;
            }
            last = value;
            NPlayEvent ev(ME_CONTROLLER, (unsigned char)(channel), (unsigned char)(config.controller),
                          (unsigned char)(value));
            ev.setOriginatingStaff(staffIdx);
            events->insert({ tv.first + tickOffset, ev });
        }
    }

    // the tied length, walked through the chain, only for a note that bends
    int playTicks = -1;
    for (const Element* e : note->el()) {
        if (e->type() != ElementType::BEND) {
            continue;
        }
        const Bend* bend = static_cast<const Bend*>(e);
        if (!bend->playBend()) {
            break;
        }
        if (playTicks < 0) {
            playTicks = note->playTicks();
        }
        collectCurveEvents(events, channel, staffIdx, bend->points(), t0, playTicks);
    }
}

// The whammy bars over the chord, as its curve sweeps its length.
static void collectTremoloBarEvents(EventMap* events, int channel, const Chord* chord, int tickOffset)
{
    const Segment* seg = chord->segment();
    if (!seg) {
        return;
    }
    // Only a bar on the chord's own track counts, so a chord in another voice of the same segment
    // does not send the curve a second time.
    for (const Element* e : seg->annotations()) {
        if (e->type() != ElementType::TREMOLO_BAR || e->track() != chord->track()) {
            continue;
        }
        const TremoloBar* bar = static_cast<const TremoloBar*>(e);
        if (bar->play() && !bar->points().isEmpty()) {
            collectCurveEvents(events, channel, chord->staffIdx(), bar->points(), chord->tick().ticks() + tickOffset,
                               chord->actualTicks().ticks());
        }
    }
}

// Emits the notes of a chord symbol on the harmony channel of its part. On a staff that is not
// primary only the channel is registered, and no note follows.
static void collectHarmonyEvents(EventMap* events, Harmony* h, int tickOffset)
{
    if (!h->isRealizable()) {
        return;
    }
    Staff* staff = h->score()->staff(h->track() / VOICES);
    const Part* part = staff ? staff->part() : nullptr;
    const Channel* channel = part ? part->harmonyChannel() : nullptr;
    if (!channel) {
        qCritical("ASSERT FAILED!");
        return;
    }
    events->registerChannel(channel->channel());
    if (!staff->primaryStaff()) {
        return;
    }
    const int velocity = staff->velocities().val(h->tick()) & 0xff;
    const RealizedHarmony& realized = h->getRealizedHarmony();
    const int on = h->tick().ticks() + tickOffset;
    // The duration is asked for at the playback tick, offset included, not at the score tick.
    const int off = on + realized.getActualDuration(on).ticks();
    const int capo = h->capoShift();
    for (const auto& note : realized.notes()) {
        const int pitch = note.first + capo;
        // A note that the capo shift lifts above the MIDI range is left out rather than clamped to
        // a wrong pitch.
        if (pitch > 127) {
            continue;
        }
        NPlayEvent ev(ME_NOTEON, (unsigned char)(channel->channel()), (unsigned char)(pitch),
                      (unsigned char)(velocity));
        ev.setHarmony(h);
        ev.setOriginatingStaff(staff->idx());
        events->insert({ on, ev });
        ev.setDataB(0);
        events->insert({ off, ev });
    }
}

// ---------------------------------------------------------------------------
// pedals, vibrato and metronome
// ---------------------------------------------------------------------------

void MidiRenderer::renderSpanners(const Chunk& chunk, EventMap* events)
{
    // A press or release of the sustain pedal, in playback ticks, with the staff it came from.
    struct PedalMove {
        int tick;
        bool down;
        int staff;
    };
    const int start = chunk.tick1();
    const int end = chunk.tick2();
    const int offset = chunk.tickOffset();
    const int playbackEnd = _score->masterScore()->repeatList()->ticks();
    // Moves are gathered by MIDI channel before anything is inserted, since a later press may
    // still have to change the release before it.
    std::map<int, std::vector<PedalMove>> pedals;

    for (const auto& i : _score->spannerMap().map()) {
        const Spanner* s = i.second;
        const ElementType type = s->type();
        if (type != ElementType::PEDAL && type != ElementType::LET_RING && type != ElementType::VIBRATO) {
            continue;
        }
        Staff* st = s->staff();
        if (!st || !st->part()) {
            continue;
        }
        const Instrument* instr = st->part()->instrument(s->tick());
        // Reads the channel list of voice 0, which updateChannel must have filled.
        const Channel* ch = instr->channel(st->channel(s->tick(), 0));
        if (!ch) {
            continue;
        }
        const int c = ch->channel();
        const int origin = s->track() / VOICES;
        const int s1 = s->tick().ticks();
        const int s2 = s->tick2().ticks();
        if (type == ElementType::VIBRATO) {
            if (!(s1 < end && s2 >= start)) {
                continue;
            }
            // Only the part of the vibrato inside the chunk is rendered, and the pattern restarts
            // at the chunk's first tick.
            const int from = std::max(s1, start);
            const int to = std::min(s2, end);
            int a = 0;
            int b = 0;
            switch (static_cast<const Vibrato*>(s)->vibratoType()) {
            case Vibrato::Type::GUITAR_VIBRATO: a = 0; b = 12; break;
            case Vibrato::Type::GUITAR_VIBRATO_WIDE: a = 0; b = 25; break;
            case Vibrato::Type::VIBRATO_SAWTOOTH: a = 12; b = -12; break;
            case Vibrato::Type::VIBRATO_SAWTOOTH_WIDE: a = 25; b = -25; break;
            }
            const int q = Canzo::division / 8;
            // The levels repeat as a, a, b, b. As each step glides from one level to the next, the
            // curve holds a, moves to b, holds b and moves back.
            auto level = [a, b](int k) { return (k % 4 == 2 || k % 4 == 3) ? b : a; };
            for (int k = 0, pos = from; pos < to; ++k, pos += q) {
                const int sv = level(k);
                const int ev = level(k + 1);
                for (int j = 0, t = pos; t <= pos + q; ++j, t += 16) {
                    const int value = int(double(960 * j / q) * (ev - sv) / q + sv);
                    events->insert({ t + offset, pitchBendEvent(c, value, origin) });
                }
            }
            events->insert({ to + offset, pitchBendCentre(c, origin) });
            continue;
        }
        std::vector<PedalMove>& moves = pedals[c];
        // With no move yet on this channel, a stand-still entry marked as down keeps the
        // correction below from touching anything.
        const PedalMove previous = moves.empty() ? PedalMove { 0, true, -1 } : moves.back();
        if (start <= s1 && s1 < end) {
            const int u = s1 + offset;
            // The last release would come after the new press and lift the pedal again. It is
            // replaced by one pedalEventsMinTicks ahead of the press, which itself goes to u + 2.
            if (!previous.down && previous.tick > u + 1) {
                moves.pop_back();
                moves.push_back({ u + 2 - Canzo::pedalEventsMinTicks, false, previous.staff });
            }
            moves.push_back({ u + 2, true, origin });
        }
        // Press and release are decided separately: a pedal that began in an earlier chunk gets
        // just its release here. The release is also kept from falling after the end of playback.
        if (start <= s2 && s2 <= end) {
            const int t = std::min(s2 + offset + 2 - Canzo::pedalEventsMinTicks, playbackEnd);
            moves.push_back({ t, false, origin });
        }
    }
    for (const auto& p : pedals) {
        for (const PedalMove& m : p.second) {
            NPlayEvent ev(ME_CONTROLLER, (unsigned char)(p.first), CTRL_SUSTAIN, m.down ? 127 : 0);
            ev.setOriginatingStaff(m.staff);
            events->insert({ m.tick, ev });
        }
    }
}

void MidiRenderer::renderMetronome(const Chunk& chunk, EventMap* events)
{
    const Fraction offset = Fraction::fromTicks(chunk.tickOffset());
    for (Measure* m = chunk.startMeasure(); m && m != chunk.endMeasure(); m = m->nextMeasure()) {
        renderMetronome(events, m, offset);
    }
}

// Puts a click on each beat of the measure, or on each group of three units in a compound meter
// that is quick enough.
void MidiRenderer::renderMetronome(EventMap* events, Measure* m, const Fraction& tickOffset)
{
    const int mt = m->tick().ticks();
    const double tempo = _score->tempomap()->tempo(mt);
    const TimeSigFrac ts = _score->sigmap()->timesig(mt).nominal();
    const int z = ts.numerator();
    const int n = ts.denominator();
    double rate = tempo * n * 15.0;
    if (ts.isCompound()) {
        rate /= 3.0;
    }
    const int unit = ts.dUnitTicks();
    // In 6/8 a tempo value of 2.0 gives 2.0 * 8 * 15 / 3 = 80, so a click falls on every third
    // eighth. At 1.0 the rate is 40, below 60, and every eighth is clicked.
    const int distance = (ts.isCompound() && rate >= 60.0) ? unit * 3 : unit;
    int first = mt;
    int w = 0;
    // A pickup is counted from its end, as the last part of a full measure. In 4/4 with units of
    // 480 ticks, a pickup of 720 has its first click 240 ticks in, with w = 1920 + 240 - 720 =
    // 1440, the fourth beat.
    if (m->isAnacrusis()) {
        const int actual = m->ticks().ticks();
        first = mt + actual % distance;
        w = z * unit + actual % distance - actual;
    }
    const int end = m->endTick().ticks();
    const int offset = tickOffset.ticks();
    for (int t = first; t < end; t += distance) {
        // w + t - first is the position within the full measure, from which the beat type and so
        // the kind of click follow.
        events->insert({ t + offset, NPlayEvent(ts.rtick2beatType(w + t - first)) });
    }
}

// ---------------------------------------------------------------------------
// whole scores
// ---------------------------------------------------------------------------

void Score::renderMidi(EventMap* events, bool metronome, bool expandRepeats, const SynthesizerState& synthState)
{
    // Has to come before rendering, because the chunks are built from the master score's repeat
    // list.
    masterScore()->setExpandRepeats(expandRepeats);
    MidiRenderer renderer(this);
    MidiRenderer::Context ctx;
    ctx.synthState = synthState;
    ctx.metronome = metronome;
    ctx.renderHarmony = true;
    renderer.renderScore(events, ctx);
}

// The same with the metronome on and repeats played as the global setting says.
void Score::renderMidi(EventMap* events, const SynthesizerState& synthState)
{
    renderMidi(events, true, Canzo::playRepeats, synthState);
}

// ---------------------------------------------------------------------------
// channel switches
// ---------------------------------------------------------------------------

void Score::updateChannel()
{
    // Old entries go first, even when the score has no measures. Below, the channel lists are
    // filled from texts, instrument changes and voltas, and only then read for the notes.
    for (Staff* st : staves()) {
        for (int voice = 0; voice < VOICES; ++voice) {
            st->channelList(voice).clear();
        }
    }
    const Measure* fm = firstMeasure();
    if (!fm) {
        return;
    }
    for (Segment* s = fm->first(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (const Element* e : s->annotations()) {
            if (e->type() == ElementType::INSTRUMENT_CHANGE) {
                // A new instrument starts on its channel 0 in every voice and staff of the part,
                // since an index chosen earlier belonged to the previous instrument.
                for (Staff* st : e->part()->staves()) {
                    for (int voice = 0; voice < VOICES; ++voice) {
                        st->setChannel(s->tick(), voice, 0);
                    }
                }
            } else if (e->type() == ElementType::STAFF_TEXT || e->type() == ElementType::SYSTEM_TEXT) {
                const StaffTextBase* text = static_cast<const StaffTextBase*>(e);
                Staff* st = staff(text->staffIdx());
                for (int voice = 0; voice < VOICES && st; ++voice) {
                    const QString name = text->channelName(voice);
                    if (name.isEmpty()) {
                        continue;
                    }
                    // The name is looked up in the instrument at this tick; an unknown name gives
                    // -1 and leaves the voice on its present channel.
                    const int idx = st->part()->instrument(s->tick())->channelIdx(name);
                    if (idx != -1) {
                        st->setChannel(s->tick(), voice, idx);
                    }
                }
            }
        }
    }
    for (const auto& i : spannerMap().map()) {
        if (i.second->type() == ElementType::VOLTA) {
            static_cast<const Volta*>(i.second)->setChannel();
        }
    }
    // staves by their index: asking each staff for its own walks the list
    const int n = nstaves();
    for (Segment* s = fm->first(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int staffIdx = 0; staffIdx < n; ++staffIdx) {
            const Staff* st = staves().at(staffIdx);
            for (int voice = 0; voice < VOICES; ++voice) {
                Element* e = s->element(staffIdx * VOICES + voice);
                if (!e || e->type() != ElementType::CHORD) {
                    continue;
                }
                const Chord* chord = static_cast<const Chord*>(e);
                const int idx = st->channel(chord->tick(), voice);
                const Instrument* instr = chord->part()->instrument(chord->tick());
                for (Note* n : chord->notes()) {
                    // An index beyond the instrument's channels becomes 0. Invisible notes keep
                    // the subchannel they had. Grace notes are not visited, as collectChordEvents
                    // plays them on the channel of their chord.
                    if (n->visible()) {
                        n->setSubchannel(idx < instr->channel().size() ? idx : 0);
                    }
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// velocities
// ---------------------------------------------------------------------------

// The staves a dynamic or hairpin of staff st acts on.
static QList<Staff*> dynamicTargets(Score* score, Staff* st, Dynamic::Range range)
{
    // A staff without a part stands for itself when the whole part is asked for.
    switch (range) {
    case Dynamic::Range::STAFF:
        return { st };
    case Dynamic::Range::PART:
        return st->part() ? st->part()->staves() : QList<Staff*> { st };
    case Dynamic::Range::SYSTEM:
        return score->staves();
    }
    return { st };
}

// Adds the hairpin as a ramp to the velocity curve of each staff it acts on. The curves are not
// cleaned up here; updateVelo does that after all its hairpins.
void Score::updateHairpin(Hairpin* h)
{
    Staff* st = h->staff();
    if (!st) {
        return;
    }
    const bool decrescendo = h->isDecrescendo();
    // The stored change is turned negative for a decrescendo: 20 becomes -20.
    const int change = decrescendo ? -h->veloChange() : h->veloChange();
    const ChangeDirection direction = decrescendo ? ChangeDirection::DECREASING : ChangeDirection::INCREASING;
    for (Staff* target : dynamicTargets(this, st, h->dynRange())) {
        target->velocities().addRamp(h->tick(), h->tick2(), change, h->veloChangeMethod(), direction);
    }
}

// Rebuilds the velocity curve and the articulation factors of every staff from scratch. A score
// without measures returns before the clearing, so its curves stay as they were.
void Score::updateVelo()
{
    if (!firstMeasure()) {
        return;
    }
    for (Staff* st : staves()) {
        st->velocities().clear();
        st->velocityMultiplications().clear();
    }
    // dynamics and hairpins by the staff they are on, in score order
    const size_t staffCount = size_t(nstaves());
    std::vector<std::vector<std::pair<Fraction, const Dynamic*>>> dynamics(staffCount);
    for (Segment* s = firstSegment(SegmentType::All); s; s = s->next1()) {
        for (const Element* e : s->annotations()) {
            const int idx = e->staffIdx();
            if (e->type() == ElementType::DYNAMIC && idx >= 0 && idx < nstaves()) {
                dynamics[size_t(idx)].emplace_back(s->tick(), static_cast<const Dynamic*>(e));
            }
        }
    }
    std::vector<std::vector<Hairpin*>> hairpins(staffCount);
    for (const auto& i : spannerMap().map()) {
        const int idx = i.second->staffIdx();
        if (i.second->type() == ElementType::HAIRPIN && idx >= 0 && idx < nstaves()) {
            hairpins[size_t(idx)].push_back(static_cast<Hairpin*>(i.second));
        }
    }
    for (int staffIdx = 0; staffIdx < nstaves(); ++staffIdx) {
        Staff* st = staff(staffIdx);
        for (const auto& [tick, d] : dynamics[size_t(staffIdx)]) {
            // A dynamic without a positive velocity is ignored altogether, its change in velocity
            // included.
            if (d->velocity() <= 0) {
                continue;
            }
            const int v = std::min(d->velocity(), 127);
            const int change = d->changeInVelocity();
            for (Staff* target : dynamicTargets(this, st, d->dynRange())) {
                target->velocities().addFixed(tick, v);
                // The ramp begins at the tick of the fixed value just added, so the change starts
                // from the dynamic's own level.
                if (change != 0) {
                    const ChangeDirection direction = change > 0 ? ChangeDirection::INCREASING
                                                                 : ChangeDirection::DECREASING;
                    target->velocities().addRamp(tick, tick + d->velocityChangeLength(), change, ChangeMethod::NORMAL,
                                                 direction);
                }
            }
        }
        // A staff's hairpins are added after its own dynamics, once their fixed values stand.
        for (Hairpin* h : hairpins[size_t(staffIdx)]) {
            updateHairpin(h);
        }
    }

    // articulation factors, each staff's own
    const Fraction sixteenth(1, 16);
    for (Segment* s = firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int track = 0; track < nstaves() * VOICES; ++track) {
            const Element* e = s->element(track);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            const Chord* chord = static_cast<const Chord*>(e);
            const Instrument* instr = chord->part()->instrument();
            double p = 1.0;
            for (const Articulation* a : chord->articulations()) {
                if (a->playArticulation()) {
                    p *= instr->getVelocityMultiplier(a->articulationName());
                }
            }
            if (p == 1.0) {
                continue;
            }
            // the factor returns to 1.0 within a sixteenth, from above or below
            ChangeMap& factors = staff(track / VOICES)->velocityMultiplications();
            // Stored with 100000 for 1.0, the scale collectNoteEvents divides by: a factor of 1.2
            // becomes 120000.
            factors.addFixed(s->tick(), int(std::lround(p * 100000)));
            // The ramp lasts a sixteenth at most, less if the segment is shorter, so it does not
            // run beyond the segment.
            factors.addRamp(s->tick(), s->tick() + std::min(s->ticks(), sixteenth),
                            int(std::lround((p - 1.0) * 100000)), ChangeMethod::NORMAL, p > 1.0 ? ChangeDirection::DECREASING : ChangeDirection::INCREASING);
        }
    }
    for (Staff* st : staves()) {
        // Cleaning up waits until each curve is complete, since a dynamic or hairpin of one staff
        // may add to the curves of others. The voltas set their velocities only afterwards.
        st->velocities().cleanup();
        st->velocityMultiplications().cleanup();
    }
    for (const auto& i : spannerMap().map()) {
        if (i.second->type() == ElementType::VOLTA) {
            static_cast<const Volta*>(i.second)->setVelocity();
        }
    }
}

}  // namespace Cv
