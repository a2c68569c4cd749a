/*
 * Checks the facts a score and its parts report about themselves: file name and title, meta tags,
 * staff indexes, text style names, counts and playing time. The tests build a small score through
 * the fixture, change one thing and read the answer back, often beside a neighbour that must stay
 * unaffected. Tracks run four to a staff, so a track number tells which part an element counts
 * for.
 */
#include <gtest/gtest.h>

#include "instruments/channel.h"
#include "model/excerpt.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "text/lyrics.h"
#include "libcanzo/scorecontent.h"
#include "libcanzo/scorefixture.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "text/textstyle.h"

namespace tst_scoremeta {

using namespace CvTest;

class ScoreMeta : public ScoreFixture
{
protected:
    Lyrics* addVerse(ChordRest* cr, int verse, const QString& text)
    {
        Lyrics* l = new Lyrics(score.get());
        l->setNo(verse);
        l->setXmlText(text);
        l->setTrack(cr->track());
        l->setParent(cr);
        cr->add(l);
        return l;
    }
};

TEST_F(ScoreMeta, SetNameMakesAFileName)
{
    struct Case {
        const char* name;
        const char* file;
        const char* title;
    };
    // Slashes become underscores, so a name cannot lead into another directory. The suffix is
    // added unless a known one is there, and the match is case sensitive: Loud.CVCZ gets a second
    // suffix and keeps the first in its title.
    const Case cases[] = {
        { "Sonata", "Sonata.cvcz", "Sonata" },
        { "dir/Sonata", "dir_Sonata.cvcz", "dir_Sonata" },
        { "a/b/c.cvcx", "a_b_c.cvcx", "a_b_c" },
        { "Song.cvcz", "Song.cvcz", "Song" },
        { "Loud.CVCZ", "Loud.CVCZ.cvcz", "Loud.CVCZ" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        score->setName(c.name);
        EXPECT_EQ(score->fileInfo().fileName(), c.file);
        EXPECT_EQ(score->title(), c.title);
    }
}

TEST_F(ScoreMeta, TitleOfEveryKindOfScore)
{
    score->setFileInfo(QFileInfo("/home/user/scores/Op.12.cvcz"));
    const Score* master = score.get();
    // Just the last suffix is cut off, so the dot inside Op.12 stays.
    EXPECT_EQ(master->title(), "Op.12");

    Excerpt ex(score.get());
    ex.setTitle("Flute");
    Score* part = new Score(score.get());
    const Score* asScore = part;
    EXPECT_EQ(asScore->title(), "");  // no excerpt yet
    ex.setPartScore(part);
    EXPECT_EQ(asScore->title(), "Flute");
}

TEST_F(ScoreMeta, PartScoreFallsBackToTheMastersTags)
{
    score->setMetaTag("composer", "Anon");
    score->setMetaTag("lyricist", "Someone");
    Score part(score.get());
    EXPECT_EQ(part.metaTag("composer"), "Anon");
    part.setMetaTag("composer", "Own");
    // An empty string still counts as a value of the part's own; the master is asked only when the
    // part has no such tag.
    part.setMetaTag("lyricist", "");
    EXPECT_EQ(part.metaTag("composer"), "Own");
    EXPECT_EQ(part.metaTag("lyricist"), "");  // an empty own value wins
    EXPECT_EQ(part.metaTag("nothing"), "");
    EXPECT_TRUE(part.isTopScore());
    EXPECT_TRUE(score->isTopScore());
    MasterScore second;
    second.setPrev(score.get());
    // A master score chained behind another through setPrev is no longer a top score, while a part
    // is one although it has a master.
    EXPECT_FALSE(second.isTopScore());
}

TEST_F(ScoreMeta, StaffIndexOfAPart)
{
    Part* a = addPart(2);
    Part* b = addPart(1);
    Part* c = addPart(3);
    EXPECT_EQ(score->staffIdx(a), 0);
    EXPECT_EQ(score->staffIdx(b), 2);
    // The index is the sum of the staves in the parts before: 2 + 1 = 3.
    EXPECT_EQ(score->staffIdx(c), 3);
}

TEST_F(ScoreMeta, TextStyleUserNames)
{
    // Until the style holds a name for a user text style, the general name is returned. Setting
    // one name must not touch its neighbours, and TITLE has no such style value here.
    EXPECT_EQ(score->getTextStyleUserName(Tid::USER3), textStyleUserName(Tid::USER3));
    score->style().set(Sid::user3Name, "Cue");
    EXPECT_EQ(score->getTextStyleUserName(Tid::USER3), "Cue");
    EXPECT_EQ(score->getTextStyleUserName(Tid::USER2), textStyleUserName(Tid::USER2));
    score->style().set(Sid::user12Name, "Last");
    EXPECT_EQ(score->getTextStyleUserName(Tid::USER12), "Last");
    EXPECT_EQ(score->getTextStyleUserName(Tid::TITLE), textStyleUserName(Tid::TITLE));
}

TEST_F(ScoreMeta, CountsOfAnEmptyScore)
{
    EXPECT_FALSE(score->hasLyrics());
    EXPECT_EQ(score->lyricCount(), 0);
    EXPECT_FALSE(score->hasHarmonies());
    EXPECT_EQ(score->nmeasures(), 0);
    EXPECT_EQ(score->duration(), 0);
    EXPECT_EQ(score->getText(Tid::TITLE), nullptr);
}

TEST_F(ScoreMeta, LyricsAreCountedOnEveryTrack)
{
    addPart(2);
    appendMeasure();
    appendMeasure();
    Chord* c = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    EXPECT_FALSE(score->hasLyrics());
    addVerse(c, 0, "one");
    addVerse(c, 1, "two");
    // Track 5 is the second voice of the second staff and 5/4 lies in the second measure, so the
    // count has to go through both tracks and measures.
    Chord* d = putChord(score.get(), Fraction(5, 4), 5, DT::V_QUARTER, { 60 });
    addVerse(d, 0, "three");
    EXPECT_TRUE(score->hasLyrics());
    EXPECT_EQ(score->lyricCount(), 3);
    EXPECT_EQ(score->getText(Tid::TITLE), nullptr);  // no title frame
}

// Two 4/4 measures at two beats a second, the second ending a repeat.
TEST_F(ScoreMeta, DurationPlaysTheRepeatsAndKeepsTheSetting)
{
    addPart(1);
    appendMeasure();
    Measure* m2 = appendMeasure();
    m2->setRepeatEnd(true);
    score->setPlaylistDirty();
    for (bool expand : { false, true }) {
        SCOPED_TRACE(expand);
        score->setExpandRepeats(expand);
        // One pass is 8 beats at two a second, so 4 seconds, and the repeat makes it 8 whatever
        // the setting says. With a repeat count of 3 it becomes 12.
        EXPECT_EQ(score->duration(), 8);
        // The repeats are counted even when expansion is off, so the setting has to be back in
        // place after the call.
        EXPECT_EQ(score->expandRepeats(), expand);
        EXPECT_EQ(score->durationWithoutRepeats(), 4);
    }
    m2->setRepeatCount(3);
    score->setPlaylistDirty();
    EXPECT_EQ(score->duration(), 12);
}

// A part of a standard and a tablature staff, a part of a percussion staff.
TEST_F(ScoreMeta, PartFactsCountOnlyTheirOwnTracks)
{
    Part* first = addPart(2);
    Part* second = addPart(1);
    appendMeasure();
    first->staff(1)->setStaffType(Fraction(0, 1), *StaffType::getDefaultPreset(StaffGroup::TAB));
    second->staff(0)->setStaffType(Fraction(0, 1), *StaffType::getDefaultPreset(StaffGroup::PERCUSSION));
    Chord* c = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    addVerse(c, 0, "one");
    // The first part has staves 0 and 1 with tracks 0 to 7, so track 8 is the first voice of the
    // second part.
    Chord* d = putChord(score.get(), Fraction(1, 4), 8, DT::V_QUARTER, { 38 });
    addVerse(d, 0, "two");
    addVerse(d, 1, "three");
    Harmony* h = new Harmony(score.get());
    h->setTrack(8);
    d->segment()->add(h);
    Channel* channel = new Channel;
    channel->setProgram(24);
    first->instrument()->appendChannel(channel);

    EXPECT_EQ(first->lyricCount(), 1);
    EXPECT_EQ(second->lyricCount(), 2);
    EXPECT_EQ(first->harmonyCount(), 0);
    EXPECT_EQ(second->harmonyCount(), 1);
    EXPECT_EQ(score->harmonyCount(), 1);
    // One standard staff is enough for this to hold, so a part can have a pitched and a tablature
    // staff at once. The percussion staff counts as neither.
    EXPECT_TRUE(first->hasPitchedStaff());
    EXPECT_TRUE(first->hasTabStaff());
    EXPECT_FALSE(first->hasDrumStaff());
    EXPECT_FALSE(second->hasPitchedStaff());
    EXPECT_FALSE(second->hasTabStaff());
    EXPECT_TRUE(second->hasDrumStaff());
    EXPECT_EQ(first->midiProgram(), 24);
    EXPECT_EQ(second->midiProgram(), 0);   // no channel
}

}  // namespace tst_scoremeta
