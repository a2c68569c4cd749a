/*
 * Checks that copying an MTrack gives the copy tuplets of its own. Chords and notes refer to
 * tuplets through iterators into the track's tuplet map, so a copy needs new entries and iterators
 * that point at them. trackWithTuplets() builds a source, and checkReferences() tests that the
 * references of a track lead into its own map, also after the source is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "mtrack.h"

using namespace Cv;

namespace {

// A track with three tuplets, of which a chord refers to one and a note of
// another chord to a second.
std::unique_ptr<MTrack> trackWithTuplets()
{
    auto t = std::make_unique<MTrack>();
    t->name = "source";
    MidiTuplet::TupletData d;
    d.onTime = ReducedFraction(0, 1);
    d.len = ReducedFraction(1, 4);
    d.tupletNumber = 3;
    const auto first = t->tuplets.insert({ d.onTime, d });
    d.voice = 1;
    // Both tuplets have the key 0/1, so onTime alone cannot tell which of them a reference means.
    const auto second = t->tuplets.insert({ d.onTime, d });
    d.voice = 0;
    d.onTime = ReducedFraction(1, 2);
    t->tuplets.insert({ d.onTime, d });   // nobody refers to it

    MidiChord inTuplet;
    inTuplet.isInTuplet = true;
    inTuplet.tuplet = first;
    inTuplet.notes.append(MidiNote());
    inTuplet.notes[0].isInTuplet = true;
    inTuplet.notes[0].tuplet = first;
    t->chords.insert({ ReducedFraction(0, 1), inTuplet });

    // Only the note is marked here, not the chord, so a copy that looked at chords alone would
    // miss this tuplet.
    MidiChord noteInTuplet;
    noteInTuplet.voice = 1;
    noteInTuplet.notes.append(MidiNote());
    noteInTuplet.notes[0].isInTuplet = true;
    noteInTuplet.notes[0].tuplet = second;
    t->chords.insert({ ReducedFraction(1, 12), noteInTuplet });
    return t;
}

std::set<const void*> entriesOf(const MTrack& t)
{
    std::set<const void*> s;
    for (const auto& e : t.tuplets) {
        // The address identifies an entry even if another holds equal values, and map entries keep
        // their address as long as they exist.
        s.insert(&e.second);
    }
    return s;
}

// Every tuplet reference of the track points into its own map; the
// entries referred to.
std::set<const void*> checkReferences(const MTrack& t)
{
    const std::set<const void*> own = entriesOf(t);
    std::set<const void*> used;
    for (const auto& c : t.chords) {
        // The iterator is followed only when the flag is set, as it need not refer to an entry
        // otherwise. The set counts a tuplet once even if a chord and its note share it.
        if (c.second.isInTuplet) {
            EXPECT_TRUE(own.count(&c.second.tuplet->second));
            used.insert(&c.second.tuplet->second);
        }
        for (const MidiNote& n : c.second.notes) {
            if (n.isInTuplet) {
                EXPECT_TRUE(own.count(&n.tuplet->second));
                used.insert(&n.tuplet->second);
            }
        }
    }
    return used;
}

TEST(MidiTrackCopy, CopyOwnsExactlyTheTupletsItsChordsReferTo)
{
    auto source = trackWithTuplets();
    MTrack copy(*source);
    const std::set<const void*> sourceEntries = entriesOf(*source);
    source.reset();   // the copy must not read the source's map any more

    EXPECT_EQ(copy.tuplets.size(), 2u);
    EXPECT_EQ(checkReferences(copy).size(), 2u);
    for (const auto& e : copy.tuplets) {
        EXPECT_EQ(e.first, ReducedFraction(0, 1));
    }
    const auto& first = copy.chords.begin()->second;
    EXPECT_EQ(first.tuplet, first.notes[0].tuplet);
    EXPECT_EQ(copy.name, "source");
}

TEST(MidiTrackCopy, ChangingTheCopysTupletsLeavesTheSourceAlone)
{
    auto source = trackWithTuplets();
    MTrack copy(*source);
    // Writes through the copy's iterator; if that still led into the source's map, the source
    // would read 5 as well.
    copy.chords.begin()->second.tuplet->second.tupletNumber = 5;
    EXPECT_EQ(source->chords.begin()->second.tuplet->second.tupletNumber, 3);
}

TEST(MidiTrackCopy, AssignmentKeepsTheDestinationsOldTupletsAndRedirects)
{
    MTrack dest;
    MidiTuplet::TupletData old;
    old.onTime = ReducedFraction(3, 1);
    old.voice = 2;
    dest.tuplets.insert({ old.onTime, old });
    {
        auto source = trackWithTuplets();
        dest = *source;
    }
    // One old entry at 3/1 plus the two that the source's chords use; the source's unused third
    // one is not taken over.
    EXPECT_EQ(dest.tuplets.size(), 3u);
    EXPECT_EQ(checkReferences(dest).size(), 2u);
    // copies of copies, and into a list as the import keeps them
    QList<MTrack> list;
    list.append(dest);
    list.append(list.first());
    dest = MTrack();
    for (const MTrack& t : list) {
        // No chord refers to the entry at 3/1, so copying dest into the list drops it: three
        // entries become two.
        EXPECT_EQ(t.tuplets.size(), 2u);
        EXPECT_EQ(checkReferences(t).size(), 2u);
    }
}

}  // namespace
