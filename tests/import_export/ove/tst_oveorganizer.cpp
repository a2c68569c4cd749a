// The organizer over songs built in code: parts from braces, running keys
// and clefs, container stops and voices, stop entries, tuplet placement,
// octave shifts and wedge middles.

#include <gtest/gtest.h>

#include "oveorganizer.h"
#include "ovesong.h"

namespace tst_oveorganizer {

using namespace OVE;

// tracks tracks, bars bars, one line whose staves are given
struct SongBuilder {
    // The tests read their results from this same object: organize() works on it in place through
    // its address, so the containers, keys and clefs held by pointer show the outcome.
    OveSong song;

    SongBuilder(int tracks, int bars, const QList<Staff*>& staves = {})
    {
        for (int t = 0; t < tracks; ++t) {
            song.addTrack(new Track);
        }
        // Tracks past the end of the given list get a default Staff, so a test only spells out the
        // staves it cares about. The line always has exactly as many staves as there are tracks.
        Line* line = new Line;
        for (int t = 0; t < tracks; ++t) {
            line->addStaff(t < staves.size() ? staves.at(t) : new Staff);
        }
        song.addLine(line);
        for (int b = 0; b < bars; ++b) {
            song.addMeasure(new Measure(b));
        }
        // The entries carry no track or bar of their own when they are added, so their position in
        // this flat run is all that ties them to one. 2 tracks of 3 bars need 6 entries, and
        // data() relies on the count matching.
        for (int i = 0; i < tracks * bars; ++i) {
            song.addMeasureData(new MeasureData);
        }
        song.setTrackBarCount(bars);
    }
    MeasureData* data(int track, int bar) const { return song.getMeasureData(track, bar); }
    NoteContainer* container(int track, int bar, int tick, int offset, int voice = 0)
    {
        NoteContainer* c = new NoteContainer;
        c->setTick(tick);
        c->start()->setOffset(offset);
        c->setVoice(static_cast<unsigned>(voice));
        // The same container goes into both lists of the bar, so a change made through one is seen
        // through the other. Tick and offset are set separately and must agree: 480 ticks are 256
        // offset units, which makes tick 960 offset 512.
        data(track, bar)->addMusicData(c);
        data(track, bar)->addNoteContainer(c);
        return c;
    }
    // Call this once, after all content is in place; what is added later is not organized.
    void organize()
    {
        OveOrganizer organizer(&song);
        organizer.organize();
    }
};

// The count is the number of staves the group reaches beyond its own, so a Brace with 1 covers two
// staves and one with 2 covers three.
Staff* groupStaff(GroupType type, int count)
{
    Staff* staff = new Staff;
    staff->setGroupType(type);
    staff->setGroupStaffCount(count);
    return staff;
}

TEST(OveOrganizer, BracesOfTwoStavesMakeParts)
{
    const struct {
        QList<Staff*> staves;
        QList<int> counts;
    } cases[] = {
        { { groupStaff(GroupType::Brace, 1) }, { 2, 1, 1 } },
        { { groupStaff(GroupType::Brace, 1), groupStaff(GroupType::Brace, 1) }, { 2, 1, 1 } },
        { { groupStaff(GroupType::Brace, 2) }, { 1, 1, 1, 1 } },
        { { groupStaff(GroupType::Bracket, 1) }, { 1, 1, 1, 1 } },
        { { new Staff, new Staff, new Staff, groupStaff(GroupType::Brace, 1) }, { 1, 1, 1, 2 } },
    };
    // Each case builds four tracks and one bar. Only a brace over exactly two staves joins them: a
    // brace over three or a bracket leaves four single parts. When the second staff opens a brace
    // as well, it is already taken by the first, so the result is still 2, 1, 1.
    for (const auto& c : cases) {
        SongBuilder b(4, 1, c.staves);
        b.organize();
        QList<int> counts;
        for (int p = 0; p < b.song.getPartCount(); ++p) {
            counts << b.song.getStaffCount(p);
        }
        EXPECT_EQ(counts, c.counts);
    }
    // without lines every track is a part of its own
    OveSong song;
    song.addTrack(new Track);
    song.addTrack(new Track);
    OveOrganizer(&song).organize();
    EXPECT_EQ(song.getPartCount(), 2);
}

TEST(OveOrganizer, KeysRunOnFromTheLineAndClefsFromTheLastChange)
{
    Staff* staff = new Staff;
    staff->setKeyType(2);
    staff->setClefType(static_cast<int>(ClefType::Treble));
    SongBuilder b(1, 4, { staff });
    // Bar 0's own key must lose against the key of the line's staff: -1 goes in and 2 is expected.
    b.data(0, 0)->getKey()->setKey(-1);
    b.data(0, 2)->getKey()->setKey(0);
    // Key 0 with previous key 2 is a real change to no accidentals, which bar 2 has to keep. Bar 1
    // has nothing set and takes over the running 2 instead.
    b.data(0, 2)->getKey()->setPreviousKey(2);
    Clef* change = new Clef;
    change->setClefType(static_cast<int>(ClefType::Bass));
    // The clef change lies inside bar 0, so that bar still opens with the staff's treble clef and
    // the bass clef first shows as the opening clef of bar 1.
    b.data(0, 0)->addMusicData(change);
    b.organize();

    // Each row is the key and the previous key of one bar. Bar 3 is untouched, so both of its
    // values are the 0 that bar 2 changed to.
    const int keys[][2] = { { 2, 2 }, { 2, 2 }, { 0, 2 }, { 0, 0 } };
    for (int bar = 0; bar < 4; ++bar) {
        const Key* key = b.data(0, bar)->getKey();
        EXPECT_EQ(key->getKey(), keys[bar][0]) << bar;
        EXPECT_EQ(key->getPreviousKey(), keys[bar][1]) << bar;
        EXPECT_TRUE(key->getSetKey());
    }
    EXPECT_EQ(b.data(0, 0)->getClef()->getClefType(), ClefType::Treble);
    EXPECT_EQ(b.data(0, 1)->getClef()->getClefType(), ClefType::Bass);
    EXPECT_EQ(b.data(0, 3)->getClef()->getClefType(), ClefType::Bass);
}

TEST(OveOrganizer, ContainersStopAtTheNextAndVoicesCloseUp)
{
    SongBuilder b(1, 2);
    // Voices are closed up bar by bar: 1 and 3 become 0 and 1 in the first bar, 0 and 2 become 0
    // and 1 in the second. Over the whole track all of 0 to 3 would be in use and nothing would
    // move.
    NoteContainer* first = b.container(0, 0, 0, 0, 1);
    NoteContainer* second = b.container(0, 0, 960, 512, 3);
    NoteContainer* third = b.container(0, 1, 0, 0, 0);
    NoteContainer* fourth = b.container(0, 1, 0, 0, 2);
    b.organize();
    // The first container stops where the second starts, although the two are in different voices.
    // The second has no follower in its bar and stops at the bar's end, 1024 units or 1920 ticks.
    EXPECT_EQ(first->stop()->getOffset(), 512);
    EXPECT_EQ(second->stop()->getOffset(), 1024);
    EXPECT_EQ(first->getVoice(), 0u);
    EXPECT_EQ(second->getVoice(), 1u);
    EXPECT_EQ(third->getVoice(), 0u);
    EXPECT_EQ(fourth->getVoice(), 1u);
    // The builder never sets a measure on the container, so the 1 comes from the organizer.
    EXPECT_EQ(third->start()->getMeasure(), 1);
}

TEST(OveOrganizer, PairsGetStopEntriesInTheirLastBar)
{
    SongBuilder b(1, 8);
    Slur* slur = new Slur;
    // The stop measure counts from the bar that holds the element: bar 4 plus 2 puts the stop
    // entry into bar 6.
    slur->stop()->setMeasure(2);
    b.data(0, 4)->addCrossMeasureElement(slur, true);
    // no bar 9 to stop in
    Tie* tie = new Tie;
    tie->stop()->setMeasure(5);
    b.data(0, 4)->addCrossMeasureElement(tie, true);
    b.organize();
    EXPECT_EQ(slur->start()->getMeasure(), 4);
    EXPECT_EQ(b.data(0, 6)->getCrossMeasureElements(MusicDataType::Slur, MeasureData::PairType::Stop),
              QList<MusicData*>({ slur }));
    EXPECT_EQ(tie->start()->getMeasure(), 4);
    int stops = 0;
    for (int bar = 0; bar < 8; ++bar) {
        // Type None takes in every kind of element, so a stop entry made for the tie would raise
        // the sum from 1 to 2.
        stops += b.data(0, bar)->getCrossMeasureElements(MusicDataType::None, MeasureData::PairType::Stop).size();
    }
    EXPECT_EQ(stops, 1);
}

TEST(OveOrganizer, TupletsMoveToTheirFirstContainer)
{
    SongBuilder b(1, 1);
    // The offset of 64 differs from a plain bar start, so the check on the tuplet's offset proves
    // that it was taken from this container.
    NoteContainer* triplet = b.container(0, 0, 0, 64);
    triplet->setNoteType(static_cast<int>(NoteType::Eighth));
    triplet->setTuplet(3);
    Tuplet* tuplet = new Tuplet;
    // Three eighths in the space of two last 480 ticks, so tick 170 lies within the group and not
    // at its start.
    tuplet->setTick(170);
    tuplet->setTuplet(3);
    tuplet->setSpace(2);
    tuplet->setNoteType(NoteType::Eighth);
    b.data(0, 0)->addCrossMeasureElement(tuplet, true);
    // a space of 0 leaves the tuplet where it is
    Tuplet* empty = new Tuplet;
    empty->setTick(170);
    empty->setSpace(0);
    b.data(0, 0)->addCrossMeasureElement(empty, true);
    b.organize();
    EXPECT_EQ(tuplet->getTick(), 0);
    EXPECT_EQ(tuplet->start()->getOffset(), 64);
    EXPECT_EQ(empty->getTick(), 170);
}

TEST(OveOrganizer, OctaveLinesShiftTheNotesUnderThem)
{
    SongBuilder b(1, 1);
    NoteContainer* c0 = b.container(0, 0, 0, 0);
    NoteContainer* c1 = b.container(0, 0, 480, 256);
    NoteContainer* c2 = b.container(0, 0, 960, 512);
    OctaveShift* shift = new OctaveShift;
    shift->setOctaveShiftType(OctaveShiftType::Up8);
    // The end tick is exclusive: the containers at 0 and 480 go up by 12 semitones, while the one
    // at 960 stays as it is.
    shift->setEndTick(960);
    b.data(0, 0)->addCrossMeasureElement(shift, true);
    b.organize();
    EXPECT_EQ(c0->getNoteShift(), 12);
    EXPECT_EQ(c1->getNoteShift(), 12);
    EXPECT_EQ(c2->getNoteShift(), 0);
}

TEST(OveOrganizer, WedgesGetEndPointsAndDoubleWedgesAMiddle)
{
    SongBuilder b(1, 2);
    Wedge* wedge = new Wedge;
    wedge->setWedgeType(WedgeType::DoubleLine);
    wedge->stop()->setMeasure(1);
    // The wedge runs from the start of bar 0 to the end of bar 1, 2048 units in all, which puts
    // its middle at 1024, the end of bar 0.
    wedge->stop()->setOffset(1024);
    b.data(0, 0)->addCrossMeasureElement(wedge, true);
    b.organize();

    QList<int> offsets;
    QList<bool> starts;
    for (MusicData* d : b.data(0, 0)->getMusicDatas(MusicDataType::WedgeEndPoint)) {
        offsets << d->start()->getOffset();
        starts << static_cast<WedgeEndPoint*>(d)->getWedgeStart();
    }
    // Bar 0 holds the start of the first half, then the stop and the second start at the middle.
    // The comparison covers their order too, with the stop ahead of the new start.
    EXPECT_EQ(offsets, QList<int>({ 0, 1024, 1024 }));
    EXPECT_EQ(starts, QList<bool>({ true, false, true }));
    const QList<MusicData*> stops = b.data(0, 1)->getMusicDatas(MusicDataType::WedgeEndPoint);
    ASSERT_EQ(stops.size(), 1);
    EXPECT_EQ(stops.first()->start()->getOffset(), 1024);

    int middle = 0;
    EXPECT_TRUE(getMiddleUnit(&b.song, 0, 0, b.song.getMeasure(0), b.song.getMeasure(1), 0, 0, nullptr, middle));
    EXPECT_EQ(middle, 1024);
}

}  // namespace tst_oveorganizer
