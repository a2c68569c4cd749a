/*
 * Checks how the score words rehearsal marks and how it stores and collects lyrics. The fixture
 * puts measures, verses and marks into a score made anew for each test, and the tests then ask
 * that score for the text after a mark, for a new mark's text, or for the lyrics as one string.
 * Marks with an index need their part and measures to exist first.
 */
#include <gtest/gtest.h>

#include "text/lyrics.h"
#include "text/rehearsalmark.h"
#include "libcanzo/scorecontent.h"
#include "libcanzo/scorefixture.h"

namespace tst_scorelyrics {

using namespace CvTest;

class ScoreText : public ScoreFixture
{
protected:
    Lyrics* addVerse(ChordRest* cr, int verse, const QString& text,
                     Lyrics::Syllabic syl = Lyrics::Syllabic::SINGLE)
    {
        Lyrics* l = new Lyrics(score.get());
        l->setNo(verse);
        l->setXmlText(text);
        l->setSyllabic(syl);
        l->setPlacement(Placement::BELOW);
        l->setTrack(cr->track());
        l->setParent(cr);
        cr->add(l);
        return l;
    }

    // n 4/4 measures numbered from 0.
    void measures(int n)
    {
        for (int i = 0; i < n; ++i) {
            appendMeasure()->setNo(i);
        }
    }

    // A mark with text at the start of measure idx (when idx >= 0), else unplaced.
    RehearsalMark* mark(const QString& text, int idx = -1)
    {
        RehearsalMark* r = new RehearsalMark(score.get());
        r->setXmlText(text);
        if (idx >= 0) {
            Measure* m = static_cast<Measure*>(score->measure(idx));
            Segment* s = m->getSegment(SegmentType::ChordRest, m->tick());
            r->setTrack(0);
            s->add(r);
        } else {
            owned.emplace_back(r);
        }
        return r;
    }

