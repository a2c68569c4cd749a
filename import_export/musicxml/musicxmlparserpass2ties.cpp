// Pass 2 of the MusicXML reader: the ties a part's notes start end on the
// next note of their pitch in their voice, grace notes of other pitches
// passed over. A later note, or one of another voice, ends a tie only when
// the file says it stops one; a tie that finds neither stays open and is
// dropped.

#include "musicxmlparserpass2.h"

#include <algorithm>

#include "core/utils.h"
#include "notes/chord.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/tie.h"

namespace Cv {

namespace {

// The first of the chords from `from` on that has a note of the pitch.
Note* firstWithPitch(const std::vector<Chord*>& chords, int pitch, size_t from = 0)
{
    for (size_t i = from; i < chords.size(); ++i) {
        if (Note* n = chords[i]->findNote(pitch)) {
            return n;
        }
    }
    return nullptr;
}

// The unison-th note of the pitch in the chord.
Note* nthWithPitch(const Chord* chord, int pitch, int unison)
{
    int count = 0;
    for (Note* n : chord->notes()) {
        if (n->pitch() == pitch && count++ == unison) {
            return n;
        }
    }
    return nullptr;
}

// The chord or rest on the track that follows the segment, or null.
ChordRest* nextOnTrack(const Segment* seg, int track)
{
    for (Segment* s = seg->next1(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        if (Element* e = s->element(track)) {
            return static_cast<ChordRest*>(e);
        }
    }
    return nullptr;
}

}  // namespace

Note* mxmlTieEnd(const Note* start, const std::set<const Note*>& stops)
{
    const Chord* chord = start->chord();
    const int pitch = start->pitch();
    // a grace note before its chord ties to a later one of them, else to the chord
    if (chord->isGraceBefore()) {
        const Chord* main = static_cast<const Chord*>(chord->parent());
        const std::vector<Chord*> before = main->graceNotesBefore();
        const auto at = std::find(before.begin(), before.end(), chord);
        if (at != before.end()) {
            if (Note* n = firstWithPitch(before, pitch, size_t(at - before.begin()) + 1)) {
                return n;
            }
        }
        if (Note* n = main->findNote(pitch)) {
            return n;
        }
        Note* later = searchTieNote(const_cast<Note*>(start));
        return later && stops.count(later) ? later : nullptr;
    }
    const Chord* main = chord->isGraceAfter() ? static_cast<const Chord*>(chord->parent()) : chord;
    const std::vector<Chord*> after = main->graceNotesAfter();
    const auto at = std::find(after.begin(), after.end(), chord);
    if (Note* n = firstWithPitch(after, pitch, at == after.end() ? 0 : size_t(at - after.begin()) + 1)) {
        return n;
    }
    if (!main->segment()) {
        return nullptr;
    }
    const ChordRest* next = nextOnTrack(main->segment(), main->track());
    if (next && next->type() == ElementType::CHORD) {
        const Chord* c = static_cast<const Chord*>(next);
        if (Note* n = firstWithPitch(c->graceNotesBefore(), pitch)) {
            return n;
        }
        const int unison = chord == main ? start->unisonIndex() : 0;
        if (Note* n = nthWithPitch(c, pitch, unison)) {
            return n;
        }
    }
    // farther on, or in another voice, only a note the file ties back
    Note* later = searchTieNote(const_cast<Note*>(start));
    return later && stops.count(later) ? later : nullptr;
}

void connectMxmlTies(Score* score, const Part* part, const std::set<const Note*>& stops)
{
    const int first = part->startTrack();
    const int last = part->endTrack();
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int track = first; track < last; ++track) {
            Element* e = s->element(track);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            std::vector<Chord*> chords = static_cast<Chord*>(e)->graceNotes();
            chords.push_back(static_cast<Chord*>(e));
            for (Chord* c : chords) {
                for (Note* n : c->notes()) {
                    Tie* tie = n->tieFor();
                    if (!tie || tie->endNote()) {
                        continue;
                    }
                    Note* end = mxmlTieEnd(n, stops);
                    if (end && !end->tieBack()) {
                        tie->setEndNote(end);
                        end->setTieBack(tie);
                    } else {
                        n->setTieFor(nullptr);
                        delete tie;
                    }
                }
            }
        }
    }
}

}  // namespace Cv
