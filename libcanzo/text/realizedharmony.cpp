/*
 * Turns a chord symbol into pitches to play, keyed by pitch with the note's spelling as value, and
 * works out how long they last. Setters only mark the result dirty; update() rebuilds it through
 * generateNotes(), which asks getIntervals() for the chord tones and, in voicings of limited size,
 * normalizeNoteMap() to choose among them. Unless literal is set, the tones also depend on the
 * following chord, so dirtiness spreads backwards to earlier chords.
 */
#include "realizedharmony.h"

#include <set>

#include "harmony.h"
#include "parsedchord.h"
#include "notes/pitchspelling.h"
#include "model/segment.h"

namespace Cv {

void RealizedHarmony::setVoicing(Voicing v)
{
    if (_voicing != v) {
        _voicing = v;
        cascadeDirty(true);
    }
}

void RealizedHarmony::setDuration(HDuration d)
{
    if (_duration != d) {
        _duration = d;
        cascadeDirty(true);
    }
}

void RealizedHarmony::setLiteral(bool l)
{
    if (_literal != l) {
        _literal = l;
        cascadeDirty(true);
    }
}

// Marking a clean chord dirty goes on to the chord before it, whose added tensions may depend on
// this one. The walk stops at the first chord that is already dirty, and clearing the flag never
// spreads.
void RealizedHarmony::cascadeDirty(bool dirty)
{
    const bool newlyDirty = dirty && !_dirty;
    _dirty = dirty;
    if (newlyDirty && _harmony) {
        if (Harmony* prev = _harmony->findPrev()) {
            prev->realizedHarmony().cascadeDirty(true);
        }
    }
}

// The arguments are not compared with those of the last call, so a new root, bass or transposition
// takes effect only if the chord was marked dirty first. An invalid root keeps the previous notes
// but still clears the flag.
void RealizedHarmony::update(int rootTpc, int bassTpc, int transposeOffset)
{
    if (!_dirty) {
        return;
    }
    if (tpcIsValid(rootTpc)) {
        _notes = generateNotes(rootTpc, bassTpc, _literal, _voicing, transposeOffset);
    }
    _dirty = false;
}

RealizedHarmony::PitchMap RealizedHarmony::generateNotes(int rootTpc, int bassTpc, bool literal, Voicing voicing,
                                                         int transposeOffset) const
{
    PitchMap notes;
    // The second modulo keeps the result in 0 to 11 for negative sums: pitch 0 with offset -3
    // gives -3, then 9.
    const int rootPitch = ((tpc2pitch(rootTpc) + transposeOffset) % 12 + 12) % 12;
    if (!tpcIsValid(bassTpc) || voicing == Voicing::ROOT_ONLY) {
        notes.emplace(rootPitch + 36, rootTpc);
    } else {
        notes.emplace(tpc2pitch(bassTpc) + transposeOffset + 36, bassTpc);
    }

    switch (voicing) {
    case Voicing::AUTO:
    case Voicing::CLOSE: {
        if (voicing == Voicing::AUTO) {
            // AUTO leaves just the bass note when the chord text was not fully understood; CLOSE
            // voices whatever was parsed.
            const ParsedChord* pc = _harmony ? _harmony->parsedForm() : nullptr;
            if (!pc || !pc->understandable()) {
                break;
            }
        }
        notes.emplace(rootPitch + 60, rootTpc);
        for (const auto& i : getIntervals(rootTpc, literal)) {
            // The remainder by 128 strips the rank and leaves semitones. For root 7 and a minor
            // seventh keyed 138, that is 10, and (7 + 10) % 12 + 60 gives 65.
            notes.emplace((rootPitch + i.first % 128) % 12 + 60, i.second);
        }
        break;
    }
    case Voicing::DROP_2: {
        const PitchMap m = normalizeNoteMap(getIntervals(rootTpc, literal), rootTpc, rootPitch, 4, false);
        int n = 0;
        // Walks from the top down and drops the second-highest note an octave. A literal C7 yields
        // 0, 4, 7, 10, which become 60, 64, 55 and 70 over the bass.
        for (auto i = m.rbegin(); i != m.rend(); ++i, ++n) {
            notes.emplace(i->first + (n == 1 ? 48 : 60), i->second);
        }
        break;
    }
    case Voicing::FOUR_NOTE:
    case Voicing::SIX_NOTE: {
        // One less than the voicing's size, because the bass note is already in the map.
        const int max = voicing == Voicing::FOUR_NOTE ? 3 : 5;
        const PitchMap m = normalizeNoteMap(getIntervals(rootTpc, literal), rootTpc, rootPitch, max, true);
        int n = 0;
        for (auto i = m.rbegin(); i != m.rend(); ++i, ++n) {
            notes.emplace(i->first + (n % 2 ? 48 : 60), i->second);
        }
        break;
    }
    case Voicing::THREE_NOTE: {
        const PitchMap m = normalizeNoteMap(getIntervals(rootTpc, literal), rootTpc, rootPitch, 2, true);
        for (const auto& i : m) {
            notes.emplace(i.first + 60, i.second);
        }
        break;
    }
    default:
        break;
    }
    return notes;
}

// Takes the first intervals in key order, so the lowest ranks survive when max is small. The
// result is keyed by pitch class, so its order is by pitch and no longer by rank.
RealizedHarmony::PitchMap RealizedHarmony::normalizeNoteMap(const PitchMap& intervals, int rootTpc, int rootPitch,
                                                            int max, bool fill) const
{
    PitchMap m;
    auto insertFirst = [&](int count) {
        int n = 0;
        for (auto i = intervals.begin(); i != intervals.end() && n < count; ++i, ++n) {
            m.emplace((rootPitch + i->first % 128) % 12, i->second);
        }
    };
    insertFirst(max);
    if (int(m.size()) < max) {
        if (fill) {
            // Repeats the root and then the intervals from the start until max is reached. This
            // relies on the map keeping entries with equal keys; otherwise its size could stop
            // growing and the loop would not end.
            while (int(m.size()) < max) {
                m.emplace(rootPitch, rootTpc);
                insertFirst(max - int(m.size()));
            }
        } else {
            // Without fill the root is added once, so the result may hold fewer than max notes.
            m.emplace(rootPitch, rootTpc);
        }
    }
    return m;
}

RealizedHarmony::PitchMap RealizedHarmony::getIntervals(int rootTpc, bool literal) const
{
    PitchMap ret;
    const ParsedChord* pc = _harmony ? _harmony->parsedForm() : nullptr;
    if (!pc) {
        return ret;
    }
    const QString& quality = pc->quality();
    const int extension = pc->extension().toInt();
    // degrees omitted or already handled; any degree number may be named
    std::set<int> omit;
    bool omitAll = false;
    bool alteredFifth = false;
    auto omitted = [&](int degree) { return omitAll || omit.count(degree) > 0; };
    auto add = [&](int rank, int degree, int alter) {
        // The key is rank * 128 plus semitones, so sorting goes by importance first: a minor
        // seventh at rank 1 is 138, ahead of a plain fifth at rank 4, 519.
        ret.emplace(rank * 128 + step2pitchInterval(degree, alter) % 12, tpcInterval(rootTpc, degree, alter));
    };

    // Modifiers go first so that the degrees they claim block the plain ones below. In a 13 chord,
    // "b9" adds key 257 and omits 9, so no natural ninth joins it.
    for (const QString& modifier : pc->modifierList()) {
        int digit = 0;
        while (digit < modifier.size() && !modifier.at(digit).isDigit()) {
            ++digit;
        }
        bool named = digit == modifier.size();
        if (!named) {
            int alter = 0;
            int typeEnd = digit;
            if (digit > 0 && modifier.at(digit - 1) == QLatin1Char('#')) {
                alter = 1;
                --typeEnd;
            } else if (digit > 0 && modifier.at(digit - 1) == QLatin1Char('b')) {
                alter = -1;
                --typeEnd;
            }
            const QString type = modifier.left(typeEnd);
            const int degree = modifier.mid(digit).toInt();
            if (type.isEmpty() || type == QLatin1String("major")) {
                add(degree == 9 ? 2 : 3, degree, alter);
                omit.insert(degree);
                if (degree == 5) {
                    alteredFifth = true;
                }
            } else if (type == QLatin1String("sus")) {
                // The suspended note takes rank 0 in place of the third.
                add(0, degree, alter);
                omit.insert(3);
            } else if (type == QLatin1String("no")) {
                omit.insert(degree);
            } else if (type == QLatin1String("add")) {
                add(3, degree, alter);
                omit.insert(degree);
            } else {
                named = true;
            }
        }
        if (named) {
            if (modifier == QLatin1String("phryg")) {
                add(2, 9, -1);
                omit.insert(9);
            } else if (modifier == QLatin1String("lyd")) {
                add(3, 11, 1);
                omit.insert(11);
            } else if (modifier == QLatin1String("blues")) {
                add(3, 9, 1);
                omit.insert(9);
            } else if (modifier == QLatin1String("alt")) {
                add(3, 5, -1);
                add(3, 5, 1);
                add(2, 9, -1);
                add(2, 9, 1);
                omit.insert(5);
                omit.insert(9);
            } else {
                // An unrecognised word suppresses the third, fifth and tensions, but tones added
                // by other modifiers stay.
                omitAll = true;
            }
        }
    }

    if (extension == 5) {
        omit.insert(3);
    }

    const bool minor = quality == QLatin1String("minor");
    int third = 0;
    int fifth = 0;
    // A perfect fifth ranks last and is the first to go in small voicings; an augmented or
    // diminished one defines the chord and ranks with the third.
    int fifthRank = 4;
    if (minor) {
        third = -1;
    } else if (quality == QLatin1String("augmented")) {
        fifth = 1;
        fifthRank = 0;
    } else if (quality == QLatin1String("diminished") || quality == QLatin1String("half-diminished")) {
        third = -1;
        fifth = -1;
        fifthRank = 0;
        alteredFifth = true;
    }
    if (!omitted(3)) {
        add(0, 3, third);
    }
    if (!omitted(5)) {
        add(fifthRank, 5, fifth);
    }

    auto addUnlessOmitted = [&](int rank, int degree, int alter) {
        if (!omitted(degree)) {
            add(rank, degree, alter);
        }
        // Recorded even when just added, so the next-chord step below does not add a second form
        // of the degree.
        omit.insert(degree);
    };
    auto seventh = [&]() {
        int alter = -1;
        if (quality == QLatin1String("major")) {
            alter = 0;
        } else if (quality == QLatin1String("diminished")) {
            alter = -2;
        }
        addUnlessOmitted(1, 7, alter);
    };
    switch (extension) {
    case 2:
        addUnlessOmitted(3, 2, 0);
        // A second and a ninth are the same pitch class, so no ninth may be added later.
        omit.insert(9);
        break;
    case 4:
        addUnlessOmitted(3, 4, 0);
        break;
    case 6:
        addUnlessOmitted(3, 6, 0);
        omit.insert(13);
        break;
    case 13:
    case 11:
    case 9:
        if (extension == 13) {
            addUnlessOmitted(3, 13, 0);
        }
        if (extension >= 11) {
            // A natural eleventh lies a semitone above a major third, so outside minor chords it
            // is used only when literal.
            if (minor) {
                addUnlessOmitted(3, 11, 0);
            } else if (literal) {
                addUnlessOmitted(4, 11, 0);
            } else {
                omit.insert(11);
            }
        }
        addUnlessOmitted(2, 9, 0);
        seventh();
        break;
    case 7:
        seventh();
        break;
    case 69:
        add(3, 6, 0);
        add(3, 9, 0);
        omitAll = true;
        break;
    default:
        break;
    }

    const Harmony* next = !literal && _harmony ? _harmony->findNext() : nullptr;
    if (next && tpcIsValid(next->rootTpc())) {
        // Upward distance between roots, 0 to 11: from G to C it is (0 - 7) wrapped to 5, a
        // fourth.
        const int step = ((tpc2pitch(next->rootTpc()) - tpc2pitch(rootTpc)) % 12 + 12) % 12;
        const ParsedChord* npc = next->parsedForm();
        const QString nextQuality = npc ? npc->quality() : QString();
        const bool dominantToFourth = quality == QLatin1String("dominant") && step == 5;
        if (!omitted(9)) {
            const bool flatNine = dominantToFourth
                                  && (nextQuality == QLatin1String("minor")
                                      || (nextQuality == QLatin1String("major") && npc && !npc->extension().isEmpty()));
            add(2, 9, flatNine ? -1 : 0);
        }
        if (!alteredFifth && !omitted(13) && dominantToFourth && nextQuality == QLatin1String("minor")) {
            // The flat thirteenth replaces the perfect fifth a semitone below it. This key must
            // match the rank and interval given to the plain fifth above.
            ret.erase(4 * 128 + 7);
            add(3, 13, -1);
        }
    }
    return ret;
}

// A durationType of -1 means the stored setting; other values override it. The result is zero
// without a harmony, a parent segment or a known mode.
Fraction RealizedHarmony::getActualDuration(int utick, int durationType) const
{
    const HDuration mode = durationType == -1 ? _duration : HDuration(durationType);
    if (!_harmony) {
        return Fraction(0, 1);
    }
    switch (mode) {
    case HDuration::UNTIL_NEXT_CHORD_SYMBOL:
        return _harmony->ticksTillNext(utick);
    case HDuration::STOP_AT_MEASURE_END:
        return _harmony->ticksTillNext(utick, true);
    case HDuration::SEGMENT_DURATION: {
        const Segment* seg = _harmony->getParentSeg();
        return seg ? seg->ticks() : Fraction(0, 1);
    }
    default:
        return Fraction(0, 1);
    }
}

}  // namespace Cv
