// Overture time and key signatures, tempo, bar lines and bar flags, from
// songs built in code, converted, saved, reopened and saved again.

#include <gtest/gtest.h>

#include "marks/barline.h"
#include "signatures/keysig.h"
#include "model/measure.h"
#include "ovecodesong.h"
#include "overoundtrip.h"
#include "model/staff.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "signatures/timesig.h"

namespace tst_ovesignatures {

using CvTest::measureAt;
using CvTest::OveCodeSong;

// The empty class gives these tests their own suite name; convert and roundTrip come from the
// base.
class OveSignatures : public CvTest::OveRoundTrip
{
};

// Collects the elements of one segment type in a measure, in segment order and then in element
// list order. The cast is unchecked, so T has to be the class that this segment type holds.
template<class T>
std::vector<T*> elementsIn(Cv::Measure* m, Cv::SegmentType type)
{
    std::vector<T*> found;
    for (Cv::Segment* s = m->first(type); s; s = s->next(type)) {
        for (Cv::Element* e : s->elist()) {
            // A segment keeps a slot for each track, and the slots of tracks without an element
            // are null.
            if (e) {
                found.push_back(static_cast<T*>(e));
            }
        }
    }
    return found;
}

void setTime(OVE::OveSong& song, int bar, int n, int d, bool symbol)
{
    // The symbol flag is only a wish: whether a symbol results also depends on the numbers, as the
    // cases below show.
    song.getMeasure(bar)->getTime()->setNumerator(n);
    song.getMeasure(bar)->getTime()->setDenominator(d);
    song.getMeasure(bar)->getTime()->setIsSymbol(symbol);
}

TEST_F(OveSignatures, TimeSignatureSymbolsAndStartKeys)
{
    const struct {
        int n, d;
        bool symbol;
        Cv::TimeSigType type;
    } cases[] = {
        { 3, 4, false, Cv::TimeSigType::NORMAL },     { 4, 4, true, Cv::TimeSigType::FOUR_FOUR },
        { 4, 4, false, Cv::TimeSigType::NORMAL },     { 2, 2, false, Cv::TimeSigType::ALLA_BREVE },
        { 6, 8, true, Cv::TimeSigType::NORMAL },
    };
    // The flag decides for 4/4 alone, which is a plain signature without it and the common time
    // symbol with it. 2/2 becomes alla breve even without the flag, and 6/8 stays plain in spite
    // of it.
    for (const auto& c : cases) {
        OveCodeSong s(2, 2);
        s.song.getLine(0)->getStaff(0)->setKeyType(2);
        s.song.getLine(0)->getStaff(1)->setKeyType(2);
        // Both bars get the same time, so only the first may show a signature; a second one in bar
        // 1 would be a repeat without a change.
        for (int bar : { 0, 1 }) {
            setTime(s.song, bar, c.n, c.d, c.symbol);
        }
        // The loop runs the same checks on each score that the round trip hands back, so a value
        // lost in saving or reopening fails here as well.
        for (auto& score : roundTrip(s)) {
            Cv::Measure* first = score->firstMeasure();
            const auto sigs = elementsIn<Cv::TimeSig>(first, Cv::SegmentType::TimeSig);
            // One signature for each of the two staves.
            ASSERT_EQ(sigs.size(), 2u) << c.n << "/" << c.d;
            for (const Cv::TimeSig* t : sigs) {
                EXPECT_EQ(t->timeSigType(), c.type) << c.n << "/" << c.d << " " << c.symbol;
                EXPECT_EQ(t->sig(), Cv::Fraction(c.n, c.d));
            }
            EXPECT_TRUE(elementsIn<Cv::TimeSig>(measureAt(score.get(), 1), Cv::SegmentType::TimeSig).empty());
            const auto keys = elementsIn<Cv::KeySig>(first, Cv::SegmentType::KeySig);
            ASSERT_EQ(keys.size(), 2u);
            EXPECT_EQ(keys.at(0)->key(), Cv::Key::D);
            // Each staff takes four tracks, one for each voice, so the second staff starts at
            // track 4.
            EXPECT_EQ(keys.at(1)->track(), 4);
            EXPECT_EQ(measureAt(score.get(), 1)->ticks(), Cv::Fraction(c.n, c.d));
        }
    }
}

TEST_F(OveSignatures, KeyChangeReachesOnlyItsStaff)
{
    OveCodeSong s(2, 7);
    OVE::Key* key = s.data(1, 5)->getKey();
    key->setKey(-3);
    // The previous key marks this as a change from 0 to -3, that is from C to E flat.
    key->setPreviousKey(0);
    for (auto& score : roundTrip(s)) {
        const Cv::Fraction at = measureAt(score.get(), 5)->tick();
        EXPECT_EQ(score->staff(1)->keySigEvent(at).key(), Cv::Key::E_B);
        EXPECT_EQ(score->staff(0)->keySigEvent(at).key(), Cv::Key::C);
        // A quarter before the bar the staff must still be in C, so the change may not start
        // early.
        EXPECT_EQ(score->staff(1)->keySigEvent(at - Cv::Fraction(1, 4)).key(), Cv::Key::C);
        const auto keys = elementsIn<Cv::KeySig>(measureAt(score.get(), 5), Cv::SegmentType::KeySig);
        // The upper staff gets no key signature of its own in this bar, not even one that repeats
        // C.
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys.front()->track(), 4);
        EXPECT_EQ(keys.front()->key(), Cv::Key::E_B);
    }
}

