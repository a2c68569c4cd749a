// Overture lyrics, chord symbols, repeat marks, endings and lines, from
// songs built in code, converted, saved, reopened and saved again.

#include <gtest/gtest.h>

#include "notes/chord.h"
#include "text/harmony.h"
#include "spanners/hairpin.h"
#include "text/lyrics.h"
#include "text/marker.h"
#include "model/measure.h"
#include "notes/note.h"
#include "spanners/ottava.h"
#include "ovecodesong.h"
#include "overoundtrip.h"
#include "notes/pitchspelling.h"
#include "spanners/slur.h"
#include "spanners/spanner.h"
#include "spanners/volta.h"

namespace tst_ovetexts {

using CvTest::crAt;
using CvTest::measureAt;
using CvTest::OveCodeSong;

// Empty on purpose: it names the suite and takes convert and roundTrip from the base.
class OveTexts : public CvTest::OveRoundTrip
{
};

// Whole-bar chords in every bar of every staff.
void fillBars(OveCodeSong& s, int staves, int bars)
{
    for (int t = 0; t < staves; ++t) {
        for (int b = 0; b < bars; ++b) {
            // Each bar gets a chord at its very start, which gives chord symbols and other marks a
            // segment at that tick to sit on.
            s.add(t, b, 0, OVE::NoteType::Whole, { 0 });
        }
    }
}

// Picks the spanners of one type out of the score's map. The type is compared before the unchecked
// cast, so T has to be the class that goes with it.
template<class T>
std::vector<T*> spanners(Cv::Score* score, Cv::ElementType type)
{
    std::vector<T*> found;
    for (const auto& e : score->spannerMap().map()) {
        if (e.second->type() == type) {
            found.push_back(static_cast<T*>(e.second));
        }
    }
    return found;
}

TEST_F(OveTexts, LyricsSitOnVoiceOneWhateverTheirVoice)
{
    OveCodeSong s(1, 1);
    // Voice 0 has a half rest and then a half chord, and voice 1 a whole chord. The first lyric
    // names voice 1 but has to land on the rest, since lyrics go to the first voice and a rest can
    // carry them.
    s.add(0, 0, 0, OVE::NoteType::Half, { 0 }, 0, true);
    s.add(0, 0, 512, OVE::NoteType::Half, { 0 });
    s.add(0, 0, 0, OVE::NoteType::Whole, { -4 }, 1);
    const struct {
        int unit, verse, voice;
        const char* text;
    } lyrics[] = { { 0, 2, 1, "la <b>" }, { 512, 0, 0, "lo" }, { 256, 0, 0, "lost" } };
    // The last lyric falls on unit 256, tick 480, in the middle of the half rest. Nothing starts
    // there, so it is dropped.
    for (const auto& l : lyrics) {
        OVE::Lyric* lyric = new OVE::Lyric;
        lyric->setLyric(l.text);
        lyric->setVerse(l.verse);
        lyric->setVoice(static_cast<unsigned>(l.voice));
        // 256 units are a quarter of 480 ticks. Multiplying first keeps the integer division
        // exact: 512 * 480 / 256 = 960.
        lyric->setTick(l.unit * 480 / 256);
        s.data(0, 0)->addMusicData(lyric);
    }
    for (auto& score : roundTrip(s)) {
        Cv::ChordRest* rest = crAt(score.get(), 0, 0, 0);
        ASSERT_TRUE(rest);
        EXPECT_EQ(rest->type(), Cv::ElementType::REST);
        // Exactly one lyric here and one on the chord also shows that the lost one was not moved
        // to a neighbour.
        ASSERT_EQ(rest->lyrics().size(), 1u);
        EXPECT_EQ(rest->lyrics().front()->no(), 2);
        // The angle brackets must survive saving and reopening as text and not be taken for
        // markup.
        EXPECT_EQ(rest->lyrics().front()->plainText(), "la <b>");
        // Track 1 is the second voice of the same staff, the voice the lyric had asked for.
        EXPECT_TRUE(crAt(score.get(), 0, 0, 1)->lyrics().empty());
        Cv::ChordRest* chord = crAt(score.get(), 0, 960, 0);
        ASSERT_TRUE(chord);
        ASSERT_EQ(chord->lyrics().size(), 1u);
        EXPECT_EQ(chord->lyrics().front()->plainText(), "lo");
    }
}

TEST_F(OveTexts, ChordSymbolsSpellRootAndBass)
{
    const struct {
        const char* what;
        // Steps count from 0 for C, so 2 with -1 is E flat, 4 with 1 is G sharp and 5 with -1 is A
        // flat. A bass that matches the root in step and alteration is left out, just like a bass
        // of -1.
        int root, alterRoot, bass, alterBass;
        int rootTpc, bassTpc;
    } cases[] = {
        { "C over E flat", 0, 0, 2, -1, Cv::TPC_C, Cv::step2tpc(2, Cv::AccidentalVal::FLAT) },
        { "bass equal to root", 4, 1, 4, 1, Cv::step2tpc(4, Cv::AccidentalVal::SHARP), Cv::TPC_INVALID },
        { "no bass", 5, -1, -1, 0, Cv::step2tpc(5, Cv::AccidentalVal::FLAT), Cv::TPC_INVALID },
    };
    for (const auto& c : cases) {
        OveCodeSong s(1, 1);
        fillBars(s, 1, 1);
        OVE::Harmony* h = new OVE::Harmony;
        h->setRoot(c.root);
        h->setAlterRoot(c.alterRoot);
        h->setBass(c.bass);
        h->setAlterBass(c.alterBass);
        h->setHarmonyType("7");
        s.data(0, 0)->addMusicData(h);
        for (auto& score : roundTrip(s)) {
            Cv::Segment* seg = measureAt(score.get(), 0)->findSegment(Cv::SegmentType::ChordRest, Cv::Fraction(0, 1));
            ASSERT_TRUE(seg);
            // The symbol must be the only annotation, or the one at the front might be something
            // else.
            ASSERT_EQ(seg->annotations().size(), 1u) << c.what;
            ASSERT_EQ(seg->annotations().front()->type(), Cv::ElementType::HARMONY);
            const Cv::Harmony* harmony = static_cast<const Cv::Harmony*>(seg->annotations().front());
            EXPECT_EQ(harmony->rootTpc(), c.rootTpc) << c.what;
            EXPECT_EQ(harmony->bassTpc(), c.bassTpc) << c.what;
        }
    }
}

TEST_F(OveTexts, ChordSymbolStepsOutsideTheScaleSpellNothing)
{
    OveCodeSong s(1, 1);
    fillBars(s, 1, 1);
    OVE::Harmony* h = new OVE::Harmony;
    // Steps run from 0 to 6, so 9 names no note. The symbol is still created, but without a root
    // or a bass.
    h->setRoot(9);
    h->setBass(9);
    // The alteration makes the bass differ from the root, so its missing spelling comes from the
    // step and not from the rule that drops a bass equal to the root.
    h->setAlterBass(-1);
    s.data(0, 0)->addMusicData(h);
    std::unique_ptr<Cv::MasterScore> score = convert(s);
    Cv::Segment* seg = measureAt(score.get(), 0)->findSegment(Cv::SegmentType::ChordRest, Cv::Fraction(0, 1));
    ASSERT_TRUE(seg);
    ASSERT_EQ(seg->annotations().size(), 1u);
    const Cv::Harmony* harmony = static_cast<const Cv::Harmony*>(seg->annotations().front());
    EXPECT_EQ(harmony->rootTpc(), Cv::TPC_INVALID);
    EXPECT_EQ(harmony->bassTpc(), Cv::TPC_INVALID);
}

TEST_F(OveTexts, ToCodaMarksTheSystemOnce)
{
    OveCodeSong s(2, 8);
    fillBars(s, 2, 8);
    // Both staves carry the mark in the last bar, yet the score may hold only one, on track 0 of
    // the top staff.
    for (int t : { 0, 1 }) {
        OVE::RepeatSymbol* r = new OVE::RepeatSymbol;
        r->setRepeatType(static_cast<int>(OVE::RepeatType::ToCoda));
        s.data(t, 7)->addMusicData(r);
    }
    for (auto& score : roundTrip(s)) {
        QList<int> tracks;
        // Markers belong to the measure itself and not to a segment, so they are looked for in its
        // own element list.
        for (Cv::Element* e : measureAt(score.get(), 7)->el()) {
            if (e->type() == Cv::ElementType::MARKER) {
                EXPECT_EQ(static_cast<Cv::Marker*>(e)->markerType(), Cv::Marker::Type::TOCODA);
                tracks << e->track();
            }
        }
        EXPECT_EQ(tracks, QList<int>({ 0 }));
    }
}

TEST_F(OveTexts, EndingsBecomeClosedVoltas)
{
    const struct {
        const char* what;
        int stop;
        bool volta;
        int endTick;
    } cases[] = {
        { "one bar", 1, true, 5 * 1920 },
        { "no length", 0, false, 0 },
        { "past the end", 9, true, 6 * 1920 },
    };
    // The stop counts bars from bar 4. With 1 the volta ends at the start of bar 5, tick 9600;
    // with 9 it would end in bar 13 and is cut to the end of the song, 6 * 1920 = 11520; with 0 it
    // covers nothing and is not made.
    for (const auto& c : cases) {
        OveCodeSong s(1, 6);
        fillBars(s, 1, 6);
        OVE::NumericEnding* e = s.span<OVE::NumericEnding>(0, 4, 0, 0, 0, c.stop);
        // The text is split into the numbers of the ending, so "1, 2" has to come out as the list
        // 1 and 2.
        e->setText("1, 2");
        for (auto& score : roundTrip(s)) {
            const auto voltas = spanners<Cv::Volta>(score.get(), Cv::ElementType::VOLTA);
            ASSERT_EQ(voltas.size(), c.volta ? 1u : 0u) << c.what;
            if (c.volta) {
                EXPECT_EQ(voltas.front()->tick().ticks(), 4 * 1920) << c.what;
                EXPECT_EQ(voltas.front()->tick2().ticks(), c.endTick) << c.what;
                EXPECT_EQ(voltas.front()->endings(), std::vector<int>({ 1, 2 })) << c.what;
                EXPECT_EQ(voltas.front()->voltaType(), Cv::Volta::Type::CLOSED) << c.what;
            }
        }
    }
}

TEST_F(OveTexts, SlursEndOnTheirStopContainersStaff)
{
    OveCodeSong s(2, 5);
    for (int b = 0; b < 5; ++b) {
        s.add(0, b, 0, OVE::NoteType::Half, { 0 });
        s.add(0, b, 512, OVE::NoteType::Half, { 0 });
        s.add(1, b, 0, OVE::NoteType::Half, { 0 });
        s.add(1, b, 512, OVE::NoteType::Half, { 0 });
    }
    // bar 3's second half to bar 4's first, then into the lower staff
    s.span<OVE::Slur>(0, 3, 512, 0, 0, 1);
    // This slur stays inside bar 1, from its first half to its second: ticks 1920 to 2880.
    OVE::Slur* down = s.span<OVE::Slur>(0, 1, 0, 512);
    down->setShowOnTop(false);
    // The staff offset sits on the first note of the container where the slur stops. It moves only
    // the end of the slur, from track 0 to track 4, one staff down.
    s.data(0, 1)->getNoteContainers().at(1)->getNotesRests().first()->setOffsetStaff(1);
    // a stop container pointing below the part keeps the slur on its staff
    s.span<OVE::Slur>(1, 0, 0, 0, 0, 1);
    // The slur is already on the lower staff, so an offset of 1 points to a third staff that does
    // not exist, and both ends stay on track 4.
    s.data(1, 1)->getNoteContainers().at(0)->getNotesRests().first()->setOffsetStaff(1);
    // a stop past the last bar gives nothing
    s.span<OVE::Slur>(0, 4, 0, 0, 0, 3);
    for (auto& score : roundTrip(s)) {
        QStringList found;
        for (const Cv::Slur* slur : spanners<Cv::Slur>(score.get(), Cv::ElementType::SLUR)) {
            // Each slur becomes start and end tick, start and end track, and direction. The first
            // one starts at 3 * 1920 + 960 = 6720 and ends at 4 * 1920 = 7680.
            found << QString("%1-%2 %3-%4 %5")
                     .arg(slur->tick().ticks())
                     .arg(slur->tick2().ticks())
                     .arg(slur->track())
                     .arg(slur->track2())
                     .arg(static_cast<int>(slur->slurDirection()));
        }
        // Sorting as text makes the check independent of the order in which the slurs come out of
        // the map.
        found.sort();
        // Direction 1 is up and 2 is down; only the slur with its show on top flag cleared is
        // down.
        EXPECT_EQ(found, QStringList({ "0-1920 4-4 1", "1920-2880 0-4 2", "6720-7680 0-0 1" }));
    }
}

TEST_F(OveTexts, GlissandosMarkTheChordAtTheirTickInEachOfTheirBars)
{
    OveCodeSong s(1, 2);
    for (int b = 0; b < 2; ++b) {
        s.add(0, b, 0, OVE::NoteType::Half, { 0 });
        s.add(0, b, 512, OVE::NoteType::Half, { 0 });
    }
    // from bar 0's second half into bar 1: the organizer lists it in both
    // bars, and each marks its chord at the glissando's own offset
    s.span<OVE::Glissando>(0, 0, 512, 0, 0, 1);
    // a stop where no chord starts gives nothing
    s.span<OVE::Glissando>(0, 0, 0, 256);
    std::unique_ptr<Cv::MasterScore> score = convert(s, false);
    // Ticks are absolute, so the second chord of bar 1 is at 1920 + 960 = 2880. The chord at 0 is
    // where the dropped glissando would start, and it must stay unmarked.
    const struct {
        int bar, tick;
        bool ends;
    } chords[] = { { 0, 0, false }, { 0, 960, true }, { 1, 1920, false }, { 1, 2880, true } };
    for (const auto& c : chords) {
        Cv::Chord* chord = CvTest::chordAt(score.get(), c.bar, c.tick, 0);
        ASSERT_TRUE(chord) << c.tick;
        EXPECT_EQ(chord->endsGlissando(), c.ends) << c.tick;
        // The glissando is only a mark on the chord; no spanner may start from its notes.
        EXPECT_TRUE(chord->notes().front()->spannerFor().empty()) << c.tick;
    }
}

TEST_F(OveTexts, WedgesBecomeHairpins)
{
    const struct {
        const char* what;
        OVE::WedgeType type;
        // Offsets are units within their bar, while the end tick is absolute: unit 512 of bar 1 is
        // 1920 + 960 = 2880. The backwards wedge stops at 256 after starting at 512 and gives no
        // hairpin.
        int start, stop, stopBar;
        Cv::HairpinType hairpin;
        int endTick;
    } cases[] = {
        { "cres", OVE::WedgeType::Cres, 0, 512, 0, Cv::HairpinType::CRESC_HAIRPIN, 960 },
        { "decres", OVE::WedgeType::Decres, 256, 0, 1, Cv::HairpinType::DECRESC_HAIRPIN, 1920 },
        { "double line", OVE::WedgeType::DoubleLine, 0, 512, 1, Cv::HairpinType::CRESC_HAIRPIN, 2880 },
        { "backwards", OVE::WedgeType::Cres, 512, 256, 0, Cv::HairpinType::INVALID, 0 },
    };
    for (const auto& c : cases) {
        OveCodeSong s(1, 2);
        for (int b = 0; b < 2; ++b) {
            // Quarters start at units 0, 256, 512 and 768, so a chord begins at every start and
            // stop used in the table.
            for (int q = 0; q < 4; ++q) {
                s.add(0, b, q * 256, OVE::NoteType::Quarter, { 0 });
            }
        }
        OVE::Wedge* w = new OVE::Wedge;
        w->setWedgeType(c.type);
        w->start()->setOffset(c.start);
        w->stop()->setOffset(c.stop);
        w->stop()->setMeasure(c.stopBar);
        s.data(0, 0)->addCrossMeasureElement(w, true);
        for (auto& score : roundTrip(s)) {
            const auto pins = spanners<Cv::Hairpin>(score.get(), Cv::ElementType::HAIRPIN);
            // The double line wedge also has to give a single crescendo over its whole length,
            // although the organizer puts a middle point into it.
            ASSERT_EQ(pins.size(), c.hairpin == Cv::HairpinType::INVALID ? 0u : 1u) << c.what;
            if (!pins.empty()) {
                EXPECT_EQ(pins.front()->hairpinType(), c.hairpin) << c.what;
                EXPECT_EQ(pins.front()->tick().ticks(), c.start * 480 / 256) << c.what;
                EXPECT_EQ(pins.front()->tick2().ticks(), c.endTick) << c.what;
            }
        }
    }
}

TEST_F(OveTexts, OctaveLinesFromTheirEndPoints)
{
    OveCodeSong s(1, 5);
    for (int b = 0; b < 5; ++b) {
        for (int q = 0; q < 4; ++q) {
            s.add(0, b, q * 256, OVE::NoteType::Quarter, { 0 });
        }
    }
    // Adds one end of an octave line as an element of its own bar. The tick counts from the start
    // of the bar and is in ticks, unlike the units used for the notes above.
    auto point = [&s](int bar, int tick, OVE::OctaveShiftType type, OVE::OctaveShiftPosition pos) {
        OVE::OctaveShiftEndPoint* p = new OVE::OctaveShiftEndPoint;
        p->setOctaveShiftType(type);
        p->setOctaveShiftPosition(pos);
        p->setTick(tick);
        s.data(0, bar)->addMusicData(p);
    };
    // Start and stop lie two bars apart with nothing in bar 3, so the open line has to be carried
    // from bar to bar until its stop appears.
    point(2, 0, OVE::OctaveShiftType::Up15, OVE::OctaveShiftPosition::Start);
    point(4, 960, OVE::OctaveShiftType::Up15, OVE::OctaveShiftPosition::Stop);
    // never stopped: dropped
    point(4, 1440, OVE::OctaveShiftType::Down8, OVE::OctaveShiftPosition::Start);
    for (auto& score : roundTrip(s)) {
        const auto lines = spanners<Cv::Ottava>(score.get(), Cv::ElementType::OTTAVA);
        // Only the finished pair counts; the line opened at tick 1440 of the last bar leaves
        // nothing behind.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines.front()->ottavaType(), Cv::OttavaType::OTTAVA_15MA);
        EXPECT_EQ(lines.front()->tick().ticks(), 2 * 1920);
        // The line ends at the tick of its stop point, 7680 + 960 = 8640, not at the end of that
        // bar.
        EXPECT_EQ(lines.front()->tick2().ticks(), 4 * 1920 + 960);
    }
}

TEST_F(OveTexts, OctaveLinesStartAboveOrBelowTheStaff)
{
    const struct {
        OVE::OctaveShiftType type;
        Cv::OttavaType ottava;
        // The height is in staff spaces with down as positive: the lines that go up start 3 spaces
        // above the top of the staff, the ones that go down start 8 below it.
        double y;
    } cases[] = {
        { OVE::OctaveShiftType::Up8, Cv::OttavaType::OTTAVA_8VA, -3.0 },
        { OVE::OctaveShiftType::Down8, Cv::OttavaType::OTTAVA_8VB, 8.0 },
        { OVE::OctaveShiftType::Up15, Cv::OttavaType::OTTAVA_15MA, -3.0 },
        { OVE::OctaveShiftType::Down15, Cv::OttavaType::OTTAVA_15MB, 8.0 },
    };
    for (const auto& c : cases) {
        OveCodeSong s(1, 2);
        fillBars(s, 1, 2);
        for (int bar : { 0, 1 }) {
            OVE::OctaveShiftEndPoint* p = new OVE::OctaveShiftEndPoint;
            p->setOctaveShiftType(c.type);
            // Both points get the same type; only the position tells the start in bar 0 from the
            // stop in bar 1.
            p->setOctaveShiftPosition(bar == 0 ? OVE::OctaveShiftPosition::Start : OVE::OctaveShiftPosition::Stop);
            s.data(0, bar)->addMusicData(p);
        }
        // as converted: layout places the line by the style
        std::unique_ptr<Cv::MasterScore> score = convert(s, false);
        const auto lines = spanners<Cv::Ottava>(score.get(), Cv::ElementType::OTTAVA);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines.front()->ottavaType(), c.ottava);
        // The offset is stored in the score's own length unit, so the table value is scaled by the
        // size of one staff space.
        EXPECT_DOUBLE_EQ(lines.front()->offset().y(), c.y * score->spatium());
    }
}

}  // namespace tst_ovetexts
