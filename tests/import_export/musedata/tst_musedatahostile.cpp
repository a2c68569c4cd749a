// MuseData files cut short, overlong or naming what the part lacks: the
// import ends with a code and leaves a score that saves and reads back.

#include "musedatafixture.h"

#include "keysigevent.h"
#include "part.h"
#include "staff.h"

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

}  // namespace