    // Owns the marks that no segment holds. As a member of the derived fixture it is destroyed
    // before the base's score, so the marks go while their score still exists.
    std::vector<std::unique_ptr<RehearsalMark>> owned;
};

TEST_F(ScoreText, NextRehearsalMarkText)
{
    struct Case {
        const char* previous;
        const char* current;  // null: no current mark
        const char* next;
    };
    // Single and doubled letters go up in their own case, Z leading to AA, and whole numbers count
    // up. With no successor (ZZ, AB, Intro, A1) the current mark's X comes back, or without a
    // current mark the previous text plus an apostrophe.
    const Case cases[] = {
        { "A", "X", "B" },    { "Z", "X", "AA" },   { "z", "X", "aa" },     { "AA", "X", "BB" },
        { "dd", "X", "ee" },  { "ZZ", "X", "X" },   { "zz", "X", "X" },     { "ZZ", nullptr, "ZZ'" },
        { "AB", "X", "X" },   { "AB", nullptr, "AB'" }, { "12", "X", "13" }, { "Intro", "X", "X" },
        { "5", nullptr, "6" }, { "A1", "X", "X" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previous);
        RehearsalMark* prev = mark(c.previous);
        RehearsalMark* cur = c.current ? mark(c.current) : nullptr;
        EXPECT_EQ(score->nextRehearsalMarkText(prev, cur), c.next);
    }
}

TEST_F(ScoreText, NumbersCanFollowMeasureNumbers)
{
    addPart(1);
    measures(9);
    RehearsalMark* five = mark("5", 4);   // in measure 5
    RehearsalMark* other = mark("5", 2);  // in measure 3
    RehearsalMark* current = mark("", 8);
    // The mark 5 stands at index 4, which is measure 5, so marks are taken to follow measure
    // numbers and index 8 gives 9. The 5 in measure 3 does not match and simply counts up to 6.
    EXPECT_EQ(score->nextRehearsalMarkText(five, current), "9");
    EXPECT_EQ(score->nextRehearsalMarkText(other, current), "6");
}

TEST_F(ScoreText, CreatedTextAvoidsTheNextMark)
{
    addPart(1);
    measures(3);
    struct Case {
        const char* before;
        const char* after;
        const char* created;
    };
    // The plain successor is used unless the mark after already has it: A before C gives B, but A
    // before B gives A1. An empty mark before starts again at A.
    const Case cases[] = { { "A", "B", "A1" }, { "AA", "BB", "AB" }, { "5", "6", "5A" }, { "A", "C", "B" },
                           { "", "B", "A" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        RehearsalMark* b = mark(c.before, 0);
        RehearsalMark* a = mark(c.after, 2);
        RehearsalMark* current = mark("", 1);
        EXPECT_EQ(score->createRehearsalMarkText(current), c.created);
        // Each mark leaves its segment before it is deleted, or the next case would meet a
        // dangling neighbour.
        for (RehearsalMark* r : { a, b, current }) {
            static_cast<Segment*>(r->parent())->remove(r);
            delete r;
        }
    }
    RehearsalMark* after = mark("C", 2);
    RehearsalMark* current = mark("", 1);
    EXPECT_EQ(score->createRehearsalMarkText(current), "A");  // nothing before it
    EXPECT_NE(after, nullptr);
}

TEST_F(ScoreText, AddLyrics)
{
    addPart(1);
    measures(1);
    Chord* c = putChord(score.get(), Fraction(1, 4), 1, DT::V_QUARTER, { 60 });
    score->addLyrics(Fraction(1, 4), 0, "   ");
    score->addLyrics(Fraction(2, 4), 0, "none");  // no chord-rest segment there
    EXPECT_TRUE(c->lyrics().empty());
    score->addLyrics(Fraction(1, 4), 0, " la ");
    ASSERT_EQ(c->lyrics().size(), 1u);
    EXPECT_EQ(c->lyrics()[0]->xmlText(), " la ");
    EXPECT_EQ(c->lyrics()[0]->track(), 1);
    // a syllable for a voice goes to its chord there, with a chord of another voice beside it
    Chord* low = putChord(score.get(), Fraction(1, 4), 0, DT::V_QUARTER, { 48 });
    score->addLyrics(Fraction(1, 4), 0, "two", 1);
    ASSERT_EQ(c->lyrics().size(), 2u);
    EXPECT_EQ(c->lyrics()[1]->xmlText(), "two");
    EXPECT_TRUE(low->lyrics().empty());
    score->addLyrics(Fraction(1, 4), 0, "low", 0);
    ASSERT_EQ(low->lyrics().size(), 1u);
    // of a voice without a chord or rest there, to the first of the staff
    score->addLyrics(Fraction(1, 4), 0, "three", 3);
    // Voice 3 has nothing at this tick, so the text goes to track 0, now the first in track order,
    // beside "low".
    EXPECT_EQ(low->lyrics().size(), 2u);
}

// Measure 1 is repeated and carries two verses; measure 2 holds one word in
// four syllables.
TEST_F(ScoreText, ExtractLyricsFollowsTheRepeats)
{
    addPart(1);
    addPart(1);
    addPart(1);
    measures(2);
    Measure* m1 = score->firstMeasure();
    m1->setRepeatEnd(true);
    Chord* c = putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60 });
    addVerse(c, 0, "one");
    addVerse(c, 1, "<b>two</b>");
    addVerse(c, 2, "above")->setPlacement(Placement::ABOVE);
    const char* syl[] = { "Hal", "le", "lu", "jah" };
    const Lyrics::Syllabic kind[] = { Lyrics::Syllabic::BEGIN, Lyrics::Syllabic::MIDDLE, Lyrics::Syllabic::MIDDLE,
                                      Lyrics::Syllabic::END };
    for (int i = 0; i < 4; ++i) {
        addVerse(putChord(score.get(), Fraction(4 + i, 4), 0, DT::V_QUARTER, { 60 }), 0, syl[i], kind[i]);
    }
    addVerse(putChord(score.get(), Fraction(4, 4), 2 * VOICES, DT::V_WHOLE, { 60 }), 0, "end");  // staff 3
    score->setPlaylistDirty();
    // The repeat is followed even with the setting off, and the call must leave the setting off
    // afterwards.
    score->setExpandRepeats(false);
    // The first pass gives verse one, the repeat gives verse two without its bold tags, and the
    // syllables join into one word. The verse placed above is left out, and the third staff's text
    // follows the line breaks.
    EXPECT_EQ(score->extractLyrics(), "one two Hallelujah \n\nend");
    EXPECT_FALSE(score->expandRepeats());
}

TEST_F(ScoreText, VersesLeftOverFollowInScoreOrder)
{
    addPart(1);
    measures(2);
    Chord* a = putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60 });
    Chord* b = putChord(score.get(), Fraction(1, 1), 0, DT::V_WHOLE, { 60 });
    addVerse(a, 0, "a1");
    addVerse(a, 1, "a2");
    addVerse(b, 0, "b1");
    addVerse(b, 1, "b2");
    score->setPlaylistDirty();
    // Without a repeat the single pass takes the first verse of both measures; the second verses
    // it did not reach then follow in measure order.
    EXPECT_EQ(score->extractLyrics(), "a1 b1 a2 b2");
}

}  // namespace tst_scorelyrics
