// MuseData files cut short, overlong or naming what the part lacks: the
// import ends with a code and leaves a score that saves and reads back.

#include "musedatafixture.h"

#include "signatures/keysigevent.h"
#include "model/part.h"
#include "model/staff.h"

using namespace Cv;
using namespace CvTest;

namespace {

using MuseDataHostile = MuseDataFixture;

QStringList sample()
{
    QStringList l = mdPart("Voice", { mdNote("C4", 4, { { 20, "3" }, { 23, "u" }, { 32, "(.p" }, { 44, "a|b" } }),
                                      mdLine({ { 2, "E4" } }), mdNote("r", 4), "measure", "$  K:2   T:3/8",
                                      mdNote("D4", 12, { { 32, ")" } }), mdNote("back", 4), mdNote("G3", 4) });
    l << mdPart("Piano", { mdNote("C4", 16, { { 24, "2" } }) });
    return l;
}

TEST_F(MuseDataHostile, FilesCutAtEveryByteEndWithACode)
{
    const QByteArray whole = sample().join('\n').toUtf8();
    for (int n = 0; n <= whole.size(); ++n) {
        const ScoreFileError rv = import(write(whole.left(n)));
        ASSERT_TRUE(rv == ScoreFileError::NoError || rv == ScoreFileError::BadFormat) << n;
        if (rv == ScoreFileError::NoError) {
            load(saved(score.get()));
        } else {
            EXPECT_FALSE(Canzo::lastError.isEmpty()) << n;
        }
    }
}

TEST_F(MuseDataHostile, LongLinesAndOutOfRangeFieldsAreIgnored)
{
    const QString longNote = mdNote("C4", 4, { { 44, QString(10000, 'x') } });
    const QString longText = QString(10000, 'Q');
    MasterScore* s = importOk(mdPart("P", { longText, longNote, mdLine({ { 2, "E4" }, { 24, "9" } }),
                                            mdNote("r", 4, { { 24, "9" } }), "$  K:99 K:-99", mdNote("D4", 4),
                                            mdNote("E4", 4, { { 24, "9" } }) }));
    ASSERT_EQ(s->nstaves(), 1);
    const auto crs = chordRests(s, 0);
    ASSERT_EQ(crs.size(), 2u);
    // the chord tone of staff 9 joined nothing, the rest of staff 9 took no time
    EXPECT_EQ(pitches(crs[0]), std::vector<int>({ 60 }));
    EXPECT_EQ(crs[1]->tick(), Fraction(1, 4));
    EXPECT_EQ(s->staff(0)->keySigEvent(Fraction(1, 4)).key(), Key::C);
    // the long lyric stops at its last column
    ASSERT_EQ(crs[0]->lyrics().size(), 1u);
    // reread, the notes are those two (the open end of the measure may gain a rest)
    auto r = load(saved(s));
    std::vector<std::vector<int>> chords;
    for (ChordRest* cr : chordRests(r.get(), 0)) {
        if (cr->type() == ElementType::CHORD) {
            chords.push_back(pitches(cr));
        }
    }
    EXPECT_EQ(chords, std::vector<std::vector<int>>({ { 60 }, { 62 } }));
}

TEST_F(MuseDataHostile, ManyRecordsOnOneStaffStayInFourVoices)
{
    QStringList records;
    for (int i = 0; i < 6; ++i) {
        records << mdNote("C4", 4) << mdNote("back", 4);
    }
    MasterScore* s = importOk(mdPart("P", records));
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(chordRests(s, v).size(), 1u) << v;
    }
    EXPECT_TRUE(chordRests(s, 4).empty());
}

// A division so fine that a note's duration is shorter than a 1024th gives a
// chord no type can write: the file is refused with the reason. Coarser, the
// same durations are notes that save and read back.
TEST_F(MuseDataHostile, DurationsShorterThanAnyNoteAreRefused)
{
    const QStringList notes = { mdNote("A4", 2), mdNote("A4", 2), mdNote("r", 2) };
    ASSERT_EQ(import(write(mdPart("P", notes, "$  K:0   Q:1024   T:3/4").join('\n').toUtf8())),
              ScoreFileError::BadFormat);
    EXPECT_TRUE(Canzo::lastError.contains("duration 2 at 1024 divisions a quarter is shorter than a 1024th note"))
        << qPrintable(Canzo::lastError);

    MasterScore* s = importOk(mdPart("P", notes, "$  K:0   Q:256   T:3/4"));
    auto r = load(saved(s));
    ASSERT_TRUE(r);
    const auto before = chordRests(s, 0);
    const auto after = chordRests(r.get(), 0);
    // the open end of the measure gains rests
    ASSERT_EQ(before.size(), 3u);
    ASSERT_GE(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i]->tick(), before[i]->tick()) << i;
        EXPECT_EQ(after[i]->ticks(), before[i]->ticks()) << i;
        EXPECT_TRUE(after[i]->ticks() > Fraction(0, 1)) << i;
    }
    EXPECT_EQ(pitches(after[0]), std::vector<int>({ 69 }));
}

}  // namespace