TEST_F(OveSignatures, BarTemposEnterTheMapOnlyWhenTheyChange)
{
    OveCodeSong s(1, 3);
    // Bar 1 repeats the tempo of bar 0 and must leave no entry of its own.
    const double tempos[] = { 120, 120, 90 };
    for (int bar = 0; bar < 3; ++bar) {
        s.song.getMeasure(bar)->setTypeTempo(tempos[bar]);
    }
    std::unique_ptr<Cv::MasterScore> score = convert(s, false);
    std::vector<std::pair<int, double>> map;
    for (const auto& e : *score->tempomap()) {
        map.emplace_back(e.first, e.second.tempo);
    }
    // The map counts beats per second at absolute ticks: 120 / 60 = 2.0 at tick 0, and 90 / 60 =
    // 1.5 at the start of bar 2, 2 * 1920 = 3840.
    EXPECT_EQ(map, (std::vector<std::pair<int, double>>({ { 0, 2.0 }, { 3840, 1.5 } })));
}

TEST_F(OveSignatures, TempoMarksBecomeTempoTexts)
{
    const QString quarter
        = Cv::TempoText::duration2tempoTextString(Cv::TDuration(Cv::TDuration::DurationType::V_QUARTER));
    const struct {
        const char* what;
        double typeTempo;
        bool showMark;
        QString text;
        bool visible;
        // The map value can differ from the text: marks of 0 and -20 keep their number in the text
        // but count as one beat per minute in the map, 1 / 60.
        double bps;
    } cases[] = {
        { "shown", 100, true, quarter + " = 100", true, 100 / 60.0 },
        { "hidden", 96, false, quarter + " = 96", false, 96 / 60.0 },
        // nothing at or below zero reaches the map
        { "zero", 0, true, quarter + " = 0", true, 1 / 60.0 },
        { "negative", -20, true, quarter + " = -20", true, 1 / 60.0 },
    };
    for (const auto& c : cases) {
        // The two songs of a case each need a mark object of their own, so the lambda makes a new
        // one at every call.
        auto build = [&c](OveCodeSong& s) {
            OVE::Tempo* t = new OVE::Tempo;
            t->setLeftNoteType(static_cast<int>(OVE::NoteType::Quarter));
            t->setTypeTempo(c.typeTempo);
            t->setShowMark(c.showMark);
            t->setTick(480);
            s.data(0, 1)->addMusicData(t);
        };
        // as converted, the map holds the mark's tempo
        OveCodeSong plain(1, 2);
        build(plain);
        // The mark lies at tick 480 of bar 1, so its absolute tick is 1920 + 480 = 2400.
        EXPECT_NEAR(convert(plain, false)->tempo(Cv::Fraction::fromTicks(2400)), c.bps, 1e-9) << c.what;
        OveCodeSong s(1, 2);
        build(s);
        for (auto& score : roundTrip(s)) {
            std::vector<Cv::TempoText*> tempoTexts;
            Cv::Segment* seg = measureAt(score.get(), 1)->findSegment(Cv::SegmentType::ChordRest,
                                                                      Cv::Fraction::fromTicks(2400));
            ASSERT_TRUE(seg) << c.what;
            for (Cv::Element* e : seg->annotations()) {
                // A segment's annotations can be of other kinds too, so the type has to be checked
                // before the cast.
                if (e->type() == Cv::ElementType::TEMPO) {
                    tempoTexts.push_back(static_cast<Cv::TempoText*>(e));
                }
            }
            ASSERT_EQ(tempoTexts.size(), 1u) << c.what;
            EXPECT_EQ(tempoTexts.front()->xmlText(), c.text) << c.what;
            EXPECT_EQ(tempoTexts.front()->visible(), c.visible) << c.what;
            // The exact tempo is checked on the converted score above; on the round trip it only
            // has to stay positive.
            EXPECT_GT(score->tempo(Cv::Fraction::fromTicks(2400)), 0.0) << c.what;
        }
    }
}

TEST_F(OveSignatures, RepeatBarLinesAndPickup)
{
    OveCodeSong s(1, 4);
    // The pickup flag makes bar 0 irregular without shortening it; its length is still 4/4 below.
    s.song.getMeasure(0)->setIsPickup(true);
    s.song.getMeasure(1)->setLeftBarline(static_cast<int>(OVE::BarLineType::RepeatLeft));
    s.song.getMeasure(3)->setRightBarline(static_cast<int>(OVE::BarLineType::RepeatRight));
    s.song.getMeasure(2)->setRightBarline(static_cast<int>(OVE::BarLineType::Double));
    for (auto& score : roundTrip(s)) {
        QList<int> flags;
        for (int bar = 0; bar < 4; ++bar) {
            Cv::Measure* m = measureAt(score.get(), bar);
            // Packs three flags into one number: 1 for irregular, 2 for a repeat start and 4 for a
            // repeat end. The double bar line of bar 2 is no repeat, so that bar stays at 0 and
            // its line type is checked on its own.
            flags << (m->irregular() ? 1 : 0) + (m->repeatStart() ? 2 : 0) + (m->repeatEnd() ? 4 : 0);
        }
        EXPECT_EQ(flags, QList<int>({ 1, 2, 0, 4 }));
        EXPECT_EQ(measureAt(score.get(), 0)->ticks(), Cv::Fraction(4, 4));
        EXPECT_EQ(measureAt(score.get(), 2)->endBarLineType(), Cv::BarLineType::DOUBLE);
    }
}

}  // namespace tst_ovesignatures
