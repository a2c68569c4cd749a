// Ornaments, trills and glissandi as series of short tones of a note.

#include "midirenderer.h"

#include <QStringList>

#include "marks/articulation.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "core/easeinout.h"
#include "spanners/glissando.h"
#include "model/measure.h"
#include "notes/note.h"
#include "ornamentexcursion.h"
#include "model/score.h"
#include "model/segment.h"
#include "maps/spannermap.h"
#include "model/staff.h"
#include "maps/tempomap.h"
#include "spanners/trill.h"
#include "core/utils.h"

namespace Cv {

// Builds the rows once, on the first call. Where a symbol has two rows their styles tell them
// apart; a style that no row of the symbol holds is left unrendered.
const std::vector<OrnamentExcursion>& OrnamentExcursion::table()
{
    using S = Canzo::OrnamentStyle;
    // With a division of 480 the n32 rows ask for 60 ticks per tone and the n16 rows for 120;
    // renderNoteArticulation may still change that.
    const int n32 = Canzo::division / 8;
    const int n16 = Canzo::division / 4;
    static const std::vector<OrnamentExcursion> rows {
        { SymId::ornamentTurn, {}, n32, {}, { 1, 0, -1, 0 }, false, true, {} },
        { SymId::ornamentTurnInverted, {}, n32, {}, { -1, 0, 1, 0 }, false, true, {} },
        { SymId::ornamentTurnSlash, {}, n32, {}, { -1, 0, 1, 0 }, false, true, {} },
        { SymId::ornamentTrill, { S::BAROQUE }, n32, { 1, 0 }, { 1, 0 }, true, true, {} },
        { SymId::ornamentTrill, { S::DEFAULT }, n32, { 0, 1 }, { 0, 1 }, true, true, {} },
        { SymId::brassMuteClosed, { S::BAROQUE }, n32, { 0, -1 }, { 0, -1 }, true, true, {} },
        { SymId::ornamentMordent, {}, n32, {}, { 0, -1, 0 }, false, true, {} },
        { SymId::ornamentShortTrill, { S::DEFAULT }, n32, {}, { 0, 1, 0 }, false, true, {} },
        { SymId::ornamentShortTrill, { S::BAROQUE }, n32, { 1, 0, 1 }, { 0 }, false, true, {} },
        { SymId::ornamentTremblement, {}, n32, { 1, 0 }, { 1, 0 }, false, true, {} },
        { SymId::ornamentPrallMordent, {}, n32, {}, { 1, 0, -1, 0 }, false, true, {} },
        { SymId::ornamentLinePrall, {}, n32, { 2, 2, 2 }, { 1, 0 }, true, true, {} },
        { SymId::ornamentUpPrall, {}, n16, { -1, 0 }, { 1, 0 }, true, true, { 1, 0 } },
        { SymId::ornamentUpMordent, {}, n16, { -1, 0 }, { 1, 0 }, true, true, { -1, 0 } },
        { SymId::ornamentPrecompMordentUpperPrefix, {}, n16, { 1, 1, 1, 0 }, { 1, 0 }, true, true, {} },
        { SymId::ornamentDownMordent, {}, n16, { 1, 1, 1, 0 }, { 1, 0 }, true, true, { -1, 0 } },
        { SymId::ornamentPrallUp, {}, n16, { 1, 0 }, { 1, 0 }, true, true, { -1, 0 } },
        { SymId::ornamentPrallDown, {}, n16, { 1, 0 }, { 1, 0 }, true, true, { -1, 0, 0, 0 } },
        { SymId::ornamentPrecompSlide, {}, n32, {}, { 0 }, false, true, {} },
    };
    return rows;
}

// ---------------------------------------------------------------------------
// lookups
// ---------------------------------------------------------------------------

const Trill* findFirstTrill(const Chord* chord)
{
    if (chord->score()->spannerMap().empty()) {
        return nullptr;
    }
    const int tick = chord->tick().ticks();
    const int len = chord->actualTicks().ticks();
    // One tick is cut off at both ends to leave out a trill that merely touches the chord: a chord
    // at 480 lasting 480 ticks asks for 481 to 959, which misses a trill ending at 480 or starting
    // at 960.
    for (const auto& i : chord->score()->spannerMap().findOverlapping(tick + 1, tick + len - 1)) {
        const Spanner* s = i.value;
        if (s->type() == ElementType::TRILL && s->track() == chord->track()
            && static_cast<const Trill*>(s)->play()) {
            return static_cast<const Trill*>(s);
        }
    }
    return nullptr;
}

// Compares the symbols and leaves the style aside. On true, createGraceNotesPlayEvents returns
// before it gives the grace chords events, as renderNoteArticulation places grace tones among
// those of the ornament.
bool graceNotesMerged(const Chord* chord)
{
    if (findFirstTrill(chord)) {
        return true;
    }
    for (const Articulation* a : chord->articulations()) {
        for (const OrnamentExcursion& row : OrnamentExcursion::table()) {
            if (row.symbol == a->symId()) {
                return true;
            }
        }
    }
    return false;
}

// renderChordArticulation asks this first, so such a note takes no trill or ornament, even when
// the glissando itself is not played.
bool noteHasGlissando(const Note* note)
{
    for (const Spanner* s : note->spannerFor()) {
        if (s->type() == ElementType::GLISSANDO && s->endElement()
            && s->endElement()->type() == ElementType::NOTE) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// diatonic steps
// ---------------------------------------------------------------------------

int convertLine(int line, ClefType clef, ClefType other)
{
    // Both clefs are read in C major, so natural pitches are compared. A larger line is a lower
    // pitch, hence ++l while the pitch is too high. From treble to bass clef the result is line -
    // 12, since the same line reads twelve diatonic steps lower in the bass clef.
    const int goal = line2pitch(line, clef, Key::C);
    int l = line;
    int p = line2pitch(l, other, Key::C);
    while (p > goal && p < 127) {
        p = line2pitch(++l, other, Key::C);
    }
    while (p < goal && p > 0) {
        p = line2pitch(--l, other, Key::C);
    }
    return l;
}

int convertLine(int line, const Note* noteL, const Note* noteR)
{
    return convertLine(line, noteL->staff()->clef(noteL->chord()->tick()),
                       noteR->staff()->clef(noteR->chord()->tick()));
}

int articulationExcursion(const Note* noteL, const Note* noteR, int steps)
{
    if (steps == 0) {
        return 0;
    }
    const Chord* chordL = noteL->chord();
    const Chord* chordR = noteR->chord();
    Score* score = noteL->score();
    const int lineL2 = noteL->line() - steps;
    const int vStaff = chordL->vStaffIdx();
    const ClefType clefL = score->staff(vStaff)->clef(chordL->tick());
    const int lineR2 = convertLine(lineL2, noteL, noteR);
    Segment* seg = chordL->segment();
    const int strack = chordL->staffIdx() * VOICES;
    int result = 0;
    bool matched = false;
    // Looks through the voices at this segment for a note on the target's scale degree, whose
    // pitch already holds its accidental; it takes precedence over the measure's accidentals.
    for (int track = strack; track < strack + VOICES; ++track) {
        const Element* e = seg->element(track);
        if (!e || e->type() != ElementType::CHORD) {
            continue;
        }
        const Chord* c = static_cast<const Chord*>(e);
        if (c->vStaffIdx() != vStaff) {
            continue;
        }
        bool found = false;
        for (const Note* n : c->notes()) {
            // Octaves of the target line match too, as seven lines make an octave; adding 700, a
            // multiple of 7, keeps negative lines from giving a negative remainder. A tied-back
            // note is passed over because it can carry an accidental from the measure before.
            if (!n->tieBack() && (n->line() + 700) % 7 == (lineL2 + 700) % 7) {
                // Puts the octave back: a match seven lines below the target makes the quotient 1
                // and is raised by 12 semitones.
                result = n->epitch() + 12 * ((n->line() - lineL2) / 7) - noteL->epitch();
                found = true;
                matched = true;
                break;
            }
        }
        // matched keeps a later voice without such a note from overwriting an earlier match.
        if (!found && !matched) {
            if (score->staff(vStaff)->isPitchedStaff(seg->tick())) {
                bool error = false;
                Measure* m = chordR->measure();
                const AccidentalVal acc = m->findAccidental(chordR->segment(), chordR->vStaffIdx(), lineR2, error);
                // The target line is read in C major and the accidental added: one step up from E
                // at 64 is F at 65, and with F sharp in force 65 + 1 - 64 = 2 semitones.
                result = line2pitch(lineL2, clefL, Key::C) + int(acc) - noteL->epitch();
            } else {
                result = steps;
            }
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// rendering
// ---------------------------------------------------------------------------

bool renderNoteArticulation(NoteEventList& events, const Note* note, bool chromatic, int requestedTicksPerNote,
                            const std::vector<int>& prefix, const std::vector<int>& body, bool repeat, bool sustain,
                            const std::vector<int>& suffix, int fastestFreq, int slowestFreq)
{
    // Cleared before the checks, so a false return leaves the list empty and createPlayEvents can
    // put in a plain tone.
    events.clear();
    const Chord* chord = note->chord();
    const int maxticks = totalTiedNoteTicks(note);
    // Times below count thousandths of a tick. Divided by c, the chord's own ticks, they become
    // thousandths of the chord, and with ties they pass 1000: 480 ticks tied to another 480 give
    // 960000 / 480 = 2000.
    const int space = 1000 * maxticks;
    const int sp = int(prefix.size());
    const int sb = int(body.size());
    const int ss = int(suffix.size());
    const std::vector<Chord*> before = chord->graceNotesBefore();
    const std::vector<Chord*> after = chord->graceNotesAfter();
    const int gb = int(before.size());
    const int ga = int(after.size());
    const int total = sp + sb + ss + gb + ga;
    if (total <= 0) {
        return false;
    }

    // At 2 beats per second and a division of 480 this is 960 ticks per second; limits of 64 and 8
    // tones then allow 15 to 120 ticks per tone.
    const int ticksPerSecond = int(chord->score()->tempomap()->tempo(chord->tick().ticks()) * Canzo::division);
    const int minTicks = ticksPerSecond / fastestFreq;
    const int maxTicks = slowestFreq > 0 ? ticksPerSecond / slowestFreq : 0;
    int t = requestedTicksPerNote;
    if (t < minTicks) {
        t = minTicks;
    } else if (slowestFreq > 0 && t > maxTicks) {
        // Halving keeps the tone a binary part of the requested length: 120 ticks against a limit
        // of 30 become 60, then 30.
        while (t > maxTicks && t > 0) {
            t /= 2;
        }
        t = std::max(t, minTicks);
    }
    // Too many tones for the note shrink to equal shares unless that breaks the speed limit. With
    // slowestFreq 0, as for glissandi, shares below minTicks still pass: 12 tones in 480 ticks get
    // 40 each, though at 960 ticks per second a limit of 16 tones asks for 60.
    if (total * t > maxticks) {
        if (t == minTicks) {
            return false;
        }
        t = maxticks / total;
        if (t < minTicks && slowestFreq > 0) {
            return false;
        }
    }

    const int mpn = t * 1000;
    // Whole passes of the body fill what prefix, suffix and grace notes leave, and the last body
    // tone takes the remainder. A default-style trill on 480 ticks with 60 per tone has two prefix
    // tones and (480000 - 120000) / 120000 = 3 passes; a mordent plays its body once and holds the
    // last tone for 60000 + 300000, or 750 thousandths of the chord.
    const int repeats = repeat && mpn * sb > 0 ? (space - mpn * (sp + gb + ss + ga)) / (mpn * sb) : 1;
    const int sustainTime = sustain ? space - mpn * (sp + gb + repeats * sb + ss + ga) : 0;
    const int c = chord->actualTicks().ticks();
    if (c <= 0) {
        return false;
    }
    int time = 0;
    auto tone = [&](int v, int onset, int duration) {
        const int pitch = chromatic ? v : articulationExcursion(note, note, v);
        events.emplace_back(pitch, onset / c, duration / c);
        time = onset + duration;
    };
    auto graces = [&](const std::vector<Chord*>& chords) {
        for (const Chord* g : chords) {
            for (const Note* n : g->notes()) {
                if (n->play()) {
                    events.emplace_back(n->pitch() - note->pitch(), time / c, mpn / c);
                }
            }
            time += mpn;
        }
    };
    // runs of equal steps sound as one tone
    auto merged = [&](const std::vector<int>& steps) {
        // Turns the prefix { 1, 1, 1, 0 } into one tone of three lengths and one of a single
        // length.
        for (size_t i = 0; i < steps.size();) {
            size_t j = i + 1;
            while (j < steps.size() && steps[j] == steps[i]) {
                ++j;
            }
            tone(steps[i], time, int(j - i) * mpn);
            i = j;
        }
    };

    graces(before);
    merged(prefix);
    if (sb > 0) {
        const Glissando* glissando = nullptr;
        for (const Spanner* s : note->spannerFor()) {
            if (s->type() == ElementType::GLISSANDO) {
                glissando = static_cast<const Glissando*>(s);
                break;
            }
        }
        if (glissando) {
            std::vector<int> onsets;
            const EaseInOut curve(glissando->easeInSpin() / 100.0, glissando->easeOutSpin() / 100.0);
            // The curve spaces the onsets over the body's time; a tone lasts until the next onset,
            // which leaves no gaps, and the last one also takes the sustain.
            curve.timeList(sb, mpn * sb, &onsets);
            const int start = time;
            for (int i = 0; i < sb - 1; ++i) {
                tone(body[size_t(i)], onsets[size_t(i)], onsets[size_t(i + 1)] - onsets[size_t(i)]);
            }
            tone(body.back(), onsets[size_t(sb - 1)], mpn * sb - onsets[size_t(sb - 1)] + sustainTime);
            time = start;
        } else {
            // The last pass is left to the loop below, whose final tone is held for sustainTime.
            for (int r = 1; r < repeats; ++r) {
                for (int v : body) {
                    tone(v, time, mpn);
                }
            }
            for (int i = 0; i < sb; ++i) {
                tone(body[size_t(i)], time, i == sb - 1 ? mpn + sustainTime : mpn);
            }
        }
    }
    merged(suffix);
    graces(after);
    return true;
}

// Without a matching row the events stay as they are, so a staccato after an ornament does not
// erase it.
bool renderNoteArticulation(NoteEventList& events, const Note* note, bool chromatic, SymId symId,
                            Canzo::OrnamentStyle style)
{
    if (!note->staff()->isPitchedStaff(note->chord()->tick())) {
        return false;
    }
    for (const OrnamentExcursion& row : OrnamentExcursion::table()) {
        if (row.symbol == symId && (row.styles.empty() || row.styles.count(style))) {
            return renderNoteArticulation(events, note, chromatic, row.toneTicks, row.prefix, row.body, row.repeat,
                                          row.sustain, row.suffix, 64, 8);
        }
    }
    return false;
}

bool renderNoteArticulation(NoteEventList& events, const Note* note, bool chromatic, Trill::Type type,
                            Canzo::OrnamentStyle style)
{
    switch (type) {
    case Trill::Type::TRILL_LINE:
    case Trill::Type::PRALLPRALL:
        return renderNoteArticulation(events, note, chromatic, SymId::ornamentTrill, style);
    case Trill::Type::UPPRALL_LINE:
        return renderNoteArticulation(events, note, chromatic, SymId::ornamentUpPrall, style);
    case Trill::Type::DOWNPRALL_LINE:
        return renderNoteArticulation(events, note, chromatic, SymId::ornamentPrecompMordentUpperPrefix, style);
    }
    return false;
}

// ---------------------------------------------------------------------------
// glissandi
// ---------------------------------------------------------------------------

static bool isWhiteKey(int pitch)
{
    static const bool white[12] = { true, false, true, false, true, true, false, true, false, true, false, true };
    // Adding 1140, which is 95 * 12, keeps the index of a pitch down to -1140 from going negative
    // without changing its pitch class.
    return white[(pitch + 1140) % 12];
}

// Offsets count from the start note, and the end pitch is left out because the end note sounds it
// itself. From 60 to 64 the body is { 0, 1, 2, 3 } chromatic, { 0, 2 } on white keys and { 1, 3 }
// on black keys.
bool glissandoPitchOffsets(const Spanner* spanner, std::vector<int>& body)
{
    if (spanner->type() != ElementType::GLISSANDO) {
        return false;
    }
    const Glissando* glissando = static_cast<const Glissando*>(spanner);
    const Element* endElement = glissando->endElement();
    const Element* startElement = glissando->startElement();
    if (!glissando->playGlissando() || !endElement || endElement->type() != ElementType::NOTE || !startElement
        || startElement->type() != ElementType::NOTE || glissando->glissandoStyle() == Glissando::Style::PORTAMENTO) {
        return false;
    }
    const Note* start = static_cast<const Note*>(startElement);
    const Note* end = static_cast<const Note*>(endElement);
    const int p1 = start->ppitch();
    const int p2 = end->ppitch();
    if (p1 == p2) {
        return false;
    }
    body.clear();
    const int direction = p2 > p1 ? 1 : -1;
    switch (glissando->glissandoStyle()) {
    case Glissando::Style::CHROMATIC:
        for (int p = p1; p != p2; p += direction) {
            body.push_back(p - p1);
        }
        return true;
    case Glissando::Style::WHITE_KEYS:
    case Glissando::Style::BLACK_KEYS: {
        const bool white = glissando->glissandoStyle() == Glissando::Style::WHITE_KEYS;
        for (int p = p1; p != p2; p += direction) {
            if (isWhiteKey(p) == white) {
                body.push_back(p - p1);
            }
        }
        return true;
    }
    case Glissando::Style::DIATONIC:
        // at most one step per semitone of the distance
        for (int k = 0; std::abs(k) <= std::abs(p2 - p1); k += direction) {
            const int h = articulationExcursion(start, end, k);
            if (direction > 0 ? p1 + h >= p2 : p1 + h <= p2) {
                break;
            }
            body.push_back(h);
        }
        return !body.empty();
    case Glissando::Style::PORTAMENTO:
        break;
    }
    return false;
}

void renderGlissando(NoteEventList& events, const Note* note)
{
    for (const Spanner* s : note->spannerFor()) {
        std::vector<int> body;
        if (s->type() == ElementType::GLISSANDO && static_cast<const Glissando*>(s)->playGlissando()
            && glissandoPitchOffsets(s, body)) {
            // Chromatic is set because the body already holds semitones. The request of a whole
            // division per tone is cut down to fit the note, and a last tone with time left is
            // held.
            renderNoteArticulation(events, note, true, Canzo::division, {}, body, false, true, {}, 16, 0);
        }
    }
}

}  // namespace Cv
